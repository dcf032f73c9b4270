"""Truth, abs, unary plus, ** and exact integer ratios of Float128, truth of Complex128,
and the module's version."""

import math
import os
import re
import tomllib
from fractions import Fraction

import pytest

import tavrel
from helpers import bits, pair_bits

F = tavrel.Float128
C = tavrel.Complex128
NAN = float("nan")
INF = float("inf")
TINY = 5e-324
ROOT = os.path.join(os.path.dirname(__file__), "..", "..")


@pytest.mark.parametrize(
    "x, want",
    [
        (F(), False),
        (F(-0.0), False),
        (F.from_hi_lo(0.0, -0.0), False),
        (F(TINY), True),
        (F(-1), True),
        (F("nan"), True),
        (F("-inf"), True),
        (F.from_hi_lo(0.0, 1e-300), True),  # unnormalised: its value is not zero
        (F.from_hi_lo(1.0, -1.0), False),  # unnormalised pair whose value is zero
        (F.from_hi_lo(INF, -INF), True),  # NaN as a sum
    ],
)
def test_truth_is_false_exactly_for_zero(x, want):
    assert bool(x) is want
    assert (not x) is (not want)


@pytest.mark.parametrize(
    "z, want",
    [
        (C(), False),
        (C(-0.0, -0.0), False),
        (C(0.0, TINY), True),
        (C(TINY, 0.0), True),
        (C(NAN, 0.0), True),
        (C(F(0), F.from_hi_lo(0.0, 1e-300)), True),
        (C(F.from_hi_lo(2.0, -2.0), F(0)), False),
        (C(F.from_hi_lo(INF, -INF), F(0)), True),
    ],
)
def test_complex_truth_is_false_exactly_for_zero(z, want):
    assert bool(z) is want


def test_a_zero_accumulator_is_falsy_in_a_condition():
    acc = F(1) - F(1)
    assert ("taken" if acc else "zero") == "zero"


PAIRS = [  # (hi, lo): normalised, unnormalised, ends of the range, signed zeros
    (1.0, 0.0),
    (-0.0, 0.0),
    (0.0, -0.0),
    (0.1, -5.551115123125783e-18),
    (1.0, 2.0**-1000),
    (-3.0, 2.0**-60),
    (2.0**1023 * 1.5, 2.0**970),
    (1.7976931348623157e308, -(2.0**969)),
    (TINY, 0.0),
    (-TINY * 3, TINY),
    (2.0**-1022, -TINY),
    (1e300, 1e280),
    (3.0, 1.0),
    (1.0, -1.0),
    (5.0, 3.0),
    (2.0**60, -1.0),
    (-1.5, -(2.0**-80)),
    (123456789.0, 0.25),
    (1.0, 2.0**60),
    (-1.0, 2.0**60),
    (0.0, -0.75),
    (-6.0, 2.0),
]


@pytest.mark.parametrize("hi, lo", PAIRS)
def test_integer_ratio_is_the_exact_value_in_lowest_terms(hi, lo):
    n, d = F.from_hi_lo(hi, lo).as_integer_ratio()
    assert type(n) is int and type(d) is int
    assert Fraction(n, d) == Fraction(hi) + Fraction(lo)
    assert d > 0 and math.gcd(n, d) == 1


def test_integer_ratio_of_random_pairs():
    import random

    rng = random.Random(4)
    for _ in range(3000):
        hi = rng.uniform(-2, 2) * 2.0 ** rng.randint(-1074, 1023)
        lo = (
            rng.uniform(-2, 2) * 2.0 ** rng.randint(-1074, 1023)
            if rng.random() < 0.3
            else hi * rng.uniform(-1, 1) * 2.0 ** rng.randint(-110, -50)
        )
        if math.isinf(hi) or math.isinf(lo):
            continue
        n, d = F.from_hi_lo(hi, lo).as_integer_ratio()
        assert Fraction(n, d) == Fraction(hi) + Fraction(lo) and math.gcd(n, d) == 1


@pytest.mark.parametrize("d", [0.0, -0.0, 0.1, -2.5, 1e300, TINY, 2.0**-1022, 7.0])
def test_integer_ratio_of_a_double_is_floats(d):
    assert F(d).as_integer_ratio() == d.as_integer_ratio()


def test_integer_ratio_of_text_is_the_stored_value_not_the_decimal():
    x = F("0.1")
    assert Fraction(*x.as_integer_ratio()) == Fraction(x.hi) + Fraction(x.lo)
    assert Fraction(*x.as_integer_ratio()) != Fraction(1, 10)
    assert abs(Fraction(*x.as_integer_ratio()) - Fraction(1, 10)) < Fraction(1, 10**33)


@pytest.mark.parametrize(
    "x, error",
    [
        (F("nan"), ValueError),
        (F("inf"), OverflowError),
        (F("-inf"), OverflowError),
        (F.from_hi_lo(1.0, NAN), ValueError),
        (F.from_hi_lo(1.0, INF), OverflowError),
    ],
)
def test_integer_ratio_of_non_finite_values_raises_like_float(x, error):
    with pytest.raises(error):
        x.as_integer_ratio()


@pytest.mark.parametrize(
    "hi, lo", [(-2.5, 1e-17), (2.5, -1e-17), (-0.0, 0.0), (0.0, 0.0), (-INF, 0.0), (NAN, 0.0), (-TINY, 0.0)]
)
def test_abs_and_plus_match_the_module_function_and_give_new_instances(hi, lo):
    x = F.from_hi_lo(hi, lo)
    a, p = abs(x), +x
    assert pair_bits(a) == pair_bits(tavrel.abs(x))
    assert pair_bits(p) == pair_bits(x)
    assert a is not x and p is not x
    p += F(1)
    assert pair_bits(x) == (bits(hi), bits(lo))


@pytest.mark.parametrize(
    "x, y",
    [
        (F(2), F("0.5")),
        (F("1.5"), F(-3)),
        (tavrel.e, tavrel.pi),
        (F(0), F(0)),
        (F(-8), F(1) / F(3)),
        (F(10), F(300)),
    ],
)
def test_power_operator_is_pow(x, y):
    assert pair_bits(x**y) == pair_bits(tavrel.pow(x, y))


def test_power_with_a_python_number_raises_like_the_other_operators():
    x = F(2)
    for other in (2, 2.0, 0.5):
        assert x.__pow__(other) is NotImplemented
        with pytest.raises(TypeError):
            x**other
        with pytest.raises(TypeError):
            other**x
    with pytest.raises(TypeError):
        pow(x, F(2), F(3))


def test_in_place_power_changes_the_shared_instance():
    x = F(3)
    alias = x
    x **= F(2)
    assert x is alias and pair_bits(x) == pair_bits(tavrel.pow(F(3), F(2)))


def test_version_is_the_project_version():
    with open(os.path.join(ROOT, "pyproject.toml"), "rb") as f:
        project = tomllib.load(f)["project"]["version"]
    with open(os.path.join(ROOT, "CMakeLists.txt")) as f:
        cmake = f.read()
    m = re.search(r"project\(tavrel VERSION ([0-9.]+)", cmake)
    assert tavrel.__version__ == project == m.group(1)
