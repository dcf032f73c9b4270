// tavrel_complex.h — complex numbers with double-double parts, and their arithmetic.
// Builds on tavrel.h (arithmetic) and tavrel_utils.h (magnitude comparison).
#pragma once

#include "tavrel.h"
#include "tavrel_utils.h"

typedef struct {
  tavrel real;
  tavrel imag;
} tavrel_complex;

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

static inline tavrel _tavrel_ldexp_pair(tavrel x, int k) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  hi = ldexp(hi, k);
  if (_tavrel_is_inf_double(hi)) return tavrel_from_hi_lo(hi, 0.0);
  return tavrel_from_hi_lo(hi, ldexp(lo, k));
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

// x1 y1 + x2 y2 (or x1 y1 - x2 y2 when subtract) with the products kept as t 2^e and
// the sum formed at the scale of the larger one, then scaled back: +-inf only when
// the true sum overflows.
static inline tavrel _tavrel_complex_dot_scaled(tavrel x1, tavrel y1, tavrel x2, tavrel y2, int subtract) {
  int e1, e2;
  const tavrel t1 = _tavrel_complex_mul_exp(x1, y1, &e1);
  const tavrel t2 = _tavrel_complex_mul_exp(x2, y2, &e2);
  const int k = e1 > e2 ? e1 : e2;
  const tavrel u = _tavrel_ldexp_pair(t1, e1 - k), v = _tavrel_ldexp_pair(t2, e2 - k);
  return _tavrel_ldexp_pair(subtract ? tavrel_sub(u, v) : tavrel_add(u, v), k);
}

// Four double-double products: (ac - bd) + (ad + bc)i. A product can overflow where
// the part it enters does not: (M + Mi)(2 + 1.5i), M = DBL_MAX, has real part M/2, and
// (M + Mi)(M - Mi) an imaginary part of 0. So a part that comes out infinite or NaN
// from finite operands is formed again with each product held as t 2^e, t in [1, 4),
// which gives the true part or its overflow to +-inf. A finite part is kept as it is:
// its products did not overflow.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   parts in [-3,3] 8 (of the modulus).
static inline tavrel_complex tavrel_complex_mul(tavrel_complex a, tavrel_complex b) {
  tavrel r1r2 = tavrel_mul(a.real, b.real);
  tavrel i1i2 = tavrel_mul(a.imag, b.imag);
  tavrel r1i2 = tavrel_mul(a.real, b.imag);
  tavrel r2i1 = tavrel_mul(a.imag, b.real);
  tavrel_complex res;
  res.real = tavrel_sub(r1r2, i1i2);
  res.imag = tavrel_add(r1i2, r2i1);
  double re_hi, re_lo, im_hi, im_lo;
  tavrel_extract(res.real, &re_hi, &re_lo);
  tavrel_extract(res.imag, &im_hi, &im_lo);
  if (__builtin_expect(fabs(re_hi) <= TAVREL_DBL_MAX && fabs(im_hi) <= TAVREL_DBL_MAX, 1)) return res;
  if (!_tavrel_complex_finite(a) || !_tavrel_complex_finite(b)) return res;
  if (!(fabs(re_hi) <= TAVREL_DBL_MAX)) res.real = _tavrel_complex_dot_scaled(a.real, b.real, a.imag, b.imag, 1);
  if (!(fabs(im_hi) <= TAVREL_DBL_MAX)) res.imag = _tavrel_complex_dot_scaled(a.real, b.imag, a.imag, b.real, 0);
  return res;
}

