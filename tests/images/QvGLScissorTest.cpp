// The scissor guard: nested guards clip to the overlap and leave the scissor state as they found it.
// Drawing around holes: every pixel outside the holes and inside the clip drawn once, none else,
// in as few scissor strips as a hand tiling takes; a fill cut into rectangles around the holes is
// the fill drawn in scissor strips, byte for byte, under scaled and shifted matrices; quads sent
// only to the strips they reach draw what every quad sent to every strip draws.
#include "images/QvGLScissor.h"

#include <GL/gl.h>

#include <array>
#include <stdexcept>
#include <vector>

#include "geometry/GGEO_GL.h"
#include "support/QvHeadlessGL.h"

namespace {

class GLScissorTest : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    UsePixelProjection(true);
    glScissor(3, 4, 5, 6);
  }
  bool Lit(int x, int y) const {
    unsigned char rgba[4];
    ReadPixel(x, y, rgba);
    return rgba[0] > 128;
  }
  static void Box(GLint box[4]) { glGetIntegerv(GL_SCISSOR_BOX, box); }
  // One unit a pixel again and the colour buffer opaque black, for a drawing of its own.
  static void Ground() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kWidth, 0, kHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
};

TEST_F(GLScissorTest, NestedGuardsClipToTheOverlapAndRestoreTheStateExactly) {
  {
    const QvGLScissor outer(10, 10, 60, 60);
    {
      const QvGLScissor inner(40, 20, 100, 50);
      GLint box[4];
      Box(box);
      EXPECT_EQ(box[0], 40);
      EXPECT_EQ(box[1], 20);
      EXPECT_EQ(box[2], 20);
      EXPECT_EQ(box[3], 30);
      QvGeoGL::FlatQuad_GL_2D(1, 0, 0, 1, 0, 0, 128, 128);
    }
    GLint box[4];
    Box(box);
    EXPECT_EQ(box[0], 10);
    EXPECT_EQ(box[2], 50);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
  }
  EXPECT_TRUE(Lit(45, 25));
  EXPECT_FALSE(Lit(35, 25));
  EXPECT_FALSE(Lit(45, 55));
  EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
  GLint box[4];
  Box(box);
  EXPECT_EQ(box[0], 3);
  EXPECT_EQ(box[1], 4);
  EXPECT_EQ(box[2], 5);
  EXPECT_EQ(box[3], 6);
}

TEST_F(GLScissorTest, DisjointRectanglesClipEverythingAndAnExceptionStillRestores) {
  try {
    const QvGLScissor outer(10, 10, 30, 30);
    const QvGLScissor inner(50, 50, 70, 70);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    QvGeoGL::FlatQuad_GL_2D(1, 0, 0, 1, 0, 0, 128, 128);
    throw std::runtime_error("leave the scope");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(Lit(20, 20));
  EXPECT_FALSE(Lit(60, 60));
  EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

// Each strip adds one level of red over black: a pixel drawn twice would read two.
TEST_F(GLScissorTest, OutsideTheHolesEveryPixelInTheClipIsDrawnOnceInAsFewStripsAsAHandTiling) {
  const struct {
    const char* szName;
    std::vector<QvPixelRect> vHoles;
    bool bClip;  // clipped to (8, 8)-(120, 112)
    unsigned nStrips;
  } aCases[] = {
      // Left and right of the hole, above and below it between them.
      {"one hole", {{40, 40, 80, 90}}, false, 4},
      // Two boxes side by side: a band above, one below, and three pieces of the band between.
      {"two boxes in a row", {{20, 50, 50, 80}, {60, 50, 100, 80}}, false, 5},
      // The same two stacked: cut into columns the mirror of the row.
      {"two boxes in a column", {{50, 20, 80, 50}, {50, 60, 80, 100}}, false, 5},
      // Overlapping holes are one shape; the clip cuts the rest.
      {"overlapping holes", {{30, 30, 70, 70}, {50, 50, 90, 90}}, false, 0},
      {"a hole across the clip's edge", {{0, 30, 60, 60}}, true, 3},
      {"a hole outside the clip", {{120, 0, 128, 8}}, true, 1},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szName);
    Ground();
    if (c.bClip) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(8, 8, 112, 104);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    unsigned nStrips = 0;
    QvDrawOutsideHoles(c.vHoles, [&]() {
      ++nStrips;
      QvGeoGL::FlatQuad_GL_2D(1.0f / 255.0f, 0, 0, 1, 0, 0, kWidth, kHeight);
    });
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    const std::vector<unsigned char> v = ReadColorBuffer();
    unsigned nWrong = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        bool bIn = !c.bClip || (x >= 8 && x < 120 && y >= 8 && y < 112);
        for (const QvPixelRect& h : c.vHoles) bIn = bIn && !(x >= h.x1 && x < h.x2 && y >= h.y1 && y < h.y2);
        nWrong += v[(static_cast<std::size_t>(y) * kWidth + x) * 4] != (bIn ? 1 : 0) ? 1u : 0u;
      }
    EXPECT_EQ(nWrong, 0u);
    if (c.nStrips > 0) {
      EXPECT_EQ(nStrips, c.nStrips);
    }
  }
}

