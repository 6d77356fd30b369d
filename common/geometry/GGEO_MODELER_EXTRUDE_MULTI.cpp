// Sections extruded together into one surface: directly (the curves' control points are the
// surface's rows, optionally between rows of scaled copies of the end curves), as a ruled surface
// between two curves, or fitted through points sampled on three or more; with the scene's record
// of which curves made the surface, and its check.
#include "geometry/GGEO_MODELER.h"

#include <algorithm>
#include <new>
#include <vector>

#include "basics/QvOSDependent.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_NUCURVE.h"
#include "geometry/GGEO_NURBS.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"

namespace {

constexpr int kMaxDensity = 32;
// This is the room in the parameter buffer handed to GetSampleKnotValues. The number of samples
// that a fit accepts is checked separately, against kMaxFitSamples.
constexpr int kMaxSamples = 1000;

void Alert(const wchar_t* wszMessage) { QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(wszMessage); }

QvVector4f Ctl(const QvNuCurve& curve, int k) {
  QvVector4f v;
  curve.Get_vVertex(&v, k);
  return v;
}

boost::shared_ptr<QvNuSurf> NewExtrusionSurface(int n, int m) {
  const boost::shared_ptr<QvNuSurf> spSurf = Make<QvNuSurf>(n, m);
  // The net is checked because callers go on to write all n × m control points. An empty result
  // tells them to stop before the first write.
  if (spSurf->m_npts != n || spSurf->m_mpts != m) return {};
  if (spSurf->m_eShape != QV_SURFACESHAPE_EXTRUSION) {
    spSurf->m_eShape = QV_SURFACESHAPE_EXTRUSION;
    spSurf->Set_bModified(true);
  }
  return spSurf;
}

// The curve's knots into u through single precision, when the counts agree.
void CopyKnotsU(const QvNuCurve& curve, QvNuSurf& surf) {
  if (!curve.m_pKnots) return;
  // Only as many knots are copied as both sides hold, so neither array is overrun. Any further
  // knots of the surface keep their values.
  const int n = std::min<int>(static_cast<int>(curve.m_pKnots->size()), static_cast<int>(surf.m_vKnots_u.size()));
  for (int i = 0; i < n; ++i) surf.m_vKnots_u[i] = static_cast<double>(static_cast<float>((*curve.m_pKnots)[i]));
}

// A surface of a single patch each way (as many control points as its orders) is repaired.
void RepairSinglePatch(QvNuSurf& surf) {
  // For order 4 both ways this means a net of 4 × 4 control points with 8 knots in each direction.
  // Other surfaces are left as they are.
  if (surf.m_npts == surf.m_korder_u && surf.m_mpts == surf.m_korder_w && surf.m_nknots_u == 2 * surf.m_korder_u &&
      surf.m_nknots_w == 2 * surf.m_korder_w)
    surf.FixCandyWrapCase();
}

// Joining the scene gives the surface its place among the scene's items, and with it a new id:
// the history names the surface by the id it has there, or it would never find it again.
void AddRecorded(QvGeometry& scene, const boost::shared_ptr<QvNuSurf>& spSurf) {
  // The question has to be asked before Add, while the surface still has the id that the record
  // was opened with. A record that names another surface is left alone.
  const bool bRecorded = scene.m_extrudeHistory.Get().IsSurfaceUsed(spSurf->m_id);
  scene.Add(spSurf, true);
  if (bRecorded) scene.m_extrudeHistory.Edit().m_idSurface = spSurf->m_id;
}

}  // namespace

boost::shared_ptr<QvNuCurve> QvGeoModeler::Get_spScaledCopy(const boost::shared_ptr<QvNuCurve>& spProfile, double kx, double ky,
                                                            double kz) {
  if (!spProfile) return {};
  QvBBox box;
  spProfile->ContributeToBBox(&box);
  const QvVector4f c = box.Get_vCenterPt();
  // The profile is scaled about the centre of its bounding box and not about the origin, so the
  // copy stays in place: a box from 0 to 10 in x scaled by 0.5 ends up from 2.5 to 7.5. Without
  // the two translations a section far from the origin would also move.
  QvMatrix4f m = QvMatrix4f(c.m_fX, c.m_fY, c.m_fZ, QV_TRANSFORM_TRANSLATION) * QvMatrix4f(kx, ky, kz, QV_TRANSFORM_SCALE) *
                 QvMatrix4f(-c.m_fX, -c.m_fY, -c.m_fZ, QV_TRANSFORM_TRANSLATION);
  // The transform works on a copy, so the profile, which is a row of the surface itself, keeps its
  // shape.
  const boost::shared_ptr<QvNuCurve> spCopy = spProfile->NewCopy();
  if (spCopy) spCopy->Transform(&m);
  return spCopy;
}

