#!/usr/bin/env bash
# Installs the Debian 12 packages that are missing (run as root): `deps.sh play` only what
# building and playing need, `deps.sh test` (the default) also what the tests and benchmarks need,
# `deps.sh web` what the browser build needs beside the native one (Emscripten, node, the
# GoogleTest sources for its unit tests), `deps.sh webtest` also the browser its tests drive.
# Nothing is done when all are present.
set -euo pipefail

what=${1:-test}
# Compiler, build tools, SDL2, and FreeType with a font for the art generator.
packages=(
    cmake g++ make pkg-config
    libsdl2-dev
    libfreetype-dev fonts-dejavu-core
)
case "$what" in
play) ;;
test)
    # GoogleTest and Google Benchmark; a virtual X server, a window manager, input, window
    # properties and screenshots for the end-to-end tests and the start-time benchmark; the
    # validators of the desktop files and the package, dpkg-shlibdeps for its dependencies and
    # dpkg-buildflags for the hardening flags (a build without it uses a fixed copy of them);
    # clang-format for the format check.
    packages+=(
        googletest libgtest-dev libgmock-dev libbenchmark-dev clang-format
        xvfb openbox xdotool x11-apps x11-utils imagemagick
        desktop-file-utils appstream lintian dpkg-dev
    )
    ;;
web)
    packages+=(emscripten nodejs googletest)
    ;;
webtest)
    # Headless Chromium for the browser tests and benchmarks (node drives it).
    packages+=(emscripten nodejs googletest chromium)
    # npm installs the test's driver; Debian's node comes without it, other node packages with it.
    if ! command -v npm >/dev/null; then
        packages+=(npm)
    fi
    ;;
*)
    echo "usage: deps.sh [play|test|web|webtest]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages and not root: run as root, or install them yourself." >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
