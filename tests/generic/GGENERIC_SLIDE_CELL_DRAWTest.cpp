// A cell's own drawing, read back from the pixels: the paddings taken off at the scale, picking
// quads of movie-image and shape cells (their padded box) and text cells (their whole box), a new
// shape's fill in its shape, the shadow's span, groups that draw nothing; and what a cell adds to a
// vector drawing.
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "geometry/GGEO_POLYMESH_FRAMEHOST.h"
#include "geometry/GGEO_PROCESSSTATE.h"
#include "geometry/GSITEM_MAKE.h"
#include "images/QvDrawing.h"
#include "support/QvHeadlessGL.h"
#include "basics/QvScopedValue.h"

#include <GL/gl.h>
#include <boost/make_shared.hpp>

namespace {

class QvSlideCellDrawTest : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    UsePixelProjection(true);
    glDisable(GL_DEPTH_TEST);
    QvLibraryItemHost::Install();
    QvLibrary::Get_spLibrary()->Clear();
    for (QvId& id : QvItem::m_systemInfo.m_idTargets) id = QvId();
  }
  void TearDown() override {
    QvLibrary::Get_spLibrary()->Clear();
  }

  // A cell of the kind with every padding 0.05, registered for picking.
  static boost::shared_ptr<QvSlideCell> Cell(qvSlideCell eKind) {
    const boost::shared_ptr<QvSlideCell> spCell = Make<QvSlideCell>();
    spCell->m_eSlideCell = eKind;
    spCell->m_fPad_t = {0.05f, 0.05f, 0.05f, 0.05f};
    return spCell;
  }

  // The pixel holds the cell's picking colour.
  bool Picked(int x, int y, const QvSlideCell& cell) const {
    unsigned char rgba[4];
    ReadPixel(x, y, rgba);
    const auto Near = [](unsigned char c, float f) { return std::abs(c - f * 255.0f) < 1.5f; };
    return Near(rgba[0], cell.m_id.m_fPickR) && Near(rgba[1], cell.m_id.m_fPickG) && Near(rgba[2], cell.m_id.m_fPickB);
  }
  bool Black(int x, int y) const {
    unsigned char rgba[4];
    ReadPixel(x, y, rgba);
    return rgba[0] == 0 && rgba[1] == 0 && rgba[2] == 0;
  }
};

TEST_F(QvSlideCellDrawTest, PaddingsComeOffAtTheScaleAndAZeroSideGetsRoom) {
  const boost::shared_ptr<QvSlideCell> spCell = Cell(QV_SLIDECELL_TEXT);
  float af[4], afContent[4];
  spCell->Get_fPaddedBox(0.0f, 0.0f, 400.0f, 300.0f, 200.0f, af);
  EXPECT_EQ(std::vector<float>(af, af + 4), (std::vector<float>{10.0f, 10.0f, 390.0f, 290.0f}));
  QvSlideCell::Get_fContentBox(af, afContent);
  EXPECT_EQ(std::vector<float>(afContent, afContent + 4), std::vector<float>(af, af + 4));
  const float afFlat[4] = {10.0f, 50.0f, 110.0f, 50.0f};
  QvSlideCell::Get_fContentBox(afFlat, afContent);
  EXPECT_EQ(std::vector<float>(afContent, afContent + 4), (std::vector<float>{10.0f, 0.0f, 110.0f, 100.0f}));
}

TEST_F(QvSlideCellDrawTest, MovieImageAndShapeCellsPickOverTheirPaddedBox) {
  const QvScopedValue scopedPipeMode(QvItem::m_ePipeMode, 1);
  for (const qvSlideCell eKind : {QV_SLIDECELL_MOVIE_IMAGE, QV_SLIDECELL_SHAPE}) {
    glClear(GL_COLOR_BUFFER_BIT);
    const boost::shared_ptr<QvSlideCell> spCell = Cell(eKind);
    // Paddings 0.05 at scale 200 take 10 units a side: the quad spans 30..90.
    EXPECT_TRUE(spCell->DrawSlideCell_GL({}, 20.0f, 20.0f, 100.0f, 100.0f, 200.0f, {}));
    EXPECT_TRUE(Picked(30, 30, *spCell)) << eKind;
    EXPECT_TRUE(Picked(89, 89, *spCell)) << eKind;
    EXPECT_TRUE(Black(29, 50)) << eKind;
    EXPECT_TRUE(Black(90, 50)) << eKind;
    EXPECT_TRUE(Black(50, 29)) << eKind;
  }
}

