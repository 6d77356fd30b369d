// The Inspector preview's colour model: what a colour-panel change issues for each kind of
// selected item, the colour read and written by part, gradient entry and channel (a text cell
// keeps its alpha, a shape cell takes all four, a gradient without colours takes nothing), the
// place a colour command keeps reaching that place after the selection moved, and the refresh.
#include "GGENERIC_EditCommandFixture.h"

#include "basics/QvScopedValue.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"
#include "generic/controllers/GGENERIC_CONTROLLER_INSPECTORPREVIEW.h"
#include "generic/commands/GGENERIC_COMMAND_COLOR.h"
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

// The helpers work on shared state: the command manager's feedback, the library's selection and
// the preview's static settings. The tests therefore set the part, entry or channel they depend on
// themselves.
class QvInspectorPreviewTest : public QvEditCommandTest {
protected:
  // Keeps the feedback up to and including its first ')', so any text after the command is
  // dropped. With no ')' in it, find gives npos, npos + 1 wraps to 0 and the result is empty,
  // which matches no expected command.
  static std::wstring Issued() {
    const std::wstring& wsz = Manager()->Get_wszFeedback();
    return wsz.substr(0, wsz.find(L')') + 1);
  }
  // Clears the selection before selecting, so the item is the only one the preview can act on; a
  // null item leaves nothing selected.
  static void Select(const boost::shared_ptr<QvItem>& spItem) {
    QvLibrary::UnselectAll(false, false);
    if (spItem) QvLibrary::SelectAfterCreation(spItem, true, false);
  }
  // Fill and stroke get different components (red 0.1 against 0.7), so the first component read
  // back is enough to tell which of the two was reached.
  boost::shared_ptr<QvDrawingPath> Path(qvDrawingFill eFill, qvDrawingFill eStroke) {
    return boost::make_shared<QvDrawingPath>(eFill, eStroke, 0.1f, 0.2f, 0.3f, 1.0f, 0.7f, 0.8f, 0.9f, 1.0f, 1.0f,
                                             static_cast<qvDrawingShape>(0));
  }
};

// The return value and the issued command are checked separately, because a change can be accepted
// without a command being run.
TEST_F(QvInspectorPreviewTest, APanelChangeIssuesTheColourCommandOnlyForColouredItems) {
  const boost::shared_ptr<QvSlideCell> spShape = m_spCanvas->Add_spSlideCell(QV_SLIDECELL_SHAPE, 0);
  ASSERT_TRUE(spShape);
  // These values are exact in binary and need no more than three decimals, so the command text
  // below holds them without rounding.
  const double rgba[4] = {0.5, 0.25, 1.0, 1.0};
  Select(spShape);
  // Primes the feedback with a marker. If no command runs, Issued() still gives "nothing()" rather
  // than the text of an earlier command.
  Manager()->Set_wszFeedback(L"nothing", L"", 0);
  EXPECT_TRUE(QvPreview::OnPanelColorChanged(rgba));
  EXPECT_EQ(Issued(), L"color(rgba,0.500|0.250|1.000|1.000)");
  // A chord follows the panel without a command; a section is not previewed at all.
  Select(boost::make_shared<QvChord>());
  Manager()->Set_wszFeedback(L"nothing", L"", 0);
  // True here means only that the change was taken; the untouched marker on the next line shows
  // that no command went with it.
  EXPECT_TRUE(QvPreview::OnPanelColorChanged(rgba));
  EXPECT_EQ(Issued(), L"nothing()");
  Select(Section(0));
  EXPECT_FALSE(QvPreview::OnPanelColorChanged(rgba));
  // Three decimals, rounded and not cut off: 1/3 gives 0.333 and 0.9999 gives 1.000. The parts are
  // joined by '|' because the comma already separates a command's own arguments.
  EXPECT_EQ(QvStlCommandColor::Get_wszTokenizedColor(0.0f, 1.0f / 3.0f, 0.9999f, 0.25f), L"0.000|0.333|1.000|0.250");
}

