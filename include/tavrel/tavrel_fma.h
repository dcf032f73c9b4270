// tavrel_fma.h — the fused multiply-add of double-double values: a b + c rounded once.
#pragma once

#include <math.h>

#include "tavrel_bigint.h"
#include "tavrel_math_common.h"

// ---------------------------------------------------------------------------------------
// The public function

// a b + c rounded once to the nearest double-double: hi the double nearest the exact
// value v (ties to even), lo the double nearest v - hi; so the result is v exactly
// whenever v is a double-double, and otherwise within half an ulp of lo of it (about
// 2^-107 relative, below 2^-1074 absolute in the subnormal range). A v past DBL_MAX gives
// +-inf with lo +0. An exact zero is -0 only when a b and c are zeros of sign -, as in
// IEEE's fma; non-finite halves give what C's fma gives for the high halves (NaN for
// inf 0 and for inf - inf, else the infinity), lo +0.
static inline tavrel tavrel_fma(tavrel a, tavrel b, tavrel c);

// ---------------------------------------------------------------------------------------
// Its definition

// The exponent of the last set bit among the non-zero halves hi and lo (1100 when both
// are zero).
static inline int _tavrel_fma_last_bit(double hi, double lo) {
  int e = 1100;
  if (hi != 0.0) e = _tavrel_last_bit_exp(hi);
  if (lo != 0.0) {
    const int f = _tavrel_last_bit_exp(lo);
    if (f < e) e = f;
  }
  return e;
}

// The exact value by integers: with 2^sa and 2^sb the last bits of a and b, a b is
// (A B) 2^(sa + sb) exactly; c is C 2^sc; both are brought to the smaller of the two
// scales and added or subtracted with their signs, and the sum rounded to the double
// nearest it and the double nearest what that leaves (tavrel_bigint.h), as fmod rounds.
// Every value stays below 2^4300: the product spans at most 2 (1024 + 1074) bits and the
// sum one more.
__attribute__((noinline)) static inline tavrel _tavrel_fma_exact(double ah, double al, double bh, double bl,
                                                                 double ch, double cl) {
  const int sa = _tavrel_fma_last_bit(ah, al), sb = _tavrel_fma_last_bit(bh, bl);
  const int sc = _tavrel_fma_last_bit(ch, cl);
  _tavrel_big x, y, p, q, t;
  // The signs of a zero product and a zero c are those of the high halves.
  int neg_p = signbit(ah) != signbit(bh), neg_c = signbit(ch) != 0;
  int sp = 2200;  // a zero product takes c's scale
  p.n = 0;
  if (sa != 1100 && sb != 1100) {
    const int neg_a = _tavrel_big_of_pair(&x, ah, al, sa), neg_b = _tavrel_big_of_pair(&y, bh, bl, sb);
    _tavrel_big_mul(&p, &x, &y);
    if (p.n != 0) neg_p = neg_a != neg_b;
    sp = sa + sb;
  }
  const int scale = sp < sc ? sp : sc;
  if (p.n != 0) _tavrel_big_shl(&p, sp - scale);
  q.n = 0;
  if (sc != 1100) {
    const int neg = _tavrel_big_of_pair(&q, ch, cl, scale);
    if (q.n != 0) neg_c = neg;
  }
  if (p.n == 0 && q.n == 0) return tavrel_from_hi_lo(neg_p && neg_c ? -0.0 : 0.0, 0.0);
  int neg;
  if (neg_p == neg_c) {
    _tavrel_big_add(&p, &q);
    neg = neg_p;
  } else if (_tavrel_big_cmp(&p, &q) >= 0) {
    _tavrel_big_sub(&p, &q);
    neg = neg_p;
  } else {
    _tavrel_big_sub(&q, &p);
    _tavrel_big_copy(&p, &q);
    neg = neg_c;
  }
  if (p.n == 0) return tavrel_from_hi_lo(0.0, 0.0);  // non-zero terms that cancel: +0
  const double sign = neg ? -1.0 : 1.0;
  int rest_neg;
  const double hi = _tavrel_big_to_double(&p, scale, 0, &t, &rest_neg);
  if (_tavrel_is_inf_double(hi)) return tavrel_from_hi_lo(sign * hi, 0.0);
  double lo = t.n ? _tavrel_big_to_double(&t, scale, 0, NULL, NULL) : 0.0;
  if (rest_neg) lo = -lo;
  return tavrel_from_hi_lo(sign * hi, _tavrel_fence(sign * lo) + 0.0);
}

static inline tavrel tavrel_fma(tavrel a, tavrel b, tavrel c) {
  double ah, al, bh, bl, ch, cl;
  tavrel_extract(a, &ah, &al);
  tavrel_extract(b, &bh, &bl);
  tavrel_extract(c, &ch, &cl);
  if (!(fabs(ah) <= TAVREL_DBL_MAX && fabs(al) <= TAVREL_DBL_MAX && fabs(bh) <= TAVREL_DBL_MAX &&
        fabs(bl) <= TAVREL_DBL_MAX && fabs(ch) <= TAVREL_DBL_MAX && fabs(cl) <= TAVREL_DBL_MAX)) {
    // C's rules on the high halves: a NaN anywhere, or an infinite low half, gives NaN;
    // inf 0 and inf - inf give NaN; otherwise the infinity (of a b where a factor is
    // infinite, else c's).
    if (isnan(ah) || isnan(al) || isnan(bh) || isnan(bl) || isnan(ch) || isnan(cl) ||
        _tavrel_is_inf_double(al) || _tavrel_is_inf_double(bl) || _tavrel_is_inf_double(cl))
      return _tavrel_nan_result();
    if (_tavrel_is_inf_double(ah) || _tavrel_is_inf_double(bh)) {
      if (ah == 0.0 || bh == 0.0) return _tavrel_nan_result();
      const double p = (signbit(ah) != signbit(bh)) ? -INFINITY : INFINITY;
      if (_tavrel_is_inf_double(ch) && ch != p) return _tavrel_nan_result();
      return tavrel_from_hi_lo(p, 0.0);
    }
    return tavrel_from_hi_lo(ch, 0.0);
  }
  return _tavrel_fma_exact(ah, al, bh, bl, ch, cl);
}
