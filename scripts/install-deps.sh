#!/usr/bin/env bash
# Installs every Debian package needed to build, run and test Siravel 4.
# Does nothing when all of them are present; runs `apt-get update` only when
# something is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev libqt6opengl6-dev qt6-charts-dev qt6-qpa-plugins libgl-dev
  libgl1-mesa-dri libglx-mesa0 libegl1 libxkbcommon-x11-0 libxkbcommon-x11-dev
  nlohmann-json3-dev
  libsqlite3-dev libxlsxwriter-dev sqlite3
  libsdl2-dev libsdl2-mixer-dev
  libmp3lame-dev lame
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev
  xvfb xauth openbox imagemagick x11-utils x11-xkb-utils xdotool
  xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils
  fonts-dejavu-core fonts-liberation2
  qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
  poppler-utils libreoffice-calc-nogui
  qt6-svg-dev dpkg-dev file gzip man-db lintian desktop-file-utils appstream librsvg2-bin strace python3
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
