#!/usr/bin/env python3
"""Finds texts shown to the player as colour mark-up that are built from a
name: a line where a name the player typed, or one that carries such a name,
would be read as mark-up ("Bo</w>x" cut at its "</w>") instead of shown as
it was typed.

A name source is a call or a field that gives a name (NAME_FUNCTIONS and
NAME_FIELDS below). A name reaches a text through
  - a local string variable it was stored in, however many assignments,
    appends (`+=`, `append`, `push_back`) or pointers (`c_str()`) away;
  - `make_stringf`, string concatenation, the string classes' functions
    and every other library function, whose result is taken to carry what
    it was given;
  - a function of the game whose return value carries a name (found over
    every translation unit: `weapon_desc()` returning `item_name(...)` is
    a name source for its callers), or that hands on what its caller gave
    it (`uppercase_first(name)` carries `name`);
  - a parameter of a function that some caller passes a name (a helper
    `say(name)` that builds a message from it), and a local string that a
    function it is passed to writes a name into through its reference
    (`setup_beam(bolt, ammo_name)` assigning `ammo_name = item_name(...)`);
  - a field of a record that somewhere is given a name (a beam named after
    the item it throws: every text read from that field carries the name),
    and a virtual function one of whose overrides returns a name (a
    monster's `name()` that carries its weapon's name).
Escaping ('<' written "<<" by `replace_all(text, "<", "<<")`) ends a name's
way to the mark-up: the escaped text shows as typed there.

A mark-up sink is a call that reads its text as mark-up (MARKUP_SINKS): the
message forms other than `mpr_literal`, `parse_formatted_text` with its
line form, through which the description and status screens, the dump and
tooltips read mark-up, and the mark-up menu entries (`MarkupMenuEntry`
and its toggling kind); a plain `MenuEntry` is drawn as written, so a menu
line built from a name is found only where it is made mark-up, or where
some display parses an entry's text. Each sink names the arguments it reads. The
plain-text forms (PLAIN_SINKS: `mpr_literal`, the yes/no questions, the
plain-text screens) show their text as written and are declared so here,
once.

A bounded sink is a call that formats its text into a fixed buffer and cuts
what does not fit (BOUNDED_SINKS: `make_stringf`, the printf message forms,
`yes_confirm`, and `snprintf` and its kin into a char array). A name,
escaped or not, reaching one is found too: a long inscription would be cut
inside it. `format_whole` or string concatenation builds such a line whole.

Usage: markup_names.py scan OUT.json FILE -- ARGS...   (one translation unit)
       markup_names.py scan-db COMPILE_COMMANDS ROOT JOBS OUT_DIR CACHE_DIR
                                    (every unit under ROOT, JOBS at a time;
                                     a unit none of whose files changed is
                                     taken from CACHE_DIR)
       markup_names.py report OUT.json...             (all of them)
The report prints one line per sink found ("path:line: text") and exits 1
when there is any.
"""
import ctypes as C
import json
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.realpath(__file__)), "..", "draw_order"))
import draw_order  # noqa: E402  (its libclang bindings)
import unit_records  # noqa: E402  (the units' records and their cache)

# Functions whose result is a name. item_name with its fifth argument the
# literal `false` leaves the inscription out and gives the game's own words.
NAME_FUNCTIONS = {
    "item_name": 4,  # index of the with_inscription argument
    "item_name_with_quantity": None,
    "shop_name": None,
    "shop_title": None,
    # The player's level annotation and macro or keymap action.
    "get_level_annotation": None,
    "find_macro_action": None,
}
# Globals that hold what the player typed, whole: the level annotations,
# the macro and keymap actions, the notes the player writes, the ghosts
# (the names of past characters). A field read of their entries that
# NAME_FIELDS names is a name too.
NAME_GLOBALS = {"annotations_by_level", "macros", "keymaps", "journal_notes", "ghost_records"}
# Fields that hold a name: (record, field).
NAME_FIELDS = {
    ("item_record", "inscription"),
    ("player", "your_name"),
    ("player", "level_type_name"),  # a portal level's name, from its level script
    ("player", "level_type_name_abbrev"),
    ("player", "level_type_origin"),
    ("ghost_record", "name"),
    ("monsters", "given_name"),
    ("journal_note", "name"),
    ("journal_note", "desc"),
    ("stash", "name"),
    ("score_entry", "name"),
    ("save_summary", "name"),
}
# Calls that read text as mark-up, with the arguments they read (a number:
# from that argument on).
MARKUP_SINKS = {
    "mpr": [0],
    "mpr_printf": 0,
    "mprf_channel": 1,
    "mprf_channel_param": 2,
    "mpr_wrapped": [0],
    "print_message_lines": [0],
    "parse_formatted_text": [0],
    "parse_formatted_lines": [0],
    "show_description_text": [0],
    # A menu line in colour mark-up; every other menu entry shows its text
    # as written, on the text screen and in the tiles menu region.
    "MarkupMenuEntry": [0],
    "ToggleableMenuEntry": [0, 1],
}
# Functions of the game whose result is made from all their arguments.
TRANSPARENT = {"make_stringf", "format_whole", "vformat_whole", "key_sequence_to_text"}
# Library functions that write what their later arguments give into the
# first.
WRITES_FIRST = {"snprintf", "sprintf", "vsnprintf", "strcpy", "strncpy", "strcat", "strncat",
                "memcpy"}
