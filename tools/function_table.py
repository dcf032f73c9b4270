#!/usr/bin/env python3
"""The library's one list of functions, include/tavrel/tavrel_functions.h, read for the
Python side: the stub, the documentation lists, and the lists of the tests and tools.

    python tools/function_table.py          # prints the table

Each row of TAVREL_FUNCTIONS(X) becomes a Function with the fields of X's arguments
(see the header for their meaning). The rows are read with a regular expression, so
each X(...) call must keep the shape the header documents: six identifiers, two string
literals, an identifier and a string literal.
"""

import os
import re
from dataclasses import dataclass

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
HEADER = os.path.join(ROOT, "include", "tavrel", "tavrel_functions.h")

_STRING = r'"((?:[^"\\]|\\.)*)"'
_ROW = re.compile(
    r"X\(\s*(\w+),\s*(UNARY|BINARY|TERNARY|WITH_INT|TO_INT|BINARY_TO_INT|TO_PAIR),\s*(FUNCTION|PREDICATE|OPERATOR|NONE),\s*(NONE|COMPLEX|MODULUS|TO_REALS|FROM_REALS),"
    r"\s*(VECTOR|SCALAR|NONE),\s*(REAL|COMPLEX|BOTH|NONE),\s*" + _STRING + r",\s*" + _STRING + r","
    r"\s*(LIGHT|MEDIUM|HEAVY|NONE),\s*" + _STRING + r"\s*\)"
)


@dataclass(frozen=True)
class Function:
    name: str
    args: str  # UNARY, BINARY, TERNARY, WITH_INT, TO_INT, BINARY_TO_INT or TO_PAIR
    real: str  # FUNCTION, PREDICATE, OPERATOR or NONE
    complex: str  # NONE, COMPLEX, MODULUS, TO_REALS or FROM_REALS
    rows: str  # VECTOR, SCALAR or NONE
    contract: str  # REAL, COMPLEX, BOTH or NONE
    summary: str
    array_doc: str
    cost: str = "NONE"  # LIGHT, MEDIUM, HEAVY or NONE
    params: str = "x"  # the parameter names, as "base, exponent"

    @property
    def arity(self):
        """The number of value arguments (an int argument not counted)."""
        return {"BINARY": 2, "BINARY_TO_INT": 2, "TERNARY": 3}.get(self.args, 1)

    @property
    def shaped(self):
        """Whether the function has another shape than one value from one or two values:
        an int argument (WITH_INT), an int result (TO_INT, BINARY_TO_INT), two results
        (TO_PAIR) or three arguments (TERNARY)."""
        return self.args not in ("UNARY", "BINARY")

    @property
    def results(self):
        """The Python types of the results: ("Float128",), or a pair for a tuple."""
        return {
            "TO_INT": ("Float128", "int"),
            "BINARY_TO_INT": ("Float128", "int"),
            "TO_PAIR": ("Float128", "Float128"),
        }.get(self.args, ("Float128",))

    @property
    def module_function(self):
        """Whether tavrel.<name> exists (and orv::<name>)."""
        return self.real in ("FUNCTION", "PREDICATE") or self.complex != "NONE"

    @property
    def real_function(self):
        """Whether tavrel.<name> takes Float128 arguments."""
        return self.real in ("FUNCTION", "PREDICATE")

    @property
    def array_function(self):
        """The name of the array function, or None."""
        return self.name + "_arrays" if self.rows != "NONE" else None

    @property
    def param_names(self):
        """The names of the real form's parameters (of the complex form's without one)."""
        return [p.strip() for p in self.params.split(",")]

    @property
    def contract_keys(self):
        """The keys of the function's entries in docs/accuracy.toml."""
        keys = []
        if self.contract in ("REAL", "BOTH"):
            keys.append(self.name)
        if self.contract in ("COMPLEX", "BOTH"):
            keys.append("complex_" + self.name)
        return keys


def _unescape(s):
    return s.replace('\\"', '"').replace("\\\\", "\\")


def load(path=HEADER):
    """The rows of the table, in its order."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    body = text[text.index("#define TAVREL_FUNCTIONS(X)") :]
    body = body.replace("\\\n", " ").split("\n", 1)[0]  # the macro's lines, joined
    rows = [
        Function(
            *m.groups()[:6], _unescape(m.group(7)), _unescape(m.group(8)), m.group(9), _unescape(m.group(10))
        )
        for m in _ROW.finditer(body)
    ]
    if len(rows) != body.count("X("):
        raise ValueError("a row of TAVREL_FUNCTIONS does not have the documented shape")
    return rows


FUNCTIONS = load()


def by_name(name):
    return next(f for f in FUNCTIONS if f.name == name)


def module_functions():
    """The names of the module functions, in registration order."""
    return [f.name for f in FUNCTIONS if f.module_function]


def array_functions(arity=None):
    """The names of the (N, 2) array functions from the table, in its order (of one arity:
    only those of one value from values)."""
    return [
        f.array_function
        for f in FUNCTIONS
        if f.array_function and (arity is None or (arity == f.arity and not f.shaped))
    ]


if __name__ == "__main__":
    for f in FUNCTIONS:
        print(
            f"{f.name:8} {f.args:13} {f.real:9} {f.complex:7} {f.rows:6} {f.cost:6} {f.contract:7} {f.summary}"
        )
