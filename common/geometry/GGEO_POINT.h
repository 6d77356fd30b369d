// QvPoint: a point item of a scene (a free point, or a control point of a shape it indexes), with
// its position, two indexes, two parameters, type number and style, and QvIOVertexList, the list of
// per-vertex I/O value items that points, curves, surfaces and meshes keep from their files. This
// first form keeps what the files carry; editing and drawing arrive with the patches.
#pragma once

#include <array>
#include <vector>

#include "geometry/GSITEM.h"

// The point's style; its numbers are carried unchanged until the patches give them names.
enum qvPointStyle : int;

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
  // A point at the origin, type 0, style 0, indexes 0, parameters 0.
  QvPoint();
  // The values of the source as a fresh item; its I/O vertices and channels are not copied.
  QvPoint(const QvPoint& source);
  QvPoint& operator=(const QvPoint& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  std::vector<boost::shared_ptr<QvGeoChannel>>* Get_pvspGeoChannels() override { return &m_vspGeoChannels; }

  // One point: the position, whatever the indexes.
  using QvItem::Get_vVertex;
  using QvItem::Set_vVertex;
  int Get_xpts() override { return 1; }
  void Get_vVertex(QvVector4f* v, int i, int j, qvPtDomain eDomain) override;
  // A position that differs in x, y or z is stored whole and marks the point.
  void Set_vVertex(QvVector4f* v, int i, int j, qvPtDomain eDomain) override;

  const std::array<int, 2>& Get_nIndexes() const { return m_anIndexes; }
  const std::array<double, 2>& Get_fParams() const { return m_afParams; }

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

  QvIOVertexList m_ioVertices;
  std::vector<boost::shared_ptr<QvGeoChannel>> m_vspGeoChannels;
  boost::weak_ptr<QvItem> m_wpParentItem;
};
