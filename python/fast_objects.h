// fast_objects.h — reading and making Float128 and Complex128 instances without
// pybind11's generic casters, for the operators and module functions that run per
// value.
//
// The pybind11 internals relied upon, all of them here (checked by
// check_instance_layout below and its test, which fail if an upgrade changes them):
// an instance of a class_ with the default holder std::unique_ptr<T> and a single
// registered C++ base has pybind11's "simple layout": simple_value_holder[0] is the T*,
// simple_value_holder[1] the holder, and the flags simple_holder_constructed and
// simple_instance_registered say whether the holder exists and whether the instance is
// in pybind11's map from C++ pointers to instances. An instance made here has its value
// and its holder but is not in that map: nothing maps a C++ pointer back to it, and no
// binding of these types returns a pointer or reference into a value (the in-place
// operators return the instance itself), so nothing needs it to be. fast_dealloc frees
// it as pybind11's tp_dealloc would (the holder deletes the value; an unregistered
// instance is not looked up), without pybind11's lookup of the type's bases.
#pragma once

#include <pybind11/pybind11.h>

#include <memory>
#include <new>

namespace py = pybind11;

namespace tavrel_py {

static_assert(PYBIND11_VERSION_MAJOR == 3, "fast_objects.h reads pybind11 3's instance layout");

// The Python type of T, set once it is registered, and pybind11's tp_dealloc of it.
template <class T>
struct fast_type {
  static inline PyTypeObject* type = nullptr;
  static inline destructor pybind11_dealloc = nullptr;
};

// tp_dealloc of T's own type. An instance of exactly that type as make_instance leaves
// it (simple layout, holder made, not registered, no patients, no weak references; the
// type has no instance dictionary and is not collected) is freed here as pybind11 would
// free it: the holder deletes the value, the object's memory goes back and its
// reference to the type is released; nothing of this runs Python code, so no error in
// flight needs keeping. Every other instance, a subclass's included (subtype_dealloc
// ends in its base's tp_dealloc), goes to pybind11's.
template <class T>
void fast_dealloc(PyObject* o) {
  PyTypeObject* t = Py_TYPE(o);
  auto* inst = reinterpret_cast<py::detail::instance*>(o);
  if (t == fast_type<T>::type && inst->simple_layout && inst->simple_holder_constructed &&
      !inst->simple_instance_registered && !inst->has_patients && inst->weakrefs == nullptr) {
    reinterpret_cast<std::unique_ptr<T>*>(&inst->simple_value_holder[1])->~unique_ptr();
    t->tp_free(o);
    Py_DECREF(t);
    return;
  }
  fast_type<T>::pybind11_dealloc(o);
}

template <class T>
void set_fast_type(py::handle cls) {
  auto* t = reinterpret_cast<PyTypeObject*>(cls.ptr());
  if (PyType_HasFeature(t, Py_TPFLAGS_HAVE_GC) || PyType_HasFeature(t, Py_TPFLAGS_MANAGED_DICT) ||
      t->tp_dictoffset != 0)
    py::pybind11_fail("tavrel: a value type with an instance dictionary or collected instances");
  fast_type<T>::type = t;
  fast_type<T>::pybind11_dealloc = t->tp_dealloc;
  t->tp_dealloc = &fast_dealloc<T>;
}

// Whether o is an instance of T's type or of a subclass (the exact type first).
template <class T>
inline bool is_instance(PyObject* o) {
  return Py_IS_TYPE(o, fast_type<T>::type) || PyType_IsSubtype(Py_TYPE(o), fast_type<T>::type);
}

// The value of an instance o of T's type (or a subclass). A blank instance (made by
// __new__ alone) or one of another layout goes through pybind11's caster, which gives a
// blank instance its zero storage (bind_pickle.h).
template <class T>
inline T* value_of(PyObject* o) {
  auto* inst = reinterpret_cast<py::detail::instance*>(o);
  if (inst->simple_layout && inst->simple_value_holder[0] != nullptr)
    return static_cast<T*>(inst->simple_value_holder[0]);
  return &py::cast<T&>(py::handle(o));
}

// A new instance of T's own type holding v, or null with MemoryError set.
template <class T>
inline PyObject* make_instance(const T& v) {
  PyTypeObject* t = fast_type<T>::type;
  PyObject* o = t->tp_alloc(t, 0);  // zeroed: no value, no flags
  if (o == nullptr) return nullptr;
  auto* inst = reinterpret_cast<py::detail::instance*>(o);
  T* p = new (std::nothrow) T(v);
  if (p == nullptr) {
    Py_DECREF(o);  // a blank instance, freed as pybind11 frees one
    return PyErr_NoMemory();
  }
  inst->simple_layout = true;
  inst->owned = true;
  inst->simple_value_holder[0] = p;
  new (&inst->simple_value_holder[1]) std::unique_ptr<T>(p);
  inst->simple_holder_constructed = true;
  return o;
}

// Whether an instance made by make_instance is the one pybind11 sees: the value and
// holder where its value_and_holder finds them, with the holder constructed and the
// instance not registered, and one made by py::cast of the same layout. Raises on the
// first difference.
template <class T>
void check_instance_layout(const T& v) {
  py::object made = py::reinterpret_steal<py::object>(make_instance(v));
  if (!made) throw py::error_already_set();
  auto* inst = reinterpret_cast<py::detail::instance*>(made.ptr());
  py::detail::value_and_holder vh = inst->get_value_and_holder(py::detail::get_type_info(typeid(T)));
  if (!vh.holder_constructed() || vh.instance_registered() ||
      vh.value_ptr() != inst->simple_value_holder[0] ||
      vh.holder<std::unique_ptr<T>>().get() != vh.value_ptr() || &py::cast<T&>(made) != vh.value_ptr())
    throw std::runtime_error("pybind11's instance layout is not the one fast_objects.h writes");
  py::object cast = py::cast(v);
  auto* other = reinterpret_cast<py::detail::instance*>(cast.ptr());
  if (!other->simple_layout || !other->owned || !other->simple_holder_constructed ||
      other->simple_value_holder[0] != &py::cast<T&>(cast))
    throw std::runtime_error("pybind11's instance layout is not the one fast_objects.h reads");
}

// A method descriptor of cls for a C function (METH_O, METH_NOARGS or METH_FASTCALL),
// stored under def->ml_name in the class dictionary: an existing entry keeps its place.
inline void set_method(py::handle cls, PyMethodDef* def) {
  py::object descr =
      py::reinterpret_steal<py::object>(PyDescr_NewMethod(reinterpret_cast<PyTypeObject*>(cls.ptr()), def));
  if (!descr) throw py::error_already_set();
  if (PyObject_SetAttrString(cls.ptr(), def->ml_name, descr.ptr()) != 0) throw py::error_already_set();
}

// The number slots of a pybind11 class, a heap type.
inline PyNumberMethods& number_slots(py::handle cls) {
  return reinterpret_cast<PyHeapTypeObject*>(cls.ptr())->as_number;
}

}  // namespace tavrel_py
