"""exp, log and pow where the double-double reduction and the Halley step fall short:
exp of large arguments (the reduction by the three-part ln 2), log next to 1 (its
series), pow with |y ln x| large (the extended logarithm), each within 2^-100 of
mpmath at 400 bits; pow's special pairs as the C library's pow gives them;
the array functions bit for bit with the scalar ones on the same rows."""

import ctypes
import ctypes.util
import math
import random

import mpmath
import numpy as np
import pytest

import tavrel
from helpers import rel_error as _rel_error, value

F = tavrel.Float128
H = float.fromhex
M = 1.7976931348623157e308
INF = math.inf
NAN = math.nan


def f128(pair):
    return F.from_hi_lo(*pair)


def rel_error(got, want):
    return _rel_error(value(got), want)


# id, function, argument pairs
ACCURACY_CASES = [
    ("exp_700_with_lo", "exp", [(700.0, H("0x1.5p-46"))]),
    ("exp_minus_660_with_lo", "exp", [(-660.25, -H("0x1.9p-45"))]),
    ("exp_near_overflow", "exp", [(H("0x1.62e42fefa39eep+9"), H("0x1.3p-44"))]),
    ("exp_first_three_part_k", "exp", [(11.1, H("0x1.7p-51"))]),
    ("exp_minus_400_with_lo", "exp", [(-400.123, -H("0x1.3p-45"))]),
    ("log_1_plus_2^-35_with_lo", "log", [(1 + 2.0**-35, H("0x1.3p-60"))]),
    ("log_1_minus_2^-20_with_lo", "log", [(1 - 2.0**-20, -H("0x1.7p-55"))]),
    ("log_1_plus_0.124", "log", [(1.124, H("0x1.1p-54"))]),
    ("log_0.876", "log", [(0.876, -H("0x1.3p-55"))]),
    ("log_1_plus_lo_only", "log", [(1.0, H("0x1.8p-70"))]),
    ("log_max", "log", [(M, 2.0**969)]),
    ("log_smallest_subnormal", "log", [(5e-324, 0.0)]),
    (
        "pow_near_one_huge_exponent",
        "pow",
        [(H("0x1.0000000017708p+0"), -H("0x1.d0f5c432301e9p-54")), (H("0x1.34094ec93ea02p+44"), 0.0)],
    ),
    ("pow_near_one_exponent_with_lo", "pow", [(1 - 2.0**-40, 2.0**-97), (-(2.0**48) * 1.7, 0.3)]),
    ("pow_result_near_max", "pow", [(3.0, 0.0), (646.05, 2.0**-47)]),
    ("pow_result_near_2^-969", "pow", [(0.5, 0.0), (968.75, 2.0**-44)]),
    ("pow_max_to_0.999", "pow", [(M, 0.0), (0.999, 2.0**-60)]),
    ("pow_subnormal_to_0.9", "pow", [(5e-324, 0.0), (0.9, 0.0)]),
    ("pow_negative_base_odd_exponent", "pow", [(-1.5, H("0x1.1p-54")), (1001.0, 0.0)]),
    ("pow_z_just_above_2", "pow", [(7.5, 1e-17), (1.0, 0.0)]),
]

FUNCS = {"exp": (tavrel.exp, mpmath.exp), "log": (tavrel.log, mpmath.log), "pow": (tavrel.pow, mpmath.power)}


@pytest.mark.parametrize("fn, args", [c[1:] for c in ACCURACY_CASES], ids=[c[0] for c in ACCURACY_CASES])
def test_within_2_pow_100_of_mpmath(fn, args):
    ours, ref = FUNCS[fn]
    got = ours(*[f128(a) for a in args])
    with mpmath.workprec(400):
        want = ref(*[value(a) for a in args])
        assert rel_error(got, want) < mpmath.mpf(2) ** -100


def sweep_args(fn, rng, n):
    def lo(hi):
        return rng.uniform(-0.5, 0.5) * math.ulp(hi)

    out = []
    for _ in range(n):
        if fn == "exp":
            hi = rng.uniform(11.0, 709.7) * rng.choice([1, -1])
            hi = max(hi, -670.0)
            out.append([(hi, lo(hi))])
        elif fn == "log":
            hi = 1 + rng.choice([1, -1]) * 2.0 ** rng.uniform(-50, -3)
            out.append([(hi, lo(hi))])
        else:
            x = (
                1 + rng.choice([1, -1]) * 2.0 ** rng.uniform(-45, 3)
                if rng.random() < 0.5
                else 2.0 ** rng.uniform(-1000, 1000)
            )
            if x <= 0:
                x = 0.5
            z = rng.choice([1, -1]) * rng.uniform(2.0, 660.0)
            y = z / math.log(x) if x != 1 else 1.0
            out.append([(x, lo(x)), (y, lo(y))])
    return out


@pytest.mark.parametrize("fn", ["exp", "log", "pow"])
def test_random_arguments_in_the_mended_regions(fn):
    rng = random.Random(19)
    ours, ref = FUNCS[fn]
    worst = mpmath.mpf(0)
    with mpmath.workprec(400):
        for args in sweep_args(fn, rng, 150):
            got = ours(*[f128(a) for a in args])
            want = ref(*[value(a) for a in args])
            if abs(want) < mpmath.mpf(2) ** -969 or abs(want) > M:
                continue
            worst = max(worst, rel_error(got, want))
    assert worst < mpmath.mpf(2) ** -100, float(mpmath.log(worst, 2))


