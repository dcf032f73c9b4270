#!/usr/bin/env bash
# Builds the module, the C++ tests and the example with Debian's clang instead of GCC
# (warnings as errors), in build-clang/, and runs them: ctest, then the Python tests
# against the clang-built module. Installs clang when it is missing; reuses .venv
# from scripts/setup.sh (run it first, or run scripts/test.sh).
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$ROOT"
BUILD="$ROOT/build-clang"
log() { printf '[clang] %s\n' "$*" >&2; }

if ! command -v clang++ >/dev/null 2>&1; then
  log "installing clang from Debian's packages"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq clang >/dev/null
fi
[ -x "$ROOT/.venv/bin/python" ] || bash "$ROOT/scripts/setup.sh"
PYBIND11_DIR=$("$ROOT/.venv/bin/python" -m pybind11 --cmakedir)

log "$(clang++ --version | head -1)"
"$ROOT/.venv/bin/cmake" -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_MAKE_PROGRAM="$ROOT/.venv/bin/ninja" \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS=-Werror -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
  -DTAVREL_BUILD_TESTS=ON -DTAVREL_BUILD_PYTHON=ON \
  -DPython_EXECUTABLE="$ROOT/.venv/bin/python" -Dpybind11_DIR="$PYBIND11_DIR" >/dev/null
"$ROOT/.venv/bin/cmake" --build "$BUILD" -j2
"$ROOT/.venv/bin/python" "$ROOT/scripts/check_compile_flags.py" "$BUILD"
"$ROOT/.venv/bin/ctest" --test-dir "$BUILD" --output-on-failure -j2
TAVREL_BUILD_DIR="$BUILD" "$ROOT/.venv/bin/python" -c \
  "import sys; sys.path.insert(0, sys.argv[1]); import tavrel; assert tavrel.__file__.startswith(sys.argv[1]), tavrel.__file__" "$BUILD"
TAVREL_BUILD_DIR="$BUILD" "$ROOT/.venv/bin/python" -m pytest "$ROOT/tests/python" -q -p no:cacheprovider
