// The chord diagram of the inspector preview: fretboard lines, markers, fret numbers and dots of a
// known voicing, and the piano octaves of a keyboard chord.
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_CHORD_CELLS.h"

#include "geometry/GGEO_GL.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/QvKeptPicture.h"
#include "images/QvDrawing.h"
#include "images/QvTextAttributes.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_UTILS_NOTATION.h"
#include "support/QvHeadlessGL.h"
#include "geometry/GGEO_PROCESSSTATE.h"
#include "music/GMUSIC_PROCESSSTATE.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>
#include <optional>

namespace {
constexpr qvFloatingBox kInspectorBox = static_cast<qvFloatingBox>(6);
constexpr qvInstrStyle kStyle1 = static_cast<qvInstrStyle>(1);
constexpr qvNote kC3 = static_cast<qvNote>(48);

using Dot = std::tuple<int, float, float>;  // kind, x, y

// A stand-in for the song structure's host that records each dot and draws the plain one.
struct RecordingHost : QvChordCellsHost {
  std::vector<Dot> vDots;
  void DrawDot_GL(int iKind, float x, float y, float fRadius, bool bOn, float fShadow) override {
    vDots.emplace_back(iKind, x, y);
    QvChordCellsHost::DrawDot_GL(iKind, x, y, fRadius, bOn, fShadow);
  }
};

struct Label {
  std::wstring wsz;
  float x, y;
  float fAlpha = 1.0f;
  float fSize = 0.0f;
};
// A stand-in for the UI font manager, recording each label drawn.
struct RecordingFont : QvStandardFontHost {
  std::vector<Label> vLabels;
  qvStandardFont Get_eStandardFont() override { return QV_STANDARDFONT_SANS_REGULAR; }
  void Set_eStandardFont(qvStandardFont) override {}
  float Get_fStringWidth(const std::wstring& wsz, float) override { return 6.0f * static_cast<float>(wsz.size()); }
  void DrawText_GL(const std::wstring& wsz, float x, float y, const float afColor[4], float fSize) override {
    vLabels.push_back({wsz, x, y, afColor[3], fSize});
  }
};

struct ChordDiagramTest : QvGLTest {
  boost::shared_ptr<RecordingHost> spHost{new RecordingHost};
  boost::shared_ptr<RecordingFont> spFont{new RecordingFont};
  void SetUp() override {
    QvGLTest::SetUp();
    m_scopedChordCellsHost.emplace(spHost);
    m_scopedStandardFontHost.emplace(spFont);
    UsePixelProjection(true);
  }
  std::optional<QvScopedHost<QvChordCellsHost>> m_scopedChordCellsHost;
  std::optional<QvScopedHost<QvStandardFontHost>> m_scopedStandardFontHost;
  bool Lit(int x, int y) const {
    unsigned char rgba[4];
    ReadPixel(x, y, rgba);
    return rgba[0] > 200;
  }
  // Lit pixels of the row between the columns (inclusive).
  int LitCount(int xFirst, int xLast, int y) const {
    int n = 0;
    for (int x = xFirst; x <= xLast; ++x) n += Lit(x, y) ? 1 : 0;
    return n;
  }
  bool HasLabel(const std::wstring& wsz, float x, float y) const {
    return std::any_of(spFont->vLabels.begin(), spFont->vLabels.end(),
                       [&](const Label& l) { return l.wsz == wsz && l.x == x && l.y == y; });
  }
};

// A C major shape (frets from the low E string, then the base fret) selected among the chord's
// voicings; empty when the generator does not offer it.
boost::shared_ptr<QvChord> CMajorShape(const std::int16_t (&aShape)[7]) {
  boost::shared_ptr<QvChord> spChord(new QvChord(kC3, QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_GUITAR, true));
  for (unsigned zi = 0; zi < spChord->Get_nVoicings(); ++zi)
    if (std::equal(aShape, aShape + 7, spChord->Get_Voicing(zi).m_iEntry)) {
      if (zi != spChord->Get_ziVoicing()) spChord->Set_ziSelContextEntry(zi);
      return spChord;
    }
  return {};
}

// The open C major shape with the low E string ringing: 032010.
boost::shared_ptr<QvChord> OpenCMajor() { return CMajorShape({0, 3, 2, 0, 1, 0, 1}); }
}  // namespace

