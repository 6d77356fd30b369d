#!/usr/bin/env bash
# Each slide counts and plays its own bars, in its own meter, in the running program under Xvfb,
# on the lesson of two slides slide_bars_lib.sh makes (a score of 16 bars of 3/8, a song of 24 bars
# of 4/4). The counter under the frame (as Help > Interface State > Targets reads it) and the playing
# flag the window reports:
#   - the song: Play > Go to Beginning, Space, played past its third bar, Space; the score shown
#     (its own 16 bars, at its start), then the song again: it comes back at the bar it was left
#     at (once a bar counted in the score's meter put it more than twice as far on) and Space plays
#     on from there;
#   - Edit > Undo of the song's set-up and Edit > Redo: right after each the counter, the title of
#     the slide's page and its tempo are the slide's own: as they were before Choose after the undo
#     (once the score's title and bars stayed over the template's empty staves), the song's 24
#     bars at once after the redo (once counted in another meter, or eight bars over, until the
#     slide was entered again); likewise the score's slide (titled, at 96 BPM) after the undo and
#     the redo of its own set-up;
# Create > Bar after each way of showing another slide is slide_bars_made_test.sh's.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
dropper=$3
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/slides_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"
. "$(dirname "$0")/slide_bars_lib.sh"
# ---- Undo and redo: the counter's total right after each ----
# shows_as WHEN SHOWS: the counter, title and tempo, read right after the step, are SHOWS.
shows_as() {
  local now
  now=$(shows)
  [ "$now" = "$2" ] || fail "right after $1 the slide shows \"$now\", not \"$2\""
}
step undo "Choose Template"
shows_as "the undo of the song's set-up" "${unset_shows[3]}"
shot setup_undone
step redo "Choose Template"
shows_as "the redo of the song's set-up" "${set_shows[3]}"
shot setup_redone
step undo "Choose Template"
step undo "New Slide"
step undo "Choose Template"
shows_as "the undo of the score's set-up" "${unset_shows[2]}"
step redo "Choose Template"
shows_as "the redo of the score's set-up" "${set_shows[2]}"
step redo "New Slide"
step redo "Choose Template"
shows_as "the redo of the song's set-up after the score's" "${set_shows[3]}"

# ---- The song left past its third bar, the score shown, the song again ----
play_entry 1 "playback(gotobeginning,0.0) ...OK"
space_on
past_third() { reading=$(counter); [ "$(bar_of "$reading")" -ge 3 ]; }
wait_until "the song to play past its third bar" past_third
space_off
left=$(counter)
[[ "$left" == "Bar: "*" / 24" ]] && [ "$(bar_of "$left")" -ge 3 ] || fail "the song was paused at \"$left\""
to_slide 2
[ "$(counter)" = "Bar: 1 / 16" ] || fail "the score's slide, shown after the song, reads \"$(counter)\", not \"Bar: 1 / 16\""
to_slide 3
back=$(counter)
[ "$back" = "$left" ] || fail "the song, left at \"$left\", comes back after the score at \"$back\""
# Played on from there: a second of playback at two seconds a bar, so its bar or the next.
space_on
space_off
on=$(counter)
[ "$(bar_of "$on")" -ge "$(bar_of "$left")" ] && [ "$(bar_of "$on")" -le $(($(bar_of "$left") + 1)) ] ||
  fail "the song, left at \"$left\", played on to \"$on\": not from where it was left"
echo "the song left at \"$left\" came back at \"$back\" after the score and played on to \"$on\""

quit_by_close_box
echo "each slide showed its own counter, title and tempo right after the undos and the redos"
