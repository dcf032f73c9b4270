// tgamma and lgamma: C's special values as bit patterns, the exact factorials, and the
// identities that tie the branches of the algorithm together (the recurrence across each
// switch, the reflection, lgamma against the logarithm of |tgamma|).
#include <cmath>
#include <cstdint>
#include <limits>

#include "tavrel/tavrel_math.h"
#include "test_support.h"

namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kMax = std::numeric_limits<double>::max();

tavrel dd(double hi, double lo = 0.0) { return tavrel_from_hi_lo(hi, lo); }

struct unary_case {
  const char* name;
  double x_hi, x_lo;
  uint64_t r_hi, r_lo;
};

const unary_case k_tgamma[] = {
    {"plus_zero", 0.0, 0.0, kPosInf, kPosZero},
    {"minus_zero", -0.0, 0.0, kNegInf, kPosZero},
    {"plus_inf", kInf, 0.0, kPosInf, kPosZero},
    {"minus_inf", -kInf, 0.0, kQNaN, kPosZero},
    {"nan", kNaN, 0.0, kQNaN, kPosZero},
    {"minus_one", -1.0, 0.0, kQNaN, kPosZero},
    {"minus_170", -170.0, 0.0, kQNaN, kPosZero},
    {"minus_2^60", -0x1p60, 0.0, kQNaN, kPosZero},
    {"minus_max", -kMax, 0.0, kQNaN, kPosZero},
    // an integer as a pair: hi = 2^60, lo = -1
    {"minus_2^60_plus_one", -0x1p60, 1.0, kQNaN, kPosZero},
    // a pair's value decides: a NaN or infinite lo, halves that cancel, an unnormalised pair
    {"nan_lo", 2.5, kNaN, kQNaN, kPosZero},
    {"inf_lo", 2.0, kInf, kPosInf, kPosZero},
    {"minus_inf_lo", 2.0, -kInf, kQNaN, kPosZero},
    {"cancelling_halves", -1e300, 1e300, kPosInf, kPosZero},
    {"unnormalised_three", 1.0, 2.0, 0x4000000000000000ull, kPosZero},
    {"one", 1.0, 0.0, 0x3ff0000000000000ull, kPosZero},
    {"two", 2.0, 0.0, 0x3ff0000000000000ull, kPosZero},
    {"five", 5.0, 0.0, 0x4038000000000000ull, kPosZero},  // 24
    {"past_overflow", 171.625, 0.0, kPosInf, kPosZero},
    {"max", kMax, 0.0, kPosInf, kPosZero},
    {"below_max_reciprocal", 0x1p-1024, 0.0, kPosInf, kPosZero},
    {"smallest_subnormal", 0x1p-1074, 0.0, kPosInf, kPosZero},
    {"minus_smallest_subnormal", -0x1p-1074, 0.0, kNegInf, kPosZero},
    // far left of zero the result underflows to zero with the sign of the true value:
    // negative on (-201, -200), positive on (-202, -201), as CPython's math.gamma gives
    {"underflow_negative", -200.5, 0.0, kNegZero, kNegZero},
    {"underflow_positive", -201.5, 0.0, kPosZero, kPosZero},
    // -2^60 + 1/2 lies in (-2^60, -2^60 + 1), where Gamma is positive
    {"underflow_huge", -0x1p60, 0.5, kPosZero, kPosZero},
    {"underflow_huge_negative", -0x1p60, -0.5, kNegZero, kNegZero},
};

