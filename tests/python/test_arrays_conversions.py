"""from_float64, to_float64, from_strings and to_strings: each entry as the scalar
conversion gives it (Float128(x), float(), Float128(text), to_string)."""

import math
import struct
from fractions import Fraction

import numpy as np
import pytest

import tavrel
from helpers import pair_bytes
from tavrel import Float128 as F

INF, NAN = math.inf, math.nan
MAX = np.finfo(np.float64).max
TINY = 5e-324


DOUBLES = [0.0, -0.0, 1.5, -0.1, MAX, -MAX, TINY, -(2.0**-1022), 1e-310, INF, -INF, NAN, 2.0**53 + 2]


def test_from_float64_rows_are_the_doubles_with_zero_low_halves():
    out = tavrel.from_float64(np.array(DOUBLES))
    assert out.shape == (len(DOUBLES), 2) and out.flags.c_contiguous
    for d, row in zip(DOUBLES, out):
        want = F(d)
        assert pair_bytes(row) == pair_bytes(want)


def test_from_float64_takes_what_numpy_converts():
    a = np.arange(10, dtype=np.float64)
    assert tavrel.from_float64(a[::3]).tolist() == [[0, 0], [3, 0], [6, 0], [9, 0]]
    assert tavrel.from_float64([1, 2]).tolist() == [[1, 0], [2, 0]]
    assert tavrel.from_float64(np.array([0.1], dtype=np.float32))[0, 0] == float(np.float32(0.1))
    assert tavrel.from_float64(np.zeros(0)).shape == (0, 2)
    with pytest.raises(RuntimeError, match=r"Input must have shape \(N,\), got \(3, 2\)"):
        tavrel.from_float64(np.ones((3, 2)))
    with pytest.raises(TypeError):
        tavrel.from_float64(np.ones(3, dtype=complex))


# Rows for to_float64: normalised pairs, low halves of exactly half an ulp (ties to
# even, both ways), unnormalised pairs, a sum that rounds past DBL_MAX, special values.
TO_FLOAT_ROWS = [
    (1.0, 0.0),
    (-0.0, 0.0),
    (0.0, -0.0),
    (1.0, 2.0**-53),
    (1.0 + 2.0**-52, 2.0**-53),
    (1.0, -(2.0**-54)),
    (1.0, 2.0**-53 + 2.0**-80),
    (0.1, -5.551115123125783e-18),
    (1.0, 1.0),
    (3.0, -2.0),
    (MAX, 2.0**970),
    (MAX, -(2.0**970)),
    (INF, 1.0),
    (-INF, 0.0),
    (NAN, 0.0),
    (2.0, NAN),
    (TINY, -TINY),
    (1e-310, 1e-320),
]


def nearest_double(hi, lo):
    """The double nearest the value: hi itself when hi is not finite or lo is zero (so
    -0.0 stays -0.0), NaN when lo is NaN, else the exact hi + lo rounded to nearest,
    ties to even (by exact rationals), infinite from 2^1024 - 2^970 up."""
    if not math.isfinite(hi) or lo == 0.0:
        return hi
    if math.isnan(lo):
        return NAN
    x = Fraction(hi) + Fraction(lo)
    if abs(x) >= 2**1024 - 2**970:
        return math.copysign(INF, hi)
    if abs(x) > 2**1000:  # scaled by a power of two (float() of the Fraction would raise)
        return math.ldexp(float(x / 2**64), 64)
    return float(x)  # Fraction -> float rounds correctly, ties to even


def test_to_float64_is_the_nearest_double_of_each_value():
    rows = np.array(TO_FLOAT_ROWS)
    out = tavrel.to_float64(rows)
    assert out.shape == (len(rows),) and out.dtype == np.float64
    for (hi, lo), got in zip(rows, out):
        want = nearest_double(hi, lo)
        assert struct.pack("<d", got) == struct.pack("<d", want) or (math.isnan(got) and math.isnan(want)), (
            hi,
            lo,
        )
    assert tavrel.to_float64(np.asfortranarray(rows)).tobytes() == out.tobytes()
    assert tavrel.to_float64(np.zeros((0, 2))).shape == (0,)


TEXTS = [
    "0.1",
    " 0.1 ",
    "-0",
    "1e-400",
    "1e309",
    "-inf",
    "nan",
    "3.14159265358979323846264338327950288",
    "123456789012345678901234567890",
    "2.2250738585072014e-308",
    "4.9e-324",
    "1.7976931348623157e308",
    "+.5e1",
    "1_000",
]


def _good(texts):
    good = []
    for t in texts:
        try:
            F(t)
        except ValueError:
            continue
        good.append(t)
    return good


def test_from_strings_is_float128_of_each_text():
    texts = _good(TEXTS)
    for form in (texts, tuple(texts), np.array(texts), [t.encode() for t in texts], iter(texts)):
        out = tavrel.from_strings(form)
        assert out.shape == (len(texts), 2)
        for t, row in zip(texts, out):
            want = F(t)
            assert pair_bytes(row) == pair_bytes(want), t
    assert tavrel.from_strings([]).shape == (0, 2)


