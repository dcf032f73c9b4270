// float128.h — orv::float128, a value class holding one double-double, with the
// arithmetic and comparison operators and decimal text of the plain functions.
#pragma once

#include <climits>
#include <limits>
#include <string>
#include <string_view>

#include "tavrel.h"
#include "tavrel_consts.h"
#include "tavrel_functions.h"
#include "tavrel_io.h"
#include "tavrel_math.h"
#include "tavrel_utils.h"

namespace orv {
class float128;
}  // namespace orv

namespace std {
template <>
class numeric_limits<orv::float128>;  // defined at the end of this header
}  // namespace std

namespace orv {

// One tavrel and nothing else (16 bytes, 16-byte aligned). Every member forwards to
// the plain function of the same meaning; the class normalises nothing. The
// constructors from double and tavrel are implicit, so either converts to float128;
// the operators are members, and the non-member overloads below put a double (or an
// integer) on either side with the same bits as the member operator on float128(d).
class float128 {
 public:
  tavrel data;

  float128() : data(tavrel_from_hi_lo(0.0, 0.0)) {}
  float128(double d) : data(tavrel_from_double(d)) {}
  float128(tavrel d) : data(d) {}
  // Strict text input: the text must be entirely a decimal number (see orv::parse),
  // or std::invalid_argument is thrown. tavrel_from_string is the lenient reader.
  explicit float128(std::string_view text);

  void extract(double& hi, double& lo) const { tavrel_extract(data, &hi, &lo); }

  float128 operator+(const float128& b) const { return float128(tavrel_add(data, b.data)); }
  float128 operator-(const float128& b) const { return float128(tavrel_sub(data, b.data)); }
  float128 operator*(const float128& b) const { return float128(tavrel_mul(data, b.data)); }
  float128 operator/(const float128& b) const { return float128(tavrel_div(data, b.data)); }

  float128& operator+=(const float128& b) {
    data = tavrel_add(data, b.data);
    return *this;
  }
  float128& operator-=(const float128& b) {
    data = tavrel_sub(data, b.data);
    return *this;
  }
  float128& operator*=(const float128& b) {
    data = tavrel_mul(data, b.data);
    return *this;
  }
  float128& operator/=(const float128& b) {
    data = tavrel_div(data, b.data);
    return *this;
  }

  // NaN on either side makes all of these false except !=.
  bool operator==(const float128& b) const { return tavrel_eq(data, b.data) != 0; }
  bool operator!=(const float128& b) const { return tavrel_eq(data, b.data) == 0; }
  bool operator>(const float128& b) const { return tavrel_gt(data, b.data) != 0; }
  bool operator<(const float128& b) const { return tavrel_lt(data, b.data) != 0; }
  bool operator>=(const float128& b) const { return tavrel_ge(data, b.data) != 0; }
  bool operator<=(const float128& b) const { return tavrel_le(data, b.data) != 0; }

  // Both sign bits flipped, zeros included.
  float128 operator-() const { return float128(tavrel_neg(data)); }
  // The value unchanged, bit for bit.
  float128 operator+() const { return *this; }

  // The double nearest to hi + lo: hi + lo rounded once (for a normalised pair that is
  // hi). An infinite or NaN hi, or a zero lo, gives hi as it is (so -0.0 stays -0.0).
  explicit operator double() const {
    double hi, lo;
    tavrel_extract(data, &hi, &lo);
    if (!(fabs(hi) <= TAVREL_DBL_MAX) || lo == 0.0) return hi;
    return hi + lo;
  }

