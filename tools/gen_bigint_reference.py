#!/usr/bin/env python3
"""Writes tests/data/bigint_reference.txt: results of the exact integer type of
tavrel_bigint.h and of the exact decimal expansion of tavrel_decimal.h, computed here
with Python's integers and fractions (exact, no rounding but the one asked for).

One case per line, an operation and its fields, integers in hexadecimal (no prefix, 0
for zero) and doubles as their 16-hex-digit bit patterns:

    add a b r                     r = a + b
    sub a b r                     r = a - b (a >= b)
    cmp a b c                     c = -1, 0, 1
    mul_add a f c r               r = a f + c (f, c below 2^32)
    div_small a f q rem           q = floor(a / f), rem = a mod f
    add_shifted a m k r           r = a + m 2^k (m below 2^64)
    sub_shifted a m k r           r = a - m 2^k
    shl a k r                     r = a 2^k
    shr a k r lost                r = floor(a / 2^k), lost = 1 when a bit set went
    mul_pow5 a k r / mul_pow10 a k r
    div_pow5 a k q lost / div_pow10 a k q lost
    mod u v r                     r = u mod v (fmod's long division)
    bits a pos bitlen r           r = floor(a / 2^pos) mod 2^64, bitlen of a
    decimal a d                   d the decimal digits of a ('-' for zero)
    to_double a scale sticky d rest rest_neg
                                  d = the double nearest (a + f) 2^scale, f = 0 or in
                                  (0, 1) as sticky; rest = |a 2^scale - d| / 2^scale
    pair hi lo scale mag neg      mag = |hi + lo| 2^-scale, neg the sign of the larger half
    digits hi lo m mode d         d the digits of |hi + lo| 10^m rounded to an integer
                                  by mode (0 down, 1 half up, 2 half to even), '-' for 0
    nudged hi lo q m d            d the digits of floor((hi + lo + 2^q) 10^m)
    leading hi lo count mode d e  d the count leading digits of |hi + lo| rounded by
                                  mode, e the decimal exponent of the first

Run from the repository root:
    python3 tools/gen_bigint_reference.py > tests/data/bigint_reference.txt
"""

import math
import random
import struct
from fractions import Fraction

CAP_BITS = 144 * 32  # the capacity of _tavrel_big
rng = random.Random(20240611)


def h(x):
    return format(x, "x")


def dbits(d):
    return struct.pack(">d", d).hex()


def dec(x):
    return str(x) if x else "-"


