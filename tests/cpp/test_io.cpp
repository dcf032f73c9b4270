// Decimal text and the 16-byte form: the powers-of-ten tables, formatting shapes and
// exact digits, the lenient reader's grammar and nearest results, and byte round trips.
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "tavrel/tavrel_io.h"
#include "test_support.h"

namespace {

std::string text(tavrel x, int digits = 32) {
  char buf[128];
  tavrel_to_string_prec(buf, sizeof buf, x, digits);
  return buf;
}

// ---------------------------------------------------------------------------------
// Powers of ten

// Past the tables the power is +inf or zero, as the reader's range checks expect. The
// rows themselves are what tools/gen_pow10.py writes (tests/python/test_constant_tables.py
// regenerates the header) and are checked against the reader below.
TEST(Pow10, BeyondTheTables) {
  EXPECT_BITS(_tavrel_pow10_int(309), kPosInf, kPosZero);
  EXPECT_BITS(_tavrel_pow10_int(100000), kPosInf, kPosZero);
  EXPECT_BITS(_tavrel_pow10_int(-309), kPosZero, kPosZero);
  EXPECT_BITS(_tavrel_pow10_int(-100000), kPosZero, kPosZero);
}

// Rows 0..45 of the positive table are 10^k exactly (5^k < 2^106), and 10^k up to
// 10^48 is exact in binary128 as well.
TEST(Pow10, LowRowsAreExact) {
  binary128 p = 1;
  for (int k = 0; k <= 45; ++k, p *= 10) {
    SCOPED_TRACE(k);
    double hi, lo;
    tavrel_extract(_tavrel_pow10_int(k), &hi, &lo);
    EXPECT_TRUE((binary128)hi + (binary128)lo == p);
    EXPECT_EQ(hi, (double)p);
    if (k <= 22) EXPECT_BITS(_tavrel_pow10_int(k), to_bits(hi), kPosZero);
  }
}

// Every row is the double-double nearest to its power. The reader computes the
// nearest double-double of "1ek" with big-integer arithmetic, independently of the
// tables (which were generated from Python fractions); rows 0..22 are covered above,
// where the reader itself multiplies by the exact table entry. The reader gives its
// pairs in the arithmetic's form (see ResultsAreInTheArithmeticsForm), so the table
// row is compared after the same fast two-sum.
TEST(Pow10, EveryRowIsNearest) {
  for (int k = 23; k <= 308; ++k) {
    SCOPED_TRACE(k);
    tavrel want = _tavrel_pow10_int(k);
    EXPECT_BITS(tavrel_from_string(("1e" + std::to_string(k)).c_str()), to_bits(hi_of(want)),
                to_bits(lo_of(want)));
  }
  for (int k = 1; k <= 308; ++k) {
    SCOPED_TRACE(-k);
    double hi = hi_of(_tavrel_pow10_int(-k)), lo = lo_of(_tavrel_pow10_int(-k));
    double s = hi + lo;
    tavrel want = tavrel_from_hi_lo(s, lo - (s - hi));
    EXPECT_BITS(tavrel_from_string(("1e-" + std::to_string(k)).c_str()), to_bits(hi_of(want)),
                to_bits(lo_of(want)));
  }
}

// ---------------------------------------------------------------------------------
// Formatting

struct format_case {
  const char* name;
  uint64_t hi, lo;
  int digits;
  const char* want;
};

const format_case k_format[] = {
    {"one", 0x3ff0000000000000, 0, 32, "1.0000000000000000000000000000000"},
    {"one_1_digit_no_point", 0x3ff0000000000000, 0, 1, "1"},
    {"one_5_digits", 0x3ff0000000000000, 0, 5, "1.0000"},
    {"negative_count_is_1", 0x3ff0000000000000, 0, -5, "1"},
    {"tenth_nearest_prints_as_tenth", 0x3fb999999999999a, 0xbc5999999999999a, 32,
     "0.1000000000000000000000000000000"},
    {"tenth_1_digit", 0x3fb999999999999a, 0xbc5999999999999a, 1, "0"},
    {"the_double_0.1", 0x3fb999999999999a, 0, 32, "0.1000000000000000055511151231257"},
    {"zero", 0, 0, 32, "0.0000000000000000000000000000000"},
    {"negative_zero", kNegZero, 0, 32, "-0.0000000000000000000000000000000"},
    {"negative_zero_1_digit", kNegZero, 0, 1, "-0"},
    {"negated_zero_pair", kNegZero, kNegZero, 32, "-0.0000000000000000000000000000000"},
    {"zero_hi_negative_lo", 0, 0x8000000000000001, 3, "-4.94e-324"},
    {"nan", kQNaN, 0, 32, "nan"},
    {"inf", kPosInf, 0, 7, "inf"},
    {"minus_inf", kNegInf, 0, 60, "-inf"},
    {"pi", 0x400921fb54442d18, 0x3ca1a62633145c07, 32, "3.1415926535897932384626433832795"},
    {"pi_truncated_not_rounded", 0x400921fb54442d18, 0x3ca1a62633145c07, 5, "3.1415"},
    {"two_thirds", 0x3fe5555555555555, 0x3c85555555555555, 32, "0.6666666666666666666666666666666"},
    {"one_third_double", 0x3fd5555555555555, 0, 32, "0.3333333333333333148296162562473"},
    {"123456.789", 0x40fe240c9fbe76c9, 0xbd92f1a9fbe76c8b, 32, "123456.78900000000000000000000000"},
    {"123456.789_5_digits", 0x40fe240c9fbe76c9, 0xbd92f1a9fbe76c8b, 5, "123456"},
    {"123456.789_7_digits", 0x40fe240c9fbe76c9, 0xbd92f1a9fbe76c8b, 7, "123456.7"},
    {"integer_part_never_cut", 0x4029000000000000, 0, 1, "12"},
    {"ten_thousandth_stays_fixed", 0x3f1a36e2eb1c432d, 0xbbb6a161e4f765fe, 32,
     "0.0001000000000000000000000000000"},
    {"1e-5_scientific", 0x3ee4f8b588e368f1, 0xbb8ee78183f91e64, 32, "1.0000000000000000000000000000000e-5"},
    {"1e-5_1_digit", 0x3ee4f8b588e368f1, 0xbb8ee78183f91e64, 1, "1.e-5"},
    {"below_1e15_fixed", 0x430c6bf52633ffff, 0, 32, "999999999999999.87500000000000000"},
    {"999999999999999.5", 0x430c6bf52633fffc, 0, 32, "999999999999999.50000000000000000"},
    // hi exactly 1e15 with a negative lo is below 1e15 but written in scientific form
    {"1e15_minus_a_sixteenth", 0x430c6bf526340000, 0xbfb0000000000000, 32,
     "9.9999999999999993750000000000000e+14"},
    // the required results of the exact digits
    {"1e15", 0x430c6bf526340000, 0, 32, "1.0000000000000000000000000000000e+15"},
    {"minus_2.5e300", 0xfe4ddd4baa009303, 0, 32, "-2.5000000000000001312619006380110e+300"},
    {"minus_2.5e300_5_digits", 0xfe4ddd4baa009303, 0, 5, "-2.5000e+300"},
    {"minus_2.5e300_0_digits", 0xfe4ddd4baa009303, 0, 0, "-2.e+300"},
    {"1e20_minus_1", 0x4415af1d78b58c40, 0xbff0000000000000, 32, "9.9999999999999999999000000000000e+19"},
    {"smallest_subnormal", 0x0000000000000001, 0, 32, "4.9406564584124654417656879286822e-324"},
    {"largest_double", 0x7fefffffffffffff, 0, 32, "1.7976931348623157081452742373170e+308"},
    {"largest_double_and_half_ulp_below", 0x7fefffffffffffff, 0x7c8fffffffffffff, 32,
     "1.7976931348623158079372897140530e+308"},
    {"clamped_to_60", 0x3ff8000000000000, 0, 100,
     "1.50000000000000000000000000000000000000000000000000000000000"},
    // a pair that is not normalised is shown by its value
    {"unnormalised_one_plus_one", 0x3ff0000000000000, 0x3ff0000000000000, 3, "2.00"},
    {"halves_that_cancel_are_plus_zero", 0xbff0000000000000, 0x3ff0000000000000, 3, "0.00"},
    {"nan_low_half", 0x3ff0000000000000, kQNaN, 32, "nan"},
    {"infinite_low_half", 0x3ff0000000000000, kNegInf, 32, "-inf"},
    {"halves_overflowing_together", 0x7fefffffffffffff, 0x7fefffffffffffff, 5, "3.5953e+308"},
};

TEST(Format, KnownTexts) {
  for (const auto& c : k_format) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(text(pair_bits(c.hi, c.lo), c.digits), c.want);
  }
}

