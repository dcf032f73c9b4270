// bind_float128.h — the Python type Float128 over orv::float128: constructors, text,
// operators, the hi/lo halves, copying and pickling.
#pragma once

#include <pybind11/operators.h>
#include <pybind11/pybind11.h>

#include <cstring>
#include <string>

#include "float128.h"
#include "bind_pickle.h"
#include "tavrel_io.h"

namespace py = pybind11;

namespace tavrel_py {

// The argument of the text constructor: a str, bytes or bytearray, stripped of
// leading and trailing white space the way Python's float() strips it, and the
// original object for the error message.
struct float128_text {
  py::object source;
  std::string text;
  bool encodable = true;  // false for a str that has no UTF-8 form (lone surrogates)
};

}  // namespace tavrel_py

namespace pybind11::detail {
template <>
struct type_caster<tavrel_py::float128_text> {
  PYBIND11_TYPE_CASTER(tavrel_py::float128_text, const_name("str | bytes | bytearray"));

  bool load(handle src, bool) {
    PyObject* p = src.ptr();
    if (PyUnicode_Check(p)) {
      object stripped = reinterpret_borrow<object>(src).attr("strip")();
      Py_ssize_t size = 0;
      const char* utf8 = PyUnicode_AsUTF8AndSize(stripped.ptr(), &size);
      if (utf8 == nullptr) {
        PyErr_Clear();
        value.encodable = false;
      } else {
        value.text.assign(utf8, static_cast<size_t>(size));
      }
    } else if (PyBytes_Check(p) || PyByteArray_Check(p)) {
      object stripped = reinterpret_borrow<object>(src).attr("strip")();  // ASCII white space
      const char* data = PyBytes_Check(stripped.ptr()) ? PyBytes_AsString(stripped.ptr())
                                                       : PyByteArray_AsString(stripped.ptr());
      Py_ssize_t size = PyBytes_Check(stripped.ptr()) ? PyBytes_Size(stripped.ptr())
                                                      : PyByteArray_Size(stripped.ptr());
      value.text.assign(data, static_cast<size_t>(size));
    } else {
      return false;
    }
    value.source = reinterpret_borrow<object>(src);
    return true;
  }
};
}  // namespace pybind11::detail

namespace tavrel_py {

// True when s is, in full, one number or special word: an optional sign, then "nan",
// "inf" or "infinity" in any case, or digits with an optional point (at least one
// digit on either side of it) and an optional exponent with at least one digit.
// That is the part of the lenient C reader's grammar that Python's float() accepts.
inline bool is_float128_text(const std::string& s) {
  size_t i = 0, n = s.size();
  if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
  auto rest_is = [&](const char* word) {
    size_t len = std::strlen(word);
    if (n - i != len) return false;
    for (size_t k = 0; k < len; ++k) {
      char c = s[i + k];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
      if (c != word[k]) return false;
    }
    return true;
  };
  if (rest_is("nan") || rest_is("inf") || rest_is("infinity")) return true;
  auto digits = [&]() {
    size_t start = i;
    while (i < n && s[i] >= '0' && s[i] <= '9') ++i;
    return i - start;
  };
  size_t mantissa_digits = digits();
  if (i < n && s[i] == '.') {
    ++i;
    mantissa_digits += digits();
  }
  if (mantissa_digits == 0) return false;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == n;
}

inline orv::float128 float128_from_text(const float128_text& t) {
  if (!t.encodable || !is_float128_text(t.text))
    throw py::value_error("could not convert string to Float128: " +
                          py::repr(t.source).cast<std::string>());
  return orv::float128(tavrel_from_string(t.text.c_str()));
}

inline double hi_of(const orv::float128& x) {
  double hi, lo;
  x.extract(hi, lo);
  return hi;
}

inline double lo_of(const orv::float128& x) {
  double hi, lo;
  x.extract(hi, lo);
  return lo;
}

inline void register_float128(py::module_& m) {
  py::class_<orv::float128>(m, "Float128")
      .def(py::init<>())
      .def(py::init<double>())
      .def(py::init(&float128_from_text))
      .def("to_string", &orv::float128::to_string)
      .def("__str__", &orv::float128::to_string)
      .def("__repr__",
           [](const orv::float128& x) { return "Float128('" + x.to_string() + "')"; })
      .def(py::self + py::self)
      .def(py::self - py::self)
      .def(py::self * py::self)
      .def(py::self / py::self)
      .def(py::self += py::self)
      .def(py::self -= py::self)
      .def(py::self *= py::self)
      .def(py::self /= py::self)
      .def(py::self == py::self)
      .def(py::self != py::self)
      .def(py::self < py::self)
      .def(py::self <= py::self)
      .def(py::self > py::self)
      .def(py::self >= py::self)
      .def(-py::self)
      // The halves as they are, for moving values to and from (N, 2) array rows
      // without going through text.
      .def_property_readonly("hi", &hi_of)
      .def_property_readonly("lo", &lo_of)
      .def_static(
          "from_hi_lo",
          [](double hi, double lo) { return orv::float128(tavrel_from_hi_lo(hi, lo)); },
          py::arg("hi"), py::arg("lo"))
      .def("__copy__", [](const orv::float128& x) { return orv::float128(x); })
      .def("__deepcopy__",
           [](const orv::float128& x, const py::object&) { return orv::float128(x); })
      // The pickled state is the 16-byte form (hi then lo, host byte order), so NaN
      // payloads and signed zeros come back bit for bit.
      .def(py::pickle(
          [](const orv::float128& x) {
            unsigned char bytes[16];
            tavrel_to_bytes(bytes, x.data);
            return py::bytes(reinterpret_cast<const char*>(bytes), sizeof bytes);
          },
          [](const py::bytes& state) {
            std::string s = state;
            if (s.size() != 16) throw py::value_error("Float128 state must be 16 bytes");
            return orv::float128(
                tavrel_from_bytes(reinterpret_cast<const unsigned char*>(s.data())));
          }))
      .def("__reduce_ex__", &reduce_by_state);
}

// The six text and byte functions are inline in tavrel_io.h; taking their addresses
// makes this module emit them, under their plain names with default visibility, for
// other native code in the process.
struct exported_functions {
  decltype(&tavrel_to_string_prec) to_string_prec;
  decltype(&tavrel_to_string) to_string;
  decltype(&tavrel_print) print;
  decltype(&tavrel_from_string) from_string;
  decltype(&tavrel_to_bytes) to_bytes;
  decltype(&tavrel_from_bytes) from_bytes;
};
__attribute__((used)) static const exported_functions k_exported_functions = {
    &tavrel_to_string_prec, &tavrel_to_string, &tavrel_print,
    &tavrel_from_string,    &tavrel_to_bytes,  &tavrel_from_bytes,
};

}  // namespace tavrel_py
