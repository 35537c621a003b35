#!/usr/bin/env bash
# The game's sound end to end under a virtual X server, through SDL's disk audio driver (48 kHz
# stereo floats written to a file as they play): the level-1 solve by clicks sounds after each
# action and is silent at rest; with --mute it is silent throughout; with a driver that does not
# exist the game plays to the end with status 0 and says once that it has no sound.
# Usage: sound.sh RUN_DIR LEVEL_SOURCE
set -euo pipefail

if [ -z "${PLONKA_SOUND_X:-}" ]; then
    command -v xvfb-run >/dev/null || { echo "FAIL: xvfb-run is missing" >&2; exit 1; }
    exec env PLONKA_SOUND_X=1 xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
        bash "$0" "$@"
fi

here=$(cd "$(dirname "$0")" && pwd)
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
rm -f "$work/prog.log" "$work/speed.cfg" "$work/sound.cfg" "$work/levels/00.lvl" "$work/gfx/vid.cfg"
cd "$work"
source "$here/x_input.sh"
wait_detail() { cat stderr.log; }

audio=$work/audio.raw
export SDL_DISKAUDIOFILE=$audio
# One second of the file: 48000 frames of two 4-byte floats.
second=$((48000 * 8))

solution=$(sed -n 's/^solution:[[:space:]]*//p' "$level_source")
[[ "$solution" =~ ^([0-9]+),([0-9]+)\>([0-9]+)$ ]] || fail "level 1's solution is not one move: $solution"
column=${BASH_REMATCH[1]} row=${BASH_REMATCH[2]} goal=${BASH_REMATCH[3]}

audio_bytes() {
    stat -c %s "$audio" 2>/dev/null || echo 0
}

# The largest magnitude of the samples in BYTES bytes of the file from byte FROM, as an integer
# in millionths of full scale.
peak() {
    od -An -v -tf4 -j "$1" -N "$2" "$audio" |
        awk '{ for (i = 1; i <= NF; ++i) { v = $i < 0 ? -$i : $i; if (v > m) m = v } }
             END { printf "%d\n", m * 1000000 }'
}

has_audio_to() {
    [ "$(audio_bytes)" -ge "$1" ]
}

# Waits until the file holds BYTES bytes from FROM, then prints their peak.
peak_when_played() {
    wait_for "the sound to play on to byte $(($1 + $2))" has_audio_to $(($1 + $2))
    peak "$1" "$2"
}

# The last quarter second played is silent.
quiet_now() {
    local end
    end=$(audio_bytes)
    [ "$end" -ge $((second / 4)) ] && [ "$(peak $((end - second / 4)) $((second / 4)))" -eq 0 ]
}

# Does what the arguments say and checks that it sounds within a second and a half (or, with
# E2E_EXPECT_SILENCE, that it does not), after waiting for the sound before it to end. The time
# is the file's, which grows as the sound plays: a slow frame on a loaded machine only shifts the
# sound within it.
act() {
    local what=$1 from level
    shift
    wait_for "silence before: $what" quiet_now
    from=$(audio_bytes)
    "$@"
    level=$(peak_when_played "$from" $((second * 3 / 2)))
    if [ -n "${E2E_EXPECT_SILENCE:-}" ]; then
        [ "$level" -eq 0 ] || fail "$what sounded with the sound off (peak $level)"
    else
        [ "$level" -gt 10000 ] || fail "$what did not sound (peak $level millionths)"
    fi
}

start_game() {
    rm -f "$audio"
    : >prog.log
    ./plonka "$@" >stdout.log 2>stderr.log &
    game_pid=$!
    wait_for_line prog.log " --- INTRO ---"
}

end_game() {
    xdotool key End
    wait_for "the game to end after End" game_ended
    local status=0
    wait "$game_pid" || status=$?
    game_pid=""
    [ "$status" -eq 0 ] || fail "exit status $status: $(cat stderr.log)"
}

to_menu() {
    xdotool key Escape
    wait_for_line prog.log " --- MENU ---"
}

# The level-1 solve, each action heard, then a second of silence at rest.
export SDL_AUDIODRIVER=disk
start_game --windowed
wait_for "the sound file" test -s "$audio"
to_menu
act "the menu's play button" click_at 300 390
wait_for_line prog.log " --- INGAME ---"
act "the chooser's play button (a new level)" click_at 512 430
act "picking the piece up" click_at $((60 * column - 6)) $((60 * row - 6))
act "sending it (its flight, landing, vanishing and the solved level)" \
    click_at $((60 * goal - 36)) $((60 * row - 6))
wait_for "silence after the solve" quiet_now
from=$(audio_bytes)
[ "$(peak_when_played "$from" "$second")" -eq 0 ] || fail "a sound at rest"
end_game

# --mute: the device plays, silently.
start_game --windowed --mute
wait_for "the sound file" test -s "$audio"
to_menu
E2E_EXPECT_SILENCE=1 act "the menu's play button, muted" click_at 300 390
wait_for_line prog.log " --- INGAME ---"
E2E_EXPECT_SILENCE=1 act "the chooser's play button, muted" click_at 512 430
E2E_EXPECT_SILENCE=1 act "picking the piece up, muted" click_at $((60 * column - 6)) $((60 * row - 6))
end_game
[ "$(peak 0 "$(audio_bytes)")" -eq 0 ] || fail "--mute was not silent"

# A driver that does not exist: the whole solve without sound, said once, status 0.
export SDL_AUDIODRIVER=no-such-driver
start_game --windowed
to_menu
click_at 300 390
wait_for_line prog.log " --- INGAME ---"
click_at 512 430
play_moves "$solution"
end_game
said=$(grep -c "no sound device" stderr.log || true)
[ "$said" -eq 1 ] || fail "stderr says $said times that there is no sound: $(cat stderr.log)"
grep -q "no sound device" prog.log || fail "the log does not say that there is no sound"

echo "e2e sound passed"
