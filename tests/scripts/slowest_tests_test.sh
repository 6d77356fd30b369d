#!/usr/bin/env bash
# The table of the slowest front-end scripts that the test command prints at its end
# (scripts/slowest_tests.py): on a small CTest project of its own, whose tests have timeouts of
# their own or none (the test command's 300 s then), and a ctest log written here with their times,
# the ten slowest front-end tests are listed longest first, each with its timeout and the share of
# it, and no other test.
set -uo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$work/src"
{
  echo 'cmake_minimum_required(VERSION 3.16)'
  echo 'project(slowest NONE)'
  echo 'enable_testing()'
  for n in $(seq 1 11); do echo "add_test(NAME frontend.script$n COMMAND true)"; done
  echo 'set_tests_properties(frontend.script1 PROPERTIES TIMEOUT 600)'
  echo 'set_tests_properties(frontend.script2 PROPERTIES TIMEOUT 120)'
  echo 'add_test(NAME generic.whole_binary COMMAND true)'
} >"$work/src/CMakeLists.txt"
cmake -S "$work/src" -B "$work/build" >/dev/null || fail "the stand-in project did not configure"
# script1 takes 300 s of its 600, script2 108 of its 120; scripts 3 to 11 take 11 to 3 s of the
# test command's 300; the unit binary, slowest of all, is no front-end script.
{
  n=0
  for pair in 1:300.0 2:108.0 3:11.0 4:10.0 5:9.0 6:8.0 7:7.0 8:6.0 9:5.0 10:4.0 11:3.0; do
    n=$((n + 1))
    printf '%d/12 Testing: frontend.script%s\nsome output\nTest time =  %s sec\n----------\nTest Passed.\n' "$n" "${pair%%:*}" "${pair#*:}"
  done
  printf '12/12 Testing: generic.whole_binary\nTest time = 900.0 sec\n'
} >"$work/LastTest.log"

out=$(python3 "$top/scripts/slowest_tests.py" "$work/build" "$work/LastTest.log" 10 frontend.) || fail "the table was not made: $out"
rows=$(tail -n +2 <<<"$out")
[ "$(wc -l <<<"$rows")" = 10 ] || fail "the table lists not ten scripts: $out"
read -r name took _ limit _ share _ <<<"$(sed -n 1p <<<"$rows")"
[ "$name $took $limit $share" = "frontend.script1 300.0 600 50" ] || fail "the first row is not script1, 300 s of 600, 50 %: $out"
read -r name took _ limit _ share _ <<<"$(sed -n 2p <<<"$rows")"
[ "$name $took $limit $share" = "frontend.script2 108.0 120 90" ] || fail "the second row is not script2, 108 s of 120, 90 %: $out"
read -r name took _ limit _ share _ <<<"$(sed -n 10p <<<"$rows")"
[ "$name $took $limit $share" = "frontend.script10 4.0 300 1" ] || fail "the last row is not script10, 4 s of the default 300: $out"
grep -q "script11\|generic" <<<"$out" && fail "the table lists a test past the tenth or no front-end one: $out"
echo "1 passed, 0 failed"
