#!/usr/bin/env python3
"""Fails on two random draws whose order C++ leaves to the compiler.

Every draw advances the one match generator, so replays and network peers
stay in step only when the draws come in one fixed order. C++ fixes no order
among the arguments of one call, nor among the operands of most binary
operators: `F(RandomInt(360), 2 + RandomInt(10))` and
`RandomInt(60) - RandomInt(30)` draw in one order with one compiler and in
the other with another. Draw into named locals, one statement each, or list
the draws in a braced list (whose elements are evaluated in order).

A draw is a call of RandomInt, RandomUInt32 or RandomFloat, or of any
function or named lambda whose body (a constructor's member initialisers
with it) calls one, however many statements it holds and however long the
chain (`Environment::RandomRange`, a fighter's `Roll`, a menu's
`RandomIndex`), found over the whole tree by name as a fixed point. A
name resolves as far as the text shows: `Q::name`, a class's own member,
a function the same file defines; a call on an object (`a.Get()`) draws
only when every class's member of that name does.
Evaluation is ordered across `;`, `,` (outside an argument list), `&&`,
`||`, `?:` and assignments, between the operands of a shift, along a chain
of member calls (`Get()->Push(...)`), between the elements of a braced list,
and between a call's arguments and its body. A shift orders only its own
operands: in `RandomUInt32() << 16 | RandomUInt32()` the `|` is unordered.
The `>` or `>>` that closes template arguments is no operator
(`Make<Pair<float>>(...)` is a call). A lambda's body runs where it is
called, and sizeof, decltype and the like evaluate nothing.

    scripts/check-draws.py [ROOT]

Walks the .cpp and .h files under ROOT (the checkout by default; build
folders and hidden folders are left out), prints each place with two or more
unordered draws as "PATH:LINE: ..." and exits 1; with none it prints "no
unordered draws" and exits 0.
"""
import os
import re
import sys
from bisect import bisect_right

BASE_DRAWS = {"RandomInt", "RandomUInt32", "RandomFloat"}

TOKEN = re.compile(
    r"""
    (?P<ws>\s+)
  | (?P<comment>//[^\n]*|/\*.*?\*/)
  | (?P<raw>(?:u8|u|U|L)?R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)")
  | (?P<str>(?:u8|u|U|L)?"(?:\\.|[^"\\\n])*")
  | (?P<chr>(?:u8|u|U|L)?'(?:\\.|[^'\\\n])*')
  | (?P<num>\.?\d(?:[eEpP][+-]|[\w.']|)*)
  | (?P<id>[A-Za-z_]\w*)
  | (?P<op>::|->\*?|\.\*|\+\+|--|<<=|>>=|<=>|<<|>>|<=|>=|==|!=|&&|\|\||[-+*/%&|^]=|\.\.\.|.)
    """,
    re.S | re.X,
)
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.M)

# Keywords that a parenthesis may follow without being a call.
NOT_CALLEES = {
    "return", "if", "while", "for", "switch", "case", "throw", "co_return", "co_yield",
    "co_await", "else", "do", "and", "or", "not", "catch", "static_assert", "alignas",
}
# Their operand is not evaluated.
UNEVALUATED = {"sizeof", "alignof", "decltype", "typeid", "noexcept", "requires"}
# Operators across which evaluation is ordered (or only one side runs). They
# bind looser than every unordered operator, so an expression splits at them
# first.
SEQUENCING = {
    ";", ",", "&&", "||", "and", "or", "?", ":", "=", "+=", "-=", "*=", "/=",
    "%=", "&=", "|=", "^=", "<<=", ">>=",
}
SHIFTS = {"<<", ">>"}
# Unordered operators that bind looser than a shift: `a << b | c` orders a
# before b, but not a << b against c.
BELOW_SHIFT = {"|", "^", "&", "==", "!=", "<", ">", "<=", ">=", "<=>", "bitor", "xor", "bitand"}
CLASS_HEADS = {"class", "struct", "union", "namespace", "enum"}
BLOCK_AFTER = {")", "const", "override", "final", "noexcept", "mutable", "volatile", "}"}
OPEN = {"(", "[", "{"}
CLOSE = {")", "]", "}"}
# What may stand between template brackets (parenthesised and bracketed
# groups aside), and what may follow the closing one.
IN_TEMPLATE = {"::", ",", "*", "&", "&&", "..."}
AFTER_TEMPLATE = {"(", "{", "::", ")", ",", ";", ">", ">>", "]", "&", "*", "&&", "...", "}"}
NOT_TEMPLATE = NOT_CALLEES | {"operator"}

