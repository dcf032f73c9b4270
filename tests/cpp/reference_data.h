// Reader of tests/data/math_reference.txt, the reference values written offline by
// tools/gen_math_reference.py (mpmath, 320 bits; every double is a 16-hex-digit
// pattern), of the bounds of the accuracy contract (docs/accuracy.toml), and the error
// of a result against a reference in the contract's units.
#pragma once

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "test_support.h"

#ifndef TAVREL_TEST_DATA_DIR
#error "TAVREL_TEST_DATA_DIR must name the tests/data directory"
#endif
#ifndef TAVREL_TEST_CONTRACT
#error "TAVREL_TEST_CONTRACT must name docs/accuracy.toml"
#endif

namespace tavrel_test {

// One line: a tag (function or "const"/"exp_table"), a label (range or name), the
// doubles of the line in order, and the binary exponent of a final "p<e>" field.
struct reference_line {
  std::string tag, label;
  std::vector<double> values;
  int scale = 0;
};

inline std::vector<reference_line> read_reference_data(const char* file = "math_reference.txt") {
  std::ifstream in(std::string(TAVREL_TEST_DATA_DIR) + "/" + file);
  std::vector<reference_line> lines;
  std::string text;
  while (std::getline(in, text)) {
    if (text.empty() || text[0] == '#') continue;
    std::istringstream fields(text);
    reference_line line;
    fields >> line.tag >> line.label;
    std::string word;
    while (fields >> word) {
      if (word[0] == 'p')
        line.scale = std::atoi(word.c_str() + 1);
      else
        line.values.push_back(from_hex(word.c_str()));
    }
    lines.push_back(line);
  }
  return lines;
}

// The error of result against the reference (r0 + r1 + r2) 2^scale, in units of 2^-106:
// relative (|result - ref| / |ref|), or absolute where the contract says so. The result
// is scaled by 2^-scale first (exact: it moves towards 1); the difference of the leading
// halves is then exact (Sterbenz) whenever the result is anywhere near the reference.
inline double error_units(tavrel result, double r0, double r1, double r2, int scale, bool absolute) {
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
inline std::string field(const std::string& line, const std::string& key) {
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
inline std::map<std::pair<std::string, std::string>, contract_region> read_contract() {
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

// The bound of one region of the contract, in units of 2^-106 (0 and a failure when the
// contract has no such region).
inline double contract_bound(const std::string& function, const std::string& id) {
  static const auto contract = read_contract();
  const auto region = contract.find({function, id});
  EXPECT_TRUE(region != contract.end()) << "no region " << function << " " << id << " in the contract";
  return region == contract.end() ? 0.0 : region->second.bound;
}

}  // namespace tavrel_test
