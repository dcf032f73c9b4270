"""The Complex128 type: constructor overloads and keywords, parts, text, operators
with Python numbers converted on the right, in-place identity, copying and pickling;
the complex functions and arithmetic at the ends of the double range against mpmath."""

import cmath
import copy
import math
import os
import pickle
import random
from decimal import Decimal

import mpmath
import numpy as np
import pytest

import tavrel
from helpers import bits, bound, from_bits, nearest_pair, pair_bits as fbits, value as exact

C = tavrel.Complex128
F = tavrel.Float128
NAN = float("nan")
INF = float("inf")
ZERO = (bits(0.0), bits(0.0))


def cbits(z):
    """((re hi, re lo), (im hi, im lo)) as bit patterns."""
    return (fbits(z.real()), fbits(z.imag()))


def dbits(d):
    """A double as a Float128 pair: the double and a zero low half."""
    return (bits(d), bits(0.0))


class FloatSubclass(float):
    pass


class ComplexSubclass(complex):
    pass


THIRD = F(1) / F(3)


# ---------------------------------------------------------------------------------
# Construction


def test_member_registration_order():
    names = [
        n
        for n in C.__dict__
        if not n.startswith("_")
        or n
        in (
            "__init__",
            "__str__",
            "__repr__",
            "__add__",
            "__sub__",
            "__mul__",
            "__truediv__",
            "__iadd__",
            "__isub__",
            "__imul__",
            "__itruediv__",
        )
    ]
    assert names == [
        "__init__",
        "real",
        "imag",
        "to_string",
        "__str__",
        "__repr__",
        "__add__",
        "__sub__",
        "__mul__",
        "__truediv__",
        "__iadd__",
        "__isub__",
        "__imul__",
        "__itruediv__",
    ]


CONSTRUCTED = [  # id, args, kwargs, expected parts
    ("none", (), {}, (ZERO, ZERO)),
    ("one_float", (2.5,), {}, (dbits(2.5), ZERO)),
    ("two_ints", (1, 2), {}, (dbits(1.0), dbits(2.0))),
    ("bool", (True,), {}, (dbits(1.0), ZERO)),
    ("float_subclass", (FloatSubclass(0.1),), {}, (dbits(0.1), ZERO)),
    ("numpy_float", (np.float64(-0.0), np.float64(3)), {}, (dbits(-0.0), dbits(3.0))),
    # converting pass: anything float() or an index conversion accepts
    ("numpy_int", (np.int64(7),), {}, (dbits(7.0), ZERO)),
    ("decimal", (Decimal("0.5"), Decimal("-1")), {}, (dbits(0.5), dbits(-1.0))),
    ("keywords", (), {"real": 1.0, "imag": -3.0}, (dbits(1.0), dbits(-3.0))),
    ("keywords_swapped", (), {"imag": 4, "real": 2}, (dbits(2.0), dbits(4.0))),
    ("imag_keyword_only", (1.5,), {"imag": 2.5}, (dbits(1.5), dbits(2.5))),
    ("one_float128_keeps_lo", (THIRD,), {}, (fbits(THIRD), ZERO)),
    ("two_float128", (THIRD, -THIRD), {}, (fbits(THIRD), fbits(-THIRD))),
    ("float128_keywords", (), {"imag": THIRD, "real": F(2)}, (dbits(2.0), fbits(THIRD))),
    ("complex", (1 + 2j,), {}, (dbits(1.0), dbits(2.0))),
    ("complex_subclass", (ComplexSubclass(-0.5, 0.1),), {}, (dbits(-0.5), dbits(0.1))),
    ("numpy_complex", (np.complex128(3 - 4j),), {}, (dbits(3.0), dbits(-4.0))),
]


@pytest.mark.parametrize("args, kwargs, want", [c[1:] for c in CONSTRUCTED], ids=[c[0] for c in CONSTRUCTED])
def test_constructors(args, kwargs, want):
    assert cbits(C(*args, **kwargs)) == want


REFUSED = [  # id, args, kwargs
    ("float_then_float128", (1.0, F(2)), {}),
    ("float128_then_float", (F(1), 2.0), {}),
    ("float128_then_int", (F(1), 2), {}),
    ("text", ("1",), {}),
    ("none_value", (None,), {}),
    ("three_args", (1, 2, 3), {}),
    ("complex_and_float", (1 + 2j, 1.0), {}),
    ("complex_by_keyword", (), {"real": 1j}),
    ("unknown_keyword", (), {"re": 1.0}),
    ("complex128", (C(1, 2),), {}),
    ("huge_int", (10**400,), {}),
    ("list", ([1.0, 2.0],), {}),
]


@pytest.mark.parametrize("args, kwargs", [c[1:] for c in REFUSED], ids=[c[0] for c in REFUSED])
def test_arguments_that_fit_no_constructor(args, kwargs):
    with pytest.raises(TypeError):
        C(*args, **kwargs)


def test_parts_are_methods_returning_new_float128():
    z = C(1, 2)
    assert callable(z.real) and not isinstance(z.real, (float, F))
    r = z.real()
    assert type(r) is F and type(z.imag()) is F
    r += F(1)
    assert cbits(z) == (dbits(1.0), dbits(2.0))


# ---------------------------------------------------------------------------------
# Text

