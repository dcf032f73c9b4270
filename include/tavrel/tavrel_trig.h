// tavrel_trig.h — sine, cosine and tangent of double-double values.
#pragma once

#include <math.h>
#include <stdint.h>

#include "tavrel_math_common.h"

// ---------------------------------------------------------------------------------------
// The public functions

// sin x to *s and cos x to *c, both always written. x = k pi/2 + r with the
// double-double pi/2 where |r| >= |k|/4, the three-part pi/2 where |k|/4 > |r| >=
// |k| 2^-33, by the exact reduction (Payne and Hanek) otherwise (|x 2/pi| >= 2^52 included), r
// within 2^-101 relative in each (_tavrel_sincos_reduce); then a degree-25 sine and a
// degree-24 cosine polynomial in r, picked and signed by the quadrant k mod 4. NaN or infinite halves give
// the NaN result in both; sin(+-0) is +-0.
static inline void tavrel_sincos(tavrel x, tavrel* s, tavrel* c);

// sin x: the sine half of tavrel_sincos.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   [-pi/4,pi/4] 8; [-100,100] 40; [1e3,1e15] 16; near k pi/2 8; [2^53,2^1024) 8; fixed_large 8;
//   edge 8; reduction 40.
static inline tavrel tavrel_sin(tavrel x);

// cos x: the cosine half of tavrel_sincos.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   [-pi/4,pi/4] 8; [-100,100] 40; [1e3,1e15] 16; near k pi/2 8; [2^53,2^1024) 8; fixed_large 8;
//   edge 8; reduction 40.
static inline tavrel tavrel_cos(tavrel x);

// sin x / cos x; a cosine of exactly zero is left to the division.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   [-pi/4,pi/4] 8; [-100,100] 56; [1e3,1e15] 16; near k pi/2 8; [2^53,2^1024) 8; fixed_large 8;
//   edge 8; reduction 56.
static inline tavrel tavrel_tan(tavrel x);

// ---------------------------------------------------------------------------------------
// Their definitions and the steps they share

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
  uint64_t M;
  int e;
  (void)_tavrel_split_double(d, &M, &e);
  const int64_t E = e;  // |d| = M 2^E, M a 53-bit integer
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
// (tavrel_lanes::reduce_pi_over_2, within 2^-105.99 relative for 1 <= |k| <= 2^33) while
// |r| >= |k| 2^-33, and exactly otherwise: then this returns non-zero, with *r and *q not
// to be used, and x needs _tavrel_reduce_large instead. Both reductions are the lane forms
// on one double, from the same products k pi/2: for the finite x of its callers they are
// tavrel_mul's and _tavrel_sub_quick's operations on their common path, as the vector
// kernels run them.
static inline TAVREL_INLINE int _tavrel_sincos_reduce(tavrel x, double hi, tavrel* r, int* q) {
  using S = tavrel_lanes::scalar_lane;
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
      const tavrel_lanes::dd<S> x_dd = {hi, _mm_cvtsd_f64(_mm_unpackhi_pd(x, x))};
      const tavrel_lanes::pi_over_2_products<S> k_pi_over_2 = tavrel_lanes::pi_over_2_times<S>(k_double);
      if (k_abs < 4.0) {
        const tavrel_lanes::dd<S> r2 = tavrel_lanes::reduce_pi_over_2_dd<S>(x_dd, k_pi_over_2);
        *r = tavrel_from_hi_lo(r2.hi, r2.lo);
        if (!(fabs(r2.hi) * 4.0 < k_abs)) return 0;
      }
      const tavrel_lanes::dd<S> r3 = tavrel_lanes::reduce_pi_over_2<S>(x_dd, k_double, k_pi_over_2);
      *r = tavrel_from_hi_lo(r3.hi, r3.lo);
      large = fabs(r3.hi) * 0x1p+33 < k_abs;
    }
  }
  return large;
}

// The end of tavrel_sincos: h holds r^-1 sin r (lane 0) and cos r (lane 1) as
// tavrel_lanes::sincos_poly_paired gives them; sin x and cos x are picked from sin r and
// cos r by the quadrant q (0 to 3):
//   q        0       1       2       3
//   sin x    sin r   cos r  -sin r  -cos r
//   cos x    cos r  -sin r  -cos r   sin r
// An odd q exchanges the two; sin x is negated where bit 1 of q is set, cos x where bits 0
// and 1 differ (the vector kernels' by_quadrant, on the bits of k).
static inline TAVREL_INLINE void _tavrel_sincos_finish(tavrel r, int q,
                                                       tavrel_lanes::dd<tavrel_lanes::sse2_lanes> h,
                                                       tavrel* s, tavrel* c) {
  const tavrel sin_r = tavrel_mul(r, _mm_unpacklo_pd(h.hi, h.lo));
  const tavrel cos_r = _mm_unpackhi_pd(h.hi, h.lo);
  const int odd = q & 1;
  const tavrel s_pick = odd ? cos_r : sin_r, c_pick = odd ? sin_r : cos_r;
  *s = q & 2 ? tavrel_neg(s_pick) : s_pick;
  *c = (q ^ (q >> 1)) & 1 ? tavrel_neg(c_pick) : c_pick;
}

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

static inline tavrel tavrel_tan(tavrel x) {
  tavrel s, c;
  tavrel_sincos(x, &s, &c);
  return tavrel_div(s, c);
}
