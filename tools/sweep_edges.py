#!/usr/bin/env python3
"""Sweeps the real functions against mpmath (400 bits) at the edges of the range.

For each function and region it draws arguments (double-double pairs with a non-zero
lo where the region allows), evaluates them with tools/dd_eval (built from the headers
in include/) and reports the worst relative error (in units of 2^-106, and as a power
of two) with its argument, and every result that is plainly wrong: the true result y
is finite with 2^-969 <= |y| <= the largest double-double and the function gives NaN,
an infinity, zero, or a relative error above 2^-100.

Usage: .venv/bin/python tools/sweep_edges.py [--seed N] [--count N] [function ...]
"""

import argparse
import math
import random
import struct
import sys

import function_table
import mpmath
from reference import evaluate, nearest_pair, reference, value

mpmath.mp.prec = 400
MPF = mpmath.mpf
DMAX = sys.float_info.max
TINY = 2.0**-969
# The largest double-double: (DBL_MAX, half an ulp of it, just below).
TOP = MPF(DMAX) + MPF(2) ** 970


class Gen:
    def __init__(self, rng):
        self.rng = rng

    def lo_for(self, hi, zero_share=0.15):
        """A random lo of at most half an ulp of hi (zero now and then)."""
        if hi == 0 or math.isinf(hi) or self.rng.random() < zero_share:
            return 0.0
        u = math.ulp(hi) / 2
        lo = self.rng.uniform(-u, u)
        return lo

    def pair(self, hi):
        return (hi, self.lo_for(hi))

    def log_uniform(self, lo_exp, hi_exp, sign=1):
        return sign * 2.0 ** self.rng.uniform(lo_exp, hi_exp)

    def near(self, x, ulps=1 << 30):
        """x moved by up to `ulps` units in the last place."""
        n = self.rng.randint(-ulps, ulps)
        b = struct.unpack("<q", struct.pack("<d", x))[0] + n
        return struct.unpack("<d", struct.pack("<q", b))[0]


LN2 = float.fromhex("0x1.62e42fefa39efp-1")


def pi_multiple(rng, k):
    """The double-double nearest k pi/2, moved by a few units of its last place."""
    v = MPF(k) * mpmath.pi / 2
    hi, lo = nearest_pair(v)
    if rng.random() < 0.5:
        return (hi, 0.0)
    lo = lo + rng.randint(-3, 3) * math.ulp(hi) * 2.0**-53
    return (hi, lo)


def pi_offset(rng, k):
    """The double-double nearest k pi/2 with its lo moved by a few of its own ulps or by
    a random amount down to 2^-40 ulp of hi: r from about 2^-160 |k| up."""
    hi, lo = nearest_pair(MPF(k) * mpmath.pi / 2)
    if rng.random() < 0.5:
        lo = lo + rng.randint(-8, 8) * math.ulp(lo)
    else:
        lo = lo + rng.uniform(-1, 1) * math.ulp(hi) * 2.0 ** rng.uniform(-93, -53)
    return (hi, lo)


