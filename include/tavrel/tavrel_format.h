// tavrel_format.h — decimal text of a double-double: the forms of tavrel_to_string_prec
// (whose contract tavrel_io.h states) over the exact digits of tavrel_decimal.h.
//
// A double-double cannot hold 32 decimal digits (10^32 > 2^106): scaling it by a
// power of ten and peeling digits off in double-double arithmetic leaves the 32nd
// digit several units off. The digits are taken from the exact value instead, truncated
// after a nudge below the pair's own resolution (_tavrel_nudge_exp). Nothing here
// allocates: the digits are worked out on the stack.
#pragma once

#include <math.h>
#include <stddef.h>
#include <stdio.h>
#include <string.h>

#include "tavrel.h"
#include "tavrel_decimal.h"

// The two nudges that are not a power of two 2^q (q >= -1180, 2^(-1074-106)): none, and
// half a unit of the last digit.
static const int _tavrel_nudge_none = -2000;
static const int _tavrel_nudge_half_unit = -3000;

// Writes the decimal digits of floor((hi + lo + 2^q) * 10^m) into out (room for 80
// characters) with a NUL, without leading zeros ("" for zero), and returns their count,
// or 97 for more than 72 digits (not written: only from a wrong guess of the exponent).
// hi + lo must be >= 0 and below 2^1025. q = _tavrel_nudge_none adds nothing;
// _tavrel_nudge_half_unit gives floor((hi + lo) * 10^m + 1/2) instead.
static inline int _tavrel_exact_digits(double hi, double lo, int q, int m, char* out) {
  _tavrel_exact x;
  _tavrel_exact_of_pair(&x, hi, lo);
  int mode = _tavrel_round_down;
  if (q == _tavrel_nudge_half_unit)
    mode = _tavrel_round_half_up;
  else if (q != _tavrel_nudge_none)
    _tavrel_exact_add_pow2(&x, q);
  int64_t zeros = 0;
  int len = _tavrel_decimal_digits(&x, m, mode, out, 72, &zeros);
  if (len > 72 || len + zeros > 72) {
    out[0] = '\0';
    return 97;
  }
  memset(out + len, '0', (size_t)zeros);
  len += (int)zeros;
  out[len] = '\0';
  return len;
}

// The upward nudge added to x > 0 before truncating it to the unit 10^unit_exp, as
// an exponent q for 2^q or one of the two other nudges above. For hi in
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
  if (q >= log2_unit + 1) return _tavrel_nudge_none;
  if (q >= log2_unit - 1) return _tavrel_nudge_half_unit;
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
  int q = hi == 0 ? _tavrel_nudge_none : _tavrel_nudge_exp(hi, -frac_digits);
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
