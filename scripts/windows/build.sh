#!/usr/bin/env bash
# Cross-compiles the game, the scene tool and the test programs for Windows x64 with
# MinGW-w64 into build-windows/ (ZEPHYRIX_WINDOWS_BUILD_DIR). Qt for Windows comes from
# scripts/windows/sdk.sh; GoogleTest is built for the target from Debian's googletest source.
# The benchmarks stay Linux-only. Needs g++-mingw-w64-x86-64-posix and googletest besides
# the Linux build's packages (scripts/windows/install-deps.sh installs what is missing).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
bash "$root/scripts/windows/install-deps.sh"
build="$(realpath -m "${ZEPHYRIX_WINDOWS_BUILD_DIR:-$root/build-windows}")"
jobs="${ZEPHYRIX_JOBS:-2}"
sdk="$("$root/scripts/windows/sdk.sh")"
toolchain="$root/cmake/mingw-w64.cmake"
deps="$build/deps"

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

# GoogleTest for the target, installed once under the build folder.
if [ ! -f "$deps/lib/cmake/GTest/GTestConfig.cmake" ]; then
  [ -d /usr/src/googletest ] || { echo "build.sh: /usr/src/googletest is missing (apt install googletest)" >&2; exit 1; }
  cmake -S /usr/src/googletest -B "$build/deps-build/googletest" -G Ninja "${launcher[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps"
  cmake --build "$build/deps-build/googletest" -j "$jobs"
  cmake --install "$build/deps-build/googletest"
fi

# SDL2 for the target (the game controllers), from Debian's source package, built once as a
# static library; `apt-get source` needs a deb-src entry (see scripts/windows/build-qt.sh).
if [ ! -f "$deps/lib/cmake/SDL2/SDL2Config.cmake" ]; then
  sources="$build/deps-src"
  mkdir -p "$sources"
  if ! compgen -G "$sources/libsdl2-*/CMakeLists.txt" >/dev/null; then
    (cd "$sources" && apt-get source libsdl2) \
      || { echo "build.sh: apt-get source libsdl2 failed (does the machine have a deb-src entry?)" >&2; exit 1; }
  fi
  sdl_source="$(dirname "$(compgen -G "$sources/libsdl2-*/CMakeLists.txt" | head -1)")"
  cmake -S "$sdl_source" -B "$build/deps-build/sdl2" -G Ninja "${launcher[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  cmake --build "$build/deps-build/sdl2" -j "$jobs"
  cmake --install "$build/deps-build/sdl2"
fi

# Test programs run under Wine (scripts/windows/wine-run.sh), with a prefix of their own; CTest
# lists their cases when it runs them, so building needs no Wine.
# Release at -O2, the Linux build's optimisation, without its debug information: nothing
# reads it on Windows (the package strips it), and it doubles the MinGW objects and links.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" "${launcher[@]}" \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DZEPHYRIX_QT_MINGW="$sdk" \
  -DCMAKE_PREFIX_PATH="$sdk;$deps" -DCMAKE_FIND_ROOT_PATH="$deps" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DZEPHYRIX_BUILD_BENCHMARKS=OFF -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$root/scripts/windows/wine-run.sh"
cmake --build "$build" -j "$jobs" "$@"
