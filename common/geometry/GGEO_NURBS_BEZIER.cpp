// The surface's grid of bicubic Bezier patches, its pieces handed to a caller, the mapping between
// surface parameters and sub-patches, ray intersection through the patches, and the closure and
// candy-wrap repairs.
//
// Sections:
// ---- Refined copy and grid ----
// ---- Pieces, patch conversions and the split in four ----
// ---- Corner normals ----
// ---- Sub-patch mapping ----
// ---- Ray intersection ----
// ---- Closure ----
#include "geometry/GGEO_NURBS.h"

#include <boost/make_shared.hpp>

#include <cassert>
#include <cmath>
#include <new>
#include <vector>

// ---- Refined copy and grid ----

bool QvNuSurf::Get_bSinglePatch() const {
  return m_npts == m_korder_u && m_mpts == m_korder_w && m_vKnots_u.size() == 2 * m_korder_u &&
         m_vKnots_w.size() == 2 * m_korder_w;
}

boost::shared_ptr<QvNuSurf> QvNuSurf::GetFullMultiSurf() const {
  if (!Get_bEvaluable()) return {};
  const boost::shared_ptr<QvNuSurf> sp = boost::make_shared<QvNuSurf>(*this);
  for (const qvParamDir d : {QV_PARAMDIR_U, QV_PARAMDIR_W}) {
    const QvVectorEf U = Knots(d);
    const int k = Order(d);
    const int n = Count(d);
    // The interior of the range U[k - 1] .. U[n], each distinct value raised to k - 1.
    std::vector<qvKnotInsertion> vInsertions;
    for (int q = k; q < n;) {
      int nMult = 1;
      while (q + nMult < n && U[q + nMult] == U[q]) ++nMult;
      if (U[q] > U[k - 1] && U[q] < U[n] && nMult < k - 1) vInsertions.push_back({U[q], k - 1 - nMult});
      q += nMult;
    }
    if (!sp->InsertKnots(d, vInsertions)) return {};
  }
  return sp;
}

namespace {

// The control values v[0 .. n - 1] of a Bezier segment of degree n - 1 (at most 3) raised to
// degree 3, in place.
void RaiseToCubic(double (&v)[4], int n) {
  for (; n < 4; ++n) {
    const int p = n - 1;
    double r[4];
    r[0] = v[0];
    r[p + 1] = v[p];
    for (int i = 1; i <= p; ++i) {
      const double a = static_cast<double>(i) / (p + 1);
      r[i] = a * v[i - 1] + (1.0 - a) * v[i];
    }
    for (int i = 0; i <= p + 1; ++i) v[i] = r[i];
  }
}

}  // namespace

bool QvNuSurf::Get_BezierGrid(boost::shared_ptr<QvNuSurf>* pspFull, int* pnu, int* pnw) const {
  const boost::shared_ptr<QvNuSurf> spFull =
      m_korder_u <= 4 && m_korder_w <= 4 ? GetFullMultiSurf() : boost::shared_ptr<QvNuSurf>();
  if (!spFull) return false;
  const int nu = Get_nSubSegments(QV_PARAMDIR_U);
  const int nw = Get_nSubSegments(QV_PARAMDIR_W);
  // The refined copy took a serial number of the surface type that no kept surface uses.
  --QvItem::m_nAllocCount[QV_ITEMTYPE_SURFACE];
  // Only knots clamped at both ends cut into whole blocks; spans outside the range (unclamped
  // knots) would send the blocks past the control net.
  if (nu * (m_korder_u - 1) + 1 != spFull->m_npts || nw * (m_korder_w - 1) + 1 != spFull->m_mpts) return false;
  *pspFull = spFull;
  *pnu = nu;
  *pnw = nw;
  return true;
}