# Fields of records whose text a screen reads as mark-up or for its "$"
# line breaks (the description screens' body and its optional parts; their
# title is shown as written).
FIELD_SINKS = {
    ("description_parts", "body"),
    ("description_parts", "prefix"),
    ("description_parts", "suffix"),
    ("description_parts", "footer"),
    ("description_parts", "quote"),
}
# Calls that format their text into a fixed buffer and cut what does not fit
# (the index of the format: it and every argument after it are read). A
# name, escaped or not, is never formatted so: the line is cut inside it.
# `snprintf` and its kin into a char array are such calls too.
BOUNDED_SINKS = {
    "make_stringf": 0,  # 399 characters
    "mpr_printf": 0,  # 199, as the two below
    "mprf_channel": 1,
    "mprf_channel_param": 2,
    "yes_confirm": 0,
    "formatted_text_printf": 1,  # 999
    "wrapped_printf": 1,
}
# The C formatters and the index of their format.
C_FORMATTERS = {"snprintf": 2, "vsnprintf": 2, "sprintf": 1, "vsprintf": 1}
# Calls that show their text as written: not sinks. Declared for the reader.
PLAIN_SINKS = {"mpr_literal", "mpr_comma_list", "yesno", "yesnoquit", "formatted_text_from_text",
               "add_text"}

# Cursor kinds of libclang.
FIELD, FUNCTION, VAR, PARM = 6, 8, 9, 10
METHOD, CONSTRUCTOR, DESTRUCTOR, CONVERSION, FUNCTION_TEMPLATE = 21, 24, 25, 26, 30
MEMBER_REF = 47
UNEXPOSED_EXPR, DECL_REF, MEMBER_REF_EXPR, CALL = 100, 101, 102, 103
STRING_LITERAL, PAREN, BINARY, COMPOUND_ASSIGN = 109, 111, 114, 115
BOOL_LITERAL, LAMBDA, RETURN, FOR_RANGE = 129, 144, 214, 225
FUNCTION_KINDS = {FUNCTION, METHOD, CONSTRUCTOR, DESTRUCTOR, CONVERSION, FUNCTION_TEMPLATE}
APPENDS = {"append", "push_back", "emplace_back", "insert", "assign", "operator+=", "operator=",
           "operator<<"}


class Type(C.Structure):
    _fields_ = [("kind", C.c_int), ("data", C.c_void_p * 2)]


class Clang(draw_order.Clang):
    def __init__(self):
        super().__init__()
        fn = self.bind
        self.cursor_type = fn("clang_getCursorType", Type, draw_order.Cursor)
        self.canonical = fn("clang_getCanonicalType", Type, Type)
        self.type_spelling = fn("clang_getTypeSpelling", draw_order.String, Type)
        self.expansion_location = fn("clang_getExpansionLocation", None, draw_order.Location,
                                     C.POINTER(C.c_void_p), C.POINTER(C.c_uint),
                                     C.POINTER(C.c_uint), C.POINTER(C.c_uint))

    def expanded_file(self, loc):
        """The file a location's text stands in as compiled: a macro's use,
        not its definition; "" when none."""
        f = C.c_void_p()
        line, column, offset = C.c_uint(), C.c_uint(), C.c_uint()
        self.expansion_location(loc, C.byref(f), C.byref(line), C.byref(column), C.byref(offset))
        if not f.value:
            return ""
        name = self.file_names.get(f.value)
        if name is None:
            name = os.path.realpath(self.text(self.file_name(f)))
            self.file_names[f.value] = name
        return name

    def type_text(self, cursor):
        return self.text(self.type_spelling(self.canonical(self.cursor_type(cursor))))




