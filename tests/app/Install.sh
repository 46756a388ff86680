#!/usr/bin/env bash
# Checks the game as it is installed: the installed tree, its desktop entry, AppStream data and manual page,
# the Debian package, the licences, and the installed game played by a player with an empty home.
#   Install.sh SOURCE_DIR BUILD_DIR CASE
# CASE is one of:
#   tree      DESTDIR=... cmake --install under /usr: every file where Debian's layout for games puts it and
#             nothing else; desktop-file-validate, appstreamcli validate --no-net, man --warnings and
#             mandoc -T lint on what was installed
#   package   cpack -G DEB: name, version, the SDL libraries it depends on, its files, and lintian without
#             an error (warnings are printed)
#   game      under Xvfb: the installed game started from / with HOME an empty folder shows its menu, a level
#             won with Backspace writes $HOME/.local/share/thermaze/levels.sav, its .lock and bests.txt
#             beside it, and $HOME/.config/thermaze/last.replay, nothing else;
#             without data it says where it looked, on one line, with status 1
#   licences  reuse lint on the source tree
# Exits 77 (skipped) when a tool the case needs is missing; the checks that need no missing tool run first.
set -uo pipefail
unset SDL_VIDEODRIVER SDL_AUDIODRIVER XDG_DATA_HOME
source_dir="$1"
build_dir="$2"
case_name="$3"
source "$(dirname "$0")/../support/Desktop.sh"

desktop_begin thermaze-install
stage="$work/stage"
missing_tools=()

fail() {
    echo "FAIL: $*"
    [ -f "$work/err" ] && { echo "--- game's standard error ---"; cat "$work/err"; }
    exit 1
}

have() {
    command -v "$1" >/dev/null && return 0
    missing_tools+=("$1")
    return 1
}

