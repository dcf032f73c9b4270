// The constant tables as the compiler reads them: the named constants and the powers
// of two against their nearest double-doubles from mpmath (written offline by
// tools/gen_math_reference.py), and the relations between stored pairs. The tables are
// also checked from the header text against values computed at test time
// (tests/python/test_constant_tables.py), the coefficient tables by the accuracy of
// their polynomials.
#include <cstdint>
#include <map>
#include <string>

#include "reference_data.h"
#include "tavrel/tavrel_consts.h"
#include "test_support.h"

namespace {

struct named_case {
  const char* name;  // _tavrel_<name>_raw
  const double* raw;
};

const named_case k_named[] = {
    {"pi", _tavrel_pi_raw},
    {"e", _tavrel_e_raw},
    {"sqrt2", _tavrel_sqrt2_raw},
    {"ln2", _tavrel_ln2_raw},
    {"ln10", _tavrel_ln10_raw},
    {"pi_over_2", _tavrel_pi_over_2_raw},
    {"two_over_pi", _tavrel_two_over_pi_raw},
    {"ln2_16", _tavrel_ln2_16_raw},
};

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
  EXPECT_BITS(_tavrel_from_raw(_tavrel_exp_table[8]), to_bits(_tavrel_sqrt2_raw[0]),
              to_bits(_tavrel_sqrt2_raw[1]));
  EXPECT_BITS(_tavrel_from_raw(_tavrel_exp_table[0]), 0x3ff0000000000000ull, kPosZero);
}

}  // namespace
