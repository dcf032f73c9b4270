"""Bad input from Python: a clear exception or the specified value, never a crash and
never a failure reported as success. Array functions get arrays NumPy cannot turn
into float64 (TypeError), arrays it can (their float64 value counts), special rows,
unusual layouts and huge requests; Float128 gets huge, NUL-carrying, surrogate and
non-ASCII texts."""

import math
import os
import pickle
import struct
import subprocess
import sys
from fractions import Fraction

import numpy as np
import pytest

import tavrel
from tavrel import Float128

BINARY = [tavrel.add_arrays, tavrel.sub_arrays, tavrel.mul_arrays, tavrel.div_arrays]
UNARY = [tavrel.sin_arrays, tavrel.cos_arrays, tavrel.exp_arrays, tavrel.log_arrays]
NAN = math.nan
INF = math.inf


def results(arg):
    """Each array function applied to arg (with itself for the binary ones)."""
    return [fn(arg, arg) for fn in BINARY] + [fn(arg) for fn in UNARY]


def same_bits(x, y):
    return x.shape == y.shape and x.dtype == y.dtype and x.tobytes() == y.tobytes()


def under_address_sanitizer():
    with open("/proc/self/maps") as maps:
        return "libasan" in maps.read()


# ---------------------------------------------------------------------------------
# Array functions

REFUSED = [  # id, argument NumPy cannot make float64 of, or a complex one
    ("object_with_text", np.array([[1.0, "a"]], dtype=object)),
    ("object_with_float128", np.array([[Float128(1), 0.0]], dtype=object)),
    ("text", np.array([["abc", "2"]])),
    ("complex", np.array([[1 + 2j, 0]])),
    ("complex_zero_imaginary_list", [[1 + 0j, 0.0]]),
    ("complex64", np.zeros((2, 2), np.complex64)),
    # cast with no more than a ComplexWarning by NumPy itself, the imaginary parts lost
    ("numpy_complex_scalars_list", [[np.complex128(1 + 2j), np.float64(0.0)]]),
    (
        "array_like_giving_complex",
        type("A", (), {"__array__": lambda self, *a, **k: np.array([[1 + 2j, 0]])})(),
    ),
    ("structured_hi_lo", np.zeros(3, dtype=[("hi", "f8"), ("lo", "f8")])),
    ("raw_bytes", np.zeros((2, 2), dtype="V8")),
    ("ragged", [[1.0, 2.0], [3.0]]),
]


@pytest.mark.parametrize("arg", [c[1] for c in REFUSED], ids=[c[0] for c in REFUSED])
def test_unconvertible_arrays_raise_type_error(arg):
    for fn in BINARY:
        with pytest.raises(TypeError, match="incompatible function arguments"):
            fn(arg, np.zeros((1, 2)))
        with pytest.raises(TypeError, match="incompatible function arguments"):
            fn(np.zeros((1, 2)), arg)
    for fn in UNARY:
        with pytest.raises(TypeError, match="incompatible function arguments"):
            fn(arg)


CONVERTED = [  # id, argument, the float64 array NumPy's forced conversion makes of it
    ("object_of_numbers", np.array([[1.5, 2]], dtype=object), [[1.5, 2.0]]),
    ("object_none_is_nan", np.array([[1.0, None]], dtype=object), [[1.0, NAN]]),
    ("numeric_text", np.array([["1.5", "-2e-3"]]), [[1.5, -2e-3]]),
    ("numeric_bytes", np.array([[b"0.25", b"1"]]), [[0.25, 1.0]]),
    ("structured_one_field", np.array([[(1.5,), (2.0,)]], dtype=[("x", "f8")]), [[1.5, 2.0]]),
    ("float16", np.array([[0.5, 0.25]], np.float16), [[0.5, 0.25]]),
    ("bool", np.array([[True, False]]), [[1.0, 0.0]]),
    ("uint64_max", np.array([[2**64 - 1, 0]], np.uint64), [[2.0**64, 0.0]]),
]


@pytest.mark.parametrize("arg, as_float", [c[1:] for c in CONVERTED], ids=[c[0] for c in CONVERTED])
def test_convertible_arrays_give_their_float64_result(arg, as_float):
    want = results(np.array(as_float, dtype=np.float64))
    for got, w in zip(results(arg), want):
        assert same_bits(got, w)


