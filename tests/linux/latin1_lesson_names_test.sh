#!/usr/bin/env bash
# Lesson names that are no UTF-8 (Latin-1 bytes, as old disks give them), under Xvfb: a lesson set
# up and saved as "dossier\xe9/Le\xe7on.lesson" is written under those bytes, every XML file in it
# reads with xmllint and its slide's MIDI file with midicsv. Named at launch by those bytes (with a
# trailing separator, as a desktop may give a folder), it opens without an alert, and Save As to
# another Latin-1 name writes that name. A Latin-1 name at launch that is no lesson gives one alert
# naming it. No name of replacement characters is ever written.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

folder=$(printf '%s/dossier\xe9' "$work")
mkdir -p "$folder"
lesson=$(printf '%s/Le\xe7on.lesson' "$folder")
copy=$(printf '%s/Copie\xe9.lesson' "$folder")
# The log is UTF-8: a Latin-1 byte shows there as a replacement character.
shown() { python3 -c 'import os, sys; sys.stdout.write(os.fsencode(sys.argv[1]).decode("utf-8", "replace"))' "$1"; }

# Every XML file of a lesson reads with xmllint, and its slide's MIDI file with midicsv.
check_lesson() {
  [ -f "$1/index.xml" ] || fail "no lesson was written at $(shown "$1"): $(find "$work" -name '*.lesson' | tr '\n' ' ')"
  local n=0 file
  while IFS= read -r -d '' file; do
    n=$((n + 1))
    xmllint --noout "$file" 2>"$work/lint" || fail "$(shown "$file") is not well-formed: $(head -c 300 "$work/lint")"
  done < <(find "$1" -type f \( -name '*.xml' -o -name '*.xli' -o -name '*.xsl' -o -name '*.xob' -o -name '*.xno' -o -name '*.xaa' \) -print0)
  [ "$n" -ge 2 ] || fail "$(shown "$1") holds $n XML files"
  [ -f "$1/Slide/Slide00.mid" ] || fail "$(shown "$1") holds no Slide/Slide00.mid: $(ls "$1/Slide" | tr '\n' ' ')"
  midicsv "$1/Slide/Slide00.mid" >"$work/midi.csv" || fail "midicsv does not read $(shown "$1")/Slide/Slide00.mid"
  grep -q ', Header, 1, ' "$work/midi.csv" || fail "the slide's MIDI file is no format 1 file: $(head -3 "$work/midi.csv")"
}

# The lesson set up through the set-up panel and saved by its Choose under the Latin-1 name.
cp "$(dirname "$0")/data/Tone.wav" "$work/Tone.wav"
answers=("$work/Tone.wav" "$lesson")
keep_setup_panel=1 start
press_setup_panel 287 100   # the reference media's browse button
await_start 'panel open "Select Reference Movie or Audio" '
choose_in_setup_panel
wait_until "Choose to save the set-up lesson" log_has_times "file(save,0) ...OK" 1
await_saves_written
wait_until "the set-up panel to close after its Choose" box_hidden 9
quit_by_close_box
check_lesson "$lesson"

# Named at launch, the same lesson opens; Save As to another Latin-1 name writes that name.
answers=("$copy")
start "$lesson/"  # as a desktop may give a folder, with a trailing separator
await "file(open,$(shown "$lesson")) ...OK"
grep -q '^alert ' "$log" && fail "the open raised an alert: $(grep '^alert ' "$log")"
shot opened
menu Down Down Down Down Down Return        # File > Save As
await "file(saveas,0) ...OK"
await_saves_written
quit_by_close_box
check_lesson "$copy"

# A Latin-1 name at launch that is no lesson: one alert naming it, and the program goes on.
missing=$(printf '%s/Absent\xe9.lesson' "$folder")
answers=()
start "$missing"
alert_names() { grep '^alert ' "$log" | grep -qF "$1"; }
wait_until "the alert naming $(shown "$missing")" alert_names "$(shown "$missing")"
[ "$(grep -c '^alert ' "$log")" = 1 ] || fail "not one alert: $(grep '^alert ' "$log")"
kill -0 "$pid" 2>/dev/null || fail "the program ended on the missing lesson"
quit_by_close_box
if find "$work" -name "*$(printf '\xef\xbf\xbd')*" | grep -q .; then
  fail "a name of replacement characters was written: $(find "$work" -name "*$(printf '\xef\xbf\xbd')*")"
fi
echo "the Latin-1 named lesson was saved, read by xmllint and midicsv, opened at launch and saved as another Latin-1 name"
