// array_conversions.h — (N, 2) rows to and from float64 arrays and text:
// from_float64, to_float64, from_strings, to_strings.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "array_functions.h"
#include "array_threads.h"
#include "bind_float128.h"
#include "tavrel/tavrel.h"
#include "tavrel/tavrel_io.h"

namespace py = pybind11;

namespace tavrel_py {

// (N,) float64-convertible -> (N, 2) rows (x, 0): each value exactly, as Float128(x).
inline py::array_t<double> from_float64(const dd_rows_arg& a) {
  py::buffer_info buf = a.array.request();
  if (buf.ndim != 1) throw std::runtime_error("Input must have shape (N,), got " + shape_text(buf));
  const std::size_t n = static_cast<std::size_t>(buf.shape[0]);
  const char* base = static_cast<const char*>(buf.ptr);
  const std::ptrdiff_t stride = static_cast<std::ptrdiff_t>(buf.strides[0]);
  py::array_t<double> result = new_rows(static_cast<py::ssize_t>(n));
  double* out = result.mutable_data();
  auto copy = [&] {
    for (std::size_t i = 0; i < n; ++i) {
      std::memcpy(&out[2 * i], base + static_cast<std::ptrdiff_t>(i) * stride, sizeof(double));
      out[2 * i + 1] = 0.0;
    }
  };
  if (n >= k_release_rows) {
    without_lock(copy);
  } else {
    copy();
  }
  return result;
}

// The nearest double of each row's value, as orv::float128's conversion to double: hi + lo
// rounded once (for a normalised pair, hi); an infinite or NaN hi, or a zero lo, gives hi
// as it is (so -0.0 stays -0.0).
inline void nearest_double_rows(const double* x, double* out, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const double hi = x[2 * i], lo = x[2 * i + 1];
    out[i] = (!(std::fabs(hi) <= TAVREL_DBL_MAX) || lo == 0.0) ? hi : hi + lo;
  }
}

inline py::array_t<double> to_float64(const dd_rows_arg& a) {
  py::buffer_info buf = a.array.request();
  check_row_shape(buf);
  rows_source sa = source_of(buf);
  py::array_t<double> result(static_cast<py::ssize_t>(sa.n));
  double* out = result.mutable_data();
  rows_source* const inputs[1] = {&sa};
  run_rows(sa.n, inputs, row_cost::light, k_map_granule,
           [&](std::size_t begin, std::size_t end, const double* const* in) {
             nearest_double_rows(in[0], out + begin, end - begin);
           });
  return result;
}

// A sequence (list, tuple, NumPy array, any iterable) of str, bytes or bytearray ->
// (N, 2) rows, each exactly what Float128(text) gives. Strict: the first entry that is
// not a text raises TypeError, the first text that is not a number ValueError; both
// name the entry's index and show it.
//
// The entries go in rounds of k_text_round: with the interpreter lock held, the texts of
// a round are stripped and copied (their UTF-8 bytes, end to end) out of their objects;
// then the lock is released while they are parsed (split across threads for many), and
// taken back for the next round, with pending signals handled in between. A list is
// read from a shallow copy taken at the start, so that another thread changing it while
// the lock is free changes nothing here. The error of a bad entry is made again from the
// entry itself, with the lock held, so that its text and message are what
// Float128(text) shows.
constexpr std::size_t k_text_round = std::size_t{1} << 16;

