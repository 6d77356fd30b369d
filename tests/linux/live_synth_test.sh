#!/usr/bin/env bash
# The live synthesizer in the running program under Xvfb with no sound card: the view makes it at
# start-up (FluidSynth with the General MIDI bank, its filter at 12000 Hz); its output stream does not
# open, which the sound I/O says in exactly one line beginning "Audio is off: " and never as an
# alert; the typed letters play notes (the computer keys play the instrument from the start), and
# right after them the View menu (Computer Keys Play the Instrument) still answers at once. Where the machine has ALSA's loopback device, a second run
# plays on it and arecord, on the loopback's capture side, hears the note within 50 ms of its key.
# Without FluidSynth (a file of its name that is no library) the start goes on to the set-up panel,
# "FluidSynth is missing: " said once in the log and the synthesizer's being off in the status.
# With the sound devices' module and STK's units' module cut to their first 4 kB (each named by its
# variable), the log names the devices' module as damaged once,
# MIDI and audio are off for it, and the synthesizer, the keys and the menu go on.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/frame_lib.sh"
export QUIRABELLE_LOG_TO_STDERR=1

# View > Computer Keys Play the Instrument, toggled; waits for the n-th time the command answered.
computer_keys() {
  view_entry 4
  await_times "drawmode(alphanumerictarget,instrument) ...OK" "$1"
}
# The session starts from the event loop once the window shows: its sound I/O says what is missing
# (on a machine with every device, the frame drawn is the sign); the menu takes commands from then,
# once the window has handled what came before.
sound_io_started() { grep -q '^status "' "$log" || frame_row "$win" >/dev/null 2>&1; }
session() {
  wait_until "the sound I/O's status line or the frame drawn" sound_io_started
  settle
}

answers=()
start
await_start "quirabelle: live synthesizer: "
grep -q "^quirabelle: live synthesizer: .* cut-off 12000 Hz$" "$log" ||
  fail "the synthesizer did not start with its filter at 12000 Hz: $(grep 'live synthesizer' "$log")"
session
# Notes from the home row, each key held a little: the sleep is the note's length, the input itself.
for k in a s d f g h j k; do xdotool keydown "$k"; sleep 0.08; xdotool keyup "$k"; done

# The menu answers at once after the notes: no note waited for a device.
before=$(date +%s%N)
computer_keys 1
after=$(date +%s%N)
# The menu's own keys wait only on the menus showing (view_entry); a note blocking on a device
# would add its timeout.
[ $(((after - before) / 1000000)) -lt 4000 ] || fail "the View menu answered $(((after - before) / 1000000)) ms after the notes"

