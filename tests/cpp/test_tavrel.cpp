// Core arithmetic: known answers as bit patterns, special operands, and the
// exactness of the product error far from the split limit.
#include <cmath>
#include <limits>
#include <random>

#include "tavrel/tavrel.h"
#include "test_support.h"

namespace {

const double kInf = std::numeric_limits<double>::infinity();

struct binary_case {
  const char* name;
  double a_hi, a_lo, b_hi, b_lo, r_hi, r_lo;
};

void check_binary(tavrel (*op)(tavrel, tavrel), const binary_case* cases, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const binary_case& c = cases[i];
    SCOPED_TRACE(c.name);
    EXPECT_BITS(op(tavrel_from_hi_lo(c.a_hi, c.a_lo), tavrel_from_hi_lo(c.b_hi, c.b_lo)), to_bits(c.r_hi),
                to_bits(c.r_lo));
  }
}

const binary_case k_add[] = {
    {"one_plus_tiny", 1.0, 0.0, 1e-20, 0.0, 1.0, 1e-20},
    {"unnormalised_pair_renormalises", 1.0, 1.0, 0.0, 0.0, 2.0, 0.0},
    {"overflow_is_inf_with_zero_lo", 1.7976931348623157e308, 1e291, 1e308, 0.0, kInf, 0.0},
    {"inf_operand", -kInf, 0.0, 5.0, 1e-20, -kInf, 0.0},
    // the leading sum stays finite, the final fast two-sum rounds past DBL_MAX
    {"final_sum_overflows", 1.7976931348623157e308, 0x1p969, 0x1p969, 0.0, kInf, 0.0},
    // high halves that cancel exactly: the sum of the low halves needs two doubles (the
    // quick sum's one rounding of it would be off by 2^-53 of the result)
    {"high_halves_cancel", 0x1.00000000d873ep+0, -0x1.ac19b2c8b4f88p-56, -0x1.00000000d873ep+0,
     -0x1.504bc0cad6044p-58, -0x1.0016517db53ccp-55, -0x1p-108},
};

const binary_case k_sub[] = {
    {"one_minus_tiny", 1.0, 0.0, 1e-20, 0.0, 1.0, -1e-20},
    {"overflow_is_inf_with_zero_lo", -1.7976931348623157e308, 0.0, 1e308, 0.0, -kInf, 0.0},
    {"final_sum_overflows", -1.7976931348623157e308, -0x1p969, 0x1p969, 0.0, -kInf, 0.0},
    // (1 + 2^-30) - 1 with full low halves: exact (the quick difference errs by 2^-80)
    {"high_halves_cancel", 0x1.00000004p+0, 0x1.23456789abcdep-60, 1.0, -0x1.fedcba9876543p-57,
     0x1.0000004468acfp-30, 0x1.3579bd8p-86},
};

const binary_case k_mul[] = {
    // the low half holds the rounding error of the double product; an FMA
    // contraction or extended precision anywhere in the product changes it
    {"tenth_times_three", 0.1, 0.0, 3.0, 0.0, 0x1.3333333333334p-2, -0x1.0p-55},
    // cross terms present: a contracted a*b + c rounds differently here
    {"contraction_sensitive", 0x1.59d47572ecfc6p+0, 0x1.609554f24c89ap-56, 0x1.78833635915bdp+0,
     0x1.8c64937193115p-57, 0x1.fca14d741401ep+0, 0x1.0419281aa667p-55},
    {"rescaled_huge_times_small", 1e300, 0.0, 1e-10, 0.0, 0x1.485ce9e7a065fp+963, 0x1.41e5ec4b853d0p+908},
    {"below_split_limit", 1.3e300, 0.0, 1.0, 0.0, 1.3e300, 0.0},
    {"huge_times_one_and_a_half", 1e300, 0.0, 1.5, 0.0, 1.5e300, 0.0},
    // factors beyond the split limit keep a finite, exact product
    {"above_split_limit", 1.34e300, 0.0, 1.0, 0.0, 1.34e300, 0.0},
    {"near_max_times_two", 1e305, 0.0, 2.0, 0.0, 2e305, 0.0},
    {"two_times_near_max", 2.0, 0.0, 1e305, 0.0, 2e305, 0.0},
    {"overflow", 1e300, 0.0, 1e10, 0.0, kInf, 0.0},
    {"final_sum_overflows", 1.7976931348623157e308, 0x1p969, 1.0, 0x1p-53, kInf, 0.0},
    {"negative_overflow", -1e300, 0.0, 1e10, 0.0, -kInf, 0.0},
};

