// QvNote: one entry of a score (a note, a rest or another notation symbol written on a staff) or a
// melody note of a lyric line. A staff owns its notes; the note groups that tie notes together
// (GMUSIC_NOTEGROUP.h) are referred to from the note's five group slots, one per group kind.
//
// Pitch is Direct (the MIDI note) for every note outside a Key-Independent vox line; there it is a
// scale degree and an octave, and the MIDI note is derived from the section's key and mode.
// Implemented in GMUSIC_NOTE.cpp and GMUSIC_NOTE_INSPECTOR.cpp (pages, keys and the degrees menu).
// Threads: main thread; the note takes no lock.
#pragma once

#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_NOTATION.h"
#include "music/GMUSIC_UTILS_SEQ.h"

#include <boost/uuid/uuid.hpp>

#include <array>
#include <map>
#include <string>
#include <vector>

class QvNoteGroup;

class QvNote : public QvItem {
public:
  static constexpr unsigned kBeamLevels = 8;

  QvNote();
  explicit QvNote(qvNote eNote);
  explicit QvNote(qvDegree eDegree);
  // A new uuid and scratch item; the group slots, clone links and auto-notation are shared.
  QvNote(const QvNote& source);
  // As the copy, but the target keeps its uuid and muted flag.
  QvNote& operator=(const QvNote& source);

  // Every field to its default (the boxes, parent links and pending clone uuid stay), a new uuid.
  void Reset();

  // ---- Item ----
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  void Set_bSelected(bool bSelected) override;
  bool Get_bParentSelected() override;
  bool Get_bParentRepeated() override;
  void Set_bModified(bool bModified) override;
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  std::wstring Get_wszName() override;
  void Set_wszName(const wchar_t*) override {}
  bool OnHitBBox(float, float, qvMouseAction) override { return false; }
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  void CycleVoicing(qvStepSign) override {}
  std::wstring Get_wszItemEncodedId() override { return Get_wszUuid(); }

