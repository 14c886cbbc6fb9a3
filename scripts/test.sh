#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a Release
# build, and a build under AddressSanitizer and UndefinedBehaviorSanitizer;
# last the registration tests under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
oiv_install_packages

jobs=$(nproc)
run_build() {
  local dir=$1; shift
  cmake -S . -B "$dir" "$@"
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs")
}

run_build build/release -DCMAKE_BUILD_TYPE=Release
run_build build/sanitize -DCMAKE_BUILD_TYPE=Debug -DOIVNORVNODES_SANITIZE=ON
run_build build/tsan -DCMAKE_BUILD_TYPE=Debug -DOIVNORVNODES_TSAN=ON \
  -DOIVNORVNODES_BUILD_APPS=OFF -DOIVNORVNODES_BUILD_BENCH=OFF
echo "all tests passed in the three builds"
