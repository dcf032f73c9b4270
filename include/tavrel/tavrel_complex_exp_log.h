// tavrel_complex_exp_log.h — the square root, logarithms, exponential, power and
// argument of complex numbers with double-double parts, and the exact conjugate and
// projection.
#pragma once

#include "tavrel_complex_math.h"

// ---------------------------------------------------------------------------------------
// The public functions

// The principal square root, real part >= 0, imaginary part signed as z's (so
// sqrt(conj z) = conj sqrt z, and sqrt(-4 - 0i) = 0 - 2i). With t = sqrt((|x| + |z|)/2)
// (a sum of two non-negative terms, which cannot cancel), sqrt z = t + i y/(2t) for
// x >= 0 and |y|/(2t) + i t sign(y) for x < 0, t from a double estimate and one Newton
// step on (2t^2 - |x|)^2 = x^2 + y^2 (_tavrel_complex_sqrt_t_newton, for
// x != 0: no double-double square root). A zero part gives the exact forms:
// sqrt(x) + iy for y = 0 and x > 0, 0 + i sqrt(-x) for x < 0, and t (1 + i sign(y))
// with t = sqrt(|y|/2) for x = 0. Parts above 2^480 or below 2^-480 are first scaled
// by an even power of two 4^-k (exact) and the root by 2^k, so that |x| + |z| neither
// overflows nor loses its low half below the normal range. Infinite and NaN parts as
// C99 G.6.4.2: sqrt(x + i inf) = +inf + i inf for every x, NaN included;
// sqrt(-inf + iy) = +0 + i inf sign(y) and sqrt(+inf + iy) = +inf + i0 sign(y) for
// finite y; sqrt(-inf + i NaN) = NaN + i inf and sqrt(+inf + i NaN) = +inf + i NaN; any
// other NaN part gives NaN + i NaN.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   parts in [-3,3] 16 (of the modulus); each part, whole range 32 (each part).
static inline tavrel_complex tavrel_complex_sqrt(tavrel_complex z);

// The principal logarithm, ln|z| + i arg z, arg z in [-pi, pi] as tavrel_complex_arg
// gives it (so log(-1 + 0i) = i pi and log(-1 - 0i) = -i pi). ln|z| = ln(x^2 + y^2)/2 by the
// table-driven logarithm (to about 2^-112), from the sum of squares in double-double
// while |z|^2 lies outside [1/2, 2]; inside it d = x^2 + y^2 - 1 is formed exactly as
// an expansion of the products of the halves (there ln|z| is small and the rounding of
// |z|^2 would be all of its error), and ln|z| = log1p(d)/2, by the series for |d| < 1/8.
// Parts outside [2^-480, 2^480] are brought to [1, 2) by one power of two 2^-k first:
// ln|z| = ln|z 2^-k| + k ln 2. log(+-0 +- i0) = -inf + i arg, arg from the signs
// (+-0 or +-pi); infinite and NaN parts as C99 G.6.3.2: an infinite part gives +inf + i
// arg (+-pi/4, +-3pi/4 for two infinite parts), a NaN part beside an infinite one
// +inf + i NaN, any other NaN part NaN + i NaN.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   parts in [-3,3] 16 (of the modulus); each part, |z| next to 1 8 (each part);
//   each part, whole range 16 (each part).
static inline tavrel_complex tavrel_complex_log(tavrel_complex z);

// log10 z = log z / ln 10: each part of tavrel_complex_log times the double-double
// 1/ln 10 (ln|z| from its extended form where it has one), the special values those of
// log scaled (infinities and NaN unchanged, arg / ln 10).
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   parts in [-3,3] 16 (of the modulus); each part, |z| next to 1 8 (each part);
//   each part, whole range 16 (each part).
static inline tavrel_complex tavrel_complex_log10(tavrel_complex z);

// e^z = e^x (cos y + i sin y), the sine and cosine from one tavrel_sincos (beside the
// exponential, with the bits of both, for |x| <= 700). y = 0 gives
// tavrel_exp(x) + iy exactly. For |x| <= 700 the products e^x cos y and e^x sin y; past
// that e^x = e^r 2^n (_tavrel_complex_exp_split) and each factor of sin or cos is brought
// to [1, 2) by a power of two before the product, so a part overflows to +-inf, or
// rounds to the subnormal grid, only where the true part does (e^710 cos y with
// cos y = 1e-10 is finite). Beyond |x| = 1460 every part overflows (x > 0) or
// underflows to a zero signed as cos y and sin y (x < 0). Infinite and NaN parts as
// C99 G.6.3.1, with CPython's choices where C leaves a sign open: exp(+inf + iy) =
// +inf (cos y + i sin y) and exp(-inf + iy) = +0 (cos y + i sin y) by the signs for
// finite y, exp(-inf + i inf or NaN) = +0 + i0, exp(+inf + i inf or NaN) = +inf + i NaN,
// exp(NaN +- i0) = NaN +- i0, exp(x + i inf or NaN) = NaN + i NaN for finite x.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   parts in [-3,3] 16 (of the modulus); each part, whole range 32 (each part).
static inline tavrel_complex tavrel_complex_exp(tavrel_complex z);

// z^w. The first that applies: w = 0 gives 1 + i0 for every z (as CPython; NaN
// included); z = 0 gives +0 + i0 for a real w > 0, +inf + i0 for a real w < 0 and
// NaN + i NaN otherwise (where CPython raises ZeroDivisionError); a real integer w = n
// with |n| <= 8 gives z^n by repeated squaring and multiplication (tavrel_complex_mul,
// and 1/z^|n| by tavrel_complex_div for n < 0), as CPython does for small integers, so
// that exact products stay exact ((1 + 2i)^2 = -3 + 4i, i^4 = 1); other finite values
// give e^(w log z) with ln|z| to about 2^-112, the real part of w log z summed to a pair
// and a third part from exact products (so e^ of it has the error of the exponential
// alone, at any magnitude below overflow) and its imaginary part, the angle, as a pair;
// where one of |w_re arg z|, |w_im arg z| and |w_im ln|z|| passes 4 (and is below 2^30),
// arg z to about 2^-120 in three parts as well, both parts of w log z in three parts and
// the angle reduced by the three-part pi/2 (_tavrel_complex_pow_far), so that its
// absolute error stays near 2^-120 |w log z| in place of 2^-104 |w log z|; infinite and
// NaN parts give exp(w log z) by the complex functions of this header.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   parts in [-3,3] 32 (of the modulus); integer |n|<=8 32 (of the modulus);
//   real w, |w arg z|<=4 32 (of the modulus); |w log z| up to 1e6 16 (of the modulus).
static inline tavrel_complex tavrel_complex_pow(tavrel_complex z, tavrel_complex w);

