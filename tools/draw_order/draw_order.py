#!/usr/bin/env python3
"""Finds full expressions that make two or more random draws in an order C++
leaves unspecified.

A draw is a call of a function from which a chain of calls reaches the
generator (random_u32), however many calls deep: a helper that draws, a
member function of any class, a functor's or a lambda's operator(), a
function or lambda a std::function or a function pointer was made from, a
constructor, or a virtual function one of whose overrides draws (but for
the interfaces a lower layer asks an upper one through, whose answer
start-up installs). A function, lambda or function object passed as an
argument counts as called by the call it is passed to, and a parameter
that may hold a function (a function pointer or reference, a
std::function, a template's parameter) runs, where the callee calls it,
whatever the calls of the callee pass for it: a function, a lambda, a
function object, a holder or a parameter of the caller's own. So does a
template's value parameter (`template <int (*F)(int)>`), bound to the
functions each use of the template names for it, and a type parameter
whose object is called, bound to the call operator of each class given for
it. A holder (a variable at any scope, a field, a table) runs what it is
made from, given or assigned anywhere in the code: a braced list gives each
field its item and a table all of its entries, a constructor's member
initialiser and a default member initialiser fill their field, and a
library call (std::bind, std::ref, std::move) hands on what it is given. A
default argument is made by each call that leaves it out, as one of that
call's arguments. In a template, a call its parameters leave open runs any
of the functions of that name it sees. Functions are told apart as clang
tells them apart (by their USR), so two static functions of one name in
two files stay two functions.

Unordered: the two operands of an arithmetic, bitwise or comparison
operator (built in or overloaded), two arguments of one call, or two
arguments of one constructor call in parentheses. Braced lists, `&&`, `||`,
`,`, `?:`, assignments and shifts fix the order and are not reported. An
expression with the comment "// draws in either order" on one of its lines
or on the line above it gives the same result in either order (a sum of two
rolls of one kind, or an operand that draws only in cases the expression
never meets) and is not reported.

Usage: draw_order.py scan OUT.json FILE -- ARGS...   (one translation unit)
       draw_order.py scan-db COMPILE_COMMANDS ROOT JOBS OUT_DIR CACHE_DIR
                                    (every unit under ROOT, JOBS at a time;
                                     a unit none of whose files changed is
                                     taken from CACHE_DIR: unit_records.py)
       draw_order.py report OUT.json...               (all of them)
The scan of a unit records its calls and its candidate expressions; the
report closes the calls over every unit and prints one line per site found
("path:line: text"), exiting 1 when there is any.
"""
import ctypes as C
import re
import json
import os
import shlex
import sys

GENERATOR = "c:@F@random_u32#"
SAVE_STATE, RESTORE_STATE = "c:@F@save_rng_state#", "c:@F@restore_rng_state#"
MARK = "// draws in either order"
# A method of an interface through which a lower layer asks an upper one (a
# class named "..._interface", whose answer start-up installs:
# foundation/installed_interface.h) runs whatever was installed, as a table
# of hooks would: its overrides are not followed.
ASKED_UP = re.compile(r"@S@\w+_interface@")

# Cursor kinds of libclang.
FIELD, FUNCTION, VAR, PARM = 6, 8, 9, 10
METHOD, CONSTRUCTOR, DESTRUCTOR, CONVERSION = 21, 24, 25, 26
TYPE_PARAMETER, VALUE_PARAMETER, FUNCTION_TEMPLATE, CLASS_TEMPLATE = 27, 28, 30, 31
TYPE_REF, TEMPLATE_REF, MEMBER_REF, OVERLOADED_DECL_REF = 43, 45, 47, 49
UNEXPOSED_EXPR, DECL_REF, MEMBER_REF_EXPR, CALL = 100, 101, 102, 103
PAREN, ARRAY_SUBSCRIPT, BINARY, INIT_LIST, LAMBDA = 111, 113, 114, 119, 144
FIRST_EXPRESSION, FIRST_STATEMENT = 100, 200
FUNCTION_KINDS = {FUNCTION, METHOD, CONSTRUCTOR, DESTRUCTOR, CONVERSION, FUNCTION_TEMPLATE}
# Type kinds of libclang.
UNEXPOSED_TYPE, POINTER, LVALUE_REFERENCE, RVALUE_REFERENCE, RECORD = 1, 101, 103, 104, 105
FUNCTION_NO_PROTO, FUNCTION_PROTO = 110, 111
ARRAY_KINDS = {112, 114, 115, 116}
# What a call may be made through: a variable, a field, a parameter, or a
# template's value parameter (a function given as a template's argument).
HOLDER_KINDS = {VAR, FIELD, PARM, VALUE_PARAMETER}
UNORDERED_OPERATORS = {"+", "-", "*", "/", "%", "<", ">", "<=", ">=", "==", "!=", "&", "|", "^"}


