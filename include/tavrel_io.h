// tavrel_io.h — decimal text and the 16-byte form of double-double values, and the
// six functions that the module exports under plain C names for other native code.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "tavrel.h"
#include "tavrel_pow10.h"

// The six exported functions: C linkage and default visibility, so that they keep
// their plain names in a shared object built with hidden visibility. In C++ they are
// inline with external linkage (one weak definition per object that uses them).
// Their memory contract, for callers from any language:
//   * text in: tavrel_from_string reads a NUL-terminated string and never reads past
//     its NUL; a buffer without a NUL is read past its end.
//   * text out: tavrel_to_string_prec and tavrel_to_string write at most buf_size
//     bytes, the NUL included; 128 bytes always hold the whole text.
//   * bytes: tavrel_to_bytes writes exactly 16 bytes and tavrel_from_bytes reads
//     exactly 16 bytes, with no alignment needed and no terminator; a shorter buffer
//     is overrun.
//   * A null pointer is accepted everywhere: nothing is written, and a null input
//     reads as zero.
// None of them allocates, keeps state or reports errors, and all may be called from
// any thread at once (tavrel_print writes one line to stdout with puts).
#if defined(__cplusplus)
#define TAVREL_EXPORT extern "C" inline __attribute__((visibility("default")))
#else
#define TAVREL_EXPORT static inline
#endif

static inline void _tavrel_extract_internal(tavrel x, double* hi, double* lo) {
  tavrel_extract(x, hi, lo);
}

// ---------------------------------------------------------------------------------
// Formatting
//
// A double-double cannot hold 32 decimal digits (10^32 > 2^106): scaling it by a
// power of ten and peeling digits off in double-double arithmetic leaves the 32nd
// digit several units off. The digits are taken from the exact value instead: hi + lo
// is an integer multiple of 2^-1074, held as a fixed-size binary integer scaled by
// 2^_TAVREL_FMT_SHIFT and multiplied or divided by powers of ten exactly.

#define _TAVREL_BIG_WORDS 80    // 2560 bits: below 2^1025 * 2^1180, or 10^61 * 2^1180
#define _TAVREL_FMT_SHIFT 1180  // 2^-1180 is the finest nudge used, 2^(-1074-106)

typedef struct {
  uint32_t w[_TAVREL_BIG_WORDS];  // little-endian 32-bit words
  int n;                          // words in use; the top one is non-zero when n > 0
} _tavrel_big;

static inline void _tavrel_big_trim(_tavrel_big* a) {
  while (a->n > 0 && a->w[a->n - 1] == 0) a->n--;
}

// a += t * 2^(32*pos) for the three words t; sub = 1 subtracts instead (the caller
// keeps a >= 0).
static inline void _tavrel_big_addsub3(_tavrel_big* a, const uint32_t t[3], int pos, int sub) {
  for (int j = a->n; j < _TAVREL_BIG_WORDS; ++j) a->w[j] = 0;
  int64_t carry = 0;  // -1 for a borrow
  for (int i = pos; i < _TAVREL_BIG_WORDS && (i < pos + 3 || carry != 0); ++i) {
    int64_t v = (int64_t)a->w[i] + carry;
    if (i < pos + 3) v += sub ? -(int64_t)t[i - pos] : (int64_t)t[i - pos];
    a->w[i] = (uint32_t)v;
    carry = v < 0 ? -1 : (v >> 32);
    if (i >= a->n) a->n = i + 1;
  }
  _tavrel_big_trim(a);
}

// a += m * 2^sh (sub = 0) or a -= m * 2^sh (sub = 1), for m < 2^53 and sh >= 0.
static inline void _tavrel_big_add_shifted(_tavrel_big* a, uint64_t m, int sh, int sub) {
  int bit = sh % 32;
  uint64_t lo = (m & 0xffffffffu) << bit;  // below 2^63
  uint64_t hi = (m >> 32) << bit;          // below 2^52
  uint64_t mid = (lo >> 32) + (hi & 0xffffffffu);
  uint32_t t[3] = {(uint32_t)lo, (uint32_t)mid, (uint32_t)((mid >> 32) + (hi >> 32))};
  _tavrel_big_addsub3(a, t, sh / 32, sub);
}

