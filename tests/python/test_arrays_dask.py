"""examples/dask_workflow.py on a LocalCluster of two worker processes: element-wise
functions through map_blocks, and sums and dot products over row chunks equal to one
call on the whole array, bit for bit."""

import os
import runpy
import types

import numpy as np
import pytest

import tavrel

pytest.importorskip("dask.array")
distributed = pytest.importorskip("distributed")


def _instrumented():
    """Under valgrind or the sanitizers' preload the scheduler (in this process) or the
    workers (which inherit the preload) run tens of times slower, past the cluster's
    start-up timeouts; scripts/test.sh runs these tests natively."""
    with open("/proc/self/maps") as maps:
        text = maps.read()
    return "libasan" in text or "vgpreload" in text or "valgrind" in os.environ.get("LD_PRELOAD", "")


pytestmark = pytest.mark.skipif(_instrumented(), reason="a cluster under valgrind or a sanitizer")

EXAMPLE = os.path.join(os.path.dirname(__file__), "..", "..", "examples", "dask_workflow.py")
B = tavrel.SUM_BLOCK_ROWS


def load_example():
    """The example's functions, run as a module that is not __main__."""
    return types.SimpleNamespace(**runpy.run_path(EXAMPLE, run_name="dask_workflow"))


@pytest.fixture(scope="module")
def client():
    """One cluster for the module: two worker processes of one thread each. The workers
    import the tavrel that this process imports (they start with its sys.path). The
    scheduler's HTTP server takes a free port (":0"): with None it still binds 8787, and
    two test runs at once on one machine then collide."""
    cluster = distributed.LocalCluster(
        n_workers=2, threads_per_worker=1, processes=True, dashboard_address=":0"
    )
    c = distributed.Client(cluster)
    yield c
    c.close()
    cluster.close()


@pytest.fixture(scope="module")
def example():
    return load_example()


def test_the_workers_run_the_same_tavrel(client):
    files = client.run(lambda: __import__("tavrel").__file__)
    assert len(files) == 2 and set(files.values()) == {tavrel.__file__}


def test_example_main(client, example, capsys):
    same_rows, total, one_call, dot, one_dot = example.main(client)
    assert same_rows
    assert (total.hi, total.lo) == (one_call.hi, one_call.lo)
    assert (dot.hi, dot.lo) == (one_dot.hi, one_dot.lo)
    out = capsys.readouterr().out
    assert "sums equal bit for bit: True" in out and "dots equal bit for bit: True" in out


@pytest.mark.parametrize("n, chunk", [(B, B), (7 * B + 5, 2 * B), (3 * B - 1, 4 * B), (20_000, B)])
def test_chunked_sums_equal_one_call(client, example, n, chunk):
    """Ill-conditioned rows (pairs that cancel across chunks) so that any other way of
    combining the chunks would show in the bits."""
    rng = np.random.default_rng(n)
    big = rng.uniform(-1, 1, n // 2) * 2.0 ** rng.integers(0, 60, n // 2)
    small = rng.uniform(-1, 1, n - 2 * (n // 2)) if n % 2 else np.zeros(0)
    hi = np.concatenate([big, -big[rng.permutation(len(big))], small])
    rows = np.column_stack([hi, hi * rng.uniform(-(2**-54), 2**-54, n)])
    other = np.column_stack([rng.uniform(-1, 1, n), np.zeros(n)])
    x, y = example.chunked(rows, chunk), example.chunked(other, chunk)
    s, one = example.sum_distributed(x), tavrel.sum_arrays(rows)
    assert (s.hi, s.lo) == (one.hi, one.lo)
    d, one = example.dot_distributed(x, y), tavrel.dot_arrays(rows, other)
    assert (d.hi, d.lo) == (one.hi, one.lo)


def test_chunks_off_the_block_grid_are_refused(example):
    import dask.array as da

    with pytest.raises(ValueError, match="multiple of 4096"):
        example.chunked(np.zeros((10, 2)), 1000)
    x = da.from_array(np.zeros((5000, 2)), chunks=(1000, 2))
    with pytest.raises(ValueError, match="multiple of 4096"):
        example.sum_distributed(x)
