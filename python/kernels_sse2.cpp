// The row kernels for SSE2: two rows per 128-bit vector; the unary kernels at this
// level are the scalar functions row by row. Without SSE2 (e.g. ARM64) the intrinsics
// come from SIMDe through tavrel.h, and these are the only kernels.
#include "array_kernels_impl.h"
#include "tavrel_math.h"

namespace {
struct sse2_vec {
  using v = __m128d;
  static constexpr std::size_t rows = 2;
  static v loadu(const double* p) { return _mm_loadu_pd(p); }
  static void storeu(double* p, v x) { _mm_storeu_pd(p, x); }
  static v unpacklo(v a, v b) { return _mm_unpacklo_pd(a, b); }
  static v unpackhi(v a, v b) { return _mm_unpackhi_pd(a, b); }
  static v set1(double d) { return _mm_set1_pd(d); }
  static v add(v a, v b) { return _mm_add_pd(a, b); }
  static v sub(v a, v b) { return _mm_sub_pd(a, b); }
  static v mul(v a, v b) { return _mm_mul_pd(a, b); }
  static v div(v a, v b) { return _mm_div_pd(a, b); }
  static v neg(v a) { return _mm_xor_pd(a, _mm_set1_pd(-0.0)); }
  static v abs(v a) { return _mm_andnot_pd(_mm_set1_pd(-0.0), a); }
  static int gt_mask(v a, v b) { return _mm_movemask_pd(_mm_cmpgt_pd(a, b)); }
  static int eq_mask(v a, v b) { return _mm_movemask_pd(_mm_cmpeq_pd(a, b)); }
};

template <tavrel (*f)(tavrel)>
void scalar_rows_of(const double* x, double* out, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    tavrel r = f(tavrel_from_hi_lo(x[2 * i], x[2 * i + 1]));
    tavrel_extract(r, &out[2 * i], &out[2 * i + 1]);
  }
}
}  // namespace

const tavrel_kernels::binary_kernels& tavrel_kernels::kernels_sse2() {
  return binary_kernels_of<sse2_vec>();
}

const tavrel_kernels::unary_kernels& tavrel_kernels::unary_kernels_sse2() {
  static const unary_kernels k = {scalar_rows_of<tavrel_exp>, scalar_rows_of<tavrel_log>,
                                  scalar_rows_of<tavrel_sin>, scalar_rows_of<tavrel_cos>};
  return k;
}
