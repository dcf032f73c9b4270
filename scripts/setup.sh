#!/usr/bin/env bash
# Sets up everything tavrel needs on a fresh Debian machine, then builds it:
# CPython 3.13 with its headers, a virtual environment in .venv with the build and
# test dependencies, GoogleTest, and the module plus the C++ tests in build/.
# A second run reuses all of it and only rebuilds what changed.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$ROOT"
VENV="$ROOT/.venv"
BUILD="$ROOT/build"

log() { printf '[setup] %s\n' "$*" >&2; }

# A python3.13 that really runs (pyenv shims may not) and has its C headers.
usable_python() {
  "$1" - <<'PY' 2>/dev/null
import os, sys, sysconfig, venv
assert sys.version_info[:2] == (3, 13)
assert os.path.exists(os.path.join(sysconfig.get_paths()["include"], "Python.h"))
PY
}

find_python() {
  local c
  for c in "${TAVREL_PYTHON:-}" python3.13 /usr/bin/python3.13 /usr/local/bin/python3.13 \
           "${PYENV_ROOT:-$HOME/.pyenv}"/versions/3.13*/bin/python3.13 \
           /root/.pyenv/versions/3.13*/bin/python3.13 /opt/python*/bin/python3.13; do
    [ -n "$c" ] || continue
    c=$(command -v "$c" 2>/dev/null) || continue
    if usable_python "$c"; then echo "$c"; return 0; fi
  done
  return 1
}

apt_updated=0
apt_install() {
  if [ "$(id -u)" != 0 ]; then log "need root to install: $*"; return 1; fi
  if [ $apt_updated = 0 ]; then apt-get update -qq; apt_updated=1; fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$@" >/dev/null
}

# Compiler and GoogleTest from Debian's packages.
command -v g++ >/dev/null 2>&1 || apt_install g++
[ -f /usr/include/gtest/gtest.h ] || apt_install libgtest-dev
# GMP, for the exact checks of the fuzz targets that ctest replays over their corpus
echo '#include <gmp.h>' | g++ -E -x c++ - >/dev/null 2>&1 || apt_install libgmp-dev

PY=$(find_python || true)
if [ -z "$PY" ]; then
  log "installing python3.13 from Debian's packages"
  apt_install python3.13 python3.13-dev python3.13-venv
  PY=$(find_python) || { log "no usable CPython 3.13 found"; exit 1; }
fi

if [ ! -x "$VENV/bin/python" ] || ! usable_python "$VENV/bin/python"; then
  log "creating $VENV with $PY"
  rm -rf "$VENV"
  "$PY" -m venv "$VENV"
fi

stamp="$VENV/.requirements.sha"
want=$(sha256sum requirements-dev.txt | cut -d' ' -f1)
if [ "$(cat "$stamp" 2>/dev/null)" != "$want" ]; then
  log "installing Python dependencies"
  "$VENV/bin/python" -m pip install -q --disable-pip-version-check -r requirements-dev.txt
  echo "$want" >"$stamp"
fi

# Build through scikit-build-core (pyproject.toml); the persistent build directory
# makes a rerun incremental and holds the C++ test binary for ctest.
log "building"
"$VENV/bin/python" -m pip install -q --disable-pip-version-check --no-build-isolation --no-deps \
  -Cbuild-dir="$BUILD" -Ccmake.define.TAVREL_BUILD_TESTS=ON "$ROOT"
