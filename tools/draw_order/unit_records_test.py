#!/usr/bin/env python3
"""Tests the shared records of the libclang checks over copies of the
checks' small trees: each unit parsed once (with the precompiled standard
headers where its arguments fit them) gives every check the very record
that check's own scan of the unit makes, a second run takes every record
from the cache, and a changed file makes the records of its unit anew, and
only those.

Usage: unit_records_test.py BUILD_DIR   (a game unit's arguments are read
                                         from its compile_commands.json)
Exits 1, naming what differs, when any of it fails.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.realpath(__file__))
sys.path.insert(0, HERE)
import unit_records  # noqa: E402

TOP = os.path.realpath(os.path.join(HERE, "..", ".."))


def game_unit_arguments(build_dir):
    directory, _, args = unit_records.units_under(os.path.join(build_dir, "compile_commands.json"),
                                                  os.path.join(TOP, "source"))[0]
    return [a if os.path.isabs(a) or not a.startswith("-I") else "-I" + os.path.join(directory, a[2:])
            for a in args]


def own_record(name, tree, path, args, out):
    """The check's own scan of one unit, less what only the cache keeps."""
    subprocess.run([sys.executable, unit_records.check_script(name), "scan", out, path, "--"] + args,
                   check=True, env=dict(os.environ, **{name.upper() + "_ROOT": tree}))
    with open(out) as f:
        record = json.load(f)
    record.pop("files", None)
    return record


def shared_record(cache, path, name):
    with open(unit_records.cache_path(cache, path, name)) as f:
        record = json.load(f)
    for kept in ("files", "key"):
        record.pop(kept)
    return record


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    work = os.path.realpath(tempfile.mkdtemp())
    try:
        return run(os.path.abspath(sys.argv[1]), work)
    finally:
        shutil.rmtree(work)


def run(build_dir, work):
    tree = os.path.join(work, "tree")
    shutil.copytree(os.path.join(TOP, "tools", "markup_names", "fixture"), os.path.join(tree, "names"))
    shutil.copytree(os.path.join(TOP, "tests", "tools", "plain_open_fixture", "source"),
                    os.path.join(tree, "opens"))
    os.makedirs(os.path.join(tree, "draws"))
    for name in ("fixture.cc", "fixture_other.cc"):
        shutil.copy(os.path.join(HERE, name), os.path.join(tree, "draws", name))
    # The arguments each small tree is checked with: most units share the
    # first, which the standard headers are precompiled for.
    plain = ["-std=c++17", "-w"]
    units = [(os.path.join(tree, "draws", n), plain) for n in ("fixture.cc", "fixture_other.cc")]
    units += [(os.path.join(tree, "names", n), plain + ["-I" + os.path.join(tree, "names")])
              for n in sorted(os.listdir(os.path.join(tree, "names"))) if n.endswith(".cc")]
    game = game_unit_arguments(build_dir)
    units += [(os.path.join(tree, "opens", d, n), game)
              for d in sorted(os.listdir(os.path.join(tree, "opens")))
              for n in sorted(os.listdir(os.path.join(tree, "opens", d)))]
    db = os.path.join(work, "compile_commands.json")
    with open(db, "w") as f:
        json.dump([{"directory": work, "file": p, "arguments": ["c++"] + a + ["-c", p]}
                   for p, a in units], f)
    cache = os.path.join(work, "cache")
    failures = []

    _, held = unit_records.fill_cache(db, tree, 4, cache, list(unit_records.CHECKS))
    if any(held.values()):
        failures.append("a fresh cache held records: %s" % held)
    for number, (path, args) in enumerate(units):
        os.chdir(work)
        for name in unit_records.CHECKS:
            own = own_record(name, tree, path, args, os.path.join(work, "own-%d-%s.json" % (number, name)))
            if shared_record(cache, path, name) != own:
                failures.append("%s: the shared record of %s differs from its own scan"
                                % (name, os.path.relpath(path, tree)))

    _, held = unit_records.fill_cache(db, tree, 4, cache, list(unit_records.CHECKS))
    if held != dict.fromkeys(unit_records.CHECKS, len(units)):
        failures.append("an unchanged tree was parsed again: %s of %d held" % (held, len(units)))
    # A check run as `check build` names its cache relative to where it
    # started, and the scan changes to each unit's directory.
    out = os.path.join(work, "out")
    os.makedirs(out)
    os.chdir(tree)
    try:
        count, held = unit_records.scan_database(db, tree, 4, out, "../relative-cache", "draw_order")
        if (count, held) != (len(units), 0) or len(os.listdir(out)) != len(units):
            failures.append("a relative cache gave %d records, %d of them held, of %d"
                            % (len(os.listdir(out)), held, len(units)))
    except OSError as e:
        failures.append("a relative cache: %s" % e)

    # names.h is read by every unit of its tree, and by none other.
    with open(os.path.join(tree, "names", "names.h"), "a") as f:
        f.write("\nint one_more_declaration();\n")
    readers = sum(1 for p, _ in units if p.startswith(os.path.join(tree, "names") + os.sep))
    _, held = unit_records.fill_cache(db, tree, 4, cache, list(unit_records.CHECKS))
    if held != dict.fromkeys(unit_records.CHECKS, len(units) - readers):
        failures.append("a changed header made other than its %d units' records anew: %s of %d held"
                        % (readers, held, len(units)))

    for failure in failures:
        print(failure)
    if not failures:
        print("%d units: each check's shared record is its own scan's, kept while its files stay"
              % len(units))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
