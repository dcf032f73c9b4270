"""Reads LeakSanitizer reports and fails if a leaked block was allocated by the
module's own code: a frame of the tavrel module (or its headers) above the first
interpreter frame in the allocation stack. Leaks the interpreter or NumPy keep at
exit are ignored."""

import re
import sys

OURS = re.compile(r"\(.*tavrel[^/]*\.so\+|/include/tavrel|/python/\w+\.(h|cpp)\b")
INTERPRETER = re.compile(r"libpython3|\(.*python3\.\d+\+")


def own_leaks(text):
    for block in re.split(r"\n(?=(?:Direct|Indirect) leak of )", text):
        if not block.startswith(("Direct leak", "Indirect leak")):
            continue
        frames = [line for line in block.splitlines() if re.match(r"\s+#\d+ ", line)]
        for frame in frames:
            if INTERPRETER.search(frame):
                break
            if OURS.search(frame):
                yield block
                break


def main(paths):
    found = []
    for path in paths:
        try:
            with open(path, errors="replace") as f:
                text = f.read()
        except FileNotFoundError:
            continue
        if re.search(r"ERROR: AddressSanitizer|CHECK failed|runtime error:", text):
            found.append(text)
        found.extend(own_leaks(text))
    for block in found:
        print(block)
    print(f"sanitizer reports from the module's own code: {len(found)}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
