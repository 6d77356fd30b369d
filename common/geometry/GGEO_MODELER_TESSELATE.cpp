// The modeller's one tessellator: a NURBS surface sampled on a regular grid of its parameters into
// a quad mesh with vertex normals and texture coordinates, through the surface's Bezier patches
// (one patch look-up and one patch evaluation a vertex, never a full NURBS evaluation).
#include "geometry/GGEO_MODELER.h"

#include <cmath>
#include <vector>

#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_NURBS.h"
#include "geometry/GGEO_POLYMESH.h"
#include "geometry/GSITEM_MAKE.h"

namespace {

double LastKnot(const QvVectorEf& vKnots) { return vKnots.size() > 0 ? vKnots[vKnots.size() - 1] : 0.0; }

// Where each sample of one direction falls: its patch (column or row, from 0) and its local
// parameter there, as QvNuSurf::NURBS_To_Subpatch maps it (an inner border falls in the earlier
// span with local parameter 1), found once for the whole row or column rather than per vertex.
// The sample also keeps the cubic Bernstein polynomials and their derivatives at its local
// parameter, so that each vertex is one sum over its patch's 16 control points.
struct QvSpanSample {
  int i = 0;
  double l = 0.0;
  bool bFound = false;
  double b[4] = {}, db[4] = {};
};

void SetBernstein(QvSpanSample& sample) {
  const double t = sample.l, s = 1.0 - t;
  sample.b[0] = s * s * s;
  sample.b[1] = 3.0 * t * s * s;
  sample.b[2] = 3.0 * t * t * s;
  sample.b[3] = t * t * t;
  sample.db[0] = -3.0 * s * s;
  sample.db[1] = 3.0 * s * s - 6.0 * t * s;
  sample.db[2] = 6.0 * t * s - 3.0 * t * t;
  sample.db[3] = 3.0 * t * t;
}

// The patch's point and unit normal (tangent u × tangent w; zero where it vanishes) at the two
// samples: what QvBezPatch::GetBezNormalPt gives, with the bases computed once a column and a row
// and one square root a vertex, which keeps a slab's mesh within its time.
void EvaluatePatch(const QvBezPatch& patch, const QvSpanSample& su, const QvSpanSample& sw, QvVector4f* pPt,
                   QvVector4f* pNormal) {
  // Sums held in named scalars: kept in registers, not stored back on every term.
  double px = 0, py = 0, pz = 0, ux = 0, uy = 0, uz = 0, wx = 0, wy = 0, wz = 0;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      const double fP = su.b[i] * sw.b[j], fU = su.db[i] * sw.b[j], fW = su.b[i] * sw.db[j];
      const float* p = patch.m_fCtlPts[i][j];
      const double x = p[0], y = p[1], z = p[2];
      px += fP * x, py += fP * y, pz += fP * z;
      ux += fU * x, uy += fU * y, uz += fU * z;
      wx += fW * x, wy += fW * y, wz += fW * z;
    }
  const double P[3] = {px, py, pz};
  double N[3] = {uy * wz - uz * wy, uz * wx - ux * wz, ux * wy - uy * wx};
  const double fLength = std::sqrt(N[0] * N[0] + N[1] * N[1] + N[2] * N[2]);
  if (fLength > 0.0)
    for (double& f : N) f /= fLength;
  pPt->Set(P[0], P[1], P[2], 1.0);
  pNormal->Set(N[0], N[1], N[2], 0.0);
}

std::vector<QvSpanSample> SpanSamples(const QvVectorEf& vKnots, const std::vector<double>& vfParams) {
  std::vector<double> vDistinct;
  for (int q = 0; q < vKnots.size(); ++q)
    if (vDistinct.empty() || vKnots[q] != vDistinct.back()) vDistinct.push_back(vKnots[q]);
  std::vector<QvSpanSample> v(vfParams.size());
  for (std::size_t k = 0; k < vfParams.size(); ++k) {
    const double t = vfParams[k];
    for (std::size_t s = 0; s + 1 < vDistinct.size(); ++s)
      if (vDistinct[s] <= t && t <= vDistinct[s + 1]) {
        v[k].i = static_cast<int>(s);
        v[k].l = (t - vDistinct[s]) / (vDistinct[s + 1] - vDistinct[s]);
        v[k].bFound = true;
        SetBernstein(v[k]);
        break;
      }
  }
  return v;
}

// The n sample parameters from 0 by steps of last / (n − 1), the last exactly at the last knot.
std::vector<double> SampleParams(double fLast, long n) {
  std::vector<double> v(static_cast<std::size_t>(n));
  const double fStep = fLast / static_cast<double>(n - 1);
  double t = 0.0;
  for (long i = 0; i < n; ++i, t += fStep) v[static_cast<std::size_t>(i)] = i == n - 1 ? fLast : t;
  return v;
}

}  // namespace

