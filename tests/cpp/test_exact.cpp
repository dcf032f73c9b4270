// The exact utilities: copysign, signbit, fmin, fmax, fdim and nextafter.
#include <cmath>
#include <limits>
#include <string>

#include "tavrel/tavrel_exact.h"
#include "test_support.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
const double kLargestLo = 0x1.fffffffffffffp+969;  // 2^970 - 2^917

tavrel pair(double hi, double lo) { return tavrel_from_hi_lo(hi, lo); }

// The NaN results are (NaN, 0), as the library's other functions give them.
#define EXPECT_NAN(x) EXPECT_TRUE(std::isnan(hi_of(x)))

struct binary_case {
  const char* name;
  double x_hi, x_lo, y_hi, y_lo;
  double r_hi, r_lo;  // compared bit for bit
};

void expect_cases(tavrel (*f)(tavrel, tavrel), const binary_case* cases, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const binary_case& c = cases[i];
    SCOPED_TRACE(c.name);
    EXPECT_BITS(f(pair(c.x_hi, c.x_lo), pair(c.y_hi, c.y_lo)), to_bits(c.r_hi), to_bits(c.r_lo));
  }
}

template <size_t N>
void expect_cases(tavrel (*f)(tavrel, tavrel), const binary_case (&cases)[N]) {
  expect_cases(f, cases, N);
}

const binary_case k_copysign[] = {
    {"same_sign", 1.5, 1e-17, 2.0, 0.0, 1.5, 1e-17},
    {"flip_both_halves", 1.5, 1e-17, -2.0, 0.0, -1.5, -1e-17},
    {"negative_to_positive", -1.0, 1e-20, 0.0, 0.0, 1.0, -1e-20},
    {"minus_zero_y", 3.0, -1e-18, -0.0, 0.0, -3.0, 1e-18},
    {"y_lo_ignored", 3.0, 0.0, 0.0, -1.0, 3.0, 0.0},
    {"negative_nan_y", 2.0, 1e-17, -kNaN, 0.0, -2.0, -1e-17},
    {"positive_nan_y", -2.0, 1e-17, kNaN, 0.0, 2.0, -1e-17},
    {"zero_x", 0.0, 0.0, -5.0, 0.0, -0.0, -0.0},
    {"inf_x", kInf, 0.0, -1.0, 0.0, -kInf, -0.0},
};

TEST(Exact, Copysign) {
  expect_cases(tavrel_copysign, k_copysign);
  const tavrel r = tavrel_copysign(pair(kNaN, 0.0), pair(-1.0, 0.0));
  EXPECT_TRUE(std::isnan(hi_of(r)) && std::signbit(hi_of(r)));
}

