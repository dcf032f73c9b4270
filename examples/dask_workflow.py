"""tavrel on a Dask cluster: (N, 2) arrays in row chunks through the array functions,
and a sum and a dot product over all chunks that equal one call on the whole array
bit for bit.

The recipe:
  * chunk the rows only (chunks=(rows_per_chunk, 2): the second axis whole), with
    rows_per_chunk a multiple of tavrel.SUM_BLOCK_ROWS (4096);
  * element-wise work: x.map_blocks(tavrel.exp_arrays) and friends, chunk by chunk;
  * a sum: each chunk gives its block sums (tavrel.sum_blocks, one row per 4096 rows),
    and one tavrel.sum_arrays over all of them, in chunk order, gives the Float128.
    sum_arrays(x) is defined as sum_arrays(sum_blocks(x)), so that is one call's
    result, bit for bit (dot_blocks and dot_arrays the same).

The same code runs on a cluster of many machines: connect with
Client("tcp://scheduler:8786") in place of the LocalCluster below, with tavrel
installed on every worker.
"""

import dask.array as da
import numpy as np

import tavrel

B = tavrel.SUM_BLOCK_ROWS


def chunked(rows, rows_per_chunk):
    """An (N, 2) array as a dask array of row chunks, the second axis whole."""
    if rows_per_chunk % B:
        raise ValueError(f"rows_per_chunk must be a multiple of {B}")
    return da.from_array(rows, chunks=(rows_per_chunk, 2))


def _block_chunks(x):
    """The chunks of the block sums of x: one row per block of each chunk."""
    if any(c % B for c in x.chunks[0][:-1]):
        raise ValueError(f"every chunk but the last must have a multiple of {B} rows")
    return (tuple(-(-c // B) for c in x.chunks[0]), (2,))


def sum_distributed(x):
    """sum_arrays of the whole of x, computed chunk by chunk on the cluster."""
    blocks = x.map_blocks(tavrel.sum_blocks, chunks=_block_chunks(x), dtype=np.float64)
    return tavrel.sum_arrays(blocks.compute())


def dot_distributed(x, y):
    """dot_arrays of the whole of x and y (chunked alike), chunk by chunk."""
    blocks = da.map_blocks(tavrel.dot_blocks, x, y, chunks=_block_chunks(x), dtype=np.float64)
    return tavrel.sum_arrays(blocks.compute())


def exp_times(x):
    """Row by row e^x * x, element-wise in every chunk."""
    e = x.map_blocks(tavrel.exp_arrays, dtype=np.float64)
    return da.map_blocks(tavrel.mul_arrays, e, x, dtype=np.float64)


def sample_rows(n, seed=2024):
    """n rows of values in [-4, 4) read from text, so the low halves are not zero."""
    rng = np.random.default_rng(seed)
    texts = [f"{v:.25f}" for v in rng.uniform(-4, 4, n)]
    return tavrel.from_strings(texts)


def main(client=None, n=5 * 3 * B + 1234, rows_per_chunk=3 * B):
    own = client is None
    if own:
        from distributed import Client, LocalCluster

        cluster = LocalCluster(n_workers=2, threads_per_worker=1, processes=True, dashboard_address=None)
        client = Client(cluster)
    try:
        rows = sample_rows(n)
        x = chunked(rows, rows_per_chunk)
        y = exp_times(x)

        whole = tavrel.mul_arrays(tavrel.exp_arrays(rows), rows)
        same_rows = y.compute().tobytes() == whole.tobytes()
        total = sum_distributed(y)
        one_call = tavrel.sum_arrays(whole)
        dot = dot_distributed(x, y)
        one_dot = tavrel.dot_arrays(rows, whole)
        print(f"workers: {len(client.scheduler_info()['workers'])}")
        print(f"chunks: {len(x.chunks[0])} of up to {rows_per_chunk} rows, {n} rows in all")
        print(f"exp(x) * x chunk by chunk equals one call: {same_rows}")
        print(f"sum over chunks: {total}")
        print(f"sum in one call: {one_call}")
        print(f"sums equal bit for bit: {(total.hi, total.lo) == (one_call.hi, one_call.lo)}")
        print(f"dot over chunks: {dot}")
        print(f"dots equal bit for bit: {(dot.hi, dot.lo) == (one_dot.hi, one_dot.lo)}")
        return same_rows, total, one_call, dot, one_dot
    finally:
        if own:
            client.close()
            cluster.close()


if __name__ == "__main__":
    main()
