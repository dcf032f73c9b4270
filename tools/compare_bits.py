"""Compares two dd_eval outputs (one result pair per line, as bit patterns): every
half must be the same bits, except that a NaN matches any NaN. The sign and payload of
a NaN made by an invalid operation (inf * 0, x mod 0) are the processor's: x86 gives
the negative default NaN 0xfff8000000000000, ARM64 the positive 0x7ff8000000000000.
Usage: compare_bits.py A B"""

import sys


def is_nan(h):
    u = int(h, 16) & 0x7FFFFFFFFFFFFFFF
    return u > 0x7FF0000000000000


a = open(sys.argv[1]).read().splitlines()
b = open(sys.argv[2]).read().splitlines()
if len(a) != len(b) or not a:
    sys.exit(f"compare: {len(a)} and {len(b)} lines")
same = nan_only = 0
bad = []
for i, (x, y) in enumerate(zip(a, b)):
    if x == y:
        same += 1
        continue
    hx, hy = x.split(), y.split()
    if len(hx) == len(hy) == 2 and all(p == q or (is_nan(p) and is_nan(q)) for p, q in zip(hx, hy)):
        nan_only += 1
    else:
        bad.append(f"line {i + 1}: {x} != {y}")
print(
    f"{same} results the same bits, {nan_only} NaN results differing in the NaN's sign only, "
    f"{len(bad)} different"
)
for line in bad[:20]:
    print(line, file=sys.stderr)
sys.exit(1 if bad else 0)
