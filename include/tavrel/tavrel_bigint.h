// tavrel_bigint.h — the library's one exact integer type: a non-negative integer of fixed
// capacity in 32-bit words, for every exact step of the text conversions, fmod and fma.
// It holds the exact value of a pair (any finite double-double is an integer times a power
// of two), and offers what those steps need: sums, differences and comparison, products
// and quotients by a word and by powers of five and ten, products of two integers, shifts,
// long division (fmod's remainder), and the conversions to a correctly rounded double and
// to decimal digits. Every operation is exact: a quotient or a right shift is a floor, and
// reports whether it dropped anything where a rounding needs to know. Nothing allocates
// and nothing checks for overflow: each caller keeps its values within the capacity.
// Relies on tavrel.h for the split of a double.
#pragma once

#include <math.h>
#include <stddef.h>
#include <stdint.h>

#include "tavrel.h"

// The capacity, 144 words (4608 bits), set by the largest value held: the exact decimal
// expansion (tavrel_decimal.h) scales |hi + lo| < 2^1025 by at most 10^1074 and doubles
// it, which stays below 2^4594. fmod's operands stay below 2^2100, fma's sums below 2^4300
// and the reader's values below 2^1400.
enum { _tavrel_big_words = 144 };

typedef struct {
  uint32_t w[_tavrel_big_words];  // w[0] is the least significant word
  int n;  // words in use: w[n - 1] != 0, n = 0 for zero; the words from n up are not read
} _tavrel_big;

static inline void _tavrel_big_trim(_tavrel_big* a) {
  int n = a->n;
  while (n > 0 && a->w[n - 1] == 0) n--;
  a->n = n;
}

// a = m 2^sh, for sh >= 0.
static inline TAVREL_INLINE void _tavrel_big_set(_tavrel_big* a, uint64_t m, int sh) {
  const int w = sh >> 5, s = sh & 31;
  for (int i = 0; i < w; ++i) a->w[i] = 0;
  a->w[w] = (uint32_t)(m << s);
  a->w[w + 1] = (uint32_t)((m << s) >> 32);
  a->w[w + 2] = s ? (uint32_t)(m >> (64 - s)) : 0;
  a->n = w + 3;
  _tavrel_big_trim(a);
}

static inline void _tavrel_big_copy(_tavrel_big* a, const _tavrel_big* b) {
  const int n = b->n;
  for (int i = 0; i < n; ++i) a->w[i] = b->w[i];
  a->n = n;
}

// -1, 0 or 1 as a < b, a = b or a > b.
static inline int _tavrel_big_cmp(const _tavrel_big* a, const _tavrel_big* b) {
  if (a->n != b->n) return a->n < b->n ? -1 : 1;
  for (int i = a->n - 1; i >= 0; --i)
    if (a->w[i] != b->w[i]) return a->w[i] < b->w[i] ? -1 : 1;
  return 0;
}

// a = a + b.
static inline void _tavrel_big_add(_tavrel_big* a, const _tavrel_big* b) {
  const int na = a->n, nb = b->n, n = na > nb ? na : nb;
  uint64_t c = 0;
  for (int i = 0; i < n; ++i) {
    c += (uint64_t)(i < na ? a->w[i] : 0) + (i < nb ? b->w[i] : 0);
    a->w[i] = (uint32_t)c;
    c >>= 32;
  }
  a->n = n;
  if (c && n < _tavrel_big_words) {
    a->w[n] = (uint32_t)c;
    a->n = n + 1;
  }
}

// a = a - b, for a >= b.
static inline void _tavrel_big_sub(_tavrel_big* a, const _tavrel_big* b) {
  const int na = a->n, nb = b->n;
  int64_t c = 0;
  for (int i = 0; i < na; ++i) {
    c += (int64_t)a->w[i] - (i < nb ? (int64_t)b->w[i] : 0);
    a->w[i] = (uint32_t)c;
    c = c < 0 ? -1 : 0;  // the borrow
  }
  _tavrel_big_trim(a);
}

