# Sourced by the e2e scripts that need a file or folder the game may not
# write to. File modes do not stop root: as root the game runs without the
# capabilities that override them. Run a command as "${unprivileged[@]}" cmd.
if [ "$(id -u)" -eq 0 ]; then
  unprivileged=(setpriv --bounding-set=-dac_override,-dac_read_search --)
else
  unprivileged=()
fi
# True when a write to $1 (a folder: a new file in it) is refused as the
# game would be refused; false where that cannot be arranged.
unprivileged_cannot_write() {
  if [ -d "$1" ]; then
    ! "${unprivileged[@]}" sh -c ': > "$1/probe"' _ "$1" 2>/dev/null
  else
    ! "${unprivileged[@]}" sh -c ': >> "$1"' _ "$1" 2>/dev/null
  fi
}
# Ends a test whose refused write cannot be arranged here: a skip (77), but
# a failure under CI, where a skip would leave the case untested unseen.
cannot_arrange() {
  if [ "${CI:-}" = true ]; then
    echo "FAIL: $1 (cannot be arranged here)"
    exit 1
  fi
  echo "SKIP: $1 (cannot be arranged here)"
  exit 77
}
