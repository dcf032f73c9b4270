// tavrel_exp_log.h — exponential, logarithm and power of double-double values.
#pragma once

#include <math.h>
#include <stdint.h>

#include "tavrel_math_common.h"
#include "tavrel_pow10.h"

// ---------------------------------------------------------------------------------------
// The public functions

// e^x by table-driven reduction: x = k (ln 2)/16 + r with |r| <= about (ln 2)/32, e^r by
// a degree-12 polynomial, times 2^(i/16) from the table for i = k mod 16, scaled by 2^m
// with k = 16m + i. The reduction takes the double-double (ln 2)/16 for |k| < 256 and
// the three-part ln 2 from there on, so r is within about 2^-108 of x - k (ln 2)/16 at
// every |x| and the relative error stays below about 2^-102.5 over the whole range.
// NaN gives the NaN result, hi above 709.782712893384 gives +inf,
// hi below -745.1332191019411 gives +0; a result that overflows in the final scaling is
// (+inf, 0). Below about 2.2e-308 each half is rounded to a subnormal by itself.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   [-1,1] 8; [-650,700] 32; |x|[11,709.78] 8; [700,709.78] 8; [-672,-650] 8; [-708,-672] 1.8e16.
static inline tavrel tavrel_exp(tavrel x);

// 2^x = 2^(k/16) e^(r ln 2) with k = round(16 hi) and r = x - k/16 formed exactly, so the
// only errors are those of r ln 2 (|r| <= 1/32, a double-double product: below 2^-110
// absolute), of tavrel_exp's polynomial and of the table's 2^(i/16): an integral x gives
// 2^x exactly. NaN gives the NaN result, +inf and hi above 1024 give +inf, -inf and hi
// below -1075 give +0; a result that overflows in the scaling is (+inf, 0), and below
// about 2.2e-308 each half is rounded to a subnormal by itself, as in tavrel_exp.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   [-1,1] 8; [-969,1024) 8; [1010,1024) 8; [-969,-950] 8; |x|[1e-30,1e-3] 8; edge 8.
static inline tavrel tavrel_exp2(tavrel x);

// 10^x = e^(x ln 10), with x ln 10 formed by exact products with the three-part ln 10 to
// about 2^-150 relative (the result's relative error is the exponent's absolute error,
// at most 745 2^-150), then tavrel_exp's far reduction by the three-part ln 2. An
// integral x in [0, 22] (lo = 0) gives the double 10^x exactly. NaN gives the NaN result,
// +inf and hi above 309 give +inf, -inf and hi below -324.5 give +0; overflow and
// underflow otherwise as tavrel_exp's.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   [-1,1] 8; [-291,308.25] 8; [304,308.25] 8; [-291,-285] 8; |x|[1e-30,1e-3] 8; edge 8.
static inline tavrel tavrel_exp10(tavrel x);

// e^x - 1, accurate relative to the result down to the tiniest x. For |hi| < 40,
// x = k (ln 2)/16 + r by tavrel_exp's reduction (r exact for k = 0; the three-part ln 2
// from |hi| = 1 on), e^r - 1 = r + r (r s(r)) by the polynomial of tavrel_exp without its
// last step, and e^x - 1 = 2^(k/16) (e^r - 1) + (2^(k/16) - 1): the second term from a
// table of its own for |k| <= 16, where forming it from 2^(k/16) would cancel, and the
// two terms never cancel by more than a factor of two, so the error stays a few units of
// 2^-106 of the result. From |hi| = 40 on, e^x - 1 by tavrel_exp. NaN gives the NaN
// result, +inf and hi above 709.782712893384 give +inf, -inf and hi below about -745.13
// give -1, and a zero keeps its sign.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   |x|[1e-300,2^-6) 8; [-0.72,0.72] 8; [-40,40] 8; [40,709.78] 8; [-745,-40] 8; edge 8.
static inline tavrel tavrel_expm1(tavrel x);

