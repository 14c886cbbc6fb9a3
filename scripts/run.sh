#!/usr/bin/env bash
# Installs what is missing, builds the programs, then shows the demo scene
# (or the FILE.iv given, with any options of oivnorv-viewer) in the viewer
# when there is a display. Without a display it writes snapshots instead and
# says where they are.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
oiv_install_missing_packages

build=build/release
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$build" -j "$(nproc)" --target oivnorv-viewer oivnorv-snapshot
bin="$build/bin"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "oivnorv-viewer: g cycles the glyph, c and h show or hide the compass and the horizon,"
  echo "o switches the camera type, q quits; $bin/oivnorv-viewer --help tells more."
  exec "$bin/oivnorv-viewer" "$@"
fi

out=build/snapshots
mkdir -p "$out"
snapshot() { "$bin/oivnorv-snapshot" "$@" > /dev/null; }
snapshot "$@" --view iso -o "$out/iso.png"
snapshot "$@" --view front --pitch 15 --roll 20 -o "$out/banked.png"
snapshot "$@" --view top --glyph star -o "$out/top-star.png"
snapshot "$@" --glyph tree --frames 25 -o "$out/tree.png"
echo "No display here, so no viewer window: wrote snapshots to $out/ instead:"
echo "  $out/iso.png       the scene from above the south-west"
echo "  $out/banked.png    looking north, nose up 15 and banked 20 degrees"
echo "  $out/top-star.png  straight down, with the star glyph"
echo "  $out/tree-0001.png ... tree-0025.png  the tree glyph; its lights blink in 5, 15 and 25"
echo "More views and options: $bin/oivnorv-snapshot --help"
