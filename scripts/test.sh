#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a Release
# build, and a build under AddressSanitizer and UndefinedBehaviorSanitizer;
# then the registration tests under ThreadSanitizer; last the Debian
# packages, installed on this machine (as root or through sudo) and used as a
# user would.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

# The wall time of each stage, printed when the run ends, passed or not.
stage_times=()
stage() {
  local name=$1; shift
  local start=$SECONDS
  "$@"
  stage_times+=("$(printf '%-32s %5d s' "$name" $((SECONDS - start)))")
}
report_times() {
  echo "wall time by stage:"
  printf '  %s\n' "${stage_times[@]}"
  echo "  total                            $SECONDS s"
}
trap report_times EXIT

stage "packages" oiv_install_missing_packages

jobs=$(nproc)
run_build() {
  local name=$1 dir=$2; shift 2
  stage "$name: configure" cmake -S . -B "$dir" "$@"
  stage "$name: build" cmake --build "$dir" -j "$jobs"
  stage "$name: tests" ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

# The packages made, checked by lintian (an error fails), installed with
# apt-get; the core's two packages, with all they depend on, name nothing of
# Qt or SoQt; then the consumer projects built against /usr with CMake and
# with pkg-config, the snapshot tool run from the PATH and the Python module
# imported by Debian's Python from its own folder.
package_stage() {
  local sudo="" work=build/installed
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  JOBS=$jobs bash scripts/package.sh
  lintian --fail-on error build/package/packages/*.deb
  # --reinstall: packages of the version already installed but of other
  # contents (a change since the last run) replace it.
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends --reinstall \
    "$PWD"/build/package/packages/*.deb
  local qt
  qt=$(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
         --no-replaces --no-enhances liboivnorvnodescore0 liboivnorvnodescore-dev |
       grep -i -E 'qt|soqt' || true)
  if [ -n "$qt" ]; then
    echo "the core's packages bring Qt or SoQt:" && echo "$qt" && return 1
  fi
  rm -rf "$work" && mkdir -p "$work"
  cmake -S tests/consumer -B "$work/cmake" > /dev/null
  cmake --build "$work/cmake" -j "$jobs" > /dev/null
  "$work/cmake/consumer" && "$work/cmake/host_node"
  cmake -S tests/consumer-core -B "$work/cmake-core" -DSNIPPETS_DIR="$PWD/tests/readme" > /dev/null
  cmake --build "$work/cmake-core" -j "$jobs" > /dev/null
  "$work/cmake-core/core_consumer" && (cd "$work" && cmake-core/headless_image)
  g++ -std=c++17 tests/consumer/main.cpp -o "$work/core" $(pkg-config --cflags --libs oivnorvnodes-core)
  g++ -std=c++17 tests/consumer/host_node.cpp -o "$work/host_node" \
    $(pkg-config --cflags --libs oivnorvnodes)
  "$work/core" && "$work/host_node"
  # The README's SoQt viewer, which includes Qt's headers, built as the
  # README builds it and run under Xvfb until its window shows a whole frame.
  g++ -std=c++17 tests/readme/OverlaysInAViewer.cpp tests/readme/FirstFrameCheck.cpp \
    -o "$work/myviewer" $(pkg-config --cflags --libs oivnorvnodes)
  xvfb-run -a -s "-screen 0 1280x1024x24" "$work/myviewer"
  # The README's headless example, built as the README builds it.
  g++ -std=c++17 tests/readme/HeadlessImage.cpp -o "$work/headless" \
    $(pkg-config --cflags --libs oivnorvnodes-core egl gl)
  "$work/headless" "$work/headless.ppm"
  [ "$(command -v oivnorv-snapshot)" = /usr/bin/oivnorv-snapshot ]
  oivnorv-snapshot --size 160x120 -o "$work/demo.png"
  file "$work/demo.png" | grep -q "PNG image data, 160 x 120"
  (cd "$work" && /usr/bin/python3 -c "import oivnorvnodes; oivnorvnodes.init(); \
assert oivnorvnodes.__file__.startswith('/usr/lib/python3/dist-packages/'); \
oivnorvnodes.ViewerOverlays(None)")
}

run_build release build/release -DCMAKE_BUILD_TYPE=Release
run_build sanitizers build/sanitize -DCMAKE_BUILD_TYPE=Debug -DOIVNORVNODES_SANITIZE=ON
run_build threads build/tsan -DCMAKE_BUILD_TYPE=Debug -DOIVNORVNODES_TSAN=ON \
  -DOIVNORVNODES_BUILD_APPS=OFF -DOIVNORVNODES_BUILD_BENCH=OFF
stage "installed packages" package_stage
echo "all tests passed in the three builds and on the installed packages"
