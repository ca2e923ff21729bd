#!/bin/sh
# Installs the Debian packages the game and its tests need, when any is missing.
# Run by ./play and ./test; safe to run again and quick when nothing is missing.
#   scripts/setup.sh             the window game, its tests and its package
#   scripts/setup.sh web         what ./web needs to build the page (emscripten, the music renderer,
#                                the font subsetter, the compressors, the icons' packer)
#   scripts/setup.sh web-tests   that, and the browsers and Node the page's tests drive it with
#   scripts/setup.sh windows     what ./windows needs to cross-build the Windows zip and installer
#                                (mingw-w64, the music renderer, the font subsetter, zip, NSIS)
#   scripts/setup.sh windows-tests  that, and Wine to run the Windows programs under
set -e
case "${1:-}" in
  "")
    KOROMU_PACKAGES="g++ cmake make pkg-config
 libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libfluidsynth-dev libfontconfig-dev libx11-dev
 fonts-motoya-l-maruberi fonts-ipafont-gothic timgm6mb-soundfont
 libgtest-dev libbenchmark-dev nlohmann-json3-dev
 clang libclang-rt-14-dev xvfb xfonts-base xdotool x11-utils openbox ibus ibus-anthy
 sway grim wtype pipewire pipewire-bin pipewire-pulse wireplumber pulseaudio-utils dbus-daemon
 dpkg-dev lintian desktop-file-utils appstream" ;;
  web|web-tests)
    KOROMU_PACKAGES="emscripten cmake make dpkg-dev xz-utils python3 fonttools fluidsynth vorbis-tools
 gzip brotli optipng fonts-motoya-l-maruberi fonts-ipafont-gothic timgm6mb-soundfont"
    if [ "$1" = web-tests ]; then
      KOROMU_PACKAGES="$KOROMU_PACKAGES chromium firefox-esr"
      # Node and npm by their commands: a Node from elsewhere brings its own npm.
      command -v npm >/dev/null || KOROMU_PACKAGES="$KOROMU_PACKAGES nodejs npm"
    fi ;;
  windows|windows-tests)
    KOROMU_PACKAGES="g++-mingw-w64-x86-64-posix mingw-w64-tools cmake make dpkg-dev xz-utils zip
 python3 fonttools fluidsynth vorbis-tools fonts-motoya-l-maruberi fonts-ipafont-gothic timgm6mb-soundfont nsis"
    if [ "$1" = windows-tests ]; then KOROMU_PACKAGES="$KOROMU_PACKAGES wine64"; fi ;;
  *) echo "usage: scripts/setup.sh [web | web-tests | windows | windows-tests]" >&2; exit 2 ;;
esac

missing=""
for p in $KOROMU_PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "koromu: installing$missing"
  if [ "$(id -u)" = 0 ]; then SUDO=""; else SUDO="sudo"; fi
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends $missing
fi