// The fill's rectangles cover what the scissored strips covered, under matrices that put the
// strips' whole-pixel edges at fractions of a unit: drawn over the same ground, the same bytes.
TEST_F(GLScissorTest, AFillCutIntoRectanglesAroundTheHolesIsTheFillDrawnInScissorStrips) {
  const std::vector<QvPixelRect> vHoles = {{20, 30, 45, 70}, {50, 30, 90, 70}, {30, 85, 100, 110}};
  const struct {
    const char* szName;
    float fScaleX, fScaleY, fOffsetX, fOffsetY;
    std::array<float, 4> afFill;  // in drawing units
  } aCases[] = {
      {"one unit a pixel", 1.0f, 1.0f, 0.0f, 0.0f, {10.5f, 12.25f, 118.75f, 120.0f}},
      {"scaled and shifted", 1.37f, 0.83f, 3.3f, -2.6f, {4.1f, 9.9f, 80.3f, 141.7f}},
      {"flipped across x", -1.0f, 1.0f, 128.0f, 0.0f, {6.0f, 2.5f, 121.5f, 125.0f}},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szName);
    std::array<std::vector<unsigned char>, 2> av;
    for (const bool bRects : {true, false}) {
      Ground();
      glTranslatef(c.fOffsetX, c.fOffsetY, 0.0f);
      glScalef(c.fScaleX, c.fScaleY, 1.0f);
      glEnable(GL_SCISSOR_TEST);
      glScissor(4, 6, 118, 116);
      const std::array<float, 4>& f = c.afFill;
      std::vector<std::array<float, 4>> vRects;
      if (bRects) {
        ASSERT_TRUE(QvRectsOutsideHoles(vHoles, f[0], f[1], f[2], f[3], &vRects));
        for (const std::array<float, 4>& r : vRects)
          QvGeoGL::FlatQuad_GL_2D(0.2f, 0.6f, 0.9f, 1, r[0], r[1], r[2], r[3]);
      } else {
        QvDrawOutsideHoles(vHoles, [&]() { QvGeoGL::FlatQuad_GL_2D(0.2f, 0.6f, 0.9f, 1, f[0], f[1], f[2], f[3]); });
      }
      glDisable(GL_SCISSOR_TEST);
      av[bRects ? 0 : 1] = ReadColorBuffer();
    }
    std::size_t nLit = 0;
    for (std::size_t zi = 0; zi < av[1].size(); zi += 4) nLit += av[1][zi + 2] > 0 ? 1 : 0;
    EXPECT_GT(nLit, 4000u) << "the fill shows around the holes";
    EXPECT_TRUE(av[0] == av[1]);
  }
}

TEST_F(GLScissorTest, QuadsSentOnlyToTheStripsTheyReachDrawWhatEveryQuadSentToEveryStripDraws) {
  const std::vector<QvPixelRect> vHoles = {{20, 30, 45, 70}, {50, 30, 90, 70}, {30, 85, 100, 110}};
  // Translucent smooth-shaded quads that overlap one another (their order shows in the blend), one
  // across every strip, thin ones on the holes' edges, one inside a hole, one outside the clip.
  std::vector<float> vfCorners, vfColors;
  const auto Quad = [&](float x1, float y1, float x2, float y2, float g) {
    vfCorners.insert(vfCorners.end(), {x1, y2, x1, y1, x2, y1, x2, y2});
    for (const float k : {g, 1.0f - g, g, 0.5f}) vfColors.insert(vfColors.end(), {k, 0.3f, 1.0f - k, 0.6f});
  };
  Quad(2.0f, 3.0f, 126.0f, 125.0f, 0.1f);
  for (int i = 0; i < 12; ++i)
    Quad(8.0f * i + 1.5f, 10.0f + 3.0f * i, 8.0f * i + 14.25f, 60.0f + 4.5f * i, 0.07f * i);
  Quad(44.6f, 20.0f, 45.4f, 80.0f, 0.9f);
  Quad(19.5f, 69.5f, 90.5f, 70.5f, 0.8f);
  Quad(25.0f, 35.0f, 40.0f, 65.0f, 0.3f);
  Quad(121.0f, 121.0f, 127.0f, 127.0f, 0.6f);
  const struct {
    const char* szName;
    float fScaleX, fScaleY, fOffsetX, fOffsetY, fTurn;
  } aCases[] = {
      {"one unit a pixel", 1.0f, 1.0f, 0.0f, 0.0f, 0.0f},
      {"scaled and shifted", 0.93f, 1.11f, 3.3f, -6.6f, 0.0f},
      {"flipped across y", 1.0f, -1.0f, 0.0f, 128.0f, 0.0f},
      {"turned (every quad to every strip)", 1.0f, 1.0f, 10.0f, -8.0f, 7.0f},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szName);
    std::array<std::vector<unsigned char>, 2> av;
    for (const bool bSorted : {true, false}) {
      Ground();
      glTranslatef(c.fOffsetX, c.fOffsetY, 0.0f);
      glRotatef(c.fTurn, 0.0f, 0.0f, 1.0f);
      glScalef(c.fScaleX, c.fScaleY, 1.0f);
      glEnable(GL_SCISSOR_TEST);
      glScissor(4, 6, 118, 116);
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glShadeModel(GL_SMOOTH);
      if (bSorted) {
        QvDrawQuadsOutsideHoles(vHoles, vfCorners, vfColors);
        EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
      } else {
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glVertexPointer(2, GL_FLOAT, 0, vfCorners.data());
        glColorPointer(4, GL_FLOAT, 0, vfColors.data());
        QvDrawOutsideHoles(vHoles, [&]() { glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(vfCorners.size() / 2)); });
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
      }
      glDisable(GL_BLEND);
      EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
      glDisable(GL_SCISSOR_TEST);
      av[bSorted ? 0 : 1] = ReadColorBuffer();
    }
    std::size_t nLit = 0;
    for (std::size_t zi = 0; zi < av[1].size(); zi += 4) nLit += av[1][zi + 2] > 0 ? 1 : 0;
    EXPECT_GT(nLit, 4000u) << "the quads show around the holes";
    EXPECT_TRUE(av[0] == av[1]);
  }
}

}  // namespace
