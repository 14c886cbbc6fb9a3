# Debian packages the library, its tests, programs and benchmarks need.
# libsimage-dev: Coin opens the simage library ("libsimage.so", which only
# the -dev package installs) at run time to read image textures.
# The Python module: python3-dev, pybind11-dev, swig (SWIG's run-time for
# pivy's objects); its tests python3-pivy, which brings PySide2 for
# pivy.quarter. The Debian packages: dpkg-dev (dpkg-shlibdeps), file,
# lintian; pkgconf for the consumer built with pkg-config.
# fonts-dejavu-core: the overlays' axis labels are set in DejaVu Sans Bold,
# found through fontconfig and drawn with FreeType (libfontconfig-dev,
# libfreetype-dev; without the font fontconfig's nearest is used).
OIV_PACKAGES=(
  cmake g++ make
  libcoin-dev libsoqt520-dev
  libsimage-dev fonts-dejavu-core libfreetype-dev libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev libpng-dev
  libegl-dev libegl-mesa0 libgl1-mesa-dri
  xvfb xauth
  python3-dev pybind11-dev swig python3-pivy
  dpkg-dev file lintian pkgconf
)

# Installs them with apt-get, as root or through sudo.
oiv_install_packages() {
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${OIV_PACKAGES[@]}"
}

# Installs only those not installed yet: nothing to do, and no root needed,
# on a machine that has them all.
oiv_install_missing_packages() {
  local missing=() package
  for package in "${OIV_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then return 0; fi
  echo "installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}
