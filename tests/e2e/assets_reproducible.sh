#!/usr/bin/env bash
# Every generated image, model and sound in Data/, the modding guide's
# example texture and the desktop icons are exactly what their generators
# in tools/ make. The font sheet is checked where FreeType's generator was
# built and the DejaVu font it was made from is installed.
set -u
game=$1
src=$2
tools=$(dirname "$game")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
same() { cmp "$scratch/$1" "$src/Data/$2" || fail "Data/$2 differs from the generator's output"; }

"$tools/make_gui_images" "$scratch" || fail "make_gui_images"
same cel.tga cel.tga
same Kursor.tga Kursor.tga
"$tools/make_particle" "$scratch/Part.tga" || fail "make_particle"
same Part.tga Part.tga
mkdir -p "$scratch/Textures"
"$tools/make_level_textures" "$scratch/Textures" >/dev/null || fail "make_level_textures"
for f in wall floor tiles ceiling concrete plates beams labwall lamps sandstone; do same "Textures/$f.tga" "Textures/$f.tga"; done
mkdir -p "$scratch/models"
"$tools/make_weapon_models" "$scratch/models" || fail "make_weapon_models"
for f in saw-model pistol-model miniphazer-model phazer-model minigun-model rocketlun-model atombomb-model \
         Missle bomb-model; do
  same "models/$f.glm" "$f.glm"
done
mkdir -p "$scratch/Models"
"$tools/make_actor_models" "$scratch/Models" || fail "make_actor_models"
for f in grunt.glm rocketeer.glm sentry.glm crate.glm pillar.glm barrel.glm ammo.glm health.glm armour.glm \
         palette.tga; do
  same "Models/$f" "Models/$f"
done
"$tools/make_example_texture" "$scratch/sign.tga" || fail "make_example_texture"
cmp "$scratch/sign.tga" "$src/docs/examples/Data/Textures/sign.tga" ||
  fail "docs/examples/Data/Textures/sign.tga differs from the generator's output"
mkdir -p "$scratch/icons"
"$tools/make_icon" "$scratch/icons" || fail "make_icon"
made=$(cd "$scratch/icons" && ls)
[ "$made" = "$(cd "$src/dist/icons" && ls)" ] || fail "dist/icons holds other files than make_icon makes"
for f in $made; do
  cmp "$scratch/icons/$f" "$src/dist/icons/$f" || fail "dist/icons/$f differs from the generator's output"
done
mkdir -p "$scratch/Sounds"
"$tools/make_sounds" "$scratch/Sounds" || fail "make_sounds"
made=$(cd "$scratch/Sounds" && ls *.wav)
[ "$made" = "$(cd "$src/Data/Sounds" && ls *.wav)" ] || fail "Data/Sounds holds other files than make_sounds makes"
for f in $made; do same "Sounds/$f" "Sounds/$f"; done
font=$(fc-match -f '%{file}' 'DejaVu Sans Mono:bold' 2>/dev/null)
if [ -x "$tools/make_font" ] && [[ "$font" == *DejaVuSansMono-Bold.ttf ]]; then
  "$tools/make_font" "$font" "$scratch/Font.tga" 2>/dev/null || fail "make_font"
  same Font.tga Font.tga
fi
echo "1 passed, 0 failed"
