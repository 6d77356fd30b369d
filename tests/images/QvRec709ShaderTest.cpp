// The Rec. 709 colour correction in the headless context: its XYZ to Rec. 709 uniform against the
// published sRGB matrix, a pixel drawn through it against the same chain of matrices applied on
// the CPU, and screen changes that recompute the display's uniforms only for another profile.
#include "images/QvRec709Shader.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "basics/QvDisplayChanges.h"
#include "basics/QvOSDependent.h"
#include "basics/QvUtf8.h"
#include "geometry/QvGLEW.h"
#include "geometry/QvViewCaptureTexture.h"
#include "images/QvImagesState.h"
#include "support/QvHeadlessGL.h"

namespace {

std::vector<std::uint8_t> OwnSrgbBytes() {
  std::ifstream file(QvUtf8::Encode(QvOSDependent::Get_spOSDependent()->Get_wszOSCompleteFileName(
                         QV_PREDEFDIR_RESOURCES, L"qv_display_srgb.icc")),
                     std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {});
}

// The own profile with another gamma and white, and the description's last letter changed.
std::vector<std::uint8_t> OtherProfile(char cLast, double fGamma) {
  std::vector<std::uint8_t> v = OwnSrgbBytes();
  const std::uint32_t nTags = (v[128] << 24) | (v[129] << 16) | (v[130] << 8) | v[131];
  for (std::uint32_t i = 0; i < nTags; ++i) {
    const std::uint8_t* p = &v[132 + 12 * i];
    const std::uint32_t nOffset = (p[4] << 24) | (p[5] << 16) | (p[6] << 8) | p[7];
    if (std::memcmp(p, "rTRC", 4) == 0) {
      const int n = static_cast<int>(std::lround(fGamma * 256));
      v[nOffset + 12] = static_cast<std::uint8_t>(n >> 8);
      v[nOffset + 13] = static_cast<std::uint8_t>(n & 0xFF);
    }
    if (std::memcmp(p, "wtpt", 4) == 0) v[nOffset + 10] = 0xF6;  // X 0.9642, D50's
    if (std::memcmp(p, "desc", 4) == 0) v[nOffset + 12 + std::strlen("Quirabelle sRGB display") - 1] = static_cast<std::uint8_t>(cLast);
  }
  return v;
}

class QvProfileBytesSource : public QvDisplayProfileSource {
public:
  explicit QvProfileBytesSource(std::vector<std::uint8_t> v) : m_v(std::move(v)) {}
  bool DisplayProfile(unsigned, std::vector<std::uint8_t>* pv, std::string* pszFrom) override {
    *pv = m_v;
    *pszFrom = "of the test display";
    return true;
  }

private:
  std::vector<std::uint8_t> m_v;
};

class QvRec709ShaderTest : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    ASSERT_TRUE(QvGLEW::GlewInit());
  }
  static std::vector<float> Values(const OpenGLShader& shader, const char* szName) {
    return shader.uniforms().at(szName).values;
  }
};

TEST_F(QvRec709ShaderTest, ItsXyzToRec709UniformIsTheSrgbInverseColumnByColumn) {
  const OpenGLRec709Shader shader(nullptr);
  ASSERT_NE(shader.programObject(), 0u);
  const double aNInverse[3][3] = {
      {3.2404542, -1.5371385, -0.4985314}, {-0.9692660, 1.8760108, 0.0415560}, {0.0556434, -0.2040259, 1.0572252}};
  const std::vector<float> v = Values(shader, "rec709MatInv");
  ASSERT_EQ(v.size(), 9u);
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) EXPECT_NEAR(v[3 * c + r], aNInverse[r][c], 2e-3) << r << "," << c;
  EXPECT_NEAR(shader.displayGamma(), 2.2, 0.01);
  for (const char* sz : {"tex", "gamma", "displayMat", "rec709MatInv", "d65CAMat"})
    EXPECT_GE(shader.uniforms().at(sz).location, 0) << sz;
}

