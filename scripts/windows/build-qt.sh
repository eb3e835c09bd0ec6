#!/usr/bin/env bash
# Rebuilds Qt 6.4.2 for 64-bit Windows (MinGW-w64) from source: qtbase, qtshadertools,
# qtdeclarative and qtmultimedia, shared, release, with Debian's Qt 6.4.2 as host tools.
# This is the SDK that scripts/windows/sdk.sh unpacks from ../shared/windows; this script
# makes it again from Debian's source packages (and the qtdeclarative tarball beside the
# SDK, since Debian's own cannot be fetched here).
#
#   scripts/windows/build-qt.sh [PREFIX]
#
# PREFIX (default ~/.cache/zephyrix/qt-6.4.2-mingw-rebuilt) receives the SDK; the sources
# and build folders go to ZEPHYRIX_QT_WORK (default ~/.cache/zephyrix/qt-6.4.2-mingw-work).
# It takes hours on two cores: run it at low priority (nice -n 19). It can be interrupted
# and started again with the same folders: each module's steps leave a stamp, and ninja
# carries on where the build stopped. ZEPHYRIX_QT_JOBS sets the parallel jobs (default 2).
#
# Needs: g++-mingw-w64-x86-64-posix, cmake, ninja-build, dpkg-dev, xz-utils, Debian's
# Qt 6.4.2 development packages (scripts/install-deps.sh), and a deb-src entry for the
# machine's Debian suites so that `apt-get source` works.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
prefix="$(realpath -m "${1:-$HOME/.cache/zephyrix/qt-6.4.2-mingw-rebuilt}")"
work="$(realpath -m "${ZEPHYRIX_QT_WORK:-$HOME/.cache/zephyrix/qt-6.4.2-mingw-work}")"
shared="${ZEPHYRIX_SHARED:-$root/../shared}"
jobs="${ZEPHYRIX_QT_JOBS:-2}"
version=6.4.2
triple=x86_64-w64-mingw32
host_cmake_dir=/usr/lib/x86_64-linux-gnu/cmake

log() { printf '[build-qt %s] %s\n' "$(date -u +%H:%M:%S)" "$*"; }
die() { printf 'build-qt: %s\n' "$*" >&2; exit 1; }

check_tools() {
  local tool
  for tool in "$triple-g++-posix" "$triple-windres" cmake ninja dpkg-source xz; do
    command -v "$tool" >/dev/null || die "$tool is missing (see the list at the top of this script)"
  done
  [ -x /usr/lib/qt6/libexec/moc ] || die "Debian's Qt $version host tools are missing: run scripts/install-deps.sh"
  [ -f "$shared/windows/qtdeclarative-$version.tar.xz" ] \
    || die "$shared/windows/qtdeclarative-$version.tar.xz is missing (set ZEPHYRIX_SHARED)"
}

# apt-get source needs a deb-src line; this script never edits the machine's sources.
check_deb_src() {
  if ! apt-get source --print-uris qt6-base >/dev/null 2>&1; then
    cat >&2 <<EOF
build-qt: apt-get cannot fetch Debian source packages: the machine has no deb-src entry.
Add one for its Debian suites (as root), for example /etc/apt/sources.list.d/debian-src.sources:

  Types: deb-src
  URIs: http://deb.debian.org/debian
  Suites: bookworm bookworm-updates
  Components: main
  Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

then run apt-get update and this script again.
EOF
    exit 1
  fi
}

# Each step of a module runs once; its stamp says it finished.
stamp() { printf '%s/stamps/%s' "$work" "$1"; }
done_step() { [ -f "$(stamp "$1")" ]; }
mark_step() { date -u +%FT%TZ >"$(stamp "$1")"; }

# Debian source packages unpack (with Debian's patches) into <package>-<version>+dfsg.
fetch_debian() { # module package
  local module="$1" package="$2"
  done_step "$module.fetched" && return 0
  check_deb_src
  log "$module: apt-get source $package"
  mkdir -p "$work/src/$module"
  (cd "$work/src/$module" && apt-get source -qq "$package")
  mark_step "$module.fetched"
}

fetch_declarative() {
  done_step qtdeclarative.fetched && return 0
  log "qtdeclarative: unpacking the tarball"
  mkdir -p "$work/src/qtdeclarative"
  tar -xJf "$shared/windows/qtdeclarative-$version.tar.xz" -C "$work/src/qtdeclarative"
  mark_step qtdeclarative.fetched
}

source_dir() { # module: the unpacked tree, checked to be Qt $version
  local dir
  dir="$(find "$work/src/$1" -mindepth 2 -maxdepth 2 -name .cmake.conf -printf '%h\n' | head -n1)"
  [ -n "$dir" ] || die "$1: no unpacked source under $work/src/$1"
  grep -q "QT_REPO_MODULE_VERSION \"$version\"" "$dir/.cmake.conf" \
    || die "$1: $dir is not Qt $version"
  printf '%s' "$dir"
}