const binary_case k_div[] = {
    {"one_third", 1.0, 0.0, 3.0, 0.0, 0x1.5555555555555p-2, 0x1.5555555555555p-56},
    {"two_thirds", 2.0, 0.0, 3.0, 0.0, 0x1.5555555555555p-1, 0x1.5555555555555p-55},
    {"contraction_sensitive", 0x1.02e9870dfa383p+0, 0x1.a5b366385124dp-57, 0x1.7e916ed57df26p+0,
     0x1.3ee35f4a41615p-56, 0x1.5a8225c77af1fp-1, -0x1.be2b9e664c651p-55},
    {"exact_quotient", 10.0, 0.0, 4.0, 0.0, 2.5, 0.0},
    {"one_over_zero", 1.0, 0.0, 0.0, 0.0, kInf, 0.0},
    {"minus_one_over_zero", -1.0, 0.0, 0.0, 0.0, -kInf, 0.0},
    {"one_over_minus_zero", 1.0, 0.0, -0.0, 0.0, -kInf, 0.0},
    {"finite_over_minus_inf", 5.0, 0.0, -kInf, 0.0, -0.0, 0.0},
    {"minus_zero_over_inf", -0.0, 0.0, kInf, 0.0, -0.0, 0.0},
    // quotients that overflow are infinite, not NaN
    {"first_quotient_overflows", 1e308, 0.0, 0.5, 0.0, kInf, 0.0},
    {"inf_over_two", kInf, 0.0, 2.0, 0.0, kInf, 0.0},
    {"minus_inf_over_three", -kInf, 0.0, 3.0, 0.0, -kInf, 0.0},
    {"inf_over_minus_three", kInf, 0.0, -3.0, 0.0, -kInf, 0.0},
    // a zero dividend gives the signed zero of the double quotient
    {"minus_zero_over_one", -0.0, 0.0, 1.0, 0.0, -0.0, 0.0},
    {"zero_over_minus_three", 0.0, 0.0, -3.0, 1e-20, -0.0, 0.0},
};

TEST(Add, KnownAnswers) { check_binary(tavrel_add, k_add, std::size(k_add)); }
TEST(Sub, KnownAnswers) { check_binary(tavrel_sub, k_sub, std::size(k_sub)); }
TEST(Mul, KnownAnswers) { check_binary(tavrel_mul, k_mul, std::size(k_mul)); }
TEST(Div, KnownAnswers) { check_binary(tavrel_div, k_div, std::size(k_div)); }

TEST(Div, InvalidOperandsGiveCanonicalNaN) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const binary_case cases[] = {
      {"zero_over_zero", 0.0, 0.0, 0.0, 0.0, 0, 0},
      {"minus_zero_over_zero", -0.0, 0.0, -0.0, 0.0, 0, 0},
      {"inf_over_inf", kInf, 0.0, -kInf, 0.0, 0, 0},
      {"nan_over_inf", nan, 0.0, kInf, 0.0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_BITS(tavrel_div(tavrel_from_hi_lo(c.a_hi, c.a_lo), tavrel_from_hi_lo(c.b_hi, c.b_lo)), kQNaN,
                kPosZero);
  }
  // a NaN dividend over zero gives NaN from the IEEE division itself
  EXPECT_TRUE(std::isnan(hi_of(tavrel_div(tavrel_from_double(nan), tavrel_from_double(0.0)))));
}

TEST(Arithmetic, InvalidOperandsGiveNaNPairs) {
  EXPECT_NAN_PAIR(tavrel_mul(tavrel_from_double(0.0), tavrel_from_double(kInf)));
  EXPECT_NAN_PAIR(tavrel_mul(tavrel_from_double(std::nan("")), tavrel_from_double(2.0)));
  EXPECT_NAN_PAIR(tavrel_add(tavrel_from_double(kInf), tavrel_from_double(-kInf)));
  EXPECT_NAN_PAIR(tavrel_sub(tavrel_from_double(kInf), tavrel_from_double(kInf)));
}

