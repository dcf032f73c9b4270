#!/usr/bin/env bash
# Cross-compiles the C++ tests and the example for ARM64 Linux with Debian's aarch64
# GCC and runs them under qemu-user: the same tests and the same known answers as on
# x86-64, so a pass means the same bits. On ARM64 the SSE2 intrinsics come from SIMDe
# (mapped to NEON). Installs what it needs from Debian's packages; builds GoogleTest
# for aarch64 from Debian's googletest sources. Works in build-arm64/.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$ROOT"
BUILD="$ROOT/build-arm64"
log() { printf '[arm64] %s\n' "$*" >&2; }

need=()
command -v aarch64-linux-gnu-g++ >/dev/null 2>&1 || need+=(g++-aarch64-linux-gnu)
command -v qemu-aarch64 >/dev/null 2>&1 || need+=(qemu-user)
[ -f /usr/include/simde/x86/sse2.h ] || need+=(libsimde-dev)
[ -f /usr/src/googletest/CMakeLists.txt ] || need+=(googletest)
command -v cmake >/dev/null 2>&1 || [ -x "$ROOT/.venv/bin/cmake" ] || need+=(cmake)
[ -x "$ROOT/.venv/bin/python" ] || command -v python3 >/dev/null 2>&1 || need+=(python3)
command -v c++ >/dev/null 2>&1 || need+=(g++)
command -v ninja >/dev/null 2>&1 || [ -x "$ROOT/.venv/bin/ninja" ] || need+=(ninja-build)
if [ ${#need[@]} -gt 0 ]; then
  log "installing ${need[*]} from Debian's packages"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}" >/dev/null
fi
# the tools of .venv (scripts/setup.sh) where they are there, else Debian's
CMAKE=cmake NINJA=$(command -v ninja || true) PY=python3
if [ -x "$ROOT/.venv/bin/cmake" ]; then CMAKE="$ROOT/.venv/bin/cmake" NINJA="$ROOT/.venv/bin/ninja"; fi
if [ -x "$ROOT/.venv/bin/python" ]; then PY="$ROOT/.venv/bin/python"; fi
TOOLCHAIN="$ROOT/cmake/aarch64-linux-gnu.cmake"
log "$(aarch64-linux-gnu-g++ --version | head -1)"

# GoogleTest for aarch64, once.
GTEST="$BUILD/gtest-install"
if [ ! -f "$GTEST/lib/cmake/GTest/GTestConfig.cmake" ]; then
  log "building GoogleTest for aarch64 from /usr/src/googletest"
  "$CMAKE" -S /usr/src/googletest -B "$BUILD/gtest-build" -G Ninja -DCMAKE_MAKE_PROGRAM="$NINJA" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_INSTALL_PREFIX="$GTEST" -DBUILD_GMOCK=OFF -Wno-deprecated >/dev/null
  "$CMAKE" --build "$BUILD/gtest-build" -j2 >/dev/null
  "$CMAKE" --install "$BUILD/gtest-build" >/dev/null
fi

# SIMDe is header-only and the same for every target; it is reached from a folder of
# its own, so that the host's other headers stay out of the cross build.
mkdir -p "$BUILD/simde-include"
ln -sfn /usr/include/simde "$BUILD/simde-include/simde"

"$CMAKE" -S "$ROOT" -B "$BUILD/tavrel" -G Ninja -DCMAKE_MAKE_PROGRAM="$NINJA" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_FIND_ROOT_PATH="$GTEST" \
  -DCMAKE_CXX_FLAGS=-Werror -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
  -DTAVREL_SIMDE_INCLUDE_DIR="$BUILD/simde-include" \
  -DTAVREL_BUILD_TESTS=ON -DTAVREL_BUILD_PYTHON=OFF >/dev/null
"$CMAKE" --build "$BUILD/tavrel" -j2 --target tavrel_tests orv_demo
"$PY" "$ROOT/scripts/check_compile_flags.py" "$BUILD/tavrel" --no-x86
file "$BUILD/tavrel/tavrel_tests" 2>/dev/null | grep -q aarch64 || [ ! -x /usr/bin/file ] ||
  { log "tavrel_tests is not an aarch64 program"; exit 1; }

# Under qemu-user: the test program (GoogleTest prints its own summary) and the example.
QEMU=(qemu-aarch64 -L /usr/aarch64-linux-gnu)
cd "$BUILD/tavrel"
"${QEMU[@]}" ./tavrel_tests --gtest_brief=1
"${QEMU[@]}" ./orv_demo | tee "$BUILD/orv_demo.txt"
grep -q '^pi        = 3\.1415926535897932384626433832795$' "$BUILD/orv_demo.txt"

# The same bits as x86-64: every real function of the function table of one value from
# values or with an int argument (and add_d, mul_d, div_d) on a fixed mix of 2,000
# arguments each (tools/cross_inputs.py), evaluated by tools/dd_eval.cpp built for both.
cd "$ROOT"
"$PY" tools/cross_inputs.py 2000 >"$BUILD/inputs.txt"
c++ -std=c++17 -O2 -Wall -Wextra -Werror -ffp-contract=off -fno-fast-math -msse2 -mfpmath=sse -Iinclude \
  tools/dd_eval.cpp -o "$BUILD/dd_eval_x86_64"
aarch64-linux-gnu-g++ -std=c++17 -O2 -Wall -Wextra -Werror -ffp-contract=off -fno-fast-math \
  -I"$BUILD/simde-include" -Iinclude tools/dd_eval.cpp -o "$BUILD/dd_eval_aarch64"
"$BUILD/dd_eval_x86_64" <"$BUILD/inputs.txt" >"$BUILD/results_x86_64.txt"
"${QEMU[@]}" "$BUILD/dd_eval_aarch64" <"$BUILD/inputs.txt" >"$BUILD/results_aarch64.txt"
"$PY" tools/compare_bits.py "$BUILD/results_x86_64.txt" "$BUILD/results_aarch64.txt"
log "ARM64 tests pass under qemu, with the same bits as x86-64"
