// Vector operations checked against elementary geometry: projections leave residuals perpendicular to
// the line or plane, perpendiculars have zero dot products, distances agree with the cross-product
// formula, segment intersections agree with drawings on squared paper.
#include "maths/MVECTOR.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <cmath>
#include <memory>

namespace {

void ExpectNear(const QvVector4f& v, double x, double y, double z, double w, double tol = 1e-12) {
  EXPECT_NEAR(v.m_fX, x, tol);
  EXPECT_NEAR(v.m_fY, y, tol);
  EXPECT_NEAR(v.m_fZ, z, tol);
  EXPECT_NEAR(v.m_fW, w, tol);
}

TEST(QvVector4fTest, ConversionsCopyComponentsWithoutDividingByW) {
  const QvVector4f v4(QvVector3f(1, 2, 3));
  ExpectNear(v4, 1, 2, 3, 1, 0);
  const QvVector3f v3(QvVector4f(2, 4, 6, 2));
  EXPECT_EQ(v3.m_fX, 2);
  EXPECT_EQ(v3.m_fY, 4);
  EXPECT_EQ(v3.m_fZ, 6);

  // Through single precision the nearest floats come back, not the doubles first stored.
  const QvVectorff f(QvVector4f(0.1, 0.2, 0.3));
  QvVector4f back(9, 9, 9, 7);
  back = f;
  EXPECT_EQ(back.m_fX, static_cast<double>(0.1f));
  EXPECT_EQ(back.m_fY, static_cast<double>(0.2f));
  EXPECT_EQ(back.m_fZ, static_cast<double>(0.3f));
  EXPECT_EQ(back.m_fW, 1.0);
  EXPECT_NE(back.m_fX, 0.1);
}

TEST(QvVector4fTest, SelfReferenceIsNeverCopied) {
  const boost::shared_ptr<QvVector4f> spShared = boost::make_shared<QvVector4f>(1, 2, 3);
  const QvVector4f copy(*spShared);
  EXPECT_TRUE(copy.weak_from_this().expired());
  QvVector4f assigned;
  assigned = *spShared;
  EXPECT_TRUE(assigned.weak_from_this().expired());
  // Assigning into a shared vector keeps its own link.
  *spShared = QvVector4f(4, 5, 6);
  EXPECT_EQ(spShared->shared_from_this(), spShared);
  ExpectNear(*spShared, 4, 5, 6, 1, 0);
}

TEST(QvVector4fTest, ScalarAddScalesThisNotTheArgument) {
  const QvVector4f a(1, 1, 1, 7), b(1, 0, 0);
  ExpectNear(a.ScalarAdd(2, &b), 3, 2, 2, 1, 0);
  QvVector4f out;
  a.ScalarAdd(2, 0.5, 0.5, 0.5, &out);
  ExpectNear(out, 2.5, 2.5, 2.5, 1, 0);
  // Output aliasing the input.
  QvVector4f c(1, 2, 3);
  c.ScalarAdd(3, &c, &c);
  ExpectNear(c, 4, 8, 12, 1, 0);
  c.LinearComb(0.5, 2, &b, &c);
  ExpectNear(c, 4, 4, 6, 1, 0);
}

TEST(QvVector4fTest, LerpInterpolatesAndExtrapolates) {
  const QvVector4f a(1, 2, 3), b(3, 6, -1);
  ExpectNear(a.Lerp(0, &b), 1, 2, 3, 1);
  ExpectNear(a.Lerp(1, &b), 3, 6, -1, 1);
  ExpectNear(a.Lerp(0.25, &b), 1.5, 3, 2, 1);
  ExpectNear(a.Lerp(-1, &b), -1, -2, 7, 1);
  ExpectNear(a.Lerp(0.5, &a), 1, 2, 3, 1, 0);
  QvVector4f c(a);
  c.Lerp(0.5, &b, &c);
  ExpectNear(c, 2, 4, 1, 1);
  double x, y, z;
  QvVector4f::Lerp(0.5, 0, 0, 0, 2, 4, 6, &x, &y, &z);
  EXPECT_NEAR(x, 1, 1e-12);
  EXPECT_NEAR(y, 2, 1e-12);
  EXPECT_NEAR(z, 3, 1e-12);
}

TEST(QvVector4fTest, UnitVectorAndPerpendiculars) {
  ExpectNear(QvVector4f(3, 0, 4, 9).GetUnitVector(), 0.6, 0, 0.8, 1);
  ExpectNear(QvVector4f(0, 0, 0, 5).GetUnitVector(), 0, 0, 0, 1, 0);
  ExpectNear(QvVector4f(1, 0, 5).GetPerpendicular_2d(), 0, 1, 5, 1, 0);
  ExpectNear(QvVector4f(0, 1, 0).GetPerpendicular_2d(), -1, 0, 0, 1, 0);

  ExpectNear(QvVector4f(2, 0, 0).GetPerpendicular_3d(), 0, 0, 2, 1);
  ExpectNear(QvVector4f(0, 0, 3).GetPerpendicular_3d(), 0, 3, 0, 1);
  ExpectNear(QvVector4f(1, 1, 0).GetPerpendicular_3d(), 1, -1, 0, 1);
  const QvVector4f cases[] = {{1, 2, 3}, {-5, 0.1, 0.2}, {0.1, -7, 0.3}, {1, 1, 1}, {0, 0, -2}, {1e-8, 2e-8, 0}};
  for (const QvVector4f& v : cases) {
    const QvVector4f p = v.GetPerpendicular_3d();
    EXPECT_NEAR(p.DotProd(v), 0.0, 1e-12 * v.DotProd(v));
    EXPECT_NEAR(p.Get_fLength(), v.Get_fLength(), 1e-12 * v.Get_fLength());
  }
  // The zero vector has no perpendicular; it must not give not-a-number.
  ExpectNear(QvVector4f(0, 0, 0).GetPerpendicular_3d(), 0, 0, 0, 1, 0);
}

TEST(QvVector4fTest, ProjectionsLeaveResidualsPerpendicular) {
  const QvVector4f a(1, 1, 0), b(4, 5, 0), p(2, 7, 3);
  const QvVector4f q = p.ProjectOnLine(a, b);
  EXPECT_NEAR((p - q).DotProd(b - a), 0.0, 1e-12);
  EXPECT_NEAR((q - a).CrossProd(b - a).Get_fLength(), 0.0, 1e-12);
  // A degenerate line gives back a, its w included.
  ExpectNear(p.ProjectOnLine(QvVector4f(1, 2, 3, 0.5), QvVector4f(1, 2, 3, 0.5)), 1, 2, 3, 0.5, 0);

  const QvVector4f n = QvVector4f(1, 2, 2).GetUnitVector();
  const QvVector4f onPlane = p.ProjectOnPlane(a, n);
  EXPECT_NEAR((onPlane - a).DotProd(n), 0.0, 1e-12);
  EXPECT_NEAR((p - onPlane).CrossProd(n).Get_fLength(), 0.0, 1e-12);

  QvVector4f moved(2, 3, 9, 0.25);
  const QvVector4f r = moved.ProjectOnPlane(QvVector4f(0, 0, 1), QvVector4f(1, 0, 1), QvVector4f(0, 1, 1));
  ExpectNear(moved, 2, 3, 1, 0.25);
  ExpectNear(r, 2, 3, 1, 0.25);
  QvVector4f still(2, 3, 9);
  still.ProjectOnPlane(QvVector4f(0, 0, 0), QvVector4f(1, 1, 1), QvVector4f(2, 2, 2));
  ExpectNear(still, 2, 3, 9, 1, 0);
}

TEST(QvVector4fTest, ClosestPointAndDistanceToLine) {
  const QvVector4f a(0, 0, 0), b(2, 0, 0);
  double t = 0;
  ExpectNear(QvVector4f(5, 5, 0).GetClosestPtOnLn(&a, &b, &t), 5, 0, 0, 1);
  EXPECT_NEAR(t, 5, 1e-12);  // a distance along the line, though beyond b
  QvVector4f(-1, 3, 0).GetClosestPtOnLn(&b, &a, &t);
  EXPECT_NEAR(t, 3, 1e-12);

  // Distance against |(p − a) × (b − a)| / |b − a|.
  const QvVector4f la(1, 2, 3), lb(-2, 4, 7);
  const QvVector4f pts[] = {{0, 0, 0}, {5, -1, 2}, {1, 2, 3}, {-2, 4, 7}, {10, 10, 10}};
  for (const QvVector4f& p : pts) {
    const double fExpected = (p - la).CrossProd(lb - la).Get_fLength() / (lb - la).Get_fLength();
    EXPECT_NEAR(p.GetDistFromLn(&la, &lb), fExpected, 1e-12);
  }
  // Coincident line points: the line is that point.
  ExpectNear(QvVector4f(3, 4, 0).GetClosestPtOnLn(&a, &a, &t), 0, 0, 0, 1, 0);
  EXPECT_EQ(t, 0.0);
  EXPECT_NEAR(QvVector4f(3, 4, 0).GetDistFromLn(&a, &a), 5.0, 1e-12);
}

TEST(QvVector4fTest, AnglesIncludingParallelVectors) {
  const QvVector4f x(1, 0, 0), y(0, 2, 0), zero(0, 0, 0);
  EXPECT_NEAR(x.GetAngle_d(&y), 90.0, 1e-5);
  EXPECT_EQ(x.GetAngle_d(&zero), 0.0);
  EXPECT_NEAR(x.GetAngle_r(&y), M_PI / 2, 1e-12);
  // Rounding can push the cosine of parallel vectors past 1; the angle is still 0, not a NaN.
  const QvVector4f v(0.1, 0.7, 0.3), w(0.3, 2.1, 0.9);
  EXPECT_FALSE(std::isnan(v.GetAngle_r(&w)));
  EXPECT_NEAR(v.GetAngle_r(&w), 0.0, 1e-7);
  const QvVector4f minusW = -w;
  EXPECT_NEAR(v.GetAngle_r(&minusW), M_PI, 1e-7);
  int nParallelNaN = 0;
  for (int i = 1; i < 200; ++i) {
    const QvVector4f p(0.1 * i, 0.37 * i, 0.011 * i), q = p * 3.7;
    if (std::isnan(p.GetAngle_r(&q)) || std::isnan(p.GetAngle_d(&q))) ++nParallelNaN;
  }
  EXPECT_EQ(nParallelNaN, 0);
}

struct qvSegmentCase {
  double x1, y1, x2, y2, x3, y3, x4, y4;
  bool bMeet;
  double x, y;
};

TEST(QvVector4fTest, SegmentIntersection) {
  const qvSegmentCase cases[] = {
      {0, 0, 2, 2, 0, 2, 2, 0, true, 1, 1},      // crossing diagonals
      {0, 0, 1, 0, 0, 1, 1, 1, false, 0, 0},     // parallel
      {0, 0, 1, 0, 2, -1, 2, 1, false, 0, 0},    // lines cross beyond the first segment
      {0, 0, 2, 0, 2, 0, 3, 5, true, 2, 0},      // touching at end points
      {0, 0, 2, 0, 1, 0, 1, 3, true, 1, 0},      // a T junction
      {0, 0, 1, 0, 5, 0, 6, 0, false, 0, 0},     // collinear, disjoint
      {0, 0, 4, 0, 2, 0, 6, 0, true, 3, 0},      // collinear, overlapping from 2 to 4
      {0, 0, 4, 4, 3, 3, 1, 1, true, 2, 2},      // collinear, one inside the other, reversed
      {0, 0, 1, 0, 1, 0, 2, 0, true, 1, 0},      // collinear, sharing an end point
      {0, 0, 0, 0, 0, 0, 0, 0, true, 0, 0},      // the same single point
      {1, 1, 1, 1, 2, 2, 2, 2, false, 0, 0},     // two different single points
  };
  for (const qvSegmentCase& c : cases) {
    double x = -9, y = -9;
    const bool bMeet = QvVector4f::LineIntersect_2D(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, &x, &y);
    SCOPED_TRACE(testing::Message() << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ") with ("
                                    << c.x3 << "," << c.y3 << ")-(" << c.x4 << "," << c.y4 << ")");
    EXPECT_EQ(bMeet, c.bMeet);
    EXPECT_NEAR(x, c.x, 1e-12);
    EXPECT_NEAR(y, c.y, 1e-12);
  }
}

TEST(QvVector4fTest, CoincidentPointsCountRepeats) {
  const QvVector4f pts[] = {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0, 0.5}, {0, 0, 0}};
  EXPECT_EQ(QvVector4f::GetNumCoincidents(5, pts), 2);
  EXPECT_EQ(QvVector4f::GetNumCoincidents(1, pts), 0);
  EXPECT_EQ(QvVector4f::GetNumCoincidents(0, nullptr), 0);
}

