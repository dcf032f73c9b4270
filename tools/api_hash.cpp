// api_hash — one out-of-line wrapper for every public function of the headers, and a
// hash of their results on a fixed set of inputs, one line per function.
// Built with different compilers and flags, the lines must agree bit for bit with those
// of the default build (-O2 -ffp-contract=off); the object code of the wrappers is also
// where scripts/check_contraction.sh looks for fused multiply-adds (there must be none:
// every product of the headers that feeds a sum goes through a contraction fence).
// The inputs are made from random bits with integer operations only, so that they are
// the same under any flags: high halves over the whole range (subnormals and infinities
// included), moderate and small ones, values next to 1, integers and halves, each with a
// random low half of full length (or zero); second operands alike, or next to the
// negated first one. NaN results are hashed as one value (their sign and payload are
// not part of the contract).
// Build: g++ -O2 -ffp-contract=off -msse2 -mfpmath=sse -Iinclude tools/api_hash.cpp
// Usage: api_hash [COUNT]   (COUNT results per function, default 6000)
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <set>
#include <sstream>
#include <string>

#include "../tests/support/bits.h"
#include "tavrel/complex128.h"
#include "tavrel/float128.h"
#include "tavrel/tavrel.h"
#include "tavrel/tavrel_complex.h"
#include "tavrel/tavrel_complex_math.h"
#include "tavrel/tavrel_functions.h"
#include "tavrel/tavrel_io.h"
#include "tavrel/tavrel_math.h"
#include "tavrel/tavrel_utils.h"

#define API_NOINLINE __attribute__((noinline))

