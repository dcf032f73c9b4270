// bind_functions.h — the module-level mathematical functions over Float128 and
// Complex128, and the constants pi, e, sqrt2 and ln2.
#pragma once

#include <pybind11/pybind11.h>

#include <climits>
#include <complex>
#include <iterator>
#include <utility>
#include <string>

#include "bind_pickle.h"
#include "fast_objects.h"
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

// Reading the arguments of a module function without pybind11's dispatcher: a
// Float128 or Complex128 (a subclass's instance included), or an exact Python float,
// int or complex as complex (what pybind11's converting pass makes of it; an int beyond
// the double range, a bool or an instance of a subclass is left to pybind11, which
// reads it the same way or raises the same error).
enum class arg_kind { real, complex, number, other };

inline arg_kind kind_of(PyObject* o, std::complex<double>& number) {
  if (is_instance<orv::float128>(o)) return arg_kind::real;
  if (is_instance<orv::complex128>(o)) return arg_kind::complex;
  if (PyFloat_CheckExact(o)) {
    number = std::complex<double>(PyFloat_AS_DOUBLE(o), 0.0);
    return arg_kind::number;
  }
  if (PyComplex_CheckExact(o)) {
    const Py_complex c = reinterpret_cast<PyComplexObject*>(o)->cval;
    number = std::complex<double>(c.real, c.imag);
    return arg_kind::number;
  }
  if (PyLong_CheckExact(o)) {
    const double d = PyLong_AsDouble(o);
    if (d == -1.0 && PyErr_Occurred()) {
      PyErr_Clear();  // beyond the double range: pybind11 decides
      return arg_kind::other;
    }
    number = std::complex<double>(d, 0.0);
    return arg_kind::number;
  }
  return arg_kind::other;
}

inline const orv::float128& real_of(PyObject* o) { return *value_of<orv::float128>(o); }

// The complex value of an argument of kind complex or number.
inline orv::complex128 complex_of(PyObject* o, arg_kind k, const std::complex<double>& number) {
  return k == arg_kind::complex ? *value_of<orv::complex128>(o) : orv::complex128(number);
}

inline PyObject* pair_of(PyObject* a, PyObject* b) {
  if (a == nullptr || b == nullptr) {
    Py_XDECREF(a);
    Py_XDECREF(b);
    return nullptr;
  }
  PyObject* t = PyTuple_New(2);
  if (t == nullptr) {
    Py_DECREF(a);
    Py_DECREF(b);
    return nullptr;
  }
  PyTuple_SET_ITEM(t, 0, a);
  PyTuple_SET_ITEM(t, 1, b);
  return t;
}

// The module functions of the other shapes of the table: def registers the pybind11
// function (an int argument through int_arg; two results as a tuple, in C's order);
// fast makes the same call from the arguments it reads itself, and returns null with
// no error set for a call it leaves to that function.
struct shaped_form {
  void (*def)(py::module_& m, const char* name);
  PyObject* (*fast)(PyObject* const* args, Py_ssize_t nargs);
};

inline bool all_real(PyObject* const* args, Py_ssize_t nargs, Py_ssize_t want) {
  if (nargs != want) return false;
  for (Py_ssize_t i = 0; i < nargs; ++i)
    if (!is_instance<orv::float128>(args[i])) return false;
  return true;
}

