#!/usr/bin/env bash
# Full screen on an X display, read back from the screen itself (Xvfb keeps
# it in an XWD file). Xvfb offers one display mode, its own size, so:
# - without a window manager, FULLSCREEN=1 at a size the screen lacks is
#   refused and the game goes on in a window of its size, whole and no
#   bigger; at the screen's size it fills the screen;
# - with a window manager (openbox), FULLSCREEN=1 fills the screen at the
#   configured size, and Alt+Enter (EnableFullScreen) turns a decorated
#   window into such a picture; Alt+Enter (DisableFullScreen) returns the
#   window to its size and place.
set -u
game=$(realpath "$1")
root=$(realpath "$2")
if [ -z "${KWARNEL_E2E_INNER:-}" ]; then
  for tool in xdotool xwininfo openbox; do
    command -v $tool >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
  done
  status=0
  # case: screen size, configured size, FULLSCREEN, window manager
  for c in "1280x1024 800 600 1 none" "800x600 800 600 1 none" "800x600 800 600 0 openbox" \
           "800x600 800 600 1 openbox"; do
    read -r screen w h fs wm <<<"$c"
    scratch=$(mktemp -d)
    KWARNEL_E2E_INNER=$scratch timeout -s KILL 100 \
      xvfb-run -a -s "-screen 0 ${screen}x24 -fbdir $scratch -noreset" bash "$0" "$game" "$root" "$w" "$h" "$fs" "$wm" ||
      status=1
    rm -rf "$scratch"
  done
  [ $status = 0 ] && echo "4 passed, 0 failed"
  exit $status
fi
scratch=$KWARNEL_E2E_INNER
w=$3 h=$4 fs=$5 wm=$6
cd "$scratch"
ln -s "$root/Data" Data
printf '[GRAPHIC]\nWIDTH=%s\nHEIGHT=%s\nFULLSCREEN=%s\n[SPECIAL]\nMAXCOUNT=0\nSMOKE=1\n' "$w" "$h" "$fs" >config.ini
export KWARNEL_NO_DIALOGS=1
pid=
fail() {
  echo "FAIL ($w x $h, FULLSCREEN=$fs, window manager $wm): $*"
  iconv -f CP1250 -t UTF-8 main.log 2>/dev/null | grep -v 'TGATEX\|GLMODEL\|MANAGER' | tail -n 15
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
  exit 1
}

if [ "$wm" = openbox ]; then
  openbox >/dev/null 2>&1 &
  for _ in $(seq 100); do
    xwininfo -root -tree 2>/dev/null | grep -q '"Openbox"' && break
    sleep 0.1
  done
fi

# The screen as Xvfb keeps it: an XWD header (its size in the first four
# bytes, big-endian), a colour map, then rows of 4-byte pixels.
fb=$scratch/Xvfb_screen0
u32() { od -An -tu1 -j "$2" -N4 "$1" | awk '{print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4}'; }
# Red + green + blue of the screen's pixel at (x, y).
brightness() {
  local start=$(($(u32 "$fb" 0) + $(u32 "$fb" 76) * 12)) bpl
  bpl=$(u32 "$fb" 48)
  od -An -tu1 -j $((start + $2 * bpl + $1 * 4)) -N3 "$fb" | awk '{print $1 + $2 + $3}'
}
# "X Y W H" of the window's client area on the screen.
geometry() {
  xwininfo -id "$wid" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
                              /^ *Width/ {w = $NF} /^ *Height/ {h = $NF} END {print x, y, w, h}'
}
# Waits (bounded) until the client area is where and as big as wanted.
wait_geometry() {
  for _ in $(seq 100); do
    [[ "$(geometry)" =~ $1 ]] && return 0
    sleep 0.1
  done
  fail "the window is at $(geometry), not $1 ($2)"
}
# The picture is whole: every corner of the client area is drawn (the
# menu's backdrop is nowhere black), and, when asked, nothing right of it
# or below it is.
whole() {
  local x y cw ch
  read -r x y cw ch <<<"$(geometry)"
  sleep 1  # a frame or two at the new size
  for p in "$x $y" "$((x + cw - 1)) $y" "$x $((y + ch - 1))" "$((x + cw - 1)) $((y + ch - 1))"; do
    [ "$(brightness $p)" -gt 0 ] || fail "the picture is cut: nothing drawn at $p ($1)"
  done
  if [ "${2:-}" = alone ]; then
    [ "$(brightness $((x + cw + 2)) $((y + ch / 2)))" -eq 0 ] || fail "drawn right of the window ($1)"
    [ "$(brightness $((x + cw / 2)) $((y + ch + 2)))" -eq 0 ] || fail "drawn below the window ($1)"
  fi
}
alt_enter() {
  xdotool keydown alt+Return
  sleep 0.5
  xdotool keyup alt+Return
}

timeout -s KILL 90 "$game" 2>stderr.txt &
pid=$!
for _ in $(seq 300); do
  wid=$(xdotool search --name '^Kwarnel$' 2>/dev/null | head -n 1)
  [ -n "$wid" ] && grep -q "menumodel" main.log 2>/dev/null && break
  sleep 0.1
done
[ -n "${wid:-}" ] || fail "no game window"
xdotool mousemove 5 5  # the pointer out of the way
read -r sw sh <<<"$(xwininfo -root | awk '/^ *Width/ {w = $NF} /^ *Height/ {h = $NF} END {print w, h}')"

if [ "$wm" = none ] && [ "$fs" = 1 ] && [ "$sw x $sh" != "$w x $h" ]; then
  iconv -f CP1250 -t UTF-8 main.log | grep -q 'Zmiana trybu na Okienkowy' || fail "the refused mode is not logged"
  wait_geometry "^0 0 $w $h\$" "a window of the configured size"
  whole "refused full screen" alone
elif [ "$wm" = none ]; then
  wait_geometry "^0 0 $sw $sh\$" "full screen"
  whole "full screen"
else
  xdotool windowfocus --sync "$wid"
  if [ "$fs" = 1 ]; then
    wait_geometry "^0 0 $sw $sh\$" "full screen from the start"
    whole "full screen from the start"
    alt_enter
  fi
  wait_geometry "^[0-9]+ [0-9]+ $w $h\$" "a window"
  before=$(geometry)
  [ "$before" != "0 0 $w $h" ] || fail "the window manager gave the window no frame"
  alt_enter
  wait_geometry "^0 0 $sw $sh\$" "full screen after Alt+Enter"
  whole "full screen"
  alt_enter
  # On a screen of its own size the frame pushes part of it off the screen:
  # only its place and size are checked.
  wait_geometry "^$before\$" "the window's place and size after leaving full screen"
fi
kill -TERM "$pid"
wait "$pid"
code=$?
pid=
[ "$code" -eq 0 ] || fail "exit code $code after a close request"
exit 0
