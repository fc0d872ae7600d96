#!/usr/bin/env bash
# Installs what is missing, builds ZEL10PROG and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
# Tests and benchmarks need libraries that only scripts/test.sh installs.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEL_TESTS=OFF -DZEL_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target zel10prog zelctl zelsim
exec build/bin/zel10prog "$@"
