"""Hostile use of the Python layer: subclasses that override what the module must not
call, instances made without a constructor, crafted and old pickles, exceptions raised
while an argument is converted, and signals during long array calls. Cases that could
crash the interpreter run in a child process."""

import copy
import copyreg
import io
import json
import pickle
import pickletools
import struct
import warnings

import numpy as np
import pytest

import tavrel
from helpers import check_interrupt, run_python

F = tavrel.Float128
C = tavrel.Complex128
ZERO16 = bytes(16)


def under_address_sanitizer():
    with open("/proc/self/maps") as maps:
        return "libasan" in maps.read()


# ---------------------------------------------------------------------------------
# The text constructor reads the argument's own buffer and calls none of its methods

HOSTILE_TEXTS = [  # id, class definition, argument, the plain text it must read as
    (
        "bytes_strip_returns_str",
        "class T(bytes):\n    def strip(self, *a): return '1.5'\n",
        "T(b'1.5')",
        "b'1.5'",
    ),
    (
        "bytes_strip_returns_str_padded",
        "class T(bytes):\n    def strip(self, *a): return '9'\n",
        "T(b' 2.5 ')",
        "b' 2.5 '",
    ),
    (
        "bytearray_strip_returns_str",
        "class T(bytearray):\n    def strip(self, *a): return '1.5'\n",
        "T(b'1.5')",
        "b'1.5'",
    ),
    (
        "bytes_strip_returns_int",
        "class T(bytes):\n    def strip(self, *a): return 7\n",
        "T(b'\\t0.5\\n')",
        "b'\\t0.5\\n'",
    ),
    (
        "bytearray_strip_returns_longer_bytearray",
        "class T(bytearray):\n    def strip(self, *a): return bytearray(b'9' * 100000)\n",
        "T(b'3')",
        "b'3'",
    ),
    (
        "str_strip_returns_bytes",
        "class T(str):\n    def strip(self, *a): return b'9'\n",
        "T(' 4.5\\u2003')",
        "' 4.5\\u2003'",
    ),
    ("str_strip_raises", "class T(str):\n    def strip(self, *a): raise SystemExit(3)\n", "T('7')", "'7'"),
    (
        "bytes_sequence_protocol_overridden",
        "class T(bytes):\n"
        "    def __len__(self): return 10**6\n"
        "    def __getitem__(self, i): return 57\n"
        "    def __iter__(self): return iter(b'99')\n"
        "    def __bytes__(self): return b'9'\n"
        "    def __buffer__(self, flags): return memoryview(b'9')\n",
        "T(b'6.25')",
        "b'6.25'",
    ),
    (
        "refused_bytes_with_hostile_repr",
        "class T(bytes):\n    def __repr__(self): raise SystemExit(3)\n",
        "T(b'abc')",
        "b'abc'",
    ),
    (
        "refused_str_with_hostile_repr",
        "class T(str):\n    def __repr__(self): return 1\n    def __str__(self): return '0'\n",
        "T('1,5')",
        "'1,5'",
    ),
    (
        "refused_bytearray_with_hostile_repr",
        "class T(bytearray):\n    def __repr__(self): return 'x'\n",
        "T(b'1.5x')",
        "bytearray(b'1.5x')",
    ),
    (
        "str_with_lone_surrogate",
        "class T(str):\n    def strip(self, *a): return '1'\n",
        "T('\\ud800')",
        "'\\ud800'",
    ),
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


@pytest.mark.parametrize(
    "definition, argument, plain", [c[1:] for c in HOSTILE_TEXTS], ids=[c[0] for c in HOSTILE_TEXTS]
)
def test_text_subclass_reads_as_its_own_data(definition, argument, plain):
    """A str, bytes or bytearray subclass reads as the text its buffer holds, whatever
    its strip(), sequence methods or repr() do; a refused one is named by that text."""
    out = run_python(READ_TEXT, definition, argument, plain)
    assert out.returncode == 0, out.stderr[-3000:]
    assert out.stdout.startswith("True "), out.stdout


# ---------------------------------------------------------------------------------
# Instances made without a constructor hold zero


class F2(F):
    pass


class C2(C):
    pass


BLANK_MAKERS = [  # id, maker, expected type
    ("float128_new", lambda: F.__new__(F), F),
    ("complex128_new", lambda: C.__new__(C), C),
    ("float128_new_of_complex128", lambda: F.__new__(C), C),
    ("complex128_new_of_float128", lambda: C.__new__(F), F),
    ("copyreg_newobj", lambda: copyreg.__newobj__(F), F),
    ("subclass_new", lambda: F2.__new__(F2), F2),
    (
        "pickle_newobj_without_state",
        lambda: pickle.loads(b"\x80\x04\x8c\x06tavrel\x8c\x08Float128\x93)\x81."),
        F,
    ),
    (
        "pickle_newobj_without_state_complex",
        lambda: pickle.loads(b"\x80\x04\x8c\x06tavrel\x8c\nComplex128\x93)\x81."),
        C,
    ),
]


def churn_heap():
    """Frees value blocks holding non-zero bytes, where a block handed out without
    initialisation would come from."""
    junk = [F(1.5) for _ in range(64)] + [C(-2.5, 3.5) for _ in range(64)]
    del junk


def zero_text(t):
    return str(t())


@pytest.mark.parametrize("make, kind", [c[1:] for c in BLANK_MAKERS], ids=[c[0] for c in BLANK_MAKERS])
def test_instance_without_constructor_holds_zero(make, kind):
    churn_heap()
    x = make()
    assert type(x) is kind
    base = F if isinstance(x, F) else C
    assert x.__getstate__() == bytes(16 if base is F else 32)
    assert str(x) == zero_text(base)
    for p in (0, 2, 5):
        assert pickle.loads(pickle.dumps(x, p)).__getstate__() == x.__getstate__()
    assert copy.copy(x).__getstate__() == x.__getstate__()
    if base is F:
        assert struct.pack("<dd", x.hi, x.lo) == ZERO16
        assert str(x + F(1)) == str(F(1))
    else:
        assert str(x + 1j) == str(C(0, 1))


def test_blank_instance_takes_one_state():
    """The path of old pickles: __new__, then __setstate__ once, after a read or not."""
    for read_first in (False, True):
        x = F.__new__(F)
        if read_first:
            assert str(x) == zero_text(F)
        x.__setstate__(struct.pack("<dd", 2.5, 1e-20))
        assert (x.hi, x.lo) == (2.5, 1e-20)
        with pytest.raises(TypeError, match="already holds a value"):
            x.__setstate__(struct.pack("<dd", 3.5, 0.0))
        assert (x.hi, x.lo) == (2.5, 1e-20)
    # A constructor run on a blank instance that was read replaces its zero.
    z = C.__new__(C)
    assert str(z) == zero_text(C)
    z.__init__(1.0, -2.0)
    assert str(z) == str(C(1.0, -2.0))


# ---------------------------------------------------------------------------------
# __setstate__ and the pickle factories


def state_of(x):
    return x.__getstate__()


SET_STATE_REFUSED = [  # id, instance, state, error
    ("constructed_float128", lambda: F(1.0), state_of(F(2.0)), TypeError),
    ("constructed_from_text", lambda: F("1.5"), state_of(F(2.0)), TypeError),
    ("constructed_subclass", lambda: F2(1.0), state_of(F(2.0)), TypeError),
    ("constant_pi", lambda: tavrel.pi, state_of(F(2.0)), TypeError),
    ("constructed_complex128", lambda: C(1, 2), state_of(C(3, 4)), TypeError),
    ("arithmetic_result", lambda: F(1) + F(2), state_of(F(2.0)), TypeError),
    ("short_state", lambda: F.__new__(F), b"\0" * 15, ValueError),
    ("long_state", lambda: C.__new__(C), b"\0" * 33, ValueError),
    ("float128_state_for_complex128", lambda: C.__new__(C), state_of(F(2.0)), ValueError),
    ("str_state", lambda: F.__new__(F), "\0" * 16, TypeError),
    ("bytearray_state", lambda: F.__new__(F), bytearray(16), TypeError),
    ("none_state", lambda: C.__new__(C), None, TypeError),
]


@pytest.mark.parametrize(
    "make, state, error", [c[1:] for c in SET_STATE_REFUSED], ids=[c[0] for c in SET_STATE_REFUSED]
)
def test_set_state_refused(make, state, error):
    x = make()
    before = x.__getstate__()
    with pytest.raises(error):
        x.__setstate__(state)
    assert x.__getstate__() == before


def test_set_state_checks_its_instance():
    with pytest.raises(TypeError):
        F.__setstate__(C.__new__(C), ZERO16)
    with pytest.raises(TypeError):
        F.__setstate__(1.0, ZERO16)
    with pytest.raises(TypeError):
        F.__reduce__(1.0)


class OldPickler(pickle.Pickler):
    """Pickles Float128 and Complex128 as the module did before: a bare instance from
    copyreg.__newobj__ (NEWOBJ from protocol 2 on), then __setstate__ with the state."""

    def reducer_override(self, obj):
        if isinstance(obj, (F, C)):
            return copyreg.__newobj__, (type(obj),), obj.__getstate__()
        return NotImplemented


def old_dumps(obj, protocol):
    buf = io.BytesIO()
    OldPickler(buf, protocol).dump(obj)
    return buf.getvalue()


# Float128(1.5) as the module pickled it before, at protocols 0 and 4.
OLD_PICKLES = {
    0: b"ccopy_reg\n__newobj__\np0\n(ctavrel\nFloat128\np1\ntp2\nRp3\nc_codecs\nencode\np4"
    b"\n(V\\u0000\\u0000\\u0000\\u0000\\u0000\\u0000\xf8?\\u0000\\u0000\\u0000\\u0000"
    b"\\u0000\\u0000\\u0000\\u0000\np5\nVlatin1\np6\ntp7\nRp8\nb.",
    4: b"\x80\x04\x95.\x00\x00\x00\x00\x00\x00\x00\x8c\x06tavrel\x94\x8c\x08Float128\x94"
    b"\x93\x94)\x81\x94C\x10\x00\x00\x00\x00\x00\x00\xf8?\x00\x00\x00\x00\x00\x00\x00"
    b"\x00\x94b.",
}

# Values whose every bit must survive: NaN payloads, signed zeros, an unnormalised pair.
ODD_VALUES = [
    F.from_hi_lo(struct.unpack("<d", bytes.fromhex("2301000000000f7f"))[0], -0.0),
    F.from_hi_lo(1.0, 1.0),
    C(
        F.from_hi_lo(-0.0, -0.0),
        F.from_hi_lo(struct.unpack("<d", bytes.fromhex("010000000000f8ff"))[0], 5e-324),
    ),
    F2(0.25),
    C2(1.0, -2.0),
]


def test_old_pickle_form_is_what_the_module_wrote():
    for protocol, data in OLD_PICKLES.items():
        assert old_dumps(F(1.5), protocol) == data
        assert pickle.loads(data).__getstate__() == struct.pack("<dd", 1.5, 0.0)


@pytest.mark.parametrize("protocol", range(pickle.HIGHEST_PROTOCOL + 1))
def test_old_pickles_load(protocol):
    for x in ODD_VALUES:
        data = old_dumps(x, protocol)
        assert b"__newobj__" in data or b"\x81" in data
        y = pickle.loads(data)
        assert type(y) is type(x) and y.__getstate__() == x.__getstate__()


def opcodes(data):
    return {op.name for op, _, _ in pickletools.genops(data)}


@pytest.mark.parametrize("protocol", range(pickle.HIGHEST_PROTOCOL + 1))
def test_pickles_load_through_the_factory(protocol):
    for x in ODD_VALUES:
        data = pickle.dumps(x, protocol)
        assert not opcodes(data) & {"NEWOBJ", "NEWOBJ_EX", "BUILD"}
        name = "_float128_from_state" if isinstance(x, F) else "_complex128_from_state"
        assert name.encode() in data
        y = pickle.loads(data)
        assert type(y) is type(x) and y is not x and y.__getstate__() == x.__getstate__()


def test_pickle_with_a_second_state_raises():
    """A crafted old pickle that sets the state twice: refused, valid or not."""
    data = old_dumps(F(1.5), 3)
    assert data.endswith(b"b.")
    for second, error in ((state_of(F(2.0)), TypeError), (b"\0" * 15, ValueError)):
        crafted = data[:-1] + b"C" + bytes([len(second)]) + second + b"b."
        with pytest.raises(error):
            pickle.loads(crafted)


FACTORY_REFUSED = [  # id, factory, arguments, error
    ("float128_short", "_float128_from_state", (F, b"\0" * 15), ValueError),
    ("float128_long", "_float128_from_state", (F, b"\0" * 17), ValueError),
    ("complex128_float128_size", "_complex128_from_state", (C, ZERO16), ValueError),
    ("state_not_bytes", "_float128_from_state", (F, bytearray(16)), TypeError),
    ("state_str", "_complex128_from_state", (C, "\0" * 32), TypeError),
    ("class_not_a_type", "_float128_from_state", (1.0, ZERO16), TypeError),
    ("class_other_type", "_float128_from_state", (C, ZERO16), TypeError),
    ("class_builtin", "_complex128_from_state", (complex, bytes(32)), TypeError),
    ("one_argument", "_float128_from_state", (ZERO16,), TypeError),
    ("three_arguments", "_float128_from_state", (F, ZERO16, ZERO16), TypeError),
]


@pytest.mark.parametrize(
    "factory, args, error", [c[1:] for c in FACTORY_REFUSED], ids=[c[0] for c in FACTORY_REFUSED]
)
def test_factory_refuses_bad_arguments(factory, args, error):
    with pytest.raises(error):
        getattr(tavrel, factory)(*args)


# ---------------------------------------------------------------------------------
# Exceptions raised while an argument is converted propagate unchanged


def raiser(error):
    def method(self, *args):
        raise error

    return method


def hostile(error):
    """Objects whose conversion into a float, a complex or an array raises error."""
    return {
        "float": type("FloatRaiser", (), {"__float__": raiser(error)})(),
        "complex": type("ComplexRaiser", (), {"__complex__": raiser(error)})(),
        "int_subclass": type("IntRaiser", (int,), {"__float__": raiser(error)})(3),
        "array": type("ArrayRaiser", (), {"__array__": raiser(error)})(),
        "sequence": type("SeqRaiser", (), {"__len__": lambda self: 1, "__getitem__": raiser(error)})(),
    }


ROWS = np.zeros((1, 2))
CONVERSIONS = [  # id, the hostile object used, the call
    ("float128_number", "float", lambda o: F(o)),
    ("from_hi_lo", "float", lambda o: F.from_hi_lo(1.0, o)),
    ("complex128_real", "float", lambda o: C(o)),
    ("complex128_imag", "float", lambda o: C(1.0, imag=o)),
    ("complex128_complex", "complex", lambda o: C(o)),
    ("operator_right_operand", "int_subclass", lambda o: C(1, 2) + o),
    ("in_place_operator", "int_subclass", lambda o: C(1, 2).__imul__(o)),
    ("complex_function", "int_subclass", lambda o: tavrel.sin(o)),
    ("abs_sqr", "int_subclass", lambda o: tavrel.abs_sqr(o)),
    ("unary_array", "array", lambda o: tavrel.exp_arrays(o)),
    ("binary_array_first", "array", lambda o: tavrel.add_arrays(o, ROWS)),
    ("binary_array_second", "sequence", lambda o: tavrel.div_arrays(ROWS, o)),
    ("unary_array_sequence", "sequence", lambda o: tavrel.log_arrays(o)),
]


@pytest.mark.parametrize("error_type", [KeyboardInterrupt, MemoryError])
@pytest.mark.parametrize("kind, call", [c[1:] for c in CONVERSIONS], ids=[c[0] for c in CONVERSIONS])
def test_conversion_errors_propagate(kind, call, error_type):
    error = error_type("raised during conversion")
    with pytest.raises(error_type) as info:
        call(hostile(error)[kind])
    assert info.value is error


def test_conversion_type_errors_still_mean_no_match():
    """A TypeError of the conversion, and an int beyond the double range, are no
    match: the next overload runs or pybind11 reports the arguments."""
    not_a_number = type("NotANumber", (), {"__float__": raiser(TypeError("no"))})()
    for call in (
        lambda: F(not_a_number),
        lambda: C(10**400),
        lambda: tavrel.sin(10**400),
        lambda: F.from_hi_lo(10**400, 0.0),
    ):
        with pytest.raises(TypeError, match="incompatible"):
            call()
    with pytest.raises(TypeError, match="unsupported operand"):
        C(1, 2) + 10**400
    # The int subclass whose __float__ refuses is no match for the complex overload,
    # and the float subclass is read from its own value, not through __float__.
    refusing_int = type("RefusingInt", (int,), {"__float__": raiser(TypeError("no"))})(3)
    with pytest.raises(TypeError, match="incompatible"):
        tavrel.cos(refusing_int)
    lying_float = type("LyingFloat", (float,), {"__float__": lambda self: 9.0})(0.5)
    assert str(F(lying_float)) == str(F(0.5))
    assert str(tavrel.sin(lying_float)) == str(tavrel.sin(0.5))


def test_overflow_in_array_conversion_propagates():
    big = np.array([[10**400, 0]], dtype=object)
    for call in (lambda: tavrel.exp_arrays(big), lambda: tavrel.mul_arrays(ROWS, big)):
        with pytest.raises(OverflowError):
            call()


@pytest.mark.skipif(
    under_address_sanitizer(), reason="AddressSanitizer aborts on an allocation it cannot serve"
)
@pytest.mark.parametrize("dtype", [np.float32, np.int64])
def test_memory_error_of_the_cast_propagates(dtype):
    """2^40 rows of float32 or int64 need 16 TiB as float64."""
    huge = np.broadcast_to(np.zeros((1, 2), dtype), (2**40, 2))
    with pytest.raises(MemoryError):
        tavrel.sin_arrays(huge)
    with pytest.raises(MemoryError):
        tavrel.sub_arrays(huge, huge)


def test_warnings_raised_as_errors_propagate():
    """Under -W error a warning of the conversion is the exception that propagates; with
    warnings shown it is a warning and the call succeeds."""

    class WarningFloat:
        def __float__(self):
            warnings.warn("converted", UserWarning, stacklevel=2)
            return 1.5

    class WarningArray:
        def __array__(self, dtype=None, copy=None):
            warnings.warn("converted", DeprecationWarning, stacklevel=2)
            return np.ones((2, 2))

    calls = [
        (UserWarning, lambda: F(WarningFloat())),
        (UserWarning, lambda: C(WarningFloat(), 1.0)),
        (DeprecationWarning, lambda: tavrel.cos_arrays(WarningArray())),
    ]
    overflowing = np.array([[np.longdouble("1e400"), 0.0]], dtype=np.longdouble)
    with warnings.catch_warnings(record=True) as cast:
        warnings.simplefilter("always")
        overflowing.astype(np.float64)
    if cast:  # not where long double is plain double (under valgrind)
        calls += [
            (RuntimeWarning, lambda: tavrel.exp_arrays(overflowing)),  # overflow in the cast
            (RuntimeWarning, lambda: tavrel.add_arrays(overflowing, ROWS)),
        ]
    for category, call in calls:
        with warnings.catch_warnings():
            warnings.simplefilter("error")
            with pytest.raises(category):
                call()
        with warnings.catch_warnings(record=True) as seen:
            warnings.simplefilter("always")
            call()
        assert any(issubclass(w.category, category) for w in seen)


# ---------------------------------------------------------------------------------
# Array functions: chunks and interrupts

CHUNK = 2**16


@pytest.mark.parametrize("name", ["exp_arrays", "sin_arrays", "log_arrays", "div_arrays"])
def test_chunk_boundaries_leave_the_bits_alone(name):
    """Rows on both sides of the chunk boundaries, through the vector path (contiguous)
    and the row-by-row path (column-major), give the scalar function's bits."""
    n = 2 * CHUNK + 37
    rng = np.random.default_rng(16)
    hi = rng.uniform(0.25, 8.0, n)
    rows = np.column_stack([hi, hi * rng.uniform(-(2**-53), 2**-53, n)])
    fn = getattr(tavrel, name)
    args = (rows, rows[::-1].copy()) if name == "div_arrays" else (rows,)
    vector = fn(*args)
    by_row = fn(*(np.asfortranarray(a) for a in args))
    assert vector.tobytes() == by_row.tobytes()
    scalar = {
        "exp_arrays": tavrel.exp,
        "sin_arrays": tavrel.sin,
        "log_arrays": tavrel.log,
        "div_arrays": lambda x, y: x / y,
    }[name]
    for i in (0, CHUNK - 1, CHUNK, CHUNK + 1, 2 * CHUNK - 1, 2 * CHUNK, n - 1):
        want = scalar(*(F.from_hi_lo(a[i, 0], a[i, 1]) for a in args))
        assert struct.pack("<dd", *vector[i]) == struct.pack("<dd", want.hi, want.lo), i


INTERRUPTED = [  # function, input layout, chunks of 2^16 rows
    ("exp_arrays", "contiguous", 128),  # vector kernel
    ("exp_arrays", "broadcast", 32),  # row by row through the scalar function
    ("div_arrays", "broadcast", 256),
]


@pytest.mark.parametrize("name, layout, chunks", INTERRUPTED)
def test_interrupt_lands_between_chunks(name, layout, chunks):
    """SIGALRM raising KeyboardInterrupt, as Ctrl-C does, a third into a long call: the
    call stops at the next chunk boundary, within a small share of the whole call's
    time (one chunk is 1/chunks of it), drops its result array and leaves the input
    and the next call as they were."""
    check_interrupt(name, layout, chunks)


# ---------------------------------------------------------------------------------
# Array-likes whose __array_interface__ claims more memory than their data holds.

OVERREACH = """
import json, numpy as np, tavrel

held = bytearray(np.array([[1.5, 2**-60], [-0.25, 0.0]]).tobytes())  # two rows, 32 bytes

class Interface:
    def __init__(self, data, shape, strides=None, typestr="<f8"):
        self.__array_interface__ = dict(version=3, data=data, shape=shape, strides=strides, typestr=typestr)

class ArrayMethod:  # __array__ giving an array over the same short buffer
    def __init__(self, shape):
        self.shape = shape
    def __array__(self, dtype=None, copy=None):
        return np.asarray(Interface(held, self.shape))

many = (2**26, 2)  # 1 GiB claimed over 32 bytes: reading it would crash
cases = {
    "bytearray": Interface(held, many),
    "memoryview with strides": Interface(memoryview(held), many, (16, 8)),
    "float32, cast first": Interface(held, many, typestr="<f4"),
    "one row too many": Interface(held, (3, 2)),
    "before the start": Interface(held, (2, 2), (-16, 8)),
    "strides past any buffer": Interface(held, (2, 2), (2**62, 8)),
    "through __array__": ArrayMethod(many),
}
calls = {
    "exp_arrays": lambda o: tavrel.exp_arrays(o),
    "add_arrays": lambda o: tavrel.add_arrays(o, o),
    "sum_arrays": lambda o: tavrel.sum_arrays(o),
    "to_strings": lambda o: tavrel.to_strings(o),
}
seen = {}
for case, obj in cases.items():
    for name, call in calls.items():
        try:
            call(obj)
            seen[case + " " + name] = "returned"
        except ValueError as e:
            seen[case + " " + name] = "ValueError" if "of its data, a " in str(e) else str(e)
try:
    tavrel.from_float64(Interface(held, (2**27,)))
    seen["from_float64"] = "returned"
except ValueError as e:
    seen["from_float64"] = "ValueError"

# What fits is taken as before: all of the buffer, a reversed view inside it, float32.
want = tavrel.exp_arrays(np.frombuffer(held).reshape(2, 2))
fits = [
    tavrel.exp_arrays(Interface(held, (2, 2))).tobytes() == want.tobytes(),
    tavrel.exp_arrays(Interface((np.frombuffer(held).ctypes.data + 16, True), (2, 2), (-16, 8))).tobytes()
    == want[::-1].tobytes(),
    tavrel.neg_arrays(Interface(held, (4, 2), typestr="<f4")).shape == (4, 2),
]
print(json.dumps([seen, fits]))
"""


def test_an_array_interface_that_claims_more_than_its_buffer_is_refused():
    """The interface's data is a buffer of two rows; shape, strides or the element type
    claim more. Every array function refuses it before reading (in a child: a missed
    case reads past the buffer and may crash); what fits still works."""
    out = run_python(OVERREACH, timeout=60)
    assert out.returncode == 0, out.stderr[-2000:]
    seen, fits = json.loads(out.stdout)
    assert {k: v for k, v in seen.items() if v != "ValueError"} == {}
    assert fits == [True, True, True]
