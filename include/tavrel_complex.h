// tavrel_complex.h — complex numbers with double-double parts, their arithmetic, and
// the circular and hyperbolic functions of them. Builds on tavrel.h (arithmetic),
// tavrel_utils.h (magnitude comparison) and tavrel_math.h (the real functions).
#pragma once

#include "tavrel.h"
#include "tavrel_math.h"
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
  if (!(fabs(re_hi) <= TAVREL_DBL_MAX))
    res.real = _tavrel_complex_dot_scaled(a.real, b.real, a.imag, b.imag, 1);
  if (!(fabs(im_hi) <= TAVREL_DBL_MAX))
    res.imag = _tavrel_complex_dot_scaled(a.real, b.imag, a.imag, b.real, 0);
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
  if (__builtin_expect(bm >= 0x1p-500 && bm <= 0x1p+500 && am <= 0x1p+500 && (am >= 0x1p-500 || am == 0.0),
                       1))
    return _tavrel_complex_smith(a, b);
  if (!(bm > 0.0) || !_tavrel_complex_finite(a) || !_tavrel_complex_finite(b))
    return _tavrel_complex_smith(a, b);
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
  const tavrel_complex q =
      _tavrel_complex_smith(_tavrel_complex_ldexp(a, -sa), _tavrel_complex_ldexp(b, -sb));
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

// ---------------------------------------------------------------------------------------
// Circular and hyperbolic functions
//
// Each takes one tavrel_sincos of one part and one exponential with its reciprocal of
// the other (tavrel_sinhcosh, or in the far forms of tan and tanh an e^r 2^n of its
// own). First the helpers for where cosh and sinh of a part overflow although the
// product with the other factor (at most 1 in magnitude) does not.

// ln 2 = L1 + L2 + L3 within about 2^-150; L1 has 41 significant bits, so n L1 is exact
// for |n| < 2^12.
static const double _tavrel_ln2_split[3] = {0x1.62e42fefa3p-1, 0x1.3de6af278ece6p-42, 0x1.f97b57a079a19p-103};

// e^t = e^r 2^n for |t| <= 1460 (hi), n = round(t / ln 2) returned in *n and r = t - n ln 2
// (|r| < 0.35): t - n L1 is exact (Sterbenz), so r is found to about 2^-106 absolute,
// and e^r has the few units of 2^-106 of exp near 0, however large |t| is.
static inline tavrel _tavrel_complex_exp_split(tavrel t, int* n) {
  double t_hi, t_lo;
  tavrel_extract(t, &t_hi, &t_lo);
  *n = (int)floor(_tavrel_fence(t_hi * 1.4426950408889634) + 0.5);  // 1/ln 2, 0x3ff71547652b82fe
  const double nd = (double)*n;
  const tavrel r = tavrel_sub(
      tavrel_add(tavrel_from_double(t_hi - _tavrel_fence(nd * _tavrel_ln2_split[0])),
                 tavrel_from_double(t_lo)),
      tavrel_mul(tavrel_from_double(nd), tavrel_from_hi_lo(_tavrel_ln2_split[1], _tavrel_ln2_split[2])));
  return tavrel_exp(r);
}

// f e^|t| / 2 for finite, non-zero f and |t| <= 1460 (hi), without forming e^|t|:
// e^|t| / 2 = e^r 2^(n - 1) as above. f is brought to [1, 2) by a power of two first
// (exact), so f e^r lies in [0.7, 2.9) and only the last scaling, by
// 2^(n - 1 + ilogb f), can leave the range: to +-inf when the product overflows.
static inline tavrel _tavrel_complex_mul_half_exp(tavrel f, tavrel t) {
  double t_hi, t_lo, f_hi, f_lo;
  tavrel_extract(t, &t_hi, &t_lo);
  tavrel_extract(f, &f_hi, &f_lo);
  int n;
  const tavrel er = _tavrel_complex_exp_split(t_hi < 0.0 ? tavrel_neg(t) : t, &n);
  const int e = ilogb(f_hi);
  const tavrel p = tavrel_mul(_tavrel_ldexp_pair(f, -e), er);
  return _tavrel_ldexp_pair(p, n - 1 + e);
}

// f times big, where big is cosh t or sinh t as the real functions give it and has
// overflowed (|t| above about 710.48): there e^-|t| is negligible beside e^|t| and big
// is +-e^|t| / 2. A zero f gives a zero signed as the product of the signs (as in C:
// sin(0 + 800i) has real part +0); a NaN f, or |t| beyond 1460 where every non-zero
// product overflows, gives the plain product (NaN, or +-inf). big_first puts big on
// the left of that product, as the caller's ordinary formula does.
static inline tavrel _tavrel_complex_mul_overflowed(tavrel f, tavrel big, tavrel t, int big_first) {
  double f_hi, f_lo, b_hi, b_lo, t_hi, t_lo;
  tavrel_extract(f, &f_hi, &f_lo);
  tavrel_extract(big, &b_hi, &b_lo);
  tavrel_extract(t, &t_hi, &t_lo);
  const int negative = _tavrel_signbit(f_hi) != _tavrel_signbit(b_hi);
  if (f_hi == 0.0) return tavrel_from_hi_lo(negative ? -0.0 : 0.0, 0.0);
  if (isnan(f_hi) || !(fabs(t_hi) <= 1460.0)) return big_first ? tavrel_mul(big, f) : tavrel_mul(f, big);
  return _tavrel_complex_mul_half_exp(_tavrel_signbit(b_hi) ? tavrel_neg(f) : f, t);
}

