// bind_float128.h — the Python type Float128 over orv::float128.
#pragma once

#include <pybind11/pybind11.h>

namespace py = pybind11;

namespace tavrel_py {

inline void register_float128(py::module_& m) { (void)m; }

}  // namespace tavrel_py
