// The complex inverse functions asin, acos, atan, asinh, acosh and atanh: each part
// against mpmath next to the branch points, along both sides of the cuts and over the
// whole range (tests/data/complex_inverse_reference.txt), the special values of C99
// Annex G as CPython's cmath gives them, and the symmetries and rotations that tie the
// six together, signed zeros included.
#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "reference_data.h"
#include "tavrel/tavrel_complex_inverse.h"
#include "test_support.h"

namespace {

// Checks six complex inverse functions on double-double parts in four independent ways. The first
// test runs the arguments of a reference file through a function found by name and measures the
// error of each part against a contract bound; the second compares high halves with a table of
// special values. The last two need no reference values: they transform an argument by negation,
// conjugation or a quarter turn and demand the matching transform of the result, first on
// well-formed pairs and then on pairs with NaN or infinite low halves. The tests share only
// constant tables and small helpers, so they can run in any order.
const double kInf = std::numeric_limits<double>::infinity();
// Serves both as an argument and as an expected result. NaN compares unequal to itself, so the
// helpers below test for it with isnan or compare bit patterns, not with ==.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The one signature shared by the six functions, which lets the tests pick or loop over them
// through a table instead of naming each call.
typedef tavrel_complex (*complex_fn)(tavrel_complex);

// The keys must equal the tags in the reference file and the names in k_special, because lookups
// go through at(), which throws on an unknown name. Looping over the map visits the functions in
// alphabetical order, acos first, not in the order written here.
const std::map<std::string, complex_fn> k_functions = {
    {"asin", tavrel_complex_asin},   {"acos", tavrel_complex_acos},   {"atan", tavrel_complex_atan},
    {"asinh", tavrel_complex_asinh}, {"acosh", tavrel_complex_acosh}, {"atanh", tavrel_complex_atanh},
};

// The argument order, high then low half of the real part and then of the imaginary part, is also
// the order of the first four values on a reference line.
tavrel_complex cx(double re_hi, double re_lo, double im_hi, double im_lo) {
  return tavrel_complex{tavrel_from_hi_lo(re_hi, re_lo), tavrel_from_hi_lo(im_hi, im_lo)};
}

// The error of the part got against (r0 + r1 + r2) 2^e, in units of 2^-106 of the larger
// of |reference| and 2^-969 (the contract's "part" error). got is scaled by 2^-e first
// (exact unless it is far from the reference), so that the difference keeps its bits at
// both ends of the range.
double part_error(tavrel got, const double* ref) {
  // ref holds three pieces of the value, largest role first, and then its power of two stored as a
  // double, so the exponent must be a whole number that fits an int.
  const int e = (int)ref[3];
  // A result that is not finite gets an infinite error, so it fails any finite bound and the
  // failure message prints inf instead of a NaN.
  if (!std::isfinite(hi_of(got)) || std::isnan(lo_of(got))) return INFINITY;
  // With e = -1000, for instance, both halves are multiplied by 2^1000, which brings a result near
  // 2^-1000 up to the scale of ref[0] before the subtraction.
  const tavrel scaled = tavrel_from_hi_lo(std::ldexp(hi_of(got), -e), std::ldexp(lo_of(got), -e));
  // The two leading pieces are taken off in double-double arithmetic, since plain doubles would
  // lose the low bits in which a good result differs from its reference.
  const tavrel d = tavrel_sub(scaled, tavrel_from_hi_lo(ref[0], ref[1]));
  // What is left is small enough for one double to hold usefully, and only then is the third piece
  // subtracted. Taking it off earlier, folded into ref[1], could round it away and charge the
  // reference's own rounding to the function.
  const double err = std::fabs((hi_of(d) + lo_of(d)) - ref[2]);
  // The floor 2^-969 is scaled by 2^-e like everything else. With ref[0] = 1 and e = 0 an error of
  // 2^-104 gives 4 units. With ref[0] = 1 and e = -1000 the floor is 2^31 and wins, so a scaled
  // error of 2^-75 counts as one unit. The floor also keeps a zero reference with e = 0 from
  // dividing by zero.
  return std::ldexp(err / std::fmax(std::fabs(ref[0]), std::ldexp(1.0, -969 - e)), 106);
}

// Translates the short label on a reference line into the region text under which the bound is
// looked up. A new label in the data file needs an entry here, or at() throws.
const std::map<std::string, std::string> k_regions = {
    {"parts", "each part, parts in [-3,3]"},
    {"cuts", "each part, next to the branch points and cuts"},
    {"whole", "each part, whole range"},
};

TEST(ComplexInverse, EachPartWithinItsContractBound) {
  const auto lines = tavrel_test::read_reference_data("complex_inverse_reference.txt");
  // Without this an empty data set would skip the loop and the test would pass having checked
  // nothing.
  ASSERT_FALSE(lines.empty());
  for (const auto& line : lines) {
    // Four values for the argument, then four for each part of the reference (three pieces and an
    // exponent). The check is fatal because the code below reads up to v[11].
    ASSERT_EQ(line.values.size(), 12u);
    const double* v = line.values.data();
    const tavrel_complex r = k_functions.at(line.tag)(cx(v[0], v[1], v[2], v[3]));
    // The bound depends on both function and region: a line tagged asin and labelled cuts looks up
    // complex_asin with the text for the branch points and cuts.
    const double bound = tavrel_test::contract_bound("complex_" + line.tag, k_regions.at(line.label));
    // The parts are judged separately, so a large real part cannot hide a poor imaginary one.
    const double re = part_error(r.real, v + 4), im = part_error(r.imag, v + 8);
    // Written as two <= tests that must both hold, so an error that came out as NaN fails instead
    // of slipping through.
    EXPECT_TRUE(re <= bound && im <= bound)
        << line.tag << "(" << hex_pair(v[0], v[1]) << " + i " << hex_pair(v[2], v[3]) << "): errors " << re
        << ", " << im << " units, bound " << bound << " (" << line.label << ")";
  }
}

// The special values of C99 Annex G (G.6.1.1 for acos, G.6.2.1 to G.6.2.3 for acosh,
// asinh and atanh, and asin z = -i asinh(iz), atan z = -i atanh(iz)) in every quadrant, as
// CPython's cmath gives them, signs left open by C included: each part of an argument
// +-0, +-2.3, +-inf or NaN, with at least one part zero or not finite. NaN parts must be
// NaN, zeros and infinities must match with their signs, finite non-zero parts within two
// ulps of cmath's. The poles, where cmath raises and C gives infinities, follow the table.
struct special_case {
  // One row is the argument x + iy and the expected re + i im. The values are single doubles: the
  // low halves of the argument are set to zero and those of the result are not compared.
  const char* fn;
  double x, y, re, im;
};

// Each function has 45 rows from the grid: seven values for each part make 49 pairs, less the four
// where both parts are finite and non-zero. The recurring constant 0x1.921fb54442d18 is pi with
// p+1, as in the identities test below, hence pi/2 with p+0 and pi/4 with p-1. Signs of zeros
// matter in every row: acos(+0 + 0i) wants an imaginary part of -0.0, and +0.0 there is a failure.
// Rows whose sign C leaves open, such as asin(inf, NaN) with -inf, pin that choice too.
const special_case k_special[] = {
    {"asin", 0.0, 0.0, 0.0, 0.0},
    {"asin", 0.0, -0.0, 0.0, -0.0},
    {"asin", 0.0, 0x1.2666666666666p+1, 0.0, 0x1.91fdc64de0e50p+0},
    {"asin", 0.0, -0x1.2666666666666p+1, 0.0, -0x1.91fdc64de0e50p+0},
    {"asin", 0.0, kInf, 0.0, kInf},
    {"asin", 0.0, -kInf, 0.0, -kInf},
    {"asin", 0.0, kNaN, 0.0, kNaN},
    {"asin", -0.0, 0.0, -0.0, 0.0},
    {"asin", -0.0, -0.0, -0.0, -0.0},
    {"asin", -0.0, 0x1.2666666666666p+1, -0.0, 0x1.91fdc64de0e50p+0},
    {"asin", -0.0, -0x1.2666666666666p+1, -0.0, -0x1.91fdc64de0e50p+0},
    {"asin", -0.0, kInf, -0.0, kInf},
    {"asin", -0.0, -kInf, -0.0, -kInf},
    {"asin", -0.0, kNaN, -0.0, kNaN},
    {"asin", 0x1.2666666666666p+1, 0.0, 0x1.921fb54442d18p+0, 0x1.799c88e79140cp+0},
    {"asin", 0x1.2666666666666p+1, -0.0, 0x1.921fb54442d18p+0, -0x1.799c88e79140cp+0},
    {"asin", 0x1.2666666666666p+1, kInf, 0.0, kInf},
    {"asin", 0x1.2666666666666p+1, -kInf, 0.0, -kInf},
    {"asin", 0x1.2666666666666p+1, kNaN, kNaN, kNaN},
    {"asin", -0x1.2666666666666p+1, 0.0, -0x1.921fb54442d18p+0, 0x1.799c88e79140cp+0},
    {"asin", -0x1.2666666666666p+1, -0.0, -0x1.921fb54442d18p+0, -0x1.799c88e79140cp+0},
    {"asin", -0x1.2666666666666p+1, kInf, -0.0, kInf},
    {"asin", -0x1.2666666666666p+1, -kInf, -0.0, -kInf},
    {"asin", -0x1.2666666666666p+1, kNaN, kNaN, kNaN},
    {"asin", kInf, 0.0, 0x1.921fb54442d18p+0, kInf},
    {"asin", kInf, -0.0, 0x1.921fb54442d18p+0, -kInf},
    {"asin", kInf, 0x1.2666666666666p+1, 0x1.921fb54442d18p+0, kInf},
    {"asin", kInf, -0x1.2666666666666p+1, 0x1.921fb54442d18p+0, -kInf},
    {"asin", kInf, kInf, 0x1.921fb54442d18p-1, kInf},
    {"asin", kInf, -kInf, 0x1.921fb54442d18p-1, -kInf},
    {"asin", kInf, kNaN, kNaN, -kInf},
    {"asin", -kInf, 0.0, -0x1.921fb54442d18p+0, kInf},
    {"asin", -kInf, -0.0, -0x1.921fb54442d18p+0, -kInf},
    {"asin", -kInf, 0x1.2666666666666p+1, -0x1.921fb54442d18p+0, kInf},
    {"asin", -kInf, -0x1.2666666666666p+1, -0x1.921fb54442d18p+0, -kInf},
    {"asin", -kInf, kInf, -0x1.921fb54442d18p-1, kInf},
    {"asin", -kInf, -kInf, -0x1.921fb54442d18p-1, -kInf},
    {"asin", -kInf, kNaN, kNaN, -kInf},
    {"asin", kNaN, 0.0, kNaN, kNaN},
    {"asin", kNaN, -0.0, kNaN, kNaN},
    {"asin", kNaN, 0x1.2666666666666p+1, kNaN, kNaN},
    {"asin", kNaN, -0x1.2666666666666p+1, kNaN, kNaN},
    {"asin", kNaN, kInf, kNaN, kInf},
    {"asin", kNaN, -kInf, kNaN, -kInf},
    {"asin", kNaN, kNaN, kNaN, kNaN},
    {"acos", 0.0, 0.0, 0x1.921fb54442d18p+0, -0.0},
    {"acos", 0.0, -0.0, 0x1.921fb54442d18p+0, 0.0},
    {"acos", 0.0, 0x1.2666666666666p+1, 0x1.921fb54442d18p+0, -0x1.91fdc64de0e50p+0},
    {"acos", 0.0, -0x1.2666666666666p+1, 0x1.921fb54442d18p+0, 0x1.91fdc64de0e50p+0},
    {"acos", 0.0, kInf, 0x1.921fb54442d18p+0, -kInf},
    {"acos", 0.0, -kInf, 0x1.921fb54442d18p+0, kInf},
    {"acos", 0.0, kNaN, 0x1.921fb54442d18p+0, kNaN},
    {"acos", -0.0, 0.0, 0x1.921fb54442d18p+0, -0.0},
    {"acos", -0.0, -0.0, 0x1.921fb54442d18p+0, 0.0},
    {"acos", -0.0, 0x1.2666666666666p+1, 0x1.921fb54442d18p+0, -0x1.91fdc64de0e50p+0},
    {"acos", -0.0, -0x1.2666666666666p+1, 0x1.921fb54442d18p+0, 0x1.91fdc64de0e50p+0},
    {"acos", -0.0, kInf, 0x1.921fb54442d18p+0, -kInf},
    {"acos", -0.0, -kInf, 0x1.921fb54442d18p+0, kInf},
    {"acos", -0.0, kNaN, 0x1.921fb54442d18p+0, kNaN},
    {"acos", 0x1.2666666666666p+1, 0.0, 0.0, -0x1.799c88e79140cp+0},
    {"acos", 0x1.2666666666666p+1, -0.0, 0.0, 0x1.799c88e79140cp+0},
    {"acos", 0x1.2666666666666p+1, kInf, 0x1.921fb54442d18p+0, -kInf},
    {"acos", 0x1.2666666666666p+1, -kInf, 0x1.921fb54442d18p+0, kInf},
    {"acos", 0x1.2666666666666p+1, kNaN, kNaN, kNaN},
    {"acos", -0x1.2666666666666p+1, 0.0, 0x1.921fb54442d18p+1, -0x1.799c88e79140cp+0},
    {"acos", -0x1.2666666666666p+1, -0.0, 0x1.921fb54442d18p+1, 0x1.799c88e79140cp+0},
    {"acos", -0x1.2666666666666p+1, kInf, 0x1.921fb54442d18p+0, -kInf},
    {"acos", -0x1.2666666666666p+1, -kInf, 0x1.921fb54442d18p+0, kInf},
    {"acos", -0x1.2666666666666p+1, kNaN, kNaN, kNaN},
    {"acos", kInf, 0.0, 0.0, -kInf},
    {"acos", kInf, -0.0, 0.0, kInf},
    {"acos", kInf, 0x1.2666666666666p+1, 0.0, -kInf},
    {"acos", kInf, -0x1.2666666666666p+1, 0.0, kInf},
    {"acos", kInf, kInf, 0x1.921fb54442d18p-1, -kInf},
    {"acos", kInf, -kInf, 0x1.921fb54442d18p-1, kInf},
    {"acos", kInf, kNaN, kNaN, kInf},
    {"acos", -kInf, 0.0, 0x1.921fb54442d18p+1, -kInf},
    {"acos", -kInf, -0.0, 0x1.921fb54442d18p+1, kInf},
    {"acos", -kInf, 0x1.2666666666666p+1, 0x1.921fb54442d18p+1, -kInf},
    {"acos", -kInf, -0x1.2666666666666p+1, 0x1.921fb54442d18p+1, kInf},
    {"acos", -kInf, kInf, 0x1.2d97c7f3321d2p+1, -kInf},
    {"acos", -kInf, -kInf, 0x1.2d97c7f3321d2p+1, kInf},
    {"acos", -kInf, kNaN, kNaN, kInf},
    {"acos", kNaN, 0.0, kNaN, kNaN},
    {"acos", kNaN, -0.0, kNaN, kNaN},
    {"acos", kNaN, 0x1.2666666666666p+1, kNaN, kNaN},
    {"acos", kNaN, -0x1.2666666666666p+1, kNaN, kNaN},
    {"acos", kNaN, kInf, kNaN, -kInf},
    {"acos", kNaN, -kInf, kNaN, kInf},
    {"acos", kNaN, kNaN, kNaN, kNaN},
    {"atan", 0.0, 0.0, 0.0, 0.0},
    {"atan", 0.0, -0.0, 0.0, -0.0},
    {"atan", 0.0, 0x1.2666666666666p+1, 0x1.921fb54442d18p+0, 0x1.dcf532690b201p-2},
    {"atan", 0.0, -0x1.2666666666666p+1, 0x1.921fb54442d18p+0, -0x1.dcf532690b201p-2},
    {"atan", 0.0, kInf, 0x1.921fb54442d18p+0, 0.0},
    {"atan", 0.0, -kInf, 0x1.921fb54442d18p+0, -0.0},
    {"atan", 0.0, kNaN, kNaN, kNaN},
    {"atan", -0.0, 0.0, -0.0, 0.0},
    {"atan", -0.0, -0.0, -0.0, -0.0},
    {"atan", -0.0, 0x1.2666666666666p+1, -0x1.921fb54442d18p+0, 0x1.dcf532690b201p-2},
    {"atan", -0.0, -0x1.2666666666666p+1, -0x1.921fb54442d18p+0, -0x1.dcf532690b201p-2},
    {"atan", -0.0, kInf, -0x1.921fb54442d18p+0, 0.0},
    {"atan", -0.0, -kInf, -0x1.921fb54442d18p+0, -0.0},
    {"atan", -0.0, kNaN, kNaN, kNaN},
    {"atan", 0x1.2666666666666p+1, 0.0, 0x1.29219a49709a1p+0, 0.0},
    {"atan", 0x1.2666666666666p+1, -0.0, 0x1.29219a49709a1p+0, -0.0},
    {"atan", 0x1.2666666666666p+1, kInf, 0x1.921fb54442d18p+0, 0.0},
    {"atan", 0x1.2666666666666p+1, -kInf, 0x1.921fb54442d18p+0, -0.0},
    {"atan", 0x1.2666666666666p+1, kNaN, kNaN, kNaN},
    {"atan", -0x1.2666666666666p+1, 0.0, -0x1.29219a49709a1p+0, 0.0},
    {"atan", -0x1.2666666666666p+1, -0.0, -0x1.29219a49709a1p+0, -0.0},
    {"atan", -0x1.2666666666666p+1, kInf, -0x1.921fb54442d18p+0, 0.0},
    {"atan", -0x1.2666666666666p+1, -kInf, -0x1.921fb54442d18p+0, -0.0},
    {"atan", -0x1.2666666666666p+1, kNaN, kNaN, kNaN},
    {"atan", kInf, 0.0, 0x1.921fb54442d18p+0, 0.0},
    {"atan", kInf, -0.0, 0x1.921fb54442d18p+0, -0.0},
    {"atan", kInf, 0x1.2666666666666p+1, 0x1.921fb54442d18p+0, 0.0},
    {"atan", kInf, -0x1.2666666666666p+1, 0x1.921fb54442d18p+0, -0.0},
    {"atan", kInf, kInf, 0x1.921fb54442d18p+0, 0.0},
    {"atan", kInf, -kInf, 0x1.921fb54442d18p+0, -0.0},
    {"atan", kInf, kNaN, 0x1.921fb54442d18p+0, -0.0},
    {"atan", -kInf, 0.0, -0x1.921fb54442d18p+0, 0.0},
    {"atan", -kInf, -0.0, -0x1.921fb54442d18p+0, -0.0},
    {"atan", -kInf, 0x1.2666666666666p+1, -0x1.921fb54442d18p+0, 0.0},
    {"atan", -kInf, -0x1.2666666666666p+1, -0x1.921fb54442d18p+0, -0.0},
    {"atan", -kInf, kInf, -0x1.921fb54442d18p+0, 0.0},
    {"atan", -kInf, -kInf, -0x1.921fb54442d18p+0, -0.0},
    {"atan", -kInf, kNaN, -0x1.921fb54442d18p+0, -0.0},
    {"atan", kNaN, 0.0, kNaN, 0.0},
    {"atan", kNaN, -0.0, kNaN, -0.0},
    {"atan", kNaN, 0x1.2666666666666p+1, kNaN, kNaN},
    {"atan", kNaN, -0x1.2666666666666p+1, kNaN, kNaN},
    {"atan", kNaN, kInf, kNaN, 0.0},
    {"atan", kNaN, -kInf, kNaN, -0.0},
    {"atan", kNaN, kNaN, kNaN, kNaN},
    {"asinh", 0.0, 0.0, 0.0, 0.0},
    {"asinh", 0.0, -0.0, 0.0, -0.0},
    {"asinh", 0.0, 0x1.2666666666666p+1, 0x1.799c88e79140cp+0, 0x1.921fb54442d18p+0},
    {"asinh", 0.0, -0x1.2666666666666p+1, 0x1.799c88e79140cp+0, -0x1.921fb54442d18p+0},
    {"asinh", 0.0, kInf, kInf, 0x1.921fb54442d18p+0},
    {"asinh", 0.0, -kInf, kInf, -0x1.921fb54442d18p+0},
    {"asinh", 0.0, kNaN, kNaN, kNaN},
    {"asinh", -0.0, 0.0, -0.0, 0.0},
    {"asinh", -0.0, -0.0, -0.0, -0.0},
    {"asinh", -0.0, 0x1.2666666666666p+1, -0x1.799c88e79140cp+0, 0x1.921fb54442d18p+0},
    {"asinh", -0.0, -0x1.2666666666666p+1, -0x1.799c88e79140cp+0, -0x1.921fb54442d18p+0},
    {"asinh", -0.0, kInf, -kInf, 0x1.921fb54442d18p+0},
    {"asinh", -0.0, -kInf, -kInf, -0x1.921fb54442d18p+0},
    {"asinh", -0.0, kNaN, kNaN, kNaN},
    {"asinh", 0x1.2666666666666p+1, 0.0, 0x1.91fdc64de0e50p+0, 0.0},
    {"asinh", 0x1.2666666666666p+1, -0.0, 0x1.91fdc64de0e50p+0, -0.0},
    {"asinh", 0x1.2666666666666p+1, kInf, kInf, 0x1.921fb54442d18p+0},
    {"asinh", 0x1.2666666666666p+1, -kInf, kInf, -0x1.921fb54442d18p+0},
    {"asinh", 0x1.2666666666666p+1, kNaN, kNaN, kNaN},
    {"asinh", -0x1.2666666666666p+1, 0.0, -0x1.91fdc64de0e50p+0, 0.0},
    {"asinh", -0x1.2666666666666p+1, -0.0, -0x1.91fdc64de0e50p+0, -0.0},
    {"asinh", -0x1.2666666666666p+1, kInf, -kInf, 0x1.921fb54442d18p+0},
    {"asinh", -0x1.2666666666666p+1, -kInf, -kInf, -0x1.921fb54442d18p+0},
    {"asinh", -0x1.2666666666666p+1, kNaN, kNaN, kNaN},
    {"asinh", kInf, 0.0, kInf, 0.0},
    {"asinh", kInf, -0.0, kInf, -0.0},
    {"asinh", kInf, 0x1.2666666666666p+1, kInf, 0.0},
    {"asinh", kInf, -0x1.2666666666666p+1, kInf, -0.0},
    {"asinh", kInf, kInf, kInf, 0x1.921fb54442d18p-1},
    {"asinh", kInf, -kInf, kInf, -0x1.921fb54442d18p-1},
    {"asinh", kInf, kNaN, kInf, kNaN},
    {"asinh", -kInf, 0.0, -kInf, 0.0},
    {"asinh", -kInf, -0.0, -kInf, -0.0},
    {"asinh", -kInf, 0x1.2666666666666p+1, -kInf, 0.0},
    {"asinh", -kInf, -0x1.2666666666666p+1, -kInf, -0.0},
    {"asinh", -kInf, kInf, -kInf, 0x1.921fb54442d18p-1},
    {"asinh", -kInf, -kInf, -kInf, -0x1.921fb54442d18p-1},
    {"asinh", -kInf, kNaN, -kInf, kNaN},
    {"asinh", kNaN, 0.0, kNaN, 0.0},
    {"asinh", kNaN, -0.0, kNaN, -0.0},
    {"asinh", kNaN, 0x1.2666666666666p+1, kNaN, kNaN},
    {"asinh", kNaN, -0x1.2666666666666p+1, kNaN, kNaN},
    {"asinh", kNaN, kInf, kInf, kNaN},
    {"asinh", kNaN, -kInf, kInf, kNaN},
    {"asinh", kNaN, kNaN, kNaN, kNaN},
    {"acosh", 0.0, 0.0, 0.0, 0x1.921fb54442d18p+0},
    {"acosh", 0.0, -0.0, 0.0, -0x1.921fb54442d18p+0},
    {"acosh", 0.0, 0x1.2666666666666p+1, 0x1.91fdc64de0e50p+0, 0x1.921fb54442d18p+0},
    {"acosh", 0.0, -0x1.2666666666666p+1, 0x1.91fdc64de0e50p+0, -0x1.921fb54442d18p+0},
    {"acosh", 0.0, kInf, kInf, 0x1.921fb54442d18p+0},
    {"acosh", 0.0, -kInf, kInf, -0x1.921fb54442d18p+0},
    {"acosh", 0.0, kNaN, kNaN, kNaN},
    {"acosh", -0.0, 0.0, 0.0, 0x1.921fb54442d18p+0},
    {"acosh", -0.0, -0.0, 0.0, -0x1.921fb54442d18p+0},
    {"acosh", -0.0, 0x1.2666666666666p+1, 0x1.91fdc64de0e50p+0, 0x1.921fb54442d18p+0},
    {"acosh", -0.0, -0x1.2666666666666p+1, 0x1.91fdc64de0e50p+0, -0x1.921fb54442d18p+0},
    {"acosh", -0.0, kInf, kInf, 0x1.921fb54442d18p+0},
    {"acosh", -0.0, -kInf, kInf, -0x1.921fb54442d18p+0},
    {"acosh", -0.0, kNaN, kNaN, kNaN},
    {"acosh", 0x1.2666666666666p+1, 0.0, 0x1.799c88e79140cp+0, 0.0},
    {"acosh", 0x1.2666666666666p+1, -0.0, 0x1.799c88e79140cp+0, -0.0},
    {"acosh", 0x1.2666666666666p+1, kInf, kInf, 0x1.921fb54442d18p+0},
    {"acosh", 0x1.2666666666666p+1, -kInf, kInf, -0x1.921fb54442d18p+0},
    {"acosh", 0x1.2666666666666p+1, kNaN, kNaN, kNaN},
    {"acosh", -0x1.2666666666666p+1, 0.0, 0x1.799c88e79140cp+0, 0x1.921fb54442d18p+1},
    {"acosh", -0x1.2666666666666p+1, -0.0, 0x1.799c88e79140cp+0, -0x1.921fb54442d18p+1},
    {"acosh", -0x1.2666666666666p+1, kInf, kInf, 0x1.921fb54442d18p+0},
    {"acosh", -0x1.2666666666666p+1, -kInf, kInf, -0x1.921fb54442d18p+0},
    {"acosh", -0x1.2666666666666p+1, kNaN, kNaN, kNaN},
    {"acosh", kInf, 0.0, kInf, 0.0},
    {"acosh", kInf, -0.0, kInf, -0.0},
    {"acosh", kInf, 0x1.2666666666666p+1, kInf, 0.0},
    {"acosh", kInf, -0x1.2666666666666p+1, kInf, -0.0},
    {"acosh", kInf, kInf, kInf, 0x1.921fb54442d18p-1},
    {"acosh", kInf, -kInf, kInf, -0x1.921fb54442d18p-1},
    {"acosh", kInf, kNaN, kInf, kNaN},
    {"acosh", -kInf, 0.0, kInf, 0x1.921fb54442d18p+1},
    {"acosh", -kInf, -0.0, kInf, -0x1.921fb54442d18p+1},
    {"acosh", -kInf, 0x1.2666666666666p+1, kInf, 0x1.921fb54442d18p+1},
    {"acosh", -kInf, -0x1.2666666666666p+1, kInf, -0x1.921fb54442d18p+1},
    {"acosh", -kInf, kInf, kInf, 0x1.2d97c7f3321d2p+1},
    {"acosh", -kInf, -kInf, kInf, -0x1.2d97c7f3321d2p+1},
    {"acosh", -kInf, kNaN, kInf, kNaN},
    {"acosh", kNaN, 0.0, kNaN, kNaN},
    {"acosh", kNaN, -0.0, kNaN, kNaN},
    {"acosh", kNaN, 0x1.2666666666666p+1, kNaN, kNaN},
    {"acosh", kNaN, -0x1.2666666666666p+1, kNaN, kNaN},
    {"acosh", kNaN, kInf, kInf, kNaN},
    {"acosh", kNaN, -kInf, kInf, kNaN},
    {"acosh", kNaN, kNaN, kNaN, kNaN},
    {"atanh", 0.0, 0.0, 0.0, 0.0},
    {"atanh", 0.0, -0.0, 0.0, -0.0},
    {"atanh", 0.0, 0x1.2666666666666p+1, 0.0, 0x1.29219a49709a1p+0},
    {"atanh", 0.0, -0x1.2666666666666p+1, 0.0, -0x1.29219a49709a1p+0},
    {"atanh", 0.0, kInf, 0.0, 0x1.921fb54442d18p+0},
    {"atanh", 0.0, -kInf, 0.0, -0x1.921fb54442d18p+0},
    {"atanh", 0.0, kNaN, 0.0, kNaN},
    {"atanh", -0.0, 0.0, -0.0, 0.0},
    {"atanh", -0.0, -0.0, -0.0, -0.0},
    {"atanh", -0.0, 0x1.2666666666666p+1, -0.0, 0x1.29219a49709a1p+0},
    {"atanh", -0.0, -0x1.2666666666666p+1, -0.0, -0x1.29219a49709a1p+0},
    {"atanh", -0.0, kInf, -0.0, 0x1.921fb54442d18p+0},
    {"atanh", -0.0, -kInf, -0.0, -0x1.921fb54442d18p+0},
    {"atanh", -0.0, kNaN, -0.0, kNaN},
    {"atanh", 0x1.2666666666666p+1, 0.0, 0x1.dcf532690b201p-2, 0x1.921fb54442d18p+0},
    {"atanh", 0x1.2666666666666p+1, -0.0, 0x1.dcf532690b201p-2, -0x1.921fb54442d18p+0},
    {"atanh", 0x1.2666666666666p+1, kInf, 0.0, 0x1.921fb54442d18p+0},
    {"atanh", 0x1.2666666666666p+1, -kInf, 0.0, -0x1.921fb54442d18p+0},
    {"atanh", 0x1.2666666666666p+1, kNaN, kNaN, kNaN},
    {"atanh", -0x1.2666666666666p+1, 0.0, -0x1.dcf532690b201p-2, 0x1.921fb54442d18p+0},
    {"atanh", -0x1.2666666666666p+1, -0.0, -0x1.dcf532690b201p-2, -0x1.921fb54442d18p+0},
    {"atanh", -0x1.2666666666666p+1, kInf, -0.0, 0x1.921fb54442d18p+0},
    {"atanh", -0x1.2666666666666p+1, -kInf, -0.0, -0x1.921fb54442d18p+0},
    {"atanh", -0x1.2666666666666p+1, kNaN, kNaN, kNaN},
    {"atanh", kInf, 0.0, 0.0, 0x1.921fb54442d18p+0},
    {"atanh", kInf, -0.0, 0.0, -0x1.921fb54442d18p+0},
    {"atanh", kInf, 0x1.2666666666666p+1, 0.0, 0x1.921fb54442d18p+0},
    {"atanh", kInf, -0x1.2666666666666p+1, 0.0, -0x1.921fb54442d18p+0},
    {"atanh", kInf, kInf, 0.0, 0x1.921fb54442d18p+0},
    {"atanh", kInf, -kInf, 0.0, -0x1.921fb54442d18p+0},
    {"atanh", kInf, kNaN, 0.0, kNaN},
    {"atanh", -kInf, 0.0, -0.0, 0x1.921fb54442d18p+0},
    {"atanh", -kInf, -0.0, -0.0, -0x1.921fb54442d18p+0},
    {"atanh", -kInf, 0x1.2666666666666p+1, -0.0, 0x1.921fb54442d18p+0},
    {"atanh", -kInf, -0x1.2666666666666p+1, -0.0, -0x1.921fb54442d18p+0},
    {"atanh", -kInf, kInf, -0.0, 0x1.921fb54442d18p+0},
    {"atanh", -kInf, -kInf, -0.0, -0x1.921fb54442d18p+0},
    {"atanh", -kInf, kNaN, -0.0, kNaN},
    {"atanh", kNaN, 0.0, kNaN, kNaN},
    {"atanh", kNaN, -0.0, kNaN, kNaN},
    {"atanh", kNaN, 0x1.2666666666666p+1, kNaN, kNaN},
    {"atanh", kNaN, -0x1.2666666666666p+1, kNaN, kNaN},
    {"atanh", kNaN, kInf, 0.0, 0x1.921fb54442d18p+0},
    {"atanh", kNaN, -kInf, 0.0, -0x1.921fb54442d18p+0},
    {"atanh", kNaN, kNaN, kNaN, kNaN},
    // atanh(+-1 +- 0i) = +-inf +- 0i and atan(+-0 +- i) = +-0 +- i inf (C99 G.6.2.3)
    {"atanh", 1.0, 0.0, kInf, 0.0},
    {"atanh", 1.0, -0.0, kInf, -0.0},
    {"atanh", -1.0, 0.0, -kInf, 0.0},
    {"atanh", -1.0, -0.0, -kInf, -0.0},
    {"atan", 0.0, 1.0, 0.0, kInf},
    {"atan", -0.0, 1.0, -0.0, kInf},
    {"atan", 0.0, -1.0, 0.0, -kInf},
    {"atan", -0.0, -1.0, -0.0, -kInf},
};

// Compares one high half with its table entry. The order of the tests matters, because each one
// removes a case that the next could not handle.
bool part_matches(double got, double want) {
  // A NaN is matched by any NaN; its sign and payload are not looked at.
  if (std::isnan(want)) return std::isnan(got);
  // The sign bit is compared explicitly because +0.0 == -0.0 is true, so the equality on the next
  // line would accept a zero of the wrong sign.
  if (std::isnan(got) || std::signbit(got) != std::signbit(want)) return false;
  // Zeros and infinities are settled here because the tolerance below does not suit them: for an
  // infinite want it would compute inf - inf, a NaN, and reject a correct result, while for zero
  // it would accept the smallest subnormals.
  if (want == 0.0 || std::isinf(want)) return got == want;
  // The gap to the next double above |want| is one ulp, and taking the absolute value first keeps
  // it positive for negative entries. For a want of pi/2, which lies between 1 and 2, the gap is
  // 2^-52 and the tolerance 2^-51.
  return std::fabs(got - want) <= 2 * (std::nextafter(std::fabs(want), kInf) - std::fabs(want));
}

TEST(ComplexInverse, SpecialValuesOfAnnexG) {
  for (const special_case& c : k_special) {
    // The low halves are +0.0 even where the high half is -0.0, so the functions have to read the
    // sign of a zero argument from its high half.
    const tavrel_complex r = k_functions.at(c.fn)(cx(c.x, 0.0, c.y, 0.0));
    EXPECT_TRUE(part_matches(hi_of(r.real), c.re) && part_matches(hi_of(r.imag), c.im))
        << c.fn << "(" << c.x << ", " << c.y << ") = (" << hi_of(r.real) << ", " << hi_of(r.imag)
        << "), want (" << c.re << ", " << c.im << ")";
  }
}

// Arguments for the identities: zeros of both signs on and off the cuts, the branch
// points with low halves either side, points next to +-1 and +-i, and huge, tiny and
// ordinary parts in every quadrant (each part negated below as well).
const double k_parts[][2] = {
    {0.0, 0.0},
    {-0.0, 0.0},
    {1.0, 0.0},
    {1.0, 0x1p-60},
    {1.0, -0x1p-60},
    {2.5, 0x1p-55},
    {0.75, 0.0},
    {0x1p-1000, 0.0},
    {0x1.8p-60, 0x1p-115},
    {0x1.8p+60, 0x1p+5},
    {3e300, 1e284},
    {0x1p-1070, 0},
    {0x1.fffffffffffffp-1, 0x1p-54},
    {0.3, -0x1p-56},
    {1.5, 0x1p-900},
};

// Comparing bit patterns tells -0.0 from +0.0, which == would not, and covers the low halves as
// well, so two results that agree only after rounding to one double are still different.
bool same_bits(tavrel a, tavrel b) {
  return to_bits(hi_of(a)) == to_bits(hi_of(b)) && to_bits(lo_of(a)) == to_bits(lo_of(b));
}

// Each identity as "f(transform(z)) = transform'(f(z))", bit for bit: the functions are
// built to honour them, so a sign or a swap lost on the way (a -0 taken for +0, a part
// taken from the wrong quadrant) shows here wherever it happens.
TEST(ComplexInverse, SymmetriesAndRotationsHoldBitForBit) {
  // These four transforms only swap parts and flip signs, so they round nothing and keep signed
  // zeros, which a bit-for-bit comparison needs.
  const auto neg = [](tavrel_complex z) { return tavrel_complex{tavrel_neg(z.real), tavrel_neg(z.imag)}; };
  // Flipping a zero imaginary part from +0 to -0 moves the argument to the other side of a cut on
  // the real axis, so this transform also tests the two sides against each other.
  const auto conj = [](tavrel_complex z) { return tavrel_complex{z.real, tavrel_neg(z.imag)}; };
  // i(x + iy) = -y + ix, so 2 + 3i becomes -3 + 2i. A general complex product would compute the
  // real part as 0*x - 1*y, which gives +0 for x = y = +0 where the rotation must give -0.
  const auto times_i = [](tavrel_complex z) { return tavrel_complex{tavrel_neg(z.imag), z.real}; };
  // The inverse of times_i: -3 + 2i goes back to 2 + 3i. The rotation identities below turn the
  // argument one way and the result back the other.
  const auto times_minus_i = [](tavrel_complex z) { return tavrel_complex{z.imag, tavrel_neg(z.real)}; };
  // Fifteen entries for each part and four sign choices give 900 arguments, and each one goes
  // through all the identities below.
  for (const auto& a : k_parts)
    for (const auto& b : k_parts)
      for (int signs = 0; signs < 4; ++signs) {
        // Bit 0 of signs negates the real part and bit 1 the imaginary part, so signs = 2 gives sa
        // = 1 and sb = -1.
        const double sa = signs & 1 ? -1.0 : 1.0, sb = signs & 2 ? -1.0 : 1.0;
        // Both halves are multiplied by the same sign, so the pair is negated as a whole: {1.0,
        // 0x1p-60} becomes {-1.0, -0x1p-60}, still just outside the branch point. Multiplying by
        // -1.0 also flips the sign of a zero.
        const tavrel_complex z = cx(sa * a[0], sa * a[1], sb * b[0], sb * b[1]);
        // The checks below name only the identity, so this trace is what tells a failure's
        // argument.
        SCOPED_TRACE(show(z.real) + " + i " + show(z.imag));
        // Uses a non-fatal check, so one argument can report several broken identities in a single
        // run.
        const auto expect_same = [](const char* what, tavrel_complex got, tavrel_complex want) {
          EXPECT_TRUE(same_bits(got.real, want.real) && same_bits(got.imag, want.imag)) << what;
        };
        // Only these four are odd. acos and acosh are not: acos(-z) is pi - acos(z), which
        // involves a rounded subtraction and is therefore checked further down with a tolerance.
        for (const char* odd : {"asin", "atan", "asinh", "atanh"}) {
          const complex_fn f = k_functions.at(odd);
          expect_same(odd, f(neg(z)), neg(f(z)));
        }
        // Conjugation, unlike oddness, holds for all six, on the cuts too, because the sign of a
        // zero imaginary part says which side is meant.
        for (const auto& f : k_functions) expect_same(f.first.c_str(), f.second(conj(z)), conj(f.second(z)));
        // asinh z = -i asin(iz), atan z = -i atanh(iz) (C's definitions of casin, catan)
        expect_same("asinh = -i asin(iz)", tavrel_complex_asinh(z),
                    times_minus_i(tavrel_complex_asin(times_i(z))));
        // Traced with table rows: for z = 2.3 + 0i, iz is -0 + 2.3i, atanh gives -0 + 1.16i, and
        // turning back gives 1.16 + 0i, the table's atan(2.3 + 0i). If the -0 were lost on the
        // way, the imaginary part would come out as -0 and the check would fail.
        expect_same("atan = -i atanh(iz)", tavrel_complex_atan(z),
                    times_minus_i(tavrel_complex_atanh(times_i(z))));
        // acosh z = +-i acos z, the sign that makes its real part non-negative: i acos z
        // where y has no sign bit, -i acos z where it has one
        const tavrel_complex ac = tavrel_complex_acos(z);
        // The choice goes by the sign bit, since a test for y < 0 would treat -0 as positive. For
        // z = 0 + 0i, acos is pi/2 - 0i and times_i gives 0 + i pi/2; for z = 0 - 0i, acos is pi/2
        // + 0i and times_minus_i gives 0 - i pi/2. Both agree with the acosh rows of the table.
        expect_same("acosh = +-i acos", tavrel_complex_acosh(z),
                    std::signbit(hi_of(z.imag)) ? times_minus_i(ac) : times_i(ac));
        // acos z = pi - acos(-z) and asin z + acos z = pi/2, to the accuracy of the parts
        const tavrel_complex as = tavrel_complex_asin(z), acn = tavrel_complex_acos(neg(z));
        // pi needs both halves here: a single double is off by more than 2^-53, far above the
        // tolerances used below.
        const tavrel pi = tavrel_from_hi_lo(0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53);
        // 64 units of 2^-106, that is 2^-100. The sum meant to be pi is allowed four times this,
        // 2^-98, and the sum meant to be pi/2 twice this, 2^-99.
        const double tol = std::ldexp(64.0, -106);
        EXPECT_LE(std::fabs(hi_of(tavrel_sub(tavrel_add(ac.real, acn.real), pi))), tol * 4);
        EXPECT_LE(std::fabs(hi_of(tavrel_sub(tavrel_add(ac.real, as.real), tavrel_mul_d(pi, 0.5)))), tol * 2);
        // The tolerance for the imaginary parts is relative to their size. Where asin's imaginary
        // part is zero, or so small that the product with tol underflows, the bound is zero and
        // the two parts must cancel exactly.
        const double im = std::fabs(hi_of(as.imag));
        EXPECT_LE(std::fabs(hi_of(tavrel_add(ac.imag, as.imag))), tol * im)
            << "acos's imaginary part is -asin's";
      }
}

// Hand-packed pairs with a NaN or infinite low half beside a finite high half reach the
// scalings and the regions' tests with NaN halves (the sanitizer pass catches any step
// that then misbehaves, such as ilogb of a NaN). Their results mean little, but they keep
// the symmetries in their high halves, a NaN counting as equal to a NaN.
TEST(ComplexInverse, HandPackedPairsKeepTheSymmetries) {
  // Six high halves and four low halves make 24 pairs for each part, so each function sees 576
  // arguments and is called twice for each.
  const double his[] = {0.0, 0.5, 1.0, 2.0, 1e-300, 1e300};
  // The 0.0 entry puts a well-formed part beside a malformed one, so each part is also tried with
  // the other in order.
  const double los[] = {kNaN, kInf, -kInf, 0.0};
  // Looser than same_bits in two ways: low halves are ignored, and any two NaNs agree whatever
  // their sign or payload. Other values must still match in their bits, so a zero of the wrong
  // sign is caught.
  const auto same_hi = [](tavrel a, tavrel b) {
    const double x = hi_of(a), y = hi_of(b);
    return (std::isnan(x) && std::isnan(y)) || to_bits(x) == to_bits(y);
  };
  for (const auto& f : k_functions)
    for (double xh : his)
      for (double xl : los)
        for (double yh : his)
          for (double yl : los) {
            // zc is the conjugate of z, made by negating both imaginary halves before packing. A
            // high half of 0.0 becomes -0.0, so arguments on the real axis are tried from both
            // sides, and an infinite low half changes sign along with the high one.
            const tavrel_complex z = cx(xh, xl, yh, yl), zc = cx(xh, xl, -yh, -yl);
            const tavrel_complex r = f.second(z), rc = f.second(zc);
            // Conjugating the argument must leave the real part alone and negate the imaginary
            // one, so rc.imag is negated back before the comparison. This is the only symmetry
            // tested on these pairs.
            EXPECT_TRUE(same_hi(r.real, rc.real) && same_hi(r.imag, tavrel_neg(rc.imag)))
                << f.first << " " << show(z.real) << " + i " << show(z.imag);
          }
}

}  // namespace
