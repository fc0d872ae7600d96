#!/bin/bash
# LOAD through zelctl.exe under wine against the paced simulator (115200
# baud, 11 bits a byte) on a pseudo-terminal that wine serves as COM1. Each
# run's time less wine's own start (zelctl.exe --version, timed alike) is set
# against the line time of the controller's bytes (identity block, STX and
# image): target line_ratio <= 1.10.
#
#   bench/wine/run.sh [RUNS [LINUX_BUILD [WINDOWS_BUILD]]]   (default 10, build, build-windows)
set -euo pipefail

runs=${1:-10}
linux=${2:-build}
windows=${3:-build-windows}
work=$(mktemp -d)
ports=$PWD/$windows/wine-bench-ports # the prefix's registry names it for good
export WINEPREFIX=$PWD/$windows/wine-bench WINEDEBUG=-all
trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
tests/windows/wine-prefix.sh "$WINEPREFIX" "$ports"
cp "$windows/bin/zelctl.exe" "$work/zelctl.exe"

python3 - "$work" "$runs" "$linux/bin/zelsim" "$ports" <<'PYTHON'
import os, statistics, subprocess, sys, termios, time

work, runs, zelsim, ports = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
sim = subprocess.Popen([zelsim, "--number", "1"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
device = sim.stdout.readline().strip()
os.remove(f"{ports}/com1")
os.symlink(device, f"{ports}/com1")

# A pseudo-terminal keeps the odd parity flag without parity, which wine
# cannot read back at the next open: it is cleared before each run.
line_fd = os.open(device, os.O_RDWR | os.O_NOCTTY)
def clear_odd_parity():
    attributes = termios.tcgetattr(line_fd)
    attributes[2] &= ~termios.PARODD
    termios.tcsetattr(line_fd, termios.TCSANOW, attributes)

def timed(args):
    clear_odd_parity()
    start = time.monotonic()
    done = subprocess.run(["wine", f"{work}/zelctl.exe"] + args, cwd=work, stdin=subprocess.DEVNULL,
                          capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"zelctl.exe {' '.join(args)}: exit {done.returncode}\n{done.stdout}{done.stderr}")
    return time.monotonic() - start

line = (33 + 1 + 8192) * 11 / 115200
starts, loads = [], []
for run in range(runs):
    starts.append(timed(["--version"]))
    loads.append(timed(["load", "bench.ZEL", "--force", "--port", "1", "--number", "1"]))
sim.terminate()
print("load:   " + " ".join(f"{t:.3f}" for t in loads) + " s")
print("start:  " + " ".join(f"{t:.3f}" for t in starts) + " s")
# The median is the figure; the least times, which a busy machine moves less,
# are shown beside it.
for name, pick in (("median", statistics.median), ("least", min)):
    load, start = pick(loads), pick(starts)
    print(f"{name}: load {load:.3f} s - wine start {start:.3f} s = {load - start:.3f} s; "
          f"line time {line:.3f} s; line_ratio {(load - start) / line:.3f}")
PYTHON
