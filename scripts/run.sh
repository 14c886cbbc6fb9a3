#!/usr/bin/env bash
# Installs what is missing, builds the programs, then shows the demo scene
# (or the FILE.iv given, with any options of oivnorv-viewer) in the viewer
# when there is a display. Without a display it writes snapshots instead and
# says where they are. The file and the options are taken as given where the
# script is called from.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/packages.sh"
oiv_install_missing_packages

build="$root/build/release"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$build" -j "$(nproc)" --target oivnorv-viewer oivnorv-snapshot
bin="$build/bin"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "oivnorv-viewer: g cycles the glyph, c and h show or hide the compass and the horizon,"
  echo "o switches the camera type, q quits; $bin/oivnorv-viewer --help tells more."
  exec "$bin/oivnorv-viewer" "$@"
fi

# The world's up the programs take: --up if given, else y for a file and the
# demo scene's z down without one.
up="" file=""
args=("$@")
for ((i = 0; i < ${#args[@]}; ++i)); do
  arg=${args[i]}
  case $arg in
    --up) up=${args[i + 1]:-}; i=$((i + 1)) ;;
    --up=*) up=${arg#--up=} ;;
    --no-*|--help|-h|--*=*) ;;
    -*) i=$((i + 1)) ;;  # every other option takes a value
    *) file=$arg ;;
  esac
done
if [ -z "$up" ]; then
  if [ -n "$file" ]; then up=y; else up=-z; fi
fi
# Per up: north and east, the directions a level view looks along and has
# to its right (as the programs' table of ups has them).
case $up in
  y)  north=-z east=+x ;;
  z)  north=+y east=+x ;;
  x)  north=+z east=+y ;;
  -y) north=+z east=+x ;;
  -z) north=+x east=+y ;;
  -x) north=-z east=+y ;;
  *) echo "run.sh: --up takes x, y, z, -x, -y or -z, not '$up'" >&2; exit 1 ;;
esac
opposite() { case $1 in -*) echo "+${1#-}" ;; *) echo "-${1#+}" ;; esac; }
case $up in -*) down=+${up#-} ;; *) down=-$up ;; esac
if [ "$up" = -z ]; then
  # The overlays' own world, x north, y east, z down: the compass's names.
  iso="from above the south-west, looking north-east"
  front="looking north"
else
  iso="from above its $(opposite "$north"), $(opposite "$east") side, looking along $north and $east"
  front="looking along $north"
fi

out="$root/build/snapshots"
mkdir -p "$out"
snapshot() { "$bin/oivnorv-snapshot" "$@" > /dev/null; }
snapshot "$@" --view iso -o "$out/iso.png"
snapshot "$@" --view front --pitch 15 --roll 20 -o "$out/banked.png"
snapshot "$@" --view top --glyph star -o "$out/top-star.png"
snapshot "$@" --glyph tree --frames 25 -o "$out/tree.png"
echo "No display here, so no viewer window: wrote snapshots to $out/ instead (up is $up):"
echo "  iso.png       the scene $iso"
echo "  banked.png    $front, nose up 15 and banked 20 degrees"
echo "  top-star.png  straight down along $down, with the star glyph"
echo "  tree-0001.png ... tree-0025.png  the tree glyph; its lights blink in 5, 15 and 25"
echo "More views and options: $bin/oivnorv-snapshot --help"
