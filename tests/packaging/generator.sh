#!/bin/sh
# packaging/ManPage.cmake on the help of a made-up program whose texts hold
# what roff and CMake lists take as markup: the page shows them as written,
# fills them to 80 columns, says a repeated block once, and refuses a help
# without one of the sections.
#   tests/packaging/generator.sh SOURCE-DIR [CMAKE]
set -u
source_dir=$1
cmake=${2:-cmake}
export LC_ALL=C.UTF-8 MANWIDTH=80 MAN_KEEP_FORMATTING= MANROFFSEQ=
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "generator: $*" >&2
  failures=$((failures + 1))
}

cat >"$work/changelog" <<'END'
probe (1.0) unstable; urgency=medium

  * First.

 -- Someone <someone@example.invalid>  Tue, 5 Mar 2024 10:00:00 +0000
END

cat >"$work/help-overview" <<'END'
probe - ein Programm zum Prüfen

Aufruf: probe BEFEHL [ARGUMENTE]

Text mit \Backslash; Strichpunkt und [einer Klammer, die
erst in der nächsten Zeile schließt] und einer Zeile, die
.mit einem Punkt beginnt, und einer, die
'mit einem Apostroph beginnt.

Befehle:
  eins DATEI     der erste
  zwei           der zweite

Optionen:
  --größe-x N    ein Begriff mit Umlaut und Bindestrich
  --no-pace      ohne Takt

Exit-Status: 0 gut, 1 schlecht.

Dateien:
  /dev/serial/by-id/*
                 Geräte
  .probe         eine Datei, deren Name mit einem Punkt beginnt

Umgebung:
  PROBE_X        ein Wert

Beispiele:
  probe eins a.ZEL --no-pace
                 ein Beispiel, dessen Text so lang ist, dass groff ihn auf mehrere Zeilen verteilen muss, weil er sonst zu breit wäre
END
block='VERBINDUNG:
  --port N       die Steuerung an COMn
Ein Absatz dazu.'
printf 'Aufruf: probe eins DATEI [--force]\n\nDer erste.\n\n%s\n\nExit-Status: 0.\n' "$block" >"$work/help-eins"
usage='probe zwei [--eine-lange-option WERT] [--noch-eine-lange-option WERT] [--und-noch-eine WERT]'
printf 'Aufruf: %s\n\nDer zweite.\n\n%s\n\nExit-Status: 0.\n' "$usage" "$block" >"$work/help-zwei"
cat >"$work/probe" <<END
#!/bin/sh
case "\$1" in
  --help) cat "$work/help-overview" ;;
  help) cat "$work/help-\$2" ;;
  *) exit 64 ;;
esac
END
chmod +x "$work/probe"

generate() {
  "$cmake" -DPROGRAM="$work/probe" -DNAME=probe -DVERSION=1.0 -DCHANGELOG="$work/changelog" -DCOMMAND_HELP=help \
        -DOUTPUT="$work/probe.1.gz" -DSEE_ALSO=zelctl -P "$source_dir/packaging/ManPage.cmake"
}
generate >"$work/cmake.out" 2>&1 || fail "generating failed: $(cat "$work/cmake.out")"
roff=$(gzip -dc "$work/probe.1.gz")
warnings=$(printf '%s\n' "$roff" | groff -k -man -Tutf8 -ww -z 2>&1)
[ -z "$warnings" ] || fail "groff warns: $warnings"
shown=$(man -l "$work/probe.1.gz" 2>/dev/null)
long=$(printf '%s\n' "$shown" | grep '.\{81\}')
[ -z "$long" ] || fail "lines over 80 columns: $long"
# The page's words in one line, to compare across the lines groff made.
words=$(printf '%s\n' "$shown" | tr -s ' \n' '  ')

expect() {
  case $words in
    *"$1"*) ;;
    *) fail "the page does not show \"$1\": $words" ;;
  esac
}
expect "NAME probe - ein Programm zum Prüfen ÜBERSICHT probe BEFEHL [ARGUMENTE] probe eins DATEI [--force] $usage BESCHREIBUNG"
expect "Text mit \\Backslash; Strichpunkt und [einer Klammer, die erst in der nächsten Zeile schließt] und einer Zeile, die .mit einem Punkt beginnt, und einer, die 'mit einem Apostroph beginnt."
expect "eins probe eins DATEI [--force] Der erste. VERBINDUNG: --port N die Steuerung an COMn Ein Absatz dazu."
expect "zwei $usage Der zweite. VERBINDUNG: wie bei eins. Exit-Status: 0."
expect "OPTIONEN --größe-x N ein Begriff mit Umlaut und Bindestrich --no-pace ohne Takt EXIT-STATUS 0 gut, 1 schlecht."
expect "ein Beispiel, dessen Text so lang ist, dass groff ihn auf mehrere Zeilen"
expect "DATEIEN /dev/serial/by-id/* Geräte .probe eine Datei, deren Name mit einem Punkt beginnt UMGEBUNG"
expect "SIEHE AUCH zelctl(1) "
printf '%s\n' "$roff" | grep -q '^\.TH PROBE 1 2024-03-05 ' || fail "not the changelog's date in .TH"
printf '%s\n' "$roff" | grep -qF '\-\-no\-pace' || fail "an option's dashes are not minus signs"
printf '%s\n' "$roff" | grep -qF '/dev/serial/by\-id/*' || fail "a path's dash is not a minus sign"

# A help without one of the sections is refused, naming it.
sed -i '/^Umgebung:/,/^$/d' "$work/help-overview"
if generate >"$work/cmake.out" 2>&1; then
  fail "a help without \"Umgebung:\" made a page"
else
  grep -q 'no section "Umgebung:"' "$work/cmake.out" || fail "the refusal does not name the section: $(cat "$work/cmake.out")"
fi
[ "$failures" -eq 0 ] || exit 1
echo "manual page generator: passed"
