#!/usr/bin/env bash
# Prints the share of one core that plonka uses while it idles in the main menu under Xvfb.
# Usage: cpu_menu.sh RUN_DIR [SECONDS]
# Starts its own Xvfb on a free display, runs the game from a private copy of RUN_DIR, skips the
# intro with Escape, lets the menu settle, then reads the process's user and system time (all its
# threads) from /proc twice, SECONDS apart (10 by default), and quits the game with End.
set -euo pipefail

run_dir=${1:?usage: cpu_menu.sh RUN_DIR [SECONDS]}
seconds=${2:-10}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || fail "$tool is missing"
done
[ -x "$run_dir/plonka" ] || fail "no plonka in $run_dir"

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

# A private copy of the run folder, so the build's own folder gets no log or saved files.
mkdir "$work/run"
cp -r "$run_dir/." "$work/run/"

# Xvfb picks the first free display itself and writes its number to the given descriptor.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n 1 "$work/display")"

(cd "$work/run" && exec ./plonka) >"$work/stdout.log" 2>"$work/stderr.log" &
game_pid=$!
sleep 2
kill -0 "$game_pid" 2>/dev/null || fail "the game ended at start: $(cat "$work/stderr.log")"
xdotool key Escape
sleep 2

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

ticks_before=$(cpu_ticks)
wall_before=$(date +%s%N)
sleep "$seconds"
ticks_after=$(cpu_ticks)
wall_after=$(date +%s%N)
kill -0 "$game_pid" 2>/dev/null || fail "the game ended during the measurement"

xdotool key End
for _ in $(seq 50); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done

awk -v ticks=$((ticks_after - ticks_before)) -v hz="$ticks_per_second" \
    -v ns=$((wall_after - wall_before)) \
    'BEGIN { printf "menu CPU: %.1f %% of one core\n", 100 * (ticks / hz) / (ns / 1e9) }'
