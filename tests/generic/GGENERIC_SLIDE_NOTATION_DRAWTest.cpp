// A notation cell drawn into a headless GL frame and read back: the five staff lines stand evenly
// spaced at the rows the staff's layout gives, and a note's head is inked on the line or in the
// space of its pitch (treble clef: E4 bottom line, G4 the second, B4 = 71 the middle line, C5 the
// space above it, D4 the space below the staff).
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "basics/QvScopedValue.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "generic/slide/GGENERIC_SLIDE_NOTATION_LAYOUT.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_PROCESSSTATE.h"
#include "images/QvUniDrawer.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_NOTEGROUP.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_STAFF.h"
#include "music/GMUSIC_STAFFGROUP.h"
#include "music/GMUSIC_UTILS.h"
#include "sound/GSOUND_IO.h"
#include "support/QvHeadlessGL.h"

namespace {

constexpr float kScale = 600.0f;

class QvNotationDrawTest : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    UsePixelProjection(false);
    QvLibraryItemHost::Install();
    ASSERT_TRUE(QvLibrary::Get_spLibrary()->GenNewProject(L"", true));
    m_spSlide = QvLibrary::Get_spTargetSlide();
    m_spScore = QvLibrary::Get_spTargetNotation();
    ASSERT_TRUE(m_spSlide && m_spScore);
    // One group of one treble staff, without signatures or numbers in the header: the new
    // project's own groups go first, as a cell shows the other groups that fit beside the active one.
    while (m_spScore->Get_nItems(QV_NOTAROOT_STAFFGROUP) > 0) m_spScore->Del_spStaffGroup(m_spScore->Get_spStaffGroup(0));
    const boost::shared_ptr<QvStaffGroup> spGroup = boost::make_shared<QvStaffGroup>();
    m_spStaff = boost::make_shared<QvStaff>(QV_STAFF_TREBLE_CLEF);
    m_spScore->Add_spStaff(m_spStaff);
    spGroup->Add_spStaffRef(m_spStaff);
    m_spScore->Add_spStaffGroup(spGroup);
    for (unsigned zi = 0; m_spScore->Get_spStaffGroup(zi); ++zi)
      if (m_spScore->Get_spStaffGroup(zi) == spGroup) m_spScore->Set_ziActiveStaffGroup(zi);
    m_spScore->m_bShowKeySignature = false;
    m_spScore->m_bShowTimeSignature = false;
    m_spScore->m_bDrawBarNumbers = false;
    m_spScore->m_bDrawStaffGroups = true;
    // The staves alone: the chord titles and diagrams over them have tests of their own.
    m_spScore->m_bDrawTitles = false;
    m_spScore->m_bDrawDiagrams = false;
    m_spScore->m_iLedgerSpace01 = 0;
    m_spCell = boost::make_shared<QvSlideCell>();
    m_spCell->m_eSlideCell = QV_SLIDECELL_KEYBOARD_NOTATION;
    QvColorRgba kWhite(1.0f, 1.0f, 1.0f, 1.0f);
    m_spCell->Set_kColor(QV_PATHPART_FILL, kWhite);
    QvSoundIO::Get_spSoundIO()->m_fPlayed = 0.0;
  }
  void TearDown() override { QvLibrary::Get_spLibrary()->Clear(); }

  // Draws the cell over the whole frame; the blue channel of every pixel, rows bottom up.
  std::vector<std::vector<int>> Frame(float fScale = kScale) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    m_spSlide->DrawSlideCell_GL(0.0f, 0.0f, float(kWidth), float(kHeight), QV_INSTRUMENT_KEYBOARD, true,
                                QV_SLIDECELL_KEYBOARD_NOTATION, fScale, m_spCell);
    std::vector<std::vector<int>> vvBlue(kHeight, std::vector<int>(kWidth));
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        unsigned char rgba[4];
        ReadPixel(x, y, rgba);
        vvBlue[y][x] = rgba[2];
      }
    return vvBlue;
  }
  // The staff's line rows as the cell lays it out: centred, margins inside its height.
  static std::vector<float> LineRows(float fScale = kScale) {
    const float h = QvMusicUtils::Get_fStaffCy(QV_STAFF_TREBLE_CLEF, fScale), m = 0.01673f * fScale;
    const float yTop = 0.5f * kHeight + 0.5f * h - m, yBottom = 0.5f * kHeight - 0.5f * h + m;
    std::vector<float> vf;
    for (int zi = 0; zi < 5; ++zi) vf.push_back(yBottom + (yTop - yBottom) * zi / 4.0f);
    return vf;
  }
  void AddWholeNote(int iNote) {
    const boost::shared_ptr<QvNote> spNote = boost::make_shared<QvNote>(static_cast<qvNote>(iNote));
    spNote->Set_eNoteDuration(QV_NOTEDURATION_WHOLE);
    spNote->Set_fBeat(QV_ITEMBEAT_DURATION, 4.0, false);
    m_spStaff->Add_spNote(spNote);
    m_spStaff->Update_StaffBarEntries();
    m_vspNotes.push_back(spNote);
  }

  boost::shared_ptr<QvSlide> m_spSlide;
  boost::shared_ptr<QvNotation> m_spScore;
  boost::shared_ptr<QvStaff> m_spStaff;
  boost::shared_ptr<QvSlideCell> m_spCell;
  std::vector<boost::shared_ptr<QvNote>> m_vspNotes;
};

}  // namespace

// The developer's overlay: a song of two changes of four beats fills each change's share of the
// music width in translucent green, 2 units in at each end (so a gap of 4 between them), and the two
// visible bars' numbers stand in red, size 14, on black boxes at the top.
class QvBarTextRecorder final : public QvGeoDrawHost {
public:
  void DrawText_GL(const std::wstring& wsz, double, double, const double* rgb, float, float fSize) override {
    m_vTexts.push_back({wsz, rgb[0], rgb[1], fSize});
  }
  struct qvText {
    std::wstring wsz;
    double r, g;
    float fSize;
  };
  std::vector<qvText> m_vTexts;
};

TEST_F(QvNotationDrawTest, TheBarOverlayFillsEachChangesPlayedShareAndNamesTheVisibleBars) {
  m_spSlide->m_avspRoots[QV_SLIDEROOT_SECTION].clear();
  const boost::shared_ptr<QvSection> spSection = boost::make_shared<QvSection>(QV_SECTION_VERSE, 1);
  for (int zi = 0; zi < 2; ++zi) {
    const boost::shared_ptr<QvChange> spChange = boost::make_shared<QvChange>();
    spChange->Set_fBeat(QV_ITEMBEAT_TIME, 4.0 * zi, false);
    spChange->Set_fBeat(QV_ITEMBEAT_DURATION, 4.0, false);
    spSection->Add_spChange(spChange);
  }
  m_spSlide->m_avspRoots[QV_SLIDEROOT_SECTION].push_back(spSection);
  m_spSlide->Set_fBeat(QV_ITEMBEAT_DURATION, 8.0, false);
  // The played fraction of a beat counts the count-off before the song.
  const double c = m_spSlide->Get_fBeatsCountoff(QV_MIDIUSAGE_PLAYBACK);
  const auto X = [&](double fBeat) { return 10.0 + 100.0 * (fBeat + c) / (8.0 + c); };
  const auto spText = boost::make_shared<QvBarTextRecorder>();
  const QvScopedHost<QvGeoDrawHost> scopedText(spText);
  // The fixture's projection is one unit a pixel already.
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  const std::pair<unsigned, unsigned> bars{3, 7};
  m_spSlide->Draw_ziBarMinMax(&bars, 0.0f, 10.0f, 128.0f, 110.0f, 10.0f, 100.0);
  glDisable(GL_BLEND);
  const auto Green = [&](double x, int y) {
    unsigned char c4[4];
    ReadPixel(static_cast<int>(x), y, c4);
    return static_cast<int>(c4[1]);
  };
  const struct {
    double x;
    int y;
    bool bGreen;
  } aCases[] = {
      {X(2), 50, true},        {X(6), 50, true},         {X(0) + 3.5, 50, true}, {X(8) - 3.5, 50, true},
      {X(4), 50, false},       {X(0) + 0.5, 50, false},  {X(2), 11, false},      {X(2), 13, true},
      {X(2), 88, true},        {X(8) + 3, 50, false},
  };
  for (const auto& k : aCases) {
    const int g = Green(k.x, k.y);
    if (k.bGreen)
      EXPECT_NEAR(g, 64, 3) << "x " << k.x << " y " << k.y << ": a quarter of green";
    else
      EXPECT_EQ(g, 0) << "x " << k.x << " y " << k.y;
  }
  // The boxes at the top are black and opaque over the green.
  EXPECT_EQ(Green(X(2), 100), 0);
  ASSERT_EQ(spText->m_vTexts.size(), 2u);
  EXPECT_EQ(spText->m_vTexts[0].wsz, L"zbar_min=3");
  EXPECT_EQ(spText->m_vTexts[1].wsz, L"zbar_max=7");
  for (const auto& t : spText->m_vTexts) {
    EXPECT_EQ(t.r, 1.0);
    EXPECT_EQ(t.g, 0.0);
    EXPECT_EQ(t.fSize, 14.0f);
  }
}

TEST_F(QvNotationDrawTest, FiveStaffLinesStandEvenlyAtTheirRows) {
  const std::vector<std::vector<int>> vvBlue = Frame();
  // A column right of the header, where only the lines are inked.
  const int x = kWidth - 8;
  std::vector<int> viRows;
  for (int y = 0; y < kHeight; ++y)
    if (vvBlue[y][x] > 40 && (viRows.empty() || viRows.back() != y - 1)) viRows.push_back(y);
  const std::vector<float> vfRows = LineRows();
  ASSERT_EQ(viRows.size(), 5u);
  for (int zi = 0; zi < 5; ++zi) EXPECT_NEAR(viRows[zi], vfRows[zi], 1.01) << "line " << zi;
}

TEST_F(QvNotationDrawTest, ANoteHeadIsInkedOnTheLineOrSpaceOfItsPitch) {
  const std::vector<std::vector<int>> vvEmpty = Frame();
  const std::vector<float> vfRows = LineRows();
  const float s = vfRows[1] - vfRows[0];
  struct {
    int iNote;
    float fRow;
  } const kPitches[] = {{64, vfRows[0]}, {71, vfRows[2]}, {72, vfRows[2] + 0.5f * s}, {67, vfRows[1]}, {62, vfRows[0] - 0.5f * s}};
  for (const auto& c : kPitches) {
    SCOPED_TRACE(c.iNote);
    for (const boost::shared_ptr<QvNote>& spNote : m_vspNotes) m_spStaff->Del_spNote(spNote);
    m_vspNotes.clear();
    AddWholeNote(c.iNote);
    const std::vector<std::vector<int>> vvNote = Frame();
    double fSumY = 0.0;
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (vvNote[y][x] > 40 && vvEmpty[y][x] <= 40) fSumY += y, ++n;
    ASSERT_GT(n, 10) << "the head is drawn";
    EXPECT_NEAR(fSumY / n, c.fRow, 0.25 * s);
  }
}

// One staff shown at two sizes in turn, as on a page with a large and a small notation cell: each
// frame puts the head, its ink and the box the pick pass fills, on the line of its pitch at its
// own spacing, before and after the pitch is changed in place (G4 on the second line, then B4 on
// the middle one).
TEST_F(QvNotationDrawTest, AStaffShownAtTwoSizesInTurnPutsEachHeadOnItsLine) {
  const float afScales[2] = {kScale, 0.8f * kScale};
  std::vector<std::vector<int>> avvEmpty[2];
  for (int k = 0; k < 2; ++k) avvEmpty[k] = Frame(afScales[k]);
  AddWholeNote(67);
  const auto HeadRow = [&](int k) {
    const std::vector<std::vector<int>> vvNote = Frame(afScales[k]);
    double fSumY = 0.0;
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (vvNote[y][x] > 40 && avvEmpty[k][y][x] <= 40) fSumY += y, ++n;
    return n > 10 ? fSumY / n : -1.0;
  };
  const struct {
    int iNote, ziLine;
  } kSteps[] = {{67, 1}, {71, 2}};
  for (const auto& step : kSteps) {
    SCOPED_TRACE(step.iNote);
    m_vspNotes[0]->Set_eNote(static_cast<qvNote>(step.iNote));
    for (const int k : {0, 1, 0, 1}) {
      SCOPED_TRACE(afScales[k]);
      const std::vector<float> vfRows = LineRows(afScales[k]);
      EXPECT_NEAR(HeadRow(k), vfRows[step.ziLine], 0.25 * (vfRows[1] - vfRows[0]));
      const QvBBox* pBox = m_vspNotes[0]->Get_pbbox(QV_ITEMBBOX_NOTE);
      EXPECT_NEAR(0.5 * (pBox->m_fYMin + pBox->m_fYMax), vfRows[step.ziLine], 0.25 * (vfRows[1] - vfRows[0]));
    }
  }
}

TEST_F(QvNotationDrawTest, WithoutAnActiveGroupTheCellDrawsNothing) {
  m_spScore->Set_ziActiveStaffGroup(999);
  EXPECT_FALSE(m_spSlide->DrawSlideCell_GL(0, 0, kWidth, kHeight, QV_INSTRUMENT_KEYBOARD, true,
                                           QV_SLIDECELL_KEYBOARD_NOTATION, kScale, m_spCell));
}

TEST_F(QvNotationDrawTest, TheHeaderMakesRoomForEveryDigitAndAccidentalOfItsSignatures) {
  float s = 0.0f;
  const float fBare = QvSlide::Get_fStaffHeaderCx(m_spScore, kScale, 1.0f, s);
  const float fLines = 4.0f * s;
  EXPECT_NEAR(fBare, fLines + 0.5f * s, 1e-3f) << "the clef's square and half a line spacing";
  m_spScore->m_bShowTimeSignature = true;
  m_spScore->Set_eTimeSignature(QV_TIMESIGNATURE_4_4);
  const float fFourFour = QvSlide::Get_fStaffHeaderCx(m_spScore, kScale, 1.0f, s);
  m_spScore->Set_eTimeSignature(QV_TIMESIGNATURE_12_8);
  const float fTwelveEight = QvSlide::Get_fStaffHeaderCx(m_spScore, kScale, 1.0f, s);
  EXPECT_NEAR(fTwelveEight - fFourFour, fFourFour - fBare - 0.5f * s, 1e-3f) << "the 12 takes a second digit";
  // Three sharps (A major by the circle of fifths) take three line spacings and half another.
  m_spScore->m_bShowTimeSignature = false;
  m_spScore->m_bShowKeySignature = true;
  qvAccidental eAccidental = QV_ACCIDENTAL_FLAT;
  qvKeySignature eThreeSharps = static_cast<qvKeySignature>(0);
  for (int zi = 0; zi < QV_KEYSIGNATURE_COUNT; ++zi)
    if (QvMusicUtils::Get_KeySignature_nAccidentals(static_cast<qvKeySignature>(zi), &eAccidental) == 3 &&
        eAccidental == QV_ACCIDENTAL_SHARP)
      eThreeSharps = static_cast<qvKeySignature>(zi);
  ASSERT_NE(eThreeSharps, 0);
  m_spScore->Set_eKeySignature(eThreeSharps);
  EXPECT_NEAR(QvSlide::Get_fStaffHeaderCx(m_spScore, kScale, 1.0f, s) - fBare, 3.5f * s, 1e-3f);
}

TEST_F(QvNotationDrawTest, TheGreenPlayheadShowsOnlyInsideTheSlide) {
  AddWholeNote(71);
  const auto GreenPixels = [&](double fPlayed) {
    QvSoundIO::Get_spSoundIO()->m_fPlayed = fPlayed;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    m_spSlide->DrawSlideCell_GL(0.0f, 0.0f, float(kWidth), float(kHeight), QV_INSTRUMENT_KEYBOARD, true,
                                QV_SLIDECELL_KEYBOARD_NOTATION, kScale, m_spCell);
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        unsigned char rgba[4];
        ReadPixel(x, y, rgba);
        if (rgba[1] > rgba[0] + 30 && rgba[1] > rgba[2] + 30) ++n;
      }
    return n;
  };
  EXPECT_EQ(GreenPixels(0.0), 0);
  EXPECT_GT(GreenPixels(0.1), 20);
  EXPECT_EQ(GreenPixels(1.0), 0);
  QvSoundIO::Get_spSoundIO()->m_fPlayed = 0.0;
}

