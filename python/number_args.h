// number_args.h — the float and complex arguments of the bindings, and the rule that
// decides which errors raised while converting an argument mean "does not fit".
//
// pybind11's own casters for double and std::complex<double> clear whatever error the
// conversion raised and report a mismatch, so a KeyboardInterrupt or MemoryError raised
// by an argument's __float__ or __complex__ would turn into "incompatible function
// arguments". The casters here report a mismatch only for the errors that say the
// argument is of the wrong kind, and let every other error propagate unchanged.
#pragma once

#include <pybind11/complex.h>
#include <pybind11/pybind11.h>

#include <climits>
#include <complex>
#include <stdexcept>
#include <string>

namespace py = pybind11;

namespace tavrel_py {

// Called after converting src failed with a Python error set. A TypeError (src is not a
// number of the kind asked for) and an OverflowError for an int (an int beyond the
// double range matches no float parameter) mean "src does not fit": the error is
// cleared and the caller reports a mismatch. Any other error (KeyboardInterrupt,
// MemoryError, a warning raised as an error, an exception of the argument's own
// conversion method) is thrown on, so that pybind11 raises it unchanged instead of
// trying the next overload.
inline void clear_mismatch_or_rethrow(py::handle src) {
  if (PyErr_ExceptionMatches(PyExc_TypeError) ||
      (PyLong_Check(src.ptr()) && PyErr_ExceptionMatches(PyExc_OverflowError))) {
    PyErr_Clear();
    return;
  }
  throw py::error_already_set();
}

// A float parameter: what pybind11 accepts for a double (a float or int without
// conversion, any object with __float__ or __index__ with it), read by PyFloat_AsDouble.
struct real_arg {
  double value = 0.0;
};

// A complex parameter: a complex, float or int without conversion, any object with
// __complex__, __float__ or __index__ with it, read by PyComplex_AsCComplex.
struct complex_arg {
  std::complex<double> value;
};

// An int argument of a module function as C's int: any object with __index__ (a float
// is refused with TypeError, as math.ldexp does); beyond C's int, clamped to INT_MIN or
// INT_MAX where saturate is set (ldexp, for which those give the same results, as
// math.ldexp), else OverflowError.
struct int_like {
  py::object value;  // an object with __index__
};

inline int int_arg(const int_like& n, bool saturate) {
  py::object v = py::reinterpret_steal<py::object>(PyNumber_Index(n.value.ptr()));
  if (!v) throw py::error_already_set();
  int over = 0;
  const long long x = PyLong_AsLongLongAndOverflow(v.ptr(), &over);
  if (over == 0 && x >= INT_MIN && x <= INT_MAX) return (int)x;
  if (!saturate) throw std::overflow_error("the int argument does not fit a C int");
  return over < 0 || (over == 0 && x < 0) ? INT_MIN : INT_MAX;
}

// Whether the int argument of a WITH_INT row saturates (see int_arg).
constexpr bool saturating_int(const char* name) {
  return name[0] == 'l' && name[1] == 'd' && name[2] == 'e' && name[3] == 'x' && name[4] == 'p' &&
         name[5] == 0;
}

}  // namespace tavrel_py

namespace pybind11::detail {

template <>
struct type_caster<tavrel_py::real_arg> {
  PYBIND11_TYPE_CASTER(tavrel_py::real_arg, make_caster<double>::name);

  bool load(handle src, bool convert) {
    if (!src) return false;
    if (!convert && !PyFloat_Check(src.ptr()) && !PyLong_Check(src.ptr())) return false;
    const double d = PyFloat_AsDouble(src.ptr());
    if (d == -1.0 && PyErr_Occurred()) {
      tavrel_py::clear_mismatch_or_rethrow(src);
      return false;
    }
    value.value = d;
    return true;
  }
};

// Any object with __index__ (an int, a bool, a NumPy integer), as math.ldexp takes.
template <>
struct type_caster<tavrel_py::int_like> {
  PYBIND11_TYPE_CASTER(tavrel_py::int_like, const_name("int"));

  bool load(handle src, bool) {
    if (!src || !PyIndex_Check(src.ptr())) return false;
    value.value = reinterpret_borrow<object>(src);
    return true;
  }
};

template <>
struct type_caster<tavrel_py::complex_arg> {
  PYBIND11_TYPE_CASTER(tavrel_py::complex_arg, make_caster<std::complex<double>>::name);

  bool load(handle src, bool convert) {
    if (!src) return false;
    PyObject* p = src.ptr();
    if (!convert && !PyComplex_Check(p) && !PyFloat_Check(p) && !PyLong_Check(p)) return false;
    const Py_complex c = PyComplex_AsCComplex(p);
    if (c.real == -1.0 && PyErr_Occurred()) {
      tavrel_py::clear_mismatch_or_rethrow(src);
      return false;
    }
    value.value = std::complex<double>(c.real, c.imag);
    return true;
  }
};

}  // namespace pybind11::detail