TEST_F(ChordDiagramTest, OpenCMajorOnTheFretboard) {
  const boost::shared_ptr<QvChord> spChord = OpenCMajor();
  ASSERT_TRUE(spChord) << "the generator offers 032010 for C major";
  // The band of 54 centred 10 past the middle of (0, 0, 200, 100) is (0, 33, 200, 87): strings
  // from y 43 every 8 to 83, fret columns 48 wide from x 8.
  ASSERT_TRUE(spChord->Draw_GL(0.0f, 0.0f, 200.0f, 100.0f, true, 0.0f, nullptr));
  glFinish();
  std::vector<Dot> vExpected = {Dot(0, 128.0f, 51.0f), Dot(0, 80.0f, 59.0f), Dot(0, 32.0f, 75.0f),
                                // the roots: C on the A string at fret 3 and on the B string at fret 1
                                Dot(1, 128.0f, 51.0f), Dot(1, 32.0f, 75.0f)};
  std::sort(vExpected.begin(), vExpected.end());
  std::vector<Dot> vDots = spHost->vDots;
  std::sort(vDots.begin(), vDots.end());
  EXPECT_EQ(vDots, vExpected);
  EXPECT_TRUE(HasLabel(L"o", 0.0f, 41.0f));
  EXPECT_TRUE(HasLabel(L"o", 0.0f, 65.0f));
  EXPECT_TRUE(HasLabel(L"o", 0.0f, 81.0f));
  EXPECT_FALSE(HasLabel(L"o", 0.0f, 49.0f));
  for (int j = 0; j < 4; ++j) EXPECT_TRUE(HasLabel(std::to_wstring(1 + j), 8.0f + j * 48.0f + 24.0f - 3.0f, 33.0f)) << j;
  // The nut (width 3 at x 8) and a fret line at x 56 inside the viewport; nothing left of the nut.
  EXPECT_EQ(LitCount(4, 12, 60), 3) << "a line 3 wide";
  EXPECT_TRUE(Lit(56, 60) || Lit(55, 60));
  EXPECT_FALSE(Lit(3, 60));
  EXPECT_FALSE(Lit(30, 100)) << "above the band";
}

TEST_F(ChordDiagramTest, NothingIsDrawnWithoutTheShowFlag) {
  const boost::shared_ptr<QvChord> spChord = OpenCMajor();
  ASSERT_TRUE(spChord);
  EXPECT_TRUE(spChord->DrawChord_GL(0.0f, 0.0f, 128.0f, 128.0f, false, 0.0f, false));
  glFinish();
  EXPECT_TRUE(spHost->vDots.empty());
  EXPECT_TRUE(spFont->vLabels.empty());
  EXPECT_FALSE(Lit(8, 60));
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST) == GL_FALSE);
}

TEST_F(ChordDiagramTest, DepthTestStateIsRestored) {
  glEnable(GL_DEPTH_TEST);
  const boost::shared_ptr<QvChord> spChord = OpenCMajor();
  ASSERT_TRUE(spChord);
  spChord->DrawChord_GL(0.0f, 0.0f, 128.0f, 128.0f, true, 0.0f, false);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST) == GL_TRUE);
  glDisable(GL_DEPTH_TEST);
}

TEST_F(ChordDiagramTest, PianoOctavesLetterTheWhiteKeysAndDotTheSoundingNotes) {
  // The default keyboard chord sounds middle C, E and G (60, 64, 67).
  boost::shared_ptr<QvChord> spChord(new QvChord(QV_NOTE_MIDDLE_C, QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_KEYBOARD, true));
  ASSERT_GT(spChord->Get_nVoicings(), 0u);
  const QvCHORD_VOICING& voicing = spChord->Get_Voicing(spChord->Get_ziVoicing());
  ASSERT_EQ(voicing.m_iEntry[0], 60);
  ASSERT_EQ(voicing.m_iEntry[1], 64);
  ASSERT_EQ(voicing.m_iEntry[2], 67);
  spChord->DrawChord_GL(0.0f, 0.0f, 126.0f, 60.0f, true, 0.0f, false);
  glFinish();
  // White keys 9 wide in the left octave (0 to 63); white-key dots 5 above the black keys' top.
  const float yWhite = 10.0f + 0.33f * 46.0f - 5.0f;
  std::vector<Dot> vExpected = {Dot(1, 4.5f, yWhite), Dot(0, 22.5f, yWhite), Dot(0, 40.5f, yWhite)};
  std::vector<Dot> vDots = spHost->vDots;
  std::sort(vDots.begin(), vDots.end());
  std::sort(vExpected.begin(), vExpected.end());
  EXPECT_EQ(vDots, vExpected) << "the root C and E, G on the first octave's keys";
  // Seven letters per octave, centred on white keys 9 wide, on the y0 edge.
  ASSERT_EQ(spFont->vLabels.size(), 14u);
  EXPECT_TRUE(HasLabel(L"C", 4.5f - 3.0f, 0.0f));
  EXPECT_TRUE(HasLabel(L"B", 63.0f + 6 * 9.0f + 4.5f - 3.0f, 0.0f));
  // A black key (C#, 63/12 wide from x 5.25) is filled from black top to bottom.
  EXPECT_TRUE(Lit(7, 40));

  // The first inversion (52, 55, 60) keeps its shape: its C falls on the second octave's C key.
  ASSERT_GT(spChord->Get_nVoicings(), 1u);
  spChord->Set_ziSelContextEntry(1);
  ASSERT_EQ(spChord->Get_Voicing(1).m_iEntry[0], 52);
  ASSERT_EQ(spChord->Get_Voicing(1).m_iEntry[2], 60);
  spHost->vDots.clear();
  spChord->DrawChord_GL(0.0f, 0.0f, 126.0f, 60.0f, true, 0.0f, false);
  vDots = spHost->vDots;
  std::sort(vDots.begin(), vDots.end());
  vExpected = {Dot(0, 22.5f, yWhite), Dot(0, 40.5f, yWhite), Dot(1, 63.0f + 4.5f, yWhite)};
  std::sort(vExpected.begin(), vExpected.end());
  EXPECT_EQ(vDots, vExpected);
}

