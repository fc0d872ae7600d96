#!/bin/bash
# Time of "zelctl ports --probe" over COM1..COM9, each a pseudo-terminal with
# nothing behind it (every identity request runs into its 100 ms time-out),
# in an installation of its own. The serial devices of this machine that no
# COMn leads to are probed as well, as they would be for a user. Prints each
# run's wall time, the median and the limit of nine time-outs plus 0.5 s.
#
#   bench/probe/run.sh [RUNS [BINARY_FOLDER]]   (default 10, build/bin)
set -euo pipefail

runs=${1:-10}
bin=${2:-build/bin}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$bin/zelctl" "$work/zelctl"
mkdir "$work/ports"

python3 - "$work" "$runs" <<'PYTHON'
import os, statistics, subprocess, sys, time

work, runs = sys.argv[1], int(sys.argv[2])
masters = []
for n in range(1, 10):
    master, slave = os.openpty()  # the master stays open: a line with nothing on it
    masters.append(master)
    os.symlink(os.ttyname(slave), f"{work}/ports/COM{n}")
    os.close(slave)

times = []
for run in range(runs):
    start = time.monotonic()
    done = subprocess.run([f"{work}/zelctl", "ports", "--probe"], capture_output=True, text=True)
    times.append(time.monotonic() - start)
    if done.returncode != 5 or done.stdout.count("Die ZEL ist nicht bereit.") < 9:
        sys.exit(f"unexpected result {done.returncode}:\n{done.stdout}{done.stderr}")
    for master in masters:  # the identity requests, read off so that every run starts alike
        os.read(master, 64)

limit = 9 * 0.100 + 0.5
print("runs:   " + " ".join(f"{t:.3f}" for t in times) + " s")
print(f"median: {statistics.median(times):.3f} s, max: {max(times):.3f} s, limit: {limit:.3f} s")
PYTHON
