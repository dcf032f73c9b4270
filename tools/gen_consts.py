#!/usr/bin/env python3
"""Prints the generated tables of include/tavrel/tavrel_consts.h as C++17 hex-float lines.

The named constants, the powers 2^(i/16) and 2^(k/16) - 1 are rounded to the nearest
double-double:
hi = RN(v), lo = RN(v - hi), both with ties to even, from 400-bit values. The bits of
2/pi for the large-argument reduction are printed as 64-bit words, and the Taylor
coefficients of sinh and cosh, 1/(2j+3)! and 1/(2j+2)!, are rounded as the named
constants are. The other polynomial coefficient tables (minimax fits) are stored data,
not generated here.
tests/python/test_constant_tables.py checks the header's tables against values of its
own, and the coefficients by the accuracy of their polynomials.

Usage: .venv/bin/python tools/gen_consts.py
"""

import mpmath

mpmath.mp.prec = 400

NAMED = [  # name, exact value
    ("pi", lambda: mpmath.pi),
    ("e", lambda: mpmath.e),
    ("sqrt2", lambda: mpmath.sqrt(2)),
    ("ln2", lambda: mpmath.log(2)),
    ("ln10", lambda: mpmath.log(10)),
    ("inv_ln2", lambda: 1 / mpmath.log(2)),
    ("inv_ln10", lambda: 1 / mpmath.log(10)),
    ("pi_over_2", lambda: mpmath.pi / 2),
    ("two_over_pi", lambda: 2 / mpmath.pi),
    ("ln2_16", lambda: mpmath.log(2) / 16),
]

TWO_OVER_PI_WORDS = 21  # bits 2^-1 .. 2^-1344
TAYLOR = [  # table, factorial of entry j
    ("sinh", lambda j: 2 * j + 3),
    ("cosh", lambda j: 2 * j + 2),
]
TAYLOR_TERMS = 9


def round_double(v):
    """The double nearest v, ties to even (mpmath rounds to nearest even by default)."""
    return float(mpmath.mpf(v))


def dd_pair(v):
    hi = round_double(v)
    lo = round_double(v - hi)
    return hi, lo


def hex_or_zero(x):
    return "0.0" if x == 0 else x.hex()


def two_over_pi_words(n):
    with mpmath.workprec(64 * n + 200):
        bits = int(mpmath.floor(2 / mpmath.pi * mpmath.mpf(2) ** (64 * n)))
    return [(bits >> (64 * (n - 1 - j))) & (2**64 - 1) for j in range(n)]


def ln2_split():
    """ln 2 = L1 + L2 + L3: L1 is ln 2 cut to 41 significant bits (40 fraction bits of
    2^-1), L2 = RN(ln 2 - L1), L3 = RN(ln 2 - L1 - L2)."""
    v = mpmath.log(2)
    l1 = float(mpmath.floor(v * 2**41) / 2**41)
    l2 = round_double(v - l1)
    return l1, l2, round_double(v - l1 - l2)


def triple(v):
    t1 = round_double(v)
    t2 = round_double(v - t1)
    return t1, t2, round_double(v - t1 - t2)


LOG_TABLE = range(96, 193)  # c = j/128 covers [0.75, 1.5] in steps of 1/128
LOG1P_TERMS = 13  # 1/(2j + 3), j = 0 .. 12
EXPM1_TABLE = range(-16, 17)  # 2^(k/16) - 1, the steps of expm1's reduction next to 0


def main():
    l1, l2, l3 = ln2_split()
    print(f"static const double _tavrel_ln2_split[3] = {{{l1.hex()}, {l2.hex()}, {l3.hex()}}};")
    t = triple(mpmath.log(10))
    print("static const double _tavrel_ln10_triple[3] = {" + ", ".join(x.hex() for x in t) + "};")
    for j in LOG_TABLE:
        t = triple(mpmath.log(mpmath.mpf(j) / 128))
        print("    {" + ", ".join(x.hex() for x in t) + f"}},  // ln({j}/128)")
    for j in range(LOG1P_TERMS):
        hi, lo = dd_pair(mpmath.mpf(1) / (2 * j + 3))
        print(f"    {{{hi.hex()}, {lo.hex()}}},  // 1/{2 * j + 3}")
    for name, f in NAMED:
        hi, lo = dd_pair(f())
        print(f"static const double _tavrel_{name}_raw[2] = {{{hi.hex()}, {lo.hex()}}};")
    for i in range(16):
        hi, lo = dd_pair(mpmath.mpf(2) ** (mpmath.mpf(i) / 16))
        print(f"    {{{hi.hex()}, {lo.hex()}}},  // 2^({i}/16)")
    for k in EXPM1_TABLE:
        hi, lo = dd_pair(mpmath.mpf(2) ** (mpmath.mpf(k) / 16) - 1)
        print(f"    {{{hex_or_zero(hi)}, {hex_or_zero(lo)}}},  // 2^({k}/16) - 1")
    for name, n in TAYLOR:
        print(f"static const double _tavrel_{name}_coefs[{TAYLOR_TERMS}][2] = {{")
        for j in range(TAYLOR_TERMS):
            hi, lo = dd_pair(1 / mpmath.factorial(n(j)))
            print(f"    {{{hi.hex()}, {hex_or_zero(lo)}}},  // {j}: 1/{n(j)}!")
        print("};")
    words = two_over_pi_words(TWO_OVER_PI_WORDS)
    for j, w in enumerate(words):
        print(f"    0x{w:016x}ull,  // bits {64 * j + 1} to {64 * j + 64}")


if __name__ == "__main__":
    main()
