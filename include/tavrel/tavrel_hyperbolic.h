// tavrel_hyperbolic.h — hyperbolic sine, cosine and tangent of double-double values, and
// their inverses.
#pragma once

#include <math.h>
#include <stdint.h>

#include "tavrel_exp_log.h"
#include "tavrel_trig.h"

// One exponential e^x and its reciprocal e^-x; below 2^-3, where e^x - e^-x would cancel
// (its error grows as about 2^-102/|x|), sinh and tanh use Taylor polynomials instead:
// sinh x = x(1 + t S(t)) and cosh x = 1 + t C(t) with S and C of degree 8 in t = x^2
// (tanh = sinh/cosh), and below 2^-15 (tanh: 2^-16) the short series x + x^3/6 + x^5/120
// and x - x^3/3 + (2/15) x^5, whose first omitted term is below 2^-100 of the sum
// there. Where e^x or e^-x leaves the double range (|x| beyond about 709.78), e^-|x| is
// negligible beside e^|x|: sinh and cosh become +-e^(|x| - ln 2), finite up to |x| of
// about 710.4758, and tanh is +-1. Below -672 the low half of e^x would be subnormal, so
// sinh and cosh are taken from -x by their parity. No argument other than NaN gives NaN;
// a NaN argument comes back itself; sinh and tanh keep the sign of a zero.

// ---------------------------------------------------------------------------------------
// The public functions

// sinh x to *s and cosh x to *c from one exponential e^x and its reciprocal; tavrel_sinh
// and tavrel_cosh are this function with one of the two asked for, so a caller that
// needs both gets the same bits at about the cost of one. Either pointer may be null:
// the work that only it needs (the series of sinh, the sum of cosh) is then skipped.
static inline void tavrel_sinhcosh(tavrel x, tavrel* s, tavrel* c);

// sinh x (tavrel_sinhcosh without the cosine).
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   [-1,1] 64; |x|[1e-4,1e-1] 16; [-650,650] 32; [-709,-650] 16; +-[709.8,710.4] 32; edge 32.
static inline tavrel tavrel_sinh(tavrel x);

// cosh x (tavrel_sinhcosh without the sine).
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   [-1,1] 8; [-650,650] 32; [-709,-650] 16; +-[709.8,710.4] 32; edge 32.
static inline tavrel tavrel_cosh(tavrel x);

// tanh x = sinh x / cosh x, +-1 where e^|x| overflows.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   [-1,1] 64; |x|[1e-4,1e-1] 16; [-20,20] 64.
static inline tavrel tavrel_tanh(tavrel x);

// asinh x = ln(x + sqrt(x^2 + 1)), odd: for |x| < 1 as log1p(|x| + x^2/(1 + sqrt(1 +
// x^2))), whose terms are all positive, so the relative accuracy holds down to the
// tiniest x; from 1 the logarithm of x + sqrt(x^2 + 1) itself; from 2^54, where
// sqrt(x^2 + 1) is x to below 2^-108, ln x + ln 2, so that x^2 is never formed there.
// NaN gives the NaN result, +-inf gives +-inf, and a zero keeps its sign.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   |x|[1e-300,1) 8; |x|[1,1e16] 8; |x|[1e16,1e308] 8; edge 8.
static inline tavrel tavrel_asinh(tavrel x);

// acosh x = ln(x + sqrt(x^2 - 1)) for x >= 1: below 2 as log1p(t + sqrt(t (t + 2))) with
// t = x - 1 formed exactly (hi - 1 is exact by Sterbenz's lemma), so that next to 1,
// where acosh x is about sqrt(2t), no digit of t is lost; from 2 the logarithm of
// x + sqrt(x^2 - 1); from 2^54 ln x + ln 2. acosh(1) = +0, x < 1 (a hi of 1 under a
// negative lo included) and NaN give the NaN result, +inf gives +inf.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   [1,2] 16; [2,1e16] 8; [1e16,1e308] 8; edge 16.
static inline tavrel tavrel_acosh(tavrel x);

