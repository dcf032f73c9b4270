// Accuracy of the elementary functions against mpmath references at 320 bits: the
// largest relative error over each range of tests/data/math_reference.txt must stay
// within that range's budget. The figures found are printed and recorded as test
// properties.
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include "reference_data.h"
#include "tavrel_math.h"
#include "test_support.h"

namespace {

tavrel call(const std::string& fn, const std::vector<double>& v) {
  const tavrel a = tavrel_from_hi_lo(v[0], v[1]);
  if (fn == "exp") return tavrel_exp(a);
  if (fn == "log") return tavrel_log(a);
  if (fn == "sin") return tavrel_sin(a);
  if (fn == "cos") return tavrel_cos(a);
  if (fn == "tan") return tavrel_tan(a);
  if (fn == "atan") return tavrel_atan(a);
  if (fn == "asin") return tavrel_asin(a);
  if (fn == "acos") return tavrel_acos(a);
  if (fn == "sinh") return tavrel_sinh(a);
  if (fn == "cosh") return tavrel_cosh(a);
  if (fn == "tanh") return tavrel_tanh(a);
  const tavrel b = tavrel_from_hi_lo(v[2], v[3]);
  if (fn == "pow") return tavrel_pow(a, b);
  if (fn == "atan2") return tavrel_atan2(a, b);
  ADD_FAILURE() << "no function " << fn;
  return tavrel_from_double(NAN);
}

// |result - ref| / |ref| for the reference (r0 + r1 + r2) 2^scale. The result is scaled
// by 2^-scale first (exact: it moves towards 1); the difference of the leading halves is
// then exact (Sterbenz) whenever the result is anywhere near the reference.
double relative_error(tavrel result, double r0, double r1, double r2, int scale) {
  const tavrel scaled = tavrel_from_hi_lo(std::ldexp(hi_of(result), -scale), std::ldexp(lo_of(result), -scale));
  const tavrel d = tavrel_sub(scaled, tavrel_from_hi_lo(r0, r1));
  const double err = (hi_of(d) + lo_of(d)) - r2;
  if (std::isnan(err)) return INFINITY;
  return std::fabs(err / r0);
}

// Budgets: a little above the largest error found, so that a regression of the
// algorithms or of the core shows. Where a budget is far above 1e-31 the algorithm
// itself is the limit:
// - sin, cos, tan below 2^52 (2/pi) reduce with the double-double pi/2, so the absolute
//   error of r grows as |k| 2^-104; where that could pass 2^-71 relative they reduce
//   exactly;
// - e^x below about -672 has a subnormal lo half (the result is below 2^-969);
// - acos and asin near +-1 form 1 - x^2 dropping lo^2 (below 2^-78 of it), and sinh
//   and tanh just above the series threshold 1e-4 form e^x - e^-x with cancellation;
// - log near 1 and tan near its poles carry an absolute, not relative, error.
// The edge arguments once gave plainly wrong results; they stay within 2^-90.
const std::map<std::pair<std::string, std::string>, double> k_budgets = {
    {{"exp", "[-1,1]"}, 1e-31},
    {{"exp", "[-650,700]"}, 1e-29},
    {{"exp", "[-708,-650]"}, 2e-16},
    {{"log", "[0.5,2]"}, 1e-30},
    {{"log", "(0,1e300]"}, 1e-31},
    {{"pow", "b[1e-3,1e3],e[-50,50]"}, 1e-29},
    {{"sin", "[-pi/4,pi/4]"}, 1e-31},
    {{"sin", "[-100,100]"}, 1e-29},
    {{"sin", "[1e3,1e15]"}, 4.3e-22},
    {{"sin", "[2^53,2^1024)"}, 1e-30},
    {{"sin", "fixed_large"}, 1e-30},
    {{"cos", "[-pi/4,pi/4]"}, 1e-31},
    {{"cos", "[-100,100]"}, 1e-29},
    {{"cos", "[1e3,1e15]"}, 4.3e-22},
    {{"cos", "[2^53,2^1024)"}, 1e-30},
    {{"cos", "fixed_large"}, 1e-30},
    {{"tan", "[-pi/4,pi/4]"}, 1e-31},
    {{"tan", "[-100,100]"}, 1e-28},
    {{"tan", "[2^53,2^1024)"}, 1e-30},
    {{"tan", "fixed_large"}, 1e-30},
    {{"atan", "[-1,1]"}, 1e-31},
    {{"atan", "|x|[1e-10,1e10]"}, 1e-31},
    {{"atan2", "[-10,10]^2"}, 1e-31},
    {{"asin", "[-1,1]"}, 1e-31},
    {{"asin", "near+-1"}, 1e-29},
    {{"acos", "[-1,1]"}, 1e-31},
    {{"acos", "near+-1"}, 5e-24},
    {{"sinh", "[-1,1]"}, 1e-31},
    {{"sinh", "|x|[1e-4,1e-1]"}, 5e-28},
    {{"sinh", "[-650,650]"}, 1e-29},
    {{"sinh", "[-709,-650]"}, 1e-29},
    {{"sinh", "+-[709.8,710.4]"}, 1e-29},
    {{"cosh", "[-1,1]"}, 1e-31},
    {{"cosh", "[-650,650]"}, 1e-29},
    {{"cosh", "[-709,-650]"}, 1e-29},
    {{"cosh", "+-[709.8,710.4]"}, 1e-29},
    {{"tanh", "[-1,1]"}, 1e-29},
    {{"tanh", "|x|[1e-4,1e-1]"}, 5e-28},
    {{"tanh", "[-20,20]"}, 1e-31},
    {{"log", "edge"}, 8e-28},
    {{"pow", "edge"}, 8e-28},
    {{"sin", "edge"}, 8e-28},
    {{"cos", "edge"}, 8e-28},
    {{"tan", "edge"}, 8e-28},
    {{"asin", "edge"}, 8e-28},
    {{"acos", "edge"}, 8e-28},
    {{"sinh", "edge"}, 8e-28},
    {{"cosh", "edge"}, 8e-28},
    {{"atan2", "edge"}, 8e-28},
};

TEST(Accuracy, WithinBudgetOverEachRange) {
  struct worst {
    double err = 0.0;
    int count = 0;
    std::string where;
  };
  std::map<std::pair<std::string, std::string>, worst> found;
  for (const auto& line : read_reference_data()) {
    if (line.tag == "const" || line.tag == "exp_table") continue;
    const auto key = std::make_pair(line.tag, line.label);
    ASSERT_EQ(k_budgets.count(key), 1u) << "no budget for " << line.tag << " " << line.label;
    const size_t n = line.values.size();
    const tavrel result = call(line.tag, line.values);
    const double err = relative_error(result, line.values[n - 3], line.values[n - 2], line.values[n - 1], line.scale);
    worst& w = found[key];
    ++w.count;
    if (!(err <= w.err)) {
      w.err = err;
      char buf[160];
      std::snprintf(buf, sizeof buf, "at (%a, %a): got %s", line.values[0], line.values[1], show(result).c_str());
      w.where = buf;
    }
  }
  for (const auto& [key, budget] : k_budgets) {
    SCOPED_TRACE(key.first + " " + key.second);
    const auto it = found.find(key);
    ASSERT_TRUE(it != found.end()) << "no reference values";
    const worst& w = it->second;
    std::printf("%-6s %-24s n=%3d  max relative error %.2e\n", key.first.c_str(), key.second.c_str(), w.count,
                w.err);
    ::testing::Test::RecordProperty(key.first + " " + key.second, std::to_string(w.err));
    EXPECT_LE(w.err, budget) << w.where;
  }
}

}  // namespace
