"""format(x, fmt) and f-strings for Float128 and Complex128: Python's format
mini-language for floats over the exact value hi + lo.

References: for a double-double that holds a double, Python's own formatting of that
float (correctly rounded, ties to even, on the exact binary value); for any other
pair, Python's Decimal of the exact value hi + lo (exact at a working precision of
2000 digits; Decimal formats with ties to even)."""

import math
import random
import re
from decimal import Decimal, localcontext

import pytest

import tavrel

F = tavrel.Float128
C = tavrel.Complex128
INF = float("inf")
NAN = float("nan")
DBL_MAX = 1.7976931348623157e308


def exact(x):
    with localcontext(prec=2000):
        return Decimal(x.hi) + Decimal(x.lo)


# ---------------------------------------------------------------------------------
# Doubles: every fmt formats as the float does

DOUBLES = [
    0.0,
    -0.0,
    1.0,
    -1.0,
    0.5,
    2.5,
    0.125,
    0.375,
    1e16,
    1e20,
    1e22,
    123456789.125,
    1e-5,
    1.5e-7,
    9.9996,
    0.00001234,
    5e-324,
    2.2250738585072014e-308,
    1.7976931348623157e308,
    INF,
    -INF,
    NAN,
    12.0,
    123.0,
    1234567.5,
    -0.0001,
    0.1,
    2.0 / 3,
    1e300,
    99999.5,
    9.5,
    0.05,
    1e15,
    999999.5,
    -1234.5678,
]

FORMATS = [
    "f",
    "e",
    "g",
    "E",
    "F",
    "G",
    "n",
    ".0f",
    ".0e",
    ".0g",
    ".0",
    ".3",
    ".17g",
    ".20e",
    ".30f",
    ".100e",
    "#.3",
    "#g",
    "#.0e",
    "#.0f",
    "#.6",
    "010f",
    "012,.1f",
    "0=12,.1f",
    "x=12,.1f",
    "<012,.1f",
    "x<012,.1f",
    "^20.3e",
    "z.1f",
    "z.0f",
    "_.2f",
    "*^31,.8g",
    "+013,.3f",
    " .5e",
    "0.40f",
    "€>25,.4e",
    "=+20.6G",
    "-^9.2F",
]


def random_formats(rng, n):
    out = []
    for _ in range(n):
        s = ""
        align = rng.choice(["", "<", ">", "=", "^"])
        if align:
            s += rng.choice(["", "x", "0", "*", "€"]) + align
        s += rng.choice(["", "+", "-", " "]) + rng.choice(["", "z"]) + rng.choice(["", "#"])
        s += rng.choice(["", "0"]) + rng.choice(["", "5", "12", "25"])
        t = rng.choice(["e", "E", "f", "F", "g", "G", "n", ""])
        if t != "n":
            s += rng.choice(["", ",", "_"])
        s += rng.choice([".0", ".1", ".3", ".8", ".17", ".25", ".40"] + ([""] if t else []))
        out.append(s + t)
    return out


@pytest.mark.parametrize("fmt", FORMATS + random_formats(random.Random(13), 150))
def test_doubles_format_as_float_does(fmt):
    for v in DOUBLES:
        assert format(F(v), fmt) == format(v, fmt), (v, fmt)


def test_random_doubles_format_as_float_does():
    rng = random.Random(7)
    fmts = [".0e", ".5e", ".16e", ".3f", ".12f", ".1g", ".6g", ".15g", ".17g", ".4"]
    for _ in range(2000):
        v = rng.uniform(-1, 1) * 10.0 ** rng.randint(-320, 307)
        for fmt in fmts:
            assert format(F(v), fmt) == format(v, fmt), (v, fmt)


# ---------------------------------------------------------------------------------
# Double-doubles: the digits are those of the exact value, correctly rounded


def pairs():
    rng = random.Random(11)
    out = [
        F(1) / F(3),
        tavrel.pi,
        tavrel.e,
        F("0.1"),
        -F(2) / F(3),
        F("1e-300") / F(7),
        F.from_hi_lo(1.0, 2.0**-60),
        F.from_hi_lo(3.0, -(2.0**-60)),  # ties at digit 60
        F.from_hi_lo(1.0, 2.0**-1000),
        F.from_hi_lo(5e-324, 0.0),
        F.from_hi_lo(1.7976931348623157e308, 2.0**969 - 2.0**916),
        F.from_hi_lo(0.5, 2.0**-1074),
        F.from_hi_lo(2.0**-1022, -(2.0**-1074)),
        F.from_hi_lo(9.5, 2.0**-60),
        F.from_hi_lo(0.125, -(2.0**-110)),
    ]
    for _ in range(60):
        hi = rng.uniform(-1, 1) * 10.0 ** rng.randint(-300, 300)
        out.append(F.from_hi_lo(hi, hi * rng.uniform(-1, 1) * 2.0 ** rng.randint(-120, -53)))
    return out


