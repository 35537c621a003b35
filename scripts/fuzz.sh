#!/usr/bin/env bash
# Longer fuzz run: builds the libFuzzer targets with clang and runs each for SECONDS (default 300).
# New inputs go to build/fuzz/corpus/<target>; the committed seeds in fuzz/corpus stay as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}

bash scripts/deps.sh
for p in clang libclang-rt-14-dev; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$p"
    fi
done

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"
for target in bmp profile sprite font level; do
    name=plonka_fuzz_${target}
    corpus="$PWD/build/fuzz/corpus/${name}"
    mkdir -p "$corpus" "$PWD/build/fuzz/artifacts"
    echo "=== ${name}: ${seconds} s ==="
    "build/fuzz/fuzz/${target}/${name}" -max_total_time="${seconds}" \
        -artifact_prefix="$PWD/build/fuzz/artifacts/${name}-" \
        "$corpus" "$PWD/fuzz/corpus/${name}"
done
