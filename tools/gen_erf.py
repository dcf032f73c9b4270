#!/usr/bin/env python3
"""Prints the coefficient tables of include/tavrel/tavrel_special.h (erf and erfc).

Two tables:

- the series of erf at 0, erf(x) = x sum_n c_n x^(2n) with c_n = (2/sqrt(pi)) (-1)^n /
  (n! (2n + 1)), for |x| < 1/2: the first SERIES_DD coefficients as double-doubles, the
  rest as doubles (each term of those is below 2^-57 of the sum, so the double Horner
  steps that carry them cost below 2^-108 of the result);
- the scaled complementary function G(x) = e^(x^2) erfc(x) on the 48 intervals
  [m 2^e, (m + 1) 2^e) with m = 8 .. 15 and 2^(e+3) = 1/2, 1, 2, 4, 8, 16 (the interval
  index is the biased exponent and top three fraction bits of x's hi), each as a
  polynomial in h = x - c about the interval's midpoint c: the interpolant of G at
  DEGREE + 1 Chebyshev nodes of [c - w, c + w] (w = 2^(e-1) times 1 + 2^-40, so that
  a hi at the interval's end with its lo still lies inside), written in powers of h.
  The first G_DD coefficients are double-doubles, the rest doubles.

Each coefficient is the nearest double-double (hi = RN(v), lo = RN(v - hi)) or double of
its 400-bit value. With --check the script measures, on CHECK_POINTS points of every
interval, the relative error of the stored polynomials (the coefficients as rounded,
evaluated exactly) against G and erf at 400 bits, the fits' own error before rounding,
and the share of the double terms, and prints the worst of each per table as a comment.

Usage: .venv/bin/python tools/gen_erf.py [--check]
"""

import sys

import mpmath

mpmath.mp.prec = 400

SERIES_TERMS = 22  # n = 0 .. 21: the first omitted term is below 2^-116 of the sum
SERIES_DD = 12
DEGREE = 22
G_DD = 14
BINADES = 6  # 1/2 <= x < 32
CHECK_POINTS = 400


def rd(v):
    return float(mpmath.mpf(v))


def dd_pair(v):
    hi = rd(v)
    return hi, rd(v - hi)


def G(x):
    x = mpmath.mpf(x)
    return mpmath.exp(x * x) * mpmath.erfc(x)


def interval(k):
    """Index k = 8 e' + j: [lo, hi), midpoint c and half-width w (exact doubles)."""
    e, j = divmod(k, 8)
    scale = mpmath.mpf(2) ** (e - 4)  # 2^(e'-4): the binade [2^(e'-1), 2^e')
    lo = (8 + j) * scale
    return lo, lo + scale, lo + scale / 2, scale / 2


def cheb_fit(f, c, w, degree):
    """Monomial coefficients in h of the interpolant of f(c + h) at Chebyshev nodes."""
    n = degree + 1
    nodes = [mpmath.cos(mpmath.pi * (i + mpmath.mpf(1) / 2) / n) for i in range(n)]
    vals = [f(c + w * t) for t in nodes]
    a = []
    for k in range(n):
        s = sum(vals[i] * mpmath.cos(k * mpmath.pi * (i + mpmath.mpf(1) / 2) / n) for i in range(n))
        a.append(s * (1 if k == 0 else 2) / n)
    # sum a_k T_k(t) in powers of t: T_{k+1} = 2t T_k - T_{k-1}
    mono = [mpmath.mpf(0)] * n
    t_prev, t_cur = [mpmath.mpf(1)], [mpmath.mpf(0), mpmath.mpf(1)]
    for k in range(n):
        tk = t_prev if k == 0 else t_cur
        if k >= 2:
            nxt = [mpmath.mpf(0)] + [2 * v for v in t_cur]
            for i, v in enumerate(t_prev):
                nxt[i] -= v
            t_prev, t_cur = t_cur, nxt
            tk = t_cur
        for i, v in enumerate(tk):
            mono[i] += a[k] * v
    return [m / w**i for i, m in enumerate(mono)]


def rounded(coefs, n_dd):
    out = []
    for i, v in enumerate(coefs):
        out.append(dd_pair(v) if i < n_dd else (rd(v), 0.0))
    return out


