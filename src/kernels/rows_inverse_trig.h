// rows_inverse_trig.h — the vector cores of the arctangent, the arcsine and arccosine and the
// two-argument arctangent.
#pragma once

#include "rows_common.h"
#include "rows_trig.h"

namespace {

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

}  // namespace
