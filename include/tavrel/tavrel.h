// tavrel.h — the double-double value type and its arithmetic.
// A value is the unevaluated sum hi + lo of two binary64 numbers (about 106 bits).
//
// Floating-point contract, relied on by every header of this library:
//   * binary64 arithmetic in SSE2 registers (elsewhere, e.g. on ARM64, the same
//     intrinsics from SIMDe over NEON or plain C), round to nearest even;
//   * no fused multiply-add where the code does not ask for one: every product that
//     feeds a sum or difference goes through _tavrel_fence (below), so the results do
//     not depend on -ffp-contract or on FMA being enabled (-march=native, -mfma);
//     scripts/check_contraction.sh builds the tests with contraction on, under GCC and
//     clang, and checks the bits and the object code;
//   * no extended precision (no x87), no reassociation (never -ffast-math).
// The error-free transformations below are exact only under that contract, and
// every result is reproducible bit for bit only if the operations run in the
// order written here. A product that feeds a sum is written _tavrel_fence(a * b), also
// where it is exact (the split's partial products can underflow), and so is every
// new one.
#pragma once

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#else
// No SSE2 here: SIMDe provides the same intrinsics and the type __m128d with the same
// layout (two binary64 lanes), mapped to NEON on ARM64 or to plain C. Each intrinsic
// used by this library is an IEEE binary64 operation lane by lane, so the results are
// the same bits as with SSE2 as long as nothing is contracted.
#if !defined(SIMDE_ENABLE_NATIVE_ALIASES)
#define SIMDE_ENABLE_NATIVE_ALIASES
#endif
#include <simde/x86/sse2.h>
#endif
#include <math.h>
#include <stdint.h>

#if defined(__FAST_MATH__)
#error "tavrel needs IEEE semantics: do not build with -ffast-math"
#endif

// Lane 0 (the low 64 bits) holds hi, lane 1 holds lo.
typedef __m128d tavrel;

// Contraction fences. _tavrel_fence(x) returns x unchanged, but the optimizer cannot see
// through it: a product passed through it is rounded to a double before any later sum
// uses it, so no compiler can fuse the two into a multiply-add (GCC contracts a*b + c
// across statements by default once FMA is enabled, clang within an expression). The
// empty asm costs no instruction; it only pins the value in a register (which can
// still cost the optimizer a move). _tavrel_fence_v does the same for a vector of two
// doubles. An x86 compiler can fuse only where a fused multiply-add instruction is
// enabled (__FMA__, which AVX-512 and -march=native on such processors imply, or AMD's
// __FMA4__); elsewhere on x86 there is nothing to fence and the fences are plain
// identities. Other processors (ARM64) always have the instruction.
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#if defined(__FMA__) || defined(__FMA4__)
#define TAVREL_FENCE_REG "+x"
#define TAVREL_FENCE_VREG "+x"
#endif
#elif defined(__GNUC__) && defined(__aarch64__)
#define TAVREL_FENCE_REG "+w"
#define TAVREL_FENCE_VREG "+m"  // SIMDe's __m128d need not be a bare NEON register
#elif defined(__GNUC__)
#define TAVREL_FENCE_REG "+m"
#define TAVREL_FENCE_VREG "+m"
#endif
#if defined(TAVREL_FENCE_REG)
static inline double _tavrel_fence(double x) {
  __asm__("" : TAVREL_FENCE_REG(x));
  return x;
}
static inline __m128d _tavrel_fence_v(__m128d x) {
  __asm__("" : TAVREL_FENCE_VREG(x));
  return x;
}
#else
// Nothing to fuse, or a compiler that never contracts unasked.
static inline double _tavrel_fence(double x) { return x; }
static inline __m128d _tavrel_fence_v(__m128d x) { return x; }
#endif

#define TAVREL_DBL_MAX 1.7976931348623157e308  // 0x7fefffffffffffff

