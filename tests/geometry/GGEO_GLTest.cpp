// The geometry layer's GL primitives: fills by back draw type and their polygon counts, stippled
// fills read back pixel by pixel, client-array batches, and the placement of text in rectangles.
#include "geometry/GGEO_GL.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <boost/make_shared.hpp>

#include <vector>
#include <optional>

#include "basics/QvScopedValue.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_UTILS.h"
#include "support/QvHeadlessGL.h"
#include "geometry/GGEO_PROCESSSTATE.h"

namespace {

class GeoGLTest : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    UsePixelProjection(true);
    QvGeoUtils::Reset_PolyCountsAll();
  }
  void TearDown() override { QvGeoUtils::Reset_PolyCountsAll(); }
  bool Lit(int x, int y) const {
    unsigned char rgba[4];
    ReadPixel(x, y, rgba);
    return rgba[0] > 128;
  }
};

// ---- Fills ----

TEST_F(GeoGLTest, HalftoneStippleLightsEveryPixelWhoseCoordinatesSumToAnEvenNumber) {
  QvGeoGL::SolidQuad(0, 0, 32, 32, 1, 1, 1, 1, QV_BACKDRAWTYPE_STIPPLE, 0, 0, 0, QV_STIPPLEPATTERN_HALFTONE_LIGHT);
  int nWrong = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if (Lit(x, y) != ((x + y) % 2 == 0)) ++nWrong;
  EXPECT_EQ(nWrong, 0);
  EXPECT_FALSE(glIsEnabled(GL_POLYGON_STIPPLE));
}

TEST_F(GeoGLTest, StippledFillWithoutAMaskFillsUnstippled) {
  for (const qvStipplePattern e : {QV_STIPPLEPATTERN_NONE, QV_STIPPLEPATTERN_COUNT}) {
    glClear(GL_COLOR_BUFFER_BIT);
    QvGeoGL::SolidQuad(0, 0, 8, 8, 1, 1, 1, 1, QV_BACKDRAWTYPE_STIPPLE, 0, 0, 0, e);
    int nLit = 0;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) nLit += Lit(x, y);
    EXPECT_EQ(nLit, 64) << "pattern " << e;
  }
}

TEST_F(GeoGLTest, EveryBackDrawTypeButTheFanCountsTwoPolygons) {
  const struct {
    qvBackDrawType eType;
    unsigned n2D;
  } kCases[] = {{QV_BACKDRAWTYPE_FLAT, 2},
                {QV_BACKDRAWTYPE_STIPPLE, 2},
                {QV_BACKDRAWTYPE_GRADIENT_HORIZONTAL, 2},
                {QV_BACKDRAWTYPE_GRADIENT_VERTICAL, 2},
                {QV_BACKDRAWTYPE_RADIAL, 1},
                {QV_BACKDRAWTYPE_COUNT, 2}};
  for (const auto& c : kCases) {
    QvGeoUtils::Reset_PolyCountsAll();
    QvGeoGL::SolidQuad(0, 0, 10, 10, 1, 0, 0, 1, c.eType, 0, 0, 1, QV_STIPPLEPATTERN_BLACK);
    EXPECT_EQ(QvGeoUtils::m_nPolyCount[QV_POLYCOUNT_2D], c.n2D) << "type " << c.eType;
    EXPECT_EQ(QvGeoUtils::m_nPolyCount[QV_POLYCOUNT_3D], 0u);
  }
}

