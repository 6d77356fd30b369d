#!/usr/bin/env bash
# Measures the test command as CI runs it: a fresh clone of this repository's HEAD in a folder of
# its own, a cold build (ccache off), CI=true. Prints each run's phase table and result.
#   scripts/measure-ci.sh                        one run on every core
#   QV_MEASURE_CORES=0,1 scripts/measure-ci.sh   one run on two cores (taskset), as a small CI machine
#   QV_MEASURE_RUNS=3 QV_MEASURE_LOAD=1 scripts/measure-ci.sh
#                                                three runs in a row, each beside stress-ng loading
#                                                every core for the run's length
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
runs=${QV_MEASURE_RUNS:-1}
cores=${QV_MEASURE_CORES:-}
if [ -n "${QV_MEASURE_LOAD:-}" ] && ! command -v stress-ng >/dev/null; then
  sudo=""
  [ "$(id -u)" = 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends stress-ng
fi
failed=0
for run in $(seq 1 "$runs"); do
  clone=$(mktemp -d /tmp/qv-measure-XXXXXX)
  git clone -q "$top" "$clone/quirabelle"
  # shared/ lies beside the clone, as CI lays it.
  [ -d "$top/../shared" ] && ln -s "$(cd "$top/../shared" && pwd)" "$clone/shared"
  load=""
  if [ -n "${QV_MEASURE_LOAD:-}" ]; then
    stress-ng --cpu "$(nproc)" --timeout 4h --quiet &
    load=$!
  fi
  log="$clone/run.log"
  echo "== run $run of $runs in $clone${cores:+ on cores $cores}${load:+, beside stress-ng}"
  start=$(date +%s)
  status=0
  (cd "$clone/quirabelle" && CI=true CCACHE_DISABLE=1 ${cores:+taskset -c "$cores"} bash .ci/run </dev/null >"$log" 2>&1) ||
    status=$?
  [ -z "$load" ] || { kill "$load" 2>/dev/null || true; wait "$load" 2>/dev/null || true; }
  echo "== run $run: exit $status after $(( $(date +%s) - start )) s (log: $log)"
  sed -n '/^== where the run.s time went:/,$p' "$log"
  grep -E '^== (FLAKY|FAILED)|^   .*: .*(passed only alone)|^== passed only alone' "$log" || true
  [ "$status" = 0 ] || failed=1
done
exit "$failed"
