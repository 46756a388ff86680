#!/usr/bin/env bash
# Measures the game beside a peer of its genre, pipenightdreams (Debian's package of another SDL 1.2 pipe game),
# under Xvfb at each colour depth: the CPU seconds per 30 s that each takes on its title screen or menu and in
# play, from /proc/PID/stat (utime + stime), the ratio ours / peer, and each one's peak resident size (VmHWM).
#   tools/compare-peer.sh [--binary PATH] [--depths "16 24"] [--rounds N] [--seconds N]
# Defaults: build/thermaze (or build/test/thermaze), depths 16 and 24, two rounds, 30 s a phase. The runs
# alternate, peer then ours, round after round, so a busy machine weighs on both alike; each game runs in a
# 640x480 window (ours with --windowed --scale 2), sound through SDL's dummy driver, which mixes (and so
# decodes our music) as a sound card would. Ours runs twice a round: with its music, and with its audio off
# (SDL_AUDIODRIVER names no driver, so the audio does not start and the mixer is not opened, as on a machine
# without a sound device). The peer plays no sound, so the audio-off run is the fair race; the difference
# between our two runs is what our music costs.
# The peer: its title screen, then 30 s of play in which the script walks its pointer over the board and lays
# pipes; its liquid comes out after a few seconds and, as nothing leads it on, leaks, and Return starts the next
# try. Ours: the menu, then level 1 laid and flowing as tools/measure-cpu.sh drives it (laying lasts at most 22 s
# and flowing 15 s, as the level's timer and coolant allow; the figures are scaled to 30 s). VmHWM is read after
# the menu and again at the end.
# Skips, with a message, when pipenightdreams is not installed (apt-get install pipenightdreams); it is a
# measuring aid only, never one of the game's dependencies. Needs Xvfb, xdotool and a C compiler.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
source "$here/lib.sh"
binary=""
depths="16 24"
rounds=2
seconds=30
while [ $# -gt 0 ]; do
    case "$1" in
        --binary) binary="$2"; shift 2 ;;
        --depths) depths="$2"; shift 2 ;;
        --rounds) rounds="$2"; shift 2 ;;
        --seconds) seconds="$2"; shift 2 ;;
        *) echo "unknown option $1" >&2; exit 2 ;;
    esac
done
peer="$(command -v pipenightdreams || true)"
[ -n "$peer" ] || [ ! -x /usr/games/pipenightdreams ] || peer=/usr/games/pipenightdreams
if [ -z "$peer" ]; then
    echo "pipenightdreams is not installed; skipping the comparison (apt-get install pipenightdreams)"
    exit 0
fi
choose_game_binary "$binary" "$root"

desktop_begin thermaze-peer
driver_pid=""
cleanup() {
    [ -n "$driver_pid" ] && kill "$driver_pid" 2>/dev/null || true
    desktop_end
}
trap cleanup EXIT

build_push_counter
link_game_data "$root/data"
# Our game keeps its progress under HOME; a fresh one each run starts on level 1 with the same menu.
export HOME="$work/home"

# Appends "depth game phase cpu-per-30-s" to the results, measured over `span` seconds from now.
measure() {
    local depth="$1" game="$2" phase="$3" span="$4"
    local before after
    before="$(cpu_ticks)"
    sleep "$span"
    after="$(cpu_ticks)"
    awk -v d="$depth" -v g="$game" -v p="$phase" -v cpu=$((after - before)) -v tck="$ticks_per_second" -v span="$span" \
        'BEGIN { printf "%s %s %s %.3f\n", d, g, p, cpu / tck * 30 / span }' >>"$work/results"
}

note_peak() { echo "$1 $2 $3 $(peak_kb)" >>"$work/peaks"; }

stop_game() {
    if [ -n "$driver_pid" ]; then
        kill "$driver_pid" 2>/dev/null || true
        wait "$driver_pid" 2>/dev/null || true
        driver_pid=""
    fi
    kill -KILL "$game_pid" 2>/dev/null
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
}

drive_peer() {
    while true; do
        for key in Right Down Right Down Left Down Right Up; do
            hold "$key"
            sleep 0.3
            xdotool key space
            sleep 0.3
        done
        xdotool key Return  # the next try, after a leak
    done
}