TEST_F(GeoGLTest, GradientsAndTheFanPutTheSecondColourAtTheFirstColoursAlpha) {
  unsigned char rgba[4];
  // Horizontal: colour 1 along x1, colour 2 along x2.
  QvGeoGL::SolidQuad(0, 0, 64, 16, 1, 0, 0, 0.5f, QV_BACKDRAWTYPE_GRADIENT_HORIZONTAL, 0, 0, 1);
  ReadPixel(0, 8, rgba);
  EXPECT_GT(rgba[0], 240);
  EXPECT_NEAR(rgba[3], 128, 2);
  ReadPixel(63, 8, rgba);
  EXPECT_GT(rgba[2], 240);
  EXPECT_LT(rgba[0], 15);
  EXPECT_NEAR(rgba[3], 128, 2);
  // Vertical: colour 2 along y1, colour 1 along y2.
  QvGeoGL::SolidQuad(0, 20, 16, 84, 1, 0, 0, 0.5f, QV_BACKDRAWTYPE_GRADIENT_VERTICAL, 0, 1, 0);
  ReadPixel(8, 20, rgba);
  EXPECT_GT(rgba[1], 240);
  EXPECT_NEAR(rgba[3], 128, 2);
  ReadPixel(8, 83, rgba);
  EXPECT_GT(rgba[0], 240);
  // Fan: colour 1 in the centre, colour 2 at the corners.
  QvGeoGL::SolidQuad(64, 64, 128, 128, 1, 0, 0, 0.25f, QV_BACKDRAWTYPE_RADIAL, 0, 0, 1);
  ReadPixel(96, 96, rgba);
  EXPECT_GT(rgba[0], 230);
  ReadPixel(127, 127, rgba);
  EXPECT_GT(rgba[2], 230);
  EXPECT_NEAR(rgba[3], 64, 2);
}

TEST_F(GeoGLTest, SolidQuadRestoresTheStateItSwitchesOff) {
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
  glEnable(GL_CULL_FACE);
  glShadeModel(GL_SMOOTH);
  QvGeoGL::SolidQuad(0, 0, 10, 10, 1, 0, 0, 1, QV_BACKDRAWTYPE_STIPPLE, 0, 0, 0, QV_STIPPLEPATTERN_DIAG_TILES);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  EXPECT_FALSE(glIsEnabled(GL_COLOR_MATERIAL));
  EXPECT_FALSE(glIsEnabled(GL_POLYGON_STIPPLE));
  GLint iShade = 0;
  glGetIntegerv(GL_SHADE_MODEL, &iShade);
  EXPECT_EQ(iShade, GL_SMOOTH);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_CULL_FACE);
}

// An opaque fill is written unblended where the blending set is "over": the same bytes, alpha and
// all, over a background of every alpha, for each kind of fill; any other blending still blends,
// and the caller's blending comes back.
TEST_F(GeoGLTest, AnOpaqueFillGivesTheSameBytesUnblendedUnderOverBlending) {
  const struct {
    const char* szName;
    bool bBlend;
    GLenum aeFunc[4];
    bool bReplaces;
  } aCases[] = {
      {"premultiplied over", true, {GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}, true},
      {"straight over", true, {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}, true},
      {"added", true, {GL_ONE, GL_ONE, GL_ONE, GL_ONE}, false},
      {"over, alpha kept", true, {GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE}, false},
      {"no blending", false, {GL_ONE, GL_ZERO, GL_ONE, GL_ZERO}, true},
  };
  const qvBackDrawType aeTypes[] = {QV_BACKDRAWTYPE_FLAT, QV_BACKDRAWTYPE_GRADIENT_VERTICAL, QV_BACKDRAWTYPE_RADIAL};
  const auto Draw = [&](bool bUnblended, qvBackDrawType eType) {
    const QvScopedValue<bool> unblended(QvGeoGL::m_bOpaqueUnblended, bUnblended);
    glClearColor(0.2f, 0.4f, 0.6f, 0.5f);
    glClear(GL_COLOR_BUFFER_BIT);
    // A background whose alpha varies, so that a blend of the alpha would show.
    QvGeoGL::SolidQuad(0, 0, kWidth / 2, kHeight, 0.1f, 0.9f, 0.3f, 0.25f);
    QvGeoGL::SolidQuad(4, 4, kWidth - 4, kHeight - 4, 0.7f, 0.2f, 0.5f, 1.0f, eType, 0.1f, 0.6f, 0.9f);
    std::vector<unsigned char> v(static_cast<std::size_t>(kWidth) * kHeight * 4);
    glFinish();
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, v.data());
    return v;
  };
  for (const auto& c : aCases) {
    if (c.bBlend) glEnable(GL_BLEND);
    glBlendFuncSeparate(c.aeFunc[0], c.aeFunc[1], c.aeFunc[2], c.aeFunc[3]);
    EXPECT_EQ(QvGeoGL::Get_bBlendReplacesOpaque(), c.bReplaces) << c.szName;
    for (const qvBackDrawType eType : aeTypes) EXPECT_EQ(Draw(true, eType), Draw(false, eType)) << c.szName << " " << eType;
    EXPECT_EQ(glIsEnabled(GL_BLEND) == GL_TRUE, c.bBlend) << c.szName;
    glDisable(GL_BLEND);
  }
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// ---- Batches ----