TEXTS = [  # id, value, text
    ("zero", C(), "0.0000000000000000000000000000000 + 0.0000000000000000000000000000000i"),
    ("minus", C(1, -2), "1.0000000000000000000000000000000 - 2.0000000000000000000000000000000i"),
    (
        "negative_real",
        C(-1.5, 0.25),
        "-1.5000000000000000000000000000000 + 0.2500000000000000000000000000000i",
    ),
    (
        "negative_zero_imag",
        C(0.5, -0.0),
        "0.5000000000000000000000000000000 + 0.0000000000000000000000000000000i",
    ),
    ("thirds", C(THIRD, -THIRD), "0.3333333333333333333333333333333 - 0.3333333333333333333333333333333i"),
    ("nan_imag", C(1, NAN), "1.0000000000000000000000000000000 + nani"),
    ("infinities", C(-INF, -INF), "-inf - infi"),
]


@pytest.mark.parametrize("z, want", [c[1:] for c in TEXTS], ids=[c[0] for c in TEXTS])
def test_text(z, want):
    assert str(z) == want
    assert repr(z) == want
    assert z.to_string() == want


# ---------------------------------------------------------------------------------
# Operators

A = C(THIRD, F("-2.5e-7"))
OPERANDS = [C(F("0.1"), F(5)), C(7.25, -0.5), C(1, 1)]
OPS = ["__add__", "__sub__", "__mul__", "__truediv__"]


def test_arithmetic_known_answers():
    assert cbits(C(1, 2) * C(3, 4)) == (dbits(-5.0), dbits(10.0))
    assert cbits(C(1, 2) + C(3, 4)) == (dbits(4.0), dbits(6.0))
    assert cbits(C(1, 2) - C(3, 4)) == (dbits(-2.0), dbits(-2.0))
    # the nearest double-doubles to 0.44 and 0.08
    assert cbits(C(1, 2) / C(3, 4)) == (
        ("3fdc28f5c28f5c29", "bc447ae147ae147b"),
        ("3fb47ae147ae147b", "bc3eb851eb851eb8"),
    )


def test_division_by_zero_gives_nan_parts():
    z = C(1, 2) / C(0, 0)
    assert str(z) == "nan + nani"


RIGHT_NUMBERS = [  # id, Python number, the Complex128 it stands for
    ("float", 2.0, C(2.0, 0.0)),
    ("int", 3, C(3.0, 0.0)),
    ("bool", True, C(1.0, 0.0)),
    ("complex", 1j, C(0.0, 1.0)),
    ("float_subclass", FloatSubclass(-0.75), C(-0.75, 0.0)),
    ("complex_subclass", ComplexSubclass(0.5, -2), C(0.5, -2.0)),
    ("numpy_float", np.float64(0.1), C(0.1, 0.0)),
    ("numpy_complex", np.complex128(1.5 + 0.25j), C(1.5, 0.25)),
]


@pytest.mark.parametrize("op", OPS)
@pytest.mark.parametrize("number, same", [c[1:] for c in RIGHT_NUMBERS], ids=[c[0] for c in RIGHT_NUMBERS])
def test_python_numbers_convert_on_the_right(op, number, same):
    assert cbits(getattr(A, op)(number)) == cbits(getattr(A, op)(same))


def test_conversion_examples():
    assert cbits(C(1, 2) + 2.0) == (dbits(3.0), dbits(2.0))
    assert cbits(C(1, 2) + 1j) == (dbits(1.0), dbits(3.0))


@pytest.mark.parametrize("other", [F(1), "x", None, [1.0], 10**400])
def test_operands_that_do_not_convert(other):
    z = C(1, 2)
    for op in OPS:
        assert getattr(z, op)(other) is NotImplemented
    with pytest.raises(TypeError):
        z + other
    with pytest.raises(TypeError):
        z *= other
    assert cbits(z) == (dbits(1.0), dbits(2.0))


@pytest.mark.parametrize("left", [2.0, 2, 1j, F(2)])
def test_python_number_on_the_left_raises(left):
    with pytest.raises(TypeError):
        left + C(1, 2)
    with pytest.raises(TypeError):
        left * C(1, 2)


def test_unary_operators_and_value_equality_but_no_ordering():
    z = C(1, 2)
    assert cbits(-z) == (fbits(-F(1)), fbits(-F(2)))  # as Float128 negates, lo -0.0
    assert fbits(abs(C(3, 4))) == fbits(F(5))
    with pytest.raises(TypeError):
        _ = z < C(3, 4)
    assert z == C(1, 2) and not (z != C(1, 2))  # equality is by value
    with pytest.raises(TypeError):
        hash(z)


@pytest.mark.parametrize("op", OPS)
@pytest.mark.parametrize("right", [C(0.1, -3), 2.0, 1 - 1j])
def test_in_place_operators_keep_the_instance(op, right):
    a = C(THIRD, F(2))
    alias = a
    expected = getattr(C(THIRD, F(2)), op)(right)
    result = getattr(a, op.replace("__", "__i", 1))(right)
    assert result is alias
    assert cbits(alias) == cbits(expected)


def test_in_place_statement_changes_every_reference():
    a = C(1, 2)
    alias = a
    a *= 1j
    assert a is alias and str(alias) == (
        "-2.0000000000000000000000000000000 + 1.0000000000000000000000000000000i"
    )


# ---------------------------------------------------------------------------------
# Copying and pickling

