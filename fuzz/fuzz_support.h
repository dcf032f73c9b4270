// fuzz_support.h — exact rational arithmetic (GMP) shared by the fuzz targets: the
// exact value of a pair, of a plain decimal text, and the tests "nearest double"; with
// the bit helpers of every checking program (tests/support/bits.h). The targets use the
// names of namespace tavrel_test unqualified.
#pragma once

#include <gmp.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "../tests/support/bits.h"
#include "tavrel/tavrel.h"

namespace tavrel_test {

// An owned mpq_t.
struct rat {
  mpq_t v;
  rat() { mpq_init(v); }
  explicit rat(double d) {  // exact for every finite double
    mpq_init(v);
    mpq_set_d(v, d);
  }
  rat(const rat& o) {
    mpq_init(v);
    mpq_set(v, o.v);
  }
  rat& operator=(const rat& o) {
    mpq_set(v, o.v);
    return *this;
  }
  ~rat() { mpq_clear(v); }
};

inline rat add(const rat& a, const rat& b) {
  rat r;
  mpq_add(r.v, a.v, b.v);
  return r;
}
inline rat sub(const rat& a, const rat& b) {
  rat r;
  mpq_sub(r.v, a.v, b.v);
  return r;
}
inline rat mul(const rat& a, const rat& b) {
  rat r;
  mpq_mul(r.v, a.v, b.v);
  return r;
}
inline rat absr(const rat& a) {
  rat r;
  mpq_abs(r.v, a.v);
  return r;
}
inline int cmp(const rat& a, const rat& b) { return mpq_cmp(a.v, b.v); }

// 2^e, for any int e.
inline rat pow2(int e) {
  rat r;
  mpz_set_ui(mpq_numref(r.v), 1);
  if (e >= 0)
    mpz_mul_2exp(mpq_numref(r.v), mpq_numref(r.v), (mp_bitcnt_t)e);
  else
    mpz_mul_2exp(mpq_denref(r.v), mpq_denref(r.v), (mp_bitcnt_t)(-e));
  mpq_canonicalize(r.v);
  return r;
}

// 10^e, for |e| small enough to hold (the callers keep it below a few thousand).
inline rat pow10_exact(long e) {
  rat r;
  mpz_ui_pow_ui(mpq_numref(r.v), 10, (unsigned long)(e >= 0 ? e : -e));
  if (e < 0) mpq_inv(r.v, r.v);
  return r;
}

// The exact value of hi + lo for finite halves.
inline rat value_of(double hi, double lo) { return add(rat(hi), rat(lo)); }

// A plain decimal text: optional sign, digits with at most one point, optional
// exponent "e" or "E" with optional sign and digits. The callers pass only text of
// that form (the extent that strtod took, or the formatter's output).
struct decimal {
  bool neg = false;
  std::string mant;  // all mantissa digits, point removed
  long dec_exp = 0;  // the power of ten of the last mantissa digit
  int sig_digits = 0;  // mantissa digits from the first non-zero one on
};

inline decimal parse_decimal(const char* s, size_t n) {
  decimal d;
  size_t i = 0;
  if (i < n && (s[i] == '+' || s[i] == '-')) d.neg = s[i++] == '-';
  long frac = 0;
  bool in_frac = false;
  for (; i < n && ((s[i] >= '0' && s[i] <= '9') || s[i] == '.'); ++i) {
    if (s[i] == '.') {
      in_frac = true;
      continue;
    }
    d.mant += s[i];
    frac += in_frac;
  }
  long e = 0;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool eneg = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) eneg = s[i++] == '-';
    for (; i < n && s[i] >= '0' && s[i] <= '9'; ++i)
      if (e < 100000000) e = e * 10 + (s[i] - '0');  // beyond that only the sign matters
    if (eneg) e = -e;
  }
  size_t first = d.mant.find_first_not_of('0');
  d.sig_digits = first == std::string::npos ? 0 : (int)(d.mant.size() - first);
  d.dec_exp = e - frac;
  return d;
}

// The power of ten of the leading significant digit (meaningful when sig_digits > 0).
inline long leading_exp(const decimal& d) { return d.dec_exp + d.sig_digits - 1; }

// The exact value; |dec_exp| must be small enough to hold 10^|dec_exp|.
inline rat value_of(const decimal& d) {
  rat r;
  mpz_set_str(mpq_numref(r.v), d.mant.empty() ? "0" : d.mant.c_str(), 10);
  r = mul(r, pow10_exact(d.dec_exp));
  if (d.neg) mpq_neg(r.v, r.v);
  return r;
}

// The double nearest to the rational w (ties to even), infinity past the largest
// double.
inline double nearest_double(const rat& w) {
  double d0 = mpq_get_d(w.v);  // truncated towards zero (subnormals included)
  if (std::isinf(d0)) return d0;
  int s = mpq_sgn(w.v);
  if (s == 0) return 0.0;
  double d1 = std::nextafter(d0, s > 0 ? INFINITY : -INFINITY);
  rat far = std::isinf(d1) ? pow2(1024) : rat(d1);
  if (std::isinf(d1) && s < 0) mpq_neg(far.v, far.v);
  int c = cmp(absr(sub(w, rat(d0))), absr(sub(w, far)));
  if (c < 0) return d0;
  if (c > 0) return d1;
  return (to_bits(d0) & 1) == 0 ? d0 : d1;
}

// Half an ulp of a finite non-zero double (0 when that is below the smallest
// subnormal).
inline double half_ulp(double d) { return std::ldexp(1.0, std::ilogb(d) - 53); }

// Half way between the largest double and 2^1024: values from there on round to
// infinity.
inline rat overflow_threshold() { return sub(pow2(1024), pow2(970)); }

[[noreturn]] inline void fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "FUZZ CHECK FAILED: %s\n%s\n", what, detail.c_str());
  std::abort();
}

inline std::string show(const rat& r) {
  mpf_t f;
  mpf_init2(f, 256);
  mpf_set_q(f, r.v);
  char buf[160];
  gmp_snprintf(buf, sizeof buf, "%.45Fe", f);
  mpf_clear(f);
  return buf;
}

}  // namespace tavrel_test

using namespace tavrel_test;  // NOLINT(build/namespaces): the fuzz targets' own helpers