run_peer() {
    local depth="$1"
    SDL_AUDIODRIVER=dummy "$peer" >/dev/null 2>&1 &
    game_pid=$!
    sleep 4
    kill -0 "$game_pid" 2>/dev/null || { echo "pipenightdreams ended at once" >&2; exit 1; }
    measure "$depth" peer menu "$seconds"
    note_peak "$depth" peer menu
    xdotool key Return
    sleep 1
    drive_peer &
    driver_pid=$!
    measure "$depth" peer play "$seconds"
    note_peak "$depth" peer play
    stop_game
}

# Our game, "ours" with its music or "ours-off" with its audio off.
run_ours() {
    local depth="$1" ours="$2" level_start laying flowing audio=dummy
    [ "$ours" = ours-off ] && audio=no-audio-device
    rm -rf "$HOME"
    mkdir -p "$HOME"
    (cd "$work/run" && SDL_AUDIODRIVER="$audio" PUSH_COUNTER_FILE="$work/pushes" PUSH_COUNTER_RAND=1 \
        LD_PRELOAD="$work/push-counter.so" exec "$binary" --windowed --scale 2) >/dev/null 2>&1 &
    game_pid=$!
    sleep 8  # the window, two splash pictures
    kill -0 "$game_pid" 2>/dev/null || { echo "the game ended at once" >&2; exit 1; }
    measure "$depth" "$ours" menu "$seconds"
    note_peak "$depth" "$ours" menu
    walk_into_level_one 1
    level_start="$(date +%s%N)"
    laying=$((seconds < 22 ? seconds : 22))
    flowing=$((seconds < 15 ? seconds : 15))
    lay_path &
    driver_pid=$!
    measure "$depth" "$ours" laying "$laying"
    wait "$driver_pid" 2>/dev/null || true
    driver_pid=""
    sleep "$(seconds_until_flow "$level_start")"
    measure "$depth" "$ours" flowing "$flowing"
    note_peak "$depth" "$ours" play
    stop_game
}

for depth in $depths; do
    start_display "1024x768x$depth" || { echo "$desktop_error" >&2; exit 1; }
    for round in $(seq "$rounds"); do
        echo "depth $depth, round $round" >&2
        run_peer "$depth"
        run_ours "$depth" ours
        run_ours "$depth" ours-off
    done
    stop_display
done

echo "CPU seconds per 30 s (mean of $rounds rounds; each round's figures in brackets); ours with its music and"
echo "with its audio off (the peer plays no sound); music: what our music costs, ours less ours-off"
awk '
    { key = $1 " " $2 " " $3; sum[key] += $4; n[key]++; each[key] = each[key] (each[key] == "" ? "" : " ") $4
      if (!seen[$1]++) order[++depths] = $1 }
    function mean(k) { return n[k] ? sum[k] / n[k] : 0 }
    function ratio(a, b) { return b > 0 ? sprintf("%.2f", a / b) : "-" }
    END {
        printf "%-6s %-8s %-22s %-22s %-22s %-6s %9s %9s\n", "depth", "phase", "peer", "ours (music)", "ours (audio off)",
            "music", "ours/peer", "off/peer"
        for (i = 1; i <= depths; i++) {
            d = order[i]
            split("menu:menu laying:play flowing:play", pairs, " ")
            for (j = 1; j <= 3; j++) {
                split(pairs[j], pair, ":")
                o = d " ours " pair[1]; f = d " ours-off " pair[1]; p = d " peer " pair[2]
                printf "%-6s %-8s %-22s %-22s %-22s %-6.3f %9s %9s\n", d, pair[1],
                    sprintf("%.3f [%s]", mean(p), each[p]), sprintf("%.3f [%s]", mean(o), each[o]),
                    sprintf("%.3f [%s]", mean(f), each[f]), mean(o) - mean(f), ratio(mean(o), mean(p)),
                    ratio(mean(f), mean(p))
            }
        }
    }' "$work/results"
echo
echo "Peak resident size (VmHWM, kB; the largest of the rounds)"
awk '{ key = $1 " " $2 " " $3; if ($4 > most[key]) most[key] = $4; if (!seen[key]++) order[++n] = key }
    END { for (i = 1; i <= n; i++) { split(order[i], f, " "); printf "%-6s %-5s after %-5s %8d\n", f[1], f[2], f[3], most[order[i]] } }' \
    "$work/peaks"
