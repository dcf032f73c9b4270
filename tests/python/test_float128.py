"""The Float128 type: constructors, text, operators, halves, copying and pickling,
and the accuracy of its text in both directions against exact rational arithmetic."""

import copy
import pickle
import random
import struct
from decimal import Decimal
from fractions import Fraction

import numpy as np
import pytest

import tavrel
from helpers import bits, exact, from_bits, pair_bits

F = tavrel.Float128
NAN = float("nan")
INF = float("inf")


def from_pair_bits(hi, lo):
    return F.from_hi_lo(from_bits(hi), from_bits(lo))


# ---------------------------------------------------------------------------------
# Construction


def test_member_registration_order():
    names = [
        n
        for n in F.__dict__
        if n.startswith("__")
        and n
        not in (
            "__doc__",
            "__module__",
            "__hash__",
            "__getstate__",
            "__setstate__",
            "__copy__",
            "__deepcopy__",
            "__reduce__",
            "__dict__",
            "__weakref__",
        )
    ]
    assert names == [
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
        "__eq__",
        "__ne__",
        "__lt__",
        "__le__",
        "__gt__",
        "__ge__",
        "__neg__",
        "__bool__",
        "__pos__",
        "__abs__",
        "__pow__",
        "__ipow__",
        "__format__",
    ]
    assert list(F.__dict__).index("to_string") < list(F.__dict__).index("__str__")


def test_no_argument_is_zero():
    assert pair_bits(F()) == (bits(0.0), bits(0.0))
    assert str(F()) == "0.0000000000000000000000000000000"
    assert repr(F()) == "Float128('0.0000000000000000000000000000000')"


@pytest.mark.parametrize("arg", [1, 1.0, "1", True, np.float64(1.0), b"1", bytearray(b"1")])
def test_number_and_text_constructors_agree(arg):
    assert F(arg) == F(1)
    assert pair_bits(F(arg)) == (bits(1.0), bits(0.0))


def test_text_gives_the_nearest_double_double_and_a_float_its_own_value():
    assert pair_bits(F("0.1")) == ("3fb999999999999a", "bc5999999999999a")
    assert pair_bits(F(0.1)) == ("3fb999999999999a", bits(0.0))
    assert F("0.1") != F(0.1)
    assert str(F(0.1)) == "0.1000000000000000055511151231257"


@pytest.mark.parametrize("args", [(F(2),), ([1.0],), (10**400,), (1.0, 2.0), (None,), (1j,)])
def test_arguments_that_fit_no_constructor(args):
    with pytest.raises(TypeError):
        F(*args)


ACCEPTED = [  # text, expected (hi, lo) bit patterns
    ("1.5", (bits(1.5), bits(0.0))),
    (" -0.5\n", (bits(-0.5), bits(0.0))),
    ("1e5", (bits(1e5), bits(0.0))),
    (".5", (bits(0.5), bits(0.0))),
    ("5.", (bits(5.0), bits(0.0))),
    ("+7E-0", (bits(7.0), bits(0.0))),
    ("nan", ("7ff8000000000000", bits(0.0))),
    ("-NaN", ("7ff8000000000000", bits(0.0))),
    ("-inf", (bits(-INF), bits(0.0))),
    ("Infinity", (bits(INF), bits(0.0))),
    ("INF", (bits(INF), bits(0.0))),
    ("\u2003 0.75\t", (bits(0.75), bits(0.0))),  # white space as float() strips it
    (b" 2.5 ", (bits(2.5), bits(0.0))),
    (bytearray(b"-1e-1"), ("bfb999999999999a", "3c5999999999999a")),
]


@pytest.mark.parametrize("text, want", ACCEPTED, ids=[repr(t) for t, _ in ACCEPTED])
def test_text_accepted(text, want):
    assert pair_bits(F(text)) == want


REFUSED = [
    "abc",
    "",
    "   ",
    "1,5",
    "0x10",
    "1e5x",
    "nanny",
    "- 5",
    "1.5\x00junk",
    "1_000",
    ".",
    "e5",
    "1e",
    "1e+",
    "+-1",
    "infinit",
    "inf inity",
    "1 5",
    "\ud800",
    b"abc",
    bytearray(b"1.5x"),
]


@pytest.mark.parametrize("text", REFUSED, ids=[repr(t) for t in REFUSED])
def test_text_refused_like_float(text):
    with pytest.raises(ValueError) as err:
        F(text)
    assert str(err.value) == f"could not convert string to Float128: {text!r}"


# ---------------------------------------------------------------------------------
# Text

