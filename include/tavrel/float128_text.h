// float128_text.h — streams and strict text input for orv::float128 (included by
// float128.h): operator<< with the stream's precision and floating-point format,
// correctly rounded from the exact value hi + lo at any precision; operator>> and
// orv::parse, which take a decimal number and nothing else.
#pragma once

#include <cstdint>
#include <cstring>
#include <ios>
#include <istream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tavrel.h"
#include "tavrel_io.h"

namespace orv {
namespace text_detail {

// A non-negative integer in 32-bit words, least significant first, no top zero word.
struct big {
  std::vector<uint32_t> w;

  void trim() {
    while (!w.empty() && w.back() == 0) w.pop_back();
  }
  void mul_small(uint32_t f) {
    uint64_t carry = 0;
    for (auto& x : w) {
      uint64_t v = (uint64_t)x * f + carry;
      x = (uint32_t)v;
      carry = v >> 32;
    }
    if (carry) w.push_back((uint32_t)carry);
  }
  uint32_t div_small(uint32_t f) {  // floor division, returns the remainder
    uint64_t rem = 0;
    for (size_t i = w.size(); i-- > 0;) {
      uint64_t v = (rem << 32) | w[i];
      w[i] = (uint32_t)(v / f);
      rem = v % f;
    }
    trim();
    return (uint32_t)rem;
  }
  void shl(int sh) {  // this * 2^sh
    if (w.empty()) return;
    const int words = sh / 32, bit = sh % 32;
    std::vector<uint32_t> r((size_t)words, 0u);
    uint32_t carry = 0;
    for (uint32_t x : w) {
      r.push_back(bit ? (x << bit) | carry : x);
      carry = bit ? x >> (32 - bit) : 0;
    }
    if (carry) r.push_back(carry);
    w.swap(r);
  }
  static big of(uint64_t m) {
    big b;
    b.w = {(uint32_t)m, (uint32_t)(m >> 32)};
    b.trim();
    return b;
  }
  int cmp(const big& o) const {
    if (w.size() != o.w.size()) return w.size() < o.w.size() ? -1 : 1;
    for (size_t i = w.size(); i-- > 0;)
      if (w[i] != o.w[i]) return w[i] < o.w[i] ? -1 : 1;
    return 0;
  }
  void add(const big& o) {
    if (w.size() < o.w.size()) w.resize(o.w.size(), 0u);
    uint64_t carry = 0;
    for (size_t i = 0; i < w.size(); ++i) {
      uint64_t v = (uint64_t)w[i] + (i < o.w.size() ? o.w[i] : 0) + carry;
      w[i] = (uint32_t)v;
      carry = v >> 32;
    }
    if (carry) w.push_back((uint32_t)carry);
  }
  void sub(const big& o) {  // this - o, for this >= o
    int64_t borrow = 0;
    for (size_t i = 0; i < w.size(); ++i) {
      int64_t v = (int64_t)w[i] - (i < o.w.size() ? (int64_t)o.w[i] : 0) - borrow;
      borrow = v < 0;
      w[i] = (uint32_t)v;
    }
    trim();
  }
  int bitlen() const {
    if (w.empty()) return 0;
    int n = 32 * (int)(w.size() - 1);
    for (uint32_t t = w.back(); t; t >>= 1) ++n;
    return n;
  }
  bool bit(int i) const { return (size_t)(i / 32) < w.size() && ((w[i / 32] >> (i % 32)) & 1u); }
  std::string decimal() const {  // "" for zero
    big t = *this;
    std::string rev;
    while (!t.w.empty()) {
      uint32_t chunk = t.div_small(1000000000u);
      for (int i = 0; i < 9; ++i, chunk /= 10) rev.push_back((char)('0' + chunk % 10));
    }
    while (!rev.empty() && rev.back() == '0') rev.pop_back();
    return std::string(rev.rbegin(), rev.rend());
  }
};

// The exact value of a finite pair: |hi + lo| = mag * 2^exp2, and its sign.
struct exact {
  big mag;
  int exp2 = 0;
  bool negative = false;
};

inline void split_double(double d, uint64_t& m, int& e) {  // |d| = m 2^e, m < 2^53
  int ex;
  double f = frexp(fabs(d), &ex);
  m = (uint64_t)ldexp(f, 53);
  e = ex - 53;
}

inline exact exact_of(double hi, double lo) {
  exact r;
  uint64_t mh = 0, ml = 0;
  int eh = 0, el = 0;
  if (hi != 0.0) split_double(hi, mh, eh);
  if (lo != 0.0) split_double(lo, ml, el);
  if (mh == 0 && ml == 0) {
    r.negative = signbit(hi) != 0;
    return r;
  }
  int e = mh == 0 ? el : ml == 0 ? eh : (eh < el ? eh : el);
  big a = big::of(mh), b = big::of(ml);
  a.shl(mh ? eh - e : 0);
  b.shl(ml ? el - e : 0);
  const bool neg_a = signbit(hi) != 0, neg_b = signbit(lo) != 0;
  if (ml == 0 || neg_a == neg_b) {
    a.add(b);
    r.negative = mh ? neg_a : neg_b;
    r.mag = a;
  } else if (a.cmp(b) >= 0) {
    a.sub(b);
    r.negative = neg_a;
    r.mag = a;
  } else {
    b.sub(a);
    r.negative = neg_b;
    r.mag = b;
  }
  r.exp2 = e;
  if (r.mag.w.empty()) r.negative = false;  // hi + lo cancelled exactly: +0
  return r;
}

// The exact decimal expansion: value = digits * 10^-frac, digits without leading zeros
// ("" for zero).
inline std::string exact_decimal(const exact& x, int& frac) {
  big k = x.mag;
  frac = 0;
  if (x.exp2 >= 0) {
    k.shl(x.exp2);
  } else {
    frac = -x.exp2;  // mag / 2^f = mag 5^f / 10^f
    for (int f = frac; f > 0; f -= 13) {
      uint32_t p5 = 1;
      for (int i = 0; i < (f < 13 ? f : 13); ++i) p5 *= 5;  // 5^13 < 2^32
      k.mul_small(p5);
    }
  }
  return k.decimal();
}

// digits (no leading zeros) rounded to keep `keep` of them (keep >= 0), to nearest with
// ties to even, as printf rounds an exact binary value; returns 1 when the rounding
// carried into a new leading digit (the result then has keep + 1 digits, "1000...").
inline int round_digits(std::string& digits, int keep) {
  if (keep >= (int)digits.size()) {
    digits.append((size_t)(keep - (int)digits.size()), '0');
    return 0;
  }
  const char first = digits[(size_t)keep];
  bool up = first > '5';
  if (first == '5') {
    bool rest = digits.find_first_not_of('0', (size_t)keep + 1) != std::string::npos;
    up = rest || (keep > 0 && ((digits[(size_t)keep - 1] - '0') & 1));
  }
  digits.resize((size_t)keep);
  if (!up) return 0;
  for (int i = keep - 1; i >= 0; --i) {
    if (digits[(size_t)i] != '9') {
      digits[(size_t)i]++;
      return 0;
    }
    digits[(size_t)i] = '0';
  }
  digits.insert(digits.begin(), '1');
  return 1;
}

// printf's %.<prec>f of digits * 10^-frac (both from exact_decimal), without sign.
inline std::string fixed_text(std::string digits, int frac, int prec, bool point) {
  // keep the digits down to 10^-prec
  int int_len = (int)digits.size() - frac;  // digits before the point (may be <= 0)
  int keep = int_len + prec;
  std::string d;
  if (keep < 0) {
    d = "";  // below half of 10^-prec: rounds to zero
  } else {
    d = digits;
    int carry = round_digits(d, keep);
    int_len += carry;
  }
  if (d.empty() || d.find_first_not_of('0') == std::string::npos) {
    d.assign((size_t)prec + 1, '0');  // zero: one integer digit
    int_len = 1;
  } else if (int_len <= 0) {
    d.insert(0, (size_t)(1 - int_len), '0');
    int_len = 1;
  }
  std::string out = d.substr(0, (size_t)int_len);
  if (prec > 0 || point) out += '.';
  out += d.substr((size_t)int_len);
  return out;
}

// printf's %.<prec>e; exp10 receives the decimal exponent written.
inline std::string sci_digits(const std::string& digits, int frac, int prec, int& exp10) {
  if (digits.empty()) {
    exp10 = 0;
    return std::string((size_t)prec + 1, '0');
  }
  std::string d = digits;
  exp10 = (int)digits.size() - frac - 1;
  exp10 += round_digits(d, prec + 1);
  d.resize((size_t)prec + 1);
  return d;
}

inline std::string sci_text(const std::string& d, int exp10, bool point, bool upper) {
  std::string out(1, d[0]);
  if (d.size() > 1 || point) out += '.';
  out.append(d, 1, std::string::npos);
  out += upper ? 'E' : 'e';
  out += exp10 < 0 ? '-' : '+';
  std::string e = std::to_string(exp10 < 0 ? -exp10 : exp10);
  if (e.size() < 2) e.insert(0, "0");
  return out + e;
}

// The exact value in hexadecimal, 0x1.<hex>p<exp> with every bit (no rounding).
inline std::string hex_text(const exact& x, bool upper) {
  const char* hexd = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out = upper ? "0X" : "0x";
  const int n = x.mag.bitlen();
  if (n == 0) return out + "0" + (upper ? "P+0" : "p+0");
  out += '1';
  std::string frac;
  for (int top = n - 2; top >= 0; top -= 4) {
    int v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 1) | (top - i >= 0 && x.mag.bit(top - i) ? 1 : 0);
    frac += hexd[v];
  }
  while (!frac.empty() && frac.back() == '0') frac.pop_back();
  if (!frac.empty()) out += "." + frac;
  const int e = x.exp2 + n - 1;
  out += upper ? 'P' : 'p';
  out += e < 0 ? '-' : '+';
  return out + std::to_string(e < 0 ? -e : e);
}

// The text of the value under the stream's flags and precision, without padding: what
// printf writes for a double with %f, %e, %g or %a, from the exact value of the pair.
inline std::string format(tavrel v, std::ios_base::fmtflags flags, std::streamsize precision) {
  double hi, lo;
  tavrel_extract(v, &hi, &lo);
  const bool upper = (flags & std::ios_base::uppercase) != 0;
  const bool point = (flags & std::ios_base::showpoint) != 0;
  const bool plus = (flags & std::ios_base::showpos) != 0;
  const std::ios_base::fmtflags ff = flags & std::ios_base::floatfield;
  std::string sign;
  if (isnan(hi) || isnan(lo) || isnan(hi + lo)) {
    sign = signbit(hi) ? "-" : plus ? "+" : "";
    return sign + (upper ? "NAN" : "nan");
  }
  if (!(fabs(hi) <= TAVREL_DBL_MAX) || !(fabs(lo) <= TAVREL_DBL_MAX)) {
    const double s = hi + lo;
    return (s < 0 ? "-" : plus ? "+" : "") + std::string(upper ? "INF" : "inf");
  }
  const exact x = exact_of(hi, lo);
  sign = x.negative ? "-" : plus ? "+" : "";
  if (ff == (std::ios_base::fixed | std::ios_base::scientific)) return sign + hex_text(x, upper);
  int prec = precision < 0 ? 6 : precision > (1 << 28) ? (1 << 28) : (int)precision;
  int frac = 0;
  const std::string digits = exact_decimal(x, frac);
  if (ff == std::ios_base::fixed) return sign + fixed_text(digits, frac, prec, point);
  int exp10 = 0;
  if (ff == std::ios_base::scientific) {
    const std::string d = sci_digits(digits, frac, prec, exp10);  // sets exp10
    return sign + sci_text(d, exp10, point, upper);
  }
  // %g: P significant digits; fixed when -4 <= X < P for the exponent X of the %e form
  const int p = prec == 0 ? 1 : prec;
  std::string d = sci_digits(digits, frac, p - 1, exp10);
  std::string out;
  if (exp10 >= -4 && exp10 < p) {
    out = fixed_text(digits, frac, p - 1 - exp10, point);
    if (!point && out.find('.') != std::string::npos) {
      out.erase(out.find_last_not_of('0') + 1);
      if (out.back() == '.') out.pop_back();
    }
    return sign + out;
  }
  if (!point) {
    d.erase(d.find_last_not_of('0') + 1);
    if (d.empty()) d = "0";
  }
  return sign + sci_text(d, exp10, point, upper);
}

// Writes text padded to the stream's width as the standard library pads a double: fill
// after it (left), after its sign or else its 0x (internal), or before it; the width
// is reset.
template <class Char, class Traits>
std::basic_ostream<Char, Traits>& put_padded(std::basic_ostream<Char, Traits>& os, const std::string& text) {
  typename std::basic_ostream<Char, Traits>::sentry guard(os);
  if (!guard) return os;
  const std::streamsize width = os.width();
  os.width(0);
  std::streamsize pad = width > (std::streamsize)text.size() ? width - (std::streamsize)text.size() : 0;
  size_t split = 0;  // where the fill goes: before the text (right, the default)
  const std::ios_base::fmtflags adjust = os.flags() & std::ios_base::adjustfield;
  if (adjust == std::ios_base::left) {
    split = text.size();
  } else if (adjust == std::ios_base::internal) {
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
      split = 1;  // after the sign
    else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
      split = 2;  // or, without one, after 0x (as libstdc++ pads)
  }
  std::basic_string<Char, Traits> out;
  for (size_t i = 0; i < split; ++i) out.push_back(os.widen(text[i]));
  out.append((size_t)pad, os.fill());
  for (size_t i = split; i < text.size(); ++i) out.push_back(os.widen(text[i]));
  if (os.rdbuf()->sputn(out.data(), (std::streamsize)out.size()) != (std::streamsize)out.size())
    os.setstate(std::ios_base::badbit);
  return os;
}

inline bool ascii_eq_nocase(std::string_view a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'A' && c <= 'Z') c = (char)(c + 32);
    if (c != b[i]) return false;
  }
  return true;
}

