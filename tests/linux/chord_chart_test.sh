#!/usr/bin/env bash
# A chord chart pasted from the X clipboard in the real program under Xvfb: a chart typed with
# chords over the lyrics in G (xclip owns the clipboard) reaches the start-up slide through a batch
# script holding "xcommand( textmulti, paste )", run by File > Batch > Run Batch Script... with the
# panels answered by a script. The saved slide file, read with Python's XML parser, holds a new
# Verse in G (the paste's feedback in the log) whose changes are I and IV (G and C in G major) and whose lyric line is the chart's.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

command -v xclip >/dev/null || fail "xclip is missing (scripts/packages.txt)"
printf 'xcommand( textmulti, paste )\n' > "$work/paste.txt"
printf 'Key: G\n[Verse]\nG          C\nAmazing grace\n' > "$work/chart.txt"

# The batch script's own commands reach the log among its every line.
export QUIRABELLE_LOG_TO_STDERR=1
start_saved_lesson "$work/paste.txt"
first=$(slide_file "$song" 1)
# A section is a child of the slide element named after its kind, with its "section" attribute.
before=$(/usr/bin/python3 -c 'import sys, xml.etree.ElementTree as E; print(len([e for e in E.parse(sys.argv[1]).getroot() if "section" in e.attrib]))' "$first")
# xclip serves the selection (in the foreground, so that its id is ours) until it is stopped.
xclip -quiet -selection clipboard -i "$work/chart.txt" >/dev/null 2>&1 &
xclip_pid=$!
# The paste is asked for once xclip serves the chart.
clipboard_holds_chart() { xclip -o -selection clipboard 2>/dev/null | cmp -s - "$work/chart.txt"; }
wait_until "xclip to serve the chart on the clipboard" clipboard_holds_chart
menu Down Down Down Down Down Down Down Down Down Right Return   # File > Batch > Run Batch Script...
await "batch(open,0) ...OK"
grep -qxF "quirabelle: textmulti(paste) ...OK" "$log" || fail "the batch script's paste did not succeed"
save_by_menu
kill "$xclip_pid" 2>/dev/null || true
/usr/bin/python3 - "$first" "$before" <<'PY' || fail "the saved slide does not hold the pasted verse"
import sys, xml.etree.ElementTree as E
root = E.parse(sys.argv[1]).getroot()
sections = [e for e in root if "section" in e.attrib]
before = int(sys.argv[2])
if len(sections) != before + 1:
    print("sections before the paste:", before, "after:", len(sections))
    sys.exit(1)
verse = sections[before]
# Changes are "roman" elements named by their degree; lyric lines the text of "lyric" elements.
changes = [c.get("roman") for c in verse if c.tag == "roman"]
lyrics = [(t.text or "").strip() for t in verse.iter("lyric")]
if verse.get("section") != "Verse" or verse.get("key") != "11":
    print("the new section is not a Verse in G (tonic 11):", verse.get("section"), verse.get("key"))
    sys.exit(1)
if changes[:2] != ["I", "IV"]:
    print("the verse's changes are", changes, "not I and IV")
    sys.exit(1)
if "Amazing grace" not in lyrics:
    print("the verse's lyric lines are", lyrics, "without 'Amazing grace'")
    sys.exit(1)
PY
grep -q '^alert ' "$log" && fail "the paste raised an alert"
quit_by_close_box
echo "the chart on the clipboard became a Verse of I and IV with its lyric line in the saved slide"
