"""Equality and ordering of Float128 and Complex128 with each other and with Python
numbers (by exact value), Complex128's negation and modulus, copies and pickles of
subclasses, and the pybind11 instance layout the fast operators rely on."""

import copy
import operator
import pickle
from fractions import Fraction

import numpy as np
import pytest

import tavrel
from helpers import bits, exact, pair_bits

F = tavrel.Float128
C = tavrel.Complex128
NAN = float("nan")
INF = float("inf")

COMPARISONS = [operator.lt, operator.le, operator.eq, operator.ne, operator.gt, operator.ge]

MIXED = [  # id, Float128, Python int or float; finite ones are compared as Fractions
    ("zero_float", F(0), 0.0),
    ("zero_negative_float", F(-0.0), 0.0),
    ("zero_int", F(0), 0),
    ("double_equal", F(0.1), 0.1),
    ("decimal_below_its_double", F("0.1"), 0.1),
    ("low_half_decides", F.from_hi_lo(1.0, -(2.0**-80)), 1),
    ("hi_equal_low_half_positive", F.from_hi_lo(1.0, 2.0**-80), 1.0),
    # a low half of half an ulp: the value is a midpoint, the neighbouring double is not
    ("midpoint_below_a_power_of_two", F.from_hi_lo(1.0, -(2.0**-54)), 1 - 2.0**-53),
    ("midpoint_above", F.from_hi_lo(1.0, 2.0**-53), 1 + 2.0**-52),
    ("midpoint_against_hi", F.from_hi_lo(1.0, 2.0**-53), 1.0),
    ("int_beyond_53_bits", F.from_hi_lo(2.0**60, 1.0), 2**60 + 1),
    ("int_beyond_53_bits_off_by_one", F.from_hi_lo(2.0**60, 1.0), 2**60 + 2),
    ("huge_int_not_rounded", F(2.0**1000), 2**1000 + 1),
    ("huge_int_equal", F(2.0**1000), 2**1000),
    ("int_beyond_double_range", F("1.7e308"), 10**400),
    ("unnormalised_pair", F.from_hi_lo(1.0, 1.0), 2),
    ("bool", F(1), True),
    ("numpy_float", F("0.3"), np.float64(0.3)),
    ("negative_int", F("-7.5"), -8),
]


@pytest.mark.parametrize("x, y", [c[1:] for c in MIXED], ids=[c[0] for c in MIXED])
def test_python_numbers_compare_by_exact_value(x, y):
    want = exact(x)
    other = Fraction(y)
    for op in COMPARISONS:
        assert op(x, y) is op(want, other), op
        assert op(y, x) is op(other, want), op  # reflected


SPECIAL = [  # id, Float128, Python number, the comparisons that hold
    ("nan_against_zero", F("nan"), 0, {operator.ne}),
    ("zero_against_nan", F(0), NAN, {operator.ne}),
    ("inf_against_inf", F("inf"), INF, {operator.eq, operator.le, operator.ge}),
    ("inf_above_any_int", F("inf"), 10**400, {operator.ne, operator.gt, operator.ge}),
    ("max_below_inf", F("1e308"), INF, {operator.ne, operator.lt, operator.le}),
    ("minus_inf_below_int", F("-inf"), -(10**400), {operator.ne, operator.lt, operator.le}),
    ("nan_low_half", F.from_hi_lo(1.0, NAN), 1.0, {operator.ne}),
]


@pytest.mark.parametrize("x, y, true", [c[1:] for c in SPECIAL], ids=[c[0] for c in SPECIAL])
def test_python_numbers_at_nan_and_infinity(x, y, true):
    for op in COMPARISONS:
        assert op(x, y) is (op in true), op


def test_arithmetic_with_python_numbers_stays_an_error():
    for other in (1, 1.0, np.float64(1.0)):
        with pytest.raises(TypeError):
            F(1) + other
        with pytest.raises(TypeError):
            other * F(1)
    assert F(1).__eq__("1") is NotImplemented and F(1) != "1"


