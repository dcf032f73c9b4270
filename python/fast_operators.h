// fast_operators.h — the arithmetic, negation, absolute value and comparisons of
// Float128 and Complex128 as C functions in the types' slots, beside method
// descriptors of the same functions under the dunder names (which Python subclasses
// and explicit calls such as x.__add__(y) reach).
//
// The operands are read after a type check (fast_objects.h) and the result is made
// directly, so an operator costs a few hundred instructions beyond its arithmetic
// instead of a pass through pybind11's overload dispatcher. The results are those of
// the orv:: operators, bit for bit; an operand of another type gives NotImplemented, as
// pybind11's operators did, so Python raises the same TypeError.
#pragma once

#include <pybind11/pybind11.h>

#include <cmath>
#include <complex>

#include "bind_float128.h"
#include "bind_pickle.h"
#include "fast_objects.h"
#include "number_args.h"
#include "tavrel/complex128.h"
#include "tavrel/float128.h"

namespace py = pybind11;

namespace tavrel_py {

using F = orv::float128;
using C = orv::complex128;

// A Python complex, float or int (or an instance of a subclass, read from its own
// value, no method of it called) as a complex double: true when it is one. An int
// beyond the double range is not one (OverflowError cleared); any other error raised
// while reading is thrown on.
inline bool complex_of_number(PyObject* obj, std::complex<double>& out) {
  if (PyComplex_Check(obj)) {
    const Py_complex c = reinterpret_cast<PyComplexObject*>(obj)->cval;
    out = std::complex<double>(c.real, c.imag);
    return true;
  }
  if (!PyFloat_Check(obj) && !PyLong_Check(obj)) return false;
  const double re = PyFloat_AsDouble(obj);
  if (re == -1.0 && PyErr_Occurred()) {
    clear_mismatch_or_rethrow(obj);
    return false;
  }
  out = std::complex<double>(re, 0.0);
  return true;
}

// The right operand of an operator of T: a T (a subclass included) and, for
// Complex128, a Python number as complex.
inline bool right_operand(PyObject* b, F& out) {
  if (!is_instance<F>(b)) return false;
  out = *value_of<F>(b);
  return true;
}
inline bool right_operand(PyObject* b, C& out) {
  if (is_instance<C>(b)) {
    out = *value_of<C>(b);
    return true;
  }
  std::complex<double> z;
  if (!complex_of_number(b, z)) return false;
  out = C(z);
  return true;
}

template <class T>
T op_add(const T& a, const T& b) {
  return a + b;
}
template <class T>
T op_sub(const T& a, const T& b) {
  return a - b;
}
template <class T>
T op_mul(const T& a, const T& b) {
  return a * b;
}
template <class T>
T op_div(const T& a, const T& b) {
  return a / b;
}

// a op b for a of type T; the slot function is called with either operand of type T
// (the reflected call of Python's binary protocol): a left operand of another type
// gives NotImplemented, as these types have no reflected operators.
template <class T, T (*Op)(const T&, const T&)>
PyObject* binary_slot(PyObject* a, PyObject* b) {
  if (!is_instance<T>(a)) Py_RETURN_NOTIMPLEMENTED;
  return call_from_python([&]() -> PyObject* {
    T y;
    if (!right_operand(b, y)) Py_RETURN_NOTIMPLEMENTED;
    return make_instance(Op(*value_of<T>(a), y));
  });
}

// a op= b: the value of the instance a changes and a itself is the result.
template <class T, T (*Op)(const T&, const T&)>
PyObject* inplace_slot(PyObject* a, PyObject* b) {
  return call_from_python([&]() -> PyObject* {
    T y;
    if (!right_operand(b, y)) Py_RETURN_NOTIMPLEMENTED;
    T* x = value_of<T>(a);
    *x = Op(*x, y);
    return Py_NewRef(a);
  });
}

inline F neg_of(const F& x) { return -x; }
inline C neg_of(const C& z) { return C(tavrel_complex{tavrel_neg(z.data.real), tavrel_neg(z.data.imag)}); }

template <class T>
PyObject* negative_slot(PyObject* a) {
  return call_from_python([&] { return make_instance(neg_of(*value_of<T>(a))); });
}

// |x| for Float128, the modulus (a Float128, as tavrel.abs) for Complex128.
template <class T>
PyObject* absolute_slot(PyObject* a) {
  return call_from_python([&] { return make_instance(orv::abs(*value_of<T>(a))); });
}

template <PyObject* (*Slot)(PyObject*)>
PyObject* unary_method(PyObject* self, PyObject*) {
  return Slot(self);
}

// Float128's x ** y (tavrel.pow); a third argument of pow() gives NotImplemented.
inline F op_pow(const F& a, const F& b) { return orv::pow(a, b); }

inline PyObject* float128_power(PyObject* a, PyObject* b, PyObject* mod) {
  if (mod != Py_None) Py_RETURN_NOTIMPLEMENTED;
  return binary_slot<F, op_pow>(a, b);
}
inline PyObject* float128_inplace_power(PyObject* a, PyObject* b, PyObject* mod) {
  if (mod != Py_None) Py_RETURN_NOTIMPLEMENTED;
  return inplace_slot<F, op_pow>(a, b);
}

// Float128's ** and **= (Complex128's ** stays with pybind11's overloads: a Float128
// exponent is read as real, any other as complex).
inline void install_float128_power(py::handle cls) {
  static PyMethodDef defs[] = {
      {"__pow__", binary_slot<F, op_pow>, METH_O, nullptr},
      {"__ipow__", inplace_slot<F, op_pow>, METH_O, nullptr},
  };
  for (PyMethodDef& d : defs) set_method(cls, &d);
  number_slots(cls).nb_power = float128_power;
  number_slots(cls).nb_inplace_power = float128_inplace_power;
}

// Exact comparison of x = hi + lo with a Python int or float y (or an instance of a
// subclass, read from its own value): -1, 0 or 1 as x is below, equal to or above y,
// 2 when either is NaN. A pair whose sum rounds to its high half against a double
// compares in double arithmetic; anything else (a huge int, an unnormalised pair) as
// exact rationals (Python ints), never through a rounded double.
inline int compare_with_number(const F& x, PyObject* y) {
  double hi, lo;
  x.extract(hi, lo);
  if (std::isnan(hi) || std::isnan(lo)) return 2;
  py::object yint;  // y as an exact int, when it is one
  double d = 0.0;
  bool y_double = PyFloat_Check(y);
  if (y_double) {
    d = PyFloat_AS_DOUBLE(y);
    if (std::isnan(d)) return 2;
  } else {
    // int's own conversion: an int subclass's __int__ or __index__ is not called.
    yint = py::reinterpret_steal<py::object>(PyLong_Type.tp_as_number->nb_int(y));
    if (!yint) throw py::error_already_set();
    int over = 0;
    const long long v = PyLong_AsLongLongAndOverflow(yint.ptr(), &over);
    if (over == 0 && v >= -(1LL << 53) && v <= (1LL << 53)) {
      d = static_cast<double>(v);  // exact
      y_double = true;
    }
  }
  if (std::isinf(hi) || std::isinf(lo)) {
    const double v = hi + lo;  // inf, -inf, or NaN for inf + -inf
    if (std::isnan(v)) return 2;
    if (y_double) return (v > d) - (v < d);
    return v > 0 ? 1 : -1;
  }
  if (y_double && std::isinf(d)) return d > 0 ? -1 : 1;
  if (y_double) {
    // With hi = d, lo against zero. Where hi + lo rounds to hi, the value lies in hi's
    // rounding interval, whose ends are midpoints between doubles (no double), so any
    // other double d is on the same side of the value as of hi.
    if (hi == d) return (lo > 0) - (lo < 0);
    if (hi + lo == hi) return (hi > d) - (hi < d);
  }
  // Both finite: xn / xd against yn / yd, with xd and yd positive.
  py::tuple xr = as_integer_ratio(x);
  py::object yn, yd;
  if (y_double) {
    py::tuple yr = py::float_(d).attr("as_integer_ratio")();
    yn = yr[0];
    yd = yr[1];
  } else {
    yn = yint;
    yd = py::int_(1);
  }
  py::object lhs = py::reinterpret_steal<py::object>(PyNumber_Multiply(xr[0].ptr(), yd.ptr()));
  if (!lhs) throw py::error_already_set();
  py::object rhs = py::reinterpret_steal<py::object>(PyNumber_Multiply(yn.ptr(), xr[1].ptr()));
  if (!rhs) throw py::error_already_set();
  const int lt = PyObject_RichCompareBool(lhs.ptr(), rhs.ptr(), Py_LT);
  if (lt < 0) throw py::error_already_set();
  if (lt) return -1;
  const int eq = PyObject_RichCompareBool(lhs.ptr(), rhs.ptr(), Py_EQ);
  if (eq < 0) throw py::error_already_set();
  return eq ? 0 : 1;
}

// The answer of comparison op for a three-way result c (2: unordered, where only !=
// holds).
inline bool holds(int c, int op) {
  if (c == 2) return op == Py_NE;
  switch (op) {
    case Py_LT:
      return c < 0;
    case Py_LE:
      return c <= 0;
    case Py_EQ:
      return c == 0;
    case Py_NE:
      return c != 0;
    case Py_GT:
      return c > 0;
    default:
      return c >= 0;
  }
}

inline bool holds(const F& x, const F& y, int op) {
  switch (op) {
    case Py_LT:
      return x < y;
    case Py_LE:
      return x <= y;
    case Py_EQ:
      return x == y;
    case Py_NE:
      return x != y;
    case Py_GT:
      return x > y;
    default:
      return x >= y;
  }
}

// Float128 against Float128 by the orv:: comparisons (high halves first, then low
// halves; NaN unordered), against a Python int or float by exact value.
inline PyObject* float128_richcompare(PyObject* a, PyObject* b, int op) {
  return call_from_python([&]() -> PyObject* {
    if (!is_instance<F>(a)) Py_RETURN_NOTIMPLEMENTED;
    const F& x = *value_of<F>(a);
    bool r;
    if (is_instance<F>(b))
      r = holds(x, *value_of<F>(b), op);
    else if (PyFloat_Check(b) || PyLong_Check(b))
      r = holds(compare_with_number(x, b), op);
    else
      Py_RETURN_NOTIMPLEMENTED;
    return Py_NewRef(r ? Py_True : Py_False);
  });
}

// Whether the part x is zero exactly (hi = -lo, neither NaN nor infinite).
inline bool part_is_zero(const F& x) {
  double hi, lo;
  x.extract(hi, lo);
  return !std::isnan(hi) && !std::isnan(lo) && !dd_nonzero(hi, lo);
}

// Complex128 equality: part by part, each as Float128 compares it against a
// Complex128; against a Float128, an int or a float (the imaginary part exactly zero)
// and a complex, each part by exact value. No ordering.
inline PyObject* complex128_richcompare(PyObject* a, PyObject* b, int op) {
  return call_from_python([&]() -> PyObject* {
    if ((op != Py_EQ && op != Py_NE) || !is_instance<C>(a)) Py_RETURN_NOTIMPLEMENTED;
    const C& z = *value_of<C>(a);
    bool eq;
    if (is_instance<C>(b)) {
      const C& w = *value_of<C>(b);
      eq = z.real() == w.real() && z.imag() == w.imag();
    } else if (is_instance<F>(b)) {
      eq = z.real() == *value_of<F>(b) && part_is_zero(z.imag());
    } else if (PyFloat_Check(b) || PyLong_Check(b)) {
      eq = compare_with_number(z.real(), b) == 0 && part_is_zero(z.imag());
    } else if (PyComplex_Check(b)) {
      const Py_complex c = reinterpret_cast<PyComplexObject*>(b)->cval;
      py::float_ re(c.real), im(c.imag);
      eq = compare_with_number(z.real(), re.ptr()) == 0 && compare_with_number(z.imag(), im.ptr()) == 0;
    } else {
      Py_RETURN_NOTIMPLEMENTED;
    }
    return Py_NewRef(eq == (op == Py_EQ) ? Py_True : Py_False);
  });
}

template <PyObject* (*Compare)(PyObject*, PyObject*, int), int Op>
PyObject* compare_method(PyObject* self, PyObject* other) {
  return Compare(self, other, Op);
}

// Installs the four operators, their in-place forms, negation and absolute value of T
// into cls's slots, with their method descriptors in the class dictionary (an entry
// pybind11 made keeps its place in the dictionary). Run after every other member of
// the class is defined: setting a dunder name afterwards resets its slot.
template <class T>
void install_arithmetic(py::handle cls) {
  static PyMethodDef defs[] = {
      {"__add__", binary_slot<T, op_add<T>>, METH_O, nullptr},
      {"__sub__", binary_slot<T, op_sub<T>>, METH_O, nullptr},
      {"__mul__", binary_slot<T, op_mul<T>>, METH_O, nullptr},
      {"__truediv__", binary_slot<T, op_div<T>>, METH_O, nullptr},
      {"__iadd__", inplace_slot<T, op_add<T>>, METH_O, nullptr},
      {"__isub__", inplace_slot<T, op_sub<T>>, METH_O, nullptr},
      {"__imul__", inplace_slot<T, op_mul<T>>, METH_O, nullptr},
      {"__itruediv__", inplace_slot<T, op_div<T>>, METH_O, nullptr},
      {"__neg__", unary_method<negative_slot<T>>, METH_NOARGS, nullptr},
      {"__abs__", unary_method<absolute_slot<T>>, METH_NOARGS, nullptr},
  };
  for (PyMethodDef& d : defs) set_method(cls, &d);
  PyNumberMethods& n = number_slots(cls);
  n.nb_add = binary_slot<T, op_add<T>>;
  n.nb_subtract = binary_slot<T, op_sub<T>>;
  n.nb_multiply = binary_slot<T, op_mul<T>>;
  n.nb_true_divide = binary_slot<T, op_div<T>>;
  n.nb_inplace_add = inplace_slot<T, op_add<T>>;
  n.nb_inplace_subtract = inplace_slot<T, op_sub<T>>;
  n.nb_inplace_multiply = inplace_slot<T, op_mul<T>>;
  n.nb_inplace_true_divide = inplace_slot<T, op_div<T>>;
  n.nb_negative = negative_slot<T>;
  n.nb_absolute = absolute_slot<T>;
}

// The comparisons of Float128 (all six) or Complex128 (== and !=), in tp_richcompare
// and as methods; the type stays unhashable (__hash__ None), as a type with value
// equality and mutating in-place operators must be.
template <PyObject* (*Compare)(PyObject*, PyObject*, int)>
void install_comparisons(py::handle cls, bool ordering) {
  static PyMethodDef defs[] = {
      {"__eq__", compare_method<Compare, Py_EQ>, METH_O, nullptr},
      {"__ne__", compare_method<Compare, Py_NE>, METH_O, nullptr},
      {"__lt__", compare_method<Compare, Py_LT>, METH_O, nullptr},
      {"__le__", compare_method<Compare, Py_LE>, METH_O, nullptr},
      {"__gt__", compare_method<Compare, Py_GT>, METH_O, nullptr},
      {"__ge__", compare_method<Compare, Py_GE>, METH_O, nullptr},
  };
  for (int i = 0; i < (ordering ? 6 : 2); ++i) set_method(cls, &defs[i]);
  if (PyObject_SetAttrString(cls.ptr(), "__hash__", Py_None) != 0) throw py::error_already_set();
  reinterpret_cast<PyTypeObject*>(cls.ptr())->tp_richcompare = Compare;
}

}  // namespace tavrel_py

