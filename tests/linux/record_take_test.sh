#!/usr/bin/env bash
# Recording a take under Xvfb. A new lesson is set up with a reference tone through the set-up panel
# the session starts with, and is saved; the record dot of the Instrument box's dashboard is clicked
# and the slide played and stopped by the space bar (while the Instrument box shows, the main menu
# keeps only its safe items and the box takes the clicks outside itself). On a machine without a
# sound card the log says exactly once that audio is off, the window's status says once that nothing
# is recorded for want of an input device (the armed play's own answer), no alert is raised, and the
# lesson saved again holds the very files it held (its pictures of the window aside): no take's
# entry, file or track. Where the machine has ALSA's loopback device, a second run plays a 440 Hz
# tone into the loopback's playback side with sox while the slide plays armed; the take the program
# writes into the lesson's Audio folder is read by soxi (44.1 kHz, two channels) and sox's stat (a
# 440 Hz tone).
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

# The sound I/O's lines reach the log.
export QUIRABELLE_LOG_TO_STDERR=1

# What the lesson holds: every file by its bytes, but the save's backups and its QuickLook pictures
# (of the window as it was at the save: the needle has moved since), and the slide's own sound,
# which each save renders again from the slide's music and need not come out byte for byte alike:
# it is listed by name, so a take written in its place would still show.
contents() {
  (cd "$song" && find . -type f ! -name '*.bak' ! -path './QuickLook/*' ! -path './Slide/*.wav' -print0 |
    sort -z | xargs -0 sha1sum
   find . -type f -path './Slide/*.wav' | sort)
}
# Space plays and pauses, as the Transport's play button does: while the Instrument box shows, it
# takes the clicks outside itself and the main menu keeps only its safe items.
play_or_pause() { xdotool key --window "$win" space; }
# The record dot of the Instrument box's dashboard: View > Show Instrument, then a click on the dot
# below the Mic meter. The dashboard lies along the box's left and lower edges, the dot 4 to 36
# pixels from the left and 31 to 49 above the bottom, the box where the program shows it.
arm() {
  if ! box_shown 5; then
    view_entry 17 # View > Show Instrument
    await "drawmode(instrvisible,on) ...OK"
    settle
  fi
  read -r bx by bw bh <<<"$(box_place 5)"
  [ -n "$bx" ] || fail "the Instrument box is not among the shown boxes: $boxes"
  xdotool mousemove --window "$win" $((bx + 20)) $((by + bh - 40)) click 1
  settle
}

start_set_up_lesson
save_by_menu
before=$(contents)
audio_entries=$(xq "$song/index.xml" "count(/project/mediaentry[@media='audio'])")
[ "$audio_entries" -ge 1 ] || fail "the lesson holds no audio entry for the tone: $(cat "$song/index.xml")"

arm
play_or_pause
await "playback(play,0.0) ...OK"
wait_until "the slide to play" playing 1
play_or_pause
wait_until "the slide to pause" playing 0
if [ ! -e /dev/snd/pcmC0D0p ]; then
  offs=$(grep -c '^quirabelle: Audio is off: ' "$log" || true)
  [ "$offs" = 1 ] || fail "the log said $offs times that audio is off, not once"
  said=$(grep -c '^status "Nothing is recorded: there is no audio input device.' "$log" || true)
  [ "$said" = 1 ] || fail "the window's status said $said times that nothing is recorded, not once"
fi
if grep -q '^alert "' "$log"; then fail "an alert was raised: $(grep '^alert "' "$log" | head -1)"; fi
grep -q '^quirabelle: The take is written: ' "$log" && fail "a take was written without a microphone"
save_by_menu
after=$(contents)
[ "$before" = "$after" ] || fail "the saved lesson changed: $(diff <(echo "$before") <(echo "$after") || true)"
[ "$(xq "$song/index.xml" "count(/project/mediaentry[@media='audio'])")" = "$audio_entries" ] ||
  fail "the lesson holds another audio entry: $(cat "$song/index.xml")"
quit_by_close_box

# ---- On ALSA's loopback device, when the machine has one ----
if grep -qs Loopback /proc/asound/cards && command -v sox >/dev/null; then
  printf 'pcm.!default { type hw card Loopback device 0 }\nctl.!default { type hw card Loopback }\n' >"$HOME/.asoundrc"
  answers=()
  start "$song"
  await "file(open,$song) ...OK"
  arm
  # The tone goes in on the loopback's other side, heard by the program's capture of device 0.
  AUDIODEV=hw:Loopback,1,0 sox -q -D -n -r 44100 -c 2 -b 16 -t alsa hw:Loopback,1,0 synth 3 sine 440 vol 0.5 &
  singer=$!
  play_or_pause
  await "playback(play,0.0) ...OK"
  # The singer's length is the input itself.
  wait "$singer"
  play_or_pause
  wait_until "the slide to pause" playing 0
  await_start "quirabelle: The take is written: "
  take=$(grep '^quirabelle: The take is written: ' "$log" | head -1 | sed 's/^quirabelle: The take is written: //')
  quit_by_close_box
  case "$take" in "$song"/Audio/*.wav) ;; *) fail "the take lies outside the lesson's Audio folder: $take" ;; esac
  [ "$(soxi -r "$take")" = 44100 ] || fail "the take's rate is $(soxi -r "$take"), not 44100"
  [ "$(soxi -c "$take")" = 2 ] || fail "the take has $(soxi -c "$take") channels, not 2"
  frequency=$(sox "$take" -n stat 2>&1 | awk '/Rough[ \t]+frequency/ { print $3 }')
  python3 - "$frequency" <<'PY' || fail "the take does not hold the 440 Hz tone (rough frequency ${frequency:-none})"
import sys
f = float(sys.argv[1] or 0)
print("the take's rough frequency: %.0f Hz" % f)
sys.exit(0 if abs(f - 440.0) < 22.0 else 1)
PY
else
  echo "no ALSA loopback device: the recorded run is left out"
fi
echo "armed and played without a microphone: audio is off said once, nothing recorded, the lesson unchanged"