// a = a + m 2^sh, for sh >= 0.
static inline TAVREL_INLINE void _tavrel_big_add_shifted(_tavrel_big* a, uint64_t m, int sh) {
  const int w = sh >> 5, s = sh & 31;
  const uint32_t t[3] = {(uint32_t)(m << s), (uint32_t)((m << s) >> 32), s ? (uint32_t)(m >> (64 - s)) : 0};
  int n = a->n;
  for (; n < w + 3; ++n) a->w[n] = 0;
  uint64_t c = 0;
  int i = w;
  for (; i < w + 3; ++i) {
    c += (uint64_t)a->w[i] + t[i - w];
    a->w[i] = (uint32_t)c;
    c >>= 32;
  }
  for (; c != 0 && i < n; ++i) {
    c += a->w[i];
    a->w[i] = (uint32_t)c;
    c >>= 32;
  }
  if (c && n < _tavrel_big_words) a->w[n++] = (uint32_t)c;
  a->n = n;
  _tavrel_big_trim(a);
}

// a = a - m 2^sh, for sh >= 0 and a >= m 2^sh.
static inline TAVREL_INLINE void _tavrel_big_sub_shifted(_tavrel_big* a, uint64_t m, int sh) {
  const int w = sh >> 5, s = sh & 31, n = a->n;
  const uint32_t t[3] = {(uint32_t)(m << s), (uint32_t)((m << s) >> 32), s ? (uint32_t)(m >> (64 - s)) : 0};
  int64_t c = 0;
  int i = w;
  for (; i < w + 3 && i < n; ++i) {  // words of m 2^sh above a's top are zero
    c += (int64_t)a->w[i] - t[i - w];
    a->w[i] = (uint32_t)c;
    c = c < 0 ? -1 : 0;  // the borrow
  }
  for (; c != 0 && i < n; ++i) {
    c += a->w[i];
    a->w[i] = (uint32_t)c;
    c = c < 0 ? -1 : 0;
  }
  _tavrel_big_trim(a);
}

// a = a f + c, for a word f and a word c.
static inline void _tavrel_big_mul_add(_tavrel_big* a, uint32_t f, uint32_t c) {
  const int n = a->n;
  uint64_t carry = c;
  for (int i = 0; i < n; ++i) {
    const uint64_t v = (uint64_t)a->w[i] * f + carry;  // below 2^64
    a->w[i] = (uint32_t)v;
    carry = v >> 32;
  }
  if (carry && n < _tavrel_big_words) {
    a->w[n] = (uint32_t)carry;
    a->n = n + 1;
  }
  if (f == 0) _tavrel_big_trim(a);
}

// r = a b (schoolbook, 32-bit digits); r is neither a nor b, and a and b together hold
// fewer words than the capacity.
static inline void _tavrel_big_mul(_tavrel_big* r, const _tavrel_big* a, const _tavrel_big* b) {
  const int na = a->n, nb = b->n;
  if (na == 0 || nb == 0) {
    r->n = 0;
    return;
  }
  for (int i = 0; i < na + nb; ++i) r->w[i] = 0;
  for (int i = 0; i < na; ++i) {
    uint64_t carry = 0;
    for (int j = 0; j < nb; ++j) {
      const uint64_t v = (uint64_t)a->w[i] * b->w[j] + r->w[i + j] + carry;  // below 2^64
      r->w[i + j] = (uint32_t)v;
      carry = v >> 32;
    }
    r->w[i + nb] = (uint32_t)carry;
  }
  r->n = na + nb;
  _tavrel_big_trim(r);
}

// a = floor(a / f) for a word f > 0; returns the remainder.
static inline uint32_t _tavrel_big_div_small(_tavrel_big* a, uint32_t f) {
  uint64_t rem = 0;
  for (int i = a->n - 1; i >= 0; --i) {
    const uint64_t v = (rem << 32) | a->w[i];
    a->w[i] = (uint32_t)(v / f);
    rem = v % f;
  }
  _tavrel_big_trim(a);
  return (uint32_t)rem;
}

// a = a 2^sh, for sh >= 0.
static inline void _tavrel_big_shl(_tavrel_big* a, int sh) {
  const int na = a->n;
  if (na == 0 || sh == 0) return;
  const int words = sh >> 5, bit = sh & 31;
  int n = na + words + (bit != 0);
  if (n > _tavrel_big_words) n = _tavrel_big_words;
  for (int i = n - 1; i >= words; --i) {  // from the top, so that no word is read after it is written
    const int src = i - words;
    uint32_t v = src < na ? a->w[src] << bit : 0;
    if (bit && src >= 1) v |= a->w[src - 1] >> (32 - bit);
    a->w[i] = v;
  }
  for (int i = 0; i < words && i < n; ++i) a->w[i] = 0;
  a->n = n;
  _tavrel_big_trim(a);
}