// atanh x = log1p(2|x|/(1 - |x|))/2, odd: 1 - |x| is an exact pair from |x| = 1/2 on
// (Sterbenz's lemma, then a two-sum with lo) and below 1/2 within 2^-106 of itself, where
// log1p damps its error, so the relative accuracy holds from the tiniest x up to 1. Where
// 1 - |x| is below 2^-1000 the quotient would overflow, and atanh x = (log1p|x| - ln(1 -
// |x|))/2 instead. +-1 gives +-inf, |x| > 1 and NaN the NaN result, and a zero keeps its
// sign.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   |x|[1e-300,0.5) 8; |x|[0.5,1) 8; edge 8.
static inline tavrel tavrel_atanh(tavrel x);

// ---------------------------------------------------------------------------------------
// Their definitions and the steps they share

// e^(|x| - ln 2) = e^|x| / 2 without forming e^|x|, which may overflow.
static inline tavrel _tavrel_half_exp_abs(tavrel x, double hi) {
  const tavrel abs_x = hi > 0.0 ? x : tavrel_neg(x);
  return tavrel_exp(_tavrel_sub_quick(abs_x, _tavrel_from_raw(_tavrel_ln2_raw)));
}

// True when e^x or e^-x has left the double range (the reciprocal of a subnormal e^x
// overflows too).
static inline int _tavrel_exp_pair_out_of_range(tavrel ex, tavrel emx) {
  return _tavrel_is_inf_double(_mm_cvtsd_f64(ex)) || _tavrel_is_inf_double(_mm_cvtsd_f64(emx));
}

// Bounds of the three ways to sinh x and tanh x (see above).
static const double _tavrel_sinh_poly_limit = 0x1p-3;
static const double _tavrel_sinh_series_limit = 0x1p-15;
static const double _tavrel_tanh_series_limit = 0x1p-16;

// sinh x for |x| < 2^-3 by the Taylor polynomials (tavrel_lanes::sinhcosh_poly_paired
// in t = x^2), and cosh x to *cosh_x when it is not null. The error stays below a few
// units of 2^-106 in each: every term after 1 is below 2^-7 of it.
static inline TAVREL_INLINE tavrel _tavrel_sinh_by_poly(tavrel x, tavrel* cosh_x) {
  double t_hi, t_lo;
  tavrel_extract(tavrel_mul(x, x), &t_hi, &t_lo);
  const tavrel_lanes::dd<tavrel_lanes::sse2_lanes> h = tavrel_lanes::sinhcosh_poly_paired(t_hi, t_lo);
  if (cosh_x) *cosh_x = _mm_unpackhi_pd(h.hi, h.lo);
  return tavrel_mul(x, _mm_unpacklo_pd(h.hi, h.lo));
}

// The end of tavrel_sinhcosh: sinh x and cosh x from ex = e^x (e^-x when mirrored, for
// x below -672) and its reciprocal.
static inline TAVREL_INLINE void _tavrel_sinhcosh_from_exp(tavrel x, double hi, int mirrored, tavrel ex,
                                                           tavrel* s, tavrel* c) {
  const tavrel emx = tavrel_div(tavrel_from_double(1.0), ex);
  if (_tavrel_exp_pair_out_of_range(ex, emx)) {
    const tavrel h = _tavrel_half_exp_abs(x, hi);
    if (c) *c = h;
    if (s) {
      if (_tavrel_is_inf_double(_mm_cvtsd_f64(h)))
        *s = tavrel_from_hi_lo(hi > 0.0 ? INFINITY : -INFINITY, 0.0);
      else
        *s = hi > 0.0 ? h : tavrel_neg(h);
    }
    return;
  }
  if (c) *c = tavrel_mul(_tavrel_add_quick(ex, emx), tavrel_from_double(0.5));
  if (s) {
    const tavrel sh = tavrel_mul(_tavrel_sub_quick(ex, emx), tavrel_from_double(0.5));
    *s = mirrored ? tavrel_neg(sh) : sh;
  }
}

