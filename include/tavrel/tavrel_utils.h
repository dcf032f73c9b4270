// tavrel_utils.h — ordering, classification and absolute value of double-double values.
// Builds on tavrel.h. Predicates return int 1 or 0.
#pragma once

#include "tavrel.h"

// A value is unordered when either half is NaN: a NaN hi is NaN by definition,
// and a NaN lo under a number hi (a hand-packed pair, an array row) has no place
// on the number line either, so every predicate answers 0 for it.
static inline int _tavrel_unordered(tavrel a, tavrel b) {
  double ahi, alo, bhi, blo;
  tavrel_extract(a, &ahi, &alo);
  tavrel_extract(b, &bhi, &blo);
  return isnan(ahi) || isnan(alo) || isnan(bhi) || isnan(blo);
}

// Lexicographic order, high halves first. Only meaningful for ordered operands;
// a NaN low half gives a negative result, but the predicates never pass one.
static inline int tavrel_cmp(tavrel a, tavrel b) {
  double ahi, alo, bhi, blo;
  tavrel_extract(a, &ahi, &alo);
  tavrel_extract(b, &bhi, &blo);
  if (isnan(alo) || isnan(blo)) return -1;
  if (ahi < bhi) return -1;
  if (ahi > bhi) return 1;
  if (alo < blo) return -1;
  if (alo > blo) return 1;
  return 0;
}

static inline int tavrel_isnan(tavrel x) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  return isnan(hi) ? 1 : 0;
}

// +inf or -inf in the high half; the low half is not examined.
static inline int tavrel_isinf(tavrel x) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  return _tavrel_is_inf_double(hi) ? 1 : 0;
}

static inline int tavrel_eq(tavrel a, tavrel b) {
  if (_tavrel_unordered(a, b)) return 0;
  return tavrel_cmp(a, b) == 0;
}

static inline int tavrel_gt(tavrel a, tavrel b) {
  if (_tavrel_unordered(a, b)) return 0;
  return tavrel_cmp(a, b) > 0;
}

static inline int tavrel_lt(tavrel a, tavrel b) {
  if (_tavrel_unordered(a, b)) return 0;
  return tavrel_cmp(a, b) < 0;
}

static inline int tavrel_ge(tavrel a, tavrel b) {
  if (_tavrel_unordered(a, b)) return 0;
  return tavrel_cmp(a, b) >= 0;
}

static inline int tavrel_le(tavrel a, tavrel b) {
  if (_tavrel_unordered(a, b)) return 0;
  return tavrel_cmp(a, b) <= 0;
}

// |x| without renormalising: a positive hi keeps the pair as it is, a negative hi
// flips both halves, a zero hi gives (+0, |lo|). A NaN hi gives (NaN, 0.0).
static inline tavrel tavrel_abs(tavrel x) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  if (hi > 0.0) return x;
  if (hi < 0.0) return tavrel_neg(x);
  if (isnan(hi)) return tavrel_from_hi_lo(fabs(hi), 0.0);
  return tavrel_from_hi_lo(0.0, fabs(lo));
}
