// The constant tables: every stored pair against its bit pattern, and the named
// constants and powers of two against their nearest double-double from mpmath.
#include <cstdint>
#include <map>
#include <string>

#include "reference_data.h"
#include "tavrel_consts.h"
#include "test_support.h"

namespace {

struct named_case {
  const char* name;  // _tavrel_<name>_raw
  const double* raw;
  uint64_t hi, lo;
};

const named_case k_named[] = {
    {"pi", _tavrel_pi_raw, 0x400921fb54442d18, 0x3ca1a62633145c07},
    {"e", _tavrel_e_raw, 0x4005bf0a8b145769, 0x3ca4d57ee2b1013a},
    {"sqrt2", _tavrel_sqrt2_raw, 0x3ff6a09e667f3bcd, 0xbc9bdd3413b26456},
    {"ln2", _tavrel_ln2_raw, 0x3fe62e42fefa39ef, 0x3c7abc9e3b39803f},
    {"ln10", _tavrel_ln10_raw, 0x40026bb1bbb55516, 0xbcaf48ad494ea3e9},
    {"pi_over_2", _tavrel_pi_over_2_raw, 0x3ff921fb54442d18, 0x3c91a62633145c07},
    {"two_over_pi", _tavrel_two_over_pi_raw, 0x3fe45f306dc9c883, 0xbc86b01ec5417056},
    {"ln2_16", _tavrel_ln2_16_raw, 0x3fa62e42fefa39ef, 0x3c3abc9e3b39803f},
};

struct pair_bits_row {
  uint64_t hi, lo;
};

const pair_bits_row k_exp_table[16] = {
    {0x3ff0000000000000, 0x0000000000000000},
    {0x3ff0b5586cf9890f, 0x3c98a62e4adc610b},
    {0x3ff172b83c7d517b, 0xbc819041b9d78a76},
    {0x3ff2387a6e756238, 0x3c99b07eb6c70573},
    {0x3ff306fe0a31b715, 0x3c86f46ad23182e4},
    {0x3ff3dea64c123422, 0x3c8ada0911f09ebc},
    {0x3ff4bfdad5362a27, 0x3c7d4397afec42e2},
    {0x3ff5ab07dd485429, 0x3c96324c054647ad},
    {0x3ff6a09e667f3bcd, 0xbc9bdd3413b26456},
    {0x3ff7a11473eb0187, 0xbc841577ee04992f},
    {0x3ff8ace5422aa0db, 0x3c96e9f156864b27},
    {0x3ff9c49182a3f090, 0x3c7c7c46b071f2be},
    {0x3ffae89f995ad3ad, 0x3c97a1cd345dcc81},
    {0x3ffc199bdd85529c, 0x3c811065895048dd},
    {0x3ffd5818dcfba487, 0x3c82ed02d75b3707},
    {0x3ffea4afa2a490da, 0xbc9e9c23179c2893},
};

const pair_bits_row k_exp_coefs[11] = {
    {0x3fe0000000000000, 0xb653025fde8531bb},
    {0x3fc5555555555555, 0x3c6555555555b8c8},
    {0x3fa5555555555555, 0x3c455555555571bf},
    {0x3f81111111111111, 0x3c011100e54660d6},
    {0x3f56c16c16c16c17, 0xbbef49f93e15ec86},
    {0x3f2a01a01a01a01b, 0xbbc078f863cf32ad},
    {0x3efa01a01a01a01a, 0x3b9b552a706e35d4},
    {0x3ec71de3a5534681, 0xbb5580dd82d70771},
    {0x3e927e4fb7769ef6, 0x3b39c5f92374b32b},
    {0x3e5ae653fcac40f5, 0x3ae64c02932a35bf},
    {0x3e21eee144f36d74, 0x3ace8dfd5acbea8d},
};

const pair_bits_row k_sin_coefs[12] = {
    {0xbfc5555555555555, 0xbc65555555555555},
    {0x3f81111111111111, 0x3c01111111111111},
    {0xbf2a01a01a01a01a, 0xbb6a01a01a1256f5},
    {0x3ec71de3a556c734, 0xbb6c154f8ddc66bb},
    {0xbe5ae64567f544e4, 0x3afc062f070f1107},
    {0x3de6124613a86d09, 0x3a8f28e0a41020d3},
    {0xbd6ae7f3e733b81f, 0xb9f42573a6729a63},
    {0x3ce952c77030ad4a, 0x398c8e6e78398bbd},
    {0xbc62f49b4680cf91, 0xb8f8ba1cd5ebc90d},
    {0x3bd71b8ef6dcadb4, 0x387aea5cbe47d097},
    {0xbb4761b83a387d2b, 0x37e8b60801d6bda3},
    {0x3ab3f3cf7b700b13, 0x375e2ebcdbb8447f},
};

const pair_bits_row k_cos_coefs[12] = {
    {0xbfe0000000000000, 0x3933145e4b37aeb8},
    {0x3fa5555555555555, 0x3c45555555555555},
    {0xbf56c16c16c16c17, 0x3bef49f49f483156},
    {0x3efa01a01a01a01a, 0x3b3a01a01a0666a2},
    {0xbe927e4fb7789f5c, 0xbb3cbbbeaae87f23},
    {0x3e21eed8eff8d898, 0xbac2aec9a31753ff},
    {0xbda93974a8c07c9d, 0xba41a706b12ac61b},
    {0x3d2ae7f3e733b81f, 0x39aeac1d34560c24},
    {0xbca6827863b8bd99, 0xb94bae99d6d02b58},
    {0x3c1e542ba401801e, 0x38ae05259ca5f76f},
    {0xbb90ce3ceebcead3, 0xb81e5a5c51979477},
    {0x3aff2cf4d8758424, 0xb79681588a0c67cb},
};

template <size_t N>
void check_table(const double (*table)[2], const pair_bits_row (&want)[N]) {
  for (size_t i = 0; i < N; ++i) {
    SCOPED_TRACE("entry " + std::to_string(i));
    EXPECT_BITS(_tavrel_from_raw(table[i]), want[i].hi, want[i].lo);
  }
}

TEST(Consts, NamedConstantsBitForBit) {
  for (const auto& c : k_named) {
    SCOPED_TRACE(c.name);
    EXPECT_BITS(_tavrel_from_raw(c.raw), c.hi, c.lo);
  }
}

TEST(Consts, TablesBitForBit) {
  {
    SCOPED_TRACE("exp_table");
    check_table(_tavrel_exp_table, k_exp_table);
  }
  {
    SCOPED_TRACE("exp_coefs_n16");
    check_table(_tavrel_exp_coefs_n16, k_exp_coefs);
  }
  {
    SCOPED_TRACE("sin_coefs_n4");
    check_table(_tavrel_sin_coefs_n4, k_sin_coefs);
  }
  {
    SCOPED_TRACE("cos_coefs_n4");
    check_table(_tavrel_cos_coefs_n4, k_cos_coefs);
  }
}

// The rounding rule hi = RN(v), lo = RN(v - hi), checked against pairs that mpmath
// rounded from 320-bit values.
TEST(Consts, NearestDoubleDoubleOfExactValues) {
  std::map<std::string, const double*> named;
  for (const auto& c : k_named) named[c.name] = c.raw;
  int n_const = 0, n_table = 0;
  for (const auto& line : read_reference_data()) {
    if (line.tag == "const") {
      SCOPED_TRACE(line.label);
      ASSERT_EQ(named.count(line.label), 1u);
      EXPECT_BITS(_tavrel_from_raw(named[line.label]), to_bits(line.values[0]), to_bits(line.values[1]));
      ++n_const;
    } else if (line.tag == "exp_table") {
      SCOPED_TRACE("2^(" + line.label + "/16)");
      EXPECT_BITS(_tavrel_from_raw(_tavrel_exp_table[std::stoi(line.label)]), to_bits(line.values[0]),
                  to_bits(line.values[1]));
      ++n_table;
    }
  }
  EXPECT_EQ(n_const, 8);
  EXPECT_EQ(n_table, 16);
}

TEST(Consts, ExactScalingsAndSharedEntries) {
  // pi/2 and (ln 2)/16 differ from pi and ln 2 only in the exponents of both halves
  EXPECT_EQ(_tavrel_pi_over_2_raw[0], _tavrel_pi_raw[0] * 0.5);
  EXPECT_EQ(_tavrel_pi_over_2_raw[1], _tavrel_pi_raw[1] * 0.5);
  EXPECT_EQ(_tavrel_ln2_16_raw[0], _tavrel_ln2_raw[0] * 0x1p-4);
  EXPECT_EQ(_tavrel_ln2_16_raw[1], _tavrel_ln2_raw[1] * 0x1p-4);
  EXPECT_BITS(_tavrel_from_raw(_tavrel_exp_table[8]), to_bits(_tavrel_sqrt2_raw[0]), to_bits(_tavrel_sqrt2_raw[1]));
  EXPECT_BITS(_tavrel_from_raw(_tavrel_exp_table[0]), 0x3ff0000000000000ull, kPosZero);
}

}  // namespace
