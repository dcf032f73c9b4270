// rows_hyperbolic.h — the vector cores of the hyperbolic sine, cosine and tangent and of
// their inverses.
#pragma once

#include "rows_common.h"
#include "rows_exp_log.h"
#include "rows_short.h"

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

// _tavrel_log_of_pair: the extended logarithm plus its third part. Flagged: u outside
// [2^-980, 2^1022) or a non-finite lo, and what the logarithm flags.
template <class V>
inline dd<V> log_of_pair(dd<V> u, unsigned& special) {
  special |= not_ge<V>(u.hi, 0x1p-980) | V::template cmp_mask<_CMP_NLT_UQ>(u.hi, V::set1(0x1p1022)) |
             not_le<V>(V::abs(u.lo), TAVREL_DBL_MAX);
  typename V::v l3;
  const dd<V> y = log_extended<V>(u, special, l3);
  return tavrel_lanes::dd_add_d<V>(y, l3);
}

// The lanes of `lanes` given their own flags: each path's flags count only where it is
// the lane's path.
template <class V, class Path>
inline void run_path(unsigned lanes, unsigned& special, dd<V>& res, bool first, Path path) {
  if (!lanes) return;
  unsigned flags = 0;
  const dd<V> r = path(flags);
  special |= flags & lanes;
  res = first ? r : select_lanes<V>(lanes, r, res);
}

// tavrel_asinh for 0 < |hi| < 2^54: of |x|, below 1 log1p(|x| + x^2/(1 + sqrt(1 + x^2))),
// from 1 the logarithm of |x| + sqrt(x^2 + 1), the sign put back. Flagged: a zero or NaN
// hi, |hi| from 2^54 on, and what the products, quotient, square root, log1p and
// logarithm flag on a lane's path (tiny x among them).
template <class V>
struct asinh_core {
  TAVREL_KERNEL_FLATTEN dd<V> operator()(dd<V> x, unsigned& special) const {
    using v = typename V::v;
    const v a = V::abs(x.hi);
    special |= V::eq_mask(x.hi, V::set1(0.0)) | V::template cmp_mask<_CMP_NLT_UQ>(a, V::set1(0x1p54));
    const typename V::iv sign = V::bits(x.hi);
    const dd<V> ax = negate_where<V>(sign, x);
    unsigned mul_flags = 0;
    const dd<V> x2 = checked_mul<V>(ax, ax, mul_flags);
    special |= mul_flags;
    const sqrt_core<V> sqrt;
    const unsigned small = V::template cmp_mask<_CMP_LT_OQ>(a, V::set1(1.0));
    const unsigned all = ~0u >> (32 - V::rows);
    dd<V> res = x;
    run_path<V>(small, special, res, true, [&](unsigned& f) {
      const dd<V> w =
          tavrel_lanes::dd_add_d<V>(sqrt(tavrel_lanes::dd_add_d<V>(x2, V::set1(1.0)), f), V::set1(1.0));
      const dd<V> q = checked_div<V>(x2, w, f);
      return log1p_core<V>{}(tavrel_lanes::dd_add<V>(ax, q), f);
    });
    run_path<V>(all & ~small, special, res, small == 0, [&](unsigned& f) {
      const dd<V> s = sqrt(tavrel_lanes::dd_add_d<V>(x2, V::set1(1.0)), f);
      return log_of_pair<V>(tavrel_lanes::dd_add<V>(ax, s), f);
    });
    return negate_where<V>(sign, res);
  }
};

// tavrel_acosh for 1 <= hi < 2^54: below 2 log1p(t + sqrt(t (t + 2))) with t = x - 1 (the
// root with its Newton correction), from 2 the logarithm of x + sqrt(x^2 - 1). Flagged:
// hi outside [1, 2^54) or NaN, a hi of 1 under a negative lo, t (t + 2) below 2^-900
// (x = 1 among them), and what the steps flag on a lane's path.
template <class V>
struct acosh_core {
  TAVREL_KERNEL_FLATTEN dd<V> operator()(dd<V> x, unsigned& special) const {
    special |= not_ge<V>(x.hi, 1.0) | V::template cmp_mask<_CMP_NLT_UQ>(x.hi, V::set1(0x1p54)) |
               (V::eq_mask(x.hi, V::set1(1.0)) & V::gt_mask(V::set1(0.0), x.lo));
    const sqrt_core<V> sqrt;
    const unsigned near = V::template cmp_mask<_CMP_LT_OQ>(x.hi, V::set1(2.0));
    const unsigned all = ~0u >> (32 - V::rows);
    dd<V> res = x;
    run_path<V>(near, special, res, true, [&](unsigned& f) {
      const dd<V> t = tavrel_lanes::dd_add_d<V>(x, V::set1(-1.0));
      const dd<V> w = checked_mul<V>(t, tavrel_lanes::dd_add_d<V>(t, V::set1(2.0)), f);
      f |= not_ge<V>(w.hi, 0x1p-900);  // the scalar function's uncorrected root
      const dd<V> s = sqrt(w, f);
      const typename V::v residual = dd_sub<V>(w, checked_mul<V>(s, s, f)).hi;
      const dd<V> root = tavrel_lanes::dd_add_d<V>(s, V::div(residual, V::mul(V::set1(2.0), s.hi)));
      return log1p_core<V>{}(tavrel_lanes::dd_add<V>(t, root), f);
    });
    run_path<V>(all & ~near, special, res, near == 0, [&](unsigned& f) {
      const dd<V> w = tavrel_lanes::dd_add_d<V>(checked_mul<V>(x, x, f), V::set1(-1.0));
      return log_of_pair<V>(tavrel_lanes::dd_add<V>(x, sqrt(w, f)), f);
    });
    return res;
  }
};

// tavrel_atanh for 0 < |hi| < 1: log1p(2|x|/(1 - |x|))/2, the sign put back. Flagged: a
// zero hi, |hi| >= 1 or NaN, 1 - |x| below 2^-1000 (the scalar function's other form),
// and what the quotient and log1p flag (tiny x among them).
template <class V>
struct atanh_core {
  TAVREL_KERNEL_FLATTEN dd<V> operator()(dd<V> x, unsigned& special) const {
    using v = typename V::v;
    special |= V::eq_mask(x.hi, V::set1(0.0)) | V::template cmp_mask<_CMP_NLT_UQ>(V::abs(x.hi), V::set1(1.0));
    const typename V::iv sign = V::bits(x.hi);
    const dd<V> ax = negate_where<V>(sign, x);
    const dd<V> d = dd_sub<V>(dd_double<V>(V::set1(1.0)), ax);
    special |= not_ge<V>(d.hi, 0x1p-1000);
    const dd<V> y = checked_div<V>(dd<V>{V::add(ax.hi, ax.hi), V::add(ax.lo, ax.lo)}, d, special);
    const dd<V> l = log1p_core<V>{}(y, special);
    const v half = V::set1(0.5);
    return negate_where<V>(sign, dd<V>{V::mul(l.hi, half), V::mul(l.lo, half)});
  }
};

}  // namespace
