// Surface-level trimming curves turned into 2D cubic segments and split at the surface's knot
// lines so that every piece lies in one cell; the grid sized to the knot spans; and the converter
// of curve lists into segment arrays. Every list follows the surface's size; the segment arrays
// hold 511 segments (their 512 raw slots, one kept free).
//
// Sections:
// ---- Knot lines ----
// ---- Surface trims to cells ----
// ---- Converter ----
#include "basics/QvOSDependent.h"
#include "geometry/GGEO_NUCURVE.h"
#include "geometry/GGEO_NUTRIM.h"
#include "geometry/QvSegment.h"
#include "maths/MMATRIXE.h"
#include "maths/MMATRIXH.h"
#include "maths/MVECTOR.h"

#include <boost/pointer_cast.hpp>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <new>
#include <vector>

namespace {

constexpr int s_nMaxSegments = 511;

QvSegment* SegmentAt(const QvArrayStruct& a, int i) { return static_cast<QvSegment*>(a.m_pItems[i]); }

// A new segment in the array's next slot; null when the array is full.
QvSegment* AppendSegment(QvArrayStruct* pArray, const double (*pts)[2]) {
  if (pArray->m_nItems >= s_nMaxSegments) return nullptr;
  void* p = pArray->Add_pItem(sizeof(QvSegment));
  if (!p) return nullptr;
  QvSegment* pSegment = new (p) QvSegment();
  pSegment->SetSegment(pts);
  ++pArray->m_nItems;
  return pSegment;
}

// The curve's cubic segments appended to the array. A single cubic segment is its own Bezier
// form; longer open cubics go through the Bezier decomposition.
bool AppendCurve(const boost::shared_ptr<QvItem>& spItem, QvArrayStruct* pArray) {
  const boost::shared_ptr<QvNuCurve> spCurve = boost::dynamic_pointer_cast<QvNuCurve>(spItem);
  if (!spCurve) return false;
  if (spCurve->Get_bSingleBezier() && spCurve->m_korder == 4 && spCurve->Get_bEvaluable()) {
    double pts[4][2];
    spCurve->GetSegment(pts);
    return AppendSegment(pArray, pts) != nullptr;
  }
  return spCurve->CalcBezierApprox(QV_APPROX_SEGMENT, pArray);
}

// The coordinate c of the segment at t (Bernstein form).
double Coordinate(const double (*P)[2], int c, double t) {
  const double s = 1.0 - t;
  return s * s * s * P[0][c] + 3 * s * s * t * P[1][c] + 3 * s * t * t * P[2][c] + t * t * t * P[3][c];
}

// The parameters strictly inside (0, 1) where coordinate c crosses value, ascending. The cubic
// has at most three; a segment lying on the line, or only touching it at an end, has none.
std::vector<double> Crossings(const double (*P)[2], int c, double value) {
  constexpr int nSteps = 64;
  std::vector<double> v;
  double t0 = 0.0, f0 = Coordinate(P, c, 0.0) - value;
  for (int s = 1; s <= nSteps; ++s) {
    const double t1 = static_cast<double>(s) / nSteps, f1 = Coordinate(P, c, t1) - value;
    if (f1 == 0.0 && s < nSteps) {
      // Counted once, at the sample, when the sign goes on changing past it.
      const double f2 = Coordinate(P, c, static_cast<double>(s + 1) / nSteps) - value;
      if ((f0 < 0.0) != (f2 < 0.0) && f0 != 0.0) v.push_back(t1);
    } else if (f0 != 0.0 && f1 != 0.0 && (f0 < 0.0) != (f1 < 0.0)) {
      double lo = t0, hi = t1, flo = f0;
      for (int k = 0; k < 60; ++k) {
        const double mid = 0.5 * (lo + hi), fm = Coordinate(P, c, mid) - value;
        if ((fm < 0.0) == (flo < 0.0))
          lo = mid, flo = fm;
        else
          hi = mid;
      }
      v.push_back(0.5 * (lo + hi));
    }
    t0 = t1;
    f0 = f1;
  }
  return v;
}

}  // namespace

