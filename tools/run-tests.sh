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
    # Xvfb picks a free display itself and writes its number to the given
    # descriptor once it accepts connections, so the tests never race it.
    displayfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 1 100); do
        [ -s "$displayfile" ] && break
        sleep 0.1
    done
    if [ -s "$displayfile" ]; then
        export DISPLAY=":$(tr -d '[:space:]' <"$displayfile")"
    else
        echo "Xvfb did not start; window tests will fail" >&2
    fi
    rm -f "$displayfile"
fi

# No sound card in tests; SDL's dummy drivers keep audio silent.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

cd "$build_dir"
window_tests=$(ctest -N -L window | sed -n 's/^ *Test *#[0-9]*: *//p')

# ctest counts a skipped test as passed; a window test that skipped (no
# display) has tested nothing, so it fails the run.
run_ctest() {
    local log status
    log=$(mktemp)
    ctest "$@" | tee "$log"
    status=${PIPESTATUS[0]}
    skipped=$(sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' "$log")
    rm -f "$log"
    if [ -n "$skipped" ] && grep -qxFf <(printf '%s\n' "$skipped") <<<"$window_tests"; then
        echo "Window tests were skipped (no X display?); the run fails." >&2
        return 2
    fi
    return "$status"
}

run_ctest --output-on-failure -j "$jobs"
case $? in
0) exit 0 ;;
2) exit 1 ;;
esac

# Window tests type keys into a real window and can lose a race with a busy
# machine. When every failure is a window test, those get one more run,
# one at a time; any other failure stands.
failed=Testing/Temporary/LastTestsFailed.log
[ -s "$failed" ] || exit 1
while IFS= read -r line; do
    name=${line#*:}
    if ! grep -qxF "$name" <<<"$window_tests"; then
        exit 1
    fi
done <"$failed"
echo "Running the failed window tests again, one at a time:" >&2
sed 's/^[0-9]*://' "$failed" >&2
run_ctest --output-on-failure --rerun-failed -j 1
