// The Inspector preview's colour model: what a colour-panel change issues for each kind of
// selected item, the colour read and written by part, gradient entry and channel (a text cell
// keeps its alpha, a shape cell takes all four, a gradient without colours takes nothing), the
// place a colour command keeps reaching that place after the selection moved, and the refresh.
#include "GGENERIC_EditCommandFixture.h"

#include "basics/QvScopedValue.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"
#include "generic/controllers/GGENERIC_CONTROLLER_INSPECTORPREVIEW.h"
#include "basics/QvOSDisplayLink.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_MATERIAL.h"
#include "images/QvDrawing.h"
#include "music/GMUSIC_CHORD.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using qvRGBA = std::array<double, 4>;
using QvPreview = QvControllerInspectorPreview;

class QvInspectorPreviewTest : public QvEditCommandTest {
protected:
  static std::wstring Issued() {
    const std::wstring& wsz = Manager()->Get_wszFeedback();
    return wsz.substr(0, wsz.find(L')') + 1);
  }
  static void Select(const boost::shared_ptr<QvItem>& spItem) {
    QvLibrary::UnselectAll(false, false);
    if (spItem) QvLibrary::SelectAfterCreation(spItem, true, false);
  }
  boost::shared_ptr<QvDrawingPath> Path(qvDrawingFill eFill, qvDrawingFill eStroke) {
    return boost::make_shared<QvDrawingPath>(eFill, eStroke, 0.1f, 0.2f, 0.3f, 1.0f, 0.7f, 0.8f, 0.9f, 1.0f, 1.0f,
                                             static_cast<qvDrawingShape>(0));
  }
};

TEST_F(QvInspectorPreviewTest, APanelChangeIssuesTheColourCommandOnlyForColouredItems) {
  const boost::shared_ptr<QvSlideCell> spShape = m_spCanvas->Add_spSlideCell(QV_SLIDECELL_SHAPE, 0);
  ASSERT_TRUE(spShape);
  const double rgba[4] = {0.5, 0.25, 1.0, 1.0};
  Select(spShape);
  Manager()->Set_wszFeedback(L"nothing", L"", 0);
  EXPECT_TRUE(QvPreview::OnPanelColorChanged(rgba));
  EXPECT_EQ(Issued(), L"color(rgba,0.500|0.250|1.000|1.000)");
  // A chord follows the panel without a command; a section is not previewed at all.
  Select(boost::make_shared<QvChord>());
  Manager()->Set_wszFeedback(L"nothing", L"", 0);
  EXPECT_TRUE(QvPreview::OnPanelColorChanged(rgba));
  EXPECT_EQ(Issued(), L"nothing()");
  Select(Section(0));
  EXPECT_FALSE(QvPreview::OnPanelColorChanged(rgba));
  EXPECT_EQ(QvPreview::Get_wszTokenizedColor(0.0f, 1.0f / 3.0f, 0.9999f, 0.25f), L"0.000|0.333|1.000|0.250");
}

TEST_F(QvInspectorPreviewTest, ATextCellKeepsItsAlphaWhileAShapeCellTakesAllFour) {
  const boost::shared_ptr<QvSlideCell> spText = m_spCanvas->Add_spSlideCell(QV_SLIDECELL_TEXT, 0);
  const boost::shared_ptr<QvSlideCell> spShape = m_spCanvas->Add_spSlideCell(QV_SLIDECELL_SHAPE, 0);
  ASSERT_TRUE(spText && spShape);
  EXPECT_TRUE(QvPreview::Get_bTextOrNotationSlideCell(spText));
  EXPECT_FALSE(QvPreview::Get_bTextOrNotationSlideCell(spShape));
  spText->Set_kColor_a(QV_PATHPART_FILL, 0.25f);
  QvPreview::ApplyColor_RGBA(spText, 0.5f, 0.25f, 1.0f, 1.0f, false);
  EXPECT_EQ(QvPreview::ExtractColor_RGBA(spText), (qvRGBA{0.5, 0.25, 1.0, 0.25}));
  spShape->Set_eFill(QV_PATHPART_FILL, QV_DRAWINGFILL_SOLID);
  QvPreview::ApplyColor_RGBA(spShape, 0.5f, 0.25f, 1.0f, 0.75f, false);
  EXPECT_EQ(QvPreview::ExtractColor_RGBA(spShape), (qvRGBA{0.5, 0.25, 1.0, 0.75}));
}

