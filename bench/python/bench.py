"""Python benchmarks of tavrel, side by side with its peers on the same data.

Array functions on (N, 2) rows against NumPy float64 (the same ufunc on the same
two (N, 2) arrays), NumPy longdouble (N values) and mpmath at 106 bits (a sample);
scalar Float128 and Complex128 operations and module functions against Python
float, decimal.Decimal at 34 digits, mpmath and gmpy2 at 106 bits. Every time is
the median of repeated runs. Prints tables and writes a bar chart as PNG.

    python bench/python/bench.py [--quick] [--out DIR]
"""
import argparse
import decimal
import os
import statistics
import sys
import timeit
import tracemalloc

import numpy as np

import tavrel

BITS = 106


def median_time(fn, number, repeat):
    """Median seconds per call of fn over `repeat` runs of `number` calls."""
    times = timeit.repeat(fn, number=number, repeat=repeat)
    return statistics.median(times) / number


def rows(rng, n, lo, hi):
    h = rng.uniform(lo, hi, n)
    return np.column_stack([h, h * rng.uniform(-0.5, 0.5, n) * 2.0**-53])


# ---------------------------------------------------------------------------
# array functions

BINARY = [("add_arrays", np.add), ("sub_arrays", np.subtract), ("mul_arrays", np.multiply),
          ("div_arrays", np.divide)]
UNARY = [("exp_arrays", np.exp, (-10, 10)), ("log_arrays", np.log, (1e-10, 1e10)),
         ("sin_arrays", np.sin, (-10, 10)), ("cos_arrays", np.cos, (-10, 10))]


