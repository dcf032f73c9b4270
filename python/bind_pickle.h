// bind_pickle.h — one way to pickle the module's types under every pickle protocol.
#pragma once

#include <pybind11/pybind11.h>

namespace py = pybind11;

namespace tavrel_py {

// __reduce_ex__ for a type with __getstate__/__setstate__: rebuild through
// copyreg.__newobj__ (a bare instance of the class) and then __setstate__. Protocols
// 2 and up do this by default; for 0 and 1 Python's fallback would call the base
// class with the instance, which pybind11's base type cannot take.
inline py::tuple reduce_by_state(const py::object& self, int /*protocol*/) {
  py::object newobj = py::module_::import("copyreg").attr("__newobj__");
  return py::make_tuple(newobj, py::make_tuple(py::type::of(self)), self.attr("__getstate__")());
}

}  // namespace tavrel_py