TEST_F(ChordDiagramTest, PianoOctaveDotsTheRootAndOtherNotes) {
  // A voicing of notes 0, 4, 7 within the first octave: C is the root.
  boost::shared_ptr<QvChord> spChord(
      new QvChord(QV_NOTE_PITCHCLASS_C, QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_KEYBOARD, true));
  const QvCHORD_VOICING& voicing = spChord->Get_Voicing(spChord->Get_ziVoicing());
  std::vector<int> viLow;
  for (int zi = 0; zi < voicing.m_iEntry[6] && zi < 6; ++zi)
    if (voicing.m_iEntry[zi] >= 0 && voicing.m_iEntry[zi] <= 11) viLow.push_back(voicing.m_iEntry[zi]);
  if (viLow.empty()) GTEST_SKIP() << "the generator voices C above the first octave";
  spChord->DrawPianoOctave_GL(0.0f, 0.0f, 84.0f, 60.0f, 1, false);
  ASSERT_EQ(spHost->vDots.size(), viLow.size());
  for (const Dot& dot : spHost->vDots) EXPECT_EQ(std::get<0>(dot) == 1, std::get<1>(dot) == 6.0f) << "root dot on the C key";
}

TEST_F(ChordDiagramTest, MutedStringAndHighBaseFret) {
  // The barre shape at the fifth fret.
  boost::shared_ptr<QvChord> spChord = CMajorShape({0, 3, 1, 1, 1, 0, 5});
  ASSERT_TRUE(spChord) << "the generator offers a C major shape at base fret 5";
  spChord->DrawChord_GL(0.0f, 33.0f, 200.0f, 87.0f, true, 0.0f, false);
  glFinish();
  for (int j = 0; j < 4; ++j) EXPECT_TRUE(HasLabel(std::to_wstring(5 + j), 8.0f + j * 48.0f + 24.0f - 3.0f, 33.0f)) << j;
  EXPECT_EQ(LitCount(4, 12, 60), 1) << "only the fret line, no nut away from base fret 1";
  // The A string at k 3 lies in the third column.
  EXPECT_NE(std::find(spHost->vDots.begin(), spHost->vDots.end(), Dot(0, 128.0f, 51.0f)), spHost->vDots.end());

  // x32010: the muted low E string is marked "x", no dot there.
  boost::shared_ptr<QvChord> spMuted(new QvChord(kC3, QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_GUITAR, false));
  spMuted->ParseGuitarVoicings("x 3 2 0 1 0 1\n");
  ASSERT_EQ(spMuted->Get_nVoicings(), 1u);
  spHost->vDots.clear();
  spFont->vLabels.clear();
  spMuted->DrawChord_GL(0.0f, 33.0f, 200.0f, 87.0f, true, 0.0f, false);
  EXPECT_TRUE(HasLabel(L"x", 0.0f, 41.0f));
  EXPECT_TRUE(HasLabel(L"o", 0.0f, 65.0f));
  EXPECT_EQ(spHost->vDots.size(), 5u);
}

namespace {
// A stand-in for the library's selection, counting what is selected.
struct SelectingHost : QvItemHost {
  int nSelected = 0;
  bool bReplace = false;
  void SelectAfterCreation(const boost::shared_ptr<QvItem>&, bool bReplaceSelection, bool) override {
    ++nSelected;
    bReplace = bReplaceSelection;
  }
};
}  // namespace