// tanh(x + iy) for |x| >= 11.5 and finite y, where the quotient sinh z / cosh z loses
// the imaginary part: that part is sin y cos y / (sinh^2 x + cos^2 y), about e^-2|x|
// times the real one, and Smith's division forms it as a difference of terms about
// cosh^2 x times larger than itself (its relative error passes 2^-70 near |x| = 12,
// and all of it is lost by |x| = 40). Here it is formed without cancellation,
//   tanh z = (sinh x cosh x + i sin y cos y) / (sinh^2 x + cos^2 y),
// a sum of squares below, and once e^-2|x| < 2^-110 (|x| >= 38.2) as the limit
//   tanh z = +-1 + i 4 sin y cos y e^-2|x|,
// each part within 2 e^-2|x| relative of the true one. e^-2|x| is taken as e^r 2^n so
// that its error does not grow with |x|; beyond |x| = 380 the imaginary part is below
// the smallest subnormal, and zero. A zero imaginary part is signed as sin y cos y,
// from the signs of the two factors.
static inline tavrel_complex _tavrel_complex_tanh_far(tavrel x, tavrel y) {
  double x_hi, x_lo;
  tavrel_extract(x, &x_hi, &x_lo);
  tavrel s, c;
  tavrel_sincos(y, &s, &c);
  const tavrel sc = tavrel_mul(s, c);
  tavrel_complex res;
  if (fabs(x_hi) >= 38.2) {
    res.real = tavrel_from_double(x_hi > 0.0 ? 1.0 : -1.0);
    res.imag = tavrel_from_double(0.0);
    if (fabs(x_hi) <= 380.0) {
      int n;
      const tavrel abs_x = x_hi > 0.0 ? x : tavrel_neg(x);
      const tavrel er = _tavrel_complex_exp_split(tavrel_mul(abs_x, tavrel_from_double(-2.0)), &n);
      res.imag = _tavrel_ldexp_pair(tavrel_mul(tavrel_mul(sc, tavrel_from_double(4.0)), er), n);
    }
    double im_hi, im_lo, s_hi, s_lo, c_hi, c_lo;
    tavrel_extract(res.imag, &im_hi, &im_lo);
    tavrel_extract(s, &s_hi, &s_lo);
    tavrel_extract(c, &c_hi, &c_lo);
    if (im_hi == 0.0)
      res.imag = tavrel_from_hi_lo(_tavrel_signbit(s_hi) != _tavrel_signbit(c_hi) ? -0.0 : 0.0, 0.0);
    return res;
  }
  // e^|x| = e^r 2^n, and sinh |x|, cosh |x| = (e^|x| -+ e^-|x|) / 2 without cancellation.
  int n;
  const tavrel abs_x = x_hi > 0.0 ? x : tavrel_neg(x);
  const tavrel er = _tavrel_complex_exp_split(abs_x, &n);
  const tavrel big = _tavrel_ldexp_pair(er, n - 1);  // e^|x| / 2
  const tavrel small = tavrel_div(tavrel_from_double(0.25), big);
  const tavrel sh_abs = tavrel_sub(big, small), ch = tavrel_add(big, small);
  const tavrel sh = x_hi > 0.0 ? sh_abs : tavrel_neg(sh_abs);
  const tavrel den = tavrel_add(tavrel_mul(sh, sh), tavrel_mul(c, c));
  res.real = tavrel_div(tavrel_mul(sh, ch), den);
  res.imag = tavrel_div(sc, den);
  return res;
}

// f1 big1 + i f2 big2 as the parts of one of the four functions below: f1, f2 are the
// bounded factors (sin, cos of one part, or their negation), big1, big2 are cosh t and
// sinh t of the other part t, and each product is formed with big on the left when
// big_first. While cosh t is finite these are the plain products; where it overflows
// (|t| above about 710.48) a product with a factor below 1 may still be finite
// (the real part of sin(1e-300 + 720i) is 2.46e12), so each is formed from a scaled
// exponential (_tavrel_complex_mul_overflowed): a zero factor gives a signed zero
// instead of 0 inf = NaN, and a true overflow gives +-inf.
static inline tavrel_complex _tavrel_complex_products(tavrel f1, tavrel big1, tavrel f2, tavrel big2,
                                                      tavrel t, tavrel cosh_t, int big_first) {
  tavrel_complex res;
  if (__builtin_expect(_tavrel_is_inf_double(_mm_cvtsd_f64(cosh_t)), 0)) {
    res.real = _tavrel_complex_mul_overflowed(f1, big1, t, big_first);
    res.imag = _tavrel_complex_mul_overflowed(f2, big2, t, big_first);
  } else if (big_first) {
    res.real = tavrel_mul(big1, f1);
    res.imag = tavrel_mul(big2, f2);
  } else {
    res.real = tavrel_mul(f1, big1);
    res.imag = tavrel_mul(f2, big2);
  }
  return res;
}

