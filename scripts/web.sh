#!/usr/bin/env bash
# Builds the game for a web browser: installs what is missing, builds the native tools and draws
# the data (build/release), then the WebAssembly game (build/web), and leaves a static site in
# build/web/site: `python3 -m http.server -d build/web/site 8000`, then open
# http://localhost:8000/. The tests of the browser build are scripts/web_test.sh's.
set -euo pipefail
cd "$(dirname "$0")/.."

if (($#)); then
    echo "usage: web.sh" >&2
    exit 2
fi

bash scripts/deps.sh play
bash scripts/deps.sh web
# Debian's Emscripten optimizer needs node modules (acorn) from Debian's folder.
export NODE_PATH=/usr/share/nodejs
jobs=$(nproc)

# A build folder made before keeps its settings (with or without tests); a new one is made as the
# play command makes it, without the tests.
if [ ! -f build/release/CMakeCache.txt ]; then
    cmake --preset release -DBUILD_TESTING=OFF
fi
cmake --build --preset release -j"$jobs" --target game_art game_levels program_icon

emcmake cmake --preset web
cmake --build --preset web -j"$jobs"
echo "The site is in build/web/site: python3 -m http.server -d build/web/site 8000"