  // The value truncated towards zero, as the built-in conversion of a double does;
  // where that one is undefined this one is not: a value whose truncation lies beyond
  // the range of long long gives LLONG_MAX or LLONG_MIN, and NaN gives 0.
  explicit operator long long() const {
    double th, tl;
    tavrel_extract(tavrel_trunc(data), &th, &tl);  // an integer, exactly
    if (th != th) return 0;
    const double two63 = 0x1p+63;
    if (th > two63 || (th == two63 && tl >= 0.0)) return LLONG_MAX;
    if (th < -two63 || (th == -two63 && tl < 0.0)) return LLONG_MIN;
    // |tl| is at most half an ulp of th, below 2^10, and th + tl lies in range.
    if (th == two63) return LLONG_MAX - (long long)(-tl - 1.0);
    return (long long)th + (long long)tl;
  }

  // The 32-significant-digit text of tavrel_to_string (at most 67 characters).
  std::string to_string() const {
    char buf[128];
    tavrel_to_string(buf, sizeof buf, data);
    return std::string(buf);
  }

 private:
  friend class std::numeric_limits<float128>;
  struct raw_pair {};
  // The pair (hi, lo) unchanged, at compile time.
  constexpr float128(double hi, double lo, raw_pair) : data(tavrel{hi, lo}) {}
};

// The text of tavrel_to_string_prec with `digits` significant digits (clamped to 1..60;
// the integer part of the fixed form is always whole), and with one argument the
// 32-digit text of the member. Free functions, found by argument-dependent lookup
// beside std::to_string, so that the member to_string stays a single function whose
// address can be taken.
inline std::string to_string(const float128& x, int digits) {
  char buf[128];
  tavrel_to_string_prec(buf, sizeof buf, x.data, digits);
  return std::string(buf);
}
inline std::string to_string(const float128& x) { return x.to_string(); }

// A double (or an integer, through its conversion to double) on either side of a
// two-operand operator or comparison. Each computes what the member operator computes
// on float128(d), bit for bit.
inline float128 operator+(const float128& a, double d) { return a + float128(d); }
inline float128 operator-(const float128& a, double d) { return a - float128(d); }
inline float128 operator*(const float128& a, double d) { return a * float128(d); }
inline float128 operator/(const float128& a, double d) { return a / float128(d); }
inline float128 operator+(double d, const float128& b) { return float128(d) + b; }
inline float128 operator-(double d, const float128& b) { return float128(d) - b; }
inline float128 operator*(double d, const float128& b) { return float128(d) * b; }
inline float128 operator/(double d, const float128& b) { return float128(d) / b; }
inline bool operator==(const float128& a, double d) { return a == float128(d); }
inline bool operator!=(const float128& a, double d) { return a != float128(d); }
inline bool operator<(const float128& a, double d) { return a < float128(d); }
inline bool operator>(const float128& a, double d) { return a > float128(d); }
inline bool operator<=(const float128& a, double d) { return a <= float128(d); }
inline bool operator>=(const float128& a, double d) { return a >= float128(d); }
inline bool operator==(double d, const float128& b) { return float128(d) == b; }
inline bool operator!=(double d, const float128& b) { return float128(d) != b; }
inline bool operator<(double d, const float128& b) { return float128(d) < b; }
inline bool operator>(double d, const float128& b) { return float128(d) > b; }
inline bool operator<=(double d, const float128& b) { return float128(d) <= b; }
inline bool operator>=(double d, const float128& b) { return float128(d) >= b; }

// A value and a double by the faster plain functions (tavrel_add_d, tavrel_mul_d,
// tavrel_div_d; see their error bounds): x * d and x / d keep the bits of the
// operators, these may differ from them in the last bits.
inline float128 add_d(const float128& a, double d) { return float128(tavrel_add_d(a.data, d)); }
inline float128 mul_d(const float128& a, double d) { return float128(tavrel_mul_d(a.data, d)); }
inline float128 div_d(const float128& a, double d) { return float128(tavrel_div_d(a.data, d)); }

}  // namespace orv

// ---------------------------------------------------------------------------------------
// Mathematical functions and named constants on float128. Each function hands the
// halves to the plain function of the same name and wraps its result unchanged, so
// every special value is that function's; the argument order is the plain function's
// (pow(base, exponent), atan2(y, x), fmod(a, b)).