// arg z = atan2(y, x), in [-pi, pi], the zeros and infinities signed as tavrel_atan2's.
// For finite non-zero z the pair of the power's three-part angle: with n <= d the smaller
// and larger of |x| and |y|, atan(n/d) = atan(j/128) + atan(v) for j = round(128 n/d),
// atan(j/128) from a table of triples and v = (128 n - j d)/(128 d + j n) (|v| <= 2^-8)
// by its series, then m pi/2 +- atan(n/d) by the octant, signed as y (to about 2^-120
// before the rounding to a pair, and about a quarter of the cost of tavrel_atan2's). Where
// the smaller part is below 2^-900 of the larger the quotient of the two, formed so that
// its halves are rounded only once to the subnormal grid; zero, infinite and NaN parts
// by tavrel_atan2.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   parts in [-3,3] 8.
static inline tavrel tavrel_complex_arg(tavrel_complex z);

// x - iy, both halves of the imaginary part negated (exact; a NaN's sign flips too).
static inline tavrel_complex tavrel_complex_conj(tavrel_complex z);

// z itself, but for a z with an infinite part (high half), NaN beside it included:
// +inf + i0, the zero signed as y, as C's cproj.
static inline tavrel_complex tavrel_complex_proj(tavrel_complex z);

// ---------------------------------------------------------------------------------------
// Their definitions and the steps they share

static inline tavrel_complex _tavrel_complex_make(tavrel re, tavrel im) {
  tavrel_complex res;
  res.real = re;
  res.imag = im;
  return res;
}

static inline tavrel_complex _tavrel_complex_from_doubles(double re, double im) {
  return _tavrel_complex_make(tavrel_from_hi_lo(re, 0.0), tavrel_from_hi_lo(im, 0.0));
}

// ---------------------------------------------------------------------------------------
// Square root

// The special values of the square root, for a z with an infinite or NaN high half.
static inline TAVREL_COLD tavrel_complex _tavrel_complex_sqrt_special(double xh, double yh) {
  const double nan = _tavrel_quiet_nan(), inf = INFINITY;
  if (_tavrel_is_inf_double(yh)) return _tavrel_complex_from_doubles(inf, yh);
  if (isnan(xh)) return _tavrel_complex_from_doubles(nan, nan);
  if (xh == inf) return _tavrel_complex_from_doubles(inf, isnan(yh) ? nan : copysign(0.0, yh));
  if (xh == -inf) return _tavrel_complex_from_doubles(isnan(yh) ? nan : 0.0, copysign(inf, yh));
  return _tavrel_complex_from_doubles(nan, nan);  // finite x, NaN y
}

// t = sqrt((|x| + |z|)/2) for a finite z with a non-zero y, its larger high half in
// [2^-900, 2^1000] (the caller scales to that): the sum of two non-negative terms.
static inline tavrel _tavrel_complex_sqrt_t(tavrel_complex z, double x_hi) {
  if (x_hi == 0.0) return tavrel_sqrt(_mm_mul_pd(tavrel_abs(z.imag), _mm_set1_pd(0.5)));
  const tavrel ax = x_hi > 0.0 ? z.real : tavrel_neg(z.real);
  const tavrel w = _tavrel_add_quick(ax, tavrel_complex_abs(z));
  return tavrel_sqrt(_mm_mul_pd(w, _mm_set1_pd(0.5)));
}

// t = sqrt((|x| + |z|)/2) for finite x and y, x_hi != 0, the larger high half in
// [2^-480, 2^480] (so that the squares keep their low halves): a double estimate t0 from
// the double modulus, then one Newton step on f(t) = (2t^2 - |x|)^2 - (x^2 + y^2), whose
// positive root it is, with f' = 8t (2t^2 - |x|). g = 2 t0^2 - |x| (t0^2 exact as a pair,
// g about |z|: no cancellation), f from g^2 and the sum of the squares in double-double
// (within about 2^-105 of |z|^2), the step d = f/f' in double and its second-order term
// k d^2 (k = f''/(2 f'), up to 1.5/t: without it, 3.4 units of 2^-106 of t for a t0
// within 1.5 ulps); the error of f moves t by at most 2^-105 |z|/(8 t^2) <= 2^-107 of it.
static inline tavrel _tavrel_complex_sqrt_t_newton(tavrel_complex z, double x_hi, double y_hi) {
  const double axh = fabs(x_hi), ayh = fabs(y_hi);
  const double mh = sqrt(_tavrel_fence(axh * axh) + _tavrel_fence(ayh * ayh));
  const double t0 = sqrt(_tavrel_fence((axh + mh) * 0.5));
  const double p = _tavrel_fence(t0 * t0), e = tavrel_exact_mul_err(t0, t0, p);
  const tavrel ax = x_hi > 0.0 ? z.real : tavrel_neg(z.real);
  const tavrel g = tavrel_sub(tavrel_from_hi_lo(p + p, e + e), ax);
  const tavrel f = tavrel_sub(tavrel_mul(g, g), tavrel_complex_abs_sqr(z));
  const double gh = _mm_cvtsd_f64(g);
  const double d = _mm_cvtsd_f64(f) / _tavrel_fence(_tavrel_fence(8.0 * t0) * gh);
  // the root is t0 - d - k d^2 to third order, k = f''/(2 f') = (6 t0^2 - |x|)/(2 t0 g)
  const double k = (_tavrel_fence(6.0 * p) - axh) / _tavrel_fence(_tavrel_fence(2.0 * t0) * gh);
  const double step = d + _tavrel_fence(_tavrel_fence(d * d) * k);
  const double t_hi = t0 - step;
  return tavrel_from_hi_lo(t_hi, _tavrel_quick_two_sum_err(t0, -step, t_hi));
}

