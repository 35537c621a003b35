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