// The digits are the exact expansion of the value at every length (beyond the
// double-double's precision there is no nudge: the text is the exact tail).
TEST(Format, ExactDigitsAtEveryLength) {
  struct expansion {
    const char* name;
    uint64_t hi, lo;
    const char* digits;
    const char* exp;
  };
  const expansion cases[] = {
      {"smallest_subnormal", 1, 0, "494065645841246544176568792868221372365059802614324764425585", "e-324"},
      {"largest_double", 0x7fefffffffffffff, 0,
       "179769313486231570814527423731704356798070567525844996598917", "e+308"},
  };
  for (const auto& c : cases) {
    for (int d = 1; d <= 60; ++d) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(d));
      std::string want = std::string(1, c.digits[0]) + "." + std::string(c.digits + 1, d - 1) + c.exp;
      EXPECT_EQ(text(pair_bits(c.hi, c.lo), d), want);
    }
  }
  // 1/3 to double-double precision lies 1.0e-33 below 1/3: 32 digits show 1/3, 60 its tail
  EXPECT_EQ(text(pair_bits(0x3fd5555555555555, 0x3c75555555555555), 60),
            "0.33333333333333333333333333333333230617069632680754503681176");
}

TEST(Format, BufferIsCutLikeSnprintf) {
  char buf[8];
  tavrel one_and_half = tavrel_from_double(1.5);
  tavrel_to_string(buf, 5, one_and_half);
  EXPECT_STREQ(buf, "1.50");
  tavrel_to_string(buf, 1, one_and_half);
  EXPECT_STREQ(buf, "");

  std::memset(buf, 'x', sizeof buf);
  tavrel_to_string(buf, 0, one_and_half);
  tavrel_to_string_prec(nullptr, 128, one_and_half, 32);  // ignored
  EXPECT_EQ(std::string(buf, sizeof buf), "xxxxxxxx");
}

