#!/usr/bin/env bash
# Installs the Debian packages Zelvane needs to build, test and run; only those still missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-svg-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev
  libsndfile1-dev libsamplerate0-dev
  libdeflate-dev libisal-dev libdivsufsort-dev nettle-dev
  libpng-dev
  nlohmann-json3-dev
  clang libclang-rt-14-dev
  xvfb xauth fonts-dejavu-core fonts-noto-mono
  help2man dpkg-dev desktop-file-utils man-db shared-mime-info
  blastem bsdutils
  python3-pyatspi at-spi2-core dbus-x11 xdotool
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
