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


@pytest.mark.parametrize(
    "bad, error, message",
    [
        # the first bad entry wins across the rounds of 2^16 entries the texts go in
        ({70000: "x"}, ValueError, r"entry 70000: could not convert string to Float128: 'x'"),
        ({120000: "y", 70000: "x"}, ValueError, r"entry 70000: .*'x'"),  # two parts of a round
        ({65535: "1e", 65536: None}, ValueError, r"entry 65535: .*'1e'"),
        ({65535: None, 65536: "x"}, TypeError, r"entry 65535 is not a str: None"),
        ({131072: "\ud800"}, ValueError, r"entry 131072: .*'\\ud800'"),
        ({3: b" 1.5 ", 131071: bytearray(b"0x1")}, ValueError, r"entry 131071: .*bytearray\(b'0x1'\)"),
    ],
)
def test_from_strings_names_the_first_bad_entry_in_any_round(bad, error, message):
    texts = ["1.25"] * 140000
    for i, t in bad.items():
        texts[i] = t
    with pytest.raises(error, match=message):
        tavrel.from_strings(texts)


def test_from_strings_reads_every_round():
    texts = [f"{i}.{i % 977}e-{i % 300}" for i in range(3 * 2**16 + 5)]
    texts[2**16] = "  -7.5e3\n"
    out = tavrel.from_strings(texts)
    for i in (0, 2**16 - 1, 2**16, 2**17 + 1, len(texts) - 1):
        assert pair_bytes(out[i]) == pair_bytes(F(texts[i])), i


CHANGED_LIST = """
import threading, numpy as np, tavrel
texts = [f"{i}.5" for i in range(2**19)]
want = tavrel.from_strings(texts)
stop = False

def meddle():  # another thread empties and refills the list while the lock is free
    while not stop:
        texts.clear()
        texts.extend(f"{i}.5" for i in range(2**19))

other = threading.Thread(target=meddle)
other.start()
outs = [tavrel.from_strings(texts) for _ in range(5)]
stop = True
other.join()
# each call reads the list as it was when the call began: the first k texts
print(all(out.tobytes() == want[: len(out)].tobytes() for out in outs))
"""


def test_from_strings_reads_a_list_as_it_was_when_called():
    from helpers import run_python

    out = run_python(CHANGED_LIST, timeout=300)
    assert out.returncode == 0, out.stderr[-2000:]
    assert out.stdout.split() == ["True"], out.stdout


LOCK_FREE = """
import itertools, json, sys, threading, time
import numpy as np
import tavrel

tavrel.set_num_threads(2)
if sys.argv[1] == "from_strings":
    arg = [f"{i}.{i % 977}e-{i % 300}" for i in range(2**19)]
else:
    hi = np.linspace(1.0, 2.0, 2**20)
    arg = np.column_stack([hi, hi * 1e-17])
fn = getattr(tavrel, sys.argv[1])
window, stamps = [], []

def work():
    start = time.perf_counter()
    fn(arg)
    window.extend([start, time.perf_counter()])

worker = threading.Thread(target=work)
worker.start()
while worker.is_alive():
    stamps.append(time.perf_counter())
worker.join()
start, end = window
inside = [start] + [s for s in stamps if start < s < end] + [end]
print(json.dumps([max(b - a for a, b in itertools.pairwise(inside)), end - start]))
"""


@pytest.mark.parametrize("name", ["from_strings", "to_strings"])
def test_text_conversions_let_other_threads_run(name):
    """The main thread of a child reads the clock all through a call made on another
    thread: its longest pause stays a small share of the call (a call that kept the lock
    for its parse, or for filling its result, stopped it for a third of the call or more).
    Each try is a new process, so that the result's memory is new each time."""
    import json

    from helpers import run_python

    tries = []
    for _ in range(3):
        out = run_python(LOCK_FREE, name, timeout=300)
        assert out.returncode == 0, out.stderr[-2000:]
        gap, length = json.loads(out.stdout)
        tries.append((gap, length))
        if gap < length / 20:
            break
    else:
        raise AssertionError(tries)


