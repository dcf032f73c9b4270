// rows_roots.h — the cube root and the hypotenuse (tavrel_roots.h), four vectors per
// batch.
#pragma once

#include "rows_common.h"
#include "rows_short.h"

namespace {

// tavrel_hypot's modulus: tavrel_mul's squares, their quick sum and sqrt_core. Flagged:
// NaN or infinite his, a zero hi of either argument (the exact |x| and |y| of hypot), both
// his below 2^-480 (the scalar function scales them), and what the products, the sum and
// the square root flag (a sum past the split bound, which the scalar function may scale).
template <class V>
struct hypot_core {
  TAVREL_KERNEL_FLATTEN dd<V> operator()(dd<V> x, dd<V> y, unsigned& special) const {
    const typename V::v zero = V::set1(0.0);
    special |= not_le<V>(V::abs(x.hi), TAVREL_DBL_MAX) | not_le<V>(V::abs(y.hi), TAVREL_DBL_MAX) |
               V::eq_mask(x.hi, zero) | V::eq_mask(y.hi, zero) |
               (not_ge<V>(V::abs(x.hi), 0x1p-480) & not_ge<V>(V::abs(y.hi), 0x1p-480));
    const dd<V> s = checked_add<V>(checked_mul<V>(x, x, special), checked_mul<V>(y, y, special), special);
    return sqrt_core<V>()(s, special);
  }
};

// tavrel_cbrt for |hi| in [2^-1000, 2^1023) with a finite lo: the exact reduction to w in
// [1, 8), the seed, both corrections (the second residual always, which is the first
// where hi is y0) and the scaling, as _tavrel_cbrt_reduced and tavrel_cbrt run them.
// Flagged: zero, NaN, infinite, subnormal and near-subnormal his (the scalar function
// scales those by 2^162), his from 2^1023 on (their 2^-3k is subnormal), a NaN or
// infinite lo, and roots whose lo is below 2^-98 of hi (the exact-cube test).
template <class V>
struct cbrt_core {
  TAVREL_KERNEL_FLATTEN dd<V> operator()(dd<V> x, unsigned& special) const {
    using v = typename V::v;
    const v ahi = V::abs(x.hi);
    special |= not_ge<V>(ahi, 0x1p-1000) | not_le<V>(ahi, 0x1.fffffffffffffp+1022) |
               not_le<V>(V::abs(x.lo), TAVREL_DBL_MAX);
    const v sign = V::xor_(x.hi, ahi);  // hi's sign bit alone
    const v lo = V::xor_(x.lo, sign);
    // e = the exponent of hi (2^52 + its biased exponent, less 2^52 + 1023), k = floor(e/3)
    // = round((e - 1) / 3) (e - 1 = 3k + j - 1, j - 1 in {-1, 0, 1}), j = e - 3k
    const v biased = V::sub(V::from_bits(V::iadd(V::template shr<52>(V::bits(ahi)), 0x4330000000000000LL)),
                            V::set1(0x1p52));
    const v e = V::sub(biased, V::set1(1023.0));
    const v k = V::sub(V::add(V::mul(V::sub(e, V::set1(1.0)), V::set1(1.0 / 3.0)), V::set1(0x1.8p52)),
                       V::set1(0x1.8p52));
    const v j = V::sub(e, V::mul(k, V::set1(3.0)));
    // 2^(-3k) and 2^k from their exponent fields, 1023 - 3k in [3, 2025] and 1023 + k
    const v down =
        V::from_bits(V::template shl<52>(integer_bits<V>(V::sub(V::set1(1023.0), V::mul(k, V::set1(3.0))))));
    const v up = V::from_bits(V::template shl<52>(integer_bits<V>(V::add(V::set1(1023.0), k))));
    const v w_hi = V::mul(ahi, down), w_lo = V::mul(lo, down);
    const v one = V::set1(1.0), zero = V::set1(0.0);
    const v m =
        V::mul(w_hi, V::template where<_CMP_EQ_OQ>(
                         j, zero, one, V::template where<_CMP_EQ_OQ>(j, one, V::set1(0.5), V::set1(0.25))));
    const double* c = _tavrel_cbrt_inv_steps;
    const v cj = V::template where<_CMP_EQ_OQ>(
        j, zero, V::set1(c[0]), V::template where<_CMP_EQ_OQ>(j, one, V::set1(c[1]), V::set1(c[2])));
    const double* p = _tavrel_cbrt_seed_poly;
    v u = V::add(V::mul(m, V::set1(p[4])), V::set1(p[3]));
    u = V::add(V::mul(m, u), V::set1(p[2]));
    u = V::add(V::mul(m, u), V::set1(p[1]));
    u = V::add(V::mul(m, u), V::set1(p[0]));
    u = V::mul(u, cj);
    const v r1 = V::sub(one, V::mul(V::mul(w_hi, u), V::mul(u, u)));
    u = V::add(u, V::mul(u, V::mul(r1, V::set1(1.0 / 3.0))));
    const v wu = V::mul(w_hi, u);
    const v y = V::mul(wu, u);
    const v r = V::sub(one, V::mul(V::mul(wu, u), u));
    const v y0 = V::add(y, V::mul(y, V::mul(r, V::add(V::set1(2.0 / 3.0), V::mul(r, V::set1(5.0 / 9.0))))));
    v a;
    const auto residual = [&](v t) {
      const v sq = V::mul(t, t);
      const v sq_err = tavrel_lanes::product_err<V>(t, t, sq);
      const v cube = V::mul(sq, t);
      const v cube_err = tavrel_lanes::product_err<V>(sq, t, cube);
      a = sq;
      return V::add(V::sub(V::sub(w_hi, cube), cube_err), V::sub(w_lo, V::mul(sq_err, t)));
    };
    const v d0 = residual(y0);
    const v hi = V::add(y0, V::mul(d0, V::mul(V::mul(u, u), V::set1(1.0 / 3.0))));
    const v d = residual(hi);
    const v delta = V::div(d, V::mul(V::set1(3.0), a));
    const v corr = V::sub(delta, V::mul(V::mul(delta, delta), u));
    const v r_hi = V::add(hi, corr);
    const v r_lo = quick_two_sum_err<V>(hi, corr, r_hi);
    special |= V::template cmp_mask<_CMP_NGT_UQ>(V::abs(r_lo), V::mul(V::set1(0x1p-98), r_hi));
    return {V::xor_(V::mul(r_hi, up), sign), V::xor_(V::mul(r_lo, up), sign)};
  }
};

}  // namespace