@pytest.mark.parametrize(
    "texts, error, message",
    [
        (["1", "2", "abc"], ValueError, r"entry 2: could not convert string to Float128: 'abc'"),
        (["", "1"], ValueError, r"entry 0: .*''"),
        (["1", "0x10"], ValueError, r"entry 1: .*'0x10'"),
        (["1", 2.0], TypeError, r"entry 1 is not a str: 2.0"),
        (["1", None], TypeError, r"entry 1 is not a str: None"),
        ("123", TypeError, r"not a single str"),
        (b"123", TypeError, r"not a single bytes"),
        (5, TypeError, r"sequence or array of str"),
    ],
)
def test_from_strings_is_strict(texts, error, message):
    with pytest.raises(error, match=message):
        tavrel.from_strings(texts)


def _random_rows(rng, n):
    """Normalised pairs over the whole exponent range."""
    hi = rng.uniform(-1, 1, n) * 10.0 ** rng.integers(-300, 300, n)
    lo = hi * rng.uniform(-(2**-52), 2**-52, n)
    s = hi + lo
    return np.column_stack([s, lo - (s - hi)])


def test_to_strings_is_to_string_of_each_row():
    rng = np.random.default_rng(7)
    rows = np.concatenate(
        [
            _random_rows(rng, 300),
            [
                [0.0, 0.0],
                [-0.0, 0.0],
                [INF, 0.0],
                [-INF, 0.0],
                [NAN, 0.0],
                [1.0, 1.0],
                [MAX, -(2.0**969)],
                [TINY, 0.0],
            ],
        ]
    )
    out = tavrel.to_strings(rows)
    assert out.dtype.kind == "U" and out.shape == (len(rows),)
    assert out.tolist() == [F.from_hi_lo(hi, lo).to_string() for hi, lo in rows]
    assert tavrel.to_strings(rows, digits=32).tolist() == out.tolist()
    assert tavrel.to_strings(rows[::-1]).tolist() == out.tolist()[::-1]
    assert tavrel.to_strings(np.zeros((0, 2))).shape == (0,)


@pytest.mark.parametrize("digits", [1, 5, 17, 40, 60])
def test_to_strings_digits(digits):
    rng = np.random.default_rng(digits)
    rows = _random_rows(rng, 200)
    out = tavrel.to_strings(rows, digits)
    within = Fraction(10) ** (1 - digits)  # one unit of the last digit, or less
    for text, (hi, lo) in zip(out, rows):
        assert len(text) <= 67, text
        if "e" in text:  # scientific form: exactly `digits` significant digits
            assert len(text.split("e")[0].lstrip("-").replace(".", "")) == digits, text
        # the fixed form (1e-4 <= |x| < 1e15) has digits - (integer digits) decimals
        assert abs(Fraction(text) - Fraction(hi) - Fraction(lo)) <= within * max(abs(Fraction(hi)), 1)
    if digits >= 40:  # 40 significant digits read back as the same pair
        full = np.array(["e" in t or abs(h) >= 1 for t, h in zip(out, rows[:, 0])])
        assert tavrel.from_strings(out[full]).tobytes() == rows[full].tobytes()


@pytest.mark.parametrize("digits", [0, -1, 61])
def test_to_strings_refuses_digits_out_of_range(digits):
    with pytest.raises(ValueError, match="digits must be from 1 to 60"):
        tavrel.to_strings([[1.0, 0.0]], digits)


INTERRUPT_TEXTS = """
import json, signal, time, tavrel
texts = [f"{i}.{i % 977}e-{i % 300}" for i in range(2**19)]
start = time.perf_counter()
want = tavrel.from_strings(texts)
full = time.perf_counter() - start
signal.signal(signal.SIGALRM, signal.default_int_handler)
latency = None
for attempt in range(6):
    delay = 0.3 * full / 2**attempt
    start = time.perf_counter()
    try:
        signal.setitimer(signal.ITIMER_REAL, delay)
        tavrel.from_strings(texts)
        signal.setitimer(signal.ITIMER_REAL, 0)
    except KeyboardInterrupt:
        latency = time.perf_counter() - start - delay
        break
signal.setitimer(signal.ITIMER_REAL, 0)
print(json.dumps({"full": full, "latency": latency,
                  "same": tavrel.from_strings(texts).tobytes() == want.tobytes()}))
"""


def test_from_strings_can_be_interrupted():
    """Ctrl-C (SIGALRM raising KeyboardInterrupt) lands within a chunk of entries."""
    import json

    from helpers import run_python

    out = run_python(INTERRUPT_TEXTS, timeout=300)
    assert out.returncode == 0, out.stderr[-2000:]
    r = json.loads(out.stdout)
    assert r["latency"] is not None and r["latency"] < r["full"] / 4, r
    assert r["same"], r
