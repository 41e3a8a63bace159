#!/usr/bin/env python3
"""The per-unit records of the checks that parse the build's units with
libclang (the draw order, the mark-up names and the plain opens): every
unit of the compile database under a root is parsed once, jobs at a time,
and each check that wants a record of it reads the one parsed unit into a
record of its own, kept in a cache shared by the checks. A unit whose
record in the cache was made from the same files as they are now is taken
from the cache instead.

Each check's module gives `unit_record(clang, unit, path, root)`, the
record of one parsed unit, and its Clang (its libclang bindings); the part
of its script above its "# ---- The report" line makes the records, so a
change there, or in the shared bindings, makes every record of that check
anew.

The standard headers are precompiled once for the arguments most units
share (draw_order.precompile_headers); a unit they do not fit is parsed
again without them.

Usage: unit_records.py scan-db COMPILE_COMMANDS ROOT JOBS CACHE_DIR
    fills the cache with every check's record of every unit under ROOT,
    parsing each unit that any check lacks once for all of them.
"""
import hashlib
import importlib
import json
import multiprocessing
import os
import shutil
import sys

HERE = os.path.dirname(os.path.realpath(__file__))
sys.path.insert(0, HERE)
import draw_order  # noqa: E402

# The checks: name -> its script, relative to tools/.
CHECKS = {
    "draw_order": "draw_order/draw_order.py",
    "markup_names": "markup_names/markup_names.py",
    "plain_opens": "plain_opens/plain_opens.py",
}


def check_script(name):
    return os.path.join(HERE, "..", CHECKS[name])


def check_module(name):
    """The check's module, imported by its own name (a script run as the
    main program is imported once more, which does no harm)."""
    directory = os.path.dirname(os.path.realpath(check_script(name)))
    if directory not in sys.path:
        sys.path.insert(0, directory)
    return importlib.import_module(name)


def checker_hash(script):
    """The hash of what makes the records: the part of a check's script
    above its report, and the libclang bindings and this module it uses."""
    h = hashlib.sha1()
    with open(os.path.realpath(script), "rb") as f:
        text = f.read()
    end = text.find(b"\n# ---- The report")
    h.update(text if end < 0 else text[:end])
    for module in (draw_order.__file__, __file__):
        with open(os.path.realpath(module), "rb") as f:
            h.update(f.read())
    return h.hexdigest()


def file_hash(path, memo):
    value = memo.get(path)
    if value is None:
        try:
            with open(path, "rb") as f:
                value = hashlib.sha1(f.read()).hexdigest()
        except OSError:
            value = "missing"
        memo[path] = value
    return value


def unit_key(checker, args, files, memo):
    """What a unit's record depends on: the checker, the unit's arguments
    and every file the unit read."""
    h = hashlib.sha1()
    h.update(checker.encode())
    h.update(json.dumps(args).encode())
    for path in files:
        h.update(path.encode())
        h.update(file_hash(path, memo).encode())
    return h.hexdigest()


def units_under(db_path, root):
    """(directory, path, arguments) of each unit of the database under root,
    each path once."""
    with open(db_path) as f:
        entries = json.load(f)
    units, seen = [], set()
    for entry in entries:
        path, args = draw_order.unit_arguments(entry)
        if path.startswith(root + os.sep) and path not in seen:
            seen.add(path)
            units.append((entry["directory"], path, args))
    if not units:
        sys.exit("no file under %s in %s" % (root, db_path))
    return units


def cache_path(cache_dir, path, name):
    return os.path.join(cache_dir, "%s-%s.json" % (hashlib.sha1(path.encode()).hexdigest(), name))


def cached_record(where, checker, args, memo):
    """The record kept at where, when it was made from the files as they
    are now; else None."""
    try:
        with open(where) as f:
            record = json.load(f)
        if record.get("key") == unit_key(checker, args, record["files"], memo):
            return record
    except (OSError, ValueError, KeyError):
        pass
    return None


