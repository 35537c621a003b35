# Mouse input for the scripts that drive the real game under X (sourced, not run).

# A press long enough for a frame to see the button held, as a person's click is, then a pause
# for the game to act on it.
click_at() {
    xdotool mousemove "$1" "$2"
    sleep 0.2
    xdotool mousedown 1
    sleep 0.2
    xdotool mouseup 1
    sleep 0.3
}

# Plays moves written C,R>G (column, row, goal column) with the mouse: picks the piece up, sends
# it toward the goal column, and waits out the move. A cell step lasts 0.3 * speed ms and a
# vanishing 0.9 * speed ms: 4 s covers any move at the default speed.
play_moves() {
    local move column rest row goal
    for move in "$@"; do
        column=${move%%,*}
        rest=${move#*,}
        row=${rest%%>*}
        goal=${rest#*>}
        click_at $((60 * column - 6)) $((60 * row - 6))
        click_at $((60 * goal - 36)) $((60 * row - 6))
        sleep 4
    done
}