const unary_case k_lgamma[] = {
    {"one", 1.0, 0.0, kPosZero, kPosZero},
    {"two", 2.0, 0.0, kPosZero, kPosZero},
    {"plus_zero", 0.0, 0.0, kPosInf, kPosZero},
    {"minus_zero", -0.0, 0.0, kPosInf, kPosZero},
    {"plus_inf", kInf, 0.0, kPosInf, kPosZero},
    {"minus_inf", -kInf, 0.0, kPosInf, kPosZero},
    {"nan", kNaN, 0.0, kQNaN, kPosZero},
    {"minus_one", -1.0, 0.0, kPosInf, kPosZero},
    {"minus_2^60_plus_one", -0x1p60, 1.0, kPosInf, kPosZero},
    {"nan_lo", 2.5, kNaN, kQNaN, kPosZero},
    {"minus_inf_lo", 2.0, -kInf, kPosInf, kPosZero},
    {"cancelling_halves", -1e300, 1e300, kPosInf, kPosZero},
    {"unnormalised_two", 3.0, -1.0, kPosZero, kPosZero},
    {"minus_max", -kMax, 0.0, kPosInf, kPosZero},
    // x (ln x - 1) passes DBL_MAX at about 2.55e305
    {"overflow", 2.6e305, 0.0, kPosInf, kPosZero},
    {"max", kMax, 0.0, kPosInf, kPosZero},
};

void check_unary(tavrel (*f)(tavrel), const unary_case* cases, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_BITS(f(dd(cases[i].x_hi, cases[i].x_lo)), cases[i].r_hi, cases[i].r_lo);
  }
}

TEST(Tgamma, SpecialValues) { check_unary(tavrel_tgamma, k_tgamma, std::size(k_tgamma)); }
TEST(Lgamma, SpecialValues) { check_unary(tavrel_lgamma, k_lgamma, std::size(k_lgamma)); }

// (n - 1)! by exact integer arithmetic, as the pair nearest it (hi the rounded value, lo
// the rest, exact for these n): Gamma(n) must be it bit for bit.
TEST(Tgamma, IntegersGiveExactFactorials) {
  unsigned __int128 f = 1;
  for (int n = 1; n <= 32; ++n) {
    if (n > 1) f *= (unsigned)(n - 1);
    const double hi = (double)f;
    const __int128 rest = (__int128)f - (__int128)hi;
    const double lo = (double)rest;
    ASSERT_EQ((__int128)lo, rest) << n;
    SCOPED_TRACE(n);
    EXPECT_BITS(tavrel_tgamma(dd((double)n)), to_bits(hi), to_bits(lo));
  }
}

// |a - b| within units 2^-106 of |b|.
void expect_close(tavrel a, tavrel b, double units, const char* what, double x) {
  const tavrel d = tavrel_sub(a, b);
  const double rel = std::fabs(hi_of(d)) / std::fabs(hi_of(b));
  EXPECT_LE(rel, units * 0x1p-106) << what << " at x = " << x << ": " << show(a) << " vs " << show(b);
}

// Gamma(x + 1) = x Gamma(x), with x + 1 formed exactly, at arguments on both sides of
// each switch of the algorithm (15/16, 1, 2, 3 + 1/16, 16, and their mirrors on the
// negative axis), where the two sides take different branches.
TEST(Tgamma, RecurrenceAcrossTheBranches) {
  const double xs[] = {0x1p-30,
                       0.3,
                       0.9375 - 0x1p-40,
                       0.9375,
                       1.0 - 0x1p-30,
                       2.0625,
                       3.0625 - 0x1p-40,
                       3.0625,
                       7.7,
                       15.0 - 0x1p-40,
                       15.0,
                       16.0 - 0x1p-40,
                       16.0,
                       100.25,
                       -0.3,
                       -2.5,
                       -3.75,
                       -15.5,
                       -16.5,
                       -40.1,
                       -99.9};
  for (double x : xs) {
    const tavrel xv = dd(x, x * 0x1p-60);
    const tavrel next = tavrel_add(xv, dd(1.0));
    expect_close(tavrel_tgamma(next), tavrel_mul(xv, tavrel_tgamma(xv)), 32, "tgamma", x);
    // lgamma(x + 1) = lgamma(x) + ln x, where lgamma(x + 1) is not next to a zero (the
    // sum on the right would cancel)
    if (x > 0.1 && std::fabs(x - 1.0) > 0.1)
      expect_close(tavrel_lgamma(next), tavrel_add(tavrel_lgamma(xv), tavrel_log(xv)), 32, "lgamma", x);
  }
}

