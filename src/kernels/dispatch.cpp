// The choice of level at run time and the row functions over it.
#include <atomic>
#include <cstdlib>
#include <cstring>

#include "levels.h"
#include "tavrel/tavrel_kernels.h"

namespace tavrel_kernels {

namespace {

// The level of the row functions, or -1 before the first call picks the best one (every
// thread that races there picks the same).
std::atomic<int> chosen_level{-1};

}  // namespace

const char* level_name(simd_level level) {
  switch (level) {
    case simd_level::sse2:
      return "sse2";
    case simd_level::avx2:
      return "avx2";
    case simd_level::avx512:
      return "avx512";
  }
  return "?";
}

bool cpu_supports(simd_level level) {
  switch (level) {
    case simd_level::sse2:
      return true;
#if TAVREL_KERNELS_X86
    case simd_level::avx2:
      return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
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

namespace {

// The widest level the environment variable TAVREL_SIMD_LEVEL ("sse2", "avx2" or
// "avx512") allows; any other value, or none, allows every level.
simd_level level_cap() {
  const char* text = std::getenv("TAVREL_SIMD_LEVEL");
  if (text != nullptr) {
    if (std::strcmp(text, "sse2") == 0) return simd_level::sse2;
    if (std::strcmp(text, "avx2") == 0) return simd_level::avx2;
  }
  return simd_level::avx512;
}

}  // namespace

simd_level best_simd_level() {
  const simd_level cap = level_cap();
  if (cap >= simd_level::avx512 && cpu_supports(simd_level::avx512)) return simd_level::avx512;
  if (cap >= simd_level::avx2 && cpu_supports(simd_level::avx2)) return simd_level::avx2;
  return simd_level::sse2;
}

simd_level active_level() {
  int level = chosen_level.load(std::memory_order_relaxed);
  if (level < 0) {
    level = static_cast<int>(best_simd_level());
    chosen_level.store(level, std::memory_order_relaxed);
  }
  return static_cast<simd_level>(level);
}

bool set_level(simd_level level) {
  if (!cpu_supports(level)) return false;
  chosen_level.store(static_cast<int>(level), std::memory_order_relaxed);
  return true;
}

const binary_kernels& kernels_for(simd_level level) {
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

const unary_kernels& unary_kernels_for(simd_level level) {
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

const binary_kernels& best_kernels() {
  static const binary_kernels& k = kernels_for(best_simd_level());
  return k;
}

const unary_kernels& best_unary_kernels() {
  static const unary_kernels& k = unary_kernels_for(best_simd_level());
  return k;
}

void add_rows(const double* a, const double* b, double* out, std::size_t n) {
  kernels_for(active_level()).add(a, b, out, n);
}

void sub_rows(const double* a, const double* b, double* out, std::size_t n) {
  kernels_for(active_level()).sub(a, b, out, n);
}

void mul_rows(const double* a, const double* b, double* out, std::size_t n) {
  kernels_for(active_level()).mul(a, b, out, n);
}

void div_rows(const double* a, const double* b, double* out, std::size_t n) {
  kernels_for(active_level()).div(a, b, out, n);
}

void pow_rows(const double* a, const double* b, double* out, std::size_t n) {
  kernels_for(active_level()).pow(a, b, out, n);
}

void atan2_rows(const double* a, const double* b, double* out, std::size_t n) {
  kernels_for(active_level()).atan2(a, b, out, n);
}

void exp_rows(const double* in, double* out, std::size_t n) {
  unary_kernels_for(active_level()).exp(in, out, n);
}

void log_rows(const double* in, double* out, std::size_t n) {
  unary_kernels_for(active_level()).log(in, out, n);
}

void sin_rows(const double* in, double* out, std::size_t n) {
  unary_kernels_for(active_level()).sin(in, out, n);
}

void cos_rows(const double* in, double* out, std::size_t n) {
  unary_kernels_for(active_level()).cos(in, out, n);
}

void tan_rows(const double* in, double* out, std::size_t n) {
  unary_kernels_for(active_level()).tan(in, out, n);
}

void sqrt_rows(const double* in, double* out, std::size_t n) {
  unary_kernels_for(active_level()).sqrt(in, out, n);
}

void abs_rows(const double* in, double* out, std::size_t n) {
  unary_kernels_for(active_level()).abs(in, out, n);
}

void neg_rows(const double* in, double* out, std::size_t n) {
  unary_kernels_for(active_level()).neg(in, out, n);
}

void floor_rows(const double* in, double* out, std::size_t n) {
  unary_kernels_for(active_level()).floor(in, out, n);
}

void ceil_rows(const double* in, double* out, std::size_t n) {
  unary_kernels_for(active_level()).ceil(in, out, n);
}

void trunc_rows(const double* in, double* out, std::size_t n) {
  unary_kernels_for(active_level()).trunc(in, out, n);
}

void round_rows(const double* in, double* out, std::size_t n) {
  unary_kernels_for(active_level()).round(in, out, n);
}

void sinh_rows(const double* in, double* out, std::size_t n) {
  unary_kernels_for(active_level()).sinh(in, out, n);
}

void cosh_rows(const double* in, double* out, std::size_t n) {
  unary_kernels_for(active_level()).cosh(in, out, n);
}

void tanh_rows(const double* in, double* out, std::size_t n) {
  unary_kernels_for(active_level()).tanh(in, out, n);
}

void atan_rows(const double* in, double* out, std::size_t n) {
  unary_kernels_for(active_level()).atan(in, out, n);
}

void asin_rows(const double* in, double* out, std::size_t n) {
  unary_kernels_for(active_level()).asin(in, out, n);
}

void acos_rows(const double* in, double* out, std::size_t n) {
  unary_kernels_for(active_level()).acos(in, out, n);
}

}  // namespace tavrel_kernels
