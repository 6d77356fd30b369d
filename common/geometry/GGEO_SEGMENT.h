// QvSegment: one cubic Bezier segment of four control points. This first form cuts a segment in
// three and hands out its points, which is what the circular table layouts need of it.
#pragma once

#include <array>
#include <vector>

#include "maths/MVECTOR.h"

class QvSegment {
public:
  QvSegment() = default;
  QvSegment(const QvVector4f& p0, const QvVector4f& p1, const QvVector4f& p2, const QvVector4f& p3) : m_vPts{{p0, p1, p2, p3}} {}

  // Cuts the segment at the parameters t1 < t2 (of the whole segment) into three segments that
  // together trace it; false, writing nothing, unless 0 < t1 < t2 < 1.
  bool SubdivideIn3(double t1, double t2, QvSegment* pThree) const;
  // Appends the four control points.
  void GetSegmentPts(std::vector<QvVector4f>& vPts) const;

  std::array<QvVector4f, 4> m_vPts;

private:
  // De Casteljau at t: the left and right halves.
  void Split(double t, QvSegment* pLeft, QvSegment* pRight) const;
};
