#!/usr/bin/env bash
# Fifty menu clicks after the set-up panel's Cancel run nothing by themselves, in the running program
# under Xvfb: the session starts with the set-up panel, whose Cancel closes it; File > Save names
# the lesson (asking for its folder though the panel's project button had picked one before the
# Cancel); then each of fifty clicks opens a menu by its title (the eleven titles in turn, the
# menu logged as it opens) and Escape closes it. The log holds no command but the save, above all
# no New Project, and the window's title still names the saved lesson.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

commands() { grep -cE '^[a-z_]+\(.*\) \.\.\.' "$log" || true; }
menus_logged() { grep -c '^menubar "' "$log" || true; }
menus_past() { [ "$(menus_logged)" -gt "$1" ]; }
no_menu_open() { [ -z "$(menu_popups "$win")" ]; }
title_is() { [ "$(xdotool getwindowname "$win" 2>/dev/null || true)" = "$1" ]; }

# The set-up panel's project button picks a folder, which its Cancel turns down: File > Save then
# asks for the lesson's folder (once it saved into the cancelled pick without asking).
song="$work/Song.lesson"
answers=("$work/Turned down.lesson" "$song")
keep_setup_panel=1 start
press_setup_panel 596 68                    # the project button
await_start 'panel save "Save Project" '
close_setup_panel
save_by_menu
[ -d "$song" ] || fail "File > Save after the set-up panel's Cancel did not save to the folder it asked for"
[ ! -e "$work/Turned down.lesson" ] || fail "File > Save wrote the lesson to the folder the set-up panel's Cancel turned down"
[ "$(grep -c '^panel save "Save Project" ' "$log")" = 2 ] ||
  fail "File > Save after the Cancel did not ask for a folder: $(grep '^panel save' "$log" | tr '\n' ';')"
wait_until "the window title to name the saved lesson" title_is "Song"
before=$(commands)
# The titles' middles along the menu bar (File, Edit, Create, Notation, Connector, Play, Track,
# View, Arrange, Inspect, Help), in the window's pixels.
titles=(20 56 102 162 233 291 333 377 430 490 540)
for i in $(seq 0 49); do
  x=${titles[$((i % ${#titles[@]}))]}
  opened=$(menus_logged)
  settle
  xdotool mousemove --window "$win" "$x" 10 click 1
  wait_until "click $((i + 1)) to open the menu at x=$x" menus_past "$opened"
  xdotool key Escape
  wait_until "the menu of click $((i + 1)) to close" no_menu_open
done
settle
after=$(commands)
grep -q '^file(newproject' "$log" && fail "a New Project ran by itself: $(grep '^file(newproject' "$log")"
[ "$after" = "$before" ] || fail "the menu clicks ran $((after - before)) commands: $(grep -E '^[a-z_]+\(.*\) \.\.\.' "$log" | tail -n $((after - before)) | tr '\n' ';')"
title_is "Song" || fail "after the clicks the window's title is \"$(xdotool getwindowname "$win")\", not the saved lesson's"
quit_by_close_box
echo "fifty menu clicks after the set-up panel's Cancel ran no command; the lesson \"Song\" stayed open"
