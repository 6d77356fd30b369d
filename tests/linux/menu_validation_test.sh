#!/usr/bin/env bash
# The main menu shows what the document allows, in the running program under Xvfb: the lesson
# tests/linux/data/Scales.lesson opened, Create > Slide, then Edit naming "Undo New Slide"; View opened (the shell logs each menu's validated items as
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
# menu_logs MENU N: the shell has logged the menu's opening more than N times.
menu_logs() { [ "$(grep -cF "menubar \"$1\" [" "$log" || true)" -gt "$2" ]; }
# no_menu_open: none of the program's menus shows.
no_menu_open() { [ -z "$(menu_popups "$win")" ]; }
# close_menus: Escape closes the open menu, and once it is gone a second Escape leaves the menu bar
# (sent at once, it could reach the menu that was closing).
close_menus() {
  xdotool key Escape
  wait_until "the open menu to close after Escape" no_menu_open
  xdotool key Escape
  settle
}
# open_view SHOT: opens View (the fourth menu left of File), awaits its log line and its window,
# takes a picture of the open menu once the program has drawn after opening it, and closes it.
open_view() {
  local before
  before=$(grep -cF 'menubar "View" [' "$log" || true)
  menu Left Left Left Left
  wait_until "opening View to log its items" menu_logs View "$before"
  settle
  local popup
  popup=$(menu_popups "$win" | awk '{print $NF}')
  [ -n "$popup" ] || fail "no View menu window"
  xwd -silent -id "$popup" | convert xwd:- "$1"
  close_menus
}

answers=()
start "$lesson"
await "file(open,$lesson) ...OK"

menu Right Right Return                     # Create > Slide
await "create(slide,0) ...OK"
menu Right                                  # Edit, opened
wait_until "opening Edit to log its items" menu_logs Edit 0
menubar_line Edit | grep -qF '[Undo New Slide, ' || fail "Edit's first item does not read Undo New Slide: $(menubar_line Edit)"
close_menus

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
echo "Undo New Slide; Show Grid marked once on, check column rows $rows; the test project ran"
