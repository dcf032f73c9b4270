// tavrel_io.h — decimal text and the 16-byte form of double-double values, and the
// six functions that the module exports under plain C names for other native code.
// The work is done in the headers included below, each resting on those before it:
//   tavrel_pow10.h    powers of ten as double-doubles (written by tools/gen_pow10.py)
//   tavrel_bigint.h   the exact integer type (also fmod's, tavrel_rounding.h)
//   tavrel_decimal.h  the exact decimal expansion of a double-double, rounded anywhere
//   tavrel_format.h   the formatter: the forms of tavrel_to_string_prec
//   tavrel_parse.h    the grammar of a decimal number, and the reader: the double-double
//                     nearest to a decimal text
//   tavrel_bytes.h    the 16-byte form
// This header holds the exported functions and their contracts.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include "tavrel.h"
#include "tavrel_pow10.h"
#include "tavrel_bigint.h"
#include "tavrel_decimal.h"
#include "tavrel_format.h"
#include "tavrel_parse.h"
#include "tavrel_bytes.h"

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

// ---------------------------------------------------------------------------------
// Formatting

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
// small nudge of _tavrel_nudge_exp (tavrel_format.h): the text is within one unit of
// its last digit of hi + lo, and a decimal read by tavrel_from_string prints back as
// itself unless, at 32 digits, the double-double is too coarse to tell it from its
// neighbours (a few in a thousand). A pair that is not normalised is first renormalised (exactly),
// so its text shows its value.
TAVREL_EXPORT void tavrel_to_string_prec(char* buf, size_t buf_size, tavrel x, int digits) {
  if (buf == NULL || buf_size == 0) return;
  _tavrel_format_text(buf, buf_size, x, digits);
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
// to 31 digits) come out exact. The first 40 significant digits (_tavrel_kept_digits)
// are kept, with a sticky digit standing for any non-zero digit after them, so longer
// texts are within 10^-39 relative of nearest. The work is linear in the text length.
TAVREL_EXPORT tavrel tavrel_from_string(const char* str) {
  if (str == NULL) return tavrel_from_hi_lo(0.0, 0.0);
  return _tavrel_parse_text(str);
}

// ---------------------------------------------------------------------------------
// The 16-byte form (tavrel_bytes.h): hi then lo, each the 8 bytes of a binary64 in
// host byte order, copied as they are.

// Writes the 16 bytes of x to out[0..15], exactly 16 bytes with no terminator; a null
// out writes nothing.
TAVREL_EXPORT void tavrel_to_bytes(uint8_t* out, tavrel x) {
  if (out == NULL) return;
  _tavrel_bytes_store(out, x);
}

// The value stored in the 16 bytes at in[0..15], packed unchanged; exactly 16 bytes
// are read, so in must point to at least 16 readable bytes. A null in gives zero.
TAVREL_EXPORT tavrel tavrel_from_bytes(const uint8_t* in) {
  if (in == NULL) return tavrel_from_hi_lo(0.0, 0.0);
  return _tavrel_bytes_load(in);
}