def stringlike(type_text):
    # A key sequence (a vector of key codes) is text the player typed too:
    # a macro's action.
    return ("basic_string" in type_text or "char *" in type_text or "char [" in type_text
            or "string_view" in type_text or "vector<int" in type_text)


class Scanner:
    """Walks one translation unit's function bodies and records, with the
    name atoms each carries: what each function returns, what each call
    passes each parameter, what each field is given, and each sink."""

    def __init__(self, clang, root):
        self.clang = clang
        self.root = root
        self.sources = {}
        self.returns = []   # [function key, atoms]
        self.passes = []    # [function key, argument index, atoms]
        self.fields = []    # [field, atoms]
        self.sinks = []     # [path, line, atoms]
        self.cuts = []      # [path, line, atoms]: texts formatted into a fixed buffer
        self.outs = []      # [function key, parameter index, atoms]: what a function
                            # writes into a string its caller passed by reference
        self.overrides = []  # [base, override]
        self.seen = set()
        # Per function: local variable -> atoms, filled as it is walked.
        self.locals = None
        self.params = None

    def source(self, path):
        text = self.sources.get(path)
        if text is None:
            try:
                with open(path, "rb") as f:
                    text = f.read()
            except OSError:
                text = b""
            self.sources[path] = text
        return text

    def spelled(self, cursor):
        """The source text of a cursor's extent."""
        extent = self.clang.extent(cursor)
        path, _, start = self.clang.where(self.clang.range_start(extent))
        _, _, end = self.clang.where(self.clang.range_end(extent))
        return self.source(path)[start:end].decode(errors="replace")

    def key(self, cursor):
        usr = self.clang.usr(cursor)
        if usr:
            return usr
        path, _, offset = self.clang.where(self.clang.location(cursor))
        return "@%s:%d" % (path, offset)

    def mine(self, cursor):
        path = self.clang.where(self.clang.location(cursor))[0]
        return path.startswith(self.root)

    def outside(self, cursor):
        """Whether all of a declaration's text, as compiled, stands in one
        file not under the root (a library header's namespace or class):
        nothing in it is the game's, so it is not walked."""
        extent = self.clang.extent(cursor)
        start = self.clang.expanded_file(self.clang.range_start(extent))
        return (start != "" and not start.startswith(self.root)
                and self.clang.expanded_file(self.clang.range_end(extent)) == start)

    # -- Functions.

    def walk_top(self, cursor):
        kind = cursor.kind
        if kind in FUNCTION_KINDS:
            if not self.mine(cursor):
                return
            if kind == METHOD:
                self.note_overrides(cursor)
            if self.clang.is_definition(cursor):
                path, _, offset = self.clang.where(self.clang.location(cursor))
                if (path, offset) in self.seen:
                    return
                self.seen.add((path, offset))
                self.walk_function(cursor)
            return
        if kind == LAMBDA or kind in (VAR, FIELD) or self.outside(cursor):
            return
        for kid in self.clang.children(cursor):
            self.walk_top(kid)

    def walk_function(self, cursor):
        key = self.key(cursor)
        self.locals = {}
        self.params = {}
        index = 0
        for kid in self.clang.children(cursor):
            if kid.kind == PARM:
                self.params[self.clang.usr(kid)] = (key, index)
                index += 1
        # Assignments may come after a use in a loop: two passes see every
        # assignment before the uses are recorded.
        kids = [k for k in self.clang.children(cursor) if k.kind != PARM]
        for record in (False, True):
            self.recording = record
            for i, kid in enumerate(kids):
                # A constructor's member initialisers: a field named, then
                # its value.
                if kid.kind == MEMBER_REF and i + 1 < len(kids):
                    self.initialise(kid, kids[i + 1], key)
                elif i == 0 or kids[i - 1].kind != MEMBER_REF:
                    self.statement(kid, key)

    def note_overrides(self, cursor):
        overridden = C.POINTER(draw_order.Cursor)()
        count = C.c_uint()
        self.clang.overridden(cursor, C.byref(overridden), C.byref(count))
        key = self.key(cursor)
        for i in range(count.value):
            self.overrides.append([self.clang.usr(overridden[i]), key])
        if count.value:
            self.clang.dispose_overridden(overridden)

    # -- Statements: everything under a function body.

    def statement(self, cursor, owner):
        kind = cursor.kind
        if kind == LAMBDA:
            path, _, offset = self.clang.where(self.clang.location(cursor))
            # Its parameters are those of its call operator, which the calls
            # of the lambda pass to; such a call's first argument is the
            # lambda itself.
            index = 1
            for kid in self.clang.children(cursor):
                if kid.kind == PARM:
                    call_operator = self.key(self.clang.semantic_parent(kid))
                    self.params[self.clang.usr(kid)] = (call_operator, index)
                    index += 1
            for kid in self.clang.children(cursor):
                if kid.kind != PARM:
                    self.statement(kid, "@%s:%d" % (path, offset))
            return
        if kind == FOR_RANGE:
            # The loop variable holds what the range holds.
            kids = self.clang.children(cursor)
            if len(kids) >= 2 and kids[0].kind == VAR:
                atoms = self.atoms(kids[1], owner)
                if atoms and stringlike(self.clang.type_text(kids[0])):
                    self.assign_local(self.clang.usr(kids[0]), atoms)
                for kid in kids[2:]:
                    self.statement(kid, owner)
                return
        if kind == RETURN:
            kids = self.clang.children(cursor)
            if kids:
                atoms = self.atoms(kids[0], owner)
                if atoms and self.recording:
                    self.returns.append([owner, sorted(atoms, key=json.dumps)])
            return
        if kind == VAR:
            kids = [k for k in self.clang.children(cursor) if k.kind not in (47, 43, 45, 46)]
            atoms = set()
            for kid in kids:
                atoms |= self.atoms(kid, owner)
            if atoms and stringlike(self.clang.type_text(cursor)):
                self.assign_local(self.clang.usr(cursor), atoms)
            return
        if kind == MEMBER_REF:
            return
        if kind in (UNEXPOSED_EXPR, DECL_REF, MEMBER_REF_EXPR, CALL, PAREN, BINARY,
                    COMPOUND_ASSIGN) or 100 <= kind < 200:
            self.atoms(cursor, owner)
            return
        for kid in self.clang.children(cursor):
            self.statement(kid, owner)

    def initialise(self, member, value, owner):
        """A member initialiser: the field is given the value."""
        field = self.clang.referenced(member)
        atoms = self.atoms(value, owner)
        if atoms and self.recording:
            path, line, _ = self.clang.where(self.clang.location(member))
            self.fields.append([self.clang.usr(field), sorted(atoms, key=json.dumps), path, line])

    def assign_local(self, usr, atoms):
        self.locals.setdefault(usr, set()).update(atoms)

    def assign(self, target, atoms, owner):
        """A value stored into what the target expression names."""
        if not atoms:
            return
        site = target
        while True:
            if target.kind in (UNEXPOSED_EXPR, PAREN):
                kids = self.clang.children(target)
                if not kids:
                    return
                target = kids[0]
            elif target.kind == CALL and self.clang.num_arguments(target) == 2 and \
                    self.clang.text(self.clang.spelling(self.clang.referenced(target))) == "operator<<":
                # A chain of stream writes lands in its first stream.
                target = self.clang.argument(target, 0)
            else:
                break
        ref = self.clang.referenced(target)
        if target.kind == DECL_REF and ref.kind == VAR and not self.is_local(ref):
            # A variable at file or namespace scope: another function may
            # show what this one keeps there, as with a field.
            if self.recording:
                path, line, _ = self.clang.where(self.clang.range_start(self.clang.extent(site)))
                self.fields.append([self.clang.usr(ref), sorted(atoms, key=json.dumps), path, line])
        elif target.kind == DECL_REF and ref.kind == VAR:
            self.assign_local(self.clang.usr(ref), atoms)
        elif target.kind == DECL_REF and ref.kind == PARM and self.clang.usr(ref) in self.params:
            # A string the caller passed by reference: the caller's variable
            # is given it.
            if self.recording:
                key, index = self.params[self.clang.usr(ref)]
                self.outs.append([key, index, sorted(atoms, key=json.dumps)])
        elif target.kind == MEMBER_REF_EXPR and ref.kind == FIELD and self.recording:
            path, line, _ = self.clang.where(self.clang.range_start(self.clang.extent(site)))
            field = (self.clang.text(self.clang.spelling(self.clang.semantic_parent(ref))),
                     self.clang.text(self.clang.spelling(ref)))
            if field in FIELD_SINKS:
                self.sinks.append([path, line, sorted(atoms, key=json.dumps)])
            self.fields.append([self.clang.usr(ref), sorted(atoms, key=json.dumps), path, line])

    def is_local(self, var):
        return self.clang.semantic_parent(var).kind in FUNCTION_KINDS

    def local_string(self, cursor):
        """The local string variable an argument names, if it names one."""
        while cursor.kind in (UNEXPOSED_EXPR, PAREN):
            kids = self.clang.children(cursor)
            if not kids:
                return None
            cursor = kids[0]
        if cursor.kind != DECL_REF:
            return None
        ref = self.clang.referenced(cursor)
        if ref.kind != VAR or not stringlike(self.clang.type_text(ref)):
            return None
        return self.clang.usr(ref)

    def underlying_type(self, cursor):
        """The type of what an argument names before it decays to a
        pointer: "char [80]" for a buffer."""
        while cursor.kind in (UNEXPOSED_EXPR, PAREN):
            kids = self.clang.children(cursor)
            if not kids:
                break
            cursor = kids[0]
        return self.clang.type_text(cursor)

    # -- Expressions: the name atoms a value carries.

    def atoms(self, cursor, owner):
        """The atoms of an expression (walking it records what it holds):
        "n" a name; "f:FIELD", "r:FUNCTION" the value of a field or a
        function's result; "p:FUNCTION:I" a parameter; ["t", FUNCTION, I,
        atoms] a function's result in so far as it hands on argument I."""
        kind = cursor.kind
        if kind == LAMBDA:
            self.statement(cursor, owner)
            return set()
        if kind in (STRING_LITERAL, BOOL_LITERAL):
            return set()
        kids = self.clang.children(cursor)
        if kind == DECL_REF:
            ref = self.clang.referenced(cursor)
            usr = self.clang.usr(ref)
            if ref.kind == VAR and not self.is_local(ref):
                if self.clang.text(self.clang.spelling(ref)) in NAME_GLOBALS:
                    return {"n"}
                return {"f:" + usr}
            if ref.kind == VAR:
                return set(self.locals.get(usr, ()))
            if ref.kind == PARM and usr in self.params:
                key, index = self.params[usr]
                return {"p:%s:%d" % (key, index)}
            return set()
        if kind == MEMBER_REF_EXPR:
            ref = self.clang.referenced(cursor)
            for kid in kids:
                self.atoms(kid, owner)
            if ref.kind == FIELD:
                parent = self.clang.text(self.clang.spelling(self.clang.semantic_parent(ref)))
                name = self.clang.text(self.clang.spelling(ref))
                if (parent, name) in NAME_FIELDS:
                    return {"n"}
                if not self.mine(ref):
                    # A library record's part (a map entry's key or value)
                    # holds what the record holds.
                    out = set()
                    for kid in kids:
                        out |= self.atoms(kid, owner)
                    return out
                return {"f:" + self.clang.usr(ref)}
            return set()
        if kind == CALL:
            return self.call(cursor, kids, owner)
        if kind in (BINARY, COMPOUND_ASSIGN) and len(kids) == 2:
            op = draw_order.Scanner.operator_text(self, cursor, kids)
            left = self.atoms(kids[0], owner)
            right = self.atoms(kids[1], owner)
            if op in ("=", "+="):
                self.assign(kids[0], right, owner)
                return left | right
            if op == "+":
                return left | right
            return set()
        out = set()
        for kid in kids:
            out |= self.atoms(kid, owner)
        if kind == 116:  # ?: carries either branch, not its condition
            out = set()
            for kid in kids[1:]:
                out |= self.atoms(kid, owner)
        return out

    def call(self, cursor, kids, owner):
        target = self.clang.referenced(cursor)
        name = self.clang.text(self.clang.spelling(target))
        n = max(0, self.clang.num_arguments(cursor))
        args = [self.clang.argument(cursor, i) for i in range(n)]
        arg_atoms = [self.atoms(a, owner) for a in args]
        # The object of a member call (not an operator's, which is its first
        # argument).
        obj, obj_atoms = None, set()
        if kids and kids[0].kind == MEMBER_REF_EXPR:
            inner = self.clang.children(kids[0])
            if inner:
                obj = inner[0]
                obj_atoms = self.atoms(obj, owner)
        elif kids:
            # The callee's own expression (a std::function, say) and any
            # part not an argument.
            arg_extents = set()
            for a in args:
                arg_extents.add(self.clang.where(self.clang.range_start(self.clang.extent(a)))[2])
            for kid in kids:
                if self.clang.where(self.clang.range_start(self.clang.extent(kid)))[2] not in arg_extents:
                    self.atoms(kid, owner)
        project = not self.clang.is_null(target) and self.mine(target)
        if project and name in MARKUP_SINKS and self.recording:
            reads = MARKUP_SINKS[name]
            indices = reads if isinstance(reads, list) else range(reads, n)
            atoms = set()
            for i in indices:
                if i < n:
                    atoms |= arg_atoms[i]
            if atoms:
                path, line, _ = self.clang.where(self.clang.range_start(self.clang.extent(cursor)))
                self.sinks.append([path, line, sorted(atoms, key=json.dumps)])
        bounded = None
        if project and name in BOUNDED_SINKS:
            bounded = BOUNDED_SINKS[name]
        elif not project and name in C_FORMATTERS and n > C_FORMATTERS[name] and \
                "[" in self.underlying_type(args[0]):
            bounded = C_FORMATTERS[name]
        if bounded is not None and self.recording:
            atoms = set()
            for a in arg_atoms[bounded:]:
                atoms |= a
            if atoms:
                path, line, _ = self.clang.where(self.clang.range_start(self.clang.extent(cursor)))
                self.cuts.append([path, line, sorted(atoms, key=json.dumps)])
        if project and name == "replace_all" and n >= 3 and \
                self.spelled(args[1]).strip() == '"<"' and self.spelled(args[2]).strip() == '"<<"':
            # Escaped: no longer a name to the mark-up, but still one that a
            # fixed buffer would cut.
            out = set()
            for a in arg_atoms[0]:
                out.add(json.dumps(["e", a]))
            return out
        if project and name in NAME_FUNCTIONS:
            index = NAME_FUNCTIONS[name]
            if index is None or n <= index or self.spelled(args[index]).strip() != "false":
                return {"n"}
            return set()
        if project and name in TRANSPARENT:
            out = set()
            for a in arg_atoms:
                out |= a
            return out
        # What a string method or operator is given it stores in its object;
        # what the C string functions write lands in their first argument.
        if not project and name in APPENDS:
            value = set()
            if name.startswith("operator"):
                for a in arg_atoms[1:]:
                    value |= a
                if args:
                    self.assign(args[0], value, owner)
            elif obj is not None:
                for a in arg_atoms:
                    value |= a
                self.assign(obj, value, owner)
        if not project and name in WRITES_FIRST and args:
            value = set()
            for a in arg_atoms[1:]:
                value |= a
            self.assign(args[0], value, owner)
        if project:
            key = self.key(target)
            for i, a in enumerate(arg_atoms):
                if a and self.recording:
                    self.passes.append([key, i, sorted(a, key=json.dumps)])
                # A local string passed in may be written by the callee
                # through its reference.
                local = self.local_string(args[i])
                if local:
                    self.assign_local(local, {"o:%s:%d" % (key, i)})
        if not stringlike(self.clang.type_text(cursor)):
            return set()
        out = set()
        if project and target.kind != CONSTRUCTOR:
            key = self.key(target)
            out.add("r:" + key)
            for i, a in enumerate(arg_atoms):
                if a:
                    out.add(json.dumps(["t", key, i, sorted(a, key=json.dumps)]))
            return out
        for a in arg_atoms:
            out |= a
        return out | obj_atoms


