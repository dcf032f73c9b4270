"""Reference helpers of the tools, reused by the Python tests (tests/python/helpers.py):
bit patterns of doubles, exact values of double-double pairs (as mpmath numbers and as
fractions), the nearest pair and the three-double form of a reference value, errors in
units of 2^-106, the mpmath reference of each function of the function table, and
tools/dd_eval.cpp built from the headers and run on pairs.

A pair is a (hi, lo) tuple of floats or anything with .hi and .lo (a Float128).
"""

import math
import operator
import os
import struct
import subprocess
from fractions import Fraction

import function_table
import mpmath

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
UNIT = Fraction(1, 2**106)  # the unit of the accuracy contract's bounds


# --- bit patterns


def bits(x):
    """The 16-hex-digit bit pattern of a double."""
    return struct.pack(">d", float(x)).hex()


def from_bits(h):
    """The double of a 16-hex-digit bit pattern."""
    return struct.unpack(">d", bytes.fromhex(h))[0]


def halves(p):
    """(hi, lo) of a pair or of a Float128."""
    return (p.hi, p.lo) if hasattr(p, "hi") else (p[0], p[1])


def pair_bits(p):
    """(hi, lo) of a pair as bit patterns."""
    hi, lo = halves(p)
    return (bits(hi), bits(lo))


def pair_bytes(p):
    """hi and lo as 16 little-endian bytes, as a row of an (N, 2) float64 array holds them."""
    return struct.pack("<dd", *halves(p))


# --- exact values


def value(p):
    """hi + lo as an mpmath number (exact at the working precision of 107 bits or more,
    for halves whose exponents lie within it)."""
    hi, lo = halves(p)
    return mpmath.mpf(hi) + mpmath.mpf(lo)


def exact(p):
    """hi + lo exactly, as a Fraction (finite halves)."""
    hi, lo = halves(p)
    return Fraction(hi) + Fraction(lo)


def fraction_of(v):
    """The exact rational value of an mpmath number or of a Fraction."""
    if isinstance(v, Fraction):
        return v
    num, den = mpmath.mpf(v).as_integer_ratio()
    return Fraction(int(num), int(den))  # int(): gmpy2 gives mpz


def nearest_double(q):
    """The double nearest the rational q, ties to even (int / int rounds once); an
    infinity past the largest double."""
    try:
        return q.numerator / q.denominator
    except OverflowError:
        return math.inf if q > 0 else -math.inf


def nearest_pair(v):
    """The double-double nearest v (an mpmath number or a Fraction): hi = RN(v),
    lo = RN(v - hi), both rounded from the exact value; (+-inf, 0) past the range."""
    q = fraction_of(v)
    hi = nearest_double(q)
    if math.isinf(hi):
        return hi, 0.0
    return hi, nearest_double(q - Fraction(hi))


def triple(v):
    """v as three non-overlapping doubles r0 + r1 + r2, each the nearest double of what
    the ones before it leave (at the working precision)."""
    r0 = float(v)
    r1 = float(v - r0)
    r2 = float(v - r0 - r1)
    return (r0, r1, r2)


def scaled_triple(v):
    """(r0, r1, r2, e) with v = (r0 + r1 + r2) 2^e and 1 <= |r0| < 2, so that no part of
    the reference is lost to the subnormal range."""
    e = int(mpmath.floor(mpmath.log(abs(v), 2)))
    m = mpmath.ldexp(v, -e)
    if abs(m) >= 2:
        m, e = m / 2, e + 1
    elif abs(m) < 1:
        m, e = m * 2, e - 1
    return triple(m) + (e,)


# --- errors


def rel_error(got, want):
    """|got - want| / |want| for mpmath numbers; |got| where want is 0."""
    if want == 0:
        return abs(got)
    return abs(got - want) / abs(want)


def units(err):
    """An error (an mpmath number or a Fraction) as a float in units of 2^-106."""
    if isinstance(err, Fraction):
        return float(err / UNIT)
    return float(err * 2**106)


# --- the mpmath reference of each function


def _remainder(x, y):
    """fmod: x - trunc(x / y) y, exactly (x and y are exact binary values)."""
    q = fraction_of(x) / fraction_of(y)
    r = fraction_of(x) - math.trunc(q) * fraction_of(y)
    return mpmath.mpf(r.numerator) / r.denominator


