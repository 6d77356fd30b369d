#!/usr/bin/env bash
# The program as a user installs it, from its package unpacked into a folder of its own (ROOT, as
# dpkg-deb -x leaves it), never the build's: started by the line its desktop entry runs, with a
# lesson's index file as a file manager's "Open With" passes it, it opens that lesson without the
# set-up panel; its log names the resources and both modules of the unpacked tree, the sound
# devices' module in the process is that tree's (/proc/PID/maps), STK's module there loads with
# every library it needs (Python's loader), the live synthesizer has its sound bank, and a key of
# the instrument is played without an alert (Xvfb has no sound card: live_synth_test.sh hears a note
# where ALSA's loopback is); the window carries the entry's id and the icon the package installs;
# and the lesson's first slide shows as the build's program shows it, pixel for pixel, on the
# Timeline and in the 3D frame. The tree copied
# elsewhere without its modules: each missing module is named once, where that copy keeps it, and
# the slide shows the same.
# Usage: installed_program_test.sh ROOT CLOSER BUILT_PROGRAM LESSON
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
root=$(cd "$1" && pwd)
closer=$2
built=$3
fixture=$4
. "$(dirname "$0")/frontend_lib.sh"
export QUIRABELLE_LOG_TO_STDERR=1
# Nothing may point the program at the build's files.
unset QUIRABELLE_RESOURCES QUIRABELLE_STK_MODULE QUIRABELLE_SOUND_DEVICES_MODULE
entry=$(ls "$root"/usr/share/applications/*.desktop)
desktop_id=$(basename "$entry" .desktop)
modules="$root/usr/lib/quirabelle"

# open_lesson NAME PROGRAM ARG...: starts PROGRAM with the arguments (@LESSON@ standing for a fresh
# copy of the lesson, $work/NAME/<lesson>) and waits until it has opened it; the window's pixels are
# then $work/NAME.ppm on the view the lesson keeps (the Timeline, its first slide's picture and
# chords), $work/NAME-frame.ppm on the 3D frame (the slide itself, its titles and its guitar).
open_lesson() {
  local name=$1
  app=$2
  shift 2
  mkdir -p "$work/$name"
  lesson="$work/$name/$(basename "$fixture")"
  cp -r "$fixture" "$lesson"
  start "${@//@LESSON@/$lesson}"
  await "file(open,$lesson) ...OK"
  box_shown 9 && fail "the set-up panel showed over the lesson opened at start ($name)"
  steady "$name"
  show_3d_frame
  steady "$name-frame"
}
# same_as_built NAME: whether both pictures of the run NAME are the build's program's.
same_as_built() {
  local view differ
  for view in "" -frame; do
    differ=$(compare -metric AE "$work/$1$view.ppm" "$work/built$view.ppm" null: 2>&1 || true)
    [ "$differ" = 0 ] || fail "the $1 program's ${view:+3D frame}${view:-slide} differs from the build's in $differ pixels"
  done
}

# ---- Started as the desktop entry starts it ----
# The entry's Exec line, its field code %f the lesson's index file after "--" (a file whose name
# begins with a dash is no option of Qt's); "quirabelle" found on the PATH, which holds the unpacked
# tree's bin/ first.
read -r -a exec_line <<<"$(sed -n 's/^Exec=//p' "$entry")"
[ "${exec_line[0]}" = quirabelle ] || fail "the desktop entry runs ${exec_line[0]}, not quirabelle from the PATH"
[ "${#exec_line[@]}" = 3 ] && [ "${exec_line[1]}" = -- ] && [ "${exec_line[2]}" = %f ] ||
  fail "the desktop entry's Exec passes no file after \"--\": ${exec_line[*]}"
installed=$(PATH="$root/usr/bin:$PATH" command -v quirabelle)
[ "$installed" = "$root/usr/bin/quirabelle" ] || fail "quirabelle on the PATH is $installed, not the unpacked one"
answers=()
open_lesson unpacked "$installed" -- @LESSON@/index.xml
for line in "resources from $root/usr/share/quirabelle" "STK's units from $modules/libqv_sound_stk.so" \
  "sound devices from $modules/libqv_linux_sound_rt.so"; do
  log_has "quirabelle: $line" || fail "the log does not say: $line ($(grep -E ' from /' "$log" | tr '\n' ' '))"
done
mapped=$(awk '$6 ~ /libqv_linux_sound_rt\.so$/ { print $6 }' "/proc/$pid/maps" | sort -u)
[ "$mapped" = "$modules/libqv_linux_sound_rt.so" ] || fail "the sound devices' module in the process is \"$mapped\""
/usr/bin/python3 -c 'import ctypes, sys; ctypes.CDLL(sys.argv[1]).qv_StkUnits' "$modules/libqv_sound_stk.so" ||
  fail "STK's module of the unpacked tree does not load"
grep -q '^quirabelle: live synthesizer: [0-9]* instruments' "$log" || fail "the live synthesizer has no sound bank"
# A key of the home row plays the on-screen instrument from the start, on the live synthesizer.
xdotool keydown --window "$win" a
settle
xdotool keyup --window "$win" a
settle
if grep -q '^alert "' "$log"; then fail "an alert was raised: $(grep '^alert "' "$log" | head -1)"; fi

# The desktop's window matching: the entry's id on the window, the class its StartupWMClass names,
# and the icon the package installs as the window's own.
for property in _GTK_APPLICATION_ID _KDE_NET_WM_DESKTOP_FILE; do
  value=$(xprop -id "$win" -notype "$property")
  [ "$value" = "$property = \"$desktop_id\"" ] || fail "the window's $property is not the entry's id: $value"
done
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
xprop -id "$win" WM_CLASS | grep -qF ", \"$wm_class\"" || fail "the window's class is not $wm_class: $(xprop -id "$win" WM_CLASS)"
xprop -id "$win" -notype 32c _NET_WM_ICON >"$work/icon.txt"
/usr/bin/python3 "$(dirname "$0")/window_icon_check.py" "$work/icon.txt" \
  "$root/usr/share/icons/hicolor/32x32/apps/$desktop_id.png" || fail "the window does not carry the installed icon"
quit_by_close_box

# ---- The build's program on the same lesson ----
answers=()
open_lesson built "$built" @LESSON@
log_has "quirabelle: resources from $root/usr/share/quirabelle" && fail "the build's program read the unpacked resources"
quit_by_close_box
same_as_built unpacked

# ---- The tree copied elsewhere, without its modules ----
cp -a "$root" "$work/copied"
rm "$work/copied/usr/lib/quirabelle/"*.so
answers=()
open_lesson copied "$work/copied/usr/bin/quirabelle" @LESSON@
# The missing module is named once, where the copied tree keeps it; MIDI and audio each say once
# that they are off for it.
missing="quirabelle: The sound devices' module is missing: $work/copied/usr/lib/quirabelle/libqv_linux_sound_rt.so"
n=$(grep -cF "$missing" "$log" || true)
[ "$n" = 1 ] || fail "the log named the copy's missing module $n times, not once: $(grep -F 'module' "$log" | head -3)"
for what in MIDI Audio; do
  n=$(grep -cxF "status \"$what is off: the sound devices' module is missing\"" "$log" || true)
  [ "$n" = 1 ] || fail "the window's status said $n times that $what is off for the copy's missing module, not once"
done
quit_by_close_box
same_as_built copied
echo "the unpacked program opened the lesson from its entry, with its own files, as the build's shows it"