TEST_F(QvSlideCellDrawTest, GroupsAndTextWithoutATargetSlideDrawNothing) {
  const QvScopedValue scopedPipeMode(QvItem::m_ePipeMode, 1);
  for (const qvSlideCell eKind : {QV_SLIDECELL_GROUP, QV_SLIDECELL_TEXT}) {
    EXPECT_TRUE(Cell(eKind)->DrawSlideCell_GL({}, 20.0f, 20.0f, 100.0f, 100.0f, 1.0f, {}));
    EXPECT_TRUE(Black(60, 60)) << eKind;
  }
}

// A new rectangle or ellipse (Create > Cell) shows its white fill in its shape over its padded box
// without waiting for a layout of the page: once it showed nothing at all. The ellipse is the
// circle inside the box, its corners left as they were.
TEST_F(QvSlideCellDrawTest, ANewShapeShowsItsFillInItsShape) {
  const QvScopedHost<QvFrameMeshHost> meshes{boost::make_shared<QvPolyMeshFrameHost>()};
  const struct {
    qvDrawingShape eShape;
    bool bCorner;  // a pixel near the padded box's corner is filled
  } aCases[] = {{QV_DRAWINGSHAPE_RECTANGLE, true}, {QV_DRAWINGSHAPE_ELLIPSE, false}};
  for (const auto& c : aCases) {
    glClear(GL_COLOR_BUFFER_BIT);
    QvSlide slide;
    const boost::shared_ptr<QvSlideCell> spCell = slide.New_spSlideCell(QV_SLIDECELL_SHAPE, c.eShape);
    ASSERT_TRUE(spCell) << c.eShape;
    spCell->m_fPad_t = {0.05f, 0.05f, 0.05f, 0.05f};
    spCell->m_bImageVignette = false;
    // The padded box 30..90 each way, as above.
    EXPECT_TRUE(spCell->DrawSlideCell_GL({}, 20.0f, 20.0f, 100.0f, 100.0f, 200.0f, {}));
    unsigned char rgba[4];
    ReadPixel(60, 60, rgba);
    EXPECT_NEAR(rgba[0], 0.9 * 255, 2.0) << c.eShape << ": the fill's white in the middle";
    EXPECT_EQ(rgba[0], rgba[2]) << c.eShape;
    EXPECT_EQ(!Black(32, 32), c.bCorner) << c.eShape;
    EXPECT_EQ(!Black(88, 88), c.bCorner) << c.eShape;
    EXPECT_FALSE(Black(60, 32)) << c.eShape << ": the bottom edge's middle";
    EXPECT_TRUE(Black(60, 28)) << c.eShape << ": below the padded box";
    EXPECT_TRUE(Black(92, 60)) << c.eShape << ": right of it";
  }
}

