"""fmod, remainder and remquo against the exact remainders.

x = ahi + alo and y = bhi + blo are exact rationals, so the reference is exact too:
r = x - trunc(x/y) y, rounded to the nearest double-double (hi the double nearest r, lo
the double nearest r - hi); a zero remainder has the sign of x.
"""

import math
import random
from fractions import Fraction

import pytest

import tavrel
from helpers import bits

F = tavrel.Float128
DBL_MAX = 1.7976931348623157e308
TINY = 5e-324


def nearest(q):
    """The double nearest the rational q, ties to even (Fraction's float() rounds once)."""
    return float(q) if q else 0.0


def exact_fmod(a, b):
    x = Fraction(a[0]) + Fraction(a[1])
    y = Fraction(b[0]) + Fraction(b[1])
    r = x - math.trunc(x / y) * y
    if r == 0:
        negative = x < 0 if x else math.copysign(1.0, a[0]) < 0
        return (-0.0 if negative else 0.0, 0.0)
    hi = nearest(r)
    return (hi, nearest(r - Fraction(hi)))


def fits(a, b):
    x = Fraction(a[0]) + Fraction(a[1])
    y = Fraction(b[0]) + Fraction(b[1])
    r = x - math.trunc(x / y) * y
    hi = nearest(r)
    return Fraction(hi) + Fraction(nearest(r - Fraction(hi))) == r


def got(a, b):
    r = tavrel.fmod(F.from_hi_lo(*a), F.from_hi_lo(*b))
    return (r.hi, r.lo)


def check(a, b):
    want, have = exact_fmod(a, b), got(a, b)
    assert (bits(have[0]), bits(have[1])) == (bits(want[0]), bits(want[1])), (a, b, have, want)


def dd(q):
    """The double-double nearest the rational q."""
    hi = nearest(q)
    return (hi, nearest(q - Fraction(hi)))


ONE_TENTH = dd(Fraction(1, 10))
SEVENTH = dd(Fraction(1, 7))

CASES = [
    # quotients from 2^1024 up to 2^2098 (these gave -inf, 0 or a huge value before)
    ("max_by_three", (DBL_MAX, 0.0), (3.0, 0.0)),
    ("huge_by_tiny", (1e300, 0.0), (1e-10, 0.0)),
    ("huge_by_tinier", (1e308, 0.0), (1e-300, 0.0)),
    ("one_by_smallest_subnormal", (1.0, 0.0), (TINY, 0.0)),
    ("minus_huge_by_seven", (-1e300, 0.0), (7.0, 0.0)),
    ("five_by_tiny", (5.0, 0.0), (1e-300, 0.0)),
    ("huge_pair_by_pair", (1e300, 1e283), (7.0, 1e-16)),
    ("huge_pair_by_tiny_pair", (-1e308, 3e291), (3e-300, -1e-316)),
    ("max_by_subnormal_pair", (DBL_MAX, 9.9e291), (2.2250738585072014e-308, -TINY)),
    # small quotients with both low halves set
    ("tenth", (1.0, 0.0), ONE_TENTH),
    ("seventh", dd(Fraction(22, 7)), SEVENTH),
    ("ten_point_three_by_point_seven", dd(Fraction(103, 10)), dd(Fraction(7, 10))),
    ("negative_by_negative", (-2.5, -1e-17), (-0.7, 4e-17)),
    # x/y within an ulp of an integer: the rounded quotient truncates to the wrong side
    ("just_below_multiple", (3 * SEVENTH[0], 3 * SEVENTH[1] - 2**-110), SEVENTH),
    ("just_above_multiple", (3 * SEVENTH[0], 3 * SEVENTH[1] + 2**-110), SEVENTH),
    ("exact_multiple_negative", (-3 * SEVENTH[0], -3 * SEVENTH[1]), SEVENTH),
    ("quotient_2_26_boundary", (2.0**26 * 0.7, 2.0**-30), (0.7, 1e-17)),
    ("quotient_2_80_boundary", (2.0**80 * 0.7 + 2.0**28, 0.5), (0.7, 1e-17)),
    # subnormal divisors and dividends
    ("subnormal_by_subnormal", (7 * TINY, 0.0), (3 * TINY, 0.0)),
    ("normal_pair_by_subnormal", (1e-300, 1e-317), (12345 * TINY, 0.0)),
    ("smallest_normal_by_pair", (3.0, 1e-16), (2.2250738585072014e-308, TINY)),
    # halves far apart: the remainder needs more than two doubles and is rounded
    ("divisor_halves_apart", (1e20, 0.0), (3.0, 2.0**-900)),
    ("dividend_halves_apart", (7.5, 2.0**-300 * 3), (1.25, 0.0)),  # r = 3 2^-300
    ("both_apart", (1e100, -1e-200), (0.75, 1e-250)),
    # quotient near 2^49: a partial remainder by y 2^k needs three doubles
    (
        "large_quotient_wide_partial",
        (28.805371990015626, -5.777524890104938e-40),
        (-1.8895939767376812e-10, 3.657088234798458e-34),
    ),
    # a remainder that needs three doubles, with a small quotient
    (
        "small_quotient_rounded",
        (12.729227480010431, -8.338396941213348e-16),
        (1.6495461355254983, -1.3622299439731007e-17),
    ),
    # signed zeros: the sign of x
    ("zero_remainder_negative", (-6.0, 0.0), (3.0, 0.0)),
    ("minus_zero_dividend", (-0.0, 0.0), (5.0, 1e-20)),
    ("zero_remainder_pair", dd(Fraction(-10, 7)), dd(Fraction(-5, 7))),
    # pairs that are not normalised are taken at their value
    ("unnormalised_dividend", (1.0, 1.0), (1.5, 0.0)),
    ("divisor_with_zero_high_half", (1.0, 0.0), (0.0, 0.375)),
]