def unit_record(clang, unit, path, root):
    """What the report needs of one parsed unit, and the files it read."""
    scanner = Scanner(clang, root)
    for top in clang.children(clang.unit_cursor(unit)):
        scanner.walk_top(top)
    files = clang.included_files(unit)
    return {"returns": scanner.returns, "passes": scanner.passes, "fields": scanner.fields,
            "sinks": scanner.sinks, "cuts": scanner.cuts, "outs": scanner.outs, "overrides": scanner.overrides,
            "files": sorted(set(files) | {path})}


def scan(out_path, path, args, root):
    clang = Clang()
    index = clang.create_index(0, 0)
    unit, errors = draw_order.parse_unit(clang, index, path, args)
    if not unit:
        sys.exit(errors[0])
    if errors:
        sys.exit("\n".join(errors[:5]))
    with open(out_path, "w") as f:
        json.dump(unit_record(clang, unit, path, root), f)


# ---- The report: what the records of every unit say together.

# Fields whose text is the game's own whatever a name passed through them:
# field -> why.
GAME_TEXT_FIELDS = {
    "c:@S@sql_datum@FI@dptr": "a database key or the entry it finds: a lookup gives the database's text",
}
# Sinks left as they are, each with its reason: (file under source/, the
# line's text) -> why.
ALLOWED_SINKS = {
    ("help/describe_feature.cc", 'record.body << name << ".$$";'):
        "a feature's name is the game's own words, and a shop's (shop_title) is made by "
        "make_random_name from letters and the shop's kind: neither holds a \"$\" or a \"<\"",
    ("help/describe_monster.cc", "record.body << monster_remark(mon);"):
        "a ghost's name is a character's name: letters and digits only, checked by "
        "name_has_valid_characters when a bones file is read, so it holds no \"$\" or \"<\"",
}
# Lines that format a name into a fixed buffer, left as they are, each with
# its reason: (file under source/, the line's text) -> why.
ALLOWED_CUTS = {
    ("menus/menu.cc",
     'snprintf(line, sizeof line, " %c - %s", static_cast<char>(hotkeys[0]), text.c_str());'):
        "a menu item line keeps its 299-character length (DECISIONS: menu lines keep their cut "
        "lengths); it is drawn cut to the screen width, or wrapped into at most two lines of a "
        "column in the tiles menu region, both far shorter, so no name is shown cut by it",
}
# Functions whose parameters are not followed into their bodies: the sinks
# themselves (checked where they are called) and, to the mark-up, the
# plain-text forms.
def unfollowed(function, escaped_count):
    m = re.search(r"@F@(\w+)#", function)
    if not m:
        return False
    if escaped_count:
        return m.group(1) in BOUNDED_SINKS
    return m.group(1) in MARKUP_SINKS or m.group(1) in PLAIN_SINKS


