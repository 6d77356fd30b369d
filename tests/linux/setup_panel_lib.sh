# The set-up panel that the session shows at its start when no lesson was named, for the front-end
# scripts (sourced; its place is the one the program reports, box 9 of settle).
. "$(dirname "${BASH_SOURCE[0]}")/wait_lib.sh"

# press_setup_panel X Y: once the panel shows, presses it at X/624 of its width and Y/580 of its
# height (the panel's own layout, whatever the scale).
press_setup_panel() {
  wait_until "the set-up panel to show" box_shown 9
  local x y w h
  read -r x y w h <<<"$(box_place 9)"
  xdotool mousemove --window "$win" $((x + w * $1 / 624)) $((y + h * $2 / 580)) click 1
}
# Presses the panel's Cancel and waits until the panel is gone.
close_setup_panel() {
  press_setup_panel 447 551
  wait_until "the set-up panel to close after its Cancel" box_hidden 9
}
# Presses the panel's Choose (what it then does is the caller's to await).
choose_in_setup_panel() { press_setup_panel 553 551; }
# gallery_keys KEY...: once the panel shows, the keys to its gallery of templates under the
# pointer, each answered before the next.
gallery_keys() {
  wait_until "the set-up panel to show" box_shown 9
  local px py pw ph key
  read -r px py pw ph <<<"$(box_place 9)"
  xdotool mousemove $((px + pw / 2)) $((py + ph * 330 / 580))
  for key in "$@"; do
    xdotool key "$key"
    settle
  done
}
# choose_and_await_save: Choose, then the save it makes and the panel closed.
choose_and_await_save() {
  local saves
  saves=$(grep -cxF "file(save,0) ...OK" "$log" || true)
  choose_in_setup_panel
  wait_until "Choose to save the lesson" log_has_times "file(save,0) ...OK" $((saves + 1))
  await_saves_written
  wait_until "the set-up panel to close after its Choose" box_hidden 9
}

# choose_with_reference, choose_with_score: the reference media's (or the notation row's) browse
# button, its file panel answered by the panel script, then choose_and_await_save.
choose_with_reference() {
  press_setup_panel 287 100
  await_start 'panel open "Select Reference Movie or Audio" '
  choose_and_await_save
}
choose_with_score() {
  press_setup_panel 590 100
  await_start 'panel open "Select Notation Score'
  choose_and_await_save
}

# Waits for the session's start (the splash gone, "session started" in $log) and, unless the
# program was given a lesson (any argument) or the script keeps it (keep_setup_panel), closes
# the set-up panel the start shows.
await_session() {
  await "session started"
  [ "$#" -eq 0 ] && [ -z "${keep_setup_panel:-}" ] && close_setup_panel
  return 0
}

# start_movie_lesson MOVIE KEY...: starts the program in a window of 1280 x 800 on the set-up panel
# the session starts with, moves in its template gallery by the KEYs, sets MOVIE as the reference
# (its browse button answered by the script) and Choose, which saves the lesson as
# $work/Song.lesson; then shows the 3D frame. The templates stand in two columns, in their order:
# Title + Guitar, Title + Keyboard; Title + Bass, Movie + Guitar; Movie + Keyboard, Movie + Bass;
# Audio + Guitar, Audio + Keyboard; Audio + Bass. The keys go to the gallery under the pointer.
start_movie_lesson() {
  answers=("$1" "$work/Song.lesson")
  shift
  keep_setup_panel=1 start
  xdotool windowsize --sync "$win" 1280 800
  gallery_keys "$@"
  choose_with_reference
  show_3d_frame
}

# start_movie_guitar_lesson MOVIE: the same, the slide set up as Movie + Guitar (Down, then Right).
start_movie_guitar_lesson() { start_movie_lesson "$1" Down Right; }
