// The four repeating interface timers, the heartbeat of what moves without an input event. The
// front end runs each handler on the main thread at its interval (Get_nMilliseconds) while no
// menu or modal panel is open; none draws, each asks for a redraw or refreshes boxes.
//
// Implemented in BGLUI_UITIMERS.cpp.
#pragma once

namespace QvUITimers {
enum qvUITimer : int {
  QV_UITIMER_ANIMATION = 0,  // 0.08 s
  QV_UITIMER_ALPHANUMERIC,   // 0.2 s
  QV_UITIMER_PREVIEW,        // 2.0 s
  QV_UITIMER_REGION,         // 4.0 s
  QV_UITIMER_COUNT
};
int Get_nMilliseconds(qvUITimer eTimer);
// Runs the timer's handler.
void Fire(qvUITimer eTimer);

// Every 0.08 s: QvAnimator::OnAnimationTimer (the multi-animator, else the animator, else the
// turntable, one tick; the movie export's next frame), a Preferences animation refreshing its
// box; the sound I/O's pending end of a take (AudioRecord_End) and release of the recording source
// (CreateRecorded); while a movie plays or the transport runs the work, Switch Bar and Transport boxes are
// refreshed and the view redrawn.
void animationTimerFired();
// Every 0.2 s: a computer key that played a note is redrawn once no frame is being drawn.
void alphanumericKeyTimerFired();
// Every 2.0 s: a modified target canvas has its preview renewed, unless a movie plays.
void previewUpdateTimerFired();
// Every 4.0 s: a hovered timeline region shows its title again (the hover motion, QvUIMotion).
void regionTimerFired();
// Forgets which canvas preview was renewed (a new process state).
void Reset();
}  // namespace QvUITimers
