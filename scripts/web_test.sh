#!/usr/bin/env bash
# Builds the web-tests configuration: the web site (as scripts/web.sh builds it, from the same
# objects), the unit tests of the puzzle, the kit and the platform as WebAssembly for node, the
# browser halves of the pixel identity check and of the web benchmarks (bench/web); and runs them
# all with ctest: the unit tests under node, and in headless Chromium the play-through of the site
# and the pixel identity at 32 and 16 bits (the web.* tests, which install playwright-core with
# npm ci first). Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh webtest
export NODE_PATH=/usr/share/nodejs
jobs=$(nproc)

# The native build with its tests: the data and the icon the site packs, and the native halves of
# the pixel check and of the web benchmarks.
cmake --preset release -DBUILD_TESTING=ON >/dev/null
cmake --build --preset release -j"$jobs" --target game_art game_levels program_icon \
    plonka_native_replay plonka_native_frame_cost plonka_hint_time
emcmake cmake --preset web-tests >/dev/null
cmake --build --preset web-tests -j"$jobs"
ctest --preset web-tests -j"$jobs"
