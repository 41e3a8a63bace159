#!/usr/bin/env bash
# Runs the whole test suite through ctest, window tests side by side with
# the rest: ctest starts each window test (label "window") on an X display
# of its own (tools/with-xvfb.sh). At its end it prints the wall times of
# the build (when the caller timed it: YOREL_BUILD_SECONDS, as `make test`
# does), of the other tests and of the window tests, the ten slowest tests
# and how many window tests ran a second time.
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

reran=0
figures() {
    echo
    echo "---- Figures"
    [ -n "${YOREL_BUILD_SECONDS:-}" ] && echo "Build:        ${YOREL_BUILD_SECONDS} s wall"
    echo "Other tests:  $(group_wall other) s wall (from the run's start)"
    echo "Window tests: $(group_wall window) s wall (from the run's start, alongside the others)"
    echo "Window tests run a second time: $reran"
    echo "The ten slowest tests (s):"
    sort -k2,2 -rn "$times" | head -10 | awk '{ printf "  %8.2f  %s\n", $2, $1 }'
}

run_ctest --output-on-failure -j "$jobs"
case $? in
0)
    figures
    exit 0
    ;;
2)
    figures
    exit 1
    ;;
esac

# A window test that failed gets one more run, as a safety net; any other
# failure stands. How many were run again is part of the figures.
failed=Testing/Temporary/LastTestsFailed.log
if [ ! -s "$failed" ]; then
    figures
    exit 1
fi
while IFS= read -r line; do
    name=${line#*:}
    if ! grep -qxF "$name" <<<"$window_tests"; then
        figures
        exit 1
    fi
done <"$failed"
reran=$(wc -l <"$failed")
echo "Running the failed window tests again:" >&2
sed 's/^[0-9]*://' "$failed" >&2
run_ctest --output-on-failure --rerun-failed -j "$jobs"
status=$?
figures
[ "$status" -eq 0 ]
