// rows_special.h — the vector cores of erf and erfc.
#pragma once

#include "rows_common.h"
#include "rows_exp_log.h"

namespace {

// _tavrel_erf_small for 2^-60 <= hi < 1/2: the series in u = a^2, its double part on u's
// hi, then the double-double steps. Every product is far above 2^-968 (u >= 2^-120, each
// partial sum near its first coefficient), so the fused errors are exact.
template <class V>
inline dd<V> erf_series(dd<V> a) {
  using v = typename V::v;
  const dd<V> u = dd_mul<V>(a, a);
  v q = V::set1(_tavrel_erf_series_d[9]);
  for (int j = 8; j >= 0; --j) q = V::add(V::mul(q, u.hi), V::set1(_tavrel_erf_series_d[j]));
  dd<V> s = {q, V::set1(0.0)};
  for (int j = 11; j >= 0; --j)
    s = tavrel_lanes::dd_add<V>(dd_const<V>(_tavrel_erf_series_dd[j]), dd_mul<V>(s, u));
  return dd_mul<V>(a, s);
}

// _tavrel_erfc_positive for 1/2 <= hi <= 26: the interval from hi's bits, its coefficients
// gathered by lane (row k at k 28 doubles of the double-double table, k 9 of the double
// one, k formed as a double and read back from its bits), G(c + h), x^2 in three parts,
// the exponential's reduction (two-part below z = 1, by the three-part ln 2 from there),
// its polynomial, the product by G and the scaling by 2^(k/16). Flagged: h below 2^-900
// (x next to a midpoint, where g h may leave the exact range of the fused error), a
// product 2 hi lo below 2^-968 with lo != 0, r below 2^-900, and m = floor(k/16) below -1022
// (results the scaling rounds to subnormals; never for hi <= 26).
template <class V>
inline dd<V> erfc_positive(dd<V> a, const exp_core<V>& exp, unsigned& special) {
  using v = typename V::v;
  using iv = typename V::iv;
  const iv top = V::template shr<49>(V::bits(a.hi));
  const v c = V::from_bits(V::ixor(V::template shl<49>(top), V::bits(V::set1(0x1p-1026))));  // bit 48
  const v k_d = V::sub(V::from_bits(V::iadd(top, 0x4338000000000000ll - (1022 << 3))), V::set1(0x1.8p52));
  const iv row_dd = V::iand(integer_bits<V>(V::mul(k_d, V::set1(28.0))), 0xffff);
  const iv row_d = V::iand(integer_bits<V>(V::mul(k_d, V::set1(9.0))), 0xffff);
  v h_lo;
  const v h_hi = two_sum<V>(V::sub(a.hi, c), a.lo, h_lo);
  special |= fused_below<V>(h_hi, 0x1p-900);
  v q = V::gather(&_tavrel_erfcx_d[0][8], row_d);
  for (int j = 7; j >= 0; --j) q = V::add(V::mul(q, h_hi), V::gather(&_tavrel_erfcx_d[0][j], row_d));
  const dd<V> h = {h_hi, h_lo};
  dd<V> g = {q, V::set1(0.0)};
  for (int j = 13; j >= 0; --j)
    g = tavrel_lanes::dd_add<V>(
        {V::gather(&_tavrel_erfcx_dd[0][j][0], row_dd), V::gather(&_tavrel_erfcx_dd[0][j][1], row_dd)},
        dd_mul<V>(g, h));

  const v zero = V::set1(0.0);
  const v two_hi = V::mul(V::set1(2.0), a.hi);
  const v p0 = V::mul(a.hi, a.hi), p1 = V::mul(two_hi, a.lo);
  special |= fused_below<V>(p1) & ~(unsigned)V::eq_mask(a.lo, zero);
  v t[3] = {p0, zero, zero};
  const v terms[] = {tavrel_lanes::product_err<V>(a.hi, a.hi, p0), p1,
                     tavrel_lanes::product_err<V>(two_hi, a.lo, p1), V::mul(a.lo, a.lo)};
  for (v b : terms) acc3<V>(t, b);
  v z3;
  const dd<V> z = acc3_result<V>(t, z3);
  const dd<V> mz = {V::neg(z.hi), V::neg(z.lo)};
  const v k_double = exp_k<V>(mz.hi);
  special |= not_ge<V>(k_double, -16352.0);
  dd<V> r = tavrel_lanes::exp_reduce<V>(mz, k_double);
  const unsigned far = V::template cmp_mask<_CMP_GE_OQ>(z.hi, V::set1(1.0));
  if (far) {
    const dd<V> r_far = reduce_far<V>(mz.hi, dd<V>{mz.lo, V::neg(z3)}, k_double);
    const v one = V::set1(1.0);
    r = {V::template where<_CMP_GE_OQ>(z.hi, one, r_far.hi, r.hi),
         V::template where<_CMP_GE_OQ>(z.hi, one, r_far.lo, r.lo)};
  }
  special |= fused_below<V>(r.hi, 0x1p-900);
  const dd<V> er = tavrel_lanes::exp_poly<V>(r);
  const dd<V> eg = dd_mul<V>(er, g);
  const iv k = integer_bits<V>(k_double);
  const iv i = V::iand(k, 15);
  const dd<V> res = dd_mul<V>(eg, dd<V>{V::lookup(exp.t_hi, i), V::lookup(exp.t_lo, i)});
  const v scale = V::from_bits(V::template shl<52>(V::iadd(V::template shr<4>(k), 1023)));
  return {V::mul(res.hi, scale), V::mul(res.lo, scale)};
}

// The lanes of a below 1/2 through the series and the others through erfc_positive, each
// part run where some lane needs it; the lanes of the other part, and those beyond the
// table, get a harmless value (1/4 or 1) so that no gather leaves the table. *small is the mask of the series
// lanes.
template <class V, class Series, class Table>
inline dd<V> erf_parts(typename V::v a_hi, Series series, Table table, unsigned& small) {
  using v = typename V::v;
  const v half = V::set1(_tavrel_erf_series_limit);
  small = V::template cmp_mask<_CMP_LT_OQ>(a_hi, half);
  dd<V> r = {V::set1(0.0), V::set1(0.0)};
  if (small) {
    const dd<V> s = series(V::template where<_CMP_LT_OQ>(a_hi, half, a_hi, V::set1(0.25)));
    r = s;
  }
  if (!every_lane<V>(small)) {
    // the lanes beyond 26 (flagged), NaN ones included, at 1 too
    const v in_table = V::template where<_CMP_LT_OQ>(a_hi, half, V::set1(1.0), a_hi);
    const dd<V> t = table(V::template where<_CMP_LE_OQ>(in_table, V::set1(26.0), in_table, V::set1(1.0)));
    r = {V::template where<_CMP_LT_OQ>(a_hi, half, r.hi, t.hi),
         V::template where<_CMP_LT_OQ>(a_hi, half, r.lo, t.lo)};
  }
  return r;
}

// tavrel_erf: the pair renormalised by a two-sum, |x| by the sign of its hi, the series
// below 1/2 and 1 - erfc|x| above, the sign put back. Flagged: NaN and infinite halves,
// zeros, |hi| below 2^-60 (the first term alone) and from 8.5 on (+-1 exactly).
template <class V>
struct erf_core {
  exp_core<V> exp;