// ln x, relative error below about 2^-101.5 (at most where 1/8 <= |x - 1| <= 1/4), about
// 2^-105 for 7/8 < hi < 9/8, where the series next to 1 takes over from the Halley step
// (whose absolute error would be too large next to the zero of ln). Zero gives -inf,
// negative values and NaN the NaN result, +inf gives +inf. Outside [2^-980, (1 - 2^-25) 2^1023) e^y leaves
// the range in which x + e^y and the low half of e^y are held in full (e^y is x to about 2^-44 only), so x is
// scaled by a power of two first: ln x = ln(x/4) + 2 ln 2 at the top, ln(x 2^600) - 600 ln 2 at the bottom.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   (0,1e300] 8; [0.5,2] 32; |x-1|<1/8 8; edge 8.
static inline tavrel tavrel_log(tavrel x);

// log2 x = ln x / ln 2: ln x to about 2^-112 relative as a pair and a third part (the
// table-driven logarithm of pow), times the double-double 1/ln 2, so the relative error
// is that of one product, a few units of 2^-106, next to 1 and at the ends of the range
// alike. An exact power of two (lo = 0) gives its exponent exactly, subnormals included.
// Special values as C's log2: +-0 gives -inf, negative values and NaN the NaN result,
// +inf gives +inf.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   [2^-1074,2^1024) 8; [0.5,2] 8; |x-1|<1/8 8; edge 8.
static inline tavrel tavrel_log2(tavrel x);

// log10 x = ln x / ln 10, as tavrel_log2 with the double-double 1/ln 10. The exactly
// representable powers of ten, 1, 10, ..., 10^22 (lo = 0), give their exponent exactly.
// Special values as C's log10: +-0 gives -inf, negative values and NaN the NaN result,
// +inf gives +inf.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   [2^-1074,2^1024) 8; [0.5,2] 8; |x-1|<1/8 8; edge 8.
static inline tavrel tavrel_log10(tavrel x);

// ln(1 + x), accurate relative to the result down to the tiniest x. For |hi| < 2^-7,
// x itself is f in ln(1 + f) = f + g(f), g by the atanh series of tavrel_log (6 terms,
// 2^-116 of the sum; g is below 2^-8 of the result, so its rounding costs under 2^-110).
// Elsewhere 1 + x = u + d exactly, u the pair of its leading parts and |d| <= 2^-105 u
// (error-free sums, no rounding of x is lost), and ln(1 + x) = ln u + d/u with ln u by
// the table-driven logarithm of pow to about 2^-112 as three parts; the last sum rounds
// once. -1 gives -inf, x < -1 and NaN the NaN result, +inf gives +inf, and a zero keeps
// its sign.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   |x|[1e-300,2^-7) 8; [-0.99,8] 8; (-1,-0.99] 8; [8,1e308] 8; edge 8.
static inline tavrel tavrel_log1p(tavrel x);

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
//   b[1e-3,1e3],e[-50,50] 64; |ylnx|[2,700] 8; edge 8.
static inline tavrel tavrel_pow(tavrel base, tavrel exp);

// ---------------------------------------------------------------------------------------
// Their definitions and the steps they share

// The integer k nearest hi 16/ln 2, for hi within the range of tavrel_exp.
static inline double _tavrel_exp_k(double hi) {
  return _tavrel_round_small(_tavrel_fence(hi * 23.083120654223414));  // 16/ln 2, 0x40371547652b82fe
}

// tavrel_lanes::exp_reduce_far on one double, m = floor(k/16) by a shift: (hi + tail) -
// k (ln 2)/16 by the three-part ln 2, for |hi| >= 1 and a finite tail. (With finite parts
// no sum or product of the core arithmetic leaves its common path here, so these are
// tavrel_mul's and the quick sums' bits.)
static inline TAVREL_COLD tavrel _tavrel_exp_reduce_far(double hi, double tail_hi, double tail_lo,
                                                        double k_double) {
  const double m = (double)((int64_t)k_double >> 4);  // floor(k/16), exact
  const tavrel_lanes::dd<tavrel_lanes::scalar_lane> r =
      tavrel_lanes::exp_reduce_far<tavrel_lanes::scalar_lane>(hi, {tail_hi, tail_lo}, k_double, m);
  return tavrel_from_hi_lo(r.hi, r.lo);
}

