// array_functions.h — the element-wise functions over NumPy (N, 2) float64 arrays
// of (hi, lo) rows: row i holds value i, its hi half in column 0, lo in column 1.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "array_threads.h"
#include "number_args.h"
#include "tavrel/float128.h"
#include "tavrel/tavrel_kernels.h"
#include "tavrel/tavrel.h"
#include "tavrel/tavrel_functions.h"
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

namespace tavrel_py {

// The bytes [low, high) an array's elements span, relative to its data pointer. A reach
// past k_far_bytes (beyond any buffer) counts as k_far_bytes: NumPy does not bound
// strides, and the sum over up to 64 dimensions stays within ptrdiff_t.
constexpr std::ptrdiff_t k_far_bytes = PTRDIFF_MAX / 128;

inline std::pair<std::ptrdiff_t, std::ptrdiff_t> span_of(const py::ssize_t* shape, const py::ssize_t* strides,
                                                         int ndim, py::ssize_t itemsize) {
  std::ptrdiff_t low = 0, high = itemsize;
  for (int d = 0; d < ndim; ++d) {
    if (shape[d] == 0) return {0, 0};
    const std::size_t steps = static_cast<std::size_t>(shape[d] - 1);
    const std::size_t size = strides[d] < 0 ? 0 - static_cast<std::size_t>(strides[d]) : strides[d];
    const std::ptrdiff_t reach = size != 0 && steps > static_cast<std::size_t>(k_far_bytes) / size
                                     ? k_far_bytes
                                     : static_cast<std::ptrdiff_t>(steps * size);
    if (strides[d] < 0) {
      low -= reach;
    } else {
      high += reach;
    }
  }
  return {low, high};
}

// An array NumPy made of an array-like that is not an array (from its __array_interface__,
// its __array__ or its buffer) points into memory it does not own, and NumPy believes the
// shape and strides it was given: an interface that claims more rows than its data holds
// would have every row loop read past the end. Where that memory belongs to an object
// that exports a buffer (the interface's "data" given as a bytearray, memoryview or other
// buffer; data None, or a tuple, with the object itself a buffer), the span of the array
// is checked against that buffer: the error names both, empty when the array fits or when
// nothing can be checked (a raw pointer of an object that exports no buffer: the caller's
// word is all there is).
inline std::string overreach_error(const py::array& arr) {
  if (arr.size() == 0) return {};
  py::object owner = arr;
  while (py::isinstance<py::array>(owner)) {
    py::object base = owner.attr("base");
    if (base.is_none()) return {};  // an array that owns its data: NumPy sized it
    owner = base;
  }
  if (!PyObject_CheckBuffer(owner.ptr())) return {};
  Py_buffer view;
  if (PyObject_GetBuffer(owner.ptr(), &view, PyBUF_RECORDS_RO) != 0) {
    PyErr_Clear();  // an exporter with suboffsets or that refuses: nothing to compare
    return {};
  }
  std::pair<std::ptrdiff_t, std::ptrdiff_t> held{0, static_cast<std::ptrdiff_t>(view.len)};
  if (view.strides != nullptr && view.shape != nullptr)
    held = span_of(view.shape, view.strides, view.ndim, view.itemsize);
  const char* const buf = static_cast<const char*>(view.buf);
  PyBuffer_Release(&view);
  const auto spans = span_of(arr.shape(), arr.strides(), static_cast<int>(arr.ndim()), arr.itemsize());
  const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(
      reinterpret_cast<std::intptr_t>(arr.data()) - reinterpret_cast<std::intptr_t>(buf));  // from the buffer
  const std::ptrdiff_t low = at + spans.first, high = at + spans.second;
  if (low >= held.first && high <= held.second) return {};
  return "Input of shape " + std::string(py::str(py::tuple(arr.attr("shape")))) + " and strides " +
         std::string(py::str(py::tuple(arr.attr("strides")))) + " reaches bytes [" + std::to_string(low) +
         ", " + std::to_string(high) + ") of its data, a " + Py_TYPE(owner.ptr())->tp_name + " that holds [" +
         std::to_string(held.first) + ", " + std::to_string(held.second) + ")";
}

}  // namespace tavrel_py

namespace pybind11::detail {
template <>
struct type_caster<dd_rows_arg> {
  PYBIND11_TYPE_CASTER(dd_rows_arg, make_caster<f64_array>::name);

