"""Sound results at the ends of the range and next to zeros and poles: each argument
below once gave NaN, an infinity, zero or fewer correct bits than a double. Results are
checked against mpmath at 400 bits (within 2^-100 relative), and the array functions
against the scalar ones with the same rows filling whole vector blocks."""

import math

import mpmath
import numpy as np
import pytest

import tavrel
from helpers import pair_bytes as pair_bits, value

F = tavrel.Float128
H = float.fromhex
M = 1.7976931348623157e308
PI_OVER_2 = (H("0x1.921fb54442d18p+0"), H("0x1.1a62633145c07p-54"))

mpmath.mp.prec = 400


def f128(pair):
    return F.from_hi_lo(*pair)


OPS = {
    "add": (lambda a, b: a + b, lambda x, y: x + y),
    "sub": (lambda a, b: a - b, lambda x, y: x - y),
    "mul": (lambda a, b: a * b, lambda x, y: x * y),
    "div": (lambda a, b: a / b, lambda x, y: x / y),
    "sqrt": (tavrel.sqrt, mpmath.sqrt),
    "log": (tavrel.log, mpmath.log),
    "pow": (tavrel.pow, mpmath.power),
    "sin": (tavrel.sin, mpmath.sin),
    "cos": (tavrel.cos, mpmath.cos),
    "tan": (tavrel.tan, mpmath.tan),
    "asin": (tavrel.asin, mpmath.asin),
    "acos": (tavrel.acos, mpmath.acos),
    "sinh": (tavrel.sinh, mpmath.sinh),
    "cosh": (tavrel.cosh, mpmath.cosh),
    "atan2": (tavrel.atan2, mpmath.atan2),
}

CASES = [  # id, function, argument pairs
    ("max_times_just_below_one", "mul", [(M, 0.0), (1 - 2.0**-53, 0.0)]),
    ("square_just_below_2^512", "mul", [(H("0x1.fffffffffffffp+511"), 0.0)] * 2),
    ("leading_sum_past_max", "add", [(M, -(2.0**969)), (2.0**970, 0.0)]),
    ("leading_difference_past_max", "sub", [(-M, 2.0**969), (2.0**970, 0.0)]),
    ("first_quotient_past_max", "div", [(2.0**1023, 0.0), (0.5, 2.0**-54)]),
    ("dividend_near_max", "div", [(H("0x1.ffffffd717effp+1023"), 0.0), (H("0x1.b494d6880418ap+563"), 0.0)]),
    ("subnormal_dividend", "div", [(5e-324, 0.0), (1e-300, 0.0)]),
    ("sqrt_of_max", "sqrt", [(M, 0.0)]),
    ("sqrt_of_subnormal", "sqrt", [(1e-310, 0.0)]),
    ("log_of_max", "log", [(M, 0.0)]),
    ("log_of_smallest_subnormal", "log", [(5e-324, 0.0)]),
    ("log_of_smallest_normal", "log", [(2.2250738585072014e-308, 0.0)]),
    ("pow_max_quarter", "pow", [(M, 0.0), (0.25, 0.0)]),
    ("pow_1e308_half", "pow", [(1e308, 0.0), (0.5, 0.0)]),
    ("pow_subnormal_half", "pow", [(5e-324, 0.0), (0.5, 0.0)]),
    ("sin_of_pi", "sin", [(math.pi, 0.0)]),
    ("cos_near_2^51_pi", "cos", [(H("0x1.5cba89af1f855p+51"), 0.0)]),
    ("tan_of_the_pi_over_2_pair", "tan", [PI_OVER_2]),
    ("cos_of_the_pi_over_2_pair", "cos", [PI_OVER_2]),
    ("acos_next_to_one", "acos", [(1.0, -(2.0**-55))]),
    ("asin_next_to_minus_one", "asin", [(-1.0, 2.0**-57)]),
    ("cosh_far_negative", "cosh", [(-709.7827, 0.0)]),
    ("sinh_far_negative", "sinh", [(-700.5, 1e-14)]),
    (
        "atan2_tiny_over_small",
        "atan2",
        [
            (H("0x1.07dc121b68b31p-1008"), -H("0x0.0000000000776p-1022")),
            (H("0x1.a940155777610p-370"), H("0x1.882d18083d368p-426")),
        ],
    ),
]


@pytest.mark.parametrize("fn, args", [c[1:] for c in CASES], ids=[c[0] for c in CASES])
def test_within_2_pow_100_of_mpmath(fn, args):
    ours, ref = OPS[fn]
    got = ours(*[f128(a) for a in args])
    assert math.isfinite(got.hi) and math.isfinite(got.lo)
    want = ref(*[value(a) for a in args])
    assert abs((value((got.hi, got.lo)) - want) / want) < mpmath.mpf(2) ** -100


ARRAY_FUNCS = {
    "add": tavrel.add_arrays,
    "sub": tavrel.sub_arrays,
    "mul": tavrel.mul_arrays,
    "div": tavrel.div_arrays,
    "log": tavrel.log_arrays,
    "sin": tavrel.sin_arrays,
    "cos": tavrel.cos_arrays,
}


