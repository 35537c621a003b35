#!/usr/bin/env bash
# End-to-end run with keys alone: the pointer is parked in a corner as the game starts and never
# moved. Intro -> menu -> options (speed by the slider's keys) -> menu -> levels 1 to 3 from
# their stored solutions, with UNDO and RESTART on level 3 -> MENU -> credits, which end the game.
# Checks prog.log, speed.cfg, the progress file, the counters after UNDO and RESTART, and that
# the pointer is still where it was parked at the end of play.
# Usage: keys.sh RUN_DIR LEVEL_DIR (LEVEL_DIR holds the level sources NN.txt with "solution:")
set -euo pipefail

run_dir=$1
level_dir=$2

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/deps.sh installs it)"
done

export SDL_AUDIODRIVER=dummy

work=$(mktemp -d)
game_pid=""
xvfb_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

cp -r "$run_dir/." "$work/"
rm -f "$work/prog.log" "$work/speed.cfg" "$work/levels/00.lvl" "$work/gfx/vid.cfg"
log="$work/prog.log"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
source "$(dirname "$0")/x_input.sh"
wait_for "Xvfb to write its display number" test -s "$work/display"
export DISPLAY=":$(head -n 1 "$work/display")"
xdotool getdisplaygeometry >/dev/null 2>&1 || fail "Xvfb does not answer on $DISPLAY"

has_picture() {
    import -window root "$work/first.png" && [ "$(identify -format '%k' "$work/first.png")" -gt 16 ]
}

(cd "$work" && exec ./plonka) >"$work/stdout.log" 2>"$work/stderr.log" &
game_pid=$!
wait_detail() { cat "$work/stderr.log"; }
wait_for "the game's first picture" has_picture

# The pointer is parked in a corner of the full-screen window (which keeps the keys' focus) once
# the window is up (SDL may centre it as the window goes full screen), and not moved again.
park=(1023 767)
pointer_parked() {
    [ "$(xdotool getmouselocation --shell | grep -E '^(X|Y)=' | tr '\n' ' ')" == \
        "X=${park[0]} Y=${park[1]} " ]
}
xdotool mousemove "${park[@]}"
wait_for "the pointer parked" pointer_parked

# Keys one after another, as a player types them.
keys() {
    xdotool key --delay 15 "$@"
}

# The counters beside the board: LEVEL and MOVES.
level_counter=(860 290 64 48)
moves_counter=(860 420 64 48)
counter_changed() {
    [ "$(screen_at "$@")" != "$saved_counter" ]
}
moves_shown() {
    [ "$(screen_at "${moves_counter[@]}")" == "$1" ]
}

# The board with its counters, unchanged over half a second: nothing falls, slides or vanishes
# (a cell step, the slowest change, takes at most 0.4 s at the slowest speed).
board_at_rest() {
    local first second third
    first=$(screen_at 24 24 900 720)
    sleep 0.25
    second=$(screen_at 24 24 900 720)
    sleep 0.25
    third=$(screen_at 24 24 900 720)
    [ "$first" == "$second" ] && [ "$second" == "$third" ]
}

