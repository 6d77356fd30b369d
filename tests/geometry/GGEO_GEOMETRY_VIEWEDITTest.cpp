// The scene's mouse on the 3D frame: drags that pan, turn and zoom the orthographic view or the
// camera, the rubber band's threshold, the Nodes mode, the modelling clicks that run commands, and
// the scene's zoom steps.
#include "geometry/GGEO_GEOMETRY.h"

#include "GSITEMTestItems.h"
#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_KEYFRAME.h"
#include "geometry/GGEO_ORTHO.h"
#include "geometry/GSITEM_HOST.h"
#include "basics/QvScopedValue.h"
#include "geometry/GGEO_PROCESSSTATE.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <string>
#include <vector>
#include <optional>

namespace {

// The vertex getters want a domain; the tests pass the enum's zero value throughout.
constexpr qvPtDomain kDomain = static_cast<qvPtDomain>(0);

// A stand-in for the library above the scene: its interaction mode, draw mode and selection, and
// the commands the scene runs.
class QvInteractionHost : public QvItemHost {
public:
  qvGeoInteract Get_eGeoInteract() override { return m_eInteract; }
  qvGeoDrawMode Get_eGeoDrawMode() override { return m_eDrawMode; }
  boost::shared_ptr<QvItem> Get_spSelectedItem() override { return m_spSelected; }
  // Nothing is run. Command and argument are joined by one space and kept in call order, so a test
  // can compare whole strings such as "playback play_sections,0.0". The result is 0 each time.
  int ExecuteCommand(const std::wstring& wszCommand, const std::wstring& wszArgument) override {
    m_vwszCommands.push_back(wszCommand + L" " + wszArgument);
    return 0;
  }
  // Tests that set neither mode work with modelling and shaded drawing.
  qvGeoInteract m_eInteract = QV_GEOINTERACT_MODELING;
  qvGeoDrawMode m_eDrawMode = QV_GEODRAWMODE_SHADED;
  boost::shared_ptr<QvItem> m_spSelected;
  std::vector<std::wstring> m_vwszCommands;
};

class QvSceneViewEditTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The system info is static and outlives a test, so values left by an earlier one are cleared
    // before the scene is made. The host is installed before the scene for the same reason of
    // order: the scene is built with it in place.
    QvItem::m_systemInfo.Reset();
    m_spHost = boost::make_shared<QvInteractionHost>();
    m_scopedItemHost.emplace(m_spHost);
    m_spScene = boost::make_shared<QvGeometry>(L"Top", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0);
    // The size must match the frame saved below, as the tests work out pixel positions from 800 by
    // 600.
    m_spScene->Set_nNx(800);
    m_spScene->Set_nNy(600);
    m_spScene->Set_eViewpoint(QV_VIEWPOINT_ORTHO_FRONT, true);
    // The frame as drawn last, at the area's corner.
    QvItem::Save_SelectContext(0.0f, 0.0f, 800.0f, 600.0f, 1.0f, nullptr);
  }
  // The saved frame is static as well and would otherwise reach into the next test.
  void TearDown() override { QvItem::Reset_SelectContext(); }
  // Declared ahead of the scene and so destroyed after it: the scene goes while the host is still
  // installed. It is optional because the guard can only be built once SetUp has made the host.
  std::optional<QvScopedHost<QvItemHost>> m_scopedItemHost;
  // A view-editing drag of the kind (qvViewEdit) through the given points.
  void Drag(int eKind, const std::vector<std::array<float, 2>>& vPoints) {
    // In these tests 0 pans, 1 turns and 3 draws the rubber band. The guard puts the former mode
    // back when the drag is over.
    const QvScopedValue scopedViewEditMode(QvItem::m_systemInfo.m_eViewEditMode, eKind);
    // The list must hold at least one point, as front and back are read unchecked.
    m_spScene->HitBBox_ViewEdit(vPoints.front()[0], vPoints.front()[1], qvMouseAction_LeftDown, 0);
    for (std::size_t i = 1; i < vPoints.size(); ++i)
      m_spScene->HitBBox_ViewEdit(vPoints[i][0], vPoints[i][1], qvMouseAction_Move, 0);
    // The button goes up at the last point again, so the release adds no distance. Two points A
    // and B give down at A, move to B, up at B.
    m_spScene->HitBBox_ViewEdit(vPoints.back()[0], vPoints.back()[1], qvMouseAction_LeftUp, 0);
  }
  boost::shared_ptr<QvInteractionHost> m_spHost;
  boost::shared_ptr<QvGeometry> m_spScene;
};