TEST_F(QvNotationDrawTest, TheContentHeightIsTheStavesAndTheirLedgerSpaces) {
  const std::vector<boost::shared_ptr<QvStaff>> vspStaves = {boost::make_shared<QvStaff>(QV_STAFF_TREBLE_CLEF),
                                                               boost::make_shared<QvStaff>(QV_STAFF_6_STRING_GUITAR_TAB)};
  const float s = 5.0f;
  const float fStaves = QvMusicUtils::Get_fStaffCy(QV_STAFF_TREBLE_CLEF, kScale) +
                        QvMusicUtils::Get_fStaffCy(QV_STAFF_6_STRING_GUITAR_TAB, kScale);
  // Two rows of keys, each 0.4375 of a tenth of the scale high.
  const float kKeyboardDiagram = 2.0f * 0.1f * kScale * 0.4375f;
  EXPECT_NEAR(QvSlide::Get_fSlideCellContentCy_ALL(QV_INSTRUMENT_KEYBOARD, 2 * s, 2, 3, s, false, false, true, kScale,
                                                   1.0f, m_spCell, vspStaves),
              fStaves + 5 * s, 1e-3f);
  EXPECT_NEAR(QvSlide::Get_fSlideCellContentCy_ALL(QV_INSTRUMENT_KEYBOARD, 2 * s, 2, 3, s, true, true, true, kScale,
                                                   1.0f, m_spCell, vspStaves),
              fStaves + 5 * s + 0.1f * kScale + 2 * s + kKeyboardDiagram + 2 * s, 1e-3f)
      << "a keyboard notation has a titles row and its keyboard diagrams under it";
  EXPECT_NEAR(QvSlide::Get_fSlideCellContentCy_ALL(QV_INSTRUMENT_KEYBOARD, 2 * s, 2, 3, s, false, true, true, kScale,
                                                   1.0f, m_spCell, vspStaves),
              fStaves + 5 * s, 1e-3f)
      << "without titles a keyboard notation draws no diagrams";
  EXPECT_NEAR(QvSlide::Get_fSlideCellContentCy_ALL(QV_INSTRUMENT_KEYBOARD, 2 * s, 2, 3, s, true, true, false, kScale,
                                                   1.0f, m_spCell, vspStaves),
              0.1f * kScale + 2 * s + kKeyboardDiagram + 2 * s, 1e-3f);
}

// The rows a low cell's staves take, which the page's grid goes round, are laid out by whoever asks
// as the drawing places them, with no drawing before: every row the cell inks lies within them, and
// the staff, kept at its height, runs past a box lower than it. A kind without staves and an empty
// box have none.
TEST_F(QvNotationDrawTest, TheRowsTheStavesTakeAreLaidOutAsTheDrawingPlacesThem) {
  m_spCell->Set_eFill(QV_PATHPART_FILL, QV_DRAWINGFILL_NONE);  // no plate round the staves
  const float y0 = 56.0f, y1 = 72.0f;
  float fLow = 0.0f, fHigh = 1.0f;
  QvSlide::qvNotationCellLayout layout;
  ASSERT_TRUE(QvSlide::Lay_OutNotationCellSpan(m_spCell, QV_INSTRUMENT_KEYBOARD, kScale, y0, y1, &layout, &fLow, &fHigh));
  ASSERT_EQ(layout.vStaves.size(), 1u);
  EXPECT_EQ(layout.vStaves[0].spStaff, m_spStaff);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  m_spSlide->DrawSlideCell_GL(0.0f, y0, float(kWidth), y1, QV_INSTRUMENT_KEYBOARD, true, QV_SLIDECELL_KEYBOARD_NOTATION,
                              kScale, m_spCell);
  int yInkLow = kHeight, yInkHigh = -1;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      unsigned char rgba[4];
      ReadPixel(x, y, rgba);
      if (std::max({rgba[0], rgba[1], rgba[2]}) > 40) yInkLow = std::min(yInkLow, y), yInkHigh = std::max(yInkHigh, y);
    }
  ASSERT_GE(yInkHigh, 0) << "the staff is drawn";
  EXPECT_LT(static_cast<float>(yInkLow), y0) << "the staff runs below the box";
  EXPECT_GT(static_cast<float>(yInkHigh + 1), y1) << "the staff runs above the box";
  EXPECT_GE(static_cast<float>(yInkLow), std::floor(y0 + fLow * (y1 - y0)));
  EXPECT_LE(static_cast<float>(yInkHigh + 1), std::ceil(y0 + fHigh * (y1 - y0)));
  EXPECT_FALSE(QvSlide::Lay_OutNotationCellSpan(m_spCell, QV_INSTRUMENT_KEYBOARD, kScale, y0, y0, nullptr, &fLow, &fHigh));
  m_spCell->m_eSlideCell = QV_SLIDECELL_TEXT;
  EXPECT_FALSE(QvSlide::Lay_OutNotationCellSpan(m_spCell, QV_INSTRUMENT_KEYBOARD, kScale, y0, y1, nullptr, &fLow, &fHigh));
}

TEST_F(QvNotationDrawTest, ABeamJoinsTheStemEndsWhereLoneEighthsHaveFlags) {
  m_spScore->m_nMeasureSize = 0;  // narrow bars: both notes in the frame
  const auto LongestRunAboveTheStaff = [&](bool bBeamed) {
    for (const boost::shared_ptr<QvNote>& spNote : m_vspNotes) m_spStaff->Del_spNote(spNote);
    m_vspNotes.clear();
    boost::shared_ptr<QvNoteGroup> spGroup;
    if (bBeamed) spGroup = boost::make_shared<QvNoteGroup>(QV_NOTEGROUP_BEAM);
    for (const double fTime : {0.0, 0.5}) {
      const boost::shared_ptr<QvNote> spNote = boost::make_shared<QvNote>(static_cast<qvNote>(69));  // A4, stem up
      spNote->Set_eNoteDuration(QV_NOTEDURATION_EIGHTH);
      spNote->Set_fBeat(QV_ITEMBEAT_TIME, fTime, false);
      spNote->Set_fBeat(QV_ITEMBEAT_DURATION, 0.5, false);
      m_spStaff->Add_spNote(spNote);
      m_vspNotes.push_back(spNote);
      if (spGroup) spGroup->Add_spNoteRef(spNote, false);
    }
    if (spGroup) {
      spGroup->Gen_BeamStates();
      spGroup->Update_eBeamNumber_MAX_And_Segments();
      m_spStaff->Add_spNoteGroup(spGroup);
    }
    m_spStaff->Update_StaffBarEntries();
    const std::vector<std::vector<int>> vvBlue = Frame();
    if (spGroup) m_spStaff->Del_spNoteGroup(spGroup);
    int nLongest = 0;
    for (int y = static_cast<int>(LineRows()[4]) + 3; y < kHeight; ++y)
      for (int x = 0, nRun = 0; x < kWidth; ++x) {
        nRun = vvBlue[y][x] > 200 ? nRun + 1 : 0;  // the white ink, not the grey stand-in playhead marker
        nLongest = std::max(nLongest, nRun);
      }
    return nLongest;
  };
  const int nFlags = LongestRunAboveTheStaff(false), nBeam = LongestRunAboveTheStaff(true);
  EXPECT_LT(nFlags, 16) << "flags are short strokes";
  EXPECT_GT(nBeam, 25) << "the beam runs from stem to stem";
}

// A beam's slope as engravers hold it: its ends at most about a line spacing apart whatever the
// notes' interval (an octave's stems would otherwise part by three and a half spacings), rising
// with the notes, and flat over repeated notes.
TEST_F(QvNotationDrawTest, ABeamsEndsStayWithinALineSpacingAndRepeatedNotesBeamFlat) {
  m_spScore->m_nMeasureSize = 0;  // narrow bars: both notes in the frame
  struct {
    int iFirst, iSecond;
    float fMinRise, fMaxRise;  // of the beam's right end over its left, in line spacings
  } const aCases[] = {
      {69, 69, -0.1f, 0.1f},  // A4 A4: flat
      {64, 76, 0.3f, 1.15f},  // E4 E5, an octave: held to a spacing
      {69, 72, 0.3f, 1.15f},  // A4 C5, a third
      {76, 64, -1.15f, -0.3f},  // falling
  };
  const std::vector<float> vfRows = LineRows();
  const float s = vfRows[1] - vfRows[0];
  for (const auto& c : aCases) {
    SCOPED_TRACE(std::to_string(c.iFirst) + " " + std::to_string(c.iSecond));
    for (const boost::shared_ptr<QvNote>& spNote : m_vspNotes) m_spStaff->Del_spNote(spNote);
    m_vspNotes.clear();
    const boost::shared_ptr<QvNoteGroup> spGroup = boost::make_shared<QvNoteGroup>(QV_NOTEGROUP_BEAM);
    for (const int iNote : {c.iFirst, c.iSecond}) {
      const boost::shared_ptr<QvNote> spNote = boost::make_shared<QvNote>(static_cast<qvNote>(iNote));
      spNote->Set_eNoteDuration(QV_NOTEDURATION_EIGHTH);
      spNote->Set_fBeat(QV_ITEMBEAT_TIME, m_vspNotes.empty() ? 0.0 : 0.5, false);
      spNote->Set_fBeat(QV_ITEMBEAT_DURATION, 0.5, false);
      m_spStaff->Add_spNote(spNote);
      m_vspNotes.push_back(spNote);
      spGroup->Add_spNoteRef(spNote, false);
    }
    spGroup->Gen_BeamStates();
    spGroup->Update_eBeamNumber_MAX_And_Segments();
    m_spStaff->Add_spNoteGroup(spGroup);
    m_spStaff->Update_StaffBarEntries();
    const std::vector<std::vector<int>> vvBlue = Frame();
    m_spStaff->Del_spNoteGroup(spGroup);
    // The beam: the widest stretch of columns whose white ink over the staff is a beam's
    // thickness (a stem's column holds far more); its height a little inside each end.
    const int yFrom = static_cast<int>(vfRows[4]) + 2;
    const auto Ink = [&](int x, float* pfMiddle) {
      float fSum = 0.0f;
      int n = 0;
      for (int y = yFrom; y < kHeight; ++y)
        if (vvBlue[y][x] > 200) fSum += static_cast<float>(y), ++n;
      if (pfMiddle) *pfMiddle = n ? fSum / static_cast<float>(n) : -1.0f;
      return n;
    };
    int xLeft = 0, xRight = -1;
    for (int x = 0, xStart = -1; x <= kWidth; ++x) {
      const int n = x < kWidth ? Ink(x, nullptr) : 0;
      const bool bBeam = n >= 1 && n <= static_cast<int>(0.6f * s) + 1;
      if (bBeam && xStart < 0) xStart = x;
      if (!bBeam && xStart >= 0) {
        if (x - 1 - xStart > xRight - xLeft) xLeft = xStart, xRight = x - 1;
        xStart = -1;
      }
    }
    ASSERT_GT(xRight - xLeft, 15) << "no beam over the staff";
    float yLeft = 0.0f, yRight = 0.0f;
    Ink(xLeft + 2, &yLeft);
    Ink(xRight - 2, &yRight);
    const float fRise = (yRight - yLeft) / s;
    EXPECT_GE(fRise, c.fMinRise);
    EXPECT_LE(fRise, c.fMaxRise);
  }
}

// The cell's frame is laid out whole before anything is drawn: the beam's stems, from the heads the
// layout placed, end where the drawn frame's ink ends, and laying the frame out again gives the same
// stems (the staff's layout is kept, not moved by the drawing).
TEST_F(QvNotationDrawTest, TheDrawnBeamsStemsEndWhereTheLayoutAloneEndsThem) {
  m_spScore->m_nMeasureSize = 0;  // narrow bars: both notes in the frame
  const boost::shared_ptr<QvNoteGroup> spGroup = boost::make_shared<QvNoteGroup>(QV_NOTEGROUP_BEAM);
  for (const int iNote : {64, 76}) {  // E4 E5: stems up, the beam rising
    const boost::shared_ptr<QvNote> spNote = boost::make_shared<QvNote>(static_cast<qvNote>(iNote));
    spNote->Set_eNoteDuration(QV_NOTEDURATION_EIGHTH);
    spNote->Set_fBeat(QV_ITEMBEAT_TIME, m_vspNotes.empty() ? 0.0 : 0.5, false);
    spNote->Set_fBeat(QV_ITEMBEAT_DURATION, 0.5, false);
    m_spStaff->Add_spNote(spNote);
    m_vspNotes.push_back(spNote);
    spGroup->Add_spNoteRef(spNote, false);
  }
  spGroup->Gen_BeamStates();
  spGroup->Update_eBeamNumber_MAX_And_Segments();
  m_spStaff->Add_spNoteGroup(spGroup);
  m_spStaff->Update_StaffBarEntries();
  const auto Stems = [&]() {
    const QvSlide::qvNotationCellLayout layout = QvSlide::Lay_OutNotationCell(
        m_spScore, m_spCell, QV_INSTRUMENT_KEYBOARD, kScale, static_cast<float>(kHeight));
    const qvNotationCellFrame frame = Lay_OutNotationCellFrame(
        *m_spSlide, layout, m_spCell, m_spScore,
        {0.0f, 0.0f, float(kWidth), float(kHeight), QV_INSTRUMENT_KEYBOARD, QV_SLIDECELL_KEYBOARD_NOTATION, 0.0, false});
    std::vector<qvLaidBeamRun::Stem> vStems;
    EXPECT_EQ(frame.vStaves.size(), 1u);
    for (const QvSlide::qvStaffMusic& music : frame.vStaves)
      for (const QvSlide::qvStaffMusic::Group& group : music.vGroups)
        for (const qvLaidBeamRun& run : group.beam.vRuns)
          if (group.bBeam) vStems.insert(vStems.end(), run.vStems.begin(), run.vStems.end());
    return vStems;
  };
  const std::vector<qvLaidBeamRun::Stem> vStems = Stems();
  ASSERT_EQ(vStems.size(), 2u);
  const std::vector<qvLaidBeamRun::Stem> vAgain = Stems();
  ASSERT_EQ(vAgain.size(), 2u);
  for (std::size_t zi = 0; zi < 2; ++zi) {
    EXPECT_EQ(vAgain[zi].x, vStems[zi].x);
    EXPECT_EQ(vAgain[zi].yFrom, vStems[zi].yFrom);
    EXPECT_EQ(vAgain[zi].yTo, vStems[zi].yTo);
  }
  EXPECT_GT(vStems[1].yTo, vStems[0].yTo) << "the beam rises with the notes";
  const std::vector<std::vector<int>> vvBlue = Frame();
  for (const qvLaidBeamRun::Stem& stem : vStems) {
    SCOPED_TRACE(stem.x);
    // The topmost white ink in the stem's columns: the stem and the beam's edge over it.
    int yInkTop = -1;
    const int xStem = static_cast<int>(std::floor(stem.x));
    for (int x = std::max(0, xStem - 1); x <= std::min(kWidth - 1, xStem + 1); ++x)
      for (int y = static_cast<int>(stem.yFrom) + 2; y < kHeight; ++y)
        if (vvBlue[y][x] > 200) yInkTop = std::max(yInkTop, y);
    EXPECT_NEAR(static_cast<float>(yInkTop) + 0.5f, stem.yTo, 1.5f);
    const int yMiddle = static_cast<int>(0.5f * (stem.yFrom + stem.yTo));
    EXPECT_GT(std::max({vvBlue[yMiddle][std::max(0, xStem - 1)], vvBlue[yMiddle][xStem],
                        vvBlue[yMiddle][std::min(kWidth - 1, xStem + 1)]}),
              200)
        << "the stem is drawn between its head and the beam";
  }
  m_spStaff->Del_spNoteGroup(spGroup);
}

TEST_F(QvNotationDrawTest, OnlyAGroupOfTwoStavesOrMoreGetsItsBrace) {
  // The stand-in skin fills the brace's column with the ink it is given: the staves' white ink
  // left of the staves, in the room the cell's box leaves on its left.
  const auto Draw = [&]() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    m_spSlide->DrawSlideCell_GL(40.0f, 0.0f, float(kWidth), float(kHeight), QV_INSTRUMENT_KEYBOARD, true,
                                QV_SLIDECELL_KEYBOARD_NOTATION, 300.0f, m_spCell);
  };
  // The leftmost column of white ink, and how many white pixels lie left of the column given.
  const auto WhiteLeftOf = [&](int xLimit, int* pxLeftmost) {
    int n = 0;
    *pxLeftmost = kWidth;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        unsigned char rgba[4];
        ReadPixel(x, y, rgba);
        if (rgba[0] < 250 || rgba[1] < 250 || rgba[2] < 250) continue;
        *pxLeftmost = std::min(*pxLeftmost, x);
        if (x < xLimit) ++n;
      }
    return n;
  };
  Draw();
  int xOne = 0;
  WhiteLeftOf(0, &xOne);
  ASSERT_LT(xOne, kWidth) << "the staff's ink";
  const boost::shared_ptr<QvStaffGroup> spGroup = m_spScore->Get_spStaffGroup(m_spScore->Get_ziActiveStaffGroup());
  ASSERT_TRUE(spGroup);
  const boost::shared_ptr<QvStaff> spBass = boost::make_shared<QvStaff>(QV_STAFF_BASS_CLEF);
  m_spScore->Add_spStaff(spBass);
  spGroup->Add_spStaffRef(spBass);
  Draw();
  int xTwo = 0;
  const int nBrace = WhiteLeftOf(xOne, &xTwo);
  EXPECT_NEAR(xOne - xTwo, 24, 1) << "a brace 24 units wide left of the staves";
  EXPECT_GT(nBrace, 24 * 20 * 2) << "along both staves";
}