TEST_F(QvInspectorPreviewTest, ATextCellKeepsItsAlphaWhileAShapeCellTakesAllFour) {
  const boost::shared_ptr<QvSlideCell> spText = m_spCanvas->Add_spSlideCell(QV_SLIDECELL_TEXT, 0);
  const boost::shared_ptr<QvSlideCell> spShape = m_spCanvas->Add_spSlideCell(QV_SLIDECELL_SHAPE, 0);
  ASSERT_TRUE(spText && spShape);
  EXPECT_TRUE(QvPreview::Get_bTextOrNotationSlideCell(spText));
  EXPECT_FALSE(QvPreview::Get_bTextOrNotationSlideCell(spShape));
  // An alpha unlike the 1.0 passed next, so that an overwritten alpha would show in the colour
  // read back.
  spText->Set_kColor_a(QV_PATHPART_FILL, 0.25f);
  QvPreview::ApplyColor_RGBA(spText, 0.5f, 0.25f, 1.0f, 1.0f, false);
  EXPECT_EQ(QvPreview::ExtractColor_RGBA(spText), (qvRGBA{0.5, 0.25, 1.0, 0.25}));
  // Fixing the fill to solid keeps the result independent of whatever fill a new shape cell starts
  // with.
  spShape->Set_eFill(QV_PATHPART_FILL, QV_DRAWINGFILL_SOLID);
  QvPreview::ApplyColor_RGBA(spShape, 0.5f, 0.25f, 1.0f, 0.75f, false);
  EXPECT_EQ(QvPreview::ExtractColor_RGBA(spShape), (qvRGBA{0.5, 0.25, 1.0, 0.75}));
}

TEST_F(QvInspectorPreviewTest, ThePartAndTheGradientEntryDecideWhereAPathsColourGoes) {
  // Stroke selected: None and Solid share the colour path.
  for (const qvDrawingFill eStroke : {QV_DRAWINGFILL_SOLID, QV_DRAWINGFILL_NONE}) {
    const boost::shared_ptr<QvDrawingPath> spPath = Path(QV_DRAWINGFILL_SOLID, eStroke);
    QvPreview::Set_ePathPart(QV_PATHPART_STROKE);
    // The stored component is a float, and 0.7f widened to double is not the double 0.7, so the
    // expected value is widened in the same way for an exact comparison.
    EXPECT_EQ(QvPreview::ExtractColor_RGBA(spPath)[0], static_cast<double>(0.7f));
    QvPreview::ApplyColor_RGBA(spPath, 0.0f, 1.0f, 0.0f, 1.0f, false);
    EXPECT_EQ(QvPreview::ExtractColor_RGBA(spPath), (qvRGBA{0, 1, 0, 1}));
    QvPreview::Set_ePathPart(QV_PATHPART_FILL);
    // Reading the fill after writing the stroke shows that the write stayed with the selected
    // part.
    EXPECT_EQ(QvPreview::ExtractColor_RGBA(spPath)[0], static_cast<double>(0.1f));
  }
  // A gradient fill: the selected gradient colour, the plain colour untouched.
  const boost::shared_ptr<QvDrawingPath> spGradient = Path(QV_DRAWINGFILL_LINEAR_GRADIENT, QV_DRAWINGFILL_NONE);
  // The fill is still the selected part here, left so by the last pass of the loop; the gradient
  // entry below belongs to it.
  QvColorRgba red(1, 0, 0, 1), blue(0, 0, 1, 1);
  spGradient->Add_cGradientColor(red);
  spGradient->Add_cGradientColor(blue);
  // Entries count from 0 in the order the colours were added, so 1 is blue.
  QvPreview::Set_ziGradientEntry(1);
  EXPECT_EQ(QvPreview::ExtractColor_RGBA(spGradient), (qvRGBA{0, 0, 1, 1}));
  QvPreview::ApplyColor_RGBA(spGradient, 0.0f, 1.0f, 0.0f, 0.5f, false);
  // The alpha of 0.5 is stored as well: a path's gradient colour takes all four components, unlike
  // a text cell.
  EXPECT_EQ(QvPreview::ExtractColor_RGBA(spGradient), (qvRGBA{0, 1, 0, 0.5}));
  double plain[4] = {};
  // Read straight from the path, because ExtractColor_RGBA would return the selected gradient
  // entry while the fill is a gradient.
  spGradient->Get_cColor(QV_PATHPART_FILL, plain);
  EXPECT_EQ(plain[0], static_cast<double>(0.1f));
  // A gradient with no colours: nothing is written and nothing is read but black.
  const boost::shared_ptr<QvDrawingPath> spEmpty = Path(QV_DRAWINGFILL_RADIAL_GRADIENT, QV_DRAWINGFILL_NONE);
  // Entry 1 is still selected from above, so this also covers an index beyond the end of an empty
  // colour list; the write must not add a colour to make room.
  QvPreview::ApplyColor_RGBA(spEmpty, 0.0f, 1.0f, 0.0f, 1.0f, false);
  EXPECT_EQ(spEmpty->Get_nGradientColors(), 0u);
  EXPECT_EQ(QvPreview::ExtractColor_RGBA(spEmpty), (qvRGBA{0, 0, 0, 1}));
  spEmpty->Get_cColor(QV_PATHPART_FILL, plain);
  EXPECT_EQ(plain[0], static_cast<double>(0.1f));
}

