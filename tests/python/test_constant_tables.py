"""The constant tables of the headers against where they come from.

The power-of-ten header is written whole by its generator, so it is regenerated here
and compared byte for byte.
"""
import difflib
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def read(path):
    with open(path, encoding="utf-8", newline="") as f:
        return f.read()


def test_pow10_header_is_what_its_generator_writes(tmp_path):
    committed = os.path.join(ROOT, "include", "tavrel_pow10.h")
    fresh = tmp_path / "tavrel_pow10.h"
    subprocess.run([sys.executable, os.path.join(ROOT, "tools", "gen_pow10.py"), str(fresh)],
                   check=True, timeout=120)
    want, got = read(fresh), read(committed)
    if got != want:
        diff = "".join(difflib.unified_diff(got.splitlines(True), want.splitlines(True),
                                            "include/tavrel_pow10.h (committed)",
                                            "tools/gen_pow10.py output", n=1))
        lines = diff.splitlines()
        shown = "\n".join(lines[:40]) + (f"\n... {len(lines) - 40} more lines" if len(lines) > 40 else "")
        raise AssertionError("include/tavrel_pow10.h differs from what its generator writes; "
                             "regenerate it with `python3 tools/gen_pow10.py` from the "
                             f"repository root and commit the result:\n{shown}")