namespace {

using tavrel_test::from_bits;
using tavrel_test::to_bits;

struct rng {
  uint64_t s;
  uint64_t next() {  // splitmix64
    uint64_t z = (s += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  int range(int lo, int hi) { return lo + (int)(next() % (uint64_t)(hi - lo + 1)); }
};

// A double from a sign, a biased exponent (clamped to 0 .. 2047; 0 gives a subnormal
// or zero, 2047 an infinity when the fraction is cleared) and 52 fraction bits.
double make_double(uint64_t sign, int biased, uint64_t frac) {
  if (biased <= 0) biased = 0;
  if (biased >= 2047) biased = 2047, frac = 0;
  return from_bits(sign << 63 | (uint64_t)biased << 52 | (frac & ((1ull << 52) - 1)));
}

// A pair with the high half's biased exponent e: the low half below half an ulp of the
// high half (its exponent 54 to 56 below), or zero one time in eight.
tavrel make_pair(rng& g, int e) {
  const uint64_t r = g.next();
  const double hi = make_double(r >> 63, e, g.next());
  if ((r & 7) == 0 || e <= 0 || e >= 2047) return tavrel_from_hi_lo(hi, 0.0);
  const double lo = make_double((r >> 62) & 1, e - 54 - (int)((r >> 3) % 3), g.next());
  return tavrel_from_hi_lo(hi, lo);
}

// The i-th input of a function: the kinds above in turn.
tavrel input(rng& g, int i) {
  switch (i % 6) {
    case 0:
      return make_pair(g, g.range(-2, 2048));  // the whole range
    case 1:
      return make_pair(g, 1023 + g.range(-60, 60));
    case 2:
      return make_pair(g, 1023 + g.range(-4, 4));
    case 3: {  // next to 1, on either side, with a low half
      const uint64_t r = g.next();
      const double hi =
          from_bits((r & 1) ? 0x3ff0000000000000ull + (r >> 44) : 0x3fefffffffffffffull - (r >> 44));
      const double lo = make_double((r >> 1) & 1, 1023 - 54 - (int)((r >> 2) % 40), g.next());
      return tavrel_from_hi_lo(hi, (r & 2) ? lo : 0.0);
    }
    case 4: {  // integers and halves below 2^40, with a tiny low half sometimes
      const uint64_t r = g.next();
      const double hi = (double)(int64_t)((r >> 24) % (1ull << 41)) * 0.5 * ((r & 1) ? -1.0 : 1.0);
      return tavrel_from_hi_lo(hi, (r & 6) == 0 ? make_double(r >> 63, 900, r) : 0.0);
    }
    default:
      return make_pair(g, 1023 + g.range(-1000, 1000));
  }
}

// A second operand: an independent input, or the first one negated and perturbed in its
// low half (cancellation), one time in four.
tavrel second(rng& g, int i, tavrel a) {
  if (i % 4 != 3) return input(g, i / 4 + g.range(0, 5));
  double hi, lo;
  tavrel_extract(a, &hi, &lo);
  const uint64_t lb = to_bits(lo) ^ (g.next() & 0xfffff);
  return tavrel_from_hi_lo(-hi, -from_bits(lb));
}

struct hasher {
  uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a
  void word(uint64_t v) {
    for (int k = 0; k < 8; ++k) {
      h ^= (v >> (8 * k)) & 0xff;
      h *= 0x100000001b3ull;
    }
  }
  // A NaN counts as one value whatever its sign and payload: which operand's NaN an
  // operation passes on depends on the order the compiler gives the operands.
  void add(double d) { word(d != d ? 0x7ff8000000000000ull : to_bits(d)); }
  void add(tavrel x) {
    double hi, lo;
    tavrel_extract(x, &hi, &lo);
    add(hi);
    add(lo);
  }
  void add(const std::string& s) {
    for (unsigned char c : s) {
      h ^= c;
      h *= 0x100000001b3ull;
    }
  }
};

}  // namespace

// The wrappers, out of line so that each function's code is compiled in this unit.
#define UNARY(name) \
  extern "C" API_NOINLINE tavrel w_##name(tavrel a) { return name(a); }
#define BINARY(name) \
  extern "C" API_NOINLINE tavrel w_##name(tavrel a, tavrel b) { return name(a, b); }
#define WITH_DOUBLE(name) \
  extern "C" API_NOINLINE tavrel w_##name(tavrel a, double b) { return name(a, b); }
#define COMPLEX_UNARY(name) \
  extern "C" API_NOINLINE tavrel_complex w_##name(tavrel_complex a) { return name(a); }
#define COMPLEX_BINARY(name) \
  extern "C" API_NOINLINE tavrel_complex w_##name(tavrel_complex a, tavrel_complex b) { return name(a, b); }
#define COMPLEX_TO_REAL(name) \
  extern "C" API_NOINLINE tavrel w_##name(tavrel_complex a) { return name(a); }

// clang-format off
#define REAL_UNARY(X)                                                                       \
  X(tavrel_neg) X(tavrel_abs) X(tavrel_sqrt) X(tavrel_exp) X(tavrel_log) X(tavrel_sin)      \
  X(tavrel_cos) X(tavrel_tan) X(tavrel_atan) X(tavrel_asin) X(tavrel_acos) X(tavrel_sinh)   \
  X(tavrel_cosh) X(tavrel_tanh) X(tavrel_floor) X(tavrel_ceil) X(tavrel_trunc) X(tavrel_round)
#define REAL_BINARY(X)                                                                      \
  X(tavrel_add) X(tavrel_sub) X(tavrel_mul) X(tavrel_div) X(tavrel_pow) X(tavrel_atan2)     \
  X(tavrel_fmod)
#define REAL_WITH_DOUBLE(X) X(tavrel_add_d) X(tavrel_mul_d) X(tavrel_div_d)
#define CPLX_UNARY(X)                                                                       \
  X(tavrel_complex_sin) X(tavrel_complex_cos) X(tavrel_complex_tan) X(tavrel_complex_sinh)  \
  X(tavrel_complex_cosh) X(tavrel_complex_tanh)
#define CPLX_BINARY(X)                                                                      \
  X(tavrel_complex_add) X(tavrel_complex_sub) X(tavrel_complex_mul) X(tavrel_complex_div)
#define CPLX_TO_REAL(X) X(tavrel_complex_abs) X(tavrel_complex_abs_sqr)
// clang-format on

REAL_UNARY(UNARY)
REAL_BINARY(BINARY)
REAL_WITH_DOUBLE(WITH_DOUBLE)
CPLX_UNARY(COMPLEX_UNARY)
CPLX_BINARY(COMPLEX_BINARY)
CPLX_TO_REAL(COMPLEX_TO_REAL)

extern "C" API_NOINLINE void w_tavrel_sincos(tavrel x, tavrel* s, tavrel* c) { tavrel_sincos(x, s, c); }
extern "C" API_NOINLINE void w_tavrel_sinhcosh(tavrel x, tavrel* s, tavrel* c) { tavrel_sinhcosh(x, s, c); }
extern "C" API_NOINLINE double w_tavrel_exact_mul_err(double a, double b, double p) {
  return tavrel_exact_mul_err(a, b, p);
}
extern "C" API_NOINLINE int w_tavrel_cmp(tavrel a, tavrel b) {
  return tavrel_cmp(a, b) * 64 + tavrel_eq(a, b) * 32 + tavrel_lt(a, b) * 16 + tavrel_gt(a, b) * 8 +
         tavrel_le(a, b) * 4 + tavrel_ge(a, b) * 2 + tavrel_isnan(a) + tavrel_isinf(b) * 128;
}
extern "C" API_NOINLINE void w_tavrel_to_string_prec(char* buf, size_t n, tavrel x, int digits) {
  tavrel_to_string_prec(buf, n, x, digits);
}
extern "C" API_NOINLINE tavrel w_tavrel_from_string(const char* s) { return tavrel_from_string(s); }

// The value classes: operators, functions of float128 and complex128, stream text.
API_NOINLINE orv::float128 w_float128_ops(orv::float128 a, orv::float128 b, double d) {
  orv::float128 r = (a + b) * (a - b) / (b + d);
  r += add_d(a, d);
  r -= mul_d(b, d) - div_d(a, d);
  r *= (d * a + b * d - d / b) / (a / d - d);
  return r + orv::float128(static_cast<double>(r)) + orv::float128((double)static_cast<long long>(a));
}
// clang-format off
#define F128_UNARY(X)                                                                       \
  X(exp) X(log) X(sin) X(cos) X(tan) X(sqrt) X(abs) X(floor) X(ceil) X(trunc) X(round)      \
  X(atan) X(asin) X(acos) X(sinh) X(cosh) X(tanh)
// clang-format on
#define F128_WRAP(name) \
  API_NOINLINE orv::float128 w_f128_##name(orv::float128 a) { return orv::name(a); }
F128_UNARY(F128_WRAP)
API_NOINLINE orv::float128 w_f128_pow(orv::float128 a, orv::float128 b) { return orv::pow(a, b); }
API_NOINLINE orv::float128 w_f128_fmod(orv::float128 a, orv::float128 b) { return orv::fmod(a, b); }
API_NOINLINE orv::float128 w_f128_atan2(orv::float128 a, orv::float128 b) { return orv::atan2(a, b); }
API_NOINLINE orv::complex128 w_complex128_ops(orv::complex128 a, orv::complex128 b) {
  orv::complex128 r = (a + b) * (a - b) / b;
  r += sin(a) + cos(b) + tan(a) + sinh(b) + cosh(a) + tanh(b);
  r *= orv::complex128(abs(a), abs_sqr(b));
  r /= orv::complex128(std::complex<double>(r));
  return r - a;
}
API_NOINLINE std::string w_stream_text(orv::float128 x, orv::complex128 z) {
  std::ostringstream os;
  os << x << ' ' << std::scientific << std::setprecision(40) << x << ' ' << std::hexfloat << x << ' '
     << std::fixed << std::setprecision(3) << x << ' ' << std::defaultfloat << std::setprecision(33) << z
     << ' ' << to_string(x, 25) << ' ' << x.to_string();
  return os.str();
}
API_NOINLINE tavrel w_stream_read(const std::string& text) {
  std::istringstream is(text);
  orv::float128 x;
  is >> x;
  const auto p = orv::parse(text.substr(0, text.find(' ')));
  return tavrel_add(x.data, p ? p->data : tavrel_from_double(0.0));
}

// Every function of the table (tavrel_functions.h) by the shape of each form, with a
// wrapper of its own: main hashes, after the fixed lists above, each form of the table
// that those lists do not hold (the functions added since; the real forms, then the
// complex ones), so a new row is hashed with no change here.
#define TABLE_ROW(name, args, real, complex, ...) \
  TABLE_REAL_##real##_##args(name) TABLE_COMPLEX_##complex##_##args(name)
#define TABLE_REAL_FUNCTION_UNARY(name) \
  extern "C" API_NOINLINE tavrel w_table_##name(tavrel a) { return tavrel_##name(a); }
#define TABLE_REAL_FUNCTION_BINARY(name) \
  extern "C" API_NOINLINE tavrel w_table_##name(tavrel a, tavrel b) { return tavrel_##name(a, b); }
#define TABLE_REAL_PREDICATE_UNARY(name) \
  extern "C" API_NOINLINE int w_table_##name(tavrel a) { return tavrel_##name(a); }
#define TABLE_REAL_OPERATOR_UNARY(name)
#define TABLE_REAL_OPERATOR_BINARY(name)
#define TABLE_REAL_NONE_UNARY(name)
#define TABLE_COMPLEX_NONE_UNARY(name)
#define TABLE_COMPLEX_NONE_BINARY(name)
#define TABLE_COMPLEX_NONE_TERNARY(name)
#define TABLE_COMPLEX_NONE_WITH_INT(name)
#define TABLE_COMPLEX_NONE_TO_INT(name)
#define TABLE_COMPLEX_NONE_BINARY_TO_INT(name)
#define TABLE_COMPLEX_NONE_TO_PAIR(name)
#define TABLE_COMPLEX_COMPLEX_UNARY(name)                                           \
  extern "C" API_NOINLINE tavrel_complex w_table_complex_##name(tavrel_complex a) { \
    return tavrel_complex_##name(a);                                                \
  }
#define TABLE_COMPLEX_COMPLEX_BINARY(name)                                                            \
  extern "C" API_NOINLINE tavrel_complex w_table_complex_##name(tavrel_complex a, tavrel_complex b) { \
    return tavrel_complex_##name(a, b);                                                               \
  }