inline py::array_t<double> from_strings(py::handle texts) {
  if (PyUnicode_Check(texts.ptr()) || PyBytes_Check(texts.ptr()) || PyByteArray_Check(texts.ptr()))
    throw py::type_error("from_strings takes a sequence of texts, not a single " +
                         std::string(Py_TYPE(texts.ptr())->tp_name));
  PyObject* fast = PySequence_Fast(texts.ptr(), "from_strings takes a sequence or array of str");
  if (fast == nullptr) throw py::error_already_set();
  py::object seq = py::reinterpret_steal<py::object>(fast);
  if (PyList_Check(fast)) {
    PyObject* copy = PyList_GetSlice(fast, 0, PyList_GET_SIZE(fast));
    if (copy == nullptr) throw py::error_already_set();
    seq = py::reinterpret_steal<py::object>(copy);
    fast = copy;
  }
  const py::ssize_t n = PySequence_Fast_GET_SIZE(fast);
  py::array_t<double> result = new_rows(n);
  double* out = result.mutable_data();
  const bool release = static_cast<std::size_t>(n) >= k_release_rows;
  std::string bytes;  // the round's texts, end to end
  std::vector<std::size_t> ends;  // where each text ends in bytes
  std::vector<unsigned char> good;  // 0 for a str without a UTF-8 form
  // The entry's error, made as before: TypeError when it is not a text, else the
  // ValueError of Float128(text) with the entry's index in front.
  auto raise_entry = [&](py::ssize_t i) {
    py::handle item = PySequence_Fast_GET_ITEM(fast, i);
    py::detail::make_caster<float128_text> text;
    if (!text.load(item, true))
      throw py::type_error("from_strings: entry " + std::to_string(i) +
                           " is not a str: " + py::repr(item).cast<std::string>());
    try {
      (void)float128_from_text(py::detail::cast_op<const float128_text&>(text));
    } catch (const py::value_error& e) {
      throw py::value_error("from_strings: entry " + std::to_string(i) + ": " + e.what());
    }
    throw std::logic_error("from_strings: entry " + std::to_string(i) + " reads twice differently");
  };
  for (py::ssize_t begin = 0; begin < n;) {
    const py::ssize_t end = std::min<py::ssize_t>(n, begin + static_cast<py::ssize_t>(k_text_round));
    bytes.clear();
    ends.clear();
    good.clear();
    py::ssize_t loaded = begin;  // entries [begin, loaded) are texts
    for (; loaded < end; ++loaded) {
      py::detail::make_caster<float128_text> text;
      if (!text.load(PySequence_Fast_GET_ITEM(fast, loaded), true)) break;
      const float128_text& t = py::detail::cast_op<const float128_text&>(text);
      bytes += t.text;
      ends.push_back(bytes.size());
      good.push_back(t.encodable ? 1 : 0);
    }
    // The texts of the round are parsed in parts, a few per thread; each part notes its
    // first entry that is not a number, and the first of those is the round's.
    const std::size_t count = static_cast<std::size_t>(loaded - begin);
    const std::size_t threads = threads_for(count, row_cost::heavy, k_map_granule);
    const std::size_t parts = threads == 1 ? 1 : std::min(threads * k_parts_per_thread, count);
    const std::size_t per_part = (count + parts - 1) / parts;
    std::vector<py::ssize_t> bad_in(parts, -1);
    auto parse = [&](std::size_t p) {
      const std::size_t first = p * per_part, last = std::min(count, first + per_part);
      if (first >= last) return;
      std::size_t from = first == 0 ? 0 : ends[first - 1];
      for (std::size_t k = first; k < last; ++k) {
        const std::size_t size = ends[k] - from;
        const py::ssize_t i = begin + static_cast<py::ssize_t>(k);
        _tavrel_read_info info;
        const tavrel v = _tavrel_read_number(bytes.data() + from, size, 1, &info);
        if (!good[k] || !info.complete || info.used != size) {
          bad_in[p] = i;
          return;
        }
        tavrel_extract(v, &out[2 * i], &out[2 * i + 1]);
        from = ends[k];
      }
    };
    if (release && count > 0) {
      py::gil_scoped_release unlocked;
      if (parts < 2) {
        parse(0);
      } else {
        const std::function<void(std::size_t)> task = parse;
        the_pool().run(parts, threads - 1, task);
      }
    } else {
      for (std::size_t p = 0; p < parts && count > 0; ++p) parse(p);
    }
    py::ssize_t bad = -1;  // the first entry of the round that is not a number
    for (py::ssize_t i : bad_in)
      if (i >= 0 && (bad < 0 || i < bad)) bad = i;
    if (bad >= 0) raise_entry(bad);
    if (loaded < end) raise_entry(loaded);
    begin = end;
    if (begin < n && PyErr_CheckSignals() != 0) throw py::error_already_set();
  }
  return result;
}

// Each row's text as Float128.to_string (digits = 32) or with digits significant digits
// (1 to 60), as a NumPy array of str whose width is that of the longest text.
//
// Two passes over the rows, each without the interpreter lock, split across threads and
// in rounds with signals handled between them, and neither keeps any text: the first
// finds the width, the second formats each row straight into its slot of the result.
// The width comes mostly from the value alone (text_length_hint); a row whose length
// hinges on a carry its digits decide is formatted in the first pass as well. The second
// pass measures every text again, and when the longest differs from the width (which
// the first pass rules out) the result is made anew at the width measured.
constexpr std::size_t k_text_slot = 72;  // at most 67 characters and the NUL

// The decimal digits of a whole number below 2^53.
inline int whole_digits(double v) {
  auto u = static_cast<std::uint64_t>(v);
  int d = 1;
  while (u >= 10) {
    u /= 10;
    ++d;
  }
  return d;
}

