#!/usr/bin/env python3
"""Checks, before a run, that every test program lists the tests its
sources declare, and that ctest holds each listed test.

A test program that lists nothing (a build that linked no test, a program
replaced by one that prints nothing and exits 0) leaves ctest with no entry
for its tests, and a run of what is left passes. So each program named in
the programs file (written by the build: tests/CMakeLists.txt) is asked
for its list (--gtest_list_tests), and the list is held against the tests
its sources declare (each TEST, TEST_F, TEST_P and TYPED_TEST of its
files, a parameterised or typed test once, however many instances it
lists). A program whose listing fails, lists nothing, or leaves out a
declared test fails the check, named with what it left out. Then every
listed test must have its entry in ctest's listing (ctest -N): its own
name, or its suite's "Suite.*" process.

The programs file holds a line a program: its name, its executable and its
source files, separated by tabs (the sources by ";").

Exits 1 and names each program at fault; prints nothing when all is well.
"""
import argparse
import importlib.util
import os
import re
import subprocess
import sys

# The listing's reader the run check uses (tools/check-test-runs.py).
_spec = importlib.util.spec_from_file_location(
    "check_test_runs", os.path.join(os.path.dirname(os.path.abspath(__file__)), "check-test-runs.py"))
check_test_runs = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(check_test_runs)

TEST = re.compile(r"^[ \t]*(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\s*\(\s*(\w+)\s*,\s*(\w+)\s*\)",
                  re.M)
# Comments, string and character literals: a test macro inside one is none.
NOISE = re.compile(r'R"([^(]*)\((?:.|\n)*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\''
                   r"|//[^\n]*|/\*(?:.|\n)*?\*/")
CTEST_ENTRY = re.compile(r"^\s*Test\s+#\d+:\s+(\S+)(?:\s+#.*)?\s*$")


def declared_tests(sources):
    """The Suite.Name of every test the sources declare."""
    names = set()
    for path in sources:
        try:
            with open(path, errors="replace") as f:
                text = f.read()
        except OSError as error:
            raise SystemExit(f"check-test-lists: cannot read {path}: {error}")
        text = NOISE.sub(lambda m: "\n" * m.group(0).count("\n"), text)
        names.update(f"{m.group(2)}.{m.group(3)}" for m in TEST.finditer(text))
    return names


def listed_tests(executable):
    """(tests as listed, an error text or None)."""
    try:
        run = subprocess.run([executable, "--gtest_list_tests"], capture_output=True, text=True,
                             timeout=120)
    except (OSError, subprocess.SubprocessError) as error:
        return [], str(error)
    if run.returncode != 0:
        how = (f"signal {-run.returncode}" if run.returncode < 0 else f"status {run.returncode}")
        return [], f"its listing ended with {how}: {run.stderr.strip()[:500]}"
    return check_test_runs.parse_listing(run.stdout), None


def source_name(suite, test):
    """The source's Suite.Name of a listed test: "Prefix/Suite" (an
    instantiation) and "Suite/0" (a type) name "Suite", "Name/0" and
    "Name/User" (a parameter, by its index or its given name) name
    "Name"."""
    suite = re.sub(r"/\d+$", "", suite)
    suite = re.sub(r"^.*/", "", suite)
    test = test.split("/", 1)[0]
    return f"{suite}.{test}"


def ctest_entries(path):
    with open(path, errors="replace") as f:
        return {m.group(1) for m in map(CTEST_ENTRY.match, f) if m}


def check_program(name, executable, sources, entries):
    """The faults of one program: a list of lines to print."""
    declared = declared_tests(sources)
    listed, error = listed_tests(executable)
    faults = []
    if error:
        faults.append(f"  {error}")
    if not listed:
        faults.append(f"  it lists no test; its sources declare {len(declared)}")
        return faults
    names = {source_name(suite, test) for suite, test in listed}
    missing = sorted(declared - names)
    if missing:
        faults.append(f"  it lists {len(declared) - len(missing)} of the {len(declared)} tests"
                      f" its sources declare; not listed ({len(missing)}): {', '.join(missing)}")
    if entries is not None:
        absent = [f"{suite}.{test}" for suite, test in listed
                  if f"{suite}.{test}" not in entries and f"{suite}.*" not in entries]
        if absent:
            faults.append(f"  ctest holds no entry for {len(absent)} of its {len(listed)} listed"
                          f" tests: {', '.join(absent[:20])}" + (" ..." if len(absent) > 20 else ""))
    return faults


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("programs", help="the programs file the build wrote")
    parser.add_argument("--ctest-listing", help="ctest -N's output for the run")
    args = parser.parse_args()
    entries = ctest_entries(args.ctest_listing) if args.ctest_listing else None
    at_fault = []
    with open(args.programs) as f:
        lines = [line.rstrip("\n") for line in f if line.strip()]
    if not lines:
        print(f"---- No test program is named in {args.programs} (the run fails)")
        return 1
    for line in lines:
        name, executable, sources = line.split("\t")
        faults = check_program(name, executable, [s for s in sources.split(";") if s], entries)
        if faults:
            at_fault.append((name, faults))
    if at_fault:
        print("---- Test programs that do not list their tests (the run fails)")
        for name, faults in at_fault:
            print(name)
            print("\n".join(faults))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
