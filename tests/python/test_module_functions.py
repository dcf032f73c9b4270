"""The module functions over Float128 and Complex128 (every function of the function
table), their overload order and the conversion of Python numbers into the complex
overloads, the constants, and the module's attributes in their groups."""

import cmath
import math
import re

import mpmath
import numpy as np
import pytest

import tavrel
from helpers import (
    COMPLEX as COMPLEX_REFERENCE,
    FUNCTIONS,
    REAL,
    bits,
    function_table,
    nearest_pair,
    pair_bits as fbits,
    value as mpf,
)

F = tavrel.Float128
C = tavrel.Complex128
NAN = float("nan")
INF = float("inf")


def cbits(z):
    return (fbits(z.real()), fbits(z.imag()))


def mpc(z):
    return mpmath.mpc(mpf(z.real()), mpf(z.imag()))


# ---------------------------------------------------------------------------------
# The module's attributes: the types, then the table's module functions, the constants,
# the table's array functions, the thread settings, the reductions and the conversions


def test_module_attributes_are_the_tables_functions_in_their_groups():
    pickle_factories = ("_float128_from_state", "_complex128_from_state", "_check_instance_layout")
    registered = [n for n in vars(tavrel) if not n.startswith("__") and n not in pickle_factories]
    groups = [
        ["Float128", "Complex128"],
        function_table.module_functions(),
        ["pi", "e", "sqrt2", "ln2"],
        function_table.array_functions(),
        ["set_num_threads", "get_num_threads"],
        ["SUM_BLOCK_ROWS", "sum_arrays", "dot_arrays", "sum_blocks", "dot_blocks"],
        ["from_float64", "to_float64", "from_strings", "to_strings"],
    ]
    start = 0
    for group in groups:  # each group whole, in its place and in its order
        assert registered[start : start + len(group)] == group, group
        start += len(group)
    assert start == len(registered), registered[start:]
    assert isinstance(F, type) and isinstance(C, type) and type(tavrel.pi) is F


# name: the result type of the complex overload, for the functions with both forms
TWO_OVERLOADS = {
    f.name: "Complex128" if f.complex == "COMPLEX" else "Float128"
    for f in FUNCTIONS
    if f.real_function and f.complex != "NONE"
}


@pytest.mark.parametrize("name", list(TWO_OVERLOADS))
def test_float128_overload_comes_first(name):
    signatures = re.findall(r"^\d+\. (.*)$", getattr(tavrel, name).__doc__, re.M)
    if function_table.by_name(name).arity == 2:  # and a real second argument last
        F2, C2 = "tavrel.Float128", "tavrel.Complex128"
        assert signatures == [
            f"{name}(arg0: {F2}, arg1: {F2}) -> {F2}",
            f"{name}(arg0: {C2}, arg1: {C2}) -> {C2}",
            f"{name}(arg0: {C2}, arg1: {F2}) -> {C2}",
        ]
        return
    assert signatures == [
        f"{name}(arg0: tavrel.Float128) -> tavrel.Float128",
        f"{name}(arg0: tavrel.Complex128) -> tavrel.{TWO_OVERLOADS[name]}",
    ]


# ---------------------------------------------------------------------------------
# Float128 overloads: each name reaches its own function, arguments in order

X, Y = F("0.3"), F("-0.7")
REAL_ARGS = {  # name: arguments (the reference is mpmath's, tools/reference.py)
    "exp": (X,),
    "exp2": (X,),
    "exp10": (X,),
    "log": (F("2.5"),),
    "pow": (F("2.5"), X),
    "sin": (X,),
    "cos": (X,),
    "tan": (X,),
    "sinh": (X,),
    "cosh": (X,),
    "tanh": (X,),
    "sqrt": (F("2.5"),),
    "abs": (Y,),
    "floor": (F("-2.5"),),
    "ceil": (F("-2.5"),),
    "trunc": (F("-2.5"),),
    "round": (F("-2.5"),),  # halves away from zero: -3
    "fmod": (F("7.25"), F("-2")),  # the sign of the dividend: 1.25
    "atan": (X,),
    "atan2": (X, Y),
    "asin": (X,),
    "acos": (Y,),
    "log2": (F("2.5"),),
    "log10": (F("2.5"),),
    "log1p": (F("1e-20"),),  # 1 + x as a pair would lose x's low bits
    "expm1": (F("1e-20"),),  # so would e^x - 1
    "asinh": (Y,),
    "acosh": (F("1.0000000000000000000000001"),),  # x - 1 below the double's grid
    "atanh": (F("-0.9999999999999999999999"),),
    "copysign": (X, Y),
    "fmin": (X, Y),
    "fmax": (X, Y),
    "fdim": (X, Y),  # 1.0
    "nextafter": (X, Y),
    "erf": (Y,),
    "erfc": (F("2.5"),),
    "cbrt": (Y,),
    "hypot": (X, Y),
    "frexp": (F("-1e300"),),  # two results: a value and an int, a tuple of both
    "ldexp": (X, -900),  # an int argument
    "modf": (F("-2.75"),),  # two values
    "remainder": (F("7.25"), F("-2")),  # n = -4 (ties to even): -0.75
    "remquo": (F("-29"), F("2")),  # n = -14: (-1, -6)
    "sincos": (X,),
    "fma": (X, Y, F("2")),
    "nroot": (Y, -7),
    "arg": (Y,),  # pi
    "conj": (Y,),
    "proj": (X,),
    "tgamma": (F("-2.5"),),
    "lgamma": (F("7.25"),),
}
# the table's predicates, and its functions without a real form, are tested below
REAL_FUNCTIONS = [f.name for f in FUNCTIONS if f.real == "FUNCTION"]


