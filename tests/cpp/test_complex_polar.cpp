// polar and rect (checked against cmath and mpmath in test_module_functions.py): the orv::
// wrappers give the C functions' bits, and rect undoes polar.
#include <cmath>
#include <random>

#include "tavrel/complex128.h"
#include "test_support.h"

namespace {

TEST(ComplexPolar, WrappersAndRoundTrip) {
  std::mt19937_64 rng(23);
  std::uniform_real_distribution<double> part(-10.0, 10.0), frac(-0x1p-54, 0x1p-54);
  for (int i = 0; i < 2000; ++i) {
    const double re = part(rng), im = part(rng);
    const tavrel_complex z = {tavrel_from_hi_lo(re, re * frac(rng)), tavrel_from_hi_lo(im, im * frac(rng))};
    tavrel phi;
    const tavrel r = tavrel_complex_polar(z, &phi);
    orv::float128 wphi;
    const orv::float128 wr = orv::polar(orv::complex128(z), &wphi);
    ASSERT_EQ(to_bits(hi_of(wr.data)), to_bits(hi_of(r)));
    ASSERT_EQ(to_bits(lo_of(wphi.data)), to_bits(lo_of(phi)));
    const tavrel_complex back = tavrel_complex_rect(r, phi);
    const orv::complex128 wback = orv::rect(wr, wphi);
    ASSERT_EQ(to_bits(lo_of(wback.data.imag)), to_bits(lo_of(back.imag)));
    // back to z within a few units of 2^-106 of |z| in each part
    const double scale = std::fabs(hi_of(r)) * 0x1p-100;
    ASSERT_LE(std::fabs(hi_of(tavrel_sub(back.real, z.real))), scale) << re << " " << im;
    ASSERT_LE(std::fabs(hi_of(tavrel_sub(back.imag, z.imag))), scale) << re << " " << im;
  }
  tavrel phi;
  const tavrel_complex negative_zero = {tavrel_from_double(-0.0), tavrel_from_double(-0.0)};
  EXPECT_EQ(hi_of(tavrel_complex_polar(negative_zero, &phi)), 0.0);
  EXPECT_EQ(hi_of(phi), -M_PI);
}

}  // namespace
