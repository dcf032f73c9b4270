// tavrel_complex.h — complex numbers with double-double parts and their arithmetic:
// + - * / and the modulus (the circular and hyperbolic functions are in
// tavrel_complex_math.h). Builds on tavrel.h (arithmetic), tavrel_utils.h (magnitude
// comparison) and tavrel_math_common.h (scaling by powers of two).
#pragma once

#include "tavrel.h"
#include "tavrel_math_common.h"
#include "tavrel_roots.h"
#include "tavrel_utils.h"

typedef struct {
  tavrel real;
  tavrel imag;
} tavrel_complex;

// The paths that mend a part the plain formulas leave inexact (about one call in eight
// of products and quotients with random parts): out of line, so that the common path
// stays small where it is inlined, but compiled for speed, unlike TAVREL_COLD.
#if defined(__GNUC__)
#define TAVREL_COMPLEX_MEND __attribute__((noinline))
#else
#define TAVREL_COMPLEX_MEND
#endif

// ---------------------------------------------------------------------------------------
// The public functions

static inline tavrel_complex tavrel_complex_add(tavrel_complex a, tavrel_complex b);

static inline tavrel_complex tavrel_complex_sub(tavrel_complex a, tavrel_complex b);

// Four double-double products: (ac - bd) + (ad + bc)i. A product can overflow where
// the part it enters does not: (M + Mi)(2 + 1.5i), M = DBL_MAX, has real part M/2, and
// (M + Mi)(M - Mi) an imaginary part of 0. So a part that comes out infinite or NaN
// from finite operands is formed again with each product held as t 2^e, t in [1, 4),
// which gives the true part or its overflow to +-inf. And a part whose two products
// cancel to below an eighth of their magnitudes is formed again as an exact sum of the
// products of the halves (_tavrel_complex_dot_exact), so that each part holds its own
// relative accuracy, not only the modulus. Other parts are kept as they are.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   parts in [-3,3] 8 (of the modulus); each part, parts in [-3,3] 48 (each part);
//   each part, whole range 48 (each part).
static inline tavrel_complex tavrel_complex_mul(tavrel_complex a, tavrel_complex b);

// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   parts in [-3,3] 8 (of the modulus); each part, parts in [-3,3] 48 (each part);
//   each part, whole range 48 (each part).
static inline tavrel_complex tavrel_complex_div(tavrel_complex a, tavrel_complex b);

// re^2 + im^2, squares formed in double-double; overflows once a part exceeds
// about 1.34e154, as the true value does.
static inline tavrel tavrel_complex_abs_sqr(tavrel_complex a);

// The modulus sqrt(re^2 + im^2), to the bound below: _tavrel_modulus of tavrel_roots.h,
// which tavrel_hypot shares. Where the sum of squares overflows (or is lost to NaN by a
// product that ends near DBL_MAX), or the parts are so small (under 2^-480) that the low
// halves of the squares fall below the normal range, both parts are first scaled by the
// same power of two, which is exact, and the modulus is scaled back. An infinite part
// gives +inf, beside a NaN part too (C99 Annex G: cabs(z) is hypot(re, im)); otherwise a
// NaN part gives NaN.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   parts in [-3,3] 16.
static inline tavrel tavrel_complex_abs(tavrel_complex a);

// ---------------------------------------------------------------------------------------
// Their definitions and the steps they share

static inline tavrel_complex tavrel_complex_add(tavrel_complex a, tavrel_complex b) {
  tavrel_complex res;
  res.real = tavrel_add(a.real, b.real);
  res.imag = tavrel_add(a.imag, b.imag);
  return res;
}

static inline tavrel_complex tavrel_complex_sub(tavrel_complex a, tavrel_complex b) {
  tavrel_complex res;
  res.real = tavrel_sub(a.real, b.real);
  res.imag = tavrel_sub(a.imag, b.imag);
  return res;
}

// Both parts times 2^k, each half by itself (exact while no half leaves the range).
static inline tavrel_complex _tavrel_complex_ldexp(tavrel_complex a, int k) {
  tavrel_complex res;
  res.real = _tavrel_ldexp_pair(a.real, k);
  res.imag = _tavrel_ldexp_pair(a.imag, k);
  return res;
}