// The rarely taken paths (operands at the ends of the range) live out of line, so
// that the common path of each operation stays small where it is inlined.
#if defined(__GNUC__)
#define TAVREL_COLD __attribute__((noinline, cold))
#else
#define TAVREL_COLD
#endif

// Pieces that several functions share and that must cost nothing over being written
// in place: always inlined, so that each function's own code (and the compiler's
// inlining of it and of the arithmetic inside) stays as it would be.
#if defined(__GNUC__)
#define TAVREL_INLINE __attribute__((always_inline))
#else
#define TAVREL_INLINE
#endif

// True for +inf and -inf; false for NaN and every finite value.
static inline int _tavrel_is_inf_double(double x) { return fabs(x) > TAVREL_DBL_MAX; }

static inline double _tavrel_quiet_nan(void) { return __builtin_nan(""); }  // 0x7ff8000000000000

// Splits a finite d into |d| = *m 2^*e and returns its sign bit. For d != 0 the
// significand is a 53-bit integer, 2^52 <= *m < 2^53 (frexp's fraction times 2^53, and
// frexp's exponent less 53): a subnormal's significand is shifted up to it, so *e falls
// below -1074 there. A zero gives *m = 0 and *e = 0. Read from the bits, no rounding.
static inline int _tavrel_split_double(double d, uint64_t* m, int* e) {
  uint64_t bits;
  __builtin_memcpy(&bits, &d, sizeof bits);
  const int biased = (int)((bits >> 52) & 0x7ff);
  const uint64_t field = bits & ((UINT64_C(1) << 52) - 1);
  if (biased != 0) {
    *m = field | (UINT64_C(1) << 52);
    *e = biased - 1075;
  } else if (field != 0) {
    const int up = __builtin_clzll(field) - 11;  // the top bit to bit 52
    *m = field << up;
    *e = -1074 - up;
  } else {
    *m = 0;
    *e = 0;
  }
  return (int)(bits >> 63);
}

static inline void tavrel_extract(tavrel x, double* hi, double* lo) {
  _mm_storel_pd(hi, x);
  _mm_storeh_pd(lo, x);
}

static inline tavrel tavrel_from_hi_lo(double hi, double lo) { return _mm_set_pd(lo, hi); }

static inline tavrel tavrel_from_double(double d) { return tavrel_from_hi_lo(d, 0.0); }

// Both sign bits flipped; exact for zeros and NaNs too.
static inline tavrel tavrel_neg(tavrel x) { return _mm_xor_pd(x, _mm_set1_pd(-0.0)); }

// The error-free sums of two doubles. Each _err function takes the rounded result s (or
// p) of one operation on a and b and returns its rounding error, so that s + error is the
// exact result; the caller forms s itself, and so can test it (for an overflow) before
// the error is formed. Every such step of this library is one of these, and the lane
// forms of tavrel_lanes.h (two_sum_err, two_diff_err, quick_two_sum_err, product_err)
// run the same operations.

// Knuth's two-sum: a + b - s for s = fl(a + b), exact for any finite a and b whose sum does
// not overflow (subnormal operands included), whichever is larger.
static inline double _tavrel_two_sum_err(double a, double b, double s) {
  const double v = s - a;
  return (a - (s - v)) + (b - v);
}

// The two-sum of a and -b, written for s = fl(a - b): a - b - s by the same steps with the
// negation folded into the last one, exact under the same conditions. It equals
// _tavrel_two_sum_err(a, -b, s) but for the sign of a zero error.
static inline double _tavrel_two_diff_err(double a, double b, double s) {
  const double v = s - a;
  return (a - (s - v)) - (b + v);
}

// Dekker's quick two-sum: a + b - s for s = fl(a + b) in two operations, exact when a is
// zero or its exponent is at least b's (|a| >= |b| suffices) and the sum does not
// overflow. It is how every result pair is put back into the form |lo| <= half an ulp
// of hi.
static inline double _tavrel_quick_two_sum_err(double a, double b, double s) { return b - (s - a); }