def test_every_real_function_of_the_table_has_arguments():
    assert sorted(REAL_ARGS) == sorted(REAL_FUNCTIONS)


@pytest.mark.parametrize("name", REAL_FUNCTIONS)
def test_float128_overloads(name):
    args = REAL_ARGS[name]
    with mpmath.workprec(200):
        got = getattr(tavrel, name)(*args)
        want = REAL[name](*[a if isinstance(a, int) else mpf(a) for a in args])
        # two results come as a tuple (Float128, int) or (Float128, Float128), like math's
        if isinstance(got, tuple):
            assert [type(g).__name__ for g in got] == list(function_table.by_name(name).results)
        else:
            got, want = (got,), (want,)
        for g, w in zip(got, want, strict=True):
            if isinstance(g, int):
                assert g == w, name
            else:
                assert type(g) is F
                assert abs(mpf(g) - w) <= abs(w) * mpmath.mpf(2) ** -100, (name, str(g))


@pytest.mark.parametrize(
    "name, x, hi, lo",
    [
        ("exp2", F(-1074), 5e-324, 0.0),  # integers give powers of two exactly
        ("exp2", F(1023), 2.0**1023, 0.0),
        ("exp2", F(1024), math.inf, 0.0),
        ("exp2", F("-inf"), 0.0, 0.0),
        ("exp10", F(22), 1e22, 0.0),  # 10^0 .. 10^22 are doubles, given exactly
        ("exp10", F(309), math.inf, 0.0),
        ("exp10", F("-inf"), 0.0, 0.0),
    ],
)
def test_exact_powers_and_limits(name, x, hi, lo):
    got = getattr(tavrel, name)(x)
    assert (got.hi, got.lo) == (hi, lo)
    assert math.copysign(1.0, got.lo) == 1.0


@pytest.mark.parametrize(
    "name, x, hi, lo",
    [
        ("erf", F("inf"), 1.0, 0.0),
        ("erf", F("-inf"), -1.0, 0.0),
        ("erf", F(9), 1.0, 0.0),  # erfc(9) < 2^-108: exactly 1
        ("erfc", F("inf"), 0.0, 0.0),
        ("erfc", F("-inf"), 2.0, 0.0),
        ("erfc", F(-9), 2.0, 0.0),
        ("erfc", F(28), 0.0, 0.0),
        ("erfc", F(0), 1.0, 0.0),
    ],
)
def test_erf_erfc_limits(name, x, hi, lo):
    got = getattr(tavrel, name)(x)
    assert (got.hi, got.lo) == (hi, lo)
    assert math.copysign(1.0, got.lo) == 1.0


# CPython's math.erf and math.erfc (libm's) as the oracle of the nearest double: within
# 5 ulps of hi + lo (glibc's erfc errs by up to 5), across the paths (the series, each binade of the table, the
# negative side, subnormal results of erfc and of erf, signed zeros).
ERF_POINTS = [0.0, -0.0, 5e-324, -1e-310, 1e-200, 0.1, -0.49, 0.5, 0.75, -1.0, 1.5, 3.0, -5.5, 8.4]
ERF_POINTS += [12.0, 20.0, 25.9, 26.6, 27.0, 27.2]


@pytest.mark.parametrize("x", ERF_POINTS)
def test_erf_erfc_near_cpython(x):
    for name in ("erf", "erfc"):
        got = getattr(tavrel, name)(F(x))
        want = getattr(math, name)(x)
        assert abs((got.hi + got.lo) - want) <= 5 * math.ulp(want), (name, x, got.hi, got.lo, want)
        assert math.copysign(1.0, got.hi) == math.copysign(1.0, want), (name, x)


def test_erf_erfc_of_nan_are_nan():
    assert math.isnan(tavrel.erf(F("nan")).hi) and math.isnan(tavrel.erfc(F("nan")).hi)


def test_exp2_exp10_of_nan_are_nan():
    assert math.isnan(tavrel.exp2(F("nan")).hi) and math.isnan(tavrel.exp10(F("nan")).hi)


def test_sqrt_two_is_not_the_constant():
    assert fbits(tavrel.sqrt(F(2))) == ("3ff6a09e667f3bcd", "bc9bdd3413b26458")
    assert fbits(tavrel.sqrt2) == ("3ff6a09e667f3bcd", "bc9bdd3413b26456")


@pytest.mark.parametrize(
    "name, x, want",
    [
        ("log2", F(1024), 10.0),
        ("log2", F.from_hi_lo(2.0**-1074, 0.0), -1074.0),
        ("log2", F(1), 0.0),
        ("log10", F(1000), 3.0),
        ("log10", F.from_hi_lo(1e22, 0.0), 22.0),
    ],
)
def test_log2_log10_of_exact_powers_are_exact(name, x, want):
    got = getattr(tavrel, name)(x)
    assert (got.hi, got.lo) == (want, 0.0)


