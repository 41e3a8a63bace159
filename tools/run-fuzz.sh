#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UBSan)
# in their own build folder and runs each for FUZZ_SECONDS.
#
#   tools/run-fuzz.sh [target...]      default: every target
#
# Environment: FUZZ_SECONDS (60), FUZZ_JOBS (targets at once, 4),
# FUZZ_BUILD_DIR (build-fuzz), FUZZ_WORK_DIR (fuzz-work), FUZZ_COMPILE_JOBS (4),
# FUZZ_KEEP_GOING (1: go on after a finding, in libFuzzer's fork mode, so one
# run collects every fault it meets; by default a run stops at its first).
#
# Each target starts from its committed corpus (fuzz/corpus/<target>) and
# writes what it finds into a scratch corpus under the work folder, which
# persists between runs and never enters the repository; crash, leak and
# timeout inputs land beside it, with the run's log. The script ends with a
# table of executions, coverage and findings, and fails when a target found
# anything.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-4}
build_dir=${FUZZ_BUILD_DIR:-$root/build-fuzz}
work_dir=${FUZZ_WORK_DIR:-$root/fuzz-work}
compile_jobs=${FUZZ_COMPILE_JOBS:-4}

if [ ! -f "$build_dir/CMakeCache.txt" ]; then
    CC=clang CXX=clang++ cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DYOREL_FUZZ=ON || exit 1
fi
cmake --build "$build_dir" -j "$compile_jobs" || exit 1

if [ $# -gt 0 ]; then
    targets=("$@")
else
    targets=()
    for f in "$root"/fuzz/*_fuzz.cc; do
        t=$(basename "$f" _fuzz.cc)
        targets+=("$t")
    done
fi

mkdir -p "$work_dir"
# The readers' scratch files go to memory where the machine has it.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi
export LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
run_one() {
    local t=$1
    local dir="$work_dir/$t"
    mkdir -p "$dir/corpus" "$dir/findings"
    local extra=()
    [ -f "$root/fuzz/dict/$t.dict" ] && extra+=(-dict="$root/fuzz/dict/$t.dict")
    [ "${FUZZ_KEEP_GOING:-0}" = 1 ] &&
        extra+=(-fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
    # libFuzzer may leave without running destructors, so the targets'
    # scratch folders go into one per run that is removed afterwards.
    local scratch
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/yorel-fuzz-run-XXXXXX")
    # -close_fd_mask=3 keeps the readers' own chatter out of the log; the
    # fuzzer's and the sanitizers' reports still reach it.
    (cd "$dir/findings" && TMPDIR="$scratch" "$build_dir/fuzz/${t}_fuzz" \
        -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=65536 \
        -close_fd_mask=3 -print_final_stats=1 "${extra[@]}" \
        -artifact_prefix="$dir/findings/" \
        "$dir/corpus" "$root/fuzz/corpus/$t" >"$dir/log.txt" 2>&1)
    echo $? >"$dir/status"
    rm -rf "$scratch"
}

pids=()
for t in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
        sleep 1
    done
    echo "fuzzing $t for ${seconds}s"
    run_one "$t" &
    pids+=($!)
done
wait

failed=0
printf '%-18s %12s %8s %8s %8s  %s\n' target executions exec/s coverage features findings
for t in "${targets[@]}"; do
    dir="$work_dir/$t"
    log="$dir/log.txt"
    execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
    # Fork mode reports "#<executions>: cov: ..." lines instead.
    [ -z "$execs" ] && execs=$(grep -o '^#[0-9]*: cov' "$log" | tail -1 | grep -o '[0-9]*')
    speed=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*')
    ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*')
    found=$(find "$dir/findings" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
        -o -name 'oom-*' -o -name 'slow-unit-*' \) | wc -l)
    status=$(cat "$dir/status" 2>/dev/null || echo "?")
    printf '%-18s %12s %8s %8s %8s  %s\n' "$t" "${execs:-?}" "${speed:-?}" "${cov:-?}" "${ft:-?}" \
        "$found (exit $status)"
    if [ "$status" != 0 ] || [ "$found" != 0 ]; then
        failed=1
        echo "    see $log"
    fi
done
exit $failed