SCRATCH = """
import json, resource
import numpy as np
import tavrel

hi = np.linspace(1.0, 2.0, 2**20)
rows = np.column_stack([hi, hi * 1e-17])
tavrel.to_strings(rows[:1000])
before = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss * 1024
out = tavrel.to_strings(rows)
grown = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss * 1024 - before
print(json.dumps([grown, out.nbytes]))
"""


def test_to_strings_needs_little_memory_beside_its_result():
    """The peak memory of a call over 2^20 rows grows by its result (132 MiB) and a few
    MiB, not by a text slot a row besides (72 MiB more)."""
    import json

    from helpers import run_python

    out = run_python(SCRATCH, timeout=300)
    assert out.returncode == 0, out.stderr[-2000:]
    grown, result = json.loads(out.stdout)
    assert grown < result + 16 * 2**20, (grown, result)


INTERRUPT_ROWS = """
import json, signal, time, numpy as np, tavrel
tavrel.set_num_threads(4)
hi = np.linspace(1.0, 2.0, 2**21)
rows = np.column_stack([hi, hi * 1e-17])
full = []
for _ in range(2):
    start = time.perf_counter()
    want = tavrel.to_strings(rows)
    full.append(time.perf_counter() - start)
full = min(full)
signal.signal(signal.SIGALRM, signal.default_int_handler)
got = latency = None
start = time.perf_counter()
try:
    signal.setitimer(signal.ITIMER_REAL, 0.8 * full)
    got = tavrel.to_strings(rows)
    signal.setitimer(signal.ITIMER_REAL, 0)
except KeyboardInterrupt:
    latency = time.perf_counter() - start - 0.8 * full
signal.setitimer(signal.ITIMER_REAL, 0)
print(json.dumps({"full": full, "latency": latency, "returned": got is not None,
                  "same": tavrel.to_strings(rows).tolist() == want.tolist()}))
"""


def test_to_strings_can_be_interrupted():
    """Ctrl-C (SIGALRM raising KeyboardInterrupt) at four fifths of the call stops it
    within a round of rows, before it returns, also while the texts go into the result;
    the next call gives the same texts."""
    import json

    from helpers import run_python

    tries = []
    for _ in range(3):
        out = run_python(INTERRUPT_ROWS, timeout=300)
        assert out.returncode == 0, out.stderr[-2000:]
        r = json.loads(out.stdout)
        assert r["same"], r
        tries.append(r)
        if not r["returned"] and r["latency"] is not None and r["latency"] < r["full"] / 4:
            break
    else:
        raise AssertionError(tries)


@pytest.mark.parametrize(
    "text, digits",
    [
        ("9.99999999999999999999999999999999999e-10", 5),  # a carry shortens the exponent
        ("9.99999999999999999999999999999999999e99", 5),  # ... or lengthens it
        ("-9.99999999999999999999999999999999999e-100", 3),
        ("99999.9999999999999999999999999999", 5),  # a carry to 100000 drops the point
        ("99999.9999999999999999999999999999", 6),
        ("999999999999999.999999999999999999", 15),
        ("0.0000999999999999999999999999999999", 2),  # hi is the double 1e-4: the fixed form
        ("1e15", 16),
        ("-0", 1),
    ],
)
def test_to_strings_width_is_that_of_the_longest_text(text, digits):
    """Rows whose text length turns on a carry in their last digit, alone and among
    shorter texts: the width is the longest text's."""
    x = F(text)
    row = np.array([[x.hi, x.lo]])
    alone = tavrel.to_strings(row, digits)
    assert alone.dtype == np.dtype(f"<U{len(alone[0])}"), alone
    mixed = tavrel.to_strings(np.concatenate([row, [[1.0, 0.0], [NAN, 0.0]], row]), digits)
    assert mixed[0] == mixed[3] == alone[0]
    assert mixed.dtype == np.dtype(f"<U{max(len(t) for t in mixed)}"), mixed