// True when text is entirely a number: an optional sign, then digits with an optional
// point and fraction (at least one digit in all), or a point and digits, then an
// optional exponent (e or E, an optional sign, at least one digit); or, after the
// optional sign, "inf", "infinity" or "nan" in any letter case. Nothing else: no white
// space, no digit separators, no hexadecimal.
inline bool is_number(std::string_view t) {
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  const std::string_view word = t.substr(i);
  if (ascii_eq_nocase(word, "inf") || ascii_eq_nocase(word, "infinity") || ascii_eq_nocase(word, "nan"))
    return true;
  size_t digits = 0;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    size_t exp_digits = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++exp_digits;
    if (exp_digits == 0) return false;
  }
  return i == t.size();
}

// The value of a text that is_number accepts: the pair tavrel_from_string reads, except
// that a negative zero keeps its sign ("-0" gives float128(-0.0), where the reader's
// subtraction from +0 gives +0).
inline tavrel value_of_number(std::string_view t) {
  const std::string s(t);  // NUL-terminated for the reader
  const tavrel v = tavrel_from_string(s.c_str());
  double hi, lo;
  tavrel_extract(v, &hi, &lo);
  if (hi == 0.0 && t[0] == '-') return tavrel_from_hi_lo(-0.0, 0.0);
  return v;
}

}  // namespace text_detail

