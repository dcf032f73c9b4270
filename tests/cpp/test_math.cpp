// Elementary functions: special values and known answers as bit patterns, the
// large-argument reduction, and properties that tie the functions to C's libm.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "reference_data.h"
#include "tavrel/tavrel_math.h"
#include "test_support.h"

namespace {

// kInf also gives std::nextafter its direction wherever a test needs the next double up, for
// example to measure one unit of a low half or to step just past a threshold.
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kMax = std::numeric_limits<double>::max();

// With one argument the low half is zero, so dd(x) stands for the double x itself. With two
// arguments the tables choose the halves freely: (0, -1e-300) has its whole value in lo, and (1,
// NaN) hides a NaN behind an ordinary hi.
tavrel dd(double hi, double lo = 0.0) { return tavrel_from_hi_lo(hi, lo); }

// Inputs are doubles so that rows can use decimal or hexadecimal floats, but results are bit
// patterns. Comparing doubles with == would take -0 for +0 and would never match a NaN, and many
// rows exist to pin just those cases.
struct unary_case {
  const char* name;
  double x_hi, x_lo;
  uint64_t r_hi, r_lo;
};

// The array decays to a pointer here, so the caller must pass its length, which the tests do with
// std::size. The trace puts the row's name into a failure message, because all rows of a table
// share one source line.
void check_unary(tavrel (*f)(tavrel), const unary_case* cases, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_BITS(f(dd(cases[i].x_hi, cases[i].x_lo)), cases[i].r_hi, cases[i].r_lo);
  }
}

// Operands stand in the order of the C function under test: base then exponent for pow, y then x
// for atan2, dividend then divisor for fmod. Swapping them in an atan2 row would still compile but
// would describe another quadrant.
struct binary_case {
  const char* name;
  double a_hi, a_lo, b_hi, b_lo;
  uint64_t r_hi, r_lo;
};

void check_binary(tavrel (*f)(tavrel, tavrel), const binary_case* cases, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_BITS(f(dd(cases[i].a_hi, cases[i].a_lo), dd(cases[i].b_hi, cases[i].b_lo)), cases[i].r_hi,
                cases[i].r_lo);
  }
}

// |x - (hi + lo)| within `ulps` units in the last place of lo, for results that are
// double-double accurate but not exactly a stored constant.
void expect_near_pair(tavrel x, const double* raw, double ulps = 1.0) {
  // The high halves must agree bit for bit, because the low halves can be compared only as
  // corrections to the same hi.
  EXPECT_EQ(to_bits(hi_of(x)), to_bits(raw[0])) << show(x);
  // One unit is the gap from raw[1] to the next double up. For the low half -0x1.8e569fa8ee781p-45
  // used in the log test it is 2^-97, so a tolerance of 4 units is 2^-95. A NaN low half fails as
  // well, since no comparison with NaN is true.
  EXPECT_LE(std::fabs(lo_of(x) - raw[1]), ulps * std::fabs(std::nextafter(raw[1], kInf) - raw[1])) << show(x);
}

constexpr uint64_t kOne = 0x3ff0000000000000ull;
constexpr uint64_t kMinusOne = 0xbff0000000000000ull;
// Halving a pair lowers the exponent of both halves by one and leaves the mantissas alone. That is
// why pi, pi/2 and pi/4 share their digits after 0x400, 0x3ff, 0x3fe in hi and 0x3ca, 0x3c9, 0x3c8
// in lo.
constexpr uint64_t kPiHi = 0x400921fb54442d18ull, kPiLo = 0x3ca1a62633145c07ull;
constexpr uint64_t kHalfPiHi = 0x3ff921fb54442d18ull, kHalfPiLo = 0x3c91a62633145c07ull;
constexpr uint64_t kQuarterPiHi = 0x3fe921fb54442d18ull, kQuarterPiLo = 0x3c81a62633145c07ull;
// Three quarters of pi is not pi scaled by a power of two, so both halves have mantissas of their
// own.
constexpr uint64_t kThreeQuarterPiHi = 0x4002d97c7f3321d2ull, kThreeQuarterPiLo = 0x3c9a79394c9e8a0aull;
// ORed into both halves to negate a pair. This works because the pi constants above have two
// positive halves; a low half that was already negative would keep its sign under OR and would
// need XOR.
constexpr uint64_t kSign = 0x8000000000000000ull;

// ---------------------------------------------------------------------------------------
// Exponential

const unary_case k_exp[] = {
    {"zero", 0.0, 0.0, kOne, kPosZero},
    {"minus_zero", -0.0, 0.0, kOne, kPosZero},
    {"nan_hi_whatever_lo", kNaN, 5.0, kQNaN, kPosZero},
    {"plus_inf", kInf, 0.0, kPosInf, kPosZero},
    {"minus_inf", -kInf, 0.0, kPosZero, kPosZero},
    {"above_overflow_threshold", 0x1.62e42fefa39f0p+9, 0.0, kPosInf, kPosZero},
    {"below_underflow_threshold", -0x1.74910d52d3052p+9, 0.0, kPosZero, kPosZero},
    // the range test passes on hi, then the final scaling overflows: (+inf, 0), never
    // an infinity beside a finite lo
    {"scaling_overflows", 709.782712893384, 1e-13, kPosInf, kPosZero},
    {"smallest_subnormal", -745.1332191019411, 0.0, 0x0000000000000001ull, kNegZero},
};

// The overflow row 0x1.62e42fefa39f0p+9 is the double just above 709.782712893384. The scaling row
// keeps that lower hi and adds a lo of 1e-13, nearly one unit of hi (2^-43, about 1.14e-13), so lo
// alone takes the result out of range. KnownAnswers checks the same hi with a zero lo, which must
// stay finite.
TEST(Exp, SpecialValues) { check_unary(tavrel_exp, k_exp, std::size(k_exp)); }

TEST(Exp, KnownAnswers) {
  // the threshold itself is finite, just below the largest double
  const tavrel top = tavrel_exp(dd(709.782712893384));
  // The argument lies about 2.4e-14 below the logarithm of the largest double, so e^x falls short
  // of that double by the same relative amount. The bound sits 2^-41 (about 4.5e-13) below 2^1024
  // in relative terms, which leaves room for this gap but not for a wrong power of two.
  EXPECT_TRUE(std::isfinite(hi_of(top)) && hi_of(top) > 0x1.ffffffffffp+1023) << show(top);
  EXPECT_TRUE(std::isfinite(lo_of(top)));
  // e^1 has the hi of e and a lo within a few units of e's lo
  expect_near_pair(tavrel_exp(dd(1.0)), _tavrel_e_raw, 2.0);
}

const unary_case k_exp2[] = {
    {"zero", 0.0, 0.0, kOne, kPosZero},
    {"minus_zero", -0.0, 0.0, kOne, kPosZero},
    {"nan_hi_whatever_lo", kNaN, 5.0, kQNaN, kPosZero},
    {"nan_lo", 1.0, kNaN, kQNaN, kPosZero},
    {"plus_inf", kInf, 0.0, kPosInf, kPosZero},
    {"minus_inf", -kInf, 0.0, kPosZero, kPosZero},
    {"above_overflow_threshold", 0x1.0000000000001p+10, 0.0, kPosInf, kPosZero},
    {"below_underflow_threshold", -0x1.0cc0000000001p+10, 0.0, kPosZero, kPosZero},
    // 2^1024 passes the range test and overflows in the scaling; a lo below it does not
    {"scaling_overflows", 1024.0, 0.0, kPosInf, kPosZero},
    {"smallest_subnormal", -1074.0, 0.0, 0x0000000000000001ull, kPosZero},
    {"half_of_smallest_subnormal_rounds_to_even", -1075.0, 0.0, kPosZero, kPosZero},
    {"one_half", 0.5, 0.0, 0x3ff6a09e667f3bcdull, 0xbc9bdd3413b26456ull},  // the sqrt(2) pair
};

TEST(Exp2, SpecialValues) { check_unary(tavrel_exp2, k_exp2, std::size(k_exp2)); }

const unary_case k_exp10[] = {
    {"zero", 0.0, 0.0, kOne, kPosZero},
    {"minus_zero", -0.0, 0.0, kOne, kPosZero},
    {"nan_hi_whatever_lo", kNaN, 5.0, kQNaN, kPosZero},
    {"nan_lo", 1.0, kNaN, kQNaN, kPosZero},
    {"plus_inf", kInf, 0.0, kPosInf, kPosZero},
    {"minus_inf", -kInf, 0.0, kPosZero, kPosZero},
    {"above_overflow_threshold", 309.0, 1e-14, kPosInf, kPosZero},
    {"overflows_in_the_exponential", 308.5, 0.0, kPosInf, kPosZero},
    {"below_underflow_threshold", -324.5, -1e-14, kPosZero, kPosZero},
    {"ten", 1.0, 0.0, 0x4024000000000000ull, kPosZero},
    {"ten_to_the_22", 22.0, 0.0, 0x4480f0cf064dd592ull, kPosZero},
};

TEST(Exp10, SpecialValues) { check_unary(tavrel_exp10, k_exp10, std::size(k_exp10)); }

TEST(Exp2, IntegersGiveExactPowersOfTwo) {
  for (int k = -1074; k <= 1023; ++k) {
    SCOPED_TRACE(k);
    EXPECT_BITS(tavrel_exp2(dd((double)k)), to_bits(std::ldexp(1.0, k)), kPosZero);
  }
}

TEST(Exp10, IntegersUpTo22GiveExactPowersOfTen) {
  double p = 1.0;
  for (int n = 0; n <= 22; ++n, p *= 10.0) {
    SCOPED_TRACE(n);
    EXPECT_BITS(tavrel_exp10(dd((double)n)), to_bits(p), kPosZero);
  }
}

// ---------------------------------------------------------------------------------------
// Logarithm and power

const unary_case k_log[] = {
    {"one", 1.0, 0.0, kPosZero, kPosZero},        {"zero", 0.0, 0.0, kNegInf, kPosZero},
    {"minus_zero", -0.0, 0.0, kNegInf, kPosZero}, {"minus_one", -1.0, 0.0, kQNaN, kPosZero},
    {"minus_inf", -kInf, 0.0, kQNaN, kPosZero},   {"plus_inf", kInf, 0.0, kPosInf, kPosZero},
    {"nan", kNaN, 0.0, kQNaN, kPosZero},          {"zero_hi_negative_lo", 0.0, -1e-300, kQNaN, kPosZero},
};

// The last row has hi = 0 and lo = -1e-300. The value is negative, so the answer is NaN and not
// the -inf of a true zero: the sign has to be judged on both halves together.
TEST(Log, SpecialValues) { check_unary(tavrel_log, k_log, std::size(k_log)); }

TEST(Log, KnownAnswers) {
  expect_near_pair(tavrel_log(dd(2.0)), _tavrel_ln2_raw);
  expect_near_pair(tavrel_log(dd(10.0)), _tavrel_ln10_raw);
  // the ends of the range, scaled by powers of two first (references from mpmath)
  const double log_min_subnormal[2] = {-0x1.74385446d71c3p+9, -0x1.8e569fa8ee781p-45};
  // The literal 4.9e-324 reads as the smallest subnormal, 2^-1074, so the reference is -1074 ln 2,
  // about -744.44.
  expect_near_pair(tavrel_log(dd(4.9e-324)), log_min_subnormal, 4.0);
  const double log_max[2] = {0x1.62e42fefa39efp+9, 0x1.a9c9e3b39803fp-46};
  // The high half of this reference is the double 709.782712893384 that the exp tests use as their
  // last finite argument, so the two functions are checked at the same end of the range.
  expect_near_pair(tavrel_log(dd(kMax)), log_max, 4.0);
  // hi 0 with a positive lo is the value lo
  const tavrel want = tavrel_log(dd(1e-300));
  // The pair (0, 1e-300) and the plain double 1e-300 are the same number, so the results must
  // agree in every bit and not just closely.
  EXPECT_BITS(tavrel_log(dd(0.0, 1e-300)), to_bits(hi_of(want)), to_bits(lo_of(want)));
}