// The larger magnitude of the two high halves; NaN only when the imaginary one is NaN.
static inline double _tavrel_complex_max_hi(tavrel_complex a) {
  double re_hi, re_lo, im_hi, im_lo;
  tavrel_extract(a.real, &re_hi, &re_lo);
  tavrel_extract(a.imag, &im_hi, &im_lo);
  return fabs(re_hi) > fabs(im_hi) ? fabs(re_hi) : fabs(im_hi);
}

// True when neither high half is NaN or infinite.
static inline int _tavrel_complex_finite(tavrel_complex a) {
  double re_hi, re_lo, im_hi, im_lo;
  tavrel_extract(a.real, &re_hi, &re_lo);
  tavrel_extract(a.imag, &im_hi, &im_lo);
  return fabs(re_hi) <= TAVREL_DBL_MAX && fabs(im_hi) <= TAVREL_DBL_MAX;
}

// x y = t 2^e with t in [1, 4) returned and e in *e: each factor is first brought to
// [1, 2) by a power of two (exact), so the product can neither overflow nor underflow
// whatever the exponents. A zero factor gives t = 0 and an e far below any other.
static inline tavrel _tavrel_complex_mul_exp(tavrel x, tavrel y, int* e) {
  double x_hi, x_lo, y_hi, y_lo;
  tavrel_extract(x, &x_hi, &x_lo);
  tavrel_extract(y, &y_hi, &y_lo);
  if (x_hi == 0.0 || y_hi == 0.0) {
    *e = -100000;
    return tavrel_from_double(0.0);
  }
  const int ex = ilogb(x_hi), ey = ilogb(y_hi);
  *e = ex + ey;
  return tavrel_mul(_tavrel_ldexp_pair(x, -ex), _tavrel_ldexp_pair(y, -ey));
}

// ---------------------------------------------------------------------------------------
// Exact sums of products, for the parts whose terms cancel: ac - bd of a product, and
// the numerators a c + b d, b c - a d of a quotient.

// Adds b to the expansion e[0..n) exactly: e is a sum of non-overlapping doubles in
// increasing magnitude with no zeros, and stays one (Shewchuk 1997, Grow-Expansion with
// zero elimination). Returns the new length, at most n + 1.
static inline int _tavrel_complex_grow(double* e, int n, double b) {
  double q = b;
  int m = 0;
  for (int i = 0; i < n; ++i) {
    double h;
    q = _tavrel_two_sum(q, e[i], &h);
    if (h != 0.0) e[m++] = h;
  }
  if (q != 0.0) e[m++] = q;
  return m;
}

// Compresses the expansion e[0..n) in place (Shewchuk 1997, Compress): the same sum in
// fewer, non-adjacent components, of which the largest approximates the sum within
// 2^-52 of it. Returns the new length (n >= 1).
static inline int _tavrel_complex_compress(double* e, int n) {
  double g[20];
  int bottom = n - 1;
  double q_big = e[n - 1];
  for (int i = n - 2; i >= 0; --i) {
    double err;
    const double sum = _tavrel_quick_two_sum(q_big, e[i], &err);
    if (err != 0.0) {
      g[bottom--] = sum;
      q_big = err;
    } else {
      q_big = sum;
    }
  }
  g[bottom] = q_big;
  int top = 0;
  for (int i = bottom + 1; i < n; ++i) {
    double err;
    const double sum = _tavrel_quick_two_sum(g[i], q_big, &err);
    if (err != 0.0) e[top++] = err;
    q_big = sum;
  }
  e[top++] = q_big;
  return top;
}

// The expansion e[0..n) (n >= 1, destroyed) as a double-double within 2^-104 of its
// sum: the largest component of the compressed expansion, within 2^-52 of the sum, and
// the largest of the rest compressed again, within 2^-52 of what the first leaves.
static inline tavrel _tavrel_complex_expansion_value(double* e, int n) {
  n = _tavrel_complex_compress(e, n);
  const double lead = e[n - 1];
  const double next = n >= 2 ? e[_tavrel_complex_compress(e, n - 1) - 1] : 0.0;
  double lo;
  const double s = _tavrel_quick_two_sum(lead, next, &lo);
  return tavrel_from_hi_lo(s, lo);
}

