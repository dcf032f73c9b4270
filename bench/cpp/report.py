"""Turns the JSON of the C++ benchmarks into a Markdown table: ns per value for
each operation, backend and size, and the ratios of tavrel to double and to QD's
dd_real.

    python bench/cpp/report.py results.json
"""

import json
import sys

BACKENDS = ["tavrel", "double", "float128", "dd_real"]


def main(path):
    with open(path) as f:
        data = json.load(f)
    ns = {}
    order = []
    for b in data["benchmarks"]:
        # with repetitions, aggregate rows are named ..._median; run_name is the plain one
        op, backend, n = b.get("run_name", b["name"]).split("/")[:3]
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        ns[(op, int(n), backend)] = b["ns_per_value"]
        if (op, int(n)) not in order:
            order.append((op, int(n)))
    print(
        "| operation | N | "
        + " | ".join(f"{b} ns" for b in BACKENDS)
        + " | tavrel / double | tavrel / dd_real |"
    )
    print("|" + "---|" * (len(BACKENDS) + 4))
    for op, n in order:
        cells = [ns.get((op, n, b)) for b in BACKENDS]
        t, d, dd = cells[0], cells[1], cells[3]
        fmt = [f"{c:.2f}" if c is not None else "-" for c in cells]
        r1 = f"{t / d:.1f}" if t and d else "-"
        r2 = f"{t / dd:.2f}" if t and dd else "-"
        print(f"| {op} | {n:,} | " + " | ".join(fmt) + f" | {r1} | {r2} |")


if __name__ == "__main__":
    main(sys.argv[1])
