// tavrel_rounding.h — floor, ceiling, truncation and rounding of double-double values,
// and their exact remainders: fmod, and remainder with remquo.
#pragma once

#include <math.h>
#include <stdint.h>

#include "tavrel_bigint.h"
#include "tavrel_math_common.h"

// Floor, ceiling and truncation round hi; when hi is already integral (every double of
// magnitude 2^52 and above is) they round lo instead and add it back with a quick
// two-sum. A lo of at most half an ulp cannot carry a non-integral hi across an
// integer, so the result is exact. +-inf gives (+-inf, 0); NaN gives NaN in both halves.

// ---------------------------------------------------------------------------------------
// The public functions

// The largest integer not above x.
static inline tavrel tavrel_floor(tavrel x);

// The smallest integer not below x.
static inline tavrel tavrel_ceil(tavrel x);

// Rounds the whole value toward zero: with an integral hi, lo goes down for a positive
// value and up for a negative one, so (3, -1e-20) gives 2 and (-3, 1e-20) gives -2.
static inline tavrel tavrel_trunc(tavrel x);

// Nearest integer, halfway cases away from zero; x +- 1/2 is formed in double-double, so
// a value just below a half rounds down.
static inline tavrel tavrel_round(tavrel x);

// r = x - n y with n = trunc(x/y) the integer quotient, for every pair of finite operands,
// as C's fmod does for doubles: the sign of x (zero included) and a magnitude below |y|.
// The result is r exactly whenever r is a double-double, which it is for most pairs (see
// "Exact remainder" below), and otherwise the nearest double-double (hi the double nearest r, lo the double
// nearest r - hi). fmod(10, 0.1) with the double 0.1 is 0.09999999999999945, as in C.
// fmod(a, +-inf) is a for finite a; fmod(a, 0) and fmod(+-inf, b) are NaN; a divisor whose
// halves cancel to zero gives NaN too.
// Quotients below 2^26 take a short path (a division, exact products and two-sums);
// quotients up to about 2^80 repeat it on y 2^k; larger ones, unnormalised divisors
// (|blo| above |bhi| 2^-52) and the rare remainders whose rounding the short path cannot
// settle take integer long division.
static inline tavrel tavrel_fmod(tavrel a, tavrel b);

// The IEEE remainder r = x - n y, n the integer nearest x/y (ties to even): |r| <= |y|/2,
// a zero r with the sign of x. Exact whenever r is a double-double (as for fmod, nearly
// always), otherwise the nearest double-double. remainder(x, 0), remainder(+-inf, y) and
// a NaN give NaN; remainder(x, +-inf) is x for finite x.
static inline tavrel tavrel_remainder(tavrel a, tavrel b);

// The remainder of tavrel_remainder, and to *quo the low three bits of |n| with the sign of
// x/y (the sign bits of the high halves), as C's remquo asks; 0 where the remainder is NaN
// or x is returned for an infinite y.
static inline tavrel tavrel_remquo(tavrel a, tavrel b, int* quo);

// ---------------------------------------------------------------------------------------
// Their definitions and the steps they share

static inline tavrel tavrel_floor(tavrel x) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  if (_tavrel_is_inf_double(hi)) return tavrel_from_hi_lo(hi, 0.0);
  const double fhi = floor(hi);
  double flo = 0.0;
  if (fhi == hi) flo = floor(lo);
  const double s = fhi + flo;
  return tavrel_from_hi_lo(s, _tavrel_quick_two_sum_err(fhi, flo, s));
}

static inline tavrel tavrel_ceil(tavrel x) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  if (_tavrel_is_inf_double(hi)) return tavrel_from_hi_lo(hi, 0.0);
  const double chi = ceil(hi);
  double clo = 0.0;
  if (chi == hi) clo = ceil(lo);
  const double s = chi + clo;
  return tavrel_from_hi_lo(s, _tavrel_quick_two_sum_err(chi, clo, s));
}

