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

import function_table
import mpmath
from mpmath import mp, mpf
from reference import COMPLEX as COMPLEX_REFERENCE, REAL, module_form, rel_error, units, value as exact

from tavrel import Complex128, Float128

mp.prec = 400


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


def measure(samples):
    rows = []  # (function, range, max, median)
    scatter = {}  # elementary function -> [(argument, error)]
    for name, ranges in UNARY:
        f, ref = module_form(name), REAL[name]
        for label, draw in ranges:
            errs = []
            for _ in range(samples):
                x = dd(draw())
                e = rel_err(exact(f(x)), ref(exact(x)))
                errs.append(e)
                scatter.setdefault(name, []).append((x.hi, e))
            rows.append((name, label, max(errs), statistics.median(errs)))
    for name, label, da, db in BINARY:
        f, ref = module_form(name), REAL[name]
        errs = []
        for _ in range(samples):
            a, b = dd(da()), dd(db())
            errs.append(rel_err(exact(f(a, b)), ref(exact(a), exact(b))))
        rows.append((name, label, max(errs), statistics.median(errs)))
    for name, label, dx, dn in WITH_INT:
        f, ref = module_form(name), REAL[name]
        errs = []
        for _ in range(samples):
            x, n = dd(dx()), dn()
            errs.append(rel_err(exact(f(x, n)), ref(exact(x), n)))
        rows.append((name, label, max(errs), statistics.median(errs)))
    for name in COMPLEX:
        f, ref = module_form(name), COMPLEX_REFERENCE[name]
        errs = []
        for _ in range(samples):
            a = Complex128(dd(random.uniform(-3, 3)), dd(random.uniform(-3, 3)))
            b = Complex128(dd(random.uniform(-3, 3)), dd(random.uniform(-3, 3)))
            args = (a, b)[: function_table.by_name(name).arity]
            if function_table.by_name(name).complex == "FROM_REALS":  # rect(r, phi): two reals
                args = (dd(random.uniform(-3, 3)), dd(random.uniform(-3, 3)))
            got, want = exact_complex(f(*args)), ref(*map(exact_complex, args))
            errs.append(rel_err(got, want))
        rows.append(("complex " + name, "parts in [-3, 3]", max(errs), statistics.median(errs)))
    # parsing: 40-digit decimal texts; formatting: 32-digit text of a value
    for label, lo_e, hi_e in (
        ("exponents -280..300, outside -4..-1", -280, 300),
        ("exponents -320..-309 (subnormal: fewer bits)", -320, -309),
        ("exponents -4..-1 (fixed form below 1: 28 to 31 significant digits)", -4, -1),
    ):
        perr, ferr = [], []
        for _ in range(samples):
            digits = "".join(random.choice("0123456789") for _ in range(40))
            e = random.randint(lo_e, hi_e)
            while lo_e < -4 and -4 <= e <= -1:  # the fixed form below 1 has a row of its own
                e = random.randint(lo_e, hi_e)
            text = f"{random.choice('123456789')}.{digits}e{e}"
            perr.append(rel_err(exact(Float128(text)), mpf(text)))
            x = Float128(text)
            ferr.append(rel_err(mpf(str(x)), exact(x)))
        rows.append(("parse", "40-digit texts, " + label, max(perr), statistics.median(perr)))
        rows.append(("format (32 digits)", label, max(ferr), statistics.median(ferr)))
    return rows, scatter


def write_markdown(rows, samples, path):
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
        "[1e-4, 1) keep 28 to 31 significant digits.",
        "",
        "| function | range | max error | median error |",
        "|---|---|---|---|",
    ]
    for name, label, mx, med in rows:
        lines.append(f"| {name} | {label} | {mx:.3g} | {med:.3g} |")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def update_readme(rows, path):
    """Replaces the table between the accuracy markers of the README, if present."""
    begin, end = "<!-- accuracy:begin -->", "<!-- accuracy:end -->"
    try:
        text = open(path).read()
    except FileNotFoundError:
        return
    if begin not in text or end not in text:
        return
    table = ["| function | range | max error | median error |", "|---|---|---|---|"]
    table += [f"| {n} | {label} | {mx:.3g} | {med:.3g} |" for n, label, mx, med in rows]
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
    write_markdown(rows, args.samples, md)
    write_plot(scatter, os.path.join(args.out, "accuracy.png"))
    update_readme(rows, os.path.join(os.path.dirname(__file__), "..", "README.md"))
    with open(md) as f:
        print(f.read())


if __name__ == "__main__":
    sys.exit(main())
