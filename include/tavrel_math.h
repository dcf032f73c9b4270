// tavrel_math.h — elementary functions of double-double values: exponential, logarithm
// and power, trigonometric and inverse trigonometric, rounding and remainder, hyperbolic.
#pragma once

#include <math.h>
#include <stdint.h>

#include "tavrel.h"
#include "tavrel_consts.h"
#include "tavrel_lanes.h"
#include "tavrel_utils.h"

// The pieces that a function shares with _tavrel_sincos_sinhcosh below are always
// inlined, so that the function's own code (and the compiler's inlining of it and of
// the arithmetic inside) stays as it was before they were split out.
#if defined(__GNUC__)
#define TAVREL_INLINE __attribute__((always_inline))
#else
#define TAVREL_INLINE
#endif

// hi the positive quiet NaN 0x7ff8000000000000, lo +0.0.
static inline tavrel _tavrel_nan_result(void) { return tavrel_from_hi_lo(_tavrel_quiet_nan(), 0.0); }

// round(y), halfway cases away from zero, for |y| < 2^52, without the library call:
// the conversion to int64_t truncates exactly, y - t is exact, and the sign of a zero
// result is y's, as in round().
static inline double _tavrel_round_small(double y) {
  double t = (double)(int64_t)y;
  const double frac = y - t;
  t = (t + (double)(frac >= 0.5)) - (double)(frac <= -0.5);
  return copysign(t, y);
}

// ldexp(x, m). For -1022 <= m <= 1023, 2^m is a normal double and x * 2^m is the single
// rounding of the exact x 2^m, which is what ldexp returns (subnormal and infinite
// results included); other m take the library call.
static inline double _tavrel_ldexp(double x, int m) {
  if (m >= -1022 && m <= 1023) {
    const double scale = _mm_cvtsd_f64(_mm_castsi128_pd(_mm_cvtsi64_si128((int64_t)(m + 1023) << 52)));
    return _tavrel_fence(x * scale);
  }
  return ldexp(x, m);
}

// ---------------------------------------------------------------------------------------
// Exponential

// The reduction by the three-part ln 2 for |k| >= 256 (|hi| above about 11.07), where
// the double-double (ln 2)/16 loses up to |k| 2^-113 and the sum x - k (ln 2)/16 up to
// 2^-53 |lo|, together more than 2^-101 of e^x. With k = 16 m + i, 0 <= i < 16:
// head = (hi - m L1) - i (L1/16) is exact, for m L1 (|m| < 2^11) and i L1/16 are exact
// multiples of 2^-45, hi a multiple of 2^-52 (|hi| >= 1), and both differences are below 1
// in magnitude. head + lo is then an exact pair, and the rest k (L2 + L3)/16 (below
// 2^-31) costs about 2^-110 absolute: r is within about 2^-109 of x - k (ln 2)/16.
static inline TAVREL_COLD tavrel _tavrel_exp_reduce_far(tavrel tail, double hi, double k_double) {
  const double m = (double)((int64_t)k_double >> 4);  // floor(k/16), exact
  const double i = k_double - _tavrel_fence(16.0 * m);
  const double head =
      (hi - _tavrel_fence(m * _tavrel_ln2_split[0])) - _tavrel_fence(i * (_tavrel_ln2_split[0] * 0.0625));
  const tavrel k_ln2_tail =
      tavrel_mul(tavrel_from_double(k_double),
                 tavrel_from_hi_lo(_tavrel_ln2_split[1] * 0.0625, _tavrel_ln2_split[2] * 0.0625));
  return _tavrel_sub_quick(_tavrel_add_quick(tavrel_from_double(head), tail), k_ln2_tail);
}

// The reduction of tavrel_exp for hi within its range: x = k (ln 2)/16 + r, k to *k.
// Below |k| = 256 by the double-double (ln 2)/16 (error below 2^-102.3 of the result
// there), from 256 on by the three-part split unless far is 0 (the logarithm's Halley
// step, whose result needs only the absolute error of the two-part reduction).
static inline TAVREL_INLINE tavrel _tavrel_exp_reduce(tavrel x, double hi, int64_t* k, int far = 1) {
  const double k_double =
      _tavrel_round_small(_tavrel_fence(hi * 23.083120654223414));  // 16/ln 2, 0x40371547652b82fe
  *k = (int64_t)k_double;  // within -17200 .. 16384
  if (__builtin_expect(far && fabs(k_double) >= 256.0, 0))
    return _tavrel_exp_reduce_far(_mm_unpackhi_pd(x, _mm_setzero_pd()), hi, k_double);
  const tavrel kv = tavrel_from_double(k_double);
  return _tavrel_sub_quick(x, tavrel_mul(kv, _tavrel_from_raw(_tavrel_ln2_16_raw)));
}

// The end of tavrel_exp: e^x = e^r 2^(i/16) 2^m for k = 16m + i, er = e^r.
static inline TAVREL_INLINE tavrel _tavrel_exp_scale(tavrel er, int64_t k) {
  int64_t m = k / 16;
  int i = (int)(k % 16);
  if (i < 0) {
    i = i + 16;
    m = m - 1;
  }
  const tavrel T = _tavrel_from_raw(_tavrel_exp_table[i]);
  const tavrel res = tavrel_mul(er, T);
  double res_hi, res_lo;
  tavrel_extract(res, &res_hi, &res_lo);
  // Each half scaled and, in the subnormal range, rounded by itself.
  res_hi = _tavrel_ldexp(res_hi, (int)m);
  res_lo = _tavrel_ldexp(res_lo, (int)m);
  if (_tavrel_is_inf_double(res_hi)) return tavrel_from_hi_lo(INFINITY, 0.0);
  return tavrel_from_hi_lo(res_hi, res_lo);
}

// e^x from the reduced r = x - k (ln 2)/16: e^r 2^(k/16).
static inline TAVREL_INLINE tavrel _tavrel_exp_of_reduced(tavrel r, int64_t k) {
  const tavrel one = tavrel_from_double(1.0);
  double r_hi, r_lo;
  tavrel_extract(r, &r_hi, &r_lo);
  tavrel er;
  if (fabs(r_hi) < 1.0) {
    // The usual case: |r| < 1 keeps every intermediate below 2, so no special case of
    // tavrel_add or tavrel_mul can arise and their plain operations are run.
    const tavrel_lanes::dd<tavrel_lanes::scalar_lane> e =
        tavrel_lanes::exp_poly<tavrel_lanes::scalar_lane>({r_hi, r_lo});
    er = tavrel_from_hi_lo(e.hi, e.lo);
  } else {
    tavrel s = _tavrel_from_raw(_tavrel_exp_coefs_n16[10]);
    for (int j = 9; j >= 0; --j)
      s = _tavrel_add_quick(_tavrel_from_raw(_tavrel_exp_coefs_n16[j]), tavrel_mul(s, r));
    er = _tavrel_add_quick(one, tavrel_mul(r, _tavrel_add_quick(one, tavrel_mul(r, s))));
  }
  return _tavrel_exp_scale(er, k);
}

// e^x by table-driven reduction: x = k (ln 2)/16 + r with |r| <= about (ln 2)/32, e^r by
// a degree-12 polynomial, times 2^(i/16) from the table for i = k mod 16, scaled by 2^m
// with k = 16m + i. The reduction takes the double-double (ln 2)/16 for |k| < 256 and
// the three-part ln 2 from there on, so r is within about 2^-108 of x - k (ln 2)/16 at
// every |x| and the relative error stays below about 2^-102.5 over the whole range.
// NaN gives the NaN result, hi above 709.782712893384 gives +inf,
// hi below -745.1332191019411 gives +0; a result that overflows in the final scaling is
// (+inf, 0). Below about 2.2e-308 each half is rounded to a subnormal by itself.
static inline TAVREL_INLINE tavrel _tavrel_exp_by(tavrel x, int far) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  if (isnan(hi)) return _tavrel_nan_result();
  if (hi > 709.782712893384) return tavrel_from_hi_lo(INFINITY, 0.0);  // ln(DBL_MAX), 0x40862e42fefa39ef
  if (hi < -745.1332191019411) return tavrel_from_hi_lo(0.0, 0.0);  // 0xc0874910d52d3051
  // The range tests look at hi only; lo first enters in the reduction.
  int64_t k;
  const tavrel r = _tavrel_exp_reduce(x, hi, &k, far);
  return _tavrel_exp_of_reduced(r, k);
}

// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   [-1,1] 8; [-650,700] 16; |x|[11,709.78] 8; [700,709.78] 8; [-672,-650] 8; [-708,-672] 1.8e16.
static inline tavrel tavrel_exp(tavrel x) { return _tavrel_exp_by(x, 1); }

// tavrel_exp with the two-part reduction throughout, for the Halley step of the logarithm
// (out of line, as tavrel_exp itself is where the step calls it).
#if defined(__GNUC__)
__attribute__((noinline))
#endif
static inline tavrel
_tavrel_exp_two_part(tavrel x) {
  return _tavrel_exp_by(x, 0);
}

// ---------------------------------------------------------------------------------------
// Logarithm and power

// ln x for hi in [2^-980, 2^1023): the libm logarithm of hi, refined by Halley's
// method on e^y - x = 0, y <- y + 2 (x - e^y)/(x + e^y). One step triples the 53
// correct bits; a second step runs only when the first correction exceeds 0.001.
static inline tavrel _tavrel_log_halley_from(tavrel x, double log_hi) {
  const tavrel two = tavrel_from_double(2.0);
  tavrel y = tavrel_from_double(log_hi);
  tavrel ey = _tavrel_exp_two_part(y);
  const tavrel num = _tavrel_sub_quick(x, ey);
  const tavrel den = _tavrel_add_quick(x, ey);
  const tavrel delta = tavrel_mul(two, tavrel_div(num, den));
  y = _tavrel_add_quick(y, delta);
  double dhi, dlo;
  tavrel_extract(delta, &dhi, &dlo);
  if (fabs(dhi) > 0.001) {
    ey = _tavrel_exp_two_part(y);
    y = _tavrel_add_quick(y, tavrel_mul(two, tavrel_div(_tavrel_sub_quick(x, ey), _tavrel_add_quick(x, ey))));
  }
  return y;
}

