// A C major key table drawn into a headless frame at the page's scale and read back, one unit a
// pixel: the header band in the Major role's light blue and the chord row in the Tonic In white,
// both at the table colour's alpha, with dark lines between the entries; the pick pass draws the
// entries' pick colours only; a circle of fifths lights its ring and leaves line smoothing off.
#include "GGENERIC_SLIDE_DRAW_CELLFixture.h"

#include <string>
#include <vector>

#include <optional>

#include "basics/QvScopedValue.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_PROCESSSTATE.h"
#include "generic/slide/GGENERIC_SLIDE_DRAW_CELL_PATCHES.h"
#include "generic/slide/GGENERIC_SLIDE_TABLECELL.h"

namespace {

constexpr float kScale = 478.0f;
// The bands of a key table at the page's scale: header, chords, degrees; a column is two units.
constexpr float kHeader = 0.0334f * kScale, kMain = 0.0794f * kScale, kColumn = 2.0f * 0.0794f * kScale;

// The texts the entries hand the drawing kit, with their sizes.
struct RecordingTexts : QvGeoDrawHost {
  std::vector<std::pair<std::wstring, float>> vTexts;
  float Get_fStringWidth(const std::wstring& wsz, float fSize) override { return 0.5f * fSize * static_cast<float>(wsz.size()); }
  float Get_fStringHeight(const std::wstring&, float fSize) override { return fSize; }
  void DrawText_GL(const std::wstring& wsz, double, double, const double*, float, float fSize) override {
    vTexts.emplace_back(wsz, fSize);
  }
};

class QvTableDrawTest : public QvCellDrawTest {
protected:
  void SetUp() override {
    QvCellDrawTest::SetUp();
    m_spTable = NewCell(QV_SLIDECELL_TABLE);
    // The look a new table takes on a fresh installation: fill and border, black at alpha 0.75.
    m_spTable->Apply_TablePreferences();
    ASSERT_TRUE(m_spTable->Update_TABLE(QV_SLIDETABLE_KEY, QV_TABLETONIC_C, static_cast<qvTableMode>(1), QV_NOTE_PITCHCLASS_C,
                                        QV_SCALE_MAJOR, QV_CHORD_MAJOR, QV_CHORDPROGRESSION_MAJOR_MINOR_1, true));
  }
  // Draws the table centred on the origin, the frame's pixels one unit each and 128 wide from the
  // left edge of a column: (4, 123) is that column's top left corner.
  void Draw(unsigned ziColumn = 0) {
    const float W = 7.0f * kColumn, H = kHeader + kMain + 0.0502f * kScale;
    m_fLeft = -0.5f * W + static_cast<float>(ziColumn) * kColumn;
    m_fTop = 0.5f * H;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(m_fLeft - 4.0, m_fLeft + 124.0, m_fTop - 124.0, m_fTop + 4.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glClear(GL_COLOR_BUFFER_BIT);
    // The cell's own colours at the scale, as its layout hands them on at full opacity.
    QvSlide::qvPageCellLayout layout;
    m_spTable->Get_cColor(QV_PATHPART_FILL, layout.acFill);
    m_spTable->Get_cColor(QV_PATHPART_STROKE, layout.acStroke);
    layout.fScale = kScale;
    EXPECT_TRUE(QvSlide::DrawSlideCell_GL_TABLE(-300.0f, -50.0f, 300.0f, 50.0f, nullptr, 1.0f, *m_spTable, layout));
    glFinish();
  }
  // The pixel of a point of the table, in units right of its left edge and down from its top.
  std::array<int, 4> At(float fRight, float fDown) const {
    return Pixel(4 + static_cast<int>(fRight), 123 - static_cast<int>(fDown));
  }
  boost::shared_ptr<QvSlideCell> m_spTable;
  float m_fLeft = 0.0f, m_fTop = 0.0f;
};

TEST_F(QvTableDrawTest, TheKeyOfCMajorHoldsItsSevenDiatonicChords) {
  // Music theory: the triads on the degrees of C major, the seventh diminished.
  const std::vector<std::wstring> vwszChords{L"C", L"Dm", L"Em", L"F", L"G", L"Am", L"B\u00B0"};
  ASSERT_EQ(m_spTable->Get_nTableColumns(), 7u);
  for (unsigned k = 0; k < 7; ++k) {
    const boost::shared_ptr<QvSlideTableCell> spEntry = m_spTable->Get_spTableCell(k, 1);
    ASSERT_TRUE(spEntry);
    EXPECT_EQ(spEntry->m_wszText, vwszChords[k]) << k;
    EXPECT_EQ(spEntry->m_eTableColor, QV_TABLECOLOR_TONIC_IN);
  }
  EXPECT_EQ(m_spTable->Get_spTableCell(0, 0)->m_eTableColor, QV_TABLECOLOR_MAJOR) << "the header band";
}

// Sizes at the scale s = 100: the bands of the first five kinds, a header and a row a row for the
// last three, 0.0794 a width unit; a ring is 0.56 square.
TEST_F(QvTableDrawTest, TheContentSizeFollowsTheKindAndItsRows) {
  for (const qvSlideTable eTable : {QV_SLIDETABLE_KEY, QV_SLIDETABLE_SCALE, QV_SLIDETABLE_PROGRESSION,
                                    QV_SLIDETABLE_CHORD_FORMULA, QV_SLIDETABLE_INTERVAL}) {
    ASSERT_TRUE(m_spTable->Update_TABLE(eTable, QV_TABLETONIC_C, static_cast<qvTableMode>(1), QV_NOTE_PITCHCLASS_C,
                                        QV_SCALE_MAJOR, QV_CHORD_MAJOR, QV_CHORDPROGRESSION_MAJOR_MINOR_1, true));
    const float nRows = static_cast<float>(m_spTable->Get_nTableRows());
    const float fHeight = eTable <= QV_SLIDETABLE_PROGRESSION ? 3.34f + 7.94f + 5.02f : 3.34f + (nRows - 1.0f) * 5.02f;
    EXPECT_NEAR(m_spTable->Get_fSize_TABLE(QV_AXIS_Y, 100.0f), fHeight, 1e-3) << eTable;
    EXPECT_NEAR(m_spTable->Get_fSize_TABLE(QV_AXIS_X, 100.0f),
                7.94f * m_spTable->Get_nOverlapUnits(0, m_spTable->Get_nTableColumns()), 1e-3);
  }
  // A chord-formulas table of 12 rows: a header and 11 rows.
  m_spTable->AllocTableEntries_And_Reset(3, 12, {1, 1, 1});
  EXPECT_NEAR(m_spTable->Get_fSize_TABLE(QV_AXIS_Y, 100.0f), 3.34f + 11 * 5.02f, 1e-3);
  m_spTable->m_vnColumnWidths.clear();
  EXPECT_EQ(m_spTable->Get_fSize_TABLE(QV_AXIS_X, 100.0f), 0.0f) << "no column widths, no width";
}

TEST_F(QvTableDrawTest, AnAccidentalIsDrawnBesideItsTextADoubleSharpLarger) {
  const boost::shared_ptr<RecordingTexts> spTexts = boost::make_shared<RecordingTexts>();
  const QvScopedHost<QvGeoDrawHost> kit(spTexts);
  m_spTable->Get_spTableCell(0, 1)->m_eAccidental = QV_ACCIDENTAL_SHARP;
  m_spTable->Get_spTableCell(1, 1)->m_eAccidental = QV_ACCIDENTAL_DOUBLE_SHARP;
  Draw();
  const float fText = 0.4f * kMain;  // the chords' text scale times their band
  const std::wstring wszSharp(1, static_cast<wchar_t>(0x266F)), wszDoubleSharp(1, static_cast<wchar_t>(0x1D12A));
  std::optional<float> fSharp, fDouble;
  for (const auto& t : spTexts->vTexts) {
    if (t.first == wszSharp) fSharp = t.second;
    if (t.first == wszDoubleSharp) fDouble = t.second;
  }
  ASSERT_TRUE(fSharp && fDouble);
  EXPECT_NEAR(*fSharp, 1.75f * fText, 1e-3);
  EXPECT_NEAR(*fDouble, 2.5f * fText, 1e-3);
}

TEST_F(QvTableDrawTest, RoleColoursFillTheEntriesAndDarkLinesPartThem) {
  Draw();

  const double a = 0.75;
  // Left parts of the entries, clear of their texts.
  ExpectRgb(At(8.0f, 0.5f * kHeader), OverBlack(0.69f, 0.81f, 0.93f, a));
  ExpectRgb(At(kColumn + 30.0f, 0.5f * kHeader), OverBlack(0.69f, 0.81f, 0.93f, a));  // one band over the columns
  ExpectRgb(At(8.0f, kHeader + 0.5f * kMain), OverBlack(1.0, 1.0, 1.0, a));
  ExpectRgb(At(kColumn + 8.0f, kHeader + 0.5f * kMain), OverBlack(1.0, 1.0, 1.0, a));
  // The lines, black at 0.75, darken what they cross to a quarter.
  const std::array<int, 4> between = At(kColumn, kHeader + 0.5f * kMain);
  for (int k = 0; k < 3; ++k) EXPECT_LT(between[k], 80) << "between the first two chords";
  const std::array<int, 4> under = At(8.0f, kHeader);
  for (int k = 0; k < 3; ++k) EXPECT_LT(under[k], 80) << "under the header band";
  EXPECT_TRUE(Black(At(8.0f, -3.0f))) << "nothing above the table";
}

TEST_F(QvTableDrawTest, TheSelectedEntryIsYellowAndAHiddenEntryDrawsNothing) {
  m_spTable->m_spTableCellHilighted = m_spTable->Get_spTableCell(1, 1);
  m_spTable->Get_spTableCell(2, 1)->m_eTableColor = static_cast<qvTableColor>(7);
  m_spTable->Get_spTableCell(3, 1)->m_nOverlapColumns = 0;
  Draw(1);
  ExpectRgb(At(8.0f, kHeader + 0.5f * kMain), OverBlack(1.0, 1.0, 0.0, 0.75));
  EXPECT_TRUE(Black(At(kColumn + 8.0f, kHeader + 0.5f * kMain))) << "role 7";
  Draw(3);
  EXPECT_TRUE(Black(At(8.0f, kHeader + 0.5f * kMain))) << "span 0";
  ExpectRgb(At(kColumn + 8.0f, kHeader + 0.5f * kMain), OverBlack(1.0, 1.0, 1.0, 0.75));
}

TEST_F(QvTableDrawTest, ThePickPassDrawsOnlyTheEntriesPickColours) {
  {
    const QvScopedValue pick(QvItem::m_ePipeMode, 1);
    Draw();
  }
  const boost::shared_ptr<QvSlideTableCell> spHeader = m_spTable->Get_spTableCell(0, 0);
  const boost::shared_ptr<QvSlideTableCell> spDm = m_spTable->Get_spTableCell(1, 1);
  const auto Pick = [](const QvSlideTableCell& e) {
    return std::array<int, 3>{static_cast<int>(e.m_id.m_fPickR * 255.0f + 0.5f), static_cast<int>(e.m_id.m_fPickG * 255.0f + 0.5f),
                              static_cast<int>(e.m_id.m_fPickB * 255.0f + 0.5f)};
  };
  ExpectRgb(At(8.0f, 0.5f * kHeader), Pick(*spHeader), 1);
  ExpectRgb(At(kColumn + 8.0f, kHeader + 0.5f * kMain), Pick(*spDm), 1);
  // No line: the pixel on the line between two chords is one of the two entries' colours. (A pick
  // colour may itself be near black, as the codes handed out before the test allow.)
  const std::array<int, 4> line = At(kColumn + 1.0f, kHeader + 0.5f * kMain);
  const std::array<int, 4> left = At(kColumn - 8.0f, kHeader + 0.5f * kMain);
  const std::array<int, 4> right = At(kColumn + 8.0f, kHeader + 0.5f * kMain);
  ASSERT_NE(left, right);
  const auto Same = [](const std::array<int, 4>& a, const std::array<int, 4>& b) {
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
  };
  EXPECT_TRUE(Same(line, left) || Same(line, right))
      << "the line's pixel " << line[0] << "," << line[1] << "," << line[2] << " is neither entry's pick colour";
}

TEST_F(QvTableDrawTest, ACircleOfFifthsLightsItsRingAndRestoresLineSmoothing) {
  m_spTable->m_eTableShape = QV_TABLESHAPE_CIRCULAR;
  ASSERT_TRUE(m_spTable->Update_TABLE(QV_SLIDETABLE_CIRCLE_OF_FIFTHS, QV_TABLETONIC_C, static_cast<qvTableMode>(1),
                                      QV_NOTE_PITCHCLASS_C, QV_SCALE_MAJOR, QV_CHORD_MAJOR,
                                      QV_CHORDPROGRESSION_MAJOR_MINOR_1, true));
  EXPECT_FLOAT_EQ(m_spTable->Get_fSize_TABLE(QV_AXIS_Y, 100.0f), 56.0f) << "0.56 of the scale square";
  glDisable(GL_LINE_SMOOTH);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 128, 0, 128, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glClear(GL_COLOR_BUFFER_BIT);
  QvSlide::qvPageCellLayout layout;
  m_spTable->Get_cColor(QV_PATHPART_FILL, layout.acFill);
  layout.fScale = 200.0f;
  // A ring 112 units across in the middle of the frame.
  QvSlide::DrawSlideCell_GL_TABLE(0.0f, 0.0f, 128.0f, 128.0f, nullptr, 1.0f, *m_spTable, layout);
  glFinish();
  EXPECT_FALSE(glIsEnabled(GL_LINE_SMOOTH));
  EXPECT_TRUE(Black(Pixel(64, 64))) << "the middle of the ring is open";
  int nLit = 0;
  for (int x = 64 + 40; x < 64 + 56; ++x) nLit += Black(Pixel(x, 64)) ? 0 : 1;
  EXPECT_GT(nLit, 8) << "the outer bands of the ring";
  EXPECT_TRUE(Black(Pixel(2, 2))) << "outside the ring";
}

// A quarter of a ring (radii 20 and 58 about the frame's middle) as the table builds its patches:
// the cubic arc at both radii, the rows across at 0, 0.33, 0.66 and 1 of the way out. Filled by the
// batch it covers what the GL evaluators cover on the same 10 x 10 grid; so does the same patch with
// its inner rows bowed sideways, which is not ruled across and must keep its grid (drawn with one
// step across it would lose about 500 pixels of the bow).
TEST_F(QvCellDrawTest, APatchBatchFillsWhatTheEvaluatorsFill) {
  const double k = 0.5523;  // the cubic's handle for a quarter circle
  const double aArc[4][2] = {{1, 0}, {1, k}, {k, 1}, {0, 1}};
  const double afAcross[4] = {0.0, 0.33, 0.66, 1.0};
  const struct {
    const char* pszName;
    double fBow;
  } aCases[] = {{"ruled ring quarter", 0.0}, {"bowed across", 14.0}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.pszName);
    QvBezPatch patch;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) {
        const double r = 20.0 + 38.0 * afAcross[i], fBow = (i == 1 || i == 2) ? c.fBow : 0.0;
        patch.Set_vCtlPt(i, j, 64.0 + r * aArc[j][0] - 40.0 + fBow, 64.0 + r * aArc[j][1] - 40.0 - fBow, 0.0);
      }
    const float afWhite[4] = {1, 1, 1, 1};
    auto Lit = [this]() {
      glFinish();
      std::vector<bool> v;
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) v.push_back(!Black(Pixel(x, y)));
      return v;
    };
    glClear(GL_COLOR_BUFFER_BIT);
    qvPatchBatch batch;
    batch.Add_Surface(patch, afWhite);
    batch.Draw(nullptr, 1.0f);
    const std::vector<bool> vBatch = Lit();
    glClear(GL_COLOR_BUFFER_BIT);
    glColor4f(1, 1, 1, 1);
    patch.DrawPatch_GL_evals(10, 10, nullptr, 0);
    const std::vector<bool> vEvals = Lit();
    int nEvals = 0, nDiffer = 0;
    for (std::size_t z = 0; z < vEvals.size(); ++z) {
      nEvals += vEvals[z] ? 1 : 0;
      nDiffer += vEvals[z] != vBatch[z] ? 1 : 0;
    }
    EXPECT_GT(nEvals, 1500) << "the patch covers its band";
    // Both sample the same grid: only pixels whose centres lie on an edge may fall either way.
    EXPECT_LE(nDiffer, nEvals / 100) << nDiffer << " of " << nEvals << " pixels differ";
  }
}

}  // namespace
