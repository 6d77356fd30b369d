// Drawing a page: where each cell lands (pads of the shorter side, 4 units in), which cells an
// exercise step hides, what the slide show, movie rendering and the no-record flag leave out, the
// drag of a handle from press to release, and the page in a vector drawing.
#include "generic/controllers/GGENERIC_DRAGHANDLE.h"
#include "generic/items/GGENERIC_EXERCISE.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GSITEM_MAKE.h"
#include "images/QvDrawing.h"
#include "sound/GSOUND_IO.h"
#include "support/QvHeadlessGL.h"
#include "basics/QvScopedValue.h"

#include <GL/gl.h>
#include <boost/make_shared.hpp>
#include <cmath>

namespace {

struct qvBox {
  double x0, y0, x1, y1;
};

qvBox ScreenBox(QvItem& item) {
  qvBox b{};
  double z0, z1;
  item.Get_pbbox(QV_ITEMBBOX_SCREEN)->Get(&b.x0, &b.x1, &b.y0, &b.y1, &z0, &z1);
  return b;
}

class QvSlideCanvasDrawTest : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    UsePixelProjection(true);
    QvLibraryItemHost::Install();
    QvLibrary::Get_spLibrary()->Clear();
    for (QvId& id : QvItem::m_systemInfo.m_idTargets) id = QvId();
    m_spSlide = boost::make_shared<QvSlide>();
    m_spCanvas = m_spSlide->Get_spSlideCanvas();
    m_spCanvas->m_vspSlideCells.clear();
    m_spCanvas->m_fPad_t = {0.025f, 0.025f, 0.025f, 0.025f};
  }
  void TearDown() override {
    QvSoundIO::Get_spSoundIO()->m_bSlideShow = false;
    QvDragHandle::Reset_ActiveDragHandle();
    QvLibrary::Get_spLibrary()->Clear();
  }

  boost::shared_ptr<QvSlideCell> AddCell(double x0, double y0, double x1, double y1) {
    const boost::shared_ptr<QvSlideCell> spCell = boost::make_shared<QvSlideCell>();
    spCell->m_eSlideCell = QV_SLIDECELL_SHAPE;
    spCell->tx0 = x0, spCell->ty0 = y0, spCell->tx1 = x1, spCell->ty1 = y1;
    m_spCanvas->Add_spSlideCell(spCell);
    m_spCanvas->UpdateChildrenIds();
    return spCell;
  }
  // Whether the cell's middle handle was drawn in the last frame (its box is recorded then).
  static bool HandleDrawn(QvSlideCell& cell) {
    QvBBox* pBox = cell.Get_spDragHandle(QV_DRAGHANDLE_8)->Get_pbbox(QV_ITEMBBOX_HANDLE);
    const bool bDrawn = pBox->Get_b2DPointInside(0.5 * (ScreenBox(cell).x0 + ScreenBox(cell).x1),
                                                 0.5 * (ScreenBox(cell).y0 + ScreenBox(cell).y1));
    pBox->Set(0, 0, 0, 0, 0, 0);
    return bDrawn;
  }

  boost::shared_ptr<QvSlide> m_spSlide;
  boost::shared_ptr<QvSlideCanvas> m_spCanvas;
};

TEST_F(QvSlideCanvasDrawTest, CellsSitInTheInnerBoxFourUnitsInFromTheirBox) {
  const boost::shared_ptr<QvSlideCell> spWhole = AddCell(0, 0, 1, 1);
  const boost::shared_ptr<QvSlideCell> spHalf = AddCell(0.5, 0, 1, 0.5);
  // 800 x 450 with pads 0.025: the shorter side 450 makes 11.25 units a pad.
  EXPECT_TRUE(m_spCanvas->Draw_GL(0, 0, 800, 450, false));
  const qvBox b = ScreenBox(*spWhole);
  EXPECT_NEAR(b.x0, 15.25, 0.002);
  EXPECT_NEAR(b.y0, 15.25, 0.002);
  EXPECT_NEAR(b.x1, 784.75, 0.002);
  EXPECT_NEAR(b.y1, 434.75, 0.002);
  const qvBox h = ScreenBox(*spHalf);
  EXPECT_NEAR(h.x0, 11.25 + 0.5 * 777.5 + 4, 0.002);
  EXPECT_NEAR(h.y1, 11.25 + 0.5 * 427.5 - 4, 0.002);
  EXPECT_NEAR(ScreenBox(*m_spCanvas).x1, 800, 0.002);
}

