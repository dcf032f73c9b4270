#!/usr/bin/env bash
# Builds the C++ tests and the module with AddressSanitizer and
# UndefinedBehaviorSanitizer (float-to-integer overflow included) into
# build-asan/, runs the C++ tests and the Python tests against that module, and
# fails on any sanitizer report or on any leak allocated by the module's own code.
# Then runs the Python tests once more under valgrind's Memcheck against the plain
# build, and fails on any read of uninitialised memory (which AddressSanitizer does
# not see) or any other Memcheck error.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$ROOT/scripts/setup.sh"
cd "$ROOT"
BUILD="$ROOT/build-asan"
PY="$ROOT/.venv/bin/python"
SAN="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer"

if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  "$ROOT/.venv/bin/cmake" -S "$ROOT" -B "$BUILD" -G Ninja \
    -DCMAKE_MAKE_PROGRAM="$ROOT/.venv/bin/ninja" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=OFF \
    -DCMAKE_CXX_FLAGS="$SAN" -DCMAKE_SHARED_LINKER_FLAGS="$SAN" -DCMAKE_MODULE_LINKER_FLAGS="$SAN" \
    -DCMAKE_EXE_LINKER_FLAGS="$SAN" \
    -DTAVREL_BUILD_TESTS=ON -DPython_EXECUTABLE="$PY" \
    -Dpybind11_DIR="$("$PY" -m pybind11 --cmakedir)" >/dev/null
fi
"$ROOT/.venv/bin/cmake" --build "$BUILD" -j2

echo "== C++ tests under ASan/UBSan/LSan"
ASAN_OPTIONS=detect_leaks=1 "$ROOT/.venv/bin/ctest" --test-dir "$BUILD" --output-on-failure -j2

echo "== Python tests against the sanitized module"
# Python does not link the C++ runtime: preload it beside ASan so that ASan can
# intercept exceptions thrown by the module.
PRELOAD="$(gcc -print-file-name=libasan.so) $(gcc -print-file-name=libstdc++.so)"
run_python_tests() {
  LD_PRELOAD="$PRELOAD" PYTHONMALLOC=malloc TAVREL_BUILD_DIR="$BUILD" \
    "$PY" -m pytest "$ROOT/tests/python" -q -p no:cacheprovider "$@"
}
# First pass: any ASan or UBSan report aborts the run with a failure.
ASAN_OPTIONS=detect_leaks=0:halt_on_error=1 run_python_tests

echo "== leak check of the module's own allocations"
# Second pass: the interpreter keeps many objects alive at exit by design, so
# leaks go to report files and only those allocated by the module itself count.
rm -rf "$BUILD/lsan"; mkdir -p "$BUILD/lsan"
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="exitcode=0:log_path=$BUILD/lsan/report" \
  run_python_tests >/dev/null
"$PY" "$ROOT/tools/check_leaks.py" "$BUILD"/lsan/report.*

echo "== Python tests under valgrind (uninitialised reads)"
# Memcheck tracks the definedness of every byte, so a value made from uninitialised
# heap memory is an error wherever it is used. It runs the plain build in build/ (made
# by setup.sh) with the kernels at their SSE2 level (TAVREL_SIMD_LEVEL): valgrind
# emulates no AVX-512 and not every VEX encoding GCC emits in the AVX2 kernels (the
# 66 0F D6 form of vmovq between registers); the AVX2 and AVX-512 kernels are checked by
# the ASan pass above. Child processes that some tests start run natively. About 10
# minutes.
if ! command -v valgrind >/dev/null 2>&1; then
  if [ "$(id -u)" = 0 ]; then
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq valgrind >/dev/null
  else
    echo "valgrind is missing (apt-get install valgrind)" >&2
    exit 1
  fi
fi
PYTHONMALLOC=malloc TAVREL_BUILD_DIR="$ROOT/build" TAVREL_SIMD_LEVEL=sse2 \
  valgrind -q --error-exitcode=99 --suppressions="$ROOT/tools/valgrind-python.supp" \
  "$PY" -m pytest "$ROOT/tests/python" -q -p no:cacheprovider
