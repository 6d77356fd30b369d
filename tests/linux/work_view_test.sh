#!/usr/bin/env bash
# The 3D frame stays the work box through what makes a slide's song, its preview sound and its
# movies behind the user's back, in the running program under Xvfb at 1280 x 800 (the window's
# interface-state report names the boxes shown): a Title + Guitar lesson made by the set-up panel's
# Choose shows its 3D frame; Play > Play or Pause, and again to pause; Create > Slide beside the
# Slides column, the new slide played and paused; the first slide entered from the Slides column
# after that playback (the slide's media had taken the slot of the item open for editing, its
# notation last); File > Export > Movie (each frame's picture took that slot). After each the work
# box is the 3D frame, not the Timeline.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$(readlink -f "$1")
closer=$(readlink -f "$2")
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"
. "$(dirname "$0")/slides_lib.sh"

# expect_3d_frame WHEN: the boxes reported once everything asked so far has been drawn, twice (a
# layout asked for at a frame is made at the next).
expect_3d_frame() {
  settle
  settle
  if [ -z "$(box_place 3)" ]; then
    local now=none
    [ -n "$(box_place 2)" ] && now=Timeline
    fail "$1 the work box shows the $now, not the 3D frame ($boxes)"
  fi
  echo "$1 the 3D frame is the work box"
}
# play_or_pause: Play > Play or Pause, awaited by its own feedback line (the count of them grows:
# the first one's line stands in the log for every later one) and by the state the window then
# reports, so that what follows is not a command refused while the slide still plays.
play_or_pause() {
  settle
  local plays after=1
  plays=$(grep -cxF -- "playback(play,0.0) ...OK" "$log" || true)
  grep -q ' playing 1$' <<<"$boxes" && after=0
  menu Right Right Right Right Right Home Down Down Return   # Play > Play or Pause
  await_times "playback(play,0.0) ...OK" $((plays + 1))
  wait_until "the window to report playing $after" playing "$after"
}

movie="$work/Slide.mov"
answers=("$work/Lesson.lesson" "$movie")
keep_setup_panel=1 start
xdotool windowsize --sync "$win" 1280 800
choose_in_setup_panel
await "file(save,0) ...OK"
await_saves_written
await_frame "$win" >/dev/null || fail "the lesson made by Choose shows no 3D frame"
expect_3d_frame "after Choose"
play_or_pause
expect_3d_frame "while the slide plays"
play_or_pause
expect_3d_frame "after the pause"
show_slides_column
new_slide
expect_3d_frame "on the slide made by Create > Slide"
play_or_pause
expect_3d_frame "while the new slide plays"
play_or_pause
expect_3d_frame "after the new slide's pause"
to_slide 1
expect_3d_frame "on the first slide entered from the Slides column"
settle
menu Down Down Down Down Down Down Down Down Right Down Down Down Down Down Return   # File > Export > Movie
await "exportmovie(movie) ...OK"
await "beep"
[ -s "$movie" ] || fail "the export wrote no movie"
expect_3d_frame "after File > Export > Movie"
quit_by_close_box