// The reduction of tavrel_exp for hi within its range: x = k (ln 2)/16 + r, k to *k, by
// the lane forms (tavrel_lanes::exp_reduce, exp_reduce_far) on one double. Below |k| = 256
// by the double-double (ln 2)/16, from 256 on by the three-part ln 2 unless far is 0 (the
// logarithm's Halley step, whose result needs only the absolute error of the two-part
// reduction). An infinite lo gives r = (lo, 0), as the sums of the core arithmetic give
// it once they pass DBL_MAX; with a finite lo neither reduction leaves the common path of
// the core arithmetic, and a NaN lo runs its operations unchanged.
static inline TAVREL_INLINE tavrel _tavrel_exp_reduce(double hi, double lo, int64_t* k, int far = 1) {
  const double k_double = _tavrel_exp_k(hi);
  *k = (int64_t)k_double;  // within -17200 .. 16384
  if (__builtin_expect(_tavrel_is_inf_double(lo), 0)) return tavrel_from_hi_lo(lo, 0.0);
  if (__builtin_expect(far && fabs(k_double) >= 256.0, 0))
    return _tavrel_exp_reduce_far(hi, lo, 0.0, k_double);
  const tavrel_lanes::dd<tavrel_lanes::scalar_lane> r =
      tavrel_lanes::exp_reduce<tavrel_lanes::scalar_lane>({hi, lo}, k_double);
  return tavrel_from_hi_lo(r.hi, r.lo);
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

// e^x, or its two-part-reduction form for the logarithm (far = 0).
static inline TAVREL_INLINE tavrel _tavrel_exp_by(tavrel x, int far) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  if (isnan(hi)) return _tavrel_nan_result();
  if (hi > 709.782712893384) return tavrel_from_hi_lo(INFINITY, 0.0);  // ln(DBL_MAX), 0x40862e42fefa39ef
  if (hi < -745.1332191019411) return tavrel_from_hi_lo(0.0, 0.0);  // 0xc0874910d52d3051
  // The range tests look at hi only; lo first enters in the reduction.
  int64_t k;
  const tavrel r = _tavrel_exp_reduce(hi, lo, &k, far);
  return _tavrel_exp_of_reduced(r, k);
}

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

// e^x - 1 for |hi| >= 40 or NaN (and a reduced argument out of the polynomial's range,
// from a NaN or huge lo): e^x - 1 by tavrel_exp, the -1 below 2^-57 of e^x or e^x below
// 2^-57 of -1, so that exp's error is the whole error. An infinite e^x is the result.
static inline TAVREL_COLD tavrel _tavrel_expm1_by_exp(tavrel x, double hi, double lo) {
  if (isnan(hi) || isnan(lo)) return _tavrel_nan_result();
  const tavrel e = tavrel_exp(x);
  return _tavrel_is_inf_double(_mm_cvtsd_f64(e)) ? e : tavrel_add_d(e, -1.0);
}

static inline tavrel tavrel_expm1(tavrel x) {
  using S = tavrel_lanes::scalar_lane;
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  if (__builtin_expect(!(fabs(hi) < 40.0), 0)) return _tavrel_expm1_by_exp(x, hi, lo);
  if (hi == 0.0 && lo == 0.0) return x;
  const double k = _tavrel_exp_k(hi);  // |k| <= 924
  tavrel_lanes::dd<S> r;
  if (fabs(hi) < 1.0) {
    r = tavrel_lanes::exp_reduce<S>({hi, lo}, k);
  } else {
    double r_hi, r_lo;
    tavrel_extract(_tavrel_exp_reduce_far(hi, lo, 0.0, k), &r_hi, &r_lo);
    r = {r_hi, r_lo};
  }
  if (__builtin_expect(!(fabs(r.hi) < 1.0), 0)) return _tavrel_expm1_by_exp(x, hi, lo);
  const tavrel_lanes::dd<S> em1r = tavrel_lanes::expm1_poly<S>(r);
  if (k == 0.0) return tavrel_from_hi_lo(em1r.hi, em1r.lo);
  // 2^(k/16) = 2^(i/16) 2^m for k = 16 m + i, 0 <= i < 16, each half scaled exactly
  // (|m| <= 58); 2^(k/16) - 1 from its table for |k| <= 16, from 2^(k/16) beyond, where
  // it is at least half of 2^(k/16) - 1 or of 1 and its error stays near 2^-106 of it.
  const int ki = (int)k;
  const double scale = _tavrel_ldexp(1.0, ki >> 4);
  const double* t = _tavrel_exp_table[ki & 15];
  const tavrel_lanes::dd<S> p = {_tavrel_fence(t[0] * scale), _tavrel_fence(t[1] * scale)};
  const tavrel_lanes::dd<S> d = ki >= -16 && ki <= 16
                                    ? tavrel_lanes::dd_const<S>(_tavrel_expm1_table[ki + 16])
                                    : tavrel_lanes::dd_add_d<S>(p, -1.0);
  const tavrel_lanes::dd<S> y = tavrel_lanes::dd_add<S>(tavrel_lanes::dd_mul<S>(p, em1r), d);
  return tavrel_from_hi_lo(y.hi, y.lo);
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
  const tavrel up = _mm_mul_pd(tavrel_from_hi_lo(s, _tavrel_two_sum_err(hi, lo, s)), _mm_set1_pd(0x1p+600));
  double up_hi, up_lo;
  tavrel_extract(up, &up_hi, &up_lo);
  return _tavrel_sub_quick(_tavrel_log_halley(up, up_hi), tavrel_mul(tavrel_from_double(600.0), ln2));
}

