// The core view over a new slide of a project: the frame it draws with the widget layer over it, and
// the mouse (the widgets first) and the scroll wheel reaching the slide's scene.
#include "core/QvCore.h"

#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "glui/BGLUI_UIOBJECT.h"
#include "glui/BGLUI_UISTATE.h"
#include "support/QvHeadlessGL.h"

#include <GL/gl.h>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace {

class QvCoreViewTest : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    QvLibraryItemHost::Install();
    QvLibrary::Get_spLibrary()->Clear();
    for (QvId& id : QvItem::m_systemInfo.m_idTargets) id = QvId();
    const boost::shared_ptr<QvProject> spProject = boost::make_shared<QvProject>(L"Lesson");
    QvLibrary::Get_spLibrary()->Add(spProject);
    boost::shared_ptr<QvMediaEntry> spEntry;
    ASSERT_TRUE(QvLibrary::Get_spLibrary()->GenNewSlide_Memory(false, spEntry));
    m_spScene = QvLibrary::Get_spTarget_Top_Geometry();
    ASSERT_TRUE(m_spScene) << "a new slide is the target, with its scene";
    QvLibrary::Set_eGeoInteract(QV_GEOINTERACT_MODELING);
  }
  void TearDown() override {
    QvLibrary::Set_eGeoInteract(QV_GEOINTERACT_MODELING);
    QvLibrary::Get_spLibrary()->Clear();
  }
  QvCoreView& View() { return QvCore::Get_spCore()->Get_kCoreView(); }

  boost::shared_ptr<QvGeometry> m_spScene;
};

double Distance(const QvVector4f& a, const QvVector4f& b) {
  const QvVector4f d = a - b;
  return std::sqrt(d.DotProd(d));
}

TEST_F(QvCoreViewTest, AFrameDrawsTheSlidesSceneLetterboxedOverTheClearedView) {
  View().Draw_GL(kWidth, kHeight, 0);
  EXPECT_EQ(m_spScene->Get_nNx(), static_cast<unsigned>(kWidth - 32 + 1)) << "the frame is 32 pixels narrower";
  // The corner lies outside the frame: the area's gradient, black at the bottom.
  unsigned char corner[4];
  ReadPixel(0, 0, corner);
  EXPECT_LT(corner[0] + corner[1] + corner[2], 30);
  // The centre is inside the frame: not the view's grey clear colour.
  unsigned char centre[4];
  ReadPixel(kWidth / 2, kHeight / 2, centre);
  EXPECT_FALSE(centre[0] == 51 && centre[1] == 51 && centre[2] == 51);
}

TEST_F(QvCoreViewTest, AMouseDragInPanModeMovesTheCameraAndTheWheelPansIt) {
  View().Draw_GL(kWidth, kHeight, 0);
  const boost::shared_ptr<QvCamera> spCamera = m_spScene->Get_spCamera();
  ASSERT_TRUE(spCamera);
  const QvVector4f vStart = spCamera->Get_vPos();
  QvLibrary::Set_eGeoInteract(QV_GEOINTERACT_PAN_VIEW);
  const boost::shared_ptr<QvCore> spCore = QvCore::Get_spCore();
  spCore->Mouse(qvMouseAction_LeftDown, 40, 40, 0);
  spCore->Mouse(qvMouseAction_Move, 60, 40, 0);
  spCore->Mouse(qvMouseAction_LeftUp, 60, 40, 0);
  const QvVector4f vDragged = spCamera->Get_vPos();
  EXPECT_GT(Distance(vStart, vDragged), 1e-6) << "the drag panned the camera";

  EXPECT_FALSE(spCore->ScrollWheel(0.5f, -0.5f, 0.0f)) << "less than a pixel moves nothing";
  EXPECT_TRUE(spCore->ScrollWheel(0.0f, 10.0f, 0.0f));
  EXPECT_GT(Distance(vDragged, spCamera->Get_vPos()), 1e-6);
}

// A widget of the layer: a red square that counts its clicks.
class QvRedSquare : public QvUIObject {
public:
  QvRedSquare(int x1, int y1, int x2, int y2) : QvUIObject(x1, y1, x2, y2) {
    m_pCallback = [](QvUIObject* p) { ++static_cast<QvRedSquare*>(p)->m_nClicks; };
  }
  void draw(int dx, int dy) override {
    glColor4f(1, 0, 0, 1);
    glRecti(dx + m_abox.x1, dy + m_abox.y1, dx + m_abox.x2, dy + m_abox.y2);
  }
  int m_nClicks = 0;
};

TEST_F(QvCoreViewTest, TheWidgetLayerIsDrawnOverTheFrameAndTakesTheMouseFirst) {
  View().Draw_GL(kWidth, kHeight, 0);
  ASSERT_TRUE(QvUIObject::m_bUIInitialized) << "the first frame starts the layer";
  // Widget pixels (0, 0)..(40, 40): the view's lower-left corner, view y from top 88 to 128.
  QvRedSquare* pSquare = new QvRedSquare(0, 0, 40, 40);
  View().Draw_GL(kWidth, kHeight, 0);
  unsigned char in[4], out[4];
  ReadPixel(20, 20, in);
  ReadPixel(kWidth / 2, kHeight / 2, out);
  EXPECT_EQ(in[0], 255);
  EXPECT_EQ(in[1], 0);
  EXPECT_FALSE(out[0] == 255 && out[1] == 0) << "the frame shows where no widget is";
  const boost::shared_ptr<QvCamera> spCamera = m_spScene->Get_spCamera();
  ASSERT_TRUE(spCamera);
  QvLibrary::Set_eGeoInteract(QV_GEOINTERACT_PAN_VIEW);
  const QvVector4f vStart = spCamera->Get_vPos();
  const boost::shared_ptr<QvCore> spCore = QvCore::Get_spCore();
  // A drag that starts on the widget is the widget's: the camera stays.
  spCore->Mouse(qvMouseAction_LeftDown, 20, kHeight - 20, 0);
  spCore->Mouse(qvMouseAction_Move, 70, kHeight - 20, 0);
  spCore->Mouse(qvMouseAction_LeftUp, 20, kHeight - 20, 0);
  EXPECT_EQ(pSquare->m_nClicks, 1);
  EXPECT_LT(Distance(vStart, spCamera->Get_vPos()), 1e-9);
  // Elsewhere the scene has it.
  qvuiDeactivateWidget();
  spCore->Mouse(qvMouseAction_LeftDown, 60, 40, 0);
  spCore->Mouse(qvMouseAction_Move, 80, 40, 0);
  spCore->Mouse(qvMouseAction_LeftUp, 80, 40, 0);
  EXPECT_GT(Distance(vStart, spCamera->Get_vPos()), 1e-6);
  EXPECT_EQ(pSquare->m_nClicks, 1);
  // Keys reach the widgets only while a text input is active.
  EXPECT_FALSE(View().OnUserData_Key(13));
}

TEST_F(QvCoreViewTest, WithoutATopSceneTheViewOnlyClearsAndTakesNoInput) {
  QvLibrary::Get_spLibrary()->Clear();
  for (QvId& id : QvItem::m_systemInfo.m_idTargets) id = QvId();
  View().Draw_GL(kWidth, kHeight, 0);
  unsigned char centre[4];
  ReadPixel(kWidth / 2, kHeight / 2, centre);
  EXPECT_EQ(centre[0], 51);
  EXPECT_FALSE(View().OnUserData_Mouse(qvMouseAction_LeftDown, 10, 10));
  EXPECT_FALSE(QvCore::Get_spCore()->ScrollWheel(0.0f, 10.0f, 0.0f));
}

}  // namespace
