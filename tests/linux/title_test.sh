#!/usr/bin/env bash
# The main window's title follows the project under Xvfb: "Untitled" at start, the lesson's name
# once File > Open opened it, and still that name after Create > Slide (which saves the lesson at
# once). The window is found by the program's pid, as its title is no longer the product's name.
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
app=$1
closer=$2
fixture="$(dirname "$0")/data/Scales.lesson"
. "$(dirname "$0")/frontend_lib.sh"

# Waits until the main window's title is the exact text.
title_is() { [ "$(xdotool getwindowname "$win" 2>/dev/null || true)" = "$1" ]; }
await_title() { wait_until "the window title to read \"$1\"" title_is "$1"; }

answers=("$lesson")
start
await_title "Untitled"
menu Down Down Return                       # File > Open...
await "file(open,0) ...OK"
await_title "Scales"
menu Right Right Return                     # Create > Slide
await "create(slide,0) ...OK"
# The title stays: read once the create and what it posted are handled.
settle
await_title "Scales"
quit_by_close_box
echo "the title read \"Untitled\", then \"Scales\" after File > Open and after Create > Slide"