def test_log2_log10_special_values():
    for name in ("log2", "log10"):
        f = getattr(tavrel, name)
        assert f(F(0)).hi == f(F("-0")).hi == -math.inf
        assert f(F("inf")).hi == math.inf
        assert math.isnan(f(F(-1)).hi) and math.isnan(f(F("nan")).hi)


def test_log1p_special_values():
    f = tavrel.log1p
    assert f(F(-1)).hi == -math.inf and f(F("inf")).hi == math.inf
    assert math.copysign(1.0, f(F.from_hi_lo(-0.0, 0.0)).hi) == -1.0 and math.copysign(1.0, f(F(0)).hi) == 1.0
    for x in (F(-2), F("-inf"), F("nan"), F.from_hi_lo(-1.0, -(2.0**-60))):
        assert math.isnan(f(x).hi)


def test_expm1_special_values():
    f = tavrel.expm1
    assert (f(F("-inf")).hi, f(F("-inf")).lo) == (-1.0, 0.0) and f(F("inf")).hi == math.inf
    assert f(F(710)).hi == math.inf and (f(F(-800)).hi, f(F(-800)).lo) == (-1.0, 0.0)
    assert math.copysign(1.0, f(F.from_hi_lo(-0.0, 0.0)).hi) == -1.0 and math.copysign(1.0, f(F(0)).hi) == 1.0
    assert math.isnan(f(F("nan")).hi)


@pytest.mark.parametrize(
    "name, x, want",
    [
        ("asinh", F("inf"), math.inf),
        ("asinh", F("-inf"), -math.inf),
        ("acosh", F(1), 0.0),
        ("acosh", F("inf"), math.inf),
        ("atanh", F(1), math.inf),
        ("atanh", F(-1), -math.inf),
    ],
)
def test_inverse_hyperbolic_limits(name, x, want):
    got = getattr(tavrel, name)(x)
    assert (got.hi, got.lo) == (want, 0.0)


@pytest.mark.parametrize(
    "name, x",
    [
        ("acosh", F("0.5")),
        ("acosh", F.from_hi_lo(1.0, -(2.0**-60))),
        ("atanh", F(2)),
        ("atanh", F.from_hi_lo(1.0, 2.0**-60)),
    ]
    + [(name, F("nan")) for name in ("asinh", "acosh", "atanh")],
)
def test_inverse_hyperbolic_outside_their_domains(name, x):
    assert math.isnan(getattr(tavrel, name)(x).hi)


CBRT = [  # id, x, the result pair: exact cubes give their roots exactly, odd bit for bit
    ("twenty_seven", (27.0, 0.0), (3.0, 0.0)),
    ("minus_eight", (-8.0, 0.0), (-2.0, -0.0)),
    ("smallest_subnormal", (5e-324, 0.0), (2.0**-358, 0.0)),
    (
        "cube_of_35_bits",
        (float.fromhex("0x1.ffffffff40000p+104"), float.fromhex("0x1.7ffffffff0000p+36")),
        (2.0**35 - 1, 0.0),
    ),
    ("minus_zero", (-0.0, 0.0), (-0.0, 0.0)),
    ("minus_inf", (-INF, 0.0), (-INF, 0.0)),
    ("nan_lo", (8.0, NAN), (NAN, 0.0)),
]


@pytest.mark.parametrize("x, want", [c[1:] for c in CBRT], ids=[c[0] for c in CBRT])
def test_cbrt_exact_and_special(x, want):
    got = tavrel.cbrt(F.from_hi_lo(*x))
    assert fbits(got) == (bits(want[0]), bits(want[1]))


def test_cbrt_is_odd_and_its_cube_is_x():
    """cbrt(-x) is -cbrt(x) in both halves, and y^3 is x to the contract's bound, across the
    range (the cube by mpmath, exactly)."""
    for x in (
        F("2"),
        F("-0.001"),
        F.from_hi_lo(1.7976931348623157e308, 0.0),
        F.from_hi_lo(3e-320, 0.0),
        F("1e-300"),
    ):
        y, ny = tavrel.cbrt(x), tavrel.cbrt(-x)
        assert fbits(ny) == (bits(-y.hi), bits(-y.lo))
        with mpmath.workprec(400):
            assert abs(mpf(y) ** 3 / mpf(x) - 1) <= 3 * 8 * mpmath.mpf(2) ** -106


# tgamma and lgamma against CPython's math.gamma and math.lgamma, which follow C where
# they return (they raise ValueError or OverflowError where tavrel, like its exp and log,
# returns inf or NaN): the special values bit for bit, and elsewhere tgamma rounded to a
# double within 2 ulps of CPython's (itself within about an ulp). CPython's lgamma is
# accurate only to a few ulps of max(1, |lgamma|) (next to the zeros 1, 2 and -2.457 it
# is off by many ulps of the result), so lgamma is held to that and to mpmath.
GAMMA_SPECIAL = [  # x, tgamma(x), lgamma(x)
    (0.0, INF, INF),
    (-0.0, -INF, INF),
    (INF, INF, INF),
    (-INF, NAN, INF),
    (NAN, NAN, NAN),
    (-1.0, NAN, INF),
    (-171.0, NAN, INF),
    (1.0, 1.0, 0.0),
    (2.0, 1.0, 0.0),
    (172.0, INF, math.lgamma(172.0)),
    (-200.5, math.gamma(-200.5), math.lgamma(-200.5)),  # -0.0
    (-201.5, math.gamma(-201.5), math.lgamma(-201.5)),  # +0.0
    (3e305, INF, INF),
]