TEST_F(QvInspectorPreviewTest, AKeptPlaceIsReachedAfterThePreviewSelectedAnother) {
  const boost::shared_ptr<QvDrawingPath> spPath = Path(QV_DRAWINGFILL_SOLID, QV_DRAWINGFILL_SOLID);
  QvPreview::Set_ePathPart(QV_PATHPART_STROKE);
  // The place is a copy of the part, gradient entry and channel selected now. Later changes to the
  // preview's selection do not alter it, which is what lets a colour be put back where it came
  // from.
  const QvPreviewPlace place = QvPreview::Get_Place();
  const qvRGBA old = QvPreview::ExtractColor_RGBA(spPath, place);
  QvPreview::ApplyColor_RGBA(spPath, place, 1.0f, 0.0f, 0.0f, 1.0f, false);
  // The teacher picks the fill meanwhile; putting the old colour back reaches the stroke.
  QvPreview::Set_ePathPart(QV_PATHPART_FILL);
  // Casting back to float loses nothing, since the doubles in old were widened from floats; that
  // is why the next check can ask for exact equality.
  QvPreview::ApplyColor_RGBA(spPath, place, static_cast<float>(old[0]), static_cast<float>(old[1]),
                             static_cast<float>(old[2]), static_cast<float>(old[3]), false);
  EXPECT_EQ(QvPreview::ExtractColor_RGBA(spPath, place), old);
  // Without a place the current selection decides, so this reads the fill and shows that neither
  // write touched it.
  EXPECT_EQ(QvPreview::ExtractColor_RGBA(spPath)[0], static_cast<double>(0.1f));
}

TEST_F(QvInspectorPreviewTest, AMaterialTakesTheColourOfItsActiveChannelAndIsMarkedOnlyOnAChange) {
  const boost::shared_ptr<QvMaterial> spMaterial = boost::make_shared<QvMaterial>();
  // The active channel is a static shared by all materials, so it is changed only for the length
  // of this test and then put back.
  QvScopedValue channel(QvMaterial::m_eActiveTexture, QV_TEXTURE_AMBIENT);
  QvPreview::ApplyColor_RGBA(spMaterial, 0.2f, 0.4f, 0.6f, 1.0f, false);
  EXPECT_TRUE(spMaterial->Get_bModified());
  EXPECT_EQ(QvPreview::ExtractColor_RGBA(spMaterial), (qvRGBA{0.2f, 0.4f, 0.6f, 1.0}));
  // Clearing the flag lets the second call, with the same colour, prove that an equal value does
  // not mark the material again.
  spMaterial->Set_bModified(false);
  QvPreview::ApplyColor_RGBA(spMaterial, 0.2f, 0.4f, 0.6f, 1.0f, false);
  EXPECT_FALSE(spMaterial->Get_bModified());
  // Another channel keeps its own colour.
  QvPreviewPlace diffuse = QvPreview::Get_Place();
  // Only the copied place is switched to another channel; the active channel stays ambient.
  diffuse.eChannel = QV_TEXTURE_DIFFUSE;
  EXPECT_NE(QvPreview::ExtractColor_RGBA(spMaterial, diffuse)[0], static_cast<double>(0.2f));
}

