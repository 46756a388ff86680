#!/usr/bin/env bash
# Runs the real executable the way a player starts it: from a folder laid out like data/.
#   RealGame.sh BINARY DATA_DIR CASE
# CASE is one of:
#   no-video     an unknown video driver: the start-up failure path, no display needed
#   menu-exit    under Xvfb: the window opens, "e" at the main menu ends the game with status 0
#   no-audio     under Xvfb with an unknown audio driver: the mixer cannot open, start-up goes on without
#                sound and "e" still ends the game (SDL 1.2 itself never fails to start its audio subsystem)
#   level-one    under Xvfb: from the menu into the campaign map, into level 1 past its help pages, leaving it
#                ("q", "y") back to the map, Escape to the menu, "e"; the progress file records level 1's help
#                as seen and the level as not won
# THERMAZE_LAUNCHER, when set, is the command that starts the binary (in a cross build, the emulator).
# Exits 77 (skipped) when Xvfb or xdotool is missing. Set THERMAZE_SCREENSHOTS to a folder to keep screenshots.
set -uo pipefail
# The test command exports the dummy drivers for the in-process tests; the real game here chooses its own.
unset SDL_VIDEODRIVER SDL_AUDIODRIVER
binary="$1"
data="$2"
case_name="$3"
read -r -a launcher <<<"${THERMAZE_LAUNCHER:-}"

work="$(mktemp -d /tmp/thermaze-game-XXXXXX)"
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/run"
for entry in images sounds fonts music; do ln -s "$data/$entry" "$work/run/$entry"; done

fail() {
    echo "FAIL: $*"
    echo "--- game's standard error ---"
    cat "$work/err" 2>/dev/null
    exit 1
}

expect_line() {
    grep -qxF "$1" "$work/err" || fail "missing line on standard error: $1"
}

start_display() {
    command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb or xdotool missing"; exit 77; }
    exec 3>"$work/display"
    Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$work/display")"
    for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && return 0; sleep 0.1; done
    fail "the display $DISPLAY does not answer"
}

screenshot() {
    [ -n "${THERMAZE_SCREENSHOTS:-}" ] || return 0
    mkdir -p "$THERMAZE_SCREENSHOTS"
    # The full-screen game stands in the middle of the larger virtual screen.
    local width height
    read -r width height < <(xdotool getdisplaygeometry)
    import -window root -crop "320x240+$(((width - 320) / 2))+$(((height - 240) / 2))" \
        +repage "$THERMAZE_SCREENSHOTS/$1.png" 2>/dev/null || true
}

press() {
    xdotool key --clearmodifiers "$1"
    sleep "${2:-0.5}"
}

# At the main menu: into level 1 and back to the menu, taking screenshots on the way.
visit_level_one() {
    press p 1.5
    screenshot "map"
    # Five help pages. The map chooses on the press of Return, and its release may already confirm the first
    # page; a space too many lays a piece, which leaving the level undoes.
    press Return 1
    for _ in 1 2 3 4 5; do press space; done
    sleep 1
    screenshot "play"
    press q 1
    press y 1.5
    press Escape 1.5
}

# Starts the game, waits for its window and for the main menu, runs the given steps (if any), presses "e" and
# checks a clean exit.
play_until_menu_exit() {
    local steps="${1:-}"
    (cd "$work/run" && exec "${launcher[@]}" "$binary") 2>"$work/err" >"$work/out" &
    local game=$!
    local window=""
    for _ in $(seq 100); do
        window="$(xdotool search --name "Thermaze by Varnok" 2>/dev/null | head -n1)"
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { kill "$game" 2>/dev/null; fail "no window titled 'Thermaze by Varnok'"; }
    sleep 6  # two splash pictures fade in, hold and fade out
    screenshot "menu"
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    [ -n "$steps" ] && "$steps"
    xdotool key --clearmodifiers e
    local waited=0
    while kill -0 "$game" 2>/dev/null && [ $waited -lt 200 ]; do sleep 0.1; waited=$((waited + 1)); done
    if kill -0 "$game" 2>/dev/null; then
        kill "$game"
        fail "the game did not end after 'e' at the main menu"
    fi
    wait "$game"
    status=$?
    [ "$status" -eq 0 ] || fail "exit status $status, expected 0"
    expect_line "=== Thermaze by Varnok ==="
    expect_line "Logging is disabled"
}

case "$case_name" in
    no-video)
        (cd "$work/run" && SDL_VIDEODRIVER=no-such-driver exec "${launcher[@]}" "$binary") 2>"$work/err" >"$work/out"
        status=$?
        [ "$status" -eq 255 ] || fail "exit status $status, expected 255 (-1)"
        diff <(printf '%s\n' "=== Thermaze by Varnok ===" "Logging is disabled" \
                   "FATAL ERROR: SDL initialization failed" "Oops, something went wrong, quitting..." "") \
            "$work/err" || fail "standard error differs from the start-up failure's lines"
        ;;
    menu-exit)
        start_display
        SDL_AUDIODRIVER=dummy play_until_menu_exit
        ;;
    no-audio)
        start_display
        SDL_AUDIODRIVER=no-such-driver play_until_menu_exit
        expect_line "ERROR: Cannot initialize audio mixer"
        ;;
    level-one)
        start_display
        SDL_AUDIODRIVER=dummy play_until_menu_exit visit_level_one
        [ -f "$work/run/levels.sav" ] || fail "no levels.sav written after leaving level 1"
        [ "$(wc -l <"$work/run/levels.sav")" -eq 101 ] || fail "levels.sav does not have 101 lines"
        [ "$(head -n1 "$work/run/levels.sav")" = "aa" ] || fail "level 1 is not saved as seen and not won"
        [ "$(tail -n1 "$work/run/levels.sav")" = "500" ] || fail "the score after leaving level 1 is not 500"
        ;;
    *)
        echo "unknown case $case_name"
        exit 2
        ;;
esac
echo "PASS: $case_name"
