"""The module functions over Float128 and Complex128 (every function of the function
table), their overload order and the conversion of Python numbers into the complex
overloads, the constants, and the module's attributes in their groups."""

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
    pickle_factories = ("_float128_from_state", "_complex128_from_state")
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
    "copysign": (X, Y),
    "fmin": (X, Y),
    "fmax": (X, Y),
    "fdim": (X, Y),  # 1.0
    "nextafter": (X, Y),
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
        assert type(got) is F
        want = REAL[name](*[mpf(a) for a in args])
        assert abs(mpf(got) - want) <= abs(want) * mpmath.mpf(2) ** -100, (name, str(got))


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
# complex to complex; the moduli (complex to real) are tested below
COMPLEX_FUNCTIONS = [f.name for f in FUNCTIONS if f.complex == "COMPLEX"]


@pytest.mark.parametrize("name", COMPLEX_FUNCTIONS)
def test_complex128_overloads(name):
    with mpmath.workprec(200):
        got = getattr(tavrel, name)(Z)
        assert type(got) is C
        want = COMPLEX_REFERENCE[name](mpc(Z))
        assert abs(mpc(got) - want) <= abs(want) * mpmath.mpf(2) ** -100, (name, str(got))


def test_modulus_overloads():
    assert {f.name for f in FUNCTIONS if f.complex == "MODULUS"} == {"abs", "abs_sqr"}
    assert type(tavrel.abs(C(3, 4))) is F and fbits(tavrel.abs(C(3, 4))) == (bits(5.0), bits(0.0))
    assert fbits(tavrel.abs_sqr(C(3, 4))) == (bits(25.0), bits(0.0))
    assert fbits(tavrel.abs(C(1e200, 0))) == (bits(1e200), bits(0.0))
    assert fbits(tavrel.abs_sqr(C(1e200, 0))) == (bits(float("inf")), bits(0.0))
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


NUMBERS = [0.5, -3, True, 1 + 2j, np.float64(-0.25), np.complex128(0.5 - 1j)]


@pytest.mark.parametrize("name", [f.name for f in FUNCTIONS if f.complex != "NONE"])
@pytest.mark.parametrize("number", NUMBERS, ids=[repr(n) for n in NUMBERS])
def test_python_numbers_take_the_complex_overload(name, number):
    fn = getattr(tavrel, name)
    got, same = fn(number), fn(C(complex(number)))
    assert type(got) is type(same)
    if type(got) is C:
        assert cbits(got) == cbits(same)
    else:
        assert fbits(got) == fbits(same)


REFUSED = [  # name, arguments
    ("exp", (1.0,)),
    ("log", (2,)),
    ("sqrt", (2.0,)),
    ("pow", (2.0, F(1))),
    ("pow", (F(2), 1.0)),
    ("fmod", (F(1), 1j)),
    ("atan2", (1.0, 1.0)),
    ("floor", (1 + 2j,)),
    ("isnan", (NAN,)),
    ("isinf", (C(1, 2),)),
    ("exp", (C(1, 2),)),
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
