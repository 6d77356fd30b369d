// The page layout of text, table, pointer and 2D instrument cells: they draw without a target
// notation, one text line high in the middle of the padded box, with the selection frame (but
// not the instruments); a 2D instrument leaves the instrument controller as it found it.
#include "GGENERIC_SLIDE_DRAW_CELLFixture.h"

#include "basics/QvScopedValue.h"
#include "generic/base/GGENERIC_SLIDECELL_KIND.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "sound/GSOUND_IO.h"

namespace {

using QvPageCellDrawTest = QvCellDrawTest;

bool Draw(QvSlide& slide, const boost::shared_ptr<QvSlideCell>& spCell, float fScale = 478.0f) {
  glClear(GL_COLOR_BUFFER_BIT);
  const bool b = slide.DrawSlideCell_GL(14.0f, 14.0f, 114.0f, 114.0f, QV_INSTRUMENT_KEYBOARD, true,
                                        static_cast<unsigned>(spCell->Get_eSlideCell()), fScale, spCell);
  glFinish();
  return b;
}

TEST_F(QvPageCellDrawTest, PageKindsDrawWithoutATargetNotation) {
  ASSERT_FALSE(QvLibrary::Get_spTargetNotation());
  const boost::shared_ptr<QvSlideCell> spPointer = NewCell(QV_SLIDECELL_POINTER);
  spPointer->Apply_PointerPreferences();
  spPointer->Update_POINTER(spPointer->m_eSlidePointer, true);
  EXPECT_TRUE(Draw(*m_spSlide, spPointer));
  EXPECT_GT(Pixel(64 + 39, 64)[0], 150) << "the red ring";
  // Notation still needs its notation.
  EXPECT_FALSE(Draw(*m_spSlide, NewCell(QV_SLIDECELL_GUITAR_NOTATION)));
}

// Every kind its row calls a page cell is drawn by the page, selected, into the box (a kind whose
// drawing is not in the page's table of drawings draws nothing); the other kinds are not its.
TEST_F(QvPageCellDrawTest, EveryPageKindOfTheRowsDrawsIntoItsBox) {
  int nPageKinds = 0;
  for (int n = 0; n < QV_SLIDECELL_COUNT; ++n) {
    const qvSlideCell eKind = static_cast<qvSlideCell>(n);
    const QvSlideCellKind& row = QvSlideCellKind::Of(eKind);
    EXPECT_EQ(QvSlide::Get_bPageCellKind(static_cast<unsigned>(n)), row.bPageCell) << row.wszName;
    if (!row.bPageCell) continue;
    ++nPageKinds;
    const boost::shared_ptr<QvSlideCell> spCell = NewCell(eKind);
    spCell->Set_wszText(L"Page");
    Fill(*spCell, 1.0, 1.0, 1.0, 1.0);
    spCell->m_bSelected = true;
    EXPECT_TRUE(Draw(*m_spSlide, spCell)) << row.wszName;
    int nLit = 0;
    for (int y = 14; y < 114; y += 2)
      for (int x = 14; x < 114; x += 2) nLit += Black(Pixel(x, y)) ? 0 : 1;
    EXPECT_GT(nLit, 0) << row.wszName << " left its box black";
  }
  EXPECT_GE(nPageKinds, 4) << "text, table, pointer and the flat instruments";
}

TEST_F(QvPageCellDrawTest, ASelectedTextIsFramedOneLineHighAnInstrumentIsNot) {
  const boost::shared_ptr<QvSlideCell> spText = NewCell(QV_SLIDECELL_TEXT);
  spText->Set_wszText(L"");
  Fill(*spText, 1.0, 1.0, 1.0, 1.0);
  spText->m_bSelected = true;
  const float s = spText->Get_fTextSize_ForScreen(478.0f);
  ASSERT_LT(s, 90.0f);
  Draw(*m_spSlide, spText);
  // The frame: yellow at 0.3 on the box's sides, its top and bottom half a line from the middle.
  const int yTop = static_cast<int>(64.0f + 0.5f * s), yBottom = static_cast<int>(64.0f - 0.5f * s);
  // A one-pixel line on the box's edge lands on one of the pixels beside it.
  std::array<int, 4> left = Pixel(13, 64);
  if (Black(left)) left = Pixel(14, 64);
  EXPECT_NEAR(left[0], 77, 4);
  EXPECT_NEAR(left[1], 77, 4);
  EXPECT_LT(left[2], 8);
  EXPECT_FALSE(Black(Pixel(64, yTop))) << yTop;
  EXPECT_FALSE(Black(Pixel(64, yBottom))) << yBottom;
  EXPECT_TRUE(Black(Pixel(64, yTop + 3)));
  {
    const QvScopedValue show(QvSoundIO::Get_spSoundIO()->m_bSlideShow, true);
    Draw(*m_spSlide, spText);
    EXPECT_TRUE(Black(Pixel(13, 64)) && Black(Pixel(14, 64))) << "no frame in a slide show";
  }
  const boost::shared_ptr<QvSlideCell> spKeyboard = NewCell(QV_SLIDECELL_2D_KEYBOARD);
  spKeyboard->m_bSelected = true;
  Fill(*spKeyboard, 0.0, 0.0, 0.0, 0.0);
  Draw(*m_spSlide, spKeyboard, 100.0f);
  EXPECT_TRUE(Black(Pixel(13, 64)) && Black(Pixel(14, 64))) << "a 2D instrument has no selection frame";
}

TEST_F(QvPageCellDrawTest, A2DInstrumentDrawsItsKeysAndGivesTheControllerItsInstrumentBack) {
  const boost::shared_ptr<QvControllerInstrument> spController = QvControllerInstrument::Get_spControllerInstrument();
  spController->Set_eInstrument(QV_INSTRUMENT_BASS);
  const boost::shared_ptr<QvSlideCell> spKeyboard = NewCell(QV_SLIDECELL_2D_KEYBOARD);
  spKeyboard->m_nOctaveLength = 1;
  // Its box fitted around the octave, as a new cell's is: a box too small for it draws it smaller.
  spKeyboard->Update_2DINSTR_BBOX_t();
  Fill(*spKeyboard, 1.0, 1.0, 1.0, 1.0);
  EXPECT_TRUE(Draw(*m_spSlide, spKeyboard, 300.0f));
  EXPECT_EQ(spController->Get_eInstrument(), QV_INSTRUMENT_BASS);
  // One octave is 0.199 x 300 = 60 wide and 0.33 x 300 = 99 high about the middle: its white keys.
  int nLit = 0;
  for (int x = 40; x < 88; ++x) nLit += Black(Pixel(x, 40)) ? 0 : 1;
  EXPECT_GT(nLit, 24) << "the keys across the octave";
  EXPECT_TRUE(Black(Pixel(4, 64))) << "nothing beyond the octave";
}

}  // namespace
