// QvNotation with its staff groups and staves: the notation media item and its containers. This
// first form keeps the notation's five lists, the active staff group, the default staves and the
// lookup of items by id; layout and engraving arrive with the notation model.
#pragma once

#include <array>
#include <map>
#include <string>

#include "geometry/GROOT_UTILS.h"
#include "geometry/GSITEM.h"
#include "music/GMUSIC_UTILS_SEQ.h"

class QvNote;
class QvNoteGroup;

// A staff: one clef or tablature line. It owns its notes and its note groups; a group refers to
// notes of its staff.
class QvStaff : public QvItem {
public:
  explicit QvStaff(qvStaff eStaff);
  QvStaff(const QvStaff& source);
  QvStaff& operator=(const QvStaff& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  qvStaff Get_eStaff() override { return m_eStaff; }
  void Set_eStaff(qvStaff eStaff) override;
  boost::shared_ptr<QvNotation> Get_spParentNotation() override { return m_wpParentNotation.lock(); }
  void Set_spParentNotation(boost::shared_ptr<QvNotation> spParent) override { m_wpParentNotation = spParent; }
  unsigned Get_nRoots() override { return 1; }
  unsigned Get_nItems(unsigned ziRoot) override { return ziRoot == 0 ? static_cast<unsigned>(m_vspNoteGroups.size()) : 0; }
  boost::shared_ptr<QvItem> Get_spItem(unsigned ziRoot, unsigned zi) override;
  QvItemVector* Get_pvspItems(unsigned ziRoot) override { return ziRoot == 0 ? &m_vspNoteGroups : nullptr; }
  bool Get_bEmptyItems(unsigned ziRoot) override { return Get_nItems(ziRoot) == 0; }
  void UpdateChildrenIds() override;

  void Add_spNoteGroup(boost::shared_ptr<QvNoteGroup> spGroup);
  // The staff becomes the note's parent and gives it its staff kind.
  void Add_spNote(const boost::shared_ptr<QvNote>& spNote);
  unsigned Get_nNotes() const { return static_cast<unsigned>(m_vspNotes.size()); }
  qvKeySignature Get_eKeySignature() const { return m_eKeySignature; }
  void Set_eKeySignature(qvKeySignature eKey);
  // Before a file is read into the staff: its notes and note groups go.
  void Clear_ForIO() {
    m_vspNoteGroups.clear();
    m_vspNotes.clear();
  }
  // The note group, or a note inside one, that the id names; empty for none.
  boost::shared_ptr<QvItem> Get_spIdOwner(const QvId& id);

private:
  qvStaff m_eStaff;
  qvKeySignature m_eKeySignature;
  QvItemVector m_vspNoteGroups;
  QvItemVector m_vspNotes;
  boost::weak_ptr<QvNotation> m_wpParentNotation;
};

// A staff group: the staves shown together (a grand staff, or a staff with its tablature). It
// refers to staves of its notation by position.
class QvStaffGroup : public QvItem {
public:
  QvStaffGroup();
  QvStaffGroup(const QvStaffGroup& source) = default;
  QvStaffGroup& operator=(const QvStaffGroup& source) = default;

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  boost::shared_ptr<QvNotation> Get_spParentNotation() override { return m_wpParentNotation.lock(); }
  void Set_spParentNotation(boost::shared_ptr<QvNotation> spParent) override { m_wpParentNotation = spParent; }

  // Positions of the group's staves in the notation's staff list.
  std::vector<unsigned> m_vziStaves;

private:
  boost::weak_ptr<QvNotation> m_wpParentNotation;
};

// The cursor that marks the insertion point of note entry on a staff group.
class QvStaffCursor : public QvItem {
public:
  QvStaffCursor();
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
};

class QvNotation : public QvItem {
public:
  explicit QvNotation(const wchar_t* wszName);
  // Children are copied list by list.
  QvNotation(const QvNotation& source);
  QvNotation& operator=(const QvNotation& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  std::wstring Get_wszName() override { return m_wszName; }
  void Set_wszName(const wchar_t* wszName) override { m_wszName = wszName ? wszName : L""; }
  boost::shared_ptr<QvMediaEntry> Get_spAssociatedMediaEntry() override { return m_wpMediaEntry.lock(); }
  void Set_spAssociatedMediaEntry(boost::shared_ptr<QvMediaEntry> spEntry) override { m_wpMediaEntry = spEntry; }
  // The library that files it, held weakly.
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }

  unsigned Get_nRoots() override { return QV_NOTAROOT_COUNT; }
  unsigned Get_nItems(unsigned ziRoot) override;
  boost::shared_ptr<QvItem> Get_spItem(unsigned ziRoot, unsigned zi) override;
  QvItemVector* Get_pvspItems(unsigned ziRoot) override;
  bool Get_bEmptyItems(unsigned ziRoot) override;
  // Links every child to the notation and lets staves relink their note groups.
  void UpdateChildrenIds() override;

  // Files the item in the list of its kind (staves, automatic notations, cursors, staff groups).
  void Add(boost::shared_ptr<QvItem> spItem);
  // Before a file is read into the notation: every list is emptied, so the file alone says what
  // the notation holds.
  void Clear_ForIO();
  // Clears the modified flag of the notation and of every item below it.
  void Reset_bModified();
  // The default staff group (treble and bass staff) with its staves and a staff cursor; nothing
  // when the notation already has staves.
  void Init_DefaultStaves();
  // The staff group at the index, or empty.
  boost::shared_ptr<QvStaffGroup> Get_spStaffGroup(unsigned zi);
  unsigned Get_ziActiveStaffGroup() const { return m_ziActiveStaffGroup; }
  void Set_ziActiveStaffGroup(unsigned zi) { m_ziActiveStaffGroup = zi; }
  boost::shared_ptr<QvStaff> Get_spStaff(unsigned zi);
  // The item inside the notation (staves, groups, cursors, note groups, notes) that the id names.
  // With a path, the notation's own levels are appended on success only.
  boost::shared_ptr<QvItem> Get_spIdOwner(const QvId& id, std::wstring* pwszPath);

  // The score's keyed texts (TITLE, COMPOSER ... COMMENTS, as the metadata sheet edits them), in
  // key order; a changed text marks the notation modified.
  unsigned Get_nMetadata() override { return static_cast<unsigned>(m_mMetadata.size()); }
  bool Get_wszMetadata(unsigned zi, std::wstring& wszKey, std::wstring& wszValue) override;
  bool Get_wszMetadata(const wchar_t* wszKey, std::wstring& wszValue) override;
  void Set_wszMetadata(const wchar_t* wszKey, const wchar_t* wszValue) override;
  using QvItem::Get_wszMetadata_Enum;
  using QvItem::Set_wszMetadata_Enum;

  std::array<QvItemVector, QV_NOTAROOT_COUNT> m_avspRoots;

private:
  std::wstring m_wszName;
  unsigned m_ziActiveStaffGroup;
  std::map<std::wstring, std::wstring> m_mMetadata;
  boost::weak_ptr<QvMediaEntry> m_wpMediaEntry;
  boost::weak_ptr<QvItem> m_wpParentItem;
};
