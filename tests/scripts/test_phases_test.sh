#!/usr/bin/env bash
# The test command's bookkeeping (scripts/test.sh, sourced, with ctest stood in for by a function):
# a front-end test that fails beside the others and passes alone is reported as passed only alone,
# the run goes on, and the table of the run's time names each phase by its own title, never by the
# test (the loop over the failed tests once wrote its names into the phase's).
set -uo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

. "$top/scripts/test.sh"
cd "$work"
build="$work/build"
mkdir -p "$build/Testing/Temporary"
# ctest as the three calls of run_tests see it: the parallel run fails one front-end test, the
# listing names it among the front-end tests, and its run alone passes.
ctest() {
  local log="$build/Testing/Temporary"
  case " $* " in
    *" -N "*) printf '  Test  #7: frontend.flaky_beside_others\n  Test  #8: frontend.steady\n' ;;
    *" --rerun-failed "*) echo "100% tests passed" ;;
    *) printf '7/8 Testing: frontend.flaky_beside_others\nTest Failed.\n' >"$log/LastTest.log"
       echo "7:frontend.flaky_beside_others" >"$log/LastTestsFailed.log"
       return 8 ;;
  esac
}

out=$( { phase "tests (gcc, the front end)" run_tests "$build" -L frontend && phase "fuzzing" true &&
         report_passed_only_alone && report_phases; } 2>&1) || fail "the run failed over a test that passed alone: $out"
table=$(sed -n '/^== where the run.s time went:/,$p' <<<"$out")
for title in "tests (gcc, the front end)" "fuzzing" "all"; do
  grep -qE "^   $(sed 's/[().]/\\&/g' <<<"$title") +[0-9]+ s" <<<"$table" || fail "the table has no phase \"$title\": $table"
done
grep -q "flaky_beside_others" <<<"$table" && fail "the table names a phase after a test: $table"
grep -qx "== tests (gcc, the front end) took [0-9]* s" <<<"$out" || fail "the phase's end names a test: $out"
grep -qx "   $build: frontend.flaky_beside_others" <<<"$out" || fail "the test is not reported as passed only alone: $out"
grep -q " frontend.flaky_beside_others$" "$build/flaky-tests.txt" || fail "flaky-tests.txt does not keep the test"
echo "1 passed, 0 failed"
