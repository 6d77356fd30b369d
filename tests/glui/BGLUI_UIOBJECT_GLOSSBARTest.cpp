// A timeline region's glossy bar drawn with the built skin atlas, as the widget layer's host draws
// skin elements in the program, over frames of three greys: the layers under its face drawn only
// outside the holes the bar gives (where it says the face paints over them) make the same pixels as
// the layers drawn whole.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <boost/make_shared.hpp>

#include <string>
#include <vector>

#include "basics/QvOSDependent.h"
#include "basics/QvScopedValue.h"
#include "geometry/GGEO_PROCESSSTATE.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_PROCESSSTATE.h"
#include "geometry/QvGLTexture.h"
#include "geometry/QvGLTextureManager.h"
#include "glui/BGLUI_UIOBJECT.h"
#include "images/QvGLScissor.h"
#include "images/QvUniDrawer.h"
#include "glui/BGLUI_UIOBJECT_SkinHost.h"
#include "support/QvHeadlessGL.h"

namespace {


class QvGlossBarSkinTest : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    UsePixelProjection(true);
    // The faces' atlas as the build wrote it.
    const int eAtlas = QvGLTextureManager::Get_eUITex_Of_SubTexture(QV_SUBTEX_FACE_FAMILY_C);
    ASSERT_GE(eAtlas, 0);
    m_eAtlas = static_cast<qvGLTextureUI>(eAtlas);
    const QvUITexInfo* pInfo = QvGLTextureManager::Get_pUITexInfo(m_eAtlas);
    ASSERT_TRUE(pInfo);
    const std::wstring wszPath = QvOSDependent::Get_spOSDependent()->Get_wszOSCompleteFileName(
        QV_PREDEFDIR_RESOURCES, pInfo->m_wszFileName.c_str());
    const boost::shared_ptr<QvGLTexture> spAtlas = QvGLTextureManager::Get_spGLTextureManager()->UITex_Get(m_eAtlas);
    ASSERT_TRUE(spAtlas) << "the atlas " << std::string(wszPath.begin(), wszPath.end());
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  void TearDown() override {
    glDisable(GL_BLEND);
    QvGLTextureManager::Get_spGLTextureManager()->UITex_Remove(m_eAtlas);
  }
  // The frame after the bar's first layer over a clear of grey g, what the face covers left out
  // or every layer under it drawn whole.
  template <typename TBar>
  std::vector<unsigned char> Bar(float g, bool bLeftOut, bool bSelected, bool bFocus, const TBar& b) {
    glClearColor(g, g, g, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const QvScopedValue<bool> covered(QvGeoGL::m_bCoveredLeftOut, bLeftOut);
    QvUniDrawer::Draw_GlossMediaBar(0, bSelected, b.x1, b.y1, b.x2, b.y2, 3.0f, true, true, 1, {}, nullptr, {}, bFocus);
    return ReadPixels();
  }
  std::vector<unsigned char> ReadPixels() const {
    glFinish();
    std::vector<unsigned char> v(static_cast<std::size_t>(kWidth) * kHeight * 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, v.data());
    return v;
  }
  qvGLTextureUI m_eAtlas = QV_GLTEXTUREUI_GENERIC;
};

}  // namespace

TEST_F(QvGlossBarSkinTest, LeavingOutWhatTheFaceCoversChangesNoPixel) {
  const boost::shared_ptr<QvSkinHostForTests> spHost = boost::make_shared<QvSkinHostForTests>();
  const QvScopedHost<QvGeoDrawHost> host(spHost);
  const struct {
    float x1, y1, x2, y2;
  } aBars[] = {{10, 20, 250, 111}, {5, 5, 60, 36}, {30.4f, 40.6f, 200.7f, 80.2f}};
  for (const auto& b : aBars)
    for (const auto& look : {std::pair<bool, bool>{false, false}, {true, true}, {true, false}})
      for (const float g : {0.0f, 1.0f, 0.4f}) {
        SCOPED_TRACE(std::to_string(b.x2 - b.x1) + " x " + std::to_string(b.y2 - b.y1) +
                     (look.first ? " selected" : "") + (look.second ? " in focus" : "") + " over grey " +
                     std::to_string(g));
        std::vector<QvPixelRect> vHoles;
        ASSERT_TRUE(QvUniDrawer::Get_bGlossBarOpaqueInside(b.x1, b.y1, b.x2, b.y2, &vHoles));
        // The holes cover much of the bar: the layers under its face are drawn in its rim alone.
        long nCovered = 0;
        for (int y = static_cast<int>(b.y1); y < static_cast<int>(b.y2); ++y)
          for (int x = static_cast<int>(b.x1); x < static_cast<int>(b.x2); ++x)
            for (const QvPixelRect& h : vHoles)
              if (x >= h.x1 && x < h.x2 && y >= h.y1 && y < h.y2) {
                ++nCovered;
                break;
              }
        EXPECT_GT(nCovered, static_cast<long>((b.x2 - b.x1) * (b.y2 - b.y1) / 3));
        EXPECT_TRUE(Bar(g, true, look.first, look.second, b) == Bar(g, false, look.first, look.second, b));
      }
}

// The keys' faces of the on-screen keyboard, drawn in one call as its billboard draws them, with
// the built atlases: the faces' insides of one opaque colour wait and go out together after the
// rims, and the frame is the one each piece drawn by itself in order makes, with the faces in a
// row that does not touch, in a row whose faces share their sides, in one where each face lies
// half over the one before (a rim drawn after an inside that waits), at whole and half pixels.
TEST_F(QvGlossBarSkinTest, KeyFacesDrawnTogetherAreTheFramePiecesDrawnInOrderMake) {
  const auto Row = [](float x0, float y0, float fStep, float fWidth) {
    std::vector<float> v;
    for (int i = 0; i < 12; ++i) {
      const float x = x0 + fStep * static_cast<float>(i);
      v.insert(v.end(), {x, y0 + (i % 3 == 1 ? 37.0f : 0.0f), x + fWidth, y0 + 34.0f + (i % 3 == 1 ? 37.0f : 0.0f)});
    }
    return v;
  };
  const struct {
    const char* szName;
    std::vector<float> vfRects;
  } aRows[] = {{"apart", Row(10, 20, 38, 34)},
               {"sharing sides", Row(10, 20, 34, 34)},
               {"each half over the one before", Row(10, 20, 17, 34)},
               {"at half pixels, half over", Row(10.5f, 20.5f, 17.5f, 34)}};
  for (const int eFace : {117, 115, 79, 81})
    for (const auto& row : aRows)
      for (const int iUsed : {0, 1}) {
        SCOPED_TRACE(std::string(row.szName) + ", element " + std::to_string(eFace) + (iUsed ? ", in use" : ""));
        const auto Frame = [&](bool bTogether, bool bPlain) {
          glClearColor(0.3f, 0.35f, 0.4f, 1.0f);
          glClear(GL_COLOR_BUFFER_BIT);
          const QvScopedValue<bool> batch(QvGeoGL::m_bBatchDraws, bTogether);
          const QvScopedValue<bool> plain(QvGeoGL::m_bOpaqueUnblended, bPlain);
          EXPECT_TRUE(QvUIObject::Draw_GLTextureUIs(eFace, 0, static_cast<int>(row.vfRects.size() / 4),
                                                    row.vfRects.data(), iUsed, 0.5f));
          return ReadPixels();
        };
        const std::vector<unsigned char> vInOrder = Frame(false, true);
        EXPECT_TRUE(Frame(true, true) == vInOrder);
        EXPECT_TRUE(Frame(false, false) == vInOrder) << "a plain inside is the textured one's bytes";
      }
}
