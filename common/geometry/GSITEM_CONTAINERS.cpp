// The container operations every item class and the edit commands use on vectors and lists of
// items (insert, copy, delete, remove, replace, find, look up, reorder, sort), and the navigation
// from an item to its siblings, its ancestors, the scene above it, its slide and its connector.
// None of them set parent links, ids or parent containers: the owners renumber afterwards.
//
// Sections:
// ---- Insertion ----
// ---- Copying and deleting ----
// ---- Removing, replacing, finding ----
// ---- Look-ups ----
// ---- Reordering ----
// ---- Tree navigation ----
// ---- Connector dependence ----
#include "geometry/GSITEM.h"

#include "basics/QvSystemLog.h"
#include "geometry/GSITEM_HOST.h"

#include <boost/algorithm/string/case_conv.hpp>

#include <algorithm>
#include <locale>
#include <map>

namespace {

// Bound on upward walks, so that a parent cycle left by a faulty owner cannot hang the program.
constexpr unsigned s_nMaxTreeDepth = 4096;

bool InsideContainer(int iPosition, const QvItemVector* pvspItems) {
  return iPosition >= 0 && static_cast<std::size_t>(iPosition) < pvspItems->size();
}

}  // namespace

// ---- Insertion ----------------------------------------------------------------------------------

// Every occurrence of the existing item gets a copy of the new item beside it.
bool QvItem::Insert(QvItemVector* pvspItems, boost::shared_ptr<QvItem> spExisting, boost::shared_ptr<QvItem> spNew,
                    bool bAfter) {
  if (!pvspItems) return false;
  QvItemVector vspScratch;
  vspScratch.reserve(pvspItems->size() + 1);
  bool bFound = false;
  for (const boost::shared_ptr<QvItem>& spEntry : *pvspItems) {
    const bool bMatch = spEntry == spExisting;
    bFound = bFound || bMatch;
    if (bMatch && !bAfter) vspScratch.push_back(spNew);
    vspScratch.push_back(spEntry);
    if (bMatch && bAfter) vspScratch.push_back(spNew);
  }
  if (!bFound) return false;
  pvspItems->swap(vspScratch);
  return true;
}

// Position 0 places the new item second: insertion goes after the entry at the position.
bool QvItem::Insert(boost::shared_ptr<QvItem> spNew, qvItemType eType, QvItemVector* pvspItems, int iPosition) {
  if (!pvspItems) return false;
  switch (eType) {
    case QV_ITEMTYPE_MEDIA_ENTRY:
      // Media entries are only ever placed after an existing one; there is no appending.
      if (!InsideContainer(iPosition, pvspItems)) {
        QvSystemLog::Warning(L"Media entry not inserted: position outside the list");
        return false;
      }
      return Insert(pvspItems, (*pvspItems)[iPosition], spNew, true);
    case QV_ITEMTYPE_KEYFRAME:
    case QV_ITEMTYPE_PROJECT:
    case QV_ITEMTYPE_TRACK:
    case QV_ITEMTYPE_REGION:
    case QV_ITEMTYPE_NOTE:
    case QV_ITEMTYPE_VOXLINE:
    case QV_ITEMTYPE_SECTION:
    case QV_ITEMTYPE_CHANGE:
      if (InsideContainer(iPosition, pvspItems)) return Insert(pvspItems, (*pvspItems)[iPosition], spNew, true);
      pvspItems->push_back(spNew);
      return true;
    case QV_ITEMTYPE_CHORD:
    case QV_ITEMTYPE_DRUMS:
    case QV_ITEMTYPE_MELODY:
      if (InsideContainer(iPosition, pvspItems)) (*pvspItems)[iPosition] = spNew;
      return true;
    default:
      return true;
  }
}

// ---- Copying and deleting -----------------------------------------------------------------------
// With the channel flag, each copy also gets copies of its source's animation channels, bound to
// the copy; the source keeps its own.

QvItemVector* QvItem::CopyItem(QvItemVector* pvspSource, QvItemVector* pvspTarget, bool bClear, bool bChannels) {
  if (!pvspSource || !pvspTarget) return pvspSource;
  if (bClear && !pvspTarget->empty()) DeleteAll(pvspTarget, true);
  for (const boost::shared_ptr<QvItem>& spItem : *pvspSource) {
    if (!spItem) continue;
    const boost::shared_ptr<QvItem> spCopy = spItem->Get_spNewCopy();
    if (!spCopy) continue;
    pvspTarget->push_back(spCopy);
    if (bChannels) GeoChannels_Copy(spItem, spCopy);
  }
  return pvspSource;
}