// A chord's boxes are made when first asked for; one never placed on screen is hit nowhere, not
// even at the origin, where an empty box lies.
TEST(QvChordHitTest, AChordNeverPlacedIsHitNowhere) {
  QvChord chord(kC3, QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_GUITAR, false);
  EXPECT_FALSE(chord.OnHitBBox(0.0f, 0.0f, qvMouseAction_Move));
  QvBBox* pBox = chord.Get_pbbox(QV_ITEMBBOX_SCREEN);
  ASSERT_NE(pBox, nullptr);
  EXPECT_EQ(chord.Get_pbbox(QV_ITEMBBOX_SCREEN), pBox) << "made once";
  EXPECT_EQ(chord.Get_pbbox(QV_ITEMBBOX_COUNT), nullptr);
}

TEST(QvChordHitTest, OnlyPointsInsideBoxOneHitAndAClickSelects) {
  boost::shared_ptr<QvChord> spChord(new QvChord(kC3, QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_GUITAR, false));
  boost::shared_ptr<SelectingHost> spHost(new SelectingHost);
  const QvScopedHost<QvItemHost> scopedItemHost(spHost);
  QvBBox* pBox = spChord->Get_pbbox(QV_ITEMBBOX_SCREEN);
  ASSERT_NE(pBox, nullptr);
  *pBox = QvBBox(10.0, 20.0, 10.0, 20.0, 0.0, 0.0);
  EXPECT_FALSE(spChord->OnHitBBox(25.0f, 15.0f, qvMouseAction_LeftDown));
  EXPECT_FALSE(pBox->m_bHit);
  EXPECT_TRUE(spChord->OnHitBBox(15.0f, 15.0f, qvMouseAction_Move));
  EXPECT_TRUE(pBox->m_bHit);
  EXPECT_EQ(spHost->nSelected, 0);
  spChord->m_eSectionTrack = QV_SECTIONTRACK_GTR_CHORDS;
  EXPECT_TRUE(spChord->OnHitBBox(15.0f, 15.0f, qvMouseAction_LeftDown));
  EXPECT_EQ(spHost->nSelected, 1);
  EXPECT_TRUE(spHost->bReplace);
  // A click also shows the chord on the on-screen instrument of its track.
  const boost::shared_ptr<QvControllerInstrument> spController = QvControllerInstrument::Get_spControllerInstrument();
  EXPECT_EQ(spController->Get_spCaptionItem(), spChord);
  spController->Reset_bOn_All();
}

// ---- The micro icon -------------------------------------------------------------------------------

namespace {
struct MicroIconTest : ChordDiagramTest {
  unsigned char Channel(int x, int y, int c) const {
    unsigned char rgba[4];
    ReadPixel(x, y, rgba);
    return rgba[c];
  }
};
}  // namespace

TEST_F(MicroIconTest, ChordBoxOfTheOpenCMajor) {
  const boost::shared_ptr<QvChord> spChord = OpenCMajor();
  ASSERT_TRUE(spChord);
  // (0, 0, 100, 100): m 15, the box from x 17 over 83, the nut side at y 83, markers on y 92.5.
  spChord->DrawMicroIcon_GL(false, kInspectorBox, kStyle1, 0.0f, 0.0f, 100.0f, 100.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f,
                            1.0f, 1.0f);
  glFinish();
  std::vector<Dot> vExpected = {Dot(5, 17.0f, 92.5f), Dot(5, 17.0f + 0.6f * 83.0f, 92.5f), Dot(5, 100.0f, 92.5f)};
  std::vector<Dot> vDots = spHost->vDots;
  std::sort(vDots.begin(), vDots.end());
  std::sort(vExpected.begin(), vExpected.end());
  EXPECT_EQ(vDots, vExpected) << "open markers on the E, G and high E strings";
  // The A string's dot at fret 3: centred at (33.6, 31.1), a square 15 wide.
  EXPECT_GT(Channel(33, 31, 1), 200);
  EXPECT_GT(Channel(39, 31, 1), 200);
  EXPECT_EQ(Channel(44, 31, 1), 0);
  // The nut is 3 wide at y 83; the fret line at y 62.25 is 1 wide.
  int nNut = 0, nFret = 0;
  for (int y = 78; y <= 88; ++y) nNut += Channel(42, y, 1) > 200 ? 1 : 0;
  for (int y = 57; y <= 67; ++y) nFret += Channel(42, y, 1) > 200 ? 1 : 0;
  EXPECT_EQ(nNut, 3);
  EXPECT_EQ(nFret, 1);
  EXPECT_EQ(Channel(42, 70, 1), 0) << "between two frets";
  EXPECT_TRUE(spFont->vLabels.empty()) << "no name, no fret number at base fret 1";
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST) == GL_FALSE);
}

