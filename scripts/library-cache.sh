# What scripts/wasm-libraries.sh and scripts/windows-libraries.sh share, sourced by both: Debian's
# source packages fetched through an apt setup of their own (the machine's is left as it was), the
# cache folder keyed by versions and flags under a lock, and steps logged to files.
#
# The sourcing script sets LIBRARY_KIND (the cache folder's prefix and the messages' name), SOURCES
# (source packages in build order) and PROBE (for each, a binary package it builds, whose version
# the machine's apt lists give without asking the network).

# The flags both builds give the libraries over SDL2, as the game needs them: FreeType with nothing
# external; SDL2_ttf laying text out with HarfBuzz, as Debian's own does (without it glyphs stand
# further apart); PNG through stb for SDL2_image; WAV for the effects through the mixer's own
# reader and Ogg Vorbis for the rendered music through stb_vorbis, no MIDI.
declare -A FLAGS
FLAGS[freetype]="-DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON"
FLAGS[harfbuzz]="-DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_GOBJECT=OFF -DHB_HAVE_ICU=OFF
  -DHB_HAVE_GRAPHITE2=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_TESTS=OFF"
FLAGS[libsdl2-ttf]="-DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF"
FLAGS[libsdl2-image]="-DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=OFF
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF"
FLAGS[libsdl2-mixer]="-DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON"

say() { printf '%s-libraries: %s\n' "$LIBRARY_KIND" "$*" >&2; }
die() { say "$*"; exit 1; }

# "BINARY SOURCE-VERSION" for each binary package named: the candidates the machine would install.
source_versions() {
  apt-cache show --no-all-versions "$@" 2>/dev/null | awk '
    /^Package:/ { package = $2; source = "" }
    /^Source:/ && $3 ~ /^\(/ { source = substr($3, 2, length($3) - 2) }
    /^Version:/ { version = $2 }
    /^$/ && package != "" { print package, (source != "" ? source : version); package = "" }
    END { if (package != "") print package, (source != "" ? source : version) }'
}

# One "SOURCE VERSION" line for each of SOURCES.
source_key_lines() {
  local src version known
  known=$(source_versions "${PROBE[@]}")
  for src in "${SOURCES[@]}"; do
    version=$(awk -v p="${PROBE[$src]}" '$1 == p { print $2; exit }' <<<"$known")
    [ -n "$version" ] || die "apt knows no version of ${PROBE[$src]} (run apt-get update)"
    printf '%s %s\n' "$src" "$version"
  done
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

# Builds source package $1 at version $2, unpacked in work folder $3, into prefix $4 with CMake:
# "$5... -S TREE -B BUILD FLAGS" configures it, FLAGS being COMMON_FLAGS and FLAGS[$1] of the
# sourcing script. Its prepare_tree SRC TREE and check_configured SRC BUILD, when it has them, run
# before and after the configure. The package's copyright file, every licence of what it built, goes in the prefix.
build_package() {
  local src=$1 version=$2 work=$3 prefix=$4 tree started
  shift 4
  tree=$(source_tree "$work" "$version" "$src")
  ! declare -F prepare_tree >/dev/null || prepare_tree "$src" "$tree"
  started=$SECONDS
  # shellcheck disable=SC2086 # the flag strings are word lists
  logged "$work/logs/$src-configure.log" "$@" -S "$tree" -B "$work/build/$src" \
    $COMMON_FLAGS ${FLAGS[$src]} -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL2_DIR="$prefix/lib/cmake/SDL2"
  ! declare -F check_configured >/dev/null || check_configured "$src" "$work/build/$src"
  logged "$work/logs/$src-build.log" cmake --build "$work/build/$src" -j "${KOROMU_JOBS:-$(nproc)}"
  logged "$work/logs/$src-install.log" cmake --install "$work/build/$src"
  mkdir -p "$prefix/share/licenses/$src"
  cp "$tree/debian/copyright" "$prefix/share/licenses/$src/copyright"
  say "$src $version built in $((SECONDS - started)) s"
}

# The cache folder of key $1: ~/.cache/koromu/KIND-HASH.
cache_folder() {
  printf '%s/%s-%s\n' "${XDG_CACHE_HOME:-$HOME/.cache}/koromu" "$LIBRARY_KIND" "$(sha256sum <<<"$1" | cut -c1-16)"
}

# Prints the cache folder of key $1, having built it first with "$3 KEY FOLDER" (a function of the
# sourcing script) unless it is complete; with $2 = true only prints a complete one, else fails.
# Builds are one at a time on the machine, under the cache's lock.
cached_build() {
  local key=$1 cached_only=$2 build=$3 dir root
  dir=$(cache_folder "$key")
  root=$(dirname "$dir")
  if [ ! -f "$dir/.complete" ]; then
    $cached_only && exit 1
    mkdir -p "$root"
    exec 9>"$root/.lock"
    flock 9
    if [ ! -f "$dir/.complete" ]; then
      rm -rf "$dir" "$dir.work"
      mkdir -p "$dir" "$dir.work/logs"
      "$build" "$key" "$dir" "$dir.work"
      printf '%s\n' "$key" >"$dir/versions.txt"
      rm -rf "$dir.work"
      touch "$dir/.complete"
    fi
  fi
  printf '%s\n' "$dir"
}

# The scripts' command line, "$@": nothing builds what is missing, --cached prints only a complete
# folder. The tools come from setup.sh's mode SETUP_MODE; without the command COMPILER nothing can
# be cached. Each source package is configured by the words configure_command FOLDER prints
# (a function of the sourcing script), FOLDER being the cache folder being built.
run_library_script() {
  local cached_only=false
  case "${1:-}" in
    "") ;;
    --cached) cached_only=true ;;
    *) die "usage: scripts/$LIBRARY_KIND-libraries.sh [--cached]" ;;
  esac
  if $cached_only; then
    command -v "$COMPILER" >/dev/null || exit 1
  else
    # The compilers, cmake, make, and dpkg-dev with xz-utils for apt-get source; its output is not ours.
    sh "$(dirname "${BASH_SOURCE[0]}")/setup.sh" "$SETUP_MODE" >&2
  fi
  cached_build "$(cache_key)" "$cached_only" build_sources
}

build_sources() {
  local key=$1 prefix=$2 work=$3 src
  say "building into $prefix"
  fetch_sources "$work" "$key"
  for src in "${SOURCES[@]}"; do
    # shellcheck disable=SC2046 # configure_command prints a word list
    build_package "$src" "$(key_version "$key" "$src")" "$work" "$prefix" $(configure_command "$prefix")
  done
}
