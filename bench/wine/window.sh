#!/bin/bash
# zel10prog.exe under wine on a virtual X server with openbox, two figures:
#  start: from starting wine to the first painted frame (the program writes
#    ZEL_FIRST_PAINT_FILE once its window has shown and painted itself),
#    zel10prog.exe against bench_wine_minimal.exe, a minimal Win32 window,
#    taken in turns; target ratio of the medians <= 1.3.
#  load: LOAD typed into the window against the paced simulator (115200 baud,
#    11 bits a byte) on a pseudo-terminal that wine serves as COM1, from the
#    key that confirms the warning to the success message's window, against
#    the line time of the controller's bytes (identity block, STX and image);
#    target line_ratio <= 1.10. The program runs throughout: wine's start is
#    not in it.
#
#   bench/wine/window.sh [RUNS [LINUX_BUILD [WINDOWS_BUILD]]]   (default 10, build, build-windows)
#   (builds: zelsim; zel10prog bench_wine_minimal zelwintexts)
#   ZEL_BENCH_ONLY=load leaves the start figure out.
set -euo pipefail

runs=${1:-10}
linux=$(realpath "${2:-build}")
windows=$(realpath "${3:-build-windows}")
if [ -z "${ZEL_BENCH_ON_XVFB:-}" ]; then
  ZEL_BENCH_ON_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$runs" "$linux" "$windows"
fi
work=$(mktemp -d)
ports=$windows/wine-bench-ports # the prefix's registry names it for good
export WINEPREFIX=$windows/wine-bench-window WINEDEBUG=-all
openbox >/dev/null 2>&1 &
openbox=$!
trap 'wineserver -k >/dev/null 2>&1 || true; kill $openbox; rm -rf "$work"' EXIT
"$(dirname "$0")/../../tests/windows/wine-prefix.sh" "$WINEPREFIX" "$ports"
cp "$windows/bin/zel10prog.exe" "$windows/bin/bench_wine_minimal.exe" "$windows/bin/zelwintexts.exe" "$work/"

python3 "$(dirname "$0")/window.py" "$work" "$runs" "$linux/bin/zelsim" "$ports"