// A text cell is picked over the whole box its selection frame is drawn round, its pads too: a
// cell made small for a free place, its pads more than its height (a new text cell's half box on
// a guitar page), left no content box, and a click on it picked the page.
TEST_F(QvSlideCellDrawTest, ATextCellPicksOverItsWholeBoxAlsoWhereItsPadsLeaveNoContent) {
  const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  QvLibrary::Get_spLibrary()->Add(spSlide);
  spSlide->Set_bTarget(true);
  ASSERT_EQ(QvLibrary::Get_spTargetSlide(), spSlide);
  const struct {
    float fTop, fScale;  // the box from (20, 20) to (100, fTop); pads of 0.05 at the scale
  } aCases[] = {{100.0f, 200.0f}, {44.0f, 300.0f}};
  for (const auto& c : aCases) {
    glClear(GL_COLOR_BUFFER_BIT);
    const boost::shared_ptr<QvSlideCell> spCell = Cell(QV_SLIDECELL_TEXT);
    const QvScopedValue scopedPipeMode(QvItem::m_ePipeMode, 1);
    spCell->DrawSlideCell_GL({}, 20.0f, 20.0f, 100.0f, c.fTop, c.fScale, {});
    const int iTop = static_cast<int>(c.fTop) - 1;
    EXPECT_TRUE(Picked(20, 20, *spCell)) << c.fTop;
    EXPECT_TRUE(Picked(99, iTop, *spCell)) << c.fTop;
    EXPECT_TRUE(Picked(60, (20 + iTop) / 2, *spCell)) << c.fTop;
    EXPECT_TRUE(Black(19, 30)) << c.fTop;
    EXPECT_TRUE(Black(100, 30)) << c.fTop;
    EXPECT_TRUE(Black(60, iTop + 1)) << c.fTop;
  }
}

TEST_F(QvSlideCellDrawTest, ADropShadowSticksOutBelowAndRightARadiateShadowAllRound) {
  const boost::shared_ptr<QvSlideCell> spCell = Cell(QV_SLIDECELL_MOVIE_IMAGE);
  spCell->m_fShadowSize_t = 0.1f;
  const float afPadded[4] = {10.0f, 20.0f, 30.0f, 40.0f};
  float af[4];
  EXPECT_FALSE(spCell->Get_fShadowBox(afPadded, 1.0f, af));
  // d = 0.1 x 0.47 at scale 1.
  spCell->m_eDrawingShadow = QV_DRAWINGSHADOW_DROP_SHADOW;
  ASSERT_TRUE(spCell->Get_fShadowBox(afPadded, 1.0f, af));
  EXPECT_FLOAT_EQ(af[0], 10.0f);
  EXPECT_FLOAT_EQ(af[1], 20.0f - 0.047f);
  EXPECT_FLOAT_EQ(af[2], 30.0f + 0.047f);
  EXPECT_FLOAT_EQ(af[3], 40.0f);
  spCell->m_eDrawingShadow = QV_DRAWINGSHADOW_RADIATE_SHADOW;
  ASSERT_TRUE(spCell->Get_fShadowBox(afPadded, 1.0f, af));
  EXPECT_FLOAT_EQ(af[0], 10.0f - 0.047f);
  EXPECT_FLOAT_EQ(af[3], 40.0f + 0.047f);
}

TEST_F(QvSlideCellDrawTest, InAVectorDrawingACellAddsItsBackgroundOverItsPaddedBox) {
  const boost::shared_ptr<QvDrawing> spDrawing = boost::make_shared<QvDrawing>();
  const boost::shared_ptr<QvSlideCell> spCell = Cell(QV_SLIDECELL_SHAPE);
  spCell->Set_eFill(QV_PATHPART_FILL, QV_DRAWINGFILL_SOLID);
  QvDrawing::dwSet_spSlideCell(spCell);
  EXPECT_TRUE(spCell->Draw_AGG({}, 0.0f, 0.0f, 400.0f, 300.0f, 200.0f, true, spDrawing));
  std::vector<boost::shared_ptr<QvDrawingPath>> vspPaths;
  spDrawing->Get_spDrawingPaths(vspPaths);
  ASSERT_EQ(vspPaths.size(), 1u);
  double x0 = 1e9, x1 = -1e9;
  for (const boost::shared_ptr<QvItem>& sp : vspPaths[0]->m_vspVertices) {
    const auto spVertex = boost::dynamic_pointer_cast<QvDrawingVertex>(sp);
    x0 = std::min(x0, static_cast<double>(spVertex->m_fX));
    x1 = std::max(x1, static_cast<double>(spVertex->m_fX));
  }
  EXPECT_FLOAT_EQ(x0, 10.0);
  EXPECT_FLOAT_EQ(x1, 390.0);
  EXPECT_FALSE(QvDrawing::dwGet_spSlideCell());
}

}  // namespace
