#!/usr/bin/env bash
# Levels from outside the set end to end, under a virtual X server with real mouse input:
# faulty levels refused before any window with status 2; a level file played from the command
# line to solved and on to the menu, and a generated level (--random SEED) solved and the next
# seed's level begun, both by following the game's own hints (H, the move it logs). Each game
# ends with End and status 0, and the progress file is the same before and after.
# Usage: custom_levels.sh RUN_DIR LEVEL_SOURCE
set -euo pipefail

if [ -z "${PLONKA_CUSTOM_LEVELS_X:-}" ]; then
    command -v xvfb-run >/dev/null || { echo "FAIL: xvfb-run is missing" >&2; exit 1; }
    exec env PLONKA_CUSTOM_LEVELS_X=1 xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
        bash "$0" "$@"
fi

run_dir=$(cd "$1" && pwd)
level_source=$(realpath "$2")

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
command -v xdotool >/dev/null || fail "xdotool is missing"

work=$(mktemp -d)
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

cp -r "$run_dir/." "$work/"
rm -f "$work/prog.log" "$work/speed.cfg" "$work/gfx/vid.cfg"
# Progress at level 5 (three guarded copies), which no custom level may change.
printf "\\x$(printf %02x $(((5 + 11) ^ 0xA5)))\\x$(printf %02x $(((5 + 23) ^ 0xC3)))\\x$(printf %02x $(((5 + 37) ^ 0xE7)))" \
    >"$work/levels/00.lvl"
progress=$(od -An -tx1 "$work/levels/00.lvl")
cd "$work"
source "$(dirname "$0")/x_input.sh"

# Faulty levels: refused before any window, on standard error, with status 2.
printf 'moves: 1\n############\n##a#\n' >bad.txt
check_refused() {
    local expected=$1 status=0
    shift
    ./plonka "$@" >out.log 2>err.log || status=$?
    [ "$status" -eq 2 ] || fail "plonka $*: status $status, expected 2"
    grep -qF -- "$expected" err.log || fail "plonka $*: stderr lacks '$expected': $(cat err.log)"
    [ ! -e prog.log ] || fail "plonka $*: the game started"
}
check_refused "bad.txt:3:5: board row 2 has 4 cells, expected 12" --level bad.txt
check_refused "level code:2: cell value out of range" --level QD-
check_refused "no/such.txt: cannot read: No such file or directory" --level no/such.txt
check_refused "--moves needs a number of moves from 3 to 10" --random 4 --moves 11

wait_detail() { cat stderr.log; }
window_shown() {
    xdotool search --onlyvisible --name "Plonka! 2k1" >/dev/null 2>&1
}

# Starts the game with the arguments and waits until its window is shown, so that keys reach it.
start_game() {
    rm -f prog.log
    ./plonka "$@" >stdout.log 2>stderr.log &
    game_pid=$!
    wait_for "the game window" window_shown
}

end_game() {
    xdotool key End
    wait_for "the game to end after End" game_ended
    local status=0
    wait "$game_pid" || status=$?
    game_pid=""
    [ "$status" -eq 0 ] || fail "exit status $status: $(cat stderr.log)"
    [ "$(od -An -tx1 levels/00.lvl)" == "$progress" ] || fail "the progress file changed"
}

hint_count() {
    grep -c "^Hint: " prog.log || true
}
has_hints() {
    [ "$(hint_count)" -ge "$1" ]
}

# Solves the level on the board in the given number of moves, each the one the game's hint
# shows: H, then the move of the log's next hint line, written C,R>G for play_moves.
follow_hints() {
    local count=$1 hints move
    hints=$(hint_count)
    for _ in $(seq "$count"); do
        xdotool key h
        hints=$((hints + 1))
        wait_for "hint line $hints in prog.log" has_hints "$hints"
        move=$(grep "^Hint: " prog.log | sed -n "${hints}s/^Hint: the piece at column \([0-9]*\), row \([0-9]*\) toward column \([0-9]*\) .*/\1,\2>\3/p")
        [ -n "$move" ] || fail "no hint number $hints in the log: $(cat prog.log)"
        play_moves "$move"
    done
}

# A level file: straight into the level, solved by its hints, a click to the menu.
start_game --level "$level_source"
# The level is on the board, waiting for a move, from the switch to the in-game screen on.
wait_for_line prog.log " --- INGAME ---"
follow_hints "$(sed -n 's/^moves:[[:space:]]*//p' "$level_source")"
click_at 600 600
wait_for_line prog.log " --- MENU ---"
end_game

# A generated level, solved by its hints within its least, and on to the next seed's.
start_game --random 5 --moves 3
# The generated level is on the board, waiting for a move, once the log names it.
wait_for_line prog.log "Generated level, seed 5, least 3"
follow_hints 3
click_at 600 600
wait_for_line prog.log "Generating a level: seed 6, least 3"
end_game

echo "custom level checks passed"