PAIRS = pairs()


@pytest.mark.parametrize("prec", [0, 1, 5, 17, 31, 32, 33, 40, 60, 59, 120])
def test_fixed_and_percent_digits_are_those_of_the_exact_value(prec):
    for x in PAIRS:
        if abs(x.hi) > 1e40:
            continue  # long integer parts are covered by the scientific form
        d = exact(x)
        assert format(x, f".{prec}f") == format(d, f".{prec}f"), (x, prec)
        assert format(x, f".{prec}%") == format(d, f".{prec}%"), (x, prec)


def decimal_e(d, fmt):
    """Decimal's 'e' text with the exponent written as float writes it (two digits at
    least)."""
    mant, exp = format(d, fmt).split("e")
    return f"{mant}e{int(exp):+03d}"


@pytest.mark.parametrize("prec", [0, 1, 5, 16, 30, 31, 32, 33, 35, 39, 59, 100])
def test_scientific_digits_are_those_of_the_exact_value(prec):
    for x in PAIRS:
        d = exact(x)
        assert format(x, f".{prec}e") == decimal_e(d, f".{prec}e"), (x, prec)
        assert format(x, f".{prec}E") == decimal_e(d, f".{prec}e").upper(), (x, prec)


@pytest.mark.parametrize("prec", [1, 2, 6, 17, 33, 40])
def test_general_form_rounds_as_the_scientific_form(prec):
    for x in PAIRS:
        g = format(x, f".{prec}g")
        assert Decimal(g) == Decimal(format(x, f".{prec - 1}e")), (x, prec)
        mant = g.split("e")[0]
        assert len(mant.replace("-", "").replace(".", "").lstrip("0")) <= prec
        assert not mant.endswith(".") and not ("." in mant and mant.endswith("0")), g


def test_every_digit_of_the_smallest_values_at_high_precision():
    tiny = F.from_hi_lo(5e-324, 0.0)
    text = format(tiny, ".1100f")
    assert Decimal(text) == exact(tiny) and text.endswith("0" * 26)
    odd = F.from_hi_lo(1.0, 2.0**-1000)
    assert Decimal(format(odd, ".1000e")) == exact(odd)
    assert format(odd, ".40g") == "1"
    with localcontext(prec=400):
        assert Decimal(format(odd, ".400g")) == +exact(odd)  # rounded to 400 digits, ties to even


def test_ties_round_to_even():
    assert format(F("0.125"), ".2f") == "0.12" and format(F("0.375"), ".2f") == "0.38"
    assert format(F("2.5"), ".0f") == "2" and format(F("3.5"), ".0e") == "4e+00"
    above = F.from_hi_lo(0.125, 2.0**-100)  # just above the tie: rounds up
    below = F.from_hi_lo(0.125, -(2.0**-100))
    assert (format(above, ".2f"), format(below, ".2f")) == ("0.13", "0.12")


EDGES = [  # id, (hi, lo), fmt, the text: where the exact expansion is easiest to get wrong
    ("halves_that_cancel_are_plus_zero", (-1.0, 1.0), ".3f", "0.000"),  # as str(x) and the sum
    ("halves_that_cancel_scientific", (-1.0, 1.0), ".2e", "0.00e+00"),
    ("halves_that_cancel_with_plus", (-1.0, 1.0), "+.1f", "+0.0"),
    ("negative_zero_pair_keeps_its_sign", (-0.0, 0.0), ".1f", "-0.0"),
    ("pair_tie_stays_even", (2.0**60, 0.5), ".0f", "1152921504606846976"),
    ("pair_tie_goes_to_even", (2.0**60, 1.5), ".0f", "1152921504606846978"),
    ("carry_into_a_new_digit", (1.0, -(2.0**-60)), ".17f", "1.00000000000000000"),
    ("carry_into_a_new_decade", (10.0, -(2.0**-50)), ".3e", "1.000e+01"),
    ("carry_in_the_general_form", (10.0, -(2.0**-50)), ".4g", "10"),
    ("subnormal_lo", (1.0, 2.0**-1074), ".340f", "1." + "0" * 323 + "49406564584124654"),
    ("halves_overflowing_together", (DBL_MAX, DBL_MAX), ".0f", str(2**1025 - 2**972)),
    ("halves_overflowing_together_scientific", (DBL_MAX, DBL_MAX), ".5e", "3.59539e+308"),
]


@pytest.mark.parametrize("pair, fmt, want", [c[1:] for c in EDGES], ids=[c[0] for c in EDGES])
def test_exact_expansion_at_the_edges(pair, fmt, want):
    assert format(F.from_hi_lo(*pair), fmt) == want


