#!/usr/bin/env bash
# Each host's system headers stay inside its own sources: SDL2 and X11 inside the SDL host
# (platform/host/sdl/) and the tools, Emscripten's inside the web host (platform/host/web/). No
# header or source of kit/, game/, vidsetup/ or any other room of platform/ may include them, and
# no header of the host may either (so they cannot leak through one).
set -euo pipefail
cd "$(dirname "$0")/.."

# Fails when a file outside the sources of host folder $2 includes a header matching pattern $3;
# $1 names what is confined, the rest are the folders checked beside platform/.
confine() {
    local what=$1 host=$2 pattern=$3
    shift 3
    local bad
    bad=$( { grep -rlE "$pattern" "$@" 2>/dev/null || true;
             grep -rlE "$pattern" platform --include='*.h' --include='*.cpp' 2>/dev/null |
                 grep -v "^platform/host/${host}/[^/]*\.cpp\$" || true; } )
    if [ -n "$bad" ]; then
        echo "${what} is included outside the ${host} host's sources (platform/host/${host}/*.cpp):" >&2
        echo "$bad" >&2
        return 1
    fi
    echo "${what} confined to the ${host} host's sources (platform/host/${host}/*.cpp)"
}

include='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]'
failed=0
confine "SDL2 or X11" sdl "${include}(SDL|X11/)" kit game vidsetup || failed=1
confine "Emscripten" web "${include}emscripten" kit game vidsetup tools || failed=1
exit "$failed"
