"""Measures the accuracy of tavrel against mpmath at 400 bits and writes a report.

For every core operation, elementary function, complex function, and for
parsing and formatting, fixed-seed samples over stated ranges (near zero,
ordinary, large, near overflow, next to the subnormal range) are evaluated
through the Python module; the relative error of each result, hi + lo taken
exactly, is measured in units of 2^-106. Writes docs/accuracy.md (a Markdown
table of maximum and median errors), docs/accuracy.png (error against argument
for each elementary function), and the same table into README.md between the
markers <!-- accuracy:begin --> and <!-- accuracy:end -->.

    python tools/accuracy_report.py [--samples N] [--out DIR]
"""

import argparse
import math
import os
import random
import statistics
import sys
import tomllib

import function_table
import mpmath
from mpmath import mp, mpf
from reference import COMPLEX as COMPLEX_REFERENCE, REAL, module_form, rel_error, units, value as exact

from tavrel import Complex128, Float128

mp.prec = 400
TINY = 2.0**-969  # the smallest result the relative bounds of the contract hold for
CONTRACT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "docs", "accuracy.toml")


def dd(x):
    """A Float128 near the double x, with a random low half below half an ulp."""
    lo = math.ulp(x) * random.uniform(-0.5, 0.5) if x and math.isfinite(x) else 0.0
    return Float128.from_hi_lo(x, lo)


def rel_err(got, want):
    """|got - want| / |want| in units of 2^-106 (absolute in those units when want is 0)."""
    return units(rel_error(got, want))


def uniform(a, b):
    return lambda: random.uniform(a, b)


def signed_uniform(a, b):
    return lambda: random.choice((-1.0, 1.0)) * random.uniform(a, b)


def near_pi_over_2_multiples(max_k):
    """The double nearest k pi/2 for a random k up to max_k, moved by a few ulps."""

    def draw():
        x = float(random.randint(1, max_k) * mpmath.pi / 2)
        return x + random.randint(-4, 4) * math.ulp(x)

    return draw


def near_unit(sign=True):
    """1 - d with d log-uniform in [2^-52, 2^-8], of either sign."""

    def draw():
        x = 1.0 - 2.0 ** random.uniform(-52, -8)
        return -x if sign and random.random() < 0.5 else x

    return draw


def near_one():
    """1 + d or 1 - d with d log-uniform in [2^-60, 1/8]: both sides of a zero at 1."""

    def draw():
        return 1.0 + random.choice((-1.0, 1.0)) * 2.0 ** random.uniform(-60, -3)

    return draw


def exponent_by_product(bases, lo, hi):
    """Generators of a base from bases() and an exponent y with |y ln x| in [lo, hi) for it,
    of either sign (the exponent's generator called after the base's)."""
    last = []

    def base():
        last[:] = [bases()]
        return last[0]

    def exponent():
        return random.choice((-1.0, 1.0)) * random.uniform(lo, hi) / math.log(last[0])

    return base, exponent


def signed_edge(x, d):
    """Arguments on one side of a switch at +-x: +-x (1 + d t) for |d| >= 1, with t
    log-uniform in [2^-30, 1/2]; +-(x + d (1 + t)) for |d| < 1, t in [2^-40, 1/2]."""

    def draw():
        sign = random.choice((-1.0, 1.0))
        if abs(d) >= 1:
            return sign * x * (1 + d * 2.0 ** random.uniform(-30, -1))
        return sign * (x + d * (1 + 2.0 ** random.uniform(-40, -1)))

    return draw


def edge_offset(x, d):
    """x + d (1 + t), t log-uniform in [2^-40, 1/2]: just past x + d, away from x."""
    return lambda: x + d * (1 + 2.0 ** random.uniform(-40, -1))


def log_uniform(a, b, sign=False):
    def draw():
        x = math.exp(random.uniform(math.log(a), math.log(b)))
        return -x if sign and random.random() < 0.5 else x

    return draw


