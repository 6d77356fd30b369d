// The capture's textures and quad in the headless context: a quad drawn with a rectangle texture
// whose texels encode their own coordinates, read back pixel by pixel; a view texture copied from a
// drawn read buffer; textures made from attribute tables, their wraps and units read from GL.
#include "geometry/QvViewCaptureTexture.h"

// glext.h declares function prototypes only if this macro is defined before the header is read;
// without it the header gives just the function pointer types.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <set>
#include <vector>

#include "support/QvHeadlessGL.h"
#include "support/QvTestLog.h"

namespace {

// The size keeps every coordinate readable from one byte: the largest s gives 2 * 99 = 198 and the
// largest t gives 4 * 49 = 196, so no two columns or rows share a value.
constexpr int kTexWidth = 100, kTexHeight = 50;

// Texel (s, t) is (2s, 4t, 255) in RGB, stored BGRA.
std::vector<std::uint8_t> CoordinateTexels() {
  std::vector<std::uint8_t> v(4 * kTexWidth * kTexHeight);
  for (int t = 0; t < kTexHeight; ++t)
    for (int s = 0; s < kTexWidth; ++s) {
      // Rows are stored from t = 0 up, without padding. Texel (50, 25) starts at byte 4 * (25 *
      // 100 + 50) = 10200 and holds 255, 100, 100, 255.
      std::uint8_t* p = &v[4 * (t * kTexWidth + s)];
      // Full blue marks a pixel as textured. Texel (0, 0) has no red or green, so without it
      // TexelAt could not tell that texel from the black background.
      p[0] = 255;
      p[1] = static_cast<std::uint8_t>(4 * t);
      p[2] = static_cast<std::uint8_t>(2 * s);
      p[3] = 255;
    }
  return v;
}

class QvViewCaptureTextureTest : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    UsePixelProjection(true);
  }
  void TearDown() override { glDisable(GL_TEXTURE_RECTANGLE); }
  // Draws the quad with the coordinate texture.
  void DrawTextured(OpenGLVBOQuad& quad, const OpenGLTextureRange& texture) {
    glEnable(GL_TEXTURE_RECTANGLE);
    // GL_REPLACE takes the texel's colour as it is; a mode that mixes in the current colour could
    // change the bytes TexelAt decodes.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    // The texture has to be bound before quad.bind(), which is the call that draws here: nothing
    // else in this method issues geometry.
    glBindTexture(texture.target(), texture.name());
    quad.bind();
    glBindTexture(texture.target(), 0);
    glDisable(GL_TEXTURE_RECTANGLE);
  }
  // The texel coordinates (s, t) the pixel shows, or (-1, -1) for the black background.
  std::pair<int, int> TexelAt(int x, int y) const {
    unsigned char rgba[4];
    ReadPixel(x, y, rgba);
    if (rgba[2] != 255) return {-1, -1};
    // Undoes the encoding of CoordinateTexels: red 198 gives s = 99, green 196 gives t = 49.
    return {rgba[0] / 2, rgba[1] / 4};
  }
};

TEST_F(QvViewCaptureTextureTest, AFramedQuadCoversItsRectangleWithTheTextureUpright) {
  const QvGLRect bounds{{0, 0}, {kTexWidth, kTexHeight}};
  OpenGLTextureRange texture(&bounds, 0x85BE);
  texture.update(CoordinateTexels().data());
  OpenGLVBOQuad quad;
  const QvGLRect frame{{10, 20}, {100, 50}};
  quad.setFrame(&frame);
  // The quad reports its far edges, origin included, and not the frame's own size: 10 + 100 and 20
  // + 50.
  EXPECT_EQ(quad.width(), 110.0f);
  EXPECT_EQ(quad.height(), 70.0f);
  DrawTextured(quad, texture);
  // The frame covers x 10 to 109 and y 20 to 69, and a pixel shows texel (x - 10, y - 20), so (60,
  // 45) shows (50, 25). The four background cases each lie one pixel beyond a different edge.
  const struct {
    int x, y;
    std::pair<int, int> texel;
  } aCases[] = {{10, 20, {0, 0}},   {109, 20, {99, 0}},  {10, 69, {0, 49}}, {109, 69, {99, 49}},
                {60, 45, {50, 25}}, {9, 20, {-1, -1}},   {10, 19, {-1, -1}}, {110, 69, {-1, -1}},
                {109, 70, {-1, -1}}};
  for (const auto& c : aCases) EXPECT_EQ(TexelAt(c.x, c.y), c.texel) << c.x << "," << c.y;
}