// log2 and log10 share log's special values; exact powers of the base give their exponent
// exactly (the subnormal powers of two and a zero hi under a power-of-two lo included).
const unary_case k_log2[] = {
    {"one", 1.0, 0.0, kPosZero, kPosZero},
    {"zero", 0.0, 0.0, kNegInf, kPosZero},
    {"minus_zero", -0.0, 0.0, kNegInf, kPosZero},
    {"minus_one", -1.0, 0.0, kQNaN, kPosZero},
    {"minus_inf", -kInf, 0.0, kQNaN, kPosZero},
    {"plus_inf", kInf, 0.0, kPosInf, kPosZero},
    {"nan", kNaN, 0.0, kQNaN, kPosZero},
    {"zero_hi_negative_lo", 0.0, -1e-300, kQNaN, kPosZero},
    {"half", 0.5, 0.0, kMinusOne, kPosZero},
    {"2^1023", 0x1p+1023, 0.0, 0x408ff80000000000ull, kPosZero},
    {"smallest_normal", 0x1p-1022, 0.0, 0xc08ff00000000000ull, kPosZero},
    {"smallest_subnormal", 0x1p-1074, 0.0, 0xc090c80000000000ull, kPosZero},
    {"zero_hi_power_of_two_lo", 0.0, 0x1p-1074, 0xc090c80000000000ull, kPosZero},
};

const unary_case k_log10[] = {
    {"one", 1.0, 0.0, kPosZero, kPosZero},
    {"zero", 0.0, 0.0, kNegInf, kPosZero},
    {"minus_zero", -0.0, 0.0, kNegInf, kPosZero},
    {"minus_one", -1.0, 0.0, kQNaN, kPosZero},
    {"minus_inf", -kInf, 0.0, kQNaN, kPosZero},
    {"plus_inf", kInf, 0.0, kPosInf, kPosZero},
    {"nan", kNaN, 0.0, kQNaN, kPosZero},
    {"zero_hi_negative_lo", 0.0, -1e-300, kQNaN, kPosZero},
    {"ten", 10.0, 0.0, 0x3ff0000000000000ull, kPosZero},
    {"10^15", 1e15, 0.0, 0x402e000000000000ull, kPosZero},
    {"10^22", 1e22, 0.0, 0x4036000000000000ull, kPosZero},
};

TEST(Log2, SpecialValues) { check_unary(tavrel_log2, k_log2, std::size(k_log2)); }
TEST(Log10, SpecialValues) { check_unary(tavrel_log10, k_log10, std::size(k_log10)); }

TEST(Log2Log10, KnownAnswers) {
  // references from mpmath at 400 bits, as the nearest pairs
  const double log2_10[2] = {0x1.a934f0979a371p+1, 0x1.7f2495fb7fa6dp-53};
  expect_near_pair(tavrel_log2(dd(10.0)), log2_10, 2.0);
  const double log10_2[2] = {0x1.34413509f79ffp-2, -0x1.9dc1da994fd21p-59};
  expect_near_pair(tavrel_log10(dd(2.0)), log10_2, 2.0);
  const double log2_max[2] = {0x1.0000000000000p+10, -0x1.71547652b82fep-53};
  // its lo is only 2^-11 of an ulp of hi: 64 of lo's ulps are 2^-110 of the result
  expect_near_pair(tavrel_log2(dd(kMax)), log2_max, 64.0);
  const double log10_min_subnormal[2] = {-0x1.434e6420f4374p+8, 0x1.a0fae8e2e61bep-48};
  expect_near_pair(tavrel_log10(dd(0x1p-1074)), log10_min_subnormal, 2.0);
  // 1 + 2^-60 + 2^-110: the relative accuracy holds next to the zero
  const double log2_near_one[2] = {0x1.71547652b8304p-60, -0x1.1f77ff83747b7p-115};
  expect_near_pair(tavrel_log2(dd(1.0, 0x1p-60 + 0x1p-110)), log2_near_one, 2.0);
  const double log10_near_one[2] = {0x1.bcb7b1526e515p-62, 0x1.2538a73330105p-117};
  expect_near_pair(tavrel_log10(dd(1.0, 0x1p-60 + 0x1p-110)), log10_near_one, 2.0);
  // 10^23 is no double: its nearest double is no exact power of ten
  EXPECT_NE(lo_of(tavrel_log10(dd(1e23))), 0.0);
}

// log1p: the pole at -1 (also reached from a low half), signed zeros, values beyond -1
// (a -1 hi under a negative lo among them) and the limits; a tiny x is its own log1p.
const unary_case k_log1p[] = {
    {"zero", 0.0, 0.0, kPosZero, kPosZero},
    {"minus_zero", -0.0, 0.0, kNegZero, kPosZero},
    {"minus_one", -1.0, 0.0, kNegInf, kPosZero},
    {"minus_one_under_negative_lo", -1.0, -0x1p-60, kQNaN, kPosZero},
    {"minus_two", -2.0, 0.0, kQNaN, kPosZero},
    {"minus_inf", -kInf, 0.0, kQNaN, kPosZero},
    {"plus_inf", kInf, 0.0, kPosInf, kPosZero},
    {"nan", kNaN, 0.0, kQNaN, kPosZero},
    {"smallest_subnormal", 0x1p-1074, 0.0, 0x0000000000000001ull, kPosZero},
    {"minus_1e-300", -1e-300, 0.0, 0x81a56e1fc2f8f359ull, kPosZero},
};

TEST(Log1p, SpecialValues) { check_unary(tavrel_log1p, k_log1p, std::size(k_log1p)); }

TEST(Log1p, KnownAnswers) {
  // references from mpmath at 1200 bits, as the nearest pairs
  // 1e-20 + 1e-37: 1 + x would lose the low half, the series keeps it
  const double tiny[2] = {0x1.79ca10c924223p-67, 0x1.1016fbdc59ca4p-123};
  expect_near_pair(tavrel_log1p(dd(1e-20, 1e-37)), tiny, 2.0);
  // -1 + 2^-1000: 1 + x is the exact 2^-1000, ln of it -1000 ln 2
  const double pole[2] = {-0x1.5a92d6d005c94p+9, 0x1.971e6bd14ec61p-45};
  expect_near_pair(tavrel_log1p(dd(-1.0, 0x1p-1000)), pole, 2.0);
  // 1 + 2^-60: ln 2 and the share of the low half, 2^-61, carried by 1 + x formed exactly
  const double one_plus[2] = {0x1.62e42fefa39efp-1, 0x1.b3c9e3b39803fp-56};
  expect_near_pair(tavrel_log1p(dd(1.0, 0x1p-60)), one_plus, 2.0);
  // DBL_MAX: the sums with 1 pass the largest double
  const double top[2] = {0x1.62e42fefa39efp+9, 0x1.a9c9e3b39803fp-46};
  expect_near_pair(tavrel_log1p(dd(kMax)), top, 2.0);
}

// expm1: signed zeros, the limits (-1 from -inf and below exp's underflow), overflow as
// exp's, NaN in either half; a tiny x is its own expm1.
const unary_case k_expm1[] = {
    {"zero", 0.0, 0.0, kPosZero, kPosZero},
    {"minus_zero", -0.0, 0.0, kNegZero, kPosZero},
    {"plus_inf", kInf, 0.0, kPosInf, kPosZero},
    {"minus_inf", -kInf, 0.0, kMinusOne, kPosZero},
    {"nan", kNaN, 0.0, kQNaN, kPosZero},
    {"nan_lo", 0.5, kNaN, kQNaN, kPosZero},
    {"above_overflow_threshold", 0x1.62e42fefa39f0p+9, 0.0, kPosInf, kPosZero},
    {"below_underflow_threshold", -1000.0, 0.0, kMinusOne, kPosZero},
    {"smallest_subnormal", 0x1p-1074, 0.0, 0x0000000000000001ull, kPosZero},
};

TEST(Expm1, SpecialValues) { check_unary(tavrel_expm1, k_expm1, std::size(k_expm1)); }

TEST(Expm1, KnownAnswers) {
  // references from mpmath at 1200 bits, as the nearest pairs
  // 1e-20 + 1e-37: e^x - 1 with x's low half kept
  const double tiny[2] = {0x1.79ca10c924223p-67, 0x1.105cac74f7a7ap-123};
  expect_near_pair(tavrel_expm1(dd(1e-20, 1e-37)), tiny, 2.0);
  // 2^-60: x + x^2/2 exactly in two halves
  const double pow2[2] = {0x1p-60, 0x1p-121};
  expect_near_pair(tavrel_expm1(dd(0x1p-60)), pow2, 1.0);
  // ln 2/32, where the reduction steps from k = 0 to 1
  const double step[2] = {0x1.66c34c5615d0fp-6, -0x1.f2ceae4bedfc4p-60};
  expect_near_pair(tavrel_expm1(dd(0x1.62e42fefa39efp-6)), step, 2.0);
  // 1 and -40: e - 1, and -1 plus e^-40 in the low half
  const double e_minus_one[2] = {0x1.b7e151628aed3p+0, -0x1.655023a9dfd8cp-54};
  expect_near_pair(tavrel_expm1(dd(1.0)), e_minus_one, 2.0);
  const double minus_forty[2] = {-1.0, 0x1.39792499b1a24p-58};
  expect_near_pair(tavrel_expm1(dd(-40.0)), minus_forty, 2.0);
  // the overflow threshold itself is finite
  const tavrel top = tavrel_expm1(dd(709.782712893384));
  EXPECT_TRUE(std::isfinite(hi_of(top)) && hi_of(top) > 0x1.ffffffffffp+1023) << show(top);
}

// The inverse hyperbolic functions: signed zeros, the limits, the domains' ends (acosh's
// zero at 1, atanh's poles at +-1) reached with and without a low half.
const unary_case k_asinh[] = {
    {"zero", 0.0, 0.0, kPosZero, kPosZero},
    {"minus_zero", -0.0, 0.0, kNegZero, kPosZero},
    {"plus_inf", kInf, 0.0, kPosInf, kPosZero},
    {"minus_inf", -kInf, 0.0, kNegInf, kPosZero},
    {"nan", kNaN, 0.0, kQNaN, kPosZero},
    {"smallest_subnormal", 0x1p-1074, 0.0, 0x0000000000000001ull, kPosZero},
};

const unary_case k_acosh[] = {
    {"one", 1.0, 0.0, kPosZero, kPosZero},
    {"one_under_negative_lo", 1.0, -0x1p-60, kQNaN, kPosZero},
    {"below_one", 0x1.fffffffffffffp-1, 0.0, kQNaN, kPosZero},
    {"zero", 0.0, 0.0, kQNaN, kPosZero},
    {"minus_one", -1.0, 0.0, kQNaN, kPosZero},
    {"plus_inf", kInf, 0.0, kPosInf, kPosZero},
    {"minus_inf", -kInf, 0.0, kQNaN, kPosZero},
    {"nan", kNaN, 0.0, kQNaN, kPosZero},
};

const unary_case k_atanh[] = {
    {"zero", 0.0, 0.0, kPosZero, kPosZero},
    {"minus_zero", -0.0, 0.0, kNegZero, kPosZero},
    {"one", 1.0, 0.0, kPosInf, kPosZero},
    {"minus_one", -1.0, 0.0, kNegInf, kPosZero},
    {"one_over_positive_lo", 1.0, 0x1p-60, kQNaN, kPosZero},
    {"minus_one_under_negative_lo", -1.0, -0x1p-60, kQNaN, kPosZero},
    {"two", 2.0, 0.0, kQNaN, kPosZero},
    {"plus_inf", kInf, 0.0, kQNaN, kPosZero},
    {"nan", kNaN, 0.0, kQNaN, kPosZero},
    {"smallest_subnormal", 0x1p-1074, 0.0, 0x0000000000000001ull, kPosZero},
};

TEST(InverseHyperbolic, SpecialValues) {
  {
    SCOPED_TRACE("asinh");
    check_unary(tavrel_asinh, k_asinh, std::size(k_asinh));
  }
  {
    SCOPED_TRACE("acosh");
    check_unary(tavrel_acosh, k_acosh, std::size(k_acosh));
  }
  {
    SCOPED_TRACE("atanh");
    check_unary(tavrel_atanh, k_atanh, std::size(k_atanh));
  }
}

