// text_format.h — format(x, fmt) for Float128 and Complex128: Python's format
// mini-language for floats ([[fill]align][sign][z][#][0][width][grouping][.precision]
// [type], types e E f F g G n % and none), applied to the exact value hi + lo.
//
// The digits come from the library's exact decimal expansion (tavrel/tavrel_decimal.h),
// rounded at the wanted place, ties to even, as Python rounds the exact binary value of
// a float. So the digits are correctly rounded at any precision (past the last non-zero
// digit of the expansion they are zeros), and a double-double that holds a double
// formats as that float does. The padding, sign and grouping steps follow CPython's own
// formatter.
#pragma once

#include <pybind11/pybind11.h>

#include <algorithm>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <string>

#include "tavrel/complex128.h"
#include "tavrel/float128.h"
#include "tavrel/tavrel_io.h"

namespace py = pybind11;

namespace tavrel_py {

// ---------------------------------------------------------------------------------
// The value and its digits (tavrel/tavrel_decimal.h)

// The value of a double-double as NaN, an infinity, or its exact finite value and sign.
struct decimal {
  bool neg = false;
  bool nan = false;
  bool inf = false;
  _tavrel_exact x;
};

inline void exact_decimal(double hi, double lo, decimal& r) {
  if (std::isnan(hi) || std::isnan(lo) || (std::isinf(hi) && std::isinf(lo) && hi != lo)) {
    r.nan = true;  // the sign of a NaN is not shown, as for float
    return;
  }
  if (std::isinf(hi) || std::isinf(lo)) {
    r.inf = true;
    r.neg = std::isinf(hi) ? hi < 0 : lo < 0;
    return;
  }
  // A zero is signed as str(x) shows it: (-0.0, 0.0) is -0, halves that cancel are +0.
  _tavrel_exact_of_pair(&r.x, hi, lo);
  r.neg = r.x.negative != 0;
}

inline bool is_zero(const decimal& d) { return d.x.mag.n == 0; }

// The integer nearest |x| 10^m, ties to even, as decimal digits ("" for 0), every zero
// written out.
inline std::string round_to(const decimal& d, int64_t m) {
  char buf[_tavrel_decimal_max_digits];
  int64_t zeros = 0;
  const int len = _tavrel_decimal_digits(&d.x, m, _tavrel_round_half_even, buf, sizeof buf, &zeros);
  std::string r(buf, static_cast<size_t>(len));
  r.append(static_cast<size_t>(zeros), '0');
  return r;
}

// The n leading significant digits of |x| (x != 0), ties to even, and the decimal
// exponent of the first.
inline std::string leading_digits(const decimal& d, int64_t n, long& exp10) {
  char buf[_tavrel_decimal_max_digits];
  int64_t zeros = 0;
  int e = 0;
  const int len = _tavrel_decimal_leading(&d.x, n, _tavrel_round_half_even, buf, sizeof buf, &zeros, &e);
  exp10 = e;
  std::string r(buf, static_cast<size_t>(len));
  r.append(static_cast<size_t>(zeros), '0');
  return r;
}

// ---------------------------------------------------------------------------------
// The presentation types

struct body {
  std::string text;  // without the sign
  bool zero;  // every digit shown is 0
};

// prec digits after the point of |x| 10^shift ('%' shifts by 2).
inline body fixed(const decimal& d, long prec, bool alt, int shift = 0) {
  std::string r = round_to(d, static_cast<int64_t>(prec) + shift);
  const bool zero = r.empty();
  const size_t p = static_cast<size_t>(prec);
  if (r.size() < p + 1) r.insert(0, p + 1 - r.size(), '0');
  std::string t = r.substr(0, r.size() - p);
  if (prec > 0 || alt) t += '.';
  t.append(r, r.size() - p, p);
  return {t, zero};
}

inline body scientific(const decimal& d, long prec, bool alt, bool upper) {
  std::string r;
  long x = 0;
  if (is_zero(d))
    r.assign(static_cast<size_t>(prec) + 1, '0');
  else
    r = leading_digits(d, static_cast<int64_t>(prec) + 1, x);
  std::string t(1, r[0]);
  if (prec > 0 || alt) t += '.';
  t.append(r, 1, std::string::npos);
  t += upper ? 'E' : 'e';
  t += x < 0 ? '-' : '+';
  std::string e = std::to_string(x < 0 ? -x : x);
  if (e.size() < 2) e.insert(0, 1, '0');
  return {t + e, is_zero(d)};
}

// 'g': prec significant digits, fixed when the exponent after rounding lies in
// [-4, prec) (in [-4, prec - 1) with add_dot0, the rule of the type-less form),
// otherwise scientific; trailing zeros go unless alt. add_dot0 gives an integral fixed
// text a ".0".
inline body general(const decimal& d, long prec, bool alt, bool upper, bool add_dot0) {
  if (prec == 0) prec = 1;
  long x = 0;  // the exponent after rounding to prec digits
  if (!is_zero(d)) (void)leading_digits(d, prec, x);
  const bool use_exp = x < -4 || x >= (add_dot0 ? prec - 1 : prec);
  body b = use_exp ? scientific(d, prec - 1, alt, upper) : fixed(d, prec - 1 - x, alt);
  if (!alt) {
    std::string& t = b.text;
    const size_t e = use_exp ? t.find(upper ? 'E' : 'e') : t.size();
    const size_t point = t.find('.');
    if (point != std::string::npos && point < e) {
      size_t end = e;
      while (end > point + 1 && t[end - 1] == '0') --end;
      if (end == point + 1) --end;
      t.erase(end, e - end);
    }
  }
  if (add_dot0 && !use_exp && b.text.find('.') == std::string::npos) b.text += ".0";
  return b;
}

// ---------------------------------------------------------------------------------
// A parsed format string

struct format_request {
  char32_t fill = ' ';
  char32_t align = '>';
  char32_t sign = 0;
  bool no_neg_0 = false;
  bool alt = false;
  long width = -1;
  char32_t grouping = 0;  // ',' or '_'
  long precision = -1;
  char32_t type = 0;
};

[[noreturn]] inline void value_error(const std::string& msg) { throw py::value_error(msg); }

// The code points of a str as they are stored (lone surrogates included, which no
// UTF encoding carries), and a str made from code points.
inline std::u32string code_points(const py::str& s) {
  PyObject* p = s.ptr();
  const int kind = PyUnicode_KIND(p);
  const void* data = PyUnicode_DATA(p);
  std::u32string out(static_cast<size_t>(PyUnicode_GET_LENGTH(p)), U'\0');
  for (size_t i = 0; i < out.size(); ++i) out[i] = PyUnicode_READ(kind, data, static_cast<Py_ssize_t>(i));
  return out;
}

inline py::str from_code_points(const std::u32string& s) {
  PyObject* p = PyUnicode_FromKindAndData(PyUnicode_4BYTE_KIND, s.data(), static_cast<Py_ssize_t>(s.size()));
  if (p == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::str>(p);
}

inline std::string type_char_text(char32_t c) {
  if (c > 32 && c < 128) return std::string(1, static_cast<char>(c));
  char buf[32];
  snprintf(buf, sizeof buf, "\\x%x", static_cast<unsigned>(c));
  return buf;
}

inline format_request parse_format(const std::u32string& s, const py::str& format_obj, const char* tname) {
  format_request f;
  size_t i = 0;
  const size_t n = s.size();
  auto is_align = [](char32_t c) { return c == '<' || c == '>' || c == '=' || c == '^'; };
  bool fill_given = false, align_given = false;
  if (n >= 2 && is_align(s[1])) {
    f.fill = s[0];
    f.align = s[1];
    fill_given = align_given = true;
    i = 2;
  } else if (n >= 1 && is_align(s[0])) {
    f.align = s[0];
    align_given = true;
    i = 1;
  }
  if (i < n && (s[i] == '+' || s[i] == '-' || s[i] == ' ')) f.sign = s[i++];
  if (i < n && s[i] == 'z') {
    f.no_neg_0 = true;
    ++i;
  }
  if (i < n && s[i] == '#') {
    f.alt = true;
    ++i;
  }
  if (!fill_given && i < n && s[i] == '0') {
    f.fill = '0';
    if (!align_given) f.align = '=';
    ++i;
  }
  auto integer = [&](long& out) {
    size_t start = i;
    long v = 0;
    for (; i < n && s[i] >= '0' && s[i] <= '9'; ++i) {
      if (v > (LONG_MAX - 9) / 10) value_error("Too many decimal digits in format string");
      v = v * 10 + static_cast<long>(s[i] - '0');
    }
    if (i > start) out = v;
    return i - start;
  };
  integer(f.width);
  if (i < n && s[i] == ',') {
    f.grouping = ',';
    ++i;
  }
  if (i < n && s[i] == '_') {
    if (f.grouping) value_error("Cannot specify both ',' and '_'.");
    f.grouping = '_';
    ++i;
  }
  if (i < n && s[i] == ',' && f.grouping == '_') value_error("Cannot specify both ',' and '_'.");
  if (i < n && s[i] == '.') {
    ++i;
    if (integer(f.precision) == 0) value_error("Format specifier missing precision");
  }
  if (n - i > 1) {
    PyErr_Format(PyExc_ValueError, "Invalid format specifier '%U' for object of type '%s'", format_obj.ptr(),
                 tname);
    throw py::error_already_set();
  }
  if (n - i == 1) f.type = s[i];
  if (f.grouping && f.type == 'n')
    value_error(std::string("Cannot specify '") + static_cast<char>(f.grouping) + "' with 'n'.");
  switch (f.type) {
    case 0:
    case 'e':
    case 'E':
    case 'f':
    case 'F':
    case 'g':
    case 'G':
    case 'n':
    case '%':
      break;
    default:
      value_error("Unknown format code '" + type_char_text(f.type) + "' for object of type '" + tname + "'");
  }
  if (f.precision > INT_MAX) value_error("precision too big");
  return f;
}

// Decimal point, thousands separator and grouping: "." and none, or ',' / '_' every
// three digits, or the current LC_NUMERIC locale's for 'n' (as CPython takes them).
struct locale_info {
  std::u32string decimal_point = U".";
  std::u32string thousands_sep;
  std::string grouping;
};

inline std::u32string decode_locale(const char* s) {
  py::object u = py::reinterpret_steal<py::object>(PyUnicode_DecodeLocale(s, nullptr));
  if (!u) throw py::error_already_set();
  return code_points(py::reinterpret_borrow<py::str>(u));
}

inline locale_info locale_for(const format_request& f) {
  locale_info l;
  if (f.type == 'n') {
    const lconv* lc = localeconv();
    l.decimal_point = decode_locale(lc->decimal_point);
    l.thousands_sep = decode_locale(lc->thousands_sep);
    l.grouping = lc->grouping;
  } else if (f.grouping) {
    l.thousands_sep = std::u32string(1, f.grouping);
    l.grouping = "\3";
  }
  return l;
}

// The integer digits with separators, padded with zeros (also grouped) to at least
// min_width characters, as CPython's _PyUnicode_InsertThousandsGrouping does.
inline std::u32string group_digits(const std::string& digits, long min_width, const locale_info& l) {
  std::u32string rev;  // built from the right
  long remaining = static_cast<long>(digits.size());
  size_t pos = digits.size();
  bool use_sep = false;
  const long sep_len = static_cast<long>(l.thousands_sep.size());
  size_t gi = 0;
  long previous = 0;
  auto next_group = [&]() -> long {
    if (gi >= l.grouping.size()) return previous;
    const char c = l.grouping[gi];
    if (c == CHAR_MAX) return 0;
    previous = c;
    ++gi;
    return c;
  };
  auto emit = [&](long len) {
    const long n_zeros = std::max(0L, len - remaining);
    const long n_chars = std::max(0L, std::min(remaining, len));
    if (use_sep) rev.append(l.thousands_sep.rbegin(), l.thousands_sep.rend());
    for (long k = 0; k < n_chars; ++k) rev.push_back(static_cast<char32_t>(digits[--pos]));
    rev.append(static_cast<size_t>(n_zeros), U'0');
    return n_chars;
  };
  bool broken = false;
  for (long len; (len = next_group()) > 0;) {
    len = std::min(len, std::max(std::max(remaining, min_width), 1L));
    remaining -= emit(len);
    use_sep = true;
    min_width -= len;
    if (remaining <= 0 && min_width <= 0) {
      broken = true;
      break;
    }
    min_width -= sep_len;
  }
  if (!broken) remaining -= emit(std::max(std::max(remaining, min_width), 1L));
  return std::u32string(rev.rbegin(), rev.rend());
}

// Sign, padding, grouping and decimal point around a number's text, as CPython's
// fill_number lays them out: [lpad][sign][spad][grouped digits][point][rest][rpad].
inline std::u32string lay_out(const std::string& num, bool negative, const format_request& f,
                              const locale_info& l) {
  size_t n_digits = 0;
  while (n_digits < num.size() && num[n_digits] >= '0' && num[n_digits] <= '9') ++n_digits;
  const bool has_decimal = n_digits < num.size() && num[n_digits] == '.';
  const std::string rest = num.substr(n_digits + (has_decimal ? 1 : 0));
  std::u32string sign;
  if (negative)
    sign = U"-";
  else if (f.sign == '+' || f.sign == ' ')
    sign = std::u32string(1, f.sign);
  const long non_digit = static_cast<long>(sign.size() + rest.size()) +
                         (has_decimal ? static_cast<long>(l.decimal_point.size()) : 0);
  const long min_width = (f.fill == '0' && f.align == '=') ? f.width - non_digit : 0;
  const std::u32string grouped =
      n_digits == 0 ? std::u32string() : group_digits(num.substr(0, n_digits), min_width, l);
  const long padding = f.width - (non_digit + static_cast<long>(grouped.size()));
  long lpad = 0, spad = 0, rpad = 0;
  if (padding > 0) {
    switch (f.align) {
      case '<':
        rpad = padding;
        break;
      case '^':
        lpad = padding / 2;
        rpad = padding - lpad;
        break;
      case '=':
        spad = padding;
        break;
      default:
        lpad = padding;
        break;
    }
  }
  std::u32string out(static_cast<size_t>(lpad), f.fill);
  out += sign;
  out.append(static_cast<size_t>(spad), f.fill);
  out += grouped;
  if (has_decimal) out += l.decimal_point;
  out.append(rest.begin(), rest.end());
  out.append(static_cast<size_t>(rpad), f.fill);
  return out;
}

// The text of one real value under f, without width: its digits and whether a minus
// sign goes in front. With no type and no precision it is the value's 32-digit text.
inline std::string number_text(const orv::float128& x, const format_request& f, bool& negative) {
  double hi, lo;
  x.extract(hi, lo);
  const bool upper = f.type == 'E' || f.type == 'F' || f.type == 'G';
  if (f.type == 0 && f.precision < 0) {
    std::string t = x.to_string();
    negative = !t.empty() && t[0] == '-';
    if (negative) t.erase(0, 1);
    if (negative && f.no_neg_0 && t.find_first_of("123456789") == std::string::npos && t != "inf")
      negative = false;
    return t;
  }
  decimal d;
  exact_decimal(hi, lo, d);
  negative = d.neg;
  std::string t;
  if (d.nan || d.inf) {
    t = d.nan ? (upper ? "NAN" : "nan") : (upper ? "INF" : "inf");
    if (f.type == '%') t += '%';
    return t;
  }
  const long prec = f.precision < 0 ? 6 : f.precision;
  body b;
  switch (f.type) {
    case 'e':
    case 'E':
      b = scientific(d, prec, f.alt, upper);
      break;
    case 'f':
    case 'F':
      b = fixed(d, prec, f.alt);
      break;
    case '%':
      b = fixed(d, prec, f.alt, 2);
      b.text += '%';
      break;
    case 0:
      b = general(d, prec, f.alt, false, true);
      break;
    default:
      b = general(d, prec, f.alt, upper, false);
      break;  // 'g', 'G', 'n'
  }
  if (b.zero && f.no_neg_0) negative = false;
  return b.text;
}

inline py::str format_float128(const orv::float128& x, const py::str& format_obj) {
  const std::u32string s = code_points(format_obj);
  if (s.empty()) return py::str(x.to_string());
  const format_request f = parse_format(s, format_obj, "Float128");
  const locale_info l = locale_for(f);
  bool negative = false;
  const std::string t = number_text(x, f, negative);
  return from_code_points(lay_out(t, negative, f, l));
}

// Each part is formatted as a Float128 under the same format without its width; they are
// joined as str(z) joins them, "re + imi" or "re - |im|i", and the whole text is then
// padded to the width. Zero padding and '=' need one sign and one number, so complex
// texts refuse them, as Python's complex does; so is '%'.
inline py::str format_complex128(const orv::complex128& z, const py::str& format_obj) {
  const std::u32string s = code_points(format_obj);
  if (s.empty()) return py::str(z.to_string());
  format_request f = parse_format(s, format_obj, "Complex128");
  if (f.fill == '0') value_error("Zero padding is not allowed in complex format specifier");
  if (f.align == '=') value_error("'=' alignment flag is not allowed in complex format specifier");
  if (f.type == '%') value_error("Unknown format code '%' for object of type 'Complex128'");
  const locale_info l = locale_for(f);
  format_request part = f;
  part.width = -1;
  bool re_neg = false, im_neg = false;
  const std::string re = number_text(z.real(), part, re_neg);
  const orv::float128 im = z.imag();
  format_request im_part = part;
  im_part.sign = 0;
  const std::string im_text = number_text(orv::abs(im), im_part, im_neg);
  // The operator follows the sign of the imaginary part (as str(z) has it: -0 and NaN
  // take " + "), unless 'z' turns a part that shows as zero positive.
  bool minus = im < orv::float128(0.0);
  if (minus && f.no_neg_0 && im_text.find_first_of("123456789") == std::string::npos &&
      im_text.find("inf") == std::string::npos && im_text.find("INF") == std::string::npos)
    minus = false;
  std::u32string text = lay_out(re, re_neg, part, l);
  text += minus ? U" - " : U" + ";
  text += lay_out(im_text, false, im_part, l);
  text += U'i';
  const long padding = f.width - static_cast<long>(text.size());
  if (padding > 0) {
    long lpad = 0, rpad = 0;
    if (f.align == '<')
      rpad = padding;
    else if (f.align == '^')
      lpad = padding / 2, rpad = padding - lpad;
    else
      lpad = padding;
    text = std::u32string(static_cast<size_t>(lpad), f.fill) + text +
           std::u32string(static_cast<size_t>(rpad), f.fill);
  }
  return from_code_points(text);
}

}  // namespace tavrel_py