def _grid_above(v):
    """The least value m 2^f above v with m an integer, |m| < 2^107 and f >= -1074 (the
    grid of nextafter); +inf past the largest pair."""
    largest = mpmath.mpf(1.7976931348623157e308) + mpmath.ldexp(2**53 - 1, 917)
    if v >= largest:
        return mpmath.inf
    if v == 0:
        f = -1074
    else:
        a = abs(v)
        _, e = mpmath.frexp(a)  # a = m 2^e, m in [1/2, 1)
        binade = e - 1
        if v < 0 and a == mpmath.ldexp(1, binade):
            binade -= 1  # the values just above v are below |v| in magnitude
        f = max(binade - 106, -1074)
    q = mpmath.ldexp(1, f)
    return (mpmath.floor(v / q) + 1) * q


def _nextafter(x, y):
    if mpmath.isnan(x) or mpmath.isnan(y):
        return mpmath.nan
    if x == y:
        return y
    return _grid_above(x) if y > x else -_grid_above(-x)


def _remquo(x, y):
    """The IEEE remainder x - n y (n nearest x / y, ties to even) exactly, and n's low three
    bits with the sign of x / y."""
    q = fraction_of(x) / fraction_of(y)
    n = round(q)
    r = fraction_of(x) - n * fraction_of(y)
    bits3 = abs(n) % 8
    return mpmath.mpf(r.numerator) / r.denominator, -bits3 if q < 0 else bits3


def _nroot(x, n):
    if n == 0 or (x < 0 and n % 2 == 0):
        return mpmath.nan
    return (-1 if x < 0 else 1) * mpmath.power(abs(x), mpmath.mpf(1) / n)


def _trunc(x):
    return mpmath.floor(x) if x >= 0 else mpmath.ceil(x)


# The real form of every function of the table (and the operations with a double).
REAL = {
    "add": lambda x, y: x + y,
    "sub": lambda x, y: x - y,
    "mul": lambda x, y: x * y,
    "div": lambda x, y: x / y,
    "exp": mpmath.exp,
    "exp2": lambda x: mpmath.power(2, x),
    "exp10": lambda x: mpmath.power(10, x),
    "log": mpmath.log,
    "pow": mpmath.power,
    "sin": mpmath.sin,
    "cos": mpmath.cos,
    "tan": mpmath.tan,
    "sqrt": mpmath.sqrt,
    "abs": abs,
    "neg": lambda x: -x,
    "floor": mpmath.floor,
    "ceil": mpmath.ceil,
    "trunc": lambda x: mpmath.floor(x) if x >= 0 else mpmath.ceil(x),
    "round": lambda x: mpmath.floor(x + mpmath.mpf(0.5)) if x >= 0 else -mpmath.floor(-x + mpmath.mpf(0.5)),
    "sinh": mpmath.sinh,
    "cosh": mpmath.cosh,
    "tanh": mpmath.tanh,
    "atan": mpmath.atan,
    "atan2": mpmath.atan2,
    "asin": mpmath.asin,
    "acos": mpmath.acos,
    "log2": lambda x: mpmath.log(x, 2),
    "log10": mpmath.log10,
    "log1p": mpmath.log1p,
    "expm1": mpmath.expm1,
    "asinh": mpmath.asinh,
    "acosh": mpmath.acosh,
    "atanh": mpmath.atanh,
    "fmod": _remainder,
    "isnan": mpmath.isnan,
    "isinf": mpmath.isinf,
    "copysign": lambda x, y: mpmath.fabs(x) if y >= 0 else -mpmath.fabs(x),
    "signbit": lambda x: x < 0,
    "fmin": min,
    "fmax": max,
    "fdim": lambda x, y: x - y if x > y else mpmath.mpf(0),
    "nextafter": _nextafter,
    "erf": mpmath.erf,
    "erfc": mpmath.erfc,
    "cbrt": lambda x: mpmath.cbrt(x) if x >= 0 else -mpmath.cbrt(-x),
    "hypot": mpmath.hypot,
    # The other shapes: an int argument as a Python int, two results as a tuple.
    "frexp": lambda x: (x, 0) if x == 0 or not mpmath.isfinite(x) else tuple(mpmath.frexp(x)),
    "ldexp": mpmath.ldexp,
    "modf": lambda x: (x - _trunc(x), _trunc(x)),
    "remainder": lambda x, y: _remquo(x, y)[0],
    "remquo": _remquo,
    "sincos": lambda x: (mpmath.sin(x), mpmath.cos(x)),
    "fma": lambda a, b, c: a * b + c,
    "nroot": lambda x, n: _nroot(x, int(n)),
    "arg": lambda x: mpmath.pi if x < 0 else mpmath.mpf(0),  # of x + i0; -0 (pi) is not an mpf
    "conj": lambda x: x,
    "proj": lambda x: mpmath.inf if mpmath.isinf(x) else x,
    "tgamma": mpmath.gamma,
    "lgamma": lambda x: mpmath.re(mpmath.loggamma(x)),
    "add_d": lambda x, d: x + d,
    "mul_d": lambda x, d: x * d,
    "div_d": lambda x, d: x / d,
}