TEST(InverseHyperbolic, KnownAnswers) {
  // references from mpmath at 1200 bits, as the nearest pairs
  // 1e-20 + 1e-37, odd in x: the low half kept
  const double tiny[2] = {0x1.79ca10c924223p-67, 0x1.1039d428a8b8fp-123};
  expect_near_pair(tavrel_asinh(dd(1e-20, 1e-37)), tiny, 2.0);
  expect_near_pair(tavrel_atanh(dd(1e-20, 1e-37)), tiny, 2.0);
  const double minus_tiny[2] = {-tiny[0], -tiny[1]};
  expect_near_pair(tavrel_asinh(dd(-1e-20, -1e-37)), minus_tiny, 2.0);
  const double asinh_one[2] = {0x1.c34366179d427p-1, -0x1.9f270661722dbp-56};
  // its lo is 2^-55 of its hi: 8 of lo's ulps are about 2 units of 2^-106 of the result
  expect_near_pair(tavrel_asinh(dd(1.0)), asinh_one, 8.0);
  // DBL_MAX: ln x + ln 2, with no x^2 formed
  const double asinh_max[2] = {0x1.633ce8fb9f87ep+9, -0x1.3be594e9bd8b0p-45};
  expect_near_pair(tavrel_asinh(dd(kMax)), asinh_max, 2.0);
  expect_near_pair(tavrel_acosh(dd(kMax)), asinh_max, 2.0);
  // 1 + 2^-100: sqrt(2 2^-100) from the exact x - 1
  const double acosh_near_one[2] = {0x1.6a09e667f3bcdp-50, -0x1.bdd3413b2645dp-104};
  expect_near_pair(tavrel_acosh(dd(1.0, 0x1p-100)), acosh_near_one, 8.0);
  const double acosh_two[2] = {0x1.5124271980435p+0, -0x1.9065ed0bf9dcbp-54};
  expect_near_pair(tavrel_acosh(dd(2.0)), acosh_two, 2.0);
  const double atanh_half[2] = {0x1.193ea7aad030bp-1, -0x1.a256f99caabebp-55};
  expect_near_pair(tavrel_atanh(dd(0.5)), atanh_half, 2.0);
  // 1 - 2^-1074: the quotient 2x/(1 - x) would overflow
  const double atanh_pole[2] = {0x1.74910d52d3052p+8, -0x1.04e7ce353629ep-47};
  expect_near_pair(tavrel_atanh(dd(1.0, -0x1p-1074)), atanh_pole, 2.0);
}

// The sign of a zero low half is pinned too: (-2)^3 is (-8, -0), while (-0)^-3 is (-inf, +0). In
// the parity rows hi alone misleads. The exponent 2^60 + 1 is stored as an even hi and a lo of 1,
// so (-1) to that power is -1, and a lo of 0.5 under 2^110 makes the exponent fractional and the
// result NaN.
const binary_case k_pow[] = {
    {"nan_base_zero_exponent", kNaN, 0.0, 0.0, 0.0, kOne, kPosZero},
    {"zero_base_zero_exponent", 0.0, 0.0, -0.0, 0.0, kOne, kPosZero},
    // a base of exactly one gives one for every exponent
    {"one_to_nan", 1.0, 0.0, kNaN, 0.0, kOne, kPosZero},
    {"one_to_inf", 1.0, 0.0, kInf, 0.0, kOne, kPosZero},
    {"one_to_minus_inf", 1.0, 0.0, -kInf, 0.0, kOne, kPosZero},
    // any other base with a NaN exponent is NaN, a zero base included
    {"zero_to_nan", 0.0, 0.0, kNaN, 0.0, kQNaN, kPosZero},
    {"two_to_nan", 2.0, 0.0, kNaN, 0.0, kQNaN, kPosZero},
    {"minus_two_to_nan", -2.0, 0.0, kNaN, 0.0, kQNaN, kPosZero},
    {"nan_to_one", kNaN, 0.0, 1.0, 0.0, kQNaN, kPosZero},
    {"minus_zero_to_three", -0.0, 0.0, 3.0, 0.0, kNegZero, kNegZero},
    {"minus_zero_to_minus_three", -0.0, 0.0, -3.0, 0.0, kNegInf, kPosZero},
    {"minus_zero_to_two", -0.0, 0.0, 2.0, 0.0, kPosZero, kPosZero},
    {"zero_to_minus_half", 0.0, 0.0, -0.5, 0.0, kPosInf, kPosZero},
    {"zero_to_inf", 0.0, 0.0, kInf, 0.0, kPosZero, kPosZero},
    {"zero_to_minus_inf", 0.0, 0.0, -kInf, 0.0, kPosInf, kPosZero},
    {"minus_two_cubed", -2.0, 0.0, 3.0, 0.0, 0xc020000000000000ull, kNegZero},
    {"minus_two_to_minus_one", -2.0, 0.0, -1.0, 0.0, 0xbfe0000000000000ull, kNegZero},
    {"minus_eight_to_third", -8.0, 0.0, 1.0 / 3.0, 0.0, kQNaN, kPosZero},
    {"minus_two_to_1e19", -2.0, 0.0, 1e19, 0.0, kPosInf, kPosZero},
    {"minus_one_to_inf", -1.0, 0.0, kInf, 0.0, kOne, kPosZero},
    {"negative_base_exponent_with_lo", -2.0, 0.0, 3.0, 1e-20, kQNaN, kPosZero},
    // integers and their parity decided on hi + lo, at any magnitude
    {"minus_one_to_2p63", -1.0, 0.0, 0x1p63, 0.0, kOne, kPosZero},
    {"minus_one_to_2p60_plus_1", -1.0, 0.0, 0x1p60, 1.0, kMinusOne, kNegZero},
    {"minus_one_to_2p110_plus_3", -1.0, 0.0, 0x1p110, 3.0, kMinusOne, kNegZero},
    {"minus_one_to_2p110_plus_half", -1.0, 0.0, 0x1p110, 0.5, kQNaN, kPosZero},
    {"minus_one_to_2p53_plus_1_as_lo", -1.0, 0.0, 0x1p53, 1.0, kMinusOne, kNegZero},
    {"minus_two_to_2p60_plus_1", -2.0, 0.0, 0x1p60, 1.0, kNegInf, kNegZero},
    {"minus_half_to_2p60_plus_1", -0.5, 0.0, 0x1p60, 1.0, kNegZero, kNegZero},
    {"minus_zero_to_2p60_plus_1", -0.0, 0.0, 0x1p60, 1.0, kNegZero, kNegZero},
    {"minus_zero_to_minus_2p60_minus_1", -0.0, 0.0, -0x1p60, -1.0, kNegInf, kPosZero},
    {"minus_inf_to_minus_2p60_minus_1", -kInf, 0.0, -0x1p60, -1.0, kNegZero, kNegZero},
    {"minus_inf_to_2p60_plus_1", -kInf, 0.0, 0x1p60, 1.0, kNegInf, kNegZero},
    // infinite exponents: |base| against 1 on the value, lo included
    {"minus_half_to_inf", -0.5, 0.0, kInf, 0.0, kPosZero, kPosZero},
    {"minus_half_to_minus_inf", -0.5, 0.0, -kInf, 0.0, kPosInf, kPosZero},
    {"minus_one_to_minus_inf", -1.0, 0.0, -kInf, 0.0, kOne, kPosZero},
    {"just_below_minus_one_to_inf", -1.0, -0x1p-60, kInf, 0.0, kPosInf, kPosZero},
    {"just_above_minus_one_to_inf", -1.0, 0x1p-60, kInf, 0.0, kPosZero, kPosZero},
    {"just_below_one_to_inf", 1.0, -0x1p-60, kInf, 0.0, kPosZero, kPosZero},
    {"just_above_one_to_minus_inf", 1.0, 0x1p-60, -kInf, 0.0, kPosZero, kPosZero},
    {"minus_inf_to_inf", -kInf, 0.0, kInf, 0.0, kPosInf, kPosZero},
    {"minus_inf_to_minus_inf", -kInf, 0.0, -kInf, 0.0, kPosZero, kPosZero},
    {"nan_to_inf", kNaN, 0.0, kInf, 0.0, kQNaN, kPosZero},
    {"two_to_1024", 2.0, 0.0, 1024.0, 0.0, kPosInf, kPosZero},
    {"inf_to_minus_two", kInf, 0.0, -2.0, 0.0, kPosZero, kPosZero},
    {"minus_inf_cubed", -kInf, 0.0, 3.0, 0.0, kNegInf, kNegZero},
};

TEST(Pow, SpecialValuesAndSigns) { check_binary(tavrel_pow, k_pow, std::size(k_pow)); }

// Every pair of special and small integral operands whose C pow is exact (a zero, an
// infinity, +-1 or NaN) gives the same hi, sign included, and a zero lo.
TEST(Pow, SpecialPairsAsCGivesThem) {
  const double xs[] = {0.0, -0.0, kInf, -kInf, 1.0, -1.0, 0.5, -0.5, 2.0, -2.0, kNaN, 0x1p-1074, -kMax};
  // The exponents cover odd, even and fractional values and magnitudes past the 64-bit integers.
  // 0x1.0000000000001p53 is 2^53 + 2, an even integer. 2049 is odd and large enough to leave the
  // double range at both ends: (-2)^2049 is -inf and (-0.5)^2049 is -0.
  const double ys[] = {0.0,   -0.0,   kInf,   -kInf,  kNaN, 1.0,    -1.0,    2.0,
                       -2.0,  3.0,    -3.0,   0.5,    -0.5, 0x1p63, -0x1p63, 0x1.0000000000001p53,
                       1e300, -1e300, 2049.0, -2049.0};
  for (double x : xs)
    for (double y : ys) {
      const double c = std::pow(x, y);
      // Ordinary finite results are skipped, for example 2^3 = 8, which KnownAnswers and the
      // accuracy tables cover by other means. The test c == 0.0 accepts both zeros, so their sign
      // is still checked below.
      if (!(c == 0.0 || std::isinf(c) || std::isnan(c) || std::fabs(c) == 1.0)) continue;
      SCOPED_TRACE(show(dd(x)) + " ^ " + show(dd(y)));
      const tavrel r = tavrel_pow(dd(x), dd(y));
      // C does not fix the sign or payload of a NaN result, so the bits of C's NaN are no
      // reference and being NaN is enough.
      if (std::isnan(c)) {
        EXPECT_TRUE(std::isnan(hi_of(r)));
      } else {
        EXPECT_EQ(to_bits(hi_of(r)), to_bits(c));
        EXPECT_EQ(lo_of(r), 0.0);  // either sign
      }
    }
}

TEST(Pow, KnownAnswers) {
  expect_near_pair(tavrel_pow(dd(2.0), dd(0.5)), _tavrel_sqrt2_raw);
  // integer powers go through log and exp, so they carry a tiny lo
  const tavrel hundred = tavrel_pow(dd(10.0), dd(2.0));
  EXPECT_EQ(hi_of(hundred), 100.0);
  // Against a result of 100, a lo of 1e-28 is a relative error of 1e-30.
  EXPECT_LT(std::fabs(lo_of(hundred)), 1e-28);
}

// Where the double-double reduction and the Halley step fell short: exp from |k| = 256 on
// (the first k there and the last before), log next to 1 with a low half, pow with
// |y ln x| large. References from mpmath at 400 bits as (r0 + r1 + r2) 2^e; each result
// within 2^-100 relative.
struct accurate_case {
  const char* name;
  tavrel (*f)(tavrel);
  // The reference has three parts because a pair would itself be rounded near 2^-107 of the value,
  // too close to the 2^-100 being tested to leave out of the account.
  double x_hi, x_lo, r0, r1, r2;
  int e;
};

// The last two exp rows have hi at +-11.0687, which is 255.5 steps of ln2/16, one double apart in
// magnitude; rounding to a whole number of steps changes between 255 and 256 there. The last two
// log rows start one double inside 1.125 and 0.875.
const accurate_case k_exp_log_accuracy[] = {
    {"exp_700_with_lo", tavrel_exp, 0x1.5e00000000000p+9, 0x1.5000000000000p-46, 0x1.d945df4f8ed29p+0,
     0x1.b7cee19f932aep-54, 0x1.3c52a45a6e30ep-108, 1009},
    {"exp_minus_660_with_lo", tavrel_exp, -0x1.4a20000000000p+9, -0x1.9000000000000p-45, 0x1.6048f603aa630p+0,
     -0x1.580cd8b5a40ccp-54, 0x1.1a621efbe535cp-109, -953},
    {"exp_near_overflow", tavrel_exp, 0x1.62e42fefa39eep+9, 0x1.3000000000000p-44, 0x1.ffffffffffd8ap+0,
     0x1.b0e2634163e00p-56, 0x1.a7eb306261de4p-113, 1023},
    {"exp_first_three_part_k", tavrel_exp, 0x1.6232bdd7abcd2p+3, 0x1.7000000000000p-51, 0x1.f50765b6e4542p+0,
     0x1.f897d2019fd66p-55, 0x1.82fb04064e7ecp-109, 15},
    {"exp_last_two_part_k", tavrel_exp, -0x1.6232bdd7abcd1p+3, -0x1.7000000000000p-51, 0x1.059b0d315857bp+0,
     0x1.c5b3cb79875c1p-54, -0x1.eb94ef50a9bbap-108, -16},
    {"log_1_plus_2^-35", tavrel_log, 0x1.0000000020000p+0, 0x1.3000000000000p-60, 0x1.00000097f0000p+0,
     -0x1.2feaab04c4acbp-60, 0x1.5af825633ede3p-114, -35},
    {"log_1_minus_2^-20", tavrel_log, 0x1.ffffe00000000p-1, -0x1.7000000000000p-75, -0x1.0000080000556p+0,
     0x1.f1aa9f1ddd253p-54, 0x1.93d4feb033f91p-109, -20},
    {"log_just_inside_9/8", tavrel_log, 0x1.1ffffffffffffp+0, 0x1.1000000000000p-54, 0x1.e27076e2af2dbp+0,
     0x1.e08dae386b87dp-54, 0x1.c3317a1901c68p-108, -4},
    {"log_just_inside_7/8", tavrel_log, 0x1.c000000000001p-1, -0x1.3000000000000p-55, -0x1.1178e8227e479p+0,
     0x1.629f89d37beb4p-54, -0x1.fb5be51dbed5bp-108, -3},
};