// The circular and hyperbolic functions of z = x + iy, each from one tavrel_sincos of
// one part and one tavrel_sinhcosh (one exponential and its reciprocal) of the other:
//   sin  z = sin x cosh y + i cos x sinh y      cos  z = cos x cosh y - i sin x sinh y
//   sinh z = sinh x cos y + i cosh x sin y      cosh z = cosh x cos y + i sinh x sin y
// The function of x is always the left factor; the bits are those of these products
// of the real functions wherever cosh of the other part is finite. Both real functions
// come from _tavrel_sincos_sinhcosh, which runs them side by side with their bits.
static inline tavrel_complex tavrel_complex_sin(tavrel_complex z) {
  tavrel s, c, sh, ch;
  _tavrel_sincos_sinhcosh(z.real, z.imag, &s, &c, &sh, &ch);
  return _tavrel_complex_products(s, ch, c, sh, z.imag, ch, 0);
}

static inline tavrel_complex tavrel_complex_cos(tavrel_complex z) {
  tavrel s, c, sh, ch;
  _tavrel_sincos_sinhcosh(z.real, z.imag, &s, &c, &sh, &ch);
  return _tavrel_complex_products(c, ch, tavrel_neg(s), sh, z.imag, ch, 0);
}

static inline tavrel_complex tavrel_complex_sinh(tavrel_complex z) {
  tavrel s, c, sh, ch;
  _tavrel_sincos_sinhcosh(z.imag, z.real, &s, &c, &sh, &ch);
  return _tavrel_complex_products(c, sh, s, ch, z.real, ch, 1);
}

static inline tavrel_complex tavrel_complex_cosh(tavrel_complex z) {
  tavrel s, c, sh, ch;
  _tavrel_sincos_sinhcosh(z.imag, z.real, &s, &c, &sh, &ch);
  return _tavrel_complex_products(c, ch, s, sh, z.real, ch, 1);
}

// The quotients by Smith's division, tan z = sin z / cos z and tanh z = sinh z / cosh z,
// numerator and denominator from the same sincos and sinhcosh, while the part that
// drives them to their limits (y for tan, x for tanh) is below 11.5 in magnitude.
// Beyond, that division cancels in the small part, and tanh takes the forms of
// _tavrel_complex_tanh_far; tan z = -i tanh(iz) with iz = -y + ix, so if
// tanh(-y + ix) = A + iB, tan z = B - iA. The quotient stays where the other part is
// non-finite (NaN parts) or zero (the small part is then an exact zero, and the
// quotient is exact up to |part| = 710, where cosh of it overflows).
static inline tavrel_complex tavrel_complex_tan(tavrel_complex z) {
  double x_hi, x_lo, y_hi, y_lo;
  tavrel_extract(z.real, &x_hi, &x_lo);
  tavrel_extract(z.imag, &y_hi, &y_lo);
  if (__builtin_expect(fabs(y_hi) >= 11.5, 0) && fabs(x_hi) <= TAVREL_DBL_MAX &&
      (x_hi != 0.0 || fabs(y_hi) > 710.0)) {
    const tavrel_complex t = _tavrel_complex_tanh_far(tavrel_neg(z.imag), z.real);
    tavrel_complex res;
    res.real = t.imag;
    res.imag = tavrel_sub(tavrel_from_double(0.0), t.real);  // -A as 0 - A: a +0 low half where A's is zero
    return res;
  }
  tavrel s, c, sh, ch;
  _tavrel_sincos_sinhcosh(z.real, z.imag, &s, &c, &sh, &ch);
  return tavrel_complex_div(_tavrel_complex_products(s, ch, c, sh, z.imag, ch, 0),
                            _tavrel_complex_products(c, ch, tavrel_neg(s), sh, z.imag, ch, 0));
}

static inline tavrel_complex tavrel_complex_tanh(tavrel_complex z) {
  double x_hi, x_lo, y_hi, y_lo;
  tavrel_extract(z.real, &x_hi, &x_lo);
  tavrel_extract(z.imag, &y_hi, &y_lo);
  if (__builtin_expect(fabs(x_hi) >= 11.5, 0) && fabs(y_hi) <= TAVREL_DBL_MAX &&
      (y_hi != 0.0 || fabs(x_hi) > 710.0))
    return _tavrel_complex_tanh_far(z.real, z.imag);
  tavrel s, c, sh, ch;
  _tavrel_sincos_sinhcosh(z.imag, z.real, &s, &c, &sh, &ch);
  return tavrel_complex_div(_tavrel_complex_products(c, sh, s, ch, z.real, ch, 1),
                            _tavrel_complex_products(c, ch, s, sh, z.real, ch, 1));
}
