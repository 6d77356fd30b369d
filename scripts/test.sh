#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit tests, the headless GL tests and
# the front-end tests (under xvfb-run). Then it builds them all again with clang, AddressSanitizer,
# UndefinedBehaviorSanitizer and libFuzzer's coverage, runs them, and fuzzes every reader of outside
# input for QV_FUZZ_SECONDS each (QV_NO_SANITIZE=1 skips that second pass, QV_FUZZ_SECONDS=0 the
# fuzzing; the corpus replays are tests and always run).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
jobs=$(nproc)

run_tests() {
  local build=$1
  local start
  start=$(date +%s)
  ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300
  echo "== tests ($build) took $(( $(date +%s) - start )) s"
}

scripts/setup.sh build
run_tests build

if [ -z "${QV_NO_SANITIZE:-}" ]; then
  # One build serves the sanitizer tests and the fuzz targets (clang is in scripts/packages.txt).
  CC=clang CXX=clang++ scripts/setup.sh build-asan-clang -DQV_SANITIZE=ON -DQV_FUZZ=ON -DQV_BUILD_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=Debug
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
  export LSAN_OPTIONS=suppressions=$top/tests/lsan.supp:print_suppressions=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  run_tests build-asan-clang
  if [ "${QV_FUZZ_SECONDS:-20}" != 0 ]; then
    start=$(date +%s)
    QV_FUZZ_BUILD=build-asan-clang scripts/fuzz.sh
    echo "== fuzzing took $(( $(date +%s) - start )) s"
  fi
fi
