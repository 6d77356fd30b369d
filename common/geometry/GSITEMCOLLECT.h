// The item collection: one item standing for a whole multiple selection, so that the inspector,
// the context menu and the commands treat several items like one. It looks at a vector of items
// that belongs to somebody else (the core's selection) and never owns them.
#pragma once

#include "geometry/GSITEM.h"

// Item type 40 "Collection".
class QvItemCollection : public QvItem {
public:
  QvItemCollection();
  explicit QvItemCollection(QvItemVector* pvspItems);
  // A fresh item (new serial, no copied base state) with the source's colour index and vector.
  QvItemCollection(const QvItemCollection& source);
  // The colour index and the vector only.
  QvItemCollection& operator=(const QvItemCollection& source);
  // The items are not touched.
  ~QvItemCollection() override;

  // True when every item has the kind of the first; the common kind (that of the first item, -1
  // for an empty vector) goes to piType when given. Empty entries are skipped. Needs the vector.
  bool Get_bAllSameType(int* piType);

  // ---- Overrides of the item interface --------------------------------------------------------
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  // False for an empty source; true without change for an item that is not a collection.
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  void ContributeToBBox(QvBBox* pBBox) override;
  void Transform(QvMatrix4f* m) override;
  void Transform(QvVector4f* v, qvTransform eTransform) override;
  // When every item has one kind, the kind's own pages (filled from the first item); otherwise
  // the base page of the first item, titled for several items.
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  // The edit goes to every item; with bRefill the sheet is refilled once afterwards.
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefill, bool bSpare,
                               bool bFromPanel) override;
  // The context menu is that of the items' kind when they share one; there is none otherwise.
  bool Get_bContextExist() override;
  void Get_wszContextEntries(std::vector<std::wstring>& vwszEntries, unsigned& ziSelected) override;
  void Set_ziSelContextEntry(unsigned zi) override;
  using QvItem::Draw_GL;
  bool Draw_GL(qvGeoDrawMode eMode, bool bFlag, QvPARENT_DRAW_STRUCT* pParent, int iFlag) override;
  void Collect(QvVector4f* pv, QvMatrix4f* pm) override;
  void Restore(int i, int j, QvVector4f* pv, QvMatrix4f* pm) override;
  bool MoveCoincidentCtl(QvVector4f* pvFrom, QvVector4f* pvTo) override;
  bool GetSnappedPoint(QvVector4f* pv, int i0, int i1, int i2, int i3, double* pf, QvVector4f* pvSnapped,
                       boost::shared_ptr<QvItem>* pspItem, int* pi) override;
  void CollectSnappedPoint(int i, QvVector4f* pv) override;
  // The first item's box; null without a first item.
  QvBBox* Get_pbbox(qvItemBBox eKind) override;

  // ---- Appended to the item interface ---------------------------------------------------------
  // A copy as Get_spNewCopy makes it, owned by the caller.
  virtual QvItemCollection* NewCopy();

  // Never owned; null until the core points the collection at its selection.
  QvItemVector* m_pvspItems;

private:
  // The first non-empty item; empty without the vector or without items.
  boost::shared_ptr<QvItem> Get_spFirstItem();
  // The vector is set and all its items share one kind.
  bool Get_bUniform();
};
