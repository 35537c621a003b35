#!/usr/bin/env bash
# Every tracked C++ file is formatted as .clang-format says (a dry run: nothing is rewritten).
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run --Werror "${files[@]}"; then
    echo "Files above drift from .clang-format: run clang-format -i on them" >&2
    exit 1
fi
echo "C++ files match .clang-format"