TEST_F(QvInspectorPreviewTest, ThePartAndTheGradientEntryDecideWhereAPathsColourGoes) {
  // Stroke selected: None and Solid share the colour path.
  for (const qvDrawingFill eStroke : {QV_DRAWINGFILL_SOLID, QV_DRAWINGFILL_NONE}) {
    const boost::shared_ptr<QvDrawingPath> spPath = Path(QV_DRAWINGFILL_SOLID, eStroke);
    QvPreview::Set_ePathPart(QV_PATHPART_STROKE);
    EXPECT_EQ(QvPreview::ExtractColor_RGBA(spPath)[0], static_cast<double>(0.7f));
    QvPreview::ApplyColor_RGBA(spPath, 0.0f, 1.0f, 0.0f, 1.0f, false);
    EXPECT_EQ(QvPreview::ExtractColor_RGBA(spPath), (qvRGBA{0, 1, 0, 1}));
    QvPreview::Set_ePathPart(QV_PATHPART_FILL);
    EXPECT_EQ(QvPreview::ExtractColor_RGBA(spPath)[0], static_cast<double>(0.1f));
  }
  // A gradient fill: the selected gradient colour, the plain colour untouched.
  const boost::shared_ptr<QvDrawingPath> spGradient = Path(QV_DRAWINGFILL_LINEAR_GRADIENT, QV_DRAWINGFILL_NONE);
  QvColorRgba red(1, 0, 0, 1), blue(0, 0, 1, 1);
  spGradient->Add_cGradientColor(red);
  spGradient->Add_cGradientColor(blue);
  QvPreview::Set_ziGradientEntry(1);
  EXPECT_EQ(QvPreview::ExtractColor_RGBA(spGradient), (qvRGBA{0, 0, 1, 1}));
  QvPreview::ApplyColor_RGBA(spGradient, 0.0f, 1.0f, 0.0f, 0.5f, false);
  EXPECT_EQ(QvPreview::ExtractColor_RGBA(spGradient), (qvRGBA{0, 1, 0, 0.5}));
  double plain[4] = {};
  spGradient->Get_cColor(QV_PATHPART_FILL, plain);
  EXPECT_EQ(plain[0], static_cast<double>(0.1f));
  // A gradient with no colours: nothing is written and nothing is read but black.
  const boost::shared_ptr<QvDrawingPath> spEmpty = Path(QV_DRAWINGFILL_RADIAL_GRADIENT, QV_DRAWINGFILL_NONE);
  QvPreview::ApplyColor_RGBA(spEmpty, 0.0f, 1.0f, 0.0f, 1.0f, false);
  EXPECT_EQ(spEmpty->Get_nGradientColors(), 0u);
  EXPECT_EQ(QvPreview::ExtractColor_RGBA(spEmpty), (qvRGBA{0, 0, 0, 1}));
  spEmpty->Get_cColor(QV_PATHPART_FILL, plain);
  EXPECT_EQ(plain[0], static_cast<double>(0.1f));
}

TEST_F(QvInspectorPreviewTest, AKeptPlaceIsReachedAfterThePreviewSelectedAnother) {
  const boost::shared_ptr<QvDrawingPath> spPath = Path(QV_DRAWINGFILL_SOLID, QV_DRAWINGFILL_SOLID);
  QvPreview::Set_ePathPart(QV_PATHPART_STROKE);
  const QvPreviewPlace place = QvPreview::Get_Place();
  const qvRGBA old = QvPreview::ExtractColor_RGBA(spPath, place);
  QvPreview::ApplyColor_RGBA(spPath, place, 1.0f, 0.0f, 0.0f, 1.0f, false);
  // The teacher picks the fill meanwhile; putting the old colour back reaches the stroke.
  QvPreview::Set_ePathPart(QV_PATHPART_FILL);
  QvPreview::ApplyColor_RGBA(spPath, place, static_cast<float>(old[0]), static_cast<float>(old[1]),
                             static_cast<float>(old[2]), static_cast<float>(old[3]), false);
  EXPECT_EQ(QvPreview::ExtractColor_RGBA(spPath, place), old);
  EXPECT_EQ(QvPreview::ExtractColor_RGBA(spPath)[0], static_cast<double>(0.1f));
}

