#!/bin/bash
# A long "zelctl status --record" beside six busy loops (as on a loaded
# machine), against the paced simulator, which is stalled for a few seconds
# (SIGSTOP, SIGCONT) at a third of the run so that a gap must be marked.
# Checks the recording: a row (of values or a gap) for every poll period (at
# most 1 % of the spacings longer than two periods away from a gap), no
# spacing beyond the longest back-off, gap rows for the stall, and zelctl
# still running at the end; then stops it with SIGTERM (a background job of a
# script ignores SIGINT), which must end it with
# success. Prints the figures.
#
#   bench/record/run.sh [SECONDS [BINARY_FOLDER [INTERVAL_MS]]]   (default 600, build/bin, 100)
#   BUSY=0 bench/record/run.sh ...                                  without the busy loops
set -euo pipefail

seconds=${1:-600}
bin=${2:-build/bin}
interval=${3:-100}
busy=${BUSY:-6}
stall=3
# The longest wait between two rows: the longest back-off (5 s) after an
# identity request that timed out, with room for a busy machine.
longest_ms=7000
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill -CONT "$pid" 2>/dev/null || true; kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

for _ in $(seq "$busy"); do
    sh -c 'while :; do :; done' &
    pids+=($!)
done

"$bin/zelsim" > "$work/sim.out" &
sim=$!
pids+=("$sim")
device=""
for _ in $(seq 100); do
    device=$(head -n 1 "$work/sim.out" 2>/dev/null || true)
    [ -n "$device" ] && break
    sleep 0.1
done
[ -n "$device" ] || { echo "zelsim gave no device"; exit 1; }

csv="$work/rec.csv"
"$bin/zelctl" status --record "$csv" --interval "$interval" --kinds I,C,T --device "$device" \
    > "$work/ctl.out" 2> "$work/ctl.err" &
ctl=$!
pids+=("$ctl")
echo "record: ${seconds} s, interval ${interval} ms, ${busy} busy loops, zelsim on $device"

sleep $((seconds / 3))
kill -STOP "$sim"
sleep "$stall"
kill -CONT "$sim"
sleep $((seconds - seconds / 3 - stall))

alive=yes
kill -0 "$ctl" 2>/dev/null || alive=no
kill -TERM "$ctl" 2>/dev/null || true
status=0
wait "$ctl" || status=$?

# Milliseconds of the day from the ISO 8601 timestamp (a run over midnight
# adds a day); the spacing of each row from the one before goes to a file.
awk -F, -v interval="$interval" -v seconds="$seconds" -v longest="$longest_ms" -v spacings="$work/spacings" '
function ms(t,   p) { split(substr(t, 12, 12), p, ":"); return ((p[1] * 60 + p[2]) * 60 + p[3]) * 1000 }
NR == 1 { next }
{
    t = ms($1); if (NR > 2 && t < last) t += 86400000
    gap = ($0 ~ /^[^,]*,+$/)
    if (gap) gaps++; else values++
    if (NR > 2) {
        d = t - last; if (d > maxd) maxd = d
        if (d > 2 * interval && !gap && !lastgap) late++
        print d > spacings
    }
    last = t; lastgap = gap
}
END {
    printf "rows: %d with values, %d gaps; %d poll periods in the run of %d ms\n", values, gaps, seconds * 1000 / interval, interval
    printf "longest spacing %d ms (limit %d); %d spacings over %d ms away from a gap (limit 1 %% of the rows)\n",
        maxd, longest, late, 2 * interval
    exit (gaps > 0 && maxd <= longest && late <= 0.01 * (values + gaps)) ? 0 : 1
}' "$csv" && verdict=OK || verdict=FAILED
sort -n "$work/spacings" > "$work/sorted"
rows=$(wc -l < "$work/sorted")
echo "spacing: median $(sed -n "$((rows / 2 + 1))p" "$work/sorted") ms, 99th percentile $(sed -n "$((rows * 99 / 100 + 1))p" "$work/sorted") ms"
echo "recording: $verdict"
echo "gap lines on stderr: $(grep -c 'Verbindung gestört' "$work/ctl.err" || true)"
echo "zelctl running at the end: $alive; ended by SIGTERM with status $status"
[ "$verdict" = OK ] && [ "$alive" = yes ] && [ "$status" -eq 0 ]
