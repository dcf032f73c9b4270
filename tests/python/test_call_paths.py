"""The two routes of a module function call: the arguments the module reads itself
(Float128, Complex128, exact Python float, int and complex, an exact int for an int
parameter) and the rest, which pybind11 reads (instances of subclasses of float, int
and complex, NumPy scalars, keywords). Both give the same bits, and the second the
same errors as ever."""

import numpy as np
import pytest

import tavrel
from helpers import FUNCTIONS, pair_bits

F = tavrel.Float128
C = tavrel.Complex128

MODULE_FUNCTIONS = [f for f in FUNCTIONS if f.real != "OPERATOR"]
NUMBER_TAKERS = [f for f in MODULE_FUNCTIONS if f.complex in ("COMPLEX", "MODULUS", "TO_REALS")]


def result_bits(r):
    if isinstance(r, tuple):
        return tuple(result_bits(x) for x in r)
    if isinstance(r, C):
        return "C", pair_bits(r.real()), pair_bits(r.imag())
    if isinstance(r, F):
        return "F", pair_bits(r)
    return type(r).__name__, r


NUMBERS = [  # exact Python numbers (read by the module) and the same value pybind11 reads
    (0.375, np.float64(0.375)),
    (-1.25, np.float64(-1.25)),
    (1, True),
    (0.5 - 0.25j, np.complex128(0.5 - 0.25j)),
]


@pytest.mark.parametrize("f", NUMBER_TAKERS, ids=lambda f: f.name)
def test_exact_numbers_give_the_bits_of_their_subclasses(f):
    fn = getattr(tavrel, f.name)
    for i, (exact, other) in enumerate(NUMBERS):
        j = (i + 1) % len(NUMBERS)
        exact_args = [exact, NUMBERS[j][0]][: f.arity]
        other_args = [other, NUMBERS[j][1]][: f.arity]
        assert result_bits(fn(*exact_args)) == result_bits(fn(*other_args)), exact_args
        # and the Complex128 each number stands for
        as_complex = [C(complex(a)) for a in exact_args]
        assert result_bits(fn(*exact_args)) == result_bits(fn(*as_complex)), exact_args


BINARY_COMPLEX = [f for f in MODULE_FUNCTIONS if f.complex == "COMPLEX" and f.arity == 2]


@pytest.mark.parametrize("f", BINARY_COMPLEX, ids=lambda f: f.name)
def test_binary_complex_forms_by_the_second_argument(f):
    fn = getattr(tavrel, f.name)
    z = C(F("0.7"), F("-0.3"))
    # a number second argument is taken as complex, a number first argument too
    assert result_bits(fn(z, 2.5)) == result_bits(fn(z, C(2.5, 0)))
    assert result_bits(fn(0.5j, F(3))) == result_bits(fn(C(0, 0.5), F(3)))
    with pytest.raises(TypeError, match="incompatible function arguments"):
        fn(F(2), z)


class F2(F):
    pass


@pytest.mark.parametrize(
    "f", [f for f in MODULE_FUNCTIONS if f.real in ("FUNCTION", "PREDICATE")], ids=lambda f: f.name
)
def test_real_forms_read_subclasses_and_blank_instances(f):
    fn = getattr(tavrel, f.name)
    values = [F("0.7"), F("0.3"), F("1.1")][: f.arity]
    args = values + ([3] if f.args == "WITH_INT" else [])
    want = result_bits(fn(*args))
    sub = [F2.from_hi_lo(v.hi, v.lo) for v in values]
    assert result_bits(fn(*sub, *args[f.arity :])) == want
    if f.args == "WITH_INT":
        assert result_bits(fn(*values, np.int64(3))) == want  # pybind11's route
    blank = F.__new__(F)  # reads as zero
    zero_args = [blank] + [F()] * (f.arity - 1) + args[f.arity :]
    assert result_bits(fn(*zero_args)) == result_bits(fn(*([F()] * f.arity), *args[f.arity :]))


@pytest.mark.parametrize("f", MODULE_FUNCTIONS, ids=lambda f: f.name)
def test_calls_left_to_pybind11_keep_their_errors(f):
    fn = getattr(tavrel, f.name)
    with pytest.raises(TypeError, match=rf"^{f.name}\(\): incompatible function arguments"):
        fn(F(1), x=F(1))
    with pytest.raises(TypeError, match=rf"^{f.name}\(\): incompatible function arguments"):
        fn()
    with pytest.raises(TypeError, match=rf"^{f.name}\(\): incompatible function arguments"):
        fn("1")


def test_int_arguments_beyond_c_int():
    # ldexp saturates (as math.ldexp); the other int parameters raise OverflowError
    assert pair_bits(tavrel.ldexp(F(1), 10**30)) == pair_bits(F("inf"))
    assert pair_bits(tavrel.ldexp(F(1), -(10**30))) == pair_bits(F(0))
    for f in MODULE_FUNCTIONS:
        if f.args == "WITH_INT" and f.name != "ldexp":
            with pytest.raises(OverflowError):
                getattr(tavrel, f.name)(F(2), 2**40)
    with pytest.raises(TypeError):
        tavrel.ldexp(F(1), 2.0)  # a float is no int, as for math.ldexp


def test_numbers_beyond_the_double_range_are_refused_as_before():
    with pytest.raises(TypeError, match="incompatible function arguments"):
        tavrel.sin(10**400)


CONSTRUCTOR_ROUTES = [  # arguments the module reads, the same value by pybind11's route
    (F, (1.5,), (np.float64(1.5),), {}),
    (F, (3,), (np.int64(3),), {}),
    (F, (" 0.1 ",), (b" 0.1 ",), {}),
    (F, ("1e-400",), (bytearray(b"1e-400"),), {}),
    (C, (1, 2), (np.float64(1), np.float64(2)), {}),
    (C, (1, 2), (), {"real": 1, "imag": 2}),
    (C, (-0.5,), (np.float64(-0.5),), {}),
    (C, (1 - 2j,), (np.complex128(1 - 2j),), {}),
    (C, (F("0.1"),), (F("0.1"), F(0.0)), {}),
    (C, (F("0.1"), F("-0.2")), (), {"real": F("0.1"), "imag": F("-0.2")}),
]


@pytest.mark.parametrize("cls, fast, slow, kwargs", CONSTRUCTOR_ROUTES)
def test_constructors_read_alike_on_both_routes(cls, fast, slow, kwargs):
    assert result_bits(cls(*fast)) == result_bits(cls(*slow, **kwargs))


def test_constructor_errors_and_second_init():
    assert result_bits(F()) == result_bits(F.__new__(F)) and result_bits(C()) == result_bits(C.__new__(C))
    with pytest.raises(ValueError, match="could not convert string to Float128: 'x'"):
        F("x")
    with pytest.raises(TypeError, match="incompatible constructor arguments"):
        F(1, 2)
    with pytest.raises(TypeError, match="incompatible constructor arguments"):
        C(1, F(2))
    for x in (F(1), F(1) + F(0), C(1, 2), C(1, 2) + C(0, 0)):
        before = result_bits(x)
        x.__init__(5)  # an instance that holds its value keeps it
        assert result_bits(x) == before