NAMESPACE = ("ns", None)
FUNCTION = ("fn", None)


class File:
    def __init__(self, path, text):
        self.path = path
        self.includes = INCLUDE.findall(text)
        text = strip_preprocessor(text)
        self.newlines = [m.start() for m in re.finditer("\n", text)]
        kinds, texts, starts = [], [], []
        for m in TOKEN.finditer(text):
            kind = m.lastgroup
            if kind == "ws" or kind == "comment":
                continue
            kinds.append("raw" if kind == "delim" else kind)
            texts.append(m.group())
            starts.append(m.start())
        self.n = len(texts)
        # A sentinel past the end (also what index -1 reads).
        kinds.append("")
        texts.append("")
        starts.append(len(text))
        self.kinds, self.texts, self.starts = kinds, texts, starts
        # The text of each operator token, "" for any other.
        self.ops = [t if k == "op" else "" for k, t in zip(kinds, texts)]
        self.match = {}
        stack = []
        for i, o in enumerate(self.ops):
            if o in OPEN:
                stack.append(i)
            elif o in CLOSE and stack:
                self.match[stack.pop()] = i
        # An unbalanced opener closes at the end of the file.
        for i in stack:
            self.match[i] = self.n

    def line(self, k):
        return bisect_right(self.newlines, self.starts[k]) + 1


def strip_preprocessor(text):
    """Blanks directive lines (and their continuations), keeping line numbers."""
    out = []
    continued = False
    for line in text.split("\n"):
        if continued or line.lstrip().startswith("#"):
            continued = line.endswith("\\")
            out.append("")
        else:
            out.append(line)
    return "\n".join(out)


def prefix(marks):
    out = [0]
    for m in marks:
        out.append(out[-1] + m)
    return out