namespace tavrel_py {

// tavrel._check_instance_layout() raises RuntimeError when pybind11's instance layout
// is not the one fast_objects.h relies on.
inline void register_layout_check(py::module_& m) {
  m.def("_check_instance_layout", [] {
    check_instance_layout(F(tavrel_from_hi_lo(1.0, 0x1p-60)));
    check_instance_layout(C(1.0, -2.0));
  });
}

}  // namespace tavrel_py

namespace tavrel_py {

// The constructors' common arguments, read here as pybind11's first overload to match
// them would read them: no argument (zero); for Float128 an exact float or int (within
// the double range) or an exact str; for Complex128 one or two exact floats or ints,
// an exact complex, or one or two Float128. False: the call goes to pybind11's
// __init__.
inline bool exact_real(PyObject* o, double& d) {
  if (PyFloat_CheckExact(o)) {
    d = PyFloat_AS_DOUBLE(o);
    return true;
  }
  if (!PyLong_CheckExact(o)) return false;
  d = PyLong_AsDouble(o);
  if (d == -1.0 && PyErr_Occurred()) {
    PyErr_Clear();  // beyond the double range: pybind11 raises its own error
    return false;
  }
  return true;
}

inline bool read_constructor_args(PyObject* const* a, Py_ssize_t n, F& out) {
  if (n == 0) {
    out = F();
    return true;
  }
  if (n != 1) return false;
  double d;
  if (exact_real(a[0], d)) {
    out = F(d);
    return true;
  }
  if (!PyUnicode_CheckExact(a[0])) return false;
  py::detail::make_caster<float128_text> text;
  if (!text.load(a[0], false)) return false;
  out = float128_from_text(py::detail::cast_op<const float128_text&>(text));  // ValueError as before
  return true;
}

inline bool read_constructor_args(PyObject* const* a, Py_ssize_t n, C& out) {
  if (n == 0) {
    out = C();
    return true;
  }
  if (n > 2) return false;
  double re, im = 0.0;
  if (exact_real(a[0], re) && (n == 1 || exact_real(a[1], im))) {
    out = C(re, im);
    return true;
  }
  if (PyErr_Occurred()) return false;
  if (is_instance<F>(a[0]) && (n == 1 || is_instance<F>(a[1]))) {
    out = C(*value_of<F>(a[0]), n == 1 ? F(0.0) : *value_of<F>(a[1]));
    return true;
  }
  if (n == 1 && PyComplex_CheckExact(a[0])) {
    const Py_complex c = reinterpret_cast<PyComplexObject*>(a[0])->cval;
    out = C(std::complex<double>(c.real, c.imag));
    return true;
  }
  return false;
}

// pybind11's __init__ of T (the function under the class's instancemethod).
template <class T>
struct pybind11_init {
  static inline PyObject* function = nullptr;
};

// pybind11's __init__ called as the method: self first, then the arguments.
template <class T>
int py_init_fallback(PyObject* self, PyObject* args, PyObject* kwargs) {
  const Py_ssize_t n = PyTuple_GET_SIZE(args);
  py::tuple full(n + 1);
  full[0] = py::handle(self);
  for (Py_ssize_t i = 0; i < n; ++i) full[i + 1] = py::handle(PyTuple_GET_ITEM(args, i));
  PyObject* r = PyObject_Call(pybind11_init<T>::function, full.ptr(), kwargs);
  if (r == nullptr) return -1;
  Py_DECREF(r);
  return 0;
}

// __init__(self, *args, **kwargs). On an instance that already holds its value (its
// holder made) it does nothing, as pybind11's constructors do on an instance they
// made. On a blank instance that nothing has read, the common arguments give the value
// here (the instance is left unregistered, as make_instance leaves it); everything
// else, keywords included, goes to pybind11's __init__.
template <class T>
int init_slot(PyObject* self, PyObject* args, PyObject* kwargs) {
  auto* inst = reinterpret_cast<py::detail::instance*>(self);
  if (!is_instance<T>(self) || !inst->simple_layout) return py_init_fallback<T>(self, args, kwargs);
  if (inst->simple_holder_constructed) return 0;
  if ((kwargs == nullptr || PyDict_GET_SIZE(kwargs) == 0) && inst->simple_value_holder[0] == nullptr) {
    T v;
    bool read = false;
    PyObject* ok = call_from_python([&]() -> PyObject* {
      read = read_constructor_args(&PyTuple_GET_ITEM(args, 0), PyTuple_GET_SIZE(args), v);
      return Py_None;
    });
    if (ok == nullptr) return -1;
    if (read) {
      T* p = new (std::nothrow) T(v);
      if (p == nullptr) {
        PyErr_NoMemory();
        return -1;
      }
      inst->simple_value_holder[0] = p;
      new (&inst->simple_value_holder[1]) std::unique_ptr<T>(p);
      inst->simple_holder_constructed = true;
      return 0;
    }
  }
  return py_init_fallback<T>(self, args, kwargs);
}

template <class T>
PyObject* init_method(PyObject* self, PyObject* args, PyObject* kwargs) {
  return init_slot<T>(self, args, kwargs) == 0 ? Py_NewRef(Py_None) : nullptr;
}

// Puts init_slot in tp_init and under __init__ (with pybind11's docstring and its
// signatures), keeping pybind11's function for the calls it hands on.
template <class T>
void install_init(py::handle cls) {
  py::object method = cls.attr("__dict__")["__init__"];
  if (!PyInstanceMethod_Check(method.ptr())) py::pybind11_fail("tavrel: __init__ is not pybind11's method");
  PyObject* fn = PyInstanceMethod_GET_FUNCTION(method.ptr());
  if (!PyCFunction_Check(fn)) py::pybind11_fail("tavrel: __init__ is not pybind11's function");
  pybind11_init<T>::function = Py_NewRef(fn);  // kept for the life of the process
  static PyMethodDef def = {
      "__init__", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&init_method<T>)),
      METH_VARARGS | METH_KEYWORDS, reinterpret_cast<PyCFunctionObject*>(fn)->m_ml->ml_doc};
  set_method(cls, &def);
  reinterpret_cast<PyTypeObject*>(cls.ptr())->tp_init = &init_slot<T>;
}

// Puts the operators in place, once both classes are registered with all their other
// members.
inline void install_fast_operators() {
  py::handle f(reinterpret_cast<PyObject*>(fast_type<F>::type));
  py::handle c(reinterpret_cast<PyObject*>(fast_type<C>::type));
  install_arithmetic<F>(f);
  install_float128_power(f);
  install_comparisons<float128_richcompare>(f, true);
  install_arithmetic<C>(c);
  install_comparisons<complex128_richcompare>(c, false);
  install_init<F>(f);
  install_init<C>(c);
}

}  // namespace tavrel_py