@pytest.mark.parametrize(
    "fn, args",
    [c[1:] for c in CASES if c[1] in ARRAY_FUNCS],
    ids=[c[0] for c in CASES if c[1] in ARRAY_FUNCS],
)
def test_array_functions_match_the_scalars(fn, args):
    rows = 19  # whole vector blocks and a tail; row 3 is an ordinary value
    arrays = []
    for a in args:
        arr = np.tile(np.array([a], dtype=np.float64), (rows, 1))
        arr[3] = (1.5, 2.0**-60)
        arrays.append(arr)
    out = ARRAY_FUNCS[fn](*arrays)
    ours = OPS[fn][0]
    want = b"".join(pair_bits(ours(*[F.from_hi_lo(*arr[i]) for arr in arrays])) for i in range(rows))
    assert np.ascontiguousarray(out, dtype="<f8").tobytes() == want


@pytest.mark.parametrize(
    "fn", [tavrel.sin, tavrel.tan, tavrel.atan, tavrel.asin, tavrel.sinh, tavrel.tanh, tavrel.erf]
)
def test_odd_functions_keep_the_sign_of_zero(fn):
    assert math.copysign(1.0, fn(F(-0.0)).hi) == -1.0
    assert math.copysign(1.0, fn(F(0.0)).hi) == 1.0


def test_signed_zeros_of_division_and_atan2():
    assert math.copysign(1.0, (F(-0.0) / F(1.0)).hi) == -1.0
    assert tavrel.atan2(F(-0.0), F(-1.0)).hi == -math.pi
    assert tavrel.atan2(F(0.0), F(-1.0)).hi == math.pi


# The reduction x = k pi/2 + r where the double-double pi/2 alone left r off by up to
# |k| 2^-104 (2^-72 relative at 1e9): the arguments below, past the edges between the
# reductions (|r| = |k|/4 for |k| <= 3, |r| = |k| 2^-33) and next to k pi/2 for k near
# 1e6 and 2^30, give sin, cos and tan within 2^-100 of mpmath at 400 bits, and the array
# functions the scalar bits.
REDUCTION_CASES = [
    ("1e9", (1e9, 0.0)),
    ("minus_1e9_with_lo", (-1e9, H("0x1.0b8p-25"))),
    ("1e3_with_lo", (1e3, H("0x1.9p-45"))),
    ("worst_before_near_2^31", (H("0x1.3b8ed35243202p+31"), -H("0x1.242d519c59db8p-24"))),
    ("worst_before_near_2^33", (-H("0x1.120f5e1111207p+33"), -H("0x1.ea09188b9fbacp-22"))),
    ("k_1_r_just_above_quarter", (H("0x1.d21fb54443118p+0"), H("0x1.1a62633145c07p-54"))),
    ("k_1_r_just_below_quarter", (H("0x1.d21fb54442918p+0"), H("0x1.1a62633145c07p-54"))),
    ("k_3_r_just_past_three_quarters", (H("0x1.fb2f8fe663da4p+1"), H("0x1.a79394c9e8a0ap-53"))),
    ("k_1000003_r_2^-10", (H("0x1.7f7f10a47f45ep+20"), H("0x1.0c9fb1535c027p-34"))),
    ("k_1000003_r_just_above_k_2^-33", (H("0x1.7f7f10a00533dp+20"), -H("0x1.e7b4c18947fb1p-35"))),
    ("k_1000003_r_k_2^-34", (H("0x1.7f7f10a0bc4efp+20"), H("0x1.93f62a6b804eap-39"))),
    ("k_minus_2^30_r_minus_3_2^-25", (-H("0x1.921fb5571c4e1p+30"), H("0x1.98d528417da2fp-24"))),
    ("k_2^30_r_k_2^-32", (H("0x1.921fb525d8576p+30"), -H("0x1.3febb464c9ef5p-24"))),
    ("nearest_pair_to_k_pi_over_2_k_2^30", (H("0x1.921fb524d8576p+30"), -H("0x1.3aebb464c9ef5p-24"))),
]

TRIG = [
    ("sin", tavrel.sin, mpmath.sin, tavrel.sin_arrays),
    ("cos", tavrel.cos, mpmath.cos, tavrel.cos_arrays),
    ("tan", tavrel.tan, mpmath.tan, tavrel.tan_arrays),
]


@pytest.mark.parametrize("x", [c[1] for c in REDUCTION_CASES], ids=[c[0] for c in REDUCTION_CASES])
def test_trig_reduction_within_2_pow_100(x):
    rows = np.tile(np.array([x], dtype=np.float64), (19, 1))
    rows[3] = (1.5, 2.0**-60)
    for name, ours, ref, arrays in TRIG:
        got = ours(f128(x))
        with mpmath.workprec(400):
            want = ref(value(x))
            assert abs((value((got.hi, got.lo)) - want) / want) < mpmath.mpf(2) ** -100, name
        want_rows = b"".join(pair_bits(ours(F.from_hi_lo(*row))) for row in rows)
        assert np.ascontiguousarray(arrays(rows), dtype="<f8").tobytes() == want_rows, name
