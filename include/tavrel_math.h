// tavrel_math.h — elementary functions of double-double values: exponential, logarithm
// and power, trigonometric and inverse trigonometric, rounding and remainder, hyperbolic.
#pragma once

#include <math.h>
#include <stdint.h>

#include "tavrel.h"
#include "tavrel_consts.h"
#include "tavrel_utils.h"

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
    return x * scale;
  }
  return ldexp(x, m);
}

// tavrel_mul and tavrel_add on two values at once, lane by lane: the values are
// (ah[i], al[i]) and (bh[i], bl[i]) for lanes i = 0, 1. Same operations in the same
// order per lane, without the special cases (the callers keep their operands moderate).
static inline void _tavrel_mul2(__m128d ah, __m128d al, __m128d bh, __m128d bl, __m128d* hi, __m128d* lo) {
  const __m128d split = _mm_set1_pd(134217729.0);  // 2^27 + 1
  const __m128d p = _mm_mul_pd(ah, bh);
  __m128d c = _mm_mul_pd(split, ah);
  const __m128d ahh = _mm_sub_pd(c, _mm_sub_pd(c, ah));
  const __m128d ahl = _mm_sub_pd(ah, ahh);
  c = _mm_mul_pd(split, bh);
  const __m128d bhh = _mm_sub_pd(c, _mm_sub_pd(c, bh));
  const __m128d bhl = _mm_sub_pd(bh, bhh);
  __m128d e = _mm_add_pd(_mm_add_pd(_mm_add_pd(_mm_sub_pd(_mm_mul_pd(ahh, bhh), p), _mm_mul_pd(ahh, bhl)),
                                    _mm_mul_pd(ahl, bhh)),
                         _mm_mul_pd(ahl, bhl));
  e = _mm_add_pd(e, _mm_add_pd(_mm_mul_pd(ah, bl), _mm_mul_pd(al, bh)));
  *hi = _mm_add_pd(p, e);
  *lo = _mm_sub_pd(e, _mm_sub_pd(*hi, p));
}

static inline void _tavrel_add2(__m128d ah, __m128d al, __m128d bh, __m128d bl, __m128d* hi, __m128d* lo) {
  const __m128d s = _mm_add_pd(ah, bh);
  const __m128d v = _mm_sub_pd(s, ah);
  const __m128d e = _mm_add_pd(_mm_sub_pd(ah, _mm_sub_pd(s, v)), _mm_sub_pd(bh, v));
  const __m128d t = _mm_add_pd(e, _mm_add_pd(al, bl));
  *hi = _mm_add_pd(s, t);
  *lo = _mm_sub_pd(t, _mm_sub_pd(*hi, s));
}

// ---------------------------------------------------------------------------------------
// Exponential