// s = fl(a + b) returned and its error to *err, by the steps above.
static inline double _tavrel_two_sum(double a, double b, double* err) {
  const double s = a + b;
  *err = _tavrel_two_sum_err(a, b, s);
  return s;
}

static inline double _tavrel_quick_two_sum(double a, double b, double* err) {
  const double s = a + b;
  *err = _tavrel_quick_two_sum_err(a, b, s);
  return s;
}

// Dekker's product error with the split factor 2^27 + 1: returns a*b - p exactly
// for p = fl(a*b), provided no partial product underflows. The split of x
// overflows once |x| exceeds about 1.339e300, so large factors are rescaled by
// powers of two first; every rescaling leaves the exact product unchanged or is
// undone exactly on the error.
static inline double _tavrel_dekker_err(double a, double b, double p) {
  const double split = 134217729.0;  // 2^27 + 1
  double c = _tavrel_fence(split * a);
  double ahi = c - (c - a);
  double alo = a - ahi;
  c = _tavrel_fence(split * b);
  double bhi = c - (c - b);
  double blo = b - bhi;
  // The partial products are exact unless one underflows; fenced all the same, so that a
  // fused multiply-add cannot round an underflowing one differently.
  return (((_tavrel_fence(ahi * bhi) - p) + _tavrel_fence(ahi * blo)) + _tavrel_fence(alo * bhi)) +
         _tavrel_fence(alo * blo);
}

// The product error where a factor is beyond the split limit or the product above
// 2^1000.
static inline TAVREL_COLD double _tavrel_exact_mul_err_scaled(double a, double b, double p) {
  const double big = 6.7e299;  // 0x7e3001e0e03dbf70, well below the split limit
  if (fabs(p) > 0x1p+1000 && !_tavrel_is_inf_double(p)) {
    // A product near the top of the range: the halves of a 26-bit split can round up
    // far enough that their product overflows. Scaling the larger factor and p by
    // 2^-53 keeps every term exact (the scaled product is still above 2^947, so
    // nothing underflows), and the error scales back exactly.
    if (fabs(a) >= fabs(b))
      a = _tavrel_fence(a * 0x1p-53);
    else
      b = _tavrel_fence(b * 0x1p-53);
    return _tavrel_fence(_tavrel_dekker_err(a, b, _tavrel_fence(p * 0x1p-53)) * 0x1p+53);
  }
  if (fabs(a) > big && fabs(b) < 1.0) {
    a = _tavrel_fence(a * 0x1p-28);
    b = _tavrel_fence(b * 0x1p+28);
  } else if (fabs(b) > big && fabs(a) < 1.0) {
    b = _tavrel_fence(b * 0x1p-28);
    a = _tavrel_fence(a * 0x1p+28);
  } else if ((fabs(a) > big || fabs(b) > big) && !_tavrel_is_inf_double(p)) {
    // Both factors at least 1 in magnitude and one of them huge: the product is
    // huge too, so scaling the big factor and p by 2^-53 is exact, and so is
    // scaling the (half-ulp sized) error back up.
    if (fabs(a) > big)
      a = _tavrel_fence(a * 0x1p-53);
    else
      b = _tavrel_fence(b * 0x1p-53);
    return _tavrel_fence(_tavrel_dekker_err(a, b, _tavrel_fence(p * 0x1p-53)) * 0x1p+53);
  }
  return _tavrel_dekker_err(a, b, p);
}

static inline double tavrel_exact_mul_err(double a, double b, double p) {
  const double big = 6.7e299;
  // The common case first: neither factor needs rescaling and the product stays
  // below 2^1000, so the products of the split halves cannot overflow either (NaNs
  // land here too).
  if (__builtin_expect(!(fabs(a) > big) && !(fabs(b) > big) && !(fabs(p) > 0x1p+1000), 1))
    return _tavrel_dekker_err(a, b, p);
  return _tavrel_exact_mul_err_scaled(a, b, p);
}

