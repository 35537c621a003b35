#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: once in the release build
# and once under AddressSanitizer + UndefinedBehaviorSanitizer. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
bash scripts/check_sdl_confined.sh

jobs=$(nproc)
for preset in release asan; do
    echo "=== ${preset}: configure and build ==="
    cmake --preset "${preset}" >/dev/null
    cmake --build --preset "${preset}" -j "${jobs}"
    echo "=== ${preset}: tests ==="
    ctest --preset "${preset}" -j "${jobs}"
done
