// Cutting a cubic segment by de Casteljau's construction, in homogeneous coordinates.
#include "geometry/GGEO_SEGMENT.h"

namespace {
QvVector4f Mix(const QvVector4f& a, const QvVector4f& b, double t) {
  return QvVector4f(a.m_fX + (b.m_fX - a.m_fX) * t, a.m_fY + (b.m_fY - a.m_fY) * t, a.m_fZ + (b.m_fZ - a.m_fZ) * t,
                    a.m_fW + (b.m_fW - a.m_fW) * t);
}
}  // namespace

void QvSegment::Split(double t, QvSegment* pLeft, QvSegment* pRight) const {
  const QvVector4f a = Mix(m_vPts[0], m_vPts[1], t), b = Mix(m_vPts[1], m_vPts[2], t), c = Mix(m_vPts[2], m_vPts[3], t);
  const QvVector4f d = Mix(a, b, t), e = Mix(b, c, t);
  const QvVector4f m = Mix(d, e, t);
  *pLeft = QvSegment(m_vPts[0], a, d, m);
  *pRight = QvSegment(m, e, c, m_vPts[3]);
}

bool QvSegment::SubdivideIn3(double t1, double t2, QvSegment* pThree) const {
  if (!pThree || !(t1 > 0.0 && t1 < t2 && t2 < 1.0)) return false;
  QvSegment rest;
  Split(t1, &pThree[0], &rest);
  // The second cut, measured on what is left after the first.
  rest.Split((t2 - t1) / (1.0 - t1), &pThree[1], &pThree[2]);
  return true;
}

void QvSegment::GetSegmentPts(std::vector<QvVector4f>& vPts) const { vPts.insert(vPts.end(), m_vPts.begin(), m_vPts.end()); }
