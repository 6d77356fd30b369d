// The notation command ("notation"): edits the target notation. Adds and removes staves and staff
// groups, chooses the target staff and the key signature, enters notes, rests and chords on a staff
// and builds note groups from the selection or takes them apart, each undoably. Implemented in
// GGENERIC_COMMAND_NOTATION.cpp (with the command manager's three note-entry functions).
//
// Undo puts back whole lists (the items are shared, never copied) and, beside them, the fields of
// the notes a verb touched (starts, lengths, durations, engraving, group slots), so that an undone
// edit leaves the score as it found it. Main thread only.
#pragma once

#include <utility>
#include <vector>

#include "generic/commands/GGENERIC_COMMAND.h"
#include "music/GMUSIC_NOTE.h"

class QvNotation;
class QvStaff;
class QvStaffGroup;
class QvNoteGroup;

// The fields of one note that the group verbs and the groups themselves change.
struct QvNotationNoteFields {
  boost::shared_ptr<QvNote> spNote;
  double fTime = 0.0;
  double fDuration = 0.0;
  qvNoteDuration eNoteDuration = QV_NOTEDURATION_QUARTER;
  qvNotationSymbol eNotationSymbol{};
  QvNote::qvEngraving engraving;
  std::vector<int> viBeamStates;
  unsigned ziIndexInBeam = 0;
  std::vector<boost::shared_ptr<QvNoteGroup>> vspGroupSlots;
};

// The notation's lists as one verb found or left them.
struct QvNotationScore {
  QvItemVector vspStaves;
  QvItemVector vspStaffGroups;
  // Each staff group's staff references (a new staff joins the active group).
  std::vector<std::pair<boost::shared_ptr<QvStaffGroup>, QvItemVector>> vStaffRefs;
  // Each staff's bar entries, which follow its notes.
  std::vector<std::pair<boost::shared_ptr<QvStaff>, QvItemVector>> vBarEntries;
  boost::shared_ptr<QvStaff> spTargetStaff;
  unsigned ziActiveStaffGroup = 0;
  bool bTaken = false;
};

class QvPimplNotation {
public:
  boost::shared_ptr<QvNotation> m_spNotation;
  boost::shared_ptr<QvStaff> m_spStaff;
  boost::shared_ptr<QvItem> m_spSource;
  qvKeySignature m_eKeySignature_BEFORE{};
  qvKeySignature m_eKeySignature_AFTER{};
  QvItemVector m_vspStaves_BEFORE, m_vspStaves_AFTER;
  QvItemVector m_vspStaffGroups_BEFORE, m_vspStaffGroups_AFTER;
  boost::shared_ptr<QvStaff> m_spTargetStaff_BEFORE, m_spTargetStaff_AFTER;
  QvItemVector m_vspNotes_BEFORE, m_vspNotes_AFTER;
  QvItemVector m_vspNoteGroups_BEFORE, m_vspNoteGroups_AFTER;
  std::vector<boost::shared_ptr<QvNoteGroup>> m_vspGroups;
  // The item the verb made and selected; its undo takes it out of the selection again.
  boost::shared_ptr<QvItem> m_spCreated;

  // The whole score around a staff or note verb (the staff lists above are its first two lists).
  QvNotationScore m_score_BEFORE, m_score_AFTER;
  // The fields of the staff's notes around a chord or group verb.
  std::vector<QvNotationNoteFields> m_vNoteFields_BEFORE, m_vNoteFields_AFTER;
};

class QvStlCommandNotation : public QvUndoableCommand {
public:
  QvStlCommandNotation(const wchar_t* wszName, const wchar_t* wszParams);
  // "<verb>,<tokens>": QV_CMDRESULT_OK, or QV_CMDRESULT_WRONGPARAMS for anything the verb cannot do
  // (it then changes nothing the user could not see before, and is not kept for undo).
  int Execute(const wchar_t* wszParams) override;
  bool Undo() override;
  bool Redo() override;

private:
  bool Apply(bool bAfter);

  boost::shared_ptr<QvPimplNotation> m_spPimpl;
};