TEST_F(QvSlideCanvasDrawTest, TheNoRecordFlagAndAnotherStepsCellsLeaveBoxesAsTheyWere) {
  const boost::shared_ptr<QvSlideCell> spCell = AddCell(0, 0, 1, 1);
  const double fCellBefore = ScreenBox(*spCell).x1, fPageBefore = ScreenBox(*m_spCanvas).x1;
  m_spCanvas->Draw_GL(0, 0, 800, 450, true);
  EXPECT_EQ(ScreenBox(*spCell).x1, fCellBefore);
  EXPECT_EQ(ScreenBox(*m_spCanvas).x1, fPageBefore);
  // A second step, active; the cell belongs to the first.
  ASSERT_TRUE(m_spSlide->Get_spExStep(0));
  const boost::shared_ptr<QvExStep> spFirst = m_spSlide->Get_spExStep(0);
  spCell->m_spExCell = boost::make_shared<QvExCell>();
  spFirst->Add_spExCell(spCell->m_spExCell);
  const boost::shared_ptr<QvExStep> spSecond = boost::make_shared<QvExStep>();
  m_spSlide->Add_spExStep(spSecond);
  m_spSlide->UpdateChildrenIds();
  m_spSlide->Set_spActiveExStep(spSecond);
  ASSERT_NE(m_spSlide->Get_spActiveExStep(), spFirst);
  const boost::shared_ptr<QvSlideCell> spFree = AddCell(0, 0, 0.5, 0.5);
  m_spCanvas->Draw_GL(0, 0, 800, 450, false);
  EXPECT_EQ(ScreenBox(*spCell).x1, fCellBefore);
  EXPECT_GT(ScreenBox(*spFree).x1, 1.0);
  m_spSlide->Set_spActiveExStep(spFirst);
  m_spCanvas->Draw_GL(0, 0, 800, 450, false);
  EXPECT_GT(ScreenBox(*spCell).x1, 700.0);
}

TEST_F(QvSlideCanvasDrawTest, AnotherStepsCellIsLeftOutOfPickingVectorDrawingAndHandles) {
  // The left cell belongs to the first step, the right one to the second.
  const boost::shared_ptr<QvExStep> spFirst = m_spSlide->Get_spExStep(0);
  ASSERT_TRUE(spFirst);
  const boost::shared_ptr<QvExStep> spSecond = Make<QvExStep>();
  m_spSlide->Add_spExStep(spSecond);
  m_spSlide->UpdateChildrenIds();
  boost::shared_ptr<QvSlideCell> aspCells[2];
  for (int zi = 0; zi < 2; ++zi) {
    aspCells[zi] = AddCell(0.5 * zi, 0, 0.5 * zi + 0.5, 1);
    aspCells[zi]->Set_eFill(QV_PATHPART_FILL, QV_DRAWINGFILL_SOLID);
    const boost::shared_ptr<QvExCell> spExCell = Make<QvExCell>(QV_CREATEDSLIDECELL_SHAPE);
    (zi == 0 ? spFirst : spSecond)->Add_spExCell(spExCell);
    spExCell->Set_spSlideCell_GENERATED(aspCells[zi]);
  }
  m_spSlide->Set_spActiveExStep(spFirst);
  m_spCanvas->Set_eFill(QV_PATHPART_FILL, QV_DRAWINGFILL_SOLID);

  // The first cell, selected while it shows, has its handles drawn; once the second step is
  // active a press on them moves nothing.
  aspCells[0]->m_bSelected = true;
  m_spCanvas->Draw_GL(0, 0, 128, 128, false);
  const qvBox b = ScreenBox(*aspCells[0]);
  const float cx = static_cast<float>(0.5 * (b.x0 + b.x1)), cy = static_cast<float>(0.5 * (b.y0 + b.y1));
  m_spSlide->Set_spActiveExStep(spSecond);
  EXPECT_FALSE(m_spCanvas->OnHitBBox_DRAGHANDLES(cx, cy, qvMouseAction_LeftDown));
  EXPECT_FALSE(QvDragHandle::Get_bActiveDragHandle(nullptr));

  const boost::shared_ptr<QvDrawing> spDrawing = boost::make_shared<QvDrawing>();
  EXPECT_TRUE(m_spCanvas->Draw_AGG({}, 0, 0, 800, 450, 100, true, spDrawing));
  std::vector<boost::shared_ptr<QvDrawingPath>> vspPaths;
  spDrawing->Get_spDrawingPaths(vspPaths);
  EXPECT_EQ(vspPaths.size(), 2u) << "the page and the second step's cell";

  // The pick pass fills a picture cell with its pick colour: only the shown one is there to click.
  for (const boost::shared_ptr<QvSlideCell>& spCell : aspCells) spCell->m_eSlideCell = QV_SLIDECELL_MOVIE_IMAGE;
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  {
    const QvScopedValue scopedPick(QvItem::m_ePipeMode, 1);
    m_spCanvas->Draw_GL(0, 0, 128, 128, true);
  }
  for (int zi = 0; zi < 2; ++zi) {
    unsigned char rgba[4] = {};
    ReadPixel(32 + 64 * zi, 64, rgba);
    const QvId& id = aspCells[zi]->m_id;
    const bool bPickColour = std::abs(rgba[0] - id.m_fPickR * 255.0f) < 1.5f &&
                             std::abs(rgba[1] - id.m_fPickG * 255.0f) < 1.5f &&
                             std::abs(rgba[2] - id.m_fPickB * 255.0f) < 1.5f;
    EXPECT_EQ(bPickColour, zi == 1) << "cell " << zi << ": " << int(rgba[0]) << "," << int(rgba[1]) << "," << int(rgba[2]);
  }
}

