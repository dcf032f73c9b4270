#!/usr/bin/env python3
"""Writes what is made from the function table (include/tavrel/tavrel_functions.h, read
through tools/function_table.py) outside the C++ sources: the module-function and
array-function parts of the type stub python/tavrel.pyi, and the function lists of
README.md and docs/guide.md, each between its markers. With --check it writes nothing,
lists every file that differs and exits 1 if there is one.

    python tools/gen_function_lists.py [--check]
"""

import argparse
import os
import sys
import textwrap

import function_table as ft

ROOT = ft.ROOT
STUB = os.path.join(ROOT, "python", "tavrel.pyi")
README = os.path.join(ROOT, "README.md")
GUIDE = os.path.join(ROOT, "docs", "guide.md")
WIDTH = 88  # the documents' line width

ROWS = "numpy.typing.NDArray[numpy.float64]"
BOOLS = "numpy.typing.NDArray[numpy.bool_]"
INTS = "numpy.typing.NDArray[numpy.int32]"


# ---------------------------------------------------------------------------------
# The stub


def _real_result(f):
    return "bool" if f.real == "PREDICATE" else "Float128"


def _complex_result(f):
    if f.complex == "TO_REALS":
        return "tuple[Float128, Float128]"
    return "Complex128" if f.complex in ("COMPLEX", "FROM_REALS") else "Float128"


def _complex_params(f):
    """The complex form's parameters: a complex z, or the reals of a FROM_REALS row."""
    if f.complex == "FROM_REALS":
        return ", ".join(p + ": Float128" for p in f.param_names)
    return "z: _ComplexLike"


def _real_params(f):
    """The real form's parameters: the int one (WITH_INT's last) an int."""
    names = f.param_names
    types = ["Float128"] * len(names)
    if f.args == "WITH_INT":
        types[-1] = "int"
    return ", ".join(f"{p}: {t}" for p, t in zip(names, types))


def _real_result_type(f):
    if f.real == "PREDICATE":
        return "bool"
    results = f.results
    return results[0] if len(results) == 1 else f"tuple[{', '.join(results)}]"


def stub_module_function(f):
    """The stub of tavrel.<name>, one def per form, its summary beside the first."""
    real = f"def {f.name}({_real_params(f)}, /) -> {_real_result_type(f)}: ..."
    cplx = f"def {f.name}({_complex_params(f)}, /) -> {_complex_result(f)}: ..."
    if f.real_function and f.complex != "NONE" and f.args == "BINARY":  # and a real second argument
        result = _complex_result(f)
        lines = [
            "@overload",
            real,
            "@overload",
            f"def {f.name}(z: _ComplexLike, w: _ComplexLike, /) -> {result}: ...",
        ]
        lines += ["@overload", f"def {f.name}(z: _ComplexLike, w: Float128, /) -> {result}: ..."]
    elif f.real_function and f.complex != "NONE":
        lines = ["@overload", real, "@overload", cplx]
    else:
        lines = [real if f.real_function else cplx]
    lines[-1 if len(lines) == 1 else 1] += f"  # {f.summary}"
    return "\n".join(lines)


def stub_array_function(f):
    params = ", ".join(["a: _Rows", "b: _Rows", "c: _Rows"][: f.arity])
    if f.args == "WITH_INT":
        params += ", n: int | numpy.typing.ArrayLike"
    result = BOOLS if f.real == "PREDICATE" else ROWS
    if f.args == "TO_INT":
        result = f"tuple[{ROWS}, {INTS}]"
    elif f.args == "TO_PAIR":
        result = f"tuple[{ROWS}, {ROWS}]"
    head = f"def {f.array_function}({params}, /) -> {result}:"
    if len(head) > 110:  # as ruff format splits it
        head = f"def {f.array_function}(\n    {params}, /\n) -> {result}:"
    return f'{head}\n    """{f.array_doc}"""'


def stub_parts():
    """{marker name: text} of the stub."""
    return {
        "module functions": "\n".join(stub_module_function(f) for f in ft.FUNCTIONS if f.module_function),
        "array functions": "\n\n".join(stub_array_function(f) for f in ft.FUNCTIONS if f.array_function),
    }


def with_stub_part(text, name, body):
    begin = f"# begin {name} (tools/gen_function_lists.py)"
    end = f"# end {name}"
    head, rest = text.split(begin, 1)
    _, tail = rest.split(end, 1)
    return head + begin + "\n" + body + "\n\n" + end + tail


# ---------------------------------------------------------------------------------
# The documents


def _code(names):
    return "`" + " ".join(names) + "`"


def _codes(names):
    return ", ".join(f"`{n}`" for n in names)


def _paragraph(text):
    return "\n".join(textwrap.wrap(text, WIDTH, break_on_hyphens=False))


def _arrays(arity, predicates):
    return [
        f.array_function
        for f in ft.FUNCTIONS
        if f.array_function and f.arity == arity and not f.shaped and (f.real == "PREDICATE") == predicates
    ]


