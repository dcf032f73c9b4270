#!/usr/bin/env bash
# Checks the Python packaging from a clean copy of the committed tree: `pip wheel .`
# builds a wheel that carries the license (BSD-3-Clause, the LICENSE text), the wheel
# installs into a new virtual environment, the module imports and computes there and
# knows its version, and mypy finds its type stubs.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$ROOT/scripts/setup.sh"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# (into a folder made first: tar's --one-top-level=src would merge the tree's own src/)
mkdir "$WORK/src"
git -C "$ROOT" archive HEAD | tar -x -C "$WORK/src"
"$ROOT/.venv/bin/python" -m pip wheel -q --disable-pip-version-check --no-build-isolation \
  --no-deps -w "$WORK/wheels" "$WORK/src"
wheel=$(ls "$WORK"/wheels/tavrel-*.whl)
echo "built $(basename "$wheel")"
"$ROOT/.venv/bin/python" - "$wheel" "$ROOT/LICENSE" <<'PY'
import sys, zipfile
wheel, license_path = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(wheel) as z:
    info = next(n.split("/")[0] for n in z.namelist() if n.endswith(".dist-info/METADATA"))
    meta = z.read(f"{info}/METADATA").decode()
    carried = z.read(f"{info}/licenses/LICENSE").decode()
assert "License-Expression: BSD-3-Clause" in meta.splitlines(), meta[:400]
assert carried == open(license_path).read()
print("license metadata: BSD-3-Clause, LICENSE carried")
PY
"$ROOT/.venv/bin/python" -m venv "$WORK/venv"
"$WORK/venv/bin/python" -m pip install -q --disable-pip-version-check "$wheel" mypy
cd "$WORK"
"$WORK/venv/bin/python" -c '
import tavrel
x = tavrel.Float128(1) / tavrel.Float128(3)
assert str(x) == "0.3333333333333333333333333333333", str(x)
from importlib.metadata import version
assert tavrel.__version__ == version("tavrel"), (tavrel.__version__, version("tavrel"))
print("imported", tavrel.__file__)
'
printf 'import tavrel\nx: tavrel.Float128 = tavrel.exp(tavrel.pi)\n' >typed.py
"$WORK/venv/bin/python" -m mypy typed.py
