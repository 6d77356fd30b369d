// Textured quads read back: each texture combiner's mix of two known textures against its formula
// (fixed units and programs), nine slices keeping their borders, stretched regions mirrored and
// turned, and the atlas forms drawing nothing without their atlas.
#include "images/QvUniDrawer.h"

#include <GL/gl.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>

#include "basics/QvSYSCOLOR8.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/QvGLProgramManager.h"
#include "geometry/QvGLTexRegion.h"
#include "geometry/QvGLTexture.h"
#include "geometry/QvGLTextureManager.h"
#include "support/QvHeadlessGL.h"

namespace {

using Rgba = std::array<double, 4>;

// Fixture for the textured draws. Blending stays off so that a drawn pixel holds the combiner's
// own result, alpha included, and can be compared with a formula channel by channel.
class UniDrawerTexturesGL : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    UsePixelProjection(true);
    glDisable(GL_BLEND);
  }
  // Also called by the tests themselves between cases, so a combiner's setup on one unit cannot
  // leak into the next draw. It must therefore be harmless to run twice.
  void TearDown() override {
    // Unit 0 comes last so that it is the active unit afterwards: the plain glBindTexture and
    // glEnable calls in the tests rely on it.
    for (const GLenum e : {GL_TEXTURE2, GL_TEXTURE1, GL_TEXTURE0}) {
      glActiveTexture(e);
      // The environment mode belongs to each unit and outlives the texture bound there, so it is
      // put back as well as the binding.
      glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
      glBindTexture(GL_TEXTURE_2D, 0);
      glDisable(GL_TEXTURE_2D);
    }
    QvGLProgramManager::Get_spGLProgramManager()->UseProgram_End();
  }
  // A texture of one colour (bytes), or of a colour per column pattern given by the function.
  template <typename F>
  static boost::shared_ptr<QvGLTexture> Texture(unsigned n, F fnColor) {
    auto sp = boost::make_shared<QvGLTexture>();
    EXPECT_TRUE(sp->InitTex(L"t", false, n, n, 4, QV_TEXFUNCTION_MODULATE, false, false, true, 0, 1.0f));
    for (unsigned y = 1; y <= n; ++y)
      for (unsigned x = 1; x <= n; ++x) {
        // SetPixelByte is given coordinates from 1, while the colour function gets them from 0:
        // with n = 16 it sees 0 to 15, so a test can write x < 8 for the left half.
        const std::array<int, 4> c = fnColor(x - 1, y - 1);
        sp->SetPixelByte(x, y, static_cast<unsigned char>(c[0]), static_cast<unsigned char>(c[1]),
                         static_cast<unsigned char>(c[2]), static_cast<unsigned char>(c[3]));
      }
    sp->ReBind();
    // Making a GL texture turns depth testing on.
    glDisable(GL_DEPTH_TEST);
    return sp;
  }
  // With one colour throughout, neither filtering nor the exact texture coordinate affects what is
  // sampled, which leaves the mix as the thing measured.
  static boost::shared_ptr<QvGLTexture> Plain(int r, int g, int b, int a) {
    return Texture(16, [=](unsigned, unsigned) { return std::array<int, 4>{r, g, b, a}; });
  }
  Rgba Pixel(int x, int y) const {
    glFinish();
    unsigned char c[4];
    ReadPixel(x, y, c);
    return {c[0] / 255.0, c[1] / 255.0, c[2] / 255.0, c[3] / 255.0};
  }
  // Four corners, each as u, v, x, y: the whole texture over the square from (0, 0) to (128, 128),
  // whose centre the tests read at (64, 64).
  static void WholeQuad() { QvUniDrawer::TexQuad_GL_2D(0, 0, 0, 0, 1, 0, 128, 0, 1, 1, 128, 128, 0, 1, 0, 128); }
};

// The expected values start from these, so their bytes must stay equal to those passed to Plain in
// the tests. The alphas lie between 0 and 1, so a formula that weights by alpha shows up in the
// result.
const Rgba kT0 = {200 / 255.0, 100 / 255.0, 40 / 255.0, 128 / 255.0};
const Rgba kT1 = {60 / 255.0, 180 / 255.0, 220 / 255.0, 200 / 255.0};
const Rgba kT2 = {10 / 255.0, 250 / 255.0, 90 / 255.0, 50 / 255.0};

// w is the share of a, and alpha is mixed like the colours. Mix(kT0, kT1, kT0[3]) has w = 128 /
// 255 = 0.502, so red is 200 x 0.502 + 60 x 0.498 = 130 of 255.
Rgba Mix(const Rgba& a, const Rgba& b, double w) {
  Rgba r;
  for (int i = 0; i < 4; ++i) r[i] = a[i] * w + b[i] * (1 - w);
  return r;
}

