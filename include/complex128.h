// complex128.h — orv::complex128, a value class holding one tavrel_complex, with the
// arithmetic of tavrel_complex.h and the complex modulus, circular and hyperbolic functions.
#pragma once

#include <complex>
#include <istream>
#include <ostream>
#include <sstream>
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

// ---------------------------------------------------------------------------------------
// Helpers of the complex functions where cosh and sinh of a part overflow although the
// product with the other factor (at most 1 in magnitude) does not.

// ln 2 = L1 + L2 + L3 within about 2^-150; L1 has 41 significant bits, so n L1 is exact
// for |n| < 2^12.
static const double _tavrel_ln2_split[3] = {0x1.62e42fefa3p-1, 0x1.3de6af278ece6p-42, 0x1.f97b57a079a19p-103};

// e^t = e^r 2^n for |t| <= 1460 (hi), n = round(t / ln 2) returned in *n and r = t - n ln 2
// (|r| < 0.35): t - n L1 is exact (Sterbenz), so r is found to about 2^-106 absolute,
// and e^r has the few units of 2^-106 of exp near 0, however large |t| is.
static inline tavrel _tavrel_complex_exp_split(tavrel t, int* n) {
  double t_hi, t_lo;
  tavrel_extract(t, &t_hi, &t_lo);
  *n = (int)floor(t_hi * 1.4426950408889634 + 0.5);  // 1/ln 2, 0x3ff71547652b82fe
  const double nd = (double)*n;
  const tavrel r = tavrel_sub(tavrel_add(tavrel_from_double(t_hi - nd * _tavrel_ln2_split[0]), tavrel_from_double(t_lo)),
                              tavrel_mul(tavrel_from_double(nd), tavrel_from_hi_lo(_tavrel_ln2_split[1], _tavrel_ln2_split[2])));
  return tavrel_exp(r);
}

// f e^|t| / 2 for finite, non-zero f and |t| <= 1460 (hi), without forming e^|t|:
// e^|t| / 2 = e^r 2^(n - 1) as above. f is brought to [1, 2) by a power of two first
// (exact), so f e^r lies in [0.7, 2.9) and only the last scaling, by
// 2^(n - 1 + ilogb f), can leave the range: to +-inf when the product overflows.
static inline tavrel _tavrel_complex_mul_half_exp(tavrel f, tavrel t) {
  double t_hi, t_lo, f_hi, f_lo;
  tavrel_extract(t, &t_hi, &t_lo);
  tavrel_extract(f, &f_hi, &f_lo);
  int n;
  const tavrel er = _tavrel_complex_exp_split(t_hi < 0.0 ? tavrel_neg(t) : t, &n);
  const int e = ilogb(f_hi);
  const tavrel p = tavrel_mul(_tavrel_ldexp_pair(f, -e), er);
  return _tavrel_ldexp_pair(p, n - 1 + e);
}

// f times big, where big is cosh t or sinh t as the real functions give it and has
// overflowed (|t| above about 710.48): there e^-|t| is negligible beside e^|t| and big
// is +-e^|t| / 2. A zero f gives a zero signed as the product of the signs (as in C:
// sin(0 + 800i) has real part +0); a NaN f, or |t| beyond 1460 where every non-zero
// product overflows, gives the plain product (NaN, or +-inf). big_first puts big on
// the left of that product, as the caller's ordinary formula does.
static inline tavrel _tavrel_complex_mul_overflowed(tavrel f, tavrel big, tavrel t, int big_first) {
  double f_hi, f_lo, b_hi, b_lo, t_hi, t_lo;
  tavrel_extract(f, &f_hi, &f_lo);
  tavrel_extract(big, &b_hi, &b_lo);
  tavrel_extract(t, &t_hi, &t_lo);
  const int negative = _tavrel_signbit(f_hi) != _tavrel_signbit(b_hi);
  if (f_hi == 0.0) return tavrel_from_hi_lo(negative ? -0.0 : 0.0, 0.0);
  if (isnan(f_hi) || !(fabs(t_hi) <= 1460.0)) return big_first ? tavrel_mul(big, f) : tavrel_mul(f, big);
  return _tavrel_complex_mul_half_exp(_tavrel_signbit(b_hi) ? tavrel_neg(f) : f, t);
}

