// tavrel_complex_inverse.h — the inverse circular and hyperbolic functions of complex
// numbers with double-double parts: asin, acos, atan, asinh, acosh, atanh.
#pragma once

#include "tavrel_complex.h"
#include "tavrel_complex_math.h"
#include "tavrel_math.h"

// asin and acos follow Hull, Fairgrieve and Tang (1997), "Implementing the complex
// arcsine and arccosine functions using exception handling": with R = |z + 1|,
// S = |z - 1| and A = (R + S)/2 (so that 1 <= A and |x| <= A),
//   asin z = asin(x/A) + i sgn(y) ln(A + sqrt(A^2 - 1)),
// each factor that cancels formed from the differences it is made of; atanh follows
// Kahan (1987), "Branch cuts for complex elementary functions":
//   atanh z = ln(1 + 4x / ((1 - x)^2 + y^2)) / 4 + i atan2(2y, (1 - x)(1 + x) - y^2) / 2.
// asinh, acosh and atan come from the same steps by C's rotations. The regions and their
// thresholds are set for 106 bits, below each function.

// ---------------------------------------------------------------------------------------
// The public functions

// asin z for z = x + iy, with the cuts of C99 Annex G on the real axis beyond +-1: a
// zero y takes its sign to the imaginary part (asin(2 + 0i) = pi/2 + 1.317i, asin(2 -
// 0i) = pi/2 - 1.317i); asin(conj z) = conj asin z and asin(-z) = -asin z, signed zeros
// included. Real part atan2(x, D) with D = sqrt(A^2 - x^2) formed without cancellation,
// imaginary part ln(A + sqrt(A^2 - 1)) by log1p of A - 1 (formed without cancellation)
// while A <= 1.5; |z| >= 2^54 takes -i ln(2iz) (its error about |z|^-2 relative), |z| <
// 2^-54 gives z itself. Infinite or NaN parts (high half) give C's special values as
// asin z = -i asinh(iz), as CPython's cmath gives them.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   each part, parts in [-3,3] 12 (each part);
//   each part, next to the branch points and cuts 12 (each part);
//   each part, whole range 12 (each part).
static inline tavrel_complex tavrel_complex_asin(tavrel_complex z);

// acos z = pi/2 - asin z, its real part atan2(D, x) in [0, pi] from the same D and
// imaginary part the negated one of asin z: acos(2 + 0i) = 0 - 1.317i. Special values
// as C99 G.6.1.1.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   each part, parts in [-3,3] 12 (each part);
//   each part, next to the branch points and cuts 12 (each part);
//   each part, whole range 12 (each part).
static inline tavrel_complex tavrel_complex_acos(tavrel_complex z);

// atan z = -i atanh(iz): the cuts on the imaginary axis beyond +-i, where a zero real
// part keeps its sign (atan(+0 + 2i) = pi/2 + 0.549i, atan(-0 + 2i) = -pi/2 + 0.549i);
// atan(+-i) = +-0 +- i inf. Special values by the rotation, as CPython's cmath.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   each part, parts in [-3,3] 12 (each part);
//   each part, next to the branch points and cuts 12 (each part);
//   each part, whole range 12 (each part).
static inline tavrel_complex tavrel_complex_atan(tavrel_complex z);

// asinh z = -i asin(iz), the cuts on the imaginary axis beyond +-i. Special values as
// C99 G.6.2.2 (asinh(NaN +- i inf) = +inf + i NaN).
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   each part, parts in [-3,3] 12 (each part);
//   each part, next to the branch points and cuts 12 (each part);
//   each part, whole range 12 (each part).
static inline tavrel_complex tavrel_complex_asinh(tavrel_complex z);

// acosh z, real part >= 0, imaginary part in [-pi, pi]: +-i acos z, the cut on the real
// axis below 1 (acosh(-2 + 0i) = 1.317 + i pi, acosh(-2 - 0i) = 1.317 - i pi). Special
// values as C99 G.6.2.1 (acosh(x + i NaN) = NaN + i NaN for every finite x).
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   each part, parts in [-3,3] 12 (each part);
//   each part, next to the branch points and cuts 12 (each part);
//   each part, whole range 12 (each part).
static inline tavrel_complex tavrel_complex_acosh(tavrel_complex z);