boost::shared_ptr<QvItem> QvGeoModeler::GenExtract_SurfacePolyMesh(boost::shared_ptr<QvNuSurf> spSurf, int nDensityU,
                                                                   int nDensityW, qvPolygon, qvNormal, bool bWrap,
                                                                   boost::shared_ptr<QvGeometry> spGeometry) {
  if (!spSurf) return {};
  // A density below 1 would sample no column and divide by zero below.
  const int a = nDensityU < 1 ? 1 : nDensityU, b = nDensityW < 1 ? 1 : nDensityW;
  const int xpts = spSurf->m_npts, ypts = spSurf->m_mpts;
  const long nU = static_cast<long>(a) * xpts, nW = static_cast<long>(b) * ypts;
  if (nU < 2 || nW < 2 || nU * nW > QV_POLYMESH_MAX_ENTRIES) return {};
  const boost::shared_ptr<QvPolyMesh> spMesh =
      Make<QvPolyMesh>(QV_POLYGON_QUADS, QV_NORMAL_VERTEX, static_cast<unsigned long>(nU * nW),
                       static_cast<unsigned long>((nU - 1) * (nW - 1)), false, true);
  if (spMesh->Get_nVertices() != nU * nW) return {};
  spMesh->m_eColorIndex = QvItem::m_systemInfo.m_eNewItemColor;
  spMesh->Set_GridDescription(static_cast<unsigned>(nU), static_cast<unsigned>(nW), xpts, ypts);
  spSurf->Set_bApproxUpdateFlag(true);
  spSurf->UpdateApproxData();

  const double lastU = LastKnot(spSurf->m_vKnots_u), lastW = LastKnot(spSurf->m_vKnots_w);
  const std::vector<double> vfU = SampleParams(lastU, nU), vfW = SampleParams(lastW, nW);
  const std::vector<QvSpanSample> vSpansU = SpanSamples(spSurf->m_vKnots_u, vfU);
  const std::vector<QvSpanSample> vSpansW = SpanSamples(spSurf->m_vKnots_w, vfW);
  QvVector4f vPrevNormal(0.0, 0.0, 0.0, 0.0);
  std::vector<unsigned long> vGrid(static_cast<std::size_t>(nU * nW));
  for (long j = 0; j < nW; ++j) {
    const QvSpanSample& sw = vSpansW[static_cast<std::size_t>(j)];
    for (long i = 0; i < nU; ++i) {
      const QvSpanSample& su = vSpansU[static_cast<std::size_t>(i)];
      QvVector4f vPt(0.0, 0.0, 0.0), vNormal(0.0, 0.0, 0.0, 0.0);
      // No patch for the parameters: the vertex stays at the origin.
      if (su.bFound && sw.bFound)
        if (const QvBezPatch* pPatch = spSurf->m_ApproxData.ZeroGet(su.i, sw.i))
          EvaluatePatch(*pPatch, su, sw, &vPt, &vNormal);
      // A vanishing normal (a pole, a collapsed edge) repeats the one made just before.
      if (vNormal.m_fX == 0.0 && vNormal.m_fY == 0.0 && vNormal.m_fZ == 0.0)
        vNormal = vPrevNormal;
      else
        vPrevNormal = vNormal;
      const long k = 1 + j * nU + i;
      const double fU = vfU[static_cast<std::size_t>(i)], fW = vfW[static_cast<std::size_t>(j)];
      spMesh->Set_vVertex(vPt.m_fX, vPt.m_fY, vPt.m_fZ, static_cast<unsigned long>(k));
      spMesh->Set_vNormal(static_cast<int>(k), vNormal);
      spMesh->Set_fTexCoords(static_cast<int>(k), lastU != 0.0 ? fU / lastU : 0.0, lastW != 0.0 ? fW / lastW : 0.0);
      vGrid[static_cast<std::size_t>(j * nU + i)] = static_cast<unsigned long>(k - 1);
    }
  }
  for (long j = 0; j + 1 < nW; ++j)
    for (long i = 0; i + 1 < nU; ++i) {
      const unsigned long aQuad[4] = {vGrid[static_cast<std::size_t>(j * nU + i)], vGrid[static_cast<std::size_t>(j * nU + i + 1)],
                                      vGrid[static_cast<std::size_t>((j + 1) * nU + i + 1)],
                                      vGrid[static_cast<std::size_t>((j + 1) * nU + i)]};
      spMesh->Set_ulFace(static_cast<int>(1 + j * (nU - 1) + i), aQuad);
    }
  if (bWrap) {
    const boost::shared_ptr<QvGeometry> spWrap =
        Make<QvGeometry>(L"MeshModel", QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_KEYBOARD, 0u);
    spWrap->Add(spMesh, true);
    if (spGeometry) spGeometry->Add(spWrap, true);
    return spWrap;
  }
  if (spGeometry) spGeometry->Add(spMesh, true);
  return spMesh;
}
