// Texture drawing in the headless context, read back against the geometry: the environment
// function a quad is drawn with, a region cut from the texture, the region buttons and the frame,
// copies into a quadrant, frame buffer read-back with its clipping, pixel zoom, and the movie
// frame binding that only a bound frame ends.
#include "geometry/QvGLTexture.h"

#include "geometry/GGEO_GL.h"
#include "geometry/QvGLTexRegion.h"
#include "maths/MVECTOR.h"
#include "support/QvHeadlessGL.h"
#include "GSITEMTestItems.h"
#include "basics/QvScopedValue.h"
#include "geometry/GGEO_PROCESSSTATE.h"

#include <GL/gl.h>

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

namespace {

class GLTextureDraw : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    UsePixelProjection(true);
  }
  // A bound RGBA texture of one colour, nearest filters so texels read back exactly.
  static void MakeTexture(QvGLTexture& tex, unsigned nSide, qvTexFunction eFunction, unsigned char r, unsigned char g,
                          unsigned char b, unsigned char a) {
    ASSERT_TRUE(tex.InitTex(L"Tex", false, nSide, nSide, 4, eFunction, false, false, true, 0, 0.0f));
    for (unsigned y = 1; y <= nSide; ++y)
      for (unsigned x = 1; x <= nSide; ++x) tex.SetPixelByte(x, y, r, g, b, a);
    tex.m_eMinFilter = QV_TEXMINFILTER_NEAREST;
    tex.m_eMagFilter = QV_TEXMAGFILTER_NEAREST;
    tex.ReBind();
  }
  void ExpectPixel(int x, int y, int r, int g, int b) const {
    unsigned char rgba[4];
    ReadPixel(x, y, rgba);
    EXPECT_NEAR(rgba[0], r, 2) << "at " << x << ", " << y;
    EXPECT_NEAR(rgba[1], g, 2) << "at " << x << ", " << y;
    EXPECT_NEAR(rgba[2], b, 2) << "at " << x << ", " << y;
  }
};

// Stand-in for the font road of the draw host: records the captions asked for.
class QvCaptionRecorder : public QvGeoDrawHost {
public:
  void Draw_TextRect(const std::wstring& wszText, int, float x0, float y0, float x1, float y1, float, float, float,
                     float, float fSize) override {
    m_vszTexts.push_back(wszText);
    m_vfBoxes.push_back({x0, y0, x1, y1, fSize});
  }
  std::vector<std::wstring> m_vszTexts;
  std::vector<std::vector<float>> m_vfBoxes;
};

}  // namespace

// Decal over a white fragment with alpha 0.5 greys a black texel to half; GL_REPLACE shows the texel.
TEST_F(GLTextureDraw, AnotherFunctionThanTheTexturesDrawsWithReplace) {
  QvGLTexture tex;
  MakeTexture(tex, 16, QV_TEXFUNCTION_DECAL, 0, 0, 0, 128);
  const QvVector4f aQuad[4] = {{10, 10, 0}, {10, 50, 0}, {50, 50, 0}, {50, 10, 0}};
  const struct {
    qvTexFunction eFunction;
    int nGrey;
  } aCases[] = {{QV_TEXFUNCTION_DECAL, 127}, {QV_TEXFUNCTION_MODULATE, 0}, {QV_TEXFUNCTION_REPLACE, 0}};
  for (const auto& c : aCases) {
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(tex.Draw_GL(c.eFunction, aQuad, false, false, 0.3f));
    SCOPED_TRACE(c.eFunction);
    ExpectPixel(30, 30, c.nGrey, c.nGrey, c.nGrey);
    ExpectPixel(60, 30, 0, 0, 0);
  }
  // The rectangle form always draws with Decal, whatever function it is given.
  glClear(GL_COLOR_BUFFER_BIT);
  ASSERT_TRUE(tex.Draw_GL(QV_TEXFUNCTION_REPLACE, 10.0f, 10.0f, 50.0f, 50.0f, false, false, 1.0f));
  ExpectPixel(30, 30, 127, 127, 127);
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));

  QvGLTexture empty;
  EXPECT_FALSE(empty.Draw_GL(QV_TEXFUNCTION_DECAL, aQuad, true, false, 1.0f));
}

