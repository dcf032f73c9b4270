// array_kernels_impl.h — the row loops, written once over a vector type V that
// holds V::rows lanes of doubles. Included by one source file per instruction set,
// each compiled for that set (and still with -ffp-contract=off).
#pragma once

#include <cstddef>

#include "array_kernels.h"
#include "tavrel.h"

namespace {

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
inline void scalar_rows(const double* a, const double* b, double* out, std::size_t from,
                        std::size_t to) {
  for (std::size_t i = from; i < to; ++i) {
    tavrel r = op(tavrel_from_hi_lo(a[2 * i], a[2 * i + 1]),
                  tavrel_from_hi_lo(b[2 * i], b[2 * i + 1]));
    tavrel_extract(r, &out[2 * i], &out[2 * i + 1]);
  }
}

// Lanes whose |x| exceeds the largest double (that is, x = +-inf) or the given bound.
template <class V>
inline unsigned above(typename V::v x, double bound) {
  return V::gt_mask(V::abs(x), V::set1(bound));
}

template <class V>
inline typename V::v dekker_err(typename V::v a, typename V::v b, typename V::v p) {
  using v = typename V::v;
  const v split = V::set1(134217729.0);  // 2^27 + 1
  v c = V::mul(split, a);
  v ahi = V::sub(c, V::sub(c, a));
  v alo = V::sub(a, ahi);
  c = V::mul(split, b);
  v bhi = V::sub(c, V::sub(c, b));
  v blo = V::sub(b, bhi);
  v e = V::sub(V::mul(ahi, bhi), p);
  e = V::add(e, V::mul(ahi, blo));
  e = V::add(e, V::mul(alo, bhi));
  return V::add(e, V::mul(alo, blo));
}

// The rescaling bound of the product error: factors above it take the scalar path.
constexpr double kSplitBound = 6.7e299;

template <class V>
void add_rows(const double* a, const double* b, double* out, std::size_t n) {
  using v = typename V::v;
  std::size_t i = 0;
  for (; i + V::rows <= n; i += V::rows) {
    v ahi, alo, bhi, blo;
    rows_io<V>::load(a + 2 * i, ahi, alo);
    rows_io<V>::load(b + 2 * i, bhi, blo);
    v s = V::add(ahi, bhi);
    int special = above<V>(s, TAVREL_DBL_MAX);
    v w = V::sub(s, ahi);
    v e = V::add(V::sub(ahi, V::sub(s, w)), V::sub(bhi, w));
    v t = V::add(e, V::add(alo, blo));
    v hi = V::add(s, t);
    special |= above<V>(hi, TAVREL_DBL_MAX);  // s + t rounded past DBL_MAX
    v lo = V::sub(t, V::sub(hi, s));
    rows_io<V>::store(out + 2 * i, hi, lo);
    if (special) scalar_rows<tavrel_add>(a, b, out, i, i + V::rows);
  }
  scalar_rows<tavrel_add>(a, b, out, i, n);
}

template <class V>
void sub_rows(const double* a, const double* b, double* out, std::size_t n) {
  using v = typename V::v;
  std::size_t i = 0;
  for (; i + V::rows <= n; i += V::rows) {
    v ahi, alo, bhi, blo;
    rows_io<V>::load(a + 2 * i, ahi, alo);
    rows_io<V>::load(b + 2 * i, bhi, blo);
    v s = V::sub(ahi, bhi);
    int special = above<V>(s, TAVREL_DBL_MAX);
    v w = V::sub(s, ahi);
    v e = V::sub(V::sub(ahi, V::sub(s, w)), V::add(bhi, w));
    v t = V::add(e, V::sub(alo, blo));
    v hi = V::add(s, t);
    special |= above<V>(hi, TAVREL_DBL_MAX);  // s + t rounded past DBL_MAX
    v lo = V::sub(t, V::sub(hi, s));
    rows_io<V>::store(out + 2 * i, hi, lo);
    if (special) scalar_rows<tavrel_sub>(a, b, out, i, i + V::rows);
  }
  scalar_rows<tavrel_sub>(a, b, out, i, n);
}

template <class V>
void mul_rows(const double* a, const double* b, double* out, std::size_t n) {
  using v = typename V::v;
  std::size_t i = 0;
  for (; i + V::rows <= n; i += V::rows) {
    v ahi, alo, bhi, blo;
    rows_io<V>::load(a + 2 * i, ahi, alo);
    rows_io<V>::load(b + 2 * i, bhi, blo);
    v p = V::mul(ahi, bhi);
    int special = above<V>(p, TAVREL_DBL_MAX) | above<V>(ahi, kSplitBound) |
                  above<V>(bhi, kSplitBound);
    v e = dekker_err<V>(ahi, bhi, p);
    e = V::add(e, V::add(V::mul(ahi, blo), V::mul(alo, bhi)));
    v hi = V::add(p, e);
    special |= above<V>(hi, TAVREL_DBL_MAX);  // p + e rounded past DBL_MAX
    v lo = V::sub(e, V::sub(hi, p));
    rows_io<V>::store(out + 2 * i, hi, lo);
    if (special) scalar_rows<tavrel_mul>(a, b, out, i, i + V::rows);
  }
  scalar_rows<tavrel_mul>(a, b, out, i, n);
}

template <class V>
void div_rows(const double* a, const double* b, double* out, std::size_t n) {
  using v = typename V::v;
  std::size_t i = 0;
  for (; i + V::rows <= n; i += V::rows) {
    v ahi, alo, bhi, blo;
    rows_io<V>::load(a + 2 * i, ahi, alo);
    rows_io<V>::load(b + 2 * i, bhi, blo);
    v q1 = V::div(ahi, bhi);
    v p1 = V::mul(bhi, q1);
    // zero and infinite divisors, overflowing quotients and factors near the
    // split limit are the scalar function's special cases
    int special = V::eq_mask(bhi, V::set1(0.0)) | above<V>(bhi, kSplitBound) |
                  above<V>(q1, kSplitBound) | above<V>(p1, TAVREL_DBL_MAX);
    v p2 = V::add(dekker_err<V>(q1, bhi, p1), V::mul(q1, blo));
    v s = V::sub(ahi, p1);
    v w = V::sub(s, ahi);
    v e = V::add(V::sub(ahi, V::sub(s, w)), V::sub(V::neg(p1), w));
    v t = V::add(e, V::sub(alo, p2));
    v rh = V::add(s, t);
    v rl = V::sub(t, V::sub(rh, s));
    v q2 = V::div(rh, bhi);
    v hi = V::add(q1, q2);
    special |= above<V>(hi, TAVREL_DBL_MAX);  // q1 + q2 rounded past DBL_MAX
    v lo = V::add(V::sub(q2, V::sub(hi, q1)), V::div(rl, bhi));
    rows_io<V>::store(out + 2 * i, hi, lo);
    if (special) scalar_rows<tavrel_div>(a, b, out, i, i + V::rows);
  }
  scalar_rows<tavrel_div>(a, b, out, i, n);
}

template <class V>
const tavrel_kernels::binary_kernels& binary_kernels_of() {
  static const tavrel_kernels::binary_kernels k = {add_rows<V>, sub_rows<V>, mul_rows<V>,
                                                   div_rows<V>};
  return k;
}

}  // namespace
