// The drums command ("drums"): edits the step grid of the drum item the on-screen instrument shows
// (its caption item) and moves the grid's active cell, undoably. Verbs: "toggle,<track>+<step>"
// (the active cell cycles off, on, off; sustain goes to on; another cell becomes the active one),
// "state,off|on", "accent,<n>", "patterntrack,<n>" and "patternstep,<n>" (with the modifier key
// held also toggling that step's accent between 0 and 1). Implemented in
// GGENERIC_COMMAND_EDITDRUMS.cpp. Main thread only.
#pragma once

#include <boost/shared_ptr.hpp>

#include <string>
#include <utility>
#include <vector>

#include "generic/commands/GGENERIC_COMMAND.h"
#include "music/GMUSIC_PATTERN.h"
#include "music/GMUSIC_UTILS_PATTERNS.h"

class QvDrums;

// What the step commands share: the parts of an argument joined by "+", and a record of an item's
// change as it stands (every item of the chord change that holds it: an edited drum cell also
// rewrites the melody rows synchronised with it, and a cell edit moves the item to its user
// pattern with the steps of its old one), put back whole by undo and redo.
namespace QvStepEdit {
// Empty parts dropped, nothing trimmed.
std::vector<std::wstring> PlusParts(const std::wstring& wszArgument);
struct Kept {
  // Each item of the change with a copy of it.
  std::vector<std::pair<boost::shared_ptr<QvItem>, boost::shared_ptr<QvItem>>> vItems;
};
Kept Take(const boost::shared_ptr<QvItem>& spItem);
// Each of the items with a copy of it.
Kept TakeEach(const std::vector<boost::shared_ptr<QvItem>>& vspItems);
void Put(const Kept& kept);
}  // namespace QvStepEdit

struct QvPimplDrums {
  boost::shared_ptr<QvDrums> m_spDrums;
  qvDrumsPattern m_eDrumsPattern_BEFORE = QV_DRUMSPATTERN_UNASSIGNED;
  qvDrumsPattern m_eDrumsPattern_AFTER = QV_DRUMSPATTERN_UNASSIGNED;
  qvPatternTrack m_eTrack_BEFORE = qvPatternTrack(0);
  qvPatternTrack m_eTrack_AFTER = qvPatternTrack(0);
  qvPatternStep m_eStep_BEFORE = qvPatternStep(0);
  qvPatternStep m_eStep_AFTER = qvPatternStep(0);
  qvRhythmState m_eState_BEFORE = QV_RHYTHMSTATE_OFF;
  qvRhythmState m_eState_AFTER = QV_RHYTHMSTATE_OFF;
  unsigned m_nAccent_BEFORE = 0;
  unsigned m_nAccent_AFTER = 0;
  bool m_bKeyDown = false;  // The chord change of the item before and after the edit.
  QvStepEdit::Kept m_Kept_BEFORE;
  QvStepEdit::Kept m_Kept_AFTER;
};

class QvStlCommandDrums : public QvUndoableCommand {
public:
  QvStlCommandDrums(const wchar_t* wszName, const wchar_t* wszParams);
  // 0 done (also for an unknown verb or an empty argument, which change nothing); 2 without a
  // verb and an argument, when the instrument shows no drum item, or for a "toggle" whose argument
  // is not two numbers. A number that does not read throws before anything changes.
  int Execute(const wchar_t* wszParams) override;
  bool Undo() override;
  bool Redo() override;

private:
  bool Apply(bool bAfter);

  boost::shared_ptr<QvPimplDrums> m_spPimpl;
};
