// The row kernels for AVX-512: eight rows per 512-bit vector (compiled with -mavx512f);
// the unary kernels take thirty-two rows, four vectors, per batch.
// GCC 12's AVX-512 header makes its "undefined" vectors by self-initialisation, which
// -Wuninitialized reports wherever an intrinsic that uses one is inlined; the
// diagnostics are switched off for the header's lines only.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include "binary_rows.h"
#include "unary_rows.h"

namespace {
struct avx512_vec {
  using v = __m512d;
  using iv = __m512i;
  static constexpr std::size_t rows = 8;
  // a b - p by a fused multiply-subtract (part of AVX-512F)
  static constexpr bool fused_mul_err = true;
  static v fused_err(v a, v b, v p) { return _mm512_fmsub_pd(a, b, p); }
  static v loadu(const double* p) { return _mm512_loadu_pd(p); }
  static void storeu(double* p, v x) { _mm512_storeu_pd(p, x); }
  static v unpacklo(v a, v b) { return _mm512_unpacklo_pd(a, b); }
  static v unpackhi(v a, v b) { return _mm512_unpackhi_pd(a, b); }
  static v set1(double d) { return _mm512_set1_pd(d); }
  static v add(v a, v b) { return _mm512_add_pd(a, b); }
  static v sub(v a, v b) { return _mm512_sub_pd(a, b); }
  static v mul(v a, v b) {  // fenced as _tavrel_fence_v: never fused into a later sum
    v p = _mm512_mul_pd(a, b);
    __asm__("" : "+v"(p));
    return p;
  }
  static v div(v a, v b) { return _mm512_div_pd(a, b); }
  static v sqrt(v a) { return _mm512_sqrt_pd(a); }
  static v floor(v a) { return _mm512_roundscale_pd(a, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC); }
  static v ceil(v a) { return _mm512_roundscale_pd(a, _MM_FROUND_TO_POS_INF | _MM_FROUND_NO_EXC); }
  static v trunc(v a) { return _mm512_roundscale_pd(a, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC); }
  static v xor_(v a, v b) {
    return _mm512_castsi512_pd(_mm512_xor_si512(_mm512_castpd_si512(a), _mm512_castpd_si512(b)));
  }
  static v neg(v a) { return xor_(a, _mm512_set1_pd(-0.0)); }
  static v abs(v a) { return _mm512_abs_pd(a); }
  static int gt_mask(v a, v b) { return _mm512_cmp_pd_mask(a, b, _CMP_GT_OQ); }
  static int eq_mask(v a, v b) { return _mm512_cmp_pd_mask(a, b, _CMP_EQ_OQ); }
  template <int pred>
  static int cmp_mask(v a, v b) {
    return _mm512_cmp_pd_mask(a, b, pred);
  }
  // t where x pred y holds, f elsewhere.
  template <int pred>
  static v where(v x, v y, v t, v f) {
    return _mm512_mask_blend_pd(_mm512_cmp_pd_mask(x, y, pred), f, t);
  }

  // Rows i..i+7 to lanes 0..7 of hi and lo, in order, and back.
  static void load_rows(const double* p, v& hi, v& lo) {
    const iv even = _mm512_set_epi64(14, 12, 10, 8, 6, 4, 2, 0);
    const iv odd = _mm512_set_epi64(15, 13, 11, 9, 7, 5, 3, 1);
    v r0 = loadu(p), r1 = loadu(p + 8);
    hi = _mm512_permutex2var_pd(r0, even, r1);
    lo = _mm512_permutex2var_pd(r0, odd, r1);
  }
  static void store_rows(double* p, v hi, v lo) {
    const iv first = _mm512_set_epi64(11, 3, 10, 2, 9, 1, 8, 0);
    const iv second = _mm512_set_epi64(15, 7, 14, 6, 13, 5, 12, 4);
    storeu(p, _mm512_permutex2var_pd(hi, first, lo));
    storeu(p + 8, _mm512_permutex2var_pd(hi, second, lo));
  }

  static iv bits(v a) { return _mm512_castpd_si512(a); }
  static v from_bits(iv a) { return _mm512_castsi512_pd(a); }
  static iv iand(iv a, long long m) { return _mm512_and_si512(a, _mm512_set1_epi64(m)); }
  static iv iadd(iv a, long long m) { return _mm512_add_epi64(a, _mm512_set1_epi64(m)); }
  static iv ixor(iv a, iv b) { return _mm512_xor_si512(a, b); }
  template <int n>
  static iv shl(iv a) {
    return _mm512_slli_epi64(a, n);
  }
  template <int n>
  static iv shr(iv a) {
    return _mm512_srli_epi64(a, n);
  }
  // b where the sign bit of m is set, a elsewhere.
  static v select_top(iv m, v a, v b) {
    return _mm512_mask_blend_pd(
        _mm512_test_epi64_mask(m, _mm512_set1_epi64((long long)0x8000000000000000ull)), a, b);
  }

  // round(): the integer part, plus one away from zero where the fraction (exact)
  // is at least 1/2; a zero keeps the sign of y as it does in round().
  static v round_away(v y) {
    v t = _mm512_roundscale_pd(y, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
    v frac = abs(sub(y, t));
    v step = _mm512_castsi512_pd(_mm512_or_si512(
        _mm512_and_si512(_mm512_castpd_si512(y), _mm512_set1_epi64((long long)0x8000000000000000ull)),
        _mm512_castpd_si512(set1(1.0))));
    return _mm512_mask_blend_pd(_mm512_cmp_pd_mask(frac, set1(0.5), _CMP_GE_OQ), t, add(t, step));
  }

  // Sixteen doubles at base[0], base[2], ..., base[30] held in two registers; a lane's
  // index picks one by a two-source permutation.
  struct table16 {
    v lo8, hi8;
  };
  static table16 load_table16(const double* base) {
    const iv idx = _mm512_set_epi64(14, 12, 10, 8, 6, 4, 2, 0);
    return {_mm512_i64gather_pd(idx, base, 8), _mm512_i64gather_pd(idx, base + 16, 8)};
  }
  static v lookup(const table16& t, iv i) { return _mm512_permutex2var_pd(t.lo8, i, t.hi8); }
  // base[i] by lane.
  static v gather(const double* base, iv i) { return _mm512_i64gather_pd(i, base, 8); }
};
}  // namespace

const tavrel_kernels::binary_kernels& tavrel_kernels::kernels_avx512() {
  return binary_kernels_with_cores<avx512_vec>();
}

const tavrel_kernels::unary_kernels& tavrel_kernels::unary_kernels_avx512() {
  return unary_kernels_of<avx512_vec>();
}

const tavrel_kernels::pair_kernels& tavrel_kernels::pair_kernels_avx512() {
  return pair_kernels_of<avx512_vec>();
}