template <orv::float128 (*F)(orv::float128, orv::float128, orv::float128)>
struct ternary_form {
  static void def(py::module_& m, const char* name) { m.def(name, F); }
  static PyObject* fast(PyObject* const* a, Py_ssize_t n) {
    if (!all_real(a, n, 3)) return nullptr;
    return make_instance(F(real_of(a[0]), real_of(a[1]), real_of(a[2])));
  }
  static constexpr shaped_form form{&def, &fast};
};
template <orv::float128 (*F)(orv::float128, int), bool Saturate>
struct with_int_form {
  static void def(py::module_& m, const char* name) {
    m.def(name, [](orv::float128 x, const int_like& n) { return F(x, int_arg(n, Saturate)); });
  }
  // An exact int within C's int (or any exact int where the argument saturates).
  static PyObject* fast(PyObject* const* a, Py_ssize_t n) {
    if (n != 2 || !is_instance<orv::float128>(a[0]) || !PyLong_CheckExact(a[1])) return nullptr;
    int over = 0;
    const long long k = PyLong_AsLongLongAndOverflow(a[1], &over);
    int e;
    if (over == 0 && k >= INT_MIN && k <= INT_MAX)
      e = static_cast<int>(k);
    else if (Saturate)
      e = over < 0 || (over == 0 && k < 0) ? INT_MIN : INT_MAX;
    else
      return nullptr;
    return make_instance(F(real_of(a[0]), e));
  }
  static constexpr shaped_form form{&def, &fast};
};
template <orv::float128 (*F)(orv::float128, int*)>
struct to_int_form {
  static void def(py::module_& m, const char* name) {
    m.def(name, [](orv::float128 x) {
      int n = 0;
      const orv::float128 r = F(x, &n);
      return py::make_tuple(r, n);
    });
  }
  static PyObject* fast(PyObject* const* a, Py_ssize_t n) {
    if (!all_real(a, n, 1)) return nullptr;
    int k = 0;
    const orv::float128 r = F(real_of(a[0]), &k);
    return pair_of(make_instance(r), PyLong_FromLong(k));
  }
  static constexpr shaped_form form{&def, &fast};
};
template <orv::float128 (*F)(orv::float128, orv::float128, int*)>
struct binary_to_int_form {
  static void def(py::module_& m, const char* name) {
    m.def(name, [](orv::float128 a, orv::float128 b) {
      int n = 0;
      const orv::float128 r = F(a, b, &n);
      return py::make_tuple(r, n);
    });
  }
  static PyObject* fast(PyObject* const* a, Py_ssize_t n) {
    if (!all_real(a, n, 2)) return nullptr;
    int k = 0;
    const orv::float128 r = F(real_of(a[0]), real_of(a[1]), &k);
    return pair_of(make_instance(r), PyLong_FromLong(k));
  }
  static constexpr shaped_form form{&def, &fast};
};
template <orv::float128 (*F)(orv::float128, orv::float128*)>
struct to_pair_form {
  static void def(py::module_& m, const char* name) {
    m.def(name, [](orv::float128 x) {
      orv::float128 second;
      const orv::float128 first = F(x, &second);
      return py::make_tuple(first, second);
    });
  }
  static PyObject* fast(PyObject* const* a, Py_ssize_t n) {
    if (!all_real(a, n, 1)) return nullptr;
    orv::float128 second;
    const orv::float128 first = F(real_of(a[0]), &second);
    return pair_of(make_instance(first), make_instance(second));
  }
  static constexpr shaped_form form{&def, &fast};
};

// The complex forms between a complex and two reals: polar(z) -> (Float128, Float128),
// a Python number taken as complex; rect(r, phi) -> Complex128.
template <orv::float128 (*F)(const orv::complex128&, orv::float128*)>
struct to_reals_form {
  static void def(py::module_& m, const char* name) {
    m.def(name, [](const orv::complex128& z) {
      orv::float128 second;
      const orv::float128 first = F(z, &second);
      return py::make_tuple(first, second);
    });
  }
  static PyObject* fast(PyObject* const* a, Py_ssize_t n) {
    if (n != 1) return nullptr;
    std::complex<double> number;
    const arg_kind k = kind_of(a[0], number);
    if (k != arg_kind::complex && k != arg_kind::number) return nullptr;
    orv::float128 second;
    const orv::float128 first = F(complex_of(a[0], k, number), &second);
    return pair_of(make_instance(first), make_instance(second));
  }
  static constexpr shaped_form form{&def, &fast};
};
template <orv::complex128 (*F)(orv::float128, orv::float128)>
struct from_reals_form {
  static void def(py::module_& m, const char* name) { m.def(name, F); }
  static PyObject* fast(PyObject* const* a, Py_ssize_t n) {
    if (!all_real(a, n, 2)) return nullptr;
    return make_instance(F(real_of(a[0]), real_of(a[1])));
  }
  static constexpr shaped_form form{&def, &fast};
};