static inline tavrel_complex tavrel_complex_sqrt(tavrel_complex z) {
  double x_hi, x_lo, y_hi, y_lo;
  tavrel_extract(z.real, &x_hi, &x_lo);
  tavrel_extract(z.imag, &y_hi, &y_lo);
  if (__builtin_expect(_tavrel_complex_special_parts(x_hi, y_hi), 0))
    return _tavrel_complex_sqrt_special(x_hi, y_hi);
  if (__builtin_expect(y_hi == 0.0, 0)) {
    if (x_hi == 0.0) return _tavrel_complex_make(tavrel_from_double(0.0), z.imag);
    if (x_hi > 0.0) return _tavrel_complex_make(tavrel_sqrt(z.real), z.imag);
    const tavrel r = tavrel_sqrt(tavrel_neg(z.real));
    return _tavrel_complex_make(tavrel_from_double(0.0), _tavrel_signbit(y_hi) ? tavrel_neg(r) : r);
  }
  const double m = fabs(x_hi) > fabs(y_hi) ? fabs(x_hi) : fabs(y_hi);
  tavrel t;
  if (__builtin_expect(m <= 0x1p+480 && m >= 0x1p-480, 1)) {
    t = x_hi != 0.0 ? _tavrel_complex_sqrt_t_newton(z, x_hi, y_hi) : _tavrel_complex_sqrt_t(z, x_hi);
  } else {
    // t from z 4^-k, the larger part in [2^-1, 4) (exact, but for a small part that
    // falls below 2^-1074 beside it, too small to move t), then t 2^k: the same steps on
    // the same scaled values, so sqrt(4^j z) = 2^j sqrt z wherever nothing leaves the range
    const int k = ilogb(m) / 2;
    const tavrel_complex w = _tavrel_complex_ldexp(z, -2 * k);
    double w_hi, w_lo, v_hi, v_lo;
    tavrel_extract(w.real, &w_hi, &w_lo);
    tavrel_extract(w.imag, &v_hi, &v_lo);
    t = _tavrel_ldexp_pair(
        w_hi != 0.0 ? _tavrel_complex_sqrt_t_newton(w, w_hi, v_hi) : _tavrel_complex_sqrt_t(w, w_hi), k);
  }
  if (x_hi == 0.0) return _tavrel_complex_make(t, y_hi < 0.0 ? tavrel_neg(t) : t);
  // The other part y/(2t) (|y|/(2t) for x < 0) from the unscaled y; a quotient that may
  // leave the normal range is formed 2^200 higher and shifted back.
  const tavrel n = x_hi > 0.0 ? z.imag : tavrel_abs(z.imag);
  tavrel u;
  if (__builtin_expect(fabs(y_hi) >= 0x1p-850, 1)) {
    u = tavrel_div(n, _mm_add_pd(t, t));
  } else {
    u = _tavrel_ldexp_pair(tavrel_div(_tavrel_ldexp_pair(n, 200), _mm_add_pd(t, t)), -200);
  }
  if (x_hi > 0.0) return _tavrel_complex_make(t, u);
  return _tavrel_complex_make(u, y_hi < 0.0 ? tavrel_neg(t) : t);
}

// ---------------------------------------------------------------------------------------
// Logarithm

// x^2 + y^2 - 1 for finite x and y, as a double-double within 2^-104 of its value: the
// products of the halves (x_hi^2, 2 x_hi x_lo, x_lo^2 and y's), each as its rounded value
// and its error, and -1 summed exactly as an expansion (_tavrel_complex_grow), however
// far they cancel. Only products that fall below the normal range (of parts under
// 2^-511) are not exact there, an absolute error below 2^-1070.
static inline TAVREL_COMPLEX_MEND tavrel _tavrel_complex_norm_minus_one(tavrel x, tavrel y) {
  double xh, xl, yh, yl;
  tavrel_extract(x, &xh, &xl);
  tavrel_extract(y, &yh, &yl);
  double e[20];
  int n = 0;
  n = _tavrel_complex_grow_product(e, n, xh, xh);
  n = _tavrel_complex_grow(e, n, -1.0);
  n = _tavrel_complex_grow_product(e, n, yh, yh);
  n = _tavrel_complex_grow_product(e, n, xh + xh, xl);
  n = _tavrel_complex_grow_product(e, n, yh + yh, yl);
  n = _tavrel_complex_grow_product(e, n, xl, xl);
  n = _tavrel_complex_grow_product(e, n, yl, yl);
  if (n == 0) return tavrel_from_double(0.0);
  return _tavrel_complex_expansion_value(e, n);
}

// ln|z| for a finite, non-zero z, as a pair plus *third (the part of the table-driven
// logarithm below the pair; zero where the series gives it).
static inline tavrel _tavrel_complex_log_modulus(tavrel_complex z, double* third) {
  double x_hi, x_lo, y_hi, y_lo;
  tavrel_extract(z.real, &x_hi, &x_lo);
  tavrel_extract(z.imag, &y_hi, &y_lo);
  const double m = fabs(x_hi) > fabs(y_hi) ? fabs(x_hi) : fabs(y_hi);
  const __m128d half = _mm_set1_pd(0.5);
  if (__builtin_expect(m >= 0x1p-480 && m <= 0x1p+480, 1)) {
    const tavrel s = _tavrel_add_quick(tavrel_mul(z.real, z.real), tavrel_mul(z.imag, z.imag));
    const double s_hi = _mm_cvtsd_f64(s);
    if (__builtin_expect(s_hi > 0.5 && s_hi < 2.0, 0)) {
      const tavrel d = _tavrel_complex_norm_minus_one(z.real, z.imag);
      if (fabs(_mm_cvtsd_f64(d)) < 0.125) {
        *third = 0.0;
        return _mm_mul_pd(_tavrel_add_quick(d, _tavrel_log1p_tail(d, 13)), half);
      }
      // |d| >= 1/8: ln|z| >= 0.058 in magnitude, and 1 + d rounded to a pair (within
      // 2^-107 of it) moves it by less than 2^-102.9 of itself.
      double h, l;
      tavrel_extract(_tavrel_add_quick(tavrel_from_double(1.0), d), &h, &l);
      const tavrel y = _tavrel_log_extended(h, l, third);
      *third = _tavrel_fence(*third * 0.5);
      return _mm_mul_pd(y, half);
    }
    // |ln|z|| >= ln 2 / 2: the few units of 2^-106 of |z|^2 are as many of ln|z|.
    const tavrel y = _tavrel_log_extended(s_hi, _mm_cvtsd_f64(_mm_unpackhi_pd(s, s)), third);
    *third = _tavrel_fence(*third * 0.5);
    return _mm_mul_pd(y, half);
  }
  // ln|z| = ln|z 2^-k| + k ln 2, |z 2^-k|^2 in [1, 8); |k ln 2| >= 332 is the larger term.
  const int k = ilogb(m);
  const tavrel_complex w = _tavrel_complex_ldexp(z, -k);
  const tavrel s = _tavrel_add_quick(tavrel_mul(w.real, w.real), tavrel_mul(w.imag, w.imag));
  double s_hi, s_lo;
  tavrel_extract(s, &s_hi, &s_lo);
  const tavrel y = _mm_mul_pd(_tavrel_log_extended(s_hi, s_lo, third), half);
  const double kd = (double)k;
  double acc[3] = {_tavrel_fence(kd * _tavrel_ln2_split[0]), 0.0, 0.0};  // exact: |k| < 2^11
  double l_hi, l_lo;
  tavrel_extract(y, &l_hi, &l_lo);
  const double k_l2 = _tavrel_fence(kd * _tavrel_ln2_split[1]);
  const double terms[] = {l_hi,
                          k_l2,
                          tavrel_exact_mul_err(kd, _tavrel_ln2_split[1], k_l2),
                          l_lo,
                          _tavrel_fence(*third * 0.5),
                          _tavrel_fence(kd * _tavrel_ln2_split[2])};
  for (double b : terms) tavrel_lanes::acc3<tavrel_lanes::scalar_lane>(acc, b);
  return _tavrel_acc3_result(acc, third);
}

