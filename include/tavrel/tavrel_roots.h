// tavrel_roots.h — the cube root, the real n-th root and the hypotenuse of double-double
// values, and the modulus sqrt(a^2 + b^2) that the hypotenuse and the complex modulus
// share.
#pragma once

#include <limits.h>
#include <math.h>
#include <stdint.h>

#include "tavrel_exp_log.h"
#include "tavrel_math_common.h"
#include "tavrel_parts.h"
#include "tavrel_utils.h"

// ---------------------------------------------------------------------------------------
// The public functions

// The real cube root, odd: cbrt(-x) = -cbrt(x) bit for bit. x = w 2^(3k) with w in [1, 8)
// (exact, subnormals first scaled up by 2^162), so no power of the root leaves the range;
// a double seed of w^(1/3) by a polynomial and a Newton step in plain arithmetic (no
// library call but ldexp's exact scalings, so the bits are the same on every platform
// whatever its libm), then two corrections by the exact residual w - y^3: the first
// rounds to a double hi, the second, from hi alone, gives lo with the second-order term of
// (1 + t)^(1/3). An exact cube (lo = 0 in the root) gives its root exactly: cbrt(27) = 3,
// cbrt(2^-1074) = 2^-358. +-0, +-inf and NaN as C's cbrt (NaN as the NaN result; a NaN or
// infinite lo as the value hi + lo).
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   [-10,10] 8; |x|[2^-1074,2^1024) 8; edge 8.
static inline tavrel tavrel_cbrt(tavrel x);

// sqrt(x^2 + y^2) as C's hypot: the squares as double-double products, their sum and the
// square root, both arguments scaled by one power of two first where the squares would
// leave the range (so the result overflows only where the true value does). Special values
// as C99 F.10.4.3: an infinite argument gives +inf even beside a NaN, otherwise a NaN gives
// the NaN result; a zero argument gives the other's absolute value exactly (hypot(x, +-0)
// = |x|, both halves). Symmetric in x and y and in their signs.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   [-10,10]^2 16; |x|,|y|[2^-1074,2^1024) 16; edge 16.
static inline tavrel tavrel_hypot(tavrel x, tavrel y);

// The real n-th root of x: x^(1/n), of x's sign for odd n; NaN for even n and x < 0, for
// n = 0 and for NaN. n = 1 gives x, n = 2 tavrel_sqrt(x) (its bits), n = -1 1/x, other
// negative n 1 / nroot(x, -n). Zeros and infinities as C's rootn: nroot(+-0, n) is +-0
// for odd n > 0, +0 for even n > 0, +-inf and +inf for n < 0; nroot(+-inf, n) is +-inf
// (+inf for even n) for n > 0, +-0 for n < 0. x = m 2^(n k) with k = trunc(e / n), e the
// exponent of x's hi, so that m lies between 1 and x and nothing overflows or underflows
// (for n above 512, m in [1, 2) and a factor 2^(e/n) by exp2); y0 = exp(log(m) / n) (the
// library's functions) and one Newton step y = y0 + y0 (m / y0^n - 1) / n, y0^n by binary
// powering; then y 2^k. n = 3 is tavrel_cbrt. From n = 4 to 40 x = w 2^(n q) with w in
// [1, 2^n), y0 from double arithmetic alone (a guess and Newton steps in double) and one
// third-order correction y0 (1 + t/n - (n - 1)/(2 n^2) t^2), t = w / y0^n - 1.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   n[3,40] 8; n[-40,-3] 12; n[41,2^31) 8; edge 8.
static inline tavrel tavrel_nroot(tavrel x, int n);

// ---------------------------------------------------------------------------------------
// The cube root

// p(m) ~ m^(-1/3) on [1, 2], relative error below 2^-14.4: the degree-4 interpolant at the
// Chebyshev nodes (numpy's Chebyshev.interpolate, converted to powers of m). A seed only:
// any coefficients close to these give the same results' accuracy, but not the same bits.
static const double _tavrel_cbrt_seed_poly[5] = {
    0x1.aa913e4c92dbcp+0,  -0x1.2992df8a977bep+0, 0x1.5e8accb9a6b14p-1,
    -0x1.bb1bec900a28ep-3, 0x1.c731837105052p-6,
};

// 2^(-j/3) for j = 0, 1, 2, rounded to double.
static const double _tavrel_cbrt_inv_steps[3] = {1.0, 0x1.965fea53d6e3dp-1, 0x1.428a2f98d728bp-1};