TEST_F(QvSceneViewEditTest, ARubberBandZoomsOnlyWhenWiderAndTallerThanFivePixels) {
  const boost::shared_ptr<QvOrtho> spOrtho = m_spScene->Get_spOrtho();
  const float fStart = spOrtho->size;
  // Both sides have to exceed five pixels. Here the width is exactly 5 and the height 40, so the
  // view must stay untouched, which is why the sizes are compared exactly.
  Drag(3, {{100, 100}, {105, 140}});
  EXPECT_EQ(spOrtho->size, fStart) << "5 x 40";
  Drag(3, {{100, 100}, {140, 105}});
  EXPECT_EQ(spOrtho->size, fStart) << "40 x 5";
  Drag(3, {{100, 100}, {106, 106}});
  EXPECT_LT(spOrtho->size, fStart) << "6 x 6";
  EXPECT_EQ(m_spScene->m_ptViewEdit[0][0], -1) << "no drag runs after the button went up";
}

TEST_F(QvSceneViewEditTest, APanDragMovesTheOrthographicViewWithTheMouse) {
  const boost::shared_ptr<QvOrtho> spOrtho = m_spScene->Get_spOrtho();
  // The vector goes in as a pixel and comes back as the world point under it. Converting the
  // release pixel after the drag must give the same point, or the view did not keep up with the
  // mouse. The drag runs in two steps of 30 and 10 pixels, so the steps also have to add up to 60
  // and 20.
  QvVector4f vGrabbed(200.0, 300.0, 0.0);
  spOrtho->Get_2d_To_3d(800, 600, 1, &vGrabbed, true);
  Drag(0, {{200, 300}, {230, 310}, {260, 320}});
  QvVector4f vUnder(260.0, 320.0, 0.0);
  spOrtho->Get_2d_To_3d(800, 600, 1, &vUnder, true);
  EXPECT_NEAR(vUnder.m_fX, vGrabbed.m_fX, 1e-6);
  EXPECT_NEAR(vUnder.m_fY, vGrabbed.m_fY, 1e-6);
}

TEST_F(QvSceneViewEditTest, RotatingInNodesModeFromTheCameraMovesNothing) {
  m_spHost->m_eDrawMode = QV_GEODRAWMODE_NODES;
  m_spScene->Set_eViewpoint(QV_VIEWPOINT_CAMERA, false);
  const boost::shared_ptr<QvOrtho> spOrtho = m_spScene->Get_spOrtho();
  const boost::shared_ptr<QvCamera> spCamera = m_spScene->Get_spCamera();
  // Taken as a copy, since the drag works on the view's own position.
  const QvVector4f vOrtho = spOrtho->pos;
  QvVector4f vCamera;
  // Vertex (1, 0) is read as the camera's place, before and after the drag.
  spCamera->Get_vVertex(&vCamera, 1, 0, kDomain);
  Drag(1, {{400, 300}, {450, 320}, {500, 340}});
  EXPECT_EQ(spOrtho->pos.m_fX, vOrtho.m_fX);
  EXPECT_EQ(spOrtho->pos.m_fZ, vOrtho.m_fZ);
  QvVector4f vAfter;
  spCamera->Get_vVertex(&vAfter, 1, 0, kDomain);
  EXPECT_EQ(vAfter.m_fX, vCamera.m_fX);
  EXPECT_EQ(vAfter.m_fZ, vCamera.m_fZ);
}

TEST_F(QvSceneViewEditTest, TheTrackballTurnsTheOrthographicViewIntoTheCustomViewpoint) {
  const boost::shared_ptr<QvOrtho> spOrtho = m_spScene->Get_spOrtho();
  // SetUp left the front view on. One move of 30 by 10 pixels is enough to tilt it, after which it
  // can no longer count as the front view.
  Drag(1, {{400, 300}, {430, 310}});
  EXPECT_EQ(spOrtho->viewpoint, QV_VIEWPOINT_ORTHO_CUSTOM);
}

