"""sum_arrays and dot_arrays: within their stated error bound of the exact rational sum,
on random and ill-conditioned rows; the fixed block structure (sum_blocks, dot_blocks)
that makes chunked sums equal one call; special values."""

import math
from fractions import Fraction

import numpy as np
import pytest

import tavrel
from helpers import U2, exact as exact_pair
from tavrel import Float128 as F

B = tavrel.SUM_BLOCK_ROWS


def exact(hi, lo):
    return Fraction(float(hi)) + Fraction(float(lo))


def value(x):
    return exact_pair(x)


def levels(n):
    """The block levels above the first: 0 up to 4096 rows, 1 up to 2^24, ..."""
    count = 0
    while n > B:
        n = -(-n // B)
        count += 1
    return count


def sum_bound(exact_sum, magnitudes, n, extra=0):
    """2^-106 (|S| + (L + extra) sum|x|) + 2^-120 sum|x|."""
    return U2 * (abs(exact_sum) + (levels(n) + extra) * magnitudes) + magnitudes / 2**120


def _rows(rng, n, scale=1.0):
    hi = rng.uniform(-1, 1, n) * scale * 2.0 ** rng.integers(-20, 20, n)
    return np.column_stack([hi, hi * rng.uniform(-(2**-53), 2**-53, n)])


def ill_conditioned(rng, n, spread=80):
    """Pairs x, -x (the second with a different low half) with huge high halves, plus
    small rows: the exact sum is tiny next to the sum of magnitudes."""
    half = n // 3
    big_hi = rng.uniform(-1, 1, half) * 2.0 ** rng.integers(0, spread, half)
    big_lo = big_hi * rng.uniform(-(2**-53), 2**-53, half)
    other_lo = -big_lo + big_hi * rng.uniform(-(2**-60), 2**-60, half)
    small = _rows(rng, n - 2 * half, 1e-3)
    rows = np.concatenate([np.column_stack([big_hi, big_lo]), np.column_stack([-big_hi, other_lo]), small])
    return rows[rng.permutation(len(rows))]


def past_max_rows(rng, fractions, copies):
    """Each fraction f of DBL_MAX as `copies` equal rows (with a full low half), then the
    rows of _rows around 2^-1000 and a few subnormal ones: the plain running sum passes
    DBL_MAX where the fractions' running sum passes 1."""
    big = []
    for f in fractions:
        hi = f * 1.7976931348623157e308 / copies
        big += [[hi, hi * rng.uniform(-(2**-53), 2**-53)]] * copies
    tiny = _rows(rng, 40, 2.0**-1000).tolist() + [[5e-324, 0.0], [-1e-310, 5e-324]]
    return np.array(big + tiny)


SUM_CASES = [  # id, maker of the rows
    ("random_small", lambda rng: _rows(rng, 1000)),
    ("random_two_levels", lambda rng: _rows(rng, 3 * B + 17)),
    ("ill_conditioned_one_block", lambda rng: ill_conditioned(rng, 3000)),
    ("ill_conditioned_two_levels", lambda rng: ill_conditioned(rng, 5 * B + 1)),
    ("ill_conditioned_wide_exponents", lambda rng: ill_conditioned(rng, 2 * B + 3, spread=600)),
    ("tiny_and_subnormal", lambda rng: _rows(rng, 2000, 2.0**-1000)),
    ("near_the_top", lambda rng: _rows(rng, 500, 2.0**1000)),
    # partial sums past DBL_MAX with a finite exact sum, in one block and between blocks
    ("past_dbl_max_in_a_block", lambda rng: past_max_rows(rng, [0.9, 0.9, -0.9], 1)),
    ("past_dbl_max_with_tiny_rows", lambda rng: past_max_rows(rng, [0.9, -0.5, 0.8, -0.7], 300)),
    ("past_dbl_max_between_blocks", lambda rng: past_max_rows(rng, [0.9, 0.9, -0.9], B)),
]


@pytest.mark.parametrize("make", [c[1] for c in SUM_CASES], ids=[c[0] for c in SUM_CASES])
def test_sum_within_its_bound_of_the_exact_sum(make):
    rng = np.random.default_rng(11)
    rows = make(rng)
    terms = [exact(hi, lo) for hi, lo in rows]
    s = sum(terms)
    got = tavrel.sum_arrays(rows)
    err = abs(value(got) - s)
    assert err <= sum_bound(s, sum(map(abs, terms)), len(rows)), float(err)
    # the result is a normalised pair
    assert got.hi + got.lo == got.hi


@pytest.mark.parametrize("make", [c[1] for c in SUM_CASES], ids=[c[0] for c in SUM_CASES])
def test_dot_within_its_bound_of_the_exact_value(make):
    rng = np.random.default_rng(12)
    x = make(rng)
    y = _rows(rng, len(x))
    if abs(x[:, 0]).max() > 2.0**900:  # keep the products finite
        y *= 2.0**-100
    if abs(x[:, 0]).max() < 2.0**-900:  # and their low halves normal (the bound's premise)
        y *= 2.0**200
    products = [exact(*a) * exact(*b) for a, b in zip(x, y)]
    d = sum(products)
    got = tavrel.dot_arrays(x, y)
    err = abs(value(got) - d)
    assert err <= sum_bound(d, sum(map(abs, products)), len(x), extra=4), float(err)


def test_cancellation_that_plain_doubles_lose():
    # 1e16 + 1 - 1e16 is 0 in doubles; a row (1, 1e-30) keeps its low half
    assert value(tavrel.sum_arrays([[1e16, 0.0], [1.0, 1e-30], [-1e16, 0.0]])) == 1 + Fraction(1e-30)
    x = np.array([[1e200, 0.0], [1e-200, 0.0], [-1e200, 0.0]] * 1000)
    assert value(tavrel.sum_arrays(x)) == 1000 * Fraction(1e-200)


@pytest.mark.parametrize("n", [1, 5, B - 1, B, B + 1, 3 * B + 7])
def test_block_structure(n):
    """sum_arrays(x) == sum_arrays(sum_blocks(x)), and the block sums of pieces that
    start at multiples of the block size concatenate to those of the whole."""
    rng = np.random.default_rng(n)
    x, y = ill_conditioned(rng, n) if n > 2 else _rows(rng, n), _rows(rng, n)
    blocks = tavrel.sum_blocks(x)
    assert blocks.shape == (-(-n // B), 2)
    assert tavrel.sum_arrays(blocks) == tavrel.sum_arrays(x)
    assert tavrel.sum_arrays(tavrel.dot_blocks(x, y)) == tavrel.dot_arrays(x, y)
    cut = (n // 2) // B * B
    if 0 < cut < n:
        pieces = np.concatenate([tavrel.sum_blocks(x[:cut]), tavrel.sum_blocks(x[cut:])])
        assert pieces.tobytes() == blocks.tobytes()
        pieces = np.concatenate([tavrel.dot_blocks(x[:cut], y[:cut]), tavrel.dot_blocks(x[cut:], y[cut:])])
        assert pieces.tobytes() == tavrel.dot_blocks(x, y).tobytes()


def test_one_row_is_its_own_sum_and_one_product_is_mul():
    rng = np.random.default_rng(3)
    for hi, lo in _rows(rng, 50):
        got = tavrel.sum_arrays([[hi, lo]])
        s = hi + lo  # the normalised pair of the row: (s, lo - (s - hi)), exact
        assert (got.hi, got.lo) == (s, lo - (s - hi))
    x, y = _rows(rng, 50), _rows(rng, 50)
    products = tavrel.mul_arrays(x, y)
    for i in range(50):
        d = tavrel.dot_arrays(x[i : i + 1], y[i : i + 1])
        assert (d.hi, d.lo) == tuple(products[i])


def test_layouts_give_the_same_bits():
    rng = np.random.default_rng(6)
    x = ill_conditioned(rng, 2 * B + 99)
    y = _rows(rng, len(x))
    want = tavrel.sum_arrays(x), tavrel.dot_arrays(x, y)
    for view in (np.asfortranarray(x), x[::-1][::-1], np.concatenate([x, x])[::2][: len(x)] * 0 + x):
        assert (tavrel.sum_arrays(view), tavrel.dot_arrays(view, y)) == want
    row = np.broadcast_to(np.array([0.1, -5.551115123125783e-18]), (3 * B, 2))
    assert tavrel.sum_arrays(row) == tavrel.sum_arrays(np.ascontiguousarray(row))


NAN_BITS = "7ff8000000000000"
SPECIAL = [  # id, rows, expected (hi, lo)
    ("empty", np.zeros((0, 2)), (0.0, 0.0)),
    ("inf", [[1.0, 0.0], [math.inf, 0.0]], (math.inf, 0.0)),
    ("minus_inf", [[-math.inf, 0.0], [5.0, 0.0]], (-math.inf, 0.0)),
    ("inf_minus_inf", [[math.inf, 0.0], [-math.inf, 0.0]], (math.nan, 0.0)),
    ("nan", [[1.0, 0.0], [-math.nan, 0.0]], (math.nan, 0.0)),
    ("nan_lo", [[1.0, math.nan]], (math.nan, 0.0)),
    ("past_dbl_max", [[1.7e308, 0.0], [1.7e308, 0.0]], (math.inf, 0.0)),
    ("zeros", [[-0.0, -0.0], [-0.0, 0.0]], (0.0, 0.0)),
]


@pytest.mark.parametrize("rows, want", [c[1:] for c in SPECIAL], ids=[c[0] for c in SPECIAL])
def test_special_values(rows, want):
    got = tavrel.sum_arrays(rows)
    if math.isnan(want[0]):
        assert got.hi.hex() == "nan" and np.float64(got.hi).view(np.uint64) == int(NAN_BITS, 16)
        assert got.lo == 0.0
    else:
        assert (got.hi, got.lo) == want and math.copysign(1, got.hi) == math.copysign(1, want[0])


def test_errors_and_types():
    with pytest.raises(RuntimeError, match=r"Input must have shape \(N, 2\), got \(3,\)"):
        tavrel.sum_arrays(np.ones(3))
    with pytest.raises(RuntimeError, match=r"Input shapes must match, got \(3, 2\) and \(4, 2\)"):
        tavrel.dot_arrays(np.ones((3, 2)), np.ones((4, 2)))
    with pytest.raises(TypeError):
        tavrel.sum_arrays(np.ones((2, 2), dtype=complex))
    assert isinstance(tavrel.sum_arrays([[1, 0], [2, 0]]), F)
    assert tavrel.sum_arrays([[1, 0], [2, 0]]) == F(3)
