// The Bezier side of a NURBS curve: the Bernstein basis, the decomposition of an open cubic into
// Bezier pieces (2D segments, trimming curves or single-span curves), de Casteljau subdivision of
// one cubic segment, flatness and straightness of the control polygon, and the unit circle and
// its arcs as cubic quarters (approximate: the inner points sit at 0.5523 of the radius).
//
// Sections:
// ---- Basis and tests ----
// ---- Decomposition ----
// ---- Subdivision ----
// ---- Circles and arcs ----
#include "geometry/GGEO_NUCURVE.h"

#include "geometry/GGEO_NUTRIM.h"
#include "geometry/GGEO_PRIMITIVES.h"
#include "geometry/GSITEM_MAKE.h"
#include "geometry/QvSegment.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <new>
#include <vector>

namespace {

// The unit circle clockwise from the top, four cubic quarters sharing their ends.
constexpr float kK0 = 0.5523f;
const double s_afCircle[13][2] = {
    {0, 1},  {kK0, 1},   {1, kK0},   {1, 0},    {1, -kK0},  {kK0, -1}, {0, -1},
    {-kK0, -1}, {-1, -kK0}, {-1, 0}, {-1, kK0}, {-kK0, 1},  {0, 1},
};

// A new single-span cubic of the source's resolution, registered for picking.
boost::shared_ptr<QvNuCurve> NewCubicSpan(int nResolution) {
  const boost::shared_ptr<QvNuCurve> sp = Make<QvNuCurve>(4, 4, 8, nResolution, QV_KNOTTYPE_OPEN, false, true);
  return sp;
}

}  // namespace

// ---- Basis and tests ----

void QvNuCurve::CalcBasis_bez(double t, double* B) const {
  const int k = m_korder;
  if (!B || k < 1) return;
  if (k == 4) {
    const double s = 1 - t;
    B[0] = s * s * s;
    B[1] = 3 * t * s * s;
    B[2] = 3 * t * t * s;
    B[3] = t * t * t;
    return;
  }
  for (int i = 0; i < k; ++i) {
    const double c = static_cast<double>(QvVector4f::Factorial(k - 1)) /
                     (static_cast<double>(QvVector4f::Factorial(i)) * QvVector4f::Factorial(k - 1 - i));
    B[i] = c * std::pow(t, i) * std::pow(1 - t, k - 1 - i);
  }
}

bool QvNuCurve::Get_bFlat(double fTolerance) const {
  if (!m_pCtlPts || m_npts < 3) return true;
  QvVector4f a, b, c;
  Get_vVertex(&a, 1);
  Get_vVertex(&b, 2);
  Get_vVertex(&c, 3);
  QvPlane plane;
  plane.Def_3Pts(&a, &b, &c);
  for (int i = 4; i <= m_npts; ++i) {
    QvVector4f v;
    Get_vVertex(&v, i);
    if (plane.GetDistFromPlane(&v) > fTolerance) return false;
  }
  return true;
}

bool QvNuCurve::Get_bStraight(double fTolerance) const {
  if (!m_pCtlPts || m_npts < 3) return true;
  QvVector4f a, b;
  Get_vVertex(&a, 1);
  Get_vVertex(&b, m_npts);
  for (int i = 2; i <= m_npts - 1; ++i) {
    QvVector4f v;
    Get_vVertex(&v, i);
    if (v.GetDistFromLn(&a, &b) > fTolerance) return false;
  }
  return true;
}

void QvNuCurve::GetSegment(double (*pts)[2]) const {
  if (!pts || !m_pCtlPts || m_npts < 4) return;
  for (int i = 0; i < 4; ++i) {
    pts[i][0] = m_pCtlPts->ZeroGet(i, 0);
    pts[i][1] = m_pCtlPts->ZeroGet(i, 1);
  }
}

void QvNuCurve::GetSegment(QvSegment* pSegment) const {
  double pts[4][2];
  if (!pSegment || !m_pCtlPts || m_npts < 4) return;
  GetSegment(pts);
  pSegment->SetSegment(pts);
}

// ---- Decomposition ----

