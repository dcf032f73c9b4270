// tavrel_roots.h — the real n-th root of a double-double for any int n.
#pragma once

#include <limits.h>
#include <math.h>

#include "tavrel_exp_log.h"
#include "tavrel_math_common.h"
#include "tavrel_parts.h"

// ---------------------------------------------------------------------------------------
// The public function

// The real n-th root of x: x^(1/n), of x's sign for odd n; NaN for even n and x < 0, for
// n = 0 and for NaN. n = 1 gives x, n = 2 tavrel_sqrt(x) (its bits), n = -1 1/x, other
// negative n 1 / nroot(x, -n). Zeros and infinities as C's rootn: nroot(+-0, n) is +-0
// for odd n > 0, +0 for even n > 0, +-inf and +inf for n < 0; nroot(+-inf, n) is +-inf
// (+inf for even n) for n > 0, +-0 for n < 0. x = m 2^(n k) with k = trunc(e / n), e the
// exponent of x's hi, so that m lies between 1 and x and nothing overflows or underflows
// (for n above 512, m in [1, 2) and a factor 2^(e/n) by exp2); y0 = exp(log(m) / n) (the
// library's functions) and one Newton step y = y0 + y0 (m / y0^n - 1) / n, y0^n by binary
// powering; then y 2^k. Up to n = 16 y0 comes from double arithmetic instead (a guess
// and Newton steps in double) and two Newton steps follow.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   n[3,40] 8; n[-40,-3] 12; n[41,2^31) 8; edge 8.
static inline tavrel tavrel_nroot(tavrel x, int n);

// ---------------------------------------------------------------------------------------
// Its definition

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

// w^(1/n) for 1 <= w < 2^n (w's hi in [2^r, 2^(r+1))) and 3 <= n <= 16, by double
// arithmetic alone: log2 of w's hi to within 0.008 by a quadratic in its fraction, 2^(that
// / n) to within 0.3% by another (together within 1%), four Newton steps in double (the
// error e goes to about (n - 1)/2 e^2 each: 6e-4, 3e-6, 6e-11, below 2^-52 for n = 16),
// then two in double-double, each one's error about (n - 1)/2 times the square of the
// last and what its power y^n rounds.
// Every product that feeds a sum is fenced, so the bits do not depend on contraction.
static inline tavrel _tavrel_nroot_small(tavrel w, int r, unsigned n) {
  const double wh = _mm_cvtsd_f64(w);
  const double u = _tavrel_ldexp(wh, -r) - 1.0;  // in [0, 1), exact
  const double log2_w = (double)r + _tavrel_fence(u * (1.3466 - _tavrel_fence(0.3466 * u)));
  const double t = log2_w / (double)n;  // in [0, 1)
  double y = 1.0 + _tavrel_fence(t * (0.6565 + _tavrel_fence(0.3435 * t)));
  const double inv_n = 1.0 / (double)n;  // the corrections are tiny: its rounding is harmless
  for (int i = 0; i < 4; ++i)
    y = _tavrel_fence((_tavrel_fence((double)(n - 1) * y) + wh / _tavrel_pow_int_double(y, n - 1)) * inv_n);
  tavrel yy = tavrel_from_double(y);
  for (int i = 0; i < 2; ++i) {
    const tavrel d = tavrel_sub(tavrel_div(w, _tavrel_pow_int(yy, n)), tavrel_from_double(1.0));
    yy = tavrel_add(yy, tavrel_mul(yy, tavrel_mul_d(d, inv_n)));
  }
  return yy;
}

// The positive root of a finite x > 0 for n >= 3, e the exponent of x's hi. Up to n = 16,
// x = w 2^(n q) with q = floor(e / n), so w in [1, 2^n), and the root by
// _tavrel_nroot_small times 2^q; up to n = 512, x = m 2^(n k) with k = trunc(e / n) (exact
// scalings: m between 1 and x, within 2^512 of 1, and 2^k between 2^-358 and 2^341) and the
// root from exp and log; past it x = f 2^e with f in [1, 2) and the root f^(1/n) 2^(e/n),
// the power of two by exp2 of the pair nearest e/n.
static inline tavrel _tavrel_nroot_positive(tavrel x, double hi, unsigned n) {
  const int e = ilogb(hi);
  if (n <= 16u) {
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
    y = _tavrel_nroot_positive(negative ? tavrel_neg(x) : x, fabs(hi), an);
    if (negative) {  // the root of -x negated, a zero low half kept +0
      double yhi, ylo;
      tavrel_extract(y, &yhi, &ylo);
      y = tavrel_from_hi_lo(-yhi, -ylo + 0.0);
    }
  }
  return n < 0 ? tavrel_div(tavrel_from_double(1.0), y) : y;
}