struct accurate_pow_case {
  const char* name;
  double x_hi, x_lo, y_hi, y_lo, r0, r1, r2;
  // The common exponent stays outside r0, r1 and r2 so that each can be stored in full. In the
  // subnormal_base row e is -967, and r2 scaled by it would be near 2^-1080, below the smallest
  // subnormal 2^-1074.
  int e;
};

// In the first row ln x is about 2.13e-11 and y about 2.12e13, so y ln x is near 451. A relative
// error in ln x comes back about 451 times larger in the power, which is why the logarithm needs
// more accuracy than the result.
const accurate_pow_case k_pow_accuracy[] = {
    {"near_one_huge_exponent", 0x1.0000000017708p+0, -0x1.d0f5c432301e9p-54, 0x1.34094ec93ea02p+44, 0.0,
     0x1.05a38d07bc34bp+0, 0x1.5fbd85c18275fp-55, 0x1.1aceca3b9a026p-110, 651},
    {"result_near_max", 3.0, 0.0, 0x1.4306666666666p+9, 0x1p-47, 0x1.f3bc86e19a3dap+0, 0x1.e4b798e0d8e08p-54,
     0x1.1fc0560ec61ebp-108, 1023},
    {"result_near_2^-969", 0.5, 0.0, 0x1.e460000000000p+9, 0x1p-44, 0x1.306fe0a31b642p+0,
     0x1.470190994c763p-55, 0x1.6ddabf12e6eedp-111, -969},
    {"subnormal_base", 0x0.0000000000001p-1022, 0.0, 0x1.ccccccccccccdp-1, 0.0, 0x1.51cb453b9530ap+0,
     0x1.55725e022b7a1p-57, 0x1.0b119e719f092p-113, -967},
    {"minus_1.5_to_1001", -0x1.8000000000000p+0, 0x1.1000000000000p-54, 0x1.f480000000000p+9, 0.0,
     -0x1.7625c0ce7e7efp+0, -0x1.e246406aa8ebfp-54, -0x1.c4ed793fe3d58p-108, 585},
};

// |result 2^-e - (r0 + r1 + r2)| / |r0|: the scaling is exact, and so is the difference of
// the leading halves wherever the result is near the reference.
double relative_error(tavrel result, double r0, double r1, double r2, int e) {
  const tavrel scaled = tavrel_from_hi_lo(std::ldexp(hi_of(result), -e), std::ldexp(lo_of(result), -e));
  // The two leading parts are subtracted first, as pairs, so that the large digits cancel. What
  // remains is tiny, and r2, near 2^-108 of the value, can then be taken off in plain double
  // arithmetic. Adding r2 to r0 and r1 beforehand would lose most of it to the rounding of a pair.
  const tavrel d = tavrel_sub(scaled, tavrel_from_hi_lo(r0, r1));
  return std::fabs(((hi_of(d) + lo_of(d)) - r2) / r0);
}

TEST(ExpLogPow, Within2Pow100WhereTheReductionAndHalleyFellShort) {
  for (const accurate_case& c : k_exp_log_accuracy) {
    SCOPED_TRACE(c.name);
    // A NaN result makes the error NaN, and the comparison then fails, so no separate check for
    // NaN is needed.
    EXPECT_LE(relative_error(c.f(dd(c.x_hi, c.x_lo)), c.r0, c.r1, c.r2, c.e), 0x1p-100);
  }
  for (const accurate_pow_case& c : k_pow_accuracy) {
    SCOPED_TRACE(c.name);
    EXPECT_LE(relative_error(tavrel_pow(dd(c.x_hi, c.x_lo), dd(c.y_hi, c.y_lo)), c.r0, c.r1, c.r2, c.e),
              0x1p-100);
  }
}

// ---------------------------------------------------------------------------------------
// Sine, cosine and tangent

struct sincos_case {
  const char* name;
  double x_hi, x_lo;
  uint64_t s_hi, s_lo, c_hi, c_lo;
};

// In the last row the sine is -1 with a lo of about 1.1e-66. A pair can hold a correction far
// below 2^-106 of hi when the bits in between are zero, so this lo is a real part of the answer
// and must not be flushed to zero.
const sincos_case k_sincos[] = {
    {"zero", 0.0, 0.0, kPosZero, kPosZero, kOne, kPosZero},
    {"nan", kNaN, 0.0, kQNaN, kPosZero, kQNaN, kPosZero},
    {"plus_inf", kInf, 0.0, kQNaN, kPosZero, kQNaN, kPosZero},
    {"minus_inf", -kInf, 0.0, kQNaN, kPosZero, kQNaN, kPosZero},
    // a finite hi with a NaN or infinite lo never reaches the integer conversion
    {"nan_lo", 1.0, kNaN, kQNaN, kPosZero, kQNaN, kPosZero},
    {"inf_lo", 1.0, -kInf, kQNaN, kPosZero, kQNaN, kPosZero},
    {"nan_lo_large_hi", 1e17, kNaN, kQNaN, kPosZero, kQNaN, kPosZero},
    {"inf_lo_huge_hi", 1e300, kInf, kQNaN, kPosZero, kQNaN, kPosZero},
    // -pi/2 as the constant P: quadrant 3, r = pi/2 - P (about 1.5e-33) reduced exactly;
    // sin is -1 + r^2/2 and cos is -r (the nearest pairs, from mpmath, up to the last
    // bit of the low half of the cosine)
    {"minus_half_pi", -0x1.921fb54442d18p+0, -0x1.1a62633145c07p-54, kMinusOne, 0x323e396a47941a45,
     0xb91f1976b7ed8fbc, 0x35b4cf98e804177b},
};

TEST(SinCos, SpecialValuesAndQuadrants) {
  for (const auto& c : k_sincos) {
    SCOPED_TRACE(c.name);
    tavrel s, co;
    // The combined function and the two single ones are held to the same bits, so a change to one
    // path that moves even the last bit shows up here as a disagreement.
    tavrel_sincos(dd(c.x_hi, c.x_lo), &s, &co);
    EXPECT_BITS(s, c.s_hi, c.s_lo);
    EXPECT_BITS(co, c.c_hi, c.c_lo);
    EXPECT_BITS(tavrel_sin(dd(c.x_hi, c.x_lo)), c.s_hi, c.s_lo);
    EXPECT_BITS(tavrel_cos(dd(c.x_hi, c.x_lo)), c.c_hi, c.c_lo);
  }
}

TEST(Tan, SpecialValues) {
  EXPECT_BITS(tavrel_tan(dd(0.0)), kPosZero, kPosZero);
  for (double hi : {kNaN, kInf, -kInf}) EXPECT_TRUE(std::isnan(hi_of(tavrel_tan(dd(hi))))) << hi;
  // A finite hi with a NaN lo must give NaN as well; a check of hi alone would treat the argument
  // as an ordinary 2.
  EXPECT_TRUE(std::isnan(hi_of(tavrel_tan(dd(2.0, kNaN)))));
}

// Known answers: sin, cos and tan of large arguments, and atan2 in every quadrant, each
// reference the exact value to about 160 bits (r0 + r1 + r2, mpmath at 400 bits).
struct large_case {
  const char* name;
  double x;
  uint64_t sin[3], cos[3], tan[3];
};

struct atan2_case {
  const char* name;
  double y_hi, y_lo, x_hi, x_lo;
  uint64_t ref[3];
};

// known answers: begin (written by tools/gen_known_answers.py)
// clang-format off
const large_case k_large[] = {
    {"1e16", 0x1.1c37937e08000p+53, {0x3fe8f334432ebba5ull, 0xbc86acbc789ae1f9ull, 0x3924f80938665aabull},
     {0xbfe40991e398dbfcull, 0x3c8a97b522a7b700ull, 0x38f9ca88852473dbull},
     {0xbff3ec3afb0422dfull, 0xbc9a8e9626394146ull, 0x3938d371a36aa1a3ull}},
    {"1e22", 0x1.0f0cf064dd592p+73, {0xbfeb453ab76bf397ull, 0xbc5f453790772648ull, 0x38f21f6f48413f44ull},
     {0x3fe0be2cef01c8f4ull, 0xbc8b2d1bc8018c4full, 0xb92614ab5e5d93a4ull},
     {0xbffa0f79c1b6b257ull, 0xbc9d27810f5737ddull, 0xb92fd751175a9a0bull}},
    {"1e300", 0x1.7e43c8800759cp+996, {0xbfea2c16b010e385ull, 0xbc8b900a1f54ecd2ull, 0xb919a0554e9718a7ull},
     {0xbfe2699022adc4c1ull, 0x3c7edd5594b5c574ull, 0xb900b3c89b8d065bull},
     {0x3ff6be411f37ac77ull, 0xbc95a67ce3109efbull, 0xb93bfc8adca4269aull}},
    {"dbl_max", 0x1.fffffffffffffp+1023, {0x3f7452fc98b34e97ull, 0xbc127bb193d960dfull, 0x38a4897bcc9f11cbull},
     {0xbfefffe62ecfab75ull, 0xbc7e038d934070f1ull, 0xb90aef38c3e2b357ull},
     {0xbf74530cfe729484ull, 0x3c11c97823bf87a5ull, 0xb8aae96f810d98cfull}},
};

const atan2_case k_atan2_quadrants[] = {
    {"first", 0x1.3333333333333p-2, 0x1.2725dd1d243acp-60, 0x1.6666666666666p-1, -0x1.2725dd1d243acp-59,
     {0x3fd9e9bf3d20dc71ull, 0x3c473a2064a4eaadull, 0x38cbb2fc86cbfabcull}},
    {"second", 0x1.3333333333333p-2, 0x1.2725dd1d243acp-60, -0x1.6666666666666p-1, 0x1.2725dd1d243acp-59,
     {0x4005e4c36ca0118aull, 0x3c92927b630390b8ull, 0x39363bdeaafba02dull}},
    {"third", -0x1.3333333333333p-2, -0x1.2725dd1d243acp-60, -0x1.6666666666666p-1, 0x1.2725dd1d243acp-59,
     {0xc005e4c36ca0118aull, 0xbc92927b630390b8ull, 0xb9363bdeaafba02dull}},
    {"fourth", -0x1.3333333333333p-2, -0x1.2725dd1d243acp-60, 0x1.6666666666666p-1, -0x1.2725dd1d243acp-59,
     {0xbfd9e9bf3d20dc71ull, 0xbc473a2064a4eaadull, 0xb8cbb2fc86cbfabcull}},
    {"diagonal_first", 0x1.0000000000000p+0, 0x0.0p+0, 0x1.0000000000000p+0, 0x0.0p+0,
     {0x3fe921fb54442d18ull, 0x3c81a62633145c07ull, 0xb90f1976b7ed8fbcull}},
    {"diagonal_second", 0x1.0000000000000p+0, 0x0.0p+0, -0x1.0000000000000p+0, 0x0.0p+0,
     {0x4002d97c7f3321d2ull, 0x3c9a79394c9e8a0aull, 0x393456737b06ea1aull}},
    {"diagonal_third", -0x1.0000000000000p+0, 0x0.0p+0, -0x1.0000000000000p+0, 0x0.0p+0,
     {0xc002d97c7f3321d2ull, 0xbc9a79394c9e8a0aull, 0xb93456737b06ea1aull}},
    {"diagonal_fourth", -0x1.0000000000000p+0, 0x0.0p+0, 0x1.0000000000000p+0, 0x0.0p+0,
     {0xbfe921fb54442d18ull, 0xbc81a62633145c07ull, 0x390f1976b7ed8fbcull}},
    {"steep_second", 0x1.4000000000000p+1, 0x1.70ef54646d497p-57, -0x1.0000000000000p-1, 0x0.0p+0,
     {0x3ffc4a83936311daull, 0xbc9363cd237a4d67ull, 0xb93e4cc35910f972ull}},
    {"steep_third", -0x1.4000000000000p+1, -0x1.70ef54646d497p-57, -0x1.0000000000000p-1, 0x0.0p+0,
     {0xbffc4a83936311daull, 0x3c9363cd237a4d67ull, 0x393e4cc35910f972ull}},
    {"flat_second", 0x1.0624dd2f1a9fcp-10, 0x0.0p+0, -0x1.4000000000000p+2, 0x0.0p+0,
     {0x4009219278b8981cull, 0x3c6a20c3dcd3cb42ull, 0xb8f1c9be51793fd6ull}},
    {"negative_x_axis", 0x0.0p+0, 0x0.0p+0, -0x1.0000000000000p+0, 0x0.0p+0,
     {0x400921fb54442d18ull, 0x3ca1a62633145c07ull, 0xb92f1976b7ed8fbcull}},
};
// clang-format on
// known answers: end

