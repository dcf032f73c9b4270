"""The constant tables of the headers against where they come from.

The power-of-ten header is written whole by its generator, so it is regenerated here
and compared byte for byte (the C++ tests compare every row with the reader, which
rounds 1ek by exact integer arithmetic of its own). The tables of tavrel_consts.h are
read from the header text and checked against values computed here with mpmath: the
named constants, the powers 2^(i/16) and the bits of 2/pi against their exact values,
and the polynomial coefficients by how well each polynomial approximates its function
on its interval, which is what they are for.
"""

import difflib
import os
import re
import subprocess
import sys

import mpmath
import pytest

from helpers import ROOT, nearest_pair, triple as nearest_triple


def read(path):
    with open(path, encoding="utf-8", newline="") as f:
        return f.read()


def test_pow10_header_is_what_its_generator_writes(tmp_path):
    committed = os.path.join(ROOT, "include", "tavrel", "tavrel_pow10.h")
    fresh = tmp_path / "tavrel_pow10.h"
    subprocess.run(
        [sys.executable, os.path.join(ROOT, "tools", "gen_pow10.py"), str(fresh)], check=True, timeout=120
    )
    want, got = read(fresh), read(committed)
    if got != want:
        diff = "".join(
            difflib.unified_diff(
                got.splitlines(True),
                want.splitlines(True),
                "include/tavrel/tavrel_pow10.h (committed)",
                "tools/gen_pow10.py output",
                n=1,
            )
        )
        lines = diff.splitlines()
        shown = "\n".join(lines[:40]) + (f"\n... {len(lines) - 40} more lines" if len(lines) > 40 else "")
        raise AssertionError(
            "include/tavrel/tavrel_pow10.h differs from what its generator writes; "
            "regenerate it with `python3 tools/gen_pow10.py` from the "
            f"repository root and commit the result:\n{shown}"
        )


def test_erf_tables_are_what_their_generator_writes():
    """Every coefficient of tavrel_special.h's tables, in order, as tools/gen_erf.py
    rounds it (its fits and their errors are the generator's; the accuracy tests
    measure the functions they make)."""
    gen = os.path.join(ROOT, "tools", "gen_erf.py")
    out = subprocess.run(
        [sys.executable, gen], capture_output=True, text=True, timeout=120, check=True
    ).stdout
    header = read(os.path.join(ROOT, "include", "tavrel", "tavrel_special.h"))
    tables = header[
        header.index("static const double _tavrel_erf_series_dd") : header.index("// Their definitions")
    ]
    number = r"-?0x[0-9a-f.]+p[-+]\d+|\b0\.0\b"
    names = r"static const double (\w+)\["
    assert re.findall(names, tables) == re.findall(names, out)
    assert re.findall(number, tables) == re.findall(number, out)


def test_gamma_coefficient_header_is_what_its_generator_writes(tmp_path):
    committed = os.path.join(ROOT, "include", "tavrel", "tavrel_gamma_coefs.h")
    fresh = tmp_path / "tavrel_gamma_coefs.h"
    subprocess.run(
        [sys.executable, os.path.join(ROOT, "tools", "gen_gamma.py"), str(fresh)], check=True, timeout=120
    )
    assert read(fresh) == read(committed), (
        "include/tavrel/tavrel_gamma_coefs.h differs from what tools/gen_gamma.py writes; "
        "regenerate it with `.venv/bin/python tools/gen_gamma.py include/tavrel/tavrel_gamma_coefs.h`"
    )


def test_known_answer_tables_are_what_their_generator_writes():
    """The mpmath references of tests/cpp/test_math.cpp's known-answer tables."""
    gen = os.path.join(ROOT, "tools", "gen_known_answers.py")
    out = subprocess.run([sys.executable, gen, "--check"], capture_output=True, text=True, timeout=120)
    assert out.returncode == 0, out.stderr


# ---------------------------------------------------------------------------------
# tavrel_consts.h

PREC = 400
CONSTS = read(os.path.join(ROOT, "include", "tavrel", "tavrel_consts.h"))
HEX_DOUBLE = r"-?0x[0-9a-f.]+p[-+]?\d+|-?\d+\.\d+"


def pair_array(name):
    """The rows {hi, lo} of `static const double name[N][2]`, checked to number N."""
    m = re.search(r"static const double " + name + r"\[(\d+)\]\[2\] = \{(.*?)\n\};", CONSTS, re.S)
    assert m, f"{name} not found in tavrel_consts.h"
    rows = [
        (float.fromhex(h), float.fromhex(lo))
        for h, lo in re.findall(r"\{(" + HEX_DOUBLE + r"), (" + HEX_DOUBLE + r")\}", m.group(2))
    ]
    assert len(rows) == int(m.group(1)), f"{name}: read {len(rows)} rows of {m.group(1)}"
    return rows