void QvNuSurf::FillBezPatch(const QvNuSurf& full, int i, int j, QvBezPatch* pBez) {
  const int k = full.m_korder_u;
  const int l = full.m_korder_w;
  // Blocks of k × l refined points sharing their border rows, each raised to 4 × 4 (the grid is
  // made only for orders up to 4).
  assert(k >= 2 && k <= 4 && l >= 2 && l <= 4);
  double aCubic[3][4][4];
  for (int c = 0; c < 3; ++c) {
    double aRows[4][4];  // l rows along w, each k values along u, raised
    for (int b = 0; b < l; ++b) {
      for (int a = 0; a < k; ++a) aRows[b][a] = full.m_mCtlPts[c].Get(i * (k - 1) + a + 1, j * (l - 1) + b + 1);
      RaiseToCubic(aRows[b], k);
    }
    for (int a = 0; a < 4; ++a) {
      double v[4];
      for (int b = 0; b < l; ++b) v[b] = aRows[b][a];
      RaiseToCubic(v, l);
      for (int b = 0; b < 4; ++b) aCubic[c][a][b] = v[b];
    }
  }
  for (int a = 0; a < 4; ++a)
    for (int b = 0; b < 4; ++b) pBez->Set_vCtlPt(a, b, aCubic[0][a][b], aCubic[1][a][b], aCubic[2][a][b]);
  // The cell's loops decide which points of a trimmed surface's patch exist.
  pBez->m_listLoops.clear();
  if (m_TrimData.Get_bLoops(i + 1, j + 1)) pBez->CopyLoopList(&m_TrimData.Get(i + 1, j + 1)->m_lspLoops, true);
  pBez->m_bTrim = m_bTrimmed;
  pBez->m_spTexShape = Get_spParentGeometryTexShape();
  // A grid patch is rebuilt in place: its box must describe the new net, not grow from the old.
  pBez->m_pBBox.reset();
  pBez->AllocateBBox();
}

bool QvNuSurf::CalcBezierApprox() {
  boost::shared_ptr<QvNuSurf> spFull;
  int nu = 0, nw = 0;
  if (!Get_BezierGrid(&spFull, &nu, &nw)) {
    DestroyApproxData();
    return false;
  }
  // A grid of other counts than the spans (the surface was re-made or refined) is made anew.
  if (m_ApproxData.Get_nApprox_u() != nu || m_ApproxData.Get_nApprox_w() != nw) m_ApproxData.InitIntern(nu, nw);
  for (int j = 0; j < nw; ++j)
    for (int i = 0; i < nu; ++i) FillBezPatch(*spFull, i, j, m_ApproxData.ZeroGet(i, j));
  return true;
}

bool QvNuSurf::AllocTrimData() {
  if (m_TrimData.m_nSubpatches_u != 0 || m_TrimData.m_nSubpatches_w != 0) return true;
  return m_TrimData.InitIntern(Get_nSubSegments(QV_PARAMDIR_U), Get_nSubSegments(QV_PARAMDIR_W));
}

bool QvNuSurf::UpdateApproxData() {
  if (!m_ApproxData.m_bUpdateFlag) return true;
  if (!CalcBezierApprox()) return false;
  m_ApproxData.m_bUpdateFlag = false;
  return true;
}

// ---- Pieces, patch conversions and the split in four ----

boost::shared_ptr<QvNuSurf> QvNuSurf::NewBezierPiece() const {
  const boost::shared_ptr<QvNuSurf> sp =
      boost::make_shared<QvNuSurf>(4, 4, 4, 4, 8, 8, m_nResolution_u, m_nResolution_w, false, false, true);
  QvItem::ColorMap_Register(sp);
  sp->m_id.m_eParentType = m_id.m_eParentType;
  sp->m_id.m_ziParentIndex = m_id.m_ziParentIndex;
  return sp;
}

bool QvNuSurf::CalcBezierApprox(qvApproxType eType, QvArrayStruct* pHolder) {
  if (!pHolder || Get_bSinglePatch()) return false;
  if (eType != QV_APPROX_BEZPATCH && eType != QV_APPROX_NUSURF) return true;
  boost::shared_ptr<QvNuSurf> spFull;
  int nu = 0, nw = 0;
  if (!Get_BezierGrid(&spFull, &nu, &nw)) return false;
  const bool bCubic = m_korder_u == 4 && m_korder_w == 4;
  for (int j = 0; j < nw; ++j)
    for (int i = 0; i < nu; ++i) {
      if (eType == QV_APPROX_BEZPATCH) {
        // The raw slots hold at most 511 pieces; one that does not fit is not made.
        if (pHolder->m_nItems >= QvArrayStruct::QV_ARRAY_RAW_ITEMS - 1) continue;
        void* p = pHolder->Add_pItem(sizeof(QvBezPatch), [](void* pv) { static_cast<QvBezPatch*>(pv)->~QvBezPatch(); });
        if (!p) continue;
        FillBezPatch(*spFull, i, j, new (p) QvBezPatch());
        ++pHolder->m_nItems;
        continue;
      }
      QvBezPatch patch;
      FillBezPatch(*spFull, i, j, &patch);
      const boost::shared_ptr<QvNuSurf> spPiece = NewBezierPiece();
      for (int b = 0; b < 4; ++b)
        for (int a = 0; a < 4; ++a) {
          QvVector4f v = patch.Get_vCtlPt(a, b);
          spPiece->Set_vVertex(&v, a + 1, b + 1, true);
          // A raised quadratic has no weights of its own: its pieces stay polynomial.
          double f = 1.0;
          if (bCubic) spFull->Get_fWeight(3 * i + a + 1, 3 * j + b + 1, &f);
          if (f != 1.0) {
            spPiece->Set_fWeight(a + 1, b + 1, f);
            spPiece->Set_bModified(true);
          }
        }
      if (m_TrimData.Get_bLoops(i + 1, j + 1) && spPiece->AllocTrimData())
        *spPiece->m_TrimData.Get(1, 1) = *m_TrimData.Get(i + 1, j + 1);
      if (spPiece->m_bTrimmed != m_bTrimmed) {
        spPiece->m_bTrimmed = m_bTrimmed;
        spPiece->Set_bModified(true);
      }
      spPiece->Set_spTexShape(Get_spParentGeometryTexShape());
      spPiece->UpdateBBox();
      pHolder->m_vspItems.push_back(spPiece);
    }
  return true;
}

