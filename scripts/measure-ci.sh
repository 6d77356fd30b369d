#!/usr/bin/env bash
# Measures the test command as CI runs it: a fresh clone of this repository's HEAD in a folder of
# its own, a cold build (ccache off), CI=true. Prints each run's phase table, its ten slowest
# front-end scripts and its result.
#   scripts/measure-ci.sh                        one run on every core
#   QV_MEASURE_CORES=0,1 scripts/measure-ci.sh   one run on two cores (taskset), as a small CI machine
#   QV_MEASURE_CORES=2,3 QV_MEASURE_LOAD=2 scripts/measure-ci.sh
#                                                one run on two cores beside two busy processes on
#                                                the same two cores, as a machine whose other jobs
#                                                take their turns on the run's cores
#   QV_MEASURE_RUNS=3 QV_MEASURE_LOAD=15 scripts/measure-ci.sh
#                                                three runs in a row, each beside 15 busy processes
#                                                free on every core
# The load is QV_MEASURE_LOAD processes of a busy loop of the shell's own (nothing to install), at
# the run's priority, pinned to the run's cores when QV_MEASURE_CORES names them, for the run's
# whole length.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
runs=${QV_MEASURE_RUNS:-1}
cores=${QV_MEASURE_CORES:-}
busy=${QV_MEASURE_LOAD:-0}
[[ $busy =~ ^[0-9]+$ ]] || { echo "QV_MEASURE_LOAD is a number of busy processes, not \"$busy\"" >&2; exit 2; }
load=()
start_load() {
  local i
  for ((i = 0; i < busy; i++)); do
    ${cores:+taskset -c "$cores"} bash -c 'while :; do :; done' &
    load+=($!)
  done
}
stop_load() {
  [ ${#load[@]} -gt 0 ] || return 0
  kill "${load[@]}" 2>/dev/null || true
  wait "${load[@]}" 2>/dev/null || true
  load=()
}
trap stop_load EXIT
failed=0
for run in $(seq 1 "$runs"); do
  clone=$(mktemp -d /tmp/qv-measure-XXXXXX)
  git clone -q "$top" "$clone/quirabelle"
  # shared/ lies beside the clone, as CI lays it.
  [ -d "$top/../shared" ] && ln -s "$(cd "$top/../shared" && pwd)" "$clone/shared"
  start_load
  log="$clone/run.log"
  beside=""
  if [ "$busy" != 0 ]; then
    beside=", beside $busy busy loop(s) on every core"
    [ -z "$cores" ] || beside=", beside $busy busy loop(s) on cores $cores"
  fi
  echo "== run $run of $runs in $clone${cores:+ on cores $cores}$beside"
  start=$(date +%s)
  status=0
  (cd "$clone/quirabelle" && CI=true CCACHE_DISABLE=1 ${cores:+taskset -c "$cores"} bash .ci/run </dev/null >"$log" 2>&1) ||
    status=$?
  stop_load
  echo "== run $run: exit $status after $(( $(date +%s) - start )) s (log: $log)"
  sed -n '/^== the ten slowest front-end scripts/,/^== where the run.s time went:/{/^== where the run.s time went:/!p}' "$log"
  sed -n '/^== where the run.s time went:/,$p' "$log"
  grep -E '^== (FLAKY|FAILED)|^   .*: .*(passed only alone)|^== passed only alone' "$log" || true
  [ "$status" = 0 ] || failed=1
done
exit "$failed"