TEXTS = [  # id, value, str
    ("third", F(1) / F(3), "0.3333333333333333333333333333333"),
    ("third_times_three", F(1) / F(3) * F(3), "1.0000000000000000000000000000000"),
    ("over_zero", F(1) / F(0), "inf"),
    ("zero_over_zero", F(0) / F(0), "nan"),
    ("minus_inf", F("-inf"), "-inf"),
    ("negated_zero", -F(), "-0.0000000000000000000000000000000"),
    ("large", F("-2.5e300"), "-2.5000000000000000000000000000000e+300"),
    ("tiny", F("1e-5"), "1.0000000000000000000000000000000e-5"),
]


@pytest.mark.parametrize("x, want", [c[1:] for c in TEXTS], ids=[c[0] for c in TEXTS])
def test_text(x, want):
    assert str(x) == want
    assert x.to_string() == want
    assert repr(x) == f"Float128('{want}')"


# ---------------------------------------------------------------------------------
# Operators

PAIRS = [
    (F("0.1"), F(3)),
    (F(1) / F(3), F("-2.5e-7")),
    (F("1e300"), F("1e-10")),
    (F.from_hi_lo(1.0, 1.0), F(0)),
]
ARRAY_OF = {
    "__add__": tavrel.add_arrays,
    "__sub__": tavrel.sub_arrays,
    "__mul__": tavrel.mul_arrays,
    "__truediv__": tavrel.div_arrays,
}


@pytest.mark.parametrize("op", list(ARRAY_OF))
@pytest.mark.parametrize("a, b", PAIRS)
def test_operators_agree_with_the_array_functions(op, a, b):
    row = ARRAY_OF[op](np.array([[a.hi, a.lo]]), np.array([[b.hi, b.lo]]))[0]
    got = getattr(a, op)(b)
    assert (bits(got.hi), bits(got.lo)) == (bits(row[0]), bits(row[1]))


@pytest.mark.parametrize("op", ["__iadd__", "__isub__", "__imul__", "__itruediv__"])
def test_in_place_operators_keep_the_instance(op):
    a = F(6)
    alias = a
    expected = getattr(F(6), op.replace("__i", "__"))(F(4))
    result = getattr(a, op)(F(4))
    assert result is alias
    assert pair_bits(alias) == pair_bits(expected)


def test_in_place_statement_keeps_the_instance():
    a = F(1)
    alias = a
    a += F(2)
    assert a is alias and str(alias) == "3.0000000000000000000000000000000"


def test_negation_leaves_the_operand():
    a = F(2)
    assert pair_bits(-a) == (bits(-2.0), bits(-0.0))
    assert pair_bits(a) == (bits(2.0), bits(0.0))


@pytest.mark.parametrize("other", [1.0, 1, np.float64(1.0), "1"])
def test_other_operand_types_are_not_implemented(other):
    a = F(1)
    for op in ("__add__", "__sub__", "__mul__", "__truediv__"):
        assert getattr(a, op)(other) is NotImplemented
    with pytest.raises(TypeError):
        a + other
    with pytest.raises(TypeError):
        a += other
    # Python numbers compare by value (test_value_semantics.py), anything else not at all.
    number = not isinstance(other, str)
    assert (a == other) is number and (a != other) is not number
    if not number:
        assert a.__lt__(other) is NotImplemented and a.__eq__(other) is NotImplemented
        with pytest.raises(TypeError):
            _ = a < other


def test_python_number_on_the_left_raises():
    with pytest.raises(TypeError):
        1.0 + F(1)
    with pytest.raises(TypeError):
        2 * F(1)


def test_comparisons():
    one, above = F(1), F.from_hi_lo(1.0, 1e-20)
    assert (above > one, above >= one, one < above, one <= above) == (True,) * 4
    assert (one == above, one != above) == (False, True)
    nan = F("nan")
    assert nan != nan
    assert not (nan == nan or nan < nan or nan <= nan or nan > nan or nan >= nan)


def test_unhashable():
    with pytest.raises(TypeError):
        hash(F())
    with pytest.raises(TypeError):
        {F(): 1}
    with pytest.raises(TypeError):
        {F()}


# ---------------------------------------------------------------------------------
# Halves, copying, pickling

SPECIAL_PAIRS = [  # hi, lo bit patterns
    ("7ff4000000000123", "fff8000000000001"),  # NaN payloads, a signalling NaN in hi
    ("7ff0000000000001", "0000000000000000"),
    ("8000000000000000", "0000000000000000"),  # -0.0, +0.0
    ("8000000000000000", "8000000000000000"),
    ("3ff0000000000000", "3ff0000000000000"),  # not normalised
    ("3fb999999999999a", "bc5999999999999a"),
    ("0000000000000001", "8000000000000000"),
]


@pytest.mark.parametrize("hi, lo", SPECIAL_PAIRS)
def test_from_hi_lo_packs_the_pair_unchanged(hi, lo):
    x = from_pair_bits(hi, lo)
    assert pair_bits(x) == (hi, lo)
    assert isinstance(x.hi, float) and isinstance(x.lo, float)


