// tavrel_complex_math.h — the circular and hyperbolic functions of complex numbers with
// double-double parts, from the real functions of tavrel_math.h (the square root,
// logarithms and exponential are in tavrel_complex_exp_log.h, included at the end).
#pragma once

#include "tavrel_complex.h"
#include "tavrel_math.h"

// Each takes one tavrel_sincos of one part and one exponential with its reciprocal of
// the other (tavrel_sinhcosh, or in the far forms of tan and tanh an e^r 2^n of its
// own). Below the declarations, first the helpers for where cosh and sinh of a part
// overflow although the product with the other factor (at most 1 in magnitude) does not.

// ---------------------------------------------------------------------------------------
// The public functions

// The circular and hyperbolic functions of z = x + iy, each from one tavrel_sincos of
// one part and one tavrel_sinhcosh (one exponential and its reciprocal) of the other:
//   sin  z = sin x cosh y + i cos x sinh y      cos  z = cos x cosh y - i sin x sinh y
//   sinh z = sinh x cos y + i cosh x sin y      cosh z = cosh x cos y + i sinh x sin y
// The function of x is always the left factor; the bits are those of these products
// of the real functions wherever cosh of the other part is finite, except that a zero
// part is signed as the product of its factors. Both real functions come from
// _tavrel_sincos_sinhcosh, which runs them side by side with their bits. An infinite
// or NaN part (high half) gives C's special values.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   parts in [-3,3] 32 (of the modulus); each part, parts in [-3,3] 48 (each part);
//   each part, |y|<=11.5 48 (each part); each part, |y|>11.5 32 (each part).
static inline tavrel_complex tavrel_complex_sin(tavrel_complex z);

// cos z, by the formula above.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   parts in [-3,3] 32 (of the modulus); each part, parts in [-3,3] 48 (each part);
//   each part, |y|<=11.5 48 (each part); each part, |y|>11.5 32 (each part).
static inline tavrel_complex tavrel_complex_cos(tavrel_complex z);

// tan z = sin z / cos z and tanh z = sinh z / cosh z, numerator and denominator from
// the same sincos and sinhcosh: by Smith's division while the part that drives them to
// their limits (y for tan, x for tanh) is below 1.25 in magnitude (or zero, or the other
// part is zero), by the sum of squares above from there to 11.5 and where that part is
// tiny. The division is _tavrel_complex_quotient, without the mending of
// tavrel_complex_div: where it is taken here its numerators do not cancel (by at most
// cosh^2 1.25 = 3.6) and its parts keep their bits. Beyond 11.5 tanh takes the forms of
// _tavrel_complex_tanh_far; tan z = -i tanh(iz) with iz = -y + ix, so if
// tanh(-y + ix) = A + iB, tan z = B - iA. The quotient stays where the other part is
// zero (the small part is then an exact zero, and the quotient is exact up to
// |part| = 710, where cosh of it overflows). A zero part is signed as C signs it; an
// infinite or NaN part (high half) gives C's special values.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   parts in [-3,3] 32 (of the modulus); each part, parts in [-3,3] 48 (each part);
//   each part, whole range 64 (each part).
static inline tavrel_complex tavrel_complex_tan(tavrel_complex z);

// sinh z, by the formula above.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   parts in [-3,3] 32 (of the modulus); each part, parts in [-3,3] 48 (each part);
//   each part, |x|<=11.5 48 (each part); each part, |x|>11.5 32 (each part).
static inline tavrel_complex tavrel_complex_sinh(tavrel_complex z);

// cosh z, by the formula above.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   parts in [-3,3] 32 (of the modulus); each part, parts in [-3,3] 48 (each part);
//   each part, |x|<=11.5 48 (each part); each part, |x|>11.5 32 (each part).
static inline tavrel_complex tavrel_complex_cosh(tavrel_complex z);

// tanh z = sinh z / cosh z, as tan z above.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   parts in [-3,3] 32 (of the modulus); each part, parts in [-3,3] 48 (each part);
//   each part, whole range 64 (each part).
static inline tavrel_complex tavrel_complex_tanh(tavrel_complex z);

// ---------------------------------------------------------------------------------------
// Their definitions and the steps they share