// e^x by table-driven reduction: x = k (ln 2)/16 + r with |r| <= about (ln 2)/32, e^r by
// a degree-12 polynomial, times 2^(i/16) from the table for i = k mod 16, scaled by 2^m
// with k = 16m + i. Relative error below about 3e-32 for |x| <= 1, growing with |k|
// because the reduction uses the double-double (ln 2)/16 alone (up to about 1e-29 near
// the ends of the range). NaN gives the NaN result, hi above 709.782712893384 gives +inf,
// hi below -745.1332191019411 gives +0; a result that overflows in the final scaling is
// (+inf, 0). Below about 2.2e-308 each half is rounded to a subnormal by itself.
static inline tavrel tavrel_exp(tavrel x) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  if (isnan(hi)) return _tavrel_nan_result();
  if (hi > 709.782712893384) return tavrel_from_hi_lo(INFINITY, 0.0);  // ln(DBL_MAX), 0x40862e42fefa39ef
  if (hi < -745.1332191019411) return tavrel_from_hi_lo(0.0, 0.0);     // 0xc0874910d52d3051
  // The range tests look at hi only; lo first enters in the reduction.
  const double k_double = _tavrel_round_small(hi * 23.083120654223414);  // 16/ln 2, 0x40371547652b82fe
  const int64_t k = (int64_t)k_double;  // within -17200 .. 16384
  const tavrel kv = tavrel_from_double(k_double);
  const tavrel r = tavrel_sub(x, tavrel_mul(kv, _tavrel_from_raw(_tavrel_ln2_16_raw)));
  const tavrel one = tavrel_from_double(1.0);
  double r_hi, r_lo;
  tavrel_extract(r, &r_hi, &r_lo);
  tavrel er;
  if (fabs(r_hi) < 1.0) {
    // The usual case: |r| < 1 keeps every intermediate below 2, so no special case of
    // tavrel_add or tavrel_mul can arise and their plain operations are run, in lane 0
    // (lane 1 repeats it).
    const __m128d rh = _mm_set1_pd(r_hi), rl = _mm_set1_pd(r_lo);
    __m128d sh = _mm_set1_pd(_tavrel_exp_coefs_n16[10][0]), sl = _mm_set1_pd(_tavrel_exp_coefs_n16[10][1]);
    __m128d ph, pl;
    for (int j = 9; j >= 0; --j) {
      _tavrel_mul2(sh, sl, rh, rl, &ph, &pl);
      _tavrel_add2(_mm_set1_pd(_tavrel_exp_coefs_n16[j][0]), _mm_set1_pd(_tavrel_exp_coefs_n16[j][1]), ph, pl, &sh,
                   &sl);
    }
    _tavrel_mul2(rh, rl, sh, sl, &ph, &pl);
    _tavrel_add2(_mm_set1_pd(1.0), _mm_setzero_pd(), ph, pl, &sh, &sl);
    _tavrel_mul2(rh, rl, sh, sl, &ph, &pl);
    _tavrel_add2(_mm_set1_pd(1.0), _mm_setzero_pd(), ph, pl, &sh, &sl);
    er = _mm_unpacklo_pd(sh, sl);
  } else {
    tavrel s = _tavrel_from_raw(_tavrel_exp_coefs_n16[10]);
    for (int j = 9; j >= 0; --j) s = tavrel_add(_tavrel_from_raw(_tavrel_exp_coefs_n16[j]), tavrel_mul(s, r));
    er = tavrel_add(one, tavrel_mul(r, tavrel_add(one, tavrel_mul(r, s))));
  }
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

// ---------------------------------------------------------------------------------------
// Logarithm and power

// ln x for hi in [2^-980, 2^1023): the libm logarithm of hi, refined by Halley's
// method on e^y - x = 0, y <- y + 2 (x - e^y)/(x + e^y). One step triples the 53
// correct bits; a second step runs only when the first correction exceeds 0.001.
static inline tavrel _tavrel_log_halley(tavrel x, double hi) {
  const tavrel two = tavrel_from_double(2.0);
  tavrel y = tavrel_from_double(log(hi));
  tavrel ey = tavrel_exp(y);
  const tavrel num = tavrel_sub(x, ey);
  const tavrel den = tavrel_add(x, ey);
  const tavrel delta = tavrel_mul(two, tavrel_div(num, den));
  y = tavrel_add(y, delta);
  double dhi, dlo;
  tavrel_extract(delta, &dhi, &dlo);
  if (fabs(dhi) > 0.001) {
    ey = tavrel_exp(y);
    y = tavrel_add(y, tavrel_mul(two, tavrel_div(tavrel_sub(x, ey), tavrel_add(x, ey))));
  }
  return y;
}