@pytest.mark.parametrize("x, g, lg", GAMMA_SPECIAL)
def test_gamma_special_values(x, g, lg):
    for name, want in (("tgamma", g), ("lgamma", lg)):
        got = getattr(tavrel, name)(F(x))
        if math.isnan(want):
            assert math.isnan(got.hi), name
        elif math.isinf(want) or want == 0.0:
            assert bits(got.hi) == bits(want), name
        else:
            assert got.hi + got.lo == pytest.approx(want, rel=1e-15), name


@pytest.mark.parametrize(
    "x",
    [
        1e-300,
        1e-8,
        0.3,
        0.9375,
        1.5,
        2.0000001,
        3.0625,
        9.99,
        16.0 - 2**-40,
        30.3,
        170.9,
        -0.3,
        -2.5,
        -15.9,
        -99.5,
    ],
)
def test_gamma_rounded_agrees_with_cpython(x):
    got = tavrel.tgamma(F(x))
    assert abs(got.hi + got.lo - math.gamma(x)) <= 2 * math.ulp(math.gamma(x)), x
    got = tavrel.lgamma(F(x))
    want = math.lgamma(x)
    assert abs(got.hi + got.lo - want) <= 4 * math.ulp(max(1.0, abs(want))), x
    with mpmath.workprec(200):
        want = REAL["lgamma"](mpmath.mpf(x))
        # relative, but absolute next to the zeros of the negative axis
        scale = max(abs(want), 1) if x < 0 else abs(want)
        assert abs(mpf(got) - want) <= scale * mpmath.mpf(2) ** -100, x


def test_predicates():
    cases = [
        ("isnan", F("nan"), True),
        ("isnan", F("inf"), False),
        ("isinf", F("-inf"), True),
        ("isinf", F.from_hi_lo(1.0, float("inf")), False),
        ("isnan", F(1), False),
        ("isinf", F(1), False),
        ("signbit", F(-0.0), True),
        ("signbit", F.from_hi_lo(0.0, -1e-300), False),  # the sign of hi
        ("signbit", F(-NAN), True),
        ("signbit", F(1), False),
    ]
    assert {c[0] for c in cases} == {f.name for f in FUNCTIONS if f.real == "PREDICATE"}
    for name, x, want in cases:
        assert getattr(tavrel, name)(x) is want, (name, str(x))


# The exact utilities, bit for bit: C's rules for doubles (CPython's math.copysign for
# the sign of a NaN), decided on hi + lo. nextafter steps by 2^-106 of the value's binade.
PZ, NZ = (0.0, 0.0), (-0.0, 0.0)
EXACT = [  # id, name, x, y, the result pair
    ("copysign_flips_both", "copysign", (1.5, 1e-17), (-2.0, 0.0), (-1.5, -1e-17)),
    ("copysign_nan_sign", "copysign", (1.5, 1e-17), (math.copysign(NAN, -1.0), 0.0), (-1.5, -1e-17)),
    ("copysign_minus_zero", "copysign", (-3.0, 1e-18), PZ, (3.0, -1e-18)),
    ("fmin_lo_decides", "fmin", (1.0, 1e-20), (1.0, 0.0), (1.0, 0.0)),
    ("fmin_nan_missing", "fmin", (NAN, 0.0), (2.0, 1e-17), (2.0, 1e-17)),
    ("fmin_zeros", "fmin", PZ, NZ, NZ),
    ("fmax_zeros", "fmax", NZ, PZ, PZ),
    ("fmax_nan_lo_missing", "fmax", (1.0, NAN), (-2.0, 0.0), (-2.0, 0.0)),
    ("fdim_lo_only", "fdim", (1.0, 1e-20), (1.0, 0.0), (1e-20, 0.0)),
    ("fdim_smaller", "fdim", (-1.0, 0.0), (1.0, 0.0), PZ),
    ("fdim_overflow", "fdim", (1.7976931348623157e308, 0.0), (-1.7976931348623157e308, 0.0), (INF, 0.0)),
    ("nextafter_up", "nextafter", (1.0, 0.0), (2.0, 0.0), (1.0, 2.0**-106)),
    ("nextafter_down_binade_below", "nextafter", (1.0, 0.0), PZ, (1.0, -(2.0**-107))),
    (
        "nextafter_tie_moves_hi",
        "nextafter",
        (1.0, 2.0**-53),
        (2.0, 0.0),
        (1.0 + 2.0**-52, 2.0**-106 - 2.0**-53),
    ),
    ("nextafter_zero", "nextafter", NZ, (-1.0, 0.0), (-(2.0**-1074), 0.0)),
    ("nextafter_to_zero", "nextafter", (-(2.0**-1074), 0.0), PZ, NZ),
    ("nextafter_equal_gives_y", "nextafter", NZ, PZ, PZ),
    (
        "nextafter_largest_up",
        "nextafter",
        (1.7976931348623157e308, 2.0**970 - 2.0**917),
        (INF, 0.0),
        (INF, 0.0),
    ),
    ("nextafter_inf_down", "nextafter", (-INF, 0.0), PZ, (-1.7976931348623157e308, 2.0**917 - 2.0**970)),
]


