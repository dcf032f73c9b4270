// tavrel_functions.h — the one list of the library's functions. The class layer's
// wrappers, the module's functions and array functions, the row kernels' tables, the type
// stub, the lists of the documentation and the lists of the tests and tools are all made
// from it (the Python tools read it through tools/function_table.py).
#pragma once

// TAVREL_FUNCTIONS(X) calls
//   X(name, args, real, complex, rows, contract, summary, array_doc, cost, params)
// once per function, in the order the module registers them:
//   name       tavrel_<name> for the real form, tavrel_complex_<name> for the complex one,
//              orv::<name>, tavrel.<name> and tavrel.<name>_arrays
//   args       the shape of the real form (of the complex form without one), by its C
//              signature, with v a value (tavrel; tavrel_complex for a complex form):
//                UNARY          v f(v x)
//                BINARY         v f(v a, v b)
//                TERNARY        v f(v a, v b, v c)
//                WITH_INT       v f(v x, int n)
//                TO_INT         v f(v x, int* n): a value and an int (frexp's exponent)
//                BINARY_TO_INT  v f(v a, v b, int* n): remquo's remainder and quotient bits
//                TO_PAIR        v f(v x, v* second), or void f(v x, v* first, v* second)
//                               (tavrel_sincos): two values
//              Above the C layer, orv::<name> has the same parameters (an int* and a
//              float128* where C has them) and returns the first result; tavrel.<name>
//              takes the ints as Python ints and returns a tuple (value, int) or
//              (value, value) where there are two results, in the C order
//   real       FUNCTION: tavrel_<name>, orv::<name> and tavrel.<name> over float128;
//              PREDICATE: the same with a truth value (int in C, bool above);
//              OPERATOR: tavrel_<name> only, the classes having the operator instead;
//              NONE: no real form
//   complex    NONE; COMPLEX: tavrel_complex_<name>, complex to complex (of two complex
//              values for a BINARY row, with a third overload of orv::<name> and
//              tavrel.<name> taking a real second argument); MODULUS:
//              tavrel_complex_<name>, complex to real; TO_REALS: complex to two reals
//              (args TO_PAIR: tavrel f(tavrel_complex z, tavrel* second)); FROM_REALS:
//              two reals to complex (args BINARY: tavrel_complex f(tavrel a, tavrel b)).
//              orv::<name> and tavrel.<name> take the complex form as a second overload,
//              after the real one
//   rows       VECTOR: tavrel.<name>_arrays over the row kernel tavrel_kernels::<name>_rows,
//              vector code at each level (a field of unary_kernels or binary_kernels; of
//              pair_kernels for a TO_PAIR row, its two results a row); SCALAR:
//              tavrel.<name>_arrays runs tavrel_<name> row by row (an int argument an
//              int or an (N,) int array, an int result an (N,) int32 array, two results
//              a tuple of arrays); NONE: no array function
//   contract   which forms have an entry in docs/accuracy.toml: REAL ([<name>]),
//              COMPLEX ([complex_<name>]), BOTH or NONE (no entry; the rounding functions
//              are exact)
//   summary    what the function returns, for the stub and the documentation lists
//   array_doc  the docstring of tavrel.<name>_arrays ("" where there is none)
//   cost       how the array function splits its rows across threads (row_cost of
//              python/array_threads.h): LIGHT, MEDIUM or HEAVY; NONE without one
//   params     the names of the parameters in the stub and the documentation, for the
//              real form ("x"; the complex form takes "z") or, without one, the complex form
//
// The VECTOR rows of each arity come in the order of the fields of unary_kernels and
// binary_kernels, whose layout callers of the kernels component rely on: a new function
// with a vector kernel goes after every VECTOR row of its arity.
#define TAVREL_FUNCTIONS(X)                                                                                  \
  X(add, BINARY, OPERATOR, NONE, VECTOR, REAL, "a + b", "element-wise addition of (N, 2) arrays", LIGHT,     \
    "a, b")                                                                                                  \
  X(sub, BINARY, OPERATOR, NONE, VECTOR, REAL, "a - b", "element-wise subtraction of (N, 2) arrays", LIGHT,  \
    "a, b")                                                                                                  \
  X(mul, BINARY, OPERATOR, NONE, VECTOR, BOTH, "a * b", "element-wise multiplication of (N, 2) arrays",      \
    LIGHT, "a, b")                                                                                           \
  X(div, BINARY, OPERATOR, NONE, VECTOR, BOTH, "a / b", "element-wise division of (N, 2) arrays", MEDIUM,    \
    "a, b")                                                                                                  \
  X(exp, UNARY, FUNCTION, COMPLEX, VECTOR, BOTH, "e raised to x", "element-wise exp of (N, 2) arrays",       \
    MEDIUM, "x")                                                                                             \
  X(log, UNARY, FUNCTION, COMPLEX, VECTOR, BOTH, "the natural logarithm of x",                               \
    "element-wise log of (N, 2) arrays", MEDIUM, "x")                                                        \
  X(pow, BINARY, FUNCTION, COMPLEX, VECTOR, BOTH, "base raised to exponent, as C's pow",                     \
    "element-wise pow(a, b) of (N, 2) arrays", MEDIUM, "base, exponent")                                     \
  X(sin, UNARY, FUNCTION, COMPLEX, VECTOR, BOTH, "the sine of x (radians)",                                  \
    "element-wise sin of (N, 2) arrays", MEDIUM, "x")                                                        \
  X(cos, UNARY, FUNCTION, COMPLEX, VECTOR, BOTH, "the cosine of x (radians)",                                \
    "element-wise cos of (N, 2) arrays", MEDIUM, "x")                                                        \
  X(tan, UNARY, FUNCTION, COMPLEX, VECTOR, BOTH, "the tangent of x (radians)",                               \
    "element-wise tan of (N, 2) arrays", MEDIUM, "x")                                                        \
  X(sqrt, UNARY, FUNCTION, COMPLEX, VECTOR, BOTH, "the square root of x",                                    \
    "element-wise sqrt of (N, 2) arrays", MEDIUM, "x")                                                       \
  X(abs, UNARY, FUNCTION, MODULUS, VECTOR, COMPLEX, "the absolute value of x; the modulus of a complex z",   \
    "element-wise abs of (N, 2) arrays", LIGHT, "x")                                                         \
  X(neg, UNARY, OPERATOR, NONE, VECTOR, NONE, "-x",                                                          \
    "element-wise negation of (N, 2) arrays (both halves' signs flipped, as -x)", LIGHT, "x")                \
  X(floor, UNARY, FUNCTION, NONE, VECTOR, NONE, "the largest integer not above x",                           \
    "element-wise floor of (N, 2) arrays", LIGHT, "x")                                                       \
  X(ceil, UNARY, FUNCTION, NONE, VECTOR, NONE, "the smallest integer not below x",                           \
    "element-wise ceil of (N, 2) arrays", LIGHT, "x")                                                        \
  X(trunc, UNARY, FUNCTION, NONE, VECTOR, NONE, "x rounded toward zero to an integer",                       \
    "element-wise trunc of (N, 2) arrays", LIGHT, "x")                                                       \
  X(round, UNARY, FUNCTION, NONE, VECTOR, NONE, "the nearest integer to x, halves away from zero",           \
    "element-wise round of (N, 2) arrays (halves away from zero, as round)", LIGHT, "x")                     \
  X(sinh, UNARY, FUNCTION, COMPLEX, VECTOR, BOTH, "the hyperbolic sine of x",                                \
    "element-wise sinh of (N, 2) arrays", MEDIUM, "x")                                                       \
  X(cosh, UNARY, FUNCTION, COMPLEX, VECTOR, BOTH, "the hyperbolic cosine of x",                              \
    "element-wise cosh of (N, 2) arrays", MEDIUM, "x")                                                       \
  X(tanh, UNARY, FUNCTION, COMPLEX, VECTOR, BOTH, "the hyperbolic tangent of x",                             \
    "element-wise tanh of (N, 2) arrays", MEDIUM, "x")                                                       \
  X(atan, UNARY, FUNCTION, COMPLEX, VECTOR, BOTH, "the arctangent of x, in [-pi/2, pi/2]",                   \
    "element-wise atan of (N, 2) arrays", MEDIUM, "x")                                                       \
  X(atan2, BINARY, FUNCTION, NONE, VECTOR, REAL, "the angle of the point (x, y), in [-pi, pi]",              \
    "element-wise atan2(a, b) of (N, 2) arrays (a the y, b the x coordinates)", MEDIUM, "y, x")              \
  X(asin, UNARY, FUNCTION, COMPLEX, VECTOR, BOTH, "the arcsine of x, in [-pi/2, pi/2]",                      \
    "element-wise asin of (N, 2) arrays", MEDIUM, "x")                                                       \
  X(acos, UNARY, FUNCTION, COMPLEX, VECTOR, BOTH, "the arccosine of x, in [0, pi]",                          \
    "element-wise acos of (N, 2) arrays", MEDIUM, "x")                                                       \
  X(log2, UNARY, FUNCTION, NONE, VECTOR, REAL, "the base-2 logarithm of x",                                  \
    "element-wise log2 of (N, 2) arrays", MEDIUM, "x")                                                       \
  X(log10, UNARY, FUNCTION, COMPLEX, VECTOR, BOTH, "the base-10 logarithm of x",                             \
    "element-wise log10 of (N, 2) arrays", MEDIUM, "x")                                                      \
  X(exp2, UNARY, FUNCTION, NONE, VECTOR, REAL, "2 raised to x", "element-wise exp2 of (N, 2) arrays",        \
    MEDIUM, "x")                                                                                             \
  X(exp10, UNARY, FUNCTION, NONE, VECTOR, REAL, "10 raised to x", "element-wise exp10 of (N, 2) arrays",     \
    MEDIUM, "x")                                                                                             \
  X(fmod, BINARY, FUNCTION, NONE, SCALAR, NONE, "the exact remainder of a / b, with the sign of a",          \
    "element-wise fmod(a, b) of (N, 2) arrays", HEAVY, "a, b")                                               \
  X(isnan, UNARY, PREDICATE, NONE, SCALAR, NONE, "whether x is NaN (its hi half)",                           \
    "element-wise isnan of (N, 2) arrays, as an (N,) bool array", LIGHT, "x")                                \
  X(isinf, UNARY, PREDICATE, NONE, SCALAR, NONE, "whether x is infinite (its hi half)",                      \
    "element-wise isinf of (N, 2) arrays, as an (N,) bool array", LIGHT, "x")                                \
  X(copysign, BINARY, FUNCTION, NONE, SCALAR, NONE, "|x| with the sign of y",                                \
    "element-wise copysign(a, b) of (N, 2) arrays", LIGHT, "x, y")                                           \
  X(signbit, UNARY, PREDICATE, NONE, SCALAR, NONE, "whether the sign bit of x (its hi half) is set",         \
    "element-wise signbit of (N, 2) arrays, as an (N,) bool array", LIGHT, "x")                              \
  X(fmin, BINARY, FUNCTION, NONE, SCALAR, NONE, "the smaller of x and y, a NaN counting as missing",         \
    "element-wise fmin(a, b) of (N, 2) arrays", LIGHT, "x, y")                                               \
  X(fmax, BINARY, FUNCTION, NONE, SCALAR, NONE, "the larger of x and y, a NaN counting as missing",          \
    "element-wise fmax(a, b) of (N, 2) arrays", LIGHT, "x, y")                                               \
  X(fdim, BINARY, FUNCTION, NONE, SCALAR, REAL, "x - y when x > y, else +0",                                 \
    "element-wise fdim(a, b) of (N, 2) arrays", LIGHT, "x, y")                                               \
  X(nextafter, BINARY, FUNCTION, NONE, SCALAR, NONE, "the neighbour of x toward y on the 107-bit grid",      \
    "element-wise nextafter(a, b) of (N, 2) arrays", LIGHT, "x, y")                                          \
  X(log1p, UNARY, FUNCTION, NONE, VECTOR, REAL, "ln(1 + x), accurate for tiny x",                            \
    "element-wise log1p of (N, 2) arrays", MEDIUM, "x")                                                      \
  X(erf, UNARY, FUNCTION, NONE, VECTOR, REAL, "the error function of x",                                     \
    "element-wise erf of (N, 2) arrays", MEDIUM, "x")                                                        \
  X(erfc, UNARY, FUNCTION, NONE, VECTOR, REAL, "the complementary error function of x, 1 - erf x",           \
    "element-wise erfc of (N, 2) arrays", MEDIUM, "x")                                                       \
  X(expm1, UNARY, FUNCTION, NONE, VECTOR, REAL, "e^x - 1, accurate for tiny x",                              \
    "element-wise expm1 of (N, 2) arrays", MEDIUM, "x")                                                      \
  X(asinh, UNARY, FUNCTION, COMPLEX, VECTOR, BOTH, "the inverse hyperbolic sine of x",                       \
    "element-wise asinh of (N, 2) arrays", MEDIUM, "x")                                                      \
  X(acosh, UNARY, FUNCTION, COMPLEX, VECTOR, BOTH, "the inverse hyperbolic cosine of x, x >= 1",             \
    "element-wise acosh of (N, 2) arrays", MEDIUM, "x")                                                      \
  X(atanh, UNARY, FUNCTION, COMPLEX, VECTOR, BOTH, "the inverse hyperbolic tangent of x, |x| < 1",           \
    "element-wise atanh of (N, 2) arrays", MEDIUM, "x")                                                      \
  X(cbrt, UNARY, FUNCTION, NONE, VECTOR, REAL, "the real cube root of x",                                    \
    "element-wise cbrt of (N, 2) arrays", MEDIUM, "x")                                                       \
  X(hypot, BINARY, FUNCTION, NONE, VECTOR, REAL, "sqrt(x^2 + y^2), its squares never overflowing",           \
    "element-wise hypot(a, b) of (N, 2) arrays", MEDIUM, "x, y")                                             \
  X(frexp, TO_INT, FUNCTION, NONE, SCALAR, NONE, "(m, e) with x = m 2^e, m's hi in [0.5, 1)",                \
    "element-wise frexp of (N, 2) arrays: the fractions and an (N,) int32 array of the exponents", LIGHT,    \
    "x")                                                                                                     \
  X(ldexp, WITH_INT, FUNCTION, NONE, SCALAR, NONE, "x times 2 to the int n",                                 \
    "element-wise ldexp(a, n) of (N, 2) arrays, n an int or an (N,) int array", LIGHT, "x, n")               \
  X(remainder, BINARY, FUNCTION, NONE, SCALAR, NONE, "x - n y, n nearest x / y (ties to even)",              \
    "element-wise remainder(a, b) of (N, 2) arrays (IEEE's)", HEAVY, "x, y")                                 \
  X(remquo, BINARY_TO_INT, FUNCTION, NONE, NONE, NONE, "(remainder, n's low 3 bits, signed)", "", NONE,      \
    "x, y")                                                                                                  \
  X(sincos, TO_PAIR, FUNCTION, NONE, VECTOR, NONE, "(sin x, cos x): their bits, by one reduction",           \
    "element-wise sincos of (N, 2) arrays: the sines and the cosines", MEDIUM, "x")                          \
  X(fma, TERNARY, FUNCTION, NONE, SCALAR, NONE, "a b + c rounded once to the nearest pair",                  \
    "element-wise fma(a, b, c) of (N, 2) arrays", HEAVY, "a, b, c")                                          \
  X(nroot, WITH_INT, FUNCTION, NONE, SCALAR, REAL, "the real n-th root of x (of x's sign for odd n)",        \
    "element-wise nroot(a, n) of (N, 2) arrays, n an int or an (N,) int array", HEAVY, "x, n")               \
  X(polar, TO_PAIR, NONE, TO_REALS, NONE, NONE, "(abs z, arg z in [-pi, pi]), as cmath.polar", "", NONE,     \
    "z")                                                                                                     \
  X(rect, BINARY, NONE, FROM_REALS, NONE, COMPLEX, "r (cos phi + i sin phi), as cmath.rect", "", NONE,       \
    "r, phi")                                                                                                \
  X(modf, TO_PAIR, FUNCTION, NONE, SCALAR, NONE, "x's fraction and integral part, with x's sign",            \
    "element-wise modf of (N, 2) arrays: the fractional parts and the integral parts", LIGHT, "x")           \
  X(arg, UNARY, FUNCTION, MODULUS, NONE, COMPLEX,                                                            \
    "the angle of z, in [-pi, pi]; of a real x, 0 or pi by its sign", "", NONE, "x")                         \
  X(conj, UNARY, FUNCTION, COMPLEX, NONE, NONE, "the complex conjugate re - i im of z; a real x itself", "", \
    NONE, "x")                                                                                               \
  X(proj, UNARY, FUNCTION, COMPLEX, NONE, NONE,                                                              \
    "z, or +inf + i0 (signed as im) for an infinite part (real x: x)", "", NONE, "x")                        \
  X(tgamma, UNARY, FUNCTION, NONE, SCALAR, REAL, "the gamma function of x",                                  \
    "element-wise tgamma of (N, 2) arrays", HEAVY, "x")                                                      \
  X(lgamma, UNARY, FUNCTION, NONE, SCALAR, REAL, "the natural logarithm of the absolute value of gamma(x)",  \
    "element-wise lgamma of (N, 2) arrays", HEAVY, "x")                                                      \
  X(abs_sqr, UNARY, NONE, MODULUS, NONE, NONE, "re^2 + im^2 of a complex z", "", NONE, "z")