# name (a function of the table), [(range label, argument generator)]
UNARY = [
    (
        "sqrt",
        [
            ("[0.5, 2]", uniform(0.5, 2)),
            ("[1e-280, 1e300]", log_uniform(1e-280, 1e300)),
            ("[2.3e-308, 1e-280] (subnormal-adjacent)", log_uniform(2.3e-308, 1e-280)),
            ("[5e-324, 2.3e-308] (subnormal)", log_uniform(5e-324, 2.3e-308)),
            ("[1e300, 1.7e308] (near overflow)", log_uniform(1e300, 1.7976931348623157e308)),
        ],
    ),
    (
        "exp",
        [
            ("[-1, 1]", uniform(-1, 1)),
            ("[-650, 700]", uniform(-650, 700)),
            ("[1e-30, 1e-5]", log_uniform(1e-30, 1e-5, True)),
            ("[700, 709.78] (near overflow)", uniform(700, 709.78)),
            ("[-672, -650] (results from 2^-969 up)", uniform(-672, -650)),
            ("[-745, -672] (result's lo subnormal)", uniform(-745, -672)),
        ],
    ),
    (
        "exp2",
        [
            ("[-1, 1]", uniform(-1, 1)),
            ("[-969, 1024]", uniform(-969, 1024)),
            ("[1e-30, 1e-5]", log_uniform(1e-30, 1e-5, True)),
            ("[1010, 1024] (near overflow)", uniform(1010, 1024)),
            ("[-1074, -969] (result's lo subnormal)", uniform(-1074, -969)),
        ],
    ),
    (
        "exp10",
        [
            ("[-1, 1]", uniform(-1, 1)),
            ("[-291, 308.25]", uniform(-291, 308.25)),
            ("[1e-30, 1e-5]", log_uniform(1e-30, 1e-5, True)),
            ("[304, 308.25] (near overflow)", uniform(304, 308.25)),
            ("[-323, -291] (result's lo subnormal)", uniform(-323, -291)),
        ],
    ),
    (
        "cbrt",
        [
            ("[-10, 10]", uniform(-10, 10)),
            ("±[5e-324, 1.8e308]", log_uniform(5e-324, 1.7976931348623157e308, True)),
            ("[1e-308, 1e-300] (the subnormal prescaling)", log_uniform(5e-324, 1e-300, True)),
        ],
    ),
    (
        "log",
        [
            ("[0.5, 2]", uniform(0.5, 2)),
            ("[1e-300, 1e300]", log_uniform(1e-300, 1e300)),
            ("[2.3e-308, 1e-300] (subnormal-adjacent)", log_uniform(2.3e-308, 1e-300)),
            ("[5e-324, 2.3e-308] (subnormal)", log_uniform(5e-324, 2.3e-308)),
            ("[1e300, 1.7e308] (near overflow)", log_uniform(1e300, 1.7976931348623157e308)),
        ],
    ),
    (
        "sin",
        [
            ("[-pi/4, pi/4]", uniform(-0.785, 0.785)),
            ("[-100, 100]", uniform(-100, 100)),
            ("next to k pi/2, k up to 1e6", near_pi_over_2_multiples(10**6)),
            ("[1e3, 1e15]", log_uniform(1e3, 1e15, True)),
            ("[1e-300, 1e-10]", log_uniform(1e-300, 1e-10, True)),
            ("[1e16, 1e300]", log_uniform(1e16, 1e300, True)),
        ],
    ),
    (
        "cos",
        [
            ("[-pi/4, pi/4]", uniform(-0.785, 0.785)),
            ("[-100, 100]", uniform(-100, 100)),
            ("next to k pi/2, k up to 1e6", near_pi_over_2_multiples(10**6)),
            ("[1e3, 1e15]", log_uniform(1e3, 1e15, True)),
            ("[1e16, 1e300]", log_uniform(1e16, 1e300, True)),
        ],
    ),
    (
        "tan",
        [
            ("[-pi/4, pi/4]", uniform(-0.785, 0.785)),
            ("[-100, 100]", uniform(-100, 100)),
            ("next to k pi/2, k up to 1e6", near_pi_over_2_multiples(10**6)),
            ("[1e3, 1e15]", log_uniform(1e3, 1e15, True)),
            ("[1e16, 1e300]", log_uniform(1e16, 1e300, True)),
        ],
    ),
    (
        "atan",
        [("[-1, 1]", uniform(-1, 1)), ("[1e-300, 1e300]", log_uniform(1e-300, 1e300, True))],
    ),
    (
        "asin",
        [
            ("[-1, 1]", uniform(-1, 1)),
            ("1 - [2^-52, 2^-8], either sign", near_unit()),
            ("[1e-300, 1e-5]", log_uniform(1e-300, 1e-5, True)),
        ],
    ),
    (
        "acos",
        [("[-1, 1]", uniform(-1, 1)), ("1 - [2^-52, 2^-8], either sign", near_unit())],
    ),
    (
        "sinh",
        [
            ("[-1, 1]", uniform(-1, 1)),
            ("[-650, 650]", uniform(-650, 650)),
            ("±[650, 710.47] (near overflow)", signed_uniform(650, 710.47)),
            ("[1e-300, 1e-5]", log_uniform(1e-300, 1e-5, True)),
        ],
    ),
    (
        "cosh",
        [
            ("[-1, 1]", uniform(-1, 1)),
            ("[-650, 650]", uniform(-650, 650)),
            ("±[650, 710.47] (near overflow)", signed_uniform(650, 710.47)),
        ],
    ),
    (
        "tanh",
        [
            ("[-1, 1]", uniform(-1, 1)),
            ("[-20, 20]", uniform(-20, 20)),
            ("[1e-300, 1e-5]", log_uniform(1e-300, 1e-5, True)),
        ],
    ),
    (
        "log1p",
        [
            ("[-0.99, 10]", uniform(-0.99, 10)),
            ("[1e-300, 2^-7] (the series)", log_uniform(1e-300, 2.0**-7, True)),
            ("(-1, -0.99] (next to the pole)", lambda: -1.0 + math.exp(random.uniform(-36, -4.6))),
            ("[10, 1.7e308]", log_uniform(10, 1.7976931348623157e308)),
        ],
    ),
    (
        "erf",
        [
            ("[-0.5, 0.5]", uniform(-0.5, 0.5)),
            ("[-6, 6]", uniform(-6, 6)),
            ("[1e-300, 1e-5]", log_uniform(1e-300, 1e-5, True)),
        ],
    ),
    (
        "erfc",
        [
            ("[-0.5, 0.5]", uniform(-0.5, 0.5)),
            ("[-6, 6]", uniform(-6, 6)),
            ("[0.5, 25.84] (results from 2^-969 up)", uniform(0.5, 25.84)),
            ("[25.84, 27.2] (result's lo subnormal)", uniform(25.84, 27.2)),
        ],
    ),
    (
        "expm1",
        [
            ("[-1, 1]", uniform(-1, 1)),
            ("[1e-300, 2^-6] (k = 0)", log_uniform(1e-300, 2.0**-6, True)),
            ("[-40, 40]", uniform(-40, 40)),
            ("[40, 709.78] (near overflow)", uniform(40, 709.78)),
            ("[-745, -40] (results next to -1)", uniform(-745, -40)),
        ],
    ),
    (
        "asinh",
        [
            ("[-1, 1]", uniform(-1, 1)),
            ("[1e-300, 1e-5]", log_uniform(1e-300, 1e-5, True)),
            ("[1, 1e16]", log_uniform(1, 1e16, True)),
            ("[1e16, 1.7e308] (near overflow of x^2)", log_uniform(1e16, 1.7976931348623157e308, True)),
        ],
    ),
    (
        "acosh",
        [
            ("[1, 2]", uniform(1, 2)),
            ("1 + [1e-16, 1e-1] (next to the zero)", lambda: 1.0 + math.exp(random.uniform(-36.8, -2.3))),
            ("[2, 1e16]", log_uniform(2, 1e16)),
            ("[1e16, 1.7e308] (near overflow of x^2)", log_uniform(1e16, 1.7976931348623157e308)),
        ],
    ),
    (
        "atanh",
        [
            ("[-1, 1]", uniform(-0.999, 0.999)),
            ("[1e-300, 1e-5]", log_uniform(1e-300, 1e-5, True)),
            (
                "1 - [1e-16, 1e-1] (next to the poles)",
                lambda: random.choice([1, -1]) * (1.0 - math.exp(random.uniform(-36.8, -2.3))),
            ),
        ],
    ),
    (
        "tgamma",
        [
            ("[1e-3, 15/16]", uniform(1e-3, 0.9375)),
            ("[15/16, 16]", uniform(0.9375, 16)),
            ("[16, 171.62] (to the overflow)", uniform(16, 171.62)),
            ("[-160, 0]", uniform(-160, 0)),
            ("[1e-300, 1e-5]", log_uniform(1e-300, 1e-5, True)),
        ],
    ),
    (
        "lgamma",
        [
            ("[1e-3, 15/16]", uniform(1e-3, 0.9375)),
            ("[15/16, 3] (the zeros 1 and 2)", uniform(0.9375, 3)),
            ("[3, 16]", uniform(3, 16)),
            ("[16, 2.5e305]", log_uniform(16, 2.5e305)),
            ("[1e-300, 1e-5]", log_uniform(1e-300, 1e-5, True)),
        ],
    ),
    (
        "log2",
        [
            ("[0.5, 2]", uniform(0.5, 2)),
            ("[5e-324, 1.8e308]", log_uniform(5e-324, 1.7976931348623157e308)),
            ("1 ± [2^-60, 1/8] (next to the zero)", near_one()),
        ],
    ),
    (
        "log10",
        [
            ("[0.5, 2]", uniform(0.5, 2)),
            ("[5e-324, 1.8e308]", log_uniform(5e-324, 1.7976931348623157e308)),
            ("1 ± [2^-60, 1/8] (next to the zero)", near_one()),
        ],
    ),
    # next to the switches of the algorithms, where the worst cases of the contract lie
    ("log", [("1 ± [1/8, 1/4]", lambda: 1.0 + random.choice((-1.0, 1.0)) * random.uniform(0.125, 0.25))]),
    ("sinh", [("±2^-3 (1 + [2^-30, 1/2]) (the exponentials from 2^-3)", signed_edge(2.0**-3, 1))]),
    ("tanh", [("±2^-16 (1 - [2^-30, 1/2]) (the series below 2^-16)", signed_edge(2.0**-16, -1))]),
    ("asin", [("±(1 - 2^-12 (1 + [2^-40, 1/2])) (1 - x x below 1 - 2^-12)", signed_edge(1.0, -(2.0**-12)))]),
    ("acos", [("-(1 - 2^-15 (1 + [2^-40, 1/2])) (1 - x x above -(1 - 2^-15))", edge_offset(-1.0, 2.0**-15))]),
]

