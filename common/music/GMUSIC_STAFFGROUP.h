// QvStaffGroup: one instrument part of a score. It names the part, records its instrument, refers
// to the staves of the part (the notation owns them), owns the part's MIDI programs and carries a
// uuid and a clone link.
// Threads: main thread; the group takes no lock.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <boost/uuid/uuid.hpp>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"
#include "music/GMUSIC_UTILS_SEQ.h"

class QvProgram;
class QvStaff;

class QvStaffGroup : public QvItem {
public:
  // Named "StaffGroup%02i" after the live count of groups, Keyboard, one default program.
  QvStaffGroup();
  QvStaffGroup(const wchar_t* wszName, qvInstrument eInstrument);
  // Name, instrument, deep copies of the staves and programs, a fresh uuid; no links.
  QvStaffGroup(const QvStaffGroup& source);
  QvStaffGroup& operator=(const QvStaffGroup& source);
  ~QvStaffGroup() override = default;
  // Name "StaffGroup", Keyboard, no staves, one new default program, a new uuid; the links, the
  // last staves by type and the pending uuids stay.
  void Reset();

  // ---- Item ----
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  void Set_bSelected(bool bSelected) override;
  void Set_bModified(bool bModified) override;
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bSpare,
                               bool bFromPanel) override;
  std::wstring Get_wszName() override { return m_wszName; }
  void Set_wszName(const wchar_t* wszName) override;
  // "S-Group02 Gtr": the place in the notation's list from 1 and the instrument's abbreviation.
  std::wstring Get_wszNodeName() override;
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  bool OnKey(unsigned nKey, unsigned nModifiers) override;
  boost::shared_ptr<QvStaff> Get_spParentStaff() override;
  boost::shared_ptr<QvNotation> Get_spParentNotation() override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  bool Get_bNodeOpen() override { return m_bNodeOpen; }
  void Set_bNodeOpen(bool bOpen) override { m_bNodeOpen = bOpen; }
  // Root 0 the staff references, 1 the programs.
  unsigned Get_nRoots() override { return 2; }
  unsigned Get_nItems(unsigned ziRoot) override;
  boost::shared_ptr<QvItem> Get_spItem(unsigned ziRoot, unsigned zi) override;
  QvItemVector* Get_pvspItems(unsigned ziRoot) override;
  bool Get_bEmptyItems(unsigned ziRoot) override { return Get_nItems(ziRoot) == 0; }
  // The programs take the group's ids and parenthood; the staves are the notation's.
  void UpdateChildrenIds() override;
  std::wstring Get_wszItemEncodedId() override { return Get_wszUuid(); }

  // ---- Instrument and staves ----
  qvInstrument Get_eInstrument() const { return m_eInstrument; }
  void Set_eInstrument(qvInstrument eInstrument);
  // The staff learns its group; the references stay in time order.
  void Add_spStaffRef(const boost::shared_ptr<QvStaff>& spStaff);
  // As Add_spStaffRef, without the sort: a reader that adds thousands of staves to one group sorts
  // once, with SortStaves_ByTime, when it has them all.
  void Add_spStaffRef_ForIO(const boost::shared_ptr<QvStaff>& spStaff);
  void SortStaves_ByTime();
  boost::shared_ptr<QvStaff> Get_spStaffRef(unsigned zi);
  // The staff of the type last made the target; the first of the type until one was.
  boost::shared_ptr<QvStaff> Get_spLastStaff(qvStaffType eType);
  void Set_spLastStaff(qvStaffType eType, const boost::shared_ptr<QvStaff>& spStaff);
  // Treble Clef first, then by kind; staves of one kind keep their order.
  void SortStaves_ByType();
  void SetChildren_spStaffGroup(const boost::shared_ptr<QvStaffGroup>& spGroup);
  void OnChildStaffChanged() {}
  // "Treble Clef, 6-String Guitar Tab".
  std::wstring Get_wszStaves();
  bool Get_bHasClonedChildren();
  bool Get_fBeatBoxBBox(double&, double&, double&) { return false; }
  // The group is the one at its notation's active index.
  bool Get_bActiveStaffGroup();
  // After a score was copied: the group refers to the copies of the source group's staves that
  // the map gives (source staff to its copy).
  void Replace_spStaffRefs(const QvStaffGroup& source, const std::vector<std::pair<const QvItem*, boost::shared_ptr<QvStaff>>>& vCopies);

  // ---- Programs ----
  // General MIDI piano on the keyboard-chords track.
  void Gen_DefaultProgram();
  // The first program; a group that lost every program gets a default one first.
  boost::shared_ptr<QvProgram> Get_spProgram();
  boost::shared_ptr<QvProgram> Get_spProgram(unsigned zi);
  // Puts the program in place of the first one (the file reader's); nothing without programs.
  void Set_spProgram(const boost::shared_ptr<QvProgram>& spProgram);
  void Add_spProgram(const boost::shared_ptr<QvProgram>& spProgram);

  // ---- Identity and links ----
  std::wstring Get_wszUuid() const;
  // By the item base's id rule (QvItem::Set_uuid_FromText): false, the uuid kept, for a text that is
  // no uuid; a different uuid marks the item modified.
  bool Set_wszUuid(const std::wstring& wszUuid);
  boost::shared_ptr<QvStaffGroup> Get_spClone() const { return m_wpClone.lock(); }
  boost::shared_ptr<QvStaffGroup> Get_spCloneSource() const { return m_wpCloneSource.lock(); }
  void Set_spClone(const boost::shared_ptr<QvStaffGroup>& spClone);
  boost::shared_ptr<QvStaffGroup> Get_spThisStaffGroup();
  // The i-th pending staff uuid; "error" past the end.
  std::wstring Get_vwszStaves_OUT(unsigned zi) const;
  // Read from a file until the notation links them.
  std::vector<std::wstring> m_vwszPendingStaffUuids;
  std::wstring m_wszPendingCloneUuid;

private:
  void CopyFields(const QvStaffGroup& source);

  std::wstring m_wszName;
  qvInstrument m_eInstrument;
  bool m_bNodeOpen;
  QvItemVector m_vspStaffRefs;
  QvItemVector m_vspPrograms;
  boost::weak_ptr<QvStaffGroup> m_wpClone;
  boost::weak_ptr<QvStaffGroup> m_wpCloneSource;
  boost::uuids::uuid m_uuid;
  std::array<boost::weak_ptr<QvStaff>, 2> m_awpLastStaff;
  std::array<QvBBox, QV_ITEMBBOX_COUNT> m_bboxItem;
  boost::weak_ptr<QvItem> m_wpParentItem;
};
