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
#   windowed     under Xvfb at 1920 x 1080 with a window manager: "--windowed" opens a 1280 x 960 window whose
#                every pixel is one of a 4 x 4 block, and the help page in it is the one "--scale 1" shows
#   switch       the same desktop: fullscreen by default, the picture scaled by 4 in the middle of black; F11
#                makes it a 1280 x 960 window, F11 fullscreen again, Alt+Enter a window; "e" still ends the game
#   demo         under Xvfb: "--demo 1" plays level 1 by itself, shows its results box and ends by itself with
#                status 0, and no file has been written beside the data or at home
#   replay       under Xvfb: "--replay" plays tests/replays/level-001-won.replay at its own pace, ends by itself
#                with "replay: level 1, won, score S" (S as recorded) on standard output and status 0; the file cut
#                short is refused with one line and status 2; neither run writes a file
#   settings     under Xvfb: the settings screen raises the music a step, the game ends, settings.conf beside
#                levels.sav holds it; started again, a click on the row's arrow gives the next step (the value
#                came back, and the pointer reaches the arrow); levels.sav is byte for byte as before
# Exits 77 (skipped) when Xvfb or xdotool is missing (and for the last two, ImageMagick or the window manager).
# Set THERMAZE_SCREENSHOTS to a folder to keep screenshots.
# THERMAZE_LAUNCHER, when set, is the command that starts the binary (in a cross build, the emulator).
# THERMAZE_GAME_FOLDER, when set, is a folder that already holds the game's data (an unpacked handheld bundle):
# the game is started there and its levels.sav checked there, instead of in a scratch folder linked to DATA_DIR.
set -uo pipefail
# The test command exports the dummy drivers for the in-process tests; the real game here chooses its own.
unset SDL_VIDEODRIVER SDL_AUDIODRIVER
binary="$1"
data="$2"
case_name="$3"
read -r -a launcher <<<"${THERMAZE_LAUNCHER:-}"
source "$(dirname "$0")/../support/Desktop.sh"

desktop_begin thermaze-game
if [ -n "${THERMAZE_GAME_FOLDER:-}" ]; then
    run="$THERMAZE_GAME_FOLDER"
else
    link_game_data "$data"
    run="$work/run"
fi

fail() {
    echo "FAIL: $*"
    echo "--- game's standard error ---"
    cat "$work/err" 2>/dev/null
    exit 1
}

expect_line() {
    grep -qxF "$1" "$work/err" || fail "missing line on standard error: $1"
}

# The scale the game chooses for a desktop of width x height.
scale_for() {
    local scale=$(($1 / 320 < $2 / 240 ? $1 / 320 : $2 / 240))
    [ "$scale" -lt 1 ] && scale=1
    [ "$scale" -gt 8 ] && scale=8
    echo "$scale"
}

open_display() {
    need_tools Xvfb xdotool
    start_display "$@" || fail "$desktop_error"
}

screenshot() {
    [ -n "${THERMAZE_SCREENSHOTS:-}" ] || return 0
    mkdir -p "$THERMAZE_SCREENSHOTS"
    # The full-screen game stands in the middle of the larger virtual screen, enlarged; sampling one pixel of
    # each block gives back the game's own 320 x 240 picture.
    local width height scale
    read -r width height < <(xdotool getdisplaygeometry)
    scale=$(scale_for "$width" "$height")
    # import itself takes no -sample: convert does the cropping and sampling.
    import -window root png:- 2>/dev/null |
        convert - -crop "$((320 * scale))x$((240 * scale))+$(((width - 320 * scale) / 2))+$(((height - 240 * scale) / 2))" \
            +repage -sample 320x240 "$THERMAZE_SCREENSHOTS/$1.png" 2>/dev/null || true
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
    (cd "$run" && exec "${launcher[@]}" "$binary") 2>"$work/err" >"$work/out" &
    local game=$!
    local window
    window="$(find_game_window)" || { kill "$game" 2>/dev/null; fail "no window titled '$game_title'"; }
    sleep 6  # two splash pictures fade in, hold and fade out
    screenshot "menu"
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    [ -n "$steps" ] && "$steps"
    xdotool key --clearmodifiers e
    if ! wait_for_exit "$game" 200; then
        kill "$game"
        fail "the game did not end after 'e' at the main menu"
    fi
    wait "$game"
    status=$?
    [ "$status" -eq 0 ] || fail "exit status $status, expected 0"
    expect_line "=== Thermaze by Varnok ==="
    expect_line "Logging is disabled"
}

