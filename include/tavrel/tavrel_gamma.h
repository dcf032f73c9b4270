// tavrel_gamma.h — the gamma function and the logarithm of its absolute value, of
// double-double values.
#pragma once

#include <math.h>
#include <stdint.h>

#include "tavrel_exp_log.h"
#include "tavrel_gamma_coefs.h"
#include "tavrel_math_common.h"
#include "tavrel_trig.h"

// ---------------------------------------------------------------------------------------
// The public functions

// Gamma(x). On [15/16, 16) Gamma(x) = e^lgamma(r) r (r + 1) ... (x - 1) with r = x - m in
// [1, 3) (the Taylor table of lgamma about 1 + j/8, and exact shifted factors); below 15/16 by
// Gamma(1 + x)/x; from 16 on e^z of Stirling's exponent z = (x - 1/2) ln x - x +
// ln sqrt(2 pi) + sum B_2k/(2k(2k-1) x^(2k-1)), summed to three parts with the logarithm
// to about 2^-119 absolute, so that z's absolute error (the result's relative one) stays
// near 2^-110 up to the overflow; negative x by the reflection pi / (sin(pi x) Gamma(1 -
// x)) with x = n + f split exactly, sin(pi f) of the exact fraction (its first term pi f
// where |f| < 2^-60) and Gamma(1 - x) scaled by a power of two where it would overflow.
// Integers 1 .. 32 give (n - 1)! exactly. Special values as C's tgamma: +-0 gives +-inf,
// negative integers, -inf and NaN give NaN, +inf gives +inf; the result overflows to
// +inf from about 171.6244 and is +-0 (the sign of the true value) far left of zero.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   (0,15/16) 16; [15/16,3) 16; [3,16) 32; [16,171.62] 16; (-16,0) 32; [-160,-16] 32;
//   next_to_poles 32; |x|<2^-20 16; edge 32.
static inline tavrel tavrel_tgamma(tavrel x);

// ln |Gamma(x)|. On (0, 16) from the same Taylor table: lgamma(1 + u) about the centre
// 1 + j/8 nearest, its sum t Q(t) about the zeros 1 and 2 (relative there), plus ln of the
// exact shifted factors above 3 and minus ln x below 15/16; from 16 on Stirling's
// exponent, as a pair, and x (ln x - 1) from 2^200 on (finite up to about 2.5e305). For
// x < 0 the Taylor series about the four zeros in (-4, -2) where |lgamma| <= 1/12, ln
// |Gamma(x)| of tavrel_tgamma's reflection where |Gamma(x)| lies in [2^-960, 2^1000],
// elsewhere ln(pi / |sin(pi f)|) - lgamma(1 - x); next to the zeros below -4, which hug
// the poles, the error is absolute, a few units of 2^-106 (that of |Gamma(x)|).
// Special values as C's lgamma: lgamma(1) = lgamma(2) = +0, +-0, the negative integers and
// +-inf give +inf, NaN gives NaN.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   (0,15/16) 16; [15/16,3) 16; next_to_1_and_2 16; [3,16) 16; [16,2.5e305] 16; (-4,0) 64;
//   (-16,-4] 64 (absolute); (-4e15,-16] 16; next_to_poles 16; |x|<2^-20 16; edge 16.
static inline tavrel tavrel_lgamma(tavrel x);

// ---------------------------------------------------------------------------------------
// Their definitions and the steps they share

