"""Sweeps the complex functions and arithmetic of the Python module against mpmath
(400 bits) where parts are huge, tiny, near the overflow of cosh and sinh, or far
enough out that tan and tanh approach their limits, and prints, per function and
region, the worst error of each part.

An error is relative to the true part, or to 2^-969 for a part below that (where
the low half of a double-double is subnormal); "inf" marks a NaN or infinite part
where the true one is finite, or a finite part where it overflows. Arguments have
random low halves. Errors of the real functions the complex ones are built from
(sin and cos next to multiples of pi/2 or of huge arguments, sinh and cosh below
-672) show up in the regions that reach them.

    python tools/complex_edge_sweep.py [--samples N] [--seed S] [--only NAME,...]

The module under test is the one installed, or the one in $TAVREL_BUILD_DIR.
"""

import argparse
import math
import os
import random
import sys

import mpmath
from mpmath import mpf

if os.environ.get("TAVREL_BUILD_DIR"):
    sys.path.insert(0, os.path.abspath(os.environ["TAVREL_BUILD_DIR"]))
import tavrel
from tavrel import Complex128, Float128

M = 1.7976931348623157e308
TINY = mpf(2) ** -969


def dd(rnd, x):
    """A Float128 at the double x with a random low half (zero for zeros and subnormals)."""
    if x == 0 or abs(x) < 2.0**-1020:
        return Float128.from_hi_lo(x, 0.0)
    lo = math.ulp(x) * rnd.uniform(-0.5, 0.5)
    return Float128.from_hi_lo(x, lo if abs(lo) >= 2.0**-1022 else 0.0)


def exact(x):
    return mpf(x.hi) + mpf(x.lo)


def part_error(got, want):
    if abs(want) > mpf(M) * (1 + mpf(2) ** -54):
        return 0.0 if got.hi == math.copysign(math.inf, want) else math.inf
    if not math.isfinite(got.hi) or math.isnan(got.lo):
        return math.inf
    return float(abs(exact(got) - want) / max(abs(want), TINY))


def sgn(rnd):
    return rnd.choice((1.0, -1.0))


def logu(rnd, a, b):
    return sgn(rnd) * 10.0 ** rnd.uniform(a, b)


# The argument of the bounded factor (sin, cos of it) ...
SMALL = {
    "other in [-1, 1]": lambda r: r.uniform(-1, 1),
    "other near k pi/2": lambda r: math.pi / 2 * r.randint(-4, 4) + logu(r, -12, -1),
    "other tiny": lambda r: logu(r, -310, -5),
    "other 0": lambda r: r.choice((0.0, -0.0)),
    "other huge": lambda r: logu(r, 5, 308),
}
# ... and of the one that grows (cosh, sinh of it), or drives tan, tanh to their limits.
BIG = {
    "[-3, 3]": lambda r: r.uniform(-3, 3),
    "[5, 11.5]": lambda r: sgn(r) * r.uniform(5, 11.5),
    "[11.5, 38.2]": lambda r: sgn(r) * r.uniform(11.5, 38.2),
    "[38.2, 400]": lambda r: sgn(r) * r.uniform(38.2, 400),
    "[709.78, 710.48]": lambda r: sgn(r) * r.uniform(709.78, 710.48),
    "[710.48, 746]": lambda r: sgn(r) * r.uniform(710.48, 746),
    "[746, 1500]": lambda r: sgn(r) * r.uniform(746, 1500),
    "huge": lambda r: logu(r, 3.2, 308),
}
FUNCTIONS = {
    "sin": (tavrel.sin, mpmath.sin, True),
    "cos": (tavrel.cos, mpmath.cos, True),
    "tan": (tavrel.tan, mpmath.tan, True),
    "sinh": (tavrel.sinh, mpmath.sinh, False),
    "cosh": (tavrel.cosh, mpmath.cosh, False),
    "tanh": (tavrel.tanh, mpmath.tanh, False),
}


def mag(r, lo, hi, zero=0.0):
    if r.random() < zero:
        return r.choice((0.0, -0.0))
    return sgn(r) * 2.0 ** min(r.uniform(lo, hi), 1023.99)


