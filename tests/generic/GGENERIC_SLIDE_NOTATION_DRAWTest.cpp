// A notation cell drawn into a headless GL frame and read back: the five staff lines stand evenly
// spaced at the rows the staff's layout gives, and a note's head is inked on the line or in the
// space of its pitch (treble clef: E4 bottom line, G4 the second, B4 = 71 the middle line, C5 the
// space above it, D4 the space below the staff).
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <boost/make_shared.hpp>

#include <cmath>
#include <vector>

#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_NOTEGROUP.h"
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
    // One group of one treble staff, without signatures or numbers in the header.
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
    m_spScore->m_iLedgerSpace01 = 0;
    m_spCell = boost::make_shared<QvSlideCell>();
    m_spCell->m_eSlideCell = QV_SLIDECELL_KEYBOARD_NOTATION;
    QvColorRgba kWhite(1.0f, 1.0f, 1.0f, 1.0f);
    m_spCell->Set_kColor(QV_PATHPART_FILL, kWhite);
    QvSoundIO::Get_spSoundIO()->m_fPlayed = 0.0;
  }
  void TearDown() override { QvLibrary::Get_spLibrary()->Clear(); }

  // Draws the cell over the whole frame; the blue channel of every pixel, rows bottom up.
  std::vector<std::vector<int>> Frame() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    m_spSlide->DrawSlideCell_GL(0.0f, 0.0f, float(kWidth), float(kHeight), QV_INSTRUMENT_KEYBOARD, true,
                                QV_SLIDECELL_KEYBOARD_NOTATION, kScale, m_spCell);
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
  static std::vector<float> LineRows() {
    const float h = QvMusicUtils::Get_fStaffCy(QV_STAFF_TREBLE_CLEF, kScale), m = 0.01673f * kScale;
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
  const boost::shared_ptr<QvStaffGroup> spGroup = boost::make_shared<QvStaffGroup>();
  spGroup->Add_spStaffRef(boost::make_shared<QvStaff>(QV_STAFF_TREBLE_CLEF));
  spGroup->Add_spStaffRef(boost::make_shared<QvStaff>(QV_STAFF_6_STRING_GUITAR_TAB));
  const float s = 5.0f;
  const float fStaves = QvMusicUtils::Get_fStaffCy(QV_STAFF_TREBLE_CLEF, kScale) +
                        QvMusicUtils::Get_fStaffCy(QV_STAFF_6_STRING_GUITAR_TAB, kScale);
  EXPECT_NEAR(QvSlide::Get_fSlideCellContentCy_ALL(QV_INSTRUMENT_KEYBOARD, 2 * s, 2, 3, s, false, false, true, kScale,
                                                   1.0f, m_spCell, spGroup),
              fStaves + 5 * s, 1e-3f);
  EXPECT_NEAR(QvSlide::Get_fSlideCellContentCy_ALL(QV_INSTRUMENT_KEYBOARD, 2 * s, 2, 3, s, true, true, true, kScale,
                                                   1.0f, m_spCell, spGroup),
              fStaves + 5 * s + 0.1f * kScale + 2 * s, 1e-3f)
      << "a keyboard notation has a titles row but no diagrams";
  EXPECT_EQ(QvSlide::Get_fSlideCellContentCy_ALL(QV_INSTRUMENT_KEYBOARD, 2 * s, 2, 3, s, true, true, false, kScale,
                                                 1.0f, m_spCell, spGroup),
            0.1f * kScale + 2 * s);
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

TEST_F(QvNotationDrawTest, OnlyAGroupOfTwoStavesOrMoreGetsItsBrace) {
  // The stand-in skin draws elements as flat grey quads: the brace is grey ink left of the staves,
  // in the room the cell's box leaves on its left.
  const auto GreyPixels = [&]() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    m_spSlide->DrawSlideCell_GL(40.0f, 0.0f, float(kWidth), float(kHeight), QV_INSTRUMENT_KEYBOARD, true,
                                QV_SLIDECELL_KEYBOARD_NOTATION, 300.0f, m_spCell);
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        unsigned char rgba[4];
        ReadPixel(x, y, rgba);
        if (rgba[0] == rgba[1] && rgba[1] == rgba[2] && rgba[0] > 40 && rgba[0] < 200) ++n;
      }
    return n;
  };
  const int nOne = GreyPixels();
  const boost::shared_ptr<QvStaffGroup> spGroup = m_spScore->Get_spStaffGroup(m_spScore->Get_ziActiveStaffGroup());
  ASSERT_TRUE(spGroup);
  const boost::shared_ptr<QvStaff> spBass = boost::make_shared<QvStaff>(QV_STAFF_BASS_CLEF);
  m_spScore->Add_spStaff(spBass);
  spGroup->Add_spStaffRef(spBass);
  const int nTwo = GreyPixels();
  EXPECT_GT(nTwo - nOne, 24 * 20) << "a brace 24 units wide along both staves";
}