// atanh z, the cuts on the real axis beyond +-1 (atanh(2 + 0i) = 0.549 + i pi/2,
// atanh(2 - 0i) = 0.549 - i pi/2), atanh(+-1 +- 0i) = +-inf +- 0i as in C. The real part
// by log1p of 4|x| / ((1 - |x|)^2 + y^2), or where both 1 - |x| and y lie below 2^-450
// as (ln(1 + |x|) - ln|1 - z|) / 2; the imaginary part as half the angle of the point
// ((1 - x)(1 + x) - y^2, 2y), its parts scaled together where they would leave the
// normal range. |z| >= 2^54 takes 1/z + i sgn(y) pi/2, |z| < 2^-54 gives z itself.
// Special values as C99 G.6.2.3 and CPython's cmath (atanh(NaN +- i inf) = +0 +- i pi/2).
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   each part, parts in [-3,3] 12 (each part);
//   each part, next to the branch points and cuts 12 (each part);
//   each part, whole range 12 (each part).
static inline tavrel_complex tavrel_complex_atanh(tavrel_complex z);

// ---------------------------------------------------------------------------------------
// Their definitions and the steps they share

// |v| with the sign of s, for v >= 0 (a +0 included): both halves negated where the sign
// bits differ.
static inline tavrel _tavrel_cinv_signed(tavrel v, double s) {
  return _tavrel_signbit(_mm_cvtsd_f64(v)) != _tavrel_signbit(s) ? tavrel_neg(v) : v;
}

// |v|, a -0 made +0: both halves negated where the high half's sign bit is set.
static inline tavrel _tavrel_cinv_abs(tavrel v) {
  return _tavrel_signbit(_mm_cvtsd_f64(v)) ? tavrel_neg(v) : v;
}

// sqrt(a) for a >= 0, to about a unit of 2^-106: tavrel_sqrt's root r (within about 7
// units) corrected by one more Newton step, r + (a - r^2) / 2r. The residual is formed
// exactly: rh^2 = p + ep and 2 rh rl = q + eq as exact products, ah - p exact (p lies
// within a factor of two of ah), and the terms of about 2^-52 a that cancel (ah - p, q,
// al, ep) summed by two-sums, whose errors join eq and rl^2 (below 2^-104 a) in plain
// arithmetic: the residual, about 2^-100 a, is found to about 2^-150 a. Roots outside
// [2^-480, 2^480], whose squares' errors would leave the normal range, stay as they are.
static inline tavrel _tavrel_cinv_sqrt(tavrel a) {
  const tavrel r = tavrel_sqrt(a);
  double rh, rl, ah, al;
  tavrel_extract(r, &rh, &rl);
  tavrel_extract(a, &ah, &al);
  if (!(rh >= 0x1p-480 && rh <= 0x1p+480)) return r;
  const double p = _tavrel_fence(rh * rh), ep = tavrel_exact_mul_err(rh, rh, p);
  const double q = _tavrel_fence(2.0 * rh * rl), eq = tavrel_exact_mul_err(2.0 * rh, rl, q);
  const double t = ah - p;
  const double s1 = t - q, e1 = _tavrel_two_diff_err(t, q, s1);
  const double s2 = s1 + al, e2 = _tavrel_two_sum_err(s1, al, s2);
  const double s3 = s2 - ep, e3 = _tavrel_two_diff_err(s2, ep, s3);
  const double delta = s3 + (((e1 + e2) + e3) - eq - _tavrel_fence(rl * rl));
  double lo;
  const double hi = _tavrel_quick_two_sum(rh, rl + delta / (2.0 * rh), &lo);
  return tavrel_from_hi_lo(hi, lo);
}