// lgamma(1 + u) for u = u_hi + u_lo with -1/16 <= u_hi < 2 + 1/16. The centre c = 1 + j/8
// is the nearest to 1 + u, t = u - j/8 is an exact pair (u_hi - j/8 is exact by
// Sterbenz's lemma for j >= 1, u itself for j = 0) with |t| <= 1/16, and lgamma(c + t) =
// a_0 + t Q(t), Q = a_1 + a_2 t + ... + a_K t^(K-1) (tools/gen_gamma.py: the terms left
// out are below 2^-113 of the smallest |lgamma| of the interval). The terms from a_nd on,
// below 2^-58 of the result together, are summed in double with t's hi (an error below
// 2^-110 of the result); the others by Horner's rule in double-double. About the zeros
// (c = 1 and 2, a_0 = 0) the result is t Q(t), relative to its size however small t is.
// Elsewhere |t Q(t)| stays below about 1.6 |a_0 + t Q(t)|, so the final sum loses little.
static inline tavrel _tavrel_lgamma_1p(double u_hi, double u_lo) {
  int j = (int)_tavrel_round_small(_tavrel_fence(u_hi * 8.0));
  if (j < 0) j = 0;
  if (j > 16) j = 16;
  double t_lo;
  const double t_hi = _tavrel_two_sum(u_hi - _tavrel_fence((double)j * 0.125), u_lo, &t_lo);
  if ((j == 0 || j == 8) && t_hi == 0.0) return tavrel_from_double(0.0);  // lgamma(1), lgamma(2)
  const _tavrel_lgamma_centre& c = _tavrel_lgamma_centres[j];
  const double(*a)[2] = _tavrel_lgamma_taylor + c.first;
  double q = a[c.degree][0];
  for (int k = c.degree - 1; k >= c.nd; --k) q = a[k][0] + _tavrel_fence(t_hi * q);
  const tavrel t = tavrel_from_hi_lo(t_hi, t_lo);
  tavrel s = tavrel_from_double(q);
  for (int k = c.nd - 1; k >= 1; --k) s = _tavrel_add_quick(_tavrel_from_raw(a[k]), tavrel_mul(s, t));
  const tavrel tq = tavrel_mul(s, t);
  if (j == 0 || j == 8) return tq;
  return tavrel_add(_tavrel_from_raw(a[0]), tq);
}

// For u = u_hi + u_lo with -1/16 <= u_hi < 16: v with -1/16 <= v_hi < 2 + 1/16 and the
// product P (1 where none is needed, *p_used 0) with Gamma(1 + u) = Gamma(1 + v) P. From
// u_hi = 2 + 1/16 on, m = floor(u_hi) - 1 (1 .. 14), v = u - m in [1, 2) and P = (v + 1)
// (v + 2) ... (v + m): each factor u - (m - i) is an exact pair, since u_hi - (m - i) is a
// multiple of u_hi's ulp below u_hi (exact), then a two-sum with u_lo. P's error is that
// of its m - 1 products, each a few units of 2^-106 (8 at most).
static inline void _tavrel_gamma_shift(double u_hi, double u_lo, double* v_hi, double* v_lo, tavrel* p,
                                       int* p_used) {
  *p_used = 0;
  if (u_hi < 2.0625) {
    *v_hi = u_hi;
    *v_lo = u_lo;
    return;
  }
  const int m = (int)u_hi - 1;
  *v_hi = _tavrel_two_sum(u_hi - (double)m, u_lo, v_lo);
  double f_lo;
  double f_hi = _tavrel_two_sum(u_hi - (double)(m - 1), u_lo, &f_lo);
  tavrel prod = tavrel_from_hi_lo(f_hi, f_lo);
  for (int i = 2; i <= m; ++i) {
    f_hi = _tavrel_two_sum(u_hi - (double)(m - i), u_lo, &f_lo);
    prod = tavrel_mul(prod, tavrel_from_hi_lo(f_hi, f_lo));
  }
  *p = prod;
  *p_used = 1;
}

// Gamma(1 + u) for -1/16 <= u_hi < 16: e^lgamma(1 + v) P. The exponential's argument is
// below 0.7 in size, so its absolute error (a few units of 2^-106 of it) adds little.
static inline tavrel _tavrel_gamma_1p(double u_hi, double u_lo) {
  double v_hi, v_lo;
  tavrel p;
  int p_used;
  _tavrel_gamma_shift(u_hi, u_lo, &v_hi, &v_lo, &p, &p_used);
  const tavrel g = tavrel_exp(_tavrel_lgamma_1p(v_hi, v_lo));
  return p_used ? tavrel_mul(g, p) : g;
}

