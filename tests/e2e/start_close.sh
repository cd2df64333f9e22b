#!/usr/bin/env bash
# Starts the real game in a scratch directory under the current X display,
# asks it to close (SIGTERM reaches it as a close request) and checks
# main.log line by line. Then checks that a start without a display fails
# cleanly with a non-zero exit code.
set -u
game=$1
. "$(dirname "$0")/lib/start.sh"

"${limit[@]}" "$game" 2>stderr.txt &
pid=$!
# Wait (bounded) until the main loop is about to run.
for _ in $(seq 300); do
  grep -q "Inicjalizacja ko" main.log 2>/dev/null && break
  sleep 0.1
done
kill -TERM "$pid"
wait "$pid"
code=$?
[ "$code" -eq 0 ] || fail "exit code $code after a close request"

log=$(iconv -f CP1250 -t UTF-8 main.log) || fail "main.log is not code page 1250"
mapfile -t lines < <(printf '%s\n' "$log" | sed -E 's/^\[-?[0-9]+\]//')
[[ $(head -n 1 <<<"$log") =~ ^\[-?[0-9]+\]======LOG\ START\ -\ Kwarnel\ Log======$ ]] || fail "title line"

expected=(
  "[!]MYINIFILE( - ): Ścieżka niewłaściwa lub plik nie istnieje: config.ini"
  "Ustawianie uchwytu Okna"
  "Tworzenie Okna"
  "Inicjalizacja OpenGL"
  "Kończenie okna..."
  "Pobieranie Informacji o sprzęcie..."
)
for i in "${!expected[@]}"; do
  [ "${lines[$((i + 1))]}" = "${expected[$i]}" ] || fail "line $((i + 2)): '${lines[$((i + 1))]}' != '${expected[$i]}'"
done
[[ ${lines[7]} == "[R]Wersja OpenGL: "* ]] || fail "version line"
[[ ${lines[8]} == "[R]Sterownik: "* ]] || fail "renderer line"
[[ ${lines[9]} == "[R]Dostawca: "* ]] || fail "vendor line"
[ "${lines[10]}" = "Tworzenie okna zakończone." ] || fail "end of window creation"
[ "${lines[11]}" = "Inicjalizacja OpenGL" ] || fail "second OpenGL line"
n=${#lines[@]}
[ "${lines[$((n - 3))]}" = "Koniec pracy Aplikacji" ] || fail "closing line"
[ "${lines[$((n - 2))]}" = "Niszczenie Okna" ] || fail "destroy line"
[ "${lines[$((n - 1))]}" = "Niszczenie okna zakończone." ] || fail "last line"

# Without a display: fatal window line, a word on stderr, exit code not 0.
rm -f main.log
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "${limit[@]}" "$game" 2>stderr.txt
code=$?
[ "$code" -ne 0 ] && [ "$code" -ne 137 ] || fail "exit code $code without a display"
grep -q "no display" stderr.txt || fail "stderr does not say that no display was found"
iconv -f CP1250 -t UTF-8 main.log | grep -q '\[!!!\]Nie można zarejestrować klasy okna!' || fail "fatal line"
echo "2 passed, 0 failed"
