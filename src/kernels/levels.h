// levels.h — the kernels of each instruction-set level, one source file per level, each
// compiled for its level; their lane types fence every product, so no compiler contracts
// one into a fused multiply-add. Internal to the component.
#pragma once

#include "tavrel/tavrel_kernels.h"

// The AVX2 and AVX-512 kernels exist only on x86; elsewhere the SSE2 kernels (over
// SIMDe's portable intrinsics) are the only level.
#if defined(__x86_64__) || defined(__i386__) || defined(_M_X64) || defined(_M_IX86)
#define TAVREL_KERNELS_X86 1
#else
#define TAVREL_KERNELS_X86 0
#endif

namespace tavrel_kernels {

const binary_kernels& kernels_sse2();
const unary_kernels& unary_kernels_sse2();
const pair_kernels& pair_kernels_sse2();
#if TAVREL_KERNELS_X86
const binary_kernels& kernels_avx2();
const unary_kernels& unary_kernels_avx2();
const pair_kernels& pair_kernels_avx2();
const binary_kernels& kernels_avx512();
const unary_kernels& unary_kernels_avx512();
const pair_kernels& pair_kernels_avx512();
#endif

}  // namespace tavrel_kernels