// lgamma(1 + u) for -1/16 <= u_hi < 16: lgamma(1 + v) + ln P, both terms non-negative
// where P is used (1 + v >= 2), so the sum is well conditioned.
static inline tavrel _tavrel_lgamma_1p_shifted(double u_hi, double u_lo) {
  double v_hi, v_lo;
  tavrel p;
  int p_used;
  _tavrel_gamma_shift(u_hi, u_lo, &v_hi, &v_lo, &p, &p_used);
  const tavrel l = _tavrel_lgamma_1p(v_hi, v_lo);
  return p_used ? _tavrel_add_quick(l, tavrel_log(p)) : l;
}

// Stirling's exponent z = (x - 1/2) ln x - x + ln sqrt(2 pi) + S(x) for 16 <= x_hi <
// 2^200, as a pair plus *third. ln x comes as three parts to about 2^-119 absolute
// (_tavrel_log_extended), the products with x's halves are split exactly (Dekker) but
// for x_hi L3 and x_lo L2 (below 2^-150 of z), and every part is summed by the
// three-part accumulator, exact but for its last part; so z is within about x 2^-119 +
// 2^-112 absolute. S(x) = (1/x) sum_k B_2k/(2k(2k-1)) x^(2-2k) with 21 terms (within
// 2^-117 of the series' remainder for x >= 16), the terms from k = 8 on in double,
// the others by Horner's rule in w = 1/x^2 in double-double: S < 2^-7.5 and its relative
// error of a few units of 2^-106 are below 2^-110 absolute.
static inline tavrel _tavrel_stirling(double x_hi, double x_lo, double* third) {
  double l3, l_hi, l_lo;
  tavrel_extract(_tavrel_log_extended(x_hi, x_lo, &l3), &l_hi, &l_lo);
  const tavrel x = tavrel_from_hi_lo(x_hi, x_lo);
  const tavrel inv = tavrel_div(tavrel_from_double(1.0), x);
  const tavrel w = tavrel_mul(inv, inv);
  double w_hi, w_lo;
  tavrel_extract(w, &w_hi, &w_lo);
  const double(*b)[2] = _tavrel_stirling_coefs;
  double q = b[20][0];
  for (int k = 19; k >= 7; --k) q = b[k][0] + _tavrel_fence(w_hi * q);
  tavrel s = tavrel_from_double(q);
  for (int k = 6; k >= 0; --k) s = _tavrel_add_quick(_tavrel_from_raw(b[k]), tavrel_mul(s, w));
  double s_hi, s_lo;
  tavrel_extract(tavrel_mul(s, inv), &s_hi, &s_lo);
  const double p0 = _tavrel_fence(x_hi * l_hi), p1 = _tavrel_fence(x_hi * l_lo),
               p2 = _tavrel_fence(x_lo * l_hi);
  const double* c = _tavrel_ln_sqrt_2pi;
  double t[3] = {p0, 0.0, 0.0};
  const double terms[] = {-x_hi,
                          tavrel_exact_mul_err(x_hi, l_hi, p0),
                          p1,
                          p2,
                          _tavrel_fence(-0.5 * l_hi),
                          c[0],
                          -x_lo,
                          tavrel_exact_mul_err(x_hi, l_lo, p1),
                          tavrel_exact_mul_err(x_lo, l_hi, p2),
                          _tavrel_fence(x_hi * l3),
                          _tavrel_fence(x_lo * l_lo),
                          _tavrel_fence(-0.5 * l_lo),
                          c[1],
                          s_hi,
                          s_lo,
                          _tavrel_fence(-0.5 * l3),
                          c[2]};
  for (double v : terms) tavrel_lanes::acc3<tavrel_lanes::scalar_lane>(t, v);
  return _tavrel_acc3_result(t, third);
}

// lgamma(x) for x_hi >= 16 (finite): Stirling's exponent; from 2^200 on x (ln x - 1),
// the rest (-ln x / 2 + ln sqrt(2 pi) + S) being below 2^-190 of it. The product is
// tavrel_mul's, finite wherever the result is.
static inline tavrel _tavrel_lgamma_large(double x_hi, double x_lo) {
  if (x_hi >= 0x1p200) {
    const tavrel x = tavrel_from_hi_lo(x_hi, x_lo);
    return tavrel_mul(x, tavrel_add_d(tavrel_log(x), -1.0));
  }
  double third;
  return _tavrel_stirling(x_hi, x_lo, &third);
}