// The boxes refreshed, as box × 100 + code, and the codes sent to every box as -1 - code.
class QvPreviewBoxes : public QvLibraryHost {
public:
  // Both kinds of refresh go into one list, so their order relative to each other can be checked.
  void UpdateFloatingBox(int eBox, qvUIUpdate eCode) override { m_vi.push_back(eBox * 100 + eCode); }
  // Starting from -1 keeps code 0 apart from box 0 with code 0: the first is stored as -1, the
  // second as 0.
  void UpdateFloatingBoxes(qvUIUpdate eCode, int) override { m_vi.push_back(-1 - eCode); }
  std::vector<int> m_vi;
};

TEST_F(QvInspectorPreviewTest, OnlyTheRefreshFlagRefreshesTheBoxesAndRedraws) {
  const boost::shared_ptr<QvPreviewBoxes> spBoxes = boost::make_shared<QvPreviewBoxes>();
  // Puts the recording host in place for this scope only, so later tests do not report to it.
  const QvScopedHost<QvLibraryHost> host(spBoxes);
  const boost::shared_ptr<QvDrawingPath> spPath = Path(QV_DRAWINGFILL_SOLID, QV_DRAWINGFILL_NONE);
  QvPreview::ApplyColor_RGBA(spPath, 0.0f, 0.0f, 1.0f, 1.0f, false);
  // The colour is written even so, as the next line shows; the flag governs the refresh and not
  // the change.
  EXPECT_TRUE(spBoxes->m_vi.empty());
  EXPECT_EQ(QvPreview::ExtractColor_RGBA(spPath)[2], 1.0);
  QvPreview::ApplyColor_RGBA(spPath, 0.0f, 1.0f, 1.0f, 1.0f, true);
  const int eWork = spBoxes->Get_eFloatingBoxWork();
  // Read in order: code 1 to every box (-2), code 7 to box 6 (607), code 7 to the work box, then
  // code 0 to every box (-1). A changed order fails as well as a missing call.
  EXPECT_EQ(spBoxes->m_vi, (std::vector<int>{-2, 607, eWork * 100 + 7, -1}));
  // A null item ends the call before the refresh, even with the flag set, so the list keeps its
  // four records.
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
  // This geometry also names an instrument but is a top geometry, not an instrument child, and so
  // gets no strip.
  const auto spPlain = boost::make_shared<QvGeometry>(L"Cube", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0);
  EXPECT_TRUE(QvPreview::Get_bUserTextureStrip(m_spCanvas));
  EXPECT_TRUE(QvPreview::Get_bUserTextureStrip(spImage));
  EXPECT_TRUE(QvPreview::Get_bUserTextureStrip(spGuitar));
  EXPECT_FALSE(QvPreview::Get_bUserTextureStrip(spText));
  EXPECT_FALSE(QvPreview::Get_bUserTextureStrip(spPlain));
  // W = 302: thumbnails 50 wide, 58 apart, the last ending 10 short of the right.
  QvPreview::Layout_UserTextureBox(m_spCanvas, 100, 400, 402, 0, 0);
  // Five thumbnails of 50 and four gaps of 8 make 282, and a margin of 10 on each side fills the
  // 302. The first starts at 100 + 10 = 110, and the tops lie at 400 - 131 = 269.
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
  // The hit test works on the boxes stored by the last layout, so the layout has to come first.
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
  // False says only that no slot was chosen; playback has been stopped all the same.
  EXPECT_FALSE(QvPreview::HitTest_UserTextureBox(spImage, x, y));
  EXPECT_FALSE(spLink->Get_bRunning());
  EXPECT_EQ(Issued(), L"nothing()");
  // The current slot (0) does nothing.
  spLink->Set_bRunning(true);
  Centre(0, &x, &y);
  EXPECT_FALSE(QvPreview::HitTest_UserTextureBox(spImage, x, y));
  // Pressing the slot already in use leaves the playback running, in contrast to the slot without
  // an image.
  EXPECT_TRUE(spLink->Get_bRunning());
  spLink->Set_bRunning(false);
  // From another slot, slot 0 is chosen through the draw-mode command.
  spImage->Set_eSlideUserTex(QV_SLIDEUSERTEX_IMAGE_02);
  EXPECT_TRUE(QvPreview::HitTest_UserTextureBox(spImage, x, y));
  EXPECT_EQ(Issued(), L"drawmode(geo_user_tex,0)");
  EXPECT_EQ(spImage->Get_eSlideUserTex(), QV_SLIDEUSERTEX_NONE);
  // A text cell has no strip.
  const boost::shared_ptr<QvSlideCell> spText = m_spCanvas->Add_spSlideCell(QV_SLIDECELL_TEXT, 0);
  // The point still lies inside thumbnail 0 of the last layout, so the refusal comes from the kind
  // of item and not from a miss.
  EXPECT_FALSE(QvPreview::HitTest_UserTextureBox(spText, x, y));
}

