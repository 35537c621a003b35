#!/usr/bin/env bash
# Dependencies run one way, game/shell -> game/puzzle -> kit -> platform: no file includes a
# header of a layer above its own.
set -euo pipefail
cd "$(dirname "$0")/.."

# Each layer's folder and the include prefixes it must not use.
layers=(
    "game/puzzle|game/shell/"
    "kit|game/"
    "platform|kit/ game/"
)
failed=0
for rule in "${layers[@]}"; do
    folder=${rule%%|*}
    for above in ${rule#*|}; do
        hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"${above}" "$folder" \
               --include='*.h' --include='*.cpp' || true)
        if [ -n "$hits" ]; then
            echo "${folder}/ includes ${above} (a layer above it):" >&2
            echo "$hits" >&2
            failed=1
        fi
    done
done
if ((failed)); then
    exit 1
fi
echo "Layers depend downward only: game/shell -> game/puzzle -> kit -> platform"