TEST_F(GLTextureDraw, ARegionMapsItsPartOfTheTextureOntoTheQuad) {
  // Quarters: lower-left red, lower-right green, upper-left blue, upper-right white.
  QvGLTexture tex;
  MakeTexture(tex, 16, QV_TEXFUNCTION_REPLACE, 0, 0, 0, 255);
  for (unsigned y = 1; y <= 16; ++y)
    for (unsigned x = 1; x <= 16; ++x) {
      const bool bRight = x > 8, bTop = y > 8;
      tex.SetPixelByte(x, y, !bTop && !bRight ? 255 : (bTop && bRight ? 255 : 0),
                       !bTop && bRight ? 255 : (bTop && bRight ? 255 : 0), bTop ? 255 : 0, 255);
    }
  tex.ReBind();
  const QvGLTexRegion upperLeft(QV_SYSCOLOR8_BLUE, 0.0f, 0.5f, 0.5f, 1.0f);
  const QvVector4f aQuad[4] = {{20, 20, 0}, {20, 84, 0}, {84, 84, 0}, {84, 20, 0}};
  for (const bool bRendering : {false, true}) {
    // Binding a texture turns the depth test on.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SCOPED_TRACE(bRendering ? "reversed" : "forward");
    {
      const QvScopedValue scopedRendering(QvGeometry::m_bRendering, bRendering);
      tex.BeginTexture(GL_CLAMP);
      tex.Draw_GL_TexQuad(upperLeft, aQuad);
      tex.EndTexture();
    }
    for (const int x : {22, 50, 82})
      for (const int y : {22, 50, 82}) ExpectPixel(x, y, 0, 0, 255);
    ExpectPixel(90, 50, 0, 0, 0);
  }
}

TEST_F(GLTextureDraw, RegionsShowAsCaptionedButtonsAtTheirEdges) {
  const boost::shared_ptr<QvCaptionRecorder> spRecorder = boost::make_shared<QvCaptionRecorder>();
  {
    const QvScopedHost<QvGeoDrawHost> scopedGeoDrawHost(spRecorder);
    QvGLTexture tex;
    MakeTexture(tex, 16, QV_TEXFUNCTION_DECAL, 255, 0, 0, 255);
    for (int zi = 0; zi < 3; ++zi)
      tex.m_vspRegions.push_back(
          boost::make_shared<QvGLTexRegion>(QV_SYSCOLOR8_RED, zi / 3.0f, 0.0f, (zi + 1) / 3.0f, 0.5f));
    // The quad spans (0, 0) to (96, 96): region i covers x 32i..32(i + 1), y 0..48.
    const QvVector4f aQuad[4] = {{0, 0, 0}, {0, 96, 0}, {96, 96, 0}, {96, 0, 0}};
    ASSERT_TRUE(tex.Draw_GL(QV_TEXFUNCTION_DECAL, aQuad, false, false, 1.0f));
  }
  for (const int x : {32, 64}) ExpectPixel(x, 24, 0, 255, 0);
  ExpectPixel(48, 48, 0, 255, 0);
  ExpectPixel(48, 24, 255, 0, 0);
  ExpectPixel(48, 72, 255, 0, 0);
  ASSERT_EQ(spRecorder->m_vszTexts, (std::vector<std::wstring>{L"00", L"01", L"02"}));
  EXPECT_EQ(spRecorder->m_vfBoxes[1], (std::vector<float>{32.0f, 0.0f, 64.0f, 48.0f, 11.0f}));
  GLfloat fWidth = 0.0f;
  glGetFloatv(GL_LINE_WIDTH, &fWidth);
  EXPECT_FLOAT_EQ(fWidth, 1.0f);
}

