#!/usr/bin/env bash
# The lower layers include nothing above them. The base (the platform layer,
# the log, text conversion, the run-time settings and the frame clock) may
# include only the base; resources may include the base and themselves; the
# sound system the base, the resources and itself.
set -u
src=$2/src
status=0
check() {  # check FILES... -- ALLOWED-PATTERN
    local files=() pattern
    while [ "$1" != "--" ]; do files+=("$1"); shift; done
    pattern=$2
    for f in "${files[@]}"; do
        [ -e "$f" ] || continue
        while IFS= read -r inc; do
            if ! [[ "$inc" =~ $pattern ]]; then
                echo "FAIL: ${f#$src/} includes \"$inc\""
                status=1
            fi
        done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$f")
    done
}
base='^base/(platform/)?[a-z_]+\.h$'
check "$src"/base/*.* "$src"/base/platform/* -- "$base"
check "$src"/res/* -- "$base|^res/[a-z_]+\.h$"
# The sound system sits on the base and the resources: the world, the actors,
# the weapons and the interface call it, it calls none of them.
check "$src"/audio/* -- "$base|^res/[a-z_]+\.h$|^audio/[a-z_]+\.h$"
# The data checker reads with the engine's readers; nothing of the game
# includes it (only tools/ and its tests do).
check "$src"/check/* -- "^(base|app|res|world|actors|ui|check)/[a-z_/]+\.h$"
for f in $(grep -rl --include='*.h' --include='*.cpp' '#[[:space:]]*include[[:space:]]*"check/' "$src"); do
    case "$f" in "$src"/check/*) ;; *) echo "FAIL: ${f#$src/} includes the data checker"; status=1 ;; esac
done
[ $status = 0 ] && echo "layers: ok"
exit $status