  bool load(handle src, bool convert) {
    if (!src) return false;
    if (isinstance<py::array>(src) && reinterpret_borrow<py::array>(src).dtype().kind() == 'c') return false;
    if (PyComplex_Check(src.ptr())) return false;
    if (!convert && !f64_array::check_(src)) return false;
    std::string overreach;
    try {
      object arr = reinterpret_borrow<object>(src);
      if (!isinstance<py::array>(arr)) {
        // An array-like that is not an array (a list of NumPy complex scalars, an
        // object whose __array__ gives a complex array) would be cast to float64 with
        // no more than a warning: look at what NumPy makes of it first. Its memory is
        // checked before the cast reads it.
        arr = module_::import("numpy").attr("asarray")(arr);
        if (reinterpret_borrow<py::array>(arr).dtype().kind() == 'c') return false;
        overreach = tavrel_py::overreach_error(reinterpret_borrow<py::array>(arr));
      }
      if (overreach.empty()) value.array = f64_array(arr);  // NumPy's forced cast
    } catch (error_already_set& e) {
      if (e.matches(PyExc_TypeError) || e.matches(PyExc_ValueError)) return false;
      throw;
    }
    if (!overreach.empty()) throw value_error(overreach);  // not a mismatch: no other overload takes it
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

inline py::array_t<bool> map_predicate(const dd_rows_arg& a, predicate_rows_fn rows_fn, row_cost cost) {
  py::buffer_info buf_a = a.array.request();
  check_row_shape(buf_a);
  rows_source sa = source_of(buf_a);
  py::array_t<bool> result(buf_a.shape[0]);
  bool* out = result.mutable_data();
  rows_source* const inputs[1] = {&sa};
  run_rows(sa.n, inputs, cost, k_map_granule,
           [&](std::size_t begin, std::size_t end, const double* const* in) {
             rows_fn(in[0], out + begin, end - begin);
           });
  return result;
}

// The int argument of an array function: a Python int (or an object with __index__) for
// every row, or an array of N integers (any integer or bool dtype). Values beyond C's int
// are clamped to INT_MIN or INT_MAX where saturate is set (ldexp, for which those give the
// same results), else refused with OverflowError; a float is refused with TypeError.
inline std::vector<int> int_args(const py::object& n, std::size_t rows, bool saturate) {
  const auto fit = [saturate](long long v, bool over) {
    if (!over && v >= INT_MIN && v <= INT_MAX) return (int)v;
    if (!saturate) throw std::overflow_error("the int argument does not fit a C int");
    return v < 0 ? INT_MIN : INT_MAX;
  };
  const bool scalar_array = py::isinstance<py::array>(n) && py::reinterpret_borrow<py::array>(n).ndim() == 0;
  if ((!py::isinstance<py::array>(n) || scalar_array) && PyIndex_Check(n.ptr())) {  // a 0-d integer array too
    py::object v = py::reinterpret_steal<py::object>(PyNumber_Index(n.ptr()));
    if (!v) throw py::error_already_set();
    int over = 0;
    long long x = PyLong_AsLongLongAndOverflow(v.ptr(), &over);
    if (over != 0) x = over;  // only the sign matters past long long
    return std::vector<int>(rows, fit(x, over != 0));
  }
  if (!py::isinstance<py::array>(n))
    throw py::type_error("the int argument must be an int or an array of integers");
  py::array arr = py::reinterpret_borrow<py::array>(n);
  const char kind = arr.dtype().kind();
  if (kind != 'i' && kind != 'u' && kind != 'b')
    throw py::type_error("the int argument must be an int or an array of integers, got dtype " +
                         std::string(py::str(arr.dtype())));
  if (arr.ndim() != 1 || static_cast<std::size_t>(arr.shape(0)) != rows)
    throw std::runtime_error("the int argument must be an int or an array of shape (" + std::to_string(rows) +
                             ",), got " + shape_text(arr.request()));
  std::vector<int> out(rows);
  if (kind == 'u') {
    auto u = py::array_t<unsigned long long, py::array::c_style | py::array::forcecast>(arr);
    const unsigned long long* p = u.data();
    for (std::size_t i = 0; i < rows; ++i)
      out[i] = fit(p[i] > (unsigned long long)INT_MAX ? LLONG_MAX : (long long)p[i], false);
  } else {
    auto v = py::array_t<long long, py::array::c_style | py::array::forcecast>(arr);
    const long long* p = v.data();
    for (std::size_t i = 0; i < rows; ++i) out[i] = fit(p[i], false);
  }
  return out;
}

// The array functions of the other shapes of the table, each tavrel_<name> row by row:
// WITH_INT over (N, 2) rows and an int argument; TO_INT to the (N, 2) first results and an
// (N,) int32 array; TO_PAIR to two (N, 2) arrays; TERNARY over three (N, 2) inputs.
template <tavrel (*F)(tavrel, int), bool Saturate>
py::array_t<double> map_with_int(const dd_rows_arg& a, const py::object& n_arg, row_cost cost) {
  py::buffer_info buf_a = a.array.request();
  check_row_shape(buf_a);
  rows_source sa = source_of(buf_a);
  const std::vector<int> n = int_args(n_arg, sa.n, Saturate);
  py::array_t<double> result = new_rows(buf_a.shape[0]);
  double* out = result.mutable_data();
  rows_source* const inputs[1] = {&sa};
  run_rows(sa.n, inputs, cost, k_map_granule,
           [&](std::size_t begin, std::size_t end, const double* const* in) {
             for (std::size_t i = begin; i < end; ++i) {
               const double* x = in[0] + 2 * (i - begin);
               tavrel_extract(F(tavrel_from_hi_lo(x[0], x[1]), n[i]), &out[2 * i], &out[2 * i + 1]);
             }
           });
  return result;
}

template <tavrel (*F)(tavrel, int*)>
py::tuple map_to_int(const dd_rows_arg& a, row_cost cost) {
  py::buffer_info buf_a = a.array.request();
  check_row_shape(buf_a);
  rows_source sa = source_of(buf_a);
  py::array_t<double> result = new_rows(buf_a.shape[0]);
  py::array_t<int32_t> ints(buf_a.shape[0]);
  double* out = result.mutable_data();
  int32_t* out_n = ints.mutable_data();
  rows_source* const inputs[1] = {&sa};
  run_rows(sa.n, inputs, cost, k_map_granule,
           [&](std::size_t begin, std::size_t end, const double* const* in) {
             for (std::size_t i = begin; i < end; ++i) {
               const double* x = in[0] + 2 * (i - begin);
               int e;
               tavrel_extract(F(tavrel_from_hi_lo(x[0], x[1]), &e), &out[2 * i], &out[2 * i + 1]);
               out_n[i] = e;
             }
           });
  return py::make_tuple(result, ints);
}

// Both results of a TO_PAIR function as two (N, 2) arrays, rows_fn writing a run of rows
// of each (a vector core, or scalar_pair_rows below).
inline py::tuple map_pair(const dd_rows_arg& a, tavrel_kernels::pair_rows_fn rows_fn, row_cost cost) {
  py::buffer_info buf_a = a.array.request();
  check_row_shape(buf_a);
  rows_source sa = source_of(buf_a);
  py::array_t<double> first = new_rows(buf_a.shape[0]), second = new_rows(buf_a.shape[0]);
  double* out1 = first.mutable_data();
  double* out2 = second.mutable_data();
  rows_source* const inputs[1] = {&sa};
  run_rows(sa.n, inputs, cost, k_map_granule,
           [&](std::size_t begin, std::size_t end, const double* const* in) {
             rows_fn(in[0], out1 + 2 * begin, out2 + 2 * begin, end - begin);
           });
  return py::make_tuple(first, second);
}

// The rows of the scalar function F of two results, one by one.
template <class Fn, Fn F>
void scalar_pair_rows(const double* in, double* out1, double* out2, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    tavrel s;
    tavrel_extract(orv::_pair_first(F, tavrel_from_hi_lo(in[2 * i], in[2 * i + 1]), &s), &out1[2 * i],
                   &out1[2 * i + 1]);
    tavrel_extract(s, &out2[2 * i], &out2[2 * i + 1]);
  }
}

template <class Fn, Fn F>
py::tuple map_to_pair(const dd_rows_arg& a, row_cost cost) {
  return map_pair(a, &scalar_pair_rows<Fn, F>, cost);
}

template <tavrel (*F)(tavrel, tavrel, tavrel)>
py::array_t<double> map_ternary(const dd_rows_arg& a, const dd_rows_arg& b, const dd_rows_arg& c,
                                row_cost cost) {
  py::buffer_info buf_a = a.array.request(), buf_b = b.array.request(), buf_c = c.array.request();
  check_row_shapes(buf_a, buf_b);
  check_row_shapes(buf_a, buf_c);
  rows_source sa = source_of(buf_a), sb = source_of(buf_b), sc = source_of(buf_c);
  py::array_t<double> result = new_rows(buf_a.shape[0]);
  double* out = result.mutable_data();
  rows_source* const inputs[3] = {&sa, &sb, &sc};
  run_rows(sa.n, inputs, cost, k_map_granule,
           [&](std::size_t begin, std::size_t end, const double* const* in) {
             for (std::size_t i = begin; i < end; ++i) {
               const std::size_t k = 2 * (i - begin);
               tavrel_extract(
                   F(tavrel_from_hi_lo(in[0][k], in[0][k + 1]), tavrel_from_hi_lo(in[1][k], in[1][k + 1]),
                     tavrel_from_hi_lo(in[2][k], in[2][k + 1])),
                   &out[2 * i], &out[2 * i + 1]);
             }
           });
  return result;
}

using shaped_def_fn = void (*)(py::module_& m, const char* name, row_cost cost, const char* doc);

template <tavrel (*F)(tavrel, int), bool Saturate>
void def_array_with_int(py::module_& m, const char* name, row_cost cost, const char* doc) {
  m.def(
      name,
      [cost](const dd_rows_arg& a, const py::object& n) { return map_with_int<F, Saturate>(a, n, cost); },
      doc);
}
template <tavrel (*F)(tavrel, int*)>
void def_array_to_int(py::module_& m, const char* name, row_cost cost, const char* doc) {
  m.def(
      name, [cost](const dd_rows_arg& a) { return map_to_int<F>(a, cost); }, doc);
}
template <class Fn, Fn F>
void def_array_to_pair(py::module_& m, const char* name, row_cost cost, const char* doc) {
  m.def(
      name, [cost](const dd_rows_arg& a) { return map_to_pair<Fn, F>(a, cost); }, doc);
}
template <tavrel (*F)(tavrel, tavrel, tavrel)>
void def_array_ternary(py::module_& m, const char* name, row_cost cost, const char* doc) {
  m.def(
      name,
      [cost](const dd_rows_arg& a, const dd_rows_arg& b, const dd_rows_arg& c) {
        return map_ternary<F>(a, b, c, cost);
      },
      doc);
}

// A VECTOR row of the TO_PAIR shape: its field of tavrel_kernels::pair_kernels (named by
// TAVREL_PY_PAIR_KERNEL_<name>) at the widest level this processor runs, both results a
// row from one vector core (bit for bit the scalar function).
#define TAVREL_PY_PAIR_KERNEL_sincos &tavrel_kernels::pair_kernels::sincos

template <tavrel_kernels::pair_rows_fn tavrel_kernels::pair_kernels::*Field>
void def_array_vector_pair(py::module_& m, const char* name, row_cost cost, const char* doc) {
  m.def(
      name,
      [cost](const dd_rows_arg& a) { return map_pair(a, tavrel_kernels::best_pair_kernels().*Field, cost); },
      doc);
}

// An array function of the table (tavrel/tavrel_functions.h): its row loop, of one of
// three shapes (the others null), or for the other shapes of the table the function that
// defines it, with its cost class and docstring.
struct array_function {
  const char* name;  // the row's name: the function is <name>_arrays
  tavrel_kernels::unary_rows_fn unary;  // (N, 2) -> (N, 2)
  tavrel_kernels::binary_rows_fn binary;  // (N, 2), (N, 2) -> (N, 2)
  predicate_rows_fn predicate;  // (N, 2) -> (N,) bool
  row_cost cost;
  const char* doc;
  shaped_def_fn shaped = nullptr;  // TERNARY, WITH_INT, TO_INT, TO_PAIR
};

// The array functions of the table's rows: a VECTOR row runs its kernel at the widest level
// this processor runs (bit for bit the scalar function), a SCALAR row runs the scalar
// function row by row through a loop of the kernels' shape (scalar_unary_rows and its
// companions), a row without an array function (NONE) makes none.
#define TAVREL_PY_ARRAY(name, args, real, complex, rows, contract, summary, doc, cost, ...) \
  TAVREL_PY_ARRAY_##rows(name, args, real, row_cost::TAVREL_PY_COST_##cost, doc)
#define TAVREL_PY_ARRAY_VECTOR(name, args, real, cost, doc) TAVREL_PY_VECTOR_##args(name, cost, doc)
#define TAVREL_PY_ARRAY_SCALAR(name, args, real, cost, doc) TAVREL_PY_SCALAR_##real##_##args(name, cost, doc)
#define TAVREL_PY_ARRAY_NONE(name, args, real, cost, doc)
#define TAVREL_PY_VECTOR_UNARY(name, cost, doc) {#name, unary.name, nullptr, nullptr, cost, doc},
#define TAVREL_PY_VECTOR_BINARY(name, cost, doc) {#name, nullptr, binary.name, nullptr, cost, doc},
#define TAVREL_PY_VECTOR_TO_PAIR(name, cost, doc) \
  {#name, nullptr, nullptr, nullptr, cost, doc, &def_array_vector_pair<TAVREL_PY_PAIR_KERNEL_##name>},
#define TAVREL_PY_SCALAR_FUNCTION_UNARY(name, cost, doc) \
  {#name, &scalar_unary_rows<tavrel_##name>, nullptr, nullptr, cost, doc},
#define TAVREL_PY_SCALAR_FUNCTION_BINARY(name, cost, doc) \
  {#name, nullptr, &scalar_binary_rows<tavrel_##name>, nullptr, cost, doc},
#define TAVREL_PY_SCALAR_PREDICATE_UNARY(name, cost, doc) \
  {#name, nullptr, nullptr, &scalar_predicate_rows<tavrel_##name>, cost, doc},
#define TAVREL_PY_SCALAR_FUNCTION_TERNARY(name, cost, doc) \
  {#name, nullptr, nullptr, nullptr, cost, doc, &def_array_ternary<tavrel_##name>},
#define TAVREL_PY_SCALAR_FUNCTION_WITH_INT(name, cost, doc) \
  {#name, nullptr, nullptr, nullptr, cost, doc, &def_array_with_int<tavrel_##name, saturating_int(#name)>},
#define TAVREL_PY_SCALAR_FUNCTION_TO_INT(name, cost, doc) \
  {#name, nullptr, nullptr, nullptr, cost, doc, &def_array_to_int<tavrel_##name>},
#define TAVREL_PY_SCALAR_FUNCTION_TO_PAIR(name, cost, doc) \
  {#name, nullptr, nullptr, nullptr, cost, doc, &def_array_to_pair<decltype(&tavrel_##name), &tavrel_##name>},
#define TAVREL_PY_COST_LIGHT light
#define TAVREL_PY_COST_MEDIUM medium
#define TAVREL_PY_COST_HEAVY heavy
inline const std::vector<array_function>& array_functions() {
  const tavrel_kernels::unary_kernels& unary = tavrel_kernels::best_unary_kernels();
  const tavrel_kernels::binary_kernels& binary = tavrel_kernels::best_kernels();
  static const std::vector<array_function> table = {TAVREL_FUNCTIONS(TAVREL_PY_ARRAY)};
  return table;
}
#undef TAVREL_PY_ARRAY
#undef TAVREL_PY_ARRAY_VECTOR
#undef TAVREL_PY_ARRAY_SCALAR
#undef TAVREL_PY_ARRAY_NONE
#undef TAVREL_PY_VECTOR_UNARY
#undef TAVREL_PY_VECTOR_BINARY
#undef TAVREL_PY_VECTOR_TO_PAIR
#undef TAVREL_PY_PAIR_KERNEL_sincos
#undef TAVREL_PY_SCALAR_FUNCTION_UNARY
#undef TAVREL_PY_SCALAR_FUNCTION_BINARY
#undef TAVREL_PY_SCALAR_PREDICATE_UNARY
#undef TAVREL_PY_SCALAR_FUNCTION_TERNARY
#undef TAVREL_PY_SCALAR_FUNCTION_WITH_INT
#undef TAVREL_PY_SCALAR_FUNCTION_TO_INT
#undef TAVREL_PY_SCALAR_FUNCTION_TO_PAIR
#undef TAVREL_PY_COST_LIGHT
#undef TAVREL_PY_COST_MEDIUM
#undef TAVREL_PY_COST_HEAVY

// Every array function of the table, in table order, then the thread count.
inline void register_array_functions(py::module_& m) {
  const std::vector<array_function>& table = array_functions();
  for (const array_function& f : table) {
    const std::string name = std::string(f.name) + "_arrays";
    const row_cost cost = f.cost;
    if (f.shaped) {
      f.shaped(m, name.c_str(), cost, f.doc);
    } else if (f.unary) {
      m.def(
          name.c_str(), [rows = f.unary, cost](const dd_rows_arg& a) { return map_unary(a, rows, cost); },
          f.doc);
    } else if (f.binary) {
      m.def(
          name.c_str(),
          [rows = f.binary, cost](const dd_rows_arg& a, const dd_rows_arg& b) {
            return map_binary(a, b, rows, cost);
          },
          f.doc);
    } else {
      m.def(
          name.c_str(),
          [rows = f.predicate, cost](const dd_rows_arg& a) { return map_predicate(a, rows, cost); }, f.doc);
    }
  }
  m.def("set_num_threads", &set_num_threads, py::arg("n"),
        "the number of threads the array functions use from now on (1 keeps every call on the "
        "calling thread); results are the same bits for any count");
  m.def("get_num_threads", &num_threads,
        "the number of threads the array functions use: set_num_threads, else the environment "
        "variable TAVREL_NUM_THREADS (read at first use), else the cores this process may run on");
}

}  // namespace tavrel_py