// Gamma(x) Gamma(1 - x) = pi / sin(pi x) for x in (0, 1): the positive and the reflected
// branch against each other.
TEST(Tgamma, Reflection) {
  const tavrel pi = _tavrel_from_raw(_tavrel_pi_raw);
  for (double x : {0x1p-20, 0.125, 0.3, 0.5, 0.77, 0.96875}) {
    const tavrel xv = dd(x);
    const tavrel lhs = tavrel_mul(tavrel_tgamma(xv), tavrel_tgamma(tavrel_sub(dd(1.0), xv)));
    const tavrel rhs = tavrel_div(pi, tavrel_sin(tavrel_mul(pi, xv)));
    expect_close(lhs, rhs, 48, "reflection", x);
  }
}

// lgamma(x) = ln|Gamma(x)| wherever both are well inside the range and lgamma is not
// small (the logarithm's error is relative to ln|Gamma|), on both sides of zero; and the
// sign of Gamma alternates between the poles.
TEST(Lgamma, AgreesWithTgamma) {
  for (double x : {0.01, 0.5, 3.5, 10.25, 15.9, 30.5, 170.5, -0.5, -1.5, -3.25, -7.75, -33.3, -150.5}) {
    const tavrel g = tavrel_tgamma(dd(x));
    expect_close(tavrel_lgamma(dd(x)), tavrel_log(tavrel_abs(g)), 48, "lgamma", x);
    const bool negative = x < 0 && ((int)std::floor(x) % 2 != 0);
    EXPECT_EQ(hi_of(g) < 0, negative) << x;
  }
}

// Next to a pole -n, Gamma(-n + d) = (-1)^n / (n! d) (1 + O(d)): with d = 2^-700 held in
// lo the pair's value is not a double, and the result is that to 2^-100 or better.
TEST(Tgamma, NextToPolesHeldInLo) {
  double fact = 1.0;
  for (int n = 1; n <= 20; ++n) {
    fact *= n;  // exact up to 22!
    const double d = 0x1p-700;
    const tavrel got = tavrel_tgamma(dd(-(double)n, d));
    const double want = (n % 2 ? -1.0 : 1.0) / (fact * 0x1p-700);
    EXPECT_NEAR(hi_of(got) / want, 1.0, 0x1p-50) << n;
    const tavrel got_l = tavrel_lgamma(dd(-(double)n, -d));
    EXPECT_NEAR(hi_of(got_l), 700 * std::log(2.0) - std::log(fact), 1e-12) << n;
  }
}

// About the zeros of lgamma in (-4, -2) the result follows x however close it comes: at the
// pair nearest each zero it is below 2^-100 in size (|psi(z)| < 21 times the rest of z,
// below 2^-105), and 2^-80 below and above it has opposite signs and sizes (by mpmath,
// psi > 0 at the first and third zero, < 0 at the others).
TEST(Lgamma, ZerosOfTheNegativeAxis) {
  const double zeros[4][2] = {{-0x1.3a7fc9600f86cp+1, -0x1.55f64f98af8d0p-55},
                              {-0x1.5fb410a1bd901p+1, 0x1.a19a96d2e6f85p-54},
                              {-0x1.9260dbc9e59afp+1, -0x1.f717cd335a7b3p-53},
                              {-0x1.fa471547c2fe5p+1, -0x1.70d4561291237p-56}};
  const double psi_sign[4] = {1, -1, 1, -1};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const double z0 = zeros[i][0], z1 = zeros[i][1];
    EXPECT_LT(std::fabs(hi_of(tavrel_lgamma(dd(z0, z1)))), 0x1p-100);
    const tavrel below = tavrel_lgamma(tavrel_sub(dd(z0, z1), dd(0x1p-80)));
    const tavrel above = tavrel_lgamma(tavrel_add(dd(z0, z1), dd(0x1p-80)));
    // lgamma(z +- d) = +-psi(z) d (1 + O(d)): |psi(z)| 2^-80 to a few units of 2^-106
    EXPECT_EQ(hi_of(above) > 0, psi_sign[i] > 0);
    EXPECT_EQ(hi_of(below) > 0, psi_sign[i] < 0);
    expect_close(tavrel_neg(below), above, 1e-7 * 0x1p106, "odd to first order", z0);
  }
}

}  // namespace
