"""Every array function of the function table: each row bit for bit the scalar
function's (or operator's) on a table of edge rows, at every kernel level, and the
contract of the (N, 2) array functions."""

import io
import math
import os
import struct
import subprocess
import sys

import numpy as np
import pytest

import tavrel
from helpers import FUNCTIONS, module_form
from tavrel import Float128 as F

INF, NAN = math.inf, math.nan
MAX = np.finfo(np.float64).max
HALF_PI = (1.5707963267948966, 6.123233995736766e-17)

# Rows chosen for the branches of the scalar functions: zeros of both signs, +-1 with a
# low half on either side (asin, acos, atanh-like edges), multiples of pi/2, halves and
# integers with a low half (rounding), near overflow (DBL_MAX, exp's and cosh's limits),
# near underflow (2^-969, the smallest normal, subnormals), infinities and NaNs, and
# unnormalised pairs used as they are.
EDGE_ROWS = [
    (0.0, 0.0),
    (-0.0, 0.0),
    (0.0, -0.0),
    (1.0, 0.0),
    (-1.0, 0.0),
    (1.0, -1e-17),
    (-1.0, 1e-17),
    (1.0, 1e-17),
    (0.5, 1e-17),
    (-0.5, -2e-17),
    HALF_PI,
    (-HALF_PI[0], -HALF_PI[1]),
    (3.141592653589793, 1.2246467991473532e-16),
    (2.5, 0.0),
    (-2.5, 0.0),
    (2.5, -1e-20),
    (-3.5, 1e-18),
    (7.0, -1e-300),
    (1e17, 0.5),
    (4503599627370497.0, -0.25),
    (0.1, -5.551115123125783e-18),
    (12.34, 3e-16),
    (MAX, 0.0),
    (-MAX, -9.9e291),
    (1e300, 1e283),
    (709.78, 0.0),
    (710.5, 0.0),
    (-745.2, 0.0),
    (2.0**-969, 0.0),
    (2.0**-1022, 2.0**-1074),
    (5e-324, 0.0),
    (-1e-310, 0.0),
    (1e-300, 1e-317),
    (1e-8, 1e-25),
    (INF, 0.0),
    (-INF, 0.0),
    (NAN, 0.0),
    (1.5, NAN),
    (2.0, INF),
    (1.0, 1.0),
    (3.0, -2.0),
]

# The array functions of the table by kind, each with the scalar form it applies to rows.
# The other shapes (an int argument or result, two results, three arguments) are tested
# apart, below.
ARRAYS = [f for f in FUNCTIONS if f.array_function and not f.shaped]
SHAPED = {f.array_function: f for f in FUNCTIONS if f.array_function and f.shaped}
SCALAR_UNARY = {
    f.array_function: module_form(f.name) for f in ARRAYS if f.arity == 1 and f.real != "PREDICATE"
}
SCALAR_BINARY = {f.array_function: module_form(f.name) for f in ARRAYS if f.arity == 2}
PREDICATES = {f.array_function: module_form(f.name) for f in ARRAYS if f.real == "PREDICATE"}
ALL = [f.array_function for f in ARRAYS]


def _same_bits(got, want):
    """got, a row, holds the bits of the pair want, with NaN equal to NaN: the sign and
    payload of a NaN are not part of a result (x86 keeps the first operand's NaN, and a
    compiler may put the operands of a commutative operation either way round)."""
    pairs = zip(struct.unpack("<dd", struct.pack("<dd", *got)), (want.hi, want.lo))
    return all(
        (math.isnan(g) and math.isnan(w)) or struct.pack("<d", g) == struct.pack("<d", w) for g, w in pairs
    )


def _random_rows(rng, n, low, high):
    hi = rng.uniform(low, high, n) * rng.choice([-1.0, 1.0], n)
    return np.column_stack([hi, hi * rng.uniform(-(2**-53), 2**-53, n)])


def _rows_with_random(seed):
    rng = np.random.default_rng(seed)
    rows = np.array(EDGE_ROWS)
    return np.concatenate([rows, _random_rows(rng, 40, 1e-3, 30.0), _random_rows(rng, 20, 0.5, 1.0)])


