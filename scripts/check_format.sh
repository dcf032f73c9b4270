#!/usr/bin/env bash
# Lint and format checks: ruff's lint rules and format over the Python files, and
# clang-format over the C and C++ sources (settings in pyproject.toml and .clang-format).
# The power-of-ten header is left to its generator. Installs clang-format if missing;
# needs .venv (scripts/setup.sh) for ruff.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$ROOT"
if ! command -v clang-format >/dev/null; then
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq clang-format >/dev/null
fi
.venv/bin/ruff check .
.venv/bin/ruff format --check .
git ls-files '*.h' '*.hpp' '*.c' '*.cc' '*.cpp' | grep -vx 'include/tavrel/tavrel_pow10.h' |
  xargs clang-format --dry-run --Werror
echo "format: ruff and clang-format clean"