// ---- Signs, rests, ties, tuplets and the stem fix ----

namespace {

// A head's box as the drawing recorded it (canvas units are pixels here).
struct qvHead {
  float x1, x2, y1, y2;
  float Cx() const { return 0.5f * (x1 + x2); }
  float Cy() const { return 0.5f * (y1 + y2); }
  float V() const { return y2 - y1; }
};

qvHead HeadOf(const boost::shared_ptr<QvNote>& spNote) {
  const QvBBox* pBox = spNote->Get_pbbox(QV_ITEMBBOX_NOTE);
  return {float(pBox->m_fXMin), float(pBox->m_fXMax), float(pBox->m_fYMin), float(pBox->m_fYMax)};
}

// The box of the full-strength ink one frame has and another lacks (staff and bar lines are drawn
// at half strength and never count).
struct qvInk {
  int n = 0, x1 = 1 << 20, x2 = -1, y1 = 1 << 20, y2 = -1;
  void Add(int x, int y) {
    ++n;
    x1 = std::min(x1, x), x2 = std::max(x2, x), y1 = std::min(y1, y), y2 = std::max(y2, y);
  }
};

qvInk AddedInk(const std::vector<std::vector<int>>& vvWith, const std::vector<std::vector<int>>& vvWithout,
               float x1 = -1e9f, float x2 = 1e9f, int iThreshold = 200) {
  qvInk ink;
  for (int y = 0; y < QvGLTest::kHeight; ++y)
    for (int x = 0; x < QvGLTest::kWidth; ++x)
      if (x >= x1 && x <= x2 && vvWith[y][x] > iThreshold && vvWithout[y][x] <= iThreshold) ink.Add(x, y);
  return ink;
}

// Records the texts drawn, to find a tuplet's number; draws nothing, as the stand-in does.
class TextRecordingHost : public QvGeoDrawHost {
public:
  void DrawText_GL(const std::wstring& wszText, double x, double y, const double* rgb, float, float) override {
    m_vTexts.push_back({wszText, x, y, rgb ? rgb[0] : -1.0, rgb ? rgb[1] : -1.0, rgb ? rgb[2] : -1.0});
  }
  float Get_fStringWidth(const std::wstring&, float) override { return 0.0f; }
  struct qvText {
    std::wstring wsz;
    double x, y;
    double r = -1, g = -1, b = -1;
  };
  std::vector<qvText> m_vTexts;
};

class QvNotationMarksTest : public QvNotationDrawTest {
protected:
  void SetUp() override {
    QvNotationDrawTest::SetUp();
    m_spScore->m_nMeasureSize = 0;  // narrow bars: two of them in the frame
    // A song of two bars.
    QvItem::DeleteAll(m_spSlide->Get_pvspItems(QV_SLIDEROOT_SECTION), true);
    const boost::shared_ptr<QvSection> spSection = boost::make_shared<QvSection>(QV_SECTION_VERSE, 1);
    for (int zi = 0; zi < 2; ++zi) spSection->Add(boost::make_shared<QvChange>());
    m_spSlide->Add(spSection, false);
    QvLibrary::Get_spLibrary()->Update_fBeatBox();
    m_vvEmpty = Laid();
  }
  boost::shared_ptr<QvNote> AddNote(int iNote, qvNoteDuration eDuration, double fTime, bool bRest = false) {
    const boost::shared_ptr<QvNote> spNote = boost::make_shared<QvNote>(static_cast<qvNote>(iNote));
    spNote->Set_eNoteDuration(eDuration);
    if (bRest) spNote->Set_eSymbolType(QV_SYMBOLTYPE_REST);
    spNote->Set_fBeat(QV_ITEMBEAT_TIME, fTime, false);
    spNote->Set_fBeat(QV_ITEMBEAT_DURATION, 1.0, false);
    m_spStaff->Add_spNote(spNote);
    m_vspNotes.push_back(spNote);
    return spNote;
  }
  void ClearNotes() {
    for (const boost::shared_ptr<QvNoteGroup>& spGroup : m_vspGroups) m_spStaff->Del_spNoteGroup(spGroup);
    m_vspGroups.clear();
    for (const boost::shared_ptr<QvNote>& spNote : m_vspNotes) m_spStaff->Del_spNote(spNote);
    m_vspNotes.clear();
  }
  boost::shared_ptr<QvNoteGroup> Group(qvNoteGroup eKind, const std::vector<boost::shared_ptr<QvNote>>& vspNotes,
                                       qvStemDirection eStem) {
    const boost::shared_ptr<QvNoteGroup> spGroup = boost::make_shared<QvNoteGroup>(eKind);
    for (const boost::shared_ptr<QvNote>& spNote : vspNotes) spGroup->Add_spNoteRef(spNote, false);
    spGroup->Set_eStemDirection(eStem);
    m_spStaff->Add_spNoteGroup(spGroup);
    m_vspGroups.push_back(spGroup);
    return spGroup;
  }
  std::vector<std::vector<int>> Laid(float fScale = kScale) {
    m_spStaff->Update_StaffBarEntries();
    return Frame(fScale);
  }
  // Key signatures by their accidentals, found by the circle of fifths.
  static qvKeySignature Key(int nAccidentals, qvAccidental eKind) {
    for (int zi = 0; zi < QV_KEYSIGNATURE_COUNT; ++zi) {
      qvAccidental e = QV_ACCIDENTAL_NONE;
      const int n = QvMusicUtils::Get_KeySignature_nAccidentals(static_cast<qvKeySignature>(zi), &e);
      if (n == nAccidentals && (n == 0 || e == eKind)) return static_cast<qvKeySignature>(zi);
    }
    return static_cast<qvKeySignature>(0);
  }
  std::vector<boost::shared_ptr<QvNoteGroup>> m_vspGroups;
  std::vector<std::vector<int>> m_vvEmpty;  // the bare staff
};

}  // namespace

// Engraving's rule, seen on the staff: a sign holds on its line to the end of the bar, the key
// signature where none was written; a rest takes no sign and leaves the bar's signs alone.
TEST_F(QvNotationMarksTest, ANoteShowsTheSignItsBarStillNeedsLeftOfItsHead) {
  struct qvCase {
    const char* szWhat;
    int nAccidentals;
    qvAccidental eKind;
    std::vector<int> vnBar1, vnBar2;  // 0 a rest (with the pitch F#4, which must not matter)
    std::vector<bool> vbSign;         // per note of both bars, in order
  } const kCases[] = {
      {"C major: F#4 twice in a bar, again in the next", 0, QV_ACCIDENTAL_SHARP, {66, 66}, {66}, {true, false, true}},
      {"C major: F#4 then F4 takes a natural", 0, QV_ACCIDENTAL_SHARP, {66, 65}, {}, {true, true}},
      {"G major: F#4 is in the key, F4 is not", 1, QV_ACCIDENTAL_SHARP, {66, 65, 66}, {}, {false, true, true}},
      {"F major: Bb4 is in the key, B4 takes a natural", 1, QV_ACCIDENTAL_FLAT, {70, 71}, {70}, {false, true, false}},
      {"C major: a rest before F#4", 0, QV_ACCIDENTAL_SHARP, {0, 66}, {}, {false, true}},
  };
  for (const qvCase& c : kCases) {
    SCOPED_TRACE(c.szWhat);
    ClearNotes();
    const qvKeySignature eKey = Key(c.nAccidentals, c.eKind);
    ASSERT_TRUE(c.nAccidentals == 0 || eKey != 0);
    m_spScore->Set_eKeySignature(eKey);
    // Each bar's notes are seen against the frame without them: the first bar against nothing,
    // the second against the first alone (a bar's places do not depend on the other bar's notes).
    std::vector<boost::shared_ptr<QvNote>> vspOrder;
    std::vector<std::vector<int>> vvBefore = m_vvEmpty, vvFrame;
    std::vector<std::vector<std::vector<int>>> vvvBaseline;
    for (int ziBar = 0; ziBar < 2; ++ziBar) {
      const std::vector<int>& vn = ziBar == 0 ? c.vnBar1 : c.vnBar2;
      for (std::size_t zi = 0; zi < vn.size(); ++zi) {
        vspOrder.push_back(AddNote(vn[zi] ? vn[zi] : 66, QV_NOTEDURATION_QUARTER, 4.0 * ziBar + zi, vn[zi] == 0));
        vvvBaseline.push_back(vvBefore);
      }
      vvBefore = vvFrame = Laid();
    }
    for (std::size_t zi = 0; zi < vspOrder.size(); ++zi) {
      SCOPED_TRACE(zi);
      const qvHead h = HeadOf(vspOrder[zi]);
      // The sign's column: a line spacing left of the head's centre and a little more than its width.
      const qvInk ink = AddedInk(vvFrame, vvvBaseline[zi], h.Cx() - 1.9f * h.V(), h.Cx() - 0.8f * h.V());
      EXPECT_EQ(ink.n > 4, c.vbSign[zi]) << ink.n << " pixels left of the head";
      if (ink.n > 4) {
        EXPECT_LE(ink.y1, h.Cy() + 0.5f) << "the sign reaches below the note's middle";
        EXPECT_GE(ink.y2, h.Cy() - 0.5f) << "and above it";
      }
    }
  }
  m_spScore->Set_eKeySignature(static_cast<qvKeySignature>(0));
}

// The staff's layout keeps each note's sign: a key changed under notes already drawn still gives
// them the new key's signs. G major sharpens F only, so C#5 takes its sharp; D major sharpens C
// too, so the same C#5 takes none. Both keys are of sharps, so the notes keep their places.
TEST_F(QvNotationMarksTest, AKeyChangedUnderDrawnNotesGivesThemTheNewKeysSigns) {
  const boost::shared_ptr<QvNote> spNote = AddNote(73, QV_NOTEDURATION_QUARTER, 0.0);
  const auto SignPixels = [&](int nSharps) {
    m_spScore->Set_eKeySignature(Key(nSharps, QV_ACCIDENTAL_SHARP));
    const std::vector<std::vector<int>> vvFrame = Laid();
    const qvHead h = HeadOf(spNote);
    return AddedInk(vvFrame, m_vvEmpty, h.Cx() - 1.9f * h.V(), h.Cx() - 0.8f * h.V()).n;
  };
  EXPECT_GT(SignPixels(1), 4) << "G major: C#5 takes its sharp";
  EXPECT_LE(SignPixels(2), 4) << "D major: C#5 is in the key";
  EXPECT_GT(SignPixels(1), 4) << "G major again";
  m_spScore->Set_eKeySignature(static_cast<qvKeySignature>(0));
}

// A staff of a key of its own (a piano hand written in another key than the score's) draws that
// key's signs after its clef, not the score's, and gives its notes that key's signs: the score in
// C major, the staff in D major draws two sharps, in E-flat major three flats, one spacing apart;
// C#5 then takes no sign in D major and its sharp again once the staff shows the score's key.
TEST_F(QvNotationMarksTest, AStaffOfAKeyOfItsOwnDrawsThatKeysSignsAndGivesItsNotesThem) {
  m_spScore->Set_eKeySignature(static_cast<qvKeySignature>(0));
  m_spScore->m_bShowKeySignature = true;
  const std::vector<std::vector<int>> vvScoreKey = Laid();
  float s = 0.0f;
  QvSlide::Get_fStaffHeaderCx(m_spScore, kScale, 1.0f, s);
  const auto HeaderInk = [&](int nAccidentals, qvAccidental eKind) {
    m_spStaff->Set_iOwnKeySignature(Key(nAccidentals, eKind));
    const qvInk ink = AddedInk(Laid(), vvScoreKey);
    m_spStaff->Set_iOwnKeySignature(-1);
    return ink;
  };
  const qvInk sharps = HeaderInk(2, QV_ACCIDENTAL_SHARP), flats = HeaderInk(3, QV_ACCIDENTAL_FLAT);
  ASSERT_GT(sharps.n, 20) << "two sharps drawn";
  ASSERT_GT(flats.n, 20) << "three flats drawn";
  EXPECT_NEAR(flats.x2 - flats.x1 - (sharps.x2 - sharps.x1), s, 0.5f * s) << "a third sign, one spacing further";
  EXPECT_EQ(m_spScore->Get_eKeySignature(), 0) << "the score keeps its key";

  m_spScore->m_bShowKeySignature = false;
  const boost::shared_ptr<QvNote> spNote = AddNote(73, QV_NOTEDURATION_QUARTER, 0.0);
  const auto SignPixels = [&](int iOwnKey) {
    m_spStaff->Set_iOwnKeySignature(iOwnKey);
    const std::vector<std::vector<int>> vvFrame = Laid();
    const qvHead h = HeadOf(spNote);
    return AddedInk(vvFrame, m_vvEmpty, h.Cx() - 1.9f * h.V(), h.Cx() - 0.8f * h.V()).n;
  };
  EXPECT_LE(SignPixels(Key(2, QV_ACCIDENTAL_SHARP)), 4) << "D major: C#5 is in the staff's key";
  EXPECT_GT(SignPixels(-1), 4) << "the score's C major: C#5 takes its sharp";
}

// A key signature's signs stand on the lines and spaces the circle of fifths gives them, one a
// line spacing after the other from half a line spacing after the clef: D major sharpens F5 (the
// top line) and C5 (the third space); E flat major flattens B4 (the middle line), E5 (the fourth
// space) and A4 (the second space).
TEST_F(QvNotationMarksTest, AKeySignatureSignsTheNotesOfItsKey) {
  const std::vector<float> vfRows = LineRows();
  const float V = vfRows[1] - vfRows[0];
  struct qvCase {
    int nAccidentals;
    qvAccidental eKind;
    std::vector<float> vfRowsOfSigns;
  } const kCases[] = {{2, QV_ACCIDENTAL_SHARP, {vfRows[4], vfRows[2] + 0.5f * V}},
                      {3, QV_ACCIDENTAL_FLAT, {vfRows[2], vfRows[3] + 0.5f * V, vfRows[1] + 0.5f * V}}};
  for (const qvCase& c : kCases) {
    SCOPED_TRACE(c.nAccidentals);
    m_spScore->Set_eKeySignature(Key(c.nAccidentals, c.eKind));
    m_spScore->m_bShowKeySignature = false;
    const std::vector<std::vector<int>> vvPlain = Laid();
    m_spScore->m_bShowKeySignature = true;
    const std::vector<std::vector<int>> vvKey = Laid();
    float s = 0.0f;
    const float fHeader = QvSlide::Get_fStaffHeaderCx(m_spScore, kScale, 1.0f, s);
    const qvInk all = AddedInk(vvKey, vvPlain, 0.0f, fHeader);
    EXPECT_GT(all.n, 0);
    for (std::size_t zi = 0; zi < c.vfRowsOfSigns.size(); ++zi) {
      SCOPED_TRACE(zi);
      const float x = 4.5f * V + V * zi;
      const qvInk ink = AddedInk(vvKey, vvPlain, x - 0.3f * V, x + 0.3f * V);
      ASSERT_GT(ink.n, 4);
      const float y = c.vfRowsOfSigns[zi];
      if (c.eKind == QV_ACCIDENTAL_SHARP) {
        EXPECT_NEAR(0.5f * (ink.y1 + ink.y2), y, 0.3f * V + 1.0f);
      } else {
        EXPECT_NEAR(ink.y1, y - 0.5f * V, 0.2f * V + 1.0f) << "the bowl sits on its note";
      }
    }
    EXPECT_EQ(AddedInk(vvKey, vvPlain, 4.5f * V + V * c.vfRowsOfSigns.size() - 0.3f * V, fHeader - 0.3f * V).n, 0)
        << "no more signs than the key has";
  }
  m_spScore->Set_eKeySignature(static_cast<qvKeySignature>(0));
  m_spScore->m_bShowKeySignature = false;
}

