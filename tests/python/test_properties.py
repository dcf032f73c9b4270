"""Properties checked with hypothesis against exact rational arithmetic.

Error bounds are in units of U2 = 2^-106 (u^2 for u = 2^-53, the unit roundoff of a
double); |lo| <= u |hi| for every normalised pair. Each bound is derived by summing
the worst case of every rounding of the algorithm, so it is sound, not tight:

* add, sub (two-sum of the high halves, low halves added in plain arithmetic, fast
  two-sum): one rounding of alo + blo (u^2 (|ahi| + |bhi|)) and one of e + (alo + blo)
  (2 u^2 (|ahi| + |bhi|)); the final fast two-sum is exact. 3 u^2 (1 + u)^2 of
  |a| + |b| < 4 U2 (|a| + |b|). Relative to the result: where fl(ahi + bhi) keeps a
  quarter of |ahi|, |a| + |b| is below 9 (1 + 2^-50) times the result, so 36 U2; where
  it does not, the accurate sum (Joldes, Muller and Popescu 2017, Algorithm 6) takes
  over, within 3 u^2 / (1 - 4u) of the result.
* mul (exact product of the high halves, both cross products rounded, alo*blo
  dropped): u^2 for each cross product, 2 u^2 for their sum, u^2 for alo*blo, 3 u^2
  for adding the exact product error: 8 u^2 (1 + 4u) of |a b|.
* div (q1 = ahi/bhi, the remainder a - q1 b with an exact product, q2 = rh/bhi and
  rl/bhi): 6 u^2 in the remainder, 3 u^2 for dividing it by bhi instead of b, 3 u^2
  for rounding q2, 1 u^2 for the last addition to lo: 13 u^2 + O(u^3) < 16 U2
  (Joldes, Muller and Popescu 2017 give 15 u^2 for the classical double-word
  division).
* sqrt (one Newton step on y = 1/sqrt(xhi), which carries two roundings): the step
  leaves 1.5 d^2 with |d| <= 2.5 u (9.4 u^2), the roundings of x*y, of the square
  and of the correction add at most 19 u^2: < 32 U2. These are the bounds of the
  accuracy contract, docs/accuracy.toml, which also has the measured worst cases.

Results are kept normal and away from overflow (exponents within +-960), so no
rounding in these steps underflows.
"""

import cmath
import copy
import math
import pickle
import struct
from fractions import Fraction

import numpy as np
import pytest
from hypothesis import given, settings, strategies as st

import tavrel
from helpers import FUNCTIONS, bound, exact, module_form, nearest_pair, pair_bytes as f128_bits
from tavrel import Float128

# The bounds of docs/accuracy.toml, which are the derived ones above (8 u^2 (1 + 4u)
# for mul is within the contract's 8 units up to O(u^3), held here by 2^-50).
ADD_BOUND = bound("add", "finite operands")
assert bound("sub", "finite operands") == ADD_BOUND
ADD_RELATIVE_BOUND = bound("add", "relative")
assert bound("sub", "relative") == ADD_RELATIVE_BOUND
MUL_BOUND = bound("mul", "normal results") * (1 + Fraction(1, 2**50))
DIV_BOUND = bound("div", "normal results")
SQRT_BOUND = bound("sqrt", "x > 0")
PROPS = settings(derandomize=True, deadline=None, max_examples=150, database=None)

DBL_MAX = 1.7976931348623157e308
INF = math.inf
NAN = math.nan


def pair_bits(hi, lo):
    return f128_bits((hi, lo))


def row_bits(rows):
    return np.ascontiguousarray(rows, dtype=np.float64).tobytes()


def nan_blind(bits):
    """Bit patterns with every NaN made the positive quiet NaN. Which NaN an
    operation on NaNs returns depends on the operand order the compiler picks for a
    commutative + or * (0 / NaN has lo +NaN in one build and -NaN in another), so
    only NaN-ness is compared."""
    values = np.frombuffer(bits, dtype=np.float64).copy()
    values[np.isnan(values)] = np.nan
    return values.tobytes()