TEST_F(QvSlideCanvasDrawTest, HandlesShowOnSelectedCellsOutsideTheSlideShowAndRendering) {
  const boost::shared_ptr<QvSlideCell> spCell = AddCell(0.2, 0.2, 0.8, 0.8);
  const boost::shared_ptr<QvSlideCell> spOther = AddCell(0, 0, 0.1, 0.1);
  spCell->m_bSelected = true;
  m_spCanvas->Draw_GL(0, 0, 128, 128, false);
  EXPECT_TRUE(HandleDrawn(*spCell));
  EXPECT_FALSE(HandleDrawn(*spOther));
  QvSoundIO::Get_spSoundIO()->m_bSlideShow = true;
  m_spCanvas->Draw_GL(0, 0, 128, 128, false);
  EXPECT_FALSE(HandleDrawn(*spCell));
  EXPECT_GT(ScreenBox(*spCell).x1, 0.0) << "the cells are still drawn";
  QvSoundIO::Get_spSoundIO()->m_bSlideShow = false;
  const QvScopedValue scopedRendering(QvGeometry::m_bRendering, true);
  m_spCanvas->Draw_GL(0, 0, 128, 128, false);
  EXPECT_FALSE(HandleDrawn(*spCell));
}

TEST_F(QvSlideCanvasDrawTest, DraggingTheMiddleHandleShowsTheCellMovedUntilTheRelease) {
  const boost::shared_ptr<QvSlideCell> spCell = AddCell(0.25, 0.25, 0.75, 0.75);
  // Nothing selected: no handle is offered the event.
  EXPECT_FALSE(m_spCanvas->OnHitBBox_DRAGHANDLES(64, 64, qvMouseAction_LeftDown));
  spCell->m_bSelected = true;
  m_spCanvas->Draw_GL(0, 0, 800, 450, false);
  const qvBox before = ScreenBox(*spCell);
  const float cx = static_cast<float>(0.5 * (before.x0 + before.x1)),
              cy = static_cast<float>(0.5 * (before.y0 + before.y1));
  EXPECT_TRUE(m_spCanvas->OnHitBBox_DRAGHANDLES(cx, cy, qvMouseAction_LeftDown));
  EXPECT_TRUE(m_spCanvas->OnHitBBox_DRAGHANDLES(cx + 77.75f, cy, qvMouseAction_Move));
  m_spCanvas->Draw_GL(0, 0, 800, 450, false);
  EXPECT_NEAR(ScreenBox(*spCell).x0, before.x0 + 77.75, 0.01);
  EXPECT_EQ(spCell->tx0, 0.25) << "the box changes at the release";
  // While a movie renders, the drag in progress does not move the cell.
  {
    const QvScopedValue scopedRendering(QvGeometry::m_bRendering, true);
    m_spCanvas->Draw_GL(0, 0, 800, 450, false);
    EXPECT_NEAR(ScreenBox(*spCell).x0, before.x0, 0.01);
  }
  // The release hands the box to the reshape command (its own tests); with no target slide here
  // nothing is issued, the cell stays and the drag ends.
  EXPECT_TRUE(m_spCanvas->OnHitBBox_DRAGHANDLES(cx + 77.75f, cy, qvMouseAction_LeftUp));
  EXPECT_EQ(spCell->tx0, 0.25);
  EXPECT_FALSE(QvDragHandle::Get_bActiveDragHandle(nullptr));
  m_spCanvas->Draw_GL(0, 0, 800, 450, false);
  EXPECT_NEAR(ScreenBox(*spCell).x0, before.x0, 0.01);
}