bool QvNuCurve::CalcBezierApprox(qvApproxType eType, QvArrayStruct* pHolder) {
  // The decomposition makes cubic pieces: it is for open cubics of more than one segment.
  if (!pHolder || m_eKnotType != QV_KNOTTYPE_OPEN || Get_bSingleBezier() || m_korder != 4 || !Get_bEvaluable())
    return false;
  const QvVectorEf& U = *m_pKnots;
  const int k = m_korder, m = m_nknots - 1;
  std::vector<double> vInsert;
  double fValue = U[k];
  int nMultiple = 1;
  const auto flush = [&] {
    for (int j = nMultiple; j < k - 1; ++j) vInsert.push_back(fValue);
  };
  for (int i = k + 1; i <= m - k; ++i) {
    if (U[i] > fValue) {
      flush();
      fValue = U[i];
      nMultiple = 1;
    } else {
      ++nMultiple;
    }
  }
  if (k <= m - k) flush();
  boost::shared_ptr<QvNuCurve> spCopy;
  const QvNuCurve* pSource = this;
  if (!vInsert.empty()) {
    spCopy = Make<QvNuCurve>(*this);
    if (!spCopy->InsertKnotMulti(static_cast<int>(vInsert.size()), vInsert.data())) return false;
    pSource = spCopy.get();
  }
  const QvVectorEf& S = *pSource->m_pKnots;
  int nSegments = 0;
  for (int i = 1; i < S.size(); ++i) nSegments += S[i - 1] != S[i] ? 1 : 0;
  for (int s = 1; s <= nSegments; ++s) {
    const int f = 3 * s - 2;
    if (f + 3 > pSource->m_npts) break;
    QvVector4f av[4];
    double pts[4][2];
    for (int j = 0; j < 4; ++j) {
      pSource->Get_vVertex(&av[j], f + j);
      pts[j][0] = av[j].m_fX;
      pts[j][1] = av[j].m_fY;
    }
    if (eType == QV_APPROX_SEGMENT) {
      // The raw slots hold plain segments; a piece that finds no free slot is not kept.
      if (void* p = pHolder->Add_pItem(sizeof(QvSegment))) {
        QvSegment* pSegment = new (p) QvSegment();
        pSegment->SetSegment(pts);
        ++pHolder->m_nItems;
      }
    } else if (eType == QV_APPROX_TRIMCURVE) {
      const boost::shared_ptr<QvTrimCurve> spTrim = boost::make_shared<QvTrimCurve>();
      spTrim->SetSegment(pts);
      pHolder->m_vspItems.push_back(spTrim);
    } else if (eType == QV_APPROX_NUCURVE) {
      const boost::shared_ptr<QvNuCurve> spPiece = NewCubicSpan(m_nResolution);
      for (int j = 0; j < 4; ++j) {
        spPiece->Set_vVertex(static_cast<const QvVector4f*>(&av[j]), j + 1);
        double w = 1.0;
        pSource->Get_fWeight(f + j, &w);
        spPiece->Set_fWeight(j + 1, static_cast<double>(static_cast<float>(w)));
      }
      pHolder->m_vspItems.push_back(spPiece);
    }
  }
  // The temporary copy gives back the serial number it took.
  if (spCopy) --QvItem::m_nAllocCount[QV_ITEMTYPE_CURVE];
  return true;
}

// ---- Subdivision ----

namespace {

// De Casteljau's levels of the four points at t: a[level][i].
void Casteljau(const QvVector4f* P, double t, QvVector4f a[4][4]) {
  for (int i = 0; i < 4; ++i) a[0][i] = P[i];
  for (int l = 1; l < 4; ++l)
    for (int i = 0; i + l < 4; ++i) {
      const QvVector4f& L = a[l - 1][i];
      const QvVector4f& R = a[l - 1][i + 1];
      a[l][i].Set((1 - t) * L.m_fX + t * R.m_fX, (1 - t) * L.m_fY + t * R.m_fY, (1 - t) * L.m_fZ + t * R.m_fZ, 1.0);
    }
}

boost::shared_ptr<QvNuCurve> NewPiece(int nResolution, const QvVector4f& a, const QvVector4f& b, const QvVector4f& c,
                                      const QvVector4f& d) {
  const boost::shared_ptr<QvNuCurve> sp = NewCubicSpan(nResolution);
  const QvVector4f* av[4] = {&a, &b, &c, &d};
  for (int i = 0; i < 4; ++i) sp->Set_vVertex(av[i]->m_fX, av[i]->m_fY, av[i]->m_fZ, i + 1);
  return sp;
}

}  // namespace

