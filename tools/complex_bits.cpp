// complex_bits — the result bits of the complex circular and hyperbolic functions on
// a fixed, wide set of arguments, for checking that a change to their code keeps every
// bit. Build this file against two trees of headers (with the same compiler and
// flags) and compare the outputs, for instance the headers of commit REV and the
// working tree's:
//
//   mkdir /tmp/old && git archive REV include | tar -x -C /tmp/old
//   F="-O2 -std=c++17 -ffp-contract=off -fno-fast-math -msse2 -mfpmath=sse"
//   g++ $F -I/tmp/old/include tools/complex_bits.cpp -o old && ./old > old.txt
//   g++ $F -Iinclude tools/complex_bits.cpp -o new && ./new > new.txt
//   diff old.txt new.txt              (one line per function and region: count, hashes)
//   ./new --dump REGION               (every argument and result of that region)
//
// The first hash of a line covers every bit of the results except the sign and payload
// of a NaN, which depend on the order in which the compiler puts the operands of a
// commutative operation (x86 passes on the first operand's NaN: with two NaN operands,
// or the default NaN of inf - inf beside a NaN operand, the sign can differ between
// -O0 and -O2 of the same code); the second covers every bit.
//
// Regions: "grid" pairs every part from a list of edge values (signed zeros,
// subnormals, 2^-969, the series threshold 1e-4 of sinh, multiples of pi/2, the
// thresholds 11.5, 38.2 and 380 of tan and tanh, -672 of the hyperbolic functions,
// the overflow of e^x and of cosh near 709.78 and 710.48, 745, 1460, huge values up
// to DBL_MAX, infinities, NaN; each finite one with lo zero and with lo +-1/3 ulp)
// with every other, and a few unnormalised pairs (lo NaN or infinite, hi zero with a
// non-zero lo). The random regions draw each part from a named range with a random
// low half (fixed seed): see kRanges. The real sinh, cosh, tanh, sin and cos run on
// each part of the same arguments.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../tests/support/bits.h"
#include "tavrel/complex128.h"