// ln x for a positive finite hi, to about 2^-112 relative before its rounding to a pair
// (the extended logarithm of pow), where tavrel_log's few units of 2^-106 would be
// magnified by a cancellation.
static inline tavrel _tavrel_log_pair(double hi, double lo) {
  double third;
  return _tavrel_log_extended(hi, lo, &third);
}

// x = n + f for a finite pair x, n the integer nearest hi (then lo added) and f = x - n
// exactly, as the pair *f_hi + *f_lo (|f| <= 1/2 + |lo|); *odd is n's parity. Below 2^52
// hi - round(hi) is exact and a two-sum adds lo; from 2^52 on hi is an integer and the
// fraction is lo's (lo - round(lo), exact). Returns 0 where x is an integer.
static inline int _tavrel_gamma_fraction(double hi, double lo, double* f_hi, double* f_lo, int* odd) {
  if (fabs(hi) < 0x1p52) {
    const double n = _tavrel_round_small(hi);
    *f_hi = _tavrel_two_sum(hi - n, lo, f_lo);
    *odd = (int)((int64_t)n & 1);
  } else {
    const int odd_hi = fabs(hi) < 0x1p53 ? (int)((int64_t)hi & 1) : 0;
    if (!(fabs(lo) < 0x1p52)) return 0;  // lo an integer too
    const double m = _tavrel_round_small(lo);
    *f_hi = lo - m;
    *f_lo = 0.0;
    *odd = odd_hi ^ (int)((int64_t)m & 1);
  }
  return !(*f_hi == 0.0 && *f_lo == 0.0);
}

// |sin(pi f)| 2^se for the exact fraction f of _tavrel_gamma_fraction: sin of the
// double-double product pi |f| (within a few units of 2^-106 relative, |pi f| <= pi/2 +
// a little), or for |f| < 2^-60, where sin(pi f) = pi f (1 - (pi f)^2/6 ...) is pi f to
// within 2^-118, pi |f| 2^600 with *se = 600, so that no subnormal enters the products.
static inline tavrel _tavrel_sin_pi_fraction(double f_hi, double f_lo, int* se) {
  const tavrel pi = _tavrel_from_raw(_tavrel_pi_raw);
  tavrel af = f_hi < 0.0 ? tavrel_from_hi_lo(-f_hi, -f_lo) : tavrel_from_hi_lo(f_hi, f_lo);
  if (fabs(f_hi) < 0x1p-60) {
    *se = 600;
    return tavrel_mul(pi, _mm_mul_pd(af, _mm_set1_pd(0x1p600)));
  }
  *se = 0;
  return tavrel_sin(tavrel_mul(pi, af));
}

// r 2^k with each half scaled by itself (and rounded by itself below 2^-1022), as
// tavrel_exp scales; (+-inf, 0) where hi overflows, (+-0, +-0) where it underflows.
static inline tavrel _tavrel_gamma_scale(tavrel r, int k) {
  double hi, lo;
  tavrel_extract(r, &hi, &lo);
  if (k == 0) return r;
  hi = _tavrel_ldexp(hi, k);
  lo = _tavrel_ldexp(lo, k);
  if (_tavrel_is_inf_double(hi)) return tavrel_from_hi_lo(hi, 0.0);
  if (hi == 0.0) return tavrel_from_hi_lo(hi, hi);  // an underflow: both zeros signed alike
  return tavrel_from_hi_lo(hi, lo);
}

