// The parts of a value: frexp, ldexp and modf, their orv:: wrappers.
#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <random>

#include "tavrel/float128.h"
#include "tavrel/tavrel_parts.h"
#include "test_support.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
const double kMin = 0x1p-1074;

tavrel pair(double hi, double lo) { return tavrel_from_hi_lo(hi, lo); }

// A binary format of 113 bits: GCC's __float128 on x86-64, long double on AArch64.
#if defined(__SIZEOF_FLOAT128__)
using quad = __float128;
#else
using quad = long double;
static_assert(LDBL_MANT_DIG >= 113, "exact() needs a 113-bit format");
#endif

// hi + lo exactly, for pairs whose halves lie within 112 bits of each other.
quad exact(tavrel x) { return (quad)hi_of(x) + (quad)lo_of(x); }

// Random normalised pairs over the whole exponent range, the low half a full double
// about 2^-53 below the high half (zero one time in eight).
tavrel random_pair(std::mt19937_64& rng) {
  std::uniform_real_distribution<double> unit(1.0, 2.0), frac(-0.5, 0.5);
  std::uniform_int_distribution<int> exp(-1020, 1020);
  const double hi = std::ldexp(unit(rng), exp(rng)) * (rng() & 1 ? -1.0 : 1.0);
  const double lo = rng() % 8 == 0 ? 0.0 : frac(rng) * std::ldexp(1.0, std::ilogb(hi) - 52);
  const double s = hi + lo;
  return pair(s, lo - (s - hi));
}

