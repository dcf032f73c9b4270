// complex_eval — evaluates the complex functions and arithmetic of the library on
// values read from standard input, for tools/complex_edge_sweep.py --eval.
// Each input line: a name (sin cos tan sinh cosh tanh, their inverses asin ... atanh,
// sqrt log log10 exp pow mul div abs) and one or two
// complex values as four 16-hex-digit bit patterns each (re hi, re lo, im hi, im lo);
// each output line: the four bit patterns of the result (for abs: the modulus, then
// the squared modulus).
// Build: g++ -O2 -std=c++17 -ffp-contract=off -msse2 -mfpmath=sse -Iinclude tools/complex_eval.cpp
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "../tests/support/bits.h"
#include "tavrel/tavrel_complex.h"
#include "tavrel/tavrel_complex_math.h"
#include "tavrel/tavrel_complex_inverse.h"

using tavrel_test::from_hex;
using tavrel_test::to_bits;

static tavrel_complex apply(const std::string& f, tavrel_complex a, tavrel_complex b) {
  if (f == "sin") return tavrel_complex_sin(a);
  if (f == "cos") return tavrel_complex_cos(a);
  if (f == "tan") return tavrel_complex_tan(a);
  if (f == "sinh") return tavrel_complex_sinh(a);
  if (f == "cosh") return tavrel_complex_cosh(a);
  if (f == "tanh") return tavrel_complex_tanh(a);
  if (f == "asin") return tavrel_complex_asin(a);
  if (f == "acos") return tavrel_complex_acos(a);
  if (f == "atan") return tavrel_complex_atan(a);
  if (f == "asinh") return tavrel_complex_asinh(a);
  if (f == "acosh") return tavrel_complex_acosh(a);
  if (f == "atanh") return tavrel_complex_atanh(a);
  if (f == "mul") return tavrel_complex_mul(a, b);
  if (f == "div") return tavrel_complex_div(a, b);
  if (f == "sqrt") return tavrel_complex_sqrt(a);
  if (f == "log") return tavrel_complex_log(a);
  if (f == "log10") return tavrel_complex_log10(a);
  if (f == "exp") return tavrel_complex_exp(a);
  if (f == "pow") return tavrel_complex_pow(a, b);
  if (f == "abs") return tavrel_complex{tavrel_complex_abs(a), tavrel_complex_abs_sqr(a)};
  fprintf(stderr, "unknown function %s\n", f.c_str());
  return a;
}

int main() {
  char name[32], h[8][32];
  char line[1024];
  while (fgets(line, sizeof line, stdin)) {
    const int n = sscanf(line, "%31s %31s %31s %31s %31s %31s %31s %31s %31s", name, h[0], h[1], h[2], h[3],
                         h[4], h[5], h[6], h[7]);
    if (n < 5) continue;
    double v[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < n - 1; ++i) v[i] = from_hex(h[i]);
    const tavrel_complex a = {tavrel_from_hi_lo(v[0], v[1]), tavrel_from_hi_lo(v[2], v[3])};
    const tavrel_complex b = {tavrel_from_hi_lo(v[4], v[5]), tavrel_from_hi_lo(v[6], v[7])};
    const tavrel_complex r = apply(name, a, b);
    double o[4];
    tavrel_extract(r.real, &o[0], &o[1]);
    tavrel_extract(r.imag, &o[2], &o[3]);
    printf("%016llx %016llx %016llx %016llx\n", (unsigned long long)to_bits(o[0]),
           (unsigned long long)to_bits(o[1]), (unsigned long long)to_bits(o[2]),
           (unsigned long long)to_bits(o[3]));
  }
  return 0;
}
