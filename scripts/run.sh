#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/build.sh"
build="${ZEPHYRIX_BUILD_DIR:-$root/build}"
exec "$build/src/zephyrix" "$@"
