#!/bin/sh
# Readies the wine prefix PREFIX for tests: made on first use, with a
# wineserver that stays and wine's own services started, so that each test
# program starts in a fraction of a second. Their output goes nowhere: they
# would hold a test's pipes open for as long as they run. wineserver -k ends
# it all.
#
# With PORTS, COM1..COM9 lead to the links PORTS/com1..com9 (wine rewrites
# hand-made dosdevices links, but follows its Ports registry key), which the
# tests point at their simulators.
set -eu
prefix=$1
ports=${2:-}
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
quiet() { "$@" </dev/null >/dev/null 2>&1; }

mkdir -p "$(dirname "$prefix")"
[ -f "$prefix/system.reg" ] || quiet wineboot -i
if [ -n "$ports" ]; then
  mkdir -p "$ports"
  for n in 1 2 3 4 5 6 7 8 9; do
    [ -L "$ports/com$n" ] || ln -s "$ports/missing-device" "$ports/com$n"
  done
  if [ ! -f "$prefix/zel-ports.reg" ]; then
    {
      printf 'REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Wine\\Ports]\r\n'
      for n in 1 2 3 4 5 6 7 8 9; do
        printf '"COM%s"="%s/com%s"\r\n' "$n" "$ports" "$n"
      done
    } > "$prefix/zel-ports.reg.new"
    quiet wine regedit /S "$(winepath -w "$prefix/zel-ports.reg.new")"
    quiet wineserver -w
    mv "$prefix/zel-ports.reg.new" "$prefix/zel-ports.reg"
  fi
fi
# A wineserver left from before may not know the mapping yet.
quiet wineserver -k || true
quiet wineserver -w || true
quiet wineserver -p
quiet wine cmd /c exit
