// rows_common.h — what the vector cores of every family share: the lane types and
// steps of tavrel_lanes.h, the flag masks, and the integer bits of a lane.
#pragma once

#include <immintrin.h>

#include <cstddef>
#include <cstring>

#include "binary_rows.h"
#include "tavrel/tavrel.h"
#include "tavrel/tavrel_consts.h"
#include "tavrel/tavrel_lanes.h"
#include "tavrel/tavrel_math.h"

// Each core runs as one block of code with every double-double operation inlined: a core
// keeps several double-doubles of four vectors each, which would go through memory at
// every call between its parts.
#if defined(__GNUC__)
#define TAVREL_KERNEL_FLATTEN __attribute__((flatten))
#else
#define TAVREL_KERNEL_FLATTEN
#endif

namespace {

using tavrel_lanes::acc3;
using tavrel_lanes::acc3_result;
using tavrel_lanes::dd;
using tavrel_lanes::dd_const;
using tavrel_lanes::dd_double;
using tavrel_lanes::dd_mul;
using tavrel_lanes::dd_sub;
using tavrel_lanes::quick_two_sum_err;
using tavrel_lanes::two_sum;

// Lanes where x > bound fails, NaN included.
template <class V>
inline unsigned not_le(typename V::v x, double bound) {
  return V::template cmp_mask<_CMP_NLE_UQ>(x, V::set1(bound));
}

// Lanes where x >= bound fails, NaN included.
template <class V>
inline unsigned not_ge(typename V::v x, double bound) {
  return V::template cmp_mask<_CMP_NGE_UQ>(x, V::set1(bound));
}

// The bits of d + 1.5 2^52 for an integral d with |d| < 2^51: the low bits are d in
// two's complement, which is what the conversion to int64_t gives.
template <class V>
inline typename V::iv integer_bits(typename V::v d) {
  return V::bits(V::add(d, V::set1(0x1.8p52)));
}

// Both halves negated where the sign bit of m is set, as tavrel_neg does.
template <class V>
inline dd<V> negate_where(typename V::iv m, dd<V> a) {
  const typename V::v sign = V::from_bits(V::template shl<63>(V::template shr<63>(m)));
  return {V::xor_(a.hi, sign), V::xor_(a.lo, sign)};
}

// Whether every lane of a mask is set (for flags: the core's remaining work would be
// thrown away).
template <class V>
inline bool every_lane(unsigned mask) {
  return mask == (~0u >> (32 - V::rows));
}

}  // namespace