// op(a, b) where its leading sum or product s rounded past DBL_MAX. With an infinite
// operand the result is (s, 0). With finite high halves the true result may still
// fit a double-double, as (DBL_MAX, -2^969) + 2^970 does: op runs again on the halved
// first operand (and, for a sum, the halved second one), which is exact (the halves
// stay normal or are tiny next to the result), and the result is doubled; if it does
// not fit, the doubling overflows and the result is (+-inf, 0).
static inline TAVREL_COLD tavrel _tavrel_past_max(tavrel (*op)(tavrel, tavrel), double ahi, double alo,
                                                  double bhi, double blo, double s, int halve_b) {
  if (_tavrel_is_inf_double(ahi) || _tavrel_is_inf_double(bhi)) return tavrel_from_hi_lo(s, 0.0);
  const double bscale = halve_b ? 0.5 : 1.0;
  tavrel r = op(tavrel_from_hi_lo(_tavrel_fence(ahi * 0.5), _tavrel_fence(alo * 0.5)),
                tavrel_from_hi_lo(_tavrel_fence(bhi * bscale), _tavrel_fence(blo * bscale)));
  r = _mm_add_pd(r, r);
  double hi, lo;
  tavrel_extract(r, &hi, &lo);
  return _tavrel_is_inf_double(hi) ? tavrel_from_hi_lo(hi, 0.0) : r;
}

// The quick sum: a two-sum on the high halves, the low halves added in plain
// arithmetic, then a fast two-sum. Error within 4 2^-106 of |a| + |b| (measured 2.2);
// relative to the result it grows when a and b nearly cancel, up to 2^-53 where the
// high halves cancel exactly (the one rounding of alo + blo is then all there is). The
// elementary functions take it where their error analysis covers that; tavrel_add below
// is the sum accurate relative to its result. A sum of finite values is infinite only
// if it lies beyond the largest double-double.
static inline tavrel _tavrel_add_quick(tavrel a, tavrel b) {
  double ahi, alo, bhi, blo;
  tavrel_extract(a, &ahi, &alo);
  tavrel_extract(b, &bhi, &blo);
  const double s = ahi + bhi;
  if (_tavrel_is_inf_double(s)) return _tavrel_past_max(_tavrel_add_quick, ahi, alo, bhi, blo, s, 1);
  const double t = _tavrel_two_sum_err(ahi, bhi, s) + (alo + blo);
  const double hi = s + t;
  if (_tavrel_is_inf_double(hi)) return tavrel_from_hi_lo(hi, 0.0);  // s + t rounded past DBL_MAX
  return tavrel_from_hi_lo(hi, _tavrel_quick_two_sum_err(s, t, hi));
}

// a - b by the quick sum's steps.
static inline tavrel _tavrel_sub_quick(tavrel a, tavrel b) {
  double ahi, alo, bhi, blo;
  tavrel_extract(a, &ahi, &alo);
  tavrel_extract(b, &bhi, &blo);
  const double s = ahi - bhi;
  if (_tavrel_is_inf_double(s)) return _tavrel_past_max(_tavrel_sub_quick, ahi, alo, bhi, blo, s, 1);
  const double t = _tavrel_two_diff_err(ahi, bhi, s) + (alo - blo);
  const double hi = s + t;
  if (_tavrel_is_inf_double(hi)) return tavrel_from_hi_lo(hi, 0.0);  // s + t rounded past DBL_MAX
  return tavrel_from_hi_lo(hi, _tavrel_quick_two_sum_err(s, t, hi));
}

// a + b for high halves that cancel, |fl(ahi + bhi)| < |ahi| / 4 (neither infinite
// nor NaN): the accurate double-double sum of Joldes, Muller and Popescu (2017,
// Algorithm 6), two two-sums, the low parts gathered with two fast two-sums. Relative
// error below 3 2^-106 / (1 - 2^-51) wherever the sum is at least 2^-969; where the
// high halves cancel within a factor of two (Sterbenz) it is exact unless the sum
// needs more than two doubles.
static inline TAVREL_COLD tavrel _tavrel_add_cancelling(double ahi, double alo, double bhi, double blo) {
  double sl, tl, vl, lo;
  const double sh = _tavrel_two_sum(ahi, bhi, &sl);
  const double th = _tavrel_two_sum(alo, blo, &tl);
  const double vh = _tavrel_quick_two_sum(sh, sl + th, &vl);
  const double hi = _tavrel_quick_two_sum(vh, tl + vl, &lo);
  return tavrel_from_hi_lo(hi, lo);
}