@pytest.mark.parametrize("name, x, y, want", [c[1:] for c in EXACT], ids=[c[0] for c in EXACT])
def test_exact_utilities(name, x, y, want):
    got = getattr(tavrel, name)(F.from_hi_lo(*x), F.from_hi_lo(*y))
    assert fbits(got) == (bits(want[0]), bits(want[1]))


def test_exact_utilities_on_doubles_are_cs():
    """On doubles (lo = 0), the hi of the result is C's (CPython's math) for copysign and
    fdim, and the min and max of Python for fmin and fmax."""
    values = [-2.5, -1e-300, -0.0, 0.0, 5e-324, 1.0, 3.5, 1e308, INF, -INF]
    for a in values:
        for b in values:
            fa, fb = F(a), F(b)
            assert bits(tavrel.copysign(fa, fb).hi) == bits(math.copysign(a, b))
            assert tavrel.fdim(fa, fb).hi == (a - b if a > b else 0.0)
            if a != b:
                assert tavrel.fmin(fa, fb).hi == min(a, b) and tavrel.fmax(fa, fb).hi == max(a, b)


HYPOT_SPECIAL = [-INF, -2.5, -0.0, 0.0, 5e-324, 3.0, 1e308, INF, NAN]


def test_hypot_special_values_are_cs():
    """On doubles, including infinities beside NaN, the hi of hypot is CPython's math.hypot,
    and the lo is +0 wherever the result is a zero, an infinity, NaN or the other argument."""
    for a in HYPOT_SPECIAL:
        for b in HYPOT_SPECIAL:
            got, want = tavrel.hypot(F(a), F(b)), math.hypot(a, b)
            assert bits(got.hi) == bits(want), (a, b)
            if a == 0 or b == 0 or not (math.isfinite(a) and math.isfinite(b)):
                assert bits(got.lo) == bits(0.0), (a, b)


def test_hypot_of_a_zero_is_the_pair_itself_and_no_overflow():
    x = F.from_hi_lo(-2.0, 1e-17)
    assert fbits(tavrel.hypot(x, F(-0.0))) == fbits(tavrel.hypot(F(0.0), x)) == (bits(2.0), bits(-1e-17))
    assert fbits(tavrel.hypot(F(3e300), F(4e300))) == fbits(tavrel.hypot(F(4e300), F(3e300)))
    with mpmath.workprec(400):
        for a, b in ((3e300, 4e300), (1.2e308, -1.2e308), (3e-320, 4e-320), (3e-290, -4e-290)):
            want = mpmath.hypot(a, b)
            assert abs(mpf(tavrel.hypot(F(a), F(b))) - want) <= want * 16 * mpmath.mpf(2) ** -106


def test_nextafter_is_the_reference_grid_neighbour():
    """The exact reference of tools/reference.py, by its own steps, at values on and off
    the grid, across binades and in the subnormal range."""
    xs = [
        (1.0, 2.0**-60),
        (0.1, 2.0**-70),
        (-3.0, 2.0**-55),
        (2.0**-1000, 2.0**-1070),
        (1e-310, 0.0),
        (4.0, -(2.0**-200)),
    ]
    for x in xs:
        for y in (INF, -INF):
            got = tavrel.nextafter(F.from_hi_lo(*x), F(y))
            want = REAL["nextafter"](mpf(F.from_hi_lo(*x)), mpmath.mpf(y))
            assert mpf(got) == want, (x, y, str(got))


# ---------------------------------------------------------------------------------
# Complex128 overloads, and Python numbers taken as complex

Z = C(F("0.5"), F("-1.25"))
W = C(F("1.5"), F("0.25"))  # the second argument of the binary ones
# complex to complex; the moduli (complex to real) are tested below
COMPLEX_FUNCTIONS = [f.name for f in FUNCTIONS if f.complex == "COMPLEX"]


@pytest.mark.parametrize("name", COMPLEX_FUNCTIONS)
def test_complex128_overloads(name):
    args = (Z, W)[: function_table.by_name(name).arity]
    with mpmath.workprec(200):
        got = getattr(tavrel, name)(*args)
        assert type(got) is C
        want = COMPLEX_REFERENCE[name](*map(mpc, args))
        assert abs(mpc(got) - want) <= abs(want) * mpmath.mpf(2) ** -100, (name, str(got))