// r where its high half is not zero; a zero r gets the sign of the product f g, as
// C's csinh, ccosh and their rotations give it (sin(-0 + i) is -0 + 1.175i, and
// cosh(1e-200 + 1e-200i) has imaginary part +0 after underflow), where the double-double
// product may have lost it (-0 times a positive value is +0 there).
static inline tavrel _tavrel_complex_sign_zero(tavrel r, double f, double g) {
  if (__builtin_expect(_mm_cvtsd_f64(r) != 0.0, 1)) return r;
  return tavrel_from_hi_lo(_tavrel_signbit(f) != _tavrel_signbit(g) ? -0.0 : 0.0, 0.0);
}

// ln 2 = L1 + L2 + L3 is _tavrel_ln2_split (tavrel_consts.h); n L1 is exact for |n| < 2^12.

// e^t = e^r 2^n for |t| <= 1460 (hi), n = round(t / ln 2) returned in *n and r = t - n ln 2
// (|r| < 0.35): t - n L1 is exact (Sterbenz), and the rest is the last step of the
// exponential's reductions by the three-part ln 2 (tavrel_lanes::exp_reduce_tail), so r
// is found to about 2^-106 absolute, and e^r has the few units of 2^-106 of exp near 0,
// however large |t| is. Where t - n L1 + lo is infinite (an infinite part of t), r is
// that infinity with a zero low half, as the quick sums give it past DBL_MAX.
static inline tavrel _tavrel_complex_exp_split(tavrel t, int* n) {
  double t_hi, t_lo;
  tavrel_extract(t, &t_hi, &t_lo);
  *n = (int)floor(_tavrel_fence(t_hi * 1.4426950408889634) + 0.5);  // 1/ln 2, 0x3ff71547652b82fe
  const double nd = (double)*n;
  const double head = t_hi - _tavrel_fence(nd * _tavrel_ln2_split[0]);
  if (__builtin_expect(_tavrel_is_inf_double(head + t_lo), 0))
    return tavrel_exp(tavrel_from_hi_lo(head + t_lo, 0.0));
  const tavrel_lanes::dd<tavrel_lanes::scalar_lane> r =
      tavrel_lanes::exp_reduce_tail<tavrel_lanes::scalar_lane>(head, {t_lo, 0.0}, nd,
                                                               {_tavrel_ln2_split[1], _tavrel_ln2_split[2]});
  return tavrel_exp(tavrel_from_hi_lo(r.hi, r.lo));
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
  const tavrel sh_abs = _tavrel_sub_quick(big, small), ch = _tavrel_add_quick(big, small);
  const tavrel sh = x_hi > 0.0 ? sh_abs : tavrel_neg(sh_abs);
  const tavrel den = _tavrel_add_quick(tavrel_mul(sh, sh), tavrel_mul(c, c));
  res.real = tavrel_div(tavrel_mul(sh, ch), den);
  res.imag = _tavrel_complex_sign_zero(tavrel_div(sc, den), _mm_cvtsd_f64(s), _mm_cvtsd_f64(c));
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
    return res;
  } else if (big_first) {
    res.real = tavrel_mul(big1, f1);
    res.imag = tavrel_mul(big2, f2);
  } else {
    res.real = tavrel_mul(f1, big1);
    res.imag = tavrel_mul(f2, big2);
  }
  res.real = _tavrel_complex_sign_zero(res.real, _mm_cvtsd_f64(f1), _mm_cvtsd_f64(big1));
  res.imag = _tavrel_complex_sign_zero(res.imag, _mm_cvtsd_f64(f2), _mm_cvtsd_f64(big2));
  return res;
}

