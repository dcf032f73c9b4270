// The row kernels for AVX-512: eight rows per 512-bit vector (compiled with -mavx512f).
#include <immintrin.h>

#include "array_kernels_impl.h"

namespace {
struct avx512_vec {
  using v = __m512d;
  static constexpr std::size_t rows = 8;
  static v loadu(const double* p) { return _mm512_loadu_pd(p); }
  static void storeu(double* p, v x) { _mm512_storeu_pd(p, x); }
  static v unpacklo(v a, v b) { return _mm512_unpacklo_pd(a, b); }
  static v unpackhi(v a, v b) { return _mm512_unpackhi_pd(a, b); }
  static v set1(double d) { return _mm512_set1_pd(d); }
  static v add(v a, v b) { return _mm512_add_pd(a, b); }
  static v sub(v a, v b) { return _mm512_sub_pd(a, b); }
  static v mul(v a, v b) { return _mm512_mul_pd(a, b); }
  static v div(v a, v b) { return _mm512_div_pd(a, b); }
  static v neg(v a) {
    return _mm512_castsi512_pd(_mm512_xor_si512(_mm512_castpd_si512(a),
                                                _mm512_castpd_si512(_mm512_set1_pd(-0.0))));
  }
  static v abs(v a) { return _mm512_abs_pd(a); }
  static int gt_mask(v a, v b) { return _mm512_cmp_pd_mask(a, b, _CMP_GT_OQ); }
  static int eq_mask(v a, v b) { return _mm512_cmp_pd_mask(a, b, _CMP_EQ_OQ); }
};
}  // namespace

const tavrel_kernels::binary_kernels& tavrel_kernels::kernels_avx512() {
  return binary_kernels_of<avx512_vec>();
}