// Three byte steps of tolerance leave room for rounding in the texture, in the combiner and in the
// frame buffer.
void ExpectNear(const Rgba& got, const Rgba& want, const char* szWhat) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 3.0 / 255) << szWhat << " component " << i;
}

}  // namespace

TEST_F(UniDrawerTexturesGL, EachCombinerMixesAsItsFormulaSays) {
  // An uneven factor shows which texture it weights: the interpolated alpha is 0.25 x 128 + 0.75 x
  // 200 = 182 of 255, where swapped weights would give 146.
  const float f = 0.25f;
  struct Case {
    qvTexCombiner e;
    const char* szWhat;
    Rgba want;
  };
  Rgba product, sum;
  for (int i = 0; i < 4; ++i) {
    product[i] = kT0[i] * kT1[i];
    // Addition saturates: green is 100 + 180 = 280, which is held at 255.
    sum[i] = std::min(1.0, kT0[i] + kT1[i]);
  }
  const Rgba decal = Mix(kT0, kT1, kT0[3]);
  Rgba select = Mix(kT1, kT2, kT0[3]);
  // On the fixed path the alpha mixes texture 0's own alpha, not texture 1's, with texture 2's:
  // 0.502 x 0.502 + 0.196 x 0.498 = 0.35. The program test below expects the plain mix instead,
  // about 0.49.
  select[3] = kT0[3] * kT0[3] + kT2[3] * (1 - kT0[3]);
  const Case aCases[] = {
      {QV_TEXCOMBINER_MODULATE, "product", product},
      {QV_TEXCOMBINER_INTERPOLATE, "texture 1's colour, alphas by the factor",
       {kT1[0], kT1[1], kT1[2], f * kT0[3] + (1 - f) * kT1[3]}},
      {QV_TEXCOMBINER_DECAL, "texture 0 over texture 1", decal},
      {QV_TEXCOMBINER_SELECT, "texture 0's alpha chooses", select},
      {QV_TEXCOMBINER_ADD, "sum", sum},
      {QV_TEXCOMBINER_TINT, "light blue tint", {kT1[0] * 0.6, kT1[1] * 0.8, kT1[2], 1.0}},
  };
  const auto sp0 = Plain(200, 100, 40, 128), sp1 = Plain(60, 180, 220, 200), sp2 = Plain(10, 250, 90, 50);
  for (const Case& k : aCases) {
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(QvUniDrawer::BindCombinedTextures(k.e, QV_TEXPIPELINE_FIXED, f, sp0, sp1, sp2));
    // White is neutral if the current colour is multiplied into the mix.
    glColor4f(1, 1, 1, 1);
    WholeQuad();
    TearDown();
    ExpectNear(Pixel(64, 64), k.want, k.szWhat);
  }
}

TEST_F(UniDrawerTexturesGL, TheProgramPipelineMixesTheBoundTextures) {
  const auto sp0 = Plain(200, 100, 40, 128), sp1 = Plain(60, 180, 220, 200);
  // The program samples what the fixed units have bound.
  ASSERT_TRUE(QvUniDrawer::BindCombinedTextures(QV_TEXCOMBINER_MODULATE, QV_TEXPIPELINE_FIXED, 1, sp0, sp1, {}));
  ASSERT_TRUE(QvUniDrawer::BindCombinedTextures(QV_TEXCOMBINER_MODULATE, QV_TEXPIPELINE_PROGRAM, 1, sp0, sp1, {}));
  // Without this check a missing program would go unnoticed: the fixed units bound just before
  // would draw the same product.
  ASSERT_NE(QvGLProgramManager::Get_spGLProgramManager()->Get_nCurrentProgram(), 0u)
      << QvGLProgramManager::Get_spGLProgramManager()->Get_szLastError();
  WholeQuad();
  TearDown();
  ExpectNear(Pixel(64, 64), {kT0[0] * kT1[0], kT0[1] * kT1[1], kT0[2] * kT1[2], kT0[3] * kT1[3]}, "program 0");
}

