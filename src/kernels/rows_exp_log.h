// rows_exp_log.h — the vector cores of the exponential, the logarithm and the power,
// log1p and expm1.
#pragma once

#include "rows_common.h"

namespace {

// The integer k nearest hi 16/ln 2 (_tavrel_exp_k).
template <class V>
inline typename V::v exp_k(typename V::v hi) {
  return V::round_away(V::mul(hi, V::set1(23.083120654223414)));  // 16/ln 2
}

// tavrel_lanes::exp_reduce_far with m = floor(k/16) by a floor.
template <class V>
inline dd<V> reduce_far(typename V::v hi, dd<V> tail, typename V::v k_double) {
  return tavrel_lanes::exp_reduce_far<V>(hi, tail, k_double, V::floor(V::mul(k_double, V::set1(0.0625))));
}

// tavrel_exp with its range tests. Lanes outside the common path: NaN or out-of-range
// hi, |lo| > 1 or NaN (which keeps every intermediate of the reduction and polynomial
// moderate), a scale 2^m outside the normal range (where ldexp rounds to a subnormal or
// overflows; within it ldexp(y, m) is the single rounding of y 2^m, as is y * 2^m) and
// an infinite result. From |k| = 256 on the scalar function reduces by the three-part
// ln 2 (_tavrel_exp_reduce_far); where some lane gets there, that reduction runs too and
// takes those lanes (Far false: the logarithm's exponential, two-part throughout).
template <class V, bool Far = true>
struct exp_core {
  typename V::table16 t_hi, t_lo;

  exp_core()
      : t_hi(V::load_table16(&_tavrel_exp_table[0][0])), t_lo(V::load_table16(&_tavrel_exp_table[0][1])) {}

  TAVREL_KERNEL_FLATTEN dd<V> operator()(dd<V> x, unsigned& special) const {
    using v = typename V::v;
    special |= not_le<V>(x.hi, 709.782712893384) | not_ge<V>(x.hi, -745.1332191019411) |
               not_le<V>(V::abs(x.lo), 1.0);
    const v k_double = exp_k<V>(x.hi);
    // m = floor(k/16) within -1022 .. 1023
    special |= not_le<V>(k_double, 16383.0) | not_ge<V>(k_double, -16352.0);
    dd<V> r = tavrel_lanes::exp_reduce<V>(x, k_double);
    if (Far) {
      const unsigned far = V::template cmp_mask<_CMP_GE_OQ>(V::abs(k_double), V::set1(256.0));
      if (far) {
        const dd<V> r_far = reduce_far<V>(x.hi, dd_double<V>(x.lo), k_double);
        const v ak = V::abs(k_double), lim = V::set1(256.0);
        r = {V::template where<_CMP_GE_OQ>(ak, lim, r_far.hi, r.hi),
             V::template where<_CMP_GE_OQ>(ak, lim, r_far.lo, r.lo)};
      }
    }
    return of_reduced(r, k_double, special);
  }

  // e^r 2^(k/16), the scalar function's end (_tavrel_exp_of_reduced on its common path).
  TAVREL_KERNEL_FLATTEN dd<V> of_reduced(dd<V> r, typename V::v k_double, unsigned& special) const {
    using v = typename V::v;
    // The polynomial's products s r are above 2^-30 |r|, the fused errors exact from
    // |r| >= 2^-900 on.
    special |= fused_below<V>(r.hi, 0x1p-900);
    const dd<V> er = tavrel_lanes::exp_poly<V>(r);
    const typename V::iv k = integer_bits<V>(k_double);
    const typename V::iv i = V::iand(k, 15);
    const dd<V> res = dd_mul<V>(er, dd<V>{V::lookup(t_hi, i), V::lookup(t_lo, i)});
    // 2^m from its exponent field; the offset 1.5 2^52 in k is a multiple of 16 and its
    // share of k >> 4 falls off the top in the shift by 52.
    const v scale = V::from_bits(V::template shl<52>(V::iadd(V::template shr<4>(k), 1023)));
    const v hi = V::mul(res.hi, scale), lo = V::mul(res.lo, scale);
    special |= above<V>(hi, TAVREL_DBL_MAX);
    return {hi, lo};
  }
};

// tavrel_exp2 with its range tests: r = x - k/16 exactly for k = round(16 hi), r ln 2 by
// tavrel_mul's common path, then the exponential's end. Lanes outside the common path:
// NaN or out-of-range hi, |lo| > 1 or NaN, the product's flags (r = 0, an integral x,
// passes the product but not the polynomial's tiny-r test), a scale 2^m outside the
// normal range and the flags of the exponential's end.
template <class V>
struct exp2_core {
  exp_core<V> exp;