TEST_F(MicroIconTest, HighBaseFretNameAndMutedChord) {
  boost::shared_ptr<QvChord> spChord = CMajorShape({0, 3, 1, 1, 1, 0, 5});
  ASSERT_TRUE(spChord);
  spChord->m_bMuted = true;
  spChord->DrawMicroIcon_GL(true, kInspectorBox, kStyle1, 0.0f, 0.0f, 100.0f, 100.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f,
                            1.0f, 1.0f);
  // The name in size 8 and the base fret "5" in size 2m (30) at (x0 - m, y1 - 3m).
  ASSERT_EQ(spFont->vLabels.size(), 2u);
  EXPECT_EQ(spFont->vLabels[0].wsz, spChord->Get_wszName());
  EXPECT_FLOAT_EQ(spFont->vLabels[0].fAlpha, 0.3f) << "a muted chord at 0.3 of the alpha";
  EXPECT_FLOAT_EQ(spFont->vLabels[0].fSize, 8.0f);
  EXPECT_EQ(spFont->vLabels[1].wsz, L"5");
  EXPECT_FLOAT_EQ(spFont->vLabels[1].x, -15.0f);
  EXPECT_FLOAT_EQ(spFont->vLabels[1].y, 55.0f);
  EXPECT_FLOAT_EQ(spFont->vLabels[1].fSize, 30.0f);
  EXPECT_FLOAT_EQ(spFont->vLabels[1].fAlpha, 1.0f);
}

namespace {
// The stand-in above, also recording whether each dot is drawn on.
struct StateHost : RecordingHost {
  std::vector<bool> vbOn;
  void DrawDot_GL(int iKind, float x, float y, float fRadius, bool bOn, float fShadow) override {
    vbOn.push_back(bOn);
    RecordingHost::DrawDot_GL(iKind, x, y, fRadius, bOn, fShadow);
  }
};
}  // namespace

TEST_F(MicroIconTest, MutedChordsMarkersLoseTheirStateAndRedIconsUseTheDarkMarkers) {
  const boost::shared_ptr<StateHost> spStates(new StateHost);
  const QvScopedHost<QvChordCellsHost> scopedChordCellsHost(spStates);
  const boost::shared_ptr<QvChord> spChord = OpenCMajor();
  ASSERT_TRUE(spChord);
  spChord->DrawMicroIcon_GL(false, kInspectorBox, kStyle1, 0, 0, 100, 100, 1.0f, 0.0f, 0.0f, 1.0f, 1, 1, 1);
  ASSERT_EQ(spStates->vDots.size(), 3u);
  for (const Dot& dot : spStates->vDots) EXPECT_EQ(std::get<0>(dot), 7) << "open markers over red";
  EXPECT_EQ(std::count(spStates->vbOn.begin(), spStates->vbOn.end(), true), 3);
  spStates->vbOn.clear();
  spChord->m_bMuted = true;
  spChord->DrawMicroIcon_GL(false, kInspectorBox, kStyle1, 0, 0, 100, 100, 0.0f, 1.0f, 0.0f, 1.0f, 1, 1, 1);
  EXPECT_EQ(std::count(spStates->vbOn.begin(), spStates->vbOn.end(), false), 3);
}

TEST_F(MicroIconTest, KeyboardIconMarksSoundingNotesInTheUpperOctave) {
  // Middle C, E and G: entries above 11 are marked in the right octave.
  boost::shared_ptr<QvChord> spChord(new QvChord(QV_NOTE_MIDDLE_C, QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_KEYBOARD, true));
  spChord->DrawMicroIcon_GL(false, kInspectorBox, kStyle1, 0.0f, 0.0f, 112.0f, 60.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f,
                            1.0f, 1.0f);
  glFinish();
  // White keys 8 wide; the right octave from x 56. The marker is blue (0.37, 0.61, 0.99).
  EXPECT_GT(Channel(76, 48, 2), 200) << "E of the right octave";
  EXPECT_LT(Channel(76, 48, 0), 120);
  EXPECT_GT(Channel(92, 48, 2), 200) << "G of the right octave";
  EXPECT_GT(Channel(57, 48, 2), 200) << "C, the root";
  EXPECT_GT(Channel(57, 48, 0), Channel(76, 48, 0) + 30) << "the root is lit violet, the others blue";
  EXPECT_GT(Channel(20, 48, 0), 240) << "nothing lit in the left octave: its white background";
}