SPECIAL_PARTS = [  # (re hi, re lo), (im hi, im lo) bit patterns
    (("7ff4000000000123", "fff8000000000001"), ("8000000000000000", "0000000000000000")),
    (("8000000000000000", "8000000000000000"), ("fff0000000000000", "0000000000000000")),
    (("3ff0000000000000", "3ff0000000000000"), ("3fb999999999999a", "bc5999999999999a")),
    (("0000000000000001", "8000000000000000"), ("7ff8000000000000", "3ff0000000000000")),
]


def from_parts(parts):
    (rh, rl), (ih, il) = parts
    return C(F.from_hi_lo(from_bits(rh), from_bits(rl)), F.from_hi_lo(from_bits(ih), from_bits(il)))


@pytest.mark.parametrize("parts", SPECIAL_PARTS)
def test_copies_keep_every_bit(parts):
    z = from_parts(parts)
    assert cbits(z) == parts
    copies = [copy.copy(z), copy.deepcopy(z), copy.deepcopy([z])[0]]
    copies += [pickle.loads(pickle.dumps(z, protocol)) for protocol in range(2, 6)]
    for c in copies:
        assert type(c) is C and c is not z
        assert cbits(c) == parts


def test_copy_is_independent():
    z = C(1, 2)
    w = copy.copy(z)
    w += C(1, 1)
    assert cbits(z) == (dbits(1.0), dbits(2.0))


def test_bad_pickle_state_is_refused():
    z = C.__new__(C)
    with pytest.raises(ValueError):
        z.__setstate__(b"\0" * 16)


# ---------------------------------------------------------------------------------
# The ends of the range: parts whose cosh or sinh, products or intermediate sums leave
# the double range although the result does not, and parts about e^-2|x| times the
# other, each against mpmath at 400 bits.

M = 1.7976931348623157e308
SQRT2_2_511 = float.fromhex("0x1.6a09e667f3bccp+511")  # just below sqrt(2) 2^511


def dd(hi, lo=0.0):
    return F.from_hi_lo(hi, lo)


fx = float.fromhex
HALF_PI = fx("0x1.921fb54442d18p+0")  # the double nearest pi/2


def exact_c(z):
    return mpmath.mpc(exact(z.real()), exact(z.imag()))