def test_halves_are_read_only():
    x = F(1)
    with pytest.raises(AttributeError):
        x.hi = 2.0
    with pytest.raises(AttributeError):
        x.lo = 2.0


def test_halves_move_values_to_and_from_array_rows():
    rows = tavrel.div_arrays(np.array([[1.0, 0.0], [2.0, 0.0]]), np.array([[3.0, 0.0]] * 2))
    values = [F.from_hi_lo(*row) for row in rows]
    assert str(values[1]) == "0.6666666666666666666666666666666"
    assert np.array_equal(np.array([[v.hi, v.lo] for v in values]), rows)


def test_from_hi_lo_adds_no_implicit_conversion():
    with pytest.raises(TypeError):
        F(F.from_hi_lo(1.0, 0.0))
    with pytest.raises(TypeError):
        F.from_hi_lo(1.0, 0.0) + 1.0


@pytest.mark.parametrize("hi, lo", SPECIAL_PAIRS)
def test_copies_keep_every_bit(hi, lo):
    x = from_pair_bits(hi, lo)
    copies = [copy.copy(x), copy.deepcopy(x), copy.deepcopy([x])[0]]
    copies += [pickle.loads(pickle.dumps(x, protocol)) for protocol in range(2, 6)]
    for c in copies:
        assert type(c) is F and c is not x
        assert pair_bits(c) == (hi, lo)


def test_copy_is_independent():
    x = F(1)
    y = copy.copy(x)
    y += F(1)
    assert str(x) == "1.0000000000000000000000000000000"


# ---------------------------------------------------------------------------------
# Accuracy of the text in both directions, against exact rational arithmetic


def text_value(t):
    """The exact value of a text and the value of one unit of its last digit."""
    mant, _, exp = t.partition("e")
    frac = mant.partition(".")[2]
    scale = Fraction(10) ** (int(exp or 0) - len(frac))
    return Fraction(Decimal(mant)) * Fraction(10) ** int(exp or 0), scale


def random_pairs(rng, n):
    for _ in range(n):
        hi = struct.unpack("<d", struct.pack("<Q", rng.getrandbits(63) % (0x7FF << 52)))[0]
        hi *= rng.choice((1, -1))
        lo = float(Fraction(hi) * Fraction(rng.getrandbits(60) - 2**59, 2**113)) if hi else 0.0
        s = hi + lo  # renormalise
        yield s, float(Fraction(hi) + Fraction(lo) - Fraction(s))


def test_text_is_within_one_unit_of_its_last_digit():
    rng = random.Random(20261)
    pairs = list(random_pairs(rng, 3000))
    # and the decades' edges: the nearest double-doubles to powers of ten, and a hair off
    for k in range(-323, 309):
        x = F(f"1e{k}")
        pairs += [(x.hi, x.lo), (x.hi, 0.0), (x.hi, -x.hi * 2.0**-60)]
    for hi, lo in pairs:
        t = str(F.from_hi_lo(hi, lo))
        value, unit = text_value(t)
        assert abs(exact(F.from_hi_lo(hi, lo)) - value) <= unit, (hi.hex(), lo.hex(), t)
        digits = t.lstrip("-").partition("e")[0].replace(".", "")
        if "e" in t:
            assert t.lstrip("-")[0] in "123456789" and len(digits) == 32, t
        else:
            assert len(digits.lstrip("0") or "0") <= 32, t


def nearest_double_double(q):
    """hi the double nearest q, lo the double nearest q - hi, in the arithmetic's form:
    where lo rounds to half an ulp of hi (only near the subnormal range), a fast
    two-sum moves the pair to the even hi, as the arithmetic itself would."""
    try:
        hi = q.numerator / q.denominator
    except OverflowError:
        return INF, 0.0
    lo = float(q - Fraction(hi))
    s = hi + lo
    return s, lo - (s - hi)


def test_text_is_read_to_the_nearest_double_double():
    rng = random.Random(4242)
    for _ in range(3000):
        n = rng.randrange(1, 41)
        digits = str(rng.randrange(1, 10)) + "".join(str(rng.randrange(10)) for _ in range(n - 1))
        point = rng.randrange(0, n + 1)
        t = f"{digits[:point]}.{digits[point:]}e{rng.randrange(-330, 310)}"
        q = Fraction(Decimal(t))
        want = nearest_double_double(q)
        x = F(t)
        assert (bits(x.hi), bits(x.lo)) == (bits(want[0]), bits(want[1])), t


@pytest.mark.parametrize(
    "t",
    [
        "0.1",
        "0.3",
        "2.5",
        "123.456",
        "3.14159",
        "6.02214076e23",
        "1.602176634e-19",
        "-299792458",
        "1e-200",
        "9.999e299",
    ],
)
def test_short_decimals_print_back(t):
    q = Fraction(Decimal(t))
    value, _ = text_value(str(F(t)))
    assert value == q
