// Construction items taken from existing geometry: points at a mesh's vertices, points at a
// curve's or surface's control points or knots, and curves along a surface's control rows or
// knot iso-lines.
#include "geometry/GGEO_MODELER.h"

#include <vector>

#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_NUCURVE.h"
#include "geometry/GGEO_NURBS.h"
#include "geometry/GGEO_POINT.h"
#include "geometry/GGEO_POLYMESH.h"
#include "geometry/GSITEM_MAKE.h"

namespace {

constexpr qvPtDomain kExtractDomain = static_cast<qvPtDomain>(0);
constexpr int kMeshPointStyle = 2;
constexpr int kKnotPointStyle = 8;
// The most distinct knot values an iso-curve extraction takes per direction.
constexpr int kMaxIsoValues = 512;
// The extrude-history command of curves taken from a surface's rows.
constexpr int kExtractRowsCommand = 29;

boost::shared_ptr<QvPoint> NewExtractedPoint(QvVector4f v, int eStyle) {
  // v is the function's own copy, so the caller's point keeps its weight. The new point stands at
  // the stored x, y and z, whatever weight the control point had.
  v.m_fW = 1.0;
  return Make<QvPoint>(&v, static_cast<qvPointStyle>(eStyle));
}

// A knot value is taken when it differs from the last one taken, the first always.
std::vector<double> DistinctCurveKnots(const QvNuCurve& curve) {
  std::vector<double> v;
  // Knots 0, 0, 0, 0, 1, 2, 2, 2, 2 give 0, 1, 2. Only the last value taken is compared, so this
  // relies on repeated knots standing next to each other, as they do in a non-decreasing knot
  // vector. A knot that cannot be read is passed over.
  for (int i = 1; i <= curve.m_nknots; ++i) {
    double f = 0.0;
    if (!curve.Get_fKnot(i, &f)) continue;
    if (v.empty() || f != v.back()) v.push_back(f);
  }
  return v;
}

std::vector<double> DistinctSurfKnots(const QvNuSurf& surf, qvParamDir eDir, bool bIncreasingOnly) {
  std::vector<double> v;
  const int n = eDir == QV_PARAMDIR_U ? surf.m_nknots_u : surf.m_nknots_w;
  // Starting below zero lets a first knot of 0 pass the "above the last one" test. Only the
  // increasing mode uses this value; the other mode checks for an empty list instead.
  double fLast = -1.0;
  for (int i = 1; i <= n; ++i) {
    double f = 0.0;
    if (!surf.Get_fKnot(eDir != QV_PARAMDIR_U, i, &f)) continue;
    if (bIncreasingOnly) {
      // Iso-curves take single-precision values above the last one taken.
      const double fSingle = static_cast<double>(static_cast<float>(f));
      // Knots that differ only beyond single precision, such as 1.0 and 1.00000001, become equal
      // here and count once. This keeps two iso-curves from falling on the same line. Once the
      // limit is reached, further knots are passed over without an error.
      if (fSingle > fLast && static_cast<int>(v.size()) < kMaxIsoValues) {
        v.push_back(fSingle);
        fLast = fSingle;
      }
    } else if (v.empty() || f != v.back()) {
      v.push_back(f);
    }
  }
  return v;
}

}  // namespace

boost::shared_ptr<QvItem> QvGeoModeler::GenExtract_PolyMeshPoints(boost::shared_ptr<QvPolyMesh> spMesh, int nStep, bool bWrap,
                                                                  boost::shared_ptr<QvGeometry> spGeometry) {
  if (!spMesh) return {};
  // The step is held to 1 to 10: 0 becomes 1 and 25 becomes 10. It thins only the wrapped points;
  // the unwrapped loop takes each vertex.
  const int nStepUsed = nStep < 1 ? 1 : (nStep > 10 ? 10 : nStep);
  const int nVertices = spMesh->Get_nVertices();
  const auto VertexPoint = [&](int v) {
    QvVector4f p;
    spMesh->Get_vVertex(&p, v, 0, kExtractDomain);
    return NewExtractedPoint(p, kMeshPointStyle);
  };
  if (bWrap) {
    const boost::shared_ptr<QvGeometry> spScene = Make<QvGeometry>(L"PointModel", QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_KEYBOARD, 0u);
    // Vertices count from 1, so ten vertices with a step of 3 give points at 1, 4, 7 and 10. The
    // child scene is filled first and joins the given scene as one item.
    for (int v = 1; v <= nVertices; v += nStepUsed) spScene->Add(VertexPoint(v), true);
    if (spGeometry) spGeometry->Add(spScene, true);
    return spScene;
  }
  // Loose points go into the scene one by one and the last one stands for them as the result,
  // which is empty for a mesh without vertices.
  boost::shared_ptr<QvItem> spLast;
  for (int v = 1; v <= nVertices; ++v) {
    spLast = VertexPoint(v);
    if (spGeometry) spGeometry->Add(spLast, true);
  }
  return spLast;
}

