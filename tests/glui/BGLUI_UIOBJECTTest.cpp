// Skin elements laid into their rectangle by their pattern, over stand-in atlases whose pixels and
// regions the tests know, read back from the pixels.
#include "glui/BGLUI_UIOBJECT.h"

#include <GL/gl.h>

#include <boost/make_shared.hpp>

#include "basics/QvOSDependent.h"
#include "basics/QvSYSCOLOR8.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/QvGLTexRegion.h"
#include "geometry/QvGLTexture.h"
#include "geometry/QvGLTextureManager.h"
#include "support/QvHeadlessGL.h"

namespace {

class UIObjectGL : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    UsePixelProjection(true);
  }
  void TearDown() override { QvGLTextureManager::Get_spGLTextureManager()->UITex_Remove(m_eAtlas); }
  // A stand-in atlas of 64 x 64 white texels for the element, with the given regions (pixels).
  void StandIn(int eSubTexture, const std::vector<std::array<int, 4>>& vRegions) {
    m_eAtlas = static_cast<qvGLTextureUI>(QvGLTextureManager::Get_eUITex_Of_SubTexture(eSubTexture));
    auto sp = boost::make_shared<QvGLTexture>(m_eAtlas);
    ASSERT_TRUE(sp->InitTex(L"atlas", false, 64, 64, 4, QV_TEXFUNCTION_REPLACE, false, true, true, 0, 1.0f));
    // The white buffer goes to the GL object; making it turned depth testing on.
    sp->ReBind();
    glDisable(GL_DEPTH_TEST);
    for (const auto& r : vRegions)
      sp->m_vspRegions.push_back(
          boost::make_shared<QvGLTexRegion>(QV_SYSCOLOR8_RED, r[0] / 64.0f, r[1] / 64.0f, r[2] / 64.0f, r[3] / 64.0f));
    QvGLTextureManager::Get_spGLTextureManager()->UITex_Set(m_eAtlas, sp);
  }
  // The lit columns and rows (red above 128).
  void LitBox(int* px0, int* py0, int* px1, int* py1) const {
    glFinish();
    std::vector<unsigned char> v(static_cast<std::size_t>(kWidth) * kHeight * 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, v.data());
    *px0 = *py0 = 1000;
    *px1 = *py1 = -1;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (v[(static_cast<std::size_t>(y) * kWidth + x) * 4] > 128) {
          *px0 = std::min(*px0, x);
          *py0 = std::min(*py0, y);
          *px1 = std::max(*px1, x);
          *py1 = std::max(*py1, y);
        }
  }
  qvGLTextureUI m_eAtlas = QV_GLTEXTUREUI_GENERIC;
};

}  // namespace

TEST(UIObject, ElementsHaveTheirPatternsAndBaseRegions) {
  const struct {
    int e, nPattern, nBase;
  } aCases[] = {{1, 1, 0},   {84, 1, 84},  {2, 2, 0},   {12, 7, 1},    {27, 8, 19},  {118, 16, 0},
                {130, 22, 56}, {39, 19, 0}, {74, 21, 33}, {198, 16, 0}, {37, 18, 138}};
  for (const auto& k : aCases) {
    EXPECT_EQ(QvUIObject::Get_iPattern(k.e), k.nPattern) << k.e;
    EXPECT_EQ(QvUIObject::Get_iBaseRegion(k.e), k.nBase) << k.e;
  }
  EXPECT_EQ(QvUIObject::Get_iPattern(QV_SUBTEX_NONE), 0);
  EXPECT_EQ(QvUIObject::Get_iBaseRegion(QV_SUBTEX_COUNT), -1);
}

TEST_F(UIObjectGL, AnIconSheetKeepsItsAspectInTheRectangle) {
  // Element 118, frame 5: region 5 is 30 x 15 texels; in a rectangle 20 high it is 40 wide, centred.
  StandIn(118, {{0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 30, 15}});
  EXPECT_TRUE(
      QvUIObject::Draw_GLTextureUI(QV_SUBTEX_MISC_ICONS, 5, 10, 50, 110, 70, false, 1.0f, 1, 1.0f, nullptr, false));
  int x0, y0, x1, y1;
  LitBox(&x0, &y0, &x1, &y1);
  EXPECT_EQ(x0, 40);
  EXPECT_EQ(x1, 79);
  EXPECT_EQ(y0, 50);
  EXPECT_EQ(y1, 69);
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << "the attributes come back";
}

TEST_F(UIObjectGL, NineSlicesScaleTheirCornersAndStatesFade) {
  // Element 84 (base region 84): regions 84 to 92 the nine pieces of a 48-texel frame.
  std::vector<std::array<int, 4>> v(84, {0, 0, 1, 1});
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) v.push_back({c * 16, (2 - r) * 16, c * 16 + 16, (2 - r) * 16 + 16});
  StandIn(84, v);
  EXPECT_TRUE(
      QvUIObject::Draw_GLTextureUI(QV_SUBTEX_ROUNDED_SHADOW, 0, 10, 10, 110, 60, false, 1.0f, 1, 0.5f, nullptr, false));
  int x0, y0, x1, y1;
  LitBox(&x0, &y0, &x1, &y1);
  EXPECT_EQ(x0, 10);
  EXPECT_EQ(x1, 109);
  EXPECT_EQ(y1, 59);
  // State 0 draws at 30 % opacity over black.
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  QvUIObject::Draw_GLTextureUI(QV_SUBTEX_ROUNDED_SHADOW, 0, 10, 10, 110, 60, false, 1.0f, 0, 1.0f, nullptr, false);
  glDisable(GL_BLEND);
  glFinish();
  unsigned char c[4];
  ReadPixel(60, 35, c);
  EXPECT_NEAR(c[0], 77, 3);
}

TEST_F(UIObjectGL, ElementZeroAndAMissingAtlas) {
  EXPECT_TRUE(QvUIObject::Draw_GLTextureUI(QV_SUBTEX_NONE, 0, 10, 10, 50, 50, false, 1.0f, 1, 1.0f, nullptr, false));
  const qvGLTextureUI e = static_cast<qvGLTextureUI>(QvGLTextureManager::Get_eUITex_Of_SubTexture(QV_SUBTEX_RADAR));
  const std::wstring wszFolder = QvOSDependent::Get_spOSDependent()->Get_wszResourceFolder();
  QvOSDependent::Get_spOSDependent()->Set_wszResourceFolder(L"/nonexistent-quirabelle");
  QvGLTextureManager::Get_spGLTextureManager()->UITex_Remove(e);
  EXPECT_FALSE(QvUIObject::Draw_GLTextureUI(QV_SUBTEX_RADAR, 0, 10, 10, 50, 50, false, 1.0f, 1, 1.0f, nullptr, false));
  QvOSDependent::Get_spOSDependent()->Set_wszResourceFolder(wszFolder);
  int x0, y0, x1, y1;
  LitBox(&x0, &y0, &x1, &y1);
  EXPECT_EQ(x1, -1) << "nothing drawn";
}
