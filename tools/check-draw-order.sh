#!/usr/bin/env bash
# Fails when a full expression in source/ makes two or more random draws in
# an order C++ leaves unspecified (see tools/draw_order/draw_order.py): such
# an expression may draw in one order in the optimised build and in another
# in the sanitizer build, so that one seed builds two different levels.
# A draw is a call of any function from which calls reach the generator,
# found over the call graph of every translation unit of the build's
# compile_commands.json under source/, each parsed with libclang, JOBS at a
# time (default: nproc); a unit none of whose files changed since the last
# run is taken from the record kept in the build tree, which the mark-up
# name and plain-open checks share (tools/draw_order/unit_records.py). The check is first run over the two files of
# tools/draw_order/fixture*.cc, whose lines marked "// unordered" it must
# find, and only those.
set -u
build_dir=${1:-build}
jobs=${2:-$(nproc)}
root=$(cd "$(dirname "$0")/.." && pwd)
tool="$root/tools/draw_order/draw_order.py"
fixtures=("$root/tools/draw_order/fixture.cc" "$root/tools/draw_order/fixture_other.cc")

db="$build_dir/compile_commands.json"
if [ ! -s "$db" ]; then
    echo "no $db" >&2
    exit 1
fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

found_lines() {
    sed -n 's/^\(\/[^:]*\):\([0-9]*\): .*$/\1:\2/p'
}

# The fixture first.
for f in "${fixtures[@]}"; do
    DRAW_ORDER_ROOT="$root/tools/draw_order" python3 "$tool" scan "$out/fixture-$(basename "$f").json" \
        "$f" -- -std=c++17 -w || exit 1
done
want=$(grep -n '// unordered$' "${fixtures[@]}" | cut -d: -f1,2 | sort -u)
got=$(python3 "$tool" report "$out"/fixture-*.json | found_lines | sort -u)
if [ "$want" != "$got" ]; then
    echo "The draw-order check disagrees with its fixture:" >&2
    diff <(echo "$want") <(echo "$got") >&2
    exit 1
fi

count=$(python3 "$tool" scan-db "$db" "$root/source" "$jobs" "$out" "$build_dir/libclang_units_cache") || exit 1
if ! python3 "$tool" report "$out"/[0-9]*.json >"$out/found"; then
    echo "Random draws in an unspecified order (make each a named value, in order, or mark" >&2
    echo "a sum that gives the same result in either order \"// draws in either order\"):" >&2
    sed "s|^$root/||" "$out/found" >&2
    exit 1
fi
echo "$count: no unordered random draws"