finish() {
    if [ ${#missing_tools[@]} -gt 0 ]; then
        echo "SKIP: missing ${missing_tools[*]} (scripts/deps.sh installs them)"
        exit 77
    fi
    echo "PASS: $case_name"
    exit 0
}

stage_install() {
    DESTDIR="$stage" cmake --install "$build_dir" --prefix /usr >"$work/install.log" 2>&1 ||
        { cat "$work/install.log"; fail "cmake --install failed"; }
}

project_version() {
    sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt"
}

png_size() {
    # Width and height from the PNG header, as "WxH".
    local numbers
    read -r -a numbers < <(od -An -tu1 -j16 -N8 "$1")
    echo "$(((numbers[2] << 8) + numbers[3]))x$(((numbers[6] << 8) + numbers[7]))"
}

check_tree() {
    local expected=(
        usr/games/thermaze
        usr/share/applications/thermaze.desktop
        usr/share/metainfo/io.github.varnok.thermaze.metainfo.xml
        usr/share/man/man6/thermaze.6.gz
        usr/share/doc/thermaze/README.md
        usr/share/doc/thermaze/copyright
        usr/share/doc/thermaze/changelog.gz
    )
    local size
    for size in 32 48 64 128 256; do expected+=("usr/share/icons/hicolor/${size}x${size}/apps/thermaze.png"); done
    for licence in "$source_dir"/LICENSES/*.txt; do
        expected+=("usr/share/doc/thermaze/LICENSES/$(basename "$licence")")
    done
    (cd "$source_dir/data" && find images sounds fonts music -type f) | sed 's|^|usr/share/games/thermaze/|' \
        >"$work/expected-data"
    { printf '%s\n' "${expected[@]}"; cat "$work/expected-data"; } | sort >"$work/expected"
    (cd "$stage" && find . -type f -o -type l) | sed 's|^\./||' | sort >"$work/installed"
    diff "$work/expected" "$work/installed" || fail "the installed files differ from the expected ones (< expected, > installed)"

    [ -x "$stage/usr/games/thermaze" ] || fail "the game is not executable"
    for entry in images sounds fonts music; do
        diff -r "$source_dir/data/$entry" "$stage/usr/share/games/thermaze/$entry" >/dev/null ||
            fail "the installed $entry differ from data/$entry"
    done
    for size in 32 48 64 128 256; do
        [ "$(png_size "$stage/usr/share/icons/hicolor/${size}x${size}/apps/thermaze.png")" = "${size}x${size}" ] ||
            fail "the ${size}x${size} icon has another size"
    done
    local version
    version="$(project_version)"
    [ "$("$stage/usr/games/thermaze" --version)" = "Thermaze $version" ] || fail "--version does not say Thermaze $version"
    grep -q "<release version=\"$version\"" "$stage/usr/share/metainfo/io.github.varnok.thermaze.metainfo.xml" ||
        fail "the AppStream data has no release $version"
    zcat "$stage/usr/share/man/man6/thermaze.6.gz" | grep -q "Thermaze $version" || fail "the manual page is not of $version"
    grep -qx "Categories=Game;LogicGame;" "$stage/usr/share/applications/thermaze.desktop" ||
        fail "the desktop entry's categories"
    grep -qx "Icon=thermaze" "$stage/usr/share/applications/thermaze.desktop" || fail "the desktop entry's icon"
}

validate_tree() {
    local apps="$stage/usr/share/applications" meta="$stage/usr/share/metainfo" man="$stage/usr/share/man/man6"
    if have desktop-file-validate; then
        desktop-file-validate "$apps/thermaze.desktop" || fail "desktop-file-validate"
    fi
    if have appstreamcli; then
        appstreamcli validate --no-net "$meta/io.github.varnok.thermaze.metainfo.xml" || fail "appstreamcli validate"
    fi
    if have man; then
        local warnings
        warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$man/thermaze.6.gz" 2>&1 >/dev/null)"
        [ -z "$warnings" ] || fail "man --warnings: $warnings"
    fi
    if have mandoc; then
        zcat "$man/thermaze.6.gz" >"$work/thermaze.6"
        mandoc -T lint -W warning "$work/thermaze.6" || fail "mandoc -T lint"
    fi
}

check_package() {
    have cpack || finish
    have dpkg-deb || finish
    cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$work/package" >"$work/cpack.log" 2>&1 ||
        { cat "$work/cpack.log"; fail "cpack -G DEB failed"; }
    local deb
    deb="$(ls "$work"/package/*.deb)"
    [ "$(dpkg-deb -f "$deb" Package)" = thermaze ] || fail "the package's name"
    [ "$(dpkg-deb -f "$deb" Version)" = "$(project_version)" ] || fail "the package's version"
    [ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package's section"
    local depends
    depends="$(dpkg-deb -f "$deb" Depends)"
    echo "Depends: $depends"
    for library in libsdl1.2debian libsdl-image1.2 libsdl-mixer1.2 libsdl-ttf2.0-0; do
        [[ ", $depends," == *", $library"[\ ,]* ]] || fail "the package does not depend on $library"
    done
    dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./||' | grep -v '/$' | sort >"$work/packed"
    grep -qx usr/games/thermaze "$work/packed" || fail "the package has no usr/games/thermaze"
    grep -qx usr/share/games/thermaze/images/splash.png "$work/packed" || fail "the package has no data"
    if have lintian; then
        lintian --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1
        cat "$work/lintian"
        ! grep -q '^E:' "$work/lintian" || fail "lintian reports errors"
    fi
}

open_display() {
    have Xvfb && have xdotool && have import && have convert || finish
    start_display 640x480x24 || fail "$desktop_error"
}

# Every entry under the folders where the game might write, with its time of change.
snapshot() {
    { find "$stage" "$work/home" -printf '%p %T@\n'; find / -maxdepth 1 -printf '%p\n'; } | sort
}

play_installed_game() {
    mkdir "$work/home"
    snapshot >"$work/before"
    (cd / && HOME="$work/home" SDL_AUDIODRIVER=dummy exec "$stage/usr/games/thermaze") 2>"$work/err" >"$work/out" &
    game_pid=$!
    local window
    window="$(find_game_window)" || fail "no window titled '$game_title'"
    sleep 6  # two splash pictures fade in, hold and fade out
    # The full-screen game stands in the middle of the larger virtual screen.
    import -window root -crop "320x240+160+120" +repage "$work/menu.png" 2>/dev/null
    [ -n "${THERMAZE_SCREENSHOTS:-}" ] && mkdir -p "$THERMAZE_SCREENSHOTS" &&
        cp "$work/menu.png" "$THERMAZE_SCREENSHOTS/installed-menu.png"
    local colours
    colours="$(convert "$work/menu.png" -format %k info:)"
    [ "${colours:-0}" -gt 100 ] || fail "the menu does not show: $colours colours on the screen"
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    press p 1.5           # the campaign map
    press Return 1        # level 1
    for _ in 1 2 3 4 5; do press space; done   # its help pages
    press BackSpace 2     # won: the results box
    press space 3         # back to the map
    press Escape 1.5
    xdotool key --clearmodifiers e
    wait_for_exit "$game_pid" 200 || fail "the game did not end after 'e' at the main menu"
    wait "$game_pid" || fail "exit status $?, expected 0"
    game_pid=""
    snapshot >"$work/after"
}

check_progress_place() {
    local progress="$work/home/.local/share/thermaze/levels.sav"
    [ -f "$progress" ] || fail "no $progress"
    [ "$(wc -l <"$progress")" -eq 101 ] || fail "levels.sav does not have 101 lines"
    [ "$(head -n1 "$progress")" = "ab" ] || fail "level 1 is not saved as won once with its help seen"
    [ "$(stat -c %a "$work/home/.local/share/thermaze")" = 700 ] || fail "the progress folder is not private"
    # The only changes: the folders made for the progress file (and the home they were made in), the file and
    # the lock beside it that keeps a second copy of the game off it, the level's best, and the level's replay in
    # the settings' folder (private too).
    diff "$work/before" "$work/after" | grep '^[<>]' | sed -e 's/^[<>] //' -e 's/ [0-9.]*$//' | sort -u >"$work/changes"
    printf '%s\n' "$work/home" "$work/home/.local" "$work/home/.local/share" "$work/home/.local/share/thermaze" \
        "$progress" "$progress.lock" "$work/home/.local/share/thermaze/bests.txt" "$work/home/.config" \
        "$work/home/.config/thermaze" "$work/home/.config/thermaze/last.replay" | sort >"$work/expected-changes"
    [ "$(stat -c %a "$work/home/.config/thermaze")" = 700 ] || fail "the settings folder is not private"
    grep -qx "end won 500" "$work/home/.config/thermaze/last.replay" || fail "last.replay: level 1 not kept as won"
    diff "$work/expected-changes" "$work/changes" || fail "the game changed more than its progress file (see above)"
}

check_missing_data() {
    mv "$stage/usr/share/games/thermaze" "$stage/usr/share/games/moved"
    (cd / && HOME="$work/home" "$stage/usr/games/thermaze") >"$work/out" 2>"$work/err"
    local status=$?
    [ "$status" -eq 1 ] || fail "exit status $status without data, expected 1"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "not one line on standard error without data"
    grep -qF "no game data in $stage/usr/share/games/thermaze" "$work/err" || fail "the line does not name the data folder"
    [ ! -s "$work/out" ] || fail "standard output is not empty"
    # --data-dir reaches it wherever it is.
    (cd / && HOME="$work/home" "$stage/usr/games/thermaze" --data-dir "$stage/usr/share/games/nothing") 2>"$work/err"
    [ $? -eq 1 ] && grep -qF "no game data in $stage/usr/share/games/nothing" "$work/err" ||
        fail "--data-dir without data is not named"
}

case "$case_name" in
    tree)
        stage_install
        check_tree
        validate_tree
        ;;
    package)
        check_package
        ;;
    game)
        stage_install
        open_display
        play_installed_game
        check_progress_place
        check_missing_data
        ;;
    licences)
        have reuse || finish
        (cd "$source_dir" && reuse lint >"$work/reuse" 2>&1) || { cat "$work/reuse"; fail "reuse lint"; }
        ;;
    *)
        echo "unknown case $case_name"
        exit 2
        ;;
esac
finish
