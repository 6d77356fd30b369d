#!/usr/bin/env python3
"""The slowest tests of a ctest run, with their time and its share of their timeout.

slowest_tests.py BUILD LOG [COUNT] [PREFIX]: reads the tests' times from LOG (a ctest LastTest.log:
"N/M Testing: NAME" heads each test, "Test time = S sec" ends it) and their timeouts from BUILD's
test list (ctest --show-only=json-v1; a test without a TIMEOUT of its own runs under DEFAULT, the
test command's --timeout), and prints the COUNT (10) slowest whose names start with PREFIX
("frontend."), longest first. A share near 100 % is a test that a slower machine fails by its
timeout, not by a fault.
"""
import json
import re
import subprocess
import sys

DEFAULT_TIMEOUT = 300.0


def times(log_path):
    result = {}
    name = None
    with open(log_path, encoding="utf-8", errors="replace") as log:
        for line in log:
            head = re.match(r"^\d+/\d+ Testing: (\S+)", line)
            if head:
                name = head.group(1)
                continue
            took = re.match(r"^Test time =\s*([0-9.]+) sec", line)
            if took and name:
                result[name] = float(took.group(1))
                name = None
    return result


def timeouts(build):
    listing = subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1"], check=True,
                             capture_output=True, text=True).stdout
    result = {}
    for test in json.loads(listing).get("tests", []):
        value = DEFAULT_TIMEOUT
        for prop in test.get("properties", []):
            if prop.get("name") == "TIMEOUT":
                value = float(prop["value"])
        result[test["name"]] = value
    return result


def main():
    build, log_path = sys.argv[1], sys.argv[2]
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 10
    prefix = sys.argv[4] if len(sys.argv) > 4 else "frontend."
    took = {name: seconds for name, seconds in times(log_path).items() if name.startswith(prefix)}
    if not took:
        return 0
    limits = timeouts(build)
    slowest = sorted(took.items(), key=lambda item: -item[1])[:count]
    width = max(len(name) for name, _ in slowest)
    print(f"   {'test':<{width}} {'time':>8} {'timeout':>8} {'share':>6}")
    for name, seconds in slowest:
        limit = limits.get(name, DEFAULT_TIMEOUT)
        print(f"   {name:<{width}} {seconds:>6.1f} s {limit:>6.0f} s {100 * seconds / limit:>5.0f} %")
    return 0


if __name__ == "__main__":
    sys.exit(main())