# ---------------------------------------------------------------------------------------
# pow's special pairs

XS = [0.0, -0.0, INF, -INF, 1.0, -1.0, 0.5, -0.5, 2.0, -2.0, NAN, 5e-324, -M]
YS = [
    0.0,
    -0.0,
    INF,
    -INF,
    NAN,
    1.0,
    -1.0,
    2.0,
    -2.0,
    3.0,
    -3.0,
    0.5,
    -0.5,
    2.0**63,
    -(2.0**63),
    1e300,
    -1e300,
    2049.0,
]


LIBM = ctypes.CDLL(ctypes.util.find_library("m"))
LIBM.pow.restype = ctypes.c_double
LIBM.pow.argtypes = (ctypes.c_double, ctypes.c_double)


def c_pow(x, y):
    """The C library's pow (numpy's power takes shortcuts: (-0)^0.5 is -0 there)."""
    return LIBM.pow(x, y)


def exact_in_c(c):
    return c == 0 or math.isinf(c) or math.isnan(c) or abs(c) == 1


SPECIAL_PAIRS = [(x, y) for x in XS for y in YS if exact_in_c(c_pow(x, y))]


def test_special_pairs_give_what_c_gives():
    wrong = []
    for x, y in SPECIAL_PAIRS:
        c = c_pow(x, y)
        got = tavrel.pow(F(x), F(y))
        same = math.isnan(got.hi) if math.isnan(c) else (got.hi.hex() == c.hex() and got.lo == 0)
        if not same:
            wrong.append((x, y, c, got.hi, got.lo))
    assert not wrong


# The exponent is a pair: integers and their parity are those of hi + lo.
PAIR_EXPONENTS = [  # base, exponent pair, result hi
    (-1.0, (2.0**60, 1.0), -1.0),
    (-1.0, (2.0**60, -1.0), -1.0),
    (-1.0, (2.0**110, 3.0), -1.0),
    (-1.0, (2.0**110, 2.0**56), 1.0),
    (-1.0, (2.0**110, 0.5), NAN),
    (-1.0, (3.0, 1e-20), NAN),
    (-0.0, (2.0**60, 1.0), -0.0),
    (-0.0, (-(2.0**60), -1.0), -INF),
    (-INF, (2.0**60, 1.0), -INF),
    (-INF, (-(2.0**60), 1.0), -0.0),
    (-2.0, (2.0**60, 1.0), -INF),
    (-0.5, (2.0**60, 1.0), -0.0),
]


@pytest.mark.parametrize("base, exponent, want", PAIR_EXPONENTS)
def test_parity_of_a_pair_exponent(base, exponent, want):
    got = tavrel.pow(F(base), f128(exponent))
    if math.isnan(want):
        assert math.isnan(got.hi)
    else:
        assert got.hi.hex() == want.hex()


# the hyperbolic kernels share the vector exponential and its reduction
HYPERBOLIC = (("sinh", tavrel.sinh_arrays), ("cosh", tavrel.cosh_arrays), ("tanh", tavrel.tanh_arrays))


def test_arrays_give_the_scalar_bits():
    rng = random.Random(7)
    pairs = [([x, 0.0], [y, 0.0]) for x, y in SPECIAL_PAIRS]
    pairs += [([b, 0.0], list(e)) for b, e, _ in PAIR_EXPONENTS]
    pairs += [[list(a) for a in c[2]] for c in ACCURACY_CASES if c[1] == "pow"]
    pairs += [[list(a) for a in args] for args in sweep_args("pow", rng, 60)]
    # ordinary rows around them, so that the special lanes share vectors with others
    pairs += [([2.0 ** rng.uniform(-3, 3), 0.0], [rng.uniform(-5, 5), 0.0]) for _ in range(64)]
    # bases next to 1 with |y ln x| below 2 (the logarithm's series) and above (extended)
    for _ in range(96):
        x = 1 + rng.choice([1, -1]) * 2.0 ** rng.uniform(-40, -3)
        pairs.append(([x, rng.uniform(-0.5, 0.5) * math.ulp(x)], [rng.uniform(-3, 3) / math.log(x), 1e-20]))
    a = np.array([p[0] for p in pairs], dtype=np.float64)
    b = np.array([p[1] for p in pairs], dtype=np.float64)
    got = tavrel.pow_arrays(a, b)
    want = [tavrel.pow(f128(x), f128(y)) for x, y in zip(a, b)]
    assert got.tobytes() == np.array([[w.hi, w.lo] for w in want]).tobytes()
    for fn, arrays in (("exp", tavrel.exp_arrays), ("log", tavrel.log_arrays)) + HYPERBOLIC:
        far = [r[0] for r in sweep_args("log" if fn == "log" else "exp", rng, 200)]
        near = [
            [x, rng.uniform(-0.5, 0.5) * math.ulp(x)] for x in (rng.uniform(0.5, 12.0) for _ in range(200))
        ]
        mixed = [row for pair in zip(far, near) for row in pair]  # both paths within each vector
        rows = np.array(mixed + [[1.0, 0.0], [0.875, 1e-17], [1.125, -1e-17], [11.06, 1e-16], [-11.1, 0.0]])
        want = [getattr(tavrel, fn)(f128(r)) for r in rows]
        assert arrays(rows).tobytes() == np.array([[w.hi, w.lo] for w in want]).tobytes(), fn
