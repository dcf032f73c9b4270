// Streams and strict text input of orv::float128 and orv::complex128: operator<< under
// every floating-point format against printf's output for the same exact values (a
// double, and pairs whose sum a binary128 holds exactly, through libquadmath), padding,
// operator>> and its failbit, orv::parse and the explicit string constructor.
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <limits>
#include <random>
#include <sstream>
#include <string>

#include "tavrel/complex128.h"
#include "tavrel/float128.h"
#include "test_support.h"

// The reference writer of binary128 values: libquadmath for __float128, or the C
// library's printf where long double is binary128 (ARM64 Linux).
#if defined(TAVREL_TEST_HAVE_QUADMATH)
#include <quadmath.h>
#define BINARY128_WRITER 1
#define BINARY128_CONV(conv) "%.*Q" conv
#define BINARY128_SNPRINTF quadmath_snprintf
#elif LDBL_MANT_DIG == 113
#define BINARY128_WRITER 1
#define BINARY128_CONV(conv) "%.*L" conv
#define BINARY128_SNPRINTF std::snprintf
#endif

namespace {

using orv::float128;

template <class T>
std::string written(const T& x, std::ios_base::fmtflags flags, int precision, int width = 0,
                    char fill = ' ') {
  std::ostringstream os;
  os.flags(flags);
  os.precision(precision);
  os.width(width);
  os.fill(fill);
  os << x;
  return os.str();
}

const std::ios_base::fmtflags k_formats[] = {
    std::ios_base::fmtflags(),
    std::ios_base::fixed,
    std::ios_base::scientific,
    std::ios_base::showpos,
    std::ios_base::fixed | std::ios_base::showpoint,
    std::ios_base::scientific | std::ios_base::showpoint,
    std::ios_base::scientific | std::ios_base::uppercase | std::ios_base::showpos};

// A double as a pair with lo 0 is written as the double itself is written.
TEST(Float128Streams, DoublesAsTheStandardLibraryWritesThem) {
  const double values[] = {0.0,
                           -0.0,
                           1.0,
                           0.1,
                           1.0 / 3.0,
                           2.5,
                           0.5,
                           1.5,
                           1e-5,
                           123456.789,
                           9.5,
                           0.125,
                           999.9995,
                           0.00012345,
                           1e22,
                           1e23,
                           -2.5e-7,
                           1e300,
                           5e-324,
                           2.2250738585072014e-308,
                           1.7976931348623157e308,
                           0.05,
                           0.95,
                           99.5,
                           1e-4,
                           1e15,
                           123456789012345678.0,
                           INFINITY,
                           -INFINITY,
                           NAN};
  const int precisions[] = {0, 1, 2, 3, 6, 15, 17, 25, 40, 80, 400, -1};
  for (double d : values)
    for (auto flags : k_formats)
      for (int p : precisions) {
        SCOPED_TRACE(std::to_string(p) + " " + std::to_string((unsigned)flags));
        EXPECT_EQ(written(float128(d), flags, p), written(d, flags, p)) << std::hexfloat << d;
      }
  // hexfloat: the same text for normal doubles (a subnormal is written normalised)
  const double normal[] = {1.0, -0.1, 3.0e300, 1.0 / 3.0, 2.2250738585072014e-308, 0.0};
  for (double d : normal) {
    EXPECT_EQ(written(float128(d), std::ios_base::fixed | std::ios_base::scientific, 6),
              written(d, std::ios_base::fixed | std::ios_base::scientific, 6));
    EXPECT_EQ(
        written(float128(d), std::ios_base::fixed | std::ios_base::scientific | std::ios_base::uppercase, 6),
        written(d, std::ios_base::fixed | std::ios_base::scientific | std::ios_base::uppercase, 6));
  }
  EXPECT_EQ(written(float128(5e-324), std::ios_base::fixed | std::ios_base::scientific, 6), "0x1p-1074");
}

// Width, fill and adjustment as for a double.
TEST(Float128Streams, PaddingAsForADouble) {
  const std::ios_base::fmtflags adjust[] = {std::ios_base::fmtflags(), std::ios_base::left,
                                            std::ios_base::right, std::ios_base::internal};
  for (double d : {-1.5, 2.0, 0.0, -(double)INFINITY})
    for (auto a : adjust)
      for (auto f : {std::ios_base::fmtflags(), std::ios_base::showpos | std::ios_base::scientific,
                     std::ios_base::fixed | std::ios_base::scientific})
        EXPECT_EQ(written(float128(d), a | f, 3, 14, '*'), written(d, a | f, 3, 14, '*'));
  // the width is used up by one value
  std::ostringstream os;
  os << std::setw(6) << float128(1.0) << float128(2.0);
  EXPECT_EQ(os.str(), "     12");
}

#if defined(BINARY128_WRITER)
// Pairs whose exact sum a binary128 holds (at most 113 bits from the top one of hi to
// the last one of lo): written as libquadmath writes that binary128, digit for digit,
// at precisions far past what the pair carries.
TEST(Float128Streams, PairsAsLibquadmathWritesTheirExactSum) {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> expo(-40.0, 40.0), frac(-0.5, 0.5);
  // float128, not tavrel: a vector of the vector type would drop its alignment attribute
  std::vector<float128> pairs = {
      tavrel_from_hi_lo(1.0, 0x1p-60), tavrel_from_hi_lo(0x1p+60, 0.5), tavrel_from_hi_lo(0x1p+60, 1.5),
      tavrel_from_hi_lo(0x1p+60, -0.5), tavrel_from_hi_lo(1.0, -0x1p-100), orv::pi.data, orv::e.data,
      tavrel_from_string("0.1"), tavrel_from_string("2.5e-20"), tavrel_from_string("99999999999999999999.5"),
      tavrel_from_string("-0.00095"),
      // the ends of the range, and pairs that are not normalised
      std::numeric_limits<float128>::max().data, std::numeric_limits<float128>::lowest().data,
      tavrel_from_hi_lo(0x1p-969, 0x1p-1074), tavrel_from_hi_lo(-0x1.8p-1000, 0x1p-1074),
      tavrel_from_hi_lo(TAVREL_DBL_MAX, TAVREL_DBL_MAX), tavrel_from_hi_lo(1.0, 1.0),
      tavrel_from_hi_lo(0x1p-1074, 0x1p-1074), tavrel_from_hi_lo(1.0, -1.0)};
  for (int i = 0; i < 150; ++i) {
    const double hi = std::ldexp(1.0 + std::fabs(frac(rng)), (int)expo(rng)) * (i % 2 ? -1 : 1);
    const double lo = frac(rng) * std::ldexp(1.0, std::ilogb(hi) - 52);
    pairs.push_back(tavrel_from_hi_lo(hi + lo, lo - ((hi + lo) - hi)));
  }
  int compared = 0;
  for (const float128& pair : pairs) {
    const tavrel v = pair.data;
    const binary128 q = (binary128)hi_of(v) + (binary128)lo_of(v);
    if ((double)(q - hi_of(v)) != lo_of(v) || q - hi_of(v) - lo_of(v) != 0) continue;  // not exact
    for (int p : {0, 1, 5, 16, 31, 32, 33, 34, 45, 70}) {
      char want[2048];
      const char* conv[] = {BINARY128_CONV("f"), BINARY128_CONV("e"), BINARY128_CONV("g")};
      const std::ios_base::fmtflags ff[] = {std::ios_base::fixed, std::ios_base::scientific,
                                            std::ios_base::fmtflags()};
      for (int k = 0; k < 3; ++k) {
        BINARY128_SNPRINTF(want, sizeof want, conv[k], p, q);
        EXPECT_EQ(written(float128(v), ff[k], p), want) << show(v);
      }
    }
    ++compared;
  }
  EXPECT_GT(compared, 150);
}
#endif

// Ties at the last digit kept go to even, beyond the reach of a double: 2^60 + 0.5 and
// 2^60 + 1.5 are exact pairs.
TEST(Float128Streams, ExactTiesRoundToEven) {
  EXPECT_EQ(written(float128(tavrel_from_hi_lo(0x1p+60, 0.5)), std::ios_base::fixed, 0),
            "1152921504606846976");
  EXPECT_EQ(written(float128(tavrel_from_hi_lo(0x1p+60, 1.5)), std::ios_base::fixed, 0),
            "1152921504606846978");
  EXPECT_EQ(written(float128(tavrel_from_hi_lo(0x1p+60, -0.5)), std::ios_base::fixed, 0),
            "1152921504606846976");
  EXPECT_EQ(written(float128(tavrel_from_hi_lo(0x1p+60, 0.5)), std::ios_base::fixed, 1),
            "1152921504606846976.5");
  EXPECT_EQ(written(orv::pi, std::ios_base::fmtflags(), 32), "3.1415926535897932384626433832795");
}

// The exact expansion where it is easiest to get wrong: halves that cancel (+0, as the
// sum rounds), ties at the last digit kept, a rounding that carries into a new digit or
// decade, a subnormal low half far below a normal high one, halves that overflow together.
TEST(Float128Streams, ExactExpansionAtTheEdges) {
  const std::ios_base::fmtflags fixed = std::ios_base::fixed, sci = std::ios_base::scientific;
  struct expansion_case {
    const char* name;
    double hi, lo;
    std::ios_base::fmtflags flags;
    int precision;
    std::string want;
  };
  const expansion_case cases[] = {
      {"halves_that_cancel_fixed", -1.0, 1.0, fixed, 3, "0.000"},
      {"halves_that_cancel_scientific", -1.0, 1.0, sci, 2, "0.00e+00"},
      {"halves_that_cancel_showpos", -1.0, 1.0, fixed | std::ios_base::showpos, 1, "+0.0"},
      {"negative_zero_pair_keeps_its_sign", -0.0, 0.0, fixed, 1, "-0.0"},
      {"tie_to_even_scientific", 2.5, 0.0, sci, 0, "2e+00"},
      {"pair_tie_stays_even", 0x1p+60, 0.5, sci, 18, "1.152921504606846976e+18"},
      {"pair_tie_goes_to_even", 0x1p+60, 1.5, sci, 18, "1.152921504606846978e+18"},
      {"carry_into_a_new_digit", 1.0, -0x1p-60, fixed, 17, "1.00000000000000000"},
      {"carry_into_a_new_decade", 10.0, -0x1p-50, sci, 3, "1.000e+01"},
      {"subnormal_lo", 1.0, 0x1p-1074, fixed, 340, "1." + std::string(323, '0') + "49406564584124654"},
      {"subnormal_lo_hexfloat", 1.0, 0x1p-1074, fixed | sci, 0, "0x1." + std::string(268, '0') + "4p+0"},
      {"halves_overflowing_together", TAVREL_DBL_MAX, TAVREL_DBL_MAX, fixed, 0,
       "35953862697246314162905484746340871359614113505168999319783495360631452156005707752117911726553375634"
       "308"
       "09179070287649284686426537789283655369350934070750339720998211531025641524909801807786578881517370169"
       "102"
       "6788460916647380644589633161711866424669654959565240828944633747635436183859976250080805236824971673"
       "6"},
      {"halves_overflowing_together_scientific", TAVREL_DBL_MAX, TAVREL_DBL_MAX, sci, 5, "3.59539e+308"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(written(float128(tavrel_from_hi_lo(c.hi, c.lo)), c.flags, c.precision), c.want);
  }
}

// showpoint in the general form keeps the trailing zeros of the precision, also where
// rounding moves the value to the next decade (C's %#g; glibc's printf writes "1.e+02"
// for %#.2g of 99.5 there, which is why the comparison with doubles leaves this out).
TEST(Float128Streams, ShowpointInTheGeneralForm) {
  EXPECT_EQ(written(float128(99.5), std::ios_base::showpoint, 2), "1.0e+02");
  EXPECT_EQ(written(float128(9.96), std::ios_base::showpoint, 2), "10.");
  EXPECT_EQ(written(float128(0.5), std::ios_base::showpoint, 3), "0.500");
  EXPECT_EQ(written(float128(0.0), std::ios_base::showpoint, 3), "0.00");
}

// The text of max_digits10 significant digits reads back to the same pair for results
// of the arithmetic (whose lo is rarely far below its largest size), through operator>>
// and through parse.
TEST(Float128Streams, MaxDigits10RoundTrips) {
  std::mt19937_64 rng(5);
  std::uniform_real_distribution<double> u(-30.0, 30.0);
  float128 x(1.0);
  for (int i = 1; i < 2000; ++i) {
    const float128 y = (float128(std::exp(u(rng))) + float128(1.0) / float128(i * 7.0 + 0.5)) *
                       float128(std::exp(u(rng) * 8)) / float128(i * 3.0 + 1.0);
    for (auto ff : {std::ios_base::scientific, std::ios_base::fmtflags()}) {
      const std::string text = written(y, ff, std::numeric_limits<float128>::max_digits10);
      std::istringstream is(text);
      float128 back;
      is >> back;
      EXPECT_TRUE(!is.fail() && is.eof()) << text;
      EXPECT_BITS(back.data, to_bits(hi_of(y.data)), to_bits(lo_of(y.data)));
      const auto parsed = orv::parse(text);
      ASSERT_TRUE(parsed.has_value()) << text;
      EXPECT_BITS(parsed->data, to_bits(hi_of(y.data)), to_bits(lo_of(y.data)));
    }
    x = y;
  }
}

// operator>>: the value, failbit, and the first character left in the stream.
TEST(Float128Streams, ReadingSetsFailbitOnWhatIsNotANumber) {
  struct {
    const char* text;
    bool ok;
    int next;  // the character left, -1 for the end
  } cases[] = {
      {"1.5 x", true, ' '}, {"  42", true, -1},      {"-0", true, -1},     {".5", true, -1},
      {"5.", true, -1},     {"1e5x", true, 'x'},     {"1,5", true, ','},   {"+7e-2)", true, ')'},
      {"inf", true, -1},    {"-Infinity", true, -1}, {"NaN,", true, ','},  {"abc", false, 'a'},
      {"", false, -1},      {"-", false, -1},        {".", false, -1},     {"1e", false, -1},
      {"1e+", false, -1},   {"- 5", false, ' '},     {"infin", false, -1}, {"na", false, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::istringstream is(c.text);
    float128 x(99.0);
    is >> x;
    EXPECT_EQ(!is.fail(), c.ok);
    if (!c.ok && *c.text) {
      EXPECT_TRUE(x == 0.0);  // as for a double (at the end of the stream x is left alone)
    }
    is.clear();
    EXPECT_EQ(is.peek(), c.next == -1 ? std::char_traits<char>::eof() : c.next);
  }
  // the values: those of the strict parser
  for (const char* text :
       {"1.5", "-0", ".5", "+7e-2", "123456789012345678901234567890.5", "-Infinity", "1e-320"}) {
    std::istringstream is(text);
    float128 x;
    is >> x;
    const float128 want = *orv::parse(text);
    EXPECT_BITS(x.data, to_bits(hi_of(want.data)), to_bits(lo_of(want.data)));
  }
  // beyond the range: failbit and +-max, as for a double
  std::istringstream big("-1e400");
  float128 x;
  big >> x;
  EXPECT_TRUE(big.fail());
  EXPECT_TRUE(x == std::numeric_limits<float128>::lowest());
  // without skipws, leading space is not a number
  std::istringstream spaced(" 1");
  spaced >> std::noskipws >> x;
  EXPECT_TRUE(spaced.fail());
  // several values in a row
  std::istringstream row("1 2.5\n-3e1");
  float128 a, b, c;
  row >> a >> b >> c;
  EXPECT_TRUE(row && a == 1.0 && b == 2.5 && c == -30.0);
}

TEST(Float128Parse, WholeTextOrNothing) {
  for (const char* bad :
       {"abc",   "1,5",   "",     " 1",      "1 ",    "0x10", "1e",  "1e+", ".",  "-",   "+-1",
        "1.5.2", "1e5.5", "nanx", "infinit", "1_000", "\t2",  "2\n", "--1", "e5", ".e5", "1d"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(orv::parse(bad).has_value());
    EXPECT_THROW(float128{std::string_view(bad)}, std::invalid_argument);
  }
  for (const char* good : {"0", "1", "-1.5", "-0.1", "-1e-310", "+.5", "5.", "1e5", "1E-5", "0.1",
                           "123456789012345678901234567890", "1e400", "1e-400", "Inf", "-infinity", "nan",
                           "NaN", "0.75", "9007199254740993"}) {
    SCOPED_TRACE(good);
    const auto v = orv::parse(good);
    ASSERT_TRUE(v.has_value());
    // the value of the lenient reader, which the strict one only guards
    const tavrel want = tavrel_from_string(good);
    if (std::isnan(hi_of(want)))
      EXPECT_TRUE(orv::isnan(*v));
    else
      EXPECT_BITS(v->data, to_bits(hi_of(want)), to_bits(lo_of(want)));
    EXPECT_TRUE(float128(std::string_view(good)) == *v || orv::isnan(*v));
  }
  // "-0" keeps its sign here (the lenient reader gives +0)
  EXPECT_BITS(orv::parse("-0")->data, kNegZero, kPosZero);
  EXPECT_BITS(float128(std::string_view("-0.0e5")).data, kNegZero, kPosZero);
  // a std::string works through string_view
  const std::string s = "2.5";
  EXPECT_TRUE(float128(s) == 2.5);
}

TEST(Complex128Streams, WrittenAndReadAsStdComplex) {
  const orv::complex128 z(float128(1.5), -orv::pi);
  EXPECT_EQ(written(z, std::ios_base::fixed, 3), "(1.500,-3.142)");
  EXPECT_EQ(written(z, std::ios_base::fmtflags(), 6),
            written(std::complex<double>(1.5, -3.14159265358979), std::ios_base::fmtflags(), 6));
  EXPECT_EQ(written(orv::complex128(), std::ios_base::fmtflags(), 6, 10, '_'), "_____(0,0)");
  std::istringstream is("(1.5,-2) (3) 4 (1,2");
  orv::complex128 a, b, c, d;
  is >> a >> b >> c;
  EXPECT_TRUE(is && a.real() == 1.5 && a.imag() == -2.0 && b.real() == 3.0 && b.imag() == 0.0 &&
              c.real() == 4.0);
  is >> d;
  EXPECT_TRUE(is.fail());
  // the full precision survives a round trip
  std::ostringstream os;
  os << std::setprecision(std::numeric_limits<float128>::max_digits10) << orv::complex128(orv::pi, orv::e);
  std::istringstream back(os.str());
  back >> a;
  EXPECT_BITS(a.real().data, to_bits(hi_of(orv::pi.data)), to_bits(lo_of(orv::pi.data)));
  EXPECT_BITS(a.imag().data, to_bits(hi_of(orv::e.data)), to_bits(lo_of(orv::e.data)));
}

}  // namespace
