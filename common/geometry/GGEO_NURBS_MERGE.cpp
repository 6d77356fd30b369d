// Two surfaces sharing an edge merged into one: the edge is found by matching corner control
// points within a tolerance; the first surface is copied so that its shared edge comes last in
// the direction of merging, and the second from its shared edge on, laid along the first's edge
// the way its matched corners say. Only control points are carried over.
#include "geometry/GGEO_NURBS.h"
#include "geometry/GSITEM_MAKE.h"

#include <cstdlib>
#include <utility>

namespace {

const qvPtDomain qvDomain0 = static_cast<qvPtDomain>(0);

QvVector4f Vertex(QvNuSurf& s, int i, int j) {
  QvVector4f v;
  s.Get_vVertex(&v, i, j, qvDomain0);
  return v;
}

double Dist3(const QvVector4f& a, const QvVector4f& b) { return (a - b).Get_fLength(); }

int Step(int from, int to) { return to > from ? 1 : -1; }

}  // namespace

QV_SURF_MERGE_STRUCT::QV_SURF_MERGE_STRUCT(double fTolerance) : m_fTolerance(fTolerance) {}

QV_SURF_MERGE_STRUCT& QV_SURF_MERGE_STRUCT::operator=(const QV_SURF_MERGE_STRUCT& src) {
  if (this == &src) return *this;
  m_fTolerance = src.m_fTolerance;
  m_iFrom1_u = src.m_iFrom1_u, m_iFrom1_w = src.m_iFrom1_w, m_iTo1_u = src.m_iTo1_u, m_iTo1_w = src.m_iTo1_w;
  m_iFrom2_u = src.m_iFrom2_u, m_iFrom2_w = src.m_iFrom2_w, m_iTo2_u = src.m_iTo2_u, m_iTo2_w = src.m_iTo2_w;
  m_iEdgeDir1 = src.m_iEdgeDir1;
  m_iEdgeDir2 = src.m_iEdgeDir2;
  m_iDstFirst1_u = src.m_iDstFirst1_u, m_iDstFirst1_w = src.m_iDstFirst1_w;
  m_iDstLast1_u = src.m_iDstLast1_u, m_iDstLast1_w = src.m_iDstLast1_w;
  m_iDstFirst2_u = src.m_iDstFirst2_u, m_iDstFirst2_w = src.m_iDstFirst2_w;
  m_iDstLast2_u = src.m_iDstLast2_u, m_iDstLast2_w = src.m_iDstLast2_w;
  m_nMerged_u = src.m_nMerged_u;
  m_nMerged_w = src.m_nMerged_w;
  m_bReverse2 = src.m_bReverse2;
  m_spSurf1 = src.m_spSurf1;
  m_spSurf2 = src.m_spSurf2;
  return *this;
}

bool QV_SURF_MERGE_STRUCT::Init(boost::shared_ptr<QvNuSurf> s1, boost::shared_ptr<QvNuSurf> s2) {
  if (!s1 || !s2) return false;
  const int N1 = s1->m_npts, M1 = s1->m_mpts, N2 = s2->m_npts, M2 = s2->m_mpts;
  if (N1 < 1 || M1 < 1 || N2 < 1 || M2 < 1) return false;
  const int aCorner1[4][2] = {{1, 1}, {N1, 1}, {N1, M1}, {1, M1}};
  const int aCorner2[4][2] = {{1, 1}, {N2, 1}, {N2, M2}, {1, M2}};
  QvVector4f A[4], B[4];
  for (int c = 0; c < 4; ++c) {
    A[c] = Vertex(*s1, aCorner1[c][0], aCorner1[c][1]);
    B[c] = Vertex(*s2, aCorner2[c][0], aCorner2[c][1]);
  }
  bool F[4] = {}, G[4] = {};
  int nMatches = 0;
  for (int a = 0; a < 4; ++a)
    for (int b = 0; b < 4; ++b)
      if (Dist3(A[a], B[b]) <= m_fTolerance) {
        F[a] = G[b] = true;
        if (++nMatches == 2) break;
      }
  if (nMatches < 2) return false;
  // Surface 1, copied so that its shared edge comes last.
  if (F[0] && F[1])
    m_iFrom1_u = 1, m_iFrom1_w = M1, m_iTo1_u = N1, m_iTo1_w = 1, m_iEdgeDir1 = 1;
  else if (F[0] && F[3])
    m_iFrom1_u = N1, m_iFrom1_w = M1, m_iTo1_u = 1, m_iTo1_w = 1, m_iEdgeDir1 = 0;
  else if (F[1] && F[2])
    m_iFrom1_u = 1, m_iFrom1_w = 1, m_iTo1_u = N1, m_iTo1_w = M1, m_iEdgeDir1 = 0;
  else if (F[3] && F[2])
    m_iFrom1_u = N1, m_iFrom1_w = 1, m_iTo1_u = 1, m_iTo1_w = M1, m_iEdgeDir1 = 1;
  else
    return false;
  // Surface 2, copied from its shared edge on.
  if (G[0] && G[1])
    m_iFrom2_u = N2, m_iFrom2_w = 1, m_iTo2_u = 1, m_iTo2_w = M2, m_iEdgeDir2 = 1;
  else if (G[0] && G[3])
    m_iFrom2_u = 1, m_iFrom2_w = 1, m_iTo2_u = N2, m_iTo2_w = M2, m_iEdgeDir2 = 0;
  else if (G[1] && G[2])
    m_iFrom2_u = N2, m_iFrom2_w = M2, m_iTo2_u = 1, m_iTo2_w = 1, m_iEdgeDir2 = 0;
  else if (G[3] && G[2])
    m_iFrom2_u = 1, m_iFrom2_w = M2, m_iTo2_u = N2, m_iTo2_w = 1, m_iEdgeDir2 = 1;
  else
    return false;
  // The shared edges must hold as many points, or the second grid would be read past its end.
  const int nEdge1 = m_iEdgeDir1 == 0 ? M1 : N1, nEdge2 = m_iEdgeDir2 == 0 ? M2 : N2;
  const int nDepth2 = m_iEdgeDir2 == 0 ? N2 : M2;
  if (nEdge1 != nEdge2) return false;
  // Which way surface 2 lies along the edge: by the corners that actually met, not their numbers.
  const QvVector4f vFirst1 = m_iEdgeDir1 == 0 ? Vertex(*s1, m_iTo1_u, m_iFrom1_w) : Vertex(*s1, m_iFrom1_u, m_iTo1_w);
  const QvVector4f vStart2 = Vertex(*s2, m_iFrom2_u, m_iFrom2_w);
  const QvVector4f vEnd2 = m_iEdgeDir2 == 0 ? Vertex(*s2, m_iFrom2_u, m_iTo2_w) : Vertex(*s2, m_iTo2_u, m_iFrom2_w);
  m_bReverse2 = Dist3(vFirst1, vEnd2) < Dist3(vFirst1, vStart2);
  m_iDstFirst1_u = 1, m_iDstFirst1_w = 1, m_iDstLast1_u = N1, m_iDstLast1_w = M1;
  if (m_iEdgeDir1 == 0) {
    m_nMerged_u = N1 + nDepth2 - 1, m_nMerged_w = M1;
    m_iDstFirst2_u = N1, m_iDstFirst2_w = 1, m_iDstLast2_u = m_nMerged_u, m_iDstLast2_w = M1;
  } else {
    m_nMerged_u = N1, m_nMerged_w = M1 + nDepth2 - 1;
    m_iDstFirst2_u = 1, m_iDstFirst2_w = M1, m_iDstLast2_u = N1, m_iDstLast2_w = m_nMerged_w;
  }
  if (m_nMerged_u < 4 || m_nMerged_w < 4) return false;
  m_spSurf1 = s1;
  m_spSurf2 = s2;
  return true;
}

