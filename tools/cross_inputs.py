"""Writes input lines for tools/dd_eval.cpp: every real function of the library (from the
function table) on a
fixed, seeded mix of (hi, lo) pairs (wide exponents, the ends of the range and
subnormals, near +-1, near multiples of pi/2, zeros, infinities, NaN, lo != 0).
scripts/check_arm64.sh feeds the same lines to an x86-64 and an ARM64 build and
requires the same result bits from both.
Usage: cross_inputs.py [pairs_per_function]"""

import math
import random
import sys

from function_table import FUNCTIONS
from reference import bits

# every function of the table with a real form that returns one value from values (those dd_eval
# evaluates), and the operations with a double
NAMES = [f.name for f in FUNCTIONS if f.real in ("FUNCTION", "OPERATOR") and not f.shaped] + [
    "add_d",
    "mul_d",
    "div_d",
]


WITH_INT = [f.name for f in FUNCTIONS if f.real == "FUNCTION" and f.args == "WITH_INT"]


def pair(hi, rng):
    """hi with a lo below half an ulp of it (lo = 0 one time in eight)."""
    if hi == 0 or not math.isfinite(hi) or rng.random() < 0.125:
        return hi, 0.0
    lo = rng.uniform(-0.5, 0.5) * math.ulp(hi)
    return hi, lo if hi + lo == hi else 0.0


def value(rng):
    k = rng.randrange(8)
    sign = rng.choice((-1.0, 1.0))
    if k == 0:  # anywhere in the range, subnormals included
        return sign * math.ldexp(rng.uniform(1, 2), rng.randint(-1074, 1023))
    if k == 1:  # near the top of the range and near 2^-969 and below
        return sign * math.ldexp(rng.uniform(1, 2), rng.choice((1023, 1022, 1000, -969, -1022, -1040)))
    if k == 2:  # near +-1
        return sign * (1.0 + rng.choice((1, -1)) * math.ldexp(rng.random(), -rng.randint(1, 60)))
    if k == 3:  # near multiples of pi/2
        return sign * (rng.randint(1, 10**6) * math.pi / 2) * (1 + math.ldexp(rng.random(), -50))
    if k == 4:  # moderate arguments
        return sign * rng.uniform(0, 800)
    if k == 5:
        return sign * math.ldexp(rng.uniform(1, 2), rng.randint(-60, 60))
    if k == 6:
        return rng.choice((0.0, -0.0, math.inf, -math.inf, math.nan, 0.5, 2.0, 709.78, -745.1))
    return sign * rng.random()


def main():
    n = int(sys.argv[1]) if len(sys.argv) > 1 else 400
    rng = random.Random(20261216)
    out = []
    for f in NAMES:
        for _ in range(n):
            a = pair(value(rng), rng)
            b = pair(value(rng), rng)
            out.append(f"{f} {bits(a[0])} {bits(a[1])} {bits(b[0])} {bits(b[1])}")
    # the rows with an int argument, after the others (whose lines stay as they were): the
    # int as the second pair's hi, as dd_eval reads it
    for f in WITH_INT:
        for _ in range(n):
            a = pair(value(rng), rng)
            k = rng.randint(-1100, 1100) if f == "ldexp" else rng.choice((-1, 1)) * rng.randint(1, 40)
            out.append(f"{f} {bits(a[0])} {bits(a[1])} {bits(float(k))} {bits(0.0)}")
    sys.stdout.write("\n".join(out) + "\n")


main()
