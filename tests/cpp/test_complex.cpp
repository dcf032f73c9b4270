// Complex double-double arithmetic: known answers, Smith's branches, and the
// modulus over the whole exponent range.
#include <cmath>
#include <limits>
#include <random>

#include "tavrel_complex.h"
#include "test_support.h"

namespace {

const double kInf = std::numeric_limits<double>::infinity();

tavrel_complex cx(double re, double im) {
  return tavrel_complex{tavrel_from_double(re), tavrel_from_double(im)};
}

struct complex_case {
  const char* name;
  double a_re, a_im, b_re, b_im;
  double re_hi, re_lo, im_hi, im_lo;
};

const complex_case k_mul[] = {
    {"exact_products", 1, 2, 3, 4, -5, 0, 10, 0},
    {"i_squared", 0, 1, 0, 1, -1, 0, 0, 0},
};

const complex_case k_div[] = {
    // |3| is not above |4|: second branch, r = 0.75, den = 6.25
    {"second_branch", 1, 2, 3, 4, 0x1.c28f5c28f5c29p-2, -0x1.47ae147ae147bp-59,
     0x1.47ae147ae147bp-4, -0x1.eb851eb851eb8p-60},
    // first branch, r = 0.5, den = 2.5: the double-doubles nearest 2.2 and 0.4
    {"first_branch", 4, 3, 2, 1, 0x1.199999999999ap+1, -0x1.999999999999ap-53,
     0x1.999999999999ap-2, -0x1.999999999999ap-56},
    {"equal_magnitudes", 1, 1, 1, 1, 1, 0, 0, 0},
    {"by_i", 1, 0, 0, 1, 0, 0, -1, 0},
};

void check(tavrel_complex (*op)(tavrel_complex, tavrel_complex), const complex_case* cases,
           size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const complex_case& c = cases[i];
    SCOPED_TRACE(c.name);
    tavrel_complex r = op(cx(c.a_re, c.a_im), cx(c.b_re, c.b_im));
    EXPECT_BITS(r.real, to_bits(c.re_hi), to_bits(c.re_lo));
    EXPECT_BITS(r.imag, to_bits(c.im_hi), to_bits(c.im_lo));
  }
}

TEST(ComplexArithmetic, Multiply) { check(tavrel_complex_mul, k_mul, std::size(k_mul)); }
TEST(ComplexArithmetic, Divide) { check(tavrel_complex_div, k_div, std::size(k_div)); }

TEST(ComplexArithmetic, AddAndSubtractPartByPart) {
  tavrel_complex s = tavrel_complex_add(cx(1, 2), cx(1e-20, -3));
  EXPECT_BITS(s.real, to_bits(1.0), to_bits(1e-20));
  EXPECT_BITS(s.imag, to_bits(-1.0), 0);
  tavrel_complex d = tavrel_complex_sub(cx(1, 2), cx(1e-20, -3));
  EXPECT_BITS(d.real, to_bits(1.0), to_bits(-1e-20));
  EXPECT_BITS(d.imag, to_bits(5.0), 0);
}

TEST(ComplexArithmetic, DivisionByZeroGivesNaNParts) {
  tavrel_complex r = tavrel_complex_div(cx(1, 0), cx(0, 0));
  EXPECT_TRUE(std::isnan(hi_of(r.real)));
  EXPECT_TRUE(std::isnan(hi_of(r.imag)));
}

TEST(ComplexModulus, KnownAnswers) {
  const struct {
    const char* name;
    double re, im, r_hi, r_lo;
  } cases[] = {
      {"pythagorean", 3, 4, 5, 0},
      {"huge_real_axis", 1e200, 0, 1e200, 0},
      {"huge_imaginary_axis", 0, -1e300, 1e300, 0},
      {"largest_double", 1.7976931348623157e308, 0, 1.7976931348623157e308, 0},
      {"tiny_pythagorean", 0x3p-700, 0x4p-700, 0x5p-700, 0},
      {"subnormal_pythagorean", 0x3p-1074, 0x4p-1074, 0x5p-1074, 0},
      {"huge_pythagorean", 0x3p+1000, 0x4p+1000, 0x5p+1000, 0},
      {"zero", 0, -0.0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_BITS(tavrel_complex_abs(cx(c.re, c.im)), to_bits(c.r_hi), to_bits(c.r_lo));
  }
  EXPECT_BITS(tavrel_complex_abs(cx(1.5e308, 1.5e308)), kPosInf, kPosZero);  // true value overflows
  EXPECT_BITS(tavrel_complex_abs_sqr(cx(3, 4)), to_bits(25.0), 0);
  EXPECT_BITS(tavrel_complex_abs_sqr(cx(1e200, 0)), kPosInf, kPosZero);
}

// Scaling by a power of two is exact, so the modulus of a scaled number is the
// scaled modulus, bit for bit, whether or not the squares leave the range.
TEST(ComplexModulus, CommutesWithPowerOfTwoScaling) {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  const int shifts[] = {-1000, -700, -600, 0, 600, 900, 1000};
  for (int i = 0; i < 2000; ++i) {
    double re = u(rng), im = u(rng) * std::ldexp(1.0, -(int)(rng() % 60));
    tavrel_complex z = {tavrel_from_hi_lo(re, re * 0x1p-60 * u(rng)),
                        tavrel_from_hi_lo(im, im * 0x1p-60 * u(rng))};
    tavrel base = tavrel_complex_abs(z);
    for (int k : shifts) {
      tavrel_complex zk = {_tavrel_ldexp_pair(z.real, k), _tavrel_ldexp_pair(z.imag, k)};
      tavrel want = _tavrel_ldexp_pair(base, k);
      tavrel got = tavrel_complex_abs(zk);
      // below 2^-969 the low half of the result itself is subnormal
      if (std::fabs(hi_of(want)) < 0x1p-969) continue;
      ASSERT_EQ(to_bits(hi_of(got)), to_bits(hi_of(want))) << k << " " << show(got);
      ASSERT_EQ(to_bits(lo_of(got)), to_bits(lo_of(want))) << k << " " << show(got);
    }
  }
}

}  // namespace
