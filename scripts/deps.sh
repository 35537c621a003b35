#!/usr/bin/env bash
# Installs the Debian 12 packages that building, playing and testing need (run as root).
# Only packages that are missing are installed; nothing is done when all are present.
set -euo pipefail

packages=(
    cmake g++ make pkg-config
    libsdl2-dev
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    libfreetype-dev fonts-dejavu-core
    xvfb xdotool x11-apps imagemagick
)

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
