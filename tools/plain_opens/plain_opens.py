#!/usr/bin/env python3
"""Finds every call under source/ that opens a path the plain way.

A file the game did not just write may be a FIFO, a device, a link or a
giant file planted by a user, and a data folder named by `yorel_dir`,
`-dir` or YOREL_DIR is such a place: every such read goes through the
regular-file, bounded open of foundation/safe_file.h, and every write
through its writer (a fresh temporary renamed into place). A library is
handed the bytes the safe reader read, never a name it would open itself.

The check parses each translation unit with libclang and finds an open by
the declaration it names, not by how it is spelled: through `::` or
`std::`, a `#define` wrapper, a call split over lines, a function pointer
(`&fopen`, or `fopen` passed on as a value), a template's call of a name
it leaves open. The opens (OPENS below):

- the C library's and the system's: `fopen`, `freopen`, `popen` (which
  runs a shell besides), `creat`, and `open`, `openat` unless the call's
  flags, read as the constant the compiler makes of them, make it safe
  (`O_EXCL`, `O_PATH` or `O_DIRECTORY`, or `O_NOFOLLOW` with `O_NONBLOCK`:
  no link followed, nothing waited on); a flag that stands only in a
  comment is no flag, and flags that are no constant make no call safe;
- the C++ library's: the file streams (`std::basic_ifstream`,
  `std::basic_ofstream`, `std::basic_fstream`, made from a path, and their
  `open`), `std::basic_filebuf::open`, `std::filesystem::copy_file` and
  `std::filesystem::copy`, and the directory iterators made from a path;
- the libraries': `sqlite3_open` and `sqlite3_open16`, `sqlite3_open_v2`
  unless with `SQLITE_OPEN_NOFOLLOW`, FreeType's `FT_New_Face` and
  `FT_Open_Face`, SDL's `SDL_RWFromFile` (which `SDL_LoadBMP` and
  `SDL_LoadWAV` expand to), SDL_image's `IMG_Load`, SDL_mixer's
  `Mix_LoadMUS`, libpng's `png_image_begin_read_from_file`, Lua's
  `luaL_loadfile` (which `luaL_dofile` expands to), `dlopen` unless with
  `RTLD_NOLOAD` (which loads nothing);
- the directory walks: `opendir`, `scandir`, `nftw` and `ftw`;
- the game's own plain `open_file` helper (config/files.h).

A function of the C library is known by its C name (clang's USR
"c:@F@name"), so a function of the game that happens to share the name (a
method `open`, a variable called so) is none of these.

Usage: plain_opens.py scan OUT.json FILE -- ARGS...  (one translation unit)
       plain_opens.py scan-db COMPILE_COMMANDS ROOT JOBS OUT_DIR CACHE_DIR
                                    (every unit under ROOT, JOBS at a time;
                                     a unit none of whose files changed is
                                     taken from CACHE_DIR)
       plain_opens.py fixture-args COMPILE_COMMANDS ROOT
                                    (a unit's arguments, one a line, to
                                     parse a fixture with)
       plain_opens.py report ROOT ALLOWED OUT.json...
The report names, by file and line, every open under ROOT in the files
that ALLOWED does not list, or in a file that holds another number of them
than ALLOWED gives, and exits 1 when there is any.
"""
import ctypes as C
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.realpath(__file__)), "..", "draw_order"))
import draw_order  # noqa: E402  (its libclang bindings)
import unit_records  # noqa: E402  (the units' records and their cache)

# A long chain of operators is a deep tree.
sys.setrecursionlimit(20000)

# Linux's flag values: fcntl.h, sqlite3.h, dlfcn.h.
O_EXCL, O_NONBLOCK, O_DIRECTORY, O_NOFOLLOW, O_PATH = 0o200, 0o4000, 0o200000, 0o400000, 0o10000000
SQLITE_OPEN_NOFOLLOW = 0x01000000
RTLD_NOLOAD = 0x4