# name (a function of the table), range label, generators of the two arguments
BINARY = [
    (
        "add",
        "[-1e300, 1e300]²",
        log_uniform(1e-300, 1e300, True),
        log_uniform(1e-300, 1e300, True),
    ),
    ("sub", "[0.5, 2]²", uniform(0.5, 2), uniform(0.5, 2)),
    (
        "mul",
        "[1e-100, 1e100]²",
        log_uniform(1e-100, 1e100, True),
        log_uniform(1e-100, 1e100, True),
    ),
    (
        "mul",
        "[1.3e154, 1.34e154]² (product near overflow)",
        uniform(1.3e154, 1.3407807929942596e154),
        uniform(1.3e154, 1.3407807929942596e154),
    ),
    (
        "div",
        "[1e-100, 1e100]²",
        log_uniform(1e-100, 1e100, True),
        log_uniform(1e-100, 1e100, True),
    ),
    (
        "div",
        "[5e-324, 1e-300] / [1e-305, 1e-290] (tiny dividend)",
        log_uniform(5e-324, 1e-300),
        log_uniform(1e-305, 1e-290),
    ),
    (
        "pow",
        "base [1e-3, 1e3], exponent [-50, 50]",
        log_uniform(1e-3, 1e3),
        uniform(-50, 50),
    ),
    ("atan2", "[-10, 10]²", uniform(-10, 10), uniform(-10, 10)),
    ("hypot", "[-10, 10]²", uniform(-10, 10), uniform(-10, 10)),
    (
        "hypot",
        "±[5e-324, 1.8e308]²",
        log_uniform(5e-324, 1.7976931348623157e308, True),
        log_uniform(5e-324, 1.7976931348623157e308, True),
    ),
    ("fdim", "[-10, 10]²", uniform(-10, 10), uniform(-10, 10)),
    (
        "fdim",
        "[0.5, 2]² (differences that cancel)",
        uniform(0.5, 2),
        uniform(0.5, 2),
    ),
    (
        "fdim",
        "±[1e-300, 1e300]²",
        log_uniform(1e-300, 1e300, True),
        log_uniform(1e-300, 1e300, True),
    ),
    (
        "pow",
        "base 1 ± [1/8, 1/4], y ln x in ±[1.5, 2)",
        *exponent_by_product(
            lambda: 1.0 + random.choice((-1.0, 1.0)) * random.uniform(0.125, 0.25), 1.5, 2.0
        ),
    ),
]

