// array_functions.h — the element-wise functions over NumPy (N, 2) float64 arrays
// of (hi, lo) rows: row i holds value i, its hi half in column 0, lo in column 1.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

#include "array_threads.h"
#include "tavrel/tavrel_kernels.h"
#include "tavrel/tavrel.h"
#include "tavrel/tavrel_math.h"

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
    if (isinstance<py::array>(src) && reinterpret_borrow<py::array>(src).dtype().kind() == 'c') return false;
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

// A shape as Python writes a tuple: (3,), (3, 2), ().
inline std::string shape_text(const py::buffer_info& info) {
  std::string t = "(";
  for (py::ssize_t d = 0; d < info.ndim; ++d) {
    if (d > 0) t += ", ";
    t += std::to_string(info.shape[d]);
  }
  return t + (info.ndim == 1 ? ",)" : ")");
}

inline bool has_row_shape(const py::buffer_info& info) { return info.ndim == 2 && info.shape[1] == 2; }

// The rows of a float64 array of shape (N, 2), read through its strides (so transposed,
// sliced, reversed, unaligned and broadcast views read the right elements).
inline rows_source source_of(const py::buffer_info& info) {
  return {static_cast<const char*>(info.ptr),
          static_cast<std::size_t>(info.shape[0]),
          static_cast<std::ptrdiff_t>(info.strides[0]),
          static_cast<std::ptrdiff_t>(info.strides[1]),
          {}};
}

inline void check_row_shape(const py::buffer_info& info) {
  if (!has_row_shape(info)) throw std::runtime_error("Input must have shape (N, 2), got " + shape_text(info));
}

inline void check_row_shapes(const py::buffer_info& a, const py::buffer_info& b) {
  if (!has_row_shape(a) || !has_row_shape(b))
    throw std::runtime_error("Inputs must have shape (N, 2), got " + shape_text(a) + " and " + shape_text(b));
  if (a.shape[0] != b.shape[0])
    throw std::runtime_error("Input shapes must match, got " + shape_text(a) + " and " + shape_text(b));
}

inline py::array_t<double> new_rows(py::ssize_t n) { return py::array_t<double>({n, py::ssize_t{2}}); }

// Row loops over contiguous (hi, lo) pairs through a scalar function, for the functions
// that have no vector kernel: the same shape as the kernels (unary_rows_fn,
// binary_rows_fn), so that a kernel can take a loop's place with no other change.
template <tavrel (*F)(tavrel)>
void scalar_unary_rows(const double* x, double* out, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    tavrel_extract(F(tavrel_from_hi_lo(x[2 * i], x[2 * i + 1])), &out[2 * i], &out[2 * i + 1]);
}

template <tavrel (*F)(tavrel, tavrel)>
void scalar_binary_rows(const double* a, const double* b, double* out, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    tavrel_extract(F(tavrel_from_hi_lo(a[2 * i], a[2 * i + 1]), tavrel_from_hi_lo(b[2 * i], b[2 * i + 1])),
                   &out[2 * i], &out[2 * i + 1]);
}

using predicate_rows_fn = void (*)(const double* x, bool* out, std::size_t n);

template <int (*P)(tavrel)>
void scalar_predicate_rows(const double* x, bool* out, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) out[i] = P(tavrel_from_hi_lo(x[2 * i], x[2 * i + 1])) != 0;
}

// Rows per range of a split element-wise loop (any count would give the same bits).
constexpr std::size_t k_map_granule = 256;

// The element-wise drivers: shape checks and the result array with the interpreter lock
// held, then the row loop through run_rows (contiguous rows straight from the input,
// other layouts through a contiguous copy of one round at a time), each row giving what
// the scalar function gives for it.
inline py::array_t<double> map_binary(const dd_rows_arg& a, const dd_rows_arg& b,
                                      tavrel_kernels::binary_rows_fn rows_fn, row_cost cost) {
  py::buffer_info buf_a = a.array.request();
  py::buffer_info buf_b = b.array.request();
  check_row_shapes(buf_a, buf_b);
  rows_source sa = source_of(buf_a), sb = source_of(buf_b);
  py::array_t<double> result = new_rows(buf_a.shape[0]);
  double* out = result.mutable_data();
  rows_source* const inputs[2] = {&sa, &sb};
  run_rows(sa.n, inputs, cost, k_map_granule,
           [&](std::size_t begin, std::size_t end, const double* const* in) {
             rows_fn(in[0], in[1], out + 2 * begin, end - begin);
           });
  return result;
}