// The longest texts: sign, 60 digits, a three-digit exponent: 67 characters.
TEST(Format, LongestTextFitsIn128Bytes) {
  EXPECT_EQ(text(pair_bits(0x8000000000000001, 0), 60).size(), 67u);
  EXPECT_EQ(text(pair_bits(0xffefffffffffffff, 0xfc8fffffffffffff), 60).size(), 67u);
}

// ---------------------------------------------------------------------------------
// Parsing

struct parse_case {
  const char* name;
  const char* text;
  uint64_t hi, lo;
};

const parse_case k_parse[] = {
    {"tenth", "0.1", 0x3fb999999999999a, 0xbc5999999999999a},
    {"tenth_exponent_form", "1e-1", 0x3fb999999999999a, 0xbc5999999999999a},
    {"three_quarters_exact", "0.75", 0x3fe8000000000000, 0},
    {"half", "0.5", 0x3fe0000000000000, 0},
    {"two_and_half", "2.5", 0x4004000000000000, 0},
    {"123.25", "123.25", 0x405ed00000000000, 0},
    {"19_digit_integer_exact", "1234567890123456789", 0x43b12210f47de981, 0x4035000000000000},
    {"2^53_plus_1", "9007199254740993", 0x4340000000000000, 0x3ff0000000000000},
    {"31_digit_integer_exact", "1234567890123456789012345678901", 0x462f2a353f47450e, 0xc2cb5878c4c9e580},
    {"31_nines_exact", "9999999999999999999999999999999", 0x465f8def8808b024, 0x42f4b267fffffff0},
    {"1e23", "1e23", 0x44b52d02c7e14af6, 0x4160000000000000},
    {"1e23_in_digits", "100000000000000000000000", 0x44b52d02c7e14af6, 0x4160000000000000},
    {"pi_50_digits", "3.14159265358979323846264338327950288419716939937510", 0x400921fb54442d18,
     0x3ca1a62633145c07},
    {"45_digit_integer", "123456789012345678901234567890123456789012345", 0x491624db949eb59e,
     0x45bec3aa92ef5b7c},
    {"third_53_digits", "0.33333333333333333333333333333333333333333333333333333", 0x3fd5555555555555,
     0x3c75555555555555},
    {"51_digits_and_exponent", "123456789012345678901234567890123456789012345678901e-60", 0x3de0f7bfe5e2538b,
     0x3a59b632f4248100},
    {"1.5e308_finite", "1.5e308", 0x7feab36d48e1acf0, 0xfc651fad2e240084},
    {"1.3e308", "1.3e308", 0x7fe72409614c1e6a, 0xfc8e2d436398ddfa},
    {"2e308_overflows", "2e308", kPosInf, 0},
    {"1e400", "1e400", kPosInf, 0},
    {"minus_1e400", "-1e400", kNegInf, 0},
    {"1e-400_underflows", "1e-400", 0, 0},
    {"exponent_capped", "1e999999999", kPosInf, 0},
    {"negative_exponent_capped", "1e-999999999", 0, 0},
    {"smallest_subnormal", "5e-324", 0x0000000000000001, 0},
    {"below_half_the_smallest", "2e-324", 0, 0},
    {"subnormal", "2.5e-310", 0x00002e055c9a3f6c, kNegZero},
    {"point_moves_through_zeros", "0.0000000001e10", 0x3ff0000000000000, 0},
    {"dropped_zero_digits", "100000000000000000000000000000000000000000000000000e-50", 0x3ff0000000000000, 0},
    // grammar
    {"leading_space_and_sign", "  -0.5", 0xbfe0000000000000, 0},
    {"white_space_set", " \t\n\r7", 0x401c000000000000, 0},
    {"plus_point_five", "+.5", 0x3fe0000000000000, 0},
    {"trailing_point", "5.", 0x4014000000000000, 0},
    {"point_then_exponent", "1.e5", 0x40f86a0000000000, 0},
    {"leading_zeros", "007", 0x401c000000000000, 0},
    {"capital_exponent", "1E2", 0x4059000000000000, 0},
    {"comma_stops", "1,5", 0x3ff0000000000000, 0},
    {"exponent_without_digits", "1e", 0x3ff0000000000000, 0},
    {"exponent_sign_only_plus", "1e+", 0x3ff0000000000000, 0},
    {"exponent_sign_only_minus", "1e-", 0x3ff0000000000000, 0},
    {"second_point_stops", "1.5.5", 0x3ff8000000000000, 0},
    {"minus_zero_is_plus_zero", "-0", 0, 0},
    {"minus_zero_point_zero", "-0.0", 0, 0},
    {"lone_minus", "-", 0, 0},
    {"empty", "", 0, 0},
    {"letters", "abc", 0, 0},
    {"hex_stops_at_x", "0x10", 0, 0},
    {"two_signs", "+-5", 0, 0},
    {"space_after_sign", "- 5", 0, 0},
    {"vertical_tab_not_space", "\v5", 0, 0},
    {"form_feed_not_space", "\f5", 0, 0},
    {"point_exponent_no_digits", ".e5", 0, 0},
    {"nan", "nan", kQNaN, 0},
    {"minus_nan_is_nan", "-nan", kQNaN, 0},
    {"spaced_mixed_case_nan", "  NaN", kQNaN, 0},
    {"nan_prefix", "nanny", kQNaN, 0},
    {"minus_inf", "-Inf", kNegInf, 0},
    {"minus_infinity", "-infinity", kNegInf, 0},
    {"capital_inf", "INF", kPosInf, 0},
    {"n_alone", "n", 0, 0},
    {"in_alone", "in", 0, 0},
    {"na_alone", "na", 0, 0},
    {"nab_not_nan", "nab", 0, 0},
    {"capital_infinity", "INFINITY", kPosInf, 0},
    {"bracket_not_folded_to_a_letter", "[nf", 0, 0},  // '[' is 'Z' + 1
    {"word_after_white_space_and_sign", "\t+inF", kPosInf, 0},
};