static inline tavrel tavrel_trunc(tavrel x) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  if (_tavrel_is_inf_double(hi)) return tavrel_from_hi_lo(hi, 0.0);
  const double thi = trunc(hi);
  double tlo = 0.0;
  if (thi == hi) tlo = hi > 0.0 ? floor(lo) : hi < 0.0 ? ceil(lo) : trunc(lo);
  const double s = thi + tlo;
  return tavrel_from_hi_lo(s, _tavrel_quick_two_sum_err(thi, tlo, s));
}

static inline tavrel tavrel_round(tavrel x) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  const tavrel half = tavrel_from_double(0.5);
  if (hi < 0.0 || (hi == 0.0 && lo < 0.0)) return tavrel_ceil(_tavrel_sub_quick(x, half));
  return tavrel_floor(_tavrel_add_quick(x, half));
}

// Exact remainder. x = ahi + alo and y = bhi + blo are finite sums of doubles, so
// r = x - trunc(x/y) y is a dyadic rational: a multiple of the smallest unit in the last
// place among the four halves, below |y| in magnitude. Any number spanning at most 107
// bits is a double-double exactly (the nearest double takes the leading 53 bits, and the
// rest, at most half an ulp of it on the same grid, needs at most 53 more). So r is one
// when the last bits of the low halves lie at most about 106 bits below bhi's leading
// bit; pairs with full low halves mostly qualify (about 96% of random ones), while a low
// half far below its high half usually gives a remainder that must be rounded.

// x with the low 27 bits of its significand field cleared: at most 26 significant bits,
// and x minus it (exact) at most 27. An integer n with |n| <= 2^26 times either part is
// exact, subnormal parts included, as long as it does not overflow.
static inline double _tavrel_fmod_high_part(double x) {
  const __m128d mask = _mm_castsi128_pd(_mm_set1_epi64x(-((long long)1 << 27)));
  return _mm_cvtsd_f64(_mm_and_pd(_mm_set_sd(x), mask));
}

// (hi, lo) = s2 + alo - a3 - a4 = r, rounded to the nearest double-double. Returns 1 on
// success: hi is the double nearest r and lo the double nearest r - hi (then hi + lo is r
// exactly unless r needs more than two doubles). Returns 0 when that cannot be settled
// cheaply (r within reach of a tie of hi, r - hi needing more than two doubles, tiny or
// overflowing values, a NaN), and, unless round is set, whenever r is not hi + lo.
static inline int _tavrel_fmod_sum(double s2, double alo, double a3, double a4, int round, double* hi,
                                   double* lo) {
  double ue, we, te, he, le;
  const double u = _tavrel_two_sum(alo, -a3, &ue);
  const double w = _tavrel_two_sum(u, -a4, &we);
  const double t = _tavrel_two_sum(we, ue, &te);
  const double h = _tavrel_two_sum(s2, w, &he);
  const double l = _tavrel_two_sum(he, t, &le);
  *hi = _tavrel_two_sum(h, l, lo);
  if (te == 0.0 && le == 0.0) return 1;  // r = hi + lo exactly
  if (!round) return 0;
  // r = hi + lo + le + te exactly, the last two far below lo: y = r - hi = s + v exactly
  // when the error e3 is zero, and then the one rounding s + v is the double nearest y.
  double e1, e2, e3;
  const double s1 = _tavrel_two_sum(le, te, &e1);
  const double s = _tavrel_two_sum(*lo, s1, &e2);
  const double v = _tavrel_two_sum(e2, e1, &e3);
  const double y = s + v;
  // hi is the double nearest r when |y| is below half the gap to hi's neighbour on y's
  // side: g = half an ulp of hi, or g/2 below a power of two. g is a power of two, so
  // |y| < g follows from |fl(y)| < g.
  const double p =
      _mm_cvtsd_f64(_mm_and_pd(_mm_set_sd(*hi), _mm_castsi128_pd(_mm_set1_epi64x(0x7ff0000000000000ll))));
  const double g = p * 0x1p-53;
  if (e3 != 0.0 || !(p >= 0x1p-1000) || !(fabs(y) < g)) return 0;
  if (fabs(*hi) == p && (y < 0.0) != (*hi < 0.0) && !(fabs(y) < 0.5 * g)) return 0;
  *lo = y;
  return 1;
}

