#!/bin/sh
# The web page's figures for the README: builds the page (as ./web does), the bare SDL2 page to
# hold its idle cost to (waiting at every frame, or with ?timer on a 30 ms timer), and
# puppeteer-core, then measures in headless Chromium. Not a test.
set -e
cd "$(dirname "$0")/.."
sh scripts/setup.sh web-tests
page="$(sh scripts/build-page.sh build-web)"
libraries="$(bash scripts/wasm-libraries.sh)"
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
mkdir -p build-web/bare
em++ -O2 tests/web/bare_page.cpp -I"$libraries/include/SDL2" "$libraries/lib/libSDL2.a" -sENVIRONMENT=web \
  -o build-web/bare/bare.js
cp tests/web/bare_page.html build-web/bare/index.html
cmake -DSOURCE=tests/web -DFOLDER="$(pwd)/build-web/web-node" -P tests/web/node_modules.cmake
KOROMU_NODE_MODULES="$(pwd)/build-web/web-node" node tests/web/figures.mjs "$page" build-web/bare