def test_modulus_overloads():
    assert {f.name for f in FUNCTIONS if f.complex == "MODULUS"} == {"abs", "abs_sqr", "arg"}
    assert type(tavrel.abs(C(3, 4))) is F and fbits(tavrel.abs(C(3, 4))) == (bits(5.0), bits(0.0))
    assert fbits(tavrel.abs_sqr(C(3, 4))) == (bits(25.0), bits(0.0))
    assert fbits(tavrel.abs(C(1e200, 0))) == (bits(1e200), bits(0.0))
    assert fbits(tavrel.abs_sqr(C(1e200, 0))) == (bits(float("inf")), bits(0.0))
    # an infinite part wins over a NaN part (cabs is hypot), as in CPython's abs of a complex
    for part_re, part_im in ((INF, NAN), (NAN, -INF), (-INF, 1.0)):
        assert abs(complex(part_re, part_im)) == INF
        assert fbits(tavrel.abs(C(part_re, part_im))) == (bits(INF), bits(0.0))
    assert math.isnan(tavrel.abs(C(NAN, 1.0)).hi) and math.isnan(tavrel.abs(C(0.0, NAN)).hi)
    with mpmath.workprec(200):
        z = C(F("0.1"), F("-2.5e-3"))
        want = abs(mpc(z))
        assert abs(mpf(tavrel.abs(z)) - want) <= want * mpmath.mpf(2) ** -104
        # parts near 3e-200: the squares underflow, the modulus keeps its precision
        tiny = C(3e-200, 4e-200)
        want = abs(mpc(tiny))
        assert abs(mpf(tavrel.abs(tiny)) - want) <= want * mpmath.mpf(2) ** -104
        assert abs(mpf(tavrel.abs(tiny)) / mpmath.mpf("5e-200") - 1) < mpmath.mpf(1e-16)


def test_overload_results_of_the_examples():
    s = tavrel.sin(0.5)
    assert type(s) is C and cbits(s) == (fbits(tavrel.sin(F(0.5))), (bits(0.0), bits(0.0)))
    assert type(tavrel.sin(F(0.5))) is F
    s = tavrel.sin(1 + 2j)
    assert type(s) is C and cbits(s) == cbits(tavrel.sin(C(1, 2)))
    assert str(s) == "3.1657785132161681467407346171919 + 1.9596010414216058970703520499893i"
    a = tavrel.abs(-2.0)
    assert type(a) is F and fbits(a) == (bits(2.0), bits(0.0))
    a = tavrel.abs(F(-2))  # both halves negated: lo -0.0
    assert type(a) is F and fbits(a) == (bits(2.0), bits(-0.0))


# The inverse functions of complex numbers against CPython's cmath, the oracle for the
# rounded results: over a grid of parts at and beside the branch points, on both sides
# of the cuts (signed zeros), huge, tiny, infinite and NaN, the high half of each part is
# cmath's result within a few ulps, and zeros, infinities and NaNs are the same, signs
# included. Where cmath raises (the poles of atanh and atan), C's infinities.
INVERSE = [
    f.name
    for f in FUNCTIONS
    if f.complex == "COMPLEX" and f.name in ("asin", "acos", "atan", "asinh", "acosh", "atanh")
]
GRID = [0.0, 1e-300, 1e-20, 0.5, 1.0, 1 + 2.0**-52, 2.0, 1e20, 1e300, INF]
GRID = GRID + [-v for v in GRID] + [NAN]


def same_as_cmath(got, want):
    if math.isnan(want) or math.isnan(got):
        return math.isnan(want) and math.isnan(got)
    if want == 0 or math.isinf(want) or got == 0 or math.isinf(got):
        return got == want and math.copysign(1, got) == math.copysign(1, want)
    return abs(got - want) <= 4 * math.ulp(want)


@pytest.mark.parametrize("name", INVERSE)
def test_complex_inverse_functions_round_to_cmath(name):
    fn, ref = getattr(tavrel, name), getattr(cmath, name)
    for x in GRID:
        for y in GRID:
            got = fn(C(x, y))
            re, im = got.real().hi, got.imag().hi
            try:
                want = ref(complex(x, y))
            except ValueError:  # atanh(+-1 +- 0i) = +-inf +- 0i; atan(+-0 +- i) = +-0 +- i inf
                pole = (x, y) if name == "atanh" else (y, x)
                assert abs(pole[0]) == 1 and pole[1] == 0, (name, x, y)
                inf, zero = math.copysign(INF, pole[0]), math.copysign(0.0, pole[1])
                want = complex(inf, zero) if name == "atanh" else complex(zero, inf)
            assert same_as_cmath(re, want.real) and same_as_cmath(im, want.imag), (name, x, y, re, im, want)


NUMBERS = [0.5, -3, True, 1 + 2j, np.float64(-0.25), np.complex128(0.5 - 1j)]


@pytest.mark.parametrize("name", [f.name for f in FUNCTIONS if f.complex not in ("NONE", "FROM_REALS")])
@pytest.mark.parametrize("number", NUMBERS, ids=[repr(n) for n in NUMBERS])
def test_python_numbers_take_the_complex_overload(name, number):
    fn = getattr(tavrel, name)
    arity = function_table.by_name(name).arity
    got, same = fn(*[number] * arity), fn(*[C(complex(number))] * arity)
    assert type(got) is type(same)
    for g, s in zip(*[r if isinstance(r, tuple) else (r,) for r in (got, same)], strict=True):
        assert type(g) is type(s)
        assert (cbits(g) == cbits(s)) if type(g) is C else (fbits(g) == fbits(s))


