// bind_float128.h — the Python type Float128 over orv::float128: constructors, text,
// operators, the hi/lo halves, copying and pickling.
#pragma once

#include <pybind11/operators.h>
#include <pybind11/pybind11.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "tavrel/float128.h"
#include "bind_pickle.h"
#include "fast_objects.h"
#include "text_format.h"
#include "number_args.h"
#include "tavrel/tavrel_io.h"

namespace py = pybind11;

namespace tavrel_py {

// The argument of the text constructor: a str, bytes or bytearray (or an instance of a
// subclass), stripped of leading and trailing white space the way Python's float()
// strips it, and the original object for the error message.
struct float128_text {
  py::object source;
  std::string text;
  bool encodable = true;  // false for a str that has no UTF-8 form (lone surrogates)
};

// The text of a str, bytes or bytearray as the object's own buffer holds it, as an
// object of the exact base type (the object itself when it is of that type). No method
// of the object runs, so a subclass cannot change what is read or shown.
inline py::object exact_text_copy(py::handle src) {
  PyObject* p = src.ptr();
  PyObject* copy = nullptr;
  if (PyUnicode_Check(p))
    copy = PyUnicode_Substring(p, 0, PyUnicode_GET_LENGTH(p));  // exact str
  else if (PyBytes_CheckExact(p) || PyByteArray_CheckExact(p))
    copy = Py_NewRef(p);
  else if (PyBytes_Check(p))
    copy = PyBytes_FromStringAndSize(PyBytes_AS_STRING(p), PyBytes_GET_SIZE(p));
  else if (PyByteArray_Check(p))
    copy = PyByteArray_FromStringAndSize(PyByteArray_AS_STRING(p), PyByteArray_GET_SIZE(p));
  else
    throw py::type_error("not a text");
  if (copy == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::object>(copy);
}

}  // namespace tavrel_py

namespace pybind11::detail {
template <>
struct type_caster<tavrel_py::float128_text> {
  PYBIND11_TYPE_CASTER(tavrel_py::float128_text, const_name("str | bytes | bytearray"));

