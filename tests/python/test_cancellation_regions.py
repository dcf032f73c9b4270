"""Where the plain formula cancels: e^x - e^-x next to zero (sinh and tanh take Taylor
polynomials below 2^-3, and the short series below 2^-15 and 2^-16), 1 - x x next to
+-1 (asin and acos form (1 - |x|)(1 + |x|) there). Arguments on both sides of each
bound, with a low half, checked against mpmath at 400 bits within 2^-100, and the array
functions against the scalar ones bit for bit with the same rows filling whole vector
blocks."""

import mpmath
import numpy as np
import pytest

import tavrel
from helpers import pair_bytes as pair_bits

H = float.fromhex
FUNCS = {
    "sinh": (tavrel.sinh, tavrel.sinh_arrays, mpmath.sinh),
    "tanh": (tavrel.tanh, tavrel.tanh_arrays, mpmath.tanh),
    "asin": (tavrel.asin, tavrel.asin_arrays, mpmath.asin),
    "acos": (tavrel.acos, tavrel.acos_arrays, mpmath.acos),
}

CASES = [  # id, function, hi, lo
    ("sinh_1e-5", "sinh", H("0x1.4f8b588e368f1p-17"), H("0x1.3851eb851eb85p-71")),
    ("sinh_minus_1e-5", "sinh", H("-0x1.4f8b588e368f1p-17"), H("-0x1.3851eb851eb85p-71")),
    ("sinh_below_1e-4", "sinh", H("0x1.a36e2eb1c432cp-14"), H("-0x1.a8f5c28f5c28fp-68")),
    ("sinh_minus_below_1e-4", "sinh", H("-0x1.a36e2eb1c432cp-14"), H("0x1.a8f5c28f5c28fp-68")),
    ("sinh_1e-4", "sinh", H("0x1.a36e2eb1c432dp-14"), H("0x1.e147ae147ae14p-69")),
    ("sinh_minus_1e-4", "sinh", H("-0x1.a36e2eb1c432dp-14"), H("-0x1.e147ae147ae14p-69")),
    ("sinh_2^-16", "sinh", H("0x1.0000000000000p-16"), H("0x1.ccccccccccccdp-70")),
    ("sinh_minus_2^-16", "sinh", H("-0x1.0000000000000p-16"), H("-0x1.ccccccccccccdp-70")),
    ("sinh_below_2^-15", "sinh", H("0x1.fffffffffffffp-16"), H("-0x1.6666666666666p-70")),
    ("sinh_minus_below_2^-15", "sinh", H("-0x1.fffffffffffffp-16"), H("0x1.6666666666666p-70")),
    ("sinh_2^-15", "sinh", H("0x1.0000000000000p-15"), H("0x1.6666666666666p-70")),
    ("sinh_minus_2^-15", "sinh", H("-0x1.0000000000000p-15"), H("-0x1.6666666666666p-70")),
    ("sinh_1e-3", "sinh", H("0x1.0624dd2f1a9fcp-10"), H("-0x1.dc28f5c28f5c3p-64")),
    ("sinh_minus_1e-3", "sinh", H("-0x1.0624dd2f1a9fcp-10"), H("0x1.dc28f5c28f5c3p-64")),
    ("sinh_0.05", "sinh", H("0x1.999999999999ap-5"), H("0x1.8a3d70a3d70a4p-59")),
    ("sinh_minus_0.05", "sinh", H("-0x1.999999999999ap-5"), H("-0x1.8a3d70a3d70a4p-59")),
    ("sinh_0.0634", "sinh", H("0x1.03a5e39a16f80p-4"), H("0x1.fb476be995024p-58")),
    ("sinh_minus_0.0634", "sinh", H("-0x1.03a5e39a16f80p-4"), H("-0x1.fb476be995024p-58")),
    ("sinh_below_2^-3", "sinh", H("0x1.fffffffffffffp-4"), H("0x1.fae147ae147aep-58")),
    ("sinh_minus_below_2^-3", "sinh", H("-0x1.fffffffffffffp-4"), H("-0x1.fae147ae147aep-58")),
    ("sinh_2^-3", "sinh", H("0x1.0000000000000p-3"), H("-0x1.0000000000000p-57")),
    ("sinh_minus_2^-3", "sinh", H("-0x1.0000000000000p-3"), H("0x1.0000000000000p-57")),
    ("tanh_1e-5", "tanh", H("0x1.4f8b588e368f1p-17"), H("0x1.3851eb851eb85p-71")),
    ("tanh_minus_1e-5", "tanh", H("-0x1.4f8b588e368f1p-17"), H("-0x1.3851eb851eb85p-71")),
    ("tanh_below_1e-4", "tanh", H("0x1.a36e2eb1c432cp-14"), H("-0x1.a8f5c28f5c28fp-68")),
    ("tanh_minus_below_1e-4", "tanh", H("-0x1.a36e2eb1c432cp-14"), H("0x1.a8f5c28f5c28fp-68")),
    ("tanh_1e-4", "tanh", H("0x1.a36e2eb1c432dp-14"), H("0x1.e147ae147ae14p-69")),
    ("tanh_minus_1e-4", "tanh", H("-0x1.a36e2eb1c432dp-14"), H("-0x1.e147ae147ae14p-69")),
    ("tanh_2^-16", "tanh", H("0x1.0000000000000p-16"), H("0x1.ccccccccccccdp-70")),
    ("tanh_minus_2^-16", "tanh", H("-0x1.0000000000000p-16"), H("-0x1.ccccccccccccdp-70")),
    ("tanh_below_2^-15", "tanh", H("0x1.fffffffffffffp-16"), H("-0x1.6666666666666p-70")),
    ("tanh_minus_below_2^-15", "tanh", H("-0x1.fffffffffffffp-16"), H("0x1.6666666666666p-70")),
    ("tanh_2^-15", "tanh", H("0x1.0000000000000p-15"), H("0x1.6666666666666p-70")),
    ("tanh_minus_2^-15", "tanh", H("-0x1.0000000000000p-15"), H("-0x1.6666666666666p-70")),
    ("tanh_1e-3", "tanh", H("0x1.0624dd2f1a9fcp-10"), H("-0x1.dc28f5c28f5c3p-64")),
    ("tanh_minus_1e-3", "tanh", H("-0x1.0624dd2f1a9fcp-10"), H("0x1.dc28f5c28f5c3p-64")),
    ("tanh_0.05", "tanh", H("0x1.999999999999ap-5"), H("0x1.8a3d70a3d70a4p-59")),
    ("tanh_minus_0.05", "tanh", H("-0x1.999999999999ap-5"), H("-0x1.8a3d70a3d70a4p-59")),
    ("tanh_0.0634", "tanh", H("0x1.03a5e39a16f80p-4"), H("0x1.fb476be995024p-58")),
    ("tanh_minus_0.0634", "tanh", H("-0x1.03a5e39a16f80p-4"), H("-0x1.fb476be995024p-58")),
    ("tanh_below_2^-3", "tanh", H("0x1.fffffffffffffp-4"), H("0x1.fae147ae147aep-58")),
    ("tanh_minus_below_2^-3", "tanh", H("-0x1.fffffffffffffp-4"), H("-0x1.fae147ae147aep-58")),
    ("tanh_2^-3", "tanh", H("0x1.0000000000000p-3"), H("-0x1.0000000000000p-57")),
    ("tanh_minus_2^-3", "tanh", H("-0x1.0000000000000p-3"), H("0x1.0000000000000p-57")),
    ("asin_1-2^-40", "asin", H("0x1.fffffffffe000p-1"), H("0x1.dc28f5c28f5c3p-55")),
    ("asin_minus_1-2^-40", "asin", H("-0x1.fffffffffe000p-1"), H("-0x1.dc28f5c28f5c3p-55")),
    ("asin_1-2^-20", "asin", H("0x1.ffffe00000000p-1"), H("-0x1.c28f5c28f5c29p-55")),
    ("asin_minus_1-2^-20", "asin", H("-0x1.ffffe00000000p-1"), H("0x1.c28f5c28f5c29p-55")),
    ("asin_1-2^-12", "asin", H("0x1.ffe0000000000p-1"), H("0x1.6b851eb851eb8p-55")),
    ("asin_minus_1-2^-12", "asin", H("-0x1.ffe0000000000p-1"), H("-0x1.6b851eb851eb8p-55")),
    ("asin_1-2^-6", "asin", H("0x1.f800000000000p-1"), H("-0x1.f0a3d70a3d70ap-55")),
    ("asin_minus_1-2^-6", "asin", H("-0x1.f800000000000p-1"), H("0x1.f0a3d70a3d70ap-55")),
    ("asin_1-2^-15", "asin", H("0x1.fffc000000000p-1"), H("0x1.999999999999ap-55")),
    ("asin_minus_1-2^-15", "asin", H("-0x1.fffc000000000p-1"), H("-0x1.999999999999ap-55")),
    ("acos_1-2^-40", "acos", H("0x1.fffffffffe000p-1"), H("0x1.dc28f5c28f5c3p-55")),
    ("acos_minus_1-2^-40", "acos", H("-0x1.fffffffffe000p-1"), H("-0x1.dc28f5c28f5c3p-55")),
    ("acos_1-2^-20", "acos", H("0x1.ffffe00000000p-1"), H("-0x1.c28f5c28f5c29p-55")),
    ("acos_minus_1-2^-20", "acos", H("-0x1.ffffe00000000p-1"), H("0x1.c28f5c28f5c29p-55")),
    ("acos_1-2^-12", "acos", H("0x1.ffe0000000000p-1"), H("0x1.6b851eb851eb8p-55")),
    ("acos_minus_1-2^-12", "acos", H("-0x1.ffe0000000000p-1"), H("-0x1.6b851eb851eb8p-55")),
    ("acos_1-2^-6", "acos", H("0x1.f800000000000p-1"), H("-0x1.f0a3d70a3d70ap-55")),
    ("acos_minus_1-2^-6", "acos", H("-0x1.f800000000000p-1"), H("0x1.f0a3d70a3d70ap-55")),
    ("acos_1-2^-15", "acos", H("0x1.fffc000000000p-1"), H("0x1.999999999999ap-55")),
    ("acos_minus_1-2^-15", "acos", H("-0x1.fffc000000000p-1"), H("-0x1.999999999999ap-55")),
]


