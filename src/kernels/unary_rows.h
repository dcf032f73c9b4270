// unary_rows.h — the elementary functions over rows of (hi, lo) pairs, written once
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

#include "binary_rows.h"
#include "tavrel/tavrel.h"
#include "tavrel/tavrel_consts.h"
#include "tavrel/tavrel_lanes.h"
#include "tavrel/tavrel_math.h"

// Each core runs as one block of code with every double-double operation inlined: a core
// keeps several double-doubles of four vectors each, which would go through memory at
// every call between its parts.
#if defined(__GNUC__)
#define TAVREL_KERNEL_FLATTEN __attribute__((flatten))
#else
#define TAVREL_KERNEL_FLATTEN
#endif

namespace {

using tavrel_lanes::acc3;
using tavrel_lanes::acc3_result;
using tavrel_lanes::dd;
using tavrel_lanes::dd_const;
using tavrel_lanes::dd_double;
using tavrel_lanes::dd_mul;
using tavrel_lanes::dd_sub;
using tavrel_lanes::quick_two_sum_err;
using tavrel_lanes::two_sum;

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

// tavrel_sincos up to the choice by quadrant: both polynomials on every lane (lanes of
// one vector fall in different quadrants). Flagged: NaN or infinite halves, a zero hi
// (the scalar function returns signed zeros as they are), |hi| > 9e18,
// |x 2/pi| >= 2^50 (the scalar function reduces exactly from 2^52 on; between 2^50
// and 2^52 the integer trick below would not hold) and |r| < |k| 2^-33 (reduced
// exactly by the scalar function).
template <class V>
struct sincos_parts {
  dd<V> sin_r, cos_r;
  typename V::iv k;  // the bits of k; k mod 4 is the quadrant
};

template <class V>
inline sincos_parts<V> sincos_core(dd<V> x, unsigned& special) {
  using v = typename V::v;
  special |= not_le<V>(V::abs(x.hi), 9e18) | not_le<V>(V::abs(x.lo), TAVREL_DBL_MAX) |
             V::eq_mask(x.hi, V::set1(0.0));
  const dd<V> x_scaled = dd_mul<V>(x, dd_const<V>(_tavrel_two_over_pi_raw));
  special |= not_le<V>(V::abs(x_scaled.hi), 0x1p50);
  const v k_double = V::round_away(x_scaled.hi);
  // As the scalar function: r = x - k pi/2 with the double-double pi/2 where |k| < 4 and
  // not 4 |r| < |k|, with the three-part pi/2 elsewhere (vectors with no |k| < 4 skip the
  // first), both from the same products k pi/2, and the exact reduction (flagged) where
  // that r has |r| 2^33 < |k|.
  const v k_abs = V::abs(k_double);
  const v four = V::set1(4.0);
  const tavrel_lanes::pi_over_2_products<V> k_pi_over_2 = tavrel_lanes::pi_over_2_times<V>(k_double);
  dd<V> r;
  if (!V::gt_mask(four, k_abs)) {
    r = tavrel_lanes::reduce_pi_over_2<V>(x, k_double, k_pi_over_2);
  } else {
    r = tavrel_lanes::reduce_pi_over_2_dd<V>(x, k_pi_over_2);
    // 4 |r| where |k| < 4, else 0: the lanes with |k| > r_4 take the three-part pi/2
    const v r_4 = V::template where<_CMP_LT_OQ>(k_abs, four, V::mul(V::abs(r.hi), four), V::set1(0.0));
    if (V::gt_mask(k_abs, r_4)) {
      const dd<V> r_cw = tavrel_lanes::reduce_pi_over_2<V>(x, k_double, k_pi_over_2);
      r = {V::template where<_CMP_GT_OQ>(k_abs, r_4, r_cw.hi, r.hi),
           V::template where<_CMP_GT_OQ>(k_abs, r_4, r_cw.lo, r.lo)};
    }
  }
  special |= V::gt_mask(k_abs, V::mul(V::abs(r.hi), V::set1(0x1p+33)));
  // With fused product errors: from |r| >= 2^-430 on, rsq >= 2^-860 and the Horner
  // products s rsq, with |s| above the last coefficients (about 2^-89), stay above 2^-968
  // (below, r = x: x 2/pi is the only product of x and is flagged with it).
  special |= fused_below<V>(r.hi, 0x1p-430);
  const dd<V> rsq = dd_mul<V>(r, r);
  dd<V> s_sin, s_cos;
  tavrel_lanes::sincos_poly<V>(rsq, s_sin, s_cos);
  sincos_parts<V> parts;
  parts.sin_r = dd_mul<V>(r, tavrel_lanes::one_plus_product<V>(rsq, s_sin));
  parts.cos_r = tavrel_lanes::one_plus_product<V>(rsq, s_cos);
  parts.k = integer_bits<V>(k_double);
  return parts;
}

// Both halves negated where the sign bit of m is set, as tavrel_neg does.
template <class V>
inline dd<V> negate_where(typename V::iv m, dd<V> a) {
  const typename V::v sign = V::from_bits(V::template shl<63>(V::template shr<63>(m)));
  return {V::xor_(a.hi, sign), V::xor_(a.lo, sign)};
}

// sin x and cos x from sin r and cos r by the quadrant q = k mod 4, the choice of
// _tavrel_sincos_finish:
//   q        0       1       2       3
//   sin x    sin r   cos r  -sin r  -cos r
//   cos x    cos r  -sin r  -cos r   sin r
// An odd q (bit 0 of k) exchanges the two; sin x is negated where bit 1 of q is set, cos x
// where bits 0 and 1 differ.
template <class V>
inline void by_quadrant(const sincos_parts<V>& p, dd<V>& s, dd<V>& c) {
  const typename V::iv odd = V::template shl<63>(p.k);
  s = negate_where<V>(V::template shl<62>(p.k), {V::select_top(odd, p.sin_r.hi, p.cos_r.hi),
                                                 V::select_top(odd, p.sin_r.lo, p.cos_r.lo)});
  c = negate_where<V>(
      V::template shl<62>(V::ixor(p.k, V::template shl<1>(p.k))),
      {V::select_top(odd, p.cos_r.hi, p.sin_r.hi), V::select_top(odd, p.cos_r.lo, p.sin_r.lo)});
}

// tavrel_sincos: sin x and cos x of the same argument from one sincos_core.
template <class V>
inline void sin_and_cos(dd<V> x, dd<V>& s, dd<V>& c, unsigned& special) {
  by_quadrant<V>(sincos_core<V>(x, special), s, c);
}

template <class V>
struct sin_core {
  TAVREL_KERNEL_FLATTEN dd<V> operator()(dd<V> x, unsigned& special) const {
    dd<V> s, c;
    sin_and_cos<V>(x, s, c, special);
    return s;
  }
};

template <class V>
struct cos_core {
  TAVREL_KERNEL_FLATTEN dd<V> operator()(dd<V> x, unsigned& special) const {
    dd<V> s, c;
    sin_and_cos<V>(x, s, c, special);
    return c;
  }
};

// tan x = sin x / cos x, tavrel_div's quotient of the two (its special cases, a zero
// cosine among them, flagged).
template <class V>
struct tan_core {
  TAVREL_KERNEL_FLATTEN dd<V> operator()(dd<V> x, unsigned& special) const {
    dd<V> s, c;
    sin_and_cos<V>(x, s, c, special);
    return checked_div<V>(s, c, special);
  }
};

// Whether every lane of a mask is set (for flags: the core's remaining work would be
// thrown away).
template <class V>
inline bool every_lane(unsigned mask) {
  return mask == (~0u >> (32 - V::rows));
}

// tavrel_sinhcosh and tavrel_tanh: e^x by the exponential core and e^-x as tavrel_div's
// quotient 1/e^x. Where either leaves the double range the exponential core or the
// quotient flags the lane, which is where the scalar functions change path.
template <class V>
inline void exp_and_reciprocal(const exp_core<V>& exp, dd<V> x, dd<V>& ex, dd<V>& emx, unsigned& special) {
  ex = exp(x, special);
  emx = checked_div<V>(tavrel_lanes::dd_double<V>(V::set1(1.0)), ex, special);
}

// x + x^3/c3 + x^5 t5 in tavrel_sinhcosh's and tavrel_tanh's order: x^3 divided by c3,
// x^5 multiplied by t5 where c5 is zero, divided by c5 otherwise. A zero hi is flagged
// (the scalar functions return a zero x as it is, and its powers underflow).
template <class V>
inline dd<V> odd_series(dd<V> x, double c3, double c5, double t5, unsigned& special) {
  using tavrel_lanes::dd_double;
  special |= V::eq_mask(x.hi, V::set1(0.0));
  const dd<V> x2 = checked_mul<V>(x, x, special);
  const dd<V> x3 = checked_mul<V>(x2, x, special);
  const dd<V> x5 = checked_mul<V>(x3, x2, special);
  const dd<V> term2 = checked_div<V>(x3, dd_double<V>(V::set1(c3)), special);
  const dd<V> term3 = c5 != 0.0 ? checked_div<V>(x5, dd_double<V>(V::set1(c5)), special)
                                : checked_mul<V>(x5, dd_double<V>(V::set1(t5)), special);
  return checked_add<V>(checked_add<V>(x, term2, special), term3, special);
}

// sinh x by the Taylor polynomial, and cosh x to *c when it is not null, as
// _tavrel_sinh_by_poly computes them (the two chains side by side). Lanes with |lo| > 1
// or NaN are flagged, which keeps t = x^2 and the chains moderate.
template <class V>
inline dd<V> sinh_by_poly(dd<V> x, dd<V>* c, unsigned& special) {
  special |= not_le<V>(V::abs(x.lo), 1.0);
  const dd<V> t = checked_mul<V>(x, x, special);
  dd<V> h;
  if (c) {
    dd<V> s_sinh, s_cosh;
    tavrel_lanes::sinhcosh_poly<V>(t, s_sinh, s_cosh);
    h = tavrel_lanes::one_plus_product<V>(t, s_sinh);
    *c = tavrel_lanes::one_plus_product<V>(t, s_cosh);
  } else {
    h = tavrel_lanes::sinh_poly<V>(t);
  }
  return checked_mul<V>(x, h, special);
}

// t where |hi| < bound (ax = |hi|), f elsewhere, NaN included.
template <class V>
inline dd<V> pick_below(typename V::v ax, double bound, dd<V> t, dd<V> f) {
  const typename V::v limit = V::set1(bound);
  return {V::template where<_CMP_LT_OQ>(ax, limit, t.hi, f.hi),
          V::template where<_CMP_LT_OQ>(ax, limit, t.lo, f.lo)};
}

// The three ways of sinh and tanh by the size of |hi|: the short series below
// series_limit, the Taylor polynomials below 2^-3, the exponential above (NaN among
// them). Each runs only where some lane takes it, and the flags of a way are kept only
// for the lanes that take it (the series of a large x overflows, the exponential of a
// tiny x meets the product bounds).
template <class V, class Series, class Poly, class Exp>
inline dd<V> by_size(dd<V> x, double series_limit, unsigned& special, Series series, Poly poly, Exp by_exp) {
  const typename V::v ax = V::abs(x.hi);
  const unsigned below_poly = V::gt_mask(V::set1(_tavrel_sinh_poly_limit), ax);
  const unsigned below_series = V::gt_mask(V::set1(series_limit), ax);
  dd<V> r = x;
  unsigned flags = 0;
  if (!every_lane<V>(below_poly)) {
    unsigned f = 0;
    r = by_exp(f);
    flags |= f & ~below_poly;
  }
  if (below_poly & ~below_series) {
    unsigned f = 0;
    r = pick_below<V>(ax, _tavrel_sinh_poly_limit, poly(f), r);
    flags |= f & below_poly & ~below_series;
  }
  if (below_series) {
    unsigned f = 0;
    r = pick_below<V>(ax, series_limit, series(f), r);
    flags |= f & below_series;
  }
  special |= flags;
  return r;
}

// sinh x = (e^x - e^-x)/2, the polynomial below 2^-3, the series below 2^-15. Below -672
// the scalar function mirrors x; those lanes are flagged.
template <class V>
struct sinh_core {
  exp_core<V> exp;