// ---- Knot lines ----

int QvTrimData::DefParamBounds(const QvVectorEf* pKnots, double* pOut) {
  if (!pKnots || !pOut || pKnots->size() < 1) return 0;
  int n = 0;
  pOut[n++] = (*pKnots)[0];
  for (int i = 1; i < pKnots->size(); ++i)
    if ((*pKnots)[i] != (*pKnots)[i - 1]) pOut[n++] = (*pKnots)[i];
  return n;
}

bool QvTrimData::IsectParamLine(qvParamDir d, double value, QvArrayStruct* pArray) {
  if (!pArray) return false;
  const int c = d == QV_PARAMDIR_U ? 0 : 1;
  // The segment's parameters are searched here: the crossing search of QvSegment reports the
  // other coordinate of each crossing, which is no parameter to cut at.
  const int nPresent = pArray->m_nItems;
  for (int i = 0; i < nPresent; ++i) {
    QvSegment* pSegment = SegmentAt(*pArray, i);
    if (!pSegment) continue;
    double P[4][2];
    pSegment->GetSegment(P);
    const std::vector<double> vT = Crossings(P, c, value);
    if (vT.size() >= 3) return false;
    if (vT.size() == 1) {
      QvSegment second;
      pSegment->SubdivideIn2(vT[0], pSegment, &second);
      double Q[4][2];
      second.GetSegment(Q);
      AppendSegment(pArray, Q);
    } else if (vT.size() == 2) {
      QvSegment second, third;
      pSegment->SubdivideIn3(vT[0], vT[1], pSegment, &second, &third);
      double Q[4][2];
      second.GetSegment(Q);
      AppendSegment(pArray, Q);
      third.GetSegment(Q);
      AppendSegment(pArray, Q);
    }
  }
  return true;
}

// ---- Surface trims to cells ----

bool QvTrimData::SurfTrims_To_SubpatchTrims(bool bSkipSplit, const QvVectorEf* pKnots_u, const QvVectorEf* pKnots_w) {
  if (m_vspTrimItems.empty()) return true;
  if (!pKnots_u || !pKnots_w) return false;
  QvArrayStruct segments;
  for (const boost::shared_ptr<QvItem>& spItem : m_vspTrimItems)
    if (!AppendCurve(spItem, &segments)) return false;
  std::vector<double> vU(static_cast<std::size_t>(std::max(1, pKnots_u->size())));
  std::vector<double> vW(static_cast<std::size_t>(std::max(1, pKnots_w->size())));
  const int nU = DefParamBounds(pKnots_u, vU.data()), nW = DefParamBounds(pKnots_w, vW.data());
  if (!bSkipSplit) {
    for (int i = 0; i < nU; ++i)
      if (!IsectParamLine(QV_PARAMDIR_U, vU[i], &segments)) return false;
    for (int j = 0; j < nW; ++j)
      if (!IsectParamLine(QV_PARAMDIR_W, vW[j], &segments)) return false;
  }
  const int nCols = std::max(0, nU - 1), nRows = std::max(0, nW - 1);
  if (m_nSubpatches_u != nCols || m_nSubpatches_w != nRows) return InitIntern(nCols, nRows);
  return true;
}

// ---- Converter ----

QvBezierConverter::QvBezierConverter(const std::vector<boost::shared_ptr<QvItem>>* pvspCurves) {
  assert(pvspCurves != nullptr && "spNuCurveLib != __null");
  if (pvspCurves) CreateSegments(pvspCurves);
}

QvBezierConverter::QvBezierConverter(const QvBezierConverter& src) { *this = src; }

QvBezierConverter::~QvBezierConverter() { DeleteAll(); }

void QvBezierConverter::DeleteAll() {
  delete[] m_pSegArrays;  // each array frees its own segments
  m_pSegArrays = nullptr;
  m_nSegArrays = 0;
}

