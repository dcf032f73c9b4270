#!/usr/bin/env python3
"""Writes include/tavrel/tavrel_gamma_coefs.h, the tables of tgamma and lgamma.

Every constant is the nearest double-double (hi = RN(v), lo = RN(v - hi), ties to even)
or triple of a 400-bit mpmath value:

- the Taylor coefficients of lgamma(c + t) = sum_k a_k t^k about the centres
  c = 1 + j/8, j = 0 .. 16: a_0 = lgamma(c) (exactly 0 at c = 1 and c = 2, the zeros),
  a_k = psi^(k-1)(c) / k! for k >= 1. Centre j serves |t| <= 1/16. Its degree is the
  first K at which the tail sum_{k>K} |a_k| (1/16)^k falls below 2^-113 of the smallest
  |lgamma| on the interval (of |a_1 t| at the two zeros, where the sum is t Q(t)); the
  terms from `nd` on, whose sum stays below 2^-58 of it, are summed in double;
- the four zeros z of ln |Gamma| in (-4, -2), each as four doubles, and the Taylor
  coefficients psi^(k-1)(z) / k! of ln |Gamma(z + t)| for |t| up to where |lgamma| reaches
  1/12 on both sides (degree and double tail chosen as for the centres);
- the Stirling coefficients B_2k / (2k (2k - 1)), k = 1 .. 21: their sum over x^(1-2k),
  cut there, is within 2^-117 of lgamma(x) - (x - 1/2) ln x + x - ln sqrt(2 pi) for every
  x >= 16; from k = 8 on each term is below 2^-59 there and is summed in double;
- ln sqrt(2 pi) as a triple;
- the factorials (n - 1)! for n = 1 .. 32 as double-doubles, each checked to be exact.

tests/python/test_constant_tables.py regenerates the header and compares it byte for byte.

Usage: .venv/bin/python tools/gen_gamma.py [out_path]
"""

import sys

import mpmath

mpmath.mp.prec = 400

CENTRES = 17  # c = 1 + j/8
HALF_WIDTH = mpmath.mpf(1) / 16
STIRLING_TERMS = 21
STIRLING_DOUBLE_FROM = 8  # 1-based k from which the terms are summed in double
STIRLING_MIN_X = 16
FACTORIALS = 32


def rd(v):
    return float(mpmath.mpf(v))


def pair(v):
    hi = rd(v)
    return hi, rd(v - hi)


def hx(x):
    return "0.0" if x == 0 else x.hex()


def centre_coefs(j):
    """(coefficients, degree K, nd) of centre j."""
    c = 1 + mpmath.mpf(j) / 8
    zero = j in (0, 8)
    a = [mpmath.mpf(0) if zero else mpmath.loggamma(c)]
    for k in range(1, 80):
        a.append(mpmath.psi(k - 1, c) / mpmath.factorial(k))
    h = HALF_WIDTH * (1 + mpmath.mpf(2) ** -30)
    if zero:
        # relative to |a_1 t|: the tail over t is sum |a_k| h^(k-1)
        scale = abs(a[1])

        def tail(n):
            return sum(abs(a[k]) * h ** (k - 1) for k in range(n, len(a)))
    else:
        lo, hi = c - h, c + h
        grid = [lo + (hi - lo) * i / 400 for i in range(401)]
        scale = min(abs(mpmath.loggamma(x)) for x in grid)

        def tail(n):
            return sum(abs(a[k]) * h**k for k in range(n, len(a)))

    K = next(n for n in range(2, len(a)) if tail(n + 1) < mpmath.mpf(2) ** -113 * scale)
    nd = next(n for n in range(1, K + 1) if tail(n) < mpmath.mpf(2) ** -58 * scale)
    return a[: K + 1], K, max(nd, 2)


NEGATIVE_ZERO_GUESSES = ["-2.457", "-2.7477", "-3.1436", "-3.9553"]  # the zeros in (-4, -2)
NEGATIVE_ZERO_REACH = mpmath.mpf(1) / 12  # the expansion covers |lgamma| <= 1/12 about each


