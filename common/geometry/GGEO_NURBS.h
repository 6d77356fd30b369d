// QvNuSurf: the NURBS surface item of a scene in its first form, which keeps the header and the
// tables the files carry (control vertices, weights, knots). Init sizes the tables from the header
// and refuses a negative count or a table beyond QV_NURBS_MAX_ENTRIES, leaving the item empty;
// every indexed access checks its table. The curve, QvNuCurve, is in GGEO_NUCURVE.h.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/GGEO_NUCURVE.h"
#include "geometry/GGEO_POINT.h"
#include "geometry/GSITEM.h"

class QvNuSurf : public QvItem {
public:
  QvNuSurf();
  QvNuSurf(const QvNuSurf& source);
  QvNuSurf& operator=(const QvNuSurf& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  std::vector<boost::shared_ptr<QvGeoChannel>>* Get_pvspGeoChannels() override { return &m_vspGeoChannels; }

  // The header, npts × mpts vertices and weights (npts rows, mpts columns) and the two knot lists;
  // with bInitKnots the weights become 1 and the knots open uniform. False, the surface empty, for
  // a negative count or a table beyond the bound.
  bool Init(qvColorIndex eColorIndex, int k, int l, int npts, int mpts, int nknots_u, int nknots_w, int p1, int p2,
            bool bRational, bool bTrim, bool bInitKnots);

  // Control vertex (i, j), i from 1 to npts, j from 1 to mpts; outside, nothing is read or stored.
  using QvItem::Get_vVertex;
  using QvItem::Set_vVertex;
  int Get_xpts() override { return m_npts; }
  int Get_ypts() override { return m_mpts; }
  void Get_vVertex(QvVector4f* v, int i, int j, qvPtDomain eDomain) override;
  void Set_vVertex(QvVector4f* v, int i, int j, qvPtDomain eDomain) override;
  bool Get_fWeight(int i, int j, double* pf) const;
  bool Set_fWeight(int i, int j, double f);
  // Knot i of the first direction (u) or the second (w), 1-based.
  bool Get_fKnot(bool bSecond, int i, double* pf) const;
  bool Set_fKnot(bool bSecond, int i, double f);

  unsigned Get_nIOVertices() override { return m_ioVertices.Get_n(); }
  boost::shared_ptr<QvIOVertex> Get_spIOVertex(unsigned zi) override { return m_ioVertices.Get_sp(zi); }
  void Add_spIOVertex_ForRead(boost::shared_ptr<QvIOVertex> spIOVertex) override { m_ioVertices.Add(spIOVertex); }
  void Clear_spIOVertices() override { m_ioVertices.Clear(); }

  int m_k;
  int m_l;
  int m_npts;
  int m_mpts;
  int m_nknots_u;
  int m_nknots_w;
  int m_p1;
  int m_p2;
  bool m_bRational;
  bool m_bTrim;
  int m_iShape;

private:
  void CopyValues(const QvNuSurf& source);
  // The offset of entry (i, j) in a table of npts × mpts, or -1 outside.
  std::int64_t Get_ziEntry(int i, int j) const;

  std::vector<double> m_vfVertices;  // 4 an entry, column j after column j - 1
  std::vector<double> m_vfWeights;
  std::vector<double> m_vfKnotsU;
  std::vector<double> m_vfKnotsW;
  QvIOVertexList m_ioVertices;
  std::vector<boost::shared_ptr<QvGeoChannel>> m_vspGeoChannels;
  boost::weak_ptr<QvItem> m_wpParentItem;
};
