"""Writes the 3D instruments' template drawings into the folder given (the build's resources)."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import keyboard  # noqa: E402


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: make_templates.py OUT_DIR\n")
        return 2
    keyboard.write_keyboard(argv[1])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
