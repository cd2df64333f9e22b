#!/usr/bin/env bash
# A quick save and a quick load in the middle of a fight, with real X input
# (xdotool) against the real game. In the outpost the player steps from the
# start along the hall's near wall to the rocket launcher (out of the
# yard's sight but for the door), fires one rocket down the hall and
# presses F2 while it flies, lets it hit and presses F3: the load's state
# line must be the save's, byte for byte (the rocket in the air at the same
# place, every enemy where it was, the checksum of the whole play equal).
#
# "The same commands from there give the same end state": real key presses
# land on whichever step the frame rate puts them, so the runs after the
# save are made with no input at all (the player standing, the enemies
# thinking from the saved dice), and compared at exact step numbers, which
# the game's own step counter gives: with STATELOG=10 in config.ini the
# game logs its state line every 10 steps. The lines of the steps after the
# save from the run that went on without a load, from the run after the
# first F3 and from the run after a second F3 must be the same.
#
# The same lines steer the script: it walks and turns until the player's
# place and heading in them are where it needs them, so a slow frame rate
# that takes the X events late cannot send the rocket into the wall beside
# the player. The enemies' places are not the script's to know (the level
# may change); it plays on the easy difficulty so that the player lives
# through it. Every wait is bounded: the game is killed after its time,
# and the script fails rather than waits when a line does not come.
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
# A small window: the more frames a second, the sooner the game sees each
# X event. The steady rate keeps the game's time to the clock's: in the
# classic timing a slow second makes every frame of the next one run many
# steps, and the enemies would get many seconds of play while the script
# waits one.
printf '[GRAPHIC]\nWIDTH=320\nHEIGHT=240\nFULLSCREEN=0\n[SPECIAL]\nMAXCOUNT=0\nSMOKE=1\n[KWARNEL]\nSTEADYRATE=1\nSTATELOG=10\n' >config.ini
# Steps the game runs on after each save or load before the runs are
# compared: the rocket's flight down the hall (at most 100 steps) and its
# explosion (30) are over by then.
after=180

