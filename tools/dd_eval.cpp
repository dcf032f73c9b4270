// dd_eval — evaluates the real functions of the library on (hi, lo) pairs read from
// standard input, for the edge sweeps of tools/sweep_edges.py.
// Each input line: a function name and one or two pairs as 16-hex-digit bit patterns
// ("exp 3ff0000000000000 0000000000000000"); each output line: the result pair.
// Build: g++ -O2 -ffp-contract=off -msse2 -mfpmath=sse -Iinclude tools/dd_eval.cpp
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "tavrel/tavrel.h"
#include "tavrel/tavrel_math.h"
#include "tavrel/tavrel_utils.h"

static double from_bits(const char* hex) {
  uint64_t u = strtoull(hex, nullptr, 16);
  double d;
  memcpy(&d, &u, 8);
  return d;
}

static uint64_t to_bits(double d) {
  uint64_t u;
  memcpy(&u, &d, 8);
  return u;
}

static tavrel apply(const std::string& f, tavrel a, tavrel b) {
  if (f == "add") return tavrel_add(a, b);
  if (f == "sub") return tavrel_sub(a, b);
  if (f == "mul") return tavrel_mul(a, b);
  if (f == "div") return tavrel_div(a, b);
  double b_hi, b_lo;
  tavrel_extract(b, &b_hi, &b_lo);
  if (f == "add_d") return tavrel_add_d(a, b_hi);  // the second pair's hi is the double
  if (f == "mul_d") return tavrel_mul_d(a, b_hi);
  if (f == "div_d") return tavrel_div_d(a, b_hi);
  if (f == "sqrt") return tavrel_sqrt(a);
  if (f == "exp") return tavrel_exp(a);
  if (f == "log") return tavrel_log(a);
  if (f == "pow") return tavrel_pow(a, b);
  if (f == "sin") return tavrel_sin(a);
  if (f == "cos") return tavrel_cos(a);
  if (f == "tan") return tavrel_tan(a);
  if (f == "atan") return tavrel_atan(a);
  if (f == "atan2") return tavrel_atan2(a, b);
  if (f == "asin") return tavrel_asin(a);
  if (f == "acos") return tavrel_acos(a);
  if (f == "fmod") return tavrel_fmod(a, b);
  if (f == "sinh") return tavrel_sinh(a);
  if (f == "cosh") return tavrel_cosh(a);
  if (f == "tanh") return tavrel_tanh(a);
  if (f == "floor") return tavrel_floor(a);
  if (f == "ceil") return tavrel_ceil(a);
  if (f == "trunc") return tavrel_trunc(a);
  if (f == "round") return tavrel_round(a);
  fprintf(stderr, "unknown function %s\n", f.c_str());
  return tavrel_from_double(__builtin_nan(""));
}

int main() {
  char name[32], h1[32], l1[32], h2[32], l2[32];
  char line[256];
  while (fgets(line, sizeof line, stdin)) {
    int n = sscanf(line, "%31s %31s %31s %31s %31s", name, h1, l1, h2, l2);
    if (n < 3) continue;
    tavrel a = tavrel_from_hi_lo(from_bits(h1), from_bits(l1));
    tavrel b = n >= 5 ? tavrel_from_hi_lo(from_bits(h2), from_bits(l2)) : tavrel_from_double(0.0);
    double hi, lo;
    tavrel_extract(apply(name, a, b), &hi, &lo);
    printf("%016llx %016llx\n", (unsigned long long)to_bits(hi), (unsigned long long)to_bits(lo));
  }
  return 0;
}
