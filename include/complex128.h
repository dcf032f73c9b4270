// complex128.h — orv::complex128, a value class holding one tavrel_complex, with the
// arithmetic of tavrel_complex.h and the complex modulus, circular and hyperbolic functions.
#pragma once

#include <complex>
#include <string>

#include "float128.h"
#include "tavrel_complex.h"

namespace orv {

// One tavrel_complex (real part, then imaginary part) and nothing else. Each operator
// forwards to the plain function of tavrel_complex.h; nothing is normalised. There
// are no comparisons, no unary minus and no operators mixed with float128 or double.
class complex128 {
 public:
  tavrel_complex data;

  complex128() : data{tavrel_from_double(0.0), tavrel_from_double(0.0)} {}
  // Each double exactly, with a zero low half.
  complex128(double r, double i) : data{tavrel_from_double(r), tavrel_from_double(i)} {}
  // The pairs unchanged.
  complex128(float128 r, float128 i) : data{r.data, i.data} {}
  complex128(tavrel_complex d) : data(d) {}
  complex128(const std::complex<double>& c)
      : data{tavrel_from_double(c.real()), tavrel_from_double(c.imag())} {}

  // The high half of each part: the nearest double when the pair is normalised.
  operator std::complex<double>() const {
    double re_hi, re_lo, im_hi, im_lo;
    tavrel_extract(data.real, &re_hi, &re_lo);
    tavrel_extract(data.imag, &im_hi, &im_lo);
    return std::complex<double>(re_hi, im_hi);
  }

  float128 real() const { return float128(data.real); }
  float128 imag() const { return float128(data.imag); }

  complex128 operator+(const complex128& b) const { return complex128(tavrel_complex_add(data, b.data)); }
  complex128 operator-(const complex128& b) const { return complex128(tavrel_complex_sub(data, b.data)); }
  complex128 operator*(const complex128& b) const { return complex128(tavrel_complex_mul(data, b.data)); }
  // Smith's division; a zero divisor gives NaN parts.
  complex128 operator/(const complex128& b) const { return complex128(tavrel_complex_div(data, b.data)); }

  complex128& operator+=(const complex128& b) {
    data = tavrel_complex_add(data, b.data);
    return *this;
  }
  complex128& operator-=(const complex128& b) {
    data = tavrel_complex_sub(data, b.data);
    return *this;
  }
  complex128& operator*=(const complex128& b) {
    data = tavrel_complex_mul(data, b.data);
    return *this;
  }
  complex128& operator/=(const complex128& b) {
    data = tavrel_complex_div(data, b.data);
    return *this;
  }

  // "re + |im|i" or "re - |im|i", each part in the 32-digit text of float128. The
  // minus sign is written only when the imaginary part compares below zero, so -0
  // and NaN imaginary parts are written with " + ".
  std::string to_string() const {
    const char* sign = imag() < float128(0.0) ? " - " : " + ";
    float128 abs_i = orv::abs(imag());
    return real().to_string() + sign + abs_i.to_string() + "i";
  }
};

// re^2 + im^2; overflows to +inf once a part exceeds about 1.34e154.
inline float128 abs_sqr(const complex128& a) { return float128(tavrel_complex_abs_sqr(a.data)); }
// The modulus, finite wherever it is representable (the squares are scaled).
inline float128 abs(const complex128& a) { return float128(tavrel_complex_abs(a.data)); }

// The circular and hyperbolic functions of x + iy from the real ones:
//   sin  z = sin x cosh y + i cos x sinh y      cos  z = cos x cosh y - i sin x sinh y
//   sinh z = sinh x cos y + i cosh x sin y      cosh z = cosh x cos y + i sinh x sin y
// The function of x is always the left factor. Nothing guards against overflow: once
// cosh y or sinh y is infinite the parts carry infinities or NaN.
inline complex128 sin(const complex128& z) {
  float128 x = z.real(), y = z.imag();
  return complex128(sin(x) * cosh(y), cos(x) * sinh(y));
}

inline complex128 cos(const complex128& z) {
  float128 x = z.real(), y = z.imag();
  return complex128(cos(x) * cosh(y), (-sin(x)) * sinh(y));
}

inline complex128 sinh(const complex128& z) {
  float128 x = z.real(), y = z.imag();
  return complex128(sinh(x) * cos(y), cosh(x) * sin(y));
}

inline complex128 cosh(const complex128& z) {
  float128 x = z.real(), y = z.imag();
  return complex128(cosh(x) * cos(y), sinh(x) * sin(y));
}

// Quotients by Smith's division, so tan z is sin z / cos z bit for bit.
inline complex128 tan(const complex128& z) {
  complex128 c = cos(z);
  complex128 s = sin(z);
  return s / c;
}

inline complex128 tanh(const complex128& z) {
  complex128 c = cosh(z);
  complex128 s = sinh(z);
  return s / c;
}

}  // namespace orv
