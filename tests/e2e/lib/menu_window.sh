# Sourced by the e2e scripts that drive the game's menu with real X input
# under their own Xvfb (framebuffer in "$scratch"), from the scratch folder:
# the game's data but the menu model (with nothing turning behind the menu
# a page is the same picture from one frame, and one start, to the next),
# an 800 x 600 window, and start, click and away for the game's window.
mkdir Data
for f in "$root"/Data/*; do
  [ "$(basename "$f")" = menumodel.glm ] || ln -s "$f" "Data/$(basename "$f")"
done
printf '[GRAPHIC]\nWIDTH=800\nHEIGHT=600\nFULLSCREEN=0\n[SPECIAL]\nMAXCOUNT=0\nSMOKE=1\n' >config.ini
export KWARNEL_NO_DIALOGS=1 SDL_AUDIODRIVER=dummy
log() { iconv -f CP1250 -t UTF-8 main.log 2>/dev/null; }
fail() { echo "FAIL: $*"; echo "--- main.log:"; log | tail -n 30; kill -KILL "${pid:-0}" 2>/dev/null; exit 1; }

fb=$scratch/Xvfb_screen0
. "$root/tests/e2e/lib/screen.sh"

# The game started, its window found and its menu up (the model read).
start() {
  rm -f main.log
  timeout -s KILL 120 "$game" 2>stderr.txt &
  pid=$!
  wid=
  for _ in $(seq 900); do
    wid=$(xdotool search --name '^Kwarnel$' 2>/dev/null | head -n 1)
    [ -n "$wid" ] && grep -q "menumodel" main.log 2>/dev/null && break
    sleep 0.1
  done
  [ -n "$wid" ] || fail "no game window"
  sleep 2
  away
}
click() {
  xdotool mousemove --window "$wid" "$1" "$2"
  sleep 0.3
  xdotool click 1
}
away() { xdotool mousemove --window "$wid" 790 590; }
