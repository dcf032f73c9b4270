// tavrel_python.cpp — the CPython module `tavrel`: registrations and array loops.
// The module body registers, in this order: the docstring, Float128, Complex128,
// the module functions, the implicit conversion into Complex128, the constants,
// the binary array functions and the unary array functions. That order is the
// insertion order of the module's attribute dictionary and the overload order.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstring>
#include <stdexcept>

#include "tavrel.h"
#include "tavrel_utils.h"

namespace py = pybind11;

// ---------------------------------------------------------------------------
// (N, 2) arrays of (hi, lo) rows

// Any array-like NumPy can turn into float64; contiguity is not required.
using f64_array = py::array_t<double, py::array::forcecast>;

// An argument of an array function. It converts like f64_array, except that
// complex input is refused: casting it to float64 would drop the imaginary parts.
struct dd_rows_arg {
  f64_array array;
};

namespace pybind11::detail {
template <>
struct type_caster<dd_rows_arg> {
  PYBIND11_TYPE_CASTER(dd_rows_arg, make_caster<f64_array>::name);

  bool load(handle src, bool convert) {
    if (isinstance<py::array>(src) &&
        reinterpret_borrow<py::array>(src).dtype().kind() == 'c')
      return false;
    if (PyComplex_Check(src.ptr())) return false;
    make_caster<f64_array> inner;
    if (!inner.load(src, convert)) return false;
    value.array = cast_op<f64_array&&>(std::move(inner));
    return true;
  }
};
}  // namespace pybind11::detail

namespace {

// Read access to the rows of a float64 array of shape (N, 2), through its strides
// (so transposed, sliced, reversed and broadcast views read the right elements).
struct rows_view {
  const char* base;
  py::ssize_t n;
  py::ssize_t row_stride;  // bytes
  py::ssize_t col_stride;  // bytes

  bool contiguous() const { return row_stride == 16 && col_stride == 8; }
  const double* contiguous_data() const { return reinterpret_cast<const double*>(base); }
  tavrel row(py::ssize_t i) const {
    const char* p = base + i * row_stride;
    double hi, lo;
    std::memcpy(&hi, p, sizeof hi);
    std::memcpy(&lo, p + col_stride, sizeof lo);
    return tavrel_from_hi_lo(hi, lo);
  }
};

bool has_row_shape(const py::buffer_info& info) {
  return info.ndim == 2 && info.shape[1] == 2;
}

rows_view view_of(const py::buffer_info& info) {
  return {static_cast<const char*>(info.ptr), info.shape[0], info.strides[0],
          info.strides[1]};
}

py::array_t<double> new_rows(py::ssize_t n) { return py::array_t<double>({n, py::ssize_t{2}}); }

template <class Op>
py::array_t<double> map_binary(const dd_rows_arg& a, const dd_rows_arg& b, Op op) {
  py::buffer_info buf_a = a.array.request();
  py::buffer_info buf_b = b.array.request();
  if (!has_row_shape(buf_a) || !has_row_shape(buf_b))
    throw std::runtime_error("Inputs must have shape (N, 2)");
  if (buf_a.shape[0] != buf_b.shape[0]) throw std::runtime_error("Input shapes must match");
  const rows_view va = view_of(buf_a), vb = view_of(buf_b);
  const py::ssize_t n = va.n;
  py::array_t<double> result = new_rows(n);
  double* out = result.mutable_data();
  if (va.contiguous() && vb.contiguous()) {
    const double* pa = va.contiguous_data();
    const double* pb = vb.contiguous_data();
    for (py::ssize_t i = 0; i < n; ++i) {
      tavrel r = op(tavrel_from_hi_lo(pa[2 * i], pa[2 * i + 1]),
                    tavrel_from_hi_lo(pb[2 * i], pb[2 * i + 1]));
      tavrel_extract(r, &out[2 * i], &out[2 * i + 1]);
    }
  } else {
    for (py::ssize_t i = 0; i < n; ++i)
      tavrel_extract(op(va.row(i), vb.row(i)), &out[2 * i], &out[2 * i + 1]);
  }
  return result;
}

template <class Op>
py::array_t<double> map_unary(const dd_rows_arg& a, Op op) {
  py::buffer_info buf_a = a.array.request();
  if (!has_row_shape(buf_a)) throw std::runtime_error("Input must have shape (N, 2)");
  const rows_view va = view_of(buf_a);
  const py::ssize_t n = va.n;
  py::array_t<double> result = new_rows(n);
  double* out = result.mutable_data();
  for (py::ssize_t i = 0; i < n; ++i) tavrel_extract(op(va.row(i)), &out[2 * i], &out[2 * i + 1]);
  return result;
}

py::array_t<double> add_arrays(const dd_rows_arg& a, const dd_rows_arg& b) {
  return map_binary(a, b, [](tavrel x, tavrel y) { return tavrel_add(x, y); });
}
py::array_t<double> sub_arrays(const dd_rows_arg& a, const dd_rows_arg& b) {
  return map_binary(a, b, [](tavrel x, tavrel y) { return tavrel_sub(x, y); });
}
py::array_t<double> mul_arrays(const dd_rows_arg& a, const dd_rows_arg& b) {
  return map_binary(a, b, [](tavrel x, tavrel y) { return tavrel_mul(x, y); });
}
py::array_t<double> div_arrays(const dd_rows_arg& a, const dd_rows_arg& b) {
  return map_binary(a, b, [](tavrel x, tavrel y) { return tavrel_div(x, y); });
}

void register_binary_array_functions(py::module_& m) {
  m.def("add_arrays", &add_arrays, "element-wise addition of (N, 2) arrays");
  m.def("sub_arrays", &sub_arrays, "element-wise subtraction of (N, 2) arrays");
  m.def("mul_arrays", &mul_arrays, "element-wise multiplication of (N, 2) arrays");
  m.def("div_arrays", &div_arrays, "element-wise division of (N, 2) arrays");
}

}  // namespace

// PYBIND11_MODULE supplies the entry point with the interpreter version check,
// multi-phase initialisation (create and exec slots; multiple interpreters not
// supported) and the module cache that runs this body once per interpreter.
PYBIND11_MODULE(tavrel, m) {
  m.doc() = "tavrel: 128-bit double-double arithmetic module";
  // Float128, Complex128, module functions, the conversion into Complex128 and
  // the constants are registered here, in that order, before the array functions.
  register_binary_array_functions(m);
}
