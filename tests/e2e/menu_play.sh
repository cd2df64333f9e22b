#!/usr/bin/env bash
# The game from the player's side, driven with real X input events
# (xdotool) on a display of its own whose frame buffer it can read: the
# game starts to the menu with the model turning behind it, a click on a
# level's item starts that level, Escape brings the menu back and pauses
# the game (holding W behind the menu does not move the player), and the
# menu's quit item ends the program with the closing log lines and exit
# code 0.
set -u
game=$(realpath "$1")
root=$(realpath "$2")
if [ -z "${KWARNEL_E2E_INNER:-}" ]; then
  command -v xdotool >/dev/null || { echo "FAIL: xdotool is not installed"; exit 1; }
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  # Xvfb keeps its screen in an XWD file in the scratch directory.
  KWARNEL_E2E_INNER=$scratch timeout -s KILL 280 \
    xvfb-run -a -s "-screen 0 800x600x24 -fbdir $scratch -noreset" bash "$0" "$game" "$root"
  exit $?
fi
scratch=$KWARNEL_E2E_INNER
cd "$scratch"
ln -s "$root/Data" Data
printf '[GRAPHIC]\nWIDTH=800\nHEIGHT=600\nFULLSCREEN=0\n[SPECIAL]\nMAXCOUNT=0\nSMOKE=1\n' >config.ini
export KWARNEL_NO_DIALOGS=1
log() { iconv -f CP1250 -t UTF-8 main.log 2>/dev/null; }
fail() { echo "FAIL: $*"; echo "--- main.log:"; log | tail -n 40; kill -KILL "$pid" 2>/dev/null; exit 1; }

fb=$scratch/Xvfb_screen0
. "$root/tests/e2e/lib/screen.sh"

# SDL's disk audio driver writes what the game plays into a file: the
# menu's hover and click sounds must be in it.
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$scratch/audio.raw" timeout -s KILL 240 "$game" 2>stderr.txt &
pid=$!
for _ in $(seq 900); do
  wid=$(xdotool search --name '^Kwarnel$' 2>/dev/null | head -n 1)
  [ -n "$wid" ] && grep -q "menumodel" main.log 2>/dev/null && break
  sleep 0.1
done
[ -n "${wid:-}" ] || fail "no game window"
sleep 2
# Clicks and Escape arrive as a touchpad tap sends them: press and release
# in one go, both handled before the next frame looks at the keys. The game
# must still count each once.
click() {
  xdotool mousemove --window "$wid" "$1" "$2"
  sleep 0.3
  xdotool click 1
}
tap() { xdotool key "$1"; }
hold() {
  xdotool keydown "$1"
  sleep "$2"
  xdotool keyup "$1"
}
xdotool mousemove --window "$wid" 790 590  # the pointer out of the way

# The menu: its items drawn on the left, the model turning in the middle.
[ "$(lit 100 200 260 224)" -gt 50 ] || fail "no menu item at the place of the first one"
a=$(checksum 330 230 470 370)
sleep 1
b=$(checksum 330 230 470 370)
[ "$a" != "$b" ] || fail "the model behind the menu does not turn"

# Start a game, then the training level "Szkolenie" on the level page (the
# first item there: y 200 to 224 is the second item on page 0, y 150 to 174
# the first on the level page).
click 140 212
sleep 4  # the slide: 160 steps at 60 a second
# A slow frame rate may still be sliding: click again until the level starts.
for _ in $(seq 8); do
  click 130 162
  for _ in $(seq 30); do
    grep -q "GLEVEL( Data/Levels/training.lev ): Nazwa poziomu" main.log && break 2
    sleep 0.1
  done
done
log | grep -q "GLEVEL( Data/Levels/training.lev ): Nazwa poziomu: Szkolenie" || fail "clicking the level's item did not start it"
sleep 1

# Escape shows the menu and pauses: W held behind it moves nothing.
before=$(checksum 250 150 550 400)
tap Escape
sleep 0.5
hold w 1.5
tap Escape
sleep 1
after=$(checksum 250 150 550 400)
[ "$before" = "$after" ] || fail "the player moved while the menu was up"
# In play, W walks (so the check above could see a move).
hold w 1.5
sleep 1
[ "$(checksum 250 150 550 400)" != "$after" ] || fail "W does not move the player in play"

# Escape again and the menu's quit item (page 0, third item).
tap Escape
sleep 0.5
click 130 332
wait "$pid"
code=$?
[ "$code" -eq 0 ] || fail "exit code $code after the quit item"
mapfile -t lines < <(log | sed -E 's/^\[-?[0-9]+\]//')
n=${#lines[@]}
[ "${lines[$((n - 3))]}" = "Koniec pracy Aplikacji" ] || fail "closing line"
[ "${lines[$((n - 2))]}" = "Niszczenie Okna" ] || fail "destroy line"
[ "${lines[$((n - 1))]}" = "Niszczenie okna zakończone." ] || fail "last line"
log | grep -q "MAINMENU" && fail "the game's own menu file gave log lines"
[ -s audio.raw ] || fail "no audio device opened (disk driver)"
[ "$(tr -d '\000' <audio.raw | head -c 1 | wc -c)" -eq 1 ] || fail "the menu's sounds were not heard"
log | grep -q "DZWIEK" && fail "the sound system logged a problem"
echo "menu_play passed"