TEST_F(QvSceneViewEditTest, ACameraDragMovesTheCameraAndKeepsItsPoseAsAKeyframe) {
  m_spScene->Set_eViewpoint(QV_VIEWPOINT_CAMERA, false);
  const boost::shared_ptr<QvCamera> spCamera = m_spScene->Get_spCamera();
  QvVector4f vBefore;
  spCamera->Get_vVertex(&vBefore, 1, 0, kDomain);
  Drag(0, {{400, 300}, {440, 300}});
  QvVector4f vAfter;
  spCamera->Get_vVertex(&vAfter, 1, 0, kDomain);
  EXPECT_GT((vAfter - vBefore).Get_fLength(), 0.0);
  // The test adds no keyframe itself; the drag has to store the pose, at time 0. The check stops
  // the test on null because the next line dereferences the result.
  ASSERT_TRUE(m_spScene->Get_spGeoKeyframe_ByZindex(QV_KEYFRAME_CAMERA, 0));
  EXPECT_EQ(m_spScene->Get_spGeoKeyframe_ByZindex(QV_KEYFRAME_CAMERA, 0)->Get_fTime(), 0.0);
}

TEST_F(QvSceneViewEditTest, WithoutAButtonDownNothingMoves) {
  const boost::shared_ptr<QvOrtho> spOrtho = m_spScene->Get_spOrtho();
  const QvVector4f vPos = spOrtho->pos;
  const QvScopedValue scopedViewEditMode(QvItem::m_systemInfo.m_eViewEditMode, 0);
  // The event counts as handled, hence true, although no press came before it. Had a drag been
  // running, the 20 pixels up to the release would have panned the view.
  EXPECT_TRUE(m_spScene->HitBBox_ViewEdit(300, 300, qvMouseAction_Move, 0));
  EXPECT_TRUE(m_spScene->HitBBox_ViewEdit(320, 300, qvMouseAction_LeftUp, 0));
  EXPECT_EQ(spOrtho->pos.m_fX, vPos.m_fX);
}

TEST_F(QvSceneViewEditTest, TheFrameRoutesPanModeToViewEditingMeasuredFromTheOtherEdge) {
  m_spHost->m_eInteract = QV_GEOINTERACT_PAN_VIEW;
  const QvScopedValue scopedViewEditMode(QvItem::m_systemInfo.m_eViewEditMode, 0);
  EXPECT_TRUE(m_spScene->OnHitBBox(100.0f, 150.0f, qvMouseAction_LeftDown));
  // The frame passes y measured from one edge and view editing stores it from the other: 600 - 150
  // = 450. It has to be read before the button goes up, because the end of a drag resets the
  // stored point to -1.
  EXPECT_EQ(m_spScene->m_ptViewEdit[0][1], 450);
  m_spScene->OnHitBBox(100.0f, 150.0f, qvMouseAction_LeftUp);
  // In pan mode the press goes to view editing alone and reaches none of the modelling clicks that
  // run commands.
  EXPECT_TRUE(m_spHost->m_vwszCommands.empty());
}

// The trackball turns by where the pointer is in the frame: the same drag over a frame that a short
// work box placed elsewhere in the window turns the camera alike.
TEST_F(QvSceneViewEditTest, ACameraTurnFollowsThePointerInTheFrameWhereverTheFrameLies) {
  m_spHost->m_eInteract = QV_GEOINTERACT_ROTATE_VIEW;
  m_spScene->Set_eViewpoint(QV_VIEWPOINT_CAMERA, false);
  const boost::shared_ptr<QvCamera> spCamera = m_spScene->Get_spCamera();
  const QvVector4f vStart = spCamera->m_vPos;
  const QvScopedValue scopedViewEditMode(QvItem::m_systemInfo.m_eViewEditMode, 1);
  // Each run starts from the same pose; without the reset the second turn would build on the
  // first. The position is written directly, so UpdateTransform has to follow to bring the
  // camera's transform in line.
  const auto Turn = [&](float fLeft, float fBottom) {
    spCamera->m_vPos = vStart;
    spCamera->UpdateTransform();
    QvItem::Save_SelectContext(fLeft, fBottom, fLeft + 800.0f, fBottom + 600.0f, 1.0f, nullptr);
    // From 100 right of the frame's left and 200 under its top, 60 right and 30 down.
    m_spScene->OnHitBBox(fLeft + 100.0f, fBottom + 400.0f, qvMouseAction_LeftDown);
    m_spScene->OnHitBBox(fLeft + 130.0f, fBottom + 385.0f, qvMouseAction_Move);
    m_spScene->OnHitBBox(fLeft + 160.0f, fBottom + 370.0f, qvMouseAction_LeftUp);
    return spCamera->m_vPos;
  };
  const QvVector4f vCorner = Turn(0.0f, 0.0f), vAway = Turn(240.0f, 95.0f);
  // Without this check, two drags that both did nothing would pass the comparison below.
  ASSERT_GT((vCorner - vStart).Get_fLength(), 1e-6) << "the drag turns the camera";
  // The allowed difference grows with the distance from camera to target, so it does not depend on
  // the scale of the scene.
  EXPECT_NEAR((vAway - vCorner).Get_fLength(), 0.0, 1e-9 * (vCorner - spCamera->m_vTarget).Get_fLength());
}