# functions with an int argument: (name, range, draw of x, draw of the int)
WITH_INT = [
    ("nroot", "x [1e-300, 1e300], n [3, 40]", log_uniform(1e-300, 1e300), lambda: random.randint(3, 40)),
    ("nroot", "x [1e-300, 1e300], n [-40, -3]", log_uniform(1e-300, 1e300), lambda: random.randint(-40, -3)),
    (
        "nroot",
        "x [1e-300, 1e300], n [41, 2^31)",
        log_uniform(1e-300, 1e300),
        lambda: random.randint(41, 2**31 - 1),
    ),
]

# the functions of the table with a complex form, on parts in [-3, 3]
COMPLEX = [
    "mul",
    "div",
    "abs",
    "sin",
    "cos",
    "tan",
    "sinh",
    "cosh",
    "tanh",
    "exp",
    "log",
    "log10",
    "sqrt",
    "arg",
    "pow",
    "asin",
    "acos",
    "atan",
    "asinh",
    "acosh",
    "atanh",
    "rect",
]


# The region of docs/accuracy.toml whose bound each range is held to: (function, range
# label) -> region id, for the ranges above and the parsing and formatting rows (a range
# spanning regions takes the one its worst cases lie in, or of the largest bound it
# reaches). None marks a range whose results fall below 2^-969, where the contract gives
# no relative bound.
REGIONS = {
    ("sqrt", "[0.5, 2]"): "x > 0",
    ("sqrt", "[1e-280, 1e300]"): "x > 0",
    ("sqrt", "[2.3e-308, 1e-280] (subnormal-adjacent)"): "x > 0",
    ("sqrt", "[5e-324, 2.3e-308] (subnormal)"): "x > 0",
    ("sqrt", "[1e300, 1.7e308] (near overflow)"): "x > 0",
    ("exp", "[-1, 1]"): "[-1,1]",
    ("exp", "[-650, 700]"): "[-650,700]",
    ("exp", "[1e-30, 1e-5]"): "[-1,1]",
    ("exp", "[700, 709.78] (near overflow)"): "[700,709.78]",
    ("exp", "[-672, -650] (results from 2^-969 up)"): "[-672,-650]",
    ("exp", "[-745, -672] (result's lo subnormal)"): None,
    ("exp2", "[-1, 1]"): "[-1,1]",
    ("exp2", "[-969, 1024]"): "[-969,1024)",
    ("exp2", "[1e-30, 1e-5]"): "|x|[1e-30,1e-3]",
    ("exp2", "[1010, 1024] (near overflow)"): "[1010,1024)",
    ("exp2", "[-1074, -969] (result's lo subnormal)"): None,
    ("exp10", "[-1, 1]"): "[-1,1]",
    ("exp10", "[-291, 308.25]"): "[-291,308.25]",
    ("exp10", "[1e-30, 1e-5]"): "|x|[1e-30,1e-3]",
    ("exp10", "[304, 308.25] (near overflow)"): "[304,308.25]",
    ("exp10", "[-323, -291] (result's lo subnormal)"): None,
    ("cbrt", "[-10, 10]"): "[-10,10]",
    ("cbrt", "±[5e-324, 1.8e308]"): "|x|[2^-1074,2^1024)",
    ("cbrt", "[1e-308, 1e-300] (the subnormal prescaling)"): "|x|[2^-1074,2^1024)",
    ("log", "[0.5, 2]"): "[0.5,2]",
    ("log", "[1e-300, 1e300]"): "(0,1e300]",
    ("log", "[2.3e-308, 1e-300] (subnormal-adjacent)"): "(0,1e300]",
    ("log", "[5e-324, 2.3e-308] (subnormal)"): "(0,1e300]",
    ("log", "[1e300, 1.7e308] (near overflow)"): "(0,1e300]",
    **{
        (f, label): region
        for f in ("sin", "cos", "tan")
        for label, region in (
            ("[-pi/4, pi/4]", "[-pi/4,pi/4]"),
            ("[-100, 100]", "[-100,100]"),
            ("next to k pi/2, k up to 1e6", "near k pi/2"),
            ("[1e3, 1e15]", "[1e3,1e15]"),
            ("[1e-300, 1e-10]", "[-pi/4,pi/4]"),
            ("[1e16, 1e300]", "[2^53,2^1024)"),
        )
    },
    ("atan", "[-1, 1]"): "[-1,1]",
    ("atan", "[1e-300, 1e300]"): "|x|[1e-10,1e10]",
    ("asin", "[-1, 1]"): "[-1,1]",
    ("asin", "1 - [2^-52, 2^-8], either sign"): "near+-1",
    ("asin", "[1e-300, 1e-5]"): "[-1,1]",
    ("acos", "[-1, 1]"): "[-1,1]",
    ("acos", "1 - [2^-52, 2^-8], either sign"): "near+-1",
    ("sinh", "[-1, 1]"): "[-1,1]",
    ("sinh", "[-650, 650]"): "[-650,650]",
    ("sinh", "±[650, 710.47] (near overflow)"): "+-[709.8,710.4]",
    ("sinh", "[1e-300, 1e-5]"): "[-1,1]",
    ("cosh", "[-1, 1]"): "[-1,1]",
    ("cosh", "[-650, 650]"): "[-650,650]",
    ("cosh", "±[650, 710.47] (near overflow)"): "+-[709.8,710.4]",
    ("tanh", "[-1, 1]"): "[-1,1]",
    ("tanh", "[-20, 20]"): "[-20,20]",
    ("tanh", "[1e-300, 1e-5]"): "[-1,1]",
    ("log1p", "[-0.99, 10]"): "[-0.99,8]",
    ("log1p", "[1e-300, 2^-7] (the series)"): "|x|[1e-300,2^-7)",
    ("log1p", "(-1, -0.99] (next to the pole)"): "(-1,-0.99]",
    ("log1p", "[10, 1.7e308]"): "[8,1e308]",
    ("erf", "[-0.5, 0.5]"): "[-0.5,0.5]",
    ("erf", "[-6, 6]"): "[-8.5,8.5]",
    ("erf", "[1e-300, 1e-5]"): "|x|[1e-290,1e-3]",
    ("erfc", "[-0.5, 0.5]"): "[-0.5,0.5]",
    ("erfc", "[-6, 6]"): "[0.5,8]",
    ("erfc", "[0.5, 25.84] (results from 2^-969 up)"): "[8,25.84]",
    ("erfc", "[25.84, 27.2] (result's lo subnormal)"): None,
    ("expm1", "[-1, 1]"): "[-40,40]",
    ("expm1", "[1e-300, 2^-6] (k = 0)"): "|x|[1e-300,2^-6)",
    ("expm1", "[-40, 40]"): "[-40,40]",
    ("expm1", "[40, 709.78] (near overflow)"): "[40,709.78]",
    ("expm1", "[-745, -40] (results next to -1)"): "[-745,-40]",
    ("asinh", "[-1, 1]"): "|x|[1e-300,1)",
    ("asinh", "[1e-300, 1e-5]"): "|x|[1e-300,1)",
    ("asinh", "[1, 1e16]"): "|x|[1,1e16]",
    ("asinh", "[1e16, 1.7e308] (near overflow of x^2)"): "|x|[1e16,1e308]",
    ("acosh", "[1, 2]"): "[1,2]",
    ("acosh", "1 + [1e-16, 1e-1] (next to the zero)"): "[1,2]",
    ("acosh", "[2, 1e16]"): "[2,1e16]",
    ("acosh", "[1e16, 1.7e308] (near overflow of x^2)"): "[1e16,1e308]",
    ("atanh", "[-1, 1]"): "|x|[1e-300,0.5)",
    ("atanh", "[1e-300, 1e-5]"): "|x|[1e-300,0.5)",
    ("atanh", "1 - [1e-16, 1e-1] (next to the poles)"): "|x|[0.5,1)",
    ("tgamma", "[1e-3, 15/16]"): "(0,15/16)",
    ("tgamma", "[15/16, 16]"): "[3,16)",
    ("tgamma", "[16, 171.62] (to the overflow)"): "[16,171.62]",
    ("tgamma", "[-160, 0]"): "(-16,0)",
    ("tgamma", "[1e-300, 1e-5]"): "|x|<2^-20",
    ("lgamma", "[1e-3, 15/16]"): "(0,15/16)",
    ("lgamma", "[15/16, 3] (the zeros 1 and 2)"): "[15/16,3)",
    ("lgamma", "[3, 16]"): "[3,16)",
    ("lgamma", "[16, 2.5e305]"): "[16,2.5e305]",
    ("lgamma", "[1e-300, 1e-5]"): "|x|<2^-20",
    **{
        (f, label): region
        for f in ("log2", "log10")
        for label, region in (
            ("[0.5, 2]", "[0.5,2]"),
            ("[5e-324, 1.8e308]", "[2^-1074,2^1024)"),
            ("1 ± [2^-60, 1/8] (next to the zero)", "|x-1|<1/8"),
        )
    },
    ("add", "[-1e300, 1e300]²"): "relative",
    ("sub", "[0.5, 2]²"): "relative",
    ("mul", "[1e-100, 1e100]²"): "normal results",
    ("mul", "[1.3e154, 1.34e154]² (product near overflow)"): "normal results",
    ("div", "[1e-100, 1e100]²"): "normal results",
    ("div", "[5e-324, 1e-300] / [1e-305, 1e-290] (tiny dividend)"): "normal results",
    ("pow", "base [1e-3, 1e3], exponent [-50, 50]"): "b[1e-3,1e3],e[-50,50]",
    ("atan2", "[-10, 10]²"): "[-10,10]^2",
    ("hypot", "[-10, 10]²"): "[-10,10]^2",
    ("hypot", "±[5e-324, 1.8e308]²"): "|x|,|y|[2^-1074,2^1024)",
    ("log", "1 ± [1/8, 1/4]"): "[0.5,2]",
    ("sinh", "±2^-3 (1 + [2^-30, 1/2]) (the exponentials from 2^-3)"): "[-1,1]",
    ("tanh", "±2^-16 (1 - [2^-30, 1/2]) (the series below 2^-16)"): "[-1,1]",
    ("asin", "±(1 - 2^-12 (1 + [2^-40, 1/2])) (1 - x x below 1 - 2^-12)"): "near+-1",
    ("acos", "-(1 - 2^-15 (1 + [2^-40, 1/2])) (1 - x x above -(1 - 2^-15))"): "near+-1",
    ("fdim", "[-10, 10]²"): "[-10,10]^2",
    ("fdim", "[0.5, 2]² (differences that cancel)"): "[-10,10]^2",
    ("fdim", "±[1e-300, 1e300]²"): "[-10,10]^2",
    ("pow", "base 1 ± [1/8, 1/4], y ln x in ±[1.5, 2)"): "b[1e-3,1e3],e[-50,50]",
    ("nroot", "x [1e-300, 1e300], n [3, 40]"): "n[3,40]",
    ("nroot", "x [1e-300, 1e300], n [-40, -3]"): "n[-40,-3]",
    ("nroot", "x [1e-300, 1e300], n [41, 2^31)"): "n[41,2^31)",
    **{
        ("complex " + f, "parts in [-3, 3]"): "each part, parts in [-3,3]"
        for f in ("asin", "acos", "atan", "asinh", "acosh", "atanh")
    },
    ("complex rect", "parts in [-3, 3]"): "each part, [-10,10]^2",
    (
        "complex pow",
        "abs z in [1e-3, 1e3], a real w, w ln abs z in ±700, w arg z in ±4",
    ): "real w, |w arg z|<=4",
    ("parse", "40-digit texts, exponents -280..300, outside -4..-1"): "40digits",
    ("parse", "40-digit texts, exponents -320..-309 (subnormal: fewer bits)"): None,
    (
        "parse",
        "40-digit texts, exponents -4..-1 (fixed form below 1: 28 to 31 significant digits)",
    ): "40digits",
    ("format (32 digits)", "exponents -280..300, outside -4..-1"): "32digits",
    ("format (32 digits)", "exponents -320..-309 (subnormal: fewer bits)"): "32digits",
    (
        "format (32 digits)",
        "exponents -4..-1 (fixed form below 1: 28 to 31 significant digits)",
    ): "fixed_below_one",
}


