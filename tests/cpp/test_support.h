// Shared helpers of the C++ tests: the binary128 reference type, the special bit
// patterns and bit-for-bit expectations, over the bit helpers that every checking
// program shares (tests/support/bits.h). The test files use the names of namespace
// tavrel_test unqualified.
#pragma once

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "../support/bits.h"
#include "tavrel/tavrel.h"

namespace tavrel_test {

// IEEE binary128, the exact reference for sums and products of doubles: GCC's and
// clang's __float128 on x86-64, long double where that is binary128 (ARM64 Linux).
#if defined(__x86_64__) || defined(__i386__)
typedef __float128 binary128;
#elif LDBL_MANT_DIG == 113
typedef long double binary128;
#else
#error "the tests need an IEEE binary128 type"
#endif

constexpr uint64_t kPosZero = 0x0000000000000000ull;
constexpr uint64_t kNegZero = 0x8000000000000000ull;
constexpr uint64_t kPosInf = 0x7ff0000000000000ull;
constexpr uint64_t kNegInf = 0xfff0000000000000ull;
constexpr uint64_t kQNaN = 0x7ff8000000000000ull;

}  // namespace tavrel_test

using namespace tavrel_test;  // NOLINT(build/namespaces): the tests' own helpers

// Compares both halves bit for bit (so -0.0 differs from +0.0, and NaN payloads count).
#define EXPECT_BITS(x, want_hi, want_lo)                                                                \
  do {                                                                                                  \
    tavrel x_ = (x);                                                                                    \
    EXPECT_TRUE(to_bits(hi_of(x_)) == (uint64_t)(want_hi) && to_bits(lo_of(x_)) == (uint64_t)(want_lo)) \
        << "got " << show(x_) << ", want (" << std::hex << (uint64_t)(want_hi) << ", "                  \
        << (uint64_t)(want_lo) << ")";                                                                  \
  } while (0)

// Both halves NaN (any payload, any sign).
#define EXPECT_NAN_PAIR(x)                                                   \
  do {                                                                       \
    tavrel x_ = (x);                                                         \
    EXPECT_TRUE(std::isnan(hi_of(x_)) && std::isnan(lo_of(x_))) << show(x_); \
  } while (0)
