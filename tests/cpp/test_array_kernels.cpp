// The vector row kernels against the scalar functions, bit for bit, at every
// instruction-set level this processor runs, on random and special rows.
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "array_kernels.h"
#include "test_support.h"

namespace {

using tavrel_kernels::simd_level;

// Rows mixing ordinary pairs with every kind of special operand the scalar
// functions treat apart: NaN, infinities, signed zeros, subnormals, the
// overflow edge, factors beyond the split limit, unnormalised pairs.
std::vector<double> make_rows(std::mt19937_64& rng, std::size_t n) {
  const double inf = std::numeric_limits<double>::infinity();
  const double specials[] = {0.0, -0.0, inf, -inf, std::nan(""), -std::nan(""),
                             4.9e-324, -2.2e-308, 1.7976931348623157e308, -1e308, 1e305,
                             1.34e300, 6.7e299, 0.5, 1.0, -3.0, 1e-300, 2.0};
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

const named_op k_ops[] = {
    {"add", tavrel_add, &tavrel_kernels::binary_kernels::add},
    {"sub", tavrel_sub, &tavrel_kernels::binary_kernels::sub},
    {"mul", tavrel_mul, &tavrel_kernels::binary_kernels::mul},
    {"div", tavrel_div, &tavrel_kernels::binary_kernels::div},
};

TEST(ArrayKernels, EveryLevelMatchesTheScalarFunctions) {
  const simd_level levels[] = {simd_level::sse2, simd_level::avx2, simd_level::avx512};
  int levels_run = 0;
  for (simd_level level : levels) {
    if (!tavrel_kernels::cpu_supports(level)) continue;
    ++levels_run;
    const auto& kernels = tavrel_kernels::kernels_for(level);
    std::mt19937_64 rng(1234);
    for (int round = 0; round < 300; ++round) {
      std::size_t n = rng() % 40;
      std::vector<double> a = make_rows(rng, n), b = make_rows(rng, n), out(2 * n);
      for (const named_op& op : k_ops) {
        (kernels.*op.kernel)(a.data(), b.data(), out.data(), n);
        for (std::size_t i = 0; i < n; ++i) {
          tavrel want = op.scalar(tavrel_from_hi_lo(a[2 * i], a[2 * i + 1]),
                                  tavrel_from_hi_lo(b[2 * i], b[2 * i + 1]));
          ASSERT_TRUE(same_bits(out[2 * i], hi_of(want)) && same_bits(out[2 * i + 1], lo_of(want)))
              << op.name << " level " << (int)level << " row " << i << ": want " << show(want)
              << ", got " << show(tavrel_from_hi_lo(out[2 * i], out[2 * i + 1]));
        }
      }
    }
  }
  EXPECT_GE(levels_run, 1);
}

}  // namespace