// One Newton step on u ~ w^(-1/3) without a division: u + u (1 - w u^3) / 3. The relative
// error e becomes about 2 e^2, plus the roundings (about 2^-53).
static inline TAVREL_INLINE double _tavrel_cbrt_inv_step(double w, double u) {
  const double r = 1.0 - _tavrel_fence(_tavrel_fence(w * u) * _tavrel_fence(u * u));
  return u + _tavrel_fence(u * _tavrel_fence(r * (1.0 / 3.0)));
}

// w - y^3 for w = w_hi + w_lo in [1, 8) and y within a few ulps of w^(1/3): y^2 = a + ae
// and a y = c + ce exactly, so y^3 = c + ce + ae y; w_hi - c is exact (Sterbenz, c within a
// factor of two of w_hi), the other four terms lie below about 2^-51 w and their sum errs
// by a few units of 2^-106 w. Only the rounding error of ae y (below 2^-106 w) is left out.
static inline TAVREL_INLINE double _tavrel_cbrt_residual(double w_hi, double w_lo, double y, double* a) {
  const double sq = _tavrel_fence(y * y);
  const double sq_err = _tavrel_dekker_err(y, y, sq);
  const double c = _tavrel_fence(sq * y);
  const double c_err = _tavrel_dekker_err(sq, y, c);
  *a = sq;
  return ((w_hi - c) - c_err) + (w_lo - _tavrel_fence(sq_err * y));
}

// Whether y^3 = w_hi + w_lo exactly, for w in [1, 8) and y near w^(1/3): the six doubles
// w_hi, w_lo and the exact y^3 = c + ce + d + de (negated) are added into a non-overlapping
// expansion by Shewchuk's grow-expansion (two-sums only, each exact here: nothing is near
// overflow), which is zero only if all its parts are.
static inline TAVREL_COLD int _tavrel_cbrt_is_exact(double w_hi, double w_lo, double y) {
  const double sq = _tavrel_fence(y * y);
  const double sq_err = _tavrel_dekker_err(y, y, sq);
  const double c = _tavrel_fence(sq * y);
  const double d = _tavrel_fence(sq_err * y);
  const double terms[6] = {
      w_hi, w_lo, -c, -_tavrel_dekker_err(sq, y, c), -d, -_tavrel_dekker_err(sq_err, y, d)};
  double parts[6];
  int n = 0;
  for (int i = 0; i < 6; ++i) {
    double q = terms[i];
    for (int j = 0; j < n; ++j) {
      double err;
      const double s = _tavrel_two_sum(q, parts[j], &err);
      parts[j] = err;
      q = s;
    }
    parts[n++] = q;
  }
  for (int j = 0; j < n; ++j)
    if (parts[j] != 0.0) return 0;
  return 1;
}