EDGES = [  # id, function, arguments, mpmath reference
    ("sin_0_800i", tavrel.sin, (C(0, 800),), mpmath.sin),
    ("sin_1e-300_720i", tavrel.sin, (C(1e-300, 720),), mpmath.sin),
    ("sin_subnormal_1400i", tavrel.sin, (C(5e-324, 1400),), mpmath.sin),
    ("sin_-3.1_-712.5i", tavrel.sin, (C(dd(-3.1, 1e-16), dd(-712.5, -3e-14)),), mpmath.sin),
    ("sin_1_1500i", tavrel.sin, (C(1, 1500),), mpmath.sin),
    ("cos_1e-300_-730i", tavrel.cos, (C(1e-300, -730),), mpmath.cos),
    ("cos_3_711i", tavrel.cos, (C(3, 711),), mpmath.cos),
    ("sinh_710.5_1i", tavrel.sinh, (C(710.5, 1),), mpmath.sinh),
    ("sinh_-720_1e-300i", tavrel.sinh, (C(-720, 1e-300),), mpmath.sinh),
    ("cosh_710.5_2.352i", tavrel.cosh, (C(710.5, 2.352),), mpmath.cosh),
    ("cosh_-745_3i", tavrel.cosh, (C(dd(-745, 1e-14), dd(3)),), mpmath.cosh),
    ("tanh_711", tavrel.tanh, (C(711, 0),), mpmath.tanh),
    ("tanh_1000_-2.32i", tavrel.tanh, (C(1000, -2.32),), mpmath.tanh),
    ("tanh_11.6_-3i", tavrel.tanh, (C(11.6, -3),), mpmath.tanh),
    ("tanh_20_1.25i", tavrel.tanh, (C(dd(20, 1e-15), dd(1.25, -1e-17)),), mpmath.tanh),
    ("tanh_38.1_2i", tavrel.tanh, (C(38.1, 2),), mpmath.tanh),
    ("tanh_38.3_2i", tavrel.tanh, (C(38.3, 2),), mpmath.tanh),
    ("tanh_-100_0.7i", tavrel.tanh, (C(-100, 0.7),), mpmath.tanh),
    ("tanh_379.9_1i", tavrel.tanh, (C(379.9, 1),), mpmath.tanh),
    ("tan_1000i", tavrel.tan, (C(0, 1000),), mpmath.tan),
    ("tan_1_1e73i", tavrel.tan, (C(1, 1e73),), mpmath.tan),
    ("tan_1_20i", tavrel.tan, (C(1, 20),), mpmath.tan),
    ("tan_1_40i", tavrel.tan, (C(1, 40),), mpmath.tan),
    ("tan_0.5_-12i", tavrel.tan, (C(0.5, -12),), mpmath.tan),
    ("tan_-2_37.9i", tavrel.tan, (C(dd(-2, 1e-17), dd(37.9)),), mpmath.tan),
    ("div_huge_by_1_plus_i", C.__truediv__, (C(1e308, 1e308), C(1, 1)), lambda a, b: a / b),
    ("div_largest_by_itself", C.__truediv__, (C(M, M), C(M, M)), lambda a, b: a / b),
    ("div_1e300_by_1e308", C.__truediv__, (C(1e300, 1e300), C(1e308, 1e308)), lambda a, b: a / b),
    (
        "div_tiny_by_tiny",
        C.__truediv__,
        (C(dd(1e-300, 1e-317), dd(3e-300)), C(2e-300, -1e-300)),
        lambda a, b: a / b,
    ),
    ("mul_terms_overflow", C.__mul__, (C(M, M), C(2, 1.5)), lambda a, b: a * b),
    ("mul_conjugates_at_the_top", C.__mul__, (C(M, M), C(M, -M)), lambda a, b: a * b),
    (
        "mul_cancelling_near_top",
        C.__mul__,
        (C(dd(M, -(2.0**960)), dd(0.75 * M, 2.0**955)), C(dd(1.5, 1e-17), dd(1.9, -1e-17))),
        lambda a, b: a * b,
    ),
    ("abs_sum_of_squares_at_the_top", tavrel.abs, (C(SQRT2_2_511, SQRT2_2_511),), abs),
    # each part on its own: small parts of tan and tanh (no cancelling quotient), tiny
    # parts beside pi/2, quotients whose numerators cancel or whose divisor parts lie far
    # apart, products whose terms cancel
    ("tan_half_pi_subnormal_imag", tavrel.tan, (C(HALF_PI, fx("0x0.012688b70e62bp-1022")),), mpmath.tan),
    ("tan_1_10i", tavrel.tan, (C(1, 10),), mpmath.tan),
    ("tanh_10_1i", tavrel.tanh, (C(10, 1),), mpmath.tanh),
    ("tan_0.3_1.5i", tavrel.tan, (C(0.3, 1.5),), mpmath.tan),
    ("tanh_-2.5_0.4i", tavrel.tanh, (C(dd(-2.5, 1e-17), dd(0.4)),), mpmath.tanh),
    ("tanh_-7_0.1i", tavrel.tanh, (C(-7, 0.1),), mpmath.tanh),
    ("tanh_subnormal_-half_pi", tavrel.tanh, (C(fx("0x0.0004499187d3ep-1022"), -HALF_PI),), mpmath.tanh),
    (
        "tanh_1e-300_near_half_pi",
        tavrel.tanh,
        (C(dd(1e-300), dd(HALF_PI, fx("0x1.1a62633145c07p-54"))),),
        mpmath.tanh,
    ),
    ("div_1e300i_by_1e10", C.__truediv__, (C(0, 1e300), C(1e10, 1e-300)), lambda a, b: a / b),
    (
        "div_divisor_parts_2^1016_apart",
        C.__truediv__,
        (C(1.3 * 2.0**-500, 1.7 * 2.0**516), C(dd(2.0**400, 2.0**340), dd(1.5 * 2.0**-616))),
        lambda a, b: a / b,
    ),
    ("div_1_1e300i_by_1e5", C.__truediv__, (C(1, 1e300), C(1e5, 1e-305)), lambda a, b: a / b),
    (
        "div_zero_divisor_part_tiny_quotient",
        C.__truediv__,
        (
            C(
                dd(fx("-0x1.8484d877aecd1p-1003")),
                dd(fx("0x1.16d3470ef67f1p+391"), fx("-0x1.f2d37675720e4p+337")),
            ),
            C(dd(fx("0x1.c52965efe951ep-649"), fx("0x1.754ccda596950p-706")), dd(0)),
        ),
        lambda a, b: a / b,
    ),
    (
        "div_ratio_underflows",
        C.__truediv__,
        (C(0, 2.0**991), C(-(2.0**365), -(2.0**-799))),
        lambda a, b: a / b,
    ),
    (
        "div_cancelling_numerator",
        C.__truediv__,
        (C(-0.3171, -0.3167), C(-0.1336, -0.1339)),
        lambda a, b: a / b,
    ),
    ("mul_cancelling", C.__mul__, (C(2.96, 3.41), C(-4.52, -3.91)), lambda a, b: a * b),
    (
        "mul_cancel_to_2^-120",
        C.__mul__,
        (C(dd(1, 2.0**-60), dd(1, 2.0**-59)), C(dd(1, 2.0**-60), dd(1))),
        lambda a, b: a * b,
    ),
    (
        "mul_cancel_near_top",
        C.__mul__,
        (C(dd(1.5 * 2.0**1000, 2.0**940), dd(1.5 * 2.0**1000)), C(dd(1), dd(1, 2.0**-70))),
        lambda a, b: a * b,
    ),
]


def check_part(got, want, name):
    """got (Float128) against want (mpf): +-inf where the true part overflows, else within
    2^-100 of it (of 2^-969 for a part below that, where the low half is subnormal)."""
    if abs(want) > mpmath.mpf(M) * (1 + mpmath.mpf(2) ** -54):
        assert got.hi == math.copysign(math.inf, want), name
        return
    assert math.isfinite(got.hi), name
    bound = mpmath.mpf(2) ** -100 * max(abs(want), mpmath.mpf(2) ** -969)
    assert abs(exact(got) - want) <= bound, (name, got.hi, got.lo, mpmath.nstr(want, 20))


@pytest.mark.parametrize("fn, args, ref", [c[1:] for c in EDGES], ids=[c[0] for c in EDGES])
def test_ends_of_the_range_against_mpmath(fn, args, ref):
    with mpmath.workprec(400):
        want = ref(*(exact_c(a) for a in args))
        got = fn(*args)
        if isinstance(got, F):
            check_part(got, want, "value")
        else:
            check_part(got.real(), want.real, "real")
            check_part(got.imag(), want.imag, "imag")


