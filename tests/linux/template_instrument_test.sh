#!/usr/bin/env bash
# The set-up panel's template gives the lesson its instrument, in the running program under Xvfb at
# 1280 x 800: Choose with "Title + Guitar" (the panel's first template) saves the lesson, View >
# Instrument then ticks Guitar (the menu as the program logs it), the slide's 3D frame differs from
# the same frame once View > Instrument > Keyboard has put the keyboard in it, and before that a
# computer key lit a dot note of the guitar, which the default focus shows whole and upright
# (stringed_3d_check.py reads the screenshots), the slide's audio icon clear of the frame's rim. At
# 640 x 420 the smaller frame still shows the guitar whole, and the box's title, the tempo, the play
# boxes and the bar number stand clear, the audio icon clear of the rim, and the viewpoint popup,
# its dot and the four interaction buttons stand apart. At 520 x 420 with the Inspector's column
# shown beside the work box, "Play Notation" stands under "Play Sections" and the bar number under
# both, none of them under the column, and a click on the lower check box plays the notation.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$(readlink -f "$1")
closer=$(readlink -f "$2")
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"
check="$(cd "$(dirname "$0")" && pwd)/stringed_3d_check.py"

answers=("$work/Lesson.lesson")
keep_setup_panel=1 start
xdotool windowsize --sync "$win" 1280 800
settle
choose_in_setup_panel
await "file(save,0) ...OK"
await_saves_written

# View > Instrument, logged as the submenu opens.
instrument_menus_past() { [ "$(grep -c '^menubar "Instrument"' "$log" || true)" -gt "$1" ]; }
instrument_menu() {
  local before
  before=$(grep -c '^menubar "Instrument"' "$log" || true)
  menu Left Left Left Left Down Down Down Down Right
  wait_until "View > Instrument to open and be logged" instrument_menus_past "$before"
  # One Escape a menu, each once the one before has closed: on a loaded machine a key sent while a
  # menu closes could be dropped, and a menu left open took the "," played below.
  xdotool key Escape
  wait_until "the Instrument submenu to close" menus_open_at_most 1
  xdotool key Escape
  wait_until "the View menu to close" menus_open_at_most 0
  # The menu bar's keyboard mode ends too.
  xdotool key Escape
  settle
  grep '^menubar "Instrument"' "$log" | tail -1
}
menus_open_at_most() { [ "$(menu_popups "$win" | wc -w)" -le "$1" ]; }
ticks=$(instrument_menu)
[[ "$ticks" == *"[x] Guitar"* ]] || fail "after Title + Guitar View > Instrument shows $ticks"

frame=$(await_frame "$win") || fail "the view does not show the slide's 3D frame: $frame"
# Screenshots, a settled frame apart, until two in a row are alike (the previews drawn).
shots_alike() {
  [ -f "$work/$1.ppm" ] && cp "$work/$1.ppm" "$work/previous.ppm"
  settle
  shot "$1"
  [ -f "$work/previous.ppm" ] && cmp -s "$work/$1.ppm" "$work/previous.ppm"
}
steady() {
  rm -f "$work/$1.ppm" "$work/previous.ppm"
  wait_until "two screenshots in a row of the $1 alike" shots_alike "$1"
}
steady guitar
box=$(python3 "$check" frame "$work/guitar.ppm") || fail "${box#Failure: }"
# The default focus frames the whole guitar upright: its body low in the frame, clear of the edges.
inside=$(python3 "$(dirname "$check")/slide_picture_check.py" frame "$work/guitar.ppm") || fail "${inside#Failure: }"
read -r fx fy fw fh <<<"$inside"
upright=$(python3 "$check" upright "$work/guitar.ppm" "$fx" "$fy" $((fx + fw - 1)) $((fy + fh - 1))) ||
  fail "the lesson's guitar: ${upright#Failure: }"
echo "the guitar's $upright"
# The slide's audio icon in the area's top left corner stands clear of the frame's rim.
rimmed=$(python3 "$(dirname "$check")/work_box_signs_check.py" rim "$work/guitar.ppm" "$inside") || fail "${rimmed#Failure: }"
echo "$rimmed"
[ -n "${QV_KEEP_SHOT:-}" ] && convert "$work/guitar.ppm" "$QV_KEEP_SHOT"
# "Computer Keys Play the Instrument" is on from the start: "," plays its note on the neck.
xdotool keydown comma
dot_lit() {
  settle
  shot lit
  reading=$(python3 "$check" lit "$work/guitar.ppm" "$work/lit.ppm" $box $box)
}
wait_until "a played note to light a dot on the lesson's guitar" dot_lit
xdotool keyup comma
echo "Title + Guitar: $ticks; \",\" lit a dot note: $reading"

