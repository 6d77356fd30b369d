// The core view over a new slide of a project: the frame it draws, and the mouse and the scroll
// wheel reaching the slide's scene.
#include "core/QvCore.h"

#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_GEOMETRY.h"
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
