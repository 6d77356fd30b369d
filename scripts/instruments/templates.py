#!/usr/bin/env python3
"""Writes the 3D instruments' template drawings into a resources folder.

    templates.py <folder>

Every other module of this folder that defines functions named write_<something>(out_dir) is
imported, and each such function is called with the folder, in the order of the module names and
then of the function names. A module draws the templates of its instruments (keyboard.py the
keyboard, stringed.py the guitars, basses and plain shapes) and returns nothing.
"""
import importlib
import inspect
import os
import sys


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: templates.py <folder>\n")
        return 2
    out_dir = argv[1]
    os.makedirs(out_dir, exist_ok=True)
    here = os.path.dirname(os.path.abspath(__file__))
    sys.path.insert(0, here)
    for file_name in sorted(os.listdir(here)):
        stem, ext = os.path.splitext(file_name)
        if ext != ".py" or stem == "templates" or stem.startswith("test_"):
            continue
        module = importlib.import_module(stem)
        for name, fn in sorted(inspect.getmembers(module, inspect.isfunction)):
            if name.startswith("write_") and fn.__module__ == module.__name__:
                fn(out_dir)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
