"""sin_arrays, cos_arrays, exp_arrays, log_arrays on (N, 2) float64 arrays of (hi, lo) rows."""

import mpmath
import numpy as np
import pytest

import tavrel
from helpers import bits, bound, row_bits

INF = float("inf")
NAN = float("nan")
NAN_RESULT = ("7ff8000000000000", bits(0.0))

FUNCS = ["sin_arrays", "cos_arrays", "exp_arrays", "log_arrays"]
DOCS = {
    "sin_arrays": "element-wise sin of (N, 2) arrays",
    "cos_arrays": "element-wise cos of (N, 2) arrays",
    "exp_arrays": "element-wise exp of (N, 2) arrays",
    "log_arrays": "element-wise log of (N, 2) arrays",
}
REFERENCE = {
    "sin_arrays": mpmath.sin,
    "cos_arrays": mpmath.cos,
    "exp_arrays": mpmath.exp,
    "log_arrays": mpmath.log,
}

CASES = (
    [  # id, function, row, expected (hi, lo) bit patterns
        ("cos_zero", "cos_arrays", (0.0, 0.0), (bits(1.0), bits(0.0))),
        ("sin_zero", "sin_arrays", (0.0, 0.0), (bits(0.0), bits(0.0))),
        # -pi/2 as a double-double P: quadrant 3, the remainder r = pi/2 - P (about 1.5e-33)
        # reduced exactly; sin is -1 + r^2/2 and cos is -r (the nearest pairs from mpmath, up
        # to two units in the last place of the low half of the cosine)
        (
            "sin_minus_half_pi",
            "sin_arrays",
            (-1.5707963267948966, -6.123233995736766e-17),
            (bits(-1.0), "323e396a47941a45"),
        ),
        (
            "cos_minus_half_pi",
            "cos_arrays",
            (-1.5707963267948966, -6.123233995736766e-17),
            ("b91f1976b7ed8fbc", "35b4cf98e804177b"),
        ),
        ("exp_zero", "exp_arrays", (0.0, 0.0), (bits(1.0), bits(0.0))),
        ("exp_overflow", "exp_arrays", (709.782712893384, 1e-13), (bits(INF), bits(0.0))),
        ("exp_minus_inf", "exp_arrays", (-INF, 0.0), (bits(0.0), bits(0.0))),
        ("exp_nan", "exp_arrays", (NAN, 1.0), NAN_RESULT),
        ("log_one", "log_arrays", (1.0, 0.0), (bits(0.0), bits(0.0))),
        ("log_two_is_ln2", "log_arrays", (2.0, 0.0), ("3fe62e42fefa39ef", "3c7abc9e3b39803f")),
        ("log_zero", "log_arrays", (0.0, 0.0), (bits(-INF), bits(0.0))),
        ("log_minus_zero", "log_arrays", (-0.0, 0.0), (bits(-INF), bits(0.0))),
        ("log_negative", "log_arrays", (-1.0, 0.0), NAN_RESULT),
        ("log_inf", "log_arrays", (INF, 0.0), (bits(INF), bits(0.0))),
    ]
    + [
        (f"{fn[:3]}_{name}", fn, row, NAN_RESULT)
        for fn in ("sin_arrays", "cos_arrays")
        for name, row in [
            ("nan", (NAN, 0.0)),
            ("inf", (INF, 0.0)),
            ("minus_inf", (-INF, 0.0)),
            ("nan_lo", (3.0, NAN)),
            ("inf_lo", (1e300, INF)),
        ]
    ]
)


@pytest.mark.parametrize("fn, row, want", [c[1:] for c in CASES], ids=[c[0] for c in CASES])
def test_known_answers(fn, row, want):
    out = getattr(tavrel, fn)(np.array([row]))
    assert out.shape == (1, 2) and out.dtype == np.float64
    assert row_bits(out[0]) == want


def _random_rows(rng, n, low, high):
    hi = rng.uniform(low, high, n)
    lo = hi * rng.uniform(-1, 1, n) * 2.0**-54
    return np.column_stack([hi, lo])


DOMAINS = {
    "sin_arrays": (-100, 100),
    "cos_arrays": (-100, 100),
    "exp_arrays": (-50, 50),
    "log_arrays": (1e-3, 1e3),
}


# The bounds of docs/accuracy.toml over DOMAINS: absolute for sin and cos (the reduction
# by pi/2 leaves an absolute error) and for log next to 1, relative elsewhere.
BOUNDS = {
    "sin_arrays": bound("sin", "[-100,100]"),
    "cos_arrays": bound("cos", "[-100,100]"),
    "exp_arrays": bound("exp", "[-650,700]"),
    "log_arrays": max(bound("log", "(0,1e300]"), bound("log", "[0.5,2]")),
}


def mpf_of(fraction):
    return mpmath.mpf(fraction.numerator) / fraction.denominator


