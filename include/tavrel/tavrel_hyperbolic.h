// tavrel_hyperbolic.h — hyperbolic sine, cosine and tangent of double-double values.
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
