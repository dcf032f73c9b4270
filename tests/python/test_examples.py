"""Every example program runs and prints what it promises."""

import ast
import os
import subprocess
import sys

import tavrel

EXAMPLES = os.path.join(os.path.dirname(__file__), "..", "..", "examples")


def run_example(name):
    env = dict(os.environ)
    # the examples import the same module the tests import
    env["PYTHONPATH"] = os.pathsep.join(
        [os.path.dirname(tavrel.__file__)] + [p for p in [env.get("PYTHONPATH")] if p]
    )
    out = subprocess.run(
        [sys.executable, os.path.join(EXAMPLES, name)], capture_output=True, text=True, env=env, timeout=120
    )
    assert out.returncode == 0, out.stderr
    return out.stdout


def lines_of(text):
    return dict(line.split(":", 1) for line in text.splitlines() if ":" in line)


def test_machin_pi_has_32_digits():
    out = lines_of(run_example("machin_pi.py"))
    assert out["Machin's formula"].strip() == "3.1415926535897932384626433832795"


def test_exact_sum():
    out = lines_of(run_example("exact_sum.py"))
    assert out["100000 x 0.1 in float64"].strip() != "10000.0"
    assert (
        out["100000 x 0.1 in tavrel"]
        .strip()
        .startswith(("10000.000000000000000000000000", "9999.99999999999999999999999999"))
    )
    assert abs(float(out["error of tavrel"])) < 1e-26 < 1e-9 < abs(float(out["error of float64"]))
    assert float(out["1e16 + 1000 ones - 1e16, tavrel"]) == 1000.0
    assert float(out["1e16 + 1000 ones - 1e16, float64"]) != 1000.0


def test_numpy_workflow():
    out = lines_of(run_example("numpy_workflow.py"))
    hi_err, lo_err = (float(v) for v in out["max |e^x e^-x - 1| (hi, lo)"].split())
    assert hi_err == 0.0 and lo_err < 1e-30
    assert float(out["max |sin^2 + cos^2 - 1|"]) < 1e-30
    assert ast.literal_eval(out["log as float64"].strip()) == ast.literal_eval(out["numpy log"].strip())


def test_demo():
    out = run_example("demo.py")
    assert "tavrel: (1 + 1e-20) - 1 = 1e-20" in " ".join(out.split())
    fields = lines_of(out)
    assert fields["1/3 to 40 digits"].strip().startswith("3." + "3" * 30)
    assert fields["1/3 in a field"].strip() == "[  +0.333333   ]"
    assert 0 < abs(float(fields["1/3 - Fraction(1, 3)"])) < 1e-32