// The cube root of a positive finite w = w_hi + w_lo with w_hi in [1, 8), w_hi = m 2^j
// (m in [1, 2), j in {0, 1, 2}).
//   Seed: u = p(m) 2^(-j/3) within 2^-14.4 of w_hi^(-1/3), one Newton step (within
//   2^-27), y0 = w_hi u^2 corrected by u's residual, within 1.2 ulps of w_hi^(1/3) (w_lo
//   moves the root by a third of an ulp at most).
//   First correction: hi = RN(y0 + (w - y0^3) u^2 / 3). Its error, about 2^-26 of a
//   correction below 1.2 ulps (u^2 / 3 is that close to 1 / (3 y0^2)) besides the rounding,
//   leaves hi within 0.51 ulp of the root; hi depends on the seed only through y0, and y0
//   only on IEEE operations in a fixed order, so hi is the same everywhere.
//   Second correction, from hi alone: t = (w - hi^3) / hi^3, |t| below about 3 2^-52, and
//   w^(1/3) = hi (1 + t)^(1/3) = hi + delta - delta^2 / hi + O(hi t^3) with delta = hi t / 3
//   = (w - hi^3) / (3 hi^2); hi t^3 is below 2^-150 hi, and 1/hi is taken as u (within
//   2^-26, on a term below 2^-104 hi). The errors: the residual's, below about 3 2^-106 w,
//   so 2^-106 of the root after the division by 3 hi^2; delta's three roundings (3 hi^2,
//   the division, the square's rounding), about 1.5 2^-53 of |delta| <= 0.51 2^-52 hi; and
//   the final two-sum's, none. A few units of 2^-106 in all.
// Returns the root in [1, 2) as a pair.
static inline tavrel _tavrel_cbrt_reduced(double w_hi, double w_lo, double m, int j) {
  const double* p = _tavrel_cbrt_seed_poly;
  double u = _tavrel_fence(m * p[4]) + p[3];
  u = _tavrel_fence(m * u) + p[2];
  u = _tavrel_fence(m * u) + p[1];
  u = _tavrel_fence(m * u) + p[0];
  u = u * _tavrel_cbrt_inv_steps[j];
  u = _tavrel_cbrt_inv_step(w_hi, u);
  // y = w u^2 = w^(1/3) (1 - r)^(2/3) for r = 1 - w u^3 (|r| below 2^-25.5), so
  // y (1 + 2r/3 + 5r^2/9) leaves u's error at third order (2^-75); the roundings of y and
  // r remain.
  const double wu = _tavrel_fence(w_hi * u);
  const double y = _tavrel_fence(wu * u);
  const double r = 1.0 - _tavrel_fence(_tavrel_fence(wu * u) * u);
  const double y0 = y + _tavrel_fence(y * _tavrel_fence(r * (2.0 / 3.0 + _tavrel_fence(r * (5.0 / 9.0)))));
  double a;
  double d = _tavrel_cbrt_residual(w_hi, w_lo, y0, &a);
  const double inv3sq = _tavrel_fence(_tavrel_fence(u * u) * (1.0 / 3.0));  // 1 / (3 y0^2)
  const double hi = y0 + _tavrel_fence(d * inv3sq);
  // Where hi is y0 (about 4 times in 5) the residual at hi is the one at hand.
  if (hi != y0) d = _tavrel_cbrt_residual(w_hi, w_lo, hi, &a);
  const double delta = d / _tavrel_fence(3.0 * a);
  const double corr = delta - _tavrel_fence(_tavrel_fence(delta * delta) * u);
  double lo;
  const double r_hi = _tavrel_quick_two_sum(hi, corr, &lo);
  // An exact cube: the root is a double, r_hi is it (the error is far below half an ulp)
  // and lo is the rounding noise of the residual, a few units of 2^-106 at most; the exact
  // test makes it zero. Other roots have so small a lo once in about 2^45.
  if (__builtin_expect(fabs(lo) <= 0x1p-98 * r_hi, 0) && _tavrel_cbrt_is_exact(w_hi, w_lo, r_hi)) lo = 0.0;
  return tavrel_from_hi_lo(r_hi, lo);
}

// Zeros, infinities and NaN in either half: the root of the value hi + lo.
static inline TAVREL_COLD tavrel _tavrel_cbrt_special(tavrel x, double hi, double lo) {
  if (isnan(hi) || isnan(lo)) return _tavrel_nan_result();
  if (_tavrel_is_inf_double(hi)) return tavrel_from_hi_lo(hi, 0.0);
  if (_tavrel_is_inf_double(lo)) return tavrel_from_hi_lo(lo, 0.0);
  if (lo == 0.0) return x;  // +-0, hi's sign
  return tavrel_cbrt(tavrel_from_double(lo));  // a zero hi beside a non-zero lo
}

static inline tavrel tavrel_cbrt(tavrel x) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  if (__builtin_expect(!(fabs(hi) > 0.0 && fabs(hi) <= TAVREL_DBL_MAX && fabs(lo) <= TAVREL_DBL_MAX), 0))
    return _tavrel_cbrt_special(x, hi, lo);
  // The root of |x|, both halves' signs flipped back at the end (exact).
  const double sign = hi < 0.0 ? -0.0 : 0.0;
  if (hi < 0.0) {
    hi = -hi;
    lo = -lo;
  }
  int shift = 0;
  if (hi < 0x1p-1000) {  // subnormal or nearly: 2^162 = 2^(3 54) brings it up exactly
    hi = _tavrel_fence(hi * 0x1p+162);
    lo = _tavrel_fence(lo * 0x1p+162);
    shift = -54;
  }
  uint64_t bits;
  __builtin_memcpy(&bits, &hi, sizeof bits);
  const int e = (int)(bits >> 52) - 1023;  // hi is normal here
  const int k = (e + 1200) / 3 - 400;  // floor(e / 3)
  const int j = e - 3 * k;
  const uint64_t m_bits = (bits & ((UINT64_C(1) << 52) - 1)) | (UINT64_C(1023) << 52);
  double m;
  __builtin_memcpy(&m, &m_bits, sizeof m);
  const double w_hi = _tavrel_fence(m * (double)(1 << j));
  const double w_lo = _tavrel_ldexp(lo, -3 * k);
  const tavrel r = _tavrel_cbrt_reduced(w_hi, w_lo, m, j);
  const double scale = _tavrel_ldexp(1.0, k + shift);  // 2^-358 .. 2^341, normal
  return _mm_xor_pd(_tavrel_fence_v(_mm_mul_pd(r, _mm_set1_pd(scale))), _mm_set1_pd(sign));
}