  TAVREL_KERNEL_FLATTEN dd<V> operator()(dd<V> x, unsigned& special) const {
    return by_size<V>(
        x, _tavrel_sinh_series_limit, special,
        [&](unsigned& f) { return odd_series<V>(x, 6.0, 120.0, 0.0, f); },
        [&](unsigned& f) { return sinh_by_poly<V>(x, nullptr, f); },
        [&](unsigned& f) {
          f |= not_ge<V>(x.hi, -672.0);
          dd<V> ex, emx;
          exp_and_reciprocal<V>(exp, x, ex, emx, f);
          const dd<V> half = tavrel_lanes::dd_double<V>(V::set1(0.5));
          return checked_mul<V>(checked_sub<V>(ex, emx, f), half, f);
        });
  }
};

// cosh x = (e^x + e^-x)/2; below -672 (mirrored by the scalar function) flagged.
template <class V>
struct cosh_core {
  exp_core<V> exp;

  TAVREL_KERNEL_FLATTEN dd<V> operator()(dd<V> x, unsigned& special) const {
    special |= not_ge<V>(x.hi, -672.0);
    dd<V> ex, emx;
    exp_and_reciprocal<V>(exp, x, ex, emx, special);
    const dd<V> half = tavrel_lanes::dd_double<V>(V::set1(0.5));
    return checked_mul<V>(checked_add<V>(ex, emx, special), half, special);
  }
};

// tanh x = (e^x - e^-x)/(e^x + e^-x), sinh x / cosh x by the polynomials below 2^-3, the
// series below 2^-16 (2/15 as the scalar function rounds it).
template <class V>
struct tanh_core {
  exp_core<V> exp;

