// A pick ray against a bicubic patch by Bezier clipping: the net is projected onto two planes
// through the ray, so the ray becomes the origin of a plane of two distances, and the parameter
// rectangle is narrowed alternately in u and w by clipping the hull of a distance function,
// halving when a clip removes too little. A trimmed patch keeps a hit only outside its loops,
// which ClassifyPoint decides by counting crossings of a ray in the parameter plane.
//
// Sections:
// ---- Box test and clipping ----
// ---- Hull crossing range ----
// ---- Trimming classification ----
#include "geometry/GGEO_BEZPATCH.h"

#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_NUTRIM.h"
#include "geometry/GGEO_RAY.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int kMaxPending = 4;
constexpr int kMaxPasses = 15;
constexpr double kSplitThreshold = 0.8;
constexpr double kTrimSizeTol = 1e-4;
constexpr std::size_t kMaxTrimSegments = 32;
constexpr std::size_t kMaxTrimSplits = 28;

// Two orthonormal planes e·p = f whose common line is the ray. They are made from the direction
// alone, so a ray through the coordinate origin (the ray's own planes are zero there) works too.
void RayPlanes(const QvRay* pRay, double e1[3], double* f1, double e2[3], double* f2) {
  const double d[3] = {pRay->m_vDir.m_fX, pRay->m_vDir.m_fY, pRay->m_vDir.m_fZ};
  const double o[3] = {pRay->m_vOrigin.m_fX, pRay->m_vOrigin.m_fY, pRay->m_vOrigin.m_fZ};
  // The axis least aligned with the direction gives a well-conditioned first normal.
  int k = 0;
  for (int c = 1; c < 3; ++c)
    if (std::fabs(d[c]) < std::fabs(d[k])) k = c;
  double a[3] = {0, 0, 0};
  a[k] = 1.0;
  e1[0] = a[1] * d[2] - a[2] * d[1];
  e1[1] = a[2] * d[0] - a[0] * d[2];
  e1[2] = a[0] * d[1] - a[1] * d[0];
  const double l1 = std::sqrt(e1[0] * e1[0] + e1[1] * e1[1] + e1[2] * e1[2]);
  for (int c = 0; c < 3; ++c) e1[c] = l1 != 0.0 ? e1[c] / l1 : 0.0;
  e2[0] = d[1] * e1[2] - d[2] * e1[1];
  e2[1] = d[2] * e1[0] - d[0] * e1[2];
  e2[2] = d[0] * e1[1] - d[1] * e1[0];
  *f1 = e1[0] * o[0] + e1[1] * o[1] + e1[2] * o[2];
  *f2 = e2[0] * o[0] + e2[1] * o[1] + e2[2] * o[2];
}

// The implicit line a·x + b·y + c = 0 through the origin along v (normalised when it can be).
void ImplicitLine(double vx, double vy, double* a, double* b, double* c) {
  const double fLen = std::sqrt(vx * vx + vy * vy);
  if (fLen != 0.0) {
    vx /= fLen;
    vy /= fLen;
  }
  const double px = 10 * vx, py = 10 * vy, qx = -10 * vx, qy = -10 * vy;
  const double dx = px - qx, dy = py - qy, L = std::sqrt(dx * dx + dy * dy);
  if (L != 0.0) {
    *a = -dy / L;
    *b = dx / L;
    *c = -(qx * *a) - qy * *b;
  } else {
    *a = -dy;
    *b = dx;
    *c = dy * px - dx * py;
  }
}

struct qvClipState {
  qvScalarNet A, B;
  double uLo = 0, uHi = 1, wLo = 0, wHi = 1, uLen = 1, wLen = 1;
  bool uDone = false, wDone = false, skipU = false;
};

void Save(const qvClipState& s, QvOtherHalf* p) {
  p->uLo = s.uLo;
  p->uHi = s.uHi;
  p->wLo = s.wLo;
  p->wHi = s.wHi;
  p->uLen = s.uLen;
  p->wLen = s.wLen;
  p->uDone = s.uDone;
  p->wDone = s.wDone;
  p->skipU = s.skipU;
}

void Restore(const QvOtherHalf& p, qvClipState* s) {
  std::memcpy(s->A, p.A, sizeof s->A);
  std::memcpy(s->B, p.B, sizeof s->B);
  s->uLo = p.uLo;
  s->uHi = p.uHi;
  s->wLo = p.wLo;
  s->wHi = p.wHi;
  s->uLen = p.uLen;
  s->wLen = p.wLen;
  s->uDone = p.uDone;
  s->wDone = p.wDone;
  s->skipU = p.skipU;
}

