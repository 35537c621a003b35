#!/usr/bin/env bash
# Plants one wrong include of each rule of scripts/check_layers.sh in a copy of the sources and
# expects the check to refuse each, naming its file; the unplanted copy must pass.
# Usage: layer_check_test.sh SOURCE_DIR
set -euo pipefail

source_dir=$1
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
for folder in game kit platform sound vidsetup tools scripts; do
    cp -r "$source_dir/$folder" "$copy/$folder"
done

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

bash "$copy/scripts/check_layers.sh" >/dev/null 2>&1 || fail "the unplanted copy does not pass"

# Planted file (beside the room's own files) | the include it holds. Every case is planted at
# once, each file named by its case's number, and the one run of the check must name them all.
cases=(
    "game/puzzle/rules/planted.cpp|game/shell/menu.h"
    "kit/planted.cpp|game/puzzle/rules/board.h"
    "platform/win32/planted.cpp|kit/surface.h"
    "platform/pixels/planted.cpp|game/puzzle/rules/board.h"
    "game/shell/planted.cpp|tools/solver/solver.h"
    "kit/planted.h|tools/levels/level_image.h"
    "platform/host/planted.cpp|tools/levels/level_image.h"
    "vidsetup/planted.cpp|tools/levels/level_image.h"
    "game/puzzle/rules/planted.h|game/puzzle/play/headless_play.h"
    "game/puzzle/play/planted.cpp|game/puzzle/search/move_search.h"
    "game/puzzle/search/planted.cpp|game/puzzle/hint/hint.h"
    "game/puzzle/hint/planted.cpp|game/puzzle/generator/level_generator.h"
    "game/puzzle/generator/planted.cpp|game/puzzle/custom/custom_level.h"
    "game/puzzle/custom/planted.cpp|game/puzzle/levels/level_source.h"
    "game/puzzle/levels/planted.cpp|game/puzzle/search/move_search.h"
    "game/puzzle/planted.h|game/puzzle/rules/board.h"
    "game/puzzle/rules/planted.cpp|game/puzzle/board.h"
    "platform/win32/planted.cpp|platform/host/sdl/planted.h"
    "platform/pixels/planted.cpp|platform/host/planted.h"
    "platform/host/planted.cpp|platform/host/sdl/planted.h"
    "platform/host/sdl/planted.cpp|platform/host/web/planted.h"
    "platform/host/headless/planted.cpp|platform/host/sdl/planted.h"
    "platform/host/web/planted.cpp|platform/host/headless/planted.h"
    "platform/planted.h|platform/pixels/planted.h"
    "platform/pixels/planted.cpp|platform/win32/ddraw.h"
    "platform/host/sdl/planted.cpp|platform/win32/window.h"
    "sound/planted.cpp|kit/log.h"
    "game/puzzle/rules/planted.cpp|sound/mixer.h"
    "kit/planted.cpp|sound/mixer.h"
    "platform/host/planted.cpp|sound/mixer.h"
)
planted=()
for i in "${!cases[@]}"; do
    file=${cases[$i]%%|*}
    file="${file%/*}/planted_${i}.${file##*.}"
    planted+=("$file")
    printf '// Planted by the layer check test.\n#include "%s"\n' "${cases[$i]#*|}" >"$copy/$file"
done
if output=$(bash "$copy/scripts/check_layers.sh" 2>&1); then
    fail "the planted includes pass the layer check"
fi
for i in "${!cases[@]}"; do
    grep -qE "(^|[ :])${planted[$i]}(:|$)" <<<"$output" ||
        fail "the layer check lets ${planted[$i]} include ${cases[$i]#*|}: $output"
done
echo "The layer check refuses every planted include"
