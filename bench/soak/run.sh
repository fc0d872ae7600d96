#!/bin/bash
# Soak test: one "zelctl status --watch" against the unpaced simulator for a
# number of status transactions. Prints the resident memory (VmRSS) of both
# processes after a warm-up and at the end, and the rate of each tenth of the
# run, so that growth or slowing over a long run shows. zelctl is then
# stopped with SIGTERM and must end with success.
#
#   bench/soak/run.sh [TRANSACTIONS [BINARY_FOLDER]]   (default 1000000, build/bin)
set -euo pipefail

count=${1:-1000000}
bin=${2:-build/bin}
work=$(mktemp -d)
sim=""
ctl=""
cleanup() {
    if [ -n "$ctl" ]; then kill "$ctl" 2>/dev/null || true; fi
    if [ -n "$sim" ]; then kill "$sim" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

"$bin/zelsim" --no-pace > "$work/sim.out" &
sim=$!
device=""
while [ -z "$device" ]; do
    sleep 0.1
    device=$(head -n 1 "$work/sim.out")
done

mkfifo "$work/snapshots"
"$bin/zelctl" status --watch --json --device "$device" > "$work/snapshots" &
ctl=$!

echo "soak: $count status transactions, zelsim on $device"
awk -v count="$count" -v ctl="$ctl" -v sim="$sim" '
function now(   t) { "date +%s.%N" | getline t; close("date +%s.%N"); return t }
function rss(when) {
    printf "%s:\n", when
    system("echo \"  zelctl $(grep VmRSS /proc/" ctl "/status 2>/dev/null)\"; echo \"  zelsim $(grep VmRSS /proc/" sim "/status)\"")
}
BEGIN { warmup = 1000; stretch = int(count / 10); if (stretch < warmup) stretch = warmup }
NR == warmup { rss("after " warmup " transactions"); from = now(); mark = from; marked = NR }
NR > warmup && (NR % stretch == 0 || NR == count) {
    t = now(); printf "  %9d transactions, %6.0f per second\n", NR, (NR - marked) / (t - mark); mark = t; marked = NR
}
NR == count {
    rss("after " count " transactions")
    printf "%d transactions in %.1f s\n", count - warmup, now() - from
    system("kill -TERM " ctl)
}
END { if (NR < count) { printf "zelctl stopped after %d transactions\n", NR; rss("then") } }
' < "$work/snapshots"
status=0
wait "$ctl" || status=$?
ctl=""
echo "zelctl ended with status $status"
[ "$status" -eq 0 ]
