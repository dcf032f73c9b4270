// tavrel_rounding.h — floor, ceiling, truncation and rounding of double-double values,
// and their exact remainder fmod.
#pragma once

#include <math.h>
#include <stdint.h>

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

// The general path works on integers: with 2^L the smallest unit in the last place of the
// four halves, x = X 2^L and y = Y 2^L for integers X and Y below 2^2100, held as
// little-endian arrays of 32-bit limbs, and r = +-(|X| mod |Y|) 2^L with the sign of x.
#define _TAVREL_FMOD_LIMBS 68

// x = +-m 2^e with m odd or zero (m < 2^53); returns the sign bit.
static inline int _tavrel_fmod_decompose(double x, uint64_t* m, int* e) {
  const uint64_t bits = (uint64_t)_mm_cvtsi128_si64(_mm_castpd_si128(_mm_set_sd(x)));
  const int biased = (int)((bits >> 52) & 0x7ff);
  *m = bits & ((UINT64_C(1) << 52) - 1);
  *e = -1074;
  if (biased != 0) {
    *m |= UINT64_C(1) << 52;
    *e = biased - 1075;
  }
  if (*m != 0) {
    const int tz = __builtin_ctzll(*m);
    *m >>= tz;
    *e += tz;
  }
  return (int)(bits >> 63);
}

static inline int _tavrel_big_trim(const uint32_t* a, int n) {
  while (n > 0 && a[n - 1] == 0) --n;
  return n;
}

// a = m 2^shift; returns the number of limbs.
static inline int _tavrel_big_set(uint32_t* a, uint64_t m, int shift) {
  const int w = shift >> 5, s = shift & 31;
  for (int i = 0; i < w + 3; ++i) a[i] = 0;
  a[w] = (uint32_t)(m << s);
  a[w + 1] = (uint32_t)((m << s) >> 32);
  a[w + 2] = s ? (uint32_t)(m >> (64 - s)) : 0;
  return _tavrel_big_trim(a, w + 3);
}

static inline int _tavrel_big_cmp(const uint32_t* a, int na, const uint32_t* b, int nb) {
  if (na != nb) return na < nb ? -1 : 1;
  for (int i = na - 1; i >= 0; --i)
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  return 0;
}

// a += b; returns the length of a.
static inline int _tavrel_big_add(uint32_t* a, int na, const uint32_t* b, int nb) {
  const int n = na > nb ? na : nb;
  uint64_t c = 0;
  for (int i = 0; i < n; ++i) {
    c += (uint64_t)(i < na ? a[i] : 0) + (i < nb ? b[i] : 0);
    a[i] = (uint32_t)c;
    c >>= 32;
  }
  a[n] = (uint32_t)c;
  return n + (c != 0);
}

// a -= b for a >= b; returns the length of a.
static inline int _tavrel_big_sub(uint32_t* a, int na, const uint32_t* b, int nb) {
  int64_t c = 0;
  for (int i = 0; i < na; ++i) {
    c += (int64_t)a[i] - (i < nb ? (int64_t)b[i] : 0);
    a[i] = (uint32_t)c;
    c = c < 0 ? -1 : 0;
  }
  return _tavrel_big_trim(a, na);
}

// u = u mod v, v with nv >= 1 limbs and a non-zero top limb (Knuth's algorithm D with
// 32-bit digits; the quotient digits are not kept). Returns the length of u.
static inline int _tavrel_big_mod(uint32_t* u, int nu, const uint32_t* v, int nv) {
  if (_tavrel_big_cmp(u, nu, v, nv) < 0) return nu;
  if (nv == 1) {
    uint64_t rem = 0;
    for (int i = nu - 1; i >= 0; --i) rem = ((rem << 32) | u[i]) % v[0];
    u[0] = (uint32_t)rem;
    return rem != 0;
  }
  const int s = __builtin_clz(v[nv - 1]);
  uint32_t vn[_TAVREL_FMOD_LIMBS], un[_TAVREL_FMOD_LIMBS + 1];
  for (int i = nv - 1; i > 0; --i) vn[i] = (v[i] << s) | (s ? (uint32_t)((uint64_t)v[i - 1] >> (32 - s)) : 0);
  vn[0] = v[0] << s;
  un[nu] = s ? (uint32_t)((uint64_t)u[nu - 1] >> (32 - s)) : 0;
  for (int i = nu - 1; i > 0; --i) un[i] = (u[i] << s) | (s ? (uint32_t)((uint64_t)u[i - 1] >> (32 - s)) : 0);
  un[0] = u[0] << s;
  for (int j = nu - nv; j >= 0; --j) {
    const uint64_t num = ((uint64_t)un[j + nv] << 32) | un[j + nv - 1];
    uint64_t qhat = num / vn[nv - 1], rhat = num % vn[nv - 1];
    while ((qhat >> 32) != 0 || qhat * vn[nv - 2] > ((rhat << 32) | un[j + nv - 2])) {
      --qhat;
      rhat += vn[nv - 1];
      if ((rhat >> 32) != 0) break;
    }
    int64_t k = 0, t;
    for (int i = 0; i < nv; ++i) {
      const uint64_t p = qhat * vn[i];
      t = (int64_t)un[i + j] - k - (int64_t)(p & 0xffffffffu);
      un[i + j] = (uint32_t)t;
      k = (int64_t)(p >> 32) - (t >> 32);
    }
    t = (int64_t)un[j + nv] - k;
    un[j + nv] = (uint32_t)t;
    if (t < 0) {  // qhat was one too large: add v back
      uint64_t c = 0;
      for (int i = 0; i < nv; ++i) {
        c += (uint64_t)un[i + j] + vn[i];
        un[i + j] = (uint32_t)c;
        c >>= 32;
      }
      un[j + nv] += (uint32_t)c;
    }
  }
  for (int i = 0; i < nv; ++i) u[i] = (un[i] >> s) | (s ? (uint32_t)((uint64_t)un[i + 1] << (32 - s)) : 0);
  return _tavrel_big_trim(u, nv);
}

