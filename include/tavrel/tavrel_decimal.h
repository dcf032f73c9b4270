// tavrel_decimal.h — the exact decimal expansion of a double-double: the digits of
// hi + lo, cut or rounded at any decimal position. The one home of those digits:
// tavrel_to_string_prec (tavrel_format.h) truncates them after its nudge, and the streams
// of orv::float128 (float128_text.h) and Python's format (python/text_format.h) round them
// to nearest, ties to even, at any precision.
//
// A finite pair is an integer times a power of two, |hi + lo| = mag 2^exp2, so for every m
// the number |hi + lo| 10^m is an integer T plus a fraction, both found with exact integers
// (tavrel_bigint.h): T's digits, and which of zero, below a half, a half or above a half the
// fraction is. Every rounding at the position 10^-m follows from those two. Past the last
// non-zero digit of the expansion (m above -exp2) the digits are T's followed by zeros,
// which are counted rather than written. Relies on tavrel_bigint.h and tavrel.h.
#pragma once

#include <math.h>
#include <stdint.h>

#include "tavrel.h"
#include "tavrel_bigint.h"

// The exact value of a finite pair: |hi + lo| = mag 2^exp2, and its sign.
typedef struct {
  _tavrel_big mag;
  int exp2;
  int negative;
} _tavrel_exact;

// A buffer of this many characters holds the digits of any T of a pair (at most 1383:
// |hi + lo| 10^1074 < 2^1025 10^1074 < 10^1383), and the one more a rounding can add.
enum { _tavrel_decimal_max_digits = 1400 };

// The fraction |x| 10^m - T, in four classes.
enum { _tavrel_rest_zero, _tavrel_rest_below_half, _tavrel_rest_half, _tavrel_rest_above_half };

// The roundings of |x| 10^m to an integer: down (T itself), to nearest with halves up, to
// nearest with halves to the even integer.
enum { _tavrel_round_down, _tavrel_round_half_up, _tavrel_round_half_even };

// x = hi + lo for finite halves (not normalised ones too), exp2 the exponent of the last set
// bit of the two. The sign is that of the larger half; a zero sum is negative only when
// both halves are zeros and hi is -0 (as tavrel_to_string_prec prints it): halves that
// cancel give +0, as their sum rounds to.
static inline void _tavrel_exact_of_pair(_tavrel_exact* x, double hi, double lo) {
  int scale = 0;
  if (hi != 0.0) scale = _tavrel_last_bit_exp(hi);
  if (lo != 0.0) {
    const int e = _tavrel_last_bit_exp(lo);
    if (hi == 0.0 || e < scale) scale = e;
  }
  x->exp2 = scale;
  x->negative = _tavrel_big_of_pair(&x->mag, hi, lo, scale);
  if (x->mag.n == 0 && lo != 0.0) x->negative = 0;
}

// x = x + 2^q, for x >= 0.
static inline void _tavrel_exact_add_pow2(_tavrel_exact* x, int q) {
  if (x->mag.n == 0) {
    _tavrel_big_set(&x->mag, 1, 0);
    x->exp2 = q;
  } else if (q >= x->exp2) {
    _tavrel_big_add_shifted(&x->mag, 1, q - x->exp2);
  } else {
    _tavrel_big_shl(&x->mag, x->exp2 - q);
    _tavrel_big_add_shifted(&x->mag, 1, 0);
    x->exp2 = q;
  }
}

// Writes the digits of T = floor(|x| 10^m) into out, without leading zeros or a NUL ("" for
// zero), and returns their count, or cap + 1 when there are more than cap; *rest receives
// the class of the fraction |x| 10^m - T. Where m is above -exp2 (and 0) the digits written
// are those of T / 10^*zeros, T's last *zeros digits being zeros; elsewhere *zeros is 0.
// Any m for a pair; for a pair plus the formatter's nudge (exp2 down to -1180), m up to
// 1000, which keeps 2 |x| 10^m 2^-exp2 within the capacity of _tavrel_big.
static inline int _tavrel_decimal_floor(const _tavrel_exact* x, int64_t m, char* out, int cap, int64_t* zeros,
                                        int* rest) {
  *zeros = 0;
  *rest = _tavrel_rest_zero;
  if (x->mag.n == 0) return 0;
  const int64_t m_exact = x->exp2 < 0 ? -(int64_t)x->exp2 : 0;  // |x| 10^m_exact is an integer
  if (m > m_exact) {
    *zeros = m - m_exact;
    m = m_exact;
  }
  if (m < -330) {  // |x| < 10^309: |x| 10^m < 1/2
    *rest = _tavrel_rest_below_half;
    return 0;
  }
  // 2 |x| 10^m = mag 5^m 2^(exp2 + m + 1): floor it, noting whether anything was cut off
  // (floor(floor(a) / b) = floor(a / b) for an integer b > 0), then halve.
  _tavrel_big t;
  _tavrel_big_copy(&t, &x->mag);
  const int k = (int)m;
  if (k >= 0) _tavrel_big_mul_pow5(&t, k);
  const int sh = x->exp2 + k + 1;
  int cut = 0;
  if (sh >= 0)
    _tavrel_big_shl(&t, sh);
  else
    cut = _tavrel_big_shr(&t, -sh);
  if (k < 0) cut |= _tavrel_big_div_pow5(&t, -k);
  const int half = _tavrel_big_bit(&t, 0);
  (void)_tavrel_big_shr(&t, 1);
  *rest = half ? (cut ? _tavrel_rest_above_half : _tavrel_rest_half)
               : (cut ? _tavrel_rest_below_half : _tavrel_rest_zero);
  return _tavrel_big_to_decimal(&t, out, cap);
}