@pytest.mark.parametrize("a, b", [c[1:] for c in CASES], ids=[c[0] for c in CASES])
def test_exact_remainder(a, b):
    check(a, b)


def test_remainders_that_need_rounding_are_among_the_cases():
    named = {c[0]: c[1:] for c in CASES}
    for name in ("divisor_halves_apart", "both_apart", "small_quotient_rounded"):
        assert not fits(*named[name]), name


def test_divisor_whose_value_is_zero_gives_nan():
    r = tavrel.fmod(F(1.0), F.from_hi_lo(1.0, -1.0))
    assert math.isnan(r.hi) and r.lo == 0.0


def random_double(rng, lo_exp, hi_exp):
    e = rng.randint(lo_exp, hi_exp)
    if e < -1022:
        return max(rng.getrandbits(52), 1) * TINY * rng.choice((-1, 1))
    return math.ldexp(1 + rng.getrandbits(52) / 2**52, min(e, 1023)) * rng.choice((-1, 1))


def random_pair(rng, lo_exp, hi_exp):
    hi = random_double(rng, lo_exp, hi_exp)
    gap = rng.choice((None, 53, 54, 56, 60, rng.randint(53, 1100)))
    if gap is None or math.frexp(hi)[1] - 1 - gap < -1074:
        return (hi, 0.0)
    lo = random_double(rng, math.frexp(hi)[1] - 1 - gap, math.frexp(hi)[1] - 1 - gap)
    return dd(Fraction(hi) + Fraction(lo))  # normalised: |lo| at most half an ulp of hi


def test_random_pairs_of_every_binade():
    rng = random.Random(20240611)
    for _ in range(600):
        check(random_pair(rng, -1080, 1023), random_pair(rng, -1080, 1023))
    for _ in range(600):  # quotients up to about 2^90, where the short paths work
        eb = rng.randint(-1060, 930)
        check(random_pair(rng, eb - 3, eb + 90), random_pair(rng, eb, eb))
    for _ in range(300):  # dividends within a few units of a multiple of the divisor
        b = random_pair(rng, -1000, 900)
        x = Fraction(b[0]) + Fraction(b[1])
        x *= rng.choice((1, 2, 3, 10, rng.randint(1, 2**30), rng.randint(1, 2**70)))
        if abs(x) > DBL_MAX:
            continue
        hi, lo = dd(x)
        step = math.ulp(lo) if lo else math.ulp(hi)
        for d in (-1, 0, 1):
            check((hi, lo + d * step) if lo else (hi + d * step, 0.0), b)


# --- remainder and remquo: x - n y with n the integer nearest x/y, ties to even, rounded
# as fmod's; remquo's int the low three bits of |n| with the sign of x/y


def exact_remquo(a, b):
    x = Fraction(a[0]) + Fraction(a[1])
    y = Fraction(b[0]) + Fraction(b[1])
    n = round(x / y)  # Fraction's round: halves to even
    r = x - n * y
    negative_q = (math.copysign(1.0, a[0]) < 0) != (math.copysign(1.0, b[0]) < 0)
    q = -(abs(n) % 8) if negative_q else abs(n) % 8
    if r == 0:
        negative = x < 0 if x else math.copysign(1.0, a[0]) < 0
        return (-0.0 if negative else 0.0, 0.0), q
    return dd(r), q


