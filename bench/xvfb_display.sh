# A private Xvfb for the benchmark scripts (sourced, not run; the script defines fail).

# Starts Xvfb at 1024 x 768 x 24 on the first free display, with its display number and log in
# directory $1, sets xvfb_pid and exports DISPLAY.
start_xvfb() {
    local dir=$1 number
    # Xvfb picks the first free display itself and writes its number to the given descriptor.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$dir/display" ] && break
        sleep 0.1
    done
    [ -s "$dir/display" ] || fail "Xvfb did not start: $(cat "$dir/xvfb.log")"
    number=$(head -n 1 "$dir/display")
    export DISPLAY=":$number"
}