def regions(g):
    """Yields (function, region, list of argument lists)."""
    r = g.rng
    n = COUNT

    def two(fa, fb):
        return [[fa(), fb()] for _ in range(n)]

    def one(f):
        return [[f()] for _ in range(n)]

    def big():
        return g.pair(g.near(DMAX, 1 << 40) * r.choice([1, -1]))

    yield "add", "near M", two(big, lambda: g.pair(g.log_uniform(960, 1023.9) * r.choice([1, -1])))
    yield (
        "add",
        "tiny",
        two(lambda: g.pair(g.log_uniform(-1074, -960)), lambda: g.pair(-g.log_uniform(-1074, -960))),
    )
    yield "sub", "near M", two(big, lambda: g.pair(g.log_uniform(960, 1023.9) * r.choice([1, -1])))

    def sum_past_max():
        j = r.randint(0, 3)
        a = (DMAX - j * 2.0**971, -r.random() * 2.0**969)
        b = ((j + r.choice([0.5, 1.0])) * 2.0**971, r.uniform(-1, 1) * 2.0**917)
        return [a, b] if r.random() < 0.5 else [b, a]

    yield "add", "leading sum rounds past M", [sum_past_max() for _ in range(n)]
    yield (
        "sub",
        "leading difference rounds past M",
        [[(-a[0], -a[1]), b] for a, b in (sum_past_max() for _ in range(n))],
    )

    def product_past_max():
        ahi = 2.0 ** r.uniform(511, 513)
        bhi = g.near(float((MPF(2) ** 1024 - MPF(2) ** 970) / MPF(ahi)), 2)
        return [(ahi, -r.random() * math.ulp(ahi) / 2), (bhi, -r.random() * math.ulp(bhi) / 2)]

    yield "mul", "leading product rounds past M", [product_past_max() for _ in range(n)]

    def quotient_past_max():
        bhi = r.choice([0.5, 1.0, 0.25]) * (1 - r.randint(0, 3) * 2.0**-53)
        ahi = g.near(DMAX * bhi, 4)
        return [(ahi, -r.random() * math.ulp(ahi) / 2), (bhi, r.random() * math.ulp(bhi) / 2)]

    yield "div", "first quotient rounds past M", [quotient_past_max() for _ in range(n)]
    yield "mul", "near M", two(lambda: g.pair(g.log_uniform(0, 1023.99)), lambda: None)
    yield (
        "mul",
        "squares near M",
        [[p, p] for p in (g.pair(g.near(2.0**512, 1 << 30)) for _ in range(n))],
    )
    yield "mul", "near 2^-969", two(lambda: g.pair(g.log_uniform(-968, 0)), lambda: None)
    yield "div", "near M", two(big, lambda: g.pair(g.log_uniform(-60, 600)))
    yield (
        "div",
        "quotient near M",
        two(
            lambda: g.pair(g.log_uniform(1000, 1023.99)),
            lambda: g.pair(g.near(1.0, 1 << 50) * r.choice([0.5, 1, 2])),
        ),
    )
    yield (
        "div",
        "tiny dividend",
        two(lambda: g.pair(g.log_uniform(-1074, -900)), lambda: g.pair(g.log_uniform(-1074, -60))),
    )

    def subnormal_lo():
        """A hi from 2^-1022 to 2^-969 with a full lo, subnormal or zero as it must be."""
        hi = g.log_uniform(-1022, -969, r.choice([1, -1]))
        return (hi, r.uniform(-0.5, 0.5) * math.ulp(hi))

    for f in ("add", "sub", "mul", "div"):
        yield (
            f,
            "subnormal lo",
            two(subnormal_lo, lambda: g.pair(g.log_uniform(-1074, 60, r.choice([1, -1])))),
        )
    yield (
        "div",
        "quotient near 2^-969",
        two(lambda: g.pair(g.log_uniform(-960, -900)), lambda: g.pair(g.log_uniform(0, 60))),
    )
    yield (
        "sqrt",
        "subnormal lo",
        one(lambda: (lambda p: (abs(p[0]), p[1] if p[0] > 0 else -p[1]))(subnormal_lo())),
    )
    yield "sqrt", "near M", one(lambda: g.pair(g.near(DMAX, 1 << 40)))
    yield "sqrt", "within 2^-26 of M", one(lambda: g.pair(g.near(DMAX, 1 << 26)))
    yield "sqrt", "subnormal and tiny", one(lambda: g.pair(g.log_uniform(-1074, -900)))
    yield "sqrt", "huge", one(lambda: g.pair(g.log_uniform(900, 1024)))
    yield "exp", "near overflow", one(lambda: g.pair(r.uniform(700, 709.782712893384)))
    yield "exp", "results near 2^-969", one(lambda: g.pair(r.uniform(-672, -600)))
    yield "exp", "ordinary", one(lambda: g.pair(r.uniform(-40, 40)))
    yield (
        "exp",
        "|x| from 11 (three-part reduction)",
        one(lambda: g.pair(r.uniform(11, 709.78) if r.random() < 0.5 else -r.uniform(11, 672))),
    )
    yield (
        "exp",
        "either side of |k| = 256",
        one(lambda: g.pair(r.choice([1, -1]) * r.uniform(11.0, 11.15))),
    )
    yield "exp2", "near overflow", one(lambda: g.pair(r.uniform(1010, 1024)))
    yield "exp2", "results near 2^-969", one(lambda: g.pair(r.uniform(-969, -900)))
    yield "exp2", "tiny x", one(lambda: g.pair(g.log_uniform(-100, -10, r.choice([1, -1]))))
    yield "exp2", "integers and halves", one(lambda: g.pair(r.randint(-1938, 2046) / 2.0))
    yield "exp10", "near overflow", one(lambda: g.pair(r.uniform(304, 308.25)))
    yield "exp10", "results near 2^-969", one(lambda: g.pair(r.uniform(-291, -270)))
    yield "exp10", "tiny x", one(lambda: g.pair(g.log_uniform(-100, -10, r.choice([1, -1]))))
    yield "exp10", "integers and halves", one(lambda: g.pair(r.randint(-582, 616) / 2.0))
    yield "erf", "every binade", one(lambda: g.pair(g.log_uniform(-1074, 3.1, r.choice([1, -1]))))
    yield "erf", "next to 1/2", one(lambda: g.pair(r.uniform(0.49, 0.51) * r.choice([1, -1])))
    yield "erfc", "every binade", one(lambda: g.pair(g.log_uniform(-1074, 4.69, r.choice([1, -1]))))
    yield "erfc", "results near 2^-969", one(lambda: g.pair(r.uniform(25, 25.84)))
    yield "erfc", "next to 1/2", one(lambda: g.pair(r.uniform(0.49, 0.51) * r.choice([1, -1])))
    for f in ("erf", "erfc"):
        # the interval ends of the table, where a lo may carry x across
        yield (
            f,
            "interval ends",
            one(lambda: g.pair(g.near(2.0 ** r.randint(-1, 4) * r.choice([1, 1.125, 1.5]), 1 << 10))),
        )
    yield "cbrt", "every binade", one(lambda: g.pair(g.log_uniform(-1074, 1024, r.choice([1, -1]))))
    yield "cbrt", "near M", one(lambda: g.pair(g.near(DMAX, 1 << 50) * r.choice([1, -1])))
    yield (
        "cbrt",
        "subnormal and the prescaling edge",
        one(lambda: g.pair(g.log_uniform(-1074, -995, r.choice([1, -1])))),
    )

    def near_cube():
        m = r.randint(2**20, 2**35)
        c = m**3
        hi = float(c)
        lo = float(c - int(hi)) + r.choice([0.0, 1.0, -1.0, 0.5])
        e = 3 * r.randint(-380, 300)
        return (math.ldexp(hi, e), math.ldexp(lo, e))

    yield "cbrt", "next to exact cubes", one(near_cube)

    def any_binade():
        return g.pair(g.log_uniform(-1074, 1024, r.choice([1, -1])))

    def comparable(lo_exp, hi_exp):
        e = r.uniform(lo_exp, hi_exp)
        return [
            g.pair(g.log_uniform(e, e, r.choice([1, -1]))),
            g.pair(g.log_uniform(e - 30, e + 1, r.choice([1, -1]))),
        ]

    yield "hypot", "every binade", two(any_binade, any_binade)
    yield "hypot", "comparable, near overflow", [comparable(1000, 1023.5) for _ in range(n)]
    yield "hypot", "comparable, tiny", [comparable(-1074, -950) for _ in range(n)]
    yield "hypot", "comparable, around 2^-480", [comparable(-500, -460) for _ in range(n)]
    yield "log", "near M", one(lambda: g.pair(g.near(DMAX, 1 << 50)))
    yield (
        "log",
        "within 2^10 ulps of M and of 2^1023",
        one(lambda: g.pair(g.near(r.choice([DMAX, DMAX / 2, 2.0**1023]), 1 << 10))),
    )
    yield "log", "huge", one(lambda: g.pair(g.log_uniform(1000, 1024)))
    yield "log", "subnormal and tiny", one(lambda: g.pair(g.log_uniform(-1074, -900)))
    yield "log", "near 1", one(lambda: g.pair(g.near(1.0, 1 << 45)))
    yield (
        "log",
        "|x - 1| in [2^-52, 2^-2], full lo",
        one(lambda: g.pair(1 + r.choice([1, -1]) * 2.0 ** r.uniform(-52, -2))),
    )
    yield "log", "[0.5, 2]", one(lambda: g.pair(r.uniform(0.5, 2)))
    yield "log", "ordinary", one(lambda: g.pair(g.log_uniform(-900, 900)))
    for name in ("log2", "log10"):
        yield name, "near M", one(lambda: g.pair(g.near(DMAX, 1 << 50)))
        yield name, "2^-969 and subnormal", one(lambda: g.pair(g.log_uniform(-1074, -960)))
        yield name, "near 1", one(lambda: g.pair(g.near(1.0, 1 << 45)))
        yield (
            name,
            "|x - 1| in [2^-52, 2^-2], full lo",
            one(lambda: g.pair(1 + r.choice([1, -1]) * 2.0 ** r.uniform(-52, -2))),
        )
        yield name, "[0.5, 2]", one(lambda: g.pair(r.uniform(0.5, 2)))
        yield name, "ordinary", one(lambda: g.pair(g.log_uniform(-1000, 1000)))
        yield (
            name,
            "next to powers of 2",
            one(lambda: g.pair(g.near(2.0 ** r.randint(-1074, 1023), 4))),
        )
        yield (
            name,
            "next to powers of 10",
            one(lambda: g.pair(g.near(10.0 ** r.randint(-307, 308), 4))),
        )
    yield "log1p", "near M", one(lambda: g.pair(g.near(DMAX, 1 << 50)))
    yield "log1p", "tiny x", one(lambda: g.pair(g.log_uniform(-1074, -20, r.choice([1, -1]))))
    yield (
        "log1p",
        "either side of |x| = 2^-7",
        one(lambda: g.pair(r.choice([1, -1]) * g.near(2.0**-7, 1 << 40))),
    )
    yield "log1p", "next to -1", one(lambda: g.pair(-1.0 + 2.0 ** r.uniform(-52, -1)))
    yield (
        "log1p",
        "1 + x near 1, 2 and powers of 2",
        one(lambda: g.pair(g.near(2.0 ** r.randint(-1, 60), 1 << 20) - 1.0)),
    )
    yield "log1p", "ordinary", one(lambda: g.pair(g.log_uniform(-1000, 1000)))
    yield "expm1", "near overflow", one(lambda: g.pair(r.uniform(700, 709.782712893384)))
    yield "expm1", "tiny x", one(lambda: g.pair(g.log_uniform(-1074, -20, r.choice([1, -1]))))
    yield (
        "expm1",
        "either side of |x| = ln 2/32",
        one(lambda: g.pair(r.choice([1, -1]) * g.near(LN2 / 32, 1 << 44))),
    )
    yield (
        "expm1",
        "either side of |x| = ln 2 and 1",
        one(lambda: g.pair(r.choice([1, -1]) * g.near(r.choice([LN2, 1.0]), 1 << 44))),
    )
    yield "expm1", "either side of |x| = 40", one(lambda: g.pair(r.choice([1, -1]) * g.near(40.0, 1 << 44)))
    yield "expm1", "ordinary", one(lambda: g.pair(r.uniform(-40, 40)))
    yield "expm1", "large negative", one(lambda: g.pair(-r.uniform(40, 745)))
    yield "asinh", "near M", one(lambda: g.pair(r.choice([1, -1]) * g.near(DMAX, 1 << 50)))
    yield "asinh", "tiny x", one(lambda: g.pair(g.log_uniform(-1074, -20, r.choice([1, -1]))))
    yield (
        "asinh",
        "either side of |x| = 1 and 2^54",
        one(lambda: g.pair(r.choice([1, -1]) * g.near(r.choice([1.0, 2.0**54]), 1 << 44))),
    )
    yield "asinh", "ordinary", one(lambda: g.pair(g.log_uniform(-60, 60, r.choice([1, -1]))))
    yield "acosh", "near M", one(lambda: g.pair(g.near(DMAX, 1 << 50)))
    yield "acosh", "next to 1", one(lambda: g.pair(1.0 + 2.0 ** r.uniform(-52, -1)))
    yield "acosh", "either side of 2 and 2^54", one(lambda: g.pair(g.near(r.choice([2.0, 2.0**54]), 1 << 44)))
    yield "acosh", "ordinary", one(lambda: g.pair(g.log_uniform(0, 1000)))
    yield "atanh", "tiny x", one(lambda: g.pair(g.log_uniform(-1074, -20, r.choice([1, -1]))))
    yield "atanh", "next to +-1", one(lambda: g.pair(r.choice([1, -1]) * (1.0 - 2.0 ** r.uniform(-53, -1))))
    yield "atanh", "either side of |x| = 1/2", one(lambda: g.pair(r.choice([1, -1]) * g.near(0.5, 1 << 44)))
    yield "atanh", "ordinary", one(lambda: g.pair(r.uniform(-1, 1)))
    yield (
        "pow",
        "sqrt-like of huge and tiny",
        two(
            lambda: g.pair(g.log_uniform(-1074, 1024) if r.random() < 0.5 else g.near(DMAX, 1 << 40)),
            lambda: (r.choice([0.5, 0.25, 1 / 3, 0.125, -0.5]), 0.0),
        ),
    )
    yield (
        "pow",
        "ordinary",
        two(lambda: g.pair(g.log_uniform(-20, 20)), lambda: g.pair(r.uniform(-30, 30))),
    )

    def pow_with(base, z):
        x = base()
        y = z / math.log(x)
        return [g.pair(x), g.pair(y)]

    yield (
        "pow",
        "base near 1, large exponent",
        [
            pow_with(
                lambda: 1 + r.choice([1, -1]) * 2.0 ** r.uniform(-50, -3),
                r.choice([1, -1]) * r.uniform(0, 700),
            )
            for _ in range(n)
        ],
    )
    yield (
        "pow",
        "results near M",
        [pow_with(lambda: g.log_uniform(-1000, 1000), r.uniform(707, 709.78)) for _ in range(n)],
    )
    yield (
        "pow",
        "results near 2^-969",
        [pow_with(lambda: g.log_uniform(-1000, 1000), -r.uniform(665, 671.5)) for _ in range(n)],
    )
    yield (
        "pow",
        "random base and exponent",
        [pow_with(lambda: g.log_uniform(-1074, 1024), r.uniform(-700, 700)) for _ in range(n)],
    )
    for f in ("sin", "cos", "tan"):
        yield (
            f,
            "near multiples of pi/2",
            [[pi_multiple(r, r.choice([1, -1]) * int(2 ** r.uniform(0, 52)))] for _ in range(n)],
        )
        yield (
            f,
            "near multiples of pi/2, huge k",
            [[pi_multiple(r, r.choice([1, -1]) * int(2 ** r.uniform(52, 120)))] for _ in range(n)],
        )
        yield (
            f,
            "next to k pi/2, k < 2^40, lo moved",
            [[pi_offset(r, r.choice([1, -1]) * int(2 ** r.uniform(0, 40)))] for _ in range(n)],
        )
        # the reductions of the double-double pi/2 (|k| <= 3), the three-part pi/2 (up to
        # |k| = 2^33) and the exact one, log-uniform with a full lo
        for a, b in ((-0.35, 2.46), (2.46, 10), (10, 33.65), (33.65, 60)):
            yield (
                f,
                "log-uniform [2^%g, 2^%g]" % (a, b),
                one(lambda a=a, b=b: g.pair(g.log_uniform(a, b, r.choice([1, -1])))),
            )
        yield f, "every binade", one(lambda: g.pair(g.log_uniform(-1074, 1024, r.choice([1, -1]))))
        yield f, "tiny", one(lambda: g.pair(g.log_uniform(-1074, -20, r.choice([1, -1]))))
    for f in ("asin", "acos"):
        yield (
            f,
            "near +-1",
            one(
                lambda: (
                    (r.choice([1.0, -1.0]), -r.choice([1, -1]) * 0)
                    if False
                    else (
                        (lambda s, d: (s * 1.0, -s * d))(r.choice([1.0, -1.0]), 2.0 ** r.uniform(-106, -54))
                    )
                )
            ),
        )
        yield (
            f,
            "just inside +-1",
            one(lambda: g.pair(r.choice([1, -1]) * (1 - 2.0 ** r.uniform(-53, -10)))),
        )
        yield f, "tiny", one(lambda: g.pair(g.log_uniform(-1074, -20, r.choice([1, -1]))))
        yield f, "ordinary", one(lambda: g.pair(r.uniform(-1, 1)))
        yield (
            f,
            "1 - |x| from 2^-106 to 1/2",
            one(lambda: nearest_pair(r.choice([1, -1]) * (1 - MPF(2) ** r.uniform(-106, -1)))),
        )
    yield "atan", "near +-1", one(lambda: g.pair(g.near(r.choice([1.0, -1.0]), 1 << 50)))
    yield "atan", "ordinary", one(lambda: g.pair(g.log_uniform(-30, 30, r.choice([1, -1]))))

    # nroot: the int n as a second pair (n, 0), as dd_eval reads it
    def root_args(lo_exp, hi_exp, n_lo, n_hi, signed=False):
        n = r.randint(n_lo, n_hi)
        sign = r.choice([1, -1]) if signed and n % 2 else 1
        return [g.pair(g.log_uniform(lo_exp, hi_exp, sign)), (float(n), 0.0)]

    yield "nroot", "every binade, n [3, 40]", [root_args(-1074, 1023.99, 3, 40, True) for _ in range(n)]
    yield "nroot", "every binade, n [-40, -3]", [root_args(-1000, 1023.99, -40, -3, True) for _ in range(n)]
    yield "nroot", "every binade, n [41, 2^31)", [root_args(-1074, 1023.99, 41, 2**31 - 1) for _ in range(n)]
    yield (
        "nroot",
        "next to 1, n [3, 12]",
        [[g.pair(g.near(1.0, 1 << 40)), (float(r.randint(3, 12)), 0.0)] for _ in range(n)],
    )

    def ratio_pair(lo_exp, hi_exp):
        x = g.log_uniform(-1074, 1023, r.choice([1, -1]))
        e = max(-1074, min(1023, math.log2(abs(x)) + r.choice([1, -1]) * r.uniform(lo_exp, hi_exp)))
        return [g.pair(g.log_uniform(e, e, r.choice([1, -1]))), g.pair(x)]

    yield "atan2", "huge and tiny ratios", [ratio_pair(30, 1000) for _ in range(n)]
    yield "atan2", "every quadrant, near ratios", [ratio_pair(0, 30) for _ in range(n)]
    yield (
        "atan2",
        "ordinary",
        two(lambda: g.pair(r.uniform(-10, 10)), lambda: g.pair(r.uniform(-10, 10))),
    )
    yield (
        "atan",
        "every binade",
        one(lambda: g.pair(g.log_uniform(-1074, 1024, r.choice([1, -1])))),
    )
    yield (
        "atan2",
        "every binade",
        two(
            lambda: g.pair(g.log_uniform(-1074, 1024, r.choice([1, -1]))),
            lambda: g.pair(g.log_uniform(-1074, 1024, r.choice([1, -1]))),
        ),
    )
    for f in ("sinh", "cosh", "tanh"):
        yield (
            f,
            "near overflow",
            one(lambda: g.pair(r.uniform(700, 710.4758600739439) * r.choice([1, -1]))),
        )
        yield f, "large negative", one(lambda: g.pair(-r.uniform(600, 710.4758600739439)))
        yield (
            f,
            "overflow edge",
            one(lambda: g.pair(r.uniform(709.5, 710.4758600739439) * r.choice([1, -1]))),
        )
        yield f, "every binade", one(lambda: g.pair(g.log_uniform(-1074, 9.475, r.choice([1, -1]))))
        yield f, "1e-6 to 1", one(lambda: g.pair(g.log_uniform(-20, 0, r.choice([1, -1]))))
        yield f, "1/16 to 1", one(lambda: g.pair(g.log_uniform(-4, 0, r.choice([1, -1]))))
        yield f, "around 1e-4", one(lambda: g.pair(g.log_uniform(-16, -10, r.choice([1, -1]))))
        yield f, "tiny", one(lambda: g.pair(g.log_uniform(-1074, -20, r.choice([1, -1]))))
        yield f, "ordinary", one(lambda: g.pair(r.uniform(-30, 30)))
    # gamma: the overflow, next to its poles with the offset held in lo, tiny arguments of
    # both signs, the switches of the algorithm, and lgamma at the end of its range; lgamma
    # on the negative axis only where it is not next to a zero (there its error is absolute)
    yield "tgamma", "near overflow", one(lambda: g.pair(r.uniform(170.0, 171.6243769563027)))

    def next_to_pole(n_max):
        n = float(r.randint(1, n_max))
        return (-n, r.choice([1, -1]) * 2.0 ** r.uniform(-250, -50))  # within the 400 bits

    for f in ("tgamma", "lgamma"):
        yield f, "next to poles", one(lambda: next_to_pole(160))
        yield f, "tiny", one(lambda: g.pair(g.log_uniform(-1022, -20, r.choice([1, -1]))))
        yield (
            f,
            "switches 15/16, 3 + 1/16, 16",
            one(lambda: g.pair(g.near(r.choice([0.9375, 3.0625, 16.0]), 1 << 20))),
        )
        yield f, "ordinary", one(lambda: g.pair(r.uniform(0.001, 60)))
    yield "tgamma", "negative", one(lambda: g.pair(-r.uniform(0.001, 160)))
    yield "tgamma", "next to poles beyond 170", one(lambda: (-float(r.randint(171, 300)), -(2.0**-250)))
    yield "lgamma", "near overflow", one(lambda: g.pair(g.near(2.5e305, 1 << 50)))
    yield "lgamma", "every binade", one(lambda: g.pair(g.log_uniform(-1074, 1014)))
    yield (
        "lgamma",
        "next to 1 and 2",
        one(lambda: (r.choice([1.0, 2.0]), r.choice([1, -1]) * 2.0 ** r.uniform(-250, -54))),
    )

    def negative_non_integer():
        x = -g.log_uniform(2.04, 40)
        return g.pair(x if x != math.floor(x) else x + 0.25)

    yield "lgamma", "negative, |x| from 4.1 to 2^40", one(negative_non_integer)
    zeros = (-2.4570247382208006, -2.7476826467274126, -3.14358088834998, -3.955294284858598)
    yield (
        "lgamma",
        "next to the zeros in (-4, -2)",
        one(lambda: g.pair(r.choice(zeros) + r.choice([1, -1]) * 2.0 ** r.uniform(-50, -4))),
    )

    # fdim: x - y where x > y, else +0; the pairs in either order so that half give +0
    def either_order(a, b):
        return [a, b] if r.random() < 0.5 else [b, a]

    def signed_binade():
        return g.pair(g.log_uniform(-1074, 1024, r.choice([1, -1])))

    yield "fdim", "every binade", two(signed_binade, signed_binade)

    def close_to(x):
        """A pair within a factor 2^-1 to 2^-40 of x, its lo a few binades below half an
        ulp (the low halves' difference then rounds)."""
        hi = x * (1 + r.choice([1, -1]) * 2.0 ** r.uniform(-40, -1))
        return (hi, g.lo_for(hi) * 2.0 ** -r.randint(0, 8))

    yield (
        "fdim",
        "close together (cancelling)",
        [
            either_order(p, close_to(p[0]))
            for p in (g.pair(g.log_uniform(-960, 1020, r.choice([1, -1]))) for _ in range(n))
        ],
    )
    yield (
        "fdim",
        "near M, of opposite signs",
        [either_order(big(), g.pair(g.log_uniform(900, 1023.99) * r.choice([1, -1]))) for _ in range(n)],
    )
    yield (
        "fdim",
        "results next to 2^-969",
        [
            either_order(p, g.pair(p[0] + r.choice([1, -1]) * g.log_uniform(-968, -960)))
            for p in (g.pair(g.log_uniform(-960, -940, r.choice([1, -1]))) for _ in range(n))
        ],
    )
    # pow below |y ln x| = 2, where y multiplies the double-double ln x: largest for
    # 1/8 <= |x - 1| <= 1/4, where log's error is
    yield (
        "pow",
        "|y ln x| < 2, base 1 +- [1/8, 1/4]",
        [
            [g.pair(x), g.pair(r.choice([1, -1]) * r.uniform(1.5, 2) / math.log(x))]
            for x in (1 + r.choice([1, -1]) * r.uniform(0.125, 0.25) for _ in range(n))
        ],
    )


