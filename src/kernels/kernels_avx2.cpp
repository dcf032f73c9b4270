// The row kernels for AVX2 with FMA3: four rows per 256-bit vector (compiled with -mavx2
// -mfma; the only fused operations are the product errors asked for by name, whatever
// the contraction flags, as every product goes through the fence of mul); the polynomial kernels take sixteen
// rows, four vectors, per batch.
#include <immintrin.h>

#include "binary_rows.h"
#include "unary_rows.h"

namespace {
struct avx2_vec {
  using v = __m256d;
  using iv = __m256i;
  static constexpr std::size_t rows = 4;
  // a b - p by a fused multiply-subtract (FMA3, compiled with -mfma; the level asks for it)
  static constexpr bool fused_mul_err = true;
  static v fused_err(v a, v b, v p) { return _mm256_fmsub_pd(a, b, p); }
  static v loadu(const double* p) { return _mm256_loadu_pd(p); }
  static void storeu(double* p, v x) { _mm256_storeu_pd(p, x); }
  static v unpacklo(v a, v b) { return _mm256_unpacklo_pd(a, b); }
  static v unpackhi(v a, v b) { return _mm256_unpackhi_pd(a, b); }
  static v set1(double d) { return _mm256_set1_pd(d); }
  static v add(v a, v b) { return _mm256_add_pd(a, b); }
  static v sub(v a, v b) { return _mm256_sub_pd(a, b); }
  static v mul(v a, v b) {  // fenced as _tavrel_fence_v: never fused into a later sum
    v p = _mm256_mul_pd(a, b);
    __asm__("" : "+x"(p));
    return p;
  }
  static v div(v a, v b) { return _mm256_div_pd(a, b); }
  static v sqrt(v a) { return _mm256_sqrt_pd(a); }
  static v floor(v a) { return _mm256_round_pd(a, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC); }
  static v ceil(v a) { return _mm256_round_pd(a, _MM_FROUND_TO_POS_INF | _MM_FROUND_NO_EXC); }
  static v trunc(v a) { return _mm256_round_pd(a, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC); }
  static v neg(v a) { return _mm256_xor_pd(a, _mm256_set1_pd(-0.0)); }
  static v abs(v a) { return _mm256_andnot_pd(_mm256_set1_pd(-0.0), a); }
  static v xor_(v a, v b) { return _mm256_xor_pd(a, b); }
  static int gt_mask(v a, v b) { return _mm256_movemask_pd(_mm256_cmp_pd(a, b, _CMP_GT_OQ)); }
  static int eq_mask(v a, v b) { return _mm256_movemask_pd(_mm256_cmp_pd(a, b, _CMP_EQ_OQ)); }
  template <int pred>
  static int cmp_mask(v a, v b) {
    return _mm256_movemask_pd(_mm256_cmp_pd(a, b, pred));
  }
  // t where x pred y holds, f elsewhere.
  template <int pred>
  static v where(v x, v y, v t, v f) {
    return _mm256_blendv_pd(f, t, _mm256_cmp_pd(x, y, pred));
  }

  // Rows i..i+3 to lanes 0..3 of hi and lo, in order, and back.
  static void load_rows(const double* p, v& hi, v& lo) {
    v r0 = loadu(p), r1 = loadu(p + 4);  // (h0 l0 h1 l1), (h2 l2 h3 l3)
    hi = _mm256_permute4x64_pd(_mm256_unpacklo_pd(r0, r1), 0xd8);
    lo = _mm256_permute4x64_pd(_mm256_unpackhi_pd(r0, r1), 0xd8);
  }
  static void store_rows(double* p, v hi, v lo) {
    hi = _mm256_permute4x64_pd(hi, 0xd8);  // (h0 h2 h1 h3)
    lo = _mm256_permute4x64_pd(lo, 0xd8);
    storeu(p, _mm256_unpacklo_pd(hi, lo));
    storeu(p + 4, _mm256_unpackhi_pd(hi, lo));
  }

  static iv bits(v a) { return _mm256_castpd_si256(a); }
  static v from_bits(iv a) { return _mm256_castsi256_pd(a); }
  static iv iand(iv a, long long m) { return _mm256_and_si256(a, _mm256_set1_epi64x(m)); }
  static iv iadd(iv a, long long m) { return _mm256_add_epi64(a, _mm256_set1_epi64x(m)); }
  static iv ixor(iv a, iv b) { return _mm256_xor_si256(a, b); }
  template <int n>
  static iv shl(iv a) {
    return _mm256_slli_epi64(a, n);
  }
  template <int n>
  static iv shr(iv a) {
    return _mm256_srli_epi64(a, n);
  }
  // b where the sign bit of m is set, a elsewhere.
  static v select_top(iv m, v a, v b) { return _mm256_blendv_pd(a, b, from_bits(m)); }

  // round(): the integer part, plus one away from zero where the fraction (exact)
  // is at least 1/2; a zero keeps the sign of y as it does in round().
  static v round_away(v y) {
    v t = _mm256_round_pd(y, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
    v frac = abs(sub(y, t));
    v step = _mm256_or_pd(_mm256_and_pd(y, set1(-0.0)), set1(1.0));
    return _mm256_blendv_pd(t, add(t, step), _mm256_cmp_pd(frac, set1(0.5), _CMP_GE_OQ));
  }

  // Sixteen doubles at base[0], base[2], ..., base[30], looked up by lane.
  struct table16 {
    const double* base;
  };
  static table16 load_table16(const double* base) { return {base}; }
  static v lookup(const table16& t, iv i) { return _mm256_i64gather_pd(t.base, shl<1>(i), 8); }
  // base[i] by lane.
  static v gather(const double* base, iv i) { return _mm256_i64gather_pd(base, i, 8); }
};
}  // namespace

const tavrel_kernels::binary_kernels& tavrel_kernels::kernels_avx2() {
  return binary_kernels_with_cores<avx2_vec>();
}

const tavrel_kernels::unary_kernels& tavrel_kernels::unary_kernels_avx2() {
  return unary_kernels_of<avx2_vec>();
}

const tavrel_kernels::pair_kernels& tavrel_kernels::pair_kernels_avx2() {
  return pair_kernels_of<avx2_vec>();
}
