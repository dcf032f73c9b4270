// tavrel_parts.h — the parts of a double-double: its binary fraction and exponent
// (frexp), its scaling by a power of two (ldexp), its fractional and integral parts (modf).
#pragma once

#include <float.h>
#include <math.h>

#include "tavrel_math_common.h"
#include "tavrel_rounding.h"

// ---------------------------------------------------------------------------------------
// The public functions

// m with x = m 2^*e, where m's hi lies in [0.5, 1) (hi is frexp's fraction of x's hi, and
// *e its exponent) and m's lo is x's lo scaled by the same power; so m itself may lie just
// below 0.5 when hi is 0.5 and lo is negative. Exact unless lo has bits below 2^(*e - 1075),
// which only a pair whose low half is more than about 1020 binades below its high half has
// (those bits are rounded away, as ldexp rounds). A hand-packed (0, lo) is taken as lo.
// +-0 gives (+-0, +0) and *e = 0; +-inf gives (+-inf, +0) and NaN gives NaN, both with
// *e = 0.
static inline tavrel tavrel_frexp(tavrel x, int* e);

// x 2^n. Each half is scaled by ldexp, so the result is exact while the scaled low half
// stays a normal double (or zero); below that each half rounds on its own grid, ties to
// even, and the pair is renormalised: an absolute error of at most 2^-1074, within
// 2^-106 relative for results from 2^-969 up. A high half past DBL_MAX gives (+-inf, +0);
// +-inf gives (+-inf, +0), NaN gives NaN; a zero keeps its sign. Any n is allowed.
static inline tavrel tavrel_ldexp(tavrel x, int n);

// The fractional part of x, x - trunc(x), with its integral part trunc(x) to *ip; both
// exact and both with x's sign (a zero part is a zero of that sign, its lo +0), as C's modf.
// +-inf gives +-0 with *ip = +-inf; NaN gives NaN in both.
static inline tavrel tavrel_modf(tavrel x, tavrel* ip);

// ---------------------------------------------------------------------------------------
// Their definitions

static inline tavrel tavrel_frexp(tavrel x, int* e) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  *e = 0;
  if (hi == 0.0 && lo != 0.0 && !isnan(lo) && !_tavrel_is_inf_double(lo)) {  // a hand-packed (0, lo) is lo
    hi = lo;
    lo = 0.0;
  }
  if (hi == 0.0 || isnan(hi) || _tavrel_is_inf_double(hi)) return tavrel_from_hi_lo(hi, 0.0);
  const double m = frexp(hi, e);
  return tavrel_from_hi_lo(m, ldexp(lo, -*e));
}

static inline tavrel tavrel_ldexp(tavrel x, int n) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  if (isnan(hi) || _tavrel_is_inf_double(hi)) return tavrel_from_hi_lo(hi, 0.0);
  const double shi = _tavrel_ldexp(hi, n);
  if (_tavrel_is_inf_double(shi)) return tavrel_from_hi_lo(shi, 0.0);
  const double slo = _tavrel_ldexp(lo, n);
  if (!(fabs(shi) < DBL_MIN)) return tavrel_from_hi_lo(shi, slo);
  // Rounded into the subnormal range, the halves may overlap: renormalised by a quick
  // two-sum (exact: |shi| >= |slo|, both on the grid of 2^-1074). A zero sum keeps shi.
  const double s = shi + slo;
  if (s == 0.0) return tavrel_from_hi_lo(shi, 0.0);
  return tavrel_from_hi_lo(s, _tavrel_quick_two_sum_err(shi, slo, s) + 0.0);
}

static inline tavrel tavrel_modf(tavrel x, tavrel* ip) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  if (isnan(hi) || isnan(lo)) {
    *ip = tavrel_from_hi_lo(hi + lo, hi + lo);
    return *ip;
  }
  if (_tavrel_is_inf_double(hi)) {
    *ip = tavrel_from_hi_lo(hi, 0.0);
    return tavrel_from_hi_lo(copysign(0.0, hi), 0.0);
  }
  const double thi = trunc(hi);
  double fhi, flo, ilo;
  if (thi != hi) {
    // |hi - thi| is exact and at least ulp(hi) > 2 |lo|, so the fraction (hi - thi) + lo,
    // formed exactly by a quick two-sum, keeps hi's sign; the integral part is thi.
    const double d = hi - thi;
    fhi = d + lo;
    flo = _tavrel_quick_two_sum_err(d, lo, fhi);
    ilo = 0.0;
  } else {
    // An integral hi: the integral part of lo toward zero of the whole value (floor for a
    // positive hi, ceil for a negative one, as tavrel_trunc), and lo less it by a two-sum
    // (1 + lo may need more than 53 bits).
    ilo = hi > 0.0 ? floor(lo) : hi < 0.0 ? ceil(lo) : trunc(lo);
    fhi = lo - ilo;
    flo = _tavrel_two_diff_err(lo, ilo, fhi);
  }
  const double ihi = thi + ilo;
  const double ierr = _tavrel_quick_two_sum_err(thi, ilo, ihi);
  *ip = tavrel_from_hi_lo(ihi == 0.0 ? copysign(0.0, hi) : ihi, ierr + 0.0);
  return tavrel_from_hi_lo(fhi == 0.0 ? copysign(0.0, hi) : fhi, flo + 0.0);
}