// ln x, relative error below about 2^-104. Zero gives -inf, negative values and NaN
// the NaN result, +inf gives +inf. Outside [2^-980, (1 - 2^-25) 2^1023) e^y leaves the
// range in which x + e^y and the low half of e^y are held in full (e^y is x to about
// 2^-44 only), so x is scaled by a power of two first: ln x = ln(x/4) + 2 ln 2 at the
// top, ln(x 2^600) - 600 ln 2 at the bottom.
static inline tavrel tavrel_log(tavrel x) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  if (__builtin_expect(hi >= 0x1p-980 && hi < 0x1.ffffffp+1022, 1)) return _tavrel_log_halley(x, hi);
  if (isnan(hi)) return _tavrel_nan_result();
  if (hi == 0.0 && lo == 0.0) return tavrel_from_hi_lo(-INFINITY, 0.0);
  if (hi < 0.0 || (hi == 0.0 && lo < 0.0)) return _tavrel_nan_result();
  if (_tavrel_is_inf_double(hi)) return tavrel_from_hi_lo(INFINITY, 0.0);
  const tavrel ln2 = _tavrel_from_raw(_tavrel_ln2_raw);
  if (hi >= 1.0) {
    const tavrel quarter = _mm_mul_pd(x, _mm_set1_pd(0.25));
    return tavrel_add(_tavrel_log_halley(quarter, hi * 0.25), _mm_add_pd(ln2, ln2));
  }
  // A tiny hi, or a zero hi under a positive lo: the pair's own sum first.
  const double s = hi + lo;
  const double v = s - hi;
  const tavrel up = _mm_mul_pd(tavrel_from_hi_lo(s, (hi - (s - v)) + (lo - v)), _mm_set1_pd(0x1p+600));
  double up_hi, up_lo;
  tavrel_extract(up, &up_hi, &up_lo);
  return tavrel_sub(_tavrel_log_halley(up, up_hi), tavrel_mul(tavrel_from_double(600.0), ln2));
}

// base^exp = e^(exp ln base), integer exponents included (so 10^2 is not exact).
// Special cases, the first that applies: a zero exponent gives 1 for every base; a base
// of exactly 1 gives 1 for every exponent; a NaN exponent gives the NaN result; a zero
// base gives +-0 or +-inf by the sign of the exponent, negative only for -0 with an odd
// integer exponent; a negative base needs an integral exponent (lo 0, |exp| <= 9e18)
// and takes the sign of its parity, otherwise the NaN result.
static inline tavrel tavrel_pow(tavrel base, tavrel exp) {
  double bhi, blo, ehi, elo;
  tavrel_extract(base, &bhi, &blo);
  tavrel_extract(exp, &ehi, &elo);
  const tavrel one = tavrel_from_double(1.0);
  if (ehi == 0.0 && elo == 0.0) return one;
  if (bhi == 1.0 && blo == 0.0) return one;
  if (isnan(ehi)) return _tavrel_nan_result();
  const double int_bound = 9e18;  // 0x43df399b1438a100; below it the int64 conversion is exact
  if (bhi == 0.0 && blo == 0.0) {
    const double rounded_e = round(ehi);
    int is_odd = 0;
    if (rounded_e == ehi && elo == 0.0 && fabs(rounded_e) <= int_bound)
      is_odd = (int)(((int64_t)rounded_e) & 1);
    const int is_neg_base = _tavrel_signbit(bhi);
    if (ehi < 0.0) return tavrel_from_hi_lo((is_neg_base && is_odd) ? -INFINITY : INFINITY, 0.0);
    if (is_neg_base && is_odd) return tavrel_from_hi_lo(-0.0, -0.0);
    return tavrel_from_hi_lo(0.0, 0.0);
  }
  if (bhi < 0.0 || (bhi == 0.0 && blo < 0.0)) {
    const double rounded_e = round(ehi);
    if (rounded_e == ehi && elo == 0.0 && fabs(rounded_e) <= int_bound) {
      const int64_t e_int = (int64_t)rounded_e;
      const tavrel abs_base = tavrel_abs(base);
      tavrel res = tavrel_exp(tavrel_mul(exp, tavrel_log(abs_base)));
      if (e_int & 1) res = tavrel_neg(res);
      return res;
    }
    return _tavrel_nan_result();
  }
  return tavrel_exp(tavrel_mul(exp, tavrel_log(base)));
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
  const double m = frexp(fabs(d), &e);              // |d| = m 2^e, 1/2 <= m < 1
  const uint64_t M = (uint64_t)ldexp(m, 53);        // exact
  const int64_t E = (int64_t)e - 53;                // |d| = M 2^E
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
    f = tavrel_add(f, tavrel_from_double(top));
    f = tavrel_add(f, tavrel_from_double(bottom));
  }
  tavrel res = tavrel_mul(f, _tavrel_from_raw(_tavrel_pi_over_2_raw));
  if (negative) res = tavrel_neg(res);
  *r = res;
}

