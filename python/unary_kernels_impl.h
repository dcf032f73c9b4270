// unary_kernels_impl.h — exp, log, sin and cos over rows of (hi, lo) pairs, written once
// over a vector type V with one row per lane; included by the AVX2 and AVX-512 sources.
//
// Each lane runs the binary64 operations of the scalar function (tavrel_math.h) in the
// same order, on the common path only. Every lane that would leave that path (NaN or
// infinite halves, arguments outside the range of the polynomial reduction, a scaling
// that leaves the normal range, an intermediate that would hit a special case of the
// core arithmetic) is flagged in a bit mask and its row is recomputed by the scalar
// function, so every row comes out bit for bit as the scalar function gives it.
#pragma once

#include <immintrin.h>

#include <cstddef>
#include <cstring>

#include "array_kernels_impl.h"
#include "tavrel.h"
#include "tavrel_consts.h"
#include "tavrel_math.h"

namespace {

// Lanes where x > bound fails, NaN included.
template <class V>
inline unsigned not_le(typename V::v x, double bound) {
  return V::template cmp_mask<_CMP_NLE_UQ>(x, V::set1(bound));
}

// Lanes where x >= bound fails, NaN included.
template <class V>
inline unsigned not_ge(typename V::v x, double bound) {
  return V::template cmp_mask<_CMP_NGE_UQ>(x, V::set1(bound));
}

// The bits of d + 1.5 2^52 for an integral d with |d| < 2^51: the low bits are d in
// two's complement, which is what the conversion to int64_t gives.
template <class V>
inline typename V::iv integer_bits(typename V::v d) {
  return V::bits(V::add(d, V::set1(0x1.8p52)));
}

// tavrel_exp with its range tests. Lanes outside the common path: NaN or out-of-range
// hi, |lo| > 1 or NaN (which keeps every intermediate of the reduction and polynomial
// moderate), a scale 2^m outside the normal range (where ldexp rounds to a subnormal or
// overflows; within it ldexp(y, m) is the single rounding of y 2^m, as is y * 2^m) and
// an infinite result.
template <class V>
struct exp_core {
  typename V::table16 t_hi, t_lo;

  exp_core() : t_hi(V::load_table16(&_tavrel_exp_table[0][0])), t_lo(V::load_table16(&_tavrel_exp_table[0][1])) {}

  vdd<V> operator()(vdd<V> x, unsigned& special) const {
    using v = typename V::v;
    special |= not_le<V>(x.hi, 709.782712893384) | not_ge<V>(x.hi, -745.1332191019411) |
               not_le<V>(V::abs(x.lo), 1.0);
    const v k_double = V::round_away(V::mul(x.hi, V::set1(23.083120654223414)));
    // m = floor(k/16) within -1022 .. 1023
    special |= not_le<V>(k_double, 16383.0) | not_ge<V>(k_double, -16352.0);
    const vdd<V> r = vdd_sub<V>(x, vdd_mul<V>(vdd_double<V>(k_double), vdd_const<V>(_tavrel_ln2_16_raw)));
    vdd<V> s = vdd_const<V>(_tavrel_exp_coefs_n16[10]);
    for (int j = 9; j >= 0; --j) s = vdd_add<V>(vdd_const<V>(_tavrel_exp_coefs_n16[j]), vdd_mul<V>(s, r));
    const vdd<V> one = vdd_double<V>(V::set1(1.0));
    const vdd<V> er = vdd_add<V>(one, vdd_mul<V>(r, vdd_add<V>(one, vdd_mul<V>(r, s))));
    const typename V::iv k = integer_bits<V>(k_double);
    const typename V::iv i = V::iand(k, 15);
    const vdd<V> res = vdd_mul<V>(er, vdd<V>{V::lookup(t_hi, i), V::lookup(t_lo, i)});
    // 2^m from its exponent field; the offset 1.5 2^52 in k is a multiple of 16 and its
    // share of k >> 4 falls off the top in the shift by 52.
    const v scale = V::from_bits(V::template shl<52>(V::iadd(V::template shr<4>(k), 1023)));
    const v hi = V::mul(res.hi, scale), lo = V::mul(res.lo, scale);
    special |= above<V>(hi, TAVREL_DBL_MAX);
    return {hi, lo};
  }
};

// tavrel_log: the libm logarithm of hi per lane (the scalar function calls it too), one
// Halley step with the vector exponential; lanes outside [2^-980, (1 - 2^-25) 2^1023), where the
// scalar function scales x first, and lanes whose first correction exceeds 0.001
// (they would take a second step) are flagged.
template <class V>
struct log_core {
  exp_core<V> exp;

