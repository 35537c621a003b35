#!/usr/bin/env bash
# Damaged data end to end: for each row of the table, a copy of the run folder with one file
# damaged; the game starts on a virtual X server, is taken to the screen that loads the file and
# ended with End. Checked is what the player gets: for level files the message box or the running
# game and the exit status, for pictures and descriptions one line on standard error naming the
# file and a game that runs on and ends with status 0.
# Usage: damaged_data.sh RUN_DIR
set -euo pipefail

run_dir=$(cd "$1" && pwd)
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing" >&2; exit 1; }
done
for needed in plonka levels/01.lvl gfx/font.fnt logo/qzb.spr; do
    [ -e "$run_dir/$needed" ] || { echo "FAIL: $run_dir holds no $needed" >&2; exit 1; }
done

work=$(mktemp -d)
game_pid=""
xvfb_pid=""
# Kills the game and the message box it may have forked: while the box is up, the game waits for
# it and does not end on SIGTERM.
kill_game() {
    [ -n "$game_pid" ] || return 0
    pkill -KILL -P "$game_pid" 2>/dev/null || true
    kill -KILL "$game_pid" 2>/dev/null || true
}
cleanup() {
    kill_game
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number to the given descriptor, so a server
# that other tests start at the same time can never take the same number. Up to 30 s to start.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
source "$(dirname "$0")/x_input.sh"
wait_for "Xvfb to write its display number" test -s "$work/display"
export DISPLAY=":$(head -n 1 "$work/display")"

# Little-endian 32-bit value as printf escapes.
le32() {
    printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) \
        $(($1 >> 24 & 255))
}

# Damages, each applied to one file of the copy.
damage_missing() { rm -f "$1"; }
damage_empty() { : >"$1"; }
damage_truncate() { truncate -s "$2" "$1"; }
damage_garbage() { head -c 3000 <(yes 'no picture here') >"$1"; }
damage_drop_key() { sed -i "/^[[:space:]]*$2[[:space:]]*=/Id" "$1"; }
damage_set_key() { sed -i "s|^[[:space:]]*$2[[:space:]]*=.*|$2=${3//\\/\\\\}|I" "$1"; }
# Run-length data of 1 MiB (row ends, then the end of picture) claiming 16384 x 16384 pixels,
# 1 GiB decoded: refused before anything is allocated, so the game's peak memory stays that of
# an undamaged run.
damage_rle_mib_claim() {
    {
        printf 'BM'
        printf "$(le32 $((62 + 1048576)))$(le32 0)$(le32 62)$(le32 40)$(le32 16384)$(le32 16384)"
        printf '\x01\x00\x08\x00'
        printf "$(le32 1)$(le32 1048576)$(le32 2835)$(le32 2835)$(le32 2)$(le32 0)"
        printf '\x00\x00\x00\x00\xff\xff\xff\x00'
        head -c $((1048576 - 2)) /dev/zero
        printf '\x00\x01'
    } >"$1"
}
# 1 KB of run-length data claiming 8192 x 8192 pixels.
damage_rle_claim() {
    {
        printf 'BM'
        printf "$(le32 1024)$(le32 0)$(le32 62)$(le32 40)$(le32 8192)$(le32 8192)"
        printf '\x01\x00\x08\x00'
        printf "$(le32 1)$(le32 962)$(le32 2835)$(le32 2835)$(le32 2)$(le32 0)"
        printf '\x00\x00\x00\x00\xff\xff\xff\x00'
        for _ in $(seq 480); do printf '\xff\x01'; done
        printf '\x00\x01'
    } >"$1"
}

