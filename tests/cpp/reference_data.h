// Reader of tests/data/math_reference.txt, the reference values written offline by
// tools/gen_math_reference.py (mpmath, 320 bits); every double is a 16-hex-digit pattern.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"

#ifndef TAVREL_TEST_DATA_DIR
#error "TAVREL_TEST_DATA_DIR must name the tests/data directory"
#endif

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