// sinh (kind 0), cosh (kind 1) or tanh (kind 2) of x + iy where the high half of x or of
// y is infinite or NaN: the special values of C99 Annex G (G.6.2.4 to G.6.2.6), which
// CPython's cmath follows too. Where C leaves the sign of a part open, a zero or
// infinite part takes the sign it has next to it: sinh(+-0 + i inf) = +-0 + i NaN,
// cosh(+-0 +- i inf) = NaN + i 0 signed as x y, sinh(+-inf + i inf) = +-inf + i NaN,
// cosh(+-inf + i inf) = +inf + i NaN and tanh(+-inf + i y) = +-1 + i 0 signed as y for
// y infinite or NaN. With x infinite and y finite the parts are infinities (sinh,
// cosh) or a zero (tanh) signed as cos y and sin y are; sin y and cos y come from the
// whole of y. NaN parts are the default quiet NaN.
static inline TAVREL_COLD tavrel_complex _tavrel_complex_hyperbolic_special(int kind, tavrel x, tavrel y) {
  double xh, xl, yh, yl;
  tavrel_extract(x, &xh, &xl);
  tavrel_extract(y, &yh, &yl);
  const double nan = _tavrel_quiet_nan(), inf = INFINITY;
  const double zero_xy = _tavrel_signbit(xh) != _tavrel_signbit(yh) ? -0.0 : 0.0;
  double re = nan, im = nan;
  if (isnan(xh)) {
    if (yh == 0.0) im = yh;  // NaN +- i0
  } else if (_tavrel_is_inf_double(xh)) {
    if (fabs(yh) <= TAVREL_DBL_MAX) {
      double sn = yh, cs = 1.0;  // sin y and cos y; sin(+-0) = +-0, cos 0 = 1
      if (yh != 0.0) {
        tavrel s, c;
        tavrel_sincos(y, &s, &c);
        sn = _mm_cvtsd_f64(s);
        cs = _mm_cvtsd_f64(c);
      }
      const double sx = copysign(1.0, xh);
      if (kind == 2) {
        re = sx;
        im = _tavrel_signbit(sn) != _tavrel_signbit(cs) ? -0.0 : 0.0;  // 0 sin 2y
      } else if (yh == 0.0) {
        re = kind == 1 ? inf : xh;
        im = kind == 1 ? zero_xy : yh;
      } else if (kind == 0) {
        re = sx * copysign(inf, cs);
        im = copysign(inf, sn);
      } else {
        re = copysign(inf, cs);
        im = sx * copysign(inf, sn);
      }
    } else {  // y infinite or NaN
      re = kind == 0 ? xh : (kind == 1 ? inf : copysign(1.0, xh));
      if (kind == 2) im = copysign(0.0, yh);
    }
  } else if (xh == 0.0) {  // y infinite or NaN beside a zero x
    if (kind == 0) re = xh;
    if (kind == 1) im = zero_xy;
  }
  tavrel_complex res;
  res.real = tavrel_from_hi_lo(re, 0.0);
  res.imag = tavrel_from_hi_lo(im, 0.0);
  return res;
}

// The special values of sin, cos and tan by the rotations C defines them with:
// sin z = -i sinh(iz), cos z = cosh(iz), tan z = -i tanh(iz), where iz = -y + ix.
static inline TAVREL_COLD tavrel_complex _tavrel_complex_circular_special(int kind, tavrel_complex z) {
  const tavrel_complex h = _tavrel_complex_hyperbolic_special(kind, tavrel_neg(z.imag), z.real);
  if (kind == 1) return h;
  tavrel_complex res;
  res.real = h.imag;
  res.imag = tavrel_from_hi_lo(-_mm_cvtsd_f64(h.real), 0.0);
  return res;
}

// True unless both high halves are finite.
static inline int _tavrel_complex_special_parts(double x_hi, double y_hi) {
  return !(fabs(x_hi) <= TAVREL_DBL_MAX && fabs(y_hi) <= TAVREL_DBL_MAX);
}

static inline tavrel_complex tavrel_complex_sin(tavrel_complex z) {
  if (__builtin_expect(_tavrel_complex_special_parts(_mm_cvtsd_f64(z.real), _mm_cvtsd_f64(z.imag)), 0))
    return _tavrel_complex_circular_special(0, z);
  tavrel s, c, sh, ch;
  _tavrel_sincos_sinhcosh(z.real, z.imag, &s, &c, &sh, &ch);
  return _tavrel_complex_products(s, ch, c, sh, z.imag, ch, 0);
}