@st.composite
def normal_pairs(draw, min_exp=-960, max_exp=960, positive=False, exps=None):
    """A normalised pair (|lo| <= half an ulp of hi) with hi = +-m 2^e."""
    m = draw(st.floats(1.0, 2.0, exclude_max=True))
    e = draw(exps if exps is not None else st.integers(min_exp, max_exp))
    hi = math.ldexp(m, e) * (1.0 if positive else draw(st.sampled_from([1.0, -1.0])))
    lo = hi * draw(st.floats(-1.0, 1.0)) * 2.0**-53  # |lo| < ulp(hi)
    s = hi + lo
    return Float128.from_hi_lo(s, lo - (s - hi))  # fast two-sum: exact


@st.composite
def mul_operands(draw):
    """Factors of any size up to 2^1010 (so the rescaled product error is used)
    whose product stays within 2^+-950."""
    ea = draw(st.integers(-1010, 1010))
    a = draw(normal_pairs(exps=st.just(ea)))
    b = draw(normal_pairs(exps=st.integers(max(-1010, -950 - ea), min(1010, 950 - ea))))
    return a, b


@st.composite
def div_operands(draw):
    ea = draw(st.integers(-1010, 1010))
    a = draw(normal_pairs(exps=st.just(ea)))
    b = draw(normal_pairs(exps=st.integers(max(-1010, ea - 950), min(1010, ea + 950))))
    return a, b


@st.composite
def add_operands(draw):
    """Independent operands, or b close to -a (heavy cancellation)."""
    a = draw(normal_pairs(max_exp=1020))
    if draw(st.booleans()):
        return a, draw(normal_pairs(max_exp=1020))
    lo = -a.hi * draw(st.floats(-1.0, 1.0)) * 2.0**-53
    s = -a.hi + lo
    return a, Float128.from_hi_lo(s, lo - (s + a.hi))


# ---------------------------------------------------------------------------------
# Error bounds of + - * / and sqrt against exact results


@PROPS
@given(add_operands())
def test_add_sub_within_bound_of_operand_magnitudes(ab):
    a, b = ab
    x, y = exact(a), exact(b)
    bound = ADD_BOUND * (abs(x) + abs(y))
    assert abs(exact(a + b) - (x + y)) <= bound
    assert abs(exact(a - b) - (x - y)) <= bound
    assert abs(exact(b - a) - (y - x)) <= bound


@PROPS
@given(add_operands())
def test_add_sub_within_bound_of_the_result(ab):
    a, b = ab
    x, y = exact(a), exact(b)
    for got, want in ((a + b, x + y), (a - b, x - y), (b - a, y - x)):
        if abs(want) >= Fraction(2) ** -969:
            assert abs(exact(got) - want) <= ADD_RELATIVE_BOUND * abs(want)


@PROPS
@given(mul_operands())
def test_mul_within_contract(ab):
    a, b = ab
    want = exact(a) * exact(b)
    assert abs(exact(a * b) - want) <= MUL_BOUND * abs(want)


@PROPS
@given(div_operands())
def test_div_within_contract(ab):
    a, b = ab
    want = exact(a) / exact(b)
    assert abs(exact(a / b) - want) <= DIV_BOUND * abs(want)


@PROPS
@given(normal_pairs(min_exp=-960, max_exp=1020, positive=True))
def test_sqrt_within_contract(x):
    r = exact(tavrel.sqrt(x))
    X = exact(x)
    # |r - sqrt(X)| <= B sqrt(X) for r > 0 is r^2 within [(1 - B)^2, (1 + B)^2] X
    B = SQRT_BOUND
    assert (1 - B) ** 2 * X <= r * r <= (1 + B) ** 2 * X


# ---------------------------------------------------------------------------------
# Array functions equal their scalar counterparts row by row, bit for bit

ANY_DOUBLE = st.floats(allow_nan=True, allow_infinity=True)
ROW = st.tuples(ANY_DOUBLE, st.one_of(st.just(0.0), ANY_DOUBLE))
ROWS = st.lists(ROW, max_size=37)  # past the vector kernels' widths, with tails