// Adds x y to the expansion: the rounded product and its error, both exact for factors
// whose product and partial products stay in the normal range.
static inline int _tavrel_complex_grow_product(double* e, int n, double x, double y) {
  const double p = _tavrel_fence(x * y);
  n = _tavrel_complex_grow(e, n, tavrel_exact_mul_err(x, y, p));
  return _tavrel_complex_grow(e, n, p);
}

// x1 y1 + x2 y2 (x1 y1 - x2 y2 when subtract) for finite double-doubles, as m 2^k with
// m returned (high half in [1, 2), or zero) and k in *k: each factor is brought to
// [1, 2) by a power of two and the product with the smaller exponent moved to the scale
// of the other (dropped when it lies more than 2^1100 below it, where it cannot reach
// the bits kept), then the eight products of the halves are summed exactly as an
// expansion, which gives m within 2^-104 of the sum however far the two products
// cancel. Only bits of low halves more than about 2^1000
// below their high halves, lost in the scaling, can go missing.
static inline TAVREL_COLD tavrel _tavrel_complex_dot_exact(tavrel x1, tavrel y1, tavrel x2, tavrel y2,
                                                           int subtract, int* k) {
  double h[4], l[4];
  tavrel_extract(x1, &h[0], &l[0]);
  tavrel_extract(y1, &h[1], &l[1]);
  tavrel_extract(x2, &h[2], &l[2]);
  tavrel_extract(y2, &h[3], &l[3]);
  if (subtract) {
    h[2] = -h[2];
    l[2] = -l[2];
  }
  int ex[4], live[2] = {h[0] != 0.0 && h[1] != 0.0, h[2] != 0.0 && h[3] != 0.0};
  for (int i = 0; i < 4; ++i) {
    ex[i] = h[i] != 0.0 ? ilogb(h[i]) : 0;
    h[i] = ldexp(h[i], -ex[i]);
    l[i] = ldexp(l[i], -ex[i]);
  }
  const int e1 = ex[0] + ex[1], e2 = ex[2] + ex[3];
  const int top = !live[1] || (live[0] && e1 >= e2) ? e1 : e2;
  *k = top;
  double e[20];
  int n = 0;
  for (int j = 0; j < 2; ++j) {
    const int shift = (j ? e2 : e1) - top;
    if (!live[j] || shift < -1100) continue;
    const double a1 = ldexp(h[2 * j], shift), a2 = ldexp(l[2 * j], shift);
    const double b1 = h[2 * j + 1], b2 = l[2 * j + 1];
    n = _tavrel_complex_grow_product(e, n, a2, b2);
    n = _tavrel_complex_grow_product(e, n, a2, b1);
    n = _tavrel_complex_grow_product(e, n, a1, b2);
    n = _tavrel_complex_grow_product(e, n, a1, b1);
  }
  if (n == 0) return tavrel_from_double(0.0);
  const tavrel m = _tavrel_complex_expansion_value(e, n);
  const double m_hi = _mm_cvtsd_f64(m);
  if (m_hi == 0.0 || !isfinite(m_hi)) return m;  // ilogb has no exponent to give (NaN from NaN parts)
  const int em = ilogb(m_hi);
  *k += em;
  return _tavrel_ldexp_pair(m, -em);
}

// True for a high half that is zero or lies in [2^-300, 2^300]: products of such
// halves, and the errors of those products, stay far inside the normal range.
static inline int _tavrel_complex_in_window(double h) {
  const double a = fabs(h);
  return a == 0.0 || (a >= 0x1p-300 && a <= 0x1p+300);
}

// The same for a high half h scaled from orig: a zero h is in the window only where
// orig is zero too (not where the scaling lost it).
static inline int _tavrel_complex_scaled_in_window(double h, double orig) {
  return _tavrel_complex_in_window(h) && (h != 0.0 || orig == 0.0);
}

