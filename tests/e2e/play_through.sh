#!/usr/bin/env bash
# End-to-end run: starts plonka full screen on Xvfb, plays intro -> menu -> options (slider) ->
# menu -> level 1 (its stored solution, then the next level) -> menu, quits with End, and checks
# the screenshots, prog.log, speed.cfg and the progress file it leaves, and that the window
# carries an icon.
# Usage: play_through.sh RUN_DIR LEVEL_SOURCE SCREENSHOT_DIR
# By default the game runs in a private copy of RUN_DIR. An installed game is played instead
# when these are set (RUN_DIR is then not used):
#   E2E_GAME        the program to start
#   E2E_START_DIR   the folder to start it in
#   E2E_FILES_DIR   where its log, speed and progress are expected
#   E2E_AS_USER     the account to run it as (needs root; ignored when empty)
#   E2E_HOME        HOME for the game
set -euo pipefail

run_dir=$1
level_source=$2
shots=$3

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in Xvfb xdotool xprop import compare; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/deps.sh installs it)"
done

# SDL's silent audio driver: the log then reads the same on a machine with or without sound.
export SDL_AUDIODRIVER=dummy

work=$(mktemp -d)
mkdir -p "$shots"
game_pid=""
xvfb_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

game=${E2E_GAME:-}
if [ -z "$game" ]; then
    # A private copy of the run folder, so the build's own folder gets no log or saved files.
    cp -r "$run_dir/." "$work/"
    rm -f "$work/prog.log" "$work/speed.cfg" "$work/levels/00.lvl" "$work/gfx/vid.cfg"
    game=./plonka
fi
start_dir=${E2E_START_DIR:-$work}
files=${E2E_FILES_DIR:-$work}
runner=(env)
if [ -n "${E2E_HOME:-}" ]; then
    runner+=("HOME=$E2E_HOME")
fi
if [ -n "${E2E_AS_USER:-}" ]; then
    runner=(setpriv --reuid="$E2E_AS_USER" --regid="$(id -g "$E2E_AS_USER")" --clear-groups
        "${runner[@]}")
fi

# Xvfb picks a free display itself and writes its number to the given descriptor, so a server
# that other tests start at the same time can never take the same number.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
source "$(dirname "$0")/x_input.sh"
wait_for "Xvfb to write its display number" test -s "$work/display"
export DISPLAY=":$(head -n 1 "$work/display")"
xdotool getdisplaygeometry >/dev/null 2>&1 || fail "Xvfb does not answer on $DISPLAY"

shot() {
    import -window root "$shots/$1.png"
}

has_picture() {
    import -window root "$work/first.png" && [ "$(identify -format '%k' "$work/first.png")" -gt 16 ]
}

(cd "$start_dir" && exec "${runner[@]}" "$game") >"$work/stdout.log" 2>"$work/stderr.log" &
game_pid=$!
log="$files/prog.log"
wait_detail() { cat "$work/stderr.log"; }
wait_for "the game's first picture" has_picture

# The window hands the program's 64 x 64 icon to the desktop.
# The whole answer is kept: cutting it short with head would end xprop with SIGPIPE.
icon=$(xprop -name "Plonka! 2k1" _NET_WM_ICON 2>&1 || true)
[[ "$icon" == *"Icon (64 x 64)"* ]] || fail "no window icon: ${icon:0:200}"

shot intro
xdotool key Escape
wait_for_line "$log" " --- MENU ---"
point_at 10 10
shot menu

# Options: drag the slider to x = 500 (speed 691), then the ready button.
click_at 400 520
wait_for_line "$log" " --- OPTIONS ---"
# Points inside the panel, where the flying stones pass behind it: the first shows the options
# screen drawn, the second the slider's click taken.
point_at 200 300
click_at 500 440
point_at 200 250
shot options
click_at 510 510

# Play: the chooser's play button, then level 1's stored solution.
wait_for_line "$log" " --- MENU ---" 2
click_at 300 390
wait_for_line "$log" " --- INGAME ---"
point_at 1000 300
click_at 512 430
point_at 1000 200
shot level

solution=$(sed -n 's/^solution:[[:space:]]*//p' "$level_source")
[ -n "$solution" ] || fail "no solution line in $level_source"
# shellcheck disable=SC2086 # one move a word
play_moves $solution
shot solved
click_at 600 600 # the next level: progress becomes 2
click_at 950 730 # the in-game menu button
wait_for_line "$log" " --- MENU ---" 3
xdotool key End
wait_for "the game to end after End" game_ended
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "exit status $status: $(cat "$work/stderr.log")"

# The log: start, display, one line per screen switch in order, shut-down.
expected=$'\n--- Programmstart ---\n\n1024x768x32 initialized...\n --- INTRO ---\n --- MENU ---\n --- OPTIONS ---\n --- MENU ---\n --- INGAME ---\n --- MENU ---\n\nProgrammende eingeleitet...\n\n--- Programmende ---\n\n'
actual=$(cat "$files/prog.log"; echo x)
actual=${actual%x}
[ "$actual" == "$expected" ] || fail "prog.log differs: $(cat -A "$files/prog.log")"

# speed.cfg from the slider at x = 500.
speed=$(cat "$files/speed.cfg"; echo x)
speed=${speed%x}
[ "$speed" == $'691\n\n//Use a Number between 175 and 1279' ] || fail "speed.cfg: $(cat -A "$files/speed.cfg")"

# The progress file holds level 2 three times (addends 11, 23, 37; masks 0xA5, 0xC3, 0xE7).
progress=$(od -An -tu1 "$files/levels/00.lvl" | tr -s ' ' | sed 's/^ //;s/ $//')
expected_progress="$(((2 + 11) ^ 0xA5)) $(((2 + 23) ^ 0xC3)) $(((2 + 37) ^ 0xE7))"
[ "$progress" == "$expected_progress" ] || fail "progress file: $progress, expected $expected_progress"

# Screenshots: every screen shows a full picture, and each differs from the one before.
previous=""
for name in intro menu options level solved; do
    colours=$(identify -format '%k' "$shots/$name.png")
    [ "$colours" -gt 16 ] || fail "$name.png has only $colours colours"
    if [ -n "$previous" ]; then
        diff=$(compare -metric AE "$shots/$previous.png" "$shots/$name.png" null: 2>&1 || true)
        [ "${diff%% *}" != "0" ] || fail "$name.png equals $previous.png"
    fi
    previous=$name
done

echo "e2e play-through passed; screenshots in $shots"
