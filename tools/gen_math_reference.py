#!/usr/bin/env python3
"""Writes tests/data/math_reference.txt: reference values of the elementary functions.

Each value is computed with mpmath at 320 bits from the exact sum hi + lo of its
double-double argument(s). Arguments are drawn from a seeded generator, with a lo of up
to half an ulp of hi so that the functions must use both halves. A reference result is
stored as three non-overlapping doubles and a binary exponent, (r0 + r1 + r2) 2^e with
1 <= |r0| < 2 (about 160 bits, whatever the magnitude), every double as its
16-hex-digit bit pattern. The file also holds the nearest double-double (hi = RN(v),
lo = RN(v - hi)) of the named constants and of 2^(i/16), for the constant tables.

Usage: .venv/bin/python tools/gen_math_reference.py > tests/data/math_reference.txt
"""

import math
import random

import mpmath
from reference import bits, nearest_pair, reference, scaled_triple, triple, value

mpmath.mp.prec = 320
M = mpmath.mpf
rng = random.Random(20240611)


def dd(hi):
    """hi with a random lo of at most half an ulp (lo 0 for the occasional plain double)."""
    if rng.random() < 0.1:
        return (hi, 0.0)
    return (hi, rng.uniform(-0.5, 0.5) * math.ulp(hi))


def uniform(a, b):
    return lambda: dd(rng.uniform(a, b))


def log_uniform(lo_exp, hi_exp, signed=False, negative=False):
    def draw():
        x = 10.0 ** rng.uniform(lo_exp, hi_exp)
        if (signed and rng.random() < 0.5) or negative:
            x = -x
        return dd(x)

    return draw


def int_between(a, b):
    return lambda: (float(rng.randint(a, b)), 0.0)


