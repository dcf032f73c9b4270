#!/usr/bin/env python3
"""Instructions per Python-level operation of tavrel's scalars beside gmpy2 (mpfr at
106 bits) and mpmath (mpf at 106 bits), counted by valgrind's callgrind, which the
noise of a shared machine does not move.

    .venv/bin/python bench/python/instructions.py [--markdown] [name ...]

Each statement runs in a loop in a function (its operands local variables) in a fresh
interpreter under callgrind, n1 and then n2 times; the difference of the two totals over n2 - n1 is the cost of one pass of the
loop, from which the cost of a pass of the same loop over `pass` is taken off. So the
figure is the statement's own cost: the call, the argument reading, the arithmetic,
making the result and freeing it. Needs valgrind; a library that is not installed is
left out.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

N1, N2 = 10000, 210000
SLOW = {"mpmath": 10}  # fewer passes for a library of costly operations

SETUP = {
    "tavrel": "import tavrel\nF = tavrel.Float128\nC = tavrel.Complex128\n"
    "x = F(1) / F(3)\ny = F(2) / F(7)\nz = C(x, y)\nw = C(y, x)\n",
    "gmpy2": "import gmpy2\ngmpy2.get_context().precision = 106\nF = gmpy2.mpfr\nC = gmpy2.mpc\n"
    "x = F(1) / F(3)\ny = F(2) / F(7)\nz = C(x, y)\nw = C(y, x)\n",
    "mpmath": "import mpmath\nmpmath.mp.prec = 106\nF = mpmath.mpf\nC = mpmath.mpc\n"
    "x = F(1) / F(3)\ny = F(2) / F(7)\nz = C(x, y)\nw = C(y, x)\n",
}

# name, statement for tavrel, for gmpy2, for mpmath (None: no counterpart)
CASES = [
    ("x + y", "x + y", "x + y", "x + y"),
    ("x * y", "x * y", "x * y", "x * y"),
    ("x / y", "x / y", "x / y", "x / y"),
    ("-x", "-x", "-x", "-x"),
    ("x < y", "x < y", "x < y", "x < y"),
    ("x == y", "x == y", "x == y", "x == y"),
    ("x == 0.5", "x == 0.5", "x == 0.5", "x == 0.5"),
    ("x += y", "x += y", "x += y", "x += y"),
    ("z + w", "z + w", "z + w", "z + w"),
    ("z * w", "z * w", "z * w", "z * w"),
    ("F(1.5)", "F(1.5)", "F(1.5)", "F(1.5)"),
    ('F("0.1")', 'F("0.1")', 'F("0.1")', 'F("0.1")'),
    ("C(1, 2)", "C(1, 2)", "C(1, 2)", "C(1, 2)"),
    ("sqrt(x)", "tavrel.sqrt(x)", "gmpy2.sqrt(x)", "mpmath.sqrt(x)"),
    ("exp(x)", "tavrel.exp(x)", "gmpy2.exp(x)", "mpmath.exp(x)"),
    ("log(x)", "tavrel.log(x)", "gmpy2.log(x)", "mpmath.log(x)"),
    ("sin(x)", "tavrel.sin(x)", "gmpy2.sin(x)", "mpmath.sin(x)"),
    ("sin(z)", "tavrel.sin(z)", "gmpy2.sin(z)", "mpmath.sin(z)"),
    ("sin(0.5)", "tavrel.sin(0.5)", "gmpy2.sin(0.5)", "mpmath.sin(0.5)"),
    ("pow(x, y)", "tavrel.pow(x, y)", "gmpy2.root(x, 3)", None),
    ("atan2(x, y)", "tavrel.atan2(x, y)", "gmpy2.atan2(x, y)", "mpmath.atan2(x, y)"),
    ("fma(x, y, x)", "tavrel.fma(x, y, x)", "gmpy2.fma(x, y, x)", None),
    ("ldexp(x, 3)", "tavrel.ldexp(x, 3)", None, "mpmath.ldexp(x, 3)"),
    ("frexp(x)", "tavrel.frexp(x)", "gmpy2.frexp(x)", "mpmath.frexp(x)"),
    ("isnan(x)", "tavrel.isnan(x)", "gmpy2.is_nan(x)", "mpmath.isnan(x)"),
    # the call by the kind of its argument, around a function that does next to nothing
    ("conj(x)", "tavrel.conj(x)", None, "mpmath.conj(x)"),
    ("conj(z)", "tavrel.conj(z)", "z.conjugate()", "mpmath.conj(z)"),
    ("conj(0.5j)", "tavrel.conj(0.5j)", None, "mpmath.conj(0.5j)"),
]
# pow(x, y) has no gmpy2 column of the same name that returns mpfr for these arguments
# cheaply; x ** y is used there instead.
CASES[19] = ("pow(x, y)", "tavrel.pow(x, y)", "x ** y", "x ** y")


def count(setup, stmt, n):
    with tempfile.NamedTemporaryFile("w", suffix=".py", delete=False) as f:
        f.write(setup + f"def run(x, y, z, w, n):\n    for _ in range(n):\n        {stmt}\n")
        f.write(f"run(x, y, z, w, {n})\n")
        path = f.name
    try:
        out = subprocess.run(
            ["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", sys.executable, path],
            capture_output=True,
            text=True,
            check=True,
            env={**os.environ, "PYTHONHASHSEED": "0"},
        ).stderr
    finally:
        os.unlink(path)
    return int(re.search(r"Collected : (\d+)", out).group(1))


def per_pass(lib, stmt):
    n1, n2 = N1 // SLOW.get(lib, 1), N2 // SLOW.get(lib, 1)
    return (count(SETUP[lib], stmt, n2) - count(SETUP[lib], stmt, n1)) / (n2 - n1)


def available(lib):
    try:
        __import__(lib)
        return True
    except ImportError:
        return False


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--markdown", action="store_true", help="print a Markdown table")
    ap.add_argument("names", nargs="*", help="the cases to run (default: all)")
    args = ap.parse_args()
    if shutil.which("valgrind") is None:
        sys.exit("instructions.py needs valgrind")
    libs = [lib for lib in SETUP if available(lib)]
    loop = {lib: per_pass(lib, "pass") for lib in libs}
    rows = []
    for name, *stmts in CASES:
        if args.names and name not in args.names:
            continue
        row = [name]
        for lib, stmt in zip(SETUP, stmts):
            if lib in libs:
                row.append("—" if stmt is None else f"{per_pass(lib, stmt) - loop[lib]:,.0f}")
        rows.append(row)
        if not args.markdown:
            print("  ".join(f"{c:>12}" for c in row), flush=True)
    if args.markdown:
        print("| operation | " + " | ".join(libs) + " |")
        print("|---|" + "---:|" * len(libs))
        for row in rows:
            print("| `" + row[0] + "` | " + " | ".join(row[1:]) + " |")


if __name__ == "__main__":
    main()
