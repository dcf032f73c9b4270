// The IEEE remainder and remquo (checked against exact rationals in test_fmod.py): known
// answers bit for bit, the special values, and the orv:: wrappers.
#include <cmath>
#include <limits>

#include "tavrel/float128.h"
#include "tavrel/tavrel_rounding.h"
#include "test_support.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

tavrel pair(double hi, double lo) { return tavrel_from_hi_lo(hi, lo); }

// The quotient n is x/y rounded to the nearest integer, ties to even, and the low halves count in
// that choice: 1.5 + 2^-60 over 1 lies past the tie, so n = 2 and the remainder is -0.5 + 2^-60.
TEST(Remainder, KnownAnswers) {
  const struct {
    const char* name;
    double x_hi, x_lo, y_hi, y_lo;
    double r_hi, r_lo;  // compared bit for bit
    // Sign of x/y with the low three bits of |n|: 29 / -2 = -14.5 ties to -14, and 14 mod 8 = 6
    // gives -6.
    int quo;
  } cases[] = {
      {"tie_to_even_down", 2.5, 0.0, 1.0, 0.0, 0.5, 0.0, 2},
      {"tie_to_even_up", 3.5, 0.0, 1.0, 0.0, -0.5, 0.0, 4},
      {"past_half_by_low_half", 1.5, 0x1p-60, 1.0, 0.0, -0.5, 0x1p-60, 2},
      {"below_half_by_low_half", 1.5, -0x1p-60, 1.0, 0.0, 0.5, -0x1p-60, 1},
      {"quotient_mod_eight", 29.0, 0.0, -2.0, 0.0, 1.0, 0.0, -6},  // n = -14
      {"zero_with_x_sign", -6.0, 0.0, 3.0, 0.0, -0.0, 0.0, -2},
      {"huge_quotient", 0x1p1000, 0.0, 3.0, 0.0, 1.0, 0.0, 5},  // 2^1000 = 3n + 1, n = 5 mod 8
      {"infinite_divisor", -2.5, 1e-17, kInf, 0.0, -2.5, 1e-17, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // No row expects 99, so a call that leaves quo unwritten fails the check below.
    int quo = 99;
    EXPECT_BITS(tavrel_remquo(pair(c.x_hi, c.x_lo), pair(c.y_hi, c.y_lo), &quo), to_bits(c.r_hi),
                to_bits(c.r_lo));
    EXPECT_EQ(quo, c.quo);
    EXPECT_BITS(tavrel_remainder(pair(c.x_hi, c.x_lo), pair(c.y_hi, c.y_lo)), to_bits(c.r_hi),
                to_bits(c.r_lo));
    int wq = 99;
    const orv::float128 w =
        orv::remquo(orv::float128(pair(c.x_hi, c.x_lo)), orv::float128(pair(c.y_hi, c.y_lo)), &wq);
    EXPECT_BITS(w.data, to_bits(c.r_hi), to_bits(c.r_lo));
    EXPECT_EQ(wq, c.quo);
  }
}

TEST(Remainder, NaNCases) {
  // High halves of x and y: a zero divisor, an infinite x, or a NaN on either side. An infinite y
  // with finite x is valid and belongs to the known answers.
  const double cases[][2] = {{1.0, 0.0}, {kInf, 1.0}, {-kInf, kInf}, {kNaN, 1.0}, {1.0, kNaN}};
  for (const auto& c : cases) {
    int quo = 99;
    EXPECT_TRUE(std::isnan(hi_of(tavrel_remquo(pair(c[0], 0.0), pair(c[1], 0.0), &quo))))
        << c[0] << " " << c[1];
    EXPECT_EQ(quo, 0);
  }
  int quo;
  // The high half of y is 1, so testing it alone for zero would miss this divisor.
  EXPECT_TRUE(std::isnan(hi_of(tavrel_remquo(pair(1.0, 0.0), pair(1.0, -1.0), &quo))));  // y's value is zero
}

}  // namespace