BINARY = [
    (tavrel.add_arrays, lambda x, y: x + y),
    (tavrel.sub_arrays, lambda x, y: x - y),
    (tavrel.mul_arrays, lambda x, y: x * y),
    (tavrel.div_arrays, lambda x, y: x / y),
]
UNARY = [
    (tavrel.exp_arrays, tavrel.exp),
    (tavrel.log_arrays, tavrel.log),
    (tavrel.sin_arrays, tavrel.sin),
    (tavrel.cos_arrays, tavrel.cos),
]


def scalar_rows(rows, fn):
    out = bytearray()
    for hi, lo in rows:
        r = fn(Float128.from_hi_lo(hi, lo))
        out += pair_bits(r.hi, r.lo)
    return bytes(out)


def every_other_row(rows):
    spread = np.full((2 * len(rows), 2), np.nan)
    spread[::2] = rows
    return spread[::2]


@settings(PROPS, max_examples=60)
@given(st.data())
def test_binary_array_functions_match_operators(data):
    n = data.draw(st.integers(0, 37))
    a = data.draw(st.lists(ROW, min_size=n, max_size=n))
    b = data.draw(st.lists(ROW, min_size=n, max_size=n))
    arr_a = np.array(a, dtype=np.float64).reshape(n, 2)
    arr_b = np.array(b, dtype=np.float64).reshape(n, 2)
    for fn, op in BINARY:
        want = bytearray()
        for (ah, al), (bh, bl) in zip(a, b):
            r = op(Float128.from_hi_lo(ah, al), Float128.from_hi_lo(bh, bl))
            want += pair_bits(r.hi, r.lo)
        want = nan_blind(bytes(want))
        assert nan_blind(row_bits(fn(arr_a, arr_b))) == want, fn.__name__
        # strided layouts (column-major, every other row) read the same rows
        strided = fn(np.asfortranarray(arr_a), every_other_row(arr_b))
        assert nan_blind(row_bits(strided)) == want, fn.__name__


@settings(PROPS, max_examples=60)
@given(ROWS)
def test_unary_array_functions_match_module_functions(rows):
    arr = np.array(rows, dtype=np.float64).reshape(len(rows), 2)
    for fn, scalar in UNARY:
        want = nan_blind(scalar_rows(rows, scalar))
        assert nan_blind(row_bits(fn(arr))) == want, fn.__name__
        assert nan_blind(row_bits(fn(np.asfortranarray(arr)))) == want, fn.__name__


# ---------------------------------------------------------------------------------
# Decimal text


def sci_text(x, digits):
    """The first `digits` significant digits of the non-zero rational x, truncated,
    in the formatter's scientific shape "[-]d.ddd...e+N"."""
    sign = "-" if x < 0 else ""
    x = abs(x)
    e = len(str(x.numerator)) - len(str(x.denominator))  # within one of the decade
    while x >= Fraction(10) ** (e + 1):
        e += 1
    while x < Fraction(10) ** e:
        e -= 1
    d = str(math.floor(x * Fraction(10) ** (digits - 1 - e)))
    return f"{sign}{d[0]}.{d[1:]}e{e:+d}"


def finite_pair(hi, t):
    """A normalised pair led by hi: |lo| = |t hi| 2^-54 is below half an ulp of hi."""
    return Float128.from_hi_lo(hi, hi * t * 2.0**-54)


@PROPS
@given(st.floats(allow_nan=False, allow_infinity=False), st.floats(-1.0, 1.0))
def test_60_digit_text_reads_back_within_2_pow_104(hi, t):
    """Any finite value, subnormals included: its 60-digit text is within 10^-59
    relative, and the reader returns the nearest double-double, so the value read
    back is within 2^-104 relative (plus the smallest subnormal, where lo has no
    room). The native formatter's own 60-digit text is checked the same way by the
    C++ round-trip test and the fuzz target."""
    x = finite_pair(hi, t)
    if exact(x) == 0:
        return
    text = sci_text(exact(x), 60)
    back = Float128(text)
    assert abs(exact(back) - exact(x)) <= abs(exact(x)) / 2**104 + Fraction(1, 2**1074), text


