"""The array functions on several threads: the same bits for any thread count, the
interpreter lock released while rows are computed, the thread count's settings, and a
forked child that starts its own threads."""

import itertools
import json
import os
import threading
import time

import numpy as np
import pytest

import tavrel
from helpers import check_interrupt, run_python

CHUNK = 2**16


@pytest.fixture
def threads():
    """Sets the thread count for one test and puts the previous one back."""
    before = tavrel.get_num_threads()
    yield tavrel.set_num_threads
    tavrel.set_num_threads(before)


def _rows(rng, n, low=0.25, high=8.0):
    hi = rng.uniform(low, high, n) * rng.choice([-1.0, 1.0], n)
    return np.column_stack([hi, hi * rng.uniform(-(2**-53), 2**-53, n)])


def _unaligned(a):
    """A copy of a whose data starts one byte past an 8-byte boundary."""
    raw = np.empty(a.nbytes + 8, dtype=np.uint8)
    view = raw[1 : 1 + a.nbytes].view(np.float64).reshape(a.shape)
    view[...] = a
    return view


# (function, arguments from two row arrays a and b, row count): odd counts, around and
# past the rounds of 2^16 rows a thread, past the thresholds where calls split
CALLS = [
    ("exp_arrays", lambda a, b: (a,), 2 * CHUNK + 37),
    ("add_arrays", lambda a, b: (a, b), 9 * CHUNK + 1),  # light: rounds of 2^18 rows a thread
    ("div_arrays", lambda a, b: (a, b), 3 * CHUNK - 5),
    ("sin_arrays", lambda a, b: (a,), 40_001),
    ("sqrt_arrays", lambda a, b: (np.abs(a),), 3 * CHUNK + 3),
    ("tan_arrays", lambda a, b: (a,), 9_999),
    ("pow_arrays", lambda a, b: (np.abs(a), b), 7_001),
    ("isnan_arrays", lambda a, b: (a,), 2 * CHUNK + 1),
    ("to_float64", lambda a, b: (a,), 3 * CHUNK + 11),
    ("sum_blocks", lambda a, b: (a,), 9 * CHUNK + 4097),
    ("dot_blocks", lambda a, b: (a, b), 3 * CHUNK + 4095),
]


@pytest.mark.parametrize("name, args, n", CALLS, ids=[c[0] for c in CALLS])
def test_bits_do_not_depend_on_the_thread_count(threads, name, args, n):
    rng = np.random.default_rng(n)
    a, b = _rows(rng, n), _rows(rng, n)
    fn = getattr(tavrel, name)
    threads(1)
    want = fn(*args(a, b)).tobytes()
    for count in (2, 3):
        threads(count)
        assert fn(*args(a, b)).tobytes() == want, count
    # other layouts go through a contiguous copy of each round: the same bits
    threads(2)
    assert fn(*args(np.asfortranarray(a), _unaligned(b))).tobytes() == want
    assert fn(*args(_unaligned(a), b[::-1][::-1])).tobytes() == want


def test_reductions_do_not_depend_on_the_thread_count(threads):
    rng = np.random.default_rng(4)
    a = _rows(rng, 4 * CHUNK + 3, 1e-3, 1e3)
    b = _rows(rng, len(a), 1e-3, 1e3)
    results = []
    for count in (1, 2, 3):
        threads(count)
        s, d = tavrel.sum_arrays(a), tavrel.dot_arrays(a, b)
        results.append((s.hi, s.lo, d.hi, d.lo))
    assert results[0] == results[1] == results[2]


def test_broadcast_input_of_many_rows_needs_no_copy_of_the_whole(threads):
    """A broadcast view of 2^22 rows is copied one round at a time: the call's memory
    is its result (64 MiB), not a second copy of the input."""
    code = """
import resource, sys, numpy as np, tavrel
tavrel.set_num_threads(2)
rows = np.broadcast_to(np.array([[0.75, 1e-17]]), (2**22, 2))
before = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
out = tavrel.exp_arrays(rows)
grown = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss - before  # KiB
one = tavrel.exp_arrays(rows[:1].copy())
print(grown, out.tobytes() == np.repeat(one, 2**22, axis=0).tobytes())
"""
    out = run_python(code)
    assert out.returncode == 0, out.stderr[-2000:]
    grown, same = out.stdout.split()
    assert same == "True"
    assert int(grown) < 64 * 1024 + 16 * 1024, grown  # the result and a few MiB


