// tavrel_exact.h — the exact utilities: sign transfer, sign test, NaN-ignoring minimum and
// maximum, positive difference, the neighbouring value of a double-double, and the
// conjugate and projection of a real value.
#pragma once

#include <float.h>
#include <math.h>

#include "tavrel_math_common.h"
#include "tavrel_utils.h"

// Each decides on the value hi + lo: the sign of a pair is the sign of its hi, that of a
// zero pair included. Every result but fdim's is exact (an argument, or a pair whose halves
// are exact doubles); fdim's difference is tavrel_sub's.

// ---------------------------------------------------------------------------------------
// The public functions

// |x| with the sign bit of y's hi (a NaN's sign bit included), as C's copysign: both halves
// of x flip together when the signs differ, so the value is exactly -x.
static inline tavrel tavrel_copysign(tavrel x, tavrel y);

// 1 when the sign bit of x's hi is set (-0 and a NaN with its sign bit included), else 0.
static inline int tavrel_signbit(tavrel x);

// The smaller of x and y, returned unchanged (both halves); a NaN in either half of an
// argument counts as missing, so the other is returned ((NaN, 0) when both are).
// fmin(-0, +0) is -0 either way round, as IEEE 754's minimumNumber.
static inline tavrel tavrel_fmin(tavrel x, tavrel y);

// The larger of x and y, as fmin: fmax(-0, +0) is +0 either way round.
static inline tavrel tavrel_fmax(tavrel x, tavrel y);

// x - y when x > y, +0 otherwise; NaN when either is NaN. The difference is tavrel_sub's
// (overflowing to +inf, as C's fdim), so its bound is sub's.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   [-10,10]^2 36.
static inline tavrel tavrel_fdim(tavrel x, tavrel y);

// The neighbour of x in the direction of y on the grid of 107-bit values (see "The grid of
// nextafter" below): the least grid value above x when y > x, the greatest below x when
// y < x. x == y gives y (so nextafter(-0, +0) is +0); a NaN gives NaN. Zero steps to
// +-2^-1074 and +-2^-1074 to a zero of its own sign, as in C; the largest pair (DBL_MAX,
// 2^970 - 2^917) steps up to +inf, and +-inf to the largest pair of its sign. A zero low
// half of the result is +0. A pair off the grid steps to the nearest grid point on y's side.
static inline tavrel tavrel_nextafter(tavrel x, tavrel y);

// The conjugate of x as the complex number x + i0: x itself, both halves unchanged.
static inline tavrel tavrel_conj(tavrel x);

// The projection of x as the complex number x + i0 onto the Riemann sphere (C's cproj):
// x itself, both halves unchanged, but +inf for +-inf (hi).
static inline tavrel tavrel_proj(tavrel x);

// ---------------------------------------------------------------------------------------
// Sign and order

static inline tavrel tavrel_copysign(tavrel x, tavrel y) {
  double xhi, xlo, yhi, ylo;
  tavrel_extract(x, &xhi, &xlo);
  tavrel_extract(y, &yhi, &ylo);
  if (signbit(xhi) == signbit(yhi)) return x;
  return tavrel_from_hi_lo(-xhi, -xlo);
}

static inline int tavrel_signbit(tavrel x) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  return signbit(hi) ? 1 : 0;
}

// A NaN in either half counts as missing, as the predicates treat it as unordered.
static inline int _tavrel_is_missing(tavrel x) { return _tavrel_unordered(x, x); }

// The choice between x and y when neither is missing and they are equal in value: a zero
// pair of each sign picks the one whose hi has the wanted sign bit.
static inline tavrel _tavrel_pick_zero_sign(tavrel x, tavrel y, int negative) {
  return tavrel_signbit(x) == negative ? x : y;
}

static inline tavrel tavrel_fmin(tavrel x, tavrel y) {
  if (_tavrel_is_missing(x)) return _tavrel_is_missing(y) ? _tavrel_nan_result() : y;
  if (_tavrel_is_missing(y)) return x;
  if (tavrel_lt(x, y)) return x;
  if (tavrel_lt(y, x)) return y;
  return _tavrel_pick_zero_sign(x, y, 1);
}

static inline tavrel tavrel_fmax(tavrel x, tavrel y) {
  if (_tavrel_is_missing(x)) return _tavrel_is_missing(y) ? _tavrel_nan_result() : y;
  if (_tavrel_is_missing(y)) return x;
  if (tavrel_gt(x, y)) return x;
  if (tavrel_gt(y, x)) return y;
  return _tavrel_pick_zero_sign(x, y, 0);
}

static inline tavrel tavrel_fdim(tavrel x, tavrel y) {
  if (_tavrel_is_missing(x) || _tavrel_is_missing(y)) return _tavrel_nan_result();
  if (tavrel_gt(x, y)) return tavrel_sub(x, y);
  return tavrel_from_hi_lo(0.0, 0.0);
}

