#!/usr/bin/env bash
# Sets everything up (scripts/setup.sh), then shows the library at work: runs every
# Python example in examples/, then compiles the C++ example examples/cpp/orv_demo.cpp
# against include/ with the flags the library needs and runs it.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$ROOT/scripts/setup.sh"
for example in "$ROOT"/examples/*.py; do
  printf '\n== %s\n' "examples/$(basename "$example")"
  "$ROOT/.venv/bin/python" "$example"
done

# The headers need no build step: this one command is all a C++ program needs (any
# optimisation or FMA flags give the same bits; only -ffast-math is refused).
CXX=${CXX:-c++}
cmd=("$CXX" -std=c++17 -O2 -I"$ROOT/include"
     "$ROOT/examples/cpp/orv_demo.cpp" -o "$ROOT/build/orv_demo_example")
shown="${cmd[*]}"
printf '\n== examples/cpp/orv_demo.cpp\n$ %s\n' "${shown//"$ROOT/"/}"
"${cmd[@]}"
"$ROOT/build/orv_demo_example"