def under_valgrind():
    with open("/proc/self/maps") as maps:
        return "vgpreload" in maps.read()


@pytest.mark.skipif(under_valgrind(), reason="valgrind runs one thread at a time, on its own schedule")
def test_the_interpreter_lock_is_released_while_rows_run(threads):
    """Another Python thread keeps running while one thread is inside exp_arrays: the
    main thread reads the clock all through the call, with no gap near the call's
    length (a call that kept the lock would stop it until it returned)."""
    threads(1)
    rows = _rows(np.random.default_rng(1), 2**22)

    def longest_pause():
        window = []

        def work():
            start = time.perf_counter()
            tavrel.exp_arrays(rows)
            window.extend([start, time.perf_counter()])

        worker = threading.Thread(target=work)
        stamps = []
        worker.start()
        while worker.is_alive():
            stamps.append(time.perf_counter())
        worker.join()
        start, end = window
        return max(b - a for a, b in itertools.pairwise(stamps)), end - start

    # A kept lock stops the main thread for the whole call every time; a busy machine
    # may deschedule it now and then, so the pause gets three tries.
    tries = []
    for _ in range(3):
        gap, length = longest_pause()
        tries.append((gap, length))
        if gap < length / 2:
            break
    else:
        raise AssertionError(tries)


def test_calls_from_several_python_threads_at_once(threads):
    """Calls that overlap (one of them finds the pool busy and runs on its own thread)
    give the bits of calls made one at a time."""
    threads(2)
    rng = np.random.default_rng(8)
    inputs = [_rows(rng, 3 * CHUNK + i) for i in range(4)]
    want = [tavrel.exp_arrays(x).tobytes() for x in inputs]
    got = [None] * 4

    def work(i):
        for _ in range(3):
            got[i] = tavrel.exp_arrays(inputs[i]).tobytes()

    pool = [threading.Thread(target=work, args=(i,)) for i in range(4)]
    for t in pool:
        t.start()
    for t in pool:
        t.join()
    assert got == want


# past C's int (and long long) too: the same range message, not a failed conversion
@pytest.mark.parametrize("bad", [0, -1, 1025, 2**31, -(2**31) - 1, 2**64, -(2**70), np.int64(2**40)])
def test_set_num_threads_refuses_counts_out_of_range(threads, bad):
    before = tavrel.get_num_threads()
    with pytest.raises(ValueError, match=f"from 1 to 1024, not {int(bad)}$"):
        tavrel.set_num_threads(bad)
    assert tavrel.get_num_threads() == before


def test_set_and_get_num_threads(threads):
    threads(3)
    assert tavrel.get_num_threads() == 3
    with pytest.raises(TypeError):
        tavrel.set_num_threads(2.5)


ENVIRONMENT = """
import json, os, tavrel
print(json.dumps([tavrel.get_num_threads(), len(os.sched_getaffinity(0))]))
"""


@pytest.mark.parametrize(
    "value, expected",
    [
        ("3", 3),
        ("1", 1),
        (" 2 ", 2),
        ("", None),
        ("zero", None),
        ("0", None),
        ("-2", None),
        ("5000", None),
    ],
)
def test_environment_variable_is_read_at_first_use(value, expected):
    env = dict(os.environ, TAVREL_NUM_THREADS=value)
    out = run_python(ENVIRONMENT, env=env)
    assert out.returncode == 0, out.stderr
    count, cores = json.loads(out.stdout)
    assert count == (cores if expected is None else expected)


