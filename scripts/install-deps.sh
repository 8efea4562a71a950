#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Storey needs.
# Idempotent: apt is skipped when every package is already present.
set -euo pipefail

PACKAGES=(
  # toolchain and test frameworks
  build-essential cmake pkg-config ccache clang libclang-rt-14-dev libomp-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # engine libraries
  libsfml-dev libassimp-dev libglew-dev libopenal-dev libsndfile1-dev libvorbis-dev libogg-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev libstb-dev
  libglu1-mesa-dev libxi-dev libx11-dev zlib1g-dev libpng-dev
  # headless display and GL
  xvfb xauth libgl1-mesa-dri mesa-utils
  # fonts for text tests, tools that make demo media and drive input in tests
  fonts-dejavu-core xdotool ffmpeg sox libsox-fmt-all vorbis-tools imagemagick python3
  # interpreters the script benchmark compares with (run as programs, not linked)
  tcl8.6 lua5.4
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "install-deps: installing ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