#define TABLE_COMPLEX_MODULUS_UNARY(name) \
  extern "C" API_NOINLINE tavrel w_table_complex_##name(tavrel_complex a) { return tavrel_complex_##name(a); }
#define TABLE_REAL_NONE_BINARY(name)
#define TABLE_REAL_NONE_TO_PAIR(name)
#define TABLE_COMPLEX_TO_REALS_TO_PAIR(name)                              \
  API_NOINLINE void w_table_complex_##name(hasher& h, rng& g, int i) {    \
    tavrel second_result;                                                 \
    const tavrel_complex z{input(g, i), input(g, i / 3 + g.range(0, 5))}; \
    h.add(tavrel_complex_##name(z, &second_result));                      \
    h.add(second_result);                                                 \
  }
#define TABLE_COMPLEX_FROM_REALS_BINARY(name)                           \
  API_NOINLINE void w_table_complex_##name(hasher& h, rng& g, int i) {  \
    const tavrel a = input(g, i);                                       \
    const tavrel_complex r = tavrel_complex_##name(a, second(g, i, a)); \
    h.add(r.real);                                                      \
    h.add(r.imag);                                                      \
  }
// The other shapes: a function that draws the arguments of one call and hashes every
// result (an int argument from a range that reaches past the exponent range both ways).
#define TABLE_REAL_FUNCTION_TERNARY(name)                      \
  API_NOINLINE void w_table_##name(hasher& h, rng& g, int i) { \
    const tavrel a = input(g, i);                              \
    const tavrel b = second(g, i, a);                          \
    h.add(tavrel_##name(a, b, second(g, i + 1, a)));           \
  }
