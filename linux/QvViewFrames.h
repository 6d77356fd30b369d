// The frames the program asks of the main view, counted where they are asked: the core's redraw,
// the end of a command's own event loop, the caret's blink, a menu's scripted answer, the window's
// sync answer. A frame is due while an ask is newer than the frame the view last began to draw;
// the sync answer reads this to know whether the screen is behind what the program holds.
#pragma once

class QWidget;

namespace QvViewFrames {

// Counts an ask and updates pView now. Main thread.
void Ask(QWidget* pView);
// Counts an ask at once and has pView updated in its own thread's event loop. Any thread: the
// count stands from the call, so that a frame is due before the update is posted.
void AskQueued(QWidget* pView);
// The view begins to draw a frame: every ask made so far shows in it.
void Drawing();
// The asks made so far, and those the frame the view last began to draw shows: a frame is due
// while the first is the greater.
unsigned long Get_nAsked();
unsigned long Get_nDrawn();

}  // namespace QvViewFrames
