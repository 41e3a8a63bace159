#!/usr/bin/env python3
"""Finds tests that name their files in the shared temporary folder.

The unit tests run as a process per suite and twice more as one process,
all at once: a fixed name in the system's temporary folder is written by
several of them together. A test's files go in its own directory
(own_test_directory, or temp_directory's fresh one, in
tests/support/temp_files.h), so the folder's own names are asked for
nowhere else: no testing::TempDir(), std::filesystem::temp_directory_path(),
TMPDIR, P_tmpdir or tmpnam in the test sources, and no literal name in a
system temporary folder ("/tmp/...", "/var/tmp/...", "/dev/shm/...").
Comments count for nothing (a block comment may span lines); a literal that
names no file (a path handed to a parser as text) is let through by a
comment "// no file: <why>" on its line. Prints each use as file:line and
exits 1 when there is one.
"""
import argparse
import pathlib
import re
import sys

USE = re.compile(r"\bTempDir\s*\(|\btemp_directory_path\s*\(|getenv\s*\(\s*\"TMPDIR\"|\btmpnam\s*\("
                 r"|\bP_tmpdir\b|\"/(tmp|var/tmp|dev/shm)(/|\")")
# Comments, and the literals whose insides the uses above do not read:
# character literals and raw strings. Plain strings stay, for the names.
TOKEN = re.compile(r'R"([^(]*)\((?:.|\n)*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\''
                   r"|//[^\n]*|/\*(?:.|\n)*?\*/")
LET_THROUGH = re.compile(r"//\s*no file:\s*\S")


def code_only(text):
    """The text with its comments blanked, line numbers kept."""
    def blank(match):
        token = match.group(0)
        if token.startswith(("//", "/*")):
            return re.sub(r"[^\n]", " ", token)
        return token
    return TOKEN.sub(blank, text)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tests", default=str(pathlib.Path(__file__).resolve().parent.parent / "tests"))
    parser.add_argument("--allowed", default="support/temp_files.h",
                        help="the one file, relative to the tests, that may ask")
    args = parser.parse_args()
    root = pathlib.Path(args.tests)
    found = 0
    for path in sorted(root.rglob("*")):
        relative = path.relative_to(root).as_posix()
        # The checks' small trees under tools/ hold such uses on purpose.
        if path.suffix not in (".cc", ".h") or relative == args.allowed or relative.startswith("tools/"):
            continue
        raw = path.read_text(errors="replace")
        for number, (line, code) in enumerate(zip(raw.splitlines(), code_only(raw).splitlines()), 1):
            if USE.search(code) and not LET_THROUGH.search(line):
                print(f"{relative}:{number}: {line.strip()}")
                found += 1
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
