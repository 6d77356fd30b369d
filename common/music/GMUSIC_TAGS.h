// QvTags: an item's tag entries, seven lists of texts, one per tag kind, with a current kind and
// the active entry of that kind. Projects, media entries and song sections carry them.
#pragma once

#include <array>
#include <string>
#include <vector>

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
  // One entry, the text, of kind Tag, which is current and active.
  explicit QvTags(const wchar_t* wszText);
  QvTags(const QvTags& source);
  QvTags& operator=(const QvTags& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }

  unsigned Get_nTagEntries(qvTagKind eKind) const;
  // Empty for an index past the kind's entries.
  std::wstring Get_wszTagEntry(qvTagKind eKind, unsigned zi) const;
  void Add_wszTagEntry(qvTagKind eKind, const std::wstring& wszEntry);
  std::wstring Get_wszActiveTagEntry() const;
  // The kind's non-empty entries joined by ",".
  std::wstring Get_wszTagEntrySum(qvTagKind eKind) const;
  // Replaces the kind's entries with those of such a text (its non-empty parts between commas).
  void Set_wszTagEntrySum(qvTagKind eKind, const std::wstring& wszSum);

  std::array<std::vector<std::wstring>, QV_TAGKIND_COUNT> m_avwszEntries;
  int m_eCurrentKind;
  int m_ziActiveEntry;

private:
  boost::weak_ptr<QvItem> m_wpParentItem;
};
