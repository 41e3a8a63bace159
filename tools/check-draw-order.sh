#!/usr/bin/env bash
# Fails when a full expression in source/ makes two or more random draws in
# an order C++ leaves unspecified (see tools/draw_order/draws.query): such
# an expression may draw in one order in the optimised build and in another
# in the sanitizer build, so that one seed builds two different levels.
# Every translation unit of the build's compile_commands.json under source/
# is parsed with clang-query, JOBS at a time (default: nproc). The query is
# first run over tools/draw_order/fixture.cc, whose lines marked
# "// unordered" it must find, and only those.
set -u
build_dir=${1:-build}
jobs=${2:-$(nproc)}
root=$(cd "$(dirname "$0")/.." && pwd)
query="$root/tools/draw_order/draws.query"
fixture="$root/tools/draw_order/fixture.cc"

if ! command -v clang-query >/dev/null; then
    echo "clang-query not found (Debian package clang-tools)" >&2
    exit 1
fi
db="$build_dir/compile_commands.json"
if [ ! -s "$db" ]; then
    echo "no $db" >&2
    exit 1
fi

found_lines() {
    sed -n 's/^\(\/[^:]*\):\([0-9]*\):[0-9]*: note: "root" binds here$/\1:\2/p'
}

want=$(grep -n '// unordered$' "$fixture" | cut -d: -f1 | sed "s|^|$fixture:|" | sort -u)
got=$(clang-query -f "$query" "$fixture" -- -std=c++17 -w 2>&1 | found_lines | sort -u)
if [ "$want" != "$got" ]; then
    echo "The draw-order query disagrees with its fixture:" >&2
    diff <(echo "$want") <(echo "$got") >&2
    exit 1
fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$db" | grep "^$root/source/" | sort -u >"$out/files"
if [ ! -s "$out/files" ]; then
    echo "no file of source/ in $db" >&2
    exit 1
fi
# Each clang-query writes files of its own, so that parallel runs never
# mix their lines.
xargs -a "$out/files" -P "$jobs" -n 4 sh -c \
    'b=$0 q=$1 o=$2; shift 2; clang-query -p "$b" -f "$q" --extra-arg=-w "$@" >"$o/$$.out" 2>"$o/$$.err"' \
    "$build_dir" "$query" "$out"
status=$?

# A file clang could not parse would hide its expressions.
if grep -h ' error: ' "$out"/*.err "$out"/*.out >&2; then
    echo "clang-query could not parse every file" >&2
    exit 1
fi
if [ "$status" -ne 0 ]; then
    echo "clang-query failed" >&2
    exit 1
fi

cat "$out"/*.out | found_lines | grep "^$root/source/" | sort -u >"$out/found"
if [ -s "$out/found" ]; then
    echo "Random draws in an unspecified order (make each a named value, in order):" >&2
    while IFS=: read -r file line; do
        printf '%s:%s: %s\n' "${file#"$root"/}" "$line" "$(sed -n "${line}s/^ *//p" "$file")" >&2
    done <"$out/found"
    exit 1
fi
echo "$(wc -l <"$out/files") files: no unordered random draws"
