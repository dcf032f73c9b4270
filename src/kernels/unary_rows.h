// unary_rows.h — the elementary functions over rows of (hi, lo) pairs, written once
// over a vector type V with one row per lane; included by the AVX2 and AVX-512 sources.
//
// Each lane runs the binary64 operations of the scalar function (tavrel_math.h) in the
// same order, on the common path only. Every lane that would leave that path (NaN or
// infinite halves, arguments outside the range of the polynomial reduction, a scaling
// that leaves the normal range, an intermediate that would hit a special case of the
// core arithmetic) is flagged in a bit mask and its row is recomputed by the scalar
// function, so every row comes out bit for bit as the scalar function gives it.
//
// The cores live in one header per family, as the scalar functions do (rows_exp_log.h,
// rows_trig.h, rows_hyperbolic.h, rows_inverse_trig.h, rows_short.h, rows_special.h, over
// rows_common.h); this header holds the row loops over them and the kernel tables.
#pragma once

#include <cstddef>

#include "rows_common.h"
#include "rows_exp_log.h"
#include "rows_trig.h"
#include "rows_hyperbolic.h"
#include "rows_inverse_trig.h"
#include "rows_short.h"
#include "rows_special.h"
#include "rows_roots.h"

namespace {

template <tavrel (*f)(tavrel)>
inline void scalar_unary_rows(const double* x, double* out, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; ++i) {
    tavrel r = f(tavrel_from_hi_lo(x[2 * i], x[2 * i + 1]));
    tavrel_extract(r, &out[2 * i], &out[2 * i + 1]);
  }
}

// One batch of V::rows rows: the vector core, then the scalar function on the rows of
// the flagged lanes (lane j holds row j) among the first `used` (the rest is padding).
template <class V, tavrel (*f)(tavrel), class Core>
inline void unary_batch(const Core& core, const double* x, double* out, std::size_t used = V::rows) {
  dd<V> a;
  V::load_rows(x, a.hi, a.lo);
  unsigned special = 0;
  const dd<V> r = core(a, special);
  if (used < V::rows) special &= (1u << used) - 1;
  if (!special) {
    V::store_rows(out, r.hi, r.lo);
    return;
  }
  // The flagged rows are recomputed from a copy of the input: out may be x.
  double saved[2 * V::rows];
  std::memcpy(saved, x, sizeof saved);
  V::store_rows(out, r.hi, r.lo);
  while (special) {
    const int j = __builtin_ctz(special);
    special &= special - 1;
    scalar_unary_rows<f>(saved, out, j, j + 1);
  }
}

// The last n % V::rows rows go through the vector core too, padded with ones. They are
// copied in and out with memcpy, which touches exactly the rows that exist (a
// conditional copy per element may be compiled to masked vector loads, which do not
// fault past the end but read there in the eyes of memory checkers).
template <class V, tavrel (*f)(tavrel), class Core>
void unary_rows(const double* x, double* out, std::size_t n) {
  const Core core;
  std::size_t i = 0;
  for (; i + V::rows <= n; i += V::rows) unary_batch<V, f>(core, x + 2 * i, out + 2 * i);
  if (i < n) {
    double tail_in[2 * V::rows], tail_out[2 * V::rows];
    for (std::size_t j = 0; j < V::rows; ++j) {
      tail_in[2 * j] = 1.0;
      tail_in[2 * j + 1] = 0.0;
    }
    std::memcpy(tail_in, x + 2 * i, 2 * (n - i) * sizeof(double));
    unary_batch<V, f>(core, tail_in, tail_out, n - i);
    std::memcpy(out + 2 * i, tail_out, 2 * (n - i) * sizeof(double));
  }
}

