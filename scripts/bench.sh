#!/usr/bin/env bash
# Sets everything up (scripts/setup.sh plus the benchmark peers: Google Benchmark,
# QD and libquadmath from Debian, gmpy2, mpmath, matplotlib, xprec and
# numpy-quaddtype from PyPI), builds the C++ benchmarks in build-bench/ and runs the
# C++ and Python benchmarks. Tables go to standard output and to bench/results/; the
# charts to bench/results/bench_python.png and bench_python_peers.png. Pass --quick
# for a short run.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$ROOT/scripts/setup.sh"
cd "$ROOT"
QUICK=""
[ "${1:-}" = "--quick" ] && QUICK="--quick"

need=()
[ -f /usr/include/benchmark/benchmark.h ] || need+=(libbenchmark-dev)
[ -f /usr/include/qd/dd_real.h ] || need+=(libqd-dev)
if [ ${#need[@]} -gt 0 ]; then
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}" >/dev/null
fi
"$ROOT/.venv/bin/python" -m pip install -q --disable-pip-version-check -r requirements-bench.txt

BUILD="$ROOT/build-bench"
PY="$ROOT/.venv/bin/python"
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  "$ROOT/.venv/bin/cmake" -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_MAKE_PROGRAM="$ROOT/.venv/bin/ninja" -DTAVREL_BUILD_BENCH=ON \
    -DPython_EXECUTABLE="$PY" -Dpybind11_DIR="$("$PY" -m pybind11 --cmakedir)" >/dev/null
fi
"$ROOT/.venv/bin/cmake" --build "$BUILD" -j2

mkdir -p bench/results
min_time=0.5
[ -n "$QUICK" ] && min_time=0.05
echo "== C++ (ns per value; 10^3 and 10^6 values)"
"$BUILD/tavrel_bench" --benchmark_min_time="${min_time}" --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true --benchmark_format=console \
  --benchmark_out="$ROOT/bench/results/bench_cpp.json" --benchmark_out_format=json >/dev/null
"$PY" bench/cpp/report.py bench/results/bench_cpp.json | tee bench/results/bench_cpp.md
echo
echo "== Python"
TAVREL_BUILD_DIR="$BUILD" PYTHONPATH="$BUILD" "$PY" bench/python/bench.py $QUICK \
  | tee bench/results/bench_python.md
