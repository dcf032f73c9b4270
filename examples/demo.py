"""tavrel at work: double-double arithmetic on NumPy (N, 2) arrays of (hi, lo) rows."""

from fractions import Fraction

import numpy as np

import tavrel


def as_rows(values):
    """Doubles as (N, 2) double-double rows with zero low halves."""
    return np.column_stack([np.asarray(values, dtype=np.float64), np.zeros(len(values))])


def main():
    print(tavrel.__doc__)
    one = as_rows([1.0])
    third = tavrel.div_arrays(one, as_rows([3.0]))
    print("1/3 as (hi, lo):", third[0].tolist())
    back = tavrel.mul_arrays(third, as_rows([3.0]))
    print("(1/3)*3 as (hi, lo):", back[0].tolist())

    # 1 + 1e-20 - 1: float64 loses the 1e-20, a double-double keeps it.
    tiny = as_rows([1e-20])
    kept = tavrel.sub_arrays(tavrel.add_arrays(one, tiny), one)
    print("float64:   (1 + 1e-20) - 1 =", (1.0 + 1e-20) - 1.0)
    print("tavrel:    (1 + 1e-20) - 1 =", kept[0, 0] + kept[0, 1])

    # The low half carries the rounding error of each double product.
    x = as_rows(np.linspace(0.1, 1.0, 4))
    sq = tavrel.mul_arrays(x, x)
    print("x*x rounding errors kept in lo:", sq[:, 1].tolist())

    # Scalars print with Python's format strings, correctly rounded at any precision,
    # and give their exact value as a ratio of integers.
    t = tavrel.Float128(1) / tavrel.Float128(3)
    print(f"1/3 to 40 digits: {t:.40e}")
    print(f"1/3 in a field:   [{t:^+14.6f}]")
    error = Fraction(*t.as_integer_ratio()) - Fraction(1, 3)
    print("1/3 - Fraction(1, 3):", float(error))
    if not (t * tavrel.Float128(3) - tavrel.Float128(1)):
        print("(1/3)*3 - 1 is exactly zero")


if __name__ == "__main__":
    main()