// x1 y1 + x2 y2 from the halves h[i] + l[i] of x1, y1, x2, y2, each high half in the
// window above: the products of the high halves and the four cross products exactly
// (value and error), the two products of the low halves rounded. The leading sum
// p1 + p2 is exact; the six terms of about 2^-52 of the products are summed by two-sums,
// whose errors join the terms of about 2^-104 in a plain sum. What is lost lies below
// about 2^-150 of the larger product, so the result is within 2^-104 of the sum while
// the products cancel by less than 2^44; *ok is 0 beyond that (or for a zero sum).
static inline tavrel _tavrel_complex_dot_window(const double* h, const double* l, int* ok) {
  // In the window no factor is beyond the split limit and no product above 2^1000, so
  // Dekker's product error needs none of the rescaling of tavrel_exact_mul_err.
  const double p1 = _tavrel_fence(h[0] * h[1]), p2 = _tavrel_fence(h[2] * h[3]);
  const double e1 = _tavrel_dekker_err(h[0], h[1], p1), e2 = _tavrel_dekker_err(h[2], h[3], p2);
  const double c[4] = {_tavrel_fence(h[0] * l[1]), _tavrel_fence(l[0] * h[1]), _tavrel_fence(h[2] * l[3]),
                       _tavrel_fence(l[2] * h[3])};
  double small = _tavrel_dekker_err(h[0], l[1], c[0]) + _tavrel_dekker_err(l[0], h[1], c[1]);
  small = small + (_tavrel_dekker_err(h[2], l[3], c[2]) + _tavrel_dekker_err(l[2], h[3], c[3]));
  small = small + (_tavrel_fence(l[0] * l[1]) + _tavrel_fence(l[2] * l[3]));
  double t, r;
  const double s = _tavrel_two_sum(p1, p2, &t);
  double u = _tavrel_two_sum(e1, e2, &r);
  small = small + r;
  u = _tavrel_two_sum(u, t, &r);
  small = small + r;
  for (int i = 0; i < 4; ++i) {
    u = _tavrel_two_sum(u, c[i], &r);
    small = small + r;
  }
  double m;
  const double hsum = _tavrel_two_sum(s, u, &m);
  m = m + small;
  double lo;
  const double hi = _tavrel_quick_two_sum(hsum, m, &lo);
  const double big = fabs(p1) > fabs(p2) ? fabs(p1) : fabs(p2);
  *ok = fabs(hi) >= big * 0x1p-44 && hi != 0.0;
  return tavrel_from_hi_lo(hi, lo);
}

// The exact expansion of _tavrel_complex_dot_exact, scaled back.
static inline tavrel _tavrel_complex_dot_expansion(tavrel x1, tavrel y1, tavrel x2, tavrel y2, int subtract) {
  int k;
  const tavrel m = _tavrel_complex_dot_exact(x1, y1, x2, y2, subtract, &k);
  return _tavrel_ldexp_pair(m, k);
}

// x1 y1 + x2 y2 (or x1 y1 - x2 y2) to within about 2^-104 of its value: +-inf where it
// overflows, rounded to the subnormal grid below 2^-1022. The straight form above where
// every high half is in its window; else x1 and x2 are first scaled by one power of
// two, y1 and y2 by another, so that the larger high half of each pair lies in [1, 2),
// and the straight form taken if that brings every high half into the window (the
// scaling is exact and the straight form's steps stay in the normal range, so the bits
// do not depend on the scale of the operands); the exact expansion elsewhere and where
// the products cancel by more than 2^44.
static inline TAVREL_COMPLEX_MEND tavrel _tavrel_complex_dot(tavrel x1, tavrel y1, tavrel x2, tavrel y2,
                                                             int subtract) {
  double h[4], l[4];
  tavrel_extract(x1, &h[0], &l[0]);
  tavrel_extract(y1, &h[1], &l[1]);
  tavrel_extract(x2, &h[2], &l[2]);
  tavrel_extract(y2, &h[3], &l[3]);
  if (_tavrel_complex_in_window(h[0]) && _tavrel_complex_in_window(h[1]) && _tavrel_complex_in_window(h[2]) &&
      _tavrel_complex_in_window(h[3])) {
    if (subtract) {
      h[2] = -h[2];
      l[2] = -l[2];
    }
    int ok;
    const tavrel r = _tavrel_complex_dot_window(h, l, &ok);
    if (ok) return r;
    return _tavrel_complex_dot_expansion(x1, y1, x2, y2, subtract);
  }
  const double mx = fabs(h[0]) > fabs(h[2]) ? fabs(h[0]) : fabs(h[2]);
  const double my = fabs(h[1]) > fabs(h[3]) ? fabs(h[1]) : fabs(h[3]);
  if (mx > 0.0 && my > 0.0) {
    const int kx = ilogb(mx), ky = ilogb(my);
    int window = 1;
    for (int i = 0; i < 4; ++i) {
      const int k = i % 2 ? ky : kx;
      const double orig = h[i];
      h[i] = _tavrel_ldexp(h[i], -k);
      l[i] = _tavrel_ldexp(l[i], -k);
      window = window && _tavrel_complex_scaled_in_window(h[i], orig);
    }
    if (subtract) {
      h[2] = -h[2];
      l[2] = -l[2];
    }
    if (window) {
      int ok;
      const tavrel r = _tavrel_complex_dot_window(h, l, &ok);
      if (ok) return _tavrel_ldexp_pair(r, kx + ky);
    }
  }
  return _tavrel_complex_dot_expansion(x1, y1, x2, y2, subtract);
}