# ---------------------------------------------------------------------------------
# The type-less form without a precision is str(x), laid out by the fmt


@pytest.mark.parametrize(
    "x", [F(1) / F(3), -tavrel.pi, F(-0.0), F("1e20") / F(3), F("nan"), F("-inf"), F("123456.789")]
)
def test_empty_format_and_plain_widths_use_the_32_digit_text(x):
    s = str(x)
    assert format(x, "") == f"{x}" == s
    assert format(x, ">60") == format(s, ">60")
    assert format(x, "*<50") == format(s, "*<50")
    assert format(x, "^45") == format(s, "^45")
    assert format(x, "+") == (s if s.startswith("-") else "+" + s)


def test_plain_format_groups_the_integer_part_and_pads_after_the_sign():
    x = -F("1234567.25")
    assert format(x, ",") == "-1,234,567.2500000000000000000000000"
    assert format(x, "045_") == format(-1234567.25, "045_.25f")  # the same 32 digits
    assert format(F(-0.0), "z") == "0.0000000000000000000000000000000"


def test_f_strings():
    x = tavrel.pi
    assert f"{x:.5f}" == "3.14159"
    assert f"{x:.40e}" == decimal_e(exact(x), ".40e")
    assert f"{x:.40e}".startswith("3.14159265358979323846264338327950")
    assert f"{x:>12.3f}|{x:<+10.2e}|" == "       3.142|+3.14e+00 |"


@pytest.mark.parametrize(
    "fmt, message",
    [
        ("d", "Unknown format code 'd' for object of type 'Float128'"),
        ("s", "Unknown format code 's' for object of type 'Float128'"),
        (".f", "Format specifier missing precision"),
        (",_f", "Cannot specify both ',' and '_'."),
        ("_,f", "Cannot specify both ',' and '_'."),
        ("10.3ff", "Invalid format specifier '10.3ff' for object of type 'Float128'"),
        (",n", "Cannot specify ',' with 'n'."),
        ("." + "9" * 30, "Too many decimal digits in format string"),
        (".3000000000f", "precision too big"),
    ],
)
def test_bad_formats_raise_value_error_like_float(fmt, message):
    with pytest.raises(ValueError, match=re.escape(message)):
        format(F(1), fmt)
    with pytest.raises(ValueError):
        format(1.0, fmt)


def test_any_code_point_fills_and_is_named_in_errors():
    for fmt in ("\ud800^9.1f", "\U0001f600<12.3e", "\x00>8.2%"):
        assert format(F(1), fmt) == format(1.0, fmt)
    assert format(C(1, 2), "\ud800^20.1f") == format("1.0 + 2.0i", "\ud800^20")
    with pytest.raises(ValueError, match=re.escape("'\\xd800' for object of type 'Float128'")):
        format(F(1), "\ud800")
    with pytest.raises(ValueError, match=re.escape("Invalid format specifier '\ud80010.3ff'")):
        format(F(1), "\ud80010.3ff")


class FormatText(str):
    def __str__(self):
        raise AssertionError("not called")


def test_a_str_subclass_format_is_read_as_its_characters():
    assert format(F(1), FormatText(".3f")) == "1.000"


def test_a_format_must_be_text():
    with pytest.raises(TypeError):
        F(1).__format__(5)


# ---------------------------------------------------------------------------------
# Complex128: both parts under the fmt, joined as str(z) joins them, then padded

Z = C(F(1) / F(3), -tavrel.pi)


@pytest.mark.parametrize(
    "fmt", ["", ".3f", "+.2e", "<80.5g", "^50,.2f", "z.1f", ".3", "n", "#.0f", ".40e", "G"]
)
def test_complex_parts_format_as_float128(fmt):
    m = re.fullmatch(r"([^\d]?[<>^])?(.*?)(\d*)(([,_]?)(\..*)?)$", fmt)
    part_format = m.group(2) + m.group(4)
    want = format(Z.real(), part_format) + " - " + format(tavrel.pi, part_format.replace("+", "")) + "i"
    width = int(m.group(3) or 0)
    align = (m.group(1) or ">")[-1]
    fill = (m.group(1) or " ")[0] if m.group(1) and len(m.group(1)) == 2 else " "
    assert format(Z, fmt) == format(want, f"{fill}{align}{width}")


