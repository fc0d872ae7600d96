#!/usr/bin/env bash
# Installs what is missing, builds ZEL10PROG and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target zel10prog zelctl zelsim
exec build/bin/zel10prog "$@"
