// Callout grids and heads-up frames: the grid's cell boundaries read back from its quads drawn as
// outlines, and the frame's place and shadow over a stand-in atlas.
#include "glui/BGLUI_UIOBJECT.h"

#include <GL/gl.h>

#include <boost/make_shared.hpp>

#include <array>
#include <set>
#include <vector>

#include "basics/QvSYSCOLOR8.h"
#include "geometry/QvGLTexRegion.h"
#include "geometry/QvGLTexture.h"
#include "geometry/QvGLTextureManager.h"
#include "maths/MVECTOR.h"
#include "support/QvHeadlessGL.h"

namespace {

// A 64 x 64 texture with regions given in texels.
boost::shared_ptr<QvGLTexture> Atlas(qvGLTextureUI e, const std::vector<std::array<int, 4>>& vRegions) {
  auto sp = boost::make_shared<QvGLTexture>(e);
  if (!sp->InitTex(L"atlas", false, 64, 64, 4, QV_TEXFUNCTION_REPLACE, false, true, true, 0, 1.0f)) return {};
  sp->ReBind();
  glDisable(GL_DEPTH_TEST);
  for (const auto& r : vRegions)
    sp->m_vspRegions.push_back(
        boost::make_shared<QvGLTexRegion>(QV_SYSCOLOR8_RED, r[0] / 64.0f, r[1] / 64.0f, r[2] / 64.0f, r[3] / 64.0f));
  return sp;
}

class UIObjectHudGL : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    UsePixelProjection(true);
  }
  void TearDown() override {
    for (const qvGLTextureUI e : m_veAtlases) QvGLTextureManager::Get_spGLTextureManager()->UITex_Remove(e);
  }
  // The lit rows along column x, or lit columns along row y.
  std::set<int> Lit(bool bRows, int at) const {
    glFinish();
    std::set<int> s;
    unsigned char c[4];
    for (int i = 0; i < (bRows ? kHeight : kWidth); ++i) {
      ReadPixel(bRows ? at : i, bRows ? i : at, c);
      if (c[0] > 128) s.insert(i);
    }
    return s;
  }
  std::vector<qvGLTextureUI> m_veAtlases;
};

// True when a lit line lies within a pixel of v.
bool Near(const std::set<int>& s, int v) { return s.count(v) || s.count(v - 1) || s.count(v + 1); }

}  // namespace

TEST_F(UIObjectHudGL, ACalloutGridChainsFixedCellsFromTheCentredOne) {
  // Regions in rows of three: the columns' widths from the top row (0, 1, 2: 8, 20, 8 texels), the
  // rows' heights from the first column, bottom row first (12, 9, 6, 3, 0: 6, 4, 10, 4, 6).
  std::vector<std::array<int, 4>> v(15, {0, 0, 4, 4});
  v[0] = {0, 0, 8, 6};
  v[1] = {0, 0, 20, 6};
  v[2] = {0, 0, 8, 6};
  v[6] = {0, 0, 8, 10};
  v[12] = {0, 0, 8, 6};
  const boost::shared_ptr<QvGLTexture> spAtlas = Atlas(QV_GLTEXTUREUI_GENERIC, v);
  ASSERT_TRUE(spAtlas);
  const qvTexCell aeColumns[3] = {QV_TEXCELL_FIXED, QV_TEXCELL_STRETCHED, QV_TEXCELL_FIXED};
  const qvTexCell aeRows[5] = {QV_TEXCELL_FIXED, QV_TEXCELL_STRETCHED, QV_TEXCELL_CENTERED, QV_TEXCELL_STRETCHED,
                               QV_TEXCELL_FIXED};
  const QvVector4f c[4] = {QvVector4f(10, 10, 0), QvVector4f(10, 90, 0), QvVector4f(110, 90, 0),
                           QvVector4f(110, 10, 0)};
  glDisable(GL_TEXTURE_2D);
  glColor4f(1, 1, 1, 1);
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  EXPECT_TRUE(QvUIObject::DrawTexCells(spAtlas, c, 3, 5, 0, aeColumns, aeRows, 0.25f));
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  // Rows: 10, 16 (6 up from the bottom), 25 and 35 (10 centred a quarter up), 84 (6 below the top), 90.
  const std::set<int> sRows = Lit(true, 60);
  for (const int y : {16, 25, 35, 84}) EXPECT_TRUE(Near(sRows, y)) << y;
  EXPECT_FALSE(Near(sRows, 50));
  // Columns: 18 (8 in from the left), 102 (8 in from the right).
  const std::set<int> sColumns = Lit(false, 50);
  for (const int x : {18, 102}) EXPECT_TRUE(Near(sColumns, x)) << x;
  EXPECT_FALSE(Near(sColumns, 60));

  EXPECT_FALSE(QvUIObject::DrawTexCells({}, c, 3, 5, 0, aeColumns, aeRows, 0.5f));
  EXPECT_FALSE(QvUIObject::DrawTexCells(spAtlas, c, 3, 5, 0, aeColumns, nullptr, 0.5f));
  const std::vector<qvTexCell> veMany(13, QV_TEXCELL_STRETCHED);
  EXPECT_FALSE(QvUIObject::DrawTexCells(spAtlas, c, 13, 1, 0, veMany.data(), veMany.data(), 0.5f));
}

TEST_F(UIObjectHudGL, AnExpandedFrameGrowsAndItsShadowFallsRightAndBelow) {
  // Elements 71 (shadow) and 72 (frame) are nine slices from regions 0 and 9 of their atlas.
  std::vector<std::array<int, 4>> v(18, {0, 0, 4, 4});
  std::set<int> seAtlases;
  for (const int e : {71, 72}) seAtlases.insert(QvGLTextureManager::Get_eUITex_Of_SubTexture(e));
  for (const int e : seAtlases) {
    const qvGLTextureUI eAtlas = static_cast<qvGLTextureUI>(e);
    const boost::shared_ptr<QvGLTexture> sp = Atlas(eAtlas, v);
    ASSERT_TRUE(sp);
    QvGLTextureManager::Get_spGLTextureManager()->UITex_Set(eAtlas, sp);
    m_veAtlases.push_back(eAtlas);
  }
  EXPECT_TRUE(QvUIObject::Draw_HUD_Frame(30, 30, 70, 60, 0, 0, nullptr, false, false, QV_DIRECTION_UP, true, false,
                                         0, false, false, false));
  std::set<int> s = Lit(false, 40);
  ASSERT_FALSE(s.empty());
  EXPECT_EQ(*s.begin(), 20);
  EXPECT_EQ(*s.rbegin(), 78);
  s = Lit(true, 50);
  EXPECT_EQ(*s.begin(), 20);
  EXPECT_EQ(*s.rbegin(), 67);

  glClear(GL_COLOR_BUFFER_BIT);
  QvUIObject::Draw_HUD_Frame(30, 30, 70, 60, 0, 0, nullptr, true, false, QV_DIRECTION_UP, false, false, 0, false,
                             false, false);
  s = Lit(true, 75);
  ASSERT_FALSE(s.empty());
  EXPECT_EQ(*s.begin(), 20) << "the shadow 10 below";
  s = Lit(false, 25);
  EXPECT_EQ(*s.rbegin(), 79) << "and 10 to the right";
}