TEST_F(QvRec709ShaderTest, APixelDrawnThroughItMatchesTheMatricesAppliedOnTheCpu) {
  QvScopedHost<QvDisplayProfileSource> display(
      boost::shared_ptr<QvDisplayProfileSource>(new QvProfileBytesSource(OtherProfile('y', 1.8))));
  OpenGLRec709Shader shader(nullptr);
  ASSERT_NE(shader.programObject(), 0u);
  UsePixelProjection(true);
  const QvGLRect bounds{{0, 0}, {4, 4}};
  OpenGLTextureRange texture(&bounds, 0);
  const std::uint8_t acBgra[4] = {50, 100, 200, 255};
  std::vector<std::uint8_t> vPixels;
  for (int i = 0; i < 16; ++i) vPixels.insert(vPixels.end(), acBgra, acBgra + 4);
  texture.update(vPixels.data());
  OpenGLVBOQuad quad;
  const QvGLRect frame{{0, 0}, {4, 4}};
  quad.setFrame(&frame);
  shader.Set_pQuad(&quad);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(texture.target(), texture.name());
  shader.executeShaderUsingUniformsAndTextures();
  glBindTexture(texture.target(), 0);
  unsigned char rgba[4];
  ReadPixel(2, 2, rgba);

  // The same chain on the CPU, each matrix read column by column.
  const float g = shader.displayGamma();
  ASSERT_NEAR(g, 1.8, 0.01);
  const auto Apply = [](const std::vector<float>& m, const double* x, double* y) {
    for (int r = 0; r < 3; ++r) y[r] = m[r] * x[0] + m[3 + r] * x[1] + m[6 + r] * x[2];
  };
  double aLinear[3] = {std::pow(200 / 255.0, g), std::pow(100 / 255.0, g), std::pow(50 / 255.0, g)}, aXyz[3], aD65[3], aRgb[3];
  Apply(Values(shader, "displayMat"), aLinear, aXyz);
  Apply(Values(shader, "d65CAMat"), aXyz, aD65);
  Apply(Values(shader, "rec709MatInv"), aD65, aRgb);
  for (int k = 0; k < 3; ++k) {
    const double fWanted = 255.0 * std::pow(std::min(1.0, std::max(0.0, aRgb[k])), 1.0 / g);
    EXPECT_NEAR(rgba[k], fWanted, 2.0) << k;
  }
  // The white differs from D65: the correction is no identity.
  EXPECT_GT(std::abs(Values(shader, "d65CAMat")[0] - 1.0f), 1e-3f);
}

TEST_F(QvRec709ShaderTest, OnlyAProfileOfAnotherDescriptionRecomputesTheDisplaysUniforms) {
  OpenGLRec709Shader shader(nullptr);
  ASSERT_NE(shader.programObject(), 0u);
  const std::vector<float> vRec709 = Values(shader, "rec709MatInv"), vDisplay = Values(shader, "displayMat");
  EXPECT_FALSE(shader.appDidChangeScreenParamsNotification());
  {
    // The same description, another curve: taken for the same profile.
    QvScopedHost<QvDisplayProfileSource> same(
        boost::shared_ptr<QvDisplayProfileSource>(new QvProfileBytesSource(OtherProfile('y', 1.8))));
    EXPECT_FALSE(shader.appDidChangeScreenParamsNotification());
    EXPECT_NEAR(shader.displayGamma(), 2.2, 0.01);
  }
  QvScopedHost<QvDisplayProfileSource> other(
      boost::shared_ptr<QvDisplayProfileSource>(new QvProfileBytesSource(OtherProfile('Y', 1.8))));
  const std::vector<float> vAdaptationBefore = Values(shader, "d65CAMat");
  EXPECT_TRUE(shader.appDidChangeScreenParamsNotification());
  EXPECT_NEAR(shader.displayGamma(), 1.8, 0.01);
  EXPECT_NEAR(shader.uniforms().at("gamma").floatValue, 1.8, 0.01);
  EXPECT_NE(Values(shader, "d65CAMat"), vAdaptationBefore);
  EXPECT_EQ(Values(shader, "rec709MatInv"), vRec709);
  EXPECT_FALSE(shader.appDidChangeScreenParamsNotification());
}

// The platform's screen signal reaches the shader through the display changes, and the shader
// answers at its next draw, where its context is current; without a signal a draw recomputes nothing.
TEST_F(QvRec709ShaderTest, AScreenChangeIsAnsweredAtTheNextDraw) {
  OpenGLRec709Shader shader(nullptr);
  ASSERT_NE(shader.programObject(), 0u);
  QvScopedHost<QvDisplayProfileSource> other(
      boost::shared_ptr<QvDisplayProfileSource>(new QvProfileBytesSource(OtherProfile('Y', 1.8))));
  shader.draw();
  EXPECT_NEAR(shader.displayGamma(), 2.2, 0.01);
  QvDisplayChanges::Notify();
  EXPECT_NEAR(shader.displayGamma(), 2.2, 0.01);  // not before the draw
  shader.draw();
  EXPECT_NEAR(shader.displayGamma(), 1.8, 0.01);
  EXPECT_NEAR(shader.uniforms().at("gamma").floatValue, 1.8, 0.01);
}

}  // namespace
