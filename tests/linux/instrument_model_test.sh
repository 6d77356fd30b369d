#!/usr/bin/env bash
# The chosen guitar model built in the real program under Xvfb: View > Instrument > Guitar builds
# the slide's 3D guitar from its template drawing under a progress sheet naming the model by its
# style ("Generating " and a style name, never a maker's), and no alert is shown (the template is
# read, nothing is missing). Quits by the close box.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$(readlink -f "$1")
closer=$(readlink -f "$2")
. "$(dirname "$0")/frontend_lib.sh"

answers=()
cd "$work"
start
xdotool windowsize --sync "$win" 1280 800
settle

# View > Instrument > Guitar: the View menu's fifth entry opens the submenu on its first entry.
menu Left Left Left Left Down Down Down Down Right Down Return
await_start 'progress "" "Generating '
line=$(grep -F 'progress "" "Generating ' "$log" | tail -1)
echo "$line"
name=${line#progress \"\" \"Generating }
name=${name%\"}
case "$name" in
  *Fender*|*Gibson*|*Ibanez*|*Martin*|*Jackson*|*Charvel*|*Rickenbacker*|*Strat*|*Tele*|*LesPaul*|*Precision*|*Jazz*)
    fail "the progress names a maker's model: $name" ;;
  "Guitar Instrument..."|*Style*|*Cut*|*String*|*Hot-Rod*|*Acoustic*|TV-*) ;;
  *) fail "the progress names no style: $name" ;;
esac
# The generation ends (the command's feedback, then a frame drawn after it) before the alerts are
# counted.
await "drawmode(instrument,guitar) ...OK"
settle
if grep -q '^alert ' "$log"; then fail "an alert was shown: $(grep '^alert ' "$log" | head -1)"; fi
quit_by_close_box
echo "built: $name, no alert"
