#!/usr/bin/env bash
# The campaign across a restart, driven with real X input (xdotool) against
# the real game: the training level is started from the level page and won
# by walking it with the keys (the walls guide the walk, so the timing of
# the key presses need not be exact), the game is quit from its menu and
# started again; the level page now marks the training as won, and
# "Kontynuuj" starts the arsenal, the next level.
set -u
game=$(realpath "$1")
root=$(realpath "$2")
if [ -z "${KWARNEL_E2E_INNER:-}" ]; then
  command -v xdotool >/dev/null || { echo "FAIL: xdotool is not installed"; exit 1; }
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  KWARNEL_E2E_INNER=$scratch timeout -s KILL 280 \
    xvfb-run -a -s "-screen 0 800x600x24 -fbdir $scratch -noreset" bash "$0" "$game" "$root"
  exit $?
fi
scratch=$KWARNEL_E2E_INNER
cd "$scratch"
. "$root/tests/e2e/lib/menu_window.sh"
hold() {
  xdotool keydown "$1"
  sleep "$2"
  xdotool keyup "$1"
  sleep 0.3
}
# Waits up to $2 tenths of a second for the log to hold $1.
logged() {
  for _ in $(seq "$2"); do
    log | grep -q "$1" && return 0
    sleep 0.1
  done
  return 1
}
# The level page ("Nowa gra", page 0's second item), settled: the slide
# over (160 steps) and no item glowing. A click the game has not taken yet
# (a busy machine, a window just opened) is made again, until the page's
# difficulty item (y 95, where page 0 has nothing) is drawn.
level_page() {
  local shown=
  for _ in $(seq 5); do
    click 140 212
    away
    for _ in $(seq 30); do
      [ "$(lit 100 95 400 119)" -gt 100 ] && { shown=1; break; }
      sleep 0.2
    done
    [ -n "$shown" ] && break
  done
  [ -n "$shown" ] || fail "the level page did not open"
  sleep 5
}
# Lit bytes right of the training's title on the level page ("Szkolenie"
# is 9 characters from x 100 at 21 units each): its win mark, if any.
training_mark() { lit 310 150 560 174; }
quit_from_menu() {
  click 130 332
  wait "$pid"
  local code=$?
  [ "$code" -eq 0 ] || fail "exit code $code after the quit item"
}

# First start: nothing won; the training from its item.
start
level_page
[ "$(training_mark)" -lt 20 ] || fail "the training is marked before it was played"
for _ in $(seq 8); do
  click 130 162
  logged "GLEVEL( Data/Levels/training.lev ): Nazwa poziomu" 30 && break
done
logged "GLEVEL( Data/Levels/training.lev ): Nazwa poziomu: Szkolenie" 1 || fail "clicking the level's item did not start it"
sleep 1
# The walk: up the start corridor to its end, right along the turn to the
# saw in its niche, then half left (the walls slide the player back along
# the turn, down the passage and into the corner past the armour), right
# to face the exit room, and on to the exit. Each walk is held longer than
# it needs, to the wall ahead, so a slow frame rate cannot cut it short.
# The mouse turns a tenth of a degree a pixel, whatever the frame rate;
# it moves in small steps so the pointer never meets the screen's edge.
turn() {
  local left=$1 step
  while [ "$left" -ne 0 ]; do
    step=$(( left > 100 ? 100 : left < -100 ? -100 : left ))
    xdotool mousemove_relative -- "$step" 0
    left=$(( left - step ))
    sleep 0.15
  done
  sleep 0.5
}
hold w 4
turn 900
hold w 4
turn -1350
hold w 7
turn 1350
hold w 4
[ -n "$(grep 'training.lev' progress.ini 2>/dev/null)" ] || sleep 2
grep -q 'training.lev' progress.ini 2>/dev/null || fail "the walk did not win the training (progress: $(cat progress.ini 2>/dev/null))"
# The banner gives way to the menu, page 0.
sleep 6
quit_from_menu

# Started again: the level page marks the training as won, and Kontynuuj
# (page 0's last item, at y 140) starts the arsenal.
start
level_page
[ "$(training_mark)" -gt 100 ] || fail "the level page does not mark the training as won ($(training_mark) lit)"
click 130 462  # "Powrót"
away
sleep 5
for _ in $(seq 8); do
  click 130 152
  logged "GLEVEL( Data/Levels/" 30 && break
done
logged "GLEVEL( Data/Levels/arsenal.lev ): Nazwa poziomu: Zbrojownia" 10 \
  || fail "Kontynuuj did not start the arsenal: $(log | grep 'GLEVEL(' | head -n 3)"
log | grep -q "GLEVEL( Data/Levels/training.lev )" && fail "the second start loaded the training"
xdotool key Escape
sleep 1
quit_from_menu
echo "win_continue passed"
