"""Python benchmarks of tavrel, side by side with its peers on the same data.

Array functions on (N, 2) rows against NumPy float64 (the same ufunc on the same
two (N, 2) arrays, and on N doubles), NumPy longdouble (N values), the NumPy
double-double and quad dtypes of xprec and numpy-quaddtype, and mpmath at 106 bits
(a sample); the row-by-row array functions; one and two threads; sum_arrays and
dot_arrays;
scalar Float128 and Complex128 operations and module functions against Python
float, decimal.Decimal at 34 digits, mpmath and gmpy2 at 106 bits. Every time is
the median of repeated runs. Prints tables and writes a bar chart as PNG.

    python bench/python/bench.py [--quick] [--new-only] [--thresholds] [--out DIR]
"""

import argparse
import decimal
import json
import os
import statistics
import subprocess
import sys
import time
import timeit
import tracemalloc

import numpy as np

import tavrel

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import function_table  # tools/ is not a package: found through the path above
import reference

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

BINARY = [
    ("add_arrays", np.add),
    ("sub_arrays", np.subtract),
    ("mul_arrays", np.multiply),
    ("div_arrays", np.divide),
]
UNARY = [
    ("exp_arrays", np.exp, (-10, 10)),
    ("log_arrays", np.log, (1e-10, 1e10)),
    ("sin_arrays", np.sin, (-10, 10)),
    ("cos_arrays", np.cos, (-10, 10)),
]


def bench_arrays(sizes, repeat):
    import mpmath

    mpmath.mp.prec = BITS
    rng = np.random.default_rng(2026)
    out = []  # (function, N, tavrel ns/value, float64 ns/value, longdouble ns/value, mpmath ns/value)
    mp_ops = {
        f + "_arrays": reference.REAL[f] for f in ("add", "sub", "mul", "div", "exp", "log", "sin", "cos")
    }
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
# array functions beside the NumPy double-double and quad dtypes, threads, reductions

PEER_FUNCS = [
    ("add_arrays", np.add, 2, (1.0, 2.0)),
    ("mul_arrays", np.multiply, 2, (1.0, 2.0)),
    ("div_arrays", np.divide, 2, (1.0, 2.0)),
    ("sqrt_arrays", np.sqrt, 1, (1e-3, 1e3)),
    ("exp_arrays", np.exp, 1, (-10, 10)),
    ("log_arrays", np.log, 1, (1e-10, 1e10)),
    ("sin_arrays", np.sin, 1, (-10, 10)),
    ("cos_arrays", np.cos, 1, (-10, 10)),
]


def best_time(fn, number, repeat, timer=time.thread_time):
    """Lowest seconds per call of fn over `repeat` runs of `number` calls, by default in
    CPU time of the calling thread: on a shared machine the time spent waiting for a
    core does not count (every one-thread measurement here runs on the calling thread).
    The thread counts are compared in wall time (timer=time.perf_counter)."""
    return min(timeit.repeat(fn, number=number, repeat=repeat, timer=timer)) / number


def peer_dtypes():
    """The NumPy dtypes of the peers that are installed: xprec's ddouble (double-double)
    and numpy-quaddtype's QuadPrecDType (binary128, SLEEF backend)."""
    found = {}
    try:
        import xprec

        found["xprec ddouble"] = xprec.ddouble
    except ImportError:
        pass
    try:
        import numpy_quaddtype

        found["numpy-quaddtype"] = numpy_quaddtype.QuadPrecDType()
    except ImportError:
        pass
    return found


def with_threads(count, fn):
    before = tavrel.get_num_threads()
    tavrel.set_num_threads(count)
    try:
        return fn()
    finally:
        tavrel.set_num_threads(before)


def bench_peers(n, repeat):
    """(function, tavrel ns, float64 ns on N doubles, {peer: ns}) per value, one thread."""
    rng = np.random.default_rng(11)
    peers = peer_dtypes()
    out = []
    for name, ufunc, arity, (lo, hi) in PEER_FUNCS:
        xs = [rows(rng, n, lo, hi) for _ in range(arity)]
        f = getattr(tavrel, name)
        t = with_threads(1, lambda: best_time(lambda: f(*xs), 1, repeat)) / n
        doubles = [x[:, 0].copy() for x in xs]
        t64 = best_time(lambda: ufunc(*doubles), 1, repeat) / n
        times = {}
        for peer, dtype in peers.items():
            vals = [d.astype(dtype) for d in doubles]
            times[peer] = best_time(lambda: ufunc(*vals), 1, repeat) / n * 1e9
        out.append((name, t * 1e9, t64 * 1e9, times))
    return out


