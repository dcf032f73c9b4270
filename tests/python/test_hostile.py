"""Hostile use of the Python layer: subclasses that override what the module must not
call. Cases that could crash the interpreter run in a child process."""
import pytest

from conftest import run_python


# ---------------------------------------------------------------------------------
# The text constructor reads the argument's own buffer and calls none of its methods

HOSTILE_TEXTS = [  # id, class definition, argument, the plain text it must read as
    ("bytes_strip_returns_str",
     "class T(bytes):\n    def strip(self, *a): return '1.5'\n", "T(b'1.5')", "b'1.5'"),
    ("bytes_strip_returns_str_padded",
     "class T(bytes):\n    def strip(self, *a): return '9'\n", "T(b' 2.5 ')", "b' 2.5 '"),
    ("bytearray_strip_returns_str",
     "class T(bytearray):\n    def strip(self, *a): return '1.5'\n", "T(b'1.5')", "b'1.5'"),
    ("bytes_strip_returns_int",
     "class T(bytes):\n    def strip(self, *a): return 7\n", "T(b'\\t0.5\\n')", "b'\\t0.5\\n'"),
    ("bytearray_strip_returns_longer_bytearray",
     "class T(bytearray):\n    def strip(self, *a): return bytearray(b'9' * 100000)\n",
     "T(b'3')", "b'3'"),
    ("str_strip_returns_bytes",
     "class T(str):\n    def strip(self, *a): return b'9'\n", "T(' 4.5\\u2003')",
     "' 4.5\\u2003'"),
    ("str_strip_raises",
     "class T(str):\n    def strip(self, *a): raise SystemExit(3)\n", "T('7')", "'7'"),
    ("bytes_sequence_protocol_overridden",
     "class T(bytes):\n"
     "    def __len__(self): return 10**6\n"
     "    def __getitem__(self, i): return 57\n"
     "    def __iter__(self): return iter(b'99')\n"
     "    def __bytes__(self): return b'9'\n"
     "    def __buffer__(self, flags): return memoryview(b'9')\n",
     "T(b'6.25')", "b'6.25'"),
    ("refused_bytes_with_hostile_repr",
     "class T(bytes):\n    def __repr__(self): raise SystemExit(3)\n", "T(b'abc')", "b'abc'"),
    ("refused_str_with_hostile_repr",
     "class T(str):\n    def __repr__(self): return 1\n    def __str__(self): return '0'\n",
     "T('1,5')", "'1,5'"),
    ("refused_bytearray_with_hostile_repr",
     "class T(bytearray):\n    def __repr__(self): return 'x'\n", "T(b'1.5x')",
     "bytearray(b'1.5x')"),
    ("str_with_lone_surrogate",
     "class T(str):\n    def strip(self, *a): return '1'\n", "T('\\ud800')", "'\\ud800'"),
]

READ_TEXT = """
import struct, sys, tavrel
definition, argument, plain = sys.argv[1:]
exec(definition)
def read(x):
    try:
        v = tavrel.Float128(x)
        return struct.pack('<dd', v.hi, v.lo).hex()
    except ValueError as e:
        return 'ValueError: ' + str(e)
got, want = read(eval(argument)), read(eval(plain))
print(got == want, got, want)
"""


@pytest.mark.parametrize("definition, argument, plain", [c[1:] for c in HOSTILE_TEXTS],
                         ids=[c[0] for c in HOSTILE_TEXTS])
def test_text_subclass_reads_as_its_own_data(definition, argument, plain):
    """A str, bytes or bytearray subclass reads as the text its buffer holds, whatever
    its strip(), sequence methods or repr() do; a refused one is named by that text."""
    out = run_python(READ_TEXT, definition, argument, plain)
    assert out.returncode == 0, out.stderr[-3000:]
    assert out.stdout.startswith("True "), out.stdout