  TAVREL_KERNEL_FLATTEN dd<V> operator()(dd<V> x, unsigned& special) const {
    using v = typename V::v;
    special |= not_le<V>(x.hi, 1024.0) | not_ge<V>(x.hi, -1075.0) | not_le<V>(V::abs(x.lo), 1.0);
    const v k_double = V::round_away(V::mul(x.hi, V::set1(16.0)));
    // m = floor(k/16) within -1022 .. 1023, as for the exponential
    special |= not_le<V>(k_double, 16383.0) | not_ge<V>(k_double, -16352.0);
    v r_lo;
    const v r_hi = two_sum<V>(V::sub(x.hi, V::mul(k_double, V::set1(0.0625))), x.lo, r_lo);
    const dd<V> y = checked_mul<V>({r_hi, r_lo}, dd_const<V>(_tavrel_ln2_raw), special);
    return exp.of_reduced(y, k_double, special);
  }
};

// tavrel_exp10 with its range tests: z = x ln 10 as _tavrel_mul_ln10 sums it, then below
// |z| = 1 the exponential of the pair (its two-part reduction) and from 1 on the far
// reduction with z's rest as the last part of its tail. Lanes outside the common path:
// NaN or out-of-range hi, |lo| > 1 or NaN, the exact powers 10^0 .. 10^22, products whose
// fused error is not exact, z beyond the exponential's range, a scale 2^m outside the
// normal range and the flags of the exponential's end.
template <class V>
struct exp10_core {
  exp_core<V> exp;