void QvItem::CopyItem(QvItemList* plspSource, QvItemVector* pvspTarget, bool bClear, bool bChannels) {
  if (!plspSource || !pvspTarget) return;
  if (bClear && !pvspTarget->empty()) DeleteAll(pvspTarget, true);
  for (const boost::shared_ptr<QvItem>& spItem : *plspSource) {
    if (!spItem) continue;
    const boost::shared_ptr<QvItem> spCopy = spItem->Get_spNewCopy();
    if (!spCopy) continue;
    pvspTarget->push_back(spCopy);
    if (bChannels) GeoChannels_Copy(spItem, spCopy);
  }
}

void QvItem::CopyItem(QvItemList* plspSource, QvItemList* plspTarget, bool bClear, bool bChannels) {
  if (!plspSource || !plspTarget) return;
  if (bClear && !plspTarget->empty()) DeleteAll(plspTarget, true);
  for (const boost::shared_ptr<QvItem>& spItem : *plspSource) {
    if (!spItem) continue;
    const boost::shared_ptr<QvItem> spCopy = spItem->Get_spNewCopy();
    if (!spCopy) continue;
    plspTarget->push_back(spCopy);
    if (bChannels) GeoChannels_Copy(spItem, spCopy);
  }
}

// Source and target keep the same positions: an empty source entry gives an empty target entry.
void QvItem::CopyItem_AllowingNIL(QvItemVector* pvspSource, QvItemVector* pvspTarget, bool bClear) {
  if (!pvspSource || !pvspTarget) return;
  if (bClear && !pvspTarget->empty()) DeleteAll(pvspTarget, true);
  for (const boost::shared_ptr<QvItem>& spItem : *pvspSource)
    pvspTarget->push_back(spItem ? spItem->Get_spNewCopy() : boost::shared_ptr<QvItem>());
}

// With reset, entries are emptied one by one from the front first, so an item destroyed during
// the pass finds the entries already released empty rather than dangling.
void QvItem::DeleteAll(QvItemVector* pvspItems, bool bReset) {
  if (!pvspItems) return;
  if (bReset)
    for (std::size_t i = 0; i < pvspItems->size(); ++i) (*pvspItems)[i].reset();
  pvspItems->clear();
}

void QvItem::DeleteAll(QvItemList* plspItems, bool bReset) {
  if (!plspItems) return;
  if (bReset)
    for (boost::shared_ptr<QvItem>& spItem : *plspItems) spItem.reset();
  plspItems->clear();
}

// ---- Removing, replacing, finding ---------------------------------------------------------------

void QvItem::Remove_spItem(boost::shared_ptr<QvItem> spItem, QvItemVector* pvspItems) {
  if (!pvspItems) return;
  const QvItemVector::iterator it = std::find(pvspItems->begin(), pvspItems->end(), spItem);
  if (it != pvspItems->end()) pvspItems->erase(it);
}

void QvItem::Remove_spItem(boost::shared_ptr<QvItem> spItem, QvItemList* plspItems) {
  if (!plspItems) return;
  plspItems->remove(spItem);
}

void QvItem::ReplaceItem(QvItemVector* pvspItems, boost::shared_ptr<QvItem> spOld, boost::shared_ptr<QvItem> spNew) {
  if (!pvspItems) return;
  std::replace(pvspItems->begin(), pvspItems->end(), spOld, spNew);
}

bool QvItem::Find_spItem(boost::shared_ptr<QvItem> spItem, QvItemVector* pvspItems) {
  if (!pvspItems) return false;
  return std::find(pvspItems->begin(), pvspItems->end(), spItem) != pvspItems->end();
}

// ---- Look-ups -----------------------------------------------------------------------------------

boost::shared_ptr<QvItem> QvItem::Get_spItemById(QvItemList* plspItems, const QvId& id) {
  if (!plspItems) return {};
  for (const boost::shared_ptr<QvItem>& spItem : *plspItems)
    if (spItem && spItem->m_id == id) return spItem;
  return {};
}

// Names compare without regard to letter case here; the exact test is Get_bItemNameExist.
boost::shared_ptr<QvItem> QvItem::Get_spItemByName(QvItemList* plspItems, const wchar_t* wszName) {
  if (!plspItems || !wszName) return {};
  const std::locale loc;
  const std::wstring wszWanted = boost::algorithm::to_lower_copy(std::wstring(wszName), loc);
  for (const boost::shared_ptr<QvItem>& spItem : *plspItems)
    if (spItem && boost::algorithm::to_lower_copy(spItem->Get_wszName(), loc) == wszWanted) return spItem;
  return {};
}