// A chord box drawn with its strings, frets and squares batched and then a piece at a time, over
// the same cleared frame with blending on: every pixel alike. Translucent strokes cross at every
// string and fret, the nut is a run of its own, a tall box makes neighbouring squares meet.
TEST_F(MicroIconTest, ChordBoxBatchedDrawsTheSamePixelsAsOnePieceAtATime) {
  const struct {
    const char* szName;
    std::int16_t aShape[7];
    bool bMuted;
    float x1, y1, fAlpha;
  } aCases[] = {{"open C, opaque", {0, 3, 2, 0, 1, 0, 1}, false, 100.0f, 100.0f, 1.0f},
                {"open C, translucent", {0, 3, 2, 0, 1, 0, 1}, false, 100.0f, 100.0f, 0.6f},
                {"base fret 5, muted", {0, 3, 1, 1, 1, 0, 5}, true, 100.0f, 100.0f, 1.0f},
                {"tall box, squares meeting", {0, 3, 1, 1, 1, 0, 5}, false, 40.0f, 127.0f, 0.6f}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szName);
    const boost::shared_ptr<QvChord> spChord = CMajorShape(c.aShape);
    ASSERT_TRUE(spChord);
    spChord->m_bMuted = c.bMuted;
    const std::array<std::vector<unsigned char>, 2> avPixels = FramesWithAndWithout(QvGeoGL::m_bBatchDraws, [&] {
      spChord->DrawMicroIcon_GL(false, kInspectorBox, kStyle1, 0.0f, 0.0f, c.x1, c.y1, 0.0f, 1.0f, 0.0f, c.fAlpha,
                                1.0f, 1.0f, 1.0f);
    });
    int nGreen = 0, nDiffer = 0;
    for (std::size_t zi = 0; zi < avPixels[0].size(); ++zi) {
      nDiffer += avPixels[0][zi] != avPixels[1][zi] ? 1 : 0;
      nGreen += zi % 4 == 1 && avPixels[1][zi] > 40 ? 1 : 0;
    }
    EXPECT_GT(nGreen, 200) << "the box drawn at all (green strokes and squares)";
    EXPECT_EQ(nDiffer, 0);
  }
}

// The keyboard icon laid over from its kept picture beside the same icon drawn directly, over a
// backdrop of changing colour at a fraction of a pixel, opaque and translucent as the Timeline
// draws it (0.7): premultiplied into the picture and laid over once, each channel is rounded once
// more than when blended straight, so a pixel may differ by one level and by no more. An icon whose
// edge runs through pixel centres is drawn directly: the texture's frame buffer would give its
// lines to the next row of pixels.
TEST_F(MicroIconTest, KeyboardIconFromItsKeptPictureMatchesTheDirectDrawing) {
  const struct {
    const char* szName;
    float x0, y0, x1, y1, fAlpha;
    bool bMuted, bKept;
  } aCases[] = {{"whole pixels, opaque", 4.0f, 20.0f, 116.0f, 60.0f, 1.0f, false, true},
                {"fractions, translucent", 3.4f, 20.6f, 118.3f, 61.2f, 0.7f, false, true},
                {"small, muted", 10.25f, 70.25f, 66.75f, 98.75f, 0.7f, true, true},
                {"edges through pixel centres", 10.5f, 70.5f, 66.5f, 98.5f, 0.7f, false, false}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szName);
    const boost::shared_ptr<QvChord> spChord(
        new QvChord(QV_NOTE_MIDDLE_C, QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_KEYBOARD, true));
    spChord->m_bMuted = c.bMuted;
    const unsigned nDrawnBefore = QvKeptPicture::m_nDrawnIntoPictures;
    const std::array<std::vector<unsigned char>, 2> avPixels = FramesWithAndWithout(QvKeptPicture::m_bEnabled, [&] {
      glBegin(GL_QUADS);
      glColor4f(0.8f, 0.1f, 0.2f, 1.0f);
      glVertex2f(0.0f, 0.0f);
      glColor4f(0.1f, 0.7f, 0.3f, 1.0f);
      glVertex2f(128.0f, 0.0f);
      glColor4f(0.2f, 0.3f, 0.9f, 1.0f);
      glVertex2f(128.0f, 128.0f);
      glColor4f(0.9f, 0.9f, 0.1f, 1.0f);
      glVertex2f(0.0f, 128.0f);
      glEnd();
      spChord->DrawMicroIcon_GL(false, kInspectorBox, kStyle1, c.x0, c.y0, c.x1, c.y1, 1.0f, 1.0f, 1.0f, c.fAlpha,
                                1.0f, 1.0f, 1.0f);
    });
    EXPECT_EQ(QvKeptPicture::m_nDrawnIntoPictures, nDrawnBefore + (c.bKept ? 1 : 0))
        << "whether the picture stood in for the drawing";
    int nDiffer = 0, nWorst = 0, nWhite = 0;
    for (std::size_t zi = 0; zi < avPixels[0].size(); zi += 4)
      for (std::size_t k = 0; k < 3; ++k) {
        const int d = std::abs(static_cast<int>(avPixels[0][zi + k]) - static_cast<int>(avPixels[1][zi + k]));
        nDiffer += d > 0 ? 1 : 0;
        nWorst = std::max(nWorst, d);
        nWhite += k == 0 && avPixels[1][zi] > 200 && avPixels[1][zi + 1] > 200 && avPixels[1][zi + 2] > 200 ? 1 : 0;
      }
    EXPECT_GT(nWhite, c.bMuted ? 0 : 100) << "the keys' white ground drawn at all";
    EXPECT_LE(nWorst, 1);
    EXPECT_LT(nDiffer, 600) << "most pixels the same bytes";
  }
}

