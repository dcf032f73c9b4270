// The vector row kernels against the scalar functions, bit for bit, at every
// instruction-set level this processor runs, on random and special rows: every row of
// the function table with a vector kernel (rows VECTOR), through its field of the
// kernel tables and through its row function.
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "tavrel/tavrel_functions.h"
#include "tavrel/tavrel_kernels.h"
#include "tavrel/tavrel_math.h"
#include "test_support.h"

namespace {

using tavrel_kernels::simd_level;

// The VECTOR rows of the table of one arity: KERNEL_<args>_VECTOR(name) makes the entry.
#define KERNEL_ROW(name, args, real, complex, rows, ...) KERNEL_##args##_##rows(name)
#define KERNEL_UNARY_SCALAR(name)
#define KERNEL_UNARY_NONE(name)
#define KERNEL_BINARY_SCALAR(name)
#define KERNEL_BINARY_NONE(name)
#define KERNEL_TERNARY_SCALAR(name)
#define KERNEL_TERNARY_NONE(name)
#define KERNEL_WITH_INT_SCALAR(name)
#define KERNEL_WITH_INT_NONE(name)
#define KERNEL_TO_INT_SCALAR(name)
#define KERNEL_TO_INT_NONE(name)
#define KERNEL_BINARY_TO_INT_SCALAR(name)
#define KERNEL_BINARY_TO_INT_NONE(name)
#define KERNEL_TO_PAIR_VECTOR(name)
#define KERNEL_TO_PAIR_SCALAR(name)
#define KERNEL_TO_PAIR_NONE(name)

// Rows mixing ordinary pairs with every kind of special operand the scalar
// functions treat apart: NaN, infinities, signed zeros, subnormals, the
// overflow edge, factors beyond the split limit, products near DBL_MAX, tiny
// dividends, unnormalised pairs.
std::vector<double> make_rows(std::mt19937_64& rng, std::size_t n) {
  const double inf = std::numeric_limits<double>::infinity();
  const double specials[] = {
      0.0, -0.0, inf, -inf, std::nan(""), -std::nan(""), 4.9e-324, -2.2e-308, 1.7976931348623157e308, -1e308,
      1e305, 1.34e300, 6.7e299, 0.5, 1.0, -3.0, 1e-300, 2.0, 0x1p969, -0x1p970,
      // products near DBL_MAX, just above 2^1000, tiny dividends, factors
      // whose products lie about 2^-968
      0x1.6a09e667f3bcdp-485, -0x1.8p-484, 0x1.0000000000001p-484, 0x1.fffffffffffffp+511, -0x1.fffffcp+511,
      0x1.000002p+512, 1.0 - 0x1p-53, 0x1.8p+1000, -0x1p-969, 0x1p-967, 1e-310, -0x1p-1000};
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> rows(2 * n);
  for (std::size_t i = 0; i < n; ++i) {
    double hi, lo;
    switch (rng() % 4) {
      case 0:
        hi = specials[rng() % std::size(specials)];
        lo = (rng() % 3 == 0) ? specials[rng() % std::size(specials)] : 0.0;
        break;
      case 1:
        hi = std::ldexp(u(rng), (int)(rng() % 2000) - 1000);
        lo = hi * 0x1p-54 * u(rng);
        break;
      default:
        hi = u(rng) * 100.0;
        lo = hi * 0x1p-53 * u(rng);
    }
    rows[2 * i] = hi;
    rows[2 * i + 1] = lo;
  }
  return rows;
}

// Equal bits; a NaN made inside the arithmetic matches any NaN, since which
// operand's NaN an instruction passes on depends on the compiler's operand order
// of commutative operations, not on the algorithm.
bool same_bits(double got, double want) {
  if (std::isnan(want)) return std::isnan(got);
  return to_bits(got) == to_bits(want);
}

struct named_op {
  const char* name;
  tavrel (*scalar)(tavrel, tavrel);
  tavrel_kernels::binary_rows_fn tavrel_kernels::binary_kernels::*kernel;
};

#define KERNEL_BINARY_VECTOR(name) {#name, tavrel_##name, &tavrel_kernels::binary_kernels::name},
#define KERNEL_UNARY_VECTOR(name)
const named_op k_ops[] = {TAVREL_FUNCTIONS(KERNEL_ROW)};
#undef KERNEL_BINARY_VECTOR
#undef KERNEL_UNARY_VECTOR

// Every binary kernel of one level on the rows a and b, row by row against the scalar
// operation.
void expect_binary_kernels_match(simd_level level, const std::vector<double>& a, const std::vector<double>& b,
                                 std::size_t n) {
  const auto& kernels = tavrel_kernels::kernels_for(level);
  std::vector<double> out(2 * n);
  for (const named_op& op : k_ops) {
    (kernels.*op.kernel)(a.data(), b.data(), out.data(), n);
    for (std::size_t i = 0; i < n; ++i) {
      tavrel want =
          op.scalar(tavrel_from_hi_lo(a[2 * i], a[2 * i + 1]), tavrel_from_hi_lo(b[2 * i], b[2 * i + 1]));
      ASSERT_TRUE(same_bits(out[2 * i], hi_of(want)) && same_bits(out[2 * i + 1], lo_of(want)))
          << op.name << " level " << (int)level << " row " << i << " of "
          << show(tavrel_from_hi_lo(a[2 * i], a[2 * i + 1])) << " and "
          << show(tavrel_from_hi_lo(b[2 * i], b[2 * i + 1])) << ": want " << show(want) << ", got "
          << show(tavrel_from_hi_lo(out[2 * i], out[2 * i + 1]));
    }
  }
}

TEST(ArrayKernels, EveryLevelMatchesTheScalarFunctions) {
  const simd_level levels[] = {simd_level::sse2, simd_level::avx2, simd_level::avx512};
  int levels_run = 0;
  for (simd_level level : levels) {
    if (!tavrel_kernels::cpu_supports(level)) continue;
    ++levels_run;
    std::mt19937_64 rng(1234);
    for (int round = 0; round < 300; ++round) {
      std::size_t n = rng() % 40;
      std::vector<double> a = make_rows(rng, n), b = make_rows(rng, n);
      expect_binary_kernels_match(level, a, b, n);
    }
  }
  EXPECT_GE(levels_run, 1);
}

// Operand pairs where the scalar operations leave their common path at the ends of
// the range: each pair fills a whole block of rows (so the vector lanes see it),
// beside an ordinary row.
TEST(ArrayKernels, EveryLevelMatchesTheScalarFunctionsAtTheEdges) {
  const double M = 1.7976931348623157e308;
  const double pairs[][4] = {
      {M, 0.0, 1.0 - 0x1p-53, 0.0},
      {0x1.fffffffffffffp+511, 0.0, 0x1.fffffffffffffp+511, 0.0},
      {0x1.fffffcp+511, -0x1.fffffcp+451, 0x1.000002p+512, 0.0},
      {M, -0x1p969, 0x1p970, 0.0},
      {0x1p1023, 0.0, 0.5, 0x1p-54},
      {0x1.ffffffd717effp+1023, 0.0, 0x1.b494d6880418ap+563, 0.0},
      {5e-324, 0.0, 1e-300, 0.0},
      {-0.0, 0.0, 1.0, 0.0},
      {0x1p-969, 0x1p-1030, 3.0, 0.0},
      // zero factors of either sign (the fused product error of the vector kernels is
      // taken for them too) and products underflowing to zero (it is not)
      {-0.0, -0.0, 5.0, 1e-17},
      {0.0, 0.0, -5.0, -1e-17},
      {-0.0, 0.0, -0x1p-1000, 0.0},
      {7.0, 1e-16, -0.0, 0.0},
      {-0.0, 1e-300, 3.0, 0.0},
      {0x1p-600, 0.0, -0x1p-600, 0.0},
  };
  const simd_level levels[] = {simd_level::sse2, simd_level::avx2, simd_level::avx512};
  const std::size_t n = 17;
  for (simd_level level : levels) {
    if (!tavrel_kernels::cpu_supports(level)) continue;
    for (const auto& p : pairs) {
      std::vector<double> a(2 * n), b(2 * n);
      for (std::size_t i = 0; i < n; ++i) {
        const bool ordinary = i == 5;
        a[2 * i] = ordinary ? 1.5 : p[0];
        a[2 * i + 1] = ordinary ? 0.0 : p[1];
        b[2 * i] = ordinary ? 3.0 : p[2];
        b[2 * i + 1] = ordinary ? 0.0 : p[3];
      }
      expect_binary_kernels_match(level, a, b, n);
    }
  }
}

// pow's and atan2's operands: ordinary values, and each special case of the scalar
// functions and edge of the logarithm, exponential and arctangent cores, mixed within
// blocks (every binary kernel runs on them).
TEST(ArrayKernels, PowAndAtan2EveryLevelMatchTheScalarFunctions) {
  const double inf = std::numeric_limits<double>::infinity();
  const double pairs[][4] = {
      // a zero exponent, a base of exactly 1 (and 1 with a lo), NaN exponents and bases
      {5.0, 0.0, 0.0, 0.0},
      {-5.0, 0.0, -0.0, 0.0},
      {1.0, 0.0, 1e300, 0.0},
      {1.0, 1e-20, 1e20, 0.0},
      {1.0, -1e-20, 3.0, 0.0},
      {2.0, 0.0, std::nan(""), 0.0},
      {std::nan(""), 0.0, 2.0, 0.0},
      // zero and negative bases with integral, odd, fractional and unnormalised exponents
      {0.0, 0.0, 3.0, 0.0},
      {-0.0, 0.0, -3.0, 0.0},
      {-0.0, 0.0, 2.5, 0.0},
      {0.0, -1e-300, 2.0, 0.0},
      {-2.0, 0.0, 3.0, 0.0},
      {-2.0, 0.0, 4.0, 1e-20},
      {-2.0, 1e-17, 0.5, 0.0},
      {-3.0, 0.0, 9e18, 0.0},
      // infinities, the ends of the logarithm's direct range, e^y over- and underflowing
      {inf, 0.0, 2.0, 0.0},
      {2.0, 0.0, inf, 0.0},
      {0.5, 0.0, -inf, 0.0},
      {0x1p-980, 0.0, 0.5, 0.0},
      {0x1.fffffffffffffp-981, 0.0, 0.5, 0.0},
      {0x1.fffffefffffffp+1022, 0.0, 0.5, 0.0},
      {0x1p+1023, 0.0, 0.5, 0.0},
      {2.0, 0.0, 1023.99, 0.0},
      {2.0, 0.0, 1024.0, 0.0},
      {2.0, 0.0, -1022.0, 0.0},
      {2.0, 0.0, -1074.5, 0.0},
      {10.0, 0.0, 308.25, 0.0},
      {10.0, 0.0, -307.0, 1e-17},
      // a base near 1, where the first Halley correction decides a second step
      {1.0000000001, 0.0, 1e9, 0.0},
      {0.9999999999999999, 0.0, -1e15, 0.0},
      {1e-5, 0.0, 3.0, 0.0},
      {1e300, 0.0, 1.01, 0.0},
      {0x1p-600, 0.0, 0x1p-600, 0.0},
      // atan2: signed zeros and infinities on either side, the negative x axis, the four
      // quadrants, quotients folding at |y/x| = 1 and quotients below the vector range
      {0.0, 0.0, -0.0, 0.0},
      {-0.0, 0.0, -3.0, 0.0},
      {0.0, 1e-300, -3.0, 0.0},
      {2.0, 0.0, 0.0, 0.0},
      {-2.0, 0.0, -0.0, 1e-300},
      {inf, 0.0, -inf, 0.0},
      {-inf, 0.0, 5.0, 0.0},
      {3.0, 0.0, -inf, 0.0},
      {-3.0, 0.0, inf, 0.0},
      {1.0, 0.0, -1.0, 0.0},
      {-1.0, 1e-17, -1.0, 0.0},
      {-0.5, 0.0, -2.0, 1e-20},
      {7.0, 0.0, -7.0000000000000009, 0.0},
      {1e-300, 0.0, 1e10, 0.0},
      {-1e300, 0.0, 1e-10, 0.0},
  };
  std::mt19937_64 rng(555);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  const std::size_t n = 2000;
  std::vector<double> a(2 * n), b(2 * n);
  for (std::size_t i = 0; i < n; ++i) {
    if (rng() % 5 == 0) {
      const double* p = pairs[rng() % std::size(pairs)];
      a[2 * i] = p[0], a[2 * i + 1] = p[1], b[2 * i] = p[2], b[2 * i + 1] = p[3];
    } else {
      a[2 * i] = std::ldexp(1.0 + std::abs(u(rng)), (int)(rng() % 40) - 20);
      a[2 * i + 1] = a[2 * i] * 0x1p-54 * u(rng);
      b[2 * i] = u(rng) * ((rng() % 2) ? 50.0 : 2.0);
      if (rng() % 2) a[2 * i] = -a[2 * i], a[2 * i + 1] = -a[2 * i + 1];  // atan2's lower half plane
      b[2 * i + 1] = b[2 * i] * 0x1p-54 * u(rng);
    }
  }
  for (simd_level level : {simd_level::sse2, simd_level::avx2, simd_level::avx512}) {
    if (!tavrel_kernels::cpu_supports(level)) continue;
    // every tail length too
    for (std::size_t len : {n, std::size_t(1), std::size_t(7), std::size_t(31), std::size_t(33)})
      expect_binary_kernels_match(level, a, b, len);
  }
}

// Arguments of the elementary functions: ordinary values over each function's range,
// the edges where the scalar functions change path, and rows no vector lane may take.
std::vector<double> make_unary_rows(std::mt19937_64& rng, std::size_t n) {
  const double inf = std::numeric_limits<double>::infinity();
  const double specials[] = {
      0.0, -0.0, inf, -inf, std::nan(""), -std::nan(""), 4.9e-324, -4.9e-324, 2.2250738585072014e-308,
      -1e-310, 1.7976931348623157e308, -1.7976931348623157e308, 1e-300, 1.0, -1.0, 0.5,
      // exp: the overflow and underflow tests and the ends of the normal scale 2^m
      709.782712893384, 0x1.62e42fefa39f0p+9, 709.78, 709.75, 709.0, -745.1332191019411,
      -0x1.74910d52d3052p+9, -745.0, -708.4, -708.39, -708.3964185322641, -708.3, -709.0, -720.0,
      // sin and cos: near multiples of pi/2, the end of the vector reduction (about
      // 2^50 pi/2) and of the double-double reduction (2^52 pi/2 and 9e18), huge values
      1.5707963267948966, -3.141592653589793, 4.71238898038469, 1.7e15, 1.77e15, 1.7685e15, 7.0e15, 7.1e15,
      9e18, 0x1.f399b1438a101p+62, -1e19, 1e22, 1e300, 1e308, 6.7e299,
      // log: a first Halley correction above 0.001 needs a second step; the scaled
      // ranges at both ends
      1e-5, 2.0, 1e308, 0x1p+1023, 0x1.ffffffp+1022, 0x1.fffffefffffffp+1022, 0x1p-980,
      0x1.fffffffffffffp-981, 1e-300,
      // sin and cos: r below |k| 2^-33 is reduced exactly (the double next to 2 pi, the
      // pair nearest pi/2, a large k)
      6.283185307179586, 0x1.921fb54442d18p+0, 0x1.5cba89af1f855p+51, 0x1p+33, 1e10,
      // small arguments whose products fall near or below 2^-968, where the vector
      // kernels with a fused product error hand the row to the scalar function
      0x1.8p-900, -0x1.fffffffffffffp-901, 0x1p-430, -0x1.fffffffffffffp-431, 1e-140, 1e-200, 0x1p-960,
      0x1.fffffffffffffp-961, 0x1.6a09e667f3bcdp-484,
      // sinh, cosh and tanh: the ends of the series (2^-15, tanh 2^-16) and of the
      // polynomials (2^-3), the mirrored range below -672, e^x or e^-x leaving the double
      // range, and the overflow of e^|x|/2
      0x1p-3, -0x1p-3, 0x1.fffffffffffffp-4, -0x1.fffffffffffffp-4, 0x1p-15, -0x1.fffffffffffffp-16, 0x1p-16,
      -0x1.fffffffffffffp-17, 0.0001, -0.0001, 0.03, 1e-5, -3e-9, 1e-160, -672.0, -0x1.4ffffffffffffp+9,
      672.0, 691.0, -691.0, 708.4, 710.0, 710.4758, -710.4758, 711.0, 20.0, -25.0,
      // atan, asin and acos: the fold at |x| = 1, the product form of 1 - x^2 (asin from
      // 1 - 2^-12 on, acos from 1 - 2^-6 and from -(1 - 2^-15)), the ends of [-1, 1]
      1.0000000000000002, -1.0000000000000002, 0.9999999999999999, -0.9999999999999999, 0x1.fffffffcp-1,
      -0x1.fffffffbfffffp-1, 0x1.ffep-1, -0x1.ffdffffffffffp-1, 0x1.f8p-1, 0x1.f7fffffffffffp-1, -0x1.f8p-1,
      -0x1.fffcp-1, -0x1.fffbfffffffffp-1, 0x1.fffcp-1, 1 - 0x1p-40, -1 + 0x1p-40, 0.7071067811865476, -0.5,
      1e10, -1e-10, 1e-3,
      // erf and erfc: the series' end and its first term alone (1/2, 2^-60), the table's
      // interval ends and the ends of the vector path (8, -8, 26), the constant results
      0.4999999999999999, -0.4999999999999999, 0x1p-60, -0x1.fffffffffffffp-61, 1.9999999999999998, 16.0, 8.0,
      8.000000000000002, -8.0, -8.000000000000002, 26.0, 26.000000000000004, 27.25, -8.5};
  // Unnormalised pairs whose lo moves the value across a path boundary the hi alone
  // stays clear of: e^x overflowing in the last scaling, a lo cancelling a huge hi.
  const double pairs[][2] = {{709.0, 1.0},
                             {709.7, 0.9},
                             {708.0, 1.0},
                             {-745.0, -1.0},
                             {-708.0, -1.0},
                             {1e19, -9.99999e18},
                             {-1e19, 1e19},
                             {1e15, 1e15},
                             {1.0, -1.0},
                             {1e-300, -1.0},
                             {2.0, 1e300},
                             {1e300, -1e300},
                             {0.0, 1e-320},
                             {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54},
                             // sin and cos: the edges between the reductions, |r| = |k|/4
                             // for k = 1 and 3 (double-double or three-part pi/2) and
                             // |r| = |k| 2^-33 for k = 1000003 (three-part or exact)
                             {0x1.d21fb54443118p+0, 0x1.1a62633145c07p-54},
                             {0x1.d21fb54442918p+0, 0x1.1a62633145c07p-54},
                             {0x1.fb2f8fe663da4p+1, 0x1.a79394c9e8a0ap-53},
                             {0x1.7f7f10a00533dp+20, -0x1.e7b4c18947fb1p-35},
                             {0x1.7f7f10a0bc4efp+20, 0x1.93f62a6b804eap-39},
                             {-0x1.dcd6500000000p+29, 0x1.0b80000000000p-25},
                             {0x1.fffffffffffffp+1022, 0x1p969},
                             // rounding: integral hi with a lo of either sign, halves, signed zeros;
                             // square root and abs: the ends of the vector range, zero hi
                             {3.0, -1e-20},
                             {-3.0, 1e-20},
                             {0x1p53, -0.5},
                             {-0x1p60, 3.5},
                             {2.5, 0.0},
                             {-2.5, 0.0},
                             {0.5, -1e-30},
                             {-0.5, 1e-30},
                             {0.0, -1e-300},
                             {-0.0, 1e-300},
                             {-0.0, -0.0},
                             {0.49999999999999994, 0.0},
                             {4503599627370495.5, 0.25},
                             {6.7e299, 1e283},
                             {0x1.4f6b0fb81a3c3p+995, 0.0},
                             {0x1p-968, 0x1p-1022},
                             {0x1.fffffffffffffp-969, 0.0},
                             {-4.0, 0.0},
                             {0x1p1000, 0.0},
                             // sinh and tanh: a hi at the end of the series or of the
                             // polynomials whose lo moves the value across it (the hi decides)
                             {0x1p-3, -1e-20},
                             {-0x1p-15, 1e-22},
                             {0x1p-16, -1e-22},
                             {-0x1.2p-10, 1e-2},
                             {-672.0, 1e-14},
                             // atan, asin, acos: lo across the ends of [-1, 1] and the fold
                             {1.0, -1e-17},
                             {-1.0, 1e-17},
                             {1.0, 1e-17},
                             {-1.0, -1e-30},
                             {1.0, 0x1p-53},
                             // asin and acos: next to +-1 with a lo, a subnormal lo at 1
                             {0x1.fffffffffff01p-1, 0x1.3p-54},
                             {-0x1.ffffffffffff3p-1, -0x1.1p-55},
                             {1.0, -0x1p-1060},
                             {-0x1.fc00000000001p-1, 0x1.8p-54}};
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> rows(2 * n);
  for (std::size_t i = 0; i < n; ++i) {
    double hi, lo;
    switch (rng() % 10) {
      case 9:  // integers and halves with a small lo of either sign (the rounding functions)
        hi = std::round(u(rng) * 1e6) + ((rng() % 2) ? 0.5 : 0.0);
        lo = (rng() % 3 == 0) ? 0.0 : std::ldexp(u(rng), -60);
        break;
      case 8: {
        const double* pair = pairs[rng() % std::size(pairs)];
        hi = pair[0];
        lo = pair[1];
        break;
      }
      case 0:  // special halves, alone or paired with special low halves
        hi = specials[rng() % std::size(specials)];
        lo = (rng() % 3 == 0) ? specials[rng() % std::size(specials)] : 0.0;
        break;
      case 1:  // any exponent
        hi = std::ldexp(u(rng), (int)(rng() % 2100) - 1075);
        lo = hi * 0x1p-54 * u(rng);
        break;
      case 2:  // unnormalised: lo as large as hi or larger, or lo beside a zero hi
        hi = (rng() % 4 == 0) ? 0.0 : u(rng) * 10.0;
        lo = std::ldexp(u(rng), (int)(rng() % 80) - 60);
        break;
      case 3:  // the whole range of exp and beyond
        hi = u(rng) * 760.0;
        lo = hi * 0x1p-53 * u(rng);
        break;
      case 4:  // large arguments of sin and cos
        hi = std::ldexp(u(rng), (int)(rng() % 70));
        lo = hi * 0x1p-53 * u(rng);
        break;
      case 5:  // small arguments: the polynomials and series of sinh and tanh
        hi = std::ldexp(u(rng), -(int)(rng() % 20));
        lo = hi * 0x1p-53 * u(rng);
        break;
      case 6:  // next to +-1: the two forms of 1 - x^2 in asin and acos
        hi = std::copysign(1.0 - std::ldexp(std::fabs(u(rng)), -(int)(rng() % 45)), u(rng));
        lo = hi * 0x1p-53 * u(rng);
        break;
      default:
        hi = u(rng) * 10.0;
        lo = hi * 0x1p-53 * u(rng);
    }
    rows[2 * i] = hi;
    rows[2 * i + 1] = lo;
  }
  return rows;
}

struct named_unary {
  const char* name;
  tavrel (*scalar)(tavrel);
  tavrel_kernels::unary_rows_fn tavrel_kernels::unary_kernels::*kernel;
};

#define KERNEL_BINARY_VECTOR(name)
#define KERNEL_UNARY_VECTOR(name) {#name, tavrel_##name, &tavrel_kernels::unary_kernels::name},
const named_unary k_unary[] = {TAVREL_FUNCTIONS(KERNEL_ROW)};
#undef KERNEL_BINARY_VECTOR
#undef KERNEL_UNARY_VECTOR

TEST(ArrayKernels, UnaryEveryLevelMatchesTheScalarFunctions) {
  const simd_level levels[] = {simd_level::sse2, simd_level::avx2, simd_level::avx512};
  int levels_run = 0;
  for (simd_level level : levels) {
    if (!tavrel_kernels::cpu_supports(level)) continue;
    ++levels_run;
    const auto& kernels = tavrel_kernels::unary_kernels_for(level);
    std::mt19937_64 rng(4321);
    for (int round = 0; round < 400; ++round) {
      // lengths up to 40 rows cover every tail length of every level
      std::size_t n = rng() % 41;
      std::vector<double> x = make_unary_rows(rng, n), out(2 * n);
      for (const named_unary& op : k_unary) {
        (kernels.*op.kernel)(x.data(), out.data(), n);
        for (std::size_t i = 0; i < n; ++i) {
          tavrel arg = tavrel_from_hi_lo(x[2 * i], x[2 * i + 1]);
          tavrel want = op.scalar(arg);
          ASSERT_TRUE(same_bits(out[2 * i], hi_of(want)) && same_bits(out[2 * i + 1], lo_of(want)))
              << op.name << " level " << (int)level << " of " << show(arg) << ": want " << show(want)
              << ", got " << show(tavrel_from_hi_lo(out[2 * i], out[2 * i + 1]));
        }
      }
    }
  }
  EXPECT_GE(levels_run, 1);
}

// log1p, expm1, asinh, acosh and atanh next to where their cores change path or flag a
// lane: each region is hi = base + scale u (u uniform in [-1, 1)) with a full lo, mixed
// within each batch, against the scalar functions at every level.
TEST(ArrayKernels, LogExpInversesMatchTheScalarFunctionsWhereTheirPathsMeet) {
  struct region {
    const char* what;
    tavrel_kernels::unary_rows_fn tavrel_kernels::unary_kernels::*kernel;
    tavrel (*scalar)(tavrel);
    double base, scale;
  };
  using K = tavrel_kernels::unary_kernels;
  const region regions[] = {
      {"log1p at the series' end", &K::log1p, tavrel_log1p, 0x1p-7, 0x1p-12},
      {"log1p next to -1", &K::log1p, tavrel_log1p, -1.0 + 0x1p-30, 0x1p-30},
      {"log1p of tiny x", &K::log1p, tavrel_log1p, 0.0, 0x1p-1000},
      {"expm1 at k = 0 and 1", &K::expm1, tavrel_expm1, 0x1.62e42fefa39efp-6, 0x1p-12},
      {"expm1 at the table's end", &K::expm1, tavrel_expm1, 0.7, 0.05},
      {"expm1 at 1 and 40", &K::expm1, tavrel_expm1, 20.0, 21.0},
      {"expm1 of tiny x", &K::expm1, tavrel_expm1, 0.0, 0x1p-1000},
      {"asinh at 1", &K::asinh, tavrel_asinh, 1.0, 0x1p-10},
      {"asinh at 2^54", &K::asinh, tavrel_asinh, 0x1p54, 0x1p50},
      {"acosh next to 1", &K::acosh, tavrel_acosh, 1.0 + 0x1p-40, 0x1p-40},
      {"acosh at 2", &K::acosh, tavrel_acosh, 2.0, 0x1p-10},
      {"atanh next to 1", &K::atanh, tavrel_atanh, 1.0 - 0x1p-40, 0x1p-40},
      {"atanh of tiny x", &K::atanh, tavrel_atanh, 0.0, 0x1p-1000},
      {"asinh of tiny x", &K::asinh, tavrel_asinh, 0.0, 0x1p-600},
  };
  int levels_run = 0;
  for (simd_level level : {simd_level::sse2, simd_level::avx2, simd_level::avx512}) {
    if (!tavrel_kernels::cpu_supports(level)) continue;
    ++levels_run;
    const auto& kernels = tavrel_kernels::unary_kernels_for(level);
    std::mt19937_64 rng(2027);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (const region& r : regions) {
      const std::size_t n = 64;
      std::vector<double> x(2 * n), out(2 * n);
      for (std::size_t i = 0; i < n; ++i) {
        x[2 * i] = r.base + r.scale * u(rng);
        x[2 * i + 1] = x[2 * i] * 0x1p-54 * u(rng);
      }
      (kernels.*r.kernel)(x.data(), out.data(), n);
      for (std::size_t i = 0; i < n; ++i) {
        const tavrel arg = tavrel_from_hi_lo(x[2 * i], x[2 * i + 1]);
        const tavrel want = r.scalar(arg);
        ASSERT_TRUE(same_bits(out[2 * i], hi_of(want)) && same_bits(out[2 * i + 1], lo_of(want)))
            << r.what << " level " << (int)level << " of " << show(arg) << ": want " << show(want) << ", got "
            << show(tavrel_from_hi_lo(out[2 * i], out[2 * i + 1]));
      }
    }
  }
  EXPECT_GE(levels_run, 1);
}

// The kernels of two results: sincos's rows at every level are tavrel_sincos's sine and
// cosine (so sin's and cos's), on the rows of the unary test, every tail length included;
// the entry point sincos_rows is the active level's.
TEST(ArrayKernels, SincosEveryLevelMatchesTheScalarFunction) {
  const simd_level levels[] = {simd_level::sse2, simd_level::avx2, simd_level::avx512};
  int levels_run = 0;
  for (simd_level level : levels) {
    if (!tavrel_kernels::cpu_supports(level)) continue;
    ++levels_run;
    const auto& kernels = tavrel_kernels::pair_kernels_for(level);
    std::mt19937_64 rng(8765);
    for (int round = 0; round < 400; ++round) {
      std::size_t n = rng() % 41;
      std::vector<double> x = make_unary_rows(rng, n), s_out(2 * n), c_out(2 * n);
      kernels.sincos(x.data(), s_out.data(), c_out.data(), n);
      for (std::size_t i = 0; i < n; ++i) {
        tavrel arg = tavrel_from_hi_lo(x[2 * i], x[2 * i + 1]), s, c;
        tavrel_sincos(arg, &s, &c);
        ASSERT_TRUE(same_bits(s_out[2 * i], hi_of(s)) && same_bits(s_out[2 * i + 1], lo_of(s)) &&
                    same_bits(c_out[2 * i], hi_of(c)) && same_bits(c_out[2 * i + 1], lo_of(c)))
            << "sincos level " << (int)level << " of " << show(arg);
      }
    }
  }
  EXPECT_GE(levels_run, 1);
  std::mt19937_64 rng(99);
  std::vector<double> x = make_unary_rows(rng, 33), s1(66), c1(66), s2(66), c2(66);
  tavrel_kernels::sincos_rows(x.data(), s1.data(), c1.data(), 33);
  tavrel_kernels::pair_kernels_for(tavrel_kernels::active_level()).sincos(x.data(), s2.data(), c2.data(), 33);
  for (std::size_t i = 0; i < 66; ++i) ASSERT_TRUE(same_bits(s1[i], s2[i]) && same_bits(c1[i], c2[i]));
}

// The row functions at each level set_level picks, with out apart from the inputs and
// with out the same buffer as an input (binary: as either operand), against the scalar
// functions; rows that need the scalar path sit among ordinary ones.
TEST(ArrayKernels, RowFunctionsAtEachChosenLevelAlsoInPlace) {
  using binary_fn = void (*)(const double*, const double*, double*, std::size_t);
  using unary_fn = void (*)(const double*, double*, std::size_t);
  const struct {
    const char* name;
    binary_fn rows;
    tavrel (*scalar)(tavrel, tavrel);
  } binary[] = {
#define KERNEL_BINARY_VECTOR(name) {#name, tavrel_kernels::name##_rows, tavrel_##name},
#define KERNEL_UNARY_VECTOR(name)
      TAVREL_FUNCTIONS(KERNEL_ROW)
#undef KERNEL_BINARY_VECTOR
#undef KERNEL_UNARY_VECTOR
  };
  const struct {
    const char* name;
    unary_fn rows;
    tavrel (*scalar)(tavrel);
  } unary[] = {
#define KERNEL_BINARY_VECTOR(name)
#define KERNEL_UNARY_VECTOR(name) {#name, tavrel_kernels::name##_rows, tavrel_##name},
      TAVREL_FUNCTIONS(KERNEL_ROW)
#undef KERNEL_BINARY_VECTOR
#undef KERNEL_UNARY_VECTOR
  };
  // want holds the scalar results as rows too
  const auto expect_rows = [](const char* name, simd_level level, const std::vector<double>& got,
                              const std::vector<double>& want) {
    for (std::size_t i = 0; 2 * i < want.size(); ++i)
      ASSERT_TRUE(same_bits(got[2 * i], want[2 * i]) && same_bits(got[2 * i + 1], want[2 * i + 1]))
          << name << " at " << tavrel_kernels::level_name(level) << " row " << i << ": want "
          << show(tavrel_from_hi_lo(want[2 * i], want[2 * i + 1])) << ", got "
          << show(tavrel_from_hi_lo(got[2 * i], got[2 * i + 1]));
  };
  const std::size_t n = 45;
  std::mt19937_64 rng(99);
  const std::vector<double> a = make_unary_rows(rng, n), b = make_rows(rng, n);
  for (simd_level level : {simd_level::sse2, simd_level::avx2, simd_level::avx512}) {
    if (!tavrel_kernels::set_level(level)) {
      EXPECT_FALSE(tavrel_kernels::cpu_supports(level));
      continue;
    }
    EXPECT_EQ(tavrel_kernels::active_level(), level);
    for (const auto& op : binary) {
      std::vector<double> want(2 * n);
      for (std::size_t i = 0; i < n; ++i)
        tavrel_extract(
            op.scalar(tavrel_from_hi_lo(a[2 * i], a[2 * i + 1]), tavrel_from_hi_lo(b[2 * i], b[2 * i + 1])),
            &want[2 * i], &want[2 * i + 1]);
      std::vector<double> out(2 * n), in_a = a, in_b = b;
      op.rows(a.data(), b.data(), out.data(), n);
      expect_rows(op.name, level, out, want);
      op.rows(in_a.data(), b.data(), in_a.data(), n);
      expect_rows(op.name, level, in_a, want);
      op.rows(a.data(), in_b.data(), in_b.data(), n);
      expect_rows(op.name, level, in_b, want);
    }
    for (const auto& op : unary) {
      std::vector<double> want(2 * n);
      for (std::size_t i = 0; i < n; ++i)
        tavrel_extract(op.scalar(tavrel_from_hi_lo(a[2 * i], a[2 * i + 1])), &want[2 * i], &want[2 * i + 1]);
      std::vector<double> out(2 * n), in = a;
      op.rows(a.data(), out.data(), n);
      expect_rows(op.name, level, out, want);
      op.rows(in.data(), in.data(), n);
      expect_rows(op.name, level, in, want);
    }
  }
  tavrel_kernels::set_level(tavrel_kernels::best_simd_level());
}

}  // namespace
