// fuzz_bytes.cpp — libFuzzer target for the 16-byte form: any 16 bytes read with
// tavrel_from_bytes from an odd address give hi and lo with exactly those bits, and
// tavrel_to_bytes writes them back bit for bit into exactly 16 bytes at any offset
// (AddressSanitizer checks both bounds). Byte 16, when present, picks the offset.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz_support.h"
#include "tavrel/tavrel_io.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 16) return 0;
  uint8_t* in = static_cast<uint8_t*>(std::malloc(17));
  std::memcpy(in + 1, data, 16);
  tavrel x = tavrel_from_bytes(in + 1);
  std::free(in);

  uint64_t want_hi, want_lo;
  std::memcpy(&want_hi, data, 8);
  std::memcpy(&want_lo, data + 8, 8);
  if (to_bits(hi_of(x)) != want_hi || to_bits(lo_of(x)) != want_lo)
    fail("from_bytes changed the bits", hex_pair(hi_of(x), lo_of(x)));

  size_t offset = size > 16 ? data[16] % 16 : 0;
  uint8_t* out = static_cast<uint8_t*>(std::malloc(offset + 16));
  tavrel_to_bytes(out + offset, x);
  if (std::memcmp(out + offset, data, 16) != 0)
    fail("to_bytes(from_bytes(b)) differs from b", hex_pair(hi_of(x), lo_of(x)));
  std::free(out);

  tavrel_to_bytes(nullptr, x);  // writes nothing
  tavrel zero = tavrel_from_bytes(nullptr);
  if (to_bits(hi_of(zero)) != 0 || to_bits(lo_of(zero)) != 0)
    fail("from_bytes(NULL) is not (+0, +0)", hex_pair(hi_of(zero), lo_of(zero)));
  return 0;
}
