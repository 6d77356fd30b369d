// The modeller's gradient meshes drawn in the headless frame and read back against their stops: the
// Ellipse cell's circle is 0.9 grey at its centre, darkens toward the 0.1 stop with the distance
// from it and leaves its box's corners to the clear colour; the Round Rectangle's very corner too.
#include "geometry/GGEO_MODELER.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "GGEO_MODELERTestPrefs.h"
#include "geometry/GGEO_POLYMESH.h"
#include "support/QvHeadlessGL.h"

namespace {

class GeoModelerGradientDraw : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    glMatrixMode(GL_PROJECTION);
    glOrtho(-2, 2, -2, 2, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glClearColor(0.25f, 0.25f, 0.25f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // The pixel at the point (x, y) of the −2..2 square.
  std::array<unsigned char, 4> At(double x, double y) const {
    std::array<unsigned char, 4> a{};
    ReadPixel(static_cast<int>((x + 2.0) / 4.0 * kWidth), static_cast<int>((y + 2.0) / 4.0 * kHeight), a.data());
    return a;
  }
  static bool IsClear(const std::array<unsigned char, 4>& a) { return a[0] == 64 && a[1] == 64 && a[2] == 64; }
  void Draw(qvDrawingShape eShape) {
    const boost::shared_ptr<QvPolyMesh> spMesh = boost::dynamic_pointer_cast<QvPolyMesh>(QvGeoModeler::Get_spGeoModeler()->GenGradientMesh(
        eShape, QV_DRAWINGFILL_RADIAL_GRADIENT, QV_FRAMEMESH_0, m_aCorners, 0.2, 0.0, 64, 64, {}, false, {}));
    ASSERT_TRUE(spMesh);
    spMesh->DrawSurface_GL_ForGradient();
  }

  QvScopedModelerPrefs m_prefs;
  QvVector4f m_aCorners[4] = {QvVector4f(-1.5, -1.5, 0), QvVector4f(-1.5, 1.5, 0), QvVector4f(1.5, 1.5, 0),
                              QvVector4f(1.5, -1.5, 0)};
};

}  // namespace

TEST_F(GeoModelerGradientDraw, TheEllipseIsTheRadialGradientOfItsStopsInsideItsCircle) {
  Draw(QV_DRAWINGSHAPE_ELLIPSE);
  // Without an item the stops are 0.9 grey at the centre and 0.1 grey at distance 1 in the
  // texture square over the mesh's box (the circle's outer ring, 0.99 of 1.501).
  const double fHalf = static_cast<double>(0.99f) * 1.501;
  EXPECT_NEAR(At(0.0, 0.0)[0], 0.9 * 255, 6);
  for (const double x : {0.6, 1.2}) {
    const double d = x / (2.0 * fHalf);
    const auto c = At(x, 0.0);
    EXPECT_NEAR(c[0], (0.9 - 0.8 * d) * 255, 8) << x;
    EXPECT_EQ(c[0], c[2]) << x;
  }
  EXPECT_TRUE(IsClear(At(1.4, 1.4))) << "the box's corner lies outside the circle";
  EXPECT_TRUE(IsClear(At(-1.4, -1.4)));
}

TEST_F(GeoModelerGradientDraw, TheRoundRectangleLeavesItsVeryCornerToThePage) {
  Draw(QV_DRAWINGSHAPE_ROUND_RECTANGLE);
  EXPECT_NEAR(At(0.0, 0.0)[0], 0.9 * 255, 6);
  EXPECT_FALSE(IsClear(At(1.3, 0.0))) << "inside, along the edge";
  EXPECT_FALSE(IsClear(At(0.0, -1.3)));
  EXPECT_TRUE(IsClear(At(1.47, 1.47))) << "the rounded corner";
  EXPECT_TRUE(IsClear(At(-1.47, -1.47)));
}
