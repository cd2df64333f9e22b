#!/usr/bin/env bash
# The committed particle image is exactly what our generator draws.
set -u
game=$1
src=$2
tools=$(dirname "$game")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$tools/make_particle" "$scratch/Part.tga" || { echo "FAIL: make_particle"; exit 1; }
cmp "$scratch/Part.tga" "$src/Data/Part.tga" || { echo "FAIL: Data/Part.tga differs from the generator's output"; exit 1; }
echo ok