// Rounds the len digits of T in out (from _tavrel_decimal_floor, with its rest) by mode:
// adds one unit where the rounding goes up. Returns the new count (len + 1 when all were
// 9s, or a T of 0 became 1), cap + 1 when that passes cap.
static inline int _tavrel_decimal_round(char* out, int len, int cap, int rest, int mode) {
  int up = 0;
  if (mode == _tavrel_round_half_up)
    up = rest >= _tavrel_rest_half;
  else if (mode == _tavrel_round_half_even)
    up = rest == _tavrel_rest_above_half ||
         (rest == _tavrel_rest_half && len > 0 && ((out[len - 1] - '0') & 1));
  if (!up) return len;
  int i = len - 1;
  while (i >= 0 && out[i] == '9') out[i--] = '0';
  if (i >= 0) {
    out[i]++;
    return len;
  }
  if (len + 1 > cap) return cap + 1;
  for (int j = len; j > 0; --j) out[j] = out[j - 1];
  out[0] = '1';
  return len + 1;
}

// The digits of |x| 10^m rounded to an integer by mode: _tavrel_decimal_floor and then
// _tavrel_decimal_round (the written digits followed by *zeros zeros).
static inline int _tavrel_decimal_digits(const _tavrel_exact* x, int64_t m, int mode, char* out, int cap,
                                         int64_t* zeros) {
  int rest;
  const int len = _tavrel_decimal_floor(x, m, out, cap, zeros, &rest);
  if (len > cap) return len;
  return _tavrel_decimal_round(out, len, cap, rest, mode);
}

// floor(log10 |x|) for x != 0, or a neighbour when |x| lies within about 10^-12 of a
// power of ten (from the leading 64 bits and log10).
static inline int _tavrel_decimal_exponent_guess(const _tavrel_exact* x) {
  const int len = _tavrel_big_bitlen(&x->mag);
  const int pos = len > 64 ? len - 64 : 0;
  const double top = (double)_tavrel_big_bits64(&x->mag, pos);
  return (int)floor(log10(top) + _tavrel_fence((x->exp2 + pos) * 0.30102999566398120));  // log10(2)
}

// The count (>= 1) leading significant digits of |x|, x != 0, rounded by mode, and the
// decimal exponent of the first: |x| rounds to d.ddd... 10^*exp10. Written as by
// _tavrel_decimal_digits: the returned number of digits, then *zeros zeros, count in all.
// A wrong guess of the exponent shows in the number of digits of T and is corrected (each
// step moves the count by one towards the wanted one).
static inline int _tavrel_decimal_leading(const _tavrel_exact* x, int64_t count, int mode, char* out, int cap,
                                          int64_t* zeros, int* exp10) {
  *exp10 = 0;
  *zeros = 0;
  if (x->mag.n == 0) return 0;
  int e = _tavrel_decimal_exponent_guess(x);
  int len = 0, rest = _tavrel_rest_zero;
  for (;;) {
    len = _tavrel_decimal_floor(x, count - 1 - e, out, cap, zeros, &rest);
    if (len > cap) return len;
    const int64_t got = len + *zeros;
    if (got == count) break;
    e += got > count ? 1 : -1;
  }
  len = _tavrel_decimal_round(out, len, cap, rest, mode);
  if (len <= cap && len + *zeros > count) {  // rounded up to a power of ten: 1 and count zeros
    --len;
    ++e;
  }
  *exp10 = e;
  return len;
}