TEST(Sqrt, KnownAnswers) {
  const struct {
    const char* name;
    double x_hi, x_lo, r_hi, r_lo;
  } cases[] = {
      {"two", 2.0, 0.0, 0x1.6a09e667f3bcdp+0, -0x1.bdd3413b26458p-54},
      {"three", 3.0, 0.0, 0x1.bb67ae8584caap+0, 0x1.cec95d0b5c1e0p-54},
      {"four", 4.0, 0.0, 2.0, 0.0},
      {"contraction_sensitive", 0x1.4ab7a473d2938p+0, 0x1.4ca36d7cc2f1bp-56, 0x1.22f85d5985c6bp+0,
       -0x1.9a02d8d07ebcp-58},
      {"minus_zero_unchanged", -0.0, 0.0, -0.0, 0.0},
      {"plus_inf_unchanged", kInf, 0.0, kInf, 0.0},
      {"zero_keeps_its_lo", 0.0, 0.0, 0.0, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_BITS(tavrel_sqrt(tavrel_from_hi_lo(c.x_hi, c.x_lo)), to_bits(c.r_hi), to_bits(c.r_lo));
  }
  EXPECT_BITS(tavrel_sqrt(tavrel_from_hi_lo(0.0, -1e-300)), kQNaN, kPosZero);
  EXPECT_BITS(tavrel_sqrt(tavrel_from_double(-4.0)), kQNaN, kPosZero);
  EXPECT_BITS(tavrel_sqrt(tavrel_from_double(-kInf)), kQNaN, kPosZero);
}

TEST(Packing, NegationAndConstruction) {
  EXPECT_BITS(tavrel_neg(tavrel_from_double(0.0)), kNegZero, kNegZero);
  EXPECT_BITS(tavrel_neg(tavrel_from_hi_lo(1.0, -1e-20)), to_bits(-1.0), to_bits(1e-20));
  EXPECT_BITS(tavrel_from_hi_lo(1.0, 1.0), to_bits(1.0), to_bits(1.0));
  EXPECT_BITS(tavrel_from_double(-0.0), kNegZero, kPosZero);
  double hi, lo;
  tavrel_extract(tavrel_from_hi_lo(3.0, 4.0), &hi, &lo);
  EXPECT_EQ(hi, 3.0);
  EXPECT_EQ(lo, 4.0);
}

// binary128 holds the 106-bit product of two doubles exactly, so it checks the
// product error directly, including factors far beyond the split limit.
TEST(ExactMulErr, IsExactAcrossTheExponentRange) {
  std::mt19937_64 rng(20261215);
  std::uniform_real_distribution<double> mant(1.0, 2.0);
  std::uniform_int_distribution<int> expo(-480, 1000);
  int checked = 0;
  for (int i = 0; i < 200000; ++i) {
    double a = std::ldexp(mant(rng), expo(rng));
    double b = std::ldexp(mant(rng), expo(rng) / 4 - 100);
    if (rng() & 1) a = -a;
    if (rng() & 2) std::swap(a, b);
    double p = a * b;
    if (!std::isfinite(p) || std::fabs(p) < 0x1p-900) continue;
    double err = tavrel_exact_mul_err(a, b, p);
    binary128 exact = (binary128)a * (binary128)b - (binary128)p;
    ASSERT_TRUE(exact == (binary128)err) << std::hexfloat << a << " * " << b;
    ++checked;
  }
  EXPECT_GT(checked, 100000);
}

// Quotients near the top of the range keep double-double accuracy.
TEST(Div, HugeQuotientsAreAccurate) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> mant(1.0, 2.0);
  for (int i = 0; i < 20000; ++i) {
    double ahi = std::ldexp(mant(rng), 990 + (int)(rng() % 34));
    double alo = ahi * 0x1p-60 * (mant(rng) - 1.5);
    double bhi = std::ldexp(mant(rng), -(int)(rng() % 20));
    double blo = bhi * 0x1p-60 * (mant(rng) - 1.5);
    tavrel q = tavrel_div(tavrel_from_hi_lo(ahi, alo), tavrel_from_hi_lo(bhi, blo));
    if (!std::isfinite(hi_of(q))) continue;
    binary128 exact = ((binary128)ahi + alo) / ((binary128)bhi + blo);
    binary128 got = (binary128)hi_of(q) + lo_of(q);
    double rel = (double)((got - exact) / exact);
    ASSERT_LT(std::fabs(rel), 0x1p-102) << std::hexfloat << ahi << " / " << bhi;
  }
}

