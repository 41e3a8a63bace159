#!/usr/bin/env bash
# Times the game from its start to the title screen, warm and cold, under a
# private Xvfb (or the X display already set).
# Usage: startup-time.sh [BUILD_DIR] [RUNS] [OTHER_GAME]
# With OTHER_GAME (e.g. a copy of an older build placed in BUILD_DIR, where
# the game finds its data), the two are timed run by run in turn, under the
# same load. YOREL_GAME names another game binary to time in place of
# BUILD_DIR/yorel.
set -u
build_dir=${1:-build}
runs=${2:-10}
timer="$build_dir/yorel_startup_timer"
if [ ! -x "$timer" ]; then
    echo "startup-time: $timer is not built" >&2
    exit 2
fi

xvfb_pid=
cleanup() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
    displayfile=$(mktemp)
    # -noreset: a server whose last client leaves resets itself and drops
    # whoever connects meanwhile; a player's server, with its other
    # clients, never does, and the timer holds no connection of its own.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$displayfile" >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 1 100); do
        [ -s "$displayfile" ] && break
        sleep 0.1
    done
    if [ ! -s "$displayfile" ]; then
        echo "startup-time: Xvfb did not start" >&2
        exit 2
    fi
    export DISPLAY=":$(tr -d '[:space:]' <"$displayfile")"
    rm -f "$displayfile"
fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
"$timer" "${YOREL_GAME:-$build_dir/yorel}" "$runs" ${3:+"$3"}