// The three signs keep their shapes: a flat's stem rises well above its note and its bowl stops
// just under it; a sharp and a natural stand across the note as far above as below.
TEST_F(QvNotationMarksTest, FlatsRiseAboveTheirNoteWhereSharpsAndNaturalsCrossIt) {
  m_spScore->Set_eKeySignature(Key(1, QV_ACCIDENTAL_FLAT));  // F major: Ab4 flat (66 is F#4 there), B4 natural
  struct qvCase {
    int iNote;
    bool bFlat;
  } const kCases[] = {{68, true}, {71, false}};
  for (const qvCase& c : kCases) {
    SCOPED_TRACE(c.iNote);
    ClearNotes();
    const boost::shared_ptr<QvNote> spNote = AddNote(c.iNote, QV_NOTEDURATION_WHOLE, 0.0);
    const std::vector<std::vector<int>> vvFrame = Laid();
    const qvHead h = HeadOf(spNote);
    const qvInk ink = AddedInk(vvFrame, m_vvEmpty, h.Cx() - 2.0f * h.V(), h.Cx() - 0.8f * h.V());
    ASSERT_GT(ink.n, 4);
    const float fAbove = ink.y2 - h.Cy(), fBelow = h.Cy() - ink.y1;
    if (c.bFlat) {
      EXPECT_GT(fAbove, 1.5f * h.V());
      EXPECT_LT(fBelow, 0.8f * h.V());
    } else {
      EXPECT_NEAR(fAbove, fBelow, 0.3f * h.V() + 1.0f);
    }
  }
  m_spScore->Set_eKeySignature(static_cast<qvKeySignature>(0));
}

// Rests stand by the staff's lines whatever pitch their entry holds: a whole rest hangs from the
// fourth line, a half rest sits on the third, the others stay inside the staff; none draws a
// ledger line or a head at its pitch, and a dotted one shows its dot right of it.
TEST_F(QvNotationMarksTest, ARestStandsByTheStaffLinesWhateverItsPitch) {
  const std::vector<float> vfRows = LineRows();
  const float V = vfRows[1] - vfRows[0];
  const std::vector<std::vector<int>>& vvEmpty = m_vvEmpty;
  struct qvCase {
    qvNoteDuration eDuration;
    float fLow, fHigh;  // the ink's rows
  } const kCases[] = {
      {QV_NOTEDURATION_WHOLE, vfRows[3] - 0.5f * V, vfRows[3]},
      {QV_NOTEDURATION_HALF, vfRows[2], vfRows[2] + 0.5f * V},
      {QV_NOTEDURATION_QUARTER, vfRows[0], vfRows[4]},
      {QV_NOTEDURATION_EIGHTH, vfRows[0], vfRows[4]},
      {QV_NOTEDURATION_SIXTEENTH, vfRows[0], vfRows[4]},
      {QV_NOTEDURATION_DOTTED_QUARTER, vfRows[0], vfRows[4]},
  };
  for (const qvCase& c : kCases)
    for (const int iPitch : {40, 96}) {
      SCOPED_TRACE(testing::Message() << c.eDuration << " at pitch " << iPitch);
      ClearNotes();
      const boost::shared_ptr<QvNote> spRest = AddNote(iPitch, c.eDuration, 0.0, true);
      ASSERT_EQ(spRest->Get_eSymbolType(), QV_SYMBOLTYPE_REST);
      const std::vector<std::vector<int>> vvRest = Laid();
      const qvHead h = HeadOf(spRest);
      const qvInk ink = AddedInk(vvRest, vvEmpty, h.x1 - 0.5f * V, h.x2);
      ASSERT_GT(ink.n, 3);
      EXPECT_GE(ink.y1, c.fLow - 1.5f);
      EXPECT_LE(ink.y2, c.fHigh + 1.5f);
      // Nothing else anywhere, ledger lines (half strength) included, but the dot of a dotted rest.
      const qvInk all = AddedInk(vvRest, vvEmpty, -1e9f, 1e9f, 40);
      const qvInk dot = AddedInk(vvRest, vvEmpty, h.x2 + 0.2f * V, h.x2 + 0.8f * V);
      const bool bDotted = c.eDuration == QV_NOTEDURATION_DOTTED_QUARTER;
      EXPECT_EQ(dot.n > 0, bDotted);
      if (bDotted) {
        EXPECT_NEAR(0.5f * (dot.y1 + dot.y2), vfRows[2] + 0.5f * V, 1.5f) << "in the third space";
      }
      EXPECT_GE(all.y1, vfRows[0] - 1.5f);
      EXPECT_LE(all.y2, vfRows[4] + 1.5f);
    }
}

// A dotted note's dot stands right of its head in a space: the head's own, or the one above
// when the head sits on a line; an undotted note has none.
TEST_F(QvNotationMarksTest, ADottedNoteShowsItsDotInASpace) {
  const std::vector<float> vfRows = LineRows();
  const float V = vfRows[1] - vfRows[0];
  struct qvCase {
    int iNote;
    qvNoteDuration eDuration;
    float fDotRow;  // negative: no dot
  } const kCases[] = {{67, QV_NOTEDURATION_DOTTED_HALF, vfRows[1] + 0.5f * V},      // G4 on the second line
                      {69, QV_NOTEDURATION_DOTTED_QUARTER, vfRows[1] + 0.5f * V},   // A4 in the second space
                      {77, QV_NOTEDURATION_DOTTED_EIGHTH, vfRows[4] + 0.5f * V},    // F5 on the top line
                      {69, QV_NOTEDURATION_QUARTER, -1.0f}};
  for (const qvCase& c : kCases) {
    SCOPED_TRACE(c.iNote);
    ClearNotes();
    const boost::shared_ptr<QvNote> spNote = AddNote(c.iNote, c.eDuration, 0.0);
    const std::vector<std::vector<int>> vvFrame = Laid();
    const qvHead h = HeadOf(spNote);
    const qvInk dot = AddedInk(vvFrame, m_vvEmpty, h.x2 + 0.35f * V, h.x2 + 1.0f * V);
    if (c.fDotRow < 0.0f) {
      EXPECT_EQ(dot.n, 0);
      continue;
    }
    ASSERT_GT(dot.n, 0);
    EXPECT_NEAR(0.5f * (dot.y1 + dot.y2), c.fDotRow, 1.5f);
  }
}

// A tie joins the centres of its two heads across the bar line, under them for stems up and over
// them for stems down, never touching them.
TEST_F(QvNotationMarksTest, ATieRunsFromHeadCentreToHeadCentreUnderOrOverThem) {
  for (const qvStemDirection eStem : {QV_STEMDIRECTION_UP, QV_STEMDIRECTION_DOWN}) {
    SCOPED_TRACE(eStem);
    ClearNotes();
    const boost::shared_ptr<QvNote> spFirst = AddNote(67, QV_NOTEDURATION_WHOLE, 0.0);
    const boost::shared_ptr<QvNote> spLast = AddNote(67, QV_NOTEDURATION_WHOLE, 4.0);
    const std::vector<std::vector<int>> vvPlain = Laid();
    ASSERT_GE(m_spStaff->Get_nTotalBarEntries(), 2u);
    Group(QV_NOTEGROUP_TIE_SLUR_01, {spFirst, spLast}, eStem);
    const std::vector<std::vector<int>> vvTied = Laid();
    const qvHead F = HeadOf(spFirst), L = HeadOf(spLast);
    ASSERT_LT(F.Cx() + 2.0f * F.V(), L.Cx()) << "the two heads stand apart";
    const qvInk ink = AddedInk(vvTied, vvPlain);
    ASSERT_GT(ink.n, 10);
    EXPECT_NEAR(ink.x1, F.Cx(), 2.0f);
    EXPECT_NEAR(ink.x2, L.Cx(), 2.0f);
    if (eStem == QV_STEMDIRECTION_UP) {
      EXPECT_LT(ink.y2, F.y1);
      EXPECT_GT(ink.y1, F.y1 - 1.5f * F.V());
    } else {
      EXPECT_GT(ink.y1, F.y2);
      EXPECT_LT(ink.y2, F.y2 + 1.5f * F.V());
    }
  }
}

// On a tablature a tie joins its two fret numbers the same way, under them for stems up.
TEST_F(QvNotationMarksTest, ATablatureTieRunsUnderItsFretNumbers) {
  const boost::shared_ptr<QvStaffGroup> spGroup = m_spScore->Get_spStaffGroup(m_spScore->Get_ziActiveStaffGroup());
  ASSERT_TRUE(spGroup);
  const boost::shared_ptr<QvStaff> spTab = boost::make_shared<QvStaff>(QV_STAFF_6_STRING_GUITAR_TAB);
  m_spScore->Add_spStaff(spTab);
  spGroup->Add_spStaffRef(spTab);
  std::vector<boost::shared_ptr<QvNote>> vspNotes;
  for (const double fTime : {0.0, 4.0}) {
    const boost::shared_ptr<QvNote> spNote = boost::make_shared<QvNote>(static_cast<qvNote>(67));
    spNote->Set_ziString(2);
    spNote->Set_ziFret(5);
    spNote->Set_eNoteDuration(QV_NOTEDURATION_WHOLE);
    spNote->Set_fBeat(QV_ITEMBEAT_TIME, fTime, false);
    spNote->Set_fBeat(QV_ITEMBEAT_DURATION, 4.0, false);
    spTab->Add_spNote(spNote);
    vspNotes.push_back(spNote);
  }
  spTab->Update_StaffBarEntries();
  const std::vector<std::vector<int>> vvPlain = Frame();
  const boost::shared_ptr<QvNoteGroup> spTie = boost::make_shared<QvNoteGroup>(QV_NOTEGROUP_TIE_SLUR_01);
  for (const boost::shared_ptr<QvNote>& spNote : vspNotes) spTie->Add_spNoteRef(spNote, false);
  spTie->Set_eStemDirection(QV_STEMDIRECTION_UP);
  spTab->Add_spNoteGroup(spTie);
  spTab->Update_StaffBarEntries();
  const std::vector<std::vector<int>> vvTied = Frame();
  const qvHead F = HeadOf(vspNotes[0]), L = HeadOf(vspNotes[1]);
  const qvInk ink = AddedInk(vvTied, vvPlain);
  ASSERT_GT(ink.n, 10);
  EXPECT_NEAR(ink.x1, F.Cx(), 2.0f);
  EXPECT_NEAR(ink.x2, L.Cx(), 2.0f);
  EXPECT_LT(ink.y2, F.y1);
  spTab->Del_spNoteGroup(spTie);
}

// A tie from a bar that has scrolled out of the cell into one still in it is drawn all the same,
// up to the head it ends on.
TEST_F(QvNotationMarksTest, ATieFromABarOutOfTheCellStillReachesItsHead) {
  m_spScore->m_nMeasureSize = 4;  // bars wider than the frame: the played position scrolls them
  const boost::shared_ptr<QvNote> spFirst = AddNote(67, QV_NOTEDURATION_WHOLE, 0.0);
  for (const double fTime : {4.0, 6.0, 7.0}) AddNote(67, QV_NOTEDURATION_HALF, fTime);
  const boost::shared_ptr<QvNote> spLast = m_vspNotes[2];  // the middle of the second bar
  QvScopedValue played(QvSoundIO::Get_spSoundIO()->m_fPlayed, 0.7);
  const std::vector<std::vector<int>> vvPlain = Laid();
  spFirst->Get_pbbox(QV_ITEMBBOX_NOTE)->m_bEmpty = true;
  Group(QV_NOTEGROUP_TIE_SLUR_01, {spFirst, spLast}, QV_STEMDIRECTION_UP);
  const std::vector<std::vector<int>> vvTied = Laid();
  ASSERT_TRUE(spFirst->Get_pbbox(QV_ITEMBBOX_NOTE)->m_bEmpty) << "the first bar is out of the cell";
  const qvHead L = HeadOf(spLast);
  ASSERT_GT(L.Cx(), 10.0f);
  ASSERT_LT(L.Cx(), kWidth - 10.0f);
  const qvInk ink = AddedInk(vvTied, vvPlain);
  ASSERT_GT(ink.n, 10);
  // The clef stays at the cell's left while the music scrolls behind it: the tie comes out from
  // behind the clef, and is not drawn over it.
  float s = 0.0f;
  const float fClef = QvSlide::Get_fStaffHeaderCx(m_spScore, kScale, 1.0f, s);
  EXPECT_NEAR(ink.x1, fClef, 1.5f) << "from behind the clef";
  EXPECT_NEAR(ink.x2, L.Cx(), 2.0f);
  EXPECT_LT(ink.y2, L.y1);
}

// A score wider than its cell, scrolled to a later bar, keeps each staff's clef and key signature
// at the cell's left, as a score shows them at every system's start: those columns are drawn as at
// the song's start, with the music that passed under them hidden behind them, not drawn over them.
TEST_F(QvNotationMarksTest, AScrolledScoreKeepsEveryStaffsClefAtTheCellsLeft) {
  m_spScore->m_nMeasureSize = 4;  // bars wider than the frame: the played position scrolls them
  m_spScore->m_bShowKeySignature = true;
  m_spScore->Set_eKeySignature(Key(2, QV_ACCIDENTAL_SHARP));
  m_spScore->m_bShowTimeSignature = true;
  const boost::shared_ptr<QvStaffGroup> spGroup = m_spScore->Get_spStaffGroup(m_spScore->Get_ziActiveStaffGroup());
  ASSERT_TRUE(spGroup);
  const boost::shared_ptr<QvStaff> spBass = boost::make_shared<QvStaff>(QV_STAFF_BASS_CLEF);
  m_spScore->Add_spStaff(spBass);
  spGroup->Add_spStaffRef(spBass);
  // A quarter on every beat of both bars, on both staves.
  std::vector<boost::shared_ptr<QvNote>> vspBass;
  for (int ziBeat = 0; ziBeat < 8; ++ziBeat) {
    AddNote(67, QV_NOTEDURATION_QUARTER, ziBeat);
    const boost::shared_ptr<QvNote> spNote = boost::make_shared<QvNote>(static_cast<qvNote>(48));
    spNote->Set_eNoteDuration(QV_NOTEDURATION_QUARTER);
    spNote->Set_fBeat(QV_ITEMBEAT_TIME, ziBeat, false);
    spNote->Set_fBeat(QV_ITEMBEAT_DURATION, 1.0, false);
    spBass->Add_spNote(spNote);
    vspBass.push_back(spNote);
  }
  spBass->Update_StaffBarEntries();
  float s = 0.0f, fClefAndKey = 0.0f;
  QvSlide::Get_fStaffHeaderCx(m_spScore, kScale, 1.0f, s, &fClefAndKey);
  ASSERT_GT(fClefAndKey, 20.0f);
  ASSERT_LT(fClefAndKey, 0.75f * kWidth);
  const std::vector<std::vector<int>> vvStart = Laid();
  std::vector<std::vector<int>> vvLater;
  {
    QvScopedValue played(QvSoundIO::Get_spSoundIO()->m_fPlayed, 0.7);
    vvLater = Laid();
  }
  // The clef's ink, staff by staff (the treble above the frame's middle, the bass below), and every
  // column of the held header as at the start.
  int anInk[2] = {0, 0}, nDiffer = 0, nMusicRight = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < int(fClefAndKey) - 1; ++x) {
      if (vvLater[y][x] > 200) ++anInk[y < kHeight / 2 ? 1 : 0];
      if (std::abs(vvLater[y][x] - vvStart[y][x]) > 40) ++nDiffer;
    }
    for (int x = int(fClefAndKey) + 2; x < kWidth; ++x)
      if (vvLater[y][x] > 200) ++nMusicRight;
  }
  EXPECT_GT(anInk[0], 100) << "the treble clef and its sharps";
  EXPECT_GT(anInk[1], 100) << "the bass clef and its sharps";
  EXPECT_LT(nDiffer, 8) << "nothing drawn over the held clef and key";
  EXPECT_GT(nMusicRight, 100) << "the later bar's notes right of them";
  for (const boost::shared_ptr<QvNote>& spNote : vspBass) spBass->Del_spNote(spNote);
}