// a = floor(a / 2^sh), for sh >= 0; returns 1 when a set bit was shifted out, else 0.
static inline int _tavrel_big_shr(_tavrel_big* a, int sh) {
  const int words = sh >> 5, bit = sh & 31, na = a->n;
  if (words >= na) {
    a->n = 0;
    return na > 0;
  }
  int lost = 0;
  for (int i = 0; i < words && !lost; ++i) lost = a->w[i] != 0;
  if (bit) lost |= (a->w[words] & ((UINT32_C(1) << bit) - 1)) != 0;
  const int n = na - words;
  for (int i = 0; i < n; ++i) {
    uint64_t v = a->w[i + words];
    if (i + 1 < n) v |= (uint64_t)a->w[i + words + 1] << 32;
    a->w[i] = (uint32_t)(v >> bit);
  }
  a->n = n;
  _tavrel_big_trim(a);
  return lost;
}

// The number of bits of a, 0 for zero.
static inline int _tavrel_big_bitlen(const _tavrel_big* a) {
  return a->n == 0 ? 0 : 32 * a->n - __builtin_clz(a->w[a->n - 1]);
}

// Bit i of a (i >= 0).
static inline int _tavrel_big_bit(const _tavrel_big* a, int i) {
  return (i >> 5) < a->n && ((a->w[i >> 5] >> (i & 31)) & 1u);
}

// The 64 bits of a from bit pos up (pos >= 0): floor(a / 2^pos) mod 2^64.
static inline uint64_t _tavrel_big_bits64(const _tavrel_big* a, int pos) {
  const int w = pos >> 5, s = pos & 31;
  const uint64_t l0 = w < a->n ? a->w[w] : 0, l1 = w + 1 < a->n ? a->w[w + 1] : 0,
                 l2 = w + 2 < a->n ? a->w[w + 2] : 0;
  return ((l0 | (l1 << 32)) >> s) | (s ? l2 << (64 - s) : 0);
}

// 5^k and 10^k for the k that fit a word: 5^13 and 10^9 are the largest.
static const uint32_t _tavrel_pow5_u32[14] = {
    1, 5, 25, 125, 625, 3125, 15625, 78125, 390625, 1953125, 9765625, 48828125, 244140625, 1220703125};
static const uint32_t _tavrel_pow10_u32[10] = {1,      10,      100,      1000,      10000,
                                               100000, 1000000, 10000000, 100000000, 1000000000};

// a = a 5^k, for k >= 0, thirteen factors at a time.
static inline void _tavrel_big_mul_pow5(_tavrel_big* a, int k) {
  for (; k > 0; k -= 13) _tavrel_big_mul_add(a, _tavrel_pow5_u32[k < 13 ? k : 13], 0);
}

// a = floor(a / 5^k), for k >= 0; returns 1 when the division was not exact, else 0.
static inline int _tavrel_big_div_pow5(_tavrel_big* a, int k) {
  int lost = 0;
  for (; k > 0; k -= 13) lost |= _tavrel_big_div_small(a, _tavrel_pow5_u32[k < 13 ? k : 13]) != 0;
  return lost;
}

// a = a 10^k, for k >= 0, nine digits at a time.
static inline void _tavrel_big_mul_pow10(_tavrel_big* a, int k) {
  for (; k > 0; k -= 9) _tavrel_big_mul_add(a, _tavrel_pow10_u32[k < 9 ? k : 9], 0);
}

// a = floor(a / 10^k), for k >= 0; returns 1 when the division was not exact, else 0.
static inline int _tavrel_big_div_pow10(_tavrel_big* a, int k) {
  int lost = 0;
  for (; k > 0; k -= 9) lost |= _tavrel_big_div_small(a, _tavrel_pow10_u32[k < 9 ? k : 9]) != 0;
  return lost;
}

