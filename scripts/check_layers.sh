#!/usr/bin/env bash
# Dependencies run one way, game/shell -> game/puzzle -> kit -> platform: no file includes a
# header of a layer above its own. Inside platform/ the rooms run one way too: win32 over the host
# interface and the pixels, each host over both; each room includes only what its rule allows.
set -euo pipefail
cd "$(dirname "$0")/.."

include='^[[:space:]]*#[[:space:]]*include[[:space:]]*"'
failed=0

# Each layer's folder and the include prefixes it must not use.
layers=(
    "game/puzzle|game/shell/"
    "kit|game/"
    "platform|kit/ game/"
)
for rule in "${layers[@]}"; do
    folder=${rule%%|*}
    for above in ${rule#*|}; do
        hits=$(grep -rnE "${include}${above}" "$folder" --include='*.h' --include='*.cpp' || true)
        if [ -n "$hits" ]; then
            echo "${folder}/ includes ${above} (a layer above it):" >&2
            echo "$hits" >&2
            failed=1
        fi
    done
done

# The rooms of platform/ (the files directly in each folder) and the platform headers each may
# include, as extended regular expressions. win32/ sees the hosts only through the interface in
# host/ (which host runs is the build's choice). Below win32/ the rooms use of the API only its
# records and constants (win_types.h, ddraw.h, d3d.h, window.h), never its calls.
vocabulary='platform/win32/(win_types|ddraw|d3d|window)\.h'
rooms=(
    "platform/win32|platform/(win32|pixels)/|platform/host/[a-z0-9_]+\.h"
    "platform/host/sdl|platform/host/sdl/|platform/host/[a-z0-9_]+\.h|platform/pixels/|${vocabulary}"
    "platform/host/headless|platform/host/headless/|platform/host/[a-z0-9_]+\.h|platform/pixels/|${vocabulary}"
    "platform/pixels|platform/pixels/|${vocabulary}"
    "platform/host|platform/host/[a-z0-9_]+\.h|${vocabulary}"
)
for rule in "${rooms[@]}"; do
    room=${rule%%|*}
    allowed="^(${rule#*|})"
    while IFS= read -r -d '' file; do
        while IFS= read -r line; do
            target=$(sed -E 's/.*"([^"]*)".*/\1/' <<<"${line#*:}")
            if [[ $target == platform/* ]] && ! [[ $target =~ $allowed ]]; then
                echo "${room}/ may not include ${target}: ${file}:${line%%:*}" >&2
                failed=1
            fi
        done < <(grep -nE "${include}platform/" "$file" || true)
    done < <(find "$room" -maxdepth 1 -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
done

# No source file sits at the top of platform/: every one belongs to a room.
loose=$(find platform -maxdepth 1 -type f \( -name '*.h' -o -name '*.cpp' \))
if [ -n "$loose" ]; then
    echo "platform/ files outside a room:" >&2
    echo "$loose" >&2
    failed=1
fi

if ((failed)); then
    exit 1
fi
echo "Layers depend downward only: game/shell -> game/puzzle -> kit -> platform"
echo "Platform rooms depend downward only: win32 -> host interface, pixels; host/<each> -> host, pixels"
