// The Inspector preview drawn in a headless GL frame and read back: the path-part swatches show
// the selected cell's fill and stroke colours where their clicks land, the single-colour bar runs
// from the colour to transparency, a material's channel boxes show each channel's colour, and the
// panels answer clicks only where the drawing put them. The skin elements are left out (a host
// that draws none), so every pixel read is the preview's own.
#include "GGENERIC_EditCommandFixture.h"

#include "basics/QvScopedValue.h"
#include "generic/controllers/GGENERIC_CONTROLLER_INSPECTORPREVIEW.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_PROCESSSTATE.h"
#include "geometry/GGEO_MATERIAL.h"
#include "geometry/QvSliderData.h"
#include "music/GMUSIC_CHORD.h"
#include "support/QvHeadlessGL.h"

#include <GL/gl.h>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

namespace {

using QvPreview = QvControllerInspectorPreview;

// The widget layer's stand-in: skins and texts draw nothing; the tooltips are recorded.
class QvNoSkinHost : public QvGeoDrawHost {
public:
  void Draw_GLTextureUI(int, int, float, float, float, float, float, int) override {}
  void Draw_TextRect(const std::wstring& wsz, int, float, float, float, float, float, float, float, float, float) override {
    m_vwszTexts.push_back(wsz);
  }
  void Set_fToolTipBox(int eToolTip, float x0, float y0, float x1, float y1, bool) override {
    m_vTips.push_back({eToolTip, x0, y0, x1, y1});
  }
  struct qvTip {
    int e;
    float x0, y0, x1, y1;
  };
  std::vector<std::wstring> m_vwszTexts;
  std::vector<qvTip> m_vTips;
};

class QvInspectorPreviewDrawTest : public QvEditCommandTest {
protected:
  static constexpr float L = 0, R = 128, T = 128;
  void SetUp() override {
    QvEditCommandTest::SetUp();
    std::string szWhy;
    if (!QvHeadlessGL::MakeCurrent(QvGLTest::kWidth, QvGLTest::kHeight, &szWhy)) GTEST_SKIP() << szWhy;
    m_spHost = boost::make_shared<QvNoSkinHost>();
    m_host.emplace(m_spHost);
    glViewport(0, 0, QvGLTest::kWidth, QvGLTest::kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, QvGLTest::kWidth, 0, QvGLTest::kHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  void TearDown() override {
    m_host.reset();
    QvEditCommandTest::TearDown();
  }
  static void Select(const boost::shared_ptr<QvItem>& spItem) {
    QvLibrary::UnselectAll(false, false);
    if (spItem) QvLibrary::SelectAfterCreation(spItem, true, false);
  }
  static std::array<int, 3> Pixel(float x, float y) {
    glFinish();
    unsigned char c[4] = {};
    glReadPixels(static_cast<int>(x), static_cast<int>(y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, c);
    return {c[0], c[1], c[2]};
  }
  static std::array<int, 3> Centre(const QvBBox& box) {
    return Pixel(static_cast<float>((box.m_fXMin + box.m_fXMax) / 2), static_cast<float>((box.m_fYMin + box.m_fYMax) / 2));
  }
  boost::shared_ptr<QvNoSkinHost> m_spHost;
  std::optional<QvScopedHost<QvGeoDrawHost>> m_host;
};

TEST_F(QvInspectorPreviewDrawTest, TheSwatchesShowTheCellsFillAndStrokeWhereTheirClicksLand) {
  const boost::shared_ptr<QvSlideCell> spShape = m_spCanvas->Add_spSlideCell(QV_SLIDECELL_SHAPE, 0);
  ASSERT_TRUE(spShape);
  spShape->Set_eFill(QV_PATHPART_FILL, QV_DRAWINGFILL_SOLID);
  spShape->Set_eFill(QV_PATHPART_STROKE, QV_DRAWINGFILL_SOLID);
  double red[4] = {1, 0, 0, 1}, blue[4] = {0, 0, 1, 1};
  spShape->Set_cColor(QV_PATHPART_FILL, red);
  spShape->Set_cColor(QV_PATHPART_STROKE, blue);
  Select(spShape);
  QvPreview::Set_ePathPart(QV_PATHPART_FILL);
  ASSERT_EQ(QvPreview::Get_ePanel(spShape), QvPreview::QV_PANEL_PATHPART);
  QvPreview::Draw_GL(L, 0, R, T, nullptr);
  const QvBBox& fill = QvPreview::Get_bboxPanel("pathpart", QV_PATHPART_FILL);
  const QvBBox& stroke = QvPreview::Get_bboxPanel("pathpart", QV_PATHPART_STROKE);
  EXPECT_EQ(Centre(fill), (std::array<int, 3>{255, 0, 0}));
  // The stroke swatch is a frame: its lower-right band, outside the fill swatch, is the stroke's.
  EXPECT_EQ(Pixel(static_cast<float>(stroke.m_fXMax) - 4, static_cast<float>(stroke.m_fYMin) + 4),
            (std::array<int, 3>{0, 0, 255}));
  // Both swatches and the corner icons carry their tooltips where they lie.
  std::vector<int> vTips;
  for (const auto& t : m_spHost->m_vTips) vTips.push_back(t.e);
  for (const int e : {98, 99, 100, 101, 102, 103, 104, 105, 106})
    EXPECT_NE(std::find(vTips.begin(), vTips.end(), e), vTips.end()) << "tooltip " << e;
  // A click where the stroke's frame shows selects the stroke; on the fill, the fill.
  EXPECT_TRUE(QvPreview::OnHitBBox(static_cast<float>(stroke.m_fXMax) - 4, static_cast<float>(stroke.m_fYMin) + 4, 1));
  EXPECT_EQ(QvPreview::Get_ePathPart(), QV_PATHPART_STROKE);
  EXPECT_TRUE(QvPreview::OnHitBBox(static_cast<float>(fill.m_fXMin) + 4, static_cast<float>(fill.m_fYMax) - 4, 1));
  EXPECT_EQ(QvPreview::Get_ePathPart(), QV_PATHPART_FILL);
}

TEST_F(QvInspectorPreviewDrawTest, AStrokeOfNoneIsCrossedInRedAndTheSelectedPartIsDrawnOnTop) {
  const boost::shared_ptr<QvSlideCell> spShape = m_spCanvas->Add_spSlideCell(QV_SLIDECELL_SHAPE, 0);
  ASSERT_TRUE(spShape);
  spShape->Set_eFill(QV_PATHPART_FILL, QV_DRAWINGFILL_SOLID);
  spShape->Set_eFill(QV_PATHPART_STROKE, QV_DRAWINGFILL_NONE);
  double green[4] = {0, 1, 0, 1};
  spShape->Set_cColor(QV_PATHPART_FILL, green);
  Select(spShape);
  QvPreview::Set_ePathPart(QV_PATHPART_STROKE);
  QvPreview::Draw_GL(L, 0, R, T, nullptr);
  const QvBBox& stroke = QvPreview::Get_bboxPanel("pathpart", QV_PATHPART_STROKE);
  // The diagonal from the lower left to the upper right, past the fill swatch's corner.
  const float x = static_cast<float>(stroke.m_fXMax) - 5, y = static_cast<float>(stroke.m_fYMax) - 5;
  EXPECT_EQ(Pixel(x, y), (std::array<int, 3>{255, 0, 0}));
  // The stroke selected is drawn last: where the two overlap, its white frame covers the green.
  const QvBBox& fill = QvPreview::Get_bboxPanel("pathpart", QV_PATHPART_FILL);
  const std::array<int, 3> overlap = Pixel(static_cast<float>(stroke.m_fXMin) + 2, static_cast<float>(fill.m_fYMin) + 3);
  EXPECT_GT(overlap[0], 100) << "the stroke's frame, not the fill's green";
}

TEST_F(QvInspectorPreviewDrawTest, TheSingleColourBarRunsFromTheColourToTransparency) {
  const boost::shared_ptr<QvGeometry> spGeometry = boost::make_shared<QvGeometry>();
  double green[4] = {0, 1, 0, 0.25};
  spGeometry->Set_cColor(QV_PATHPART_FILL, green);
  Select(spGeometry);
  ASSERT_EQ(QvPreview::Get_ePanel(spGeometry), QvPreview::QV_PANEL_SINGLECOLOR);
  QvPreview::Draw_GL(L, 0, R, T, nullptr);
  const float y = T - 114 + 8;
  // The colour's own alpha is not the bar's: the left half is the colour at full strength.
  EXPECT_EQ(Pixel(L + 20, y), (std::array<int, 3>{0, 255, 0}));
  // At the right end the colour has faded out over the checkerboard (white or light grey).
  const std::array<int, 3> end = Pixel(R - 11, y);
  EXPECT_GT(end[0], 180);
  EXPECT_GT(end[2], 180);
  // The bar is the Fill swatch's box: a press there answers, one beside it does not.
  EXPECT_TRUE(QvPreview::OnHitBBox(L + 20, y, 1));
  EXPECT_FALSE(QvPreview::OnHitBBox(L + 20, T - 20, 1));
  EXPECT_FALSE(QvPreview::OnHitBBox(L + 20, y, 2)) << "only a press";
}

TEST_F(QvInspectorPreviewDrawTest, AMaterialShowsEachChannelsColourAndEitherRowSelectsTheChannel) {
  const boost::shared_ptr<QvMaterial> spMaterial = boost::make_shared<QvMaterial>();
  const std::array<int, 3> kColours[5] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {0, 255, 255}};
  for (int c = 0; c < 5; ++c)
    spMaterial->Get_rkChannelColor(c) = QvColorRgba(kColours[c][0] / 255.0, kColours[c][1] / 255.0, kColours[c][2] / 255.0, 1);
  Select(spMaterial);
  const QvScopedValue channel(QvMaterial::m_eActiveTexture, QV_TEXTURE_DIFFUSE);
  QvPreview::Draw_GL(L, 0, R, T, nullptr);
  for (unsigned c = 0; c < 5; ++c) EXPECT_EQ(Centre(QvPreview::Get_bboxPanel("material", c)), kColours[c]) << "channel " << c;
  EXPECT_EQ(m_spHost->m_vwszTexts, (std::vector<std::wstring>{L"Diff", L"Spec", L"Ambi", L"Tran", L"Bump"}));
  // A texture box without a texture is crossed in red; a press on channel 2's selects "Ambi".
  const QvBBox& ambient = QvPreview::Get_bboxPanel("material", 7);
  EXPECT_EQ(Pixel(static_cast<float>(ambient.m_fXMax) - 3, static_cast<float>(ambient.m_fYMax) - 3),
            (std::array<int, 3>{255, 0, 0}));
  EXPECT_TRUE(QvPreview::OnHitBBox(static_cast<float>(ambient.m_fXMin) + 5, static_cast<float>(ambient.m_fYMin) + 5, 1));
  EXPECT_EQ(QvMaterial::m_eActiveTexture, static_cast<qvTexture>(2));
}

TEST_F(QvInspectorPreviewDrawTest, NothingIsDrawnForAnItemWithoutAPanel) {
  Select(Section(0));
  QvPreview::Draw_GL(L, 0, R, T, nullptr);
  for (int y = 0; y < QvGLTest::kHeight; y += 8)
    for (int x = 0; x < QvGLTest::kWidth; x += 8) ASSERT_EQ(Pixel(static_cast<float>(x), static_cast<float>(y)), (std::array<int, 3>{0, 0, 0}));
  EXPECT_TRUE(m_spHost->m_vTips.empty());
}

TEST_F(QvInspectorPreviewDrawTest, TheItemGridRowsItsCellsAndAPressSelectsTheOneUnderIt) {
  QvControllerInspectorPreview preview;
  for (int i = 0; i < 7; ++i) preview.m_vspItems.push_back(boost::make_shared<QvChord>());
  QvSliderData slider;
  preview.Draw_GL_HUD(0, 0, 300, 400, &slider);
  const auto Cell = [&](unsigned zi) { return *preview.m_vspItems[zi]->Get_pbbox(QV_ITEMBBOX_PREVIEW); };
  const QvBBox first = Cell(0), second = Cell(1);
  const double w = first.m_fXMax - first.m_fXMin + 6, h = first.m_fYMax - first.m_fYMin + 6;
  ASSERT_GT(w, 6.0);
  // The first cell starts 15 + 18 in and 15 down, inset by 3; the next lies one cell and 3 right.
  EXPECT_EQ(first.m_fXMin, 15 + 18 + 3.0);
  EXPECT_EQ(first.m_fYMax, 400 - 15 - 3.0);
  EXPECT_DOUBLE_EQ(second.m_fXMin - first.m_fXMin, w + 3);
  // A row ends where two more cells no longer fit before the right edge (285).
  const unsigned nRow = preview.Get_nItemsInARow();
  ASSERT_GE(nRow, 1u);
  ASSERT_LT(nRow, 7u);
  EXPECT_GT(15 + 18 + nRow * (w + 3) + 2 * w, 285.0);
  EXPECT_LE(15 + 18 + (nRow - 1) * (w + 3) + 2 * w, 285.0);
  const QvBBox wrapped = Cell(nRow);
  EXPECT_EQ(wrapped.m_fXMin, first.m_fXMin);
  EXPECT_DOUBLE_EQ(first.m_fYMin - wrapped.m_fYMin, h + 3);
  const unsigned nRows = (7 + nRow - 1) / nRow;
  EXPECT_FLOAT_EQ(slider.Get_fContent(1), static_cast<float>(nRows * (h + 3) + 75));
  // A press on the last cell selects it; one between the cells selects nothing.
  const QvBBox last = Cell(6);
  EXPECT_TRUE(preview.OnHitBBox_HUD(static_cast<float>(last.m_fXMin + 2), static_cast<float>(last.m_fYMin + 2), 1));
  EXPECT_EQ(preview.m_ziSelected, 6u);
  EXPECT_FALSE(preview.OnHitBBox_HUD(static_cast<float>(first.m_fXMax + 1.5), static_cast<float>(first.m_fYMin + 2), 1));
  EXPECT_EQ(preview.m_ziSelected, 6u);
}

// Each grid keeps the row of its own last drawing: a second grid drawn after the first (the object
// panel's beside a popup's) does not tell the first one's reader its row.
TEST_F(QvInspectorPreviewDrawTest, AGridKeepsItsOwnRowWhenAnotherGridDraws) {
  QvControllerInspectorPreview wide, single;
  for (int i = 0; i < 7; ++i) wide.m_vspItems.push_back(boost::make_shared<QvChord>());
  single.m_vspItems.push_back(boost::make_shared<QvChord>());
  wide.Draw_GL_HUD(0, 0, 1000, 400, nullptr);
  const unsigned nRow = wide.Get_nItemsInARow();
  ASSERT_GT(nRow, 1u);
  single.Draw_GL_HUD(0, 0, 1000, 400, nullptr);
  EXPECT_EQ(single.Get_nItemsInARow(), 1u);
  EXPECT_EQ(wide.Get_nItemsInARow(), nRow);
}

}  // namespace
