// tavrel_complex.h — complex numbers with double-double parts, and their arithmetic.
// Builds on tavrel.h (arithmetic) and tavrel_utils.h (magnitude comparison).
#pragma once

#include "tavrel.h"
#include "tavrel_utils.h"

typedef struct {
  tavrel real;
  tavrel imag;
} tavrel_complex;

static inline tavrel_complex tavrel_complex_add(tavrel_complex a, tavrel_complex b) {
  tavrel_complex res;
  res.real = tavrel_add(a.real, b.real);
  res.imag = tavrel_add(a.imag, b.imag);
  return res;
}

static inline tavrel_complex tavrel_complex_sub(tavrel_complex a, tavrel_complex b) {
  tavrel_complex res;
  res.real = tavrel_sub(a.real, b.real);
  res.imag = tavrel_sub(a.imag, b.imag);
  return res;
}

// Four double-double products: (ac - bd) + (ad + bc)i.
static inline tavrel_complex tavrel_complex_mul(tavrel_complex a, tavrel_complex b) {
  tavrel r1r2 = tavrel_mul(a.real, b.real);
  tavrel i1i2 = tavrel_mul(a.imag, b.imag);
  tavrel r1i2 = tavrel_mul(a.real, b.imag);
  tavrel r2i1 = tavrel_mul(a.imag, b.real);
  tavrel_complex res;
  res.real = tavrel_sub(r1r2, i1i2);
  res.imag = tavrel_add(r1i2, r2i1);
  return res;
}

// Smith's method (Smith 1962): divide through by the larger part of the divisor,
// so the ratio r has magnitude at most 1. Equal magnitudes, NaNs and a zero
// divisor take the second branch (0/0 there gives NaN parts).
static inline tavrel_complex tavrel_complex_div(tavrel_complex a, tavrel_complex b) {
  tavrel_complex res;
  if (tavrel_gt(tavrel_abs(b.real), tavrel_abs(b.imag))) {
    tavrel r = tavrel_div(b.imag, b.real);
    tavrel den = tavrel_add(b.real, tavrel_mul(r, b.imag));
    res.real = tavrel_div(tavrel_add(a.real, tavrel_mul(a.imag, r)), den);
    res.imag = tavrel_div(tavrel_sub(a.imag, tavrel_mul(a.real, r)), den);
  } else {
    tavrel r = tavrel_div(b.real, b.imag);
    tavrel den = tavrel_add(b.imag, tavrel_mul(r, b.real));
    res.real = tavrel_div(tavrel_add(tavrel_mul(a.real, r), a.imag), den);
    res.imag = tavrel_div(tavrel_sub(tavrel_mul(a.imag, r), a.real), den);
  }
  return res;
}

// re^2 + im^2, squares formed in double-double; overflows once a part exceeds
// about 1.34e154, as the true value does.
static inline tavrel tavrel_complex_abs_sqr(tavrel_complex a) {
  return tavrel_add(tavrel_mul(a.real, a.real), tavrel_mul(a.imag, a.imag));
}

static inline tavrel _tavrel_ldexp_pair(tavrel x, int k) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  hi = ldexp(hi, k);
  if (_tavrel_is_inf_double(hi)) return tavrel_from_hi_lo(hi, 0.0);
  return tavrel_from_hi_lo(hi, ldexp(lo, k));
}

// The modulus sqrt(re^2 + im^2), relative error about 2^-104. Where the squares
// would overflow, or be so small that the low halves of their products fall
// below the normal range (parts under 2^-480), both parts are first scaled by
// the same power of two, which is exact, and the modulus is scaled back.
static inline tavrel tavrel_complex_abs(tavrel_complex a) {
  tavrel res = tavrel_sqrt(tavrel_complex_abs_sqr(a));
  double re_hi, re_lo, im_hi, im_lo;
  tavrel_extract(a.real, &re_hi, &re_lo);
  tavrel_extract(a.imag, &im_hi, &im_lo);
  double m = fabs(re_hi) > fabs(im_hi) ? fabs(re_hi) : fabs(im_hi);
  if (!(m > 0.0) || _tavrel_is_inf_double(m)) return res;  // zero, NaN or infinite parts
  double res_hi, res_lo;
  tavrel_extract(res, &res_hi, &res_lo);
  if (!_tavrel_is_inf_double(res_hi) && m >= 0x1p-480) return res;
  int k = ilogb(m);
  tavrel_complex scaled;
  scaled.real = _tavrel_ldexp_pair(a.real, -k);
  scaled.imag = _tavrel_ldexp_pair(a.imag, -k);
  return _tavrel_ldexp_pair(tavrel_sqrt(tavrel_complex_abs_sqr(scaled)), k);
}
