#!/usr/bin/env python3
"""Fails on two random draws whose order C++ leaves to the compiler.

Every draw advances the one match generator, so replays and network peers
stay in step only when the draws come in one fixed order. C++ fixes no order
among the arguments of one call, nor among the operands of most binary
operators: `F(RandomInt(360), 2 + RandomInt(10))` and
`RandomInt(60) - RandomInt(30)` draw in one order with one compiler and in
the other with another. Draw into named locals, one statement each, or list
the draws in a braced list (whose elements are evaluated in order).

A draw is a call of RandomInt, RandomUInt32 or RandomFloat, or of a wrapper:
a function or named lambda whose body is one statement that makes one (a
`Roll`, a `Chance`), found over the whole tree by name. Evaluation order is ordered across `;`, `,` (outside an
argument list), `&&`, `||`, `?:`, `<<`, `>>` and assignments, between the
elements of a braced list, and between a call's arguments and its body; a
lambda's body runs where it is called, and sizeof, decltype and the like
evaluate nothing.

    scripts/check-draws.py [ROOT]

Walks the .cpp and .h files under ROOT (the checkout by default; build
folders and hidden folders are left out), prints each place with two or more
unordered draws as "PATH:LINE: ..." and exits 1; with none it prints "no
unordered draws" and exits 0.
"""
import os
import re
import sys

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

# Keywords that a parenthesis may follow without being a call.
NOT_CALLEES = {
    "return", "if", "while", "for", "switch", "case", "throw", "co_return", "co_yield",
    "co_await", "else", "do", "and", "or", "not", "catch", "static_assert", "alignas",
}
# Their operand is not evaluated.
UNEVALUATED = {"sizeof", "alignof", "decltype", "typeid", "noexcept", "requires"}
# Operators across which evaluation is ordered (or only one side runs).
SEQUENCING = {
    ";", ",", "&&", "||", "and", "or", "?", ":", "<<", ">>", "=", "+=", "-=", "*=", "/=",
    "%=", "&=", "|=", "^=", "<<=", ">>=",
}
CLASS_HEADS = {"class", "struct", "union", "namespace", "enum"}
BLOCK_AFTER = {")", "const", "override", "final", "noexcept", "mutable", "volatile", "}"}


class Tok:
    __slots__ = ("kind", "text", "line")

    def __init__(self, kind, text, line):
        self.kind, self.text, self.line = kind, text, line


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


def tokenize(text):
    toks = []
    line = 1
    pos = 0
    text = strip_preprocessor(text)
    while pos < len(text):
        m = TOKEN.match(text, pos)
        kind = m.lastgroup if m.lastgroup != "delim" else "raw"
        if kind not in ("ws", "comment"):
            toks.append(Tok(kind, m.group(), line))
        line += m.group().count("\n")
        pos = m.end()
    return toks


class File:
    def __init__(self, path, text):
        self.path = path
        self.toks = tokenize(text)
        self.match = {}
        stack = []
        for i, t in enumerate(self.toks):
            if t.kind != "op":
                continue
            if t.text in "([{":
                stack.append(i)
            elif t.text in ")]}" and stack:
                self.match[stack.pop()] = i
        # An unbalanced opener closes at the end of the file.
        for i in stack:
            self.match[i] = len(self.toks)


