// The row kernels for AVX2: four rows per 256-bit vector (compiled with -mavx2).
#include <immintrin.h>

#include "array_kernels_impl.h"

namespace {
struct avx2_vec {
  using v = __m256d;
  static constexpr std::size_t rows = 4;
  static v loadu(const double* p) { return _mm256_loadu_pd(p); }
  static void storeu(double* p, v x) { _mm256_storeu_pd(p, x); }
  static v unpacklo(v a, v b) { return _mm256_unpacklo_pd(a, b); }
  static v unpackhi(v a, v b) { return _mm256_unpackhi_pd(a, b); }
  static v set1(double d) { return _mm256_set1_pd(d); }
  static v add(v a, v b) { return _mm256_add_pd(a, b); }
  static v sub(v a, v b) { return _mm256_sub_pd(a, b); }
  static v mul(v a, v b) { return _mm256_mul_pd(a, b); }
  static v div(v a, v b) { return _mm256_div_pd(a, b); }
  static v neg(v a) { return _mm256_xor_pd(a, _mm256_set1_pd(-0.0)); }
  static v abs(v a) { return _mm256_andnot_pd(_mm256_set1_pd(-0.0), a); }
  static int gt_mask(v a, v b) { return _mm256_movemask_pd(_mm256_cmp_pd(a, b, _CMP_GT_OQ)); }
  static int eq_mask(v a, v b) { return _mm256_movemask_pd(_mm256_cmp_pd(a, b, _CMP_EQ_OQ)); }
};
}  // namespace

const tavrel_kernels::binary_kernels& tavrel_kernels::kernels_avx2() {
  return binary_kernels_of<avx2_vec>();
}