# The argument range of each array function below (hi uniform in it; each operand's for
# the binary ones); the others take (-10, 10).
RANGES = {
    "sqrt": (1e-3, 1e3),
    "tan": (-1.5, 1.5),
    "asin": (-1, 1),
    "acos": (-1, 1),
    "tanh": (-3, 3),
    "floor": (-1e6, 1e6),
    "ceil": (-1e6, 1e6),
    "trunc": (-1e6, 1e6),
    "round": (-1e6, 1e6),
    "pow": (0.5, 2.0),
    "fmod": (-100, 100),
    "log2": (1e-10, 1e10),
    "log10": (1e-10, 1e10),
    "log1p": (-0.9, 10),
    "acosh": (1, 10),
    "atanh": (-1, 1),
}
# Every array function of the function table that gives rows, but those of bench_arrays:
# (name, scalar module function or None for an operator, arity, range).
MORE_UNARY = [
    (f.array_function, f.name if f.module_function else None, f.arity, RANGES.get(f.name, (-10, 10)))
    for f in function_table.FUNCTIONS
    if f.array_function and f.real != "PREDICATE" and f.array_function not in {b[0] for b in BINARY + UNARY}
]


def bench_more_unary(n, repeat):
    """The other array functions: ns per value, one thread, beside one call of the scalar
    module function (or operator) from Python."""
    rng = np.random.default_rng(12)
    out = []
    for name, scalar, arity, (lo, hi) in MORE_UNARY:
        f = getattr(tavrel, name)
        xs = [rows(rng, n, lo, hi) for _ in range(arity)]
        t = with_threads(1, lambda: best_time(lambda: f(*xs), 1, repeat)) / n
        g = (lambda v: -v) if scalar is None else getattr(tavrel, scalar)
        vals = [tavrel.Float128.from_hi_lo(*x[0]) for x in xs]
        ts = best_time(lambda: g(*vals), 20000, repeat)
        out.append((name, t * 1e9, ts * 1e9))
    return out


def bench_threads(repeat):
    """exp_arrays at 10^6 rows and add_arrays at 10^7 rows on 1 and 2 threads, beside
    NumPy's ufunc on the same (N, 2) data."""
    rng = np.random.default_rng(13)
    out = []
    for name, ufunc, n in (("exp_arrays", np.exp, 10**6), ("add_arrays", np.add, 10**7)):
        xs = [rows(rng, n, 1.0, 2.0) for _ in range(1 if name == "exp_arrays" else 2)]
        f = getattr(tavrel, name)
        wall = time.perf_counter
        t1 = with_threads(1, lambda: best_time(lambda: f(*xs), 1, repeat, wall)) / n
        t2 = with_threads(2, lambda: best_time(lambda: f(*xs), 1, repeat, wall)) / n
        tnp = best_time(lambda: ufunc(*xs), 1, repeat, wall) / n
        out.append((name, n, t1 * 1e9, t2 * 1e9, tnp * 1e9))
    return out


