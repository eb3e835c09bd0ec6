#!/usr/bin/env bash
# Tries the installer the way a player meets it, in a fresh Wine prefix of its own
# (build-windows/wine-install): a silent per-user install (/S), the installed game started
# from its Start-menu target with nothing but its own folder to load from, a screenshot,
# then a silent uninstall, after which nothing but the progress folder may be left.
# Run scripts/windows/package.sh first. Screenshots go to build-windows/package/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(realpath -m "${ZEPHYRIX_WINDOWS_BUILD_DIR:-$root/build-windows}")"
export ZEPHYRIX_WINDOWS_BUILD_DIR="$build"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

installer="$(ls "$build"/package/zephyrix-*-windows-x64-setup.exe)"
export WINEPREFIX="$build/wine-install"
rm -rf "$WINEPREFIX"
wine=/usr/lib/wine/wine64
fail() { echo "check-installer: $*" >&2; exit 1; }

# Waits for a condition with a deadline, checking twice a second.
wait_for() { # seconds command...
  local until=$(( $(date +%s) + $1 )); shift
  until "$@"; do
    [ "$(date +%s)" -lt "$until" ] || return 1
    sleep 0.5
  done
}

"$root/scripts/windows/wine-run.sh" wineboot --init
/usr/lib/wine/wineserver -w
listing() { (cd "$WINEPREFIX/drive_c" && find . | sort); }
before="$(listing)"

users="$WINEPREFIX/drive_c/users/$(id -un)"
folder="$users/AppData/Local/Programs/Zephyrix"
shortcut="$users/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Zephyrix.lnk"
progress="$users/AppData/Roaming/Quillmoth"

echo "Installing $(basename "$installer") silently"
WINEDEBUG=-all "$wine" "$installer" /S
[ -f "$folder/zephyrix.exe" ] || fail "nothing installed in $folder"
[ -f "$shortcut" ] || fail "no Start-menu shortcut at $shortcut"
echo "Installed: $(find "$folder" -type f | wc -l) files, $(du -sh "$folder" | cut -f1)"

# The installed game alone: no SDK, no MinGW folder on its path.
echo "Starting the installed game"
(cd "$folder" && env -u QT_PLUGIN_PATH -u QML_IMPORT_PATH -u WINEPATH WINEDEBUG=-all \
  "$wine" zephyrix.exe >"$build/package/installed-game.log" 2>&1) &
game=$!
window() { xdotool search --name '^Zephyrix$' >/dev/null 2>&1; }
wait_for 120 window || fail "the installed game showed no window (see $build/package/installed-game.log)"
sleep 8  # let the splash hand over to the start menu before the picture
import -window root "$build/package/installed-game.png"
wait_for 30 test -d "$progress" || fail "the installed game made no progress folder"
kill "$game" 2>/dev/null || true
/usr/lib/wine/wineserver -k || true
wait "$game" 2>/dev/null || true

echo "Uninstalling silently"
WINEDEBUG=-all "$wine" "$folder/Uninstall Zephyrix.exe" /S
# The uninstaller runs on from a copy in the temporary folder: wait until it is done.
gone() { [ ! -e "$folder" ] && [ ! -e "$shortcut" ]; }
wait_for 120 gone || fail "left behind: $(find "$folder" "$shortcut" 2>/dev/null | head)"
/usr/lib/wine/wineserver -w

# Whatever is new in the prefix but the progress folder, Wine's own caches and temporary files.
left="$(comm -13 <(echo "$before") <(listing) \
  | grep -Ev '^\./users/[^/]+/AppData/Roaming/Quillmoth(/|$)|^\./users/[^/]+/(AppData/Local/)?Temp(/|$)|^\./windows/' || true)"
[ -z "$left" ] || fail "left behind after uninstalling: $left"
echo "Uninstalled; left: $(cd "$users/AppData/Roaming" && find Quillmoth | tr '\n' ' ')"