def load_libclang():
    names = ("libclang.so.1", "libclang-14.so.1", "/usr/lib/llvm-14/lib/libclang.so.1")
    if os.environ.get("DRAW_ORDER_LIBCLANG"):
        names = (os.environ["DRAW_ORDER_LIBCLANG"],) + names
    for name in names:
        try:
            return C.CDLL(name)
        except OSError:
            continue
    sys.exit("libclang not found (Debian package libclang1)")


class Cursor(C.Structure):
    _fields_ = [("kind", C.c_int), ("xdata", C.c_int), ("data", C.c_void_p * 3)]


class String(C.Structure):
    _fields_ = [("data", C.c_void_p), ("flags", C.c_uint)]


class Type(C.Structure):
    _fields_ = [("kind", C.c_int), ("data", C.c_void_p * 2)]


class Location(C.Structure):
    _fields_ = [("ptr", C.c_void_p * 2), ("value", C.c_uint)]


class Range(C.Structure):
    _fields_ = [("ptr", C.c_void_p * 2), ("begin", C.c_uint), ("end", C.c_uint)]


VISITOR = C.CFUNCTYPE(C.c_int, Cursor, Cursor, C.c_void_p)
# The visitor of a unit's inclusions: (file, inclusion stack, depth, data).
INCLUSION_VISITOR = C.CFUNCTYPE(None, C.c_void_p, C.c_void_p, C.c_uint, C.c_void_p)


class Clang:
    def __init__(self):
        lib = load_libclang()
        self.lib = lib
        fn = self.bind

        self.create_index = fn("clang_createIndex", C.c_void_p, C.c_int, C.c_int)
        self.parse = fn("clang_parseTranslationUnit", C.c_void_p, C.c_void_p, C.c_char_p,
                        C.POINTER(C.c_char_p), C.c_int, C.c_void_p, C.c_uint, C.c_uint)
        self.unit_cursor = fn("clang_getTranslationUnitCursor", Cursor, C.c_void_p)
        self.visit = fn("clang_visitChildren", C.c_uint, Cursor, VISITOR, C.c_void_p)
        self.usr_string = fn("clang_getCursorUSR", String, Cursor)
        self.c_string = fn("clang_getCString", C.c_char_p, String)
        self.dispose = fn("clang_disposeString", None, String)
        self.referenced = fn("clang_getCursorReferenced", Cursor, Cursor)
        self.location = fn("clang_getCursorLocation", Location, Cursor)
        self.extent = fn("clang_getCursorExtent", Range, Cursor)
        self.range_start = fn("clang_getRangeStart", Location, Range)
        self.range_end = fn("clang_getRangeEnd", Location, Range)
        self.in_system = fn("clang_Location_isInSystemHeader", C.c_int, Location)
        self.spelling_location = fn("clang_getSpellingLocation", None, Location,
                                    C.POINTER(C.c_void_p), C.POINTER(C.c_uint),
                                    C.POINTER(C.c_uint), C.POINTER(C.c_uint))
        self.file_name = fn("clang_getFileName", String, C.c_void_p)
        self.num_arguments = fn("clang_Cursor_getNumArguments", C.c_int, Cursor)
        self.argument = fn("clang_Cursor_getArgument", Cursor, Cursor, C.c_uint)
        self.overridden = fn("clang_getOverriddenCursors", None, Cursor,
                             C.POINTER(C.POINTER(Cursor)), C.POINTER(C.c_uint))
        self.dispose_overridden = fn("clang_disposeOverriddenCursors", None, C.POINTER(Cursor))
        self.is_definition = fn("clang_isCursorDefinition", C.c_uint, Cursor)
        self.spelling = fn("clang_getCursorSpelling", String, Cursor)
        self.template_of = fn("clang_getSpecializedCursorTemplate", Cursor, Cursor)
        self.is_null = fn("clang_Cursor_isNull", C.c_int, Cursor)
        self.semantic_parent = fn("clang_getCursorSemanticParent", Cursor, Cursor)
        self.equal = fn("clang_equalCursors", C.c_uint, Cursor, Cursor)
        self.num_overloaded_decls = fn("clang_getNumOverloadedDecls", C.c_uint, Cursor)
        self.overloaded_decl = fn("clang_getOverloadedDecl", Cursor, Cursor, C.c_uint)
        self.cursor_type = fn("clang_getCursorType", Type, Cursor)
        self.canonical = fn("clang_getCanonicalType", Type, Type)
        self.pointee = fn("clang_getPointeeType", Type, Type)
        self.type_spelling = fn("clang_getTypeSpelling", String, Type)
        self.num_diagnostics = fn("clang_getNumDiagnostics", C.c_uint, C.c_void_p)
        self.diagnostic = fn("clang_getDiagnostic", C.c_void_p, C.c_void_p, C.c_uint)
        self.severity = fn("clang_getDiagnosticSeverity", C.c_int, C.c_void_p)
        self.format_diagnostic = fn("clang_formatDiagnostic", String, C.c_void_p, C.c_uint)
        self.dispose_diagnostic = fn("clang_disposeDiagnostic", None, C.c_void_p)
        self.save_unit = fn("clang_saveTranslationUnit", C.c_int, C.c_void_p, C.c_char_p, C.c_uint)
        self.dispose_unit = fn("clang_disposeTranslationUnit", None, C.c_void_p)
        self.inclusions = fn("clang_getInclusions", None, C.c_void_p, INCLUSION_VISITOR, C.c_void_p)
        self.type_declaration = fn("clang_getTypeDeclaration", Cursor, Type)
        self.element_type = fn("clang_getArrayElementType", Type, Type)
        self.definition = fn("clang_getCursorDefinition", Cursor, Cursor)
        self.file_names = {}

    def bind(self, name, result, *args):
        """A function of libclang, with its result and argument types."""
        f = getattr(self.lib, name)
        f.restype = result
        f.argtypes = list(args)
        return f

    def included_files(self, unit):
        """The real paths of every file a parsed unit read."""
        files = []

        def included(f, stack, depth, data):
            name = self.text(self.file_name(f))
            if name:
                files.append(os.path.realpath(name))

        self.inclusions(unit, INCLUSION_VISITOR(included), None)
        return files

    def text(self, s):
        value = self.c_string(s)
        self.dispose(s)
        return value.decode() if value else ""

    def usr(self, cursor):
        return self.text(self.usr_string(cursor))

    def where(self, loc):
        """(file, line, offset) of a location."""
        f = C.c_void_p()
        line, column, offset = C.c_uint(), C.c_uint(), C.c_uint()
        self.spelling_location(loc, C.byref(f), C.byref(line), C.byref(column), C.byref(offset))
        if not f.value:
            return ("", 0, 0)
        name = self.file_names.get(f.value)
        if name is None:
            name = os.path.realpath(self.text(self.file_name(f))) if f.value else ""
            self.file_names[f.value] = name
        return (name, line.value, offset.value)

    def children(self, cursor):
        out = []

        def collect(child, parent, data):
            out.append(child)
            return 1  # continue with the next sibling

        self.visit(cursor, VISITOR(collect), None)
        return out