def odd_between(a, b):
    return lambda: (float(2 * rng.randint((a - 1) // 2, (b - 1) // 2) + 1), 0.0)


def edge_double():
    """A pair next to 1, next to a power of two, near DBL_MAX or subnormal."""

    def draw():
        k = rng.randrange(4)
        if k == 0:
            return dd(1.0 + rng.choice((1, -1)) * 10.0 ** rng.uniform(-15, -1))
        if k == 1:
            return dd(math.ldexp(1.0 + rng.uniform(-1e-15, 1e-15), rng.randint(-1000, 1000)))
        if k == 2:
            return dd(1.7976931348623157e308 * rng.uniform(0.5, 1.0))
        return (math.ldexp(rng.uniform(1.0, 2.0), rng.randint(-1074, -1023)), 0.0)

    return draw


def near_one(signed):
    def draw():
        x = 1.0 - 10.0 ** rng.uniform(-15, -1)
        if signed and rng.random() < 0.5:
            x = -x
        return dd(x)

    return draw


def huge_trig():
    # every binary exponent from 53 to 1023 is reachable, so every word of 2/pi is used
    e = rng.randint(53, 1023)
    return dd(math.ldexp(min(rng.uniform(1.0, 2.0), 1.9999999999999998), e))


def exp_far():
    # |x| from 11 on, where the reduction takes the three-part ln 2; results above 2^-969
    return dd(rng.uniform(11.0, 709.78) if rng.random() < 0.5 else -rng.uniform(11.0, 671.0))


def log_next_to_one():
    return dd(1.0 + rng.choice([1, -1]) * 2.0 ** rng.uniform(-52, -3))


def gamma_next_to_pole():
    """-n + d for a pole -n of gamma, n in 1 .. 160 (results above 2^-969), |d| from 2^-1
    down to 2^-140 (held by the pair (-n, d) below half an ulp of n)."""
    n = float(rng.randint(1, 160))
    d = rng.choice([1, -1]) * 2.0 ** rng.uniform(-140, -1)
    if abs(d) < math.ulp(n) / 2:
        return (-n, d)
    hi = -n + d
    return (hi, rng.uniform(-0.5, 0.5) * math.ulp(hi))


def gamma_tiny():
    return dd(rng.choice([1, -1]) * 2.0 ** rng.uniform(-1000, -20))


def lgamma_next_to_zero():
    z = rng.choice([1.0, 2.0])
    d = rng.choice([1, -1]) * 2.0 ** rng.uniform(-150, -3)
    return (z, d) if abs(d) < math.ulp(z) / 2 else dd(z + d)


def pow_large_z():
    """A base (next to 1 half the time) and an exponent with 2 <= |y ln x| <= 700."""
    drawn = []

    def base():
        if rng.random() < 0.5:
            x = 1.0 + rng.choice([1, -1]) * 2.0 ** rng.uniform(-45, -2)
        else:
            x = 2.0 ** rng.uniform(-1000, 1000)
        drawn[:] = [x]
        return dd(x)

    def exponent():
        z = rng.choice([1, -1]) * rng.uniform(2.0, 700.0)
        return dd(z / math.log(drawn[0]))

    return (base, exponent)


N = 24
# function, range label, argument drawer(s), count
SWEEPS = (
    [
        ("exp", "[-1,1]", uniform(-1, 1), N),
        ("exp", "[-650,700]", uniform(-650, 700), N),
        # split where e^x passes 2^-969: above, the full precision holds; below, the low half
        # is subnormal
        ("exp", lambda x: "[-672,-650]" if x >= -672 else "[-708,-672]", uniform(-708, -650), N),
        ("log", "[0.5,2]", uniform(0.5, 2.0), N),
        ("log", "(0,1e300]", log_uniform(-300, 300), N),
        ("pow", "b[1e-3,1e3],e[-50,50]", (log_uniform(-3, 3), uniform(-50, 50)), N),
        ("sin", "[-pi/4,pi/4]", uniform(-0.785, 0.785), N),
        ("sin", "[-100,100]", uniform(-100, 100), N),
        ("sin", "[1e3,1e15]", log_uniform(3, 15, signed=True), N),
        ("sin", "[2^53,2^1024)", huge_trig, N),
        ("cos", "[-pi/4,pi/4]", uniform(-0.785, 0.785), N),
        ("cos", "[-100,100]", uniform(-100, 100), N),
        ("cos", "[1e3,1e15]", log_uniform(3, 15, signed=True), N),
        ("cos", "[2^53,2^1024)", huge_trig, N),
        ("tan", "[-pi/4,pi/4]", uniform(-0.785, 0.785), N),
        ("tan", "[-100,100]", uniform(-100, 100), N),
        ("tan", "[2^53,2^1024)", huge_trig, N),
        ("atan", "[-1,1]", uniform(-1, 1), N),
        ("atan", "|x|[1e-10,1e10]", log_uniform(-10, 10, signed=True), N),
        ("atan2", "[-10,10]^2", (uniform(-10, 10), uniform(-10, 10)), N),
        ("asin", "[-1,1]", uniform(-1, 1), N),
        ("asin", "near+-1", near_one(True), N),
        ("acos", "[-1,1]", uniform(-1, 1), N),
        ("acos", "near+-1", near_one(True), N),
        ("sinh", "[-1,1]", uniform(-1, 1), N),
        ("sinh", "|x|[1e-4,1e-1]", log_uniform(-4, -1, signed=True), N),
        ("sinh", "[-650,650]", uniform(-650, 650), N),
        ("sinh", "[-709,-650]", uniform(-709, -650), N // 2),
        ("sinh", "+-[709.8,710.4]", uniform(709.8, 710.4), N // 4),
        ("sinh", "+-[709.8,710.4]", uniform(-710.4, -709.8), N // 4),
        ("cosh", "[-1,1]", uniform(-1, 1), N),
        ("cosh", "[-650,650]", uniform(-650, 650), N),
        ("cosh", "[-709,-650]", uniform(-709, -650), N // 2),
        ("cosh", "+-[709.8,710.4]", uniform(709.8, 710.4), N // 4),
        ("cosh", "+-[709.8,710.4]", uniform(-710.4, -709.8), N // 4),
        ("tanh", "[-1,1]", uniform(-1, 1), N),
        ("tanh", "|x|[1e-4,1e-1]", log_uniform(-4, -1, signed=True), N),
        ("tanh", "[-20,20]", uniform(-20, 20), N),
        ("exp", "|x|[11,709.78]", exp_far, N),
        ("log", "|x-1|<1/8", log_next_to_one, N),
        ("pow", "|ylnx|[2,700]", pow_large_z(), N),
    ]
    + [
        (fn, label, draw, N)
        for fn in ("log2", "log10")
        for label, draw in (
            ("[2^-1074,2^1024)", lambda: dd(2.0 ** rng.uniform(-1074, 1023.99))),
            ("[0.5,2]", uniform(0.5, 2.0)),
            ("|x-1|<1/8", log_next_to_one),
        )
    ]
    + [
        # the draws where x <= y give +0 and are left out
        ("fdim", "[-10,10]^2", (uniform(-10, 10), uniform(-10, 10)), N),
    ]
    + [
        ("exp2", "[-1,1]", uniform(-1, 1), N),
        ("exp2", "[-969,1024)", uniform(-969, 1024), N),
        ("exp2", "[1010,1024)", uniform(1010, 1024), N),
        ("exp2", "[-969,-950]", uniform(-969, -950), N),
        ("exp2", "|x|[1e-30,1e-3]", log_uniform(-30, -3, signed=True), N),
        ("exp10", "[-1,1]", uniform(-1, 1), N),
        ("exp10", "[-291,308.25]", uniform(-291, 308.25), N),
        ("exp10", "[304,308.25]", uniform(304, 308.25), N),
        ("exp10", "[-291,-285]", uniform(-291, -285), N),
        ("exp10", "|x|[1e-30,1e-3]", log_uniform(-30, -3, signed=True), N),
    ]
    + [
        ("log1p", "|x|[1e-300,2^-7)", log_uniform(-300, math.log10(2.0**-7), signed=True), N),
        ("log1p", "[-0.99,8]", uniform(-0.99, 8.0), N),
        ("log1p", "(-1,-0.99]", lambda: dd(-1.0 + 10.0 ** rng.uniform(-15.5, -2)), N),
        ("log1p", "[8,1e308]", log_uniform(math.log10(8.0), 308), N),
        ("erf", "[-0.5,0.5]", uniform(-0.5, 0.5), N),
        ("erf", "[-8.5,8.5]", uniform(-8.5, 8.5), N),
        ("erf", "|x|[1e-290,1e-3]", log_uniform(-290, -3, signed=True), N),
        ("erfc", "[-0.5,0.5]", uniform(-0.5, 0.5), N),
        ("erfc", "[0.5,8]", uniform(0.5, 8), N),
        ("erfc", "[8,25.84]", uniform(8, 25.84), N),
        ("erfc", "[-8.5,-0.5]", uniform(-8.5, -0.5), N),
        ("erfc", "[25.84,26.5]", uniform(25.84, 26.5), N // 4),
        ("expm1", "|x|[1e-300,2^-6)", log_uniform(-300, math.log10(2.0**-6), signed=True), N),
        ("expm1", "[-0.72,0.72]", uniform(-0.72, 0.72), N),
        ("expm1", "[-40,40]", uniform(-40, 40), N),
        ("expm1", "[40,709.78]", uniform(40, 709.78), N),
        ("expm1", "[-745,-40]", uniform(-745, -40), N),
        ("asinh", "|x|[1e-300,1)", log_uniform(-300, 0, signed=True), N),
        ("asinh", "|x|[1,1e16]", log_uniform(0, 16, signed=True), N),
        ("asinh", "|x|[1e16,1e308]", log_uniform(16, 308, signed=True), N),
        ("acosh", "[1,2]", lambda: dd(1.0 + 10.0 ** rng.uniform(-16, 0)), N),
        ("acosh", "[2,1e16]", log_uniform(math.log10(2.0), 16), N),
        ("acosh", "[1e16,1e308]", log_uniform(16, 308), N),
        ("atanh", "|x|[1e-300,0.5)", log_uniform(-300, math.log10(0.5), signed=True), N),
        (
            "atanh",
            "|x|[0.5,1)",
            lambda: dd(rng.choice([1, -1]) * (1.0 - 10.0 ** rng.uniform(-16, math.log10(0.5)))),
            N,
        ),
        ("cbrt", "[-10,10]", uniform(-10, 10), N),
        (
            "cbrt",
            "|x|[2^-1074,2^1024)",
            lambda: dd(rng.choice([1, -1]) * 2.0 ** rng.uniform(-1074, 1023.99)),
            N,
        ),
    ]
    + [
        ("hypot", "[-10,10]^2", (uniform(-10, 10), uniform(-10, 10)), N),
        (
            "hypot",
            "|x|,|y|[2^-1074,2^1024)",
            (
                lambda: dd(rng.choice([1, -1]) * 2.0 ** rng.uniform(-1074, 1023.99)),
                lambda: dd(rng.choice([1, -1]) * 2.0 ** rng.uniform(-1074, 1023.99)),
            ),
            N,
        ),
        # nroot: the int n as the second argument's hi
        ("nroot", "n[3,40]", (log_uniform(-300, 300), int_between(3, 40)), N),
        ("nroot", "n[3,40]", (log_uniform(-300, 300, signed=True), odd_between(3, 39)), N),
        ("nroot", "n[-40,-3]", (log_uniform(-300, 300), int_between(-40, -3)), N),
        ("nroot", "n[41,2^31)", (log_uniform(-300, 300), int_between(41, 2**31 - 1)), N),
        ("nroot", "edge", (edge_double(), int_between(3, 12)), N),
    ]
    + [
        ("tgamma", "(0,15/16)", uniform(1e-3, 0.9375), N),
        ("tgamma", "[15/16,3)", uniform(0.9375, 3.0), N),
        ("tgamma", "[3,16)", uniform(3.0, 16.0), N),
        ("tgamma", "[16,171.62]", uniform(16.0, 171.62), N),
        ("tgamma", "(-16,0)", uniform(-16.0, 0.0), N),
        ("tgamma", "[-160,-16]", uniform(-160.0, -16.0), N),
        ("tgamma", "next_to_poles", gamma_next_to_pole, N),
        ("tgamma", "|x|<2^-20", gamma_tiny, N),
        ("lgamma", "(0,15/16)", uniform(1e-3, 0.9375), N),
        ("lgamma", "[15/16,3)", uniform(0.9375, 3.0), N),
        ("lgamma", "next_to_1_and_2", lgamma_next_to_zero, N),
        ("lgamma", "[3,16)", uniform(3.0, 16.0), N),
        ("lgamma", "[16,2.5e305]", log_uniform(1.2, 305.4), N),
        ("lgamma", "(-4,0)", uniform(-4.0, 0.0), N),
        ("lgamma", "(-16,-4]", uniform(-16.0, -4.0), N),
        ("lgamma", "(-4e15,-16]", log_uniform(1.2, 15.6, negative=True), N),
        ("lgamma", "next_to_poles", gamma_next_to_pole, N),
        ("lgamma", "|x|<2^-20", gamma_tiny, N),
    ]
)

# Fixed arguments of the large-argument reduction, as plain doubles.
TRIG_POINTS = [
    1e16,
    1e18,
    1e22,
    1e300,
    1.7976931348623157e308,
    -1e19,
    9.000000000000002e18,
    7074237752028440.0,
    6381956970095103.0 * 2.0**797,
]


# Arguments at the ends of the range and next to zeros and poles, each once a plainly
# wrong result (NaN, an infinity, zero, or fewer correct bits than a double): the
# overflow and subnormal ends of log and pow, arguments near multiples of pi/2 (the
# double nearest pi, the pair nearest pi/2, a large multiple), acos and asin next to
# +-1 with a low half, sinh and cosh below -672, a quotient with a tiny dividend.
H = float.fromhex
MAX = 1.7976931348623157e308
PI_OVER_2 = (H("0x1.921fb54442d18p+0"), H("0x1.1a62633145c07p-54"))
EDGES = [
    # integers and halves (exact powers of two and ten, 2^(1/2)), one ulp below the overflow
    # of exp2 and the last exponents of results above 2^-969, each also with a lo
    ("exp2", [(10.0, 0.0)]),
    ("exp2", [(-1074.0, 0.0)]),
    ("exp2", [(0.5, 0.0)]),
    ("exp2", [(-968.5, 0.0)]),
    ("exp2", [(1023.5, 0.0)]),
    ("exp2", [(1024.0, -(2.0**-44))]),
    ("exp2", [(3.0, 2.0**-60)]),
    ("exp2", [(-969.0, -(2.0**-50))]),
    ("exp10", [(22.0, 0.0)]),
    ("exp10", [(23.0, 0.0)]),
    ("exp10", [(-5.0, 0.0)]),
    ("exp10", [(0.5, 0.0)]),
    ("exp10", [(308.0, 0.0)]),
    ("exp10", [(308.25, 2.0**-50)]),
    ("exp10", [(-291.5, 0.0)]),
    ("exp10", [(2.0, -(2.0**-60))]),
    # erf and erfc where the paths meet (1/2, the interval ends 1, 2, 4, 8, 16, 8.5 and
    # 27.25), with a lo across them, the last results of erfc above 2^-969, tiny x of erf
    # (the subnormal ones are special values)
    ("erf", [(0.5, 0.0)]),
    ("erf", [(0.5, -(2.0**-60))]),
    ("erf", [(-H("0x1.fffffffffffffp-2"), -(2.0**-56))]),
    ("erf", [(H("0x1.0ffffffffffffp+3"), 0.0)]),
    ("erf", [(2.0**-60, 2.0**-115)]),
    ("erf", [(-(2.0**-900), 0.0)]),
    ("erf", [(H("0x1.fffffffffffffp-901"), 2.0**-960)]),
    ("erfc", [(0.5, 0.0)]),
    ("erfc", [(0.5, -(2.0**-60))]),
    ("erfc", [(-0.5, 0.0)]),
    ("erfc", [(1.0, -(2.0**-60))]),
    ("erfc", [(2.0, 0.0)]),
    ("erfc", [(4.0, -(2.0**-55))]),
    ("erfc", [(16.0, 2.0**-50)]),
    ("erfc", [(H("0x1.fffffffffffffp+3"), 0.0)]),
    ("erfc", [(-8.4375, 0.0)]),
    ("erfc", [(25.84, 0.0)]),
    ("erfc", [(2.0**-60, 0.0)]),
    ("log", [(MAX, 0.0)]),
    ("log", [(MAX, 2.0**969)]),
    ("log", [(H("0x1.ffffffep+1022"), 0.0)]),
    ("log", [(2.0**1023, -(2.0**968))]),
    ("log", [(5e-324, 0.0)]),
    ("log", [(2.2250738585072014e-308, 0.0)]),
    ("log", [(H("0x1p-990"), H("0x1p-1050"))]),
    ("log", [(0.0, 1e-300)]),
    ("pow", [(MAX, 0.0), (0.25, 0.0)]),
    ("pow", [(1e308, 0.0), (0.5, 0.0)]),
    ("pow", [(5e-324, 0.0), (0.5, 0.0)]),
    ("sin", [(math.pi, 0.0)]),
    ("sin", [(2 * math.pi, 0.0)]),
    ("sin", [(-PI_OVER_2[0] * 2, -PI_OVER_2[1] * 2)]),
    ("cos", [(PI_OVER_2[0], 0.0)]),
    ("cos", [PI_OVER_2]),
    ("cos", [(H("0x1.5cba89af1f855p+51"), 0.0)]),
    ("cos", [(H("0x1.1ea378333ab4bp+46"), -H("0x1.91c154b47b420p-8"))]),
    ("tan", [PI_OVER_2]),
    ("tan", [(-PI_OVER_2[0], -PI_OVER_2[1])]),
    ("tan", [(H("0x1.78fdb9effea47p+5"), -H("0x1.ee8786039d373p-50"))]),
    ("tan", [(-H("0x1.c10a9a1a5d2b6p+37"), -H("0x1.4bdb1067fc830p-20"))]),
    ("acos", [(1.0, -(2.0**-55))]),
    ("acos", [(-1.0, 2.0**-60)]),
    ("acos", [(H("0x1.ffffffffffffep-1"), -H("0x1.d433f94c352f8p-55"))]),
    ("asin", [(1.0, -(2.0**-55))]),
    ("asin", [(-H("0x1.fffffffffff33p-1"), H("0x1.395e3131cc224p-55"))]),
    ("sinh", [(-709.7827, 0.0)]),
    ("sinh", [(-H("0x1.62aefc289ac6dp+9"), -H("0x1.54be803418788p-47"))]),
    ("sinh", [(-672.5, 1e-14)]),
    ("cosh", [(-709.7827, 0.0)]),
    ("cosh", [(-H("0x1.5cb5522a35ab2p+9"), -H("0x1.420bc8e80fc84p-46"))]),
    ("cosh", [(-690.25, 0.0)]),
    (
        "atan2",
        [
            (H("0x1.07dc121b68b31p-1008"), -H("0x0.0000000000776p-1022")),
            (H("0x1.a940155777610p-370"), H("0x1.882d18083d368p-426")),
        ],
    ),
    # the exact reduction takes the quadrant from either half: a lo of 1 under 2^60
    ("sin", [(2.0**60, 1.0)]),
    ("cos", [(2.0**60, 1.0)]),
    ("sin", [(2.0**60, 0.0)]),
    # acos of negative arguments, which fold onto pi - acos(-x)
    ("acos", [(-0.1, -1e-18)]),
    ("acos", [(-0.5, -1e-18)]),
    ("acos", [(-0.875, -1e-18)]),
    ("acos", [(-0.999, -1e-18)]),
] + [
    # log2 and log10 at the ends of the range, next to 1 from both sides with a low half,
    # and next to the powers of their bases (the exact ones are the special values)
    (fn, [x])
    for fn in ("log2", "log10")
    for x in (
        (MAX, 0.0),
        (MAX, 2.0**969),
        (5e-324, 0.0),
        (H("0x1p-969"), H("0x1p-1030")),
        (1.0, 2.0**-100),
        (1.0, -(2.0**-100)),
        (H("0x1.fffffffffffffp-1"), -(2.0**-60)),
        (2.0**1023, -(2.0**968)),
        (2.0**-1000, 2.0**-1060),
        (1e22, 1.0),
        (1e22, -1.0),
        (1e-300, 0.0),
    )
]
# log1p at the switch between its series and the exact 1 + x, next to -1 with a low half
# (1 + x a tiny pair), tiny x with a low half, and DBL_MAX, where the sums with 1 pass it
EDGES += [
    ("log1p", [x])
    for x in (
        (2.0**-7, 0.0),
        (-(2.0**-7), 0.0),
        (H("0x1.fffffffffffffp-8"), H("0x1.fffffffffffffp-62")),
        (-1.0, 2.0**-60),
        (H("-0x1.fffffffffffffp-1"), -(2.0**-80)),
        (1e-20, 1e-37),
        (1.0, 2.0**-53),
        (MAX, 0.0),
        (MAX, 2.0**969),
        (2.0**1023, -(2.0**968)),
    )
]

# expm1 at the switches of its reduction (k = 0 to 1, the end of the table, the three-part
# ln 2 from 1, exp from 40), tiny x with a low half and the overflow threshold
LN2 = H("0x1.62e42fefa39efp-1")
EDGES += [
    ("expm1", [x])
    for x in (
        (LN2 / 32, 0.0),
        (-LN2 / 32, 0.0),
        (LN2, 0.0),
        (-LN2, 2.0**-60),
        (1.0, -(2.0**-60)),
        (-1.0, 0.0),
        (40.0, -(2.0**-50)),
        (-40.0, 0.0),
        (1e-20, 1e-37),
        (-1e-20, 1e-37),
        (709.782712893384, 0.0),
    )
]

# asinh, acosh and atanh where their forms change (1 and 2^54; 2; 1/2), next to the
# pole of atanh and the zero of acosh with a low half, and at DBL_MAX
EDGES += [
    (fn, [x])
    for fn, xs in (
        (
            "asinh",
            [(1.0, 0.0), (-1.0, 2.0**-60), (2.0**54, 0.0), (-(2.0**54), 2.0), (MAX, 0.0), (1e-20, 1e-37)],
        ),
        ("acosh", [(1.0, 2.0**-60), (2.0, 0.0), (2.0, -(2.0**-60)), (2.0**54, -2.0), (MAX, 0.0)]),
        ("atanh", [(0.5, 0.0), (-0.5, 2.0**-60), (1.0, -(2.0**-60)), (-1.0, 2.0**-100), (1e-20, 1e-37)]),
    )
    for x in xs
]

# Edge arguments whose exact value needs more than the 320 bits of the others: a -1 or a
# tiny hi under a far lower lo (the reference is taken at 1200 bits).
DEEP_EDGES = [
    ("log1p", [x])
    for x in (
        (-1.0, 2.0**-1000),
        (-1.0, 5e-324),
        (-1e-300, 1e-317),
    )
] + [
    ("acosh", [(1.0, 2.0**-1000)]),
    ("atanh", [(1.0, -(2.0**-1000))]),
    ("atanh", [(-1.0, 5e-324)]),
]
# cbrt next to exact cubes (their own roots are the special values) with a lo of either
# sign, at the ends of the range and either side of the subnormal prescaling at 2^-1000
EDGES += [
    ("cbrt", [x])
    for x in (
        (27.0, 2.0**-50),
        (-8.0, 2.0**-60),
        (1.0, -(2.0**-106)),
        (H("0x1.ffffffff40000p+104"), H("0x1.7ffffffff0000p+36") + 1.0),
        (MAX, 0.0),
        (MAX, 2.0**969),
        (-MAX, -(2.0**969)),
        (5e-324, 0.0),
        (-3 * 5e-324, 0.0),
        (2.2250738585072014e-308, 0.0),
        (H("0x1.fffffffffffffp-1001"), H("0x1p-1055")),
        (2.0**-1000, -(2.0**-1055)),
        (2.0, 0.0),
        (H("0x1.fffffffffffffp+2"), 2.0**-52),
    )
]
# hypot: a Pythagorean triple at the top and bottom of the range and with a lo, squares
# whose sum passes DBL_MAX though the root does not, subnormal pairs, equal high halves
EDGES += [
    ("hypot", [x, y])
    for x, y in (
        ((H("0x3p1020"), 0.0), (H("0x4p1020"), 0.0)),
        ((H("0x3p-1074"), 0.0), (H("0x4p-1074"), 0.0)),
        ((3.0, 2.0**-60), (4.0, -(2.0**-60))),
        ((MAX / 2, 0.0), (MAX / 2, 2.0**968)),
        ((1.2e308, 0.0), (-1.2e308, 0.0)),
        ((5e-324, 0.0), (2.2250738585072014e-308, 0.0)),
        ((H("0x1.6a09e667f3bccp+511"), 0.0), (H("0x1.6a09e667f3bccp+511"), 0.0)),
        ((1.0, 2.0**-80), (1.0, -(2.0**-80))),
        ((2.0**-480, 0.0), (2.0**-481, 2.0**-540)),
        ((1e-300, 0.0), (1e300, 0.0)),
    )
]
# gamma at the overflow, next to a pole with a tiny lo, at the ends of the range of
# results above 2^-969 on both sides of zero, on the switches of its algorithm
EDGES += [
    (fn, [x])
    for fn in ("tgamma", "lgamma")
    for x in (
        (171.62437695630272, 0.0),
        (-1.0, 2.0**-900),
        (-3.0, -(2.0**-600)),
        (-170.0, 2.0**-700),
        (-180.0, -(2.0**-1000)),
        (H("0x1p-969"), 0.0),
        (-H("0x1p-969"), 0.0),
        (5.6e-309, 0.0),
        (0.9375, -(2.0**-60)),
        (16.0, -(2.0**-60)),
        (3.0625, 2.0**-80),
        (1.0, 2.0**-900),
        (2.0, -(2.0**-900)),
        (-0.5, 0.0),
    )
] + [
    ("lgamma", [x])
    for x in (
        (2.5e305, 0.0),
        (2.0**200, -(2.0**140)),
        (-(2.0**80), 0.5),
        (-(2.0**1000), 0.25),
        (5e-324, 0.0),
        (-170.5, 0.0),
        # the pairs nearest the zeros in (-4, -2), one a tenth of their reach off, and
        # just outside the reach (1/12) of the first
        (-H("0x1.3a7fc9600f86cp+1"), -H("0x1.55f64f98af8d0p-55")),
        (-H("0x1.5fb410a1bd901p+1"), H("0x1.a19a96d2e6f85p-54")),
        (-H("0x1.9260dbc9e59afp+1"), -H("0x1.f717cd335a7b3p-53")),
        (-H("0x1.fa471547c2fe5p+1"), -H("0x1.70d4561291237p-56")),
        (-H("0x1.fa471547c2fe5p+1") + H("0x1.14e42a4bfddfep-12"), 0.0),
        (-H("0x1.3a7fc9600f86cp+1") - 0.075, 0.0),
    )
]


# Arguments of the reduction x = k pi/2 + r where the double-double pi/2 alone would
# leave r off by up to |k| 2^-104: 1e3 and 1e9, the pairs nearest k pi/2 + r for k near
# 1e6 and 2^30 (r from 2^-10 down to below |k| 2^-33, where the exact reduction takes
# over), the edges between the reductions (|r| = |k|/4 for |k| <= 3, |r| = |k| 2^-33),
# and the worst arguments of the sweeps, before the three-part pi/2 (about 2^-72) and
# with it. Each for sin, cos and tan.
def k_pi_over_2_plus(k, r):
    return nearest_pair(M(k) * mpmath.pi / 2 + r)


REDUCTION = [
    (1e3, 0.0),
    (1e3, H("0x1.9p-45")),
    (1e9, 0.0),
    (-1e9, H("0x1.0b8p-25")),
    (H("0x1.3b8ed35243202p+31"), -H("0x1.242d519c59db8p-24")),
    (-H("0x1.a424465f484b9p+30"), -H("0x1.e18acde25a902p-26")),
    (-H("0x1.120f5e1111207p+33"), -H("0x1.ea09188b9fbacp-22")),
    (H("0x1.5d97c7f3321d7p+2"), -H("0x1.2c36359b0bafcp-52")),
    (H("0x1.16bd450d032b4p+21"), H("0x1.98f06525bedb8p-33")),
    (H("0x1.1da634ea247b8p+10"), -H("0x1.aa7fb382fd540p-46")),
    k_pi_over_2_plus(1, M(0.25) * (1 + M(2) ** -40)),
    k_pi_over_2_plus(1, M(0.25) * (1 - M(2) ** -40)),
    k_pi_over_2_plus(-2, M(0.5) * (1 - M(2) ** -45)),
    k_pi_over_2_plus(3, -M(0.75) * (1 + M(2) ** -40)),
    k_pi_over_2_plus(4, M(2) ** -3),
] + [
    k_pi_over_2_plus(k, r)
    for k in (1000003, -(2**30) - 3, 2**30 - 5)
    for r in (
        M(2) ** -10,
        -3 * M(2) ** -25,
        M(k) * M(2) ** -32,
        -M(k) * M(2) ** -33 * (1 + M(2) ** -30),
        M(k) * M(2) ** -34,
        0,
    )
]


def reference_of(fn, args):
    return reference(fn, *[value(a) for a in args])


def line(fn, label, args, ref):
    r0, r1, r2, e = scaled_triple(ref)
    fields = (
        [fn, label] + [bits(hi) + " " + bits(lo) for hi, lo in args] + [bits(r0), bits(r1), bits(r2), f"p{e}"]
    )
    return " ".join(fields)


def main():
    print("# Reference values for the elementary functions, written by tools/gen_math_reference.py.")
    print("# const <name> <hi> <lo>: nearest double-double of a named constant")
    print("# exp_table <i> <hi> <lo>: nearest double-double of 2^(i/16)")
    print("# <function> <range> <arg hi> <arg lo> [<arg2 hi> <arg2 lo>] <r0> <r1> <r2> p<e>: the exact")
    print("#   result of the function at hi + lo is within 2^-159 relative of (r0 + r1 + r2) 2^e")
    consts = [
        ("pi", mpmath.pi),
        ("e", mpmath.e),
        ("sqrt2", mpmath.sqrt(2)),
        ("ln2", mpmath.log(2)),
        ("ln10", mpmath.log(10)),
        ("pi_over_2", mpmath.pi / 2),
        ("two_over_pi", 2 / mpmath.pi),
        ("ln2_16", mpmath.log(2) / 16),
    ]
    for name, v in consts:
        r0, r1, _ = triple(v)
        print(f"const {name} {bits(r0)} {bits(r1)}")
    for i in range(16):
        r0, r1, _ = triple(mpmath.mpf(2) ** (M(i) / 16))
        print(f"exp_table {i} {bits(r0)} {bits(r1)}")
    for fn, label, draw, count in SWEEPS:
        for _ in range(count):
            args = [d() for d in draw] if isinstance(draw, tuple) else [draw()]
            ref = reference_of(fn, args)
            if (
                not mpmath.isfinite(ref)
                or ref == 0
                or abs(ref) > M(1.7976931348623157e308)
                or abs(ref) < M(2.0) ** -1022
            ):
                continue
            print(line(fn, label(args[0][0]) if callable(label) else label, args, ref))
    for x in TRIG_POINTS:
        for fn in ("sin", "cos", "tan"):
            print(line(fn, "fixed_large", [(x, 0.0)], reference(fn, M(x))))
    for fn, args in EDGES:
        # the arguments next to a pole of gamma need all their bits: a pair's halves can
        # lie 2^1000 apart
        with mpmath.workprec(2400 if fn in ("tgamma", "lgamma") else mpmath.mp.prec):
            print(line(fn, "edge", args, reference_of(fn, args)))
    with mpmath.workprec(400):
        for x in REDUCTION:
            for fn in ("sin", "cos", "tan"):
                print(line(fn, "reduction", [x], reference_of(fn, [x])))
    with mpmath.workprec(1200):
        for fn, args in DEEP_EDGES:
            print(line(fn, "edge", args, reference_of(fn, args)))


if __name__ == "__main__":
    main()