// arg z = atan2(y, x), but for 0 < |y| < 2^-900 x, where the angle is y/x to within
// 2^-1800 of itself and may lie below 2^-969: there the quotient is formed 2^600 higher
// and shifted back, each half rounded once to the subnormal grid.
static inline tavrel _tavrel_complex_angle(tavrel_complex z) {
  const double x_hi = _mm_cvtsd_f64(z.real), y_hi = _mm_cvtsd_f64(z.imag);
  if (__builtin_expect(x_hi > 0.0 && fabs(y_hi) < x_hi * 0x1p-900 && y_hi != 0.0, 0))
    return _tavrel_ldexp_pair(tavrel_div(_tavrel_ldexp_pair(z.imag, 600), z.real), -600);
  return tavrel_atan2(z.imag, z.real);
}

// The logarithm of a z with an infinite or NaN high half.
static inline TAVREL_COLD tavrel_complex _tavrel_complex_log_special(tavrel_complex z, double xh, double yh) {
  const double nan = _tavrel_quiet_nan(), inf = INFINITY;
  if (isnan(xh) || isnan(yh)) {
    const int other_inf = _tavrel_is_inf_double(xh) || _tavrel_is_inf_double(yh);
    return _tavrel_complex_from_doubles(other_inf ? inf : nan, nan);
  }
  return _tavrel_complex_make(tavrel_from_hi_lo(inf, 0.0), tavrel_atan2(z.imag, z.real));
}

// arg z in three parts (with the power, below).
static inline void _tavrel_complex_angle_extended(tavrel_complex z, tavrel* arg, double* third);

// ln|z| (as a pair, its third part in *third) and arg z for log and log10, special
// values included (*third is then 0). Returns 1 where the parts are those of the
// special values (which log10 scales as they are).
static inline int _tavrel_complex_log_parts(tavrel_complex z, tavrel_complex* res, double* third) {
  double x_hi, x_lo, y_hi, y_lo;
  tavrel_extract(z.real, &x_hi, &x_lo);
  tavrel_extract(z.imag, &y_hi, &y_lo);
  *third = 0.0;
  if (__builtin_expect(_tavrel_complex_special_parts(x_hi, y_hi), 0)) {
    *res = _tavrel_complex_log_special(z, x_hi, y_hi);
    return 1;
  }
  if (__builtin_expect(x_hi == 0.0 && y_hi == 0.0, 0)) {
    *res = _tavrel_complex_make(tavrel_from_hi_lo(-INFINITY, 0.0), tavrel_atan2(z.imag, z.real));
    return 1;
  }
  res->real = _tavrel_complex_log_modulus(z, third);
  // the angle's pair from its three parts: within about 2^-106 of arg z, and cheaper than
  // tavrel_atan2's series
  double arg3;
  _tavrel_complex_angle_extended(z, &res->imag, &arg3);
  return 0;
}

static inline tavrel_complex tavrel_complex_log(tavrel_complex z) {
  tavrel_complex res;
  double third;
  if (!_tavrel_complex_log_parts(z, &res, &third)) res.real = tavrel_add_d(res.real, third);
  return res;
}

static inline tavrel_complex tavrel_complex_log10(tavrel_complex z) {
  tavrel_complex res;
  double third;
  _tavrel_complex_log_parts(z, &res, &third);
  const tavrel c = _tavrel_from_raw(_tavrel_inv_ln10_raw);
  res.real = tavrel_add_d(tavrel_mul(res.real, c), _tavrel_fence(third * _tavrel_inv_ln10_raw[0]));
  res.imag = _tavrel_complex_sign_zero(tavrel_mul(res.imag, c), _mm_cvtsd_f64(res.imag), 1.0);
  return res;
}

// ---------------------------------------------------------------------------------------
// Exponential

// f e^x for a finite f and |x| <= 1460 (hi) past the range of the plain product: e^x =
// e^r 2^n, f = f' 2^e with f' in [1, 2), and the product e^r f' (in [0.7, 2.9)) scaled by
// 2^(n + e), which overflows or rounds to the subnormal grid only as the true part does.
// A zero f gives a zero signed as f.
static inline tavrel _tavrel_complex_mul_exp_of(tavrel f, tavrel er, int n) {
  const double f_hi = _mm_cvtsd_f64(f);
  if (f_hi == 0.0) return tavrel_from_hi_lo(f_hi, 0.0);
  const int e = ilogb(f_hi);
  return _tavrel_ldexp_pair(tavrel_mul(er, _tavrel_ldexp_pair(f, -e)), n + e);
}

// The two functions one after the other, out of line: the rare arguments of
// _tavrel_complex_exp_sincos.
static inline TAVREL_COLD void _tavrel_complex_exp_sincos_apart(tavrel x, tavrel y, tavrel* e, tavrel* s,
                                                                tavrel* c) {
  *e = tavrel_exp(x);
  tavrel_sincos(y, s, c);
}

// tavrel_exp(x) and tavrel_sincos(y, s, c) with the bits of each, run side by side as
// _tavrel_sincos_sinhcosh runs the sine and cosine beside the exponential: both
// reductions, then their polynomials together (tavrel_lanes::sincos_exp_poly), then
// both ends. The common case only: |x| <= 700 (hi), y finite and non-zero, neither a
// large y nor one next to a multiple of pi/2 (the exact reduction), |r| < 1 for x;
// other arguments go through the two functions.
static inline void _tavrel_complex_exp_sincos(tavrel x, tavrel y, tavrel* e, tavrel* s, tavrel* c) {
  double x_hi, x_lo, y_hi, y_lo;
  tavrel_extract(x, &x_hi, &x_lo);
  tavrel_extract(y, &y_hi, &y_lo);
  if (__builtin_expect(!(fabs(y_hi) <= TAVREL_DBL_MAX && fabs(y_lo) <= TAVREL_DBL_MAX &&
                         (y_hi != 0.0 || y_lo != 0.0) && fabs(x_hi) <= 700.0),
                       0)) {
    _tavrel_complex_exp_sincos_apart(x, y, e, s, c);
    return;
  }
  tavrel r = tavrel_from_double(0.0);
  int q = 0;  // set by the reduction; initialised for the compiler's flow analysis
  int64_t k;
  const int large = _tavrel_sincos_reduce(y, y_hi, &r, &q);
  const tavrel rx = _tavrel_exp_reduce(x_hi, x_lo, &k);
  double rx_hi, rx_lo;
  tavrel_extract(rx, &rx_hi, &rx_lo);
  if (__builtin_expect(large || !(fabs(rx_hi) < 1.0), 0)) {
    _tavrel_complex_exp_sincos_apart(x, y, e, s, c);
    return;
  }
  const tavrel rsq = tavrel_mul(r, r);
  double rsq_hi, rsq_lo;
  tavrel_extract(rsq, &rsq_hi, &rsq_lo);
  tavrel_lanes::dd<tavrel_lanes::sse2_lanes> h, ev;
  tavrel_lanes::sincos_exp_poly(rsq_hi, rsq_lo, rx_hi, rx_lo, &h, &ev);
  _tavrel_sincos_finish(r, q, h, s, c);
  *e = _tavrel_exp_scale(_mm_unpacklo_pd(ev.hi, ev.lo), k);
}

