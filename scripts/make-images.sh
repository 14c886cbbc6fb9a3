#!/usr/bin/env bash
# Makes the README's pictures in docs/images/ with oivnorv-snapshot, from a
# Release build in build/release (built here if needed). The same commands
# give the same bytes: a test makes them again and compares.
#   --snapshot PROGRAM  the snapshot tool to use, and no build
#   --out DIR           where to write them instead of docs/images
set -euo pipefail
snapshot="" out=""
while [ $# -gt 0 ]; do
  case $1 in
    --snapshot) snapshot=$(realpath "$2"); shift 2 ;;
    --out) mkdir -p "$2" && out=$(realpath "$2"); shift 2 ;;
    *) echo "make-images.sh: unknown argument '$1'" >&2; exit 1 ;;
  esac
done
cd "$(dirname "$0")/.."
if [ -z "$snapshot" ]; then
  cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release > /dev/null
  cmake --build build/release -j "$(nproc)" --target oivnorv-snapshot > /dev/null
  snapshot=build/release/bin/oivnorv-snapshot
fi
out=${out:-docs/images}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The demo scene with both overlays, large enough to show them: the compass
# at twice its size.
"$snapshot" --size 800x500 --scale 0.2 --yaw 35 --pitch -20 -o "$out/demo.png"

# A y-up file on white: the labels X, Y, Z and the horizon's bezel.
"$snapshot" tests/data/tower-yup.iv --background white --size 480x320 -o "$out/labels-yup.png"

# Each glyph alone, large, in the middle of an empty scene, seen in the
# overlays' world (z down) as the demo scene is, with its labels N, E, D.
printf '#Inventor V2.1 ascii\n\nSeparator { }\n' > "$work/empty.iv"
glyph() {
  "$snapshot" "$work/empty.iv" --up -z --no-horizon --origin 0,0 --scale 0.6 --size 180x180 "$@"
}
glyph --glyph arrow -o "$out/glyph-arrow.png"
glyph --glyph star -o "$out/glyph-star.png"
# The tree from below, upright and face on, in the 25th frame of its blink
# cycle: all its lights on.
glyph --glyph tree --yaw 90 --pitch 60 --roll 180 --frames 25 -o "$work/tree.png" > /dev/null
cp "$work/tree-0025.png" "$out/glyph-tree.png"

# The horizon at a few attitudes: the lower left corner of a large image,
# where the disc sits.
horizon() {
  local name=$1; shift
  "$snapshot" --no-compass --size 800x800 --region 0,710,90,90 --view front "$@" \
    -o "$out/horizon-$name.png"
}
horizon level
horizon nose-up --pitch 20
horizon nose-down --pitch -30
horizon banked --roll 30
horizon climbing-turn --pitch 15 --roll -40

# The navigation cube alone, in the upper right corner of a y-up file's
# view, at two attitudes: from a corner and face on.
cube() {
  local name=$1; shift
  "$snapshot" tests/data/tower-yup.iv --cube --no-compass --no-horizon --size 480x320 \
    --region 330,0,150,150 "$@" -o "$out/cube-$name.png"
}
cube iso --view iso
cube front --view front

# Both palettes side by side: the demo scene with the compass, the horizon
# and the cube, in the default colours and the colour-blind-safe ones.
for palette in default color-blind-safe; do
  "$snapshot" --size 480x320 --scale 0.25 --cube --yaw 35 --pitch -20 --palette "$palette" \
    -o "$out/palette-$palette.png"
done
