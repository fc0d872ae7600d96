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
export WINEPREFIX=$PWD/$windows/wine-bench WINEDEBUG=-all
trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
tests/windows/wine-prefix.sh "$WINEPREFIX" "$work/ports"
cp "$windows/bin/zelctl.exe" "$work/zelctl.exe"

python3 - "$work" "$runs" "$linux/bin/zelsim" <<'PYTHON'
import os, statistics, subprocess, sys, time

work, runs, zelsim = sys.argv[1], int(sys.argv[2]), sys.argv[3]
sim = subprocess.Popen([zelsim, "--number", "1"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
device = sim.stdout.readline().strip()
os.remove(f"{work}/ports/com1")
os.symlink(device, f"{work}/ports/com1")

def timed(args):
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
start, load = statistics.median(starts), statistics.median(loads)
print("load:   " + " ".join(f"{t:.3f}" for t in loads) + " s")
print("start:  " + " ".join(f"{t:.3f}" for t in starts) + " s")
print(f"median load {load:.3f} s - wine start {start:.3f} s = {load - start:.3f} s; "
      f"line time {line:.3f} s; line_ratio {(load - start) / line:.3f}")
PYTHON