// The exponential of a z with an infinite or NaN high half.
static inline TAVREL_COLD tavrel_complex _tavrel_complex_exp_special(tavrel_complex z, double xh, double yh) {
  const double nan = _tavrel_quiet_nan(), inf = INFINITY;
  if (isnan(xh)) return _tavrel_complex_from_doubles(nan, yh == 0.0 ? yh : nan);
  if (!_tavrel_is_inf_double(xh) || !(fabs(yh) <= TAVREL_DBL_MAX))  // y infinite or NaN
    return _tavrel_complex_from_doubles(xh == -inf ? 0.0 : (xh == inf ? inf : nan), xh == -inf ? 0.0 : nan);
  double sn = yh, cs = 1.0;  // sin y and cos y; sin(+-0) = +-0, cos 0 = 1
  if (yh != 0.0) {
    tavrel s, c;
    tavrel_sincos(z.imag, &s, &c);
    sn = _mm_cvtsd_f64(s);
    cs = _mm_cvtsd_f64(c);
  }
  const double mag = xh > 0.0 ? inf : 0.0;
  return _tavrel_complex_from_doubles(copysign(mag, cs), yh == 0.0 ? yh : copysign(mag, sn));
}

static inline tavrel_complex tavrel_complex_exp(tavrel_complex z) {
  double x_hi, x_lo, y_hi, y_lo;
  tavrel_extract(z.real, &x_hi, &x_lo);
  tavrel_extract(z.imag, &y_hi, &y_lo);
  if (__builtin_expect(_tavrel_complex_special_parts(x_hi, y_hi), 0))
    return _tavrel_complex_exp_special(z, x_hi, y_hi);
  if (__builtin_expect(y_hi == 0.0, 0)) return _tavrel_complex_make(tavrel_exp(z.real), z.imag);
  tavrel s, c;
  if (__builtin_expect(fabs(x_hi) <= 700.0, 1)) {
    tavrel e;
    _tavrel_complex_exp_sincos(z.real, z.imag, &e, &s, &c);
    return _tavrel_complex_make(_tavrel_complex_sign_zero(tavrel_mul(e, c), _mm_cvtsd_f64(c), 1.0),
                                _tavrel_complex_sign_zero(tavrel_mul(e, s), _mm_cvtsd_f64(s), 1.0));
  }
  tavrel_sincos(z.imag, &s, &c);
  if (fabs(x_hi) > 1460.0) {
    const double mag = x_hi > 0.0 ? INFINITY : 0.0;
    return _tavrel_complex_from_doubles(copysign(mag, _mm_cvtsd_f64(c)), copysign(mag, _mm_cvtsd_f64(s)));
  }
  int n;
  const tavrel er = _tavrel_complex_exp_split(z.real, &n);
  return _tavrel_complex_make(
      _tavrel_complex_sign_zero(_tavrel_complex_mul_exp_of(c, er, n), _mm_cvtsd_f64(c), 1.0),
      _tavrel_complex_sign_zero(_tavrel_complex_mul_exp_of(s, er, n), _mm_cvtsd_f64(s), 1.0));
}

// ---------------------------------------------------------------------------------------
// Power

// e^((x + x3) + iy) for finite parts, x + x3 a pair and a third part: the forms of
// tavrel_complex_exp, with e^(x + x3) by the extended exponential for 1 <= |x| <= 700 and
// the reduction of x + x3 by the three-part ln 2 past that (the tail x3 kept, so the
// error of the real part's last bits is that of the exponential's polynomial alone).
// e^(x + x3) (c + i s) for the cosine c and sine s of the angle, x + x3 finite: the part
// of _tavrel_complex_exp_extended past the sine and cosine.
static inline tavrel_complex _tavrel_complex_exp_extended_of(tavrel x, double x3, tavrel s, tavrel c) {
  double x_hi, x_lo;
  tavrel_extract(x, &x_hi, &x_lo);
  if (fabs(x_hi) <= 700.0) {
    const tavrel e = fabs(x_hi) >= 1.0 ? _tavrel_exp_extended(x, x3) : tavrel_exp(x);
    return _tavrel_complex_make(_tavrel_complex_sign_zero(tavrel_mul(e, c), _mm_cvtsd_f64(c), 1.0),
                                _tavrel_complex_sign_zero(tavrel_mul(e, s), _mm_cvtsd_f64(s), 1.0));
  }
  if (fabs(x_hi) > 1460.0) {
    const double mag = x_hi > 0.0 ? INFINITY : 0.0;
    return _tavrel_complex_from_doubles(copysign(mag, _mm_cvtsd_f64(c)), copysign(mag, _mm_cvtsd_f64(s)));
  }
  // e^(x + x3) = e^r 2^n as in _tavrel_complex_exp_split, x's lo and x3 the tail
  const int n = (int)floor(_tavrel_fence(x_hi * 1.4426950408889634) + 0.5);  // 1/ln 2
  const double nd = (double)n;
  const double head = x_hi - _tavrel_fence(nd * _tavrel_ln2_split[0]);
  const tavrel_lanes::dd<tavrel_lanes::scalar_lane> r =
      tavrel_lanes::exp_reduce_tail<tavrel_lanes::scalar_lane>(head, {x_lo, x3}, nd,
                                                               {_tavrel_ln2_split[1], _tavrel_ln2_split[2]});
  const tavrel er = tavrel_exp(tavrel_from_hi_lo(r.hi, r.lo));
  return _tavrel_complex_make(
      _tavrel_complex_sign_zero(_tavrel_complex_mul_exp_of(c, er, n), _mm_cvtsd_f64(c), 1.0),
      _tavrel_complex_sign_zero(_tavrel_complex_mul_exp_of(s, er, n), _mm_cvtsd_f64(s), 1.0));
}

static inline tavrel_complex _tavrel_complex_exp_extended(tavrel x, double x3, tavrel y) {
  const double y_hi = _mm_cvtsd_f64(y);
  if (y_hi == 0.0) {
    const double x_hi = _mm_cvtsd_f64(x);
    const tavrel e = fabs(x_hi) >= 1.0 && fabs(x_hi) <= 746.0 ? _tavrel_exp_extended(x, x3) : tavrel_exp(x);
    return _tavrel_complex_make(e, y);
  }
  tavrel s, c;
  tavrel_sincos(y, &s, &c);
  return _tavrel_complex_exp_extended_of(x, x3, s, c);
}