// sin x to *s and cos x to *c, both always written. x = k pi/2 + r with the
// double-double pi/2 while |x 2/pi| < 2^52 and |r| >= |k| 2^-33 (the absolute error of
// r is below |k| 2^-104, so its relative error stays below 2^-71), by the exact
// reduction above otherwise; then a degree-25 sine and a degree-24 cosine polynomial
// in r, picked and signed by the quadrant k mod 4. NaN or infinite halves give the
// NaN result in both; sin(+-0) is +-0.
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
  int large = fabs(hi) > 9e18;  // 0x43df399b1438a100
  if (!large) {
    const tavrel x_scaled = tavrel_mul(x, _tavrel_from_raw(_tavrel_two_over_pi_raw));
    double x_scaled_hi, x_scaled_lo;
    tavrel_extract(x_scaled, &x_scaled_hi, &x_scaled_lo);
    // From 2^52 on the nearest integer to x_scaled_hi is no longer the nearest to x 2/pi.
    large = fabs(x_scaled_hi) >= 0x1p52;
    if (!large) {
      const double k_double = _tavrel_round_small(x_scaled_hi);
      const int64_t k = (int64_t)k_double;
      r = tavrel_sub(x, tavrel_mul(tavrel_from_double(k_double), _tavrel_from_raw(_tavrel_pi_over_2_raw)));
      q = (int)(k % 4);
      if (q < 0) q = q + 4;
      // The absolute error of r is below |k| 2^-104 (measured 2^-104.3): relative to
      // an r below |k| 2^-33 it could exceed 2^-71, so such r are reduced exactly.
      large = fabs(_mm_cvtsd_f64(r)) * 0x1p+33 < fabs(k_double);
    }
  }
  if (large) _tavrel_reduce_large(hi, lo, &r, &q);
  const tavrel rsq = tavrel_mul(r, r);
  // The two polynomials side by side, the sine's in lane 0 and the cosine's in lane 1:
  //   s_sin = a_11, s_sin = a_j + s_sin rsq (j = 10 .. 0), sin_r = r (1 + rsq s_sin)
  //   s_cos = b_11, s_cos = b_j + s_cos rsq (j = 10 .. 0), cos_r = 1 + rsq s_cos
  // every step the operations of tavrel_add and tavrel_mul in their order. |r| stays
  // below about 1, so none of their special cases can arise.
  double rsq_hi, rsq_lo;
  tavrel_extract(rsq, &rsq_hi, &rsq_lo);
  const __m128d rh = _mm_set1_pd(rsq_hi), rl = _mm_set1_pd(rsq_lo);
  __m128d ph, pl;
  __m128d sh = _mm_set_pd(_tavrel_cos_coefs_n4[11][0], _tavrel_sin_coefs_n4[11][0]);
  __m128d sl = _mm_set_pd(_tavrel_cos_coefs_n4[11][1], _tavrel_sin_coefs_n4[11][1]);
  for (int j = 10; j >= 0; --j) {
    _tavrel_mul2(sh, sl, rh, rl, &ph, &pl);
    _tavrel_add2(_mm_set_pd(_tavrel_cos_coefs_n4[j][0], _tavrel_sin_coefs_n4[j][0]),
                 _mm_set_pd(_tavrel_cos_coefs_n4[j][1], _tavrel_sin_coefs_n4[j][1]), ph, pl, &sh, &sl);
  }
  _tavrel_mul2(rh, rl, sh, sl, &ph, &pl);
  _tavrel_add2(_mm_set1_pd(1.0), _mm_set1_pd(0.0), ph, pl, &sh, &sl);
  const tavrel sin_r = tavrel_mul(r, _mm_unpacklo_pd(sh, sl));
  const tavrel cos_r = _mm_unpackhi_pd(sh, sl);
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

