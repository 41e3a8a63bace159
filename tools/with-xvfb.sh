#!/usr/bin/env bash
# Runs one test program on an X display of its own: ctest starts every
# window test through this script, so window tests run side by side with
# each other and with the rest, none taking another's keys or focus. The
# program also runs in a scratch directory of its own, so whatever it writes
# where it stands (a crash report's "morgue/") is never shared; a crash
# report found there is printed before the directory goes.
# Listing the tests (--gtest_list_tests) needs no display.
set -u
for arg in "$@"; do
    if [ "$arg" = --gtest_list_tests ]; then
        exec "$@"
    fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/yorel-window-test-XXXXXX") || exit 1
xvfb_pid=
cleanup() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# Xvfb picks a free display itself and writes its number down the pipe once
# it accepts connections, so the test never races it. The game's window is
# sized from the screen: this is the screen the window tests are written for.
# Without -noreset the server resets whenever its last client leaves, and
# refuses connections while it does (a game started just then fails).
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display=
read -r -t 60 display <"$work/display"
if [ -z "$display" ]; then
    echo "Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$display"
# No sound card in tests; SDL's dummy driver keeps audio silent. The
# software renderer draws on one thread: many games draw at once.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export LP_NUM_THREADS=${LP_NUM_THREADS:-1}

mkdir "$work/cwd"
program=$1
shift
case $program in
/*) ;;
*) program=$PWD/$program ;;
esac
(cd "$work/cwd" && "$program" "$@")
status=$?
for report in "$work"/cwd/morgue/crash-*; do
    [ -e "$report" ] || continue
    echo "---- $report" >&2
    cat "$report" >&2
done
exit "$status"
