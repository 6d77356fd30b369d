// QvTags: an item's tag entries, seven lists of texts, one per tag kind, with an active kind and
// the active entry of that kind, which its inspector page edits. Projects, media entries and song
// sections carry them; QvDemoStep and QvDemoTask are the same list under their own item types.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"

// The lower-case names make the "tags_..." attributes of the tags element.
enum qvTagKind : int {
  QV_TAGKIND_AUTHOR = 0,
  QV_TAGKIND_ABOUT = 1,
  QV_TAGKIND_COMMENT = 2,
  QV_TAGKIND_INFLUENCE = 3,
  QV_TAGKIND_ARRANGEMENT = 4,
  QV_TAGKIND_TAG = 5,
  QV_TAGKIND_VIDEO = 6,
  QV_TAGKIND_COUNT = 7
};

class QvTags : public QvItem {
public:
  // With a text, one entry of kind Tag holding it (the list is then marked modified); none for null.
  explicit QvTags(const wchar_t* wszText);
  // The entries, the active kind and index; not the parent nor the item base.
  QvTags(const QvTags& source);
  QvTags& operator=(const QvTags& source);

  // "Author", "About", "Comment", "Influence", "Arrangement", "Tag", "Video"; empty outside.
  static std::wstring Get_wszTagKindName(qvTagKind eKind);

  // Empties every kind; a text (not null) becomes the one Tag entry; Tag and index 0 active.
  void Reset(const wchar_t* wszText, boost::shared_ptr<QvItem> spParent);
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  // The owner is held weakly: it owns the list.
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override;
  bool Get_bParentSelected() override;

  unsigned Get_nTagEntries(qvTagKind eKind) const;
  // Empty for an index outside the kind's entries.
  std::wstring Get_wszTagEntry(qvTagKind eKind, int zi) const;
  void Add_wszTagEntry(qvTagKind eKind, const std::wstring& wszEntry);
  std::wstring Get_wszActiveTagEntry() const;
  // Replaces the active entry's text; nothing while the active index names no entry.
  void Set_wszActiveTagEntry(const std::wstring& wszText);
  // Removes the first entry of the kind equal to the text; the active index is then kept within
  // the active kind's entries (-1 when it has none). False, nothing changed, when none is equal.
  bool TagEntry_Delete(const std::wstring& wszText, qvTagKind eKind);
  // Whether an entry equals the text, in the kind or, with bAllKinds, in any kind.
  bool SearchTags(const std::wstring& wszText, qvTagKind eKind, bool bAllKinds) const;
  // The kind's non-empty entries, each but the one at index 0 after a ",": the joined form.
  std::wstring Get_wszTagEntrySum(qvTagKind eKind) const;
  // Replaces the kind's entries with the non-empty parts of a joined form between commas; neither
  // marks the list modified nor moves the active kind or index.
  void Set_wszTagEntrySum(qvTagKind eKind, const std::wstring& wszSum);

  // Always "tags"; the name never changes.
  std::wstring Get_wszName() override { return L"tags"; }
  void Set_wszName(const wchar_t*) override {}
  bool Draw_GL(float, float, float, float, bool, float, QvSliderData*) override { return true; }
  bool OnHitBBox(float, float, qvMouseAction) override { return false; }
  void Draw_Screen_HitBBox() override;
  QvBBox* Get_pbbox(qvItemBBox eKind) override;
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  // The page "Main": the kind, the entry, its text, "Add" and "Delete".
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bSpare,
                               bool bFromPanel) override;

  // Holders, readers and the project's page append entries and move the active kind and index
  // directly, then mark the list modified.
  std::array<std::vector<std::wstring>, QV_TAGKIND_COUNT> m_vwszTagEntries;
  qvTagKind m_eActiveTagKind;
  // -1 once a delete emptied the active kind; may lie past the end after the kind changed.
  int m_ziActiveTagEntry;

protected:
  // The same list under another item type (the demo steps and tasks).
  QvTags(qvItemType eType, const wchar_t* wszText);
  QvTags(qvItemType eType, const QvTags& source);

private:
  boost::weak_ptr<QvItem> m_wpParentItem;
  std::array<QvBBox, QV_ITEMBBOX_COUNT> m_bbox;
};

// The tag list under item type 137; nothing in the program makes one yet.
class QvDemoStep : public QvTags {
public:
  explicit QvDemoStep(const wchar_t* wszText = nullptr) : QvTags(QV_ITEMTYPE_DEMO_STEP, wszText) {}
  QvDemoStep(const QvDemoStep& source) : QvTags(QV_ITEMTYPE_DEMO_STEP, source) {}
  QvDemoStep& operator=(const QvDemoStep& source) = default;
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
};

// The tag list under item type 138, whose reset also resets its beat values.
class QvDemoTask : public QvTags {
public:
  explicit QvDemoTask(const wchar_t* wszText = nullptr);
  QvDemoTask(const QvDemoTask& source) : QvTags(QV_ITEMTYPE_DEMO_TASK, source) {}
  QvDemoTask& operator=(const QvDemoTask& source) = default;
  void Reset(const wchar_t* wszText, boost::shared_ptr<QvItem> spParent);
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
};