def big(bits):
    """A random integer of the given bit length, with runs of all-ones and all-zeros
    words now and then (carries and borrows across words)."""
    if bits == 0:
        return 0
    kind = rng.randrange(4)
    if kind == 0:
        x = rng.getrandbits(bits) | (1 << (bits - 1))
    elif kind == 1:
        x = (1 << bits) - 1 - rng.getrandbits(min(bits, 8))  # mostly ones
    elif kind == 2:
        x = (1 << (bits - 1)) | rng.getrandbits(min(bits - 1, 8))  # mostly zeros
    else:
        words = [rng.choice([0, 0xFFFFFFFF, rng.getrandbits(32)]) for _ in range((bits + 31) // 32)]
        x = sum(w << (32 * i) for i, w in enumerate(words)) & ((1 << bits) - 1)
        x |= 1 << (bits - 1)
    return x


# bit lengths: zero, one word, word edges, and up to the capacity
SIZES = [0, 1, 2, 31, 32, 33, 63, 64, 65, 95, 96, 97, 127, 128, 200, 500, 1000, 1100, 2100, 2200, 3000, 4500]


def some_size(limit=CAP_BITS - 2):
    s = rng.choice(SIZES) if rng.random() < 0.7 else rng.randint(1, 600)
    return min(s, limit)


def lines_integers():
    out = []
    for _ in range(30):
        a, b = big(some_size()), big(some_size())
        out.append(f"add {h(a)} {h(b)} {h(a + b)}")
        hi, lo = max(a, b), min(a, b)
        out.append(f"sub {h(hi)} {h(lo)} {h(hi - lo)}")
        out.append(f"cmp {h(a)} {h(b)} {(a > b) - (a < b)}")
    for a in [0, 1, (1 << 64) - 1, (1 << 2000) + 1]:
        out.append(f"cmp {h(a)} {h(a)} 0")
        out.append(f"sub {h(a)} {h(a)} 0")
    out.append(f"add {h((1 << 4000) - 1)} 1 {h(1 << 4000)}")  # a carry through every word
    out.append(f"sub {h(1 << 4000)} 1 {h((1 << 4000) - 1)}")  # a borrow through every word
    for a, m, k in [((1 << 3008) - 1, 1, 0), ((1 << 3008) - 1, (1 << 64) - 1, 40), (5, (1 << 64) - 1, 2000)]:
        out.append(f"add_shifted {h(a)} {h(m)} {k} {h(a + (m << k))}")  # carries into a new top word
        out.append(f"sub_shifted {h(a + (m << k))} {h(m)} {k} {h(a)}")
    out.append(f"mul_add {h((1 << 3008) - 1)} 2 1 {h((1 << 3009) - 1)}")  # a carry into a new top word
    for _ in range(20):
        a = big(some_size(CAP_BITS - 40))
        f = rng.choice([0, 1, 5, 10, 0xFFFFFFFF, rng.getrandbits(32)])
        c = rng.choice([0, 1, 0xFFFFFFFF, rng.getrandbits(32)])
        out.append(f"mul_add {h(a)} {h(f)} {h(c)} {h(a * f + c)}")
        f = rng.choice([1, 3, 10, 1000000000, 1220703125, 0xFFFFFFFF, rng.getrandbits(32) | 1])
        out.append(f"div_small {h(a)} {h(f)} {h(a // f)} {h(a % f)}")
    for _ in range(20):
        a = big(some_size(2400))
        m = rng.choice([1, (1 << 53) - 1, (1 << 64) - 1, rng.getrandbits(64)])
        k = rng.choice([0, 1, 31, 32, 33, rng.randint(0, 2000)])
        out.append(f"add_shifted {h(a)} {h(m)} {k} {h(a + (m << k))}")
        if a >= m << k:
            out.append(f"sub_shifted {h(a)} {h(m)} {k} {h(a - (m << k))}")
        else:
            out.append(f"sub_shifted {h(a + (m << k))} {h(m)} {k} {h(a)}")
    for _ in range(20):
        a = big(some_size(2200))
        k = rng.choice([0, 1, 31, 32, 33, 64, rng.randint(0, 2300)])
        out.append(f"shl {h(a)} {k} {h(a << k)}")
        k = rng.choice([0, 1, 31, 32, 33, 64, rng.randint(0, a.bit_length() + 40)])
        lost = int(a & ((1 << k) - 1) != 0)
        out.append(f"shr {h(a)} {k} {h(a >> k)} {lost}")
    for _ in range(15):
        a = big(some_size(2000))
        k = rng.choice([0, 1, 9, 13, 14, rng.randint(0, 1074)])
        out.append(f"mul_pow5 {h(a)} {k} {h(a * 5**k)}")
        out.append(f"mul_pow10 {h(a)} {min(k, 600)} {h(a * 10 ** min(k, 600))}")
        a = big(some_size())
        k = rng.choice([0, 1, 9, 13, 14, rng.randint(0, 400)])
        out.append(f"div_pow5 {h(a)} {k} {h(a // 5**k)} {int(a % 5**k != 0)}")
        out.append(f"div_pow10 {h(a)} {k} {h(a // 10**k)} {int(a % 10**k != 0)}")
    for k in [0, 1, 13, 26, 1074]:  # exact quotients: nothing lost
        out.append(f"div_pow5 {h(7 * 5**k)} {k} 7 0")
        out.append(f"div_pow10 {h(7 * 10**k)} {k} 7 0")
    # long division as fmod uses it: operands up to 2^2100, one-word and equal-length divisors
    for _ in range(40):
        nu = rng.choice([1, 32, 64, 65, 200, 1100, 2100, rng.randint(1, 2100)])
        nv = rng.choice([1, 31, 32, 33, 64, 100, nu, max(1, nu - 1), rng.randint(1, nu)])
        u, v = big(nu), big(min(nv, 2100)) or 1
        out.append(f"mod {h(u)} {h(v)} {h(u % v)}")
    # the rare steps of algorithm D: a trial digit corrected twice, and an add-back
    for u, v in knuth_rare_steps():
        out.append(f"mod {h(u)} {h(v)} {h(u % v)}")
    out.append(f"mod {h((1 << 2100) - 1)} {h((1 << 1050) + 1)} {h(((1 << 2100) - 1) % ((1 << 1050) + 1))}")
    out.append(f"mod {h(12345 << 2000)} {h(12345 << 1000)} 0")
    out.append("mod 5 7 5")
    for _ in range(15):
        a = big(some_size())
        pos = rng.choice([0, 1, 31, 32, 33, rng.randint(0, a.bit_length() + 70)])
        out.append(f"bits {h(a)} {pos} {a.bit_length()} {h((a >> pos) & ((1 << 64) - 1))}")
    for _ in range(15):
        a = big(some_size())
        out.append(f"decimal {h(a)} {dec(a)}")
    for a in [0, 1, 9, 10, 999999999, 1000000000, 10**18, 10**100, 2**4590]:
        out.append(f"decimal {h(a)} {dec(a)}")
    return out


def knuth_steps(u, v):
    """The corrections of the trial quotient digit in Knuth's algorithm D for u mod v
    (32-bit digits): the most made in one step by the test on v's second digit, and the
    number of add-backs."""
    W = 1 << 32
    s = 32 - v.bit_length() % 32 if v.bit_length() % 32 else 0
    un_ = u << s
    vn_ = v << s
    nv = (vn_.bit_length() + 31) // 32
    nu = (u.bit_length() + 31) // 32
    un = [(un_ >> (32 * i)) & (W - 1) for i in range(nu + 1)]
    vn = [(vn_ >> (32 * i)) & (W - 1) for i in range(nv)]
    most, addbacks = 0, 0
    for j in range(nu - nv, -1, -1):
        num = un[j + nv] * W + un[j + nv - 1]
        qhat, rhat = divmod(num, vn[nv - 1])
        steps = 0
        while qhat >= W or qhat * vn[nv - 2] > rhat * W + un[j + nv - 2]:
            qhat -= 1
            rhat += vn[nv - 1]
            steps += 1
            if rhat >= W:
                break
        most = max(most, steps)
        part = sum(un[j + i] << (32 * i) for i in range(nv + 1)) - qhat * vn_
        if part < 0:
            addbacks += 1
            part += vn_
        for i in range(nv + 1):
            un[j + i] = (part >> (32 * i)) & (W - 1)
    return most, addbacks


def knuth_rare_steps():
    """Divisions with a digit corrected twice and with an add-back, from operands made of
    words near the edges (0, 1, 2^31, 2^32 - 1), which make them likely."""
    edges = [0, 1, 2, 0x7FFFFFFF, 0x80000000, 0x80000001, 0xFFFFFFFE, 0xFFFFFFFF]
    twice, added = [], []
    while len(twice) < 4 or len(added) < 4:
        nv = rng.randint(2, 4)
        nu = nv + rng.randint(0, 3)
        v = sum(rng.choice(edges) << (32 * i) for i in range(nv)) | (1 << (32 * nv - 1 - rng.randrange(2)))
        u = sum(rng.choice(edges + [rng.getrandbits(32)]) << (32 * i) for i in range(nu)) | (
            1 << (32 * nu - 1)
        )
        if u < v:
            continue
        most, addbacks = knuth_steps(u, v)
        if most >= 2 and len(twice) < 4:
            twice.append((u, v))
        if addbacks and len(added) < 4:
            added.append((u, v))
    return twice + added


def nearest(fr):
    """The double nearest the non-negative fraction, ties to even, +inf past the range."""
    try:
        return fr.numerator / fr.denominator
    except OverflowError:
        return math.inf


def lines_to_double():
    out = []
    cases = []
    for _ in range(40):
        a = big(rng.choice([1, 20, 53, 54, 55, 64, 70, 100, 200, 1100, rng.randint(1, 2200)]))
        scale = rng.choice([0, -1074, -1100, -1130, 971, 1000, rng.randint(-1300, 1000)])
        cases.append((a, scale))
    # ties, subnormal boundaries, overflow
    cases += [
        ((1 << 53) + 1, -1074 - 53),  # a tie in the subnormal range
        (3, -1076),  # 0.75 of the smallest subnormal
        (1, -1075),  # exactly half the smallest: to 0
        (3, -1075),  # 1.5 of it: ties to 2
        ((1 << 54) - 1, 970),  # rounds up past DBL_MAX
        ((1 << 53) - 1, 971),  # DBL_MAX exactly
        (((1 << 53) - 1) * 2 + 1, 970),  # DBL_MAX + half an ulp: a tie, to +inf
        ((1 << 60) + (1 << 7), 0),  # a tie to even (down)
        ((1 << 60) + (3 << 7), 0),  # a tie to even (up)
    ]
    for a, scale in cases:
        for sticky in (0, 1):
            if sticky and a.bit_length() <= 54:
                continue  # sticky needs more bits than the double keeps
            exact = Fraction(a) * Fraction(2) ** scale
            d = nearest(Fraction(2 * a + 1, 2) * Fraction(2) ** scale if sticky else exact)
            if sticky or math.isinf(d):
                rest, neg = 0, 0
            else:
                r = (exact - Fraction(d)) / Fraction(2) ** scale
                assert r.denominator == 1
                rest, neg = abs(r.numerator), int(r < 0)
            out.append(f"to_double {h(a)} {scale} {sticky} {dbits(d)} {h(rest)} {neg}")
    return out


def last_bit_exp(d):
    m, e = math.frexp(abs(d))
    m = int(m * 2**53)
    e -= 53
    while m % 2 == 0:
        m //= 2
        e += 1
    return e


def some_double():
    kind = rng.randrange(6)
    if kind == 0:
        return 0.0 if rng.random() < 0.5 else -0.0
    if kind == 1:
        return math.ldexp(rng.uniform(-1, 1), rng.randint(-1074, -1020))  # subnormal or near it
    if kind == 2:
        return math.ldexp(rng.uniform(-1, 1), rng.randint(1000, 1024))  # huge
    if kind == 3:
        return float(rng.randint(-1000, 1000)) / 8
    return math.ldexp(rng.uniform(-1, 1), rng.randint(-200, 200))


def some_pair():
    hi = some_double()
    kind = rng.randrange(6)
    if kind == 0 and hi != 0 and math.isfinite(hi):
        lo = hi * rng.uniform(-1, 1) * 2.0 ** rng.randint(-110, -53)  # normalised
    elif kind == 1:
        lo = -hi  # cancels
    elif kind == 2:
        lo = math.ldexp(rng.choice([-1, 1]), -1074) * rng.randint(1, 7)  # subnormal lo
    else:
        lo = some_double()  # anything, also above hi
    return hi, lo


def pair_scale(hi, lo):
    es = [last_bit_exp(d) for d in (hi, lo) if d != 0]
    return min(es) if es else 0


def pair_sign(hi, lo):
    bigger = hi if abs(hi) >= abs(lo) else lo
    return int(math.copysign(1.0, bigger) < 0)


def rounded(v, mode):
    """v >= 0 a fraction, rounded to an integer by mode."""
    t = v.numerator // v.denominator
    f = v - t
    if mode == 1 and f >= Fraction(1, 2):
        t += 1
    if mode == 2 and (f > Fraction(1, 2) or (f == Fraction(1, 2) and t % 2 == 1)):
        t += 1
    return t


def floor_log10(v):
    e = len(str(v.numerator)) - len(str(v.denominator))
    while Fraction(10) ** e > v:
        e -= 1
    while Fraction(10) ** (e + 1) <= v:
        e += 1
    return e


def lines_pairs():
    out = []
    special = [
        (-1.0, 1.0),
        (1.0, -1.0),
        (-0.0, 0.0),
        (0.0, -0.0),
        (-0.0, -0.0),
        (0.0, 0.0),
        (2.0**-1074, -(2.0**-1074)),
        (1.0, 1.0),
        (-1.0, 3.0),
        (1.7976931348623157e308, 1.7976931348623157e308),
        (1.0, 2.0**-1074),
        (2.0**1023, 2.0**-1074),
        (5e-324, 0.0),
    ]
    pairs = special + [some_pair() for _ in range(40)]
    for hi, lo in pairs:
        scale = pair_scale(hi, lo)
        for s in (scale, scale - rng.randint(1, 40)):
            mag = abs(Fraction(hi) + Fraction(lo)) / Fraction(2) ** s
            assert mag.denominator == 1
            out.append(f"pair {dbits(hi)} {dbits(lo)} {s} {h(mag.numerator)} {pair_sign(hi, lo)}")
    for hi, lo in pairs:
        v = abs(Fraction(hi) + Fraction(lo))
        for m in [rng.choice([0, 1, -1, 17, 32, 60, -300, -330, -400]), rng.randint(-330, 120)] + (
            [rng.choice([1074, 1100])] if (hi, lo) in special else []
        ):
            mode = rng.randrange(3)
            out.append(
                f"digits {dbits(hi)} {dbits(lo)} {m} {mode} {dec(rounded(v * Fraction(10) ** m, mode))}"
            )
        if v == 0:
            continue
        for count in [rng.choice([1, 2, 17, 32, 33, 60]), rng.choice([31, 40, 400])] + (
            [1500] if (hi, lo) in special else []
        ):
            mode = rng.randrange(3)
            e = floor_log10(v)
            r = rounded(v / Fraction(10) ** (e - count + 1), mode)
            if r == 10**count:  # rounded up to the next power of ten
                r //= 10
                e += 1
            out.append(f"leading {dbits(hi)} {dbits(lo)} {count} {mode} {dec(r)} {e}")
    # ties at the rounding position, carries into a new digit
    ties = [
        (0.125, 0.0, 2),
        (0.375, 0.0, 2),
        (2.5, 0.0, 0),
        (3.5, 0.0, 0),
        (9.5, 0.0, 0),
        (99.5, 0.0, 0),
        (0.5, 2.0**-1074, 0),
        (0.5, -(2.0**-1074), 0),
        (2.0**60, 0.5, 0),
        (2.0**60, 1.5, 0),
        (9.999, 0.0, 2),
    ]
    for hi, lo, m in ties:
        v = abs(Fraction(hi) + Fraction(lo))
        for mode in range(3):
            out.append(
                f"digits {dbits(hi)} {dbits(lo)} {m} {mode} {dec(rounded(v * Fraction(10) ** m, mode))}"
            )
    # the formatter's nudge: floor((x + 2^q) 10^m) for x >= 0
    for _ in range(25):
        hi, lo = some_pair()
        if Fraction(hi) + Fraction(lo) < 0:
            hi, lo = -hi, -lo
        q = rng.randint(-1180, 0) if rng.random() < 0.7 else rng.randint(-1180, 1000)
        m = rng.randint(-300, 400)
        v = (Fraction(hi) + Fraction(lo) + Fraction(2) ** q) * Fraction(10) ** m
        out.append(f"nudged {dbits(hi)} {dbits(lo)} {q} {m} {dec(v.numerator // v.denominator)}")
    return out


def main():
    print("# Results of the exact integers (tavrel_bigint.h) and the exact decimal expansion")
    print("# (tavrel_decimal.h), written by tools/gen_bigint_reference.py with Python's integers;")
    print("# the fields of each operation are listed there.")
    for line in lines_integers() + lines_to_double() + lines_pairs():
        print(line)


if __name__ == "__main__":
    main()