// ---------------------------------------------------------------------------------------
// The modulus and the hypotenuse

// sqrt(a^2 + b^2): the squares as tavrel_mul products, their quick sum (both are
// positive, so nothing cancels) and tavrel_sqrt. Where the sum overflows (or is lost to
// NaN by a product ending near DBL_MAX) or the larger part lies below 2^-480 (the low
// halves of the squares would fall below the normal range), both parts are scaled by
// 2^-k for k = ilogb of the larger high half, exactly, and the modulus by 2^k. An
// infinite high half gives (+inf, 0), also beside a NaN; zero and NaN parts give the plain
// formula's result.
static inline tavrel _tavrel_modulus(tavrel a, tavrel b) {
  const tavrel res = tavrel_sqrt(_tavrel_add_quick(tavrel_mul(a, a), tavrel_mul(b, b)));
  double a_hi, a_lo, b_hi, b_lo;
  tavrel_extract(a, &a_hi, &a_lo);
  tavrel_extract(b, &b_hi, &b_lo);
  const double m = fabs(a_hi) > fabs(b_hi) ? fabs(a_hi) : fabs(b_hi);
  if (!(m > 0.0) || _tavrel_is_inf_double(m) || isnan(a_hi)) {  // zero, NaN or infinite parts
    if (_tavrel_is_inf_double(a_hi) || _tavrel_is_inf_double(b_hi)) return tavrel_from_hi_lo(INFINITY, 0.0);
    return res;
  }
  double res_hi, res_lo;
  tavrel_extract(res, &res_hi, &res_lo);
  if (fabs(res_hi) <= TAVREL_DBL_MAX && m >= 0x1p-480) return res;
  const int k = ilogb(m);
  const tavrel as = _tavrel_ldexp_pair(a, -k), bs = _tavrel_ldexp_pair(b, -k);
  return _tavrel_ldexp_pair(tavrel_sqrt(_tavrel_add_quick(tavrel_mul(as, as), tavrel_mul(bs, bs))), k);
}

// |v| with a zero lo as +0 (tavrel_abs flips a negative pair's +0 lo to -0), as every other
// result of hypot has it.
static inline tavrel _tavrel_hypot_abs(tavrel v) {
  double hi, lo;
  tavrel_extract(tavrel_abs(v), &hi, &lo);
  return tavrel_from_hi_lo(hi, lo + 0.0);  // -0 + 0 is +0, any other lo unchanged
}

// Infinite, NaN and zero arguments, in the order of C99 F.10.4.3.
static inline TAVREL_COLD tavrel _tavrel_hypot_special(tavrel x, tavrel y, double x_hi, double x_lo,
                                                       double y_hi, double y_lo) {
  if (_tavrel_is_inf_double(x_hi) || _tavrel_is_inf_double(y_hi)) return tavrel_from_hi_lo(INFINITY, 0.0);
  if (isnan(x_hi) || isnan(y_hi)) return _tavrel_nan_result();
  if (y_hi == 0.0 && y_lo == 0.0) return _tavrel_hypot_abs(x);
  if (x_hi == 0.0 && x_lo == 0.0) return _tavrel_hypot_abs(y);
  return _tavrel_modulus(x, y);  // a zero hi beside a non-zero lo
}

static inline tavrel tavrel_hypot(tavrel x, tavrel y) {
  double x_hi, x_lo, y_hi, y_lo;
  tavrel_extract(x, &x_hi, &x_lo);
  tavrel_extract(y, &y_hi, &y_lo);
  if (__builtin_expect(
          !(fabs(x_hi) <= TAVREL_DBL_MAX && fabs(y_hi) <= TAVREL_DBL_MAX) || x_hi == 0.0 || y_hi == 0.0, 0))
    return _tavrel_hypot_special(x, y, x_hi, x_lo, y_hi, y_lo);
  return _tavrel_modulus(x, y);
}