TEST(Exact, Signbit) {
  const struct {
    const char* name;
    double hi, lo;
    int want;
  } cases[] = {
      {"minus_zero", -0.0, 0.0, 1},
      {"plus_zero", 0.0, 0.0, 0},
      {"zero_hi_decides", 0.0, -0.0, 0},
      {"negative", -1.0, 1e-20, 1},
      {"positive_negative_lo", 1.0, -1e-20, 0},
      {"negative_nan", -kNaN, 0.0, 1},
      {"nan", kNaN, 0.0, 0},
      {"minus_inf", -kInf, 0.0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(tavrel_signbit(pair(c.hi, c.lo)), c.want);
  }
}

// fmin and fmax return an argument unchanged: the cases compare the pair that comes back.
const binary_case k_fmin[] = {
    {"lo_decides", 1.0, 1e-20, 1.0, 0.0, 1.0, 0.0},
    {"lo_decides_swapped", 1.0, 0.0, 1.0, -1e-20, 1.0, -1e-20},
    {"hi_decides", -2.0, 1.0, 1.0, -0.5, -2.0, 1.0},
    {"nan_x_missing", kNaN, 0.0, 3.0, 1e-17, 3.0, 1e-17},
    {"nan_y_missing", 3.0, 1e-17, kNaN, 0.0, 3.0, 1e-17},
    {"nan_lo_missing", 1.0, kNaN, 2.0, 0.0, 2.0, 0.0},
    {"zeros", 0.0, 0.0, -0.0, 0.0, -0.0, 0.0},
    {"zeros_swapped", -0.0, 0.0, 0.0, 0.0, -0.0, 0.0},
    {"infinities", kInf, 0.0, -kInf, 0.0, -kInf, 0.0},
};

const binary_case k_fmax[] = {
    {"lo_decides", 1.0, 1e-20, 1.0, 0.0, 1.0, 1e-20},
    {"lo_decides_swapped", 1.0, 0.0, 1.0, -1e-20, 1.0, 0.0},
    {"hi_decides", -2.0, 1.0, 1.0, -0.5, 1.0, -0.5},
    {"nan_x_missing", kNaN, 0.0, 3.0, 1e-17, 3.0, 1e-17},
    {"nan_y_missing", 3.0, 1e-17, kNaN, 0.0, 3.0, 1e-17},
    {"nan_lo_missing", 1.0, 0.0, 2.0, kNaN, 1.0, 0.0},
    {"zeros", 0.0, 0.0, -0.0, 0.0, 0.0, 0.0},
    {"zeros_swapped", -0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {"infinities", kInf, 0.0, -kInf, 0.0, kInf, 0.0},
};

TEST(Exact, FminFmax) {
  expect_cases(tavrel_fmin, k_fmin);
  expect_cases(tavrel_fmax, k_fmax);
  EXPECT_NAN(tavrel_fmin(pair(kNaN, kNaN), pair(kNaN, kNaN)));
  EXPECT_NAN(tavrel_fmax(pair(kNaN, 0.0), pair(kNaN, 0.0)));
  EXPECT_NAN(tavrel_fmax(pair(1.0, kNaN), pair(kInf, kNaN)));  // both missing, neither hi NaN
}

const binary_case k_fdim[] = {
    {"greater", 3.0, 1e-17, 1.0, 0.0, 2.0, 1e-17},
    {"lo_only", 1.0, 1e-20, 1.0, 0.0, 1e-20, 0.0},
    {"smaller", 1.0, 0.0, 3.0, 0.0, 0.0, 0.0},
    {"equal", 2.0, 1e-17, 2.0, 1e-17, 0.0, 0.0},
    {"negative_smaller", -3.0, 0.0, -1.0, 0.0, 0.0, 0.0},
    {"zeros", -0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {"overflow", DBL_MAX, 0.0, -DBL_MAX, 0.0, kInf, 0.0},
    {"inf_minus_finite", kInf, 0.0, 1.0, 0.0, kInf, 0.0},
    {"finite_minus_minus_inf", 1.0, 0.0, -kInf, 0.0, kInf, 0.0},
    {"equal_infinities", kInf, 0.0, kInf, 0.0, 0.0, 0.0},
};

TEST(Exact, Fdim) {
  expect_cases(tavrel_fdim, k_fdim);
  EXPECT_NAN(tavrel_fdim(pair(kNaN, 0.0), pair(1.0, 0.0)));
  EXPECT_NAN(tavrel_fdim(pair(1.0, 0.0), pair(kNaN, 0.0)));
  EXPECT_NAN(tavrel_fdim(pair(1.0, kNaN), pair(0.0, 0.0)));
}

// A pair whose sub differs from its two-sum of doubles: fdim is sub's result, bit for bit.
TEST(Exact, FdimIsSub) {
  const tavrel a = pair(0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53), b = pair(1.0 / 3.0, 1e-18);
  const tavrel want = tavrel_sub(a, b);
  EXPECT_BITS(tavrel_fdim(a, b), to_bits(hi_of(want)), to_bits(lo_of(want)));
}

// nextafter on the grid of 107-bit values. Each value x (taken with both signs) is a point
// of the grid; up and down are the steps, as exponents of two, to its neighbours above and
// below, worked out by hand: 2^(E-106) in the binade [2^E, 2^(E+1)], never below 2^-1074.
struct grid_case {
  const char* name;
  double hi, lo;
  int up, down;  // for the positive value; the negative one swaps them
};

const grid_case k_grid[] = {
    {"one", 1.0, 0.0, -106, -107},
    {"half_ulp_tie_even_hi", 1.0, 0x1p-53, -106, -106},  // up moves hi to its next double
    {"half_ulp_below_even_hi", 1.5, -0x1p-53, -106, -106},
    {"lo_positive", 3.0, 0x1p-60, -105, -105},
    {"just_below_power", 2.0, -0x1p-106, -106, -106},
    {"odd_lo", 1.25, 0x1.ffffffffffffep-55, -106, -106},
    {"power_2_100", 0x1p100, 0.0, -6, -7},
    {"e300", 1e300, 0.0, 890, 890},
    {"dbl_min", 0x1p-1022, 0.0, -1074, -1074},
    {"full_grid_edge", 0x1p-968, 0.0, -1074, -1074},
    {"above_full_grid_edge", 0x1p-967, 0.0, -1073, -1074},
    {"subnormal_lo", 0x1p-1000, 0x1p-1060, -1074, -1074},
    {"subnormal", 0x1.8p-1070, 0.0, -1074, -1074},
    {"denorm_min", 0x1p-1074, 0.0, -1074, -1074},
    {"dbl_max", DBL_MAX, 0.0, 917, 917},
    {"below_largest", DBL_MAX, kLargestLo - 0x1p917, 917, 917},
};

binary128 two_to(int e) { return (binary128)std::ldexp(1.0, e); }

binary128 value(tavrel x) { return (binary128)hi_of(x) + (binary128)lo_of(x); }

void expect_normalised(tavrel x) { EXPECT_EQ(hi_of(x) + lo_of(x), hi_of(x)) << show(x); }

tavrel up(tavrel x) { return tavrel_nextafter(x, pair(kInf, 0.0)); }
tavrel down(tavrel x) { return tavrel_nextafter(x, pair(-kInf, 0.0)); }

TEST(Exact, NextafterStepsToTheGridNeighbours) {
  for (const auto& c : k_grid) {
    for (const double sign : {1.0, -1.0}) {
      SCOPED_TRACE(std::string(c.name) + (sign < 0 ? " negated" : ""));
      const tavrel x = pair(sign * c.hi, c.lo == 0.0 ? 0.0 : sign * c.lo);
      const tavrel u = up(x), d = down(x);
      const int up_exp = sign > 0 ? c.up : c.down, down_exp = sign > 0 ? c.down : c.up;
      EXPECT_TRUE(value(u) - value(x) == two_to(up_exp)) << show(u);
      EXPECT_TRUE(value(x) - value(d) == two_to(down_exp)) << show(d);
      expect_normalised(u);
      expect_normalised(d);
      EXPECT_BITS(down(u), to_bits(hi_of(x)), to_bits(lo_of(x)));
      EXPECT_BITS(up(d), to_bits(hi_of(x)), to_bits(lo_of(x)));
    }
  }
}

// Round trips over every binade, with low halves of each size and sign: up then down (and
// down then up) gives back the pair bit for bit, and each step is a single grid step, no
// more than 2^-106 of the value (2^-1074 in the subnormal range).
TEST(Exact, NextafterRoundTripsAcrossTheRange) {
  for (int e = -1074; e <= 1023; e += 7) {
    for (const double frac : {1.0, 1.375, 1.9999999999999998}) {
      const double hi = std::ldexp(frac, e);
      if (!std::isfinite(hi) || hi == 0.0) continue;
      for (int k = -1; k <= 60; k += 13) {
        for (const double sign : {1.0, -1.0}) {
          // on the grid: ulp(hi) 2^(-2-k) for k <= 52 is a multiple of the step, ulp(hi) 2^-54
          const double ulp = std::nextafter(hi, kInf) - hi;
          const double lo = k < 0 ? 0.0 : std::ldexp(ulp, -2 - k);
          const tavrel x = pair(sign * hi, lo == 0.0 ? 0.0 : sign * lo);
          if (std::isinf(hi_of(up(x)))) continue;
          SCOPED_TRACE(show(x));
          EXPECT_BITS(down(up(x)), to_bits(hi_of(x)), to_bits(lo_of(x)));
          EXPECT_BITS(up(down(x)), to_bits(hi_of(x)), to_bits(lo_of(x)));
          const binary128 step = value(up(x)) - value(x), v = value(x), magnitude = v < 0 ? -v : v;
          EXPECT_TRUE(step > 0 && (step <= magnitude * two_to(-106) || step == two_to(-1074)));
        }
      }
    }
  }
}

const binary_case k_nextafter[] = {
    {"zero_up", 0.0, 0.0, 1.0, 0.0, 0x1p-1074, 0.0},
    {"minus_zero_up", -0.0, 0.0, 1.0, 0.0, 0x1p-1074, 0.0},
    {"zero_down", 0.0, 0.0, -1.0, 0.0, -0x1p-1074, 0.0},
    {"denorm_min_down", 0x1p-1074, 0.0, 0.0, 0.0, 0.0, 0.0},
    {"minus_denorm_min_up", -0x1p-1074, 0.0, 0.0, 0.0, -0.0, 0.0},
    {"equal_gives_y", -0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {"equal_pairs_give_y", 1.0, 0.0, 1.0, 0.0, 1.0, 0.0},
    {"largest_up", DBL_MAX, kLargestLo, kInf, 0.0, kInf, 0.0},
    {"minus_largest_down", -DBL_MAX, -kLargestLo, -kInf, 0.0, -kInf, 0.0},
    {"inf_down", kInf, 0.0, 0.0, 0.0, DBL_MAX, kLargestLo},
    {"minus_inf_up", -kInf, 0.0, 0.0, 0.0, -DBL_MAX, -kLargestLo},
    {"largest_down", DBL_MAX, kLargestLo, 0.0, 0.0, DBL_MAX, kLargestLo - 0x1p917},
    // off the grid: the nearest grid point in the direction of y
    {"off_grid_up", 1.0, 0x1p-200, 2.0, 0.0, 1.0, 0x1p-106},
    {"off_grid_down", 1.0, 0x1p-200, 0.0, 0.0, 1.0, 0.0},
    {"off_grid_negative_lo_down", 1.0, -0x1p-200, 0.0, 0.0, 1.0, -0x1p-107},
    // a pair that is not normalised is read as its value
    {"unnormalised", 1.0, 1.0, 3.0, 0.0, 2.0, 0x1p-105},
    {"beyond_largest_up", DBL_MAX, DBL_MAX, kInf, 0.0, kInf, 0.0},
    {"beyond_largest_down", DBL_MAX, DBL_MAX, 0.0, 0.0, DBL_MAX, kLargestLo},
};

TEST(Exact, NextafterSpecialValues) {
  expect_cases(tavrel_nextafter, k_nextafter);
  EXPECT_NAN(tavrel_nextafter(pair(kNaN, 0.0), pair(1.0, 0.0)));
  EXPECT_NAN(tavrel_nextafter(pair(1.0, 0.0), pair(kNaN, 0.0)));
  EXPECT_NAN(tavrel_nextafter(pair(1.0, kNaN), pair(2.0, 0.0)));
}

// Steps repeat: ten steps up from 0.75, in the binade [1/2, 1), are 10 2^-107.
TEST(Exact, NextafterRefinesTheDoubles) {
  tavrel x = pair(0.75, 0.0);
  for (int i = 0; i < 10; ++i) x = up(x);
  EXPECT_TRUE(value(x) - (binary128)0.75 == 10 * two_to(-107));
}

}  // namespace
