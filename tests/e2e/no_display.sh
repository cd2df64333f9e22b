#!/usr/bin/env bash
# A start with no display, whether SDL may pick its video driver itself
# (it would fall back to one that shows nothing) or is told to use X11:
# the fatal window line in main.log, its box on stderr, and a failing exit
# code without a crash.
set -u
game=$1
. "$(dirname "$0")/lib/start.sh"
text="Nie można zarejestrować klasy okna!"
for driver in "" x11; do
  rm -f main.log
  if [ -n "$driver" ]; then
    env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER="$driver" "${limit[@]}" "$game" 2>stderr.txt
  else
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "${limit[@]}" "$game" 2>stderr.txt
  fi
  code=$?
  what="driver '${driver:-chosen by SDL}'"
  [ "$code" -eq 1 ] || { echo "FAIL: $what: exit code $code"; cat stderr.txt; exit 1; }
  grep -qF "[FATAL ERROR] $text" stderr.txt || { echo "FAIL: $what: no box on stderr"; cat stderr.txt; exit 1; }
  iconv -f CP1250 -t UTF-8 main.log | grep -qxE "\[-?[0-9]+\]\[!!!\]$text" || { echo "FAIL: $what: no fatal line"; exit 1; }
  if iconv -f CP1250 -t UTF-8 main.log | grep -q "Inicjalizacja OpenGL"; then
    echo "FAIL: $what: a context was made without a display"; exit 1
  fi
done
echo "2 passed, 0 failed"