def _shaped_arrays():
    return [f.array_function for f in ft.FUNCTIONS if f.array_function and f.shaped]


def _and(items):
    return items[0] if len(items) == 1 else ", ".join(items[:-1]) + " and " + items[-1]


def readme_functions():
    return _paragraph(f"The module functions {_code(ft.module_functions())}.")


def readme_arrays():
    predicates = _arrays(1, True)
    return _paragraph(
        "Every real module function and operator has an array companion that returns a new (N, 2) "
        "array, each row bit for bit what the scalar function gives: "
        f"{_codes(_arrays(2, False))} (two arguments), {_codes(_arrays(1, False))} (one); "
        f"{_and([f'`{n}`' for n in predicates])} give (N,) bool arrays; "
        f"{_codes(_shaped_arrays())} take or give ints as (N,) int arrays and give two results "
        "as a tuple of arrays."
    )


def readme_kernels():
    rows = {
        arity: [
            f"{f.name}_rows" for f in ft.FUNCTIONS if f.rows == "VECTOR" and f.arity == arity and not f.shaped
        ]
        for arity in (1, 2)
    }
    pairs = [f"{f.name}_rows" for f in ft.FUNCTIONS if f.rows == "VECTOR" and f.args == "TO_PAIR"]
    return _paragraph(
        "Its functions take rows of (hi, lo) pairs stored one after the other: "
        f"{_codes(rows[2])} (two inputs), {_codes(rows[1])} (one) and {_codes(pairs)} (one "
        "input, two outputs), with a struct of them per level (`binary_kernels`, "
        "`unary_kernels`, `pair_kernels`)."
    )


def guide_functions():
    lines = ["| function | for a `Float128` x | for a `Complex128` z | gives |", "|---|---|---|---|"]
    for f in ft.FUNCTIONS:
        if f.module_function:
            params = f.params if f.real_function or f.complex == "FROM_REALS" else "z"
            real = _real_result_type(f) if f.real_function else ""
            cplx = _complex_result(f) if f.complex != "NONE" else ""
            lines.append(f"| `{f.name}({params})` | {real} | {cplx} | {f.summary.replace('|', '\\|')} |")
    return "\n".join(lines)


def guide_arrays():
    return _paragraph(
        f"{_code(_arrays(2, False))} (two arguments), {_code(_arrays(1, False))} (one) and "
        f"{_code(_arrays(1, True))} (one, giving (N,) bool arrays) work on float64 arrays of "
        f"shape (N, 2), and so do {_code(_shaped_arrays())}, with an int or an (N,) int array "
        "for an int argument, an (N,) int32 array for an int result and a tuple for two results."
    )


COSTS = [("LIGHT", "light"), ("MEDIUM", "medium"), ("HEAVY", "heavy")]


def guide_array_kinds():
    scalar = [f.array_function for f in ft.FUNCTIONS if f.rows == "SCALAR"]
    by_cost = [
        f"{word} {_code([f.array_function for f in ft.FUNCTIONS if f.array_function and f.cost == cost])}"
        for cost, word in COSTS
    ]
    return _paragraph(
        f"{_code(scalar)} run the scalar function row by row in a plain loop over contiguous "
        "rows (same bits, the speed of the scalar function without the Python call per "
        "value); the others run vector kernels (at the SSE2 level only the arithmetic ones are "
        f"vector code). The cost classes: {'; '.join(by_cost)}."
    )


def with_doc_part(text, name, body):
    begin, end = f"<!-- {name}:begin -->", f"<!-- {name}:end -->"
    head, rest = text.split(begin, 1)
    _, tail = rest.split(end, 1)
    return head + begin + "\n" + body + "\n" + end + tail


# ---------------------------------------------------------------------------------


def _read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def outputs():
    """{path: text} for every file made from the table."""
    stub = _read(STUB)
    for name, body in stub_parts().items():
        stub = with_stub_part(stub, name, body)
    readme = with_doc_part(_read(README), "functions", readme_functions())
    readme = with_doc_part(readme, "arrays", readme_arrays())
    readme = with_doc_part(readme, "kernels", readme_kernels())
    guide = with_doc_part(_read(GUIDE), "functions", guide_functions())
    guide = with_doc_part(guide, "arrays", guide_arrays())
    guide = with_doc_part(guide, "array kinds", guide_array_kinds())
    return {STUB: stub, README: readme, GUIDE: guide}


def stale():
    """The files whose text differs from what the table makes."""
    return [os.path.relpath(p, ROOT) for p, text in outputs().items() if _read(p) != text]


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="write nothing; exit 1 if a file differs")
    args = ap.parse_args(argv)
    if args.check:
        bad = stale()
        for path in bad:
            print(f"{path} differs from the function table (run tools/gen_function_lists.py)")
        return 1 if bad else 0
    for path, text in outputs().items():
        if _read(path) != text:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            print("wrote", os.path.relpath(path, ROOT))
    return 0


if __name__ == "__main__":
    sys.exit(main())