def bench_split_thresholds(repeat):
    """One function of each cost class around its split threshold (32768 rows for add,
    4096 for exp, 512 for tan): ns per value with 1 and 2 threads, the lowest of
    `repeat` runs. The threshold is right where 2 threads start to win."""
    rng = np.random.default_rng(15)
    out = []
    for name, sizes in (
        ("add_arrays", (8192, 16384, 32768, 65536, 131072)),
        ("exp_arrays", (1024, 2048, 4096, 8192, 16384)),
        ("tan_arrays", (128, 256, 512, 1024, 2048)),
    ):
        f = getattr(tavrel, name)
        for n in sizes:
            xs = [rows(rng, n, 0.5, 1.5) for _ in range(2 if name == "add_arrays" else 1)]
            number = max(1, 20000 // n)
            t = {}
            for count in (1, 2):
                t[count] = (
                    with_threads(
                        count, lambda: min(timeit.repeat(lambda: f(*xs), number=number, repeat=repeat))
                    )
                    / number
                    / n
                )
            out.append((name, n, t[1] * 1e9, t[2] * 1e9))
    return out


def bench_reductions(n, repeat):
    """sum_arrays and dot_arrays per row, one thread and two, beside np.sum / np.dot on
    N doubles and on the peers' dtypes."""
    rng = np.random.default_rng(14)
    x, y = rows(rng, n, -1.0, 1.0), rows(rng, n, -1.0, 1.0)
    out = []
    for name, f, args, npf in (
        ("sum_arrays", tavrel.sum_arrays, (x,), np.sum),
        ("dot_arrays", tavrel.dot_arrays, (x, y), np.dot),
    ):
        t1 = with_threads(1, lambda: best_time(lambda: f(*args), 1, repeat)) / n
        t2 = with_threads(2, lambda: best_time(lambda: f(*args), 1, repeat, time.perf_counter)) / n
        doubles = [a[:, 0].copy() for a in args]
        t64 = best_time(lambda: npf(*doubles), 1, repeat) / n
        times = {}
        for peer, dtype in peer_dtypes().items():
            vals = [d.astype(dtype) for d in doubles]
            try:
                times[peer] = best_time(lambda: npf(*vals), 1, repeat) / n * 1e9
            except (TypeError, ValueError):  # no such operation on that dtype
                times[peer] = float("nan")
        out.append((name, t1 * 1e9, t2 * 1e9, t64 * 1e9, times))
    return out


def report_new(n, repeat):
    peers = list(peer_dtypes())
    results = bench_peers(n, repeat)
    print_table(
        f"Array functions beside the NumPy double-double and quad dtypes (N = {n:,}, one thread, "
        "ns per value: CPU time of the calling thread, best of the runs)",
        ["function", "tavrel", "NumPy float64 (N doubles)", "tavrel / float64"]
        + peers
        + [f"{p} / tavrel" for p in peers],
        [
            (f, f"{t:.2f}", f"{t64:.2f}", f"{t / t64:.2f}")
            + tuple(f"{ts[p]:.1f}" for p in peers)
            + tuple(f"{ts[p] / t:.1f}" for p in peers)
            for f, t, t64, ts in results
        ],
    )
    print_table(
        f"The other array functions (N = {n:,}, one thread, CPU time, best of the runs)",
        ["function", "ns per value", "scalar module function from Python, ns per call"],
        [(f, f"{t:.1f}", f"{ts:.0f}") for f, t, ts in bench_more_unary(n, repeat)],
    )
    print_table(
        "Threads (ns per value: wall time, best of the runs)",
        ["function", "N", "1 thread", "2 threads", "speed-up", "NumPy ufunc on the (N, 2) data"],
        [
            (f, f"{m:,}", f"{t1:.2f}", f"{t2:.2f}", f"{t1 / t2:.2f}", f"{tnp:.2f}")
            for f, m, t1, t2, tnp in bench_threads(repeat)
        ],
    )
    reductions = bench_reductions(n, repeat)
    print_table(
        f"Reductions (N = {n:,}, ns per row, best of the runs: CPU time for one thread, wall time for two)",
        ["function", "1 thread", "2 threads", "NumPy float64 (np.sum / np.dot)"] + peers,
        [
            (f, f"{t1:.2f}", f"{t2:.2f}", f"{t64:.2f}") + tuple(f"{ts[p]:.2f}" for p in peers)
            for f, t1, t2, t64, ts in reductions
        ],
    )
    return results


def chart_peers(results, path):
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    peers = list(results[0][3]) if results else []
    labels = ["tavrel (1 thread)", "NumPy float64"] + peers
    fig, ax = plt.subplots(figsize=(10, 5))
    idx = np.arange(len(results))
    w = 0.8 / len(labels)
    for k, label in enumerate(labels):
        vals = [r[1] if k == 0 else r[2] if k == 1 else r[3][label] for r in results]
        ax.bar(idx + (k - (len(labels) - 1) / 2) * w, vals, w, label=label)
    ax.set_yscale("log")
    ax.set_xticks(idx, [r[0].replace("_arrays", "") for r in results])
    ax.set_ylabel("ns per value (log scale)")
    ax.set_title("array functions beside the NumPy double-double and quad dtypes")
    ax.legend()
    fig.tight_layout()
    fig.savefig(path, dpi=110)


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
        "float": (
            x,
            y,
            {
                "exp": __import__("math").exp,
                "sin": __import__("math").sin,
                "log": __import__("math").log,
                "sqrt": __import__("math").sqrt,
            },
        ),
        "Decimal(34)": (
            decimal.Decimal(x),
            decimal.Decimal(y),
            {"exp": lambda v: v.exp(), "log": lambda v: v.ln(), "sqrt": lambda v: v.sqrt()},
        ),
        "mpmath(106)": (
            mpmath.mpf(x),
            mpmath.mpf(y),
            {"exp": mpmath.exp, "sin": mpmath.sin, "log": mpmath.log, "sqrt": mpmath.sqrt},
        ),
        "gmpy2(106)": (
            gmpy2.mpfr(x),
            gmpy2.mpfr(y),
            {"exp": gmpy2.exp, "sin": gmpy2.sin, "log": gmpy2.log, "sqrt": gmpy2.sqrt},
        ),
    }
    if hasattr(tavrel, "Float128") and hasattr(tavrel, "exp"):
        peers = {
            "tavrel": (
                tavrel.Float128(x),
                tavrel.Float128(y),
                {"exp": tavrel.exp, "sin": tavrel.sin, "log": tavrel.log, "sqrt": tavrel.sqrt},
            ),
            **peers,
        }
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
    cpeers = {
        "complex": (complex(1.25, -0.5), complex(0.75, 2.0), __import__("cmath").sin),
        "mpmath(106)": (mpmath.mpc(1.25, -0.5), mpmath.mpc(0.75, 2.0), mpmath.sin),
        "gmpy2(106)": (gmpy2.mpc(1.25 - 0.5j), gmpy2.mpc(0.75 + 2j), gmpy2.sin),
    }
    if hasattr(tavrel, "Complex128"):
        cpeers = {
            "tavrel": (tavrel.Complex128(1.25, -0.5), tavrel.Complex128(0.75, 2.0), tavrel.sin),
            **cpeers,
        }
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
    for k, (label, col) in enumerate(
        [("tavrel", 2), ("NumPy float64", 3), ("NumPy longdouble", 4), ("mpmath 106 bits", 5)]
    ):
        ax1.bar(idx + (k - 1.5) * 0.2, [r[col] for r in sel], 0.2, label=label)
    ax1.set_yscale("log")
    ax1.set_xticks(idx, names)
    ax1.set_ylabel("ns per value (log scale)")
    ax1.set_title(f"array functions, N = {big:,}")
    ax1.legend()
    ops = sorted(
        {op for op, _ in scalars}, key=lambda o: list(dict.fromkeys(op for op, _ in scalars)).index(o)
    )
    peers = list(dict.fromkeys(p for _, p in scalars))
    idx = np.arange(len(ops))
    w = 0.8 / len(peers)
    for k, peer in enumerate(peers):
        ax2.bar(
            idx + (k - (len(peers) - 1) / 2) * w,
            [scalars.get((op, peer), np.nan) for op in ops],
            w,
            label=peer,
        )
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
    ap.add_argument(
        "--new-only",
        action="store_true",
        help="only the peers' dtypes, the row-by-row functions, threads and reductions",
    )
    ap.add_argument(
        "--thresholds",
        action="store_true",
        help="only the times around the thresholds where calls split across threads",
    )
    ap.add_argument("--chart-peers", metavar="PNG", help=argparse.SUPPRESS)
    args = ap.parse_args(argv)
    if args.chart_peers:  # the chart of new_sections, from JSON on standard input
        chart_peers(json.load(sys.stdin), args.chart_peers)
        return 0
    repeat = 3 if args.quick else 9
    sizes = (10**3, 10**4) if args.quick else (10**3, 10**4, 10**6)
    os.makedirs(args.out, exist_ok=True)
    if args.thresholds:
        print_table(
            "Around the split thresholds (ns per value, best of the runs)",
            ["function", "N", "1 thread", "2 threads"],
            [(f, f"{n:,}", f"{t1:.2f}", f"{t2:.2f}") for f, n, t1, t2 in bench_split_thresholds(15)],
        )
        return 0
    if args.new_only:
        new_sections(args, repeat)
        return 0

    arrays = bench_arrays(sizes, repeat)
    print_table(
        "Array functions (ns per value, median)",
        ["function", "N", "tavrel", "NumPy float64", "ratio", "NumPy longdouble", "mpmath 106 bits"],
        [
            (f, f"{n:,}", f"{t:.2f}", f"{t64:.2f}", f"{t / t64:.2f}", f"{tld:.2f}", f"{tmp:.0f}")
            for f, n, t, t64, tld, tmp in arrays
        ],
    )
    if not args.quick:
        print_table(
            "Array functions: peak allocation and time per value",
            ["function", "N", "peak / result size", "ns per value"],
            [(f, f"{n:,}", f"{m:.2f}", f"{t:.2f}") for f, n, m, t in array_memory_and_scaling()],
        )
    scalars = bench_scalars(repeat)
    peers = list(dict.fromkeys(p for _, p in scalars))
    ops = list(dict.fromkeys(op for op, _ in scalars))
    print_table(
        "Scalars (ns per call, median)",
        ["operation"] + peers,
        [[op] + [f"{scalars[(op, p)]:.0f}" if (op, p) in scalars else "-" for p in peers] for op in ops],
    )
    path = os.path.join(args.out, "bench_python.png")
    chart(arrays, scalars, path)
    print(f"\nchart written to {os.path.normpath(path)}")
    new_sections(args, repeat)


def new_sections(args, repeat):
    """Last: importing xprec changes NumPy's casts in a way that breaks matplotlib's
    colour handling, so its chart is drawn in a fresh interpreter."""
    peer_results = report_new(10**4 if args.quick else 10**6, repeat)
    peers_path = os.path.join(args.out, "bench_python_peers.png")
    subprocess.run(
        [sys.executable, __file__, "--chart-peers", peers_path],
        input=json.dumps(peer_results),
        text=True,
        check=True,
    )
    print(f"\nchart written to {os.path.normpath(peers_path)}")


if __name__ == "__main__":
    sys.exit(main())
