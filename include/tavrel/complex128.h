// complex128.h — orv::complex128, a value class holding one tavrel_complex, with the
// arithmetic of tavrel_complex.h and the complex modulus, circular and hyperbolic functions
// and their inverses, square root, logarithms, exponential, argument, conjugate and
// projection.
#pragma once

#include <complex>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>

#include "float128.h"
#include "tavrel_complex.h"
#include "tavrel_complex_inverse.h"
#include "tavrel_complex_math.h"
#include "tavrel_complex_polar.h"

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

// One wrapper per complex form of the table (tavrel_functions.h), by its shape: COMPLEX
// makes orv::<name>(const complex128&) returning complex128 (the circular, hyperbolic
// and elementary functions), MODULUS makes orv::<name>(const complex128&) returning
// float128 (abs, the modulus, abs_sqr, re^2 + im^2, and arg, the angle); a BINARY row's
// COMPLEX form makes orv::<name>(const complex128&, const complex128&) and the same with a
// float128 second argument (taken as b + i0) (pow); TO_REALS makes
// orv::<name>(const complex128&, float128*) returning the first of two reals (polar: |z|,
// storing arg z), FROM_REALS orv::<name>(float128, float128) returning complex128
// (rect(r, phi), which is what std::polar(r, theta) is for std::complex). Each forwards to
// tavrel_complex_<name>, whose declaration in tavrel_complex.h, tavrel_complex_math.h or
// tavrel_complex_exp_log.h gives its special values and accuracy.
#define TAVREL_COMPLEX_WRAPPER(name, args, real, complex, ...) TAVREL_COMPLEX_WRAPPER_##complex##_##args(name)
#define TAVREL_COMPLEX_WRAPPER_NONE_UNARY(name)
#define TAVREL_COMPLEX_WRAPPER_NONE_BINARY(name)
#define TAVREL_COMPLEX_WRAPPER_NONE_TERNARY(name)
#define TAVREL_COMPLEX_WRAPPER_NONE_WITH_INT(name)
#define TAVREL_COMPLEX_WRAPPER_NONE_TO_INT(name)
#define TAVREL_COMPLEX_WRAPPER_NONE_BINARY_TO_INT(name)
#define TAVREL_COMPLEX_WRAPPER_NONE_TO_PAIR(name)
#define TAVREL_COMPLEX_WRAPPER_COMPLEX_UNARY(name) \
  inline complex128 name(const complex128& z) { return complex128(tavrel_complex_##name(z.data)); }
#define TAVREL_COMPLEX_WRAPPER_MODULUS_UNARY(name) \
  inline float128 name(const complex128& z) { return float128(tavrel_complex_##name(z.data)); }
#define TAVREL_COMPLEX_WRAPPER_TO_REALS_TO_PAIR(name)           \
  inline float128 name(const complex128& z, float128* second) { \
    tavrel s;                                                   \
    const float128 first(tavrel_complex_##name(z.data, &s));    \
    *second = float128(s);                                      \
    return first;                                               \
  }
#define TAVREL_COMPLEX_WRAPPER_FROM_REALS_BINARY(name) \
  inline complex128 name(float128 a, float128 b) { return complex128(tavrel_complex_##name(a.data, b.data)); }
#define TAVREL_COMPLEX_WRAPPER_COMPLEX_BINARY(name)                                                    \
  inline complex128 name(const complex128& a, const complex128& b) {                                   \
    return complex128(tavrel_complex_##name(a.data, b.data));                                          \
  }                                                                                                    \
  inline complex128 name(const complex128& a, const float128& b) {                                     \
    return complex128(tavrel_complex_##name(a.data, tavrel_complex{b.data, tavrel_from_double(0.0)})); \
  }
TAVREL_FUNCTIONS(TAVREL_COMPLEX_WRAPPER)
#undef TAVREL_COMPLEX_WRAPPER
#undef TAVREL_COMPLEX_WRAPPER_NONE_UNARY
#undef TAVREL_COMPLEX_WRAPPER_NONE_BINARY
#undef TAVREL_COMPLEX_WRAPPER_NONE_TERNARY
#undef TAVREL_COMPLEX_WRAPPER_NONE_WITH_INT
#undef TAVREL_COMPLEX_WRAPPER_NONE_TO_INT
#undef TAVREL_COMPLEX_WRAPPER_NONE_BINARY_TO_INT
#undef TAVREL_COMPLEX_WRAPPER_NONE_TO_PAIR
#undef TAVREL_COMPLEX_WRAPPER_COMPLEX_UNARY
#undef TAVREL_COMPLEX_WRAPPER_MODULUS_UNARY
#undef TAVREL_COMPLEX_WRAPPER_TO_REALS_TO_PAIR
#undef TAVREL_COMPLEX_WRAPPER_FROM_REALS_BINARY
#undef TAVREL_COMPLEX_WRAPPER_COMPLEX_BINARY

// "(re,im)" as for std::complex: each part written by float128's operator<< under the
// stream's flags and precision, and the whole text padded to the stream's width.
template <class Char, class Traits>
std::basic_ostream<Char, Traits>& operator<<(std::basic_ostream<Char, Traits>& os, const complex128& z) {
  std::basic_ostringstream<Char, Traits> s;
  s.flags(os.flags());
  s.imbue(os.getloc());
  s.precision(os.precision());
  s << '(' << z.real() << ',' << z.imag() << ')';
  return os << s.str();
}

// "re", "(re)" or "(re,im)" as for std::complex, each part read by float128's
// operator>>; anything else sets failbit and leaves z unchanged.
template <class Char, class Traits>
std::basic_istream<Char, Traits>& operator>>(std::basic_istream<Char, Traits>& is, complex128& z) {
  float128 re, im;
  Char c;
  if (!(is >> std::ws)) return is;
  if (Traits::eq_int_type(is.peek(), Traits::to_int_type(is.widen('(')))) {
    is.get(c);
    if (is >> re >> std::ws && is.get(c)) {
      if (c == is.widen(')')) {
        z = complex128(re, float128(0.0));
      } else if (c == is.widen(',') && is >> im >> std::ws && is.get(c) && c == is.widen(')')) {
        z = complex128(re, im);
      } else {
        is.setstate(std::ios_base::failbit);
      }
    }
  } else if (is >> re) {
    z = complex128(re, float128(0.0));
  }
  return is;
}

}  // namespace orv