  TAVREL_KERNEL_FLATTEN dd<V> operator()(dd<V> x, unsigned& special) const {
    using v = typename V::v;
    const double* T = _tavrel_ln10_triple;
    const v zero = V::set1(0.0);
    special |= not_le<V>(x.hi, 309.0) | not_ge<V>(x.hi, -324.5) | not_le<V>(V::abs(x.lo), 1.0);
    special |= V::eq_mask(x.lo, zero) & V::eq_mask(V::floor(x.hi), x.hi) &
               V::template cmp_mask<_CMP_GE_OQ>(x.hi, zero) &
               V::template cmp_mask<_CMP_LE_OQ>(x.hi, V::set1(22.0));
    const v p0 = V::mul(x.hi, V::set1(T[0])), p1 = V::mul(x.hi, V::set1(T[1])),
            p2 = V::mul(x.lo, V::set1(T[0]));
    special |= ((fused_below<V>(p0) | fused_below<V>(p1)) & ~V::eq_mask(x.hi, zero)) |
               (fused_below<V>(p2) & ~V::eq_mask(x.lo, zero));
    const v small = V::add(V::add(V::add(tavrel_lanes::product_err<V>(x.hi, V::set1(T[1]), p1),
                                         tavrel_lanes::product_err<V>(x.lo, V::set1(T[0]), p2)),
                                  V::mul(x.hi, V::set1(T[2]))),
                           V::mul(x.lo, V::set1(T[1])));
    v me, me2, e, z3, lo1;
    const v m = two_sum<V>(p1, p2, me);
    const v m2 = two_sum<V>(m, tavrel_lanes::product_err<V>(x.hi, V::set1(T[0]), p0), me2);
    const v tail = V::add(V::add(me, me2), small);
    const v z_hi = two_sum<V>(p0, m2, e);
    const v s = two_sum<V>(e, tail, z3);
    const v r_hi = V::add(z_hi, s);
    lo1 = quick_two_sum_err<V>(z_hi, s, r_hi);
    const dd<V> z = {r_hi, lo1};
    const v k_double = exp_k<V>(z.hi);
    special |= not_le<V>(z.hi, 709.782712893384) | not_ge<V>(z.hi, -745.1332191019411) |
               not_le<V>(k_double, 16383.0) | not_ge<V>(k_double, -16352.0);
    dd<V> r = tavrel_lanes::exp_reduce<V>(z, k_double);
    const unsigned far = V::template cmp_mask<_CMP_GE_OQ>(V::abs(z.hi), V::set1(1.0));
    if (far) {
      const dd<V> r_far = reduce_far<V>(z.hi, dd<V>{z.lo, z3}, k_double);
      const v az = V::abs(z.hi), one = V::set1(1.0);
      r = {V::template where<_CMP_GE_OQ>(az, one, r_far.hi, r.hi),
           V::template where<_CMP_GE_OQ>(az, one, r_far.lo, r.lo)};
    }
    special |= V::template cmp_mask<_CMP_NLT_UQ>(V::abs(r.hi), V::set1(1.0));
    return exp.of_reduced(r, k_double, special);
  }
};

// _tavrel_log1p_tail: g = ln(1 + f) - f by `terms` terms of the atanh series. Every product
// is above 2^-968 for |f| >= 2^-300, so the fused errors are exact.
template <class V>
inline dd<V> log1p_tail(dd<V> f, int terms) {
  const dd<V> u = tavrel_lanes::dd_div<V>(f, tavrel_lanes::dd_add_d<V>(f, V::set1(2.0)));
  const dd<V> u2 = dd_mul<V>(u, u);
  dd<V> q = dd_const<V>(_tavrel_atanh_coefs[terms - 1]);
  for (int k = terms - 2; k >= 0; --k)
    q = tavrel_lanes::dd_add<V>(dd_const<V>(_tavrel_atanh_coefs[k]), dd_mul<V>(q, u2));
  const dd<V> u3 = dd_mul<V>(u2, u);
  return dd_sub<V>(dd_mul<V>(dd<V>{V::add(u3.hi, u3.hi), V::add(u3.lo, u3.lo)}, q), dd_mul<V>(f, u));
}

// tavrel_log for 7/8 < hi < 9/8 (_tavrel_log_near_one): f = x - 1 exactly, ln x = f + g
// with 6, 10 or 13 terms by |hi - 1|, each length run where some lane needs it. Flagged:
// |f| below 2^-300 (x = 1 included).
template <class V>
inline dd<V> log_near_one(dd<V> x, unsigned lanes, unsigned& special) {
  using v = typename V::v;
  const v d = V::sub(x.hi, V::set1(1.0));
  const dd<V> f = tavrel_lanes::dd_add<V>(dd_double<V>(d), dd_double<V>(x.lo));
  special |= V::template cmp_mask<_CMP_NGE_UQ>(V::abs(f.hi), V::set1(0x1p-300));
  const v ad = V::abs(d);
  const unsigned short_ = V::template cmp_mask<_CMP_LT_OQ>(ad, V::set1(0x1p-7)) & lanes;
  const unsigned middle = V::template cmp_mask<_CMP_LT_OQ>(ad, V::set1(0x1p-4)) & lanes & ~short_;
  const unsigned long_ = lanes & ~short_ & ~middle;
  dd<V> g = {V::set1(0.0), V::set1(0.0)};
  const auto take = [&](unsigned which, int terms, double lo_bound, double hi_bound) {
    if (!which) return;
    const dd<V> t = log1p_tail<V>(f, terms);
    const v in = V::template where<_CMP_GE_OQ>(ad, V::set1(lo_bound), V::set1(1.0), V::set1(0.0));
    const v sel = V::template where<_CMP_LT_OQ>(ad, V::set1(hi_bound), in, V::set1(0.0));
    g = {V::template where<_CMP_GT_OQ>(sel, V::set1(0.5), t.hi, g.hi),
         V::template where<_CMP_GT_OQ>(sel, V::set1(0.5), t.lo, g.lo)};
  };
  take(short_, 6, 0.0, 0x1p-7);
  take(middle, 10, 0x1p-7, 0x1p-4);
  take(long_, 13, 0x1p-4, 1.0);
  return tavrel_lanes::dd_add<V>(f, g);
}

// tavrel_log: the libm logarithm of hi per lane (the scalar function calls it too), one
// Halley step with the vector exponential; lanes outside [2^-980, (1 - 2^-25) 2^1023), where the
// scalar function scales x first, and lanes whose first correction exceeds 0.001 (they
// would take a second step) are flagged; lanes with 7/8 < hi < 9/8 take the series next
// to 1 (log_near_one), and start() flags them for the callers that need the step alone.
template <class V>
struct log_core {
  exp_core<V, false> exp;

