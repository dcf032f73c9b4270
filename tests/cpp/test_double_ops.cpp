// tavrel_add_d, tavrel_mul_d and tavrel_div_d (a value and a double): accuracy against
// mpmath references at 320 bits (tests/data/double_ops_reference.txt, written by
// tools/gen_double_ops_reference.py) within each function's derived bound, the bits of
// tavrel_add and tavrel_mul where the algorithms agree, and tavrel_div's special values.
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "tavrel/float128.h"
#include "reference_data.h"
#include "test_support.h"

namespace {

// |result - ref| / |ref| in units of 2^-106, for the reference (r0 + r1 + r2) 2^scale:
// the result is scaled by 2^-scale (exact), and the difference of the leading halves is
// exact (Sterbenz) when the result is near the reference.
double error_units(tavrel result, const reference_line& line) {
  const std::vector<double>& v = line.values;
  const double r0 = v[4], r1 = v[5], r2 = v[6];
  const tavrel scaled =
      tavrel_from_hi_lo(std::ldexp(hi_of(result), -line.scale), std::ldexp(lo_of(result), -line.scale));
  const tavrel d = tavrel_sub(scaled, tavrel_from_hi_lo(r0, r1));
  const double err = (hi_of(d) + lo_of(d)) - r2;
  if (std::isnan(err)) return INFINITY;
  return std::fabs(err / r0) * 0x1p+106;
}

// The derived bounds (see tavrel.h), in units of 2^-106, with the factor (1 + 2^-49)
// rounded up.
const std::map<std::string, double> k_bounds = {{"add_d", 3.0001}, {"mul_d", 3.0001}, {"div_d", 6.0001}};

TEST(DoubleOps, WithinTheirDerivedBounds) {
  std::map<std::string, double> worst;
  int count = 0;
  for (const auto& line : read_reference_data("double_ops_reference.txt")) {
    const tavrel a = tavrel_from_hi_lo(line.values[0], line.values[1]);
    const double b = line.values[2];
    tavrel r;
    if (line.tag == "add_d")
      r = tavrel_add_d(a, b);
    else if (line.tag == "mul_d")
      r = tavrel_mul_d(a, b);
    else
      r = tavrel_div_d(a, b);
    const double err = error_units(r, line);
    EXPECT_LE(err, k_bounds.at(line.tag))
        << line.tag << " " << line.label << " a = " << show(a) << " b = " << b << " gave " << show(r);
    double& w = worst[line.tag + " " + line.label];
    if (err > w) w = err;
    ++count;
  }
  EXPECT_GT(count, 1000) << "reference file missing or cut";
  for (const auto& kv : worst) {
    std::printf("  %-22s worst %.3f * 2^-106\n", kv.first.c_str(), kv.second);
    ::testing::Test::RecordProperty(kv.first, std::to_string(kv.second));
  }
}

// add_d and mul_d are tavrel_add and tavrel_mul with blo = 0 and the terms of blo left
// out, which changes nothing but the sign of an exact zero: the same bits on every
// reference case, near DBL_MAX and at the special operands too.
TEST(DoubleOps, AddAndMulKeepTheBitsOfTheGeneralOperations) {
  for (const auto& line : read_reference_data("double_ops_reference.txt")) {
    const tavrel a = tavrel_from_hi_lo(line.values[0], line.values[1]);
    const double b = line.values[2];
    if (line.tag == "add_d")
      EXPECT_BITS(tavrel_add_d(a, b), to_bits(hi_of(tavrel_add(a, tavrel_from_double(b)))),
                  to_bits(lo_of(tavrel_add(a, tavrel_from_double(b)))));
    if (line.tag == "mul_d")
      EXPECT_BITS(tavrel_mul_d(a, b), to_bits(hi_of(tavrel_mul(a, tavrel_from_double(b)))),
                  to_bits(lo_of(tavrel_mul(a, tavrel_from_double(b)))));
  }
  // the sum of (DBL_MAX, -2^969) and 2^970 fits although DBL_MAX + 2^970 rounds past it
  const tavrel top = tavrel_from_hi_lo(TAVREL_DBL_MAX, -0x1p+969);
  const tavrel sum = tavrel_add_d(top, 0x1p+970);
  EXPECT_BITS(sum, to_bits(hi_of(tavrel_add(top, tavrel_from_double(0x1p+970)))),
              to_bits(lo_of(tavrel_add(top, tavrel_from_double(0x1p+970)))));
  EXPECT_TRUE(std::isfinite(hi_of(sum)));
  EXPECT_BITS(tavrel_add_d(top, 0x1p+972), kPosInf, kPosZero);
  EXPECT_BITS(tavrel_mul_d(tavrel_from_hi_lo(0x1p+1000, 0.0), 0x1p+24), kPosInf, kPosZero);
  EXPECT_BITS(
      tavrel_mul_d(tavrel_from_hi_lo(-0x1.8p+1022, 0x1p+960), 0.75),
      to_bits(hi_of(tavrel_mul(tavrel_from_hi_lo(-0x1.8p+1022, 0x1p+960), tavrel_from_double(0.75)))),
      to_bits(lo_of(tavrel_mul(tavrel_from_hi_lo(-0x1.8p+1022, 0x1p+960), tavrel_from_double(0.75)))));
  EXPECT_NAN_PAIR(tavrel_mul_d(tavrel_from_double(INFINITY), 0.0));
  EXPECT_TRUE(std::isnan(hi_of(tavrel_add_d(tavrel_from_double(INFINITY), -INFINITY))));
}

// Zero, infinite and NaN operands, a quotient past DBL_MAX and a tiny dividend take
// tavrel_div's path, with its bits.
TEST(DoubleOps, DivisionSpecialOperandsAreThoseOfDiv) {
  const tavrel cases[][2] = {
      {tavrel_from_double(1.0), tavrel_from_double(0.0)},
      {tavrel_from_double(-1.0), tavrel_from_double(0.0)},
      {tavrel_from_double(0.0), tavrel_from_double(0.0)},
      {tavrel_from_double(0.0), tavrel_from_double(-3.0)},
      {tavrel_from_double(-0.0), tavrel_from_double(3.0)},
      {tavrel_from_double(2.0), tavrel_from_double(INFINITY)},
      {tavrel_from_double(INFINITY), tavrel_from_double(-INFINITY)},
      {tavrel_from_double(-INFINITY), tavrel_from_double(2.0)},
      {tavrel_from_double(NAN), tavrel_from_double(2.0)},
      {tavrel_from_double(2.0), tavrel_from_double(NAN)},
      {tavrel_from_hi_lo(TAVREL_DBL_MAX, 0x1p+960), tavrel_from_double(0.5)},
      {tavrel_from_hi_lo(TAVREL_DBL_MAX, -0x1p+960), tavrel_from_double(1.0 - 0x1p-53)},
      {tavrel_from_hi_lo(0x1.8p+1023, 0x1p+960), tavrel_from_double(0.75)},
      {tavrel_from_hi_lo(0x1.23456789abcdep-1000, 0x1p-1060), tavrel_from_double(0x1p-60)},
      {tavrel_from_hi_lo(0x1p-1074, 0.0), tavrel_from_double(3.0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(show(c[0]) + " / " + show(c[1]));
    const tavrel want = tavrel_div(c[0], c[1]);
    const tavrel got = tavrel_div_d(c[0], hi_of(c[1]));
    if (std::isnan(hi_of(want))) {
      EXPECT_TRUE(std::isnan(hi_of(got)));
    } else {
      EXPECT_BITS(got, to_bits(hi_of(want)), to_bits(lo_of(want)));
    }
  }
}

// The class-layer counterparts are the plain functions.
TEST(DoubleOps, ClassLayerCounterparts) {
  const orv::float128 x = orv::pi;
  EXPECT_BITS(orv::add_d(x, 0.1).data, to_bits(hi_of(tavrel_add_d(x.data, 0.1))),
              to_bits(lo_of(tavrel_add_d(x.data, 0.1))));
  EXPECT_BITS(orv::mul_d(x, 0.1).data, to_bits(hi_of(tavrel_mul_d(x.data, 0.1))),
              to_bits(lo_of(tavrel_mul_d(x.data, 0.1))));
  EXPECT_BITS(orv::div_d(x, 0.1).data, to_bits(hi_of(tavrel_div_d(x.data, 0.1))),
              to_bits(lo_of(tavrel_div_d(x.data, 0.1))));
}

}  // namespace