# A short window, 640 x 420: the frame, made smaller, shows the whole guitar, and its signs stand
# clear: the box's title of its buttons, the tempo of the title bar, the play boxes and the bar
# number of the Transport, the viewpoint popup and its dot of the interaction buttons
# (work_box_signs_check.py, the title, the popup and the buttons as the wide shot shows them); a
# click on the body picks the guitar.
wide_box=$(box_place 3)
xdotool windowsize --sync "$win" 640 420
box_short() { settle; read -r _ _ _ h <<<"$(box_place 3)"; [ -n "$h" ] && [ "$h" -lt 400 ]; }
wait_until "the 3D Frame box to follow the window to 640 x 420" box_short
steady short
inside=$(python3 "$(dirname "$check")/slide_picture_check.py" frame "$work/short.ppm") ||
  fail "at 640 x 420: ${inside#Failure: }"
read -r fx fy fw fh <<<"$inside"
upright=$(python3 "$check" upright "$work/short.ppm" "$fx" "$fy" $((fx + fw - 1)) $((fy + fh - 1))) ||
  fail "at 640 x 420 the lesson's guitar: ${upright#Failure: }"
rimmed=$(python3 "$(dirname "$check")/work_box_signs_check.py" rim "$work/short.ppm" "$inside") ||
  fail "at 640 x 420: ${rimmed#Failure: }"
signs=$(python3 "$(dirname "$check")/work_box_signs_check.py" signs "$work/guitar.ppm" "$work/short.ppm" \
  "$wide_box" "$(box_place 3)" "$(box_place 1)" "$inside") || fail "at 640 x 420: ${signs#Failure: }"
echo "at 640 x 420 the guitar's $upright; $rimmed; $signs"
# A click on the body in the smaller frame picks the guitar: its selection box stands around it.
read -r bx0 by0 bx1 by1 <<<"$(sed 's/^body at (\([0-9]*\),\([0-9]*\))-(\([0-9]*\),\([0-9]*\)).*/\1 \2 \3 \4/' <<<"$upright")"
xdotool mousemove --window "$win" $(((bx0 + bx1) / 2)) $(((by0 + by1) / 2)) click 1
guitar_picked() {
  settle
  shot picked
  reading=$(python3 "$(dirname "$check")/work_box_signs_check.py" picked "$work/picked.ppm" "$bx0" "$by0" "$bx1" "$by1")
}
wait_until "a click on the guitar's body at 640 x 420 to select it" guitar_picked
echo "at 640 x 420 the click on the body: $reading"
xdotool windowsize --sync "$win" 1280 800
box_wide() { settle; [ "$(box_place 3)" = "$wide_box" ]; }
wait_until "the 3D Frame box to follow the window back to 1280 x 800" box_wide
# The keyboard's frame is set against the guitar's at the same size.
steady guitar

menu Left Left Left Left Down Down Down Down Right Return   # View > Instrument > Keyboard
await "drawmode(instrument,keyboard) ...OK"
steady keyboard
other=$(python3 "$check" differ "$work/guitar.ppm" "$work/keyboard.ppm" $box) ||
  fail "the lesson's frame did not change for the keyboard: it did not hold the guitar (${other#Failure: })"
echo "the keyboard changed the frame: $other"

# The Inspector's column at the side (View > Slide Media in Inspector, then View > Inspector or
# Slides) in a 520 x 420 window: the work box beside it is too narrow for the play boxes side by
# side (work_box_signs_check.py beside).
view_entry 16
side_shown() { box_shown 4 || box_shown 6; }
wait_until "the side view to show" side_shown
view_entry 15
wait_until "the Inspector to show at the side" box_shown 6
xdotool windowsize --sync "$win" 520 420
box_narrow() { settle; read -r _ _ w _ <<<"$(box_place 3)"; [ -n "$w" ] && [ "$w" -lt 240 ]; }
wait_until "the 3D Frame box to narrow beside the Inspector at 520 x 420" box_narrow
steady beside
inside=$(python3 "$(dirname "$check")/slide_picture_check.py" frame "$work/beside.ppm") ||
  fail "at 520 x 420 beside the Inspector: ${inside#Failure: }"
read -r fx fy fw fh <<<"$inside"
under=$(python3 "$(dirname "$check")/work_box_signs_check.py" beside "$work/beside.ppm" "$(box_place 3)" "$inside" \
  "$(box_place 1)") || fail "at 520 x 420 beside the Inspector: ${under#Failure: }"
echo "at 520 x 420 beside the Inspector: $under"
# The lower line's check box, "Play Notation", takes the click.
played=$(grep -cxF "playback(play_notation,0.0) ...OK" "$log" || true)
xdotool mousemove --window "$win" $((fx + 8)) "${under##* y=}" click 1
await_times "playback(play_notation,0.0) ...OK" $((played + 1))
quit_by_close_box