# The complex form of every function of the table that has one.
COMPLEX = {
    "mul": lambda a, b: a * b,
    "div": lambda a, b: a / b,
    "sin": mpmath.sin,
    "cos": mpmath.cos,
    "tan": mpmath.tan,
    "abs": abs,
    "sinh": mpmath.sinh,
    "cosh": mpmath.cosh,
    "tanh": mpmath.tanh,
    "abs_sqr": lambda z: z.real**2 + z.imag**2,
    "polar": lambda z: (abs(z), mpmath.atan2(z.imag, z.real)),
    "rect": lambda r, phi: mpmath.mpc(r * mpmath.cos(phi), r * mpmath.sin(phi)),
    "exp": mpmath.exp,
    "log": mpmath.log,
    "pow": mpmath.power,
    "sqrt": mpmath.sqrt,
    "log10": mpmath.log10,
    "arg": mpmath.arg,
    "conj": mpmath.conj,
    "proj": lambda z: mpmath.mpc(mpmath.inf, 0) if mpmath.isinf(z.real) or mpmath.isinf(z.imag) else z,
    "asin": mpmath.asin,
    "acos": mpmath.acos,
    "atan": mpmath.atan,
    "asinh": mpmath.asinh,
    "acosh": mpmath.acosh,
    "atanh": mpmath.atanh,
}


def _check_references():
    """Every form of every function of the table has its reference here."""
    table = function_table.FUNCTIONS
    real = {f.name for f in table if f.real != "NONE"}
    complex_ = {f.name for f in table if f.complex != "NONE" or f.contract in ("COMPLEX", "BOTH")}
    missing = sorted(real - set(REAL)) + sorted("complex " + n for n in complex_ - set(COMPLEX))
    if missing:
        raise ValueError(f"no mpmath reference in tools/reference.py for {missing}")


_check_references()


def reference(name, *args):
    """The function name of the table at the exact values args (mpmath numbers)."""
    return REAL[name](*args)


def complex_reference(name, *args):
    """The complex form of the function name at args (mpmath complex numbers)."""
    return COMPLEX[name](*args)


# Python's spelling of the rows whose real form is an operator.
_OPERATORS = {"add": operator.add, "sub": operator.sub, "mul": operator.mul, "div": operator.truediv}
_OPERATORS["neg"] = operator.neg


def module_form(name):
    """The module's callable for the function name of the table, for Float128 and
    Complex128 alike: tavrel.<name>, or the operator where the table's real form is one."""
    if function_table.by_name(name).real == "OPERATOR":
        return _OPERATORS[name]
    import tavrel  # only the tools that measure the module need it

    return getattr(tavrel, name)


# --- tools/dd_eval.cpp


def dd_eval():
    """The path of tools/dd_eval.cpp built into build/ from the headers of include/,
    built again when it or a header it reads is newer."""
    exe = os.path.join(ROOT, "build", "dd_eval")
    src = os.path.join(ROOT, "tools", "dd_eval.cpp")
    deps = [src]
    for folder in (os.path.join(ROOT, "include", "tavrel"), os.path.join(ROOT, "tests", "support")):
        deps += [os.path.join(folder, f) for f in os.listdir(folder)]
    if not os.path.exists(exe) or os.path.getmtime(exe) < max(os.path.getmtime(d) for d in deps):
        os.makedirs(os.path.dirname(exe), exist_ok=True)
        flags = ["-std=c++17", "-O2", "-Wall", "-Wextra", "-Werror", "-ffp-contract=off", "-fno-fast-math"]
        flags += ["-msse2", "-mfpmath=sse", "-I" + os.path.join(ROOT, "include")]
        subprocess.run(["g++", *flags, src, "-o", exe], check=True)
    return exe


def evaluate(calls):
    """calls: (function name, [pairs]) each; returns the result pairs of dd_eval."""
    text = "".join(name + "".join(" %s %s" % pair_bits(p) for p in args) + "\n" for name, args in calls)
    out = subprocess.run([dd_eval()], input=text, capture_output=True, text=True, check=True).stdout
    return [tuple(from_bits(w) for w in line.split()) for line in out.splitlines()]
