// The row kernels for SSE2: two rows per 128-bit vector; the unary kernels at this
// level are the scalar functions row by row. Without SSE2 (e.g. ARM64) the intrinsics
// come from SIMDe through tavrel.h, and these are the only kernels.
#include "binary_rows.h"
#include "tavrel/tavrel_functions.h"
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

// Every unary kernel of the table (tavrel/tavrel_functions.h): the scalar function row by
// row.
#define TAVREL_SSE2_UNARY(name, args, real, complex, rows, ...) \
  TAVREL_VECTOR_ROW_##args##_##rows(TAVREL_SCALAR_ROWS, TAVREL_SKIP, name, real)
#define TAVREL_SCALAR_ROWS(name, real) scalar_rows_of<tavrel_##name>,
const tavrel_kernels::unary_kernels& tavrel_kernels::unary_kernels_sse2() {
  static const unary_kernels k = {TAVREL_FUNCTIONS(TAVREL_SSE2_UNARY)};
  return k;
}
// sincos row by row (the scalar function).
namespace {
void scalar_sincos_rows(const double* x, double* s_out, double* c_out, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    tavrel s, c;
    tavrel_sincos(tavrel_from_hi_lo(x[2 * i], x[2 * i + 1]), &s, &c);
    tavrel_extract(s, &s_out[2 * i], &s_out[2 * i + 1]);
    tavrel_extract(c, &c_out[2 * i], &c_out[2 * i + 1]);
  }
}
}  // namespace

const tavrel_kernels::pair_kernels& tavrel_kernels::pair_kernels_sse2() {
  static const pair_kernels k = {scalar_sincos_rows};
  return k;
}
#undef TAVREL_SSE2_UNARY
#undef TAVREL_SCALAR_ROWS
