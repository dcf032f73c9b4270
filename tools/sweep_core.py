#!/usr/bin/env python3
"""Measures the worst error of + - * / and sqrt over random normalised pairs (a full
low half, exponents within +-300), exactly with rationals, in units of 2^-106: relative
to |a| + |b| for + and -, relative to the result otherwise. These are the figures
`measured` of the core operations in docs/accuracy.toml. With --edges the operands are
drawn next to the ends of the range instead: results near DBL_MAX, results from 2^-969
up to 2^-900, and his from 2^-1022 to 2^-969 whose lo is subnormal; results outside
[2^-969, DBL_MAX] are left out, and + and - are also measured relative to the result.

Usage: .venv/bin/python tools/sweep_core.py [--seed N] [--count N] [--edges]
"""

import argparse
import math
import random
import sys
from fractions import Fraction

from reference import UNIT as U, exact

import tavrel
from tavrel import Float128


def pair(rng):
    hi = math.ldexp(rng.uniform(1, 2) * rng.choice((-1, 1)), rng.randint(-300, 300))
    lo = hi * rng.uniform(-1, 1) * 2.0**-53
    s = hi + lo
    return Float128.from_hi_lo(s, lo - (s - hi))  # fast two-sum: exact


def pair_at(rng, e):
    """A pair with hi in the binade 2^e (e may be fractional), a full lo (subnormal
    where it must be), either sign."""
    hi = math.ldexp(rng.uniform(1, 2) * rng.choice((-1, 1)), math.floor(e))
    if hi == 0 or math.isinf(hi):
        return Float128.from_hi_lo(hi, 0.0)
    lo = rng.uniform(-0.5, 0.5) * math.ulp(hi)
    s = hi + lo
    return Float128.from_hi_lo(s, lo - (s - hi))


def edge_pairs(rng):
    """Operands for each operation next to the ends of the range: (name, a, b)."""
    kind = rng.choice(("huge", "tiny", "subnormal lo"))
    if kind == "huge":
        ea, eb = rng.uniform(900, 1023), rng.uniform(900, 1023)
        a, b = pair_at(rng, ea), pair_at(rng, eb)
        e1 = rng.uniform(0, 1023)
        m = (pair_at(rng, e1), pair_at(rng, 1022 - e1 - rng.uniform(0, 1)))
        d = (pair_at(rng, rng.uniform(960, 1023)), pair_at(rng, rng.uniform(-60, 2)))
    elif kind == "tiny":
        ea, eb = rng.uniform(-969, -900), rng.uniform(-969, -900)
        a, b = pair_at(rng, ea), pair_at(rng, eb)
        e1 = rng.uniform(-969, 0)
        m = (pair_at(rng, e1), pair_at(rng, rng.uniform(-968, -900) - e1))
        e2 = rng.uniform(-969, 55)
        d = (pair_at(rng, e2), pair_at(rng, e2 - rng.uniform(-968, -900)))
    else:
        a, b = pair_at(rng, rng.uniform(-1022, -969)), pair_at(rng, rng.uniform(-1022, 60))
        m = (a, pair_at(rng, rng.uniform(0, 60)))
        d = (a, pair_at(rng, rng.uniform(-60, 0)))
    return kind, a, b, m, d


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--count", type=int, default=200000)
    ap.add_argument("--edges", action="store_true", help="operands next to the ends of the range")
    args = ap.parse_args()
    rng = random.Random(args.seed)
    if args.edges:
        return edges(rng, args.count)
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


def edges(rng, count):
    lo_bound, top = Fraction(2) ** -969, Fraction(sys.float_info.max)
    worst = {}

    def note(name, kind, err):
        key = (name, kind)
        worst[key] = max(worst.get(key, Fraction(0)), err)

    for _ in range(count):
        kind, a, b, m, d = edge_pairs(rng)
        x, y = exact(a), exact(b)
        for name, got, want, size in (
            ("add", a + b, x + y, abs(x) + abs(y)),
            ("sub", a - b, x - y, abs(x) + abs(y)),
            ("mul", m[0] * m[1], exact(m[0]) * exact(m[1]), None),
            ("div", d[0] / d[1], exact(d[0]) / exact(d[1]), None),
        ):
            if not lo_bound <= abs(want) <= top:
                continue
            if math.isinf(got.hi) or math.isnan(got.hi):
                note(name, kind, Fraction(2**200))
                continue
            err = abs(exact(got) - want)
            note(name, kind, err / abs(want))
            if size is not None:
                note(name + " (sum)", kind, err / size)
        X = abs(x)
        if X >= lo_bound:
            r = exact(tavrel.sqrt(abs(a)))
            note("sqrt", kind, abs(r * r - X) / (2 * X))
    for (name, kind), w in sorted(worst.items()):
        print(f"{name:9s} {kind:13s} worst {float(w / U):.3f} units of 2^-106")


if __name__ == "__main__":
    main()
