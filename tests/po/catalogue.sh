#!/usr/bin/env bash
# The translations against the game: the template po/kwarnel.pot holds
# exactly the texts the code and the data mark today (scripts/update-po ran
# after the last change of a shown text), and every po/*.po passes
# msgfmt --check, translates every text of the template (none left empty
# or fuzzy), holds none the game no longer shows, and is built beside the
# programs, as the game looks for it.
#
# Usage: catalogue.sh SOURCE-DIR BUILD-DIR
set -u
src=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }
cd "$src" || exit 1

: >"$work/gone.txt"
: >"$work/new.txt"
scripts/update-po --template "$work/fresh.pot" || fail "scripts/update-po cannot make the template"
# msgcmp DEF REF: every text of REF is in DEF.
if ! msgcmp --use-untranslated "$work/fresh.pot" po/kwarnel.pot 2>"$work/gone.txt" ||
   ! msgcmp --use-untranslated po/kwarnel.pot "$work/fresh.pot" 2>"$work/new.txt"; then
  cat "$work/gone.txt" "$work/new.txt"
  fail "po/kwarnel.pot is not the game's texts: run scripts/update-po and translate what is new"
fi

found=0
for po in po/*.po; do
  found=1
  lang=$(basename "$po" .po)
  msgfmt --check -o /dev/null "$po" || fail "$po does not pass msgfmt --check"
  msgcmp "$po" po/kwarnel.pot || fail "$po leaves texts of the template untranslated or fuzzy"
  msgcmp --use-untranslated --use-fuzzy po/kwarnel.pot "$po" || fail "$po holds texts the game no longer shows"
  [ -z "$(msgattrib --only-obsolete "$po")" ] || fail "$po keeps obsolete (#~) entries"
  [ -f "$build/locale/$lang/LC_MESSAGES/kwarnel.mo" ] ||
    fail "$po is not built: add $lang to KWARNEL_LANGUAGES in CMakeLists.txt"
done
[ "$found" = 1 ] || fail "no catalogue in po/"
[ "$status" = 0 ] && echo "1 passed, 0 failed"
exit "$status"