hold() {
  xdotool keydown "$1"
  sleep "$2"
  xdotool keyup "$1"
  sleep 0.3
}
# The mouse turns a tenth of a degree a pixel, in small moves so the
# pointer never meets the screen's edge before the game has put it back to
# the window's centre.
turn() {
  local left=$1 step moves=()
  while [ "$left" -ne 0 ]; do
    step=$(( left > 40 ? 40 : left < -40 ? -40 : left ))
    moves+=(mousemove_relative -- "$step" 0 sleep 0.05)
    left=$(( left - step ))
  done
  xdotool "${moves[@]}"
}
# The log's lines without the tick each begins with.
lines() { log | sed 's/^\[[0-9]*\]//'; }
# Waits up to $2 tenths of a second for the log to hold $1 (a grep pattern).
logged() {
  for _ in $(seq "$2"); do
    lines | grep -q -- "$1" && return 0
    sleep 0.1
  done
  return 1
}
count() { lines | grep -c -- "$1"; }
# Rockets flying down the hall's line (z -16 to -18) in a state line: the
# player's, not an enemy's.
rockets() { grep -oE ' rakieta [0-9.]+ -1[67]\.[0-9]+;' <<<"$1" | wc -l; }
# The state line that follows the n-th ($2) line holding $1.
state_after() { lines | grep -A1 -- "$1" | grep '^STAN(' | sed -n "$2p"; }
# The periodic state lines of steps $2 + 1 to $3 in the part of the log
# that follows its $1-th save or load line (saves and loads counted
# together, in order), up to the next one.
run_lines() {
  lines | awk -v want="$1" -v from="$2" -v to="$3" '
    /^Zapisano gr|^Wczytano gr/ { k++; next }
    k == want && /^STAN\( krok / { n = $3 + 0; if (n > from && n <= to) print }'
}
# Step number of a state line, and of the newest one.
step_of() { awk '{print $3}' <<<"$1"; }
newest() { lines | grep '^STAN( krok ' | tail -n 1; }
# Waits until the game has run $1 more steps (up to 10 seconds).
run_on() {
  local from
  from=$(step_of "$(newest)")
  for _ in $(seq 100); do
    [ "$(step_of "$(newest)")" -ge $((from + $1)) ] && return 0
    sleep 0.1
  done
  fail "the game stopped stepping at step $from"
}
# Walks with key $1, held $4 seconds at a time, until the player's
# coordinate in field $2 of the state line (6 x, 7 z) has passed $3 (upward
# for x, downward for z); the walls and the barrel stop the walk where it
# should end.
walk() {
  local at
  for _ in $(seq 6); do
    hold "$1" "$4"
    run_on 10
    at=$(newest | awk -v f="$2" '{print $f}')
    awk -v a="$at" -v t="$3" -v f="$2" 'BEGIN { exit !(f == 6 ? a >= t : a <= t) }' && return 0
  done
  fail "walking with $1 did not get past $3 (at $at)"
}
# Turns the player to heading $1 (degrees, 270 faces -x): under a slow
# frame rate the game sees the mouse late, so the heading it took is read
# back from its state lines and the rest of the turn made up.
face() {
  local now diff
  for _ in $(seq 10); do
    run_on 20
    now=$(newest | awk '{print $8}' | tr -d ,)
    diff=$(awk -v a="$now" -v b="$1" 'BEGIN { d = b - a; while (d > 180) d -= 360; while (d <= -180) d += 360; printf "%d", d * 10 }')
    [ "$diff" -ge -20 ] && [ "$diff" -le 20 ] && return 0  # within 2 degrees
    turn "$diff"
  done
  fail "the player does not turn to heading $1 (at $now)"
}

start
# The console opened over the menu, the easy difficulty chosen (the
# enemies deal less: the player must live through the whole script, and
# the enemies' places are not this script's to know) and the level loaded
# (typing "Ha" completes to Hardness, "Lo" to LoadLevel). The open console
# pauses the game, so the player stands at the start only from the moment
# it is closed.
xdotool key grave
sleep 1
xdotool type --delay 50 "Ha"
xdotool type --delay 50 "0"
xdotool key Return
xdotool type --delay 50 "Lo"
xdotool type --delay 50 "Data/Levels/outpost.lev"
xdotool key Return
logged "^GLEVEL( Data/Levels/outpost.lev ): Nazwa poziomu" 100 || fail "LoadLevel did not start the outpost"
xdotool mousemove --window "$wid" 160 120  # the pointer in the window, where the game keeps it
sleep 1

# From the start (cell 2), turned to face the door's wall, right along the
# near wall over the armour to the barrel, one row on toward the yard's
# wall, and right again to the launcher in the corner (cell 9): the walls
# and the barrel stop each walk, so each is held longer than it needs.
xdotool key grave
face 0
walk d 6 40 0.9
walk w 7 -16.5 0.8
walk d 6 46.5 0.6
hold 5 0.1
logged "^STAN( krok [0-9]* ): gracz [^;]*Wyrzutnia Rakiet" 30 || fail "the walk did not reach the rocket launcher"
# Face down the hall (west) and fire; F2 while the rocket flies. When the
# rocket is not in the save (a frame rate too slow), again after the
# launcher's cycle.
face 270
S=
for try in 1 2 3; do
  xdotool key Control_L
  sleep 0.3
  xdotool key F2
  for _ in $(seq 30); do [ "$(count '^Zapisano gr')" -ge "$try" ] && break; sleep 0.1; done
  [ "$(count '^Zapisano gr')" -eq "$try" ] || fail "F2 did not save"
  saved=$(state_after '^Zapisano gr' "$try")
  if [ "$(rockets "$saved")" -gt 0 ]; then S=$(step_of "$saved"); break; fi
  sleep 2.5
done
[ -n "$S" ] || fail "no rocket of the player's in flight in three saves: $saved"
saves=$try
end=$(( (S + after + 9) / 10 * 10 ))  # a step that has its state line
echo "saved at step $S: $saved"

# The run without a load: the rocket hits, the game goes on to step $end.
logged "^STAN( krok $end )" 150 || fail "the game did not reach step $end after the save"
reference=$(run_lines "$saves" "$S" "$end")
[ "$(wc -l <<<"$reference")" -eq $((end / 10 - S / 10)) ] || fail "state lines missing after the save: $reference"
hit=
while read -r line; do [ "$(rockets "$line")" -lt "$(rockets "$saved")" ] && hit=1; done <<<"$reference"
[ -n "$hit" ] || fail "the saved rocket did not hit by step $end"

# Two loads, each run on to the same step.
for load in 1 2; do
  xdotool key F3
  for _ in $(seq 50); do [ "$(count '^Wczytano gr')" -ge "$load" ] && break; sleep 0.1; done
  [ "$(count '^Wczytano gr')" -eq "$load" ] || fail "F3 number $load did not load"
  loaded=$(state_after '^Wczytano gr' "$load")
  [ "$loaded" = "$saved" ] || fail "load $load did not put back the saved play:
saved:  $saved
loaded: $loaded"
  for _ in $(seq 150); do
    [ "$(run_lines $((saves + load)) "$S" "$end" | wc -l)" -ge "$(wc -l <<<"$reference")" ] && break
    sleep 0.1
  done
  again=$(run_lines $((saves + load)) "$S" "$end")
  [ "$again" = "$reference" ] || fail "after load $load the same steps gave another play:
$(diff <(echo "$reference") <(echo "$again") | head -n 6)"
done

kill -TERM "$pid" 2>/dev/null
wait "$pid"
echo "save_rocket passed: saved at step $S with a rocket in flight; after two loads the lines of steps $((S + 1)) to $end are the run's without a load"