TEST_F(QvInspectorPreviewTest, TheShopButtonOfAnInstrumentSendsTheKeyOfShoppingButtonZero) {
  const auto spGuitar = boost::make_shared<QvGeometry>(L"Guitar", QV_GEOMETRY_CHILD_INSTRUMENT, QV_INSTRUMENT_GUITAR, 0);
  // The last two arguments bound the button's height, 500 to 530. The button is as wide as it is
  // high, 30, and centred in the width: 302 / 2 = 151.
  QvPreview::Layout_UserTextureBox(spGuitar, 0, 400, 302, 500, 530);
  const QvBBox& shop = QvPreview::Get_bboxShoppingButton();
  EXPECT_NEAR(shop.m_fXMax - shop.m_fXMin, 30.0, 1e-4);
  EXPECT_NEAR((shop.m_fXMin + shop.m_fXMax) / 2, 151.0, 1e-4);
  EXPECT_TRUE(QvPreview::HitTest_UserTextureBox(spGuitar, 151, 515));
  EXPECT_EQ(Issued(), L"file(shop_instr_online,amazon)");
}

}  // namespace

namespace {

// ---- The panels ----

double MidX(const QvBBox& b) { return (b.m_fXMin + b.m_fXMax) / 2; }
double MidY(const QvBBox& b) { return (b.m_fYMin + b.m_fYMax) / 2; }
// Presses the middle of a box and passes on the preview's answer. It suits only boxes whose middle
// is not covered by another one.
bool Press(const QvBBox& b) {
  return QvPreview::OnHitBBox(static_cast<float>(MidX(b)), static_cast<float>(MidY(b)), qvMouseAction_LeftDown);
}

TEST_F(QvInspectorPreviewTest, ThePatternSliderTakesTheNearestTickAndCopesWithOneEntry) {
  QvBBox slider;
  // The values come in pairs of minimum and maximum, so the track runs from x 100 to 300.
  const double v[6] = {100, 300, 0, 12, 0, 0};
  slider.SetValues(v);
  slider.m_bEmpty = false;
  struct {
    // With five entries the positions lie 50 apart, so the border between 0 and 1 is at 125: 124
    // gives 0 and 126 gives 1. With two entries, 299 is next to the right end and gives 1.
    float x;
    unsigned n, zi;
  } const kClicks[] = {{100.5f, 5, 0}, {124, 5, 0}, {126, 5, 1}, {299.5f, 5, 4}, {250, 5, 3},
                       {299, 2, 1},    {150, 1, 0}, {150, 0, 0}};
  // For one entry or none there is no spacing to divide by, as n - 1 would be 0 or wrap around;
  // entry 0 is the answer wherever the press falls.
  for (const auto& c : kClicks) EXPECT_EQ(QvPreview::Get_ziPatternEntry(c.x, slider, c.n), c.zi) << c.x << " of " << c.n;
  // One tick for one entry, at the track's left end; n ticks spread over the track otherwise.
  EXPECT_EQ(QvPreview::Get_fPatternTick(0, 1, 100, 300), 104.0f);
  EXPECT_EQ(QvPreview::Get_fPatternTick(0, 0, 100, 300), 104.0f);
  // The drawn ticks are set in from the ends, the first at 104 and the last at 294, while the
  // presses above are measured over the whole track from 100 to 300.
  EXPECT_EQ(QvPreview::Get_fPatternTick(4, 5, 100, 300), 294.0f);
}

TEST_F(QvInspectorPreviewTest, ThePathPartPanelSelectsPartsGradientEntriesAndFillKinds) {
  const boost::shared_ptr<QvDrawingPath> spPath = Path(QV_DRAWINGFILL_LINEAR_GRADIENT, QV_DRAWINGFILL_SOLID);
  QvColorRgba red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1);
  for (QvColorRgba* p : {&red, &green, &blue}) spPath->Add_cGradientColor(*p);
  // The positions match the colours by index, so the green entry 1 sits at 0.5 before it is moved.
  for (const float t : {0.0f, 0.5f, 1.0f}) spPath->Add_fGradientT(t);
  Select(spPath);
  ASSERT_EQ(QvPreview::Get_ePanel(spPath), QvPreview::QV_PANEL_PATHPART);
  const float L = 0, R = 302, T = 400;
  // Fills the boxes that the presses below look up by name and index.
  QvPreview::Layout_GL(L, R, T);
  // Three markers; the middle one's click selects gradient colour 1.
  EXPECT_TRUE(Press(QvPreview::Get_bboxPanel("poles", 1)));
  // The presses on the strip and beside it move the selected entry, so this selection decides that
  // position 1 changes in the checks that follow.
  EXPECT_EQ(QvPreview::Get_ziGradientEntry(), 1u);
  // Just left of the strip its position becomes 0, just right 1, inside the fraction.
  EXPECT_TRUE(Press(QvPreview::Get_bboxPanel("poles_minmax", 0)));
  EXPECT_EQ(spPath->Get_fGradientT(1), 0.0f);
  EXPECT_TRUE(Press(QvPreview::Get_bboxPanel("poles_minmax", 1)));
  EXPECT_EQ(spPath->Get_fGradientT(1), 1.0f);
  const QvBBox& strip = QvPreview::Get_bboxPanel("poles_slide", 0);
  // A quarter of the way along the strip must give the position 0.25, whatever the strip's own
  // margins are.
  EXPECT_TRUE(QvPreview::OnHitBBox(static_cast<float>(strip.m_fXMin + 0.25 * (strip.m_fXMax - strip.m_fXMin)),
                                   static_cast<float>(MidY(strip)), qvMouseAction_LeftDown));
  EXPECT_NEAR(spPath->Get_fGradientT(1), 0.25f, 1e-5);
  // The Stroke swatch (where the Fill swatch does not overlap it) selects the stroke; then only
  // None and Solid are offered, centred.
  const QvBBox& stroke = QvPreview::Get_bboxPanel("pathpart", QV_PATHPART_STROKE);
  // Aims 3 units inside the lower right corner, because the Fill swatch overlaps part of this one.
  EXPECT_TRUE(QvPreview::OnHitBBox(static_cast<float>(stroke.m_fXMax - 3), static_cast<float>(stroke.m_fYMin + 3),
                                   qvMouseAction_LeftDown));
  EXPECT_EQ(QvPreview::Get_ePathPart(), QV_PATHPART_STROKE);
  // The selected part decides which fill kinds are offered and where they stand, so the boxes have
  // to be laid out again before the next press.
  QvPreview::Layout_GL(L, R, T);
  const QvBBox& none = QvPreview::Get_bboxPanel("drawing_fill", 0);
  const QvBBox& solid = QvPreview::Get_bboxPanel("drawing_fill", 1);
  EXPECT_NEAR((none.m_fXMin + solid.m_fXMax) / 2, 151.0, 1e-3);
  EXPECT_TRUE(Press(none));
  // The fill kind goes to the selected part, here the stroke.
  EXPECT_EQ(spPath->Get_eFill(QV_PATHPART_STROKE), QV_DRAWINGFILL_NONE);
  // The corner icon's default is the colour command's.
  Manager()->Set_wszFeedback(L"nothing", L"", 0);
  EXPECT_TRUE(Press(QvPreview::Get_bboxPanel("cornericon", 0)));
  EXPECT_EQ(Issued(), L"color(pathparts_default,0)");
  // An action other than a press is not taken.
  EXPECT_FALSE(QvPreview::OnHitBBox(static_cast<float>(MidX(none)), static_cast<float>(MidY(none)), qvMouseAction_LeftUp));
}

