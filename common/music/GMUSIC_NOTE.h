// QvNote and QvNoteGroup: one note of the notation or of a chord's generated notes, and a group of
// notes that sound together. This first form holds what the song structure writes into them
// (pitch, string and fret, staff, duration, symbol, degree); engraving arrives with the notation.
#pragma once

#include "geometry/GSITEM.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_NOTATION.h"
#include "music/GMUSIC_UTILS_SEQ.h"

#include <boost/uuid/uuid.hpp>

#include <string>
#include <utility>
#include <vector>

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

  // ---- What the files carry for the notation ----
  // Engraving numbers kept as they stand; the notation gives them their meaning.
  struct qvEngraving {
    int iDivisionsDuration = 0;
    int iStaffLine = 0;
    int iDynamics = 0;
    int iArticulation = 0;
    int iOrnament = 0;
    int iStroke = 0;
    int iFingeringL = 0;
    int iFingeringR = 0;
    int iStemDirection = 0;
    bool bDotted = false;
  };
  qvEngraving m_engraving;
  std::vector<int> m_viBeamStates;
  std::vector<int> m_viNoteFXs;
  bool Get_bLocked() override { return m_bLocked; }
  void Set_bLocked(bool bLocked) override;
  qvOctave Get_eOctave() override { return m_eOctave; }
  void Set_eOctave(qvOctave eOctave) override;
  qvAccidental Get_eAccidental() override { return m_eAccidental; }
  void Set_eAccidental(qvAccidental eAccidental) override;
  qvMinorBias Get_eMinorBias() override { return m_eMinorBias; }
  void Set_eMinorBias(qvMinorBias eBias) override;
  qvConstraint Get_eConstraint() override { return m_eConstraint; }
  void Set_eConstraint(qvConstraint eConstraint) override;
  // The 36-character form; a copy gets a uuid of its own.
  std::wstring Get_wszUuid() const;
  // False, the uuid kept, for a text shorter than 16 characters or one that is no uuid.
  bool Set_wszUuid(const std::wstring& wszUuid);
  // The note this one is a clone of (held weakly), and its uuid as a file gave it until the
  // notation links the two.
  boost::shared_ptr<QvNote> Get_spCloneOf() const { return m_wpCloneOf.lock(); }
  void Set_spCloneOf(const boost::shared_ptr<QvNote>& spNote) { m_wpCloneOf = spNote; }
  std::wstring m_wszCloneRef_IO;
  // Key and value texts, in the order they were set; setting a key again replaces its value.
  unsigned Get_nMetadata() override { return static_cast<unsigned>(m_vMetadata.size()); }
  bool Get_wszMetadata(unsigned zi, std::wstring& wszKey, std::wstring& wszValue) override;
  bool Get_wszMetadata(const wchar_t* wszKey, std::wstring& wszValue) override;
  void Set_wszMetadata(const wchar_t* wszKey, const wchar_t* wszValue) override;

private:
  qvNote m_eNote;
  unsigned m_ziString;
  unsigned m_ziFret;
  qvStaff m_eStaff;
  qvDegree m_eDegree;
  bool m_bLocked;
  qvOctave m_eOctave;
  qvAccidental m_eAccidental;
  qvMinorBias m_eMinorBias;
  qvConstraint m_eConstraint;
  boost::uuids::uuid m_uuid;
  boost::weak_ptr<QvNote> m_wpCloneOf;
  std::vector<std::pair<std::wstring, std::wstring>> m_vMetadata;
  boost::weak_ptr<QvNoteGroup> m_wpParentNoteGroup;
  boost::weak_ptr<QvNotation> m_wpParentNotation;

  void CopyFileValues(const QvNote& source);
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