# C functions (by their C name) that open a path: None when they always do,
# else (the index of the flags argument, the sets of flags any of which make
# the call safe).
C_OPENS = {
    "fopen": None, "fopen64": None, "freopen": None, "freopen64": None, "popen": None,
    "creat": None, "creat64": None,
    "open": (1, [O_EXCL, O_PATH, O_DIRECTORY, O_NOFOLLOW | O_NONBLOCK]),
    "open64": (1, [O_EXCL, O_PATH, O_DIRECTORY, O_NOFOLLOW | O_NONBLOCK]),
    "openat": (2, [O_EXCL, O_PATH, O_DIRECTORY, O_NOFOLLOW | O_NONBLOCK]),
    "openat64": (2, [O_EXCL, O_PATH, O_DIRECTORY, O_NOFOLLOW | O_NONBLOCK]),
    "sqlite3_open": None, "sqlite3_open16": None,
    "sqlite3_open_v2": (2, [SQLITE_OPEN_NOFOLLOW]),
    "dlopen": (1, [RTLD_NOLOAD]),
    "FT_New_Face": None, "FT_Open_Face": None, "SDL_RWFromFile": None, "IMG_Load": None,
    "Mix_LoadMUS": None, "png_image_begin_read_from_file": None, "luaL_loadfile": None,
    "opendir": None, "scandir": None, "scandir64": None, "nftw": None, "nftw64": None,
    "ftw": None, "ftw64": None,
}
# C++ functions, by their name with namespaces and classes (inline
# namespaces and template arguments left out), that open a path.
CXX_OPENS = {
    "std::basic_filebuf::open", "std::basic_ifstream::open", "std::basic_ofstream::open",
    "std::basic_fstream::open", "std::filesystem::copy_file", "std::filesystem::copy",
}
# Classes whose constructors open what their first argument names, when
# that is not another object of the class (a move).
CXX_OPENING_CLASSES = {
    "std::basic_ifstream", "std::basic_ofstream", "std::basic_fstream",
    "std::filesystem::directory_iterator", "std::filesystem::recursive_directory_iterator",
}
# The game's own helpers that open a path plainly, by the start of their USR.
GAME_OPENS = {"c:@F@open_file#": "open_file"}

# Cursor kinds of libclang.
NAMESPACE, LINKAGE_SPEC, USING_DECLARATION = 22, 23, 35
FUNCTION, PARM, METHOD, CONSTRUCTOR, FUNCTION_TEMPLATE = 8, 10, 21, 24, 30
OVERLOADED_DECL_REF = 49
UNEXPOSED_EXPR, DECL_REF, MEMBER_REF_EXPR, CALL, PAREN = 100, 101, 102, 103, 111
TRANSLATION_UNIT = 300
# libclang's CXEval_Int.
EVAL_INT = 1


class Clang(draw_order.Clang):
    def __init__(self):
        super().__init__()
        fn = self.bind
        self.is_inline_namespace = fn("clang_Cursor_isInlineNamespace", C.c_uint, draw_order.Cursor)
        self.expansion_location = fn("clang_getExpansionLocation", None, draw_order.Location,
                                     C.POINTER(C.c_void_p), C.POINTER(C.c_uint),
                                     C.POINTER(C.c_uint), C.POINTER(C.c_uint))
        self.evaluate = fn("clang_Cursor_Evaluate", C.c_void_p, draw_order.Cursor)
        self.eval_kind = fn("clang_EvalResult_getKind", C.c_int, C.c_void_p)
        self.eval_int = fn("clang_EvalResult_getAsLongLong", C.c_longlong, C.c_void_p)
        self.eval_dispose = fn("clang_EvalResult_dispose", None, C.c_void_p)

    def expanded_where(self, cursor):
        """(file, line, column) where the cursor's text stands in the file
        that was compiled: a macro's use, not its definition."""
        f = C.c_void_p()
        line, column, offset = C.c_uint(), C.c_uint(), C.c_uint()
        self.expansion_location(self.location(cursor), C.byref(f), C.byref(line), C.byref(column),
                                C.byref(offset))
        if not f.value:
            return ("", 0, 0)
        name = self.file_names.get(f.value)
        if name is None:
            name = os.path.realpath(self.text(self.file_name(f)))
            self.file_names[f.value] = name
        return (name, line.value, column.value)

    def constant(self, cursor):
        """The integer the compiler makes of an expression, or None when it
        is no constant."""
        result = self.evaluate(cursor)
        if not result:
            return None
        try:
            return self.eval_int(result) if self.eval_kind(result) == EVAL_INT else None
        finally:
            self.eval_dispose(result)

    def qualified_name(self, cursor):
        parts = []
        while not self.is_null(cursor) and cursor.kind != TRANSLATION_UNIT:
            if cursor.kind == NAMESPACE and self.is_inline_namespace(cursor):
                pass
            elif cursor.kind != LINKAGE_SPEC:
                parts.append(self.text(self.spelling(cursor)))
            cursor = self.semantic_parent(cursor)
        return "::".join(reversed(parts))




