// QvPoint: a point item of a scene (a marker, a snap target or a control point of a shape it
// indexes), with its position, two indexes, two parameters, type number and style; it draws as a
// dot of the shared point screen size, snaps, moves as one control point and has its inspector
// page. QvIOVertexList is the list of per-vertex I/O value items that points, curves, surfaces and
// meshes keep from their files.
// Implemented in GGEO_POINT.cpp.
#pragma once

#include <array>
#include <vector>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"

// The point's style; the numbers are stored, copied and saved, and no rule reads them. 8 is the
// style of new points, 2 that of points taken from a mesh's vertices.
enum qvPointStyle : int { QV_POINTSTYLE_MESHVERTEX = 2, QV_POINTSTYLE_DEFAULT = 8 };

// The I/O vertices an item was read with, in file order. The file service only adds them: the
// program writes none of its own.
class QvIOVertexList {
public:
  void Add(const boost::shared_ptr<QvIOVertex>& spIOVertex) {
    if (spIOVertex) m_vspIOVertices.push_back(spIOVertex);
  }
  unsigned Get_n() const { return static_cast<unsigned>(m_vspIOVertices.size()); }
  boost::shared_ptr<QvIOVertex> Get_sp(unsigned zi) const {
    return zi < m_vspIOVertices.size() ? m_vspIOVertices[zi] : nullptr;
  }
  void Clear() { m_vspIOVertices.clear(); }

private:
  std::vector<boost::shared_ptr<QvIOVertex>> m_vspIOVertices;
};

class QvPoint : public QvItem {
public:
  // A point at the origin: type 0, indexes 1 and 1, parameters 0, style 8, hint "Normal", the
  // colour index for new items.
  QvPoint();
  // At the position (single precision; a position off the origin marks the point modified).
  QvPoint(QvVector4f* pv, qvPointStyle eStyle);
  QvPoint(double x, double y, double z, qvPointStyle eStyle);
  // The values of the source as a fresh item; its name, flags, parent and I/O vertices are not copied.
  QvPoint(const QvPoint& source);
  QvPoint& operator=(const QvPoint& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  boost::shared_ptr<QvPoint> NewCopy();
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  // The values back to those of a new point; channels, I/O items, parent and flags stay.
  void Reset();
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  std::vector<boost::shared_ptr<QvGeoChannel>>* Get_pvspGeoChannels() override { return &m_vspGeoChannels; }
  QvBBox* Get_pbbox(qvItemBBox eBox) override;
  // Marks the parent too when marked modified (and the modified flag is in use).
  void Set_bModified(bool bModified) override;

  // One point. The plain setters store single precision; the item accessors with indexes and a
  // domain store the doubles as passed. The change test compares what is passed with what is
  // stored; a change marks the point modified.
  using QvItem::Get_vVertex;
  using QvItem::Set_vVertex;
  int Get_xpts() override { return 1; }
  int Get_ypts() override { return 1; }
  QvVector4f Get_vVertex() const { return QvVector4f(m_vPos.m_fX, m_vPos.m_fY, m_vPos.m_fZ, 1.0); }
  void Get_vVertex(double* px, double* py, double* pz) const;
  void Set_vVertex(QvVector4f* v);
  void Set_vVertex(double x, double y, double z);
  void Get_vVertex(QvVector4f* v, int i, int j, qvPtDomain eDomain) override;
  void Set_vVertex(QvVector4f* v, int i, int j, qvPtDomain eDomain) override;

  const std::array<int, 2>& Get_nIndexes() const { return m_anIndexes; }
  void Get_nIndexes(unsigned* pi, unsigned* pj) const;
  void Set_nIndexes(unsigned i, unsigned j);
  const std::array<double, 2>& Get_fParams() const { return m_afParams; }
  void Get_fParams(double* pu, double* pw) const;
  void Set_fParams(double u, double w);
  bool Get_bBackfacing(QvVector4f*) const { return false; }

  // ---- In the scene ----
  void ContributeToBBox(QvBBox* pBBox) override;
  void Transform(QvMatrix4f* m) override;
  void Transform(QvVector4f* v, qvTransform eTransform) override;
  void Collect(QvVector4f* pv, QvMatrix4f* pm) override;
  void Restore(int i, int j, QvVector4f* pv, QvMatrix4f* pm) override;
  bool MoveCoincidentCtl(QvVector4f* pvFrom, QvVector4f* pvTo) override;
  bool GetSnappedPoint(QvVector4f* pv, int x0, int y0, int x1, int y1, double* pfBest, QvVector4f* pvSnapped,
                       boost::shared_ptr<QvItem>* pspSnapped, int* pziSnapped) override;
  void CollectSnappedPoint(int zi, QvVector4f* pv) override;
  // A dot of twice the point screen size in the item's colour (the pick colour when picking, the
  // selection colour when selected or drawn as selected); a selected point adds its cross. A
  // frozen point is not picked but in the Nodes mode.
  bool Draw_GL(qvGeoDrawMode eMode, bool bFlag, QvPARENT_DRAW_STRUCT* pParent, int iFlag) override;

  // ---- Inspector page "Main" ----
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefresh, bool bSpare,
                               bool bFromPanel) override;

  unsigned Get_nIOVertices() override { return m_ioVertices.Get_n(); }
  boost::shared_ptr<QvIOVertex> Get_spIOVertex(unsigned zi) override { return m_ioVertices.Get_sp(zi); }
  void Add_spIOVertex_ForRead(boost::shared_ptr<QvIOVertex> spIOVertex) override { m_ioVertices.Add(spIOVertex); }
  void Clear_spIOVertices() override { m_ioVertices.Clear(); }

  int m_iPointType;
  qvPointStyle m_ePointStyle;
  std::array<int, 2> m_anIndexes;
  QvVector4f m_vPos;
  std::array<double, 2> m_afParams;

private:
  void CopyValues(const QvPoint& source);
  // Stores the position as given; marks the point modified.
  void StorePos(double x, double y, double z);

  QvIOVertexList m_ioVertices;
  std::vector<boost::shared_ptr<QvGeoChannel>> m_vspGeoChannels;
  boost::weak_ptr<QvItem> m_wpParentItem;
  std::array<QvBBox, QV_ITEMBBOX_COUNT> m_bboxes;
};
