#!/usr/bin/env bash
# Fails when a text shown to the player as colour mark-up is built from a
# name the player typed or one that carries it (see
# tools/markup_names/markup_names.py): such a line cuts "Bo</w>x" at its
# "</w>". Every translation unit of the build's compile_commands.json under
# source/ is parsed with libclang, JOBS at a time (default: nproc); a unit
# none of whose files changed since the last run is taken from the record
# kept in the build tree. The check is first run over the small tree of
# tools/markup_names/fixture/, whose lines marked "// marks-up a name" it
# must find, and only those.
set -u
build_dir=${1:-build}
jobs=${2:-$(nproc)}
root=$(cd "$(dirname "$0")/.." && pwd)
tool="$root/tools/markup_names/markup_names.py"
fixture="$root/tools/markup_names/fixture"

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

# The small tree first.
for f in "$fixture"/*.cc; do
    MARKUP_NAMES_ROOT="$fixture" python3 "$tool" scan "$out/fixture-$(basename "$f").json" \
        "$f" -- -std=c++17 -w -I"$fixture" || exit 1
done
want=$(grep -n '// marks-up a name$' "$fixture"/*.cc | cut -d: -f1,2 | sort -u)
got=$(python3 "$tool" report "$out"/fixture-*.json | found_lines | sort -u)
if [ "$want" != "$got" ]; then
    echo "The mark-up name check disagrees with its small tree:" >&2
    diff <(echo "$want") <(echo "$got") >&2
    exit 1
fi

count=$(python3 "$tool" scan-db "$db" "$root/source" "$jobs" "$out" "$build_dir/markup_names_cache") || exit 1
if ! python3 "$tool" report "$out"/[0-9]*.json >"$out/found"; then
    echo "Names shown as colour mark-up (show them through mpr_literal or a plain-text" >&2
    echo "screen, or escape them with replace_all(text, \"<\", \"<<\") where the line is mark-up):" >&2
    sed "s|^$root/||" "$out/found" >&2
    exit 1
fi
echo "$count: no name shown as mark-up"