// The value of a text that is entirely a decimal number (see the grammar of
// text_detail::is_number), or nothing: "abc", "1,5", "", " 1", "1 ", "0x10" and "1e"
// give an empty optional. The value is the double-double nearest to the decimal, as
// tavrel_from_string reads it, except that the sign of "-0" is kept. Too large a
// number gives +-inf with lo 0, too small a zero.
inline std::optional<float128> parse(std::string_view text) {
  if (!text_detail::is_number(text)) return std::nullopt;
  return float128(text_detail::value_of_number(text));
}

inline float128::float128(std::string_view text) {
  if (!text_detail::is_number(text))
    throw std::invalid_argument("float128: not a decimal number: \"" + std::string(text) + "\"");
  data = text_detail::value_of_number(text);
}

// Writes x as printf writes a double under the same flags: std::fixed as %f with
// precision() fraction digits, std::scientific as %e, neither as %g (precision()
// significant digits, trailing zeros removed unless showpoint), both (std::hexfloat)
// as %a with every bit of hi + lo. Digits are correctly rounded (to nearest, ties to
// even) from the exact value hi + lo at any precision, past the 32 digits a pair
// carries too (they then show its binary tail). showpos, uppercase, width, fill and
// left/right/internal adjustment apply; the locale's punctuation does not ('.' always,
// no grouping). NaN and infinities print as "nan", "inf", "-inf".
template <class Char, class Traits>
std::basic_ostream<Char, Traits>& operator<<(std::basic_ostream<Char, Traits>& os, const float128& x) {
  return text_detail::put_padded(os, text_detail::format(x.data, os.flags(), os.precision()));
}