static inline tavrel tavrel_sin(tavrel x) {
  tavrel s, c;
  tavrel_sincos(x, &s, &c);
  return s;
}

static inline tavrel tavrel_cos(tavrel x) {
  tavrel s, c;
  tavrel_sincos(x, &s, &c);
  return c;
}

// sin x / cos x; a cosine of exactly zero is left to the division.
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
  const tavrel term = tavrel_sub(tavrel_mul(x, cy), sy);
  y = tavrel_add(y, tavrel_mul(cy, term));
  return y;
}

// atan x; |hi| > 1 folds onto pi/2 - atan(1/|x|) and takes the sign of x. +-inf gives
// +-pi/2, NaN the NaN result, +-0 itself.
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
    const tavrel res = tavrel_sub(pi_over_2, atan_inv);
    return hi > 0.0 ? res : tavrel_neg(res);
  }
  return _tavrel_atan_near_zero(x);
}

// The angle of the point (x, y), in [-pi, pi]. Zeros follow the signs of the hi halves
// as in C (atan2(+-0, -0) = +-pi, atan2(+-0, +0) = +-0), and so do infinities:
// atan2(+-inf, +inf) = +-pi/4, atan2(+-inf, -inf) = +-3pi/4, atan2(+-inf, finite) =
// +-pi/2, atan2(y, +inf) = +-0 and atan2(y, -inf) = +-pi for finite y, and a negative
// x with a zero y gives +-pi.
static inline tavrel tavrel_atan2(tavrel y, tavrel x) {
  double yhi, ylo, xhi, xlo;
  tavrel_extract(y, &yhi, &ylo);
  tavrel_extract(x, &xhi, &xlo);
  const tavrel pi = _tavrel_from_raw(_tavrel_pi_raw);
  if (isnan(yhi) || isnan(xhi)) return _tavrel_nan_result();
  if (_tavrel_is_inf_double(yhi)) {
    double factor = 0.5;                                // +-pi/2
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
  if (xhi < 0.0 && yhi >= 0.0) return tavrel_add(tavrel_atan(tavrel_div(y, x)), pi);
  if (xhi < 0.0 && yhi < 0.0) return tavrel_sub(tavrel_atan(tavrel_div(y, x)), pi);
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

// 1 - x^2 for |x| <= 1. The product x x drops lo^2, which matters only next to +-1,
// where 1 - x^2 is tiny: from |hi| >= 1 - 2^-31 on it is formed as (1 - |x|)(1 + |x|),
// 1 - |x| exactly (elsewhere the dropped term is below 2^-78 of the result).
static inline tavrel _tavrel_one_minus_square(tavrel x, double hi) {
  const tavrel one = tavrel_from_double(1.0);
  if (fabs(hi) < 0x1.fffffffcp-1) return tavrel_sub(one, tavrel_mul(x, x));
  const tavrel abs_x = hi > 0.0 ? x : tavrel_neg(x);
  return tavrel_mul(tavrel_sub(one, abs_x), tavrel_add(one, abs_x));
}

// asin x = atan(x / sqrt(1 - x^2)); exact +-pi/2 at +-1, the NaN result outside [-1, 1].
static inline tavrel tavrel_asin(tavrel x) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  if (_tavrel_outside_unit(hi, lo)) return _tavrel_nan_result();
  const tavrel pi = _tavrel_from_raw(_tavrel_pi_raw);
  if (hi == 1.0 && lo == 0.0) return tavrel_mul(pi, tavrel_from_double(0.5));
  if (hi == -1.0 && lo == 0.0) return tavrel_mul(pi, tavrel_from_double(-0.5));
  const tavrel denom = tavrel_sqrt(_tavrel_one_minus_square(x, hi));
  return tavrel_atan(tavrel_div(x, denom));
}

// acos x = atan(sqrt(1 - x^2) / x) for x > 0 and pi - atan(sqrt(1 - x^2) / -x) otherwise;
// exact 0, pi/2 and pi at 1, 0 and -1, the NaN result outside [-1, 1].
static inline tavrel tavrel_acos(tavrel x) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  if (_tavrel_outside_unit(hi, lo)) return _tavrel_nan_result();
  const tavrel pi = _tavrel_from_raw(_tavrel_pi_raw);
  if (hi == 1.0 && lo == 0.0) return tavrel_from_hi_lo(0.0, 0.0);
  if (hi == -1.0 && lo == 0.0) return pi;
  if (hi == 0.0 && lo == 0.0) return tavrel_mul(pi, tavrel_from_double(0.5));
  const tavrel num = tavrel_sqrt(_tavrel_one_minus_square(x, hi));
  if (hi > 0.0 || (hi == 0.0 && lo > 0.0)) return tavrel_atan(tavrel_div(num, x));
  const tavrel neg_x = tavrel_neg(x);
  return tavrel_sub(pi, tavrel_atan(tavrel_div(num, neg_x)));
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
  if (hi < 0.0 || (hi == 0.0 && lo < 0.0)) return tavrel_ceil(tavrel_sub(x, half));
  return tavrel_floor(tavrel_add(x, half));
}