// Whether the part s = t1 +- t2 lost more than three bits to cancellation (|s| below an
// eighth of |t1| + |t2|): the errors of the two double-double products, up to about
// 2^-104 of each, grow relative to the part with the ratio (|t1| + |t2|) / |s|, and
// pass 2^-100 of the part as it nears 16.
static inline int _tavrel_complex_cancels(double s, double t1, double t2) {
  return fabs(s) * 8.0 < fabs(t1) + fabs(t2);
}

// x1 y1 + x2 y2 (or x1 y1 - x2 y2 when subtract) with the products kept as t 2^e and
// the sum formed at the scale of the larger one, then scaled back: +-inf only when
// the true sum overflows. Where the two cancel, the exact sum instead.
static inline tavrel _tavrel_complex_dot_scaled(tavrel x1, tavrel y1, tavrel x2, tavrel y2, int subtract) {
  int e1, e2;
  const tavrel t1 = _tavrel_complex_mul_exp(x1, y1, &e1);
  const tavrel t2 = _tavrel_complex_mul_exp(x2, y2, &e2);
  const int k = e1 > e2 ? e1 : e2;
  const tavrel u = _tavrel_ldexp_pair(t1, e1 - k), v = _tavrel_ldexp_pair(t2, e2 - k);
  const tavrel d = subtract ? _tavrel_sub_quick(u, v) : _tavrel_add_quick(u, v);
  if (_tavrel_complex_cancels(_mm_cvtsd_f64(d), _mm_cvtsd_f64(u), _mm_cvtsd_f64(v)))
    return _tavrel_complex_dot(x1, y1, x2, y2, subtract);
  return _tavrel_ldexp_pair(d, k);
}

// The parts of a b that the plain products leave wrong, formed again: a part that came
// out infinite or NaN from finite operands with each product held as t 2^e, and a part
// whose products cancel as an exact sum.
static inline TAVREL_COMPLEX_MEND tavrel_complex _tavrel_complex_mul_mend(tavrel_complex a, tavrel_complex b,
                                                                          tavrel_complex res, int re_ok,
                                                                          int im_ok) {
  if (!_tavrel_complex_finite(a) || !_tavrel_complex_finite(b)) return res;
  double re_hi, re_lo, im_hi, im_lo;
  tavrel_extract(res.real, &re_hi, &re_lo);
  tavrel_extract(res.imag, &im_hi, &im_lo);
  if (!(fabs(re_hi) <= TAVREL_DBL_MAX))
    res.real = _tavrel_complex_dot_scaled(a.real, b.real, a.imag, b.imag, 1);
  else if (!re_ok)
    res.real = _tavrel_complex_dot(a.real, b.real, a.imag, b.imag, 1);
  if (!(fabs(im_hi) <= TAVREL_DBL_MAX))
    res.imag = _tavrel_complex_dot_scaled(a.real, b.imag, a.imag, b.real, 0);
  else if (!im_ok)
    res.imag = _tavrel_complex_dot(a.real, b.imag, a.imag, b.real, 0);
  return res;
}

