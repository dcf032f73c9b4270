"""Import, docstring, one module object per interpreter, and the version check."""

import ast
import glob
import importlib
import os
import shutil
import subprocess
import sys

import tavrel


def test_docstring_is_the_stubs():
    """help(tavrel) and an editor reading the type stub describe the module alike."""
    with open(os.path.join(os.path.dirname(__file__), "..", "..", "python", "tavrel.pyi")) as f:
        stub = ast.parse(f.read())
    assert tavrel.__doc__ and tavrel.__doc__ == ast.get_docstring(stub)


def test_reimport_gives_the_same_module_object():
    first = sys.modules["tavrel"]
    del sys.modules["tavrel"]
    again = importlib.import_module("tavrel")
    assert again is first
    assert sys.modules["tavrel"] is first


def _other_cpython():
    """A CPython of another minor version on this machine, or None."""
    candidates = []
    for minor in (12, 14, 11):
        candidates.append(shutil.which(f"python3.{minor}"))
        candidates += glob.glob(os.path.expanduser(f"~/.pyenv/versions/3.{minor}*/bin/python3.{minor}"))
        candidates.append(f"/usr/bin/python3.{minor}")
    for c in candidates:
        if not c or not os.path.exists(c):
            continue
        try:
            out = subprocess.run(
                [c, "-c", "import sys; print(sys.version_info[:2] != (3, 13))"],
                capture_output=True,
                text=True,
                timeout=30,
            )
        except (OSError, subprocess.TimeoutExpired):
            continue
        if out.returncode == 0 and out.stdout.strip() == "True":
            return c
    return None


def test_version_mismatch_is_refused(tmp_path):
    import pytest

    other = _other_cpython()
    if other is None:
        pytest.skip("no CPython other than 3.13 on this machine")
    # Under the plain suffix every CPython's import system will try to load it.
    shutil.copy(tavrel.__file__, tmp_path / "tavrel.so")
    # Lazy binding: the module refers to functions that only 3.13 has, and the
    # version check must get its chance to run before any of them is needed.
    probe = (
        "import os, sys\n"
        "sys.setdlopenflags(os.RTLD_LAZY)\n"
        "sys.path.insert(0, sys.argv[1])\n"
        "try:\n"
        "    import tavrel\n"
        "except ImportError as e:\n"
        "    print('IMPORTERROR:' + str(e))\n"
        "else:\n"
        "    print('LOADED')\n"
    )
    out = subprocess.run([other, "-c", probe, str(tmp_path)], capture_output=True, text=True, timeout=60)
    text = out.stdout.strip()
    version = subprocess.run(
        [other, "-c", "import sys; print(sys.version)"], capture_output=True, text=True
    ).stdout.strip()
    assert text == (
        "IMPORTERROR:Python version mismatch: module was compiled for Python 3.13, "
        f"but the interpreter version is incompatible: {version}."
    )
