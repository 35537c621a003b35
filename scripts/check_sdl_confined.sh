#!/usr/bin/env bash
# SDL2 stays inside platform/ and the tools: no header or source of kit/, game/ or vidsetup/
# may include it, and no header of platform/ may either (so it cannot leak through one).
set -euo pipefail
cd "$(dirname "$0")/.."

pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]SDL'
bad=$( { grep -rlE "$pattern" kit game vidsetup 2>/dev/null || true;
         grep -lE "$pattern" platform/*.h 2>/dev/null || true; } )
if [ -n "$bad" ]; then
    echo "SDL2 is included outside platform/ sources:" >&2
    echo "$bad" >&2
    exit 1
fi
echo "SDL2 confined to platform/ sources"
