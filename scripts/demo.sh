#!/usr/bin/env bash
# Sets everything up (scripts/setup.sh), then shows the library at work.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$ROOT/scripts/setup.sh"
"$ROOT/.venv/bin/python" "$ROOT/examples/demo.py"