# The toolchain file is copied into the work folder, so the SDK's own qt.toolchain.cmake
# (which chain-loads it) keeps working while the clone moves.
toolchain_args() {
  printf '%s\n' "-DCMAKE_TOOLCHAIN_FILE=$work/mingw-w64.cmake" "-DZEPHYRIX_QT_MINGW=$prefix" \
    "-DQT_HOST_PATH=/usr" "-DQT_HOST_PATH_CMAKE_DIR=$host_cmake_dir"
}

build_module() { # module configure-command...
  local module="$1"; shift
  local build="$work/build/$module" started
  started=$(date +%s)
  mkdir -p "$build"
  if ! done_step "$module.configured"; then
    log "$module: configuring"
    (cd "$build" && "$@")
    mark_step "$module.configured"
  fi
  if ! done_step "$module.built"; then
    log "$module: building ($(ninja -C "$build" -n 2>/dev/null | grep -c '^\[' || true) steps left)"
    cmake --build "$build" --parallel "$jobs"
    mark_step "$module.built"
  fi
  if ! done_step "$module.installed"; then
    cmake --install "$build"
    mark_step "$module.installed"
  fi
  printf '%s %s s (this run)\n' "$module" "$(( $(date +%s) - started ))" >>"$work/times.log"
  log "$module: installed into $prefix"
}

configure_qtbase() {
  local src; src="$(source_dir qtbase)"
  mapfile -t args < <(toolchain_args)
  # Debian's source leaves out src/3rdparty/wintab, which tablet events need on Windows;
  # Qt 6's accessibility there goes through UI Automation and loses nothing.
  build_module qtbase "$src/configure" -xplatform win32-g++ -qt-host-path /usr -prefix "$prefix" \
    -release -nomake tests -nomake examples -no-widgets -no-feature-sql \
    -no-feature-printsupport -no-dbus -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype \
    -qt-harfbuzz -qt-pcre -opengl desktop -cmake-generator Ninja -- "${args[@]}" \
    -DFEATURE_tabletevent=OFF
}

configure_module() { # module extra-cmake-args...
  local module="$1"; shift
  local src; src="$(source_dir "$module")"
  mapfile -t args < <(toolchain_args)
  build_module "$module" "$prefix/bin/qt-configure-module" "$src" -- "${args[@]}" \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF "$@"
}

# qtmultimedia's Windows sources include headers with capitals that MinGW spells in lower
# case; a folder of links under the capitalised names lets them compile on Linux.
header_case_shim() {
  local shim="$work/mingw-header-case" name lower
  mkdir -p "$shim"
  for name in Mferror.h Mfreadwrite.h Wmcodecdsp.h Dbt.h InitGuid.h Functiondiscoverykeys_devpkey.h; do
    lower="/usr/$triple/include/${name,,}"
    [ -f "$lower" ] || die "MinGW header $lower is missing"
    ln -sfn "$lower" "$shim/$name"
  done
  printf '%s' "$shim"
}

# Windows Media Foundation carries QAudioSink's WASAPI output; its library search looks
# for capitalised names, so the MinGW libraries are named outright.
configure_multimedia() {
  local lib="/usr/$triple/lib" shim
  shim="$(header_case_shim)"
  configure_module qtmultimedia -DCMAKE_CXX_FLAGS="-I$shim" \
    -DWMF_MF_LIBRARY="$lib/libmf.a" -DWMF_MFCORE_LIBRARY="$lib/libmfcore.a" \
    -DWMF_MFPLAT_LIBRARY="$lib/libmfplat.a" -DWMF_MFUUID_LIBRARY="$lib/libmfuuid.a" \
    -DWMF_PROPSYS_LIBRARY="$lib/libpropsys.a"
  grep -q 'QT_FEATURE_wmf:INTERNAL=ON\|FEATURE_wmf:BOOL=ON' "$work/build/qtmultimedia/CMakeCache.txt" \
    || die "qtmultimedia was configured without Windows Media Foundation (no sound output)"
}

main() {
  check_tools
  mkdir -p "$work/stamps" "$prefix"
  cp "$root/cmake/mingw-w64.cmake" "$work/mingw-w64.cmake"
  log "SDK into $prefix, work in $work"
  fetch_debian qtbase qt6-base
  fetch_debian qtshadertools qt6-shadertools
  fetch_debian qtmultimedia qt6-multimedia
  fetch_declarative
  configure_qtbase
  configure_module qtshadertools   # qtdeclarative looks for it
  configure_module qtdeclarative
  configure_multimedia
  log "done: $(du -sh "$prefix" | cut -f1) in $prefix"
}

main "$@"