def test_nan_and_infinite_rows_stay_in_their_rows():
    """Special rows give what the scalar gives, and the finite rows around them give
    the same as on their own (also through the vector kernels' full blocks)."""
    special = [[NAN, 0.0], [INF, 0.0], [-INF, 0.0], [2.0, NAN], [3.0, INF], [INF, -INF]]
    finite = [[1.0 / (k + 3), 1e-18 * k] for k in range(len(special))]
    rows = np.array([r for pair in zip(finite, special) for r in pair])  # interleaved
    for got, alone in zip(results(rows), results(np.array(finite))):
        assert got[0::2].tobytes() == alone.tobytes()
    for fn in UNARY:
        got = fn(rows)[1::2]
        for (hi, lo), (rhi, rlo) in zip(special, got):
            scalar = getattr(tavrel, fn.__name__[:3])(Float128.from_hi_lo(hi, lo))
            # NaN-ness only: which NaN comes out depends on the compiler's operand order
            for got_half, want_half in ((rhi, scalar.hi), (rlo, scalar.lo)):
                assert (math.isnan(got_half) and math.isnan(want_half)) or struct.pack(
                    "<d", got_half
                ) == struct.pack("<d", want_half)


def test_zero_stride_read_only_and_unaligned_layouts():
    """Broadcast rows or columns (stride 0, read-only), a read-only array, an array whose
    data is not 8-byte aligned and a reversed view: each reads the rows it shows and
    is left unchanged."""
    rng = np.random.default_rng(7)
    base = np.column_stack([rng.uniform(0.5, 2.0, 9), rng.uniform(-1e-17, 1e-17, 9)])
    unaligned = np.frombuffer(b"\0" + base.tobytes(), dtype=np.float64, offset=1).reshape(9, 2)
    assert not unaligned.flags.aligned
    read_only = base.copy()
    read_only.setflags(write=False)
    layouts = [
        np.broadcast_to(base[:1], (9, 2)),  # row stride 0
        np.broadcast_to(base[:, :1], (9, 2)),  # column stride 0
        read_only,
        unaligned,
        base[::-1],
    ]
    for arg in layouts:
        before = arg.copy()
        for got, want in zip(results(arg), results(np.ascontiguousarray(arg))):
            assert same_bits(got, want)
        assert arg.tobytes() == before.tobytes()


def test_hundred_million_rows():
    """10^8 rows broadcast from one row: no memory for the input, 1.6 GB for the result."""
    with open("/proc/meminfo") as f:
        avail_kb = int(next(line for line in f if line.startswith("MemAvailable")).split()[1])
    if avail_kb < 4 * 2**20:
        pytest.skip("needs about 4 GB of available memory")
    row = np.array([[1.0 / 3.0, 1.8503717077085943e-17]])
    big = np.broadcast_to(row, (10**8, 2))
    out = tavrel.add_arrays(big, big)
    want = tavrel.add_arrays(row, row)[0]
    assert out.shape == (10**8, 2) and out.dtype == np.float64
    for i in (0, 12345678, 10**8 - 1):
        assert out[i].tobytes() == want.tobytes()


@pytest.mark.skipif(
    under_address_sanitizer(), reason="AddressSanitizer aborts on an allocation it cannot serve"
)
def test_impossible_request_raises_memory_error():
    """2^44 rows need 256 TiB, more than the address space: NumPy's MemoryError, for
    every function."""
    big = np.broadcast_to(np.zeros((1, 2)), (2**44, 2))
    for fn in BINARY:
        with pytest.raises(MemoryError):
            fn(big, big)
    for fn in UNARY:
        with pytest.raises(MemoryError):
            fn(big)


# ---------------------------------------------------------------------------------
# Float128 from text

TEN_MB = 10**7