// ---------------------------------------------------------------------------------------
// The real n-th root

// y^n for n >= 1 by binary powering (about 2 log2 n products).
static inline tavrel _tavrel_pow_int(tavrel y, unsigned n) {
  tavrel r = tavrel_from_double(1.0);
  int first = 1;
  while (n) {
    if (n & 1u) {
      r = first ? y : tavrel_mul(r, y);
      first = 0;
    }
    n >>= 1;
    if (n) y = tavrel_mul(y, y);
  }
  return r;
}

// m^(1/n) for 2^-512 < m < 2^512 and n >= 3: y0 = exp(log(m) / n) and one Newton step,
// every power y0^j (j <= n) between 1 and m, so in the range where pairs keep their
// precision.
static inline tavrel _tavrel_nroot_newton(tavrel m, unsigned n) {
  const tavrel y0 = tavrel_exp(tavrel_div_d(tavrel_log(m), (double)n));
  const tavrel d = tavrel_sub(tavrel_div(m, _tavrel_pow_int(y0, n)), tavrel_from_double(1.0));
  return tavrel_add(y0, tavrel_mul(y0, tavrel_div_d(d, (double)n)));
}

// y^n for a double y and n >= 1 by binary powering.
static inline double _tavrel_pow_int_double(double y, unsigned n) {
  double r = 1.0;
  while (n) {
    if (n & 1u) r = _tavrel_fence(r * y);
    n >>= 1;
    if (n) y = _tavrel_fence(y * y);
  }
  return r;
}

// w^(1/n) for 1 <= w < 2^n (w's hi in [2^r, 2^(r+1))) and 4 <= n <= 40, by double
// arithmetic first: log2 of w's hi to within 0.008 by a quadratic in its fraction, 2^(that
// / n) to within 0.3% by another (together within 1%), then Newton steps in double (the
// error e goes to about (n - 1)/2 e^2 each, until the rounding of the double power and
// quotient, a few units of 2^-53): four for n = 40 give 2e-3, 8e-5, 1e-7, 3e-13, and up to
// n = 8 three suffice (3.5e-4, 4.3e-7, 6.5e-13), so y within 2^-40 of the root.
// Then one correction of third order: with p = y^n (binary powering in double-double) and
// t = (w - p) / p, w^(1/n) = y (1 + t)^(1/n) = y (1 + t/n - (n - 1)/(2 n^2) t^2 + O(t^3)).
// |t| <= n 2^-40 <= 2^-34, so the t^3 term, (n - 1)(2n - 1)/(6 n^3) |t|^3, is below 2^-108
// and the t^2 term needs only double precision. t/n is formed to about 2^-104 relative
// (w - p cancels exactly in the high halves; the quotient and the division by n each get
// an exact-product correction), so its share of the error is far below 2^-106 relative.
// What remains is p's rounding, a few units of 2^-106 divided by n in the root, and the
// final sum's, within one unit. Every result depends on y alone, which is a chain of
// fenced double operations: the same bits on every platform and under contraction.
static inline tavrel _tavrel_nroot_small(tavrel w, int r, unsigned n) {
  double wh, wl;
  tavrel_extract(w, &wh, &wl);
  const double u = _tavrel_ldexp(wh, -r) - 1.0;  // in [0, 1), exact
  const double log2_w = (double)r + _tavrel_fence(u * (1.3466 - _tavrel_fence(0.3466 * u)));
  const double nd = (double)n;
  const double t0 = log2_w / nd;  // in [0, 1)
  double y = 1.0 + _tavrel_fence(t0 * (0.6565 + _tavrel_fence(0.3435 * t0)));
  const double inv_n = 1.0 / nd;  // the corrections are tiny: its rounding is harmless
  const int steps = n <= 8u ? 3 : 4;
  for (int i = 0; i < steps; ++i)
    y = _tavrel_fence((_tavrel_fence((double)(n - 1) * y) + wh / _tavrel_pow_int_double(y, n - 1)) * inv_n);
  // t = (w - p) / p to double-double precision: th the quotient of the high halves, tl its
  // correction from the exact residual dh - th ph (dh - fl(th ph) is exact by Sterbenz).
  const tavrel p = _tavrel_pow_int(tavrel_from_double(y), n);
  double ph, pl, dh, dl;
  tavrel_extract(p, &ph, &pl);
  tavrel_extract(tavrel_sub(w, p), &dh, &dl);
  const double th = dh / ph;
  const double tp = _tavrel_fence(th * ph);
  const double tl = (((dh - tp) - tavrel_exact_mul_err(th, ph, tp)) + (dl - _tavrel_fence(th * pl))) / ph;
  // c = t/n - (n - 1)/(2 n^2) t^2, ch + cl, the quotient by n corrected the same way.
  const double ch = th / nd;
  const double cp = _tavrel_fence(ch * nd);
  const double k2 = (double)(n - 1) / (2.0 * nd * nd);
  const double cl =
      (((th - cp) - tavrel_exact_mul_err(ch, nd, cp)) + tl) / nd - _tavrel_fence(k2 * _tavrel_fence(th * th));
  // y + y c: y ch exactly as a pair, y cl in double (|y c| <= 2^-34 y, so quick sums apply).
  const double yp = _tavrel_fence(y * ch);
  const double ye = tavrel_exact_mul_err(y, ch, yp) + _tavrel_fence(y * cl);
  double e, lo;
  const double s = _tavrel_quick_two_sum(y, yp, &e);
  const double hi = _tavrel_quick_two_sum(s, e + ye, &lo);
  return tavrel_from_hi_lo(hi, lo);
}

