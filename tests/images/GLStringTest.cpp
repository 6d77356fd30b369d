// Text textures in the headless context: what the picture holds (text, box, border), when the
// texture is replaced or made anew, the frame's rules, the rounded rectangle's radius, and the
// quad drawn upright and read back.
#include "images/GLString.h"

// The macro has to stand before the GL headers, since glext.h declares the extension functions'
// prototypes only when it is defined.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <vector>

#include "support/QvHeadlessGL.h"

namespace {

// Adds texture read-back to the headless GL fixture. The base SetUp has to run first, because the
// projection is set in the context it provides.
class GLStringTest : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    UsePixelProjection(true);
  }
  // The texture's pixels, bottom row first.
  static std::vector<unsigned char> TexturePixels(const GLString& s) {
    // Four bytes per pixel, sized from the string's own texture, so genTexture() must have run
    // before this is called.
    std::vector<unsigned char> v(static_cast<std::size_t>(s.texWidth()) * s.texHeight() * 4);
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, s.texName());
    // With an alignment of 1 the rows follow each other without padding, which At() relies on when
    // it multiplies y by the texture width.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_RECTANGLE_ARB, 0, GL_RGBA, GL_UNSIGNED_BYTE, v.data());
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, 0);
    return v;
  }
  // Returns a pointer into v, valid as long as v is neither changed nor destroyed. Row 0 is the
  // bottom row, as in TexturePixels().
  static const unsigned char* At(const std::vector<unsigned char>& v, const GLString& s, unsigned x, unsigned y) {
    return &v[(static_cast<std::size_t>(y) * s.texWidth() + x) * 4];
  }
  static int Covered(const std::vector<unsigned char>& v) {
    int n = 0;
    // Starts at byte 3, the first alpha, and counts faintly covered edge pixels as well as solid
    // ones.
    for (std::size_t i = 3; i < v.size(); i += 4) n += v[i] > 0;
    return n;
  }
};

const QvAgg2d::Color kRed{255, 0, 0, 255};
const QvAgg2d::Color kBlue{0, 0, 255, 255};
const QvAgg2d::Color kNone{255, 255, 255, 0};

}  // namespace

TEST_F(GLStringTest, PlainTextIsWhiteOnNothing) {
  GLString s(L"Chord", 16);
  EXPECT_TRUE(s.requiresUpdate());
  s.genTexture();
  ASSERT_NE(s.texName(), 0u);
  EXPECT_FALSE(s.requiresUpdate());
  double w = 0, h = 0;
  s.frameSize(w, h);
  // The frame includes a default margin of 4 on either side, so only a width above 8 shows that
  // the text itself was measured.
  EXPECT_GT(w, 2 * 4.0);
  EXPECT_EQ(s.texWidth(), static_cast<unsigned>(std::ceil(w)));
  const std::vector<unsigned char> v = TexturePixels(s);
  EXPECT_GT(Covered(v), 20) << "the text is drawn";
  EXPECT_EQ(At(v, s, 0, 0)[3], 0) << "no box";
  // Column 1 at half height lies inside the left margin, where neither a glyph nor the corner
  // rounding could explain a covered pixel.
  EXPECT_EQ(At(v, s, 1, s.texHeight() / 2)[3], 0) << "no border";
  // Only fully opaque pixels are checked, which leaves the partly covered glyph edges out of the
  // colour test.
  for (std::size_t i = 0; i < v.size(); i += 4)
    if (v[i + 3] == 255) {
      EXPECT_EQ(v[i], 255) << "covered text is white";
    }
}

TEST_F(GLStringTest, BoxAndBorderAreRoundedAndInset) {
  // A blank in a transparent colour leaves the box and the border as the only ink. The colours are
  // given in the order text, box, border.
  GLString s(L" ", 16, kNone, kRed, kBlue);
  s.useStaticFrame(40, 30);
  s.genTexture();
  const std::vector<unsigned char> v = TexturePixels(s);
  const unsigned char* pMiddle = At(v, s, 20, 15);
  EXPECT_EQ(pMiddle[0], 255);
  EXPECT_EQ(pMiddle[2], 0);
  EXPECT_GT(At(v, s, 0, 15)[2], 100) << "the border's blue on the left edge";
  EXPECT_LT(At(v, s, 0, 0)[3], 100) << "the corner is rounded off";
}

TEST_F(GLStringTest, TheSameSizeReplacesThePixelsAnotherMakesTheTextureAnew) {
  GLString s(L"AB", 16);
  // The static frame keeps the size at 60 x 24 whatever the text, so the change from AB to CD
  // alone can reuse the texture. Widening the frame to 80 then forces the second full upload.
  s.useStaticFrame(60, 24);
  s.genTexture();
  const unsigned nName = s.texName();
  EXPECT_EQ(s.Get_nFullUploads(), 1u);
  s.setString(L"CD");
  EXPECT_TRUE(s.requiresUpdate());
  s.genTexture();
  EXPECT_EQ(s.texName(), nName);
  EXPECT_EQ(s.Get_nFullUploads(), 1u) << "replaced in place";
  s.useStaticFrame(80, 24);
  s.genTexture();
  EXPECT_EQ(s.Get_nFullUploads(), 2u);
  EXPECT_EQ(s.texWidth(), 80u);
  GLint iFilter = 0;
  glBindTexture(GL_TEXTURE_RECTANGLE_ARB, s.texName());
  glGetTexParameteriv(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_MIN_FILTER, &iFilter);
  glBindTexture(GL_TEXTURE_RECTANGLE_ARB, 0);
  EXPECT_EQ(iFilter, GL_LINEAR);
  s.deleteTexture();
  EXPECT_EQ(s.texName(), 0u);
  // After deletion the name is 0 although no update is asked for, so requiresUpdate() alone does
  // not tell whether a texture exists.
  EXPECT_FALSE(s.requiresUpdate()) << "deleting does not mark the string";
}

