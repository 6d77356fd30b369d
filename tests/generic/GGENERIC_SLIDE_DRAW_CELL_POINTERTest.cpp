// Pointer cells drawn into a headless frame and read back: the red ring of a circling pointer,
// the square frame line width + 1 wide, the arrow's triangle, the pick pass in the pick colour.
#include "GGENERIC_SLIDE_DRAW_CELLFixture.h"

#include "basics/QvScopedValue.h"

namespace {

class QvPointerDrawTest : public QvCellDrawTest {
protected:
  // A fresh installation's pointer: circling, a circle, line width 6, red at alpha 0.8.
  boost::shared_ptr<QvSlideCell> NewPointer() {
    const boost::shared_ptr<QvSlideCell> spCell = NewCell(QV_SLIDECELL_POINTER);
    spCell->Apply_PointerPreferences();
    spCell->Update_POINTER(spCell->m_eSlidePointer, true);
    return spCell;
  }
  void Draw(const boost::shared_ptr<QvSlideCell>& spCell, float fScale) {
    glClear(GL_COLOR_BUFFER_BIT);
    QvSlide::qvPageCellLayout layout;
    spCell->Get_cColor(QV_PATHPART_FILL, layout.acFill);
    layout.fScale = fScale;
    EXPECT_TRUE(QvSlide::DrawSlideCell_GL_POINTER(14.0f, 14.0f, 114.0f, 114.0f, nullptr, 1.0f, *spCell, layout));
    glFinish();
  }
};

// The ring spans 0.18 of the scale, its band the line width + 1 thick at the scale of 478.
TEST_F(QvPointerDrawTest, ACirclingPointerIsARedRing) {
  const boost::shared_ptr<QvSlideCell> spCell = NewPointer();
  ASSERT_EQ(spCell->m_eSlidePointer, QV_SLIDEPOINTER_CIRCLING);
  ASSERT_EQ(spCell->m_iCirclingShape, QV_CIRCLINGSHAPE_CIRCLE);
  ASSERT_EQ(spCell->m_iPointerLineWidth, 6);
  for (const float fScale : {478.0f, 600.0f}) {
    SCOPED_TRACE(fScale);
    Draw(spCell, fScale);
    const float fOuter = 0.09f * fScale, fBand = 7.0f * fScale / 478.0f;
    const int r = static_cast<int>(fOuter - 0.5f * fBand);
    for (const auto& xy : {std::array<int, 2>{64 + r, 64}, {64 - r, 64}, {64, 64 + r}, {64, 64 - r}}) {
      const std::array<int, 4> px = Pixel(xy[0], xy[1]);
      // Red at 0.8, the band's surface and its edges over each other: red, brighter than 0.8.
      EXPECT_GE(px[0], 200) << xy[0] << "," << xy[1];
      EXPECT_LT(px[1], 8);
      EXPECT_LT(px[2], 8);
    }
    EXPECT_TRUE(Black(Pixel(64, 64))) << "the ring is open";
    EXPECT_TRUE(Black(Pixel(64 + static_cast<int>(fOuter) + 3, 64))) << "and no wider than its square";
  }
}

TEST_F(QvPointerDrawTest, ASquareFrameIsTheLineWidthPlusOneWideAnArrowIgnoresIt) {
  const boost::shared_ptr<QvSlideCell> spCell = NewPointer();
  spCell->m_iCirclingShape = QV_CIRCLINGSHAPE_SQUARE;
  spCell->m_iPointerLineWidth = 3;
  spCell->Update_POINTER(QV_SLIDEPOINTER_CIRCLING, true);
  Draw(spCell, 478.0f);
  // h = 0.09 x 478 = 43: the frame from 21 to 107, 4 pixels wide inside it.
  int nRed = 0;
  for (int x = 15; x < 64; ++x) nRed += Pixel(x, 64)[0] > 100 ? 1 : 0;
  EXPECT_EQ(nRed, 4);
  EXPECT_TRUE(Black(Pixel(64, 64)));
  spCell->m_iPointerLineWidth = 11;
  spCell->Update_POINTER(QV_SLIDEPOINTER_ARROW, true);
  Draw(spCell, 478.0f);
  EXPECT_GT(Pixel(64, 60)[0], 100) << "the arrow's triangle fills the middle";
  EXPECT_TRUE(Black(Pixel(30, 64))) << "half the square, whatever the line width";
}

TEST_F(QvPointerDrawTest, ThePickPassFillsTheRingWithThePickColour) {
  const boost::shared_ptr<QvSlideCell> spCell = NewPointer();
  {
    const QvScopedValue pick(QvItem::m_ePipeMode, 1);
    Draw(spCell, 478.0f);
  }
  const std::array<int, 4> px = Pixel(64 + 39, 64);
  EXPECT_NEAR(px[0], static_cast<int>(spCell->m_id.m_fPickR * 255.0f + 0.5f), 1);
  EXPECT_NEAR(px[1], static_cast<int>(spCell->m_id.m_fPickG * 255.0f + 0.5f), 1);
  EXPECT_NEAR(px[2], static_cast<int>(spCell->m_id.m_fPickB * 255.0f + 0.5f), 1);
}

}  // namespace
