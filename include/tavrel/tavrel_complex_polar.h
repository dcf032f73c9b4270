// tavrel_complex_polar.h — a complex number with double-double parts in polar form and
// back: polar(z) = (|z|, arg z) and rect(r, phi) = r (cos phi + i sin phi), as Python's
// cmath.polar and cmath.rect.
#pragma once

#include <math.h>

#include "tavrel_complex.h"
#include "tavrel_math.h"

// ---------------------------------------------------------------------------------------
// The public functions

// |z| (tavrel_complex_abs) returned and arg z = atan2(im z, re z) (tavrel_atan2) to *phi,
// each the bits of its function, but that |z| is +inf when a part is infinite, a NaN
// beside it included (as C's hypot and cmath.polar; tavrel_complex_abs gives NaN there),
// and NaN when a part is NaN otherwise; arg z of signed zeros and infinities as C's atan2
// (arg(-0 - 0i) = -pi). Where |z| overflows it is +inf (cmath.polar raises OverflowError).
static inline tavrel tavrel_complex_polar(tavrel_complex z, tavrel* phi);

// r cos phi + i r sin phi, both parts products by tavrel_mul of r and tavrel_sincos's
// results (each within mul's bound of the products of r and the exact sine and cosine).
// Special values as cmath.rect: phi = +-0 gives (r, +-0) with the sign of r phi (+0 for a
// NaN r); r = +-0 gives the products' signed zeros for finite phi and (+0, +0) for an
// infinite or NaN phi; r = +-inf gives +-inf in each part with the signs of cos phi and
// sin phi for finite non-zero phi, (+inf, NaN) for an infinite or NaN phi; a NaN r, or a
// finite non-zero r with an infinite or NaN phi, gives NaN in both parts (cmath.rect
// raises ValueError for an infinite phi there).
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   each part, [-10,10]^2 48; each part, phi [-100,100] 48; each part, phi near k pi/2 48.
static inline tavrel_complex tavrel_complex_rect(tavrel r, tavrel phi);

// ---------------------------------------------------------------------------------------
// Their definitions

static inline tavrel tavrel_complex_polar(tavrel_complex z, tavrel* phi) {
  *phi = tavrel_atan2(z.imag, z.real);
  if (_tavrel_is_inf_double(_mm_cvtsd_f64(z.real)) || _tavrel_is_inf_double(_mm_cvtsd_f64(z.imag)))
    return tavrel_from_double(INFINITY);
  return tavrel_complex_abs(z);
}

static inline tavrel_complex tavrel_complex_rect(tavrel r, tavrel phi) {
  double rhi, rlo, phi_hi, phi_lo;
  tavrel_extract(r, &rhi, &rlo);
  tavrel_extract(phi, &phi_hi, &phi_lo);
  tavrel_complex z;
  const int phi_finite = !isnan(phi_hi) && !_tavrel_is_inf_double(phi_hi);
  if (phi_hi == 0.0 && phi_lo == 0.0) {
    z.real = r;
    z.imag = tavrel_from_double(isnan(rhi) || signbit(rhi) == signbit(phi_hi) ? 0.0 : -0.0);
    return z;
  }
  if (isnan(rhi)) {
    z.real = z.imag = _tavrel_nan_result();
    return z;
  }
  if (rhi == 0.0 && !phi_finite) {
    z.real = z.imag = tavrel_from_double(0.0);
    return z;
  }
  if (_tavrel_is_inf_double(rhi)) {
    if (!phi_finite) {
      z.real = tavrel_from_double(INFINITY);
      z.imag = _tavrel_nan_result();
      return z;
    }
    tavrel s, c;
    tavrel_sincos(phi, &s, &c);
    z.real = tavrel_from_double(copysign(INFINITY, _mm_cvtsd_f64(c)) * (rhi < 0.0 ? -1.0 : 1.0));
    z.imag = tavrel_from_double(copysign(INFINITY, _mm_cvtsd_f64(s)) * (rhi < 0.0 ? -1.0 : 1.0));
    return z;
  }
  if (!phi_finite) {
    z.real = z.imag = _tavrel_nan_result();
    return z;
  }
  tavrel s, c;
  tavrel_sincos(phi, &s, &c);
  if (rhi == 0.0 && rlo == 0.0) {  // zeros signed as the products of r's hi and the factors'
    z.real = tavrel_from_double(rhi * _mm_cvtsd_f64(c));
    z.imag = tavrel_from_double(rhi * _mm_cvtsd_f64(s));
    return z;
  }
  z.real = tavrel_mul(r, c);
  z.imag = tavrel_mul(r, s);
  return z;
}
