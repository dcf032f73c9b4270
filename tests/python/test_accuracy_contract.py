"""docs/accuracy.toml, the accuracy contract: complete for each function, each bound
above what was measured, the line form the C++ test reads saying what the TOML says,
and the copies made from it (the README and guide tables, the blocks at the
declarations) up to date."""

import os

import pytest

from helpers import FUNCTIONS, ROOT, accuracy_table, contract

CONTRACT = contract()


@pytest.mark.parametrize("name", list(CONTRACT))
def test_each_function_states_its_whole_contract(name):
    fn = CONTRACT[name]
    for key in ("valid", "special", "algorithm", "source", "regions"):
        assert fn.get(key), (name, key)
    ids = [r["id"] for r in fn["regions"]]
    assert len(ids) == len(set(ids)), name
    for r in fn["regions"]:
        assert r["range"] and r["bound"] > 0, (name, r["id"])
        assert r.get("error", "relative") in accuracy_table.ERROR_WORDS, (name, r["id"])
        assert r["measured"] <= r["bound"], (name, r["id"])


def test_the_line_form_says_what_the_toml_says():
    lines = accuracy_table.region_lines()
    want = {
        (name, r["id"]): (float(r["bound"]), r.get("error", "relative"))
        for name, fn in CONTRACT.items()
        for r in fn["regions"]
    }
    assert lines == want


def reference_ranges():
    """(function, range) of every reference line the C++ accuracy test reads."""
    ranges = set()
    with open(os.path.join(ROOT, "tests", "data", "math_reference.txt")) as f:
        for line in f:
            fields = line.split()
            if fields and not line.startswith("#") and fields[0] not in ("const", "exp_table"):
                ranges.add((fields[0], fields[1]))
    return ranges


def test_every_reference_range_of_the_cpp_tests_has_a_region():
    ranges = reference_ranges()
    regions = {(name, r["id"]) for name, fn in CONTRACT.items() for r in fn["regions"]}
    assert ranges and ranges <= regions, sorted(ranges - regions)


# Measured against exact rationals in tests/python/test_properties.py, not against
# tests/data/math_reference.txt.
EXACT_REFERENCE = {"add", "sub", "mul", "div", "sqrt"}


def test_every_function_of_the_table_with_a_contract_has_reference_data():
    """A new function of the table with a contract entry for its real form needs its
    reference lines (tools/gen_math_reference.py); every entry the table names exists."""
    keys = {key for f in FUNCTIONS for key in f.contract_keys}
    assert keys <= set(CONTRACT), sorted(keys - set(CONTRACT))
    real = {f.name for f in FUNCTIONS if f.name in f.contract_keys}
    assert real - EXACT_REFERENCE == {name for name, _ in reference_ranges()}


def test_copies_made_from_the_contract_are_up_to_date():
    assert accuracy_table.stale(CONTRACT) == []


def test_every_range_of_the_accuracy_report_is_held_to_a_region():
    """tools/accuracy_report.py measures every function of the table with a contract, and
    each of its ranges names a region of the contract (or none, for results below 2^-969)."""
    import mpmath

    prec = mpmath.mp.prec
    import accuracy_report  # sets 400 bits for itself

    mpmath.mp.prec = prec
    accuracy_report.check_coverage()
    unknown = []
    for name, label in accuracy_report.range_keys():
        try:
            accuracy_report.contract_region(name, label, CONTRACT)
        except (KeyError, StopIteration):
            unknown.append((name, label))
    assert unknown == []
