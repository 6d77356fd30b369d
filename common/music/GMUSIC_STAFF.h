// QvStaff: one five-line staff or one tablature of a score. The notation owns its staves; a staff
// owns its notes (in time order), its note groups and its bar entries, and stores its kind, the
// strings, frets, tuning and capo of a fretted instrument, a uuid and a clone link.
// Threads: main thread; the staff takes no lock.
// Implemented in GMUSIC_STAFF.cpp and GMUSIC_STAFF_TIMING.cpp (bar entries and note places).
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include <boost/uuid/uuid.hpp>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_NOTATION.h"
#include "music/GMUSIC_UTILS_SEQ.h"

class QvNote;
class QvNoteGroup;
class QvStaffGroup;
enum qvGuitarTuning : int;

class QvStaff : public QvItem {
public:
  // Named "Staff%02i" after the live count of staves, then made the library's target staff.
  QvStaff();
  explicit QvStaff(qvStaff eStaff);
  // Deep copies of the notes and note groups (the groups refer to the copied notes), a fresh uuid;
  // the staff group and the clone links are the source's.
  QvStaff(const QvStaff& source);
  QvStaff& operator=(const QvStaff& source);
  ~QvStaff() override = default;
  // Every setting to its default, name "Unnamed", a new uuid; the parent, boxes, staff-line notes
  // and the pending clone uuid stay.
  void Reset();

