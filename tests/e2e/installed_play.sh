#!/usr/bin/env bash
# Plays the installed game end to end: installs the build into a temporary prefix (cmake
# --install) or unpacks the Debian package and the data package it depends on there (dpkg-deb
# -x), then plays it through with play_through.sh as an unprivileged user with a fresh HOME,
# started in an unrelated folder. Checks that the player's files land under that HOME and nothing
# under the prefix changes.
# Usage: installed_play.sh install BUILD_DIR LEVEL_SOURCE SCREENSHOT_DIR
#        installed_play.sh deb PACKAGE LEVEL_SOURCE SCREENSHOT_DIR
set -euo pipefail

mode=$1
source=$2
level_source=$3
shots=$4
here=$(dirname "$0")

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
prefix="$work/prefix"
case "$mode" in
install)
    cmake --install "$source" --prefix "$prefix" >/dev/null
    game="$prefix/games/plonka"
    ;;
deb)
    # The data package of the same version, beside the game's package.
    data_package="$(dirname "$source")/plonka-data_$(dpkg-deb -f "$source" Version)_all.deb"
    [ -f "$data_package" ] || fail "no data package $data_package"
    dpkg-deb -x "$source" "$prefix"
    dpkg-deb -x "$data_package" "$prefix"
    game="$prefix/usr/games/plonka"
    ;;
*) fail "unknown mode $mode" ;;
esac
[ -x "$game" ] || fail "no program at $game"

# An unprivileged player when run as root; otherwise the caller already is one.
player=""
if [ "$(id -u)" -eq 0 ]; then
    player=nobody
fi
home="$work/home"
elsewhere="$work/elsewhere"
mkdir -p "$home" "$elsewhere"
if [ -n "$player" ]; then
    chown "$player" "$home"
    # Nothing under the prefix may be written; as the player it cannot be anyway, so the check
    # below also shows that the game does not try and fail there.
    chmod -R a+rX "$prefix"
fi

listing() {
    find "$prefix" -printf '%p %s %m %T@\n' | sort
}
before=$(listing)

E2E_GAME="$game" E2E_START_DIR="$elsewhere" E2E_HOME="$home" E2E_AS_USER="$player" \
    E2E_FILES_DIR="$home/.local/share/plonka" \
    bash "$here/play_through.sh" /nonexistent "$level_source" "$shots"

[ "$(listing)" == "$before" ] || fail "files under the prefix changed: $(diff <(echo "$before") <(listing))"
[ -z "$(ls -A "$elsewhere")" ] || fail "files written in the start folder: $(ls -A "$elsewhere")"
echo "installed game ($mode) passed"