// The picture is kept while the icon moves by whole pixels (a scroll) and drawn again when it
// moves by a fraction of one, when the chord's look changes and when it is drawn at another size.
TEST_F(MicroIconTest, KeyboardIconPictureIsKeptOverWholePixelMovesOnly) {
  const boost::shared_ptr<QvChord> spChord(
      new QvChord(QV_NOTE_MIDDLE_C, QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_KEYBOARD, true));
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  const auto Drawings = [&](float dx, float w) {
    const unsigned n = QvKeptPicture::m_nDrawnIntoPictures;
    glPushMatrix();
    glTranslatef(dx, 0.0f, 0.0f);
    spChord->DrawMicroIcon_GL(false, kInspectorBox, kStyle1, 2.3f, 20.0f, 2.3f + w, 50.0f, 1, 1, 1, 0.7f, 1, 1, 1);
    glPopMatrix();
    return QvKeptPicture::m_nDrawnIntoPictures - n;
  };
  EXPECT_EQ(Drawings(0.0f, 80.0f), 1u) << "the first drawing";
  EXPECT_EQ(Drawings(7.0f, 80.0f), 0u) << "seven pixels right";
  EXPECT_EQ(Drawings(0.5f, 80.0f), 1u) << "half a pixel right";
  EXPECT_EQ(Drawings(40.0f, 40.0f), 1u) << "half as wide, a picture of its own";
  EXPECT_EQ(Drawings(0.5f, 80.0f), 0u) << "the first size's picture is still kept";
  spChord->m_bMuted = true;
  EXPECT_EQ(Drawings(0.5f, 80.0f), 1u) << "muted, the keys fainter";
  glDisable(GL_BLEND);
}

// ---- The vector rendition ------------------------------------------------------------------------

namespace {
template <class T>
boost::shared_ptr<T> As(const boost::shared_ptr<QvItem>& sp) {
  return boost::dynamic_pointer_cast<T>(sp);
}
// The point markers drawn: the ellipses (rings and dots) and the crosses (two paths each) that
// the drawing API made for its points.
int CountMarkers(const QvDrawing& drawing) {
  int n = 0;
  for (const auto& spItem : drawing.m_vspLayers)
    if (const auto spLayer = As<QvDrawingLayer>(spItem))
      for (const auto& spPathItem : spLayer->m_vspPaths)
        if (const auto spPath = As<QvDrawingPath>(spPathItem))
          n += spPath->m_eDrawingShape == QV_DRAWINGSHAPE_ELLIPSE ? 2 : spPath->m_eDrawingShape == QV_DRAWINGSHAPE_CROSS_X ? 1 : 0;
  return n / 2;
}
}  // namespace

