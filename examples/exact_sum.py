"""A sum that float64 gets wrong and tavrel gets right: adding 0.1 a hundred
thousand times, and a cancelling sum whose small terms float64 loses completely."""

from fractions import Fraction

import numpy as np

import tavrel
from tavrel import Float128


def repeated_tenths(n):
    """Sum of n copies of the decimal 0.1, in float64 and in double-double."""
    f = 0.0
    for _ in range(n):
        f += 0.1
    tenth = Float128("0.1")
    total = Float128()
    for _ in range(n):
        total += tenth
    return f, total


def cancelling_sum():
    """1e16 + many ones - 1e16: float64 drops each 1 against 1e16."""
    terms = [1e16] + [1.0] * 1000 + [-1e16]
    f = 0.0
    for t in terms:
        f += t
    rows = np.column_stack([terms, np.zeros(len(terms))])
    acc = np.zeros((1, 2))
    for r in rows:
        acc = tavrel.add_arrays(acc, r[None, :])
    return f, acc[0, 0] + acc[0, 1], sum(Fraction(t) for t in terms)


if __name__ == "__main__":
    f, t = repeated_tenths(100000)
    print("100000 x 0.1 in float64:", repr(f))
    print("100000 x 0.1 in tavrel: ", t)
    exact = Fraction(10000)
    error = Fraction(t.hi) + Fraction(t.lo) - exact
    print("error of float64:", float(Fraction(f) - exact))
    print("error of tavrel: ", float(error))
    f, t, exact = cancelling_sum()
    print("1e16 + 1000 ones - 1e16, float64:", f)
    print("1e16 + 1000 ones - 1e16, tavrel: ", t)
    print("exact:                           ", float(exact))
