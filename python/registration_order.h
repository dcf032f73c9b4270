// registration_order.h — the order in which the module registers the rows of the function
// table (tavrel/tavrel_functions.h). The insertion order of the module's attribute
// dictionary is part of its behaviour (tavrel_python.cpp), and the released module put
// its functions in two orders of its own, neither the table's (whose order is the kernel
// structs' layout): those orders are kept here, and a row added to the table since is
// registered after these, in table order. A new function needs nothing in this file.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

namespace tavrel_py {

// tavrel.<name>, the module functions, as released.
inline constexpr const char* k_released_module_functions[] = {
    "exp",  "log",   "pow",   "sin",  "cos",  "tan",   "sinh", "cosh", "tanh",  "sqrt",  "abs",    "floor",
    "ceil", "trunc", "round", "fmod", "atan", "atan2", "asin", "acos", "isnan", "isinf", "abs_sqr"};

// tavrel.<name>_arrays, the array functions, as released.
inline constexpr const char* k_released_array_functions[] = {
    "add",   "sub",  "mul",   "div",   "sin",  "cos",   "exp",  "log",   "sqrt",
    "tan",   "atan", "asin",  "acos",  "sinh", "cosh",  "tanh", "abs",   "neg",
    "floor", "ceil", "trunc", "round", "pow",  "atan2", "fmod", "isnan", "isinf"};

// The rows [first, last) in registration order: those named in released (by their member
// name) in its order, then the others in table order.
template <class Row, std::size_t N>
std::vector<const Row*> in_registration_order(const Row* first, const Row* last,
                                              const char* const (&released)[N]) {
  const auto rank = [&](const Row* row) {
    for (std::size_t i = 0; i < N; ++i)
      if (std::strcmp(released[i], row->name) == 0) return i;
    return N;
  };
  std::vector<const Row*> rows;
  for (const Row* row = first; row != last; ++row) rows.push_back(row);
  std::stable_sort(rows.begin(), rows.end(), [&](const Row* a, const Row* b) { return rank(a) < rank(b); });
  return rows;
}

}  // namespace tavrel_py
