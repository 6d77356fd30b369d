#!/usr/bin/env bash
# Builds every fuzz target with clang's libFuzzer (and AddressSanitizer, UndefinedBehaviorSanitizer)
# into build-fuzz/, runs each for QV_FUZZ_SECONDS (20 by default) from its seed corpus, and prints
# per target the runs made and the crashes found. A crash leaves its input in build-fuzz/crashes/;
# keep it in fuzz/corpus/<target>/ once the reader is fixed, so every test run replays it.
# Exits non-zero when any target crashed.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
seconds=${QV_FUZZ_SECONDS:-20}
# A fixed seed makes a run repeatable: a slower machine tries a prefix of the inputs a faster one
# tries, so what passed here passes there. QV_FUZZ_SEED=0 lets libFuzzer pick a new seed each run.
seed=${QV_FUZZ_SEED:-1}
build=${QV_FUZZ_BUILD:-build-fuzz}

start=$(date +%s)
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DQV_FUZZ=ON -DQV_SANITIZE=ON -DQV_BUILD_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build" -j "$(nproc)" --target qv_fuzz
echo "== fuzz build took $(( $(date +%s) - start )) s"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$top/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
crashes="$top/$build/crashes"
mkdir -p "$crashes"
# Targets run side by side, as many at once as there are cores but at most four (a sound-file run
# may hold most of a gigabyte).
fuzz_one() {
  local name=$1 src=$2
  local exe="$build/fuzz/fuzz_$name"
  [ -x "$exe" ] || { echo "fuzz $name: no target built"; return 1; }
  # New inputs go to a scratch copy, so the kept corpus changes only by hand.
  local work="$build/corpus/$name"
  rm -rf "$work" && mkdir -p "$work" && cp -r "$src". "$work/"
  local log="$build/fuzz-$name.log" rc=0
  "$exe" -seed="$seed" -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$crashes/$name-" "$work" >"$log" 2>&1 || rc=$?
  local runs found
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  found=$(find "$crashes" -name "$name-*" | wc -l)
  echo "fuzz $name: ${runs:-0} runs, $found crashes"
  if [ $rc -ne 0 ] || [ "$found" -gt 0 ]; then
    tail -40 "$log"
    return 1
  fi
}

parallel=$(nproc)
[ "$parallel" -le 4 ] || parallel=4
failed=0
running=0
for src in fuzz/corpus/*/; do
  if [ $running -ge "$parallel" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
  fuzz_one "$(basename "$src")" "$src" &
  running=$((running + 1))
done
while [ $running -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit $failed
