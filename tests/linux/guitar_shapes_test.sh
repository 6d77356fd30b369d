#!/usr/bin/env bash
# The guitar's chord shapes in the running program under Xvfb: a lesson of C Am F G (a bar each at
# 30 BPM in the program's own new project, written by qv_chord_lesson) opened, View > Instrument >
# Guitar puts the guitar on the instrument and Play > Play or Pause plays the song. Help >
# Interface State > Targets, asked while it plays, names on its "Lit Guitar" line what the
# instrument lights, string by string from the low E: each chord in turn lights the shape of a
# chord chart (x32010, x02210, 133211 or xx3211, 320003 or 320033). The window is kept as a
# picture when QV_KEEP_SHOT names a file. Quits by the close box.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$(readlink -f "$1")
closer=$(readlink -f "$2")
lessonmaker=$(readlink -f "$3")
. "$(dirname "$0")/frontend_lib.sh"

# The report's first line as the platform logs the question, as tests/linux/ui_report_test.sh
# reads it.
head_line=$'question "Targets" "Target Editable \t= '
report_text() {
  awk -v head="$head_line" 'index($0, head) == 1 { text = ""; on = 1 } on { text = text $0 "\n" } on && /\[Yes, Cancel\] -> / { on = 0; last = text } END { printf "%s", last }' "$log"
}
# targets_report: Help > Interface State > Targets, then waits for one more report than before.
reports_past() { [ "$(grep -cF -- "$head_line" "$log" || true)" -gt "$1" ]; }
targets_report() {
  local before
  before=$(grep -cF -- "$head_line" "$log" || true)
  menu Left Up Right Return
  wait_until "Help > Interface State > Targets to show its report" reports_past "$before"
}

lesson=$("$lessonmaker" "$work" 30 4) || fail "the lesson could not be written"
answers=()
cd "$work"
start "$lesson"
await "file(open,$lesson) ...OK"
menu Left Left Left Left Down Down Down Down Right Down Return  # View > Instrument > Guitar
await "drawmode(instrument,guitar) ...OK"
menu Right Right Right Right Right Home Down Down Return  # Play > Play or Pause
await "playback(play,0.0) ...OK"

# The chart's shapes in the song's order, each string from the low E ("x" muted); "|" parts
# alternatives.
shapes=("x 3 2 0 1 0" "x 0 2 2 1 0" "1 3 3 2 1 1|x x 3 2 1 1" "3 2 0 0 0 3|3 2 0 0 3 3")
is_shape() { local IFS='|' s; for s in $2; do [ "$1" = "$s" ] && return 0; done; return 1; }
seen=0
lits=()
for _ in $(seq 1 120); do
  targets_report
  lit=$(report_text | sed -n $'s/^Lit Guitar \t\t= //p')
  [ -n "$lit" ] || fail "the Targets report has no Lit Guitar line: $(report_text)"
  lits+=("$lit")
  if [ "$seen" -lt ${#shapes[@]} ] && is_shape "$lit" "${shapes[$seen]}"; then
    seen=$((seen + 1))
    [ "$seen" -eq ${#shapes[@]} ] && break
    continue
  fi
  # Between chords nothing may be lit; the chord already seen may still be.
  [ "$lit" = "x x x x x x" ] && continue
  [ "$seen" -gt 0 ] && is_shape "$lit" "${shapes[$((seen - 1))]}" && continue
  fail "chord $((seen + 1)) of C Am F G lit \"$lit\", not ${shapes[$seen]} (the reports so far: ${lits[*]})"
done
[ "$seen" -eq ${#shapes[@]} ] || fail "only $seen of the four chart shapes were lit: ${lits[*]}"
if [ -n "${QV_KEEP_SHOT:-}" ]; then xwd -silent -id "$win" | convert xwd:- "$QV_KEEP_SHOT"; fi
quit_by_close_box
echo "the guitar lit C Am F G as the chord charts give them: ${lits[*]}"
