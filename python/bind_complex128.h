// bind_complex128.h — the Python type Complex128 over orv::complex128: constructors,
// parts, text, operators, copying and pickling, and the conversion from Python numbers.
#pragma once

#include <pybind11/complex.h>
#include <pybind11/operators.h>
#include <pybind11/pybind11.h>

#include <complex>
#include <string>

#include "complex128.h"
#include "float128.h"
#include "bind_pickle.h"
#include "tavrel_io.h"

namespace py = pybind11;

namespace tavrel_py {

// Registers the type. Float128 must be registered first: the default of the
// imaginary part of the third constructor is a Float128, made here once.
inline void register_complex128(py::module_& m) {
  py::class_<orv::complex128>(m, "Complex128")
      .def(py::init<>())
      .def(py::init<double, double>(), py::arg("real"), py::arg("imag") = 0.0)
      .def(py::init<orv::float128, orv::float128>(), py::arg("real"),
           py::arg("imag") = orv::float128(0.0))
      // Tried after the three above, so a float or int still takes the second one;
      // it lets Complex128(1+2j) through, each part exact with a zero low half.
      .def(py::init<const std::complex<double>&>())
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
      .def("__copy__", [](const orv::complex128& z) { return orv::complex128(z); })
      .def("__deepcopy__",
           [](const orv::complex128& z, const py::object&) { return orv::complex128(z); })
      // The pickled state is the 16-byte form of the real part followed by that of
      // the imaginary part, so NaN payloads and signed zeros come back bit for bit.
      .def(py::pickle(
          [](const orv::complex128& z) {
            unsigned char bytes[32];
            tavrel_to_bytes(bytes, z.data.real);
            tavrel_to_bytes(bytes + 16, z.data.imag);
            return py::bytes(reinterpret_cast<const char*>(bytes), sizeof bytes);
          },
          [](const py::bytes& state) {
            std::string s = state;
            if (s.size() != 32) throw py::value_error("Complex128 state must be 32 bytes");
            const unsigned char* p = reinterpret_cast<const unsigned char*>(s.data());
            return orv::complex128(tavrel_complex{tavrel_from_bytes(p), tavrel_from_bytes(p + 16)});
          }))
      .def("__reduce_ex__", &reduce_by_state);
}

// A Python complex, float or int (or an instance of a subclass) standing where a
// Complex128 parameter is expected becomes one, in pybind11's converting pass only:
// the operators' right operand and the Complex128 overloads of the module functions.
// Float128 is not among them. Registered once the module functions are in place.
inline void register_complex128_conversion() {
  py::implicitly_convertible<std::complex<double>, orv::complex128>();
}

}  // namespace tavrel_py