def bench_arrays(sizes, repeat):
    import mpmath

    mpmath.mp.prec = BITS
    rng = np.random.default_rng(2026)
    out = []  # (function, N, tavrel ns/value, float64 ns/value, longdouble ns/value, mpmath ns/value)
    mp_ops = {"add_arrays": lambda x, y: x + y, "sub_arrays": lambda x, y: x - y,
              "mul_arrays": lambda x, y: x * y, "div_arrays": lambda x, y: x / y,
              "exp_arrays": mpmath.exp, "log_arrays": mpmath.log, "sin_arrays": mpmath.sin,
              "cos_arrays": mpmath.cos}
    for n in sizes:
        number = max(1, int(2e6 // (n * 10)))
        a, b = rows(rng, n, 1.0, 2.0), rows(rng, n, 1.0, 2.0)
        la, lb = a[:, 0].astype(np.longdouble), b[:, 0].astype(np.longdouble)
        sample = min(n, 2000)
        mpa = [mpmath.mpf(x) + mpmath.mpf(y) for x, y in a[:sample]]
        mpb = [mpmath.mpf(x) + mpmath.mpf(y) for x, y in b[:sample]]
        for name, ufunc in BINARY:
            f = getattr(tavrel, name)
            op = mp_ops[name]
            t = median_time(lambda: f(a, b), number, repeat) / n
            t64 = median_time(lambda: ufunc(a, b), number, repeat) / n
            tld = median_time(lambda: ufunc(la, lb), number, repeat) / n
            tmp = median_time(lambda: [op(x, y) for x, y in zip(mpa, mpb)], 1, 3) / sample
            out.append((name, n, t * 1e9, t64 * 1e9, tld * 1e9, tmp * 1e9))
        for name, ufunc, (lo, hi) in UNARY:
            x = rows(rng, n, lo, hi)
            lx = x[:, 0].astype(np.longdouble)
            mpx = [mpmath.mpf(p) + mpmath.mpf(q) for p, q in x[:sample]]
            f = getattr(tavrel, name, None)
            if f is None:
                continue
            op = mp_ops[name]
            t = median_time(lambda: f(x), number, repeat) / n
            t64 = median_time(lambda: ufunc(x), number, repeat) / n
            tld = median_time(lambda: ufunc(lx), number, repeat) / n
            tmp = median_time(lambda: [op(v) for v in mpx], 1, 3) / sample
            out.append((name, n, t * 1e9, t64 * 1e9, tld * 1e9, tmp * 1e9))
    return out


def array_memory_and_scaling():
    """Peak traced allocation of one exp_arrays/add_arrays call per N, and its time."""
    rng = np.random.default_rng(7)
    out = []
    for n in (10**4, 10**5, 10**6, 10**7):
        a = rows(rng, n, -1.0, 1.0)
        for name in ("add_arrays", "exp_arrays"):
            f = getattr(tavrel, name, None)
            if f is None:
                continue
            call = (lambda: f(a, a)) if name == "add_arrays" else (lambda: f(a))
            tracemalloc.start()
            r = call()
            _, peak = tracemalloc.get_traced_memory()
            tracemalloc.stop()
            del r
            t = median_time(call, 1, 5)
            out.append((name, n, peak / (16 * n), t / n * 1e9))
    return out


# ---------------------------------------------------------------------------
# scalars


def scalar_peers():
    import gmpy2
    import mpmath

    mpmath.mp.prec = BITS
    gmpy2.get_context().precision = BITS
    ctx = decimal.Context(prec=34)
    decimal.setcontext(ctx)
    x, y = 1.2345678901234567, 0.7654321098765432
    peers = {
        "float": (x, y, {"exp": __import__("math").exp, "sin": __import__("math").sin,
                         "log": __import__("math").log, "sqrt": __import__("math").sqrt}),
        "Decimal(34)": (decimal.Decimal(x), decimal.Decimal(y),
                        {"exp": lambda v: v.exp(), "log": lambda v: v.ln(),
                         "sqrt": lambda v: v.sqrt()}),
        "mpmath(106)": (mpmath.mpf(x), mpmath.mpf(y),
                        {"exp": mpmath.exp, "sin": mpmath.sin, "log": mpmath.log,
                         "sqrt": mpmath.sqrt}),
        "gmpy2(106)": (gmpy2.mpfr(x), gmpy2.mpfr(y),
                       {"exp": gmpy2.exp, "sin": gmpy2.sin, "log": gmpy2.log,
                        "sqrt": gmpy2.sqrt}),
    }
    if hasattr(tavrel, "Float128") and hasattr(tavrel, "exp"):
        peers = {"tavrel": (tavrel.Float128(x), tavrel.Float128(y),
                            {"exp": tavrel.exp, "sin": tavrel.sin, "log": tavrel.log,
                             "sqrt": tavrel.sqrt}), **peers}
    return peers


def bench_scalars(repeat):
    import gmpy2
    import mpmath

    out = {}  # (operation, peer) -> ns per call
    number = 20000
    for peer, (a, b, funcs) in scalar_peers().items():
        for op, fn in (("+", lambda: a + b), ("*", lambda: a * b), ("/", lambda: a / b)):
            out[(op, peer)] = median_time(fn, number, repeat) * 1e9
        for name, f in funcs.items():
            out[(name, peer)] = median_time(lambda: f(a), number // 4, repeat) * 1e9
    # complex
    cpeers = {"complex": (complex(1.25, -0.5), complex(0.75, 2.0), __import__("cmath").sin),
              "mpmath(106)": (mpmath.mpc(1.25, -0.5), mpmath.mpc(0.75, 2.0), mpmath.sin),
              "gmpy2(106)": (gmpy2.mpc(1.25 - 0.5j), gmpy2.mpc(0.75 + 2j), gmpy2.sin)}
    if hasattr(tavrel, "Complex128"):
        cpeers = {"tavrel": (tavrel.Complex128(1.25, -0.5), tavrel.Complex128(0.75, 2.0),
                             tavrel.sin), **cpeers}
    for peer, (a, b, sin) in cpeers.items():
        out[("complex *", peer)] = median_time(lambda: a * b, number, repeat) * 1e9
        out[("complex /", peer)] = median_time(lambda: a / b, number, repeat) * 1e9
        out[("complex sin", peer)] = median_time(lambda: sin(a), number // 4, repeat) * 1e9
    return out


# ---------------------------------------------------------------------------
# report


def print_table(title, header, lines):
    print(f"\n## {title}\n")
    print("| " + " | ".join(header) + " |")
    print("|" + "---|" * len(header))
    for line in lines:
        print("| " + " | ".join(line) + " |")


def chart(arrays, scalars, path):
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    fig, (ax1, ax2) = plt.subplots(1, 2, figsize=(14, 5.5))
    big = max(r[1] for r in arrays)
    sel = [r for r in arrays if r[1] == big]
    names = [r[0].replace("_arrays", "") for r in sel]
    idx = np.arange(len(sel))
    for k, (label, col) in enumerate([("tavrel", 2), ("NumPy float64", 3), ("NumPy longdouble", 4),
                                      ("mpmath 106 bits", 5)]):
        ax1.bar(idx + (k - 1.5) * 0.2, [r[col] for r in sel], 0.2, label=label)
    ax1.set_yscale("log")
    ax1.set_xticks(idx, names)
    ax1.set_ylabel("ns per value (log scale)")
    ax1.set_title(f"array functions, N = {big:,}")
    ax1.legend()
    ops = sorted({op for op, _ in scalars}, key=lambda o: list(dict.fromkeys(op for op, _ in scalars)).index(o))
    peers = list(dict.fromkeys(p for _, p in scalars))
    idx = np.arange(len(ops))
    w = 0.8 / len(peers)
    for k, peer in enumerate(peers):
        ax2.bar(idx + (k - (len(peers) - 1) / 2) * w,
                [scalars.get((op, peer), np.nan) for op in ops], w, label=peer)
    ax2.set_yscale("log")
    ax2.set_xticks(idx, ops, rotation=30)
    ax2.set_ylabel("ns per call (log scale)")
    ax2.set_title("scalars from Python")
    ax2.legend(fontsize=8)
    fig.tight_layout()
    fig.savefig(path, dpi=110)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--quick", action="store_true", help="fewer repeats, smaller sizes")
    ap.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "results"))
    args = ap.parse_args(argv)
    repeat = 3 if args.quick else 9
    sizes = (10**3, 10**4) if args.quick else (10**3, 10**4, 10**6)
    os.makedirs(args.out, exist_ok=True)

    arrays = bench_arrays(sizes, repeat)
    print_table("Array functions (ns per value, median)",
                ["function", "N", "tavrel", "NumPy float64", "ratio", "NumPy longdouble",
                 "mpmath 106 bits"],
                [(f, f"{n:,}", f"{t:.2f}", f"{t64:.2f}", f"{t / t64:.2f}", f"{tld:.2f}",
                  f"{tmp:.0f}") for f, n, t, t64, tld, tmp in arrays])
    if not args.quick:
        print_table("Array functions: peak allocation and time per value",
                    ["function", "N", "peak / result size", "ns per value"],
                    [(f, f"{n:,}", f"{m:.2f}", f"{t:.2f}") for f, n, m, t in array_memory_and_scaling()])
    scalars = bench_scalars(repeat)
    peers = list(dict.fromkeys(p for _, p in scalars))
    ops = list(dict.fromkeys(op for op, _ in scalars))
    print_table("Scalars (ns per call, median)", ["operation"] + peers,
                [[op] + [f"{scalars[(op, p)]:.0f}" if (op, p) in scalars else "-" for p in peers]
                 for op in ops])
    path = os.path.join(args.out, "bench_python.png")
    chart(arrays, scalars, path)
    print(f"\nchart written to {os.path.normpath(path)}")


if __name__ == "__main__":
    sys.exit(main())
