// bits.h — bit patterns in and out of doubles and pairs, for every program that checks
// the library: the GoogleTest tests (through tests/cpp/test_support.h), the fuzz targets
// (through fuzz/fuzz_support.h) and the C++ tools (tools/*.cpp). Needs only the core
// header, so a tool builds with `g++ -Iinclude tools/x.cpp`.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tavrel/tavrel.h"

namespace tavrel_test {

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

// The double of a 16-hex-digit bit pattern ("3ff0000000000000" is 1).
inline double from_hex(const char* hex) { return from_bits(std::strtoull(hex, nullptr, 16)); }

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

// "(hi, lo) = (bits, bits)", hex floats and patterns, for failure messages.
inline std::string hex_pair(double hi, double lo) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "(%a, %a) = (%016llx, %016llx)", hi, lo, (unsigned long long)to_bits(hi),
                (unsigned long long)to_bits(lo));
  return buf;
}

inline std::string show(tavrel x) { return hex_pair(hi_of(x), lo_of(x)); }

}  // namespace tavrel_test