def named_pair(name):
    m = re.search(
        r"static const double _tavrel_"
        + name
        + r"_raw\[2\] = \{("
        + HEX_DOUBLE
        + r"), ("
        + HEX_DOUBLE
        + r")\};",
        CONSTS,
    )
    assert m, f"_tavrel_{name}_raw not found in tavrel_consts.h"
    return float.fromhex(m.group(1)), float.fromhex(m.group(2))


def as_hex(pair):
    return tuple(x.hex() for x in pair)


NAMED = {
    "pi": lambda: mpmath.pi,
    "e": lambda: mpmath.e,
    "sqrt2": lambda: mpmath.sqrt(2),
    "ln2": lambda: mpmath.log(2),
    "ln10": lambda: mpmath.log(10),
    "inv_ln2": lambda: 1 / mpmath.log(2),
    "inv_ln10": lambda: 1 / mpmath.log(10),
    "pi_over_2": lambda: mpmath.pi / 2,
    "two_over_pi": lambda: 2 / mpmath.pi,
    "ln2_16": lambda: mpmath.log(2) / 16,
}


@pytest.mark.parametrize("name, value", NAMED.items(), ids=NAMED.keys())
def test_named_constant_is_nearest_double_double(name, value):
    with mpmath.workprec(PREC):
        want = nearest_pair(value())
    assert as_hex(named_pair(name)) == as_hex(want)


def test_exp_table_rows_are_nearest_powers_of_two():
    with mpmath.workprec(PREC):
        want = [as_hex(nearest_pair(mpmath.mpf(2) ** (mpmath.mpf(i) / 16))) for i in range(16)]
    assert [as_hex(row) for row in pair_array("_tavrel_exp_table")] == want


def test_expm1_table_rows_are_nearest_powers_of_two_minus_one():
    with mpmath.workprec(PREC):
        want = [as_hex(nearest_pair(mpmath.mpf(2) ** (mpmath.mpf(k) / 16) - 1)) for k in range(-16, 17)]
    assert [as_hex(row) for row in pair_array("_tavrel_expm1_table")] == want


def triple_rows(name):
    """The rows {t1, t2, t3} of `static const double name[N][3]` (or one row name[3])."""
    m = re.search(r"static const double " + name + r"(\[\d+\])?\[3\] = \{(.*?)\};\n", CONSTS, re.S)
    assert m, f"{name} not found in tavrel_consts.h"
    return [
        tuple(float.fromhex(x) for x in row)
        for row in re.findall(
            r"(" + HEX_DOUBLE + r"),\s*(" + HEX_DOUBLE + r"),\s*(" + HEX_DOUBLE + r")", m.group(2)
        )
    ]


def test_ln2_split_is_ln2_cut_to_41_bits_and_its_rests():
    [(l1, l2, l3)] = triple_rows("_tavrel_ln2_split")
    with mpmath.workprec(PREC):
        v = mpmath.log(2)
        assert l1 == float(mpmath.floor(v * 2**41) / 2**41)
        assert (l2, l3) == nearest_triple(v - l1)[:2]
        # k L1 is exact for every |k| < 2^12: L1 has 41 significant bits
        assert int(l1 * 2**41) == l1 * 2**41 and l1 * 2**40 != int(l1 * 2**40)


def test_ln10_triple_is_nearest_triple_of_ln10():
    with mpmath.workprec(PREC):
        want = nearest_triple(mpmath.log(10))
    assert triple_rows("_tavrel_ln10_triple") == [want]


def test_log_table_rows_are_nearest_triples_of_ln_j_over_128():
    rows = triple_rows("_tavrel_log_table")
    with mpmath.workprec(PREC):
        want = [nearest_triple(mpmath.log(mpmath.mpf(j) / 128)) for j in range(96, 193)]
    assert rows == want


def test_atan_table_rows_are_nearest_triples_of_atan_j_over_128():
    rows = triple_rows("_tavrel_atan_table")
    with mpmath.workprec(PREC):
        want = [nearest_triple(mpmath.atan(mpmath.mpf(j) / 128)) for j in range(129)]
    assert rows == want