static inline void tavrel_sinhcosh(tavrel x, tavrel* s, tavrel* c) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  if (isnan(hi) || _tavrel_is_inf_double(hi)) {
    if (s) *s = x;
    if (c) *c = isnan(hi) ? x : tavrel_from_hi_lo(INFINITY, 0.0);
    return;
  }
  // Below -672 both come from e^-x: sinh by its oddness, cosh by its evenness.
  const int mirrored = hi < -672.0;
  if (s && fabs(hi) < _tavrel_sinh_poly_limit) {
    if (hi == 0.0 && lo == 0.0) {
      *s = x;
    } else if (fabs(hi) >= _tavrel_sinh_series_limit) {
      *s = _tavrel_sinh_by_poly(x, NULL);
    } else {
      const tavrel x2 = tavrel_mul(x, x);
      const tavrel x3 = tavrel_mul(x2, x);
      const tavrel x5 = tavrel_mul(x3, x2);
      const tavrel term2 = tavrel_div(x3, tavrel_from_double(6.0));
      const tavrel term3 = tavrel_div(x5, tavrel_from_double(120.0));
      *s = _tavrel_add_quick(_tavrel_add_quick(x, term2), term3);
    }
    if (!c) return;
    s = NULL;
  }
  _tavrel_sinhcosh_from_exp(x, hi, mirrored, tavrel_exp(mirrored ? tavrel_neg(x) : x), s, c);
}

// sinh y by the Taylor polynomial, out of line: the small arguments of
// _tavrel_sincos_sinhcosh, kept from growing its common path.
static inline TAVREL_COLD tavrel _tavrel_sinh_apart(tavrel y) { return _tavrel_sinh_by_poly(y, NULL); }

// The two functions one after the other, out of line: the rare arguments of
// _tavrel_sincos_sinhcosh, kept from growing each of its callers.
static inline TAVREL_COLD void _tavrel_sincos_sinhcosh_apart(tavrel x, tavrel y, tavrel* s, tavrel* c,
                                                             tavrel* sh, tavrel* ch) {
  tavrel_sincos(x, s, c);
  tavrel_sinhcosh(y, sh, ch);
}

// tavrel_sincos(x, s, c) and tavrel_sinhcosh(y, sh, ch) with the same bits, faster than
// one after the other: the two computations are independent chains of dependent
// double-double operations, which the processor overlaps only in part when they run in
// sequence. Here both reductions come first, then the sine and cosine polynomials and
// the exponential's run side by side (tavrel_lanes::sincos_exp_poly), then both ends.
// Every step is the one the single functions take, so only the order of independent
// operations changes. This is their common case: x finite and non-zero, and
// 2^-15 <= |y| <= 672, where sinhcosh takes neither its short series nor e^-y, e^y is
// within range and the reduced |r| < 1 (up to about (ln 2)/32 for a normalised y); other
// arguments go through the two functions. Below 2^-3 sinh y comes from its Taylor
// polynomial after the rest, as in sinhcosh.
static inline void _tavrel_sincos_sinhcosh(tavrel x, tavrel y, tavrel* s, tavrel* c, tavrel* sh, tavrel* ch) {
  double x_hi, x_lo, y_hi, y_lo;
  tavrel_extract(x, &x_hi, &x_lo);
  tavrel_extract(y, &y_hi, &y_lo);
  const double y_abs = fabs(y_hi);
  // A NaN in x fails the first comparison, a NaN y_hi the last.
  if (__builtin_expect(
          !(fabs(x_hi) <= TAVREL_DBL_MAX && fabs(x_lo) <= TAVREL_DBL_MAX && (x_hi != 0.0 || x_lo != 0.0) &&
            y_abs >= _tavrel_sinh_series_limit && y_abs <= 672.0),
          0)) {
    _tavrel_sincos_sinhcosh_apart(x, y, s, c, sh, ch);
    return;
  }
  tavrel r;
  int q;
  int64_t k;
  const int large = _tavrel_sincos_reduce(x, x_hi, &r, &q);
  const tavrel ry = _tavrel_exp_reduce(y_hi, y_lo, &k);
  double ry_hi, ry_lo;
  tavrel_extract(ry, &ry_hi, &ry_lo);
  // A large |x| or one near a multiple of pi/2 (the exact reduction), or an unnormalised
  // y (a large or NaN lo) with |r| >= 1 or NaN.
  if (__builtin_expect(large || !(fabs(ry_hi) < 1.0), 0)) {
    _tavrel_sincos_sinhcosh_apart(x, y, s, c, sh, ch);
    return;
  }
  const tavrel rsq = tavrel_mul(r, r);
  double rsq_hi, rsq_lo;
  tavrel_extract(rsq, &rsq_hi, &rsq_lo);
  tavrel_lanes::dd<tavrel_lanes::sse2_lanes> h, e;
  tavrel_lanes::sincos_exp_poly(rsq_hi, rsq_lo, ry_hi, ry_lo, &h, &e);
  _tavrel_sincos_finish(r, q, h, s, c);
  _tavrel_sinhcosh_from_exp(y, y_hi, 0, _tavrel_exp_scale(_mm_unpacklo_pd(e.hi, e.lo), k), sh, ch);
  if (__builtin_expect(y_abs < _tavrel_sinh_poly_limit, 0) && sh) *sh = _tavrel_sinh_apart(y);
}

