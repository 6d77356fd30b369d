// The drum and melody items' pictures: the timeline grid placed in their band and recorded as
// their hit box, and the micro icons, read back from the headless GL context with the skin and
// the font replaced by recording stand-ins.
#include "music/GMUSIC_DRUMS.h"
#include "music/GMUSIC_MELODY.h"

#include <GL/gl.h>

#include <boost/make_shared.hpp>

#include <vector>
#include <optional>

#include "geometry/GGEO_GL.h"
#include "images/QvDrawing.h"
#include "music/GMUSIC_PATTERN.h"
#include "music/GMUSIC_UTILS_NOTATION.h"
#include "support/QvHeadlessGL.h"
#include "geometry/GGEO_PROCESSSTATE.h"
#include "music/GMUSIC_PROCESSSTATE.h"

namespace {

// The icon tests pass this box and style to each DrawMicroIcon_GL call and vary the other
// arguments. The rhythm, by contrast, matters: the strip test needs one with at least one sounding
// step.
constexpr qvFloatingBox kSwitchBarBox = static_cast<qvFloatingBox>(0);
constexpr qvInstrStyle kStyle0 = static_cast<qvInstrStyle>(0);
constexpr qvMelodyRhythm kRhythm1 = static_cast<qvMelodyRhythm>(1);

// Stand-ins for the widget layer's skin and font: each records what it was asked to draw.
class SkinRecorder : public QvGeoDrawHost {
public:
  // The braces fill qvDrawn by position, so its members must stay in the order of this list. The
  // unnamed seventh float is dropped.
  void Draw_GLTextureUI(int iElement, int iFrame, float x0, float y0, float x1, float y1, float, int iState) override {
    m_vDrawn.push_back({iElement, iFrame, x0, y0, x1, y1, iState});
  }
  struct qvDrawn {
    int iElement, iFrame;
    float x0, y0, x1, y1;
    int iState;
  };
  std::vector<qvDrawn> m_vDrawn;
};

// The width is 4 per character whatever the size asked for, so centred text lands at places the
// tests can work out by hand: "User" is 16 wide and starts 8 left of its centre.
class TextRecorder : public QvStandardFontHost {
public:
  qvStandardFont Get_eStandardFont() override { return QV_STANDARDFONT_SANS_REGULAR; }
  void Set_eStandardFont(qvStandardFont) override {}
  float Get_fStringWidth(const std::wstring& wsz, float) override { return 4.0f * wsz.size(); }
  // Of the colour only the fourth float, the alpha, is kept, as the tests use it to tell muted
  // from sounding. The pointer must lead to four floats.
  void DrawText_GL(const std::wstring& wsz, float x, float y, const float* pfColor, float fSize) override {
    m_vDrawn.push_back({wsz, x, y, pfColor[3], fSize});
  }
  struct qvDrawn {
    std::wstring wsz;
    float x, y, fAlpha, fSize;
  };
  std::vector<qvDrawn> m_vDrawn;
};

class StepItemDrawTest : public QvGLTest {
protected:
  // The base class sets up first, then the recorders take the place of skin and font. They already
  // exist by then, since their member initialisers run when the fixture is constructed.
  void SetUp() override {
    QvGLTest::SetUp();
    UsePixelProjection(true);
    m_scopedGeoDrawHost.emplace(m_spSkin);
    m_scopedStandardFontHost.emplace(m_spText);
  }
  std::optional<QvScopedHost<QvGeoDrawHost>> m_scopedGeoDrawHost;
  std::optional<QvScopedHost<QvStandardFontHost>> m_scopedStandardFontHost;
  bool Lit(int x, int y) const {
    unsigned char rgba[4];
    ReadPixel(x, y, rgba);
    // Red alone decides, and it must exceed half: a grey of 0.5 is stored as 127 or 128 and still
    // counts as dark.
    return rgba[0] > 128;
  }
  boost::shared_ptr<SkinRecorder> m_spSkin = boost::make_shared<SkinRecorder>();
  boost::shared_ptr<TextRecorder> m_spText = boost::make_shared<TextRecorder>();
};

// A user drum pattern of a kick on steps 1 and 9 only.
boost::shared_ptr<QvDrums> KickDrums() {
  const auto spDrums = boost::make_shared<QvDrums>(L"d", QV_DRUMSPATTERN_UNASSIGNED);
  const qvPatternTrack eKick = QV_PATTERNTRACK_KICK_DRUM;
  spDrums->Set_bTrackPresence(eKick, true);
  spDrums->Set_eStepRhythmState(eKick, QV_PATTERNSTEP_FIRST, QV_RHYTHMSTATE_ON);
  spDrums->Set_eStepRhythmState(eKick, static_cast<qvPatternStep>(9), QV_RHYTHMSTATE_ON);
  return spDrums;
}

TEST_F(StepItemDrawTest, TheTimelineGridFillsTheItemsBandAndBecomesItsHitBox) {
  const auto spDrums = KickDrums();
  // The call with the flag off has to come first: the hit box stays on the item after a draw, so a
  // box from the other call would hide that this one records nothing.
  EXPECT_TRUE(spDrums->Draw_GL(0, 0, 100, 40, false, 1.0f, nullptr));
  EXPECT_TRUE(spDrums->Get_pbbox(QV_ITEMBBOX_HIT)->m_bEmpty) << "the flag off draws nothing";
  EXPECT_TRUE(spDrums->Draw_GL(0, 0, 100, 40, true, 1.0f, nullptr));
  // Middle 20: the drum band is 3..57, the melody band 3..57 as well (m - 17 to m + 37).
  const QvBBox& box = *spDrums->Get_pbbox(QV_ITEMBBOX_HIT);
  EXPECT_NEAR(box.m_fYMin, 3.0, 1e-3);
  EXPECT_NEAR(box.m_fYMax, 57.0, 1e-3);
  // y 50 lies above the rectangle's top of 40 but inside the band, so the hit follows the recorded
  // band and not the rectangle passed in; 58 is just past its upper end.
  EXPECT_TRUE(spDrums->OnHitBBox(50, 50, qvMouseAction_Move));
  EXPECT_FALSE(spDrums->OnHitBBox(50, 58, qvMouseAction_Move));

  QvMelody melody(L"m", QV_MELODY_BASSLINE, kRhythm1, QV_MELODYPITCH_ROOT);
  melody.Draw_GL(0, 0, 100, 40, true, 1.0f, nullptr);
  EXPECT_NEAR(melody.Get_pbbox(QV_ITEMBBOX_HIT)->m_fYMin, 3.0, 1e-3);
  EXPECT_NEAR(melody.Get_pbbox(QV_ITEMBBOX_HIT)->m_fYMax, 57.0, 1e-3);
}

TEST_F(StepItemDrawTest, TheDrumIconIsAGridOfItsRowsNamedOnTheLeft) {
  const auto spDrums = KickDrums();
  // 64 wide: cells of 4; one row about the middle 40, y 38..42.
  spDrums->DrawMicroIcon_GL(true, kSwitchBarBox, kStyle0, 32, 20, 96, 60, 1, 1, 1,
                            1, 0.5f, 0.5f, 0.5f);
  // Step n covers x 32 + 4(n - 1) to 32 + 4n, and each sample takes the middle of a cell: 34 for
  // step 1, 38 for step 2, 66 for step 9.
  EXPECT_TRUE(Lit(34, 40)) << "step 1";
  EXPECT_FALSE(Lit(38, 40)) << "inside step 2";
  EXPECT_TRUE(Lit(66, 40)) << "step 9";
  EXPECT_FALSE(Lit(50, 50)) << "above the one row";
  ASSERT_EQ(m_spText->m_vDrawn.size(), 2u);
  EXPECT_EQ(m_spText->m_vDrawn[0].wsz, L"User");
  // The pattern's name is centred on the icon: the middle of 32..96 is 64, less half of its 16.
  // Its y is 2 above the lower edge at 20.
  EXPECT_FLOAT_EQ(m_spText->m_vDrawn[0].x, 64 - 8);
  EXPECT_FLOAT_EQ(m_spText->m_vDrawn[0].y, 22);
  EXPECT_EQ(m_spText->m_vDrawn[1].wsz, L"KD");
  // The row's name is centred 1.625 cells left of the grid: 32 - 6.5 = 25.5, less half the 8 that
  // "KD" takes, gives 21.5.
  EXPECT_FLOAT_EQ(m_spText->m_vDrawn[1].x, 32 - 1.625f * 4 - 4);
  EXPECT_FLOAT_EQ(m_spText->m_vDrawn[1].y, 40 - 4);
  EXPECT_FLOAT_EQ(m_spText->m_vDrawn[1].fAlpha, 1.0f);

  // The recorder adds up over calls; without clearing it, the two texts from above would be
  // counted again.
  m_spText->m_vDrawn.clear();
  spDrums->m_bMuted = true;
  spDrums->DrawMicroIcon_GL(false, kSwitchBarBox, kStyle0, 32, 20, 96, 60, 1, 1,
                            1, 1, 0.5f, 0.5f, 0.5f);
  ASSERT_EQ(m_spText->m_vDrawn.size(), 1u) << "no name without the flag";
  EXPECT_FLOAT_EQ(m_spText->m_vDrawn[0].fAlpha, 0.3f) << "muted icons are faint";
}

TEST_F(StepItemDrawTest, TheMelodyIconShowsItsKindsSkinOverItsRhythmsSteps) {
  const struct {
    qvMelody eKind;
    float r;
    bool bMuted;
    // State 0 is expected for the muted case alone; a red as low as 0.2 still gives state 1.
    int iFrame, iState;
  } kCases[] = {{QV_MELODY_VOX, 1.0f, false, 109, 1}, {QV_MELODY_BASSLINE, 1.0f, true, 111, 0},
                {QV_MELODY_LEAD, 0.2f, false, 113, 1}};
  for (const auto& c : kCases) {
    m_spSkin->m_vDrawn.clear();
    QvMelody melody(L"m", c.eKind, kRhythm1, QV_MELODYPITCH_ROOT);
    melody.m_bMuted = c.bMuted;
    melody.DrawMicroIcon_GL(false, kSwitchBarBox, kStyle0, 0, 0, 64, 40, c.r, 1, 1,
                            1, 0, 0, 0);
    ASSERT_EQ(m_spSkin->m_vDrawn.size(), 1u);
    EXPECT_EQ(m_spSkin->m_vDrawn[0].iElement, 118);
    EXPECT_EQ(m_spSkin->m_vDrawn[0].iFrame, c.iFrame) << c.eKind;
    EXPECT_EQ(m_spSkin->m_vDrawn[0].iState, c.iState);
    // The picture is placed off centre, from 14 to 34 about the middle 20, so that it ends where
    // the strip of steps below it begins.
    EXPECT_FLOAT_EQ(m_spSkin->m_vDrawn[0].y0, 20 - 6.0f);
    EXPECT_FLOAT_EQ(m_spSkin->m_vDrawn[0].y1, 20 + 14.0f);
  }
  // The strip below the icon (y 10..14 for cells of 4) shows the rhythm's sounding steps.
  glClear(GL_COLOR_BUFFER_BIT);
  QvMelody melody(L"m", QV_MELODY_VOX, kRhythm1, QV_MELODYPITCH_ROOT);
  melody.DrawMicroIcon_GL(false, kSwitchBarBox, kStyle0, 0, 0, 64, 40, 1, 0, 0, 1,
                          0, 0, 0);
  const boost::shared_ptr<QvPattern> spRhythm = melody.Get_spPattern();
  ASSERT_TRUE(spRhythm);
  int nSounding = 0;
  for (unsigned i = 1; i <= 16; ++i) {
    unsigned char rgba[4];
    // The middle of step i's cell: x 2 for step 1, 62 for step 16. Cells are asked for with steps
    // counted from 1, in row 0.
    ReadPixel(4 * static_cast<int>(i) - 2, 12, rgba);
    const bool bSounding = spRhythm->Get_iCell(0, i) != 0;
    nSounding += bSounding;
    EXPECT_EQ(rgba[0] > 64, bSounding) << "step " << i;
  }
  // A rhythm with no sounding step would match a blank strip, and the loop would then prove
  // nothing.
  EXPECT_GT(nSounding, 0);

  // Without a rhythm: a line and "...".
  QvMelody silent(L"m", QV_MELODY_VOX, QV_MELODYRHYTHM_UNASSIGNED, QV_MELODYPITCH_ROOT);
  silent.DrawMicroIcon_GL(false, kSwitchBarBox, kStyle0, 0, 0, 64, 40, 1, 1, 1, 1,
                          0, 0, 0);
  // The text recorder was not cleared in this test, so a count of one also shows that the melodies
  // with a rhythm wrote no text.
  ASSERT_EQ(m_spText->m_vDrawn.size(), 1u);
  EXPECT_EQ(m_spText->m_vDrawn[0].wsz, L"...");
  EXPECT_FLOAT_EQ(m_spText->m_vDrawn[0].fSize, 4.2f * 4);
}

// No GL fixture is needed here, since the picture goes into a QvDrawing and is rendered to bytes
// in memory.
TEST(StepItemExportDrawing, TheDrumPictureIsAWhiteOutlineStrokedBlackInADrawingOfTheRectanglesSize) {
  const auto spDrums = boost::make_shared<QvDrums>(L"d", QV_DRUMSPATTERN_UNASSIGNED);
  EXPECT_FALSE(spDrums->Get_spDrawing());
  // Given a null drawing, the item makes its own and keeps it, which Get_spDrawing then returns;
  // its size comes from the 100 x 80 rectangle.
  EXPECT_TRUE(spDrums->Draw_AGG(0, 0, 100, 80, boost::shared_ptr<QvDrawing>(), QV_INSTRUMENT_KEYBOARD, false, 0,
                                false));
  const boost::shared_ptr<QvDrawing> spDrawing = spDrums->Get_spDrawing();
  ASSERT_TRUE(spDrawing);
  EXPECT_EQ(spDrawing->Get_nNx(), 100u);
  EXPECT_EQ(spDrawing->Get_nNy(), 80u);
  ASSERT_EQ(spDrawing->m_vspLayers.size(), 1u);
  const auto spLayer = boost::dynamic_pointer_cast<QvDrawingLayer>(spDrawing->m_vspLayers[0]);
  ASSERT_TRUE(spLayer);
  ASSERT_EQ(spLayer->m_vspPaths.size(), 1u);
  const auto spPath = boost::dynamic_pointer_cast<QvDrawingPath>(spLayer->m_vspPaths[0]);
  ASSERT_TRUE(spPath);
  EXPECT_EQ(spPath->Get_spDrawingSrc(), spDrums);
  std::vector<std::uint8_t> vRGBA;
  ASSERT_TRUE(spDrawing->Render(vRGBA));
  // Four bytes per pixel and 100 pixels per row: (76, 40) starts at byte 4 * (40 * 100 + 76) =
  // 16304. The pointer leads into vRGBA, which must not be resized while it is in use.
  const auto Pixel = [&](int x, int y) { return &vRGBA[4 * (static_cast<std::size_t>(y) * 100 + x)]; };
  // Rows from the top. The outline is the rectangle 10..90 x 10..70 less the bulge of the curve
  // from (10, 60) to (10, 20), which reaches x 62.5: white between the curve and the right edge,
  // black on the right edge under the stroke of width 10, empty inside the bulge.
  EXPECT_EQ(Pixel(76, 40)[0], 255);
  // The stroke reaches 5 to either side of the outline, so up to about 67.5 from the curve and
  // from 85 at the right edge; x 76 lies midway between and shows the plain fill.
  EXPECT_EQ(Pixel(76, 40)[3], 255);
  EXPECT_LT(Pixel(90, 40)[0], 10);
  EXPECT_EQ(Pixel(90, 40)[3], 255);
  // Alpha is what tells empty from black: neither the inside of the bulge nor the corner outside
  // the outline, where the stroke starts at 5, has been painted.
  EXPECT_EQ(Pixel(30, 40)[3], 0);
  EXPECT_EQ(Pixel(1, 1)[3], 0);
}

}  // namespace