def contract_region(name, label, contract):
    """The region of docs/accuracy.toml of the row (name, label): a dict with its bound and
    measured worst; None where the range's results fall below 2^-969; KeyError where the
    range names no region (a complex row without one takes "parts in [-3,3]")."""
    key = name.replace("complex ", "complex_").replace("format (32 digits)", "format")
    if (name, label) in REGIONS:
        region_id = REGIONS[name, label]
    elif name.startswith("complex "):
        region_id = "parts in [-3,3]"
    else:
        raise KeyError((name, label))
    if region_id is None:
        return None
    return next(r for r in contract[key]["regions"] if r["id"] == region_id)


def check_bounds(rows, contract):
    """The rows whose worst exceeds the bound of their region, or the measured worst
    recorded there, and the rows with no region, as lines of text."""
    lines = []
    for name, label, _, _, mx in rows:
        if mx is None:
            continue
        try:
            region = contract_region(name, label, contract)
        except (KeyError, StopIteration):
            lines.append(f"no contract region for {name}: {label}")
            continue
        if region is None:
            continue
        mx = float(f"{mx:.3g}")  # as the table shows it, and as measured is recorded
        if mx > region["bound"]:
            lines.append(f"ABOVE THE BOUND {region['bound']} of {name} {region['id']}: {label}: {mx:.3g}")
        elif mx > region["measured"]:
            lines.append(
                f"above the measured {region['measured']} of {name} {region['id']}: {label}: {mx:.3g}"
            )
    return lines


