"""tavrel: 128-bit double-double arithmetic module"""

from collections.abc import Iterable
from typing import Annotated, Self, SupportsComplex, SupportsFloat, SupportsIndex, overload

import numpy
import numpy.typing

__version__: str

_Real = SupportsFloat | SupportsIndex
# A Python complex, float or int (bool included) converts into a Complex128 where one
# is expected: the right operand of Complex128's operators and the Complex128
# overloads of the module functions.
_ComplexLike = Complex128 | complex | float | int
_Rows = Annotated[numpy.typing.ArrayLike, numpy.float64]

class Float128:
    """A double-double value hi + lo: about 106 bits, the exponent range of double."""

    @overload
    def __init__(self) -> None: ...
    @overload
    def __init__(self, value: _Real, /) -> None: ...
    @overload
    def __init__(self, text: str | bytes | bytearray, /) -> None: ...
    @staticmethod
    def from_hi_lo(hi: _Real, lo: _Real) -> Float128: ...
    @property
    def hi(self) -> float: ...
    @property
    def lo(self) -> float: ...
    def to_string(self) -> str: ...
    def __add__(self, other: Float128, /) -> Float128: ...
    def __sub__(self, other: Float128, /) -> Float128: ...
    def __mul__(self, other: Float128, /) -> Float128: ...
    def __truediv__(self, other: Float128, /) -> Float128: ...
    def __iadd__(self, other: Float128, /) -> Float128: ...
    def __isub__(self, other: Float128, /) -> Float128: ...
    def __imul__(self, other: Float128, /) -> Float128: ...
    def __itruediv__(self, other: Float128, /) -> Float128: ...
    def __eq__(self, other: object, /) -> bool: ...
    def __ne__(self, other: object, /) -> bool: ...
    def __lt__(self, other: Float128 | int | float, /) -> bool: ...
    def __le__(self, other: Float128 | int | float, /) -> bool: ...
    def __gt__(self, other: Float128 | int | float, /) -> bool: ...
    def __ge__(self, other: Float128 | int | float, /) -> bool: ...
    def __neg__(self) -> Float128: ...
    def __bool__(self) -> bool: ...
    def __pos__(self) -> Float128: ...
    def __abs__(self) -> Float128: ...
    def __pow__(self, other: Float128, /) -> Float128: ...
    def __ipow__(self, other: Float128, /) -> Float128: ...
    def as_integer_ratio(self) -> tuple[int, int]: ...
    def __format__(self, fmt: str, /) -> str: ...
    def __copy__(self) -> Self: ...
    def __deepcopy__(self, memo: object, /) -> Self: ...
    def __getstate__(self) -> bytes: ...
    def __setstate__(self, state: bytes | dict[str, object], /) -> None: ...
    __hash__: None  # type: ignore[assignment]

class Complex128:
    """A complex number whose parts are Float128 values."""

    @overload
    def __init__(self) -> None: ...
    @overload
    def __init__(self, real: _Real, imag: _Real = 0.0) -> None: ...
    @overload
    def __init__(self, real: Float128, imag: Float128 = ...) -> None: ...
    @overload
    def __init__(self, value: complex | SupportsComplex | _Real, /) -> None: ...
    def real(self) -> Float128: ...
    def imag(self) -> Float128: ...
    def to_string(self) -> str: ...
    def __bool__(self) -> bool: ...
    def __format__(self, fmt: str, /) -> str: ...
    def __add__(self, other: _ComplexLike, /) -> Complex128: ...
    def __sub__(self, other: _ComplexLike, /) -> Complex128: ...
    def __mul__(self, other: _ComplexLike, /) -> Complex128: ...
    def __truediv__(self, other: _ComplexLike, /) -> Complex128: ...
    def __iadd__(self, other: _ComplexLike, /) -> Complex128: ...
    def __isub__(self, other: _ComplexLike, /) -> Complex128: ...
    def __imul__(self, other: _ComplexLike, /) -> Complex128: ...
    def __itruediv__(self, other: _ComplexLike, /) -> Complex128: ...
    def __pow__(self, other: _ComplexLike | Float128, /) -> Complex128: ...
    def __neg__(self) -> Complex128: ...
    def __abs__(self) -> Float128: ...
    def __eq__(self, other: object, /) -> bool: ...
    def __ne__(self, other: object, /) -> bool: ...
    def __copy__(self) -> Self: ...
    def __deepcopy__(self, memo: object, /) -> Self: ...
    def __getstate__(self) -> bytes: ...
    def __setstate__(self, state: bytes | dict[str, object], /) -> None: ...
    __hash__: None  # type: ignore[assignment]