inline py::array_t<double> map_unary(const dd_rows_arg& a, tavrel_kernels::unary_rows_fn rows_fn,
                                     row_cost cost) {
  py::buffer_info buf_a = a.array.request();
  check_row_shape(buf_a);
  rows_source sa = source_of(buf_a);
  py::array_t<double> result = new_rows(buf_a.shape[0]);
  double* out = result.mutable_data();
  rows_source* const inputs[1] = {&sa};
  run_rows(sa.n, inputs, cost, k_map_granule,
           [&](std::size_t begin, std::size_t end, const double* const* in) {
             rows_fn(in[0], out + 2 * begin, end - begin);
           });
  return result;
}

inline py::array_t<bool> map_predicate(const dd_rows_arg& a, predicate_rows_fn rows_fn) {
  py::buffer_info buf_a = a.array.request();
  check_row_shape(buf_a);
  rows_source sa = source_of(buf_a);
  py::array_t<bool> result(buf_a.shape[0]);
  bool* out = result.mutable_data();
  rows_source* const inputs[1] = {&sa};
  run_rows(sa.n, inputs, row_cost::light, k_map_granule,
           [&](std::size_t begin, std::size_t end, const double* const* in) {
             rows_fn(in[0], out + begin, end - begin);
           });
  return result;
}

inline py::array_t<double> add_arrays(const dd_rows_arg& a, const dd_rows_arg& b) {
  return map_binary(a, b, tavrel_kernels::best_kernels().add, row_cost::light);
}
inline py::array_t<double> sub_arrays(const dd_rows_arg& a, const dd_rows_arg& b) {
  return map_binary(a, b, tavrel_kernels::best_kernels().sub, row_cost::light);
}
inline py::array_t<double> mul_arrays(const dd_rows_arg& a, const dd_rows_arg& b) {
  return map_binary(a, b, tavrel_kernels::best_kernels().mul, row_cost::light);
}
inline py::array_t<double> div_arrays(const dd_rows_arg& a, const dd_rows_arg& b) {
  return map_binary(a, b, tavrel_kernels::best_kernels().div, row_cost::medium);
}

inline void register_binary_array_functions(py::module_& m) {
  m.def("add_arrays", &add_arrays, "element-wise addition of (N, 2) arrays");
  m.def("sub_arrays", &sub_arrays, "element-wise subtraction of (N, 2) arrays");
  m.def("mul_arrays", &mul_arrays, "element-wise multiplication of (N, 2) arrays");
  m.def("div_arrays", &div_arrays, "element-wise division of (N, 2) arrays");
}

inline py::array_t<double> sin_arrays(const dd_rows_arg& a) {
  return map_unary(a, tavrel_kernels::best_unary_kernels().sin, row_cost::medium);
}
inline py::array_t<double> cos_arrays(const dd_rows_arg& a) {
  return map_unary(a, tavrel_kernels::best_unary_kernels().cos, row_cost::medium);
}
inline py::array_t<double> exp_arrays(const dd_rows_arg& a) {
  return map_unary(a, tavrel_kernels::best_unary_kernels().exp, row_cost::medium);
}
inline py::array_t<double> log_arrays(const dd_rows_arg& a) {
  return map_unary(a, tavrel_kernels::best_unary_kernels().log, row_cost::medium);
}

// The one-argument companions: an elementary function on every row.
inline void register_unary_array_functions(py::module_& m) {
  m.def("sin_arrays", &sin_arrays, "element-wise sin of (N, 2) arrays");
  m.def("cos_arrays", &cos_arrays, "element-wise cos of (N, 2) arrays");
  m.def("exp_arrays", &exp_arrays, "element-wise exp of (N, 2) arrays");
  m.def("log_arrays", &log_arrays, "element-wise log of (N, 2) arrays");
}

// The module's other real functions over rows: through the vector kernel where the
// kernels have one (bit for bit the scalar function, as for the eight above), otherwise
// through the scalar function row by row (scalar_unary_rows, a row loop of the kernels'
// shape).
struct unary_array_function {
  const char* name;
  tavrel_kernels::unary_rows_fn rows;
  row_cost cost;
  const char* doc;
};