// Sum of two values, accurate relative to the result: the quick sum, except where the
// high halves cancel to below a quarter of ahi (one comparison tells), where the quick
// sum's error, up to 4 2^-106 (|a| + |b|), could pass 2^-100 of the result; there
// _tavrel_add_cancelling. Special operands (infinite, NaN, zero high halves) and sums
// past DBL_MAX take the quick sum's path.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   finite operands 4 (of |a| + |b|); relative 36.
static inline tavrel tavrel_add(tavrel a, tavrel b) {
  double ahi, alo, bhi, blo;
  tavrel_extract(a, &ahi, &alo);
  tavrel_extract(b, &bhi, &blo);
  if (__builtin_expect(fabs(ahi + bhi) < 0.25 * fabs(ahi), 0))
    return _tavrel_add_cancelling(ahi, alo, bhi, blo);
  return _tavrel_add_quick(a, b);
}

// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   finite operands 4 (of |a| + |b|); relative 36.
static inline tavrel tavrel_sub(tavrel a, tavrel b) {
  double ahi, alo, bhi, blo;
  tavrel_extract(a, &ahi, &alo);
  tavrel_extract(b, &bhi, &blo);
  if (__builtin_expect(fabs(ahi - bhi) < 0.25 * fabs(ahi), 0))
    return _tavrel_add_cancelling(ahi, alo, -bhi, -blo);
  return _tavrel_sub_quick(a, b);
}

// Product: exact product of the high halves plus both cross terms (alo*blo is
// dropped). Relative error for normal results as bounded below;
// a product of finite values is infinite only beyond the largest double-double.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   normal results 8.
static inline tavrel tavrel_mul(tavrel a, tavrel b) {
  double ahi, alo, bhi, blo;
  tavrel_extract(a, &ahi, &alo);
  tavrel_extract(b, &bhi, &blo);
  double p = _tavrel_fence(ahi * bhi);
  if (_tavrel_is_inf_double(p)) return _tavrel_past_max(tavrel_mul, ahi, alo, bhi, blo, p, 0);
  double e = tavrel_exact_mul_err(ahi, bhi, p);
  e = e + (_tavrel_fence(ahi * blo) + _tavrel_fence(alo * bhi));
  const double hi = p + e;
  if (_tavrel_is_inf_double(hi)) return tavrel_from_hi_lo(hi, 0.0);  // p + e rounded past DBL_MAX
  return tavrel_from_hi_lo(hi, _tavrel_quick_two_sum_err(p, e, hi));
}

static inline int _tavrel_signbit(double x) { return signbit(x) != 0; }

// The general quotient: q1 = ahi/bhi, the remainder a - q1*b formed with an
// exact product, a second quotient q2 and a last correction rl/bhi.
static inline tavrel _tavrel_div_general(double ahi, double alo, double bhi, double blo, double q1) {
  double p1 = _tavrel_fence(bhi * q1);
  double p2 = tavrel_exact_mul_err(q1, bhi, p1) + _tavrel_fence(q1 * blo);
  const double s = ahi - p1;  // the two-sum of ahi and -p1
  const double t = _tavrel_two_sum_err(ahi, -p1, s) + (alo - p2);
  const double rh = s + t;
  const double rl = _tavrel_quick_two_sum_err(s, t, rh);
  const double q2 = rh / bhi;
  const double hi = q1 + q2;
  if (_tavrel_is_inf_double(hi)) return tavrel_from_hi_lo(hi, 0.0);  // q1 + q2 rounded past DBL_MAX
  return tavrel_from_hi_lo(hi, _tavrel_quick_two_sum_err(q1, q2, hi) + rl / bhi);
}

