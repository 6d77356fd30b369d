// QvClip: a clip shows one media entry of the project (or none, when unassigned); QvSnippet: a
// project's snippet item. Both are small owned items of the document.
#pragma once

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

  // Empty when the clip is unassigned.
  boost::shared_ptr<QvMediaEntry> m_spMediaEntry;

private:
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
