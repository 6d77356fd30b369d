// What text, pointer and 2D instrument cells keep of their own: a text's lines and the box fitted
// round them on the 848 x 478 page, the clamped ranges of a 2D instrument with its size, and the
// pointer and 2D instrument looks kept in the preferences.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "basics/QvScopedValue.h"
#include "generic/base/GGENERIC_SLIDECELL_KIND.h"
#include "geometry/GSITEM_ENUMS_DRAWING.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "music/GMUSIC_PROCESSSTATE.h"
#include "music/GMUSIC_UTILS_NOTATION.h"

namespace {

// Every character half the size wide, so that widths are known numbers.
struct HalfSizeFont : QvStandardFontHost {
  qvStandardFont eFont = QV_STANDARDFONT_SANS_REGULAR;
  qvStandardFont Get_eStandardFont() override { return eFont; }
  void Set_eStandardFont(qvStandardFont e) override { eFont = e; }
  float Get_fStringWidth(const std::wstring& wsz, float fSize) override {
    return 0.5f * fSize * static_cast<float>(wsz.size());
  }
};

class QvSlideCellKindsTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_font.emplace(boost::make_shared<HalfSizeFont>());
    // On a slide's page: the automatic text of a cell off a slide reads "error".
    m_spSlide = boost::make_shared<QvSlide>();
    m_spCanvas = boost::make_shared<QvSlideCanvas>();
    m_spSlide->Add(m_spCanvas, false);
    m_spCell = boost::make_shared<QvSlideCell>();
    m_spCanvas->Add_spSlideCell(m_spCell);
    m_spCell->Set_spParentItem(m_spCanvas);
    // Placed in the middle of the page.
    m_spCell->tx0 = 0.4, m_spCell->ty0 = 0.4, m_spCell->tx1 = 0.6, m_spCell->ty1 = 0.6;
  }
  double Width() const { return m_spCell->tx1 - m_spCell->tx0; }
  double Height() const { return m_spCell->ty1 - m_spCell->ty0; }

  std::optional<QvScopedHost<QvStandardFontHost>> m_font;
  boost::shared_ptr<QvSlide> m_spSlide;
  boost::shared_ptr<QvSlideCanvas> m_spCanvas;
  boost::shared_ptr<QvSlideCell> m_spCell;
};

TEST_F(QvSlideCellKindsTest, TextSplitsIntoTrimmedLinesAtNewLinesBeforeReturns) {
  const struct {
    const wchar_t* wszText;
    std::vector<std::wstring> vwszLines;
  } aCases[] = {
      {L"One line", {L"One line"}},
      {L"", {L""}},
      {L"Up\n down ", {L"Up", L"down"}},
      {L"a\rb\nc", {L"a\rb", L"c"}},  // "\n" wins: the "\r" stays inside its line
      {L"a\rb\rc", {L"a", L"b", L"c"}},
      {L"\n", {L""}},
  };
  for (const auto& c : aCases) {
    m_spCell->Set_wszText(L"something else");
    m_spCell->Set_wszText(c.wszText);
    EXPECT_EQ(m_spCell->m_vwszTextLines, c.vwszLines) << std::wstring(c.wszText).size();
  }
}

TEST_F(QvSlideCellKindsTest, ATextIsKeptWholeItsBoxFittedAndOnlyADifferentTextMarksTheCell) {
  m_spCell->Set_wszText(L"Say \"hi\" <now>");
  EXPECT_EQ(m_spCell->Get_wszText(), L"Say \"hi\" <now>") << "quotes and angle brackets are the teacher's";
  m_spCell->Set_bModified(false);
  const double cx = 0.5 * (m_spCell->tx0 + m_spCell->tx1), cy = 0.5 * (m_spCell->ty0 + m_spCell->ty1);
  m_spCell->Set_wszText(L"Say \"hi\" <now>");
  EXPECT_FALSE(m_spCell->m_bModified) << "the same text again";
  m_spCell->Set_wszText(L"Say -hi- -now-");
  EXPECT_TRUE(m_spCell->m_bModified) << "hyphens are another text";
  m_spCell->Set_bModified(false);
  m_spCell->Set_wszText(L"Hello");
  EXPECT_TRUE(m_spCell->m_bModified);
  EXPECT_NEAR(0.5 * (m_spCell->tx0 + m_spCell->tx1), cx, 1e-12) << "the box keeps its centre";
  EXPECT_NEAR(0.5 * (m_spCell->ty0 + m_spCell->ty1), cy, 1e-12);
}

