#!/usr/bin/env bash
# The committed crosshair and pointer images are exactly what our generator
# draws (the font sheet is checked the same way where FreeType's generator
# was built, with the DejaVu font it was made from).
set -u
game=$1
src=$2
tools=$(dirname "$game")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$tools/make_gui_images" "$scratch" || { echo "FAIL: make_gui_images"; exit 1; }
for f in cel.tga Kursor.tga; do
  cmp "$scratch/$f" "$src/Data/$f" || { echo "FAIL: Data/$f differs from the generator's output"; exit 1; }
done
font=$(fc-match -f '%{file}' 'DejaVu Sans Mono:bold' 2>/dev/null)
if [ -x "$tools/make_font" ] && [[ "$font" == *DejaVuSansMono-Bold.ttf ]]; then
  "$tools/make_font" "$font" "$scratch/Font.tga" 2>/dev/null || { echo "FAIL: make_font"; exit 1; }
  cmp "$scratch/Font.tga" "$src/Data/Font.tga" || { echo "FAIL: Data/Font.tga differs from the generator's output"; exit 1; }
fi
echo ok
