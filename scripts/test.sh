#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (under Xvfb when
# there is no display).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/build.sh"
build="${ZEPHYRIX_BUILD_DIR:-$root/build}"
cd "$build"
run=(ctest --output-on-failure --timeout 900 -j 2)
if [ -z "${DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1280x1024x24" "${run[@]}"
else
  "${run[@]}"
fi
