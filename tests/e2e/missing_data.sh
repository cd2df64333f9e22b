#!/usr/bin/env bash
# A start without the Data folder: every loader of the start-up logs its
# error, and the game still runs (console and menu without their pictures
# and texts) and closes cleanly on a close request.
set -u
game=$1
. "$(dirname "$0")/lib/start.sh"
"${limit[@]}" "$game" 2>stderr.txt &
pid=$!
for _ in $(seq 300); do
  grep -q "MAINMENU" main.log 2>/dev/null && break
  sleep 0.1
done
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the game did not keep running"
kill -TERM "$pid"
wait "$pid"
code=$?
[ "$code" -eq 0 ] || fail "exit code $code after a close request"
log=$(iconv -f CP1250 -t UTF-8 main.log | sed -E 's/^\[-?[0-9]+\]//')
expected=(
  "[!]TGATEX( - ): Nieprawidłowa ścieżka lub plik nie istnieje!"
  "[!]TEXMANAGER(): Nieudane załadowanie tekstury: Data/Kursor.tga"
  "[!]GLMODEL( - ): plik Data/menumodel.glm nie istnieje lub ścieżka niewłaściwa."
  "[!]MODELMANAGER(): Nieudane załadowanie modelu: Data/menumodel.glm"
  "[!]MAINMENU( - ): Błędna ścieżka"
  "Koniec pracy Aplikacji"
)
for line in "${expected[@]}"; do
  grep -qxF "$line" <<<"$log" || fail "no line '$line'"
done
# The font, the cursor, the crosshair and the particle texture.
[ "$(grep -cxF "${expected[0]}" <<<"$log")" -eq 4 ] || fail "not four texture lines"
echo "1 passed, 0 failed"