def test_atanh_coefficients_are_nearest_pairs_of_odd_reciprocals():
    with mpmath.workprec(PREC):
        want = [as_hex(nearest_pair(mpmath.mpf(1) / (2 * j + 3))) for j in range(13)]
    assert [as_hex(row) for row in pair_array("_tavrel_atanh_coefs")] == want


def test_two_over_pi_words_are_its_binary_expansion():
    m = re.search(r"static const uint64_t _tavrel_two_over_pi_bits\[(\d+)\] = \{(.*?)\n\};", CONSTS, re.S)
    assert m, "_tavrel_two_over_pi_bits not found in tavrel_consts.h"
    words = [int(w, 16) for w in re.findall(r"0x([0-9a-f]{16})ull", m.group(2))]
    n = int(m.group(1))
    assert len(words) == n
    with mpmath.workprec(64 * n + PREC):
        bits = int(mpmath.floor(2 / mpmath.pi * mpmath.mpf(2) ** (64 * n)))
    want = [(bits >> (64 * (n - 1 - j))) & (2**64 - 1) for j in range(n)]
    assert [f"{w:016x}" for w in words] == [f"{w:016x}" for w in want]


# The Taylor tables: entry j of each is 1/n(j)! rounded to the nearest double-double.
TAYLOR = {
    "_tavrel_sinh_coefs": lambda j: 2 * j + 3,
    "_tavrel_cosh_coefs": lambda j: 2 * j + 2,
}


@pytest.mark.parametrize("name, n", TAYLOR.items(), ids=TAYLOR.keys())
def test_taylor_coefficients_are_nearest_reciprocal_factorials(name, n):
    rows = pair_array(name)
    with mpmath.workprec(PREC):
        want = [as_hex(nearest_pair(1 / mpmath.factorial(n(j)))) for j in range(len(rows))]
    assert [as_hex(row) for row in rows] == want


def horner(coefs, t):
    s = coefs[-1]
    for c in reversed(coefs[:-1]):
        s = c + s * t
    return s


# Each coefficient table with its polynomial, the function it stands for, the reduced
# interval [-R, R] the callers feed it and a bound on its relative error there. The
# bounds are a couple of bits above the error of the stored coefficients (about
# 2^-114.4, 2^-111.1, 2^-108.0, 2^-116.6 and 2^-121.0, at the ends of the intervals),
# so a coefficient that moves enough to cost accuracy fails, and a change below that
# cannot matter. (sinh and cosh are Taylor polynomials of |x| < 1/8, where their
# callers take them.)
POLYNOMIALS = [
    (
        "_tavrel_exp_coefs_n16",
        lambda c, r: 1 + r * (1 + r * horner(c, r)),
        mpmath.exp,
        lambda: mpmath.log(2) / 32,
        -112,
    ),
    (
        "_tavrel_sin_coefs_n4",
        lambda c, r: r * (1 + r * r * horner(c, r * r)),
        mpmath.sin,
        lambda: mpmath.pi / 4,
        -109,
    ),
    (
        "_tavrel_cos_coefs_n4",
        lambda c, r: 1 + r * r * horner(c, r * r),
        mpmath.cos,
        lambda: mpmath.pi / 4,
        -106,
    ),
    (
        "_tavrel_sinh_coefs",
        lambda c, r: r * (1 + r * r * horner(c, r * r)),
        mpmath.sinh,
        lambda: mpmath.mpf(1) / 8,
        -114,
    ),
    (
        "_tavrel_cosh_coefs",
        lambda c, r: 1 + r * r * horner(c, r * r),
        mpmath.cosh,
        lambda: mpmath.mpf(1) / 8,
        -119,
    ),
]


@pytest.mark.parametrize("name, poly, fn, reach, log2_bound", POLYNOMIALS, ids=[p[0] for p in POLYNOMIALS])
def test_coefficients_approximate_their_function(name, poly, fn, reach, log2_bound):
    with mpmath.workprec(320):
        coefs = [mpmath.mpf(hi) + mpmath.mpf(lo) for hi, lo in pair_array(name)]  # exact sums
        R = reach()
        steps = 400
        worst, at = mpmath.mpf(0), None
        for i in range(-steps, steps + 1):
            if i == 0:
                continue
            r = R * i / steps
            err = abs(poly(coefs, r) / fn(r) - 1)
            if err > worst:
                worst, at = err, r
        assert worst < mpmath.mpf(2) ** log2_bound, (
            f"{name}: relative error 2^{float(mpmath.log(worst, 2)):.2f} at r = {mpmath.nstr(at, 8)}"
        )
