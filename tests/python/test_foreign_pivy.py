"""The module on a pivy it cannot use, and on a Coin nobody initialised:
each case imports the module in a Python of its own, a stub package
`pivy` first on its path, and must end in the exception named, never in a
signal. No display needed."""

import importlib.util
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

MODULE_DIR = os.environ["OIVNORVNODES_PYTHON_DIR"]
REAL_PIVY = os.path.dirname(importlib.util.find_spec("pivy").origin)

# A SWIG module table (swig_module_info) in a capsule under the name SWIG's
# run-time imports; `ring` says where its next entry points.
TABLE = """
import ctypes

class Table(ctypes.Structure):
    pass

Table._fields_ = [("types", ctypes.c_void_p), ("size", ctypes.c_size_t),
                  ("next", ctypes.POINTER(Table)), ("type_initial", ctypes.c_void_p),
                  ("cast_initial", ctypes.c_void_p), ("clientdata", ctypes.c_void_p)]
table = Table()
if RING:
    table.next = ctypes.pointer(table)
NAME = b"swig_runtime_data4.type_pointer_capsule"
new = ctypes.pythonapi.PyCapsule_New
new.restype = ctypes.py_object
new.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_void_p]
type_pointer_capsule = new(ctypes.addressof(table), NAME, None)
"""

# Files of each stub, by path under its folder.
NO_TABLE = {
    "pivy/__init__.py": "",
    "pivy/coin.py": "class SoSeparator:\n    pass\n",
}
BROKEN_RING = dict(NO_TABLE, **{
    "pivy/coin.py": "import swig_runtime_data4\n",
    "swig_runtime_data4.py": "RING = False\n" + TABLE,
})
EMPTY_TABLE = dict(BROKEN_RING, **{"swig_runtime_data4.py": "RING = True\n" + TABLE})
# The real pivy.coin, without the package's own start, which initialises Coin.
COIN_NOT_INITIALISED = {"pivy/__init__.py": "__path__.append(%r)\n" % REAL_PIVY}

UNINITIALISED_SCRIPT = """
import oivnorvnodes
from pivy import coin
for make in (oivnorvnodes.ViewerOverlays, oivnorvnodes.OivCompass, oivnorvnodes.OivSpan3):
    try:
        make()
        print("made", make.__name__)
    except RuntimeError as error:
        print("RuntimeError:", error)
coin.SoDB.init()
print("after SoDB.init:", type(oivnorvnodes.ViewerOverlays().compass()).__name__)
"""


def run_with(files, script):
    with tempfile.TemporaryDirectory() as folder:
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(folder, path)), exist_ok=True)
            with open(os.path.join(folder, path), "w") as out:
                out.write(text)
        prelude = "import sys\nsys.path[:0] = [%r, %r]\n" % (folder, MODULE_DIR)
        return subprocess.run([sys.executable, "-c", prelude + textwrap.dedent(script)],
                              capture_output=True, text=True, timeout=60)


class ForeignPivyTest(unittest.TestCase):
    def test_a_pivy_without_a_usable_type_table_is_refused_at_import(self):
        cases = [
            ("no SWIG type table", NO_TABLE, "has no SWIG type table"),
            ("a table whose ring is broken", BROKEN_RING, "is not a ring"),
            ("a table without Coin's types", EMPTY_TABLE, "has no type SoNode *"),
        ]
        script = """
        try:
            import oivnorvnodes
            print("imported")
        except ImportError as error:
            print("ImportError:", error)
        """
        for name, files, cause in cases:
            with self.subTest(name):
                done = run_with(files, script)
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertIn("ImportError: oivnorvnodes cannot use this pivy", done.stdout)
                self.assertIn(cause, done.stdout)

    def test_an_uninitialised_coin_raises_runtime_error_naming_it(self):
        done = run_with(COIN_NOT_INITIALISED, UNINITIALISED_SCRIPT)
        self.assertEqual(done.returncode, 0, done.stderr)
        lines = done.stdout.splitlines()
        self.assertEqual(len(lines), 4, done.stdout)
        for line in lines[:3]:
            self.assertRegex(line, r"^RuntimeError: \w+: Coin is not initialised; call coin\.SoDB\.init\(\)")
        self.assertEqual(lines[3], "after SoDB.init: OivCompass")


if __name__ == "__main__":
    unittest.main()