// The error of result against the reference r, in units of 2^-106.
double error_against(tavrel result, const uint64_t (&r)[3]) {
  return error_units(result, from_bits(r[0]), from_bits(r[1]), from_bits(r[2]), 0, false);
}

// sincos gives sin's and cos's bits; each of sin, cos and tan is within the contract's
// bound for chosen large arguments.
TEST(SinCos, LargeArguments) {
  const double sin_bound = contract_bound("sin", "fixed_large"),
               cos_bound = contract_bound("cos", "fixed_large");
  const double tan_bound = contract_bound("tan", "fixed_large");
  for (const auto& c : k_large) {
    SCOPED_TRACE(c.name);
    tavrel s, co;
    tavrel_sincos(dd(c.x), &s, &co);
    const tavrel sin_x = tavrel_sin(dd(c.x)), cos_x = tavrel_cos(dd(c.x));
    EXPECT_BITS(s, to_bits(hi_of(sin_x)), to_bits(lo_of(sin_x)));
    EXPECT_BITS(co, to_bits(hi_of(cos_x)), to_bits(lo_of(cos_x)));
    EXPECT_LE(error_against(s, c.sin), sin_bound) << show(s);
    EXPECT_LE(error_against(co, c.cos), cos_bound) << show(co);
    const tavrel t = tavrel_tan(dd(c.x));
    EXPECT_LE(error_against(t, c.tan), tan_bound) << show(t);
  }
}

// Either half of the argument can carry the quadrant: a lo of 1 under hi = 2^60 moves
// the angle by one radian. sin and cos of 2^60 + 1, and sin of 2^60, against mpmath
// (the edge lines of tests/data/math_reference.txt), within 8 units of 2^-106.
TEST(SinCos, LargeReductionUsesBothHalves) {
  // Counts the reference lines that were really compared. Without it, a missing data line or a
  // renamed label would leave the loop with nothing to do and the test would pass.
  int found = 0;
  for (const auto& line : read_reference_data()) {
    // Exact comparison is right here, since 2^60 is a double and needs no rounding when it is
    // read.
    if (line.label != "edge" || line.values[0] != 0x1p+60) continue;
    SCOPED_TRACE(line.tag + " at lo " + std::to_string(line.values[1]));
    const tavrel x = dd(line.values[0], line.values[1]);
    // Any tag other than "sin" is treated as cosine, so an edge line for another function at 2^60
    // would be compared with the wrong values, besides upsetting the count below.
    const tavrel got = line.tag == "sin" ? tavrel_sin(x) : tavrel_cos(x);
    // A reference line keeps its result as two numbers and a common power of two, so both halves
    // have to be scaled before they form the expected pair.
    const tavrel want = dd(std::ldexp(line.values[2], line.scale), std::ldexp(line.values[3], line.scale));
    const tavrel diff = tavrel_sub(got, want);
    // Eight units of 2^-106 are 2^-103, about 1e-31 relative to the expected value.
    EXPECT_LE(std::fabs(hi_of(diff) + lo_of(diff)), 8 * 0x1p-106 * std::fabs(hi_of(want))) << show(got);
    ++found;
  }
  // The three lines are the sine and the cosine at lo = 1 and the sine at lo = 0. Adding another
  // edge line at 2^60 to the data means changing this number.
  EXPECT_EQ(found, 3);
}

// Below 2^52 (2/pi) the double-double reduction runs; just above, the exact one. Both
// sides of the switch agree with libm's correctly reduced double sine.
TEST(SinCos, AgreesWithLibmAcrossTheSwitch) {
  // This is about 7.07e15, between 2^52 and 2^53, where neighbouring doubles are 1 apart. The
  // nextafter arguments below are therefore a whole radian away from the edge, and taking the
  // wrong neighbour would give a plainly different sine.
  const double edge = 0x1p52 * 1.5707963267948966;
  for (double x : {std::nextafter(edge, 0.0), edge, std::nextafter(edge, kInf), 1e17, 9e18,
                   std::nextafter(9e18, kInf), -1e19, 0x1p+500, -0x1.fffffffffffffp+1023}) {
    SCOPED_TRACE(x);
    // The tolerance is absolute, which suits values of magnitude at most 1: doubles just below 1
    // are about 1.1e-16 apart, so 2e-16 allows not quite two steps there and says little about
    // relative error near a zero.
    EXPECT_NEAR(hi_of(tavrel_sin(dd(x))), std::sin(x), 2e-16);
    EXPECT_NEAR(hi_of(tavrel_cos(dd(x))), std::cos(x), 2e-16);
  }
}

// ---------------------------------------------------------------------------------------
// Arctangent

const unary_case k_atan[] = {
    {"plus_inf", kInf, 0.0, kHalfPiHi, kHalfPiLo},
    {"minus_inf", -kInf, 0.0, kHalfPiHi | kSign, kHalfPiLo | kSign},
    {"nan", kNaN, 0.0, kQNaN, kPosZero},
    {"zero", 0.0, 0.0, kPosZero, kPosZero},
    {"one_is_quarter_pi", 1.0, 0.0, kQuarterPiHi, kQuarterPiLo},
};

TEST(Atan, SpecialValues) { check_unary(tavrel_atan, k_atan, std::size(k_atan)); }

TEST(Atan, OddSymmetryAboveOne) {
  for (double x : {2.0, 1.0000000000000002, 1e10, 123.456}) {
    SCOPED_TRACE(x);
    // Both halves are negated, so the second argument is exactly minus the first. The lo of x *
    // 1e-17 is less than half a unit of hi, which keeps the pair normalised. The results are then
    // compared as bits, so any rounding that favours one sign would fail.
    const tavrel pos = tavrel_atan(dd(x, x * 1e-17)), neg = tavrel_atan(dd(-x, -x * 1e-17));
    EXPECT_BITS(neg, to_bits(-hi_of(pos)), to_bits(-lo_of(pos)));
  }
}

// With a zero y and a negative x, the sign of the zero picks the side of the cut: (+0, -1) gives
// +pi and (-0, -1) gives -pi. Two infinities have no usable quotient, so their signs alone select
// +-pi/4 or +-3pi/4.
const binary_case k_atan2[] = {
    {"nan_y", kNaN, 0.0, 1.0, 0.0, kQNaN, kPosZero},
    {"nan_x_with_inf_y", kInf, 0.0, kNaN, 0.0, kQNaN, kPosZero},
    {"plus_zero_plus_zero", 0.0, 0.0, 0.0, 0.0, kPosZero, kPosZero},
    {"minus_zero_plus_zero", -0.0, 0.0, 0.0, 0.0, kNegZero, kPosZero},
    {"plus_zero_minus_zero", 0.0, 0.0, -0.0, 0.0, kPiHi, kPiLo},
    {"minus_zero_minus_zero", -0.0, 0.0, -0.0, 0.0, kPiHi | kSign, kPiLo | kSign},
    {"positive_over_zero", 1.0, 0.0, 0.0, 0.0, kHalfPiHi, kHalfPiLo},
    {"negative_over_minus_zero", -1.0, 0.0, -0.0, 0.0, kHalfPiHi | kSign, kHalfPiLo | kSign},
    {"minus_zero_negative_x_is_minus_pi", -0.0, 0.0, -1.0, 0.0, kPiHi | kSign, kPiLo | kSign},
    {"zero_negative_x_is_plus_pi", 0.0, 0.0, -1.0, 0.0, kPiHi, kPiLo},
    // infinite arguments as in C
    {"inf_inf", kInf, 0.0, kInf, 0.0, kQuarterPiHi, kQuarterPiLo},
    {"minus_inf_inf", -kInf, 0.0, kInf, 0.0, kQuarterPiHi | kSign, kQuarterPiLo | kSign},
    {"inf_minus_inf", kInf, 0.0, -kInf, 0.0, kThreeQuarterPiHi, kThreeQuarterPiLo},
    {"minus_inf_minus_inf", -kInf, 0.0, -kInf, 0.0, kThreeQuarterPiHi | kSign, kThreeQuarterPiLo | kSign},
    {"inf_finite", kInf, 0.0, -5.0, 0.0, kHalfPiHi, kHalfPiLo},
    {"minus_inf_zero", -kInf, 0.0, 0.0, 0.0, kHalfPiHi | kSign, kHalfPiLo | kSign},
    {"finite_plus_inf", 1.0, 0.0, kInf, 0.0, kPosZero, kPosZero},
    {"negative_plus_inf", -1.0, 0.0, kInf, 0.0, kNegZero, kPosZero},
    {"finite_minus_inf", 1.0, 0.0, -kInf, 0.0, kPiHi, kPiLo},
    {"negative_minus_inf", -1.0, 0.0, -kInf, 0.0, kPiHi | kSign, kPiLo | kSign},
    {"minus_zero_minus_inf", -0.0, 0.0, -kInf, 0.0, kPiHi | kSign, kPiLo | kSign},
};

TEST(Atan2, SpecialValues) { check_binary(tavrel_atan2, k_atan2, std::size(k_atan2)); }

// Every quadrant, the diagonals and the negative x axis within the contract's bound of
// the exact angle; reflecting y negates the angle bit for bit.
TEST(Atan2, Quadrants) {
  const double bound = contract_bound("atan2", "[-10,10]^2");
  for (const auto& c : k_atan2_quadrants) {
    SCOPED_TRACE(c.name);
    const tavrel got = tavrel_atan2(dd(c.y_hi, c.y_lo), dd(c.x_hi, c.x_lo));
    EXPECT_LE(error_against(got, c.ref), bound) << show(got);
    if (c.y_hi != 0.0) {
      const tavrel mirrored = tavrel_atan2(dd(-c.y_hi, -c.y_lo), dd(c.x_hi, c.x_lo));
      EXPECT_BITS(mirrored, to_bits(-hi_of(got)), to_bits(-lo_of(got)));
    }
  }
}

// ---------------------------------------------------------------------------------------
// Arcsine and arccosine

TEST(AsinAcos, OutsideTheDomain) {
  // The last two rows have a hi of exactly +-1, inside the domain, but a lo that carries the value
  // past it. The domain test must therefore use the whole pair.
  const double bad[][2] = {{kNaN, 0.0}, {kInf, 0.0},  {-kInf, 0.0},  {1.5, 0.0},
                           {-1.5, 0.0}, {1.0, 1e-20}, {-1.0, -1e-20}};
  for (const auto& x : bad) {
    SCOPED_TRACE(testing::Message() << x[0] << " + " << x[1]);
    EXPECT_BITS(tavrel_asin(dd(x[0], x[1])), kQNaN, kPosZero);
    EXPECT_BITS(tavrel_acos(dd(x[0], x[1])), kQNaN, kPosZero);
  }
}

const unary_case k_asin[] = {
    {"one", 1.0, 0.0, kHalfPiHi, kHalfPiLo},
    {"minus_one", -1.0, 0.0, kHalfPiHi | kSign, kHalfPiLo | kSign},
    {"zero", 0.0, 0.0, kPosZero, kPosZero},
};

// The arccosine is not odd, so -1 gives pi and not a negated value, and both zeros give the same
// pi/2.
const unary_case k_acos[] = {
    {"one", 1.0, 0.0, kPosZero, kPosZero},
    {"minus_one", -1.0, 0.0, kPiHi, kPiLo},
    {"zero", 0.0, 0.0, kHalfPiHi, kHalfPiLo},
    {"minus_zero", -0.0, 0.0, kHalfPiHi, kHalfPiLo},
};

