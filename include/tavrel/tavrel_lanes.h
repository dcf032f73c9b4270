// tavrel_lanes.h — double-double arithmetic over a lane type, written once.
//
// A lane type L is a struct of static functions over a register type L::v that holds
// L::rows doubles, one independent value per lane. The double-double operations below
// need only its arithmetic:
//   L::set1(d)                 every lane d
//   L::add, sub, mul, div      binary64 lane by lane, round to nearest, nothing fused
//                              (mul returns its product through a contraction fence,
//                              see _tavrel_fence, so no later add or sub absorbs it)
//   L::neg                     the sign bit flipped in every lane
// A lane type may also declare `static constexpr bool fused_mul_err = true` and give
// L::fused_err(a, b, p) = a b - p rounded once (a fused multiply-subtract, used
// deliberately through its intrinsic): then product_err takes it in place of Dekker's
// split. Where no partial product of the split underflows (|p| >= 2^-968 suffices, see
// product_err), both give the exact a b - p, the same double; callers flag the lanes
// where that is not known.
// The vector kernels (src/kernels) ask more of their lane types: unaligned loads and
// stores of rows, absolute value, comparisons as lane bit masks (bit j for lane j),
// integer views of the bits and table lookups; the lane types they use say so.
//
// dd_add, dd_sub, dd_mul and dd_div run, on every lane, the binary64 operations of
// the quick sum and difference (_tavrel_add_quick, _tavrel_sub_quick), tavrel_mul and
// tavrel_div in the same order, on their common path only: no test for infinite intermediates, no rescaling
// of factors beyond the split limit, no special divisors. A caller that keeps its operands moderate (the
// polynomial cores below), or that recomputes with the scalar function every lane that would leave the common
// path (the kernels), gets the bits of the scalar function lane by lane. The scalar core in tavrel.h keeps
// its own code: it has the special cases these leave out. Its error-free steps have their lane forms here
// (two_sum_err, two_diff_err, quick_two_sum_err, dekker_err and product_err), the same operations; the
// steps of the elementary functions (the reductions of exp and sincos, their polynomials, pow's three-part
// sums) are written here once, and the scalar functions take them on scalar_lane (two polynomials side by
// side on sse2_lanes).
#pragma once

#include <cstddef>
#include <utility>

#include "tavrel.h"
#include "tavrel_consts.h"

namespace tavrel_lanes {

// Whether L declares fused_mul_err true.
template <class L, class = void>
struct has_fused_mul_err {
  static constexpr bool value = false;
};

template <class L>
struct has_fused_mul_err<L, decltype(void(L::fused_mul_err))> {
  static constexpr bool value = L::fused_mul_err;
};

// One double: the scalar lane type.
struct scalar_lane {
  using v = double;
  static constexpr std::size_t rows = 1;
  static v set1(double d) { return d; }
  static v add(v a, v b) { return a + b; }
  static v sub(v a, v b) { return a - b; }
  static v mul(v a, v b) { return _tavrel_fence(a * b); }
  static v div(v a, v b) { return a / b; }
  static v neg(v a) { return -a; }
};

// Two doubles in an SSE2 register (SIMDe's on other processors).
struct sse2_lanes {
  using v = __m128d;
  static constexpr std::size_t rows = 2;
  static v loadu(const double* p) { return _mm_loadu_pd(p); }
  static void storeu(double* p, v x) { _mm_storeu_pd(p, x); }
  static v unpacklo(v a, v b) { return _mm_unpacklo_pd(a, b); }
  static v unpackhi(v a, v b) { return _mm_unpackhi_pd(a, b); }
  static v set1(double d) { return _mm_set1_pd(d); }
  static v add(v a, v b) { return _mm_add_pd(a, b); }
  static v sub(v a, v b) { return _mm_sub_pd(a, b); }
  static v mul(v a, v b) { return _tavrel_fence_v(_mm_mul_pd(a, b)); }
  static v div(v a, v b) { return _mm_div_pd(a, b); }
  static v neg(v a) { return _mm_xor_pd(a, _mm_set1_pd(-0.0)); }
  static v abs(v a) { return _mm_andnot_pd(_mm_set1_pd(-0.0), a); }
  static int gt_mask(v a, v b) { return _mm_movemask_pd(_mm_cmpgt_pd(a, b)); }
  static int eq_mask(v a, v b) { return _mm_movemask_pd(_mm_cmpeq_pd(a, b)); }
};

// Two registers of L side by side as one of 2 L::rows lanes, the first register's lanes
// first. The halves form independent dependency chains, which the processor overlaps.
// Each function is instantiated only where it is used, so L needs only what its users
// call.
template <class L>
struct lane_pair {
  struct v {
    typename L::v a, b;
  };
  struct iv {
    typename L::iv a, b;
  };
  static constexpr std::size_t rows = 2 * L::rows;
  static constexpr bool fused_mul_err = has_fused_mul_err<L>::value;
  using table16 = typename L::table16;