TEST_F(GLTextureDraw, TheFrameOutlinesTheQuadInGreen) {
  QvGLTexture tex;
  MakeTexture(tex, 16, QV_TEXFUNCTION_DECAL, 255, 0, 0, 255);
  ASSERT_TRUE(tex.Draw_GL(QV_TEXFUNCTION_DECAL, 20.0f, 20.0f, 80.0f, 80.0f, true, false, 1.0f));
  ExpectPixel(20, 50, 0, 255, 0);
  ExpectPixel(50, 80, 0, 255, 0);
  ExpectPixel(50, 50, 255, 0, 0);
  EXPECT_FALSE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
}

TEST_F(GLTextureDraw, ASubTextureLandsAtItsLayersOffset) {
  QvGLTexture source;
  MakeTexture(source, 16, QV_TEXFUNCTION_REPLACE, 255, 0, 0, 255);
  const struct {
    int eLayer;
    unsigned x, y;
  } aCases[] = {{0, 1, 257}, {1, 257, 257}, {2, 1, 1}, {3, 257, 257}};
  for (const auto& c : aCases) {
    QvGLTexture target;
    MakeTexture(target, 512, QV_TEXFUNCTION_REPLACE, 0, 0, 0, 255);
    target.BeginSubTexture(c.eLayer, source, GL_CLAMP);
    target.EndTexture();
    target.GPU_To_Bytes();
    unsigned char r = 0, rBeside = 0;
    target.GetPixelByte(c.x, c.y, &r, nullptr, nullptr, nullptr);
    target.GetPixelByte(c.x + 16, c.y, &rBeside, nullptr, nullptr, nullptr);
    EXPECT_EQ(r, 255) << "layer " << c.eLayer;
    EXPECT_EQ(rBeside, 0) << "layer " << c.eLayer;
  }
  // A source of another pixel size would be read past its end: nothing is copied.
  QvGLTexture rgb;
  ASSERT_TRUE(rgb.InitTex(L"Rgb", false, 16, 16, 3, QV_TEXFUNCTION_REPLACE, false, true, true, 0, 0.0f));
  QvGLTexture target;
  MakeTexture(target, 512, QV_TEXFUNCTION_REPLACE, 0, 0, 0, 255);
  target.BeginSubTexture(2, rgb, GL_CLAMP);
  target.EndTexture();
  target.GPU_To_Bytes();
  unsigned char r = 1;
  target.GetPixelByte(1, 1, &r, nullptr, nullptr, nullptr);
  EXPECT_EQ(r, 0);
}

TEST_F(GLTextureDraw, ReadPixelsIsClippedToTheBufferAndKeepsItsRows) {
  glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  QvGLTexture tex;
  MakeTexture(tex, 16, QV_TEXFUNCTION_REPLACE, 9, 9, 9, 255);
  // Half the buffer: the area's rows land on the buffer's rows.
  tex.ReadPixels(0, 0, 8, 8);
  unsigned char g = 0, gOut = 0;
  tex.GetPixelByte(8, 8, nullptr, &g, nullptr, nullptr);
  tex.GetPixelByte(9, 1, nullptr, &gOut, nullptr, nullptr);
  EXPECT_EQ(g, 255);
  EXPECT_EQ(gOut, 9);
  // An area larger than the buffer fills it and writes nothing beyond (the sanitizer run checks).
  tex.ReadPixels(0, 0, 100, 100);
  tex.GetPixelByte(16, 16, nullptr, &g, nullptr, nullptr);
  EXPECT_EQ(g, 255);
  EXPECT_EQ(tex.Get_nBytes(), 16u * 16u * 4u);
  tex.ReadPixels(0, 0, -4, 8);

  // Rendering into the texture: the viewport is the texture's meanwhile and comes back after.
  GLint aiBefore[4], aiDuring[4], aiAfter[4];
  glGetIntegerv(GL_VIEWPORT, aiBefore);
  QvGLTexture target;
  MakeTexture(target, 16, QV_TEXFUNCTION_REPLACE, 0, 0, 0, 255);
  target.BeginRender();
  glGetIntegerv(GL_VIEWPORT, aiDuring);
  glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  target.EndRender();
  glGetIntegerv(GL_VIEWPORT, aiAfter);
  EXPECT_EQ(aiDuring[2], 16);
  EXPECT_EQ(aiAfter[2], aiBefore[2]);
  unsigned char b = 0;
  target.GetPixelByte(16, 16, nullptr, nullptr, &b, nullptr);
  EXPECT_EQ(b, 255);
  // The frame buffer copied into the GL object reads back the same.
  QvGLTexture copy;
  MakeTexture(copy, 16, QV_TEXFUNCTION_REPLACE, 0, 0, 0, 255);
  copy.CopyTexImage2D();
  copy.GPU_To_Bytes();
  copy.GetPixelByte(1, 1, nullptr, nullptr, &b, nullptr);
  EXPECT_EQ(b, 255);
}