// g = ln(1 + f) - f for a pair f with |f| <= 1/8, by the series 2 atanh u = 2u + 2u^3 (1/3
// + u^2/5 + ...) of ln(1 + f), u = f/(2 + f): since 2u = f - f u, g = 2u^3 Q(u^2) - f u
// with Q the first `terms` terms. |u| <= 1/15 and u^2 <= 2^-7.8 per term: 13 terms leave
// 2^-114 of the sum for |f| <= 1/8, 10 terms 2^-114 for |f| <= 2^-4, 6 terms 2^-116 for
// |f| <= 2^-7. g is near -f^2/2, so
// its own rounding (a few units of 2^-106 of g) is below 2^-109 of ln(1 + f).
static inline tavrel _tavrel_log1p_tail(tavrel f, int terms) {
  const tavrel u = tavrel_div(f, tavrel_add_d(f, 2.0));
  const tavrel u2 = tavrel_mul(u, u);
  tavrel q = _tavrel_from_raw(_tavrel_atanh_coefs[terms - 1]);
  for (int j = terms - 2; j >= 0; --j)
    q = _tavrel_add_quick(_tavrel_from_raw(_tavrel_atanh_coefs[j]), tavrel_mul(q, u2));
  const tavrel u3 = tavrel_mul(u2, u);
  return _tavrel_sub_quick(tavrel_mul(_mm_add_pd(u3, u3), q), tavrel_mul(f, u));
}

// ln x for 7/8 < hi < 9/8, where the Halley step's absolute error (a few units of 2^-106,
// from e^y) is too large next to ln x: f = x - 1 is an exact pair (hi - 1 is exact by
// Sterbenz's lemma, then a two-sum with lo) and ln x = f + g(f).
static inline TAVREL_COLD tavrel _tavrel_log_near_one(double hi, double lo) {
  const double d = hi - 1.0;
  const tavrel f = _tavrel_add_quick(tavrel_from_double(d), tavrel_from_double(lo));  // exact
  const double ad = fabs(d);
  return _tavrel_add_quick(f, _tavrel_log1p_tail(f, ad < 0x1p-7 ? 6 : ad < 0x1p-4 ? 10 : 13));
}

static inline tavrel _tavrel_log_halley(tavrel x, double hi) { return _tavrel_log_halley_from(x, log(hi)); }

// ln x, relative error below about 2^-101.5 (at most where 1/8 <= |x - 1| <= 1/4), about
// 2^-105 for 7/8 < hi < 9/8, where the series next to 1 takes over from the Halley step
// (whose absolute error would be too large next to the zero of ln). Zero gives -inf,
// negative values and NaN the NaN result, +inf gives +inf. Outside [2^-980, (1 - 2^-25) 2^1023) e^y leaves
// the range in which x + e^y and the low half of e^y are held in full (e^y is x to about 2^-44 only), so x is
// scaled by a power of two first: ln x = ln(x/4) + 2 ln 2 at the top, ln(x 2^600) - 600 ln 2 at the bottom.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   (0,1e300] 8; [0.5,2] 32; |x-1|<1/8 8; edge 8.
static inline tavrel tavrel_log(tavrel x) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  if (__builtin_expect(hi >= 0x1p-980 && hi < 0x1.ffffffp+1022, 1)) {
    if (__builtin_expect(fabs(hi - 1.0) < 0.125, 0)) return _tavrel_log_near_one(hi, lo);
    return _tavrel_log_halley(x, hi);
  }
  if (isnan(hi)) return _tavrel_nan_result();
  if (hi == 0.0 && lo == 0.0) return tavrel_from_hi_lo(-INFINITY, 0.0);
  if (hi < 0.0 || (hi == 0.0 && lo < 0.0)) return _tavrel_nan_result();
  if (_tavrel_is_inf_double(hi)) return tavrel_from_hi_lo(INFINITY, 0.0);
  const tavrel ln2 = _tavrel_from_raw(_tavrel_ln2_raw);
  if (hi >= 1.0) {
    const tavrel quarter = _mm_mul_pd(x, _mm_set1_pd(0.25));
    return _tavrel_add_quick(_tavrel_log_halley(quarter, hi * 0.25), _mm_add_pd(ln2, ln2));
  }
  // A tiny hi, or a zero hi under a positive lo: the pair's own sum first.
  const double s = hi + lo;
  const double v = s - hi;
  const tavrel up = _mm_mul_pd(tavrel_from_hi_lo(s, (hi - (s - v)) + (lo - v)), _mm_set1_pd(0x1p+600));
  double up_hi, up_lo;
  tavrel_extract(up, &up_hi, &up_lo);
  return _tavrel_sub_quick(_tavrel_log_halley(up, up_hi), tavrel_mul(tavrel_from_double(600.0), ln2));
}

// a + b = s + *err exactly (Knuth's two-sum).
static inline double _tavrel_two_sum(double a, double b, double* err) {
  const double s = a + b;
  const double v = s - a;
  *err = (a - (s - v)) + (b - v);
  return s;
}

// Adds b to the sum t[0] + t[1] + t[2]: two error-free sums and the rounding of the last
// part, so each addition loses at most 2^-53 of what reaches t[2] (about 2^-106 of the
// largest part met).
static inline void _tavrel_acc3(double* t, double b) {
  double e1, e2;
  t[0] = _tavrel_two_sum(t[0], b, &e1);
  t[1] = _tavrel_two_sum(t[1], e1, &e2);
  t[2] = t[2] + e2;
}

// t[0] + t[1] + t[2] renormalised: a pair with its hi the rounded sum and *third the rest.
static inline tavrel _tavrel_acc3_result(const double* t, double* third) {
  double e1, e2;
  const double s = _tavrel_two_sum(t[0], t[1], &e1);
  const double l = _tavrel_two_sum(e1, t[2], &e2);
  double lo;
  const double hi = _tavrel_two_sum(s, l, &lo);
  *third = e2;
  return tavrel_from_hi_lo(hi, lo);
}

// ln x to about 2^-112 relative, as a pair plus *third, for the pair x with a positive
// finite hi. x = 2^e m with m in [0.75, 1.5) (exact), c = j/128 the nearest to m's hi,
// f = (m - c)/c (m - c is an exact pair by Sterbenz's lemma; f is the quotient pair plus
// the remainder's share, formed with exact products), |f| <= 2^-7.58 and
// ln x = e (L1 + L2 + L3) + ln c (the table's triple) + f + g(f) (6 terms of the series).
// The parts are summed error-free but for the last, so the error is that of g (about
// 2^-119 absolute) and a few units of 2^-159 of the parts; near 1 (e = 0, c = 1) f = x - 1
// exactly and the error is a few units of 2^-106 of g, below 2^-113 of ln x.
static inline tavrel _tavrel_log_extended(double hi, double lo, double* third) {
  int e;
  double m_hi = frexp(hi, &e);  // [0.5, 1)
  if (m_hi < 0.75) {
    m_hi = m_hi * 2.0;
    e = e - 1;
  }
  const double m_lo = ldexp(lo, -e);
  const int j = (int)(_tavrel_fence(m_hi * 128.0) + 0.5);  // 96 .. 192
  const double c = (double)j * 0x1p-7;
  double d_lo;
  const double d_hi = _tavrel_two_sum(m_hi - c, m_lo, &d_lo);
  const tavrel f = tavrel_div_d(tavrel_from_hi_lo(d_hi, d_lo), c);
  double f_hi, f_lo;
  tavrel_extract(f, &f_hi, &f_lo);
  // The remainder d - f c (about 2^-103 of d) from the exact products p1 + e1 = f_hi c and
  // p2 + e2 = f_lo c: d_hi - p1 is exact (Sterbenz), and d_lo, -p2 and -e1, which cancel
  // down to it, are added by two-sums; only parts below 2^-160 of f are rounded.
  const double p1 = _tavrel_fence(f_hi * c), p2 = _tavrel_fence(f_lo * c);
  double t1, t2, t3;
  const double s1 = _tavrel_two_sum(d_hi - p1, d_lo, &t1);
  const double s2 = _tavrel_two_sum(s1, -p2, &t2);
  const double s3 = _tavrel_two_sum(s2, -tavrel_exact_mul_err(f_hi, c, p1), &t3);
  const double rem = s3 + (((t1 + t2) + t3) - tavrel_exact_mul_err(f_lo, c, p2));
  double g_hi, g_lo;
  tavrel_extract(_tavrel_log1p_tail(f, 6), &g_hi, &g_lo);
  const double* T = _tavrel_log_table[j - 96];
  const double ed = (double)e;
  const double e_l2 = _tavrel_fence(ed * _tavrel_ln2_split[1]);
  double t[3] = {_tavrel_fence(ed * _tavrel_ln2_split[0]), 0.0, 0.0};  // exact: |e| < 2^11
  const double terms[] = {T[0],
                          f_hi,
                          e_l2,
                          tavrel_exact_mul_err(ed, _tavrel_ln2_split[1], e_l2),
                          T[1],
                          f_lo,
                          g_hi,
                          g_lo,
                          rem / c,
                          T[2],
                          _tavrel_fence(ed * _tavrel_ln2_split[2])};
  for (double b : terms) _tavrel_acc3(t, b);
  return _tavrel_acc3_result(t, third);
}

