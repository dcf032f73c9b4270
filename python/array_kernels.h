// array_kernels.h — row loops over contiguous (hi, lo) pairs, several rows per
// vector instruction, chosen at run time by the processor's vector width.
//
// Every kernel gives, row for row and bit for bit, what the scalar function
// gives: the vector code runs the same binary64 operations in the same order on
// independent rows (one row per lane), and the rows that need a special case of
// the scalar function (infinite intermediates, factors near the split limit,
// zero divisors) are recomputed by the scalar function itself. The unary kernels
// (exp, log, sin, cos) follow the same rule: a lane that would take any branch
// of the scalar function other than its common path is recomputed by it.
#pragma once

#include <cstddef>

// The AVX2 and AVX-512 kernels exist only on x86; elsewhere the SSE2 kernels (over
// SIMDe's portable intrinsics) are the only level.
#if defined(__x86_64__) || defined(__i386__) || defined(_M_X64) || defined(_M_IX86)
#define TAVREL_KERNELS_X86 1
#else
#define TAVREL_KERNELS_X86 0
#endif

namespace tavrel_kernels {

enum class simd_level { sse2 = 0, avx2 = 1, avx512 = 2 };

using binary_rows_fn = void (*)(const double* a, const double* b, double* out, std::size_t n);

struct binary_kernels {
  binary_rows_fn add, sub, mul, div;
};

using unary_rows_fn = void (*)(const double* x, double* out, std::size_t n);

struct unary_kernels {
  unary_rows_fn exp, log, sin, cos;
};

// The kernels of one level; the caller must make sure the processor supports it.
const binary_kernels& kernels_sse2();
const binary_kernels& kernels_avx2();
const binary_kernels& kernels_avx512();
const unary_kernels& unary_kernels_sse2();
const unary_kernels& unary_kernels_avx2();
const unary_kernels& unary_kernels_avx512();

inline bool cpu_supports(simd_level level) {
  switch (level) {
    case simd_level::sse2:
      return true;
#if TAVREL_KERNELS_X86
    case simd_level::avx2:
      return __builtin_cpu_supports("avx2");
    case simd_level::avx512:
      return __builtin_cpu_supports("avx512f");
#else
    case simd_level::avx2:
    case simd_level::avx512:
      return false;
#endif
  }
  return false;
}

inline const binary_kernels& kernels_for(simd_level level) {
#if TAVREL_KERNELS_X86
  switch (level) {
    case simd_level::avx512:
      return kernels_avx512();
    case simd_level::avx2:
      return kernels_avx2();
    default:
      return kernels_sse2();
  }
#else
  (void)level;
  return kernels_sse2();
#endif
}

inline const unary_kernels& unary_kernels_for(simd_level level) {
#if TAVREL_KERNELS_X86
  switch (level) {
    case simd_level::avx512:
      return unary_kernels_avx512();
    case simd_level::avx2:
      return unary_kernels_avx2();
    default:
      return unary_kernels_sse2();
  }
#else
  (void)level;
  return unary_kernels_sse2();
#endif
}

inline simd_level best_simd_level() {
  if (cpu_supports(simd_level::avx512)) return simd_level::avx512;
  if (cpu_supports(simd_level::avx2)) return simd_level::avx2;
  return simd_level::sse2;
}

// The kernels of the widest level this processor runs, chosen once.
inline const binary_kernels& best_kernels() {
  static const binary_kernels& k = kernels_for(best_simd_level());
  return k;
}

inline const unary_kernels& best_unary_kernels() {
  static const unary_kernels& k = unary_kernels_for(best_simd_level());
  return k;
}

}  // namespace tavrel_kernels
