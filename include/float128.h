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
