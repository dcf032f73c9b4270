// bind_pickle.h — instances that no constructor has filled, and pickling through a
// factory that sets the value.
//
// A value type T registered here provides state_traits<T>: its Python name, the size of
// its state and the conversion between the value and the state bytes.
//
// Instances without a value. pybind11 lets Python create an instance without running
// a constructor (T.__new__(T), copyreg.__newobj__, the NEWOBJ opcode of a pickle); such
// an instance is "blank": no holder, no registered value. Reading it makes pybind11
// allocate the value's storage on the spot, by default without initialising it, so the
// instance would show whatever the heap held before. Here that storage is a
// default-constructed T (zero), so a blank instance reads as zero, and a constructor or
// __setstate__ that runs later frees it first (pybind11's dispatcher does so for its
// constructors; set_blank_value below does so itself).
//
// Pickling. __reduce__ gives (tavrel._<type>_from_state, (type(x), state)): loading
// calls that factory, which makes an instance of the class with the value already set.
// Pickles written before used copyreg.__newobj__ or NEWOBJ (a blank instance) and then
// __setstate__(state); __setstate__ still loads them, but only into a blank instance:
// on an instance that holds a value it raises.
#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>
#include <new>
#include <string>
#include <type_traits>

namespace py = pybind11;

namespace tavrel_py {

// name and factory_name (C strings), size (bytes), to_bytes(const T&, unsigned char*)
// and from_bytes(const unsigned char*).
template <class T>
struct state_traits;

template <class T>
py::detail::type_info* registered_type_info() {
  py::detail::type_info* tinfo = py::detail::get_type_info(typeid(T));
  if (tinfo == nullptr) py::pybind11_fail("tavrel: type used before its registration");
  return tinfo;
}

// The storage pybind11 allocates for the value of a blank instance when it is first
// read. pybind11 frees it with the plain sized operator delete and without running a
// destructor, which is right for a trivially destructible T of default alignment.
template <class T>
void* default_constructed_storage(std::size_t size) {
  static_assert(std::is_trivially_destructible<T>::value, "freed without a destructor");
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "freed by plain delete");
  if (size != sizeof(T)) throw std::bad_alloc();
  return new (::operator new(sizeof(T))) T();
}

template <class T>
void blank_instances_read_as_zero() {
  registered_type_info<T>()->operator_new = &default_constructed_storage<T>;
}

// The instance behind self, if self is an instance of T's Python type (a subclass
// included); checked on the type itself, never through __class__.
template <class T>
py::detail::instance* instance_of(py::handle self) {
  py::detail::type_info* tinfo = registered_type_info<T>();
  if (!self) throw py::type_error("missing instance");
  if (!PyObject_TypeCheck(self.ptr(), tinfo->type))
    throw py::type_error(std::string("descriptor needs a '") + state_traits<T>::name + "' object, not '" +
                         Py_TYPE(self.ptr())->tp_name + "'");
  return reinterpret_cast<py::detail::instance*>(self.ptr());
}

// Gives the blank instance inst the value v, as a constructor would have (the value is
// stored, the instance registered and its holder made). Returns false, changing
// nothing, when inst already holds a value.
template <class T>
bool set_blank_value(py::detail::instance* inst, const T& v) {
  py::detail::type_info* tinfo = registered_type_info<T>();
  py::detail::value_and_holder v_h = inst->get_value_and_holder(tinfo);
  if (v_h.holder_constructed()) return false;
  if (v_h.value_ptr() != nullptr) tinfo->dealloc(v_h);  // storage of a read before
  v_h.value_ptr() = new T(v);
  tinfo->init_instance(inst, nullptr);
  return true;
}

// A new instance of cls (T's type or a subclass of it) holding v: a blank instance, as
// pybind11's own __new__ makes it, given v. Neither cls.__new__ nor __init__ runs.
template <class T>
py::object new_instance_of(PyTypeObject* cls, const T& v) {
  py::object inst = py::reinterpret_steal<py::object>(cls->tp_alloc(cls, 0));
  if (!inst) throw py::error_already_set();
  auto* raw = reinterpret_cast<py::detail::instance*>(inst.ptr());
  raw->allocate_layout();
  set_blank_value(raw, v);
  return inst;
}