def lgamma_real(x):
    return mpmath.re(mpmath.loggamma(x))


def negative_zero(guess):
    """(z as four doubles, half-width W, coefficients a_1 .. a_K, nd) of a zero z of
    ln |Gamma| in (-4, -2): ln |Gamma(z + t)| = sum a_k t^k, a_k = psi^(k-1)(z)/k!, for |t|
    <= W, W reaching |lgamma| = 1/12 on both sides; K the first degree whose tail over t,
    sum_{k>K} |a_k| W^(k-1), is below 2^-113 |a_1|, from nd on summed in double."""
    z = mpmath.findroot(lgamma_real, mpmath.mpf(guess))
    parts = []
    rest = z
    for _ in range(4):
        parts.append(rd(rest))
        rest = rest - parts[-1]
    reach = NEGATIVE_ZERO_REACH
    sides = []
    for sign in (1, -1):
        # |lgamma(z + sign t)| grows from 0 with t until it passes the reach: bisection
        lo, hi = mpmath.mpf(0), mpmath.mpf(1) / 64
        while abs(lgamma_real(z + sign * hi)) < reach:
            hi *= 2
        for _ in range(80):
            mid = (lo + hi) / 2
            lo, hi = (mid, hi) if abs(lgamma_real(z + sign * mid)) < reach else (lo, mid)
        sides.append(hi)
    w = max(sides) * (1 + mpmath.mpf(2) ** -20)
    a = [mpmath.psi(k - 1, z) / mpmath.factorial(k) for k in range(1, 120)]

    def tail(n):  # sum_{k>=n} |a_k| w^(k-1), a[0] being a_1
        return sum(abs(a[k - 1]) * w ** (k - 1) for k in range(n, len(a) + 1))

    K = next(n for n in range(2, len(a)) if tail(n + 1) < mpmath.mpf(2) ** -113 * abs(a[0]))
    nd = next(n for n in range(1, K + 1) if tail(n) < mpmath.mpf(2) ** -58 * abs(a[0]))
    return parts, rd(w), a[:K], max(nd, 2)


def stirling_coefs():
    b = [mpmath.bernoulli(2 * k) / (2 * k * (2 * k - 1)) for k in range(1, STIRLING_TERMS + 2)]
    x = mpmath.mpf(STIRLING_MIN_X)
    cut = abs(b[STIRLING_TERMS]) / x ** (2 * STIRLING_TERMS + 1)
    assert cut < mpmath.mpf(2) ** -117, cut
    for k in range(STIRLING_DOUBLE_FROM, STIRLING_TERMS + 1):
        assert abs(b[k - 1]) / x ** (2 * k - 1) < mpmath.mpf(2) ** -59
    return b[:STIRLING_TERMS]


