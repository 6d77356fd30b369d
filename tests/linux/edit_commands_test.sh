#!/usr/bin/env bash
# The connector edits in the real program under Xvfb: a lesson of one verse of a lyric line and four
# chord changes on I, V, vi and IV (written by the program's own writer) opens on the Timeline;
# Connector > "Progression" chains the song ("connectoredit(progression,0) ...OK"; the saved slide,
# read with xmllint, holds four connectors and its changes unassigned), Edit > Undo takes the chain away, and File > Save writes
# the slide back byte for byte as the lesson's.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
lessonmaker=$3
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

lesson=$("$lessonmaker" "$work") || fail "the lesson could not be written"
slide=$(slide_file "$lesson" 1)
connectors() { xq "$slide" 'count(//connection)'; }
[ "$(connectors)" = 0 ] || fail "the lesson starts with $(connectors) connectors"
# The connector verbs act on the section tab's connection side: the program starts with the tab as
# the settings left it (a flipped tab is a view state the next start shows again).
settings="$XDG_CONFIG_HOME/Quirabelle/Quirabelle.ini"
set_flipped() {
  mkdir -p "$(dirname "$settings")"
  /usr/bin/python3 - "$settings" "$1" <<'PY'
import configparser, sys
ini = configparser.ConfigParser(interpolation=None)
ini.optionxform = str
ini.read(sys.argv[1], encoding="utf-8")
if "General" not in ini: ini["General"] = {}
ini["General"]["UIStates.DrawModePanelTabFlipped"] = sys.argv[2]
with open(sys.argv[1], "w", encoding="utf-8") as f: ini.write(f, space_around_delimiters=False)
PY
}
set_flipped true
answers=()
start "$lesson"
await "file(open,$lesson) ...OK"
await_timeline "$win" >/dev/null || fail "the lesson does not open on the Timeline"
# The slide as the program holds it once read (the reader voices the chords and fills the user
# patterns, which the lesson's writer left out): Connector > "Clear" on the unconnected song changes
# nothing but marks the slide, so that File > Save writes it.
menu Right Right Right Right Down Down Down Down Return  # Connector > Clear
await "connectoredit(clear,0) ...OK"
save_by_menu
[ "$(connectors)" = 0 ] || fail "Clear left $(connectors) connectors"
cp "$slide" "$work/slide.held"

menu Right Right Right Right Return                 # Connector > Progression
await "connectoredit(progression,0) ...OK"
save_by_menu
[ "$(connectors)" = 4 ] || fail "the saved slide holds $(connectors) connectors, not four (the progression and three links)"
[ "$(xq "$slide" "count(//roman[@roman!='Unassigned'])")" = 0 ] ||
  fail "a change kept its degree after the progression: $(xq "$slide" "string((//roman[@roman!='Unassigned'])[1]/@roman)")"

menu Right Return                                   # Edit > Undo
settle
save_by_menu
cmp -s "$slide" "$work/slide.held" ||
  fail "after the undo the saved slide differs from the one saved before: $(diff "$work/slide.held" "$slide" | head -5 | cut -c1-300)"

# A click on the section's title bar selects it; Ctrl+D (Edit > Duplicate) copies it after itself
# with its four changes, and Edit > Undo takes the copy away.
# The section's own side again for the duplicate: the same lesson, started with the tab unflipped.
quit_by_close_box
set_flipped false
start "$lesson"
await "file(open,$lesson) ...OK"
await_timeline "$win" >/dev/null || fail "the lesson does not open on the Timeline again"
sections() { xq "$slide" 'count(/slide/*[@section])'; }
changes() { xq "$slide" 'count(//roman)'; }
# The title bar lies 200 pixels right of the Timeline's left and 195 below its top (box 2, as the
# program reports it).
settle
read -r tx ty _ _ <<<"$(box_place 2)"
[ -n "$tx" ] || fail "the program reports no Timeline"
xdotool mousemove --window "$win" $((tx + 200)) $((ty + 195)) click 1
settle
xdotool key --window "$win" ctrl+d
await "duplicate() ...OK"
save_by_menu
[ "$(sections)" = 2 ] && [ "$(changes)" = 8 ] ||
  fail "after Duplicate the saved slide holds $(sections) sections of $(changes) changes, not two of eight"
menu Right Return                                   # Edit > Undo
settle
save_by_menu
cmp -s "$slide" "$work/slide.held" ||
  fail "after the duplicate's undo the saved slide differs from the one saved before: $(diff "$work/slide.held" "$slide" | head -5 | cut -c1-300)"
quit_by_close_box
echo "Progression chained four connectors and Duplicate copied the section, each undone to the same bytes"
