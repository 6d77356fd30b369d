#!/usr/bin/env bash
# File > Add File... under Xvfb of a score in 3/8 of 35 measures (the meter MuseScore counts in it):
# Help > Interface State > Targets then counts the song's sections as 35 bars and the slide's bars
# (the bar counter's: the count-off's bars before the song's, bars of the same meter) as the
# count-off's plus 35, and Bar Entries walks bars a 3/8 bar (1.5 quarters) long. A screenshot of
# the window is left in the work folder.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

mkdir -p "$work/media"
score="$work/media/Waltz.xml"
waltz_score "$score" 35

subject_reports_past() { [ "$(grep -cF -- "question \"$1\" \"" "$log" || true)" -gt "$2" ]; }
# report SUBJECT KEYS...: chooses the Interface State subject by the keys after the submenu's first
# entry, waits for one more question titled SUBJECT than before and prints its text.
report() {
  local subject=$1 before
  shift
  before=$(grep -cF -- "question \"$subject\" \"" "$log" || true)
  menu Left Up Right "$@" Return   # Help > Interface State > ... (Left from File wraps round to Help)
  wait_until "Help > Interface State > $subject to show its report" subject_reports_past "$subject" "$before"
  awk -v head="question \"$subject\" \"" 'index($0, head) == 1 { text = ""; on = 1 } on { text = text $0 "\n" }
       on && / -> [A-Za-z]*$/ { on = 0; last = text } END { printf "%s", last }' "$log"
}

# The slide set up first: a score added to a slide not set up would wait in the set-up panel.
start_set_up_lesson "$score"
menu Down Down Down Down Down Down Return   # File > Add File...
await "file(add,file) ...OK"
grep -qF 'cannot be read' "$log" && fail "the score was refused: $(grep -F 'cannot be read' "$log" | head -1)"

text=$(report Targets)
sections=$(sed -n $'s/^Num Bars Sections \t= //p' <<<"$text")
all=$(sed -n $'s/^Num Bars All \t\t= //p' <<<"$text")
[ "$sections" = "$truth" ] || fail "the song's sections hold ${sections:-no} bars, not the score's $truth: $text"
# The bar counter counts the count-off's bars, if any, before the song's.
[ -n "$all" ] && [ "$all" -ge "$truth" ] && [ "$all" -le $((truth + 8)) ] || fail "the bar counter counts ${all:-no} bars for the score's $truth: $text"
countoff=$((all - truth))

entries=$(report "Bar Entries" Down Down Down Down Down Down Down Down)
for bar in "0] = .*, pos=0.0, dur=1.5," "1] = .*, pos=1.5, dur=1.5," "34] = .*, pos=51.0, dur=1.5,"; do
  grep -qE "^BE\[$bar" <<<"$entries" || fail "no bar entry BE[$bar of a 3/8 bar: $entries"
done
# The Timeline's ruler counts the same bars: a tall tick where each bar starts (a change box, 179.2
# x the work box's zoom of 0.5, a bar here), three ticks a 3/8 bar.
box_shown 2 || view_entry 13   # View > Switch Work View, to the Timeline
wait_until "the Timeline to show" box_shown 2
xwd -silent -id "$win" | convert xwd:- "$work/meter-bars.ppm"
read -r bar beat < <(python3 "$(dirname "$0")/timeline_check.py" ticks "$work/meter-bars.ppm") ||
  fail "no ruler ticks read on the Timeline"
[ "$bar" -ge 88 ] && [ "$bar" -le 91 ] || fail "the ruler's bars are $bar pixels apart, not a 3/8 bar's 90"
[ $((bar - 3 * beat)) -ge -3 ] && [ $((bar - 3 * beat)) -le 3 ] || fail "the ruler has ticks $beat pixels apart in a bar of $bar: not three a bar"
import -window root "${QV_SHOT_DIR:-$work}/meter-bars.png" 2>/dev/null || true
quit_by_close_box

echo "the 3/8 score of $truth measures makes a song of $truth bars of 3/8 (after $countoff count-off bars), its bar entries 1.5 quarters long"