// The positive root of a finite x > 0 for n >= 4, e the exponent of x's hi. Up to n = 40,
// x = w 2^(n q) with q = floor(e / n), so w in [1, 2^n), and the root by
// _tavrel_nroot_small times 2^q; up to n = 512, x = m 2^(n k) with k = trunc(e / n) (exact
// scalings: m between 1 and x, within 2^512 of 1, and 2^k between 2^-358 and 2^341) and the
// root from exp and log; past it x = f 2^e with f in [1, 2) and the root f^(1/n) 2^(e/n),
// the power of two by exp2 of the pair nearest e/n.
static inline tavrel _tavrel_nroot_positive(tavrel x, double hi, unsigned n) {
  const int e = ilogb(hi);
  if (n <= 40u) {
    const int q = e >= 0 ? e / (int)n : -((-e + (int)n - 1) / (int)n);
    return tavrel_ldexp(_tavrel_nroot_small(tavrel_ldexp(x, -(int)n * q), e - (int)n * q, n), q);
  }
  if (n <= 512u) {
    const int k = e / (int)n;
    return tavrel_ldexp(_tavrel_nroot_newton(tavrel_ldexp(x, -(int)n * k), n), k);
  }
  const tavrel f = tavrel_ldexp(x, -e);
  const tavrel t = tavrel_div(tavrel_from_double((double)e), tavrel_from_double((double)n));
  return tavrel_mul(_tavrel_nroot_newton(f, n), tavrel_exp2(t));
}

static inline tavrel tavrel_nroot(tavrel x, int n) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  if (n == 1) return x;
  if (n == 2) return tavrel_sqrt(x);
  if (n == -1) return tavrel_div(tavrel_from_double(1.0), x);
  const unsigned an = n < 0 ? 0u - (unsigned)n : (unsigned)n;
  const int odd = (int)(an & 1u);
  if (n == 0 || isnan(hi) || isnan(lo) || (!odd && hi < 0.0)) return _tavrel_nan_result();
  if (hi == 0.0 || _tavrel_is_inf_double(hi)) {
    // +-0 and +-inf: the sign kept for odd n, the root of 0 is 0 and of inf inf, and the
    // other way round for n < 0.
    const double sign = odd && signbit(hi) ? -1.0 : 1.0;
    const int zero = (hi == 0.0) == (n > 0);
    return tavrel_from_hi_lo(sign * (zero ? 0.0 : INFINITY), 0.0);
  }
  const int negative = hi < 0.0;
  tavrel y;
  if (an == 2u) {
    y = tavrel_sqrt(x);
  } else {
    // n = 3 is the cube root's bits (the same special values, exact cubes exact).
    const tavrel ax = negative ? tavrel_neg(x) : x;
    y = an == 3u ? tavrel_cbrt(ax) : _tavrel_nroot_positive(ax, fabs(hi), an);
    if (negative) {  // the root of -x negated, a zero low half kept +0
      double yhi, ylo;
      tavrel_extract(y, &yhi, &ylo);
      y = tavrel_from_hi_lo(-yhi, -ylo + 0.0);
    }
  }
  return n < 0 ? tavrel_div(tavrel_from_double(1.0), y) : y;
}
