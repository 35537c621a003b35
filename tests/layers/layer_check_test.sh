#!/usr/bin/env bash
# Plants one wrong include of each rule of scripts/check_layers.sh in a copy of the sources and
# expects the check to refuse it, naming the file; the unplanted copy must pass.
# Usage: layer_check_test.sh SOURCE_DIR
set -euo pipefail

source_dir=$1
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
for folder in game kit platform vidsetup tools scripts; do
    cp -r "$source_dir/$folder" "$copy/$folder"
done

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

bash "$copy/scripts/check_layers.sh" >/dev/null 2>&1 || fail "the unplanted copy does not pass"

# Planted file (beside the room's own files) | the include it holds.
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
)
for case in "${cases[@]}"; do
    planted=${case%%|*}
    target=${case#*|}
    printf '// Planted by the layer check test.\n#include "%s"\n' "$target" >"$copy/$planted"
    if output=$(bash "$copy/scripts/check_layers.sh" 2>&1); then
        fail "$planted including $target passes the layer check"
    fi
    grep -qF "$planted" <<<"$output" || fail "the layer check does not name $planted: $output"
    rm "$copy/$planted"
done
echo "The layer check refuses every planted include"
