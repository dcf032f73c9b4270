// tavrel_parse.h — decimal text to double-double: the one grammar of a decimal number
// and the reader that gives the double-double nearest to what it read. The grammar is
// _tavrel_scan_step, one character at a time, with two acceptances: the lenient one of
// tavrel_from_string (tavrel_io.h) and the strict one of orv::parse, orv::float128(text)
// and operator>> (float128_text.h) and of Python's Float128(text) (python/bind_float128.h).
// The digits are gathered into an exact integer (tavrel_bigint.h) and the pair is rounded
// from exact integer arithmetic; a short mantissa with a small exponent takes the
// error-free product with a power of ten from tavrel_pow10.h instead.
#pragma once

#include <math.h>
#include <stddef.h>
#include <stdint.h>

#include "tavrel.h"
#include "tavrel_bigint.h"
#include "tavrel_pow10.h"

// ---------------------------------------------------------------------------------
// The grammar
//
//   number   = [sign] mantissa [exponent] | [sign] word
//   mantissa = digits ["." [digits]] | "." digits
//   exponent = ("e" | "E") [sign] digits
//   word     = "inf" | "infinity" | "nan", letters in any case
//
// Strict: the text is a number and nothing else; no white space, no digit separators,
// no hexadecimal. Lenient (the C reader): white space (space, tab, LF, CR) may come
// first, a word ends after its first three letters ("infinity" reads as "inf" and the
// rest is left, as is "ny" of "nanny"), and whatever was read of a number counts ("1e"
// reads as 1, "-" and "" as 0); a caller takes the longest prefix.

// Where the scanner stands: what the characters read so far are.
enum {
  _tavrel_scan_start,  // nothing (lenient: white space)
  _tavrel_scan_sign,  // a sign
  _tavrel_scan_int,  // integer digits
  _tavrel_scan_point,  // a point, no digit yet
  _tavrel_scan_frac,  // a point and at least one digit of the mantissa
  _tavrel_scan_exp_mark,  // a mantissa and 'e' or 'E'
  _tavrel_scan_exp_sign,  // and the exponent's sign
  _tavrel_scan_exp,  // exponent digits
  _tavrel_scan_word  // letters of "inf", "infinity" or "nan"
};

typedef struct {
  int state;
  int strict;  // 1 for the strict grammar, 0 for the lenient one
  int word;  // 'i' or 'n' in a word
  int letters;  // the word's letters read
} _tavrel_scanner;

static inline void _tavrel_scan_init(_tavrel_scanner* sc, int strict) {
  sc->state = _tavrel_scan_start;
  sc->strict = strict;
  sc->word = 0;
  sc->letters = 0;
}

// Whether the character c (an unsigned char's value, or negative for none) continues the
// number read so far; when it does, the scanner moves past it.
static inline int _tavrel_scan_step(_tavrel_scanner* sc, int c) {
  const int digit = c >= '0' && c <= '9';
  const int lower = c >= 'A' && c <= 'Z' ? c + 32 : c;
  switch (sc->state) {
    case _tavrel_scan_start:
      if (!sc->strict && (c == ' ' || c == '\t' || c == '\n' || c == '\r')) return 1;
      if (c == '+' || c == '-') {
        sc->state = _tavrel_scan_sign;
        return 1;
      }
      // fall through
    case _tavrel_scan_sign:  // the first character of the number proper
      if (digit) {
        sc->state = _tavrel_scan_int;
      } else if (c == '.') {
        sc->state = _tavrel_scan_point;
      } else if (lower == 'i' || lower == 'n') {
        sc->state = _tavrel_scan_word;
        sc->word = lower;
        sc->letters = 1;
      } else {
        return 0;
      }
      return 1;
    case _tavrel_scan_int:
    case _tavrel_scan_frac:
      if (digit) return 1;
      if (c == '.' && sc->state == _tavrel_scan_int) {
        sc->state = _tavrel_scan_frac;
        return 1;
      }
      if (lower == 'e') {
        sc->state = _tavrel_scan_exp_mark;
        return 1;
      }
      return 0;
    case _tavrel_scan_point:
      if (!digit) return 0;
      sc->state = _tavrel_scan_frac;
      return 1;
    case _tavrel_scan_exp_mark:
      if (c == '+' || c == '-') {
        sc->state = _tavrel_scan_exp_sign;
        return 1;
      }
      // fall through
    case _tavrel_scan_exp_sign:
    case _tavrel_scan_exp:
      if (!digit) return 0;
      sc->state = _tavrel_scan_exp;
      return 1;
    case _tavrel_scan_word: {
      const char* w = sc->word == 'i' ? "infinity" : "nan";
      if (!sc->strict && sc->letters == 3) return 0;
      if (w[sc->letters] == '\0' || lower != w[sc->letters]) return 0;
      sc->letters++;
      return 1;
    }
    default:
      return 0;
  }
}

