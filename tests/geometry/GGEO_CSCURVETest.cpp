// The cubic spline against scipy's CubicSpline (clamped ends, abscissae 0, 1, 3, 6, 10: the spans
// 1, 2, 3, 4 of its segments) and its table edits; its derivative, its window visibility and its
// controls drawn in a headless GL frame.
#include "geometry/GGEO_CSCURVE.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <string>

#include "support/QvHeadlessGL.h"

namespace {

void ExpectNear(const QvVector4f& a, double x, double y, double z, double f, const std::string& szAt) {
  EXPECT_NEAR(a.m_fX, x, f) << szAt;
  EXPECT_NEAR(a.m_fY, y, f) << szAt;
  EXPECT_NEAR(a.m_fZ, z, f) << szAt;
}

}  // namespace

TEST(QvCsCurveTest, TangentsAndPointsAreScipysClampedSpline) {
  // scipy.interpolate.CubicSpline([0, 1, 3, 6, 10], pts, bc_type=((1, [1, 0, 0]), (1, [0, 1, -1])))
  QvCsCurve c(5);
  const double pts[5][3] = {{0, 0, 0}, {1, 2, 0}, {3, 1, 1}, {2, -1, 2}, {5, 0, 0}};
  for (int k = 0; k < 5; ++k) c.Set_vVertex(pts[k][0], pts[k][1], pts[k][2], k + 1);
  const QvVector4f t0(1, 0, 0, 0), t4(0, 1, -1, 0);
  c.SetTangent(&t0, 1);
  c.SetTangent(&t4, 5);
  QvVector4f p;
  ASSERT_TRUE(c.Get_vParamPt(1, 0.5, &p));  // solves the tangents first
  const double tangents[5][3] = {{1, 0, 0},
                                 {1.1086666666666667, 1.9833333333333334, 0.14933333333333332},
                                 {0.348, -1.4, 0.604},
                                 {0.097, -0.225, 0.006},
                                 {0, 1, -1}};
  for (int k = 0; k < 5; ++k) {
    QvVector4f t;
    c.GetTangent(&t, k + 1);
    ExpectNear(t, tangents[k][0], tangents[k][1], tangents[k][2], 1e-12, "tangent " + std::to_string(k + 1));
  }
  const struct {
    int k;
    double tau, x, y, z;
  } aPts[] = {{1, 0.5, 0.48641666666666666, 0.7520833333333333, -0.01866666666666666},
              {2, 0.25, 1.5916875, 2.5328125, 0.141625},
              {3, 0.7, 2.238995, -0.7333750000000001, 1.8955099999999996},
              {4, 0.9, 4.919492, -0.3601000000000004, 0.38021600000000016}};
  // The Hermite weights are kept in single precision.
  for (const auto& e : aPts) {
    ASSERT_TRUE(c.Get_vParamPt(e.k, e.tau, &p));
    ExpectNear(p, e.x, e.y, e.z, 2e-6, "segment " + std::to_string(e.k));
  }
  ASSERT_TRUE(c.Get_vParamPt(0.0, &p));
  ExpectNear(p, 0, 0, 0, 0, "start");
  ASSERT_TRUE(c.Get_vParamPt(1.0, &p));
  ExpectNear(p, 5, 0, 0, 0, "end");
  for (auto bad : {std::pair<int, double>{0, 0.5}, {5, 0.5}, {2, -0.1}, {2, 1.1}}) EXPECT_FALSE(c.Get_vParamPt(bad.first, bad.second, &p));
}

TEST(QvCsCurveTest, ThreeCollinearPointsHaveTheMiddleTangentOfTheirUnevenSpans) {
  QvCsCurve c(3);
  for (int k = 0; k < 3; ++k) c.Set_vVertex(k, 0, 0, k + 1);
  QvVector4f p;
  ASSERT_TRUE(c.Get_vParamPt(0.5, &p));
  ExpectNear(p, 1, 0, 0, 1e-12, "t = 0.5 is segment 2 at its start");
  QvVector4f t;
  c.GetTangent(&t, 2);
  ExpectNear(t, 1.25, 0, 0, 1e-12, "middle tangent");
  // A changed start tangent is kept by the next solution, which a moved point brings on.
  const QvVector4f t1(2, 0, 0, 0);
  c.SetTangent(&t1, 1);
  c.Set_vVertex(1, 0, 0, 2);
  ASSERT_TRUE(c.Get_vParamPt(1, 0.5, &p));
  c.GetTangent(&t, 1);
  EXPECT_EQ(t.m_fX, 2.0);
}

TEST(QvCsCurveTest, CountsStayWithinThreeAndOneHundredSixtyFour) {
  EXPECT_EQ(QvCsCurve(2).Get_nPts(), 3);
  EXPECT_EQ(QvCsCurve(200).Get_nPts(), 164);
  QvCsCurve c(3);
  EXPECT_FALSE(c.Resize(2));
  EXPECT_FALSE(c.Resize(165));
  EXPECT_FALSE(c.Remove_Ctl(1));
  EXPECT_FALSE(c.Insert_Ctl(3));
  c.Set_vVertex(0, 0, 0, 1);
  c.Set_vVertex(2, 4, 0, 2);
  ASSERT_TRUE(c.Insert_Ctl(1));
  ASSERT_EQ(c.Get_nPts(), 4);
  QvVector4f v;
  c.Get_vVertex(&v, 2);
  ExpectNear(v, 1, 2, 0, 0, "midpoint");
  QvCsCurve big(163);
  EXPECT_TRUE(big.Insert_Ctl(1));
  EXPECT_EQ(big.Get_nPts(), 164);
  EXPECT_FALSE(big.Insert_Ctl(1));
  QvCsCurve none;
  EXPECT_FALSE(none.AreBuffersOK());
  EXPECT_FALSE(none.Get_vParamPt(0.5, &v));
  EXPECT_EQ(none.GetCtlVisibility(), 1);
}

