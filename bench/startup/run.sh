#!/usr/bin/env bash
# Start-up to the first painted frame: zel10prog's main window against a
# minimal Qt Widgets window, each run N times (alternating) on a virtual X
# server (or offscreen when Xvfb is missing or ZEL_BENCH_PLATFORM=offscreen).
# Usage: bench/startup/run.sh [build-dir] [N]   Target: ratio of medians <= 1.3.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-$here/../../build}" && pwd)"
runs="${2:-20}"
zel="$build/bin/bench_startup_zel"
plain="$build/bin/bench_startup_qt"
for exe in "$zel" "$plain"; do
  [ -x "$exe" ] || { echo "missing $exe (build targets bench_startup_zel bench_startup_qt)" >&2; exit 1; }
done

platform="${ZEL_BENCH_PLATFORM:-xcb}"
if [ "$platform" = xcb ] && [ -z "${ZEL_BENCH_ON_XVFB:-}" ]; then
  if command -v xvfb-run > /dev/null; then
    ZEL_BENCH_ON_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$build" "$runs"
  fi
  platform=offscreen
fi
export QT_QPA_PLATFORM="$platform"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"

once() { "$1" "$(date +%s%N)" "${@:2}" 2> /dev/null; }

# One warm-up run each, so that both start from a warm file cache.
once "$zel" > /dev/null
once "$plain" > /dev/null
zel_ms=()
plain_ms=()
text_ms=()
for ((i = 0; i < runs; i++)); do
  zel_ms+=("$(once "$zel")")
  plain_ms+=("$(once "$plain")")
  text_ms+=("$(once "$plain" text)")
done

stats() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1; s += $1 }
  END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
        printf "%9.1f %9.1f %9.1f %9.1f", m, s / NR, v[1], v[NR] }'; }
zel_stats="$(stats "${zel_ms[@]}")"
plain_stats="$(stats "${plain_ms[@]}")"
text_stats="$(stats "${text_ms[@]}")"

echo "first painted frame after process start, ms ($runs runs each, QT_QPA_PLATFORM=$platform)"
printf '%-22s %9s %9s %9s %9s\n' "" median mean min max
printf '%-22s %s\n' "zel10prog main window" "$zel_stats" "minimal Qt window" "$plain_stats" \
  "  the same with text" "$text_stats"
read -r zel_median _ <<< "$zel_stats"
read -r plain_median _ <<< "$plain_stats"
awk -v z="$zel_median" -v p="$plain_median" \
  'BEGIN { r = z / p; printf "ratio of medians       %9.2f  (target <= 1.30: %s)\n", r, r <= 1.3 ? "met" : "NOT met" }'
