#!/usr/bin/env bash
# Runs the whole test suite through ctest, window tests side by side with
# the rest: ctest starts each window test (label "window") on an X display
# of its own (tools/with-xvfb.sh). At its end it prints the wall times of
# the build (when the caller timed it: YOREL_BUILD_SECONDS, as `make test`
# does), of the other tests and of the window tests and the ten slowest
# tests. Every test runs once: a failed test fails the run, and the runner
# names it with the seeds its games started from (every window test's starts
# are seeded from its name, tests/support/start_seeds.h) and the command
# that replays it.
set -u
build_dir=${1:-build}
jobs=${2:-$(nproc)}

# No sound card in tests; SDL's dummy drivers keep audio silent.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

cd "$build_dir" || exit 1
window_tests=$(ctest -N -L window | sed -n 's/^ *Test *#[0-9]*: *//p')
times=$(mktemp)
trap 'rm -f "$times"' EXIT

# ctest counts a skipped test as passed; a window test that skipped (no
# display) has tested nothing, so it fails the run. Each finished test's
# line is stamped with the seconds since the run began, for the figures.
run_ctest() {
    local log status start
    log=$(mktemp)
    start=${EPOCHREALTIME/./}
    ctest "$@" | while IFS= read -r line; do
        printf '%s\n' "$line"
        if [[ $line =~ Test\ +#[0-9]+:\ +([^ ]+)\ .*\ ([0-9.]+)\ sec$ ]]; then
            printf '%s %s %d\n' "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}" \
                $(((${EPOCHREALTIME/./} - start) / 1000000)) >>"$times"
        fi
    done | tee "$log"
    status=${PIPESTATUS[0]}
    skipped=$(sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' "$log")
    rm -f "$log"
    if [ -n "$skipped" ] && grep -qxFf <(printf '%s\n' "$skipped") <<<"$window_tests"; then
        echo "Window tests were skipped (no X display?); the run fails." >&2
        return 2
    fi
    return "$status"
}

# The wall time of a group: the latest stamp of its tests.
group_wall() {
    awk -v want="$1" 'NR == FNR { window[$0] = 1; next }
        { group = ($1 in window) ? "window" : "other" }
        group == want && $3 > last { last = $3 }
        END { print last + 0 }' <(printf '%s\n' "$window_tests") "$times"
}

figures() {
    echo
    echo "---- Figures"
    [ -n "${YOREL_BUILD_SECONDS:-}" ] && echo "Build:        ${YOREL_BUILD_SECONDS} s wall"
    echo "Other tests:  $(group_wall other) s wall (from the run's start)"
    echo "Window tests: $(group_wall window) s wall (from the run's start, alongside the others)"
    echo "The ten slowest tests (s):"
    sort -k2,2 -rn "$times" | head -10 | awk '{ printf "  %8.2f  %s\n", $2, $1 }'
}

# Each failed test: its name, the seeds its games started from (the window
# fixture prints them in a failed test's output) and the command that runs
# it again alone, with the same seeds.
report_failures() {
    local failed=Testing/Temporary/LastTestsFailed.log
    local log=Testing/Temporary/LastTest.log
    [ -s "$failed" ] || return 0
    echo
    echo "---- Failed tests (each ran once; a failure replays with the same seeds)"
    while IFS= read -r line; do
        local name=${line#*:} seeds
        seeds=$(awk -v want="$name" '
            /^[0-9]+\/[0-9]+ Test: / { sub(/^[0-9]+\/[0-9]+ Test: /, ""); current = $0; next }
            current == want && /^seeds of the game.s starts/ { sub(/^[^:]*: */, ""); print; exit }' \
            "$log" 2>/dev/null)
        if [ -z "$seeds" ]; then
            if grep -qxF "$name" <<<"$window_tests"; then
                seeds="(none printed: the test failed before its game started)"
            else
                seeds="(not a window test: no game start seeded by the fixture)"
            fi
        fi
        echo "$name"
        echo "  seeds:  $seeds"
        echo "  replay: (cd $(pwd) && ctest -R '^$name\$' --output-on-failure)"
    done <"$failed"
}

run_ctest --output-on-failure -j "$jobs"
status=$?
[ "$status" -eq 0 ] || report_failures
figures
[ "$status" -eq 0 ]