static inline tavrel tavrel_sinh(tavrel x) {
  tavrel s;
  tavrel_sinhcosh(x, &s, NULL);
  return s;
}

static inline tavrel tavrel_cosh(tavrel x) {
  tavrel c;
  tavrel_sinhcosh(x, NULL, &c);
  return c;
}

static inline tavrel tavrel_tanh(tavrel x) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  if (isnan(hi)) return x;
  if (_tavrel_is_inf_double(hi)) return tavrel_from_double(hi > 0.0 ? 1.0 : -1.0);
  if (fabs(hi) < _tavrel_sinh_poly_limit) {
    if (hi == 0.0 && lo == 0.0) return x;
    if (fabs(hi) >= _tavrel_tanh_series_limit) {
      tavrel c;
      const tavrel sh = _tavrel_sinh_by_poly(x, &c);
      return tavrel_div(sh, c);
    }
    const tavrel x2 = tavrel_mul(x, x);
    const tavrel x3 = tavrel_mul(x2, x);
    const tavrel x5 = tavrel_mul(x3, x2);
    const tavrel term2 = tavrel_div(x3, tavrel_from_double(-3.0));
    const tavrel term3 = tavrel_mul(x5, tavrel_from_double(0.13333333333333333));  // 2/15, 0x3fc1111111111111
    return _tavrel_add_quick(_tavrel_add_quick(x, term2), term3);
  }
  const tavrel ex = tavrel_exp(x);
  const tavrel emx = tavrel_div(tavrel_from_double(1.0), ex);
  if (_tavrel_exp_pair_out_of_range(ex, emx)) return tavrel_from_double(hi > 0.0 ? 1.0 : -1.0);
  return tavrel_div(_tavrel_sub_quick(ex, emx), _tavrel_add_quick(ex, emx));
}

// ---------------------------------------------------------------------------------------
// The inverse functions

// ln y: for a positive finite hi and a finite lo the table-driven logarithm of pow
// (about 2^-112 relative, as three parts), its third part added with the last rounding;
// the rest (from unnormalised arguments: NaN or infinite parts) by tavrel_log.
static inline tavrel _tavrel_log_of_pair(tavrel y) {
  double hi, lo, third;
  tavrel_extract(y, &hi, &lo);
  if (__builtin_expect(!(hi > 0.0 && hi <= TAVREL_DBL_MAX && fabs(lo) <= TAVREL_DBL_MAX), 0))
    return tavrel_log(y);
  const tavrel r = _tavrel_log_extended(hi, lo, &third);
  return tavrel_add_d(r, third);
}

// ln x + ln 2 = ln(2x) for a positive finite hi >= 2^54 (2x may overflow). The error of
// the ln 2 pair (2^-107 of it) is below 2^-112 of the result, which is at least 38.
static inline TAVREL_COLD tavrel _tavrel_log_of_twice(tavrel x) {
  return _tavrel_add_quick(_tavrel_log_of_pair(x), _tavrel_from_raw(_tavrel_ln2_raw));
}

// asinh and acosh of the pairs whose |hi| is 2^54 or more, infinite or NaN; odd gives
// asinh's sign, and acosh of a negative hi is NaN.
static inline TAVREL_COLD tavrel _tavrel_arc_hyperbolic_far(tavrel x, double hi, double lo, int odd) {
  if (isnan(hi) || isnan(lo)) return _tavrel_nan_result();
  if (!odd && hi < 0.0) return _tavrel_nan_result();
  const int negative = hi < 0.0;
  if (_tavrel_is_inf_double(hi)) return tavrel_from_hi_lo(hi, 0.0);
  const tavrel r = _tavrel_log_of_twice(negative ? tavrel_neg(x) : x);
  return negative ? tavrel_neg(r) : r;
}

