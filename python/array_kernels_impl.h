// array_kernels_impl.h — double-double arithmetic per vector lane and the binary row
// loops, written once over a vector type V that holds V::rows lanes of doubles.
// Included by one source file per instruction set, each compiled for that set (and
// still with -ffp-contract=off).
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

// The rescaling bounds of the product error: factors above the first, or products
// above the second, take the scalar path.
constexpr double kSplitBound = 6.7e299;
constexpr double kProductBound = 0x1p+1000;
// Dividends below this take the scalar path (their remainder needs rescaling).
constexpr double kTinyDividend = 0x1p-968;

// A double-double per lane.
template <class V>
struct vdd {
  typename V::v hi, lo;
};

template <class V>
inline vdd<V> vdd_const(const double* raw) {
  return {V::set1(raw[0]), V::set1(raw[1])};
}

template <class V>
inline vdd<V> vdd_double(typename V::v d) {
  return {d, V::set1(0.0)};
}

// tavrel_add without its infinite-sum exit.
template <class V>
inline vdd<V> vdd_add(vdd<V> a, vdd<V> b) {
  using v = typename V::v;
  v s = V::add(a.hi, b.hi);
  v w = V::sub(s, a.hi);
  v e = V::add(V::sub(a.hi, V::sub(s, w)), V::sub(b.hi, w));
  v t = V::add(e, V::add(a.lo, b.lo));
  v hi = V::add(s, t);
  return {hi, V::sub(t, V::sub(hi, s))};
}

// tavrel_sub without its infinite-difference exit.
template <class V>
inline vdd<V> vdd_sub(vdd<V> a, vdd<V> b) {
  using v = typename V::v;
  v s = V::sub(a.hi, b.hi);
  v w = V::sub(s, a.hi);
  v e = V::sub(V::sub(a.hi, V::sub(s, w)), V::add(b.hi, w));
  v t = V::add(e, V::sub(a.lo, b.lo));
  v hi = V::add(s, t);
  return {hi, V::sub(t, V::sub(hi, s))};
}

// tavrel_mul on its common path: a finite product and both factors below the
// rescaling bound of the product error, where that error is Dekker's.
template <class V>
inline vdd<V> vdd_mul(vdd<V> a, vdd<V> b) {
  using v = typename V::v;
  v p = V::mul(a.hi, b.hi);
  v e = dekker_err<V>(a.hi, b.hi, p);
  e = V::add(e, V::add(V::mul(a.hi, b.lo), V::mul(a.lo, b.hi)));
  v hi = V::add(p, e);
  return {hi, V::sub(e, V::sub(hi, p))};
}

// The checked forms add to *special the lanes where the scalar operation would leave
// the path computed above (an infinite leading sum or product, or a final sum that
// rounds past DBL_MAX).
template <class V>
inline vdd<V> vdd_add(vdd<V> a, vdd<V> b, unsigned& special) {
  special |= above<V>(V::add(a.hi, b.hi), TAVREL_DBL_MAX);
  const vdd<V> r = vdd_add<V>(a, b);
  special |= above<V>(r.hi, TAVREL_DBL_MAX);
  return r;
}

template <class V>
inline vdd<V> vdd_sub(vdd<V> a, vdd<V> b, unsigned& special) {
  special |= above<V>(V::sub(a.hi, b.hi), TAVREL_DBL_MAX);
  const vdd<V> r = vdd_sub<V>(a, b);
  special |= above<V>(r.hi, TAVREL_DBL_MAX);
  return r;
}

template <class V>
inline vdd<V> vdd_mul(vdd<V> a, vdd<V> b, unsigned& special) {
  special |= above<V>(V::mul(a.hi, b.hi), kProductBound) | above<V>(a.hi, kSplitBound) |
             above<V>(b.hi, kSplitBound);
  const vdd<V> r = vdd_mul<V>(a, b);
  special |= above<V>(r.hi, TAVREL_DBL_MAX);
  return r;
}

// tavrel_div's general quotient; zero, infinite or huge divisors, overflowing
// quotients, factors near the split limit and tiny (or zero) dividends are flagged.
template <class V>
inline vdd<V> vdd_div(vdd<V> a, vdd<V> b, unsigned& special) {
  using v = typename V::v;
  v q1 = V::div(a.hi, b.hi);
  v p1 = V::mul(b.hi, q1);
  special |= V::eq_mask(b.hi, V::set1(0.0)) | above<V>(b.hi, kSplitBound) |
             above<V>(q1, kSplitBound) | above<V>(p1, kProductBound) |
             V::gt_mask(V::set1(kTinyDividend), V::abs(a.hi));
  v p2 = V::add(dekker_err<V>(q1, b.hi, p1), V::mul(q1, b.lo));
  v s = V::sub(a.hi, p1);
  v w = V::sub(s, a.hi);
  v e = V::add(V::sub(a.hi, V::sub(s, w)), V::sub(V::neg(p1), w));
  v t = V::add(e, V::sub(a.lo, p2));
  v rh = V::add(s, t);
  v rl = V::sub(t, V::sub(rh, s));
  v q2 = V::div(rh, b.hi);
  v hi = V::add(q1, q2);
  special |= above<V>(hi, TAVREL_DBL_MAX);  // q1 + q2 rounded past DBL_MAX
  return {hi, V::add(V::sub(q2, V::sub(hi, q1)), V::div(rl, b.hi))};
}

// One loop for the four binary kernels: V::rows rows per step through the checked
// vector operation, the flagged steps and the leftover rows through the scalar one.
template <class V, tavrel (*scalar)(tavrel, tavrel), class Op>
inline void binary_rows(const double* a, const double* b, double* out, std::size_t n, Op op) {
  std::size_t i = 0;
  for (; i + V::rows <= n; i += V::rows) {
    vdd<V> x, y;
    rows_io<V>::load(a + 2 * i, x.hi, x.lo);
    rows_io<V>::load(b + 2 * i, y.hi, y.lo);
    unsigned special = 0;
    const vdd<V> r = op(x, y, special);
    rows_io<V>::store(out + 2 * i, r.hi, r.lo);
    if (special) scalar_rows<scalar>(a, b, out, i, i + V::rows);
  }
  scalar_rows<scalar>(a, b, out, i, n);
}

template <class V>
void add_rows(const double* a, const double* b, double* out, std::size_t n) {
  binary_rows<V, tavrel_add>(a, b, out, n, [](vdd<V> x, vdd<V> y, unsigned& special) {
    return vdd_add<V>(x, y, special);
  });
}

template <class V>
void sub_rows(const double* a, const double* b, double* out, std::size_t n) {
  binary_rows<V, tavrel_sub>(a, b, out, n, [](vdd<V> x, vdd<V> y, unsigned& special) {
    return vdd_sub<V>(x, y, special);
  });
}

template <class V>
void mul_rows(const double* a, const double* b, double* out, std::size_t n) {
  binary_rows<V, tavrel_mul>(a, b, out, n, [](vdd<V> x, vdd<V> y, unsigned& special) {
    return vdd_mul<V>(x, y, special);
  });
}

template <class V>
void div_rows(const double* a, const double* b, double* out, std::size_t n) {
  binary_rows<V, tavrel_div>(a, b, out, n, [](vdd<V> x, vdd<V> y, unsigned& special) {
    return vdd_div<V>(x, y, special);
  });
}

template <class V>
const tavrel_kernels::binary_kernels& binary_kernels_of() {
  static const tavrel_kernels::binary_kernels k = {add_rows<V>, sub_rows<V>, mul_rows<V>,
                                                   div_rows<V>};
  return k;
}

}  // namespace