class Walker:
    """Walks one file's statements.

    Without `draws` it gathers the function and named lambda bodies and the
    header declarations; with them it reports unordered draws.
    """

    def __init__(self, f, draws=None, members=None, report=None):
        self.f = f
        self.k, self.t, self.o = f.kinds, f.texts, f.ops
        self.n = f.n
        self.gather = draws is None
        self.draws = draws
        self.members = members
        self.report = report
        self.bodies = []  # (qualifier, name, first, end, lambda) of each body
        self.decls = []  # (class or None, name) of each declaration outside functions
        self.match = f.match
        self.template_close = {}  # closing `>` or `>>` -> the name before its `<`
        if self.gather:
            # Only lambdas need a look inside expressions.
            self.marks = prefix([o == "[" for o in self.o])
        else:
            self.marks = prefix([self.k[c] == "id" and self.o[c + 1] == "(" and self.is_draw(c)
                                 for c in range(len(self.o))])
            if self.marks[-1] >= 2:
                self.templates()
                self.marks = prefix([self.k[c] == "id" and self.is_draw(c) and (
                    self.o[c + 1] == "(" or self.match.get(c + 1, -1) in self.template_close)
                    for c in range(len(self.o))])

    def draw_count(self):
        return self.marks[-1]

    def is_draw(self, c):
        """Whether the call named by the id at c draws."""
        return not self.gather and lookup(self.f, c, self.members) in self.draws

    def close(self, i):
        return self.match.get(i, self.n)

    def templates(self):
        """Adds template argument lists (`<` ... `>`) to the groups."""
        o, k, t = self.o, self.k, self.t
        self.match = dict(self.match)
        for i in range(1, self.n):
            if o[i] != "<" or k[i - 1] != "id" or t[i - 1] in NOT_TEMPLATE:
                continue
            depth = 1
            p = i + 1
            while p < self.n and p < i + 80:
                q = o[p]
                if q == "(" or q == "[":
                    p = self.close(p) + 1
                    continue
                if q == "<":
                    depth += 1
                elif q == ">":
                    depth -= 1
                elif q == ">>":
                    depth -= 2
                elif not (q in IN_TEMPLATE or k[p] in ("id", "num")):
                    break
                if depth <= 0:
                    # A template holds no draw; `a < RandomInt(3), b > c` is no template.
                    if (o[p + 1] in AFTER_TEMPLATE or k[p + 1] == "id") and self.marks[p] == self.marks[i]:
                        self.match[i] = p
                        self.template_close.setdefault(p, i - 1)
                    break
                p += 1

    # -- statements ---------------------------------------------------------
    def statements(self, i, j, ctx=NAMESPACE):
        k = i
        while k < j:
            w = self.t[k]
            o = self.o[k]
            if o == "{":
                m = self.close(k)
                self.statements(k + 1, m, ctx)
                k = m + 1
            elif o == ";" or o == "}" or w in ("else", "do", "try"):
                k += 1
            elif w in ("if", "while", "switch", "catch", "for"):
                p = k + 1
                while p < j and self.o[p] != "(":
                    p += 1
                m = self.close(p)
                self.region(p + 1, m)
                k = m + 1
            elif w == "case" or (w in ("default", "public", "private", "protected") and self.o[k + 1] == ":"):
                while k < j and not (self.o[k] == ":" and self.o[k - 1] != "?"):
                    k = self.close(k) if self.o[k] in OPEN else k
                    k += 1
                k += 1
            else:
                k = self.statement(k, j, ctx)

    def statement(self, k, j, ctx):
        """One declaration or expression statement from k; returns where the next begins."""
        head = k
        e = k
        while e < j:
            o = self.o[e]
            if o == ";":
                self.region(head, e)
                if ctx is not FUNCTION and self.gather:
                    self.declaration(head, e, ctx)
                return e + 1
            if o == "{":
                m = self.close(e)
                if self.block_brace(head, e):
                    self.region(head, e)
                    kind = next((self.t[h] for h in self.depth0(self.past_template(head), e)
                                 if self.t[h] in CLASS_HEADS), None)
                    if kind is None:
                        if self.gather:
                            self.record_body(head, e, m, ctx)
                        inner = FUNCTION
                    elif kind == "namespace":
                        inner = ctx
                    else:
                        inner = ("class", self.class_name(head, e, kind))
                    self.statements(e + 1, m, inner)
                    return m + 1
                e = m + 1
                continue
            if o == "(" or o == "[":
                e = self.close(e) + 1
                continue
            e += 1
        self.region(head, e)
        return e

    def past_template(self, head):
        """Where a head begins past its `template <...>`."""
        if self.t[head] != "template" or self.o[head + 1] != "<":
            return head
        depth = 0
        h = head + 1
        while h < self.n:
            depth += {"<": 1, ">": -1, ">>": -2}.get(self.o[h], 0)
            if depth <= 0:
                return h + 1
            h = self.close(h) + 1 if self.o[h] in OPEN else h + 1
        return self.n

    def class_name(self, head, e, kind):
        h = next(h for h in range(head, e) if self.t[h] == kind) + 1
        while h < e and (self.t[h] in ("class", "struct", "alignas") or self.o[h] in OPEN):
            h = self.close(h) + 1 if self.o[h] in OPEN else h + 1
        return self.t[h] if h < e and self.k[h] == "id" else None

    def block_brace(self, head, e):
        depth0 = self.depth0(head, e)
        # `auto f = [](int n) {` opens a lambda's body, which the expression takes.
        if any(self.o[h] == "[" and self.lambda_intro(h) for h in depth0):
            return False
        for h in depth0:
            if self.t[h] == "=":
                break
            if self.t[h] in CLASS_HEADS:
                return True
        if e == head:
            return True
        p = e - 1
        if self.k[p] in ("str", "raw") or self.t[p] in BLOCK_AFTER:
            return True
        # A trailing return type: `auto F() -> T {`.
        return any(self.o[h] == "->" and self.o[h - 1] == ")" for h in depth0)

    def depth0(self, i, j):
        out = []
        k = i
        match = self.match
        while k < j:
            out.append(k)
            k = match[k] + 1 if k in match else k + 1
        return out

    def function_name(self, head, e):
        """(qualifier, name, index of its parameter list) of the function head..e."""
        for h in self.depth0(head, e):
            if self.o[h] == "=":
                return None
            if self.o[h] == "(":
                c = h - 1
                if c < head or self.k[c] != "id" or self.o[c - 1] == "~":
                    return None
                qual = self.t[c - 2] if self.o[c - 1] == "::" and self.k[c - 2] == "id" else None
                return qual, self.t[c], h
        return None

    def record_body(self, head, e, m, ctx):
        named = self.function_name(head, e)
        if named:
            qual, name, params = named
            # Member initialisers run as the body does.
            self.bodies.append((qual or ctx[1], name, self.close(params) + 1, m, False))

    def declaration(self, head, e, ctx):
        named = self.function_name(head, e)
        if named:
            self.decls.append((ctx[1], named[1]))

    # -- expressions --------------------------------------------------------
    def region(self, i, j):
        """An expression (or a run of them); returns whether it may draw."""
        if self.marks[j] == self.marks[i]:
            return False
        drew = False
        part = i
        for k in self.depth0(i, j) + [j]:
            if k == j or self.t[k] in SEQUENCING and self.k[k] in ("op", "id"):
                drew |= self.operands(part, k)
                part = k + 1
        return drew

    def operands(self, i, j):
        """Operands with no ordering among them: two that draw are a fault."""
        if self.marks[j] == self.marks[i]:
            return False
        ks = self.depth0(i, j)
        if any(self.o[k] in SHIFTS for k in ks):
            drawing = []
            part = i
            for k in ks + [j]:
                if k == j or self.o[k] in BELOW_SHIFT or self.t[k] in BELOW_SHIFT and self.k[k] == "id":
                    drawing += self.shifts(part, k)
                    part = k + 1
        else:
            drawing = self.leaves(i, j)
        if len(drawing) >= 2:
            self.report(self.f.path, self.f.line(drawing[0]),
                        f"{len(drawing)} random draws among the operands of one expression")
        return bool(drawing)

    def shifts(self, i, j):
        """The drawing leaves of i..j; a chain of shifts, which orders its operands, is one."""
        ks = [k for k in self.depth0(i, j) if self.o[k] in SHIFTS]
        if not ks:
            return self.leaves(i, j)
        drew = False
        part = i
        for k in ks + [j]:
            drew |= self.operands(part, k)
            part = k + 1
        return [i] if drew else []

    def leaves(self, i, j):
        """The operands in i..j that draw, as the index each starts at."""
        drawing = []
        # A postfix chain (`Get()->Push(RandomInt(3))`) evaluates its object
        # before its arguments: one operand however many of its links draw.
        last_close = -10
        chain_drew = False
        k = i
        while k < j:
            o = self.o[k]
            if o == "(":
                m = self.close(k)
                p = k - 1
                callee = None
                if k > i:
                    if self.k[p] == "id" and self.t[p] not in NOT_CALLEES:
                        callee = p
                    elif p in self.template_close:
                        callee = self.template_close[p]
                if k > i and self.k[p] == "id" and self.t[p] in UNEVALUATED:
                    drew = False
                elif callee is not None or (k > i and self.o[p] in (")", "]", ">")):
                    name = self.t[callee] if callee is not None else "a call"
                    drew = self.arguments(k + 1, m, name, self.f.line(k))
                    drew = drew or (callee is not None and self.is_draw(callee))
                else:
                    drew = self.region(k + 1, m)
                chained = callee is not None and self.o[callee - 1] in (".", "->") and callee - 2 == last_close
                if drew and not (chained and chain_drew):
                    drawing.append(k)
                chain_drew = drew or chained and chain_drew
                last_close = m
                k = m + 1
            elif o == "[":
                chained = k - 1 == last_close
                k, drew = self.bracket(k, j)
                if drew and not (chained and chain_drew):
                    drawing.append(k - 1)
                chain_drew = drew or chained and chain_drew
                last_close = k - 1
            elif o == "{":
                m = self.close(k)
                # A braced list evaluates its elements in order.
                if self.region(k + 1, m):
                    drawing.append(k)
                k = m + 1
            elif k in self.match:
                # Template arguments evaluate nothing.
                k = self.match[k] + 1
            else:
                k += 1
        return drawing

    def arguments(self, i, j, name, line):
        drawing = 0
        part = i
        for k in self.depth0(i, j) + [j]:
            if k == j or self.o[k] == ",":
                if self.region(part, k):
                    drawing += 1
                part = k + 1
        if drawing >= 2:
            self.report(self.f.path, line, f"{drawing} arguments of {name} make random draws")
        return drawing > 0

    def lambda_intro(self, k):
        """Whether the `[` at k opens a lambda (not a subscript or an attribute)."""
        if self.o[k + 1] == "[":
            return False
        p = k - 1
        if k == 0:
            return True
        subscript = (
            self.k[p] in ("id", "num", "str") and self.t[p] not in NOT_CALLEES and self.t[p] != "new"
            or self.o[p] in (")", "]")
        )
        return not subscript

    def bracket(self, k, j):
        """A subscript, an attribute or a lambda at k; returns (next index, draws)."""
        m = self.close(k)
        if self.o[k + 1] == "[":  # [[attribute]]
            return m + 1, False
        if self.lambda_intro(k):
            b = m + 1
            if self.o[b] == "(":
                b = self.close(b) + 1
            while b < j and self.o[b] not in ("{", ";", ",", ")"):
                b += 1
            if self.o[b] == "{":
                end = self.close(b)
                self.statements(b + 1, end, FUNCTION)
                if self.gather and self.t[k - 1] == "=" and k >= 2 and self.k[k - 2] == "id":
                    self.bodies.append((None, self.t[k - 2], b + 1, end, True))
                # Only a lambda called where it stands draws here.
                if self.o[end + 1] == "(":
                    n = self.close(end + 1)
                    args = self.arguments(end + 2, n, "a lambda", self.f.line(end + 1))
                    return n + 1, args or self.region(b + 1, end)
                return end + 1, False
        return m + 1, self.region(k + 1, m)