bool QvNuCurve::BezierSubdivideIn2(double t, QvArrayStruct* pHolder) {
  if (!pHolder || !Get_bSingleBezier() || m_korder != 4 || !Get_bEvaluable()) return false;
  QvVector4f P[4], a[4][4];
  for (int i = 0; i < 4; ++i) Get_vVertex(&P[i], i + 1);
  Casteljau(P, t, a);
  pHolder->m_vspItems.push_back(NewPiece(m_nResolution, a[0][0], a[1][0], a[2][0], a[3][0]));
  pHolder->m_vspItems.push_back(NewPiece(m_nResolution, a[3][0], a[2][1], a[1][2], a[0][3]));
  return true;
}

bool QvNuCurve::BezierSubdivideIn3(double a, double b, QvArrayStruct* pHolder) {
  if (!pHolder || !Get_bSingleBezier() || m_korder != 4 || !Get_bEvaluable() || !(0 < a && a < b && b < 1)) return false;
  QvVector4f P[4], L[4][4];
  for (int i = 0; i < 4; ++i) Get_vVertex(&P[i], i + 1);
  Casteljau(P, a, L);
  // The part from a to 1, reversed, split at 1 - l: its far side is the part from a to b.
  const QvVector4f R[4] = {P[3], L[1][2], L[2][1], L[3][0]};
  const double l = (b - a) / (1 - a);
  QvVector4f M[4][4];
  Casteljau(R, 1 - l, M);
  // [0, a] reversed; [b, 1] forward; [a, b] forward.
  pHolder->m_vspItems.push_back(NewPiece(m_nResolution, L[3][0], L[2][0], L[1][0], L[0][0]));
  pHolder->m_vspItems.push_back(NewPiece(m_nResolution, M[3][0], M[2][0], M[1][0], M[0][0]));
  pHolder->m_vspItems.push_back(NewPiece(m_nResolution, L[3][0], M[1][2], M[2][1], M[3][0]));
  return true;
}

// ---- Circles and arcs ----

void QvNuCurve::DefCirclePts_bez(QvSegment* pSegments, bool bHalf) {
  if (!pSegments) return;
  const int nQuarters = bHalf ? 2 : 4;
  for (int s = 0; s < nQuarters; ++s)
    for (int i = 0; i < 4; ++i) pSegments[s].Set(i, s_afCircle[3 * s + i][0], s_afCircle[3 * s + i][1]);
}

bool QvNuCurve::DefArcPts_bspl(double fAngle, QvVector4f* pOut, int* pnCount) {
  if (!pOut || !pnCount || !(0 < fAngle && fAngle <= 360)) return false;
  const double A = fAngle <= 90 ? 90 : fAngle <= 180 ? 180 : fAngle <= 270 ? 270 : 360;
  const int n = static_cast<int>(A / 90) * 3 + 1;
  for (int i = 0; i < n; ++i) pOut[i].Set(s_afCircle[i][0], s_afCircle[i][1], 0.0, 1.0);
  *pnCount = n;
  if (fAngle == A) return true;
  QvSegment segment;
  for (int i = 0; i < 4; ++i) segment.Set(i, pOut[n - 4 + i].m_fX, pOut[n - 4 + i].m_fY);
  segment.SubdivideIn2(1 - (A - fAngle) / 90, &segment, static_cast<QvSegment*>(nullptr));
  for (int i = 0; i < 4; ++i) pOut[n - 4 + i].Set(segment.m_fPts[i][0], segment.m_fPts[i][1], 0.0, 1.0);
  return true;
}
