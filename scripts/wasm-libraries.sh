#!/bin/bash
# Builds SDL2, FreeType, SDL2_ttf, SDL2_image and SDL2_mixer for WebAssembly from Debian's
# source packages with Debian's emscripten, once per machine, into a cache folder keyed by the
# versions and the build flags. Prints that folder (include/, lib/*.a, lib/cmake/) as its last line.
#
#   scripts/wasm-libraries.sh            builds what is missing (about two minutes the first time)
#   scripts/wasm-libraries.sh --cached   prints the folder only when it is complete; else status 1
set -euo pipefail

readonly LIBRARY_KIND=wasm
# shellcheck source=scripts/library-cache.sh
source "$(dirname "$0")/library-cache.sh"

readonly SOURCES=(libsdl2 freetype harfbuzz libsdl2-ttf libsdl2-image libsdl2-mixer)
declare -A PROBE=([libsdl2]=libsdl2-dev [freetype]=libfreetype-dev [harfbuzz]=libharfbuzz-dev
                  [libsdl2-ttf]=libsdl2-ttf-dev [libsdl2-image]=libsdl2-image-dev [libsdl2-mixer]=libsdl2-mixer-dev)

# The page runs without threads (no SharedArrayBuffer), so SDL uses its emscripten backend alone.
FLAGS[libsdl2]="-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
  -DSDL2_DISABLE_SDL2MAIN=ON -DSDL_CCACHE=OFF"
readonly COMMON_FLAGS="-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF"
readonly FREETYPE_DDA='    defined( _M_ARM64 ) || defined( __wasm__ )'

cache_key() {
  local src
  printf 'emscripten %s\n' "$(dpkg-query -W -f='${Version}' emscripten)"
  source_key_lines
  printf 'flags %s\n' "$COMMON_FLAGS"
  for src in "${SOURCES[@]}"; do printf 'flags %s %s\n' "$src" "${FLAGS[$src]}"; done
  printf 'patch %s\n' "$FREETYPE_DDA"
}

# FreeType flattens curves by DDA on 64-bit hosts and by bisection elsewhere, and the two differ
# by a grey level here and there; wasm takes the DDA too, so its glyphs match the native build's.
prepare_tree() {
  local file=$2/src/smooth/ftgrays.c
  [ "$1" = freetype ] || return 0
  grep -qx '    defined( _M_ARM64 )' "$file" ||
    die "$file: the line choosing BEZIER_USE_DDA has changed; update prepare_tree"
  sed -i "s/^    defined( _M_ARM64 )\$/$FREETYPE_DDA/" "$file"
}

# emscripten's sysroot has an SDL2 config of its own that turns into the downloading port.
check_configured() {
  if grep -rqs -e 'USE_SDL' "$2/CMakeFiles"; then
    die "$1 found emscripten's SDL2 port instead of the cache's (see $2/CMakeCache.txt)"
  fi
}

readonly SETUP_MODE=web COMPILER=emcc
configure_command() { printf 'emcmake cmake -DCMAKE_FIND_ROOT_PATH=%s\n' "$1"; }

# Debian's emscripten needs Debian's acorn, which a Node from elsewhere does not look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
run_library_script "$@"