def source_files(root):
    for dirpath, dirnames, filenames in os.walk(root):
        rel = os.path.relpath(dirpath, root)
        dirnames[:] = sorted(
            d for d in dirnames
            if not d.startswith(".") and not (rel == "." and d in ("build", "game"))
        )
        for name in sorted(filenames):
            if name.endswith((".cpp", ".h")):
                yield os.path.join(dirpath, name)


FIGHTER = re.compile(r"^(?:earlier/|common/)?fighters/([^/]+)/")


def scope_of(path):
    """Where a draw defined in PATH is known: "" everywhere, else a key."""
    m = FIGHTER.match(path)
    if m:
        return "fighter:" + m.group(1)
    return path if path.endswith(".cpp") else ""


def visible_keys(path):
    m = FIGHTER.match(path)
    return ("", path) + (("fighter:" + m.group(1),) if m else ())


def lookup(f, c, members):
    """What the call named by the id at c may reach, as a key of the drawing names.

    `Q::name` (a known member, named so or from a member of Q), `.name` (a
    member of an object, whose class is unknown), `PATH@name` (a free
    function or lambda that the file defines, which its calls reach rather
    than one elsewhere), `@name` (from outside any class: a free function or
    a lambda), or `name` (from a member of a class that has none by that
    name: a free function or an inherited member).
    """
    t = f.texts
    name = t[c]
    before = t[c - 1]
    if before == "::" and f.kinds[c - 2] == "id":
        q = t[c - 2] + "::" + name
        return q if name in members.get(t[c - 2], ()) else name
    if (before == "." or before == "->") and t[c - 2] != "this":
        return "." + name
    cls = f.classes[c]
    if cls is not None and name in members.get(cls, ()):
        return cls + "::" + name
    if name in f.free and name not in BASE_DRAWS:
        return f.path + "@" + name
    return name if cls else "@" + name