// Whether r = x - n y (hi the double nearest r) is the remainder, i.e. n = trunc(x/y):
// whether r/y lies in [0, 1) for n > 0, in (-1, 0] for n < 0 and in (-1, 1) for n = 0.
// Needs |blo| <= |bhi| 2^-52, so that y has the sign of bhi and |y| >= |bhi| (1 - 2^-52),
// while |r| <= |hi| (1 + 2^-53). Remainders within about 2^-50 |y| of |y| fail (so do
// NaN and infinities) and are left to the general path.
static inline int _tavrel_fmod_in_range(double hi, double n, double bhi) {
  if (!(fabs(hi) < fabs(bhi) * (1.0 - 0x1p-50))) return 0;
  if (hi == 0.0 || n == 0.0) return 1;
  return (hi < 0.0) == ((n < 0.0) != (bhi < 0.0));
}

// The remainder for a quotient below 2^26 in magnitude: q1 = ahi / bhi with |q1| < 2^26,
// and |blo| <= |bhi| 2^-52; rounded to the nearest double-double when round is set, else
// only exact. Returns 0, leaving the work to the general path, when the rounding of the
// remainder is not settled above (or it is not exact, without round) or n = trunc(q1) is
// off by more than one.
static inline int _tavrel_fmod_small(double ahi, double alo, double bhi, double blo, double q1, int round,
                                     double* hi, double* lo) {
  double n = (double)(int64_t)q1;  // trunc(q1), exact
  const double bh = _tavrel_fmod_high_part(bhi), bl = bhi - bh;
  const double oh = _tavrel_fmod_high_part(blo), ol = blo - oh;
  // s2 = ahi - n bhi, exactly. For n != 0, |q1| >= 1 puts ahi at or above bhi's binade
  // and |q1| < 2^26 at most 26 binades above it, so ahi and n bh (a multiple of 2^26 ulps
  // of bhi) share ahi's ulp grid; they have one sign and |n bh| <= |q1 bhi| < 2^(e+1) for
  // ahi's binade 2^e, hence ahi - n bh is a double. Then ahi/bhi - n lies in
  // [-ulp(q1)/2, 1 - ulp(q1)/2], so |ahi - n bhi| < |bhi| on bhi's ulp grid: a double too.
  double s2 = (ahi - _tavrel_fence(n * bh)) - _tavrel_fence(n * bl);
  if (!_tavrel_fmod_sum(s2, alo, _tavrel_fence(n * oh), _tavrel_fence(n * ol), round, hi, lo)) return 0;
  if (!_tavrel_fmod_in_range(*hi, n, bhi)) {
    // x/y lies within a few units of 2^-53 |q1| of an integer, on the other side of it
    // from q1 (or r sits just below |y|): step n once toward x/y, the sign of r/y.
    if (!(fabs(*hi) < TAVREL_DBL_MAX)) return 0;
    const double step = (*hi < 0.0) != (bhi < 0.0) ? -1.0 : 1.0;
    double err;
    s2 = _tavrel_two_sum(s2, _tavrel_fence(-step * bhi), &err);
    if (err != 0.0) return 0;
    n = n + step;  // |n| <= 2^26: the products below stay exact
    if (!_tavrel_fmod_sum(s2, alo, _tavrel_fence(n * oh), _tavrel_fence(n * ol), round, hi, lo) ||
        !_tavrel_fmod_in_range(*hi, n, bhi))
      return 0;
  }
  if (*hi == 0.0) {
    // r = 0: the sign of x, which is that of n y (of ahi for n = 0, where x = 0).
    *hi = n == 0.0 ? copysign(0.0, ahi) : (n < 0.0) != (bhi < 0.0) ? -0.0 : 0.0;
    *lo = 0.0;
  }
  return 1;
}

