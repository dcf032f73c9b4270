#!/usr/bin/env python3
"""Measures the worst error of + - * / and sqrt over random normalised pairs (a full
low half, exponents within +-300), exactly with rationals, in units of 2^-106: relative
to |a| + |b| for + and -, relative to the result otherwise. These are the figures
`measured` of the core operations in docs/accuracy.toml.

Usage: .venv/bin/python tools/sweep_core.py [--seed N] [--count N]
"""

import argparse
import math
import random
from fractions import Fraction

import tavrel
from tavrel import Float128

U = Fraction(1, 2**106)


def pair(rng):
    hi = math.ldexp(rng.uniform(1, 2) * rng.choice((-1, 1)), rng.randint(-300, 300))
    lo = hi * rng.uniform(-1, 1) * 2.0**-53
    s = hi + lo
    return Float128.from_hi_lo(s, lo - (s - hi))  # fast two-sum: exact


def exact(x):
    return Fraction(x.hi) + Fraction(x.lo)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--count", type=int, default=200000)
    args = ap.parse_args()
    rng = random.Random(args.seed)
    worst = dict.fromkeys(("add", "sub", "mul", "div", "sqrt"), Fraction(0))
    for _ in range(args.count):
        a, b = pair(rng), pair(rng)
        x, y = exact(a), exact(b)
        size = abs(x) + abs(y)
        worst["add"] = max(worst["add"], abs(exact(a + b) - (x + y)) / size)
        worst["sub"] = max(worst["sub"], abs(exact(a - b) - (x - y)) / size)
        worst["mul"] = max(worst["mul"], abs(exact(a * b) - x * y) / abs(x * y))
        worst["div"] = max(worst["div"], abs(exact(a / b) - x / y) / abs(x / y))
        # |r - sqrt(X)| / sqrt(X) = |r^2 - X| / (sqrt(X) (r + sqrt(X))), r^2 - X / (2X) to first order
        X = abs(x)
        r = exact(tavrel.sqrt(abs(a)))
        worst["sqrt"] = max(worst["sqrt"], abs(r * r - X) / (2 * X))
    for name, w in worst.items():
        print(f"{name:5s} worst {float(w / U):.3f} units of 2^-106")


if __name__ == "__main__":
    main()
