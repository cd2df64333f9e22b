#!/usr/bin/env bash
# The installed game as a player meets it: cmake --install into a scratch
# prefix lays out the launcher, the engine, the data, the default
# config.ini, the menu entry and the icons; the launcher, started from
# elsewhere by a player with a home of their own, makes the per-user
# folders, runs the game there (it finds its data through them), keeps
# config.ini, main.log and an F12 screenshot in them, never overwrites the
# player's config.ini, follows XDG_DATA_HOME and XDG_CONFIG_HOME when set,
# and writes nothing into the prefix. Runs on an X display of its own, so
# the F12 key reaches the game's window and no other test's.
set -u
game=$(realpath "$1")
if [ -z "${KWARNEL_E2E_INNER:-}" ]; then
  command -v xdotool >/dev/null || { echo "FAIL: xdotool is not installed"; exit 1; }
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  KWARNEL_E2E_INNER=$scratch timeout -s KILL 200 \
    xvfb-run -a -s "-screen 0 800x600x24 -noreset" bash "$0" "$game" "$2"
  exit $?
fi
scratch=$KWARNEL_E2E_INNER
build=$(dirname "$game")
prefix=$scratch/prefix
home=$scratch/home
mkdir -p "$home" "$scratch/elsewhere"
export KWARNEL_NO_DIALOGS=1
fail() {
  echo "FAIL: $*"
  for log in "$home/.local/share/kwarnel/main.log" "$scratch"/xdg-data/kwarnel/main.log; do
    [ -f "$log" ] && { echo "--- $log:"; iconv -f CP1250 -t UTF-8 "$log" | tail -n 20; }
  done
  exit 1
}

cmake --install "$build" --prefix "$prefix" >"$scratch/install.txt" 2>&1 || { cat "$scratch/install.txt"; fail "cmake --install"; }
for f in bin/kwarnel bin/kwarnel-check libexec/kwarnel/kwarnel; do
  [ -x "$prefix/$f" ] || fail "$f is not installed as a program"
done
for f in share/kwarnel/config.ini share/kwarnel/Data/menu.mnu share/kwarnel/Data/Levels/training.lev \
         share/applications/kwarnel.desktop share/doc/kwarnel/README.md share/locale/en/LC_MESSAGES/kwarnel.mo; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done
cmp -s "$prefix/share/kwarnel/config.ini" "$2/config.ini" || fail "the installed config.ini is not the default"
# A PNG's width and height: big-endian, at bytes 16 and 20.
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 "x" $5 * 16777216 + $6 * 65536 + $7 * 256 + $8}'
}
# Each icon a PNG of its size.
for size in 16 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/kwarnel.png
  [ "$(od -An -tx1 -N8 "$icon" 2>/dev/null | tr -d ' ')" = 89504e470d0a1a0a ] || fail "$icon is not a PNG"
  [ "$(png_size "$icon")" = "${size}x$size" ] ||
    fail "$icon is not $size x $size"
done
desktop-file-validate "$prefix/share/applications/kwarnel.desktop" || fail "the menu entry is not valid"
grep -qx 'Exec=kwarnel' "$prefix/share/applications/kwarnel.desktop" || fail "the menu entry does not start kwarnel"
# The data names its files from the game's folder, as the game reads them.
(cd "$prefix/share/kwarnel" && "$prefix/bin/kwarnel-check" Data >/dev/null) || fail "the installed data fails kwarnel-check"

# From here on nothing may change under the prefix.
find "$prefix" -printf '%p %s %T@\n' | sort >"$scratch/before.txt"