TEST_F(GeoGLTest, FacesCountTheirVerticesByDimensionAndLeaveNoArrayEnabled) {
  std::vector<float> v(36 * 3, 0.0f), n(36 * 3, 1.0f), c(36 * 4, 1.0f);
  QvGeoGL::Faces_GL(1, 1, 1, 1, QV_FACE_TRIANGLES, QV_DIMENSION_3D, QV_FACERENDER_SMOOTH, 36, v.data(), c.data(),
                    n.data(), nullptr);
  EXPECT_EQ(QvGeoUtils::m_nPolyCount[QV_POLYCOUNT_3D], 36u);
  EXPECT_EQ(QvGeoUtils::m_nPolyCount[QV_POLYCOUNT_BIGGEST], 36u);
  QvGeoGL::Faces_GL(1, 1, 1, 1, QV_FACE_QUADS, QV_DIMENSION_2D, QV_FACERENDER_FLAT, 4, v.data(), nullptr, nullptr,
                    nullptr);
  EXPECT_EQ(QvGeoUtils::m_nPolyCount[QV_POLYCOUNT_2D], 4u);
  for (const GLenum e : {GL_VERTEX_ARRAY, GL_COLOR_ARRAY, GL_NORMAL_ARRAY, GL_TEXTURE_COORD_ARRAY})
    EXPECT_FALSE(glIsEnabled(e)) << e;
  GLint iShade = 0;
  glGetIntegerv(GL_SHADE_MODEL, &iShade);
  EXPECT_EQ(iShade, GL_FLAT);
}

TEST_F(GeoGLTest, LinesDrawSegmentsStripsAndLoopsAndPutTheWidthBack) {
  // An open strip along three sides of a square leaves the fourth side dark; the loop closes it.
  const float v[8] = {10.5f, 10.5f, 10.5f, 40.5f, 40.5f, 40.5f, 40.5f, 10.5f};
  QvGeoGL::Lines_GL(1, 1, 1, 1, QV_LINE_STRIP, QV_DIMENSION_2D, 4, v, nullptr, 3.0f);
  EXPECT_TRUE(Lit(10, 25));
  EXPECT_TRUE(Lit(40, 25));
  EXPECT_FALSE(Lit(25, 10));
  QvGeoGL::Lines_GL(1, 1, 1, 1, QV_LINE_LOOP, QV_DIMENSION_2D, 4, v, nullptr, 1.0f);
  EXPECT_TRUE(Lit(25, 10));
  EXPECT_FALSE(Lit(25, 25));
  GLfloat fWidth = 0;
  glGetFloatv(GL_LINE_WIDTH, &fWidth);
  EXPECT_EQ(fWidth, 1.0f);
  EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
}