class Scanner:
    """Walks one translation unit: the calls each function makes, and the
    operands of each candidate expression as the sets of functions they
    call."""

    def __init__(self, clang, root):
        self.clang = clang
        self.root = root
        self.edges = {}
        self.candidates = []
        self.sources = {}
        self.seen_definitions = set()
        self.noreturn = set()
        self.checked = set()
        self.parameter_keys = {}
        self.call_operators = {}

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

    def edge(self, caller, callee):
        if caller and callee and caller != callee:
            self.edges.setdefault(caller, set()).add(callee)

    def holds_callable(self, cursor):
        """A holder whose type may hold a function: a function pointer or
        reference, an array of them, a std::function, a function object,
        or a template's parameter type."""
        t = self.clang.canonical(self.clang.cursor_type(cursor))
        if t.kind in (LVALUE_REFERENCE, RVALUE_REFERENCE):
            t = self.clang.canonical(self.clang.pointee(t))
        while t.kind in ARRAY_KINDS:
            t = self.clang.canonical(self.clang.element_type(t))
        if t.kind == POINTER:
            t = self.clang.canonical(self.clang.pointee(t))
        if t.kind in (FUNCTION_NO_PROTO, FUNCTION_PROTO):
            return True
        if t.kind in (UNEXPOSED_TYPE, RECORD):
            spelling = self.clang.text(self.clang.type_spelling(t))
            if "type-parameter" in spelling or spelling.startswith(("std::function<", "std::_Bind")):
                return True
            return bool(self.call_operators_of(t))
        return False

    def call_operators_of(self, t):
        """The keys of the call operators of a class of the game's own that
        a value of type t is (a function object), or none."""
        t = self.clang.canonical(t)
        if t.kind in (LVALUE_REFERENCE, RVALUE_REFERENCE):
            t = self.clang.canonical(self.clang.pointee(t))
        if t.kind != RECORD:
            return []
        record = self.clang.type_declaration(t)
        usr = self.clang.usr(record)
        found = self.call_operators.get(usr)
        if found is None:
            found = []
            if usr and not self.clang.in_system(self.clang.location(record)):
                template = self.clang.template_of(record)
                for r in (record, template):
                    if self.clang.is_null(r):
                        continue
                    for c in self.clang.children(r):
                        if c.kind in (METHOD, FUNCTION_TEMPLATE) and \
                                self.clang.text(self.clang.spelling(c)) == "operator()":
                            found.extend(self.keys_of_function(c))
            self.call_operators[usr] = found
        return found

    def bind_template_arguments(self, template, arguments):
        """Binds a template's parameters to the arguments a use of it
        gives (the cursors of its explicit arguments, in order): a value
        parameter to the functions its argument names, a type parameter to
        the call operators of the class its argument names. The value
        arguments are matched to the value parameters in order, and the
        type arguments to the type parameters."""
        if self.clang.is_null(template) or self.clang.in_system(self.clang.location(template)):
            return
        defined = self.clang.definition(template)
        if not self.clang.is_null(defined):
            template = defined
        parameters = self.clang.children(template)
        values = [p for p in parameters if p.kind == VALUE_PARAMETER]
        types = [p for p in parameters if p.kind == TYPE_PARAMETER]
        given_values = [a for a in arguments if FIRST_EXPRESSION <= a.kind < FIRST_STATEMENT]
        given_types = [a for a in arguments if a.kind == TYPE_REF]
        for p, a in zip(values, given_values):
            for f in self.passed_functions(a):
                self.edge(self.clang.usr(p), f)
        for p, a in zip(types, given_types):
            for f in self.call_operators_of(self.clang.cursor_type(a)):
                self.edge(self.clang.usr(p), f)

    def bind_template_uses(self, cursor, kids):
        """The templates a node uses with explicit arguments: a function
        template's specialization named by a reference (its arguments are
        the reference's children), and a class template named in a type
        (its arguments follow it among the node's children)."""
        if cursor.kind == DECL_REF:
            target = self.clang.referenced(cursor)
            if target.kind in FUNCTION_KINDS:
                self.bind_template_arguments(self.clang.template_of(target), kids)
            elif target.kind == OVERLOADED_DECL_REF:
                # A specialization whose address is taken (a table's entry)
                # is named through the template's overload set.
                arguments = [k for k in kids if k.kind != OVERLOADED_DECL_REF]
                for template in self.overloads(target):
                    if template.kind == FUNCTION_TEMPLATE:
                        self.bind_template_arguments(template, arguments)
        for i, kid in enumerate(kids):
            if kid.kind == TEMPLATE_REF:
                end = next((j for j in range(i + 1, len(kids)) if kids[j].kind == TEMPLATE_REF), len(kids))
                self.bind_template_arguments(self.clang.referenced(kid), kids[i + 1:end])

    def overloads(self, names):
        """The functions an overload set's reference may name."""
        return [self.clang.overloaded_decl(names, i) for i in range(self.clang.num_overloaded_decls(names))]

    def bind_fields(self, init_list, kids):
        """A braced list that makes a class of the game's own gives each
        field, in order, what the list's item there hands on."""
        t = self.clang.canonical(self.clang.cursor_type(init_list))
        if t.kind != RECORD:
            return
        record = self.clang.type_declaration(t)
        if self.clang.in_system(self.clang.location(record)):
            return
        fields = [c for c in self.clang.children(record) if c.kind == FIELD]
        for field, kid in zip(fields, kids):
            for f in self.passed_functions(kid):
                self.edge(self.clang.usr(field), f)

    def bind_holder(self, holder, expr):
        """An assignment or initialisation: the variable or field holds
        what the expression hands on."""
        if holder.kind in (VAR, FIELD):
            for f in self.passed_functions(expr):
                self.edge(self.clang.usr(holder), f)

    def default_keys(self, call):
        """The default arguments a call leaves to its callee: for each
        argument the call does not write, the node of the callee's
        parameter's default, whose calls the caller makes."""
        out = {}
        target = self.clang.referenced(call)
        if target.kind not in FUNCTION_KINDS:
            return out
        keys = self.keys_of_function(target)[:1]
        template = self.clang.template_of(target)
        if not self.clang.is_null(template):
            keys += self.keys_of_function(template)[:1]
        for i in range(max(0, self.clang.num_arguments(call))):
            arg = self.clang.argument(call, i)
            if not self.clang.where(self.clang.location(arg))[0]:
                out[i] = {"%s#%d=" % (key, i) for key in keys}
        return out

    def parameter_key(self, parm):
        """The name of a function's parameter in the call graph: the
        function's name and the parameter's place ("<function>#0"). A call
        through the parameter calls it, and each call of the function binds
        it to the functions and lambdas it passes there. A call may name
        the function by any of its names (its USR, or its place, which a
        template's specializations share with it), so the parameter under
        the first leads to the same parameter under the others."""
        usr = self.clang.usr(parm)
        key = self.parameter_keys.get(usr)
        if key is None:
            key = usr
            function = self.clang.semantic_parent(parm)
            keys = self.keys_of_function(function) if function.kind in FUNCTION_KINDS else []
            parms = [c for c in self.clang.children(function) if c.kind == PARM] if keys else []
            for i, p in enumerate(parms):
                if self.clang.equal(p, parm):
                    key = "%s#%d" % (keys[0], i)
                    for other in keys[1:]:
                        self.edge(key, "%s#%d" % (other, i))
                    break
            self.parameter_keys[usr] = key
        return key

    def holder_key(self, holder):
        """What a call through a variable, field or parameter runs."""
        return self.parameter_key(holder) if holder.kind == PARM else self.clang.usr(holder)

    def bind_parameters(self, call, target, passed):
        """Binds each parameter of the function a call runs to the
        functions and lambdas the call passes for it (passed: those of
        each argument), under every name of the function."""
        if target.kind not in FUNCTION_KINDS or self.clang.in_system(self.clang.location(target)):
            return
        keys = self.keys_of_function(target)
        # An operator call of a member (a lambda's or functor's call
        # operator) has its object for first argument.
        first = 1 if target.kind == METHOD and passed and self.operator_name(call) else 0
        for i in range(first, len(passed)):
            for f in passed[i]:
                for key in keys:
                    self.edge("%s#%d" % (key, i - first), f)

    def keys_of_function(self, cursor):
        """A function's names: its USR and, for a lambda's operator(), the
        place of the lambda, which is how the lambda's body is named."""
        keys = []
        usr = self.clang.usr(cursor)
        if usr:
            keys.append(usr)
        path, _, offset = self.clang.where(self.clang.location(cursor))
        if path:
            keys.append("@%s:%d" % (path, offset))
        return keys

    def note_noreturn(self, cursor, usr):
        """Remembers a function declared [[noreturn]]: what it calls on its
        way out of the program leaves no draws to the game that goes on."""
        if not usr or usr in self.checked:
            return
        self.checked.add(usr)
        path, line, offset = self.clang.where(self.clang.location(cursor))
        text = self.source(path)
        start = text.rfind(b"\n", 0, max(0, text.rfind(b"\n", 0, offset)))
        if b"noreturn" in text[start + 1:offset]:
            self.noreturn.add(usr)

    def callees(self, call):
        """The functions a call expression may run: the function called
        (in a template, a call its parameters leave open runs any of the
        functions of that name it sees), the holder it is called through (a
        variable, field or parameter), and any function or lambda passed as
        an argument."""
        out = set()
        target = self.clang.referenced(call)
        kids = self.clang.children(call)
        while kids and kids[0].kind in (UNEXPOSED_EXPR, PAREN):
            kids = self.clang.children(kids[0])
        # A call through a table's entry is a call through the table.
        if kids and kids[0].kind == ARRAY_SUBSCRIPT:
            kids = self.clang.children(kids[0])
            while kids and kids[0].kind in (UNEXPOSED_EXPR, PAREN):
                kids = self.clang.children(kids[0])
        # A call of an object a template makes of its type parameter
        # ("P()(3)") runs the call operator of the class given for it.
        if kids and target.kind not in FUNCTION_KINDS | HOLDER_KINDS and kids[0].kind in (CALL, UNEXPOSED_EXPR):
            for c in self.clang.children(kids[0]):
                if c.kind == TYPE_REF and self.clang.referenced(c).kind == TYPE_PARAMETER:
                    out.add(self.clang.usr(self.clang.referenced(c)))
        for keys in self.default_keys(call).values():
            out.update(keys)
        targets = [target]
        if target.kind not in FUNCTION_KINDS | HOLDER_KINDS and kids and kids[0].kind == DECL_REF:
            names = self.clang.referenced(kids[0])
            if names.kind == OVERLOADED_DECL_REF:
                targets = [self.clang.overloaded_decl(names, i)
                           for i in range(self.clang.num_overloaded_decls(names))]
                targets = [t for t in targets if t.kind in FUNCTION_KINDS] or [target]
        for t in targets:
            if t.kind in FUNCTION_KINDS:
                keys = self.keys_of_function(t)
                if keys:
                    self.note_noreturn(t, keys[0])
                out.update(keys)
            elif t.kind in HOLDER_KINDS:
                out.add(self.holder_key(t))
        # A functor, std::function or function pointer called by the name
        # of what holds it.
        if kids and kids[0].kind in (DECL_REF, MEMBER_REF_EXPR):
            holder = self.clang.referenced(kids[0])
            if holder.kind in HOLDER_KINDS:
                out.add(self.holder_key(holder))
        # What a constructor is given it keeps (a std::function, say), and
        # so does a library function that is not a template (a callback
        # registered with Lua, say); what another call is given it may call
        # (a lambda given to an algorithm, say).
        passed = [self.passed_functions(self.clang.argument(call, i))
                  for i in range(max(0, self.clang.num_arguments(call)))]
        if any(t.kind != CONSTRUCTOR and (t.kind == FUNCTION_TEMPLATE
                                          or not self.clang.is_null(self.clang.template_of(t))
                                          or not self.clang.in_system(self.clang.location(t)))
               for t in targets):
            for functions in passed:
                out.update(functions)
        for t in targets:
            self.bind_parameters(call, t, passed)
        # An overloaded assignment (of a std::function, say) fills its left.
        if self.operator_name(call) == "=" and len(passed) == 2:
            left = self.clang.argument(call, 0)
            while left.kind in (UNEXPOSED_EXPR, PAREN) and self.clang.children(left):
                left = self.clang.children(left)[0]
            if left.kind in (DECL_REF, MEMBER_REF_EXPR):
                holder = self.clang.referenced(left)
                if holder.kind in (VAR, FIELD):
                    for f in passed[1]:
                        self.edge(self.clang.usr(holder), f)
        return out

    def passed_functions(self, expr):
        """Functions and lambdas an expression hands on without calling,
        and the local variables and parameters holding one that it hands
        on (whatever they hold)."""
        out = set()
        stack = [expr]
        while stack:
            c = stack.pop()
            if c.kind == LAMBDA:
                path, _, offset = self.clang.where(self.clang.location(c))
                out.add("@%s:%d" % (path, offset))
            elif c.kind == DECL_REF or c.kind == MEMBER_REF_EXPR:
                target = self.clang.referenced(c)
                if target.kind in FUNCTION_KINDS:
                    out.update(self.keys_of_function(target))
                elif target.kind == OVERLOADED_DECL_REF:
                    for f in self.overloads(target):
                        if f.kind in FUNCTION_KINDS:
                            out.update(self.keys_of_function(f))
                elif target.kind == PARM and self.holds_callable(target):
                    out.add(self.parameter_key(target))
                elif target.kind == VALUE_PARAMETER:
                    out.add(self.clang.usr(target))
                elif target.kind in (VAR, FIELD) and (self.clang.usr(target) in self.edges
                                                      or self.holds_callable(target)):
                    out.add(self.clang.usr(target))
                else:
                    out.update(self.call_operators_of(self.clang.cursor_type(c)))
            elif c.kind in (UNEXPOSED_EXPR, PAREN, INIT_LIST):
                # A braced list hands on what its items hand on (a table).
                stack.extend(self.clang.children(c))
            elif c.kind == CALL:
                callee = self.clang.referenced(c)
                if callee.kind == CONSTRUCTOR or self.clang.in_system(self.clang.location(callee)):
                    # Made into a std::function or another holder, a function
                    # object of the game's own, or handed through a library
                    # function (std::bind, std::ref, std::move).
                    out.update(self.call_operators_of(self.clang.cursor_type(c)))
                    stack.extend(self.clang.children(c))
        return out

    def operator_text(self, node, kids):
        """The spelling between a binary expression's two operands."""
        if len(kids) != 2:
            return ""
        path, _, left_end = self.clang.where(self.clang.range_end(self.clang.extent(kids[0])))
        _, _, right_start = self.clang.where(self.clang.range_start(self.clang.extent(kids[1])))
        return self.source(path)[left_end:right_start].decode(errors="replace").strip()

    def operator_name(self, call):
        """The operator an overloaded operator call spells ("+", "<<"), or
        "" for another call."""
        name = self.clang.text(self.clang.spelling(self.clang.referenced(call)))
        if name.startswith("operator") and not name[8:9].isalnum() and name[8:9] != "_":
            return name[8:].strip()
        return ""

    def braced(self, call, first_argument):
        """A constructor call written with braces."""
        path, _, arg_start = self.clang.where(self.clang.range_start(self.clang.extent(first_argument)))
        _, _, call_start = self.clang.where(self.clang.range_start(self.clang.extent(call)))
        text = self.source(path)[call_start:arg_start].rstrip()
        return text.endswith(b"{")

    def walk_function(self, cursor, keys):
        for key in keys[1:]:
            self.edge(key, keys[0])
        kids = self.clang.children(cursor)
        for i, kid in enumerate(kids):
            self.walk(kid, keys[0])
            # A constructor's member initialiser: the field holds what the
            # expression after it hands on.
            if kid.kind == MEMBER_REF and i + 1 < len(kids):
                self.bind_holder(self.clang.referenced(kid), kids[i + 1])

    def walk(self, cursor, owner):
        """Walks a subtree; owner is the key of the function whose body it
        is (None outside functions). Returns the set of functions the
        subtree calls, lambdas' bodies apart."""
        kind = cursor.kind
        loc = self.clang.location(cursor)
        if self.clang.in_system(loc):
            return set()
        if kind in FUNCTION_KINDS:
            keys = self.keys_of_function(cursor)
            if kind == METHOD:
                self.note_overrides(cursor, keys[0] if keys else None)
            if self.clang.is_definition(cursor) and keys:
                path, _, offset = self.clang.where(loc)
                if (path, offset) in self.seen_definitions:
                    return set()
                self.seen_definitions.add((path, offset))
                self.walk_function(cursor, keys)
            elif keys:
                # A declaration's default arguments.
                for kid in self.clang.children(cursor):
                    if kid.kind == PARM:
                        self.walk(kid, keys[0])
            return set()
        if kind == PARM and self.clang.semantic_parent(cursor).kind in FUNCTION_KINDS:
            # A default argument is made by the call that leaves it out:
            # its calls belong to the parameter's default, which such a
            # call runs (see default_keys).
            default = self.parameter_key(cursor) + "="
            for kid in self.clang.children(cursor):
                self.walk(kid, default)
            return set()
        if kind == LAMBDA:
            path, _, offset = self.clang.where(loc)
            key = "@%s:%d" % (path, offset)
            for kid in self.clang.children(cursor):
                self.walk(kid, key)
            return set()
        if kind in (VAR, FIELD):
            # What a variable or field is made from (a lambda, a function, a
            # table's entries, a default member initialiser) is what a call
            # through it runs; a variable of a template's type parameter
            # holds the call operator of the class given for it.
            holder = self.clang.usr(cursor)
            for f in self.call_operators_of(self.clang.cursor_type(cursor)):
                self.edge(holder, f)
            called = set()
            kids = self.clang.children(cursor)
            self.bind_template_uses(cursor, kids)
            for kid in kids:
                called |= self.walk(kid, owner)
                if kid.kind == TYPE_REF and self.clang.referenced(kid).kind == TYPE_PARAMETER:
                    self.edge(holder, self.clang.usr(self.clang.referenced(kid)))
                else:
                    self.bind_holder(cursor, kid)
            return called

        kids = self.clang.children(cursor)
        if kind == BINARY and len(kids) == 2 and self.operator_text(cursor, kids) == "=":
            self.bind_holder(self.clang.referenced(kids[0]), kids[1])
        elif kind == INIT_LIST:
            self.bind_fields(cursor, kids)
        self.bind_template_uses(cursor, kids)
        operand_calls = [self.walk(kid, owner) for kid in kids]
        called = set()
        for c in operand_calls:
            called |= c
        if kind == CALL:
            mine = self.callees(cursor)
            for f in mine:
                self.edge(owner, f)
            called |= mine
            self.call_candidate(cursor, kids, operand_calls, mine)
        elif kind == BINARY:
            if self.operator_text(cursor, kids) in UNORDERED_OPERATORS:
                self.candidate(cursor, operand_calls)
        return called

    def call_candidate(self, cursor, kids, operand_calls, mine):
        n = self.clang.num_arguments(cursor)
        if n < 2:
            return
        arguments = [self.clang.argument(cursor, i) for i in range(n)]
        op = self.operator_name(cursor)
        # An overloaded operator's operands are sequenced as the built-in
        # operator's are: only the arithmetic, bitwise and comparison ones
        # (and the call operator's arguments) are left unordered.
        if op and op != "()" and op not in UNORDERED_OPERATORS:
            return
        if self.clang.referenced(cursor).kind == CONSTRUCTOR and self.braced(cursor, arguments[0]):
            return
        # The calls in each argument: the operands walked above, matched to
        # the arguments by their extents.
        defaults = self.default_keys(cursor)
        per_argument = []
        for i, arg in enumerate(arguments):
            if i in defaults:
                per_argument.append(defaults[i])
                continue
            a_start = self.clang.where(self.clang.range_start(self.clang.extent(arg)))[2]
            a_end = self.clang.where(self.clang.range_end(self.clang.extent(arg)))[2]
            calls = set()
            for kid, kid_calls in zip(kids, operand_calls):
                k_start = self.clang.where(self.clang.range_start(self.clang.extent(kid)))[2]
                k_end = self.clang.where(self.clang.range_end(self.clang.extent(kid)))[2]
                if a_start <= k_start and k_end <= a_end:
                    calls |= kid_calls
            per_argument.append(calls)
        self.candidate(cursor, per_argument)

    def candidate(self, cursor, operands):
        drawing = [sorted(o) for o in operands if o]
        if len(drawing) < 2:
            return
        extent = self.clang.extent(cursor)
        path, line, _ = self.clang.where(self.clang.range_start(extent))
        if not path.startswith(self.root):
            return
        _, last, _ = self.clang.where(self.clang.range_end(extent))
        lines = self.source(path).split(b"\n")
        # The mark stands on a line of the expression or just above it.
        if any(MARK.encode() in lines[i] for i in range(max(0, line - 2), min(len(lines), last))):
            return
        self.candidates.append({"file": path, "line": line, "operands": drawing})

    def note_overrides(self, cursor, key):
        if not key:
            return
        overridden = C.POINTER(Cursor)()
        count = C.c_uint()
        self.clang.overridden(cursor, C.byref(overridden), C.byref(count))
        for i in range(count.value):
            # A call of the overridden function may run this one.
            base = self.clang.usr(overridden[i])
            if not ASKED_UP.search(base or ""):
                self.edge(base, key)
        if count.value:
            self.clang.dispose_overridden(overridden)