bool QvBezierConverter::CreateSegments(const std::vector<boost::shared_ptr<QvItem>>* pvspCurves) {
  DeleteAll();
  if (!pvspCurves) return false;
  const int n = static_cast<int>(pvspCurves->size());
  if (n == 0) return true;
  m_pSegArrays = new (std::nothrow) QvArrayStruct[static_cast<std::size_t>(n)];
  if (!m_pSegArrays) {
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"alloc error");
    return false;
  }
  m_nSegArrays = 0;
  for (const boost::shared_ptr<QvItem>& spItem : *pvspCurves) {
    if (!AppendCurve(spItem, &m_pSegArrays[m_nSegArrays])) {
      DeleteAll();
      return false;
    }
    ++m_nSegArrays;
  }
  return m_nSegArrays == n;
}

void QvBezierConverter::BBox(double* pfMin, double* pfMax) const {
  if (!pfMin || !pfMax) return;
  pfMin[0] = pfMin[1] = pfMax[0] = pfMax[1] = 0.0;
  bool bFirst = true;
  for (int a = 0; a < m_nSegArrays && m_pSegArrays; ++a)
    for (int i = 0; i < QvArrayStruct::QV_ARRAY_RAW_ITEMS; ++i) {
      const QvSegment* pSegment = SegmentAt(m_pSegArrays[a], i);
      if (!pSegment) continue;
      for (const auto& p : pSegment->m_fPts)
        for (int c = 0; c < 2; ++c) {
          if (bFirst || p[c] < pfMin[c]) pfMin[c] = p[c];
          if (bFirst || p[c] > pfMax[c]) pfMax[c] = p[c];
          if (c == 1) bFirst = false;
        }
    }
}

void QvBezierConverter::Normalize() {
  if (!m_pSegArrays) return;
  double fMin[2], fMax[2];
  BBox(fMin, fMax);
  const double fSize = std::max(fMax[0] - fMin[0], fMax[1] - fMin[1]);
  if (!(fSize > 1e-6)) return;
  const QvMatrix4f mScale(1.0 / fSize, 1.0 / fSize, 1.0, QV_TRANSFORM_SCALE);
  const QvMatrix4f mMove(-fMin[0], -fMin[1], 0.0, QV_TRANSFORM_TRANSLATION);
  const QvMatrix4f M = mScale * mMove;
  Transform(&M);
}

void QvBezierConverter::Transform(const QvMatrix4f* pM) {
  assert(pM != nullptr && "pmM != __null");
  if (!pM) return;
  for (int a = 0; a < m_nSegArrays && m_pSegArrays; ++a)
    for (int i = 0; i < QvArrayStruct::QV_ARRAY_RAW_ITEMS; ++i)
      if (QvSegment* pSegment = SegmentAt(m_pSegArrays[a], i)) pSegment->Transform(pM);
}

void QvBezierConverter::Draw(double fScale, int nSteps, bool bControls) const {
  for (int a = 0; a < m_nSegArrays && m_pSegArrays; ++a)
    for (int i = 0; i < QvArrayStruct::QV_ARRAY_RAW_ITEMS; ++i)
      if (const QvSegment* pSegment = SegmentAt(m_pSegArrays[a], i)) pSegment->Draw(fScale, nSteps, bControls);
}

QvBezierConverter& QvBezierConverter::operator=(const QvBezierConverter& src) {
  if (this == &src) return *this;
  DeleteAll();
  if (!src.m_pSegArrays || src.m_nSegArrays == 0) return *this;
  m_pSegArrays = new (std::nothrow) QvArrayStruct[static_cast<std::size_t>(src.m_nSegArrays)];
  if (!m_pSegArrays) {
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"alloc error");
    return *this;
  }
  m_nSegArrays = src.m_nSegArrays;
  for (int a = 0; a < m_nSegArrays; ++a)
    for (int i = 0; i < QvArrayStruct::QV_ARRAY_RAW_ITEMS; ++i)
      if (const QvSegment* pSegment = SegmentAt(src.m_pSegArrays[a], i)) {
        double P[4][2];
        pSegment->GetSegment(P);
        AppendSegment(&m_pSegArrays[a], P);
      }
  return *this;
}
