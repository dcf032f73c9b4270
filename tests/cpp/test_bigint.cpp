// The exact integers (tavrel_bigint.h) and the exact decimal expansion (tavrel_decimal.h)
// against Python's integers: tests/data/bigint_reference.txt, written by
// tools/gen_bigint_reference.py, lists operands and results (the fields of each
// operation are described there); the split of a double against frexp; and the few
// contracts that a reference row does not show (zeros past the expansion, a full buffer).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tavrel/tavrel_decimal.h"
#include "test_support.h"

#ifndef TAVREL_TEST_DATA_DIR
#error "TAVREL_TEST_DATA_DIR must name the tests/data directory"
#endif

namespace {

_tavrel_big big_of(const std::string& hex) {
  _tavrel_big a;
  a.n = 0;
  for (char c : hex) {
    const int d = c <= '9' ? c - '0' : c - 'a' + 10;
    _tavrel_big_shl(&a, 4);
    _tavrel_big_add_shifted(&a, (uint64_t)d, 0);
  }
  return a;
}

// The value in hexadecimal, or a note that the top word is zero (n not the length).
std::string hex_of(const _tavrel_big& a) {
  static const char* digits = "0123456789abcdef";
  if (a.n < 0 || (a.n > 0 && a.w[a.n - 1] == 0)) return "not trimmed";
  std::string s;
  for (int i = a.n - 1; i >= 0; --i)
    for (int k = 28; k >= 0; k -= 4) s.push_back(digits[(a.w[i] >> k) & 15]);
  const size_t first = s.find_first_not_of('0');
  return first == std::string::npos ? "0" : s.substr(first);
}

double double_of(const std::string& hex) { return from_bits(std::strtoull(hex.c_str(), nullptr, 16)); }

// The rows of the reference file by operation, each as its fields after the name.
const std::map<std::string, std::vector<std::vector<std::string>>>& reference() {
  static const auto rows = [] {
    std::map<std::string, std::vector<std::vector<std::string>>> r;
    std::ifstream in(std::string(TAVREL_TEST_DATA_DIR) + "/bigint_reference.txt");
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream fields(line);
      std::string op, f;
      fields >> op;
      std::vector<std::string> v;
      while (fields >> f) v.push_back(f);
      r[op].push_back(v);
    }
    return r;
  }();
  return rows;
}

const std::vector<std::vector<std::string>>& rows(const char* op) {
  static const std::vector<std::vector<std::string>> none;
  const auto it = reference().find(op);
  return it == reference().end() ? none : it->second;
}

std::string trace(const char* op, const std::vector<std::string>& row) {
  std::string s = op;
  for (const auto& f : row) s += " " + (f.size() > 40 ? f.substr(0, 40) + "..." : f);
  return s;
}

// The digits written and the zeros counted, as one string ("-" for zero, as the file has it).
std::string with_zeros(const char* buf, int len, int64_t zeros) {
  if (len == 0) return "-";
  return std::string(buf, (size_t)len) + std::string((size_t)zeros, '0');
}

// ---------------------------------------------------------------------------------
// The integer type

TEST(Bigint, SumsDifferencesAndComparison) {
  ASSERT_FALSE(rows("add").empty()) << "tests/data/bigint_reference.txt not read";
  for (const auto& r : rows("add")) {
    SCOPED_TRACE(trace("add", r));
    _tavrel_big a = big_of(r[0]), b = big_of(r[1]);
    _tavrel_big_add(&a, &b);
    EXPECT_EQ(hex_of(a), r[2]);
  }
  for (const auto& r : rows("sub")) {
    SCOPED_TRACE(trace("sub", r));
    _tavrel_big a = big_of(r[0]), b = big_of(r[1]);
    _tavrel_big_sub(&a, &b);
    EXPECT_EQ(hex_of(a), r[2]);
  }
  for (const auto& r : rows("cmp")) {
    SCOPED_TRACE(trace("cmp", r));
    const _tavrel_big a = big_of(r[0]), b = big_of(r[1]);
    EXPECT_EQ(_tavrel_big_cmp(&a, &b), std::atoi(r[2].c_str()));
  }
  for (const auto& r : rows("add_shifted")) {
    SCOPED_TRACE(trace("add_shifted", r));
    _tavrel_big a = big_of(r[0]);
    _tavrel_big_add_shifted(&a, std::strtoull(r[1].c_str(), nullptr, 16), std::atoi(r[2].c_str()));
    EXPECT_EQ(hex_of(a), r[3]);
  }
  for (const auto& r : rows("sub_shifted")) {
    SCOPED_TRACE(trace("sub_shifted", r));
    _tavrel_big a = big_of(r[0]);
    _tavrel_big_sub_shifted(&a, std::strtoull(r[1].c_str(), nullptr, 16), std::atoi(r[2].c_str()));
    EXPECT_EQ(hex_of(a), r[3]);
  }
}