// e^(z + z3) for a pair z with 1 <= |hi| <= 746 and a third part z3: the reduction by the
// three-part ln 2 with z's lo and z3 as the tail, then tavrel_exp's polynomial and scaling.
static inline tavrel _tavrel_exp_extended(tavrel z, double z3) {
  double hi, lo;
  tavrel_extract(z, &hi, &lo);
  if (isnan(hi)) return _tavrel_nan_result();  // a NaN low half of the base or exponent
  if (hi > 709.782712893384) return tavrel_from_hi_lo(INFINITY, 0.0);
  if (hi < -745.1332191019411) return tavrel_from_hi_lo(0.0, 0.0);
  const double k_double = _tavrel_round_small(_tavrel_fence(hi * 23.083120654223414));
  const tavrel r = _tavrel_exp_reduce_far(tavrel_from_hi_lo(lo, z3), hi, k_double);
  return _tavrel_exp_of_reduced(r, (int64_t)k_double);
}

// Whether pow takes the extended logarithm: 2 <= |exp_d log_base_hi| <= 746, with exp_d
// the exponent's hi + lo rounded and log_base_hi the libm logarithm of the base's hi (the
// one the Halley step starts from).
// Below 2 the double-double logarithm's relative error (a few units of 2^-106) times
// |exp ln base| stays below about 2^-102; above 746 the result overflows or underflows
// whatever the logarithm's last bits.
static inline int _tavrel_pow_needs_extended(double log_base_hi, double exp_d) {
  const double z = fabs(exp_d * log_base_hi);
  return z >= 2.0 && z <= 746.0;
}

// base^exp for a positive base: e^(exp ln base). Where _tavrel_pow_needs_extended, ln base
// is taken to about 2^-112 (_tavrel_log_extended), exp times it is summed error-free to a
// pair plus a third part, and e^ of that is reduced by the three-part ln 2. On the Halley
// step's range the libm logarithm of the test is the step's start, computed once.
static inline tavrel _tavrel_pow_positive(tavrel base, tavrel exp) {
  double b_hi, b_lo;
  tavrel_extract(base, &b_hi, &b_lo);
  double e_hi, e_lo;
  tavrel_extract(exp, &e_hi, &e_lo);
  const double e_d = e_hi + e_lo;  // the exponent rounded, whether or not the pair is normalised
  if (__builtin_expect(b_hi >= 0x1p-980 && b_hi < 0x1.ffffffp+1022 && !(fabs(b_hi - 1.0) < 0.125), 1)) {
    const double log_hi = log(b_hi);
    if (__builtin_expect(!_tavrel_pow_needs_extended(log_hi, e_d), 1))
      return tavrel_exp(tavrel_mul(exp, _tavrel_log_halley_from(base, log_hi)));
  } else if (!(b_hi > 0.0 && b_hi <= TAVREL_DBL_MAX) || !_tavrel_pow_needs_extended(log(b_hi), e_d)) {
    return tavrel_exp(tavrel_mul(exp, tavrel_log(base)));
  }
  double l3, y_hi, y_lo, l_hi, l_lo;
  tavrel_extract(_tavrel_log_extended(b_hi, b_lo, &l3), &l_hi, &l_lo);
  tavrel_extract(exp, &y_hi, &y_lo);
  const double p0 = _tavrel_fence(y_hi * l_hi), p1 = _tavrel_fence(y_hi * l_lo),
               p2 = _tavrel_fence(y_lo * l_hi);
  double t[3] = {p0, 0.0, 0.0};
  const double terms[] = {tavrel_exact_mul_err(y_hi, l_hi, p0),
                          p1,
                          p2,
                          tavrel_exact_mul_err(y_hi, l_lo, p1),
                          tavrel_exact_mul_err(y_lo, l_hi, p2),
                          _tavrel_fence(y_hi * l3),
                          _tavrel_fence(y_lo * l_lo)};
  for (double b : terms) _tavrel_acc3(t, b);
  double z3;
  const tavrel z_ext = _tavrel_acc3_result(t, &z3);
  return _tavrel_exp_extended(z_ext, z3);
}

// Whether the value hi + lo of a finite pair is an integer: -1 if not, else its parity
// (1 odd, 0 even). The pair is renormalised by a two-sum (s + t = hi + lo exactly, |t| at
// most half an ulp of s); then the value is an integer exactly when s and t are (a
// non-integral s lies at least an ulp of s from every integer), so the test holds at any
// magnitude: 2^60 + 1 is odd, 2^110 + 0.5 is no integer. A double of 2^53 or more is even.
static inline int _tavrel_integer_parity(double hi, double lo) {
  double t;
  const double s = _tavrel_two_sum(hi, lo, &t);
  int parity = 0;
  for (double d : {s, t}) {
    if (isnan(d)) return -1;  // a NaN low half, or inf - inf from the two-sum of an infinite hi
    if (fabs(d) >= 0x1p53) continue;
    const double whole = (double)(int64_t)d;
    if (whole != d) return -1;
    parity ^= (int)((int64_t)d & 1);
  }
  return parity;
}

// base^exp = e^(exp ln base), integer exponents included (so 10^2 is not exact).
// The special pairs follow C's pow (C99 F.9.4.4), each decided on the value hi + lo, the
// first that applies: a zero exponent gives 1 for every base, NaN included; a base of +1
// gives 1 for every exponent, NaN included; a NaN part gives the NaN result; an infinite
// exponent gives 1 for a base of -1, and otherwise +inf or +0 by whether |base| < 1 and
// the exponent's sign (|base| < 1 with -inf, or > 1 with +inf, give +inf); a zero base
// gives +-inf for a negative exponent and +-0 for a positive one, and an infinite base
// +-0 for a negative exponent and +-inf for a positive one, negative only for a negative
// base and an odd integer exponent; a finite negative base gives -+|base|^exp for an
// integer exponent (by its parity) and the NaN result for any other.
// Overflow gives +-inf and underflow +-0, negative where the result is.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   b[1e-3,1e3],e[-50,50] 16; |ylnx|[2,700] 8; edge 8.
static inline tavrel tavrel_pow(tavrel base, tavrel exp) {
  double bhi, blo, ehi, elo;
  tavrel_extract(base, &bhi, &blo);
  tavrel_extract(exp, &ehi, &elo);
  const tavrel one = tavrel_from_double(1.0);
  if (ehi == 0.0 && elo == 0.0) return one;
  const double e_sum = ehi + elo;  // the exponent's value rounded: its sign
  if (bhi == 1.0 && blo == 0.0) return one;
  if (isnan(e_sum) || isnan(bhi + blo)) return _tavrel_nan_result();
  const int base_neg = bhi < 0.0 || (bhi == 0.0 && blo < 0.0);
  if (_tavrel_is_inf_double(ehi)) {
    const double abs_hi = fabs(bhi), abs_lo = base_neg ? -blo : blo;
    if (abs_hi == 1.0 && abs_lo == 0.0) return one;  // base -1
    const int below_one = abs_hi < 1.0 || (abs_hi == 1.0 && abs_lo < 0.0);
    return tavrel_from_hi_lo(below_one == (ehi < 0.0) ? INFINITY : 0.0, 0.0);
  }
  const int parity = _tavrel_integer_parity(ehi, elo);
  if (bhi == 0.0 && blo == 0.0) {
    const int neg_result = _tavrel_signbit(bhi) && parity == 1;  // -0 counts as negative
    if (e_sum < 0.0) return tavrel_from_hi_lo(neg_result ? -INFINITY : INFINITY, 0.0);
    return neg_result ? tavrel_from_hi_lo(-0.0, -0.0) : tavrel_from_hi_lo(0.0, 0.0);
  }
  if (_tavrel_is_inf_double(bhi)) {  // the negative results as the negation of the positive ones
    const tavrel res = tavrel_from_hi_lo(e_sum < 0.0 ? 0.0 : INFINITY, 0.0);
    return bhi < 0.0 && parity == 1 ? tavrel_neg(res) : res;
  }
  if (base_neg) {
    if (parity < 0) return _tavrel_nan_result();
    const tavrel res = _tavrel_pow_positive(tavrel_abs(base), exp);
    return parity == 1 ? tavrel_neg(res) : res;
  }
  return _tavrel_pow_positive(base, exp);
}

// ---------------------------------------------------------------------------------------
// Sine, cosine and tangent

// 64 bits of 2/pi starting at the bit of weight 2^-p, most significant first; bits of
// weight 2^0 and above are 0, and so are bits beyond the stored expansion.
static inline uint64_t _tavrel_two_over_pi_chunk(int64_t p) {
  const int64_t n_words = (int64_t)(sizeof _tavrel_two_over_pi_bits / sizeof _tavrel_two_over_pi_bits[0]);
  const int64_t b = p - 1;  // 0-based bit index
  if (b <= -64) return 0;
  if (b < 0) return _tavrel_two_over_pi_bits[0] >> (-b);
  const int64_t w = b / 64;
  const int off = (int)(b % 64);
  const uint64_t first = w < n_words ? _tavrel_two_over_pi_bits[w] : 0;
  if (off == 0) return first;
  const uint64_t second = w + 1 < n_words ? _tavrel_two_over_pi_bits[w + 1] : 0;
  return (first << off) | (second >> (64 - off));
}

// acc += v << (64 (3 - word)) modulo 2^256, for the 128-bit v; acc[0] is the most
// significant word.
static inline void _tavrel_acc_add(uint64_t acc[4], int word, unsigned __int128 v) {
  unsigned __int128 carry = 0;
  for (int w = word; w >= 0; --w) {
    unsigned __int128 sum = (unsigned __int128)acc[w] + (uint64_t)v + carry;
    acc[w] = (uint64_t)sum;
    carry = sum >> 64;
    v >>= 64;
    if (v == 0 && carry == 0) break;
  }
}

static inline void _tavrel_acc_negate(uint64_t acc[4]) {
  unsigned __int128 carry = 1;
  for (int w = 3; w >= 0; --w) {
    unsigned __int128 sum = (unsigned __int128)(uint64_t)~acc[w] + carry;
    acc[w] = (uint64_t)sum;
    carry = sum >> 64;
  }
}