class Scanner:
    """Walks one translation unit and records each open of a path found in
    a file under root."""

    def __init__(self, clang, root):
        self.clang = clang
        self.root = root
        self.sites = {}

    def under_root(self, path):
        return path.startswith(self.root + os.sep)

    def record(self, cursor, what):
        path, line, column = self.clang.expanded_where(cursor)
        if self.under_root(path):
            self.sites.setdefault("%s:%d:%d" % (path, line, column),
                                  {"file": path, "line": line, "column": column, "what": what})

    def opening(self, function):
        """What a function declaration is among the opens: (its name,
        its flag rule) or None."""
        usr = self.clang.usr(function)
        if usr.startswith("c:@F@") and "#" not in usr and usr[5:] in C_OPENS:
            return usr[5:], C_OPENS[usr[5:]]
        for prefix, name in GAME_OPENS.items():
            if usr.startswith(prefix):
                return name, None
        if usr.startswith("c:@N@std@"):
            name = self.clang.qualified_name(function)
            if name in CXX_OPENS:
                return name, None
        return None

    def call_of(self, ancestors, function):
        """The call whose callee is the reference at the end of ancestors,
        when it calls `function`; else None."""
        for parent in reversed(ancestors):
            if parent.kind in (UNEXPOSED_EXPR, PAREN):
                continue
            if parent.kind == CALL and self.clang.equal(self.clang.referenced(parent), function):
                return parent
            return None
        return None

    def safe_by_flags(self, call, rule):
        index, safe_sets = rule
        if self.clang.num_arguments(call) <= index:
            return False
        flags = self.clang.constant(self.clang.argument(call, index))
        return flags is not None and any(flags & s == s for s in safe_sets)

    def reference(self, cursor, function, ancestors):
        found = self.opening(function)
        if not found:
            return
        name, rule = found
        call = self.call_of(ancestors, function)
        if call is None:
            self.record(cursor, "%s taken as a value" % name)
        elif rule is None:
            self.record(cursor, name)
        elif not self.safe_by_flags(call, rule):
            self.record(cursor, "%s without flags that make it safe" % name)

    def construction(self, cursor, constructor):
        """A constructor call of a class that opens its first argument."""
        if not self.clang.usr(constructor).startswith("c:@N@std@"):
            return
        cls = self.clang.qualified_name(self.clang.semantic_parent(constructor))
        if cls not in CXX_OPENING_CLASSES or self.clang.num_arguments(cursor) < 1:
            return
        params = [c for c in self.clang.children(constructor) if c.kind == PARM]
        if params:
            first = self.clang.text(self.clang.type_spelling(
                self.clang.canonical(self.clang.cursor_type(params[0]))))
            if cls.split("::")[-1] in first:
                return  # a move or a copy
        self.record(cursor, cls + " made from a path")

    def walk(self, cursor, ancestors):
        for child in self.clang.children(cursor):
            kind = child.kind
            if kind in (DECL_REF, MEMBER_REF_EXPR):
                target = self.clang.referenced(child)
                if target.kind in (FUNCTION, METHOD, FUNCTION_TEMPLATE):
                    self.reference(child, target, ancestors + [cursor])
            elif kind == OVERLOADED_DECL_REF and cursor.kind != USING_DECLARATION:
                # A name a template leaves open: any function of that name.
                for i in range(self.clang.num_overloaded_decls(child)):
                    target = self.clang.overloaded_decl(child, i)
                    found = self.opening(target)
                    if found:
                        self.record(child, found[0])
                        break
            elif kind == CALL:
                target = self.clang.referenced(child)
                if target.kind == CONSTRUCTOR:
                    self.construction(child, target)
            self.walk(child, ancestors + [cursor])