TEST_F(UniDrawerTexturesGL, EachProgramFromTheResourceFilesMixesTheBoundTextures) {
  // The programs of the shader files keep the pixels of the combiners they replace.
  Rgba product, sum;
  for (int i = 0; i < 4; ++i) {
    product[i] = kT0[i] * kT1[i];
    sum[i] = std::min(1.0, kT0[i] + kT1[i]);
  }
  // The factor passed below is 1, yet the interpolated alpha is expected at even weights: (128 +
  // 200) / 2 = 164 of 255.
  const struct {
    qvTexCombiner e;
    Rgba want;
  } aCases[] = {{QV_TEXCOMBINER_MODULATE, product},
                {QV_TEXCOMBINER_INTERPOLATE, {kT1[0], kT1[1], kT1[2], 0.5 * kT0[3] + 0.5 * kT1[3]}},
                {QV_TEXCOMBINER_DECAL, Mix(kT0, kT1, kT0[3])},
                {QV_TEXCOMBINER_SELECT, Mix(kT1, kT2, kT0[3])},
                {QV_TEXCOMBINER_ADD, sum},
                {QV_TEXCOMBINER_TINT, {kT1[0] * 0.6, kT1[1] * 0.8, kT1[2], 1.0}}};
  const auto sp0 = Plain(200, 100, 40, 128), sp1 = Plain(60, 180, 220, 200), sp2 = Plain(10, 250, 90, 50);
  for (const auto& k : aCases) {
    glClear(GL_COLOR_BUFFER_BIT);
    // The fixed path binds the units the program samples.
    ASSERT_TRUE(QvUniDrawer::BindCombinedTextures(k.e, QV_TEXPIPELINE_FIXED, 1, sp0, sp1, sp2));
    ASSERT_TRUE(QvUniDrawer::BindCombinedTextures(k.e, QV_TEXPIPELINE_PROGRAM, 1, sp0, sp1, sp2));
    // As above, a program must be current, or the fixed combiner set up by the previous call would
    // supply the expected pixels.
    ASSERT_NE(QvGLProgramManager::Get_spGLProgramManager()->Get_nCurrentProgram(), 0u)
        << QvGLProgramManager::Get_spGLProgramManager()->Get_szLastError();
    WholeQuad();
    TearDown();
    ExpectNear(Pixel(64, 64), k.want, "program");
  }
}

// The combined rectangle: each texture whole over it, the second's halves on the rectangle's
// halves (not one texel of it), the product outside nowhere; both pipelines; then the second unit
// off and no program current, so what is drawn next is not mixed.
TEST_F(UniDrawerTexturesGL, TheCombinedRectangleMixesBothWholeTexturesAndLeavesOneUnit) {
  const auto sp0 = Plain(200, 100, 40, 128);
  // Columns 0 and 1 have one colour, 2 and 3 the other. Over the rectangle from 16 to 112, pixel
  // 30 falls at 14.5 / 96 x 4 = 0.6 texels and pixel 100 at 3.5, both far enough from the change
  // of colour at 2 that filtering does not blend the halves.
  const auto sp1 = Texture(4, [](unsigned x, unsigned) { return x < 2 ? std::array<int, 4>{60, 180, 220, 200} : std::array<int, 4>{250, 20, 120, 255}; });
  const Rgba kLeft = {60 / 255.0, 180 / 255.0, 220 / 255.0, 200 / 255.0}, kRight = {250 / 255.0, 20 / 255.0, 120 / 255.0, 1.0};
  const auto Product = [&](const Rgba& b) {
    Rgba r;
    for (int i = 0; i < 4; ++i) r[i] = kT0[i] * b[i];
    return r;
  };
  for (const qvTexPipeline ePipeline : {QV_TEXPIPELINE_FIXED, QV_TEXPIPELINE_PROGRAM}) {
    glClear(GL_COLOR_BUFFER_BIT);
    // The program samples the units the fixed path binds.
    if (ePipeline == QV_TEXPIPELINE_PROGRAM) {
      ASSERT_TRUE(QvUniDrawer::BindCombinedTextures(QV_TEXCOMBINER_MODULATE, QV_TEXPIPELINE_FIXED, 1, sp0, sp1, {}));
    }
    glColor4f(1, 1, 1, 1);
    ASSERT_TRUE(QvUniDrawer::Draw_GL_2D_Combined(QV_TEXCOMBINER_MODULATE, ePipeline, 1, sp0, sp1, 16, 16, 112, 112));
    EXPECT_EQ(QvGLProgramManager::Get_spGLProgramManager()->Get_nCurrentProgram(), 0u);
    GLint eUnit = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &eUnit);
    EXPECT_EQ(eUnit, GL_TEXTURE0);
    // glIsEnabled answers for the active unit, so unit 1 is selected for the question and unit 0
    // restored for the draws that follow.
    glActiveTexture(GL_TEXTURE1);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << "the second unit off";
    glActiveTexture(GL_TEXTURE0);
    ExpectNear(Pixel(30, 64), Product(kLeft), "the second texture's left half");
    ExpectNear(Pixel(100, 64), Product(kRight), "the second texture's right half");
    ExpectNear(Pixel(8, 64), {0, 0, 0, 1}, "outside the rectangle");
    TearDown();
  }
  glClear(GL_COLOR_BUFFER_BIT);
  EXPECT_FALSE(QvUniDrawer::Draw_GL_2D_Combined(QV_TEXCOMBINER_MODULATE, QV_TEXPIPELINE_FIXED, 1, sp0, {}, 16, 16, 112, 112));
  ExpectNear(Pixel(64, 64), {0, 0, 0, 1}, "an empty texture draws nothing");
}

