// orv::float128: layout, constructors and implicit conversions, operators forwarding
// to the plain functions, NaN comparisons, in-place operators and text.
#include <cmath>
#include <limits>
#include <type_traits>

#include "tavrel/float128.h"
#include "test_support.h"

namespace {

using orv::float128;

static_assert(sizeof(float128) == 16 && alignof(float128) == 16, "one tavrel, nothing else");
static_assert(std::is_standard_layout<float128>::value, "plain value class");
static_assert(std::is_trivially_copyable<float128>::value, "copies are 16-byte copies");
static_assert(std::is_convertible<double, float128>::value, "implicit from double");

TEST(Float128, Constructors) {
  EXPECT_BITS(float128().data, kPosZero, kPosZero);
  EXPECT_BITS(float128(-2.5).data, 0xc004000000000000, kPosZero);
  float128 unnormalised = tavrel_from_hi_lo(1.0, 1.0);  // implicit, kept as packed
  EXPECT_BITS(unnormalised.data, 0x3ff0000000000000, 0x3ff0000000000000);
  EXPECT_TRUE(float128() == float128(0.0));
  EXPECT_TRUE(float128(-0.0) == float128());
  double hi, lo;
  float128(tavrel_from_hi_lo(3.0, 1e-20)).extract(hi, lo);
  EXPECT_EQ(hi, 3.0);
  EXPECT_EQ(lo, 1e-20);
}

// Each operator is its plain function: the same bits, for a pair where the
// arithmetic has a low half to get right.
TEST(Float128, OperatorsForwardToPlainFunctions) {
  const tavrel a = tavrel_from_hi_lo(0x1.5555555555555p-2, 0x1.5555555555555p-56);  // 1/3
  const tavrel b = tavrel_from_hi_lo(0.1, -5.551115123125783e-18);
  const float128 fa(a), fb(b);
  EXPECT_BITS((fa + fb).data, to_bits(hi_of(tavrel_add(a, b))), to_bits(lo_of(tavrel_add(a, b))));
  EXPECT_BITS((fa - fb).data, to_bits(hi_of(tavrel_sub(a, b))), to_bits(lo_of(tavrel_sub(a, b))));
  EXPECT_BITS((fa * fb).data, to_bits(hi_of(tavrel_mul(a, b))), to_bits(lo_of(tavrel_mul(a, b))));
  EXPECT_BITS((fa / fb).data, to_bits(hi_of(tavrel_div(a, b))), to_bits(lo_of(tavrel_div(a, b))));
  EXPECT_BITS((float128(1.0) / float128(3.0)).data, 0x3fd5555555555555, 0x3c75555555555555);
  // a double converts on the right-hand side
  EXPECT_BITS((float128(1.0) + 1e-20).data, 0x3ff0000000000000, to_bits(1e-20));
}

TEST(Float128, CompoundAssignmentChangesAndReturnsTheLeftOperand) {
  float128 x(1.0);
  float128& r = (x += float128(2.0));
  EXPECT_EQ(&r, &x);
  EXPECT_BITS(x.data, 0x4008000000000000, kPosZero);
  EXPECT_EQ(&(x -= 1.0), &x);
  EXPECT_EQ(&(x *= 3.0), &x);
  EXPECT_EQ(&(x /= 4.0), &x);
  EXPECT_BITS(x.data, 0x3ff8000000000000, kPosZero);  // (3 - 1) * 3 / 4
}

TEST(Float128, NegationFlipsBothHalvesAndLeavesTheOperand) {
  const float128 zero;
  float128 neg = -zero;
  EXPECT_BITS(neg.data, kNegZero, kNegZero);
  EXPECT_BITS(zero.data, kPosZero, kPosZero);
  EXPECT_EQ(neg.to_string(), "-0.0000000000000000000000000000000");
}

TEST(Float128, Comparisons) {
  const float128 nan(std::numeric_limits<double>::quiet_NaN());
  EXPECT_TRUE(nan != nan);
  EXPECT_FALSE(nan == nan);
  EXPECT_FALSE(nan < nan);
  EXPECT_FALSE(nan >= nan);
  EXPECT_FALSE(nan > float128(1.0));
  EXPECT_FALSE(nan <= float128(1.0));

  const float128 one(1.0), above(tavrel_from_hi_lo(1.0, 1e-20));
  EXPECT_TRUE(above > one);
  EXPECT_TRUE(one < above);
  EXPECT_TRUE(one <= one && one >= one);
  EXPECT_TRUE(one != above);
  EXPECT_FALSE(one == above);
}

TEST(Float128, ToString) {
  EXPECT_EQ((float128(1.0) / float128(3.0)).to_string(), "0.3333333333333333333333333333333");
  EXPECT_EQ(float128(1.0).to_string(), "1.0000000000000000000000000000000");
  EXPECT_EQ(float128(0.0).to_string(), "0.0000000000000000000000000000000");
  EXPECT_EQ(float128(1.0 / 3.0).to_string(), "0.3333333333333333148296162562473");
  EXPECT_EQ(float128(-1e300).to_string(), "-1.0000000000000000525047602552044e+300");
}

}  // namespace
