// orv::float128 in generic code: std::numeric_limits, a double or an integer on either
// side of the operators, the explicit conversions, to_string(digits) and unary plus.
#include <cmath>
#include <climits>
#include <limits>
#include <string_view>
#include <type_traits>
#include <utility>

#include "tavrel/float128.h"
#include "test_support.h"

namespace {

using orv::float128;
using L = std::numeric_limits<float128>;

static_assert(L::is_specialized && L::is_signed && !L::is_integer && !L::is_exact, "a floating type");
static_assert(L::digits == 106 && L::digits10 == 31 && L::max_digits10 == 37 && L::radix == 2,
              "double-double");
static_assert(L::min_exponent == -968 && L::max_exponent == 1024 && L::min_exponent10 == -291 &&
                  L::max_exponent10 == 308,
              "exponent range");
static_assert(L::has_infinity && L::has_quiet_NaN && L::has_denorm == std::denorm_present, "special values");
static_assert(std::numeric_limits<const float128>::digits == 106, "cv-qualified too");
// usable in constant expressions, as generic code may need
constexpr float128 k_limits[] = {L::epsilon(),   L::min(),         L::max(),
                                 L::lowest(),    L::denorm_min(),  L::infinity(),
                                 L::quiet_NaN(), L::round_error(), L::signaling_NaN()};
static_assert(sizeof(k_limits) == 9 * 16, "");

// the mixed operators resolve without ambiguity, to float128 and bool
static_assert(std::is_same<decltype(2.0 * std::declval<float128>()), float128>::value, "");
static_assert(std::is_same<decltype(std::declval<float128>() / 3), float128>::value, "");
static_assert(std::is_same<decltype(1 - std::declval<const float128&>()), float128>::value, "");
static_assert(std::is_same<decltype(0.5f < std::declval<float128>()), bool>::value, "");
static_assert(std::is_same<decltype(std::declval<float128>() != 7LL), bool>::value, "");
static_assert(std::is_same<decltype(+std::declval<float128>()), float128>::value, "");
// text converts only explicitly, and float128(0) still means the double 0
static_assert(std::is_constructible<float128, const char*>::value, "");
static_assert(!std::is_convertible<const char*, float128>::value, "");
static_assert(!std::is_convertible<std::string_view, float128>::value, "");
static_assert(std::is_convertible<int, float128>::value, "");

static_assert(!std::is_convertible<float128, double>::value, "conversion to double is explicit");
static_assert(std::is_constructible<double, float128>::value, "and exists");
static_assert(std::is_constructible<long long, float128>::value, "");

TEST(Float128Limits, ValuesHaveTheirBits) {
  EXPECT_BITS(L::epsilon().data, to_bits(0x1p-104), kPosZero);
  EXPECT_BITS(L::min().data, to_bits(0x1p-969), kPosZero);
  EXPECT_BITS(L::max().data, 0x7fefffffffffffff, to_bits(0x1p+970 - 0x1p+917));
  EXPECT_BITS(L::lowest().data, 0xffefffffffffffff, to_bits(-(0x1p+970 - 0x1p+917)));
  EXPECT_BITS(L::denorm_min().data, 0x0000000000000001, kPosZero);
  EXPECT_BITS(L::infinity().data, kPosInf, kPosZero);
  EXPECT_BITS(L::quiet_NaN().data, kQNaN, kPosZero);
  EXPECT_TRUE(std::isnan(hi_of(L::signaling_NaN().data)));
  EXPECT_BITS(L::round_error().data, 0x3ff0000000000000, kPosZero);
}

// What the limits claim holds for the arithmetic.
TEST(Float128Limits, AgreeWithTheArithmetic) {
  const float128 one(1.0), eps = L::epsilon(), max = L::max();
  // 1 + eps is a different value and the pair keeps every bit of it
  EXPECT_TRUE(one + eps > one);
  EXPECT_BITS((one + eps).data, 0x3ff0000000000000, to_bits(0x1p-104));
  // max is a normalised pair (hi + lo rounds to hi), finite, and nothing fits above it:
  // adding half its last bit overflows
  EXPECT_EQ(hi_of(max.data) + lo_of(max.data), hi_of(max.data));
  EXPECT_FALSE(orv::isinf(max));
  EXPECT_TRUE(orv::isinf(max + float128(0x1p+916)));
  EXPECT_TRUE(orv::isinf(max * 2.0));
  EXPECT_TRUE(L::lowest() == -max);
  // from min up a pair holds 106 bits: 1 + 2^-105 scaled to min keeps its last bit,
  // scaled to min / 2 it loses it
  const float128 x = tavrel_from_hi_lo(1.0, 0x1p-105);
  EXPECT_BITS((x * L::min()).data, to_bits(0x1p-969), 0x0000000000000001);
  EXPECT_TRUE((x * L::min()) * 0x1p+969 == x);
  EXPECT_FALSE((x * (L::min() * 0.5)) * 0x1p+969 * 2.0 == x);
  EXPECT_TRUE(orv::isinf(L::infinity()) && L::infinity() > max);
  EXPECT_TRUE(orv::isnan(L::quiet_NaN()));
  EXPECT_TRUE(L::denorm_min() > 0.0 && L::denorm_min() / 2.0 == 0.0);
}

// digits10 decimal digits survive text -> value -> text.
TEST(Float128Limits, Digits10SurviveARoundTrip) {
  const char* decimals[] = {"1.234567890123456789012345678901", "9.999999999999999999999999999999e+200",
                            "1.000000000000000000000000000001", "3.141592653589793238462643383279e-250",
                            "777777777777777.7777777777777777", "9.000000000000000000000000000001e-290"};
  for (const char* text : decimals) {
    const float128 x = tavrel_from_string(text);
    EXPECT_EQ(to_string(x, L::digits10), text);
  }
}

// Generic code written for double works unchanged, with the tolerance of the type.
template <class T>
T newton_sqrt(T a) {
  using std::fabs;
  T x = a;
  for (int i = 0; i < 100; ++i) {
    T next = (x + a / x) / 2;
    if (abs(next - x) <= std::numeric_limits<T>::epsilon() * next) return next;
    x = next;
  }
  return T(0);  // no convergence
}

TEST(Float128Limits, GenericCodeConverges) {
  EXPECT_TRUE(std::fabs(newton_sqrt(2.0) - std::sqrt(2.0)) <= 2.3e-16);
  const float128 r = newton_sqrt(float128(2.0));
  EXPECT_TRUE(orv::abs(r - orv::sqrt2) <= 4 * L::epsilon()) << r.to_string();
}

// Each mixed overload computes what the member operator computes on float128(d).
TEST(Float128Mixed, DoubleOrIntegerOnEitherSide) {
  const float128 x = tavrel_from_hi_lo(0x1.5555555555555p-2, 0x1.5555555555555p-56);  // 1/3
  const double ds[] = {2.0, 0.1, -3.5, 1e300, 0.0};
  for (double d : ds) {
    SCOPED_TRACE(d);
    const float128 f(d);
    EXPECT_BITS((x + d).data, to_bits(hi_of((x + f).data)), to_bits(lo_of((x + f).data)));
    EXPECT_BITS((x - d).data, to_bits(hi_of((x - f).data)), to_bits(lo_of((x - f).data)));
    EXPECT_BITS((x * d).data, to_bits(hi_of((x * f).data)), to_bits(lo_of((x * f).data)));
    EXPECT_BITS((x / d).data, to_bits(hi_of((x / f).data)), to_bits(lo_of((x / f).data)));
    EXPECT_BITS((d + x).data, to_bits(hi_of((f + x).data)), to_bits(lo_of((f + x).data)));
    EXPECT_BITS((d - x).data, to_bits(hi_of((f - x).data)), to_bits(lo_of((f - x).data)));
    EXPECT_BITS((d * x).data, to_bits(hi_of((f * x).data)), to_bits(lo_of((f * x).data)));
    EXPECT_BITS((d / x).data, to_bits(hi_of((f / x).data)), to_bits(lo_of((f / x).data)));
    EXPECT_EQ(x < d, x < f);
    EXPECT_EQ(d < x, f < x);
    EXPECT_EQ(d <= x, f <= x);
    EXPECT_EQ(d >= x, f >= x);
    EXPECT_EQ(d > x, f > x);
    EXPECT_EQ(d == x, f == x);
    EXPECT_EQ(d != x, f != x);
  }
  // integers convert through double: 2 * x is 2.0 * x
  EXPECT_BITS((2 * x).data, to_bits(hi_of((float128(2.0) * x).data)),
              to_bits(lo_of((float128(2.0) * x).data)));
  EXPECT_BITS((x / 3).data, to_bits(hi_of((x / float128(3.0)).data)),
              to_bits(lo_of((x / float128(3.0)).data)));
  EXPECT_TRUE(1 - x > 0 && 0 < x && x != 0 && float128(5.0) == 5);
  // NaN on the double's side: only != holds
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(nan != x && !(nan == x) && !(nan < x) && !(nan >= x));
}

TEST(Float128Conversions, ToDouble) {
  EXPECT_EQ(static_cast<double>(orv::pi), 3.141592653589793);
  // an unnormalised pair: the sum rounded once
  EXPECT_EQ(static_cast<double>(float128(tavrel_from_hi_lo(1.0, 1.0))), 2.0);
  EXPECT_EQ(static_cast<double>(float128(tavrel_from_hi_lo(1.0, 0x1p-53))), 1.0);  // a tie: to even
  EXPECT_EQ(static_cast<double>(float128(tavrel_from_hi_lo(1.0, 0x1.0000000000001p-53))), 1.0 + 0x1p-52);
  EXPECT_EQ(static_cast<double>(L::max()), TAVREL_DBL_MAX);
  EXPECT_EQ(to_bits(static_cast<double>(float128(-0.0))), kNegZero);
  EXPECT_EQ(static_cast<double>(L::infinity()), INFINITY);
  EXPECT_TRUE(std::isnan(static_cast<double>(L::quiet_NaN())));
}

TEST(Float128Conversions, ToLongLongTruncates) {
  struct {
    tavrel x;
    long long want;
  } cases[] = {
      {tavrel_from_double(-7.9), -7},
      {tavrel_from_double(7.9), 7},
      {tavrel_from_hi_lo(3.0, -1e-20), 2},  // the low half takes it below 3
      {tavrel_from_hi_lo(-3.0, 1e-20), -2},
      {tavrel_from_hi_lo(0x1p+60, 5.0), (1ll << 60) + 5},
      {tavrel_from_hi_lo(0x1p+60, -5.0), (1ll << 60) - 5},
      {tavrel_from_hi_lo(0x1p+63, -1.0), LLONG_MAX},  // 2^63 - 1, hi out of range
      {tavrel_from_hi_lo(0x1p+63, -512.5), LLONG_MAX - 512},
      {tavrel_from_hi_lo(0x1p+63, 0.0), LLONG_MAX},  // beyond: saturates
      {tavrel_from_hi_lo(-0x1p+63, 0.0), LLONG_MIN},
      {tavrel_from_hi_lo(-0x1p+63, -0.5), LLONG_MIN},  // truncates to -2^63
      {tavrel_from_hi_lo(-0x1p+63, 1.0), LLONG_MIN + 1},
      {tavrel_from_hi_lo(-0x1p+63, -1.0), LLONG_MIN},
      {tavrel_from_double(1e300), LLONG_MAX},
      {tavrel_from_double(-INFINITY), LLONG_MIN},
      {tavrel_from_double(NAN), 0},
      {tavrel_from_double(-0.5), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(static_cast<long long>(float128(c.x)), c.want) << show(c.x);
}

TEST(Float128Text, ToStringWithDigitsAndUnaryPlus) {
  using std::to_string;  // as generic code would; ADL finds orv::to_string
  EXPECT_EQ(to_string(orv::pi, 5), "3.1415");
  EXPECT_EQ(to_string(orv::pi, 1), "3");
  EXPECT_EQ(to_string(orv::pi, 32), orv::pi.to_string());
  EXPECT_EQ(to_string(orv::pi), orv::pi.to_string());
  EXPECT_EQ(to_string(orv::pi, 100).size(), 61u);  // clamped to 60 digits
  EXPECT_EQ(to_string(float128(1e-5), -3), "1.e-5");
  EXPECT_EQ(to_string(2), "2");
  const float128 negzero(-0.0);
  EXPECT_BITS((+negzero).data, kNegZero, kPosZero);
  EXPECT_BITS((+orv::pi).data, to_bits(hi_of(orv::pi.data)), to_bits(lo_of(orv::pi.data)));
}

}  // namespace
