#!/usr/bin/env bash
# The engine's folders stand on floors, and an include never runs from a
# lower floor to a higher one: a lower floor can then be built, read and
# tested without what stands on it. Folders on one floor may know each
# other. The tools stand beside the game: they include whatever they need,
# nothing of the game includes them, and neither includes the other.
#
# A few includes still run up; each is listed below as a known exception,
# to be removed. Any other upward include fails, and so does a listed one
# that is gone (take it off the list: the list only shrinks).
#
# Usage: layers.sh KWARNEL-BINARY SOURCE-DIR (the binary is not used).
set -u
src=$2/src

# From the ground up.
floors=(
    "base"             # text, log, settings values, random, vector math, frame clock, platform/
    "res"              # readers, textures, models
    "audio"            # sound
    "world"            # level file and grid, walls, wall collision, the collision body
    "effects"          # effects: they collide with the walls and draw in the level's mirror
    "actors weapons"   # they may know each other
    "play"             # the play state: one play of a level, its objects spawned, goals, outcome
    "ui"               # GUI, HUD, console, menu: read the play state, never written by the game
    "app"              # start-up, the main loop, the window, input, the command-line entry
)
beside=(check edit)

# Upward includes still allowed, as "FILE FOLDER": FILE (under src/)
# includes at least one header of FOLDER.
known=(
)

declare -A level
for i in "${!floors[@]}"; do
    for folder in ${floors[$i]}; do level[$folder]=$i; done
done
for folder in "${beside[@]}"; do level[$folder]=beside; done

declare -A allowed seen   # known exceptions; those met
for pair in "${known[@]}"; do allowed[$pair]=1; done
status=0
fail() { echo "FAIL: $*"; status=1; }

while IFS= read -r path; do
    file=${path#$src/}
    # Files at the top of src/ (main.cpp) are the application's.
    case "$file" in */*) from=${file%%/*} ;; *) from=app ;; esac
    if [ -z "${level[$from]+x}" ]; then
        fail "src/$from/ stands on no floor: add it to tests/e2e/layers.sh"
        continue
    fi
    while IFS= read -r inc; do
        case "$inc" in */*) ;; *) continue ;; esac  # a file beside it
        to=${inc%%/*}
        [ "$to" = "$from" ] && continue
        if [ -z "${level[$to]+x}" ]; then
            fail "$file includes \"$inc\", of a folder that stands on no floor"
        elif [ "${level[$to]}" = beside ]; then
            fail "$file includes \"$inc\": nothing includes the tools beside the game"
        elif [ "${level[$from]}" = beside ] || [ "${level[$to]}" -le "${level[$from]}" ]; then
            :
        else
            pair="$file $to"
            if [ -n "${allowed[$pair]+x}" ]; then
                seen[$pair]=1
            else
                fail "$file includes \"$inc\": $from/ stands below $to/"
            fi
        fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$path")
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

for pair in "${known[@]}"; do
    [ -n "${seen[$pair]+x}" ] || fail "known exception \"$pair\" no longer holds: take it off the list"
done
[ $status = 0 ] && echo "layers: ok"
exit $status