TEST(Parse, KnownValues) {
  for (const auto& c : k_parse) {
    SCOPED_TRACE(c.name);
    EXPECT_BITS(tavrel_from_string(c.text), c.hi, c.lo);
  }
  EXPECT_BITS(tavrel_from_string(nullptr), kPosZero, kPosZero);
}

// Digits past the kept ones only move the point; long texts cost one pass.
TEST(Parse, LongTexts) {
  std::string one = "1" + std::string(100000, '0') + "e-100000";
  EXPECT_BITS(tavrel_from_string(one.c_str()), 0x3ff0000000000000, kPosZero);
  std::string tenth = "0." + std::string(400, '0') + "1e400";
  EXPECT_BITS(tavrel_from_string(tenth.c_str()), 0x3fb999999999999a, 0xbc5999999999999a);
  // A digit far past the kept ones still counts: 2^120 + 2^66 + 2^13 is a tie for the
  // low half (2^13 is half its last bit), broken upwards by any non-zero digit after it.
  const std::string tie = "1329227995784915946690783355118559232";
  EXPECT_BITS(tavrel_from_string(tie.c_str()), 0x4770000000000000, 0x4410000000000000);
  EXPECT_BITS(tavrel_from_string((tie + "." + std::string(1000, '0') + "1").c_str()), 0x4770000000000000,
              0x4410000000000001);
}