// Expanding the rows of one kind. A layer pastes a row's args and rows columns onto
// TAVREL_VECTOR_ROW_ and names the macros that write its text: with
//   #define FIELD(name, args, real, complex, rows, ...)
//           TAVREL_VECTOR_ROW_##args##_##rows(UNARY_FIELD, TAVREL_SKIP, name, real)
// (one line), TAVREL_FUNCTIONS(FIELD) calls UNARY_FIELD(name, real) for each row with a
// unary vector kernel, in table order, and writes nothing for the other rows. Pasted as
// they come, args and rows are never macro-expanded on the way, so that a program's own
// macros named UNARY or NONE change nothing in the headers.
#define TAVREL_SKIP(...)
#define TAVREL_VECTOR_ROW_UNARY_VECTOR(unary, binary, name, real) unary(name, real)
#define TAVREL_VECTOR_ROW_BINARY_VECTOR(unary, binary, name, real) binary(name, real)
#define TAVREL_VECTOR_ROW_UNARY_SCALAR(unary, binary, name, real)
#define TAVREL_VECTOR_ROW_BINARY_SCALAR(unary, binary, name, real)
#define TAVREL_VECTOR_ROW_UNARY_NONE(unary, binary, name, real)
#define TAVREL_VECTOR_ROW_BINARY_NONE(unary, binary, name, real)
#define TAVREL_VECTOR_ROW_TERNARY_SCALAR(unary, binary, name, real)
#define TAVREL_VECTOR_ROW_TERNARY_NONE(unary, binary, name, real)
#define TAVREL_VECTOR_ROW_WITH_INT_SCALAR(unary, binary, name, real)
#define TAVREL_VECTOR_ROW_WITH_INT_NONE(unary, binary, name, real)
#define TAVREL_VECTOR_ROW_TO_INT_SCALAR(unary, binary, name, real)
#define TAVREL_VECTOR_ROW_TO_INT_NONE(unary, binary, name, real)
#define TAVREL_VECTOR_ROW_BINARY_TO_INT_SCALAR(unary, binary, name, real)
#define TAVREL_VECTOR_ROW_BINARY_TO_INT_NONE(unary, binary, name, real)
#define TAVREL_VECTOR_ROW_TO_PAIR_VECTOR(unary, binary, name, real)
#define TAVREL_VECTOR_ROW_TO_PAIR_SCALAR(unary, binary, name, real)
#define TAVREL_VECTOR_ROW_TO_PAIR_NONE(unary, binary, name, real)
