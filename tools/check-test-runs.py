#!/usr/bin/env python3
"""Checks that every test program of a ctest run ran all its tests.

Reads ctest's log of the run (Testing/Temporary/LastTest.log), which holds
each test's command and whole output. A test program of GoogleTest (its
output carries the framework's lines, or its command names one of the
project's test programs) proves it ran every test it selected by the
framework's end lines: "[==========] N tests from M test suites ran." with
the N of its "Running N tests" line, and as many tests passed, failed or
skipped. A program that ended before them (a test called exit(), or the
process crashed) fails, named with the test that was running and the tests
it never ran: the tests its filter selects, listed by the program itself
(--gtest_list_tests), less those that started. A test that failed fails
the run by name even when the end lines are whole and the program's status
was 0. Only the program's own lines count: a line of the framework's shape
that a program started by a test printed (the game, another test program)
names no test of this one.

A skipped test fails the run too, unless --allow-skip names it: the
allowed skips are printed.

Writes the names of the ctest tests it failed, one a line, to --failed, and
exits 1 when there are any. Writes to --replays, for each ctest test in
which a test failed or was running when its program ended, a line of the
ctest name, a tab, and the command that runs that one test again.
"""
import argparse
import os
import re
import shlex
import subprocess
import sys

BLOCK_START = re.compile(r"^\d+/\d+ Test: (.*)$")
ARG = re.compile(r'"((?:[^"\\]|\\.)*)"|(\S+)')
RUNNING = re.compile(r"^\[==========\] Running (\d+) tests? from")
RAN = re.compile(r"^\[==========\] (\d+) tests? from .* ran\.")
PASSED = re.compile(r"^\[  PASSED  \] (\d+) tests?\.")
RUN = re.compile(r"^\[ RUN      \] (\S+)")
OK = re.compile(r"^\[       OK \] (\S+) \(")
# A failed or skipped test's own line, or its line in the closing list (a
# parameter's failure adds ", where GetParam() = ...").
FAILED = re.compile(r"^\[  FAILED  \] ([^\s,]+)( \(|,|$)")
SKIPPED = re.compile(r"^\[  SKIPPED \] ([^\s,]+)( \(|,|$)")
GTEST_LINE = re.compile(r"^(\[==========\]|\[ RUN      \]|Note: Google Test filter = )")
PROGRAMS = ("yorel_unit_tests", "yorel_window_tests")


def blocks(log):
    """(name, command, directory, output lines) of each test in the log."""
    name = command = directory = None
    output = None
    with open(log, errors="replace") as f:
        for raw in f:
            line = raw.rstrip("\n")
            if output is not None:
                if line == "<end of output>":
                    yield name, command, directory, output
                    name, output = None, None
                else:
                    output.append(line)
                continue
            match = BLOCK_START.match(line)
            if match:
                name, command, directory = match.group(1), [], None
            elif name is not None and line.startswith("Command: "):
                command = [m.group(1) if m.group(1) is not None else m.group(2)
                           for m in ARG.finditer(line[len("Command: "):])]
            elif name is not None and line.startswith("Directory: "):
                directory = line[len("Directory: "):]
            elif name is not None and line == "Output:":
                output = []
                next(f, None)  # the rule under "Output:"


def is_gtest_program(command, output):
    if any(os.path.basename(arg) in PROGRAMS for arg in command):
        return True
    return any(GTEST_LINE.match(line) for line in output)


def listed_tests(command, directory):
    """The tests the command's filter selects, as the program lists them."""
    try:
        listing = subprocess.run(command + ["--gtest_list_tests"], cwd=directory or None,
                                 capture_output=True, text=True, timeout=120).stdout
    except (OSError, subprocess.SubprocessError) as error:
        return None, str(error)
    return [f"{suite}.{test}" for suite, test in parse_listing(listing)], None


def parse_listing(listing):
    """(suite, test) of each test a --gtest_list_tests listing names, a
    parameter's comment left out."""
    tests, suite = [], None
    for line in listing.splitlines():
        line = re.sub(r"\s*#.*$", "", line)
        if not line.strip():
            continue
        if not line.startswith(" "):
            suite = line.strip().rstrip(".")
        elif suite:
            tests.append((suite, line.strip()))
    return tests


