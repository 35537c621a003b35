#!/usr/bin/env bash
# One table of folder cases run against both programs: vidsetup writes 16 into gfx/vid.cfg, and
# the game started from the same folder must open its display at 16 bits, while every other place
# the file could be keeps the 32 put there before. Needs an X display (run under xvfb-run).
# Usage: config_places.sh RUN_DIR
set -euo pipefail

run_dir=$(realpath "$1")

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

[ -n "${DISPLAY:-}" ] || fail "no DISPLAY: run under xvfb-run"

work=$(mktemp -d)
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null || true
    chmod -R u+w "$work" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The two ways the programs sit beside their data: the build's run folder, and installed.
copy_data() {
    mkdir -p "$1"
    cp -r "$run_dir/gfx" "$run_dir/logo" "$run_dir/levels" "$1/"
    rm -f "$1/gfx/vid.cfg" "$1/levels/00.lvl"
}
copy_data "$work/run"
cp "$run_dir/plonka" "$run_dir/vidsetup" "$work/run/"
copy_data "$work/prefix/share/games/plonka"
mkdir -p "$work/prefix/games"
cp "$run_dir/plonka" "$run_dir/vidsetup" "$work/prefix/games/"
declare -A programs=([build]="$work/run" [installed]="$work/prefix/games")
declare -A data=([build]="$work/run" [installed]="$work/prefix/share/games/plonka")

# Start folders: the build's run folder, an empty folder, a folder holding only gfx, and a
# write-protected run folder.
mkdir -p "$work/elsewhere" "$work/gfx-only/gfx"
copy_data "$work/protected"
chmod a-w "$work/protected" "$work/protected/gfx" "$work/protected/levels"
home="$work/home"
xdg="$work/xdg"

# Where the file is expected: in the start folder, the player's folder under HOME, or under
# XDG_DATA_HOME.
place() {
    case $1 in
    start) echo "$2/gfx/vid.cfg" ;;
    player) echo "$home/.local/share/plonka/gfx/vid.cfg" ;;
    xdg) echo "$xdg/plonka/gfx/vid.cfg" ;;
    esac
}

# Every place a vid.cfg could be read from in a case: the start folder, the data, the player's.
candidates() {
    local layout=$1 start=$2
    echo "$start/gfx/vid.cfg"
    echo "${data[$layout]}/gfx/vid.cfg"
    place player
    place xdg
}

# Starts the game, waits for its display line, stops it and prints the line.
display_line() {
    local start=$1
    shift
    (cd "$start" && exec env "$@" PLONKA_WINDOWED=1 "$game") >"$work/out" 2>"$work/err" &
    game_pid=$!
    for _ in $(seq 100); do
        grep -q "initialized\|failed" "$work/err" && break
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -TERM "$game_pid" 2>/dev/null || true
    for _ in $(seq 50); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
    grep -o "1024x768x[0-9]* [a-z]*" "$work/err" | head -1
}

# name | programs | start folder | environment (home, xdg or nohome) | where the file goes
cases="
run-folder            | build     | run       | home   | start
elsewhere             | build     | elsewhere | home   | player
gfx-only              | build     | gfx-only  | home   | player
protected-run-folder  | build     | protected | home   | player
elsewhere-xdg         | build     | elsewhere | xdg    | xdg
gfx-only-no-home      | build     | gfx-only  | nohome | start
installed-elsewhere   | installed | elsewhere | home   | player
installed-gfx-only    | installed | gfx-only  | home   | player
installed-in-run      | installed | run       | home   | start
installed-xdg         | installed | elsewhere | xdg    | xdg
"
while IFS=' |' read -r name layout start_name environment expected; do
    [ -n "$name" ] || continue
    start="$work/$start_name"
    game="${programs[$layout]}/plonka"
    vidsetup="${programs[$layout]}/vidsetup"

    rm -rf "$home" "$xdg"
    mkdir -p "$home" "$xdg"
    env_args=(HOME="$home" XDG_DATA_HOME=)
    case $environment in
    xdg) env_args=(HOME="$home" XDG_DATA_HOME="$xdg") ;;
    nohome) env_args=(HOME="$work/no-such-home" XDG_DATA_HOME=) ;;
    esac
    target=$(place "$expected" "$start")

    # Every other place holds 32 (no gfx folder is made where there is none), so reading any of
    # them shows as a 32-bit start.
    chmod u+w "$start" "$start/gfx" 2>/dev/null || true
    rm -f "$target"
    while read -r candidate; do
        if [ "$candidate" != "$target" ]; then
            case $candidate in
            "$home"/* | "$xdg"/*) mkdir -p "$(dirname "$candidate")" ;;
            esac
            [ ! -d "$(dirname "$candidate")" ] || printf 32 >"$candidate"
        fi
    done < <(candidates "$layout" "$start")
    [ "$start_name" != protected ] || chmod a-w "$start" "$start/gfx"

    status=0
    (cd "$start" && env "${env_args[@]}" "$vidsetup" 16) >"$work/out" 2>&1 || status=$?
    [ "$status" -eq 0 ] || fail "$name: vidsetup status $status: $(cat "$work/out")"
    [ "$(cat "$target" 2>/dev/null)" == "16" ] || fail "$name: vidsetup did not write $target"
    while read -r candidate; do
        [ "$candidate" == "$target" ] || [ ! -e "$candidate" ] ||
            [ "$(cat "$candidate")" == "32" ] || fail "$name: vidsetup wrote $candidate"
    done < <(candidates "$layout" "$start")

    line=$(display_line "$start" "${env_args[@]}")
    [ "$line" == "1024x768x16 initialized" ] ||
        fail "$name: the game did not read $target: '$line' $(cat "$work/err")"
    echo "ok: $name ($target)"
done <<<"$cases"
echo "vidsetup and the game agree in every folder case"