def complex_real_exponent():
    """(z, w) with |z| log-uniform in [1e-3, 1e3] at any angle and a real w up to 600 with
    |w ln|z|| <= 700 and |w arg z| <= 4: the real second argument of complex pow."""
    r, theta = math.exp(random.uniform(math.log(1e-3), math.log(1e3))), random.uniform(-math.pi, math.pi)
    w = random.uniform(-1, 1) * min(600, 700 / max(abs(math.log(r)), 1e-300), 4 / max(abs(theta), 1e-300))
    return Complex128(dd(r * math.cos(theta)), dd(r * math.sin(theta))), dd(w)


# complex functions of other arguments than parts in [-3, 3]: (name, range, draw of the
# arguments)
COMPLEX_RANGES = [
    ("pow", "abs z in [1e-3, 1e3], a real w, w ln abs z in ±700, w arg z in ±4", complex_real_exponent),
]


# parsing and formatting: (range, the decimal exponents of the texts)
TEXT_RANGES = (
    ("exponents -280..300, outside -4..-1", -280, 300),
    ("exponents -320..-309 (subnormal: fewer bits)", -320, -309),
    ("exponents -4..-1 (fixed form below 1: 28 to 31 significant digits)", -4, -1),
)


def range_keys():
    """(function, range) of every row of the report, in its order."""
    keys = [(name, label) for name, ranges in UNARY for label, _ in ranges]
    keys += [(row[0], row[1]) for row in BINARY + WITH_INT]
    keys += [("complex " + name, "parts in [-3, 3]") for name in COMPLEX]
    keys += [("complex " + name, label) for name, label, _ in COMPLEX_RANGES]
    for label, _, _ in TEXT_RANGES:
        keys += [("parse", "40-digit texts, " + label), ("format (32 digits)", label)]
    return keys