// The sum t[0] + t[1] + t[2] renormalised (tavrel_lanes::acc3_result on one double).
static inline tavrel _tavrel_acc3_result(const double* t, double* third) {
  const tavrel_lanes::dd<tavrel_lanes::scalar_lane> r =
      tavrel_lanes::acc3_result<tavrel_lanes::scalar_lane>(t, *third);
  return tavrel_from_hi_lo(r.hi, r.lo);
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
  for (double b : terms) tavrel_lanes::acc3<tavrel_lanes::scalar_lane>(t, b);
  return _tavrel_acc3_result(t, third);
}

// ln x / ln b for a pair x with a positive finite hi, with c the double-double 1/ln b:
// the extended logarithm (within about 2^-112) times c, its third part by c's hi. The
// product's error, a few units of 2^-106 of the result, is the error of the whole.
static inline tavrel _tavrel_log_over(double hi, double lo, const double* c) {
  double third;
  const tavrel y = _tavrel_log_extended(hi, lo, &third);
  return tavrel_add_d(tavrel_mul(y, _tavrel_from_raw(c)), _tavrel_fence(third * c[0]));
}

// The logarithm of the pairs that are not a positive finite hi, but for a zero hi under a
// positive lo (the logarithm of lo, which the callers take): NaN, zeros and negative
// values, +inf, and a zero hi under a NaN lo.
static inline TAVREL_COLD tavrel _tavrel_log_edge(double hi, double lo) {
  if (hi == 0.0 && lo == 0.0) return tavrel_from_hi_lo(-INFINITY, 0.0);
  if (hi == INFINITY) return tavrel_from_hi_lo(INFINITY, 0.0);
  return _tavrel_nan_result();
}

// log2 of a power of two hi with lo = 0: its exponent; NaN for any other hi (the caller
// then takes the general path).
static inline TAVREL_COLD double _tavrel_log2_exact(double hi) {
  uint64_t m;
  int e;
  _tavrel_split_double(hi, &m, &e);
  return m == (UINT64_C(1) << 52) ? (double)(e + 52) : _tavrel_quiet_nan();
}

static inline tavrel tavrel_log2(tavrel x) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  if (__builtin_expect(!(hi > 0.0 && hi <= TAVREL_DBL_MAX), 0)) {
    if (hi == 0.0 && lo > 0.0) return tavrel_log2(tavrel_from_double(lo));
    return _tavrel_log_edge(hi, lo);
  }
  if (lo == 0.0) {
    const double k = _tavrel_log2_exact(hi);
    if (k == k) return tavrel_from_double(k);
  }
  return _tavrel_log_over(hi, lo, _tavrel_inv_ln2_raw);
}

// log10 of hi in [10, 1e22] with lo = 0: k where hi = 10^k (each 10^j for j <= 22 is
// exact, so the products are); NaN where hi is no power of ten.
static inline TAVREL_COLD double _tavrel_log10_exact(double hi) {
  double p = 10.0;
  int k = 1;
  while (p < hi) {
    p = p * 10.0;
    k = k + 1;
  }
  return p == hi ? (double)k : _tavrel_quiet_nan();
}