// The binary counterpart of unary_batch: the rows of flagged lanes by the scalar function
// of both operands, from copies of the inputs (out may be a or b).
template <class V, tavrel (*f)(tavrel, tavrel), class Core>
inline void binary_batch(const Core& core, const double* a, const double* b, double* out,
                         std::size_t used = V::rows) {
  dd<V> x, y;
  V::load_rows(a, x.hi, x.lo);
  V::load_rows(b, y.hi, y.lo);
  unsigned special = 0;
  const dd<V> r = core(x, y, special);
  if (used < V::rows) special &= (1u << used) - 1;
  if (!special) {
    V::store_rows(out, r.hi, r.lo);
    return;
  }
  double saved_a[2 * V::rows], saved_b[2 * V::rows];
  std::memcpy(saved_a, a, sizeof saved_a);
  std::memcpy(saved_b, b, sizeof saved_b);
  V::store_rows(out, r.hi, r.lo);
  while (special) {
    const int j = __builtin_ctz(special);
    special &= special - 1;
    scalar_rows<f>(saved_a, saved_b, out, j, j + 1);
  }
}

// The last n % V::rows rows as in unary_rows, both operands padded with ones.
template <class V, tavrel (*f)(tavrel, tavrel), class Core>
void binary_core_rows(const double* a, const double* b, double* out, std::size_t n) {
  const Core core;
  std::size_t i = 0;
  for (; i + V::rows <= n; i += V::rows) binary_batch<V, f>(core, a + 2 * i, b + 2 * i, out + 2 * i);
  if (i < n) {
    double tail_a[2 * V::rows], tail_b[2 * V::rows], tail_out[2 * V::rows];
    for (std::size_t j = 0; j < V::rows; ++j) {
      tail_a[2 * j] = tail_b[2 * j] = 1.0;
      tail_a[2 * j + 1] = tail_b[2 * j + 1] = 0.0;
    }
    std::memcpy(tail_a, a + 2 * i, 2 * (n - i) * sizeof(double));
    std::memcpy(tail_b, b + 2 * i, 2 * (n - i) * sizeof(double));
    binary_batch<V, f>(core, tail_a, tail_b, tail_out, n - i);
    std::memcpy(out + 2 * i, tail_out, 2 * (n - i) * sizeof(double));
  }
}

// The batch of a vector core: four vectors of V for the functions with polynomials,
// where one vector alone leaves the processor waiting on their long dependency chains
// (Horner steps in double-double arithmetic); one vector for the short functions marked
// here.
template <tavrel (*f)(tavrel)>
constexpr bool k_one_vector_batch = false;
template <>
constexpr bool k_one_vector_batch<tavrel_sqrt> = true;
template <>
constexpr bool k_one_vector_batch<tavrel_abs> = true;
template <>
constexpr bool k_one_vector_batch<tavrel_neg> = true;
template <>
constexpr bool k_one_vector_batch<tavrel_floor> = true;
template <>
constexpr bool k_one_vector_batch<tavrel_ceil> = true;
template <>
constexpr bool k_one_vector_batch<tavrel_trunc> = true;
template <>
constexpr bool k_one_vector_batch<tavrel_round> = true;

template <class V, bool one_vector>
struct batch_type {
  using type = tavrel_lanes::lane_pair<tavrel_lanes::lane_pair<V>>;
};
template <class V>
struct batch_type<V, true> {
  using type = V;
};
template <class V, tavrel (*f)(tavrel)>
using batch_of = typename batch_type<V, k_one_vector_batch<f>>::type;

// The binary kernels of the table with vector cores: the operators by the loops of
// binary_kernels_of, the functions (pow, atan2) by their cores, four vectors of V per
// batch.
#define TAVREL_BINARY_KERNEL(name, args, real, complex, rows, ...) \
  TAVREL_VECTOR_ROW_##args##_##rows(TAVREL_SKIP, TAVREL_BINARY_CORE, name, real)