REFUSED = [  # name, arguments
    ("exp2", (1.0,)),
    ("log2", (2,)),
    ("exp10", (2.0,)),
    ("pow", (F(1), 2j)),
    ("pow", (F(2), 1.0)),
    ("fmod", (F(1), 1j)),
    ("atan2", (1.0, 1.0)),
    ("floor", (1 + 2j,)),
    ("isnan", (NAN,)),
    ("isinf", (C(1, 2),)),
    ("exp2", (C(1, 2),)),
    ("abs_sqr", (F(1),)),
    ("sin", ("0.5",)),
    ("sin", (None,)),
    ("abs", ("x",)),
    ("sin", (F(1), F(2))),
    ("pow", (F(2),)),
    ("sin", ()),
    ("cos", (10**400,)),
    ("sin", (np.int64(1),)),
]


@pytest.mark.parametrize("name, args", REFUSED, ids=[f"{n}{a!r}" for n, a in REFUSED])
def test_arguments_that_fit_no_overload(name, args):
    with pytest.raises(TypeError):
        getattr(tavrel, name)(*args)


def test_arguments_are_positional_only():
    with pytest.raises(TypeError):
        tavrel.exp(x=F(1))
    with pytest.raises(TypeError):
        tavrel.sin(arg0=F(1))


# ---------------------------------------------------------------------------------
# Constants

CONSTANTS = {  # name: exact value
    "pi": lambda: mpmath.pi,
    "e": lambda: mpmath.e,
    "sqrt2": lambda: mpmath.sqrt(2),
    "ln2": lambda: mpmath.log(2),
}


@pytest.mark.parametrize("name, value", CONSTANTS.items(), ids=CONSTANTS.keys())
def test_constants(name, value):
    # each is the nearest double-double: hi = RN(v), lo = RN(v - hi), from 400 bits
    c = getattr(tavrel, name)
    assert type(c) is F
    with mpmath.workprec(400):
        want = nearest_pair(value())
    assert fbits(c) == fbits(want)


CONSTANT_TEXTS = [
    ("pi", "3.1415926535897932384626433832795"),
    ("e", "2.7182818284590452353602874713526"),
    # hi + lo = 1.41421356237309504880168872420969394...: 0.06 units of the 32nd digit
    # below ...097, closer than the pair's own resolution (half a bit of lo), so the
    # formatter's reading tolerance prints it as ...097, which is also sqrt(2) rounded.
    ("sqrt2", "1.4142135623730950488016887242097"),
    ("ln2", "0.6931471805599453094172321214581"),
]


@pytest.mark.parametrize("name, text", CONSTANT_TEXTS)
def test_constant_texts(name, text):
    assert str(getattr(tavrel, name)) == text


def test_constants_are_shared_mutable_instances():
    pi = tavrel.pi
    assert tavrel.pi is pi and pi is not tavrel.e
    try:
        pi *= F(2)  # doubling and halving are exact
        assert tavrel.pi is pi
        assert str(tavrel.pi) == "6.2831853071795864769252867665590"
    finally:
        pi /= F(2)
    assert fbits(tavrel.pi) == ("400921fb54442d18", "3ca1a62633145c07")


# ---------------------------------------------------------------------------------
# frexp, ldexp and modf: on doubles (lo = 0) they are math's, bit for bit

PART_DOUBLES = [
    1.0,
    -3.5,
    0.1,
    1e300,
    -1e-300,
    5e-324,
    -2.2250738585072014e-308,
    1.7976931348623157e308,
    0.0,
    -0.0,
]


@pytest.mark.parametrize("x", PART_DOUBLES + [math.inf, -math.inf])
def test_frexp_and_modf_of_doubles_are_maths(x):
    m, e = tavrel.frexp(F(x))
    want_m, want_e = math.frexp(x)
    assert (fbits(m), e) == ((bits(want_m), bits(0.0)), want_e if math.isfinite(x) else 0)
    frac, whole = tavrel.modf(F(x))
    want_frac, want_whole = math.modf(x)
    assert (fbits(frac), fbits(whole)) == ((bits(want_frac), bits(0.0)), (bits(want_whole), bits(0.0)))


@pytest.mark.parametrize("x", PART_DOUBLES)
@pytest.mark.parametrize("n", [0, 5, -5, 1023, -1074, 2000, -2000, 10**30, -(10**30)])
def test_ldexp_of_doubles_is_maths(x, n):
    """math.ldexp raises OverflowError where the result overflows; tavrel gives +-inf."""
    try:
        want = math.ldexp(x, n)
    except OverflowError:
        want = math.copysign(math.inf, x)
    assert fbits(tavrel.ldexp(F(x), n)) == (bits(want), bits(0.0))


def test_parts_of_pairs_and_nan():
    x = F.from_hi_lo(2.0**60, -0.25)  # 2^60 - 1/4: the low half carries the fraction
    frac, whole = tavrel.modf(x)
    assert (frac.hi, frac.lo, whole.hi, whole.lo) == (0.75, 0.0, 2.0**60, -1.0)
    m, e = tavrel.frexp(F.from_hi_lo(2.0**100, -(2.0**-10)))  # m's hi 0.5, m just below it
    assert (m.hi, m.lo, e) == (0.5, -(2.0**-111), 101)
    assert fbits(tavrel.ldexp(m, e)) == (bits(2.0**100), bits(-(2.0**-10)))
    assert tavrel.ldexp(x, True).hi == 2.0**61  # any int-like, as math.ldexp takes bool
    with pytest.raises(TypeError):
        tavrel.ldexp(x, 1.0)
    m, e = tavrel.frexp(F("nan"))
    assert math.isnan(m.hi) and e == 0
    assert all(math.isnan(p.hi) for p in tavrel.modf(F("nan")))


