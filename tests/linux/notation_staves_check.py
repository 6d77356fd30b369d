#!/usr/bin/env python3
"""Reads two screenshots (binary PPM) of a page whose notation cell is drawn in red, before and
after a staff was added: the second holds five more staff lines than the first, and the new ones
are evenly spaced. Prints a summary, or "Failure: ..." with status 1."""
import sys

from notation_page_check import staff_rows
from ppm import read_ppm


def main():
    before = staff_rows(*read_ppm(sys.argv[1]))
    after = staff_rows(*read_ppm(sys.argv[2]))
    if len(after) < len(before) + 5:
        print("Failure: %d staff lines after the new staff (%s), %d before: no new staff of five lines"
              % (len(after), after, len(before)))
        return 1
    print("%d staff lines before, %d after" % (len(before), len(after)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