// Adds the exact product a b of two pairs (four products of halves, each as its value
// and its error but the product of the low halves, rounded) to the three-part sum t.
static inline void _tavrel_complex_acc3_product(double* t, tavrel a, tavrel b, int negate) {
  double a_hi, a_lo, b_hi, b_lo;
  tavrel_extract(a, &a_hi, &a_lo);
  tavrel_extract(b, &b_hi, &b_lo);
  if (negate) {
    a_hi = -a_hi;
    a_lo = -a_lo;
  }
  const double p0 = _tavrel_fence(a_hi * b_hi), p1 = _tavrel_fence(a_hi * b_lo),
               p2 = _tavrel_fence(a_lo * b_hi);
  const double terms[] = {p0,
                          tavrel_exact_mul_err(a_hi, b_hi, p0),
                          p1,
                          p2,
                          tavrel_exact_mul_err(a_hi, b_lo, p1),
                          tavrel_exact_mul_err(a_lo, b_hi, p2),
                          _tavrel_fence(a_lo * b_lo)};
  for (double d : terms) tavrel_lanes::acc3<tavrel_lanes::scalar_lane>(t, d);
}

// ln|z| for a finite, non-zero z to about 2^-110 absolute, as a pair plus *third, for the
// power, where it is multiplied by up to about 700: x^2 + y^2 summed exactly as an
// expansion of the products of the halves (of z 2^-k, the larger part in [1, 2), when
// a part lies outside [2^-480, 2^480]), taken as a pair and the rest, s3; then
// ln|z| = (ln(pair) + s3/pair)/2 + k ln 2, with the table-driven logarithm of the pair.
static inline tavrel _tavrel_complex_log_modulus_extended(tavrel_complex z, double* third) {
  const double m = _tavrel_complex_max_hi(z);
  int k = 0;
  if (!(m >= 0x1p-480 && m <= 0x1p+480)) {
    k = ilogb(m);
    z = _tavrel_complex_ldexp(z, -k);
  }
  double xh, xl, yh, yl;
  tavrel_extract(z.real, &xh, &xl);
  tavrel_extract(z.imag, &yh, &yl);
  double e[20];
  int n = 0;
  n = _tavrel_complex_grow_product(e, n, xl, xl);
  n = _tavrel_complex_grow_product(e, n, yl, yl);
  n = _tavrel_complex_grow_product(e, n, xh + xh, xl);
  n = _tavrel_complex_grow_product(e, n, yh + yh, yl);
  n = _tavrel_complex_grow_product(e, n, yh, yh);
  n = _tavrel_complex_grow_product(e, n, xh, xh);
  n = _tavrel_complex_compress(e, n);
  const double a = e[n - 1];
  double b = 0.0, c = 0.0;
  if (n >= 2) {
    const int r = _tavrel_complex_compress(e, n - 1);
    b = e[r - 1];
    for (int i = 0; i < r - 1; ++i) c += e[i];
  }
  double s_lo;
  const double s_hi = _tavrel_quick_two_sum(a, b, &s_lo);
  double l3;
  double l_hi, l_lo;
  tavrel_extract(_tavrel_log_extended(s_hi, s_lo, &l3), &l_hi, &l_lo);
  const double kd = (double)k;
  double t[3] = {_tavrel_fence(kd * _tavrel_ln2_split[0]), 0.0, 0.0};  // exact: |k| < 2^11
  const double k_l2 = _tavrel_fence(kd * _tavrel_ln2_split[1]);
  const double terms[] = {_tavrel_fence(l_hi * 0.5),
                          k_l2,
                          _tavrel_fence(l_lo * 0.5),
                          tavrel_exact_mul_err(kd, _tavrel_ln2_split[1], k_l2),
                          _tavrel_fence((l3 + c / s_hi) * 0.5),
                          _tavrel_fence(kd * _tavrel_ln2_split[2])};
  for (double d : terms) tavrel_lanes::acc3<tavrel_lanes::scalar_lane>(t, d);
  return _tavrel_acc3_result(t, third);
}