// The box is the text plus 32 units each way on the 848 x 478 page; s is the text size on it.
TEST_F(QvSlideCellKindsTest, TheBoxFitsTheTextPlusAMarginOf32Units) {
  const float s = m_spCell->Get_fTextSize_ForScreen(478.0f);
  ASSERT_GT(s, 0.0f);
  const struct {
    const wchar_t* wszText;
    double fWidth, fHeight;  // page units, margin included
  } aCases[] = {
      {L"", 32.0, s + 32.0},                            // empty: the margin alone, one line high
      {L"Title", 2.5 * s + 32.0, s + 32.0},             // one line: its own width
      {L"a\nb", 4.0 * s + 32.0, 2.0 * s + 32.0},        // a block: four sizes wide at least
      {L"abcdefghij\nb", 5.0 * s + 32.0, 2.0 * s + 32.0},  // ... or its widest line
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(std::wstring(c.wszText).size());
    m_spCell->Set_wszText(L"-");
    m_spCell->Set_wszText(c.wszText);
    EXPECT_NEAR(Width() * 848.0, c.fWidth, 1e-3);
    EXPECT_NEAR(Height() * 478.0, c.fHeight, 1e-3);
  }
  m_spCell->Set_wszText(L"");
  EXPECT_NEAR(Width(), 0.03773585, 1e-7);
  EXPECT_NEAR(Height() - s / 478.0, 0.066945605, 1e-7);
}

// A text too wide for the page (816 units of text inside the 32 of margin) takes a smaller size down
// to three fifths of its own, then that floor wrapped at its spaces. With characters half a size
// wide, n of them are 0.5 n s wide.
TEST_F(QvSlideCellKindsTest, ALongTextFitsAcrossThePage) {
  const double s = m_spCell->Get_fTextSize_ForScreen(478.0f), fRoom = 848.0 - 32.0;
  ASSERT_GT(s, 0.0);
  const auto Chars = [&](double fWidths) { return static_cast<std::size_t>(fWidths * fRoom / (0.5 * s)); };
  // A fifth too wide: one line, shrunk to the room, the box the page's whole width.
  m_spCell->Set_wszText(std::wstring(Chars(1.2), L'x').c_str());
  EXPECT_NEAR(Width() * 848.0, 848.0, 1.0);
  EXPECT_GT(Height() * 478.0 - 32.0, 0.6 * s);
  EXPECT_LT(Height() * 478.0 - 32.0, s);
  // Three times too wide, in words of nine letters: wrapped at the floor, no line past the room.
  std::wstring wszWords;
  while (0.5 * 0.6 * s * static_cast<double>(wszWords.size()) < 3.0 * fRoom) wszWords += L"abcdefghi ";
  wszWords.pop_back();
  m_spCell->Set_wszText(wszWords.c_str());
  EXPECT_LE(Width() * 848.0, 848.0 + 1e-6);
  const double fLines = (Height() * 478.0 - 32.0) / (0.6 * s);
  EXPECT_NEAR(fLines, std::round(fLines), 1e-3) << "whole lines at the floor";
  EXPECT_GE(fLines, 3.0);
  // One word wider than the room at the floor: the size that fits it.
  m_spCell->Set_wszText(std::wstring(Chars(2.0), L'y').c_str());
  EXPECT_NEAR(Width() * 848.0, 848.0, 1.0);
  EXPECT_LT(Height() * 478.0 - 32.0, 0.6 * s);
}