# begin module functions (tools/gen_function_lists.py)
@overload
def exp(x: Float128, /) -> Float128: ...  # e raised to x
@overload
def exp(z: _ComplexLike, /) -> Complex128: ...
@overload
def log(x: Float128, /) -> Float128: ...  # the natural logarithm of x
@overload
def log(z: _ComplexLike, /) -> Complex128: ...
@overload
def pow(base: Float128, exponent: Float128, /) -> Float128: ...  # base raised to exponent, as C's pow
@overload
def pow(z: _ComplexLike, w: _ComplexLike, /) -> Complex128: ...
@overload
def pow(z: _ComplexLike, w: Float128, /) -> Complex128: ...
@overload
def sin(x: Float128, /) -> Float128: ...  # the sine of x (radians)
@overload
def sin(z: _ComplexLike, /) -> Complex128: ...
@overload
def cos(x: Float128, /) -> Float128: ...  # the cosine of x (radians)
@overload
def cos(z: _ComplexLike, /) -> Complex128: ...
@overload
def tan(x: Float128, /) -> Float128: ...  # the tangent of x (radians)
@overload
def tan(z: _ComplexLike, /) -> Complex128: ...
@overload
def sqrt(x: Float128, /) -> Float128: ...  # the square root of x
@overload
def sqrt(z: _ComplexLike, /) -> Complex128: ...
@overload
def abs(x: Float128, /) -> Float128: ...  # the absolute value of x; the modulus of a complex z
@overload
def abs(z: _ComplexLike, /) -> Float128: ...
def floor(x: Float128, /) -> Float128: ...  # the largest integer not above x
def ceil(x: Float128, /) -> Float128: ...  # the smallest integer not below x
def trunc(x: Float128, /) -> Float128: ...  # x rounded toward zero to an integer
def round(x: Float128, /) -> Float128: ...  # the nearest integer to x, halves away from zero
@overload
def sinh(x: Float128, /) -> Float128: ...  # the hyperbolic sine of x
@overload
def sinh(z: _ComplexLike, /) -> Complex128: ...
@overload
def cosh(x: Float128, /) -> Float128: ...  # the hyperbolic cosine of x
@overload
def cosh(z: _ComplexLike, /) -> Complex128: ...
@overload
def tanh(x: Float128, /) -> Float128: ...  # the hyperbolic tangent of x
@overload
def tanh(z: _ComplexLike, /) -> Complex128: ...
@overload
def atan(x: Float128, /) -> Float128: ...  # the arctangent of x, in [-pi/2, pi/2]
@overload
def atan(z: _ComplexLike, /) -> Complex128: ...
def atan2(y: Float128, x: Float128, /) -> Float128: ...  # the angle of the point (x, y), in [-pi, pi]
@overload
def asin(x: Float128, /) -> Float128: ...  # the arcsine of x, in [-pi/2, pi/2]
@overload
def asin(z: _ComplexLike, /) -> Complex128: ...
@overload
def acos(x: Float128, /) -> Float128: ...  # the arccosine of x, in [0, pi]
@overload
def acos(z: _ComplexLike, /) -> Complex128: ...
def log2(x: Float128, /) -> Float128: ...  # the base-2 logarithm of x
@overload
def log10(x: Float128, /) -> Float128: ...  # the base-10 logarithm of x
@overload
def log10(z: _ComplexLike, /) -> Complex128: ...
def exp2(x: Float128, /) -> Float128: ...  # 2 raised to x
def exp10(x: Float128, /) -> Float128: ...  # 10 raised to x
def fmod(a: Float128, b: Float128, /) -> Float128: ...  # the exact remainder of a / b, with the sign of a
def isnan(x: Float128, /) -> bool: ...  # whether x is NaN (its hi half)
def isinf(x: Float128, /) -> bool: ...  # whether x is infinite (its hi half)
def copysign(x: Float128, y: Float128, /) -> Float128: ...  # |x| with the sign of y
def signbit(x: Float128, /) -> bool: ...  # whether the sign bit of x (its hi half) is set
def fmin(x: Float128, y: Float128, /) -> Float128: ...  # the smaller of x and y, a NaN counting as missing
def fmax(x: Float128, y: Float128, /) -> Float128: ...  # the larger of x and y, a NaN counting as missing
def fdim(x: Float128, y: Float128, /) -> Float128: ...  # x - y when x > y, else +0
def nextafter(x: Float128, y: Float128, /) -> Float128: ...  # the neighbour of x toward y on the 107-bit grid
def log1p(x: Float128, /) -> Float128: ...  # ln(1 + x), accurate for tiny x
def erf(x: Float128, /) -> Float128: ...  # the error function of x
def erfc(x: Float128, /) -> Float128: ...  # the complementary error function of x, 1 - erf x
def expm1(x: Float128, /) -> Float128: ...  # e^x - 1, accurate for tiny x
@overload
def asinh(x: Float128, /) -> Float128: ...  # the inverse hyperbolic sine of x
@overload
def asinh(z: _ComplexLike, /) -> Complex128: ...
@overload
def acosh(x: Float128, /) -> Float128: ...  # the inverse hyperbolic cosine of x, x >= 1
@overload
def acosh(z: _ComplexLike, /) -> Complex128: ...
@overload
def atanh(x: Float128, /) -> Float128: ...  # the inverse hyperbolic tangent of x, |x| < 1
@overload
def atanh(z: _ComplexLike, /) -> Complex128: ...
def cbrt(x: Float128, /) -> Float128: ...  # the real cube root of x
def hypot(x: Float128, y: Float128, /) -> Float128: ...  # sqrt(x^2 + y^2), its squares never overflowing
def frexp(x: Float128, /) -> tuple[Float128, int]: ...  # (m, e) with x = m 2^e, m's hi in [0.5, 1)
def ldexp(x: Float128, n: int, /) -> Float128: ...  # x times 2 to the int n
def remainder(x: Float128, y: Float128, /) -> Float128: ...  # x - n y, n nearest x / y (ties to even)
def remquo(x: Float128, y: Float128, /) -> tuple[Float128, int]: ...  # (remainder, n's low 3 bits, signed)
def sincos(x: Float128, /) -> tuple[Float128, Float128]: ...  # (sin x, cos x): their bits, by one reduction
def fma(a: Float128, b: Float128, c: Float128, /) -> Float128: ...  # a b + c rounded once to the nearest pair
def nroot(x: Float128, n: int, /) -> Float128: ...  # the real n-th root of x (of x's sign for odd n)
def polar(z: _ComplexLike, /) -> tuple[Float128, Float128]: ...  # (abs z, arg z in [-pi, pi]), as cmath.polar
def rect(r: Float128, phi: Float128, /) -> Complex128: ...  # r (cos phi + i sin phi), as cmath.rect
def modf(x: Float128, /) -> tuple[Float128, Float128]: ...  # x's fraction and integral part, with x's sign
@overload
def arg(x: Float128, /) -> Float128: ...  # the angle of z, in [-pi, pi]; of a real x, 0 or pi by its sign
@overload
def arg(z: _ComplexLike, /) -> Float128: ...
@overload
def conj(x: Float128, /) -> Float128: ...  # the complex conjugate re - i im of z; a real x itself
@overload
def conj(z: _ComplexLike, /) -> Complex128: ...
@overload
def proj(x: Float128, /) -> Float128: ...  # z, or +inf + i0 (signed as im) for an infinite part (real x: x)
@overload
def proj(z: _ComplexLike, /) -> Complex128: ...
def tgamma(x: Float128, /) -> Float128: ...  # the gamma function of x
def lgamma(x: Float128, /) -> Float128: ...  # the natural logarithm of the absolute value of gamma(x)
def abs_sqr(z: _ComplexLike, /) -> Float128: ...  # re^2 + im^2 of a complex z

