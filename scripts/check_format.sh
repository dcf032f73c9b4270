#!/usr/bin/env bash
# Lint and format checks: ruff's lint rules and format over the Python files, and
# clang-format over the C and C++ sources (settings in pyproject.toml and .clang-format).
# The power-of-ten header is left to its generator. Both tools come from .venv
# (scripts/setup.sh) at the versions requirements-dev.txt pins (ruff, and LLVM's
# clang-format from its PyPI wheel): another version may format the same file
# otherwise, so any other is refused.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$ROOT"

# The version requirements-dev.txt pins for a package ("ruff==0.17.8" gives 0.17.8).
pinned() { sed -n "s/^$1==\([^ ]*\).*/\1/p" requirements-dev.txt; }

# Refuses a tool that is missing from .venv or is not at its pinned version.
require() {
  local tool=$1 want have
  want=$(pinned "$tool")
  if [ ! -x ".venv/bin/$tool" ]; then
    echo "check_format: .venv/bin/$tool is missing; run bash scripts/setup.sh" >&2
    exit 1
  fi
  have=$(".venv/bin/$tool" --version | grep -o '[0-9][0-9.]*' | head -1)
  if [ "$have" != "$want" ]; then
    echo "check_format: .venv/bin/$tool is $have, requirements-dev.txt pins $want;" \
      "run bash scripts/setup.sh (or .venv/bin/pip install $tool==$want)" >&2
    exit 1
  fi
}

require ruff
require clang-format
.venv/bin/ruff check .
.venv/bin/ruff format --check .
git ls-files '*.h' '*.hpp' '*.c' '*.cc' '*.cpp' | grep -vx 'include/tavrel/tavrel_pow10.h' |
  xargs .venv/bin/clang-format --dry-run --Werror
echo "format: ruff $(pinned ruff) and clang-format $(pinned clang-format) clean"