  vdd<V> operator()(vdd<V> x, unsigned& special) const {
    using v = typename V::v;
    special |= not_ge<V>(x.hi, 0x1p-980) | not_le<V>(x.hi, 0x1.fffffefffffffp+1022) |
               not_le<V>(V::abs(x.lo), TAVREL_DBL_MAX);
    alignas(64) double lane[V::rows];
    V::storeu(lane, x.hi);
    for (std::size_t j = 0; j < V::rows; ++j) lane[j] = (special >> j) & 1 ? 0.0 : log(lane[j]);
    const vdd<V> two = vdd_double<V>(V::set1(2.0));
    const vdd<V> y = vdd_double<V>(V::loadu(lane));
    const vdd<V> ey = exp(y, special);
    const vdd<V> num = vdd_sub<V>(x, ey, special);
    const vdd<V> den = vdd_add<V>(x, ey, special);
    const vdd<V> delta = vdd_mul<V>(two, vdd_div<V>(num, den, special), special);
    special |= V::template cmp_mask<_CMP_GT_OQ>(V::abs(delta.hi), V::set1(0.001));
    return vdd_add<V>(y, delta, special);
  }
};

// tavrel_sincos up to the choice by quadrant: both polynomials on every lane (lanes of
// one vector fall in different quadrants). Flagged: NaN or infinite halves, a zero hi
// (the scalar function returns signed zeros as they are), |hi| > 9e18,
// |x 2/pi| >= 2^50 (the scalar function reduces exactly from 2^52 on; between 2^50
// and 2^52 the integer trick below would not hold) and |r| < |k| 2^-33 (reduced
// exactly by the scalar function).
template <class V>
struct sincos_parts {
  vdd<V> sin_r, cos_r;
  typename V::iv k;  // the bits of k; k mod 4 is the quadrant
};

template <class V>
inline sincos_parts<V> sincos_core(vdd<V> x, unsigned& special) {
  using v = typename V::v;
  special |= not_le<V>(V::abs(x.hi), 9e18) | not_le<V>(V::abs(x.lo), TAVREL_DBL_MAX) |
             V::eq_mask(x.hi, V::set1(0.0));
  const vdd<V> x_scaled = vdd_mul<V>(x, vdd_const<V>(_tavrel_two_over_pi_raw));
  special |= not_le<V>(V::abs(x_scaled.hi), 0x1p50);
  const v k_double = V::round_away(x_scaled.hi);
  const vdd<V> r = vdd_sub<V>(x, vdd_mul<V>(vdd_double<V>(k_double), vdd_const<V>(_tavrel_pi_over_2_raw)));
  // the scalar function reduces exactly where |r| 2^33 < |k|
  special |= V::gt_mask(V::abs(k_double), V::mul(V::abs(r.hi), V::set1(0x1p+33)));
  const vdd<V> rsq = vdd_mul<V>(r, r);
  const vdd<V> one = vdd_double<V>(V::set1(1.0));
  vdd<V> s_sin = vdd_const<V>(_tavrel_sin_coefs_n4[11]);
  vdd<V> s_cos = vdd_const<V>(_tavrel_cos_coefs_n4[11]);
  for (int j = 10; j >= 0; --j) {
    s_sin = vdd_add<V>(vdd_const<V>(_tavrel_sin_coefs_n4[j]), vdd_mul<V>(s_sin, rsq));
    s_cos = vdd_add<V>(vdd_const<V>(_tavrel_cos_coefs_n4[j]), vdd_mul<V>(s_cos, rsq));
  }
  sincos_parts<V> parts;
  parts.sin_r = vdd_mul<V>(r, vdd_add<V>(one, vdd_mul<V>(rsq, s_sin)));
  parts.cos_r = vdd_add<V>(one, vdd_mul<V>(rsq, s_cos));
  parts.k = integer_bits<V>(k_double);
  return parts;
}

// Both halves negated where the sign bit of m is set, as tavrel_neg does.
template <class V>
inline vdd<V> negate_where(typename V::iv m, vdd<V> a) {
  const typename V::v sign = V::from_bits(V::template shl<63>(V::template shr<63>(m)));
  return {V::xor_(a.hi, sign), V::xor_(a.lo, sign)};
}

// Quadrant q: sin is sin_r, cos_r, -sin_r, -cos_r for q = 0, 1, 2, 3.
template <class V>
struct sin_core {
  vdd<V> operator()(vdd<V> x, unsigned& special) const {
    const sincos_parts<V> p = sincos_core<V>(x, special);
    const typename V::iv odd = V::template shl<63>(p.k);
    const vdd<V> pick = {V::select_top(odd, p.sin_r.hi, p.cos_r.hi), V::select_top(odd, p.sin_r.lo, p.cos_r.lo)};
    return negate_where<V>(V::template shl<62>(p.k), pick);
  }
};

// cos is cos_r, -sin_r, -cos_r, sin_r for q = 0, 1, 2, 3: negated where bits 0 and 1 of
// q differ.
template <class V>
struct cos_core {
  vdd<V> operator()(vdd<V> x, unsigned& special) const {
    const sincos_parts<V> p = sincos_core<V>(x, special);
    const typename V::iv odd = V::template shl<63>(p.k);
    const vdd<V> pick = {V::select_top(odd, p.cos_r.hi, p.sin_r.hi), V::select_top(odd, p.cos_r.lo, p.sin_r.lo)};
    return negate_where<V>(V::template shl<62>(V::ixor(p.k, V::template shl<1>(p.k))), pick);
  }
};

// Two vectors of V processed side by side as one vector of 2 V::rows lanes: the two
// halves form independent dependency chains, which the processor overlaps.
template <class V>
struct twin {
  struct v {
    typename V::v a, b;
  };
  struct iv {
    typename V::iv a, b;
  };
  static constexpr std::size_t rows = 2 * V::rows;
  using table16 = typename V::table16;