// |Gamma(x)| = r 2^*k for x < 0 with y = -x, x = n + f the split of
// _tavrel_gamma_fraction (f != 0): |Gamma(x)| = pi / (|sin(pi f)| Gamma(1 + y)). Below y =
// 16 Gamma(1 + y) is _tavrel_gamma_1p(y); from there y Gamma(y) with Gamma(y) = e^(z - E
// ln 2) from Stirling's exponent z, E chosen (where z > 100) to bring the power to about
// 2^100, the three-part ln 2 subtracted by the same accumulator, so that the product with
// sin(pi f) 2^se (between 2^-472 and 2^542) stays far inside the range; *k = se - E. For
// y < 400 (the caller's bound; beyond, |Gamma(x)| is below 2^-1800 whatever f).
static inline tavrel _tavrel_gamma_negative_scaled(double y_hi, double y_lo, double f_hi, double f_lo,
                                                   int* k) {
  int se;
  const tavrel s = _tavrel_sin_pi_fraction(f_hi, f_lo, &se);
  tavrel g;
  int e = 0;
  if (y_hi < 16.0) {
    g = _tavrel_gamma_1p(y_hi, y_lo);
  } else {
    double t[3];
    tavrel_extract(_tavrel_stirling(y_hi, y_lo, &t[2]), &t[0], &t[1]);
    if (t[0] > 100.0) {
      e = (int)(t[0] * 1.4426950408889634) - 100;  // 1/ln 2, 0x3ff71547652b82fe
      const double ed = (double)e;
      const double e_l2 = _tavrel_fence(ed * _tavrel_ln2_split[1]);
      const double terms[] = {_tavrel_fence(-ed * _tavrel_ln2_split[0]),  // exact: e < 2^12
                              -e_l2, -tavrel_exact_mul_err(ed, _tavrel_ln2_split[1], e_l2),
                              _tavrel_fence(-ed * _tavrel_ln2_split[2])};
      for (double v : terms) tavrel_lanes::acc3<tavrel_lanes::scalar_lane>(t, v);
    }
    double z3;
    const tavrel z = _tavrel_acc3_result(t, &z3);
    g = tavrel_mul(tavrel_from_hi_lo(y_hi, y_lo), _tavrel_exp_extended(z, z3));
  }
  *k = se - e;
  return tavrel_div(_tavrel_from_raw(_tavrel_pi_raw), tavrel_mul(s, g));
}

// Gamma(x) for x < 0, not an integer: (-1)^n sign(f) |Gamma(x)|, the sign applied before
// the scaling; +-0 from y = 400 on.
static inline TAVREL_COLD tavrel _tavrel_tgamma_negative(double hi, double lo) {
  double f_hi, f_lo;
  int odd;
  if (!_tavrel_gamma_fraction(hi, lo, &f_hi, &f_lo, &odd)) return _tavrel_nan_result();
  const int negative = odd ^ (f_hi < 0.0);
  if (-hi >= 400.0) return negative ? tavrel_from_hi_lo(-0.0, -0.0) : tavrel_from_hi_lo(0.0, 0.0);
  int k;
  const tavrel r = _tavrel_gamma_negative_scaled(-hi, -lo, f_hi, f_lo, &k);
  return _tavrel_gamma_scale(negative ? tavrel_neg(r) : r, k);
}

// The special and rare arguments of tavrel_tgamma: NaN in either half, an infinite value
// (+inf for an infinite half or a sum of finite halves past DBL_MAX, -inf likewise), zeros,
// a pair whose halves are not in the form |lo| <= half an ulp of hi (renormalised first:
// a zero hi under a non-zero lo is the value lo), tiny x (below 2^-960, where 1/x and its
// products would leave the normal range: Gamma(1 + x) / (x 2^600) scaled back by 2^600),
// negative x.
static inline TAVREL_COLD tavrel _tavrel_tgamma_special(double hi, double lo) {
  if (isnan(hi) || isnan(lo)) return _tavrel_nan_result();
  if (hi == 0.0 && lo == 0.0) return tavrel_from_hi_lo(_tavrel_signbit(hi) ? -INFINITY : INFINITY, 0.0);
  const double s = hi + lo;
  if (isnan(s) || s == -INFINITY) return _tavrel_nan_result();
  if (s == INFINITY) return tavrel_from_hi_lo(INFINITY, 0.0);
  lo = _tavrel_two_sum_err(hi, lo, s);
  hi = s;
  if (hi == 0.0) return tavrel_from_hi_lo(INFINITY, 0.0);  // halves that cancel: +0
  if (hi >= 0x1p-960) return tavrel_tgamma(tavrel_from_hi_lo(hi, lo));
  if (hi < 0.0) return _tavrel_tgamma_negative(hi, lo);
  const tavrel up = _mm_mul_pd(tavrel_from_hi_lo(hi, lo), _mm_set1_pd(0x1p600));
  return _tavrel_gamma_scale(tavrel_div(_tavrel_gamma_1p(hi, lo), up), 600);
}