// The general path: special operands exactly as the arithmetic gives them, then the
// exact remainder of finite operands: by steps of the short path while the quotient is
// below about 2^80, otherwise (or when a step does not fit two doubles) by integer
// division (tavrel_bigint.h): with 2^L the smallest unit in the last place of the four
// halves, x = X 2^L and y = Y 2^L for integers X and Y below 2^2100, and
// r = +-(|X| mod |Y|) 2^L with the sign of x.
__attribute__((noinline)) static inline tavrel _tavrel_fmod_general(tavrel a, tavrel b) {
  double ahi, alo, bhi, blo;
  tavrel_extract(a, &ahi, &alo);
  tavrel_extract(b, &bhi, &blo);
  if (_tavrel_is_inf_double(bhi) && !isnan(ahi) && !_tavrel_is_inf_double(ahi)) return a;
  if (!(fabs(ahi) <= TAVREL_DBL_MAX && fabs(alo) <= TAVREL_DBL_MAX && fabs(bhi) <= TAVREL_DBL_MAX &&
        fabs(blo) <= TAVREL_DBL_MAX) ||
      (bhi == 0.0 && blo == 0.0))
    return _tavrel_sub_quick(a, tavrel_mul(tavrel_trunc(tavrel_div(a, b)), b));  // NaN in both halves
  // Quotients from 2^26 to about 2^80: reduce x by y 2^k, about 25 bits of the quotient at a
  // time, with the short path (trunc semantics compose: x mod y 2^k mod y = x mod y, and
  // the sign of x carries through). Each partial remainder is below y 2^k on the grid of x
  // or of y 2^k, so it mostly fits two doubles; one that does not is never rounded (only
  // the last step rounds), the integer path takes over.
  double q = ahi / bhi;
  if (fabs(q) < 0x1p80 && fabs(blo) * 0x1p52 <= fabs(bhi)) {
    double xhi = ahi, xlo = alo;
    int ok = 1;
    while (ok && !(fabs(q) < 0x1p26)) {
      // k = (q's binary exponent) - 25 >= 1: q 2^-k is the rounded quotient by y 2^k,
      // between 2^25 and 2^26. Both scalings are exact.
      const int k = (int)((_mm_cvtsi128_si64(_mm_castpd_si128(_mm_set_sd(q))) >> 52) & 0x7ff) - 1048;
      const double up = _tavrel_ldexp(1.0, k), down = _tavrel_ldexp(1.0, -k);
      ok = _tavrel_fmod_small(xhi, xlo, bhi * up, blo * up, q * down, 0, &xhi, &xlo);  // exact only
      q = xhi / bhi;
    }
    if (ok && _tavrel_fmod_small(xhi, xlo, bhi, blo, q, 1, &xhi, &xlo)) return tavrel_from_hi_lo(xhi, xlo);
  }
  const double h[4] = {ahi, alo, bhi, blo};
  int scale = 1024;
  for (int i = 0; i < 4; ++i) {
    if (h[i] == 0.0) continue;
    const int e = _tavrel_last_bit_exp(h[i]);
    if (e < scale) scale = e;
  }
  // X and Y as sign and magnitude; a zero x counts with the sign of ahi.
  _tavrel_big x, y, t;
  const int neg_x = _tavrel_big_of_pair(&x, ahi, alo, scale);
  (void)_tavrel_big_of_pair(&y, bhi, blo, scale);
  if (y.n == 0) return _tavrel_nan_result();  // y = bhi + blo is zero
  if (x.n != 0) _tavrel_big_mod(&x, &y);
  const double sign = neg_x ? -1.0 : 1.0;
  if (x.n == 0) return tavrel_from_hi_lo(copysign(0.0, sign), 0.0);
  int res_neg;
  double hi = _tavrel_big_to_double(&x, scale, 0, &t, &res_neg);
  if (_tavrel_is_inf_double(hi)) return tavrel_from_hi_lo(sign * hi, 0.0);  // |y| above DBL_MAX
  double lo = t.n ? _tavrel_big_to_double(&t, scale, 0, NULL, NULL) : 0.0;
  if (res_neg) lo = -lo;
  return tavrel_from_hi_lo(sign * hi, _tavrel_fence(sign * lo) + 0.0);
}

