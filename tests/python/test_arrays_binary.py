"""add_arrays, sub_arrays, mul_arrays, div_arrays on (N, 2) float64 arrays of (hi, lo) rows."""

import numpy as np
import pytest

import tavrel
from helpers import bits, row_bits

INF = float("inf")

CASES = [  # id, function, a row, b row, expected (hi, lo) bit patterns
    ("add_tiny", "add_arrays", (1.0, 0.0), (1e-20, 0.0), (bits(1.0), bits(1e-20))),
    ("sub_tiny", "sub_arrays", (1.0, 0.0), (1e-20, 0.0), (bits(1.0), bits(-1e-20))),
    ("unnormalised_row_used_as_is", "add_arrays", (1.0, 1.0), (0.0, 0.0), (bits(2.0), bits(0.0))),
    ("product_error_in_lo", "mul_arrays", (0.1, 0.0), (3.0, 0.0), ("3fd3333333333334", "bc80000000000000")),
    ("product_beyond_split_limit", "mul_arrays", (1e305, 0.0), (2.0, 0.0), (bits(2e305), bits(0.0))),
    ("one_third", "div_arrays", (1.0, 0.0), (3.0, 0.0), ("3fd5555555555555", "3c75555555555555")),
    ("over_zero", "div_arrays", (1.0, 0.0), (0.0, 0.0), (bits(INF), bits(0.0))),
    ("zero_over_zero", "div_arrays", (0.0, 0.0), (0.0, 0.0), ("7ff8000000000000", bits(0.0))),
    ("quotient_overflow", "div_arrays", (1e308, 0.0), (0.5, 0.0), (bits(INF), bits(0.0))),
]


@pytest.mark.parametrize("fn, a, b, want", [c[1:] for c in CASES], ids=[c[0] for c in CASES])
def test_known_answers(fn, a, b, want):
    out = getattr(tavrel, fn)(np.array([a]), np.array([b]))
    assert out.shape == (1, 2) and out.dtype == np.float64
    assert row_bits(out[0]) == want


FUNCS = ["add_arrays", "sub_arrays", "mul_arrays", "div_arrays"]
DOCS = {
    "add_arrays": "element-wise addition of (N, 2) arrays",
    "sub_arrays": "element-wise subtraction of (N, 2) arrays",
    "mul_arrays": "element-wise multiplication of (N, 2) arrays",
    "div_arrays": "element-wise division of (N, 2) arrays",
}


@pytest.mark.parametrize("fn", FUNCS)
def test_docstring(fn):
    assert DOCS[fn] in getattr(tavrel, fn).__doc__


@pytest.mark.parametrize("fn", FUNCS)
@pytest.mark.parametrize(
    "shape_a, shape_b, message",
    [
        ((3, 2), (4, 2), "Input shapes must match"),
        ((3,), (3, 2), "Inputs must have shape (N, 2)"),
        ((3, 2), (3, 3), "Inputs must have shape (N, 2)"),
        ((3, 3), (4,), "Inputs must have shape (N, 2)"),
        ((3, 2, 1), (3, 2), "Inputs must have shape (N, 2)"),
    ],
)
def test_shape_errors(fn, shape_a, shape_b, message):
    with pytest.raises(RuntimeError) as err:
        getattr(tavrel, fn)(np.ones(shape_a), np.ones(shape_b))
    assert str(err.value) == f"{message}, got {shape_a} and {shape_b}"


@pytest.mark.parametrize("fn", FUNCS)
def test_empty_input(fn):
    out = getattr(tavrel, fn)(np.zeros((0, 2)), np.zeros((0, 2)))
    assert out.shape == (0, 2) and out.dtype == np.float64


def test_lists_and_integer_arrays_are_converted():
    out = tavrel.add_arrays([[1, 0], [2, 0]], np.array([[3, 0], [4, 0]], dtype=np.int32))
    assert out.tolist() == [[4.0, 0.0], [6.0, 0.0]]
    out = tavrel.mul_arrays(np.array([[0.5, 0]], dtype=np.float32), [[4, 0]])
    assert out.tolist() == [[2.0, 0.0]]


@pytest.mark.parametrize("fn", FUNCS)
def test_complex_input_is_refused(fn):
    a = np.ones((2, 2))
    with pytest.raises(TypeError):
        getattr(tavrel, fn)(a.astype(np.complex128), a)
    with pytest.raises(TypeError):
        getattr(tavrel, fn)(a, [[1 + 2j, 0.0], [1.0, 0.0]])


def _random_rows(rng, n):
    hi = rng.uniform(-10, 10, n) * 10.0 ** rng.integers(-5, 5, n)
    lo = hi * rng.uniform(-1, 1, n) * 2.0**-54
    return np.column_stack([hi, lo])


def _views(rng):
    """Pairs (view, contiguous copy) of non-row-major-contiguous layouts."""
    base = _random_rows(rng, 24)
    yield "strided_rows", base[::3]
    yield "reversed", base[::-1]
    yield "transposed", np.ascontiguousarray(base.T).T
    yield "fortran", np.asfortranarray(base)
    yield "broadcast", np.broadcast_to(base[5], (7, 2))
    wide = np.ascontiguousarray(np.column_stack([base, base[:, ::-1]]))
    yield "column_slice", wide[:, 1:3]
    yield "reversed_columns", base[:, ::-1]


@pytest.mark.parametrize("fn", FUNCS)
def test_non_contiguous_views_equal_contiguous_copies(fn):
    rng = np.random.default_rng(5)
    f = getattr(tavrel, fn)
    for name, view in _views(rng):
        other = _random_rows(rng, view.shape[0])
        want = f(np.ascontiguousarray(view), other)
        got = f(view, other)
        np.testing.assert_array_equal(got, want, err_msg=name)
        got = f(other, view)
        np.testing.assert_array_equal(got, f(other, np.ascontiguousarray(view)), err_msg=name)


@pytest.mark.parametrize("fn", FUNCS)
def test_inputs_are_not_written(fn):
    rng = np.random.default_rng(9)
    a, b = _random_rows(rng, 50), _random_rows(rng, 50)
    a0, b0 = a.copy(), b.copy()
    getattr(tavrel, fn)(a, b)
    np.testing.assert_array_equal(a, a0)
    np.testing.assert_array_equal(b, b0)
    a.setflags(write=False)
    getattr(tavrel, fn)(a, b)  # read-only input is fine


def test_result_is_a_fresh_array():
    a = np.array([[1.0, 0.0]])
    out = tavrel.add_arrays(a, a)
    assert not np.shares_memory(out, a) and out.flags.c_contiguous and out.flags.writeable