// a += d * 2^_TAVREL_FMT_SHIFT for a finite d (a negative d subtracts; the caller
// keeps the sum >= 0). The bits of d start at 2^-1074 or above, so this is exact.
static inline void _tavrel_big_add_double(_tavrel_big* a, double d) {
  if (d == 0.0) return;
  int e;
  double f = frexp(fabs(d), &e);  // |d| = f * 2^e, 0.5 <= f < 1
  uint64_t mant = (uint64_t)ldexp(f, 53);
  _tavrel_big_add_shifted(a, mant, e - 53 + _TAVREL_FMT_SHIFT, d < 0);
}

static inline void _tavrel_big_mul_small(_tavrel_big* a, uint32_t f) {
  uint64_t carry = 0;
  for (int i = 0; i < a->n; ++i) {
    uint64_t v = (uint64_t)a->w[i] * f + carry;
    a->w[i] = (uint32_t)v;
    carry = v >> 32;
  }
  if (carry && a->n < _TAVREL_BIG_WORDS) a->w[a->n++] = (uint32_t)carry;
}

// a = floor(a / f); returns the remainder.
static inline uint32_t _tavrel_big_div_small(_tavrel_big* a, uint32_t f) {
  uint64_t rem = 0;
  for (int i = a->n - 1; i >= 0; --i) {
    uint64_t v = (rem << 32) | a->w[i];
    a->w[i] = (uint32_t)(v / f);
    rem = v % f;
  }
  _tavrel_big_trim(a);
  return (uint32_t)rem;
}

// a = floor(a / 2^sh).
static inline void _tavrel_big_shr(_tavrel_big* a, int sh) {
  int words = sh / 32, bit = sh % 32;
  int n = a->n - words;
  for (int i = 0; i < n; ++i) {
    uint64_t v = a->w[i + words];
    if (i + words + 1 < a->n) v |= (uint64_t)a->w[i + words + 1] << 32;
    a->w[i] = (uint32_t)(v >> bit);
  }
  a->n = n > 0 ? n : 0;
  _tavrel_big_trim(a);
}

static const uint32_t _tavrel_pow10_u32[10] = {1,      10,      100,      1000,      10000,
                                               100000, 1000000, 10000000, 100000000, 1000000000};

// a = a * 10^m (div = 0) or floor(a / 10^m) (div = 1), nine digits at a time.
static inline void _tavrel_big_scale10(_tavrel_big* a, int m, int div) {
  while (m > 0) {
    int step = m < 9 ? m : 9;
    if (div)
      (void)_tavrel_big_div_small(a, _tavrel_pow10_u32[step]);
    else
      _tavrel_big_mul_small(a, _tavrel_pow10_u32[step]);
    m -= step;
  }
}

#define _TAVREL_NUDGE_NONE (-2000)
#define _TAVREL_NUDGE_HALF_UNIT (-3000)