def parse_unit(clang, index, path, args):
    """The unit parsed with the arguments, and its errors' texts."""
    argv = [a.encode() for a in args]
    unit = clang.parse(index, path.encode(), (C.c_char_p * len(argv))(*argv), len(argv), None, 0, 0)
    if not unit:
        return None, ["%s: clang could not parse it" % path]
    errors = []
    for i in range(clang.num_diagnostics(unit)):
        d = clang.diagnostic(unit, i)
        if clang.severity(d) >= 3:
            errors.append(clang.text(clang.format_diagnostic(d, 1)))
        clang.dispose_diagnostic(d)
    return unit, errors


def scan(out_path, path, args, root, pch=None):
    """With pch (the standard headers precompiled with these same
    arguments), the unit is parsed with it included first; a unit it does
    not fit is parsed again without it."""
    clang = Clang()
    index = clang.create_index(0, 0)
    unit, errors = parse_unit(clang, index, path, (["-include-pch", pch] if pch else []) + args)
    if pch and errors:
        if unit:
            clang.dispose_unit(unit)
        unit, errors = parse_unit(clang, index, path, args)
    if not unit:
        sys.exit(errors[0])
    if errors:
        sys.exit("\n".join(errors[:5]))
    with open(out_path, "w") as f:
        json.dump(unit_record(clang, unit, path, root), f)


