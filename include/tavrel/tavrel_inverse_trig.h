// tavrel_inverse_trig.h — arctangent, two-argument arctangent, arcsine and arccosine of
// double-double values.
#pragma once

#include <math.h>
#include <stdint.h>

#include "tavrel_trig.h"

// ---------------------------------------------------------------------------------------
// The public functions

// atan x; |hi| > 1 folds onto pi/2 - atan(1/|x|) and takes the sign of x. +-inf gives
// +-pi/2, NaN the NaN result, +-0 itself.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   [-1,1] 8; |x|[1e-10,1e10] 8.
static inline tavrel tavrel_atan(tavrel x);

// The angle of the point (x, y), in [-pi, pi]. Zeros follow the signs of the hi halves
// as in C (atan2(+-0, -0) = +-pi, atan2(+-0, +0) = +-0), and so do infinities:
// atan2(+-inf, +inf) = +-pi/4, atan2(+-inf, -inf) = +-3pi/4, atan2(+-inf, finite) =
// +-pi/2, atan2(y, +inf) = +-0 and atan2(y, -inf) = +-pi for finite y, and a negative
// x with a zero y gives +-pi.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   [-10,10]^2 8; edge 8.
static inline tavrel tavrel_atan2(tavrel y, tavrel x);

// The argument of x as the complex number x + i0, as CPython's cmath.phase of a float:
// +0 for x >= +0, the double-double pi for x < 0 and for -0 (atan2(+0, x)), NaN for NaN.
static inline tavrel tavrel_arg(tavrel x);

// asin x = atan(x / sqrt(1 - x^2)); exact +-pi/2 at +-1, the NaN result outside [-1, 1].
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   [-1,1] 48; near+-1 48; edge 16.
static inline tavrel tavrel_asin(tavrel x);

// acos x = atan(sqrt(1 - x^2) / x) for x > 0 and pi - atan(sqrt(1 - x^2) / -x) otherwise;
// exact 0, pi/2 and pi at 1, 0 and -1, the NaN result outside [-1, 1].
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   [-1,1] 64; near+-1 64; edge 16.
static inline tavrel tavrel_acos(tavrel x);

// ---------------------------------------------------------------------------------------
// Their definitions and the steps they share

// atan x for |x| <= 1: the libm arctangent of hi, then one Newton step on tan y = x,
// y <- y + (x cos y - sin y) cos y, which doubles the 53 correct bits.
static inline tavrel _tavrel_atan_near_zero(tavrel x) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  tavrel y = tavrel_from_double(atan(hi));
  tavrel sy, cy;
  tavrel_sincos(y, &sy, &cy);
  const tavrel term = _tavrel_sub_quick(tavrel_mul(x, cy), sy);
  y = _tavrel_add_quick(y, tavrel_mul(cy, term));
  return y;
}

static inline tavrel tavrel_atan(tavrel x) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  if (hi == 0.0 && lo == 0.0) return x;
  const tavrel pi_over_2 = _tavrel_from_raw(_tavrel_pi_over_2_raw);
  if (isnan(hi)) return _tavrel_nan_result();
  if (_tavrel_is_inf_double(hi)) return hi > 0.0 ? pi_over_2 : tavrel_neg(pi_over_2);
  if (fabs(hi) > 1.0) {
    const tavrel one = tavrel_from_double(1.0);
    const tavrel abs_x = hi > 0.0 ? x : tavrel_neg(x);
    const tavrel inv_x = tavrel_div(one, abs_x);
    const tavrel atan_inv = _tavrel_atan_near_zero(inv_x);
    const tavrel res = _tavrel_sub_quick(pi_over_2, atan_inv);
    return hi > 0.0 ? res : tavrel_neg(res);
  }
  return _tavrel_atan_near_zero(x);
}

static inline tavrel tavrel_atan2(tavrel y, tavrel x) {
  double yhi, ylo, xhi, xlo;
  tavrel_extract(y, &yhi, &ylo);
  tavrel_extract(x, &xhi, &xlo);
  const tavrel pi = _tavrel_from_raw(_tavrel_pi_raw);
  if (isnan(yhi) || isnan(xhi)) return _tavrel_nan_result();
  if (_tavrel_is_inf_double(yhi)) {
    double factor = 0.5;  // +-pi/2
    if (_tavrel_is_inf_double(xhi)) factor = xhi > 0.0 ? 0.25 : 0.75;
    return tavrel_mul(pi, tavrel_from_double(yhi > 0.0 ? factor : -factor));
  }
  if (_tavrel_is_inf_double(xhi)) {
    const int y_negative = _tavrel_signbit(yhi);
    if (xhi > 0.0) return tavrel_from_hi_lo(y_negative ? -0.0 : 0.0, 0.0);
    return y_negative ? tavrel_neg(pi) : pi;
  }
  if (yhi == 0.0 && ylo == 0.0 && xhi == 0.0 && xlo == 0.0) {
    if (_tavrel_signbit(xhi)) return _tavrel_signbit(yhi) ? tavrel_neg(pi) : pi;
    return tavrel_from_hi_lo(_tavrel_signbit(yhi) ? -0.0 : 0.0, 0.0);
  }
  if (xhi > 0.0) return tavrel_atan(tavrel_div(y, x));
  if (xhi < 0.0 && yhi == 0.0 && ylo == 0.0) return _tavrel_signbit(yhi) ? tavrel_neg(pi) : pi;
  if (xhi < 0.0 && yhi >= 0.0) return _tavrel_add_quick(tavrel_atan(tavrel_div(y, x)), pi);
  if (xhi < 0.0 && yhi < 0.0) return _tavrel_sub_quick(tavrel_atan(tavrel_div(y, x)), pi);
  if (yhi > 0.0) return tavrel_mul(pi, tavrel_from_double(0.5));
  return tavrel_mul(pi, tavrel_from_double(-0.5));
}