  // ---- Editing (GMUSIC_NOTE_INSPECTOR.cpp) ----
  // By the symbol: a rest's page (duration, symbol), a note's page for its staff type (pitch or
  // degree, octave, accidental, duration and groups; or string, fret, stroke and the note's name),
  // or for any other symbol the "Main" and "Tab" pages. Each edit goes through the note's setters,
  // then tells the groups, the connectors and the on-screen instrument.
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bSpare,
                               bool bFromPanel) override;
  // Left and Right move the note a quarter beat (not below 0); Up and Down a staff line, or a
  // string on a tablature. True when the key was handled.
  bool OnKey(unsigned nKey, unsigned nModifiers) override;
  // The scale degrees, "I  (C)" ... with the roots of the note's section; choosing one sets it.
  bool Get_bContextExist() override;
  void Get_wszContextEntries(std::vector<std::wstring>& vwszEntries, unsigned& ziSelected) override;
  void Set_ziSelContextEntry(unsigned zi) override;
  // The note's name, centred in the rectangle in the UI font at size 32; true.
  bool Draw_GL(float x0, float y0, float x1, float y1, bool bFlag, float fZoom, QvSliderData* pSlider) override;
  void Draw_Screen_HitBBox() override;

  // ---- Pitch, degree and string ----
  // With the pitch-class flag the pitch class alone.
  qvNote Get_eNote(bool bPitchClass) const;
  qvNote Get_eNote() override { return m_eNote; }
  void Set_eNote(qvNote eNote) override { Set_eNote(eNote, false); }
  // With the pitch-class flag only the pitch class changes and the octave stays. Notes outside
  // 0 to 127 are refused.
  void Set_eNote(qvNote eNote, bool bPitchClass);
  qvOctave Get_eOctave() override;
  void Set_eOctave(qvOctave eOctave) override;
  qvDegree Get_eDegree() override { return m_eDegree; }
  void Set_eDegree(qvDegree eDegree) override;
  qvAccidental Get_eAccidental() override { return m_eAccidental; }
  void Set_eAccidental(qvAccidental eAccidental) override;
  qvMinorBias Get_eMinorBias() override { return m_eMinorBias; }
  void Set_eMinorBias(qvMinorBias eBias) override;
  qvConstraint Get_eConstraint() override { return m_eConstraint; }
  void Set_eConstraint(qvConstraint eConstraint) override;
  bool Get_bLocked() override { return m_bLocked; }
  void Set_bLocked(bool bLocked) override;
  unsigned Get_ziString() override { return m_ziString; }
  void Set_ziString(unsigned ziString) override;
  unsigned Get_ziFret() override { return m_ziFret; }
  void Set_ziFret(unsigned ziFret) override;
  qvStaff Get_eStaff() override { return m_eStaff; }
  void Set_eStaff(qvStaff eStaff) override;
  qvStaffType Get_eStaffType() const { return QvMusicUtils::Get_eStaffType(m_eStaff); }
  qvChangeHandling Get_eChangeHandling() override;
  // The MIDI note of a Key-Independent note from its degree, octave and the section's key.
  void Apply_eChangeHandling() override;
  // The MIDI note from string and fret in the open strings of the staff's own instrument.
  void Set_ziString_ziFret_To_eNote();

  // ---- Duration and symbol ----
  qvNoteDuration Get_eNoteDuration() const { return m_eNoteDuration; }
  // Stores the duration and derives the symbol from it.
  void Set_eNoteDuration(qvNoteDuration eDuration);
  qvSymbolType Get_eSymbolType() const;
  void Set_eSymbolType(qvSymbolType eType);
  void Set_eNoteDuration_To_eNotationSymbol();
  void Set_eNotationSymbol_To_eNoteDuration();
  // Plus: the next shorter value, wrapping from the shortest to Double Whole.
  void CycleRootNote(qvStepSign eSign, bool bSkip) override;
  qvStaffLine Get_eStaffLine() const { return static_cast<qvStaffLine>(m_engraving.iStaffLine); }
  void Set_eStaffLine(qvStaffLine eLine);
  qvStemDirection Get_eStemDirection() const { return static_cast<qvStemDirection>(m_engraving.iStemDirection); }
  void Set_eStemDirection(qvStemDirection eDirection);

  // ---- Note groups ----
  boost::shared_ptr<QvNoteGroup> Get_spNoteGroup(qvNoteGroup eKind) const;
  // Files the group in the slot of a kind (an empty group clears it); slots outside 0 to 4 take
  // nothing. The groups fill their slots themselves.
  void Set_spNoteGroup(qvNoteGroup eKind, const boost::shared_ptr<QvNoteGroup>& spGroup);
  // The group of the first occupied slot, in slot order.
  boost::shared_ptr<QvNoteGroup> Get_spMainNoteGroup() const;
  unsigned Get_nNoteGroups() const;
  bool Get_bNoteGroupPresent(qvNoteGroup eKind) const;
  bool Get_bChordGrouped() const { return Get_bNoteGroupPresent(QV_NOTEGROUP_CHORD); }
  bool Get_bBeamGrouped() const { return Get_bNoteGroupPresent(QV_NOTEGROUP_BEAM); }
  bool Get_bNTupletGrouped() const { return Get_bNoteGroupPresent(QV_NOTEGROUP_N_TUPLET); }
  bool Get_bTieSlurGrouped() const;
  qvTuplet Get_AssignedNoteGroup_eTuplet() const;
  void On_NoteGroup_ChildNoteChanged();
  // "Chord, Beam"; "None" in no group.
  std::wstring Get_wszNoteGroups() const;

  // ---- Note effects and beam states ----
  void Get_viNoteFXs(std::vector<int>& viFXs) const { viFXs = m_viNoteFXs; }
  void Set_viNoteFXs(const std::vector<int>& viFXs);
  void Get_viBeamStates(std::vector<int>& viStates) const { viStates = m_viBeamStates; }
  void Set_viBeamStates(const std::vector<int>& viStates);
  qvGroupState Get_eBeamState(unsigned ziLevel) const;
  std::wstring Get_wszNoteFXs() const;
  std::wstring Get_wszBeamStates() const;
  bool Get_IO_Beam(unsigned zi, int& nBeam, std::wstring& wszText) const;

  // ---- Metadata, ordered by key ----
  unsigned Get_nMetadata() override { return static_cast<unsigned>(m_mMetadata.size()); }
  bool Get_wszMetadata(unsigned zi, std::wstring& wszKey, std::wstring& wszValue) override;
  bool Get_wszMetadata(const wchar_t* wszKey, std::wstring& wszValue) override;
  void Set_wszMetadata(const wchar_t* wszKey, const wchar_t* wszValue) override;

  // ---- Identity and links ----
  std::wstring Get_wszUuid() const;
  // By the item base's id rule (QvItem::Set_uuid_FromText): false, the uuid kept, for a text that is
  // no uuid; a different uuid marks the item modified.
  bool Set_wszUuid(const std::wstring& wszUuid);
  // The clone link (this note's tablature or five-line twin) and the clone's source are both weak:
  // the notes belong to their staves, and a pair linked both ways never keeps itself alive.
  boost::shared_ptr<QvNote> Get_spClone() const { return m_wpClone.lock(); }
  boost::shared_ptr<QvNote> Get_spCloneSource() const { return m_wpCloneSource.lock(); }
  void Set_spClone(const boost::shared_ptr<QvNote>& spClone);
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  boost::shared_ptr<QvStaff> Get_spParentStaff() override;
  // The parent staff's notation; without a staff, the notation the note was filed under.
  boost::shared_ptr<QvNotation> Get_spParentNotation() override;
  void Set_spParentNotation(boost::shared_ptr<QvNotation> spParent) override { m_wpParentNotation = spParent; }
  boost::shared_ptr<QvVoxLine> Get_spParentVoxLine() override { return m_wpParentVoxLine.lock(); }
  void Set_spParentVoxLine(boost::shared_ptr<QvVoxLine> spParent) override { m_wpParentVoxLine = spParent; }
  boost::shared_ptr<QvSection> Get_spParentSection() override { return m_wpParentSection.lock(); }
  void Set_spParentSection(boost::shared_ptr<QvSection> spParent) override { m_wpParentSection = spParent; }
  // Made when first asked for: most notes (a song's lyric lines hold dozens a bar) never are.
  boost::shared_ptr<QvItem> Get_spTemp() override;
  // The serial the note was made with; groups compare their content by it.
  std::uint32_t Get_nCreationNumber() const { return m_nCreationNumber; }

  // The sign to draw before the note in a bar, given the signs already in effect on each staff
  // line of that bar (the map is updated): what the key signature and the bar so far require.
  qvAccidental Get_eAccidental_ForDrawing(std::map<qvStaffLine, qvAccidental>& mLineAccidentals);

  // ---- Fields the files carry ----
  qvNoteDuration m_eNoteDuration;
  qvNotationSymbol m_eNotationSymbol;
  // Engraving numbers kept as they stand; the notation gives them their meaning.
  struct qvEngraving {
    int iDivisionsDuration = 1;
    int iStaffLine = QV_STAFFLINE_MIDDLE_C_4;
    int iDynamics = 0;
    int iArticulation = 0;
    int iOrnament = 0;
    int iStroke = 0;
    int iFingeringL = 0;
    int iFingeringR = 0;
    int iStemDirection = QV_STEMDIRECTION_UP;
    bool bDotted = false;
  };
  qvEngraving m_engraving;
  std::vector<int> m_viBeamStates;
  std::vector<int> m_viNoteFXs;
  // The "ref_clone" text read from a file until the notation links the clone.
  std::wstring m_wszPendingCloneUuid;
  // The auto-notation the note was made for; weak, since the auto-notation owns its notes.
  boost::weak_ptr<QvItem> m_wpAutoNotation;
  // Each box made when first asked for: the full array was half of what a note weighed.
  QvBBoxSlots<QV_ITEMBBOX_COUNT> m_bboxItem;
  unsigned m_ziIndexInBeam;
  // What the importers note while they group beams, tuplets and chords.
  int m_nImportMeasure, m_nImportBeat, m_nImportBeatCount;
  bool m_bImportChord;
  qvGroupState m_eImportTie, m_eImportTuplet;
  std::map<int, std::wstring> m_mImportBeams;
  bool m_bImportTupletBracket;
  int m_eImportTupletPlacement;
  int m_nImportActualNotes, m_nImportNormalNotes;
  std::wstring m_wszImportNormalType;
  int m_nImportVoice;
  qvTuplet m_eImportTabTuplet;

private:
  void CopyFields(const QvNote& source);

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
  boost::weak_ptr<QvNote> m_wpClone;
  boost::weak_ptr<QvNote> m_wpCloneSource;
  // A group holds its notes; the slots only point back, weakly, so the two never keep each other.
  std::array<boost::weak_ptr<QvNoteGroup>, QV_NOTEGROUP_COUNT> m_awpNoteGroups;
  std::map<std::wstring, std::wstring> m_mMetadata;
  boost::shared_ptr<QvItem> m_spTemp;
  std::uint32_t m_nCreationNumber;
  boost::weak_ptr<QvItem> m_wpParentItem;
  boost::weak_ptr<QvNotation> m_wpParentNotation;
  boost::weak_ptr<QvVoxLine> m_wpParentVoxLine;
  boost::weak_ptr<QvSection> m_wpParentSection;
};

#include "music/GMUSIC_NOTEGROUP.h"