def test_sincos_is_sin_and_cos_bit_for_bit():
    """Over signed zeros, tiny and huge values, values near multiples of pi/2 (where the
    reductions switch) and non-finite ones."""
    xs = [0.0, -0.0, 1e-300, -0.3, 0.7853981633974483, 1.5707963267948966, 3.0, -7.5, 1e6, 2.0**60, 1e300]
    values = [F(x) for x in xs] + [
        F.from_hi_lo(1.5707963267948966, 6.123233995736766e-17),
        F("inf"),
        F("nan"),
    ]
    for x in values:
        s, c = tavrel.sincos(x)
        assert (fbits(s), fbits(c)) == (fbits(tavrel.sin(x)), fbits(tavrel.cos(x))), str(x)


def test_nroot_forms_and_int_argument():
    """n = 2 is sqrt's bits; an exact root is exact; ints past C's int raise OverflowError
    (a root of 2^40 is not that of 2^31 - 1, unlike ldexp's saturation)."""
    x = F.from_hi_lo(2.0, 1e-17)
    assert fbits(tavrel.nroot(x, 2)) == fbits(tavrel.sqrt(x))
    assert fbits(tavrel.nroot(F(-32), 5)) == (bits(-2.0), bits(0.0))
    assert math.isnan(tavrel.nroot(F(-32), 4).hi) and math.isnan(tavrel.nroot(F(2), 0).hi)
    assert tavrel.nroot(F(0.0), -3).hi == math.inf
    for n in (2**31, -(2**31) - 1, 10**40):
        with pytest.raises(OverflowError):
            tavrel.nroot(x, n)
    with pytest.raises(TypeError):
        tavrel.nroot(x, 3.0)


# ---------------------------------------------------------------------------------------
# polar and rect, as cmath's

SPECIAL_PARTS = [0.0, -0.0, 1.0, -2.5, math.inf, -math.inf, math.nan]


def same_double(a, b):
    return (math.isnan(a) and math.isnan(b)) or bits(a) == bits(b)


def test_polar_is_abs_and_atan2_with_cmaths_special_values():
    for re_ in SPECIAL_PARTS + [1e308, 3e-320]:
        for im in SPECIAL_PARTS + [1e308, -3e-320]:
            z = C(F(re_), F(im))
            r, phi = tavrel.polar(z)
            assert fbits(phi) == fbits(tavrel.atan2(F(im), F(re_)))
            if not (math.isinf(re_) or math.isinf(im)):  # abs gives NaN beside an infinity
                assert fbits(r) == fbits(tavrel.abs(z))
            want_r, want_phi = cmath.polar(complex(re_, im))
            assert same_double(r.hi, want_r) and same_double(phi.hi, want_phi), (re_, im, r.hi, phi.hi)
    r, phi = tavrel.polar(1 - 1j)  # a Python complex, as cmath.polar takes
    with mpmath.workprec(300):
        assert abs(mpf(r) - mpmath.sqrt(2)) < mpmath.mpf(2) ** -104
        assert abs(mpf(phi) + mpmath.pi / 4) < mpmath.mpf(2) ** -104


def test_rect_special_values_are_cmaths():
    """Where cmath.rect raises ValueError (a finite non-zero or infinite r with an infinite
    phi) the parts are NaN, as C gives them."""
    for r in SPECIAL_PARTS:
        for phi in SPECIAL_PARTS:
            z = tavrel.rect(F(r), F(phi))
            try:
                want = cmath.rect(r, phi)
            except ValueError:
                want = None
            if want is None:
                assert math.isnan(z.real().hi) or math.isinf(z.real().hi), (r, phi)
                assert math.isnan(z.imag().hi), (r, phi)
            elif math.isfinite(r) and math.isfinite(phi) and r != 0 and phi != 0:
                # cmath's r cos phi is rounded twice: the parts agree to a double's precision
                assert cmath.isclose(complex(z.real().hi, z.imag().hi), want, rel_tol=1e-15), (r, phi)
            else:
                got = (z.real().hi, z.imag().hi)
                assert same_double(got[0], want.real) and same_double(got[1], want.imag), (r, phi, got, want)


def test_rect_is_r_cos_and_r_sin_and_inverts_polar():
    x = F.from_hi_lo(2.5, 1e-17)
    for phi in (F("0.7"), F(-3), F("1e5"), F.from_hi_lo(1.5707963267948966, 6.123233995736766e-17)):
        z = tavrel.rect(x, phi)
        s, c = tavrel.sincos(phi)
        assert cbits(z) == (fbits(x * c), fbits(x * s))
    z = C(F("-1.25"), F("0.3"))
    back = tavrel.rect(*tavrel.polar(z))
    with mpmath.workprec(300):
        for got, want in ((back.real(), z.real()), (back.imag(), z.imag())):
            assert abs(mpf(got) - mpf(want)) <= abs(mpf(want)) * mpmath.mpf(2) ** -100