// The pair of the common path: 2^-960 <= hi <= DBL_MAX once renormalised by a two-sum
// (which leaves a pair in the usual form unchanged but for a tie) and both halves finite.
static inline int _tavrel_gamma_common(double* hi, double* lo) {
  double e;
  const double s = _tavrel_two_sum(*hi, *lo, &e);
  if (!(s >= 0x1p-960 && s <= TAVREL_DBL_MAX && fabs(*lo) <= TAVREL_DBL_MAX)) return 0;
  *hi = s;
  *lo = e;
  return 1;
}

static inline tavrel tavrel_tgamma(tavrel x) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  if (__builtin_expect(!_tavrel_gamma_common(&hi, &lo), 0)) return _tavrel_tgamma_special(hi, lo);
  if (lo == 0.0 && hi >= 1.0 && hi <= 32.0 && hi == (double)(int)hi)
    return _tavrel_from_raw(_tavrel_factorials[(int)hi - 1]);
  if (hi >= 16.0) {
    if (hi > 171.7) return tavrel_from_hi_lo(INFINITY, 0.0);
    double z3;
    const tavrel z = _tavrel_stirling(hi, lo, &z3);
    return _tavrel_exp_extended(z, z3);
  }
  if (hi < 0.9375) return tavrel_div(_tavrel_gamma_1p(hi, lo), tavrel_from_hi_lo(hi, lo));
  double u_lo;
  const double u_hi = _tavrel_two_sum(hi - 1.0, lo, &u_lo);  // hi - 1 exact below 2^53
  return _tavrel_gamma_1p(u_hi, u_lo);
}

// lgamma(x) next to one of its zeros z in (-4, -2), for |hi - z| <= the zero's width
// (where |lgamma| <= 1/12; the caller checks): t = x - z from the four parts of z (hi -
// z[0] is exact by Sterbenz's lemma, then lo and the parts below are summed by the
// accurate sums), within about 2^-210 absolute, and lgamma(z + t) = t Q(t) by the same
// Horner steps as _tavrel_lgamma_1p (the terms left out are below 2^-113 of |a_1 t|), so
// the result is relative however close x comes to z.
static inline TAVREL_COLD tavrel _tavrel_lgamma_next_to_zero(int i, double hi, double lo) {
  const _tavrel_lgamma_zero& zero = _tavrel_lgamma_zeros[i];
  const double* z = _tavrel_lgamma_zero_points[i];
  double e;
  const double d = _tavrel_two_sum(hi - z[0], lo, &e);
  tavrel t = tavrel_sub(tavrel_from_hi_lo(d, e), tavrel_from_double(z[1]));
  t = tavrel_sub(t, tavrel_from_hi_lo(z[2], z[3]));
  double t_hi, t_lo;
  tavrel_extract(t, &t_hi, &t_lo);
  const double(*a)[2] = _tavrel_lgamma_zero_taylor + zero.first;  // a[k] is a_(k+1)
  double q = a[zero.degree - 1][0];
  for (int k = zero.degree - 2; k >= zero.nd - 1; --k) q = a[k][0] + _tavrel_fence(t_hi * q);
  tavrel s = tavrel_from_double(q);
  for (int k = zero.nd - 2; k >= 0; --k) s = _tavrel_add_quick(_tavrel_from_raw(a[k]), tavrel_mul(s, t));
  return tavrel_mul(s, t);
}