inline const unary_array_function* unary_array_functions(std::size_t& count) {
  const tavrel_kernels::unary_kernels& kernels = tavrel_kernels::best_unary_kernels();
  static const unary_array_function table[] = {
      {"sqrt_arrays", kernels.sqrt, row_cost::medium, "element-wise sqrt of (N, 2) arrays"},
      {"tan_arrays", kernels.tan, row_cost::medium, "element-wise tan of (N, 2) arrays"},
      {"atan_arrays", kernels.atan, row_cost::medium, "element-wise atan of (N, 2) arrays"},
      {"asin_arrays", kernels.asin, row_cost::medium, "element-wise asin of (N, 2) arrays"},
      {"acos_arrays", kernels.acos, row_cost::medium, "element-wise acos of (N, 2) arrays"},
      {"sinh_arrays", kernels.sinh, row_cost::medium, "element-wise sinh of (N, 2) arrays"},
      {"cosh_arrays", kernels.cosh, row_cost::medium, "element-wise cosh of (N, 2) arrays"},
      {"tanh_arrays", kernels.tanh, row_cost::medium, "element-wise tanh of (N, 2) arrays"},
      {"abs_arrays", kernels.abs, row_cost::light, "element-wise abs of (N, 2) arrays"},
      {"neg_arrays", kernels.neg, row_cost::light,
       "element-wise negation of (N, 2) arrays (both halves' signs flipped, as -x)"},
      {"floor_arrays", kernels.floor, row_cost::light, "element-wise floor of (N, 2) arrays"},
      {"ceil_arrays", kernels.ceil, row_cost::light, "element-wise ceil of (N, 2) arrays"},
      {"trunc_arrays", kernels.trunc, row_cost::light, "element-wise trunc of (N, 2) arrays"},
      {"round_arrays", kernels.round, row_cost::light,
       "element-wise round of (N, 2) arrays (halves away from zero, as round)"},
  };
  count = sizeof table / sizeof table[0];
  return table;
}

struct binary_array_function {
  const char* name;
  tavrel_kernels::binary_rows_fn rows;
  row_cost cost;
  const char* doc;
};

inline const binary_array_function* binary_array_functions(std::size_t& count) {
  const tavrel_kernels::binary_kernels& kernels = tavrel_kernels::best_kernels();
  static const binary_array_function table[] = {
      {"pow_arrays", kernels.pow, row_cost::medium, "element-wise pow(a, b) of (N, 2) arrays"},
      {"atan2_arrays", kernels.atan2, row_cost::medium,
       "element-wise atan2(a, b) of (N, 2) arrays (a the y, b the x coordinates)"},
      {"fmod_arrays", &scalar_binary_rows<tavrel_fmod>, row_cost::heavy,
       "element-wise fmod(a, b) of (N, 2) arrays"},
  };
  count = sizeof table / sizeof table[0];
  return table;
}

// After the eight functions with vector kernels: the rest of the module's real
// functions, the two predicates, and the thread count.
inline void register_more_array_functions(py::module_& m) {
  std::size_t count = 0;
  const unary_array_function* unary = unary_array_functions(count);
  for (std::size_t i = 0; i < count; ++i) {
    const unary_array_function f = unary[i];
    m.def(
        f.name, [f](const dd_rows_arg& a) { return map_unary(a, f.rows, f.cost); }, f.doc);
  }
  const binary_array_function* binary = binary_array_functions(count);
  for (std::size_t i = 0; i < count; ++i) {
    const binary_array_function f = binary[i];
    m.def(
        f.name, [f](const dd_rows_arg& a, const dd_rows_arg& b) { return map_binary(a, b, f.rows, f.cost); },
        f.doc);
  }
  m.def(
      "isnan_arrays",
      [](const dd_rows_arg& a) { return map_predicate(a, &scalar_predicate_rows<tavrel_isnan>); },
      "element-wise isnan of (N, 2) arrays, as an (N,) bool array");
  m.def(
      "isinf_arrays",
      [](const dd_rows_arg& a) { return map_predicate(a, &scalar_predicate_rows<tavrel_isinf>); },
      "element-wise isinf of (N, 2) arrays, as an (N,) bool array");
  m.def("set_num_threads", &set_num_threads, py::arg("n"),
        "the number of threads the array functions use from now on (1 keeps every call on the "
        "calling thread); results are the same bits for any count");
  m.def("get_num_threads", &num_threads,
        "the number of threads the array functions use: set_num_threads, else the environment "
        "variable TAVREL_NUM_THREADS (read at first use), else the cores this process may run on");
}

}  // namespace tavrel_py