TEST_F(QvSceneViewEditTest, ModellingClicksOpenTheInspectorOrPlay) {
  m_spHost->m_spSelected = boost::make_shared<QvTestItem>(QV_ITEMTYPE_CHORD);
  EXPECT_TRUE(m_spScene->OnHitBBox(10.0f, 10.0f, qvMouseAction_DoubleClick));
  // The two boxes lie side by side: x from 50 to 60 and from 70 to 80, both with y from 50 to 60.
  // The click at (55, 55) hits the first and plays the sections, the one at (75, 55) hits the
  // second and plays the notation. The double click at (10, 10) is outside both.
  QvGeometry::Get_pBBox_SLIDEPLAY(0)->Set(50.0, 60.0, 50.0, 60.0, -1.0, 1.0);
  QvGeometry::Get_pBBox_SLIDEPLAY(1)->Set(70.0, 80.0, 50.0, 60.0, -1.0, 1.0);
  EXPECT_TRUE(m_spScene->OnHitBBox(55.0f, 55.0f, qvMouseAction_LeftDown));
  EXPECT_TRUE(m_spScene->OnHitBBox(75.0f, 55.0f, qvMouseAction_LeftDown));
  EXPECT_EQ(m_spHost->m_vwszCommands,
            (std::vector<std::wstring>{L"drawmode side_drawmode,inspector", L"playback play_sections,0.0",
                                       L"playback play_notation,0.0"}));
  m_spHost->m_spSelected.reset();
  EXPECT_FALSE(m_spScene->OnHitBBox(10.0f, 10.0f, qvMouseAction_DoubleClick))
      << "no selection: no pick without a drag and drop";
  EXPECT_EQ(m_spHost->m_vwszCommands.size(), 3u);
}

TEST_F(QvSceneViewEditTest, ZoomStepsGoToTheOrthographicViewOrTheCamera) {
  const boost::shared_ptr<QvOrtho> spOrtho = m_spScene->Get_spOrtho();
  const float fStart = spOrtho->size;
  m_spScene->ZoomIn(false);
  EXPECT_FLOAT_EQ(spOrtho->size, static_cast<float>(fStart * 0.747));
  m_spScene->ZoomOut(false);
  // Zooming in and out again does not return to the start: 0.747 times 1.253 is 0.935991, so the
  // view ends about 6.4 percent smaller.
  EXPECT_NEAR(spOrtho->size, fStart * 0.935991, 1e-3);

  m_spScene->Set_eViewpoint(QV_VIEWPOINT_CAMERA, false);
  // Kept anew, since the steps above changed the size; from here on the orthographic view must
  // hold still while the camera is zoomed.
  const float fOrtho = spOrtho->size;
  const boost::shared_ptr<QvCamera> spCamera = m_spScene->Get_spCamera();
  QvVector4f vBefore;
  spCamera->Get_vVertex(&vBefore, 1, 0, kDomain);
  m_spScene->ZoomIn(false);
  m_spScene->ZoomAll_scene(false);
  QvVector4f vAfter;
  spCamera->Get_vVertex(&vAfter, 1, 0, kDomain);
  EXPECT_EQ(spOrtho->size, fOrtho) << "the camera view zooms the camera and fits nothing";
  EXPECT_GT((vAfter - vBefore).Get_fLength(), 0.0);

  m_spHost->m_eDrawMode = QV_GEODRAWMODE_NODES;
  // The viewpoint is still the camera, yet in Nodes mode the fit goes to the orthographic view.
  m_spScene->ZoomAll_scene(false);
  EXPECT_GT(spOrtho->size, 0.0f) << "the reset box keeps a usable size";
  EXPECT_EQ(spOrtho->zn, -4.0 * QvItem::m_systemInfo.m_fWorldSize);
}

}  // namespace
