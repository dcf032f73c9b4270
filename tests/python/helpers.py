"""Helpers shared by the Python tests: bit patterns of doubles and array rows, exact
values of pairs and the mpmath reference of each function (from tools/reference.py, the
one home of the reference helpers), the function table (tools/function_table.py), a
child interpreter for code that may crash, and the bounds of the accuracy contract
(docs/accuracy.toml, read by tools/accuracy_table.py)."""

import json
import os
import subprocess
import sys
from fractions import Fraction

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools"))  # tools/ is not a package

import accuracy_table  # noqa: E402
import function_table  # noqa: E402
from reference import (  # noqa: E402, F401
    COMPLEX,
    REAL,
    UNIT,
    bits,
    exact,
    from_bits,
    module_form,
    nearest_pair,
    pair_bits,
    pair_bytes,
    reference,
    rel_error,
    triple,
    units,
    value,
)

U2 = UNIT  # the unit of every bound in the contract
FUNCTIONS = function_table.FUNCTIONS


def row_bits(row):
    """(hi, lo) of an array row as bit patterns."""
    return (bits(row[0]), bits(row[1]))


def run_python(code, *args, timeout=120, env=None):
    """Runs code in a child interpreter that imports the same tavrel as this one (so a
    crash fails the test instead of ending the run), in env (default: this process's
    environment); returns the CompletedProcess."""
    env = dict(os.environ if env is None else env, PYTHONPATH=os.pathsep.join(p for p in sys.path if p))
    return subprocess.run(
        [sys.executable, "-c", code, *map(str, args)],
        env=env,
        capture_output=True,
        text=True,
        timeout=timeout,
    )


def contract():
    return accuracy_table.load()


def bound(function, region):
    """The contract's bound for one region of a function, as an exact multiple of
    2^-106 (a Fraction), to compare with errors computed exactly."""
    return Fraction(accuracy_table.bound(function, region)) * U2


INTERRUPT = """
import gc, json, signal, sys, time, tracemalloc
import numpy as np
import tavrel

name, layout, chunks = sys.argv[1], sys.argv[2], int(sys.argv[3])
n = chunks * 2**16
if layout == "contiguous":
    hi = np.linspace(0.5, 2.0, n)
    rows = np.column_stack([hi, hi * 1e-17])
else:  # one row broadcast to all: the row-by-row path, and no memory for the input
    rows = np.broadcast_to(np.array([[0.75, 1e-17]]), (n, 2))
fn = getattr(tavrel, name)
# Two threads whatever the machine: on many cores the whole call shrinks toward the few
# milliseconds that one round of chunks and the signal's delivery take, and the share
# checked below would say nothing.
tavrel.set_num_threads(2)
args = (rows, rows) if name.endswith(("add_arrays", "div_arrays")) else (rows,)

def timed():
    start = time.perf_counter()
    out = fn(*args)
    return time.perf_counter() - start, out

full, want = timed()
full = min(full, timed()[0])
refs = sys.getrefcount(rows)
signal.signal(signal.SIGALRM, signal.default_int_handler)
tracemalloc.start()
gc.collect()
before = tracemalloc.get_traced_memory()[0]
# A call that happens to run faster than the timed ones can finish before the alarm:
# then the alarm is cancelled and the next try comes sooner, so the interrupt always
# lands inside a call and never in the checks after it.
latency = None
for attempt in range(6):
    delay = 0.3 * full / 2**attempt
    start = time.perf_counter()
    completed = False
    try:
        signal.setitimer(signal.ITIMER_REAL, delay)
        fn(*args)
        completed = True
        signal.setitimer(signal.ITIMER_REAL, 0)
    except KeyboardInterrupt:
        if not completed:
            latency = time.perf_counter() - start - delay
    signal.setitimer(signal.ITIMER_REAL, 0)
    if latency is not None:
        break
gc.collect()
leaked = tracemalloc.get_traced_memory()[0] - before
tracemalloc.stop()
same = fn(*args).tobytes() == want.tobytes()
print(json.dumps({"full": full, "latency": latency, "leaked": leaked, "same": same,
                  "refs": sys.getrefcount(rows) == refs}))
"""


def check_interrupt(name, layout, chunks):
    """Runs INTERRUPT on the array function `name` over chunks of 2^16 rows in a child and
    checks that the call stops within a quarter of its whole time, without a leak, with
    its input and the next call unchanged."""
    # A call that ignored signals until its end would answer 0.7 of its time after the
    # alarm, every time; a busy machine can delay the answer of a chunked call now and
    # then, so the latency gets three tries while every try must keep the rest intact.
    latencies = []
    for _ in range(3):
        out = run_python(INTERRUPT, name, layout, chunks, timeout=600)
        assert out.returncode == 0, out.stderr[-3000:]
        r = json.loads(out.stdout)
        assert r["latency"] is not None, r  # the call was interrupted, not completed
        assert r["leaked"] < 2**20, r
        assert r["same"] and r["refs"], r
        latencies.append(r["latency"])
        if r["latency"] < r["full"] / 4:
            break
    else:
        raise AssertionError(f"latencies {latencies} against a whole call of {r['full']} s")
