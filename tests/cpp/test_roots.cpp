// nroot: its special values as C's rootn has them, the cases that are other functions
// (n = 1, 2, -1), exact roots, and the orv:: wrapper. Accuracy: the reference data.
#include <climits>
#include <cmath>
#include <limits>
#include <random>

#include "tavrel/float128.h"
#include "tavrel/tavrel_roots.h"
#include "test_support.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

tavrel pair(double hi, double lo) { return tavrel_from_hi_lo(hi, lo); }

TEST(Nroot, SpecialValues) {
  const struct {
    const char* name;
    double x;
    int n;
    double r;  // hi, compared bit for bit (lo +0); NaN as NaN
  } cases[] = {
      {"zero_odd", -0.0, 3, -0.0},
      {"zero_even", -0.0, 4, 0.0},
      {"zero_odd_negative_n", -0.0, -3, -kInf},
      {"zero_even_negative_n", -0.0, -4, kInf},
      {"inf_odd", -kInf, 5, -kInf},
      {"inf_even", kInf, 6, kInf},
      {"inf_negative_n", -kInf, -5, -0.0},
      {"inf_even_negative_n", kInf, -2, 0.0},
      {"negative_even", -8.0, 4, kNaN},
      {"n_zero", 8.0, 0, kNaN},
      {"nan", kNaN, 3, kNaN},
      {"exact_cube", -27.0, 3, -3.0},
      {"exact_large_power", 0x1p1000, 1000, 2.0},
      {"exact_tiny", 0x1p-1074, 2, 0x1p-537},
      {"huge_n", 7.0, INT_MAX, 1.000000000906135},  // the double nearest 7^(1/(2^31 - 1)) (mpmath)
      {"most_negative_n", 4.0, INT_MIN, 0.9999999993544564},  // nearest 4^(-2^-31)
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const tavrel r = tavrel_nroot(pair(c.x, 0.0), c.n);
    if (std::isnan(c.r)) {
      EXPECT_TRUE(std::isnan(hi_of(r)));
    } else {
      EXPECT_EQ(to_bits(hi_of(r)), to_bits(c.r)) << show(r);
      if (std::isinf(c.r) || c.r == 0.0) {
        EXPECT_EQ(to_bits(lo_of(r)), to_bits(0.0));
      }
    }
  }
}

// n = 1 is x, n = 2 sqrt's bits, n = 3 cbrt's, n = -1 the quotient 1/x, over random
// pairs; an odd root of -x is minus the root of x; the wrapper is the function.
TEST(Nroot, TheCasesThatAreOtherFunctions) {
  std::mt19937_64 rng(17);
  std::uniform_real_distribution<double> unit(1.0, 2.0), frac(-0.5, 0.5);
  std::uniform_int_distribution<int> exp(-1000, 1000);
  for (int i = 0; i < 2000; ++i) {
    const double hi = std::ldexp(unit(rng), exp(rng));
    const tavrel x = pair(hi, frac(rng) * std::ldexp(1.0, std::ilogb(hi) - 53));
    const auto same = [](tavrel a, tavrel b) {
      return to_bits(hi_of(a)) == to_bits(hi_of(b)) && to_bits(lo_of(a)) == to_bits(lo_of(b));
    };
    ASSERT_TRUE(same(tavrel_nroot(x, 1), x)) << show(x);
    ASSERT_TRUE(same(tavrel_nroot(x, 2), tavrel_sqrt(x))) << show(x);
    ASSERT_TRUE(same(tavrel_nroot(x, 3), tavrel_cbrt(x))) << show(x);
    ASSERT_TRUE(same(tavrel_nroot(x, -1), tavrel_div(tavrel_from_double(1.0), x))) << show(x);
    const int n = 2 * (int)(rng() % 20) + 3;
    const tavrel r = tavrel_nroot(x, n), rn = tavrel_nroot(tavrel_neg(x), n);
    ASSERT_TRUE(hi_of(rn) == -hi_of(r) && lo_of(rn) == -lo_of(r)) << show(x);
    ASSERT_TRUE(same(orv::nroot(orv::float128(x), -n).data, tavrel_nroot(x, -n))) << show(x);
  }
}

}  // namespace