# Known answers of the circular and hyperbolic functions: parts inside [-3, 3], parts
# where cosh or sinh of one part is near overflow, and either side of 11.5, where tan
# and tanh change form; against mpmath at 400 bits, within the contract's bound relative
# to the modulus (docs/accuracy.toml: parts in [-3, 3], elsewhere the error of the real
# exponential they are built from on top, and of the real sine and cosine of a large
# angle).
KNOWN_ARGS = [
    C(dd(0.7, 1e-17), dd(-1.3, 3e-17)),
    C(-2.5, 0.125),
    C(11.25, -3.0),
    C(3.0, -11.25),
    C(709.5, 0.5),
    C(-0.5, -710.25),
    C(11.5, 0),
    C(-40, 0),
    C(300, 0),
    C(709.9, 0),
    C(0, 11.5),
    C(0, -40),
    C(0, 300),
    C(0, 709.9),
    # sinh and cosh of a part are taken together: the series of sinh below 1e-4
    # beside cosh from the exponential, and both from e^-x below -672
    C(dd(3e-5, 1e-22), dd(-2.0)),
    C(dd(1.5), dd(-9.5e-5, 2e-21)),
    C(dd(-680.5, 1e-14), dd(0.25)),
    C(0.75, -700.125),
]
KNOWN_FUNCS = ["sin", "cos", "tan", "sinh", "cosh", "tanh"]


@pytest.mark.parametrize("name", KNOWN_FUNCS)
@pytest.mark.parametrize("z", KNOWN_ARGS, ids=lambda z: f"{z.real().hi}{z.imag().hi:+}i")
def test_circular_and_hyperbolic_known_answers(name, z):
    limit = bound("complex_" + name, "parts in [-3,3]")
    if max(abs(z.real().hi), abs(z.imag().hi)) > 3:
        limit += bound("exp", "[700,709.78]")
    angle = z.real() if name in ("sin", "cos", "tan") else z.imag()
    if abs(angle.hi) > 100:  # the real sine and cosine hold 2^-71 relative there
        limit = bound("sin", "[1e3,1e15]")
    with mpmath.workprec(400):
        want = getattr(mpmath, name)(exact_c(z))
        got = exact_c(getattr(tavrel, name)(z))
        if mpmath.isinf(want.real) or mpmath.isinf(want.imag) or abs(want) > M:
            return  # cosh of the real axis at 709.9 and such: overflow is checked elsewhere
        err = abs(got - want) / abs(want)
        assert err <= mpmath.mpf(limit.numerator) / limit.denominator, (name, mpmath.nstr(err * 2**106, 5))


def test_signed_zeros_beside_overflow():
    # a zero factor gives a zero signed as in C, not 0 inf = NaN
    z = tavrel.sin(C(0, 800))
    assert bits(z.real().hi) == bits(0.0)
    z = tavrel.cos(C(0, 800))
    assert bits(z.imag().hi) == bits(-0.0)
    # tanh(1000 - 2.32i): the imaginary part 5.1e-869 underflows to +0; tan(i 1000) is i
    assert cbits(tavrel.tanh(C(1000, -2.32))) == (dbits(1.0), dbits(0.0))
    assert cbits(tavrel.tan(C(0, 1000))) == (dbits(0.0), dbits(1.0))


_X = F(1.3407807929942596e154)  # sqrt(DBL_MAX), rounded: its square is 1.797...e308


@pytest.mark.xfail(
    math.isinf((_X * _X).hi),
    strict=True,
    reason="the core product overflows for products within 2^-26 of DBL_MAX",
)
def test_squared_modulus_just_below_overflow():
    with mpmath.workprec(400):
        check_part(tavrel.abs_sqr(C(_X, F(0))), exact(_X) ** 2, "abs_sqr")


# ---------------------------------------------------------------------------------
# The special values of C99 Annex G (G.6.2.4 to G.6.2.6 for sinh, cosh, tanh; sin, cos
# and tan by sin z = -i sinh(iz), cos z = cosh(iz), tan z = -i tanh(iz)), signed zeros
# included, against CPython's cmath, which follows them. A NaN part must be NaN (its
# sign is not significant); zeros and infinities must match with their signs; finite
# non-zero parts must lie within 4 ulps of cmath's.


def same_part(got, want, ignore_sign=False):
    if math.isnan(want):
        return math.isnan(got)
    if math.isnan(got) or (not ignore_sign and math.copysign(1, got) != math.copysign(1, want)):
        return False
    if want == 0 or math.isinf(want):
        return abs(got) == abs(want)
    return abs(got - want) <= 4 * math.ulp(want)


GRID = [0.0, -0.0, 0.7, -2.3, 1e-300, -30.0, INF, -INF, NAN]


@pytest.mark.parametrize("name", KNOWN_FUNCS)
def test_special_values_where_c_fixes_every_sign(name):
    # C leaves a sign open, or raises the invalid flag, only where the part that sin,
    # cos and tan take their sine of (x), or sinh, cosh and tanh that of (y), is infinite
    # or NaN; the sign of a zero beside a NaN part is open as well.
    circular = name in ("sin", "cos", "tan")
    for x in GRID:
        for y in GRID:
            if math.isfinite(x) and math.isfinite(y) and x != 0 and y != 0:
                continue
            if not math.isfinite(x if circular else y):
                continue
            w = getattr(cmath, name)(complex(x, y))
            r = getattr(tavrel, name)(C(x, y))
            got = (r.real().hi, r.imag().hi)
            ok = same_part(got[0], w.real, math.isnan(w.imag)) and same_part(
                got[1], w.imag, math.isnan(w.real)
            )
            assert ok, (name, x, y, got, (w.real, w.imag))