// A rest filling its bar stands in the bar's middle, as engravers and MuseScore centre a bar's
// rest; a rest of one beat at the bar's start stays there, and one lasting the bar beside a note
// keeps its beat.
TEST_F(QvNotationMarksTest, ARestFillingItsBarStandsInTheBarsMiddle) {
  float s = 0.0f;
  const float fHeader = QvSlide::Get_fStaffHeaderCx(m_spScore, kScale, 1.0f, s);
  const float fBar = QvMusicUtils::Get_fMeasureSize_t(static_cast<qvMeasureSize>(m_spScore->m_nMeasureSize)) * kScale;
  struct qvCase {
    const char* pszName;
    double fDuration;
    bool bWithNote;
    float fExpectedX;  // the rest's middle, from the bar line
  };
  const qvCase aCases[] = {
      {"a whole bar", 4.0, false, 0.5f * fBar},
      {"one beat", 1.0, false, s},
      {"a whole bar beside a note", 4.0, true, s},
  };
  for (const qvCase& c : aCases) {
    SCOPED_TRACE(c.pszName);
    ClearNotes();
    const boost::shared_ptr<QvNote> spRest = AddNote(71, QV_NOTEDURATION_WHOLE, 0.0, true);
    spRest->Set_fBeat(QV_ITEMBEAT_DURATION, c.fDuration, false);
    if (c.bWithNote) AddNote(67, QV_NOTEDURATION_QUARTER, 2.0);
    const std::vector<std::vector<int>> vv = Laid();
    const qvHead h = HeadOf(spRest);
    EXPECT_NEAR(h.Cx() - fHeader, c.fExpectedX, 1.0f);
    // Its ink, between the bar lines, centred where its box is.
    const qvInk ink = AddedInk(vv, m_vvEmpty, h.x1 - s, h.x2 + s);
    ASSERT_GT(ink.n, 10);
    EXPECT_NEAR(0.5f * (ink.x1 + ink.x2) - fHeader, c.fExpectedX, 0.5f * s);
  }
}

// A note changed in place while its bar is out of the cell shows its new pitch once the song
// scrolls it in: D5 on the fourth line, not the G4 it was laid out as, both its ink and the box
// the pick pass fills.
TEST_F(QvNotationMarksTest, ANoteChangedOutOfTheCellShowsItsNewPitchWhenScrolledIn) {
  m_spScore->m_nMeasureSize = 4;  // bars wider than the frame: the played position scrolls them
  AddNote(67, QV_NOTEDURATION_WHOLE, 0.0);
  for (const double fTime : {4.0, 6.0, 7.0}) AddNote(67, QV_NOTEDURATION_WHOLE, fTime);
  const boost::shared_ptr<QvNote> spLater = m_vspNotes[2];  // the middle of the second bar
  spLater->Get_pbbox(QV_ITEMBBOX_NOTE)->m_bEmpty = true;
  Laid();
  ASSERT_TRUE(spLater->Get_pbbox(QV_ITEMBBOX_NOTE)->m_bEmpty) << "the second bar is out of the cell";
  spLater->Set_eNote(static_cast<qvNote>(74));
  QvScopedValue played(QvSoundIO::Get_spSoundIO()->m_fPlayed, 0.7);
  const std::vector<std::vector<int>> vvScrolled = Frame();
  ASSERT_FALSE(spLater->Get_pbbox(QV_ITEMBBOX_NOTE)->m_bEmpty) << "the second bar is in the cell";
  const qvHead h = HeadOf(spLater);
  ASSERT_TRUE(h.x1 > 0.0f && h.x2 < kWidth) << "its head is in the frame";
  // The ink in the head's columns: where its head stands on the staff.
  const qvInk ink = AddedInk(vvScrolled, m_vvEmpty, h.x1, h.x2);
  ASSERT_GT(ink.n, 10) << "the head is drawn";
  const std::vector<float> vfRows = LineRows();
  EXPECT_NEAR(0.5f * (ink.y1 + ink.y2), vfRows[3], 0.25f * (vfRows[1] - vfRows[0]));
  EXPECT_NEAR(h.Cy(), vfRows[3], 0.25f * (vfRows[1] - vfRows[0]));
}

// A tuplet's bracket stands clear of its notes' stems, spans them from the first head's left to
// the last head's right, leaves its middle open for the number (the tuplet's: 3 in the time of 2,
// 5 in the time of 4); a group without a tuplet draws none.
TEST_F(QvNotationMarksTest, ATupletBracketClearsTheStemsAndShowsItsNumber) {
  struct qvCase {
    qvTuplet eTuplet;
    qvNoteDuration eDuration;
    int nNotes;
    const wchar_t* wszNumber;
  } const kCases[] = {{QV_TUPLET_3, QV_NOTEDURATION_EIGHTH, 3, L"3"},
                      {QV_TUPLET_5, QV_NOTEDURATION_SIXTEENTH, 5, L"5"},
                      {QV_TUPLET_NONE, QV_NOTEDURATION_EIGHTH, 3, nullptr}};
  for (const qvCase& c : kCases) {
    SCOPED_TRACE(c.nNotes);
    ClearNotes();
    std::vector<boost::shared_ptr<QvNote>> vspNotes;
    for (int zi = 0; zi < c.nNotes; ++zi)
      vspNotes.push_back(AddNote(69, c.eDuration, zi * 4.0 / (3.0 * c.nNotes)));  // A4: stems up
    const std::vector<std::vector<int>> vvPlain = Laid();
    Group(QV_NOTEGROUP_N_TUPLET, vspNotes, QV_STEMDIRECTION_UP)->Set_eTuplet(c.eTuplet);
    const boost::shared_ptr<TextRecordingHost> spHost = boost::make_shared<TextRecordingHost>();
    std::vector<std::vector<int>> vvTuplet;
    {
      QvScopedHost<QvGeoDrawHost> host(spHost);
      vvTuplet = Laid();
    }
    const qvHead F = HeadOf(vspNotes.front()), L = HeadOf(vspNotes.back());
    const qvInk ink = AddedInk(vvTuplet, vvPlain);
    std::vector<std::wstring> vwszNumbers;
    for (const TextRecordingHost::qvText& t : spHost->m_vTexts)
      if (t.wsz == L"3" || t.wsz == L"5") vwszNumbers.push_back(t.wsz);
    if (!c.wszNumber) {
      EXPECT_EQ(ink.n, 0);
      EXPECT_TRUE(vwszNumbers.empty());
      continue;
    }
    ASSERT_EQ(vwszNumbers.size(), 1u);
    EXPECT_EQ(vwszNumbers[0], c.wszNumber);
    ASSERT_GT(ink.n, 10);
    const float fStemEnd = F.Cy() + 3.5f * F.V();
    EXPECT_GT(ink.y1, fStemEnd) << "above the stems' ends";
    EXPECT_NEAR(ink.x1, F.x1, 1.5f);
    EXPECT_NEAR(ink.x2, L.x2, 1.5f);
    const float xMiddle = 0.5f * (F.x1 + L.x2);
    EXPECT_EQ(AddedInk(vvTuplet, vvPlain, xMiddle - 0.4f * F.V(), xMiddle + 0.4f * F.V()).n, 0) << "open in the middle";
  }
}

// Only a stem-down note right after a stem-up one in the same bar, standing where the stems would
// meet (within 1.0 of the previous note's right edge), moves, by half the width; the staff's
// drawing starts the rule afresh.
TEST_F(QvNotationMarksTest, AStemDownNoteMovesOffTheStemUpNoteBeforeIt) {
  const auto Note = [](qvStemDirection eStem) {
    const boost::shared_ptr<QvNote> spNote = boost::make_shared<QvNote>(static_cast<qvNote>(67));
    spNote->Set_eStemDirection(eStem);
    return spNote;
  };
  struct qvStep {
    unsigned ziBar;
    qvStemDirection eStem;
    float x, fExpected;
  };
  struct qvCase {
    const char* szWhat;
    std::vector<qvStep> vSteps;
  } const kCases[] = {
      {"down right after up", {{0, QV_STEMDIRECTION_UP, 100, 100}, {0, QV_STEMDIRECTION_DOWN, 110.5f, 115.5f}}},
      {"a second down stays", {{0, QV_STEMDIRECTION_UP, 100, 100}, {0, QV_STEMDIRECTION_DOWN, 110, 115}, {0, QV_STEMDIRECTION_DOWN, 125.5f, 125.5f}}},
      {"further than 1.0", {{0, QV_STEMDIRECTION_UP, 100, 100}, {0, QV_STEMDIRECTION_DOWN, 111.5f, 111.5f}}},
      {"up after up", {{0, QV_STEMDIRECTION_UP, 100, 100}, {0, QV_STEMDIRECTION_UP, 110, 110}}},
      {"another bar", {{0, QV_STEMDIRECTION_UP, 100, 100}, {1, QV_STEMDIRECTION_DOWN, 110, 110}}},
  };
  for (const qvCase& c : kCases) {
    SCOPED_TRACE(c.szWhat);
    QvSlide::Reset_OverlappingStaffStems();
    for (const qvStep& step : c.vSteps) {
      float x = step.x;
      QvSlide::FixOverlappingStaffStems(QV_STAFF_TREBLE_CLEF, step.ziBar, Note(step.eStem), 10.0f, x);
      EXPECT_FLOAT_EQ(x, step.fExpected);
    }
  }
  // A chord's member keeps its place: the chord's one stem is drawn for all of them.
  QvSlide::Reset_OverlappingStaffStems();
  float x = 100.0f;
  QvSlide::FixOverlappingStaffStems(QV_STAFF_TREBLE_CLEF, 0, Note(QV_STEMDIRECTION_UP), 10.0f, x);
  const boost::shared_ptr<QvNote> spMember = Note(QV_STEMDIRECTION_DOWN);
  const boost::shared_ptr<QvNoteGroup> spChord = boost::make_shared<QvNoteGroup>(QV_NOTEGROUP_CHORD);
  spChord->Add_spNoteRef(spMember, false);
  spChord->Add_spNoteRef(Note(QV_STEMDIRECTION_DOWN), false);
  x = 110.0f;
  QvSlide::FixOverlappingStaffStems(QV_STAFF_TREBLE_CLEF, 0, spMember, 10.0f, x);
  EXPECT_FLOAT_EQ(x, 110.0f);
  // The last note of one staff is forgotten by the next: a reset between them.
  x = -10.0f;
  QvSlide::FixOverlappingStaffStems(QV_STAFF_TREBLE_CLEF, 0, Note(QV_STEMDIRECTION_UP), 10.0f, x);
  QvSlide::Reset_OverlappingStaffStems();
  x = 0.5f;
  QvSlide::FixOverlappingStaffStems(QV_STAFF_TREBLE_CLEF, 0, Note(QV_STEMDIRECTION_DOWN), 10.0f, x);
  EXPECT_FLOAT_EQ(x, 0.5f);
}

// A time signature's numbers are written digit by digit in boxes half the staff high: the 12 of
// 12/8 takes two boxes and the 8 stands centred under them; the cursor moves past the wider
// number. Measuring, and the pick pass, write nothing but move the cursor as far.
TEST_F(QvNotationDrawTest, ATimeSignatureWritesEachDigitOfItsNumbers) {
  const auto Glyph = [](unsigned n) {
    return QvMusicUtils::Get_wszSonaraChar(QvMusicUtils::Get_eSonaraChar_NUMBER(n), true);
  };
  struct qvCase {
    qvTimeSignature eTime;
    std::vector<std::pair<std::wstring, float>> vUpper, vLower;  // glyph and its box's left x
    float fAdvance;
  } const kCases[] = {
      {QV_TIMESIGNATURE_12_8, {{Glyph(1), 40.0f}, {Glyph(2), 90.0f}}, {{Glyph(8), 65.0f}}, 100.0f},
      {QV_TIMESIGNATURE_4_4, {{Glyph(4), 40.0f}}, {{Glyph(4), 40.0f}}, 50.0f},
  };
  std::vector<float> vfLines = {100.0f, 125.0f, 150.0f, 175.0f, 200.0f};
  double afColor[4] = {1.0, 1.0, 1.0, 1.0};
  for (const qvCase& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.eTime));
    for (const int iMode : {0, 1, 2}) {  // drawn, measured, pick pass
      const boost::shared_ptr<TextRecordingHost> spHost = boost::make_shared<TextRecordingHost>();
      QvScopedHost<QvGeoDrawHost> host(spHost);
      QvScopedValue<int> pipe(QvItem::m_ePipeMode, iMode == 2 ? 1 : 0);
      float x = 40.0f;
      if (iMode == 1)
        x += QvSlide::Get_fTimeSignatureCx(100.0f, 200.0f, vfLines, 5.0f, c.eTime);
      else
        QvSlide::Draw_TIME_SIGNATURE(100.0f, 200.0f, vfLines, afColor, 5.0f, c.eTime, QV_STAFF_TREBLE_CLEF, x);
      EXPECT_FLOAT_EQ(x, 40.0f + c.fAdvance);
      if (iMode != 0) {
        EXPECT_TRUE(spHost->m_vTexts.empty());
        continue;
      }
      // The glyphs' baselines stand alike in their halves: the lower ones half the staff below.
      double yLowest = 1e9;
      for (const TextRecordingHost::qvText& t : spHost->m_vTexts) yLowest = std::min(yLowest, t.y);
      std::vector<std::pair<std::wstring, float>> vUpper, vLower;
      for (const TextRecordingHost::qvText& t : spHost->m_vTexts) {
        EXPECT_TRUE(std::fabs(t.y - yLowest) < 1e-3 || std::fabs(t.y - yLowest - 50.0) < 1e-3) << t.y;
        (t.y > yLowest + 25.0 ? vUpper : vLower).push_back({t.wsz, float(t.x)});
      }
      EXPECT_EQ(vUpper, c.vUpper);
      EXPECT_EQ(vLower, c.vLower);
    }
  }
}

// The engraving rule for ledger lines, from a staff's bottom line B (treble E4, bass G2) and top
// line T = B + 8 in staff positions (a line or space each, C4 = 23): a note at position L below
// the staff takes (B - L) / 2 lines, above it (L - T) / 2, rounded down. Middle C takes one on
// either clef; the piano's lowest and highest keys (A0, C8) take 12 and 9 on the treble staff,
// 6 and 15 on the bass staff.
namespace {
struct qvLedgerCase {
  qvStaff eStaff;
  std::vector<int> viNotes;  // one note, or a chord
  int nLines;                // the rule's count, negative below the staff
  float fScale;              // the extremes need a small staff to stay in the frame
};
}  // namespace

namespace {
// The frame of the cell drawn at a scale, the blue channel of each pixel, rows bottom up.
std::vector<std::vector<int>> DrawnAt(QvSlide& slide, const boost::shared_ptr<QvSlideCell>& spCell, float fScale) {
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  slide.DrawSlideCell_GL(0.0f, 0.0f, float(QvGLTest::kWidth), float(QvGLTest::kHeight), QV_INSTRUMENT_KEYBOARD, true,
                         QV_SLIDECELL_KEYBOARD_NOTATION, fScale, spCell);
  std::vector<unsigned char> vRgba(4u * QvGLTest::kWidth * QvGLTest::kHeight);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, QvGLTest::kWidth, QvGLTest::kHeight, GL_RGBA, GL_UNSIGNED_BYTE, vRgba.data());
  std::vector<std::vector<int>> vv(QvGLTest::kHeight, std::vector<int>(QvGLTest::kWidth));
  for (int y = 0; y < QvGLTest::kHeight; ++y)
    for (int x = 0; x < QvGLTest::kWidth; ++x) vv[y][x] = vRgba[4u * (y * QvGLTest::kWidth + x) + 2];
  return vv;
}

// The ledger lines drawn on the side of the staff where the head lies, from the middle of the
// frame outward: rows of new ink across the heads' column wider than a head (1.24 spacings) and
// its stem, 1.6 spacings of the line's 2.
int LedgerLines(const std::vector<std::vector<int>>& vvNote, const std::vector<std::vector<int>>& vvEmpty,
                const qvHead& head) {
  const float s = head.V();
  const int x1 = std::max(0, int(head.Cx() - s) - 1), x2 = std::min(QvGLTest::kWidth - 1, int(head.Cx() + s) + 1);
  int nRuns = 0;
  bool bWasLine = false;
  for (int y = 0; y < QvGLTest::kHeight; ++y) {
    int nInk = 0;
    for (int x = x1; x <= x2; ++x) nInk += vvNote[y][x] > 40 && vvEmpty[y][x] <= 40 ? 1 : 0;
    const bool bLine = nInk >= 1.6f * s;
    if (bLine && !bWasLine) ++nRuns;
    bWasLine = bLine;
  }
  return nRuns;
}
}  // namespace

