"""Sweeps the complex functions and arithmetic against mpmath (400 bits) and prints,
per function and region, the worst error of each part, as log2 of the relative error.

An error is relative to the true part, or to 2^-969 for a part below that (where
the low half of a double-double is subnormal); "inf" marks a NaN or infinite part
where the true one is finite, or a finite part where it overflows. Arguments have
random low halves. The regions: parts log-uniform over the whole exponent range
(both signs, huge and tiny together), next to multiples of pi/2, in the bands where
tan and tanh change form, near the overflow of cosh and sinh; for the square root and
the logarithms |z| next to 1, next to the real axis, huge, tiny and far-apart parts, for
the exponential x near its overflow and underflow and y next to k pi/2; for the arithmetic
products that cancel, divisors whose parts lie far apart or are zero; the modulus
(its error in the "re" column, that of the squared modulus in "im") where the squares
leave the range. Errors of the
real functions the complex ones are built from (sin and cos next to multiples of pi/2
or of huge arguments, sinh near 1e-4) show up in the regions that reach them.

    python tools/complex_edge_sweep.py [--samples N] [--seed S] [--only NAME,...]
                                       [--eval EXE] [--worst]

The module under test is the one installed, or the one in $TAVREL_BUILD_DIR; with
--eval, the complex_eval program built from tools/complex_eval.cpp against some tree
of headers instead (so that two trees can be swept with the same arguments). --worst
prints the arguments of the worst case of each line.
"""

import argparse
import math
import os
import random
import subprocess
import sys

import mpmath
from mpmath import mpf
from reference import bits, from_bits, nearest_pair, value as exact

M = 1.7976931348623157e308
TINY = mpf(2) ** -969
HALF_PI = math.pi / 2


def dd(rnd, x):
    """(x, lo) with a random low half within half an ulp (zero where it would be subnormal)."""
    if x == 0 or not math.isfinite(x) or abs(x) < 2.0**-1020:
        return (x, 0.0)
    lo = math.ulp(x) * rnd.uniform(-0.5, 0.5)
    return (x, lo if abs(lo) >= 2.0**-1022 else 0.0)


class ModuleBackend:
    def __init__(self):
        if os.environ.get("TAVREL_BUILD_DIR"):
            sys.path.insert(0, os.path.abspath(os.environ["TAVREL_BUILD_DIR"]))
        import tavrel

        self.t = tavrel

    def run(self, name, cases):
        t = self.t
        C, F = t.Complex128, t.Float128

        def c(v):
            return C(F.from_hi_lo(*v[0]), F.from_hi_lo(*v[1]))

        out = []
        for args in cases:
            zs = [c(a) for a in args]
            if name == "abs":
                a, q = t.abs(zs[0]), t.abs_sqr(zs[0])
                out.append(((a.hi, a.lo), (q.hi, q.lo)))
                continue
            if name == "mul":
                r = zs[0] * zs[1]
            elif name == "div":
                r = zs[0] / zs[1]
            else:
                r = getattr(t, name)(zs[0])
            out.append(((r.real().hi, r.real().lo), (r.imag().hi, r.imag().lo)))
        return out


class EvalBackend:
    def __init__(self, exe):
        self.exe = exe

    def run(self, name, cases):
        lines = []
        for args in cases:
            words = [name]
            for (rh, rl), (ih, il) in args:
                words += [bits(rh), bits(rl), bits(ih), bits(il)]
            lines.append(" ".join(words))
        out = subprocess.run(
            [self.exe], input="\n".join(lines) + "\n", capture_output=True, text=True, check=True
        )
        res = []
        for row in out.stdout.split("\n"):
            if row.strip():
                h = [from_bits(w) for w in row.split()]
                res.append(((h[0], h[1]), (h[2], h[3])))
        return res


def part_error(got, want):
    if abs(want) > mpf(M) * (1 + mpf(2) ** -54):
        return 0.0 if got[0] == math.copysign(math.inf, want) else math.inf
    if not math.isfinite(got[0]) or math.isnan(got[1]):
        return math.inf
    return float(abs(exact(got) - want) / max(abs(want), TINY))


def sgn(rnd):
    return rnd.choice((1.0, -1.0))


