#!/usr/bin/env bash
# Prints the time from plonka's start until its window is mapped and until its first frame is
# drawn into it, under Xvfb without a window manager and then under openbox (as a player's desktop
# has one), as the median of several starts each; with more than one run folder the starts of the
# folders take turns, so that builds are compared under the same machine load.
# Usage: start_time.sh [-n RUNS] RUN_DIR...
# Each start uses a private copy of its run folder with the first-run defaults (full screen,
# 1024 x 768 x 32) and one Xvfb for all; the times are seen from the X server by
# plonka_first_frame (bench/start), which times the game's own window, not the frame a window
# manager draws around it, taken from the first run folder's build
# (RUN_DIR/../bench/start/plonka_first_frame) unless PLONKA_FIRST_FRAME names it.
set -euo pipefail

runs=5
if [ "${1:-}" = "-n" ]; then
    runs=${2:?usage: start_time.sh [-n RUNS] RUN_DIR...}
    shift 2
fi
[ $# -ge 1 ] || {
    echo "usage: start_time.sh [-n RUNS] RUN_DIR..." >&2
    exit 2
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

first_frame=${PLONKA_FIRST_FRAME:-$1/../bench/start/plonka_first_frame}
[ -x "$first_frame" ] || fail "no $first_frame (build the target plonka_first_frame)"
command -v Xvfb >/dev/null || fail "Xvfb is missing"
command -v openbox >/dev/null || fail "openbox is missing (scripts/deps.sh installs it)"
for run_dir in "$@"; do
    [ -x "$run_dir/plonka" ] || fail "no plonka in $run_dir"
done

work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
game_pid=""
# Ends the game of the last start and waits until it is gone (it is not this shell's child).
stop_game() {
    [ -n "$game_pid" ] || return 0
    kill "$game_pid" 2>/dev/null || true
    for _ in $(seq 100); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.05
    done
    game_pid=""
}
cleanup() {
    stop_game
    if [ -n "$wm_pid" ]; then
        kill "$wm_pid" 2>/dev/null || true
        wait "$wm_pid" 2>/dev/null || true
    fi
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/xvfb_display.sh"
start_xvfb "$work"

# The player's files kept in the work folder, so that no start finds them from an earlier one.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"
mkdir -p "$HOME"

# Runs every round of starts and adds "MANAGER INDEX MAPPED FRAME" for each to $work/all.
time_starts() {
    local manager=$1 round index run_dir
    for round in $(seq "$runs"); do
        index=0
        for run_dir in "${run_dirs[@]}"; do
            index=$((index + 1))
            rm -rf "$work/run"
            mkdir "$work/run"
            cp -r "$run_dir/." "$work/run/"
            rm -f "$work/run/prog.log" "$work/run/speed.cfg" "$work/run/levels/00.lvl" \
                "$work/run/gfx/vid.cfg"
            "$first_frame" --dir "$work/run" --stdout "$work/stdout.log" \
                --stderr "$work/stderr.log" --pid-file "$work/game.pid" -- ./plonka >"$work/times" ||
                fail "start $round of $run_dir ($manager): $(cat "$work/stderr.log")"
            game_pid=$(<"$work/game.pid")
            awk -v w="$manager" -v i="$index" '/mapped/ { m = $(NF - 1) }
                /first frame/ { f = $(NF - 1) } END { print w, i, m, f }' "$work/times" \
                >>"$work/all"
            stop_game
        done
    done
}

# Starts openbox on the display and waits until it manages it.
start_openbox() {
    openbox >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
        sleep 0.1
    done
    fail "openbox did not start: $(cat "$work/openbox.log")"
}

run_dirs=("$@")
echo "load average before: $(cut -d ' ' -f 1-3 /proc/loadavg)"
time_starts none
start_openbox
time_starts openbox
echo "load average after: $(cut -d ' ' -f 1-3 /proc/loadavg)"

for manager in none openbox; do
    index=0
    for run_dir in "$@"; do
        index=$((index + 1))
        awk -v w="$manager" -v i="$index" -v name="$run_dir" '
            function median(list, n,    sorted, k, j, t) {
                for (k = 1; k <= n; ++k) sorted[k] = list[k]
                for (k = 2; k <= n; ++k)
                    for (j = k; j > 1 && sorted[j - 1] > sorted[j]; --j) {
                        t = sorted[j]; sorted[j] = sorted[j - 1]; sorted[j - 1] = t
                    }
                return n % 2 ? sorted[(n + 1) / 2] : (sorted[n / 2] + sorted[n / 2 + 1]) / 2
            }
            $1 == w && $2 == i { ++n; mapped[n] = $3; frame[n] = $4; all = all " " $4 }
            END {
                printf "%s, %s: start to window mapped %.1f ms, to first frame shown %.1f ms (median of %d; frames:%s)\n",
                    name, w == "none" ? "no window manager" : "openbox", median(mapped, n),
                    median(frame, n), n, all
            }' "$work/all"
    done
done
