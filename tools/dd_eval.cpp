// dd_eval — evaluates the real functions of the library on (hi, lo) pairs read from
// standard input, for the edge sweeps of tools/sweep_edges.py, the reference sweeps of
// tools/gen_double_ops_reference.py and the ARM64 bit comparison of scripts/check_arm64.sh.
// Each input line: a function name and one or two pairs as 16-hex-digit bit patterns
// ("exp 3ff0000000000000 0000000000000000"); each output line: the result pair.
// The names are those of the function table (every row with a real form that returns a
// value, tests/support/functions.h) and add_d, mul_d, div_d (the double is the second
// pair's hi).
// Build: g++ -O2 -std=c++17 -ffp-contract=off -msse2 -mfpmath=sse -Iinclude tools/dd_eval.cpp
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "../tests/support/bits.h"
#include "../tests/support/functions.h"
#include "tavrel/tavrel.h"

using tavrel_test::from_hex;
using tavrel_test::hi_of;
using tavrel_test::lo_of;
using tavrel_test::to_bits;

static tavrel apply(const std::string& f, tavrel a, tavrel b) {
  if (const tavrel_test::real_function* fn = tavrel_test::find_real_function(f.c_str()))
    return fn->call(a, b);
  if (f == "add_d") return tavrel_add_d(a, hi_of(b));
  if (f == "mul_d") return tavrel_mul_d(a, hi_of(b));
  if (f == "div_d") return tavrel_div_d(a, hi_of(b));
  fprintf(stderr, "unknown function %s\n", f.c_str());
  return tavrel_from_double(__builtin_nan(""));
}

int main() {
  char name[32], h1[32], l1[32], h2[32], l2[32];
  char line[256];
  while (fgets(line, sizeof line, stdin)) {
    int n = sscanf(line, "%31s %31s %31s %31s %31s", name, h1, l1, h2, l2);
    if (n < 3) continue;
    tavrel a = tavrel_from_hi_lo(from_hex(h1), from_hex(l1));
    tavrel b = n >= 5 ? tavrel_from_hi_lo(from_hex(h2), from_hex(l2)) : tavrel_from_double(0.0);
    const tavrel r = apply(name, a, b);
    printf("%016llx %016llx\n", (unsigned long long)to_bits(hi_of(r)), (unsigned long long)to_bits(lo_of(r)));
  }
  return 0;
}