// Adds d (2/pi) mod 4 to the fixed-point accumulator acc, which counts units of
// 2^-254 modulo 2^256 (2 integer bits, 254 fractional bits). With |d| = M 2^E, M a
// 53-bit integer, the bits of 2/pi of weight 2^-(E-2) and above contribute multiples of 4
// and are skipped; five 64-bit chunks from weight 2^-(E-1) on are multiplied exactly
// by M. What is cut off below is under 2^-252 in absolute terms (Payne and Hanek 1983).
static inline void _tavrel_reduce_two_over_pi(double d, uint64_t acc[4]) {
  if (d == 0.0) return;
  int e;
  const double m = frexp(fabs(d), &e);  // |d| = m 2^e, 1/2 <= m < 1
  const uint64_t M = (uint64_t)ldexp(m, 53);  // exact
  const int64_t E = (int64_t)e - 53;  // |d| = M 2^E
  uint64_t t[4] = {0, 0, 0, 0};
  // Chunk i covers weights 2^-(E-1+64i) .. 2^-(E+62+64i); times M 2^E its lowest bit
  // has weight 2^(-62-64i), that is 2^(192-64i) units.
  for (int i = 0; i < 5; ++i) {
    const unsigned __int128 prod = (unsigned __int128)M * _tavrel_two_over_pi_chunk(E - 1 + 64 * i);
    if (i < 4)
      _tavrel_acc_add(t, i, prod);
    else
      _tavrel_acc_add(t, 3, prod >> 64);
  }
  if (d < 0.0) _tavrel_acc_negate(t);
  unsigned __int128 carry = 0;
  for (int w = 3; w >= 0; --w) {
    unsigned __int128 sum = (unsigned __int128)acc[w] + t[w] + carry;
    acc[w] = (uint64_t)sum;
    carry = sum >> 64;
  }
}

// Reduction of hi + lo by multiples of pi/2 for arguments too large for the
// double-double reduction (|x 2/pi| >= 2^52): the quadrant q = k mod 4 and
// r = x - k pi/2 with |r| <= pi/4, from an exact fixed-point product of each half with
// the stored bits of 2/pi. Correct for every finite double-double; r is within a few
// units of 2^-104 relative unless |r| falls below about 2^-140 (the closest a double
// comes to a multiple of pi/2 is about 2^-61).
static inline void _tavrel_reduce_large(double hi, double lo, tavrel* r, int* q) {
  uint64_t acc[4] = {0, 0, 0, 0};
  _tavrel_reduce_two_over_pi(hi, acc);
  _tavrel_reduce_two_over_pi(lo, acc);
  // Round to the nearest multiple of 1: add 1/2, take the two integer bits as q, and
  // subtract 1/2 again from the fraction, leaving f in [-1/2, 1/2).
  _tavrel_acc_add(acc, 0, (unsigned __int128)1 << 61);
  *q = (int)(acc[0] >> 62);
  acc[0] = (acc[0] & ((1ull << 62) - 1)) - (1ull << 61);
  const int negative = (acc[0] >> 63) != 0;
  if (negative) _tavrel_acc_negate(acc);
  // |f| 2^254 as a sum of eight exact 32-bit pieces, largest first; all are
  // non-negative, so the double-double sum loses nothing to cancellation.
  tavrel f = tavrel_from_double(0.0);
  for (int w = 0; w < 4; ++w) {
    const double top = ldexp((double)(acc[w] >> 32), 224 - 64 * w - 254);
    const double bottom = ldexp((double)(acc[w] & 0xffffffffull), 192 - 64 * w - 254);
    f = _tavrel_add_quick(f, tavrel_from_double(top));
    f = _tavrel_add_quick(f, tavrel_from_double(bottom));
  }
  tavrel res = tavrel_mul(f, _tavrel_from_raw(_tavrel_pi_over_2_raw));
  if (negative) res = tavrel_neg(res);
  *r = res;
}

// x - k pi/2 by tavrel_lanes::reduce_pi_over_2 (pi/2 to 159 bits, exact products):
// within 2^-105.99 relative for 1 <= |k| <= 2^33 and |r| >= |k| 2^-33.
static inline tavrel _tavrel_sincos_reduce_cw(tavrel x, double k) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  const tavrel_lanes::dd<tavrel_lanes::scalar_lane> r =
      tavrel_lanes::reduce_pi_over_2<tavrel_lanes::scalar_lane>(
          {hi, lo}, k, tavrel_lanes::pi_over_2_times<tavrel_lanes::scalar_lane>(k));
  return tavrel_from_hi_lo(r.hi, r.lo);
}

// The reduction of tavrel_sincos for finite x: x = k pi/2 + r, q = k mod 4. First by the
// double-double pi/2 P, r = x - k P, off by at most |k| 2^-103.28 (6.6 |k| units of
// 2^-106): k (pi/2 - P) is |k| 2^-109.04; the product k P rounds k P.lo (by 2^-53 of it,
// |k| 2^-106.86) and its sum with the exact error of k P.hi (|k| 2^-104.97); the
// difference rounds x.lo - p.lo once (by 2^-53 (|x.lo| + |p.lo|) <= |k| 2^-104.03), the
// high halves cancelling exactly. That error moves sin r by at most its size over |r|
// relative, cos r by at most its size, and tan r by twice its size over sin 2|r|: where
// |r| >= |k|/4 (so |k| <= 3) sin and cos stay within 26.4 units of 2^-106 and tan within
// 39.7 (at |k| = 3, |r| = 3/4) before the error of the polynomials and the quotient.
// So it runs only for |k| <= 3. Elsewhere r comes from the three-part pi/2
// (_tavrel_sincos_reduce_cw, within 2^-105.99 relative) while |r| >= |k| 2^-33, and
// exactly otherwise: then this returns non-zero, with *r and *q not to be used, and x
// needs _tavrel_reduce_large instead.
static inline TAVREL_INLINE int _tavrel_sincos_reduce(tavrel x, double hi, tavrel* r, int* q) {
  int large = fabs(hi) > 9e18;  // 0x43df399b1438a100
  if (!large) {
    const tavrel x_scaled = tavrel_mul(x, _tavrel_from_raw(_tavrel_two_over_pi_raw));
    double x_scaled_hi, x_scaled_lo;
    tavrel_extract(x_scaled, &x_scaled_hi, &x_scaled_lo);
    // From 2^52 on the nearest integer to x_scaled_hi is no longer the nearest to x 2/pi.
    large = fabs(x_scaled_hi) >= 0x1p52;
    if (!large) {
      const double k_double = _tavrel_round_small(x_scaled_hi);
      const double k_abs = fabs(k_double);
      const int64_t k = (int64_t)k_double;
      *q = (int)(k % 4);
      if (*q < 0) *q = *q + 4;
      if (k_abs < 4.0) {
        *r = _tavrel_sub_quick(
            x, tavrel_mul(tavrel_from_double(k_double), _tavrel_from_raw(_tavrel_pi_over_2_raw)));
        if (!(fabs(_mm_cvtsd_f64(*r)) * 4.0 < k_abs)) return 0;
      }
      *r = _tavrel_sincos_reduce_cw(x, k_double);
      large = fabs(_mm_cvtsd_f64(*r)) * 0x1p+33 < k_abs;
    }
  }
  return large;
}

// The end of tavrel_sincos: h holds r^-1 sin r (lane 0) and cos r (lane 1) as
// tavrel_lanes::sincos_poly_paired gives them, picked and signed by the quadrant q.
static inline TAVREL_INLINE void _tavrel_sincos_finish(tavrel r, int q,
                                                       tavrel_lanes::dd<tavrel_lanes::sse2_lanes> h,
                                                       tavrel* s, tavrel* c) {
  const tavrel sin_r = tavrel_mul(r, _mm_unpacklo_pd(h.hi, h.lo));
  const tavrel cos_r = _mm_unpackhi_pd(h.hi, h.lo);
  switch (q) {
    case 0:
      *s = sin_r;
      *c = cos_r;
      break;
    case 1:
      *s = cos_r;
      *c = tavrel_neg(sin_r);
      break;
    case 2:
      *s = tavrel_neg(sin_r);
      *c = tavrel_neg(cos_r);
      break;
    default:
      *s = tavrel_neg(cos_r);
      *c = sin_r;
      break;
  }
}

// sin x to *s and cos x to *c, both always written. x = k pi/2 + r with the
// double-double pi/2 where |r| >= |k|/4, the three-part pi/2 where |k|/4 > |r| >=
// |k| 2^-33, by the exact reduction above otherwise (|x 2/pi| >= 2^52 included), r
// within 2^-101 relative in each (_tavrel_sincos_reduce); then a degree-25 sine and a
// degree-24 cosine polynomial in r, picked and signed by the quadrant k mod 4. NaN or infinite halves give
// the NaN result in both; sin(+-0) is +-0.
static inline void tavrel_sincos(tavrel x, tavrel* s, tavrel* c) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  if (isnan(hi) || _tavrel_is_inf_double(hi) || isnan(lo) || _tavrel_is_inf_double(lo)) {
    *s = _tavrel_nan_result();
    *c = _tavrel_nan_result();
    return;
  }
  if (hi == 0.0 && lo == 0.0) {  // sin keeps the sign of a zero, as in C
    *s = x;
    *c = tavrel_from_double(1.0);
    return;
  }
  tavrel r;
  int q;
  if (_tavrel_sincos_reduce(x, hi, &r, &q)) _tavrel_reduce_large(hi, lo, &r, &q);
  const tavrel rsq = tavrel_mul(r, r);
  // The sine and cosine polynomials side by side in the two lanes of one register, every
  // step the operations of tavrel_add and tavrel_mul in their order. |r| stays below
  // about 1, so none of their special cases can arise.
  double rsq_hi, rsq_lo;
  tavrel_extract(rsq, &rsq_hi, &rsq_lo);
  _tavrel_sincos_finish(r, q, tavrel_lanes::sincos_poly_paired(rsq_hi, rsq_lo), s, c);
}

// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   [-pi/4,pi/4] 8; [-100,100] 40; [1e3,1e15] 16; near k pi/2 8; [2^53,2^1024) 8; fixed_large 8;
//   edge 8; reduction 40.
static inline tavrel tavrel_sin(tavrel x) {
  tavrel s, c;
  tavrel_sincos(x, &s, &c);
  return s;
}

// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   [-pi/4,pi/4] 8; [-100,100] 40; [1e3,1e15] 16; near k pi/2 8; [2^53,2^1024) 8; fixed_large 8;
//   edge 8; reduction 40.
static inline tavrel tavrel_cos(tavrel x) {
  tavrel s, c;
  tavrel_sincos(x, &s, &c);
  return c;
}

// sin x / cos x; a cosine of exactly zero is left to the division.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   [-pi/4,pi/4] 8; [-100,100] 56; [1e3,1e15] 16; near k pi/2 8; [2^53,2^1024) 8; fixed_large 8;
//   edge 8; reduction 56.
static inline tavrel tavrel_tan(tavrel x) {
  tavrel s, c;
  tavrel_sincos(x, &s, &c);
  return tavrel_div(s, c);
}

// ---------------------------------------------------------------------------------------
// Arctangent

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

// atan x; |hi| > 1 folds onto pi/2 - atan(1/|x|) and takes the sign of x. +-inf gives
// +-pi/2, NaN the NaN result, +-0 itself.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   [-1,1] 8; |x|[1e-10,1e10] 8.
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

// The angle of the point (x, y), in [-pi, pi]. Zeros follow the signs of the hi halves
// as in C (atan2(+-0, -0) = +-pi, atan2(+-0, +0) = +-0), and so do infinities:
// atan2(+-inf, +inf) = +-pi/4, atan2(+-inf, -inf) = +-3pi/4, atan2(+-inf, finite) =
// +-pi/2, atan2(y, +inf) = +-0 and atan2(y, -inf) = +-pi for finite y, and a negative
// x with a zero y gives +-pi.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   [-10,10]^2 8; edge 8.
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

// asin x = atan(x / sqrt(1 - x^2)); exact +-pi/2 at +-1, the NaN result outside [-1, 1].
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   [-1,1] 48; near+-1 48; edge 16.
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

// acos x = atan(sqrt(1 - x^2) / x) for x > 0 and pi - atan(sqrt(1 - x^2) / -x) otherwise;
// exact 0, pi/2 and pi at 1, 0 and -1, the NaN result outside [-1, 1].
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   [-1,1] 64; near+-1 64; edge 16.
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

// ---------------------------------------------------------------------------------------
// Rounding and remainder
//
// Floor, ceiling and truncation round hi; when hi is already integral (every double of
// magnitude 2^52 and above is) they round lo instead and add it back with a quick
// two-sum. A lo of at most half an ulp cannot carry a non-integral hi across an
// integer, so the result is exact. +-inf gives (+-inf, 0); NaN gives NaN in both halves.

static inline tavrel tavrel_floor(tavrel x) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  if (_tavrel_is_inf_double(hi)) return tavrel_from_hi_lo(hi, 0.0);
  const double fhi = floor(hi);
  double flo = 0.0;
  if (fhi == hi) flo = floor(lo);
  const double s = fhi + flo;
  const double e = flo - (s - fhi);
  return tavrel_from_hi_lo(s, e);
}

static inline tavrel tavrel_ceil(tavrel x) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  if (_tavrel_is_inf_double(hi)) return tavrel_from_hi_lo(hi, 0.0);
  const double chi = ceil(hi);
  double clo = 0.0;
  if (chi == hi) clo = ceil(lo);
  const double s = chi + clo;
  const double e = clo - (s - chi);
  return tavrel_from_hi_lo(s, e);
}

// Rounds the whole value toward zero: with an integral hi, lo goes down for a positive
// value and up for a negative one, so (3, -1e-20) gives 2 and (-3, 1e-20) gives -2.
static inline tavrel tavrel_trunc(tavrel x) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  if (_tavrel_is_inf_double(hi)) return tavrel_from_hi_lo(hi, 0.0);
  const double thi = trunc(hi);
  double tlo = 0.0;
  if (thi == hi) tlo = hi > 0.0 ? floor(lo) : hi < 0.0 ? ceil(lo) : trunc(lo);
  const double s = thi + tlo;
  const double e = tlo - (s - thi);
  return tavrel_from_hi_lo(s, e);
}

// Nearest integer, halfway cases away from zero; x +- 1/2 is formed in double-double, so
// a value just below a half rounds down.
static inline tavrel tavrel_round(tavrel x) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  const tavrel half = tavrel_from_double(0.5);
  if (hi < 0.0 || (hi == 0.0 && lo < 0.0)) return tavrel_ceil(_tavrel_sub_quick(x, half));
  return tavrel_floor(_tavrel_add_quick(x, half));
}

// Exact remainder. x = ahi + alo and y = bhi + blo are finite sums of doubles, so
// r = x - trunc(x/y) y is a dyadic rational: a multiple of the smallest unit in the last
// place among the four halves, below |y| in magnitude. Any number spanning at most 107
// bits is a double-double exactly (the nearest double takes the leading 53 bits, and the
// rest, at most half an ulp of it on the same grid, needs at most 53 more). So r is one
// when the last bits of the low halves lie at most about 106 bits below bhi's leading
// bit; pairs with full low halves mostly qualify (about 96% of random ones), while a low
// half far below its high half usually gives a remainder that must be rounded.

// Knuth's two-sum: the return value s = fl(a + b) and *err add up to a + b exactly, for
// any finite a and b whose sum does not overflow (subnormal operands included).
static inline double _tavrel_fmod_two_sum(double a, double b, double* err) {
  const double s = a + b;
  const double bb = s - a;
  *err = (a - (s - bb)) + (b - bb);
  return s;
}

// x with the low 27 bits of its significand field cleared: at most 26 significant bits,
// and x minus it (exact) at most 27. An integer n with |n| <= 2^26 times either part is
// exact, subnormal parts included, as long as it does not overflow.
static inline double _tavrel_fmod_high_part(double x) {
  const __m128d mask = _mm_castsi128_pd(_mm_set1_epi64x(-((long long)1 << 27)));
  return _mm_cvtsd_f64(_mm_and_pd(_mm_set_sd(x), mask));
}

// (hi, lo) = s2 + alo - a3 - a4 = r, rounded to the nearest double-double. Returns 1 on
// success: hi is the double nearest r and lo the double nearest r - hi (then hi + lo is r
// exactly unless r needs more than two doubles). Returns 0 when that cannot be settled
// cheaply (r within reach of a tie of hi, r - hi needing more than two doubles, tiny or
// overflowing values, a NaN), and, unless round is set, whenever r is not hi + lo.
static inline int _tavrel_fmod_sum(double s2, double alo, double a3, double a4, int round, double* hi,
                                   double* lo) {
  double ue, we, te, he, le;
  const double u = _tavrel_fmod_two_sum(alo, -a3, &ue);
  const double w = _tavrel_fmod_two_sum(u, -a4, &we);
  const double t = _tavrel_fmod_two_sum(we, ue, &te);
  const double h = _tavrel_fmod_two_sum(s2, w, &he);
  const double l = _tavrel_fmod_two_sum(he, t, &le);
  *hi = _tavrel_fmod_two_sum(h, l, lo);
  if (te == 0.0 && le == 0.0) return 1;  // r = hi + lo exactly
  if (!round) return 0;
  // r = hi + lo + le + te exactly, the last two far below lo: y = r - hi = s + v exactly
  // when the error e3 is zero, and then the one rounding s + v is the double nearest y.
  double e1, e2, e3;
  const double s1 = _tavrel_fmod_two_sum(le, te, &e1);
  const double s = _tavrel_fmod_two_sum(*lo, s1, &e2);
  const double v = _tavrel_fmod_two_sum(e2, e1, &e3);
  const double y = s + v;
  // hi is the double nearest r when |y| is below half the gap to hi's neighbour on y's
  // side: g = half an ulp of hi, or g/2 below a power of two. g is a power of two, so
  // |y| < g follows from |fl(y)| < g.
  const double p =
      _mm_cvtsd_f64(_mm_and_pd(_mm_set_sd(*hi), _mm_castsi128_pd(_mm_set1_epi64x(0x7ff0000000000000ll))));
  const double g = p * 0x1p-53;
  if (e3 != 0.0 || !(p >= 0x1p-1000) || !(fabs(y) < g)) return 0;
  if (fabs(*hi) == p && (y < 0.0) != (*hi < 0.0) && !(fabs(y) < 0.5 * g)) return 0;
  *lo = y;
  return 1;
}

// Whether r = x - n y (hi the double nearest r) is the remainder, i.e. n = trunc(x/y):
// whether r/y lies in [0, 1) for n > 0, in (-1, 0] for n < 0 and in (-1, 1) for n = 0.
// Needs |blo| <= |bhi| 2^-52, so that y has the sign of bhi and |y| >= |bhi| (1 - 2^-52),
// while |r| <= |hi| (1 + 2^-53). Remainders within about 2^-50 |y| of |y| fail (so do
// NaN and infinities) and are left to the general path.
static inline int _tavrel_fmod_in_range(double hi, double n, double bhi) {
  if (!(fabs(hi) < fabs(bhi) * (1.0 - 0x1p-50))) return 0;
  if (hi == 0.0 || n == 0.0) return 1;
  return (hi < 0.0) == ((n < 0.0) != (bhi < 0.0));
}

