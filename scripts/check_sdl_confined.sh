#!/usr/bin/env bash
# SDL2 and X11 stay inside the SDL host (platform/host/sdl/) and the tools: no header or source of
# kit/, game/, vidsetup/ or any other room of platform/ may include them, and no header of the SDL
# host may either (so they cannot leak through one).
set -euo pipefail
cd "$(dirname "$0")/.."

pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL|X11/)'
bad=$( { grep -rlE "$pattern" kit game vidsetup 2>/dev/null || true;
         grep -rlE "$pattern" platform --include='*.h' --include='*.cpp' 2>/dev/null |
             grep -v '^platform/host/sdl/[^/]*\.cpp$' || true; } )
if [ -n "$bad" ]; then
    echo "SDL2 or X11 is included outside the SDL host's sources (platform/host/sdl/*.cpp):" >&2
    echo "$bad" >&2
    exit 1
fi
echo "SDL2 and X11 confined to the SDL host's sources (platform/host/sdl/*.cpp)"
