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
#include <cstring>
#include <string>
#include <stdexcept>
#include <utility>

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

// A number's text as head, then `zeros` zeros, then tail: past the last non-zero digit of
// the exact expansion the digits are zeros, and a precision of 10^8 keeps them a count
// rather than a string. The integer digits and the point are always in head.
struct zero_run_text {
  std::string head;
  size_t zeros = 0;
  std::string tail;

  size_t size() const { return head.size() + zeros + tail.size(); }
};

// The integer nearest |x| 10^m, ties to even, as decimal digits ("" for 0), with the
// zeros that follow them as a count.
inline std::string round_to(const decimal& d, int64_t m, int64_t& zeros) {
  char buf[_tavrel_decimal_max_digits];
  zeros = 0;
  const int len = _tavrel_decimal_digits(&d.x, m, _tavrel_round_half_even, buf, sizeof buf, &zeros);
  return std::string(buf, static_cast<size_t>(len));
}

// The n leading significant digits of |x| (x != 0), ties to even, with the zeros that
// follow them as a count, and the decimal exponent of the first.
inline std::string leading_digits(const decimal& d, int64_t n, long& exp10, int64_t& zeros) {
  char buf[_tavrel_decimal_max_digits];
  zeros = 0;
  int e = 0;
  const int len = _tavrel_decimal_leading(&d.x, n, _tavrel_round_half_even, buf, sizeof buf, &zeros, &e);
  exp10 = e;
  return std::string(buf, static_cast<size_t>(len));
}

// ---------------------------------------------------------------------------------
// The presentation types

struct body {
  zero_run_text text;  // without the sign
  bool zero;  // every digit shown is 0
};

// prec digits after the point of |x| 10^shift ('%' shifts by 2). The rounded integer r,
// written with at least prec + 1 digits, is `lead` zeros, the digits and `trail` zeros;
// the point goes prec digits from its end. The leading zeros are many only for a zero r
// (then there are no others), and where the point falls among the trailing zeros the
// ones before it are integer digits, of which there are at most some 330.
inline body fixed(const decimal& d, long prec, bool alt, int shift = 0) {
  int64_t trail = 0;
  const std::string digits = round_to(d, static_cast<int64_t>(prec) + shift, trail);
  const bool zero = digits.empty() && trail == 0;
  const size_t p = static_cast<size_t>(prec);
  const bool point = prec > 0 || alt;
  body b{{}, zero};
  zero_run_text& t = b.text;
  if (zero) {  // "0" and p zeros after the point
    t.head = point ? "0." : "0";
    t.zeros = p;
    return b;
  }
  const size_t count = digits.size() + static_cast<size_t>(trail);
  const size_t lead = count < p + 1 ? p + 1 - count : 0;
  const size_t int_len = lead + count - p;  // >= 1
  std::string shown(lead, '0');  // the digits before the trailing zeros
  shown += digits;
  if (int_len <= shown.size()) {
    t.head = shown.substr(0, int_len);
    if (point) t.head += '.';
    t.head.append(shown, int_len, std::string::npos);
    t.zeros = static_cast<size_t>(trail);
  } else {
    t.head = shown;
    t.head.append(int_len - shown.size(), '0');
    if (point) t.head += '.';
    t.zeros = p;
  }
  return b;
}

inline body scientific(const decimal& d, long prec, bool alt, bool upper) {
  std::string r;
  int64_t zeros = 0;
  long x = 0;
  if (is_zero(d)) {
    r = "0";
    zeros = prec;
  } else {
    r = leading_digits(d, static_cast<int64_t>(prec) + 1, x, zeros);
  }
  body b{{}, is_zero(d)};
  zero_run_text& t = b.text;
  t.head.assign(1, r[0]);
  if (prec > 0 || alt) t.head += '.';
  t.head.append(r, 1, std::string::npos);
  t.zeros = static_cast<size_t>(zeros);
  t.tail = upper ? "E" : "e";
  t.tail += x < 0 ? '-' : '+';
  std::string e = std::to_string(x < 0 ? -x : x);
  if (e.size() < 2) e.insert(0, 1, '0');
  t.tail += e;
  return b;
}

