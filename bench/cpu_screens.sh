#!/usr/bin/env bash
# Prints the share of one core that plonka uses on each screen at rest under Xvfb (intro, menu,
# options, a level at rest, the same with the keys' cursor shown, carrying a stone, stones
# falling), the time from start until its window is mapped and until its first frame is drawn
# (seen from the X server by plonka_first_frame, bench/start; bench/start_time.sh takes the median
# of several starts), and its peak resident memory.
# Usage: cpu_screens.sh RUN_DIR LEVEL_SOURCE [SECONDS]
# Starts its own Xvfb on a free display, runs the game from a private copy of RUN_DIR, walks the
# screens with xdotool as a player would (level 1 is played with the first move of the solution
# in LEVEL_SOURCE, data/levels/01.txt), and reads the process's user and system time (all its
# threads) from /proc twice, SECONDS apart (5 by default; falls are measured for 2 s during the
# move), then quits the game with End.
set -euo pipefail

run_dir=${1:?usage: cpu_screens.sh RUN_DIR LEVEL_SOURCE [SECONDS]}
level_source=${2:?usage: cpu_screens.sh RUN_DIR LEVEL_SOURCE [SECONDS]}
seconds=${3:-5}

fail() {
    echo "FAIL: $*" >&2
    [ -f "${work:-}/run/prog.log" ] && cat "$work/run/prog.log" >&2
    [ -f "${work:-}/xvfb.log" ] && cat "$work/xvfb.log" >&2
    exit 1
}

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || fail "$tool is missing"
done
[ -x "$run_dir/plonka" ] || fail "no plonka in $run_dir"
first_frame=${PLONKA_FIRST_FRAME:-$run_dir/../bench/start/plonka_first_frame}
[ -x "$first_frame" ] || fail "no $first_frame (build the target plonka_first_frame)"

work=$(mktemp -d)
game_pid=""
xvfb_pid=""
cleanup() {
    if [ -n "$game_pid" ]; then
        kill "$game_pid" 2>/dev/null || true
        wait "$game_pid" 2>/dev/null || true
    fi
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'fail "the step at line $LINENO failed"' ERR

# A private copy of the run folder, so the build's own folder gets no log or saved files.
mkdir "$work/run"
cp -r "$run_dir/." "$work/run/"
# The game's first-run defaults: full screen at 1024 x 768 x 32, the standard speed.
rm -f "$work/run/prog.log" "$work/run/speed.cfg" "$work/run/levels/00.lvl" "$work/run/gfx/vid.cfg"

source "$(dirname "$0")/xvfb_display.sh"
start_xvfb "$work"

# The game is started by plonka_first_frame, which prints when the X server mapped its window
# and when the first frame was drawn into it, and leaves the game running.
"$first_frame" --dir "$work/run" --stdout "$work/stdout.log" --stderr "$work/stderr.log" \
    --pid-file "$work/game.pid" -- ./plonka || fail "no frame at start: $(cat "$work/stderr.log")"
game_pid=$(<"$work/game.pid")
sleep 2
kill -0 "$game_pid" 2>/dev/null || fail "the game ended at start: $(cat "$work/stderr.log")"

ticks_per_second=$(getconf CLK_TCK)
# User plus system time of the whole process in clock ticks (fields 14 and 15 of its stat line;
# the command name in field 2 is skipped past its closing parenthesis).
cpu_ticks() {
    local stat
    stat=$(<"/proc/$game_pid/stat")
    stat=${stat##*) }
    # shellcheck disable=SC2086
    set -- $stat
    echo $((${12} + ${13}))
}
# Prints the share of one core used over the given seconds, under the given name.
measure() {
    local ticks_before wall_before ticks_after wall_after
    ticks_before=$(cpu_ticks)
    wall_before=$(date +%s%N)
    sleep "$2"
    ticks_after=$(cpu_ticks)
    wall_after=$(date +%s%N)
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended during the measurement of $1"
    awk -v name="$1" -v ticks=$((ticks_after - ticks_before)) -v hz="$ticks_per_second" \
        -v ns=$((wall_after - wall_before)) \
        'BEGIN { printf "%-10s CPU: %5.1f %% of one core\n", name, 100 * (ticks / hz) / (ns / 1e9) }'
}
source "$(dirname "$0")/../tests/e2e/x_input.sh"

xdotool mousemove 10 10
measure intro "$seconds"
xdotool key Escape
sleep 2
measure menu "$seconds"
click_at 400 520
sleep 1
measure options "$seconds"
click_at 510 510
click_at 300 390
sleep 0.5
click_at 512 430
xdotool mousemove 1000 300
sleep 1
measure level "$seconds"
# The same level at rest with the keys' cell cursor shown (a key moves it; the arrow hides).
xdotool key Right
sleep 1
measure cursor "$seconds"

# The first move of the stored solution: column,row>goal column.
move=$(sed -n 's/^solution:[[:space:]]*//p' "$level_source" | awk '{ print $1 }')
[ -n "$move" ] || fail "no solution line in $level_source"
column=${move%%,*}
rest=${move#*,}
row=${rest%%>*}
goal=${rest#*>}
click_at $((60 * column - 6)) $((60 * row - 6))
xdotool mousemove $((60 * column + 20)) $((60 * row - 6))
sleep 0.5
measure carrying "$seconds"
xdotool mousemove $((60 * goal - 36)) $((60 * row - 6))
sleep 0.2
xdotool mousedown 1
sleep 0.2
xdotool mouseup 1
measure falls 2

echo "peak resident memory: $(awk '/^VmHWM/ { print $2, $3 }' "/proc/$game_pid/status")"
xdotool key End
for _ in $(seq 50); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
