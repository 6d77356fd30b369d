// The geometry's scene lists: lookups by id through nested geometries, the child instrument, copies;
// the default camera and default keyframes.
#include "geometry/GGEO_GEOMETRY.h"

#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_CHANNEL.h"
#include "geometry/GGEO_KEYFRAME.h"
#include "geometry/GSITEM_HOST.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace {

struct SceneFixture : ::testing::Test {
  boost::shared_ptr<QvGeometry> spTop{new QvGeometry(L"Scene", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0)};
  boost::shared_ptr<QvGeometry> spPlain{new QvGeometry(L"Stand", QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_KEYBOARD, 0)};
  boost::shared_ptr<QvGeometry> spGuitar{new QvGeometry(L"Guitar", QV_GEOMETRY_CHILD_INSTRUMENT, QV_INSTRUMENT_GUITAR, 3)};
  boost::shared_ptr<QvGeometry> spInner{new QvGeometry(L"Neck", QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_GUITAR, 0)};

  void SetUp() override {
    spGuitar->Add(spInner);
    spTop->Add(spPlain);
    spTop->Add(spGuitar);
  }
};

TEST_F(SceneFixture, FindsNestedItemsAndSpellsTheirPath) {
  std::wstring wszPath = L"project=0,mediaentry=2";
  EXPECT_EQ(spTop->Get_spIdOwner(spInner->m_id, &wszPath), spInner);
  EXPECT_EQ(wszPath, L"project=0,mediaentry=2,geometry=1,geometry=0");
  EXPECT_EQ(spTop->Get_spIdOwner(spGuitar->m_id, nullptr), spGuitar);
}

TEST_F(SceneFixture, AFailedLookupLeavesThePathAlone) {
  const boost::shared_ptr<QvGeometry> spStranger(new QvGeometry(L"", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0));
  std::wstring wszPath = L"project=0";
  EXPECT_FALSE(spTop->Get_spIdOwner(spStranger->m_id, &wszPath));
  EXPECT_EQ(wszPath, L"project=0");
}

// The path Get_spIdOwner spells leads back to the item; anything else leads nowhere.
TEST_F(SceneFixture, AnEncodedIdNamesTheItemItsPathSpells) {
  const boost::shared_ptr<QvCamera> spCamera = boost::make_shared<QvCamera>();
  spInner->Add(spCamera);
  std::wstring wszPath;
  ASSERT_EQ(spTop->Get_spIdOwner(spCamera->m_id, &wszPath), spCamera);
  EXPECT_EQ(spTop->Get_spEncodedId(wszPath.c_str()), spCamera);
  EXPECT_EQ(spTop->Get_spEncodedId(L"geometry=1"), spGuitar);
  for (const wchar_t* wszBad : {L"", L"geometry", L"geometry=", L"geometry=9", L"geometry=-1", L"camera=0",
                                L"geometry=0,camera=0", L"nothing=0", L"geometry=1x", L"geometry=99999999999"})
    EXPECT_FALSE(spTop->Get_spEncodedId(wszBad)) << wszBad;
  EXPECT_FALSE(spTop->Get_spEncodedId(nullptr));
}

TEST_F(SceneFixture, TheChildInstrumentIsTheFirstInstrumentGeometry) {
  EXPECT_EQ(spTop->Get_spChildInstrument(), spGuitar);
  EXPECT_EQ(spTop->Get_spChildInstrument()->Get_ziInstrModel(), 3u);
  EXPECT_FALSE(spGuitar->Get_spChildInstrument());
  EXPECT_TRUE(spTop->Get_bTopGeometry());
  EXPECT_FALSE(spGuitar->Get_bTopGeometry());
}

TEST_F(SceneFixture, ACopyOwnsFreshChildrenLinkedToItself) {
  const boost::shared_ptr<QvGeometry> spCopy = boost::static_pointer_cast<QvGeometry>(spTop->Get_spNewCopy());
  ASSERT_EQ(spCopy->Get_nItems(QV_GEOROOT_GEOMETRY), 2u);
  const boost::shared_ptr<QvItem> spCopiedGuitar = spCopy->Get_spItem(QV_GEOROOT_GEOMETRY, 1);
  EXPECT_NE(spCopiedGuitar, spGuitar);
  EXPECT_EQ(spCopiedGuitar->Get_spParentItem(), spCopy);
  EXPECT_EQ(spCopiedGuitar->m_id.m_ziParentIndex, spCopy->m_id.m_ziIndex);
  // The copy's items are its own: the original's ids are not found in it.
  EXPECT_FALSE(spCopy->Get_spIdOwner(spGuitar->m_id, nullptr));
  EXPECT_EQ(spCopy->Get_spIdOwner(spCopiedGuitar->m_id, nullptr), spCopiedGuitar);
}

// A point's x, y and z, to compare with a table of three.
inline std::array<double, 3> Xyz(const QvVector4f& v) { return {v.m_fX, v.m_fY, v.m_fZ}; }
}  // namespace