def logu(rnd, a, b):
    return sgn(rnd) * 10.0 ** rnd.uniform(a, b)


def log2u(rnd, a, b):
    return sgn(rnd) * 2.0 ** min(rnd.uniform(a, b), 1023.99)


def near_k_half_pi(rnd, kmax=4, lo=-12, hi=-1):
    return HALF_PI * rnd.randint(-kmax, kmax) + logu(rnd, lo, hi)


def next_to_k_half_pi(rnd):
    """A double within a few ulps of k pi/2 (k up to 20 and 2^20), plus a random low
    half: r = x - k pi/2 then lies down to about 2^-110."""
    k = rnd.choice((rnd.randint(1, 20), rnd.randint(1, 2**20)))
    return sgn(rnd) * (HALF_PI * k + math.ulp(HALF_PI * k) * rnd.randint(-3, 3))


# The argument of the bounded factor (sin, cos of it) ...
SMALL = {
    "other in [-1, 1]": lambda r: r.uniform(-1, 1),
    "other in [-3, 3]": lambda r: r.uniform(-3, 3),
    "other near k pi/2": near_k_half_pi,
    "other next to k pi/2": next_to_k_half_pi,
    "other tiny": lambda r: logu(r, -310, -5),
    "other 0": lambda r: r.choice((0.0, -0.0)),
    "other huge": lambda r: logu(r, 5, 308),
    "other any exponent": lambda r: log2u(r, -1074, 1024),
}
# ... and of the one that grows (cosh, sinh of it), or drives tan, tanh to their limits.
BIG = {
    "[-3, 3]": lambda r: r.uniform(-3, 3),
    "[5, 11.5]": lambda r: sgn(r) * r.uniform(5, 11.5),
    "[11.5, 38.2]": lambda r: sgn(r) * r.uniform(11.5, 38.2),
    "[38.2, 400]": lambda r: sgn(r) * r.uniform(38.2, 400),
    "[709.78, 710.48]": lambda r: sgn(r) * r.uniform(709.78, 710.48),
    "[710.48, 746]": lambda r: sgn(r) * r.uniform(710.48, 746),
    "[746, 1500]": lambda r: sgn(r) * r.uniform(746, 1500),
    "huge": lambda r: logu(r, 3.2, 308),
    "tiny": lambda r: log2u(r, -1074, -20),
    "any exponent": lambda r: log2u(r, -1074, 1024),
}
FUNCTIONS = {  # name: mpmath function, whether the growing part is the imaginary one
    "sin": (mpmath.sin, True),
    "cos": (mpmath.cos, True),
    "tan": (mpmath.tan, True),
    "sinh": (mpmath.sinh, False),
    "cosh": (mpmath.cosh, False),
    "tanh": (mpmath.tanh, False),
}


def mag(r, lo, hi, zero=0.0):
    if r.random() < zero:
        return r.choice((0.0, -0.0))
    return log2u(r, lo, hi)


def cancelling(r):
    """a c close to b d (and a d close to -b c): the parts of the product cancel."""
    a, b, c = (log2u(r, -3, 3) for _ in range(3))
    t = r.uniform(-1, 1) * 2.0 ** -r.uniform(0, 60)
    d = a * c / b * (1 + t)
    return [a, b, c, d]


def divisor_apart(r):
    e = r.uniform(0, 1020)
    big, small = log2u(r, -1074 + e, 1024), None
    small = big * 2.0 ** -r.uniform(e - 40, e + 40)
    return [log2u(r, -30, 30), log2u(r, -30, 30)] + ([big, small] if r.random() < 0.5 else [small, big])


# The inverse functions: arguments (p, q) with p along the axis that holds the cuts and
# the branch points (the real axis for asin, acos, acosh and atanh, the imaginary one
# for asinh and atan, whose arguments are (q, p)), q across it.
def near_one(r):
    """p within 2^-1 .. 2^-1000 of +-1 (a low half only, too), q as small or zero."""
    d = 2.0 ** -r.uniform(1, 1000)
    p = sgn(r) * (1.0 + sgn(r) * d)
    return [p if d > 2.0**-52 else (sgn(r), d * sgn(r)), mag(r, -1074, 0, 0.2)]


