// QvNuCurve and QvNuSurf: the NURBS curve and surface items of a scene in their first form, which
// keeps the header and the tables the files carry (control vertices, weights, knots and, for the
// curve, knot vertices). Init sizes the tables from the header and refuses a negative count or a
// table beyond QV_NURBS_MAX_ENTRIES, leaving the item empty; every indexed access checks its
// table. Fitting, trimming and drawing arrive with the NURBS modelling.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/GGEO_POINT.h"
#include "geometry/GSITEM.h"

// How the knots are spaced; the numbers are carried unchanged until the modelling names them.
enum qvKnotType : int;

// The most entries one table of a curve or surface may hold (vertices u × w for a surface).
constexpr std::int64_t QV_NURBS_MAX_ENTRIES = std::int64_t(1) << 20;

class QvNuCurve : public QvItem {
public:
  QvNuCurve();
  QvNuCurve(const QvNuCurve& source);
  QvNuCurve& operator=(const QvNuCurve& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  std::vector<boost::shared_ptr<QvGeoChannel>>* Get_pvspGeoChannels() override { return &m_vspGeoChannels; }

  // The header and tables of npts vertices and weights and nknots knots and knot vertices; with
  // bInitKnots the weights become 1 and the knots open uniform for the order. False, the curve
  // empty (no tables, counts 0), for a negative count or a table beyond the bound.
  bool Init(qvColorIndex eColorIndex, int k, int npts, int nknots, int p1, qvKnotType eKnotType, bool bRational,
            bool bInitKnots);

  // Control vertex i (1 to npts); an index outside leaves the vector or the table untouched.
  using QvItem::Get_vVertex;
  using QvItem::Set_vVertex;
  int Get_xpts() override { return m_npts; }
  void Get_vVertex(QvVector4f* v, int i, int j, qvPtDomain eDomain) override;
  void Set_vVertex(QvVector4f* v, int i, int j, qvPtDomain eDomain) override;
  // Weight and knot i (1-based); false, nothing stored, outside the table.
  bool Get_fWeight(int i, double* pf) const;
  bool Set_fWeight(int i, double f);
  bool Get_fKnot(int i, double* pf) const;
  bool Set_fKnot(int i, double f);
  // Knot vertex i (1 to nknots); bTransformed is not used by this form (the vector is stored as
  // given). False outside the table.
  bool Get_vKnotVertex(int i, QvVector4f* pv) const;
  bool Set_vKnotVertex(const QvVector4f& v, int i, bool bTransformed);

  unsigned Get_nIOVertices() override { return m_ioVertices.Get_n(); }
  boost::shared_ptr<QvIOVertex> Get_spIOVertex(unsigned zi) override { return m_ioVertices.Get_sp(zi); }
  void Add_spIOVertex_ForRead(boost::shared_ptr<QvIOVertex> spIOVertex) override { m_ioVertices.Add(spIOVertex); }
  void Clear_spIOVertices() override { m_ioVertices.Clear(); }

  int m_k;
  int m_npts;
  int m_nknots;
  int m_p1;
  qvKnotType m_eKnotType;
  bool m_bRational;
  int m_iShape;

private:
  void CopyValues(const QvNuCurve& source);

  std::vector<double> m_vfVertices;      // 4 a vertex
  std::vector<double> m_vfWeights;       // 1 a vertex
  std::vector<double> m_vfKnots;         // 1 a knot
  std::vector<double> m_vfKnotVertices;  // 4 a knot
  QvIOVertexList m_ioVertices;
  std::vector<boost::shared_ptr<QvGeoChannel>> m_vspGeoChannels;
  boost::weak_ptr<QvItem> m_wpParentItem;
};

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
