#!/usr/bin/env bash
# Makes the Debian packages from a Release build in build/package, for the
# prefix /usr: the shared libraries, the development files, the programs and
# the Python module. They land in build/package/packages/. Arguments go to
# CMake; JOBS sets the build's parallel jobs (all cores by default).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/package
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DOIVNORVNODES_DEBIAN_PACKAGES=ON -DOIVNORVNODES_BUILD_TESTS=OFF -DOIVNORVNODES_BUILD_BENCH=OFF \
  "$@" > /dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}"
rm -f "$build"/packages/*.deb
(cd "$build" && cpack -G DEB > /dev/null)
ls "$build"/packages/*.deb
