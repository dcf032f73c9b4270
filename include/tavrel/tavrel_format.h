// tavrel_format.h — decimal text of a double-double: the exact digits behind
// tavrel_to_string_prec (whose forms and contract tavrel_io.h states).
//
// A double-double cannot hold 32 decimal digits (10^32 > 2^106): scaling it by a
// power of ten and peeling digits off in double-double arithmetic leaves the 32nd
// digit several units off. The digits are taken from the exact value instead: hi + lo
// is an integer multiple of 2^-1074, held as a fixed-size binary integer scaled by
// 2^_TAVREL_FMT_SHIFT and multiplied or divided by powers of ten exactly.
// Relies on tavrel_bigint.h for the exact integers and on tavrel.h for the pair.
#pragma once

#include <math.h>
#include <stddef.h>
#include <stdio.h>
#include <string.h>

#include "tavrel.h"
#include "tavrel_bigint.h"

#define _TAVREL_FMT_SHIFT 1180  // 2^-1180 is the finest nudge used, 2^(-1074-106)

// a += d * 2^_TAVREL_FMT_SHIFT for a finite d (a negative d subtracts; the caller
// keeps the sum >= 0). The bits of d start at 2^-1074 or above, so this is exact.
static inline void _tavrel_big_add_double(_tavrel_big* a, double d) {
  if (d == 0.0) return;
  int e;
  double f = frexp(fabs(d), &e);  // |d| = f * 2^e, 0.5 <= f < 1
  uint64_t mant = (uint64_t)ldexp(f, 53);
  _tavrel_big_add_shifted(a, mant, e - 53 + _TAVREL_FMT_SHIFT, d < 0);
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
  double log2_unit = _tavrel_fence(unit_exp * 3.321928094887362);  // never an integer unless 0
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

// The text of tavrel_to_string_prec (see tavrel_io.h), for a non-null buf and buf_size > 0.
static inline void _tavrel_format_text(char* buf, size_t buf_size, tavrel x, int digits) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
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
  char dig[80];  // _tavrel_exact_digits writes at most 72 digits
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