// u = u mod v, for v > 0: Knuth's algorithm D (TAOCP vol. 2, 4.3.1) with 32-bit digits,
// the quotient digits not kept.
static inline void _tavrel_big_mod(_tavrel_big* u, const _tavrel_big* v) {
  const int nu = u->n, nv = v->n;
  if (_tavrel_big_cmp(u, v) < 0) return;
  if (nv == 1) {
    uint64_t rem = 0;
    for (int i = nu - 1; i >= 0; --i) rem = ((rem << 32) | u->w[i]) % v->w[0];
    u->w[0] = (uint32_t)rem;
    u->n = rem != 0;
    return;
  }
  // Normalise: shift both left until v's top word has its top bit set.
  const int s = __builtin_clz(v->w[nv - 1]);
  uint32_t vn[_tavrel_big_words], un[_tavrel_big_words + 1];
  for (int i = nv - 1; i > 0; --i)
    vn[i] = (v->w[i] << s) | (s ? (uint32_t)((uint64_t)v->w[i - 1] >> (32 - s)) : 0);
  vn[0] = v->w[0] << s;
  un[nu] = s ? (uint32_t)((uint64_t)u->w[nu - 1] >> (32 - s)) : 0;
  for (int i = nu - 1; i > 0; --i)
    un[i] = (u->w[i] << s) | (s ? (uint32_t)((uint64_t)u->w[i - 1] >> (32 - s)) : 0);
  un[0] = u->w[0] << s;
  for (int j = nu - nv; j >= 0; --j) {
    // qhat from the top two words, corrected so that it is at most one too large
    const uint64_t num = ((uint64_t)un[j + nv] << 32) | un[j + nv - 1];
    uint64_t qhat = num / vn[nv - 1], rhat = num % vn[nv - 1];
    while ((qhat >> 32) != 0 || qhat * vn[nv - 2] > ((rhat << 32) | un[j + nv - 2])) {
      --qhat;
      rhat += vn[nv - 1];
      if ((rhat >> 32) != 0) break;
    }
    int64_t k = 0, t;
    for (int i = 0; i < nv; ++i) {
      const uint64_t p = qhat * vn[i];
      t = (int64_t)un[i + j] - k - (int64_t)(p & 0xffffffffu);
      un[i + j] = (uint32_t)t;
      k = (int64_t)(p >> 32) - (t >> 32);
    }
    t = (int64_t)un[j + nv] - k;
    un[j + nv] = (uint32_t)t;
    if (t < 0) {  // qhat was one too large: add v back
      uint64_t c = 0;
      for (int i = 0; i < nv; ++i) {
        c += (uint64_t)un[i + j] + vn[i];
        un[i + j] = (uint32_t)c;
        c >>= 32;
      }
      un[j + nv] += (uint32_t)c;
    }
  }
  for (int i = 0; i < nv; ++i) u->w[i] = (un[i] >> s) | (s ? (uint32_t)((uint64_t)un[i + 1] << (32 - s)) : 0);
  u->n = nv;
  _tavrel_big_trim(u);
}

// ---------------------------------------------------------------------------------
// Conversions

// The exponent of the last set bit of a finite non-zero d: d is an odd integer times 2^it.
static inline int _tavrel_last_bit_exp(double d) {
  uint64_t m;
  int e;
  (void)_tavrel_split_double(d, &m, &e);
  return e + __builtin_ctzll(m);
}

// |d| 2^-scale = *m 2^*sh with *sh >= 0, for a finite d that is a multiple of 2^scale
// (scale at most _tavrel_last_bit_exp(d) when d != 0); returns the sign bit of d.
static inline TAVREL_INLINE int _tavrel_scaled_significand(double d, int scale, uint64_t* m, int* sh) {
  int e;
  const int neg = _tavrel_split_double(d, m, &e);
  *sh = *m == 0 ? 0 : e - scale;
  if (*sh < 0) {
    *m >>= -*sh;  // only zero bits go
    *sh = 0;
  }
  return neg;
}

// a = |d| 2^-scale, for d as above; returns the sign bit of d.
static inline TAVREL_INLINE int _tavrel_big_of_double(_tavrel_big* a, double d, int scale) {
  uint64_t m;
  int sh;
  const int neg = _tavrel_scaled_significand(d, scale, &m, &sh);
  if (m == 0)
    a->n = 0;
  else
    _tavrel_big_set(a, m, sh);
  return neg;
}