#define TABLE_REAL_FUNCTION_WITH_INT(name)                     \
  API_NOINLINE void w_table_##name(hasher& h, rng& g, int i) { \
    const tavrel a = input(g, i);                              \
    h.add(tavrel_##name(a, g.range(-2200, 2200)));             \
  }
#define TABLE_REAL_FUNCTION_TO_INT(name)                       \
  API_NOINLINE void w_table_##name(hasher& h, rng& g, int i) { \
    int n;                                                     \
    h.add(tavrel_##name(input(g, i), &n));                     \
    h.word((uint64_t)(int64_t)n);                              \
  }
#define TABLE_REAL_FUNCTION_BINARY_TO_INT(name)                \
  API_NOINLINE void w_table_##name(hasher& h, rng& g, int i) { \
    int n;                                                     \
    const tavrel a = input(g, i);                              \
    h.add(tavrel_##name(a, second(g, i, a), &n));              \
    h.word((uint64_t)(int64_t)n);                              \
  }
#define TABLE_REAL_FUNCTION_TO_PAIR(name)                                 \
  API_NOINLINE void w_table_##name(hasher& h, rng& g, int i) {            \
    tavrel second_result;                                                 \
    h.add(orv::_pair_first(&tavrel_##name, input(g, i), &second_result)); \
    h.add(second_result);                                                 \
  }
TAVREL_FUNCTIONS(TABLE_ROW)

struct table_form {
  const char* name;  // the C function's name
  tavrel (*unary)(tavrel);
  tavrel (*binary)(tavrel, tavrel);
  int (*predicate)(tavrel);
  tavrel_complex (*complex)(tavrel_complex);
  tavrel (*modulus)(tavrel_complex);
  void (*shaped)(hasher&, rng&, int);  // the shapes past UNARY and BINARY
  tavrel_complex (*complex2)(tavrel_complex, tavrel_complex);
};
#undef TABLE_ROW
#undef TABLE_REAL_FUNCTION_UNARY
#undef TABLE_REAL_FUNCTION_BINARY
#undef TABLE_REAL_PREDICATE_UNARY
#undef TABLE_COMPLEX_COMPLEX_UNARY
#undef TABLE_COMPLEX_COMPLEX_BINARY
#undef TABLE_COMPLEX_MODULUS_UNARY
#undef TABLE_COMPLEX_TO_REALS_TO_PAIR
#undef TABLE_COMPLEX_FROM_REALS_BINARY
#undef TABLE_REAL_FUNCTION_TERNARY
#undef TABLE_REAL_FUNCTION_WITH_INT
#undef TABLE_REAL_FUNCTION_TO_INT
#undef TABLE_REAL_FUNCTION_BINARY_TO_INT
#undef TABLE_REAL_FUNCTION_TO_PAIR
#define TABLE_ROW(name, args, real, complex, ...) \
  TABLE_REAL_##real##_##args(name) TABLE_COMPLEX_##complex##_##args(name)
#define TABLE_REAL_FUNCTION_UNARY(name) \
  {"tavrel_" #name, w_table_##name, nullptr, nullptr, nullptr, nullptr, nullptr},
#define TABLE_REAL_FUNCTION_BINARY(name) \
  {"tavrel_" #name, nullptr, w_table_##name, nullptr, nullptr, nullptr, nullptr},
#define TABLE_REAL_PREDICATE_UNARY(name) \
  {"tavrel_" #name, nullptr, nullptr, w_table_##name, nullptr, nullptr, nullptr, nullptr},
#define TABLE_COMPLEX_COMPLEX_UNARY(name) \
  {"tavrel_complex_" #name, nullptr, nullptr, nullptr, w_table_complex_##name, nullptr, nullptr, nullptr},
#define TABLE_COMPLEX_COMPLEX_BINARY(name) \
  {"tavrel_complex_" #name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, w_table_complex_##name},
#define TABLE_COMPLEX_MODULUS_UNARY(name) \
  {"tavrel_complex_" #name, nullptr, nullptr, nullptr, nullptr, w_table_complex_##name, nullptr, nullptr},
#define TABLE_REAL_SHAPED(name) \
  {"tavrel_" #name, nullptr, nullptr, nullptr, nullptr, nullptr, w_table_##name, nullptr},
#define TABLE_REAL_FUNCTION_TERNARY TABLE_REAL_SHAPED
#define TABLE_REAL_FUNCTION_WITH_INT TABLE_REAL_SHAPED
#define TABLE_REAL_FUNCTION_TO_INT TABLE_REAL_SHAPED
#define TABLE_REAL_FUNCTION_BINARY_TO_INT TABLE_REAL_SHAPED
#define TABLE_REAL_FUNCTION_TO_PAIR TABLE_REAL_SHAPED
#define TABLE_COMPLEX_SHAPED(name) \
  {"tavrel_complex_" #name, nullptr, nullptr, nullptr, nullptr, nullptr, w_table_complex_##name, nullptr},
#define TABLE_COMPLEX_TO_REALS_TO_PAIR TABLE_COMPLEX_SHAPED
#define TABLE_COMPLEX_FROM_REALS_BINARY TABLE_COMPLEX_SHAPED
const table_form k_table_forms[] = {TAVREL_FUNCTIONS(TABLE_ROW)};
#undef TABLE_ROW
#undef TABLE_REAL_FUNCTION_UNARY
#undef TABLE_REAL_FUNCTION_BINARY
#undef TABLE_REAL_PREDICATE_UNARY
#undef TABLE_REAL_OPERATOR_UNARY
#undef TABLE_REAL_OPERATOR_BINARY
#undef TABLE_REAL_NONE_UNARY
#undef TABLE_COMPLEX_NONE_UNARY
#undef TABLE_COMPLEX_NONE_BINARY
#undef TABLE_COMPLEX_NONE_TERNARY
#undef TABLE_COMPLEX_NONE_WITH_INT
#undef TABLE_COMPLEX_NONE_TO_INT
#undef TABLE_COMPLEX_NONE_BINARY_TO_INT
#undef TABLE_COMPLEX_NONE_TO_PAIR
#undef TABLE_COMPLEX_COMPLEX_UNARY
#undef TABLE_COMPLEX_COMPLEX_BINARY
#undef TABLE_COMPLEX_MODULUS_UNARY
#undef TABLE_REAL_SHAPED
#undef TABLE_COMPLEX_SHAPED
#undef TABLE_COMPLEX_TO_REALS_TO_PAIR
#undef TABLE_COMPLEX_FROM_REALS_BINARY
#undef TABLE_REAL_NONE_BINARY
#undef TABLE_REAL_NONE_TO_PAIR
#undef TABLE_REAL_FUNCTION_TERNARY
#undef TABLE_REAL_FUNCTION_WITH_INT
#undef TABLE_REAL_FUNCTION_TO_INT
#undef TABLE_REAL_FUNCTION_BINARY_TO_INT
#undef TABLE_REAL_FUNCTION_TO_PAIR

namespace {

using unary_fn = tavrel (*)(tavrel);
using binary_fn = tavrel (*)(tavrel, tavrel);

void line(const char* name, const hasher& h) {
  std::printf("%-24s %016llx\n", name, (unsigned long long)h.h);
}

tavrel_complex complex_input(rng& g, int i) { return {input(g, i), input(g, i / 3 + g.range(0, 5))}; }

}  // namespace

int main(int argc, char** argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 6000;
  hasher total;
  std::set<std::string> hashed;
  auto finish = [&](const char* name, const hasher& h) {
    line(name, h);
    total.word(h.h);
    hashed.insert(name);
  };
  uint64_t seed = 1;
#define RUN_UNARY(name)                                       \
  {                                                           \
    rng g{seed++};                                            \
    hasher h;                                                 \
    for (int i = 0; i < n; ++i) h.add(w_##name(input(g, i))); \
    finish(#name, h);                                         \
  }
#define RUN_BINARY(name)                   \
  {                                        \
    rng g{seed++};                         \
    hasher h;                              \
    for (int i = 0; i < n; ++i) {          \
      const tavrel a = input(g, i);        \
      h.add(w_##name(a, second(g, i, a))); \
    }                                      \
    finish(#name, h);                      \
  }
#define RUN_WITH_DOUBLE(name)                       \
  {                                                 \
    rng g{seed++};                                  \
    hasher h;                                       \
    for (int i = 0; i < n; ++i) {                   \
      const tavrel a = input(g, i);                 \
      double b, unused;                             \
      tavrel_extract(second(g, i, a), &b, &unused); \
      h.add(w_##name(a, b));                        \
    }                                               \
    finish(#name, h);                               \
  }
#define RUN_CPLX_UNARY(name)                                  \
  {                                                           \
    rng g{seed++};                                            \
    hasher h;                                                 \
    for (int i = 0; i < n; ++i) {                             \
      const tavrel_complex r = w_##name(complex_input(g, i)); \
      h.add(r.real);                                          \
      h.add(r.imag);                                          \
    }                                                         \
    finish(#name, h);                                         \
  }
#define RUN_CPLX_BINARY(name)                                        \
  {                                                                  \
    rng g{seed++};                                                   \
    hasher h;                                                        \
    for (int i = 0; i < n; ++i) {                                    \
      const tavrel_complex a = complex_input(g, i);                  \
      const tavrel_complex r = w_##name(a, complex_input(g, i + 1)); \
      h.add(r.real);                                                 \
      h.add(r.imag);                                                 \
    }                                                                \
    finish(#name, h);                                                \
  }
#define RUN_CPLX_TO_REAL(name)                                        \
  {                                                                   \
    rng g{seed++};                                                    \
    hasher h;                                                         \
    for (int i = 0; i < n; ++i) h.add(w_##name(complex_input(g, i))); \
    finish(#name, h);                                                 \
  }
#define RUN_F128(name)                                                      \
  {                                                                         \
    rng g{seed++};                                                          \
    hasher h;                                                               \
    for (int i = 0; i < n / 4; ++i) h.add(w_f128_##name(input(g, i)).data); \
    finish("orv::" #name, h);                                               \
  }
  REAL_UNARY(RUN_UNARY)
  REAL_BINARY(RUN_BINARY)
  REAL_WITH_DOUBLE(RUN_WITH_DOUBLE)
  CPLX_UNARY(RUN_CPLX_UNARY)
  CPLX_BINARY(RUN_CPLX_BINARY)
  CPLX_TO_REAL(RUN_CPLX_TO_REAL)
  F128_UNARY(RUN_F128) {
    rng g{seed++};
    hasher h;
    for (int i = 0; i < n; ++i) {
      tavrel s, c, sh, ch;
      const tavrel x = input(g, i);
      w_tavrel_sincos(x, &s, &c);
      w_tavrel_sinhcosh(x, &sh, &ch);
      h.add(s), h.add(c), h.add(sh), h.add(ch);
    }
    finish("sincos/sinhcosh", h);
  }
  {
    rng g{seed++};
    hasher h;
    for (int i = 0; i < n; ++i) {
      double a, b, unused;
      tavrel_extract(input(g, i), &a, &unused);
      tavrel_extract(input(g, i + 1), &b, &unused);
      h.add(w_tavrel_exact_mul_err(a, b, a * b));
      const tavrel x = input(g, i);
      h.word((uint64_t)w_tavrel_cmp(x, second(g, i, x)));
    }
    finish("exact_mul_err/compare", h);
  }
  {
    rng g{seed++};
    hasher h;
    for (int i = 0; i < n / 4; ++i) {
      const orv::float128 a(input(g, i)), b(second(g, i, input(g, i)));
      double d, unused;
      tavrel_extract(input(g, i + 2), &d, &unused);
      h.add(w_float128_ops(a, b, d).data);
      h.add(w_f128_pow(a, b).data);
      h.add(w_f128_fmod(a, b).data);
      h.add(w_f128_atan2(a, b).data);
      const orv::complex128 z(complex_input(g, i));  // one statement each: the draws in order
      const orv::complex128 r = w_complex128_ops(z, orv::complex128(complex_input(g, i + 1)));
      h.add(r.data.real);
      h.add(r.data.imag);
    }
    finish("float128/complex128", h);
  }
  {
    rng g{seed++};
    hasher h;
    char buf[128];
    for (int i = 0; i < n / 8; ++i) {
      const tavrel x = input(g, i);
      w_tavrel_to_string_prec(buf, sizeof buf, x, 17 + i % 44);
      h.add(std::string(buf));
      h.add(w_tavrel_from_string(buf));
      const std::string text = w_stream_text(orv::float128(x), orv::complex128(complex_input(g, i)));
      h.add(text);
      h.add(w_stream_read(text));
    }
    finish("text", h);
  }
  // The real forms first, then the complex ones, each in table order: a complex form
  // given to an existing row moves none of the real forms' draws.
  for (int complex_pass = 0; complex_pass < 2; ++complex_pass)
    for (const table_form& f : k_table_forms) {
      const bool complex_form = std::strncmp(f.name, "tavrel_complex_", 15) == 0;
      if (hashed.count(f.name) || complex_form != (complex_pass == 1)) continue;
      rng g{seed++};
      hasher h;
      for (int i = 0; i < n; ++i) {
        const tavrel a = input(g, i);
        if (f.unary) h.add(f.unary(a));
        if (f.binary) h.add(f.binary(a, second(g, i, a)));
        if (f.predicate) h.word((uint64_t)f.predicate(a));
        if (f.shaped) f.shaped(h, g, i);
        if (f.complex2) {
          const tavrel_complex z = complex_input(g, i);
          const tavrel_complex r = f.complex2(z, complex_input(g, i + 1));
          h.add(r.real);
          h.add(r.imag);
        }
        if (f.complex || f.modulus) {
          const tavrel_complex z = complex_input(g, i);
          if (f.complex) {
            const tavrel_complex r = f.complex(z);
            h.add(r.real);
            h.add(r.imag);
          } else {
            h.add(f.modulus(z));
          }
        }
      }
      finish(f.name, h);
    }
  line("total", total);
  return 0;
}
