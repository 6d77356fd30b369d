// QvNoteGroup: notes of one staff tied together for notation: a chord, a beam group, one of two
// tie/slur groups or an n-tuplet. The staff owns its notes; the group refers to them in time order
// and every note points back from its slot for the group's kind (slot k holds a group of kind k).
//
// The group rules of engraving (a beam joins eighths and shorter, a chord is drawn with one stem
// and one note value) are display rules: Get_eNoteDuration_ForDrawing answers them, while every
// note keeps, plays and saves its own duration.
// Threads: main thread; the group takes no lock.
// Implemented in GMUSIC_NOTEGROUP.cpp, GMUSIC_NOTEGROUP_BEAMS.cpp (beam states and segments) and
// GMUSIC_NOTEGROUP_INSPECTOR.cpp.
#pragma once

#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"
#include "music/GMUSIC_UTILS_NOTATION.h"
#include "music/GMUSIC_UTILS_SEQ.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/uuid/uuid.hpp>

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

class QvNote;

// One beam line or hook of a beam group at one level: a line when its notes hold begin and end
// there, a hook when the first holds a forward hook or the second a backward hook.
class QvBeamSegment : public boost::enable_shared_from_this<QvBeamSegment> {
public:
  QvBeamSegment(qvBeamNumber eLevel, const boost::shared_ptr<QvNote>& spBegin, const boost::shared_ptr<QvNote>& spEnd);
  void Reset();
  // The begin and end notes' indices within the beam group, 0 for a missing note.
  void Get_ziIndexInBeams(unsigned aziIndices[2]) const;
  // The begin and end notes' states at the segment's level, "none" for a missing note.
  void Get_eSegmmentBeamStates(qvGroupState aeStates[2]) const;
  // Box 3 of the begin and end notes, null for a missing note.
  void Get_pSegmentBBoxes(QvBBox* apBoxes[2]) const;

  qvBeamNumber m_eBeamNumber;
  boost::shared_ptr<QvNote> m_spBeginNote;
  boost::shared_ptr<QvNote> m_spEndNote;
};

// A run of neighbouring notes of a group that all carry a beam at one level; lives only while the
// beam states of that level are generated.
class QvBeamRange : public boost::enable_shared_from_this<QvBeamRange> {
public:
  explicit QvBeamRange(qvBeamNumber eLevel) : m_eBeamNumber(eLevel) {}
  qvBeamNumber m_eBeamNumber;
  std::vector<boost::shared_ptr<QvNote>> m_vspNotes;
};

class QvNoteGroup : public QvItem {
public:
  QvNoteGroup();
  explicit QvNoteGroup(qvNoteGroup eKind);
  // The notes are copied (new note objects); uuid new, no clone links, highest beam level 0.
  QvNoteGroup(const QvNoteGroup& source);
  // Copies kind, stem, tuplet, arpeggiated, staff kind, copies of the notes, the scratch item and
  // the beats; the uuid and clone links stay.
  QvNoteGroup& operator=(const QvNoteGroup& source);
  void Reset();

