#!/usr/bin/env bash
# Installs the Debian 12 packages the game needs to build, run and test.
# Only packages that dpkg reports missing are installed, so a second run is quick.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-shadertools-dev
  qt6-declarative-dev qt6-declarative-dev-tools
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtquick-window qml6-module-qtquick-templates qml6-module-qtqml-workerscript
  qml6-module-qtqml qml6-module-qtquick-dialogs
  libsdl2-dev
  qt6-multimedia-dev qml6-module-qtmultimedia
  pulseaudio pulseaudio-utils libpulse-dev
  qt6-qpa-plugins
  fonts-roboto fonts-noto-color-emoji fonts-material-design-icons-iconfont
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri imagemagick
  at-spi2-core python3-pyatspi dbus-x11
  appstream desktop-file-utils lintian x11-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg -s "$p" >/dev/null 2>&1 || ! dpkg -s "$p" 2>/dev/null | grep -q '^Status: install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