bool QV_SURF_MERGE_STRUCT::Def_MergedSurface(boost::shared_ptr<QvNuSurf> merged) {
  if (!merged || !m_spSurf1 || !m_spSurf2) return false;
  if (merged->m_npts != m_nMerged_u || merged->m_mpts != m_nMerged_w) return false;
  const int su1 = Step(m_iFrom1_u, m_iTo1_u), sw1 = Step(m_iFrom1_w, m_iTo1_w);
  int iu = m_iFrom1_u;
  for (int u = m_iDstFirst1_u; u <= m_iDstLast1_u; ++u, iu += su1) {
    int iw = m_iFrom1_w;
    for (int w = m_iDstFirst1_w; w <= m_iDstLast1_w; ++w, iw += sw1) {
      QvVector4f v = Vertex(*m_spSurf1, iu, iw);
      merged->Set_vVertex(&v, u, w, qvDomain0);
    }
  }
  // Surface 2 by depth from its edge (a) and place along it (b); the target follows surface 1's
  // direction of merging, so that an edge along u on one and along w on the other still meet.
  const bool bDepthU = m_iEdgeDir2 == 0;
  const int nDepth = bDepthU ? std::abs(m_iTo2_u - m_iFrom2_u) + 1 : std::abs(m_iTo2_w - m_iFrom2_w) + 1;
  const int nAlong = bDepthU ? std::abs(m_iTo2_w - m_iFrom2_w) + 1 : std::abs(m_iTo2_u - m_iFrom2_u) + 1;
  int aFrom = bDepthU ? m_iFrom2_u : m_iFrom2_w, aTo = bDepthU ? m_iTo2_u : m_iTo2_w;
  int bFrom = bDepthU ? m_iFrom2_w : m_iFrom2_u, bTo = bDepthU ? m_iTo2_w : m_iTo2_u;
  if (m_bReverse2) std::swap(bFrom, bTo);
  const int sa = Step(aFrom, aTo), sb = Step(bFrom, bTo);
  for (int a = 0; a < nDepth; ++a)
    for (int b = 0; b < nAlong; ++b) {
      const int ia = aFrom + a * sa, ib = bFrom + b * sb;
      QvVector4f v = bDepthU ? Vertex(*m_spSurf2, ia, ib) : Vertex(*m_spSurf2, ib, ia);
      if (m_iEdgeDir1 == 0)
        merged->Set_vVertex(&v, m_iDstFirst2_u + a, 1 + b, qvDomain0);
      else
        merged->Set_vVertex(&v, 1 + b, m_iDstFirst2_w + a, qvDomain0);
    }
  return true;
}

boost::shared_ptr<QvNuSurf> QvNuSurf::Merge(boost::shared_ptr<QvNuSurf> s1, boost::shared_ptr<QvNuSurf> s2) {
  QV_SURF_MERGE_STRUCT record(0.1);
  if (!s1 || !s2 || !record.Init(s1, s2)) return {};
  const boost::shared_ptr<QvNuSurf> spMerged = Make<QvNuSurf>(record.m_nMerged_u, record.m_nMerged_w);
  if (!record.Def_MergedSurface(spMerged)) return {};
  return spMerged;
}