// sqrt(a^2 + b^2) for finite a, b (finite high halves): the sum of squares of the parts scaled by 2^-k (the
// larger into [1, 2)) where they lie outside [2^-480, 2^480], so that neither square
// leaves the normal range, and its root by _tavrel_cinv_sqrt, scaled back.
static inline tavrel _tavrel_cinv_hypot(tavrel a, tavrel b) {
  const double ah = fabs(_mm_cvtsd_f64(a)), bh = fabs(_mm_cvtsd_f64(b));
  const double m = ah > bh ? ah : bh;
  tavrel_complex c;
  c.real = a;
  c.imag = b;
  if (m >= 0x1p-480 && m <= 0x1p+480) return _tavrel_cinv_sqrt(tavrel_complex_abs_sqr(c));
  if (!(m > 0.0 && m <= TAVREL_DBL_MAX)) return tavrel_complex_abs(c);  // zero, or a NaN or infinite half
  const int k = ilogb(m);
  return _tavrel_ldexp_pair(_tavrel_cinv_sqrt(tavrel_complex_abs_sqr(_tavrel_complex_ldexp(c, -k))), k);
}

// atan2(a, b) for finite a and b, a >= 0 or b > 0: as tavrel_atan2, except that where
// b > 0 and a / b < 2^-54 the angle is the quotient (atan t = t (1 - t^2/3 ...)), which
// keeps the quotient's low half where it lies below 2^-969 (the arctangent's steps
// would lose it).
static inline tavrel _tavrel_cinv_atan2(tavrel a, tavrel b) {
  const double a_hi = _mm_cvtsd_f64(a), b_hi = _mm_cvtsd_f64(b);
  if (b_hi > 0.0 && fabs(a_hi) < 0x1p-54 * b_hi) {
    // Below 2^-969 the quotient's remainder would leave the normal range: a is taken
    // 2^600 times larger where it lies below 2^-900, and the quotient scaled back.
    if (fabs(a_hi) < 0x1p-900) return _tavrel_ldexp_pair(tavrel_div(_tavrel_ldexp_pair(a, 600), b), -600);
    return tavrel_div(a, b);
  }
  return tavrel_atan2(a, b);
}

// (k + 1) ln 2 + ln m for the parts x, y (>= 0) scaled by 2^-k to bring the larger into
// [1, 2): ln(2|z|) without forming |z|, which may overflow.
static inline tavrel _tavrel_cinv_log_twice_modulus(tavrel x, tavrel y, double m_hi) {
  const int k = ilogb(m_hi);
  const tavrel m = _tavrel_cinv_hypot(_tavrel_ldexp_pair(x, -k), _tavrel_ldexp_pair(y, -k));
  const tavrel ln2 = _tavrel_from_raw(_tavrel_ln2_raw);
  return _tavrel_add_quick(tavrel_mul_d(ln2, (double)(k + 1)), tavrel_log(m));
}

