// A scene's channels, the time drive, keyframe queries and the camera's re-recording and name.
#include "geometry/GGEO_GEOMETRY.h"

#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_CHANNEL.h"
#include "geometry/GGEO_KEYFRAME.h"
#include "geometry/GGEO_LIGHT.h"
#include "geometry/GGEO_ORTHO.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"
#include "geometry/GGEO_PROCESSSTATE.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace {

// Every test builds its own scenes here, so nothing carries over between tests and only the kind
// varies: a top scene or a child one.
boost::shared_ptr<QvGeometry> NewScene(qvGeometry eKind) {
  const boost::shared_ptr<QvGeometry> sp = Make<QvGeometry>(L"S", eKind, QV_INSTRUMENT_GUITAR, 0);
  return sp;
}

// An item that notes when its channels are applied, in a shared log.
class QvLoggedItem : public QvItem {
public:
  // The log is borrowed, not owned: it has to outlive the item. The test that uses it declares its
  // vector before any item or scene.
  QvLoggedItem(qvItemType eType, std::vector<std::string>* pvLog, std::string szName)
      : QvItem(eType), m_pvLog(pvLog), m_szName(std::move(szName)) {}
  boost::shared_ptr<QvItem> Get_spNewCopy() override { return {}; }
  bool Assign(boost::shared_ptr<QvItem>) override { return true; }
  std::vector<boost::shared_ptr<QvGeoChannel>>* Get_pvspGeoChannels() override { return &m_vsp; }
  // The same cell list is returned whatever list number is asked for. It stays empty unless a test
  // fills m_vspCells, as the canvas's is.
  QvItemVector* Get_pvspItems(unsigned) override { return &m_vspCells; }
  // Operation, time and keyframe are ignored: one call adds one name, so the log shows both the
  // order of the calls and any call made twice.
  bool GeoChannels_Update(qvChannelOp, double, boost::shared_ptr<QvGeoKeyframe>) override {
    m_pvLog->push_back(m_szName);
    return true;
  }
  QvItemVector m_vspCells;

private:
  std::vector<std::string>* m_pvLog;
  std::string m_szName;
  std::vector<boost::shared_ptr<QvGeoChannel>> m_vsp;
};

// A stand-in for the library: its target canvas, and what the panels were asked to refresh.
struct CanvasHost : QvItemHost {
  boost::shared_ptr<QvItem> spCanvas;
  // Pairs of update code and value, in the order the calls came.
  std::vector<std::pair<int, int>> vUpdates;
  boost::shared_ptr<QvItem> Get_spTargetSlideCanvasItem() override { return spCanvas; }
  void UpdateFloatingBoxes(qvUIUpdate eCode, int iValue) override { vUpdates.emplace_back(eCode, iValue); }
};

}  // namespace

TEST(QvGeometryAnim, ThirteenChannelsInTheirOrderEachWithItsFirstPoleInTheKeyframe) {
  const boost::shared_ptr<QvGeometry> spScene = NewScene(QV_GEOMETRY_TOP);
  // Moved before the channels are created, so the first pole of "Trans X" has 4.0 to pick up
  // rather than the default.
  spScene->Set_vTranslation(4.0, 0.0, 0.0, false);
  const boost::shared_ptr<QvGeoKeyframe> spKeyframe = boost::make_shared<QvGeoKeyframe>();
  ASSERT_TRUE(spScene->GeoChannels_Create(true, spKeyframe));
  const std::vector<std::wstring> vNames = {L"Trans X", L"Trans Y", L"Trans Z", L"Scale X", L"Scale Y",
                                            L"Scale Z", L"Rot X",   L"Rot Y",   L"Rot Z",   L"Color R",
                                            L"Color G", L"Color B", L"Color A"};
  // Asserted rather than expected, because the loop below looks up a channel for every name in the
  // list.
  ASSERT_EQ(spScene->Get_nGeoChannels(), vNames.size());
  for (unsigned zi = 0; zi < vNames.size(); ++zi) EXPECT_EQ(spScene->Get_spGeoChannel(zi)->Get_wszName(), vNames[zi]);
  EXPECT_EQ(spKeyframe->Get_nGeoPoles(), 13u);
  double f = 0.0;
  ASSERT_TRUE(spScene->Get_fGeoPoleValue_ByName(L"Trans X", 0, f));
  EXPECT_EQ(f, 4.0);
  // Creating again with the same keyframe must not append a second set: the count stays at 13, not
  // 26.
  spScene->GeoChannels_Create(true, spKeyframe);
  EXPECT_EQ(spScene->Get_nGeoChannels(), 13u);
}