// The remainder for a quotient below 2^26 in magnitude: q1 = ahi / bhi with |q1| < 2^26,
// and |blo| <= |bhi| 2^-52; rounded to the nearest double-double when round is set, else
// only exact. Returns 0, leaving the work to the general path, when the rounding of the
// remainder is not settled above (or it is not exact, without round) or n = trunc(q1) is
// off by more than one.
static inline int _tavrel_fmod_small(double ahi, double alo, double bhi, double blo, double q1, int round,
                                     double* hi, double* lo) {
  double n = (double)(int64_t)q1;  // trunc(q1), exact
  const double bh = _tavrel_fmod_high_part(bhi), bl = bhi - bh;
  const double oh = _tavrel_fmod_high_part(blo), ol = blo - oh;
  // s2 = ahi - n bhi, exactly. For n != 0, |q1| >= 1 puts ahi at or above bhi's binade
  // and |q1| < 2^26 at most 26 binades above it, so ahi and n bh (a multiple of 2^26 ulps
  // of bhi) share ahi's ulp grid; they have one sign and |n bh| <= |q1 bhi| < 2^(e+1) for
  // ahi's binade 2^e, hence ahi - n bh is a double. Then ahi/bhi - n lies in
  // [-ulp(q1)/2, 1 - ulp(q1)/2], so |ahi - n bhi| < |bhi| on bhi's ulp grid: a double too.
  double s2 = (ahi - _tavrel_fence(n * bh)) - _tavrel_fence(n * bl);
  if (!_tavrel_fmod_sum(s2, alo, _tavrel_fence(n * oh), _tavrel_fence(n * ol), round, hi, lo)) return 0;
  if (!_tavrel_fmod_in_range(*hi, n, bhi)) {
    // x/y lies within a few units of 2^-53 |q1| of an integer, on the other side of it
    // from q1 (or r sits just below |y|): step n once toward x/y, the sign of r/y.
    if (!(fabs(*hi) < TAVREL_DBL_MAX)) return 0;
    const double step = (*hi < 0.0) != (bhi < 0.0) ? -1.0 : 1.0;
    double err;
    s2 = _tavrel_fmod_two_sum(s2, _tavrel_fence(-step * bhi), &err);
    if (err != 0.0) return 0;
    n = n + step;  // |n| <= 2^26: the products below stay exact
    if (!_tavrel_fmod_sum(s2, alo, _tavrel_fence(n * oh), _tavrel_fence(n * ol), round, hi, lo) ||
        !_tavrel_fmod_in_range(*hi, n, bhi))
      return 0;
  }
  if (*hi == 0.0) {
    // r = 0: the sign of x, which is that of n y (of ahi for n = 0, where x = 0).
    *hi = n == 0.0 ? copysign(0.0, ahi) : (n < 0.0) != (bhi < 0.0) ? -0.0 : 0.0;
    *lo = 0.0;
  }
  return 1;
}

// The general path works on integers: with 2^L the smallest unit in the last place of the
// four halves, x = X 2^L and y = Y 2^L for integers X and Y below 2^2100, held as
// little-endian arrays of 32-bit limbs, and r = +-(|X| mod |Y|) 2^L with the sign of x.
#define _TAVREL_FMOD_LIMBS 68

// x = +-m 2^e with m odd or zero (m < 2^53); returns the sign bit.
static inline int _tavrel_fmod_decompose(double x, uint64_t* m, int* e) {
  const uint64_t bits = (uint64_t)_mm_cvtsi128_si64(_mm_castpd_si128(_mm_set_sd(x)));
  const int biased = (int)((bits >> 52) & 0x7ff);
  *m = bits & ((UINT64_C(1) << 52) - 1);
  *e = -1074;
  if (biased != 0) {
    *m |= UINT64_C(1) << 52;
    *e = biased - 1075;
  }
  if (*m != 0) {
    const int tz = __builtin_ctzll(*m);
    *m >>= tz;
    *e += tz;
  }
  return (int)(bits >> 63);
}

static inline int _tavrel_big_trim(const uint32_t* a, int n) {
  while (n > 0 && a[n - 1] == 0) --n;
  return n;
}

// a = m 2^shift; returns the number of limbs.
static inline int _tavrel_big_set(uint32_t* a, uint64_t m, int shift) {
  const int w = shift >> 5, s = shift & 31;
  for (int i = 0; i < w + 3; ++i) a[i] = 0;
  a[w] = (uint32_t)(m << s);
  a[w + 1] = (uint32_t)((m << s) >> 32);
  a[w + 2] = s ? (uint32_t)(m >> (64 - s)) : 0;
  return _tavrel_big_trim(a, w + 3);
}

static inline int _tavrel_big_cmp(const uint32_t* a, int na, const uint32_t* b, int nb) {
  if (na != nb) return na < nb ? -1 : 1;
  for (int i = na - 1; i >= 0; --i)
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  return 0;
}

// a += b; returns the length of a.
static inline int _tavrel_big_add(uint32_t* a, int na, const uint32_t* b, int nb) {
  const int n = na > nb ? na : nb;
  uint64_t c = 0;
  for (int i = 0; i < n; ++i) {
    c += (uint64_t)(i < na ? a[i] : 0) + (i < nb ? b[i] : 0);
    a[i] = (uint32_t)c;
    c >>= 32;
  }
  a[n] = (uint32_t)c;
  return n + (c != 0);
}

// a -= b for a >= b; returns the length of a.
static inline int _tavrel_big_sub(uint32_t* a, int na, const uint32_t* b, int nb) {
  int64_t c = 0;
  for (int i = 0; i < na; ++i) {
    c += (int64_t)a[i] - (i < nb ? (int64_t)b[i] : 0);
    a[i] = (uint32_t)c;
    c = c < 0 ? -1 : 0;
  }
  return _tavrel_big_trim(a, na);
}

// u = u mod v, v with nv >= 1 limbs and a non-zero top limb (Knuth's algorithm D with
// 32-bit digits; the quotient digits are not kept). Returns the length of u.
static inline int _tavrel_big_mod(uint32_t* u, int nu, const uint32_t* v, int nv) {
  if (_tavrel_big_cmp(u, nu, v, nv) < 0) return nu;
  if (nv == 1) {
    uint64_t rem = 0;
    for (int i = nu - 1; i >= 0; --i) rem = ((rem << 32) | u[i]) % v[0];
    u[0] = (uint32_t)rem;
    return rem != 0;
  }
  const int s = __builtin_clz(v[nv - 1]);
  uint32_t vn[_TAVREL_FMOD_LIMBS], un[_TAVREL_FMOD_LIMBS + 1];
  for (int i = nv - 1; i > 0; --i) vn[i] = (v[i] << s) | (s ? (uint32_t)((uint64_t)v[i - 1] >> (32 - s)) : 0);
  vn[0] = v[0] << s;
  un[nu] = s ? (uint32_t)((uint64_t)u[nu - 1] >> (32 - s)) : 0;
  for (int i = nu - 1; i > 0; --i) un[i] = (u[i] << s) | (s ? (uint32_t)((uint64_t)u[i - 1] >> (32 - s)) : 0);
  un[0] = u[0] << s;
  for (int j = nu - nv; j >= 0; --j) {
    const uint64_t num = ((uint64_t)un[j + nv] << 32) | un[j + nv - 1];
    uint64_t qhat = num / vn[nv - 1], rhat = num % vn[nv - 1];
    while ((qhat >> 32) != 0 || qhat * vn[nv - 2] > ((rhat << 32) | un[j + nv - 2])) {
      --qhat;
      rhat += vn[nv - 1];
      if ((rhat >> 32) != 0) break;
    }
    int64_t k = 0, t;
    for (int i = 0; i < nv; ++i) {
      const uint64_t p = qhat * vn[i];
      t = (int64_t)un[i + j] - k - (int64_t)(p & 0xffffffffu);
      un[i + j] = (uint32_t)t;
      k = (int64_t)(p >> 32) - (t >> 32);
    }
    t = (int64_t)un[j + nv] - k;
    un[j + nv] = (uint32_t)t;
    if (t < 0) {  // qhat was one too large: add v back
      uint64_t c = 0;
      for (int i = 0; i < nv; ++i) {
        c += (uint64_t)un[i + j] + vn[i];
        un[i + j] = (uint32_t)c;
        c >>= 32;
      }
      un[j + nv] += (uint32_t)c;
    }
  }
  for (int i = 0; i < nv; ++i) u[i] = (un[i] >> s) | (s ? (uint32_t)((uint64_t)un[i + 1] << (32 - s)) : 0);
  return _tavrel_big_trim(u, nv);
}

// The 64 bits of a (n limbs) from bit pos up.
static inline uint64_t _tavrel_big_bits(const uint32_t* a, int n, int pos) {
  const int w = pos >> 5, s = pos & 31;
  const uint64_t l0 = w < n ? a[w] : 0, l1 = w + 1 < n ? a[w + 1] : 0, l2 = w + 2 < n ? a[w + 2] : 0;
  return ((l0 | (l1 << 32)) >> s) | (s ? l2 << (64 - s) : 0);
}

// The double nearest a 2^scale (ties to even), a of n >= 1 limbs. With res non-null, the
// rest a 2^scale minus that double goes to res as a magnitude (returned length) and a sign
// (*res_neg = 1 when negative).
static inline double _tavrel_big_round(const uint32_t* a, int n, int scale, uint32_t* res, int* nres,
                                       int* res_neg) {
  const int len = 32 * n - __builtin_clz(a[n - 1]);
  if (res) *nres = 0, *res_neg = 0;
  // Up to 53 bits: exact. The value is then a multiple of 2^scale >= 2^-1074 below
  // 2^(scale + 53), so ldexp does not round it (a subnormal result has no bits to lose).
  if (len <= 53) return ldexp((double)_tavrel_big_bits(a, n, 0), scale);
  const int sh = len - 53;  // > 0; the value is at least 2^(scale + 53) > 2^-1022: normal
  uint64_t t = _tavrel_big_bits(a, n, sh) & ((UINT64_C(1) << 53) - 1);
  const int half = (int)((a[(sh - 1) >> 5] >> ((sh - 1) & 31)) & 1);
  int sticky = 0;
  for (int i = 0; i < ((sh - 1) >> 5) && !sticky; ++i) sticky = a[i] != 0;
  if (!sticky) sticky = (a[(sh - 1) >> 5] & ((UINT32_C(1) << ((sh - 1) & 31)) - 1)) != 0;
  const int up = half && (sticky || (t & 1));
  if (res) {
    // The rest: the bits below sh, or 2^sh minus them when rounded up.
    const int w = (sh + 31) >> 5;
    for (int i = 0; i < w; ++i) res[i] = a[i];
    if (sh & 31) res[w - 1] &= (UINT32_C(1) << (sh & 31)) - 1;
    if (up) {
      uint64_t c = 1;
      for (int i = 0; i < w; ++i) {
        c += (uint32_t)~res[i];
        res[i] = (uint32_t)c;
        c >>= 32;
      }
      if (sh & 31) res[w - 1] &= (UINT32_C(1) << (sh & 31)) - 1;
    }
    *nres = _tavrel_big_trim(res, w);
    *res_neg = up;
  }
  return ldexp((double)(t + (uint64_t)up), scale + sh);
}