  TAVREL_KERNEL_FLATTEN dd<V> operator()(dd<V> x, unsigned& special) const {
    const unsigned near =
        V::template cmp_mask<_CMP_LT_OQ>(V::abs(V::sub(x.hi, V::set1(1.0))), V::set1(0.125)) &
        ~not_le<V>(V::abs(x.lo), TAVREL_DBL_MAX);
    unsigned by_halley = 0;
    const dd<V> h = halley(x, start(x, by_halley), by_halley);
    if (!near) {
      special |= by_halley;
      return h;
    }
    unsigned by_series = 0;
    const dd<V> n = log_near_one<V>(x, near, by_series);
    special |= (by_halley & ~near) | (by_series & near);
    alignas(64) double mask[V::rows];
    for (std::size_t l = 0; l < V::rows; ++l) mask[l] = (near >> l) & 1 ? 1.0 : 0.0;
    const typename V::v sel = V::loadu(mask);
    return {V::template where<_CMP_GT_OQ>(sel, V::set1(0.5), n.hi, h.hi),
            V::template where<_CMP_GT_OQ>(sel, V::set1(0.5), n.lo, h.lo)};
  }

  // The range flags and the libm logarithms of the his (0 in flagged lanes).
  typename V::v start(dd<V> x, unsigned& special) const {
    special |= not_ge<V>(x.hi, 0x1p-980) | not_le<V>(x.hi, 0x1.fffffefffffffp+1022) |
               not_le<V>(V::abs(x.lo), TAVREL_DBL_MAX) |
               V::template cmp_mask<_CMP_LT_OQ>(V::abs(V::sub(x.hi, V::set1(1.0))), V::set1(0.125));
    alignas(64) double lane[V::rows];
    V::storeu(lane, x.hi);
    for (std::size_t j = 0; j < V::rows; ++j) lane[j] = (special >> j) & 1 ? 0.0 : log(lane[j]);
    return V::loadu(lane);
  }