TEST(QvGeometryAnim, ALoadedChannelIsBoundByNameAndACameraNameStaysUnbound) {
  const boost::shared_ptr<QvGeometry> spScene = NewScene(QV_GEOMETRY_TOP);
  // The getter and setter are left empty, so whatever the channel later reads from the scene can
  // only come from the bind by name.
  const boost::shared_ptr<QvGeoChannel> spRotY =
      boost::make_shared<QvGeoChannel>(L"Rot Y", spScene, QvGeoChannel::QvGetValueFn(), QvGeoChannel::QvSetValueFn());
  const boost::shared_ptr<QvGeoChannel> spPosX =
      boost::make_shared<QvGeoChannel>(L"Pos X", spScene, QvGeoChannel::QvGetValueFn(), QvGeoChannel::QvSetValueFn());
  EXPECT_TRUE(spScene->GeoChannels_Bind(spRotY));
  // True here does not mean that a source was found: "Pos X" is accepted, yet its source stays NIL
  // and its setter unbound. Only a null channel gives false.
  EXPECT_TRUE(spScene->GeoChannels_Bind(spPosX));
  EXPECT_FALSE(spScene->GeoChannels_Bind(nullptr));
  // Set after the bind, so the 30.0 shows that the channel follows the scene and does not hold a
  // value copied when it was bound.
  spScene->Set_vRotation(0.0, 30.0, 0.0);
  EXPECT_EQ(spRotY->Get_fSourceValue(), 30.0);
  EXPECT_EQ(spRotY->Get_eGeoSource(), QV_GEOSOURCE_DOUBLE);
  EXPECT_EQ(spPosX->Get_eGeoSource(), QV_GEOSOURCE_NIL);
  EXPECT_FALSE(spPosX->Get_bSetValueBound());
}

TEST(QvGeometryAnim, TheTimeDriveAppliesTheListsThenTheCanvasThenItsCellsOnlyInATopScene) {
  std::vector<std::string> vLog;
  const boost::shared_ptr<CanvasHost> spHost = boost::make_shared<CanvasHost>();
  const QvScopedHost<QvItemHost> scope(spHost);
  const auto spCanvas = boost::make_shared<QvLoggedItem>(QV_ITEMTYPE_CANVAS, &vLog, "canvas");
  spCanvas->m_vspCells.push_back(boost::make_shared<QvLoggedItem>(QV_ITEMTYPE_CELL, &vLog, "cell0"));
  spCanvas->m_vspCells.push_back(boost::make_shared<QvLoggedItem>(QV_ITEMTYPE_CELL, &vLog, "cell1"));
  spHost->spCanvas = spCanvas;
  const boost::shared_ptr<QvGeometry> spTop = NewScene(QV_GEOMETRY_TOP);
  // The light is added before the mesh, yet the log expects the mesh first: the order comes from
  // the scene's walk over its lists, not from the order of adding.
  spTop->Add_ForIO(boost::make_shared<QvLoggedItem>(QV_ITEMTYPE_LIGHT, &vLog, "light"));
  spTop->Add_ForIO(boost::make_shared<QvLoggedItem>(QV_ITEMTYPE_POLYMESH, &vLog, "mesh"));
  const boost::shared_ptr<QvGeometry> spChild = NewScene(QV_GEOMETRY_CHILD_GENERIC);
  // The child holds no items, but the host's canvas is already set, so a child that drove the
  // canvas would show up in the log.
  EXPECT_FALSE(spChild->UpdateState(0.5));
  EXPECT_TRUE(vLog.empty());
  ASSERT_TRUE(spTop->UpdateState(0.5));
  EXPECT_EQ(vLog, (std::vector<std::string>{"mesh", "light", "canvas", "cell0", "cell1"}));
}

TEST(QvGeometryAnim, AnAnimatedTranslationFollowsThePlayedTime) {
  const boost::shared_ptr<QvGeometry> spTop = NewScene(QV_GEOMETRY_TOP);
  const boost::shared_ptr<QvGeometry> spChild = NewScene(QV_GEOMETRY_CHILD_GENERIC);
  spTop->Add(spChild, true);
  // Created while the translation is still 0, which gives the value expected at time 0. The 10.0
  // set next is recorded at time 1.
  spChild->GeoChannels_Create(true, nullptr);
  spChild->Set_vTranslation(10.0, 0.0, 0.0, false);
  spChild->GeoChannels_Update(QV_CHANNELOP_RECORD, 1.0, nullptr);
  // Only the top scene is driven, so the child must be reached through it. The child stands at
  // 10.0 by now, so reading 0.0 proves that the pole was applied.
  spTop->UpdateState(0.0);
  EXPECT_EQ(spChild->Get_vTranslation().m_fX, 0.0);
  spTop->UpdateState(1.0);
  EXPECT_EQ(spChild->Get_vTranslation().m_fX, 10.0);
}