TEST(Parts, Frexp) {
  const struct {
    const char* name;
    double x_hi, x_lo;
    double m_hi, m_lo;  // compared bit for bit
    int e;
  } cases[] = {
      {"one", 1.0, 0.0, 0.5, 0.0, 1},
      {"low_half_scaled", 3.0, 0x1p-60, 0.75, 0x1p-62, 2},
      {"power_of_two_with_negative_lo", 0x1p100, -0x1p-10, 0.5, -0x1p-111, 101},  // m just below 0.5
      {"negative", -0x1.8p-900, 0x1p-960, -0.75, 0x1p-61, -899},
      {"subnormal", 3 * kMin, 0.0, 0.75, 0.0, -1072},
      {"largest", DBL_MAX, 0x1.fffffffffffffp+969, 0x1.fffffffffffffp-1, 0x1.fffffffffffffp-55, 1024},
      {"zero", 0.0, 0.0, 0.0, 0.0, 0},
      {"minus_zero", -0.0, 0.0, -0.0, 0.0, 0},
      {"zero_hi_packed_by_hand", 0.0, -0x1.8p-1000, -0.75, 0.0, -999},
      {"inf", kInf, 0.0, kInf, 0.0, 0},
      {"minus_inf", -kInf, 0.0, -kInf, 0.0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int e = 12345;
    EXPECT_BITS(tavrel_frexp(pair(c.x_hi, c.x_lo), &e), to_bits(c.m_hi), to_bits(c.m_lo));
    EXPECT_EQ(e, c.e);
  }
  int e = 7;
  EXPECT_TRUE(std::isnan(hi_of(tavrel_frexp(pair(kNaN, 0.0), &e))));
  EXPECT_EQ(e, 0);
}

TEST(Parts, Ldexp) {
  const struct {
    const char* name;
    double x_hi, x_lo;
    int n;
    double r_hi, r_lo;  // compared bit for bit
  } cases[] = {
      {"exact_up", 1.5, 0x1p-60, 10, 1536.0, 0x1p-50},
      {"exact_down", 1.5, 0x1p-60, -1000, 0x1.8p-1000, 0x1p-1060},
      {"to_largest", 0x1.fffffffffffffp-1, 0x1.fffffffffffffp-55, 1024, DBL_MAX, 0x1.fffffffffffffp+969},
      {"overflow", 1.0, 0.0, 1024, kInf, 0.0},
      {"overflow_far", -1.0, 1e-20, INT_MAX, -kInf, 0.0},
      {"low_half_rounds_subnormal", 1.0, 0x1.8p-53, -1021, 0x1p-1021, 0x1p-1073},  // 1.5 2^-1074 to even
      {"both_halves_subnormal", 0x1.8p-1, 0x1p-54, -1073, 0x1p-1073, 0.0},  // (3/2 + 2^-53) 2^-1074
      {"underflow_to_zero", 1.0, 1e-17, INT_MIN, 0.0, 0.0},
      {"minus_underflow", -1.0, 1e-17, -1100, -0.0, 0.0},
      {"zero", -0.0, 0.0, 50, -0.0, 0.0},
      {"inf", kInf, 0.0, -5000, kInf, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_BITS(tavrel_ldexp(pair(c.x_hi, c.x_lo), c.n), to_bits(c.r_hi), to_bits(c.r_lo));
  }
  EXPECT_TRUE(std::isnan(hi_of(tavrel_ldexp(pair(kNaN, 0.0), 3))));
}

TEST(Parts, Modf) {
  const struct {
    const char* name;
    double x_hi, x_lo;
    double f_hi, f_lo, i_hi, i_lo;  // compared bit for bit
  } cases[] = {
      {"fraction_and_low_half", 2.75, 1e-17, 0.75, 1e-17, 2.0, 0.0},
      {"negative", -2.75, -1e-17, -0.75, -1e-17, -2.0, 0.0},
      {"below_one", -0.5, 1e-20, -0.5, 1e-20, -0.0, 0.0},
      {"integral_hi_fractional_lo", 0x1p60, 0.25, 0.25, 0.0, 0x1p60, 0.0},
      {"integral_hi_negative_lo", 0x1p60, -0.25, 0.75, 0.0, 0x1p60, -1.0},
      {"negative_integral_hi_positive_lo", -0x1p60, 0.25, -0.75, 0.0, -0x1p60, 1.0},
      {"integer", 0x1p80, -3.0, 0.0, 0.0, 0x1p80, -3.0},
      {"negative_integer", -5.0, 0.0, -0.0, 0.0, -5.0, 0.0},
      {"zero", -0.0, 0.0, -0.0, 0.0, -0.0, 0.0},
      {"subnormal", kMin, 0.0, kMin, 0.0, 0.0, 0.0},
      {"inf", kInf, 0.0, 0.0, 0.0, kInf, 0.0},
      {"minus_inf", -kInf, 0.0, -0.0, 0.0, -kInf, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tavrel ip;
    EXPECT_BITS(tavrel_modf(pair(c.x_hi, c.x_lo), &ip), to_bits(c.f_hi), to_bits(c.f_lo));
    EXPECT_BITS(ip, to_bits(c.i_hi), to_bits(c.i_lo));
  }
  tavrel ip;
  EXPECT_NAN_PAIR(tavrel_modf(pair(kNaN, 0.0), &ip));
  EXPECT_NAN_PAIR(ip);
}

// Over random pairs: ldexp undoes frexp bit for bit; frexp's m has its hi in [0.5, 1);
// modf's parts are exact (they sum to x, the integral part is an integer, the fraction
// below 1 with x's sign); ldexp by k and back by -k is the identity while nothing
// underflows; the orv:: wrappers give the same bits.
TEST(Parts, RoundTripsOverRandomPairs) {
  std::mt19937_64 rng(99);
  for (int i = 0; i < 20000; ++i) {
    const tavrel x = random_pair(rng);
    int e;
    const tavrel m = tavrel_frexp(x, &e);
    ASSERT_TRUE(std::fabs(hi_of(m)) >= 0.5 && std::fabs(hi_of(m)) < 1.0) << show(x);
    const tavrel back = tavrel_ldexp(m, e);
    ASSERT_TRUE(to_bits(hi_of(back)) == to_bits(hi_of(x)) && to_bits(lo_of(back)) == to_bits(lo_of(x)))
        << show(x);
    const int k = (int)(rng() % 400) - 200;
    if (std::fabs(hi_of(x)) * std::ldexp(1.0, k) > 0x1p-960 &&
        std::fabs(hi_of(x)) * std::ldexp(1.0, k) < 0x1p1000) {
      const tavrel y = tavrel_ldexp(tavrel_ldexp(x, k), -k);
      ASSERT_TRUE(to_bits(hi_of(y)) == to_bits(hi_of(x)) && to_bits(lo_of(y)) == to_bits(lo_of(x)))
          << show(x);
    }
    tavrel ip;
    const tavrel xs =
        tavrel_ldexp(x, -std::ilogb(hi_of(x)) + (int)(rng() % 110) - 2);  // |xs| in [2^-2, 2^108)
    const tavrel f = tavrel_modf(xs, &ip);
    ASSERT_TRUE(exact(f) + exact(ip) == exact(xs)) << show(xs);
    ASSERT_TRUE(std::trunc(hi_of(ip)) == hi_of(ip) && std::trunc(lo_of(ip)) == lo_of(ip)) << show(xs);
    ASSERT_TRUE(std::fabs(hi_of(f)) < 1.0 && std::signbit(hi_of(f)) == std::signbit(hi_of(xs))) << show(xs);
    ASSERT_TRUE(hi_of(f) == 0.0 || std::fabs(lo_of(f)) <= std::fabs(hi_of(f)) * 0x1p-53) << show(xs);
    int ew;
    orv::float128 ipw;
    ASSERT_EQ(to_bits(hi_of(orv::frexp(orv::float128(x), &ew).data)), to_bits(hi_of(m)));
    ASSERT_EQ(ew, e);
    ASSERT_EQ(to_bits(lo_of(orv::ldexp(orv::float128(x), k).data)), to_bits(lo_of(tavrel_ldexp(x, k))));
    ASSERT_EQ(to_bits(lo_of(orv::modf(orv::float128(x), &ipw).data)), to_bits(lo_of(tavrel_modf(x, &ip))));
    ASSERT_EQ(to_bits(hi_of(ipw.data)), to_bits(hi_of(ip)));
  }
}

}  // namespace