// tavrel_div beyond its common path: zero, infinite or NaN operands, a quotient (or
// its product by bhi) past DBL_MAX, a zero or tiny dividend.
static inline TAVREL_COLD tavrel _tavrel_div_special(double ahi, double alo, double bhi, double blo,
                                                     double q1) {
  if (bhi == 0.0 && blo == 0.0) {
    double inf_val = ahi / bhi;
    if (ahi == 0.0 && alo == 0.0) return tavrel_from_hi_lo(_tavrel_quiet_nan(), 0.0);
    return tavrel_from_hi_lo(inf_val, 0.0);
  }
  if (_tavrel_is_inf_double(bhi)) {
    if (_tavrel_is_inf_double(ahi) || isnan(ahi)) return tavrel_from_hi_lo(_tavrel_quiet_nan(), 0.0);
    double sign = _tavrel_signbit(ahi) == _tavrel_signbit(bhi) ? 0.0 : -0.0;
    return tavrel_from_hi_lo(sign, 0.0);
  }
  if (isnan(ahi) || isnan(bhi)) return _tavrel_div_general(ahi, alo, bhi, blo, q1);
  if (_tavrel_is_inf_double(ahi)) return tavrel_from_hi_lo(q1, 0.0);
  if (_tavrel_is_inf_double(q1) || _tavrel_is_inf_double(bhi * q1)) {
    // The first quotient, or its product by bhi, rounds past the largest double
    // although the quotient may be finite: divide a quarter of a (exact, its halves
    // stay normal) and scale back.
    const double ahi4 = _tavrel_fence(ahi * 0.25);
    const double q4 = ahi4 / bhi;
    if (_tavrel_is_inf_double(q4)) return tavrel_from_hi_lo(q1, 0.0);
    tavrel r = _tavrel_fence_v(
        _mm_mul_pd(_tavrel_div_general(ahi4, _tavrel_fence(alo * 0.25), bhi, blo, q4), _mm_set1_pd(4.0)));
    double hi, lo;
    tavrel_extract(r, &hi, &lo);
    return _tavrel_is_inf_double(hi) ? tavrel_from_hi_lo(hi, 0.0) : r;
  }
  if (ahi == 0.0 && alo == 0.0) return tavrel_from_hi_lo(q1, 0.0);
  if (fabs(ahi) < 0x1p-968 && fabs(q1) >= 0x1p-969) {
    // A tiny dividend and a quotient that is not: the product q1 bhi and its error
    // would fall below the normal range. Divide a 2^600 (exact) and scale the
    // quotient back (the high half exactly; the low half loses at most the bits
    // below 2^-1074).
    const double ahi_up = _tavrel_fence(ahi * 0x1p+600);
    tavrel r = _tavrel_div_general(ahi_up, _tavrel_fence(alo * 0x1p+600), bhi, blo, ahi_up / bhi);
    return _tavrel_fence_v(_mm_mul_pd(r, _mm_set1_pd(0x1p-600)));
  }
  return _tavrel_div_general(ahi, alo, bhi, blo, q1);
}

// Quotient, relative error for normal results as bounded below. Special operands:
// x/0 is (+-inf, 0) and 0/0 NaN; finite/inf is a signed zero and inf/inf NaN; a quotient that
// overflows is (+-inf, 0); a zero dividend over a finite divisor gives the signed
// zero of ahi/bhi.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   normal results 16.
static inline tavrel tavrel_div(tavrel a, tavrel b) {
  double ahi, alo, bhi, blo;
  tavrel_extract(a, &ahi, &alo);
  tavrel_extract(b, &bhi, &blo);
  double q1 = ahi / bhi;
  // The common case first: a dividend of at least 2^-968 (so that the remainder
  // a - q1 b is formed exactly) and a finite product bhi q1, which also means a
  // non-zero finite divisor and a finite quotient (a zero or infinite bhi, or an
  // infinite q1, makes the product NaN or infinite); then no special case applies.
  if (__builtin_expect(fabs(_tavrel_fence(bhi * q1)) <= TAVREL_DBL_MAX && fabs(ahi) >= 0x1p-968, 1))
    return _tavrel_div_general(ahi, alo, bhi, blo, q1);
  return _tavrel_div_special(ahi, alo, bhi, blo, q1);
}

