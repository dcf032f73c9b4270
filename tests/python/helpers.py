"""Helpers shared by the Python tests: bit patterns of doubles and array rows, a child
interpreter for code that may crash, and the bounds of the accuracy contract
(docs/accuracy.toml)."""

import os
import struct
import subprocess
import sys
import tomllib
from fractions import Fraction

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CONTRACT_PATH = os.path.join(ROOT, "docs", "accuracy.toml")
U2 = Fraction(1, 2**106)  # the unit of every bound in the contract


def bits(x):
    """The 16-hex-digit bit pattern of a double."""
    return struct.pack(">d", float(x)).hex()


def row_bits(row):
    """(hi, lo) of an array row as bit patterns."""
    return (bits(row[0]), bits(row[1]))


def from_bits(h):
    return struct.unpack(">d", bytes.fromhex(h))[0]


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
    with open(CONTRACT_PATH, "rb") as f:
        return tomllib.load(f)


def bound(function, region):
    """The contract's bound for one region of a function, as an exact multiple of
    2^-106 (a Fraction), to compare with errors computed exactly."""
    for r in contract()[function]["regions"]:
        if r["id"] == region:
            return Fraction(r["bound"]) * U2
    raise KeyError(f"no region {region!r} of {function!r} in docs/accuracy.toml")
