"""fma against the exact a b + c: hi the double nearest it, lo the double nearest what hi
leaves (the rationals are exact, so is the reference); math.fma for the doubles."""

import math
import random
from fractions import Fraction

import pytest

import tavrel
from helpers import bits

F = tavrel.Float128
INF, NAN = math.inf, math.nan


def nearest(q):
    try:
        return float(q) if q else 0.0
    except OverflowError:
        return INF if q > 0 else -INF


def exact_fma(a, b, c):
    v = (
        (Fraction(a[0]) + Fraction(a[1])) * (Fraction(b[0]) + Fraction(b[1]))
        + Fraction(c[0])
        + Fraction(c[1])
    )
    if v == 0:
        return None  # the sign of a zero is checked apart
    hi = nearest(v)
    return (hi, 0.0) if math.isinf(hi) else (hi, nearest(v - Fraction(hi)) + 0.0)  # a zero lo is +0


def check(a, b, c):
    want = exact_fma(a, b, c)
    r = tavrel.fma(F.from_hi_lo(*a), F.from_hi_lo(*b), F.from_hi_lo(*c))
    if want is None:
        assert r.hi == 0.0 and r.lo == 0.0, (a, b, c, r.hi, r.lo)
    else:
        assert (bits(r.hi), bits(r.lo)) == (bits(want[0]), bits(want[1])), (a, b, c, (r.hi, r.lo), want)


def random_pair(rng, lo_exp, hi_exp):
    e = rng.randint(lo_exp, hi_exp)
    hi = math.ldexp(1 + rng.getrandbits(52) / 2**52, e) * rng.choice((-1, 1))
    if rng.random() < 0.2 or e - 60 < -1074:
        return (hi, 0.0)
    lo = math.ldexp(rng.uniform(-0.5, 0.5), e - 52)
    s = hi + lo
    return (s, lo - (s - hi))


def test_random_triples_cancelling_and_not():
    rng = random.Random(20270105)
    for _ in range(1500):
        ea, eb = rng.randint(-520, 500), rng.randint(-520, 500)
        a, b = random_pair(rng, ea, ea), random_pair(rng, eb, eb)
        kind = rng.randrange(4)
        if kind == 0:  # c anywhere near the product or far from it
            c = random_pair(rng, ea + eb - rng.randint(0, 120), ea + eb + rng.randint(0, 120))
        elif kind == 1:  # c = -(the double-double nearest a b): the rest of the product left
            p = tavrel.Float128.from_hi_lo(*a) * tavrel.Float128.from_hi_lo(*b)
            c = (-p.hi, -p.lo)
        elif kind == 2:  # c = -(a b)'s high double: the product's low part left
            c = (-nearest((Fraction(a[0]) + Fraction(a[1])) * (Fraction(b[0]) + Fraction(b[1]))), 0.0)
        else:  # zero c: a b rounded once
            c = (0.0, 0.0)
        check(a, b, c)


def test_near_ties_of_both_halves():
    """c puts a b + c within about 2^-106 of a midpoint between doubles (the rounding of
    hi) or of a midpoint of lo's grid, on either side and on it where c can say so."""
    rng = random.Random(7)
    for _ in range(1500):
        ea, eb = rng.randint(-200, 200), rng.randint(-200, 200)
        a, b = random_pair(rng, ea, ea), random_pair(rng, eb, eb)
        p = (Fraction(a[0]) + Fraction(a[1])) * (Fraction(b[0]) + Fraction(b[1]))
        h = nearest(p) * rng.choice((1, 3, 0.5))
        u = Fraction(math.ulp(h))
        target = (
            Fraction(h) + u / 2
            if rng.random() < 0.5
            else Fraction(h) + u * Fraction(rng.randint(1, 2**52), 2**53)
        )
        target += u * rng.choice((0, 1, -1)) / 2**54
        cq = target - p
        c = (nearest(cq), nearest(cq - Fraction(nearest(cq))))
        check(a, b, c)


CASES = [
    ("overflow", (1e200, 0.0), (1e200, 0.0), (1.0, 0.0)),
    ("product_past_max_c_brings_back", (2.0**600, 0.0), (2.0**424, 2.0**370), (-(2.0**1023), 0.0)),
    ("subnormal_result", (2.0**-540, 2.0**-600), (3.0 * 2.0**-540, 0.0), (0.0, 0.0)),
    ("tiny_products_of_low_halves", (1.0, 2.0**-60), (1.0, -(2.0**-60)), (-1.0, 0.0)),  # -2^-120
    ("exact_tie_of_hi", (1.0 + 2.0**-52, 0.0), (1.0 + 2.0**-52, 0.0), (-(2.0**-104), 0.0)),
    ("c_far_below", (3.0, 1e-17), (7.0, 0.0), (1e-300, 0.0)),
    ("c_far_above", (1e-300, 1e-317), (1e-10, 0.0), (1e10, 1e-7)),
]


@pytest.mark.parametrize("a, b, c", [x[1:] for x in CASES], ids=[x[0] for x in CASES])
def test_cases(a, b, c):
    check(a, b, c)


@pytest.mark.parametrize(
    "x, y, z",
    [
        (2.0, 3.0, 1.0),
        (0.1, 10.0, -1.0),
        (1e308, 10.0, -INF),
        (INF, 0.0, 1.0),
        (INF, 2.0, -INF),
        (-INF, 2.0, -INF),
        (2.0, 3.0, INF),
        (NAN, 1.0, 1.0),
        (1.0, 1.0, NAN),
        (-0.0, 1.0, -0.0),
        (0.0, -1.0, 0.0),
        (-0.0, -0.0, -0.0),
        (1.0, -1.0, 1.0),
        (5e-324, 0.5, 0.0),
        (1e308, 10.0, -1e308),
    ],
)
def test_doubles_are_maths_fma(x, y, z):
    """On doubles hi is math.fma's (its special values and the sign of a zero included)."""
    try:
        want = math.fma(x, y, z)
    except (ValueError, OverflowError) as e:  # math raises where C returns NaN or inf
        want = NAN if isinstance(e, ValueError) else math.copysign(INF, x * y)
    if want == 0 and x * y == 0 and z == 0:
        # a sum of two zeros, by IEEE's rule: -0 only when both are -0 (valgrind's
        # emulated fused multiply-add loses that sign, so it is not asked of math.fma)
        want = -0.0 if math.copysign(1.0, x * y) < 0 and math.copysign(1.0, z) < 0 else 0.0
    r = tavrel.fma(F(x), F(y), F(z))
    if math.isnan(want):
        assert math.isnan(r.hi)
    else:
        assert bits(r.hi) == bits(want), (x, y, z, r.hi, want)
        assert r.lo == 0.0 or (r.hi + r.lo == r.hi and math.isfinite(r.hi))