TEST_F(GLTextureDraw, DrawPixelsZoomsToTheAskedSize) {
  QvGLTexture tex;
  MakeTexture(tex, 64, QV_TEXFUNCTION_REPLACE, 0, 0, 0, 255);
  for (unsigned y = 1; y <= 64; ++y)
    for (unsigned x = 1; x <= 64; ++x) tex.SetPixelByte(x, y, x <= 32 ? 255 : 0, 0, x > 32 ? 255 : 0, 255);
  tex.DrawPixels(0, 0, 32, 32);
  ExpectPixel(10, 10, 255, 0, 0);
  ExpectPixel(26, 30, 0, 0, 255);
  ExpectPixel(40, 10, 0, 0, 0);
  ExpectPixel(10, 40, 0, 0, 0);
  GLfloat fZoom = 0.0f;
  glGetFloatv(GL_ZOOM_X, &fZoom);
  EXPECT_FLOAT_EQ(fZoom, 1.0f);
  EXPECT_TRUE(QvGLTexture::ProxyQuery(64, 64, GL_RGBA));
  EXPECT_FALSE(QvGLTexture::ProxyQuery(1 << 20, 1 << 20, GL_RGBA));
}

namespace {

// Stand-in for the display link: answers whether a frame is bound and counts the calls.
class QvFrameBinderStandIn : public QvTextureFrameBinder {
public:
  explicit QvFrameBinderStandIn(bool bBinds) : m_bBinds(bBinds) {}
  bool BindCurrentFrame_Begin(const boost::shared_ptr<QvItem>&) override {
    ++m_nBegin;
    return m_bBinds;
  }
  void BindCurrentFrame_End(const boost::shared_ptr<QvItem>&) override { ++m_nEnd; }
  bool m_bBinds;
  int m_nBegin = 0;
  int m_nEnd = 0;
};

}  // namespace

TEST_F(GLTextureDraw, OnlyABoundMovieFrameIsEnded) {
  QvGLTexture tex;
  MakeTexture(tex, 16, QV_TEXFUNCTION_REPLACE, 0, 0, 0, 255);
  const struct {
    qvItemType eItem;
    bool bBinds;
    int nBegin, nEnd;
    bool bOwnTexture;
  } aCases[] = {{QV_ITEMTYPE_MOVIE, true, 1, 1, false},
                {QV_ITEMTYPE_MOVIE, false, 1, 0, true},
                {QV_ITEMTYPE_IMAGE, true, 0, 0, true}};
  for (const auto& c : aCases) {
    const boost::shared_ptr<QvFrameBinderStandIn> spBinder = boost::make_shared<QvFrameBinderStandIn>(c.bBinds);
    const QvScopedHost<QvTextureFrameBinder> scopedTextureFrameBinder(spBinder);
    tex.m_spImageItem = boost::make_shared<QvTestItem>(c.eItem);
    tex.BeginTexture(GL_CLAMP);
    GLint iBound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &iBound);
    tex.EndTexture();
    tex.EndTexture();
    EXPECT_EQ(spBinder->m_nBegin, c.nBegin);
    EXPECT_EQ(spBinder->m_nEnd, c.nEnd) << "a second EndTexture ends nothing more";
    EXPECT_EQ(iBound == static_cast<GLint>(tex.m_nGLName), c.bOwnTexture);
  }
  tex.m_spImageItem.reset();
}