  // Reads the object's own buffer through the C API, after a type check on the object
  // itself: a subclass's Python-level methods (strip, __str__, __bytes__, __len__ ...)
  // are never called.
  bool load(handle src, bool) {
    PyObject* p = src.ptr();
    if (PyUnicode_Check(p)) {
      // White space as str.strip() and float() see it: Py_UNICODE_ISSPACE.
      const int kind = PyUnicode_KIND(p);
      const void* data = PyUnicode_DATA(p);
      Py_ssize_t begin = 0, end = PyUnicode_GET_LENGTH(p);
      while (begin < end && Py_UNICODE_ISSPACE(PyUnicode_READ(kind, data, begin))) ++begin;
      while (end > begin && Py_UNICODE_ISSPACE(PyUnicode_READ(kind, data, end - 1))) --end;
      object core = reinterpret_steal<object>(PyUnicode_Substring(p, begin, end));
      if (!core) throw error_already_set();
      Py_ssize_t size = 0;
      const char* utf8 = PyUnicode_AsUTF8AndSize(core.ptr(), &size);
      if (utf8 != nullptr) {
        value.text.assign(utf8, static_cast<size_t>(size));
      } else if (PyErr_ExceptionMatches(PyExc_UnicodeEncodeError)) {
        PyErr_Clear();
        value.encodable = false;
      } else {
        throw error_already_set();
      }
    } else if (PyBytes_Check(p) || PyByteArray_Check(p)) {
      // ASCII white space, as bytes.strip() and float() see it: Py_ISSPACE.
      const bool is_bytes = PyBytes_Check(p);
      const char* data = is_bytes ? PyBytes_AS_STRING(p) : PyByteArray_AS_STRING(p);
      Py_ssize_t begin = 0, end = is_bytes ? PyBytes_GET_SIZE(p) : PyByteArray_GET_SIZE(p);
      while (begin < end && Py_ISSPACE(Py_CHARMASK(data[begin]))) ++begin;
      while (end > begin && Py_ISSPACE(Py_CHARMASK(data[end - 1]))) --end;
      value.text.assign(data + begin, static_cast<size_t>(end - begin));
    } else {
      return false;
    }
    value.source = reinterpret_borrow<object>(src);
    return true;
  }
};
}  // namespace pybind11::detail

namespace tavrel_py {

// The value of a text that is, in full, one number of the strict grammar (tavrel_parse.h:
// an optional sign, then "nan", "inf" or "infinity" in any case, or digits with an
// optional point, at least one digit in all, and an optional exponent with at least one
// digit), the part of the lenient C reader's grammar that Python's float() accepts. The
// value is that of tavrel_from_string, "-0" included (+0).
inline orv::float128 float128_from_text(const float128_text& t) {
  _tavrel_read_info info;
  const tavrel v = _tavrel_read_number(t.text.data(), t.text.size(), 1, &info);
  if (!t.encodable || !info.complete || info.used != t.text.size())
    throw py::value_error("could not convert string to Float128: " +
                          py::repr(exact_text_copy(t.source)).cast<std::string>());
  return orv::float128(v);
}

// The value hi + lo is zero exactly when lo = -hi (a double sum that cancels is exact);
// NaN is not zero, as for float, and neither is inf + -inf.
inline bool dd_nonzero(double hi, double lo) { return hi != -lo || std::isinf(hi); }

inline bool is_nonzero(const orv::float128& x) {
  double hi, lo;
  x.extract(hi, lo);
  return dd_nonzero(hi, lo);
}

// |d| = m * 2^e with m odd (d finite, non-zero).
inline void odd_mantissa(double d, uint64_t& m, int& e) {
  (void)_tavrel_split_double(d, &m, &e);
  const int tz = __builtin_ctzll(m);
  m >>= tz;
  e += tz;
}

// The exact value hi + lo as (numerator, denominator) in lowest terms with a positive
// denominator, like float.as_integer_ratio. Each half is an odd integer times a power
// of two; brought to the smaller of the two powers, the half with the larger power
// contributes an even term and the other an odd one, so the numerator is odd (the
// ratio reduced) unless both powers agree, where the 2s of the sum are shifted out.
inline py::tuple as_integer_ratio(const orv::float128& x) {
  double hi, lo;
  x.extract(hi, lo);
  if (std::isnan(hi) || std::isnan(lo)) throw py::value_error("cannot convert NaN to integer ratio");
  if (std::isinf(hi) || std::isinf(lo)) {
    PyErr_SetString(PyExc_OverflowError, "cannot convert Infinity to integer ratio");
    throw py::error_already_set();
  }
  struct term {
    bool neg;
    uint64_t m;
    int e;
  } t[2];
  int n = 0;
  for (double d : {hi, lo}) {
    if (d == 0.0) continue;
    t[n].neg = d < 0;
    odd_mantissa(d, t[n].m, t[n].e);
    ++n;
  }
  if (n == 0) return py::make_tuple(0, 1);
  int e = t[0].e;
  py::object num;  // signed
  if (n == 1) {
    num = py::int_(t[0].m);
    if (t[0].neg) num = -num;
  } else if (t[0].e == t[1].e) {
    // Both odd and below 2^53: the signed sum fits in 55 bits (zero when lo = -hi).
    const int64_t s = (t[0].neg ? -1 : 1) * static_cast<int64_t>(t[0].m) +
                      (t[1].neg ? -1 : 1) * static_cast<int64_t>(t[1].m);
    if (s == 0) return py::make_tuple(0, 1);
    const int tz = __builtin_ctzll(static_cast<uint64_t>(s < 0 ? -s : s));
    num = py::int_(s / (int64_t{1} << tz));  // exact
    e += tz;
  } else {
    const int k = t[0].e < t[1].e ? 0 : 1;  // the term with the smaller power
    e = t[k].e;
    py::object big = py::reinterpret_steal<py::object>(
        PyNumber_Lshift(py::int_(t[1 - k].m).ptr(), py::int_(t[1 - k].e - e).ptr()));
    if (!big) throw py::error_already_set();
    py::object small = py::int_(t[k].m);
    // In an unnormalised pair the term of the larger power need not be the larger in
    // size: the signed sum comes from Python's integers.
    num = (t[1 - k].neg ? -big : big) + (t[k].neg ? -small : small);
  }
  py::int_ one(1);
  auto pow2 = [&](int k) {
    py::object r = py::reinterpret_steal<py::object>(PyNumber_Lshift(one.ptr(), py::int_(k).ptr()));
    if (!r) throw py::error_already_set();
    return r;
  };
  if (e >= 0) return py::make_tuple(num * pow2(e), one);
  return py::make_tuple(num, pow2(-e));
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

// The pickled state is the 16-byte form (hi then lo, host byte order), so NaN
// payloads and signed zeros come back bit for bit.
template <>
struct state_traits<orv::float128> {
  static constexpr const char* name = "Float128";
  static constexpr const char* factory_name = "_float128_from_state";
  static constexpr std::size_t size = 16;
  static void to_bytes(const orv::float128& x, unsigned char* out) { tavrel_to_bytes(out, x.data); }
  static orv::float128 from_bytes(const unsigned char* in) { return orv::float128(tavrel_from_bytes(in)); }
};

inline void register_float128(py::module_& m) {
  py::class_<orv::float128> cls(m, "Float128");
  cls.def(py::init<>())
      .def(py::init([](real_arg x) { return orv::float128(x.value); }))
      .def(py::init(&float128_from_text))
      .def("to_string", &orv::float128::to_string)
      .def("__str__", &orv::float128::to_string)
      .def("__repr__", [](const orv::float128& x) { return "Float128('" + x.to_string() + "')"; })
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
      .def("__bool__", &is_nonzero)
      .def("__pos__", [](const orv::float128& x) { return orv::float128(x); })
      .def("__abs__", [](const orv::float128& x) { return orv::abs(x); })
      // x ** y is tavrel.pow(x, y); like the other operators it takes Float128 only, and
      // **= changes the instance on the left, as += does.
      .def(
          "__pow__", [](const orv::float128& x, const orv::float128& y) { return orv::pow(x, y); },
          py::is_operator())
      .def(
          "__ipow__",
          [](orv::float128& x, const orv::float128& y) -> orv::float128& {
            x = orv::pow(x, y);
            return x;
          },
          py::is_operator(), py::return_value_policy::reference_internal)
      .def("__format__", &format_float128)
      .def("as_integer_ratio", &as_integer_ratio)
      // The halves as they are, for moving values to and from (N, 2) array rows
      // without going through text.
      .def_property_readonly("hi", &hi_of)
      .def_property_readonly("lo", &lo_of)
      .def_static(
          "from_hi_lo",
          [](real_arg hi, real_arg lo) { return orv::float128(tavrel_from_hi_lo(hi.value, lo.value)); },
          py::arg("hi"), py::arg("lo"));
  def_pickling<orv::float128>(cls);
  set_fast_type<orv::float128>(cls);
  blank_instances_read_as_zero<orv::float128>();
  add_state_factory<orv::float128>(m);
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