TEST(Bigint, ProductsAndQuotientsByAWord) {
  for (const auto& r : rows("mul_add")) {
    SCOPED_TRACE(trace("mul_add", r));
    _tavrel_big a = big_of(r[0]);
    _tavrel_big_mul_add(&a, (uint32_t)std::strtoul(r[1].c_str(), nullptr, 16),
                        (uint32_t)std::strtoul(r[2].c_str(), nullptr, 16));
    EXPECT_EQ(hex_of(a), r[3]);
  }
  for (const auto& r : rows("div_small")) {
    SCOPED_TRACE(trace("div_small", r));
    _tavrel_big a = big_of(r[0]);
    const uint32_t rem = _tavrel_big_div_small(&a, (uint32_t)std::strtoul(r[1].c_str(), nullptr, 16));
    EXPECT_EQ(hex_of(a), r[2]);
    EXPECT_EQ(rem, (uint32_t)std::strtoul(r[3].c_str(), nullptr, 16));
  }
}

TEST(Bigint, ShiftsAndWhatTheyDrop) {
  for (const auto& r : rows("shl")) {
    SCOPED_TRACE(trace("shl", r));
    _tavrel_big a = big_of(r[0]);
    _tavrel_big_shl(&a, std::atoi(r[1].c_str()));
    EXPECT_EQ(hex_of(a), r[2]);
  }
  for (const auto& r : rows("shr")) {
    SCOPED_TRACE(trace("shr", r));
    _tavrel_big a = big_of(r[0]);
    EXPECT_EQ(_tavrel_big_shr(&a, std::atoi(r[1].c_str())), std::atoi(r[3].c_str()));
    EXPECT_EQ(hex_of(a), r[2]);
  }
  for (const auto& r : rows("bits")) {
    SCOPED_TRACE(trace("bits", r));
    const _tavrel_big a = big_of(r[0]);
    EXPECT_EQ(_tavrel_big_bitlen(&a), std::atoi(r[2].c_str()));
    EXPECT_EQ(_tavrel_big_bits64(&a, std::atoi(r[1].c_str())), std::strtoull(r[3].c_str(), nullptr, 16));
  }
}

TEST(Bigint, PowersOfFiveAndTen) {
  for (const char* op : {"mul_pow5", "mul_pow10"}) {
    for (const auto& r : rows(op)) {
      SCOPED_TRACE(trace(op, r));
      _tavrel_big a = big_of(r[0]);
      const int k = std::atoi(r[1].c_str());
      if (op[7] == '5')
        _tavrel_big_mul_pow5(&a, k);
      else
        _tavrel_big_mul_pow10(&a, k);
      EXPECT_EQ(hex_of(a), r[2]);
    }
  }
  for (const char* op : {"div_pow5", "div_pow10"}) {
    for (const auto& r : rows(op)) {
      SCOPED_TRACE(trace(op, r));
      _tavrel_big a = big_of(r[0]);
      const int k = std::atoi(r[1].c_str());
      const int lost = op[7] == '5' ? _tavrel_big_div_pow5(&a, k) : _tavrel_big_div_pow10(&a, k);
      EXPECT_EQ(hex_of(a), r[2]);
      EXPECT_EQ(lost, std::atoi(r[3].c_str()));
    }
  }
}

// Knuth's algorithm D as fmod uses it: operands up to 2^2100, divisors of one word, of
// the dividend's length and in between.
TEST(Bigint, LongDivisionRemainder) {
  ASSERT_FALSE(rows("mod").empty());
  for (const auto& r : rows("mod")) {
    SCOPED_TRACE(trace("mod", r));
    _tavrel_big u = big_of(r[0]);
    const _tavrel_big v = big_of(r[1]);
    _tavrel_big_mod(&u, &v);
    EXPECT_EQ(hex_of(u), r[2]);
  }
}