// The hull of the distances of the net from the line along v, as functions of the direction's
// parameter: the low and high distance of each of its four lines.
void HullPoints(const qvClipState& s, qvParamDir eDir, double pts[8][2]) {
  double a, b, c;
  QvBezPatch::GetImplicitL(eDir, s.A, s.B, &a, &b, &c);
  for (int k = 0; k < 4; ++k) {
    double lo = 0, hi = 0;
    for (int q = 0; q < 4; ++q) {
      const int i = eDir == QV_PARAMDIR_U ? k : q, j = eDir == QV_PARAMDIR_U ? q : k;
      const double d = a * s.A[i][j] + b * s.B[i][j] + c;
      lo = q == 0 ? d : std::min(lo, d);
      hi = q == 0 ? d : std::max(hi, d);
    }
    pts[2 * k][0] = pts[2 * k + 1][0] = k / 3.0;
    pts[2 * k][1] = lo;
    pts[2 * k + 1][1] = hi;
  }
}

enum qvClipResult { QV_CLIP_GOES_ON, QV_CLIP_DONE, QV_CLIP_MISSED, QV_CLIP_ABANDONED };

// One clip of the current rectangle in a direction; may push the second half of a split.
qvClipResult ClipStep(qvClipState* s, qvParamDir eDir, std::vector<QvOtherHalf>* pStack) {
  const bool bU = eDir == QV_PARAMDIR_U;
  double pts[8][2];
  HullPoints(*s, eDir, pts);
  double pmin = 2, pmax = -1;
  QvBezPatch::ParamMinMax(pts, &pmin, &pmax, false);
  if (pmin > 1 || pmax < 0) return QV_CLIP_MISSED;
  pmin = 0.99 * pmin;
  pmax = 0.99 * pmax + 0.01;
  double& lo = bU ? s->uLo : s->wLo;
  double& hi = bU ? s->uHi : s->wHi;
  double& len = bU ? s->uLen : s->wLen;
  lo = lo + pmin * len;
  hi = hi - (len - pmax * len);
  len = hi - lo;
  if (len < QvBezPatch::m_fSubdivTol) {
    (bU ? s->uDone : s->wDone) = true;
    return QV_CLIP_DONE;
  }
  QvBezPatch::SubdivideOff(eDir, s->A, s->B, pmin, pmax);
  if (pmax - pmin > kSplitThreshold) {
    if (static_cast<int>(pStack->size()) >= kMaxPending) return QV_CLIP_ABANDONED;
    pStack->emplace_back();
    QvOtherHalf& other = pStack->back();
    len /= 2;
    const double fMid = lo + len;
    QvBezPatch::Split(eDir, s->A, s->B, &other);
    Save(*s, &other);
    (bU ? other.uLo : other.wLo) = fMid;
    (bU ? other.uHi : other.wHi) = fMid + len;
    other.skipU = bU;
    hi = fMid;
  }
  return QV_CLIP_GOES_ON;
}

}  // namespace

// ---- Box test and clipping ----

int QvBezPatch::Intersect(const QvRay* pRay, QvIsectPt* pHit) const {
  if (!m_pBBox || !pRay || !pHit) return 0;
  const double r = pHit->m_fTargetT;
  if (r == 0.0) {
    double tNear = 0;
    if (!m_pBBox->Intersect(pRay, &tNear)) return 0;
    return pHit->m_fT > tNear ? CalcIntersection(pRay, pHit) : 0;
  }
  double tNear = 0, tFar = 0;
  if (!m_pBBox->Intersect(pRay, &tNear, &tFar)) return 0;
  const double d = std::fabs(pHit->m_fT - r);
  if (d > std::fabs(tNear - r) || d > std::fabs(tFar - r) || (tNear < r && r < tFar)) return CalcIntersection(pRay, pHit);
  return 0;
}

