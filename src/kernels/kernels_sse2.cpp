// The row kernels for SSE2: two rows per 128-bit vector; the unary kernels at this
// level are the scalar functions row by row. Without SSE2 (e.g. ARM64) the intrinsics
// come from SIMDe through tavrel.h, and these are the only kernels.
#include "binary_rows.h"
#include "tavrel/tavrel_math.h"

namespace {
template <tavrel (*f)(tavrel)>
void scalar_rows_of(const double* x, double* out, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    tavrel r = f(tavrel_from_hi_lo(x[2 * i], x[2 * i + 1]));
    tavrel_extract(r, &out[2 * i], &out[2 * i + 1]);
  }
}
}  // namespace

const tavrel_kernels::binary_kernels& tavrel_kernels::kernels_sse2() {
  return binary_kernels_of<tavrel_lanes::sse2_lanes>();
}

const tavrel_kernels::unary_kernels& tavrel_kernels::unary_kernels_sse2() {
  static const unary_kernels k = {
      scalar_rows_of<tavrel_exp>,  scalar_rows_of<tavrel_log>,   scalar_rows_of<tavrel_sin>,
      scalar_rows_of<tavrel_cos>,  scalar_rows_of<tavrel_tan>,   scalar_rows_of<tavrel_sqrt>,
      scalar_rows_of<tavrel_abs>,  scalar_rows_of<tavrel_neg>,   scalar_rows_of<tavrel_floor>,
      scalar_rows_of<tavrel_ceil>, scalar_rows_of<tavrel_trunc>, scalar_rows_of<tavrel_round>,
      scalar_rows_of<tavrel_sinh>, scalar_rows_of<tavrel_cosh>,  scalar_rows_of<tavrel_tanh>,
      scalar_rows_of<tavrel_atan>, scalar_rows_of<tavrel_asin>,  scalar_rows_of<tavrel_acos>};
  return k;
}
