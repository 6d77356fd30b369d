// The item collection over a multiple selection: copying, and the inspector and context-menu
// operations passed to the items when they share one kind.
#include "geometry/GSITEMCOLLECT.h"

#include <boost/make_shared.hpp>

namespace {

// The colour the settings give new items.
constexpr qvColorIndex QV_COLORINDEX_NEWITEM = QV_COLORINDEX_RED;

}  // namespace

// Delegates with a null vector, a legal state: the methods below that read the items test for it
// first, directly or through Get_bUniform.
QvItemCollection::QvItemCollection() : QvItemCollection(nullptr) {}

QvItemCollection::QvItemCollection(QvItemVector* pvspItems)
    : QvItem(QV_ITEMTYPE_COLLECTION), m_pvspItems(pvspItems) {
  m_eColorIndex = QV_COLORINDEX_NEWITEM;
}

// The base is built fresh from the type tag, not copied from source, so only the colour and the
// vector pointer carry over. Both collections then refer to the same vector, and no item is
// cloned.
QvItemCollection::QvItemCollection(const QvItemCollection& source)
    : QvItem(QV_ITEMTYPE_COLLECTION), m_pvspItems(source.m_pvspItems) {
  m_eColorIndex = source.m_eColorIndex;
}

QvItemCollection& QvItemCollection::operator=(const QvItemCollection& source) {
  m_eColorIndex = source.m_eColorIndex;
  m_pvspItems = source.m_pvspItems;
  return *this;
}

QvItemCollection::~QvItemCollection() = default;

// Null slots are skipped, and -1 marks that no type has been seen yet. Types 3, null, 3, 5 return
// false with *piType = 3, the first type found. With no vector or no non-null item the result is
// true and *piType is -1.
bool QvItemCollection::Get_bAllSameType(int* piType) {
  int iType = -1;
  bool bSame = true;
  if (m_pvspItems) {
    for (const boost::shared_ptr<QvItem>& spItem : *m_pvspItems) {
      if (!spItem) continue;
      if (iType < 0) {
        iType = spItem->Get_eItemType();
      } else if (spItem->Get_eItemType() != iType) {
        bSame = false;
        break;
      }
    }
  }
  if (piType) *piType = iType;
  return bSame;
}

boost::shared_ptr<QvItem> QvItemCollection::Get_spFirstItem() {
  if (!m_pvspItems) return {};
  for (const boost::shared_ptr<QvItem>& spItem : *m_pvspItems)
    if (spItem) return spItem;
  return {};
}

// True also for a vector that is empty or holds only nulls, so callers that need an item must
// check Get_spFirstItem as well. A null vector gives false.
bool QvItemCollection::Get_bUniform() { return m_pvspItems && Get_bAllSameType(nullptr); }

// ---- Copying ------------------------------------------------------------------------------------

boost::shared_ptr<QvItem> QvItemCollection::Get_spNewCopy() { return boost::make_shared<QvItemCollection>(*this); }

// The caller owns the returned object and must delete it.
QvItemCollection* QvItemCollection::NewCopy() { return new QvItemCollection(*this); }

bool QvItemCollection::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  // This test must precede the downcast, which is valid only for a collection. Another kind leaves
  // this object unchanged yet still returns true; false means a null argument.
  if (spItem->Get_eItemType() != QV_ITEMTYPE_COLLECTION) return true;
  *this = static_cast<const QvItemCollection&>(*spItem);
  return true;
}

// ---- Geometry: a collection has none of its own ---------------------------------------------------

void QvItemCollection::ContributeToBBox(QvBBox*) {}
void QvItemCollection::Transform(QvMatrix4f*) {}
void QvItemCollection::Transform(QvVector4f*, qvTransform) {}
bool QvItemCollection::Draw_GL(qvGeoDrawMode, bool, QvPARENT_DRAW_STRUCT*, int) { return true; }
void QvItemCollection::Collect(QvVector4f*, QvMatrix4f*) {}
void QvItemCollection::Restore(int, int, QvVector4f*, QvMatrix4f*) {}
bool QvItemCollection::MoveCoincidentCtl(QvVector4f*, QvVector4f*) { return false; }
bool QvItemCollection::GetSnappedPoint(QvVector4f*, int, int, int, int, double*, QvVector4f*,
                                       boost::shared_ptr<QvItem>*, int*) {
  return false;
}
void QvItemCollection::CollectSnappedPoint(int, QvVector4f*) {}

// The box is the front item's own, not a union over the selection. Callers must be ready for
// nullptr.
QvBBox* QvItemCollection::Get_pbbox(qvItemBBox eKind) {
  if (!m_pvspItems || m_pvspItems->empty() || !m_pvspItems->front()) return nullptr;
  return m_pvspItems->front()->Get_pbbox(eKind);
}

// ---- Inspector ----------------------------------------------------------------------------------

bool QvItemCollection::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool) {
  const boost::shared_ptr<QvItem> spFirst = Get_spFirstItem();
  if (!spFirst || !spSheet) return true;
  // Only the first item fills the sheet, so the values shown are its own. A mixed selection uses
  // the qualified call, which bypasses virtual dispatch and yields just the base page common to
  // all kinds.
  if (Get_bUniform())
    spFirst->UpdateInspectorSheet(spSheet, true);
  else
    spFirst->QvItem::UpdateInspectorSheet(spSheet, true);
  return true;
}

bool QvItemCollection::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill,
                                               bool /*bSpare*/, bool bFromPanel) {
  if (!m_pvspItems) return true;
  const bool bUniform = Get_bUniform();
  for (const boost::shared_ptr<QvItem>& spItem : *m_pvspItems) {
    if (!spItem) continue;
    if (bUniform) {
      spItem->ApplyInspectorPageEntry(spSheet, ziPage, spEntry, bRefill, kSpareFlag, bFromPanel);
    } else {
      // The base page applies nothing; refilling per item would let each kind write its own
      // layout into the base page, and the collection refills once below anyway.
      spItem->QvItem::ApplyInspectorPageEntry(spSheet, ziPage, spEntry, kKeepSheet, kSpareFlag, bFromPanel);
    }
  }
  // Runs after the loop so that the sheet ends up showing the first item's state once every item
  // has taken the entry.
  if (bRefill && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}

// ---- Context menu -------------------------------------------------------------------------------

bool QvItemCollection::Get_bContextExist() {
  const boost::shared_ptr<QvItem> spFirst = Get_spFirstItem();
  return spFirst && Get_bUniform() ? spFirst->Get_bContextExist() : false;
}

// For a mixed or empty selection both outputs stay untouched, so the caller must initialise them.
void QvItemCollection::Get_wszContextEntries(std::vector<std::wstring>& vwszEntries, unsigned& ziSelected) {
  const boost::shared_ptr<QvItem> spFirst = Get_spFirstItem();
  if (spFirst && Get_bUniform()) spFirst->Get_wszContextEntries(vwszEntries, ziSelected);
}

void QvItemCollection::Set_ziSelContextEntry(unsigned zi) {
  // Also guards the dereference below, since Get_bUniform is false for a null vector. An entry
  // index is passed on only when the items share one kind.
  if (!Get_bUniform()) return;
  for (const boost::shared_ptr<QvItem>& spItem : *m_pvspItems)
    if (spItem) spItem->Set_ziSelContextEntry(zi);
}