#define TAVREL_BINARY_CORE(name, real) TAVREL_BINARY_CORE_##real(name)
#define TAVREL_BINARY_CORE_OPERATOR(name) name##_rows<V>,
#define TAVREL_BINARY_CORE_FUNCTION(name) binary_core_rows<W, tavrel_##name, name##_core<W>>,
template <class V>
const tavrel_kernels::binary_kernels& binary_kernels_with_cores() {
  using W = tavrel_lanes::lane_pair<tavrel_lanes::lane_pair<V>>;
  static const tavrel_kernels::binary_kernels k = {TAVREL_FUNCTIONS(TAVREL_BINARY_KERNEL)};
  return k;
}
#undef TAVREL_BINARY_KERNEL
#undef TAVREL_BINARY_CORE
#undef TAVREL_BINARY_CORE_OPERATOR
#undef TAVREL_BINARY_CORE_FUNCTION

// The unary kernels of the table, each by its core over its batch.
#define TAVREL_UNARY_KERNEL(name, args, real, complex, rows, ...) \
  TAVREL_VECTOR_ROW_##args##_##rows(TAVREL_UNARY_CORE, TAVREL_SKIP, name, real)
#define TAVREL_UNARY_CORE(name, real) \
  unary_rows<batch_of<V, tavrel_##name>, tavrel_##name, name##_core<batch_of<V, tavrel_##name>>>,
template <class V>
const tavrel_kernels::unary_kernels& unary_kernels_of() {
  static const tavrel_kernels::unary_kernels k = {TAVREL_FUNCTIONS(TAVREL_UNARY_KERNEL)};
  return k;
}
#undef TAVREL_UNARY_KERNEL
#undef TAVREL_UNARY_CORE

// sincos over rows: one batch of W::rows rows through one sin_and_cos (the core of the sin
// and cos kernels, so their bits), the rows of flagged lanes by tavrel_sincos from a copy
// of the input, and the last n % W::rows rows padded with ones, as unary_rows.
template <class W>
inline void sincos_batch(const double* x, double* s_out, double* c_out, std::size_t used = W::rows) {
  dd<W> a;
  W::load_rows(x, a.hi, a.lo);
  unsigned special = 0;
  dd<W> s, c;
  sin_and_cos<W>(a, s, c, special);
  if (used < W::rows) special &= (1u << used) - 1;
  double saved[2 * W::rows];
  if (special) std::memcpy(saved, x, sizeof saved);
  W::store_rows(s_out, s.hi, s.lo);
  W::store_rows(c_out, c.hi, c.lo);
  while (special) {
    const int j = __builtin_ctz(special);
    special &= special - 1;
    tavrel sj, cj;
    tavrel_sincos(tavrel_from_hi_lo(saved[2 * j], saved[2 * j + 1]), &sj, &cj);
    tavrel_extract(sj, &s_out[2 * j], &s_out[2 * j + 1]);
    tavrel_extract(cj, &c_out[2 * j], &c_out[2 * j + 1]);
  }
}

template <class W>
void sincos_rows_of(const double* x, double* s_out, double* c_out, std::size_t n) {
  std::size_t i = 0;
  for (; i + W::rows <= n; i += W::rows) sincos_batch<W>(x + 2 * i, s_out + 2 * i, c_out + 2 * i);
  if (i < n) {
    double tail_in[2 * W::rows], tail_s[2 * W::rows], tail_c[2 * W::rows];
    for (std::size_t j = 0; j < W::rows; ++j) {
      tail_in[2 * j] = 1.0;
      tail_in[2 * j + 1] = 0.0;
    }
    std::memcpy(tail_in, x + 2 * i, 2 * (n - i) * sizeof(double));
    sincos_batch<W>(tail_in, tail_s, tail_c, n - i);
    std::memcpy(s_out + 2 * i, tail_s, 2 * (n - i) * sizeof(double));
    std::memcpy(c_out + 2 * i, tail_c, 2 * (n - i) * sizeof(double));
  }
}

template <class V>
const tavrel_kernels::pair_kernels& pair_kernels_of() {
  static const tavrel_kernels::pair_kernels k = {sincos_rows_of<batch_of<V, tavrel_sin>>};
  return k;
}

}  // namespace