// a - trunc(a/b) b, with the sign of a and a magnitude below |b| (fmod(10, 0.1) with the
// double 0.1 is about 0.09999999999999945, as in C). Exact while the quotient is small;
// the absolute error grows as |a| 2^-104. fmod(a, +-inf) is a for finite a;
// fmod(a, 0) and fmod(+-inf, b) are NaN.
static inline tavrel tavrel_fmod(tavrel a, tavrel b) {
  double ahi, alo, bhi, blo;
  tavrel_extract(a, &ahi, &alo);
  tavrel_extract(b, &bhi, &blo);
  if (_tavrel_is_inf_double(bhi) && !isnan(ahi) && !_tavrel_is_inf_double(ahi)) return a;
  const tavrel quotient = tavrel_div(a, b);
  const tavrel t = tavrel_trunc(quotient);
  return tavrel_sub(a, tavrel_mul(t, b));
}

// ---------------------------------------------------------------------------------------
// Hyperbolic functions
//
// One exponential e^x and its reciprocal e^-x; sinh and tanh use x + x^3/6 + x^5/120 and
// x - x^3/3 + (2/15) x^5 below 1e-4, where e^x - e^-x would cancel. Where e^x or e^-x
// leaves the double range (|x| beyond about 709.78), e^-|x| is negligible beside e^|x|:
// sinh and cosh become +-e^(|x| - ln 2), finite up to |x| of about 710.4758, and tanh is
// +-1. Below -672 the low half of e^x would be subnormal, so sinh and cosh are taken
// from -x by their parity. No argument other than NaN gives NaN; a NaN argument comes
// back itself; sinh and tanh keep the sign of a zero.

// e^(|x| - ln 2) = e^|x| / 2 without forming e^|x|, which may overflow.
static inline tavrel _tavrel_half_exp_abs(tavrel x, double hi) {
  const tavrel abs_x = hi > 0.0 ? x : tavrel_neg(x);
  return tavrel_exp(tavrel_sub(abs_x, _tavrel_from_raw(_tavrel_ln2_raw)));
}

