#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test once, in the build that suits it:
# - the plain build (gcc, optimised as the program ships) runs only the front-end scripts, which
#   drive the program a user starts (each under an Xvfb of its own);
# - the sanitizer build (clang with AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer's
#   coverage) runs the unit, headless GL and corpus-replay tests, where the sanitizers find what they
#   are for, and then fuzzes every reader of outside input for QV_FUZZ_SECONDS each.
# QV_NO_SANITIZE=1 skips the second pass and has the plain build run every test instead;
# QV_FUZZ_SECONDS=0 skips the fuzzing (the corpus replays are tests and always run). Each phase's time is printed as it ends and all of them, with their sum,
# at the end of the run, after the ten slowest front-end scripts with the share of their timeout.
# Sourced (tests/scripts/), it defines its functions and runs nothing.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc)

# phase NAME COMMAND...: runs the command as one phase of the run and keeps its time for the table
# printed at the end, whether the run passes or not. Its names are its own: bash's locals are seen
# by the functions a function calls, and the loop over test names in run_tests once wrote into the
# phase's name, so the table named the front-end phase after a test that passed only alone.
phase_names=()
phase_seconds=()
phase() {
  local phase_title=$1 phase_start phase_rc=0
  shift
  phase_start=$(date +%s)
  "$@" || phase_rc=$?
  phase_names+=("$phase_title")
  phase_seconds+=($(( $(date +%s) - phase_start )))
  echo "== $phase_title took ${phase_seconds[-1]} s"
  return $phase_rc
}
report_phases() {
  [ ${#phase_names[@]} -gt 0 ] || return 0
  local i total=0
  echo "== where the run's time went:"
  for i in "${!phase_names[@]}"; do
    printf '   %-32s %6d s\n' "${phase_names[$i]}" "${phase_seconds[$i]}"
    total=$(( total + phase_seconds[i] ))
  done
  printf '   %-32s %6d s (%d min)\n' "all" "$total" $(( (total + 59) / 60 ))
}

# The assertions and sanitizer reports of the failed tests in a ctest log, a few lines each, so
# that the end of the output says why they failed.
digest() {
  awk '
    /^[0-9]+\/[0-9]+ Testing: / { name = $3; n = 0; kept = ""; next }
    /^Test Passed/ { name = ""; next }
    /^Test (Failed|Not Run)|^Test .*(Timeout|SEGFAULT|Exception|aborted)/ { if (name != "") printf "%s", kept; name = ""; next }
    name != "" && /Failure|Expected|Which is|Value of|Actual:|runtime error|Sanitizer|headless GL/ {
      if (n++ < 8) kept = kept "   " name ": " substr($0, 1, 200) "\n"
    }' "$1" | head -80
}

# Tests that drive a whole program (front-end) or draw with the software GL driver have failed
# beside the others under the sanitizer pass's load only. Such a test that fails in the parallel
# run but passes when run again alone is reported and does not fail the run; its name is printed
# at the end and kept in <build>/flaky-tests.txt. Any other test that fails, alone or not, fails
# the run: a test of the core that passes only alone depends on its neighbours or on time.
passed_only_alone=()

# The names of the tests in a ctest log that drew with the headless GL context (each prints its
# renderer there) and so may pass only alone.
gl_tests() {
  awk '/^[0-9]+\/[0-9]+ Testing: / { name = $3; next } /^headless GL: / && name != "" { print name }' "$1" | sort -u
}

# Parallel tests: one more than the cores, so that a test waiting on its files or its GL driver's
# threads leaves no core idle. The front-end scripts wait on their program far more (its frames,
# Xvfb, the outside tools that read what it wrote): a script alone keeps under one core busy, and on
# two cores beside a busy loop four at a time took the scripts 1,167 s where three took 1,253 s. So
# two a core, no more than one a GB of the memory free (a script's program and X server hold some
# 700 MB).
test_jobs() {
  if [ "$1" != frontend ]; then echo $(( jobs + 1 )); return; fi
  local n=$(( jobs * 2 )) by_memory
  by_memory=$(( $(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo) / (1024 * 1024) ))
  [ "$n" -le "$by_memory" ] || n=$(( by_memory > jobs ? by_memory : jobs ))
  echo "$n"
}

run_tests() {
  local build=$1
  shift
  # The rest of the arguments choose tests (-LE frontend).
  local log failed tolerated strict name
  log="$build/Testing/Temporary"
  # CTest starts the tests it knows to be longest first, from the times of the build's earlier runs;
  # a fresh build has none and would start the front-end scripts and the slow suites last, where they
  # are the run's tail. It starts from the times kept in tests/costs/ (the tests of over two seconds:
  # awk '$3 > 2' <build>/Testing/Temporary/CTestCostData.txt, then a line "---").
  local costs=tests/costs/plain.txt
  [[ $build != *asan* ]] || costs=tests/costs/sanitized.txt
  if [ ! -f "$log/CTestCostData.txt" ] && [ -f "$costs" ]; then
    mkdir -p "$log" && cp "$costs" "$log/CTestCostData.txt"
  fi
  local ctest_status=0
  local kind=unit
  [ "$*" != "-L frontend" ] || kind=frontend
  ctest --test-dir "$build" --output-on-failure -j "$(test_jobs "$kind")" --timeout 300 "$@" || ctest_status=$?
  keep_slowest "$build" "$log/LastTest.log"
  [ "$ctest_status" != 0 ] || return 0
  cp "$log/LastTest.log" "$log/ParallelRun.log"
  failed=$(cut -d: -f2- "$log/LastTestsFailed.log" | sort -u)
  echo "== tests ($build): these failed in the parallel run:"
  digest "$log/ParallelRun.log"
  tolerated=$( (ctest --test-dir "$build" -N -L frontend | awk '/Test +#[0-9]+:/ { print $3 }'
                gl_tests "$log/ParallelRun.log") | sort -u)
  strict=$(comm -23 <(printf '%s\n' "$failed") <(printf '%s\n' "$tolerated") | sed '/^$/d')
  if [ -n "$strict" ]; then
    echo "== FAILED ($build): these are neither front-end nor GL tests, so a failure beside the others fails the run:"
    printf '   %s\n' $strict
    return 1
  fi
  echo "== running the failed front-end and GL tests again, one at a time"
  if ctest --test-dir "$build" --rerun-failed --output-on-failure -j 1 --timeout 300 >"$log/Rerun.out" 2>&1; then
    echo "== FLAKY ($build): every test that failed in the parallel run passed alone (see above)"
    for name in $failed; do
      passed_only_alone+=("$build: $name")
      echo "$(date -u +%Y-%m-%dT%H:%M:%SZ) $name" >>"$build/flaky-tests.txt"
    done
    return 0
  fi
  echo "== FAILED ($build): these fail alone too:"
  digest "$log/LastTest.log"
  grep -A40 "The following tests FAILED" "$log/Rerun.out" || true
  return 1
}

# The ten slowest front-end scripts of a build's parallel run, their time and its share of their
# timeout, printed at the run's end: a script that nears its timeout fails on a slower or busier
# machine, whatever its checks find (scripts/slowest_tests.py).
slowest=()
keep_slowest() {
  local table
  table=$(python3 "$top/scripts/slowest_tests.py" "$1" "$2" 10 frontend.) || return 0
  [ -z "$table" ] || slowest+=("== the ten slowest front-end scripts ($1):" "$table")
}
report_slowest() {
  [ ${#slowest[@]} -gt 0 ] || return 0
  printf '%s\n' "${slowest[@]}"
}

# The run's last lines name the tests that passed only when run alone.
report_passed_only_alone() {
  [ ${#passed_only_alone[@]} -gt 0 ] || return 0
  echo "== passed only alone (kept in each build's flaky-tests.txt):"
  printf '   %s\n' "${passed_only_alone[@]}"
}
main() {
  cd "$top"
  # A build killed for memory says little of itself: the log starts with what the machine has.
  echo "== machine: $jobs cores, $(awk '/MemTotal/ { printf "%d MiB", $2 / 1024 }' /proc/meminfo) of memory"
  # Nor does one stopped by a full disk: the two builds and their tests take about 7 GB.
  echo "== disk: $(df -Pk . | awk 'NR == 2 { printf "%.1f GB", $4 / 1048576 }') free here"
  trap 'report_slowest; report_passed_only_alone; report_phases' EXIT

  phase "install missing packages" scripts/setup.sh --install-only
  # The plain build is the program as it ships, with the benchmarks and the front-end scripts that
  # drive it; the unit tests and the fuzz-corpus replays are the sanitizer pass's (QV_UNIT_TESTS).
  # Without that pass (QV_NO_SANITIZE) the plain build runs them all.
  if [ -z "${QV_NO_SANITIZE:-}" ]; then
    phase "build (gcc)" scripts/setup.sh build -DQV_UNIT_TESTS=OFF
    phase "tests (gcc, the front end)" run_tests build -L frontend
  else
    phase "build (gcc)" scripts/setup.sh build -DQV_UNIT_TESTS=ON
    phase "tests (gcc)" run_tests build
  fi
  # The Debian package of that build, checked as a user installs it (tests/packaging/).
  phase "package (the installed program)" tests/packaging/package_test.sh build

  if [ -z "${QV_NO_SANITIZE:-}" ]; then
    # One build serves the sanitizer tests and the fuzz targets (clang is in scripts/packages.txt).
    echo "== disk: $(df -Pk . | awk 'NR == 2 { printf "%.1f GB", $4 / 1048576 }') free before the sanitizer build"
    phase "build (clang, sanitizers)" env CC=clang CXX=clang++ scripts/setup.sh build-asan-clang -DQV_SANITIZE=ON \
      -DQV_FUZZ=ON -DQV_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
    # The runtime's tracking of the dynamic TLS of loaded libraries (the GL driver's, here) guesses a
    # block's bounds from the bytes before it, a layout today's C library no longer has: on an unlucky
    # heap layout the leak checker then scans a made-up range and crashes at exit. Without the
    # tracking it scans the threads' static TLS only.
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0
    export LSAN_OPTIONS=suppressions=$top/tests/lsan.supp:print_suppressions=0
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    # The front-end scripts ran in the plain build: a user starts the optimised program. Here every
    # unit, GL and corpus test runs once, the unit tests in shuffled shares of their binaries.
    phase "tests (clang, sanitizers)" run_tests build-asan-clang -LE frontend
    if [ "${QV_FUZZ_SECONDS:-20}" != 0 ]; then
      phase "fuzzing" env QV_FUZZ_BUILD=build-asan-clang scripts/fuzz.sh
    fi
  fi
}
[ "${BASH_SOURCE[0]}" != "$0" ] || main "$@"