def complete(name, args, g):
    """Fills the second factor of mul so that the product lands in the region."""
    if name == "mul" and args[1] is None:
        hi = args[0][0]
        target = g.near(DMAX, 1 << 45) if hi > 1 else g.log_uniform(-968, -900)
        b = target / hi
        return [args[0], g.pair(b)]
    return args


def main():
    global COUNT
    ap = argparse.ArgumentParser()
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--count", type=int, default=200)
    ap.add_argument("--show", type=int, default=3, help="plainly wrong cases printed per region")
    ap.add_argument("functions", nargs="*")
    opts = ap.parse_args()
    COUNT = opts.count
    g = Gen(random.Random(opts.seed))
    wrong_total = 0
    swept = set()
    for name, region, arglists in regions(g):
        swept.add(name)
        if opts.functions and name not in opts.functions:
            continue
        arglists = [complete(name, a, g) for a in arglists]
        results = evaluate([(name, a) for a in arglists])
        worst, worst_at, wrong = 0.0, None, []
        for args, res in zip(arglists, results):
            y = reference(name, *[value(p) for p in args])
            if abs(y) > TOP or y == 0:
                continue
            got_bad = any(math.isnan(h) or math.isinf(h) for h in res)
            if got_bad:
                if abs(y) >= TINY:
                    wrong.append((args, res, y, math.inf))
                continue
            rel = float(abs((value(res) - y) / y))
            if abs(y) >= TINY:
                if rel > worst:
                    worst, worst_at = rel, args
                if rel > 2.0**-100 or value(res) == 0:
                    wrong.append((args, res, y, rel))
        worst_txt = "%.3g (2^%.1f)" % (worst * 2.0**106, math.log2(worst)) if worst > 0 else "0"
        at = " at " + " ".join("(%s, %s)" % (a[0].hex(), a[1].hex()) for a in worst_at) if worst_at else ""
        print(
            "%-6s %-34s worst %-22s plainly wrong %d%s" % (name, region, worst_txt, len(wrong), at),
            flush=True,
        )
        for args, res, y, rel in wrong[: opts.show]:
            print(
                "    args",
                [(a[0].hex(), a[1].hex()) for a in args],
                "got",
                res,
                "true",
                mpmath.nstr(y, 20),
                "rel",
                rel,
            )
        wrong_total += len(wrong)
    print("plainly wrong results in all:", wrong_total)
    # every function of the table whose real form has a contract has its regions here
    unswept = {f.name for f in function_table.FUNCTIONS if f.name in f.contract_keys} - swept
    if unswept:
        print("no regions for", ", ".join(sorted(unswept)), "(a function of the table with a contract)")
    return 1 if wrong_total or unswept else 0


if __name__ == "__main__":
    sys.exit(main())