// Whether no character can continue what was read: a word in full.
static inline int _tavrel_scan_closed(const _tavrel_scanner* sc) {
  return sc->state == _tavrel_scan_word && (sc->letters == (sc->strict && sc->word == 'i' ? 8 : 3));
}

// Whether the characters read form a number of the strict grammar.
static inline int _tavrel_scan_complete(const _tavrel_scanner* sc) {
  switch (sc->state) {
    case _tavrel_scan_int:
    case _tavrel_scan_frac:
    case _tavrel_scan_exp:
      return 1;
    case _tavrel_scan_word:
      return sc->letters == 3 || (sc->word == 'i' && sc->letters == 8);
    default:
      return 0;
  }
}

// ---------------------------------------------------------------------------------
// The value

// The double nearest to a * 2^bexp / 10^n (ties to even, subnormals and overflow to
// +inf included), for a >= 0 and n >= 0; a is consumed. A quotient of about 70 bits is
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
    sticky = _tavrel_big_shr(a, -s);
  sticky |= _tavrel_big_div_pow10(a, n);
  return _tavrel_big_to_double(a, bexp - s, sticky, NULL, NULL);  // value = (a + sticky) * 2^(bexp - s)
}

// The double-double nearest to mant * 10^e (hi = RN(v), lo = RN(v - hi)), from exact
// integer arithmetic; mant > 0 has at most 41 decimal digits and e is such that the
// value lies between 10^-325 and 10^309 (the caller settles the rest).
static inline tavrel _tavrel_nearest_dd(const _tavrel_big* mant, int e) {
  int n = e < 0 ? -e : 0;
  _tavrel_big x;  // x / 10^n is the value
  _tavrel_big_copy(&x, mant);
  if (e > 0) _tavrel_big_mul_pow10(&x, e);
  _tavrel_big t;
  _tavrel_big_copy(&t, &x);
  double hi = _tavrel_big_round_div10(&t, 0, n);
  if (hi == 0.0 || _tavrel_is_inf_double(hi)) return tavrel_from_hi_lo(hi, 0.0);
  // v - hi = (x * 2^-c - mh * 2^(eh-c) * 10^n) * 2^c / 10^n, with hi = mh * 2^eh
  // and c = min(0, eh) keeping both terms integers.
  uint64_t mh;
  int eh;
  (void)_tavrel_split_double(hi, &mh, &eh);
  int c = eh < 0 ? eh : 0;
  _tavrel_big t1, t2;
  _tavrel_big_copy(&t1, &x);
  _tavrel_big_shl(&t1, -c);
  _tavrel_big_set(&t2, mh, eh - c);
  _tavrel_big_mul_pow10(&t2, n);
  int cmp = _tavrel_big_cmp(&t1, &t2);
  if (cmp == 0) return tavrel_from_hi_lo(hi, 0.0);
  if (cmp > 0) {
    _tavrel_big_sub(&t1, &t2);
  } else {
    _tavrel_big_sub(&t2, &t1);
    _tavrel_big_copy(&t1, &t2);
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
static const int _tavrel_kept_digits = 40;

// What _tavrel_read_number read.
typedef struct {
  size_t used;  // the characters that continue the number
  int complete;  // whether they form a number of the strict grammar
  int negative;  // whether the number began with '-'
} _tavrel_read_info;

// Reads a number from text[0..size) under the strict or the lenient grammar, stopping at
// the first character that cannot continue it (size = SIZE_MAX: at the latest at the
// NUL, never past it), and returns the double-double nearest to what it read: NaN for
// "nan", +-inf for "inf", and for digits the nearest pair (too large gives +-inf with lo
// 0, too small 0). The sign is applied by subtraction from +0, so "-0" gives +0.
// Whatever was read without forming a number gives 0 (lenient prefixes such as "1e" keep
// their value). The first _tavrel_kept_digits significant digits are kept, with a sticky
// digit for anything non-zero after them; the work is linear in the text length.
static inline tavrel _tavrel_read_number(const char* text, size_t size, int strict, _tavrel_read_info* info) {
  _tavrel_scanner sc;
  _tavrel_scan_init(&sc, strict);
  // Significant digits into mant, nine at a time through `chunk`; value =
  // mant * 10^dec_exp. Leading zeros only move the point; digits past the kept ones
  // only move it too, and set `dropped` when non-zero.
  _tavrel_big mant;
  mant.n = 0;
  uint32_t chunk = 0;
  int chunk_len = 0, kept = 0, dropped = 0, is_neg = 0, exp_neg = 0, exp_val = 0;
  long long dec_exp = 0;
  size_t i = 0;
  for (; i < size; ++i) {
    const int c = (unsigned char)text[i];
    if (!_tavrel_scan_step(&sc, c)) break;
    if (sc.state == _tavrel_scan_int || (sc.state == _tavrel_scan_frac && c != '.')) {
      const int d = c - '0', in_fraction = sc.state == _tavrel_scan_frac;
      if (kept == 0 && d == 0) {
        dec_exp -= in_fraction;
      } else if (kept < _tavrel_kept_digits) {
        chunk = chunk * 10 + (uint32_t)d;
        kept++;
        dec_exp -= in_fraction;
        if (++chunk_len == 9) {
          _tavrel_big_mul_add(&mant, 1000000000u, chunk);
          chunk = 0;
          chunk_len = 0;
        }
      } else {
        dec_exp += !in_fraction;
        dropped |= d != 0;
      }
    } else if (sc.state == _tavrel_scan_exp) {
      if (exp_val < 100000) exp_val = exp_val * 10 + (c - '0');  // never above 999999
    } else if (sc.state == _tavrel_scan_sign) {
      is_neg = c == '-';
    } else if (sc.state == _tavrel_scan_exp_sign) {
      exp_neg = c == '-';
    }
  }
  info->used = i;
  info->complete = _tavrel_scan_complete(&sc);
  info->negative = is_neg;
  if (sc.state == _tavrel_scan_word) {
    if (sc.letters < 3) return tavrel_from_hi_lo(0.0, 0.0);
    if (sc.word == 'n') return tavrel_from_hi_lo(_tavrel_quiet_nan(), 0.0);
    return tavrel_from_hi_lo(is_neg ? -__builtin_inf() : __builtin_inf(), 0.0);
  }
  _tavrel_big_mul_add(&mant, _tavrel_pow10_u32[chunk_len], chunk);
  if (dropped) {  // strictly between mant and mant + 1: round as mant + 1/10
    _tavrel_big_mul_add(&mant, 10, 1);
    kept++;
    dec_exp--;
  }

  tavrel res;
  long long e = dec_exp + (exp_neg ? -exp_val : exp_val);
  if (mant.n == 0) {
    res = tavrel_from_hi_lo(0.0, 0.0);
  } else if (kept + e - 1 > 308) {  // at least 10^309
    res = tavrel_from_hi_lo(__builtin_inf(), 0.0);
  } else if (kept + e < -324) {  // below 10^-324, under half the smallest subnormal
    res = tavrel_from_hi_lo(0.0, 0.0);
  } else if (mant.n <= 2 && e >= 0 && e <= 22 && _tavrel_big_bits64(&mant, 0) <= (UINT64_C(1) << 53)) {
    // A double times an exact power of ten: the error-free product is the answer.
    res = tavrel_mul(tavrel_from_double((double)_tavrel_big_bits64(&mant, 0)), _tavrel_pow10_int((int)e));
  } else {
    res = _tavrel_nearest_dd(&mant, (int)e);
  }
  if (is_neg) res = tavrel_sub(tavrel_from_double(0.0), res);
  return res;
}

// The value of tavrel_from_string (see tavrel_io.h) for a non-null str: the lenient
// grammar's longest prefix.
static inline tavrel _tavrel_parse_text(const char* str) {
  _tavrel_read_info info;
  return _tavrel_read_number(str, SIZE_MAX, 0, &info);
}
