# Sourced by the e2e scripts that run the game: a scratch folder as
# the working directory (removed on exit), no message box that could block
# the run (the box goes to stderr), and one time limit for every start,
# after which the game is killed, so a hung game fails its test instead of
# holding up the suite: start it as "${limit[@]}" "$game" ....
# A script that needs more (a folder inside, its own output on failure)
# sets its own trap or fail after this. Source the other files of lib/
# before this one: it leaves the script's folder.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
export KWARNEL_NO_DIALOGS=1
limit=(timeout -s KILL 60)
# The game's log is the first thing to read when a check fails.
fail() { echo "FAIL: $*"; echo "--- main.log:"; iconv -f CP1250 -t UTF-8 main.log 2>/dev/null; exit 1; }