// Square root by one Newton step on 1/sqrt(xhi); relative error for normal results as
// bounded at tavrel_sqrt.
// Negative values give NaN; +-0, NaN and +inf come back unchanged.
static inline tavrel _tavrel_sqrt_newton(double xhi, double xlo) {
  double y = 1.0 / sqrt(xhi);
  double z = _tavrel_fence(xhi * y);
  double zlo = tavrel_exact_mul_err(xhi, y, z) + _tavrel_fence(xlo * y);
  double est = _tavrel_fence(z * z);
  // z is below 2^501 for every xhi this is called with, so Dekker's split of z cannot
  // overflow and the product error needs no rescaling.
  double estlo = _tavrel_dekker_err(z, z, est) + _tavrel_fence((z + z) * zlo);
  double err = ((xhi - est) - estlo) + xlo;
  double dy = _tavrel_fence((err * 0.5) * y);
  double lo;
  const double hi = _tavrel_quick_two_sum(z, zlo + dy, &lo);
  return tavrel_from_hi_lo(hi, lo);
}

// tavrel_sqrt outside [2^-968, 2^1000]: zeros, NaN and +inf come back unchanged;
// elsewhere the square of z and its error would leave the normal range (z z can round
// past DBL_MAX), so the root of x 2^-+600 is taken and scaled back by 2^+-300. Every
// step scales exactly, so where nothing overflowed or underflowed the bits are those
// of the unscaled root.
static inline TAVREL_COLD tavrel _tavrel_sqrt_scaled(tavrel x, double xhi, double xlo) {
  if (xhi == 0.0 || isnan(xhi) || _tavrel_is_inf_double(xhi)) return x;
  const double up = xhi < 1.0 ? 0x1p+600 : 0x1p-600;
  const double down = xhi < 1.0 ? 0x1p-300 : 0x1p+300;
  return _tavrel_fence_v(
      _mm_mul_pd(_tavrel_sqrt_newton(_tavrel_fence(xhi * up), _tavrel_fence(xlo * up)), _mm_set1_pd(down)));
}

// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   x > 0 32.
static inline tavrel tavrel_sqrt(tavrel x) {
  double xhi, xlo;
  tavrel_extract(x, &xhi, &xlo);
  if (xhi < 0.0 || (xhi == 0.0 && xlo < 0.0)) return tavrel_from_hi_lo(_tavrel_quiet_nan(), 0.0);
  if (__builtin_expect(xhi >= 0x1p-968 && xhi <= 0x1p+1000, 1)) return _tavrel_sqrt_newton(xhi, xlo);
  return _tavrel_sqrt_scaled(x, xhi, xlo);
}

// ---------------------------------------------------------------------------------
// A value and a double. These are faster than the operations above with the double
// packed as (b, 0.0), and are separate functions because tavrel_div_d gives other
// bits than tavrel_div. u = 2^-53 below; a = ahi + alo with |alo| <= u |ahi|, and
// results in the normal range (above 2^-969 and finite).