// The steps of asin and acos for x, y >= 0 (finite): *d and *im such that
//   asin(x + iy) = atan2(x, d) + i im,   acos(x + iy) = atan2(d, x) - i im,
// or, where the result is 1 (|z| < 2^-54), asin z = z and acos z = pi/2 - z. With
// xm1 = |1 - x| (exact for x in [1/2, 2]), q1 = y / (R + x + 1) and q2 = y / (S + xm1):
//   R - (x + 1) = y q1,   S - xm1 = y q2,
// so that for x < 1   A - 1 = y (q1 + q2) / 2,   A - x = (y q1 + S + xm1) / 2,
// and for x >= 1      A - 1 = (y q1 + S + xm1) / 2,   A - x = y (q1 + q2) / 2,
// none of which cancels. D = sqrt((A + x)(A - x)) and sqrt((A - 1)(A + 1)) are taken as
// sqrt(y w) where the factor is y times a bounded w, so that a tiny y (down to the
// subnormals) leaves no product below the normal range. ln(A + sqrt(A^2 - 1)) is
// log1p((A - 1) + sqrt((A - 1)(A + 1))) while A <= 1.5, ln of the sum beyond.
// For |z| >= 2^54, asin z = -i ln(2iz) + O(|z|^-2): d = y and im = ln(2|z|).
static inline int _tavrel_cinv_asin_core(tavrel x, tavrel y, tavrel* d, tavrel* im) {
  const double x_hi = _mm_cvtsd_f64(x), y_hi = _mm_cvtsd_f64(y);
  const double m_hi = x_hi > y_hi ? x_hi : y_hi;
  if (m_hi < 0x1p-54) {
    *d = tavrel_from_double(1.0);
    *im = y;
    return 1;
  }
  if (m_hi >= 0x1p+54) {
    *d = y;
    *im = _tavrel_cinv_log_twice_modulus(x, y, m_hi);
    return 0;
  }
  const tavrel one = tavrel_from_double(1.0), half = tavrel_from_double(0.5);
  const int below_one = x_hi < 1.0 || (x_hi == 1.0 && _mm_cvtsd_f64(_mm_unpackhi_pd(x, x)) < 0.0);
  const tavrel xp1 = _tavrel_add_quick(x, one);
  const tavrel xm1 = below_one ? tavrel_sub(one, x) : tavrel_sub(x, one);
  // Two scalings keep the low halves out of the subnormal range. Below 2^-400, y is
  // taken 2^600 times larger (yl, exact) in q1, q2 and the roots of y times them, which
  // are then scaled back: these products are about y^2. And next to +-1, with both xm1
  // and y below 2^-900, S and the sums it enters are formed from xm1 and y 2^600 times
  // larger (ss, xm1s, ys: S, xm1 and y times 2^up), which leaves q2 unchanged.
  const int ey = y_hi < 0x1p-400 ? 600 : 0;
  const int up = fabs(_mm_cvtsd_f64(xm1)) < 0x1p-900 && y_hi < 0x1p-900 ? 600 : 0;
  const tavrel yl = ey ? _tavrel_ldexp_pair(y, ey) : y;
  const tavrel xm1s = up ? _tavrel_ldexp_pair(xm1, up) : xm1, ys = up ? yl : y;
  const tavrel r = _tavrel_cinv_hypot(xp1, y), ss = _tavrel_cinv_hypot(xm1s, ys);
  const tavrel s = up ? _tavrel_ldexp_pair(ss, -up) : ss;
  const tavrel a = tavrel_mul(_tavrel_add_quick(r, s), half);
  tavrel q1 = tavrel_from_double(0.0), q2 = q1;  // y / (R + x + 1) and y / (S + xm1), times 2^ey
  if (y_hi != 0.0) {
    q1 = tavrel_div(yl, _tavrel_add_quick(r, xp1));
    q2 = tavrel_div(up ? _tavrel_ldexp_pair(yl, up) : yl, _tavrel_add_quick(ss, xm1s));
  }
  const tavrel q = tavrel_mul(_tavrel_add_quick(q1, q2), half);  // (q1 + q2) / 2, times 2^ey
  // (y q1 + S + xm1) / 2 times 2^up; y q1 < y^2 / 2 is left out where y < 2^-400, below
  // 2^-400 of S.
  tavrel near = _tavrel_add_quick(ss, xm1s);
  if (!ey) near = _tavrel_add_quick(tavrel_mul(y, q1), near);
  near = tavrel_mul(near, half);
  const tavrel a_plus_1 = _tavrel_add_quick(a, one);
  tavrel am1, root;  // A - 1 and sqrt((A - 1)(A + 1))
  if (below_one) {
    *d = _tavrel_cinv_sqrt(tavrel_mul(_tavrel_add_quick(a, x), near));
    if (up) *d = _tavrel_ldexp_pair(*d, -up / 2);
    // With y < 2^-400, A - 1 = y q is below 2^-400 of the root beside it and left out.
    am1 = ey ? tavrel_from_double(0.0) : tavrel_mul(y, q);
    root = _tavrel_cinv_sqrt(tavrel_mul(tavrel_mul(yl, q), a_plus_1));
    if (ey) root = _tavrel_ldexp_pair(root, -ey);
  } else {
    *d = _tavrel_cinv_sqrt(tavrel_mul(tavrel_mul(yl, q), _tavrel_add_quick(a, x)));
    if (ey) *d = _tavrel_ldexp_pair(*d, -ey);
    root = _tavrel_cinv_sqrt(tavrel_mul(near, a_plus_1));
    am1 = near;
    if (up) {
      root = _tavrel_ldexp_pair(root, -up / 2);
      am1 = _tavrel_ldexp_pair(near, -up);
    }
  }
  if (_mm_cvtsd_f64(a) <= 1.5)
    *im = tavrel_log1p(_tavrel_add_quick(am1, root));
  else
    *im = tavrel_log(_tavrel_add_quick(a, root));
  return 0;
}

