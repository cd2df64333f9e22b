#!/usr/bin/env bash
# A config.ini the game may not write to is not opened (it is opened for
# update): the reader's error line, every setting at its default (a 640 x
# 480 window, although the file asks for another size) and a game that runs
# and closes cleanly.
set -u
# A display of its own: on the suite's shared one, another test's game
# window has the same name.
if [ -z "${KWARNEL_E2E_INNER:-}" ]; then
  KWARNEL_E2E_INNER=1 exec timeout -s KILL 100 xvfb-run -a -s "-screen 0 800x600x24 -noreset" bash "$0" "$@"
fi
game=$1
. "$(dirname "$0")/lib/unprivileged.sh"
. "$(dirname "$0")/lib/start.sh"
printf '[GRAPHIC]\nWIDTH=320\nHEIGHT=200\nFULLSCREEN=0\n[SPECIAL]\nMAXCOUNT=5\nSMOKE=1\n' >config.ini
chmod 444 config.ini
unprivileged_cannot_write config.ini || cannot_arrange "a config.ini the game may not write to"
"${unprivileged[@]}" "${limit[@]}" "$game" 2>stderr.txt &
pid=$!
for _ in $(seq 300); do
  grep -q "Inicjalizacja ko" main.log 2>/dev/null && break
  sleep 0.1
done
# On a loaded machine the window may be found a little after the line.
geometry=""
for _ in $(seq 100); do
  geometry=$(xdotool search --name '^Kwarnel$' getwindowgeometry 2>/dev/null | grep -o 'Geometry: [0-9x]*' | head -n 1)
  [ -n "$geometry" ] && break
  sleep 0.1
done
kill -TERM "$pid"
wait "$pid"
code=$?
[ "$code" -eq 0 ] || fail "exit code $code after a close request"
log=$(iconv -f CP1250 -t UTF-8 main.log | sed -E 's/^\[-?[0-9]+\]//')
grep -qxF "[!]MYINIFILE( - ): Ścieżka niewłaściwa lub plik nie istnieje: config.ini" <<<"$log" || fail "no error line"
grep -q "Zakończono parsowanie" <<<"$log" && fail "a summary line for a file never opened"
[ "$geometry" = "Geometry: 640x480" ] || fail "window '$geometry', not the default 640x480"
echo "1 passed, 0 failed"
