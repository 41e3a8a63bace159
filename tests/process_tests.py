#!/usr/bin/env python3
"""Names the unit tests that need a process of their own.

A test needs one when it checks that something ends the process (a death or
exit assertion, which forks it, or a chosen death-test style) or changes
what the whole process shares: the environment, the working directory, the
file mode mask, resource limits, signal handlers, the standard descriptors,
or forks. The sources under the given folder tell which (its *_test.cc, or
the files a second argument's pattern names). A marker inside a
test's body names that test ("test Suite.Name"); one anywhere else in a file
(a fixture, a helper) names every suite of the file ("suite Suite"), as any
of its tests may call it; so does a suite named "...DeathTest". Suites and
tests are the names in the source, before any instantiation prefix or index.
"""
import pathlib
import re
import sys

MARKER = re.compile(
    r"\b(EXPECT|ASSERT)_(DEBUG_)?(DEATH|EXIT)\b|death_test_style"
    r"|(?<![\w.>])(::)?(setenv|unsetenv|putenv|chdir|umask|setrlimit|sigaction|signal|raise"
    r"|dup2|fork)\s*\(")
TEST = re.compile(r"^\s*(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\s*\(\s*(\w+)\s*,\s*(\w+)\s*\)")
# String and character literals and comments, whose braces do not count.
NOISE = re.compile(r'R"([^(]*)\((?:.|\n)*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|//[^\n]*'
                   r"|/\*(?:.|\n)*?\*/")


def scan(path, tests, suites):
    text = NOISE.sub(lambda m: "\n" * m.group(0).count("\n") if m.group(0).startswith(("/", "R")) else '""',
                     path.read_text(errors="replace"))
    depth = 0
    current = None  # the test whose body is open
    pending = None  # a test macro seen, its body not yet open
    file_suites = set()
    outside = False
    for line in text.split("\n"):
        match = TEST.match(line)
        if match and depth == 0:
            pending = f"{match.group(2)}.{match.group(3)}"
            file_suites.add(match.group(2))
        if MARKER.search(line):
            if current or pending:
                tests.add(current or pending)
            else:
                outside = True
        for ch in line:
            if ch == "{":
                if depth == 0 and pending:
                    current, pending = pending, None
                depth += 1
            elif ch == "}":
                depth -= 1
                if depth == 0:
                    current = None
    if outside:
        suites.update(file_suites)
    # A suite named for death tests is one whatever its tests call.
    suites.update(s for s in file_suites if s.endswith("DeathTest"))


def main():
    tests, suites = set(), set()
    pattern = sys.argv[2] if len(sys.argv) > 2 else "*_test.cc"
    for path in sorted(pathlib.Path(sys.argv[1]).rglob(pattern)):
        scan(path, tests, suites)
    for suite in sorted(suites):
        print(f"suite {suite}")
    for test in sorted(tests):
        if test.split(".")[0] not in suites:
            print(f"test {test}")


if __name__ == "__main__":
    main()
