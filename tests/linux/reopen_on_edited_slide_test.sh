#!/usr/bin/env bash
# Reopening a lesson in the real program under Xvfb lands on the slide that was being edited:
# after Create > Slide the second slide is edited, File > Save writes it as the index's target
# ("targetmediaentryref"), and the lesson opened again from the command line is on that slide,
# which the next File > Save writes as the target again. The index is read with xmllint.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
. "$(dirname "$0")/frontend_lib.sh"
. "$(dirname "$0")/lesson_lib.sh"

target() { xq "$song/index.xml" 'string(/project/@targetmediaentryref)'; }
uuid() { xq "$song/index.xml" "string((/project/mediaentry[@media='slide'])[$1]/@uuid)"; }

start_saved_lesson
[ "$(target)" = "$(uuid 1)" ] || fail "with one slide the index's target is not that slide"
menu Right Right Return                     # Create > Slide: the new slide is edited
await "create(slide,0) ...OK"
save_by_menu
second=$(uuid 2)
[ -n "$second" ] || fail "the index holds no second slide"
[ "$(target)" = "$second" ] || fail "the index's target is $(target), not the edited second slide $second"
quit_by_close_box

answers=()
start "$song"
await "file(open,$song) ...OK"
save_by_menu
[ "$(target)" = "$second" ] || fail "the reopened lesson is not on the second slide: the index's target became $(target)"
quit_by_close_box
echo "the lesson reopened on the slide being edited when it was saved ($second)"
