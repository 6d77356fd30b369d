// The texture shape's gizmo, drawn in the headless GL context and read back: a Plane on the X-Y
// plane (identity matrices, so that its 1.6 x 1.6 rectangle lies 13 pixels in from each edge of the
// 128-pixel frame) is a White rectangle with a Cyan accent on its u = 0 edge and a Cyan arrow when
// selected, Black when not, everything Black in the picking pass; the arrow head follows the
// picture's w; a Sphere's accent is its +X half meridian.
#include "geometry/GGEO_TEXSHAPE.h"

#include "basics/QvScopedValue.h"
#include "support/QvHeadlessGL.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <string>

namespace {

class QvTexShapeDrawTest : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    m_shape.m_eAxisPlane = QV_AXISPLANE_XY;
    m_shape.EditValues().afParams = {1.6, 1.6, 1.6, 1.6};
    m_shape.EditValues().fR = 0.8;
  }
  // The colour met near (x, y), pixels from the bottom left: the first pixel within two pixels
  // that is not the grey background, as a name.
  std::string Near(int x, int y) const {
    for (int d = 0; d <= 2; ++d)
      for (int dy = -d; dy <= d; ++dy)
        for (int dx = -d; dx <= d; ++dx) {
          unsigned char rgba[4];
          ReadPixel(x + dx, y + dy, rgba);
          const std::string sz = Name(rgba);
          if (sz != "grey") return sz;
        }
    return "grey";
  }
  static std::string Name(const unsigned char* c) {
    if (c[0] > 240 && c[1] > 240 && c[2] > 240) return "white";
    if (c[0] < 15 && c[1] > 240 && c[2] > 240) return "cyan";
    if (c[0] < 15 && c[1] < 15 && c[2] < 15) return "black";
    if (c[0] > 110 && c[0] < 145 && c[0] == c[1] && c[1] == c[2]) return "grey";
    return "other";
  }

  QvTexShape m_shape;
};

// Pixel columns and rows of the rectangle's edges: (±0.8 + 1) / 2 × 128.
constexpr int kLow = 13, kHigh = 115, kMid = 64;
// The rows of the arrow's base, (±(0.8 - 1.6 / 7) + 1) / 2 × 128.
constexpr int kBaseLow = 27, kBaseHigh = 101;

}  // namespace

TEST_F(QvTexShapeDrawTest, ASelectedPlaneIsWhiteWithACyanAccentAndArrow) {
  m_shape.m_bSelected = true;
  ASSERT_TRUE(m_shape.Draw_GL(QV_GEODRAWMODE_SHADED));
  EXPECT_EQ(Near(kHigh, kMid), "white") << "the right edge";
  EXPECT_EQ(Near(kMid + 30, kHigh), "white") << "the top edge";
  EXPECT_EQ(Near(kLow, kMid), "cyan") << "the accent on the u = 0 edge";
  // The picture's w runs downwards (flipped): the arrow's tip is at the bottom edge's middle and
  // its base above it, a seventh of the height in.
  EXPECT_EQ(Near(kMid, kBaseLow), "cyan") << "the arrow's base";
  EXPECT_EQ(Near(kMid, kBaseHigh), "grey") << "no arrow at the top";
}

TEST_F(QvTexShapeDrawTest, UnselectedOrPickedEverythingIsBlack) {
  ASSERT_TRUE(m_shape.Draw_GL(QV_GEODRAWMODE_SHADED));
  EXPECT_EQ(Near(kHigh, kMid), "black");
  EXPECT_EQ(Near(kLow, kMid), "cyan") << "the accent keeps its colour outside the picking pass";

  glClear(GL_COLOR_BUFFER_BIT);
  m_shape.m_bSelected = true;
  {
    const QvScopedValue scopePick(QvItem::m_ePipeMode, 1);
    ASSERT_TRUE(m_shape.Draw_GL(QV_GEODRAWMODE_SHADED));
  }
  EXPECT_EQ(Near(kHigh, kMid), "black");
  EXPECT_EQ(Near(kLow, kMid), "black");
  EXPECT_EQ(Near(kMid, kBaseLow), "black");
}

TEST_F(QvTexShapeDrawTest, TheArrowFollowsThePicturesW) {
  m_shape.m_bSelected = true;
  m_shape.m_bFlipW = false;
  ASSERT_TRUE(m_shape.Draw_GL(QV_GEODRAWMODE_SHADED));
  EXPECT_EQ(Near(kMid, kBaseHigh), "cyan") << "unflipped, the arrow points up";
  EXPECT_EQ(Near(kMid, kBaseLow), "grey");
}

TEST_F(QvTexShapeDrawTest, ASpheresAccentIsItsPlusXHalfMeridian) {
  m_shape.m_eShape = QV_TEXSHAPE_SPHERE;
  m_shape.m_bSelected = true;
  ASSERT_TRUE(m_shape.Draw_GL(QV_GEODRAWMODE_SHADED));
  // (r sin 90°, r cos 90°) and (r sin 36°, r cos 36°) lie on the accent; the -X side is the wire.
  EXPECT_EQ(Near(kHigh, kMid), "cyan");
  EXPECT_EQ(Near(static_cast<int>((0.8 * 0.5878 + 1) * 64), static_cast<int>((0.8 * 0.8090 + 1) * 64)), "cyan");
  EXPECT_EQ(Near(kLow, kMid), "white");
}