FORK = """
import os, sys, numpy as np, tavrel
tavrel.set_num_threads(2)
rows = np.column_stack([np.linspace(-3, 3, 2**18 + 5), np.zeros(2**18 + 5)])
want = tavrel.exp_arrays(rows).tobytes()  # starts the pool
total = tavrel.sum_arrays(rows)
pid = os.fork()
if pid == 0:
    ok = tavrel.exp_arrays(rows).tobytes() == want and tavrel.sum_arrays(rows) == total
    os._exit(0 if ok else 3)
_, status = os.waitpid(pid, 0)
print(os.waitstatus_to_exitcode(status), tavrel.exp_arrays(rows).tobytes() == want)
"""


def test_a_forked_child_starts_its_own_threads():
    out = run_python(FORK, timeout=60)
    assert out.returncode == 0, out.stderr[-2000:]
    assert out.stdout.split() == ["0", "True"]


@pytest.mark.parametrize(
    "name, layout, chunks",
    [
        ("atan_arrays", "contiguous", 64),  # rounds over the threads
        ("sqrt_arrays", "broadcast", 256),  # a contiguous copy of each round first
    ],
)
def test_interrupt_lands_between_rounds_of_row_loops(name, layout, chunks):
    """As test_hostile's interrupt test, for calls that run in rounds over the threads
    and for input copied to contiguous memory round by round: KeyboardInterrupt within a
    small share of the call's time, the result dropped, the next call unchanged."""
    check_interrupt(name, layout, chunks)


POOL = """
import json, os, numpy as np, tavrel

def tasks():
    return len(os.listdir("/proc/self/task"))

rows = np.column_stack([np.linspace(0.5, 2.0, 2**18), np.zeros(2**18)])
seen = {"start": tasks()}
tavrel.set_num_threads(3)
tavrel.exp_arrays(rows[:1000])                 # small: stays on the calling thread
seen["small"] = tasks()
tavrel.exp_arrays(rows)
seen["large"] = tasks()                        # two helpers started
tavrel.set_num_threads(2)
tavrel.exp_arrays(rows)
seen["again"] = tasks()                        # the same pool
r, w = os.pipe()
pid = os.fork()
if pid == 0:
    before = tasks()
    tavrel.set_num_threads(2)
    tavrel.exp_arrays(rows)
    os.write(w, json.dumps([before, tasks()]).encode())
    os._exit(0)
os.waitpid(pid, 0)
seen["child"] = json.loads(os.read(r, 100))
print(json.dumps(seen))
"""


def test_the_pool_starts_on_the_first_large_call_and_anew_in_a_forked_child():
    out = run_python(POOL)
    assert out.returncode == 0, out.stderr[-2000:]
    seen = json.loads(out.stdout)
    assert seen["small"] == seen["start"]
    assert seen["large"] == seen["start"] + 2
    assert seen["again"] == seen["large"]
    assert seen["child"] == [1, 2]  # the forking thread alone, then one new helper


AT_EXIT = """
import sys, threading, time, numpy as np, tavrel
name, threads = sys.argv[1], int(sys.argv[2])
tavrel.set_num_threads(threads)
n = 2**22
rows = np.column_stack([np.linspace(0.5, 2.0, n), np.full(n, 1e-17)])
arg = rows[:, 0].copy() if name == "from_float64" else rows
fn = getattr(tavrel, name)
inside = threading.Event()

def work():
    while True:
        inside.set()
        fn(arg)

threading.Thread(target=work, daemon=True).start()
inside.wait()
time.sleep(0.05)
print("exiting", flush=True)
"""


@pytest.mark.parametrize(
    "name, threads",
    [
        ("exp_arrays", 1),  # the rows on the calling thread, the lock released
        ("exp_arrays", 3),  # the rows split over the pool
        ("sum_arrays", 2),  # a reduction
        ("from_float64", 1),  # a copy without the lock, outside the row driver
    ],
)
def test_a_daemon_thread_inside_a_call_at_exit_ends_cleanly(name, threads):
    """The interpreter ends while a daemon thread is inside a long array call: CPython
    ends that thread when it takes the lock back, which must not abort the process."""
    for _ in range(2):
        out = run_python(AT_EXIT, name, threads, timeout=60)
        assert (out.returncode, out.stdout, out.stderr) == (0, "exiting\n", ""), out.stderr[-2000:]