if [ ! -e /dev/snd/pcmC0D0p ]; then
  offs=$(grep -c '^quirabelle: Audio is off: ' "$log" || true)
  [ "$offs" = 1 ] || fail "the log said $offs times that audio is off, not once"
  [ "$(grep -c '^status "Audio is off: ' "$log" || true)" = 1 ] || fail "the window's status did not say once that audio is off"
fi
if grep -q '^alert "' "$log"; then fail "an alert was raised: $(grep '^alert "' "$log" | head -1)"; fi
quit_by_close_box

# ---- Without FluidSynth ----
# FluidSynth is opened when the synthesizer is first made, after the first frame. Where it cannot
# be opened (here a file of its name that is no library, found first), the log says so once, the
# window's status says the synthesizer is off, and the start, the set-up panel and the menu go on.
soname=$(grep -aoE -m1 'libfluidsynth\.so\.[0-9]+' "$app" | head -1)
[ -n "$soname" ] || fail "the program names no FluidSynth library to open"
mkdir -p "$work/nofluid"
echo "not a library" >"$work/nofluid/$soname"
LD_LIBRARY_PATH="$work/nofluid${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" start
await_start "quirabelle: set-up panel usable after "
await_start 'status "The live synthesizer is off: '
missing=$(grep -c '^quirabelle: FluidSynth is missing: ' "$log" || true)
[ "$missing" = 1 ] || fail "the log said $missing times that FluidSynth is missing, not once"
grep -q '^quirabelle: first frame drawn after ' "$log" || fail "no first frame was said without FluidSynth"
if grep -q '^quirabelle: live synthesizer: ' "$log"; then fail "a live synthesizer was made without FluidSynth"; fi
if grep -q '^alert "' "$log"; then fail "an alert was raised without FluidSynth: $(grep '^alert "' "$log" | head -1)"; fi
session
computer_keys 1
quit_by_close_box

# ---- With the sound modules cut short ----
# A module cut short (a copy that stopped, a full disk) was mapped by the loader as if whole, and its
# first touch past the end ended the process with SIGBUS: the devices' module a second or two after
# the start, STK's at its first unit. Each module the program opens is pointed, by its variable, at
# a copy of its first 4 kB (the whole file's path is the one the program logs it finds).
module_path() { sed -n "s/^quirabelle: $1 from //p" "$log" | head -1; }
devices=$(module_path "sound devices")
stk=$(module_path "STK's units")
[ -f "$devices" ] && [ -f "$stk" ] || fail "the program's sound modules were not named in the log ($devices, $stk)"
head -c 4096 "$devices" >"$work/devices-4k.so"
head -c 4096 "$stk" >"$work/stk-4k.so"
export QUIRABELLE_SOUND_DEVICES_MODULE="$work/devices-4k.so" QUIRABELLE_STK_MODULE="$work/stk-4k.so"
start
unset QUIRABELLE_SOUND_DEVICES_MODULE QUIRABELLE_STK_MODULE
await_start "quirabelle: live synthesizer: "
await_start "quirabelle: The sound devices' module is missing: "
session
computer_keys 1
damaged=$(grep -cF "$work/devices-4k.so is damaged: its segment " "$log" || true)
[ "$damaged" = 1 ] || fail "the log named the sound devices' module as damaged $damaged times, not once: $(grep -F 'module' "$log" | head -3)"
grep -qF "quirabelle: The sound devices' module is missing: $work/devices-4k.so is damaged: " "$log" ||
  fail "the log did not say which module is damaged: $(grep -F 'module' "$log" | head -3)"
for off in "MIDI is off" "Audio is off"; do
  [ "$(grep -cxF "status \"$off: the sound devices' module is missing\"" "$log" || true)" = 1 ] ||
    fail "the window's status did not say once that $off for the missing module: $(grep '^status ' "$log" | head -3)"
done
if grep -qF "stk-4k.so is damaged" "$log"; then fail "STK's units' module was opened at the start: $(grep -F "stk-4k.so" "$log" | head -1)"; fi
if grep -q '^alert "' "$log"; then fail "an alert was raised with the modules cut short: $(grep '^alert "' "$log" | head -1)"; fi
[ -n "${QV_KEEP_SHOT:-}" ] && xwd -silent -id "$win" | convert xwd:- "$QV_KEEP_SHOT"
quit_by_close_box
[ "$status" = 0 ] || fail "the program ended with status $status with the modules cut short"

# ---- On ALSA's loopback device, when the machine has one ----
if grep -qs Loopback /proc/asound/cards && command -v arecord >/dev/null; then
  printf 'pcm.!default { type hw card Loopback device 0 }\nctl.!default { type hw card Loopback }\n' >"$HOME/.asoundrc"
  start
  await_start "quirabelle: live synthesizer: "
  session
  recorded=$(date +%s%N)
  arecord -q -D hw:Loopback,1,0 -f S16_LE -r 44100 -c 2 -d 3 "$work/heard.wav" &
  recorder=$!
  # A second for arecord to open its capture (the recorder's, not the program's), then the key
  # held for the note's length: both are the input's timing.
  sleep 1
  xdotool keydown a
  key=$(date +%s%N)
  sleep 0.3
  xdotool keyup a
  wait "$recorder"
  quit_by_close_box
  # The first sound of the recording: its length less what is left after the leading silence.
  total=$(soxi -D "$work/heard.wav")
  sox "$work/heard.wav" "$work/sound.wav" silence 1 1 0.5%
  left=$(soxi -D "$work/sound.wav")
  # The capture opened a little after $recorded, which puts the sound earlier in it, never later.
  python3 - "$total" "$left" "$recorded" "$key" <<'PY' || fail "the loopback did not hear the note within 50 ms of its key"
import sys
total, left, recorded, key = float(sys.argv[1]), float(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
onset = (total - left) * 1000.0
expected = (key - recorded) / 1e6
print("the note sounds %.1f ms into the recording, its key %.1f ms" % (onset, expected))
sys.exit(0 if 0.0 < onset < total * 1000.0 and onset - expected < 50.0 else 1)
PY
else
  echo "no ALSA loopback device: the recorded run is left out"
fi
echo "the synthesizer started at 12000 Hz, audio is off said once, typed notes, the View menu answered at once; without FluidSynth, said once and the start went on; with the sound modules cut short, the damaged one said once and the program ran"