static inline tavrel_complex tavrel_complex_mul(tavrel_complex a, tavrel_complex b) {
  tavrel r1r2 = tavrel_mul(a.real, b.real);
  tavrel i1i2 = tavrel_mul(a.imag, b.imag);
  tavrel r1i2 = tavrel_mul(a.real, b.imag);
  tavrel r2i1 = tavrel_mul(a.imag, b.real);
  tavrel_complex res;
  res.real = _tavrel_sub_quick(r1r2, i1i2);
  res.imag = _tavrel_add_quick(r1i2, r2i1);
  double re_hi, re_lo, im_hi, im_lo;
  tavrel_extract(res.real, &re_hi, &re_lo);
  tavrel_extract(res.imag, &im_hi, &im_lo);
  const int re_ok = fabs(re_hi) <= TAVREL_DBL_MAX &&
                    !_tavrel_complex_cancels(re_hi, _mm_cvtsd_f64(r1r2), _mm_cvtsd_f64(i1i2));
  const int im_ok = fabs(im_hi) <= TAVREL_DBL_MAX &&
                    !_tavrel_complex_cancels(im_hi, _mm_cvtsd_f64(r1i2), _mm_cvtsd_f64(r2i1));
  if (__builtin_expect(re_ok && im_ok, 1)) return res;
  return _tavrel_complex_mul_mend(a, b, res, re_ok, im_ok);
}

// True when the sum n of the terms t1 and t2 may have lost its low bits: it cancelled
// to below an eighth of |t1| + |t2|, or it lies below 2^-900 (where the low halves of
// its terms, products of small factors, leave the normal range) while the factors
// f, g of t2 = f g and the term t1 do not make it an exact zero.
static inline int _tavrel_complex_suspect_sum(tavrel n, tavrel t1, tavrel t2, tavrel f, tavrel g) {
  const double n_hi = _mm_cvtsd_f64(n), t1_hi = _mm_cvtsd_f64(t1);
  return _tavrel_complex_cancels(n_hi, t1_hi, _mm_cvtsd_f64(t2)) ||
         (fabs(n_hi) < 0x1p-900 && (t1_hi != 0.0 || (_mm_cvtsd_f64(f) != 0.0 && _mm_cvtsd_f64(g) != 0.0)));
}

// Smith's method (Smith 1962): divide through by the larger part of the divisor,
// so the ratio r has magnitude at most 1. Equal magnitudes, NaNs and a zero
// divisor take the second branch (0/0 there gives NaN parts). *suspect gets bit 0 (the
// real part) and bit 1 (the imaginary part) for a part whose numerator a_re + a_im r
// (a_im - a_re r, or their mirror images) may have lost bits: it cancelled or is tiny
// (_tavrel_complex_suspect_sum), or r itself lies below 2^-900 while neither part of b
// is zero (its low half leaves the normal range, or all of it underflows).
static inline tavrel_complex _tavrel_complex_smith(tavrel_complex a, tavrel_complex b, int* suspect) {
  tavrel_complex res;
  tavrel r;
  if (tavrel_gt(tavrel_abs(b.real), tavrel_abs(b.imag))) {
    r = tavrel_div(b.imag, b.real);
    tavrel den = _tavrel_add_quick(b.real, tavrel_mul(r, b.imag));
    const tavrel t_re = tavrel_mul(a.imag, r), n_re = _tavrel_add_quick(a.real, t_re);
    const tavrel t_im = tavrel_mul(a.real, r), n_im = _tavrel_sub_quick(a.imag, t_im);
    res.real = tavrel_div(n_re, den);
    res.imag = tavrel_div(n_im, den);
    *suspect = _tavrel_complex_suspect_sum(n_re, a.real, t_re, a.imag, r) |
               _tavrel_complex_suspect_sum(n_im, a.imag, t_im, a.real, r) << 1;
  } else {
    r = tavrel_div(b.real, b.imag);
    tavrel den = _tavrel_add_quick(b.imag, tavrel_mul(r, b.real));
    const tavrel t_re = tavrel_mul(a.real, r), n_re = _tavrel_add_quick(t_re, a.imag);
    const tavrel t_im = tavrel_mul(a.imag, r), n_im = _tavrel_sub_quick(t_im, a.real);
    res.real = tavrel_div(n_re, den);
    res.imag = tavrel_div(n_im, den);
    *suspect = _tavrel_complex_suspect_sum(n_re, a.imag, t_re, a.real, r) |
               _tavrel_complex_suspect_sum(n_im, a.real, t_im, a.imag, r) << 1;
  }
  // r below 2^-900, or lost to underflow beside a non-zero smaller part of b
  if (fabs(_mm_cvtsd_f64(r)) < 0x1p-900 && _mm_cvtsd_f64(b.real) != 0.0 && _mm_cvtsd_f64(b.imag) != 0.0)
    *suspect = 3;
  return res;
}

