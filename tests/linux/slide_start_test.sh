#!/usr/bin/env bash
# Each slide opens at its own place, in the running program under Xvfb: the lesson of play_test.sh
# (one slide of 8 bars at 280 BPM, a bar lasting 0.86 s) with a second slide made by Create >
# Slide and two of Create > Section, its own song of another length. Slide 1 played (Play > Play
# or Pause) and paused past half its bars; Play > Next Slide then shows the second slide at its start, "Bar: 1 / n" under the
# frame (the counter as Help > Interface State > Targets reads it), not at the fraction the first
# was left at; Play > Previous Slide brings the first back where it was paused.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
fixture="$(dirname "$0")/data/Play.lesson"
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"

# The Play menu (the sixth) and its entries from the first: 2 Play or Pause, 6 Next Slide,
# 7 Previous Slide; each waits for its command's feedback line to be added.
play_entry() {
  local line=$2 done
  done=$(grep -cxF -- "$line" "$log" || true)
  local keys=(Right Right Right Right Right Home)
  for _ in $(seq 1 "$1"); do keys+=(Down); done
  menu "${keys[@]}" Return
  await_times "$line" $((done + 1))
}

answers=()
start "$lesson"
await "file(open,$lesson) ...OK"
await_frame "$win" >/dev/null || fail "the view does not show the slide's frame"
counter=$(targets_value "Bar Counter")
[ "$counter" = "Bar: 1 / 8" ] || fail "the 8-bar slide opens at \"$counter\", not \"Bar: 1 / 8\""

menu Right Right Return                     # Create > Slide
await "create(slide,0) ...OK"
await_frame "$win" >/dev/null || fail "the new slide does not show its frame"
# Its song of one bar made longer by two sections (Create > Section).
for n in 1 2; do
  menu Right Right Down Return
  await_times "create(section,intro) ...OK" "$n"
done
second=$(targets_value "Bar Counter")
bars2=${second##* / }
[ "$second" = "Bar: 1 / $bars2" ] && [ "$bars2" != 8 ] && [ "$bars2" -ge 3 ] ||
  fail "the new slide reads \"$second\": not at its first bar of a song of other than 8 bars"
play_entry 7 "playback(goto_slide_prev,0.0) ...OK"
counter=$(targets_value "Bar Counter")
[ "$counter" = "Bar: 1 / 8" ] || fail "Play > Previous Slide shows \"$counter\", not the first slide at its start"

# Slide 1 plays; it is paused once the counter has passed half its bars: the fraction it is left at
# would put the other slide past its first bar.
played_past_half() {
  reading=$(targets_value "Bar Counter")
  local bar=${reading#Bar: }
  bar=${bar%% /*}
  [ "${bar:-0}" -ge 4 ]
}
# The pause comes a menu's round trip after the counter was read. Where that outlasts the rest of
# the song (under load), the slide has stopped at its end and Play or Pause starts it again from
# its first bar: it then plays past half its bars once more before the next pause.
paused_past_half() {
  wait_until "the first slide to play past half its bars" played_past_half
  play_entry 2 "playback(play,0.0) ...OK"
  settle
  ! grep -q ' playing 1' <<<"$boxes"
}
play_entry 2 "playback(play,0.0) ...OK"
wait_until "the first slide to pause past half its bars" paused_past_half
left=$(targets_value "Bar Counter")
bar=${left#Bar: }
[[ "$left" == "Bar: "*" / 8" ]] && [ "${bar%% /*}" -ge 4 ] || fail "the first slide was paused at \"$left\", not past half its bars"

play_entry 6 "playback(goto_slide_next,0.0) ...OK"
entered=$(targets_value "Bar Counter")
[ -n "${QV_KEEP_SHOT:-}" ] && shot entered && convert "$work/entered.ppm" "$QV_KEEP_SHOT"
[ "$entered" = "Bar: 1 / $bars2" ] ||
  fail "the first slide paused at \"$left\", the next slide opens at \"$entered\", not at its start \"Bar: 1 / $bars2\""
play_entry 7 "playback(goto_slide_prev,0.0) ...OK"
back=$(targets_value "Bar Counter")
[ "$back" = "$left" ] || fail "back on the first slide the counter reads \"$back\", not \"$left\" where it was left"
quit_by_close_box
echo "paused at \"$left\" on slide 1, slide 2 opened at \"$entered\", slide 1 came back at \"$back\""
