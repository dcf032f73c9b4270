// tavrel_python.cpp — the CPython module `tavrel`: its entry point and registration order.
// The module body registers, in this order: the docstring, Float128, Complex128, their
// operators (fast_operators.h),
// the module functions (in the order of the function table, tavrel/tavrel_functions.h),
// the implicit conversion into Complex128, the module functions' fast entries
// (bind_functions.h, each in its name's place), the constants, the element-wise array
// functions (in table order) with the thread count, the reductions, the conversions and
// the check of pybind11's instance layout.
// That order is the insertion order of the module's attribute dictionary and the
// overload order.
#include <pybind11/pybind11.h>

#include "array_conversions.h"
#include "array_functions.h"
#include "array_reductions.h"
#include "bind_complex128.h"
#include "bind_float128.h"
#include "bind_functions.h"
#include "fast_operators.h"

#ifndef TAVREL_VERSION
#error "TAVREL_VERSION (the project version) is defined by the build"
#endif

namespace py = pybind11;
using namespace tavrel_py;

// PYBIND11_MODULE supplies the entry point with the interpreter version check,
// multi-phase initialisation (create and exec slots; multiple interpreters not
// supported) and the module cache that runs this body once per interpreter.
PYBIND11_MODULE(tavrel, m) {
  m.doc() = "tavrel: 128-bit double-double arithmetic module";
  m.attr("__version__") = TAVREL_VERSION;
  register_float128(m);
  register_complex128(m);
  install_fast_operators();
  register_module_functions(m);
  register_complex128_conversion();
  install_fast_functions(m);
  register_constants(m);
  register_array_functions(m);
  register_reductions(m);
  register_conversions(m);
  register_layout_check(m);
}