  // ---- Item ----
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  // Selecting a staff, on or off, makes it the target staff.
  void Set_bSelected(bool bSelected) override;
  void Set_bModified(bool bModified) override;
  qvStaff Get_eStaff() override { return m_eStaff; }
  void Set_eStaff(qvStaff eStaff) override;
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bSpare,
                               bool bFromPanel) override;
  std::wstring Get_wszName() override { return m_wszName; }
  void Set_wszName(const wchar_t* wszName) override;
  std::wstring Get_wszNodeName() override { return m_wszName; }
  void Update_fBeatBox(double*) override {}
  bool OnHitBBox(float, float, qvMouseAction) override { return true; }
  void Draw_Screen_HitBBox() override {}
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  bool OnKey(unsigned nKey, unsigned nModifiers) override;
  boost::shared_ptr<QvNotation> Get_spParentNotation() override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  bool Get_bNodeOpen() override { return m_bNodeOpen; }
  void Set_bNodeOpen(bool bOpen) override { m_bNodeOpen = bOpen; }
  // Root 0 the notes, 1 the note groups, 2 the bar entries; only the notes show in the item tree.
  unsigned Get_nRoots() override { return 3; }
  unsigned Get_nItems(unsigned ziRoot) override;
  boost::shared_ptr<QvItem> Get_spItem(unsigned ziRoot, unsigned zi) override;
  QvItemVector* Get_pvspItems(unsigned ziRoot) override;
  bool Get_bEmptyItems(unsigned ziRoot) override { return Get_nItems(ziRoot) == 0; }
  bool Get_bItemNodeVisible(unsigned ziRoot) override { return ziRoot == 0; }
  // Notes, then note groups, take the staff's ids, container, parenthood and kind.
  void UpdateChildrenIds() override;
  std::wstring Get_wszItemEncodedId() override { return Get_wszUuid(); }
  // The library's target staff; on, also the target staff of the notation and the staff of its
  // type that its staff group answers with.
  using QvItem::Set_bTarget;
  virtual void Set_bTarget(bool bOn);

  // ---- Notes, note groups and bar entries ----
  // The note takes the staff's kind and parenthood; the notes stay in time order (equal times in
  // the order they came). A note moved in place is sorted in again by the next note added before
  // the last one, or by Sort_spNotes.
  void Add_spNote(const boost::shared_ptr<QvNote>& spNote);
  // A note being read: appended as the file lists it, before its time is read. The read sorts the
  // staff once it is whole (Sort_spNotes), which keeps the file's order of notes struck together:
  // put in by time as they came, each at a time of 0 yet, a chord's notes went in reversed.
  void Add_spNote_ForIO(const boost::shared_ptr<QvNote>& spNote);
  void Add_spNoteGroup(const boost::shared_ptr<QvNoteGroup>& spGroup);
  void Add_spBarEntry(const boost::shared_ptr<QvItem>& spEntry);
  // False, nothing changed, for an element that is not in the list.
  bool Del_spNote(const boost::shared_ptr<QvNote>& spNote);
  bool Del_spNoteGroup(const boost::shared_ptr<QvNoteGroup>& spGroup);
  bool Del_spBarEntry(const boost::shared_ptr<QvItem>& spEntry);
  boost::shared_ptr<QvNote> Get_spNote(unsigned zi);
  boost::shared_ptr<QvNoteGroup> Get_spNoteGroup(unsigned zi);
  boost::shared_ptr<QvItem> Get_spBarEntry(unsigned zi);
  unsigned Get_nTotalNotes() const { return static_cast<unsigned>(m_vspNotes.size()); }
  unsigned Get_nTotalNoteGroups() const { return static_cast<unsigned>(m_vspNoteGroups.size()); }
  unsigned Get_nTotalBarEntries() const { return static_cast<unsigned>(m_vspBarEntries.size()); }
  void Sort_spNotes();
  // Before a file is read into the staff.
  void Clear_ForIO();
  void PopulateNotation(const boost::shared_ptr<QvItem>& spSource, bool bReplace);
  // The mirror of a note group on the staff that holds the clones of its notes; nothing when none
  // of its notes has a clone.
  void Create_spClonedNoteGroup(const boost::shared_ptr<QvNoteGroup>& spSource);

  // ---- Tuning ----
  void Set_viTuningNotes(const std::vector<int>& viNotes) { m_viTuningNotes = viNotes; }
  void Get_viTuningNotes(std::vector<int>& viNotes) const { viNotes = m_viTuningNotes; }
  // Six strings of a guitar tuning.
  void Apply_eGuitarTuning(qvGuitarTuning eTuning);
  // "E2, A2, D3, G3, B3, E4": as many open strings as the kind has.
  std::wstring Get_wszTuningNotes(bool bOctave) const;
  // The standard tuning of the kind, lowest string first: bass tablatures tune as a bass.
  static std::vector<int> Get_viDefaultTuning(qvStaff eStaff);
  int m_nStrings;
  int m_nFrets;
  int m_iCapoFret;

  // ---- Signatures, type and grouping ----
  qvStaffType Get_eStaffType() const { return QvMusicUtils::Get_eStaffType(m_eStaff); }
  // The staff's own key when it has one (a piano part whose hands are written in different keys),
  // else the notation's; C major and 4/4 without one.
  qvKeySignature Get_eKeySignature();
  // The staff's own key, or none (-1 from Get_iOwnKeySignature) to show the notation's; a value
  // outside the keys is none.
  int Get_iOwnKeySignature() const { return m_iOwnKeySignature; }
  void Set_iOwnKeySignature(int iKey);
  qvTimeSignature Get_eTimeSignature();
  bool Get_bGrandStaffGrouped();
  bool Get_bGuitarTabGrouped();
  bool Get_bBassTabGrouped();
  bool Get_bSingleGrouped();
  // The group the staff belongs to, held weakly: the group holds its staves.
  boost::shared_ptr<QvStaffGroup> Get_spStaffGroup() const { return m_wpStaffGroup.lock(); }
  void Set_spStaffGroup(const boost::shared_ptr<QvStaffGroup>& spGroup) { m_wpStaffGroup = spGroup; }
  void On_StaffGroup_ChildStaffChanged();

  // ---- Timing (GMUSIC_STAFF_TIMING.cpp) ----
  // Lays the notes into the target slide's bars: one bar entry per bar of the slide's music (the
  // count-off has no notes), its beats, its played range after the count-off, the notes starting
  // in [start, end) and the groups whose first note does; every note gets its place in its bar
  // from the bar's distinct start times. Entries beyond the slide's bars are dropped. Does nothing
  // while a movie plays, without a parent notation or without a target slide.
  void Update_StaffBarEntries();
  // What a notation cell draws of one bar entry, for the interface-state report: its notes by time,
  // a chord's pitches joined by "+", a rest as "r", then the beams as the count of notes (chords)
  // each joins in the bar: "72 74+77 r ; beams 2". A beam is drawn bar by bar, so a group whose
  // notes lie in two bars counts as a beam in each bar that holds two of them.
  std::wstring Get_wszBarLayout(unsigned ziEntry);
  // Off while a score reader adds its notes: the bars are laid out once, after the read. Held off
  // by QvScopeBarEntriesDeferred.
  static bool m_bBarEntryUpdateOK;
  // A clef staff maps every staff position to the note it stands for in the key signature.
  void Update_StaffLineNotes();
  const std::map<qvStaffLine, qvNote>& Get_mStaffLineNotes() const { return m_mStaffLineNotes; }
  // The end of the latest note, in beats; 0 without notes.
  double Get_fBeatsMaxGlobalOffset();
  // Where a newly entered note goes: half a beat after the selected note (or the selected group's
  // latest note), else the played position, else the end of the staff's music.
  double Get_fBeatsNextNoteOffset();

  // ---- Identity and links ----
  std::wstring Get_wszUuid() const;
  // By the item base's id rule (QvItem::Set_uuid_FromText): false, the uuid kept, for a text that is
  // no uuid; a different uuid marks the item modified.
  bool Set_wszUuid(const std::wstring& wszUuid);
  // Both links of a clone pair are weak: the staves belong to their notation.
  boost::shared_ptr<QvStaff> Get_spClone() const { return m_wpClone.lock(); }
  boost::shared_ptr<QvStaff> Get_spCloneSource() const { return m_wpCloneSource.lock(); }
  void Set_spClone(const boost::shared_ptr<QvStaff>& spClone);
  boost::shared_ptr<QvStaff> Get_spThisStaff();
  // The note or note group of the staff that the id names; with a path, its "staff=%i" segment.
  boost::shared_ptr<QvItem> Get_spIdOwner(const QvId& id, std::wstring* pwszPath);
  // The staff-scoped form of the notation's load linkage.
  void Resolve_ForIO();
  // The "ref_clone" text read from a file until the notation links the clone.
  std::wstring m_wszPendingCloneUuid;

  // ---- Settings stored and copied ----
  int m_iNoteSource;
  int m_iLedgerSpace01;
  int m_iLedgerSpace02;
  bool m_bDrawBarNumbers;
  int m_iClonedTranspose;
  // A transposing part's interval from its written pitch to its sound, in semitones and in staff
  // steps (a B-flat clarinet's is -2 and -1): its notes are held at their sound, and a score
  // written for its players writes them this far from it.
  int m_iPartChromatic;
  int m_iPartDiatonic;
  std::map<qvStaffLine, qvNote> m_mStaffLineNotes;