// arg z for a finite z with a non-zero part to about 2^-120 relative, as a pair plus
// *third, for the power, where it is multiplied by up to about 2^20 (Im(w log z) and w_im
// arg z). With n <= d the smaller and larger of |x| and |y| (scaled together so that
// d's hi lies in [1, 2)), j = round(128 n/d) picks the reference angle atan(j/128), and
// atan(n/d) = atan(j/128) + atan(v) with v = Y/X, Y = 128 n - j d and X = 128 d + j n
// summed error-free as three parts (products by j by their exact errors); |v| <= 2^-8.
// v = q + q3 with q the quotient pair and q3 the rest Y - q X (exact products) over X, and
// atan v - v = v^3 P(v^2) with P the series to v^15 (error 2^-125 of v), its first three
// coefficients pairs (2^-104 of v^3/3 is 2^-121.6 of v). Then arg z = m pi/2 +- atan(n/d)
// (m = 0, 1 or 2 by the octant, pi/2 in three parts, within 2^-163) signed as y.
// Where 0 < n < 2^-900 d, atan(n/d) is n/d, the pair of _tavrel_complex_angle (so arg z
// is within 2^-106 relative where it is that small, but m pi/2 keeps its three parts).
static inline void _tavrel_complex_angle_extended(tavrel_complex z, tavrel* arg, double* third) {
  double xh, xl, yh, yl;
  tavrel_extract(z.real, &xh, &xl);
  tavrel_extract(z.imag, &yh, &yl);
  const int neg_y = signbit(yh) != 0, neg_x = signbit(xh) != 0 && xh != 0.0;
  tavrel n = tavrel_abs(z.imag), d = tavrel_abs(z.real);
  const int swapped = fabs(yh) > fabs(xh);
  if (swapped) {
    const tavrel s = n;
    n = d;
    d = s;
  }
  double nh, nl, dh, dl;
  tavrel_extract(n, &nh, &nl);
  tavrel_extract(d, &dh, &dl);
  // m pi/2 + sign (atan(j/128) + q + q3 + corr), sign -1 where one reflection applies
  const int m = swapped ? 1 : (neg_x ? 2 : 0);
  const double sg = (swapped != neg_x) ? -1.0 : 1.0, md = (double)m;
  int j = 0;
  double q_hi, q_lo, q3 = 0.0, c_hi = 0.0, c_lo = 0.0;
  if (__builtin_expect(nh < dh * 0x1p-900 && nh != 0.0, 0)) {
    // atan(n/d) is n/d to within (n/d)^3/3, below 2^-1800 of it
    tavrel_extract(_tavrel_complex_angle(_tavrel_complex_make(d, n)), &q_hi, &q_lo);
  } else {
    const int e = ilogb(dh);
    nh = _tavrel_ldexp(nh, -e);
    nl = _tavrel_ldexp(nl, -e);
    dh = _tavrel_ldexp(dh, -e);
    dl = _tavrel_ldexp(dl, -e);
    j = (int)_tavrel_round_small(_tavrel_fence(nh * 128.0) / dh);
    const double jd = (double)j;
    double ty[3] = {_tavrel_fence(nh * 128.0), 0.0, 0.0}, tx[3] = {_tavrel_fence(dh * 128.0), 0.0, 0.0};
    {
      const double p_dh = _tavrel_fence(jd * dh), p_dl = _tavrel_fence(jd * dl);
      const double p_nh = _tavrel_fence(jd * nh), p_nl = _tavrel_fence(jd * nl);
      const double ys[] = {-p_dh, -tavrel_exact_mul_err(jd, dh, p_dh), _tavrel_fence(nl * 128.0), -p_dl,
                           -tavrel_exact_mul_err(jd, dl, p_dl)};
      const double xs[] = {p_nh, _tavrel_fence(dl * 128.0), tavrel_exact_mul_err(jd, nh, p_nh), p_nl,
                           tavrel_exact_mul_err(jd, nl, p_nl)};
      for (double b : ys) tavrel_lanes::acc3<tavrel_lanes::scalar_lane>(ty, b);
      for (double b : xs) tavrel_lanes::acc3<tavrel_lanes::scalar_lane>(tx, b);
    }
    double y3, x3;
    const tavrel Y = _tavrel_acc3_result(ty, &y3), X = _tavrel_acc3_result(tx, &x3);
    const tavrel q = tavrel_div(Y, X);
    tavrel_extract(q, &q_hi, &q_lo);
    // Y - q X, the rest of the quotient
    double tr[3] = {_mm_cvtsd_f64(Y), _mm_cvtsd_f64(_mm_unpackhi_pd(Y, Y)), y3};
    _tavrel_complex_acc3_product(tr, q, X, 1);
    tavrel_lanes::acc3<tavrel_lanes::scalar_lane>(tr, -_tavrel_fence(q_hi * x3));
    double r3;  // the parts of tr need not be ordered: renormalised first
    q3 = _mm_cvtsd_f64(_tavrel_acc3_result(tr, &r3)) / _mm_cvtsd_f64(X);
    // atan v - v = v^3 P(v^2), P(s) = -1/3 + s/5 - s^2/7 + s^3 (1/9 - s/11 + s^2/13 - s^3/15)
    const tavrel s = tavrel_mul(q, q);
    const double sh = _mm_cvtsd_f64(s);
    double tail = _tavrel_fence(sh * (1.0 / 15.0));
    tail = _tavrel_fence(sh * (1.0 / 13.0 - tail));
    tail = _tavrel_fence(sh * (-1.0 / 11.0 + tail));
    tail = _tavrel_fence(sh * (1.0 / 9.0 + tail));
    const tavrel c7 = tavrel_neg(_tavrel_from_raw(_tavrel_atanh_coefs[2]));  // -1/7
    const tavrel c5 = _tavrel_from_raw(_tavrel_atanh_coefs[1]);
    const tavrel c3 = tavrel_neg(_tavrel_from_raw(_tavrel_atanh_coefs[0]));
    tavrel p = tavrel_add(c7, tavrel_from_double(tail));
    p = tavrel_add(c5, tavrel_mul(s, p));
    p = tavrel_add(c3, tavrel_mul(s, p));
    const tavrel corr = tavrel_mul(tavrel_mul(q, s), p);
    tavrel_extract(corr, &c_hi, &c_lo);
  }
  const double* T = _tavrel_atan_table[j];
  double t[3] = {_tavrel_fence(md * 0x1.921fb54442d18p+0), 0.0, 0.0};
  // every product here is exact (by +-1 or by m); the fences keep them apart from the sums
  const double terms[] = {_tavrel_fence(sg * T[0]),
                          _tavrel_fence(sg * q_hi),
                          _tavrel_fence(sg * T[1]),
                          _tavrel_fence(sg * q_lo),
                          _tavrel_fence(md * 0x1.1a62633145c07p-54),
                          _tavrel_fence(sg * c_hi),
                          _tavrel_fence(sg * c_lo),
                          _tavrel_fence(sg * T[2]),
                          _tavrel_fence(sg * q3),
                          _tavrel_fence(md * -0x1.f1976b7ed8fbcp-110)};
  for (double b : terms) tavrel_lanes::acc3<tavrel_lanes::scalar_lane>(t, b);
  tavrel r = _tavrel_acc3_result(t, third);
  if (neg_y) {
    r = tavrel_neg(r);
    *third = -*third;
  }
  *arg = r;
}

// z^n by squaring (CPython's order: r = 1, then r = r p for each set bit of n, p = p^2).
static inline tavrel_complex _tavrel_complex_powu(tavrel_complex z, int n) {
  tavrel_complex r = _tavrel_complex_from_doubles(1.0, 0.0), p = z;
  for (int mask = 1; mask <= n; mask <<= 1) {
    if (n & mask) r = tavrel_complex_mul(r, p);
    if ((mask << 1) <= n) p = tavrel_complex_mul(p, p);
  }
  return r;
}