bool QvNuSurf::NURBS_To_BezPatch(QvBezPatch* pPatch) {
  if (!pPatch || !Get_bSinglePatch() || m_korder_u > 4 || m_korder_w > 4 || !Get_bEvaluable()) return false;
  FillBezPatch(*this, 0, 0, pPatch);
  return true;
}

bool QvNuSurf::BezPatch_To_NURBS(const QvBezPatch* pPatch) {
  // The patch is bicubic: only a bicubic single patch has a control point for each of its points.
  if (!pPatch || !Get_bSinglePatch() || m_korder_u != 4 || m_korder_w != 4) return false;
  for (int b = 1; b <= 4; ++b)
    for (int a = 1; a <= 4; ++a) {
      QvVector4f v = pPatch->Get_vCtlPt(a - 1, b - 1);
      v.m_fW = 1.0;
      Set_vVertex(&v, a, b, true);
    }
  return true;
}

namespace {

// De Casteljau at t on four values: the seven of the two halves, [0, t] first, sharing the middle.
void Casteljau7(const double* p, double t, double* out) {
  double T[4][4];
  for (int r = 0; r < 4; ++r) T[r][0] = p[r];
  for (int c = 1; c < 4; ++c)
    for (int r = c; r < 4; ++r) T[r][c] = (1 - t) * T[r - 1][c - 1] + t * T[r][c - 1];
  const double a[7] = {T[0][0], T[1][1], T[2][2], T[3][3], T[3][2], T[3][1], T[3][0]};
  for (int q = 0; q < 7; ++q) out[q] = a[q];
}

}  // namespace

bool QvNuSurf::BezierSubdivideIn4(double u, double w, QvArrayStruct* pHolder) {
  if (!pHolder || !Get_bSinglePatch() || m_korder_u != 4 || m_korder_w != 4) return false;
  // N[c][r][q]: coordinate c of the 7 x 7 net, r along u, q along w.
  double N[3][7][7];
  for (int c = 0; c < 3; ++c) {
    double C[7][4];  // the columns split along u
    for (int b = 0; b < 4; ++b) {
      double col[4], out[7];
      for (int a = 0; a < 4; ++a) col[a] = m_mCtlPts[c].Get(a + 1, b + 1);
      Casteljau7(col, u, out);
      for (int r = 0; r < 7; ++r) C[r][b] = out[r];
    }
    for (int r = 0; r < 7; ++r) Casteljau7(C[r], w, N[c][r]);
  }
  const int aStart[4][2] = {{0, 0}, {3, 0}, {0, 3}, {3, 3}};
  for (const auto& start : aStart) {
    const boost::shared_ptr<QvNuSurf> spPiece = NewBezierPiece();
    for (int b = 0; b < 4; ++b)
      for (int a = 0; a < 4; ++a)
        spPiece->Set_vVertex(N[0][start[0] + a][start[1] + b], N[1][start[0] + a][start[1] + b],
                             N[2][start[0] + a][start[1] + b], a + 1, b + 1, true);
    pHolder->m_vspItems.push_back(spPiece);
  }
  return true;
}

bool QvNuSurf::AllocApproxData() {
  if (!m_ApproxData.Get_bEmpty()) return true;
  return m_ApproxData.InitIntern(Get_nSubSegments(QV_PARAMDIR_U), Get_nSubSegments(QV_PARAMDIR_W));
}

// ---- Corner normals ----