TEST_F(QvViewCaptureTextureTest, ASizedQuadStartsAtTheOriginWithTheTextureMirrored) {
  const QvGLRect bounds{{0, 0}, {kTexWidth, kTexHeight}};
  OpenGLTextureRange texture(&bounds, 0);
  texture.update(CoordinateTexels().data());
  const QvGLSize size{100, 50};
  OpenGLVBOQuad quad(&size);
  DrawTextured(quad, texture);
  // Rows run the other way than in a framed quad: pixel row y shows t = 49 - y, while s still
  // equals x.
  EXPECT_EQ(TexelAt(0, 0), std::make_pair(0, 49));
  EXPECT_EQ(TexelAt(99, 49), std::make_pair(99, 0));
  EXPECT_EQ(TexelAt(100, 0), std::make_pair(-1, -1));

  // A quad made without a size is all at 0: nothing shows.
  glClear(GL_COLOR_BUFFER_BIT);
  OpenGLVBOQuad empty;
  DrawTextured(empty, texture);
  // Filled with 1, a value the expected set lacks, so a read that wrote nothing fails instead of
  // passing for an empty picture.
  std::vector<std::uint8_t> vRgba(4 * kWidth * kHeight, 1);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, vRgba.data());
  EXPECT_EQ(std::set<std::uint8_t>(vRgba.begin(), vRgba.end()), (std::set<std::uint8_t>{0, 255}));
  // One 255 per pixel is the alpha. A textured pixel would add its blue 255 and raise the count.
  EXPECT_EQ(std::count(vRgba.begin(), vRgba.end(), 255), kWidth * kHeight);  // alpha alone
}

TEST_F(QvViewCaptureTextureTest, ARangeDescribesItselfInTwelveEntriesAndKeepsItsOriginOnAResizeToTheSameSize) {
  // Fractions are cut off, not rounded: width 16.9 becomes 16, and the origin (3.7, 5.2) becomes
  // (3, 5).
  const QvGLRect bounds{{3.7f, 5.2f}, {16.9f, 8.0f}};
  OpenGLTextureRange texture(&bounds, 0x85BE);
  const OpenGLAttributeTable table = texture.dictionary();
  std::set<std::string> setKeys;
  for (const auto& [szKey, nValue] : table) setKeys.insert(szKey);
  EXPECT_EQ(setKeys, (std::set<std::string>{"name", "hint", "level", "border", "xoffset", "yoffset", "target", "format",
                                            "type", "internalformat", "width", "height"}));
  EXPECT_EQ(table.at("width"), 16);
  EXPECT_EQ(table.at("xoffset"), 3);
  EXPECT_EQ(table.at("yoffset"), 5);
  EXPECT_EQ(table.at("hint"), 0x85BE);
  EXPECT_EQ(table.at("target"), GL_TEXTURE_RECTANGLE);

  const unsigned nName = texture.name();
  // 16.2 by 8.5 counts as the 16 by 8 the texture already has, so the whole call is without
  // effect: the name stays and the new origin 40 is not taken.
  const QvGLRect moved{{40, 40}, {16.2f, 8.5f}};
  texture.setBounds(&moved);
  EXPECT_EQ(texture.name(), nName);
  EXPECT_EQ(texture.dictionary().at("xoffset"), 3);
  // A width of 32 is a real change of size, and with it the new origin is taken too.
  const QvGLRect bigger{{40, 30}, {32, 8}};
  texture.setBounds(&bigger);
  EXPECT_EQ(texture.dictionary().at("width"), 32);
  EXPECT_EQ(texture.dictionary().at("xoffset"), 40);
  EXPECT_EQ(texture.dictionary().at("yoffset"), 30);
}