TEST(AsinAcos, EndPointsAndZero) {
  check_unary(tavrel_asin, k_asin, std::size(k_asin));
  check_unary(tavrel_acos, k_acos, std::size(k_acos));
}

TEST(AsinAcos, JustInsideOne) {
  // 1 - 1e-20: asin just below pi/2, acos about sqrt(2e-20)
  const tavrel as = tavrel_asin(dd(1.0, -1e-20)), ac = tavrel_acos(dd(1.0, -1e-20));
  // The true distance from pi/2 is sqrt(2e-20), about 1.41e-10. That is inside the 1e-9 tolerance
  // yet far more than one unit of hi, so the strict comparison that follows fails if the lo of
  // -1e-20 is ignored and asin(1) is returned.
  EXPECT_NEAR(hi_of(as), 1.5707963267948966, 1e-9);
  EXPECT_LT(hi_of(as), 1.5707963267948966);
  EXPECT_NEAR(hi_of(ac), std::sqrt(2e-20), 1e-18);
}

// acos of a negative x folds onto pi - acos(-x): against mpmath at -0.1, -0.5, -0.875
// and -0.999 with a low half (edge lines of tests/data/math_reference.txt).
TEST(AsinAcos, ReflectedArccosine) {
  int found = 0;
  for (const auto& line : read_reference_data()) {
    // The range is written as a negated condition so that a NaN argument is skipped too, since
    // both comparisons with it are false. The end point -1 is left out because it belongs to the
    // exact table.
    if (line.tag != "acos" || line.label != "edge" || !(line.values[0] < 0.0 && line.values[0] > -1.0))
      continue;
    SCOPED_TRACE(line.values[0]);
    const tavrel got = tavrel_acos(dd(line.values[0], line.values[1]));
    const tavrel want = dd(std::ldexp(line.values[2], line.scale), std::ldexp(line.values[3], line.scale));
    const tavrel diff = tavrel_sub(got, want);
    EXPECT_LE(std::fabs(hi_of(diff) + lo_of(diff)), 8 * 0x1p-106 * std::fabs(hi_of(want))) << show(got);
    ++found;
  }
  // As with the sine lines, the count guards against a data file that no longer holds these rows,
  // which would otherwise pass unnoticed.
  EXPECT_EQ(found, 4);
}

// ---------------------------------------------------------------------------------------
// Rounding and remainder

const double k2p52p1 = 4503599627370497.0;  // 2^52 + 1

// From 2^52 on a double has no fraction bits, so any fraction sits in lo: 2^52 + 1 with a lo of
// -0.25 floors to 2^52. Below that a tiny lo can still decide, as 3 with -1e-20 floors to 2. In
// the huge row both halves are already integers and must come back untouched.
const unary_case k_floor[] = {
    {"integral_hi_negative_lo", 3.0, -1e-20, to_bits(2.0), kPosZero},
    {"negative_integral_hi_negative_lo", -3.0, -1e-20, to_bits(-4.0), kPosZero},
    {"integral_hi_positive_lo", 3.0, 1e-20, to_bits(3.0), kPosZero},
    {"minus_zero", -0.0, 0.0, kPosZero, kPosZero},
    {"large_with_quarter", k2p52p1, 0.25, to_bits(k2p52p1), kPosZero},
    {"large_with_minus_quarter", k2p52p1, -0.25, to_bits(4503599627370496.0), kPosZero},
    {"huge_pair_unchanged", 1e300, 1e283, to_bits(1e300), to_bits(1e283)},
    {"plus_inf", kInf, 0.0, kPosInf, kPosZero},
    {"minus_inf", -kInf, 0.0, kNegInf, kPosZero},
};

// A zero result is +0 here, for ceil(-0.5) as for the floor of -0 above, whereas C's functions
// return -0 in those cases.
const unary_case k_ceil[] = {
    {"integral_hi_positive_lo", 3.0, 1e-20, to_bits(4.0), kPosZero},
    {"negative_integral_hi_positive_lo", -3.0, 1e-20, to_bits(-2.0), kPosZero},
    {"minus_half", -0.5, 0.0, kPosZero, kPosZero},
    {"large_with_quarter", k2p52p1, 0.25, to_bits(4503599627370498.0), kPosZero},
    {"huge_pair_unchanged", 1e300, 1e283, to_bits(1e300), to_bits(1e283)},
    {"plus_inf", kInf, 0.0, kPosInf, kPosZero},
    {"minus_inf", -kInf, 0.0, kNegInf, kPosZero},
};

// The whole value rounds toward zero: never larger in magnitude than the argument.
const unary_case k_trunc[] = {
    {"integral_hi_negative_lo", 3.0, -1e-20, to_bits(2.0), kPosZero},
    {"negative_integral_hi_positive_lo", -3.0, 1e-20, to_bits(-2.0), kPosZero},
    {"integral_hi_positive_lo", 3.0, 1e-20, to_bits(3.0), kPosZero},
    {"fractional_hi", 2.5, -1e-20, to_bits(2.0), kPosZero},
    {"minus_half", -0.5, 0.0, kPosZero, kPosZero},
    {"large_with_minus_quarter", k2p52p1, -0.25, to_bits(4503599627370496.0), kPosZero},
    {"negative_large_with_quarter", -k2p52p1, 0.25, to_bits(-4503599627370496.0), kPosZero},
    {"huge_pair_unchanged", 1e300, 1e283, to_bits(1e300), to_bits(1e283)},
    {"plus_inf", kInf, 0.0, kPosInf, kPosZero},
    {"minus_inf", -kInf, 0.0, kNegInf, kPosZero},
};

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. The value just below one half guards
// against computing floor(x + 0.5) in doubles, where that sum rounds up to 1. With a lo of -1e-20
// the value under 2.5 is no longer a tie and gives 2.
const unary_case k_round[] = {
    {"half", 0.5, 0.0, to_bits(1.0), kPosZero},
    {"minus_half", -0.5, 0.0, to_bits(-1.0), kPosZero},
    {"one_and_a_half", 1.5, 0.0, to_bits(2.0), kPosZero},
    {"minus_one_and_a_half", -1.5, 0.0, to_bits(-2.0), kPosZero},
    {"two_and_a_half", 2.5, 0.0, to_bits(3.0), kPosZero},
    {"minus_two_and_a_half", -2.5, 0.0, to_bits(-3.0), kPosZero},
    {"just_below_half", 0.49999999999999994, 0.0, kPosZero, kPosZero},
    {"just_below_two_and_a_half", 2.5, -1e-20, to_bits(2.0), kPosZero},
    {"huge_pair_unchanged", 1e300, 1e283, to_bits(1e300), to_bits(1e283)},
    {"plus_inf", kInf, 0.0, kPosInf, kPosZero},
    {"minus_inf", -kInf, 0.0, kNegInf, kPosZero},
};

TEST(Rounding, KnownAnswers) {
  {
    // Row names such as minus_half and plus_inf occur in more than one table, so this outer trace
    // is needed to tell which function failed.
    SCOPED_TRACE("floor");
    check_unary(tavrel_floor, k_floor, std::size(k_floor));
  }
  {
    SCOPED_TRACE("ceil");
    check_unary(tavrel_ceil, k_ceil, std::size(k_ceil));
  }
  {
    SCOPED_TRACE("trunc");
    check_unary(tavrel_trunc, k_trunc, std::size(k_trunc));
  }
  {
    SCOPED_TRACE("round");
    check_unary(tavrel_round, k_round, std::size(k_round));
  }
}

TEST(Rounding, NaNGivesNaNHalves) {
  for (auto f : {tavrel_floor, tavrel_ceil, tavrel_trunc, tavrel_round}) EXPECT_NAN_PAIR(f(dd(kNaN)));
}

// In dividend_lo_decides the value is just under 6, so the truncated quotient is 1 and the
// remainder is 3 - 1e-20, the pair (3, -1e-20). A quotient taken from hi alone would be 2 and
// would leave -1e-20, with the wrong sign. With an infinite divisor the dividend comes back whole,
// both halves included.
const binary_case k_fmod[] = {
    {"positive", 5.5, 0.0, 2.0, 0.0, to_bits(1.5), kPosZero},
    {"negative_dividend", -5.5, 0.0, 2.0, 0.0, to_bits(-1.5), kPosZero},
    {"negative_divisor", 5.5, 0.0, -2.0, 0.0, to_bits(1.5), kPosZero},
    // the quotient is 100 minus a little: truncation gives 99, as C does
    {"ten_by_tenth", 10.0, 0.0, 0.1, 0.0, to_bits(std::fmod(10.0, 0.1)), kPosZero},
    // the whole dividend, lo included, with a quotient just below an integer
    {"dividend_lo_decides", 6.0, -1e-20, 3.0, 0.0, to_bits(3.0), to_bits(-1e-20)},
    // a zero remainder has the sign of the dividend, as in C
    {"negative_multiple", -6.0, 0.0, 3.0, 0.0, kNegZero, kPosZero},
    {"minus_zero_dividend", -0.0, 0.0, -3.0, 0.0, kNegZero, kPosZero},
    {"infinite_divisor", 1.5, 1e-20, kInf, 0.0, to_bits(1.5), to_bits(1e-20)},
    {"minus_infinite_divisor", -2.0, 0.0, -kInf, 0.0, to_bits(-2.0), kPosZero},
};

TEST(Fmod, KnownAnswers) { check_binary(tavrel_fmod, k_fmod, std::size(k_fmod)); }

TEST(Fmod, InvalidGivesNaNHalves) {
  EXPECT_NAN_PAIR(tavrel_fmod(dd(1.0), dd(0.0)));
  EXPECT_NAN_PAIR(tavrel_fmod(dd(kInf), dd(2.0)));
  EXPECT_NAN_PAIR(tavrel_fmod(dd(-kInf), dd(kInf)));
  EXPECT_TRUE(std::isnan(hi_of(tavrel_fmod(dd(kNaN), dd(kInf)))));
}

// For doubles the remainder is always a double and C's fmod is exact, so it is an exact
// reference, bit for bit (a zero remainder has the sign of the dividend).
TEST(Fmod, MatchesLibmOnDoubles) {
  // The fixed seed makes a failure repeatable with the same standard library. The generator's
  // sequence is laid down by the C++ standard, but the way the distributions use it is not, so
  // another library may test other numbers.
  std::mt19937_64 rng(12345);
  std::uniform_real_distribution<double> mant(1.0, 2.0);
  // With these exponents |a| is below 2^31 and |b| at least 2^-20, so the quotient stays under
  // 2^51 and its integer part fits one double. Larger quotients are left to the next test.
  std::uniform_int_distribution<int> ea(-30, 30), eb(-20, 20), sign(0, 1);
  for (int i = 0; i < 20000; ++i) {
    const double a = std::ldexp(mant(rng), ea(rng)) * (sign(rng) ? -1.0 : 1.0);
    const double b = std::ldexp(mant(rng), eb(rng)) * (sign(rng) ? -1.0 : 1.0);
    const tavrel r = tavrel_fmod(dd(a), dd(b));
    const double want = std::fmod(a, b);
    // ASSERT ends the test at the first mismatch, since a systematic error could otherwise print
    // thousands of messages.
    ASSERT_TRUE(to_bits(hi_of(r)) == to_bits(want) && to_bits(lo_of(r)) == kPosZero)
        << a << " " << b << ": " << show(r) << " vs " << want;
  }
}

// The same over every pair of binades, subnormals and quotients up to 2^2098 included, and
// for dividends that are small multiples of the divisor, one ulp off either way.
TEST(Fmod, MatchesLibmOnDoublesOfEveryBinade) {
  std::mt19937_64 rng(2024);
  std::uniform_int_distribution<uint64_t> bits(0, 0x7fefffffffffffffull);  // +0 .. DBL_MAX
  std::uniform_int_distribution<int> small(1, 40), sign(0, 1);
  auto check = [](double a, double b) {
    const tavrel r = tavrel_fmod(dd(a), dd(b));
    const double want = std::fmod(a, b);
    EXPECT_TRUE(to_bits(hi_of(r)) == to_bits(want) && to_bits(lo_of(r)) == kPosZero)
        << std::hexfloat << a << " " << b << ": " << show(r) << " vs " << want;
  };
  for (int i = 0; i < 20000; ++i) {
    const double a = from_bits(bits(rng)) * (sign(rng) ? -1.0 : 1.0);
    const double b = from_bits(bits(rng) | 1) * (sign(rng) ? -1.0 : 1.0);  // never zero
    check(a, b);
    const double m = b * small(rng);  // a multiple of b when it is exact
    if (std::isfinite(m)) {
      check(m, b);
      check(std::nextafter(m, 0.0), b);
      check(std::nextafter(m, 2 * m), b);
    }
  }
  const double kMinSub = 5e-324;
  const double cases[][2] = {
      {kMax, 3.0},
      {1e300, 1e-10},
      {1e308, 1e-300},
      {1.0, kMinSub},
      {-1e300, 7.0},
      {5.0, 1e-300},
      {-kMax, kMinSub},
      {kMax, 3 * kMinSub},
      {kMax, -kMax},
      {-0.0, 3.0},
      {0.0, -kMinSub},
      {3 * kMinSub, 2 * kMinSub},
      {2.2250738585072014e-308, 3 * kMinSub},
      {kMax, 1.7976931348623155e308},
      {-6.0, 3.0},
      {6.0, -3.0},
  };
  for (const auto& c : cases) check(c[0], c[1]);
}