TEST(QvVector3fTest, CrossProductFollowsTheRightHandRule) {
  const QvVector3f x(1, 0, 0), y(0, 1, 0);
  QvVector3f z;
  x.CrossProd(&y, &z);
  EXPECT_EQ(z.m_fX, 0);
  EXPECT_EQ(z.m_fY, 0);
  EXPECT_EQ(z.m_fZ, 1);
  const std::unique_ptr<QvVector3f> pMinusZ(y.CrossProd(&x));
  EXPECT_EQ(pMinusZ->m_fZ, -1);
  // In place, the result is perpendicular to both inputs.
  QvVector3f a(1, 2, 3);
  const QvVector3f b(-4, 0.5, 2), aCopy(a);
  a.CrossProd(&b, &a);
  EXPECT_NEAR(a.m_fX * aCopy.m_fX + a.m_fY * aCopy.m_fY + a.m_fZ * aCopy.m_fZ, 0, 1e-12);
  EXPECT_NEAR(a.m_fX * b.m_fX + a.m_fY * b.m_fY + a.m_fZ * b.m_fZ, 0, 1e-12);
}

TEST(QvVector3fTest, SumsLengthsAndAngles) {
  const QvVector3f a(1, 2, 2), b(2, 0, 0);
  const QvVector3f s = a.ScalarAdd(2, &b);
  EXPECT_EQ(s.m_fX, 4);
  EXPECT_EQ(s.m_fY, 4);
  const std::unique_ptr<QvVector3f> pComb(a.LinearComb(2, -1, &b));
  EXPECT_EQ(pComb->m_fX, 0);
  EXPECT_EQ(pComb->m_fZ, 4);
  EXPECT_NEAR(a.Get_fDistance(&b), std::sqrt(1 + 4 + 4), 1e-12);
  QvVector3f n(a);
  EXPECT_EQ(n.Normalize(), &n);
  EXPECT_NEAR(n.m_fY, 2.0 / 3.0, 1e-15);
  QvVector3f zero;
  zero.Normalize();
  EXPECT_EQ(zero.m_fX, 0);
  EXPECT_EQ(zero.GetUnitVector().m_fZ, 0);
  EXPECT_NEAR(QvVector3f(1, 0, 0).GetAngle(&b), 0.0, 1e-12);
  const QvVector3f c(0, 0, 5);
  EXPECT_NEAR(b.GetAngle(&c), 90.0, 1e-5);
}

}  // namespace
