#!/usr/bin/env bash
# The headers give the same bits whatever the contraction flags. Four configurations,
# g++ and clang++ each with `-O3 -march=native` and with `-O3 -mfma -ffp-contract=fast`,
# none with -ffp-contract=off or -fno-fast-math (TAVREL_CONTRACT_OFF=OFF; clang takes the
# second for -ffp-contract=on), and for each:
#   1. tools/api_hash.cpp, one out-of-line wrapper per public function, compiled to an
#      object that must hold no fused multiply-add (vfmadd, vfmsub, vfnmadd, vfnmsub):
#      every product of the headers that feeds a sum goes through a contraction fence;
#   2. the same program run: its hashes of every function's results on a few hundred
#      thousand inputs must equal those of the default build (-O2 -ffp-contract=off);
#   3. the C++ tests (tavrel_tests, which compare bits with known answers, the reference
#      data and the scalar functions at every kernel level) built in
#      build-contract/<configuration> and run; in the kernels the only fused operations
#      are the product errors asked for by name (vfmsub...pd), in the AVX2 and AVX-512
#      sources only.
# With --quick, steps 1 and 2 only (about a minute: for checking a change to a header).
# Installs clang when it is missing; needs .venv (scripts/setup.sh) for cmake and ninja.
# Usage: check_contraction.sh [--quick]
set -euo pipefail
quick=0
[ "${1:-}" = "--quick" ] && quick=1
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$ROOT"
OUT="$ROOT/build-contract"
log() { printf '[contraction] %s\n' "$*" >&2; }

if ! command -v clang++ >/dev/null 2>&1; then
  log "installing clang from Debian's packages"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq clang >/dev/null
fi
[ "$quick" = 1 ] || [ -x "$ROOT/.venv/bin/cmake" ] || bash "$ROOT/scripts/setup.sh"
mkdir -p "$OUT"

# The fused multiply-adds of an object, per function: "count symbol" lines.
fused_ops() {
  objdump -d --no-show-raw-insn -C "$1" | awk '
    /^[0-9a-f]+ <.*>:$/ { sym = $0; sub(/^[0-9a-f]+ </, "", sym); sub(/>:$/, "", sym); next }
    /\tv?f(n)?m(add|sub)[0-9a-z]*/ { n[sym]++ }
    END { for (s in n) printf "%d %s\n", n[s], s }'
}

# Fused instructions of an object other than the product errors' vfmsub...pd.
other_fused_ops() {
  objdump -d --no-show-raw-insn "$1" | grep -P '\tv?f(n)?m(add|sub)' | grep -vP '\tvfmsub(132|213|231)pd' || true
}

log "reference: api_hash built with g++ -O2 -ffp-contract=off"
g++ -std=c++17 -O2 -ffp-contract=off -fno-fast-math -msse2 -mfpmath=sse -Iinclude \
  tools/api_hash.cpp -o "$OUT/api_hash_default"
"$OUT/api_hash_default" >"$OUT/api_hash_default.txt"

status=0
configs=(
  "gcc-native|g++|-O3 -march=native"
  "gcc-fma|g++|-O3 -mfma -ffp-contract=fast"
  "clang-native|clang++|-O3 -march=native"
  "clang-fma|clang++|-O3 -mfma -ffp-contract=fast"
)
for config in "${configs[@]}"; do
  IFS='|' read -r name cxx flags <<<"$config"
  log "$name: $cxx $flags"
  # shellcheck disable=SC2086
  "$cxx" -std=c++17 $flags -Iinclude -c tools/api_hash.cpp -o "$OUT/api_hash_$name.o"
  fused=$(fused_ops "$OUT/api_hash_$name.o")
  if [ -n "$fused" ]; then
    log "$name: fused multiply-adds in the header functions (count, function):"
    printf '%s\n' "$fused" >&2
    status=1
  fi
  "$cxx" "$OUT/api_hash_$name.o" -o "$OUT/api_hash_$name"
  "$OUT/api_hash_$name" >"$OUT/api_hash_$name.txt"
  if ! diff "$OUT/api_hash_default.txt" "$OUT/api_hash_$name.txt" >"$OUT/api_hash_$name.diff"; then
    log "$name: results differ from the default build's (< default, > $name):"
    cat "$OUT/api_hash_$name.diff" >&2
    status=1
  fi
  [ "$quick" = 1 ] && continue

  build="$OUT/$name"
  "$ROOT/.venv/bin/cmake" -S "$ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_MAKE_PROGRAM="$ROOT/.venv/bin/ninja" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
    -DTAVREL_BUILD_TESTS=ON -DTAVREL_BUILD_PYTHON=OFF -DTAVREL_CONTRACT_OFF=OFF >/dev/null
  if grep -q -e '-ffp-contract=off' -e '-fno-fast-math' "$build/compile_commands.json"; then
    log "$name: a compile line still carries -ffp-contract=off or -fno-fast-math"
    exit 1
  fi
  "$ROOT/.venv/bin/cmake" --build "$build" -j2 --target tavrel_tests
  objects="$build/CMakeFiles/tavrel_kernels.dir/src/kernels"
  for obj in "$objects"/*.o; do
    case "$obj" in
      *kernels_avx2.cpp.o | *kernels_avx512.cpp.o) extra=$(other_fused_ops "$obj") ;;
      *) extra=$(objdump -d --no-show-raw-insn "$obj" | grep -P '\tv?f(n)?m(add|sub)' || true) ;;
    esac
    if [ -n "$extra" ]; then
      log "$name: $(basename "$obj"): fused operations besides the product errors:"
      printf '%s\n' "$extra" | head -20 >&2
      status=1
    fi
  done
  if ! "$build/tavrel_tests" --gtest_brief=1 >"$build/tests.log" 2>&1; then
    log "$name: C++ tests failed ($build/tests.log):"
    grep -E '^\[  FAILED  \]|Failure|Expected|Which is|actual' "$build/tests.log" | head -40 >&2
    status=1
  fi
  log "$name: $(grep -E '^\[  PASSED  \]|^\[  FAILED  \]' "$build/tests.log" | head -2 | tr '\n' ' ')"
done

if [ "$status" -eq 0 ]; then
  tests="the C++ tests pass"
  [ "$quick" = 1 ] && tests="the C++ tests not built (--quick)"
  log "the same bits under all four configurations: no fused multiply-add in the headers' code;" \
    "$(grep -c . "$OUT/api_hash_default.txt") hashes equal to the default build's; $tests"
fi
exit "$status"
