#!/usr/bin/env bash
# Play > Play or Pause from the real main menu under Xvfb: a lesson of one slide (8 bars of chords at
# 280 BPM, a bar lasting 0.86 s, no count-off) opened from the command line starts without any alert
# (a machine without a sound card or ALSA sequencer says so in the log and the window's status, and
# plays in silence on the monotonic clock), and once playing the counter "Bar: n / m" below the
# slide's frame counts up with the display link's ticks on the main thread: a later screenshot of
# its crop differs from the first after the play started and from the counter before the play.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
fixture="$(dirname "$0")/data/Play.lesson"
. "$(dirname "$0")/frontend_lib.sh"

answers=()
start "$lesson"
await "file(open,$lesson) ...OK"
# No alert of any kind, once the open and what it posted are handled: neither a window beside the
# main one nor a scripted alert line.
settle
for id in $(xdotool search --onlyvisible --name '^Quirabelle$' 2>/dev/null || true); do
  eval "$(xdotool getwindowgeometry --shell "$id")"
  [ "$WIDTH" -ge 800 ] || fail "an alert window showed at start"
done
if grep -q '^alert "' "$log"; then fail "an alert was raised at start: $(grep '^alert "' "$log" | head -1)"; fi
if [ ! -e /dev/snd/seq ]; then
  [ "$(grep -c '^status "MIDI is off' "$log" || true)" = 1 ] || fail "the window's status did not say once that MIDI is off"
fi

# The band under the frame where the counter stands: the centre column, read upwards from the
# window's lower edge, crosses the backdrop and then the frame's rim; the counter lies 22 to 42
# pixels below the frame (view coordinates grow upwards, the window's downwards).
. "$(dirname "$0")/frame_lib.sh"
await_frame "$win" >/dev/null || fail "the view does not show the slide's frame"
eval "$(xdotool getwindowgeometry --shell "$win")"
centre=$((WIDTH / 2))
# The Transport bar along the window's lower edge has the rim's grey in its gradient: the column is
# read above its top, where the program shows it.
settle
read -r _ transport_top _ <<<"$(box_place 1)"
[ -n "$transport_top" ] || fail "the Transport is not among the shown boxes: $boxes"
rim=$(xwd -silent -id "$win" | convert xwd:- -crop "1x${transport_top}+${centre}+0" +repage -depth 8 txt:- |
  awk 'match($0, /^0,[0-9]+:/) { split(substr($0, 3, RLENGTH - 3), p, ","); y = p[1] + 0;
         if (match($0, /\(51,51,51/)) last = y }
       END { print last + 0 }')
[ "$rim" -gt 0 ] || fail "no rim of the frame on the centre column"
crop() { xwd -silent -id "$win" | convert xwd:- -crop "160x30+$((centre - 80))+$((rim + 18))" +repage "$1"; }
crop "$work/before.png"

# File, then five menus to the right: Play; its third item.
menu Right Right Right Right Right Home Down Down Return
await "playback(play,0.0) ...OK"
settle
crop "$work/first.png"
differs() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" != 0 ]; }
# The counter moves on with the display link's ticks: a later frame's crop differs from the first.
counter_moved() { crop "$work/second.png" && differs "$work/first.png" "$work/second.png"; }
wait_until "the bar counter to move on while playing" counter_moved
[ -n "${QV_KEEP_SHOT:-}" ] && cp "$work/first.png" "$QV_KEEP_SHOT-first.png" && cp "$work/second.png" "$QV_KEEP_SHOT-second.png"
differs "$work/before.png" "$work/second.png" || fail "the bar counter shows what it showed before the play"
grep -q '^alert "' "$log" && fail "an alert was raised while playing: $(grep '^alert "' "$log" | head -1)"
quit_by_close_box
echo "no alert at start, Play > Play or Pause played, the bar counter under the frame moved"