private:
  int m_iOwnKeySignature = -1;

public:

private:
  void CopyFields(const QvStaff& source);

  qvStaff m_eStaff;
  std::wstring m_wszName;
  bool m_bNodeOpen;
  boost::uuids::uuid m_uuid;
  std::vector<int> m_viTuningNotes;
  QvItemVector m_vspNotes;
  QvItemVector m_vspNoteGroups;
  QvItemVector m_vspBarEntries;
  boost::weak_ptr<QvStaff> m_wpClone;
  boost::weak_ptr<QvStaff> m_wpCloneSource;
  boost::weak_ptr<QvStaffGroup> m_wpStaffGroup;
  std::array<QvBBox, QV_ITEMBBOX_COUNT> m_bboxItem;
  boost::weak_ptr<QvItem> m_wpParentItem;
};

// Staves do not lay out their bars while it lives, as when a file or a generator pours notes into
// them; whoever holds it lays the bars once afterwards (Update_StaffBarEntries). Main thread.
class QvScopeBarEntriesDeferred {
public:
  QvScopeBarEntriesDeferred() : m_bSaved(QvStaff::m_bBarEntryUpdateOK) { QvStaff::m_bBarEntryUpdateOK = false; }
  ~QvScopeBarEntriesDeferred() { QvStaff::m_bBarEntryUpdateOK = m_bSaved; }
  QvScopeBarEntriesDeferred(const QvScopeBarEntriesDeferred&) = delete;
  QvScopeBarEntriesDeferred& operator=(const QvScopeBarEntriesDeferred&) = delete;

private:
  bool m_bSaved;
};