def test_complex_examples():
    assert format(Z, "") == str(Z) and f"{Z}" == str(Z)
    assert format(Z, ">80") == format(str(Z), ">80")
    assert format(C(1, -2), ".2f") == "1.00 - 2.00i"
    assert format(C(-1.5, 2.25), "+.1e") == "-1.5e+00 + 2.2e+00i"
    assert format(C(1e-9, -1e-9), ".2f") == "0.00 - 0.00i"
    assert format(C(1e-9, -1e-9), "z.2f") == "0.00 + 0.00i"
    assert format(C(NAN, -INF), ".3f") == "nan - infi"
    assert format(C(1234567, 0.5), "_.1f") == "1_234_567.0 + 0.5i"


@pytest.mark.parametrize(
    "fmt, message",
    [
        ("010.2f", "Zero padding is not allowed in complex format specifier"),
        ("0<20", "Zero padding is not allowed in complex format specifier"),
        ("=20.2f", "'=' alignment flag is not allowed in complex format specifier"),
        (".2%", "Unknown format code '%' for object of type 'Complex128'"),
        ("d", "Unknown format code 'd' for object of type 'Complex128'"),
    ],
)
def test_complex_refuses_what_complex_refuses(fmt, message):
    with pytest.raises(ValueError, match=re.escape(message)):
        format(Z, fmt)


# ---------------------------------------------------------------------------------
# Text that reads back as the same pair


def test_forty_digits_read_back_as_the_same_pair():
    # The reader keeps 40 significant digits and returns the nearest double-double.
    # 40 digits put the text within 10^-39 |x| of x, under a quarter of an ulp of lo
    # whenever |lo| >= 2^-75 |hi|: then the nearest double-double of the text is x.
    rng = random.Random(3)
    for _ in range(3000):
        hi = rng.uniform(0.5, 1) * 2.0 ** rng.randint(-900, 900) * rng.choice([1, -1])
        lo = hi * rng.uniform(0.5, 1) * 2.0 ** rng.randint(-75, -54) * rng.choice([1, -1])
        x = F.from_hi_lo(hi, lo)
        y = F(format(x, ".39e"))
        assert (y.hi, y.lo) == (x.hi, x.lo), (hi, lo)
    # lo exactly half an ulp of an even hi: a text a little above the tie still reads
    # back as this pair, not as (hi + ulp, -ulp/2)
    for _ in range(500):
        hi = rng.uniform(1, 2) * 2.0 ** rng.randint(-900, 900)
        if int(math.frexp(hi)[0] * 2**53) & 1:
            hi += math.ulp(hi)
        x = F.from_hi_lo(hi, rng.choice([0.5, -0.5]) * math.ulp(hi))
        y = F(format(x, ".39e"))
        assert (y.hi, y.lo) == (x.hi, x.lo), (x.hi, x.lo)


# ---------------------------------------------------------------------------------
# Long texts: the zeros past the exact expansion and the padding cost their output only


@pytest.mark.parametrize(
    "x, fmt",
    [
        (0.1, ".1000000f"),  # zeros past the 55 digits of the double
        (-1e-300, ".1000000e"),
        (0.0, ".1000000%"),
        (5e-324, "#.1000000g"),
        (123456.75, "0=1000000,.2f"),  # zero padding with separators
        (-2.5, "_^1000000.3e"),
        (1e300, "\u20ac>1000000,f"),  # a fill that takes a two-byte str
    ],
)
def test_long_texts_format_as_float_does(x, fmt):
    assert format(F(x), fmt) == format(x, fmt)


LONG_TEXT = """
import json, resource, sys
import tavrel
x = eval(sys.argv[1], {"F": tavrel.Float128, "C": tavrel.Complex128})
format(x, ".3f")
before = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss * 1024
text = format(x, sys.argv[2])
grown = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss * 1024 - before
print(json.dumps([grown, len(text.encode("utf-32-le")) // 4, text.isascii()]))
"""


@pytest.mark.parametrize(
    "x, fmt",
    [
        ("F('0.1')", ".20000000f"),
        ("F('-7e-300')", ".20000000e"),
        ("F(1) / F(3)", "#.20000000g"),
        ("F('2.5')", ",>20000000"),
        ("F('123456.75')", "0=20000000,.3f"),
        ("C(F('0.1'), F('-2'))", ".10000000f"),
        ("C(F(1), F(2))", "^20000000"),
    ],
)
def test_long_texts_need_about_their_own_memory(x, fmt):
    """A text of 2 * 10^7 characters (a one-byte str) raises the peak memory of a child by
    about its own size, as float's formatter needs one to two times it (this one took 5
    to 12 times when the zeros and the padding were strings of their own)."""
    import json

    from helpers import run_python

    out = run_python(LONG_TEXT, x, fmt, timeout=120)
    assert out.returncode == 0, out.stderr[-2000:]
    grown, length, ascii_only = json.loads(out.stdout)
    assert ascii_only and length >= 2 * 10**7
    assert grown < 2 * length + 4 * 2**20, (grown, length)