// lgamma(x) for x < 0, not an integer, y = -x, x = n + f. Next to the zeros in (-4, -2) by
// their expansions. Where |Gamma(x)| lies in
// [2^-960, 2^1000] (always so next to the zeros), ln of it, as tavrel_tgamma forms it: its
// relative error, a few units of 2^-106, is the result's absolute error, and where
// |Gamma(x)| is near 1 the logarithm's series next to 1 keeps that so. Elsewhere |lgamma|
// is above 665 and ln(pi / |sin(pi f)|) + se ln 2 - lgamma(1 + y) (below y = 16 the
// table's, from there lgamma(y) + ln y) loses at most a few bits to the difference.
static inline TAVREL_COLD tavrel _tavrel_lgamma_negative(double hi, double lo) {
  double f_hi, f_lo;
  int odd;
  if (!_tavrel_gamma_fraction(hi, lo, &f_hi, &f_lo, &odd)) return tavrel_from_hi_lo(INFINITY, 0.0);
  if (hi > -4.0 && hi < -2.0) {
    for (int i = 0; i < 4; ++i)
      if (fabs(hi - _tavrel_lgamma_zero_points[i][0]) <= _tavrel_lgamma_zeros[i].width)
        return _tavrel_lgamma_next_to_zero(i, hi, lo);
  }
  const double y_hi = -hi, y_lo = -lo;
  if (y_hi < 400.0) {
    int k;
    const tavrel r = _tavrel_gamma_negative_scaled(y_hi, y_lo, f_hi, f_lo, &k);
    int e;
    (void)frexp(_mm_cvtsd_f64(r), &e);
    if (e + k > -960 && e + k <= 1000) return tavrel_log(_tavrel_gamma_scale(r, k));
  }
  int se;
  const tavrel s = _tavrel_sin_pi_fraction(f_hi, f_lo, &se);
  tavrel a = tavrel_log(tavrel_div(_tavrel_from_raw(_tavrel_pi_raw), s));
  if (se) a = _tavrel_add_quick(a, tavrel_mul_d(_tavrel_from_raw(_tavrel_ln2_raw), (double)se));
  tavrel b;
  if (y_hi < 16.0) {
    b = _tavrel_lgamma_1p_shifted(y_hi, y_lo);
  } else {
    b = _tavrel_add_quick(_tavrel_lgamma_large(y_hi, y_lo), tavrel_log(tavrel_from_hi_lo(y_hi, y_lo)));
  }
  return tavrel_sub(a, b);
}

// The special and rare arguments of tavrel_lgamma, as tavrel_tgamma's (an infinite value
// of either sign gives +inf); tiny positive x by the sum of the common path below 15/16
// (-ln x dominates).
static inline TAVREL_COLD tavrel _tavrel_lgamma_special(double hi, double lo) {
  if (isnan(hi) || isnan(lo)) return _tavrel_nan_result();
  if (hi == 0.0 && lo == 0.0) return tavrel_from_hi_lo(INFINITY, 0.0);
  const double s = hi + lo;
  if (isnan(s)) return _tavrel_nan_result();
  if (_tavrel_is_inf_double(s)) return tavrel_from_hi_lo(INFINITY, 0.0);
  lo = _tavrel_two_sum_err(hi, lo, s);
  hi = s;
  if (hi == 0.0) return tavrel_from_hi_lo(INFINITY, 0.0);
  if (hi >= 0x1p-960) return tavrel_lgamma(tavrel_from_hi_lo(hi, lo));
  if (hi < 0.0) return _tavrel_lgamma_negative(hi, lo);
  return tavrel_sub(_tavrel_lgamma_1p(hi, lo), _tavrel_log_pair(hi, lo));
}

static inline tavrel tavrel_lgamma(tavrel x) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  if (__builtin_expect(!_tavrel_gamma_common(&hi, &lo), 0)) return _tavrel_lgamma_special(hi, lo);
  if (hi >= 16.0) return _tavrel_lgamma_large(hi, lo);
  // Below 15/16 lgamma(1 + x) (negative) and -ln x (positive) differ in sign; their sum
  // is at least 0.43 of their sizes' sum there, so at most about a bit is lost.
  if (hi < 0.9375) return tavrel_sub(_tavrel_lgamma_1p(hi, lo), _tavrel_log_pair(hi, lo));
  double u_lo;
  const double u_hi = _tavrel_two_sum(hi - 1.0, lo, &u_lo);  // hi - 1 exact below 2^53
  return _tavrel_lgamma_1p_shifted(u_hi, u_lo);
}
