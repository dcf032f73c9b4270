// tavrel_parse.h — the double-double nearest to a decimal text: the reader behind
// tavrel_from_string (whose grammar and contract tavrel_io.h states). The digits
// are gathered into an exact integer (tavrel_bigint.h) and the pair is rounded from
// exact integer arithmetic; a short mantissa with a small exponent takes the error-free
// product with a power of ten from tavrel_pow10.h instead.
#pragma once

#include <math.h>
#include <stdint.h>

#include "tavrel.h"
#include "tavrel_bigint.h"
#include "tavrel_pow10.h"

// 0 when the first three characters of s1 and s2 agree with 'A'..'Z' folded to lower
// case, non-zero otherwise. Stops at the first difference, so nothing past a NUL in
// s1 is read.
static inline int _tavrel_strncasecmp3(const char* s1, const char* s2) {
  for (int i = 0; i < 3; ++i) {
    int c1 = (unsigned char)s1[i], c2 = (unsigned char)s2[i];
    if (c1 >= 'A' && c1 <= 'Z') c1 += 32;
    if (c2 >= 'A' && c2 <= 'Z') c2 += 32;
    if (c1 != c2) return c1 - c2;
    if (c1 == '\0') return -1;  // both texts end early: still not a match
  }
  return 0;
}

// The double nearest to a * 2^bexp / 10^n (ties to even, subnormals and overflow to
// +inf included), for a >= 0 and n >= 0; a is consumed. A quotient of at least 64 bits is
// formed with the remainder kept as a sticky bit, then rounded once.
static inline double _tavrel_big_round_div10(_tavrel_big* a, int bexp, int n) {
  int bits_a = _tavrel_big_bitlen(a);
  if (bits_a == 0) return 0.0;
  int bits_p = (int)(n * 3.321928094887362) + 1;  // bits of 10^n, give or take one
  int s = 70 + bits_p - bits_a;  // a * 2^s / 10^n has about 70 bits
  int sticky = 0;
  if (s >= 0)
    _tavrel_big_shl(a, s);
  else
    sticky = _tavrel_big_shr_sticky(a, -s);
  for (int m = n; m > 0;) {
    int step = m < 9 ? m : 9;
    sticky |= _tavrel_big_div_small(a, _tavrel_pow10_u32[step]) != 0;
    m -= step;
  }
  int e2 = bexp - s;  // value = (a + sticky fraction) * 2^e2
  int len = _tavrel_big_bitlen(a);
  if (len > 64) {
    sticky |= _tavrel_big_shr_sticky(a, len - 64);
    e2 += len - 64;
    len = 64;
  }
  uint64_t y = a->n > 0 ? a->w[0] : 0;
  if (a->n > 1) y |= (uint64_t)a->w[1] << 32;
  int e_lead = e2 + len - 1;
  int p = e_lead >= -1022 ? 53 : e_lead + 1075;  // bits the double keeps
  int d = len - (p > 0 ? p : 0);  // bits to drop, at least 11 here
  if (d > 64) return 0.0;  // below half the smallest subnormal
  uint64_t m = d == 64 ? 0 : y >> d;
  uint64_t rem = d == 64 ? y : y & ((1ull << d) - 1);
  uint64_t half = 1ull << (d - 1);
  if (rem > half || (rem == half && (sticky || (m & 1)))) m += 1;
  return ldexp((double)m, e2 + d);  // m <= 2^53 is exact; past the range, +inf
}

// The double-double nearest to mant * 10^e (hi = RN(v), lo = RN(v - hi)), from exact
// integer arithmetic; mant > 0 has at most 41 decimal digits and e is such that the
// value lies between 10^-325 and 10^309 (the caller settles the rest).
static inline tavrel _tavrel_nearest_dd(const _tavrel_big* mant, int e) {
  int n = e < 0 ? -e : 0;
  _tavrel_big x = *mant;  // x / 10^n is the value
  if (e > 0) _tavrel_big_scale10(&x, e, 0);
  _tavrel_big t = x;
  double hi = _tavrel_big_round_div10(&t, 0, n);
  if (hi == 0.0 || _tavrel_is_inf_double(hi)) return tavrel_from_hi_lo(hi, 0.0);
  // v - hi = (x * 2^-c - mh * 2^(eh-c) * 10^n) * 2^c / 10^n, with hi = mh * 2^eh
  // and c = min(0, eh) keeping both terms integers.
  int eh;
  double f = frexp(hi, &eh);
  uint64_t mh = (uint64_t)ldexp(f, 53);
  eh -= 53;
  int c = eh < 0 ? eh : 0;
  _tavrel_big t1 = x, t2;
  _tavrel_big_shl(&t1, -c);
  t2.n = 0;
  _tavrel_big_add_shifted(&t2, mh, eh - c, 0);
  _tavrel_big_scale10(&t2, n, 0);
  int cmp = _tavrel_big_cmp(&t1, &t2);
  if (cmp == 0) return tavrel_from_hi_lo(hi, 0.0);
  if (cmp > 0) {
    _tavrel_big_sub(&t1, &t2);
  } else {
    _tavrel_big_sub(&t2, &t1);
    t1 = t2;
  }
  double lo = _tavrel_big_round_div10(&t1, c, n);
  if (cmp < 0) lo = -lo;
  // Near the subnormal range lo can round to exactly half an ulp of an odd hi; the
  // fast two-sum (exact, |hi| > |lo|) gives the pair the form the arithmetic uses.
  double s = hi + lo;
  return tavrel_from_hi_lo(s, lo - (s - hi));
}