bool QvNuSurf::GetBezNormals(QvVector4f* pOut, bool bNormalize) const {
  const int nu = m_ApproxData.Get_nApprox_u();
  const int nw = m_ApproxData.Get_nApprox_w();
  if (!pOut || nu == 0 || nw == 0) return false;
  for (int q = 0; q < (nu + 1) * (nw + 1); ++q) pOut[q].Set(0, 0, 0, 1);
  for (int a = 0; a < nu; ++a)
    for (int b = 0; b < nw; ++b) {
      const QvBezPatch* p = m_ApproxData.ZeroGet(a, b);
      const QvVector4f q00 = p->Get_vCtlPt(0, 0);
      const QvVector4f q30 = p->Get_vCtlPt(3, 0);  // the corner along u
      const QvVector4f q03 = p->Get_vCtlPt(0, 3);  // the corner along w
      const double ux = q30.m_fX - q00.m_fX, uy = q30.m_fY - q00.m_fY, uz = q30.m_fZ - q00.m_fZ;
      const double wx = q03.m_fX - q00.m_fX, wy = q03.m_fY - q00.m_fY, wz = q03.m_fZ - q00.m_fZ;
      const double nx = uy * wz - uz * wy, ny = uz * wx - ux * wz, nz = ux * wy - uy * wx;
      for (int da = 0; da <= 1; ++da)
        for (int db = 0; db <= 1; ++db) {
          QvVector4f& v = pOut[(a + da) * (nw + 1) + b + db];
          v.Set(v.m_fX + nx, v.m_fY + ny, v.m_fZ + nz, 1);
        }
    }
  if (bNormalize)
    for (int q = 0; q < (nu + 1) * (nw + 1); ++q) {
      QvVector4f& v = pOut[q];
      const double f = std::sqrt(v.m_fX * v.m_fX + v.m_fY * v.m_fY + v.m_fZ * v.m_fZ);
      if (f != 0.0) v.Set(v.m_fX / f, v.m_fY / f, v.m_fZ / f, 1);
    }
  return true;
}

// ---- Sub-patch mapping ----

namespace {

std::vector<double> DistinctKnots(const QvVectorEf& U) {
  std::vector<double> v;
  for (int q = 0; q < U.size(); ++q)
    if (v.empty() || U[q] != v.back()) v.push_back(U[q]);
  return v;
}

bool ToSpan(const QvVectorEf& U, double t, int* pi, double* pl) {
  const std::vector<double> v = DistinctKnots(U);
  for (std::size_t s = 0; s + 1 < v.size(); ++s)
    if (v[s] <= t && t <= v[s + 1]) {
      *pi = static_cast<int>(s);
      *pl = (t - v[s]) / (v[s + 1] - v[s]);
      return true;
    }
  return false;
}

bool FromSpan(const QvVectorEf& U, int i, double l, double* pt) {
  const std::vector<double> v = DistinctKnots(U);
  if (i < 0 || static_cast<std::size_t>(i) + 1 >= v.size()) return false;
  *pt = v[i] + l * (v[i + 1] - v[i]);
  return true;
}

}  // namespace

bool QvNuSurf::NURBS_To_Subpatch(double u, double w, int* piu, int* piw, double* plu, double* plw) const {
  int iu = 0, iw = 0;
  double lu = 0, lw = 0;
  const bool bU = ToSpan(m_vKnots_u, u, &iu, &lu);
  const bool bW = ToSpan(m_vKnots_w, w, &iw, &lw);
  if (bU) {
    *piu = iu;
    *plu = lu;
  }
  if (bW) {
    *piw = iw;
    *plw = lw;
  }
  return bU && bW;
}

bool QvNuSurf::Subpatch_To_NURBS(int iu, int iw, double lu, double lw, double* pu, double* pw) const {
  double u = 0, w = 0;
  if (!FromSpan(m_vKnots_u, iu, lu, &u) || !FromSpan(m_vKnots_w, iw, lw, &w)) return false;
  *pu = u;
  *pw = w;
  return true;
}

bool QvNuSurf::Subpatch_To_NURBS(const QvIsectPt* pHit, double* pu, double* pw, double* pdu, double* pdw) const {
  *pdu = *pdw = 0.0;
  if (!pHit) return false;
  double u = pHit->m_fU, w = pHit->m_fW;
  // A hit on the far border is read from the rectangle's near side, so that u + du stays inside.
  if (u > 0.999999) u -= pHit->m_fDU;
  if (w > 0.999999) w -= pHit->m_fDW;
  double U = 0, W = 0, U2 = 0, W2 = 0;
  if (!Subpatch_To_NURBS(pHit->m_iu, pHit->m_iw, u, w, &U, &W) ||
      !Subpatch_To_NURBS(pHit->m_iu, pHit->m_iw, u + pHit->m_fDU, w + pHit->m_fDW, &U2, &W2))
    return false;
  *pu = U;
  *pw = W;
  *pdu = U2 - U;
  *pdw = W2 - W;
  return true;
}