def check(name, command, directory, output):
    """The faults of one test's output, its skipped tests and the tests to
    replay: the program's own lines only. While one of its tests runs, a line
    of the framework's shape that names another test is the output of a
    program the test started (the game, another test program), not the
    program's own, and after the "ran." line only the closing lists follow."""
    running = ran = passed = None
    started, finished, failed, skipped = [], set(), [], []
    current = None  # the program's own test between its RUN line and its end
    closing = False  # past the "ran." line
    for line in output:
        if current is None and not closing:
            match = RUNNING.match(line)
            if match and running is None:
                running = int(match.group(1))
                continue
            match = RAN.match(line)
            if match and running is not None:
                ran, closing = int(match.group(1)), True
                continue
            match = RUN.match(line)
            if match and running is not None:
                current = match.group(1)
                started.append(current)
                continue
        if closing and passed is None:
            match = PASSED.match(line)
            if match:
                passed = int(match.group(1))
                continue
        for pattern, into in ((OK, None), (FAILED, failed), (SKIPPED, skipped)):
            match = pattern.match(line)
            if not match:
                continue
            test = match.group(1)
            own = (test == current) if current is not None else (closing and test in started)
            if not own:
                break
            if test == current:
                finished.add(test)
                current = None
            if into is not None and test not in into:
                into.append(test)
            break
    broken = [t for t in started if t not in finished or t in failed]
    complete = (running is not None and ran == running and passed is not None
                and passed + len(failed) + len(skipped) == running)
    faults = []
    if complete:
        if failed:
            # The end lines are whole, yet a test failed: whatever status
            # the program ended with, the run fails naming it.
            faults.append(f"  failed ({len(failed)}): {', '.join(failed)}")
        return faults, skipped, broken
    if running is None:
        faults.append("  it ended before it started its tests")
    else:
        faults.append(f"  it ran {len(started)} of its {running} tests and ended"
                      " without the test framework's end lines")
    unfinished = [t for t in started if t not in finished]
    if unfinished:
        faults.append(f"  running when it ended: {', '.join(unfinished)}")
    if failed:
        faults.append(f"  failed ({len(failed)}): {', '.join(failed)}")
    tests, error = listed_tests(command, directory)
    if tests is None:
        faults.append(f"  (its tests could not be listed: {error})")
    else:
        seen = set(started)
        unrun = [t for t in tests if t not in seen]
        if unrun:
            faults.append(f"  not run ({len(unrun)}): {', '.join(unrun)}")
    return faults, skipped, broken


def replay(command, directory, test):
    """The shell command that runs one test of the program again."""
    kept = [a for a in command if not a.startswith("--gtest_filter=")]
    return (f"(cd {shlex.quote(directory or '.')} && "
            f"{' '.join(shlex.quote(a) for a in kept)} {shlex.quote('--gtest_filter=' + test)})")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("log")
    parser.add_argument("--allow-skip", action="append", default=[])
    parser.add_argument("--failed", help="file to write the failed ctest tests' names to")
    parser.add_argument("--replays", help="file to write the replay commands of failed tests to")
    args = parser.parse_args()
    allowed = set(args.allow_skip)
    failed_tests = []
    incomplete, refused_skips, allowed_skips, replays = [], [], [], []
    for name, command, directory, output in blocks(args.log):
        # A relative directory is the log's own (the checker's test fixture).
        directory = os.path.join(os.path.dirname(os.path.abspath(args.log)), directory or ".")
        if not command or not is_gtest_program(command, output):
            continue
        faults, skipped, broken = check(name, command, directory, output)
        replays.extend(f"{name}\t{replay(command, directory, t)}\n" for t in broken)
        if faults:
            incomplete.append((name, faults))
        refused = [t for t in skipped if t not in allowed]
        replays.extend(f"{name}\t{replay(command, directory, t)}\n" for t in refused)
        refused_skips.extend((name, t) for t in refused)
        allowed_skips.extend((name, t) for t in skipped if t in allowed)
        if faults or refused:
            failed_tests.append(name)
    if incomplete:
        print("\n---- Test programs that failed a test or ended before all their tests ran"
              " (the run fails)")
        for name, faults in incomplete:
            print(name)
            print("\n".join(faults))
    if refused_skips:
        print("\n---- Skipped tests (a skip tests nothing: the run fails)")
        for name, test in refused_skips:
            print(f"{test}  (in {name})")
    if allowed_skips:
        print("\n---- Skips let through (tools/run-tests.sh lists them with their reasons)")
        for name, test in allowed_skips:
            print(f"{test}  (in {name})")
    if args.failed:
        with open(args.failed, "w") as f:
            f.writelines(f"{name}\n" for name in failed_tests)
    if args.replays:
        with open(args.replays, "w") as f:
            f.writelines(replays)
    return 1 if failed_tests else 0


if __name__ == "__main__":
    sys.exit(main())
