// The slide canvas: its cells, the look a new slide takes over, copies and the slide's accessors.
#include "generic/GGENERIC_SLIDECANVAS.h"

#include <gtest/gtest.h>

#include "generic/GGENERIC_SLIDE.h"
#include "music/GMUSIC_SECTION.h"

namespace {

// Background, vignette and texture are taken from the source slide's canvas, but its cells stay
// behind, so the new page starts empty.
TEST(QvSlideCanvasTest, ANewSlideTakesTheLookButNotTheCells) {
  QvSlideCanvas source;
  // The green value 0.5 has an exact binary form, so the comparison below can be exact.
  source.m_kBackground = QvColorRgba(1.0, 0.5, 0.0, 1.0);
  source.m_bVignette = true;
  source.m_wszUserTexture = L"paper.png";
  source.Add_spSlideCell(QV_SLIDECELL_TEXT, 0);
  QvSlideCanvas canvas;
  canvas.Copy_For_NEWSLIDE(source);
  EXPECT_TRUE(canvas.m_bVignette);
  EXPECT_EQ(canvas.m_wszUserTexture, L"paper.png");
  EXPECT_EQ(canvas.m_kBackground.m_fG, 0.5);
  EXPECT_EQ(canvas.Get_nItems(0), 0u);
}

// Copying gives the cell a new id but keeps its kind and value. Looking up the old id finds the
// cell on the original and nothing on the copy, and the copied cell names the copy as its parent.
TEST(QvSlideCanvasTest, CellsAreCopiedWithTheirKindsUnderFreshIds) {
  const boost::shared_ptr<QvSlideCanvas> spCanvas(new QvSlideCanvas());
  const boost::shared_ptr<QvSlideCell> spTable = spCanvas->Add_spSlideCell(QV_SLIDECELL_TABLE, 4);
  EXPECT_TRUE(spCanvas->m_bNeedsPreviewRefresh);
  EXPECT_EQ(spCanvas->Get_spIdOwner(spTable->m_id), spTable);
  const boost::shared_ptr<QvSlideCanvas> spCopy = boost::static_pointer_cast<QvSlideCanvas>(spCanvas->Get_spNewCopy());
  const boost::shared_ptr<QvSlideCell> spCopiedTable = spCopy->Get_spSlideCell(0);
  ASSERT_TRUE(spCopiedTable);
  EXPECT_EQ(spCopiedTable->Get_eSlideCell(), QV_SLIDECELL_TABLE);
  EXPECT_EQ(spCopiedTable->Get_iValue(), 4);
  EXPECT_EQ(spCopiedTable->Get_spParentItem(), spCopy);
  EXPECT_FALSE(spCopy->Get_spIdOwner(spTable->m_id));
  EXPECT_FALSE(spCopy->Get_spSlideCell(1));
}

TEST(QvSlideCanvasTest, TheSlideFindsItsCanvasAndSections) {
  const boost::shared_ptr<QvSlide> spSlide(new QvSlide());
  // A new slide holds neither a canvas nor sections, and both lookups then return an empty pointer
  // instead of creating one.
  EXPECT_FALSE(spSlide->Get_spSlideCanvas());
  EXPECT_FALSE(spSlide->Get_spSection(0));
  const boost::shared_ptr<QvSlideCanvas> spCanvas(new QvSlideCanvas());
  ASSERT_TRUE(spSlide->Add(spCanvas, false));
  EXPECT_EQ(spSlide->Get_spSlideCanvas(), spCanvas);
  EXPECT_EQ(spCanvas->Get_spParentItem(), spSlide);
}

}  // namespace

namespace {

// A successful search appends the cell's zero-based index to the path handed in, here cell=1 for
// the second cell. The canvas adds no part of its own.
TEST(QvSlideCanvasTest, TheSlideFindsACellOnItsCanvasWithItsPath) {
  const boost::shared_ptr<QvSlide> spSlide(new QvSlide());
  const boost::shared_ptr<QvSlideCanvas> spCanvas(new QvSlideCanvas());
  spSlide->Add(spCanvas, false);
  spCanvas->Add_spSlideCell(QV_SLIDECELL_TEXT, 0);
  const boost::shared_ptr<QvSlideCell> spPointer = spCanvas->Add_spSlideCell(QV_SLIDECELL_POINTER, 0);
  std::wstring wszPath = L"project=0,mediaentry=0";
  EXPECT_EQ(spSlide->Get_spIdOwner(spPointer->m_id, &wszPath), spPointer);
  EXPECT_EQ(wszPath, L"project=0,mediaentry=0,cell=1");
  // This cell lies on no canvas. A failed search must leave the path as it was, so that the caller
  // can go on with it elsewhere.
  const QvSlideCell stranger(QV_SLIDECELL_TEXT, 0);
  wszPath = L"project=0";
  EXPECT_FALSE(spSlide->Get_spIdOwner(stranger.m_id, &wszPath));
  EXPECT_EQ(wszPath, L"project=0");
}

}  // namespace