def main():
    out = []
    w = out.append
    w("// tavrel_gamma_coefs.h — the tables of tgamma and lgamma, written by tools/gen_gamma.py")
    w("// (do not edit): nearest double-doubles of 400-bit mpmath values.")
    w("#pragma once")
    w("")
    offsets, flat = [], []
    for j in range(CENTRES):
        a, K, nd = centre_coefs(j)
        offsets.append((len(flat), K, nd))
        flat.extend((j, k, v) for k, v in enumerate(a))
    w("// Centre j of lgamma(1 + j/8 + t), |t| <= 1/16: its coefficients a_0 .. a_K start at")
    w("// entry `first` of _tavrel_lgamma_taylor; those from a_nd on are summed in double.")
    w("struct _tavrel_lgamma_centre {")
    w("  int first, degree, nd;")
    w("};")
    w(f"static const _tavrel_lgamma_centre _tavrel_lgamma_centres[{CENTRES}] = {{")
    for j, (first, K, nd) in enumerate(offsets):
        w(f"    {{{first}, {K}, {nd}}},  // c = {1 + j / 8}")
    w("};")
    w("")
    w("// a_k of lgamma(c + t) = sum a_k t^k: a_0 = lgamma(c), a_k = psi^(k-1)(c) / k!.")
    w(f"static const double _tavrel_lgamma_taylor[{len(flat)}][2] = {{")
    for j, k, v in flat:
        hi, lo = pair(v)
        w(f"    {{{hx(hi)}, {hx(lo)}}},  // c = {1 + j / 8}, a_{k}")
    w("};")
    w("")
    zeros, zflat = [], []
    for guess in NEGATIVE_ZERO_GUESSES:
        parts, width, a, nd = negative_zero(guess)
        zeros.append((parts, width, len(zflat), len(a), nd))
        zflat.extend(a)
    w("// The zeros z of ln |Gamma| in (-4, -2) as z[0] + .. + z[3], each part the nearest")
    w("// double to what the ones before leave.")
    w(f"static const double _tavrel_lgamma_zero_points[{len(zeros)}][4] = {{")
    for parts, _width, _first, _K, _nd in zeros:
        w("    {" + ", ".join(hx(p) for p in parts) + "},")
    w("};")
    w("")
    w("// ln |Gamma(z + t)| = sum_k a_k t^k for |t| <= width (where |lgamma| <= 1/12) about")
    w("// zero i: a_1 .. a_degree from entry `first` of _tavrel_lgamma_zero_taylor, those from")
    w("// a_nd on summed in double.")
    w("struct _tavrel_lgamma_zero {")
    w("  double width;")
    w("  int first, degree, nd;")
    w("};")
    w(f"static const _tavrel_lgamma_zero _tavrel_lgamma_zeros[{len(zeros)}] = {{")
    for parts, width, first, K, nd in zeros:
        w(f"    {{{width.hex()}, {first}, {K}, {nd}}},  // z = {parts[0]!r}")
    w("};")
    w("")
    w("// a_k = psi^(k-1)(z) / k!, k >= 1, of the zeros above.")
    w(f"static const double _tavrel_lgamma_zero_taylor[{len(zflat)}][2] = {{")
    for parts, _width, first, K, _nd in zeros:
        for k in range(K):
            hi, lo = pair(zflat[first + k])
            w(f"    {{{hx(hi)}, {hx(lo)}}},  // z = {parts[0]!r}, a_{k + 1}")
    w("};")
    w("")
    w("// B_2k / (2k (2k - 1)), k = 1 .. 21, the coefficients of x^(1-2k) in Stirling's series.")
    w(f"static const double _tavrel_stirling_coefs[{STIRLING_TERMS}][2] = {{")
    for k, v in enumerate(stirling_coefs(), start=1):
        hi, lo = pair(v)
        w(f"    {{{hx(hi)}, {hx(lo)}}},  // k = {k}")
    w("};")
    w("")
    v = mpmath.log(2 * mpmath.pi) / 2
    t1 = rd(v)
    t2 = rd(v - t1)
    t3 = rd(v - t1 - t2)
    w("// ln sqrt(2 pi)")
    head = "static const double _tavrel_ln_sqrt_2pi[3] = {"
    w(f"{head}{t1.hex()}, {t2.hex()},")
    w(" " * len(head) + f"{t3.hex()}}};")
    w("")
    w(f"// (n - 1)! for n = 1 .. {FACTORIALS}, each a double-double exactly.")
    w(f"static const double _tavrel_factorials[{FACTORIALS}][2] = {{")
    for n in range(1, FACTORIALS + 1):
        f = mpmath.factorial(n - 1)
        hi, lo = pair(f)
        assert mpmath.mpf(hi) + mpmath.mpf(lo) == f, n
        w(f"    {{{hx(hi)}, {hx(lo)}}},  // {n - 1}!")
    w("};")
    text = "\n".join(out) + "\n"
    if len(sys.argv) > 1:
        with open(sys.argv[1], "w", encoding="utf-8", newline="") as fh:
            fh.write(text)
    else:
        sys.stdout.write(text)


if __name__ == "__main__":
    main()
