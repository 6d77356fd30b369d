#!/usr/bin/env bash
# Undo, then Save, in the real program under Xvfb: Create > Section adds an intro to the slide,
# File > Save writes it, Edit > Undo takes it out again and the next File > Save writes the slide
# without it. The slide file is read with xmllint.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

start_saved_lesson
slide=$(slide_file "$song" 1)
sections() { xq "$slide" 'count(/slide/*[self::intro or self::verse or self::pre-chorus or self::chorus or self::bridge or self::solo or self::outro])'; }
intros() { xq "$slide" 'count(/slide/intro)'; }
before=$(sections)
[ "$(intros)" = 0 ] || fail "the new project's slide already holds an intro"

menu Right Right Down Return                # Create > Section (an intro)
await "create(section,intro) ...OK"
save_by_menu
[ "$(intros)" = 1 ] || fail "the saved slide does not hold the new intro ($(sections) sections)"
[ "$(sections)" = $((before + 1)) ] || fail "the saved slide holds $(sections) sections, not $((before + 1))"

menu Right Return                           # Edit > Undo (moving Right highlights its first item)
settle                                      # the undo logs no line of its own
save_by_menu
[ "$(intros)" = 0 ] || fail "after Undo and Save the slide file still holds the undone intro ($(sections) sections)"
[ "$(sections)" = "$before" ] || fail "after Undo and Save the slide holds $(sections) sections, not $before"
quit_by_close_box
echo "the saved slide followed Create > Section ($((before + 1)) sections) and Undo ($before)"