// ---------------------------------------------------------------------------------------
// Hyperbolic functions

const unary_case k_sinh[] = {
    {"zero", 0.0, 0.0, kPosZero, kPosZero},
    {"minus_zero", -0.0, 0.0, kNegZero, kPosZero},
    {"nan_is_returned", kNaN, 3.0, kQNaN, to_bits(3.0)},
    {"plus_inf_is_returned", kInf, 0.0, kPosInf, kPosZero},
    {"minus_inf_is_returned", -kInf, 0.0, kNegInf, kPosZero},
    // only where the true result leaves the double range
    {"overflow", 710.4758600739441, 0.0, kPosInf, kPosZero},
    {"negative_overflow", -711.0, 0.0, kNegInf, kPosZero},
    {"minus_746", -746.0, 0.0, kNegInf, kPosZero},
};

// A NaN argument comes back as it is, so (NaN, 3) keeps its 3, unlike exp, where a NaN hi gives a
// zero lo whatever lo was. The function is even, so large negative arguments give +inf.
const unary_case k_cosh[] = {
    {"zero", 0.0, 0.0, kOne, kPosZero},
    {"nan_is_returned", kNaN, 3.0, kQNaN, to_bits(3.0)},
    {"minus_inf", -kInf, 0.0, kPosInf, kPosZero},
    {"overflow", 710.4758600739441, 0.0, kPosInf, kPosZero},
    {"minus_746", -746.0, 0.0, kPosInf, kPosZero},
};

// At 20 the distance from 1 is far below one unit of hi, so hi is exactly 1 and lo holds the whole
// difference. At 40 the distance is about 3.6e-35, under the precision of a pair around 1, and the
// expected result is plainly (1, 0).
const unary_case k_tanh[] = {
    {"zero", 0.0, 0.0, kPosZero, kPosZero},
    {"minus_zero", -0.0, 0.0, kNegZero, kPosZero},
    {"plus_inf", kInf, 0.0, kOne, kPosZero},
    {"minus_inf", -kInf, 0.0, kMinusOne, kPosZero},
    {"forty", 40.0, 0.0, kOne, kPosZero},
    // tanh(20) = 1 - 8.4967085105831781e-18 (mpmath), its lo rounded to the nearest
    {"twenty", 20.0, 0.0, kOne, 0xbc639792499b1a24ull},
    // e^|x| out of range: +-1, not inf/inf
    {"710", 710.0, 0.0, kOne, kPosZero},
    {"minus_710", -710.0, 0.0, kMinusOne, kPosZero},
    {"minus_746", -746.0, 0.0, kMinusOne, kPosZero},
    {"threshold_with_lo", 709.782712893384, 1e-13, kOne, kPosZero},
};

TEST(Hyperbolic, SpecialValues) {
  {
    SCOPED_TRACE("sinh");
    check_unary(tavrel_sinh, k_sinh, std::size(k_sinh));
  }
  {
    SCOPED_TRACE("cosh");
    check_unary(tavrel_cosh, k_cosh, std::size(k_cosh));
  }
  {
    SCOPED_TRACE("tanh");
    check_unary(tavrel_tanh, k_tanh, std::size(k_tanh));
  }
}

// sinh(710) = 1.1169973830808555e308 + 5.7725380344014810e291 (mpmath): finite, though
// e^710 is not; the largest double argument with a finite sinh is 710.4758600739439.
TEST(Hyperbolic, FiniteBeyondTheRangeOfExp) {
  const tavrel ref = pair_bits(0x7fe3e21a464507f9ull, 0x7c8282b80dc02e26ull);
  for (double x : {710.0, -710.0}) {
    SCOPED_TRACE(x);
    const tavrel s = tavrel_sinh(dd(x)), c = tavrel_cosh(dd(x));
    // sinh is odd and cosh is even, so the reference is negated for sinh alone. At 710 the term
    // e^-x is far too small to affect a pair, and one reference serves both functions.
    const tavrel signed_ref = x > 0 ? ref : tavrel_neg(ref);
    EXPECT_LE(std::fabs(hi_of(tavrel_sub(s, signed_ref))), 1e-29 * hi_of(ref)) << show(s);
    EXPECT_LE(std::fabs(hi_of(tavrel_sub(c, ref))), 1e-29 * hi_of(ref)) << show(c);
  }
  // The tables above expect infinity at 710.4758600739441, so these two lines fix the overflow
  // threshold from the finite side, once for each sign of the argument.
  EXPECT_TRUE(std::isfinite(hi_of(tavrel_sinh(dd(710.4758600739439)))));
  EXPECT_TRUE(std::isfinite(hi_of(tavrel_cosh(dd(-710.4758600739439)))));
}

// No argument but NaN gives NaN, across the whole range and around the thresholds of
// e^x, its reciprocal and the series.
TEST(Hyperbolic, NeverNaNForNumbers) {
  std::vector<double> xs;
  for (double x = -800.0; x <= 800.0; x += 0.37) xs.push_back(x);
  for (double t :
       {709.782712893384, 745.1332191019411, 710.4758600739439, 691.07, 0x1p-3, 0x1p-15, 0x1p-16}) {
    // Four rounds add the threshold itself and its three nearest doubles on each side, with both
    // signs. The first round adds the threshold twice, which does no harm.
    double up = t, down = t;
    for (int i = 0; i < 4; ++i) {
      xs.push_back(up), xs.push_back(-up), xs.push_back(down), xs.push_back(-down);
      up = std::nextafter(up, kInf), down = std::nextafter(down, 0.0);
    }
  }
  for (double x : xs) {
    SCOPED_TRACE(x);
    // The second lo is positive even when x is negative, so it pushes positive arguments outwards
    // and negative ones towards zero. At 1e-17 of x it is below half a unit of hi, which keeps the
    // pair normalised.
    for (double lo : {0.0, std::fabs(x) * 1e-17}) {
      const tavrel v = dd(x, lo);
      const tavrel s = tavrel_sinh(v), c = tavrel_cosh(v), t = tavrel_tanh(v);
      // The low half is tested too, because an infinite hi can hide a NaN beside it: the error
      // term of a sum that overflows comes from subtracting infinities.
      ASSERT_FALSE(std::isnan(hi_of(s)) || std::isnan(lo_of(s))) << show(s);
      ASSERT_FALSE(std::isnan(hi_of(c)) || std::isnan(lo_of(c))) << show(c);
      ASSERT_FALSE(std::isnan(hi_of(t)) || std::isnan(lo_of(t))) << show(t);
      // Rounding next to +-1 must not lift hi above 1, even at the largest arguments tried.
      ASSERT_LE(std::fabs(hi_of(t)), 1.0);
    }
  }
}

