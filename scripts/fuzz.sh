#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS (default
# 60) on a copy of its seed corpus, so that the corpus in the repository is
# never changed. Fails when a target finds a crash or cannot run.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${1:-60}
build=build-fuzz

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZEL_FUZZ=ON -DZEL_GUI=OFF -DZEL_TESTS=OFF -DZEL_BENCH=OFF >/dev/null
targets=()
for source in fuzz/fuzz_*.cpp; do
  targets+=("$(basename "$source" .cpp)")
done
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"

# The targets write scratch files for every input: keep them in memory where
# the system offers it, since fsync on a disk would dominate the run.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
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
  echo "== $target: ${seconds}s"
  if ! (cd "$work" && "$root/$build/bin/$target" -max_total_time="$seconds" -print_final_stats=1 "$corpus" \
        >"$work/$target.log" 2>&1); then
    tail -n 60 "$work/$target.log"
    mkdir -p "$build/crashes"
    cp "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$build/crashes/" 2>/dev/null || true
    echo "== $target FAILED (inputs kept in $build/crashes)"
    status=1
  else
    grep -E "^(stat::number_of_executed_units|stat::new_units_added|Done)" "$work/$target.log" || true
  fi
done
exit $status
