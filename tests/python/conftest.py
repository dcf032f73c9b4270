"""Shared helpers of the Python tests.

The module under test is the one installed in the environment, unless
TAVREL_BUILD_DIR names a CMake build directory holding a freshly built one.
"""
import os
import struct
import subprocess
import sys

if os.environ.get("TAVREL_BUILD_DIR"):
    sys.path.insert(0, os.path.abspath(os.environ["TAVREL_BUILD_DIR"]))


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
    env = dict(os.environ if env is None else env,
               PYTHONPATH=os.pathsep.join(p for p in sys.path if p))
    return subprocess.run([sys.executable, "-c", code, *map(str, args)], env=env,
                          capture_output=True, text=True, timeout=timeout)