// Writes the decimal digits of floor((hi + lo + 2^q) * 10^m) into out (room for 100
// characters), without leading zeros ("" for zero), and returns their count, or 97
// for a number above 10^67 (its digits are then not written). hi + lo must be >= 0
// and below 2^1025. q = _TAVREL_NUDGE_NONE adds nothing; _TAVREL_NUDGE_HALF_UNIT
// gives floor((hi + lo) * 10^m + 1/2) instead.
static inline int _tavrel_exact_digits(double hi, double lo, int q, int m, char* out) {
  _tavrel_big a;
  a.n = 0;
  _tavrel_big_add_double(&a, hi);
  _tavrel_big_add_double(&a, lo);
  int half = q == _TAVREL_NUDGE_HALF_UNIT;
  if (q + _TAVREL_FMT_SHIFT >= 0) _tavrel_big_add_shifted(&a, 1, q + _TAVREL_FMT_SHIFT, 0);
  // With the half unit, floor(2y) first: floor((floor(2y) + 1) / 2) = floor(y + 1/2).
  if (m >= 0) {
    _tavrel_big_scale10(&a, m, 0);
    _tavrel_big_shr(&a, _TAVREL_FMT_SHIFT - half);
  } else {
    _tavrel_big_shr(&a, _TAVREL_FMT_SHIFT - half);
    _tavrel_big_scale10(&a, -m, 1);
  }
  if (half) {
    _tavrel_big_add_shifted(&a, 1, 0, 0);
    _tavrel_big_shr(&a, 1);
  }
  out[0] = '\0';
  if (a.n > 7) return 97;  // at least 2^224 > 10^67: only from a wrong exponent guess
  char rev[72];
  int len = 0;
  while (a.n > 0) {  // nine digits at a time, least significant first
    uint32_t chunk = _tavrel_big_div_small(&a, 1000000000u);
    for (int i = 0; i < 9; ++i, chunk /= 10) rev[len++] = (char)('0' + chunk % 10);
  }
  while (len > 0 && rev[len - 1] == '0') len--;
  for (int i = 0; i < len; ++i) out[i] = rev[len - 1 - i];
  out[len] = '\0';
  return len;
}

// The upward nudge added to x > 0 before truncating it to the unit 10^unit_exp, as
// an exponent q for 2^q or one of the two _TAVREL_NUDGE_ codes. For hi in
// [2^e, 2^(e+1)), 2^(e-106) is half the last bit that lo can carry: the double-double
// nearest to a decimal lies at most that far from it, and with the nudge it prints as
// that decimal when it lies below (the nearest to 0.1 as 0.1000..., not 0.0999...).
// The nudge never exceeds half the unit (at that size the last digit is rounded, not
// truncated), so the text stays within one unit of its last digit of hi + lo. Where
// the unit is finer than the double-double's precision (texts past about 33 digits)
// there is none, and the text shows the exact tail of hi + lo.
static inline int _tavrel_nudge_exp(double hi, int unit_exp) {
  double log2_unit = unit_exp * 3.321928094887362;  // never an integer unless 0
  int q = ilogb(hi) - 106;
  if (q >= log2_unit + 1) return _TAVREL_NUDGE_NONE;
  if (q >= log2_unit - 1) return _TAVREL_NUDGE_HALF_UNIT;
  return q;
}

// Copies text into buf as snprintf(buf, buf_size, "%s", text) would: cut to
// buf_size - 1 characters, always NUL-terminated (buf_size > 0).
static inline void _tavrel_copy_cut(char* buf, size_t buf_size, const char* text) {
  size_t n = strlen(text);
  if (n > buf_size - 1) n = buf_size - 1;
  memcpy(buf, text, n);
  buf[n] = '\0';
}

