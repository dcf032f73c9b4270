// orv::float128 and orv::complex128 at work: a few identities to 32 digits.
#include <complex>
#include <iostream>

#include "tavrel/complex128.h"
#include "tavrel/float128.h"

int main() {
  using orv::complex128;
  using orv::float128;

  // 32 digits of familiar constants, and a quotient a double cannot hold
  std::cout << "pi        = " << orv::pi.to_string() << "\n";
  std::cout << "1/3       = " << (float128(1.0) / float128(3.0)).to_string() << "\n";

  // exp and log undo each other to about 1e-32
  float128 x = float128(2.0);
  std::cout << "log(e^2)  = " << orv::log(orv::exp(x)).to_string() << "\n";

  // sin^2 + cos^2 = 1
  float128 s = orv::sin(x), c = orv::cos(x);
  std::cout << "sin2+cos2 = " << (s * s + c * c).to_string() << "\n";

  // the modulus, a product and the sine of complex values
  complex128 z(3.0, 4.0);
  std::cout << "|3+4i|    = " << orv::abs(z).to_string() << "\n";
  complex128 w = complex128(1.0, 2.0) * complex128(3.0, -1.0);
  std::cout << "(1+2i)(3-i) = " << w.to_string() << "\n";
  complex128 q = orv::sin(complex128(std::complex<double>(0.5, 1.0)));
  std::cout << "sin(0.5+i) = " << q.to_string() << "\n";
  return 0;
}
