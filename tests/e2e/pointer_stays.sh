#!/usr/bin/env bash
# The game never moves the player's pointer: under a window manager (openbox) on a 1920 x 1080
# screen, the pointer stays where it was through Alt+Enter from full screen to a window and back,
# each after a click in the game, and when End ends the game from full screen after a click. The
# game plays a level file, so that H (a hint, one line in the log) shows when the game has handled
# all input sent before it.
# Usage: pointer_stays.sh RUN_DIR LEVEL_FILE
set -euo pipefail

run_dir=$1
level_file=$(realpath "$2")

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in Xvfb openbox xdotool xprop; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/deps.sh installs it)"
done

work=$(mktemp -d)
game_pid=""
wm_pid=""
xvfb_pid=""
cleanup() {
    # A game left over by a failed check is killed outright: one stuck in a call to the display
    # or the session bus may not answer SIGTERM, and the wait below would never end.
    [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null || true
    for pid in "$game_pid" "$wm_pid" "$xvfb_pid"; do
        if [ -n "$pid" ]; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/run" "$work/home"
cp -r "$run_dir/." "$work/run/"
rm -f "$work/run/prog.log" "$work/run/speed.cfg" "$work/run/levels/00.lvl" "$work/run/gfx/vid.cfg"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"
unset PLONKA_WINDOWED SDL_VIDEODRIVER

# Xvfb picks a free display itself and writes its number to the given descriptor.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
source "$(dirname "$0")/x_input.sh"
wait_for "Xvfb to write its display number" test -s "$work/display"
export DISPLAY=":$(head -n 1 "$work/display")"

openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
wm_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}
wait_detail() { cat "$work/openbox.log"; }
wait_for "openbox to take the screen" wm_running

pointer() {
    xdotool getmouselocation | sed 's/^x:\([0-9-]*\) y:\([0-9-]*\) .*/\1 \2/'
}
# The pointer put at (x, y) is still there after the step that follows.
expect_pointer() {
    local step=$1 x=$2 y=$3 now
    now=$(pointer)
    [ "$now" == "$x $y" ] || fail "$step moved the pointer from ($x, $y) to (${now/ /, })"
}

(cd "$work/run" && exec ./plonka --fullscreen --level "$level_file") >"$work/stdout.log" \
    2>"$work/stderr.log" &
game_pid=$!
log="$work/run/prog.log"
wait_detail() { cat "$work/stderr.log"; }
window_shown() {
    window=$(xdotool search --onlyvisible --name "Plonka! 2k1" 2>/dev/null | head -n 1)
    [ -n "$window" ]
}
wait_for "the game window" window_shown
full_screen() {
    xprop -id "$window" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_FULLSCREEN
}
windowed() {
    xprop -id "$window" _NET_WM_STATE >/dev/null 2>&1 && ! full_screen
}
wait_for "the window full screen" full_screen
wait_for_line "$log" " --- INGAME ---"

# Presses H and waits for the hint's line in the log: input is handled in the order sent, so the
# game has then ended what came before, an Alt+Enter with the pointer put back included (the
# window manager's full-screen mark changes midway, while the pointer may stand elsewhere).
hints=0
hint_lines() {
    [ "$(grep -c "^Hint: " "$log" || true)" -ge "$hints" ]
}
handled() {
    hints=$((hints + 1))
    xdotool key h
    wait_for "hint line $hints in the log (after $1)" hint_lines
}

# A click where the level has nothing to press: picture (900, 100), right of the board, scaled
# by 1080 / 768 beside a bar of 240 pixels.
click_at 1506 141
xdotool mousemove 960 540
xdotool key alt+Return
handled "Alt+Enter to a window"
wait_for "the window manager to mark the window not full screen" windowed
expect_pointer "Alt+Enter to a window" 960 540

xdotool mousemove 1000 300
xdotool key alt+Return
handled "Alt+Enter to full screen"
wait_for "the window manager to mark the window full screen" full_screen
expect_pointer "Alt+Enter to full screen" 1000 300

click_at 1506 141
xdotool key End
wait_for "the game to end after End" game_ended
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "exit status $status: $(cat "$work/stderr.log")"
expect_pointer "End" 1506 141
echo "pointer checks passed"
