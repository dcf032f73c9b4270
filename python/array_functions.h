// array_functions.h — the element-wise functions over NumPy (N, 2) float64 arrays
// of (hi, lo) rows: row i holds value i, its hi half in column 0, lo in column 1.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "tavrel_kernels.h"
#include "tavrel.h"
#include "tavrel_math.h"

namespace py = pybind11;

// Any array-like NumPy can turn into float64; contiguity is not required.
using f64_array = py::array_t<double, py::array::forcecast>;

// An argument of an array function. It converts like f64_array, except that
// complex input is refused (casting it to float64 would drop the imaginary parts)
// and that only a TypeError or ValueError of NumPy's conversion ("cannot be made
// float64": text, objects that are not numbers, ragged nesting, structured types)
// counts as a mismatch. Any other error raised while converting (KeyboardInterrupt or
// MemoryError from __array__, __len__ or __getitem__, OverflowError from an int too
// large for a double, MemoryError of the cast, a warning raised as an error)
// propagates unchanged.
struct dd_rows_arg {
  f64_array array;
};

namespace pybind11::detail {
template <>
struct type_caster<dd_rows_arg> {
  PYBIND11_TYPE_CASTER(dd_rows_arg, make_caster<f64_array>::name);

  bool load(handle src, bool convert) {
    if (!src) return false;
    if (isinstance<py::array>(src) &&
        reinterpret_borrow<py::array>(src).dtype().kind() == 'c')
      return false;
    if (PyComplex_Check(src.ptr())) return false;
    if (!convert && !f64_array::check_(src)) return false;
    try {
      object arr = reinterpret_borrow<object>(src);
      if (!isinstance<py::array>(arr)) {
        // An array-like that is not an array (a list of NumPy complex scalars, an
        // object whose __array__ gives a complex array) would be cast to float64 with
        // no more than a warning: look at what NumPy makes of it first.
        arr = module_::import("numpy").attr("asarray")(arr);
        if (reinterpret_borrow<py::array>(arr).dtype().kind() == 'c') return false;
      }
      value.array = f64_array(arr);  // NumPy's forced cast
    } catch (error_already_set& e) {
      if (e.matches(PyExc_TypeError) || e.matches(PyExc_ValueError)) return false;
      throw;
    }
    return true;
  }
};
}  // namespace pybind11::detail

namespace tavrel_py {

// Read access to the rows of a float64 array of shape (N, 2), through its strides
// (so transposed, sliced, reversed and broadcast views read the right elements).
struct rows_view {
  const char* base;
  py::ssize_t n;
  py::ssize_t row_stride;  // bytes
  py::ssize_t col_stride;  // bytes

  // Rows the kernels may read as a plain double array: row-major and aligned for
  // double (a NumPy view may start at any byte; such data goes row by row).
  bool contiguous() const {
    return row_stride == 16 && col_stride == 8 &&
           reinterpret_cast<std::uintptr_t>(base) % alignof(double) == 0;
  }
  const double* contiguous_data() const { return reinterpret_cast<const double*>(base); }
  tavrel row(py::ssize_t i) const {
    const char* p = base + i * row_stride;
    double hi, lo;
    std::memcpy(&hi, p, sizeof hi);
    std::memcpy(&lo, p + col_stride, sizeof lo);
    return tavrel_from_hi_lo(hi, lo);
  }
};

inline bool has_row_shape(const py::buffer_info& info) {
  return info.ndim == 2 && info.shape[1] == 2;
}

inline rows_view view_of(const py::buffer_info& info) {
  return {static_cast<const char*>(info.ptr), info.shape[0], info.strides[0],
          info.strides[1]};
}

inline py::array_t<double> new_rows(py::ssize_t n) { return py::array_t<double>({n, py::ssize_t{2}}); }

// Rows per chunk. On the slowest path (row by row through the scalar exp or log, about
// 0.5 us a row) a chunk takes some 30 ms, so an interrupt lands well within 0.1 s; on the
// vector paths a chunk takes a few ms or less, and the check between chunks is a load
// of a flag.
constexpr py::ssize_t k_chunk_rows = py::ssize_t{1} << 16;

// Runs rows(begin, end) over [0, n) in consecutive chunks of k_chunk_rows rows, in
// increasing order, and checks for signals between chunks. When a signal handler
// raises (KeyboardInterrupt for Ctrl-C), the exception is thrown at once: the rows not
// yet done are left undone and the caller's result array, owned by a local, is dropped.
// rows() reads and writes plain memory only and touches no Python object, so it may run
// without the interpreter lock; for now the whole call keeps it.
template <class Rows>
inline void for_each_chunk(py::ssize_t n, Rows&& rows) {
  for (py::ssize_t begin = 0; begin < n;) {
    const py::ssize_t end = n - begin > k_chunk_rows ? begin + k_chunk_rows : n;
    rows(begin, end);
    begin = end;
    if (begin < n && PyErr_CheckSignals() != 0) throw py::error_already_set();
  }
}

// Contiguous input runs through the vector kernel, any other layout row by row
// through the scalar operation; both give the same bits.
template <class Op>
inline py::array_t<double> map_binary(const dd_rows_arg& a, const dd_rows_arg& b, Op op,
                                      tavrel_kernels::binary_rows_fn rows_kernel) {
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
    for_each_chunk(n, [&](py::ssize_t begin, py::ssize_t end) {
      rows_kernel(pa + 2 * begin, pb + 2 * begin, out + 2 * begin,
                  static_cast<std::size_t>(end - begin));
    });
  } else {
    for_each_chunk(n, [&](py::ssize_t begin, py::ssize_t end) {
      for (py::ssize_t i = begin; i < end; ++i)
        tavrel_extract(op(va.row(i), vb.row(i)), &out[2 * i], &out[2 * i + 1]);
    });
  }
  return result;
}

