#!/usr/bin/env bash
# Dependencies run one way, tools -> game/shell -> game/puzzle -> kit -> platform: no file includes
# a header of a layer above its own, and no program source (game, kit, platform, vidsetup) includes
# the tools, which build on the game. The sound room stands beside them: the game's shell uses it,
# and it includes nothing of the project outside its own folder. Inside platform/ the rooms run one
# way too: win32 over the host
# interface and the pixels, each host over both; each room includes only what its rule allows.
set -euo pipefail
cd "$(dirname "$0")/.."

include='^[[:space:]]*#[[:space:]]*include[[:space:]]*"'
failed=0

# Each layer's folder and the include prefixes it must not use.
layers=(
    "game/puzzle|game/shell/ sound/"
    "kit|game/ sound/"
    "platform|kit/ game/ sound/"
    "sound|game/ kit/ platform/ tools/ vidsetup/"
    "game|tools/"
    "kit|tools/"
    "platform|tools/"
    "vidsetup|tools/"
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

# The rooms of game/puzzle/ and the rooms each may include: every room builds only on the rooms
# below it, the rules at the bottom.
puzzleRooms=(
    "rules|rules"
    "play|rules play"
    "search|rules play search"
    "hint|rules play search hint"
    "generator|rules play search generator"
    "custom|rules play search hint generator custom"
    "levels|rules play levels"
)
declare -A puzzleKnown=()
for rule in "${puzzleRooms[@]}"; do
    room=${rule%%|*}
    puzzleKnown[game/puzzle/${room}]=1
    allowed=" ${rule#*|} "
    while IFS= read -r -d '' file; do
        while IFS= read -r line; do
            target=$(sed -E 's/.*"([^"]*)".*/\1/' <<<"${line#*:}")
            targetRoom=$(cut -d/ -f3 <<<"$target")
            if [[ $target != */*/*/* ]] || [[ $allowed != *" ${targetRoom} "* ]]; then
                echo "game/puzzle/${room}/ may not include ${target}: ${file}:${line%%:*}" >&2
                failed=1
            fi
        done < <(grep -nE "${include}game/puzzle/" "$file" || true)
    done < <(find "game/puzzle/${room}" -maxdepth 1 -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
done
while IFS= read -r -d '' file; do
    if [ -z "${puzzleKnown[$(dirname "$file")]:-}" ]; then
        echo "game/puzzle/ file outside a room: ${file}" >&2
        failed=1
    fi
done < <(find game/puzzle -type f \( -name '*.h' -o -name '*.cpp' \) -print0)

# The rooms of platform/ (the files directly in each folder) and the platform headers each may
# include, as extended regular expressions. The pixels, at the bottom, include nothing of the
# others; the host interface in host/ may use their records; each host builds on both; win32/ is
# on top and sees the hosts only through the interface (which host runs is the build's choice).
# Nothing below win32/ includes it: the records they share live in the lowest room that uses them.
interface='platform/host/[a-z0-9_]+\.h'
rooms=(
    "platform/win32|platform/(win32|pixels)/|${interface}"
    "platform/host/sdl|platform/host/sdl/|${interface}|platform/pixels/"
    "platform/host/headless|platform/host/headless/|${interface}|platform/pixels/"
    "platform/host/web|platform/host/web/|${interface}|platform/pixels/"
    "platform/pixels|platform/pixels/"
    "platform/host|${interface}|platform/pixels/"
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

# Every source file of platform/ belongs to one of the rooms above: none at the top, none in a
# folder without rules.
declare -A known=()
for rule in "${rooms[@]}"; do
    known[${rule%%|*}]=1
done
while IFS= read -r -d '' file; do
    if [ -z "${known[$(dirname "$file")]:-}" ]; then
        echo "platform/ file outside a room: ${file}" >&2
        failed=1
    fi
done < <(find platform -type f \( -name '*.h' -o -name '*.cpp' \) -print0)

if ((failed)); then
    exit 1
fi
echo "Layers depend downward only: tools -> game/shell -> game/puzzle -> kit -> platform; sound stands alone"
echo "Puzzle rooms depend downward only: custom -> generator, hint -> search -> play -> rules; levels -> play"
echo "Platform rooms depend downward only: win32 -> host/<each> (through host) -> host -> pixels"
