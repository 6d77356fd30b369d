#!/usr/bin/env bash
# Builds every fuzz target with clang's libFuzzer (and AddressSanitizer, UndefinedBehaviorSanitizer)
# into build-fuzz/, runs each for QV_FUZZ_SECONDS from its seed corpus, and prints
# per target the runs made and the crashes, timeouts and out-of-memory inputs found. Such an input
# is left in build-fuzz/crashes/; keep it in fuzz/corpus/<target>/ once the reader is fixed, so
# every test run replays it. QV_FUZZ_TARGETS="a b" runs only those targets.
# Exits non-zero when any target failed.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
# Each run tries new inputs: the seed is drawn anew unless QV_FUZZ_SEED gives it, and is printed so
# that a failing run can be replayed with the same seed.
seed=${QV_FUZZ_SEED:-$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}
echo "== fuzz seed $seed (QV_FUZZ_SEED=$seed replays this run)"
# Long enough for deeply nested XML, for a movie of a few frames, and for the large seeds
# (scripts/fuzz_seeds.py) to be read whole and grow: a reader slow in the square of a count shows
# only on inputs of thousands of items.
max_len=${QV_FUZZ_MAX_LEN:-1048576}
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
fuzz_one() {
  local name=$1 src=$2
  local exe="$build/fuzz/fuzz_$name"
  [ -x "$exe" ] || { echo "fuzz $name: no target built"; return 1; }
  # New inputs go to a scratch copy, so the kept corpus changes only by hand.
  local work="$build/corpus/$name"
  rm -rf "$work" && mkdir -p "$work" && cp -r "$src". "$work/"
  # The large seeds are made anew at each run, not kept: many groups, long paths, big chords.
  python3 scripts/fuzz_seeds.py "$build/corpus" "$name"
  local log="$build/fuzz-$name.log" rc=0
  local extra=()
  case $name in
    # The XML readers start from the vocabulary's own names.
    project_index | sound_file) extra+=(-dict=fuzz/xml.dict) ;;
    # A native scene that names an instrument generates its whole 3D keyboard or guitar: a third of
    # a second in the optimised program, about sixteen in this unoptimised sanitizer build.
    native_file) extra+=(-dict=fuzz/xml.dict -timeout=60 -report_slow_units=60) ;;
    # The scripted platform writes every request to standard error; libFuzzer keeps its own.
    panel_script) extra+=(-close_fd_mask=2) ;;
    # A movie may hold frames of millions of pixels, each decoded and copied into its item: in this
    # unoptimised sanitizer build a few frames of 4186 x 2592 take longer than the usual ten seconds,
    # though the program copies one in milliseconds.
    movie_file) extra+=(-timeout=60) ;;
  esac
  "$exe" -seed="$seed" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "${extra[@]}" -artifact_prefix="$crashes/$name-" "$work" >"$log" 2>&1 || rc=$?
  # LeakSanitizer's own tracer can die at the exit's leak check while a library's threads wind down
  # ("Tracer caught signal"): no input is to blame (libFuzzer keeps the empty one) and no leak was
  # reported, so the target runs once more with the same seed; a second such end, or anything else,
  # stands.
  local empty="$crashes/$name-crash-da39a3ee5e6b4b0d3255bfef95601890afd80709"
  if [ $rc -ne 0 ] && [ -f "$empty" ] && [ "$(find "$crashes" -name "$name-*" | wc -l)" -eq 1 ] &&
    grep -q "LeakSanitizer has encountered a fatal error" "$log" && ! grep -q "ERROR: LeakSanitizer: detected" "$log"; then
    echo "fuzz $name: LeakSanitizer's tracer failed at the exit's leak check; run again with the same seed"
    rm -f "$empty"
    rc=0
    "$exe" -seed="$seed" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 "${extra[@]}" -artifact_prefix="$crashes/$name-" "$work" >"$log" 2>&1 || rc=$?
  fi
  local runs found kind counts=""
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  found=$(find "$crashes" -name "$name-*" | wc -l)
  for kind in crash:crashes timeout:timeouts oom:OOMs leak:leaks; do
    counts+=", $(find "$crashes" -name "$name-${kind%%:*}-*" | wc -l) ${kind#*:}"
  done
  echo "fuzz $name: ${runs:-0} runs$counts"
  if [ $rc -ne 0 ] || [ "$found" -gt 0 ]; then
    tail -40 "$log"
    return 1
  fi
}

# A target a core, as many as the memory holds at the limit each is given (a sound-file run may
# come near it).
parallel=$(nproc)
mem_kb=$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo)
by_memory=$(( ${mem_kb:-0} / (2560 * 1024) ))
[ "$parallel" -le "$by_memory" ] || parallel=$by_memory
[ "$parallel" -le 8 ] || parallel=8
[ "$parallel" -ge 1 ] || parallel=1
# Each target runs 20 s where the cores allow, but the whole phase keeps to about three minutes, so
# a two-core machine gives each target about 10 s (never under 8): the corpus replays, large
# seeds included, run as tests in every build whatever this gives.
targets=$(find fuzz/corpus -mindepth 1 -maxdepth 1 -type d | wc -l)
seconds=$(( 180 * parallel / (targets > 0 ? targets : 1) ))
[ "$seconds" -le 20 ] || seconds=20
[ "$seconds" -ge 8 ] || seconds=8
seconds=${QV_FUZZ_SECONDS:-$seconds}
echo "== fuzzing $targets targets, $seconds s each, $parallel at a time"
failed=0
running=0
for src in fuzz/corpus/*/; do
  if [ -n "${QV_FUZZ_TARGETS:-}" ] && ! [[ " $QV_FUZZ_TARGETS " == *" $(basename "$src") "* ]]; then continue; fi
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