def cmath_test_rows(names=KNOWN_FUNCS):
    """The rows of CPython's cmath test data for the functions names (by default the six
    circular and hyperbolic ones): (id, function, x, y, real, imag, flags), or None where
    the test package is not installed."""
    try:
        import test
    except ImportError:
        return None
    path = os.path.join(os.path.dirname(test.__file__), "mathdata", "cmath_testcases.txt")
    if not os.path.exists(path):
        return None
    rows = []
    with open(path) as f:
        for line in f:
            w = line.split()
            if len(w) >= 7 and w[1] in names and w[4] == "->":
                rows.append((w[0], w[1], float(w[2]), float(w[3]), float(w[5]), float(w[6]), w[7:]))
    return rows


def test_every_row_of_cpython_cmath_test_data():
    rows = cmath_test_rows()
    if rows is None:
        pytest.skip("CPython's test package (Lib/test/mathdata) is not installed")
    bad = []
    for ident, name, x, y, re, im, flags in rows:
        r = getattr(tavrel, name)(C(x, y))
        if not (
            same_part(r.real().hi, re, "ignore-real-sign" in flags)
            and same_part(r.imag().hi, im, "ignore-imag-sign" in flags)
        ):
            bad.append((ident, (r.real().hi, r.imag().hi), (re, im)))
    assert len(rows) >= 500 and not bad, bad


def random_part(rnd):
    """A Float128 with a random exponent over the whole range (zero now and then), a
    random sign and a random low half."""
    if rnd.random() < 0.05:
        return dd(0.0)
    hi = rnd.choice((1.0, -1.0)) * 2.0 ** min(rnd.uniform(-1074, 1024), 1023.99)
    lo = math.ulp(hi) * rnd.uniform(-0.5, 0.5) if abs(hi) >= 2.0**-1020 else 0.0
    return dd(hi, lo if abs(lo) >= 2.0**-1022 else 0.0)


@pytest.mark.parametrize("op", ["mul", "div"])
def test_each_part_of_products_and_quotients_within_its_bound(op):
    # parts over the whole exponent range, half of them next to each other (so that
    # the terms of a part cancel), each part against mpmath within the contract's
    # per-part bound, relative to the part or to 2^-969 below it
    rnd = random.Random(19)
    limit = bound("complex_" + op, "each part, whole range")
    limit = mpmath.mpf(limit.numerator) / limit.denominator
    with mpmath.workprec(400):
        for i in range(400):
            a, b = C(random_part(rnd), random_part(rnd)), C(random_part(rnd), random_part(rnd))
            if i % 2:  # the real part of a b, the imaginary part of a / b cancel
                t = rnd.uniform(-1, 1) * 2.0 ** -rnd.uniform(0, 50)
                a = C(dd(1.7), dd(2.3, 1e-17))
                b = C(dd(2.3 * (1 + t)), dd(1.7)) if op == "mul" else C(dd(1.7 * (1 + t)), dd(2.3))
            if op == "div" and b.real().hi == 0 and b.imag().hi == 0:
                continue
            za, zb = exact_c(a), exact_c(b)
            want = za * zb if op == "mul" else za / zb
            got = a * b if op == "mul" else a / b
            for part, w in ((got.real(), want.real), (got.imag(), want.imag)):
                if abs(w) > mpmath.mpf(M):
                    assert math.isinf(part.hi), (i, op)
                    continue
                err = abs(exact(part) - w) / max(abs(w), mpmath.mpf(2) ** -969)
                assert err <= limit, (i, op, mpmath.nstr(err * 2**106, 5))


# ---------------------------------------------------------------------------------
# The square root, logarithms and exponential: CPython's cmath test data (the special
# values of C99 Annex G, with C's values where cmath raises, and values next to the
# branch cuts), symmetry under conjugation bit for bit, and each part against mpmath
# over the whole range, next to |z| = 1 and next to the cut along the negative axis.

ELEMENTARY = ["sqrt", "log", "log10", "exp"]


def test_every_row_of_cpython_cmath_test_data_for_sqrt_log_exp():
    rows = cmath_test_rows(ELEMENTARY)
    if rows is None:
        pytest.skip("CPython's test package (Lib/test/mathdata) is not installed")
    bad = []
    for ident, name, x, y, re, im, flags in rows:
        r = getattr(tavrel, name)(C(x, y))
        if not (
            same_part(r.real().hi, re, "ignore-real-sign" in flags)
            and same_part(r.imag().hi, im, "ignore-imag-sign" in flags)
        ):
            bad.append((ident, (r.real().hi, r.imag().hi), (re, im)))
    assert len(rows) >= 500 and not bad, bad


@pytest.mark.parametrize("name", ELEMENTARY)
def test_conjugate_arguments_give_conjugate_results(name):
    # f(conj z) = conj f(z) in every bit of the high halves (the sign of a zero part
    # included: C99 G.6.3, G.6.4, the sign of a zero imaginary part picks the side of the
    # cut) and in the value of the low halves, whose zeros carry no sign of the result
    rnd = random.Random(23)
    f = getattr(tavrel, name)

    def key(w):
        return [(bits(p.hi), p.lo) for p in (w.real(), w.imag())]

    for _ in range(300):
        z = C(random_part(rnd), random_part(rnd) if rnd.random() < 0.8 else dd(rnd.choice((0.0, -0.0))))
        assert key(f(tavrel.conj(z))) == key(tavrel.conj(f(z))), (name, str(z))