@PROPS
@given(st.floats(allow_nan=False, allow_infinity=False), st.floats(-1.0, 1.0))
def test_str_is_within_one_unit_of_its_last_digit(hi, t):
    """str() prints 32 significant digits (or the whole integer part): the decimal it
    shows is within one unit of its last digit of hi + lo, and reads back within
    that unit plus the reader's 2^-105."""
    x = finite_pair(hi, t)
    text = str(x)
    shown = Fraction(text)
    mantissa = text.lstrip("-").split("e")[0]
    exp10 = int(text.split("e")[1]) if "e" in text else 0
    unit = Fraction(10) ** (exp10 - len(mantissa.split(".")[1] if "." in mantissa else ""))
    assert abs(shown - exact(x)) <= unit, text
    back = exact(Float128(text))
    assert abs(back - exact(x)) <= unit + abs(shown) / 2**105 + Fraction(1, 2**1074), text


@st.composite
def decimal_texts(draw):
    """Texts the Float128 constructor accepts: white space around (any that str.strip
    removes), a sign, digits with or without a point, an optional exponent."""
    ws = st.text(alphabet=" \t\n\r\x0b\x0c\u00a0\u2003\u3000", max_size=2)
    sign = draw(st.sampled_from(["", "+", "-"]))
    int_part = draw(st.text(alphabet="0123456789", max_size=25))
    frac_part = draw(st.text(alphabet="0123456789", max_size=25))
    if not int_part and not frac_part:
        int_part = "0"
    point = "." if frac_part or draw(st.booleans()) else ""
    mantissa = int_part + point + frac_part
    if draw(st.booleans()):
        mantissa += draw(st.sampled_from(["e", "E"])) + draw(st.sampled_from(["", "+", "-"]))
        mantissa += str(draw(st.integers(0, 340)))
    return draw(ws) + sign + mantissa + draw(ws)


@PROPS
@given(decimal_texts())
def test_text_constructor_gives_the_nearest_double_double(text):
    """Float128(text) is the double-double nearest the decimal (compared by value: at
    |lo| exactly half an ulp the same value may be written with the other hi), with
    |lo| at most half an ulp of hi, and zero as +0."""
    x = Float128(text)
    v = Fraction(text.strip())
    hi, lo = nearest_pair(v)
    if v == 0:
        assert f128_bits(x) == pair_bits(0.0, 0.0)
    elif math.isinf(hi):
        assert f128_bits(x) == pair_bits(hi, 0.0)
    else:
        assert exact(x) == Fraction(hi) + Fraction(lo), text
        if x.hi != 0:
            assert abs(x.lo) <= math.ulp(x.hi) / 2
    # the same text as bytes reads the same (bytes.strip removes ASCII white space)
    if text.isascii():
        assert f128_bits(Float128(text.encode())) == f128_bits(x)


@PROPS
@given(st.text(alphabet="0123456789.eE+-naifINF \t\v\x00x_", max_size=12))
def test_text_constructor_accepts_what_float_accepts(text):
    """Over ASCII texts without underscores (which float() allows as digit
    separators), Float128 refuses with ValueError exactly the texts float() refuses,
    and where both accept, hi is float(text) up to the one ulp of a half-ulp tie."""
    try:
        want = float(text)
    except ValueError:
        want = None
    if "_" in text and want is not None:
        return
    try:
        x = Float128(text)
    except ValueError:
        assert want is None, text
        return
    assert want is not None, text
    if math.isnan(want):
        assert math.isnan(x.hi)
    elif x.hi != want:
        assert abs(x.lo) == math.ulp(x.hi) / 2 and abs(x.hi - want) == math.ulp(want), text


# ---------------------------------------------------------------------------------
# The 16-byte form and special values

BITS64 = st.integers(0, 2**64 - 1).map(lambda u: struct.unpack("<d", u.to_bytes(8, "little"))[0])


@PROPS
@given(BITS64, BITS64)
def test_bytes_round_trip_bit_for_bit(hi, lo):
    """Any 16 bytes: NaN payloads, signed zeros, unnormalised pairs. The pickled state
    is the 16-byte form written by tavrel_to_bytes, read back by tavrel_from_bytes."""
    x = Float128.from_hi_lo(hi, lo)
    assert x.__reduce_ex__(2)[1] == (Float128, pair_bits(hi, lo))
    for y in (pickle.loads(pickle.dumps(x, protocol=p)) for p in (2, 5)):
        assert f128_bits(y) == pair_bits(hi, lo)
    assert f128_bits(copy.copy(x)) == pair_bits(hi, lo)
    assert f128_bits(copy.deepcopy(x)) == pair_bits(hi, lo)


