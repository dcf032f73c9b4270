#!/usr/bin/env python3
"""Writes the known-answer tables of tests/cpp/test_math.cpp between their markers:
references from mpmath at 400 bits, each as three non-overlapping doubles r0 + r1 + r2
(about 160 bits) in 16-hex-digit bit patterns, for the tests to compare the library's
results with within the accuracy contract's bounds.

    .venv/bin/python tools/gen_known_answers.py           # rewrites the tables
    .venv/bin/python tools/gen_known_answers.py --check   # fails if they differ

The tables: sin, cos and tan of chosen large arguments (the exact reduction), and
atan2 in every quadrant and on the diagonals.
"""

import os
import sys

import mpmath
from reference import ROOT, bits, reference, triple, value

mpmath.mp.prec = 400
MAX = 1.7976931348623157e308
TEST = os.path.join(ROOT, "tests", "cpp", "test_math.cpp")

LARGE = [("1e16", 1e16), ("1e22", 1e22), ("1e300", 1e300), ("dbl_max", MAX)]

# name, y pair, x pair: the first quadrant's case reflected into the others, the
# diagonals (|y| = |x|), steep angles either side of the y axis and the negative x axis.
Y, X = (0.3, 1e-18), (0.7, -2e-18)
STEEP = (2.5, 1e-17)
QUADRANTS = [
    ("first", Y, X),
    ("second", Y, (-X[0], -X[1])),
    ("third", (-Y[0], -Y[1]), (-X[0], -X[1])),
    ("fourth", (-Y[0], -Y[1]), X),
    ("diagonal_first", (1.0, 0.0), (1.0, 0.0)),
    ("diagonal_second", (1.0, 0.0), (-1.0, 0.0)),
    ("diagonal_third", (-1.0, 0.0), (-1.0, 0.0)),
    ("diagonal_fourth", (-1.0, 0.0), (1.0, 0.0)),
    ("steep_second", STEEP, (-0.5, 0.0)),
    ("steep_third", (-STEEP[0], -STEEP[1]), (-0.5, 0.0)),
    ("flat_second", (1e-3, 0.0), (-5.0, 0.0)),
    ("negative_x_axis", (0.0, 0.0), (-1.0, 0.0)),
]

BEGIN = "// known answers: begin (written by tools/gen_known_answers.py)"
END = "// known answers: end"


def hex_list(values):
    return "{" + ", ".join(f"0x{bits(v)}ull" for v in values) + "}"


def tables():
    lines = [BEGIN, "// clang-format off", "const large_case k_large[] = {"]
    for name, x in LARGE:
        refs = [hex_list(triple(reference(fn, mpmath.mpf(x)))) for fn in ("sin", "cos", "tan")]
        lines.append(f'    {{"{name}", {x.hex()}, {refs[0]},')
        lines.append(f"     {refs[1]},")
        lines.append(f"     {refs[2]}}},")
    lines += ["};", "", "const atan2_case k_atan2_quadrants[] = {"]
    for name, y, x in QUADRANTS:
        ref = hex_list(triple(reference("atan2", value(y), value(x))))
        args = ", ".join(v.hex() for v in (*y, *x))
        lines.append(f'    {{"{name}", {args},')
        lines.append(f"     {ref}}},")
    lines += ["};", "// clang-format on", END]
    return "\n".join(lines) + "\n"


def with_tables(text):
    head, rest = text.split(BEGIN + "\n", 1)
    _, tail = rest.split(END + "\n", 1)
    return head + tables() + tail


def main(argv):
    with open(TEST, encoding="utf-8") as f:
        text = f.read()
    new = with_tables(text)
    if "--check" in argv:
        return (
            0 if new == text else "tests/cpp/test_math.cpp: the known-answer tables are not the generator's"
        )
    with open(TEST, "w", encoding="utf-8") as f:
        f.write(new)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