@pytest.mark.parametrize("name", list(SCALAR_UNARY))
def test_unary_rows_are_the_scalar_functions_bits(name):
    rows = _rows_with_random(1)
    out = getattr(tavrel, name)(rows)
    assert out.shape == rows.shape and out.dtype == np.float64 and out.flags.c_contiguous
    scalar = SCALAR_UNARY[name]
    for (hi, lo), got in zip(rows, out):
        want = scalar(F.from_hi_lo(hi, lo))
        assert _same_bits(got, want), (name, hi, lo, tuple(got), want)


@pytest.mark.parametrize("name", list(SCALAR_BINARY))
def test_binary_rows_are_the_scalar_functions_bits(name):
    """Every pair of edge rows, both ways round, and random pairs."""
    edge = np.array(EDGE_ROWS)
    i, j = np.meshgrid(np.arange(len(edge)), np.arange(len(edge)), indexing="ij")
    a, b = edge[i.ravel()], edge[j.ravel()]
    rng = np.random.default_rng(2)
    a = np.concatenate([a, _random_rows(rng, 50, 1e-2, 40.0)])
    b = np.concatenate([b, _random_rows(rng, 50, 1e-2, 8.0)])
    out = getattr(tavrel, name)(a, b)
    scalar = SCALAR_BINARY[name]
    for (ah, al), (bh, bl), got in zip(a, b, out):
        want = scalar(F.from_hi_lo(ah, al), F.from_hi_lo(bh, bl))
        assert _same_bits(got, want), (name, ah, al, bh, bl)


@pytest.mark.parametrize("name", list(PREDICATES))
def test_predicates_give_one_bool_a_row(name):
    rows = np.array(EDGE_ROWS)
    out = getattr(tavrel, name)(rows)
    assert out.shape == (len(rows),) and out.dtype == np.bool_
    assert out.tolist() == [PREDICATES[name](F.from_hi_lo(hi, lo)) for hi, lo in rows]


def test_one_value_with_many_rows_through_broadcast_to():
    """np.broadcast_to(row, x.shape) pairs one value with every row without a copy."""
    x = _random_rows(np.random.default_rng(3), 1000, 0.1, 10.0)
    two = np.broadcast_to(np.array([2.0, 0.0]), x.shape)
    assert (
        tavrel.pow_arrays(x, two).tobytes() == tavrel.pow_arrays(x, np.tile([2.0, 0.0], (1000, 1))).tobytes()
    )
    third = tavrel.from_strings(["0.3333333333333333333333333333333333"])[0]
    got = tavrel.fmod_arrays(x, np.broadcast_to(third, x.shape))
    for (hi, lo), row in zip(x[:20], got[:20]):
        want = tavrel.fmod(F.from_hi_lo(hi, lo), F.from_hi_lo(*third))
        assert _same_bits(row, want)


def _args(name, *arrays):
    return arrays if name in SCALAR_BINARY else arrays[:1]


@pytest.mark.parametrize("name", ALL)
def test_layouts_and_conversions(name):
    """Strided, reversed, transposed, broadcast, unaligned and read-only input give the
    bits of a contiguous copy; lists and integer arrays are converted; the input is not
    written; the result is new."""
    rng = np.random.default_rng(5)
    base = _random_rows(rng, 30, 0.2, 0.9)
    other = _random_rows(rng, 30, 0.2, 3.0)[::3]
    fn = getattr(tavrel, name)
    raw = np.zeros(10 * 16 + 1, dtype=np.uint8)
    unaligned = raw[1:].view(np.float64).reshape(10, 2)
    unaligned[...] = base[:10]
    views = [
        base[::3],
        base[::-3],
        np.asfortranarray(base[:10]),
        np.broadcast_to(base[4], (10, 2)),
        unaligned,
    ]
    for view in views:
        want = fn(*_args(name, np.ascontiguousarray(view), other))
        assert fn(*_args(name, view, other)).tobytes() == want.tobytes()
        assert (
            fn(*_args(name, other, view)).tobytes()
            == fn(*_args(name, other, np.ascontiguousarray(view))).tobytes()
        )
    frozen = base.copy()
    frozen.setflags(write=False)
    out = fn(*_args(name, frozen, frozen))
    assert not np.shares_memory(out, frozen)
    np.testing.assert_array_equal(frozen, base)
    listed = fn(*_args(name, [[1, 0], [0, 0]], [[2, 0], [3, 0]]))
    assert (
        listed.tobytes()
        == fn(*_args(name, np.array([[1.0, 0.0], [0.0, 0.0]]), np.array([[2.0, 0.0], [3.0, 0.0]]))).tobytes()
    )


