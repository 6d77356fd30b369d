// The modeller's one tessellator: a NURBS surface sampled on a regular grid of its parameters into
// a quad mesh with vertex normals and texture coordinates, through the surface's Bezier patches
// (one patch look-up and one patch evaluation a vertex, never a full NURBS evaluation).
#include "geometry/GGEO_MODELER.h"

#include <vector>

#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_NURBS.h"
#include "geometry/GGEO_POLYMESH.h"
#include "geometry/GSITEM_MAKE.h"

namespace {

double LastKnot(const QvVectorEf& vKnots) { return vKnots.size() > 0 ? vKnots[vKnots.size() - 1] : 0.0; }

// The point and normal of the surface at (u, w); both stay zero where no patch holds the parameters.
void EvaluateAt(const QvNuSurf& surf, double u, double w, QvVector4f* pPt, QvVector4f* pNormal) {
  int iu = 0, iw = 0;
  double s = 0.0, t = 0.0;
  if (!surf.NURBS_To_Subpatch(u, w, &iu, &iw, &s, &t)) return;
  const QvBezPatch* pPatch = surf.m_ApproxData.ZeroGet(iu, iw);
  if (pPatch) pPatch->GetBezNormalPt(s, t, pNormal, pPt, nullptr, nullptr);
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
  const double stepU = lastU / static_cast<double>(nU - 1), stepW = lastW / static_cast<double>(nW - 1);
  QvVector4f vPrevNormal(0.0, 0.0, 0.0, 0.0);
  std::vector<unsigned long> vGrid(static_cast<std::size_t>(nU * nW));
  double w = 0.0;
  for (long j = 0; j < nW; ++j, w += stepW) {
    const double fW = j == nW - 1 ? lastW : w;
    double u = 0.0;
    for (long i = 0; i < nU; ++i, u += stepU) {
      const double fU = i == nU - 1 ? lastU : u;
      QvVector4f vPt(0.0, 0.0, 0.0), vNormal(0.0, 0.0, 0.0, 0.0);
      EvaluateAt(*spSurf, fU, fW, &vPt, &vNormal);
      // A vanishing normal (a pole, a collapsed edge) repeats the one made just before.
      if (vNormal.m_fX == 0.0 && vNormal.m_fY == 0.0 && vNormal.m_fZ == 0.0)
        vNormal = vPrevNormal;
      else
        vPrevNormal = vNormal;
      const long k = 1 + j * nU + i;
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
