#!/usr/bin/env bash
# Kills a saving project 1,000 times (or $1 times) and prints how many projects were lost or damaged.
# Uses the normal build in build/ (scripts/setup.sh makes it).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
[ -x build/tests/generic/test_generic ] || scripts/setup.sh build
QV_KILLED_SAVES=${1:-1000} build/tests/generic/test_generic \
  --gtest_filter='QvKilledSaveTest.*' | grep -E "kills after|PASSED|FAILED"
