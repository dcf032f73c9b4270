#!/usr/bin/env python3
"""Writes tests/data/complex_inverse_reference.txt: reference values of the complex
asin, acos, atan, asinh, acosh and atanh, for tests/cpp/test_complex_inverse.cpp.

The arguments are those of the regions of tools/complex_edge_sweep.py (seeded), in three
groups that are regions of the contract: "parts" (parts in [-3, 3]), "cuts" (next to
the branch points and along both sides of the cuts, zero parts of either sign, and the
points +-1, +-i, +-2, +-2i themselves with and without a low half) and "whole" (huge,
tiny and subnormal parts, far apart, next to |z| = 2^+-54). Each value is computed with
mpmath at 2400 bits from the exact halves (1 + 2^-900 needs them), a zero part moved
2^-3000 to the side of its sign (on a cut that picks the side; elsewhere it changes
nothing). A line holds the function, the group, the argument's four halves and each
part of the result as (r0 + r1 + r2) 2^e (e stored as a double; a zero part as 0, 0, 0,
0), every double as its 16-hex-digit bit pattern.

Usage: .venv/bin/python tools/gen_complex_inverse_reference.py > tests/data/complex_inverse_reference.txt
"""

import math
import random

import mpmath
from complex_edge_sweep import INVERSE, INVERSE_REGIONS, dd
from reference import bits, scaled_triple

PER_REGION = 8
GROUPS = {
    "parts": ["parts in [-3, 3]"],
    "cuts": [
        "p next to +-1",
        "p beyond +-1, q tiny or 0",
        "p in (-1, 1), q tiny or 0",
        "q along the axis, p tiny or 0",
        "next to |z| = 1",
    ],
    "whole": ["|z| near 2^54 and 2^-54", "huge parts", "tiny, subnormal", "parts far apart", "any exponent"],
}
# (p, q) along and across the axis of the cuts: the branch points, points on the cuts
# and on the axis between them, with zero parts of both signs and low halves.
FIXED = [
    ((p, lo), (q, 0.0))
    for p in (1.0, -1.0, 2.0, -2.0, 0.5)
    for lo in (0.0, 2.0**-60, -(2.0**-60))
    for q in (0.0, -0.0)
] + [((0.0, 0.0), (q, 0.0)) for q in (2.0, -2.0, 1.0, -1.0)]


def parts(v):
    if v == 0:
        return [0.0, 0.0, 0.0, 0.0]
    r0, r1, r2, e = scaled_triple(v)
    return [r0, r1, r2, float(e)]


def line(name, group, z):
    (rh, rl), (ih, il) = z
    ref, _ = INVERSE[name]
    with mpmath.workprec(2400):
        side = mpmath.mpf(2) ** -3000
        re = (mpmath.mpf(rh) + mpmath.mpf(rl)) or math.copysign(1.0, rh) * side
        im = (mpmath.mpf(ih) + mpmath.mpf(il)) or math.copysign(1.0, ih) * side
        w = ref(mpmath.mpc(re, im))
        vals = [rh, rl, ih, il] + parts(w.real) + parts(w.imag)
    return " ".join([name, group] + [bits(v) for v in vals])


def main():
    print("# tools/gen_complex_inverse_reference.py: fn group re_hi re_lo im_hi im_lo, then each part")
    print("# of the result as r0 r1 r2 e with (r0 + r1 + r2) 2^e (mpmath, 2400 bits)")
    for name, (_, p_is_imag) in INVERSE.items():
        rnd = random.Random("reference %s" % name)
        for group, labels in GROUPS.items():
            cases = []
            for label in labels:
                for _ in range(PER_REGION):
                    p, q = (v if isinstance(v, tuple) else dd(rnd, v) for v in INVERSE_REGIONS[label](rnd))
                    cases.append((p, q))
            if group == "cuts":
                cases += FIXED
            for p, q in cases:
                if name in ("atanh", "atan") and q[0] == 0 and abs(p[0]) == 1 and p[1] == 0:
                    continue  # the poles +-1 (+-i for atan)
                print(line(name, group, (q, p) if p_is_imag else (p, q)))


if __name__ == "__main__":
    main()