// The steps of atanh for x, y >= 0 (finite): its real part *re and imaginary part *im.
static inline void _tavrel_cinv_atanh_core(tavrel x, tavrel y, tavrel* re, tavrel* im) {
  const double x_hi = _mm_cvtsd_f64(x), y_hi = _mm_cvtsd_f64(y);
  const double m_hi = x_hi > y_hi ? x_hi : y_hi;
  if (m_hi < 0x1p-54) {
    *re = x;
    *im = y;
    return;
  }
  const tavrel half_pi = _tavrel_from_raw(_tavrel_pi_over_2_raw);
  if (m_hi >= 0x1p+54) {
    // atanh z = atanh(1/z) + i pi/2 and atanh(1/z) = 1/z within |z|^-2 relative: 1/z =
    // (x - iy) / |z|^2, formed with the parts scaled by 2^-k (the larger in [1, 2)).
    const int k = ilogb(m_hi);
    const tavrel xs = _tavrel_ldexp_pair(x, -k), ys = _tavrel_ldexp_pair(y, -k);
    const tavrel n = _tavrel_add_quick(tavrel_mul(xs, xs), tavrel_mul(ys, ys));
    *re = _tavrel_ldexp_pair(tavrel_div(xs, n), -k);
    *im = _tavrel_sub_quick(half_pi, _tavrel_ldexp_pair(tavrel_div(ys, n), -k));
    return;
  }
  const tavrel one = tavrel_from_double(1.0);
  const tavrel u = tavrel_sub(one, x);  // exact for x in [1/2, 2]
  const double u_abs = fabs(_mm_cvtsd_f64(u));
  const tavrel xp1 = _tavrel_add_quick(one, x);
  if (__builtin_expect(u_abs == 0.0 && y_hi == 0.0, 0)) {  // z = 1: the pole
    *re = tavrel_from_double(INFINITY);
    *im = tavrel_from_double(0.0);
    return;
  }
  if (!(u_abs < 0x1p-450 && y_hi < 0x1p-450)) {  // (NaN halves of unnormalised pairs too)
    const tavrel den = _tavrel_add_quick(tavrel_mul(u, u), tavrel_mul(y, y));
    *re = tavrel_mul(tavrel_log1p(tavrel_div(tavrel_mul_d(x, 4.0), den)), tavrel_from_double(0.25));
    const tavrel b = tavrel_sub(tavrel_mul(u, xp1), tavrel_mul(y, y));
    *im = tavrel_mul(_tavrel_cinv_atan2(tavrel_mul_d(y, 2.0), b), tavrel_from_double(0.5));
    return;
  }
  // Next to 1: |1 - z| below 2^-449 and (1 + x)^2 + y^2 = (1 + x)^2 within 2^-890. u and
  // y are scaled by 2^-k, the larger into [1, 2), so that |1 - z| = |us + i ys| 2^k keeps
  // its low half, and the angle is that of the scaled parts.
  const int k = ilogb(u_abs > y_hi ? u_abs : y_hi);
  const tavrel us = _tavrel_ldexp_pair(u, -k), ys = _tavrel_ldexp_pair(y, -k);
  const tavrel ln2 = _tavrel_from_raw(_tavrel_ln2_raw);
  const tavrel log_s =
      _tavrel_add_quick(tavrel_log(_tavrel_cinv_hypot(us, ys)), tavrel_mul_d(ln2, (double)k));
  *re = tavrel_mul(_tavrel_sub_quick(tavrel_log(xp1), log_s), tavrel_from_double(0.5));
  const tavrel b = tavrel_sub(tavrel_mul(us, xp1), tavrel_mul(y, ys));
  *im = tavrel_mul(_tavrel_cinv_atan2(tavrel_mul_d(ys, 2.0), b), tavrel_from_double(0.5));
}

