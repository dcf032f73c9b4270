// C++ benchmarks: every core operation and elementary function of tavrel, and the
// complex functions, over fixed-seed arrays of 10^3 and 10^6 values, run as the same
// loop with plain double, GCC's __float128 (libquadmath) and QD's dd_real (no complex
// type: those rows have none), in one binary.
// Each benchmark is named op/backend/N and reports ns per value as "ns_per_value".
#include <benchmark/benchmark.h>
#include <qd/dd_real.h>
#include <quadmath.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tavrel/complex128.h"
#include "tavrel/tavrel_kernels.h"
#include "tavrel/tavrel.h"
#include "tavrel/tavrel_functions.h"
#include "tavrel/tavrel_io.h"
#include "tavrel/tavrel_math.h"

namespace {

// Arguments drawn once: hi uniform in [lo_bound, hi_bound), lo a random fraction
// of an ulp of hi, so every backend sees the same values.
struct inputs {
  std::vector<double> hi, lo;
};

inputs make_inputs(std::size_t n, double lo_bound, double hi_bound, unsigned seed) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> u(lo_bound, hi_bound), f(-0.5, 0.5);
  inputs in;
  in.hi.resize(n);
  in.lo.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    in.hi[i] = u(rng);
    in.lo[i] = in.hi[i] * 0x1p-53 * f(rng);
  }
  return in;
}

// A backend: its value type and how to make one from (hi, lo).
struct b_double {
  using value = double;
  static value make(double hi, double) { return hi; }
};
struct b_tavrel {
  using value = tavrel;
  static value make(double hi, double lo) { return tavrel_from_hi_lo(hi, lo); }
};
struct b_quad {
  using value = __float128;
  static value make(double hi, double lo) { return (__float128)hi + lo; }
};
struct b_dd {
  using value = dd_real;
  static value make(double hi, double lo) { return dd_real(hi, lo); }
};

template <class B>
std::vector<typename B::value> values_of(const inputs& in) {
  std::vector<typename B::value> v(in.hi.size());
  for (std::size_t i = 0; i < v.size(); ++i) v[i] = B::make(in.hi[i], in.lo[i]);
  return v;
}

// Rate counter of n values per iteration, inverted and scaled: ns per value.
void set_ns_per_value(benchmark::State& state, std::size_t n) {
  state.counters["ns_per_value"] =
      benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()) / 1e9,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