need_desktop_tools() {
    need_tools import compare convert xwininfo evilwm
}

start_window_manager() {
    evilwm >/dev/null 2>&1 &
    wm_pid=$!
    sleep 0.5
}

# Starts the game with the given options and waits for its window; sets game_pid and window.
start_game() {
    (cd "$run" && SDL_AUDIODRIVER=dummy exec "${launcher[@]}" "$binary" "$@") 2>"$work/err" >"$work/out" &
    game_pid=$!
    window="$(find_game_window)" || fail "no window titled '$game_title'"
}

window_size() {
    xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'
}

# Differing pixels between two pictures (ImageMagick's absolute error count).
differing() {
    compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1
}

# The picture in $1 is $2 times a picture of its size / $2, nearest neighbour: sampling a pixel of each block
# and enlarging that again gives back every pixel.
check_blocks() {
    local file="$1" scale="$2" size
    size="$(identify -format '%wx%h' "$file")"
    convert "$file" -sample "$((100 / scale))%" "$work/sampled.png"
    convert "$work/sampled.png" -sample "$size!" "$work/enlarged.png"
    local count
    count="$(differing "$file" "$work/enlarged.png")"
    [ "$count" = "0" ] || fail "$file is not a clean enlargement by $scale: $count pixels differ"
}

end_with_e() {
    xdotool key --clearmodifiers e
    wait_for_exit "$game_pid" 200 || fail "the game did not end after 'e' at the main menu"
    wait "$game_pid"
    local status=$?
    game_pid=""
    [ "$status" -eq 0 ] || fail "exit status $status, expected 0"
}

keep_screenshot() {
    [ -n "${THERMAZE_SCREENSHOTS:-}" ] || return 0
    mkdir -p "$THERMAZE_SCREENSHOTS"
    cp "$1" "$THERMAZE_SCREENSHOTS/$2"
}

# The first help page over the menu, from a game started with the given options, as the window shows it.
help_page_shot() {
    local file="$1"
    shift
    start_game "$@"
    sleep 6
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    import -window "$window" "${file%.png}-menu.png" 2>/dev/null || fail "no screenshot of the window"
    press h 1.5
    import -window "$window" "$file" 2>/dev/null || fail "no screenshot of the window"
    kill -KILL "$game_pid"  # a help page does not answer a polite request to quit
    wait "$game_pid" 2>/dev/null
    game_pid=""
}