def elementary_reference(name, z):
    """The mpmath value of name at z (not zero), with C's sign of a zero imaginary part,
    which mpmath does not hold: f(x - i0) = conj f(x + i0)."""
    f = {"sqrt": mpmath.sqrt, "log": mpmath.log, "log10": mpmath.log10, "exp": mpmath.exp}[name]
    y = z.imag().hi
    w = f(exact_c(z))
    if y == 0 and math.copysign(1, y) < 0 and name != "exp":
        w = mpmath.conj(w)
    return w


def unit_circle_point(rnd):
    """x in [-1, 1] and y the pair nearest sqrt((1 + t)^2 - x^2), |t| from 2^-2 to 2^-110."""
    x = dd(rnd.uniform(-1, 1), rnd.uniform(-1, 1) * 2.0**-54)
    t = rnd.choice((1, -1)) * mpmath.mpf(2) ** -rnd.uniform(2, 110)
    y = mpmath.sqrt(max((1 + t) ** 2 - exact(x) ** 2, mpmath.mpf(0)))
    return C(x, F.from_hi_lo(*nearest_pair(y * rnd.choice((1, -1)))))


def cut_point(rnd):
    """Next to the negative real axis: x below zero, y tiny (zero now and then)."""
    x = dd(-(10.0 ** rnd.uniform(-5, 5)))
    y = 0.0 if rnd.random() < 0.1 else rnd.choice((1, -1)) * 2.0 ** -rnd.uniform(20, 1074)
    return C(x, dd(math.copysign(y, rnd.choice((1.0, -1.0)))))


def exp_point(rnd):
    """x anywhere exp may stay finite or reach past it, y anywhere."""
    x = rnd.choice((rnd.uniform(-3, 3), rnd.uniform(-760, 760), rnd.choice((1, -1)) * rnd.uniform(700, 1500)))
    return C(dd(x, x * rnd.uniform(-1, 1) * 2.0**-54), random_part(rnd))


POINTS = {  # name: the generators of its arguments, with the contract region they fall in
    "sqrt": [(random_part, "each part, whole range"), (cut_point, "each part, whole range")],
    "log": [(random_part, "each part, whole range"), (unit_circle_point, "each part, |z| next to 1")],
    "log10": [(random_part, "each part, whole range"), (unit_circle_point, "each part, |z| next to 1")],
    "exp": [(exp_point, "each part, whole range")],
}


@pytest.mark.parametrize("name", ELEMENTARY)
def test_each_part_of_sqrt_log_exp_within_its_bound(name):
    rnd = random.Random(29)
    with mpmath.workprec(400):
        for draw, region in POINTS[name]:
            limit = bound("complex_" + name, region)
            limit = mpmath.mpf(limit.numerator) / limit.denominator
            for _ in range(300):
                z = draw(rnd) if draw is not random_part else C(random_part(rnd), random_part(rnd))
                if name != "exp" and z.real().hi == 0 and z.imag().hi == 0:
                    continue  # log 0: the special values above
                want = elementary_reference(name, z)
                got = getattr(tavrel, name)(z)
                for part, w in ((got.real(), want.real), (got.imag(), want.imag)):
                    if abs(w) > mpmath.mpf(M) * (1 + mpmath.mpf(2) ** -54):
                        assert part.hi == math.copysign(math.inf, w), (name, str(z))
                        continue
                    err = abs(exact(part) - w) / max(abs(w), mpmath.mpf(2) ** -969)
                    assert err <= limit, (name, region, str(z), mpmath.nstr(err * 2**106, 5))


@pytest.mark.parametrize(
    "n_over_d",
    [
        1.0,  # |x| = |y|: the last reference angle, and where the parts swap
        1 - 2.0**-52,
        0.5 / 128,  # halfway between the first two reference angles
        (64.5 + 2.0**-40) / 128,  # just past halfway, j rounds up
        (64.5 - 2.0**-40) / 128,
        2.0**-899,  # just above the quotient of the tiny angles
        2.0**-901,
        3.0**-20,
    ],
)
def test_argument_where_its_reduction_changes_path(n_over_d):
    # the smaller part over the larger in every octant (both orders, all signs), with low
    # halves, against atan2 at 400 bits
    limit = bound("complex_arg", "parts in [-3,3]")
    limit = mpmath.mpf(limit.numerator) / limit.denominator
    d = dd(1.75, 3e-17)
    n = dd(1.75 * n_over_d, -1.75 * n_over_d * 2e-17)
    with mpmath.workprec(400):
        for sx in (1.0, -1.0):
            for sy in (1.0, -1.0):
                for z in (C(d * F(sx), n * F(sy)), C(n * F(sx), d * F(sy))):
                    want = mpmath.atan2(exact(z.imag()), exact(z.real()))
                    err = abs(exact(tavrel.arg(z)) - want) / abs(want)
                    assert err <= limit, (n_over_d, str(z), mpmath.nstr(err * 2**106, 5))


