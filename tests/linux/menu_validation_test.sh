#!/usr/bin/env bash
# The main menu shows what the document allows, in the running program under Xvfb: the lesson
# tests/linux/data/Scales.lesson opened, Create > Slide, then Edit naming "Undo create"; View opened (the shell logs each menu's validated items as
# it opens: "[x] " before a marked one, " (disabled)" after one that cannot act), View > "Show
# Grid" chosen and the grid toggled, View again marking "Show Grid", the menu's check column by that
# row differing between the two screenshots (menu_validation_check.py); Help > "Build Test
# Project" filling the new slide up to "update(edited_movie) ...OK".
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
fixture=$3
. "$(dirname "$0")/frontend_lib.sh"

checker="$(dirname "$0")/menu_validation_check.py"
# menubar_line MENU: the last line the shell logged for the menu's opening.
menubar_line() { grep -F "menubar \"$1\" [" "$log" | tail -n 1; }
# open_view SHOT: opens View (the fourth menu left of File), awaits its log line and its window,
# takes a picture of the open menu and closes it.
open_view() {
  local before after
  before=$(grep -cF 'menubar "View" [' "$log" || true)
  menu Left Left Left Left
  for _ in $(seq 1 600); do
    after=$(grep -cF 'menubar "View" [' "$log" || true)
    [ "$after" -gt "$before" ] && break
    sleep 0.1
  done
  [ "$after" -gt "$before" ] || fail "opening View logged no items"
  sleep 0.3
  local popup
  popup=$(menu_popups "$win" | awk '{print $NF}')
  [ -n "$popup" ] || fail "no View menu window"
  xwd -silent -id "$popup" | convert xwd:- "$1"
  xdotool key Escape
  sleep 0.2
  xdotool key Escape
  sleep 0.3
}

answers=()
start "$lesson"
await "file(open,$lesson) ...OK"

menu Right Right Return                     # Create > Slide
await "create(slide,0) ...OK"
menu Right Escape                           # Edit, opened and closed
for _ in $(seq 1 600); do
  menubar_line Edit | grep -qF '[Undo create, ' && break
  sleep 0.1
done
menubar_line Edit | grep -qF '[Undo create, ' || fail "Edit's first item does not read Undo create: $(menubar_line Edit)"
xdotool key Escape
sleep 0.3

# The new slide's grid may be on already: then it is turned off first, so that the check is of
# the grid turned on.
open_view "$work/view_before.ppm"
line=$(menubar_line View)
case "$line" in
  *"Show Grid (disabled)"*) fail "Show Grid is disabled with a slide targeted: $line" ;;
  *"[x] Show Grid"*)
    view_entry 11                           # View > Show Grid
    await "drawmode(timeline_grid,off) ...OK"
    open_view "$work/view_before.ppm"
    case "$(menubar_line View)" in *"[x] Show Grid"*) fail "View still marks Show Grid with the grid off: $(menubar_line View)" ;; esac
    ;;
  *"Show Grid"*) ;;
  *) fail "View's items name no Show Grid: $line" ;;
esac
view_entry 11                               # View > Show Grid
await "drawmode(timeline_grid,on) ...OK"
open_view "$work/view_after.ppm"
case "$(menubar_line View)" in *"[x] Show Grid"*) ;; *) fail "View does not mark Show Grid once the grid is on: $(menubar_line View)" ;; esac
[ -n "${QV_KEEP_SHOT:-}" ] && cp "$work/view_before.ppm" "$QV_KEEP_SHOT.before.ppm" && cp "$work/view_after.ppm" "$QV_KEEP_SHOT.after.ppm"
rows=$(/usr/bin/python3 "$checker" "$work/view_before.ppm" "$work/view_after.ppm") ||
  fail "the check column did not change by one row: $rows"

menu Left Down Down Down Down Return        # Help > Build Test Project
await "update(edited_movie) ...OK"
quit_by_close_box
echo "Undo create; Show Grid marked once on, check column rows $rows; the test project ran"