// Whether o has an instance dictionary (an instance of a Python subclass), and that
// dictionary.
inline bool has_instance_dict(py::handle o) {
  PyTypeObject* t = Py_TYPE(o.ptr());
  return PyType_HasFeature(t, Py_TPFLAGS_MANAGED_DICT) || t->tp_dictoffset != 0;
}
inline py::object instance_dict(py::handle o) {
  py::object d = py::reinterpret_steal<py::object>(PyObject_GenericGetDict(o.ptr(), nullptr));
  if (!d) throw py::error_already_set();
  return d;
}

// The value of a state object: bytes (or a bytes subclass, read through its own buffer)
// of exactly state_traits<T>::size bytes.
template <class T>
T value_of_state(py::handle state) {
  using traits = state_traits<T>;
  if (!PyBytes_Check(state.ptr()))
    throw py::type_error(std::string(traits::name) + " state must be bytes, not '" +
                         Py_TYPE(state.ptr())->tp_name + "'");
  if (static_cast<std::size_t>(PyBytes_GET_SIZE(state.ptr())) != traits::size)
    throw py::value_error(std::string(traits::name) + " state must be " + std::to_string(traits::size) +
                          " bytes");
  const char* bytes = PyBytes_AS_STRING(state.ptr());
  return traits::from_bytes(reinterpret_cast<const unsigned char*>(bytes));
}

