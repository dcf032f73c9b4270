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
// x >= 0 and |y|/(2t) + i t sign(y) for x < 0. A zero part gives the exact forms:
// sqrt(x) + iy for y = 0 and x > 0, 0 + i sqrt(-x) for x < 0, and t (1 + i sign(y))
// with t = sqrt(|y|/2) for x = 0. Parts above 2^1000 or below 2^-900 are first scaled
// by an even power of two 4^-k (exact) and the root by 2^k, so that |x| + |z| neither
// overflows nor loses its low half below the normal range. Infinite and NaN parts as
// C99 G.6.4.2: sqrt(x + i inf) = +inf + i inf for every x, NaN included;
// sqrt(-inf + iy) = +0 + i inf sign(y) and sqrt(+inf + iy) = +inf + i0 sign(y) for
// finite y; sqrt(-inf + i NaN) = NaN + i inf and sqrt(+inf + i NaN) = +inf + i NaN; any
// other NaN part gives NaN + i NaN.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   parts in [-3,3] 16 (of the modulus); each part, whole range 32 (each part).
static inline tavrel_complex tavrel_complex_sqrt(tavrel_complex z);

// The principal logarithm, ln|z| + i arg z, arg z in [-pi, pi] by tavrel_atan2 (so
// log(-1 + 0i) = i pi and log(-1 - 0i) = -i pi). ln|z| = ln(x^2 + y^2)/2 by the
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
// infinite and NaN parts give exp(w log z) by the complex functions of this header.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   parts in [-3,3] 32 (of the modulus); integer |n|<=8 32 (of the modulus);
//   real w, |w arg z|<=4 32 (of the modulus).
static inline tavrel_complex tavrel_complex_pow(tavrel_complex z, tavrel_complex w);

// arg z = atan2(y, x), in [-pi, pi], the zeros and infinities signed as tavrel_atan2's;
// for x > 0 and |y| below 2^-900 x the quotient y/x, formed so that its halves are
// rounded only once to the subnormal grid.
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
  if (__builtin_expect(m <= 0x1p+1000 && m >= 0x1p-900, 1)) {
    t = _tavrel_complex_sqrt_t(z, x_hi);
  } else {
    // t from z 4^-k, the larger part in [2^-1, 4) (exact, but for a small part that
    // falls below 2^-1074 beside it, too small to move t), then t 2^k
    const int k = ilogb(m) / 2;
    const tavrel_complex w = _tavrel_complex_ldexp(z, -2 * k);
    t = _tavrel_ldexp_pair(_tavrel_complex_sqrt_t(w, _mm_cvtsd_f64(w.real)), k);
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
  res->imag = _tavrel_complex_angle(z);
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
static inline tavrel_complex _tavrel_complex_exp_extended(tavrel x, double x3, tavrel y) {
  double x_hi, x_lo;
  tavrel_extract(x, &x_hi, &x_lo);
  const double y_hi = _mm_cvtsd_f64(y);
  if (y_hi == 0.0) {
    const tavrel e = fabs(x_hi) >= 1.0 && fabs(x_hi) <= 746.0 ? _tavrel_exp_extended(x, x3) : tavrel_exp(x);
    return _tavrel_complex_make(e, y);
  }
  tavrel s, c;
  tavrel_sincos(y, &s, &c);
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

// z^n by squaring (CPython's order: r = 1, then r = r p for each set bit of n, p = p^2).
static inline tavrel_complex _tavrel_complex_powu(tavrel_complex z, int n) {
  tavrel_complex r = _tavrel_complex_from_doubles(1.0, 0.0), p = z;
  for (int mask = 1; mask <= n; mask <<= 1) {
    if (n & mask) r = tavrel_complex_mul(r, p);
    if ((mask << 1) <= n) p = tavrel_complex_mul(p, p);
  }
  return r;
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

static inline tavrel tavrel_complex_arg(tavrel_complex z) { return _tavrel_complex_angle(z); }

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
