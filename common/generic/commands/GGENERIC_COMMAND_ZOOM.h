// The zoom command ("zoom"): zooms and pages the work box's view (the Timeline, or the 3D Frame's
// scene), scrolls the target section into view, moves the camera to an instrument focus preset and
// clears the notes lit on the on-screen instrument. The command itself is long-lived and not
// undoable; a focus preset and a zoom of the 3D Frame move the slide's camera, which its scene
// saves, and so put a step of their own on the history. Main thread only.
#pragma once

#include <boost/shared_ptr.hpp>

#include <chrono>
#include <optional>
#include <vector>

#include "generic/commands/GGENERIC_COMMAND.h"
#include "maths/MVECTOR.h"

class QvGeometry;

class QvStlCommandZoom : public QvStlCommand {
public:
  using QvStlCommand::QvStlCommand;
  // 0 done (also when there is no scene to zoom), 2 without a verb and an argument, for an unknown
  // verb, or when "slidetoselection" cannot or need not scroll.
  int Execute(const wchar_t* wszParams) override;

  // An animated zoom or scroll takes this many ticks.
  static constexpr int m_nAnimationSteps = 8;

  // The wheel's pan of the 3D Frame's framed camera by whole pixels of a window nNx by nNy, a
  // step of the history ("camerafocus", "pan"): the notches of one turn of the wheel (the same
  // scene's, no command run between them, no pause longer than m_fGesturePauseSeconds) join one
  // step. Main thread only.
  static void PanFramedCamera(const boost::shared_ptr<QvGeometry>& spScene, int nNx, int nNy, int nDx, int nDy);
  static constexpr double m_fGesturePauseSeconds = 1.0;
};

// The step of the history a focus preset of View, a zoom of the 3D Frame or the viewpoint button's
// preset left on a scene ("camerafocus" and the zoom verb's text or "viewpoint", so the Edit menu
// names it by the instrument, the zoom or the button): the scene's camera, the pose its keys hold at the start (which a zoom records) and the
// presets the scene remembers, as they were before and as the move left them.
class QvStlCommandFocusStep : public QvUndoableCommand {
public:
  // Keeps the scene's camera as it is now, before the preset moves it (nothing without a scene).
  QvStlCommandFocusStep(const boost::shared_ptr<QvGeometry>& spScene, const wchar_t* wszParams);
  // Keeps the camera as the preset left it; false when it moved nothing.
  bool Finish();
  // Whether a further move of the scene's camera by the gesture named wszParams joins this step:
  // it is the newest of the history, of that scene and gesture, and nothing ran or paused since
  // its last move (Touch).
  bool Get_bJoinedBy(const boost::shared_ptr<QvGeometry>& spScene, const wchar_t* wszParams) const;
  // Keeps the camera as it is now as the pose after the step, and the moment and the answer count
  // of the command manager at this move.
  void Touch();
  // Made by the zoom command; run by name it does nothing.
  int Execute(const wchar_t* wszParams) override;
  bool Undo() override;
  bool Redo() override;

private:
  struct qvKept {
    QvVector4f vPos, vTarget, vUp;
    double fFov = 0.0, fRoll = 0.0, fZf = 0.0;
    unsigned ziKeyboardFocus = 0, ziStringedFocus = 0;
    // Each of the camera's channels' value at key 0, none where a channel holds no pole there.
    std::vector<std::optional<double>> vfStartValues;
    bool operator==(const qvKept& o) const;
  };
  bool Take(qvKept* pKept) const;
  bool Put(const qvKept& kept);
  boost::shared_ptr<QvGeometry> m_spScene;
  qvKept m_BEFORE, m_AFTER;
  std::chrono::steady_clock::time_point m_tLastMove;
  unsigned long m_nFeedbackAtLastMove = 0;
};
