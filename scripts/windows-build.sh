#!/usr/bin/env bash
# Cross-builds the plain libraries, zelctl.exe and the plain tests for 64-bit
# Windows with mingw-w64 into build-windows/, and packs the programs into an
# installer and a zip there (scripts/deps.sh test installs the compiler, NSIS
# and wine). ctest --test-dir build-windows then runs the tests under
# wine.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DZEL_WERROR=ON
# Test discovery runs the tests under wine; the prefix is made once, before
# two of them could start making it at the same time.
[ -f build-windows/wine-prefix/system.reg ] ||
  WINEPREFIX=$PWD/build-windows/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
    wineboot -i > build-windows/wineboot.log 2>&1
cmake --build build-windows -j"$(nproc)"
cmake --build build-windows --target windows-installer windows-zip
