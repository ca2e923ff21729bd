#!/bin/bash
# Builds SDL2, FreeType, SDL2_ttf, SDL2_image and SDL2_mixer for WebAssembly from Debian's
# source packages with Debian's emscripten, once per machine, into a cache folder keyed by the
# versions and the build flags. Prints that folder (include/, lib/*.a, lib/cmake/) as its last line.
#
#   scripts/wasm-libraries.sh            builds what is missing (about two minutes the first time)
#   scripts/wasm-libraries.sh --cached   prints the folder only when it is complete; else status 1
set -euo pipefail

say() { printf 'wasm-libraries: %s\n' "$*" >&2; }
die() { say "$*"; exit 1; }

# Source packages in build order; each one's version is read from a binary package it builds,
# so the key follows the machine's own apt lists without asking the network.
readonly SOURCES=(libsdl2 freetype harfbuzz libsdl2-ttf libsdl2-image libsdl2-mixer)
declare -A PROBE=([libsdl2]=libsdl2-dev [freetype]=libfreetype-dev [harfbuzz]=libharfbuzz-dev
                  [libsdl2-ttf]=libsdl2-ttf-dev [libsdl2-image]=libsdl2-image-dev [libsdl2-mixer]=libsdl2-mixer-dev)

# The page runs without threads (no SharedArrayBuffer), so SDL uses its emscripten backend alone.
declare -A FLAGS
FLAGS[libsdl2]="-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
  -DSDL2_DISABLE_SDL2MAIN=ON -DSDL_CCACHE=OFF"
FLAGS[freetype]="-DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON"
# SDL2_ttf lays text out with HarfBuzz, as Debian's own does: without it glyphs stand further apart.
FLAGS[harfbuzz]="-DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_GOBJECT=OFF -DHB_HAVE_ICU=OFF
  -DHB_HAVE_GRAPHITE2=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_TESTS=OFF"
FLAGS[libsdl2-ttf]="-DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF"
FLAGS[libsdl2-image]="-DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=OFF
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF"
# Ogg through stb_vorbis and WAV through the mixer's own reader: nothing external, no MIDI.
FLAGS[libsdl2-mixer]="-DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON"
readonly COMMON_FLAGS="-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF"
readonly FREETYPE_DDA='    defined( _M_ARM64 ) || defined( __wasm__ )'

