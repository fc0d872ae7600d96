#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs them one after the other for SECONDS in
# all (default 90), shared evenly, each on a copy of its seed corpus so that
# the corpus in the repository is never changed. A target's longest input is
# the MaxInputSize in its source. Fails when a target finds a crash, a leak or
# a hang, or cannot run.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${1:-90}
build=build-fuzz

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZEL_FUZZ=ON -DZEL_GUI=OFF -DZEL_TESTS=OFF -DZEL_BENCH=OFF >/dev/null
targets=()
for source in fuzz/fuzz_*.cpp; do
  targets+=("$(basename "$source" .cpp)")
done
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"

each=$(( seconds / ${#targets[@]} ))
(( each >= 5 )) || each=5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for target in "${targets[@]}"; do
  name=${target#fuzz_}
  corpus="$work/corpus-$name"
  mkdir -p "$corpus"
  if [ -d "fuzz/corpus/$name" ]; then
    cp -r "fuzz/corpus/$name/." "$corpus/"
  fi
  max_len=$(sed -n 's/.*constexpr std::size_t MaxInputSize = \([0-9][0-9 +*]*\);.*/\1/p' "fuzz/$target.cpp")
  echo "== $target: ${each}s, inputs up to $(( max_len )) bytes"
  if ! (cd "$work" && "$root/$build/bin/$target" -max_total_time="$each" -max_len="$(( max_len ))" -timeout=10 \
        -print_final_stats=1 "$corpus" >"$work/$target.log" 2>&1); then
    tail -n 60 "$work/$target.log"
    mkdir -p "$build/crashes"
    cp "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$build/crashes/" 2>/dev/null || true
    echo "== $target FAILED (inputs kept in $build/crashes)"
    status=1
  else
    grep -E "^(stat::number_of_executed_units|stat::average_exec_per_sec|stat::new_units_added|Done)" \
      "$work/$target.log" || true
  fi
done
exit $status
