// The 2D cubic segment's conversions and its reversed parameter, against the curves they stand for.
#include "geometry/QvSegment.h"

#include <gtest/gtest.h>

TEST(QvSegmentTest, LinesAndQuadraticsBecomeCubicsTracingTheSameCurve) {
  QvSegment s;
  s.Linear_To_Cubic(0, 0, 1, 1);
  // The stored files' factors, not exact thirds.
  EXPECT_EQ(s.m_fPts[1][0], 0.33000001311302185);
  EXPECT_EQ(s.m_fPts[1][1], 0.33000001311302185);
  EXPECT_EQ(s.m_fPts[2][0], 0.6600000262260437);
  QvSegment q;
  q.Quadratic_To_Cubic(0, 0, 1, 1, 2, 0);
  EXPECT_DOUBLE_EQ(q.m_fPts[1][0], 2 / 3.0);
  EXPECT_DOUBLE_EQ(q.m_fPts[1][1], 2 / 3.0);
  EXPECT_DOUBLE_EQ(q.m_fPts[2][0], 4 / 3.0);
  EXPECT_DOUBLE_EQ(q.m_fPts[2][1], 2 / 3.0);
  // The quadratic (1 − s)²·P0 + 2s(1 − s)·C + s²·P3 at every s.
  for (double t : {0.0, 0.2, 0.5, 0.9, 1.0}) {
    double x = 0, y = 0;
    q.Get_vParamPt(t, &x, &y);
    const double sq = 1 - t;  // Get_vParamPt runs from the last point to the first
    EXPECT_NEAR(x, 2 * sq * (1 - sq) * 1 + sq * sq * 2, 1e-12);
    EXPECT_NEAR(y, 2 * sq * (1 - sq) * 1, 1e-12);
  }
  double x = 0, y = 0;
  q.Get_vParamPt(0.0, &x, &y);
  EXPECT_EQ(x, 2.0);
  q.Get_vParamPt(1.0, &x, &y);
  EXPECT_EQ(x, 0.0);
}
