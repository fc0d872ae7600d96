#!/usr/bin/env bash
# Builds the Debian package from an existing build folder (nothing is
# compiled again), checks it with lintian, unpacks it into a scratch root and
# runs the installed programs as an unprivileged user whose home is a fresh
# folder: settings and ports/ must land in ~/.config/zel10prog/.
#   scripts/package-test.sh [BUILD-DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

(cd "$build" && cpack -G DEB) >/dev/null
deb=$(ls "$build"/zel10prog_*.deb)
echo "package: $deb, $(stat -c %s "$deb") bytes"
lintian --fail-on error "$deb"

scratch=$(mktemp -d)
pids=()
# A background run's pid is the shell that runs the program: end the program too.
stop() {
  pkill -P "$1" 2>/dev/null || true
  kill "$1" 2>/dev/null || true
}
cleanup() {
  for pid in "${pids[@]}"; do stop "$pid"; done
  rm -rf "$scratch"
}
trap cleanup EXIT
chmod 755 "$scratch"
dpkg -x "$deb" "$scratch/root"
bin=$scratch/root/usr/bin
chmod 555 "$bin"  # as under /usr: the user cannot write beside the programs
home=$scratch/home
config=$home/.config/zel10prog
mkdir "$home" "$scratch/run"
chmod 700 "$scratch/run"

# The user: nobody when we are root, ourselves otherwise.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown 65534:65534 "$home" "$scratch/run"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
# run [VAR=VALUE ...] PROGRAM ARGS: an installed program as the user, in the home folder.
run() {
  (cd "$home" && exec "${as_user[@]}" env -i HOME="$home" XDG_RUNTIME_DIR="$scratch/run" PATH=/usr/bin:/bin LANG=C.UTF-8 "$@")
}
fail() { echo "package test: $*" >&2; exit 1; }
expect_in() { grep -qF -- "$1" <<<"$2" || fail "expected \"$1\" in: $2"; }

out=$(run "$bin/zelctl" ports)
expect_in "Einstellungsordner (ZEL9PROG.INI, ports/): $config/" "$out"
[ ! -e "$config" ] || fail "listing the ports made the settings folder"

# The installed simulator links itself as COM1 in the settings folder.
run "$bin/zelsim" --port 1 --no-pace >"$scratch/zelsim.out" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -L "$config/ports/COM1" ] && break; sleep 0.1; done
[ -L "$config/ports/COM1" ] || fail "zelsim did not link $config/ports/COM1: $(cat "$scratch/zelsim.out")"
device=$(head -n1 "$scratch/zelsim.out")
expect_in "ZEL-32/N3,V9.5" "$(run "$bin/zelctl" info --port 1)"
# --json as the installed schema says.
run "$bin/zelctl" info --port 1 --json >"$scratch/info.json"
python3 tests/tools/check_zelctl_json.py "$scratch/root/usr/share/zel10prog/schema" info 0 "$scratch/info.json" ||
  fail "info --json does not match the installed schema"
run "$bin/zelctl" ports link 3 "$device" >/dev/null
[ "$(readlink "$config/ports/COM3")" = "$device" ] || fail "ports link 3 did not link $config/ports/COM3"
expect_in "ZEL-32/N3,V9.5" "$(run "$bin/zelctl" info --port 3)"
stop "${pids[0]}"

run "$bin/zelctl" new Neu.ZEL >/dev/null
[ -s "$home/Neu.ZEL" ] || fail "zelctl new wrote no $home/Neu.ZEL"

# A settings folder that cannot be made: a message naming it, and the exit status.
touch "$scratch/plain"
status=0; err=$(run XDG_CONFIG_HOME="$scratch/plain" "$bin/zelctl" ports link 1 "$device" 2>&1) || status=$?
[ "$status" -eq 73 ] || fail "ports link into an impossible folder gave exit status $status"
expect_in "Der Einstellungsordner $scratch/plain/zel10prog/ lässt sich nicht anlegen: Not a directory" "$err"
status=0; err=$(run XDG_CONFIG_HOME="$scratch/plain" "$bin/zelsim" --port 1 2>&1) || status=$?
[ "$status" -eq 1 ] || fail "zelsim into an impossible folder gave exit status $status"
expect_in "Der Einstellungsordner $scratch/plain/zel10prog/ lässt sich nicht anlegen" "$err"

# The main window under Xvfb: it starts, closes through FILE > EXIT and keeps
# its settings, with the home folder as its data folder.
# Xvfb picks a free display itself and writes its number when it is ready.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 300); do [ -s "$scratch/display" ] && break; sleep 0.1; done
[ -s "$scratch/display" ] || fail "Xvfb did not start"
display=:$(head -n1 "$scratch/display")
run DISPLAY="$display" QT_QPA_PLATFORM=xcb timeout 120 "$bin/zel10prog" &
program=$!
pids+=("$program")
window=$(DISPLAY=$display timeout 60 xdotool search --sync --onlyvisible --name '^ZEL10PROG$' | head -n1)
# On a busy machine the menu may open late: try again until the program ends.
for _ in $(seq 20); do
  kill -0 "$program" 2>/dev/null || break
  DISPLAY=$display xdotool windowfocus --sync "$window" key alt+f 2>/dev/null || true
  sleep 1
  DISPLAY=$display xdotool key e 2>/dev/null || true
  sleep 2
done
wait "$program" || fail "zel10prog did not end cleanly"
[ -f "$config/ZEL9PROG.INI" ] || fail "zel10prog wrote no $config/ZEL9PROG.INI"
[ "$(wc -l <"$config/ZEL9PROG.INI")" -eq 51 ] || fail "the settings file has not 51 lines"
[ "$(sed -n 39p "$config/ZEL9PROG.INI" | tr -d '\r')" = "$home/" ] || fail "the data folder is not the home folder"
echo "package test: passed"