  TAVREL_KERNEL_FLATTEN dd<V> operator()(dd<V> x, unsigned& special) const {
    using v = typename V::v;
    v a_lo;
    const v s_hi = two_sum<V>(x.hi, x.lo, a_lo);
    const v a_hi = V::abs(s_hi);
    special |= not_le<V>(V::abs(x.lo), 1.0) | not_le<V>(a_hi, 8.0) | not_ge<V>(a_hi, 0x1p-60);
    const v sign = V::xor_(s_hi, a_hi);  // the sign bit of s_hi
    a_lo = V::xor_(a_lo, sign);
    unsigned small;
    const dd<V> r = erf_parts<V>(
        a_hi,
        [&](v h) {
          return erf_series<V>({h, a_lo});
        },
        [&](v h) {
          return dd_sub<V>(dd_double<V>(V::set1(1.0)), erfc_positive<V>({h, a_lo}, exp, special));
        },
        small);
    return {V::xor_(r.hi, sign), V::xor_(r.lo, sign)};
  }
};

// tavrel_erfc: 1 - erf x below |x| = 1/2, erfc x above, 2 - erfc|x| for negative x.
// Flagged: NaN and infinite halves, zeros, |hi| below 2^-60, x above 26 (near and below
// the subnormal results) and at or below -8.5 (2 exactly).
template <class V>
struct erfc_core {
  exp_core<V> exp;

  TAVREL_KERNEL_FLATTEN dd<V> operator()(dd<V> x, unsigned& special) const {
    using v = typename V::v;
    v s_lo;
    const v s_hi = two_sum<V>(x.hi, x.lo, s_lo);
    const v a_hi = V::abs(s_hi);
    special |= not_le<V>(V::abs(x.lo), 1.0) | not_le<V>(s_hi, 26.0) | not_ge<V>(s_hi, -8.0) |
               not_ge<V>(a_hi, 0x1p-60);
    const v sign = V::xor_(s_hi, a_hi);
    const v a_lo = V::xor_(s_lo, sign);
    unsigned small;
    const dd<V> r = erf_parts<V>(
        a_hi,
        [&](v h) {
          return erf_series<V>({h, a_lo});
        },
        [&](v h) {
          return erfc_positive<V>({h, a_lo}, exp, special);
        },
        small);
    const dd<V> signed_r = {V::xor_(r.hi, sign), V::xor_(r.lo, sign)};
    // below 1/2: 1 - (+-erf|x|); above: erfc x, or 2 - erfc|x| for negative x
    const dd<V> one_minus = dd_sub<V>(dd_double<V>(V::set1(1.0)), signed_r);
    const dd<V> two_minus = dd_sub<V>(dd_double<V>(V::set1(2.0)), r);
    const v zero = V::set1(0.0);
    const dd<V> big = {V::template where<_CMP_LT_OQ>(s_hi, zero, two_minus.hi, r.hi),
                       V::template where<_CMP_LT_OQ>(s_hi, zero, two_minus.lo, r.lo)};
    const v half = V::set1(_tavrel_erf_series_limit);
    return {V::template where<_CMP_LT_OQ>(a_hi, half, one_minus.hi, big.hi),
            V::template where<_CMP_LT_OQ>(a_hi, half, one_minus.lo, big.lo)};
  }
};

}  // namespace