TEST_F(QvNotationMarksTest, EveryNoteOffTheStaffDrawsTheLedgerLinesOfTheRule) {
  const qvLedgerCase aCases[] = {
      {QV_STAFF_TREBLE_CLEF, {53}, -3, kScale},
      {QV_STAFF_TREBLE_CLEF, {57}, -2, kScale},
      {QV_STAFF_TREBLE_CLEF, {60}, -1, kScale},
      {QV_STAFF_TREBLE_CLEF, {62}, 0, kScale},
      {QV_STAFF_TREBLE_CLEF, {79}, 0, kScale},
      {QV_STAFF_TREBLE_CLEF, {81}, 1, kScale},
      {QV_STAFF_TREBLE_CLEF, {84}, 2, kScale},
      {QV_STAFF_BASS_CLEF, {40}, -1, kScale},
      {QV_STAFF_BASS_CLEF, {60}, 1, kScale},
      {QV_STAFF_BASS_CLEF, {43}, 0, kScale},
      // A chord takes the lines of its furthest note.
      {QV_STAFF_TREBLE_CLEF, {53, 57, 60}, -3, kScale},
      {QV_STAFF_TREBLE_CLEF, {81, 84}, 2, kScale},
      {QV_STAFF_TREBLE_CLEF, {21}, -12, 190.0f},
      {QV_STAFF_TREBLE_CLEF, {108}, 9, 190.0f},
      {QV_STAFF_BASS_CLEF, {21}, -6, 190.0f},
      {QV_STAFF_BASS_CLEF, {108}, 15, 190.0f},
  };
  const auto Draw = [this](float fScale) {
    m_spStaff->Update_StaffBarEntries();
    return DrawnAt(*m_spSlide, m_spCell, fScale);
  };
  for (const qvLedgerCase& c : aCases) {
    SCOPED_TRACE(::testing::PrintToString(c.viNotes) + (c.eStaff == QV_STAFF_BASS_CLEF ? " bass" : " treble"));
    ClearNotes();
    m_spStaff->Set_eStaff(c.eStaff);
    const std::vector<std::vector<int>> vvEmpty = Draw(c.fScale);
    std::vector<boost::shared_ptr<QvNote>> vspNotes;
    for (const int iNote : c.viNotes) vspNotes.push_back(AddNote(iNote, QV_NOTEDURATION_QUARTER, 0.0));
    if (vspNotes.size() > 1) Group(QV_NOTEGROUP_CHORD, vspNotes, QV_STEMDIRECTION_NONE);
    const std::vector<std::vector<int>> vvNote = Draw(c.fScale);
    // The head furthest from the staff, inside the frame.
    const qvHead head = HeadOf(c.nLines > 0 ? vspNotes.back() : vspNotes.front());
    ASSERT_GT(head.V(), 2.5f);
    ASSERT_GT(head.y1, 0.0f);
    ASSERT_LT(head.y2, float(kHeight));
    const int nRuns = LedgerLines(vvNote, vvEmpty, head);
    EXPECT_EQ(nRuns, std::abs(c.nLines));
  }
}

// The same notes on a grand staff, the bass staff two spaces under the treble staff (a new
// score's spacing): the treble staff's lines below it (F3 on the third) and the bass staff's
// above it (C4 on the first) stand in the space between them, which neither staff may cover.
TEST_F(QvNotationMarksTest, TheLedgerLinesBetweenTheStavesOfAGrandStaffAllShow) {
  const boost::shared_ptr<QvStaffGroup> spGroup = m_spScore->Get_spStaffGroup(m_spScore->Get_ziActiveStaffGroup());
  ASSERT_TRUE(spGroup);
  const boost::shared_ptr<QvStaff> spBass = boost::make_shared<QvStaff>(QV_STAFF_BASS_CLEF);
  m_spScore->Add_spStaff(spBass);
  spGroup->Add_spStaffRef(spBass);
  m_spScore->m_iLedgerSpace02 = 2;
  const struct {
    bool bBass;
    std::vector<int> viNotes;
    int nLines;
  } aCases[] = {{false, {53}, -3}, {false, {53, 57, 60}, -3}, {false, {81, 84}, 2},
                {true, {40}, -1},  {true, {60}, 1},           {true, {60, 64}, 2}};
  constexpr float kGrandScale = 300.0f;
  for (const auto& c : aCases) {
    SCOPED_TRACE(::testing::PrintToString(c.viNotes) + (c.bBass ? " bass" : " treble"));
    ClearNotes();
    m_spStaff->Update_StaffBarEntries();
    spBass->Update_StaffBarEntries();
    const std::vector<std::vector<int>> vvEmpty = DrawnAt(*m_spSlide, m_spCell, kGrandScale);
    const boost::shared_ptr<QvStaff> spStaff = c.bBass ? spBass : m_spStaff;
    std::vector<boost::shared_ptr<QvNote>> vspNotes;
    for (const int iNote : c.viNotes) {
      const boost::shared_ptr<QvNote> spNote = boost::make_shared<QvNote>(static_cast<qvNote>(iNote));
      spNote->Set_eNoteDuration(QV_NOTEDURATION_QUARTER);
      spNote->Set_fBeat(QV_ITEMBEAT_TIME, 0.0, false);
      spNote->Set_fBeat(QV_ITEMBEAT_DURATION, 1.0, false);
      spStaff->Add_spNote(spNote);
      vspNotes.push_back(spNote);
    }
    boost::shared_ptr<QvNoteGroup> spChord;
    if (vspNotes.size() > 1) {
      spChord = boost::make_shared<QvNoteGroup>(QV_NOTEGROUP_CHORD);
      for (const boost::shared_ptr<QvNote>& spNote : vspNotes) spChord->Add_spNoteRef(spNote, false);
      spStaff->Add_spNoteGroup(spChord);
    }
    spStaff->Update_StaffBarEntries();
    const std::vector<std::vector<int>> vvNote = DrawnAt(*m_spSlide, m_spCell, kGrandScale);
    const qvHead head = HeadOf(c.nLines > 0 ? vspNotes.back() : vspNotes.front());
    ASSERT_GT(head.y1, 0.0f);
    ASSERT_LT(head.y2, float(kHeight));
    EXPECT_EQ(LedgerLines(vvNote, vvEmpty, head), std::abs(c.nLines));
    if (spChord) spStaff->Del_spNoteGroup(spChord);
    for (const boost::shared_ptr<QvNote>& spNote : vspNotes) spStaff->Del_spNote(spNote);
  }
}

// ---- Chords, dynamics, colours, picking and tablature lines ----

namespace {

struct qvRgb {
  int r, g, b;
};

class QvNotationLookTest : public QvNotationMarksTest {
protected:
  std::vector<std::vector<qvRgb>> FrameRgb() {
    m_spStaff->Update_StaffBarEntries();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    m_spSlide->DrawSlideCell_GL(0.0f, 0.0f, float(kWidth), float(kHeight), QV_INSTRUMENT_KEYBOARD, true,
                                QV_SLIDECELL_KEYBOARD_NOTATION, kScale, m_spCell);
    std::vector<std::vector<qvRgb>> vv(kHeight, std::vector<qvRgb>(kWidth));
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        unsigned char rgba[4];
        ReadPixel(x, y, rgba);
        vv[y][x] = {rgba[0], rgba[1], rgba[2]};
      }
    return vv;
  }
  // The pixels of a note's head box, by the colour they show.
  static int Count(const std::vector<std::vector<qvRgb>>& vv, const qvHead& head, const qvRgb& c) {
    int n = 0;
    for (int y = int(head.y1); y <= int(head.y2); ++y)
      for (int x = int(head.x1); x <= int(head.x2); ++x)
        if (y >= 0 && y < kHeight && x >= 0 && x < kWidth && std::abs(vv[y][x].r - c.r) < 8 &&
            std::abs(vv[y][x].g - c.g) < 8 && std::abs(vv[y][x].b - c.b) < 8)
          ++n;
    return n;
  }
};

}  // namespace

// A chord of notes with stems shares one stem through all its heads, from the farthest head to
// 3.5 line spacings past the nearest, with one flag for an eighth. D4 and F5 at one time and not
// a chord are two voices, each with its own stem: the upper, F5, up and the lower, D4, down (as
// MuseScore stems voices 1 and 2). As a chord, their middle lies below the middle line: up.
TEST_F(QvNotationLookTest, AChordSharesOneStemThroughItsHeads) {
  // The playhead's marker in the second bar, off the chord; at a scale where both bars fit beside
  // the clef (scrolled, the chord's bar would go behind it).
  QvScopedValue<std::atomic<double>> played(QvSoundIO::Get_spSoundIO()->m_fPlayed, 0.75);
  constexpr float kFit = 0.7f * kScale;
  m_vvEmpty = Laid(kFit);
  for (const qvNoteDuration eDuration : {QV_NOTEDURATION_QUARTER, QV_NOTEDURATION_EIGHTH}) {
    SCOPED_TRACE(static_cast<int>(eDuration));
    ClearNotes();
    const boost::shared_ptr<QvNote> spLow = AddNote(62, eDuration, 0.0), spHigh = AddNote(77, eDuration, 0.0);
    const std::vector<std::vector<int>> vvApart = Laid(kFit);
    const qvHead L = HeadOf(spLow), H = HeadOf(spHigh);
    ASSERT_NEAR(L.Cx(), H.Cx(), 0.01f);
    const float s = L.V();
    const int xLeftStem = int(std::lround(L.Cx() - 0.58f * s)), xRightStem = int(std::lround(L.Cx() + 0.58f * s));
    const auto Inked = [&](const std::vector<std::vector<int>>& vv, int x, float y) {
      const int iy = int(std::lround(y));
      return vv[iy][x] > 200 || vv[iy][x - 1] > 200 || vv[iy][x + 1] > 200;
    };
    EXPECT_TRUE(Inked(vvApart, xLeftStem, L.Cy() - 2.0f * s)) << "D4, the lower voice, stems down";
    EXPECT_TRUE(Inked(vvApart, xRightStem, H.Cy() + 2.0f * s)) << "F5, the upper voice, stems up";
    Group(QV_NOTEGROUP_CHORD, {spLow, spHigh}, QV_STEMDIRECTION_NONE);
    const std::vector<std::vector<int>> vvChord = Laid(kFit);
    EXPECT_FALSE(Inked(vvChord, xLeftStem, H.Cy() - 2.0f * s)) << "no stem down from F5";
    EXPECT_FALSE(Inked(vvChord, xLeftStem, L.Cy() - 2.0f * s)) << "no stem down from D4";
    for (float y = L.Cy() + 0.6f * s; y < H.Cy() + 3.3f * s && y < kHeight - 1; y += 0.5f * s)
      EXPECT_TRUE(Inked(vvChord, xRightStem, y)) << "the one stem at " << y;
    // The flag hangs right of the stem's end, only for the eighth.
    const float yEnd = H.Cy() + 3.5f * s;
    const qvInk flag = AddedInk(vvChord, m_vvEmpty, xRightStem + 2.0f, xRightStem + s);
    if (eDuration == QV_NOTEDURATION_EIGHTH) {
      ASSERT_GT(flag.n, 3);
      EXPECT_GT(flag.y2, yEnd - 1.6f * s);
    } else {
      EXPECT_EQ(flag.n, 0);
    }
  }
}

// A dynamics mark is written under the staff at its first note and again only where it changes.
TEST_F(QvNotationLookTest, ADynamicsMarkShowsWhereItChanges) {
  const int aiDynamics[] = {QV_DYNAMICS_F, QV_DYNAMICS_F, QV_DYNAMICS_P, QV_DYNAMICS_NONE};
  for (int zi = 0; zi < 4; ++zi) AddNote(71, QV_NOTEDURATION_QUARTER, zi)->m_engraving.iDynamics = aiDynamics[zi];
  m_spStaff->Update_StaffBarEntries();
  const boost::shared_ptr<TextRecordingHost> spHost = boost::make_shared<TextRecordingHost>();
  {
    QvScopedHost<QvGeoDrawHost> host(spHost);
    Frame();
  }
  const auto Glyph = [](int iDynamics) {
    return QvMusicUtils::Get_wszSonaraChar(QvMusicUtils::Get_eNotationSymbol_To_eSonaraChar(
                                               QvMusicUtils::Get_eDynamics_To_eNotationSymbol(static_cast<qvDynamics>(iDynamics)),
                                               QV_STEMDIRECTION_NONE),
                                           true);
  };
  ASSERT_NE(Glyph(QV_DYNAMICS_F), Glyph(QV_DYNAMICS_P));
  std::vector<std::wstring> vwsz;
  std::vector<double> vfX;
  for (const TextRecordingHost::qvText& t : spHost->m_vTexts)
    if (t.wsz == Glyph(QV_DYNAMICS_F) || t.wsz == Glyph(QV_DYNAMICS_P)) vwsz.push_back(t.wsz), vfX.push_back(t.x);
  ASSERT_EQ(vwsz, (std::vector<std::wstring>{Glyph(QV_DYNAMICS_F), Glyph(QV_DYNAMICS_P)}));
  EXPECT_LT(vfX[0], HeadOf(m_vspNotes[0]).Cx());
  EXPECT_GT(vfX[1], HeadOf(m_vspNotes[1]).Cx()) << "the p stands at the third note";
}

// A selected note (or one of a selected group) is orange, a note the played fraction falls in
// yellow while the slide plays or stands paused inside, the others take the cell's ink.
TEST_F(QvNotationLookTest, SelectedAndPlayingNotesTakeTheirColours) {
  const boost::shared_ptr<QvNote> spNote = AddNote(71, QV_NOTEDURATION_WHOLE, 0.0);
  const boost::shared_ptr<QvNote> spOther = AddNote(71, QV_NOTEDURATION_WHOLE, 4.0);
  m_spStaff->Update_StaffBarEntries();
  spNote->Set_fBeat(QV_ITEMBEAT_PLAYED_MIN, 0.0, false);
  spNote->Set_fBeat(QV_ITEMBEAT_PLAYED_MAX, 0.4, false);
  const qvRgb kOrange{255, 128, 0}, kYellow{255, 255, 0}, kWhite{255, 255, 255};
  struct qvCase {
    const char* szWhat;
    bool bSelected, bGroupSelected, bPlaying;
    double fPlayed;
    qvRgb c;
  } const kCases[] = {{"at rest at the slide's start", false, false, false, 0.0, kWhite},
                      {"playing from the start", false, false, true, 0.0, kYellow},
                      {"paused inside it", false, false, false, 0.3, kYellow},
                      {"played past its end", false, false, true, 0.4, kWhite},
                      {"selected while playing", true, false, true, 0.3, kOrange},
                      {"in a selected group", false, true, false, 0.0, kOrange}};
  const boost::shared_ptr<QvNoteGroup> spTie = Group(QV_NOTEGROUP_TIE_SLUR_01, {spNote, spOther}, QV_STEMDIRECTION_UP);
  for (const qvCase& c : kCases) {
    SCOPED_TRACE(c.szWhat);
    spNote->m_bSelected = c.bSelected;
    spTie->m_bSelected = c.bGroupSelected;
    QvScopedValue<std::atomic<double>> played(QvSoundIO::Get_spSoundIO()->m_fPlayed, c.fPlayed);
    QvScopedValue<std::atomic<bool>> playing(QvSoundIO::Get_spSoundIO()->m_bPlaying, c.bPlaying);
    const std::vector<std::vector<qvRgb>> vv = FrameRgb();
    const qvHead head = HeadOf(spNote);
    EXPECT_GT(Count(vv, head, c.c), 10);
    EXPECT_GT(Count(vv, HeadOf(spOther), kWhite), 10) << "the other note keeps the ink";
  }
  spNote->m_bSelected = false;
}

// In the pick pass every note and the staff fill their boxes with their own pick colours, which
// name them back; nothing else reaches the frame.
TEST_F(QvNotationLookTest, ThePickPassNamesTheNoteAndTheStaff) {
  const boost::shared_ptr<QvNote> spNote = AddNote(71, QV_NOTEDURATION_QUARTER, 0.0);
  QvItem::ColorMap_Register(spNote);
  QvItem::ColorMap_Register(m_spStaff);
  std::vector<std::vector<qvRgb>> vv;
  {
    QvScopedValue<int> pipe(QvItem::m_ePipeMode, 1);
    vv = FrameRgb();
  }
  const qvHead head = HeadOf(spNote);
  const auto ItemAt = [&](float x, float y) {
    const qvRgb& c = vv[int(y)][int(x)];
    return QvItem::ColorMap_Get_spItem(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f);
  };
  EXPECT_EQ(ItemAt(head.Cx(), head.Cy()), spNote);
  const std::vector<float> vfRows = LineRows();
  EXPECT_EQ(ItemAt(kWidth - 6, 0.5f * (vfRows[1] + vfRows[2])), m_spStaff) << "between two lines, away from the note";
  EXPECT_EQ(ItemAt(kWidth - 6, vfRows[4] + 6.0f), nullptr) << "above the staff";
  // Only pick colours: every pixel is the background or one of the two.
  int nOther = 0;
  for (const std::vector<qvRgb>& vRow : vv)
    for (const qvRgb& c : vRow)
      if ((c.r || c.g || c.b) && !QvItem::ColorMap_Get_spItem(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f)) ++nOther;
  EXPECT_EQ(nOther, 0);
  QvItem::ColorMap_Remove(spNote);
  QvItem::ColorMap_Remove(m_spStaff);
}