// Significant digits kept by the reader; any non-zero digit after them is kept as a
// sticky digit.
#define _TAVREL_KEPT_DIGITS 40

// The value of tavrel_from_string (see tavrel_io.h) for a non-null str.
static inline tavrel _tavrel_parse_text(const char* str) {
  const char* p = str;
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
  int is_neg = 0;
  if (*p == '-') {
    is_neg = 1;
    ++p;
  } else if (*p == '+') {
    ++p;
  }
  if (_tavrel_strncasecmp3(p, "nan") == 0) return tavrel_from_hi_lo(_tavrel_quiet_nan(), 0.0);
  if (_tavrel_strncasecmp3(p, "inf") == 0)
    return tavrel_from_hi_lo(is_neg ? -__builtin_inf() : __builtin_inf(), 0.0);

  // Significant digits into mant, nine at a time through `chunk`; value =
  // mant * 10^dec_exp. Leading zeros only move the point; digits past the kept ones
  // only move it too, and set `dropped` when non-zero.
  _tavrel_big mant;
  mant.n = 0;
  uint32_t chunk = 0;
  int chunk_len = 0, kept = 0, dropped = 0;
  long long dec_exp = 0;
  for (int in_fraction = 0;; ++p) {
    if (*p == '.' && !in_fraction) {
      in_fraction = 1;
      continue;
    }
    if (*p < '0' || *p > '9') break;
    int d = *p - '0';
    if (kept == 0 && d == 0) {
      dec_exp -= in_fraction;
    } else if (kept < _TAVREL_KEPT_DIGITS) {
      chunk = chunk * 10 + (uint32_t)d;
      kept++;
      dec_exp -= in_fraction;
      if (++chunk_len == 9) {
        _tavrel_big_mul_small(&mant, 1000000000u);
        _tavrel_big_add_shifted(&mant, chunk, 0, 0);
        chunk = 0;
        chunk_len = 0;
      }
    } else {
      dec_exp += !in_fraction;
      dropped |= d != 0;
    }
  }
  _tavrel_big_mul_small(&mant, _tavrel_pow10_u32[chunk_len]);
  _tavrel_big_add_shifted(&mant, chunk, 0, 0);
  if (dropped) {  // strictly between mant and mant + 1: round as mant + 1/10
    _tavrel_big_mul_small(&mant, 10);
    _tavrel_big_add_shifted(&mant, 1, 0, 0);
    kept++;
    dec_exp--;
  }

  int exp_neg = 0, exp_val = 0;
  if (*p == 'e' || *p == 'E') {
    ++p;
    if (*p == '-') {
      exp_neg = 1;
      ++p;
    } else if (*p == '+') {
      ++p;
    }
    while (*p >= '0' && *p <= '9') {
      if (exp_val < 100000) exp_val = exp_val * 10 + (*p - '0');  // never above 999999
      ++p;
    }
  }

  tavrel res;
  long long e = dec_exp + (exp_neg ? -exp_val : exp_val);
  if (mant.n == 0) {
    res = tavrel_from_hi_lo(0.0, 0.0);
  } else if (kept + e - 1 > 308) {  // at least 10^309
    res = tavrel_from_hi_lo(__builtin_inf(), 0.0);
  } else if (kept + e < -324) {  // below 10^-324, under half the smallest subnormal
    res = tavrel_from_hi_lo(0.0, 0.0);
  } else if (mant.n <= 2 && e >= 0 && e <= 22 &&
             ((uint64_t)(mant.n > 1 ? mant.w[1] : 0) << 32 | mant.w[0]) <= (1ull << 53)) {
    // A double times an exact power of ten: the error-free product is the answer.
    uint64_t m = (uint64_t)(mant.n > 1 ? mant.w[1] : 0) << 32 | mant.w[0];
    res = tavrel_mul(tavrel_from_double((double)m), _tavrel_pow10_int((int)e));
  } else {
    res = _tavrel_nearest_dd(&mant, (int)e);
  }
  if (is_neg) res = tavrel_sub(tavrel_from_double(0.0), res);
  return res;
}