// Smith's method (Smith 1962): divide through by the larger part of the divisor,
// so the ratio r has magnitude at most 1. Equal magnitudes, NaNs and a zero
// divisor take the second branch (0/0 there gives NaN parts).
static inline tavrel_complex _tavrel_complex_smith(tavrel_complex a, tavrel_complex b) {
  tavrel_complex res;
  if (tavrel_gt(tavrel_abs(b.real), tavrel_abs(b.imag))) {
    tavrel r = tavrel_div(b.imag, b.real);
    tavrel den = tavrel_add(b.real, tavrel_mul(r, b.imag));
    res.real = tavrel_div(tavrel_add(a.real, tavrel_mul(a.imag, r)), den);
    res.imag = tavrel_div(tavrel_sub(a.imag, tavrel_mul(a.real, r)), den);
  } else {
    tavrel r = tavrel_div(b.real, b.imag);
    tavrel den = tavrel_add(b.imag, tavrel_mul(r, b.real));
    res.real = tavrel_div(tavrel_add(tavrel_mul(a.real, r), a.imag), den);
    res.imag = tavrel_div(tavrel_sub(tavrel_mul(a.imag, r), a.real), den);
  }
  return res;
}

// Smith's division. While the larger parts of the divisor and of a non-zero dividend
// both lie in [2^-500, 2^500], no step of it overflows, and the steps that matter stay
// far enough above 2^-969 for their low halves to be normal. Outside that window
// ((1e308 + 1e308i)/(1 + i) overflows in a + b r, (1e300 + 1e300i)/(1e308 + 1e308i) in
// den, and tiny operands lose the low halves of their products) the operands are
// first scaled by powers of two, which is exact, so the scaled form gives the same bits
// wherever the plain one stays in range. A part of the divisor more than about 2^1022
// below the other still underflows in r, as it does unscaled. Non-finite parts and a
// zero divisor go through unscaled (a zero divisor gives NaN parts).
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   parts in [-3,3] 8 (of the modulus).
static inline tavrel_complex tavrel_complex_div(tavrel_complex a, tavrel_complex b) {
  const double am = _tavrel_complex_max_hi(a), bm = _tavrel_complex_max_hi(b);
  if (__builtin_expect(bm >= 0x1p-500 && bm <= 0x1p+500 && am <= 0x1p+500 && (am >= 0x1p-500 || am == 0.0), 1))
    return _tavrel_complex_smith(a, b);
  if (!(bm > 0.0) || !_tavrel_complex_finite(a) || !_tavrel_complex_finite(b)) return _tavrel_complex_smith(a, b);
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
  const tavrel_complex q = _tavrel_complex_smith(_tavrel_complex_ldexp(a, -sa), _tavrel_complex_ldexp(b, -sb));
  return sa == sb ? q : _tavrel_complex_ldexp(q, sa - sb);
}

// re^2 + im^2, squares formed in double-double; overflows once a part exceeds
// about 1.34e154, as the true value does.
static inline tavrel tavrel_complex_abs_sqr(tavrel_complex a) {
  return tavrel_add(tavrel_mul(a.real, a.real), tavrel_mul(a.imag, a.imag));
}

// The modulus sqrt(re^2 + im^2), to the bound below. Where the sum of squares
// overflows (or is lost to NaN by a product that ends near DBL_MAX), or the parts are
// so small (under 2^-480) that the low halves of the squares fall below the normal
// range, both parts are first scaled by the same power of two, which is exact, and the
// modulus is scaled back.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   parts in [-3,3] 16.
static inline tavrel tavrel_complex_abs(tavrel_complex a) {
  tavrel res = tavrel_sqrt(tavrel_complex_abs_sqr(a));
  double re_hi, re_lo, im_hi, im_lo;
  tavrel_extract(a.real, &re_hi, &re_lo);
  tavrel_extract(a.imag, &im_hi, &im_lo);
  double m = fabs(re_hi) > fabs(im_hi) ? fabs(re_hi) : fabs(im_hi);
  if (!(m > 0.0) || _tavrel_is_inf_double(m) || isnan(re_hi)) return res;  // zero, NaN or infinite parts
  double res_hi, res_lo;
  tavrel_extract(res, &res_hi, &res_lo);
  if (fabs(res_hi) <= TAVREL_DBL_MAX && m >= 0x1p-480) return res;
  int k = ilogb(m);
  return _tavrel_ldexp_pair(tavrel_sqrt(tavrel_complex_abs_sqr(_tavrel_complex_ldexp(a, -k))), k);
}
