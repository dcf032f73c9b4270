#!/usr/bin/env bash
# Sets everything up (scripts/setup.sh), then shows the library at work: runs
# every Python example in examples/.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$ROOT/scripts/setup.sh"
for example in "$ROOT"/examples/*.py; do
  printf '\n== %s\n' "examples/$(basename "$example")"
  "$ROOT/.venv/bin/python" "$example"
done
