// Drawing a page: where each cell lands (pads of the shorter side, 4 units in), which cells an
// exercise step hides, what the slide show, movie rendering and the no-record flag leave out, the
// drag of a handle from press to release, the page in a vector drawing, and the frame's grid left out
// under the notation cells without a fill.
#include "generic/controllers/GGENERIC_DRAGHANDLE.h"
#include "generic/items/GGENERIC_EXERCISE.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GSITEM_MAKE.h"
#include "geometry/QvKeptPicture.h"
#include "images/QvDrawing.h"
#include "images/QvGLScissor.h"
#include "images/QvUniDrawer.h"
#include "sound/GSOUND_IO.h"
#include "support/QvHeadlessGL.h"
#include "basics/QvScopedValue.h"

#include <GL/gl.h>
#include <boost/make_shared.hpp>
#include <algorithm>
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

// ---- The frame's grid around the notation cells ----

namespace {

// WCAG 2.1: the relative luminance of an sRGB colour, and the contrast ratio of two.
double Wcag(const double* a, const double* b) {
  const auto L = [](const double* c) {
    double l[3];
    for (int i = 0; i < 3; ++i) l[i] = c[i] <= 0.04045 ? c[i] / 12.92 : std::pow((c[i] + 0.055) / 1.055, 2.4);
    return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
  };
  return (std::max(L(a), L(b)) + 0.05) / (std::min(L(a), L(b)) + 0.05);
}

}  // namespace

