#!/usr/bin/env bash
# The web edition: installs what is missing (Debian 12, as root or through
# sudo), builds the design library to WebAssembly with emscripten and the
# static site into build-web/site/, then
#   bash tools/web.sh          serves it on http://127.0.0.1:8080/ (Ctrl+C stops)
#   bash tools/web.sh build    only builds it
#   bash tools/web.sh bench    builds it and measures its size and speed
#   bash tools/web.sh test     builds it and runs the web tests: the library
#                              under Node against the native command line and
#                              the number tests, then the page in the three
#                              engines its users have, each at a phone's and a
#                              desktop's size (walk, files, printing, offline):
#                              Chromium and Firefox headless, WebKit (Safari's
#                              engine, as WebKitGTK) in a virtual display
# The folder build-web/site/ can be put on any static host as it is.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
what="${1:-serve}"

packages=(cmake make python3 emscripten node-acorn libeigen3-dev googletest)
if [ "$what" = test ] || [ "$what" = bench ]; then
  packages+=(chromium chromium-driver python3-selenium poppler-utils)
fi
if [ "$what" = test ]; then
  # Firefox is driven through its own Marionette server (Debian has no
  # geckodriver); WebKitGTK's browser needs an X display, which Xvfb gives.
  packages+=(firefox-esr webkit2gtk-driver xvfb fonts-noto-cjk fonts-arphic-ukai)
fi
source tools/install_missing.sh
install_missing "${packages[@]}"

# Debian's emscripten finds its acorn through Node's module path; its output
# runs under the machine's Node (20), whose own fetch it must not take for
# the browser's.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S web -B build-web -DCMAKE_BUILD_TYPE=Release >/dev/null
targets=(coilweb)
if [ "$what" = test ]; then targets+=(coilwizard-cli web_tests); fi
if [ "$what" = bench ]; then targets+=(coilwizard-cli); fi
cmake --build build-web -j"$(nproc)" --target "${targets[@]}"

# The site: every page, module, style and manifest of web/site/ (none named
# here, so that a new one cannot be left behind; an editor's backup or swap
# file beside them is not one of these and stays out), the calculating
# program, the pictures the windows show, the icons; the service worker's
# list of every file and a version from their contents.
site=build-web/site
rm -rf "$site"
mkdir -p "$site"
find web/site -maxdepth 1 -type f \( -name '*.html' -o -name '*.js' -o -name '*.css' -o -name '*.webmanifest' \) \
  -exec cp {} "$site/" \;
rm "$site/sw.js" # written below from it, with the list
cp build-web/coilweb.js build-web/coilweb.wasm "$site/"
for picture in secondary.gif spiral.gif section.gif sheet_coil.jpg intro_left.jpg intro_right.jpg \
  cap_ceramic.jpg cap_cbb81.jpg cap_cbb22.jpg cap_mkph.jpg cap_joke.jpg; do
  cp "resources/$picture" "$site/"
done
cp resources/icons/hicolor/128x128/apps/coilwizard.png "$site/icon-128.png"
cp resources/icons/hicolor/256x256/apps/coilwizard.png "$site/icon-256.png"
cp resources/web/icon-192.png resources/web/icon-512.png "$site/"
files=$(cd "$site" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
version=$(cd "$site" && cat $files | sha256sum | cut -c1-16)
list="\"./\""
for file in $files; do list+=", \"./$file\""; done
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|$list|" web/site/sw.js >"$site/sw.js"

case "$what" in
  build) ;;
  test)
    /usr/bin/python3 tests/web/web_test.py
    ;;
  bench)
    /usr/bin/python3 tools/web_bench.py
    ;;
  serve)
    echo "coilwizard: http://127.0.0.1:8080/"
    exec python3 -m http.server 8080 --bind 127.0.0.1 --directory "$site"
    ;;
  *)
    echo "usage: bash tools/web.sh [serve|build|test|bench]" >&2
    exit 2
    ;;
esac