@pytest.mark.parametrize("fn", FUNCS)
def test_rows_are_double_double_accurate(fn):
    """Every row against mpmath at 200 bits, from the exact sum of its halves, within the
    contract: sin and cos absolutely, log relatively with a floor of 1 under its
    magnitude (absolute next to 1), exp relatively."""
    rng = np.random.default_rng(17)
    rows = _random_rows(rng, 64, *DOMAINS[fn])
    out = getattr(tavrel, fn)(rows)
    with mpmath.workprec(200):
        for (hi, lo), (rhi, rlo) in zip(rows, out):
            want = REFERENCE[fn](mpmath.mpf(hi) + mpmath.mpf(lo))
            got = mpmath.mpf(rhi) + mpmath.mpf(rlo)
            scale = {"exp_arrays": abs(want), "log_arrays": max(abs(want), 1)}.get(fn, 1)
            assert abs(got - want) <= mpf_of(BOUNDS[fn]) * scale, (hi, lo)


def test_large_arguments_are_reduced_exactly():
    with mpmath.workprec(200):
        for x in (1e16, 1e18, 1e22, 1e300, np.finfo(np.float64).max):
            for fn in ("sin_arrays", "cos_arrays"):
                rhi, rlo = getattr(tavrel, fn)(np.array([[x, 0.0]]))[0]
                want = REFERENCE[fn](mpmath.mpf(x))
                limit = mpf_of(bound(fn[:3], "[2^53,2^1024)")) * abs(want)
                assert abs(mpmath.mpf(rhi) + mpmath.mpf(rlo) - want) <= limit, (fn, x)


def _bitwise(a):
    return np.ascontiguousarray(a).view(np.uint64)


@pytest.mark.parametrize("fn", FUNCS)
def test_each_row_depends_on_itself_alone(fn):
    """A row gives the same bits alone, among others, and in another order."""
    rng = np.random.default_rng(3)
    rows = _random_rows(rng, 40, *DOMAINS[fn])
    rows[7] = (NAN, 0.0)
    f = getattr(tavrel, fn)
    whole = _bitwise(f(rows))
    for i in (0, 7, 39):
        np.testing.assert_array_equal(_bitwise(f(rows[i : i + 1].copy())), whole[i : i + 1])
    order = rng.permutation(len(rows))
    np.testing.assert_array_equal(_bitwise(f(rows[order].copy())), whole[order])


def _views(rng):
    """Pairs (name, view) of layouts that are not row-major contiguous."""
    base = _random_rows(rng, 24, 0.5, 20)
    yield "strided_rows", base[::3]
    yield "reversed", base[::-1]
    yield "transposed", np.ascontiguousarray(base.T).T
    yield "fortran", np.asfortranarray(base)
    yield "broadcast", np.broadcast_to(base[5], (7, 2))
    wide = np.ascontiguousarray(np.column_stack([base, base[:, ::-1]]))
    yield "column_slice", wide[:, 1:3]


@pytest.mark.parametrize("fn", FUNCS)
def test_non_contiguous_views_equal_contiguous_copies(fn):
    rng = np.random.default_rng(5)
    f = getattr(tavrel, fn)
    for name, view in _views(rng):
        got = f(view)
        assert got.shape == view.shape and got.flags.c_contiguous, name
        np.testing.assert_array_equal(_bitwise(got), _bitwise(f(np.ascontiguousarray(view))), err_msg=name)


@pytest.mark.parametrize("fn", FUNCS)
def test_input_is_not_written(fn):
    rng = np.random.default_rng(9)
    a = _random_rows(rng, 50, 0.5, 20)
    a0 = a.copy()
    out = getattr(tavrel, fn)(a)
    np.testing.assert_array_equal(_bitwise(a), _bitwise(a0))
    assert not np.shares_memory(out, a)
    a.setflags(write=False)
    getattr(tavrel, fn)(a)  # read-only input is fine


@pytest.mark.parametrize("fn", FUNCS)
def test_docstring(fn):
    assert DOCS[fn] in getattr(tavrel, fn).__doc__


@pytest.mark.parametrize("fn", FUNCS)
@pytest.mark.parametrize("shape", [(3,), (3, 3), (3, 1), (3, 2, 1), (0,)])
def test_shape_errors(fn, shape):
    with pytest.raises(RuntimeError) as err:
        getattr(tavrel, fn)(np.ones(shape))
    assert str(err.value) == f"Input must have shape (N, 2), got {shape}"


@pytest.mark.parametrize("fn", FUNCS)
def test_empty_input(fn):
    out = getattr(tavrel, fn)(np.zeros((0, 2)))
    assert out.shape == (0, 2) and out.dtype == np.float64


def test_lists_and_integer_arrays_are_converted():
    assert tavrel.cos_arrays([[0.0, 0.0]]).tolist() == [[1.0, 0.0]]
    assert tavrel.exp_arrays(np.array([[0, 0], [0, 0]], dtype=np.int32)).tolist() == [[1.0, 0.0]] * 2
    assert tavrel.log_arrays([[1, 0]]).tolist() == [[0.0, 0.0]]


@pytest.mark.parametrize("fn", FUNCS)
def test_complex_input_is_refused(fn):
    with pytest.raises(TypeError):
        getattr(tavrel, fn)(np.ones((2, 2), dtype=np.complex128))


def test_unnormalised_row_is_used_as_is():
    # (1, 1) is 2, but the logarithm starts from log(hi) = 0 and needs its second
    # Halley step; the normalised (2, 0) gives the ln 2 pair exactly
    rough = tavrel.log_arrays([[1.0, 1.0]])[0]
    exact = tavrel.log_arrays([[2.0, 0.0]])[0]
    assert row_bits(rough) != row_bits(exact)
    assert abs(rough[0] - exact[0]) < 1e-5