TEST_F(GLStringTest, FramesFollowTheirRules) {
  GLString s(L"Text", 16);
  double w0 = 0, h0 = 0, w = 0, h = 0;
  s.frameSize(w0, h0);
  s.setMargins(10, 6);
  s.frameSize(w, h);
  // The default margins are 4 and 2 a side: 2 * 4 = 8 comes off the width and 2 * 10 = 20 goes on,
  // while the height loses 4 and gains 12.
  EXPECT_DOUBLE_EQ(w, w0 - 8 + 20);
  EXPECT_DOUBLE_EQ(h, h0 - 4 + 12);
  s.useStaticFrame(50, 20);
  // Margins count only for a dynamic frame; the static 50 x 20 stays as it was set.
  s.setMargins(1, 1);
  s.frameSize(w, h);
  EXPECT_DOUBLE_EQ(w, 50);
  EXPECT_DOUBLE_EQ(h, 20);
  // Generating here clears the update mark, so the next check sees the switch to a dynamic frame
  // and nothing earlier.
  s.genTexture();
  s.useDynamicFrame();
  EXPECT_TRUE(s.requiresUpdate());
  s.genTexture();
  s.useDynamicFrame();
  EXPECT_FALSE(s.requiresUpdate()) << "already dynamic: nothing changes";
}

TEST_F(GLStringTest, TheQuadShowsThePictureUpright) {
  GLString s(L"MMMM", 20, QvAgg2d::Color{0, 255, 0, 255}, kNone, kNone);
  s.useStaticFrame(80, 80);  // the text at the top, the rest empty
  // No genTexture() comes before this, so drawing has to bring the texture up to date by itself.
  s.drawAtPoint(10, 10);
  glFinish();
  int nTop = 0, nBottom = 0;
  // The quad covers 10 to 89 in both directions, with y growing upwards, and 50 splits it in half.
  // A picture drawn upside down would put its green pixels into nBottom.
  for (int y = 10; y < 90; ++y)
    for (int x = 10; x < 90; x += 2) {
      unsigned char rgba[4];
      ReadPixel(x, y, rgba);
      (y >= 50 ? nTop : nBottom) += rgba[1] > 128;
    }
  EXPECT_GT(nTop, 20);
  EXPECT_EQ(nBottom, 0);
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_RECTANGLE_ARB)) << "the state is given back";
}

TEST(GLStringRoundedRect, TheRadiusIsAtMostHalfTheSmallerSide) {
  // The radius is held between 0 and half the smaller side: for 10 x 4, 5 becomes 2 and -3 becomes
  // 0. A side of 0 gives -1, which keeps "no rectangle" apart from the valid radius 0.
  const struct {
    double w, h, r, want;
  } aCases[] = {{10, 4, 5, 2}, {10, 4, 1, 1}, {10, 4, 0, 0}, {10, 4, -3, 0}, {0, 4, 2, -1}, {10, 0, 2, -1}};
  for (const auto& k : aCases) EXPECT_DOUBLE_EQ(GLString::RoundedRectRadius(k.w, k.h, k.r), k.want) << k.w << "x" << k.h;
}

TEST(GLStringRoundedRect, ABoxOfTenByFourWithRadiusFiveDrawsWithRadiusTwo) {
  // Each call draws on a fresh, cleared buffer, so the results can be compared byte for byte.
  auto draw = [](double r) {
    std::vector<std::uint8_t> v(16 * 8 * 4, 0);
    QvAgg2d canvas;
    canvas.attach(v.data(), 16, 8, 16 * 4);
    canvas.clearAll(0, 0, 0, 0);
    canvas.fillColor(255, 255, 255, 255);
    canvas.noLine();
    GLString::AppendRoundedRect(canvas, 2, 2, 10, 4, r);
    return v;
  };
  const std::vector<std::uint8_t> v5 = draw(5), v2 = draw(2);
  EXPECT_EQ(v5, v2);
  // The counter-check: radius 1 is below the limit and must look different, or the equality above
  // would also hold for a radius that is ignored.
  EXPECT_NE(v5, draw(1));
  // An empty rectangle adds nothing; radius 0 a plain rectangle.
  std::vector<std::uint8_t> v(16 * 8 * 4, 0);
  QvAgg2d canvas;
  canvas.attach(v.data(), 16, 8, 16 * 4);
  canvas.resetPath();
  GLString::AppendRoundedRect(canvas, 0, 0, 0, 4, 2);
  EXPECT_EQ(canvas.pathVertexCount(), 0u);
}