// The general path: special operands exactly as the arithmetic gives them, then the
// exact remainder of finite operands: by steps of the short path while the quotient is
// below about 2^80, otherwise (or when a step does not fit two doubles) by integer
// division.
__attribute__((noinline)) static inline tavrel _tavrel_fmod_general(tavrel a, tavrel b) {
  double ahi, alo, bhi, blo;
  tavrel_extract(a, &ahi, &alo);
  tavrel_extract(b, &bhi, &blo);
  if (_tavrel_is_inf_double(bhi) && !isnan(ahi) && !_tavrel_is_inf_double(ahi)) return a;
  if (!(fabs(ahi) <= TAVREL_DBL_MAX && fabs(alo) <= TAVREL_DBL_MAX && fabs(bhi) <= TAVREL_DBL_MAX &&
        fabs(blo) <= TAVREL_DBL_MAX) ||
      (bhi == 0.0 && blo == 0.0))
    return _tavrel_sub_quick(a, tavrel_mul(tavrel_trunc(tavrel_div(a, b)), b));  // NaN in both halves
  // Quotients from 2^26 to about 2^80: reduce x by y 2^k, about 25 bits of the quotient at a
  // time, with the short path (trunc semantics compose: x mod y 2^k mod y = x mod y, and
  // the sign of x carries through). Each partial remainder is below y 2^k on the grid of x
  // or of y 2^k, so it mostly fits two doubles; one that does not is never rounded (only
  // the last step rounds), the integer path takes over.
  double q = ahi / bhi;
  if (fabs(q) < 0x1p80 && fabs(blo) * 0x1p52 <= fabs(bhi)) {
    double xhi = ahi, xlo = alo;
    int ok = 1;
    while (ok && !(fabs(q) < 0x1p26)) {
      // k = (q's binary exponent) - 25 >= 1: q 2^-k is the rounded quotient by y 2^k,
      // between 2^25 and 2^26. Both scalings are exact.
      const int k = (int)((_mm_cvtsi128_si64(_mm_castpd_si128(_mm_set_sd(q))) >> 52) & 0x7ff) - 1048;
      const double up = _tavrel_ldexp(1.0, k), down = _tavrel_ldexp(1.0, -k);
      ok = _tavrel_fmod_small(xhi, xlo, bhi * up, blo * up, q * down, 0, &xhi, &xlo);  // exact only
      q = xhi / bhi;
    }
    if (ok && _tavrel_fmod_small(xhi, xlo, bhi, blo, q, 1, &xhi, &xlo)) return tavrel_from_hi_lo(xhi, xlo);
  }
  uint64_t m[4];
  int e[4], sg[4];
  const double h[4] = {ahi, alo, bhi, blo};
  int scale = 1024;
  for (int i = 0; i < 4; ++i) {
    sg[i] = _tavrel_fmod_decompose(h[i], &m[i], &e[i]);
    if (m[i] != 0 && e[i] < scale) scale = e[i];
  }
  // X and Y as sign and magnitude; a zero x counts with the sign of ahi.
  uint32_t x[_TAVREL_FMOD_LIMBS], y[_TAVREL_FMOD_LIMBS], t[_TAVREL_FMOD_LIMBS];
  int neg[2], len[2];
  uint32_t* dst[2] = {x, y};
  for (int k = 0; k < 2; ++k) {
    uint64_t mh = m[2 * k], ml = m[2 * k + 1];
    int nh = mh ? _tavrel_big_set(dst[k], mh, e[2 * k] - scale) : 0;
    const int nl = ml ? _tavrel_big_set(t, ml, e[2 * k + 1] - scale) : 0;
    neg[k] = sg[2 * k];
    if (nh == 0) {
      for (int i = 0; i < nl; ++i) dst[k][i] = t[i];
      nh = nl;
      if (nl) neg[k] = sg[2 * k + 1];
    } else if (sg[2 * k] == sg[2 * k + 1]) {
      nh = _tavrel_big_add(dst[k], nh, t, nl);
    } else if (_tavrel_big_cmp(dst[k], nh, t, nl) >= 0) {
      nh = _tavrel_big_sub(dst[k], nh, t, nl);
    } else {
      nh = _tavrel_big_sub(t, nl, dst[k], nh);
      for (int i = 0; i < nh; ++i) dst[k][i] = t[i];
      neg[k] = sg[2 * k + 1];
    }
    len[k] = nh;
  }
  if (len[1] == 0) return _tavrel_nan_result();  // y = bhi + blo is zero
  len[0] = len[0] ? _tavrel_big_mod(x, len[0], y, len[1]) : 0;
  const double sign = neg[0] ? -1.0 : 1.0;
  if (len[0] == 0) return tavrel_from_hi_lo(copysign(0.0, sign), 0.0);
  int nres, res_neg;
  double hi = _tavrel_big_round(x, len[0], scale, t, &nres, &res_neg);
  if (_tavrel_is_inf_double(hi)) return tavrel_from_hi_lo(sign * hi, 0.0);  // |y| above DBL_MAX
  double lo = nres ? _tavrel_big_round(t, nres, scale, 0, 0, 0) : 0.0;
  if (res_neg) lo = -lo;
  return tavrel_from_hi_lo(sign * hi, _tavrel_fence(sign * lo) + 0.0);
}

// r = x - n y with n = trunc(x/y) the integer quotient, for every pair of finite operands,
// as C's fmod does for doubles: the sign of x (zero included) and a magnitude below |y|.
// The result is r exactly whenever r is a double-double, which it is for most pairs (see
// above), and otherwise the nearest double-double (hi the double nearest r, lo the double
// nearest r - hi). fmod(10, 0.1) with the double 0.1 is 0.09999999999999945, as in C.
// fmod(a, +-inf) is a for finite a; fmod(a, 0) and fmod(+-inf, b) are NaN; a divisor whose
// halves cancel to zero gives NaN too.
// Quotients below 2^26 take a short path (a division, exact products and two-sums);
// quotients up to about 2^80 repeat it on y 2^k; larger ones, unnormalised divisors
// (|blo| above |bhi| 2^-52) and the rare remainders whose rounding the short path cannot
// settle take integer long division.
static inline tavrel tavrel_fmod(tavrel a, tavrel b) {
  double ahi, alo, bhi, blo;
  tavrel_extract(a, &ahi, &alo);
  tavrel_extract(b, &bhi, &blo);
  const double q1 = ahi / bhi;
  if (__builtin_expect(fabs(q1) < 0x1p26 && fabs(blo) * 0x1p52 <= fabs(bhi), 1)) {
    double hi, lo;
    if (_tavrel_fmod_small(ahi, alo, bhi, blo, q1, 1, &hi, &lo)) return tavrel_from_hi_lo(hi, lo);
  }
  return _tavrel_fmod_general(a, b);
}

// ---------------------------------------------------------------------------------------
// Hyperbolic functions
//
// One exponential e^x and its reciprocal e^-x; below 2^-3, where e^x - e^-x would cancel
// (its error grows as about 2^-102/|x|), sinh and tanh use Taylor polynomials instead:
// sinh x = x(1 + t S(t)) and cosh x = 1 + t C(t) with S and C of degree 8 in t = x^2
// (tanh = sinh/cosh), and below 2^-15 (tanh: 2^-16) the short series x + x^3/6 + x^5/120
// and x - x^3/3 + (2/15) x^5, whose first omitted term is below 2^-100 of the sum
// there. Where e^x or e^-x leaves the double range (|x| beyond about 709.78), e^-|x| is
// negligible beside e^|x|: sinh and cosh become +-e^(|x| - ln 2), finite up to |x| of
// about 710.4758, and tanh is +-1. Below -672 the low half of e^x would be subnormal, so
// sinh and cosh are taken from -x by their parity. No argument other than NaN gives NaN;
// a NaN argument comes back itself; sinh and tanh keep the sign of a zero.

// e^(|x| - ln 2) = e^|x| / 2 without forming e^|x|, which may overflow.
static inline tavrel _tavrel_half_exp_abs(tavrel x, double hi) {
  const tavrel abs_x = hi > 0.0 ? x : tavrel_neg(x);
  return tavrel_exp(_tavrel_sub_quick(abs_x, _tavrel_from_raw(_tavrel_ln2_raw)));
}

// True when e^x or e^-x has left the double range (the reciprocal of a subnormal e^x
// overflows too).
static inline int _tavrel_exp_pair_out_of_range(tavrel ex, tavrel emx) {
  return _tavrel_is_inf_double(_mm_cvtsd_f64(ex)) || _tavrel_is_inf_double(_mm_cvtsd_f64(emx));
}

// Bounds of the three ways to sinh x and tanh x (see above).
static const double _tavrel_sinh_poly_limit = 0x1p-3;
static const double _tavrel_sinh_series_limit = 0x1p-15;
static const double _tavrel_tanh_series_limit = 0x1p-16;

