// The Inspector preview's colour bars and buttons drawn with the built skin atlas, as the widget
// layer's host draws skin elements in the program: the frames and overlays laid over them leave the
// colours under them to show. The single-colour bar's opaque end is the item's colour, framed as
// the colour panel is closed or open; the gradient bar's first stop and the midpoint of its last
// ramp are the stops' colours and their even mix; a material's channel boxes and a path's Solid
// fill-kind button are their colours.
#include "basics/QvOSDependent.h"
#include "basics/QvScopedValue.h"
#include "generic/controllers/GGENERIC_CONTROLLER_INSPECTORPREVIEW.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_MATERIAL.h"
#include "geometry/GGEO_PROCESSSTATE.h"
#include "geometry/QvGLTextureManager.h"
#include "glui/BGLUI_UIOBJECT_SkinHost.h"
#include "images/QvDrawing.h"
#include "support/QvHeadlessGL.h"

#include <GL/gl.h>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

namespace {

using QvPreview = QvControllerInspectorPreview;
using qvRGB = std::array<int, 3>;

class QvPreviewBarSkinTest : public QvGLTest {
protected:
  // The panel's column: the bars lie between L + 10 and R - 10, well inside the frame read back.
  static constexpr float L = 0, R = 128, T = 150;
  void SetUp() override {
    QvGLTest::SetUp();
    UsePixelProjection(true);
    glDisable(GL_DEPTH_TEST);
    const int eAtlas = QvGLTextureManager::Get_eUITex_Of_SubTexture(QV_SUBTEX_PREVIEW_BAR);
    ASSERT_GE(eAtlas, 0);
    m_eAtlas = static_cast<qvGLTextureUI>(eAtlas);
    ASSERT_TRUE(QvGLTextureManager::Get_spGLTextureManager()->UITex_Get(m_eAtlas)) << "the built skin atlas";
  }
  void TearDown() override {
    QvLibrary::Get_pvpSelectedItems()->clear();
    QvOSDependent::Get_spOSDependent()->OSPanelColor_Hide();
    QvGLTextureManager::Get_spGLTextureManager()->UITex_Remove(m_eAtlas);
  }
  // The preview of the item drawn over black, as the Inspector draws it under its entries.
  static void Draw(const boost::shared_ptr<QvItem>& spItem) {
    QvLibrary::Get_pvpSelectedItems()->assign(1, spItem);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const QvScopedHost<QvGeoDrawHost> host(boost::make_shared<QvSkinHostForTests>());
    QvPreview::Draw_GL(L, 0, R, T, nullptr);
    glFinish();
  }
  qvRGB Pixel(int x, int y) const {
    unsigned char c[4] = {};
    ReadPixel(x, y, c);
    return {c[0], c[1], c[2]};
  }
  static bool Near(const qvRGB& a, const qvRGB& b, int nLevels) {
    for (int i = 0; i < 3; ++i)
      if (std::abs(a[i] - b[i]) > nLevels) return false;
    return true;
  }
  static std::string Text(const qvRGB& c) {
    return std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]);
  }
  qvGLTextureUI m_eAtlas = QV_GLTEXTUREUI_GENERIC;
};

}  // namespace

// The single-colour bar of a 3D object, from the item's colour at full strength at its left to
// clear at its right, under its frame (the live frame while the colour panel is open). A frame as
// opaque inside as a button hid the colour behind a grey bar.
TEST_F(QvPreviewBarSkinTest, TheSingleColourBarShowsTheItemsColourThroughItsFrame) {
  const struct {
    double rgba[4];
    bool bPanelOpen;
  } kCases[] = {{{1, 0, 0, 1}, false}, {{1, 0, 0, 1}, true}, {{0, 0.4, 1, 0.25}, false}};
  for (const auto& c : kCases) {
    const boost::shared_ptr<QvGeometry> spGeometry = boost::make_shared<QvGeometry>();
    double rgba[4] = {c.rgba[0], c.rgba[1], c.rgba[2], c.rgba[3]};
    spGeometry->Set_cColor(QV_PATHPART_FILL, rgba);
    ASSERT_EQ(QvPreview::Get_ePanel(spGeometry), QvPreview::QV_PANEL_SINGLECOLOR);
    if (c.bPanelOpen)
      QvOSDependent::Get_spOSDependent()->OSPanelColor_Show(rgba[0], rgba[1], rgba[2], rgba[3]);
    else
      QvOSDependent::Get_spOSDependent()->OSPanelColor_Hide();
    Draw(spGeometry);
    // The bar runs from Y - 1 to Y + 16, Y = T - 114; its left half is the colour, opaque (the
    // colour's own alpha is not the bar's).
    const int y = static_cast<int>(T - 114 + 8);
    const qvRGB kColour = {static_cast<int>(rgba[0] * 255 + 0.5), static_cast<int>(rgba[1] * 255 + 0.5),
                           static_cast<int>(rgba[2] * 255 + 0.5)};
    for (const int x : {static_cast<int>(L + 12), static_cast<int>(L + 30), static_cast<int>((L + R) / 2 - 3)}) {
      const qvRGB got = Pixel(x, y);
      EXPECT_TRUE(Near(got, kColour, 2)) << "at " << x << ", " << y << (c.bPanelOpen ? ", panel open" : "") << ": "
                                         << Text(got) << " for " << Text(kColour);
    }
    // The frame is still laid round the bar: its band above the bar is drawn over the black.
    const qvRGB band = Pixel(static_cast<int>((L + R) / 2), static_cast<int>(T - 114 + 21));
    EXPECT_GT(band[0] + band[1] + band[2], 60) << "the frame's top edge: " << Text(band);
  }
}