@pytest.mark.parametrize("name", ALL)
def test_shape_errors_name_the_shape(name):
    fn = getattr(tavrel, name)
    binary = name in SCALAR_BINARY
    for shape in [(3,), (3, 3), (3, 1), (3, 2, 1)]:
        with pytest.raises(RuntimeError) as err:
            fn(*_args(name, np.ones(shape), np.ones((3, 2))))
        want = (
            f"Inputs must have shape (N, 2), got {shape} and (3, 2)"
            if binary
            else f"Input must have shape (N, 2), got {shape}"
        )
        assert str(err.value) == want
    if binary:
        with pytest.raises(RuntimeError, match=r"Input shapes must match, got \(3, 2\) and \(4, 2\)"):
            fn(np.ones((3, 2)), np.ones((4, 2)))
    empty = fn(*_args(name, np.zeros((0, 2)), np.zeros((0, 2))))
    assert empty.shape == ((0,) if name in PREDICATES else (0, 2))


@pytest.mark.parametrize("name", ALL)
def test_complex_input_is_refused(name):
    fn = getattr(tavrel, name)
    with pytest.raises(TypeError):
        fn(*_args(name, np.ones((2, 2), dtype=np.complex128), np.ones((2, 2))))
    if name in SCALAR_BINARY:
        with pytest.raises(TypeError):
            fn(np.ones((2, 2)), [[1 + 2j, 0.0], [1.0, 0.0]])


@pytest.mark.parametrize("name", ALL)
def test_docstring_names_the_function(name):
    assert name.removesuffix("_arrays").replace("neg", "negation") in getattr(tavrel, name).__doc__


LEVELS = """
import sys, numpy as np, tavrel
rows = np.load(sys.argv[1])
binary = sys.argv[2].split(",")
names = sys.argv[3:]
out = [getattr(tavrel, n)(rows, rows) if n in binary else getattr(tavrel, n)(rows) for n in names]
np.save(sys.stdout.buffer, np.stack(out), allow_pickle=False)
"""


@pytest.mark.parametrize("level", ["sse2", "avx2"])
def test_every_kernel_level_gives_the_same_rows(level, tmp_path):
    """TAVREL_SIMD_LEVEL caps the kernels' level; each level's rows equal this process's
    (NaN equal to NaN), through the module as users call it."""
    rows = _rows_with_random(4)
    path = tmp_path / "rows.npy"
    np.save(path, rows)
    names = [*SCALAR_UNARY, *SCALAR_BINARY]  # the predicates read the hi half only
    env = dict(os.environ, TAVREL_SIMD_LEVEL=level)
    child = subprocess.run(
        [sys.executable, "-c", LEVELS, str(path), ",".join(SCALAR_BINARY), *names],
        env=dict(env, PYTHONPATH=os.pathsep.join(p for p in sys.path if p)),
        capture_output=True,
        timeout=120,
    )
    assert child.returncode == 0, child.stderr.decode()[-2000:]
    got = np.load(io.BytesIO(child.stdout))
    for name, rows_out in zip(names, got):
        args = (rows, rows) if name in SCALAR_BINARY else (rows,)
        want = getattr(tavrel, name)(*args)
        for g, w in zip(rows_out, want):
            assert _same_bits(g, F.from_hi_lo(*w)), (level, name, tuple(g), tuple(w))


# --- the other shapes

# Exponents of an int argument: both ends of the exponent range and past them.
INT_ARGS = [0, 1, -1, 3, -60, 60, 1023, -1022, -1074, 1100, -1200, 2**31 - 1, -(2**31)]


def _shaped_call(f, arrays, ints):
    """The array function of f over the rows in arrays (one per value argument) and ints."""
    fn = getattr(tavrel, f.array_function)
    args = list(arrays[: f.arity])
    if f.args == "WITH_INT":
        args.append(ints)
    return fn(*args)