  // The Halley step from those logarithms.
  TAVREL_KERNEL_FLATTEN dd<V> halley(dd<V> x, typename V::v start, unsigned& special) const {
    const dd<V> two = dd_double<V>(V::set1(2.0));
    const dd<V> y = dd_double<V>(start);
    const dd<V> ey = exp(y, special);
    const dd<V> num = checked_sub<V>(x, ey, special);
    const dd<V> den = checked_add<V>(x, ey, special);
    const dd<V> delta = checked_mul<V>(two, checked_div<V>(num, den, special), special);
    special |= V::template cmp_mask<_CMP_GT_OQ>(V::abs(delta.hi), V::set1(0.001));
    return checked_add<V>(y, delta, special);
  }
};

// tavrel_pow's general case e^(exp ln base) by the logarithm and exponential cores and the
// checked product. Flagged besides the lanes those flag (a base that is zero, negative,
// NaN or outside the logarithm's direct range, a product outside the exponential's):
// the special cases the scalar function tests first, a zero or NaN exponent hi and a
// base hi of exactly 1, and |(exp hi + lo) libm log(base hi)| >= 2, where the scalar
// function takes the logarithm to extra precision.
// _tavrel_log_extended: ln x as a pair and *l3, for the lanes with 2^-980 <= hi < 2^1022
// (the caller flags the others). Flagged: a remainder m - c below 2^-300 (m on the grid of
// c, where the quotient and the series would meet tiny operands) and a product of the
// quotient's lo below the fused range.
template <class V>
inline dd<V> log_extended(dd<V> base, unsigned& special, typename V::v& l3) {
  using v = typename V::v;
  const double* L = _tavrel_ln2_split;
  // x = 2^e m, m in [0.75, 1.5): frexp from the bits, then one doubling
  const typename V::iv bits = V::bits(base.hi);
  const v m0 = V::from_bits(V::iadd(V::iand(bits, 0x000fffffffffffffLL), 0x3fe0000000000000LL));
  const v e0 =
      V::sub(V::sub(V::from_bits(V::iadd(V::template shr<52>(bits), 0x4330000000000000LL)), V::set1(0x1p52)),
             V::set1(1022.0));
  const v m_hi = V::template where<_CMP_LT_OQ>(m0, V::set1(0.75), V::add(m0, m0), m0);
  const v e = V::template where<_CMP_LT_OQ>(m0, V::set1(0.75), V::sub(e0, V::set1(1.0)), e0);
  const v scale = V::from_bits(V::template shl<52>(V::iadd(integer_bits<V>(V::neg(e)), 1023)));
  const v m_lo = V::mul(base.lo, scale);
  const v j = V::floor(V::add(V::mul(m_hi, V::set1(128.0)), V::set1(0.5)));
  const v c = V::mul(j, V::set1(0x1p-7));
  v d_lo;
  const v d_hi = two_sum<V>(V::sub(m_hi, c), m_lo, d_lo);
  special |= V::template cmp_mask<_CMP_NGE_UQ>(V::abs(d_hi), V::set1(0x1p-300));
  // f = d / c as tavrel_div_d, and the remainder's share
  const v q1 = V::div(d_hi, c);
  const v pq = V::mul(c, q1);
  const v r = V::add(V::sub(d_hi, pq), V::sub(d_lo, tavrel_lanes::product_err<V>(q1, c, pq)));
  const v q2 = V::div(r, c);
  const v f_hi = V::add(q1, q2);
  const dd<V> f = {f_hi, quick_two_sum_err<V>(q1, q2, f_hi)};
  const v p1 = V::mul(f.hi, c), p2 = V::mul(f.lo, c);
  v t1, t2, t3;
  const v s1 = two_sum<V>(V::sub(d_hi, p1), d_lo, t1);
  const v s2 = two_sum<V>(s1, V::neg(p2), t2);
  const v s3 = two_sum<V>(s2, V::neg(tavrel_lanes::product_err<V>(f.hi, c, p1)), t3);
  const v rem = V::add(s3, V::sub(V::add(V::add(t1, t2), t3), tavrel_lanes::product_err<V>(f.lo, c, p2)));
  special |= fused_below<V>(p2) & ~V::eq_mask(f.lo, V::set1(0.0));
  const dd<V> g = log1p_tail<V>(f, 6);
  // ln c from the table, lane by lane
  alignas(64) double jl[V::rows], T0[V::rows], T1[V::rows], T2[V::rows];
  V::storeu(jl, j);
  for (std::size_t l = 0; l < V::rows; ++l) {
    const int row = (special >> l) & 1 ? 32 : (int)jl[l] - 96;
    T0[l] = _tavrel_log_table[row][0];
    T1[l] = _tavrel_log_table[row][1];
    T2[l] = _tavrel_log_table[row][2];
  }
  const v e_l2 = V::mul(e, V::set1(L[1]));
  v t[3] = {V::mul(e, V::set1(L[0])), V::set1(0.0), V::set1(0.0)};
  const v terms[] = {V::loadu(T0),
                     f.hi,
                     e_l2,
                     tavrel_lanes::product_err<V>(e, V::set1(L[1]), e_l2),
                     V::loadu(T1),
                     f.lo,
                     g.hi,
                     g.lo,
                     V::div(rem, c),
                     V::loadu(T2),
                     V::mul(e, V::set1(L[2]))};
  for (const v& b : terms) acc3<V>(t, b);
  return acc3_result<V>(t, l3);
}

// tavrel_pow's extended path (_tavrel_log_extended, the error-free product and
// _tavrel_exp_extended) on the lanes of a positive base with 2^-980 <= hi < 2^1022 that
// are not next to 1. Flagged besides what the logarithm and the exponential's end flag:
// products of the exponent's lo or of the logarithm's lo below the fused range, and
// exponents outside the exponential's range.
template <class V>
TAVREL_KERNEL_FLATTEN dd<V> pow_extended(const exp_core<V>& exp, dd<V> base, dd<V> y, unsigned& special) {
  using v = typename V::v;
  v l3;
  const dd<V> ln = log_extended<V>(base, special, l3);
  // y ln x summed error-free but for the last part
  const v z0 = V::mul(y.hi, ln.hi), z1 = V::mul(y.hi, ln.lo), z2 = V::mul(y.lo, ln.hi);
  special |= (fused_below<V>(z1) & ~V::eq_mask(ln.lo, V::set1(0.0))) |
             (fused_below<V>(z2) & ~V::eq_mask(y.lo, V::set1(0.0)));
  v tz[3] = {z0, V::set1(0.0), V::set1(0.0)};
  const v zterms[] = {tavrel_lanes::product_err<V>(y.hi, ln.hi, z0),
                      z1,
                      z2,
                      tavrel_lanes::product_err<V>(y.hi, ln.lo, z1),
                      tavrel_lanes::product_err<V>(y.lo, ln.hi, z2),
                      V::mul(y.hi, l3),
                      V::mul(y.lo, ln.lo)};
  for (const v& b : zterms) acc3<V>(tz, b);
  v z3;
  const dd<V> z = acc3_result<V>(tz, z3);
  // e^(z + z3) (_tavrel_exp_extended)
  const v k_double = exp_k<V>(z.hi);
  special |= not_le<V>(z.hi, 709.782712893384) | not_ge<V>(z.hi, -745.1332191019411) |
             not_le<V>(k_double, 16383.0) | not_ge<V>(k_double, -16352.0);
  const dd<V> rz = reduce_far<V>(z.hi, dd<V>{z.lo, z3}, k_double);
  special |= V::template cmp_mask<_CMP_NLT_UQ>(V::abs(rz.hi), V::set1(1.0));
  return exp.of_reduced(rz, k_double, special);
}

// tavrel_pow for a positive base: e^(exp ln base) by the logarithm and exponential cores
// and the checked product, or the extended path where the scalar function takes it
// (|(exp hi + lo) libm log(base hi)| in [2, 746]), or with the logarithm's series next
// to 1. Flagged besides the lanes the cores flag on the path a lane takes: the special
// cases the scalar function tests first (a zero or NaN exponent hi, a base hi of exactly
// 1) and a base outside the logarithm's direct range or from 2^1022 on.
template <class V>
struct pow_core {
  log_core<V> log;
  exp_core<V> exp;  // with the three-part reduction: an unnormalised exponent can pass the test