TEST(QvGeometryAnim, KeyframeQueriesCompareTimesExactly) {
  const boost::shared_ptr<QvGeometry> spScene = NewScene(QV_GEOMETRY_TOP);
  // Added latest first: index 1 must still give 0.75, so the keyframes are indexed by time and not
  // by the order of adding.
  for (const double t : {0.75, 0.25}) {
    const boost::shared_ptr<QvGeoKeyframe> sp = boost::make_shared<QvGeoKeyframe>();
    sp->m_eKeyframeType = QV_KEYFRAME_CAMERA;
    sp->m_fTime = t;
    spScene->Add(sp, true);
  }
  EXPECT_EQ(spScene->Get_spGeoKeyframe_ByZindex(QV_KEYFRAME_CAMERA, 1)->Get_fTime(), 0.75);
  // 0.5 lies midway between the two keyframes, and neither is returned as the nearest.
  EXPECT_FALSE(spScene->Get_spGeoKeyframe_ByKey(QV_KEYFRAME_CAMERA, 0.5));
  EXPECT_EQ(spScene->Get_spGeoKeyframe_ByKey(QV_KEYFRAME_CAMERA, 0.25)->Get_fTime(), 0.25);
  // Types are counted, not keyframes: two camera keyframes make 1.
  EXPECT_EQ(spScene->Get_nNonEmpty_Keyframe_Types(nullptr), 1u);
  EXPECT_EQ(spScene->Get_spItemToDrive_ByKeyframe(QV_KEYFRAME_LIGHT), spScene->Get_spLight_ByType(QV_LIGHT_POINT));
  EXPECT_FALSE(spScene->Get_spItemToDrive_ByKeyframe(QV_KEYFRAME_MUSIC));
}

TEST(QvGeometryAnim, ReSavingTheCameraRecordsItsPoseAtZeroAndRefreshesThePanels) {
  const boost::shared_ptr<CanvasHost> spHost = boost::make_shared<CanvasHost>();
  const QvScopedHost<QvItemHost> scope(spHost);
  const boost::shared_ptr<QvGeometry> spTop = NewScene(QV_GEOMETRY_TOP);
  const boost::shared_ptr<QvCamera> spCamera = spTop->Get_spCamera();
  spCamera->GeoChannels_Create(true, nullptr);
  // Moved after the channels were created, so the camera no longer agrees with its recorded pole
  // until the re-save writes the new pose at time 0.
  spCamera->Set_fPos_x(42.0);
  ASSERT_TRUE(spTop->ReSave_CameraGeoPole());
  EXPECT_TRUE(spCamera->GeoChannels_ItemStateMatch(0.0));
  EXPECT_TRUE(spTop->Get_bModified());
  // Only the last update is compared, so other refreshes may come before it.
  EXPECT_EQ(spHost->vUpdates.back(), std::make_pair(0, 0));
  EXPECT_FALSE(NewScene(QV_GEOMETRY_CHILD_GENERIC)->ReSave_CameraGeoPole());
}

TEST(QvGeometryAnim, TheCameraFocusIsCustomOffPresetAndUnknownOutsideATopScene) {
  EXPECT_EQ(NewScene(QV_GEOMETRY_CHILD_GENERIC)->Get_wszCameraFocus(), L"Unknown");
  const boost::shared_ptr<QvGeometry> spTop = NewScene(QV_GEOMETRY_TOP);
  // A position away from the presets, so no preset name fits and the focus reads "Custom".
  spTop->Get_spCamera()->Set_fPos_x(1234.5);
  EXPECT_EQ(spTop->Get_wszCameraFocus(), L"Custom");
}

TEST(QvGeometryAnim, AnOrthographicViewpointMakesTheViewOnceAndMarksTheSceneOnce) {
  const boost::shared_ptr<QvGeometry> spScene = NewScene(QV_GEOMETRY_TOP);
  ASSERT_EQ(spScene->Get_nItems(QV_GEOROOT_ORTHO), 0u);
  spScene->Set_eViewpoint(QV_VIEWPOINT_ORTHO_TOP, true);
  ASSERT_EQ(spScene->Get_nItems(QV_GEOROOT_ORTHO), 1u);
  EXPECT_EQ(spScene->Get_spOrtho()->Get_eViewpoint(), QV_VIEWPOINT_ORTHO_TOP);
  // The flag is cleared after the first call, so if it is set at the end, the repeated call did
  // it. Choosing the viewpoint already in force must leave the scene unmodified.
  spScene->Set_bModified(false);
  spScene->Set_eViewpoint(QV_VIEWPOINT_ORTHO_TOP, true);
  EXPECT_FALSE(spScene->Get_bModified());
}
