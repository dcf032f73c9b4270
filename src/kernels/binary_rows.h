// binary_rows.h — the binary row loops, written once over a lane type V that
// holds V::rows doubles (tavrel_lanes.h), with the checked forms of the double-double
// lane operations: each adds to a mask the lanes that would leave the common path.
// Included by one source file per instruction set, each compiled for that set (the
// lane types fence their products, so contraction flags change nothing).
#pragma once

#include <cstddef>

#include "levels.h"
#include "tavrel/tavrel.h"
#include "tavrel/tavrel_functions.h"
#include "tavrel/tavrel_lanes.h"
#include "tavrel/tavrel_math.h"

namespace {

using tavrel_lanes::dd;

// Loads V::rows consecutive (hi, lo) pairs and splits them into a vector of his
// and a vector of los (lanes in the same, possibly permuted, row order), and back.
template <class V>
struct rows_io {
  using v = typename V::v;
  static void load(const double* p, v& hi, v& lo) {
    v r0 = V::loadu(p), r1 = V::loadu(p + V::rows);
    hi = V::unpacklo(r0, r1);
    lo = V::unpackhi(r0, r1);
  }
  static void store(double* p, v hi, v lo) {
    V::storeu(p, V::unpacklo(hi, lo));
    V::storeu(p + V::rows, V::unpackhi(hi, lo));
  }
};

template <tavrel (*op)(tavrel, tavrel)>
inline void scalar_rows(const double* a, const double* b, double* out, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; ++i) {
    tavrel r = op(tavrel_from_hi_lo(a[2 * i], a[2 * i + 1]), tavrel_from_hi_lo(b[2 * i], b[2 * i + 1]));
    tavrel_extract(r, &out[2 * i], &out[2 * i + 1]);
  }
}

// Lanes whose |x| exceeds the largest double (that is, x = +-inf) or the given bound.
template <class V>
inline unsigned above(typename V::v x, double bound) {
  return V::gt_mask(V::abs(x), V::set1(bound));
}

// The rescaling bounds of the product error: factors above the first, or products
// above the second, take the scalar path.
constexpr double kSplitBound = 6.7e299;
constexpr double kProductBound = 0x1p+1000;
// Dividends below this take the scalar path (their remainder needs rescaling).
constexpr double kTinyDividend = 0x1p-968;
// With a fused product error (tavrel_lanes::product_err), products below this take the
// scalar path: from it up, the fused error is Dekker's, bit for bit.
constexpr double kFusedProductMin = 0x1p-968;

// Lanes where a fused product error is not known to equal Dekker's: |p| below
// kFusedProductMin, zero included (a product that underflows to zero).
template <class V>
inline unsigned fused_below(typename V::v p, double bound = kFusedProductMin) {
  if constexpr (tavrel_lanes::has_fused_mul_err<V>::value)
    return V::gt_mask(V::set1(bound), V::abs(p));
  else
    return 0;
}

// The checked forms add to *special the lanes where the scalar operation would leave
// the path computed above (an infinite leading sum or product, or a final sum that
// rounds past DBL_MAX).
template <class V>
inline dd<V> checked_add(dd<V> a, dd<V> b, unsigned& special) {
  special |= above<V>(V::add(a.hi, b.hi), TAVREL_DBL_MAX);
  const dd<V> r = tavrel_lanes::dd_add<V>(a, b);
  special |= above<V>(r.hi, TAVREL_DBL_MAX);
  return r;
}

template <class V>
inline dd<V> checked_sub(dd<V> a, dd<V> b, unsigned& special) {
  special |= above<V>(V::sub(a.hi, b.hi), TAVREL_DBL_MAX);
  const dd<V> r = tavrel_lanes::dd_sub<V>(a, b);
  special |= above<V>(r.hi, TAVREL_DBL_MAX);
  return r;
}

template <class V>
inline dd<V> checked_mul(dd<V> a, dd<V> b, unsigned& special) {
  const typename V::v p = V::mul(a.hi, b.hi);
  // A zero factor needs no flag: its split is zeros, and Dekker's error sums signed
  // zeros to +0, as the fused a b - p = (+-0) + (-+0) = +0 does.
  const typename V::v zero = V::set1(0.0);
  special |= above<V>(p, kProductBound) | above<V>(a.hi, kSplitBound) | above<V>(b.hi, kSplitBound) |
             (fused_below<V>(p) & ~(unsigned)(V::eq_mask(a.hi, zero) | V::eq_mask(b.hi, zero)));
  const dd<V> r = tavrel_lanes::dd_mul<V>(a, b);
  special |= above<V>(r.hi, TAVREL_DBL_MAX);
  return r;
}