boost::shared_ptr<QvItem> QvGeoModeler::GenExtrude_multi_direct(std::vector<boost::shared_ptr<QvNuCurve>>& vspCurves,
                                                                boost::shared_ptr<QvNuSurf> spSurface,
                                                                boost::shared_ptr<QvGeometry> spGeometry) {
  // Empty scale lists mean no rows of scaled copies, and the null density leaves the surface's
  // resolution as it is.
  std::vector<double> vfNone;
  return ExtrudeDirect(vspCurves, spSurface, vfNone, vfNone, nullptr, spGeometry);
}

boost::shared_ptr<QvItem> QvGeoModeler::GenExtrude_multi_direct(std::vector<boost::shared_ptr<QvNuCurve>>& vspCurves,
                                                                boost::shared_ptr<QvNuSurf> spSurface,
                                                                std::vector<double>& vfStartScales,
                                                                std::vector<double>& vfEndScales, unsigned nDensity,
                                                                boost::shared_ptr<QvGeometry> spGeometry) {
  return ExtrudeDirect(vspCurves, spSurface, vfStartScales, vfEndScales, &nDensity, spGeometry);
}

boost::shared_ptr<QvItem> QvGeoModeler::ExtrudeDirect(std::vector<boost::shared_ptr<QvNuCurve>>& vspCurves,
                                                      const boost::shared_ptr<QvNuSurf>& spGiven,
                                                      const std::vector<double>& vfStart, const std::vector<double>& vfEnd,
                                                      const unsigned* pnDensity, const boost::shared_ptr<QvGeometry>& spGeometry) {
  // The rows run in the order start copies, curves, end copies. With S = 2, C = 5 and E = 2 there
  // are T = 9 rows: 1 and 2 are scaled copies of the first curve, 3 to 7 the curves, 8 and 9
  // scaled copies of the last.
  const int C = static_cast<int>(vspCurves.size()), S = static_cast<int>(vfStart.size()), E = static_cast<int>(vfEnd.size());
  // The curves serve directly as control rows, and a cubic direction needs four of them. Scaled
  // copies do not count towards the four.
  if (C <= 3) {
    Alert(L"Please, input at least 4 curves.");
    return {};
  }
  // The check has to come before N is read from the first curve, because N is then used as the
  // point count of all of them.
  if (!QvNuCurve::Get_bCompatible(vspCurves)) {
    Alert(L"All curves are not compatible (i.e: same npts).");
    return {};
  }
  const int N = vspCurves[0]->m_npts, T = S + C + E;
  boost::shared_ptr<QvNuSurf> spSurf;
  bool bTransposed = false;
  // A given surface is written in place when its net has the right size, either way round. When N
  // equals T both tests would fit and the untransposed one wins. A surface of another size is not
  // touched; a new one is made instead.
  if (spGiven && spGiven->m_npts == N && spGiven->m_mpts == T) {
    spSurf = spGiven;
  } else if (spGiven && spGiven->m_npts == T && spGiven->m_mpts == N) {
    spSurf = spGiven;
    bTransposed = true;
  } else {
    spSurf = NewExtrusionSurface(N, T);
    if (!spSurf) return {};
  }
  // The loops below always speak of point k of a row. This is the one place that knows whether the
  // row runs along u or along w. p is a local copy, since Set_vVertex takes a non-const pointer.
  const auto Put = [&](const QvVector4f& v, int k, int row) {
    QvVector4f p = v;
    if (bTransposed)
      spSurf->Set_vVertex(&p, row, k, static_cast<qvPtDomain>(0));
    else
      spSurf->Set_vVertex(&p, k, row, static_cast<qvPtDomain>(0));
  };
  // The record opens with the id the surface has now. For a new surface that id changes on joining
  // the scene, and AddRecorded then looks for this one to replace it.
  if (spGeometry) spGeometry->m_extrudeHistory.Edit().Reset(spSurf->m_id, QvExtrudeHistory::kCommandExtrude, true, false, false);
  for (int i = 0; i < S; ++i) {
    const boost::shared_ptr<QvNuCurve> spCap = Get_spScaledCopy(vspCurves.front(), vfStart[i], vfStart[i], vfStart[i]);
    for (int k = 1; k <= N; ++k) Put(Ctl(*spCap, k), k, i + 1);
  }
  for (int c = 0; c < C; ++c) {
    for (int k = 1; k <= N; ++k) Put(Ctl(*vspCurves[c], k), k, S + 1 + c);
    // Only the curves themselves are recorded, in row order. The scaled copies are temporary and
    // have no place in the scene, so a record of their ids could never be found again.
    if (spGeometry) spGeometry->m_extrudeHistory.Edit().AddEntry(vspCurves[c]->m_id);
  }
  for (int e = 0; e < E; ++e) {
    const boost::shared_ptr<QvNuCurve> spCap = Get_spScaledCopy(vspCurves.back(), vfEnd[e], vfEnd[e], vfEnd[e]);
    for (int k = 1; k <= N; ++k) Put(Ctl(*spCap, k), k, S + C + 1 + e);
  }
  if (pnDensity) {
    // The cut to 1000 comes before the conversion, since a very large unsigned value could turn
    // negative as an int. The clamp then brings the value to 1 to 32: 0 becomes 1 and 100 becomes
    // 32.
    const int nDensity = static_cast<int>(std::min<unsigned>(*pnDensity, 1000u));
    const int nClamped = std::min(kMaxDensity, std::max(1, nDensity));
    if (spSurf->m_nResolution_u != nDensity || spSurf->m_nResolution_w != nDensity) {
      spSurf->m_nResolution_u = spSurf->m_nResolution_w = nClamped;
      spSurf->Set_bModified(true);
    }
  }
  // In a transposed surface the curves run along w, so their knots do not belong in u and are not
  // copied.
  if (!bTransposed) CopyKnotsU(*vspCurves.front(), *spSurf);
  RepairSinglePatch(*spSurf);
  // The surface joins the scene only now that its net and knots are complete.
  if (spGeometry && !spGiven) AddRecorded(*spGeometry, spSurf);
  return spSurf;
}