// Counting from 1.
boost::shared_ptr<QvItem> QvItem::Get_spItemByIndex(QvItemList* plspItems, int n) {
  if (!plspItems || n < 1 || static_cast<std::size_t>(n) > plspItems->size()) return {};
  QvItemList::iterator it = plspItems->begin();
  std::advance(it, n - 1);
  return *it;
}

bool QvItem::Get_ziIndexInContainer(boost::shared_ptr<QvItem> spItem, QvItemVector* pvspItems, int* pzi) {
  if (!spItem || !pvspItems || !pzi) return false;
  const QvItemVector::iterator it = std::find(pvspItems->begin(), pvspItems->end(), spItem);
  if (it == pvspItems->end()) return false;
  *pzi = static_cast<int>(it - pvspItems->begin());
  return true;
}

// Without a container, 0; an item its container does not hold sits one past the end.
int QvItem::Get_ziIndexInContainer() {
  if (!m_pvpParentContainer) return 0;
  const QvItemVector& v = *m_pvpParentContainer;
  for (std::size_t i = 0; i < v.size(); ++i)
    if (v[i].get() == this) return static_cast<int>(i);
  return static_cast<int>(v.size());
}

// ---- Reordering ---------------------------------------------------------------------------------

// Drawing order: the last entry is drawn on top. Keys are positions; the moved item's key is
// pushed past its neighbour by half steps, or past both ends. An equal key replaces the earlier
// entry, so an item held twice keeps one entry when it goes to the front or the back.
bool QvItem::ArrangeItem(qvDrawingArrange eArrange, boost::shared_ptr<QvItem> spItem, QvItemVector* pvspItems) {
  if (!pvspItems) return false;
  std::map<float, boost::shared_ptr<QvItem>> mapOrdered;
  const std::size_t n = pvspItems->size();
  for (std::size_t i = 0; i < n; ++i) {
    const boost::shared_ptr<QvItem>& spEntry = (*pvspItems)[i];
    if (!spEntry) continue;
    float fKey = static_cast<float>(i);
    if (spEntry == spItem) {
      switch (static_cast<int>(eArrange)) {
        case 0: fKey = static_cast<float>(n); break;  // Bring to Front
        case 1: fKey = static_cast<float>(i) + 1.5f; break;  // Bring Forward
        case 2: fKey = static_cast<float>(i) - 1.5f; break;  // Send Backward
        case 3: fKey = -1.0f; break;  // Send to Back
        default: break;
      }
    }
    mapOrdered[fKey] = spEntry;
  }
  pvspItems->clear();
  for (const auto& entry : mapOrdered) pvspItems->push_back(entry.second);
  return true;
}

// Stable in both directions: an equal Time keeps the previous relative order. Empty entries have
// no Time; they keep their relative order after the sorted items.
void QvItem::SortItemsByfBeats(bool bDescending, QvItemVector* pvspItems) {
  if (!pvspItems) return;
  std::multimap<double, boost::shared_ptr<QvItem>> mapOrdered;
  QvItemVector vspEmpty;
  for (const boost::shared_ptr<QvItem>& spItem : *pvspItems) {
    if (!spItem) {
      vspEmpty.push_back(spItem);
      continue;
    }
    const double fTime = spItem->m_fBeat[QV_ITEMBEAT_TIME];
    mapOrdered.insert(std::make_pair(bDescending ? -fTime : fTime, spItem));
  }
  pvspItems->clear();
  for (const auto& entry : mapOrdered) pvspItems->push_back(entry.second);
  pvspItems->insert(pvspItems->end(), vspEmpty.begin(), vspEmpty.end());
}

// ---- Tree navigation ----------------------------------------------------------------------------

boost::shared_ptr<QvItem> QvItem::Get_spSiblingItem(qvSibling eSibling) {
  QvItemVector* pv = Get_pvpParentContainer();
  if (!pv || pv->empty()) return {};
  const int i = Get_ziIndexInContainer();
  const int n = static_cast<int>(pv->size());
  switch (eSibling) {
    case QV_SIBLING_PREVIOUS: return (i >= 1 && i - 1 < n) ? (*pv)[i - 1] : boost::shared_ptr<QvItem>();
    case QV_SIBLING_NEXT: return (i + 1 < n) ? (*pv)[i + 1] : boost::shared_ptr<QvItem>();
    case QV_SIBLING_FIRST: return pv->front();
    case QV_SIBLING_LAST: return pv->back();
    default: return {};
  }
}

