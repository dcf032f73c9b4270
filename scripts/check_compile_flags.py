"""Checks a build's compile_commands.json: every compile line carries -ffp-contract=off
(and never -ffast-math); with --no-x86, no x86 instruction-set flag reached it.
Usage: check_compile_flags.py BUILD_DIR [--no-x86]"""

import json
import os
import sys

build = sys.argv[1]
no_x86 = "--no-x86" in sys.argv[2:]
with open(os.path.join(build, "compile_commands.json")) as f:
    entries = json.load(f)
bad = []
for e in entries:
    args = e.get("command", " ".join(e.get("arguments", []))).split()
    if "-ffp-contract=off" not in args or "-ffast-math" in args:
        bad.append(("contraction", e["file"]))
    if no_x86 and any(a.startswith(("-msse", "-mavx", "-mfpmath")) for a in args):
        bad.append(("x86 flag", e["file"]))
for what, name in bad:
    print(f"compile flags: {what}: {name}", file=sys.stderr)
if not entries or bad:
    sys.exit(1)
print(
    f"compile flags: {len(entries)} compile lines, each with -ffp-contract=off"
    + (" and no x86 flag" if no_x86 else "")
)