namespace {

using tavrel_test::to_bits;

// splitmix64: the same sequence on every machine and compiler.
struct rng {
  uint64_t s;
  uint64_t next() {
    uint64_t z = (s += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  double uniform(double a, double b) { return a + (b - a) * (double)(next() >> 11) * 0x1p-53; }
  double sign() { return (next() & 1) ? -1.0 : 1.0; }
};

// hi with a random low half within half an ulp (zero where that would be subnormal).
tavrel with_lo(rng& r, double hi) {
  if (hi == 0.0 || !std::isfinite(hi) || std::fabs(hi) < 0x1p-1020) return tavrel_from_hi_lo(hi, 0.0);
  double ulp = std::nextafter(std::fabs(hi), INFINITY) - std::fabs(hi);
  if (!std::isfinite(ulp)) ulp = 0x1p971;
  double lo = ulp * r.uniform(-0.5, 0.5);
  return tavrel_from_hi_lo(hi, std::fabs(lo) >= 0x1p-1022 ? lo : 0.0);
}

typedef double (*draw_fn)(rng&);

struct range {
  const char* name;
  draw_fn draw;
};

// v with a random sign. Every draw is a separate statement or argument of its own call,
// since the order in which the operands of * or + are evaluated is up to the compiler.
double with_sign(rng& r, double v) { return r.sign() * v; }
double logu(rng& r, double a, double b) { return with_sign(r, std::pow(10.0, r.uniform(a, b))); }

const range kRanges[] = {
    {"[-1,1]", [](rng& r) { return r.uniform(-1, 1); }},
    {"[-3,3]", [](rng& r) { return r.uniform(-3, 3); }},
    {"near_k_pi/2",
     [](rng& r) {
       const double k = (double)((int)(r.next() % 9) - 4);
       return M_PI / 2 * k + logu(r, -12, -1);
     }},
    {"tiny", [](rng& r) { return logu(r, -310, -5); }},
    {"near_1e-4", [](rng& r) { return with_sign(r, r.uniform(0.9e-4, 1.1e-4)); }},
    {"zero", [](rng& r) { return with_sign(r, 0.0); }},
    {"[5,11.5]", [](rng& r) { return with_sign(r, r.uniform(5, 11.5)); }},
    {"[11.5,38.2]", [](rng& r) { return with_sign(r, r.uniform(11.5, 38.2)); }},
    {"[38.2,400]", [](rng& r) { return with_sign(r, r.uniform(38.2, 400)); }},
    {"[660,709.78]", [](rng& r) { return with_sign(r, r.uniform(660, 709.78)); }},
    {"[709.78,710.48]", [](rng& r) { return with_sign(r, r.uniform(709.78, 710.48)); }},
    {"[710.48,746]", [](rng& r) { return with_sign(r, r.uniform(710.48, 746)); }},
    {"[746,1500]", [](rng& r) { return with_sign(r, r.uniform(746, 1500)); }},
    {"huge", [](rng& r) { return logu(r, 3.2, 308.25); }},
    {"any_exponent",
     [](rng& r) {
       const double m = r.uniform(1, 2);
       return with_sign(r, std::ldexp(m, (int)(r.next() % 2098) - 1074));
     }},
};
const int kRangeCount = sizeof kRanges / sizeof kRanges[0];
const int kSamplesPerPair = 600;

struct pair {
  double hi, lo;
};

std::vector<pair> grid_values() {
  const double base[] = {0.0,
                         0x1p-1074,
                         0x1p-1022,
                         0x1p-969,
                         1e-300,
                         1e-20,
                         9.99e-5,
                         0.0001,
                         std::nextafter(0.0001, 1.0),
                         0.5,
                         1.0,
                         M_PI / 2,
                         M_PI,
                         3 * M_PI / 2,
                         2 * M_PI,
                         10.0,
                         11.49,
                         11.5,
                         11.51,
                         38.19,
                         38.2,
                         38.21,
                         379.9,
                         380.0,
                         380.1,
                         671.9,
                         672.0,
                         672.1,
                         709.78,
                         709.782712893384,
                         std::nextafter(709.782712893384, 1000.0),
                         710.0,
                         710.4758,
                         710.4759,
                         710.48,
                         745.13,
                         746.0,
                         1459.9,
                         1460.0,
                         1460.1,
                         1e5,
                         0x1p52,
                         9e18,
                         1e22,
                         1e300,
                         1.7976931348623157e308};
  std::vector<pair> v;
  for (double b : base) {
    for (double s : {1.0, -1.0}) {
      const double hi = s * b;
      v.push_back({hi, 0.0});
      if (b == 0.0 || b < 0x1p-1000) continue;
      const double ulp = std::nextafter(b, INFINITY) - b;
      const double third = std::isfinite(ulp) ? ulp / 3 : 0x1p969 / 3;
      v.push_back({hi, third});
      v.push_back({hi, -third});
    }
  }
  for (double s : {1.0, -1.0}) {
    v.push_back({s * INFINITY, 0.0});
    v.push_back({s * NAN, 0.0});
  }
  // Unnormalised pairs.
  v.push_back({INFINITY, 1.0});
  v.push_back({1.0, NAN});
  v.push_back({1.0, INFINITY});
  v.push_back({0.0, 1e-300});
  v.push_back({-0.0, -1e-300});
  return v;
}

typedef orv::complex128 (*cfn)(const orv::complex128&);
struct function {
  const char* name;
  cfn f;
};
const function kFunctions[] = {
    {"sin", [](const orv::complex128& z) { return orv::sin(z); }},
    {"cos", [](const orv::complex128& z) { return orv::cos(z); }},
    {"tan", [](const orv::complex128& z) { return orv::tan(z); }},
    {"sinh", [](const orv::complex128& z) { return orv::sinh(z); }},
    {"cosh", [](const orv::complex128& z) { return orv::cosh(z); }},
    {"tanh", [](const orv::complex128& z) { return orv::tanh(z); }},
    // The real functions the complex ones are built on, on each part by itself.
    {"rsinh", [](const orv::complex128& z) { return orv::complex128(sinh(z.real()), sinh(z.imag())); }},
    {"rcosh", [](const orv::complex128& z) { return orv::complex128(cosh(z.real()), cosh(z.imag())); }},
    {"rtanh", [](const orv::complex128& z) { return orv::complex128(tanh(z.real()), tanh(z.imag())); }},
    {"rsin", [](const orv::complex128& z) { return orv::complex128(sin(z.real()), sin(z.imag())); }},
    {"rcos", [](const orv::complex128& z) { return orv::complex128(cos(z.real()), cos(z.imag())); }},
};

struct region {
  std::string name;
  std::vector<tavrel_complex> args;
};

std::vector<region> regions() {
  std::vector<region> out;
  const std::vector<pair> g = grid_values();
  region grid{"grid", {}};
  for (pair a : g)
    for (pair b : g)
      grid.args.push_back(tavrel_complex{tavrel_from_hi_lo(a.hi, a.lo), tavrel_from_hi_lo(b.hi, b.lo)});
  out.push_back(grid);
  rng r{12345};
  for (int i = 0; i < kRangeCount; ++i) {
    for (int j = 0; j < kRangeCount; ++j) {
      region reg{std::string("re ") + kRanges[i].name + ", im " + kRanges[j].name, {}};
      for (int k = 0; k < kSamplesPerPair; ++k) {
        const double x = kRanges[i].draw(r), y = kRanges[j].draw(r);
        reg.args.push_back(tavrel_complex{with_lo(r, x), with_lo(r, y)});
      }
      out.push_back(reg);
    }
  }
  return out;
}

void put_bits(uint64_t& h, double d) {
  uint64_t u = to_bits(d);
  for (int k = 0; k < 8; ++k) {
    h ^= (u >> (8 * k)) & 0xff;
    h *= 0x100000001b3ULL;  // FNV-1a
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dump = argc >= 3 && std::string(argv[1]) == "--dump" ? argv[2] : "";
  size_t total = 0;
  for (const region& reg : regions()) {
    if (!dump.empty() && reg.name != dump) continue;
    for (const function& fn : kFunctions) {
      uint64_t h = 0xcbf29ce484222325ULL, h_raw = h;
      for (const tavrel_complex& a : reg.args) {
        const tavrel_complex r = fn.f(orv::complex128(a)).data;
        double v[8];
        tavrel_extract(a.real, &v[0], &v[1]);
        tavrel_extract(a.imag, &v[2], &v[3]);
        tavrel_extract(r.real, &v[4], &v[5]);
        tavrel_extract(r.imag, &v[6], &v[7]);
        for (int k = 4; k < 8; ++k) {
          put_bits(h, std::isnan(v[k]) ? NAN : v[k]);
          put_bits(h_raw, v[k]);
        }
        if (!dump.empty()) {
          std::printf("%s", fn.name);
          for (int k = 0; k < 8; ++k) std::printf(" %016llx", (unsigned long long)to_bits(v[k]));
          std::printf("\n");
        }
      }
      total += reg.args.size();
      if (dump.empty())
        std::printf("%-5s %-36s %7zu %016llx %016llx\n", fn.name, reg.name.c_str(), reg.args.size(),
                    (unsigned long long)h, (unsigned long long)h_raw);
    }
  }
  if (dump.empty()) std::printf("total %zu\n", total);
  return 0;
}
