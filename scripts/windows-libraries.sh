#!/bin/bash
# Builds SDL2, FreeType, HarfBuzz, SDL2_ttf, SDL2_image, SDL2_mixer and GoogleTest for 64-bit
# Windows from Debian's source packages with Debian's mingw-w64, once per machine, into a cache
# folder keyed by the versions and the build flags. Prints that folder (include/, lib/*.a,
# lib/cmake/, share/licenses/) as its last line.
#
#   scripts/windows-libraries.sh            builds what is missing
#   scripts/windows-libraries.sh --cached   prints the folder only when it is complete; else status 1
set -euo pipefail

readonly LIBRARY_KIND=windows
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=scripts/library-cache.sh
source "$here/library-cache.sh"
readonly TOOLCHAIN=$here/../cmake/windows-toolchain.cmake

readonly SOURCES=(libsdl2 freetype harfbuzz libsdl2-ttf libsdl2-image libsdl2-mixer googletest)
declare -A PROBE=([libsdl2]=libsdl2-dev [freetype]=libfreetype-dev [harfbuzz]=libharfbuzz-dev
                  [libsdl2-ttf]=libsdl2-ttf-dev [libsdl2-image]=libsdl2-image-dev [libsdl2-mixer]=libsdl2-mixer-dev
                  [googletest]=libgtest-dev)

# Everything links statically into the programs, so the zip holds no DLL of its own.
FLAGS[libsdl2]="-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON -DSDL_CCACHE=OFF"
FLAGS[googletest]="-DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON"
readonly COMMON_FLAGS="-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF"

cache_key() {
  local src
  printf 'mingw-w64 %s\n' "$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev | tr '\n' ' ')"
  source_key_lines
  printf 'toolchain %s\n' "$(sha256sum <"$TOOLCHAIN" | cut -c1-16)"
  printf 'flags %s\n' "$COMMON_FLAGS"
  for src in "${SOURCES[@]}"; do printf 'flags %s %s\n' "$src" "${FLAGS[$src]}"; done
}

readonly SETUP_MODE=windows COMPILER=x86_64-w64-mingw32-g++-posix
configure_command() { printf 'cmake -DCMAKE_TOOLCHAIN_FILE=%s -DKOROMU_WINDOWS_LIBRARIES=%s\n' "$TOOLCHAIN" "$1"; }

run_library_script "$@"