boost::shared_ptr<QvItem> QvGeoModeler::GenExtrude_multi(std::vector<boost::shared_ptr<QvNuCurve>>& vspCurves, bool /*bFlag*/,
                                                         boost::shared_ptr<QvNuSurf> spSurface,
                                                         boost::shared_ptr<QvGeometry> spGeometry) {
  // Two curves give a ruled surface, three or more a surface fitted through sampled points. Only
  // the fitted branch opens a history record.
  const int C = static_cast<int>(vspCurves.size());
  if (C < 2) {
    Alert(L"Please, input at least two curves.");
    return {};
  }
  if (!QvNuCurve::Get_bCompatible(vspCurves)) {
    Alert(L"All curves are not compatible (i.e: same npts).");
    return {};
  }
  const int N = vspCurves[0]->m_npts;
  boost::shared_ptr<QvNuSurf> spSurf;
  if (C == 2) {
    const int R = Get_nResolutionN();
    spSurf = spSurface && spSurface->m_npts == N && spSurface->m_mpts == R ? spSurface : NewExtrusionSurface(N, R);
    if (!spSurf) return {};
    for (int t = 0; t < R; ++t) {
      // The blend runs from the first curve at 0 to the second at 1: R = 5 gives 0, 0.25, 0.5,
      // 0.75 and 1. Get_nResolutionN returns at least 4, so the divisor is never zero.
      const double u = t == 0 ? 0.0 : t == R - 1 ? 1.0 : static_cast<double>(t) / (R - 1);
      for (int k = 1; k <= N; ++k) {
        const QvVector4f a = Ctl(*vspCurves[0], k), b = Ctl(*vspCurves[1], k);
        QvVector4f p = a.Lerp(u, &b);
        spSurf->Set_vVertex(&p, k, t + 1, static_cast<qvPtDomain>(0));
      }
    }
    CopyKnotsU(*vspCurves[0], *spSurf);
    RepairSinglePatch(*spSurf);
  } else {
    const bool bRefine = QvItemHost::Get_spItemHost()->Get_bPreference(L"UIStates.bREFINE_U");
    std::vector<double> vfParams(kMaxSamples);
    // The sample parameters come from the first curve alone and all the curves are evaluated at
    // them. This is why the sections must have passed the compatibility check.
    const int M = vspCurves[0]->GetSampleKnotValues(vfParams.data(), kMaxSamples, bRefine);
    // The cubic fit is sized for at most 200 samples along a section; a denser first curve is
    // refused rather than read past that.
    if (M < 2 || M > kMaxFitSamples) {
      Alert(L"alloc error");
      return {};
    }
    // The cubic fit needs two more control points than samples in each direction: 20 samples on
    // each of 3 curves make a net of 22 × 5. A given surface is reused only if it has just that
    // size.
    spSurf = spSurface && spSurface->m_npts == M + 2 && spSurface->m_mpts == C + 2 ? spSurface
                                                                                   : NewExtrusionSurface(M + 2, C + 2);
    if (!spSurf) return {};
    std::vector<QvVector4f> vPts;
    try {
      // The cast comes before the multiplication, so the product is formed in the wider type.
      // Running out of memory is reported and ends in an empty result, not in an exception for the
      // caller.
      vPts.resize(static_cast<std::size_t>(C) * M);
    } catch (const std::bad_alloc&) {
      Alert(L"alloc error");
      return {};
    }
    // The record is reset only after the samples have their memory, so the refusals above leave
    // the scene's earlier record as it was.
    if (spGeometry) spGeometry->m_extrudeHistory.Edit().Reset(spSurf->m_id, QvExtrudeHistory::kCommandExtrude, false, bRefine, false);
    for (int i = 0; i < C; ++i) {
      // The samples lie curve by curve, M to each: with M = 20, sample 3 of curve 2 is at index
      // 43. Fit_Cubic is given M and C in the same order, so this layout must not change alone.
      for (int j = 0; j < M; ++j) vspCurves[i]->Get_vParamPt(vfParams[j], &vPts[static_cast<std::size_t>(i) * M + j]);
      if (spGeometry) spGeometry->m_extrudeHistory.Edit().AddEntry(vspCurves[i]->m_id);
    }
    if (!spSurf->Fit_Cubic(vPts.data(), M, C)) return {};
  }
  if (spGeometry && !spSurface) AddRecorded(*spGeometry, spSurf);
  return spSurf;
}