// The multiples of pi the special values take, as double-doubles.
static inline tavrel _tavrel_cinv_pi_times(double f) {
  return tavrel_mul(_tavrel_from_raw(_tavrel_pi_raw), tavrel_from_double(f));
}

static inline tavrel_complex _tavrel_cinv_pair(tavrel re, tavrel im) {
  tavrel_complex res;
  res.real = re;
  res.imag = im;
  return res;
}

static inline tavrel _tavrel_cinv_d(double v) { return tavrel_from_hi_lo(v, 0.0); }

// asinh(x + iy) where a high half is infinite or NaN (C99 G.6.2.2, with CPython's
// signs where C leaves them open). The finite part, where it decides a sign, is used by
// its high half; a finite part beside an infinite one only gives its sign.
static inline TAVREL_COLD tavrel_complex _tavrel_cinv_asinh_special(double x, double y) {
  const double nan = _tavrel_quiet_nan(), inf = INFINITY;
  if (_tavrel_is_inf_double(y)) {
    if (isnan(x)) return _tavrel_cinv_pair(_tavrel_cinv_d(inf), _tavrel_cinv_d(nan));
    const tavrel angle = _tavrel_cinv_pi_times(_tavrel_is_inf_double(x) ? 0.25 : 0.5);
    return _tavrel_cinv_pair(_tavrel_cinv_d(copysign(inf, x)), _tavrel_cinv_signed(angle, y));
  }
  if (_tavrel_is_inf_double(x)) {
    if (isnan(y)) return _tavrel_cinv_pair(_tavrel_cinv_d(x), _tavrel_cinv_d(nan));
    return _tavrel_cinv_pair(_tavrel_cinv_d(x), _tavrel_cinv_d(copysign(0.0, y)));
  }
  if (isnan(x) && y == 0.0) return _tavrel_cinv_pair(_tavrel_cinv_d(nan), _tavrel_cinv_d(y));
  return _tavrel_cinv_pair(_tavrel_cinv_d(nan), _tavrel_cinv_d(nan));
}

// acos(x + iy) where a high half is infinite or NaN (C99 G.6.1.1, CPython's signs).
static inline TAVREL_COLD tavrel_complex _tavrel_cinv_acos_special(double x, double y) {
  const double nan = _tavrel_quiet_nan(), inf = INFINITY;
  const tavrel minus_inf_y = _tavrel_cinv_d(_tavrel_signbit(y) ? inf : -inf);
  if (_tavrel_is_inf_double(y)) {
    if (isnan(x)) return _tavrel_cinv_pair(_tavrel_cinv_d(nan), minus_inf_y);
    double f = 0.5;
    if (_tavrel_is_inf_double(x)) f = x > 0.0 ? 0.25 : 0.75;
    return _tavrel_cinv_pair(_tavrel_cinv_pi_times(f), minus_inf_y);
  }
  if (_tavrel_is_inf_double(x)) {
    if (isnan(y)) return _tavrel_cinv_pair(_tavrel_cinv_d(nan), _tavrel_cinv_d(inf));
    return _tavrel_cinv_pair(x > 0.0 ? _tavrel_cinv_d(0.0) : _tavrel_cinv_pi_times(1.0), minus_inf_y);
  }
  if (x == 0.0 && isnan(y)) return _tavrel_cinv_pair(_tavrel_cinv_pi_times(0.5), _tavrel_cinv_d(nan));
  return _tavrel_cinv_pair(_tavrel_cinv_d(nan), _tavrel_cinv_d(nan));
}

