#!/usr/bin/env bash
# Longer fuzz run: builds the libFuzzer targets with clang and runs each in turn on one core for
# SECONDS (default 300), or until RUNS inputs when given; then prints runs and runs per second per
# target. New inputs go to build/fuzz/corpus/<target>; the committed seeds in fuzz/corpus stay as
# they are (add the ones that reach new coverage with -merge=1, see README).
# Usage: scripts/fuzz.sh [SECONDS] [RUNS] [TARGET...]   (targets: bmp profile sprite font level code)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
runs=${2:--1}
shift $(($# < 2 ? $# : 2))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(bmp profile sprite font level code)

bash scripts/deps.sh
for p in clang libclang-rt-14-dev; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$p"
    fi
done

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target "${targets[@]/#/plonka_fuzz_}"
logs="$PWD/build/fuzz/logs"
mkdir -p "$logs" "$PWD/build/fuzz/artifacts"
failed=0
for target in "${targets[@]}"; do
    name=plonka_fuzz_${target}
    corpus="$PWD/build/fuzz/corpus/${name}"
    mkdir -p "$corpus"
    echo "=== ${name}: ${seconds} s ==="
    "build/fuzz/fuzz/${target}/${name}" -max_total_time="${seconds}" -runs="${runs}" \
        -artifact_prefix="$PWD/build/fuzz/artifacts/${name}-" \
        "$corpus" "$PWD/fuzz/corpus/${name}" 2>&1 | tee "$logs/${name}.log" || failed=1
done

echo "=== summary ==="
printf '%-22s %12s %10s %10s %8s\n' target runs seconds runs/s cov
for target in "${targets[@]}"; do
    name=plonka_fuzz_${target}
    log="$logs/${name}.log"
    # libFuzzer ends with "Done N runs in S second(s)"; the last status line holds the coverage.
    done_line=$(grep -E '^Done [0-9]+ runs in [0-9]+ second' "$log" | tail -1 || true)
    total=$(echo "$done_line" | awk '{print $2}')
    secs=$(echo "$done_line" | awk '{print $5}')
    cov=$(grep -oE 'cov: [0-9]+' "$log" | tail -1 | awk '{print $2}')
    rate="-"
    if [ -n "$total" ] && [ -n "$secs" ] && [ "$secs" -gt 0 ]; then
        rate=$((total / secs))
    fi
    printf '%-22s %12s %10s %10s %8s\n' "$name" "${total:-crashed}" "${secs:--}" "$rate" "${cov:--}"
done
exit "$failed"