static inline tavrel tavrel_asinh(tavrel x) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  const double a = fabs(hi);
  if (__builtin_expect(!(a < 0x1p+54), 0)) return _tavrel_arc_hyperbolic_far(x, hi, lo, 1);
  if (hi == 0.0 && lo == 0.0) return x;
  const tavrel ax = hi < 0.0 ? tavrel_neg(x) : x;
  const tavrel x2 = tavrel_mul(ax, ax);
  tavrel r;
  if (a < 1.0) {
    const tavrel q = tavrel_div(x2, tavrel_add_d(tavrel_sqrt(tavrel_add_d(x2, 1.0)), 1.0));
    r = tavrel_log1p(_tavrel_add_quick(ax, q));
  } else {
    r = _tavrel_log_of_pair(_tavrel_add_quick(ax, tavrel_sqrt(tavrel_add_d(x2, 1.0))));
  }
  return hi < 0.0 ? tavrel_neg(r) : r;
}

static inline tavrel tavrel_acosh(tavrel x) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  if (__builtin_expect(!(hi >= 1.0 && hi < 0x1p+54), 0)) {
    if (hi < 1.0) return _tavrel_nan_result();
    return _tavrel_arc_hyperbolic_far(x, hi, lo, 0);
  }
  if (hi == 1.0 && lo < 0.0) return _tavrel_nan_result();
  if (hi < 2.0) {
    const tavrel t = tavrel_add_d(x, -1.0);  // exact
    return tavrel_log1p(_tavrel_add_quick(t, tavrel_sqrt(tavrel_mul(t, tavrel_add_d(t, 2.0)))));
  }
  return _tavrel_log_of_pair(_tavrel_add_quick(x, tavrel_sqrt(tavrel_add_d(tavrel_mul(x, x), -1.0))));
}

// atanh of |x| = ax where d = 1 - ax is below 2^-1000: (log1p(ax) - ln d)/2, both terms
// positive (ax > 1/2, ln d < -693).
static inline TAVREL_COLD tavrel _tavrel_atanh_next_to_one(tavrel ax, tavrel d) {
  const tavrel r = _tavrel_sub_quick(tavrel_log1p(ax), _tavrel_log_of_pair(d));
  return _mm_mul_pd(r, _mm_set1_pd(0.5));
}

// atanh of the pairs with |hi| >= 1 or NaN: +-1 (lo = 0) gives +-inf, a hi of +-1 under
// a lo toward zero is below 1 in magnitude, and the rest is NaN.
static inline TAVREL_COLD tavrel _tavrel_atanh_edge(double hi, double lo) {
  if (fabs(hi) == 1.0 && lo == 0.0) return tavrel_from_hi_lo(hi > 0.0 ? INFINITY : -INFINITY, 0.0);
  if (fabs(hi) == 1.0 && (hi > 0.0 ? lo < 0.0 : lo > 0.0)) {
    const tavrel ax = tavrel_from_hi_lo(1.0, -fabs(lo));
    const tavrel d = tavrel_from_double(fabs(lo));  // 1 - ax exactly
    const tavrel r = fabs(lo) < 0x1p-1000
                         ? _tavrel_atanh_next_to_one(ax, d)
                         : _mm_mul_pd(tavrel_log1p(tavrel_div(_mm_add_pd(ax, ax), d)), _mm_set1_pd(0.5));
    return hi > 0.0 ? r : tavrel_neg(r);
  }
  return _tavrel_nan_result();
}

static inline tavrel tavrel_atanh(tavrel x) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  if (__builtin_expect(!(fabs(hi) < 1.0), 0)) return _tavrel_atanh_edge(hi, lo);
  if (hi == 0.0 && lo == 0.0) return x;
  const tavrel ax = hi < 0.0 ? tavrel_neg(x) : x;
  const tavrel d = tavrel_sub(tavrel_from_double(1.0), ax);
  double d_hi, d_lo;
  tavrel_extract(d, &d_hi, &d_lo);
  tavrel r;
  if (__builtin_expect(d_hi < 0x1p-1000, 0))
    r = _tavrel_atanh_next_to_one(ax, d);
  else
    r = _mm_mul_pd(tavrel_log1p(tavrel_div(_mm_add_pd(ax, ax), d)), _mm_set1_pd(0.5));
  return hi < 0.0 ? tavrel_neg(r) : r;
}