// A tablature's string line stops short of each fret number on it and starts again after it;
// the other strings run through. A dead string's number is dark grey, even while it plays.
TEST_F(QvNotationLookTest, TablatureLinesBreakAroundTheirFretNumbers) {
  // A group of the tablature alone, the score's only one (a cell shows every group).
  while (m_spScore->Get_nItems(QV_NOTAROOT_STAFFGROUP) > 0) m_spScore->Del_spStaffGroup(m_spScore->Get_spStaffGroup(0));
  const boost::shared_ptr<QvStaffGroup> spGroup = boost::make_shared<QvStaffGroup>();
  const boost::shared_ptr<QvStaff> spTab = boost::make_shared<QvStaff>(QV_STAFF_6_STRING_GUITAR_TAB);
  m_spScore->Add_spStaff(spTab);
  spGroup->Add_spStaffRef(spTab);
  m_spScore->Add_spStaffGroup(spGroup);
  for (unsigned zi = 0; m_spScore->Get_spStaffGroup(zi); ++zi)
    if (m_spScore->Get_spStaffGroup(zi) == spGroup) m_spScore->Set_ziActiveStaffGroup(zi);
  std::vector<boost::shared_ptr<QvNote>> vspNotes;
  for (const double fTime : {0.0, 4.0}) {
    const boost::shared_ptr<QvNote> spNote = boost::make_shared<QvNote>(static_cast<qvNote>(67));
    spNote->Set_ziString(2);
    spNote->Set_ziFret(fTime == 0.0 ? 5 : 12);
    spNote->Set_eNoteDuration(QV_NOTEDURATION_WHOLE);
    spNote->Set_fBeat(QV_ITEMBEAT_TIME, fTime, false);
    spNote->Set_fBeat(QV_ITEMBEAT_DURATION, 4.0, false);
    spTab->Add_spNote(spNote);
    vspNotes.push_back(spNote);
  }
  vspNotes[1]->Set_wszMetadata(L"DEAD", L"1");
  spTab->Update_StaffBarEntries();
  for (const boost::shared_ptr<QvNote>& spNote : vspNotes) {
    spNote->Set_fBeat(QV_ITEMBEAT_PLAYED_MIN, 0.0, false);
    spNote->Set_fBeat(QV_ITEMBEAT_PLAYED_MAX, 1.0, false);
  }
  const boost::shared_ptr<TextRecordingHost> spHost = boost::make_shared<TextRecordingHost>();
  std::vector<std::vector<int>> vv;
  {
    QvScopedHost<QvGeoDrawHost> host(spHost);
    // Playing (both notes light as played), at a scale where both bars fit beside the letters:
    // scrolled, the first would go behind the letters held at the cell's left.
    QvScopedValue<std::atomic<double>> played(QvSoundIO::Get_spSoundIO()->m_fPlayed, 0.35);
    vv = Frame(0.7f * kScale);
  }
  const qvHead F = HeadOf(vspNotes[0]), L = HeadOf(vspNotes[1]);
  const int yString = int(std::lround(F.Cy())), yOther = int(std::lround(F.Cy() + F.V()));
  const auto Lit = [&](int y, float x) {
    const int ix = int(std::lround(x));
    return vv[y - 1][ix] > 40 || vv[y][ix] > 40 || vv[y + 1][ix] > 40;
  };
  for (const qvHead& box : {F, L}) {
    EXPECT_TRUE(Lit(yString, box.x1 - 2.0f));
    // Inside the number's box the string is not drawn: its plate stands there, dark, and the
    // number itself at the middle, lightened on the plate so that it reads at 7:1.
    EXPECT_FALSE(Lit(yString, box.x1 + 2.0f));
    EXPECT_FALSE(Lit(yString, box.x2 - 2.0f));
    EXPECT_TRUE(Lit(yString, box.x2 + 2.0f));
    EXPECT_TRUE(Lit(yOther, box.Cx())) << "the next string runs through";
  }
  std::map<std::wstring, double> mRed;
  for (const TextRecordingHost::qvText& t : spHost->m_vTexts) mRed[t.wsz] = t.r;
  EXPECT_DOUBLE_EQ(mRed[L"5"], 1.0) << "playing: yellow";
  EXPECT_DOUBLE_EQ(mRed[L"12"], 0.25) << "dead: dark grey";
}

// The brace's skin element and frame by kind and selection, and its column: 24 wide left of x,
// from the lowest staff's bottom to the highest's top, or 1.2 times that tall and centred for the
// other kind; in the ink it is given.
TEST(QvNotationBraceTest, TheBraceTakesItsElementFrameAndColumn) {
  class SkinRecordingHost : public QvGeoDrawHost {
  public:
    void Draw_GLTextureUI_Ink(int iElement, int iFrame, float x0, float y0, float x1, float y1,
                              const float* pfInk) override {
      m_vDraws.push_back({iElement, iFrame, x0, y0, x1, y1, {pfInk[0], pfInk[1], pfInk[2], pfInk[3]}});
    }
    struct qvDraw {
      int iElement, iFrame;
      float x0, y0, x1, y1;
      std::array<float, 4> afInk;
    };
    std::vector<qvDraw> m_vDraws;
  };
  const struct {
    int iBrace;
    bool bSelected;
    int iElement, iFrame;
    float y0, y1;
  } kCases[] = {{0, false, 158, 6, 100, 200}, {0, true, 160, 10, 100, 200}, {1, false, 159, 0, 90, 210}, {1, true, 161, 0, 90, 210}};
  for (const auto& c : kCases) {
    const boost::shared_ptr<SkinRecordingHost> spHost = boost::make_shared<SkinRecordingHost>();
    QvScopedHost<QvGeoDrawHost> host(spHost);
    const float afInk[4] = {0.2f, 0.4f, 0.6f, 0.8f};
    QvSlide::DrawSlideCell_GL_BRACE(c.iBrace, c.bSelected, 50.0f, 100.0f, 999.0f, 200.0f, 1.0f, afInk);
    ASSERT_EQ(spHost->m_vDraws.size(), 1u);
    const SkinRecordingHost::qvDraw& d = spHost->m_vDraws[0];
    EXPECT_EQ(d.iElement, c.iElement) << c.iBrace << c.bSelected;
    EXPECT_EQ(d.iFrame, c.iFrame) << c.iBrace << c.bSelected;
    EXPECT_FLOAT_EQ(d.x0, 26.0f);
    EXPECT_FLOAT_EQ(d.x1, 50.0f);
    EXPECT_FLOAT_EQ(d.y0, c.y0);
    EXPECT_FLOAT_EQ(d.y1, c.y1);
    EXPECT_EQ(d.afInk, (std::array<float, 4>{0.2f, 0.4f, 0.6f, 0.8f}));
  }
}

// The drawing and the pick pass read one layout: every note and rest fills, in the pick pass,
// exactly the box the drawing recorded for it, and nothing of it lies outside that box. A pitch
// changed in place moves the box on the next frame: the layout follows the notes.
TEST_F(QvNotationLookTest, ThePickPassFillsTheBoxesTheDrawingRecorded) {
  const std::vector<boost::shared_ptr<QvNote>> vspNotes = {
      AddNote(71, QV_NOTEDURATION_QUARTER, 0.0), AddNote(71, QV_NOTEDURATION_QUARTER, 1.0, true),
      AddNote(64, QV_NOTEDURATION_QUARTER, 2.0), AddNote(77, QV_NOTEDURATION_QUARTER, 4.0),
      AddNote(60, QV_NOTEDURATION_HALF, 3.0)};
  for (const boost::shared_ptr<QvNote>& spNote : vspNotes) QvItem::ColorMap_Register(spNote);
  QvItem::ColorMap_Register(m_spStaff);
  FrameRgb();
  std::vector<qvHead> vDrawn;
  for (const boost::shared_ptr<QvNote>& spNote : vspNotes) vDrawn.push_back(HeadOf(spNote));
  std::vector<std::vector<qvRgb>> vv;
  {
    QvScopedValue<int> pipe(QvItem::m_ePipeMode, 1);
    vv = FrameRgb();
  }
  const auto ItemAt = [&](int x, int y) -> boost::shared_ptr<QvItem> {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return {};
    const qvRgb& c = vv[y][x];
    return QvItem::ColorMap_Get_spItem(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f);
  };
  for (std::size_t zi = 0; zi < vspNotes.size(); ++zi) {
    SCOPED_TRACE(zi);
    const qvHead& h = vDrawn[zi];
    ASSERT_GT(h.x2 - h.x1, 3.0f) << "the drawing recorded a box";
    ASSERT_TRUE(h.x1 > 2.0f && h.x2 < kWidth - 2.0f && h.y1 > 2.0f && h.y2 < kHeight - 2.0f) << "in the frame";
    // Every pixel whose centre lies inside the box names the note.
    int nInside = 0, nNamed = 0;
    for (int y = int(std::ceil(h.y1 - 0.5f)); y + 0.5f < h.y2; ++y)
      for (int x = int(std::ceil(h.x1 - 0.5f)); x + 0.5f < h.x2; ++x, ++nInside)
        if (ItemAt(x, y) == vspNotes[zi]) ++nNamed;
    EXPECT_GT(nInside, 9);
    EXPECT_EQ(nNamed, nInside);
    // And none two pixels beyond its edges.
    const int cx = int(0.5f * (h.x1 + h.x2)), cy = int(0.5f * (h.y1 + h.y2));
    for (const std::pair<int, int>& p : {std::make_pair(int(h.x1) - 2, cy), std::make_pair(int(h.x2) + 2, cy),
                                         std::make_pair(cx, int(h.y1) - 2), std::make_pair(cx, int(h.y2) + 2)})
      EXPECT_NE(ItemAt(p.first, p.second), vspNotes[zi]) << p.first << "," << p.second;
  }
  // B4 to C5: half a line spacing up, nothing else told the drawing of it.
  const std::vector<float> vfRows = LineRows();
  vspNotes[0]->Set_eNote(static_cast<qvNote>(72));
  FrameRgb();
  const qvHead moved = HeadOf(vspNotes[0]);
  EXPECT_NEAR(0.5f * (moved.y1 + moved.y2) - 0.5f * (vDrawn[0].y1 + vDrawn[0].y2), 0.5f * (vfRows[1] - vfRows[0]), 0.01f);
  for (const boost::shared_ptr<QvNote>& spNote : vspNotes) QvItem::ColorMap_Remove(spNote);
  QvItem::ColorMap_Remove(m_spStaff);
}

// A movie's frame is drawn without blending: its staff lines are the staff's ink as in the view, not
// the bright yellow their faint highlight turned into; and music wider than the cell stops at the
// cell's right edge, not past it.
TEST_F(QvNotationLookTest, UnblendedFramesShowNoYellowLinesAndWideMusicStaysInTheCell) {
  m_spScore->m_nMeasureSize = 4;  // bars wider than the cell
  for (const double fTime : {0.0, 4.0, 8.0}) AddNote(71, QV_NOTEDURATION_WHOLE, fTime);
  m_spStaff->Update_StaffBarEntries();
  const int xRight = kWidth * 3 / 4;  // room for the header and a bar or so
  const auto Draw = [&](bool bBlend) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (bBlend) glEnable(GL_BLEND), glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    else glDisable(GL_BLEND);
    m_spSlide->DrawSlideCell_GL(0.0f, 0.0f, float(xRight), float(kHeight), QV_INSTRUMENT_KEYBOARD, true,
                                QV_SLIDECELL_KEYBOARD_NOTATION, kScale, m_spCell);
    int nYellow = 0, nBeyond = 0, nInk = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        unsigned char rgba[4];
        ReadPixel(x, y, rgba);
        if (rgba[0] > 150 && rgba[1] > 150 && rgba[2] < 60) ++nYellow;
        if (rgba[0] > 40 || rgba[1] > 40 || rgba[2] > 40) (x > xRight + 1 ? nBeyond : nInk)++;
      }
    return std::array<int, 3>{nYellow, nBeyond, nInk};
  };
  for (const bool bBlend : {true, false}) {
    SCOPED_TRACE(bBlend ? "blended" : "unblended");
    const std::array<int, 3> an = Draw(bBlend);
    EXPECT_GT(an[2], 500) << "the staff and its notes show in the cell";
    EXPECT_LT(an[0], 20) << "no yellow lines";
    EXPECT_EQ(an[1], 0) << "nothing drawn right of the cell";
  }
  glEnable(GL_BLEND);
}

// ---- Which staff groups a cell shows ----

namespace {

// A staff's height by the engraving rule: two margins and a line spacing a line or string, in
// parts of the drawing scale.
float RuleStaffCy(qvStaff eStaff, float fScale) {
  const bool bClef = eStaff == QV_STAFF_TREBLE_CLEF || eStaff == QV_STAFF_BASS_CLEF;
  const float fStrings = eStaff == QV_STAFF_6_STRING_GUITAR_TAB ? 6.0f : 4.0f;
  return 2.0f * 0.01673f * fScale + (bClef ? 5.0f * 0.01464f : fStrings * 0.01882f) * fScale;
}

}  // namespace

// A song of many tracks in a small cell shows its active group alone, each staff at its own height
// (the active group is the one the user picks); a voice and piano score in a tall cell shows both
// parts, at the same heights.
TEST_F(QvNotationDrawTest, TheCellShowsTheActiveGroupAndOthersOnlyWhileTheyKeepTheirHeight) {
  constexpr float kTabScale = 300.0f;
  const struct {
    std::vector<std::vector<qvStaff>> vvGroups;
    unsigned ziActive;
    float fCellCy;
    std::vector<unsigned> vziShownGroups;  // the group of each staff shown, in order
  } aCases[] = {
      {std::vector<std::vector<qvStaff>>(10, {QV_STAFF_TREBLE_CLEF, QV_STAFF_6_STRING_GUITAR_TAB}), 3, 150.0f, {3, 3}},
      {std::vector<std::vector<qvStaff>>(10, {QV_STAFF_TREBLE_CLEF, QV_STAFF_6_STRING_GUITAR_TAB}), 9, 150.0f, {9, 9}},
      {{{QV_STAFF_TREBLE_CLEF}, {QV_STAFF_TREBLE_CLEF, QV_STAFF_BASS_CLEF}}, 0, 1000.0f, {0, 1, 1}},
      {{{QV_STAFF_TREBLE_CLEF}, {QV_STAFF_TREBLE_CLEF, QV_STAFF_BASS_CLEF}}, 1, 1000.0f, {0, 1, 1}},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(::testing::Message() << c.vvGroups.size() << " groups, active " << c.ziActive << ", cell "
                                      << c.fCellCy);
    while (m_spScore->Get_nItems(QV_NOTAROOT_STAFFGROUP) > 0) m_spScore->Del_spStaffGroup(m_spScore->Get_spStaffGroup(0));
    for (const std::vector<qvStaff>& veStaves : c.vvGroups) {
      const boost::shared_ptr<QvStaffGroup> spGroup = boost::make_shared<QvStaffGroup>();
      for (const qvStaff eStaff : veStaves) {
        const boost::shared_ptr<QvStaff> spStaff = boost::make_shared<QvStaff>(eStaff);
        m_spScore->Add_spStaff(spStaff);
        spGroup->Add_spStaffRef(spStaff);
      }
      m_spScore->Add_spStaffGroup(spGroup);
    }
    m_spScore->Set_ziActiveStaffGroup(c.ziActive);
    const QvSlide::qvNotationCellLayout layout = QvSlide::Lay_OutNotationCell(
        m_spScore, m_spCell, QV_INSTRUMENT_GUITAR, kTabScale, c.fCellCy);
    std::vector<unsigned> vziShown;
    for (const QvSlide::qvNotationCellStaff& staff : layout.vStaves) {
      vziShown.push_back(staff.ziGroup);
      EXPECT_NEAR(staff.fHeight, RuleStaffCy(staff.spStaff->Get_eStaff(), kTabScale), 1e-3f);
    }
    EXPECT_EQ(vziShown, c.vziShownGroups);
    // The drawing reads the same record: the cell draws at the staves' own scale.
    EXPECT_EQ(layout.fScale, kTabScale);
  }
}

// ---- The cell's ink against what lies behind it ----

