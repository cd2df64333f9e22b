#!/usr/bin/env bash
# A GL context that offers less than version 1.1 (Mesa told to claim 1.0)
# cannot draw the game: the fatal context line and its box, the window torn
# down, and a failing exit code without a crash.
set -u
game=$1
. "$(dirname "$0")/lib/start.sh"
fail() { echo "FAIL: $*"; echo "--- main.log:"; iconv -f CP1250 -t UTF-8 main.log 2>/dev/null; cat stderr.txt; exit 1; }
MESA_GL_VERSION_OVERRIDE=1.0 "${limit[@]}" "$game" 2>stderr.txt
code=$?
[ "$code" -eq 1 ] || fail "exit code $code"
text="Nie można stworzyć kontekstu renderującego!."
grep -qF "[FATAL ERROR] $text" stderr.txt || fail "no box on stderr"
mapfile -t lines < <(iconv -f CP1250 -t UTF-8 main.log | sed -E 's/^\[-?[0-9]+\]//')
n=${#lines[@]}
[ "$n" -ge 3 ] || fail "log too short"
[ "${lines[$((n - 3))]}" = "[!!!]$text" ] || fail "the fatal line is not followed by the window's end"
[ "${lines[$((n - 2))]}" = "Niszczenie Okna" ] || fail "destroy line"
[ "${lines[$((n - 1))]}" = "Niszczenie okna zakończone." ] || fail "last line"
printf '%s\n' "${lines[@]}" | grep -q "Tworzenie okna zakończone." && fail "the window counted as made"
echo "1 passed, 0 failed"