// A row of the function table (tavrel/tavrel_functions.h) as the module sees it: the
// namespace functions of its name, one pointer per form (null where it has none); a row
// with no real or complex form (the operators) has none at all.
struct module_function {
  const char* name;
  real_fn real;  // FUNCTION, one argument
  real2_fn real2;  // FUNCTION, two arguments
  real_pred predicate;  // PREDICATE
  const shaped_form* shaped;  // FUNCTION of the other shapes
  complex_fn complex;  // COMPLEX, one argument
  modulus_fn modulus;  // MODULUS
  complex2_fn complex2;  // COMPLEX, two arguments
  complex_real_fn complex_real;  // COMPLEX, two arguments, the second real
  const shaped_form* complex_shaped;  // TO_REALS, FROM_REALS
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
#define TAVREL_PY_REAL_FUNCTION_TERNARY(name) nullptr, nullptr, nullptr, &ternary_form<&orv::name>::form
#define TAVREL_PY_REAL_FUNCTION_WITH_INT(name) \
  nullptr, nullptr, nullptr, &with_int_form<&orv::name, saturating_int(#name)>::form
#define TAVREL_PY_REAL_FUNCTION_TO_INT(name) nullptr, nullptr, nullptr, &to_int_form<&orv::name>::form
#define TAVREL_PY_REAL_FUNCTION_BINARY_TO_INT(name) \
  nullptr, nullptr, nullptr, &binary_to_int_form<&orv::name>::form
#define TAVREL_PY_REAL_FUNCTION_TO_PAIR(name) nullptr, nullptr, nullptr, &to_pair_form<&orv::name>::form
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
#define TAVREL_PY_COMPLEX_TO_REALS_TO_PAIR(name) \
  nullptr, nullptr, nullptr, nullptr, &to_reals_form<&orv::name>::form
#define TAVREL_PY_COMPLEX_FROM_REALS_BINARY(name) \
  nullptr, nullptr, nullptr, nullptr, &from_reals_form<&orv::name>::form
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
    if (f.shaped) f.shaped->def(m, f.name);
    if (f.complex) m.def(f.name, f.complex);
    if (f.modulus) m.def(f.name, f.modulus);
    if (f.complex2) m.def(f.name, f.complex2);
    if (f.complex_real) m.def(f.name, f.complex_real);
    if (f.complex_shaped) f.complex_shaped->def(m, f.name);
  }
}

