#!/usr/bin/env python3
"""Prints the power-of-ten tables of include/tavrel_io.h as C++17 hex-float rows.

Row k of the positive table is 10^k and row k of the negative table 10^-k, k = 0..308,
each as the nearest double-double: hi = RN(10^k), lo = RN(10^k - hi), ties to even,
both rounded from the exact rational value (so rows that a double holds exactly get
lo = 0, and the subnormal 10^-308 gets its own correctly rounded lo).

Usage: python3 tools/gen_pow10.py > /tmp/rows.txt   (then paste into the header)
"""
from fractions import Fraction

ROWS = 309


def nearest_double(q):
    # int / int true division rounds correctly, subnormals included
    return q.numerator / q.denominator


def dd_pair(q):
    hi = nearest_double(q)
    lo = nearest_double(q - Fraction(hi))
    return hi, lo


def table(name, sign):
    out = [f"static const double {name}[{ROWS}][2] = {{"]
    for k in range(ROWS):
        hi, lo = dd_pair(Fraction(10) ** (sign * k))
        exp = f"{'-' if sign < 0 and k else ''}{k}"
        out.append(f"    {{{hi.hex()}, {lo.hex()}}},  // 10^{exp}")
    out.append("};")
    return "\n".join(out)


def main():
    print(table("_tavrel_pow10_pos_table", 1))
    print()
    print(table("_tavrel_pow10_neg_table", -1))


if __name__ == "__main__":
    main()