// ---------------------------------------------------------------------------------------
// Arcsine and arccosine

// True when hi + lo lies outside [-1, 1], or hi is NaN or infinite.
static inline int _tavrel_outside_unit(double hi, double lo) {
  return isnan(hi) || _tavrel_is_inf_double(hi) || hi > 1.0 || hi < -1.0 || (hi == 1.0 && lo > 0.0) ||
         (hi == -1.0 && lo < 0.0);
}

// 1 - x^2 for |x| <= 1. The form 1 - x x loses what the product drops (its rounding
// error, about 2^-105, and lo^2), which matters only next to +-1, where 1 - x^2 is tiny:
// a relative error of about 2^-105 / (1 - |x|). From |hi| >= near on it is formed as
// (1 - |x|)(1 + |x|) instead: 1 - |x| is exact there (1 - |hi| is a double by Sterbenz's
// lemma and at least ulp(hi) unless zero, so the last two-sum with -lo is exact), and the
// result has an error of a few units of 2^-106. Each caller gives the near where the
// plain form stops being within 2^-100 of its result.
static inline tavrel _tavrel_one_minus_square(tavrel x, double hi, double near) {
  const tavrel one = tavrel_from_double(1.0);
  if (fabs(hi) < near) return _tavrel_sub_quick(one, tavrel_mul(x, x));
  const tavrel abs_x = hi > 0.0 ? x : tavrel_neg(x);
  return tavrel_mul(_tavrel_sub_quick(one, abs_x), _tavrel_add_quick(one, abs_x));
}

// Where asin and acos take the exact 1 - x^2: asin's error is about 2^-105 (1 - |x|)^-1/2
// from the plain form, acos's 2^-105 (1 - x)^-1 next to 1 and 2^-107 (1 + x)^-1/2 next
// to -1.
static const double _tavrel_asin_exact_from = 0x1.ffep-1;  // 1 - 2^-12
static const double _tavrel_acos_exact_from_positive = 0x1.f8p-1;  // 1 - 2^-6
static const double _tavrel_acos_exact_from_negative = 0x1.fffcp-1;  // 1 - 2^-15

static inline tavrel tavrel_asin(tavrel x) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  if (_tavrel_outside_unit(hi, lo)) return _tavrel_nan_result();
  const tavrel pi = _tavrel_from_raw(_tavrel_pi_raw);
  if (hi == 1.0 && lo == 0.0) return tavrel_mul(pi, tavrel_from_double(0.5));
  if (hi == -1.0 && lo == 0.0) return tavrel_mul(pi, tavrel_from_double(-0.5));
  const tavrel denom = tavrel_sqrt(_tavrel_one_minus_square(x, hi, _tavrel_asin_exact_from));
  return tavrel_atan(tavrel_div(x, denom));
}

static inline tavrel tavrel_acos(tavrel x) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  if (_tavrel_outside_unit(hi, lo)) return _tavrel_nan_result();
  const tavrel pi = _tavrel_from_raw(_tavrel_pi_raw);
  if (hi == 1.0 && lo == 0.0) return tavrel_from_hi_lo(0.0, 0.0);
  if (hi == -1.0 && lo == 0.0) return pi;
  if (hi == 0.0 && lo == 0.0) return tavrel_mul(pi, tavrel_from_double(0.5));
  const double near = hi > 0.0 ? _tavrel_acos_exact_from_positive : _tavrel_acos_exact_from_negative;
  const tavrel num = tavrel_sqrt(_tavrel_one_minus_square(x, hi, near));
  if (hi > 0.0 || (hi == 0.0 && lo > 0.0)) return tavrel_atan(tavrel_div(num, x));
  const tavrel neg_x = tavrel_neg(x);
  return _tavrel_sub_quick(pi, tavrel_atan(tavrel_div(num, neg_x)));
}

static inline tavrel tavrel_arg(tavrel x) { return tavrel_atan2(tavrel_from_double(0.0), x); }
