#!/bin/sh
# Installs what is missing and builds the web page in the build folder given (build-web for
# ./web); prints the page's folder last.
set -e
build="${1:?usage: scripts/build-page.sh BUILD_FOLDER}"
here="$(cd "$(dirname "$0")" && pwd)"
sh "$here/setup.sh" web
libraries="$(bash "$here/wasm-libraries.sh")"
# Debian's emscripten needs Debian's acorn, which a Node from elsewhere does not look for.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
emcmake cmake -S "$here/.." -B "$build" -DKOROMU_WEB=ON -DKOROMU_WASM_LIBRARIES="$libraries" \
  -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "${KOROMU_JOBS:-$(nproc)}" >&2
echo "$(cd "$build" && pwd)/page"