// The call of row I of the table for the argument shapes read here: a Float128 (its
// real form), a Complex128 or an exact Python number (its complex forms, as pybind11's
// converting pass would take them), and the other shapes through their forms' fast
// calls. Null with no error set: the call goes to the pybind11 function, which gives
// the same result or error as it always has. The choice follows the overload order of
// register_module_functions: a Float128 takes the real form; two arguments take the
// (Complex128, Complex128) form unless the second is a Float128, which takes the
// (Complex128, Float128) one.
template <std::size_t I>
PyObject* fast_call(PyObject* const* args, Py_ssize_t nargs) {
  constexpr const module_function& f = k_module_functions[I];
  if (f.shaped != nullptr) {
    if (PyObject* r = f.shaped->fast(args, nargs)) return r;
    if (PyErr_Occurred()) return nullptr;
  }
  if (f.complex_shaped != nullptr) {
    if (PyObject* r = f.complex_shaped->fast(args, nargs)) return r;
    if (PyErr_Occurred()) return nullptr;
  }
  if (f.real != nullptr || f.predicate != nullptr || f.complex != nullptr || f.modulus != nullptr) {
    if (nargs == 1) {
      std::complex<double> number;
      const arg_kind k = kind_of(args[0], number);
      if (k == arg_kind::real) {
        if (f.real != nullptr) return make_instance(f.real(real_of(args[0])));
        if (f.predicate != nullptr) return Py_NewRef(f.predicate(real_of(args[0])) ? Py_True : Py_False);
      } else if (k == arg_kind::complex || k == arg_kind::number) {
        if (f.complex != nullptr) return make_instance(f.complex(complex_of(args[0], k, number)));
        if (f.modulus != nullptr) return make_instance(f.modulus(complex_of(args[0], k, number)));
      }
    }
  }
  if (f.real2 != nullptr || f.complex2 != nullptr) {
    if (nargs == 2) {
      std::complex<double> na, nb;
      const arg_kind ka = kind_of(args[0], na), kb = kind_of(args[1], nb);
      if (ka == arg_kind::real && kb == arg_kind::real) {
        if (f.real2 != nullptr) return make_instance(f.real2(real_of(args[0]), real_of(args[1])));
      } else if (ka == arg_kind::complex || ka == arg_kind::number) {
        if (f.complex2 != nullptr) {
          if (kb == arg_kind::complex || kb == arg_kind::number)
            return make_instance(f.complex2(complex_of(args[0], ka, na), complex_of(args[1], kb, nb)));
        }
        if (f.complex_real != nullptr) {
          if (kb == arg_kind::real)
            return make_instance(f.complex_real(complex_of(args[0], ka, na), real_of(args[1])));
        }
      }
    }
  }
  return nullptr;
}

// The pybind11 function of each row, which the fast function hands every other call.
inline PyObject* k_pybind11_functions[std::size(k_module_functions)];

template <std::size_t I>
PyObject* module_function_entry(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
  if (kwnames == nullptr || PyTuple_GET_SIZE(kwnames) == 0) {
    PyObject* r = call_from_python([&] { return fast_call<I>(args, nargs); });
    if (r != nullptr || PyErr_Occurred()) return r;
  }
  return PyObject_Vectorcall(k_pybind11_functions[I], args, static_cast<size_t>(nargs), kwnames);
}

template <std::size_t... I>
void install_fast_functions(py::module_& m, std::index_sequence<I...>) {
  using entry_fn = PyObject* (*)(PyObject*, PyObject* const*, Py_ssize_t, PyObject*);
  static constexpr entry_fn entries[] = {&module_function_entry<I>...};
  static PyMethodDef defs[sizeof...(I)];
  for (std::size_t i = 0; i < sizeof...(I); ++i) {
    const module_function& f = k_module_functions[i];
    if (!PyObject_HasAttrString(m.ptr(), f.name)) continue;  // an operator row
    py::object slow = m.attr(f.name);
    if (!PyCFunction_Check(slow.ptr()))
      py::pybind11_fail("tavrel: a module function is not a builtin function");
    k_pybind11_functions[i] = slow.release().ptr();  // kept for the life of the process
    // The name and docstring (with its signatures) of the pybind11 function, whose
    // record owns the text.
    const PyMethodDef* def = reinterpret_cast<PyCFunctionObject*>(k_pybind11_functions[i])->m_ml;
    defs[i] = {f.name, reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(entries[i])),
               METH_FASTCALL | METH_KEYWORDS, def->ml_doc};
    py::object fn = py::reinterpret_steal<py::object>(
        PyCMethod_New(&defs[i], m.ptr(), m.attr("__name__").ptr(), nullptr));
    if (!fn) throw py::error_already_set();
    m.attr(f.name) = fn;  // the attribute keeps its place in the module dictionary
  }
}

// Replaces each module function by a builtin of the same name and docstring that reads
// the common arguments itself (fast_call) and forwards the rest.
inline void install_fast_functions(py::module_& m) {
  install_fast_functions(m, std::make_index_sequence<std::size(k_module_functions)>{});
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