def by_the_cut(r):
    """p beyond +-1, q tiny or a signed zero: both sides of the cut."""
    return [sgn(r) * (1.0 + 2.0 ** r.uniform(-60, 60)), mag(r, -1074, -20, 0.3)]


def unit_circle(r):
    """|z| next to 1, where (1 - x)(1 + x) - y^2 cancels."""
    t = r.uniform(0, 2 * math.pi)
    f = 1 + sgn(r) * 2.0 ** -r.uniform(10, 100)
    return [math.cos(t) * f, math.sin(t) * f]


INVERSE_REGIONS = {
    "parts in [-3, 3]": lambda r: [r.uniform(-3, 3), r.uniform(-3, 3)],
    "p next to +-1": near_one,
    "p beyond +-1, q tiny or 0": by_the_cut,
    "p in (-1, 1), q tiny or 0": lambda r: [r.uniform(-1, 1), mag(r, -1074, -20, 0.3)],
    "q along the axis, p tiny or 0": lambda r: [mag(r, -1074, -20, 0.3), log2u(r, -30, 30)],
    "next to |z| = 1": unit_circle,
    "|z| near 2^54 and 2^-54": lambda r: [
        log2u(r, *(50, 58) if k else (-58, -50)) for k in [r.random() < 0.5] * 2
    ],
    "huge parts": lambda r: [mag(r, 20, 1024, 0.1), mag(r, 20, 1024, 0.1)],
    "tiny, subnormal": lambda r: [mag(r, -1074, -20, 0.1), mag(r, -1074, -20, 0.1)],
    "parts far apart": lambda r: [mag(r, -1074, 1024), mag(r, -1074, 1024)],
    "any exponent": lambda r: [mag(r, -1074, 1024, 0.1), mag(r, -10, 10, 0.1)],
}
INVERSE = {  # name: mpmath function, whether p is the imaginary part
    "asin": (mpmath.asin, False),
    "acos": (mpmath.acos, False),
    "atan": (mpmath.atan, True),
    "asinh": (mpmath.asinh, True),
    "acosh": (mpmath.acosh, False),
    "atanh": (mpmath.atanh, False),
}


ARITHMETIC = {  # operands (a_re, a_im, b_re, b_im)
    "parts in [-3, 3]": lambda r: [r.uniform(-3, 3) for _ in range(4)],
    "near DBL_MAX": lambda r: [mag(r, 1020, 1024, 0.05) for _ in range(4)],
    "a near DBL_MAX, b near 1": lambda r: [
        mag(r, 1020, 1024),
        mag(r, 1020, 1024),
        mag(r, -2, 2),
        mag(r, -2, 2),
    ],
    "a near 1, b near DBL_MAX": lambda r: [
        mag(r, -2, 2),
        mag(r, -2, 2),
        mag(r, 1020, 1024),
        mag(r, 1020, 1024),
    ],
    "tiny, subnormal": lambda r: [mag(r, -1074, -900, 0.1) for _ in range(4)],
    "whole range": lambda r: [mag(r, -1074, 1024, 0.1) for _ in range(4)],
    "parts far apart": lambda r: [mag(r, -1074, 1024, 0.1) if i % 2 else mag(r, -10, 10) for i in range(4)],
    "cancelling products": cancelling,
    "divisor parts far apart": divisor_apart,
    "a zero divisor part": lambda r: (
        [mag(r, -1074, 1024), mag(r, -1074, 1024)]
        + (
            [mag(r, -1074, 1024), r.choice((0.0, -0.0))]
            if r.random() < 0.5
            else [r.choice((0.0, -0.0)), mag(r, -1074, 1024)]
        )
    ),
}


def unit_circle(r):
    """x in [-1, 1] and y the pair nearest +-sqrt((1 + t)^2 - x^2), t from 2^-1 down to
    2^-110 (or 0): |z| next to 1, where ln|z| is formed from x^2 + y^2 - 1."""
    x = dd(r, r.uniform(-1, 1))
    t = 0 if r.random() < 0.1 else sgn(r) * mpf(2) ** -r.uniform(1, 110)
    y = mpmath.sqrt(max((1 + t) ** 2 - exact(x) ** 2, mpf(0)))
    return x, nearest_pair(sgn(r) * y)


