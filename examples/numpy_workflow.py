"""A NumPy workflow: double-double (N, 2) arrays of (hi, lo) rows from float64
data, element-wise computation, and conversion back to float64."""

import numpy as np

import tavrel


def to_rows(values):
    """float64 data as double-double rows: hi is the value, lo is zero."""
    values = np.asarray(values, dtype=np.float64)
    return np.column_stack([values, np.zeros_like(values)])


def to_float64(rows):
    """Rounds each double-double row to the nearest float64."""
    return rows[:, 0] + rows[:, 1]


def main():
    x = to_rows(np.linspace(-2.0, 2.0, 9))
    # e^x * e^-x should be 1: the double-double error stays near 1e-32
    ex = tavrel.exp_arrays(x)
    emx = tavrel.exp_arrays(tavrel.sub_arrays(to_rows(np.zeros(9)), x))
    one = tavrel.mul_arrays(ex, emx)
    print("max |e^x e^-x - 1| (hi, lo):", np.max(np.abs(one[:, 0] - 1.0)), np.max(np.abs(one[:, 1])))
    # sin^2 + cos^2 = 1
    s, c = tavrel.sin_arrays(x), tavrel.cos_arrays(x)
    total = tavrel.add_arrays(tavrel.mul_arrays(s, s), tavrel.mul_arrays(c, c))
    dev = tavrel.sub_arrays(total, to_rows(np.ones(9)))
    print("max |sin^2 + cos^2 - 1|:", np.max(np.abs(dev[:, 0] + dev[:, 1])))
    # back to float64: the rounded double-double log equals NumPy's float64 log
    y = tavrel.log_arrays(to_rows(np.array([0.5, 2.0, 10.0, 1e300])))
    print("log as float64:", to_float64(y).tolist())
    print("numpy log:     ", np.log([0.5, 2.0, 10.0, 1e300]).tolist())


if __name__ == "__main__":
    main()
