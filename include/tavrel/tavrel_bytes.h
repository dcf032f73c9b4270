// tavrel_bytes.h — the 16-byte form of a double-double, behind tavrel_to_bytes and
// tavrel_from_bytes (tavrel_io.h): hi then lo, each the 8 bytes of a binary64 in host
// byte order. Copied as they are (NaN payloads, signed zeros, unnormalised pairs
// survive); no alignment needed. Relies on tavrel.h alone.
#pragma once

#include <stdint.h>
#include <string.h>

#include "tavrel.h"

// Writes the 16 bytes of x to out[0..15], out non-null.
static inline void _tavrel_bytes_store(uint8_t* out, tavrel x) {
  double hi, lo;
  tavrel_extract(x, &hi, &lo);
  memcpy(out, &hi, 8);
  memcpy(out + 8, &lo, 8);
}

// The pair stored in the 16 bytes at in[0..15], in non-null, packed unchanged.
static inline tavrel _tavrel_bytes_load(const uint8_t* in) {
  double hi, lo;
  memcpy(&hi, in, 8);
  memcpy(&lo, in + 8, 8);
  return tavrel_from_hi_lo(hi, lo);
}