class Walker:
    """Walks one file's statements; records function bodies and unordered draws."""

    def __init__(self, f, draws, report):
        self.f = f
        self.t = f.toks
        self.draws = draws
        self.report = report
        self.bodies = []  # (name, first, end) of each function or named lambda body

    def text(self, i):
        return self.t[i].text if 0 <= i < len(self.t) else ""

    def is_op(self, i, chars):
        return 0 <= i < len(self.t) and self.t[i].kind == "op" and self.t[i].text in chars

    def close(self, i):
        return self.f.match.get(i, len(self.t))

    # -- statements ---------------------------------------------------------
    def statements(self, i, j):
        k = i
        while k < j:
            w = self.text(k)
            if self.is_op(k, "{"):
                m = self.close(k)
                self.statements(k + 1, m)
                k = m + 1
            elif self.is_op(k, ";}") or w in ("else", "do", "try"):
                k += 1
            elif w in ("if", "while", "switch", "catch", "for"):
                p = k + 1
                while p < j and not self.is_op(p, "("):
                    p += 1
                m = self.close(p)
                self.region(p + 1, m)
                k = m + 1
            elif w == "case" or (w in ("default", "public", "private", "protected") and self.is_op(k + 1, ":")):
                while k < j and not (self.is_op(k, ":") and self.text(k - 1) != "?"):
                    k = self.close(k) if self.is_op(k, "([{") else k
                    k += 1
                k += 1
            else:
                k = self.statement(k, j)

    def statement(self, k, j):
        """One declaration or expression statement from k; returns where the next begins."""
        head = k
        e = k
        while e < j:
            if self.is_op(e, ";"):
                self.region(head, e)
                return e + 1
            if self.is_op(e, "{"):
                m = self.close(e)
                if self.block_brace(head, e):
                    self.region(head, e)
                    if not any(self.text(h) in CLASS_HEADS for h in range(head, e)):
                        self.record_body(head, e, m)
                    self.statements(e + 1, m)
                    return m + 1
                e = m + 1
                continue
            if self.is_op(e, "(["):
                e = self.close(e) + 1
                continue
            e += 1
        self.region(head, e)
        return e

    def block_brace(self, head, e):
        depth0 = self.depth0(head, e)
        # `auto f = [](int n) {` opens a lambda's body, which the expression takes.
        if any(self.is_op(h, "[") and self.lambda_intro(h) for h in depth0):
            return False
        for h in depth0:
            if self.text(h) == "=":
                break
            if self.text(h) in CLASS_HEADS:
                return True
        prev = self.t[e - 1] if e > head else None
        if prev is None:
            return True
        if prev.kind in ("str", "raw") or (prev.kind == "op" and prev.text in BLOCK_AFTER):
            return True
        if prev.kind == "id" and prev.text in BLOCK_AFTER:
            return True
        # A trailing return type: `auto F() -> T {`.
        return any(self.text(h) == "->" and self.is_op(h - 1, ")") for h in depth0)

    def depth0(self, i, j):
        out = []
        k = i
        while k < j:
            out.append(k)
            k = self.close(k) + 1 if self.is_op(k, "([{") else k + 1
        return out

    def record_body(self, head, e, m):
        for h in self.depth0(head, e):
            if self.is_op(h, "("):
                if self.t[h - 1].kind == "id" and h - 1 >= head:
                    self.bodies.append((self.t[h - 1].text, e + 1, m))
                return

    def one_statement(self, i, j):
        """Whether the body i..j is one statement (`return RandomInt(n) < 50;`)."""
        ends = [k for k in self.depth0(i, j) if self.is_op(k, ";")]
        return len(ends) == 1 and ends[0] == j - 1 and not any(self.is_op(k, "{") for k in range(i, j))

    # -- expressions --------------------------------------------------------
    def region(self, i, j):
        """An expression (or a run of them); returns whether it may draw."""
        drew = False
        part = i
        for k in self.depth0(i, j) + [j]:
            if k == j or (self.t[k].kind in ("op", "id") and self.t[k].text in SEQUENCING):
                drew |= self.operands(part, k)
                part = k + 1
        return drew

    def operands(self, i, j):
        """Operands with no ordering among them: two that draw are a fault."""
        drawing = []
        k = i
        while k < j:
            if self.is_op(k, "("):
                m = self.close(k)
                prev = self.t[k - 1] if k > i else None
                if prev is not None and prev.kind == "id" and prev.text in UNEVALUATED:
                    drew = False
                elif prev is not None and (
                    (prev.kind == "id" and prev.text not in NOT_CALLEES)
                    or (prev.kind == "op" and prev.text in (")", "]", ">"))
                ):
                    name = prev.text if prev.kind == "id" else "a call"
                    drew = self.arguments(k + 1, m, name, self.t[k].line)
                    drew = drew or (prev.kind == "id" and prev.text in self.draws)
                else:
                    drew = self.region(k + 1, m)
                if drew:
                    drawing.append(k)
                k = m + 1
            elif self.is_op(k, "["):
                k, drew = self.bracket(k, j)
                if drew:
                    drawing.append(k - 1)
            elif self.is_op(k, "{"):
                m = self.close(k)
                # A braced list evaluates its elements in order.
                if self.region(k + 1, m):
                    drawing.append(k)
                k = m + 1
            else:
                k += 1
        if len(drawing) >= 2:
            self.report(self.f.path, self.t[drawing[0]].line,
                        f"{len(drawing)} random draws among the operands of one expression")
        return bool(drawing)

    def arguments(self, i, j, name, line):
        drawing = 0
        part = i
        for k in self.depth0(i, j) + [j]:
            if k == j or self.is_op(k, ","):
                if self.region(part, k):
                    drawing += 1
                part = k + 1
        if drawing >= 2:
            self.report(self.f.path, line, f"{drawing} arguments of {name} make random draws")
        return drawing > 0

    def lambda_intro(self, k):
        """Whether the `[` at k opens a lambda (not a subscript or an attribute)."""
        if self.is_op(k + 1, "["):
            return False
        prev = self.t[k - 1] if k > 0 else None
        subscript = prev is not None and (
            prev.kind in ("id", "num", "str") and prev.text not in NOT_CALLEES and prev.text != "new"
            or (prev.kind == "op" and prev.text in (")", "]"))
        )
        return not subscript

    def bracket(self, k, j):
        """A subscript, an attribute or a lambda at k; returns (next index, draws)."""
        m = self.close(k)
        if self.is_op(k + 1, "["):  # [[attribute]]
            return m + 1, False
        if self.lambda_intro(k):
            b = m + 1
            if self.is_op(b, "("):
                b = self.close(b) + 1
            while b < j and not self.is_op(b, "{;,)"):
                b += 1
            if self.is_op(b, "{"):
                end = self.close(b)
                self.statements(b + 1, end)
                if self.text(k - 1) == "=" and k >= 2 and self.t[k - 2].kind == "id":
                    self.bodies.append((self.t[k - 2].text, b + 1, end))
                # Only a lambda called where it stands draws here.
                if self.is_op(end + 1, "("):
                    n = self.close(end + 1)
                    args = self.arguments(end + 2, n, "a lambda", self.t[end + 1].line)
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
    """Where a draw wrapper defined in PATH is known: "" everywhere, else a key."""
    m = FIGHTER.match(path.replace(os.sep, "/"))
    if m:
        return "fighter:" + m.group(1)
    return path if path.endswith(".cpp") else ""