def poly_value(coefs, h):
    s = mpmath.mpf(0)
    for hi, lo in reversed(coefs):
        s = s * h + mpmath.mpf(hi) + mpmath.mpf(lo)
    return s


def series_coefs():
    return [
        2 / mpmath.sqrt(mpmath.pi) * (-1) ** n / (mpmath.factorial(n) * (2 * n + 1))
        for n in range(SERIES_TERMS)
    ]


def check():
    worst_g = worst_fit = worst_tail = 0.0
    for k in range(8 * BINADES):
        lo, _, c, w = interval(k)
        if lo >= 28:
            continue
        exact = cheb_fit(G, c, w * (1 + mpmath.mpf(2) ** -40), DEGREE)
        coefs = rounded(exact, G_DD)
        for i in range(CHECK_POINTS + 1):
            h = -w + 2 * w * mpmath.mpf(i) / CHECK_POINTS
            g = G(c + h)
            err = abs(poly_value(coefs, h) / g - 1)
            worst_fit = max(worst_fit, float(abs(poly_value([(b, 0) for b in exact], h) / g - 1)))
            tail = abs(poly_value(coefs[G_DD:], h) * h**G_DD / g)
            worst_g = max(worst_g, float(err))
            worst_tail = max(worst_tail, float(tail))
    s = rounded(series_coefs(), SERIES_DD)
    worst_s = worst_stail = 0.0
    for i in range(1, CHECK_POINTS + 1):
        x = mpmath.mpf(i) / (2 * CHECK_POINTS)
        want = mpmath.erf(x)
        worst_s = max(worst_s, float(abs(x * poly_value(s, x * x) / want - 1)))
        worst_stail = max(
            worst_stail, float(abs(x * poly_value(s[SERIES_DD:], x * x) * x ** (2 * SERIES_DD) / want))
        )
    log2 = lambda v: float(mpmath.log(v, 2)) if v else float("-inf")  # noqa: E731
    print(f"// G: the fits within 2^{log2(worst_fit):.1f}, as rounded within 2^{log2(worst_g):.1f}")
    print(f"// G: double terms below 2^{log2(worst_tail):.1f}")
    print(
        f"// series: worst relative error 2^{log2(worst_s):.1f}, double terms below 2^{log2(worst_stail):.1f}"
    )


def main():
    s = rounded(series_coefs(), SERIES_DD)
    print(f"static const double _tavrel_erf_series_dd[{SERIES_DD}][2] = {{")
    for n, (hi, lo) in enumerate(s[:SERIES_DD]):
        print(f"    {{{hi.hex()}, {lo.hex()}}},  // n = {n}")
    print("};")
    print(f"static const double _tavrel_erf_series_d[{SERIES_TERMS - SERIES_DD}] = {{")
    for n, (hi, _) in enumerate(s[SERIES_DD:], SERIES_DD):
        print(f"    {hi.hex()},  // n = {n}")
    print("};")
    rows_dd, rows_d = [], []
    for k in range(8 * BINADES):
        lo, hi, c, w = interval(k)
        coefs = rounded(cheb_fit(G, c, w * (1 + mpmath.mpf(2) ** -40), DEGREE), G_DD)
        label = f"[{mpmath.nstr(lo, 8)}, {mpmath.nstr(hi, 8)})"
        rows_dd.append((label, coefs[:G_DD]))
        rows_d.append((label, coefs[G_DD:]))
    print(f"static const double _tavrel_erfcx_dd[{8 * BINADES}][{G_DD}][2] = {{")
    for label, coefs in rows_dd:
        print(f"    {{  // {label}")
        for hi, lo in coefs:
            print(f"        {{{hi.hex()}, {lo.hex()}}},")
        print("    },")
    print("};")
    print(f"static const double _tavrel_erfcx_d[{8 * BINADES}][{DEGREE + 1 - G_DD}] = {{")
    for label, coefs in rows_d:
        print(f"    {{  // {label}")
        for hi, _ in coefs:
            print(f"        {hi.hex()},")
        print("    },")
    print("};")
    if "--check" in sys.argv:
        check()


if __name__ == "__main__":
    main()