// Writes x as decimal text into buf with snprintf semantics: at most buf_size bytes
// are written, buf_size - 1 characters and a NUL (a longer text is cut); a null buf or
// zero size writes nothing. Nothing beyond buf[buf_size - 1] is touched.
//   * "nan" when hi is NaN; "inf" or "-inf" when hi is infinite.
//   * Fixed form "[-]int.frac" when 1e-4 <= |hi| < 1e15 or hi is zero: the integer
//     part whole, then digits - (integer digits) fraction digits (none: no point; a
//     zero integer part counts as one digit).
//   * Scientific form "[-]d.ddd...e+N" otherwise: digits significant digits, one of
//     them (never 0) before the point, the exponent signed without leading zeros.
// digits is clamped to 1..60, so 128 bytes always hold the text (at most 67
// characters). The digits are those of the exact value hi + lo, truncated after the
// small nudge of _tavrel_nudge_exp: the text is within one unit of its last digit of
// hi + lo, and a decimal read by tavrel_from_string prints back as itself unless,
// at 32 digits, the double-double is too coarse to tell it from its neighbours (a
// few in a thousand). A pair that is not normalised is first renormalised (exactly),
// so its text shows its value.
TAVREL_EXPORT void tavrel_to_string_prec(char* buf, size_t buf_size, tavrel x, int digits) {
  if (buf == NULL || buf_size == 0) return;
  double hi, lo;
  _tavrel_extract_internal(x, &hi, &lo);
  double s = hi + lo;
  if (s != hi && !_tavrel_is_inf_double(s)) {
    // Fast two-sum led by the larger half: exact, and with a finite sum no
    // intermediate can overflow, whatever the two halves are.
    double big = fabs(hi) >= fabs(lo) ? hi : lo;
    double small = fabs(hi) >= fabs(lo) ? lo : hi;
    lo = small - (s - big);
    hi = s;
  } else if (s != hi && _tavrel_is_inf_double(lo)) {
    hi = s;  // an infinite low half makes the value infinite (two finite halves that
             // overflow together stay as they are: their exact sum is printed)
  }
  if (isnan(hi)) {
    _tavrel_copy_cut(buf, buf_size, "nan");
    return;
  }
  if (_tavrel_is_inf_double(hi)) {
    _tavrel_copy_cut(buf, buf_size, hi < 0 ? "-inf" : "inf");
    return;
  }
  int is_neg = 0;
  if (hi < 0 || (hi == 0 && lo < 0)) {  // (-0.0, 0.0) is not negative: it prints "-0"
    is_neg = 1;
    hi = -hi;
    lo = -lo;
  }
  const char* sign = is_neg ? "-" : "";
  if (digits < 1) digits = 1;
  if (digits > 60) digits = 60;
  char dig[80];   // _tavrel_exact_digits writes at most 72 digits
  char out[128];  // the whole text, at most 67 characters

  double hi_abs = fabs(hi);
  if (hi_abs > 0 && (hi_abs >= 1e15 || hi_abs < 1e-4)) {  // 0x430c6bf526340000, 0x3f1a36e2eb1c432d
    // Scientific form: the integer floor((x + nudge) * 10^(digits-1-exp_val)) must
    // have exactly `digits` digits. log10(hi) can miss the decade by one near a power
    // of ten; a wrong guess shows in the digit count and is moved towards the right
    // one (each move keeps the count on the correct side, so this ends).
    // Two finite halves that overflow together keep their pair, and then the larger
    // half, not hi, gives the decade.
    int exp_val = (int)floor(log10(fabs(lo) > hi_abs ? fabs(lo) : hi_abs));
    int len = 0;
    for (int tries = 0; tries < 8; ++tries) {
      int unit_exp = exp_val - digits + 1;
      len = _tavrel_exact_digits(hi, lo, _tavrel_nudge_exp(hi, unit_exp), -unit_exp, dig);
      if (len == digits) break;
      exp_val += len > digits ? 1 : -1;
    }
    if (len != digits) {  // not reached for a finite non-zero value
      memset(dig, '0', (size_t)digits);
      dig[0] = '1';
    }
    dig[digits] = '\0';
    snprintf(out, sizeof out, "%s%c.%se%+d", sign, dig[0], dig + 1, exp_val);
    _tavrel_copy_cut(buf, buf_size, out);
    return;
  }

  // Fixed form. int_part is the floor of x (hi decides unless it is an integer); the
  // fraction x - int_part is exactly (hi - int_part) + lo, as |hi| < 2^50.
  double int_part = floor(hi);
  if (int_part == hi && lo < 0) int_part -= 1.0;
  char int_buf[24];  // |int_part| <= 10^15
  snprintf(int_buf, sizeof int_buf, "%.0f", int_part);
  int int_digits = int_part == 0 ? 1 : (int)strlen(int_buf);
  int frac_digits = digits - int_digits;
  if (frac_digits <= 0) {
    snprintf(out, sizeof out, "%s%s", sign, int_buf);
    _tavrel_copy_cut(buf, buf_size, out);
    return;
  }
  int q = hi == 0 ? _TAVREL_NUDGE_NONE : _tavrel_nudge_exp(hi, -frac_digits);
  int len = _tavrel_exact_digits(hi - int_part, lo, q, frac_digits, dig);
  char frac_buf[64];
  if (len > frac_digits) {
    // The nudge carried into the integer part: what is left above int_part + 1 is
    // below half a unit, so every fraction digit is 0.
    int_part += 1.0;
    snprintf(int_buf, sizeof int_buf, "%.0f", int_part);
    frac_digits = digits - (int)strlen(int_buf);
    if (frac_digits <= 0) {
      snprintf(out, sizeof out, "%s%s", sign, int_buf);
      _tavrel_copy_cut(buf, buf_size, out);
      return;
    }
    memset(frac_buf, '0', (size_t)frac_digits);
  } else {
    memset(frac_buf, '0', (size_t)(frac_digits - len));
    memcpy(frac_buf + frac_digits - len, dig, (size_t)len);
  }
  frac_buf[frac_digits] = '\0';
  snprintf(out, sizeof out, "%s%s.%s", sign, int_buf, frac_buf);
  _tavrel_copy_cut(buf, buf_size, out);
}

