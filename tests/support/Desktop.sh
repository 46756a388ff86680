# The real game on a virtual X display, driven by keys: shared by the scripts that play it as a player does
# (tests/app/RealGame.sh, tests/app/Install.sh and the measuring scripts in tools/). Sourced, in bash.
#
#   desktop_begin thermaze-game                  # $work: a fresh folder; the exit cleans up (below)
#   need_tools Xvfb xdotool                      # status 77, which ctest counts as skipped, when one is missing
#   start_display 1920x1080x24 || fail "$desktop_error"
#   link_game_data "$data"                       # $work/run: a folder laid out like data/
#   ( cd "$work/run" && exec "$binary" ) & game_pid=$!
#   window="$(find_game_window)" || fail "no window titled '$game_title'"
#   press p 1.5
#   wait_for_exit "$game_pid" 200 || fail "the game goes on"
#
# On exit it stops the game in game_pid, the window manager in wm_pid and Xvfb, and removes $work; a script that
# has waited for its game itself sets game_pid back to "".

game_title="Thermaze by Varnok"

# Sets binary to BINARY when given, else to the first game built under ROOT's build folder, as an absolute
# path; ends the script with status 2 when there is none.
choose_game_binary() {
    binary="$1"
    if [ -z "$binary" ]; then
        for candidate in "$2/build/thermaze" "$2/build/test/thermaze"; do
            [ -x "$candidate" ] && binary="$candidate" && break
        done
    fi
    [ -x "$binary" ] || { echo "no game binary; build it or give --binary" >&2; exit 2; }
    binary="$(realpath "$binary")"
}

# Makes $work, a folder under /tmp named after PREFIX, and sets the exit to clean up after the script.
desktop_begin() {
    work="$(mktemp -d "/tmp/$1-XXXXXX")"
    xvfb_pid=""
    wm_pid=""
    game_pid=""
    desktop_error=""
    trap desktop_end EXIT
}

desktop_end() {
    # A game at a help page does not answer a polite request to quit.
    # Under set -e a kill of something already gone must not end the clean-up before Xvfb is stopped.
    [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null || true
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}

# Ends the script with status 77 (skipped) when one of the given programs is missing.
need_tools() {
    local tool missing=()
    for tool in "$@"; do command -v "$tool" >/dev/null || missing+=("$tool"); done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "SKIP: missing ${missing[*]} (scripts/deps.sh installs them)"
    exit 77
}

# Starts Xvfb with a screen of WxHxDEPTH (640x480x24 when not given), sets DISPLAY and waits until xdotool can
# talk to it. Returns 1 with the reason in desktop_error when it does not start or does not answer in 10 s.
start_display() {
    exec 3>"$work/display"
    # -displayfd: Xvfb chooses a free display number and writes it once it listens, so parallel runs never
    # collide and nothing waits longer than needed.
    Xvfb -displayfd 3 -screen 0 "${1:-640x480x24}" -nolisten tcp -noreset >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || { desktop_error="Xvfb did not start"; return 1; }
    export DISPLAY=":$(head -n1 "$work/display")"
    for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && return 0; sleep 0.1; done
    desktop_error="the display $DISPLAY does not answer"
    return 1
}

# Stops the Xvfb that start_display started, so that another can start with a different screen.
stop_display() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    xvfb_pid=""
    exec 3>&-
    rm -f "$work/display"
}

# Makes $work/run, a folder laid out like data/ whose entries lead to the data folder DATA.
link_game_data() {
    mkdir "$work/run"
    for entry in images sounds fonts music; do ln -s "$1/$entry" "$work/run/$entry"; done
}

# Waits up to TENTHS tenths of a second (100 when not given) for the game's window and prints its id; returns 1
# when none shows.
find_game_window() {
    local window
    for _ in $(seq "${1:-100}"); do
        window="$(xdotool search --name "$game_title" 2>/dev/null | head -n1)"
        [ -n "$window" ] && { echo "$window"; return 0; }
        sleep 0.1
    done
    return 1
}

# Presses and releases KEY, then gives the game SECONDS (half a second when not given) to answer.
press() {
    xdotool key --clearmodifiers "$1"
    sleep "${2:-0.5}"
}

# Waits up to TENTHS tenths of a second for the process PID to end; returns 1 when it is still running.
wait_for_exit() {
    local waited=0
    while kill -0 "$1" 2>/dev/null && [ $waited -lt "$2" ]; do sleep 0.1; waited=$((waited + 1)); done
    ! kill -0 "$1" 2>/dev/null
}
