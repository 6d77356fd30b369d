#!/usr/bin/env bash
# Measures how the program meets a capped address space: QV_CAP_RUNS drops of a large OBJ model
# (20 unless set) and as many File > Open of a lesson holding a large scene, each with the program's
# address space capped (prlimit --as) at 50 to 300 MB above what it holds, spread evenly, and each
# followed by File > Save under the same cap. A run passes when the program is still there at its
# end, gave one alert at most, and the saved lesson is whole (its index and every file it names
# read with xmllint; after a drop, the section made before it is kept). Prints a line a run and the
# counts; exits non-zero when any run failed. Runs QV_CAP_JOBS at once (3 unless set), each under
# an X server of its own; QV_CAP_LOGS names a folder for the logs of the runs that failed, and
# QV_CAP_MENUS how often the menus are opened between the drop or open and the save (8).
#
#   scripts/memory-caps.sh [build folder]        (build by default; the plain, optimised build)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

# ---- One run, or the lesson to open made, each under an X server of its own ----
if [ "${1:-}" = --one ] || [ "${1:-}" = --make ]; then
  mode=$1 kind=$2 headroom_mb=$3 fixture=$4 app=$5 closer=$6 dropper=$7
  . "$here/tests/linux/xvfb_lib.sh" "$@"
  . "$here/tests/linux/frontend_lib.sh"
  . "$here/tests/linux/lesson_lib.sh"
  if [ "$mode" = --make ]; then
    start_set_up_lesson
    eval "$(xdotool getwindowgeometry --shell "$win")"
    "$dropper" "$win" $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) "$fixture/Switches.obj"
    await "file(dragdrop,$fixture/Switches.obj) ...OK"
    save_by_menu
    quit_by_close_box
    cp -a "$song" "$fixture/Big.lesson"
    exit 0
  fi
  verdict() { echo "$kind $headroom_mb MB: $1"; exit 0; }
  # With QV_CAP_LOGS set, a failed run's log is kept there.
  fail() {
    [ -n "${QV_CAP_LOGS:-}" ] && mkdir -p "$QV_CAP_LOGS" && cp "$log" "$QV_CAP_LOGS/$kind-$headroom_mb.log"
    verdict "failed: $1"
  }
  cap() { prlimit --pid "$pid" --as=$((($(awk '/VmSize/ { print $2 }' "/proc/$pid/status") + headroom_mb * 1024) * 1024)):; }
  sections() { xq "$(slide_file "$song" 1)" 'count(/slide/*[@section])'; }
  if [ "$kind" = drop ]; then
    start_set_up_lesson
    eval "$(xdotool getwindowgeometry --shell "$win")"
    sections_before=$(sections)
    menu Right Right Down Return            # Create > Section, not saved before the drop
    await "create(section,intro) ...OK"
    cap
    "$dropper" "$win" $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) "$fixture"
    refused() { grep '^alert ' "$log" | grep -qF "$(basename "$fixture")\""; }
    wait_until "the drop's alert" refused
  else
    lesson="$work/Big.lesson"
    cp -a "$fixture" "$lesson"
    song="$work/After.lesson"
    answers=("$lesson" "$song")
    start
    cap
    menu Down Down Return                   # File > Open
    wait_until "the open's answer" grep -q '^file(open,0) \.\.\.' "$log"
    grep -qxF 'file(open,0) ...OK' "$log" && song=$lesson
  fi
  # The menus opened and closed, as a teacher reads them after an alert: each one painted by the
  # window's threads and the GL driver under the cap.
  eval "$(xdotool getwindowgeometry --shell "$win")"
  for i in $(seq 1 "${QV_CAP_MENUS:-8}"); do
    menu Right Right Escape Escape
    xdotool mousemove --window "$win" $((WIDTH * i / 10)) $((HEIGHT / 2))
  done
  save_by_menu
  kill -0 "$pid" 2>/dev/null || fail "the program ended"
  [ "$(grep -c '^alert ' "$log" || true)" -le 1 ] || fail "more than one alert: $(grep '^alert ' "$log" | cut -c1-200)"
  xmllint --noout "$song/index.xml" 2>/dev/null || fail "the saved index does not read as XML"
  for path in $(xq "$song/index.xml" '/project/mediaentry/@path' | sed -E 's/ ?path="([^"]*)"/\1\n/g'); do
    [ -s "$song/$path" ] || fail "the saved lesson names $path, which it does not hold"
    case $path in *.xml | *.xli | *.xsl | *.xob | *.xno) xmllint --noout "$song/$path" 2>/dev/null || fail "$path does not read as XML" ;; esac
  done
  if [ "$kind" = drop ]; then
    [ "$(sections)" = $((sections_before + 1)) ] || fail "the section made before the drop was lost ($(sections) sections)"
  fi
  quit_by_close_box
  verdict "passed ($(grep '^file(open,0)' "$log" || echo "$(grep -c '^alert ' "$log" || true) alert"))"
fi

# ---- The runs ----
build=${1:-$here/build}
app=$build/linux/quirabelle closer=$build/tests/linux/qv_wm_close dropper=$build/tests/linux/qv_xdnd_drop
for tool in "$app" "$closer" "$dropper"; do [ -x "$tool" ] || { echo "missing $tool (build with -DQV_UNIT_TESTS=ON)"; exit 2; }; done
runs=${QV_CAP_RUNS:-20} jobs=${QV_CAP_JOBS:-3}
fixtures=$(mktemp -d)
trap 'rm -rf "$fixtures"' EXIT
# A model of a million and a half faces of one triangle (12 MB), refused by any headroom up to 300 MB.
python3 -c "
import sys
with open(sys.argv[1], 'w') as f:
    f.write('v 0 0 0\nv 1 0 0\nv 0 1 0\n' + 'f 1 2 3\n' * 1500000)" "$fixtures/Faces.obj"
# A lesson holding a scene of 23 MB (a model whose exporter wrote 'usemtl' before each of its faces),
# made by the program itself: some of the opens fit in their headroom, some do not.
python3 -c "
import sys
with open(sys.argv[1], 'w') as f:
    f.write('v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\ng body\n')
    n = 0
    while f.tell() < 300000:
        f.write('usemtl m%d\nf 1 2 3 4\n' % (n % 2))
        n += 1" "$fixtures/Switches.obj"
"$0" --make - - "$fixtures" "$app" "$closer" "$dropper" >"$fixtures/make.log" 2>&1 && [ -d "$fixtures/Big.lesson" ] ||
  { echo "the lesson to open could not be made:"; tail -20 "$fixtures/make.log"; exit 2; }

list=$fixtures/runs
: >"$list"
for kind in drop open; do
  for i in $(seq 0 $((runs - 1))); do
    headroom=$((50 + (runs > 1 ? i * 250 / (runs - 1) : 0)))
    fixture=$fixtures/Faces.obj
    [ "$kind" = open ] && fixture=$fixtures/Big.lesson
    echo "$kind $headroom $fixture" >>"$list"
  done
done
results=$fixtures/results
sed "s|\$| $app $closer $dropper|" "$list" |
  xargs -P "$jobs" -L 1 sh -c 'timeout 300 "$0" --one "$@" 2>/dev/null | grep " MB: " || echo "$1 $2 MB: failed: no verdict"' "$0" |
  tee "$results"
passed=$(grep -c ': passed' "$results" || true)
total=$(wc -l <"$list")
echo "$passed of $total capped runs passed ($(grep -c '^drop .*: passed' "$results" || true) drops, $(grep -c '^open .*: passed' "$results" || true) opens)"
[ "$passed" = "$total" ]