SPECIAL = st.sampled_from(
    [
        NAN,
        -NAN,
        INF,
        -INF,
        0.0,
        -0.0,
        5e-324,
        -5e-324,
        DBL_MAX,
        -DBL_MAX,
        2.2250738585072014e-308,
        1.0,
        -1e300,
        1e-300,
    ]
)
# The table's real functions by arity (the predicates apart), and its array functions.
UNARY_FUNCS = [
    module_form(f.name) for f in FUNCTIONS if f.real == "FUNCTION" and f.arity == 1 and not f.shaped
]
BINARY_FUNCS = [
    module_form(f.name) for f in FUNCTIONS if f.real == "FUNCTION" and f.arity == 2 and not f.shaped
]
ARRAY_FUNCS = [(getattr(tavrel, f.array_function), f) for f in FUNCTIONS if f.array_function and not f.shaped]
# The other shapes: f with its module and array forms (None without one).
SHAPED_FUNCS = [
    (f, module_form(f.name), getattr(tavrel, f.array_function) if f.array_function else None)
    for f in FUNCTIONS
    if f.real == "FUNCTION" and f.shaped
]


def shaped_results(r):
    return r if isinstance(r, tuple) else (r,)


def check_shaped_special(values, rows):
    """Each function of another shape at the special values: its results of the right
    types, the first NaN when the first argument's hi is NaN, and its array form's rows
    those results (NaN as NaN); an int argument of 3."""
    for f, scalar, arrays in SHAPED_FUNCS:
        extra = [3] if f.args == "WITH_INT" else []
        got = shaped_results(scalar(*values[: f.arity], *extra))
        assert [type(g).__name__ for g in got] == list(f.results), f.name
        if math.isnan(values[0].hi):
            assert math.isnan(got[0].hi), f.name
        if arrays is not None:
            out = shaped_results(arrays(*rows[: f.arity], *extra))
            for g, o in zip(got, out, strict=True):
                if isinstance(g, int):
                    assert o.tolist() == [g], f.name
                else:
                    assert nan_blind(row_bits(o)) == nan_blind(f128_bits(g)), f.name


def complex_text(z):
    """Complex128's text: the real part's, the sign of the imaginary part's hi, and the
    text of the imaginary part without its sign."""
    im = z.imag()
    return f"{z.real()} {'-' if im.hi < 0 else '+'} {str(im).lstrip('-')}i"


def same_class(x, d):
    """x (a Float128) and the double d are both NaN, both the same infinity, both zero,
    or both finite and non-zero."""
    if math.isnan(d) or math.isinf(d) or d == 0:
        return x.hi == d or (math.isnan(x.hi) and math.isnan(d))
    return math.isfinite(x.hi) and x.hi != 0