// (start, clamp) on a keyboard of three octaves from index 2; then the fret setters, their limits
// 20 and 24 in place of 7 and 8.
TEST_F(QvSlideCellKindsTest, RangeSettersClampStartAndLengthToTheInstrument) {
  m_spCell->m_eSlideCell = QV_SLIDECELL_2D_KEYBOARD;
  const struct {
    unsigned ziStart;
    bool bClamp;
    int eStart, nLength;
  } aOctaves[] = {{9, true, 7, 1}, {9, false, 9, 3}, {6, true, 6, 2}, {2, true, 2, 3}, {0, true, 0, 3}};
  for (const auto& c : aOctaves) {
    m_spCell->m_eOctaveStart = static_cast<qvOctave>(2);
    m_spCell->m_nOctaveLength = 3;
    m_spCell->Set_bModified(false);
    m_spCell->Set_eOctaveStart(static_cast<qvOctave>(c.ziStart), c.bClamp);
    EXPECT_EQ(m_spCell->m_eOctaveStart, c.eStart) << c.ziStart << c.bClamp;
    EXPECT_EQ(m_spCell->m_nOctaveLength, c.nLength) << c.ziStart << c.bClamp;
    EXPECT_EQ(m_spCell->m_bModified, c.ziStart != 2) << "only a change marks the cell";
  }
  // The start already set changes nothing, not even a length of 0.
  m_spCell->m_eOctaveStart = static_cast<qvOctave>(2);
  m_spCell->m_nOctaveLength = 0;
  m_spCell->Set_eOctaveStart(static_cast<qvOctave>(2), true);
  EXPECT_EQ(m_spCell->m_nOctaveLength, 0);
  const struct {
    unsigned nLength, nSet;
  } aLengths[] = {{0, 1}, {4, 4}, {6, 6}, {7, 6}, {100, 6}};
  for (const auto& c : aLengths) {
    m_spCell->Set_nOctaveLength(c.nLength, true);
    EXPECT_EQ(m_spCell->m_nOctaveLength, static_cast<int>(c.nSet)) << c.nLength;
  }
  m_spCell->Set_nOctaveLength(100, false);
  EXPECT_EQ(m_spCell->m_nOctaveLength, 100);

  m_spCell->m_iFretStart = 0;
  m_spCell->m_nFretLength = 12;
  m_spCell->Set_ziStringedFretStart(22, true);
  EXPECT_EQ(m_spCell->m_iFretStart, 20);
  EXPECT_EQ(m_spCell->m_nFretLength, 4);
  m_spCell->Set_nStringedFretLength(0, true);
  EXPECT_EQ(m_spCell->m_nFretLength, 1);
  m_spCell->Set_nStringedFretLength(30, true);
  EXPECT_EQ(m_spCell->m_nFretLength, 4);
}

TEST_F(QvSlideCellKindsTest, A2DInstrumentIsAThirdOfThePageHighAndItsRangeWide) {
  m_spCell->m_eSlideCell = QV_SLIDECELL_2D_KEYBOARD;
  m_spCell->m_nOctaveLength = 3;
  EXPECT_NEAR(m_spCell->Get_fSize_2DINSTR(QV_AXIS_X, 478.0f), 3 * 95.122, 1e-3);
  EXPECT_NEAR(m_spCell->Get_fSize_2DINSTR(QV_AXIS_Y, 478.0f), 0.33 * 478.0, 1e-3);
  m_spCell->m_nOctaveLength = 0;
  EXPECT_NEAR(m_spCell->Get_fSize_2DINSTR(QV_AXIS_X, 478.0f), 95.122, 1e-3) << "no length draws one octave";
  m_spCell->Update_2DINSTR_BBOX_t();
  EXPECT_NEAR(Width(), (95.122 + 32.0) / 848.0, 1e-6);
  EXPECT_NEAR(Height() / 2.0, 0.19847281, 1e-7);
  // A fretboard is drawn as wide as its box is fitted, whatever its range; more frets, wider.
  m_spCell->m_eSlideCell = QV_SLIDECELL_2D_GUITAR;
  float fLast = 0.0f;
  for (const int nFrets : {1, 5, 12, 23}) {
    m_spCell->m_iFretStart = 0;
    m_spCell->m_nFretLength = nFrets;
    const float w = m_spCell->Get_fSize_2DINSTR(QV_AXIS_X, 478.0f);
    m_spCell->Update_2DINSTR_BBOX_t();
    EXPECT_NEAR(Width() * 848.0, w + 32.0, 1e-3) << nFrets;
    EXPECT_GT(w, fLast) << nFrets;
    fLast = w;
  }
}