int QvBezPatch::CalcIntersection(const QvRay* pRay, QvIsectPt* pHit) const {
  double e1[3], e2[3], f1, f2;
  RayPlanes(pRay, e1, &f1, e2, &f2);
  qvClipState s;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      const float* p = m_fCtlPts[i][j];
      s.A[i][j] = e1[0] * p[0] + e1[1] * p[1] + e1[2] * p[2] - f1;
      s.B[i][j] = e2[0] * p[0] + e2[1] * p[1] + e2[2] * p[2] - f2;
    }
  std::vector<QvOtherHalf> vStack;
  vStack.reserve(kMaxPending);
  int nHits = 0, nPasses = 0;
  for (;;) {
    bool bEnd = false;
    if (!s.skipU && !s.uDone) {
      const qvClipResult e = ClipStep(&s, QV_PARAMDIR_U, &vStack);
      bEnd = e == QV_CLIP_MISSED || e == QV_CLIP_ABANDONED;
    }
    if (!bEnd && !s.wDone) {
      const qvClipResult e = ClipStep(&s, QV_PARAMDIR_W, &vStack);
      bEnd = e == QV_CLIP_MISSED || e == QV_CLIP_ABANDONED;
      s.skipU = false;
    }
    if (!bEnd && s.uDone && s.wDone) {
      const double u = (s.uLo + s.uHi) / 2, w = (s.wLo + s.wHi) / 2;
      if (!(m_bTrim && ClassifyPoint(u, w) == 3) && pHit->Set(pRay, this, u, w, m_fTparamTol, s.uLen, s.wLen))
        ++nHits;
      bEnd = true;
    } else if (!bEnd && ++nPasses >= kMaxPasses) {
      bEnd = true;
    }
    if (!bEnd) continue;
    if (vStack.empty()) return nHits;
    Restore(vStack.back(), &s);
    vStack.pop_back();
    nPasses = 0;
  }
}

// ---- Hull crossing range ----

void QvBezPatch::ParamMinMax(const double (*pts)[2], double* pmin, double* pmax, bool bFourPoints) {
  // The hull meets y = 0 in the segment spanned by the crossings of every pair of its points
  // (each hull edge is such a pair, and every pair lies inside the hull).
  const int n = bFourPoints ? 4 : 8;
  bool bAny = false;
  double lo = 0, hi = 0;
  for (int p = 0; p < n; ++p)
    for (int q = p; q < n; ++q) {
      const double yp = pts[p][1], yq = pts[q][1];
      if ((yp > 0 && yq > 0) || (yp < 0 && yq < 0)) continue;
      double x;
      if (yp == yq) {
        // Both on the line (yp = yq = 0): each end is a crossing.
        for (const int e : {p, q}) {
          lo = bAny ? std::min(lo, pts[e][0]) : pts[e][0];
          hi = bAny ? std::max(hi, pts[e][0]) : pts[e][0];
          bAny = true;
        }
        continue;
      }
      x = pts[p][0] - (pts[q][0] - pts[p][0]) * yp / (yq - yp);
      lo = bAny ? std::min(lo, x) : x;
      hi = bAny ? std::max(hi, x) : x;
      bAny = true;
    }
  if (!bAny) return;
  *pmin = lo;
  *pmax = hi;
}

bool QvBezPatch::ComputePartialConvHull(const double (*pts)[2], int first, int end, int step, int* pHull, int* pnCount) {
  if (pnCount) *pnCount = 0;
  if (!pts || !pHull || !pnCount || step == 0) return false;
  // The chain must hold two points before it can turn: first and first + step, both before end.
  const auto Before = [&](int k) { return step > 0 ? k < end : k > end; };
  if (!Before(first) || !Before(first + step)) return false;
  pHull[0] = first;
  pHull[1] = first + step;
  int n = 2;
  for (int k = first + 2 * step; Before(k); k += step) {
    while (n > 1) {
      const double* p = pts[pHull[n - 2]];
      const double* q = pts[pHull[n - 1]];
      const double* r = pts[k];
      if ((r[0] - p[0]) * (q[1] - p[1]) - (r[1] - p[1]) * (q[0] - p[0]) > 0) break;
      --n;
    }
    pHull[n++] = k;
  }
  *pnCount = n;
  return true;
}

void QvBezPatch::GetImplicitL(qvParamDir eDir, const qvScalarNet A, const qvScalarNet B, double* a, double* b,
                              double* c) {
  double vx, vy;
  if (eDir == QV_PARAMDIR_U) {
    vx = A[0][3] - A[0][0] + A[3][3] - A[3][0];
    vy = B[0][3] - B[0][0] + B[3][3] - B[3][0];
  } else {
    vx = A[3][0] - A[0][0] + A[3][3] - A[0][3];
    vy = B[3][0] - B[0][0] + B[3][3] - B[0][3];
  }
  ImplicitLine(vx, vy, a, b, c);
}