// A press on a selected table's body, a corner of it far from the small centre handle, finds the
// table once it was drawn selected, and takes its centre handle: a move then shows the whole table
// moved. A press beside it, one with two cells selected or one before the table was drawn with its
// handles finds nothing; a table no longer selected, or a handle held already, is not taken.
TEST_F(QvSlideCanvasDrawTest, APressOnTheSelectedCellsBodyTakesItsCentreHandleSoThatADragMovesIt) {
  const boost::shared_ptr<QvSlideCell> spTable = AddCell(0.25, 0.25, 0.75, 0.75);
  spTable->m_eSlideCell = QV_SLIDECELL_TABLE;
  const boost::shared_ptr<QvSlideCell> spOther = AddCell(0.8, 0.8, 0.95, 0.95);
  spTable->m_bSelected = true;
  // Selected but never drawn so: its handles know no cell yet.
  EXPECT_FALSE(m_spCanvas->Get_spSelectedCellBody(300, 150));
  m_spCanvas->Draw_GL(0, 0, 800, 450, false);
  const qvBox before = ScreenBox(*spTable);
  const float fx = static_cast<float>(before.x0 + 10), fy = static_cast<float>(before.y0 + 10);
  struct Case {
    const char* szWhat;
    float x, y;
    bool bOtherSelected, bFound;
  };
  const Case acases[] = {{"beside the table", static_cast<float>(before.x0 - 5), fy, false, false},
                         {"two cells selected", fx, fy, true, false},
                         {"the table's corner", fx, fy, false, true}};
  for (const Case& c : acases) {
    spOther->m_bSelected = c.bOtherSelected;
    EXPECT_EQ(m_spCanvas->Get_spSelectedCellBody(c.x, c.y) == spTable, c.bFound) << c.szWhat;
  }
  // The pick after the press let the table go: nothing is taken.
  spTable->m_bSelected = false;
  EXPECT_FALSE(m_spCanvas->PressCellBody(spTable, fx, fy));
  EXPECT_FALSE(QvDragHandle::Get_bActiveDragHandle(nullptr));
  spTable->m_bSelected = true;
  EXPECT_TRUE(m_spCanvas->PressCellBody(spTable, fx, fy));
  EXPECT_TRUE(QvDragHandle::Get_bActiveDragHandle(nullptr));
  // A second press while the first holds the handle takes nothing more.
  EXPECT_FALSE(m_spCanvas->PressCellBody(spTable, fx, fy));
  EXPECT_TRUE(m_spCanvas->OnHitBBox_DRAGHANDLES(fx + 60.0f, fy + 20.0f, qvMouseAction_Move));
  m_spCanvas->Draw_GL(0, 0, 800, 450, false);
  EXPECT_NEAR(ScreenBox(*spTable).x0, before.x0 + 60.0, 0.01);
  EXPECT_NEAR(ScreenBox(*spTable).y0, before.y0 + 20.0, 0.01);
  EXPECT_NEAR(ScreenBox(*spTable).x1 - ScreenBox(*spTable).x0, before.x1 - before.x0, 0.01) << "moved, not resized";
  EXPECT_TRUE(m_spCanvas->OnHitBBox_DRAGHANDLES(fx + 60.0f, fy + 20.0f, qvMouseAction_LeftUp));
  EXPECT_FALSE(QvDragHandle::Get_bActiveDragHandle(nullptr));
}

TEST_F(QvSlideCanvasDrawTest, AVectorDrawingHoldsTheBackgroundAndTheCellsWhenAsked) {
  // Filled cells on a canvas of one solid fill: one path each.
  for (const boost::shared_ptr<QvSlideCell>& spCell : {AddCell(0, 0, 1, 1), AddCell(0, 0, 0.5, 0.5)})
    spCell->Set_eFill(QV_PATHPART_FILL, QV_DRAWINGFILL_SOLID);
  m_spCanvas->Set_eFill(QV_PATHPART_FILL, QV_DRAWINGFILL_SOLID);
  const auto Paths = [&](bool bCells) {
    const boost::shared_ptr<QvDrawing> spDrawing = boost::make_shared<QvDrawing>();
    EXPECT_TRUE(m_spCanvas->Draw_AGG({}, 0, 0, 800, 450, 100, bCells, spDrawing));
    std::vector<boost::shared_ptr<QvDrawingPath>> vspPaths;
    spDrawing->Get_spDrawingPaths(vspPaths);
    return vspPaths.size();
  };
  EXPECT_EQ(Paths(false), 1u);
  EXPECT_EQ(Paths(true), 3u);
}

}  // namespace