// 'g': prec significant digits, fixed when the exponent after rounding lies in
// [-4, prec) (in [-4, prec - 1) with add_dot0, the rule of the type-less form),
// otherwise scientific; trailing zeros go unless alt. add_dot0 gives an integral fixed
// text a ".0".
inline body general(const decimal& d, long prec, bool alt, bool upper, bool add_dot0) {
  if (prec == 0) prec = 1;
  long x = 0;  // the exponent after rounding to prec digits
  int64_t unused = 0;
  if (!is_zero(d)) (void)leading_digits(d, prec, x, unused);
  const bool use_exp = x < -4 || x >= (add_dot0 ? prec - 1 : prec);
  body b = use_exp ? scientific(d, prec - 1, alt, upper) : fixed(d, prec - 1 - x, alt);
  zero_run_text& t = b.text;
  if (!alt) {
    // The point is in head: the trailing zeros of the digits after it go, then the
    // point when none is left.
    const size_t point = t.head.find('.');
    if (point != std::string::npos) {
      t.zeros = 0;
      size_t end = t.head.size();
      while (end > point + 1 && t.head[end - 1] == '0') --end;
      if (end == point + 1) --end;
      t.head.erase(end);
    }
  }
  if (add_dot0 && !use_exp && t.head.find('.') == std::string::npos) t.tail += ".0";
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
// UTF encoding carries).
inline std::u32string code_points(const py::str& s) {
  PyObject* p = s.ptr();
  const int kind = PyUnicode_KIND(p);
  const void* data = PyUnicode_DATA(p);
  std::u32string out(static_cast<size_t>(PyUnicode_GET_LENGTH(p)), U'\0');
  for (size_t i = 0; i < out.size(); ++i) out[i] = PyUnicode_READ(kind, data, static_cast<Py_ssize_t>(i));
  return out;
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
// min_width characters, as CPython's _PyUnicode_InsertThousandsGrouping does; handed
// from the right, to emit_rev(c, count) (count copies of c, right to left), so that a
// zero padding of 10^8 is never a string of its own.
template <class EmitRev>
inline void group_digits(const std::string& digits, long min_width, const locale_info& l,
                         EmitRev&& emit_rev) {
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
    if (use_sep)
      for (auto it = l.thousands_sep.rbegin(); it != l.thousands_sep.rend(); ++it) emit_rev(*it, 1);
    for (long k = 0; k < n_chars; ++k) emit_rev(static_cast<char32_t>(digits[--pos]), 1);
    emit_rev(U'0', static_cast<size_t>(n_zeros));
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
}

// A text as a short list of pieces, each a run of one character, a stretch of `chars`
// (the short literal parts, end to end), or the grouped integer digits, with its length
// and widest character kept as the pieces come; written once into the str that is the
// result, made at that length and width.
struct text_piece {
  enum kind_t { run, literal, grouped } kind;
  char32_t c;  // run: the character
  size_t count;  // the piece's length
  size_t begin;  // literal: where it starts in chars; grouped: in digits
  size_t digits_len;  // grouped: how many digits
  long min_width;  // grouped: as group_digits takes it
};

// A real number's layout has at most 9 pieces, a complex one twice that, the operator,
// the "i" and the padding on either side.
constexpr size_t k_max_pieces = 24;

struct text_pieces {
  std::u32string chars;
  std::string digits;
  text_piece list[k_max_pieces];
  size_t n_pieces = 0;
  const locale_info* locale = nullptr;
  size_t length = 0;
  Py_UCS4 widest = 0;

  void push(const text_piece& p) {
    if (n_pieces == k_max_pieces) throw std::logic_error("format: too many pieces");
    list[n_pieces++] = p;
  }

  void add_run(char32_t c, size_t count) {
    if (count == 0) return;
    push({text_piece::run, c, count, 0, 0, 0});
    length += count;
    widest = std::max<Py_UCS4>(widest, c);
  }
  template <class Chars>
  void add(const Chars& s) {
    if (s.empty()) return;
    const text_piece p{text_piece::literal, 0, s.size(), chars.size(), 0, 0};
    if (chars.empty()) chars.reserve(64);
    for (auto ch : s) {
      const char32_t c = sizeof ch == 1 ? static_cast<unsigned char>(ch) : static_cast<char32_t>(ch);
      chars.push_back(c);
      widest = std::max<Py_UCS4>(widest, c);
    }
    push(p);
    length += p.count;
  }
  void add(const zero_run_text& t) {
    add(t.head);
    add_run(U'0', t.zeros);
    add(t.tail);
  }
  // The integer digits grouped under l, of the length and widest character that a dry
  // run of group_digits gave.
  void add_grouped(const std::string& d, long min_width, const locale_info& l, size_t count, Py_UCS4 w) {
    push({text_piece::grouped, 0, count, digits.size(), d.size(), min_width});
    digits += d;
    locale = &l;
    length += count;
    widest = std::max<Py_UCS4>(widest, w);
  }
  void add(text_pieces&& more) {
    for (size_t i = 0; i < more.n_pieces; ++i) {
      text_piece p = more.list[i];
      if (p.kind == text_piece::literal) p.begin += chars.size();
      if (p.kind == text_piece::grouped) p.begin += digits.size();
      push(p);
    }
    chars += more.chars;
    digits += more.digits;
    if (more.locale != nullptr) locale = more.locale;
    length += more.length;
    widest = std::max(widest, more.widest);
  }

  py::str str() const {
    PyObject* s = PyUnicode_New(static_cast<Py_ssize_t>(length), widest);
    if (s == nullptr) throw py::error_already_set();
    py::str out = py::reinterpret_steal<py::str>(s);
    const int kind = PyUnicode_KIND(s);
    void* data = PyUnicode_DATA(s);
    auto put = [&](size_t at, char32_t c, size_t count) {
      if (kind == PyUnicode_1BYTE_KIND) {
        std::memset(static_cast<Py_UCS1*>(data) + at, static_cast<int>(c), count);
      } else {
        for (size_t k = 0; k < count; ++k) PyUnicode_WRITE(kind, data, static_cast<Py_ssize_t>(at + k), c);
      }
    };
    size_t at = 0;
    for (size_t i = 0; i < n_pieces; ++i) {
      const text_piece& p = list[i];
      switch (p.kind) {
        case text_piece::run:
          put(at, p.c, p.count);
          break;
        case text_piece::literal:
          for (size_t k = 0; k < p.count; ++k)
            PyUnicode_WRITE(kind, data, static_cast<Py_ssize_t>(at + k), chars[p.begin + k]);
          break;
        case text_piece::grouped: {
          size_t end = at + p.count;
          group_digits(digits.substr(p.begin, p.digits_len), p.min_width, *locale,
                       [&](char32_t c, size_t count) {
                         end -= count;
                         put(end, c, count);
                       });
          break;
        }
      }
      at += p.count;
    }
    return out;
  }
};

// Sign, padding, grouping and decimal point around a number's text, as CPython's
// fill_number lays them out: [lpad][sign][spad][grouped digits][point][rest][rpad].
// The integer digits and the point are in num.head.
inline text_pieces lay_out(const zero_run_text& num, bool negative, const format_request& f,
                           const locale_info& l) {
  const std::string& h = num.head;
  size_t n_digits = 0;
  while (n_digits < h.size() && h[n_digits] >= '0' && h[n_digits] <= '9') ++n_digits;
  const bool has_decimal = n_digits < h.size() && h[n_digits] == '.';
  const size_t rest_at = n_digits + (has_decimal ? 1 : 0);
  const size_t rest_size = h.size() - rest_at + num.zeros + num.tail.size();
  const char32_t sign = negative ? U'-' : (f.sign == '+' || f.sign == ' ') ? f.sign : 0;
  const long non_digit = static_cast<long>((sign ? 1 : 0) + rest_size) +
                         (has_decimal ? static_cast<long>(l.decimal_point.size()) : 0);
  const long min_width = (f.fill == '0' && f.align == '=') ? f.width - non_digit : 0;
  const std::string int_digits = h.substr(0, n_digits);
  size_t grouped_size = 0;
  Py_UCS4 grouped_widest = 0;
  if (n_digits > 0)
    group_digits(int_digits, min_width, l, [&](char32_t c, size_t count) {
      if (count == 0) return;
      grouped_size += count;
      grouped_widest = std::max<Py_UCS4>(grouped_widest, c);
    });
  const long padding = f.width - (non_digit + static_cast<long>(grouped_size));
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
  text_pieces out;
  out.add_run(f.fill, static_cast<size_t>(lpad));
  if (sign) out.add_run(sign, 1);
  out.add_run(f.fill, static_cast<size_t>(spad));
  if (n_digits > 0) out.add_grouped(int_digits, min_width, l, grouped_size, grouped_widest);
  if (has_decimal) out.add(l.decimal_point);
  out.add(h.substr(rest_at));
  out.add_run(U'0', num.zeros);
  out.add(num.tail);
  out.add_run(f.fill, static_cast<size_t>(rpad));
  return out;
}

// The text of one real value under f, without width: its digits and whether a minus
// sign goes in front. With no type and no precision it is the value's 32-digit text.
inline zero_run_text number_text(const orv::float128& x, const format_request& f, bool& negative) {
  double hi, lo;
  x.extract(hi, lo);
  const bool upper = f.type == 'E' || f.type == 'F' || f.type == 'G';
  zero_run_text t;
  if (f.type == 0 && f.precision < 0) {
    t.head = x.to_string();
    negative = !t.head.empty() && t.head[0] == '-';
    if (negative) t.head.erase(0, 1);
    if (negative && f.no_neg_0 && t.head.find_first_of("123456789") == std::string::npos && t.head != "inf")
      negative = false;
    return t;
  }
  decimal d;
  exact_decimal(hi, lo, d);
  negative = d.neg;
  if (d.nan || d.inf) {
    t.head = d.nan ? (upper ? "NAN" : "nan") : (upper ? "INF" : "inf");
    if (f.type == '%') t.head += '%';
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
      b.text.tail += '%';
      break;
    case 0:
      b = general(d, prec, f.alt, false, true);
      break;
    default:
      b = general(d, prec, f.alt, upper, false);
      break;  // 'g', 'G', 'n'
  }
  if (b.zero && f.no_neg_0) negative = false;
  return std::move(b.text);
}

inline py::str format_float128(const orv::float128& x, const py::str& format_obj) {
  const std::u32string s = code_points(format_obj);
  if (s.empty()) return py::str(x.to_string());
  const format_request f = parse_format(s, format_obj, "Float128");
  const locale_info l = locale_for(f);
  bool negative = false;
  const zero_run_text t = number_text(x, f, negative);
  return lay_out(t, negative, f, l).str();
}

// Whether a part's text shows a digit 1-9 or "inf" / "INF" (the run is only zeros).
inline bool shows_non_zero(const zero_run_text& t) {
  for (const std::string* s : {&t.head, &t.tail})
    if (s->find_first_of("123456789") != std::string::npos || s->find("inf") != std::string::npos ||
        s->find("INF") != std::string::npos)
      return true;
  return false;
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
  const zero_run_text re = number_text(z.real(), part, re_neg);
  const orv::float128 im = z.imag();
  format_request im_part = part;
  im_part.sign = 0;
  const zero_run_text im_text = number_text(orv::abs(im), im_part, im_neg);
  // The operator follows the sign of the imaginary part (as str(z) has it: -0 and NaN
  // take " + "), unless 'z' turns a part that shows as zero positive.
  bool minus = im < orv::float128(0.0);
  if (minus && f.no_neg_0 && !shows_non_zero(im_text)) minus = false;
  text_pieces text = lay_out(re, re_neg, part, l);
  text.add(std::u32string(minus ? U" - " : U" + "));
  text.add(lay_out(im_text, false, im_part, l));
  text.add(std::u32string(1, U'i'));
  const long padding = f.width - static_cast<long>(text.length);
  if (padding <= 0) return text.str();
  long lpad = 0, rpad = 0;
  if (f.align == '<')
    rpad = padding;
  else if (f.align == '^')
    lpad = padding / 2, rpad = padding - lpad;
  else
    lpad = padding;
  text_pieces padded;
  padded.add_run(f.fill, static_cast<size_t>(lpad));
  padded.add(std::move(text));
  padded.add_run(f.fill, static_cast<size_t>(rpad));
  return padded.str();
}

}  // namespace tavrel_py
