#!/usr/bin/env bash
# Installs the Debian 12 packages the Windows build, its tests under Wine and its installer
# need, on top of the Linux build's (scripts/install-deps.sh supplies Debian's Qt 6.4.2, whose
# tools the cross build uses). Only packages that dpkg reports missing are installed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
bash "$root/scripts/install-deps.sh"

packages=(
  g++-mingw-w64-x86-64-posix googletest   # the cross compiler; GoogleTest's source, built for the target
  wine64 gstreamer1.0-plugins-base        # the Windows programs under Wine (its audio resampler uses GStreamer)
  dpkg-dev                                # apt-get source unpacks SDL2's source for the target
  nsis zip                                # the installer and the portable zip
  xdotool                                 # finding the installed game's window
)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" 2>/dev/null | grep -q '^Status: install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