static inline tavrel tavrel_fmod(tavrel a, tavrel b) {
  double ahi, alo, bhi, blo;
  tavrel_extract(a, &ahi, &alo);
  tavrel_extract(b, &bhi, &blo);
  const double q1 = ahi / bhi;
  if (__builtin_expect(fabs(q1) < 0x1p26 && fabs(blo) * 0x1p52 <= fabs(bhi), 1)) {
    double hi, lo;
    if (_tavrel_fmod_small(ahi, alo, bhi, blo, q1, 1, &hi, &lo)) return tavrel_from_hi_lo(hi, lo);
  }
  return _tavrel_fmod_general(a, b);
}

// ---------------------------------------------------------------------------------------
// The IEEE remainder

// The general path of remquo, finite operands and a non-zero y: with X, Y and 2^L as in
// fmod's integer path, R = |X| mod 8|Y| then less |Y| k times (k < 8) gives the low three
// bits k of the truncated quotient and R = |X| mod |Y|; R above |Y|/2, or equal to it with
// k odd, becomes |Y| - R, the quotient one more and the sign of the remainder the other.
__attribute__((noinline)) static inline tavrel _tavrel_remquo_general(double ahi, double alo, double bhi,
                                                                      double blo, int* quo) {
  const double h[4] = {ahi, alo, bhi, blo};
  int scale = 1024;
  for (int i = 0; i < 4; ++i) {
    if (h[i] == 0.0) continue;
    const int e = _tavrel_last_bit_exp(h[i]);
    if (e < scale) scale = e;
  }
  _tavrel_big x, y, y8, t;
  const int neg_x = _tavrel_big_of_pair(&x, ahi, alo, scale);
  const int neg_y = _tavrel_big_of_pair(&y, bhi, blo, scale);
  if (y.n == 0) {  // y = bhi + blo is zero
    *quo = 0;
    return _tavrel_nan_result();
  }
  _tavrel_big_copy(&y8, &y);
  _tavrel_big_shl(&y8, 3);
  if (x.n != 0) _tavrel_big_mod(&x, &y8);
  int k = 0;
  while (_tavrel_big_cmp(&x, &y) >= 0) {
    _tavrel_big_sub(&x, &y);
    ++k;
  }
  int flip = 0;
  if (x.n != 0) {
    _tavrel_big_copy(&t, &x);
    _tavrel_big_shl(&t, 1);
    const int c = _tavrel_big_cmp(&t, &y);
    if (c > 0 || (c == 0 && (k & 1))) {
      _tavrel_big_copy(&t, &y);
      _tavrel_big_sub(&t, &x);
      _tavrel_big_copy(&x, &t);
      flip = 1;
      ++k;
    }
  }
  *quo = (neg_x != neg_y) ? -(k & 7) : (k & 7);
  const double sign = neg_x != flip ? -1.0 : 1.0;
  if (x.n == 0) return tavrel_from_hi_lo(neg_x ? -0.0 : 0.0, 0.0);
  int res_neg;
  double hi = _tavrel_big_to_double(&x, scale, 0, &t, &res_neg);
  double lo = t.n ? _tavrel_big_to_double(&t, scale, 0, NULL, NULL) : 0.0;
  if (res_neg) lo = -lo;
  return tavrel_from_hi_lo(sign * hi, _tavrel_fence(sign * lo) + 0.0);
}