// tanh(x + iy) for |x| >= 11.5 and finite y, where the quotient sinh z / cosh z loses
// the imaginary part: that part is sin y cos y / (sinh^2 x + cos^2 y), about e^-2|x|
// times the real one, and Smith's division forms it as a difference of terms about
// cosh^2 x times larger than itself (its relative error passes 2^-70 near |x| = 12,
// and all of it is lost by |x| = 40). Here it is formed without cancellation,
//   tanh z = (sinh x cosh x + i sin y cos y) / (sinh^2 x + cos^2 y),
// a sum of squares below, and once e^-2|x| < 2^-110 (|x| >= 38.2) as the limit
//   tanh z = +-1 + i 4 sin y cos y e^-2|x|,
// each part within 2 e^-2|x| relative of the true one. e^-2|x| is taken as e^r 2^n so
// that its error does not grow with |x|; beyond |x| = 380 the imaginary part is below
// the smallest subnormal, and zero. A zero imaginary part is signed as sin y cos y,
// from the signs of the two factors.
static inline tavrel_complex _tavrel_complex_tanh_far(tavrel x, tavrel y) {
  double x_hi, x_lo;
  tavrel_extract(x, &x_hi, &x_lo);
  tavrel s, c;
  tavrel_sincos(y, &s, &c);
  const tavrel sc = tavrel_mul(s, c);
  tavrel_complex res;
  if (fabs(x_hi) >= 38.2) {
    res.real = tavrel_from_double(x_hi > 0.0 ? 1.0 : -1.0);
    res.imag = tavrel_from_double(0.0);
    if (fabs(x_hi) <= 380.0) {
      int n;
      const tavrel abs_x = x_hi > 0.0 ? x : tavrel_neg(x);
      const tavrel er = _tavrel_complex_exp_split(tavrel_mul(abs_x, tavrel_from_double(-2.0)), &n);
      res.imag = _tavrel_ldexp_pair(tavrel_mul(tavrel_mul(sc, tavrel_from_double(4.0)), er), n);
    }
    double im_hi, im_lo, s_hi, s_lo, c_hi, c_lo;
    tavrel_extract(res.imag, &im_hi, &im_lo);
    tavrel_extract(s, &s_hi, &s_lo);
    tavrel_extract(c, &c_hi, &c_lo);
    if (im_hi == 0.0) res.imag = tavrel_from_hi_lo(_tavrel_signbit(s_hi) != _tavrel_signbit(c_hi) ? -0.0 : 0.0, 0.0);
    return res;
  }
  // e^|x| = e^r 2^n, and sinh |x|, cosh |x| = (e^|x| -+ e^-|x|) / 2 without cancellation.
  int n;
  const tavrel abs_x = x_hi > 0.0 ? x : tavrel_neg(x);
  const tavrel er = _tavrel_complex_exp_split(abs_x, &n);
  const tavrel big = _tavrel_ldexp_pair(er, n - 1);  // e^|x| / 2
  const tavrel small = tavrel_div(tavrel_from_double(0.25), big);
  const tavrel sh_abs = tavrel_sub(big, small), ch = tavrel_add(big, small);
  const tavrel sh = x_hi > 0.0 ? sh_abs : tavrel_neg(sh_abs);
  const tavrel den = tavrel_add(tavrel_mul(sh, sh), tavrel_mul(c, c));
  res.real = tavrel_div(tavrel_mul(sh, ch), den);
  res.imag = tavrel_div(sc, den);
  return res;
}