namespace {

// WCAG 2.1's contrast of two 8-bit sRGB colours, from its relative luminance.
double Luminance(const unsigned char* rgb) {
  double a[3];
  for (int i = 0; i < 3; ++i) {
    const double c = rgb[i] / 255.0;
    a[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  }
  return 0.2126 * a[0] + 0.7152 * a[1] + 0.0722 * a[2];
}
double Contrast(const unsigned char* a, const unsigned char* b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

// The page behind a notation cell is mid grey, where white ink at half strength reads worst, and
// crossed by a red grid every 16 pixels. Each staff line, the bar lines, the clef and a note head
// read at 4.5 : 1 or more against the ground around them, and no grid pixel shows in the cell.
// A cell without a fill lays no ground: the page leaves its grid out under it and tells it the
// ground it showed there (here light grey, 0.8, on which the cell's white ink reads 1.7 : 1).
class QvNotationGroundTest : public QvNotationDrawTest, public ::testing::WithParamInterface<bool> {};

TEST_P(QvNotationGroundTest, TheStavesReadAgainstTheirGroundAndNoPageGridCrossesThem) {
  const bool bFilled = GetParam();
  const float fPage = bFilled ? 0.5f : 0.8f;
  constexpr float kSmall = 300.0f;
  m_spScore->m_nMeasureSize = 0;  // narrow bars: bar lines in the frame
  // A cell with a fill lays its ground; one without lies over the page, as a template's cell over
  // the instrument does.
  m_spCell->Set_eFill(QV_PATHPART_FILL, bFilled ? QV_DRAWINGFILL_SOLID : QV_DRAWINGFILL_NONE);
  if (!bFilled) {
    // The ground as the page tells it, from the page's colour behind the cell.
    const double acPage[3] = {fPage, fPage, fPage}, acInk[3] = {1.0, 1.0, 1.0};
    double acGround[3] = {0, 0, 0};
    ASSERT_TRUE(QvSlideCanvas::Get_bInkGround(acInk, acPage, acPage, acGround));
    m_spCell->Set_cGroundBehind(acGround);
  }
  const auto Draw = [&]() {
    m_spStaff->Update_StaffBarEntries();
    glClearColor(fPage, fPage, fPage, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (bFilled)
      for (int x = 8; x < kWidth; x += 16) QvUniDrawer::FlatQuad_GL_2D(1.0f, 0.0f, 0.0f, 1.0f, x, 0.0f, x + 1.0f, kHeight);
    m_spSlide->DrawSlideCell_GL(0.0f, 0.0f, float(kWidth), float(kHeight), QV_INSTRUMENT_KEYBOARD, true,
                                QV_SLIDECELL_KEYBOARD_NOTATION, kSmall, m_spCell);
    std::vector<std::array<unsigned char, 3>> v(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        unsigned char rgba[4];
        ReadPixel(x, y, rgba);
        v[y * kWidth + x] = {rgba[0], rgba[1], rgba[2]};
      }
    return v;
  };
  const std::vector<std::array<unsigned char, 3>> vEmpty = Draw();
  AddWholeNote(67);
  const std::vector<std::array<unsigned char, 3>> vNote = Draw();
  const auto At = [&](const std::vector<std::array<unsigned char, 3>>& v, int x, int y) { return v[y * kWidth + x].data(); };
  // The ground: the colour most pixels show.
  std::map<std::array<unsigned char, 3>, int> mCount;
  for (const auto& c : vEmpty) ++mCount[c];
  const std::array<unsigned char, 3> ground =
      std::max_element(mCount.begin(), mCount.end(), [](const auto& a, const auto& b) { return a.second < b.second; })->first;
  int nGrid = 0;
  for (const auto& c : vNote) nGrid += c[0] > c[1] + 60 && c[0] > c[2] + 60 ? 1 : 0;
  EXPECT_EQ(nGrid, 0) << "the page's grid shows through the cell";
  // The best-inked pixel of a region against the ground.
  const auto Best = [&](const std::vector<std::array<unsigned char, 3>>& v, int xa, int xb, int ya, int yb, bool bNoteOnly) {
    double f = 1.0;
    for (int y = std::max(0, ya); y <= std::min(kHeight - 1, yb); ++y)
      for (int x = std::max(0, xa); x <= std::min(kWidth - 1, xb); ++x)
        if (!bNoteOnly || std::equal(At(vEmpty, x, y), At(vEmpty, x, y) + 3, At(v, x, y)) == false)
          f = std::max(f, Contrast(At(v, x, y), ground.data()));
    return f;
  };
  const std::vector<float> vfRows = LineRows(kSmall);
  const float s = vfRows[1] - vfRows[0];
  float fLineSpacing = 0.0f;
  const float fHeader = QvSlide::Get_fStaffHeaderCx(m_spScore, kSmall, 1.0f, fLineSpacing);
  // The staff runs where its middle line is inked; its clef at its left, its bars after the clef.
  const int yMiddle = static_cast<int>(std::lround(vfRows[2]));
  int xStaff = kWidth, xStaffEnd = -1;
  for (int x = 0; x < kWidth; ++x)
    if (Contrast(At(vEmpty, x, yMiddle), ground.data()) > 1.5) xStaff = std::min(xStaff, x), xStaffEnd = x;
  ASSERT_LT(xStaff + fHeader + 4.0f * s, xStaffEnd) << "a staff with room for bars";
  EXPECT_GE(Best(vEmpty, xStaff, static_cast<int>(xStaff + fHeader - s), int(vfRows[0]), int(vfRows[4]), false), 4.5)
      << "clef";
  EXPECT_GE(Best(vNote, 0, kWidth - 1, 0, kHeight - 1, true), 4.5) << "note head";
  // The bar lines cross the top space, where nothing else is drawn right of the clef; the staff
  // lines are measured between them.
  const int yTopSpace = static_cast<int>(vfRows[3] + 0.5f * s);
  int nBars = 0, xClear = -1;
  for (int x = static_cast<int>(xStaff + fHeader + 2.0f * s); x < xStaffEnd - 1; ++x) {
    const double f = Contrast(At(vEmpty, x, yTopSpace), ground.data());
    if (f < 1.5) {
      if (xClear < 0 && Contrast(At(vEmpty, x + 1, yTopSpace), ground.data()) < 1.5) xClear = x;
      continue;
    }
    ++nBars;
    EXPECT_GE(std::max(f, Contrast(At(vEmpty, x + 1, yTopSpace), ground.data())), 4.5) << "bar line at " << x;
    ++x;
  }
  EXPECT_GT(nBars, 0) << "a bar line in view";
  ASSERT_GE(xClear, 0);
  for (int zi = 0; zi < 5; ++zi) {
    const int y = static_cast<int>(std::lround(vfRows[zi]));
    EXPECT_GE(Best(vEmpty, xClear, xClear, y - 1, y + 1, false), 4.5) << "staff line " << zi;
  }
}

INSTANTIATE_TEST_SUITE_P(FilledAndBare, QvNotationGroundTest, ::testing::Bool());

// ---- Two voices on one staff ----

// Two beamed voices in one bar of one staff: C5 D5 over F4 G4, as a right hand's two voices. Alone,
// C5 D5 would stem down and F4 G4 up, both beams inside the staff across the other voice's heads.
// MuseScore 3 lays this bar out (from the same notes written as voices 1 and 2 in MusicXML, its
// export's <stem> elements) with the upper voice's stems up and the lower voice's down: the upper
// beam above the staff, the lower one below it.
TEST_F(QvNotationDrawTest, TheUpperVoiceBeamsAboveTheStaffAndTheLowerBelow) {
  m_spScore->m_nMeasureSize = 0;  // narrow bars: the bar's notes in the frame
  const struct {
    int aiNotes[2];
  } aVoices[] = {{{72, 74}}, {{65, 67}}};
  std::vector<boost::shared_ptr<QvNoteGroup>> vspBeams;
  for (const auto& voice : aVoices) {
    const boost::shared_ptr<QvNoteGroup> spBeam = boost::make_shared<QvNoteGroup>(QV_NOTEGROUP_BEAM);
    for (int zi = 0; zi < 2; ++zi) {
      const boost::shared_ptr<QvNote> spNote = boost::make_shared<QvNote>(static_cast<qvNote>(voice.aiNotes[zi]));
      spNote->Set_eNoteDuration(QV_NOTEDURATION_EIGHTH);
      spNote->Set_fBeat(QV_ITEMBEAT_TIME, 0.5 * zi, false);
      spNote->Set_fBeat(QV_ITEMBEAT_DURATION, 0.5, false);
      m_spStaff->Add_spNote(spNote);
      m_vspNotes.push_back(spNote);
      spBeam->Add_spNoteRef(spNote, false);
    }
    spBeam->Gen_BeamStates();
    spBeam->Update_eBeamNumber_MAX_And_Segments();
    m_spStaff->Add_spNoteGroup(spBeam);
    vspBeams.push_back(spBeam);
  }
  m_spStaff->Update_StaffBarEntries();
  const std::vector<std::vector<int>> vvBlue = Frame();
  for (const boost::shared_ptr<QvNoteGroup>& spBeam : vspBeams) m_spStaff->Del_spNoteGroup(spBeam);
  // Both voices stand at the same times: a stem up runs right of the heads, a stem down left of
  // them. Between the voices (the space above G4) neither column is inked; past the staff, the
  // upper voice's stem and beam rise on the right and the lower voice's fall on the left.
  const std::vector<float> vfRows = LineRows();
  const float s = vfRows[1] - vfRows[0];
  const qvHead upper = HeadOf(m_vspNotes[0]), lower = HeadOf(m_vspNotes[2]);
  ASSERT_NEAR(upper.Cx(), lower.Cx(), 0.5f * s) << "the voices' first notes stand together";
  const int xUp = static_cast<int>(std::lround(upper.Cx() + 0.58f * s));
  const int xDown = static_cast<int>(std::lround(lower.Cx() - 0.58f * s));
  const auto Inked = [&](int x, int yFrom, int yTo) {
    for (int y = std::max(0, yFrom); y < std::min(kHeight, yTo); ++y)
      for (int dx = -1; dx <= 1; ++dx)
        if (x + dx >= 0 && x + dx < kWidth && vvBlue[y][x + dx] > 200) return true;
    return false;
  };
  const int yBetween = static_cast<int>(std::lround(0.5f * (vfRows[1] + vfRows[2])));
  EXPECT_FALSE(Inked(xUp, yBetween, yBetween + 1)) << "a stem up from the lower voice crosses the upper's heads";
  EXPECT_FALSE(Inked(xDown, yBetween, yBetween + 1)) << "a stem down from the upper voice crosses the lower's heads";
  EXPECT_TRUE(Inked(xUp, static_cast<int>(vfRows[4]) + 3, kHeight)) << "the upper voice's stem rises past the staff";
  EXPECT_TRUE(Inked(xDown, 0, static_cast<int>(vfRows[0]) - 2)) << "the lower voice's stem falls below the staff";
}

// ---- A page's notation cells laid out before it draws ----

namespace {

struct qvNoteBoxes {
  std::vector<std::array<double, 4>> v;
  bool operator==(const qvNoteBoxes& o) const { return v == o.v; }
};

// The heads' boxes the notes hold now (a click on a note and the note groups read them), an empty
// box as all zeros; each box is emptied after it is read, so that the next reading shows only what
// was written since.
qvNoteBoxes TakeNoteBoxes(const std::vector<boost::shared_ptr<QvNote>>& vspNotes) {
  qvNoteBoxes boxes;
  for (const boost::shared_ptr<QvNote>& spNote : vspNotes) {
    QvBBox* pBox = spNote->Get_pbbox(QV_ITEMBBOX_NOTE);
    boxes.v.push_back(pBox->m_bEmpty ? std::array<double, 4>{0, 0, 0, 0}
                                     : std::array<double, 4>{pBox->m_fXMin, pBox->m_fXMax, pBox->m_fYMin,
                                                             pBox->m_fYMax});
    pBox->m_bEmpty = true;
  }
  return boxes;
}

class QvNotationPageTest : public QvNotationDrawTest {
protected:
  void SetUp() override {
    QvNotationDrawTest::SetUp();
    m_spPage = m_spSlide->Get_spSlideCanvas();
    ASSERT_TRUE(m_spPage);
    m_spPage->m_vspSlideCells.clear();
    m_spPage->m_fPad_t = {0.0f, 0.0f, 0.0f, 0.0f};
    m_spCell->tx0 = 0.0, m_spCell->ty0 = 0.0, m_spCell->tx1 = 1.0, m_spCell->ty1 = 1.0;
    m_spPage->Add_spSlideCell(m_spCell);
    m_spPage->UpdateChildrenIds();
    AddWholeNote(72);
    AddWholeNote(64);
    TakeNoteBoxes(m_vspNotes);
  }
  // The page as the frame draws it: laid out, then drawn; every pixel's colour, rows bottom up.
  std::vector<std::array<int, 3>> DrawPage() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    QvItemHost::Get_spItemHost()->DrawCanvas_GL(m_spPage, 0.0f, 0.0f, float(kWidth), float(kHeight));
    return Pixels();
  }
  // The cell alone in the content box the page gives it, laid out and drawn by its own entry.
  std::vector<std::array<int, 3>> DrawCellAlone() {
    float afContent[4], fScale = 0.0f;
    m_spPage->Get_fCellContentBox(*m_spCell, 0.0f, 0.0f, float(kWidth), float(kHeight), afContent, &fScale);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    m_spSlide->DrawSlideCell_GL(afContent[0], afContent[1], afContent[2], afContent[3], QV_INSTRUMENT_KEYBOARD, true,
                                QV_SLIDECELL_KEYBOARD_NOTATION, fScale, m_spCell);
    return Pixels();
  }
  std::vector<std::array<int, 3>> Pixels() const {
    std::vector<std::array<int, 3>> v;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        unsigned char rgba[4];
        ReadPixel(x, y, rgba);
        v.push_back({rgba[0], rgba[1], rgba[2]});
      }
    return v;
  }

  boost::shared_ptr<QvSlideCanvas> m_spPage;
};

}  // namespace

// A note's box, where a click on it lands, is written when the page is laid out, before anything
// of the frame draws; the page's drawing then reads the frame laid out and changes no box, and the
// boxes and the pixels are those of the cell laid out and drawn by itself in the same box.
TEST_F(QvNotationPageTest, TheNoteBoxesAreWrittenByThePagesLayoutAndItsDrawingKeepsThem) {
  m_spPage->Lay_OutNotationCells(0.0f, 0.0f, float(kWidth), float(kHeight));
  const qvNoteBoxes laid = TakeNoteBoxes(m_vspNotes);
  ASSERT_NE(laid.v[0], (std::array<double, 4>{0, 0, 0, 0})) << "the first note stands in the cell";
  EXPECT_GT(laid.v[0][1] - laid.v[0][0], 1.0);
  const std::vector<std::array<int, 3>> vPage = DrawPage();
  EXPECT_EQ(TakeNoteBoxes(m_vspNotes), laid) << "the page laid out and drawn";
  const std::vector<std::array<int, 3>> vAlone = DrawCellAlone();
  EXPECT_EQ(TakeNoteBoxes(m_vspNotes), laid) << "the cell alone";
  EXPECT_EQ(vPage, vAlone) << "the page's frame draws the cell as the cell alone draws";
  const std::size_t nInk =
      std::count_if(vPage.begin(), vPage.end(), [](const std::array<int, 3>& c) { return c[2] > 128; });
  EXPECT_GT(nInk, 200u) << "the staff and its notes are drawn";
}

// In the pick pass the page lays its cells out for that pass: the pixel at the middle of each
// note's box names the note, as a click there finds it.
TEST_F(QvNotationPageTest, APickPassOfThePageNamesEachNoteInsideItsBox) {
  for (const boost::shared_ptr<QvNote>& spNote : m_vspNotes) QvItem::ColorMap_Register(spNote);
  std::vector<std::array<int, 3>> v;
  {
    QvScopedValue<int> pipe(QvItem::m_ePipeMode, 1);
    v = DrawPage();
  }
  const qvNoteBoxes boxes = TakeNoteBoxes(m_vspNotes);
  int nNamed = 0;
  for (std::size_t zi = 0; zi < m_vspNotes.size(); ++zi) {
    const std::array<double, 4>& b = boxes.v[zi];
    if (b == std::array<double, 4>{0, 0, 0, 0}) continue;
    const int x = int(0.5 * (b[0] + b[1])), y = int(0.5 * (b[2] + b[3]));
    ASSERT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight);
    const std::array<int, 3>& c = v[std::size_t(y) * kWidth + std::size_t(x)];
    EXPECT_EQ(QvItem::ColorMap_Get_spItem(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f), m_vspNotes[zi]) << zi;
    ++nNamed;
  }
  EXPECT_GE(nNamed, 1);
  for (const boost::shared_ptr<QvNote>& spNote : m_vspNotes) QvItem::ColorMap_Remove(spNote);
}

// A frame laid out for the page in one place is not drawn in another: the page drawn where it was
// not laid out shows no staves rather than notes away from their boxes.
TEST_F(QvNotationPageTest, APageDrawnWhereItWasNotLaidOutDrawsNoStaleFrame) {
  m_spPage->Lay_OutNotationCells(0.0f, 0.0f, float(kWidth) / 2.0f, float(kHeight));
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  m_spPage->Draw_GL(0.0f, 0.0f, float(kWidth), float(kHeight), true);
  const std::vector<std::array<int, 3>> v = Pixels();
  EXPECT_EQ(std::count_if(v.begin(), v.end(), [](const std::array<int, 3>& c) { return c[2] > 128; }), 0);
}