template <class B, class F>
void run_unary(benchmark::State& state, const inputs& in, F f) {
  auto x = values_of<B>(in);
  std::vector<typename B::value> out(x.size());
  for (auto _ : state) {
    for (std::size_t i = 0; i < x.size(); ++i) out[i] = f(x[i]);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  set_ns_per_value(state, x.size());
}

template <class B, class F>
void run_binary(benchmark::State& state, const inputs& in_a, const inputs& in_b, F f) {
  auto a = values_of<B>(in_a);
  auto b = values_of<B>(in_b);
  std::vector<typename B::value> out(a.size());
  for (auto _ : state) {
    for (std::size_t i = 0; i < a.size(); ++i) out[i] = f(a[i], b[i]);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  set_ns_per_value(state, a.size());
}

const std::size_t kSizes[] = {1000, 1000000};

template <class B, class F>
void add_unary(const std::string& op, const char* backend, double lo, double hi, F f) {
  for (std::size_t n : kSizes) {
    inputs in = make_inputs(n, lo, hi, 42);
    benchmark::RegisterBenchmark((op + "/" + backend + "/" + std::to_string(n)).c_str(),
                                 [in, f](benchmark::State& s) { run_unary<B>(s, in, f); });
  }
}

template <class B, class F>
void add_binary(const std::string& op, const char* backend, double lo, double hi, double lo2, double hi2,
                F f) {
  for (std::size_t n : kSizes) {
    inputs a = make_inputs(n, lo, hi, 42), b = make_inputs(n, lo2, hi2, 43);
    benchmark::RegisterBenchmark((op + "/" + backend + "/" + std::to_string(n)).c_str(),
                                 [a, b, f](benchmark::State& s) { run_binary<B>(s, a, b, f); });
  }
}

// The second operand a plain double, drawn from [0.5, 4).
template <class B, class F>
void add_with_double(const std::string& op, const char* backend, F f) {
  for (std::size_t n : kSizes) {
    inputs a = make_inputs(n, 1.0, 2.0, 42), b = make_inputs(n, 0.5, 4.0, 43);
    benchmark::RegisterBenchmark((op + "/" + backend + "/" + std::to_string(n)).c_str(),
                                 [a, b, f](benchmark::State& s) {
                                   auto x = values_of<B>(a);
                                   std::vector<typename B::value> out(x.size());
                                   for (auto _ : s) {
                                     for (std::size_t i = 0; i < x.size(); ++i) out[i] = f(x[i], b.hi[i]);
                                     benchmark::DoNotOptimize(out.data());
                                     benchmark::ClobberMemory();
                                   }
                                   set_ns_per_value(s, x.size());
                                 });
  }
}

void register_arithmetic() {
  const double a0 = 1.0, a1 = 2.0, b0 = 1.0, b1 = 2.0;
#define BINARY(name, expr_double, expr_tavrel, expr_quad, expr_dd)                                      \
  add_binary<b_double>(name, "double", a0, a1, b0, b1, [](double x, double y) { return expr_double; }); \
  add_binary<b_tavrel>(name, "tavrel", a0, a1, b0, b1, [](tavrel x, tavrel y) { return expr_tavrel; }); \
  add_binary<b_quad>(name, "float128", a0, a1, b0, b1,                                                  \
                     [](__float128 x, __float128 y) { return expr_quad; });                             \
  add_binary<b_dd>(name, "dd_real", a0, a1, b0, b1,                                                     \
                   [](const dd_real& x, const dd_real& y) { return expr_dd; });
  BINARY("add", x + y, tavrel_add(x, y), x + y, x + y)
  BINARY("sub", x - y, tavrel_sub(x, y), x - y, x - y)
  BINARY("mul", x * y, tavrel_mul(x, y), x * y, x * y)
  BINARY("div", x / y, tavrel_div(x, y), x / y, x / y)
#undef BINARY
  // A value and a double: the _d functions (tavrel), the operators with the double
  // packed as (y, 0) ("_packed" rows, whose tavrel column is tavrel_add and so on),
  // and QD's dd_real with a double operand.
#define WITH_DOUBLE(name, expr_double, expr_d, expr_packed, expr_dd)                         \
  add_with_double<b_double>(name, "double", [](double x, double y) { return expr_double; }); \
  add_with_double<b_tavrel>(name, "tavrel", [](tavrel x, double y) { return expr_d; });      \
  add_with_double<b_tavrel>(std::string(name) + "_packed", "tavrel",                         \
                            [](tavrel x, double y) { return expr_packed; });                 \
  add_with_double<b_dd>(name, "dd_real", [](const dd_real& x, double y) { return expr_dd; });
  WITH_DOUBLE("add_d", x + y, tavrel_add_d(x, y), tavrel_add(x, tavrel_from_double(y)), x + y)
  WITH_DOUBLE("mul_d", x * y, tavrel_mul_d(x, y), tavrel_mul(x, tavrel_from_double(y)), x * y)
  WITH_DOUBLE("div_d", x / y, tavrel_div_d(x, y), tavrel_div(x, tavrel_from_double(y)), x / y)
#undef WITH_DOUBLE
  // A series that divides by doubles: the Taylor sum of e^x to 25 terms, term = term x / k.
  add_unary<b_tavrel>("exp_series_d", "tavrel", -1.0, 1.0, [](tavrel x) {
    tavrel term = tavrel_from_double(1.0), sum = term;
    for (int k = 1; k <= 25; ++k) {
      term = tavrel_div_d(tavrel_mul(term, x), (double)k);
      sum = tavrel_add(sum, term);
    }
    return sum;
  });
  add_unary<b_tavrel>("exp_series_packed", "tavrel", -1.0, 1.0, [](tavrel x) {
    tavrel term = tavrel_from_double(1.0), sum = term;
    for (int k = 1; k <= 25; ++k) {
      term = tavrel_div(tavrel_mul(term, x), tavrel_from_double((double)k));
      sum = tavrel_add(sum, term);
    }
    return sum;
  });
  add_unary<b_dd>("exp_series_d", "dd_real", -1.0, 1.0, [](const dd_real& x) {
    dd_real term = 1.0, sum = term;
    for (int k = 1; k <= 25; ++k) {
      term = (term * x) / (double)k;
      sum = sum + term;
    }
    return sum;
  });
  add_unary<b_double>("sqrt", "double", 0.0, 100.0, [](double x) { return std::sqrt(x); });
  add_unary<b_tavrel>("sqrt", "tavrel", 0.0, 100.0, [](tavrel x) { return tavrel_sqrt(x); });
  add_unary<b_quad>("sqrt", "float128", 0.0, 100.0, [](__float128 x) { return sqrtq(x); });
  add_unary<b_dd>("sqrt", "dd_real", 0.0, 100.0, [](const dd_real& x) { return sqrt(x); });
}

void register_math() {
#define UNARY(name, lo, hi, fd, ft, fq, fdd)                                       \
  add_unary<b_double>(name, "double", lo, hi, [](double x) { return fd(x); });     \
  add_unary<b_tavrel>(name, "tavrel", lo, hi, [](tavrel x) { return ft(x); });     \
  add_unary<b_quad>(name, "float128", lo, hi, [](__float128 x) { return fq(x); }); \
  add_unary<b_dd>(name, "dd_real", lo, hi, [](const dd_real& x) { return fdd(x); });
  UNARY("exp", -10.0, 10.0, std::exp, tavrel_exp, expq, exp)
  UNARY("log", 1e-10, 1e10, std::log, tavrel_log, logq, log)
  UNARY("log10", 1e-10, 1e10, std::log10, tavrel_log10, log10q, log10)
  UNARY("sin", -10.0, 10.0, std::sin, tavrel_sin, sinq, sin)
  UNARY("cos", -10.0, 10.0, std::cos, tavrel_cos, cosq, cos)
  UNARY("tan", -1.5, 1.5, std::tan, tavrel_tan, tanq, tan)
  UNARY("atan", -10.0, 10.0, std::atan, tavrel_atan, atanq, atan)
  UNARY("asin", -1.0, 1.0, std::asin, tavrel_asin, asinq, asin)
  UNARY("sinh", -5.0, 5.0, std::sinh, tavrel_sinh, sinhq, sinh)
  UNARY("tanh", -5.0, 5.0, std::tanh, tavrel_tanh, tanhq, tanh)
  UNARY("asinh", -10.0, 10.0, std::asinh, tavrel_asinh, asinhq, asinh)
  UNARY("acosh", 1.0, 10.0, std::acosh, tavrel_acosh, acoshq, acosh)
  UNARY("atanh", -1.0, 1.0, std::atanh, tavrel_atanh, atanhq, atanh)
  // QD's cube root is its nroot(x, 3)
  UNARY("cbrt", -10.0, 10.0, std::cbrt, tavrel_cbrt, cbrtq, [](const dd_real& x) { return nroot(x, 3); })
#undef UNARY
  // QD's dd_real has no log2
  add_unary<b_double>("log2", "double", 1e-10, 1e10, [](double x) { return std::log2(x); });
  add_unary<b_tavrel>("log2", "tavrel", 1e-10, 1e10, [](tavrel x) { return tavrel_log2(x); });
  add_unary<b_quad>("log2", "float128", 1e-10, 1e10, [](__float128 x) { return log2q(x); });
  // QD's dd_real has no erf or erfc
  add_unary<b_double>("erf", "double", -6.0, 6.0, [](double x) { return std::erf(x); });
  add_unary<b_tavrel>("erf", "tavrel", -6.0, 6.0, [](tavrel x) { return tavrel_erf(x); });
  add_unary<b_quad>("erf", "float128", -6.0, 6.0, [](__float128 x) { return erfq(x); });
  add_unary<b_double>("erfc", "double", -6.0, 26.0, [](double x) { return std::erfc(x); });
  add_unary<b_tavrel>("erfc", "tavrel", -6.0, 26.0, [](tavrel x) { return tavrel_erfc(x); });
  add_unary<b_quad>("erfc", "float128", -6.0, 26.0, [](__float128 x) { return erfcq(x); });
  // QD's dd_real has no log1p or expm1
  add_unary<b_double>("log1p", "double", -0.9, 10.0, [](double x) { return std::log1p(x); });
  add_unary<b_tavrel>("log1p", "tavrel", -0.9, 10.0, [](tavrel x) { return tavrel_log1p(x); });
  add_unary<b_quad>("log1p", "float128", -0.9, 10.0, [](__float128 x) { return log1pq(x); });
  add_unary<b_double>("expm1", "double", -10.0, 10.0, [](double x) { return std::expm1(x); });
  add_unary<b_tavrel>("expm1", "tavrel", -10.0, 10.0, [](tavrel x) { return tavrel_expm1(x); });
  add_unary<b_quad>("expm1", "float128", -10.0, 10.0, [](__float128 x) { return expm1q(x); });
  // The functions of the other shapes: an int argument (ldexp by 5, nroot by 3 and 7
  // beside cbrt and pow(x, 1/7)), two results (sincos, both summed lane by lane so that
  // neither is dropped), three arguments (fma(x, y, y)); remainder beside fmod.
  add_unary<b_double>("ldexp", "double", -10.0, 10.0, [](double x) { return std::ldexp(x, 5); });
  add_unary<b_tavrel>("ldexp", "tavrel", -10.0, 10.0, [](tavrel x) { return tavrel_ldexp(x, 5); });
  add_unary<b_quad>("ldexp", "float128", -10.0, 10.0, [](__float128 x) { return ldexpq(x, 5); });
  add_unary<b_dd>("ldexp", "dd_real", -10.0, 10.0, [](const dd_real& x) { return ldexp(x, 5); });
  add_unary<b_double>("nroot3", "double", 1e-10, 1e10, [](double x) { return std::cbrt(x); });
  add_unary<b_tavrel>("nroot3", "tavrel", 1e-10, 1e10, [](tavrel x) { return tavrel_nroot(x, 3); });
  add_unary<b_quad>("nroot3", "float128", 1e-10, 1e10, [](__float128 x) { return cbrtq(x); });
  add_unary<b_dd>("nroot3", "dd_real", 1e-10, 1e10, [](const dd_real& x) { return nroot(x, 3); });
  add_unary<b_double>("nroot7", "double", 1e-10, 1e10, [](double x) { return std::pow(x, 1.0 / 7.0); });
  add_unary<b_tavrel>("nroot7", "tavrel", 1e-10, 1e10, [](tavrel x) { return tavrel_nroot(x, 7); });
  add_unary<b_quad>("nroot7", "float128", 1e-10, 1e10, [](__float128 x) { return powq(x, 1.0Q / 7); });
  add_unary<b_dd>("nroot7", "dd_real", 1e-10, 1e10, [](const dd_real& x) { return nroot(x, 7); });
  add_unary<b_double>("sincos", "double", -10.0, 10.0, [](double x) { return std::sin(x) + std::cos(x); });
  add_unary<b_tavrel>("sincos", "tavrel", -10.0, 10.0, [](tavrel x) {
    tavrel s, c;
    tavrel_sincos(x, &s, &c);
    return _mm_add_pd(s, c);
  });
  add_unary<b_quad>("sincos", "float128", -10.0, 10.0, [](__float128 x) {
    __float128 s, c;
    sincosq(x, &s, &c);
    return s + c;
  });
  add_unary<b_dd>("sincos", "dd_real", -10.0, 10.0, [](const dd_real& x) {
    dd_real s, c;
    sincos(x, s, c);
    return dd_real(s.x[0] + c.x[0], s.x[1] + c.x[1]);
  });
  add_binary<b_double>("fma", "double", 0.5, 2.0, -10.0, 10.0,
                       [](double x, double y) { return std::fma(x, y, y); });
  add_binary<b_tavrel>("fma", "tavrel", 0.5, 2.0, -10.0, 10.0,
                       [](tavrel x, tavrel y) { return tavrel_fma(x, y, y); });
  add_binary<b_quad>("fma", "float128", 0.5, 2.0, -10.0, 10.0,
                     [](__float128 x, __float128 y) { return fmaq(x, y, y); });
  add_binary<b_double>("remainder", "double", -100.0, 100.0, 0.5, 10.0,
                       [](double x, double y) { return std::remainder(x, y); });
  add_binary<b_tavrel>("remainder", "tavrel", -100.0, 100.0, 0.5, 10.0,
                       [](tavrel x, tavrel y) { return tavrel_remainder(x, y); });
  add_binary<b_quad>("remainder", "float128", -100.0, 100.0, 0.5, 10.0,
                     [](__float128 x, __float128 y) { return remainderq(x, y); });
  add_binary<b_dd>("remainder", "dd_real", -100.0, 100.0, 0.5, 10.0,
                   [](const dd_real& x, const dd_real& y) { return drem(x, y); });
  add_binary<b_tavrel>("fmod", "tavrel", -100.0, 100.0, 0.5, 10.0,
                       [](tavrel x, tavrel y) { return tavrel_fmod(x, y); });
  add_binary<b_dd>("fmod", "dd_real", -100.0, 100.0, 0.5, 10.0,
                   [](const dd_real& x, const dd_real& y) { return fmod(x, y); });
  // QD's dd_real has no gamma function
  add_unary<b_double>("tgamma", "double", -10.0, 10.0, [](double x) { return std::tgamma(x); });
  add_unary<b_tavrel>("tgamma", "tavrel", -10.0, 10.0, [](tavrel x) { return tavrel_tgamma(x); });
  add_unary<b_quad>("tgamma", "float128", -10.0, 10.0, [](__float128 x) { return tgammaq(x); });
  add_unary<b_double>("tgamma_large", "double", 16.0, 170.0, [](double x) { return std::tgamma(x); });
  add_unary<b_tavrel>("tgamma_large", "tavrel", 16.0, 170.0, [](tavrel x) { return tavrel_tgamma(x); });
  add_unary<b_quad>("tgamma_large", "float128", 16.0, 170.0, [](__float128 x) { return tgammaq(x); });
  add_unary<b_double>("lgamma", "double", -10.0, 10.0, [](double x) { return std::lgamma(x); });
  add_unary<b_tavrel>("lgamma", "tavrel", -10.0, 10.0, [](tavrel x) { return tavrel_lgamma(x); });
  add_unary<b_quad>("lgamma", "float128", -10.0, 10.0, [](__float128 x) { return lgammaq(x); });
  add_unary<b_double>("lgamma_large", "double", 16.0, 1e10, [](double x) { return std::lgamma(x); });
  add_unary<b_tavrel>("lgamma_large", "tavrel", 16.0, 1e10, [](tavrel x) { return tavrel_lgamma(x); });
  add_unary<b_quad>("lgamma_large", "float128", 16.0, 1e10, [](__float128 x) { return lgammaq(x); });
  add_binary<b_double>("pow", "double", 0.5, 2.0, -10.0, 10.0,
                       [](double x, double y) { return std::pow(x, y); });
  add_binary<b_tavrel>("pow", "tavrel", 0.5, 2.0, -10.0, 10.0,
                       [](tavrel x, tavrel y) { return tavrel_pow(x, y); });
  add_binary<b_quad>("pow", "float128", 0.5, 2.0, -10.0, 10.0,
                     [](__float128 x, __float128 y) { return powq(x, y); });
  add_binary<b_dd>("pow", "dd_real", 0.5, 2.0, -10.0, 10.0,
                   [](const dd_real& x, const dd_real& y) { return pow(x, y); });
  // QD's dd_real has no hypot
  add_binary<b_double>("hypot", "double", -10.0, 10.0, -10.0, 10.0,
                       [](double x, double y) { return std::hypot(x, y); });
  add_binary<b_tavrel>("hypot", "tavrel", -10.0, 10.0, -10.0, 10.0,
                       [](tavrel x, tavrel y) { return tavrel_hypot(x, y); });
  add_binary<b_quad>("hypot", "float128", -10.0, 10.0, -10.0, 10.0,
                     [](__float128 x, __float128 y) { return hypotq(x, y); });
}

// The complex circular and hyperbolic functions on orv::complex128 (what the Python
// module calls), std::complex<double> and libquadmath's __complex128, both parts drawn
// from [-3, 3) (the real parts with the seed of the real functions' arguments).
template <class V, class Make, class F>
void add_complex(const std::string& op, const char* backend, Make make, F f) {
  for (std::size_t n : kSizes) {
    inputs re = make_inputs(n, -3.0, 3.0, 42), im = make_inputs(n, -3.0, 3.0, 43);
    benchmark::RegisterBenchmark((op + "/" + backend + "/" + std::to_string(n)).c_str(),
                                 [re, im, make, f](benchmark::State& s) {
                                   std::vector<V> z(re.hi.size()), out(z.size());
                                   for (std::size_t i = 0; i < z.size(); ++i)
                                     z[i] = make(re.hi[i], re.lo[i], im.hi[i], im.lo[i]);
                                   for (auto _ : s) {
                                     for (std::size_t i = 0; i < z.size(); ++i) out[i] = f(z[i]);
                                     benchmark::DoNotOptimize(out.data());
                                     benchmark::ClobberMemory();
                                   }
                                   set_ns_per_value(s, z.size());
                                 });
  }
}

// The complex functions of two complex arguments (pow): z's parts as add_complex draws
// them, w's from [-3, 3) with two further seeds.
template <class V, class Make, class F>
void add_complex_binary(const std::string& op, const char* backend, Make make, F f) {
  for (std::size_t n : kSizes) {
    inputs re = make_inputs(n, -3.0, 3.0, 42), im = make_inputs(n, -3.0, 3.0, 43);
    inputs re2 = make_inputs(n, -3.0, 3.0, 44), im2 = make_inputs(n, -3.0, 3.0, 45);
    benchmark::RegisterBenchmark((op + "/" + backend + "/" + std::to_string(n)).c_str(),
                                 [re, im, re2, im2, make, f](benchmark::State& s) {
                                   std::vector<V> z(re.hi.size()), w(z.size()), out(z.size());
                                   for (std::size_t i = 0; i < z.size(); ++i) {
                                     z[i] = make(re.hi[i], re.lo[i], im.hi[i], im.lo[i]);
                                     w[i] = make(re2.hi[i], re2.lo[i], im2.hi[i], im2.lo[i]);
                                   }
                                   for (auto _ : s) {
                                     for (std::size_t i = 0; i < z.size(); ++i) out[i] = f(z[i], w[i]);
                                     benchmark::DoNotOptimize(out.data());
                                     benchmark::ClobberMemory();
                                   }
                                   set_ns_per_value(s, z.size());
                                 });
  }
}

// libquadmath's conjugate is conjq, where the other complex functions are c<name>q.
__complex128 cconjq(__complex128 z) { return conjq(z); }

void register_complex() {
  const auto make_tavrel = [](double rh, double rl, double ih, double il) {
    return orv::complex128(tavrel_complex{tavrel_from_hi_lo(rh, rl), tavrel_from_hi_lo(ih, il)});
  };
  const auto make_double = [](double rh, double, double ih, double) { return std::complex<double>(rh, ih); };
  const auto make_quad = [](double rh, double rl, double ih, double il) {
    __complex128 z;
    __real__ z = (__float128)rh + rl;
    __imag__ z = (__float128)ih + il;
    return z;
  };
  // Every unary COMPLEX row of the function table: orv::<name>, std::<name> and c<name>q.
#define COMPLEX_ROW(name, args, real, complex, ...) COMPLEX_##complex##_##args(name)
#define COMPLEX_NONE_UNARY(name)
#define COMPLEX_NONE_BINARY(name)
#define COMPLEX_NONE_TERNARY(name)
#define COMPLEX_NONE_WITH_INT(name)
#define COMPLEX_NONE_TO_INT(name)
#define COMPLEX_NONE_BINARY_TO_INT(name)
#define COMPLEX_NONE_TO_PAIR(name)
#define COMPLEX_TO_REALS_TO_PAIR(name)
#define COMPLEX_FROM_REALS_BINARY(name)
#define COMPLEX_MODULUS_UNARY(name)
#define COMPLEX_COMPLEX_BINARY(name)                                                                 \
  add_complex_binary<orv::complex128>(                                                               \
      "complex_" #name, "tavrel", make_tavrel,                                                       \
      [](const orv::complex128& z, const orv::complex128& w) { return orv::name(z, w); });           \
  add_complex_binary<std::complex<double>>(                                                          \
      "complex_" #name, "double", make_double,                                                       \
      [](const std::complex<double>& z, const std::complex<double>& w) { return std::name(z, w); }); \
  add_complex_binary<__complex128>("complex_" #name, "float128", make_quad,                          \
                                   [](__complex128 z, __complex128 w) { return c##name##q(z, w); });
#define COMPLEX_COMPLEX_UNARY(name)                                                              \
  add_complex<orv::complex128>("complex_" #name, "tavrel", make_tavrel,                          \
                               [](const orv::complex128& z) { return orv::name(z); });           \
  add_complex<std::complex<double>>("complex_" #name, "double", make_double,                     \
                                    [](const std::complex<double>& z) { return std::name(z); }); \
  add_complex<__complex128>("complex_" #name, "float128", make_quad,                             \
                            [](__complex128 z) { return c##name##q(z); });
  TAVREL_FUNCTIONS(COMPLEX_ROW)
#undef COMPLEX_ROW
#undef COMPLEX_NONE_UNARY
#undef COMPLEX_NONE_BINARY
#undef COMPLEX_NONE_TERNARY
#undef COMPLEX_NONE_WITH_INT
#undef COMPLEX_NONE_TO_INT
#undef COMPLEX_NONE_BINARY_TO_INT
#undef COMPLEX_NONE_TO_PAIR
#undef COMPLEX_TO_REALS_TO_PAIR
#undef COMPLEX_FROM_REALS_BINARY
#undef COMPLEX_MODULUS_UNARY
#undef COMPLEX_COMPLEX_BINARY
#undef COMPLEX_COMPLEX_UNARY
}

// The argument range of each function of the table in the kernel rows below: hi uniform
// in [lo, hi) (each operand, for the binary ones); other functions take [-10, 10).
struct kernel_range {
  const char* name;
  double lo, hi, lo2, hi2;
};
constexpr kernel_range k_kernel_ranges[] = {
    {"add", 1.0, 2.0, 1.0, 2.0}, {"sub", 1.0, 2.0, 1.0, 2.0},    {"mul", 1.0, 2.0, 1.0, 2.0},
    {"div", 1.0, 2.0, 1.0, 2.0}, {"pow", 0.5, 2.0, -10.0, 10.0}, {"log", 1e-10, 1e10, 0, 0},
    {"log2", 1e-10, 1e10, 0, 0}, {"log10", 1e-10, 1e10, 0, 0},   {"tan", -1.5, 1.5, 0, 0},
    {"sqrt", 1e-10, 1e10, 0, 0}, {"sinh", -5.0, 5.0, 0, 0},      {"cosh", -5.0, 5.0, 0, 0},
    {"tanh", -5.0, 5.0, 0, 0},   {"asin", -1.0, 1.0, 0, 0},      {"acos", -1.0, 1.0, 0, 0},
    {"floor", -1e6, 1e6, 0, 0},  {"ceil", -1e6, 1e6, 0, 0},      {"trunc", -1e6, 1e6, 0, 0},
    {"round", -1e6, 1e6, 0, 0},  {"erf", -6.0, 6.0, 0, 0},       {"erfc", -6.0, 26.0, 0, 0},
    {"log1p", -0.9, 10.0, 0, 0}, {"acosh", 1.0, 10.0, 0, 0},     {"atanh", -1.0, 1.0, 0, 0},
};

kernel_range range_of(const char* name) {
  for (const kernel_range& r : k_kernel_ranges)
    if (std::string(r.name) == name) return r;
  return {name, -10.0, 10.0, -10.0, 10.0};
}

// A unary vector row kernel of the array functions, called from C++ on contiguous
// (hi, lo) rows at the widest level this processor runs, as "name_arrays/tavrel", beside
// the scalar function's loop over the same values, "name_arrays/tavrel_scalar", for the
// kernel's ratio to the function it reproduces.
void add_kernel(const std::string& op, tavrel_kernels::unary_rows_fn tavrel_kernels::unary_kernels::*kernel,
                tavrel (*ft)(tavrel)) {
  const kernel_range r = range_of(op.c_str());
  for (std::size_t n : kSizes) {
    inputs in = make_inputs(n, r.lo, r.hi, 42);
    const std::string suffix = "/" + std::to_string(n);
    benchmark::RegisterBenchmark((op + "_arrays/tavrel" + suffix).c_str(), [in, kernel](benchmark::State& s) {
      std::vector<double> rows(2 * in.hi.size()), out(rows.size());
      for (std::size_t i = 0; i < in.hi.size(); ++i) {
        rows[2 * i] = in.hi[i];
        rows[2 * i + 1] = in.lo[i];
      }
      const auto run = tavrel_kernels::best_unary_kernels().*kernel;
      for (auto _ : s) {
        run(rows.data(), out.data(), in.hi.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
      }
      set_ns_per_value(s, in.hi.size());
    });
  }
  add_unary<b_tavrel>(op + "_arrays", "tavrel_scalar", r.lo, r.hi, [ft](tavrel x) { return ft(x); });
}

// The plain loops of double and dd_real over the values of a kernel row, as
// "name_arrays/double" and "name_arrays/dd_real", so that the report's ratio to dd_real
// is the kernel's.
void add_kernel_peers(const std::string& op, double (*fd)(double), dd_real (*fdd)(const dd_real&)) {
  const kernel_range r = range_of(op.c_str());
  add_unary<b_double>(op + "_arrays", "double", r.lo, r.hi, [fd](double x) { return fd(x); });
  add_unary<b_dd>(op + "_arrays", "dd_real", r.lo, r.hi, [fdd](const dd_real& x) { return fdd(x); });
}

// A binary kernel as "name_arrays/tavrel" beside the scalar loop, "tavrel_scalar".
void add_binary_kernel(const std::string& op,
                       tavrel_kernels::binary_rows_fn tavrel_kernels::binary_kernels::*kernel,
                       tavrel (*ft)(tavrel, tavrel)) {
  const kernel_range r = range_of(op.c_str());
  for (std::size_t n : kSizes) {
    inputs a = make_inputs(n, r.lo, r.hi, 42), b = make_inputs(n, r.lo2, r.hi2, 43);
    benchmark::RegisterBenchmark((op + "_arrays/tavrel/" + std::to_string(n)).c_str(),
                                 [a, b, kernel](benchmark::State& s) {
                                   std::vector<double> ra(2 * a.hi.size()), rb(ra.size()), out(ra.size());
                                   for (std::size_t i = 0; i < a.hi.size(); ++i) {
                                     ra[2 * i] = a.hi[i], ra[2 * i + 1] = a.lo[i];
                                     rb[2 * i] = b.hi[i], rb[2 * i + 1] = b.lo[i];
                                   }
                                   const auto run = tavrel_kernels::best_kernels().*kernel;
                                   for (auto _ : s) {
                                     run(ra.data(), rb.data(), out.data(), a.hi.size());
                                     benchmark::DoNotOptimize(out.data());
                                     benchmark::ClobberMemory();
                                   }
                                   set_ns_per_value(s, a.hi.size());
                                 });
  }
  add_binary<b_tavrel>(op + "_arrays", "tavrel_scalar", r.lo, r.hi, r.lo2, r.hi2,
                       [ft](tavrel x, tavrel y) { return ft(x, y); });
}

void register_kernels() {
  // Every VECTOR row of the function table.
#define KERNEL_ROW(name, args, real, complex, rows, ...) \
  TAVREL_VECTOR_ROW_##args##_##rows(UNARY_KERNEL, BINARY_KERNEL, name, real)
#define UNARY_KERNEL(name, real) add_kernel(#name, &tavrel_kernels::unary_kernels::name, tavrel_##name);
#define BINARY_KERNEL(name, real) \
  add_binary_kernel(#name, &tavrel_kernels::binary_kernels::name, tavrel_##name);
  TAVREL_FUNCTIONS(KERNEL_ROW)
#undef KERNEL_ROW
#undef UNARY_KERNEL
#undef BINARY_KERNEL
  // The peers of the kernels that double and QD's dd_real have as functions.
#define PEERS(name) \
  add_kernel_peers( \
      #name, [](double x) { return std::name(x); }, [](const dd_real& x) { return name(x); });
  PEERS(exp)
  PEERS(log)
  PEERS(sin)
  PEERS(cos)
  PEERS(tan)
  PEERS(sqrt)
  PEERS(sinh)
  PEERS(cosh)
  PEERS(tanh)
  PEERS(atan)
  PEERS(asin)
  PEERS(acos)
#undef PEERS
}

// Decimal text: 32 significant digits out, and the same texts read back.
template <class B, class F>
void add_format(const char* backend, F format) {
  for (std::size_t n : kSizes) {
    inputs in = make_inputs(n, -1e6, 1e6, 44);
    benchmark::RegisterBenchmark((std::string("to_string/") + backend + "/" + std::to_string(n)).c_str(),
                                 [in, format](benchmark::State& s) {
                                   auto x = values_of<B>(in);
                                   char buf[128];
                                   for (auto _ : s) {
                                     for (std::size_t i = 0; i < x.size(); ++i) {
                                       format(buf, x[i]);
                                       benchmark::DoNotOptimize(buf);
                                     }
                                   }
                                   set_ns_per_value(s, x.size());
                                 });
  }
}

template <class B, class F>
void add_parse(const char* backend, F parse) {
  for (std::size_t n : kSizes) {
    inputs in = make_inputs(n, -1e6, 1e6, 45);
    std::vector<std::string> texts(n);
    char buf[128];
    for (std::size_t i = 0; i < n; ++i) {
      tavrel_to_string(buf, sizeof buf, tavrel_from_hi_lo(in.hi[i], in.lo[i]));
      texts[i] = buf;
    }
    benchmark::RegisterBenchmark((std::string("from_string/") + backend + "/" + std::to_string(n)).c_str(),
                                 [texts, parse](benchmark::State& s) {
                                   std::vector<typename B::value> out(texts.size());
                                   for (auto _ : s) {
                                     for (std::size_t i = 0; i < texts.size(); ++i)
                                       out[i] = parse(texts[i].c_str());
                                     benchmark::DoNotOptimize(out.data());
                                   }
                                   set_ns_per_value(s, texts.size());
                                 });
  }
}

void register_text() {
  add_format<b_double>("double", [](char* buf, double x) { std::snprintf(buf, 128, "%.17g", x); });
  add_format<b_tavrel>("tavrel", [](char* buf, tavrel x) { tavrel_to_string(buf, 128, x); });
  add_format<b_quad>("float128", [](char* buf, __float128 x) { quadmath_snprintf(buf, 128, "%.33Qg", x); });
  add_format<b_dd>("dd_real", [](char* buf, const dd_real& x) { x.write(buf, 128, 32); });
  add_parse<b_double>("double", [](const char* t) { return std::strtod(t, nullptr); });
  add_parse<b_tavrel>("tavrel", [](const char* t) { return tavrel_from_string(t); });
  add_parse<b_quad>("float128", [](const char* t) { return strtoflt128(t, nullptr); });
  add_parse<b_dd>("dd_real", [](const char* t) { return dd_real(t); });
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  register_arithmetic();
  register_math();
  register_complex();
  register_kernels();
  register_text();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