case "$case_name" in
    windowed)
        need_desktop_tools
        open_display 1920x1080x24
        start_window_manager
        help_page_shot "$work/scaled.png" --windowed
        [ "$(identify -format '%wx%h' "$work/scaled.png")" = "1280x960" ] || fail "the window is not 1280 x 960"
        check_blocks "$work/scaled.png" 4
        keep_screenshot "$work/scaled-menu.png" "windowed-scale-4.png"
        help_page_shot "$work/plain.png" --windowed --scale 1
        [ "$(identify -format '%wx%h' "$work/plain.png")" = "320x240" ] || fail "--scale 1 is not 320 x 240"
        # The help page (300 x 220 in the middle) stands still; the menu around it swings.
        convert "$work/scaled.png" -sample 320x240 -crop 300x220+10+10 +repage "$work/page-scaled.png"
        convert "$work/plain.png" -crop 300x220+10+10 +repage "$work/page-plain.png"
        count="$(differing "$work/page-scaled.png" "$work/page-plain.png")"
        [ "$count" = "0" ] || fail "the help page at scale 4 differs from scale 1 in $count pixels"
        ;;
    switch)
        need_desktop_tools
        open_display 1920x1080x24
        start_window_manager
        start_game
        sleep 6
        import -window root "$work/root.png" 2>/dev/null
        convert "$work/root.png" -crop 1280x960+320+60 +repage "$work/centre.png"
        check_blocks "$work/centre.png" 4
        [ "$(convert "$work/root.png" -crop 320x1080+0+0 -format '%[fx:maxima]' info:)" = "0" ] \
            || fail "the border left of the picture is not black"
        [ "$(convert "$work/centre.png" -format '%[fx:maxima]' info:)" != "0" ] || fail "the picture is black"
        for step in "F11 1280x960" "F11 fullscreen" "alt+Return 1280x960"; do
            read -r key expected <<<"$step"
            # A window that has just appeared gets the keyboard only once the window manager gives it the focus;
            # on a busy machine the press of a key sent before that was lost while its release still reached the
            # game. Fullscreen grabs the keyboard, so this matters in a window only.
            [ "$(window_size)" = "1920x1080" ] || xdotool windowfocus --sync "$window" 2>/dev/null || true
            xdotool key "$key"
            # The switch is asynchronous in the window manager: wait for the window's new size (up to 10 s on a
            # busy machine) rather than a fixed time. Fullscreen stretches the window to the whole display.
            size="$expected"
            [ "$expected" != "fullscreen" ] || size="1920x1080"
            for _ in $(seq 20); do
                sleep 0.5
                # SDL 1.2 switches the window it has; sdl12-compat over SDL2 may make a new one.
                window="$(find_game_window)" || fail "no window titled '$game_title' after $key"
                [ "$(window_size)" != "$size" ] || break
            done
            sleep 1  # the first picture after the switch
            if [ "$expected" = "fullscreen" ]; then
                [ "$(window_size)" = "1920x1080" ] || fail "after $key the window is $(window_size), not fullscreen"
                import -window root "$work/root.png" 2>/dev/null
                convert "$work/root.png" -crop 1280x960+320+60 +repage "$work/centre.png"
                check_blocks "$work/centre.png" 4
                [ "$(convert "$work/centre.png" -format '%[fx:maxima]' info:)" != "0" ] \
                    || fail "after $key the picture is black"
            else
                [ "$(window_size)" = "$expected" ] || fail "after $key the window is $(window_size), not $expected"
                import -window "$window" "$work/window.png" 2>/dev/null
                check_blocks "$work/window.png" 4
                [ "$(convert "$work/window.png" -format '%[fx:maxima]' info:)" != "0" ] \
                    || fail "after $key the window is black"
            fi
        done
        xdotool windowfocus --sync "$window" 2>/dev/null || true
        end_with_e
        ;;
    no-video)
        (cd "$run" && SDL_VIDEODRIVER=no-such-driver exec "${launcher[@]}" "$binary") 2>"$work/err" >"$work/out"
        status=$?
        [ "$status" -eq 255 ] || fail "exit status $status, expected 255 (-1)"
        diff <(printf '%s\n' "=== Thermaze by Varnok ===" "Logging is disabled" \
                   "FATAL ERROR: SDL initialization failed" "Oops, something went wrong, quitting..." "") \
            "$work/err" || fail "standard error differs from the start-up failure's lines"
        ;;
    menu-exit)
        open_display
        SDL_AUDIODRIVER=dummy play_until_menu_exit
        ;;
    no-audio)
        open_display
        SDL_AUDIODRIVER=no-such-driver play_until_menu_exit
        expect_line "ERROR: Cannot initialize audio mixer"
        ;;
    demo)
        need_tools import convert
        open_display
        export HOME="$work/home" XDG_DATA_HOME="$work/home/data"
        mkdir -p "$HOME"
        touch "$work/before"
        (cd "$run" && SDL_AUDIODRIVER=dummy exec "${launcher[@]}" "$binary" --demo 1) 2>"$work/err" >"$work/out" &
        game_pid=$!
        window="$(find_game_window)" || fail "no window titled '$game_title'"
        # 25 seconds of laying, a few of coolant (slower under an emulator), the results box for a few seconds:
        # then the game ends by itself. The last pictures before the end show the box.
        ended=""
        for shot in $(seq 1 200); do
            if ! kill -0 "$game_pid" 2>/dev/null; then ended=yes; break; fi
            [ $((shot % 4)) -eq 0 ] && screenshot "demo-$(printf %03d "$shot")"
            sleep 0.5
        done
        [ -n "$ended" ] || fail "the demo did not end by itself"
        wait "$game_pid"
        status=$?
        game_pid=""
        [ "$status" -eq 0 ] || fail "exit status $status, expected 0"
        written="$(find "$run" "$HOME" -newer "$work/before" \( -type f -o -type d \) ! -path "$HOME" ! -path "$run" | head -n 3)"
        [ -z "$written" ] || fail "the demo wrote: $written"
        ;;
    replay)
        open_display
        export HOME="$work/home" XDG_DATA_HOME="$work/home/data"
        mkdir -p "$HOME"
        recorded="$(cd "$(dirname "$0")/../replays" && pwd)/level-001-won.replay"
        head -c 300 "$recorded" >"$work/damaged.replay"
        touch "$work/before"
        (cd "$run" && SDL_AUDIODRIVER=dummy exec "${launcher[@]}" "$binary" --replay "$recorded") 2>"$work/err" >"$work/out" &
        game_pid=$!
        # 25 seconds of laying, a few of hurried coolant, the unused pieces' charge and the completed picture.
        wait_for_exit "$game_pid" 1200 || fail "the replay did not end by itself"
        wait "$game_pid"
        status=$?
        game_pid=""
        # The file's last line, "end won S", is the outcome it was recorded with.
        recorded_score="$(tail -n 1 "$recorded" | cut -d' ' -f3)"
        grep -qxF "replay: level 1, won, score $recorded_score" "$work/out" || fail "standard output: $(cat "$work/out")"
        [ "$status" -eq 0 ] || fail "exit status $status, expected 0"
        (cd "$run" && exec "${launcher[@]}" "$binary" --replay "$work/damaged.replay") 2>"$work/err" >"$work/out"
        status=$?
        [ "$status" -eq 2 ] || fail "a damaged replay: exit status $status, expected 2"
        [ "$(wc -l <"$work/err")" -eq 1 ] || fail "a damaged replay: not one line on standard error"
        grep -q "^thermaze: cannot replay '$work/damaged.replay': " "$work/err" || fail "a damaged replay: $(cat "$work/err")"
        written="$(find "$run" "$HOME" -newer "$work/before" \( -type f -o -type d \) ! -path "$HOME" ! -path "$run" | head -n 3)"
        [ -z "$written" ] || fail "the replay wrote: $written"
        ;;
    settings)
        # It plants a levels.sav of its own: never in a folder the tester gave.
        [ -z "${THERMAZE_GAME_FOLDER:-}" ] || { echo "SKIP: settings plays in a scratch folder only"; exit 77; }
        open_display
        { printf 'ab\n%.0s' $(seq 100); echo 500; } >"$run/levels.sav"
        cp "$run/levels.sav" "$work/levels.before"
        raise_music() {
            press s 1.5
            press Right 1
            screenshot "settings"
            press Escape 1.5
        }
        SDL_AUDIODRIVER=dummy play_until_menu_exit raise_music
        [ -f "$run/settings.conf" ] || fail "no settings.conf beside levels.sav"
        grep -qx "music=72" "$run/settings.conf" || fail "settings.conf: $(cat "$run/settings.conf")"
        # The second time by the pointer: the music row's right arrow at (299, 69) of the picture, which fills the
        # 640 x 480 display at scale 2.
        click_music_up() {
            press s 1.5
            xdotool mousemove 599 139 click 1
            sleep 1
            press Escape 1.5
        }
        SDL_AUDIODRIVER=dummy play_until_menu_exit click_music_up
        grep -qx "music=80" "$run/settings.conf" \
            || fail "the second run did not start from the saved volume: $(cat "$run/settings.conf")"
        cmp -s "$work/levels.before" "$run/levels.sav" || fail "levels.sav changed"
        ;;
    level-one)
        open_display
        SDL_AUDIODRIVER=dummy play_until_menu_exit visit_level_one
        [ -f "$run/levels.sav" ] || fail "no levels.sav written after leaving level 1"
        [ "$(wc -l <"$run/levels.sav")" -eq 101 ] || fail "levels.sav does not have 101 lines"
        [ "$(head -n1 "$run/levels.sav")" = "aa" ] || fail "level 1 is not saved as seen and not won"
        [ "$(tail -n1 "$run/levels.sav")" = "500" ] || fail "the score after leaving level 1 is not 500"
        ;;
    *)
        echo "unknown case $case_name"
        exit 2
        ;;
esac
echo "PASS: $case_name"
