#!/usr/bin/env bash
# Unpacks the prebuilt Qt 6.4.2 for Windows (MinGW-w64) from ../shared/windows when it is not
# there yet, and prints its folder. The folder is ZEPHYRIX_QT_MINGW, by default
# ~/.cache/zephyrix/qt-6.4.2-mingw (outside the clone, shared by every build folder).
# scripts/windows/build-qt.sh makes the same SDK from source.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
sdk="$(realpath -m "${ZEPHYRIX_QT_MINGW:-$HOME/.cache/zephyrix/qt-6.4.2-mingw}")"
archive="${ZEPHYRIX_SHARED:-$root/../shared}/windows/qt-6.4.2-mingw-sdk.tar.xz"

if [ ! -f "$sdk/lib/cmake/Qt6/Qt6Config.cmake" ]; then
  [ -f "$archive" ] || { echo "sdk.sh: $archive is missing (set ZEPHYRIX_SHARED)" >&2; exit 1; }
  echo "Unpacking $archive into $sdk" >&2
  # Unpacked beside the target and renamed, so an interrupted unpack is never taken for an SDK.
  partial="$sdk.partial"
  rm -rf "$partial"
  mkdir -p "$partial"
  tar -xJf "$archive" -C "$partial" --strip-components=1
  rm -rf "$sdk"
  mv "$partial" "$sdk"
fi
printf '%s\n' "$sdk"
