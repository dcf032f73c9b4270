"""The type stub describes the module as it is, and type checkers use it."""

import ast
import os
import subprocess
import sys

import pytest

import tavrel

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
STUB = os.path.join(ROOT, "python", "tavrel.pyi")


def stub_names():
    with open(STUB) as f:
        tree = ast.parse(f.read())
    names, members = set(), {}
    for node in tree.body:
        if isinstance(node, ast.ClassDef):
            names.add(node.name)
            members[node.name] = {n.name for n in node.body if isinstance(n, ast.FunctionDef)}
        elif isinstance(node, ast.FunctionDef):
            names.add(node.name)
        elif isinstance(node, ast.AnnAssign):
            names.add(node.target.id)
    return {n for n in names if not n.startswith("_")}, members


def test_stub_names_match_the_module():
    names, members = stub_names()
    public = {n for n in vars(tavrel) if not n.startswith("_")}
    assert names == public
    for cls in ("Float128", "Complex128"):
        runtime = {n for n in vars(getattr(tavrel, cls)) if not n.startswith("_") or n in members[cls]}
        runtime.discard("_pybind11_conduit_v1_")
        declared = {n for n in members[cls] if n not in ("__init__", "__hash__")}
        assert declared <= runtime | {"__eq__", "__ne__"}, declared - runtime
        assert {n for n in runtime if not n.startswith("_")} <= declared


def run_mypy(*paths):
    env = dict(os.environ, MYPYPATH=os.path.join(ROOT, "python"))
    return subprocess.run(
        [
            sys.executable,
            "-m",
            "mypy",
            "--no-error-summary",
            "--cache-dir",
            os.path.join(ROOT, ".mypy_cache"),
            *paths,
        ],
        capture_output=True,
        text=True,
        env=env,
        cwd=ROOT,
        timeout=300,
    )


def test_mypy_passes_on_the_examples():
    pytest.importorskip("mypy")
    out = run_mypy(os.path.join(ROOT, "examples"), STUB)
    assert out.returncode == 0, out.stdout + out.stderr


def test_mypy_sees_misuse(tmp_path):
    pytest.importorskip("mypy")
    bad = tmp_path / "misuse.py"
    bad.write_text(
        "import tavrel\n"
        "tavrel.exp2(1.0)\n"
        "s: str = tavrel.sin(tavrel.Float128(1))\n"
        "ok: tavrel.Complex128 = tavrel.sin(0.5)\n"
    )
    out = run_mypy(str(bad))
    lines = [line for line in out.stdout.splitlines() if "error" in line]
    assert len(lines) == 2 and ":2:" in lines[0] and ":3:" in lines[1], out.stdout


def test_mypy_knows_the_number_protocol_and_formatting(tmp_path):
    pytest.importorskip("mypy")
    src = tmp_path / "additions.py"
    src.write_text(
        "import tavrel\n"
        "from fractions import Fraction\n"
        "x = tavrel.Float128(2)\n"
        "y: tavrel.Float128 = abs(-x) ** +x\n"
        "y **= x\n"
        "n, d = x.as_integer_ratio()\n"
        "q: Fraction = Fraction(n, d)\n"
        "s: str = f'{x:.40e}' + format(tavrel.Complex128(1, 2), '>60') + tavrel.__version__\n"
        "b: bool = bool(x) and not tavrel.Complex128()\n"
        "x ** 2\n"
    )
    out = run_mypy(str(src))
    lines = [line for line in out.stdout.splitlines() if "error" in line]
    assert len(lines) == 1 and ":10:" in lines[0], out.stdout