// Text written with 32 digits reads back within one unit of its 32nd digit, and the
// decimals people type print back as typed.
TEST(Parse, CommonDecimalsPrintBack) {
  const char* texts[] = {"0.1000000000000000000000000000000",     "0.3000000000000000000000000000000",
                         "123.45600000000000000000000000000",     "2.7182818284590452353602874713526",
                         "1.4142135623730950488016887242096",     "6.0221407600000000000000000000000e+23",
                         "1.6021766340000000000000000000000e-19", "-299792458.00000000000000000000000"};
  for (const char* t : texts) {
    SCOPED_TRACE(t);
    EXPECT_EQ(text(tavrel_from_string(t)), t);
  }
}

// ---------------------------------------------------------------------------------
// The 16-byte form

TEST(Bytes, LayoutIsHiThenLoInHostOrder) {
  uint8_t out[16];
  tavrel_to_bytes(out, tavrel_from_double(1.0));
  const uint8_t one[16] = {0, 0, 0, 0, 0, 0, 0xf0, 0x3f, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(std::memcmp(out, one, 16), 0);
  tavrel_to_bytes(out, pair_bits(0x3fb999999999999a, 0xbc5999999999999a));
  const uint8_t tenth[16] = {0x9a, 0x99, 0x99, 0x99, 0x99, 0x99, 0xb9, 0x3f,
                             0x9a, 0x99, 0x99, 0x99, 0x99, 0x99, 0x59, 0xbc};
  EXPECT_EQ(std::memcmp(out, tenth, 16), 0);
  EXPECT_BITS(tavrel_from_bytes(tenth), 0x3fb999999999999a, 0xbc5999999999999a);
}

TEST(Bytes, RoundTripKeepsEveryBit) {
  struct pair {
    const char* name;
    uint64_t hi, lo;
  };
  const pair pairs[] = {
      {"nan_payloads", 0x7ff4000000000123, 0xfff8000000000001},
      {"signed_zeros", kNegZero, kPosZero},
      {"negated_zero", kNegZero, kNegZero},
      {"unnormalised", 0x3ff0000000000000, 0x3ff0000000000000},
      {"infinity", kNegInf, kPosZero},
      {"subnormals", 0x0000000000000001, 0x800fffffffffffff},
  };
  alignas(16) uint8_t storage[40];
  for (const auto& p : pairs) {
    for (int offset : {0, 1, 7}) {  // no alignment needed
      SCOPED_TRACE(std::string(p.name) + " at offset " + std::to_string(offset));
      tavrel_to_bytes(storage + offset, pair_bits(p.hi, p.lo));
      EXPECT_BITS(tavrel_from_bytes(storage + offset), p.hi, p.lo);
    }
  }
}

TEST(Bytes, NullPointers) {
  tavrel_to_bytes(nullptr, tavrel_from_double(1.0));  // writes nothing, does not crash
  EXPECT_BITS(tavrel_from_bytes(nullptr), kPosZero, kPosZero);
}

// Near the subnormal range the low half can round to half an ulp of an odd high
// half; the reader returns the pair in the arithmetic's own form, so adding zero
// changes no bit and the negated text reads as the negated value.
TEST(Parse, ResultsAreInTheArithmeticsForm) {
  const char* texts[] = {"5e-308", "-5e-308", "2.5e-310", "1.5e-300", "0.1", "1e300"};
  for (const char* t : texts) {
    SCOPED_TRACE(t);
    tavrel x = tavrel_from_string(t);
    tavrel y = tavrel_add(x, tavrel_from_double(0.0));
    EXPECT_EQ(to_bits(hi_of(y)), to_bits(hi_of(x))) << show(x);
    EXPECT_EQ(lo_of(y), lo_of(x)) << show(x);  // a zero low half may differ in sign
  }
  tavrel neg = tavrel_from_string("-5e-308"), pos = tavrel_neg(tavrel_from_string("5e-308"));
  EXPECT_BITS(neg, to_bits(hi_of(pos)), to_bits(lo_of(pos)));
}

}  // namespace
