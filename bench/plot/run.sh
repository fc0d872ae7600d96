#!/bin/bash
# Time and memory of "zelctl plot" for a long recording of every operand of
# the default program (32 inputs, 32 outputs, 128 markers, 32 flags, 16
# counters, 16 timers, 48 constants: 304 columns), one row per 100 ms, with a
# gap row every 50,000 rows. Inputs and outputs toggle at periods of their
# own, a few markers and flags too, counters count, timers run up and start
# again, constants stand. Plots the default SVG and PNG and prints for each
# the wall time, the peak memory (maximum resident set) and the size of the
# picture; the target is under 2 s and 100 MB for 200,000 rows, the SVG under
# 600 KB.
#
#   bench/plot/run.sh [ROWS [BINARY_FOLDER [KEEP_PNG]]]   (default 200000, build/bin)
# KEEP_PNG: where to copy the PNG for a look at it.
set -euo pipefail

rows=${1:-200000}
bin=${2:-build/bin}
keep=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
csv="$work/rec.csv"

awk -v rows="$rows" '
function two(n) { return (n < 10 ? "0" : "") n }
function three(n) { return (n < 10 ? "00" : n < 100 ? "0" : "") n }
BEGIN {
    header = "timestamp"
    for (i = 1; i <= 32; i++) header = header ",I" two(i)
    for (i = 1; i <= 32; i++) header = header ",O" two(i)
    for (i = 1; i <= 128; i++) header = header ",M" three(i)
    for (i = 1; i <= 32; i++) header = header ",F" two(i)
    for (i = 1; i <= 16; i++) header = header ",C" two(i)
    for (i = 1; i <= 16; i++) header = header ",T" two(i)
    for (p = 1; p <= 3; p++) for (i = 1; i <= 16; i++) header = header "," (p == 1 ? "K" : p == 2 ? "KC" : "KT") two(i)
    print header
    constants = ""
    for (i = 1; i <= 48; i++) constants = constants "," (i * 137) % 1000
    gap = ""
    for (i = 1; i <= 304; i++) gap = gap ","
    for (r = 0; r < rows; r++) {
        ms = 21600000 + r * 100
        day = 14 + int(ms / 86400000); ms %= 86400000
        stamp = "2026-12-" two(day) "T" two(int(ms / 3600000)) ":" two(int(ms / 60000) % 60) ":" two(int(ms / 1000) % 60) "." three(ms % 1000) "Z"
        if (r % 50000 == 49999) { print stamp gap; continue }
        line = stamp
        for (i = 1; i <= 64; i++) line = line "," int(r / (i * 7 + 3)) % 2
        for (i = 1; i <= 160; i++) line = line "," (i % 16 == 1 ? int(r / (i * 11 + 50)) % 2 : 0)
        for (i = 1; i <= 16; i++) line = line "," int(r / (i * 5)) % 65536
        for (i = 1; i <= 16; i++) line = line "," int(r / i) % (600 + i * 40)
        print line constants
    }
}' > "$csv"
echo "recording: $rows rows, $(du -m "$csv" | cut -f1) MB"

plot() {
    local picture="$work/plot.$1"
    /usr/bin/time -f "%e %M" -o "$work/time" "$bin/zelctl" plot "$csv" -o "$picture" 2> "$work/err" || {
        cat "$work/err"; exit 1
    }
    [ ! -s "$work/err" ] || { echo "stderr:"; cat "$work/err"; exit 1; }
    read -r seconds kilobytes < "$work/time"
    echo "$1: ${seconds} s, max RSS $((kilobytes / 1024)) MB, picture $(($(stat -c %s "$picture") / 1024)) KB"
}
plot svg
plot png
[ -z "$keep" ] || cp "$work/plot.png" "$keep"
