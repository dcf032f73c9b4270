// Accuracy of the elementary functions against mpmath references at 320 bits: the
// largest error over each range of tests/data/math_reference.txt must stay within the
// bound that docs/accuracy.toml, the accuracy contract, gives that range. The figures
// found are printed and recorded as test properties.
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <fstream>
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

// The error of result against the reference (r0 + r1 + r2) 2^scale, in units of 2^-106:
// relative (|result - ref| / |ref|), or absolute where the contract says so. The result
// is scaled by 2^-scale first (exact: it moves towards 1); the difference of the leading
// halves is then exact (Sterbenz) whenever the result is anywhere near the reference.
double error_units(tavrel result, double r0, double r1, double r2, int scale, bool absolute) {
  const tavrel scaled =
      tavrel_from_hi_lo(std::ldexp(hi_of(result), -scale), std::ldexp(lo_of(result), -scale));
  const tavrel d = tavrel_sub(scaled, tavrel_from_hi_lo(r0, r1));
  const double err = (hi_of(d) + lo_of(d)) - r2;
  if (std::isnan(err)) return INFINITY;
  return absolute ? std::ldexp(std::fabs(err), scale + 106) : std::ldexp(std::fabs(err / r0), 106);
}

// A region of the accuracy contract: its bound in units of 2^-106 and whether the error
// there is absolute.
struct contract_region {
  double bound = 0.0;
  bool absolute = false;
};

// The value of key = "text" or key = number on a line of docs/accuracy.toml; empty when
// the line has no such key.
std::string field(const std::string& line, const std::string& key) {
  size_t at = 0;
  while ((at = line.find(key, at)) != std::string::npos) {
    const bool word_start = at == 0 || !(std::isalnum((unsigned char)line[at - 1]) || line[at - 1] == '_');
    size_t p = at + key.size();
    while (p < line.size() && line[p] == ' ') ++p;
    if (word_start && p < line.size() && line[p] == '=') {
      ++p;
      while (p < line.size() && line[p] == ' ') ++p;
      if (p < line.size() && line[p] == '"') return line.substr(p + 1, line.find('"', p + 1) - p - 1);
      const size_t end = line.find_first_of(",}", p);
      return line.substr(p, end == std::string::npos ? std::string::npos : end - p);
    }
    at += key.size();
  }
  return "";
}

// The regions of docs/accuracy.toml by (function, id). The file keeps each region on one
// line, { id = "...", ..., bound = N, ... }, under a [function] line; a Python test
// checks that this line form says what the TOML says.
std::map<std::pair<std::string, std::string>, contract_region> read_contract() {
  std::ifstream in(TAVREL_TEST_CONTRACT);
  EXPECT_TRUE(in.good()) << "cannot read " << TAVREL_TEST_CONTRACT;
  std::map<std::pair<std::string, std::string>, contract_region> regions;
  std::string line, function;
  while (std::getline(in, line)) {
    if (line.size() > 2 && line[0] == '[' && line.back() == ']') {
      function = line.substr(1, line.size() - 2);
      continue;
    }
    const std::string id = field(line, "id");
    if (id.empty()) continue;
    contract_region r;
    r.bound = std::strtod(field(line, "bound").c_str(), nullptr);
    r.absolute = field(line, "error") == "absolute";
    regions[{function, id}] = r;
  }
  return regions;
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
