#!/usr/bin/env bash
# Builds the web site (scripts/web.sh), then the web-tests configuration: the unit tests of the
# puzzle, the kit and the platform as WebAssembly for node, the browser halves of the pixel
# identity check and of the web benchmarks (bench/web); and runs them all with ctest: the unit
# tests under node, and in headless Chromium the play-through of the site and the pixel identity
# at 32 and 16 bits (the web.* tests, which install playwright-core with npm ci first). Exits
# non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh webtest
# The native build with its tests, which hold the native half of the pixel check (web.sh keeps
# the settings of a build folder it finds).
cmake --preset release -DBUILD_TESTING=ON >/dev/null
bash scripts/web.sh
export NODE_PATH=/usr/share/nodejs
jobs=$(nproc)

cmake --build --preset release -j"$jobs" --target plonka_native_replay plonka_native_frame_cost \
    plonka_hint_time
emcmake cmake --preset web-tests >/dev/null
cmake --build --preset web-tests -j"$jobs"
ctest --preset web-tests -j"$jobs"