template <class T>
py::bytes state_of(const T& v) {
  unsigned char bytes[state_traits<T>::size];
  state_traits<T>::to_bytes(v, bytes);
  return py::bytes(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

template <class T>
py::bytes get_state(py::handle self) {
  instance_of<T>(self);
  return state_of(py::cast<const T&>(self));
}

// Loads the state of an old pickle into the blank instance that pickle made.
template <class T>
void set_state(py::handle self, py::handle state) {
  py::detail::instance* inst = instance_of<T>(self);
  const T v = value_of_state<T>(state);
  if (!set_blank_value(inst, v))
    throw py::type_error(std::string(state_traits<T>::name) +
                         ".__setstate__: the instance already holds a value; only an "
                         "instance made by __new__ alone takes a state");
}

// Runs body() for a function called straight from the interpreter (no pybind11
// dispatcher around it): a C++ exception becomes the Python error it stands for and the
// result is null.
template <class Body>
PyObject* call_from_python(Body&& body) {
  try {
    return body();
  } catch (py::error_already_set& e) {
    e.restore();
  } catch (const py::builtin_exception& e) {
    e.set_error();
  } catch (const std::bad_alloc&) {
    PyErr_NoMemory();
  } catch (const std::exception& e) {
    PyErr_SetString(PyExc_RuntimeError, e.what());
  }
  return nullptr;
}

// __setstate__ as a plain method descriptor: pybind11 treats a function of that name as
// a constructor and silently skips it on an instance that holds a value.
// A dict state is the instance dictionary of a subclass's instance (see reduce), merged
// into the instance's own; any other state is the value's.
template <class T>
PyObject* setstate_method(PyObject* self, PyObject* state) {
  return call_from_python([&] {
    if (PyDict_Check(state) && has_instance_dict(self)) {
      instance_of<T>(self);
      py::object dict = instance_dict(self);
      if (PyDict_Update(dict.ptr(), state) != 0) throw py::error_already_set();
    } else {
      set_state<T>(self, state);
    }
    return Py_NewRef(Py_None);
  });
}

// (factory, (type(self), state)), and the instance dictionary third where a subclass's
// instance has a non-empty one (pickle then hands it to __setstate__ once the instance
// exists, so attributes that refer back to the instance survive).
template <class T>
py::tuple reduce(py::handle self) {
  instance_of<T>(self);
  py::object factory = py::module_::import("tavrel").attr(state_traits<T>::factory_name);
  py::tuple args = py::make_tuple(py::type::handle_of(self), get_state<T>(self));
  if (has_instance_dict(self)) {
    py::object dict = instance_dict(self);
    if (PyDict_GET_SIZE(dict.ptr()) != 0) return py::make_tuple(factory, args, dict);
  }
  return py::make_tuple(factory, args);
}

// copy.copy(self): a new instance of type(self) with the same value and, for a
// subclass's instance, a shallow copy of its dictionary.
template <class T>
py::object copy_of(py::handle self) {
  instance_of<T>(self);
  py::object r = new_instance_of<T>(Py_TYPE(self.ptr()), py::cast<const T&>(self));
  if (has_instance_dict(self)) {
    py::object dict = instance_dict(r);
    if (PyDict_Update(dict.ptr(), instance_dict(self).ptr()) != 0) throw py::error_already_set();
  }
  return r;
}

// copy.deepcopy(self, memo): as copy_of, with the dictionary deep-copied under memo
// (self's copy entered in memo first, so attributes that refer back to self refer to
// the copy).
template <class T>
py::object deepcopy_of(py::handle self, py::handle memo) {
  instance_of<T>(self);
  py::object r = new_instance_of<T>(Py_TYPE(self.ptr()), py::cast<const T&>(self));
  if (has_instance_dict(self)) {
    if (PyDict_Check(memo.ptr())) {
      py::object key = py::reinterpret_steal<py::object>(PyLong_FromVoidPtr(self.ptr()));
      if (!key || PyDict_SetItem(memo.ptr(), key.ptr(), r.ptr()) != 0) throw py::error_already_set();
    }
    py::object copied = py::module_::import("copy").attr("deepcopy")(instance_dict(self), memo);
    if (PyDict_Update(instance_dict(r).ptr(), copied.ptr()) != 0) throw py::error_already_set();
  }
  return r;
}

// tavrel._<type>_from_state(cls, state): a new instance of cls (T's type or a subclass
// of it) holding the value of state. Made without running cls.__new__ or __init__, so
// the value it holds is the one of the state and nothing else.
template <class T>
PyObject* from_state(PyObject*, PyObject* const* args, Py_ssize_t nargs) {
  using traits = state_traits<T>;
  return call_from_python([&]() -> PyObject* {
    if (nargs != 2) {
      PyErr_Format(PyExc_TypeError, "%s() takes 2 arguments (%zd given)", traits::factory_name, nargs);
      return nullptr;
    }
    PyTypeObject* base = registered_type_info<T>()->type;
    if (!PyType_Check(args[0]) || !PyType_IsSubtype(reinterpret_cast<PyTypeObject*>(args[0]), base)) {
      PyErr_Format(PyExc_TypeError, "%s(): the class must be %s or a subclass of it", traits::factory_name,
                   traits::name);
      return nullptr;
    }
    const T v = value_of_state<T>(args[1]);
    return new_instance_of<T>(reinterpret_cast<PyTypeObject*>(args[0]), v).release().ptr();
  });
}

// A C function of another calling convention (METH_FASTCALL) in a PyMethodDef slot.
template <class Fn>
PyCFunction as_py_cfunction(Fn* fn) {
  return reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(fn));
}

// Adds the factory to the module as a plain builtin function of the module, which
// pickle stores by its module and name (tavrel._<type>_from_state).
template <class T>
void add_state_factory(py::module_& m) {
  static PyMethodDef def = {state_traits<T>::factory_name, as_py_cfunction(&from_state<T>), METH_FASTCALL,
                            "rebuilds a pickled value; used by pickle"};
  py::object fn =
      py::reinterpret_steal<py::object>(PyCMethod_New(&def, m.ptr(), m.attr("__name__").ptr(), nullptr));
  if (!fn) throw py::error_already_set();
  m.add_object(state_traits<T>::factory_name, fn);
}

// The pickling members of a class: __getstate__, __setstate__ and __reduce__.
template <class T, class Class>
void def_pickling(Class& cls) {
  cls.def("__getstate__", &get_state<T>).def("__reduce__", &reduce<T>);
  cls.def("__copy__", &copy_of<T>).def("__deepcopy__", &deepcopy_of<T>);
  static PyMethodDef setstate = {"__setstate__", as_py_cfunction(&setstate_method<T>), METH_O,
                                 "loads the state of a pickle into an instance made by __new__ alone"};
  py::object descr = py::reinterpret_steal<py::object>(
      PyDescr_NewMethod(reinterpret_cast<PyTypeObject*>(cls.ptr()), &setstate));
  if (!descr) throw py::error_already_set();
  cls.attr("__setstate__") = descr;
}

}  // namespace tavrel_py