def check_coverage():
    """Every entry of the accuracy contract that the table names has a row here."""
    measured = (
        {name for name, _ in UNARY}
        | {row[0] for row in BINARY + WITH_INT}
        | {"complex_" + n for n in COMPLEX}
    )
    wanted = {key for f in function_table.FUNCTIONS for key in f.contract_keys}
    if wanted - measured:
        raise SystemExit(f"accuracy_report: no ranges for {sorted(wanted - measured)}")


def exact_complex(z):
    if isinstance(z, Float128):
        return exact(z)
    return mpmath.mpc(exact(z.real()), exact(z.imag()))


class Errors:
    """The errors of one range, and apart those of the results of at least 2^-969 (below,
    a result keeps only what its low half can carry, and the contract bounds nothing)."""

    def __init__(self):
        self.all, self.ruled = [], []

    def add(self, got, want):
        e = rel_err(got, want)
        self.all.append(e)
        if abs(want) >= TINY:
            self.ruled.append(e)
        return e

    def row(self, name, label):
        """(function, range, max, median, max over the results of at least 2^-969 or None)"""
        return (name, label, max(self.all), statistics.median(self.all), max(self.ruled, default=None))


def measure(samples):
    rows = []  # Errors.row of each range
    scatter = {}  # elementary function -> [(argument, error)]
    for name, ranges in UNARY:
        f, ref = module_form(name), REAL[name]
        for label, draw in ranges:
            errs = Errors()
            for _ in range(samples):
                x = dd(draw())
                e = errs.add(exact(f(x)), ref(exact(x)))
                scatter.setdefault(name, []).append((x.hi, e))
            rows.append(errs.row(name, label))
    for name, label, da, db in BINARY:
        f, ref = module_form(name), REAL[name]
        errs = Errors()
        for _ in range(samples):
            a, b = dd(da()), dd(db())
            errs.add(exact(f(a, b)), ref(exact(a), exact(b)))
        rows.append(errs.row(name, label))
    for name, label, dx, dn in WITH_INT:
        f, ref = module_form(name), REAL[name]
        errs = Errors()
        for _ in range(samples):
            x, n = dd(dx()), dn()
            errs.add(exact(f(x, n)), ref(exact(x), n))
        rows.append(errs.row(name, label))
    for name in COMPLEX:
        f, ref = module_form(name), COMPLEX_REFERENCE[name]
        errs = Errors()
        for _ in range(samples):
            a = Complex128(dd(random.uniform(-3, 3)), dd(random.uniform(-3, 3)))
            b = Complex128(dd(random.uniform(-3, 3)), dd(random.uniform(-3, 3)))
            args = (a, b)[: function_table.by_name(name).arity]
            if function_table.by_name(name).complex == "FROM_REALS":  # rect(r, phi): two reals
                args = (dd(random.uniform(-3, 3)), dd(random.uniform(-3, 3)))
            errs.add(exact_complex(f(*args)), ref(*map(exact_complex, args)))
        rows.append(errs.row("complex " + name, "parts in [-3, 3]"))
    for name, label, draw in COMPLEX_RANGES:
        f, ref = module_form(name), COMPLEX_REFERENCE[name]
        errs = Errors()
        for _ in range(samples):
            args = draw()
            errs.add(exact_complex(f(*args)), ref(*map(exact_complex, args)))
        rows.append(errs.row("complex " + name, label))
    # parsing: 40-digit decimal texts; formatting: 32-digit text of a value
    for label, lo_e, hi_e in TEXT_RANGES:
        perr, ferr = Errors(), Errors()
        for _ in range(samples):
            digits = "".join(random.choice("0123456789") for _ in range(40))
            e = random.randint(lo_e, hi_e)
            while lo_e < -4 and -4 <= e <= -1:  # the fixed form below 1 has a row of its own
                e = random.randint(lo_e, hi_e)
            text = f"{random.choice('123456789')}.{digits}e{e}"
            perr.add(exact(Float128(text)), mpf(text))
            x = Float128(text)
            ferr.add(mpf(str(x)), exact(x))
        rows.append(perr.row("parse", "40-digit texts, " + label))
        rows.append(ferr.row("format (32 digits)", label))
    return rows, scatter