TEST_F(QvSlideCellKindsTest, LooksAreSavedAndTakenBackWithoutMarkingTheCell) {
  const boost::shared_ptr<QvControllerPreferences> spPreferences = QvControllerPreferences::Get_spControllerPreferences();
  // A fresh installation's 2D look keeps the cell's own lengths (none is saved yet).
  m_spCell->m_eSlideCell = QV_SLIDECELL_2D_GUITAR;
  m_spCell->m_nFretLength = 5;
  m_spCell->Set_bModified(false);
  m_spCell->Apply_2dInstrPreferences();
  EXPECT_EQ(m_spCell->m_nFretLength, 5);
  EXPECT_EQ(m_spCell->m_eOctaveStart, 4);
  EXPECT_EQ(m_spCell->Get_kColor(QV_PATHPART_FILL).m_fR, 1.0);
  EXPECT_FALSE(m_spCell->m_bModified);
  // What one cell saves, the next takes.
  m_spCell->m_iInstrSource = QV_2DINSTRSOURCE_NOTATION;
  m_spCell->m_iFretStart = 3;
  m_spCell->m_nFretLength = 7;
  m_spCell->Save_2dInstrPreferences();
  EXPECT_EQ(spPreferences->Get_iParameter(L"UIStates.n2dInstrStringedFretLength"), 7);
  const boost::shared_ptr<QvSlideCell> spNext = boost::make_shared<QvSlideCell>();
  spNext->m_eSlideCell = QV_SLIDECELL_2D_BASS;
  spNext->Apply_2dInstrPreferences();
  EXPECT_EQ(spNext->m_iInstrSource, QV_2DINSTRSOURCE_NOTATION);
  EXPECT_EQ(spNext->m_iFretStart, 3);
  EXPECT_EQ(spNext->m_nFretLength, 7);

  m_spCell->m_eSlidePointer = QV_SLIDEPOINTER_ARROW;
  m_spCell->m_iArrowDir = QV_DIRECTION_LEFT;
  m_spCell->m_iPointerLineWidth = 3;
  double acGreen[4] = {0.0, 1.0, 0.0, 0.5};
  m_spCell->Set_cColor(QV_PATHPART_FILL, acGreen);
  m_spCell->Save_PointerPreferences();
  spNext->Set_bModified(false);
  spNext->Apply_PointerPreferences();
  EXPECT_EQ(spNext->m_eSlidePointer, QV_SLIDEPOINTER_ARROW);
  EXPECT_EQ(spNext->m_iArrowDir, QV_DIRECTION_LEFT);
  EXPECT_EQ(spNext->m_iPointerLineWidth, 3);
  EXPECT_EQ(spNext->Get_kColor(QV_PATHPART_FILL).m_fG, 1.0);
  EXPECT_FALSE(spNext->m_bModified);
}

