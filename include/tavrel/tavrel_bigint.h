// tavrel_bigint.h — fixed-size unsigned integers for the exact decimal conversions.
// The formatter (tavrel_format.h) and the reader (tavrel_parse.h) work on exact
// values: a double-double times a power of two, times or divided by a power of ten.
// _tavrel_big holds such a value as little-endian 32-bit words; the operations here
// are exact (division returns its floor and remainder) and need nothing but
// <stdint.h>. Nothing checks for overflow: each caller keeps its values within
// _TAVREL_BIG_WORDS words.
#pragma once

#include <stdint.h>

// 2560 bits. The formatter needs the most, below 2^1025 * 2^1180 or 10^61 * 2^1180;
// the reader stays below 2^1300.
#define _TAVREL_BIG_WORDS 80

typedef struct {
  uint32_t w[_TAVREL_BIG_WORDS];  // little-endian 32-bit words
  int n;  // words in use; the top one is non-zero when n > 0
} _tavrel_big;

static inline void _tavrel_big_trim(_tavrel_big* a) {
  while (a->n > 0 && a->w[a->n - 1] == 0) a->n--;
}

// a += t * 2^(32*pos) for the three words t; sub = 1 subtracts instead (the caller
// keeps a >= 0).
static inline void _tavrel_big_addsub3(_tavrel_big* a, const uint32_t t[3], int pos, int sub) {
  for (int j = a->n; j < _TAVREL_BIG_WORDS; ++j) a->w[j] = 0;
  int64_t carry = 0;  // -1 for a borrow
  for (int i = pos; i < _TAVREL_BIG_WORDS && (i < pos + 3 || carry != 0); ++i) {
    int64_t v = (int64_t)a->w[i] + carry;
    if (i < pos + 3) v += sub ? -(int64_t)t[i - pos] : (int64_t)t[i - pos];
    a->w[i] = (uint32_t)v;
    carry = v < 0 ? -1 : (v >> 32);
    if (i >= a->n) a->n = i + 1;
  }
  _tavrel_big_trim(a);
}

// a += m * 2^sh (sub = 0) or a -= m * 2^sh (sub = 1), for m < 2^53 and sh >= 0.
static inline void _tavrel_big_add_shifted(_tavrel_big* a, uint64_t m, int sh, int sub) {
  int bit = sh % 32;
  uint64_t lo = (m & 0xffffffffu) << bit;  // below 2^63
  uint64_t hi = (m >> 32) << bit;  // below 2^52
  uint64_t mid = (lo >> 32) + (hi & 0xffffffffu);
  uint32_t t[3] = {(uint32_t)lo, (uint32_t)mid, (uint32_t)((mid >> 32) + (hi >> 32))};
  _tavrel_big_addsub3(a, t, sh / 32, sub);
}

static inline void _tavrel_big_mul_small(_tavrel_big* a, uint32_t f) {
  uint64_t carry = 0;
  for (int i = 0; i < a->n; ++i) {
    uint64_t v = (uint64_t)a->w[i] * f + carry;
    a->w[i] = (uint32_t)v;
    carry = v >> 32;
  }
  if (carry && a->n < _TAVREL_BIG_WORDS) a->w[a->n++] = (uint32_t)carry;
}

// a = floor(a / f); returns the remainder.
static inline uint32_t _tavrel_big_div_small(_tavrel_big* a, uint32_t f) {
  uint64_t rem = 0;
  for (int i = a->n - 1; i >= 0; --i) {
    uint64_t v = (rem << 32) | a->w[i];
    a->w[i] = (uint32_t)(v / f);
    rem = v % f;
  }
  _tavrel_big_trim(a);
  return (uint32_t)rem;
}

// a = floor(a / 2^sh).
static inline void _tavrel_big_shr(_tavrel_big* a, int sh) {
  int words = sh / 32, bit = sh % 32;
  int n = a->n - words;
  for (int i = 0; i < n; ++i) {
    uint64_t v = a->w[i + words];
    if (i + words + 1 < a->n) v |= (uint64_t)a->w[i + words + 1] << 32;
    a->w[i] = (uint32_t)(v >> bit);
  }
  a->n = n > 0 ? n : 0;
  _tavrel_big_trim(a);
}

static const uint32_t _tavrel_pow10_u32[10] = {1,      10,      100,      1000,      10000,
                                               100000, 1000000, 10000000, 100000000, 1000000000};

// a = a * 10^m (div = 0) or floor(a / 10^m) (div = 1), nine digits at a time.
static inline void _tavrel_big_scale10(_tavrel_big* a, int m, int div) {
  while (m > 0) {
    int step = m < 9 ? m : 9;
    if (div)
      (void)_tavrel_big_div_small(a, _tavrel_pow10_u32[step]);
    else
      _tavrel_big_mul_small(a, _tavrel_pow10_u32[step]);
    m -= step;
  }
}

static inline int _tavrel_big_bitlen(const _tavrel_big* a) {
  if (a->n == 0) return 0;
  int bits = 32 * (a->n - 1);
  for (uint32_t top = a->w[a->n - 1]; top != 0; top >>= 1) bits++;
  return bits;
}

static inline int _tavrel_big_cmp(const _tavrel_big* a, const _tavrel_big* b) {
  if (a->n != b->n) return a->n < b->n ? -1 : 1;
  for (int i = a->n - 1; i >= 0; --i)
    if (a->w[i] != b->w[i]) return a->w[i] < b->w[i] ? -1 : 1;
  return 0;
}

// a = a * 2^sh (the caller keeps the result within _TAVREL_BIG_WORDS words).
static inline void _tavrel_big_shl(_tavrel_big* a, int sh) {
  int words = sh / 32, bit = sh % 32;
  if (a->n == 0) return;
  int n = a->n + words + 1;
  if (n > _TAVREL_BIG_WORDS) n = _TAVREL_BIG_WORDS;
  for (int i = n - 1; i >= 0; --i) {
    int src = i - words;
    uint64_t v = 0;
    if (src >= 0 && src < a->n) v = (uint64_t)a->w[src] << bit;
    if (src - 1 >= 0 && src - 1 < a->n && bit) v |= (uint64_t)a->w[src - 1] >> (32 - bit);
    a->w[i] = (uint32_t)v;
  }
  a->n = n;
  _tavrel_big_trim(a);
}

// a = a - b, for a >= b.
static inline void _tavrel_big_sub(_tavrel_big* a, const _tavrel_big* b) {
  int64_t borrow = 0;
  for (int i = 0; i < a->n; ++i) {
    int64_t v = (int64_t)a->w[i] - (i < b->n ? (int64_t)b->w[i] : 0) - borrow;
    borrow = v < 0;
    a->w[i] = (uint32_t)v;
  }
  _tavrel_big_trim(a);
}

// Like _tavrel_big_shr, and returns 1 when a bit shifted out was set.
static inline int _tavrel_big_shr_sticky(_tavrel_big* a, int sh) {
  int lost = 0;
  for (int i = 0; i < a->n && i < sh / 32; ++i) lost |= a->w[i] != 0;
  if (sh % 32 && sh / 32 < a->n) lost |= (a->w[sh / 32] & ((1u << (sh % 32)) - 1)) != 0;
  _tavrel_big_shr(a, sh);
  return lost;
}
