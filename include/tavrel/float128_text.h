// float128_text.h — streams and strict text input for orv::float128 (included by
// float128.h): operator<< with the stream's precision and floating-point format,
// correctly rounded from the exact value hi + lo at any precision; operator>> and
// orv::parse, which take a decimal number and nothing else.
#pragma once

#include <cstdint>
#include <ios>
#include <istream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tavrel.h"
#include "tavrel_io.h"

namespace orv {
namespace detail {

// The integer nearest |x| 10^m, ties to even, as its decimal digits with every zero
// written out ("" for zero).
inline std::string rounded_digits(const _tavrel_exact& x, int64_t m) {
  char buf[_tavrel_decimal_max_digits];
  int64_t zeros = 0;
  const int len = _tavrel_decimal_digits(&x, m, _tavrel_round_half_even, buf, sizeof buf, &zeros);
  std::string d(buf, (size_t)len);
  d.append((size_t)zeros, '0');
  return d;
}

// printf's %.<prec>f of |x|, without sign: the integer nearest |x| 10^prec, a point
// before its last prec digits (none when prec is 0, unless point), and a zero before the
// point when nothing else is there.
inline std::string fixed_text(const _tavrel_exact& x, int prec, bool point) {
  std::string d = rounded_digits(x, prec);
  if (d.size() < (size_t)prec + 1) d.insert(0, (size_t)prec + 1 - d.size(), '0');
  std::string out = d.substr(0, d.size() - (size_t)prec);
  if (prec > 0 || point) out += '.';
  out += d.substr(d.size() - (size_t)prec);
  return out;
}

// printf's %.<prec>e digits of |x|, prec + 1 of them; exp10 receives the decimal
// exponent written (0 for zero).
inline std::string sci_digits(const _tavrel_exact& x, int prec, int& exp10) {
  exp10 = 0;
  if (x.mag.n == 0) return std::string((size_t)prec + 1, '0');
  char buf[_tavrel_decimal_max_digits];
  int64_t zeros = 0;
  const int len = _tavrel_decimal_leading(&x, (int64_t)prec + 1, _tavrel_round_half_even, buf, sizeof buf,
                                          &zeros, &exp10);
  std::string d(buf, (size_t)len);
  d.append((size_t)zeros, '0');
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
inline std::string hex_text(const _tavrel_exact& x, bool upper) {
  const char* hexd = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out = upper ? "0X" : "0x";
  const int n = _tavrel_big_bitlen(&x.mag);
  if (n == 0) return out + "0" + (upper ? "P+0" : "p+0");
  out += '1';
  std::string frac;
  for (int top = n - 2; top >= 0; top -= 4) {
    int v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 1) | (top - i >= 0 && _tavrel_big_bit(&x.mag, top - i) ? 1 : 0);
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
  _tavrel_exact x;
  _tavrel_exact_of_pair(&x, hi, lo);
  sign = x.negative ? "-" : plus ? "+" : "";
  if (ff == (std::ios_base::fixed | std::ios_base::scientific)) return sign + hex_text(x, upper);
  int prec = precision < 0 ? 6 : precision > (1 << 28) ? (1 << 28) : (int)precision;
  if (ff == std::ios_base::fixed) return sign + fixed_text(x, prec, point);
  int exp10 = 0;
  if (ff == std::ios_base::scientific) {
    const std::string d = sci_digits(x, prec, exp10);  // sets exp10
    return sign + sci_text(d, exp10, point, upper);
  }
  // %g: P significant digits; fixed when -4 <= X < P for the exponent X of the %e form
  const int p = prec == 0 ? 1 : prec;
  std::string d = sci_digits(x, p - 1, exp10);
  std::string out;
  if (exp10 >= -4 && exp10 < p) {
    out = fixed_text(x, p - 1 - exp10, point);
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

// Reads text as one number of the strict grammar of tavrel_parse.h (an optional sign,
// then digits with an optional point and fraction, at least one digit in all, and an
// optional exponent with at least one digit; or "inf", "infinity", "nan" in any letter
// case) and nothing else: no white space, no digit separators, no hexadecimal. On
// success v is the pair tavrel_from_string reads, except that a negative zero keeps its
// sign ("-0", "-0e5", or a negative number too small for a double, gives (-0.0, 0.0)),
// as reading a double with strtod or a stream does. tavrel_from_string applies the sign
// by subtraction from +0, and Python's Float128(text) keeps that +0; the C++ reader
// follows the C++ convention instead.
inline bool read_number(std::string_view text, tavrel& v) {
  _tavrel_read_info info;
  const tavrel r = _tavrel_read_number(text.data(), text.size(), 1, &info);
  if (!info.complete || info.used != text.size()) return false;
  double hi, lo;
  tavrel_extract(r, &hi, &lo);
  v = info.negative && hi == 0.0 ? tavrel_from_hi_lo(-0.0, 0.0) : r;
  return true;
}

}  // namespace detail

// The value of a text that is entirely a decimal number (see detail::read_number for the
// grammar), or nothing: "abc", "1,5", "", " 1", "1 ", "0x10" and "1e" give an empty
// optional. The value is the double-double nearest to the decimal, as tavrel_from_string
// reads it, except that the sign of a zero is kept ("-0" gives -0, as for a double; the
// C reader and Python's Float128("-0") give +0). Too large a number gives +-inf with lo
// 0, too small a zero.
inline std::optional<float128> parse(std::string_view text) {
  tavrel v;
  if (!detail::read_number(text, v)) return std::nullopt;
  return float128(v);
}

inline float128::float128(std::string_view text) {
  if (!detail::read_number(text, data))
    throw std::invalid_argument("float128: not a decimal number: \"" + std::string(text) + "\"");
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
  return detail::put_padded(os, detail::format(x.data, os.flags(), os.precision()));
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
  // characters while they continue a number of the strict grammar
  _tavrel_scanner sc;
  _tavrel_scan_init(&sc, 1);
  for (int c = peek(); _tavrel_scan_step(&sc, c); c = peek()) {
    take(c);
    if (_tavrel_scan_closed(&sc)) break;  // a word in full: nothing more to look at
  }
  tavrel v;
  if (!_tavrel_scan_complete(&sc) || !detail::read_number(t, v)) {
    x = float128();
    state |= std::ios_base::failbit;
  } else {
    double hi, lo;
    tavrel_extract(v, &hi, &lo);
    x = float128(v);
    if (!(fabs(hi) <= TAVREL_DBL_MAX) && hi == hi && sc.state != _tavrel_scan_word) {
      x = hi < 0 ? -std::numeric_limits<float128>::max() : std::numeric_limits<float128>::max();
      state |= std::ios_base::failbit;
    }
  }
  is.setstate(state);
  return is;
}

}  // namespace orv