// tavrel_to_string_prec with 32 significant digits.
TAVREL_EXPORT void tavrel_to_string(char* buf, size_t buf_size, tavrel x) {
  tavrel_to_string_prec(buf, buf_size, x, 32);
}

// Writes the 32-digit text of x and a newline to standard output.
TAVREL_EXPORT void tavrel_print(tavrel x) {
  char buf[128];
  tavrel_to_string(buf, sizeof buf, x);
  (void)puts(buf);
}

// ---------------------------------------------------------------------------------
// Parsing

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

static inline int _tavrel_big_bitlen(const _tavrel_big* a) {
  if (a->n == 0) return 0;
  int bits = 32 * (a->n - 1);
  for (uint32_t top = a->w[a->n - 1]; top != 0; top >>= 1) bits++;
  return bits;
}

static inline int _tavrel_big_cmp(const _tavrel_big* a, const _tavrel_big* b) {
  if (a->n != b->n) return a->n < b->n ? -1 : 1;
  for (int i = a->n - 1; i >= 0; --i)
    if (a->w[i] != b->w[i]) return a->w[i] < b->w[i] ? -1 : 1;
  return 0;
}

// a = a * 2^sh (the caller keeps the result within _TAVREL_BIG_WORDS words).
static inline void _tavrel_big_shl(_tavrel_big* a, int sh) {
  int words = sh / 32, bit = sh % 32;
  if (a->n == 0) return;
  int n = a->n + words + 1;
  if (n > _TAVREL_BIG_WORDS) n = _TAVREL_BIG_WORDS;
  for (int i = n - 1; i >= 0; --i) {
    int src = i - words;
    uint64_t v = 0;
    if (src >= 0 && src < a->n) v = (uint64_t)a->w[src] << bit;
    if (src - 1 >= 0 && src - 1 < a->n && bit) v |= (uint64_t)a->w[src - 1] >> (32 - bit);
    a->w[i] = (uint32_t)v;
  }
  a->n = n;
  _tavrel_big_trim(a);
}

// a = a - b, for a >= b.
static inline void _tavrel_big_sub(_tavrel_big* a, const _tavrel_big* b) {
  int64_t borrow = 0;
  for (int i = 0; i < a->n; ++i) {
    int64_t v = (int64_t)a->w[i] - (i < b->n ? (int64_t)b->w[i] : 0) - borrow;
    borrow = v < 0;
    a->w[i] = (uint32_t)v;
  }
  _tavrel_big_trim(a);
}