// acosh(x + iy) where a high half is infinite or NaN (C99 G.6.2.1, CPython's signs).
static inline TAVREL_COLD tavrel_complex _tavrel_cinv_acosh_special(double x, double y) {
  const double nan = _tavrel_quiet_nan(), inf = INFINITY;
  if (_tavrel_is_inf_double(y)) {
    if (isnan(x)) return _tavrel_cinv_pair(_tavrel_cinv_d(inf), _tavrel_cinv_d(nan));
    double f = 0.5;
    if (_tavrel_is_inf_double(x)) f = x > 0.0 ? 0.25 : 0.75;
    return _tavrel_cinv_pair(_tavrel_cinv_d(inf), _tavrel_cinv_signed(_tavrel_cinv_pi_times(f), y));
  }
  if (_tavrel_is_inf_double(x)) {
    if (isnan(y)) return _tavrel_cinv_pair(_tavrel_cinv_d(inf), _tavrel_cinv_d(nan));
    const tavrel angle = x > 0.0 ? _tavrel_cinv_d(0.0) : _tavrel_cinv_pi_times(1.0);
    return _tavrel_cinv_pair(_tavrel_cinv_d(inf), _tavrel_cinv_signed(angle, y));
  }
  return _tavrel_cinv_pair(_tavrel_cinv_d(nan), _tavrel_cinv_d(nan));
}

// atanh(x + iy) where a high half is infinite or NaN (C99 G.6.2.3, CPython's signs).
static inline TAVREL_COLD tavrel_complex _tavrel_cinv_atanh_special(double x, double y) {
  const double nan = _tavrel_quiet_nan();
  const tavrel half_pi = _tavrel_cinv_pi_times(0.5);
  if (_tavrel_is_inf_double(y))
    return _tavrel_cinv_pair(_tavrel_cinv_d(isnan(x) ? 0.0 : copysign(0.0, x)),
                             _tavrel_cinv_signed(half_pi, y));
  if (_tavrel_is_inf_double(x)) {
    if (isnan(y)) return _tavrel_cinv_pair(_tavrel_cinv_d(copysign(0.0, x)), _tavrel_cinv_d(nan));
    return _tavrel_cinv_pair(_tavrel_cinv_d(copysign(0.0, x)), _tavrel_cinv_signed(half_pi, y));
  }
  if (x == 0.0 && isnan(y)) return _tavrel_cinv_pair(_tavrel_cinv_d(x), _tavrel_cinv_d(nan));
  return _tavrel_cinv_pair(_tavrel_cinv_d(nan), _tavrel_cinv_d(nan));
}

// asinh(x + iy) = -i asin(iy'...) in terms of the asin steps on (|y|, |x|): with
// asin(|y| + i|x|) = a + ib, asinh(x + iy) = sgn(x) b + i sgn(y) a.
static inline tavrel_complex tavrel_complex_asinh(tavrel_complex z) {
  const double x_hi = _mm_cvtsd_f64(z.real), y_hi = _mm_cvtsd_f64(z.imag);
  if (__builtin_expect(_tavrel_complex_special_parts(x_hi, y_hi), 0))
    return _tavrel_cinv_asinh_special(x_hi, y_hi);
  tavrel d, im;
  const tavrel ay = _tavrel_cinv_abs(z.imag);
  const int tiny = _tavrel_cinv_asin_core(ay, _tavrel_cinv_abs(z.real), &d, &im);
  const tavrel re = tiny ? ay : _tavrel_cinv_atan2(ay, d);
  return _tavrel_cinv_pair(_tavrel_cinv_signed(im, x_hi), _tavrel_cinv_signed(re, y_hi));
}

static inline tavrel_complex tavrel_complex_asin(tavrel_complex z) {
  const double x_hi = _mm_cvtsd_f64(z.real), y_hi = _mm_cvtsd_f64(z.imag);
  if (__builtin_expect(_tavrel_complex_special_parts(x_hi, y_hi), 0)) {
    // asin z = -i asinh(iz), iz = -y + ix: asinh(iz) = a + ib gives b - ia.
    const tavrel_complex h = _tavrel_cinv_asinh_special(-y_hi, x_hi);
    return _tavrel_cinv_pair(h.imag, tavrel_neg(h.real));
  }
  tavrel d, im;
  const tavrel ax = _tavrel_cinv_abs(z.real);
  const int tiny = _tavrel_cinv_asin_core(ax, _tavrel_cinv_abs(z.imag), &d, &im);
  const tavrel re = tiny ? ax : _tavrel_cinv_atan2(ax, d);
  return _tavrel_cinv_pair(_tavrel_cinv_signed(re, x_hi), _tavrel_cinv_signed(im, y_hi));
}