def test_argument_conjugate_and_projection():
    # the argument as cmath.phase: of a real x, +0 or pi by its sign (-0 included)
    assert fbits(tavrel.arg(F(-0.0))) == fbits(tavrel.pi)
    assert fbits(tavrel.arg(F(-2.5))) == fbits(tavrel.pi)
    assert fbits(tavrel.arg(F(3))) == (bits(0.0), bits(0.0))
    assert math.isnan(tavrel.arg(F(NAN)).hi)
    for x in GRID:
        for y in GRID:
            assert same_part(tavrel.arg(C(x, y)).hi, cmath.phase(complex(x, y))), (x, y)
    # the conjugate: both halves of the imaginary part negated, the real part untouched
    z = C(dd(1.5, 1e-17), dd(-2.0, 3e-17))
    assert cbits(tavrel.conj(z)) == (fbits(z.real()), fbits(-z.imag()))
    assert fbits(tavrel.conj(dd(-0.5, 1e-18))) == fbits(dd(-0.5, 1e-18))
    # the projection: z itself while both parts are finite, +inf + i0 (signed as y)
    # where either is infinite, NaN beside it included
    assert cbits(tavrel.proj(z)) == cbits(z)
    assert cbits(tavrel.proj(C(-INF, -2.0))) == (dbits(INF), dbits(-0.0))
    assert cbits(tavrel.proj(C(NAN, INF))) == (dbits(INF), dbits(0.0))
    assert math.isnan(tavrel.proj(C(NAN, 1.0)).real().hi)
    assert fbits(tavrel.proj(F(-INF))) == (bits(INF), bits(0.0))
    assert fbits(tavrel.proj(dd(2.0, 1e-17))) == fbits(dd(2.0, 1e-17))


# ---------------------------------------------------------------------------------
# The power: the operator and the module function agree, small integer exponents are
# CPython's repeated products, and z^w against mpmath (of the modulus) where the
# contract bounds it.


def test_power_operator_is_the_module_function():
    z = C(dd(1.25, 1e-17), dd(-0.5, 3e-18))
    for w in (C(0.5, -1.5), 2, 2.5, -3, F(0.75), 1 + 2j):
        assert cbits(z**w) == cbits(tavrel.pow(z, w)), w
    # a Float128 exponent is the real exponent w + i0
    assert cbits(tavrel.pow(z, F(0.75))) == cbits(tavrel.pow(z, C(F(0.75), F(0))))
    # small integers by products: z^2 is z z, z^3 is z (z z) in CPython's order, exactly
    assert cbits(z**2) == cbits(z * z)
    assert cbits(z**3) == cbits(z * (z * z))
    assert cbits(z**-1) == cbits(C(1, 0) / z)
    with pytest.raises(TypeError):
        tavrel.pow(F(2), C(1, 1))  # a real base with a complex exponent: no overload


@pytest.mark.parametrize("n", [2, 3, 5, 8, -1, -4])
def test_small_integer_powers_match_cpython(n):
    rnd = random.Random(31 + n)
    for _ in range(50):
        z = complex(rnd.uniform(-3, 3), rnd.uniform(-3, 3))
        r, w = C(z) ** n, z**n
        # CPython multiplies in double: within a few ulps of its modulus
        assert abs(complex(r.real().hi, r.imag().hi) - w) <= 16 * 2.0**-52 * abs(w), (z, n)


def power_at_small_angle(r):
    """z with |z| in [1e-3, 1e3] and |arg z| <= 4/|w|, w real with |w| in [1, 100]."""
    w = r.choice((1, -1)) * r.uniform(1, 100)
    x = 10.0 ** r.uniform(-3, 3)
    return C(dd(x), dd(x * r.uniform(-1, 1) * 4 / abs(w))), C(dd(w), dd(0))


def power_of_large_angle(r):
    """z with parts in [-3, 3] and w such that w log z = a + ib, |a| <= 700, |b| up to 1e6."""
    z = C(r.uniform(-3, 3), r.uniform(-3, 3))
    t = mpmath.mpc(r.uniform(-700, 700), r.choice((1, -1)) * 10.0 ** r.uniform(0.6, 6))
    w = t / mpmath.log(exact_c(z))
    return z, C(F.from_hi_lo(*nearest_pair(w.real)), F.from_hi_lo(*nearest_pair(w.imag)))


POW_REGIONS = {  # contract region: draw (z, w)
    "parts in [-3,3]": lambda r: (
        C(r.uniform(-3, 3), r.uniform(-3, 3)),
        C(r.uniform(-3, 3), r.uniform(-3, 3)),
    ),
    "integer |n|<=8": lambda r: (C(r.uniform(-3, 3), r.uniform(-3, 3)), C(float(r.randint(-8, 8)), 0)),
    # |z| in [1e-3, 1e3] at an angle of at most 4/|w|, |w log z| up to 700
    "real w, |w arg z|<=4": lambda r: power_at_small_angle(r),
    "|w log z| up to 1e6": lambda r: power_of_large_angle(r),
}


@pytest.mark.parametrize("region", list(POW_REGIONS))
def test_power_within_its_bound(region):
    rnd = random.Random(37)
    limit = bound("complex_pow", region)
    limit = mpmath.mpf(limit.numerator) / limit.denominator
    with mpmath.workprec(400):
        for _ in range(200):
            z, w = POW_REGIONS[region](rnd)
            want = mpmath.power(exact_c(z), exact_c(w))
            if not mpmath.mpf(2) ** -960 < abs(want) < mpmath.mpf(M) / 2:
                continue
            err = abs(exact_c(tavrel.pow(z, w)) - want) / abs(want)
            assert err <= limit, (region, str(z), str(w), mpmath.nstr(err * 2**106, 5))