def visible(draws, path):
    """The draw names a call in PATH may name."""
    m = FIGHTER.match(path.replace(os.sep, "/"))
    keys = ("", path, "fighter:" + m.group(1) if m else "")
    return set().union(*(draws.get(k, set()) for k in keys))


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    root = os.path.normpath(root)
    files = []
    for path in source_files(root):
        with open(path, encoding="utf-8", errors="replace") as fh:
            files.append(File(os.path.relpath(path, root), fh.read()))

    # The names that draw: the base calls, then every function or named
    # lambda whose body is one statement that calls one, until no new name
    # turns up. Short names collide (one fighter's `P` draws, another's reads
    # a parameter), so a name found in a fighter's folder holds for that
    # fighter's files (in both games), one in another .cpp file in that file
    # only, and one in any other header everywhere.
    wrappers = []  # (scope, name, called names)
    for f in files:
        w = Walker(f, set(), lambda *a: None)
        w.statements(0, len(f.toks))
        for name, first, end in w.bodies:
            if w.one_statement(first, end):
                called = {f.toks[k].text for k in range(first, end - 1)
                          if f.toks[k].kind == "id" and f.toks[k + 1].text == "("}
                wrappers.append((f.path, name, called))
    draws = {"": set(BASE_DRAWS)}
    grew = True
    while grew:
        grew = False
        for path, name, called in wrappers:
            known = draws.setdefault(scope_of(path), set())
            if name not in known and called & visible(draws, path):
                known.add(name)
                grew = True

    found = []
    for f in files:
        Walker(f, visible(draws, f.path), lambda path, line, what: found.append((path, line, what))).statements(0, len(f.toks))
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
