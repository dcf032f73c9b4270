// functions.h — the real functions of the library by name, made from the function table
// (include/tavrel/tavrel_functions.h), for the programs that evaluate a function named
// in their input: the accuracy test over tests/data/math_reference.txt and tools/dd_eval.
// A row of the table with a real form that returns a value (FUNCTION or OPERATOR) is one
// entry here; a new row needs nothing in this file.
#pragma once

#include <cstring>

#include "tavrel/tavrel.h"
#include "tavrel/tavrel_functions.h"
#include "tavrel/tavrel_math.h"
#include "tavrel/tavrel_utils.h"

namespace tavrel_test {

// tavrel_<name>; a unary function ignores its second argument.
struct real_function {
  const char* name;
  int arity;
  tavrel (*call)(tavrel a, tavrel b);
};

// The table's columns after the real form (and any added later) do not matter here.
#define REAL_FUNCTION_ROW(name, args, real, ...) REAL_FUNCTION_##real##_##args(name)
#define REAL_FUNCTION_FUNCTION_UNARY(name) {#name, 1, [](tavrel a, tavrel) { return tavrel_##name(a); }},
#define REAL_FUNCTION_FUNCTION_BINARY(name) \
  {#name, 2, [](tavrel a, tavrel b) { return tavrel_##name(a, b); }},
#define REAL_FUNCTION_OPERATOR_UNARY REAL_FUNCTION_FUNCTION_UNARY
#define REAL_FUNCTION_OPERATOR_BINARY REAL_FUNCTION_FUNCTION_BINARY
#define REAL_FUNCTION_PREDICATE_UNARY(name)
#define REAL_FUNCTION_PREDICATE_BINARY(name)
#define REAL_FUNCTION_NONE_UNARY(name)
#define REAL_FUNCTION_NONE_BINARY(name)
// An int argument comes as the second argument's hi, an integer in int's range (the
// reference data write it so); the other shapes have their own tests.
#define REAL_FUNCTION_FUNCTION_WITH_INT(name) \
  {#name, 2, [](tavrel a, tavrel b) { return tavrel_##name(a, (int)_mm_cvtsd_f64(b)); }},
#define REAL_FUNCTION_FUNCTION_TERNARY(name)
#define REAL_FUNCTION_FUNCTION_TO_INT(name)
#define REAL_FUNCTION_FUNCTION_BINARY_TO_INT(name)
#define REAL_FUNCTION_FUNCTION_TO_PAIR(name)
#define REAL_FUNCTION_NONE_TO_PAIR(name)

// In the table's order.
inline constexpr real_function real_functions[] = {TAVREL_FUNCTIONS(REAL_FUNCTION_ROW)};

#undef REAL_FUNCTION_ROW
#undef REAL_FUNCTION_FUNCTION_UNARY
#undef REAL_FUNCTION_FUNCTION_BINARY
#undef REAL_FUNCTION_OPERATOR_UNARY
#undef REAL_FUNCTION_OPERATOR_BINARY
#undef REAL_FUNCTION_PREDICATE_UNARY
#undef REAL_FUNCTION_PREDICATE_BINARY
#undef REAL_FUNCTION_NONE_UNARY
#undef REAL_FUNCTION_NONE_BINARY
#undef REAL_FUNCTION_FUNCTION_TERNARY
#undef REAL_FUNCTION_FUNCTION_WITH_INT
#undef REAL_FUNCTION_FUNCTION_TO_INT
#undef REAL_FUNCTION_FUNCTION_BINARY_TO_INT
#undef REAL_FUNCTION_FUNCTION_TO_PAIR
#undef REAL_FUNCTION_NONE_TO_PAIR

// The entry named name, or nullptr.
inline const real_function* find_real_function(const char* name) {
  for (const real_function& f : real_functions)
    if (std::strcmp(f.name, name) == 0) return &f;
  return nullptr;
}

}  // namespace tavrel_test