// sinh x for |x| < 2^-3 by the Taylor polynomials (tavrel_lanes::sinhcosh_poly_paired
// in t = x^2), and cosh x to *cosh_x when it is not null. The error stays below a few
// units of 2^-106 in each: every term after 1 is below 2^-7 of it.
static inline TAVREL_INLINE tavrel _tavrel_sinh_by_poly(tavrel x, tavrel* cosh_x) {
  double t_hi, t_lo;
  tavrel_extract(tavrel_mul(x, x), &t_hi, &t_lo);
  const tavrel_lanes::dd<tavrel_lanes::sse2_lanes> h = tavrel_lanes::sinhcosh_poly_paired(t_hi, t_lo);
  if (cosh_x) *cosh_x = _mm_unpackhi_pd(h.hi, h.lo);
  return tavrel_mul(x, _mm_unpacklo_pd(h.hi, h.lo));
}

// The end of tavrel_sinhcosh: sinh x and cosh x from ex = e^x (e^-x when mirrored, for
// x below -672) and its reciprocal.
static inline TAVREL_INLINE void _tavrel_sinhcosh_from_exp(tavrel x, double hi, int mirrored, tavrel ex,
                                                           tavrel* s, tavrel* c) {
  const tavrel emx = tavrel_div(tavrel_from_double(1.0), ex);
  if (_tavrel_exp_pair_out_of_range(ex, emx)) {
    const tavrel h = _tavrel_half_exp_abs(x, hi);
    if (c) *c = h;
    if (s) {
      if (_tavrel_is_inf_double(_mm_cvtsd_f64(h)))
        *s = tavrel_from_hi_lo(hi > 0.0 ? INFINITY : -INFINITY, 0.0);
      else
        *s = hi > 0.0 ? h : tavrel_neg(h);
    }
    return;
  }
  if (c) *c = tavrel_mul(_tavrel_add_quick(ex, emx), tavrel_from_double(0.5));
  if (s) {
    const tavrel sh = tavrel_mul(_tavrel_sub_quick(ex, emx), tavrel_from_double(0.5));
    *s = mirrored ? tavrel_neg(sh) : sh;
  }
}

// sinh x to *s and cosh x to *c from one exponential e^x and its reciprocal; tavrel_sinh
// and tavrel_cosh are this function with one of the two asked for, so a caller that
// needs both gets the same bits at about the cost of one. Either pointer may be null:
// the work that only it needs (the series of sinh, the sum of cosh) is then skipped.
static inline void tavrel_sinhcosh(tavrel x, tavrel* s, tavrel* c) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  if (isnan(hi) || _tavrel_is_inf_double(hi)) {
    if (s) *s = x;
    if (c) *c = isnan(hi) ? x : tavrel_from_hi_lo(INFINITY, 0.0);
    return;
  }
  // Below -672 both come from e^-x: sinh by its oddness, cosh by its evenness.
  const int mirrored = hi < -672.0;
  if (s && fabs(hi) < _tavrel_sinh_poly_limit) {
    if (hi == 0.0 && lo == 0.0) {
      *s = x;
    } else if (fabs(hi) >= _tavrel_sinh_series_limit) {
      *s = _tavrel_sinh_by_poly(x, NULL);
    } else {
      const tavrel x2 = tavrel_mul(x, x);
      const tavrel x3 = tavrel_mul(x2, x);
      const tavrel x5 = tavrel_mul(x3, x2);
      const tavrel term2 = tavrel_div(x3, tavrel_from_double(6.0));
      const tavrel term3 = tavrel_div(x5, tavrel_from_double(120.0));
      *s = _tavrel_add_quick(_tavrel_add_quick(x, term2), term3);
    }
    if (!c) return;
    s = NULL;
  }
  _tavrel_sinhcosh_from_exp(x, hi, mirrored, tavrel_exp(mirrored ? tavrel_neg(x) : x), s, c);
}

// sinh y by the Taylor polynomial, out of line: the small arguments of
// _tavrel_sincos_sinhcosh, kept from growing its common path.
static inline TAVREL_COLD tavrel _tavrel_sinh_apart(tavrel y) { return _tavrel_sinh_by_poly(y, NULL); }

// The two functions one after the other, out of line: the rare arguments of
// _tavrel_sincos_sinhcosh, kept from growing each of its callers.
static inline TAVREL_COLD void _tavrel_sincos_sinhcosh_apart(tavrel x, tavrel y, tavrel* s, tavrel* c,
                                                             tavrel* sh, tavrel* ch) {
  tavrel_sincos(x, s, c);
  tavrel_sinhcosh(y, sh, ch);
}

// tavrel_sincos(x, s, c) and tavrel_sinhcosh(y, sh, ch) with the same bits, faster than
// one after the other: the two computations are independent chains of dependent
// double-double operations, which the processor overlaps only in part when they run in
// sequence. Here both reductions come first, then the sine and cosine polynomials and
// the exponential's run side by side (tavrel_lanes::sincos_exp_poly), then both ends.
// Every step is the one the single functions take, so only the order of independent
// operations changes. This is their common case: x finite and non-zero, and
// 2^-15 <= |y| <= 672, where sinhcosh takes neither its short series nor e^-y, e^y is
// within range and the reduced |r| < 1 (up to about (ln 2)/32 for a normalised y); other
// arguments go through the two functions. Below 2^-3 sinh y comes from its Taylor
// polynomial after the rest, as in sinhcosh.
static inline void _tavrel_sincos_sinhcosh(tavrel x, tavrel y, tavrel* s, tavrel* c, tavrel* sh, tavrel* ch) {
  double x_hi, x_lo, y_hi, y_lo;
  tavrel_extract(x, &x_hi, &x_lo);
  tavrel_extract(y, &y_hi, &y_lo);
  const double y_abs = fabs(y_hi);
  // A NaN in x fails the first comparison, a NaN y_hi the last.
  if (__builtin_expect(
          !(fabs(x_hi) <= TAVREL_DBL_MAX && fabs(x_lo) <= TAVREL_DBL_MAX && (x_hi != 0.0 || x_lo != 0.0) &&
            y_abs >= _tavrel_sinh_series_limit && y_abs <= 672.0),
          0)) {
    _tavrel_sincos_sinhcosh_apart(x, y, s, c, sh, ch);
    return;
  }
  tavrel r;
  int q;
  int64_t k;
  const int large = _tavrel_sincos_reduce(x, x_hi, &r, &q);
  const tavrel ry = _tavrel_exp_reduce(y, y_hi, &k);
  double ry_hi, ry_lo;
  tavrel_extract(ry, &ry_hi, &ry_lo);
  // A large |x| or one near a multiple of pi/2 (the exact reduction), or an unnormalised
  // y (a large or NaN lo) with |r| >= 1 or NaN.
  if (__builtin_expect(large || !(fabs(ry_hi) < 1.0), 0)) {
    _tavrel_sincos_sinhcosh_apart(x, y, s, c, sh, ch);
    return;
  }
  const tavrel rsq = tavrel_mul(r, r);
  double rsq_hi, rsq_lo;
  tavrel_extract(rsq, &rsq_hi, &rsq_lo);
  tavrel_lanes::dd<tavrel_lanes::sse2_lanes> h, e;
  tavrel_lanes::sincos_exp_poly(rsq_hi, rsq_lo, ry_hi, ry_lo, &h, &e);
  _tavrel_sincos_finish(r, q, h, s, c);
  _tavrel_sinhcosh_from_exp(y, y_hi, 0, _tavrel_exp_scale(_mm_unpacklo_pd(e.hi, e.lo), k), sh, ch);
  if (__builtin_expect(y_abs < _tavrel_sinh_poly_limit, 0) && sh) *sh = _tavrel_sinh_apart(y);
}

// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   [-1,1] 64; |x|[1e-4,1e-1] 16; [-650,650] 32; [-709,-650] 16; +-[709.8,710.4] 32; edge 32.
static inline tavrel tavrel_sinh(tavrel x) {
  tavrel s;
  tavrel_sinhcosh(x, &s, NULL);
  return s;
}

// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   [-1,1] 8; [-650,650] 32; [-709,-650] 16; +-[709.8,710.4] 32; edge 32.
static inline tavrel tavrel_cosh(tavrel x) {
  tavrel c;
  tavrel_sinhcosh(x, NULL, &c);
  return c;
}

// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   [-1,1] 64; |x|[1e-4,1e-1] 16; [-20,20] 64.
static inline tavrel tavrel_tanh(tavrel x) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  if (isnan(hi)) return x;
  if (_tavrel_is_inf_double(hi)) return tavrel_from_double(hi > 0.0 ? 1.0 : -1.0);
  if (fabs(hi) < _tavrel_sinh_poly_limit) {
    if (hi == 0.0 && lo == 0.0) return x;
    if (fabs(hi) >= _tavrel_tanh_series_limit) {
      tavrel c;
      const tavrel sh = _tavrel_sinh_by_poly(x, &c);
      return tavrel_div(sh, c);
    }
    const tavrel x2 = tavrel_mul(x, x);
    const tavrel x3 = tavrel_mul(x2, x);
    const tavrel x5 = tavrel_mul(x3, x2);
    const tavrel term2 = tavrel_div(x3, tavrel_from_double(-3.0));
    const tavrel term3 = tavrel_mul(x5, tavrel_from_double(0.13333333333333333));  // 2/15, 0x3fc1111111111111
    return _tavrel_add_quick(_tavrel_add_quick(x, term2), term3);
  }
  const tavrel ex = tavrel_exp(x);
  const tavrel emx = tavrel_div(tavrel_from_double(1.0), ex);
  if (_tavrel_exp_pair_out_of_range(ex, emx)) return tavrel_from_double(hi > 0.0 ? 1.0 : -1.0);
  return tavrel_div(_tavrel_sub_quick(ex, emx), _tavrel_add_quick(ex, emx));
}
