// bind_functions.h — the module-level mathematical functions over Float128 and
// Complex128, and the constants pi, e, sqrt2 and ln2.
#pragma once

#include <pybind11/pybind11.h>

#include <iterator>
#include <string>

#include "number_args.h"
#include "tavrel/complex128.h"
#include "tavrel/float128.h"
#include "tavrel/tavrel_functions.h"

namespace py = pybind11;

namespace tavrel_py {

using real_fn = orv::float128 (*)(orv::float128);
using real2_fn = orv::float128 (*)(orv::float128, orv::float128);
using real_pred = bool (*)(orv::float128);
using complex_fn = orv::complex128 (*)(const orv::complex128&);
using modulus_fn = orv::float128 (*)(const orv::complex128&);
using complex2_fn = orv::complex128 (*)(const orv::complex128&, const orv::complex128&);
using complex_real_fn = orv::complex128 (*)(const orv::complex128&, const orv::float128&);

// The module functions of the other shapes of the table, defined by templates over the
// orv:: function: an int argument through int_arg; two results as a tuple, in C's order.
using shaped_module_def = void (*)(py::module_& m, const char* name);

template <orv::float128 (*F)(orv::float128, orv::float128, orv::float128)>
void def_ternary(py::module_& m, const char* name) {
  m.def(name, F);
}
template <orv::float128 (*F)(orv::float128, int), bool Saturate>
void def_with_int(py::module_& m, const char* name) {
  m.def(name, [](orv::float128 x, const int_like& n) { return F(x, int_arg(n, Saturate)); });
}
template <orv::float128 (*F)(orv::float128, int*)>
void def_to_int(py::module_& m, const char* name) {
  m.def(name, [](orv::float128 x) {
    int n = 0;
    const orv::float128 r = F(x, &n);
    return py::make_tuple(r, n);
  });
}
template <orv::float128 (*F)(orv::float128, orv::float128, int*)>
void def_binary_to_int(py::module_& m, const char* name) {
  m.def(name, [](orv::float128 a, orv::float128 b) {
    int n = 0;
    const orv::float128 r = F(a, b, &n);
    return py::make_tuple(r, n);
  });
}
template <orv::float128 (*F)(orv::float128, orv::float128*)>
void def_to_pair(py::module_& m, const char* name) {
  m.def(name, [](orv::float128 x) {
    orv::float128 second;
    const orv::float128 first = F(x, &second);
    return py::make_tuple(first, second);
  });
}

// The complex forms between a complex and two reals: polar(z) -> (Float128, Float128),
// rect(r, phi) -> Complex128.
template <orv::float128 (*F)(const orv::complex128&, orv::float128*)>
void def_to_reals(py::module_& m, const char* name) {
  m.def(name, [](const orv::complex128& z) {
    orv::float128 second;
    const orv::float128 first = F(z, &second);
    return py::make_tuple(first, second);
  });
}
template <orv::complex128 (*F)(orv::float128, orv::float128)>
void def_from_reals(py::module_& m, const char* name) {
  m.def(name, F);
}

// A row of the function table (tavrel/tavrel_functions.h) as the module sees it: the
// namespace functions of its name, one pointer per form (null where it has none); a row
// with no real or complex form (the operators) has none at all.
struct module_function {
  const char* name;
  real_fn real;  // FUNCTION, one argument
  real2_fn real2;  // FUNCTION, two arguments
  real_pred predicate;  // PREDICATE
  shaped_module_def shaped;  // FUNCTION of the other shapes
  complex_fn complex;  // COMPLEX, one argument
  modulus_fn modulus;  // MODULUS
  complex2_fn complex2;  // COMPLEX, two arguments
  complex_real_fn complex_real;  // COMPLEX, two arguments, the second real
  shaped_module_def complex_shaped;  // TO_REALS, FROM_REALS
};

// The pointers of one row, by the shape of its real form and of its complex form.
#define TAVREL_PY_FORMS(name, args, real, complex, ...) \
  {#name, TAVREL_PY_REAL_##real##_##args(name), TAVREL_PY_COMPLEX_##complex##_##args(name)},
#define TAVREL_PY_REAL_FUNCTION_UNARY(name) &orv::name, nullptr, nullptr, nullptr
#define TAVREL_PY_REAL_FUNCTION_BINARY(name) nullptr, &orv::name, nullptr, nullptr
#define TAVREL_PY_REAL_PREDICATE_UNARY(name) nullptr, nullptr, &orv::name, nullptr
#define TAVREL_PY_REAL_OPERATOR_UNARY(name) nullptr, nullptr, nullptr, nullptr
#define TAVREL_PY_REAL_OPERATOR_BINARY(name) nullptr, nullptr, nullptr, nullptr
#define TAVREL_PY_REAL_NONE_UNARY(name) nullptr, nullptr, nullptr, nullptr
#define TAVREL_PY_REAL_NONE_TO_PAIR(name) nullptr, nullptr, nullptr, nullptr
#define TAVREL_PY_REAL_FUNCTION_TERNARY(name) nullptr, nullptr, nullptr, &def_ternary<&orv::name>
#define TAVREL_PY_REAL_FUNCTION_WITH_INT(name) \
  nullptr, nullptr, nullptr, &def_with_int<&orv::name, saturating_int(#name)>
#define TAVREL_PY_REAL_FUNCTION_TO_INT(name) nullptr, nullptr, nullptr, &def_to_int<&orv::name>
#define TAVREL_PY_REAL_FUNCTION_BINARY_TO_INT(name) nullptr, nullptr, nullptr, &def_binary_to_int<&orv::name>
#define TAVREL_PY_REAL_FUNCTION_TO_PAIR(name) nullptr, nullptr, nullptr, &def_to_pair<&orv::name>
#define TAVREL_PY_REAL_NONE_BINARY(name) nullptr, nullptr, nullptr, nullptr
#define TAVREL_PY_COMPLEX_NONE_UNARY(name) nullptr, nullptr, nullptr, nullptr, nullptr
#define TAVREL_PY_COMPLEX_NONE_BINARY(name) nullptr, nullptr, nullptr, nullptr, nullptr
#define TAVREL_PY_COMPLEX_NONE_TERNARY(name) nullptr, nullptr, nullptr, nullptr, nullptr
#define TAVREL_PY_COMPLEX_NONE_WITH_INT(name) nullptr, nullptr, nullptr, nullptr, nullptr
#define TAVREL_PY_COMPLEX_NONE_TO_INT(name) nullptr, nullptr, nullptr, nullptr, nullptr
#define TAVREL_PY_COMPLEX_NONE_BINARY_TO_INT(name) nullptr, nullptr, nullptr, nullptr, nullptr
#define TAVREL_PY_COMPLEX_NONE_TO_PAIR(name) nullptr, nullptr, nullptr, nullptr, nullptr
#define TAVREL_PY_COMPLEX_COMPLEX_UNARY(name) &orv::name, nullptr, nullptr, nullptr, nullptr
#define TAVREL_PY_COMPLEX_MODULUS_UNARY(name) nullptr, &orv::name, nullptr, nullptr, nullptr
#define TAVREL_PY_COMPLEX_COMPLEX_BINARY(name) \
  nullptr, nullptr, static_cast<complex2_fn>(&orv::name), static_cast<complex_real_fn>(&orv::name), nullptr
#define TAVREL_PY_COMPLEX_TO_REALS_TO_PAIR(name) nullptr, nullptr, nullptr, nullptr, &def_to_reals<&orv::name>
#define TAVREL_PY_COMPLEX_FROM_REALS_BINARY(name) \
  nullptr, nullptr, nullptr, nullptr, &def_from_reals<&orv::name>
inline constexpr module_function k_module_functions[] = {TAVREL_FUNCTIONS(TAVREL_PY_FORMS)};
#undef TAVREL_PY_FORMS
#undef TAVREL_PY_REAL_FUNCTION_UNARY
#undef TAVREL_PY_REAL_FUNCTION_BINARY
#undef TAVREL_PY_REAL_PREDICATE_UNARY
#undef TAVREL_PY_REAL_OPERATOR_UNARY
#undef TAVREL_PY_REAL_OPERATOR_BINARY
#undef TAVREL_PY_REAL_NONE_UNARY
#undef TAVREL_PY_REAL_NONE_TO_PAIR
#undef TAVREL_PY_REAL_FUNCTION_TERNARY
#undef TAVREL_PY_REAL_FUNCTION_WITH_INT
#undef TAVREL_PY_REAL_FUNCTION_TO_INT
#undef TAVREL_PY_REAL_FUNCTION_BINARY_TO_INT
#undef TAVREL_PY_REAL_FUNCTION_TO_PAIR
#undef TAVREL_PY_REAL_NONE_BINARY
#undef TAVREL_PY_COMPLEX_NONE_UNARY
#undef TAVREL_PY_COMPLEX_NONE_BINARY
#undef TAVREL_PY_COMPLEX_NONE_TERNARY
#undef TAVREL_PY_COMPLEX_NONE_WITH_INT
#undef TAVREL_PY_COMPLEX_NONE_TO_INT
#undef TAVREL_PY_COMPLEX_NONE_BINARY_TO_INT
#undef TAVREL_PY_COMPLEX_NONE_TO_PAIR
#undef TAVREL_PY_COMPLEX_COMPLEX_UNARY
#undef TAVREL_PY_COMPLEX_MODULUS_UNARY
#undef TAVREL_PY_COMPLEX_COMPLEX_BINARY
#undef TAVREL_PY_COMPLEX_TO_REALS_TO_PAIR
#undef TAVREL_PY_COMPLEX_FROM_REALS_BINARY

// The module functions, in table order: each name bound
// straight to the namespace function, with no names or defaults for its arguments and
// no docstring. A name registered twice gains a second overload, tried after the first:
// the Float128 overload comes first, so that a Python number (which never converts into
// Float128) falls through to the Complex128 one and is taken as complex. A binary
// complex form (pow) has a third, (Complex128, Float128), for a real exponent.
inline void register_module_functions(py::module_& m) {
  for (const module_function& f : k_module_functions) {
    if (f.real) m.def(f.name, f.real);
    if (f.real2) m.def(f.name, f.real2);
    if (f.predicate) m.def(f.name, f.predicate);
    if (f.shaped) f.shaped(m, f.name);
    if (f.complex) m.def(f.name, f.complex);
    if (f.modulus) m.def(f.name, f.modulus);
    if (f.complex2) m.def(f.name, f.complex2);
    if (f.complex_real) m.def(f.name, f.complex_real);
    if (f.complex_shaped) f.complex_shaped(m, f.name);
  }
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
