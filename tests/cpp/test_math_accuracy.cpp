// Accuracy of the elementary functions against mpmath references at 320 bits: the
// largest error over each range of tests/data/math_reference.txt must stay within the
// bound that docs/accuracy.toml, the accuracy contract, gives that range. The figures
// found are printed and recorded as test properties.
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include "../support/functions.h"
#include "reference_data.h"
#include "tavrel/tavrel_math.h"
#include "test_support.h"

namespace {

// The function of the table named fn at the argument pair(s) leading v.
tavrel call(const std::string& fn, const std::vector<double>& v) {
  const real_function* f = find_real_function(fn.c_str());
  if (f == nullptr) {
    ADD_FAILURE() << "no function " << fn << " in the function table";
    return tavrel_from_double(NAN);
  }
  const tavrel a = tavrel_from_hi_lo(v[0], v[1]);
  return f->call(a, f->arity == 2 ? tavrel_from_hi_lo(v[2], v[3]) : tavrel_from_double(0.0));
}

// Every range of the reference data is a region of the contract, and its largest
// error stays within the region's bound. Where a bound is far above a few units the
// algorithm itself is the limit (docs/accuracy.toml says why).
TEST(Accuracy, WithinContractOverEachRange) {
  const auto contract = read_contract();
  struct worst {
    double err = 0.0;
    int count = 0;
    std::string where;
  };
  std::map<std::pair<std::string, std::string>, worst> found;
  for (const auto& line : read_reference_data()) {
    if (line.tag == "const" || line.tag == "exp_table") continue;
    const auto key = std::make_pair(line.tag, line.label);
    const auto region = contract.find(key);
    ASSERT_TRUE(region != contract.end())
        << "no region " << line.tag << " " << line.label << " in the contract";
    const size_t n = line.values.size();
    const tavrel result = call(line.tag, line.values);
    const double err = error_units(result, line.values[n - 3], line.values[n - 2], line.values[n - 1],
                                   line.scale, region->second.absolute);
    worst& w = found[key];
    ++w.count;
    if (!(err <= w.err)) {
      w.err = err;
      char buf[160];
      std::snprintf(buf, sizeof buf, "at (%a, %a): got %s", line.values[0], line.values[1],
                    show(result).c_str());
      w.where = buf;
    }
  }
  ASSERT_FALSE(found.empty());
  for (const auto& [key, w] : found) {
    SCOPED_TRACE(key.first + " " + key.second);
    const contract_region& region = contract.at(key);
    std::printf("%-6s %-24s n=%3d  max %s error %.3g units of 2^-106 (bound %.3g)\n", key.first.c_str(),
                key.second.c_str(), w.count, region.absolute ? "absolute" : "relative", w.err, region.bound);
    ::testing::Test::RecordProperty(key.first + " " + key.second, std::to_string(w.err));
    EXPECT_GT(region.bound, 0.0);
    EXPECT_LE(w.err, region.bound) << w.where;
  }
}

}  // namespace
