// tavrel_math_common.h — what the families of elementary functions share: the NaN
// result, rounding and scaling of one double without the library call.
#pragma once

#include <math.h>
#include <stdint.h>

#include "tavrel.h"
#include "tavrel_consts.h"
#include "tavrel_lanes.h"
#include "tavrel_utils.h"

// hi the positive quiet NaN 0x7ff8000000000000, lo +0.0.
static inline tavrel _tavrel_nan_result(void) { return tavrel_from_hi_lo(_tavrel_quiet_nan(), 0.0); }

// round(y), halfway cases away from zero, for |y| < 2^52, without the library call:
// the conversion to int64_t truncates exactly, y - t is exact, and the sign of a zero
// result is y's, as in round().
static inline double _tavrel_round_small(double y) {
  double t = (double)(int64_t)y;
  const double frac = y - t;
  t = (t + (double)(frac >= 0.5)) - (double)(frac <= -0.5);
  return copysign(t, y);
}

// ldexp(x, m). For -1022 <= m <= 1023, 2^m is a normal double and x * 2^m is the single
// rounding of the exact x 2^m, which is what ldexp returns (subnormal and infinite
// results included); other m take the library call.
static inline double _tavrel_ldexp(double x, int m) {
  if (m >= -1022 && m <= 1023) {
    const double scale = _mm_cvtsd_f64(_mm_castsi128_pd(_mm_cvtsi64_si128((int64_t)(m + 1023) << 52)));
    return _tavrel_fence(x * scale);
  }
  return ldexp(x, m);
}

// x 2^k, each half by itself (exact while no half leaves the range); a high half that
// overflows gives (+-inf, 0).
static inline tavrel _tavrel_ldexp_pair(tavrel x, int k) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  hi = ldexp(hi, k);
  if (_tavrel_is_inf_double(hi)) return tavrel_from_hi_lo(hi, 0.0);
  return tavrel_from_hi_lo(hi, ldexp(lo, k));
}