def calls(f, first, end, members):
    k, t = f.kinds, f.texts
    return {lookup(f, c, members) for c in range(first, end) if k[c] == "id" and t[c + 1] == "("}


def drawing_names(files, walked):
    """Each scope's keys (see lookup) that draw, and each class's member names.

    A function found in a fighter's folder holds for that fighter's files
    (in both games; short names collide: one fighter's `P` draws, another's
    reads a parameter), one in a header everywhere, one in another .cpp file
    in that file and, when a header declares it (a member in its class, a
    free function in a header the file includes), where that header's
    would; a named lambda only in its file.
    """
    declared = {}  # (class or None, name) -> headers
    members = {}  # class -> the names of its members
    for f, w in zip(files, walked):
        for d in w.decls:
            if f.path.endswith(".h"):
                declared.setdefault(d, []).append(f.path)
            if d[0]:
                members.setdefault(d[0], set()).add(d[1])
        # Which class's member each token is in.
        f.classes = [None] * (f.n + 1)
        f.free = set()
        for qual, name, first, end, is_lambda in w.bodies:
            if qual and not is_lambda:
                members.setdefault(qual, set()).add(name)
                f.classes[first:end] = [qual] * (end - first)
            elif not qual:
                f.free.add(name)
    paths = {f.path for f in files}

    # A call on an object (`a.Roll()`) draws when every member of that name
    # does: a name that some class's member draws by and another's does not
    # (`Get`, `Update`) says nothing of which one the object has.
    of_members = {}  # name -> [member bodies, those that draw, keys they are known in]
    pending = []  # (keys it is seen in, keys it becomes known in, names, member name, calls)
    for f, w in zip(files, walked):
        seen = visible_keys(f.path)
        here = os.path.dirname(f.path)
        includes = set()
        for inc in f.includes:
            for cand in (os.path.normpath(os.path.join(here, inc)), os.path.normpath(inc)):
                if cand in paths:
                    includes.add(cand)
                    break
        for qual, name, first, end, is_lambda in w.bodies:
            if is_lambda:
                keys = {f.path}
            else:
                keys = {scope_of(f.path)}
                if f.path.endswith(".cpp"):
                    keys |= {scope_of(h) for h in declared.get((qual, name), ()) if qual or h in includes}
            if qual:
                names = {f"{qual}::{name}", name}
                of_members.setdefault(name, [0, 0, set()])[0] += 1
            else:
                names = {"@" + name, name}
                keys = keys | {f.path}
                names_here = {f.path + "@" + name}
            pending.append((seen, keys, names if qual else names | names_here, name if qual else None,
                            calls(f, first, end, members)))

    draws = {"": {key + name for name in BASE_DRAWS for key in ("@", "")}}
    grew = True
    while grew:
        grew = False
        rest = []
        for seen, keys, names, member, called in pending:
            if any(not called.isdisjoint(draws.get(s, ())) for s in seen):
                for key in keys:
                    draws.setdefault(key, set()).update(names)
                if member:
                    counts = of_members[member]
                    counts[1] += 1
                    counts[2] |= keys
                    if counts[1] == counts[0]:
                        for key in counts[2]:
                            draws.setdefault(key, set()).add("." + member)
                grew = True
            else:
                rest.append((seen, keys, names, member, called))
        pending = rest
    return draws, members


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    root = os.path.normpath(root)
    files = []
    for path in source_files(root):
        with open(path, encoding="utf-8", errors="replace") as fh:
            files.append(File(os.path.relpath(path, root).replace(os.sep, "/"), fh.read()))

    walked = []
    for f in files:
        w = Walker(f)
        w.statements(0, f.n)
        walked.append(w)
    draws, members = drawing_names(files, walked)

    found = []
    for f in files:
        seen = set().union(*(draws.get(k, ()) for k in visible_keys(f.path)))
        w = Walker(f, seen, members, lambda path, line, what: found.append((path, line, what)))
        # Two draws at the least make a fault.
        if w.draw_count() >= 2:
            w.statements(0, f.n)
    for path, line, what in sorted(set(found)):
        print(f"{path}:{line}: {what}")
    sys.stdout.flush()
    if found:
        print(f"{len(set(found))} places draw in an order the compiler picks: draw into named locals, "
              "one statement each, in the order the rule gives", file=sys.stderr)
        return 1
    print("no unordered draws")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