// A path's linear gradient bar, red to red over its first half and red to blue over its second,
// under the same frame: red at the left, and the even mix where the second ramp is half done.
TEST_F(QvPreviewBarSkinTest, TheGradientBarShowsItsStopsColoursThroughItsFrame) {
  const boost::shared_ptr<QvDrawingPath> spPath =
      boost::make_shared<QvDrawingPath>(QV_DRAWINGFILL_LINEAR_GRADIENT, QV_DRAWINGFILL_NONE, 0.1f, 0.2f, 0.3f, 1.0f,
                                        0.7f, 0.8f, 0.9f, 1.0f, 1.0f, static_cast<qvDrawingShape>(0));
  QvColorRgba red(1, 0, 0, 1), blue(0, 0, 1, 1);
  for (QvColorRgba* p : {&red, &red, &blue}) spPath->Add_cGradientColor(*p);
  for (const float t : {0.0f, 0.5f, 1.0f}) spPath->Add_fGradientT(t);
  QvPreview::Set_ePathPart(QV_PATHPART_FILL);
  ASSERT_EQ(QvPreview::Get_ePanel(spPath), QvPreview::QV_PANEL_PATHPART);
  Draw(spPath);
  // The bar from B + 14.4 to B + 29.44, B = T - 142; the stops at L + 10 + t (W - 20), their
  // markers' lines at 10, 64 and 118.
  const int y = static_cast<int>(T - 142 + 22);
  for (const int x : {14, 30, 58}) {
    const qvRGB got = Pixel(x, y);
    EXPECT_TRUE(Near(got, {255, 0, 0}, 2)) << "at " << x << ": " << Text(got);
  }
  const qvRGB mid = Pixel(91, y);
  const double f = (91.5 - 64.0) / 54.0;
  const qvRGB kMix = {static_cast<int>(255 * (1 - f) + 0.5), 0, static_cast<int>(255 * f + 0.5)};
  EXPECT_TRUE(Near(mid, kMix, 3)) << "half way along the last ramp: " << Text(mid) << " for " << Text(kMix);
}

// The buttons whose look is their content, under the button overlay (frame 121, or 122 for the
// current choice): a material's channel boxes show each channel's colour, the chosen one's too,
// and a path's Solid fill-kind button, the current one, shows the fill colour. An overlay as
// opaque as an icon tile hid them all behind the same grey.
TEST_F(QvPreviewBarSkinTest, TheButtonOverlaysLeaveTheColoursUnderThemSeen) {
  const auto Centre = [&](const QvBBox& b) {
    return Pixel(static_cast<int>((b.m_fXMin + b.m_fXMax) / 2), static_cast<int>((b.m_fYMin + b.m_fYMax) / 2));
  };
  const boost::shared_ptr<QvMaterial> spMaterial = boost::make_shared<QvMaterial>();
  const qvRGB kColours[5] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {0, 255, 255}};
  for (int c = 0; c < 5; ++c)
    spMaterial->Get_rkChannelColor(c) =
        QvColorRgba(kColours[c][0] / 255.0, kColours[c][1] / 255.0, kColours[c][2] / 255.0, 1);
  for (const qvTexture eActive : {QV_TEXTURE_DIFFUSE, static_cast<qvTexture>(3)}) {
    const QvScopedValue<qvTexture> channel(QvMaterial::m_eActiveTexture, eActive);
    Draw(spMaterial);
    for (unsigned c = 0; c < 5; ++c) {
      const qvRGB got = Centre(QvPreview::Get_bboxPanel("material", c));
      EXPECT_TRUE(Near(got, kColours[c], 2))
          << "channel " << c << " with channel " << static_cast<int>(eActive) << " chosen: " << Text(got);
    }
  }
  const boost::shared_ptr<QvDrawingPath> spPath =
      boost::make_shared<QvDrawingPath>(QV_DRAWINGFILL_SOLID, QV_DRAWINGFILL_NONE, 1.0f, 0.5f, 0.0f, 1.0f, 0.7f, 0.8f,
                                        0.9f, 1.0f, 1.0f, static_cast<qvDrawingShape>(0));
  QvPreview::Set_ePathPart(QV_PATHPART_FILL);
  Draw(spPath);
  const QvBBox& solid = QvPreview::Get_bboxPanel("drawing_fill", QV_DRAWINGFILL_SOLID);
  const qvRGB got = Centre(solid);
  EXPECT_TRUE(Near(got, {255, 128, 0}, 2)) << "the Solid button: " << Text(got);
}
