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
#
# A test program passes only when it ran every test it selected: a suite's
# process, a test's own and the two one-process runs each end with the test
# framework's end lines and their counts (tools/check-test-runs.py reads them
# in ctest's log), so a test that ends the process early, or a crash, fails
# the run named with the tests left unrun. A skipped test fails the run too,
# unless the list below names it with its reason; the skips let through are
# printed.
set -u
build_dir=${1:-build}
jobs=${2:-$(nproc)}
# Further arguments go to ctest (-R PATTERN runs some tests only).
shift $(($# < 2 ? $# : 2))

# No sound card in tests; SDL's dummy drivers keep audio silent.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# The tests that may skip, each with its reason.
allowed_skips=(
    # Their statements move the standard streams, which stay on a terminal.
    ConsoleStreams.WithoutATerminalTheStreamsGoToFiles
    ConsoleStreams.AFailureThatEndsTheProgramTellsTheCaller
    ConsoleStreams.APlantedLinkIsNeitherFollowedNorEmptied
    ConsoleStreams.TheEnvironmentNamesTheDirectory
    # The operations' table slots are read from the x86-64 layout.
    ActorInterface.OperationsOccupyTheirSlots
)
tools_dir=$(cd "$(dirname "$0")" && pwd)

cd "$build_dir" || exit 1
# What the run's tests make in a temporary folder goes at the run's end,
# whatever way they ended: a test program that crashed or was stopped at
# its time limit never unwound. The tests' own folders stay where they
# always stand (the tests' temporary base, tests/support/temp_files.h:
# their paths' length shapes the messages some tests read), and each is
# listed as it is made in the run's list (YOREL_TEST_SUITE_PATHS), whose
# entries are removed here; everything else that asks TMPDIR for a place
# gets one inside the run's own folder, removed with it.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    run_tmp_base=/dev/shm
else
    run_tmp_base=${TMPDIR:-/tmp}
fi
run_tmp=$(mktemp -d "$run_tmp_base/yorel-suite-XXXXXX") || exit 1
export TMPDIR=$run_tmp YOREL_TEST_SUITE_PATHS=$run_tmp/made-paths.txt
remove_made_paths() {
    local path
    [ -f "$YOREL_TEST_SUITE_PATHS" ] || return 0
    while IFS= read -r path; do
        # Only what the tests made: a folder or file of theirs ("yorel..."),
        # never a path outside the temporary folders.
        case "$path" in
        /dev/shm/yorel*|/tmp/yorel*|"${YOREL_TEST_TMPDIR:-/nonexistent}"/yorel*) rm -rf -- "$path" ;;
        esac
    done <"$YOREL_TEST_SUITE_PATHS"
}
times=$(mktemp)
incomplete=$(mktemp)
replays=$(mktemp)
trap 'rm -f "$times" "$incomplete" "$replays"; remove_made_paths; rm -rf "$run_tmp"' EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
window_tests=$(ctest -N -L window | sed -n 's/^ *Test *#[0-9]*: *//p')

# ctest counts a skipped test as passed; a skipped test has tested nothing,
# so it fails the run unless it is one of the allowed skips. Each finished
# test's line is stamped with the seconds since the run began, for the
# figures.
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
    refused=$(grep -vxFf <(printf '%s\n' "${allowed_skips[@]}") <<<"$skipped")
    if [ -n "$refused" ]; then
        echo "Tests were skipped (a window test: no X display?); the run fails:" >&2
        printf '  %s\n' $refused >&2
        return 2
    fi
    return "$status"
}

# Every test program ran all its tests, and skipped none but the allowed.
check_runs() {
    local args=() name
    for name in "${allowed_skips[@]}"; do
        args+=(--allow-skip "$name")
    done
    python3 "$tools_dir/check-test-runs.py" Testing/Temporary/LastTest.log \
        --failed "$incomplete" --replays "$replays" "${args[@]}"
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

# Each failed test (ctest's, and those the run check failed): its name, the
# seeds its games started from (the window fixture prints them in a failed
# test's output), the ctest command that runs it again alone, with the same
# seeds, and for each test inside it that failed or was running when its
# program ended, the command that runs that test alone.
report_failures() {
    local log=Testing/Temporary/LastTest.log
    local names
    names=$({ [ "$ctest_status" -eq 0 ] || sed 's/^[0-9]*://' Testing/Temporary/LastTestsFailed.log
              cat "$incomplete"; } | awk '!seen[$0]++')
    [ -n "$names" ] || return 0
    echo
    echo "---- Failed tests (each ran once; a failure replays with the same seeds)"
    while IFS= read -r name; do
        local seeds exact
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
        # The name as a regular expression matching it alone ("Item.*"
        # is no prefix of "ItemCache.*").
        exact=$(sed 's/[][\.*^$+?(){}|]/\\&/g' <<<"$name")
        echo "  replay: (cd $(pwd) && ctest -R '^$exact\$' --output-on-failure)"
        awk -F '\t' -v want="$name" '$1 == want { print "  test:   " $2 }' "$replays"
    done <<<"$names"
}

# Every test program lists the tests its sources declare, and ctest holds
# each: a program that lists nothing would leave ctest without its tests
# and the run of the rest passing.
ctest_listing=$(mktemp)
ctest -N >"$ctest_listing"
lists_status=0
python3 "$tools_dir/check-test-lists.py" test_programs.txt --ctest-listing "$ctest_listing" ||
    lists_status=1
rm -f "$ctest_listing"

run_ctest --output-on-failure -j "$jobs" "$@"
ctest_status=$?
status=$ctest_status
[ "$lists_status" -eq 0 ] || status=1
check_runs || status=1
[ "$status" -eq 0 ] || report_failures
figures
[ "$status" -eq 0 ]
