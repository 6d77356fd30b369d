// A barrier for the programs that drive the window (the front-end checks): a client sets the
// property "_QV_SYNC" of the main window to a number, and once every event the X server delivered
// before it has been handled and the screen shows what they left (a frame they asked for drawn and
// shown; the answer asks none of its own, QvSyncAnswerRule), the trace says
// "sync N", followed by the shown boxes' places in the window's pixels ("boxes K:x,y,w,h ...", K
// the box's kind), then " controls" and the switch bar's controls and, while the Preferences
// panel shows, its controls ("NAME:x,y,w,h" each: "bar1" to "bar9" by the bar's box numbers,
// "layer0" to "layer2", the open area's "entryK" and "dotK"; "prefs-close", "prefs-tabJ", the
// active tab's shown rows "prefs-rowN" by their position, "prefs-scroll" while the rows scroll,
// "prefs-done"; while the set-up panel shows, its elements "setupN" by their numbers; while the
// object panel shows, "objects-tabK", "objects-list" and its buttons, "objects-done" one; while the
// Slides box shows, its slide cards "cardN", a missing slide's "missingN", N its place from 1). The X
// server hands a client its events in the order they happened, so the line vouches for every
// click and key sent before the property changed. While the Timeline shows, the line goes on with
// where it drew the play needle, the played fraction and the seconds of the playback it stands for
// ("needle X,F,S"). It
// ends with the count of frames the view has drawn since the program started ("frames N": a check
// sees what drew while nothing changed; the window's composing
// of a menu's or the menu bar's change is none) and whether the slide
// plays ("playing 1" or "playing 0"): a second press of play or pause answers as the first did, and
// the log keeps one line for a repeated answer.
#pragma once

#include "QvSyncAnswerRule.h"

#include <QAbstractNativeEventFilter>

#include <functional>
#include <string>

class QObject;
class QOpenGLWidget;
class QWidget;

class QvScriptSync final : public QAbstractNativeEventFilter {
public:
  // Watches the window's property; pView is the view whose shown frame answers, fnFramesDrawn
  // the count of the frames it has drawn.
  QvScriptSync(QWidget* pWindow, QOpenGLWidget* pView, std::function<void(const std::wstring&)> fnTrace,
               std::function<unsigned long()> fnFramesDrawn);
  bool nativeEventFilter(const QByteArray& eventType, void* pMessage, qintptr* pResult) override;
  // "boxes 2:0,40,1024,300 ..." for the boxes shown now, in the window's device pixels (the X
  // server's, as a client clicks and reads them), top left first; the view's own pixels (y up) are
  // placed by the view's place in the window.
  static std::wstring DescribeShownBoxes(const QWidget* pWindow, const QOpenGLWidget* pView);
  // " controls bar1:0,19,99,60 ...": the controls the switch bar and the Preferences panel last
  // drew, in the same pixels; a box less than a pixel wide or high (a row scrolled out) is left out.
  static std::wstring DescribeControls(const QWidget* pWindow, const QOpenGLWidget* pView);
  // " needle X,F,S" while the Timeline shows: the x (window device pixels) where it last drew the
  // play needle, the played fraction and the seconds of the playback it stands for (the fraction
  // times the length the display link was last given); nothing otherwise.
  static std::wstring DescribeNeedle(const QWidget* pWindow, const QOpenGLWidget* pView);
  // " playing 1" while the display link runs, " playing 0" otherwise.
  static std::wstring DescribePlaying();
  // " counter 3:Bar: 1 / 6" and " counter 2:..." for the 3D frame and the Timeline while shown: the
  // bar counter's text as each last drew it (a space in it given as "_").
  static std::wstring DescribeCounters();

private:
  class QvSyncCheck;
  class QvSyncChecks;
  void Act(QvSyncAnswerRule::eAction eAction);
  void OnFrameShown();
  void Answer();

  QWidget* m_pWindow;
  QOpenGLWidget* m_pView;
  std::function<void(const std::wstring&)> m_fnTrace;
  std::function<unsigned long()> m_fnFramesDrawn;
  unsigned m_nAtom = 0;
  // The number asked for; 0 when none waits.
  long m_nPending = 0;
  QvSyncAnswerRule m_kRule;
  // Receives the rounds of the posted work (the view's child).
  QObject* m_pChecks = nullptr;
  bool m_bShownOnce = false;
};
