// Control references: QvCtlReference points at one editable vertex of another item (a point's
// position, a curve's or surface's control point, a mesh vertex) and reads, writes or moves it in
// the item's own or in world coordinates (through the item's context matrix) without knowing the
// item's class; QvCtlReferenceGroup is the named scene item that lists them and shows them in the
// inspector. A reference keeps its item alive.
// Implemented in GGEO_CTLREFERENCE.cpp.
#pragma once

#include <list>
#include <string>

#include "geometry/GSITEM.h"

class QvCtlReference;
using QvCtlReferenceList = std::list<boost::shared_ptr<QvCtlReference>>;

class QvCtlReference {
public:
  QvCtlReference() = default;
  QvCtlReference(const QvCtlReference&) = default;
  QvCtlReference& operator=(const QvCtlReference&) = default;
  virtual ~QvCtlReference() = default;
  virtual boost::shared_ptr<QvCtlReference> Get_spNewCopy();
  // A marker at the vertex (a sphere in Shaded mode, else a dot), with the axes when selected.
  virtual bool Draw_GL(qvGeoDrawMode eMode, bool bFlag, QvPARENT_DRAW_STRUCT* pParent, int iFlag);

  // The item pointer emptied, no matrix, indices 1, 1, 1, not selected; the identity stays.
  void Reset();
  // Refers to vertex (i, j) of the item; false for no item.
  bool Set(const boost::shared_ptr<QvItem>& spItem, QvMatrix4f* pMatrix, int i, int j, int k);
  // The vertex in the item's own coordinates, or in world coordinates through its context. False,
  // writing nothing, without an item or for an index outside the item's control points.
  bool GetReferencePos(QvVector4f* pv, bool bOwnCoordinates);
  // Writes the vertex; world coordinates go through the inverse of the item's context first.
  bool SetReferencePos(QvVector4f* pv, bool bOwnCoordinates);
  // The unit normal at the vertex in world coordinates (the x axis for items without normals).
  bool GetReferencePosNormal(QvVector4f* pv, bool bFlag1, bool bFlag2);
  // The vertex moved by the matrix in world coordinates.
  bool TransformReferencePos(QvMatrix4f* pm);

  const boost::shared_ptr<QvItem>& Get_spItem() const { return m_spItem; }

  // Releases every reference of the list (when asked) and empties it.
  static void DeleteAll(QvCtlReferenceList* plsp, bool bRelease);
  // Appends new copies of the source's references to the target, emptied first when asked.
  static void CopyItem(const QvCtlReferenceList* plspSource, QvCtlReferenceList* plspTarget, bool bClear);

  QvId m_id;
  boost::shared_ptr<QvItem> m_spItem;
  QvMatrix4f* m_pMatrix = nullptr;
  int m_i = 1;
  int m_j = 1;
  int m_k = 1;
  bool m_bSelected = false;
};

class QvCtlReferenceGroup : public QvItem {
public:
  // Named "CtlRef%02i" by the kind's name counter unless a name is given.
  explicit QvCtlReferenceGroup(const wchar_t* wszName = nullptr);
  // The source's name and selection, sharing its reference objects.
  QvCtlReferenceGroup(const QvCtlReferenceGroup& source);
  // The source's name and selection, with copies of its references.
  QvCtlReferenceGroup& operator=(const QvCtlReferenceGroup& source);
  ~QvCtlReferenceGroup() override;

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  std::wstring Get_wszName() override { return m_wszName; }
  void Set_wszName(const wchar_t* wszName) override { m_wszName = wszName ? wszName : L""; }

  void Add(const boost::shared_ptr<QvCtlReference>& spReference) {
    if (spReference) m_lspReferences.push_back(spReference);
  }
  QvCtlReferenceList& Get_lspReferences() { return m_lspReferences; }
  int Get_nTotal() const { return static_cast<int>(m_lspReferences.size()); }
  void RemoveAllItems();
  int Get_nSelected() const { return 0; }
  // The least and greatest i and j of the references; all 0 for an empty group.
  bool Get_MinMax_ijk(int* piMin, int* piMax, int* pjMin, int* pjMax) const;
  // "[imin,imax],[jmin,jmax]".
  std::string Get_szMinMax_ijk() const;
  std::string Get_szContent() const { return std::string(); }

  bool Draw_GL(qvGeoDrawMode eMode, bool bFlag, QvPARENT_DRAW_STRUCT* pParent, int iFlag) override;
  void ContributeToBBox(QvBBox*) override {}
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  void Collect(QvVector4f*, QvMatrix4f*) override {}
  bool MoveCoincidentCtl(QvVector4f*, QvVector4f*) override { return false; }
  bool GetSnappedPoint(QvVector4f*, int, int, int, int, double*, QvVector4f*, boost::shared_ptr<QvItem>*,
                       int*) override {
    return false;
  }
  void CollectSnappedPoint(int, QvVector4f*) override {}

  // Pages "Main" (name, "nselect:", "ntotal:", "Content:" with the index ranges, "Restore") and, in
  // design mode, "Design"; only the name is edited.
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefresh, bool bSpare,
                               bool bFromPanel) override;

private:
  std::wstring m_wszName;
  QvCtlReferenceList m_lspReferences;
};