@pytest.mark.parametrize("fn, hi, lo", [c[1:] for c in CASES], ids=[c[0] for c in CASES])
def test_within_2_pow_100_of_mpmath(fn, hi, lo):
    scalar, _, ref = FUNCS[fn]
    got = scalar(tavrel.Float128.from_hi_lo(hi, lo))
    with mpmath.workprec(400):
        want = ref(mpmath.mpf(hi) + mpmath.mpf(lo))
        err = abs((mpmath.mpf(got.hi) + mpmath.mpf(got.lo) - want) / want)
    assert err <= mpmath.mpf(2) ** -100, f"error 2^{float(mpmath.log(err, 2)):.1f}"


@pytest.mark.parametrize("fn", FUNCS)
def test_array_rows_match_the_scalar(fn):
    scalar, arrays, _ = FUNCS[fn]
    # whole vector blocks of the cases and a tail, beside an ordinary row
    rows = np.array([(hi, lo) for _, f, hi, lo in CASES if f == fn] * 3 + [(0.5, 2.0**-60)], dtype=np.float64)
    out = np.ascontiguousarray(arrays(rows), dtype="<f8").tobytes()
    want = b"".join(pair_bits(scalar(tavrel.Float128.from_hi_lo(*row))) for row in rows)
    assert out == want