// The length of tavrel_to_string_prec(x, digits), 1 <= digits <= 60, by the same steps as
// _tavrel_format_text (tavrel_format.h) up to the digits, or 0 when it depends on them: in
// the scientific form the exponent's length can change where a carry or a misjudged
// decade moves it by one, in the fixed form the text loses its point when a carry makes
// the integer part a power of ten with `digits` digits.
inline std::size_t text_length_hint(double hi, double lo, int digits) {
  const double s = hi + lo;
  if (s != hi && !std::isinf(s)) {
    const double big = std::fabs(hi) >= std::fabs(lo) ? hi : lo;
    const double small = std::fabs(hi) >= std::fabs(lo) ? lo : hi;
    lo = small - (s - big);
    hi = s;
  } else if (s != hi && std::isinf(lo)) {
    hi = s;
  }
  if (std::isnan(hi)) return 3;
  if (std::isinf(hi)) return hi < 0 ? 4 : 3;
  std::size_t sign = 0;
  if (hi < 0 || (hi == 0 && lo < 0)) {
    sign = 1;
    hi = -hi;
    lo = -lo;
  }
  const double hi_abs = std::fabs(hi);
  if (hi_abs > 0 && (hi_abs >= 1e15 || hi_abs < 1e-4)) {
    const int guess =
        static_cast<int>(std::floor(std::log10(std::fabs(lo) > hi_abs ? std::fabs(lo) : hi_abs)));
    auto exponent_length = [](int e) { return 1 + whole_digits(static_cast<double>(e < 0 ? -e : e)); };
    const int len = exponent_length(guess);
    if (exponent_length(guess - 1) != len || exponent_length(guess + 1) != len) return 0;
    return sign + static_cast<std::size_t>(digits) + 2 + static_cast<std::size_t>(len);
  }
  double int_part = std::floor(hi);
  if (int_part == hi && lo < 0) int_part -= 1.0;
  if (std::signbit(int_part)) sign = 1;  // (-0.0, +-0.0) is not negative, but "%.0f" shows "-0"
  const int int_digits = whole_digits(int_part);
  if (int_digits >= digits) return sign + static_cast<std::size_t>(int_digits);
  if (whole_digits(int_part + 1.0) >= digits) return 0;
  return sign + static_cast<std::size_t>(digits) + 1;
}

// Raises the atomic to at least v.
inline void raise_to(std::atomic<std::size_t>& a, std::size_t v) {
  std::size_t seen = a.load(std::memory_order_relaxed);
  while (seen < v && !a.compare_exchange_weak(seen, v, std::memory_order_relaxed)) {
  }
}

inline py::array to_strings(const dd_rows_arg& a, int digits) {
  if (digits < 1 || digits > 60)
    throw py::value_error("to_strings: digits must be from 1 to 60, not " + std::to_string(digits));
  py::buffer_info buf = a.array.request();
  check_row_shape(buf);
  rows_source sa = source_of(buf);
  const std::size_t n = sa.n;
  rows_source* const inputs[1] = {&sa};
  std::atomic<std::size_t> longest{1};
  run_rows(n, inputs, row_cost::medium, k_map_granule,
           [&](std::size_t begin, std::size_t end, const double* const* in) {
             std::size_t m = 1;
             for (std::size_t i = begin; i < end; ++i) {
               const double* row = in[0] + 2 * (i - begin);
               std::size_t len = text_length_hint(row[0], row[1], digits);
               if (len == 0) {
                 char text[k_text_slot];
                 tavrel_to_string_prec(text, k_text_slot, tavrel_from_hi_lo(row[0], row[1]), digits);
                 len = std::strlen(text);
               }
               m = std::max(m, len);
             }
             raise_to(longest, m);
           });
  for (;;) {
    const std::size_t width = longest.load();
    py::array result = py::module_::import("numpy").attr("zeros")(static_cast<py::ssize_t>(n),
                                                                  py::str("<U" + std::to_string(width)));
    py::buffer_info res = result.request(true);
    auto* chars = static_cast<std::uint32_t*>(res.ptr);  // UCS4, zero-padded; the texts are ASCII
    std::atomic<std::size_t> measured{1};
    run_rows(n, inputs, row_cost::heavy, k_map_granule,
             [&](std::size_t begin, std::size_t end, const double* const* in) {
               std::size_t m = 1;
               for (std::size_t i = begin; i < end; ++i) {
                 const double* row = in[0] + 2 * (i - begin);
                 char text[k_text_slot];
                 tavrel_to_string_prec(text, k_text_slot, tavrel_from_hi_lo(row[0], row[1]), digits);
                 const std::size_t len = std::strlen(text);
                 m = std::max(m, len);
                 if (len > width) continue;
                 std::uint32_t* dst = chars + i * width;
                 for (std::size_t j = 0; j < len; ++j) dst[j] = static_cast<unsigned char>(text[j]);
               }
               raise_to(measured, m);
             });
    if (measured.load() == width) return result;
    longest.store(measured.load());
  }
}

inline void register_conversions(py::module_& m) {
  m.def("from_float64", &from_float64,
        "(N,) float64 values -> an (N, 2) array of rows (x, 0.0), each exactly the double");
  m.def("to_float64", &to_float64,
        "an (N, 2) array -> the (N,) float64 array of the nearest double of each row (hi + lo "
        "rounded once; hi itself when it is not finite or lo is zero)");
  m.def("from_strings", &from_strings,
        "a sequence or NumPy array of str -> an (N, 2) array, each row as Float128(text); the "
        "first bad entry raises ValueError (or TypeError) naming its index and text");
  m.def("to_strings", &to_strings, py::arg("x"), py::arg("digits") = 32,
        "an (N, 2) array -> a NumPy array of str, each the text of Float128.to_string (digits = "
        "32) or with digits significant digits (1 to 60)");
}

}  // namespace tavrel_py
