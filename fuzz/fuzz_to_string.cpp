// fuzz_to_string.cpp — libFuzzer target for tavrel_to_string_prec. Input: bytes 0-15
// the value (hi, lo in host order, any bits: NaN payloads, infinities, unnormalised
// pairs), bytes 16-19 the digit count (any int), byte 20 the buffer size (0 to 255);
// missing bytes count as zero, except the digit count (32) and the size (128).
// Checked for every input:
//   * into an exactly sized heap buffer nothing is written past buf_size
//     (AddressSanitizer), the text is NUL-terminated and is the whole text cut to
//     buf_size - 1 characters; a null buffer writes nothing;
//   * the whole text is at most 67 characters;
//   * "nan", "inf", "-inf" for a NaN or infinite sum hi + lo;
//   * for a finite sum x, the shape: digits clamped to 1..60 significant digits in
//     the scientific form (leading digit 1..9), digits - integer digits fraction
//     digits in the fixed form (no point when there are none), a '-' for x < 0 and
//     none for x > 0;
//   * the printed decimal T is within one unit u of its last digit of x (exact
//     rationals): |T - x| <= u (also for unnormalised pairs of finite halves whose
//     sum passes the largest double);
//   * reading T back with tavrel_from_string gives r with |r - T| <= 2^-105 |T| plus
//     half the smallest subnormal (T past half way above the largest double: inf).
//     So |r - x| <= u + 2^-105 |T| + 2^-1075: one unit of the last printed digit
//     plus the reader's rounding to double-double. For up to about 30 digits the
//     second term is a small fraction of u; from about 32 digits on it dominates,
//     since a double-double cannot hold the printed digits.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "tavrel/tavrel_io.h"

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Checks the shape of the text of a finite value with the clamped digit count d.
void check_shape(const std::string& t, int d, const std::string& detail) {
  size_t i = t[0] == '-' ? 1 : 0;
  size_t int_start = i;
  while (i < t.size() && is_digit(t[i])) ++i;
  size_t int_len = i - int_start;
  size_t frac_len = 0;
  bool point = i < t.size() && t[i] == '.';
  if (point) {
    ++i;
    size_t f = i;
    while (i < t.size() && is_digit(t[i])) ++i;
    frac_len = i - f;
  }
  bool sci = i < t.size() && t[i] == 'e';
  if (sci) {
    ++i;
    if (i >= t.size() || (t[i] != '+' && t[i] != '-')) fail("exponent without a sign", detail);
    ++i;
    size_t f = i;
    while (i < t.size() && is_digit(t[i])) ++i;
    if (i == f || (i - f > 1 && t[f] == '0')) fail("exponent digits", detail);
  }
  if (i != t.size() || int_len == 0) fail("not a decimal number", detail);
  if (sci) {
    if (int_len != 1 || t[int_start] == '0' || !point)
      fail("scientific form needs one leading digit 1..9 and a point", detail);
    if ((int)(1 + frac_len) != d) fail("scientific digit count", detail);
  } else {
    if (int_len > 1 && t[int_start] == '0') fail("leading zero", detail);
    int want_frac = d - (int)int_len > 0 ? d - (int)int_len : 0;
    if ((int)frac_len != want_frac || point != (want_frac > 0)) fail("fixed form digit count", detail);
  }
}

void check_finite(double hi, double lo, int d, const std::string& t) {
  std::string detail = "value " + hex_pair(hi, lo) + ", digits " + std::to_string(d) + "\ntext [" + t + "]";
  check_shape(t, d, detail);
  rat x = value_of(hi, lo);
  int sx = mpq_sgn(x.v);
  if ((sx < 0 && t[0] != '-') || (sx > 0 && t[0] == '-')) fail("sign", detail);

  decimal dec = parse_decimal(t.data(), t.size());
  rat tv = value_of(dec);
  rat unit = pow10_exact(dec.dec_exp);
  detail += "\nexact  " + show(x);
  if (cmp(absr(sub(tv, x)), unit) > 0)
    fail("text more than one unit of its last digit from the value", detail);

  tavrel r = tavrel_from_string(t.c_str());
  double rhi = hi_of(r), rlo = lo_of(r);
  detail += "\nread back " + hex_pair(rhi, rlo);
  if (cmp(absr(tv), overflow_threshold()) >= 0) {
    if (!std::isinf(rhi) || (rhi > 0) != (sx > 0)) fail("huge text reads back as inf", detail);
    return;
  }
  if (!std::isfinite(rhi) || !std::isfinite(rlo)) fail("read back not finite", detail);
  rat err = absr(sub(value_of(rhi, rlo), tv));
  rat bound = add(mul(absr(tv), pow2(-105)), pow2(-1075));
  if (cmp(err, bound) > 0) fail("read back farther than 2^-105 from the text", detail);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  uint8_t in[21] = {0};
  in[16] = 32;  // digits 32 when absent
  in[20] = 128;  // buffer size 128 when absent
  std::memcpy(in, data, size < sizeof in ? size : sizeof in);
  double hi, lo;
  int32_t digits;
  std::memcpy(&hi, in, 8);
  std::memcpy(&lo, in + 8, 8);
  std::memcpy(&digits, in + 16, 4);
  size_t buf_size = in[20];
  tavrel x = tavrel_from_hi_lo(hi, lo);

  // The whole text; 128 bytes always hold it.
  char* full = static_cast<char*>(std::malloc(128));
  std::memset(full, 0x55, 128);
  tavrel_to_string_prec(full, 128, x, digits);
  size_t len = strnlen(full, 128);
  if (len == 128) fail("text not terminated in 128 bytes", hex_pair(hi, lo));
  std::string t(full, len);
  std::free(full);
  std::string detail = "value " + hex_pair(hi, lo) + ", digits " + std::to_string(digits) + ", size " +
                       std::to_string(buf_size) + "\ntext [" + t + "]";
  if (len > 67) fail("text longer than 67 characters", detail);

  // The same call into exactly buf_size bytes: the text cut to buf_size - 1.
  char* cut = static_cast<char*>(std::malloc(buf_size));
  if (buf_size > 0) std::memset(cut, 0x55, buf_size);
  tavrel_to_string_prec(cut, buf_size, x, digits);
  if (buf_size > 0) {
    size_t want = len < buf_size - 1 ? len : buf_size - 1;
    if (strnlen(cut, buf_size) != want || std::memcmp(cut, t.data(), want) != 0)
      fail("cut text is not the prefix of the whole text", detail);
  }
  std::free(cut);
  tavrel_to_string_prec(nullptr, buf_size, x, digits);

  bool nan = std::isnan(hi) || std::isnan(lo) ||
             (std::isinf(hi) && std::isinf(lo) && std::signbit(hi) != std::signbit(lo));
  if (nan) {
    if (t != "nan") fail("NaN sum prints as nan", detail);
  } else if (std::isinf(hi) || std::isinf(lo)) {
    bool neg = std::isinf(hi) ? std::signbit(hi) : std::signbit(lo);
    if (t != (neg ? "-inf" : "inf")) fail("infinite sum prints as inf", detail);
  } else {
    int d = digits < 1 ? 1 : digits > 60 ? 60 : digits;
    check_finite(hi, lo, d, t);
  }
  return 0;
}