TEST_F(QvInspectorPreviewTest, AMaterialTakesTheColourOfItsActiveChannelAndIsMarkedOnlyOnAChange) {
  const boost::shared_ptr<QvMaterial> spMaterial = boost::make_shared<QvMaterial>();
  QvScopedValue channel(QvMaterial::m_eActiveTexture, QV_TEXTURE_AMBIENT);
  QvPreview::ApplyColor_RGBA(spMaterial, 0.2f, 0.4f, 0.6f, 1.0f, false);
  EXPECT_TRUE(spMaterial->Get_bModified());
  EXPECT_EQ(QvPreview::ExtractColor_RGBA(spMaterial), (qvRGBA{0.2f, 0.4f, 0.6f, 1.0}));
  spMaterial->Set_bModified(false);
  QvPreview::ApplyColor_RGBA(spMaterial, 0.2f, 0.4f, 0.6f, 1.0f, false);
  EXPECT_FALSE(spMaterial->Get_bModified());
  // Another channel keeps its own colour.
  QvPreviewPlace diffuse = QvPreview::Get_Place();
  diffuse.eChannel = QV_TEXTURE_DIFFUSE;
  EXPECT_NE(QvPreview::ExtractColor_RGBA(spMaterial, diffuse)[0], static_cast<double>(0.2f));
}

// The boxes refreshed, as box × 100 + code, and the codes sent to every box as -1 - code.
class QvPreviewBoxes : public QvLibraryHost {
public:
  void UpdateFloatingBox(int eBox, int eCode) override { m_vi.push_back(eBox * 100 + eCode); }
  void UpdateFloatingBoxes(int eCode, int) override { m_vi.push_back(-1 - eCode); }
  std::vector<int> m_vi;
};

TEST_F(QvInspectorPreviewTest, OnlyTheRefreshFlagRefreshesTheBoxesAndRedraws) {
  const boost::shared_ptr<QvPreviewBoxes> spBoxes = boost::make_shared<QvPreviewBoxes>();
  const QvScopedHost<QvLibraryHost> host(spBoxes);
  const boost::shared_ptr<QvDrawingPath> spPath = Path(QV_DRAWINGFILL_SOLID, QV_DRAWINGFILL_NONE);
  QvPreview::ApplyColor_RGBA(spPath, 0.0f, 0.0f, 1.0f, 1.0f, false);
  EXPECT_TRUE(spBoxes->m_vi.empty());
  EXPECT_EQ(QvPreview::ExtractColor_RGBA(spPath)[2], 1.0);
  QvPreview::ApplyColor_RGBA(spPath, 0.0f, 1.0f, 1.0f, 1.0f, true);
  const int eWork = spBoxes->Get_eFloatingBoxWork();
  EXPECT_EQ(spBoxes->m_vi, (std::vector<int>{-2, 607, eWork * 100 + 7, -1}));
  QvPreview::ApplyColor_RGBA(boost::shared_ptr<QvItem>(), 0.0f, 1.0f, 1.0f, 1.0f, true);
  EXPECT_EQ(spBoxes->m_vi.size(), 4u);
}

}  // namespace