COMPLEX_EQUAL = [  # id, Complex128, other, equal
    ("same_value", C(1, 2), C(1, 2), True),
    ("other_imaginary", C(1, 2), C(1, -2), False),
    ("signed_zeros", C(0.0, -0.0), C(-0.0, 0.0), True),
    ("low_half_differs", C(F("0.1"), F(0)), C(0.1, 0), False),
    ("nan_part", C(F("nan"), F(0)), C(F("nan"), F(0)), False),
    ("float128_real", C(F("0.1"), F(0)), F("0.1"), True),
    ("float128_imaginary_not_zero", C(1, 1e-300), F(1), False),
    ("int", C(2, 0), 2, True),
    ("huge_int", C(2.0**1000, 0), 2**1000 + 1, False),
    ("float", C(0.5, -0.0), 0.5, True),
    ("complex", C(1.5, -2), 1.5 - 2j, True),
    ("complex_low_half", C(F("0.1"), F(1)), 0.1 + 1j, False),
    ("numpy_complex", C(1, 2), np.complex128(1 + 2j), True),
    ("text", C(1, 0), "1", False),
]


@pytest.mark.parametrize("z, other, equal", [c[1:] for c in COMPLEX_EQUAL], ids=[c[0] for c in COMPLEX_EQUAL])
def test_complex128_value_equality(z, other, equal):
    assert (z == other) is equal and (z != other) is not equal
    assert (other == z) is equal and (other != z) is not equal


def test_complex128_has_no_ordering_and_no_hash():
    z = C(1, 2)
    for op in (operator.lt, operator.le, operator.gt, operator.ge):
        with pytest.raises(TypeError):
            op(z, C(3, 4))
        with pytest.raises(TypeError):
            op(z, 1)
    with pytest.raises(TypeError):
        hash(z)
    with pytest.raises(TypeError):
        _ = {z}


def cparts(z):
    return pair_bits(z.real()), pair_bits(z.imag())


@pytest.mark.parametrize(
    "z",
    [C(1, -2), C(0.0, -0.0), C(F("nan"), F("-inf")), C(F.from_hi_lo(1.0, 2.0**-70), F.from_hi_lo(-0.0, 0.0))],
)
def test_complex128_negation_flips_every_half(z):
    r, i = cparts(-z)
    assert r == pair_bits(-z.real()) and i == pair_bits(-z.imag())
    minus = -z
    assert cparts(-minus) == cparts(z)


@pytest.mark.parametrize("z", [C(3, 4), C(-0.0, 0.0), C(F("1e300"), F("-1e300")), C(F("inf"), F("nan"))])
def test_complex128_abs_is_the_modulus(z):
    r = abs(z)
    assert type(r) is F
    assert pair_bits(r) == pair_bits(tavrel.abs(z))


class F2(F):
    pass


class C2(C):
    pass


@pytest.mark.parametrize(
    "make", [lambda: F2("0.1"), lambda: C2(F("0.1"), F(-3))], ids=["float128", "complex128"]
)
def test_subclass_copies_keep_class_and_attributes(make):
    x = make()
    x.tag = [1, 2]
    x.me = x
    shallow, deep = copy.copy(x), copy.deepcopy(x)
    pickled = [pickle.loads(pickle.dumps(x, protocol)) for protocol in range(pickle.HIGHEST_PROTOCOL + 1)]
    for y in [shallow, deep, *pickled]:
        assert type(y) is type(x) and y is not x
        assert y.__getstate__() == x.__getstate__() and y.tag == [1, 2]
    assert shallow.tag is x.tag and shallow.me is x  # a shallow copy shares the attributes
    assert deep.tag is not x.tag and deep.me is deep
    assert all(y.me is y for y in pickled)


def test_plain_copies_stay_plain():
    x = F("0.1")
    for y in (copy.copy(x), copy.deepcopy(x)):
        assert type(y) is F and y is not x and pair_bits(y) == pair_bits(x)
    y = copy.copy(x)
    y += F(1)
    assert bits(x.hi) == bits(0.1)


def test_instance_layout_is_the_one_the_operators_use():
    # Raises if pybind11 lays out or frees an instance otherwise than fast_objects.h
    # assumes (a pybind11 upgrade that changes it fails here first).
    tavrel._check_instance_layout()
    made = F(1) + F.from_hi_lo(0.0, 2.0**-60)
    assert pair_bits(made) == (bits(1.0), bits(2.0**-60))
    assert pickle.loads(pickle.dumps(made)).__getstate__() == made.__getstate__()