# end module functions

pi: Float128
e: Float128
sqrt2: Float128
ln2: Float128

# begin array functions (tools/gen_function_lists.py)
def add_arrays(a: _Rows, b: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise addition of (N, 2) arrays"""

def sub_arrays(a: _Rows, b: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise subtraction of (N, 2) arrays"""

def mul_arrays(a: _Rows, b: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise multiplication of (N, 2) arrays"""

def div_arrays(a: _Rows, b: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise division of (N, 2) arrays"""

def exp_arrays(a: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise exp of (N, 2) arrays"""

def log_arrays(a: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise log of (N, 2) arrays"""

def pow_arrays(a: _Rows, b: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise pow(a, b) of (N, 2) arrays"""

def sin_arrays(a: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise sin of (N, 2) arrays"""

def cos_arrays(a: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise cos of (N, 2) arrays"""

def tan_arrays(a: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise tan of (N, 2) arrays"""

def sqrt_arrays(a: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise sqrt of (N, 2) arrays"""

def abs_arrays(a: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise abs of (N, 2) arrays"""

def neg_arrays(a: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise negation of (N, 2) arrays (both halves' signs flipped, as -x)"""

def floor_arrays(a: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise floor of (N, 2) arrays"""

def ceil_arrays(a: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise ceil of (N, 2) arrays"""

def trunc_arrays(a: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise trunc of (N, 2) arrays"""

def round_arrays(a: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise round of (N, 2) arrays (halves away from zero, as round)"""

def sinh_arrays(a: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise sinh of (N, 2) arrays"""

def cosh_arrays(a: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise cosh of (N, 2) arrays"""

def tanh_arrays(a: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise tanh of (N, 2) arrays"""

def atan_arrays(a: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise atan of (N, 2) arrays"""

def atan2_arrays(a: _Rows, b: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise atan2(a, b) of (N, 2) arrays (a the y, b the x coordinates)"""

def asin_arrays(a: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise asin of (N, 2) arrays"""

def acos_arrays(a: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise acos of (N, 2) arrays"""

def log2_arrays(a: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise log2 of (N, 2) arrays"""

def log10_arrays(a: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise log10 of (N, 2) arrays"""

def exp2_arrays(a: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise exp2 of (N, 2) arrays"""

def exp10_arrays(a: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise exp10 of (N, 2) arrays"""

def fmod_arrays(a: _Rows, b: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise fmod(a, b) of (N, 2) arrays"""

def isnan_arrays(a: _Rows, /) -> numpy.typing.NDArray[numpy.bool_]:
    """element-wise isnan of (N, 2) arrays, as an (N,) bool array"""

def isinf_arrays(a: _Rows, /) -> numpy.typing.NDArray[numpy.bool_]:
    """element-wise isinf of (N, 2) arrays, as an (N,) bool array"""

def copysign_arrays(a: _Rows, b: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise copysign(a, b) of (N, 2) arrays"""

def signbit_arrays(a: _Rows, /) -> numpy.typing.NDArray[numpy.bool_]:
    """element-wise signbit of (N, 2) arrays, as an (N,) bool array"""

def fmin_arrays(a: _Rows, b: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise fmin(a, b) of (N, 2) arrays"""

def fmax_arrays(a: _Rows, b: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise fmax(a, b) of (N, 2) arrays"""

def fdim_arrays(a: _Rows, b: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise fdim(a, b) of (N, 2) arrays"""

def nextafter_arrays(a: _Rows, b: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise nextafter(a, b) of (N, 2) arrays"""

def log1p_arrays(a: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise log1p of (N, 2) arrays"""

def erf_arrays(a: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise erf of (N, 2) arrays"""

def erfc_arrays(a: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise erfc of (N, 2) arrays"""

def expm1_arrays(a: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise expm1 of (N, 2) arrays"""

def asinh_arrays(a: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise asinh of (N, 2) arrays"""

def acosh_arrays(a: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise acosh of (N, 2) arrays"""

def atanh_arrays(a: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise atanh of (N, 2) arrays"""

def cbrt_arrays(a: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise cbrt of (N, 2) arrays"""

def hypot_arrays(a: _Rows, b: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise hypot(a, b) of (N, 2) arrays"""

def frexp_arrays(
    a: _Rows, /
) -> tuple[numpy.typing.NDArray[numpy.float64], numpy.typing.NDArray[numpy.int32]]:
    """element-wise frexp of (N, 2) arrays: the fractions and an (N,) int32 array of the exponents"""

def ldexp_arrays(a: _Rows, n: int | numpy.typing.ArrayLike, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise ldexp(a, n) of (N, 2) arrays, n an int or an (N,) int array"""

def remainder_arrays(a: _Rows, b: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise remainder(a, b) of (N, 2) arrays (IEEE's)"""

def sincos_arrays(
    a: _Rows, /
) -> tuple[numpy.typing.NDArray[numpy.float64], numpy.typing.NDArray[numpy.float64]]:
    """element-wise sincos of (N, 2) arrays: the sines and the cosines"""

def fma_arrays(a: _Rows, b: _Rows, c: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise fma(a, b, c) of (N, 2) arrays"""

def nroot_arrays(a: _Rows, n: int | numpy.typing.ArrayLike, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise nroot(a, n) of (N, 2) arrays, n an int or an (N,) int array"""

def modf_arrays(
    a: _Rows, /
) -> tuple[numpy.typing.NDArray[numpy.float64], numpy.typing.NDArray[numpy.float64]]:
    """element-wise modf of (N, 2) arrays: the fractional parts and the integral parts"""

def tgamma_arrays(a: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise tgamma of (N, 2) arrays"""

def lgamma_arrays(a: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """element-wise lgamma of (N, 2) arrays"""

# end array functions

def set_num_threads(n: int) -> None:
    """the number of threads the array functions use from now on (1 keeps every call on the calling thread); results are the same bits for any count"""

def get_num_threads() -> int:
    """the number of threads the array functions use: set_num_threads, else the environment variable TAVREL_NUM_THREADS (read at first use), else the cores this process may run on"""

SUM_BLOCK_ROWS: int

def sum_arrays(a: _Rows, /) -> Float128:
    """the sum of the rows of an (N, 2) array as a Float128, the same bits for any thread count; sum_arrays(x) == sum_arrays(sum_blocks(x))"""

def dot_arrays(a: _Rows, b: _Rows, /) -> Float128:
    """the sum of the row products of two (N, 2) arrays as a Float128; dot_arrays(x, y) == sum_arrays(dot_blocks(x, y))"""

def sum_blocks(a: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """the sums of the blocks of SUM_BLOCK_ROWS rows of an (N, 2) array, as a (ceil(N / SUM_BLOCK_ROWS), 2) array"""

def dot_blocks(a: _Rows, b: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """the row-product sums of the blocks of SUM_BLOCK_ROWS rows of two (N, 2) arrays, as a (ceil(N / SUM_BLOCK_ROWS), 2) array"""

def from_float64(a: numpy.typing.ArrayLike, /) -> numpy.typing.NDArray[numpy.float64]:
    """(N,) float64 values -> an (N, 2) array of rows (x, 0.0), each exactly the double"""

def to_float64(a: _Rows, /) -> numpy.typing.NDArray[numpy.float64]:
    """an (N, 2) array -> the (N,) float64 array of the nearest double of each row (hi + lo rounded once; hi itself when it is not finite or lo is zero)"""

def from_strings(
    texts: Iterable[str | bytes | bytearray] | numpy.typing.NDArray[numpy.str_], /
) -> numpy.typing.NDArray[numpy.float64]:
    """a sequence or NumPy array of str -> an (N, 2) array, each row as Float128(text); the first bad entry raises ValueError (or TypeError) naming its index and text"""

def to_strings(x: _Rows, digits: int = 32) -> numpy.typing.NDArray[numpy.str_]:
    """an (N, 2) array -> a NumPy array of str, each the text of Float128.to_string (digits = 32) or with digits significant digits (1 to 60)"""
