"""pytest set-up of the Python tests (shared helpers live in helpers.py).

The module under test is the one installed in the environment, unless
TAVREL_BUILD_DIR names a CMake build directory holding a freshly built one.
"""

import os
import sys

if os.environ.get("TAVREL_BUILD_DIR"):
    sys.path.insert(0, os.path.abspath(os.environ["TAVREL_BUILD_DIR"]))