ARITHMETIC = {  # operands (a_re, a_im, b_re, b_im)
    "parts in [-3, 3]": lambda r: [r.uniform(-3, 3) for _ in range(4)],
    "near DBL_MAX": lambda r: [mag(r, 1020, 1024, 0.05) for _ in range(4)],
    "a near DBL_MAX, b near 1": lambda r: [
        mag(r, 1020, 1024),
        mag(r, 1020, 1024),
        mag(r, -2, 2),
        mag(r, -2, 2),
    ],
    "a near 1, b near DBL_MAX": lambda r: [
        mag(r, -2, 2),
        mag(r, -2, 2),
        mag(r, 1020, 1024),
        mag(r, 1020, 1024),
    ],
    "tiny, subnormal": lambda r: [mag(r, -1074, -900, 0.1) for _ in range(4)],
    "whole range": lambda r: [mag(r, -1074, 1024, 0.1) for _ in range(4)],
}


def report(name, label, errors):
    def lg(e):
        return "-inf" if e == 0 else ("inf" if e == math.inf else "%.1f" % math.log2(e))

    print("%-8s %-34s " % (name, label) + "  ".join("%-5s %7s" % (p, lg(e)) for p, e in errors), flush=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--samples", type=int, default=100)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--only", default="")
    args = ap.parse_args()
    only = set(args.only.split(",")) if args.only else None
    rnd = random.Random(args.seed)
    mpmath.mp.prec = 400
    print("worst error of each part, log2")
    for name, (fn, ref, big_is_imag) in FUNCTIONS.items():
        if only and name not in only:
            continue
        for bl, bg in BIG.items():
            for sl, sg in SMALL.items():
                worst = [0.0, 0.0]
                for _ in range(args.samples):
                    s, b = dd(rnd, sg(rnd)), dd(rnd, bg(rnd))
                    x, y = (s, b) if big_is_imag else (b, s)
                    want = ref(mpmath.mpc(exact(x), exact(y)))
                    got = fn(Complex128(x, y))
                    worst[0] = max(worst[0], part_error(got.real(), want.real))
                    worst[1] = max(worst[1], part_error(got.imag(), want.imag))
                report(
                    name,
                    ("y " if big_is_imag else "x ") + bl + ", " + sl,
                    [("re", worst[0]), ("im", worst[1])],
                )
    for name, op, ref in (
        ("mul", lambda a, b: a * b, lambda a, b: a * b),
        ("div", lambda a, b: a / b, lambda a, b: a / b),
    ):
        if only and name not in only:
            continue
        for label, g in ARITHMETIC.items():
            worst = [0.0, 0.0, 0.0]
            for _ in range(args.samples):
                v = g(rnd)
                while name == "div" and v[2] == 0 and v[3] == 0:
                    v = g(rnd)
                a = Complex128(dd(rnd, v[0]), dd(rnd, v[1]))
                b = Complex128(dd(rnd, v[2]), dd(rnd, v[3]))
                want = ref(
                    mpmath.mpc(exact(a.real()), exact(a.imag())), mpmath.mpc(exact(b.real()), exact(b.imag()))
                )
                got = op(a, b)
                worst[0] = max(worst[0], part_error(got.real(), want.real))
                worst[1] = max(worst[1], part_error(got.imag(), want.imag))
                # the error against the modulus, for quotients finite in both parts
                if abs(want) < M and all(math.isfinite(p.hi) for p in (got.real(), got.imag())):
                    diff = mpmath.mpc(exact(got.real()), exact(got.imag())) - want
                    worst[2] = max(worst[2], float(abs(diff) / max(abs(want), TINY)))
            report(name, label, [("re", worst[0]), ("im", worst[1]), ("|z|", worst[2])])
    if not only or "abs" in only:
        for label, g in (
            ("near sqrt(DBL_MAX)", lambda r: [mag(r, 510, 512.5), mag(r, 505, 512.5)]),
            ("near DBL_MAX", lambda r: [mag(r, 1020, 1024), mag(r, 900, 1024)]),
            ("tiny, subnormal", lambda r: [mag(r, -1074, -900), mag(r, -1074, -900)]),
        ):
            worst = [0.0, 0.0]
            for _ in range(args.samples):
                v = g(rnd)
                z = Complex128(dd(rnd, v[0]), dd(rnd, v[1]))
                re, im = exact(z.real()), exact(z.imag())
                worst[0] = max(worst[0], part_error(tavrel.abs(z), mpmath.sqrt(re * re + im * im)))
                worst[1] = max(worst[1], part_error(tavrel.abs_sqr(z), re * re + im * im))
            report("abs", label, [("abs", worst[0]), ("sqr", worst[1])])


if __name__ == "__main__":
    main()
