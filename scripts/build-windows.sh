#!/bin/sh
# Installs what is missing and cross-builds the game for 64-bit Windows in the build folder given
# (build-windows for ./windows); prints the installer's path, then the zip's last.
set -e
build="${1:?usage: scripts/build-windows.sh BUILD_FOLDER}"
here="$(cd "$(dirname "$0")" && pwd)"
sh "$here/setup.sh" windows
libraries="$(bash "$here/windows-libraries.sh")"
cmake -S "$here/.." -B "$build" -DCMAKE_TOOLCHAIN_FILE="$here/../cmake/windows-toolchain.cmake" \
  -DKOROMU_WINDOWS_LIBRARIES="$libraries" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "${KOROMU_JOBS:-$(nproc)}" >&2
cached() { sed -n "s/^$1:INTERNAL=//p" "$build/CMakeCache.txt"; }
echo "$(cd "$build" && pwd)/$(cached KOROMU_SETUP_NAME)"
echo "$(cd "$build" && pwd)/$(cached KOROMU_ZIP_NAME).zip"