# "BINARY SOURCE-VERSION" for each binary package named: the candidates the machine would install.
source_versions() {
  apt-cache show --no-all-versions "$@" 2>/dev/null | awk '
    /^Package:/ { package = $2; source = "" }
    /^Source:/ && $3 ~ /^\(/ { source = substr($3, 2, length($3) - 2) }
    /^Version:/ { version = $2 }
    /^$/ && package != "" { print package, (source != "" ? source : version); package = "" }
    END { if (package != "") print package, (source != "" ? source : version) }'
}

cache_key() {
  local src version known
  known=$(source_versions "${PROBE[@]}")
  printf 'emscripten %s\n' "$(dpkg-query -W -f='${Version}' emscripten)"
  for src in "${SOURCES[@]}"; do
    version=$(awk -v p="${PROBE[$src]}" '$1 == p { print $2; exit }' <<<"$known")
    [ -n "$version" ] || die "apt knows no version of ${PROBE[$src]} (run apt-get update)"
    printf '%s %s\n' "$src" "$version"
  done
  printf 'flags %s\n' "$COMMON_FLAGS"
  for src in "${SOURCES[@]}"; do printf 'flags %s %s\n' "$src" "${FLAGS[$src]}"; done
  printf 'patch %s\n' "$FREETYPE_DDA"
}

# The version of source package $2 named in cache key $1.
key_version() { awk -v s="$2" '$1 == s { print $2 }' <<<"$1"; }

# Runs "$@" with its output in log $1; on failure shows the log's end and stops.
logged() {
  local log=$1; shift
  if ! "$@" >"$log" 2>&1; then
    tail -n 25 "$log" >&2
    die "failed: $* (whole log: $log)"
  fi
}

# apt reads a deb-src list of its own for these calls only: the machine's sources and lists stay
# as they are. The archive is the one the machine already installs Debian's packages from.
fetch_sources() {
  local work=$1 key=$2 apt=$1/apt
  mkdir -p "$apt/parts" "$apt/lists/partial" "$apt/cache/archives/partial" "$work/src"
  apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' \
      'Created-By: Packages' 'Origin: Debian' | sort -u |
    while read -r uri release component; do
      echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uri $release $component"
    done >"$apt/sources.list"
  [ -s "$apt/sources.list" ] || die "apt's lists name no Debian archive to fetch sources from"
  local private=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/parts"
                 -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache")
  # As root apt would hand the download to its _apt user, who may not write the work folder.
  [ "$(id -u)" -eq 0 ] && private+=(-o APT::Sandbox::User=root)
  say "fetching the source packages"
  logged "$work/logs/apt-update.log" apt-get "${private[@]}" update
  local pinned=() src
  for src in "${SOURCES[@]}"; do pinned+=("$src=$(key_version "$key" "$src")"); done
  (cd "$work/src" && logged "$work/logs/apt-source.log" \
    apt-get "${private[@]}" source --only-source "${pinned[@]}")
}

# dpkg-source unpacks into NAME-UPSTREAM: the version without epoch and Debian revision.
source_tree() {
  local upstream=${2#*:}
  upstream=${upstream%-*}
  [ -d "$1/src/$3-$upstream" ] || die "apt-get source left no folder $1/src/$3-$upstream"
  printf '%s\n' "$1/src/$3-$upstream"
}

# FreeType flattens curves by DDA on 64-bit hosts and by bisection elsewhere, and the two differ
# by a grey level here and there; wasm takes the DDA too, so its glyphs match the native build's.
patch_freetype() {
  local file=$1/src/smooth/ftgrays.c
  grep -qx '    defined( _M_ARM64 )' "$file" ||
    die "$file: the line choosing BEZIER_USE_DDA has changed; update patch_freetype"
  sed -i "s/^    defined( _M_ARM64 )\$/$FREETYPE_DDA/" "$file"
}

build_one() {
  local src=$1 version=$2 work=$3 prefix=$4 tree started
  tree=$(source_tree "$work" "$version" "$src")
  [ "$src" = freetype ] && patch_freetype "$tree"
  started=$SECONDS
  # shellcheck disable=SC2086 # the flag strings are word lists
  logged "$work/logs/$src-configure.log" emcmake cmake -S "$tree" -B "$work/build/$src" \
    $COMMON_FLAGS ${FLAGS[$src]} -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2"
  # emscripten's sysroot has an SDL2 config of its own that turns into the downloading port.
  if grep -rqs -e 'USE_SDL' "$work/build/$src/CMakeFiles"; then
    die "$src found emscripten's SDL2 port instead of $prefix (see $work/build/$src/CMakeCache.txt)"
  fi
  logged "$work/logs/$src-build.log" cmake --build "$work/build/$src" -j "$(nproc)"
  logged "$work/logs/$src-install.log" cmake --install "$work/build/$src"
  mkdir -p "$prefix/share/licenses/$src"
  cp "$tree/debian/copyright" "$prefix/share/licenses/$src/copyright"
  say "$src $version built in $((SECONDS - started)) s"
}

main() {
  local cached_only=false
  case "${1:-}" in
    "") ;;
    --cached) cached_only=true ;;
    *) die "usage: scripts/wasm-libraries.sh [--cached]" ;;
  esac
  if $cached_only; then
    command -v emcc >/dev/null || exit 1
  else
    # emscripten, cmake, make, and dpkg-dev with xz-utils for apt-get source; its output is not ours.
    sh "$(dirname "$0")/setup.sh" web >&2
  fi
  # Debian's emscripten needs Debian's acorn, which a Node from elsewhere does not look for.
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  local key root dir
  key=$(cache_key)
  root=${XDG_CACHE_HOME:-$HOME/.cache}/koromu
  dir=$root/wasm-$(sha256sum <<<"$key" | cut -c1-16)
  if [ ! -f "$dir/.complete" ]; then
    $cached_only && exit 1
    mkdir -p "$root"
    exec 9>"$root/.lock"
    flock 9
    [ -f "$dir/.complete" ] || build_all "$key" "$dir"
  fi
  printf '%s\n' "$dir"
}

build_all() {
  local key=$1 dir=$2 work=$2.work src
  rm -rf "$dir" "$work"
  mkdir -p "$dir" "$work/logs"
  say "building into $dir (SDL2's configure takes a few minutes)"
  fetch_sources "$work" "$key"
  for src in "${SOURCES[@]}"; do
    build_one "$src" "$(key_version "$key" "$src")" "$work" "$dir"
  done
  printf '%s\n' "$key" >"$dir/versions.txt"
  rm -rf "$work"
  touch "$dir/.complete"
}

main "$@"
