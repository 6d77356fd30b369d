#!/usr/bin/env bash
# A command that opens a popup menu gets its GL state back after the menu's event loop, in which
# the window paints (a frame's frame buffer, viewport and clip, the composition's context): the
# platform's Qt test of it, run under Xvfb on Qt's xcb platform, where a view has OpenGL (Qt's
# offscreen platform, which the platform's other tests use, has none and skips it).
set -euo pipefail
. "$(dirname "$0")/xvfb_lib.sh" "$@"
QT_QPA_PLATFORM=xcb "$1" --gtest_filter='QvOSPlatformQtMenuTest.TheCommandGetsItsGLStateBackAfterTheMenusLoop' >"$TMPDIR/gtest.log" 2>&1 ||
  { cat "$TMPDIR/gtest.log"; echo "Failure: the GL state after the menu's loop"; exit 1; }
grep -q '^\[  SKIPPED \]' "$TMPDIR/gtest.log" && { cat "$TMPDIR/gtest.log"; echo "Failure: no OpenGL under Xvfb"; exit 1; }
grep '^\[       OK \]' "$TMPDIR/gtest.log"