static inline tavrel_complex tavrel_complex_cos(tavrel_complex z) {
  if (__builtin_expect(_tavrel_complex_special_parts(_mm_cvtsd_f64(z.real), _mm_cvtsd_f64(z.imag)), 0))
    return _tavrel_complex_circular_special(1, z);
  tavrel s, c, sh, ch;
  _tavrel_sincos_sinhcosh(z.real, z.imag, &s, &c, &sh, &ch);
  return _tavrel_complex_products(c, ch, tavrel_neg(s), sh, z.imag, ch, 0);
}

static inline tavrel_complex tavrel_complex_sinh(tavrel_complex z) {
  if (__builtin_expect(_tavrel_complex_special_parts(_mm_cvtsd_f64(z.real), _mm_cvtsd_f64(z.imag)), 0))
    return _tavrel_complex_hyperbolic_special(0, z.real, z.imag);
  tavrel s, c, sh, ch;
  _tavrel_sincos_sinhcosh(z.imag, z.real, &s, &c, &sh, &ch);
  return _tavrel_complex_products(c, sh, s, ch, z.real, ch, 1);
}

static inline tavrel_complex tavrel_complex_cosh(tavrel_complex z) {
  if (__builtin_expect(_tavrel_complex_special_parts(_mm_cvtsd_f64(z.real), _mm_cvtsd_f64(z.imag)), 0))
    return _tavrel_complex_hyperbolic_special(1, z.real, z.imag);
  tavrel s, c, sh, ch;
  _tavrel_sincos_sinhcosh(z.imag, z.real, &s, &c, &sh, &ch);
  return _tavrel_complex_products(c, ch, s, sh, z.real, ch, 1);
}

// tanh(x + iy) = (sinh x cosh x + i sin y cos y) / (sinh^2 x + cos^2 y), from sh = sinh x,
// ch = cosh x, s = sin y and c = cos y: each part a product over a sum of two squares,
// so nothing cancels and each part is within a few units of 2^-106 of its own value
// beside the errors of the real functions. Where both sh and c lie below 2^-450 (x
// tiny and y next to an odd multiple of pi/2, or below) the squares would leave the
// normal range, so sh and c are first brought to [1, 2) by one power of two 2^-k
// (exact), which scales the denominator by 2^-2k and each quotient by 2^k. A zero part
// is signed as x (the real part) or as sin y cos y (the imaginary one).
static inline tavrel_complex _tavrel_complex_tanh_squares(tavrel sh, tavrel ch, tavrel s, tavrel c) {
  const double sh_hi = _mm_cvtsd_f64(sh), c_hi = _mm_cvtsd_f64(c), s_hi = _mm_cvtsd_f64(s);
  const double m = fabs(sh_hi) > fabs(c_hi) ? fabs(sh_hi) : fabs(c_hi);
  int k = 0;
  if (__builtin_expect(m < 0x1p-450, 0) && m > 0.0) {
    k = ilogb(m);
    sh = _tavrel_ldexp_pair(sh, -k);
    c = _tavrel_ldexp_pair(c, -k);
  }
  const tavrel den = _tavrel_add_quick(tavrel_mul(sh, sh), tavrel_mul(c, c));
  // A numerator sinh x cosh x below 2^-900 over a denominator below 1 would leave the
  // quotient's remainder in the subnormal range, where it is not exact: the numerator
  // is taken 2^600 times larger and the quotient scaled back.
  const int up = fabs(_mm_cvtsd_f64(sh)) < 0x1p-900 ? 600 : 0;
  tavrel_complex res;
  res.real = tavrel_div(tavrel_mul(up ? _tavrel_ldexp_pair(sh, up) : sh, ch), den);
  res.imag = tavrel_div(tavrel_mul(s, c), den);
  if (k != 0 || up != 0) {
    res.real = _tavrel_ldexp_pair(res.real, -k - up);
    res.imag = _tavrel_ldexp_pair(res.imag, -k);
  }
  res.real = _tavrel_complex_sign_zero(res.real, sh_hi, 1.0);
  res.imag = _tavrel_complex_sign_zero(res.imag, s_hi, c_hi);
  return res;
}