# Key presses that play the move C,R>G from wherever the cursor stands: up and left into the
# corner (clamped), to the piece, Enter, the goal column, Enter.
move_keys() {
    local column rest row goal sequence=()
    column=${1%%,*}
    rest=${1#*,}
    row=${rest%%>*}
    goal=${rest#*>}
    for _ in $(seq 11); do sequence+=(Up Left); done
    for _ in $(seq 2 "$column"); do sequence+=(Right); done
    for _ in $(seq 2 "$row"); do sequence+=(Down); done
    sequence+=(Return)
    if [ "$goal" -gt "$column" ]; then
        for _ in $(seq $((column + 1)) "$goal"); do sequence+=(Right); done
    else
        for _ in $(seq $((goal + 1)) "$column"); do sequence+=(Left); done
    fi
    sequence+=(Return)
    echo "${sequence[@]}"
}

# Plays one move by keys and waits until MOVES has counted it and the board is at rest.
play_move() {
    saved_counter=$(screen_at "${moves_counter[@]}")
    # shellcheck disable=SC2046 # one key a word
    keys $(move_keys "$1")
    wait_for "move $1 counted" counter_changed "${moves_counter[@]}"
    wait_for "the board at rest after move $1" board_at_rest
}

solution_of() {
    local moves
    moves=$(sed -n 's/^solution:[[:space:]]*//p' "$level_dir/$1.txt")
    [ -n "$moves" ] || fail "no solution line in $level_dir/$1.txt"
    echo "$moves"
}

# Enter closes the solved panel: the next level's number shows.
next_level() {
    saved_counter=$(screen_at "${level_counter[@]}")
    keys Return
    wait_for "the next level after the solved panel" counter_changed "${level_counter[@]}"
    wait_for "the next level at rest" board_at_rest
}

# Intro skipped by Enter; the menu's highlight starts on PLAY: Down is OPTIONS.
keys Return
wait_for_line "$log" " --- MENU ---"
keys Down Return
wait_for_line "$log" " --- OPTIONS ---"
# From the standard 500: ten steps toward FAST (200), one back (230), READY.
keys Prior Right Return
wait_for_line "$log" " --- MENU ---" 2
speed=$(head -n 1 "$work/speed.cfg")
[ "$speed" == "230" ] || fail "speed.cfg: $(cat -A "$work/speed.cfg")"

# PLAY, and the chooser's level 1.
keys Return
wait_for_line "$log" " --- INGAME ---"
keys space
wait_for "level 1 at rest" board_at_rest

for level in 01 02; do
    for move in $(solution_of "$level"); do
        play_move "$move"
    done
    next_level
done

# Level 3: its first move undone with U, played again and undone by RESTART, then solved.
read -r -a moves_of_three <<<"$(solution_of 03)"
start_moves=$(screen_at "${moves_counter[@]}")
play_move "${moves_of_three[0]}"
keys u
wait_for "MOVES back after UNDO" moves_shown "$start_moves"
wait_for "the board at rest after UNDO" board_at_rest
play_move "${moves_of_three[0]}"
keys r
wait_for "MOVES back after RESTART" moves_shown "$start_moves"
wait_for "the board at rest after RESTART" board_at_rest
for move in "${moves_of_three[@]}"; do
    play_move "$move"
done
next_level

# MENU from level 4, then EXIT (two below PLAY) and Enter on the credits.
keys q
wait_for_line "$log" " --- MENU ---" 3
keys Down Down Return
wait_for_line "$log" " --- OUTRO ---"
# Checked while the game runs: a full-screen window that closes may move the pointer.
pointer_parked || fail "the pointer moved: $(xdotool getmouselocation)"
keys Return
wait_for "the game to end from the credits" game_ended
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "exit status $status: $(cat "$work/stderr.log")"

expected=$'\n--- Programmstart ---\n\n1024x768x32 initialized...\n --- INTRO ---\n --- MENU ---\n --- OPTIONS ---\n --- MENU ---\n --- INGAME ---\n --- MENU ---\n --- OUTRO ---\n\nProgrammende eingeleitet...\n\n--- Programmende ---\n\n'
actual=$(cat "$log"; echo x)
actual=${actual%x}
[ "$actual" == "$expected" ] || fail "prog.log differs: $(cat -A "$log")"

# The progress file holds level 4 three times (addends 11, 23, 37; masks 0xA5, 0xC3, 0xE7).
progress=$(od -An -tu1 "$work/levels/00.lvl" | tr -s ' ' | sed 's/^ //;s/ $//')
expected_progress="$(((4 + 11) ^ 0xA5)) $(((4 + 23) ^ 0xC3)) $(((4 + 37) ^ 0xE7))"
[ "$progress" == "$expected_progress" ] || fail "progress file: $progress, expected $expected_progress"


echo "e2e keys passed"
