#!/usr/bin/env bash
# Installs what building and playing need, builds the game without its tests and starts it from
# its run folder. Arguments go to the game (for instance --windowed).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh play
cmake --preset release -DBUILD_TESTING=OFF >/dev/null
cmake --build --preset release -j "$(nproc)"
cd build/release/run
exec ./plonka "$@"