// As map_binary: contiguous input through the vector kernel, any other layout row by
// row through the scalar function, with the same bits either way.
template <class Op>
inline py::array_t<double> map_unary(const dd_rows_arg& a, Op op, tavrel_kernels::unary_rows_fn rows_kernel) {
  py::buffer_info buf_a = a.array.request();
  if (!has_row_shape(buf_a)) throw std::runtime_error("Input must have shape (N, 2)");
  const rows_view va = view_of(buf_a);
  const py::ssize_t n = va.n;
  py::array_t<double> result = new_rows(n);
  double* out = result.mutable_data();
  if (va.contiguous()) {
    const double* pa = va.contiguous_data();
    for_each_chunk(n, [&](py::ssize_t begin, py::ssize_t end) {
      rows_kernel(pa + 2 * begin, out + 2 * begin, static_cast<std::size_t>(end - begin));
    });
  } else {
    for_each_chunk(n, [&](py::ssize_t begin, py::ssize_t end) {
      for (py::ssize_t i = begin; i < end; ++i)
        tavrel_extract(op(va.row(i)), &out[2 * i], &out[2 * i + 1]);
    });
  }
  return result;
}

inline py::array_t<double> add_arrays(const dd_rows_arg& a, const dd_rows_arg& b) {
  return map_binary(a, b, [](tavrel x, tavrel y) { return tavrel_add(x, y); },
                    tavrel_kernels::best_kernels().add);
}
inline py::array_t<double> sub_arrays(const dd_rows_arg& a, const dd_rows_arg& b) {
  return map_binary(a, b, [](tavrel x, tavrel y) { return tavrel_sub(x, y); },
                    tavrel_kernels::best_kernels().sub);
}
inline py::array_t<double> mul_arrays(const dd_rows_arg& a, const dd_rows_arg& b) {
  return map_binary(a, b, [](tavrel x, tavrel y) { return tavrel_mul(x, y); },
                    tavrel_kernels::best_kernels().mul);
}
inline py::array_t<double> div_arrays(const dd_rows_arg& a, const dd_rows_arg& b) {
  return map_binary(a, b, [](tavrel x, tavrel y) { return tavrel_div(x, y); },
                    tavrel_kernels::best_kernels().div);
}

inline void register_binary_array_functions(py::module_& m) {
  m.def("add_arrays", &add_arrays, "element-wise addition of (N, 2) arrays");
  m.def("sub_arrays", &sub_arrays, "element-wise subtraction of (N, 2) arrays");
  m.def("mul_arrays", &mul_arrays, "element-wise multiplication of (N, 2) arrays");
  m.def("div_arrays", &div_arrays, "element-wise division of (N, 2) arrays");
}

inline py::array_t<double> sin_arrays(const dd_rows_arg& a) {
  return map_unary(a, [](tavrel x) { return tavrel_sin(x); }, tavrel_kernels::best_unary_kernels().sin);
}
inline py::array_t<double> cos_arrays(const dd_rows_arg& a) {
  return map_unary(a, [](tavrel x) { return tavrel_cos(x); }, tavrel_kernels::best_unary_kernels().cos);
}
inline py::array_t<double> exp_arrays(const dd_rows_arg& a) {
  return map_unary(a, [](tavrel x) { return tavrel_exp(x); }, tavrel_kernels::best_unary_kernels().exp);
}
inline py::array_t<double> log_arrays(const dd_rows_arg& a) {
  return map_unary(a, [](tavrel x) { return tavrel_log(x); }, tavrel_kernels::best_unary_kernels().log);
}

// The one-argument companions: an elementary function on every row.
inline void register_unary_array_functions(py::module_& m) {
  m.def("sin_arrays", &sin_arrays, "element-wise sin of (N, 2) arrays");
  m.def("cos_arrays", &cos_arrays, "element-wise cos of (N, 2) arrays");
  m.def("exp_arrays", &exp_arrays, "element-wise exp of (N, 2) arrays");
  m.def("log_arrays", &log_arrays, "element-wise log of (N, 2) arrays");
}

}  // namespace tavrel_py

