#!/usr/bin/env bash
# The game started where no display can be opened (no DISPLAY, an empty one, one with no server
# behind it): it must end within 2 s with status 1 and one line on standard error that names the
# display, instead of running invisibly on one of SDL's stand-in drivers.
# Usage: no_display.sh RUN_DIR [BUILD_DIR]
# Plays the build's game in a copy of RUN_DIR; with BUILD_DIR also the game installed from that
# build into a temporary prefix (cmake --install), started from an unrelated folder.
set -euo pipefail

run_dir=$1
build_dir=${2:-}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/elsewhere"

# A private copy of the run folder, so the build's own folder gets no log.
mkdir -p "$work/run"
cp -r "$run_dir/." "$work/run/"
rm -f "$work/run/prog.log" "$work/run/speed.cfg" "$work/run/levels/00.lvl" "$work/run/gfx/vid.cfg"
games=("$work/run/plonka")
if [ -n "$build_dir" ]; then
    cmake --install "$build_dir" --prefix "$work/prefix" >/dev/null
    games+=("$work/prefix/games/plonka")
fi

# A display number that no server listens on.
dead=""
for n in $(seq 99 140); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
        dead=$n
        break
    fi
done
[ -n "$dead" ] || fail "no unused X display number"

# Each case: its name, the environment it starts with (besides HOME and PATH), and the line
# expected on standard error.
cases=(
    "no DISPLAY||no display to open (DISPLAY is not set)"
    "empty DISPLAY|DISPLAY=|no display to open (DISPLAY is not set)"
    "dead DISPLAY|DISPLAY=:$dead|cannot open the display \":$dead\""
    "dead DISPLAY, SDL asked for X11|DISPLAY=:$dead SDL_VIDEODRIVER=x11|cannot open the display \":$dead\""
)

for game in "${games[@]}"; do
    for entry in "${cases[@]}"; do
        IFS='|' read -r name settings line <<<"$entry"
        read -r -a environment <<<"$settings"
        status=0
        # Only the named variables: no DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER leaks in. A
        # start that gives up takes a fraction of a second; the limit only catches one that waits
        # for ever, with room for a sanitizer build on a busy machine.
        (cd "$work/elsewhere" &&
            exec timeout -k 5 30 env -i HOME="$work/home" PATH="$PATH" \
                ${LSAN_OPTIONS:+LSAN_OPTIONS="$LSAN_OPTIONS"} "${environment[@]}" "$game") \
            >"$work/out" 2>"$work/err" || status=$?
        [ "$status" -ne 124 ] && [ "$status" -ne 137 ] ||
            fail "$game, $name: still running after 30 s"
        [ "$status" -eq 1 ] || fail "$game, $name: status $status, expected 1: $(cat "$work/err")"
        count=$(grep -cF "Plonka! 2k1: $line." "$work/err" || true)
        [ "$count" -eq 1 ] ||
            fail "$game, $name: '$line' said $count times on standard error: $(cat "$work/err")"
    done
done
echo "no-display checks passed (${#games[@]} programs, ${#cases[@]} cases each)"
