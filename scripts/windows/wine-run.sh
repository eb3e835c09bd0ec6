#!/usr/bin/env bash
# Runs a Windows program of this build under Debian's wine64: the build's emulator for CTest
# (CMAKE_CROSSCOMPILING_EMULATOR) and for starting the game by hand.
#   scripts/windows/wine-run.sh program.exe [arguments...]
# Qt for Windows (ZEPHYRIX_QT_MINGW) and the MinGW runtime are put on the DLL search path, so
# the build folder's programs run where the linker left them. WINEPREFIX defaults to a prefix
# of the build's own (build-windows/wine), never the user's ~/.wine.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(realpath -m "${ZEPHYRIX_WINDOWS_BUILD_DIR:-$root/build-windows}")"
sdk="$(realpath -m "${ZEPHYRIX_QT_MINGW:-$HOME/.cache/zephyrix/qt-6.4.2-mingw}")"
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || { echo "wine-run.sh: $wine is missing (apt install wine64)" >&2; exit 1; }

# Wine sees the Linux root as drive Z:.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
runtime_dir() { dirname "$(realpath "$(x86_64-w64-mingw32-g++-posix -print-file-name="$1")")"; }

export WINEPREFIX="${WINEPREFIX:-$build/wine}"
export WINEARCH=win64
# No Mono or Gecko installer dialogs when the prefix is made, and no debug chatter.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEPATH="$(windows_path "$sdk/bin");$(windows_path "$(runtime_dir libstdc++-6.dll)");$(windows_path "$(runtime_dir libwinpthread-1.dll)")"
export QT_PLUGIN_PATH="$(windows_path "$sdk/plugins")"
export QML_IMPORT_PATH="$(windows_path "$sdk/qml")"
exec "$wine" "$@"