# file | damage and its arguments | screen that loads it | expected line on standard error
# (an extended regular expression; empty: none) | exit status | the most the game's peak
# resident memory may reach, in MiB (empty: not measured)
cases=(
    'gfx/menuback.bmp|missing|menu|gfx\\menuback\.bmp: file missing|0'
    'logo/backgr.bmp|truncate 5000|intro|logo\\backgr\.bmp: not a \.bmp picture|0'
    'gfx/menuback.bmp|rle_claim|menu|gfx\\menuback\.bmp: not a \.bmp picture|0'
    'gfx/menuback.bmp|rle_mib_claim|menu|gfx\\menuback\.bmp: not a \.bmp picture|0|256'
    'gfx/font.bmp|garbage|menu|gfx\\font\.bmp: not a \.bmp picture|0'
    'gfx/font.fnt|missing|menu|gfx\\font\.fnt: file missing|0'
    'gfx/font.fnt|drop_key Kernings|menu|gfx\\font\.fnt: a required key|0'
    'gfx/mbuttons.spr|drop_key Frames|menu|gfx\\mbuttons\.spr: a required key|0'
    'gfx/mbuttons.spr|empty|menu|gfx\\mbuttons\.spr: a required key|0'
    'logo/qzb.spr|set_key SpriteBitmap logo\nothere.bmp|intro|logo\\nothere\.bmp: file missing|0'
    'gfx/cursor.bmp|rle_claim|menu|gfx\\cursor\.bmp: not a \.bmp picture|0'
    'levels/01.lvl|truncate 100|level|levels\\01\.lvl: only 100 of its 173 bytes|0'
    'levels/01.lvl|empty|level|levels\\01\.lvl: only 0 of its 173 bytes|0'
    'levels/01.lvl|missing|level|levels\\01\.lvl: No such file|1'
)

window_open() {
    xdotool search --name '^Plonka! 2k1$' >/dev/null 2>&1
}
log_has() {
    grep -qx -- "$1" "$folder/prog.log" 2>/dev/null
}
stderr_has() {
    grep -qE -- "$1" "$work/stderr.log" 2>/dev/null
}
has_picture() {
    import -window root "$work/picture.png" && [ "$(identify -format '%k' "$work/picture.png")" -gt 16 ]
}

# Each wait (x_input.sh's poll) stops early, with status 1, once the game has ended: a damaged
# level may end it, and the row's checks then tell what happened.

# Ends the game: dismisses the missing-level message box ("Exiting now...", "Files Missing!")
# if one shows, or presses End when the game is expected to run on (saw_box tells which
# happened). Waits up to 60 s for the game to end.
end_game() {
    local expected_status=$1 box="" pressed=no deadline=$((SECONDS + e2e_wait_limit))
    saw_box=no
    while [ "$SECONDS" -lt "$deadline" ]; do
        kill -0 "$game_pid" 2>/dev/null || return 0
        # xdotool's search does not see the box (it has no class), the window tree does.
        box=$(xwininfo -root -tree 2>/dev/null | awk '/"Exiting now/ {print $1; exit}' || true)
        if [ -n "$box" ]; then
            saw_box=yes
            xdotool windowfocus --sync "$box" key Return 2>/dev/null || true
        elif [ "$expected_status" == 0 ] && [ "$pressed" == no ]; then
            xdotool key End
            pressed=yes
        fi
        sleep 0.1
    done
    return 1
}

