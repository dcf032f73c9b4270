// array_conversions.h — (N, 2) rows to and from float64 arrays and text:
// from_float64, to_float64, from_strings, to_strings.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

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
inline py::array_t<double> from_strings(py::handle texts) {
  if (PyUnicode_Check(texts.ptr()) || PyBytes_Check(texts.ptr()) || PyByteArray_Check(texts.ptr()))
    throw py::type_error("from_strings takes a sequence of texts, not a single " +
                         std::string(Py_TYPE(texts.ptr())->tp_name));
  PyObject* fast = PySequence_Fast(texts.ptr(), "from_strings takes a sequence or array of str");
  if (fast == nullptr) throw py::error_already_set();
  py::object seq = py::reinterpret_steal<py::object>(fast);
  const py::ssize_t n = PySequence_Fast_GET_SIZE(fast);
  py::array_t<double> result = new_rows(n);
  double* out = result.mutable_data();
  for (py::ssize_t i = 0; i < n; ++i) {
    // Ctrl-C lands within a chunk of entries here too (the texts are read with the lock
    // held: they are Python objects).
    if (i % static_cast<py::ssize_t>(k_chunk_rows) == 0 && i > 0 && PyErr_CheckSignals() != 0)
      throw py::error_already_set();
    py::handle item = PySequence_Fast_GET_ITEM(fast, i);
    py::detail::make_caster<float128_text> text;
    if (!text.load(item, true))
      throw py::type_error("from_strings: entry " + std::to_string(i) +
                           " is not a str: " + py::repr(item).cast<std::string>());
    orv::float128 v;
    try {
      v = float128_from_text(py::detail::cast_op<const float128_text&>(text));
    } catch (const py::value_error& e) {
      throw py::value_error("from_strings: entry " + std::to_string(i) + ": " + e.what());
    }
    v.extract(out[2 * i], out[2 * i + 1]);
  }
  return result;
}

// Each row's text as Float128.to_string (digits = 32) or with digits significant digits
// (1 to 60), as a NumPy array of str. The texts are made without the interpreter lock
// (split across threads for many rows) into slots of 72 bytes, then copied into the
// result, whose width is that of the longest text.
constexpr std::size_t k_text_slot = 72;  // at most 67 characters and the NUL

inline py::array to_strings(const dd_rows_arg& a, int digits) {
  if (digits < 1 || digits > 60)
    throw py::value_error("to_strings: digits must be from 1 to 60, not " + std::to_string(digits));
  py::buffer_info buf = a.array.request();
  check_row_shape(buf);
  rows_source sa = source_of(buf);
  const std::size_t n = sa.n;
  std::vector<char> slots(n * k_text_slot);
  std::vector<unsigned char> lengths(n);
  rows_source* const inputs[1] = {&sa};
  run_rows(n, inputs, row_cost::heavy, k_map_granule,
           [&](std::size_t begin, std::size_t end, const double* const* in) {
             for (std::size_t i = begin; i < end; ++i) {
               char* slot = &slots[i * k_text_slot];
               const double* row = in[0] + 2 * (i - begin);
               tavrel_to_string_prec(slot, k_text_slot, tavrel_from_hi_lo(row[0], row[1]), digits);
               lengths[i] = static_cast<unsigned char>(std::strlen(slot));
             }
           });
  std::size_t width = 1;
  for (std::size_t i = 0; i < n; ++i) width = std::max<std::size_t>(width, lengths[i]);
  py::array result = py::module_::import("numpy").attr("zeros")(static_cast<py::ssize_t>(n),
                                                                py::str("<U" + std::to_string(width)));
  py::buffer_info res = result.request(true);
  auto* chars = static_cast<std::uint32_t*>(res.ptr);  // UCS4, zero-padded; the texts are ASCII
  for (std::size_t i = 0; i < n; ++i) {
    const char* slot = &slots[i * k_text_slot];
    std::uint32_t* dst = chars + i * width;
    for (std::size_t j = 0; j < lengths[i]; ++j) dst[j] = static_cast<unsigned char>(slot[j]);
  }
  return result;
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
