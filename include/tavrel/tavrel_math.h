// tavrel_math.h — the elementary functions of double-double values, one header per
// family: exponential, logarithm and power; sine, cosine and tangent; their inverses;
// rounding and remainder; hyperbolic functions; the exact utilities; the parts of a value;
// the fused multiply-add; the error function and its complement; the gamma function;
// the cube root, the n-th root and the hypotenuse.
#pragma once

#include "tavrel_exp_log.h"
#include "tavrel_trig.h"
#include "tavrel_inverse_trig.h"
#include "tavrel_rounding.h"
#include "tavrel_hyperbolic.h"
#include "tavrel_exact.h"
#include "tavrel_parts.h"
#include "tavrel_fma.h"
#include "tavrel_special.h"
#include "tavrel_gamma.h"
#include "tavrel_roots.h"
