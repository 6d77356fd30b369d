// The widget box's styles, read back from the pixels: the drop shadow of style 4, the pressed face of
// -4, the bottom strip of 5, and the styles that draw nothing.
#include "glui/BGLUI_UIBOX.h"

#include <GL/gl.h>

#include "support/QvHeadlessGL.h"
#include "support/QvTestLog.h"

namespace {

class UIBoxGL : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    UsePixelProjection(true);
  }
  // 'k' black, 'r' red (face, colour 0), 'b' blue (shadow, colour 1), 'g' green (light, colour 2).
  char At(int x, int y) const {
    unsigned char c[4];
    ReadPixel(x, y, c);
    if (c[0] > 200 && c[1] < 50 && c[2] < 50) return 'r';
    if (c[2] > 200 && c[0] < 50 && c[1] < 50) return 'b';
    if (c[1] > 200 && c[0] < 50 && c[2] < 50) return 'g';
    if (c[0] < 50 && c[1] < 50 && c[2] < 50) return 'k';
    return '?';
  }
  const float m_afColours[6][4] = {{1, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 0, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
};

}  // namespace

TEST_F(UIBoxGL, StyleFourCastsItsShadowTheBorderRightAndBelow) {
  // The box covers pixels 20..59 by 30..69; moved by (5, -5) the shadow covers 25..64 by 25..64.
  const struct {
    int iStyle;
    int x, y;
    char c;
  } aCases[] = {
      {4, 40, 50, 'r'},  {4, 62, 40, 'b'}, {4, 40, 27, 'b'}, {4, 64, 25, 'b'}, {4, 65, 25, 'k'},
      {4, 64, 24, 'k'},  {4, 22, 27, 'k'}, {4, 62, 66, 'k'}, {4, 19, 50, 'k'}, {-4, 40, 50, 'g'},
      {-4, 62, 40, 'b'}, {-4, 40, 27, 'b'}, {5, 40, 32, 'g'}, {5, 40, 35, 'r'}, {-5, 40, 32, 'b'},
      {3, 21, 50, 'g'},  {3, 40, 50, 'r'},
  };
  const QvUIBox box(10, 20, 50, 60);
  for (const auto& c : aCases) {
    glClear(GL_COLOR_BUFFER_BIT);
    box.draw(10, 10, c.iStyle, m_afColours, 0, 5, false);
    EXPECT_EQ(At(c.x, c.y), c.c) << "style " << c.iStyle << " at (" << c.x << ", " << c.y << ")";
  }
}

TEST_F(UIBoxGL, StylesWithoutAPictureDrawNothingAndUnknownOnesSaySo) {
  QvTestLog log;
  const QvUIBox box(10, 10, 50, 50);
  for (const int iStyle : {0, 7, 8, -13, 12, -23}) {
    glClear(GL_COLOR_BUFFER_BIT);
    box.draw(0, 0, iStyle, m_afColours, 0, 5, false);
    EXPECT_EQ(At(30, 30), 'k') << "style " << iStyle;
  }
  const std::vector<std::wstring> v = log.Lines();
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v[0], L"WARNING: GLUI: Unrecognised 'style' -13");
  EXPECT_EQ(v[2], L"WARNING: GLUI: Unrecognised 'style' -23");
  // The default widget's mark: a dashed outline 8 pixels inside, in magenta.
  glClear(GL_COLOR_BUFFER_BIT);
  box.draw(0, 0, 7, m_afColours, 1, 5, false);
  int nMagenta = 0;
  for (int x = 10; x < 50; ++x)
    for (int y : {17, 18}) {
      unsigned char c[4];
      ReadPixel(x, y, c);
      nMagenta += c[0] > 200 && c[1] < 50 && c[2] > 200;
    }
  EXPECT_GT(nMagenta, 5);
  EXPECT_LT(nMagenta, 30) << "dashed, not solid";
}