// Whether tanh(x + iy) (or tan with the parts exchanged) takes the sum of squares above
// instead of Smith's division of sinh z by cosh z. That division forms the imaginary
// part s / ch as a difference of terms about cosh^2 x times larger, so its error grows
// as cosh^2 x (past 2^-100 near |x| = 1.8); and with a tiny x (below 2^-900) the
// products of sinh x by the other factors lose the bits of a subnormal low half while
// the quotient, divided by a small cos^2 y, can be far above the subnormal range.
// Both forms give the same parts where y is zero, so y = 0 keeps the division.
static inline int _tavrel_complex_tanh_by_squares(double x_hi, double y_hi) {
  return y_hi != 0.0 && (fabs(x_hi) >= 1.25 || (fabs(x_hi) < 0x1p-900 && x_hi != 0.0));
}

static inline tavrel_complex tavrel_complex_tan(tavrel_complex z) {
  double x_hi, x_lo, y_hi, y_lo;
  tavrel_extract(z.real, &x_hi, &x_lo);
  tavrel_extract(z.imag, &y_hi, &y_lo);
  if (__builtin_expect(_tavrel_complex_special_parts(x_hi, y_hi), 0))
    return _tavrel_complex_circular_special(2, z);
  if (__builtin_expect(fabs(y_hi) >= 11.5, 0) && (x_hi != 0.0 || fabs(y_hi) > 710.0)) {
    const tavrel_complex t = _tavrel_complex_tanh_far(tavrel_neg(z.imag), z.real);
    tavrel_complex res;
    res.real = t.imag;
    res.imag =
        _tavrel_sub_quick(tavrel_from_double(0.0), t.real);  // -A as 0 - A: a +0 low half where A's is zero
    return res;
  }
  tavrel s, c, sh, ch;
  _tavrel_sincos_sinhcosh(z.real, z.imag, &s, &c, &sh, &ch);
  if (_tavrel_complex_tanh_by_squares(y_hi, x_hi)) {
    const tavrel_complex t =
        _tavrel_complex_tanh_squares(sh, ch, s, c);  // tanh(-y + ix) = -t.real + i t.imag
    tavrel_complex res;
    res.real = t.imag;
    res.imag = t.real;
    return res;
  }
  int unused;
  tavrel_complex res =
      _tavrel_complex_quotient(_tavrel_complex_products(s, ch, c, sh, z.imag, ch, 0),
                               _tavrel_complex_products(c, ch, tavrel_neg(s), sh, z.imag, ch, 0), &unused);
  res.real = _tavrel_complex_sign_zero(res.real, _mm_cvtsd_f64(s), _mm_cvtsd_f64(c));
  res.imag = _tavrel_complex_sign_zero(res.imag, y_hi, 1.0);
  return res;
}

static inline tavrel_complex tavrel_complex_tanh(tavrel_complex z) {
  double x_hi, x_lo, y_hi, y_lo;
  tavrel_extract(z.real, &x_hi, &x_lo);
  tavrel_extract(z.imag, &y_hi, &y_lo);
  if (__builtin_expect(_tavrel_complex_special_parts(x_hi, y_hi), 0))
    return _tavrel_complex_hyperbolic_special(2, z.real, z.imag);
  if (__builtin_expect(fabs(x_hi) >= 11.5, 0) && (y_hi != 0.0 || fabs(x_hi) > 710.0))
    return _tavrel_complex_tanh_far(z.real, z.imag);
  tavrel s, c, sh, ch;
  _tavrel_sincos_sinhcosh(z.imag, z.real, &s, &c, &sh, &ch);
  if (_tavrel_complex_tanh_by_squares(x_hi, y_hi)) return _tavrel_complex_tanh_squares(sh, ch, s, c);
  int unused;
  tavrel_complex res =
      _tavrel_complex_quotient(_tavrel_complex_products(c, sh, s, ch, z.real, ch, 1),
                               _tavrel_complex_products(c, ch, s, sh, z.real, ch, 1), &unused);
  res.real = _tavrel_complex_sign_zero(res.real, x_hi, 1.0);
  res.imag = _tavrel_complex_sign_zero(res.imag, _mm_cvtsd_f64(s), _mm_cvtsd_f64(c));
  return res;
}

// The square root, logarithms, exponential and argument build on the steps above.
#include "tavrel_complex_exp_log.h"