TEST(Bigint, DecimalDigits) {
  char buf[_tavrel_decimal_max_digits];
  for (const auto& r : rows("decimal")) {
    SCOPED_TRACE(trace("decimal", r));
    _tavrel_big a = big_of(r[0]);
    const int len = _tavrel_big_to_decimal(&a, buf, (int)sizeof buf);
    EXPECT_EQ(with_zeros(buf, len, 0), r[1]);
  }
  // more digits than the buffer holds: cap + 1, whatever the count
  _tavrel_big ten_digits = big_of("2540be3ff");  // 9999999999
  EXPECT_EQ(_tavrel_big_to_decimal(&ten_digits, buf, 9), 10);
  _tavrel_big nine = big_of("3b9ac9ff");  // 999999999 fits exactly
  EXPECT_EQ(_tavrel_big_to_decimal(&nine, buf, 9), 9);
}

// The nearest double of (a + f) 2^scale (subnormal, overflowing, ties) and the rest that
// fmod takes as its low half.
TEST(Bigint, NearestDoubleAndRest) {
  ASSERT_FALSE(rows("to_double").empty());
  for (const auto& r : rows("to_double")) {
    SCOPED_TRACE(trace("to_double", r));
    const _tavrel_big a = big_of(r[0]);
    const int scale = std::atoi(r[1].c_str()), sticky = std::atoi(r[2].c_str());
    _tavrel_big rest;
    int rest_neg = 0;
    const double d = _tavrel_big_to_double(&a, scale, sticky, sticky ? nullptr : &rest, &rest_neg);
    EXPECT_EQ(to_bits(d), to_bits(double_of(r[3])));
    if (!sticky && std::isfinite(d)) {
      EXPECT_EQ(hex_of(rest), r[4]);
      EXPECT_EQ(rest_neg, std::atoi(r[5].c_str()));
    }
  }
}

// |hi + lo| as an integer times 2^scale, for every kind of pair: normalised, cancelling,
// with a subnormal or a zero half, |lo| above |hi|; at the pair's own scale and below it.
TEST(Bigint, PairsAsIntegers) {
  ASSERT_FALSE(rows("pair").empty());
  for (const auto& r : rows("pair")) {
    SCOPED_TRACE(trace("pair", r));
    _tavrel_big a;
    const int neg = _tavrel_big_of_pair(&a, double_of(r[0]), double_of(r[1]), std::atoi(r[2].c_str()));
    EXPECT_EQ(hex_of(a), r[3]);
    EXPECT_EQ(neg, std::atoi(r[4].c_str()));
  }
  // zeros on a coarse grid (fmod's x = 0 beside a y of large last bit): zero, no shift
  _tavrel_big z;
  EXPECT_EQ(_tavrel_big_of_pair(&z, -0.0, 0.0, 200), 1);
  EXPECT_EQ(z.n, 0);
}

// The one split of a double: frexp's fraction times 2^53 and its exponent less 53, the
// sign bit, for normal and subnormal doubles and zeros.
TEST(SplitDouble, AgreesWithFrexp) {
  std::mt19937_64 rng(3);
  std::vector<double> values = {1.0,
                                -1.0,
                                0.5,
                                5e-324,
                                -5e-324,
                                2.2250738585072014e-308,
                                2.225073858507201e-308,
                                1.7976931348623157e308,
                                0x1p-1060,
                                3.0 * 0x1p-1074};
  for (int i = 0; i < 2000; ++i) {
    const double d = from_bits(rng());
    if (std::isfinite(d)) values.push_back(d);
  }
  for (double d : values) {
    SCOPED_TRACE(show(tavrel_from_double(d)));
    uint64_t m;
    int e;
    EXPECT_EQ(_tavrel_split_double(d, &m, &e), std::signbit(d) ? 1 : 0);
    int fe;
    const double f = std::frexp(std::fabs(d), &fe);
    EXPECT_EQ(m, (uint64_t)std::ldexp(f, 53));
    EXPECT_EQ(e, fe - 53);
  }
  for (double z : {0.0, -0.0}) {
    uint64_t m = 7;
    int e = 7;
    EXPECT_EQ(_tavrel_split_double(z, &m, &e), std::signbit(z) ? 1 : 0);
    EXPECT_EQ(m, 0u);
    EXPECT_EQ(e, 0);
  }
}

// ---------------------------------------------------------------------------------
// The exact decimal expansion

