// Surfaces fitted to point grids, and points dropped where a ray meets the scene.
#include "geometry/GGEO_MODELER.h"

#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_NURBS.h"
#include "geometry/GGEO_POINT.h"
#include "geometry/GGEO_RAY.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"

namespace {

// Two ways of adding an item to a scene: a NURBS surface fitted to a grid of points, and a styled
// point set where a ray hits the scene. Both return the new item, or an empty pointer when the
// input or the fit or hit fails, and in that case nothing is added. The fit can run without a
// scene, while the ray needs one to meet.
constexpr int kSurfacePointStyle = 8;

}  // namespace

boost::shared_ptr<QvItem> QvGeoModeler::GenSurfFit(QvVector4f* pvPts, int nu, int nv, int cu, int cw, int eMethod,
                                                   boost::shared_ptr<QvGeometry> spGeometry) {
  if (!pvPts) return {};
  boost::shared_ptr<QvNuSurf> spSurf;
  bool bFitted = false;
  switch (eMethod) {
    case 0:
      // A count of cu at or above nu is cut to nu - 1: with nu = 10, cu = 12 gives 9 and cu = 6
      // stays 6. These minimums keep the result at 4 or more.
      if (nu < 5 || nv < 5 || cu < 4 || cw < 4) return {};
      // Least squares needs fewer control points than points each way.
      spSurf = Make<QvNuSurf>(cu < nu ? cu : nu - 1, cw < nv ? cw : nv - 1);
      bFitted = spSurf->Fit_LeastSquares(pvPts, nu, nv);
      break;
    case 1:
      if (nu < 3 || nv < 3) return {};
      spSurf = Make<QvNuSurf>(nu + 2, nv + 2);
      bFitted = spSurf->Fit_Cubic(pvPts, nu, nv);
      break;
    case 2:
      if (nu < 4 || nv < 4) return {};
      spSurf = Make<QvNuSurf>(nu, nv);
      bFitted = spSurf->Fit_ByPoints(pvPts, nu, nv);
      break;
    default:
      return {};
  }
  if (!bFitted) return {};
  if (spGeometry) spGeometry->Add(spSurf, true);
  return spSurf;
}

boost::shared_ptr<QvItem> QvGeoModeler::GenSurfacePoint(QvVector4f vOrigin, QvVector4f vDirection,
                                                        boost::shared_ptr<QvGeometry> spGeometry) {
  if (!spGeometry) return {};
  QvRay ray(&vOrigin, &vDirection);
  QvIsectPt hit;
  // The scene is prepared before the ray is tested, and a failed preparation skips the test.
  if (!spGeometry->PrepareForShaded() || !spGeometry->ModelingIntersect(&ray, &hit, true)) return {};
  QvVector4f P = hit.m_vPt, N = hit.m_vNormal;
  const float h = QvItemHost::Get_spItemHost()->Get_fPreference(L"UIStates.fSURF_PT_OFFSET");
  if (h > 0.0f) {
    // The point floats on the side the ray comes from.
    if (vDirection.DotProd(N) > 0.0) {
      const double L = N.Get_fLength();
      N = L > 0.0 ? -N * (1.0 / L) : -N;
    }
    P = P + N * static_cast<double>(h);
  }
  P.m_fW = 1.0;
  const boost::shared_ptr<QvPoint> spPoint = Make<QvPoint>(&P, static_cast<qvPointStyle>(kSurfacePointStyle));
  spGeometry->Add(spPoint, true);
  return spPoint;
}