bool QvGeoModeler::Compatible_Extrude_multi(std::vector<boost::shared_ptr<QvNuCurve>>& vspCurves) {
  // An empty entry keeps its place as an empty copy, so that both lists handed to MakeCompatible
  // have the same length and order.
  std::vector<boost::shared_ptr<QvNuCurve>> vspCopies;
  for (const boost::shared_ptr<QvNuCurve>& spCurve : vspCurves)
    vspCopies.push_back(spCurve ? Make<QvNuCurve>(*spCurve) : boost::shared_ptr<QvNuCurve>());
  const bool bCompatible = QvNuCurve::MakeCompatible(vspCurves, vspCopies);
  // This is a trial run. With no scene and no surface given, the result is dropped and no history
  // is written. It also runs when MakeCompatible has failed, so it may show an alert; the answer
  // is true only if both steps succeed.
  const boost::shared_ptr<QvItem> spSurface = GenExtrude_multi(vspCurves, true, {}, {});
  return bCompatible && static_cast<bool>(spSurface);
}

bool QvGeoModeler::ApplyExtrudeHistory(boost::shared_ptr<QvGeometry> spGeometry) {
  if (!spGeometry) return false;
  QvExtrudeHistory& history = spGeometry->m_extrudeHistory.Edit();
  // A scene without recorded curves has nothing to check, which counts as success and leaves the
  // record alone.
  if (history.Get_nCurves() == 0) return true;
  const boost::shared_ptr<QvItem> spSource = spGeometry->Get_spIdOwner(history.m_idSurface, nullptr);
  if (!spSource) {
    history.Reset();
    return false;
  }
  // The record is of use only as a whole. One curve that the scene no longer holds clears all of
  // it, just as a missing surface does above, and the next call then finds it empty and returns
  // true.
  for (int i = 0; i < history.Get_nCurves(); ++i)
    if (!spGeometry->Get_spIdOwner(history.Get_idCurve(i), nullptr)) {
      history.Reset();
      return false;
    }
  // Nothing is rebuilt here: a surface is only flagged for an update of its approximation. A
  // recorded source of another type passes the check without the flag.
  if (spSource->Get_eItemType() == QV_ITEMTYPE_SURFACE) spSource->Set_bApproxUpdateFlag(true);
  return true;
}