// a = |hi + lo| 2^-scale for finite halves that are multiples of 2^scale, not normalised
// pairs too (|lo| above |hi|); returns the sign bit of the larger half, of hi when both
// are the same size (so a sum that is zero takes the sign of hi). The larger half is
// placed first, and the other added to it or taken from it.
static inline TAVREL_INLINE int _tavrel_big_of_pair(_tavrel_big* a, double hi, double lo, int scale) {
  const int hi_first = fabs(hi) >= fabs(lo);
  const int neg = _tavrel_big_of_double(a, hi_first ? hi : lo, scale);
  const double other = hi_first ? lo : hi;
  if (other == 0.0) return neg;
  uint64_t m;
  int sh;
  if (_tavrel_scaled_significand(other, scale, &m, &sh) == neg)
    _tavrel_big_add_shifted(a, m, sh);
  else
    _tavrel_big_sub_shifted(a, m, sh);
  return neg;
}

// The double nearest (a + f) 2^scale, ties to even, subnormal results and overflow to
// +inf included, where f = 0 when sticky is 0 and 0 < f < 1 when it is 1 (a remainder
// cut off before; a must then have more bits than the result keeps, so that f lies below
// the rounding position). With rest non-null (and sticky 0), the difference a 2^scale
// minus the result goes to rest as a magnitude times 2^scale, and its sign to *rest_neg.
static inline TAVREL_INLINE double _tavrel_big_to_double(const _tavrel_big* a, int scale, int sticky,
                                                         _tavrel_big* rest, int* rest_neg) {
  if (rest != NULL) {
    rest->n = 0;
    *rest_neg = 0;
  }
  const int len = _tavrel_big_bitlen(a);
  if (len == 0) return 0.0;
  const int lead = scale + len - 1;  // the exponent of the leading bit
  const int keep = lead >= -1022 ? 53 : lead + 1075;  // the bits the double keeps
  // Up to keep bits the value is a double: exact (ldexp gives +inf past the range).
  if (len <= keep) return ldexp((double)_tavrel_big_bits64(a, 0), scale);
  if (keep < 0) {  // below 2^-1075, under half the smallest subnormal
    if (rest != NULL) _tavrel_big_copy(rest, a);
    return 0.0;
  }
  const int d = len - keep;  // bits dropped, at least 1
  const uint64_t m = _tavrel_big_bits64(a, d);  // the kept bits, below 2^53
  const int half = _tavrel_big_bit(a, d - 1);
  int below = sticky;
  for (int i = 0; i < ((d - 1) >> 5) && !below; ++i) below = a->w[i] != 0;
  if (!below && ((d - 1) & 31)) below = (a->w[(d - 1) >> 5] & ((UINT32_C(1) << ((d - 1) & 31)) - 1)) != 0;
  const int up = half && (below || (m & 1));
  if (rest != NULL) {
    // The rest: the bits below d, or 2^d minus them when rounded up.
    const int w = (d + 31) >> 5;
    for (int i = 0; i < w; ++i) rest->w[i] = a->w[i];
    if (d & 31) rest->w[w - 1] &= (UINT32_C(1) << (d & 31)) - 1;
    if (up) {
      uint64_t c = 1;
      for (int i = 0; i < w; ++i) {
        c += (uint32_t)~rest->w[i];
        rest->w[i] = (uint32_t)c;
        c >>= 32;
      }
      if (d & 31) rest->w[w - 1] &= (UINT32_C(1) << (d & 31)) - 1;
    }
    rest->n = w;
    _tavrel_big_trim(rest);
    *rest_neg = up;
  }
  return ldexp((double)(m + (uint64_t)up), scale + d);  // m + up <= 2^53: exact, or +inf
}

// Writes the decimal digits of a into out, most significant first, without leading zeros
// and without a NUL ("" for zero), and returns their count; cap + 1 when there are more
// than cap (out then holds no meaningful text). a is consumed.
static inline int _tavrel_big_to_decimal(_tavrel_big* a, char* out, int cap) {
  int len = 0;
  while (a->n > 0) {  // nine digits at a time, least significant first
    uint32_t chunk = _tavrel_big_div_small(a, 1000000000u);
    const int top = a->n == 0;  // the leading chunk: no leading zeros
    for (int i = 0; i < 9 && (!top || chunk != 0); ++i, chunk /= 10) {
      if (len == cap) return cap + 1;
      out[len++] = (char)('0' + chunk % 10);
    }
  }
  for (int i = 0, j = len - 1; i < j; ++i, --j) {
    const char t = out[i];
    out[i] = out[j];
    out[j] = t;
  }
  return len;
}
