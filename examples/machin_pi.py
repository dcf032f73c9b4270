"""Machin's formula, pi = 16 atan(1/5) - 4 atan(1/239), summed term by term in
double-double arithmetic: 32 correct digits from nothing but + - * /."""

from tavrel import Float128


def arctan_inverse(n):
    """atan(1/n) = sum over k of (-1)^k / ((2k + 1) n^(2k+1)), until the terms vanish."""
    n = Float128(n)
    power = Float128(1) / n  # 1 / n^(2k+1)
    n2 = n * n
    total = Float128(0)
    k = 0
    while True:
        term = power / Float128(2 * k + 1)
        if term.hi == 0.0 or abs(term.hi) < abs(total.hi) * 2.0**-110:
            return total
        total = total - term if k % 2 else total + term
        power /= n2
        k += 1


def machin_pi():
    return Float128(16) * arctan_inverse(5) - Float128(4) * arctan_inverse(239)


if __name__ == "__main__":
    pi = machin_pi()
    print("Machin's formula:", pi)
    print("pi to 32 digits:  3.1415926535897932384626433832795")
    print("as a double:     ", repr(3.141592653589793))
