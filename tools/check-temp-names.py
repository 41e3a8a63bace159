#!/usr/bin/env python3
"""Finds tests that name their files in the shared temporary folder.

The unit tests run as a process per suite and twice more as one process,
all at once: a fixed name in the system's temporary folder is written by
several of them together. A test's files go in its own directory
(own_test_directory, or temp_directory's fresh one, in
tests/support/temp_files.h), so the folder's own names are asked for
nowhere else: no testing::TempDir(), std::filesystem::temp_directory_path(),
TMPDIR or tmpnam in the test sources. Prints each use as file:line and
exits 1 when there is one.
"""
import argparse
import pathlib
import re
import sys

USE = re.compile(r"\bTempDir\s*\(|\btemp_directory_path\s*\(|getenv\s*\(\s*\"TMPDIR\"|\btmpnam\s*\(")
COMMENT = re.compile(r"//.*$")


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
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            if USE.search(COMMENT.sub("", line)):
                print(f"{relative}:{number}: {line.strip()}")
                found += 1
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
