#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a Release
# build, and a build under AddressSanitizer and UndefinedBehaviorSanitizer.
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
echo "all tests passed in both builds"