def check_remquo(a, b):
    want, want_q = exact_remquo(a, b)
    x, y = F.from_hi_lo(*a), F.from_hi_lo(*b)
    r, q = tavrel.remquo(x, y)
    assert (bits(r.hi), bits(r.lo), q) == (bits(want[0]), bits(want[1]), want_q), (
        a,
        b,
        (r.hi, r.lo, q),
        want,
    )
    s = tavrel.remainder(x, y)
    assert (bits(s.hi), bits(s.lo)) == (bits(r.hi), bits(r.lo))


REMAINDER_CASES = [
    # ties: n to even, whichever side that is
    ("tie_down", (2.5, 0.0), (1.0, 0.0)),  # n = 2: 0.5
    ("tie_up", (3.5, 0.0), (1.0, 0.0)),  # n = 4: -0.5
    ("tie_negative", (-5.0, 0.0), (2.0, 0.0)),  # n = -2: -1
    ("tie_with_low_halves", dd(Fraction(7, 2) * Fraction(1, 7)), SEVENTH),  # 3.5 sevenths: n = 4
    ("just_past_half", (1.5, 2.0**-60), (1.0, 0.0)),
    ("just_below_half", (1.5, -(2.0**-60)), (1.0, 0.0)),
    ("quotient_bits_past_eight", (29.0, 0.0), (2.0, 0.0)),  # n = 14 (tie to even): |q| = 6
    ("negative_divisor", (10.0, 0.0), (-3.0, 0.0)),  # n = -3: 1, q = -3
    ("zero_remainder_keeps_x_sign", (-6.0, 0.0), (3.0, 0.0)),
    ("minus_zero_x", (-0.0, 0.0), (5.0, 0.0)),
    ("smaller_x_unchanged", (0.25, 1e-18), (1.0, 0.0)),
    ("subnormal_tie", (3 * TINY, 0.0), (2 * TINY, 0.0)),
    ("huge_tie", (DBL_MAX, 0.0), (2.0**1023 * 1.5, 0.0)),  # n = 1 (x/y = 4/3 - tiny)
]


@pytest.mark.parametrize(
    "a, b", [c[1:] for c in REMAINDER_CASES + CASES], ids=[c[0] for c in REMAINDER_CASES + CASES]
)
def test_exact_ieee_remainder(a, b):
    check_remquo(a, b)


@pytest.mark.parametrize("x", [1.0, -3.5, 7.25, 1e300, -1e-300, TINY, 0.0, -0.0])
@pytest.mark.parametrize("y", [1.0, -2.0, 0.3, 1e-300, 3 * TINY, 1e300])
def test_remainder_of_doubles_is_maths_when_exact(x, y):
    """On doubles math.remainder is exact too, so the pair's hi is it and lo is 0."""
    r = tavrel.remainder(F(x), F(y))
    assert (bits(r.hi), bits(r.lo)) == (bits(math.remainder(x, y)), bits(0.0))


def test_remainder_special_values():
    inf, nan = math.inf, math.nan
    for x, y in [(1.0, 0.0), (inf, 1.0), (-inf, 2.0), (nan, 1.0), (1.0, nan), (inf, inf)]:
        r, q = tavrel.remquo(F(x), F(y))
        assert math.isnan(r.hi) and q == 0, (x, y)
        assert math.isnan(tavrel.remainder(F(x), F(y)).hi)
    r, q = tavrel.remquo(F.from_hi_lo(-2.5, 1e-17), F(-inf))
    assert (r.hi, r.lo, q) == (-2.5, 1e-17, 0)
    assert math.isnan(tavrel.remainder(F(1.0), F.from_hi_lo(1.0, -1.0)).hi)  # y's value is 0


def test_remquo_of_random_pairs_of_every_binade():
    rng = random.Random(20270105)
    for _ in range(600):
        check_remquo(random_pair(rng, -1080, 1023), random_pair(rng, -1080, 1023))
    for _ in range(800):  # quotients below about 2^30, the short path
        eb = rng.randint(-1000, 900)
        check_remquo(random_pair(rng, eb - 3, eb + 30), random_pair(rng, eb, eb))
    for _ in range(300):  # dividends at and next to odd multiples of half the divisor
        b = random_pair(rng, -1000, 900)
        x = (Fraction(b[0]) + Fraction(b[1])) * Fraction(
            rng.choice((1, 3, 5, 7, 2 * rng.randint(1, 2**20) + 1)), 2
        )
        if abs(x) > DBL_MAX:
            continue
        hi, lo = dd(x)
        step = math.ulp(lo) if lo else math.ulp(hi)
        for d in (-1, 0, 1):
            check_remquo((hi, lo + d * step) if lo else (hi + d * step, 0.0), b)