// Reads a number (the grammar of parse: an optional sign, digits with an optional point
// and fraction, an optional exponent, or inf, infinity, nan), after white space when
// skipws is set. The number ends at the first character that cannot continue it, which
// stays in the stream. Text that does not form a number sets failbit and x becomes 0,
// as for a double; a number beyond the range sets failbit with x = +-max.
template <class Char, class Traits>
std::basic_istream<Char, Traits>& operator>>(std::basic_istream<Char, Traits>& is, float128& x) {
  typename std::basic_istream<Char, Traits>::sentry guard(is);
  if (!guard) return is;
  std::string t;
  auto* sb = is.rdbuf();
  std::ios_base::iostate state = std::ios_base::goodbit;
  auto peek = [&]() -> int {
    typename Traits::int_type c = sb->sgetc();
    if (Traits::eq_int_type(c, Traits::eof())) {
      state |= std::ios_base::eofbit;
      return -1;
    }
    const char n = is.narrow(Traits::to_char_type(c), '\0');
    return n == '\0' ? -2 : (unsigned char)n;
  };
  auto take = [&](int c) {
    t.push_back((char)c);
    sb->sbumpc();
  };
  auto lower = [](int c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
  int c = peek();
  if (c == '+' || c == '-') take(c), c = peek();
  if (lower(c) == 'i' || lower(c) == 'n') {
    // a word: take letters while they can still spell inf, infinity or nan
    const char* words[] = {"infinity", "nan"};
    const char* w = lower(c) == 'i' ? words[0] : words[1];
    size_t start = t.size();
    for (size_t k = 0; w[k] != '\0'; ++k) {
      c = peek();
      if (lower(c) != w[k]) break;
      take(c);
    }
    const size_t got = t.size() - start;
    if (!(got == 3 || (w == words[0] && got == 8))) t.clear();  // "infin", "na": not a number
  } else {
    size_t digits = 0;
    while (c >= '0' && c <= '9') take(c), c = peek(), ++digits;
    if (c == '.') {
      take(c);
      c = peek();
      while (c >= '0' && c <= '9') take(c), c = peek(), ++digits;
    }
    if (digits > 0 && (c == 'e' || c == 'E')) {
      take(c);
      c = peek();
      if (c == '+' || c == '-') take(c), c = peek();
      while (c >= '0' && c <= '9') take(c), c = peek();
    }
  }
  if (!text_detail::is_number(t)) {
    x = float128();
    state |= std::ios_base::failbit;
  } else {
    float128 v(text_detail::value_of_number(t));
    double hi, lo;
    tavrel_extract(v.data, &hi, &lo);
    const size_t word = t.find_first_of("iI");
    if (!(fabs(hi) <= TAVREL_DBL_MAX) && hi == hi && word == std::string::npos) {
      v = hi < 0 ? -std::numeric_limits<float128>::max() : std::numeric_limits<float128>::max();
      state |= std::ios_base::failbit;
    }
    x = v;
  }
  is.setstate(state);
  return is;
}

}  // namespace orv