def pairs(*parts):
    return lambda r: tuple(dd(r, g(r)) for g in parts)


# Arguments (x, y) of the square root and the logarithms ...
ROOT_LOG = {
    "parts in [-3, 3]": pairs(lambda r: r.uniform(-3, 3), lambda r: r.uniform(-3, 3)),
    "|z| next to 1": unit_circle,
    "next to the negative real axis": pairs(
        lambda r: -(10.0 ** r.uniform(-5, 5)), lambda r: mag(r, -1074, -20, 0.1)
    ),
    "next to the positive real axis": pairs(
        lambda r: 10.0 ** r.uniform(-5, 5), lambda r: mag(r, -1074, -20, 0.1)
    ),
    "near DBL_MAX": pairs(lambda r: mag(r, 1015, 1024, 0.05), lambda r: mag(r, 1015, 1024, 0.05)),
    "tiny, subnormal": pairs(lambda r: mag(r, -1074, -900, 0.05), lambda r: mag(r, -1074, -900, 0.05)),
    "whole range": pairs(lambda r: mag(r, -1074, 1024, 0.1), lambda r: mag(r, -1074, 1024, 0.1)),
    "parts far apart": pairs(lambda r: mag(r, -3, 3), lambda r: mag(r, -1074, 1024)),
}
# ... and of the exponential.
EXP = {
    "parts in [-3, 3]": pairs(lambda r: r.uniform(-3, 3), lambda r: r.uniform(-3, 3)),
    "x in [-700, 700]": pairs(lambda r: r.uniform(-700, 700), lambda r: r.uniform(-10, 10)),
    "x in [700, 746]": pairs(lambda r: r.uniform(700, 746), lambda r: near_k_half_pi(r, 4, -20, 0)),
    "x in [-760, -700]": pairs(lambda r: -r.uniform(700, 760), lambda r: near_k_half_pi(r, 4, -20, 0)),
    "|x| in [746, 1500]": pairs(lambda r: sgn(r) * r.uniform(746, 1500), lambda r: r.uniform(-10, 10)),
    "y next to k pi/2": pairs(lambda r: r.uniform(-3, 3), next_to_k_half_pi),
    "y huge": pairs(lambda r: r.uniform(-3, 3), lambda r: logu(r, 5, 308)),
    "y tiny, x any": pairs(lambda r: mag(r, -1074, 9.5, 0.1), lambda r: mag(r, -1074, -20)),
}


def signed_zeros(f, angle_scale=None):
    """f with C's signs of zero parts, which mpmath does not hold: f(x - i0) is conj
    f(x + i0) (beside the cut of sqrt and log), and for the logarithms (angle_scale
    given) a zero x with a zero y has the angle +-0 or +-pi by the signs."""

    def g(z, raw):
        (xh, _), (yh, _) = raw[0]
        w = f(z)
        if yh == 0 and math.copysign(1, yh) < 0:
            w = mpmath.conj(w)
        if angle_scale and xh == 0 and yh == 0:
            angle = (0 if math.copysign(1, xh) > 0 else mpmath.pi) * math.copysign(1, yh)
            w = mpmath.mpc(w.real, angle / angle_scale())
        return w

    g.raw = True
    return g


def part(lo, hi):
    return lambda r: r.uniform(lo, hi)


def nonzero(g):
    """g, drawn again while it gives 0 (z on the cut, where mpmath has no signed zero)."""

    def h(r):
        while True:
            v = g(r)
            if v != 0:
                return v

    return h


def pow_target(r, a, b):
    """(z, w) with z's parts in [-3, 3] and w log z = a + ib (b None: a the modulus of
    w log z at a uniform angle), w as the double-double nearest the quotient."""
    z = pairs(part(-3, 3), nonzero(part(-3, 3)))(r)
    zc = mpmath.mpc(exact(z[0]), exact(z[1]))
    t = mpmath.mpc(a, b) if b is not None else a * mpmath.expjpi(r.uniform(-1, 1))
    w = t / mpmath.log(zc)
    return z, (nearest_pair(w.real), nearest_pair(w.imag))