// |hi + lo| as a pair, for the order of magnitudes: (|hi|, lo with hi's sign taken off).
static inline int _tavrel_magnitude_less(double ahi, double alo, double bhi, double blo) {
  const double a1 = fabs(ahi), b1 = fabs(bhi);
  const double a2 = ahi < 0.0 ? -alo : alo, b2 = bhi < 0.0 ? -blo : blo;
  return a1 < b1 || (a1 == b1 && a2 < b2);
}

static inline tavrel tavrel_remquo(tavrel a, tavrel b, int* quo) {
  double ahi, alo, bhi, blo;
  tavrel_extract(a, &ahi, &alo);
  tavrel_extract(b, &bhi, &blo);
  *quo = 0;
  if (isnan(ahi) || isnan(alo) || isnan(bhi) || isnan(blo) || _tavrel_is_inf_double(ahi) ||
      _tavrel_is_inf_double(alo) || (bhi == 0.0 && blo == 0.0))
    return _tavrel_nan_result();
  if (_tavrel_is_inf_double(bhi) || _tavrel_is_inf_double(blo)) return a;
  // The short path: a quotient below 2^25, x and y normalised, y neither tiny nor huge. An
  // x below |y|/2 is the remainder itself; otherwise fmod's short path, asked for an exact
  // r only, gives r = x - n y with n = trunc(x/y) (else the general path). n is an
  // integer below 2^25, the nearest integer to (ahi - rhi) / bhi (whose error is far below
  // 1/2). Of r and r -+ |y| (fmod's exact sum after an exact difference of the high
  // halves, the double-double nearest it), the one of smaller magnitude is the remainder,
  // on a tie the one that makes the quotient even; either is exact when it is a
  // double-double.
  const double q1 = ahi / bhi;
  const double abhi = fabs(bhi);
  if (fabs(q1) < 0x1p25 && fabs(blo) * 0x1p52 <= abhi && fabs(alo) * 0x1p52 <= fabs(ahi) && abhi > 0x1p-900 &&
      abhi < 0x1p1000) {
    if (fabs(ahi) < 0.5 * abhi * (1.0 - 0x1p-50)) return a;  // |x| < |y|/2: n = 0
    double rhi, rlo;
    if (_tavrel_fmod_small(ahi, alo, bhi, blo, q1, 0, &rhi, &rlo)) {
      const double n = fabs(_tavrel_round_small((ahi - rhi) / bhi));
      const int qsign = signbit(ahi) != signbit(bhi) ? -1 : 1;
      if (!(fabs(rhi) >= 0.5 * abhi * (1.0 - 0x1p-50))) {  // |r| < |y|/2
        *quo = qsign * (int)((int64_t)n & 7);
        return tavrel_from_hi_lo(rhi, rlo);
      }
      // r2 = r - sg |y|, sg the sign of r: s2 + e exactly the difference of the high halves.
      const double sg = rhi < 0.0 ? -1.0 : 1.0;
      const double yhi = sg * abhi, ylo = bhi < 0.0 ? -sg * blo : sg * blo;
      double e;
      const double s2 = _tavrel_two_sum(rhi, -yhi, &e);
      double hi2, lo2;
      if (_tavrel_fmod_sum(s2, rlo, ylo, -e, 1, &hi2, &lo2)) {
        const int take2 = _tavrel_magnitude_less(hi2, lo2, rhi, rlo) ||
                          (!_tavrel_magnitude_less(rhi, rlo, hi2, lo2) && ((int64_t)n & 1));
        *quo = qsign * (int)(((int64_t)n + take2) & 7);
        return take2 ? tavrel_from_hi_lo(hi2, lo2 + 0.0) : tavrel_from_hi_lo(rhi, rlo);
      }
    }
  }
  return _tavrel_remquo_general(ahi, alo, bhi, blo, quo);
}

static inline tavrel tavrel_remainder(tavrel a, tavrel b) {
  int quo;
  return tavrel_remquo(a, b, &quo);
}
