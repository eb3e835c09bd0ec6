#!/usr/bin/env bash
# Installs what is missing, then configures and builds everything in build/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
build="${ZEPHYRIX_BUILD_DIR:-$root/build}"
# ccache keeps compiled objects between builds and between clones of the tree
# (paths are taken relative to the clone), so a rebuild on two cores is quick.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
# Debian's hardening flags, so the package made from this build is the one
# lintian checks in the tests.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
  -DZEPHYRIX_DEBIAN_BUILDFLAGS=ON
cmake --build "$build" -j 2
