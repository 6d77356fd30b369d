// Lofts: copies of section curves placed across a path curve, with one cubic surface fitted
// through them.
#include "geometry/GGEO_MODELER.h"

#include <vector>

#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_NUCURVE.h"
#include "geometry/GGEO_NURBS.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"

namespace {

// The most sections, section samples and path samples a loft takes.
constexpr int kMaxLoftEntries = 64;

// The sizes are read back after construction because a constructor returns no error code; a
// surface that came out smaller than asked yields null, and both loft builders stop on that before
// fitting. The modified flag is raised only when the shape really changes.
boost::shared_ptr<QvNuSurf> NewLoftSurface(int n, int m) {
  const boost::shared_ptr<QvNuSurf> spSurf = Make<QvNuSurf>(n, m);
  if (spSurf->m_npts != n || spSurf->m_mpts != m) return {};
  if (spSurf->m_eShape != QV_SURFACESHAPE_LOFT_SURF) {
    spSurf->m_eShape = QV_SURFACESHAPE_LOFT_SURF;
    spSurf->Set_bModified(true);
  }
  return spSurf;
}

}  // namespace

// Section i is sampled into M points, which OrientPts places on the path at vfParams[i], and one
// surface is fitted through the resulting grid. It takes 2 to 64 sections that already match each
// other; Compatible_Loft_multi is the entry for sections that may not. Parameters beyond the
// section count are ignored, and every failure returns null.
boost::shared_ptr<QvItem> QvGeoModeler::GenLoft_multi(boost::shared_ptr<QvNuCurve> spPath,
                                                      std::vector<boost::shared_ptr<QvNuCurve>>& vspSections,
                                                      std::vector<double>& vfParams, boost::shared_ptr<QvGeometry> spGeometry) {
  const int C = static_cast<int>(vspSections.size());
  if (!spPath || C <= 1 || C > kMaxLoftEntries || !QvNuCurve::Get_bCompatible(vspSections)) return {};
  // Every section needs its place on the path.
  if (static_cast<int>(vfParams.size()) < C) return {};
  // One refine setting serves both the sample count and the sampling below, so the two agree on M.
  const bool bRefine = QvItemHost::Get_spItemHost()->Get_bPreference(L"UIStates.bREFINE_U");
  std::vector<boost::shared_ptr<QvNuCurve>> vspPlaced = vspSections;
  std::vector<double> vfAt(vfParams.begin(), vfParams.begin() + C);
  if (C == 2) {
    // A cubic fit needs three rows: the middle one lies halfway between the two polygons.
    const boost::shared_ptr<QvNuCurve> spMiddle = Make<QvNuCurve>(*vspSections[0]);
    // Control points count from 1. The second section is read with the first one's indices, which
    // relies on the compatibility test above.
    for (int k = 1; k <= spMiddle->m_npts; ++k) {
      QvVector4f a, b;
      vspSections[0]->Get_vVertex(&a, k);
      vspSections[1]->Get_vVertex(&b, k);
      QvVector4f mid = a.Lerp(0.5, &b);
      spMiddle->Set_vCtlRow(mid, k);
    }
    vspPlaced = {vspSections[0], spMiddle, vspSections[1]};
    // The inserted row gets the halfway parameter: with 0.2 and 0.6 it sits at 0.2 + 0.4 * 0.5 =
    // 0.4, so the list of places stays in step with vspPlaced.
    vfAt = {vfParams[0], vfParams[0] + (vfParams[1] - vfParams[0]) * 0.5, vfParams[1]};
  }
  const int nSections = static_cast<int>(vspPlaced.size());
  const int M = vspPlaced[0]->GetNumSamplePts(bRefine);
  if (M <= 0 || M > kMaxLoftEntries) return {};
  // The grid holds the sections one after another: with M = 10, section 2 fills entries 20 to 29.
  std::vector<QvVector4f> vGrid(static_cast<std::size_t>(M * nSections));
  std::vector<QvVector4f> vSamples(static_cast<std::size_t>(M));
  for (int i = 0; i < nSections; ++i) {
    // The buffer is reused for each section, so a different count would leave points of the
    // previous one in it or break the grid's row length; the loft is given up instead.
    if (vspPlaced[i]->GetSamplePts(vSamples.data(), bRefine) != M) return {};
    if (!spPath->OrientPts(vfAt[i], 1.0, vSamples.data(), &vGrid[static_cast<std::size_t>(i * M)], M)) return {};
  }
  // A cubic spline through M points has M + 2 control points, and the same holds along the path:
  // 10 samples of 3 sections need a 12 by 5 net.
  const boost::shared_ptr<QvNuSurf> spSurf = NewLoftSurface(M + 2, nSections + 2);
  if (!spSurf || !spSurf->Fit_Cubic(vGrid.data(), M, nSections)) return {};
  // The surface joins the geometry only once the fit has succeeded, so a failed loft leaves the
  // geometry as it was.
  if (spGeometry) spGeometry->Add(spSurf, true);
  return spSurf;
}

