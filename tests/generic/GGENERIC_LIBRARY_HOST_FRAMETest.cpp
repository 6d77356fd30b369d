// What the program's own item host (the library's, installed as the program installs it; no
// stand-in) answers the 3D frame about the page: a press and drag on a selected cell's handle in
// the frame reach the handle and move the cell; the canvas's movie resolution through the host.
#include "generic/controllers/GGENERIC_DRAGHANDLE.h"
#include "generic/base/GGENERIC_ENUMS_MOVIE.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "support/QvHeadlessGL.h"

#include <boost/make_shared.hpp>

namespace {

class QvLibraryHostFrameTest : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    UsePixelProjection(true);
    QvLibraryItemHost::Install();
    QvLibrary::Get_spLibrary()->Clear();
    for (QvId& id : QvItem::m_systemInfo.m_idTargets) id = QvId();
    // The frame's mouse reaches the page only while modelling, the program's own mode.
    QvLibrary::Set_eGeoInteract(QV_GEOINTERACT_MODELING);
    // The slide is filed in the library, where the targets are looked up.
    m_spSlide = boost::make_shared<QvSlide>();
    QvLibrary::Get_spLibrary()->Add(m_spSlide);
    m_spSlide->Set_bTarget(true);
    m_spCanvas = m_spSlide->Get_spSlideCanvas();
    m_spCanvas->m_vspSlideCells.clear();
    m_spCanvas->m_fPad_t = {0.025f, 0.025f, 0.025f, 0.025f};
    m_spScene = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_GUITAR, 0);
    m_spCell = boost::make_shared<QvSlideCell>();
    m_spCell->m_eSlideCell = QV_SLIDECELL_SHAPE;
    m_spCell->tx0 = m_spCell->ty0 = 0.25;
    m_spCell->tx1 = m_spCell->ty1 = 0.75;
    m_spCanvas->Add_spSlideCell(m_spCell);
    m_spCanvas->UpdateChildrenIds();
  }
  void TearDown() override {
    QvDragHandle::Reset_ActiveDragHandle();
    QvLibrary::Get_spLibrary()->Clear();
  }
  // The middle of the cell's box as the page last drew it.
  void CellMiddle(float* px, float* py) {
    double x0, x1, y0, y1, z0, z1;
    m_spCell->Get_pbbox(QV_ITEMBBOX_SCREEN)->Get(&x0, &x1, &y0, &y1, &z0, &z1);
    *px = static_cast<float>(0.5 * (x0 + x1));
    *py = static_cast<float>(0.5 * (y0 + y1));
  }

  boost::shared_ptr<QvSlide> m_spSlide;
  boost::shared_ptr<QvSlideCanvas> m_spCanvas;
  boost::shared_ptr<QvGeometry> m_spScene;
  boost::shared_ptr<QvSlideCell> m_spCell;
};

}  // namespace

TEST_F(QvLibraryHostFrameTest, AClickOnACanvasHandleInTheFrameReachesTheHandle) {
  // Selected as the view selects it: the release's reshape command acts on the selection.
  QvLibrary::SelectAfterCreation(m_spCell, true, false);
  ASSERT_TRUE(m_spCell->m_bSelected);
  m_spCanvas->Draw_GL(0, 0, 800, 450, false);
  float cx = 0.0f, cy = 0.0f;
  CellMiddle(&cx, &cy);
  ASSERT_TRUE(m_spScene->OnHitBBox(cx, cy, qvMouseAction_LeftDown));
  EXPECT_TRUE(QvDragHandle::Get_bActiveDragHandle(nullptr)) << "the handle took the press";
  EXPECT_TRUE(m_spScene->OnHitBBox(cx + 77.75f, cy, qvMouseAction_Move));
  EXPECT_TRUE(m_spScene->OnHitBBox(cx + 77.75f, cy, qvMouseAction_LeftUp));
  // 77.75 units of an inner box 777.5 wide: a tenth of the page.
  EXPECT_NEAR(m_spCell->tx0, 0.35, 1e-6);
  EXPECT_NEAR(m_spCell->tx1, 0.85, 1e-6);
  EXPECT_FALSE(QvDragHandle::Get_bActiveDragHandle(nullptr));
}

TEST_F(QvLibraryHostFrameTest, HandlesAnswerOnlyForSelectedCellsOfTheTargetSlide) {
  m_spCanvas->Draw_GL(0, 0, 800, 450, false);
  float cx = 0.0f, cy = 0.0f;
  CellMiddle(&cx, &cy);
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  EXPECT_FALSE(spHost->OnHitBBox_CanvasDragHandles(cx, cy, qvMouseAction_LeftDown)) << "no cell selected";
  m_spCell->m_bSelected = true;
  m_spCanvas->Draw_GL(0, 0, 800, 450, false);
  m_spSlide->Set_bTarget(false);
  EXPECT_FALSE(spHost->OnHitBBox_CanvasDragHandles(cx, cy, qvMouseAction_LeftDown)) << "no target slide";
  EXPECT_FALSE(QvDragHandle::Get_bActiveDragHandle(nullptr));
  m_spSlide->Set_bTarget(true);
  EXPECT_TRUE(spHost->OnHitBBox_CanvasDragHandles(cx, cy, qvMouseAction_LeftDown));
}

TEST_F(QvLibraryHostFrameTest, TheCanvasResolutionChangesAndMarksOnlyWhenItDiffers) {
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  EXPECT_EQ(spHost->Get_spSlideCanvas(m_spSlide), m_spCanvas);
  EXPECT_FALSE(spHost->Set_eCanvasMovieResolution(nullptr, QV_MOVIERESOLUTION_PREVIEW_3X));
  m_spCanvas->m_eMovieResolution = QV_MOVIERESOLUTION_HD_720P;
  m_spCanvas->Set_bModified(false);
  ASSERT_TRUE(spHost->Set_eCanvasMovieResolution(m_spCanvas, QV_MOVIERESOLUTION_HD_720P));
  EXPECT_FALSE(m_spCanvas->Get_bModified());
  ASSERT_TRUE(spHost->Set_eCanvasMovieResolution(m_spCanvas, QV_MOVIERESOLUTION_PREVIEW_3X));
  EXPECT_EQ(spHost->Get_eCanvasMovieResolution(m_spCanvas), QV_MOVIERESOLUTION_PREVIEW_3X);
  EXPECT_TRUE(m_spCanvas->Get_bModified());
}