# Starts the installed game by its name on the PATH, from a folder that is
# not the game's, with the environment given; waits (bounded) until it runs,
# presses F12 when asked, and closes it. $game_dir is where its main.log is
# looked for.
play() {
  local f12=$1; shift
  rm -f "$game_dir/main.log"
  (cd "$scratch/elsewhere" && exec env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$home" PATH="$prefix/bin:$PATH" "$@" \
     timeout -s KILL 60 kwarnel 2>"$scratch/stderr.txt") &
  pid=$!
  for _ in $(seq 300); do
    grep -q "menumodel" "$game_dir/main.log" 2>/dev/null && break
    sleep 0.1
  done
  grep -q "menumodel" "$game_dir/main.log" 2>/dev/null || { kill -KILL "$pid"; fail "the game did not start"; }
  if [ "$f12" = f12 ]; then
    # Without a window manager nothing hands the game the keyboard: give it
    # the focus, then hold F12 as a hand does (the game reads keys once a
    # frame, and a slow software renderer draws few).
    wid=$(xdotool search --name '^Kwarnel$' 2>/dev/null | head -n 1)
    [ -n "$wid" ] || { kill -KILL "$pid"; fail "no game window"; }
    xdotool windowfocus --sync "$wid"
    for _ in 1 2 3; do
      xdotool keydown F12; sleep 0.5; xdotool keyup F12
      for _ in $(seq 50); do
        ls "$game_dir"/screenshots/kwarnel-*.png >/dev/null 2>&1 && break 2
        sleep 0.1
      done
    done
  fi
  kill -TERM "$pid"  # timeout passes it on to the game: a close request
  wait "$pid"
  code=$?
  [ "$code" -eq 0 ] || fail "exit code $code after a close request"
}

# Default folders, as on a fresh account.
game_dir=$home/.local/share/kwarnel
config=$home/.config/kwarnel/config.ini
play f12
[ -f "$config" ] || fail "no config.ini in ~/.config/kwarnel"
cmp -s "$config" "$prefix/share/kwarnel/config.ini" || fail "the player's config.ini is not the default"
[ -w "$config" ] || fail "the player's config.ini is not writable"
[ "$(readlink -f "$game_dir/config.ini")" = "$(readlink -f "$config")" ] || fail "the game folder's config.ini is not the player's"
[ "$(readlink -f "$game_dir/Data")" = "$(readlink -f "$prefix/share/kwarnel/Data")" ] || fail "Data is not the installed data"
log=$(iconv -f CP1250 -t UTF-8 "$game_dir/main.log") || fail "no main.log in ~/.local/share/kwarnel"
grep -q 'config.ini ): Zakończono parsowanie' <<<"$log" || fail "the game did not read config.ini"
grep -q 'Ścieżka niewłaściwa\|Błędna ścieżka' <<<"$log" && fail "the game missed a file"
shot=$(ls "$game_dir"/screenshots/kwarnel-*.png 2>/dev/null | head -n 1)
[ -n "$shot" ] || fail "F12 saved no screenshot in ~/.local/share/kwarnel/screenshots"
[ "$(png_size "$shot")" = 800x600 ] ||
  fail "the screenshot is not 800 x 600"
grep -q "Zapisano zrzut ekranu: screenshots/kwarnel-" <<<"$log" || fail "the screenshot is not reported"

# The player's own settings survive the next start; English, chosen there,
# comes from the installed catalogue.
sed -i 's/^WIDTH=.*/WIDTH=640/; s/^HEIGHT=.*/HEIGHT=480/' "$config"
cp "$config" "$scratch/edited.ini"
printf 'KWARNEL SETTINGS 1\nLANGUAGE=en\n' >"$(dirname "$config")/settings.ini"
play no
cmp -s "$config" "$scratch/edited.ini" || fail "the second start changed the player's config.ini"
iconv -f CP1250 -t UTF-8 "$game_dir/main.log" |
  grep -qF "JĘZYK( en ): tłumaczenie z $(readlink -f "$prefix")/share/locale/en/LC_MESSAGES/kwarnel.mo" ||
  fail "the installed game did not take English from the installed catalogue"

# XDG folders given: everything goes there, nothing new into the defaults.
game_dir=$scratch/xdg-data/kwarnel
play no XDG_DATA_HOME="$scratch/xdg-data" XDG_CONFIG_HOME="$scratch/xdg-config"
[ -f "$scratch/xdg-config/kwarnel/config.ini" ] || fail "XDG_CONFIG_HOME was not followed"
[ -f "$game_dir/main.log" ] || fail "XDG_DATA_HOME was not followed"

find "$prefix" -printf '%p %s %T@\n' | sort >"$scratch/after.txt"
diff "$scratch/before.txt" "$scratch/after.txt" >&2 || fail "the game changed files under the prefix"
[ -z "$(ls -A "$scratch/elsewhere")" ] || fail "the game wrote into the folder it was started from"
echo "1 passed, 0 failed"