def line_text(path, line):
    with open(path, errors="replace") as f:
        return f.read().split("\n")[line - 1].strip()


def allowed(path, line, allow_list=None):
    for (name, text) in (ALLOWED_SINKS if allow_list is None else allow_list):
        if path.endswith("/" + name) and line_text(path, line) == text:
            return True
    return False


def name_closure(returns, passes, fields, outs, bases, escaped_count):
    """What carries a name, over every unit's records: the named fields,
    function results and parameters, and the argument indices each
    function's result hands on. With escaped_count an escaped name is a name
    still (to a fixed buffer, which cuts it as it cuts any text); without,
    escaping ends its way (to the mark-up, where it shows as typed). Gives
    the test of a value's atoms, named(atoms, with_params)."""
    named_fields, named_returns, named_params, named_outs = set(), set(), set(), set()
    hands_on = {}  # function -> the argument indices its result carries

    def named(atoms, with_params):
        for a in atoms:
            if a == "n":
                return True
            if a[0] == "[":
                step = json.loads(a)
                if step[0] == "e":
                    if escaped_count and named(step[1:], with_params):
                        return True
                    continue
                _, function, index, inner = step
                if index in hands_on.get(function, ()) and named(inner, with_params):
                    return True
            elif a.startswith("f:"):
                if a[2:] in named_fields and a[2:] not in GAME_TEXT_FIELDS:
                    return True
            elif a.startswith("r:"):
                if a[2:] in named_returns:
                    return True
            elif a.startswith("o:"):
                if a[2:] in named_outs:
                    return True
            elif a.startswith("p:") and with_params and a[2:] in named_params \
                    and not unfollowed(a[2:], escaped_count):
                return True
        return False

    def params_of(atoms, function, out):
        prefix = "p:%s:" % function
        for a in atoms:
            if a.startswith(prefix):
                out.add(int(a[len(prefix):]))
            elif a[0] == "[":
                step = json.loads(a)
                if step[0] == "e":
                    if escaped_count:
                        params_of(step[1:], function, out)
                    continue
                _, callee, index, inner = step
                if index in hands_on.get(callee, ()):
                    params_of(inner, function, out)

    changed = True
    while changed:
        changed = False
        for function, atoms in returns:
            if function not in named_returns and named(atoms, False):
                todo = [function]
                while todo:
                    f = todo.pop()
                    if f not in named_returns:
                        named_returns.add(f)
                        changed = True
                        todo.extend(bases.get(f, ()))
            now = hands_on.setdefault(function, set())
            before = len(now)
            params_of(atoms, function, now)
            changed |= len(now) != before
        for field, atoms, _, _ in fields:
            if field not in named_fields and named(atoms, True):
                named_fields.add(field)
                changed = True
        for function, index, atoms in passes:
            key = "%s:%d" % (function, index)
            if key not in named_params and named(atoms, True):
                named_params.add(key)
                changed = True
        for function, index, atoms in outs:
            key = "%s:%d" % (function, index)
            if key not in named_outs and named(atoms, True):
                named_outs.add(key)
                changed = True
    return named, named_fields


