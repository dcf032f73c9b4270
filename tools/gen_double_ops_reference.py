"""Reference values for tavrel_add_d, tavrel_mul_d and tavrel_div_d (a value and a
double), from mpmath at 320 bits, in the format of tests/data/math_reference.txt:

    <function> <range> <a hi> <a lo> <b> 0000000000000000 <r0> <r1> <r2> p<e>

Run from the repository root:
    .venv/bin/python tools/gen_double_ops_reference.py > tests/data/double_ops_reference.txt
With --sweep N it instead draws N cases per range, evaluates them with tools/dd_eval
(built into build/) and prints the largest relative error per function and range, in
units of 2^-106.
"""

import math
import random
import sys

import mpmath
from reference import bits, evaluate, reference, scaled_triple, value

mpmath.mp.prec = 320
M = mpmath.mpf
DBL_MAX = sys.float_info.max


def rn(v):
    return float(M(v))


class Draw:
    def __init__(self, seed):
        self.rng = random.Random(seed)

    def pair(self, hi):
        """hi with a random lo of at most half an ulp (lo 0 now and then)."""
        if self.rng.random() < 0.1:
            return (hi, 0.0)
        lo = self.rng.uniform(-0.5, 0.5) * math.ulp(hi)
        s = hi + lo  # keep the pair normalised
        return (s, rn(M(hi) + M(lo) - M(s)))

    def log_uniform(self, lo_exp, hi_exp, signed=True):
        x = 2.0 ** self.rng.uniform(lo_exp, hi_exp)
        return -x if signed and self.rng.random() < 0.5 else x

    def near(self, x, ulps=1 << 20):
        return x + self.rng.randint(-ulps, ulps) * math.ulp(x)


def ranges(g):
    """(function, range, draw) with draw() -> (a pair, b double)."""
    out = []
    for fn in ("add_d", "mul_d", "div_d"):
        out.append((fn, "random", lambda: (g.pair(g.log_uniform(-60, 60)), g.log_uniform(-60, 60))))
        out.append((fn, "wide", lambda: (g.pair(g.log_uniform(-400, 400)), g.log_uniform(-400, 400))))
        out.append((fn, "unit", lambda: (g.pair(g.rng.uniform(-2, 2)), g.rng.uniform(-2, 2))))
    # sums that cancel: b within a few ulps, or a few hundred, of -ahi
    out.append(
        (
            "add_d",
            "cancel",
            lambda: (lambda a: (a, -g.near(a[0], g.rng.choice([4, 1 << 12, 1 << 40]))))(
                g.pair(g.log_uniform(-100, 100))
            ),
        )
    )
    # near the top of the range
    out.append(
        (
            "add_d",
            "near_max",
            lambda: (
                g.pair(g.near(DBL_MAX * g.rng.uniform(0.5, 1), 1 << 40)),
                -g.log_uniform(960, 1023, signed=False) * g.rng.choice([1, -1]) * 0.5,
            ),
        )
    )
    out.append(("mul_d", "near_max", lambda: (g.pair(g.log_uniform(1000, 1023.9)), g.rng.uniform(0.25, 1.0))))
    out.append(
        (
            "div_d",
            "near_max",
            lambda: (g.pair(g.log_uniform(1000, 1023.9)), g.rng.uniform(1.0, 4.0) * g.rng.choice([1, -1])),
        )
    )
    out.append(
        ("mul_d", "big_factor", lambda: (g.pair(g.log_uniform(-600, -400)), g.log_uniform(990, 1023.9)))
    )
    out.append(
        ("div_d", "big_divisor", lambda: (g.pair(g.log_uniform(900, 1000)), g.log_uniform(990, 1023.9)))
    )
    # results just above 2^-969, where the low half reaches the subnormal range
    out.append(("add_d", "near_min", lambda: (g.pair(g.log_uniform(-968, -960)), g.log_uniform(-968, -960))))
    out.append(
        (
            "mul_d",
            "near_min",
            lambda: (g.pair(g.log_uniform(-900, -880)), g.log_uniform(-68, -80, signed=True)),
        )
    )
    out.append(("div_d", "near_min", lambda: (g.pair(g.log_uniform(-968, -940)), g.log_uniform(0, 8))))
    out.append(
        ("div_d", "tiny_divisor", lambda: (g.pair(g.log_uniform(-60, 60)), g.log_uniform(-1074, -1023)))
    )
    return out


def exact(fn, a, b):
    return reference(fn, value(a), M(b))


def cases(seed, count):
    g = Draw(seed)
    for fn, label, draw in ranges(g):
        n = 0
        while n < count:
            a, b = draw()
            v = exact(fn, a, b)
            # the normal range of full precision: 2^-969 <= |v| and finite pairs
            if v == 0 or abs(v) < M(2) ** -969 or abs(v) >= M(DBL_MAX) + M(2) ** 969:
                continue
            n += 1
            yield fn, label, a, b, v


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--sweep":
        calls = list(cases(7, int(sys.argv[2])))
        worst = {}
        for (fn, label, a, b, v), (hi, lo) in zip(
            calls, evaluate([(fn, [a, (b, 0.0)]) for fn, _, a, b, _ in calls])
        ):
            err = abs((M(hi) + M(lo) - v) / v) * M(2) ** 106 if math.isfinite(hi) else mpmath.inf
            key = (fn, label)
            if err > worst.get(key, (-1,))[0]:
                worst[key] = (float(err), a, b)
        for (fn, label), (err, a, b) in sorted(worst.items()):
            print(f"{fn:6} {label:12} {err:8.3f}  a=({a[0].hex()}, {a[1].hex()}) b={b.hex()}")
        return
    print("# Reference values for tavrel_add_d, tavrel_mul_d and tavrel_div_d, written by")
    print(
        "# tools/gen_double_ops_reference.py: <function> <range> <a hi> <a lo> <b> <0> <r0> <r1> <r2> p<e>;"
    )
    print("#   the exact result is within 2^-159 relative of (r0 + r1 + r2) 2^e")
    for fn, label, a, b, v in cases(20261216, 60):
        r0, r1, r2, e = scaled_triple(v)
        print(
            " ".join(
                [fn, label, bits(a[0]), bits(a[1]), bits(b), bits(0.0), bits(r0), bits(r1), bits(r2), f"p{e}"]
            )
        )


if __name__ == "__main__":
    main()
