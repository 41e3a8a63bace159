#!/usr/bin/env bash
# Runs the soak player: TURNS commands in all, shared among JOBS players with
# the seeds SEED, SEED+1, ...; fails when any of them stops at a failure.
# Usage: run-soak.sh BUILD_DIR TURNS JOBS SEED
set -u
build_dir=${1:-build-asan}
turns=${2:-100000}
jobs=${3:-4}
seed=${4:-1}
soak="$build_dir/yorel_soak"

if [ ! -x "$soak" ]; then
    echo "run-soak: $soak is not built" >&2
    exit 2
fi
if [ "$jobs" -lt 1 ]; then jobs=1; fi
share=$(( (turns + jobs - 1) / jobs ))

# Keep going after the first report so that one failure does not hide the
# summary of the others; a sanitizer report ends its player at once.
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

pids=()
logs=()
for i in $(seq 0 $((jobs - 1))); do
    log=$(mktemp /tmp/yorel-soak-log.XXXXXX)
    logs+=("$log")
    "$soak" --seed $((seed + i)) --turns "$share" >"$log" 2>&1 &
    pids+=($!)
done

failed=0
all=$(mktemp /tmp/yorel-soak-all.XXXXXX)
for i in "${!pids[@]}"; do
    if ! wait "${pids[$i]}"; then
        failed=1
    fi
    cat "${logs[$i]}" | tee -a "$all"
    rm -f "${logs[$i]}"
done
if [ "$jobs" -gt 1 ]; then
    awk -f "$(dirname "$0")/soak-total.awk" "$all"
fi
rm -f "$all"
exit $failed