// True when e^x or e^-x has left the double range (the reciprocal of a subnormal e^x
// overflows too).
static inline int _tavrel_exp_pair_out_of_range(tavrel ex, tavrel emx) {
  return _tavrel_is_inf_double(_mm_cvtsd_f64(ex)) || _tavrel_is_inf_double(_mm_cvtsd_f64(emx));
}

static inline tavrel tavrel_sinh(tavrel x) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  if (isnan(hi)) return x;
  if (_tavrel_is_inf_double(hi)) return x;
  if (hi < -672.0) {
    const tavrel r = tavrel_sinh(tavrel_neg(x));
    return _tavrel_is_inf_double(_mm_cvtsd_f64(r)) ? tavrel_from_hi_lo(-INFINITY, 0.0) : tavrel_neg(r);
  }
  if (fabs(hi) < 0.0001) {  // 0x3f1a36e2eb1c432d
    if (hi == 0.0 && lo == 0.0) return x;
    const tavrel x2 = tavrel_mul(x, x);
    const tavrel x3 = tavrel_mul(x2, x);
    const tavrel x5 = tavrel_mul(x3, x2);
    const tavrel term2 = tavrel_div(x3, tavrel_from_double(6.0));
    const tavrel term3 = tavrel_div(x5, tavrel_from_double(120.0));
    return tavrel_add(tavrel_add(x, term2), term3);
  }
  const tavrel ex = tavrel_exp(x);
  const tavrel emx = tavrel_div(tavrel_from_double(1.0), ex);
  if (_tavrel_exp_pair_out_of_range(ex, emx)) {
    const tavrel h = _tavrel_half_exp_abs(x, hi);
    if (_tavrel_is_inf_double(_mm_cvtsd_f64(h))) return tavrel_from_hi_lo(hi > 0.0 ? INFINITY : -INFINITY, 0.0);
    return hi > 0.0 ? h : tavrel_neg(h);
  }
  return tavrel_mul(tavrel_sub(ex, emx), tavrel_from_double(0.5));
}

static inline tavrel tavrel_cosh(tavrel x) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  if (isnan(hi)) return x;
  if (_tavrel_is_inf_double(hi)) return tavrel_from_hi_lo(INFINITY, 0.0);
  if (hi < -672.0) return tavrel_cosh(tavrel_neg(x));
  const tavrel ex = tavrel_exp(x);
  const tavrel emx = tavrel_div(tavrel_from_double(1.0), ex);
  if (_tavrel_exp_pair_out_of_range(ex, emx)) return _tavrel_half_exp_abs(x, hi);
  return tavrel_mul(tavrel_add(ex, emx), tavrel_from_double(0.5));
}

static inline tavrel tavrel_tanh(tavrel x) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  if (isnan(hi)) return x;
  if (_tavrel_is_inf_double(hi)) return tavrel_from_double(hi > 0.0 ? 1.0 : -1.0);
  if (fabs(hi) < 0.0001) {
    if (hi == 0.0 && lo == 0.0) return x;
    const tavrel x2 = tavrel_mul(x, x);
    const tavrel x3 = tavrel_mul(x2, x);
    const tavrel x5 = tavrel_mul(x3, x2);
    const tavrel term2 = tavrel_div(x3, tavrel_from_double(-3.0));
    const tavrel term3 = tavrel_mul(x5, tavrel_from_double(0.13333333333333333));  // 2/15, 0x3fc1111111111111
    return tavrel_add(tavrel_add(x, term2), term3);
  }
  const tavrel ex = tavrel_exp(x);
  const tavrel emx = tavrel_div(tavrel_from_double(1.0), ex);
  if (_tavrel_exp_pair_out_of_range(ex, emx)) return tavrel_from_double(hi > 0.0 ? 1.0 : -1.0);
  return tavrel_div(tavrel_sub(ex, emx), tavrel_add(ex, emx));
}
