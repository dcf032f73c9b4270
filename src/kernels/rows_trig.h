// rows_trig.h — the vector cores of sine, cosine and tangent: one reduction and both
// polynomials, then the choice by quadrant.
#pragma once

#include "rows_common.h"

namespace {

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

}  // namespace
