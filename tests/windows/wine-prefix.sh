#!/bin/sh
# Makes the wine prefix of the Windows tests, once: COM1..COM9 lead to the
# links PORTS/com1..com9 (wine rewrites hand-made dosdevices links, but
# follows its Ports registry key), which the tests point at their simulators.
# Leaves a wineserver running for the tests; wineserver -k ends it.
set -eu
prefix=$1
ports=$2
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$ports"
for n in 1 2 3 4 5 6 7 8 9; do
  [ -L "$ports/com$n" ] || ln -s "$ports/missing-device" "$ports/com$n"
done
if [ ! -f "$prefix/zel-ports.reg" ]; then
  wineboot -i >/dev/null 2>&1
  {
    printf 'REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Wine\\Ports]\r\n'
    for n in 1 2 3 4 5 6 7 8 9; do
      printf '"COM%s"="%s/com%s"\r\n' "$n" "$ports" "$n"
    done
  } > "$prefix/zel-ports.reg.new"
  wine regedit /S "$(winepath -w "$prefix/zel-ports.reg.new")" >/dev/null 2>&1
  wineserver -w
  mv "$prefix/zel-ports.reg.new" "$prefix/zel-ports.reg"
fi
# The mapping is read when the wineserver starts.
wineserver -k 2>/dev/null || true
wineserver -w
wineserver -p