static inline tavrel_complex tavrel_complex_acos(tavrel_complex z) {
  const double x_hi = _mm_cvtsd_f64(z.real), y_hi = _mm_cvtsd_f64(z.imag);
  if (__builtin_expect(_tavrel_complex_special_parts(x_hi, y_hi), 0))
    return _tavrel_cinv_acos_special(x_hi, y_hi);
  tavrel d, im;
  const int tiny = _tavrel_cinv_asin_core(_tavrel_cinv_abs(z.real), _tavrel_cinv_abs(z.imag), &d, &im);
  const tavrel re = tiny ? _tavrel_sub_quick(_tavrel_from_raw(_tavrel_pi_over_2_raw), z.real)
                         : _tavrel_cinv_atan2(d, z.real);
  return _tavrel_cinv_pair(re, _tavrel_cinv_signed(im, -y_hi));
}

// acosh z = (im, sgn(y) re) for acos z = re - i sgn(y) im.
static inline tavrel_complex tavrel_complex_acosh(tavrel_complex z) {
  const double x_hi = _mm_cvtsd_f64(z.real), y_hi = _mm_cvtsd_f64(z.imag);
  if (__builtin_expect(_tavrel_complex_special_parts(x_hi, y_hi), 0))
    return _tavrel_cinv_acosh_special(x_hi, y_hi);
  tavrel d, im;
  const int tiny = _tavrel_cinv_asin_core(_tavrel_cinv_abs(z.real), _tavrel_cinv_abs(z.imag), &d, &im);
  const tavrel re = tiny ? _tavrel_sub_quick(_tavrel_from_raw(_tavrel_pi_over_2_raw), z.real)
                         : _tavrel_cinv_atan2(d, z.real);
  return _tavrel_cinv_pair(im, _tavrel_cinv_signed(re, y_hi));
}

static inline tavrel_complex tavrel_complex_atanh(tavrel_complex z) {
  const double x_hi = _mm_cvtsd_f64(z.real), y_hi = _mm_cvtsd_f64(z.imag);
  if (__builtin_expect(_tavrel_complex_special_parts(x_hi, y_hi), 0))
    return _tavrel_cinv_atanh_special(x_hi, y_hi);
  tavrel re, im;
  _tavrel_cinv_atanh_core(_tavrel_cinv_abs(z.real), _tavrel_cinv_abs(z.imag), &re, &im);
  return _tavrel_cinv_pair(_tavrel_cinv_signed(re, x_hi), _tavrel_cinv_signed(im, y_hi));
}

// atan z = -i atanh(iz), iz = -y + ix: with atanh(|y| + i|x|) = a + ib,
// atan(x + iy) = sgn(x) b + i sgn(y) a.
static inline tavrel_complex tavrel_complex_atan(tavrel_complex z) {
  const double x_hi = _mm_cvtsd_f64(z.real), y_hi = _mm_cvtsd_f64(z.imag);
  if (__builtin_expect(_tavrel_complex_special_parts(x_hi, y_hi), 0)) {
    const tavrel_complex h = _tavrel_cinv_atanh_special(-y_hi, x_hi);
    return _tavrel_cinv_pair(h.imag, tavrel_neg(h.real));
  }
  tavrel re, im;
  _tavrel_cinv_atanh_core(_tavrel_cinv_abs(z.imag), _tavrel_cinv_abs(z.real), &re, &im);
  return _tavrel_cinv_pair(_tavrel_cinv_signed(im, x_hi), _tavrel_cinv_signed(re, y_hi));
}