  static v loadu(const double* p) { return {L::loadu(p), L::loadu(p + L::rows)}; }
  static void storeu(double* p, v x) {
    L::storeu(p, x.a);
    L::storeu(p + L::rows, x.b);
  }
  static void load_rows(const double* p, v& hi, v& lo) {
    L::load_rows(p, hi.a, lo.a);
    L::load_rows(p + 2 * L::rows, hi.b, lo.b);
  }
  static void store_rows(double* p, v hi, v lo) {
    L::store_rows(p, hi.a, lo.a);
    L::store_rows(p + 2 * L::rows, hi.b, lo.b);
  }
  static v set1(double d) { return {L::set1(d), L::set1(d)}; }
  static v add(v x, v y) { return {L::add(x.a, y.a), L::add(x.b, y.b)}; }
  static v sub(v x, v y) { return {L::sub(x.a, y.a), L::sub(x.b, y.b)}; }
  static v mul(v x, v y) { return {L::mul(x.a, y.a), L::mul(x.b, y.b)}; }
  static v div(v x, v y) { return {L::div(x.a, y.a), L::div(x.b, y.b)}; }
  static v fused_err(v x, v y, v p) { return {L::fused_err(x.a, y.a, p.a), L::fused_err(x.b, y.b, p.b)}; }
  static v neg(v x) { return {L::neg(x.a), L::neg(x.b)}; }
  static v abs(v x) { return {L::abs(x.a), L::abs(x.b)}; }
  static v sqrt(v x) { return {L::sqrt(x.a), L::sqrt(x.b)}; }
  static v floor(v x) { return {L::floor(x.a), L::floor(x.b)}; }
  static v ceil(v x) { return {L::ceil(x.a), L::ceil(x.b)}; }
  static v trunc(v x) { return {L::trunc(x.a), L::trunc(x.b)}; }
  template <int pred>
  static v where(v x, v y, v t, v f) {
    return {L::template where<pred>(x.a, y.a, t.a, f.a), L::template where<pred>(x.b, y.b, t.b, f.b)};
  }
  static v xor_(v x, v y) { return {L::xor_(x.a, y.a), L::xor_(x.b, y.b)}; }
  static unsigned gt_mask(v x, v y) {
    return (unsigned)L::gt_mask(x.a, y.a) | (unsigned)L::gt_mask(x.b, y.b) << L::rows;
  }
  static unsigned eq_mask(v x, v y) {
    return (unsigned)L::eq_mask(x.a, y.a) | (unsigned)L::eq_mask(x.b, y.b) << L::rows;
  }
  template <int pred>
  static unsigned cmp_mask(v x, v y) {
    return (unsigned)L::template cmp_mask<pred>(x.a, y.a) | (unsigned)L::template cmp_mask<pred>(x.b, y.b)
                                                                << L::rows;
  }
  static iv bits(v x) { return {L::bits(x.a), L::bits(x.b)}; }
  static v from_bits(iv x) { return {L::from_bits(x.a), L::from_bits(x.b)}; }
  static iv iand(iv x, long long m) { return {L::iand(x.a, m), L::iand(x.b, m)}; }
  static iv iadd(iv x, long long m) { return {L::iadd(x.a, m), L::iadd(x.b, m)}; }
  static iv ixor(iv x, iv y) { return {L::ixor(x.a, y.a), L::ixor(x.b, y.b)}; }
  template <int n>
  static iv shl(iv x) {
    return {L::template shl<n>(x.a), L::template shl<n>(x.b)};
  }
  template <int n>
  static iv shr(iv x) {
    return {L::template shr<n>(x.a), L::template shr<n>(x.b)};
  }
  static v select_top(iv m, v x, v y) { return {L::select_top(m.a, x.a, y.a), L::select_top(m.b, x.b, y.b)}; }
  static v round_away(v x) { return {L::round_away(x.a), L::round_away(x.b)}; }
  static table16 load_table16(const double* base) { return L::load_table16(base); }
  static v lookup(const table16& t, iv i) { return {L::lookup(t, i.a), L::lookup(t, i.b)}; }
};

// A double-double per lane.
template <class L>
struct dd {
  typename L::v hi, lo;
};

// A stored double-double {hi, lo} in every lane.
template <class L>
inline dd<L> dd_const(const double* raw) {
  return {L::set1(raw[0]), L::set1(raw[1])};
}

// A double per lane, with a zero low half.
template <class L>
inline dd<L> dd_double(typename L::v d) {
  return {d, L::set1(0.0)};
}

template <class L>
inline dd<L> dd_one() {
  return {L::set1(1.0), L::set1(0.0)};
}

// Dekker's product error with the split factor 2^27 + 1: a b - p exactly for
// p = fl(a b) as long as no split overflows and no partial product underflows
// (_tavrel_dekker_err, same operations in the same order).
template <class L>
inline typename L::v dekker_err(typename L::v a, typename L::v b, typename L::v p) {
  using v = typename L::v;
  const v split = L::set1(134217729.0);  // 2^27 + 1
  v c = L::mul(split, a);
  const v ahi = L::sub(c, L::sub(c, a));
  const v alo = L::sub(a, ahi);
  c = L::mul(split, b);
  const v bhi = L::sub(c, L::sub(c, b));
  const v blo = L::sub(b, bhi);
  v e = L::sub(L::mul(ahi, bhi), p);
  e = L::add(e, L::mul(ahi, blo));
  e = L::add(e, L::mul(alo, bhi));
  return L::add(e, L::mul(alo, blo));
}

// The error a b - p of p = fl(a b): by L's fused multiply-subtract where it has one and
// fused is left on, by Dekker's split otherwise. The two agree when the split is exact:
// no split overflows (|a|, |b| below about 1.3e300) and no partial product underflows.
// The partial products are multiples of ulp(a) ulp(b) = 2^(ea + eb - 104) for the
// binades 2^ea, 2^eb of a and b, so they are exact when ea + eb >= -970; |p| >= 2^-968
// gives |a b| > 2^-968 (1 - 2^-53) and, with |a b| < 2^(ea + eb + 2), ea + eb >= -970.
// Then a b - p, a multiple of 2^(ea + eb - 104) below half an ulp of p, is a double, and
// the fused operation returns it unrounded.
template <class L, bool fused = has_fused_mul_err<L>::value>
inline typename L::v product_err(typename L::v a, typename L::v b, typename L::v p) {
  if constexpr (fused)
    return L::fused_err(a, b, p);
  else
    return dekker_err<L>(a, b, p);
}

// The error-free sums of tavrel.h lane by lane, the same operations in the same order
// and exact under the same conditions: the rounding error of s = fl(a + b) by Knuth's
// two-sum (_tavrel_two_sum_err), of s = fl(a - b) by the two-difference
// (_tavrel_two_diff_err), and of s = fl(a + b) by Dekker's quick two-sum where a is zero
// or its exponent is at least b's (_tavrel_quick_two_sum_err).
template <class L>
inline typename L::v two_sum_err(typename L::v a, typename L::v b, typename L::v s) {
  const typename L::v w = L::sub(s, a);
  return L::add(L::sub(a, L::sub(s, w)), L::sub(b, w));
}

template <class L>
inline typename L::v two_diff_err(typename L::v a, typename L::v b, typename L::v s) {
  const typename L::v w = L::sub(s, a);
  return L::sub(L::sub(a, L::sub(s, w)), L::add(b, w));
}

template <class L>
inline typename L::v quick_two_sum_err(typename L::v a, typename L::v b, typename L::v s) {
  return L::sub(b, L::sub(s, a));
}

// s = fl(a + b) returned and its error to err (_tavrel_two_sum).
template <class L>
inline typename L::v two_sum(typename L::v a, typename L::v b, typename L::v& err) {
  const typename L::v s = L::add(a, b);
  err = two_sum_err<L>(a, b, s);
  return s;
}

// Adds b to the sum t[0] + t[1] + t[2] of three parts: two two-sums and the rounding of
// the last part, so each addition loses at most 2^-53 of what reaches t[2] (about 2^-106
// of the largest part met). pow's extended logarithm and product gather their terms so.
template <class L>
inline void acc3(typename L::v* t, typename L::v b) {
  typename L::v e1, e2;
  t[0] = two_sum<L>(t[0], b, e1);
  t[1] = two_sum<L>(t[1], e1, e2);
  t[2] = L::add(t[2], e2);
}

// t[0] + t[1] + t[2] renormalised by three two-sums: a pair with its hi the rounded sum,
// and the rest to third.
template <class L>
inline dd<L> acc3_result(const typename L::v* t, typename L::v& third) {
  typename L::v e1, lo;
  const typename L::v s = two_sum<L>(t[0], t[1], e1);
  const typename L::v l = two_sum<L>(e1, t[2], third);
  const typename L::v hi = two_sum<L>(s, l, lo);
  return {hi, lo};
}

// tavrel_add on its common path: two-sum of the high halves, the low halves added, a
// quick two-sum.
template <class L>
inline dd<L> dd_add(dd<L> a, dd<L> b) {
  using v = typename L::v;
  const v s = L::add(a.hi, b.hi);
  const v t = L::add(two_sum_err<L>(a.hi, b.hi, s), L::add(a.lo, b.lo));
  const v hi = L::add(s, t);
  return {hi, quick_two_sum_err<L>(s, t, hi)};
}

// tavrel_sub on its common path.
template <class L>
inline dd<L> dd_sub(dd<L> a, dd<L> b) {
  using v = typename L::v;
  const v s = L::sub(a.hi, b.hi);
  const v t = L::add(two_diff_err<L>(a.hi, b.hi, s), L::sub(a.lo, b.lo));
  const v hi = L::add(s, t);
  return {hi, quick_two_sum_err<L>(s, t, hi)};
}

// tavrel_add_d on its common path.
template <class L>
inline dd<L> dd_add_d(dd<L> a, typename L::v b) {
  using v = typename L::v;
  const v s = L::add(a.hi, b);
  const v t = L::add(two_sum_err<L>(a.hi, b, s), a.lo);
  const v hi = L::add(s, t);
  return {hi, quick_two_sum_err<L>(s, t, hi)};
}

// tavrel_mul on its common path: a finite product and both factors below the rescaling
// bound of the product error. Not commutative bit for bit: the cross terms are added
// in the order a.hi b.lo, a.lo b.hi.
template <class L, bool fused = has_fused_mul_err<L>::value>
inline dd<L> dd_mul(dd<L> a, dd<L> b) {
  using v = typename L::v;
  const v p = L::mul(a.hi, b.hi);
  v e = product_err<L, fused>(a.hi, b.hi, p);
  e = L::add(e, L::add(L::mul(a.hi, b.lo), L::mul(a.lo, b.hi)));
  const v hi = L::add(p, e);
  return {hi, quick_two_sum_err<L>(p, e, hi)};
}

// tavrel_div's general quotient (_tavrel_div_general) for q1 = a.hi / b.hi: the
// remainder a - q1 b with an exact product, a second quotient and a last correction.
template <class L>
inline dd<L> dd_div(dd<L> a, dd<L> b, typename L::v q1) {
  using v = typename L::v;
  const v p1 = L::mul(b.hi, q1);
  const v p2 = L::add(product_err<L>(q1, b.hi, p1), L::mul(q1, b.lo));
  const v s = L::sub(a.hi, p1);  // the two-sum of a.hi and -p1
  const v t = L::add(two_sum_err<L>(a.hi, L::neg(p1), s), L::sub(a.lo, p2));
  const v rh = L::add(s, t);
  const v rl = quick_two_sum_err<L>(s, t, rh);
  const v q2 = L::div(rh, b.hi);
  const v hi = L::add(q1, q2);
  return {hi, L::add(quick_two_sum_err<L>(q1, q2, hi), L::div(rl, b.hi))};
}

template <class L>
inline dd<L> dd_div(dd<L> a, dd<L> b) {
  return dd_div<L>(a, b, L::div(a.hi, b.hi));
}

// Horner's scheme on several polynomials in x at once, as independent chains that the
// processor overlaps: for each chain s (the i-th of them), s = c_n, then s = c_j + s x
// for j = n - 1 .. 0, where coef(j, i) gives c_j of chain i. Every step is a product
// and a sum of the core arithmetic, in this order. (The chains are separate variables,
// not an array, so that each stays in registers.)
template <class L, class Coef, std::size_t... I, class... S>
inline void horner_chains(dd<L> x, int n, Coef coef, std::index_sequence<I...>, S&... s) {
  ((s = coef(n, I)), ...);
  for (int j = n - 1; j >= 0; --j) ((s = dd_add<L>(coef(j, I), dd_mul<L>(s, x))), ...);
}

template <class L, class Coef, class... S>
inline void horner(dd<L> x, int n, Coef coef, S&... s) {
  horner_chains<L>(x, n, coef, std::index_sequence_for<S...>(), s...);
}

// 1 + x s, the step that closes each polynomial below.
template <class L>
inline dd<L> one_plus_product(dd<L> x, dd<L> s) {
  return dd_add<L>(dd_one<L>(), dd_mul<L>(x, s));
}

// e^r for the reduced argument of tavrel_exp (|r| <= about (ln 2)/32; any |r| < 1 keeps
// every intermediate below 2): 1 + r (1 + r s(r)) with the degree-10 polynomial s.
template <class L>
inline dd<L> exp_poly(dd<L> r) {
  dd<L> s;
  horner<L>(
      r, 10, [](int j, std::size_t) { return dd_const<L>(_tavrel_exp_coefs_n16[j]); }, s);
  return one_plus_product<L>(r, one_plus_product<L>(r, s));
}

// e^r - 1 for the same r: r + r (r s(r)) with exp_poly's s, accurate relative to
// e^r - 1 however small r is (down to products near 2^-968): r (r s) is below 2^-6 of r,
// so its errors weigh little and the one sum rounds once.
template <class L>
inline dd<L> expm1_poly(dd<L> r) {
  dd<L> s;
  horner<L>(
      r, 10, [](int j, std::size_t) { return dd_const<L>(_tavrel_exp_coefs_n16[j]); }, s);
  return dd_add<L>(r, dd_mul<L>(r, dd_mul<L>(r, s)));
}

// The reductions of tavrel_exp, x = k (ln 2)/16 + r for the integer k nearest x 16/ln 2
// (the caller forms it, |k| <= 17200), each the scalar function's sums and products on
// their common path: the scalar functions take these forms on scalar_lane, the kernels on
// their vectors.

// r = x - k (ln 2)/16 by the double-double (ln 2)/16: tavrel_mul's product of k and it,
// with the product error by Dekker's split on every lane type (exact for every k here,
// zero included, where a fused error would have k = 0 flagged), and _tavrel_sub_quick's
// difference. r is off by up to |k| 2^-113 from the
// error of (ln 2)/16 and by 2^-53 of |x.lo| from the difference's one rounding of the low
// halves: below 2^-102.3 of e^x while |k| < 256 (|hi| below about 11.07); from there on
// exp_reduce_far keeps r within about 2^-109.
template <class L>
inline dd<L> exp_reduce(dd<L> x, typename L::v k) {
  return dd_sub<L>(x, dd_mul<L, false>(dd_double<L>(k), dd_const<L>(_tavrel_ln2_16_raw)));
}

// (head + tail) - k (c.hi + c.lo) by _tavrel_add_quick, tavrel_mul and _tavrel_sub_quick
// on their common path: the last step of the reductions by the three-part ln 2 = L1 + L2
// + L3 (_tavrel_ln2_split), once head = x.hi - k L1 (in parts) has been formed exactly and
// c holds L2 and L3 (scaled as L1 is). head + tail is exact where tail's low half is zero
// (a two-sum, then an exact quick two-sum) and otherwise rounds once, by 2^-53 of the
// error of head + tail.hi plus tail.lo; the product costs about 2^-106 of |k c|, the
// difference 2^-106 of the result.
template <class L>
inline dd<L> exp_reduce_tail(typename L::v head, dd<L> tail, typename L::v k, dd<L> c) {
  return dd_sub<L>(dd_add<L>(dd_double<L>(head), tail), dd_mul<L>(dd_double<L>(k), c));
}

// r = (hi + tail) - k (ln 2)/16 by the three-part ln 2, for |hi| >= 1: tavrel_exp's
// reduction from |k| = 256 on (tail = (lo, 0)), where the double-double (ln 2)/16 loses
// up to |k| 2^-113 and the difference up to 2^-53 |lo|, together more than 2^-101 of e^x,
// and that of pow's extended exponent (tail its two lower parts). With k = 16 m + i,
// m = floor(k/16) (which the caller forms, by a shift or a floor) and 0 <= i < 16:
// head = (hi - m L1) - i (L1/16) is exact, for m L1 (|m| < 2^11) and i L1/16 are exact
// multiples of 2^-45, hi a multiple of 2^-52, and both differences are below 1 in
// magnitude. The rest k (L2 + L3)/16 (below 2^-31; far above 2^-968 for k != 0, so that a
// fused product error is exact too) costs about 2^-110 absolute: for tail = (lo, 0), r is
// within about 2^-109 of x - k (ln 2)/16.
template <class L>
inline dd<L> exp_reduce_far(typename L::v hi, dd<L> tail, typename L::v k, typename L::v m) {
  using v = typename L::v;
  const v i = L::sub(k, L::mul(L::set1(16.0), m));
  const v head = L::sub(L::sub(hi, L::mul(m, L::set1(_tavrel_ln2_split[0]))),
                        L::mul(i, L::set1(_tavrel_ln2_split[0] * 0.0625)));
  return exp_reduce_tail<L>(head, tail, k,
                            {L::set1(_tavrel_ln2_split[1] * 0.0625), L::set1(_tavrel_ln2_split[2] * 0.0625)});
}

// x - k pi/2 for an integer k with 1 <= |k| <= 2^33 and a normalised x (|x.lo| <= half
// an ulp of x.hi) within pi/4 + 2^-18 of k pi/2: Cody and Waite's reduction with pi/2
// = C1 + C2 + C3 + d, C1 + C2 the double-double pi/2, C3 = -0x1.f1976b7ed8fbcp-110,
// |d| < 2^-163.6, and exact products k C1 = p1 + e1, k C2 = p2 + e2 (|k| >= 1 keeps
// them far above 2^-968, so product_err is exact on every lane type).
//   s0 = x.hi - p1 is exact: both are multiples of 2^-53 (|x.hi| > 1/2, |p1| > 1) and
//     |s0| < pi/4 + 2^-17 < 1.
//   x - k pi/2 = s0 + (x.lo - e1) - p2 - e2 - k C3 - k d; the first four terms are
//     summed by three exact two-sums into z + z_l + w_l + v_l.
//   The rest, w_l + v_l - e2 - p3 with p3 = fl(k C3), is below 9.2 |k| 2^-106 in
//     magnitude (|x.lo| + |e1| + |p2| < 4.5 |k| 2^-53), so its three roundings cost
//     under |k| 2^-154.2; adding z_l (at most half an ulp of z) rounds once more by
//     under 2^-106 |z| + |k| 2^-155.8, and the final fast two-sum is exact (|z| is close
//     to |r| >= |k| 2^-33, far above the rest).
// With p3's rounding (|k| 2^-162) and d: |error| <= 2^-106 |r| (1 + 2^-50) + |k| 2^-153.7,
// within 2^-105.99 of r wherever |r| >= |k| 2^-33.
template <class L>
struct pi_over_2_products {
  typename L::v p1, e1, p2;  // k C1 = p1 + e1 exactly, p2 = fl(k C2)
};

// The products by an integer k (zero included) that both reductions of sincos start from:
// for k = +-0 the exact error e1 is +0 by Dekker's split and by a fused operation alike,
// and from |k| = 1 on |p1| > 1 is far above 2^-968, so e1 is the same on every lane type.
template <class L>
inline pi_over_2_products<L> pi_over_2_times(typename L::v k) {
  const typename L::v c1 = L::set1(0x1.921fb54442d18p+0), c2 = L::set1(0x1.1a62633145c07p-54);
  const typename L::v p1 = L::mul(k, c1);
  return {p1, product_err<L>(k, c1, p1), L::mul(k, c2)};
}

// x - k (C1 + C2) as _tavrel_sub_quick(x, tavrel_mul(k, C1 + C2)) forms it on their
// common path (that is dd_sub(x, dd_mul(dd_double(k), C1 + C2)) with an exact product
// error), from the products above: the two-part reduction of tavrel_sincos for |k| <= 3.
template <class L>
inline dd<L> reduce_pi_over_2_dd(dd<L> x, const pi_over_2_products<L>& p) {
  using v = typename L::v;
  const v e = L::add(p.e1, L::add(p.p2, L::mul(L::set1(0.0), L::set1(0x1.921fb54442d18p+0))));
  const v hi = L::add(p.p1, e);
  return dd_sub<L>(x, {hi, quick_two_sum_err<L>(p.p1, e, hi)});
}

template <class L>
inline dd<L> reduce_pi_over_2(dd<L> x, typename L::v k, const pi_over_2_products<L>& p) {
  using v = typename L::v;
  const v c2 = L::set1(0x1.1a62633145c07p-54), c3 = L::set1(-0x1.f1976b7ed8fbcp-110);
  const v p1 = p.p1, e1 = p.e1, p2 = p.p2;
  const v e2 = product_err<L>(k, c2, p2);
  const v p3 = L::mul(k, c3);
  const v s0 = L::sub(x.hi, p1);
  // (v_h, v_l) = x.lo - e1, (w_h, w_l) = v_h - p2, (z, z_l) = s0 + w_h, exactly
  const v v_h = L::sub(x.lo, e1);
  const v v_l = two_diff_err<L>(x.lo, e1, v_h);
  const v w_h = L::sub(v_h, p2);
  const v w_l = two_diff_err<L>(v_h, p2, w_h);
  const v z = L::add(s0, w_h);
  const v z_l = two_sum_err<L>(s0, w_h, z);
  const v t = L::add(z_l, L::sub(L::sub(L::add(w_l, v_l), e2), p3));
  const v hi = L::add(z, t);
  return {hi, quick_two_sum_err<L>(z, t, hi)};
}

// The polynomials of tavrel_sincos in rsq = r^2 (|r| <= about pi/4; any |r| below about
// 1 keeps every intermediate moderate), before their last step: sin r = r (1 + rsq
// s_sin) and cos r = 1 + rsq s_cos, run side by side as two chains.
template <class L>
inline void sincos_poly(dd<L> rsq, dd<L>& s_sin, dd<L>& s_cos) {
  horner<L>(
      rsq, 11,
      [](int j, std::size_t i) {
        return dd_const<L>(i == 0 ? _tavrel_sin_coefs_n4[j] : _tavrel_cos_coefs_n4[j]);
      },
      s_sin, s_cos);
}

// The same for one value, with the two chains in the lanes of one SSE2 register (the
// sine's in lane 0, the cosine's in lane 1), last step included: sin r = r lane 0 and
// cos r = lane 1.
inline dd<sse2_lanes> sincos_poly_paired(double rsq_hi, double rsq_lo) {
  using P = sse2_lanes;
  const dd<P> x = {P::set1(rsq_hi), P::set1(rsq_lo)};
  dd<P> s;
  horner<P>(
      x, 11,
      [](int j, std::size_t) {
        return dd<P>{_mm_set_pd(_tavrel_cos_coefs_n4[j][0], _tavrel_sin_coefs_n4[j][0]),
                     _mm_set_pd(_tavrel_cos_coefs_n4[j][1], _tavrel_sin_coefs_n4[j][1])};
      },
      s);
  return one_plus_product<P>(x, s);
}

// The Taylor polynomials of sinh and cosh in t = x^2 (tavrel_sinhcosh and tavrel_tanh
// take them for |x| < 2^-3; any t below about 1 keeps every intermediate moderate), before
// their last step: x^-1 sinh x = 1 + t s_sinh and cosh x = 1 + t s_cosh, as two chains.
template <class L>
inline void sinhcosh_poly(dd<L> t, dd<L>& s_sinh, dd<L>& s_cosh) {
  horner<L>(
      t, 8,
      [](int j, std::size_t i) {
        return dd_const<L>(i == 0 ? _tavrel_sinh_coefs[j] : _tavrel_cosh_coefs[j]);
      },
      s_sinh, s_cosh);
}

// The sinh chain alone, last step included: x^-1 sinh x = 1 + t s_sinh.
template <class L>
inline dd<L> sinh_poly(dd<L> t) {
  dd<L> s;
  horner<L>(
      t, 8, [](int j, std::size_t) { return dd_const<L>(_tavrel_sinh_coefs[j]); }, s);
  return one_plus_product<L>(t, s);
}

// Both for one value, the sinh chain in lane 0 of one SSE2 register and the cosh chain in
// lane 1, last step included: x^-1 sinh x = lane 0, cosh x = lane 1.
inline dd<sse2_lanes> sinhcosh_poly_paired(double t_hi, double t_lo) {
  using P = sse2_lanes;
  const dd<P> t = {P::set1(t_hi), P::set1(t_lo)};
  dd<P> s;
  horner<P>(
      t, 8,
      [](int j, std::size_t) {
        return dd<P>{_mm_set_pd(_tavrel_cosh_coefs[j][0], _tavrel_sinh_coefs[j][0]),
                     _mm_set_pd(_tavrel_cosh_coefs[j][1], _tavrel_sinh_coefs[j][1])};
      },
      s);
  return one_plus_product<P>(t, s);
}

// sincos_poly_paired for rsq and exp_poly for r at once, the three polynomials as two
// independent chains, statement by statement side by side, which the processor
// overlaps: the sine's and cosine's in the lanes of one register (x = rsq), the
// exponential's in both lanes of another (x = r). The sine and cosine chain takes its
// first step (degree 11) alone, then both take their ten steps together; each lane runs
// the operations of its single function in the same order, so *sc is
// sincos_poly_paired(rsq_hi, rsq_lo) and either lane of *e is exp_poly({r_hi, r_lo}).
inline void sincos_exp_poly(double rsq_hi, double rsq_lo, double r_hi, double r_lo, dd<sse2_lanes>* sc,
                            dd<sse2_lanes>* e) {
  using S = sse2_lanes;
  const dd<S> x_sc = {S::set1(rsq_hi), S::set1(rsq_lo)}, x_e = {S::set1(r_hi), S::set1(r_lo)};
  const auto sc_coef = [](int j) {
    return dd<S>{_mm_set_pd(_tavrel_cos_coefs_n4[j][0], _tavrel_sin_coefs_n4[j][0]),
                 _mm_set_pd(_tavrel_cos_coefs_n4[j][1], _tavrel_sin_coefs_n4[j][1])};
  };
  dd<S> s_sc = dd_add<S>(sc_coef(10), dd_mul<S>(sc_coef(11), x_sc));
  dd<S> s_e = dd_const<S>(_tavrel_exp_coefs_n16[10]);
  for (int j = 9; j >= 0; --j) {
    s_sc = dd_add<S>(sc_coef(j), dd_mul<S>(s_sc, x_sc));
    s_e = dd_add<S>(dd_const<S>(_tavrel_exp_coefs_n16[j]), dd_mul<S>(s_e, x_e));
  }
  *sc = one_plus_product<S>(x_sc, s_sc);
  *e = one_plus_product<S>(x_e, one_plus_product<S>(x_e, s_e));
}

}  // namespace tavrel_lanes