TEST_F(UniDrawerTexturesGL, AnEmptyTextureChangesNothing) {
  const auto sp0 = Plain(200, 100, 40, 128);
  // Selected beforehand so that the query below tells whether a refused call moved the active
  // unit.
  glActiveTexture(GL_TEXTURE0);
  EXPECT_FALSE(QvUniDrawer::BindCombinedTextures(QV_TEXCOMBINER_MODULATE, QV_TEXPIPELINE_FIXED, 1, sp0, {}, {}));
  EXPECT_FALSE(QvUniDrawer::BindCombinedTextures(QV_TEXCOMBINER_MODULATE, QV_TEXPIPELINE_FIXED, 1, {}, sp0, {}));
  GLint e = 0;
  glGetIntegerv(GL_ACTIVE_TEXTURE, &e);
  EXPECT_EQ(e, GL_TEXTURE0);
  // A call that bound texture 0 before finding the other one empty would leave texturing enabled
  // here.
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(UniDrawerTexturesGL, NineSlicesKeepTheirBordersAndStretchTheMiddle) {
  // 16 texels: a red frame 4 texels wide round a green middle; nine regions of the 4-texel grid.
  const auto sp = Texture(16, [](unsigned x, unsigned y) {
    const bool bFrame = x < 4 || y < 4 || x >= 12 || y >= 12;
    return bFrame ? std::array<int, 4>{255, 0, 0, 255} : std::array<int, 4>{0, 255, 0, 255};
  });
  const float q = 4.0f / 16;
  // Rows run from the top down and columns from the left, so region 0 is the top left corner, 4
  // the middle and 8 the bottom right.
  for (int r = 2; r >= 0; --r)
    for (int c = 0; c < 3; ++c) {
      const float x0 = c == 0 ? 0 : c == 1 ? q : 1 - q, x1 = c == 0 ? q : c == 1 ? 1 - q : 1;
      const float y0 = r == 0 ? 0 : r == 1 ? q : 1 - q, y1 = r == 0 ? q : r == 1 ? 1 - q : 1;
      sp->m_vspRegions.push_back(boost::make_shared<QvGLTexRegion>(QV_SYSCOLOR8_RED, x0, y0, x1, y1));
    }
  // Two widths, 52 and 112 pixels, show that the border keeps its size while the middle takes up
  // the difference.
  for (const float fRight : {60.0f, 120.0f}) {
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, sp->m_nGLName);
    // Replace writes the texel as it is, whatever the current colour.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    const unsigned n = QvGeoUtils::m_nPolyCount[QV_POLYCOUNT_2D];
    QvUniDrawer::ElasticTexQuad_GL_2D(sp, 10, 0, QV_ELASTIC_NINE_SLICES, false, false, false, 8, 8, fRight, 100);
    EXPECT_EQ(QvGeoUtils::m_nPolyCount[QV_POLYCOUNT_2D], n + 9);
    glDisable(GL_TEXTURE_2D);
    const int xr = static_cast<int>(fRight);
    // The 4-texel frame is drawn 10 pixels wide: from 8 to 18 on the left, and from 50 to 60 on
    // the right when fRight is 60. Pixels 17 and 51 are thus still red, 19 and 49 already green.
    for (const int x : {9, 17, xr - 2, xr - 9}) EXPECT_GT(Pixel(x, 50)[0], 0.9) << "border at " << x;
    for (const int x : {19, xr - 11}) EXPECT_GT(Pixel(x, 50)[1], 0.9) << "middle at " << x;
    EXPECT_GT(Pixel((8 + xr) / 2, 17)[0], 0.9) << "bottom border";
    EXPECT_GT(Pixel((8 + xr) / 2, 19)[1], 0.9) << "middle above the bottom border";
  }
}