// The create command's cell names, as the command table writes them, each making its kind and
// sub-kind; a name no kind has makes nothing here (the command then falls back to a text cell).
TEST(QvSlideCellKindRowsTest, TheCreateNamesMakeTheirKindsAndSubKinds) {
  const struct {
    const wchar_t* wszName;
    bool bKnown;
    qvSlideCell eCell;
    int iSubKind;
  } aCases[] = {
      {L"text", true, QV_SLIDECELL_TEXT, 0},
      {L"movieimage", true, QV_SLIDECELL_MOVIE_IMAGE, 0},
      {L"notation_kb", true, QV_SLIDECELL_KEYBOARD_NOTATION, 0},
      {L"notation_gtr", true, QV_SLIDECELL_GUITAR_NOTATION, 0},
      {L"notation_bass", true, QV_SLIDECELL_BASS_NOTATION, 0},
      {L"table_circle", true, QV_SLIDECELL_TABLE, QV_SLIDETABLE_CIRCLE_OF_FIFTHS},
      {L"table_intervals", true, QV_SLIDECELL_TABLE, QV_SLIDETABLE_INTERVAL},
      {L"table_chordformulas", true, QV_SLIDECELL_TABLE, QV_SLIDETABLE_CHORD_FORMULA},
      {L"pointer", true, QV_SLIDECELL_POINTER, QV_SLIDEPOINTER_ARROW},
      {L"circling", true, QV_SLIDECELL_POINTER, QV_SLIDEPOINTER_CIRCLING},
      {L"2d_gtr", true, QV_SLIDECELL_2D_GUITAR, 0},
      {L"shape_rect", true, QV_SLIDECELL_SHAPE, QV_DRAWINGSHAPE_RECTANGLE},
      {L"shape_ellipse", true, QV_SLIDECELL_SHAPE, QV_DRAWINGSHAPE_ELLIPSE},
      // A kind's enum word is no cell name.
      {L"TABLE", false, QV_SLIDECELL_TEXT, 0},
      {L"", false, QV_SLIDECELL_TEXT, 0},
  };
  for (const auto& c : aCases) {
    qvSlideCell eCell = QV_SLIDECELL_TEXT;
    int iSubKind = 0;
    EXPECT_EQ(QvSlideCellKind::Get_bCreateName(c.wszName, &eCell, &iSubKind), c.bKnown) << c.wszName;
    EXPECT_EQ(eCell, c.eCell) << c.wszName;
    EXPECT_EQ(iSubKind, c.iSubKind) << c.wszName;
  }
  qvSlideCell eCell = QV_SLIDECELL_TEXT;
  int iSubKind = 0;
  EXPECT_FALSE(QvSlideCellKind::Get_bCreateName(nullptr, &eCell, &iSubKind));
}

// The Edit menu's cell kinds: the movie image first, then the text, then the other kinds a cell is
// turned into in their order; their actions carry the kind as their value. Shapes and groups are
// not among them.
TEST(QvSlideCellKindRowsTest, TheEditMenuOffersTheMovieImageFirstAndNoShapeOrGroup) {
  const std::vector<qvSlideCell> veExpected = {
      QV_SLIDECELL_MOVIE_IMAGE,   QV_SLIDECELL_TEXT,  QV_SLIDECELL_KEYBOARD_NOTATION, QV_SLIDECELL_GUITAR_NOTATION,
      QV_SLIDECELL_BASS_NOTATION, QV_SLIDECELL_TABLE, QV_SLIDECELL_POINTER,           QV_SLIDECELL_2D_KEYBOARD,
      QV_SLIDECELL_2D_GUITAR,     QV_SLIDECELL_2D_BASS};
  EXPECT_EQ(QvSlideCellKind::Get_veEditKinds(), veExpected);
  const std::vector<std::pair<const char*, int>> vActions = QvSlideCellKind::Get_vEditActions();
  const std::vector<std::string> vszExpected = {"TEXT",  "MOVIEIMAGE", "NOTATION_KEYBOARD", "NOTATION_GUITAR",
                                                "NOTATION_BASS", "TABLE", "POINTER", "2D_KEYBOARD", "2D_GUITAR",
                                                "2D_BASS"};
  ASSERT_EQ(vActions.size(), vszExpected.size());
  for (std::size_t zi = 0; zi < vActions.size(); ++zi) {
    EXPECT_EQ(vActions[zi].first, vszExpected[zi]);
    EXPECT_EQ(vActions[zi].second, static_cast<int>(zi));
  }
}

}  // namespace