// tavrel_div's general quotient; zero, infinite or huge divisors, overflowing
// quotients, factors near the split limit and tiny (or zero) dividends are flagged.
template <class V>
inline dd<V> checked_div(dd<V> a, dd<V> b, unsigned& special) {
  const typename V::v q1 = V::div(a.hi, b.hi);
  const typename V::v p1 = V::mul(b.hi, q1);
  special |= V::eq_mask(b.hi, V::set1(0.0)) | above<V>(b.hi, kSplitBound) | above<V>(q1, kSplitBound) |
             above<V>(p1, kProductBound) | V::gt_mask(V::set1(kTinyDividend), V::abs(a.hi)) |
             fused_below<V>(p1);
  const dd<V> r = tavrel_lanes::dd_div<V>(a, b, q1);
  special |= above<V>(r.hi, TAVREL_DBL_MAX);  // q1 + q2 rounded past DBL_MAX
  return r;
}

// One loop for the four binary kernels: V::rows rows per step through the checked
// vector operation, the flagged steps and the leftover rows through the scalar one.
template <class V, tavrel (*scalar)(tavrel, tavrel), class Op>
inline void binary_rows(const double* a, const double* b, double* out, std::size_t n, Op op) {
  std::size_t i = 0;
  for (; i + V::rows <= n; i += V::rows) {
    dd<V> x, y;
    rows_io<V>::load(a + 2 * i, x.hi, x.lo);
    rows_io<V>::load(b + 2 * i, y.hi, y.lo);
    unsigned special = 0;
    const dd<V> r = op(x, y, special);
    // A flagged step is recomputed whole, each row read before it is written: out may
    // be a or b.
    if (special)
      scalar_rows<scalar>(a, b, out, i, i + V::rows);
    else
      rows_io<V>::store(out + 2 * i, r.hi, r.lo);
  }
  scalar_rows<scalar>(a, b, out, i, n);
}

// Lanes where the high halves cancel, |s| < |ahi| / 4 for their sum s: there
// tavrel_add and tavrel_sub leave the quick sum for the accurate one.
template <class V>
inline unsigned cancelling(typename V::v s, typename V::v ahi) {
  return V::gt_mask(V::mul(V::abs(ahi), V::set1(0.25)), V::abs(s));
}

template <class V>
void add_rows(const double* a, const double* b, double* out, std::size_t n) {
  binary_rows<V, tavrel_add>(a, b, out, n, [](dd<V> x, dd<V> y, unsigned& special) {
    special |= cancelling<V>(V::add(x.hi, y.hi), x.hi);
    return checked_add<V>(x, y, special);
  });
}

template <class V>
void sub_rows(const double* a, const double* b, double* out, std::size_t n) {
  binary_rows<V, tavrel_sub>(a, b, out, n, [](dd<V> x, dd<V> y, unsigned& special) {
    special |= cancelling<V>(V::sub(x.hi, y.hi), x.hi);
    return checked_sub<V>(x, y, special);
  });
}

template <class V>
void mul_rows(const double* a, const double* b, double* out, std::size_t n) {
  binary_rows<V, tavrel_mul>(
      a, b, out, n, [](dd<V> x, dd<V> y, unsigned& special) { return checked_mul<V>(x, y, special); });
}

template <class V>
void div_rows(const double* a, const double* b, double* out, std::size_t n) {
  binary_rows<V, tavrel_div>(
      a, b, out, n, [](dd<V> x, dd<V> y, unsigned& special) { return checked_div<V>(x, y, special); });
}

template <tavrel (*op)(tavrel, tavrel)>
void scalar_binary_rows_of(const double* a, const double* b, double* out, std::size_t n) {
  scalar_rows<op>(a, b, out, 0, n);
}

// The binary kernels of the table (tavrel/tavrel_functions.h) over V: the operators (add,
// sub, mul, div) by their checked loops above, the functions by the scalar function row
// by row (the levels with vector cores replace these, unary_rows.h).
#define TAVREL_BINARY_KERNEL(name, args, real, complex, rows, ...) \
  TAVREL_VECTOR_ROW_##args##_##rows(TAVREL_SKIP, TAVREL_BINARY_LOOP, name, real)
#define TAVREL_BINARY_LOOP(name, real) TAVREL_BINARY_LOOP_##real(name)
#define TAVREL_BINARY_LOOP_OPERATOR(name) name##_rows<V>,
#define TAVREL_BINARY_LOOP_FUNCTION(name) scalar_binary_rows_of<tavrel_##name>,
template <class V>
const tavrel_kernels::binary_kernels& binary_kernels_of() {
  static const tavrel_kernels::binary_kernels k = {TAVREL_FUNCTIONS(TAVREL_BINARY_KERNEL)};
  return k;
}
#undef TAVREL_BINARY_KERNEL
#undef TAVREL_BINARY_LOOP
#undef TAVREL_BINARY_LOOP_OPERATOR
#undef TAVREL_BINARY_LOOP_FUNCTION

}  // namespace