def parse(clang, index, path, args, pch):
    unit, errors = draw_order.parse_unit(clang, index, path,
                                         (["-include-pch", pch] if pch else []) + args)
    if pch and errors:
        if unit:
            clang.dispose_unit(unit)
        unit, errors = draw_order.parse_unit(clang, index, path, args)
    if not unit:
        sys.exit(errors[0])
    if errors:
        sys.exit("\n".join(errors[:5]))
    return unit


def unit_record(clang, unit, path, root):
    """What the report needs of one parsed unit, and the files it read."""
    scanner = Scanner(clang, root)
    # Only what stands in a file under the root is walked: the library
    # headers' own bodies are no call of the game's.
    for top in clang.children(clang.unit_cursor(unit)):
        if scanner.under_root(clang.expanded_where(top)[0]):
            scanner.walk(top, [clang.unit_cursor(unit)])
    files = clang.included_files(unit)
    return {"sites": sorted(scanner.sites.values(), key=lambda s: (s["file"], s["line"])),
            "files": sorted(set(files) | {path})}


def scan(out_path, path, args, root, pch=None):
    clang = Clang()
    index = clang.create_index(0, 0)
    unit = parse(clang, index, path, args, pch)
    with open(out_path, "w") as f:
        json.dump(unit_record(clang, unit, path, root), f)


# ---- The report: what the records of every unit say together.

def read_allowed(path):
    """file under the root -> the number of opens it may hold."""
    allowed = {}
    with open(path, encoding="utf-8") as listing:
        for number, line in enumerate(listing, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            parts = line.split(None, 2)
            if len(parts) < 3 or not parts[1].isdigit():
                sys.exit("%s:%d: expected 'file count reason'" % (path, number))
            allowed[parts[0]] = int(parts[1])
    return allowed


def report(root, allowed_path, paths):
    allowed = read_allowed(allowed_path)
    sites = {}
    for p in paths:
        with open(p) as f:
            for site in json.load(f)["sites"]:
                sites["%s:%d:%d" % (site["file"], site["line"], site["column"])] = site
    by_file = {}
    for site in sites.values():
        by_file.setdefault(os.path.relpath(site["file"], root), []).append(site)
    failures = []
    top = os.path.basename(root)
    for relative in sorted(set(by_file) | set(allowed)):
        found = sorted(by_file.get(relative, []), key=lambda s: (s["line"], s["column"]))
        may = allowed.get(relative, 0)
        if len(found) == may:
            continue
        if len(found) < may:
            failures.append("%s/%s: holds %d plain open(s), %s allows %d: lower its count"
                            % (top, relative, len(found), os.path.basename(allowed_path), may))
            continue
        for site in found:
            text = source_line(site["file"], site["line"])
            failures.append("%s/%s:%d: %s  (%s: a plain open: use foundation/safe_file.h)"
                            % (top, relative, site["line"], text, site["what"]))
    for failure in failures:
        print(failure)
    return 1 if failures else 0


def source_line(path, line):
    with open(path, errors="replace") as f:
        lines = f.read().split("\n")
    return lines[line - 1].strip() if 0 < line <= len(lines) else ""


def main():
    argv = sys.argv
    if len(argv) >= 5 and argv[1] == "scan" and "--" in argv:
        split = argv.index("--")
        root = os.environ.get("PLAIN_OPENS_ROOT", os.path.dirname(os.path.realpath(argv[3])))
        scan(argv[2], os.path.realpath(argv[3]), argv[split + 1:], os.path.realpath(root))
        return 0
    if len(argv) == 7 and argv[1] == "scan-db":
        db, root, jobs, out_dir, cache_dir = argv[2:]
        count, cached = unit_records.scan_database(db, os.path.realpath(root), int(jobs), out_dir,
                                                   cache_dir, "plain_opens")
        print("%d files (%d unchanged since the last run)" % (count, cached))
        return 0
    if len(argv) == 4 and argv[1] == "fixture-args":
        directory, path, args = unit_records.units_under(argv[2], os.path.realpath(argv[3]))[0]
        print("\n".join(a if os.path.isabs(a) or not a.startswith("-I") else
                        "-I" + os.path.join(directory, a[2:]) for a in args))
        return 0
    if len(argv) >= 4 and argv[1] == "report":
        return report(os.path.realpath(argv[2]), argv[3], argv[4:])
    sys.exit(__doc__)


if __name__ == "__main__":
    sys.exit(main())