// a + b. s + e = ahi + b exactly (two-sum), t = RN(e + alo), then a fast two-sum.
// The only rounding is that of t: |t - (e + alo)| <= u (|e| + |alo|) <= u^2 (|s| +
// |ahi|). Where b cancels ahi within a factor of two, s is exact (Sterbenz), e = 0 and
// the sum is exact; elsewhere |ahi| <= 2 |a + b| (1 + 2u), so the relative error is
// below 3u^2 (1 + 2^-50). Apart from the sign of a zero result, the bits are those of
// tavrel_add(a, tavrel_from_double(b)).
static inline tavrel tavrel_add_d(tavrel a, double b) {
  double ahi, alo;
  tavrel_extract(a, &ahi, &alo);
  const double s = ahi + b;
  if (_tavrel_is_inf_double(s)) return _tavrel_past_max(tavrel_add, ahi, alo, b, 0.0, s, 1);
  const double t = _tavrel_two_sum_err(ahi, b, s) + alo;
  const double hi = s + t;
  if (_tavrel_is_inf_double(hi)) return tavrel_from_hi_lo(hi, 0.0);
  return tavrel_from_hi_lo(hi, _tavrel_quick_two_sum_err(s, t, hi));
}

// a * b. p + err = ahi b exactly (Dekker), c = RN(err + RN(alo b)), then a fast
// two-sum. Roundings: |RN(alo b) - alo b| <= u^2 |ahi b| and |RN(c) - c| <= u (|err| +
// |RN(alo b)|) <= 2u^2 (1 + u) |ahi b|; with |a b| >= (1 - u) |ahi b| the relative
// error is below 3u^2 (1 + 2^-50). Apart from the sign of a zero result, the bits are
// those of tavrel_mul(a, tavrel_from_double(b)).
static inline tavrel tavrel_mul_d(tavrel a, double b) {
  double ahi, alo;
  tavrel_extract(a, &ahi, &alo);
  double p = _tavrel_fence(ahi * b);
  if (_tavrel_is_inf_double(p)) return _tavrel_past_max(tavrel_mul, ahi, alo, b, 0.0, p, 0);
  double e = tavrel_exact_mul_err(ahi, b, p);
  e = e + _tavrel_fence(alo * b);
  const double hi = p + e;
  if (_tavrel_is_inf_double(hi)) return tavrel_from_hi_lo(hi, 0.0);
  return tavrel_from_hi_lo(hi, _tavrel_quick_two_sum_err(p, e, hi));
}

// a / b with one correction: q1 = RN(ahi / b), the remainder r = a - q1 b = (ahi - p1)
// + alo - p2 with p1 + p2 = q1 b exactly, q2 = RN(RN(r) / b), and the fast two-sum of
// q1 and q2 (two divisions, where tavrel_div takes three). On the common path p1 lies
// within a factor of two of ahi, so ahi - p1 is exact (Sterbenz) and needs no two-sum.
// Roundings, each against |ahi / b|: |ahi - q1 b| <= u |ahi| and |alo|, |p2| <= u |ahi|
// (1 + u)^2, so RN(alo - p2) errs by at most 2u^2 (1 + u)^2, RN(r) by at most u (|r| +
// 2u^2 ...) <= 2u^2 (1 + 2u) and q2, below 2u (1 + 2u) |ahi / b|, by at most 2u^2 (1 +
// 2u): the relative error is below 6u^2 (1 + 2^-49). Outside the common path (zero,
// infinite or NaN operands, a dividend below 2^-968, a quotient near overflow) the
// result is tavrel_div's.
static inline tavrel tavrel_div_d(tavrel a, double b) {
  double ahi, alo;
  tavrel_extract(a, &ahi, &alo);
  double q1 = ahi / b;
  if (__builtin_expect(fabs(_tavrel_fence(b * q1)) <= TAVREL_DBL_MAX && fabs(ahi) >= 0x1p-968, 1)) {
    double p1 = _tavrel_fence(b * q1);
    double p2 = tavrel_exact_mul_err(q1, b, p1);
    double s = ahi - p1;
    double r = s + (alo - p2);
    double q2 = r / b;
    double hi = q1 + q2;
    if (_tavrel_is_inf_double(hi)) return tavrel_from_hi_lo(hi, 0.0);
    return tavrel_from_hi_lo(hi, _tavrel_quick_two_sum_err(q1, q2, hi));
  }
  return _tavrel_div_special(ahi, alo, b, 0.0, q1);
}
