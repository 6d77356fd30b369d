// QvTrack: one lane of a slide's timeline that plays a media entry over its regions. A track
// registers itself as an observer of the entry it plays, so that deleting the entry can detach it.
#pragma once

#include <string>

#include "geometry/GSITEM.h"

class QvTrack : public QvItem {
public:
  QvTrack();
  // The regions are copied; the copy plays the same entry and registers with it.
  QvTrack(const QvTrack& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;

  // The entry the track plays. The track holds it weakly: the entry lists the track among its
  // observers, and the project owns the entry.
  boost::shared_ptr<QvMediaEntry> Get_spImageMediaEntry() override;
  // Leaves the observers of the previous entry and joins those of the new one.
  void Set_spImageMediaEntry(boost::shared_ptr<QvMediaEntry> spEntry, bool bFlag) override;

  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  unsigned Get_nRoots() override { return 1; }
  unsigned Get_nItems(unsigned ziRoot) override;
  boost::shared_ptr<QvItem> Get_spItem(unsigned ziRoot, unsigned zi) override;
  QvItemVector* Get_pvspItems(unsigned ziRoot) override;
  bool Get_bEmptyItems(unsigned ziRoot) override;
  void UpdateChildrenIds() override;

  // A region of the track by id; with a path, ",region=%i" is appended on success.
  boost::shared_ptr<QvItem> Get_spIdOwner(const QvId& id, std::wstring* pwszPath);

  QvItemVector m_vspRegions;

private:
  boost::weak_ptr<QvMediaEntry> m_wpMediaEntry;
  boost::weak_ptr<QvItem> m_wpParentItem;
};
