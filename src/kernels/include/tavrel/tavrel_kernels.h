// tavrel_kernels.h — element-wise functions over rows of double-doubles, several rows per
// vector instruction, at the widest instruction-set level the processor runs (chosen at
// run time). A compiled component beside the header-only library: CMake target
// tavrel::kernels (static library), installed with the package.
//
// A row is a (hi, lo) pair of doubles, rows stored one after the other: row i of a
// buffer p is p[2 i], p[2 i + 1]. Every function gives, row for row and bit for bit,
// what the scalar function of tavrel.h or tavrel_math.h gives (tavrel_add, ...,
// tavrel_exp, ...), at every level: the vector code runs the same binary64 operations in
// the same order on independent rows (one row per lane), and the rows that need a special
// case of the scalar function (infinite intermediates, factors near the split limit,
// zero divisors, arguments outside the range of a polynomial reduction) are recomputed by
// the scalar function itself.
//
// out may be the same buffer as an input (the rows are then replaced); otherwise it must
// not overlap the inputs. No alignment is needed. The functions keep no state apart from
// the chosen level and may be called from any thread at once.
#pragma once

#include <cstddef>

#include "tavrel/tavrel_functions.h"

namespace tavrel_kernels {

// One row function <name>_rows per VECTOR row of the function table
// (tavrel/tavrel_functions.h), at the active level:
//   binary: out[i] = tavrel_<name>(a[i], b[i]) for rows i = 0 .. n - 1, a the first
//           argument of the scalar function (pow: the base; atan2: the y coordinate);
//   unary:  out[i] = tavrel_<name>(in[i]).
#define TAVREL_KERNEL_ENTRY(name, args, real, complex, rows, ...) \
  TAVREL_VECTOR_ROW_##args##_##rows(TAVREL_UNARY_ENTRY, TAVREL_BINARY_ENTRY, name, real)
#define TAVREL_UNARY_ENTRY(name, real) void name##_rows(const double* in, double* out, std::size_t n);
#define TAVREL_BINARY_ENTRY(name, real) \
  void name##_rows(const double* a, const double* b, double* out, std::size_t n);
TAVREL_FUNCTIONS(TAVREL_KERNEL_ENTRY)
#undef TAVREL_KERNEL_ENTRY
#undef TAVREL_UNARY_ENTRY
#undef TAVREL_BINARY_ENTRY

// ---------------------------------------------------------------------------------------
// Instruction-set levels. sse2 (two rows per vector for add, sub, mul and div; the
// other functions run the scalar functions row by row) exists everywhere, on ARM64 through SIMDe;
// avx2 (four rows, AVX2 with FMA3) and avx512 (eight rows, AVX-512F) on x86-64 processors
// that have them. All levels give the same bits.

enum class simd_level { sse2 = 0, avx2 = 1, avx512 = 2 };

// "sse2", "avx2" or "avx512".
const char* level_name(simd_level level);

// Whether this build and this processor run the level.
bool cpu_supports(simd_level level);

// The widest level this processor runs, at most the one the environment variable
// TAVREL_SIMD_LEVEL names ("sse2", "avx2", "avx512"; read at each call, so set it before
// the first row function runs). Every level gives the same bits; the cap serves tools
// that emulate fewer instructions than the processor has (valgrind) and comparisons.
simd_level best_simd_level();

// The level the row functions above use: best_simd_level() until set_level changes it.
simd_level active_level();

// Makes the row functions use the level; returns false, and changes nothing, where the
// processor does not run it. For tests and comparisons: the results are the same bits.
bool set_level(simd_level level);

// ---------------------------------------------------------------------------------------
// The kernels of one level as a struct of function pointers, for callers that pick the
// kernel once and call it on many blocks.

using binary_rows_fn = void (*)(const double* a, const double* b, double* out, std::size_t n);
using unary_rows_fn = void (*)(const double* x, double* out, std::size_t n);

// One field per VECTOR row of the function table, binary rows in binary_kernels and unary
// ones in unary_kernels, in table order. The layout is part of the component's interface:
// the table adds a row with a vector kernel only after every one of its arity, so fields
// are only ever added at the end (dispatch.cpp holds the places of the first ones).
#define TAVREL_BINARY_FIELD(name, args, real, complex, rows, ...) \
  TAVREL_VECTOR_ROW_##args##_##rows(TAVREL_SKIP, TAVREL_BINARY_FIELD_OF, name, real)
#define TAVREL_BINARY_FIELD_OF(name, real) binary_rows_fn name;
#define TAVREL_UNARY_FIELD(name, args, real, complex, rows, ...) \
  TAVREL_VECTOR_ROW_##args##_##rows(TAVREL_UNARY_FIELD_OF, TAVREL_SKIP, name, real)
#define TAVREL_UNARY_FIELD_OF(name, real) unary_rows_fn name;

struct binary_kernels {
  TAVREL_FUNCTIONS(TAVREL_BINARY_FIELD)
};

struct unary_kernels {
  TAVREL_FUNCTIONS(TAVREL_UNARY_FIELD)
};
#undef TAVREL_BINARY_FIELD
#undef TAVREL_BINARY_FIELD_OF
#undef TAVREL_UNARY_FIELD
#undef TAVREL_UNARY_FIELD_OF

// The kernels of two results a row: out1[i] and out2[i] the two results of the scalar
// function at in[i] (sincos: tavrel_sincos's sine and cosine, their bits), each row as the
// scalar function gives it. A struct of their own, so that the layout of the other two
// stays as it is.
using pair_rows_fn = void (*)(const double* in, double* out1, double* out2, std::size_t n);
struct pair_kernels {
  pair_rows_fn sincos;
};
void sincos_rows(const double* in, double* sin_out, double* cos_out, std::size_t n);

// The kernels of a level; the caller must make sure cpu_supports(level).
const binary_kernels& kernels_for(simd_level level);
const unary_kernels& unary_kernels_for(simd_level level);
const pair_kernels& pair_kernels_for(simd_level level);

// The kernels of the widest level this processor runs.
const binary_kernels& best_kernels();
const unary_kernels& best_unary_kernels();
const pair_kernels& best_pair_kernels();

}  // namespace tavrel_kernels