def _shaped_scalar(f, values, n):
    """The module function's results for one row, as a tuple."""
    args = list(values[: f.arity]) + ([int(n)] if f.args == "WITH_INT" else [])
    r = getattr(tavrel, f.name)(*args)
    return r if isinstance(r, tuple) else (r,)


def _shaped_results(f, out):
    return out if isinstance(out, tuple) else (out,)


@pytest.mark.parametrize("name", list(SHAPED))
def test_shaped_rows_are_the_scalar_functions_bits(name):
    """Each row's results (both of a pair, the int of an int result) are the module
    function's, over the edge rows and random ones; an int argument a different one a row."""
    f = SHAPED[name]
    rows = _rows_with_random(6)
    others = [np.roll(rows, k + 1, axis=0) for k in range(f.arity)]
    arrays = [rows, *others[1:]]
    ints = np.resize(np.array(INT_ARGS, dtype=np.int64), len(rows))
    out = _shaped_results(f, _shaped_call(f, arrays, ints))
    assert len(out) == len(f.results)
    for kind, part in zip(f.results, out):
        assert part.shape == ((len(rows),) if kind == "int" else rows.shape)
        assert part.dtype == (np.int32 if kind == "int" else np.float64)
    for i in range(len(rows)):
        want = _shaped_scalar(f, [F.from_hi_lo(*a[i]) for a in arrays], ints[i])
        for kind, part, w in zip(f.results, out, want):
            if kind == "int":
                assert part[i] == w, (name, i)
            else:
                assert _same_bits(part[i], w), (name, tuple(rows[i]), tuple(part[i]), w)


@pytest.mark.parametrize("name", list(SHAPED))
def test_shaped_layouts_shapes_and_int_arguments(name):
    """A strided view gives the bits of its contiguous copy; a Python int is every row's
    int; the shape of each input is checked; an empty input gives empty results."""
    f = SHAPED[name]
    base = _random_rows(np.random.default_rng(7), 30, 0.2, 9.0)
    view = base[::3]
    args = [view] * f.arity
    want = _shaped_results(f, _shaped_call(f, [np.ascontiguousarray(view)] * f.arity, 5))
    got = _shaped_results(f, _shaped_call(f, args, 5))
    assert all(g.tobytes() == w.tobytes() for g, w in zip(got, want))
    if f.args == "WITH_INT":
        for n in (np.full(len(view), 5, dtype=np.int16), np.array(5), np.uint8(5)):
            assert _shaped_call(f, args, n).tobytes() == want[0].tobytes()
    with pytest.raises(RuntimeError, match="shape"):
        _shaped_call(f, [np.ones((3, 3))] * f.arity, 1)
    empty = _shaped_results(f, _shaped_call(f, [np.zeros((0, 2))] * f.arity, np.zeros(0, dtype=np.int64)))
    assert all(len(part) == 0 for part in empty)
    assert name.removesuffix("_arrays") in getattr(tavrel, name).__doc__


@pytest.mark.parametrize("name", [n for n, f in SHAPED.items() if f.args == "WITH_INT"])
def test_int_argument_errors(name):
    """A float or a float array is refused; an int array of the wrong length is a shape
    error; ints past C's int either saturate (ldexp, as math.ldexp) or overflow."""
    f = SHAPED[name]
    rows = np.array([[3.0, 0.0], [0.5, 0.0]])
    for bad in [2.0, np.array([1.0, 2.0]), "3"]:
        with pytest.raises(TypeError):
            _shaped_call(f, [rows], bad)
    with pytest.raises(RuntimeError, match=r"\(2,\)"):
        _shaped_call(f, [rows], np.array([1, 2, 3]))
    huge = [10**30, np.array([2**40, -(2**40)]), np.array([2**63, 5], dtype=np.uint64)]
    for n in huge:
        if name == "ldexp_arrays":
            clamped = np.clip(np.resize(np.array(n, dtype=object), 2), -(2**31), 2**31 - 1).astype(np.int64)
            assert _shaped_call(f, [rows], n).tobytes() == _shaped_call(f, [rows], clamped).tobytes()
        else:
            with pytest.raises(OverflowError):
                _shaped_call(f, [rows], n)