// Segments of a few colours and widths, translucent ones crossing opaque ones and each other,
// drawn through one batch and then one by one with Line_GL_2D / Line_GL_3D over the same cleared
// frame, blending on: every pixel alike, one draw a run of colour and width, and the state left
// as the single lines leave it.
TEST_F(GeoGLTest, ALineBatchDrawsTheSamePixelsAsItsSegmentsOneByOneInOneDrawARun) {
  struct qvSegment {
    float r, g, b, a, x0, y0, x1, y1, w;
  };
  // Three runs: white hairlines, wide translucent red ones over them, then white again.
  const std::vector<qvSegment> vSegments = {
      {1, 1, 1, 1, 10.5f, 5, 10.5f, 120, 1},        {1, 1, 1, 1, 30.5f, 5, 30.5f, 120, 1},
      {1, 1, 1, 1, 5, 60.5f, 120, 60.5f, 1},        {1, 0, 0, 0.5f, 5, 5, 120, 120, 3},
      {1, 0, 0, 0.5f, 5, 120, 120, 5, 3},           {1, 0, 0, 0.5f, 20.5f, 5, 20.5f, 120, 3},
      {1, 1, 1, 1, 100.5f, 20.5f, 90.5f, 110.5f, 1}};
  const struct {
    const char* szName;
    qvDimension eDim;
  } aCases[] = {{"2D", QV_DIMENSION_2D}, {"3D", QV_DIMENSION_3D}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szName);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    std::vector<unsigned char> vOne(kWidth * kHeight * 4), vBatch(vOne.size());
    glClear(GL_COLOR_BUFFER_BIT);
    for (const qvSegment& k : vSegments)
      if (c.eDim == QV_DIMENSION_2D)
        QvGeoGL::Line_GL_2D(k.r, k.g, k.b, k.a, k.x0, k.y0, k.x1, k.y1, k.w);
      else
        QvGeoGL::Line_GL_3D(k.r, k.g, k.b, k.a, k.x0, k.y0, 0, k.x1, k.y1, 0, k.w);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, vOne.data());
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned nDraws = 0;
    {
      QvGeoLineBatch batch(c.eDim);
      for (const qvSegment& k : vSegments)
        if (c.eDim == QV_DIMENSION_2D)
          batch.Add(k.r, k.g, k.b, k.a, k.x0, k.y0, k.x1, k.y1, k.w);
        else
          batch.Add3D(k.r, k.g, k.b, k.a, k.x0, k.y0, 0, k.x1, k.y1, 0, k.w);
      batch.Flush();
      nDraws = batch.Get_nDraws();
    }
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, vBatch.data());
    EXPECT_EQ(nDraws, 3u);
    // Something was drawn at all: a white hairline.
    EXPECT_TRUE(Lit(10, 100));
    EXPECT_EQ(vBatch, vOne);
    GLfloat fWidth = 0, afColor[4] = {};
    glGetFloatv(GL_LINE_WIDTH, &fWidth);
    glGetFloatv(GL_CURRENT_COLOR, afColor);
    EXPECT_EQ(fWidth, 1.0f);
    EXPECT_EQ(afColor[1], 1.0f);
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    glDisable(GL_BLEND);
  }
}

// Line strips in one multi-draw: the pixels of a draw a strip (overlapping translucent strips, so
// an order or a strip lost would show), width and colour left as a single strip leaves them; counts
// that run past the vertices draw nothing.
TEST_F(GeoGLTest, LineStripsInOneDrawLeaveThePixelsOfADrawAStrip) {
  const std::vector<float> vfVertices = {10, 10, 0, 110, 20, 0, 20, 110, 0,     // a bent strip
                                         5,  60, 0, 120, 60, 0,                  // across it
                                         60, 5,  0, 62,  120, 0, 100, 100, 0};  // and up it
  const std::vector<int> vnCounts = {3, 2, 3};
  const std::array<std::vector<unsigned char>, 2> avPixels = FramesWithAndWithout(QvGeoGL::m_bBatchDraws, [&] {
    QvGeoGL::LineStrips_GL(1, 0.5f, 0, 0.5f, QV_DIMENSION_3D, vfVertices, vnCounts, 2);
    GLfloat fWidth = 0, afColor[4] = {};
    glGetFloatv(GL_LINE_WIDTH, &fWidth);
    glGetFloatv(GL_CURRENT_COLOR, afColor);
    EXPECT_EQ(fWidth, 1.0f);
    EXPECT_EQ(afColor[1], 0.5f);
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
  });
  EXPECT_TRUE(Lit(60, 60)) << "the strips cross there";
  EXPECT_TRUE(avPixels[0] == avPixels[1]) << "the multi-draw differs from a draw a strip";
  glClear(GL_COLOR_BUFFER_BIT);
  QvGeoGL::LineStrips_GL(1, 1, 1, 1, QV_DIMENSION_3D, vfVertices, {3, 2, 4}, 1);
  QvGeoGL::LineStrips_GL(1, 1, 1, 1, QV_DIMENSION_2D, {}, {2}, 1);
  glFinish();
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) ASSERT_FALSE(Lit(x, y)) << "drawn at (" << x << ", " << y << ")";
}

// ---- Text in a rectangle ----