def unit_record(clang, unit, path, root):
    """What the report needs of one parsed unit."""
    scanner = Scanner(clang, root)
    for top in clang.children(clang.unit_cursor(unit)):
        scanner.walk(top, None)
    return {"edges": {k: sorted(v) for k, v in scanner.edges.items()},
            "noreturn": sorted(scanner.noreturn),
            "candidates": scanner.candidates}


def unit_arguments(entry):
    """A compile command, less what makes an object and the warnings."""
    path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
    args = entry.get("arguments") or shlex.split(entry["command"])
    keep, skip = [], False
    for a in args[1:]:
        if skip:
            skip = False
        elif a in ("-o", "-c"):
            skip = a == "-o"
        elif os.path.realpath(os.path.join(entry["directory"], a)) != path and not a.startswith("-W"):
            keep.append(a)
    return path, keep + ["-w"]


# The standard headers most units include, precompiled once for a scan of
# the whole database: parsing them is most of a unit's parse, and they hold
# nothing the scan looks at (it skips system headers).
PRECOMPILED_HEADERS = ["algorithm", "array", "cstdint", "cstdio", "cstdlib", "cstring", "deque",
                       "functional", "map", "memory", "set", "sstream", "string",
                       "unordered_map", "vector"]


def precompile_headers(args, directory, out_dir):
    """The precompiled headers for units parsed with args, and the files
    they hold (a unit parsed with them does not list those); or None."""
    header = os.path.join(out_dir, "standard.h")
    with open(header, "w") as f:
        f.write("".join("#include <%s>\n" % h for h in PRECOMPILED_HEADERS))
    clang = Clang()
    index = clang.create_index(0, 0)
    os.chdir(directory)
    unit, errors = parse_unit(clang, index, header, ["-x", "c++-header"] + args)
    pch = header + ".pch"
    if not unit:
        return None
    saved = not errors and clang.save_unit(unit, pch.encode(), 0) == 0
    files = [f for f in clang.included_files(unit) if f != os.path.realpath(header)]
    clang.dispose_unit(unit)
    return (pch, files) if saved else None


