// The melody command ("melody"): edits the steps of the melody item the on-screen instrument shows
// (its caption item) and moves the active step, undoably. Verbs: "toggle,<step>" (the active step
// cycles off, sustain, on, off; another step becomes the active one), "state,off|on|sustain",
// "velocity,<v>", "row,state|velocity|degree" (the row of that name shown or left out), and
// "note,keyboard+<degree>+<note>" or "note,guitar|bass+<degree>+<note>+<fret>+<string>" (plays a
// note into the active step). Implemented in GGENERIC_COMMAND_EDITMELODIC.cpp.
// Main thread only.
#pragma once

#include <boost/shared_ptr.hpp>

#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_COMMAND_EDITDRUMS.h"
#include "geometry/GGEO_ENUMS.h"
#include "music/GMUSIC_PATTERN.h"
#include "music/GMUSIC_UTILS_PATTERNS.h"

class QvMelody;

struct QvPimplMelody {
  boost::shared_ptr<QvMelody> m_spMelody;
  qvMelodyRhythm m_eMelodyRhythm_BEFORE = QV_MELODYRHYTHM_UNASSIGNED;
  qvMelodyRhythm m_eMelodyRhythm_AFTER = QV_MELODYRHYTHM_UNASSIGNED;
  qvPatternStep m_eStep_BEFORE = qvPatternStep(0);
  qvPatternStep m_eStep_AFTER = qvPatternStep(0);
  qvRhythmState m_eState_BEFORE = QV_RHYTHMSTATE_OFF;
  qvRhythmState m_eState_AFTER = QV_RHYTHMSTATE_OFF;
  qvInstrument m_eInstrument_BEFORE = qvInstrument(0);
  qvInstrument m_eInstrument_AFTER = qvInstrument(0);
  float m_fVelocity_BEFORE = 0.0f;
  float m_fVelocity_AFTER = 0.0f;
  qvNote m_eNote_BEFORE = qvNote(0);
  qvNote m_eNote_AFTER = qvNote(0);
  int m_ziFret_BEFORE = 0;
  int m_ziFret_AFTER = 0;
  int m_ziString_BEFORE = 0;
  int m_ziString_AFTER = 0;  // The chord change of the item before and after the edit.
  QvStepEdit::Kept m_Kept_BEFORE;
  QvStepEdit::Kept m_Kept_AFTER;
};

class QvStlCommandMelody : public QvUndoableCommand {
public:
  QvStlCommandMelody(const wchar_t* wszName, const wchar_t* wszParams);
  // 0 done (also for an unknown verb or an empty argument, which change nothing); 2 without a
  // verb and an argument, when the instrument shows no melody item, or for a "note" of neither
  // form or with a degree that does not read (nothing changed then).
  int Execute(const wchar_t* wszParams) override;
  bool Undo() override;
  bool Redo() override;

private:
  bool Apply(bool bAfter);

  boost::shared_ptr<QvPimplMelody> m_spPimpl;
};