// One part of a / b for finite a and a finite non-zero b, formed from exact sums:
// (a_re b_re + a_im b_im) / |b|^2 for the real part, (a_im b_re - a_re b_im) / |b|^2
// for the imaginary one. Where every high half lies in the window of
// _tavrel_complex_dot (as they are, or once a and b are scaled by powers of two to a
// larger high half in [1, 2), which is exact and leaves the bits of the part as they
// are) the numerator comes from that dot product and |b|^2 (a sum of squares, which
// does not cancel) from double-double products; otherwise numerator and |b|^2 are each
// held as m 2^k (_tavrel_complex_dot_exact), so that nothing overflows or underflows
// before the last scaling by a power of two. Within about 2^-102 of the part.
static inline TAVREL_COMPLEX_MEND tavrel _tavrel_complex_div_part(tavrel_complex a, tavrel_complex b,
                                                                  int imag) {
  if (_tavrel_complex_in_window(_mm_cvtsd_f64(a.real)) && _tavrel_complex_in_window(_mm_cvtsd_f64(a.imag)) &&
      _tavrel_complex_in_window(_mm_cvtsd_f64(b.real)) && _tavrel_complex_in_window(_mm_cvtsd_f64(b.imag))) {
    const tavrel d = _tavrel_add_quick(tavrel_mul(b.real, b.real), tavrel_mul(b.imag, b.imag));
    const tavrel n = imag ? _tavrel_complex_dot(a.imag, b.real, a.real, b.imag, 1)
                          : _tavrel_complex_dot(a.real, b.real, a.imag, b.imag, 0);
    return tavrel_div(n, d);
  }
  const double am = _tavrel_complex_max_hi(a), bm = _tavrel_complex_max_hi(b);
  if (am == 0.0) return tavrel_from_double(0.0);
  const int ka = ilogb(am), kb = ilogb(bm);
  const tavrel_complex as = _tavrel_complex_ldexp(a, -ka), bs = _tavrel_complex_ldexp(b, -kb);
  if (_tavrel_complex_scaled_in_window(_mm_cvtsd_f64(as.real), _mm_cvtsd_f64(a.real)) &&
      _tavrel_complex_scaled_in_window(_mm_cvtsd_f64(as.imag), _mm_cvtsd_f64(a.imag)) &&
      _tavrel_complex_scaled_in_window(_mm_cvtsd_f64(bs.real), _mm_cvtsd_f64(b.real)) &&
      _tavrel_complex_scaled_in_window(_mm_cvtsd_f64(bs.imag), _mm_cvtsd_f64(b.imag))) {
    const tavrel d = _tavrel_add_quick(tavrel_mul(bs.real, bs.real), tavrel_mul(bs.imag, bs.imag));
    const tavrel n = imag ? _tavrel_complex_dot(as.imag, bs.real, as.real, bs.imag, 1)
                          : _tavrel_complex_dot(as.real, bs.real, as.imag, bs.imag, 0);
    return _tavrel_ldexp_pair(tavrel_div(n, d), ka - kb);
  }
  int kn, kd;
  const tavrel d = _tavrel_complex_dot_exact(b.real, b.real, b.imag, b.imag, 0, &kd);
  const tavrel n = imag ? _tavrel_complex_dot_exact(a.imag, b.real, a.real, b.imag, 1, &kn)
                        : _tavrel_complex_dot_exact(a.real, b.real, a.imag, b.imag, 0, &kn);
  if (_mm_cvtsd_f64(n) == 0.0) return tavrel_from_double(0.0);
  return _tavrel_ldexp_pair(tavrel_div(n, d), kn - kd);
}

// The parts of a quotient flagged in suspect (bit 0 real, bit 1 imaginary), formed
// again from exact sums; q is returned as it is for non-finite operands or a zero
// divisor.
static inline TAVREL_COMPLEX_MEND tavrel_complex _tavrel_complex_div_mend(tavrel_complex a, tavrel_complex b,
                                                                          tavrel_complex q, int suspect) {
  if (!_tavrel_complex_finite(a) || !_tavrel_complex_finite(b) || !(_tavrel_complex_max_hi(b) > 0.0))
    return q;
  if (suspect & 1) q.real = _tavrel_complex_div_part(a, b, 0);
  if (suspect & 2) q.imag = _tavrel_complex_div_part(a, b, 1);
  return q;
}