def pow_near_circle(r):
    """z = (1 + d) e^(i theta) with |d| < 1e-4: ln|z| small beside arg z."""
    z = (1 + r.uniform(-1e-4, 1e-4)) * mpmath.expj(r.uniform(-math.pi, math.pi))
    return (nearest_pair(z.real), nearest_pair(z.imag))


# Arguments (z, w) of the power: parts of both in [-3, 3], real exponents up to 50 of z
# in [1e-3, 1e3] in modulus, small integers (by repeated multiplication), and real
# exponents that bring |w log z| near the overflow and underflow of the result; complex
# exponents with w log z anywhere up to 700 in modulus, with an angle Im(w log z) up to
# 1e6, large real exponents of a z next to the unit circle, and results next to the
# overflow and the bottom of the range.
POW = {
    "z, w parts in [-3, 3]": lambda r: (
        pairs(part(-3, 3), nonzero(part(-3, 3)))(r),
        pairs(part(-3, 3), part(-3, 3))(r),
    ),
    "|z| in [1e-3, 1e3], real w in [-50, 50]": lambda r: (
        pairs(lambda r: logu(r, -3, 3), nonzero(lambda r: logu(r, -3, 3)))(r),
        (dd(r, r.uniform(-50, 50)), (0.0, 0.0)),
    ),
    "integer w, |w| <= 8": lambda r: (
        pairs(part(-3, 3), nonzero(part(-3, 3)))(r),
        ((float(r.randint(-8, 8) or 1), 0.0), (0.0, 0.0)),
    ),
    "|w log z| in [100, 700]": lambda r: (
        pairs(part(-3, 3), nonzero(part(-3, 3)))(r),
        (dd(r, sgn(r) * r.uniform(100, 600)), (0.0, 0.0)),
    ),
    "complex w, |w log z| in [4, 700]": lambda r: pow_target(r, r.uniform(4, 700), None),
    "|Im(w log z)| in [700, 1e6], |Re| <= 700": lambda r: pow_target(
        r, r.uniform(-700, 700), sgn(r) * 10.0 ** r.uniform(math.log10(700), 6)
    ),
    "|z| next to 1, real w in [1e3, 1e6]": lambda r: (
        pow_near_circle(r),
        (dd(r, sgn(r) * 10.0 ** r.uniform(3, 6)), (0.0, 0.0)),
    ),
    "|Re(w log z)| in [650, 709.7], |Im| <= 1e4": lambda r: pow_target(
        r, sgn(r) * r.uniform(650, 709.7), r.uniform(-1e4, 1e4)
    ),
}
ELEMENTARY = {  # name: mpmath function, regions
    "sqrt": (signed_zeros(mpmath.sqrt), ROOT_LOG),
    "log": (signed_zeros(mpmath.log, lambda: 1), ROOT_LOG),
    "log10": (signed_zeros(mpmath.log10, lambda: mpmath.log(10)), ROOT_LOG),
    "exp": (mpmath.exp, EXP),
}


def lg(e):
    return "-inf" if e == 0 else ("inf" if e == math.inf else "%.1f" % math.log2(e))


def report(name, label, errors, worst_args=None):
    print("%-5s %-38s " % (name, label) + "  ".join("%-3s %7s" % (p, lg(e)) for p, e in errors), flush=True)
    if worst_args:
        for p, a in worst_args:
            if a is not None:
                print("        worst %s at %s" % (p, " ".join("(%s, %s)" % (x.hex(), y.hex()) for x, y in a)))