  TAVREL_KERNEL_FLATTEN dd<V> operator()(dd<V> x, unsigned& special) const {
    return by_size<V>(
        x, _tavrel_tanh_series_limit, special,
        [&](unsigned& f) { return odd_series<V>(x, -3.0, 0.0, 0.13333333333333333, f); },
        [&](unsigned& f) {
          dd<V> c;
          const dd<V> sh = sinh_by_poly<V>(x, &c, f);
          return checked_div<V>(sh, c, f);
        },
        [&](unsigned& f) {
          dd<V> ex, emx;
          exp_and_reciprocal<V>(exp, x, ex, emx, f);
          return checked_div<V>(checked_sub<V>(ex, emx, f), checked_add<V>(ex, emx, f), f);
        });
  }
};

// tavrel_atan: the libm arctangent y of hi per lane (the scalar function calls it too),
// then one Newton step y + (x cos y - sin y) cos y with the vector sine and cosine.
// Lanes with |hi| > 1 take pi/2 - atan(1/|x|) with the sign of x, the others atan x.
// Flagged: zero hi (a zero comes back as it is; beside a non-zero lo the sine of 0 is
// flagged anyway), NaN and infinite hi or lo.
template <class V>
struct atan_core {
  TAVREL_KERNEL_FLATTEN dd<V> operator()(dd<V> x, unsigned& special) const {
    using v = typename V::v;
    using tavrel_lanes::dd_double;
    special |= V::eq_mask(x.hi, V::set1(0.0)) | not_le<V>(V::abs(x.hi), TAVREL_DBL_MAX) |
               not_le<V>(V::abs(x.lo), TAVREL_DBL_MAX);
    const v one = V::set1(1.0);
    const unsigned fold = V::gt_mask(V::abs(x.hi), one);
    const dd<V> abs_x = negate_where<V>(V::bits(x.hi), x);  // as tavrel_neg for a negative hi
    dd<V> arg = x;
    if (fold) {
      // 1/|x| where the lane folds; the other lanes divide by one and keep x
      const dd<V> divisor = {V::template where<_CMP_GT_OQ>(V::abs(x.hi), one, abs_x.hi, one),
                             V::template where<_CMP_GT_OQ>(V::abs(x.hi), one, abs_x.lo, V::set1(0.0))};
      const dd<V> inv = checked_div<V>(dd_double<V>(one), divisor, special);
      arg = {V::template where<_CMP_GT_OQ>(V::abs(x.hi), one, inv.hi, x.hi),
             V::template where<_CMP_GT_OQ>(V::abs(x.hi), one, inv.lo, x.lo)};
    }
    alignas(64) double lane[V::rows];
    V::storeu(lane, arg.hi);
    for (std::size_t j = 0; j < V::rows; ++j) lane[j] = (special >> j) & 1 ? 1.0 : atan(lane[j]);
    const dd<V> y = dd_double<V>(V::loadu(lane));
    dd<V> sy, cy;
    sin_and_cos<V>(y, sy, cy, special);
    const dd<V> term = checked_sub<V>(checked_mul<V>(arg, cy, special), sy, special);
    const dd<V> a = checked_add<V>(y, checked_mul<V>(cy, term, special), special);
    if (!fold) return a;
    const dd<V> folded = negate_where<V>(
        V::bits(x.hi), checked_sub<V>(tavrel_lanes::dd_const<V>(_tavrel_pi_over_2_raw), a, special));
    return {V::template where<_CMP_GT_OQ>(V::abs(x.hi), one, folded.hi, a.hi),
            V::template where<_CMP_GT_OQ>(V::abs(x.hi), one, folded.lo, a.lo)};
  }
};

template <class V>
struct sqrt_core;

// 1 - x^2 as _tavrel_one_minus_square forms it, 1 - x x where |hi| < near and
// (1 - |x|)(1 + |x|) from there on (each only where some lane takes it), and its square
// root by sqrt_core. Lanes outside the open interval (-1, 1) by hi, NaN included, are
// flagged (the scalar function has its special cases at +-1 and beyond).
template <class V>
inline dd<V> root_one_minus_square(dd<V> x, typename V::v near, unsigned& special) {
  const typename V::v ax = V::abs(x.hi);
  special |= V::template cmp_mask<_CMP_NLT_UQ>(ax, V::set1(1.0)) | not_le<V>(V::abs(x.lo), TAVREL_DBL_MAX);
  const dd<V> one = tavrel_lanes::dd_double<V>(V::set1(1.0));
  const unsigned plain = V::template cmp_mask<_CMP_LT_OQ>(ax, near);
  dd<V> d = x;
  if (plain) d = checked_sub<V>(one, checked_mul<V>(x, x, special), special);
  if (!every_lane<V>(plain)) {
    const dd<V> abs_x = negate_where<V>(V::bits(x.hi), x);
    const dd<V> exact =
        checked_mul<V>(checked_sub<V>(one, abs_x, special), checked_add<V>(one, abs_x, special), special);
    d = {V::template where<_CMP_LT_OQ>(ax, near, d.hi, exact.hi),
         V::template where<_CMP_LT_OQ>(ax, near, d.lo, exact.lo)};
  }
  return sqrt_core<V>()(d, special);
}

// asin x = atan(x / sqrt(1 - x^2)).
template <class V>
struct asin_core {
  TAVREL_KERNEL_FLATTEN dd<V> operator()(dd<V> x, unsigned& special) const {
    const dd<V> denom = root_one_minus_square<V>(x, V::set1(_tavrel_asin_exact_from), special);
    if (every_lane<V>(special)) return x;  // arguments outside [-1, 1]: the scalar function at once
    return atan_core<V>()(checked_div<V>(x, denom, special), special);
  }
};

// acos x = atan(sqrt(1 - x^2) / x) for hi > 0, pi - atan(sqrt(1 - x^2) / -x) for hi < 0
// (a zero hi flagged: the scalar function decides by lo there, or returns pi/2).
template <class V>
struct acos_core {
  TAVREL_KERNEL_FLATTEN dd<V> operator()(dd<V> x, unsigned& special) const {
    using v = typename V::v;
    const v zero = V::set1(0.0);
    special |= V::eq_mask(x.hi, zero);
    const v near = V::template where<_CMP_GT_OQ>(x.hi, zero, V::set1(_tavrel_acos_exact_from_positive),
                                                 V::set1(_tavrel_acos_exact_from_negative));
    const dd<V> num = root_one_minus_square<V>(x, near, special);
    if (every_lane<V>(special)) return x;
    const dd<V> a = atan_core<V>()(checked_div<V>(num, negate_where<V>(V::bits(x.hi), x), special), special);
    const dd<V> b = checked_sub<V>(tavrel_lanes::dd_const<V>(_tavrel_pi_raw), a, special);
    return {V::template where<_CMP_GT_OQ>(x.hi, zero, a.hi, b.hi),
            V::template where<_CMP_GT_OQ>(x.hi, zero, a.lo, b.lo)};
  }
};

// tavrel_pow's general case e^(exp ln base) by the logarithm and exponential cores and the
// checked product. Flagged besides the lanes those flag (a base that is zero, negative,
// NaN or outside the logarithm's direct range, a product outside the exponential's):
// the special cases the scalar function tests first, a zero or NaN exponent hi and a
// base hi of exactly 1, and |(exp hi + lo) libm log(base hi)| >= 2, where the scalar
// function takes the logarithm to extra precision.
// tavrel_pow's extended path (_tavrel_log_extended, the error-free product and
// _tavrel_exp_extended) on the lanes of a positive base with 2^-980 <= hi < 2^1022 that
// are not next to 1. Flagged besides what the exponential's end flags: a remainder
// m - c below 2^-300 (m on the grid of c, where the quotient and the series would meet
// tiny operands), products of the exponent's lo or of the logarithm's lo below the fused
// range, and exponents outside the exponential's range.
template <class V>
TAVREL_KERNEL_FLATTEN dd<V> pow_extended(const exp_core<V>& exp, dd<V> base, dd<V> y, unsigned& special) {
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
  v l3;
  const dd<V> ln = acc3_result<V>(t, l3);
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

// tavrel_atan2 for a non-zero x hi: atan(y/x), plus pi where x < 0 and y > 0, minus pi
// where x < 0 and y < 0 (by hi). Flagged: NaN or infinite his, a zero hi of either
// operand (the signed-zero rules and the x = 0 axis), and what the quotient and the
// arctangent flag.
template <class V>
struct atan2_core {
  TAVREL_KERNEL_FLATTEN dd<V> operator()(dd<V> y, dd<V> x, unsigned& special) const {
    using v = typename V::v;
    const v zero = V::set1(0.0);
    special |= not_le<V>(V::abs(y.hi), TAVREL_DBL_MAX) | not_le<V>(V::abs(x.hi), TAVREL_DBL_MAX) |
               V::eq_mask(y.hi, zero) | V::eq_mask(x.hi, zero);
    const dd<V> a = atan_core<V>()(checked_div<V>(y, x, special), special);
    const dd<V> pi = tavrel_lanes::dd_const<V>(_tavrel_pi_raw);
    const dd<V> up = checked_add<V>(a, pi, special), down = checked_sub<V>(a, pi, special);
    const dd<V> turned = {V::template where<_CMP_GT_OQ>(y.hi, zero, up.hi, down.hi),
                          V::template where<_CMP_GT_OQ>(y.hi, zero, up.lo, down.lo)};
    return {V::template where<_CMP_GT_OQ>(x.hi, zero, a.hi, turned.hi),
            V::template where<_CMP_GT_OQ>(x.hi, zero, a.lo, turned.lo)};
  }
};

// ---------------------------------------------------------------------------------------
// The short functions: one vector per batch.

// tavrel_sqrt's Newton step on 1/sqrt(hi); hi outside [2^-968, 6.7e299] (negative, zero,
// NaN or infinite values, the ranges the scalar function rescales, and the factors whose
// product error it rescales) is flagged.
template <class V>
struct sqrt_core {
  dd<V> operator()(dd<V> x, unsigned& special) const {
    using v = typename V::v;
    // (with fused product errors from 2^-960 on, so that z z stays above 2^-968)
    special |= not_ge<V>(x.hi, tavrel_lanes::has_fused_mul_err<V>::value ? 0x1p-960 : 0x1p-968) |
               not_le<V>(x.hi, kSplitBound);
    const v y = V::div(V::set1(1.0), V::sqrt(x.hi));
    const v z = V::mul(x.hi, y);
    const v zlo = V::add(tavrel_lanes::product_err<V>(x.hi, y, z), V::mul(x.lo, y));
    const v est = V::mul(z, z);
    const v estlo = V::add(tavrel_lanes::product_err<V>(z, z, est), V::mul(V::add(z, z), zlo));
    const v err = V::add(V::sub(V::sub(x.hi, est), estlo), x.lo);
    const v dy = V::mul(V::mul(err, V::set1(0.5)), y);
    const v t = V::add(zlo, dy);
    const v hi = V::add(z, t);
    return {hi, quick_two_sum_err<V>(z, t, hi)};
  }
};

// tavrel_neg: both sign bits flipped.
template <class V>
struct neg_core {
  dd<V> operator()(dd<V> x, unsigned&) const { return {V::neg(x.hi), V::neg(x.lo)}; }
};

// tavrel_abs for a non-zero hi: both halves with hi's sign bit cleared from hi and
// flipped in lo, as tavrel_neg does for a negative hi. Zero and NaN hi are flagged.
template <class V>
struct abs_core {
  dd<V> operator()(dd<V> x, unsigned& special) const {
    special |= V::eq_mask(x.hi, V::set1(0.0)) | V::template cmp_mask<_CMP_UNORD_Q>(x.hi, x.hi);
    const typename V::v abs_hi = V::abs(x.hi);
    return {abs_hi, V::xor_(x.lo, V::xor_(x.hi, abs_hi))};
  }
};

// The integral part by hi, and by lo where hi is integral, then the quick two-sum (the
// rounding functions of tavrel_math.h); lo_round(lo, hi) rounds lo as the function does
// for that hi. Infinite hi is flagged.
template <class V, class HiRound, class LoRound>
inline dd<V> integral_part(dd<V> x, unsigned& special, HiRound hi_round, LoRound lo_round) {
  using v = typename V::v;
  special |= above<V>(x.hi, TAVREL_DBL_MAX);
  const v rhi = hi_round(x.hi);
  const v rlo = V::template where<_CMP_EQ_OQ>(rhi, x.hi, lo_round(x.lo, x.hi), V::set1(0.0));
  const v s = V::add(rhi, rlo);
  return {s, quick_two_sum_err<V>(rhi, rlo, s)};
}

template <class V>
struct floor_core {
  dd<V> operator()(dd<V> x, unsigned& special) const {
    return integral_part<V>(x, special, V::floor,
                            [](typename V::v lo, typename V::v) { return V::floor(lo); });
  }
};

template <class V>
struct ceil_core {
  dd<V> operator()(dd<V> x, unsigned& special) const {
    return integral_part<V>(x, special, V::ceil, [](typename V::v lo, typename V::v) { return V::ceil(lo); });
  }
};

// With an integral hi, lo goes down for a positive hi, up for a negative one, toward zero
// for a zero hi.
template <class V>
struct trunc_core {
  dd<V> operator()(dd<V> x, unsigned& special) const {
    return integral_part<V>(x, special, V::trunc, [](typename V::v lo, typename V::v hi) {
      const typename V::v zero = V::set1(0.0);
      return V::template where<_CMP_GT_OQ>(
          hi, zero, V::floor(lo), V::template where<_CMP_LT_OQ>(hi, zero, V::ceil(lo), V::trunc(lo)));
    });
  }
};

// tavrel_round: ceil(x - 1/2) for a negative value (hi < 0, or a zero hi and lo < 0),
// floor(x + 1/2) otherwise; both are computed, each lane keeps its own.
template <class V>
struct round_core {
  dd<V> operator()(dd<V> x, unsigned& special) const {
    using v = typename V::v;
    const v zero = V::set1(0.0);
    const dd<V> half = tavrel_lanes::dd_double<V>(V::set1(0.5));
    const dd<V> down = ceil_core<V>()(checked_sub<V>(x, half, special), special);
    const dd<V> up = floor_core<V>()(checked_add<V>(x, half, special), special);
    const v key = V::template where<_CMP_EQ_OQ>(x.hi, zero, x.lo, x.hi);  // the sign that decides
    return {V::template where<_CMP_LT_OQ>(key, zero, down.hi, up.hi),
            V::template where<_CMP_LT_OQ>(key, zero, down.lo, up.lo)};
  }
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

}  // namespace