// Results at the ends of the range that a double-double holds: finite, and within
// 2^-100 of the exact result (binary128 holds every operand and, to 2^-112, the
// result). Each case once failed: an overflowing split half, a leading sum or first
// quotient that rounds past DBL_MAX, or a remainder below the normal range.
TEST(Arithmetic, EdgesOfTheRangeAreSound) {
  const double M = 1.7976931348623157e308;
  enum op_kind { ADD, SUB, MUL, DIV, SQRT };
  const struct {
    const char* name;
    op_kind op;
    double a_hi, a_lo, b_hi, b_lo;
  } cases[] = {
      {"max_times_just_below_one", MUL, M, 0.0, 1.0 - 0x1p-53, 0.0},
      {"square_just_below_2^512", MUL, 0x1.fffffffffffffp+511, 0.0, 0x1.fffffffffffffp+511, 0.0},
      // (2^27 - 1)(2^27 + 1) 2^970 = 2^1024 - 2^970 rounds to inf; the low half pulls it back
      {"leading_product_rounds_to_inf", MUL, 0x1.fffffcp+511, -0x1.fffffcp+451, 0x1.000002p+512, 0.0},
      {"negative_product_near_max", MUL, -0x1.ffffffe16ef08p+511, 0x1.d87469de71aa2p+457,
       0x1.ffffffe16ef08p+511, 0x1.d87469de71aa2p+457},
      {"leading_sum_rounds_to_inf", ADD, M, -0x1p969, 0x1p970, 0.0},
      {"leading_difference_rounds_to_inf", SUB, -M, 0x1p969, 0x1p970, 0.0},
      {"first_quotient_rounds_to_inf", DIV, 0x1p1023, 0.0, 0.5, 0x1p-54},
      {"dividend_near_max", DIV, 0x1.ffffffd717effp+1023, 0.0, 0x1.b494d6880418ap+563, 0.0},
      {"subnormal_dividend", DIV, 5e-324, 0.0, 1e-300, 0.0},
      {"tiny_over_tiny", DIV, 0x1.3p-1000, 0x1p-1060, 0x1.7p-1070, 0.0},
      {"sqrt_of_max", SQRT, M, 0x1p969, 0, 0},
      {"sqrt_just_below_max", SQRT, 0x1.ffffffcp+1023, 0.0, 0, 0},
      {"sqrt_of_subnormal", SQRT, 1e-310, 0.0, 0, 0},
      {"sqrt_of_smallest_subnormal", SQRT, 5e-324, 0.0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const tavrel a = tavrel_from_hi_lo(c.a_hi, c.a_lo), b = tavrel_from_hi_lo(c.b_hi, c.b_lo);
    const binary128 x = (binary128)c.a_hi + c.a_lo, y = (binary128)c.b_hi + c.b_lo;
    tavrel got;
    binary128 want;
    switch (c.op) {
      case ADD:
        got = tavrel_add(a, b);
        want = x + y;
        break;
      case SUB:
        got = tavrel_sub(a, b);
        want = x - y;
        break;
      case MUL:
        got = tavrel_mul(a, b);
        want = x * y;
        break;
      case DIV:
        got = tavrel_div(a, b);
        want = x / y;
        break;
      default: {
        got = tavrel_sqrt(a);
        // Newton's step on the binary128 square of the double root
        binary128 r = std::sqrt(c.a_hi + c.a_lo);
        want = (r + x / r) / 2;
        want = (want + x / want) / 2;
      }
    }
    ASSERT_TRUE(std::isfinite(hi_of(got)) && std::isfinite(lo_of(got))) << show(got);
    const double rel = (double)((((binary128)hi_of(got) + lo_of(got)) - want) / want);
    EXPECT_LT(std::fabs(rel), 0x1p-100) << show(got);
  }
}

// Sums and products beyond the largest double-double still overflow to (+-inf, 0).
TEST(Arithmetic, TrueOverflowStaysInfinite) {
  const double M = 1.7976931348623157e308;
  EXPECT_BITS(tavrel_add(tavrel_from_double(M), tavrel_from_double(0x1p971)), to_bits(kInf), kPosZero);
  EXPECT_BITS(tavrel_sub(tavrel_from_double(-M), tavrel_from_double(0x1p971)), to_bits(-kInf), kPosZero);
  EXPECT_BITS(tavrel_mul(tavrel_from_double(0x1p512), tavrel_from_double(-0x1p512)), to_bits(-kInf),
              kPosZero);
  EXPECT_BITS(tavrel_div(tavrel_from_double(M), tavrel_from_hi_lo(0.5, -0x1p-60)), to_bits(kInf), kPosZero);
  EXPECT_BITS(tavrel_div(tavrel_from_double(1e300), tavrel_from_double(1e-300)), to_bits(kInf), kPosZero);
}

}  // namespace
