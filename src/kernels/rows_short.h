// rows_short.h — the short functions, one vector per batch: square root, negation,
// absolute value and the rounding functions.
#pragma once

#include "rows_common.h"

namespace {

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

}  // namespace
