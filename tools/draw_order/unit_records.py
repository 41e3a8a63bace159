"""The per-unit records of the checks that parse the build's units with
libclang (the mark-up names and the plain opens): every unit of the compile
database under a root is scanned, jobs at a time, into a record of its own,
and a unit whose record in the cache was made from the same files as they
are now is taken from the cache instead.

A check gives its worker, `scan_unit(job)` with job = (record path, unit's
directory, unit's path, arguments, root, precompiled header or None), which
returns an error text or None, and the path of its own script: the part of
the script above its "# ---- The report" line makes the records, so a change
there, or in the shared bindings, makes every record anew.
"""
import hashlib
import json
import multiprocessing
import os
import sys

import draw_order


def checker_hash(script):
    """The hash of what makes the records: the part of a check's script
    above its report, and the libclang bindings and this module it uses."""
    h = hashlib.sha1()
    with open(os.path.realpath(script), "rb") as f:
        text = f.read()
    h.update(text[:text.find(b"\n# ---- The report")])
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


def scan_database(db_path, root, jobs, out_dir, cache_dir, scan_unit, script, precompile=False):
    """Scans every unit under root into one N.json per unit in out_dir, by
    the check's scan_unit; with precompile, the standard headers are
    precompiled once for the arguments most units share. Returns the units'
    count and how many came from the cache."""
    # The precompiling and the scans change directory.
    out_dir, cache_dir = os.path.abspath(out_dir), os.path.abspath(cache_dir)
    os.makedirs(cache_dir, exist_ok=True)
    checker = checker_hash(script)
    memo = {}
    work, units = [], units_under(db_path, root)
    for number, (directory, path, args) in enumerate(units):
        out_path = os.path.join(out_dir, "%d.json" % number)
        cache_path = os.path.join(cache_dir, hashlib.sha1(path.encode()).hexdigest() + ".json")
        try:
            with open(cache_path) as f:
                record = json.load(f)
            if record.get("key") == unit_key(checker, args, record["files"], memo):
                with open(out_path, "w") as f:
                    json.dump(record, f)
                continue
        except (OSError, ValueError, KeyError):
            pass
        work.append((out_path, directory, path, args, root, cache_path))
    if work:
        pch, shared = None, None
        if precompile:
            # From the directory of a unit that shares the arguments; the
            # other units parse without.
            shared = max(set(tuple(w[3]) for w in work),
                         key=lambda a: sum(tuple(w[3]) == a for w in work))
            directory = next(w[1] for w in work if tuple(w[3]) == shared)
            pch = draw_order.precompile_headers(list(shared), directory, out_dir)
        jobs_list = [w[:5] + (pch if tuple(w[3]) == shared else None,) for w in work]
        with multiprocessing.Pool(jobs, maxtasksperchild=10) as pool:
            failures = [f for f in pool.imap_unordered(scan_unit, jobs_list) if f]
        if failures:
            sys.exit("libclang could not parse every file:\n" + "\n".join(failures))
    for out_path, _, _, args, _, cache_path in work:
        with open(out_path) as f:
            record = json.load(f)
        record["key"] = unit_key(checker, args, record["files"], {})
        with open(cache_path + ".new", "w") as f:
            json.dump(record, f)
        os.replace(cache_path + ".new", cache_path)
    return len(units), len(units) - len(work)