namespace orv {

// The first of two results of a TO_PAIR row, the second stored, from either of its C
// forms: the first returned (tavrel_modf) or both stored (tavrel_sincos).
inline tavrel _pair_first(tavrel (*f)(tavrel, tavrel*), tavrel x, tavrel* second) { return f(x, second); }
inline tavrel _pair_first(void (*f)(tavrel, tavrel*, tavrel*), tavrel x, tavrel* second) {
  tavrel first;
  f(x, &first, second);
  return first;
}

// One wrapper per real form of the table (tavrel_functions.h), by its shape: FUNCTION
// makes orv::<name> with the C function's parameters, float128 for each value and
// float128* for a second value result, returning float128 (the first result); PREDICATE
// makes orv::<name>(float128) returning bool (NaN and infinity are read from hi alone: a
// NaN lo under a number hi is not NaN). OPERATOR and NONE rows make nothing.
#define TAVREL_REAL_WRAPPER(name, args, real, ...) TAVREL_REAL_WRAPPER_##real(name, args)
#define TAVREL_REAL_WRAPPER_FUNCTION(name, args) TAVREL_REAL_FUNCTION_##args(name)
#define TAVREL_REAL_WRAPPER_PREDICATE(name, args) TAVREL_REAL_PREDICATE_##args(name)
#define TAVREL_REAL_WRAPPER_OPERATOR(name, args)
#define TAVREL_REAL_WRAPPER_NONE(name, args)
#define TAVREL_REAL_FUNCTION_UNARY(name) \
  inline float128 name(float128 x) { return float128(tavrel_##name(x.data)); }
#define TAVREL_REAL_FUNCTION_BINARY(name) \
  inline float128 name(float128 a, float128 b) { return float128(tavrel_##name(a.data, b.data)); }
#define TAVREL_REAL_FUNCTION_TERNARY(name)                   \
  inline float128 name(float128 a, float128 b, float128 c) { \
    return float128(tavrel_##name(a.data, b.data, c.data));  \
  }
#define TAVREL_REAL_FUNCTION_WITH_INT(name) \
  inline float128 name(float128 x, int n) { return float128(tavrel_##name(x.data, n)); }
#define TAVREL_REAL_FUNCTION_TO_INT(name) \
  inline float128 name(float128 x, int* n) { return float128(tavrel_##name(x.data, n)); }
#define TAVREL_REAL_FUNCTION_BINARY_TO_INT(name) \
  inline float128 name(float128 a, float128 b, int* n) { return float128(tavrel_##name(a.data, b.data, n)); }
#define TAVREL_REAL_FUNCTION_TO_PAIR(name)                         \
  inline float128 name(float128 x, float128* second) {             \
    tavrel s;                                                      \
    const float128 first(_pair_first(&tavrel_##name, x.data, &s)); \
    *second = float128(s);                                         \
    return first;                                                  \
  }
#define TAVREL_REAL_PREDICATE_UNARY(name) \
  inline bool name(float128 x) { return tavrel_##name(x.data) != 0; }
TAVREL_FUNCTIONS(TAVREL_REAL_WRAPPER)
#undef TAVREL_REAL_WRAPPER
#undef TAVREL_REAL_WRAPPER_FUNCTION
#undef TAVREL_REAL_WRAPPER_PREDICATE
#undef TAVREL_REAL_WRAPPER_OPERATOR
#undef TAVREL_REAL_WRAPPER_NONE
#undef TAVREL_REAL_FUNCTION_UNARY
#undef TAVREL_REAL_FUNCTION_BINARY
#undef TAVREL_REAL_FUNCTION_TERNARY
#undef TAVREL_REAL_FUNCTION_WITH_INT
#undef TAVREL_REAL_FUNCTION_TO_INT
#undef TAVREL_REAL_FUNCTION_BINARY_TO_INT
#undef TAVREL_REAL_FUNCTION_TO_PAIR
#undef TAVREL_REAL_PREDICATE_UNARY

// The stored pairs, unchanged: one object each for the whole program, initialised when
// the program (or the module) is loaded.
inline const float128 pi = float128(_tavrel_from_raw(_tavrel_pi_raw));
inline const float128 e = float128(_tavrel_from_raw(_tavrel_e_raw));
inline const float128 sqrt2 = float128(_tavrel_from_raw(_tavrel_sqrt2_raw));
inline const float128 ln2 = float128(_tavrel_from_raw(_tavrel_ln2_raw));

}  // namespace orv

// The limits of float128 in the usual double-double convention: 106 significand bits
// (53 in each half), epsilon 2^-104 (the operations are within a few 2^-106 of the
// exact result), full precision from 2^-969 (below it the low half runs into the
// subnormal range) up to the largest pair (DBL_MAX, 2^970 - 2^917). Values with more
// bits exist (1 + 2^-1074 is a pair): the pairs are not evenly spaced, the spacing
// near a value is the last bit of its lo. digits10 decimal digits survive a text
// round trip. max_digits10 is not the usual ceil(1 + digits log10 2) = 33, which
// leaves about one pair in six read back as a neighbour: 37 digits read back the
// same pair whenever |lo| is above about 2^-67 |x| (every result in a test of 20000
// products and quotients); a pair whose lo lies further below, such as (1, 2^-200),
// has bits that no decimal text of that length holds.
namespace std {
template <>
class numeric_limits<orv::float128> {
  using T = orv::float128;
  static constexpr T pair(double hi, double lo) { return T(hi, lo, T::raw_pair{}); }

 public:
  static constexpr bool is_specialized = true;
  static constexpr T min() noexcept { return pair(0x1p-969, 0.0); }
  static constexpr T max() noexcept { return pair(TAVREL_DBL_MAX, 0x1.fffffffffffffp+969); }
  static constexpr T lowest() noexcept { return pair(-TAVREL_DBL_MAX, -0x1.fffffffffffffp+969); }
  static constexpr int digits = 106;
  static constexpr int digits10 = 31;  // floor((digits - 1) log10 2)
  static constexpr int max_digits10 = 37;  // see above
  static constexpr bool is_signed = true;
  static constexpr bool is_integer = false;
  static constexpr bool is_exact = false;
  static constexpr int radix = 2;
  static constexpr T epsilon() noexcept { return pair(0x1p-104, 0.0); }
  // in units of epsilon: the operations are not correctly rounded, but stay within
  // about one epsilon (a few 2^-106) of the exact result
  static constexpr T round_error() noexcept { return pair(1.0, 0.0); }
  static constexpr int min_exponent = -968;  // min() = 2^(min_exponent - 1)
  static constexpr int min_exponent10 = -291;
  static constexpr int max_exponent = 1024;
  static constexpr int max_exponent10 = 308;
  static constexpr bool has_infinity = true;
  static constexpr bool has_quiet_NaN = true;
  static constexpr bool has_signaling_NaN = true;
  static constexpr float_denorm_style has_denorm = denorm_present;
  static constexpr bool has_denorm_loss = false;
  static constexpr T infinity() noexcept { return pair(__builtin_inf(), 0.0); }
  static constexpr T quiet_NaN() noexcept { return pair(__builtin_nan(""), 0.0); }
  static constexpr T signaling_NaN() noexcept { return pair(__builtin_nans(""), 0.0); }
  static constexpr T denorm_min() noexcept { return pair(0x1p-1074, 0.0); }
  static constexpr bool is_iec559 = false;
  static constexpr bool is_bounded = true;
  static constexpr bool is_modulo = false;
  static constexpr bool traps = false;
  static constexpr bool tinyness_before = false;
  static constexpr float_round_style round_style = round_to_nearest;
};
}  // namespace std

#include "float128_text.h"