namespace {

// ---- The user texture strip ----

TEST_F(QvInspectorPreviewTest, TheStripShowsForInstrumentsImageCellsAndCanvasesWithFiveThumbnails) {
  const boost::shared_ptr<QvSlideCell> spText = m_spCanvas->Add_spSlideCell(QV_SLIDECELL_TEXT, 0);
  const boost::shared_ptr<QvSlideCell> spImage = m_spCanvas->Add_spSlideCell(QV_SLIDECELL_MOVIE_IMAGE, 0);
  const auto spGuitar = boost::make_shared<QvGeometry>(L"Guitar", QV_GEOMETRY_CHILD_INSTRUMENT, QV_INSTRUMENT_GUITAR, 0);
  const auto spPlain = boost::make_shared<QvGeometry>(L"Cube", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0);
  EXPECT_TRUE(QvPreview::Get_bUserTextureStrip(m_spCanvas));
  EXPECT_TRUE(QvPreview::Get_bUserTextureStrip(spImage));
  EXPECT_TRUE(QvPreview::Get_bUserTextureStrip(spGuitar));
  EXPECT_FALSE(QvPreview::Get_bUserTextureStrip(spText));
  EXPECT_FALSE(QvPreview::Get_bUserTextureStrip(spPlain));
  // W = 302: thumbnails 50 wide, 58 apart, the last ending 10 short of the right.
  QvPreview::Layout_UserTextureBox(m_spCanvas, 100, 400, 402, 0, 0);
  for (unsigned i = 0; i < 5; ++i) {
    const QvBBox& b = QvPreview::Get_bboxThumbnail(i);
    EXPECT_NEAR(b.m_fXMax - b.m_fXMin, 50.0, 1e-4);
    EXPECT_NEAR(b.m_fXMin, 110.0 + 58.0 * i, 1e-4);
    EXPECT_NEAR(b.m_fYMax, 400.0 - 131.0, 1e-4);
  }
  EXPECT_NEAR(QvPreview::Get_bboxThumbnail(4).m_fXMax, 392.0, 1e-4);
}

TEST_F(QvInspectorPreviewTest, AThumbnailChoosesItsSlotOnlyWithAnImageAndAlwaysStopsPlayback) {
  const boost::shared_ptr<QvSlideCell> spImage = m_spCanvas->Add_spSlideCell(QV_SLIDECELL_MOVIE_IMAGE, 0);
  Select(spImage);
  QvPreview::Layout_UserTextureBox(spImage, 0, 400, 302, 0, 0);
  auto Centre = [](unsigned i, float* px, float* py) {
    const QvBBox& b = QvPreview::Get_bboxThumbnail(i);
    *px = static_cast<float>((b.m_fXMin + b.m_fXMax) / 2);
    *py = static_cast<float>((b.m_fYMin + b.m_fYMax) / 2);
  };
  float x = 0, y = 0;
  const boost::shared_ptr<QvOSDisplayLink> spLink = QvOSDisplayLink::Get_spOSDisplayLink();
  // Slot 3 has no image here: the movie stops, no command.
  spLink->Set_bRunning(true);
  Manager()->Set_wszFeedback(L"nothing", L"", 0);
  Centre(3, &x, &y);
  EXPECT_FALSE(QvPreview::HitTest_UserTextureBox(spImage, x, y));
  EXPECT_FALSE(spLink->Get_bRunning());
  EXPECT_EQ(Issued(), L"nothing()");
  // The current slot (0) does nothing.
  spLink->Set_bRunning(true);
  Centre(0, &x, &y);
  EXPECT_FALSE(QvPreview::HitTest_UserTextureBox(spImage, x, y));
  EXPECT_TRUE(spLink->Get_bRunning());
  spLink->Set_bRunning(false);
  // From another slot, slot 0 is chosen through the draw-mode command.
  spImage->Set_eSlideUserTex(QV_SLIDEUSERTEX_IMAGE_02);
  EXPECT_TRUE(QvPreview::HitTest_UserTextureBox(spImage, x, y));
  EXPECT_EQ(Issued(), L"drawmode(geo_user_tex,0)");
  EXPECT_EQ(spImage->Get_eSlideUserTex(), QV_SLIDEUSERTEX_NONE);
  // A text cell has no strip.
  const boost::shared_ptr<QvSlideCell> spText = m_spCanvas->Add_spSlideCell(QV_SLIDECELL_TEXT, 0);
  EXPECT_FALSE(QvPreview::HitTest_UserTextureBox(spText, x, y));
}

TEST_F(QvInspectorPreviewTest, TheShopButtonOfAnInstrumentSendsTheKeyOfShoppingButtonZero) {
  const auto spGuitar = boost::make_shared<QvGeometry>(L"Guitar", QV_GEOMETRY_CHILD_INSTRUMENT, QV_INSTRUMENT_GUITAR, 0);
  QvPreview::Layout_UserTextureBox(spGuitar, 0, 400, 302, 500, 530);
  const QvBBox& shop = QvPreview::Get_bboxShoppingButton();
  EXPECT_NEAR(shop.m_fXMax - shop.m_fXMin, 30.0, 1e-4);
  EXPECT_NEAR((shop.m_fXMin + shop.m_fXMax) / 2, 151.0, 1e-4);
  EXPECT_TRUE(QvPreview::HitTest_UserTextureBox(spGuitar, 151, 515));
  EXPECT_EQ(Issued(), L"file(shop_instr_online,amazon)");
}

}  // namespace
