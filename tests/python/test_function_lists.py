"""What is made from the function table (include/tavrel/tavrel_functions.h) in Python:
the committed stub and documentation lists are what tools/gen_function_lists.py writes
from it, and the stub it writes says what the module, whose bindings the C++ side makes
from the same table, has."""

import ast
import os
import re
import sys

import tavrel
from helpers import ROOT

sys.path.insert(0, os.path.join(ROOT, "tools"))
import function_table  # tools/ is not a package: found through the path above
import gen_function_lists


def test_stub_and_documents_are_what_the_table_makes():
    stale = gen_function_lists.stale()
    assert stale == [], (
        f"{', '.join(stale)} differ from the function table; run "
        "`.venv/bin/python tools/gen_function_lists.py` and commit the result"
    )


STUB_TYPES = {
    "Float128": "tavrel.Float128",
    "Complex128": "tavrel.Complex128",
    "_ComplexLike": "tavrel.Complex128",
    "bool": "bool",
    "int": "int",
    "tuple[Float128, int]": "tuple[tavrel.Float128, int]",
    "tuple[Float128, Float128]": "tuple[tavrel.Float128, tavrel.Float128]",
}


def stub_signatures(name):
    """[(parameter types, result type)] of the stub's defs of name, as pybind11 writes them."""
    with open(os.path.join(ROOT, "python", "tavrel.pyi"), encoding="utf-8") as f:
        tree = ast.parse(f.read())
    return [
        (
            tuple(STUB_TYPES[ast.unparse(a.annotation)] for a in node.args.posonlyargs),
            STUB_TYPES[ast.unparse(node.returns)],
        )
        for node in tree.body
        if isinstance(node, ast.FunctionDef) and node.name == name
    ]


def runtime_signatures(name):
    """[(parameter types, result type)] of the module's overloads of name, in order."""
    found = re.findall(rf"^(?:\d+\. )?{name}\((.*)\) -> (.+)$", getattr(tavrel, name).__doc__, re.M)
    return [(tuple(re.findall(r"arg\d+: ([\w.]+)", args)), result) for args, result in found]


def test_stub_gives_every_overload_of_the_module_functions():
    for name in function_table.module_functions():
        assert stub_signatures(name) == runtime_signatures(name), name
