#!/usr/bin/env python3
"""Writes what is made from docs/accuracy.toml, the accuracy contract of the public
functions: the bounds table in README.md and docs/guide.md (between the markers
<!-- bounds:begin --> and <!-- bounds:end -->) and the one-line contract block just
above each function's declaration in include/tavrel/. With --check it writes nothing, lists
every copy that differs from the contract and exits 1 if there is one.

    python tools/accuracy_table.py [--check]

The C++ accuracy test reads the regions of the contract line by line, without a TOML
parser; region_lines() reads them the same way, so that a test can check that the
line form still says what the TOML says.
"""

import argparse
import math
import os
import re
import sys
import tomllib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTRACT = os.path.join(ROOT, "docs", "accuracy.toml")
DOCS = [os.path.join(ROOT, "README.md"), os.path.join(ROOT, "docs", "guide.md")]
BEGIN, END = "<!-- bounds:begin -->", "<!-- bounds:end -->"
BLOCK_HEAD = "// Accuracy (docs/accuracy.toml), error bound in units of 2^-106:"
WIDTH = 100
ERROR_WORDS = {
    "relative": "relative",
    "absolute": "absolute",
    "sum": "of |a| + |b|",
    "modulus": "of the modulus",
    "part": "each part",
}


def load(path=CONTRACT):
    with open(path, "rb") as f:
        return tomllib.load(f)


def bound(function, region, path=CONTRACT):
    """The bound of one region, in units of 2^-106."""
    for r in load(path)[function]["regions"]:
        if r["id"] == region:
            return r["bound"]
    raise KeyError(f"{function} {region}")


_SECTION = re.compile(r"^\[([A-Za-z0-9_]+)\]\s*$")
_FIELD = r'\b{}\s*=\s*(?:"([^"]*)"|([-+0-9.eE]+))'


def region_lines(path=CONTRACT):
    """{(function, id): (bound, error)} read line by line, as the C++ test reads it: a
    line [name] starts a function, a line holding id = "..." is one of its regions."""
    out = {}
    function = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = _SECTION.match(line)
            if m:
                function = m.group(1)
                continue
            ident = re.search(_FIELD.format("id"), line)
            if ident and function:
                b = re.search(_FIELD.format("bound"), line)
                e = re.search(_FIELD.format("error"), line)
                out[(function, ident.group(1))] = (
                    float(b.group(2)) if b else None,
                    e.group(1) if e else "relative",
                )
    return out


def number(x):
    """A bound or measured figure as the tables show it."""
    if x >= 1e5:
        m, e = f"{x:.3g}".split("e")
        return f"{m}e{int(e)}"
    return f"{x:g}"


def relative_power(units):
    """The bound as a power of two: units 2^-106 = 2^-n."""
    return f"2^{math.log2(units) - 106:.1f}" if units > 0 else "exact"


def bounds_table(contract):
    lines = [
        "| function | region | bound | as a power of 2 | measured | error |",
        "|---|---|---|---|---|---|",
    ]
    for name, fn in contract.items():
        for r in fn["regions"]:
            error = ERROR_WORDS[r.get("error", "relative")]
            measured = number(r["measured"]) if "measured" in r else ""
            cells = [f"`{name}`", r["range"], number(r["bound"]), relative_power(r["bound"]), measured, error]
            lines.append("| " + " | ".join(c.replace("|", "\\|") for c in cells) + " |")
    return "\n".join(lines)


def header_block(fn):
    """The contract block above a declaration: the bound of every region by its id."""
    items = []
    for r in fn["regions"]:
        error = r.get("error", "relative")
        note = "" if error == "relative" else f" ({ERROR_WORDS[error]})"
        items.append(f"{r['id']} {number(r['bound'])}{note}")
    lines, line = [BLOCK_HEAD], "//  "
    for i, item in enumerate(items):
        word = " " + item + (";" if i + 1 < len(items) else ".")
        if len(line) + len(word) > WIDTH:
            lines.append(line)
            line = "//  "
        line += word
    lines.append(line)
    return lines


def with_block(text, declaration, block):
    """text with the contract block set just above the line starting with declaration."""
    lines = text.split("\n")
    at = [i for i, row in enumerate(lines) if row.startswith(declaration)]
    if len(at) > 1:  # declared at the top of its header, defined below: the block goes on the first
        at = [i for i in at if lines[i].rstrip().endswith(";")]
    if len(at) != 1:
        raise ValueError(f"{len(at)} declarations start with {declaration!r}")
    i = j = at[0]
    while j > 0 and lines[j - 1].startswith("//   "):
        j -= 1
    start = j - 1 if j > 0 and lines[j - 1] == BLOCK_HEAD else i  # the block already there
    return "\n".join(lines[:start] + block + lines[i:])


def with_table(text, table):
    head, rest = text.split(BEGIN, 1)
    _, tail = rest.split(END, 1)
    return head + BEGIN + "\n" + table + "\n" + END + tail


def outputs(contract):
    """{path: text} for every file made from the contract."""
    out = {}
    table = bounds_table(contract)
    for path in DOCS:
        with open(path, encoding="utf-8") as f:
            out[path] = with_table(f.read(), table)
    for fn in contract.values():
        if "declared_in" not in fn:
            continue
        path = os.path.join(ROOT, fn["declared_in"])
        if path not in out:
            with open(path, encoding="utf-8") as f:
                out[path] = f.read()
        out[path] = with_block(out[path], fn["declaration"], header_block(fn))
    return out


def stale(contract=None):
    """The files whose text differs from what the contract makes."""
    result = []
    for path, text in outputs(contract or load()).items():
        with open(path, encoding="utf-8") as f:
            if f.read() != text:
                result.append(os.path.relpath(path, ROOT))
    return result


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="write nothing; exit 1 if a copy differs")
    args = ap.parse_args(argv)
    contract = load()
    if args.check:
        bad = stale(contract)
        for path in bad:
            print(f"{path} differs from docs/accuracy.toml (run tools/accuracy_table.py)")
        return 1 if bad else 0
    for path, text in outputs(contract).items():
        with open(path, "r+", encoding="utf-8") as f:
            if f.read() != text:
                f.seek(0)
                f.write(text)
                f.truncate()
                print("wrote", os.path.relpath(path, ROOT))
    return 0


if __name__ == "__main__":
    sys.exit(main())
