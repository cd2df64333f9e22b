#!/usr/bin/env bash
# A working directory the game may not write to: main.log cannot be made,
# every line it would hold shows the "LOG - ERROR" box (on stderr here), and
# the game still opens its window, runs and closes cleanly.
set -u
# A display of its own: on the suite's shared one, another test's game
# window has the same name.
if [ -z "${KWARNEL_E2E_INNER:-}" ]; then
  KWARNEL_E2E_INNER=1 exec timeout -s KILL 100 xvfb-run -a -s "-screen 0 800x600x24 -noreset" bash "$0" "$@"
fi
game=$1
. "$(dirname "$0")/lib/unprivileged.sh"
. "$(dirname "$0")/lib/start.sh"
trap 'chmod u+w "$scratch/game"; rm -rf "$scratch"' EXIT
mkdir game
cd game
chmod 555 .
unprivileged_cannot_write . || cannot_arrange "a working directory the game may not write to"
fail() { echo "FAIL: $*"; sort "$scratch/stderr.txt" | uniq -c; exit 1; }
"${unprivileged[@]}" "${limit[@]}" "$game" 2>"$scratch/stderr.txt" &
pid=$!
for _ in $(seq 300); do
  xdotool search --name '^Kwarnel$' >/dev/null 2>&1 && break
  sleep 0.1
done
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the game did not keep running"
kill -TERM "$pid"
wait "$pid"
code=$?
[ "$code" -eq 0 ] || fail "exit code $code after a close request"
[ ! -e main.log ] || fail "main.log was written"
boxes=$(grep -cxF "[LOG - ERROR] NIE MOŻNA ZAPISAĆ DO PLIKU!" "$scratch/stderr.txt")
# At least the lines of a start up to the window: title, settings, handle,
# window, context, hardware, end of window creation.
[ "$boxes" -ge 10 ] || fail "$boxes boxes"
echo "1 passed, 0 failed"
