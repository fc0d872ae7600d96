#!/usr/bin/env bash
# Installs what is missing, cross-builds zelctl and the plain tests for
# Windows, builds everything with warnings as errors, runs the whole test suite
# (zelctl.exe and zel10prog.exe under wine among it), runs the Windows tests under wine, builds
# the Debian package from that build and tries it as an ordinary user
# (scripts/package-test.sh), runs the suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and gives each fuzz target a bounded run.
#
# --quick, for developers between changes: one build and one run of the
# suite, without Windows, the sanitizer build and fuzzing (and without
# installing).
set -euo pipefail
cd "$(dirname "$0")/.."
quick=false
case "${1:-}" in
  --quick) quick=true ;;
  "") ;;
  *) echo "usage: scripts/test.sh [--quick]" >&2; exit 64 ;;
esac
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

windows_zelctl=""
windows_gui=""
if ! $quick; then
  scripts/deps.sh test
  scripts/windows-build.sh
  windows_zelctl=$PWD/build-windows/bin/zelctl.exe
  windows_gui=$PWD/build-windows/bin/zel10prog.exe
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEL_WERROR=ON -DZEL_TESTS=ON -DZEL_BENCH=ON \
      -DZEL_WINDOWS_ZELCTL="$windows_zelctl" -DZEL_WINDOWS_GUI="$windows_gui"
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"
$quick && exit 0

ctest --test-dir build-windows --output-on-failure -j"$jobs"

scripts/package-test.sh build

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DZEL_WERROR=ON -DZEL_SANITIZE=ON -DZEL_BENCH=OFF
cmake --build build-sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

scripts/fuzz.sh "${ZEL_FUZZ_SECONDS:-90}"
