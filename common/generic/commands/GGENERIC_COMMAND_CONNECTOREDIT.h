// The connector edit commands on the target section: "connectoredit" (undoable, made per call)
// chains the section's progression through its chord changes ("progression"), a vox line's notes
// into its change ("fit"), a change into its vox line's notes ("arpegiate"), fixes every connected
// item's degree and drops the connectors ("flatten"), or drops them ("clear");
// "connectoredit_no_undo" (one long-lived object) performs the progression chaining for a new
// slide, project or section. Verbs are matched without regard to case or surrounding blanks.
// Implemented in GGENERIC_COMMAND_CONNECTOREDIT.cpp. Main thread only.
#pragma once

#include <boost/shared_ptr.hpp>

#include <vector>

#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_COMMAND_EDITDRUMS.h"

class QvSection;

// One degree change: making the record applies the new degree at once.
class QvChangeUndo {
public:
  QvChangeUndo(boost::shared_ptr<QvItem> spItem, qvDegree eDegree);
  QvChangeUndo(const QvChangeUndo& source) = default;
  QvChangeUndo& operator=(const QvChangeUndo& source) = default;

  boost::shared_ptr<QvItem> m_spItem;
  qvDegree m_eDegree_BEFORE;
  qvDegree m_eDegree_AFTER;
};

class QvPimplConnector {
public:
  // Links the items one after the other with new connectors of the data kind in the section,
  // each target made unassigned; the last connector made, or empty for fewer than two items or
  // a chain broken by an empty item (the connectors before the break stay).
  boost::shared_ptr<QvItem> GenChainedConnectors(const QvItemVector& vspItems, int eData);
  // The section's connectors and the recorded degrees as they were before the edit.
  void RollBack();

  boost::shared_ptr<QvSection> m_spSection;
  QvItemVector m_vspConnectors_BEFORE;
  QvItemVector m_vspConnectors_AFTER;
  std::vector<QvChangeUndo> m_vChangeUndo;
  // The chords, melodies and drums of the section's changes before the edit: once the connectors
  // change, the view recomputes the chords along each chain (their octaves and voicings), which
  // the degrees alone do not give back.
  QvStepEdit::Kept m_Slots_BEFORE;
};

class QvStlCommandConnectorEdit : public QvUndoableCommand {
public:
  QvStlCommandConnectorEdit(const wchar_t* wszName, const wchar_t* wszParams);
  // 0 done (also "arpegiate" and "fit" when no pair qualifies); 2 for a text without a verb and an
  // argument, an unknown verb, no target section, or a section without a vox line or a change to
  // work with; 4 when "progression" finds no change, or an "arpegiate" or "fit" chain cannot be
  // made (then nothing of the edit stays).
  int Execute(const wchar_t* wszParams) override;
  bool Undo() override;
  bool Redo() override;

private:
  boost::shared_ptr<QvPimplConnector> m_spPimpl;
};

class QvStlCommandConnectorEdit_NoUndo : public QvStlCommand {
public:
  QvStlCommandConnectorEdit_NoUndo(const wchar_t* wszName, const wchar_t* wszParams);
  // Any of the five verbs chains the progression; 2 as above, and for a section of fewer than two
  // changes.
  int Execute(const wchar_t* wszParams) override;
  // The progression chained through the section as Execute chains it, without the library's
  // relink, the boxes' refresh or the selection that follow: for many new sections at once, whose
  // caller relinks the song once. False for a section of fewer than two changes or none to chain.
  static bool ChainProgression_Quiet(const boost::shared_ptr<QvSection>& spSection);

private:
  boost::shared_ptr<QvPimplConnector> m_spPimpl;
};