bool QvBezPatch::BezierClip(qvParamDir eDir, double u, double w, qvPointArray L, qvPointArray M, qvPointArray R) {
  double e[4][2];
  for (int k = 0; k < 4; ++k) {
    e[k][0] = k / 3.0;
    e[k][1] = eDir == QV_PARAMDIR_W ? u - M[k][0] : w - M[k][1];
  }
  double pmin = 2, pmax = -1;
  ParamMinMax(e, &pmin, &pmax, true);
  if (pmin > 1 || pmax < 0) return false;
  pmin = 0.99 * pmin;
  pmax = 0.99 * pmax + 0.01;
  SubdivideIn3(pmin, pmax, L, M, R);
  return true;
}

// ---- Trimming classification ----

int QvBezPatch::GetQuadrant(double u, double w, double x, double y) {
  if (x > u && y > w) return 1;
  if (x < u && y > w) return 2;
  if (x < u && y < w) return 3;
  return 4;
}

int QvBezPatch::Categorize(double u, double w, const qvPointArray pts) {
  bool q[5] = {};
  for (int k = 0; k < 4; ++k) q[GetQuadrant(u, w, pts[k][0], pts[k][1])] = true;
  const int nKinds = q[1] + q[2] + q[3] + q[4];
  if (nKinds == 1) return 0;
  const auto only = [&q](int a, int b) {
    for (int k = 1; k <= 4; ++k)
      if (q[k] && k != a && k != b) return false;
    return true;
  };
  if (only(1, 2) || only(3, 4) || only(2, 3)) return 0;
  if (only(1, 4)) return 1;
  return 2;
}

double QvBezPatch::GetSize(const qvPointArray pts) {
  double xmax = -1, ymax = -1, xmin = 2, ymin = 2;
  for (int k = 0; k < 4; ++k) {
    xmax = std::max(xmax, pts[k][0]);
    xmin = std::min(xmin, pts[k][0]);
    ymax = std::max(ymax, pts[k][1]);
    ymin = std::min(ymin, pts[k][1]);
  }
  return std::max(xmax - xmin, ymax - ymin);
}

int QvBezPatch::ClassifyPoint(double u, double w) const {
  if (m_listLoops.empty()) return 1;
  struct qvSeg {
    qvPointArray p;
  };
  std::vector<qvSeg> vStack;
  vStack.reserve(kMaxTrimSegments + 3);
  for (const boost::shared_ptr<QvLoop>& spLoop : m_listLoops) {
    if (!spLoop) continue;
    for (const boost::shared_ptr<QvTrimCurve>& spCurve : spLoop->m_lspCurves) {
      if (vStack.size() >= kMaxTrimSegments) break;
      if (!spCurve) continue;
      vStack.emplace_back();
      spCurve->GetSegment(vStack.back().p);
    }
  }
  int nCrossings = 0;
  while (!vStack.empty()) {
    qvSeg seg = vStack.back();
    vStack.pop_back();
    const int eKind = Categorize(u, w, seg.p);
    if (eKind == 0) continue;
    if (eKind == 1) {
      if (GetQuadrant(u, w, seg.p[0][0], seg.p[0][1]) != GetQuadrant(u, w, seg.p[3][0], seg.p[3][1])) ++nCrossings;
      continue;
    }
    if (GetSize(seg.p) < kTrimSizeTol) return 2;
    const double G = std::fabs(w - seg.p[0][1]) + std::fabs(w - seg.p[3][1]);
    const double H = std::fabs(u - seg.p[0][0]) + std::fabs(u - seg.p[3][0]);
    const bool bAlongW = G >= kTrimSizeTol && G < H;
    if (!bAlongW && vStack.size() > kMaxTrimSplits) continue;
    // Along w the segment is clipped against the line y = w, otherwise against x = u.
    qvSeg L, R;
    if (!BezierClip(bAlongW ? QV_PARAMDIR_U : QV_PARAMDIR_W, u, w, L.p, seg.p, R.p)) continue;
    if (bAlongW) {
      vStack.push_back(seg);
    } else {
      vStack.push_back(L);
      vStack.push_back(seg);
      vStack.push_back(R);
    }
  }
  return nCrossings % 2 == 1 ? 3 : 1;
}