// ---- Camera and keyframes -----------------------------------------------------------------------

namespace {

// A stand-in for the library's host that names the item Transform keyframes drive.
struct DrivenItemHost : QvItemHost {
  boost::shared_ptr<QvItem> spDriven;
  boost::shared_ptr<QvItem> Get_spKeyframeItemToDrive(qvKeyframe eKind) override {
    return eKind == QV_KEYFRAME_TRANSFORM ? spDriven : nullptr;
  }
};

struct HostScope {
  explicit HostScope(boost::shared_ptr<QvItemHost> spHost) { QvItemHost::Set_spItemHost(spHost); }
  ~HostScope() { QvItemHost::Set_spItemHost(nullptr); }
};

}  // namespace

TEST_F(SceneFixture, ASceneWithoutCameraGetsOneDefaultCamera) {
  const boost::shared_ptr<QvCamera> spCamera = spTop->Get_spCamera();
  ASSERT_TRUE(spCamera);
  EXPECT_EQ(spTop->Get_spCamera(), spCamera);
  ASSERT_EQ(spTop->Get_nItems(QV_GEOROOT_CAMERA), 1u);
  EXPECT_EQ(spCamera->Get_spParentItem(), spTop);
  EXPECT_EQ(Xyz(spCamera->Get_vPos()), (std::array<double, 3>{200.0, 200.0, 200.0}));
  EXPECT_EQ(spCamera->Get_fFov(), 20.0);
  EXPECT_EQ(spCamera->Get_fZn(), 0.10000000149011612);
  EXPECT_EQ(spCamera->Get_fZf(), 600.0);
  EXPECT_FALSE(spCamera->m_bAutoAdjustZ);
  EXPECT_FALSE(spCamera->m_SafeFrame.Get_bEnabled());
  EXPECT_EQ(spTop->Get_spIdOwner(spCamera->m_id, nullptr), spCamera);
}

TEST_F(SceneFixture, ACameraListThatHoldsNoCameraGivesNothingAndMakesNothing) {
  spTop->m_avspRoots[QV_GEOROOT_CAMERA].push_back(
      boost::make_shared<QvGeometry>(L"", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0));
  EXPECT_FALSE(spTop->Get_spCamera());
  EXPECT_EQ(spTop->Get_nItems(QV_GEOROOT_CAMERA), 1u);
}

TEST_F(SceneFixture, RecordedCameraPoseComesBackWhenApplied) {
  const boost::shared_ptr<QvCamera> spCamera = spTop->Get_spCamera();
  ASSERT_TRUE(spCamera->GeoChannels_Create(false, nullptr));
  EXPECT_EQ(spCamera->Get_nGeoChannels(), 16u);
  ASSERT_TRUE(spCamera->GeoChannels_Update(QV_CHANNELOP_RECORD, 0.0, nullptr));
  EXPECT_TRUE(spCamera->GeoChannels_ItemStateMatch(0.0));
  spCamera->Set_vPose(QvVector4f(1.0, 2.0, 3.0), spCamera->Get_vTarget(), QvVector4f(0.0, 0.0, 1.0, 0.0));
  EXPECT_FALSE(spCamera->GeoChannels_ItemStateMatch(0.0));
  spCamera->GeoChannels_Update(QV_CHANNELOP_APPLY, 0.0, nullptr);
  EXPECT_EQ(Xyz(spCamera->Get_vPos()), (std::array<double, 3>{200.0, 200.0, 200.0}));
  EXPECT_EQ(Xyz(spCamera->Get_vUp()), (std::array<double, 3>{0.0, 1.0, 0.0}));
}

TEST_F(SceneFixture, ACameraCopyIsAnimatedOnItsOwn) {
  const boost::shared_ptr<QvCamera> spCamera = spTop->Get_spCamera();
  spCamera->GeoChannels_Create(true, nullptr);
  const boost::shared_ptr<QvCamera> spCopy = boost::dynamic_pointer_cast<QvCamera>(spCamera->Get_spNewCopy());
  ASSERT_TRUE(spCopy);
  ASSERT_EQ(spCopy->Get_nGeoChannels(), 16u);
  const QvVector4f vFive(5.0, 5.0, 5.0);
  spCopy->Set_vPose(vFive, spCopy->Get_vTarget(), spCopy->Get_vUp());
  spCopy->GeoChannels_Update(QV_CHANNELOP_APPLY, 0.0, nullptr);
  EXPECT_EQ(Xyz(spCopy->Get_vPos()), (std::array<double, 3>{200.0, 200.0, 200.0}));
  spCopy->Set_vPose(vFive, spCopy->Get_vTarget(), spCopy->Get_vUp());
  spCamera->GeoChannels_Update(QV_CHANNELOP_APPLY, 0.0, nullptr);
  EXPECT_EQ(Xyz(spCopy->Get_vPos()), (std::array<double, 3>{5.0, 5.0, 5.0}));
}