TEST_F(QvInspectorPreviewTest, TheAlphaSliderOfATextCellRunsFromOpaqueToTransparent) {
  const boost::shared_ptr<QvSlideCell> spText = m_spCanvas->Add_spSlideCell(QV_SLIDECELL_TEXT, 0);
  Select(spText);
  ASSERT_EQ(QvPreview::Get_ePanel(spText), QvPreview::QV_PANEL_SINGLECOLOR);
  QvPreview::Layout_GL(0, 302, 400);
  const QvBBox& alpha = QvPreview::Get_bboxPanel("alpha", 0);
  // The far right end makes the cell fully transparent; a text cell answers false all the same.
  EXPECT_FALSE(QvPreview::OnHitBBox(static_cast<float>(alpha.m_fXMax - 0.5), static_cast<float>(MidY(alpha)),
                                    qvMouseAction_LeftDown));
  // Exactly zero is asked for although the press was half a unit inside the edge, so no small
  // remainder of alpha may be left there.
  EXPECT_EQ(spText->Get_kColor_a(QV_PATHPART_FILL), 0.0f);
  // The track starts at 10 and is 282 wide. A quarter along it is x 80.5, and since the left end
  // is opaque the alpha becomes 1 - 0.25 = 0.75. The answer is not checked, only the alpha.
  QvPreview::OnHitBBox(static_cast<float>(10 + 0.25 * 282), static_cast<float>(MidY(alpha)), qvMouseAction_LeftDown);
  EXPECT_NEAR(spText->Get_kColor_a(QV_PATHPART_FILL), 0.75f, 1e-5);
}

TEST_F(QvInspectorPreviewTest, EitherRowOfAMaterialsChannelMakesItActive) {
  const boost::shared_ptr<QvMaterial> spMaterial = boost::make_shared<QvMaterial>();
  Select(spMaterial);
  ASSERT_EQ(QvPreview::Get_ePanel(spMaterial), QvPreview::QV_PANEL_MATERIAL);
  QvPreview::Layout_GL(0, 302, 400);
  // Row 1 (textures), channel 2: "Ambi".
  EXPECT_TRUE(Press(QvPreview::Get_bboxPanel("material", 5 + 2)));
  EXPECT_EQ(QvMaterial::m_eActiveTexture, QV_TEXTURE_AMBIENT);
  // Boxes are numbered row × 5 + channel, so 4 is channel 4 of row 0, while the 7 above was
  // channel 2 of row 1. Either row sets the same static channel.
  EXPECT_TRUE(Press(QvPreview::Get_bboxPanel("material", 4)));
  EXPECT_EQ(QvMaterial::m_eActiveTexture, QV_TEXTURE_BUMP);
  // A press outside the panel's boxes is not taken.
  EXPECT_FALSE(QvPreview::OnHitBBox(1, 1, qvMouseAction_LeftDown));
}

}  // namespace