failures=0
for row in "${cases[@]}"; do
    IFS='|' read -r file damage screen expected status max_mib <<<"$row"
    name="$file, $damage"
    folder="$work/run"
    rm -rf "$folder"
    mkdir -p "$folder"
    cp -r "$run_dir/." "$folder/"
    rm -f "$folder/prog.log" "$folder/speed.cfg" "$folder/levels/00.lvl" "$folder/gfx/vid.cfg"
    read -r -a words <<<"$damage"
    "damage_${words[0]}" "$folder/$file" "${words[@]:1}"

    (cd "$folder" && exec ./plonka) >"$work/stdout.log" 2>"$work/stderr.log" &
    game_pid=$!
    poll window_open || true
    poll log_has ' --- INTRO ---' || true
    if [ "$screen" != intro ]; then
        xdotool key Escape # to the menu
        poll log_has ' --- MENU ---' || true
    fi
    if [ "$screen" == level ]; then
        # Input is taken in order: a click after the menu's log line reaches the menu.
        click_at 300 390 # PLAY
        poll log_has ' --- INGAME ---' || true
    fi
    # The line is written once the screen has tried the file (every row names one).
    [ -z "$expected" ] || poll stderr_has "$expected" || true
    running=yes
    kill -0 "$game_pid" 2>/dev/null || running=no
    peak_kib=$(awk '/^VmHWM:/ {print $2}' "/proc/$game_pid/status" 2>/dev/null || true)
    end_game "$status" || { echo "FAIL [$name]: the game did not end"; kill_game; }
    actual=0
    wait "$game_pid" || actual=$?
    game_pid=""
    problems=()
    [ "$actual" == "$status" ] || problems+=("exit status $actual, expected $status")
    if [ "$status" == 0 ] && [ "$running" == no ]; then
        problems+=("the game had ended before End")
    fi
    # The message shows in a box, or on standard error where no box can be shown.
    if [ "$status" == 1 ] && [ "$saw_box" == no ] &&
        ! grep -q 'Exiting now\.\.\.: Files Missing!' "$work/stderr.log"; then
        problems+=("no message")
    fi
    if [ -n "$max_mib" ]; then
        if [ -z "$peak_kib" ]; then
            problems+=("no peak memory to read")
        elif [ "$peak_kib" -gt $((max_mib * 1024)) ]; then
            problems+=("peak memory $((peak_kib / 1024)) MiB, at most $max_mib MiB expected")
        fi
    fi
    if [ -n "$expected" ]; then
        count=$(grep -cE "$expected" "$work/stderr.log" || true)
        [ "$count" == 1 ] || problems+=("'$expected' on standard error $count times")
    fi
    if [ ${#problems[@]} -gt 0 ]; then
        failures=$((failures + 1))
        printf 'FAIL [%s]: %s\n  stderr: %s\n' "$name" "${problems[*]}" "$(cat "$work/stderr.log")"
    else
        echo "ok [$name]: $(grep -E "$expected" "$work/stderr.log" || echo "exit status $actual")${peak_kib:+, peak memory $((peak_kib / 1024)) MiB}"
    fi
done

# A file size limit of 0: every write fails (prog.log stays empty), but the game plays on and ends
# normally instead of being killed by SIGXFSZ.
rm -rf "$folder"
mkdir -p "$folder"
cp -r "$run_dir/." "$folder/"
rm -f "$folder/prog.log"
(ulimit -f 0 && cd "$folder" && exec ./plonka) >"$work/stdout.log" 2>"$work/stderr.log" &
game_pid=$!
# No log to follow (every write fails): the menu's picture, reached with Escape after the intro's
# first picture, shows that the game lived through the writes of both screen switches. The
# intro draws no pointer and nothing moves in its top-left corner, so the pointer at (10, 10)
# appears only on the menu.
poll window_open || true
poll has_picture || true
before=$(screen_at 10 10 16 16)
xdotool key Escape
xdotool mousemove 10 10
poll screen_differs 10 10 "$before" || true
running=yes
kill -0 "$game_pid" 2>/dev/null || running=no
end_game 0 || kill_game
actual=0
wait "$game_pid" || actual=$?
game_pid=""
if [ "$running" == yes ] && [ "$actual" == 0 ] && [ ! -s "$folder/prog.log" ]; then
    echo "ok [file size limit 0]"
else
    failures=$((failures + 1))
    echo "FAIL [file size limit 0]: running $running, exit status $actual, prog.log $(wc -c <"$folder/prog.log" 2>/dev/null || echo missing) bytes"
fi

[ "$failures" == 0 ] || { echo "$failures damaged-data case(s) failed" >&2; exit 1; }
echo "damaged-data cases passed"
