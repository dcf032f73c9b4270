// rows_hyperbolic.h — the vector cores of the hyperbolic sine, cosine and tangent.
#pragma once

#include "rows_common.h"
#include "rows_exp_log.h"

namespace {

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

}  // namespace
