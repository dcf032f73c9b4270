// fuzz_from_string.cpp — libFuzzer target for tavrel_from_string: any bytes, cut at
// the first NUL, read from an exactly sized heap block (AddressSanitizer reports any
// read past the terminator). Checked for every input:
//   * surrounding white space does not change the result (the Python text
//     constructor strips it before calling the reader, so for the texts that
//     constructor accepts its result is the reader's result on the raw text);
//   * "nan" and "inf" prefixes give (NaN, 0) and (+-inf, 0);
//   * any other text gives the value of its longest decimal prefix as glibc's strtod
//     delimits it: +0 for zero, +-inf from half way past the largest double on,
//     otherwise a pair with |lo| at most half an ulp of hi whose value is that of
//     the nearest double-double (h = the double nearest the exact value, checked
//     against strtod too, l = the double nearest the rest) for up to 40 significant
//     digits, which the reader keeps, or within 2^-105 relative plus half the
//     smallest subnormal for longer texts.
// Time per input is bounded by libFuzzer's -timeout.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "tavrel/tavrel_io.h"

namespace {

bool reader_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool ascii_space(char c) { return reader_space(c) || c == '\v' || c == '\f'; }
bool decimal_char(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
}

tavrel parse_copy(const char* s, size_t n) {
  char* copy = static_cast<char*>(std::malloc(n + 1));
  std::memcpy(copy, s, n);
  copy[n] = '\0';
  tavrel r = tavrel_from_string(copy);
  std::free(copy);
  return r;
}

bool same_bits(tavrel a, tavrel b) {
  return to_bits(hi_of(a)) == to_bits(hi_of(b)) && to_bits(lo_of(a)) == to_bits(lo_of(b));
}

void expect_pair(const std::string& text, double hi, double lo, double want_hi, double want_lo,
                 const char* what) {
  if (to_bits(hi) != to_bits(want_hi) || to_bits(lo) != to_bits(want_lo))
    fail(what, "text [" + text + "] gives " + hex_pair(hi, lo) + ", want " + hex_pair(want_hi, want_lo));
}

// lo of a reader result for a zero, an infinity and a NaN is +0.
const double kNaN = __builtin_nan("");

void check_value(const std::string& text, const char* p, double hi, double lo) {
  // The decimal prefix as strtod sees it: only characters of a decimal number, so
  // no hexadecimal, no "infinity", no white space that strtod would skip.
  size_t n = 0;
  while (decimal_char(p[n])) ++n;
  std::string prefix(p, n);
  char* end = nullptr;
  errno = 0;
  double ref = std::strtod(prefix.c_str(), &end);
  size_t used = static_cast<size_t>(end - prefix.c_str());
  decimal d = parse_decimal(prefix.c_str(), used);
  if (used == 0 || d.sig_digits == 0) {
    expect_pair(text, hi, lo, 0.0, 0.0, "text without a non-zero number gives +0");
    return;
  }
  long lead = leading_exp(d);
  if (lead >= 309) {
    expect_pair(text, hi, lo, d.neg ? -INFINITY : INFINITY, 0.0, "at least 10^309 gives inf");
    return;
  }
  if (lead <= -326) {  // below 10^-325, under half the smallest subnormal
    expect_pair(text, hi, lo, 0.0, 0.0, "below 10^-325 gives +0");
    return;
  }
  rat v = value_of(d);
  if (cmp(absr(v), overflow_threshold()) >= 0) {
    expect_pair(text, hi, lo, d.neg ? -INFINITY : INFINITY, 0.0, "past the largest double");
    return;
  }
  std::string detail = "text [" + text + "] gives " + hex_pair(hi, lo) + "\nexact  " + show(v);
  if (!std::isfinite(hi) || !std::isfinite(lo)) fail("finite value, non-finite pair", detail);
  // |lo| at most half an ulp of hi (fl(hi + lo) may still differ from hi: at
  // exactly half an ulp the sum rounds to even).
  if (hi != 0 && std::fabs(lo) > half_ulp(hi)) fail("result not normalised", detail);
  if (d.sig_digits <= 40) {
    // The nearest double-double: h = RN(v), l = RN(v - h). Its value is what
    // counts; where |l| is exactly half an ulp of h the same value is also written
    // (h +- ulp, -l), and the negation by subtraction from +0 may give that form.
    double h = nearest_double(v);
    double l = nearest_double(sub(v, rat(h)));
    detail += "\nnearest " + hex_pair(h, l);
    if (h != ref) fail("strtod and the exact nearest double disagree", detail);
    if (cmp(value_of(hi, lo), value_of(h, l)) != 0) fail("not the double-double nearest the text", detail);
  } else {
    rat err = absr(sub(value_of(hi, lo), v));
    rat bound = add(mul(absr(v), pow2(-105)), pow2(-1075));
    if (cmp(err, bound) > 0) fail("long text: error above 2^-105 relative", detail);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  size_t len = strnlen(reinterpret_cast<const char*>(data), size);
  std::string text(reinterpret_cast<const char*>(data), len);
  tavrel r = parse_copy(text.data(), len);
  double hi = hi_of(r), lo = lo_of(r);

  size_t b = 0, e = len;
  while (b < len && reader_space(text[b])) ++b;
  while (e > b && ascii_space(text[e - 1])) --e;
  if (!same_bits(r, parse_copy(text.data() + b, e - b)))
    fail("surrounding white space changes the result", "text [" + text + "]");

  const char* p = text.c_str() + b;
  bool neg = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  if (strncasecmp(p, "nan", 3) == 0) {
    expect_pair(text, hi, lo, kNaN, 0.0, "nan prefix");
  } else if (strncasecmp(p, "inf", 3) == 0) {
    expect_pair(text, hi, lo, neg ? -INFINITY : INFINITY, 0.0, "inf prefix");
  } else if (len < 90000) {
    // (The reader stops growing an exponent at 100000; only a text with that many
    // leading zeros could notice.)
    check_value(text, text.c_str() + b, hi, lo);
  }
  return 0;
}