TEST(QvChordAggTest, ChordBoxWithNameGlowAndDots) {
  const boost::shared_ptr<QvChord> spChord = OpenCMajor();
  ASSERT_TRUE(spChord);
  spChord->Set_eDegree(QV_DEGREE_I);
  ASSERT_TRUE(spChord->Draw_AGG(0.0f, 0.0f, 100.0f, 120.0f, {}, QV_INSTRUMENT_KEYBOARD, true, 8, true));
  const boost::shared_ptr<QvDrawing> spDrawing = spChord->Get_spDrawing();
  ASSERT_TRUE(spDrawing) << "the chord's own drawing is made";
  EXPECT_EQ(spDrawing->Get_nNx(), 100u);
  EXPECT_EQ(spDrawing->Get_nNy(), 120u);
  EXPECT_EQ(QvDrawing::dwDrawingSrc(), spChord);
  const auto& vspLayers = spDrawing->m_vspLayers;
  ASSERT_GE(vspLayers.size(), 2u);
  const auto spName = As<QvDrawingLayer>(vspLayers[0]);
  ASSERT_TRUE(spName && spName->m_spTextAttributes);
  EXPECT_EQ(spName->m_wszText, spChord->Get_wszName());
  EXPECT_EQ(spName->m_spTextAttributes->m_eAlign, QV_TEXTALIGN_CENTERED);
  EXPECT_FLOAT_EQ(spName->m_fTextY1, 16.0f);
  // m = 15: the box from (17, 16) to (83, 103); the glow blurred by 0.3 of its width.
  const auto spGlow = As<QvDrawingPath>(As<QvDrawingLayer>(vspLayers[1])->m_vspPaths.at(0));
  ASSERT_TRUE(spGlow);
  EXPECT_TRUE(spGlow->m_bBlur);
  EXPECT_FLOAT_EQ(spGlow->m_fBlurX, 0.3f * 66.0f);
  EXPECT_FLOAT_EQ(spGlow->m_fBlurAlpha, 0.9f);
  EXPECT_EQ(spGlow->m_eFill[QV_PATHPART_STROKE], QV_DRAWINGFILL_NONE) << "no stroke";
  EXPECT_EQ(CountMarkers(*spDrawing), 3 + 3) << "three open markers and three fretted dots";

  std::vector<std::uint8_t> v;
  ASSERT_TRUE(spDrawing->Render(v));
  const auto At = [&](int x, int y) { return &v[(std::size_t(y) * 100 + x) * 4]; };
  EXPECT_EQ(At(17, 60)[3], 255) << "the outline";
  EXPECT_EQ(At(17, 60)[0], 0) << "black for a chord with a degree";
  // The A string's dot at fret 3: x 17 + 0.2 * 66, y 103 - 2 * 21.75 - 10.875.
  EXPECT_EQ(At(30, 48)[0], 0);
  EXPECT_EQ(At(30, 48)[3], 255);
  // The glow, blurred and blended back at 0.9, shows bright inside the box.
  EXPECT_GT(At(62, 30)[0], 200) << "the glow shows inside the box";
  EXPECT_GT(At(62, 30)[3], 200);
  EXPECT_EQ(At(62, 30)[0], At(62, 30)[2]) << "white";
}

TEST(QvChordAggTest, OnlyTheInstrumentCellsDrawAndAChordWithoutDegreeIsGreyWithoutDots) {
  const boost::shared_ptr<QvChord> spChord = OpenCMajor();
  ASSERT_TRUE(spChord);
  const boost::shared_ptr<QvDrawing> spGiven(new QvDrawing);
  spGiven->Set_nNx(10);
  spGiven->Set_nNy(10);
  spGiven->m_eFill = QV_DRAWINGFILL_SOLID;
  spGiven->Set_bModified(false);
  EXPECT_TRUE(spChord->Draw_AGG(0.0f, 0.0f, 100.0f, 120.0f, spGiven, QV_INSTRUMENT_KEYBOARD, true, 0, true));
  EXPECT_TRUE(spGiven->m_vspLayers.empty()) << "a text cell gets no chord";
  EXPECT_EQ(spGiven->Get_nNx(), 10u) << "a given drawing keeps its size";
  EXPECT_EQ(spGiven->m_eFill, QV_DRAWINGFILL_NONE);
  EXPECT_TRUE(spGiven->Get_bModified());
  EXPECT_FALSE(spChord->Get_spDrawing());

  ASSERT_EQ(spChord->Get_eDegree(), QV_DEGREE_UNASSIGNED);
  EXPECT_TRUE(spChord->Draw_AGG(0.0f, 0.0f, 100.0f, 120.0f, spGiven, QV_INSTRUMENT_KEYBOARD, false, 8, false));
  EXPECT_EQ(CountMarkers(*spGiven), 0);
  for (const auto& spItem : spGiven->m_vspLayers)
    if (const auto spLayer = As<QvDrawingLayer>(spItem))
      for (const auto& spPath : spLayer->m_vspPaths) {
        EXPECT_DOUBLE_EQ(As<QvDrawingPath>(spPath)->m_kColor[QV_PATHPART_STROKE].m_fR, 0.5) << "grey";
      }
}

TEST(QvChordAggTest, KeyboardMarksTheVoicingOnlyForAChordWithADegree) {
  boost::shared_ptr<QvChord> spChord(
      new QvChord(QV_NOTE_PITCHCLASS_C, QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_KEYBOARD, true));
  const boost::shared_ptr<QvDrawing> spDrawing(new QvDrawing);
  spChord->Draw_AGG(0.0f, 0.0f, 178.0f, 80.0f, spDrawing, QV_INSTRUMENT_KEYBOARD, false, 7, false);
  EXPECT_EQ(CountMarkers(*spDrawing), 0);
  spChord->Set_eDegree(QV_DEGREE_I);
  spDrawing->Reset();
  spChord->Draw_AGG(0.0f, 0.0f, 178.0f, 80.0f, spDrawing, QV_INSTRUMENT_KEYBOARD, false, 7, false);
  // A dot on each sounding white key: C, E and G.
  EXPECT_EQ(CountMarkers(*spDrawing), 3);
}