@settings(PROPS, max_examples=300)
@given(SPECIAL, SPECIAL, SPECIAL, SPECIAL)
def test_special_values_never_raise(ahi, alo, bhi, blo):
    """Any pairs of special halves, normalised or not: nothing raises, a NaN high half
    makes every arithmetic result and every function NaN (pow(x, 0) = 1 aside; fmin and
    fmax return the other argument; hypot beside an infinite high half is +inf), a NaN in
    either half makes the pair unordered, and isnan and isinf look at hi alone."""
    a, b = Float128.from_hi_lo(ahi, alo), Float128.from_hi_lo(bhi, blo)
    for r in (a + b, a - b, a * b, a / b):
        assert isinstance(r, Float128)
        if math.isnan(ahi) or math.isnan(bhi):
            assert math.isnan(r.hi)
    assert f128_bits(-a) == pair_bits(-ahi, -alo)
    unordered = any(math.isnan(h) for h in (ahi, alo, bhi, blo))
    missing_a, missing_b = math.isnan(ahi) or math.isnan(alo), math.isnan(bhi) or math.isnan(blo)
    for cmp in (a == b, a < b, a <= b, a > b, a >= b):
        assert isinstance(cmp, bool)
        assert not (unordered and cmp)
    assert (a != b) is True or not unordered
    assert tavrel.isnan(a) == math.isnan(ahi) and tavrel.isinf(a) == math.isinf(ahi)
    for f in UNARY_FUNCS:
        r = f(a)
        assert isinstance(r, Float128)
        if math.isnan(ahi):
            assert math.isnan(r.hi), f
    for f in BINARY_FUNCS:
        r = f(a, b)
        if f in (tavrel.fmin, tavrel.fmax):  # a NaN in either half is a missing argument
            if missing_a and missing_b:
                assert math.isnan(r.hi), f
            elif missing_a or missing_b:
                assert f128_bits(r) == f128_bits(a if missing_b else b), f
        elif f is tavrel.hypot and (math.isinf(ahi) or math.isinf(bhi)):  # C's hypot(inf, NaN)
            assert f128_bits(r) == pair_bits(math.inf, 0.0), f
        elif math.isnan(ahi) and not (f is tavrel.pow and bhi == 0 and blo == 0):
            assert math.isnan(r.hi), f
    text = str(a)
    assert repr(a) == f"Float128('{text}')"
    Float128(text)  # every printed text is accepted back
    # every array function: the row of a special pair is the scalar function's (NaN as NaN)
    rows_a, rows_b = np.array([[ahi, alo]]), np.array([[bhi, blo]])
    for fn, f in ARRAY_FUNCS:
        scalar = module_form(f.name)
        if f.real == "PREDICATE":
            assert fn(rows_a).tolist() == [scalar(a)], f.name
        elif f.arity == 2:
            assert nan_blind(row_bits(fn(rows_a, rows_b))) == nan_blind(f128_bits(scalar(a, b))), f.name
        else:
            assert nan_blind(row_bits(fn(rows_a))) == nan_blind(f128_bits(scalar(a))), f.name
    check_shaped_special([a, b, b], [rows_a, rows_b, rows_b])
    # complex: + by parts, a NaN part without an infinite one makes * and / NaN in both
    # parts, the modulus and the complex sine of plain doubles as C's hypot and csin
    # have them where those are special, and the text made of the parts' texts
    z = tavrel.Complex128(a, b)
    s = z + z
    assert (f128_bits(s.real()), f128_bits(s.imag())) == (f128_bits(a + a), f128_bits(b + b))
    if (math.isnan(ahi) or math.isnan(bhi)) and not (math.isinf(ahi) or math.isinf(bhi)):
        for r in (z * z, z / z):
            assert math.isnan(r.real().hi) and math.isnan(r.imag().hi), str(r)
    nan_beside_inf = math.isnan(ahi + bhi) and (math.isinf(ahi) or math.isinf(bhi))
    if alo == 0 and blo == 0 and not nan_beside_inf:  # where C's hypot gives inf, abs gives NaN
        assert same_class(tavrel.abs(z), math.hypot(ahi, bhi)), str(tavrel.abs(z))
        try:
            want = cmath.sin(complex(ahi, bhi))
        except (ValueError, OverflowError):  # cmath raises where C signals invalid or overflow
            want = None
        got = tavrel.sin(z)
        if want is not None:
            assert same_class(got.real(), want.real) and same_class(got.imag(), want.imag), (str(got), want)
    for r in (z + z, z * z, z / z, tavrel.sin(z)):
        assert str(r) == complex_text(r)


# ---------------------------------------------------------------------------------
# The special-value rules of the guide (section 4) on plain doubles: each rule against
# its known answer, for every pair of SPECIAL_DOUBLES.

SPECIAL_DOUBLES = [
    NAN,
    INF,
    -INF,
    0.0,
    -0.0,
    5e-324,
    -5e-324,
    DBL_MAX,
    -DBL_MAX,
    2.2250738585072014e-308,
    1.0,
    -1.0,
    0.5,
    -1e300,
    1e-300,
    2.0,
]
PAIRS = [(x, y) for x in SPECIAL_DOUBLES for y in SPECIAL_DOUBLES]


