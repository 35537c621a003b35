# Input and waits for the scripts that drive the real game under X (sourced, not run).
#
# A wait polls what the game shows or writes (a log line, a window, the screen's pixels, its
# exit) every 0.1 s, up to E2E_WAIT_LIMIT seconds (60 by default: a sanitizer build on a loaded
# machine is several times slower), and never assumes that some time is enough. While the
# sourcing script's game_pid names a process, a wait also stops as soon as that process ends.

e2e_wait_limit=${E2E_WAIT_LIMIT:-60}

# Runs the command until it succeeds. Status 1 once the limit has passed or the game has ended
# (the command is tried once more after the end, for what the game did last).
poll() {
    local deadline=$((SECONDS + e2e_wait_limit))
    until "$@"; do
        if [ -n "${game_pid:-}" ] && ! kill -0 "$game_pid" 2>/dev/null; then
            "$@"
            return
        fi
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# Polls the command; fails the script naming what it waited for, and why it stopped.
wait_for() {
    local what=$1
    shift
    poll "$@" && return 0
    local why="not within $e2e_wait_limit s"
    if [ -n "${game_pid:-}" ] && ! kill -0 "$game_pid" 2>/dev/null; then
        why="the game ended"
    fi
    echo "FAIL: waited for $what: $why" >&2
    # A script may define wait_detail to print what helps (the game's standard error, say).
    if declare -F wait_detail >/dev/null; then
        wait_detail >&2
    fi
    exit 1
}

# Whether FILE holds LINE as a whole line at least COUNT times (default 1).
has_line() {
    local count
    count=$(grep -cxF -- "$2" "$1" 2>/dev/null) || count=0
    [ "$count" -ge "${3:-1}" ]
}

# Waits until FILE holds LINE COUNT times (default 1): the screen switches are lines of prog.log.
wait_for_line() {
    wait_for "line '$2' ${3:-1} time(s) in $1 (it holds: $(tr '\n' '|' <"$1" 2>/dev/null))" \
        has_line "$@"
}

game_ended() {
    ! kill -0 "$game_pid" 2>/dev/null
}

# A digest of the screen's pixels in the W x H rectangle at (X, Y).
screen_at() {
    import -window root -crop "$3x$4+$1+$2" rgb:- 2>/dev/null | md5sum
}

screen_differs() {
    [ "$(screen_at "$1" "$2" 16 16)" != "$3" ]
}

# Moves the pointer to (X, Y) and waits until the screen shows the game's pointer there, in a
# frame drawn after all the input sent before. The game draws its own pointer on the menu, the
# options and the in-game screen; (X, Y) must be a point where nothing else changes and where
# the pointer is not drawn yet.
point_at() {
    local before
    before=$(screen_at "$1" "$2" 16 16)
    xdotool mousemove "$1" "$2"
    wait_for "the game's pointer drawn at ($1, $2)" screen_differs "$1" "$2" "$before"
}

# A click: pointer, press and release sent at once. No press duration is needed: the game's
# loop runs a frame before it takes a release of a button pressed since the last frame, so the
# frame sees the button held however quickly it was let go (RunMessagePass). Input is taken in
# the order sent, so a click after a screen's log line reaches that screen.
click_at() {
    xdotool mousemove "$1" "$2" mousedown 1 mouseup 1
}

# The in-game screen, where a move's end shows: the MOVES counter and the parking point of the
# pointer, in the right-hand column beside the board, where nothing else is drawn.
e2e_counter=(860 420 64 48)
e2e_park=(960 100)
e2e_arrow=""

# Whether the move has ended: the MOVES counter no longer shows what it showed before the move,
# and the pointer at the parking point is the arrow again (during a move and until its pieces
# have settled and vanished it is the hourglass). The counter is read first, so the arrow is
# seen in the same frame or a later one.
move_ended() {
    [ "$(screen_at "${e2e_counter[@]}")" != "$1" ] &&
        [ "$(screen_at "${e2e_park[@]}" 16 16)" == "$e2e_arrow" ]
}

# Plays moves written C,R>G (column, row, goal column) with the mouse on the in-game screen
# while it waits for a move (the arrow shown): picks the piece up, sends it toward the goal
# column, parks the pointer and waits until the move has ended. The first call learns the arrow
# at the parking point: the pointer must not be there yet.
play_moves() {
    local move column rest row goal counter
    if [ -z "$e2e_arrow" ]; then
        point_at "${e2e_park[@]}"
        e2e_arrow=$(screen_at "${e2e_park[@]}" 16 16)
    fi
    for move in "$@"; do
        column=${move%%,*}
        rest=${move#*,}
        row=${rest%%>*}
        goal=${rest#*>}
        counter=$(screen_at "${e2e_counter[@]}")
        click_at $((60 * column - 6)) $((60 * row - 6))
        click_at $((60 * goal - 36)) $((60 * row - 6))
        xdotool mousemove "${e2e_park[@]}"
        wait_for "the end of move $move (MOVES counter changed, arrow pointer)" \
            move_ended "$counter"
    done
}
