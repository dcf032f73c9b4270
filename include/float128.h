// float128.h — orv::float128, a value class holding one double-double, with the
// arithmetic and comparison operators and decimal text of the plain functions.
#pragma once

#include <string>

#include "tavrel.h"
#include "tavrel_io.h"
#include "tavrel_utils.h"

namespace orv {

// One tavrel and nothing else (16 bytes, 16-byte aligned). Every member forwards to
// the plain function of the same meaning; the class normalises nothing. The
// constructors are implicit, so a double or a tavrel converts to float128, and the
// operators are members, so such a conversion happens on the right-hand side only.
class float128 {
 public:
  tavrel data;

  float128() : data(tavrel_from_hi_lo(0.0, 0.0)) {}
  float128(double d) : data(tavrel_from_double(d)) {}
  float128(tavrel d) : data(d) {}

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

  // The 32-significant-digit text of tavrel_to_string (at most 67 characters).
  std::string to_string() const {
    char buf[128];
    tavrel_to_string(buf, sizeof buf, data);
    return std::string(buf);
  }
};

}  // namespace orv

// ---------------------------------------------------------------------------------------
// Mathematical functions and named constants on float128. Each function hands the
// halves to the plain function of the same meaning and wraps its result unchanged, so
// every special value is that function's; the argument order is the plain function's.

#include "tavrel_consts.h"
#include "tavrel_math.h"

namespace orv {

inline float128 exp(float128 x) { return float128(tavrel_exp(x.data)); }
inline float128 log(float128 x) { return float128(tavrel_log(x.data)); }
inline float128 pow(float128 b, float128 e) { return float128(tavrel_pow(b.data, e.data)); }
inline float128 sin(float128 x) { return float128(tavrel_sin(x.data)); }
inline float128 cos(float128 x) { return float128(tavrel_cos(x.data)); }
inline float128 sqrt(float128 x) { return float128(tavrel_sqrt(x.data)); }
inline float128 abs(float128 x) { return float128(tavrel_abs(x.data)); }
inline float128 floor(float128 x) { return float128(tavrel_floor(x.data)); }
inline float128 ceil(float128 x) { return float128(tavrel_ceil(x.data)); }
inline float128 trunc(float128 x) { return float128(tavrel_trunc(x.data)); }
inline float128 round(float128 x) { return float128(tavrel_round(x.data)); }
inline float128 fmod(float128 a, float128 b) { return float128(tavrel_fmod(a.data, b.data)); }
inline float128 atan(float128 x) { return float128(tavrel_atan(x.data)); }
inline float128 atan2(float128 y, float128 x) { return float128(tavrel_atan2(y.data, x.data)); }
inline float128 asin(float128 x) { return float128(tavrel_asin(x.data)); }
inline float128 acos(float128 x) { return float128(tavrel_acos(x.data)); }
inline float128 tan(float128 x) { return float128(tavrel_tan(x.data)); }
inline float128 sinh(float128 x) { return float128(tavrel_sinh(x.data)); }
inline float128 cosh(float128 x) { return float128(tavrel_cosh(x.data)); }
inline float128 tanh(float128 x) { return float128(tavrel_tanh(x.data)); }
// NaN in hi only; a NaN lo under a number hi is not NaN.
inline bool isnan(float128 x) { return tavrel_isnan(x.data) != 0; }
// An infinite hi, whatever lo holds.
inline bool isinf(float128 x) { return tavrel_isinf(x.data) != 0; }

// The stored pairs, unchanged: one object each for the whole program, initialised when
// the program (or the module) is loaded.
inline const float128 pi = float128(_tavrel_from_raw(_tavrel_pi_raw));
inline const float128 e = float128(_tavrel_from_raw(_tavrel_e_raw));
inline const float128 sqrt2 = float128(_tavrel_from_raw(_tavrel_sqrt2_raw));
inline const float128 ln2 = float128(_tavrel_from_raw(_tavrel_ln2_raw));

}  // namespace orv
