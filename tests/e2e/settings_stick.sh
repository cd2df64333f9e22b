#!/usr/bin/env bash
# Settings that stick, driven with real X input (xdotool) against the real
# game: reflections turned on in Options are on again after a restart, the
# item says so, the settings file holds it and config.ini is left byte for
# byte. A start with no change writes nothing; a garbage settings file and
# a garbage progress file are each logged once and the game starts.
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
config_sum=$(md5sum <config.ini)
# The Options page ("Opcje", third item of page 0), settled: the slide
# over (160 steps) and no item glowing.
options() {
  click 130 272
  away
  sleep 4
}
# "Odbicia podłogi: ..." with the pointer away, once the glow has faded
# and a slow frame rate has finished the slide (the same picture twice):
# the lit bytes where the value's last three characters stand (at 21 units
# a character, "ył." of "wył." from x 478; "wł." leaves the last slot
# dark). A count, not a checksum: a faded glow may leave the text a tenth
# of a pixel off where it started.
reflection_item() {
  local a b
  sleep 1.5
  a=$(checksum 100 110 560 134)
  for _ in $(seq 20); do
    sleep 1
    b=$(checksum 100 110 560 134)
    [ "$a" = "$b" ] && break
    a=$b
  done
  lit 478 110 545 134
}
# Whether a count is nearer the one with reflections on than off.
says_on() { [ $(( ($1 - on) * ($1 - on) )) -lt $(( ($1 - off) * ($1 - off) )) ]; }
# Back to page 0 ("Powrót" on Options) and its quit item.
quit() {
  click 130 542
  away
  sleep 4
  click 130 332
  wait "$pid"
  local code=$?
  [ "$code" -eq 0 ] || fail "exit code $code after the quit item"
}

# Options seen for a while without a change writes no settings file; then
# reflections on in Options: the file holds it at once.
start
options
off=$(reflection_item)
[ ! -e settings.ini ] || fail "a start without a change wrote settings.ini"
# A click is a switch: click again only when the first did not arrive.
for _ in $(seq 3); do
  click 130 122
  away
  for _ in $(seq 100); do grep -q '^REFLECTIONS=1$' settings.ini 2>/dev/null && break 2; sleep 0.1; done
done
on=$(reflection_item)
[ $(( on * 10 )) -lt $(( off * 9 )) ] || fail "the reflections item does not show its new value ($on, $off lit)"
quit
[ "$(head -n 1 settings.ini)" = "KWARNEL SETTINGS 1" ] || fail "settings.ini has no header: $(cat settings.ini)"
grep -qx 'REFLECTIONS=1' settings.ini || fail "settings.ini does not hold the reflections: $(cat settings.ini)"
[ "$(md5sum <config.ini)" = "$config_sum" ] || fail "config.ini changed"

# Started again, the item says reflections are on.
start
options
now=$(reflection_item)
says_on "$now" || fail "after a restart the reflections item does not say on ($now; on $on, off $off lit)"
log | grep -q "USTAWIENIA" && fail "a good settings file was logged"
quit
[ "$(md5sum <config.ini)" = "$config_sum" ] || fail "config.ini changed"

# Garbage in both files: one line each, and the game starts and ends.
head -c 300 "$root/Data/Font.tga" >settings.ini
printf 'WON=\001\002\nnonsense\n' >progress.ini
start
quit
[ "$(log | grep -c 'USTAWIENIA(')" -eq 1 ] || fail "the garbage settings file was not logged once"
[ "$(log | grep -c 'POSTEPY(')" -eq 1 ] || fail "the garbage progress file was not logged once"
echo "settings_stick passed"