TEST(Decimal, DigitsRoundedAtAnyPosition) {
  ASSERT_FALSE(rows("digits").empty());
  char buf[_tavrel_decimal_max_digits];
  for (const auto& r : rows("digits")) {
    SCOPED_TRACE(trace("digits", r));
    _tavrel_exact x;
    _tavrel_exact_of_pair(&x, double_of(r[0]), double_of(r[1]));
    int64_t zeros = -1;
    const int len = _tavrel_decimal_digits(&x, std::atoll(r[2].c_str()), std::atoi(r[3].c_str()), buf,
                                           (int)sizeof buf, &zeros);
    ASSERT_LE(len, (int)sizeof buf);
    EXPECT_EQ(with_zeros(buf, len, zeros), r[4]);
  }
  for (const auto& r : rows("nudged")) {
    SCOPED_TRACE(trace("nudged", r));
    _tavrel_exact x;
    _tavrel_exact_of_pair(&x, double_of(r[0]), double_of(r[1]));
    _tavrel_exact_add_pow2(&x, std::atoi(r[2].c_str()));
    int64_t zeros = -1;
    const int len =
        _tavrel_decimal_digits(&x, std::atoi(r[3].c_str()), _tavrel_round_down, buf, (int)sizeof buf, &zeros);
    EXPECT_EQ(with_zeros(buf, len, zeros), r[4]);
  }
}

TEST(Decimal, LeadingDigitsAndTheirExponent) {
  ASSERT_FALSE(rows("leading").empty());
  char buf[_tavrel_decimal_max_digits];
  for (const auto& r : rows("leading")) {
    SCOPED_TRACE(trace("leading", r));
    _tavrel_exact x;
    _tavrel_exact_of_pair(&x, double_of(r[0]), double_of(r[1]));
    int64_t zeros = -1;
    int exp10 = 0;
    const int len = _tavrel_decimal_leading(&x, std::atoll(r[2].c_str()), std::atoi(r[3].c_str()), buf,
                                            (int)sizeof buf, &zeros, &exp10);
    EXPECT_EQ(with_zeros(buf, len, zeros), r[4]);
    EXPECT_EQ(exp10, std::atoi(r[5].c_str()));
  }
}

// Past the expansion's last digit the zeros are counted, not written, however far.
TEST(Decimal, ZerosPastTheExpansionAreCounted) {
  char buf[_tavrel_decimal_max_digits];
  _tavrel_exact x;
  _tavrel_exact_of_pair(&x, 0.5, 0.0);
  int64_t zeros = 0;
  EXPECT_EQ(_tavrel_decimal_digits(&x, 1000000000, _tavrel_round_half_even, buf, (int)sizeof buf, &zeros), 1);
  EXPECT_EQ(buf[0], '5');
  EXPECT_EQ(zeros, 999999999);
  int exp10 = 0;
  EXPECT_EQ(_tavrel_decimal_leading(&x, 3000000000LL, _tavrel_round_half_even, buf, (int)sizeof buf, &zeros,
                                    &exp10),
            1);
  EXPECT_EQ(zeros, 2999999999LL);
  EXPECT_EQ(exp10, -1);
  // a cap too small for the digits is reported as cap + 1
  _tavrel_exact_of_pair(&x, 0x1p-1074, 0.0);
  EXPECT_EQ(_tavrel_decimal_digits(&x, 1074, _tavrel_round_down, buf, 100, &zeros), 101);
}

// The sign of the exact value: that of the larger half; a zero is negative only as the
// pair (-0, +-0), so halves that cancel give +0 in every text (the stream, format(),
// tavrel_to_string).
TEST(Decimal, SignOfTheExactValue) {
  struct sign_case {
    const char* name;
    double hi, lo;
    int negative;
  } cases[] = {
      {"cancelling_minus_one_one", -1.0, 1.0, 0},
      {"cancelling_one_minus_one", 1.0, -1.0, 0},
      {"negative_zero_pair", -0.0, 0.0, 1},
      {"negative_zeros", -0.0, -0.0, 1},
      {"zero_then_negative_zero", 0.0, -0.0, 0},
      {"lo_above_hi", 1.0, -3.0, 1},
      {"negative_hi", -2.0, 1e-20, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    _tavrel_exact x;
    _tavrel_exact_of_pair(&x, c.hi, c.lo);
    EXPECT_EQ(x.negative, c.negative);
  }
}

}  // namespace