// A stand-in for the widget layer's font manager: every character 7 wide, height 9, and the
// drawn texts recorded where they start.
class FixedMetricsHost : public QvGeoDrawHost {
public:
  float Get_fStringWidth(const std::wstring& wsz, float) override { return 7.0f * wsz.size(); }
  float Get_fStringHeight(const std::wstring&, float) override { return 9.0f; }
  void DrawText_GL(const std::wstring& wsz, double x, double y, const double*, float, float) override {
    m_vDrawn.push_back({wsz, x, y});
  }
  struct qvDrawn {
    std::wstring wsz;
    double x, y;
  };
  std::vector<qvDrawn> m_vDrawn;
};

class GeoGLTextTest : public ::testing::Test {
protected:
  void SetUp() override { m_scopedGeoDrawHost.emplace(m_spHost); }
  std::optional<QvScopedHost<QvGeoDrawHost>> m_scopedGeoDrawHost;
  boost::shared_ptr<FixedMetricsHost> m_spHost = boost::make_shared<FixedMetricsHost>();
};

TEST_F(GeoGLTextTest, TextIsPlacedByAlignmentWithTheBaselineFourBelowTheMiddle) {
  // "abc" is 21 wide in the rectangle 100..200 x 10..30.
  const struct {
    qvTextAlign eAlign;
    double x, xPrecise;
  } kCases[] = {{QV_TEXTALIGN_LEFT, 104, 100},
                {QV_TEXTALIGN_CENTERED, 139.5, 139.5},
                {QV_TEXTALIGN_RIGHT, 200 - 21 - 4, 200 - 21},
                {QV_TEXTALIGN_JUSTIFIED, 100, 100},
                {static_cast<qvTextAlign>(9), 100, 100}};
  for (const auto& c : kCases) {
    m_spHost->m_vDrawn.clear();
    QvGeoGL::Draw_TextRect(L"abc", c.eAlign, 100, 10, 200, 30, 1, 1, 1, 1, nullptr, 12);
    QvGeoGL::Draw_TextRect_PRECISE(L"abc", c.eAlign, 100, 10, 200, 30, 1, 1, 1, 1, nullptr, 12, 0.5f);
    ASSERT_EQ(m_spHost->m_vDrawn.size(), 2u);
    EXPECT_DOUBLE_EQ(m_spHost->m_vDrawn[0].x, c.x) << "align " << c.eAlign;
    EXPECT_DOUBLE_EQ(m_spHost->m_vDrawn[0].y, 16.0);
    EXPECT_DOUBLE_EQ(m_spHost->m_vDrawn[1].x, c.xPrecise) << "precise, align " << c.eAlign;
    EXPECT_DOUBLE_EQ(m_spHost->m_vDrawn[1].y, 10 + 9 * 0.5);
  }
}

TEST_F(GeoGLTextTest, ANullTextDrawsNothingButStillRecordsTheBox) {
  QvBBox box;
  QvGeoGL::Draw_TextRect(nullptr, QV_TEXTALIGN_LEFT, 10, 20, 50, 40, 1, 1, 1, 1, &box, 12);
  EXPECT_TRUE(m_spHost->m_vDrawn.empty());
  EXPECT_FALSE(box.m_bEmpty);
  EXPECT_TRUE(box.Get_b2DPointInside(30, 30));
  EXPECT_FALSE(box.Get_b2DPointInside(30, 45));
}

TEST(GeoGLDefaultHost, RectangleTextOfTheDefaultHostIsPlacedWithTheDefaultMetrics) {
  // The default host's own Draw_TextRect places the text through its metrics and draw call.
  class Recording : public QvGeoDrawHost {
  public:
    void DrawText_GL(const std::wstring&, double x, double, const double*, float, float) override { m_x = x; }
    double m_x = -1;
  };
  const auto spHost = boost::make_shared<Recording>();
  {
    const QvScopedHost<QvGeoDrawHost> scopedGeoDrawHost(spHost);
    spHost->Draw_TextRect(L"abcd", QV_TEXTALIGN_RIGHT, 0, 0, 100, 20, 1, 1, 1, 1, 10);
  }
  EXPECT_DOUBLE_EQ(spHost->m_x, 100 - spHost->Get_fStringWidth(L"abcd", 10) - 4);
  EXPECT_EQ(spHost->Get_fStringWidth(L"", 10), 1.0f);
}

}  // namespace
