// bind_complex128.h — the Python type Complex128 over orv::complex128: constructors,
// parts, text, operators, copying and pickling, and the conversion from Python numbers.
#pragma once

#include <pybind11/complex.h>
#include <pybind11/operators.h>
#include <pybind11/pybind11.h>

#include <complex>
#include <string>

#include "tavrel/complex128.h"
#include "tavrel/float128.h"
#include "bind_float128.h"
#include "bind_pickle.h"
#include "fast_objects.h"
#include "number_args.h"
#include "tavrel/tavrel_io.h"

namespace py = pybind11;

namespace tavrel_py {

// The pickled state is the 16-byte form of the real part followed by that of the
// imaginary part, so NaN payloads and signed zeros come back bit for bit.
template <>
struct state_traits<orv::complex128> {
  static constexpr const char* name = "Complex128";
  static constexpr const char* factory_name = "_complex128_from_state";
  static constexpr std::size_t size = 32;
  static void to_bytes(const orv::complex128& z, unsigned char* out) {
    tavrel_to_bytes(out, z.data.real);
    tavrel_to_bytes(out + 16, z.data.imag);
  }
  static orv::complex128 from_bytes(const unsigned char* in) {
    return orv::complex128(tavrel_complex{tavrel_from_bytes(in), tavrel_from_bytes(in + 16)});
  }
};

// Registers the type. Float128 must be registered first: the default of the
// imaginary part of the third constructor is a Float128, made here once.
inline void register_complex128(py::module_& m) {
  py::class_<orv::complex128> cls(m, "Complex128");
  cls.def(py::init<>())
      .def(py::init([](real_arg re, real_arg im) { return orv::complex128(re.value, im.value); }),
           py::arg("real"), py::arg("imag") = 0.0)
      .def(py::init<orv::float128, orv::float128>(), py::arg("real"), py::arg("imag") = orv::float128(0.0))
      // Tried after the three above, so a float or int still takes the second one;
      // it lets Complex128(1+2j) through, each part exact with a zero low half.
      .def(py::init([](complex_arg z) { return orv::complex128(z.value); }))
      .def("real", &orv::complex128::real)
      .def("imag", &orv::complex128::imag)
      .def("to_string", &orv::complex128::to_string)
      .def("__str__", &orv::complex128::to_string)
      .def("__repr__", &orv::complex128::to_string)
      .def(py::self + py::self)
      .def(py::self - py::self)
      .def(py::self * py::self)
      .def(py::self / py::self)
      // The in-place forms return a reference to the stored value, which pybind11
      // maps back to the very instance on the left.
      .def(py::self += py::self)
      .def(py::self -= py::self)
      .def(py::self *= py::self)
      .def(py::self /= py::self)
      // z ** w is tavrel.pow(z, w): a Complex128 or Python number exponent as complex,
      // a Float128 one as real (z ** 2 by repeated multiplication, as CPython).
      .def("__pow__", [](const orv::complex128& z, const orv::complex128& w) { return orv::pow(z, w); })
      .def("__pow__", [](const orv::complex128& z, const orv::float128& w) { return orv::pow(z, w); })
      .def("__bool__",
           [](const orv::complex128& z) {
             double rh, rl, ih, il;
             tavrel_extract(z.data.real, &rh, &rl);
             tavrel_extract(z.data.imag, &ih, &il);
             return dd_nonzero(rh, rl) || dd_nonzero(ih, il);
           })
      .def("__format__", &format_complex128);
  def_pickling<orv::complex128>(cls);
  set_fast_type<orv::complex128>(cls);
  blank_instances_read_as_zero<orv::complex128>();
  add_state_factory<orv::complex128>(m);
}

// A Python complex, float or int (or an instance of a subclass) standing where a
// Complex128 parameter is expected becomes one, in pybind11's converting pass only:
// the operators' right operand and the Complex128 overloads of the module functions.
// Float128 is not among them. A complex is read from its own value, a float or int
// through PyFloat_AsDouble with a zero imaginary part. An int beyond the double range
// (or a conversion that raises TypeError) is not converted; any other error raised
// while reading propagates. As with pybind11's implicitly_convertible, conversions do
// not nest: one that starts while another runs on the same thread is refused.
inline PyObject* complex128_from_number(PyObject* obj, PyTypeObject*) {
  thread_local bool busy = false;
  if (busy) return nullptr;
  struct guard {
    bool& flag;
    explicit guard(bool& f) : flag(f) { flag = true; }
    ~guard() { flag = false; }
  } g(busy);
  double re, im = 0.0;
  if (PyComplex_Check(obj)) {
    const Py_complex c = reinterpret_cast<PyComplexObject*>(obj)->cval;
    re = c.real;
    im = c.imag;
  } else if (PyFloat_Check(obj) || PyLong_Check(obj)) {
    re = PyFloat_AsDouble(obj);
    if (re == -1.0 && PyErr_Occurred()) {
      clear_mismatch_or_rethrow(obj);
      return nullptr;
    }
  } else {
    return nullptr;
  }
  return py::cast(orv::complex128(re, im)).release().ptr();
}

// Registered once the module functions are in place.
inline void register_complex128_conversion() {
  registered_type_info<orv::complex128>()->implicit_conversions.emplace_back(&complex128_from_number);
}

}  // namespace tavrel_py