TEST(QvCamera, NoFocusPresetMatchesYet) {
  QvCamera camera;
  unsigned zi = 7;
  std::wstring wszName;
  EXPECT_FALSE(camera.FindInstrFocus(QV_INSTRUMENT_GUITAR, zi, wszName));
  EXPECT_EQ(wszName, L"Custom");
  EXPECT_EQ(zi, 7u);
}

TEST_F(SceneFixture, ADefaultCameraKeyframeRecordsThePoseOnceAndIsReused) {
  ASSERT_TRUE(spTop->AddDefaultKeyframe(QV_KEYFRAME_CAMERA, 0.0));
  ASSERT_EQ(spTop->Get_nItems(QV_GEOROOT_KEYFRAME), 1u);
  const boost::shared_ptr<QvGeoKeyframe> spKeyframe =
      boost::dynamic_pointer_cast<QvGeoKeyframe>(spTop->Get_spItem(QV_GEOROOT_KEYFRAME, 0));
  ASSERT_TRUE(spKeyframe);
  EXPECT_EQ(spKeyframe->Get_eKeyframeType(), QV_KEYFRAME_CAMERA);
  EXPECT_EQ(spKeyframe->Get_spItemToDrive(), spTop->Get_spCamera());
  EXPECT_EQ(spKeyframe->Get_nGeoPoles(), 16u);
  // A second default keyframe of the kind re-records the first one at the new time.
  spTop->Get_spCamera()->Set_fPos_x(1.0);
  ASSERT_TRUE(spTop->AddDefaultKeyframe(QV_KEYFRAME_CAMERA, 0.5));
  EXPECT_EQ(spTop->Get_nItems(QV_GEOROOT_KEYFRAME), 1u);
  EXPECT_EQ(spKeyframe->Get_fTime(), 0.5);
  EXPECT_EQ(spKeyframe->Get_nGeoPoles(), 32u);
  std::vector<qvKeyframe> veKinds;
  EXPECT_EQ(spTop->Get_nNonEmpty_Keyframe_Types(&veKinds), 1u);
  EXPECT_EQ(veKinds, std::vector<qvKeyframe>{QV_KEYFRAME_CAMERA});
}

TEST_F(SceneFixture, KeyframesOfKindsThatDriveNothingAreRefused) {
  for (qvKeyframe eKind : {QV_KEYFRAME_TRANSFORM, QV_KEYFRAME_LIGHT, QV_KEYFRAME_VOLUME, QV_KEYFRAME_COLOR,
                           QV_KEYFRAME_CELL, QV_KEYFRAME_MUSIC, static_cast<qvKeyframe>(9)})
    EXPECT_FALSE(spTop->AddDefaultKeyframe(eKind, 0.0)) << eKind;
  EXPECT_EQ(spTop->Get_nItems(QV_GEOROOT_KEYFRAME), 0u);
  EXPECT_EQ(spTop->Get_nNonEmpty_Keyframe_Types(nullptr), 0u);
  // Only a top scene keeps keyframes.
  EXPECT_FALSE(spGuitar->AddDefaultKeyframe(QV_KEYFRAME_CAMERA, 0.0));
  EXPECT_EQ(spGuitar->Get_nItems(QV_GEOROOT_KEYFRAME), 0u);
}

TEST_F(SceneFixture, KindsDrivenByTheLibraryAskTheHostAndAreCountedInKindOrder) {
  const boost::shared_ptr<DrivenItemHost> spHost = boost::make_shared<DrivenItemHost>();
  spHost->spDriven = spGuitar;
  const HostScope scope(spHost);
  ASSERT_TRUE(spTop->AddDefaultKeyframe(QV_KEYFRAME_TRANSFORM, 0.0));
  ASSERT_TRUE(spTop->AddDefaultKeyframe(QV_KEYFRAME_CAMERA, 0.0));
  EXPECT_EQ(spTop->Get_nItems(QV_GEOROOT_KEYFRAME), 2u);
  std::vector<qvKeyframe> veKinds;
  EXPECT_EQ(spTop->Get_nNonEmpty_Keyframe_Types(&veKinds), 2u);
  EXPECT_EQ(veKinds, (std::vector<qvKeyframe>{QV_KEYFRAME_CAMERA, QV_KEYFRAME_TRANSFORM}));
  EXPECT_EQ(spTop->Get_spGeoKeyframe_ByZindex(QV_KEYFRAME_TRANSFORM, 0)->Get_spItemToDrive(), spGuitar);
  // Taking a keyframe out of the list takes its kind out of the count.
  spTop->m_avspRoots[QV_GEOROOT_KEYFRAME].erase(spTop->m_avspRoots[QV_GEOROOT_KEYFRAME].begin());
  EXPECT_EQ(spTop->Get_nNonEmpty_Keyframe_Types(nullptr), 1u);
}
