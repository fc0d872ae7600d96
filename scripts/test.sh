#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors, runs the
# whole test suite, runs it again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and gives each fuzz target a bounded run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEL_WERROR=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DZEL_WERROR=ON -DZEL_SANITIZE=ON -DZEL_BENCH=OFF
cmake --build build-sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

scripts/fuzz.sh "${ZEL_FUZZ_SECONDS:-90}"