def report(paths):
    units = []
    # Functions whose draws change no sequence the game goes on with: the
    # ways out of the program, and functions that restore the generator.
    noreturn = set()
    for p in paths:
        with open(p) as f:
            units.append(json.load(f))
        noreturn.update(units[-1]["noreturn"])
    # A function that saves the generator's state and restores it leaves
    # the sequence as it found it, whatever it draws in between.
    for unit in units:
        for caller, callees in unit["edges"].items():
            if SAVE_STATE in callees and RESTORE_STATE in callees:
                noreturn.add(caller)
    callers = {}
    candidates = []
    for unit in units:
        for caller, callees in unit["edges"].items():
            for callee in callees:
                if callee not in noreturn:
                    callers.setdefault(callee, set()).add(caller)
        candidates.extend(unit["candidates"])
    draws = {GENERATOR}
    stack = [GENERATOR]
    while stack:
        f = stack.pop()
        for caller in callers.get(f, ()):
            if caller not in draws:
                draws.add(caller)
                stack.append(caller)
    draws -= noreturn
    found = set()
    for c in candidates:
        if sum(1 for operand in c["operands"] if draws.intersection(operand)) >= 2:
            found.add((c["file"], c["line"]))
    for path, line in sorted(found):
        with open(path, errors="replace") as f:
            text = f.read().split("\n")[line - 1].strip()
        print("%s:%d: %s" % (path, line, text))
    return 1 if found else 0


def main():
    if len(sys.argv) >= 5 and sys.argv[1] == "scan" and "--" in sys.argv:
        split = sys.argv.index("--")
        out_path, path = sys.argv[2], sys.argv[3]
        root = os.environ.get("DRAW_ORDER_ROOT", os.path.dirname(os.path.realpath(path)))
        scan(out_path, os.path.realpath(path), sys.argv[split + 1:], os.path.realpath(root))
        return 0
    if len(sys.argv) >= 2 and sys.argv[1] == "report":
        return report(sys.argv[2:])
    if len(sys.argv) == 7 and sys.argv[1] == "scan-db":
        import unit_records  # the units' records and their cache
        db, root, jobs, out_dir, cache_dir = sys.argv[2:]
        count, cached = unit_records.scan_database(db, os.path.realpath(root), int(jobs), out_dir,
                                                   cache_dir, "draw_order")
        print("%d files (%d unchanged)" % (count, cached))
        return 0
    sys.exit(__doc__)


if __name__ == "__main__":
    sys.exit(main())