TEST_F(QvViewCaptureTextureTest, AViewTextureCopiesItsRegionOfTheReadBuffer) {
  // Left half red, right half green, in the drawing buffer.
  glEnable(GL_SCISSOR_TEST);
  // The scissor box limits glClear as well, so each clear colours just its own part of the buffer.
  glScissor(0, 0, 32, kHeight);
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glScissor(32, 0, kWidth - 32, kHeight);
  glClearColor(0, 1, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  GLint iReadBuffer = 0;
  glGetIntegerv(GL_READ_BUFFER, &iReadBuffer);

  // The region spans x 16 to 47 across the colour seam at 32, so its first 16 columns are red and
  // the other 16 green.
  const QvGLRect bounds{{16, 8}, {32, 16}};
  OpenGLViewTexture view(&bounds, 0x85BE, static_cast<unsigned>(iReadBuffer));
  EXPECT_EQ(view.attributes().xoffset, 16);
  EXPECT_EQ(view.attributes().width, 32);
  view.copy();
  std::vector<std::uint8_t> vBgra(4 * 32 * 16);
  glBindTexture(GL_TEXTURE_RECTANGLE, view.name());
  glGetTexImage(GL_TEXTURE_RECTANGLE, 0, GL_BGRA, GL_UNSIGNED_BYTE, vBgra.data());
  glBindTexture(GL_TEXTURE_RECTANGLE, 0);
  // Columns 15 and 16 lie on either side of the seam, so a copy shifted by a single pixel in x
  // fails.
  for (int y : {0, 15})
    for (int x : {0, 15, 16, 31}) {
      const std::uint8_t* p = &vBgra[4 * (y * 32 + x)];
      const bool bRed = x < 16;
      EXPECT_EQ(p[2], bRed ? 255 : 0) << x << "," << y;
      EXPECT_EQ(p[1], bRed ? 0 : 255) << x << "," << y;
    }
  // The same size at another origin changes nothing.
  const QvGLRect moved{{0, 0}, {32, 16}};
  view.setBounds(&moved);
  EXPECT_EQ(view.attributes().xoffset, 16);
}

// Reads from the texture bound to the target on the active unit, so it must be called while the
// texture under test is still bound.
GLint CaptureTexParameter(GLenum eTarget, GLenum eName) {
  GLint i = 0;
  glGetTexParameteriv(eTarget, eName, &i);
  return i;
}

TEST_F(QvViewCaptureTextureTest, TexturesFromTablesTakeWrapsOnlyIn3DAndBindOnTheirUnit) {
  // 32 bytes fill the 2 x 2 x 2 volume of the 3D case; a 2 x 2 image needs the first 16.
  const std::uint8_t acTexels[4 * 2 * 2 * 2] = {};
  OpenGLAttributeTable table = {{"target", GL_TEXTURE_2D}, {"width", 2},     {"height", 2},
                                {"depth", 2},              {"count", 1},     {"active", GL_TEXTURE3},
                                {"format", GL_BGRA},       {"type", GL_UNSIGNED_BYTE},
                                {"internalformat", GL_RGBA}, {"min", GL_NEAREST}, {"mag", GL_NEAREST},
                                {"wrapS", GL_CLAMP_TO_EDGE}, {"wrapT", GL_CLAMP_TO_EDGE}, {"wrapR", GL_CLAMP_TO_EDGE}};
  // The table asks for clamping in both cases. The 2D texture is expected to keep GL_REPEAT, GL's
  // default, which shows that its wrap entries were not applied.
  const struct {
    GLenum eTarget;
    GLenum eBinding;
    GLint iWrap;
  } aCases[] = {{GL_TEXTURE_2D, GL_TEXTURE_BINDING_2D, GL_REPEAT}, {GL_TEXTURE_3D, GL_TEXTURE_BINDING_3D, GL_CLAMP_TO_EDGE}};
  for (const auto& c : aCases) {
    table["target"] = c.eTarget;
    OpenGLTexture texture(&table, acTexels);
    ASSERT_TRUE(texture.isValid());
    texture.bind();
    GLint iUnit = 0, iBound = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &iUnit);
    glGetIntegerv(c.eBinding, &iBound);
    EXPECT_EQ(iUnit, GL_TEXTURE3);
    EXPECT_EQ(static_cast<unsigned>(iBound), texture.name());
    EXPECT_EQ(CaptureTexParameter(c.eTarget, GL_TEXTURE_WRAP_S), c.iWrap);
    EXPECT_EQ(CaptureTexParameter(c.eTarget, GL_TEXTURE_WRAP_T), c.iWrap);
    EXPECT_EQ(CaptureTexParameter(c.eTarget, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    // Unbinding comes before the switch back to unit 0, because glBindTexture acts on the active
    // unit; in the other order the texture would stay bound on unit 3.
    glBindTexture(c.eTarget, 0);
    glActiveTexture(GL_TEXTURE0);
  }
  // Without pixels, or without a table, no texture; only the missing table is an error.
  QvTestLog log;
  OpenGLTexture noPixels(&table);
  EXPECT_FALSE(noPixels.isValid());
  EXPECT_TRUE(log.Lines().empty());
  // The log was opened after the loop and was still empty after noPixels, so the single line
  // expected below comes from this constructor.
  OpenGLTexture noTable(nullptr, acTexels);
  EXPECT_FALSE(noTable.isValid());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find(L"empty dictionary"), std::wstring::npos);
}

}  // namespace
