// The pages of group and movie-image cells: the third page of a group follows its fill as the
// pages are built, its edits touch only what they name; a movie-image cell's frame meshes are
// rebuilt only for a shape that changed.
#include "GGENERIC_SLIDE_CELL_PagesFixture.h"

namespace {

using QvGenericPagesTest = QvCellPagesTest;

// Builds the pages of group and movie-image cells, edits them by page and entry number, and checks
// both what changes and what must stay. The set of pages is fixed when an empty sheet is first
// filled; a later fill renews titles and values but not the pages. That is why a test that wants
// other pages resets the sheet first.
TEST_F(QvGenericPagesTest, AGroupsThirdPageFollowsItsFillWhenBuilt) {
  const struct {
    qvDrawingFill eFill;
    const wchar_t* wszThird;
    // Counts labels and value fields together, as Labels returns one string for each entry.
    std::size_t nEntries;
  } aCases[] = {{QV_DRAWINGFILL_IMAGE, L"Image", 12}, {QV_DRAWINGFILL_SOLID, L"Gradient", 8},
                {QV_DRAWINGFILL_RADIAL_GRADIENT, L"Gradient", 8}};
  for (const auto& c : aCases) {
    m_spSheet->Reset();
    const boost::shared_ptr<QvSlideCell> spGroup = NewCell(QV_SLIDECELL_GROUP);
    // Has to come before the first fill of the sheet, since that is when the third page is chosen.
    spGroup->m_eFill[QV_PATHPART_FILL] = c.eFill;
    ASSERT_TRUE(spGroup->UpdateInspectorSheet(m_spSheet, false));
    ASSERT_EQ(m_spSheet->m_nPages, 3);
    EXPECT_EQ(m_spSheet->m_wszTitle, L"SlideCell");
    EXPECT_EQ(Labels(0), (std::vector<std::wstring>{L"Content:", L""}));
    EXPECT_EQ(Choices(0, 1).size(), 12u);
    EXPECT_EQ(m_spSheet->Get_spPage(2)->m_wszTitle, c.wszThird);
    EXPECT_EQ(Labels(2).size(), c.nEntries);
    // Refilled with another fill, the page stays as built.
    spGroup->m_eFill[QV_PATHPART_FILL] = c.eFill == QV_DRAWINGFILL_IMAGE ? QV_DRAWINGFILL_SOLID : QV_DRAWINGFILL_IMAGE;
    // The sheet title turns plural while the third page keeps its old kind, so the refill did run
    // and left the pages alone.
    spGroup->UpdateInspectorSheet(m_spSheet, true);
    EXPECT_EQ(m_spSheet->m_wszTitle, L"Multiple SlideCells");
    EXPECT_EQ(m_spSheet->Get_spPage(2)->m_wszTitle, c.wszThird);
  }
}

TEST_F(QvGenericPagesTest, AGroupsEditsChangeWhatTheyName) {
  const boost::shared_ptr<QvSlideCell> spGroup = NewCell(QV_SLIDECELL_GROUP);
  spGroup->m_eFill[QV_PATHPART_FILL] = QV_DRAWINGFILL_LINEAR_GRADIENT;
  // The image settings get values of their own here, so that a gradient edit that wrote to them
  // would show below.
  spGroup->m_bImageBlur = true;
  spGroup->m_fImageVignetteAlpha = 0.25f;
  spGroup->UpdateInspectorSheet(m_spSheet, false);
  // Entries that take a number get it from the last argument; the choice before it stays 0.
  Edit(*spGroup, m_spSheet, 2, 1, 0, 45.0);
  Edit(*spGroup, m_spSheet, 2, 5, 0, 0.3);
  EXPECT_FLOAT_EQ(spGroup->m_fGradientAngle, 45.0f);
  // The number passes through a float before it lands in the double: 0.3f widened is about
  // 0.300000012, and a comparison with plain 0.3 would fail.
  EXPECT_DOUBLE_EQ(spGroup->m_vGradientCenter_t.m_fY, static_cast<double>(0.3f));
  EXPECT_TRUE(spGroup->m_bImageBlur) << "a gradient edit leaves the image settings";
  EXPECT_FLOAT_EQ(spGroup->m_fImageVignetteAlpha, 0.25f);
  Edit(*spGroup, m_spSheet, 1, 7, 0, 0.2);
  EXPECT_FLOAT_EQ(spGroup->m_fPad_t[3], 0.2f) << "Pad Right";
  // Comes last because the cell is a text cell from here on, and the pages in the sheet were built
  // for a group.
  Edit(*spGroup, m_spSheet, 0, 1, QV_SLIDECELL_TEXT);
  EXPECT_EQ(spGroup->m_eSlideCell, QV_SLIDECELL_TEXT) << "the content is the kind itself";
}

TEST_F(QvGenericPagesTest, AMovieImageCellRebuildsItsFrameOnlyForANewShape) {
  const boost::shared_ptr<QvSlideCell> spCell = NewCell(QV_SLIDECELL_MOVIE_IMAGE);
  ASSERT_TRUE(spCell->UpdateInspectorSheet(m_spSheet, false));
  EXPECT_EQ(m_spSheet->m_wszTitle, L"ImageCell");
  EXPECT_EQ(Labels(0), (std::vector<std::wstring>{L"Shape:", L"", L"Logo:", L"", L"Vignette:", L"", L"Vign. Radius:", L"",
                                                  L"Shadow:", L""}));
  EXPECT_EQ(Choices(0, 7).size(), 21u);
  // The 21 choices run from 0 to 100 percent in steps of 5, so index 20 is 1.0 and index 10,
  // chosen below, is 0.5.
  EXPECT_EQ(Value(0, 7), 20) << "a radius of 1 is the 100 percent step";
  EXPECT_EQ(Choices(1, 3).size(), 21u);
  // Holding the pointer keeps the old mesh alive, so a rebuilt mesh could not turn up at the same
  // address and pass for it.
  const boost::shared_ptr<QvPolyMesh> spMesh = spCell->Get_spFrameMesh(QV_FRAMEMESH_0);
  Edit(*spCell, m_spSheet, 0, 1, spCell->m_eImageShape);
  EXPECT_EQ(spCell->Get_spFrameMesh(QV_FRAMEMESH_0), spMesh) << "the same shape keeps its meshes";
  Edit(*spCell, m_spSheet, 0, 1, QV_IMAGESHAPE_RECTANGLE);
  EXPECT_EQ(spCell->Get_eDrawingShape(), QV_DRAWINGSHAPE_RECTANGLE);
  Edit(*spCell, m_spSheet, 0, 7, 10);
  EXPECT_FLOAT_EQ(spCell->m_fVignetteRadius_t, 0.5f);
  // Steps of 5 percent again: 4 x 0.05 = 0.2, widened from a float as for the group's centre.
  Edit(*spCell, m_spSheet, 1, 3, 4);
  EXPECT_DOUBLE_EQ(spCell->m_vGradientCenter_t.m_fX, static_cast<double>(0.2f));
  Edit(*spCell, m_spSheet, 0, 3, 1);
  EXPECT_TRUE(spCell->m_bImageLogo);
}

}  // namespace