  static v loadu(const double* p) { return {V::loadu(p), V::loadu(p + V::rows)}; }
  static void storeu(double* p, v x) {
    V::storeu(p, x.a);
    V::storeu(p + V::rows, x.b);
  }
  static void load_rows(const double* p, v& hi, v& lo) {
    V::load_rows(p, hi.a, lo.a);
    V::load_rows(p + 2 * V::rows, hi.b, lo.b);
  }
  static void store_rows(double* p, v hi, v lo) {
    V::store_rows(p, hi.a, lo.a);
    V::store_rows(p + 2 * V::rows, hi.b, lo.b);
  }
  static v set1(double d) { return {V::set1(d), V::set1(d)}; }
  static v add(v x, v y) { return {V::add(x.a, y.a), V::add(x.b, y.b)}; }
  static v sub(v x, v y) { return {V::sub(x.a, y.a), V::sub(x.b, y.b)}; }
  static v mul(v x, v y) { return {V::mul(x.a, y.a), V::mul(x.b, y.b)}; }
  static v div(v x, v y) { return {V::div(x.a, y.a), V::div(x.b, y.b)}; }
  static v neg(v x) { return {V::neg(x.a), V::neg(x.b)}; }
  static v abs(v x) { return {V::abs(x.a), V::abs(x.b)}; }
  static v xor_(v x, v y) { return {V::xor_(x.a, y.a), V::xor_(x.b, y.b)}; }
  // lane masks: the first vector's lanes in the low bits
  static unsigned gt_mask(v x, v y) {
    return (unsigned)V::gt_mask(x.a, y.a) | (unsigned)V::gt_mask(x.b, y.b) << V::rows;
  }
  static unsigned eq_mask(v x, v y) {
    return (unsigned)V::eq_mask(x.a, y.a) | (unsigned)V::eq_mask(x.b, y.b) << V::rows;
  }
  template <int pred>
  static unsigned cmp_mask(v x, v y) {
    return (unsigned)V::template cmp_mask<pred>(x.a, y.a) | (unsigned)V::template cmp_mask<pred>(x.b, y.b)
                                                               << V::rows;
  }
  static iv bits(v x) { return {V::bits(x.a), V::bits(x.b)}; }
  static v from_bits(iv x) { return {V::from_bits(x.a), V::from_bits(x.b)}; }
  static iv iand(iv x, long long m) { return {V::iand(x.a, m), V::iand(x.b, m)}; }
  static iv iadd(iv x, long long m) { return {V::iadd(x.a, m), V::iadd(x.b, m)}; }
  static iv ixor(iv x, iv y) { return {V::ixor(x.a, y.a), V::ixor(x.b, y.b)}; }
  template <int n>
  static iv shl(iv x) { return {V::template shl<n>(x.a), V::template shl<n>(x.b)}; }
  template <int n>
  static iv shr(iv x) { return {V::template shr<n>(x.a), V::template shr<n>(x.b)}; }
  static v select_top(iv m, v x, v y) { return {V::select_top(m.a, x.a, y.a), V::select_top(m.b, x.b, y.b)}; }
  static v round_away(v x) { return {V::round_away(x.a), V::round_away(x.b)}; }
  static table16 load_table16(const double* base) { return V::load_table16(base); }
  static v lookup(const table16& t, iv i) { return {V::lookup(t, i.a), V::lookup(t, i.b)}; }
};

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
  vdd<V> a;
  V::load_rows(x, a.hi, a.lo);
  unsigned special = 0;
  const vdd<V> r = core(a, special);
  V::store_rows(out, r.hi, r.lo);
  if (used < V::rows) special &= (1u << used) - 1;
  while (special) {
    const int j = __builtin_ctz(special);
    special &= special - 1;
    scalar_unary_rows<f>(x, out, j, j + 1);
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

// Each batch is four vectors of V: one vector alone leaves the processor waiting on the
// long dependency chains of the polynomials (Horner steps in double-double arithmetic).
template <class V>
const tavrel_kernels::unary_kernels& unary_kernels_of() {
  using W = twin<twin<V>>;
  static const tavrel_kernels::unary_kernels k = {
      unary_rows<W, tavrel_exp, exp_core<W>>, unary_rows<W, tavrel_log, log_core<W>>,
      unary_rows<W, tavrel_sin, sin_core<W>>, unary_rows<W, tavrel_cos, cos_core<W>>};
  return k;
}

}  // namespace