REJECTED = [  # id, text: ValueError, not a number
    ("ten_mb_of_junk", "x" * TEN_MB),
    ("ten_mb_of_digits_then_junk", "1" * TEN_MB + "x"),
    ("nul_after_number", "1.5\x00"),
    ("nul_then_junk", "1.5\x00junk"),
    ("nul_first", "\x001.5"),
    ("nul_only", "\x00"),
    ("nul_in_bytes", b"1.5\x00"),
    ("lone_high_surrogate", "\ud800"),
    ("number_then_low_surrogate", "1.5\udc80"),
    ("surrogate_pair_as_two_code_points", "\ud83d\ude00"),
    ("arabic_indic_digit", "\u0663"),  # ٣
    ("extended_arabic_indic_digit", "\u06f3"),  # ۳
    ("devanagari_digit", "\u0967"),  # १
    ("fullwidth_digits", "\uff11\uff12"),  # １２
    ("ascii_then_arabic_digit", "1\u0663"),
    ("superscript_two", "\u00b2"),
    ("unicode_minus", "\u22121.5"),
    ("not_utf8_bytes", b"\xff1.5"),
]


@pytest.mark.parametrize("text", [c[1] for c in REJECTED], ids=[c[0] for c in REJECTED])
def test_rejected_texts_raise_value_error(text):
    with pytest.raises(ValueError, match="could not convert string to Float128"):
        Float128(text)


ACCEPTED = [  # id, text, expected (hi, lo)
    ("ten_mb_integer_overflows", "1" * TEN_MB, (INF, 0.0)),
    ("ten_mb_of_leading_zeros", "0." + "0" * TEN_MB + "1", (0.0, 0.0)),
    ("ten_mb_exponent", "1e" + "9" * TEN_MB, (INF, 0.0)),
    ("ten_mb_negative_exponent", "-1e-" + "9" * TEN_MB, (0.0, 0.0)),
    ("ten_mb_of_white_space_around", " " * TEN_MB + "1.5" + "\t" * TEN_MB, (1.5, 0.0)),
    ("ten_mb_bytes", b"0" * TEN_MB + b"2.5", (2.5, 0.0)),
    ("ten_mb_bytearray", bytearray(b"0" * TEN_MB + b"7"), (7.0, 0.0)),
    ("non_ascii_white_space_around", "\u2003\u00a01.5\u3000", (1.5, 0.0)),
]


@pytest.mark.parametrize("text, want", [c[1:] for c in ACCEPTED], ids=[c[0] for c in ACCEPTED])
def test_accepted_texts_give_their_value(text, want):
    x = Float128(text)
    assert struct.pack("<dd", x.hi, x.lo) == struct.pack("<dd", *want)


def test_ten_mb_fraction_is_within_2_pow_104():
    """0.111... with 10^7 ones is 1/9 less 10^-(10^7)/9: its double-double is within
    2^-104 relative of 1/9."""
    x = Float128("0." + "1" * TEN_MB)
    assert abs(Fraction(x.hi) + Fraction(x.lo) - Fraction(1, 9)) <= Fraction(1, 9 * 2**104)


def test_other_objects_raise_type_error():
    for arg in (None, [1.5], 1 + 2j, Float128(1), object(), 2**1100):
        with pytest.raises(TypeError):
            Float128(arg)


def test_bad_pickle_state_raises_value_error():
    good = pickle.dumps(Float128(1.5), protocol=3)  # no framing
    for state in (b"", b"\x00" * 15, b"\x00" * 17):
        with pytest.raises(ValueError, match="state must be 16 bytes"):
            pickle.loads(_with_state(good, struct.pack("<dd", 1.5, 0.0), state))


def _with_state(pickled, old, new):
    """The pickle with its state bytes replaced (SHORT_BINBYTES: 'C', one length byte,
    the bytes)."""
    i = pickled.index(old)
    assert pickled[i - 2 : i - 1] == b"C" and pickled[i - 1] == len(old)
    return pickled[: i - 1] + bytes([len(new)]) + new + pickled[i + len(old) :]


@pytest.mark.parametrize("protocol", [0, 1])
def test_old_pickle_protocols_do_not_crash(protocol):
    code = (
        "import pickle, tavrel\n"
        f"for x in (tavrel.Float128(1.5), tavrel.Complex128(1.0, 2.0)):\n"
        f"    y = pickle.loads(pickle.dumps(x, protocol={protocol}))\n"
        "    assert str(y) == str(x)\n"
    )
    env = dict(os.environ, PYTHONPATH=os.pathsep.join(sys.path))
    proc = subprocess.run([sys.executable, "-c", code], env=env, capture_output=True, text=True, timeout=60)
    assert proc.returncode == 0, proc.stderr[-2000:]
