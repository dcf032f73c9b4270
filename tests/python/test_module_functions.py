"""The module functions over Float128 and Complex128, their overload order and the
conversion of Python numbers into the complex overloads, the constants, and the
registration order of the module's attributes."""

import re
from fractions import Fraction

import mpmath
import numpy as np
import pytest

import tavrel
from helpers import bits

F = tavrel.Float128
C = tavrel.Complex128
NAN = float("nan")


def fbits(x):
    return (bits(x.hi), bits(x.lo))


def cbits(z):
    return (fbits(z.real()), fbits(z.imag()))


def mpf(x):
    return mpmath.mpf(x.hi) + mpmath.mpf(x.lo)


def mpc(z):
    return mpmath.mpc(mpf(z.real()), mpf(z.imag()))


# ---------------------------------------------------------------------------------
# Registration order


def test_module_attributes_in_registration_order():
    pickle_factories = ("_float128_from_state", "_complex128_from_state")
    registered = [n for n in vars(tavrel) if not n.startswith("__") and n not in pickle_factories]
    assert registered == [
        "Float128",
        "Complex128",
        "exp",
        "log",
        "pow",
        "sin",
        "cos",
        "tan",
        "sinh",
        "cosh",
        "tanh",
        "sqrt",
        "abs",
        "floor",
        "ceil",
        "trunc",
        "round",
        "fmod",
        "atan",
        "atan2",
        "asin",
        "acos",
        "isnan",
        "isinf",
        "abs_sqr",
        "pi",
        "e",
        "sqrt2",
        "ln2",
        "add_arrays",
        "sub_arrays",
        "mul_arrays",
        "div_arrays",
        "sin_arrays",
        "cos_arrays",
        "exp_arrays",
        "log_arrays",
        "sqrt_arrays",
        "tan_arrays",
        "atan_arrays",
        "asin_arrays",
        "acos_arrays",
        "sinh_arrays",
        "cosh_arrays",
        "tanh_arrays",
        "abs_arrays",
        "neg_arrays",
        "floor_arrays",
        "ceil_arrays",
        "trunc_arrays",
        "round_arrays",
        "pow_arrays",
        "atan2_arrays",
        "fmod_arrays",
        "isnan_arrays",
        "isinf_arrays",
        "set_num_threads",
        "get_num_threads",
        "SUM_BLOCK_ROWS",
        "sum_arrays",
        "dot_arrays",
        "sum_blocks",
        "dot_blocks",
        "from_float64",
        "to_float64",
        "from_strings",
        "to_strings",
    ]
    assert isinstance(F, type) and isinstance(C, type) and type(tavrel.pi) is F


TWO_OVERLOADS = {
    "sin": "Complex128",
    "cos": "Complex128",
    "tan": "Complex128",
    "sinh": "Complex128",
    "cosh": "Complex128",
    "tanh": "Complex128",
    "abs": "Float128",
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
REAL_CASES = [  # name, arguments, mpmath reference
    ("exp", (X,), mpmath.exp),
    ("log", (F("2.5"),), mpmath.log),
    ("pow", (F("2.5"), X), mpmath.power),
    ("sin", (X,), mpmath.sin),
    ("cos", (X,), mpmath.cos),
    ("tan", (X,), mpmath.tan),
    ("sinh", (X,), mpmath.sinh),
    ("cosh", (X,), mpmath.cosh),
    ("tanh", (X,), mpmath.tanh),
    ("sqrt", (F("2.5"),), mpmath.sqrt),
    ("abs", (Y,), abs),
    ("floor", (F("-2.5"),), mpmath.floor),
    ("ceil", (F("-2.5"),), mpmath.ceil),
    ("trunc", (F("-2.5"),), lambda v: mpmath.mpf(int(v))),
    ("round", (F("-2.5"),), lambda v: mpmath.sign(v) * mpmath.floor(abs(v) + 0.5)),  # halves away
    ("fmod", (F("7.25"), F("-2")), lambda a, b: a - b * int(a / b)),  # sign of the dividend
    ("atan", (X,), mpmath.atan),
    ("atan2", (X, Y), mpmath.atan2),
    ("asin", (X,), mpmath.asin),
    ("acos", (Y,), mpmath.acos),
]


@pytest.mark.parametrize("name, args, ref", REAL_CASES, ids=[c[0] for c in REAL_CASES])
def test_float128_overloads(name, args, ref):
    with mpmath.workprec(200):
        got = getattr(tavrel, name)(*args)
        assert type(got) is F
        want = ref(*[mpf(a) for a in args])
        assert abs(mpf(got) - want) <= abs(want) * mpmath.mpf(2) ** -100, (name, str(got))


def test_sqrt_two_is_not_the_constant():
    assert fbits(tavrel.sqrt(F(2))) == ("3ff6a09e667f3bcd", "bc9bdd3413b26458")
    assert fbits(tavrel.sqrt2) == ("3ff6a09e667f3bcd", "bc9bdd3413b26456")


def test_predicates():
    cases = [
        ("isnan", F("nan"), True),
        ("isnan", F("inf"), False),
        ("isinf", F("-inf"), True),
        ("isinf", F.from_hi_lo(1.0, float("inf")), False),
        ("isnan", F(1), False),
    ]
    for name, x, want in cases:
        assert getattr(tavrel, name)(x) is want, (name, str(x))


# ---------------------------------------------------------------------------------
# Complex128 overloads, and Python numbers taken as complex

Z = C(F("0.5"), F("-1.25"))
COMPLEX_CASES = [
    ("sin", mpmath.sin),
    ("cos", mpmath.cos),
    ("tan", mpmath.tan),
    ("sinh", mpmath.sinh),
    ("cosh", mpmath.cosh),
    ("tanh", mpmath.tanh),
]


@pytest.mark.parametrize("name, ref", COMPLEX_CASES, ids=[c[0] for c in COMPLEX_CASES])
def test_complex128_overloads(name, ref):
    with mpmath.workprec(200):
        got = getattr(tavrel, name)(Z)
        assert type(got) is C
        want = ref(mpc(Z))
        assert abs(mpc(got) - want) <= abs(want) * mpmath.mpf(2) ** -100, (name, str(got))


def test_modulus_overloads():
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


@pytest.mark.parametrize("name", list(TWO_OVERLOADS) + ["abs_sqr"])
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
        man, exp = mpmath.mpf(value()).man_exp
    v = Fraction(int(man)) * Fraction(2) ** int(exp)  # int(): gmpy2 gives mpz
    hi = v.numerator / v.denominator  # int / int rounds to nearest, ties to even
    lo_exact = v - Fraction(hi)
    assert fbits(c) == (bits(hi), bits(lo_exact.numerator / lo_exact.denominator))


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