def scan_unit(job):
    """Parses one unit and writes the record of each check that wants it;
    returns an error text or None."""
    directory, path, args, root, precompiled, wanted = job
    pch, pch_files = precompiled or (None, [])
    os.chdir(directory)
    clang = draw_order.Clang()
    index = clang.create_index(0, 0)
    unit, errors = draw_order.parse_unit(clang, index, path,
                                         (["-include-pch", pch] if pch else []) + args)
    unit_used_pch = bool(pch)
    if pch and errors:
        if unit:
            clang.dispose_unit(unit)
        unit, errors = draw_order.parse_unit(clang, index, path, args)
        unit_used_pch = False
    if not unit:
        return "%s: %s" % (path, errors[0])
    if errors:
        return "%s: %s" % (path, "\n".join(errors[:5]))
    files = set(clang.included_files(unit)) | {path}
    if unit_used_pch:
        files |= set(pch_files)
    files = sorted(files)
    memo = {}
    try:
        for name, where, checker in wanted:
            # Each check reads the unit through bindings of its own: they
            # keep memos of the unit's files.
            module = check_module(name)
            record = module.unit_record(module.Clang(), unit, path, root)
            # Every file the unit read, the precompiled ones among them.
            record["files"] = files
            record["key"] = unit_key(checker, args, record["files"], memo)
            with open(where + ".new", "w") as f:
                json.dump(record, f)
            os.replace(where + ".new", where)
    except SystemExit as e:
        return "%s: %s" % (path, e.code)
    finally:
        clang.dispose_unit(unit)
    return None


def fill_cache(db_path, root, jobs, cache_dir, names):
    """Makes, in cache_dir, the record of every unit under root of each
    check named that the cache lacks, parsing each such unit once. Returns
    the units and, per check, how many of them the cache already held."""
    # The precompiling and the scans change directory.
    cache_dir = os.path.abspath(cache_dir)
    os.makedirs(cache_dir, exist_ok=True)
    checkers = {name: checker_hash(check_script(name)) for name in names}
    memo = {}
    units = units_under(db_path, root)
    held = dict.fromkeys(names, 0)
    work = []
    for directory, path, args in units:
        wanted = []
        for name in names:
            where = cache_path(cache_dir, path, name)
            if cached_record(where, checkers[name], args, memo) is None:
                wanted.append((name, where, checkers[name]))
            else:
                held[name] += 1
        if wanted:
            work.append((directory, path, args, root, wanted))
    if work:
        pch, shared, pch_dir = None, None, None
        if not os.environ.get("DRAW_ORDER_NO_PCH"):
            # From the directory of a unit that shares the arguments; the
            # other units parse without.
            shared = max(set(tuple(w[2]) for w in work),
                         key=lambda a: sum(tuple(w[2]) == a for w in work))
            directory = next(w[0] for w in work if tuple(w[2]) == shared)
            pch_dir = os.path.join(cache_dir, "pch-%d" % os.getpid())
            os.makedirs(pch_dir, exist_ok=True)
            pch = draw_order.precompile_headers(list(shared), directory, pch_dir)
        try:
            jobs_list = [w[:4] + (pch if tuple(w[2]) == shared else None, w[4]) for w in work]
            with multiprocessing.Pool(jobs, maxtasksperchild=10) as pool:
                failures = [f for f in pool.imap_unordered(scan_unit, jobs_list) if f]
        finally:
            if pch_dir:
                shutil.rmtree(pch_dir, ignore_errors=True)
        if failures:
            sys.exit("libclang could not parse every file:\n" + "\n".join(failures))
    return units, held


def scan_database(db_path, root, jobs, out_dir, cache_dir, name):
    """Writes the named check's record of every unit under root, one N.json
    per unit, into out_dir, from the cache where it holds them. Returns the
    units' count and how many came from the cache."""
    # The scans change directory.
    out_dir, cache_dir = os.path.abspath(out_dir), os.path.abspath(cache_dir)
    units, held = fill_cache(db_path, root, jobs, cache_dir, [name])
    for number, (_, path, _) in enumerate(units):
        with open(cache_path(cache_dir, path, name)) as f:
            record = f.read()
        with open(os.path.join(out_dir, "%d.json" % number), "w") as f:
            f.write(record)
    return len(units), held[name]


def main():
    if len(sys.argv) == 6 and sys.argv[1] == "scan-db":
        db, root, jobs, cache_dir = sys.argv[2:]
        units, held = fill_cache(db, os.path.realpath(root), int(jobs), cache_dir, list(CHECKS))
        print("%d files parsed once for %d checks (%s unchanged)"
              % (len(units), len(CHECKS), ", ".join("%s %d" % kv for kv in sorted(held.items()))))
        return 0
    sys.exit(__doc__)


if __name__ == "__main__":
    sys.exit(main())
