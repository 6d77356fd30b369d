// QvNote and QvNoteGroup: one note of the notation or of a chord's generated notes, and a group of
// notes that sound together. This first form holds what the song structure writes into them
// (pitch, string and fret, staff, duration, symbol, degree); engraving arrives with the notation.
#pragma once

#include "geometry/GSITEM.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_NOTATION.h"
#include "music/GMUSIC_UTILS_SEQ.h"

class QvNote : public QvItem {
public:
  QvNote();
  QvNote(const QvNote& source);
  QvNote& operator=(const QvNote& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  std::wstring Get_wszName() override;

  qvNote Get_eNote() override { return m_eNote; }
  void Set_eNote(qvNote eNote) override { Set_eNote(eNote, false); }
  // With the pitch-class flag only the pitch class changes and the octave stays.
  void Set_eNote(qvNote eNote, bool bPitchClass);
  unsigned Get_ziString() override { return m_ziString; }
  void Set_ziString(unsigned ziString) override;
  unsigned Get_ziFret() override { return m_ziFret; }
  void Set_ziFret(unsigned ziFret) override;
  qvStaff Get_eStaff() override { return m_eStaff; }
  void Set_eStaff(qvStaff eStaff) override;
  qvDegree Get_eDegree() override { return m_eDegree; }
  void Set_eDegree(qvDegree eDegree) override;
  boost::shared_ptr<QvNoteGroup> Get_spParentNoteGroup() { return m_wpParentNoteGroup.lock(); }
  void Set_spParentNoteGroup(boost::shared_ptr<QvNoteGroup> spGroup) { m_wpParentNoteGroup = spGroup; }
  boost::shared_ptr<QvNotation> Get_spParentNotation() override { return m_wpParentNotation.lock(); }
  void Set_spParentNotation(boost::shared_ptr<QvNotation> spParent) override { m_wpParentNotation = spParent; }

  // Written directly by chords and scales, which mark the note modified when they change them.
  qvNoteDuration m_eDuration;
  qvNotationSymbol m_eNotationSymbol;

private:
  qvNote m_eNote;
  unsigned m_ziString;
  unsigned m_ziFret;
  qvStaff m_eStaff;
  qvDegree m_eDegree;
  boost::weak_ptr<QvNoteGroup> m_wpParentNoteGroup;
  boost::weak_ptr<QvNotation> m_wpParentNotation;
};

class QvNoteGroup : public QvItem {
public:
  QvNoteGroup();
  // The notes are copied.
  QvNoteGroup(const QvNoteGroup& source);
  QvNoteGroup& operator=(const QvNoteGroup& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  unsigned Get_nRoots() override { return 1; }
  unsigned Get_nItems(unsigned ziRoot) override { return ziRoot == 0 ? static_cast<unsigned>(m_vspNotes.size()) : 0; }
  boost::shared_ptr<QvItem> Get_spItem(unsigned ziRoot, unsigned zi) override;
  QvItemVector* Get_pvspItems(unsigned ziRoot) override { return ziRoot == 0 ? &m_vspNotes : nullptr; }
  bool Get_bEmptyItems(unsigned ziRoot) override { return Get_nItems(ziRoot) == 0; }
  void UpdateChildrenIds() override;
  boost::shared_ptr<QvNotation> Get_spParentNotation() override { return m_wpParentNotation.lock(); }
  void Set_spParentNotation(boost::shared_ptr<QvNotation> spParent) override { m_wpParentNotation = spParent; }
  qvStaff Get_eStaff() override { return m_eStaff; }
  void Set_eStaff(qvStaff eStaff) override { m_eStaff = eStaff; }

  // The note of the group at the index; empty out of range.
  boost::shared_ptr<QvNote> Get_spNoteRef(unsigned zi);
  unsigned Get_nNotes() const { return static_cast<unsigned>(m_vspNotes.size()); }
  void Add_spNote(boost::shared_ptr<QvNote> spNote);
  void Clear_vspNotes() { m_vspNotes.clear(); }
  // The note with this id, or empty.
  boost::shared_ptr<QvItem> Get_spIdOwner(const QvId& id);

  qvNoteDuration m_eDuration;

private:
  QvItemVector m_vspNotes;
  qvStaff m_eStaff;
  boost::weak_ptr<QvNotation> m_wpParentNotation;
};