// ---- Ray intersection ----

int QvNuSurf::Get_nIntersections(QvRay* pRay, QvIsectPt* pHit, bool bFirstHit) {
  assert(pRay != NULL && pHit != NULL);
  if (!pRay || !pHit) return 0;
  int nHits = 0;
  for (int j = 0; j < m_ApproxData.Get_nApprox_w(); ++j)
    for (int i = 0; i < m_ApproxData.Get_nApprox_u(); ++i) {
      const int nVersion = pHit->GetVersion();
      nHits += m_ApproxData.ZeroGet(i, j)->Intersect(pRay, pHit);
      if (pHit->GetVersion() == nVersion) continue;
      assert(nHits > 0);
      pHit->m_pNuSurf = this;
      pHit->m_iSurfaceKind = 1;
      pHit->m_iu = i;
      pHit->m_iw = j;
      if (bFirstHit) return nHits;
    }
  return nHits;
}

// ---- Closure ----

void QvNuSurf::FixCandyWrapCase() {
  if (!Get_bSinglePatch() || m_npts < 4 || m_mpts < 4) return;
  QvVector4f A, B, C, D;
  Get_vVertex(&A, 1, 1, static_cast<qvPtDomain>(0));
  Get_vVertex(&B, 1, 4, static_cast<qvPtDomain>(0));
  Get_vVertex(&C, 4, 4, static_cast<qvPtDomain>(0));
  Get_vVertex(&D, 4, 1, static_cast<qvPtDomain>(0));
  auto same = [](const QvVector4f& p, const QvVector4f& q) {
    return p.m_fX == q.m_fX && p.m_fY == q.m_fY && p.m_fZ == q.m_fZ;
  };
  const int n = same(A, B) + same(B, C) + same(C, D) + same(D, A);
  if (n < 2) return;
  A.Set(A.m_fX + 0.015, A.m_fY + 0.015, A.m_fZ + 0.015, 1);
  C.Set(C.m_fX + 0.015, C.m_fY + 0.015, C.m_fZ + 0.015, 1);
  Set_vVertex(&A, 1, 1, static_cast<qvPtDomain>(0));
  Set_vVertex(&C, 4, 4, static_cast<qvPtDomain>(0));
}

bool QvNuSurf::AutoFindClosed(double fTol) {
  if (m_bClosed_u) {
    m_bClosed_u = false;
    Set_bModified(true);
  }
  if (m_bClosed_w) {
    m_bClosed_w = false;
    Set_bModified(true);
  }
  auto near = [fTol](const QvVector4f& p, const QvVector4f& q) {
    return std::fabs(p.m_fX - q.m_fX) <= fTol && std::fabs(p.m_fY - q.m_fY) <= fTol &&
           std::fabs(p.m_fZ - q.m_fZ) <= fTol;
  };
  int nU = 0, nW = 0;
  for (int j = 1; j <= m_mpts; ++j) {
    QvVector4f p, q;
    Get_vVertex(&p, 1, j, static_cast<qvPtDomain>(0));
    Get_vVertex(&q, m_npts, j, static_cast<qvPtDomain>(0));
    nU += near(p, q);
  }
  for (int i = 1; i <= m_npts; ++i) {
    QvVector4f p, q;
    Get_vVertex(&p, i, 1, static_cast<qvPtDomain>(0));
    Get_vVertex(&q, i, m_mpts, static_cast<qvPtDomain>(0));
    nW += near(p, q);
  }
  if (nU > m_mpts / 2) {
    m_bClosed_u = true;
    Set_bModified(true);
  }
  if (nW > m_npts / 2) {
    m_bClosed_w = true;
    Set_bModified(true);
  }
  return true;
}

bool QvNuSurf::FindBezier(const QvBezPatch& patch, int* piu, int* piw) const {
  const int nu = m_ApproxData.Get_nApprox_u(), nw = m_ApproxData.Get_nApprox_w();
  if (nu < 1 || nw < 1) return false;
  for (int iw = 0; iw < nw; ++iw)
    for (int iu = 0; iu < nu; ++iu)
      if (m_ApproxData.ZeroGet(iu, iw) == &patch) {
        if (piu) *piu = iu;
        if (piw) *piw = iw;
        return true;
      }
  return false;
}