// The 64 bits of a (n limbs) from bit pos up.
static inline uint64_t _tavrel_big_bits(const uint32_t* a, int n, int pos) {
  const int w = pos >> 5, s = pos & 31;
  const uint64_t l0 = w < n ? a[w] : 0, l1 = w + 1 < n ? a[w + 1] : 0, l2 = w + 2 < n ? a[w + 2] : 0;
  return ((l0 | (l1 << 32)) >> s) | (s ? l2 << (64 - s) : 0);
}

// The double nearest a 2^scale (ties to even), a of n >= 1 limbs. With res non-null, the
// rest a 2^scale minus that double goes to res as a magnitude (returned length) and a sign
// (*res_neg = 1 when negative).
static inline double _tavrel_big_round(const uint32_t* a, int n, int scale, uint32_t* res, int* nres,
                                       int* res_neg) {
  const int len = 32 * n - __builtin_clz(a[n - 1]);
  if (res) *nres = 0, *res_neg = 0;
  // Up to 53 bits: exact. The value is then a multiple of 2^scale >= 2^-1074 below
  // 2^(scale + 53), so ldexp does not round it (a subnormal result has no bits to lose).
  if (len <= 53) return ldexp((double)_tavrel_big_bits(a, n, 0), scale);
  const int sh = len - 53;  // > 0; the value is at least 2^(scale + 53) > 2^-1022: normal
  uint64_t t = _tavrel_big_bits(a, n, sh) & ((UINT64_C(1) << 53) - 1);
  const int half = (int)((a[(sh - 1) >> 5] >> ((sh - 1) & 31)) & 1);
  int sticky = 0;
  for (int i = 0; i < ((sh - 1) >> 5) && !sticky; ++i) sticky = a[i] != 0;
  if (!sticky) sticky = (a[(sh - 1) >> 5] & ((UINT32_C(1) << ((sh - 1) & 31)) - 1)) != 0;
  const int up = half && (sticky || (t & 1));
  if (res) {
    // The rest: the bits below sh, or 2^sh minus them when rounded up.
    const int w = (sh + 31) >> 5;
    for (int i = 0; i < w; ++i) res[i] = a[i];
    if (sh & 31) res[w - 1] &= (UINT32_C(1) << (sh & 31)) - 1;
    if (up) {
      uint64_t c = 1;
      for (int i = 0; i < w; ++i) {
        c += (uint32_t)~res[i];
        res[i] = (uint32_t)c;
        c >>= 32;
      }
      if (sh & 31) res[w - 1] &= (UINT32_C(1) << (sh & 31)) - 1;
    }
    *nres = _tavrel_big_trim(res, w);
    *res_neg = up;
  }
  return ldexp((double)(t + (uint64_t)up), scale + sh);
}

// The general path: special operands exactly as the arithmetic gives them, then the
// exact remainder of finite operands: by steps of the short path while the quotient is
// below about 2^80, otherwise (or when a step does not fit two doubles) by integer
// division.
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
  uint64_t m[4];
  int e[4], sg[4];
  const double h[4] = {ahi, alo, bhi, blo};
  int scale = 1024;
  for (int i = 0; i < 4; ++i) {
    sg[i] = _tavrel_fmod_decompose(h[i], &m[i], &e[i]);
    if (m[i] != 0 && e[i] < scale) scale = e[i];
  }
  // X and Y as sign and magnitude; a zero x counts with the sign of ahi.
  uint32_t x[_TAVREL_FMOD_LIMBS], y[_TAVREL_FMOD_LIMBS], t[_TAVREL_FMOD_LIMBS];
  int neg[2], len[2];
  uint32_t* dst[2] = {x, y};
  for (int k = 0; k < 2; ++k) {
    uint64_t mh = m[2 * k], ml = m[2 * k + 1];
    int nh = mh ? _tavrel_big_set(dst[k], mh, e[2 * k] - scale) : 0;
    const int nl = ml ? _tavrel_big_set(t, ml, e[2 * k + 1] - scale) : 0;
    neg[k] = sg[2 * k];
    if (nh == 0) {
      for (int i = 0; i < nl; ++i) dst[k][i] = t[i];
      nh = nl;
      if (nl) neg[k] = sg[2 * k + 1];
    } else if (sg[2 * k] == sg[2 * k + 1]) {
      nh = _tavrel_big_add(dst[k], nh, t, nl);
    } else if (_tavrel_big_cmp(dst[k], nh, t, nl) >= 0) {
      nh = _tavrel_big_sub(dst[k], nh, t, nl);
    } else {
      nh = _tavrel_big_sub(t, nl, dst[k], nh);
      for (int i = 0; i < nh; ++i) dst[k][i] = t[i];
      neg[k] = sg[2 * k + 1];
    }
    len[k] = nh;
  }
  if (len[1] == 0) return _tavrel_nan_result();  // y = bhi + blo is zero
  len[0] = len[0] ? _tavrel_big_mod(x, len[0], y, len[1]) : 0;
  const double sign = neg[0] ? -1.0 : 1.0;
  if (len[0] == 0) return tavrel_from_hi_lo(copysign(0.0, sign), 0.0);
  int nres, res_neg;
  double hi = _tavrel_big_round(x, len[0], scale, t, &nres, &res_neg);
  if (_tavrel_is_inf_double(hi)) return tavrel_from_hi_lo(sign * hi, 0.0);  // |y| above DBL_MAX
  double lo = nres ? _tavrel_big_round(t, nres, scale, 0, 0, 0) : 0.0;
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