def bound_text(row, contract):
    """The bound column of a row: its region's bound (with the worst of the results of at
    least 2^-969 where smaller ones make the max), or why it has none."""
    name, label, mx, _, ruled = row
    try:
        region = contract_region(name, label, contract)
    except (KeyError, StopIteration):
        return "?"
    if region is None:
        return "none: results below 2^-969"
    if ruled is not None and ruled < mx:
        return f"{region['bound']:g} (from 2^-969 up: {ruled:.3g})"
    return f"{region['bound']:g}"


def table_lines(rows, contract):
    lines = ["| function | range | max error | median error | bound |", "|---|---|---|---|---|"]
    for row in rows:
        name, label, mx, med, _ = row
        lines.append(f"| {name} | {label} | {mx:.3g} | {med:.3g} | {bound_text(row, contract)} |")
    return lines


def write_markdown(rows, samples, contract, path):
    lines = [
        "# Accuracy of tavrel",
        "",
        f"Relative error of each result (hi + lo taken exactly) against mpmath at 400 bits, "
        f"in units of 2^-106 ≈ 1.2e-32, over {samples} fixed-seed samples per range; every "
        "argument is a double-double with a random low half. Made by `tools/accuracy_report.py`.",
        "",
        "Ranges marked subnormal-adjacent or subnormal hold arguments whose low half (or "
        "whose value) is below 2.2e-308; sqrt, log and the quotient scale such arguments "
        "by powers of two and keep full precision, while results below 2^-969 (exp below "
        "-672) keep only what their low half can carry. The trigonometric reduction takes "
        "a double-double pi/2 for |k| <= 3, a three-part pi/2 up to |k| = 2^33 and the exact "
        "reduction beyond and next to multiples of pi/2. Formatting is measured on the "
        "32-digit text, which in fixed form counts leading zeros as digits, so values in "
        "[1e-4, 1) keep 28 to 31 significant digits. The bound is that of the range's "
        "region in docs/accuracy.toml (for a range across regions, the one its worst cases lie in "
        "or of the largest bound it reaches).",
        "",
    ]
    lines += table_lines(rows, contract)
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def update_readme(rows, contract, path):
    """Replaces the table between the accuracy markers of the README, if present."""
    begin, end = "<!-- accuracy:begin -->", "<!-- accuracy:end -->"
    try:
        text = open(path).read()
    except FileNotFoundError:
        return
    if begin not in text or end not in text:
        return
    table = table_lines(rows, contract)
    head, rest = text.split(begin, 1)
    _, tail = rest.split(end, 1)
    with open(path, "w") as f:
        f.write(head + begin + "\n" + "\n".join(table) + "\n" + end + tail)


def write_plot(scatter, path):
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    names = list(scatter)
    cols = 4
    rows = (len(names) + cols - 1) // cols
    fig, axes = plt.subplots(rows, cols, figsize=(4 * cols, 3 * rows))
    for ax, name in zip(axes.flat, names):
        pts = scatter[name]
        xs = [math.log10(abs(x)) if x else -324.0 for x, _ in pts]
        ys = [math.log10(max(e, 1e-3)) for _, e in pts]  # exact results drawn at 1e-3
        ax.scatter(xs, ys, s=3, alpha=0.5)
        ax.set_title(name)
        ax.set_xlabel("log10 |argument|")
        ax.set_ylabel("log10 (error / 2^-106)")
    for ax in list(axes.flat)[len(names) :]:
        ax.axis("off")
    fig.tight_layout()
    fig.savefig(path, dpi=90)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--samples", type=int, default=400)
    ap.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "docs"))
    args = ap.parse_args(argv)
    check_coverage()
    random.seed(20261216)
    rows, scatter = measure(args.samples)
    os.makedirs(args.out, exist_ok=True)
    md = os.path.join(args.out, "accuracy.md")
    with open(CONTRACT, "rb") as f:
        contract = tomllib.load(f)
    write_markdown(rows, args.samples, contract, md)
    write_plot(scatter, os.path.join(args.out, "accuracy.png"))
    update_readme(rows, contract, os.path.join(os.path.dirname(__file__), "..", "README.md"))
    with open(md) as f:
        print(f.read())
    for line in check_bounds(rows, contract):
        print(line)


if __name__ == "__main__":
    sys.exit(main())