// Sweeps one profile along the path: it is sampled once, and those M points are placed again at
// each of the K path samples, with a scale that runs from 1 towards the end-scale preference.
// Section and path have separate refine settings.
boost::shared_ptr<QvItem> QvGeoModeler::GenLoft_single(boost::shared_ptr<QvNuCurve> spPath,
                                                       boost::shared_ptr<QvNuCurve> spProfile,
                                                       boost::shared_ptr<QvGeometry> spGeometry) {
  if (!spPath || !spProfile) return {};
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  const bool bRefineSection = spHost->Get_bPreference(L"UIStates.bREFINE_U");
  const bool bRefinePath = spHost->Get_bPreference(L"UIStates.bREFINE_W");
  const int M = spProfile->GetNumSamplePts(bRefineSection);
  if (M <= 0 || M > kMaxLoftEntries) return {};
  std::vector<QvVector4f> vSection(static_cast<std::size_t>(M));
  if (spProfile->GetSamplePts(vSection.data(), bRefineSection) != M) return {};
  double afParams[kMaxLoftEntries];
  const int K = spPath->GetSampleKnotValues(afParams, kMaxLoftEntries, bRefinePath);
  // No path sample leaves nothing to place, and the scale step would divide by zero.
  if (K <= 0 || K > kMaxLoftEntries) return {};
  const float e = spHost->Get_fPreference(L"UIStates.fEND_SCALE");
  const double fEnd = static_cast<double>(e);
  // With an end scale of 0.5 and K = 5, d is 0.1 and the scales are 1.0, 0.9, 0.8, 0.7 and 0.5,
  // the last taken straight from fEnd. With K = 1 the only row gets fEnd.
  const double d = e == 1.0f ? 0.0 : (1.0 - fEnd) / K;
  std::vector<QvVector4f> vGrid(static_cast<std::size_t>(M * K));
  for (int i = 0; i < K; ++i) {
    const double fScale = i == K - 1 ? fEnd : 1.0 - i * d;
    if (!spPath->OrientPts(afParams[i], fScale, vSection.data(), &vGrid[static_cast<std::size_t>(i * M)], M)) return {};
  }
  const boost::shared_ptr<QvNuSurf> spSurf = NewLoftSurface(M + 2, K + 2);
  if (!spSurf || !spSurf->Fit_Cubic(vGrid.data(), M, K)) return {};
  if (spGeometry) spGeometry->Add(spSurf, true);
  return spSurf;
}

// Matches the sections to each other, then lofts whatever MakeCompatible leaves in vspSections.
// The vector is the caller's own, so changes to it remain after the call.
bool QvGeoModeler::Compatible_Loft_multi(boost::shared_ptr<QvNuCurve> spPath,
                                         std::vector<boost::shared_ptr<QvNuCurve>>& vspSections,
                                         std::vector<double>& vfParams, boost::shared_ptr<QvGeometry> spGeometry) {
  std::vector<boost::shared_ptr<QvNuCurve>> vspCopies;
  vspCopies.reserve(vspSections.size());
  // Copies give MakeCompatible a second list that shares no curve with the first. A null section
  // stays as a null entry, so the indices of both lists still line up.
  for (const boost::shared_ptr<QvNuCurve>& sp : vspSections)
    vspCopies.push_back(sp ? Make<QvNuCurve>(*sp) : boost::shared_ptr<QvNuCurve>());
  QvNuCurve::MakeCompatible(vspSections, vspCopies);
  // Only success is reported; the surface itself reaches the caller through spGeometry, and with a
  // null geometry it is dropped here.
  return static_cast<bool>(GenLoft_multi(spPath, vspSections, vfParams, spGeometry));
}
