#!/usr/bin/env bash
# Runs the whole test suite through ctest. Tests labelled "window" need an X
# display: when none is set, a private Xvfb server is started for the run.
set -u
build_dir=${1:-build}
jobs=${2:-$(nproc)}

xvfb_pid=
cleanup() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
    # The lowest display number with no server and no lock file.
    for n in $(seq 90 140); do
        if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
            display=":$n"
            break
        fi
    done
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 1 50); do
        [ -e "/tmp/.X11-unix/X${display#:}" ] && break
        sleep 0.1
    done
    export DISPLAY=$display
fi

# No sound card in tests; SDL's dummy drivers keep audio silent.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

cd "$build_dir" && ctest --output-on-failure -j "$jobs"