// The ancestor that picking selects instead of a deep part: the first slide, notation or canvas
// above, or the highest item below a top geometry, climbing through child geometries. A walk that
// reaches an item whose parent is neither ends at that item.
boost::shared_ptr<QvItem> QvItem::Get_spHighestParentItem() {
  boost::shared_ptr<QvItem> spCurrent = Get_spParentItem();
  for (unsigned nStep = 0; spCurrent && nStep < s_nMaxTreeDepth; ++nStep) {
    const qvItemType eType = spCurrent->m_id.m_eType;
    if (eType == QV_ITEMTYPE_SLIDE || eType == QV_ITEMTYPE_NOTATION || eType == QV_ITEMTYPE_CANVAS) return spCurrent;
    const boost::shared_ptr<QvItem> spParent = spCurrent->Get_spParentItem();
    if (!spParent || spParent->m_id.m_eType != QV_ITEMTYPE_GEOMETRY || spParent->Get_bTopGeometry()) return spCurrent;
    spCurrent = spParent;
  }
  return spCurrent;
}

boost::shared_ptr<QvItem> QvItem::Get_spParentGeometryItem() {
  boost::shared_ptr<QvItem> spParent = Get_spParentItem();
  if (spParent && spParent->m_id.m_eType == QV_ITEMTYPE_GEOMETRY) return spParent;
  return {};
}

boost::shared_ptr<QvItem> QvItem::Get_spTopGeometryItem() {
  if (m_id.m_eType == QV_ITEMTYPE_GEOMETRY && Get_bTopGeometry()) return weak_from_this().lock();
  boost::shared_ptr<QvItem> spGeometry = Get_spParentGeometryItem();
  for (unsigned nStep = 0; spGeometry && nStep < s_nMaxTreeDepth; ++nStep) {
    if (spGeometry->Get_bTopGeometry()) return spGeometry;
    spGeometry = spGeometry->Get_spParentGeometryItem();
  }
  return {};
}

boost::shared_ptr<QvTexShape> QvItem::Get_spParentGeometryTexShape() {
  const boost::shared_ptr<QvItem> spGeometry = Get_spParentGeometryItem();
  return spGeometry ? spGeometry->Get_spTexShape() : boost::shared_ptr<QvTexShape>();
}

// Media roots belong to the slide being built, else to their media entry's slide, else to the
// target slide; a slide belongs to itself; every other kind to the slide stored with it.
boost::shared_ptr<QvSlide> QvItem::Get_spAssociatedSlide() {
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  switch (m_id.m_eType) {
    case QV_ITEMTYPE_GEOMETRY:
    case QV_ITEMTYPE_IMAGE:
    case QV_ITEMTYPE_MOVIE:
    case QV_ITEMTYPE_NOTATION:
    case QV_ITEMTYPE_AUDIO:
    case QV_ITEMTYPE_MIDI: {
      if (const boost::shared_ptr<QvSlide> spBeingCreated = spHost->Get_spSlideBeingCreated()) return spBeingCreated;
      const boost::shared_ptr<QvItem> spEntry = spHost->Get_spMediaEntryItem(Get_spAssociatedMediaEntry());
      if (spEntry && spEntry.get() != this)
        if (const boost::shared_ptr<QvSlide> spEntrySlide = spEntry->Get_spAssociatedSlide()) return spEntrySlide;
      return spHost->Get_spTargetSlide();
    }
    case QV_ITEMTYPE_SLIDE:
      return spHost->Get_spItemSlide(weak_from_this().lock());
    default:
      return Links().m_spAssociatedSlide.lock();
  }
}

// ---- Connector dependence -----------------------------------------------------------------------

bool QvItem::Get_bConnectorDependant() { return Links().m_spConnector && static_cast<int>(Get_eDegree()) == 0; }

bool QvItem::Get_bConnectorDependantAndAssigned() {
  if (!Get_bConnectorDependant()) return false;
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  if (!spHost->Get_bConnectorActive(Links().m_spConnector)) return false;
  const boost::shared_ptr<QvItem> spConnector = spHost->Get_spConnectorItem(Links().m_spConnector);
  return spConnector && static_cast<int>(spConnector->Get_eCachedDegree()) != 0;
}

qvDegree QvItem::Get_eCachedDegree() {
  const qvDegree eDegree = Get_eDegree();
  if (static_cast<int>(eDegree) != 0 || !Links().m_spConnector) return eDegree;
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  if (!spHost->Get_bConnectorActive(Links().m_spConnector)) return eDegree;
  const boost::shared_ptr<QvItem> spConnector = spHost->Get_spConnectorItem(Links().m_spConnector);
  return (spConnector && spConnector.get() != this) ? spConnector->Get_eCachedDegree() : eDegree;
}
