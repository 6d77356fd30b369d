// QvClip: a clip shows one media entry of the project (or none, when unassigned); QvSnippet: a
// project's snippet item. Both are small owned items of the document.
#pragma once

#include <boost/uuid/uuid.hpp>

#include <string>

#include "geometry/GSITEM.h"

class QvClip : public QvItem {
public:
  explicit QvClip(boost::shared_ptr<QvMediaEntry> spMediaEntry = boost::shared_ptr<QvMediaEntry>());
  QvClip(const QvClip& source);
  QvClip& operator=(const QvClip& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }

  std::wstring Get_wszName() override { return m_wszName; }
  void Set_wszName(const wchar_t* wszName) override { m_wszName = wszName ? wszName : L""; }
  // The 36-character form.
  std::wstring Get_wszUuid() const;
  // By the item base's id rule (QvItem::Set_uuid_FromText): false, the uuid kept, for a text that is
  // no uuid; a different uuid marks the item modified.
  bool Set_wszUuid(const std::wstring& wszUuid);

  // Empty when the clip is unassigned.
  boost::shared_ptr<QvMediaEntry> m_spMediaEntry;
  // The part of the media the clip shows, as fractions of its length.
  double m_fStart = 0.0;
  double m_fEnd = 1.0;

private:
  std::wstring m_wszName;
  boost::uuids::uuid m_uuid;
  boost::weak_ptr<QvItem> m_wpParentItem;
};

class QvSnippet : public QvItem {
public:
  QvSnippet();
  QvSnippet(const QvSnippet& source);
  QvSnippet& operator=(const QvSnippet& source) = default;

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }

private:
  boost::weak_ptr<QvItem> m_wpParentItem;
};