// Like _tavrel_big_shr, and returns 1 when a bit shifted out was set.
static inline int _tavrel_big_shr_sticky(_tavrel_big* a, int sh) {
  int lost = 0;
  for (int i = 0; i < a->n && i < sh / 32; ++i) lost |= a->w[i] != 0;
  if (sh % 32 && sh / 32 < a->n) lost |= (a->w[sh / 32] & ((1u << (sh % 32)) - 1)) != 0;
  _tavrel_big_shr(a, sh);
  return lost;
}

// The double nearest to a * 2^bexp / 10^n (ties to even, subnormals and overflow to
// +inf included), for a >= 0 and n >= 0; a is consumed. A quotient of at least 64 bits is
// formed with the remainder kept as a sticky bit, then rounded once.
static inline double _tavrel_big_round_div10(_tavrel_big* a, int bexp, int n) {
  int bits_a = _tavrel_big_bitlen(a);
  if (bits_a == 0) return 0.0;
  int bits_p = (int)(n * 3.321928094887362) + 1;  // bits of 10^n, give or take one
  int s = 70 + bits_p - bits_a;                   // a * 2^s / 10^n has about 70 bits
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
  int d = len - (p > 0 ? p : 0);                 // bits to drop, at least 11 here
  if (d > 64) return 0.0;                        // below half the smallest subnormal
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

// Reads the longest prefix of str that is a decimal number and returns the
// double-double nearest to it. str must be NUL-terminated: the reader looks at one
// character after another and stops at the first that cannot continue the number,
// at the latest at the NUL, never past it (so a NUL inside a longer buffer ends the
// text). Grammar: white space (space, tab, LF, CR), one
// optional sign, then "nan" or "inf" as a three-letter prefix in any case, or integer
// digits, an optional point and fraction digits, an optional exponent ('e' or 'E',
// optional sign, digits; its value stops growing at 999999). Anything after that is
// ignored and no error is reported; text without a number, or a null str, gives zero.
// "-0" gives +0 (the sign is applied by subtraction from +0). Too large gives +-inf
// with lo 0, too small 0. Decimals that a double-double holds (0.75, integers of up
// to 31 digits) come out exact. The first _TAVREL_KEPT_DIGITS significant digits are
// kept, with a sticky digit standing for any non-zero digit after them, so longer
// texts are within 10^-39 relative of nearest. The work is linear in the text length.
#define _TAVREL_KEPT_DIGITS 40

TAVREL_EXPORT tavrel tavrel_from_string(const char* str) {
  if (str == NULL) return tavrel_from_hi_lo(0.0, 0.0);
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

// ---------------------------------------------------------------------------------
// The 16-byte form: hi then lo, each the 8 bytes of a binary64 in host byte order.
// Copied as they are (NaN payloads, signed zeros, unnormalised pairs survive); no
// alignment needed.

// Writes the 16 bytes of x to out[0..15], exactly 16 bytes with no terminator; a null
// out writes nothing.
TAVREL_EXPORT void tavrel_to_bytes(uint8_t* out, tavrel x) {
  if (out == NULL) return;
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  memcpy(out, &hi, 8);
  memcpy(out + 8, &lo, 8);
}

// The value stored in the 16 bytes at in[0..15], packed unchanged; exactly 16 bytes
// are read, so in must point to at least 16 readable bytes. A null in gives zero.
TAVREL_EXPORT tavrel tavrel_from_bytes(const uint8_t* in) {
  if (in == NULL) return tavrel_from_hi_lo(0.0, 0.0);
  double hi, lo;
  memcpy(&hi, in, 8);
  memcpy(&lo, in + 8, 8);
  return tavrel_from_hi_lo(hi, lo);
}
