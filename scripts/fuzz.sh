#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/ and runs each for the given number of
# seconds (default 60) on a copy of its seed corpus, then prints executions,
# coverage and findings per target. Usage: scripts/fuzz.sh [seconds] [target...]
# Crash inputs are kept in build-fuzz/findings/<target>/. Needs clang with its
# libFuzzer runtime and GMP (the exact checks); installed from Debian's packages when
# missing.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
SECONDS_PER_TARGET=${1:-60}
shift || true
TARGETS=("$@")
[ ${#TARGETS[@]} -gt 0 ] || TARGETS=(fuzz_from_string fuzz_to_string fuzz_bytes)
OUT="$ROOT/build-fuzz"

find_clang() {
  for c in clang++ clang++-19 clang++-18 clang++-17 clang++-16 clang++-15 clang++-14; do
    if command -v "$c" >/dev/null 2>&1; then echo "$c"; return 0; fi
  done
  return 1
}
toolchain_works() {  # libFuzzer runtime and GMP
  printf '%s\n' '#include <gmp.h>' \
    'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) {' \
    '  mpq_t q; mpq_init(q); mpq_clear(q); return 0; }' > "$OUT/probe.cpp"
  "$1" -fsanitize=fuzzer "$OUT/probe.cpp" -o "$OUT/probe" -lgmp >/dev/null 2>&1
}

mkdir -p "$OUT"
CXX=$(find_clang || true)
if [ -z "$CXX" ] || ! toolchain_works "$CXX"; then
  echo "== installing clang, its libFuzzer runtime and GMP from Debian's packages"
  VER=$(apt-cache policy clang | sed -n 's/^  Candidate: 1:\([0-9]*\).*/\1/p')
  apt-get install -y clang "libclang-rt-$VER-dev" libgmp-dev >/dev/null
  CXX=$(find_clang)
fi
rm -f "$OUT/probe" "$OUT/probe.cpp"

FLAGS=(-std=c++17 -Wall -Wextra -Werror -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all
       -ffp-contract=off -fno-fast-math -msse2 -O1 -g -I"$ROOT/include")
for t in "${TARGETS[@]}"; do
  echo "== building $t with $CXX"
  "$CXX" "${FLAGS[@]}" "$ROOT/fuzz/$t.cpp" -o "$OUT/$t" -lgmp
done

status=0
for t in "${TARGETS[@]}"; do
  work="$OUT/corpus/$t"
  findings="$OUT/findings/$t"
  rm -rf "$work" "$findings"; mkdir -p "$work" "$findings"
  cp "$ROOT/fuzz/corpus/$t/"* "$work/"
  dict=()
  [ -f "$ROOT/fuzz/$t.dict" ] && dict=(-dict="$ROOT/fuzz/$t.dict")
  log="$OUT/$t.log"
  echo "== running $t for ${SECONDS_PER_TARGET}s (log: $log)"
  set +e
  "$OUT/$t" "$work" "${dict[@]}" -max_total_time="$SECONDS_PER_TARGET" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/" >"$log" 2>&1
  rc=$?
  set -e
  last=$(grep -E '^#[0-9]+' "$log" | tail -n 1 || true)
  echo "   last status: ${last:-none}"
  grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$log" | sed 's/^/   /' || true
  echo "   corpus files: $(ls "$work" | wc -l)"
  crashes=$(ls "$findings" 2>/dev/null | wc -l)
  if [ "$rc" -ne 0 ] || [ "$crashes" -gt 0 ]; then
    echo "   FINDINGS (exit $rc): $(ls "$findings" | tr '\n' ' ')"
    grep -E 'ERROR|FUZZ CHECK FAILED|SUMMARY' "$log" | head -n 5 | sed 's/^/   /' || true
    status=1
  else
    echo "   findings: none"
  fi
done
exit $status
