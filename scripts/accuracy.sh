#!/usr/bin/env bash
# Sets everything up, then measures the accuracy of every function against mpmath
# at 300 bits: writes docs/accuracy.md, docs/accuracy.png and the table in README.md.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$ROOT/scripts/setup.sh"
"$ROOT/.venv/bin/python" -m pip install -q --disable-pip-version-check -r "$ROOT/requirements-bench.txt"
"$ROOT/.venv/bin/python" "$ROOT/tools/accuracy_report.py" "$@"
