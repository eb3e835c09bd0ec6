#!/usr/bin/env bash
# Builds the Windows programs (scripts/windows/build.sh) and runs the whole test suite under
# wine64 through CTest, which starts each test program with scripts/windows/wine-run.sh.
# The Wine prefix is the build's own (build-windows/wine); the tests run under Xvfb when
# there is no display, like the Linux suite. Arguments go to ctest (e.g. -R desktop);
# ZEPHYRIX_SKIP_BUILD=1 runs the programs already built.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(realpath -m "${ZEPHYRIX_WINDOWS_BUILD_DIR:-$root/build-windows}")"
export ZEPHYRIX_WINDOWS_BUILD_DIR="$build"

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

[ -n "${ZEPHYRIX_SKIP_BUILD:-}" ] || bash "$root/scripts/windows/build.sh"

export WINEPREFIX="$build/wine"
wineserver=/usr/lib/wine/wineserver
# One server for the whole run, so no test pays for starting Wine's server again;
# the prefix is made (or brought up to date) before the first test needs it.
# (-p fails when a server of this prefix already runs, which serves as well.)
"$wineserver" -p 2>/dev/null || true
"$root/scripts/windows/wine-run.sh" wineboot --init
# The prefix belongs to the tests: progress a broken earlier run left there goes.
rm -rf "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/Quillmoth
trap '"$wineserver" -k 2>/dev/null || true' EXIT

# Tests that cannot run under Wine, each with the reason.
not_under_wine=(
  # Mounts a small tmpfs with mount(8): a Linux feature; Windows has no mount command.
  'SmallFilesystemTest\.'
)
echo "Not run under Wine (see scripts/windows/test.sh for why): ${not_under_wine[*]}"
exclude="$(IFS='|'; echo "${not_under_wine[*]}")"

cd "$build"
ctest --output-on-failure --timeout 900 -j 2 -E "$exclude" "$@"