static inline tavrel tavrel_log10(tavrel x) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  if (__builtin_expect(!(hi > 0.0 && hi <= TAVREL_DBL_MAX), 0)) {
    if (hi == 0.0 && lo > 0.0) return tavrel_log10(tavrel_from_double(lo));
    return _tavrel_log_edge(hi, lo);
  }
  if (lo == 0.0 && hi >= 10.0 && hi <= 1e22) {
    const double k = _tavrel_log10_exact(hi);
    if (k == k) return tavrel_from_double(k);
  }
  return _tavrel_log_over(hi, lo, _tavrel_inv_ln10_raw);
}

// log1p of the pairs whose 1 + x is not a positive finite pair u: NaN, +inf, 1 + x = 0
// (-inf), 1 + x < 0 or -inf (NaN), and a finite x next to the largest pair whose sums
// with 1 rounded past DBL_MAX: there 1/x < 2^-1000 and ln(1 + x) is ln x.
static inline TAVREL_COLD tavrel _tavrel_log1p_edge(double hi, double lo, double u_hi) {
  if (isnan(hi)) return _tavrel_nan_result();
  if (hi == INFINITY) return tavrel_from_hi_lo(INFINITY, 0.0);
  if (hi > 0x1p+1000 && fabs(lo) <= TAVREL_DBL_MAX) {
    double third;
    const tavrel y = _tavrel_log_extended(hi, lo, &third);
    return tavrel_add_d(y, third);
  }
  if (u_hi == 0.0) return tavrel_from_hi_lo(-INFINITY, 0.0);
  return _tavrel_nan_result();
}

static inline tavrel tavrel_log1p(tavrel x) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  if (fabs(hi) < 0x1p-7) {
    if (hi == 0.0 && lo == 0.0) return x;
    return _tavrel_add_quick(x, _tavrel_log1p_tail(x, 6));
  }
  // 1 + hi + lo = u_hi + u_lo + d exactly: two-sums throughout, the last a quick
  // two-sum (|m2| is at most about half an ulp of h).
  double e1, e2, m, d;
  const double s = _tavrel_two_sum(1.0, hi, &e1);
  const double t = _tavrel_two_sum(e1, lo, &e2);
  const double h = _tavrel_two_sum(s, t, &m);
  const double m2 = _tavrel_two_sum(m, e2, &d);
  double u_lo;
  const double u_hi = _tavrel_quick_two_sum(h, m2, &u_lo);
  if (__builtin_expect(!(u_hi > 0.0 && u_hi <= TAVREL_DBL_MAX), 0)) return _tavrel_log1p_edge(hi, lo, u_hi);
  double third;
  const tavrel y = _tavrel_log_extended(u_hi, u_lo, &third);
  return tavrel_add_d(y, third + d / u_hi);
}

// e^(z + z3) for a pair z with 1 <= |hi| <= 746 and a third part z3: the reduction by the
// three-part ln 2 with z's lo and z3 as the tail, then tavrel_exp's polynomial and scaling.
static inline tavrel _tavrel_exp_extended(tavrel z, double z3) {
  double hi, lo;
  tavrel_extract(z, &hi, &lo);
  if (isnan(hi)) return _tavrel_nan_result();  // a NaN low half of the base or exponent
  if (hi > 709.782712893384) return tavrel_from_hi_lo(INFINITY, 0.0);
  if (hi < -745.1332191019411) return tavrel_from_hi_lo(0.0, 0.0);
  // lo and z3 are finite: z's parts are the error-free sums of finite products, and hi is.
  const double k_double = _tavrel_exp_k(hi);
  const tavrel r = _tavrel_exp_reduce_far(hi, lo, z3, k_double);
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
  for (double b : terms) tavrel_lanes::acc3<tavrel_lanes::scalar_lane>(t, b);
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
// Powers of two and ten

// e^(hi + lo) for a pair whose lo is not finite (and hi is): as the value hi + lo, +inf
// for +inf, +0 for -inf and NaN for NaN.
static inline TAVREL_COLD tavrel _tavrel_exp_of_nonfinite(double lo) {
  if (isnan(lo)) return _tavrel_nan_result();
  return tavrel_from_hi_lo(lo > 0.0 ? INFINITY : 0.0, 0.0);
}

// r = x - k/16 for k = round(16 hi): hi - k/16 is exact by Sterbenz's lemma (for k != 0,
// |hi - k/16| <= 1/32 <= |k/16|/2) and 16 hi is exact, so the two-sum with lo makes r
// the exact remainder as a pair, |r| <= 1/32 + |lo|.
static inline tavrel tavrel_exp2(tavrel x) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  if (isnan(hi)) return _tavrel_nan_result();
  if (hi > 1024.0) return tavrel_from_hi_lo(INFINITY, 0.0);
  if (hi < -1075.0) return tavrel_from_hi_lo(0.0, 0.0);
  if (__builtin_expect(!isfinite(lo), 0)) return _tavrel_exp_of_nonfinite(lo);
  const double k_double = _tavrel_round_small(hi * 16.0);  // within -17200 .. 16384
  double r_lo;
  const double r_hi = _tavrel_two_sum(hi - _tavrel_fence(k_double * 0.0625), lo, &r_lo);
  double y_hi, y_lo;
  tavrel_extract(tavrel_mul(tavrel_from_hi_lo(r_hi, r_lo), _tavrel_from_raw(_tavrel_ln2_raw)), &y_hi, &y_lo);
  // |y| <= (ln 2)/32 + a little: tavrel_exp's polynomial range.
  const tavrel_lanes::dd<tavrel_lanes::scalar_lane> e =
      tavrel_lanes::exp_poly<tavrel_lanes::scalar_lane>({y_hi, y_lo});
  return _tavrel_exp_scale(tavrel_from_hi_lo(e.hi, e.lo), (int64_t)k_double);
}

