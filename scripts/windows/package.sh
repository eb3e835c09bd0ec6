#!/usr/bin/env bash
# Gathers the Windows build of the game with everything it loads into one folder and wraps
# it twice: a per-user NSIS installer (no administrator rights) and a portable zip.
#   build-windows/package/Zephyrix/                         the folder
#   build-windows/package/zephyrix-<version>-windows-x64-setup.exe
#   build-windows/package/zephyrix-<version>-windows-x64.zip
# Run scripts/windows/build.sh first. Needs nsis (makensis), zip and the MinGW binutils.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(realpath -m "${ZEPHYRIX_WINDOWS_BUILD_DIR:-$root/build-windows}")"
sdk="$(realpath -m "${ZEPHYRIX_QT_MINGW:-$HOME/.cache/zephyrix/qt-6.4.2-mingw}")"
triple=x86_64-w64-mingw32
exe="$build/src/zephyrix.exe"
out="$build/package"
stage="$out/Zephyrix"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
name="zephyrix-$version-windows-x64"

[ -f "$exe" ] || { echo "package.sh: $exe is missing: run scripts/windows/build.sh" >&2; exit 1; }
for tool in makensis zip "$triple-objdump" "$triple-strip"; do
  command -v "$tool" >/dev/null || { echo "package.sh: $tool is missing" >&2; exit 1; }
done

runtime_dir() { dirname "$(realpath "$("$triple-g++-posix" -print-file-name="$1")")"; }
# Where the DLLs a program names are looked for; any other name is a part of Windows.
dll_dirs=("$sdk/bin" "$(runtime_dir libstdc++-6.dll)" "$(runtime_dir libwinpthread-1.dll)")

rm -rf "$stage"
mkdir -p "$stage"

# A file copied without its debug information.
put() { # source target
  mkdir -p "$(dirname "$2")"
  case "$1" in
    *.dll|*.exe) "$triple-strip" --strip-debug -o "$2" "$1" ;;
    *) cp "$1" "$2" ;;
  esac
}

# Copies into the folder's root every DLL that `file` needs, and what those need in turn.
copy_dlls_of() { # file
  local dll dir
  while read -r dll; do
    [ -e "$stage/$dll" ] && continue
    for dir in "${dll_dirs[@]}"; do
      if [ -f "$dir/$dll" ]; then
        put "$dir/$dll" "$stage/$dll"
        copy_dlls_of "$stage/$dll"
        break
      fi
    done
  done < <("$triple-objdump" -p "$1" | sed -n 's/^\s*DLL Name: //p')
}

put "$exe" "$stage/zephyrix.exe"
copy_dlls_of "$stage/zephyrix.exe"

# Plugins the game loads: the Windows platform and the multimedia backend (WASAPI sound).
# Its only picture is a PNG, which Qt reads without an image-format plugin.
for plugin in platforms/qwindows.dll multimedia/windowsmediaplugin.dll; do
  put "$sdk/plugins/$plugin" "$stage/plugins/$plugin"
  copy_dlls_of "$stage/plugins/$plugin"
done

# The QML modules the game's files import, as qmlimportscanner lists them (with the modules
# those import in turn). QtQuick.Controls lists every style as an optional import; the game
# sets the Material style in code, so only Material and Basic (its fallback) can load.
modules="$(/usr/lib/qt6/libexec/qmlimportscanner -rootPath "$root/src/ui/qml" -importPath "$sdk/qml" \
  | sed -n 's/^ *"path": "\(.*\)",\{0,1\}$/\1/p' \
  | grep -Ev '/qml/QtQuick/(Controls/(Fusion|Imagine|Universal|Windows|macOS|iOS)|NativeStyle)(/|$)' || true)"
[ -n "$modules" ] || { echo "package.sh: qmlimportscanner listed no modules" >&2; exit 1; }
while read -r path; do
  target="$stage/qml/${path#"$sdk/qml/"}"
  # A module's own files; its sub-folders are modules of their own, listed when imported.
  find "$path" -maxdepth 1 -type f ! -name '*.debug' | while read -r file; do
    put "$file" "$target/$(basename "$file")"
    case "$file" in *.dll) copy_dlls_of "$target/$(basename "$file")" ;; esac
  done
done <<<"$modules"

# Qt finds its plugins and QML modules beside the program, not in the SDK it was built from.
cat >"$stage/qt.conf" <<'EOF'
[Paths]
Prefix = .
Plugins = plugins
QmlImports = qml
EOF

# The fonts are built into the program; their licences travel with it.
mkdir -p "$stage/licenses"
cp "$root/packaging/copyright" "$stage/licenses/copyright.txt"
cp "$root/assets/fonts/LICENSE-Apache-2.0.txt" "$root/assets/fonts/LICENSE-OFL-1.1.txt" "$stage/licenses/"

# The uninstaller removes exactly what was installed: every file by name, then each
# folder if it is empty, deepest first.
(
  cd "$stage"
  find . -type f | sort | sed 's|^\./||; s|/|\\|g; s|.*|  Delete "$INSTDIR\\&"|'
  find . -mindepth 1 -type d | sort -r | sed 's|^\./||; s|/|\\|g; s|.*|  RMDir "$INSTDIR\\&"|'
) >"$out/uninstall-files.nsh"

rm -f "$out/$name-setup.exe" "$out/$name.zip"
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DICON="$root/assets/icons/zephyrix.ico" \
  -DUNINSTALL_FILES="$out/uninstall-files.nsh" -DOUTFILE="$out/$name-setup.exe" \
  "$root/packaging/windows/installer.nsi"
(cd "$out" && zip -qr -9 "$name.zip" Zephyrix)

du -sh "$stage" "$out/$name-setup.exe" "$out/$name.zip"