// z^w for finite parts where a term of w log z reaches beyond 4 in magnitude (below
// 2^30): both parts of w log z summed error-free to three parts from ln|z| and arg z in
// three parts (_tavrel_complex_angle_extended), so that they are within about 2^-120 of
// the largest term; the angle t = Im(w log z) reduced to r = t - k pi/2 (|r| <= pi/4) by
// the three-part pi/2 of the trig reduction (products k C1 and k C2 with their exact
// errors, within 2^-140 absolute while |k| < 2^31), and cos t, sin t picked from cos r,
// sin r by k mod 4. Returns 0 where a part of w log z is not finite or |Im(w log z)|
// reaches 2^30.
static inline int _tavrel_complex_pow_far(tavrel_complex z, tavrel_complex w, tavrel ln, double l3,
                                          tavrel_complex* res) {
  tavrel a;
  double a3;
  _tavrel_complex_angle_extended(z, &a, &a3);
  const double wx = _mm_cvtsd_f64(w.real), wy = _mm_cvtsd_f64(w.imag);
  double tx[3] = {0.0, 0.0, 0.0}, ty[3] = {0.0, 0.0, 0.0};
  _tavrel_complex_acc3_product(tx, w.real, ln, 0);
  _tavrel_complex_acc3_product(tx, w.imag, a, 1);
  tavrel_lanes::acc3<tavrel_lanes::scalar_lane>(tx, _tavrel_fence(wx * l3));
  tavrel_lanes::acc3<tavrel_lanes::scalar_lane>(tx, -_tavrel_fence(wy * a3));
  _tavrel_complex_acc3_product(ty, w.real, a, 0);
  _tavrel_complex_acc3_product(ty, w.imag, ln, 0);
  tavrel_lanes::acc3<tavrel_lanes::scalar_lane>(ty, _tavrel_fence(wx * a3));
  tavrel_lanes::acc3<tavrel_lanes::scalar_lane>(ty, _tavrel_fence(wy * l3));
  double x3, y3;
  const tavrel x = _tavrel_acc3_result(tx, &x3);
  const tavrel y = _tavrel_acc3_result(ty, &y3);
  double yh, yl;
  tavrel_extract(y, &yh, &yl);
  if (!(fabs(_mm_cvtsd_f64(x)) <= TAVREL_DBL_MAX) || !(fabs(yh) < 0x1p+30)) return 0;
  const double kd = _tavrel_round_small(_tavrel_fence(yh * _tavrel_two_over_pi_raw[0]));
  const double c1 = 0x1.921fb54442d18p+0, c2 = 0x1.1a62633145c07p-54, c3 = -0x1.f1976b7ed8fbcp-110;
  const double p1 = _tavrel_fence(kd * c1), p2 = _tavrel_fence(kd * c2);
  double tr[3] = {yh, 0.0, 0.0};
  const double terms[] = {-p1,
                          yl,
                          -tavrel_exact_mul_err(kd, c1, p1),
                          -p2,
                          y3,
                          -tavrel_exact_mul_err(kd, c2, p2),
                          -_tavrel_fence(kd * c3)};
  for (double b : terms) tavrel_lanes::acc3<tavrel_lanes::scalar_lane>(tr, b);
  double r3;
  const tavrel r = _tavrel_acc3_result(tr, &r3);
  tavrel sr, cr;
  tavrel_sincos(r, &sr, &cr);
  const int q = (int)((int64_t)kd & 3);
  const tavrel s_pick = q & 1 ? cr : sr, c_pick = q & 1 ? sr : cr;
  const tavrel s = q & 2 ? tavrel_neg(s_pick) : s_pick;
  const tavrel c = (q ^ (q >> 1)) & 1 ? tavrel_neg(c_pick) : c_pick;
  *res = _tavrel_complex_exp_extended_of(x, x3, s, c);
  return 1;
}

static inline tavrel_complex tavrel_complex_pow(tavrel_complex z, tavrel_complex w) {
  double zx, zx_lo, zy, zy_lo, wx, wx_lo, wy, wy_lo;
  tavrel_extract(z.real, &zx, &zx_lo);
  tavrel_extract(z.imag, &zy, &zy_lo);
  tavrel_extract(w.real, &wx, &wx_lo);
  tavrel_extract(w.imag, &wy, &wy_lo);
  if (wx == 0.0 && wy == 0.0) return _tavrel_complex_from_doubles(1.0, 0.0);
  if (zx == 0.0 && zy == 0.0) {
    const double nan = _tavrel_quiet_nan();
    if (wy != 0.0 || isnan(wx)) return _tavrel_complex_from_doubles(nan, nan);
    return _tavrel_complex_from_doubles(wx > 0.0 ? 0.0 : INFINITY, 0.0);
  }
  if (wy == 0.0 && wx_lo == 0.0 && fabs(wx) <= 8.0 && wx == floor(wx)) {
    const int n = (int)wx;
    if (n > 0) return _tavrel_complex_powu(z, n);
    return tavrel_complex_div(_tavrel_complex_from_doubles(1.0, 0.0), _tavrel_complex_powu(z, -n));
  }
  if (__builtin_expect(_tavrel_complex_special_parts(zx, zy) || _tavrel_complex_special_parts(wx, wy), 0))
    return tavrel_complex_exp(tavrel_complex_mul(w, tavrel_complex_log(z)));
  tavrel_complex l;
  double l3;
  l.real = _tavrel_complex_log_modulus_extended(z, &l3);
  l.imag = _tavrel_complex_angle(z);
  const double a_hi = _mm_cvtsd_f64(l.imag), ln_hi = _mm_cvtsd_f64(l.real);
  const double big = fmax(fabs(wx * a_hi), fmax(fabs(wy * a_hi), fabs(wy * ln_hi)));
  if (big > 4.0 && big < 0x1p+30) {
    tavrel_complex res;
    if (_tavrel_complex_pow_far(z, w, l.real, l3, &res)) return res;
  }
  // the real part of w log z: w_re (ln|z| + l3) - w_im arg z, summed error-free to a pair
  // and a third part
  double t[3] = {0.0, 0.0, 0.0};
  _tavrel_complex_acc3_product(t, w.real, l.real, 0);
  _tavrel_complex_acc3_product(t, w.imag, l.imag, 1);
  tavrel_lanes::acc3<tavrel_lanes::scalar_lane>(t, _tavrel_fence(wx * l3));
  double x3 = 0.0;
  const tavrel x = _tavrel_acc3_result(t, &x3);
  const tavrel y = _tavrel_complex_dot(w.real, l.imag, w.imag, l.real, 0);
  const double x_hi = _mm_cvtsd_f64(x), y_hi = _mm_cvtsd_f64(y);
  if (__builtin_expect(!(fabs(x_hi) <= TAVREL_DBL_MAX) || !(fabs(y_hi) <= TAVREL_DBL_MAX), 0))
    return tavrel_complex_exp(_tavrel_complex_make(x, y));  // w log z beyond the range
  return _tavrel_complex_exp_extended(x, x3, y);
}

// ---------------------------------------------------------------------------------------
// Argument, conjugate, projection

static inline tavrel tavrel_complex_arg(tavrel_complex z) {
  double x_hi, x_lo, y_hi, y_lo;
  tavrel_extract(z.real, &x_hi, &x_lo);
  tavrel_extract(z.imag, &y_hi, &y_lo);
  if (__builtin_expect(_tavrel_complex_special_parts(x_hi, y_hi) || (x_hi == 0.0 && y_hi == 0.0), 0))
    return _tavrel_complex_angle(z);
  tavrel a;
  double third;
  _tavrel_complex_angle_extended(z, &a, &third);
  return a;
}

static inline tavrel_complex tavrel_complex_conj(tavrel_complex z) {
  return _tavrel_complex_make(z.real, tavrel_neg(z.imag));
}

static inline tavrel_complex tavrel_complex_proj(tavrel_complex z) {
  double x_hi, x_lo, y_hi, y_lo;
  tavrel_extract(z.real, &x_hi, &x_lo);
  tavrel_extract(z.imag, &y_hi, &y_lo);
  if (_tavrel_is_inf_double(x_hi) || _tavrel_is_inf_double(y_hi))
    return _tavrel_complex_from_doubles(INFINITY, copysign(0.0, y_hi));
  return z;
}
