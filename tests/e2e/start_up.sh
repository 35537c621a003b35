#!/usr/bin/env bash
# The programs from the command line, without a display: --help and --version, an unknown
# option, a level file that cannot be read, no data anywhere (the message names the folders
# searched, status 1), and vidsetup of an installed game writing where the game reads.
# Usage: start_up.sh PLONKA VIDSETUP
set -euo pipefail

plonka=$(realpath "$1")
vidsetup=$(realpath "$2")

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export DISPLAY= WAYLAND_DISPLAY= SDL_VIDEODRIVER=x11 HOME="$work/home" XDG_DATA_HOME=
mkdir -p "$work/home" "$work/elsewhere"
cd "$work/elsewhere"

# Each case: the arguments, the expected status, text expected on stdout, on stderr.
check() {
    local expected_status=$1 out_text=$2 err_text=$3
    shift 3
    local status=0
    "$@" >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -eq "$expected_status" ] || fail "$*: status $status, expected $expected_status"
    [ -z "$out_text" ] || grep -qF -- "$out_text" "$work/out" ||
        fail "$*: stdout lacks '$out_text': $(cat "$work/out")"
    [ -z "$err_text" ] || grep -qF -- "$err_text" "$work/err" ||
        fail "$*: stderr lacks '$err_text': $(cat "$work/err")"
}
check 0 "Usage: plonka [--windowed | --fullscreen]" "" "$plonka" --help
check 0 "plonka (Plonka! 2k1) " "" "$plonka" --version
check 0 "plonka (Plonka! 2k1) " "" "$plonka" --windowed --version
check 2 "" "unknown argument '--frobnicate'" "$plonka" --frobnicate
# A level file that cannot be read is named as such, a control character in its name escaped;
# --help and --version are never taken as the level.
check 2 "" "missing.txt: cannot read: No such file or directory" "$plonka" --level missing.txt
check 2 "" 'a\x1bb.txt: cannot read: No such file or directory' "$plonka" --level $'a\x1bb.txt'
! grep -q $'\x1b' "$work/err" || fail "a control character written raw: $(cat -v "$work/err")"
check 0 "Usage: plonka [--windowed | --fullscreen]" "" "$plonka" --level --help
check 0 "plonka (Plonka! 2k1) " "" "$plonka" --level --version
[ -z "$(find "$work/elsewhere" "$work/home" -mindepth 1)" ] || fail "files written by --help or --version"

# No data anywhere: the program alone in a folder, started from another one.
mkdir -p "$work/lonely/bin"
cp "$plonka" "$work/lonely/bin/plonka"
check 1 "" "Folders searched:" "$work/lonely/bin/plonka"
for folder in "$work/elsewhere" "$work/lonely/bin" "$work/lonely/share/games/plonka"; do
    grep -qF "  $folder" "$work/err" || fail "the message does not name $folder: $(cat "$work/err")"
done
[ -z "$(find "$work/elsewhere" "$work/home" -mindepth 1)" ] || fail "files written without data"

# vidsetup installed beside the game's data writes into the player's folder.
mkdir -p "$work/prefix/games" "$work/prefix/share/games/plonka/"{gfx,logo,levels}
cp "$vidsetup" "$work/prefix/games/vidsetup"
check 0 "" "" "$work/prefix/games/vidsetup" 16
[ "$(cat "$work/home/.local/share/plonka/gfx/vid.cfg")" == "16" ] || fail "vidsetup wrote elsewhere"
[ ! -e "$work/prefix/share/games/plonka/gfx/vid.cfg" ] || fail "vidsetup wrote into the data"
echo "start-up checks passed"
