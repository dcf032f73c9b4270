// Shared helpers of the C++ tests: bit patterns in and out of values.
#pragma once

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "tavrel/tavrel.h"

// IEEE binary128, the exact reference for sums and products of doubles: GCC's and
// clang's __float128 on x86-64, long double where that is binary128 (ARM64 Linux).
#if defined(__x86_64__) || defined(__i386__)
typedef __float128 binary128;
#elif LDBL_MANT_DIG == 113
typedef long double binary128;
#else
#error "the tests need an IEEE binary128 type"
#endif

inline double from_bits(uint64_t u) {
  double d;
  std::memcpy(&d, &u, sizeof d);
  return d;
}

inline uint64_t to_bits(double d) {
  uint64_t u;
  std::memcpy(&u, &d, sizeof u);
  return u;
}

inline tavrel pair_bits(uint64_t hi, uint64_t lo) { return tavrel_from_hi_lo(from_bits(hi), from_bits(lo)); }

inline double hi_of(tavrel x) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  return hi;
}

inline double lo_of(tavrel x) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  return lo;
}

inline std::string show(tavrel x) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%a, %a) = (%016llx, %016llx)", hi_of(x), lo_of(x),
                (unsigned long long)to_bits(hi_of(x)), (unsigned long long)to_bits(lo_of(x)));
  return buf;
}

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

constexpr uint64_t kPosZero = 0x0000000000000000ull;
constexpr uint64_t kNegZero = 0x8000000000000000ull;
constexpr uint64_t kPosInf = 0x7ff0000000000000ull;
constexpr uint64_t kNegInf = 0xfff0000000000000ull;
constexpr uint64_t kQNaN = 0x7ff8000000000000ull;