bool QvGeoModeler::GenExtract_ItemPoints(boost::shared_ptr<QvItem> spItem, bool bControlPts,
                                         boost::shared_ptr<QvGeometry> spGeometry) {
  // Only a missing item gives false. An item that is neither curve nor surface, or whose points
  // cannot be evaluated, still gives true with nothing added.
  if (!spItem) return false;
  const auto Put = [&](const QvVector4f& v) {
    const boost::shared_ptr<QvPoint> spPoint = NewExtractedPoint(v, kKnotPointStyle);
    if (spGeometry) spGeometry->Add(spPoint, true);
  };
  if (spItem->Get_eItemType() == QV_ITEMTYPE_CURVE) {
    const boost::shared_ptr<QvNuCurve> spCurve = boost::dynamic_pointer_cast<QvNuCurve>(spItem);
    if (!spCurve) return true;
    if (bControlPts) {
      for (int k = 1; k <= spCurve->m_npts; ++k) {
        QvVector4f v;
        spCurve->Get_vVertex(&v, k);
        Put(v);
      }
    } else {
      for (const double t : DistinctCurveKnots(*spCurve)) {
        QvVector4f v;
        // A knot value at which the curve cannot be evaluated is left out and the rest go on,
        // unlike the surface-curve extraction below, where one such failure ends the call.
        if (spCurve->Get_vParamPt(t, &v)) Put(v);
      }
    }
  } else if (spItem->Get_eItemType() == QV_ITEMTYPE_SURFACE) {
    const boost::shared_ptr<QvNuSurf> spSurf = boost::dynamic_pointer_cast<QvNuSurf>(spItem);
    if (!spSurf) return true;
    if (bControlPts) {
      for (int j = 1; j <= spSurf->m_mpts; ++j)
        for (int i = 1; i <= spSurf->m_npts; ++i) {
          QvVector4f v;
          spSurf->Get_vVertex(&v, i, j, kExtractDomain);
          Put(v);
        }
    } else {
      // The double-precision mode is used here, so points are placed at the knots exactly as
      // stored and without the limit on their number.
      const std::vector<double> vfU = DistinctSurfKnots(*spSurf, QV_PARAMDIR_U, false);
      const std::vector<double> vfW = DistinctSurfKnots(*spSurf, QV_PARAMDIR_W, false);
      // The points form a grid over both knot lists: 4 distinct values in u and 3 in w give up to
      // 12 points, row by row with u running fastest.
      for (const double w : vfW)
        for (const double u : vfU) {
          QvVector4f v;
          if (spSurf->Get_vParamPt(u, w, &v)) Put(v);
        }
    }
  }
  return true;
}

bool QvGeoModeler::GenExtract_SurfaceCurves(boost::shared_ptr<QvNuSurf> spSurf, qvParamDir eDir, bool bControlRows, bool bFit,
                                            boost::shared_ptr<QvGeometry> spGeometry) {
  if (!spSurf) return false;
  const int n = spSurf->m_npts, m = spSurf->m_mpts;
  if (bControlRows) {
    // The record is cleared and tied to the source surface before the loop, so that the entries
    // added below belong to this extraction alone.
    if (spGeometry) spGeometry->m_extrudeHistory.Edit().Reset(spSurf->m_id, kExtractRowsCommand, true, false, false);
    // With eDir U a curve holds its u index and runs along w. A net of 5 × 7 points then gives 5
    // curves of 7 points; the other direction gives 7 curves of 5.
    const bool bAlongU = eDir != QV_PARAMDIR_U;
    const int nCurves = bAlongU ? m : n, nPts = bAlongU ? n : m;
    for (int c = 1; c <= nCurves; ++c) {
      const boost::shared_ptr<QvNuCurve> spCurve = Make<QvNuCurve>(nPts);
      if (spCurve->m_npts != nPts) return false;
      for (int k = 1; k <= nPts; ++k) {
        QvVector4f v;
        spSurf->Get_vVertex(&v, bAlongU ? k : c, bAlongU ? c : k, kExtractDomain);
        spCurve->Set_vCtlRow(v, k);
      }
      if (spGeometry) {
        spGeometry->Add(spCurve, true);
        // The entry is made after the curve has joined the scene, because joining gives an item a
        // new id and the record must hold that one.
        spGeometry->m_extrudeHistory.Edit().AddEntry(spCurve->m_id);
      }
    }
    return true;
  }
  const std::vector<double> vfU = DistinctSurfKnots(*spSurf, QV_PARAMDIR_U, true);
  const std::vector<double> vfW = DistinctSurfKnots(*spSurf, QV_PARAMDIR_W, true);
  const bool bConstU = eDir == QV_PARAMDIR_U;
  const std::vector<double>& vfHeld = bConstU ? vfU : vfW;
  const std::vector<double>& vfAlong = bConstU ? vfW : vfU;
  // One buffer serves all the iso-curves. Its size stays the same and each held value overwrites
  // it completely before a curve is made from it.
  std::vector<QvVector4f> vPts(vfAlong.size());
  for (const double fHeld : vfHeld) {
    for (std::size_t k = 0; k < vfAlong.size(); ++k) {
      const double u = bConstU ? fHeld : vfAlong[k], w = bConstU ? vfAlong[k] : fHeld;
      // One point that cannot be evaluated ends the whole call. Curves finished before it stay in
      // the scene, so false does not mean that nothing was added.
      if (!spSurf->Get_vParamPt(u, w, &vPts[k])) return false;
    }
    const int nPts = static_cast<int>(vPts.size());
    boost::shared_ptr<QvItem> spCurve;
    if (bFit) {
      // Mode 1 is the cubic fit through all the points. No scene is passed, since the curve is
      // added below and would otherwise join twice. Fewer than three points give no fit, and so
      // false.
      spCurve = GenCurveFit(vPts.data(), nPts, nPts, 1, {});
    } else {
      const boost::shared_ptr<QvNuCurve> spNew = Make<QvNuCurve>(nPts);
      // Without the fit the sampled points become the control points themselves, so the curve is
      // drawn towards them but need not pass through them. If the curve did not take the size
      // asked for, spCurve stays empty and the call fails below.
      if (spNew->m_npts == nPts) {
        for (int k = 0; k < nPts; ++k) spNew->Set_vCtlRow(vPts[static_cast<std::size_t>(k)], k + 1);
        spCurve = spNew;
      }
    }
    if (!spCurve) return false;
    if (spGeometry) spGeometry->Add(spCurve, true);
  }
  return true;
}
