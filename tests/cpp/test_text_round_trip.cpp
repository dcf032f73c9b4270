// Decimal text round trips: the 60-digit text of finite values read back, and inputs
// found by the fuzz targets in fuzz/ (kept there as corpus files too).
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "tavrel/tavrel_io.h"
#include "test_support.h"

namespace {

// hi + lo in binary128: exact when the halves are at most 112 bits apart, and
// within 2^-113 relative otherwise, far below the bounds checked here.
binary128 value_of(tavrel x) { return (binary128)hi_of(x) + (binary128)lo_of(x); }

binary128 abs128(binary128 v) { return v < 0 ? -v : v; }

std::string text60(tavrel x) {
  char buf[128];
  tavrel_to_string_prec(buf, sizeof buf, x, 60);
  return buf;
}

// The 60-digit text is within 10^-59 relative of x and the reader returns the nearest
// double-double (2^-106 relative, 2^-1075 absolute where lo runs out of room), so
// the value read back is within 2^-104 relative plus the smallest subnormal. The
// difference is formed in binary128 from the four halves: exact for the high halves
// (they are within a factor two), within 2^-113 relative for the low ones.
void expect_reads_back(tavrel x) {
  std::string t = text60(x);
  tavrel r = tavrel_from_string(t.c_str());
  binary128 diff = ((binary128)hi_of(r) - (binary128)hi_of(x)) + ((binary128)lo_of(r) - (binary128)lo_of(x));
  binary128 bound = abs128(value_of(x)) * (binary128)0x1p-104 + (binary128)0x1p-1074;
  EXPECT_TRUE(std::isfinite(hi_of(r)) && abs128(diff) <= bound)
      << show(x) << "\ntext " << t << "\nread " << show(r);
}

TEST(TextRoundTrip, SixtyDigitTextReadsBackWithin2Pow104) {
  const tavrel edges[] = {
      pair_bits(0x0000000000000001, kPosZero),  // smallest subnormal
      pair_bits(0x000fffffffffffff, kPosZero),  // largest subnormal
      pair_bits(0x0010000000000000, kPosZero),  // smallest normal
      pair_bits(0x0031fa182c40c60d, 0x0000000000000002),  // lo half an ulp, subnormal
      pair_bits(0x7fefffffffffffff, 0x7c8fffffffffffff),  // just below 2^1024 - 2^970
      pair_bits(0xffefffffffffffff, 0xfc8fffffffffffff),
      pair_bits(0x430c6bf526340000, 0xbfb0000000000000),  // 1e15 - 1/16: scientific, below 1e15
      pair_bits(0x3f1a36e2eb1c432d, 0xbb8db3bd53da6e22),  // just below 1e-4
      pair_bits(0x44b52d02c7e14af6, 0x4160000000000000),  // 10^23 exactly
      pair_bits(0x400921fb54442d18, 0x3ca1a62633145c07),  // pi
      pair_bits(0x3fb999999999999a, 0xbc5999999999999a),  // 0.1
      pair_bits(0x4415af1d78b58c40, 0xbff0000000000000),  // 1e20 - 1
  };
  for (tavrel x : edges) expect_reads_back(x);

  // Normalised pairs over the whole exponent range, subnormal hi included.
  std::mt19937_64 rng(20240607);
  std::uniform_real_distribution<double> mant(1.0, 2.0), frac(-1.0, 1.0);
  std::uniform_int_distribution<int> expo(-1074, 1023);
  for (int i = 0; i < 3000; ++i) {
    double hi = std::ldexp(mant(rng), expo(rng)) * (rng() & 1 ? -1.0 : 1.0);
    if (std::isinf(hi)) continue;
    double lo = hi * frac(rng) * 0x1p-54;  // below half an ulp of hi
    expect_reads_back(tavrel_from_hi_lo(hi, lo));
  }
}

// Texts the fuzz target fuzz_from_string reported. Each reads as the double-double
// nearest its value (compared by value: at |lo| exactly half an ulp of hi the same
// number has two pairs), with |lo| at most half an ulp of hi.
TEST(TextRoundTrip, FuzzFoundTextsReadAsTheNearestValue) {
  struct text_case {
    const char* text;
    uint64_t hi, lo;  // the nearest pair: hi = RN(v), lo = RN(v - hi)
  };
  const text_case cases[] = {
      // lo rounds to exactly half an ulp of an odd hi just above the subnormals
      {"0.000000000000000000000000001000000000000000000123456789012345678901234567890"
       "123456781e-280",
       0x0031fa182c40c60d, 0x0000000000000002},
      {"5e-308", 0x0021fa182c40c60d, 0x0000000000000001},
      // the same, negative: the sign is applied by subtracting from +0
      {"-5e-308", 0x8021fa182c40c60d, 0x8000000000000001},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    tavrel r = tavrel_from_string(c.text);
    tavrel want = pair_bits(c.hi, c.lo);
    EXPECT_TRUE(value_of(r) == value_of(want)) << show(r) << " vs " << show(want);
    EXPECT_LE(std::fabs(lo_of(r)), std::ldexp(1.0, std::ilogb(hi_of(r)) - 53)) << show(r);
  }
}

}  // namespace

namespace {

// Unnormalised pairs of huge halves that the fuzz target fuzz_to_string reported
// printing digits that were not those of hi + lo:
//  * (-0x1.7ffffffffffffp+1022, DBL_MAX): a renormalising two-sum whose
//    intermediate overflowed and made lo NaN;
//  * halves whose sum passes the largest double with hi many decades below lo, where
//    the decade was guessed from hi.
TEST(TextRoundTrip, HugeUnnormalisedPairsPrintTheirExactSum) {
  struct text_case {
    uint64_t hi, lo;
    const char* text;  // hi + lo is an integer; its first 32 digits
  };
  const text_case cases[] = {
      {0xffd7ffffffffffff, 0x7fefffffffffffff, "1.1235582092889473425388002675071e+308"},
      {0x7e5effffffefffff, 0x7feffffffffffffa, "1.7976931867635128645729359130328e+308"},
  };
  for (const auto& c : cases) {
    char buf[128];
    tavrel_to_string(buf, sizeof buf, pair_bits(c.hi, c.lo));
    EXPECT_STREQ(buf, c.text) << show(pair_bits(c.hi, c.lo));
  }
}

}  // namespace