def sweep(backend, name, label, cases, ref, show, signs=None):
    got = backend.run(name, cases)
    worst = [0.0, 0.0]
    where = [None, None]
    for args, g in zip(cases, got):
        if signs:
            # The inverse functions: arguments such as 1 + 2^-900 need their halves in
            # full (2400 bits), and a zero part is moved 2^-3000 to the side of its sign
            # (on a cut that picks the side, mpmath having no signed zeros; elsewhere it
            # changes nothing).
            with mpmath.workprec(2400):
                zs = [
                    mpmath.mpc(
                        exact(re) or math.copysign(1.0, re[0]) * mpf(2) ** -3000,
                        exact(im) or math.copysign(1.0, im[0]) * mpf(2) ** -3000,
                    )
                    for re, im in args
                ]
                want = ref(*zs)
                want = mpmath.mpc(want.real, want.imag)
        else:
            z = [mpmath.mpc(exact(re), exact(im)) for re, im in args]
            want = ref(*z, raw=args) if getattr(ref, "raw", False) else ref(*z)
        for k, (gp, wp) in enumerate(((g[0], want.real), (g[1], want.imag))):
            e = part_error(gp, wp)
            if e > worst[k]:
                worst[k], where[k] = e, [(a[0][0], a[1][0]) for a in args] if show else None
                if show:
                    where[k] = [(x, y) for a in args for x, y in ((a[0][0], a[0][1]), (a[1][0], a[1][1]))]
    report(
        name, label, [("re", worst[0]), ("im", worst[1])], list(zip(("re", "im"), where)) if show else None
    )
    return worst


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--samples", type=int, default=100)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--only", default="")
    ap.add_argument("--eval", default="")
    ap.add_argument("--worst", action="store_true")
    args = ap.parse_args()
    only = set(args.only.split(",")) if args.only else None
    backend = EvalBackend(args.eval) if args.eval else ModuleBackend()
    mpmath.mp.prec = 400
    print("worst error of each part, log2")
    for name, (ref, big_is_imag) in FUNCTIONS.items():
        if only and name not in only:
            continue
        rnd = random.Random("%s %d" % (name, args.seed))
        for bl, bg in BIG.items():
            for sl, sg in SMALL.items():
                cases = []
                for _ in range(args.samples):
                    s, b = dd(rnd, sg(rnd)), dd(rnd, bg(rnd))
                    cases.append([(s, b) if big_is_imag else (b, s)])
                sweep(backend, name, ("y " if big_is_imag else "x ") + bl + ", " + sl, cases, ref, args.worst)
    for name, (ref, regions) in ELEMENTARY.items():
        if only and name not in only:
            continue
        rnd = random.Random("%s %d" % (name, args.seed))
        for label, g in regions.items():
            sweep(backend, name, label, [[g(rnd)] for _ in range(args.samples)], ref, args.worst)
    if not only or "pow" in only:
        rnd = random.Random("pow %d" % args.seed)
        for label, g in POW.items():
            sweep(
                backend, "pow", label, [list(g(rnd)) for _ in range(args.samples)], mpmath.power, args.worst
            )
    for name, (ref, p_is_imag) in INVERSE.items():
        if only and name not in only:
            continue
        rnd = random.Random("%s %d" % (name, args.seed))
        for label, g in INVERSE_REGIONS.items():
            cases = []
            for _ in range(args.samples):
                p, q = (v if isinstance(v, tuple) else dd(rnd, v) for v in g(rnd))
                cases.append([(q, p) if p_is_imag else (p, q)])
            sweep(backend, name, label, cases, ref, args.worst, signs=True)
    for name, ref in (("mul", lambda a, b: a * b), ("div", lambda a, b: a / b)):
        if only and name not in only:
            continue
        rnd = random.Random("%s %d" % (name, args.seed))
        for label, g in ARITHMETIC.items():
            cases = []
            while len(cases) < args.samples:
                v = g(rnd)
                if name == "div" and v[2] == 0 and v[3] == 0:
                    continue
                cases.append([(dd(rnd, v[0]), dd(rnd, v[1])), (dd(rnd, v[2]), dd(rnd, v[3]))])
            sweep(backend, name, label, cases, ref, args.worst)
    if not only or "abs" in only:  # the modulus ("re" below) and the squared modulus ("im")
        rnd = random.Random("abs %d" % args.seed)

        def ref(z):
            return mpmath.mpc(abs(z), z.real**2 + z.imag**2)

        for label, g in (
            ("near sqrt(DBL_MAX)", lambda r: [mag(r, 510, 512.5), mag(r, 505, 512.5)]),
            ("near DBL_MAX", lambda r: [mag(r, 1020, 1024), mag(r, 900, 1024)]),
            ("tiny, subnormal", lambda r: [mag(r, -1074, -900), mag(r, -1074, -900)]),
        ):
            cases = [[(dd(rnd, v[0]), dd(rnd, v[1]))] for v in (g(rnd) for _ in range(args.samples))]
            sweep(backend, "abs", label, cases, ref, args.worst)


if __name__ == "__main__":
    main()