def same(got, want):
    """got (a Float128) is the double want with a zero low half, bit for bit (signed
    zeros told apart; every NaN alike)."""
    if math.isnan(want):
        return math.isnan(got.hi)
    return struct.pack("<d", got.hi) == struct.pack("<d", want) and got.lo == 0.0


def sign_bit(x):
    return math.copysign(1.0, x) < 0


@pytest.mark.parametrize("x, y", PAIRS, ids=[f"{x!r},{y!r}" for x, y in PAIRS])
def test_arithmetic_of_special_doubles(x, y):
    """Sums, differences and products of doubles are exact where they are finite (a
    double-double holds them), and NaN or infinite where the double result is; the
    quotient is +-inf for x / 0, NaN for 0 / 0 and inf / inf, a signed zero for
    finite / inf and 0 / finite; comparisons are those of the doubles."""
    a, b = Float128(x), Float128(y)
    for got, want, exact_value in (
        (a + b, x + y, lambda: Fraction(x) + Fraction(y)),
        (a - b, x - y, lambda: Fraction(x) - Fraction(y)),
        (a * b, x * y, lambda: Fraction(x) * Fraction(y)),
    ):
        if math.isnan(want) or math.isinf(want):
            assert same(got, want)
        elif abs(exact_value()) >= Fraction(2) ** -969 or exact_value() == 0:
            assert Fraction(got.hi) + Fraction(got.lo) == exact_value()
    q = a / b
    if math.isnan(x) or math.isnan(y) or (x == 0 and y == 0) or (math.isinf(x) and math.isinf(y)):
        assert math.isnan(q.hi)
    elif y == 0:
        assert same(q, math.copysign(INF, x) * (-1.0 if sign_bit(y) else 1.0))
    elif math.isinf(y) or x == 0:
        assert same(q, math.copysign(0.0, x) * (-1.0 if sign_bit(y) else 1.0))
    elif math.isinf(x):
        assert same(q, x * math.copysign(1.0, y))
    assert (a == b, a != b, a < b, a <= b, a > b, a >= b) == (x == y, x != y, x < y, x <= y, x > y, x >= y)


@pytest.mark.parametrize("x", SPECIAL_DOUBLES, ids=repr)
def test_functions_of_special_doubles(x):
    a = Float128(x)
    nan = math.isnan(x)
    # sqrt: NaN below zero, +-0, NaN and +inf unchanged
    if nan or x < 0:
        assert math.isnan(tavrel.sqrt(a).hi)
    elif x == 0 or math.isinf(x):
        assert same(tavrel.sqrt(a), x)
    # log: -inf at +-0, NaN below, +inf at +inf, 0 at 1
    want_log = {0.0: -INF, INF: INF, 1.0: 0.0}.get(x, NAN if nan or x < 0 else None)
    if want_log is not None:
        assert same(tavrel.log(a), want_log)
    # exp: +inf above 709.78, +0 below -745.13, 1 at 0
    want_exp = NAN if nan else INF if x > 709.79 else 0.0 if x < -745.14 else 1.0 if x == 0 else None
    if want_exp is not None:
        assert same(tavrel.exp(a), want_exp)
    # odd functions keep the sign of a zero; cos 0 and cosh 0 are 1
    for f in (tavrel.sin, tavrel.tan, tavrel.atan, tavrel.asin, tavrel.sinh, tavrel.tanh, tavrel.erf):
        if x == 0:
            assert same(f(a), x), f
    if x == 0:
        assert same(tavrel.cos(a), 1.0) and same(tavrel.cosh(a), 1.0)
    # sin, cos, tan of +-inf are NaN; asin and acos outside [-1, 1] are NaN
    for f in (tavrel.sin, tavrel.cos, tavrel.tan):
        if math.isinf(x) or nan:
            assert math.isnan(f(a).hi), f
    for f in (tavrel.asin, tavrel.acos):
        if nan or abs(x) > 1:
            assert math.isnan(f(a).hi), f
    # exact ends: asin(+-1) = +-pi/2, acos(1) = 0, acos(-1) = pi, atan(+-inf) = +-pi/2
    if abs(x) == 1:
        assert tavrel.asin(a).hi == math.copysign(math.pi / 2, x)
        assert tavrel.acos(a).hi == (0.0 if x > 0 else math.pi)
    if math.isinf(x):
        assert tavrel.atan(a).hi == math.copysign(math.pi / 2, x)
    # sinh, cosh, tanh: NaN only for NaN; tanh saturates at +-1; overflow to +-inf
    for f in (tavrel.sinh, tavrel.cosh, tavrel.tanh):
        assert math.isnan(f(a).hi) == nan, f
    if not nan and abs(x) > 711:
        assert same(tavrel.tanh(a), math.copysign(1.0, x))
        assert same(tavrel.sinh(a), math.copysign(INF, x)) and same(tavrel.cosh(a), INF)
    # erf and erfc: NaN only for NaN, within [-1, 1] and [0, 2], the limits at +-inf with a +0
    # lo, erfc 0 = 1, erf x + erfc x = 1 to the precision of the sum
    e, c = tavrel.erf(a), tavrel.erfc(a)
    assert math.isnan(e.hi) == nan and math.isnan(c.hi) == nan
    if not nan:
        assert -1.0 <= e.hi <= 1.0 and 0.0 <= c.hi <= 2.0
        assert abs((e + c - Float128(1)).hi) <= 2.0**-104
    if math.isinf(x):
        assert same(e, math.copysign(1.0, x)) and same(c, 0.0 if x > 0 else 2.0)
    if x == 0:
        assert same(c, 1.0)
    # floor, ceil, trunc, round: +-inf as (+-inf, 0), NaN for NaN, else the integer
    for f, want in (
        (tavrel.floor, math.floor),
        (tavrel.ceil, math.ceil),
        (tavrel.trunc, math.trunc),
        (tavrel.round, lambda v: math.copysign(math.floor(abs(Fraction(v)) + Fraction(1, 2)), v)),
    ):
        r = f(a)
        if nan:
            assert math.isnan(r.hi), f
        elif math.isinf(x):
            assert same(r, x), f
        else:
            assert Fraction(r.hi) + Fraction(r.lo) == Fraction(want(x)), f


