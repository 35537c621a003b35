#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: once in the release build
# and once under AddressSanitizer + UndefinedBehaviorSanitizer; then the browser build and its
# tests. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh test
bash scripts/check_sdl_confined.sh
bash scripts/check_layers.sh
bash scripts/check_format.sh

# The window tests that open a real X11 window need a display: without one, the tests run under
# a virtual X server (the end-to-end test starts its own either way). It never resets: a server
# that resets whenever its last client leaves refuses connections for a moment, and tests running
# side by side come and go.
run_tests=(ctest)
if [ -z "${DISPLAY:-}" ]; then
    run_tests=(xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp -noreset" ctest)
fi

# Leaks inside system libraries (D-Bus, X, Mesa) are not the game's: LeakSanitizer skips them.
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp"
jobs=$(nproc)
for preset in release asan; do
    echo "=== ${preset}: configure and build ==="
    cmake --preset "${preset}" >/dev/null
    cmake --build --preset "${preset}" -j "${jobs}"
    echo "=== ${preset}: tests ==="
    "${run_tests[@]}" --preset "${preset}" -j "${jobs}"
done

# The browser build: its unit tests under node, the play-through in headless Chromium and the
# pixel identity of the browser's pictures with the native ones.
echo "=== web: build and tests ==="
bash scripts/web_test.sh