  // ---- Item ----
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  void Set_bSelected(bool bSelected) override;
  void Set_bModified(bool bModified) override;
  qvStaff Get_eStaff() override { return m_eStaff; }
  void Set_eStaff(qvStaff eStaff) override;
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  bool OnKey(unsigned nKey, unsigned nModifiers) override;
  // Page "Main" (GMUSIC_NOTEGROUP_INSPECTOR.cpp).
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bSpare,
                               bool bFromPanel) override;
  boost::shared_ptr<QvStaff> Get_spParentStaff() override;
  boost::shared_ptr<QvNotation> Get_spParentNotation() override;
  void Set_spParentNotation(boost::shared_ptr<QvNotation> spParent) override { m_wpParentNotation = spParent; }
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  unsigned Get_nRoots() override { return 1; }
  unsigned Get_nItems(unsigned ziRoot) override { return ziRoot == 0 ? static_cast<unsigned>(m_vspNoteRefs.size()) : 0; }
  boost::shared_ptr<QvItem> Get_spItem(unsigned ziRoot, unsigned zi) override;
  QvItemVector* Get_pvspItems(unsigned ziRoot) override { return ziRoot == 0 ? &m_vspNoteRefs : nullptr; }
  bool Get_bEmptyItems(unsigned ziRoot) override { return Get_nItems(ziRoot) == 0; }
  // Notes that no staff holds yet take the group's ids and notation, as before a staff owns them.
  void UpdateChildrenIds() override;
  // Made when first asked for, as a note's.
  boost::shared_ptr<QvItem> Get_spTemp() override;
  std::wstring Get_wszItemEncodedId() override { return Get_wszUuid(); }

  // ---- Kind, stem, tuplet ----
  qvNoteGroup Get_eNoteGroup() const { return m_eNoteGroup; }
  // Re-files the group in its notes: the slot of the old kind is cleared where it held this group
  // and the slot of the new kind takes it.
  void Set_eNoteGroup(qvNoteGroup eKind);
  qvStemDirection Get_eStemDirection() const { return m_eStemDirection; }
  void Set_eStemDirection(qvStemDirection eDirection);
  qvTuplet Get_eTuplet() const { return m_eTuplet; }
  void Set_eTuplet(qvTuplet eTuplet);
  bool Get_bArpeggiated() const { return m_bArpeggiated; }
  void Set_bArpeggiated(bool bArpeggiated);
  qvStaffType Get_eStaffType() const;
  qvBeamNumber Get_eBeamNumber_MAX() const { return m_eBeamNumber_MAX; }

  // ---- Note references ----
  // Appends the note, files this group in the note's slot and keeps the list in time order (equal
  // times keep their order); a beam group recomputes its levels when the flag allows it.
  void Add_spNoteRef(const boost::shared_ptr<QvNote>& spNote, bool bUpdateBeams);
  void Add_spNote(const boost::shared_ptr<QvNote>& spNote) { Add_spNoteRef(spNote, true); }
  // A reader's form: appends the note and files this group in its slot, nothing more, so that a
  // group of many notes fills in time proportional to their count. Finish_ForIO, once the group
  // is whole, orders and links the references.
  void Add_spNoteRef_ForIO(const boost::shared_ptr<QvNote>& spNote);
  void Finish_ForIO();
  // Removes the first reference to that very note; its slot lets go of the group unless the note
  // is still referenced. False when the note was not referenced.
  bool Del_spNoteRef(const boost::shared_ptr<QvNote>& spNote);
  boost::shared_ptr<QvNote> Get_spNoteRef(unsigned zi);
  unsigned Get_nNotes() const { return static_cast<unsigned>(m_vspNoteRefs.size()); }
  boost::shared_ptr<QvNote> Get_spPrevNote(const boost::shared_ptr<QvNote>& spNote);
  // Every note's slot of this kind takes the group (empty unlinks them).
  void SetChildren_spNoteGroup(const boost::shared_ptr<QvNoteGroup>& spGroup);
  bool Get_bHasClonedChildren();
  // "C4, E4": the notes' names with the Unicode sharp sign, with or without octaves.
  std::wstring Get_wszNotes(bool bOctave);
  // "|74,<creation number>" per note: equal for groups of the same note objects in the same order.
  std::wstring Get_wszUniqueNoteContent();
  // The note with this id, or empty.
  boost::shared_ptr<QvItem> Get_spIdOwner(const QvId& id);

  // ---- Durations ----
  // The first note's duration (Eighth when there is none); setting it changes the first note.
  qvNoteDuration Get_eNoteDuration();
  void Set_eNoteDuration(qvNoteDuration eDuration);
  // The longest duration of the notes, never shorter than a Thirty Second; Eighth when empty.
  qvNoteDuration Get_eNoteDuration_LONGEST();
  // The value the notation draws for one of the group's notes: a beam draws its first note no
  // longer than an Eighth and its later notes of a Dotted Eighth or longer as the first; a chord
  // draws every note with its longest value; ties, slurs and tuplets draw each note's own.
  qvNoteDuration Get_eNoteDuration_ForDrawing(const boost::shared_ptr<QvNote>& spNote);

  // ---- Stems, beats and beams ----
  // Run after any note of the group changed: the stem of the group from its notes, the notes of a
  // chord start and last like its first note, and the group's own time and length are its notes'
  // (from the first one's start to the end of the last one's), which its file keeps.
  void OnChildNoteChanged();
  qvStemDirection Get_eStemDirection_AVERAGE();
  // Smallest and largest Time beat and the Duration of the latest note; false, outputs untouched,
  // for an empty group.
  bool Get_fBeatBoxBBox(double& fMin, double& fMax, double& fDuration);
  // ---- Beams (GMUSIC_NOTEGROUP_BEAMS.cpp) ----
  // Whether a note of the duration carries a beam at the level (Eighth: level 0; Sixteenth: 0, 1...).
  static bool Get_bNoteDuration_In_eBeamNumber(qvNoteDuration eDuration, qvBeamNumber eLevel);
  // Writes every note's beam states from the durations, as engravers beam them: a run of beamed
  // notes at a level gets begin, continue..., end; a lone note at a level above the first gets a
  // hook towards the neighbour it shares the level below with, and no note lacking the level is
  // ever beamed. The kind is not looked at and the segments are left to the update below.
  void Gen_BeamStates();
  // For a beam group: every note's index in the group, the highest level holding a state and the
  // segments of every level, from the states the notes hold. Segment objects are reused in order.
  void Update_eBeamNumber_MAX_And_Segments();
  void Add_spBeamSegment(qvBeamNumber eLevel, const boost::shared_ptr<QvNote>& spBegin,
                         const boost::shared_ptr<QvNote>& spEnd, unsigned ziSegment,
                         std::vector<boost::shared_ptr<QvBeamSegment>>& vspReuse);
  const std::vector<boost::shared_ptr<QvBeamSegment>>& Get_vspBeamSegments(qvBeamNumber eLevel) const {
    return m_avspBeamSegments[static_cast<unsigned>(eLevel) % QV_BEAMNUMBER_COUNT];
  }

  // ---- Identity and links ----
  std::wstring Get_wszUuid() const;
  // By the item base's id rule (QvItem::Set_uuid_FromText): false, the uuid kept, for a text that is
  // no uuid; a different uuid marks the item modified.
  bool Set_wszUuid(const std::wstring& wszUuid);
  // Both links of a clone pair are weak: the groups belong to their staves, and a pair linked
  // both ways never keeps itself alive.
  boost::shared_ptr<QvNoteGroup> Get_spClone() const { return m_wpClone.lock(); }
  boost::shared_ptr<QvNoteGroup> Get_spCloneSource() const { return m_wpCloneSource.lock(); }
  void Set_spClone(const boost::shared_ptr<QvNoteGroup>& spClone);
  // After a staff was copied: the group refers to the copies of the source group's notes that the
  // map gives (source note to its copy), and each of them files this group in its slot.
  void Replace_spNoteRefs(const QvNoteGroup& source,
                          const std::unordered_map<const QvItem*, boost::shared_ptr<QvNote>>& mCopies);
  boost::shared_ptr<QvNoteGroup> Get_spThisNoteGroup();

  // Read from a file until the notation links them.
  std::vector<std::wstring> m_vwszPendingNoteUuids;
  std::wstring m_wszPendingCloneUuid;

private:
  void CopyFields(const QvNoteGroup& source);

  qvStaff m_eStaff;
  qvNoteGroup m_eNoteGroup;
  qvStemDirection m_eStemDirection;
  qvTuplet m_eTuplet;
  bool m_bArpeggiated;
  QvItemVector m_vspNoteRefs;
  boost::weak_ptr<QvNoteGroup> m_wpClone;
  boost::weak_ptr<QvNoteGroup> m_wpCloneSource;
  boost::uuids::uuid m_uuid;
  qvBeamNumber m_eBeamNumber_MAX;
  std::array<std::vector<boost::shared_ptr<QvBeamSegment>>, QV_BEAMNUMBER_COUNT> m_avspBeamSegments;
  boost::shared_ptr<QvItem> m_spTemp;
  QvBBoxSlots<QV_ITEMBBOX_COUNT> m_bboxItem;
  boost::weak_ptr<QvItem> m_wpParentItem;
  boost::weak_ptr<QvNotation> m_wpParentNotation;
};
