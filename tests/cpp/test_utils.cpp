// Ordering, classification and absolute value.
#include <cmath>
#include <limits>

#include "tavrel/tavrel_utils.h"
#include "test_support.h"

namespace {

// Pins how comparisons, classification and absolute value treat signed zeros, infinities, NaN and
// pairs whose halves overlap. Operands are built from raw halves, so a NaN can sit in either half;
// the comparisons look at both halves, while the classifiers go by the high one.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The expected results are matched with EXPECT_EQ, so a predicate must return exactly 0 or 1, not
// just any nonzero value.
struct order_case {
  const char* name;
  double a_hi, a_lo, b_hi, b_lo;
  int eq, lt, le, gt, ge;
};

// In hi_decides_first the sums are 1 and 6, yet a counts as greater: 2.0 > 1.0 settles it before
// the low halves are read.
const order_case k_order[] = {
    {"lo_breaks_tie_up", 1.0, 1e-20, 1.0, 0.0, 0, 0, 0, 1, 1},
    {"lo_breaks_tie_down", 1.0, -1e-20, 1.0, 0.0, 0, 1, 1, 0, 0},
    {"hi_decides_first", 2.0, -1.0, 1.0, 5.0, 0, 0, 0, 1, 1},
    {"signed_zeros_equal", 0.0, 0.0, -0.0, 0.0, 1, 0, 1, 0, 1},
    {"equal_pairs", 3.0, 1e-17, 3.0, 1e-17, 1, 0, 1, 0, 1},
    {"infinities", -kInf, 0.0, kInf, 0.0, 0, 1, 1, 0, 0},
    {"nan_hi_left", kNaN, 0.0, 1.0, 0.0, 0, 0, 0, 0, 0},
    {"nan_hi_right", 1.0, 0.0, kNaN, 0.0, 0, 0, 0, 0, 0},
    {"nan_both", kNaN, 0.0, kNaN, 0.0, 0, 0, 0, 0, 0},
    // a NaN low half under a number high half is unordered too
    {"nan_lo_left", 1.0, kNaN, 2.0, 0.0, 0, 0, 0, 0, 0},
    {"nan_lo_right", 2.0, 0.0, 1.0, kNaN, 0, 0, 0, 0, 0},
    {"nan_lo_self", 1.0, kNaN, 1.0, kNaN, 0, 0, 0, 0, 0},
};

// Unordered rows expect 0 from all five, so le cannot be computed as the negation of gt.
TEST(Compare, Predicates) {
  for (const auto& c : k_order) {
    SCOPED_TRACE(c.name);
    tavrel a = tavrel_from_hi_lo(c.a_hi, c.a_lo), b = tavrel_from_hi_lo(c.b_hi, c.b_lo);
    EXPECT_EQ(tavrel_eq(a, b), c.eq);
    EXPECT_EQ(tavrel_lt(a, b), c.lt);
    EXPECT_EQ(tavrel_le(a, b), c.le);
    EXPECT_EQ(tavrel_gt(a, b), c.gt);
    EXPECT_EQ(tavrel_ge(a, b), c.ge);
  }
}

TEST(Compare, CmpSign) {
  EXPECT_LT(tavrel_cmp(tavrel_from_double(1.0), tavrel_from_double(2.0)), 0);
  EXPECT_GT(tavrel_cmp(tavrel_from_hi_lo(1.0, 1e-30), tavrel_from_double(1.0)), 0);
  EXPECT_EQ(tavrel_cmp(tavrel_from_double(-0.0), tavrel_from_double(0.0)), 0);
}

// A pair (1.0, NaN) is not NaN here, although the comparisons above treat it as unordered.
TEST(Classify, LooksAtHiOnly) {
  EXPECT_EQ(tavrel_isnan(tavrel_from_hi_lo(kNaN, 0.0)), 1);
  EXPECT_EQ(tavrel_isnan(tavrel_from_hi_lo(1.0, kNaN)), 0);
  EXPECT_EQ(tavrel_isinf(tavrel_from_hi_lo(1.0, kInf)), 0);
  EXPECT_EQ(tavrel_isinf(tavrel_from_hi_lo(-kInf, 0.0)), 1);
  EXPECT_EQ(tavrel_isinf(tavrel_from_hi_lo(kInf, 3.0)), 1);
  EXPECT_EQ(tavrel_isinf(tavrel_from_hi_lo(kNaN, 0.0)), 0);
  EXPECT_EQ(tavrel_isinf(tavrel_from_double(1.7976931348623157e308)), 0);
}

// Expected halves go in as bit patterns because == cannot tell -0.0 from 0.0. The zero low half
// turns into -0.0 under -infinity but stays +0.0 under -0.0.
TEST(Abs, KeepsThePair) {
  const struct {
    const char* name;
    double x_hi, x_lo, r_hi, r_lo;
  } cases[] = {
      {"negative_flips_both", -2.0, 1e-17, 2.0, -1e-17}, {"positive_unchanged", 3.0, -1e-17, 3.0, -1e-17},
      {"negative_zero_hi", -0.0, -1e-300, 0.0, 1e-300},  {"negative_zero", -0.0, 0.0, 0.0, 0.0},
      {"negative_infinity", -kInf, 0.0, kInf, -0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_BITS(tavrel_abs(tavrel_from_hi_lo(c.x_hi, c.x_lo)), to_bits(c.r_hi), to_bits(c.r_lo));
  }
}

// The NaN low half is not carried through: the result has a positive zero there.
TEST(Abs, NaNStaysNaN) {
  tavrel r = tavrel_abs(tavrel_from_hi_lo(-kNaN, kNaN));
  EXPECT_TRUE(std::isnan(hi_of(r)));
  EXPECT_BITS(r, kQNaN, kPosZero);
}

}  // namespace
