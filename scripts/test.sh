#!/usr/bin/env bash
# Sets everything up (scripts/setup.sh), then runs the whole test suite: C++ and Python.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$ROOT/scripts/setup.sh"
cd "$ROOT"
"$ROOT/.venv/bin/ctest" --test-dir "$ROOT/build" --output-on-failure -j2
"$ROOT/.venv/bin/python" -m pytest "$ROOT/tests/python" -q
