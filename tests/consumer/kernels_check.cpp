// The kernels component as a user links it: the row functions at the level chosen at run
// time, and at every level the processor runs, give the bits of the scalar functions.
#include <tavrel/tavrel_kernels.h>

#include <cstdio>
#include <cstring>

#include "tavrel_math.h"

int check_kernels(double one) {
  // 37 rows: every tail length of every level, ordinary values and a few special ones
  const std::size_t n = 37;
  double x[2 * n], y[2 * n], out[2 * n];
  for (std::size_t i = 0; i < n; ++i) {
    x[2 * i] = (0.37 * (double)i - 6.0) * one;
    x[2 * i + 1] = x[2 * i] * 0x1p-55;
    y[2 * i] = 1.0 + 0.5 * (double)i;
    y[2 * i + 1] = -0x1p-60;
  }
  x[2 * 3] = 0.0;  // sin keeps a zero as it is
  x[2 * 20] = 800.0;  // exp overflows
  int failures = 0;
  const tavrel_kernels::simd_level levels[] = {
      tavrel_kernels::simd_level::sse2, tavrel_kernels::simd_level::avx2, tavrel_kernels::simd_level::avx512};
  for (tavrel_kernels::simd_level level : levels) {
    if (!tavrel_kernels::set_level(level)) continue;
    for (int f = 0; f < 3; ++f) {
      if (f == 0) tavrel_kernels::exp_rows(x, out, n);
      if (f == 1) tavrel_kernels::sin_rows(x, out, n);
      if (f == 2) tavrel_kernels::div_rows(x, y, out, n);
      for (std::size_t i = 0; i < n; ++i) {
        const tavrel a = tavrel_from_hi_lo(x[2 * i], x[2 * i + 1]);
        const tavrel want = f == 0   ? tavrel_exp(a)
                            : f == 1 ? tavrel_sin(a)
                                     : tavrel_div(a, tavrel_from_hi_lo(y[2 * i], y[2 * i + 1]));
        double w[2];
        tavrel_extract(want, &w[0], &w[1]);
        if (std::memcmp(w, out + 2 * i, sizeof w) != 0) {
          std::printf("FAIL kernels %s function %d row %zu\n", tavrel_kernels::level_name(level), f, i);
          ++failures;
          break;
        }
      }
    }
  }
  return failures;
}