// ---------------------------------------------------------------------------------------
// The grid of nextafter
//
// G is the set of values m 2^f with m an integer, |m| < 2^107 and f >= -1074, up to the
// largest pair: the binary format of 107-bit significands whose last bit is never below
// the smallest subnormal. Within the binade [2^E, 2^(E+1)] its points are the multiples of
// q(E) = 2^max(E - 106, -1074), one unit of 2^-106 relative to the binade.
//
// Every point v of G is a double-double: hi = RN(v) is a multiple of q (ulp(hi) >= 2^(E-52)
// >= q, and q divides 2^(E+1)), so lo = v - hi is a multiple of q with |lo| <= ulp(hi)/2
// <= 2^53 q, a double. Finer does not work: with steps of 2^(E-107) the pair
// 2^E + (2^54 - 1) 2^(E-107) needs a 54-bit low half. So G is the finest uniform grid per
// binade all of whose points are double-doubles; every double is in it. The pair
// (DBL_MAX, 2^970 - 2^917) is its largest point: the next multiple of 2^917 rounds hi to
// 2^1024.
//
// Up (y > x): with v = hi + lo (renormalised exactly by a two-sum), let q be the grid step
// just above v: that of the binade of the values in (v, v + eps). The least point of G
// above v is (floor(v / q) + 1) q, which lies in the same closed binade and so is in G;
// no point of G lies strictly between v and it, since G's points there are multiples of
// q. hi is a multiple of q (above), so floor(v / q) q = hi + floor(lo / q) q: the step
// moves lo only, t = (floor(lo / q) + 1) q, an integer multiple of q of at most 2^53 + 1
// units, and the result is hi + t renormalised by a two-sum, exact because hi + t is a
// point of G and so a double-double. Down is -up(-x).

// The largest pair: DBL_MAX with the largest low half that leaves hi rounded to DBL_MAX.
static inline tavrel _tavrel_largest_pair(double sign) {
  return tavrel_from_hi_lo(copysign(DBL_MAX, sign), copysign(0x1.fffffffffffffp+969, sign));
}

// The exponent f of the grid step q = 2^f on the values just above v = hi + lo (hi =
// RN(v)). For v > 0 they lie in v's own binade; for v < 0 their magnitudes lie just below
// |v|, in the binade below when |v| is a power of two or hi is one and lo pulls |v| under it.
static inline int _tavrel_step_exponent_above(double hi, double lo) {
  if (hi == 0.0) return -1074;
  int e;
  const double m = frexp(fabs(hi), &e);  // |hi| = m 2^e, m in [1/2, 1)
  int binade = e - 1;
  if (m == 0.5) {
    // |hi| = 2^binade: the values just above v have magnitude below it when v < 0 and
    // lo >= 0 (|v| <= |hi|), or v > 0 and lo < 0 (v < hi).
    const int below = hi < 0.0 ? !(lo < 0.0) : lo < 0.0;
    binade -= below;
  }
  return binade - 106 < -1074 ? -1074 : binade - 106;
}

// The least point of G above the finite value hi + lo (a normalised pair).
static inline tavrel _tavrel_next_up(double hi, double lo) {
  const int f = _tavrel_step_exponent_above(hi, lo);
  // lo / q is exact (|lo| <= 2^53 q), and so is t = (floor(lo / q) + 1) q, an integer of
  // at most 2^53 + 1 units. 2^53 + 1 is the one count that is not a double: then lo is
  // 2^53 q, half an ulp of an even hi, and hi + lo + q is formed as the next double after
  // hi, hi + 2^54 q, plus (1 - 2^53) q.
  const double units = floor(ldexp(lo, -f));
  double h = hi, t;
  if (units == 0x1p53) {
    h = hi + ldexp(1.0, f + 54);
    t = ldexp(1.0 - 0x1p53, f);
  } else {
    t = ldexp(units + 1.0, f);
  }
  double e;
  const double s = _tavrel_two_sum(h, t, &e);
  if (_tavrel_is_inf_double(s)) return tavrel_from_hi_lo(s, 0.0);
  if (s == 0.0) return tavrel_from_hi_lo(copysign(0.0, hi), 0.0);  // -2^-1074 steps to -0
  return tavrel_from_hi_lo(s, e);
}

static inline tavrel _tavrel_next_up_of(tavrel x) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  if (_tavrel_is_inf_double(hi)) return hi < 0.0 ? _tavrel_largest_pair(-1.0) : x;
  double e;
  const double s = _tavrel_two_sum(hi, lo, &e);  // exact: the same value, normalised
  // a hand-packed pair beyond the largest pair: up to +inf, or from below -inf to -largest
  if (_tavrel_is_inf_double(s)) return s > 0.0 ? tavrel_from_hi_lo(s, 0.0) : _tavrel_largest_pair(-1.0);
  if (s == 0.0) return _tavrel_next_up(0.0, 0.0);
  return _tavrel_next_up(s, e);
}

// A zero low half is +0 whichever way the step went, so that a step and its inverse give
// back the pair bit for bit.
static inline tavrel _tavrel_with_plus_zero_lo(tavrel x) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  return tavrel_from_hi_lo(hi, lo == 0.0 ? 0.0 : lo);
}

static inline tavrel tavrel_nextafter(tavrel x, tavrel y) {
  if (_tavrel_is_missing(x) || _tavrel_is_missing(y)) return _tavrel_nan_result();
  if (tavrel_eq(x, y)) return y;
  if (tavrel_lt(x, y)) return _tavrel_with_plus_zero_lo(_tavrel_next_up_of(x));
  return _tavrel_with_plus_zero_lo(tavrel_neg(_tavrel_next_up_of(tavrel_neg(x))));
}

static inline tavrel tavrel_conj(tavrel x) { return x; }

static inline tavrel tavrel_proj(tavrel x) {
  if (_tavrel_is_inf_double(_mm_cvtsd_f64(x))) return tavrel_from_hi_lo(INFINITY, 0.0);
  return x;
}