  TAVREL_KERNEL_FLATTEN dd<V> operator()(dd<V> base, dd<V> e, unsigned& special) const {
    using v = typename V::v;
    const unsigned range = V::eq_mask(e.hi, V::set1(0.0)) | V::template cmp_mask<_CMP_UNORD_Q>(e.hi, e.hi) |
                           V::eq_mask(base.hi, V::set1(1.0)) | not_ge<V>(base.hi, 0x1p-980) |
                           not_le<V>(base.hi, 0x1.fffffffffffffp+1021) |
                           not_le<V>(V::abs(base.lo), TAVREL_DBL_MAX);
    const unsigned near =
        V::template cmp_mask<_CMP_LT_OQ>(V::abs(V::sub(base.hi, V::set1(1.0))), V::set1(0.125)) & ~range;
    unsigned ordinary = range;
    const v start = log.start(base, ordinary);  // flags the lanes next to 1 as well
    // the libm logarithm of every lane's hi: the scalar function tests them all with it
    alignas(64) double logs[V::rows], his[V::rows];
    V::storeu(logs, start);
    V::storeu(his, base.hi);
    for (std::size_t l = 0; l < V::rows; ++l)
      if ((near >> l) & 1) logs[l] = ::log(his[l]);
    const v zd = V::abs(V::mul(V::add(e.hi, e.lo), V::loadu(logs)));
    const unsigned extended = V::template cmp_mask<_CMP_GE_OQ>(zd, V::set1(2.0)) &
                              V::template cmp_mask<_CMP_LE_OQ>(zd, V::set1(746.0)) & ~range;
    const unsigned series = near & ~extended;
    const unsigned all = V::rows >= 32 ? ~0u : (unsigned)((1ull << V::rows) - 1);
    dd<V> res = {V::set1(0.0), V::set1(0.0)};
    if ((extended | ordinary) != all) {  // some lane takes the Halley step
      const dd<V> ln = log.halley(base, start, ordinary);
      res = exp(checked_mul<V>(e, ln, ordinary), ordinary);
    }
    special |= range | (ordinary & ~extended & ~series);
    alignas(64) double mask[V::rows];
    const auto take = [&](unsigned lanes, dd<V> r) {
      for (std::size_t l = 0; l < V::rows; ++l) mask[l] = (lanes >> l) & 1 ? 1.0 : 0.0;
      const v sel = V::loadu(mask);
      res = {V::template where<_CMP_GT_OQ>(sel, V::set1(0.5), r.hi, res.hi),
             V::template where<_CMP_GT_OQ>(sel, V::set1(0.5), r.lo, res.lo)};
    };
    if (series) {  // tavrel_log's series next to 1, then the exponential
      unsigned by_series = 0;
      const dd<V> ln = log_near_one<V>(base, series, by_series);
      const dd<V> r = exp(checked_mul<V>(e, ln, by_series), by_series);
      special |= by_series & series;
      take(series, r);
    }
    if (extended) {
      unsigned by_ext = range;
      const dd<V> r = pow_extended<V>(exp, base, e, by_ext);
      special |= by_ext & extended;
      take(extended, r);
    }
    return res;
  }
};

// tavrel_log2 and tavrel_log10 (_tavrel_log_over): the extended logarithm times the
// double-double 1/ln b, its third part by the constant's hi. Flagged besides what the
// logarithm and the product flag: his outside [2^-980, 2^1022) (the scalar function's
// zeros, NaNs, negative values, infinities, and the ends of the range, which the
// extended logarithm's lanes do not scale) and the exact powers the scalar function
// answers exactly: a power-of-two hi with lo = 0 and, for log10, any integer hi in
// [10, 1e22] with lo = 0.
template <class V>
inline dd<V> log_over(dd<V> x, const double* c, unsigned& special) {
  using v = typename V::v;
  const v zero = V::set1(0.0);
  special |=
      not_ge<V>(x.hi, 0x1p-980) | V::template cmp_mask<_CMP_NLT_UQ>(x.hi, V::set1(0x1p1022)) |
      (V::eq_mask(x.lo, zero) & V::eq_mask(V::from_bits(V::iand(V::bits(x.hi), 0x000fffffffffffffLL)), zero));
  if (every_lane<V>(special)) return x;
  v l3;
  const dd<V> ln = log_extended<V>(x, special, l3);
  const dd<V> p = checked_mul<V>(ln, dd_const<V>(c), special);
  return tavrel_lanes::dd_add_d<V>(p, V::mul(l3, V::set1(c[0])));
}

template <class V>
struct log2_core {
  TAVREL_KERNEL_FLATTEN dd<V> operator()(dd<V> x, unsigned& special) const {
    return log_over<V>(x, _tavrel_inv_ln2_raw, special);
  }
};

template <class V>
struct log10_core {
  TAVREL_KERNEL_FLATTEN dd<V> operator()(dd<V> x, unsigned& special) const {
    special |= V::eq_mask(x.lo, V::set1(0.0)) & ~not_ge<V>(x.hi, 10.0) & ~not_le<V>(x.hi, 1e22) &
               V::eq_mask(V::floor(x.hi), x.hi);
    return log_over<V>(x, _tavrel_inv_ln10_raw, special);
  }
};

// a where the lanes of `lanes` are set, b elsewhere.
template <class V>
inline dd<V> select_lanes(unsigned lanes, dd<V> a, dd<V> b) {
  alignas(64) double mask[V::rows];
  for (std::size_t l = 0; l < V::rows; ++l) mask[l] = (lanes >> l) & 1 ? 1.0 : 0.0;
  const typename V::v sel = V::loadu(mask);
  return {V::template where<_CMP_GT_OQ>(sel, V::set1(0.5), a.hi, b.hi),
          V::template where<_CMP_GT_OQ>(sel, V::set1(0.5), a.lo, b.lo)};
}

// tavrel_log1p: below |hi| = 2^-7 x + g(x) by the series, elsewhere 1 + x = u + d by the
// error-free sums and the extended logarithm of u plus d/u, each path run where some lane
// takes it. Flagged: on the series, |hi| below 2^-300 (zeros included, where the scalar
// function returns x) and |lo| above |hi| (an unnormalised pair); on the other path, a
// non-finite lo and u outside [2^-980, 2^1022) (NaN, the pole and beyond, the sums past
// DBL_MAX and the ends of the extended logarithm's range), and what that logarithm flags.
template <class V>
struct log1p_core {
  TAVREL_KERNEL_FLATTEN dd<V> operator()(dd<V> x, unsigned& special) const {
    using v = typename V::v;
    const v ax = V::abs(x.hi);
    const unsigned series = V::template cmp_mask<_CMP_LT_OQ>(ax, V::set1(0x1p-7));
    const unsigned all = ~0u >> (32 - V::rows);
    dd<V> res = x;
    if (series) {
      unsigned flags = V::template cmp_mask<_CMP_LT_OQ>(ax, V::set1(0x1p-300)) | V::gt_mask(V::abs(x.lo), ax);
      special |= flags & series;
      res = tavrel_lanes::dd_add<V>(x, log1p_tail<V>(x, 6));
    }
    if (series != all) {
      unsigned flags = not_le<V>(V::abs(x.lo), TAVREL_DBL_MAX);
      v e1, e2, m, d, u_lo;
      const v s = two_sum<V>(V::set1(1.0), x.hi, e1);
      const v t = two_sum<V>(e1, x.lo, e2);
      const v h = two_sum<V>(s, t, m);
      const v m2 = two_sum<V>(m, e2, d);
      const v u_hi = V::add(h, m2);
      u_lo = quick_two_sum_err<V>(h, m2, u_hi);
      flags |= not_ge<V>(u_hi, 0x1p-980) | V::template cmp_mask<_CMP_NLT_UQ>(u_hi, V::set1(0x1p1022));
      v l3;
      const dd<V> y = log_extended<V>(dd<V>{u_hi, u_lo}, flags, l3);
      const dd<V> r = tavrel_lanes::dd_add_d<V>(y, V::add(l3, V::div(d, u_hi)));
      special |= flags & ~series;
      res = series ? select_lanes<V>(series, res, r) : r;
    }
    return res;
  }
};

// tavrel_expm1 for |hi| < 40: exp's reduction (the three-part ln 2 where |hi| >= 1, run
// where some lane needs it), e^r - 1 by expm1_poly and 2^(k/16) (e^r - 1) + (2^(k/16) -
// 1), the second term from its table for |k| <= 16 (lane by lane) and from 2^(k/16)
// beyond; e^r - 1 itself where k = 0. Flagged: |hi| >= 40 or NaN, |lo| > 1 or NaN, |r|
// >= 1 (the scalar function's own test) and |r| below 2^-480, where the products of the
// polynomial leave the range in which a fused product error is exact (x = 0 included).
template <class V>
struct expm1_core {
  TAVREL_KERNEL_FLATTEN dd<V> operator()(dd<V> x, unsigned& special) const {
    using v = typename V::v;
    const v ax = V::abs(x.hi);
    special |= V::template cmp_mask<_CMP_NLT_UQ>(ax, V::set1(40.0)) | not_le<V>(V::abs(x.lo), 1.0);
    const v k_double = exp_k<V>(x.hi);
    dd<V> r = tavrel_lanes::exp_reduce<V>(x, k_double);
    const unsigned far = V::template cmp_mask<_CMP_GE_OQ>(ax, V::set1(1.0));
    if (far) {
      const dd<V> r_far = reduce_far<V>(x.hi, dd_double<V>(x.lo), k_double);
      const v one = V::set1(1.0);
      r = {V::template where<_CMP_GE_OQ>(ax, one, r_far.hi, r.hi),
           V::template where<_CMP_GE_OQ>(ax, one, r_far.lo, r.lo)};
    }
    const v ar = V::abs(r.hi);
    special |= V::template cmp_mask<_CMP_NLT_UQ>(ar, V::set1(1.0)) |
               V::template cmp_mask<_CMP_LT_OQ>(ar, V::set1(0x1p-480));
    const dd<V> em1r = tavrel_lanes::expm1_poly<V>(r);
    const unsigned zero_k = V::eq_mask(k_double, V::set1(0.0));
    if (every_lane<V>(zero_k | special)) return em1r;
    // 2^(k/16) = 2^(i/16) 2^m from the table and the exponent field, as exp's end forms it
    const typename V::iv k = integer_bits<V>(k_double);
    alignas(64) double kl[V::rows], t0[V::rows], t1[V::rows], d0[V::rows], d1[V::rows];
    V::storeu(kl, k_double);
    for (std::size_t l = 0; l < V::rows; ++l) {
      const int ki = (special >> l) & 1 ? 0 : (int)kl[l];
      t0[l] = _tavrel_exp_table[ki & 15][0];
      t1[l] = _tavrel_exp_table[ki & 15][1];
      const int row = ki >= -16 && ki <= 16 ? ki + 16 : 16;
      d0[l] = _tavrel_expm1_table[row][0];
      d1[l] = _tavrel_expm1_table[row][1];
    }
    const v scale = V::from_bits(V::template shl<52>(V::iadd(V::template shr<4>(k), 1023)));
    const dd<V> p = {V::mul(V::loadu(t0), scale), V::mul(V::loadu(t1), scale)};
    const dd<V> d_table = {V::loadu(d0), V::loadu(d1)};
    const dd<V> d_formed = tavrel_lanes::dd_add_d<V>(p, V::set1(-1.0));
    const v k_abs = V::abs(k_double), sixteen = V::set1(16.0);
    const dd<V> d = {V::template where<_CMP_LE_OQ>(k_abs, sixteen, d_table.hi, d_formed.hi),
                     V::template where<_CMP_LE_OQ>(k_abs, sixteen, d_table.lo, d_formed.lo)};
    const dd<V> y = tavrel_lanes::dd_add<V>(dd_mul<V>(p, em1r), d);
    return select_lanes<V>(zero_k, em1r, y);
  }
};

}  // namespace