TEST_F(UniDrawerTexturesGL, AStretchedRegionIsMirroredAndTurned) {
  // Left half red, right half blue; bottom half dark, top half light.
  const auto sp = Texture(16, [](unsigned x, unsigned y) {
    // Dark is 100 / 255 = 0.39 and light 1.0, so the checks below can use 0.2 to tell a colour's
    // presence and 0.5 to tell its shade.
    const int v = y < 8 ? 100 : 255;
    return x < 8 ? std::array<int, 4>{v, 0, 0, 255} : std::array<int, 4>{0, 0, v, 255};
  });
  struct Case {
    // bV swaps bottom and top, bH left and right. The two expectations describe the lower left
    // pixel and are read for the unturned cases alone.
    bool bV, bH, bTurn;
    bool bLeftRed, bBottomDark;
  } aCases[] = {{false, false, false, true, true},
                {true, false, false, true, false},
                {false, true, false, false, true},
                {false, false, true, false, true}};
  for (const Case& k : aCases) {
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, sp->m_nGLName);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    // The texture has no regions here, and the checks expect its whole image over the rectangle.
    QvUniDrawer::ElasticTexQuad_GL_2D(sp, 0, 99, QV_ELASTIC_STRETCHED, k.bV, k.bH, k.bTurn, 0, 0, 128, 128);
    glDisable(GL_TEXTURE_2D);
    const Rgba lowLeft = Pixel(10, 10);
    if (!k.bTurn) {
      EXPECT_EQ(lowLeft[0] > 0.2, k.bLeftRed) << k.bV << k.bH;
      // The larger of red and blue is taken because a mirrored image may have either colour in
      // this corner.
      EXPECT_EQ(std::max(lowLeft[0], lowLeft[2]) < 0.5, k.bBottomDark) << k.bV << k.bH;
    } else {
      // A quarter turn brings the region's top left corner to the rectangle's lower left.
      EXPECT_GT(lowLeft[0], 0.9);
      EXPECT_GT(Pixel(118, 10)[0], 0.2) << "the left half runs along the bottom";
      // The top right corner, light blue, arrives at the upper left: together the three corners
      // fix the turn as counterclockwise.
      EXPECT_GT(Pixel(10, 118)[2], 0.2);
    }
  }
  const unsigned n = QvGeoUtils::m_nPolyCount[QV_POLYCOUNT_2D];
  QvUniDrawer::ElasticTexQuad_GL_2D(sp, 0, 0, static_cast<qvElastic>(2), false, false, false, 0, 0, 128, 128);
  EXPECT_EQ(QvGeoUtils::m_nPolyCount[QV_POLYCOUNT_2D], n) << "an unknown kind draws nothing";
}

TEST_F(UniDrawerTexturesGL, TheRadarFrameShowsTheRegionOfItsValue) {
  const boost::shared_ptr<QvGLTextureManager> spManager = QvGLTextureManager::Get_spGLTextureManager();
  const int eAtlas = QvGLTextureManager::Get_eUITex_Of_SubTexture(QV_SUBTEX_RADAR);
  ASSERT_GE(eAtlas, 0);
  // A stand-in radar atlas: 25 regions, region 12 a white band, everything else black.
  const auto sp = Texture(32, [](unsigned x, unsigned) {
    return x >= 12 && x < 13 ? std::array<int, 4>{255, 255, 255, 255} : std::array<int, 4>{0, 0, 0, 255};
  });
  // Region i covers the inner half of column i, for region 12 from 12.25 / 32 to 12.75 / 32. Pixel
  // 50 of the span from 10 to 100 samples close to the column's centre, so the black neighbours
  // hardly darken it.
  for (int i = 0; i < 25; ++i)
    sp->m_vspRegions.push_back(
        boost::make_shared<QvGLTexRegion>(QV_SYSCOLOR8_RED, (i + 0.25f) / 32, 0.0f, (i + 0.75f) / 32, 1.0f));
  // The manager is shared, so the atlas put in here is taken out again at the end of the test.
  spManager->UITex_Set(static_cast<qvGLTextureUI>(eAtlas), sp);
  QvUniDrawer::RadarFrame_GL_3D(0.5, 10, 10, 0, 10, 100, 0, 100, 100, 0, 100, 10, 0);
  EXPECT_GT(Pixel(50, 50)[0], 0.9) << "value 0.5 shows region 12";
  glClear(GL_COLOR_BUFFER_BIT);
  // Any region but 12 lies on a black column, so a dark pixel is expected for this value.
  QvUniDrawer::RadarFrame_GL_3D(0.9, 10, 10, 0, 10, 100, 0, 100, 100, 0, 100, 10, 0);
  EXPECT_LT(Pixel(50, 50)[0], 0.1);
  spManager->UITex_Remove(static_cast<qvGLTextureUI>(eAtlas));
}
