// The basic palette's components.
#include "basics/QvColorRgba.h"

#include <gtest/gtest.h>

TEST(QvColorRgba, PaletteComponentsAreBytesOver255) {
  struct {
    qvColorIndex k;
    int r, g, b;
  } const cases[] = {{QV_COLORINDEX_WHITE, 255, 255, 255},     {QV_COLORINDEX_GRAY, 192, 192, 192},
                     {QV_COLORINDEX_ORANGE, 255, 148, 0},      {QV_COLORINDEX_DARK_BLUE, 128, 128, 255},
                     {QV_COLORINDEX_DARK_GRAY, 128, 128, 128}, {QV_COLORINDEX_BLACK, 0, 0, 0},
                     {QV_COLORINDEX_3D_FACE, 0, 0, 0},         {QV_COLORINDEX_3D_SHADOW, 0, 0, 0},
                     {static_cast<qvColorIndex>(40), 0, 0, 0}};
  for (const auto& c : cases) {
    double rgba[4] = {-1.0, -1.0, -1.0, -1.0};
    QvColorRgba::Index_To_NormalizedRgb(c.k, rgba);
    EXPECT_DOUBLE_EQ(c.r / 255.0, rgba[0]) << c.k;
    EXPECT_DOUBLE_EQ(c.g / 255.0, rgba[1]) << c.k;
    EXPECT_DOUBLE_EQ(c.b / 255.0, rgba[2]) << c.k;
    EXPECT_EQ(-1.0, rgba[3]) << "the fourth component is never written";
    EXPECT_DOUBLE_EQ(rgba[0], QvColorRgba::fR(c.k));
    EXPECT_DOUBLE_EQ(rgba[1], QvColorRgba::fG(c.k));
    EXPECT_DOUBLE_EQ(rgba[2], QvColorRgba::fB(c.k));
  }
}

TEST(QvColorRgba, NullColourIsOpaqueBlack) {
  EXPECT_EQ(0.0, QvColorRgba::m_kColorNull.m_fR);
  EXPECT_EQ(0.0, QvColorRgba::m_kColorNull.m_fB);
  EXPECT_EQ(1.0, QvColorRgba::m_kColorNull.m_fA);
}
