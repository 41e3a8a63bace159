#!/usr/bin/env bash
# Fails when a text shown to the player as colour mark-up is built from a
# name the player typed or one that carries it (see
# tools/markup_names/markup_names.py): such a line cuts "Bo</w>x" at its
# "</w>". Every translation unit of the build's compile_commands.json under
# source/ is parsed with libclang, JOBS at a time (default: nproc); a unit
# none of whose files changed since the last run is taken from the record
# kept in the build tree. It also fails when such a name is formatted into
# a fixed buffer (make_stringf, the printf forms of the messages, snprintf
# into a char array), which cuts a long one. The check is first run over the
# small tree of tools/markup_names/fixture/, whose lines marked "// marks-up
# a name", "// cuts a name" or "// marks-up and cuts a name" it must find,
# and only those.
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

# "path:line:kind" for each line found: "markup" for a name read as
# mark-up, "cut" for one formatted into a fixed buffer.
found_lines() {
    sed -n -e 's/^\(\/[^:]*\):\([0-9]*\): cut by a fixed buffer: .*$/\1:\2:cut/p;t' \
        -e 's/^\(\/[^:]*\):\([0-9]*\): .*$/\1:\2:markup/p'
}

# The small tree first.
for f in "$fixture"/*.cc; do
    MARKUP_NAMES_ROOT="$fixture" python3 "$tool" scan "$out/fixture-$(basename "$f").json" \
        "$f" -- -std=c++17 -w -I"$fixture" || exit 1
done
want=$( (grep -n -e '// marks-up a name$' -e '// marks-up and cuts a name$' "$fixture"/*.cc |
    cut -d: -f1,2 | sed 's/$/:markup/'
    grep -n -e '// cuts a name$' -e '// marks-up and cuts a name$' "$fixture"/*.cc |
    cut -d: -f1,2 | sed 's/$/:cut/') | sort -u)
got=$(python3 "$tool" report "$out"/fixture-*.json | found_lines | sort -u)
if [ "$want" != "$got" ]; then
    echo "The mark-up name check disagrees with its small tree:" >&2
    diff <(echo "$want") <(echo "$got") >&2
    exit 1
fi

count=$(python3 "$tool" scan-db "$db" "$root/source" "$jobs" "$out" "$build_dir/libclang_units_cache") || exit 1
if ! python3 "$tool" report "$out"/[0-9]*.json >"$out/found"; then
    echo "Names shown as colour mark-up (show them through mpr_literal or a plain-text" >&2
    echo "screen, or escape them with replace_all(text, \"<\", \"<<\") where the line is mark-up)," >&2
    echo "or cut by a fixed buffer (build the line as a std::string or with format_whole):" >&2
    sed "s|^$root/||" "$out/found" >&2
    exit 1
fi
echo "$count: no name shown as mark-up"
