#!/bin/sh
# Checks the built manual pages as man shows them on an 80-column terminal:
#   tests/packaging/manpages.sh MAN-DIR
# Each page: no warning from groff or man, no line over 80 columns, the
# sections a Debian user expects in their order, a date in .TH, the NAME
# line once, every option's dash a minus sign, and a whatis entry.
set -u
dir=$1
export LC_ALL=C.UTF-8 MANWIDTH=80 MAN_KEEP_FORMATTING= MANROFFSEQ=
failures=0
fail() {
  echo "$page: $*" >&2
  failures=$((failures + 1))
}

# check PROGRAM HEADINGS...: the page PROGRAM.1.gz with exactly these .SH headings.
check() {
  name=$1
  shift
  page=$dir/$name.1.gz
  [ -s "$page" ] || { fail "missing"; return; }
  roff=$(gzip -dc "$page")

  warnings=$(printf '%s\n' "$roff" | groff -k -man -Tutf8 -ww -z 2>&1)
  [ -z "$warnings" ] || fail "groff warns: $warnings"
  warnings=$(man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man warns: $warnings"

  shown=$(man -l "$page" 2>/dev/null)
  [ -n "$shown" ] || fail "man shows nothing"
  long=$(printf '%s\n' "$shown" | grep -n '.\{81\}')
  [ -z "$long" ] || fail "lines over 80 columns:
$long"

  headings=$(printf '%s\n' "$roff" | sed -n 's/^\.SH *//p' | tr -d '"' | paste -sd '|')
  expected=$(printf '%s\n' "$@" | paste -sd '|')
  [ "$headings" = "$expected" ] || fail "sections $headings, expected $expected"

  printf '%s\n' "$roff" | grep -Eq '^\.TH [^ ]+ 1 [0-9]{4}-[0-9]{2}-[0-9]{2} ' || fail "no date in .TH"
  count=$(printf '%s\n' "$shown" | grep -c "^ *$name  *- ")
  [ "$count" -eq 1 ] || fail "the NAME line \"$name - \" shown $count times"

  # A dash that starts an option, or follows one within it, written as "-"
  # is a hyphen to groff (and to a copy and paste from some terminals).
  hyphens=$(printf '%s\n' "$roff" | grep -v '^\.\\"' |
            grep -En '(^|[][ (|,"=])--?[A-Za-z]|\\-[A-Za-z0-9]+-[A-Za-z]')
  [ -z "$hyphens" ] || fail "unescaped option dashes:
$hyphens"

  whatis=$(lexgrog "$page" 2>&1)
  case $whatis in
    *": \"$name - "*) ;;
    *) fail "lexgrog finds no whatis entry: $whatis" ;;
  esac
}

sections="NAME ÜBERSICHT BESCHREIBUNG OPTIONEN EXIT-STATUS DATEIEN UMGEBUNG BEISPIELE"
# shellcheck disable=SC2086 # the headings are single words
{
  check zel10prog NAME ÜBERSICHT BESCHREIBUNG BEFEHLE ${sections#NAME ÜBERSICHT BESCHREIBUNG } "SIEHE AUCH"
  check zelctl NAME ÜBERSICHT BESCHREIBUNG BEFEHLE ${sections#NAME ÜBERSICHT BESCHREIBUNG } "SIEHE AUCH"
  check zelsim $sections "SIEHE AUCH"
}
[ "$failures" -eq 0 ] || exit 1
echo "manual pages: passed"