namespace orv {

// The circular and hyperbolic functions of x + iy from the real ones:
//   sin  z = sin x cosh y + i cos x sinh y      cos  z = cos x cosh y - i sin x sinh y
//   sinh z = sinh x cos y + i cosh x sin y      cosh z = cosh x cos y + i sinh x sin y
// The function of x is always the left factor. Where cosh and sinh of the other part
// overflow (|part| above about 710.48) a product with a factor below 1 may still be
// finite (sin(1e-300 + 720i) has real part 2.46e12): there each product is formed from
// a scaled exponential (_tavrel_complex_mul_overflowed), a zero factor gives a signed
// zero instead of 0 inf = NaN, and a true overflow gives +-inf.
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   parts in [-3,3] 32 (of the modulus).
inline complex128 sin(const complex128& z) {
  float128 x = z.real(), y = z.imag();
  const float128 ch = cosh(y), sh = sinh(y);
  if (__builtin_expect(isinf(ch), 0))
    return complex128(float128(_tavrel_complex_mul_overflowed(sin(x).data, ch.data, y.data, 0)),
                      float128(_tavrel_complex_mul_overflowed(cos(x).data, sh.data, y.data, 0)));
  return complex128(sin(x) * ch, cos(x) * sh);
}

// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   parts in [-3,3] 32 (of the modulus).
inline complex128 cos(const complex128& z) {
  float128 x = z.real(), y = z.imag();
  const float128 ch = cosh(y), sh = sinh(y);
  if (__builtin_expect(isinf(ch), 0))
    return complex128(float128(_tavrel_complex_mul_overflowed(cos(x).data, ch.data, y.data, 0)),
                      float128(_tavrel_complex_mul_overflowed((-sin(x)).data, sh.data, y.data, 0)));
  return complex128(cos(x) * ch, (-sin(x)) * sh);
}

// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   parts in [-3,3] 32 (of the modulus).
inline complex128 sinh(const complex128& z) {
  float128 x = z.real(), y = z.imag();
  const float128 ch = cosh(x), sh = sinh(x);
  if (__builtin_expect(isinf(ch), 0))
    return complex128(float128(_tavrel_complex_mul_overflowed(cos(y).data, sh.data, x.data, 1)),
                      float128(_tavrel_complex_mul_overflowed(sin(y).data, ch.data, x.data, 1)));
  return complex128(sh * cos(y), ch * sin(y));
}

// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   parts in [-3,3] 32 (of the modulus).
inline complex128 cosh(const complex128& z) {
  float128 x = z.real(), y = z.imag();
  const float128 ch = cosh(x), sh = sinh(x);
  if (__builtin_expect(isinf(ch), 0))
    return complex128(float128(_tavrel_complex_mul_overflowed(cos(y).data, ch.data, x.data, 1)),
                      float128(_tavrel_complex_mul_overflowed(sin(y).data, sh.data, x.data, 1)));
  return complex128(ch * cos(y), sh * sin(y));
}

// The quotients by Smith's division, tan z = sin z / cos z and tanh z = sinh z / cosh z,
// while the part that drives them to their limits (y for tan, x for tanh) is below 11.5
// in magnitude. Beyond, that division cancels in the small part, and tanh takes the
// forms of _tavrel_complex_tanh_far; tan z = -i tanh(iz) with iz = -y + ix, so if
// tanh(-y + ix) = A + iB, tan z = B - iA. The quotient stays where the other part is
// non-finite (NaN parts) or zero (the small part is then an exact zero, and the
// quotient is exact up to |part| = 710, where cosh of it overflows).
// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   parts in [-3,3] 32 (of the modulus).
inline complex128 tan(const complex128& z) {
  double x_hi, x_lo, y_hi, y_lo;
  tavrel_extract(z.data.real, &x_hi, &x_lo);
  tavrel_extract(z.data.imag, &y_hi, &y_lo);
  if (__builtin_expect(fabs(y_hi) >= 11.5, 0) && fabs(x_hi) <= TAVREL_DBL_MAX &&
      (x_hi != 0.0 || fabs(y_hi) > 710.0)) {
    const tavrel_complex t = _tavrel_complex_tanh_far(tavrel_neg(z.data.imag), z.data.real);
    // -A as 0 - A: exact, with a +0 low half where A's is zero.
    return complex128(tavrel_complex{t.imag, tavrel_sub(tavrel_from_double(0.0), t.real)});
  }
  complex128 c = cos(z);
  complex128 s = sin(z);
  return s / c;
}

// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:
//   parts in [-3,3] 32 (of the modulus).
inline complex128 tanh(const complex128& z) {
  double x_hi, x_lo, y_hi, y_lo;
  tavrel_extract(z.data.real, &x_hi, &x_lo);
  tavrel_extract(z.data.imag, &y_hi, &y_lo);
  if (__builtin_expect(fabs(x_hi) >= 11.5, 0) && fabs(y_hi) <= TAVREL_DBL_MAX &&
      (y_hi != 0.0 || fabs(x_hi) > 710.0))
    return complex128(_tavrel_complex_tanh_far(z.data.real, z.data.imag));
  complex128 c = cosh(z);
  complex128 s = sinh(z);
  return s / c;
}

}  // namespace orv
