// The choice of level at run time and the row functions over it.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "levels.h"
#include "tavrel/tavrel_kernels.h"

namespace tavrel_kernels {

namespace {

// The level of the row functions, or -1 before the first call picks the best one (every
// thread that races there picks the same).
std::atomic<int> chosen_level{-1};

}  // namespace

// The strings are literals, so the caller frees nothing. A value outside the three enumerators
// falls past the switch and gives "?" rather than a null pointer.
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

// sse2 needs no test because it is the level every choice falls back to. Without
// TAVREL_KERNELS_X86 it is also the sole level accepted, and kernels_for then returns that table
// whatever it is asked for.
bool cpu_supports(simd_level level) {
  switch (level) {
    case simd_level::sse2:
      return true;
#if TAVREL_KERNELS_X86
    case simd_level::avx2:
      // Both features must be present: a processor that reports avx2 without fma is refused here
      // and best_simd_level settles on sse2.
      return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    case simd_level::avx512:
      return __builtin_cpu_supports("avx512f");
#else
    case simd_level::avx2:
    case simd_level::avx512:
      return false;
#endif
  }
  // Reached just for a value that is no enumerator, so set_level refuses it too.
  return false;
}

namespace {

// The widest level the environment variable TAVREL_SIMD_LEVEL ("sse2", "avx2" or
// "avx512") allows; any other value, or none, allows every level.
simd_level level_cap() {
  // The match is exact and case-sensitive: "AVX2" or an empty value sets no cap.
  const char* text = std::getenv("TAVREL_SIMD_LEVEL");
  if (text != nullptr) {
    if (std::strcmp(text, "sse2") == 0) return simd_level::sse2;
    if (std::strcmp(text, "avx2") == 0) return simd_level::avx2;
  }
  // "avx512" needs no branch of its own, since a cap at the widest level is the same as no cap.
  return simd_level::avx512;
}

}  // namespace

// The cap is an upper bound, not a demand: with a cap of avx512 on a processor that has only avx2
// and fma, the first test fails and the second returns avx2. The comparisons rely on the
// enumerators being declared in order of width.
simd_level best_simd_level() {
  const simd_level cap = level_cap();
  if (cap >= simd_level::avx512 && cpu_supports(simd_level::avx512)) return simd_level::avx512;
  if (cap >= simd_level::avx2 && cpu_supports(simd_level::avx2)) return simd_level::avx2;
  return simd_level::sse2;
}

simd_level active_level() {
  // Relaxed order is enough because the integer stands alone: no other data is published through
  // it.
  int level = chosen_level.load(std::memory_order_relaxed);
  if (level < 0) {
    // The environment is consulted only while no level is stored, so a later change of
    // TAVREL_SIMD_LEVEL does not move the row functions.
    level = static_cast<int>(best_simd_level());
    chosen_level.store(level, std::memory_order_relaxed);
  }
  return static_cast<simd_level>(level);
}

// Changes the level for the row functions on all threads, and may go above the cap from
// TAVREL_SIMD_LEVEL, which is not consulted here. On refusal the earlier choice stays in force.
bool set_level(simd_level level) {
  if (!cpu_supports(level)) return false;
  chosen_level.store(static_cast<int>(level), std::memory_order_relaxed);
  return true;
}

// Does not test the processor: the caller must pass a level that cpu_supports accepts, as the
// values from best_simd_level and set_level are. Otherwise the kernels may execute instructions
// the processor lacks.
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

const pair_kernels& pair_kernels_for(simd_level level) {
#if TAVREL_KERNELS_X86
  switch (level) {
    case simd_level::avx512:
      return pair_kernels_avx512();
    case simd_level::avx2:
      return pair_kernels_avx2();
    default:
      return pair_kernels_sse2();
  }
#else
  (void)level;
  return pair_kernels_sse2();
#endif
}

const pair_kernels& best_pair_kernels() {
  static const pair_kernels& k = pair_kernels_for(best_simd_level());
  return k;
}

void sincos_rows(const double* in, double* sin_out, double* cos_out, std::size_t n) {
  pair_kernels_for(active_level()).sincos(in, sin_out, cos_out, n);
}

const binary_kernels& best_kernels() {
  // Chosen once, at the first call, and kept: set_level has no effect on this table, unlike on the
  // row functions below.
  static const binary_kernels& k = kernels_for(best_simd_level());
  return k;
}

const unary_kernels& best_unary_kernels() {
  static const unary_kernels& k = unary_kernels_for(best_simd_level());
  return k;
}

// The row functions of tavrel_kernels.h: each calls its field of the active level's kernels.
#define TAVREL_ENTRY(name, args, real, complex, rows, ...) \
  TAVREL_VECTOR_ROW_##args##_##rows(TAVREL_UNARY_ENTRY, TAVREL_BINARY_ENTRY, name, real)
#define TAVREL_UNARY_ENTRY(name, real)                             \
  void name##_rows(const double* in, double* out, std::size_t n) { \
    unary_kernels_for(active_level()).name(in, out, n);            \
  }
#define TAVREL_BINARY_ENTRY(name, real)                                            \
  void name##_rows(const double* a, const double* b, double* out, std::size_t n) { \
    kernels_for(active_level()).name(a, b, out, n);                                \
  }
TAVREL_FUNCTIONS(TAVREL_ENTRY)
#undef TAVREL_ENTRY
#undef TAVREL_UNARY_ENTRY
#undef TAVREL_BINARY_ENTRY

// The fields of the kernel structs that callers of the first releases rely on, each at
// its place: field i at i pointers from the start. The table makes the structs; a row
// inserted before these, or one of them moved, fails here.
constexpr bool fields_in_order(std::initializer_list<std::size_t> offsets, std::size_t size) {
  std::size_t i = 0;
  for (std::size_t offset : offsets)
    if (offset != size * i++) return false;
  return true;
}
static_assert(fields_in_order({offsetof(binary_kernels, add), offsetof(binary_kernels, sub),
                               offsetof(binary_kernels, mul), offsetof(binary_kernels, div),
                               offsetof(binary_kernels, pow), offsetof(binary_kernels, atan2)},
                              sizeof(binary_rows_fn)),
              "binary_kernels keeps the layout of its first fields");
static_assert(fields_in_order({offsetof(unary_kernels, exp), offsetof(unary_kernels, log),
                               offsetof(unary_kernels, sin), offsetof(unary_kernels, cos),
                               offsetof(unary_kernels, tan), offsetof(unary_kernels, sqrt),
                               offsetof(unary_kernels, abs), offsetof(unary_kernels, neg),
                               offsetof(unary_kernels, floor), offsetof(unary_kernels, ceil),
                               offsetof(unary_kernels, trunc), offsetof(unary_kernels, round),
                               offsetof(unary_kernels, sinh), offsetof(unary_kernels, cosh),
                               offsetof(unary_kernels, tanh), offsetof(unary_kernels, atan),
                               offsetof(unary_kernels, asin), offsetof(unary_kernels, acos)},
                              sizeof(unary_rows_fn)),
              "unary_kernels keeps the layout of its first fields");

}  // namespace tavrel_kernels
