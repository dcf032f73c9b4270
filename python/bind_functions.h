// bind_functions.h — the module-level mathematical functions over Float128 and
// Complex128, and the constants pi, e, sqrt2 and ln2.
#pragma once

#include <pybind11/pybind11.h>

#include "tavrel/complex128.h"
#include "tavrel/float128.h"

namespace py = pybind11;

namespace tavrel_py {

using real_fn = orv::float128 (*)(orv::float128);
using real2_fn = orv::float128 (*)(orv::float128, orv::float128);
using real_pred = bool (*)(orv::float128);
using complex_fn = orv::complex128 (*)(const orv::complex128&);
using modulus_fn = orv::float128 (*)(const orv::complex128&);

// Each name is bound straight to the namespace function, with no names or defaults
// for its arguments. A name registered twice gains a second overload, tried after
// the first: the Float128 overload comes first, so that a Python number (which never
// converts into Float128) falls through to the Complex128 one and is taken as complex.
inline void register_module_functions(py::module_& m) {
  m.def("exp", static_cast<real_fn>(&orv::exp));
  m.def("log", static_cast<real_fn>(&orv::log));
  m.def("pow", static_cast<real2_fn>(&orv::pow));
  m.def("sin", static_cast<real_fn>(&orv::sin));
  m.def("sin", static_cast<complex_fn>(&orv::sin));
  m.def("cos", static_cast<real_fn>(&orv::cos));
  m.def("cos", static_cast<complex_fn>(&orv::cos));
  m.def("tan", static_cast<real_fn>(&orv::tan));
  m.def("tan", static_cast<complex_fn>(&orv::tan));
  m.def("sinh", static_cast<real_fn>(&orv::sinh));
  m.def("sinh", static_cast<complex_fn>(&orv::sinh));
  m.def("cosh", static_cast<real_fn>(&orv::cosh));
  m.def("cosh", static_cast<complex_fn>(&orv::cosh));
  m.def("tanh", static_cast<real_fn>(&orv::tanh));
  m.def("tanh", static_cast<complex_fn>(&orv::tanh));
  m.def("sqrt", static_cast<real_fn>(&orv::sqrt));
  m.def("abs", static_cast<real_fn>(&orv::abs));
  m.def("abs", static_cast<modulus_fn>(&orv::abs));
  m.def("floor", static_cast<real_fn>(&orv::floor));
  m.def("ceil", static_cast<real_fn>(&orv::ceil));
  m.def("trunc", static_cast<real_fn>(&orv::trunc));
  m.def("round", static_cast<real_fn>(&orv::round));
  m.def("fmod", static_cast<real2_fn>(&orv::fmod));
  m.def("atan", static_cast<real_fn>(&orv::atan));
  m.def("atan2", static_cast<real2_fn>(&orv::atan2));
  m.def("asin", static_cast<real_fn>(&orv::asin));
  m.def("acos", static_cast<real_fn>(&orv::acos));
  m.def("isnan", static_cast<real_pred>(&orv::isnan));
  m.def("isinf", static_cast<real_pred>(&orv::isinf));
  m.def("abs_sqr", static_cast<modulus_fn>(&orv::abs_sqr));
}

// Each attribute is its own Float128, a copy of the program-wide constant: changing
// it in place (pi += ...) changes the module attribute, never orv::pi itself.
inline void register_constants(py::module_& m) {
  m.attr("pi") = py::cast(orv::float128(orv::pi));
  m.attr("e") = py::cast(orv::float128(orv::e));
  m.attr("sqrt2") = py::cast(orv::float128(orv::sqrt2));
  m.attr("ln2") = py::cast(orv::float128(orv::ln2));
}

}  // namespace tavrel_py