def inner_atoms(a):
    """The atoms inside a compound atom, and the function whose result it
    is (None for an escaped name)."""
    step = json.loads(a)
    if step[0] == "e":
        return step[1:], None
    return step[3], step[1]


def report(paths, explain=False):
    returns, passes, fields, sinks, cuts, outs, bases = [], [], [], [], [], [], {}
    for p in paths:
        with open(p) as f:
            unit = json.load(f)
        returns += unit["returns"]
        passes += unit["passes"]
        fields += unit["fields"]
        sinks += unit["sinks"]
        cuts += unit.get("cuts", [])
        outs += unit.get("outs", [])
        for base, override in unit["overrides"]:
            bases.setdefault(override, set()).add(base)
    named, named_fields = name_closure(returns, passes, fields, outs, bases, False)
    found = {(path, line) for path, line, atoms in sinks if named(atoms, True)
             and not allowed(path, line)}
    # A field that carries a name to a sink is named where it is given it
    # (a beam named after the item it throws): the named fields found
    # through the functions, parameters and fields the found sinks read.
    defined = {}
    for function, atoms in returns:
        defined.setdefault("r:" + function, []).append(atoms)
    for function, index, atoms in passes:
        defined.setdefault("p:%s:%d" % (function, index), []).append(atoms)
    for field, atoms, _, _ in fields:
        defined.setdefault("f:" + field, []).append(atoms)
    for function, index, atoms in outs:
        defined.setdefault("o:%s:%d" % (function, index), []).append(atoms)
    todo = [a for path, line, atoms in sinks if (path, line) in found for a in atoms]
    reached = set()
    while todo:
        a = todo.pop()
        if a[0] == "[":
            inner, function = inner_atoms(a)
            todo.extend(inner)
            if function is not None:
                todo.append("r:" + function)
            continue
        if a in reached or a == "n":
            continue
        reached.add(a)
        for atoms in defined.get(a, ()):
            todo.extend(atoms)
    shown = ({a[2:] for a in reached if a.startswith("f:")} & named_fields) - set(GAME_TEXT_FIELDS)
    for field, atoms, path, line in fields:
        if field in shown and named([a for a in atoms if a != "f:" + field], True):
            found.add((path, line))

    # Names, escaped or not, formatted into a fixed buffer.
    cut_named, _ = name_closure(returns, passes, fields, outs, bases, True)
    cut = {(path, line) for path, line, atoms in cuts if cut_named(atoms, True)
           and not allowed(path, line, ALLOWED_CUTS)}

    def why(atoms, depth, seen, test):
        """The way a name reaches a value, one step a line."""
        for a in atoms:
            if not test([a], True) or a in seen:
                continue
            seen.add(a)
            if a == "n":
                return ["a name"]
            if a[0] == "[":
                inner, function = inner_atoms(a)
                if function is None:
                    return ["an escaped name"] + why(inner, depth + 1, seen, test)
                index = json.loads(a)[2]
                return ["argument %d of %s, which it hands on" % (index, function)] + \
                    why(inner, depth + 1, seen, test)
            for atoms_of in defined.get(a, ()):
                if test(atoms_of, True):
                    return [a] + why(atoms_of, depth + 1, seen, test)
            return [a]
        return []

    for kind, lines, records, test in (("", found, sinks, named),
                                       ("cut by a fixed buffer: ", cut, cuts, cut_named)):
        for path, line in sorted(lines):
            with open(path, errors="replace") as f:
                text = f.read().split("\n")[line - 1].strip()
            print("%s:%d: %s%s" % (path, line, kind, text))
            if explain:
                for atoms in [a for p_, l_, a in records if (p_, l_) == (path, line)][:1]:
                    print("    from " + " <- ".join(why(atoms, 0, set(), test)))
    return 1 if found or cut else 0


def main():
    if len(sys.argv) >= 5 and sys.argv[1] == "scan" and "--" in sys.argv:
        split = sys.argv.index("--")
        out_path, path = sys.argv[2], sys.argv[3]
        root = os.environ.get("MARKUP_NAMES_ROOT", os.path.dirname(os.path.realpath(path)))
        scan(out_path, os.path.realpath(path), sys.argv[split + 1:], os.path.realpath(root))
        return 0
    if len(sys.argv) >= 2 and sys.argv[1] == "report":
        if len(sys.argv) >= 3 and sys.argv[2] == "--why":
            return report(sys.argv[3:], True)
        return report(sys.argv[2:])
    if len(sys.argv) == 7 and sys.argv[1] == "scan-db":
        db, root, jobs, out_dir, cache_dir = sys.argv[2:]
        count, cached = unit_records.scan_database(db, os.path.realpath(root), int(jobs), out_dir,
                                                   cache_dir, "markup_names")
        print("%d files (%d unchanged)" % (count, cached))
        return 0
    sys.exit(__doc__)


if __name__ == "__main__":
    sys.exit(main())
