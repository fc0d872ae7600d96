#!/usr/bin/env bash
# Shows the Windows program zel10prog.exe under wine on Linux, against a
# simulated controller: installs what is missing, builds zelsim (build/) and
# zel10prog.exe (build-windows/), starts zelsim on a pseudo-terminal that the
# wine prefix build-windows/wine-demo serves as COM1, and starts zel10prog.exe
# in a folder of its own (build-windows/wine-demo-app, its settings beside
# it). Closing the window or Ctrl+C ends zelsim and wine's server.
#   scripts/wine-demo.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

scripts/deps.sh test
[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target zelsim
[ -f build-windows/CMakeCache.txt ] ||
  cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-windows -j"$(nproc)" --target zel10prog

export WINEPREFIX=$root/build-windows/wine-demo WINEDEBUG=-all
ports=$root/build-windows/wine-demo-ports # the prefix's registry names it for good
app=$root/build-windows/wine-demo-app
mkdir -p "$app"
cp build-windows/bin/zel10prog.exe "$app/"
echo "Wine wird vorbereitet (beim ersten Mal dauert das eine Weile) ..."
tests/windows/wine-prefix.sh "$WINEPREFIX" "$ports"

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wineserver -k >/dev/null 2>&1 || true
}
trap cleanup EXIT
trap 'exit 130' INT TERM

coproc SIM { exec build/bin/zelsim --number 0; }
pids+=("$SIM_PID")
read -r device <&"${SIM[0]}"
ln -sfn "$device" "$ports/com1"
echo "zelsim bedient $device als COM1."

# A pseudo-terminal keeps the odd parity flag without parity, which wine
# cannot read back when it opens the port again; a serial device keeps
# both. The flag is cleared for wine's sake while the demonstration runs.
python3 - "$device" <<'PYTHON' &
import os, sys, termios, time
line = os.open(sys.argv[1], os.O_RDWR | os.O_NOCTTY)
try:
    while True:
        attributes = termios.tcgetattr(line)
        if attributes[2] & termios.PARODD:
            attributes[2] &= ~termios.PARODD
            termios.tcsetattr(line, termios.TCSANOW, attributes)
        time.sleep(0.02)
except termios.error:
    pass  # zelsim has ended
PYTHON
pids+=("$!")

# A window program under wine does not end on Ctrl+C: it runs in the
# background, and the script's own trap ends it.
cd "$app"
wine zel10prog.exe </dev/null &
pids+=("$!")
wait "$!"
