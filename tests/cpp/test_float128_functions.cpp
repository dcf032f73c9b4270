// The free functions and named constants of namespace orv on float128: each function
// of the function table with a real form is its plain function (same bits, same
// argument order), the constants are the pairs.
#include <cmath>
#include <limits>
#include <string>

#include "tavrel/float128.h"
#include "tavrel/tavrel_functions.h"
#include "test_support.h"

namespace {

using orv::float128;

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

struct unary_wrapper {
  const char* name;
  float128 (*wrapped)(float128);
  tavrel (*plain)(tavrel);
};

struct binary_wrapper {
  const char* name;
  float128 (*wrapped)(float128, float128);
  tavrel (*plain)(tavrel, tavrel);
};

// One entry per FUNCTION row of the table (the predicates are tested below, the
// operators by the class's tests); addresses select the float128 overloads by their
// function type.
#define WRAPPER_ROW(name, args, real, ...) WRAPPER_##real##_##args(name)
#define WRAPPER_FUNCTION_UNARY(name) {#name, &orv::name, tavrel_##name},
#define WRAPPER_FUNCTION_BINARY(name)
#define WRAPPER_OPERATOR_UNARY(name)
#define WRAPPER_OPERATOR_BINARY(name)
#define WRAPPER_PREDICATE_UNARY(name)
#define WRAPPER_PREDICATE_BINARY(name)
#define WRAPPER_NONE_UNARY(name)
#define WRAPPER_NONE_BINARY(name)
// The other shapes' wrappers are tested with their functions (test_parts.cpp and on).
#define WRAPPER_FUNCTION_TERNARY(name)
#define WRAPPER_FUNCTION_WITH_INT(name)
#define WRAPPER_FUNCTION_TO_INT(name)
#define WRAPPER_FUNCTION_BINARY_TO_INT(name)
#define WRAPPER_FUNCTION_TO_PAIR(name)
#define WRAPPER_NONE_TO_PAIR(name)
const unary_wrapper k_unary[] = {TAVREL_FUNCTIONS(WRAPPER_ROW)};
#undef WRAPPER_FUNCTION_UNARY
#undef WRAPPER_FUNCTION_BINARY
#define WRAPPER_FUNCTION_UNARY(name)
#define WRAPPER_FUNCTION_BINARY(name) {#name, &orv::name, tavrel_##name},
const binary_wrapper k_binary[] = {TAVREL_FUNCTIONS(WRAPPER_ROW)};

const double k_args[][2] = {{0.5, 1e-18}, {-0.75, 2e-17}, {2.5, -1e-20}, {1e22, 0.0},
                            {-0.0, 0.0},  {kInf, 0.0},    {kNaN, 0.0}};

TEST(Float128Functions, UnaryWrappersAreThePlainFunctions) {
  for (const auto& f : k_unary) {
    SCOPED_TRACE(f.name);
    for (const auto& a : k_args) {
      const tavrel x = tavrel_from_hi_lo(a[0], a[1]);
      const tavrel want = f.plain(x);
      EXPECT_BITS(f.wrapped(float128(x)).data, to_bits(hi_of(want)), to_bits(lo_of(want)));
    }
  }
}

// Swapping the arguments swaps them in the plain function too. fmin, fmax and hypot give
// the same pair either way round (fmin's and fmax's zeros by design, hypot's sum of
// squares by the exact two-sum), so a swap cannot show in them.
TEST(Float128Functions, BinaryWrappersKeepTheArgumentOrder) {
  const tavrel a = tavrel_from_hi_lo(5.5, 1e-17), b = tavrel_from_hi_lo(2.0, -3e-18);
  for (const auto& f : k_binary) {
    SCOPED_TRACE(f.name);
    const tavrel ab = f.plain(a, b), ba = f.plain(b, a);
    EXPECT_BITS(f.wrapped(a, b).data, to_bits(hi_of(ab)), to_bits(lo_of(ab)));
    EXPECT_BITS(f.wrapped(b, a).data, to_bits(hi_of(ba)), to_bits(lo_of(ba)));
    const std::string name = f.name;
    if (name != "fmin" && name != "fmax" && name != "hypot") {
      EXPECT_NE(to_bits(hi_of(ab)), to_bits(hi_of(ba)));
    }
  }
}

TEST(Float128Functions, Predicates) {
  EXPECT_TRUE(orv::isnan(float128(kNaN)));
  EXPECT_FALSE(orv::isnan(float128(tavrel_from_hi_lo(1.0, kNaN))));
  EXPECT_TRUE(orv::isinf(float128(tavrel_from_hi_lo(kInf, kNaN))));
  EXPECT_TRUE(orv::isinf(float128(-kInf)));
  EXPECT_FALSE(orv::isinf(float128(1e308)));
}

// orv::sincos, from tavrel_sincos's form with both results stored: sin returned, cos
// stored, each the bits of tavrel_sin and tavrel_cos.
TEST(Float128Functions, SincosReturnsSineAndStoresCosine) {
  for (const auto& a : k_args) {
    const tavrel x = tavrel_from_hi_lo(a[0], a[1]);
    float128 c;
    const float128 s = orv::sincos(float128(x), &c);
    const tavrel want_s = tavrel_sin(x), want_c = tavrel_cos(x);
    EXPECT_BITS(s.data, to_bits(hi_of(want_s)), to_bits(lo_of(want_s)));
    EXPECT_BITS(c.data, to_bits(hi_of(want_c)), to_bits(lo_of(want_c)));
  }
}

TEST(Float128Constants, AreTheStoredPairs) {
  EXPECT_BITS(orv::pi.data, 0x400921fb54442d18ull, 0x3ca1a62633145c07ull);
  EXPECT_BITS(orv::e.data, 0x4005bf0a8b145769ull, 0x3ca4d57ee2b1013aull);
  EXPECT_BITS(orv::sqrt2.data, 0x3ff6a09e667f3bcdull, 0xbc9bdd3413b26456ull);
  EXPECT_BITS(orv::ln2.data, 0x3fe62e42fefa39efull, 0x3c7abc9e3b39803full);
}

TEST(Float128Constants, AgreeWithTheFunctions) {
  // hi equal, lo within an ulp of the constant's lo
  const float128 r2 = orv::pow(float128(2.0), float128(0.5));
  const float128 l2 = orv::log(float128(2.0));
  auto ulp = [](double x) { return std::fabs(std::nextafter(x, kInf) - x); };
  EXPECT_EQ(hi_of(r2.data), hi_of(orv::sqrt2.data));
  EXPECT_LE(std::fabs(lo_of(r2.data) - lo_of(orv::sqrt2.data)), ulp(lo_of(orv::sqrt2.data)));
  EXPECT_EQ(hi_of(l2.data), hi_of(orv::ln2.data));
  EXPECT_LE(std::fabs(lo_of(l2.data) - lo_of(orv::ln2.data)), ulp(lo_of(orv::ln2.data)));
  EXPECT_EQ(hi_of(orv::exp(float128(1.0)).data), hi_of(orv::e.data));
  EXPECT_EQ(orv::atan2(float128(0.0), float128(-1.0)), orv::pi);
}

}  // namespace