// The derivative along the abscissa is scipy's first derivative of the same spline, equal to the
// solved tangents at the knots; out of range it writes nothing.
TEST(QvCsCurveTest, TheParamTangentIsScipysDerivative) {
  QvCsCurve c(5);
  const double pts[5][3] = {{0, 0, 0}, {1, 2, 0}, {3, 1, 1}, {2, -1, 2}, {5, 0, 0}};
  for (int k = 0; k < 5; ++k) c.Set_vVertex(pts[k][0], pts[k][1], pts[k][2], k + 1);
  const QvVector4f t0(1, 0, 0, 0), t4(0, 1, -1, 0);
  c.SetTangent(&t0, 1);
  c.SetTangent(&t4, 5);
  // CubicSpline(...)(x, 1) at x = start of segment k + tau * k.
  const struct {
    int k;
    double tau, x, y, z;
  } aDerivatives[] = {{1, 0.5, 0.9728333333333333, 2.5041666666666664, -0.03733333333333333},
                      {2, 0.25, 1.2241250000000001, 0.24687500000000018, 0.40174999999999994},
                      {3, 0.7, -0.5280500000000004, -0.3937500000000001, 0.22110000000000002},
                      {4, 0.9, 0.38851000000000013, 0.8032499999999998, -0.9010199999999999},
                      {4, 1.0, 0.0, 1.0, -1.0},
                      {1, 0.0, 1.0, 0.0, 0.0}};
  for (const auto& e : aDerivatives) {
    QvVector4f d;
    ASSERT_EQ(c.GetParamTangent(e.k, e.tau, &d), 1);
    ExpectNear(d, e.x, e.y, e.z, 1e-9, "segment " + std::to_string(e.k) + " at " + std::to_string(e.tau));
  }
  QvVector4f d(7, 7, 7, 7);
  for (auto bad : {std::pair<int, double>{0, 0.5}, {5, 0.5}, {2, -0.1}, {2, 1.1}}) EXPECT_EQ(c.GetParamTangent(bad.first, bad.second, &d), 0);
  ExpectNear(d, 7, 7, 7, 0, "untouched");
  QvCsCurve empty;
  EXPECT_EQ(empty.GetParamTangent(1, 0.5, &d), 0);
}

// Window outcodes of the control points through the GL matrices: inside, all left, some outside;
// no points at all count as beyond every side.
TEST(QvCsCurveTest, GlVisibilityByTheControlPointsWindowCodes) {
  const double aIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  const int aViewport[4] = {0, 0, 100, 100};
  const struct {
    double x[3];
    int iVisibility;
  } kCases[] = {{{-0.5, 0.0, 0.5}, 0}, {{-3.0, -2.0, -1.5}, 1}, {{-0.5, 0.0, 2.0}, 2}};
  for (const auto& e : kCases) {
    QvCsCurve c(3);
    for (int k = 0; k < 3; ++k) c.Set_vVertex(e.x[k], 0.0, 0.0, k + 1);
    EXPECT_EQ(c.GetCtlVisibility_GL(aIdentity, aIdentity, aViewport), e.iVisibility) << e.x[0];
  }
  EXPECT_EQ(QvCsCurve().GetCtlVisibility_GL(aIdentity, aIdentity, aViewport), 1);
}

namespace {
class QvCsCurveGLTest : public QvGLTest {};
}  // namespace

// The controls show the polygon through the control points and the points themselves, in the
// current colour, lit or not; the lighting switch is the caller's again afterwards.
TEST_F(QvCsCurveGLTest, TheControlsShowThePolygonAndItsPoints) {
  UsePixelProjection(true);
  QvCsCurve c(3);
  const double pts[3][2] = {{20, 20}, {60, 100}, {110, 40}};
  for (int k = 0; k < 3; ++k) c.Set_vVertex(pts[k][0], pts[k][1], 0.0, k + 1);
  glEnable(GL_LIGHTING);
  glColor3f(1, 1, 1);
  c.DisplayControls_GL();
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  glDisable(GL_LIGHTING);
  const auto Lit = [this](double x, double y) {
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        unsigned char px[4];
        ReadPixel(int(x) + dx, int(y) + dy, px);
        if (px[0] == 255 && px[1] == 255 && px[2] == 255) return true;
      }
    return false;
  };
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(Lit(pts[k][0], pts[k][1])) << "point " << k;
  for (int k = 0; k < 2; ++k)
    EXPECT_TRUE(Lit(0.5 * (pts[k][0] + pts[k + 1][0]), 0.5 * (pts[k][1] + pts[k + 1][1]))) << "side " << k;
  EXPECT_FALSE(Lit(90, 100)) << "off the polygon";
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