// x ln 10 as a pair plus *third, within 2^-155 relative, with T1, T2, T3 the parts
// T[0..2] of ln 10: p0 + e0 = hi T1 exactly, the parts of about 2^-53 of it (e0, hi T2,
// lo T1) added by two-sums, the rest of about 2^-104 of it (their errors and the products
// of about 2^-106) in plain double, the sum gathered by two-sums and one quick two-sum
// (|p0| far above the rest); only lo T3 (below 2^-210) is left out. The dependent chain
// is short: two two-sums before p0 joins.
static inline tavrel _tavrel_mul_ln10(double hi, double lo, double* third) {
  const double* T = _tavrel_ln10_triple;
  const double p0 = _tavrel_fence(hi * T[0]), p1 = _tavrel_fence(hi * T[1]), p2 = _tavrel_fence(lo * T[0]);
  const double small =
      ((tavrel_exact_mul_err(hi, T[1], p1) + tavrel_exact_mul_err(lo, T[0], p2)) + _tavrel_fence(hi * T[2])) +
      _tavrel_fence(lo * T[1]);
  double me, me2, e, lo1;
  const double m = _tavrel_two_sum(p1, p2, &me);
  const double m2 = _tavrel_two_sum(m, tavrel_exact_mul_err(hi, T[0], p0), &me2);
  const double tail = (me + me2) + small;
  const double z_hi = _tavrel_two_sum(p0, m2, &e);
  const double s = _tavrel_two_sum(e, tail, third);
  const double r_hi = _tavrel_quick_two_sum(z_hi, s, &lo1);
  return tavrel_from_hi_lo(r_hi, lo1);
}

static inline tavrel tavrel_exp10(tavrel x) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  if (isnan(hi)) return _tavrel_nan_result();
  if (hi > 309.0) return tavrel_from_hi_lo(INFINITY, 0.0);
  if (hi < -324.5) return tavrel_from_hi_lo(0.0, 0.0);
  if (__builtin_expect(!isfinite(lo), 0)) return _tavrel_exp_of_nonfinite(lo);
  if (lo == 0.0 && hi >= 0.0 && hi <= 22.0 && hi == (double)(int)hi)
    return tavrel_from_double(_tavrel_pow10_pos_table[(int)hi][0]);  // 10^0 .. 10^22 are doubles
  double z3;
  const tavrel z = _tavrel_mul_ln10(hi, lo, &z3);
  double z_hi, z_lo;
  tavrel_extract(z, &z_hi, &z_lo);
  // Below |z| = 1 the pair alone is within 2^-106 absolute; from 1 on the far reduction
  // takes z3 as the last part of its tail.
  if (fabs(z_hi) < 1.0) return tavrel_exp(z);
  return _tavrel_exp_extended(z, z3);
}