// The page's floor grid (red columns every 4 pixels here) goes around the notation cells. One
// without a fill is told the ground behind it: its black ink (0.1), made readable on it, reads at
// 4.5 : 1 on the page, which still shows there; one with a fill, which lays its own plate, is told
// nothing, and a shape cell shows the grid. On a ground no single ink reads on (half black, half
// white) a plate of the page's darkest colour is laid instead, the ink made light on it.
TEST_F(QvSlideCanvasDrawTest, TheGridGoesAroundFillLessNotationCellsWhichLearnTheirGround) {
  const auto Make = [&](qvSlideCell eKind, qvDrawingFill eFill, double x0, double x1) {
    const boost::shared_ptr<QvSlideCell> spCell = AddCell(x0, 0.1, x1, 0.9);
    spCell->m_eSlideCell = eKind;
    spCell->Set_eFill(QV_PATHPART_FILL, eFill);
    double acBlack[4] = {0.1, 0.1, 0.1, 1.0};
    spCell->Set_cColor(QV_PATHPART_FILL, acBlack);
    return spCell;
  };
  const boost::shared_ptr<QvSlideCell> spBare = Make(QV_SLIDECELL_GUITAR_NOTATION, QV_DRAWINGFILL_NONE, 0.0, 0.33);
  const boost::shared_ptr<QvSlideCell> spFilled = Make(QV_SLIDECELL_BASS_NOTATION, QV_DRAWINGFILL_SOLID, 0.34, 0.66);
  const boost::shared_ptr<QvSlideCell> spShape = Make(QV_SLIDECELL_SHAPE, QV_DRAWINGFILL_NONE, 0.67, 1.0);
  const struct {
    const char* szWhat;
    float fPage;
    bool bSplit;  // the page's upper half white
  } aCases[] = {
      {"a dark page", 0.1f, false},
      {"a light page", 0.9f, false},
      {"a mid-grey page", 0.5f, false},
      {"black below white", 0.0f, true},
  };
  const auto Red = [](const unsigned char* p) { return p[0] > 200 && p[1] < 60 && p[2] < 60; };
  const double acInk[3] = {0.1, 0.1, 0.1};
  for (const auto& c : aCases) {
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(c.fPage, c.fPage, c.fPage, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (c.bSplit) QvUniDrawer::FlatQuad_GL_2D(1.0f, 1.0f, 1.0f, 1.0f, 0.0f, kHeight / 2.0f, float(kWidth), float(kHeight));
    QvPageGrounds grounds;
    m_spCanvas->DrawAroundCells_GL(0.0f, 0.0f, float(kWidth), float(kHeight), grounds, [&]() {
      for (int x = 1; x < kWidth; x += 4) QvUniDrawer::FlatQuad_GL_2D(1.0f, 0.0f, 0.0f, 1.0f, float(x), 0.0f, x + 1.0f, float(kHeight));
    });
    grounds.HandOn();
    const std::vector<unsigned char> v = ReadColorBuffer();
    const auto At = [&](int x, int y) { return &v[(static_cast<size_t>(y) * kWidth + x) * 4]; };
    // The boxes the page records as it draws, to read the cells' places by.
    m_spCanvas->Draw_GL(0, 0, kWidth, kHeight, false);
    const auto RedIn = [&](QvSlideCell& cell) {
      int n = 0;
      const qvBox b = ScreenBox(cell);
      for (int y = int(std::ceil(b.y0)); y < int(b.y1); ++y)
        for (int x = int(std::ceil(b.x0)); x < int(b.x1); ++x) n += Red(At(x, y)) ? 1 : 0;
      return n;
    };
    EXPECT_EQ(RedIn(*spBare), 0) << c.szWhat;
    EXPECT_EQ(RedIn(*spFilled), 0) << c.szWhat;
    EXPECT_GT(RedIn(*spShape), 0) << c.szWhat;
    EXPECT_FALSE(spFilled->Get_bGroundBehind(nullptr)) << c.szWhat;
    double acGround[3] = {-1, -1, -1};
    ASSERT_TRUE(spBare->Get_bGroundBehind(acGround)) << c.szWhat;
    const qvBox b = ScreenBox(*spBare);
    const unsigned char* pLow = At(int((b.x0 + b.x1) / 2), int(b.y0 + 2));
    const unsigned char* pHigh = At(int((b.x0 + b.x1) / 2), int(b.y1 - 2));
    double acReadable[3];
    QvUniDrawer::Get_cReadableOnPlate(acInk, acGround, 4.5, acReadable);
    const double acPage[3] = {c.fPage, c.fPage, c.fPage};
    EXPECT_GE(Wcag(acReadable, acPage), 4.5) << c.szWhat;
    if (c.bSplit) {
      EXPECT_LT(pHigh[0], 5) << "the page's darkest colour laid over its white half";
      continue;
    }
    EXPECT_NEAR(pLow[0], c.fPage * 255.0, 1.01) << c.szWhat << ": the page shows in the cell";
    EXPECT_NEAR(pHigh[0], c.fPage * 255.0, 1.01) << c.szWhat << ": the page shows in the cell";
  }
}

// The ground read behind a box is kept while the window there is the same copied picture, and read
// again under another picture or outside it; a frame's findings reach the cells when handed on,
// and the page's next copy through the next frame's watch, for the watch's length only; a frame
// that finds no part to leave out hands on none.
TEST_F(QvSlideCanvasDrawTest, TheGroundsReadAreKeptUnderOneCopiedPictureAndHandedOnAfterTheFrame) {
  // The frame's record of the copied picture, kept by the view's host.
  QvCopiedInWindow& copied = QvItemHost::Get_spItemHost()->Get_rCopiedInWindow();
  const QvScopedValue<std::uint64_t> key(copied.nKey, 0);
  // The picture covers the window's left half.
  const int aiPicture[4] = {0, 0, kWidth / 2, kHeight};
  std::copy(aiPicture, aiPicture + 4, copied.aiRect);
  const QvPixelRect r{8, 8, 24, 24}, rOutside{kWidth / 2 - 8, 8, kWidth / 2 + 8, 24};
  const auto Clear = [](float f) {
    glClearColor(f, f, f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  };
  const auto Read = [](QvPageGrounds& grounds, const QvPixelRect& rect) {
    double acDark[3] = {-1, -1, -1}, acLight[3] = {-1, -1, -1};
    EXPECT_TRUE(grounds.Read(rect, acDark, acLight));
    return acDark[0] * 255.0;
  };
  QvPageGrounds grounds;
  double acDark[3], acLight[3];
  const struct {
    const char* szWhat;
    std::uint64_t nKey;
    const QvPixelRect* pRect;
    float fWindow;
    double fRead;
  } aSteps[] = {
      {"read under a picture", 7, &r, 0.2f, 51.0},
      {"kept under the same picture", 7, &r, 0.6f, 51.0},
      {"read again under another picture", 9, &r, 0.6f, 153.0},
      {"read outside the picture, not kept", 9, &rOutside, 0.4f, 102.0},
      {"read outside the picture again", 9, &rOutside, 0.8f, 204.0},
      {"read again with no picture", 0, &r, 0.8f, 204.0},
  };
  for (const auto& c : aSteps) {
    copied.nKey = c.nKey;
    Clear(c.fWindow);
    EXPECT_NEAR(Read(grounds, *c.pRect), c.fRead, 1.01) << c.szWhat;
  }
  copied.nKey = 9;
  EXPECT_TRUE(grounds.Get_bKept(r, acDark, acLight));
  EXPECT_FALSE(grounds.Get_bKept(rOutside, acDark, acLight)) << "a box partly outside the picture is not kept";

  const boost::shared_ptr<QvSlideCell> spCell = AddCell(0.1, 0.1, 0.5, 0.5);
  const double acGround[3] = {0.25, 0.5, 0.75};
  const int aiInside[4] = {10, 12, 20, 22};
  grounds.Clear_Findings();
  grounds.Add_GroundBehind(spCell, acGround);
  grounds.Set_LeaveOut(0, aiInside);
  EXPECT_FALSE(grounds.Get_bLeaveOutFound()) << "a plate outside any copied picture leaves nothing out";
  grounds.Set_LeaveOut(9, aiInside);
  const int aiLater[4] = {30, 32, 40, 42};
  grounds.Set_LeaveOut(9, aiLater);
  EXPECT_FALSE(spCell->Get_bGroundBehind(nullptr)) << "the cell learns its ground when the frame hands it on";
  grounds.HandOn();
  double acBehind[3] = {-1, -1, -1};
  ASSERT_TRUE(spCell->Get_bGroundBehind(acBehind));
  EXPECT_EQ(std::vector<double>(acBehind, acBehind + 3), std::vector<double>(acGround, acGround + 3));
  EXPECT_EQ(QvCopiedPicture::m_leaveOut.nKey, 0u) << "outside a watch the copy leaves nothing out";
  {
    const QvCopiedPicture::Watch watch(copied, grounds.Get_kLeaveOut());
    EXPECT_EQ(copied.nKey, 0u) << "a frame's watch starts with no picture copied in";
    copied.nKey = 9;
    EXPECT_EQ(QvCopiedPicture::m_leaveOut.nKey, 9u);
    EXPECT_EQ(std::vector<int>(QvCopiedPicture::m_leaveOut.aiRect, QvCopiedPicture::m_leaveOut.aiRect + 4),
              std::vector<int>(aiInside, aiInside + 4))
        << "the first plate a frame finds is the one left out";
  }
  EXPECT_EQ(QvCopiedPicture::m_leaveOut.nKey, 0u) << "the watch's end takes it back";
  EXPECT_EQ(copied.nKey, 0u) << "and past the frame no picture is known by its key";
  grounds.Clear_Findings();
  EXPECT_EQ(grounds.Get_kLeaveOut().nKey, 0u) << "a frame with no plate cleared leaves nothing out next";
}

// The ground a fill-less cell's ink reads on, against WCAG 2.1's contrast: a black ink (0.1) on a
// page from 0.1 to 0.3 grey turns light enough for its lightest part (the ink made readable on
// either end alone falls short of the other), on a page from 0.7 to 1.0 stays dark; on grey 0.5
// (luminance 0.214, where the ink reads 4.4 : 1) only a darker ink reaches 4.5 : 1; from black
// to white no ink does.
TEST(QvSlideCanvasGround, TheGroundIsTheSideOfThePageTheReadableInkMustBeat) {
  const struct {
    double afDark[3], afLight[3];
    bool bFound;
  } aCases[] = {
      {{0.1, 0.1, 0.1}, {0.3, 0.3, 0.3}, true},
      {{0.7, 0.7, 0.7}, {1.0, 1.0, 1.0}, true},
      {{0.5, 0.5, 0.5}, {0.5, 0.5, 0.5}, true},
      {{0.0, 0.0, 0.0}, {1.0, 1.0, 1.0}, false},
  };
  const double acInk[3] = {0.1, 0.1, 0.1};
  for (const auto& c : aCases) {
    double acGround[3] = {-1, -1, -1};
    EXPECT_EQ(QvSlideCanvas::Get_bInkGround(acInk, c.afDark, c.afLight, acGround), c.bFound) << c.afDark[0];
    if (!c.bFound) continue;
    double acReadable[3];
    QvUniDrawer::Get_cReadableOnPlate(acInk, acGround, 4.5, acReadable);
    EXPECT_GE(Wcag(acReadable, c.afDark), 4.5) << c.afDark[0];
    EXPECT_GE(Wcag(acReadable, c.afLight), 4.5) << c.afDark[0];
  }
}
