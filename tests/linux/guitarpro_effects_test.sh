#!/usr/bin/env bash
# File > Add File... of a Guitar Pro 3 tablature full of what real files hold, under Xvfb: our own
# generator writes it (tests/generic/data/guitarpro/gen.py, lesson.gp3: a chord diagram of the new
# form named "C", a beat text, a slap and a slide, a tempo change to 120 with an instrument change,
# an old-form chord with a bend, a marker and a double bar). It is read under its progress text
# without an alert or a refusal; Help > Interface State > Targets then shows the notation the slide
# holds and walks, the song's sections grown to the tablature's two bars; Bar Entries shows those two
# bars at their onsets, each with notes; Play > Play or Pause plays it without an alert.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

gen="$(dirname "$0")/../generic/data/guitarpro/gen.py"
mkdir -p "$work/media"
tab="$work/media/Effects.gp3"
/usr/bin/python3 "$gen" lesson.gp3 "$tab" || fail "the generator wrote no tablature"
song="$work/Song.lesson"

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

# The slide set up first: a tablature added to a slide not set up would wait in the set-up panel.
start_set_up_lesson "$tab"
menu Down Down Down Down Down Down Return   # File > Add File...
await "file(add,file) ...OK"
grep -qxF 'progress "" "Reading GuitarPro File..."' "$log" || fail "the tablature was not read under its progress text"
grep -q '^alert ' "$log" && fail "reading the tablature raised an alert: $(grep '^alert ' "$log" | head -1)"
grep -qF 'cannot be read' "$log" && fail "the tablature was refused: $(grep -F 'cannot be read' "$log" | head -1)"

text=$(report Targets)
notation=$(sed -n $'s/^Target Notation \t= //p' <<<"$text")
[ -n "$notation" ] && [ "$notation" != Nil ] || fail "the report names no notation after the tablature was added: $text"
# The report's last line ends in the question's closing quote and its buttons.
grep -qF $'BarEntry Notation \t= '"$notation\" [" <<<"$text" || fail "the bars do not walk the added notation \"$notation\": $text"
bars=$(sed -n $'s/^Num Bars Sections \t= //p' <<<"$text")
[ "${bars:-0}" -ge 2 ] || fail "the song's sections hold ${bars:-no} bars, fewer than the tablature's two: $text"

grep -qF $'Slide NOTATION  \t= '"$notation" <<<"$text" || fail "the slide does not hold the notation \"$notation\": $text"

# The bars the slide walks: the tablature's two 4/4 bars, at 0 and 4 quarters, each with notes.
entries=$(report "Bar Entries" Down Down Down Down Down Down Down Down)
grep -qxF $'Num Bar Entries \t= 2' <<<"$entries" || fail "the slide walks other than the tablature's two bars: $entries"
for bar in "0] = .*, notes=[1-9][0-9]*, pos=0.0, dur=4.0," "1] = .*, notes=[1-9][0-9]*, pos=4.0, dur=4.0,"; do
  grep -qE "^BE\[$bar" <<<"$entries" || fail "no bar entry BE[$bar: $entries"
done

menu Right Right Right Right Right Home Down Down Return   # Play > Play or Pause
await "playback(play,0.0) ...OK"
grep -q '^alert ' "$log" && fail "playing the tablature raised an alert: $(grep '^alert ' "$log" | head -1)"
quit_by_close_box

echo "the Guitar Pro 3 tablature with effects, chords and a tempo change was added without a refusal; the slide holds and walks its notation \"$notation\" over its two bars, and played"