@pytest.mark.parametrize("x, y", PAIRS, ids=[f"{x!r},{y!r}" for x, y in PAIRS])
def test_binary_functions_of_special_doubles(x, y):
    a, b = Float128(x), Float128(y)
    # pow: 1 for a zero exponent and for base 1; NaN exponents give NaN; a zero base
    # gives +0 or +inf by the sign of the exponent (-0 to an odd power keeps its sign);
    # a finite negative base needs an integral exponent (C's rules for the infinite
    # exponents and bases: tests/python/test_exp_log_pow.py)
    p = tavrel.pow(a, b)
    if y == 0 or x == 1:
        assert same(p, 1.0)
    elif math.isnan(y) or math.isnan(x):
        assert math.isnan(p.hi)
    elif x == 0:
        odd = y == int(y) and int(y) % 2 == 1 if math.isfinite(y) else False
        magnitude = 0.0 if y > 0 else INF
        assert same(p, -magnitude if sign_bit(x) and odd else magnitude)
    elif x < 0 and math.isfinite(x) and math.isfinite(y) and y != int(y):
        assert math.isnan(p.hi)
    # fmod: the exact remainder x - trunc(x / y) y with the sign of x; x itself for an
    # infinite y; NaN for an infinite x, a zero y or a NaN
    r = tavrel.fmod(a, b)
    if math.isnan(x) or math.isnan(y) or math.isinf(x) or y == 0:
        assert math.isnan(r.hi)
    elif math.isinf(y):
        assert same(r, x)
    else:
        X, Y = Fraction(x), Fraction(y)
        want = X - math.trunc(X / Y) * Y
        assert Fraction(r.hi) + Fraction(r.lo) == want
        assert sign_bit(r.hi) == sign_bit(x)
    # atan2 with a zero or infinite argument: the exact angles of C's atan2
    t = tavrel.atan2(a, b)
    if math.isnan(x) or math.isnan(y):
        assert math.isnan(t.hi)
    elif x == 0 or y == 0 or math.isinf(x) or math.isinf(y):
        assert struct.pack("<d", t.hi) == struct.pack("<d", math.atan2(x, y))