// Smith's division. While the larger parts of the divisor and of a non-zero dividend
// both lie in [2^-500, 2^500], no step of it overflows, and the steps that matter stay
// far enough above 2^-969 for their low halves to be normal. Outside that window
// ((1e308 + 1e308i)/(1 + i) overflows in a + b r, (1e300 + 1e300i)/(1e308 + 1e308i) in
// den, and tiny operands lose the low halves of their products) the operands are
// first scaled by powers of two, which is exact, so the scaled form gives the same bits
// wherever the plain one stays in range. Smith's steps keep the modulus, but a part
// much smaller than the modulus can lose its bits: where a numerator cancels or falls
// below 2^-900, where the parts of the divisor lie more than 2^900 apart (r leaves the
// normal range), or where the quotient is shifted back up from below 2^-900, that part
// is formed again from exact sums over |b|^2 (_tavrel_complex_div_part). Non-finite
// parts and a zero divisor go through unscaled (a zero divisor gives NaN parts).
// _tavrel_complex_quotient is the scaled Smith's division, with the parts to mend
// flagged in *suspect; tavrel_complex_div mends them.
static inline tavrel_complex _tavrel_complex_quotient(tavrel_complex a, tavrel_complex b, int* suspect) {
  const double am = _tavrel_complex_max_hi(a), bm = _tavrel_complex_max_hi(b);
  if (__builtin_expect(bm >= 0x1p-500 && bm <= 0x1p+500 && am <= 0x1p+500 && (am >= 0x1p-500 || am == 0.0),
                       1))
    return _tavrel_complex_smith(a, b, suspect);
  if (!(bm > 0.0) || !_tavrel_complex_finite(a) || !_tavrel_complex_finite(b))
    return _tavrel_complex_smith(a, b, suspect);
  // Both operands divided by one power of two 2^s, which leaves the quotient as it is:
  // s at least max(ea, eb) - 1000, so that no sum or product inside can overflow unless
  // the quotient does, and at most eb, so that den >= 1 and no numerator of a part
  // above 2^-969 falls below the normal range; of those the s nearest to 0, which
  // moves the small parts of the operands least. Where there is none (ea - eb > 1000,
  // |q| above 2^999) a and b are shifted apart, a down to at most 2^1001 and b up to at
  // least 1, and the quotient is shifted back by the difference.
  const int eb = ilogb(bm), ea = am > 0.0 ? ilogb(am) : eb;
  const int lo = (ea > eb ? ea : eb) - 1000, hi = eb;
  int sa, sb;
  if (lo <= hi) {
    sa = sb = lo > 0 ? lo : (hi < 0 ? hi : 0);
  } else {
    sa = lo > 0 ? lo : 0;
    sb = hi < 0 ? hi : 0;
  }
  tavrel_complex q =
      _tavrel_complex_smith(_tavrel_complex_ldexp(a, -sa), _tavrel_complex_ldexp(b, -sb), suspect);
  if (sa != sb) {
    if (fabs(_mm_cvtsd_f64(q.real)) < 0x1p-900) *suspect |= 1;
    if (fabs(_mm_cvtsd_f64(q.imag)) < 0x1p-900) *suspect |= 2;
    q = _tavrel_complex_ldexp(q, sa - sb);
  }
  return q;
}

static inline tavrel_complex tavrel_complex_div(tavrel_complex a, tavrel_complex b) {
  int suspect;
  const tavrel_complex q = _tavrel_complex_quotient(a, b, &suspect);
  if (__builtin_expect(suspect == 0, 1)) return q;
  return _tavrel_complex_div_mend(a, b, q, suspect);
}

static inline tavrel tavrel_complex_abs_sqr(tavrel_complex a) {
  return _tavrel_add_quick(tavrel_mul(a.real, a.real), tavrel_mul(a.imag, a.imag));
}

static inline tavrel tavrel_complex_abs(tavrel_complex a) { return _tavrel_modulus(a.real, a.imag); }