// Where the plain formula cancels: e^x - e^-x next to zero (sinh and tanh take Taylor
// polynomials below 2^-3 and the short series below 2^-15 and 2^-16), and 1 - x x next to
// +-1 (asin and acos form (1 - |x|)(1 + |x|) there), on both sides of each bound and
// with a low half. Each want is the true value (mpmath, 400 bits) rounded to the nearest
// double-double; the result must be within 2^-100 of it.
const struct {
  const char* name;
  tavrel (*f)(tavrel);
  // Rows come in pairs for x and -x. For sinh, tanh and asin the second result is the first one
  // negated, but for acos it is pi minus the first, so one is small and the other close to pi. For
  // sinh(1e-5) the plain formula subtracts two numbers near 1 to get about 2e-5 and so loses some
  // 16 leading bits, which would miss the 2^-100 bound.
  double x_hi, x_lo, want_hi, want_lo;
} k_cancelling[] = {
    {"sinh_1e-5", tavrel_sinh, 0x1.4f8b588e368f1p-17, 0x1.3851eb851eb85p-71, 0x1.4f8b588e4e940p-17,
     -0x1.eb06b62aa4f8cp-74},
    {"sinh_minus_1e-5", tavrel_sinh, -0x1.4f8b588e368f1p-17, -0x1.3851eb851eb85p-71, -0x1.4f8b588e4e940p-17,
     0x1.eb06b62aa4f8cp-74},
    {"sinh_below_1e-4", tavrel_sinh, 0x1.a36e2eb1c432cp-14, -0x1.a8f5c28f5c28fp-68, 0x1.a36e2ebd7e991p-14,
     -0x1.b02d962e817a4p-72},
    {"sinh_minus_below_1e-4", tavrel_sinh, -0x1.a36e2eb1c432cp-14, 0x1.a8f5c28f5c28fp-68,
     -0x1.a36e2ebd7e991p-14, 0x1.b02d962e817a4p-72},
    {"sinh_1e-4", tavrel_sinh, 0x1.a36e2eb1c432dp-14, 0x1.e147ae147ae14p-69, 0x1.a36e2ebd7e993p-14,
     -0x1.81693f3b929bdp-68},
    {"sinh_minus_1e-4", tavrel_sinh, -0x1.a36e2eb1c432dp-14, -0x1.e147ae147ae14p-69, -0x1.a36e2ebd7e993p-14,
     0x1.81693f3b929bdp-68},
    {"sinh_2^-16", tavrel_sinh, 0x1.0000000000000p-16, 0x1.ccccccccccccdp-70, 0x1.000000002aaabp-16,
     0x1.dde000039999bp-72},
    {"sinh_minus_2^-16", tavrel_sinh, -0x1.0000000000000p-16, -0x1.ccccccccccccdp-70, -0x1.000000002aaabp-16,
     -0x1.dde000039999bp-72},
    {"sinh_below_2^-15", tavrel_sinh, 0x1.fffffffffffffp-16, -0x1.6666666666666p-70, 0x1.00000000aaaaap-15,
     -0x1.100000acccb26p-74},
    {"sinh_minus_below_2^-15", tavrel_sinh, -0x1.fffffffffffffp-16, 0x1.6666666666666p-70,
     -0x1.00000000aaaaap-15, 0x1.100000acccb26p-74},
    {"sinh_2^-15", tavrel_sinh, 0x1.0000000000000p-15, 0x1.6666666666666p-70, 0x1.00000000aaaabp-15,
     -0x1.443333306664dp-70},
    {"sinh_minus_2^-15", tavrel_sinh, -0x1.0000000000000p-15, -0x1.6666666666666p-70, -0x1.00000000aaaabp-15,
     0x1.443333306664dp-70},
    {"sinh_1e-3", tavrel_sinh, 0x1.0624dd2f1a9fcp-10, -0x1.dc28f5c28f5c3p-64, 0x1.0624e00c1c9e2p-10,
     0x1.7b2b41e56bcbap-64},
    {"sinh_minus_1e-3", tavrel_sinh, -0x1.0624dd2f1a9fcp-10, 0x1.dc28f5c28f5c3p-64, -0x1.0624e00c1c9e2p-10,
     -0x1.7b2b41e56bcbap-64},
    {"sinh_0.05", tavrel_sinh, 0x1.999999999999ap-5, 0x1.8a3d70a3d70a4p-59, 0x1.99c54bcf10dfcp-5,
     -0x1.1ae33922a4a73p-59},
    {"sinh_minus_0.05", tavrel_sinh, -0x1.999999999999ap-5, -0x1.8a3d70a3d70a4p-59, -0x1.99c54bcf10dfcp-5,
     0x1.1ae33922a4a73p-59},
    {"sinh_0.0634", tavrel_sinh, 0x1.03a5e39a16f80p-4, 0x1.fb476be995024p-58, 0x1.03d26a304a62ap-4,
     0x1.e569eb4f8862ap-58},
    {"sinh_minus_0.0634", tavrel_sinh, -0x1.03a5e39a16f80p-4, -0x1.fb476be995024p-58, -0x1.03d26a304a62ap-4,
     -0x1.e569eb4f8862ap-58},
    {"sinh_below_2^-3", tavrel_sinh, 0x1.fffffffffffffp-4, 0x1.fae147ae147aep-58, 0x1.00aaccd00d2f1p-3,
     -0x1.a3e66ffaf2148p-57},
    {"sinh_minus_below_2^-3", tavrel_sinh, -0x1.fffffffffffffp-4, -0x1.fae147ae147aep-58,
     -0x1.00aaccd00d2f1p-3, 0x1.a3e66ffaf2148p-57},
    {"sinh_2^-3", tavrel_sinh, 0x1.0000000000000p-3, -0x1.0000000000000p-57, 0x1.00aaccd00d2f1p-3,
     -0x1.a151f3648805ep-57},
    {"sinh_minus_2^-3", tavrel_sinh, -0x1.0000000000000p-3, 0x1.0000000000000p-57, -0x1.00aaccd00d2f1p-3,
     0x1.a151f3648805ep-57},
    {"tanh_1e-5", tavrel_tanh, 0x1.4f8b588e368f1p-17, 0x1.3851eb851eb85p-71, 0x1.4f8b588e06854p-17,
     0x1.1dce1280beb93p-74},
    {"tanh_minus_1e-5", tavrel_tanh, -0x1.4f8b588e368f1p-17, -0x1.3851eb851eb85p-71, -0x1.4f8b588e06854p-17,
     -0x1.1dce1280beb93p-74},
    {"tanh_below_1e-4", tavrel_tanh, 0x1.a36e2eb1c432cp-14, -0x1.a8f5c28f5c28fp-68, 0x1.a36e2e9a4f661p-14,
     -0x1.4e1572cadc972p-70},
    {"tanh_minus_below_1e-4", tavrel_tanh, -0x1.a36e2eb1c432cp-14, 0x1.a8f5c28f5c28fp-68,
     -0x1.a36e2e9a4f661p-14, 0x1.4e1572cadc972p-70},
    {"tanh_1e-4", tavrel_tanh, 0x1.a36e2eb1c432dp-14, 0x1.e147ae147ae14p-69, 0x1.a36e2e9a4f663p-14,
     -0x1.b9ebc43495509p-68},
    {"tanh_minus_1e-4", tavrel_tanh, -0x1.a36e2eb1c432dp-14, -0x1.e147ae147ae14p-69, -0x1.a36e2e9a4f663p-14,
     0x1.b9ebc43495509p-68},
    {"tanh_2^-16", tavrel_tanh, 0x1.0000000000000p-16, 0x1.ccccccccccccdp-70, 0x1.ffffffff55556p-17,
     0x1.ddfffff8ccbf1p-72},
    {"tanh_minus_2^-16", tavrel_tanh, -0x1.0000000000000p-16, -0x1.ccccccccccccdp-70, -0x1.ffffffff55556p-17,
     -0x1.ddfffff8ccbf1p-72},
    {"tanh_below_2^-15", tavrel_tanh, 0x1.fffffffffffffp-16, -0x1.6666666666666p-70, 0x1.fffffffd55554p-16,
     -0x1.fffffd4d040f8p-75},
    {"tanh_minus_below_2^-15", tavrel_tanh, -0x1.fffffffffffffp-16, 0x1.6666666666666p-70,
     -0x1.fffffffd55554p-16, 0x1.fffffd4d040f8p-75},
    {"tanh_2^-15", tavrel_tanh, 0x1.0000000000000p-15, 0x1.6666666666666p-70, 0x1.fffffffd55556p-16,
     -0x1.43333338ce86fp-70},
    {"tanh_minus_2^-15", tavrel_tanh, -0x1.0000000000000p-15, -0x1.6666666666666p-70, -0x1.fffffffd55556p-16,
     0x1.43333338ce86fp-70},
    {"tanh_1e-3", tavrel_tanh, 0x1.0624dd2f1a9fcp-10, -0x1.dc28f5c28f5c3p-64, 0x1.0624d77516ce2p-10,
     -0x1.8819376afdfc5p-64},
    {"tanh_minus_1e-3", tavrel_tanh, -0x1.0624dd2f1a9fcp-10, 0x1.dc28f5c28f5c3p-64, -0x1.0624d77516ce2p-10,
     0x1.8819376afdfc5p-64},
    {"tanh_0.05", tavrel_tanh, 0x1.999999999999ap-5, 0x1.8a3d70a3d70a4p-59, 0x1.99424e535f6f9p-5,
     0x1.3b594f5d33fc2p-60},
    {"tanh_minus_0.05", tavrel_tanh, -0x1.999999999999ap-5, -0x1.8a3d70a3d70a4p-59, -0x1.99424e535f6f9p-5,
     -0x1.3b594f5d33fc2p-60},
    {"tanh_0.0634", tavrel_tanh, 0x1.03a5e39a16f80p-4, 0x1.fb476be995024p-58, 0x1.034cff95a2c73p-4,
     0x1.816e0e711f268p-59},
    {"tanh_minus_0.0634", tavrel_tanh, -0x1.03a5e39a16f80p-4, -0x1.fb476be995024p-58, -0x1.034cff95a2c73p-4,
     -0x1.816e0e711f268p-59},
    {"tanh_below_2^-3", tavrel_tanh, 0x1.fffffffffffffp-4, 0x1.fae147ae147aep-58, 0x1.fd5992bc4b834p-4,
     0x1.f30c41c10f477p-58},
    {"tanh_minus_below_2^-3", tavrel_tanh, -0x1.fffffffffffffp-4, -0x1.fae147ae147aep-58,
     -0x1.fd5992bc4b834p-4, -0x1.f30c41c10f477p-58},
    {"tanh_2^-3", tavrel_tanh, 0x1.0000000000000p-3, -0x1.0000000000000p-57, 0x1.fd5992bc4b834p-4,
     0x1.f816b553ec3c9p-58},
    {"tanh_minus_2^-3", tavrel_tanh, -0x1.0000000000000p-3, 0x1.0000000000000p-57, -0x1.fd5992bc4b834p-4,
     -0x1.f816b553ec3c9p-58},
    {"asin_1-2^-40", tavrel_asin, 0x1.fffffffffe000p-1, 0x1.dc28f5c28f5c3p-55, 0x1.921f9ea3ce817p+0,
     0x1.a874190d571d5p-56},
    {"asin_minus_1-2^-40", tavrel_asin, -0x1.fffffffffe000p-1, -0x1.dc28f5c28f5c3p-55, -0x1.921f9ea3ce817p+0,
     -0x1.a874190d571d5p-56},
    {"asin_1-2^-20", tavrel_asin, 0x1.ffffe00000000p-1, -0x1.c28f5c28f5c29p-55, 0x1.91c532ca301cap+0,
     0x1.d307752220c99p-54},
    {"asin_minus_1-2^-20", tavrel_asin, -0x1.ffffe00000000p-1, 0x1.c28f5c28f5c29p-55, -0x1.91c532ca301cap+0,
     -0x1.d307752220c99p-54},
    {"asin_1-2^-12", tavrel_asin, 0x1.ffe0000000000p-1, 0x1.6b851eb851eb8p-55, 0x1.8c77861fa863fp+0,
     -0x1.ddc530280f6f1p-55},
    {"asin_minus_1-2^-12", tavrel_asin, -0x1.ffe0000000000p-1, -0x1.6b851eb851eb8p-55, -0x1.8c77861fa863fp+0,
     0x1.ddc530280f6f1p-55},
    {"asin_1-2^-6", tavrel_asin, 0x1.f800000000000p-1, -0x1.f0a3d70a3d70ap-55, 0x1.64cf55148366dp+0,
     0x1.4ab0ac341bf38p-55},
    {"asin_minus_1-2^-6", tavrel_asin, -0x1.f800000000000p-1, 0x1.f0a3d70a3d70ap-55, -0x1.64cf55148366dp+0,
     -0x1.4ab0ac341bf38p-55},
    {"asin_1-2^-15", tavrel_asin, 0x1.fffc000000000p-1, 0x1.999999999999ap-55, 0x1.901fb4eeed576p+0,
     0x1.18ac5d626feecp-55},
    {"asin_minus_1-2^-15", tavrel_asin, -0x1.fffc000000000p-1, -0x1.999999999999ap-55, -0x1.901fb4eeed576p+0,
     -0x1.18ac5d626feecp-55},
    {"acos_1-2^-40", tavrel_acos, 0x1.fffffffffe000p-1, 0x1.dc28f5c28f5c3p-55, 0x1.6a0745012c115p-20,
     0x1.cedeff91b01afp-74},
    {"acos_minus_1-2^-40", tavrel_acos, -0x1.fffffffffe000p-1, -0x1.dc28f5c28f5c3p-55, 0x1.921fa9f408a98p+1,
     -0x1.3dc04b45b23c2p-53},
    {"acos_1-2^-20", tavrel_acos, 0x1.ffffe00000000p-1, -0x1.c28f5c28f5c29p-55, 0x1.6a09e84ad3747p-10,
     0x1.6bb83c93db7ffp-64},
    {"acos_minus_1-2^-20", tavrel_acos, -0x1.ffffe00000000p-1, 0x1.c28f5c28f5c29p-55, 0x1.91f2740739771p+1,
     0x1.76b4ec29b3450p-53},
    {"acos_1-2^-12", tavrel_acos, 0x1.ffe0000000000p-1, 0x1.6b851eb851eb8p-55, 0x1.6a0bc9269b661p-6,
     -0x1.aec12eaca2032p-60},
    {"acos_minus_1-2^-12", tavrel_acos, -0x1.ffe0000000000p-1, -0x1.6b851eb851eb8p-55, 0x1.8f4b9db1f59acp+1,
     -0x1.ea401a7160fb9p-53},
    {"acos_1-2^-6", tavrel_acos, 0x1.f800000000000p-1, -0x1.f0a3d70a3d70ap-55, 0x1.6a83017dfb559p-3,
     -0x1.5ebe5d19072a9p-59},
    {"acos_minus_1-2^-6", tavrel_acos, -0x1.f800000000000p-1, 0x1.f0a3d70a3d70ap-55, 0x1.7b77852c631c3p+1,
     -0x1.2022a35a5622ep-53},
    {"acos_1-2^-15", tavrel_acos, 0x1.fffc000000000p-1, 0x1.999999999999ap-55, 0x1.00002aaabd112p-7,
     -0x1.f3cb7ff236ee2p-62},
    {"acos_minus_1-2^-15", tavrel_acos, -0x1.fffc000000000p-1, -0x1.999999999999ap-55, 0x1.911fb51998147p+1,
     0x1.a6b891e27db7dp-54},
};

TEST(Accuracy, WhereThePlainFormulaCancels) {
  for (const auto& c : k_cancelling) {
    SCOPED_TRACE(c.name);
    const tavrel got = c.f(dd(c.x_hi, c.x_lo));
    const tavrel diff = tavrel_sub(got, dd(c.want_hi, c.want_lo));
    // The bound is relative to the expected value, so it tightens with small results: for acos(1 -
    // 2^-20), about 2^-9.5, the allowed error is near 2^-109.5.
    EXPECT_LE(std::fabs(hi_of(diff)), 0x1p-100 * std::fabs(c.want_hi)) << show(got);
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Signed zeros as C gives them: the odd functions keep the sign of a zero argument.

TEST(SignedZeros, OddFunctionsKeepTheSign) {
  // The functions in this table are odd and give a zero of the argument's sign, but the low half
  // must be +0 in both cases, so negating a whole (+0, +0) pair would fail for -0. The test can
  // use dd from the unnamed namespace because both are in the same translation unit.
  const struct {
    const char* name;
    tavrel (*f)(tavrel);
  } odd[] = {{"sin", tavrel_sin},   {"tan", tavrel_tan},   {"atan", tavrel_atan},
             {"asin", tavrel_asin}, {"sinh", tavrel_sinh}, {"tanh", tavrel_tanh}};
  for (const auto& c : odd) {
    SCOPED_TRACE(c.name);
    EXPECT_BITS(c.f(dd(-0.0)), kNegZero, kPosZero);
    EXPECT_BITS(c.f(dd(0.0)), kPosZero, kPosZero);
  }
  // The even functions forget the sign of the zero and must give exactly 1 with a +0 low half.
  EXPECT_BITS(tavrel_cos(dd(-0.0)), kOne, kPosZero);
  EXPECT_BITS(tavrel_cosh(dd(-0.0)), kOne, kPosZero);
}
