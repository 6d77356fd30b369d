// The scene: its defaults, default materials, copies, names and paths, flags, the top target, the
// draw-mode scope, its lists and lookups by id, the default camera, grid and ortho view, keyframes.
#include "geometry/GGEO_GEOMETRY.h"

#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_GRID.h"
#include "geometry/GGEO_MATERIAL.h"
#include "geometry/GGEO_ORTHO.h"
#include "geometry/GGEO_TRANSFORM.h"
#include "geometry/GGEO_CHANNEL.h"
#include "geometry/GGEO_KEYFRAME.h"
#include "geometry/GGEO_POLE.h"
#include "geometry/GGEO_POLE.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"
#include "geometry/GGEO_GL.h"
#include "support/QvHeadlessGL.h"
#include "basics/QvScopedValue.h"
#include "geometry/GGEO_PROCESSSTATE.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <optional>

namespace {

// A small tree shared by the tests: the top scene holds the stand at index 0 and the guitar at
// index 1, and the guitar holds the neck at index 0. The order of the Add calls fixes these
// indices, and the spelled paths below depend on them.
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
  // The string comes in with a prefix already in it. The lookup appends one step per level below
  // the scene, so the neck adds geometry=1 and then geometry=0, and the prefix stays as it was.
  std::wstring wszPath = L"project=0,mediaentry=2";
  EXPECT_EQ(spTop->Get_spIdOwner(spInner->m_id, &wszPath), spInner);
  EXPECT_EQ(wszPath, L"project=0,mediaentry=2,geometry=1,geometry=0");
  EXPECT_EQ(spTop->Get_spIdOwner(spGuitar->m_id, nullptr), spGuitar);
}

TEST_F(SceneFixture, AFailedLookupLeavesThePathAlone) {
  // The stranger is a living scene with a valid id, only not part of this tree, so the lookup has
  // to search everything before it fails. Nothing may be appended to the path on the way.
  const boost::shared_ptr<QvGeometry> spStranger(new QvGeometry(L"", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0));
  std::wstring wszPath = L"project=0";
  EXPECT_FALSE(spTop->Get_spIdOwner(spStranger->m_id, &wszPath));
  EXPECT_EQ(wszPath, L"project=0");
}

// The path Get_spIdOwner spells leads back to the item; anything else leads nowhere.
TEST_F(SceneFixture, AnEncodedIdNamesTheItemItsPathSpells) {
  // The camera sits three levels down, so its path is geometry=1,geometry=0,camera=0. Starting
  // from an empty string keeps the path relative to spTop, which is the form Get_spEncodedId
  // reads.
  const boost::shared_ptr<QvCamera> spCamera = boost::make_shared<QvCamera>();
  spInner->Add(spCamera);
  std::wstring wszPath;
  ASSERT_EQ(spTop->Get_spIdOwner(spCamera->m_id, &wszPath), spCamera);
  EXPECT_EQ(spTop->Get_spEncodedId(wszPath.c_str()), spCamera);
  EXPECT_EQ(spTop->Get_spEncodedId(L"geometry=1"), spGuitar);
  // These cover an empty text, a name without a value, an index past the two children, a negative
  // one, an unknown name, trailing characters and a number too large for 32 bits. camera=0 must
  // fail although a camera hangs deeper in the tree: a path names direct children, and looking one
  // up must not make the default camera.
  for (const wchar_t* wszBad : {L"", L"geometry", L"geometry=", L"geometry=9", L"geometry=-1", L"camera=0",
                                L"geometry=0,camera=0", L"nothing=0", L"geometry=1x", L"geometry=99999999999"})
    EXPECT_FALSE(spTop->Get_spEncodedId(wszBad)) << wszBad;
  EXPECT_FALSE(spTop->Get_spEncodedId(nullptr));
}

TEST_F(SceneFixture, TheChildInstrumentIsTheFirstInstrumentGeometry) {
  EXPECT_EQ(spTop->Get_spChildInstrument(), spGuitar);
  EXPECT_EQ(spTop->Get_spChildInstrument()->Get_ziInstrModel(), 3u);
  // The search looks among the children and does not count the scene it is asked of, so the
  // guitar, itself an instrument, finds none below it.
  EXPECT_FALSE(spGuitar->Get_spChildInstrument());
  EXPECT_TRUE(spTop->Get_bTopGeometry());
  EXPECT_FALSE(spGuitar->Get_bTopGeometry());
}

TEST_F(SceneFixture, ACopyOwnsFreshChildrenLinkedToItself) {
  // A part hidden until shown (an instrument's dot note) stays hidden in the copy.
  spInner->m_bVisible = false;
  const boost::shared_ptr<QvGeometry> spCopy = boost::static_pointer_cast<QvGeometry>(spTop->Get_spNewCopy());
  // The copy keeps the order of the children, so index 1 is again the guitar.
  ASSERT_EQ(spCopy->Get_nItems(QV_GEOROOT_GEOMETRY), 2u);
  const boost::shared_ptr<QvItem> spCopiedGuitar = spCopy->Get_spItem(QV_GEOROOT_GEOMETRY, 1);
  EXPECT_TRUE(spCopiedGuitar->m_bVisible);
  ASSERT_EQ(spCopiedGuitar->Get_nItems(QV_GEOROOT_GEOMETRY), 1u);
  EXPECT_FALSE(spCopiedGuitar->Get_spItem(QV_GEOROOT_GEOMETRY, 0)->m_bVisible);
  // So does a scene assigned another's.
  const boost::shared_ptr<QvGeometry> spAssigned =
      boost::make_shared<QvGeometry>(L"", QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_KEYBOARD, 0);
  // Assign overwrites a scene that was built visible, so the hidden flag can only have come from
  // spInner.
  ASSERT_TRUE(spAssigned->Assign(spInner));
  EXPECT_FALSE(spAssigned->m_bVisible);
  EXPECT_NE(spCopiedGuitar, spGuitar);
  // Both links have to be renewed: the parent pointer and the parent index inside the id. A copy
  // that kept the old ones would still point into the original tree.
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
    // Any other kind gets null, so this host does not stand in for the camera, which the scene
    // finds by itself.
    return eKind == QV_KEYFRAME_TRANSFORM ? spDriven : nullptr;
  }
};

}  // namespace

TEST_F(SceneFixture, ASceneWithoutCameraGetsOneDefaultCamera) {
  // The first call makes the camera and puts it in the scene's list. The second call must return
  // that same object, and the count of 1 confirms that no other was added.
  const boost::shared_ptr<QvCamera> spCamera = spTop->Get_spCamera();
  ASSERT_TRUE(spCamera);
  EXPECT_EQ(spTop->Get_spCamera(), spCamera);
  ASSERT_EQ(spTop->Get_nItems(QV_GEOROOT_CAMERA), 1u);
  EXPECT_EQ(spCamera->Get_spParentItem(), spTop);
  EXPECT_EQ(Xyz(spCamera->Get_vPos()), (std::array<double, 3>{200.0, 200.0, 200.0}));
  EXPECT_EQ(spCamera->Get_fFov(), 20.0);
  // This is 0.1 in single precision widened to double. The comparison is exact, so plain 0.1 would
  // not match.
  EXPECT_EQ(spCamera->Get_fZn(), 0.10000000149011612);
  EXPECT_EQ(spCamera->Get_fZf(), 600.0);
  EXPECT_FALSE(spCamera->m_bAutoAdjustZ);
  EXPECT_FALSE(spCamera->m_SafeFrame.Get_bEnabled());
  EXPECT_EQ(spTop->Get_spIdOwner(spCamera->m_id, nullptr), spCamera);
}

TEST_F(SceneFixture, ACameraListThatHoldsNoCameraGivesNothingAndMakesNothing) {
  // The item goes straight into the camera list, past Add. A default camera is made only when the
  // list is empty, so a list filled with something else yields null and keeps its one entry.
  spTop->m_avspRoots[QV_GEOROOT_CAMERA].push_back(
      boost::make_shared<QvGeometry>(L"", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0));
  EXPECT_FALSE(spTop->Get_spCamera());
  EXPECT_EQ(spTop->Get_nItems(QV_GEOROOT_CAMERA), 1u);
}

TEST_F(SceneFixture, RecordedCameraPoseComesBackWhenApplied) {
  const boost::shared_ptr<QvCamera> spCamera = spTop->Get_spCamera();
  // The channels must exist before a record can store the pose in them. The sequence is create,
  // record, move, apply, and ItemStateMatch tells at each stage whether the camera still stands
  // where its channels say.
  ASSERT_TRUE(spCamera->GeoChannels_Create(false, nullptr));
  EXPECT_EQ(spCamera->Get_nGeoChannels(), 16u);
  ASSERT_TRUE(spCamera->GeoChannels_Update(QV_CHANNELOP_RECORD, 0.0, nullptr));
  EXPECT_TRUE(spCamera->GeoChannels_ItemStateMatch(0.0));
  // Position and up vector both change while the target is kept, so the apply below has to restore
  // two separate groups of channels.
  spCamera->Set_vPose(QvVector4f(1.0, 2.0, 3.0), spCamera->Get_vTarget(), QvVector4f(0.0, 0.0, 1.0, 0.0));
  EXPECT_FALSE(spCamera->GeoChannels_ItemStateMatch(0.0));
  spCamera->GeoChannels_Update(QV_CHANNELOP_APPLY, 0.0, nullptr);
  EXPECT_EQ(Xyz(spCamera->Get_vPos()), (std::array<double, 3>{200.0, 200.0, 200.0}));
  EXPECT_EQ(Xyz(spCamera->Get_vUp()), (std::array<double, 3>{0.0, 1.0, 0.0}));
}

// A camera's start key recorded again (a keyframe overwritten there) where the camera stands as
// its file put it keeps the values the key was stored with: the scene reads the camera's pose
// through single precision, its poles in double, and the record rewrote the pole 246.75176 as the
// pose's 246.7517547607. A camera moved since is recorded as it stands.
TEST_F(SceneFixture, ACameraRecordedWhereItsFilePutItKeepsItsKeysDigits) {
  const boost::shared_ptr<QvCamera> spCamera = spTop->Get_spCamera();
  ASSERT_TRUE(spCamera->GeoChannels_Create(false, nullptr));
  ASSERT_TRUE(spCamera->GeoChannels_Update(QV_CHANNELOP_RECORD, 0.0, nullptr));
  const boost::shared_ptr<QvGeoPole> spPole = spCamera->Get_spGeoPole_ByName(L"Pos X", 0);
  ASSERT_TRUE(spPole);
  // The stored value has more digits than a float can hold. Casting it to float on the next line
  // gives the pose that reading the file would give, so camera and pole differ only by that
  // rounding.
  spPole->m_fValue = 246.75176;
  const QvVector4f vRead(static_cast<float>(246.75176), spCamera->Get_vPos().m_fY, spCamera->Get_vPos().m_fZ);
  spCamera->Set_vPose(vRead, spCamera->Get_vTarget(), spCamera->Get_vUp());
  // The pole agrees with the pose once rounded to single precision, so the record must leave its
  // double value in place.
  spCamera->GeoChannels_Update(QV_CHANNELOP_RECORD, 0.0, nullptr);
  EXPECT_EQ(spPole->m_fValue, 246.75176);
  // 100.5 is exact in single precision, so the moved camera's new value can be compared without a
  // tolerance.
  spCamera->Set_vPose(QvVector4f(100.5, vRead.m_fY, vRead.m_fZ), spCamera->Get_vTarget(), spCamera->Get_vUp());
  spCamera->GeoChannels_Update(QV_CHANNELOP_RECORD, 0.0, nullptr);
  EXPECT_EQ(spPole->m_fValue, 100.5);
}

TEST_F(SceneFixture, ACameraCopyIsAnimatedOnItsOwn) {
  const boost::shared_ptr<QvCamera> spCamera = spTop->Get_spCamera();
  // No record follows this call, yet the apply on the copy below brings back 200 on each axis.
  // Created with true, the channels already hold the current pose.
  spCamera->GeoChannels_Create(true, nullptr);
  const boost::shared_ptr<QvCamera> spCopy = boost::dynamic_pointer_cast<QvCamera>(spCamera->Get_spNewCopy());
  ASSERT_TRUE(spCopy);
  ASSERT_EQ(spCopy->Get_nGeoChannels(), 16u);
  const QvVector4f vFive(5.0, 5.0, 5.0);
  // Moving the copy away first makes its own apply visible, as it must return from 5 to 200.
  spCopy->Set_vPose(vFive, spCopy->Get_vTarget(), spCopy->Get_vUp());
  spCopy->GeoChannels_Update(QV_CHANNELOP_APPLY, 0.0, nullptr);
  EXPECT_EQ(Xyz(spCopy->Get_vPos()), (std::array<double, 3>{200.0, 200.0, 200.0}));
  // The copy is moved away again and this time the original is applied. If the two shared channels
  // or poles, the copy would jump back to 200 instead of staying at 5.
  spCopy->Set_vPose(vFive, spCopy->Get_vTarget(), spCopy->Get_vUp());
  spCamera->GeoChannels_Update(QV_CHANNELOP_APPLY, 0.0, nullptr);
  EXPECT_EQ(Xyz(spCopy->Get_vPos()), (std::array<double, 3>{5.0, 5.0, 5.0}));
}

TEST(QvCamera, APoseOfNoPresetIsCustomAtIndexZero) {
  QvCamera camera;
  // The 7 is there to be overwritten. On a pose that matches no preset the call returns false but
  // still writes both outputs, so a caller must not expect its old index to survive.
  unsigned zi = 7;
  std::wstring wszName;
  EXPECT_FALSE(camera.FindInstrFocus(QV_INSTRUMENT_GUITAR, zi, wszName));
  EXPECT_EQ(wszName, L"Custom");
  EXPECT_EQ(zi, 0u);
  EXPECT_FALSE(camera.FindInstrFocus(QV_INSTRUMENT_DRUMS, zi, wszName));
}

TEST_F(SceneFixture, ADefaultCameraKeyframeRecordsThePoseOnceAndIsReused) {
  // The scene has no camera yet, so this call also brings the default camera into being. The
  // keyframe takes one pole from each of the camera's 16 channels.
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
  // The keyframe object is reused and its time moves from 0 to 0.5. The poles recorded at 0 stay
  // in it and 16 more are added at 0.5, which makes 32.
  ASSERT_TRUE(spTop->AddDefaultKeyframe(QV_KEYFRAME_CAMERA, 0.5));
  EXPECT_EQ(spTop->Get_nItems(QV_GEOROOT_KEYFRAME), 1u);
  EXPECT_EQ(spKeyframe->Get_fTime(), 0.5);
  EXPECT_EQ(spKeyframe->Get_nGeoPoles(), 32u);
  std::vector<qvKeyframe> veKinds;
  EXPECT_EQ(spTop->Get_nNonEmpty_Keyframe_Types(&veKinds), 1u);
  EXPECT_EQ(veKinds, std::vector<qvKeyframe>{QV_KEYFRAME_CAMERA});
}

// The key a copy of the scene holds, as a scene assigned another's does, drives the copy's own
// camera with the copy's poles; the original's key keeps driving its camera with its own.
TEST_F(SceneFixture, ACopysCameraKeyDrivesItsOwnCameraWithItsOwnPoles) {
  ASSERT_TRUE(spTop->AddDefaultKeyframe(QV_KEYFRAME_CAMERA, 0.0));
  // Fetches a scene's first keyframe as its real type, or null if there is none, which
  // expectDrives asserts on before using it.
  const auto key = [](QvGeometry& scene) {
    return boost::dynamic_pointer_cast<QvGeoKeyframe>(scene.Get_spItem(QV_GEOROOT_KEYFRAME, 0));
  };
  // Every pole the key holds is one of the camera's, linked back to the key, and each of the
  // camera's channels has its pole in it.
  const auto expectDrives = [&](QvGeometry& scene) {
    const boost::shared_ptr<QvGeoKeyframe> spKey = key(scene);
    ASSERT_TRUE(spKey);
    const boost::shared_ptr<QvCamera> spCamera = scene.Get_spCamera();
    EXPECT_EQ(spKey->Get_spItemToDrive(), spCamera);
    // Equal counts, together with the search for each channel's pole further down, leave no room
    // for an additional pole still belonging to another scene's camera.
    ASSERT_EQ(spKey->Get_nGeoPoles(), spCamera->Get_nGeoChannels());
    for (unsigned zi = 0; zi < spCamera->Get_nGeoChannels(); ++zi) {
      const boost::shared_ptr<QvGeoPole> spPole = spCamera->Get_spGeoChannel(zi)->Get_spGeoPole(0);
      ASSERT_TRUE(spPole);
      // The link is checked in both directions, from pole to key here and from key to pole below.
      // Copying can renew one side and leave the other pointing at the source scene.
      EXPECT_EQ(spPole->Get_spGeoKeyframe(), spKey) << "channel " << zi;
      const QvItemVector& vspHeld = *spKey->Get_pvspGeoPoles();
      EXPECT_NE(std::find(vspHeld.begin(), vspHeld.end(), spPole), vspHeld.end()) << "channel " << zi;
    }
  };
  const boost::shared_ptr<QvGeometry> spCopy = boost::static_pointer_cast<QvGeometry>(spTop->Get_spNewCopy());
  // The cameras must be distinct first, otherwise the checks on the copy would pass on the
  // original's objects.
  ASSERT_NE(spCopy->Get_spCamera(), spTop->Get_spCamera());
  expectDrives(*spCopy);
  const boost::shared_ptr<QvGeometry> spAssigned(new QvGeometry(L"Other", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0));
  ASSERT_TRUE(spAssigned->Assign(spTop));
  expectDrives(*spAssigned);
  // The source is checked last, after it has been both copied and assigned from, to show that
  // neither operation took its poles or its camera away.
  expectDrives(*spTop);
}

TEST_F(SceneFixture, KeyframesOfKindsThatDriveNothingAreRefused) {
  // Transform is refused here because no host names an item for it to drive, and 9 lies outside
  // the kinds. A refusal must not leave an empty keyframe in the list, which the two counts after
  // the loop confirm.
  for (qvKeyframe eKind : {QV_KEYFRAME_TRANSFORM, QV_KEYFRAME_VOLUME, QV_KEYFRAME_COLOR,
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
  // The scene asks the installed host at the moment a keyframe is added, so the scope has to be
  // open before the first AddDefaultKeyframe and stay open through the test.
  const QvScopedHost<QvItemHost> scope(spHost);
  ASSERT_TRUE(spTop->AddDefaultKeyframe(QV_KEYFRAME_TRANSFORM, 0.0));
  // The camera keyframe is added second but must be reported first: the kinds are listed in their
  // own order, not in the order of adding.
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

// ---- Scene model --------------------------------------------------------------------------------

namespace {

// A stand-in for the library's host: it holds a draw mode and a keyframe kind and hands out the
// scene given as the target top scene, to isolate the scene from the document root.
struct SceneModelHost : QvItemHost {
  qvGeoDrawMode eMode = QV_GEODRAWMODE_WIREFRAME;
  // -1 is no keyframe kind, so a test can tell a kind that was set from one that was never
  // touched.
  int eKeyframe = -1;
  boost::shared_ptr<QvGeometry> spTop;
  qvGeoDrawMode Get_eGeoDrawMode() override { return eMode; }
  void Set_eGeoDrawMode(qvGeoDrawMode e) override { eMode = e; }
  void Set_eLibraryKeyframe(qvKeyframe e) override { eKeyframe = e; }
  boost::shared_ptr<QvGeometry> Get_spTarget_Top_Geometry() override { return spTop; }
};

// Returns the names in list order, so a comparison with it also checks the order of the materials.
std::vector<std::wstring> MaterialNames(QvGeometry& scene) {
  std::vector<std::wstring> vwsz;
  for (unsigned zi = 0; zi < scene.Get_nItems(QV_GEOROOT_MATERIAL); ++zi)
    vwsz.push_back(scene.Get_spItem(QV_GEOROOT_MATERIAL, zi)->Get_wszName());
  return vwsz;
}

}  // namespace

TEST(QvGeometryModelTest, ADefaultSceneIsAGenericGuitarWithOneTransformAndTheTarget) {
  const boost::shared_ptr<QvGeometry> spScene = boost::make_shared<QvGeometry>();
  EXPECT_EQ(spScene->Get_eGeometry(), QV_GEOMETRY_CHILD_GENERIC);
  EXPECT_EQ(spScene->Get_eInstrument(), QV_INSTRUMENT_GUITAR);
  EXPECT_EQ(spScene->Get_ziInstrModel(), 1u);
  for (unsigned r = 0; r < QV_GEOROOT_COUNT; ++r)
    EXPECT_EQ(spScene->Get_nItems(r), r == QV_GEOROOT_TRANSFORM ? 1u : 0u) << r;
  wchar_t wszExpected[32];
  // The expected name is built from the counter as it stands after construction, since earlier
  // tests have raised it too. A counter of 7 would give Geometry07.
  std::swprintf(wszExpected, 32, L"Geometry%02i", QvItem::m_nNameCount[QV_ITEMTYPE_GEOMETRY]);
  EXPECT_EQ(spScene->Get_wszName(), wszExpected);
  EXPECT_FALSE(spScene->Get_bModified());
  EXPECT_TRUE(spScene->Get_bTarget());
  // As with the camera's near plane, this is a single-precision value, 0.6, widened to double and
  // compared exactly.
  EXPECT_EQ(spScene->Get_kBackColor().m_fR, 0.6000000238418579);
  EXPECT_EQ(spScene->Get_nNx(), 400u);
  EXPECT_EQ(spScene->m_ziKeyboardFocus, static_cast<unsigned>(QV_KEYBOARD_FOCUS_ALL_TOP_HORZ));
  EXPECT_EQ(spScene->m_ziStringedFocus, static_cast<unsigned>(QV_STRINGED_FOCUS_ALL_NECK));
}

TEST(QvGeometryModelTest, OnlyANewTopSceneHoldsTheFourDefaultMaterials) {
  const boost::shared_ptr<QvGeometry> spTop = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_GUITAR, 0);
  EXPECT_EQ(MaterialNames(*spTop), (std::vector<std::wstring>{L"White", L"Red", L"Green", L"Blue"}));
  double c[4];
  // Index 1 is Red in the list above, so the fill must be 1, 0, 0 with full alpha. This ties the
  // names to the colours and not just to their order.
  spTop->Get_spMaterial(1)->Get_cColor(QV_PATHPART_FILL, c);
  EXPECT_EQ((std::array<double, 4>{c[0], c[1], c[2], c[3]}), (std::array<double, 4>{1.0, 0.0, 0.0, 1.0}));
  // Asking again on a scene that has its materials returns false and adds nothing, so the call may
  // be repeated without producing doubles. On the child it returns false as well, but with an
  // empty list.
  EXPECT_FALSE(spTop->GenDefaultMaterials());
  EXPECT_EQ(spTop->Get_nItems(QV_GEOROOT_MATERIAL), 4u);
  const boost::shared_ptr<QvGeometry> spChild =
      boost::make_shared<QvGeometry>(L"Stand", QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_GUITAR, 0);
  EXPECT_FALSE(spChild->GenDefaultMaterials());
  EXPECT_EQ(spChild->Get_nItems(QV_GEOROOT_MATERIAL), 0u);
}

// Only a top scene is the slide's scene: a child scene made on its own must not take its place.
TEST(QvGeometryModelTest, AChildSceneMadeLaterLeavesTheTopTargetAlone) {
  const boost::shared_ptr<QvGeometry> spTop = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_GUITAR, 0);
  // A reference, not a copy: each later comparison reads the shared target slot as it is at that
  // moment.
  const QvId& idTop = QvItem::m_systemInfo.m_idTargets[QV_TARGETID_TOP_GEOMETRY];
  ASSERT_EQ(idTop, spTop->m_id);
  {
    const boost::shared_ptr<QvGeometry> spInstrument =
        boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_CHILD_INSTRUMENT, QV_INSTRUMENT_GUITAR, 0);
    EXPECT_EQ(idTop, spTop->m_id);
  }
  // Checked again once the instrument is gone, since a child's destruction must not clear a slot
  // that it never held.
  EXPECT_EQ(idTop, spTop->m_id);
  // The id is copied out while the other scene lives, and the scene is destroyed when the lambda
  // returns. What remains is an id that no living scene has, and the slot must not still hold it.
  const QvId idGone = [] {
    const boost::shared_ptr<QvGeometry> spOther = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_GUITAR, 0);
    return spOther->m_id;
  }();
  EXPECT_FALSE(idTop == idGone) << "a destroyed scene gives its target slot up";
}

TEST(QvGeometryModelTest, ACopyKeepsItsFileKindAndBecomesTheTarget) {
  const boost::shared_ptr<QvGeometry> spScene = boost::make_shared<QvGeometry>(L"Neck", QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_BASS, 2);
  spScene->Set_wfsPath(boost::filesystem::path("/lessons/a.lesson/x.xob"));
  // The node is opened only to show that this state is not carried over to the copy, unlike the
  // name, instrument and model.
  spScene->Set_bNodeOpen(true);
  const boost::shared_ptr<QvGeometry> spCopy = spScene->NewCopy();
  // _Copy goes between the stem and the extension, so the copy gets a file name of its own in the
  // same folder and does not point at the original's file.
  EXPECT_EQ(spCopy->Get_wfsPath().native(), "/lessons/a.lesson/x_Copy.xob");
  EXPECT_EQ(spCopy->Get_wszName(), L"Neck");
  EXPECT_EQ(spCopy->Get_eInstrument(), QV_INSTRUMENT_BASS);
  EXPECT_EQ(spCopy->Get_ziInstrModel(), 2u);
  EXPECT_FALSE(spCopy->Get_bNodeOpen());
  // There is one target among the two: making the copy moves the mark to it and takes it from the
  // original.
  EXPECT_TRUE(spCopy->Get_bTarget());
  EXPECT_FALSE(spScene->Get_bTarget());
}

TEST(QvGeometryModelTest, ATopSceneIsNamedByItsFile) {
  const boost::shared_ptr<QvGeometry> spTop = boost::make_shared<QvGeometry>(L"Stage", QV_GEOMETRY_TOP, QV_INSTRUMENT_GUITAR, 0);
  EXPECT_EQ(spTop->Get_wszName(), L"Stage");
  // From here the name is the file's stem, and neither the name given at construction nor a later
  // Set_wszName shows through. Renaming such a scene means changing its path.
  spTop->Set_wfsPath(boost::filesystem::path("/lessons/Scene 04.xob"));
  EXPECT_EQ(spTop->Get_wszName(), L"Scene 04");
  spTop->Set_wszName(L"Other");
  EXPECT_EQ(spTop->Get_wszName(), L"Scene 04");
}

TEST(QvGeometryModelTest, TheBackColourRecordComparesColourAndTheArrayAlphaToo) {
  const boost::shared_ptr<QvGeometry> spScene = boost::make_shared<QvGeometry>();
  QvColorRgba k = spScene->Get_kBackColor();
  // Only the alpha differs. The record setter compares red, green and blue, finds no change and
  // returns early, so alpha stays 1 and the scene stays unmodified.
  k.m_fA = 0.5;
  spScene->Set_kBackColor(k);
  EXPECT_FALSE(spScene->Get_bModified());
  EXPECT_EQ(spScene->Get_kBackColor().m_fA, 1.0);
  double c[4];
  spScene->Get_cBackColor(c);
  // The same change through the array setter does count, because that one compares all four
  // values.
  c[3] = 0.5;
  spScene->Set_cBackColor(c);
  EXPECT_TRUE(spScene->Get_bModified());
  EXPECT_EQ(spScene->Get_kBackColor().m_fA, 0.5);
}

TEST(QvGeometryModelTest, SelectingDeselectsChildrenAndSetsTheKeyframeKind) {
  const boost::shared_ptr<SceneModelHost> spHost = boost::make_shared<SceneModelHost>();
  const QvScopedHost<QvItemHost> scope(spHost);
  const boost::shared_ptr<QvGeometry> spScene = boost::make_shared<QvGeometry>();
  const boost::shared_ptr<QvGeometry> spChild = boost::make_shared<QvGeometry>();
  spScene->Add(spChild);
  spChild->m_bSelected = true;
  // Selecting the scene clears the selection of its child and tells the host to use Transform
  // keyframes.
  spScene->Set_bSelected(true);
  EXPECT_FALSE(spChild->m_bSelected);
  EXPECT_EQ(spHost->eKeyframe, QV_KEYFRAME_TRANSFORM);
  spChild->m_bSelected = true;
  // Deselecting is not the mirror image. The keyframe kind goes back to Camera, but the child's
  // selection is left alone.
  spScene->Set_bSelected(false);
  EXPECT_TRUE(spChild->m_bSelected);
  EXPECT_EQ(spHost->eKeyframe, QV_KEYFRAME_CAMERA);
}

TEST(QvGeometryModelTest, ClosingANodeClosesTheNestedOnesAndOpeningOpensOnlyItself) {
  const boost::shared_ptr<QvGeometry> spScene = boost::make_shared<QvGeometry>();
  const boost::shared_ptr<QvGeometry> spChild = boost::make_shared<QvGeometry>();
  const boost::shared_ptr<QvGeometry> spGrandChild = boost::make_shared<QvGeometry>();
  // The grandchild gives a third level, so closing has to pass down the whole tree and not stop at
  // direct children.
  spChild->Add(spGrandChild);
  spScene->Add(spChild);
  spChild->Set_bNodeOpen(true);
  spGrandChild->Set_bNodeOpen(true);
  spScene->Set_bNodeOpen(false);
  EXPECT_FALSE(spChild->Get_bNodeOpen());
  EXPECT_FALSE(spGrandChild->Get_bNodeOpen());
  // The nested nodes stay closed, since closing does not remember which of them had been open.
  spScene->Set_bNodeOpen(true);
  EXPECT_TRUE(spScene->Get_bNodeOpen());
  EXPECT_FALSE(spChild->Get_bNodeOpen());
}

TEST(QvGeometryModelTest, AssigningAnotherKindOfItemChangesNothing) {
  const boost::shared_ptr<QvGeometry> spScene = boost::make_shared<QvGeometry>(L"Neck", QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_BASS, 2);
  // Null is reported as a failure, while an item of another type returns true and yet copies
  // nothing. The return value alone does not tell a caller that the scene has changed.
  EXPECT_FALSE(spScene->Assign(nullptr));
  EXPECT_TRUE(spScene->Assign(spScene->Get_spTransform()));
  EXPECT_EQ(spScene->Get_wszName(), L"Neck");
  const boost::shared_ptr<QvGeometry> spOther = boost::make_shared<QvGeometry>(L"Body", QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_KEYBOARD, 0);
  spOther->Add(boost::make_shared<QvGeometry>());
  EXPECT_TRUE(spScene->Assign(spOther));
  EXPECT_EQ(spScene->Get_wszName(), L"Body");
  EXPECT_EQ(spScene->Get_nItems(QV_GEOROOT_GEOMETRY), 1u);
  // The assigned child must be a new object whose parent is the receiving scene. Sharing the child
  // would leave it with two owners and one parent link.
  EXPECT_NE(spScene->Get_spItem(QV_GEOROOT_GEOMETRY, 0), spOther->Get_spItem(QV_GEOROOT_GEOMETRY, 0));
  EXPECT_EQ(spScene->Get_spItem(QV_GEOROOT_GEOMETRY, 0)->Get_spParentItem(), spScene);
}

TEST(QvGeometryModelTest, PreviewsAreShadedWhileTheScopeLastsAndOnlyWithATargetScene) {
  const boost::shared_ptr<SceneModelHost> spHost = boost::make_shared<SceneModelHost>();
  const QvScopedHost<QvItemHost> scope(spHost);
  {
    // The host has no target scene yet, so the scope has nothing to switch and the wireframe mode
    // must stay.
    QvScopeGeoShaded shaded;
    EXPECT_EQ(QvGeometry::Get_eGeoDrawMode(), QV_GEODRAWMODE_WIREFRAME);
  }
  spHost->spTop = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_GUITAR, 0);
  {
    QvScopeGeoShaded shaded;
    EXPECT_EQ(QvGeometry::Get_eGeoDrawMode(), QV_GEODRAWMODE_SHADED);
  }
  // The end of the scope has put back the mode that was there before, not a fixed default.
  EXPECT_EQ(QvGeometry::Get_eGeoDrawMode(), QV_GEODRAWMODE_WIREFRAME);
}

// The front view starts three steps of 1.253 out from the working size's 0.48, far enough to show a
// whole instrument.
TEST(QvGeometryModelTest, TheFrontViewStartsThreeZoomStepsOut) {
  const double g = QvItem::m_systemInfo.m_fWorldSize;
  const boost::shared_ptr<QvGeometry> spScene = boost::make_shared<QvGeometry>();
  const boost::shared_ptr<QvOrtho> spOrtho = spScene->Get_spOrtho();
  ASSERT_TRUE(spOrtho);
  EXPECT_EQ(spOrtho->Get_eViewpoint(), QV_VIEWPOINT_ORTHO_FRONT);
  // The factor comes to about 0.944 times the world size (1.253 cubed is about 1.967). Both the
  // expected value and the tolerance scale with g, so the check does not depend on the current
  // world size.
  EXPECT_NEAR(spOrtho->size, 0.48 * g * 1.253 * 1.253 * 1.253, 1e-5 * g);
  EXPECT_EQ(spScene->Get_spOrtho(), spOrtho) << "made once";
}

TEST(QvGeometryModelTest, ViewpointsOutsideTheEnumerationAreRefusedAndTheOrthoViewFollows) {
  const boost::shared_ptr<QvGeometry> spScene = boost::make_shared<QvGeometry>();
  // The ortho view is fetched before the viewpoint changes, so the test shows an existing view
  // being updated and not a new one created with the right viewpoint.
  const boost::shared_ptr<QvOrtho> spOrtho = spScene->Get_spOrtho();
  ASSERT_TRUE(spOrtho);
  EXPECT_EQ(spOrtho->Get_eViewpoint(), QV_VIEWPOINT_ORTHO_FRONT);
  // 12 and -1 lie on either side of the valid range. A refusal keeps the old viewpoint and does
  // not mark the scene modified.
  EXPECT_FALSE(spScene->Set_eViewpoint(static_cast<qvViewpoint>(12), true));
  EXPECT_FALSE(spScene->Set_eViewpoint(static_cast<qvViewpoint>(-1), true));
  EXPECT_EQ(spScene->Get_eViewpoint(), QV_VIEWPOINT_CAMERA);
  EXPECT_FALSE(spScene->Get_bModified());
  EXPECT_TRUE(spScene->Set_eViewpoint(QV_VIEWPOINT_ORTHO_TOP, true));
  EXPECT_EQ(spOrtho->Get_eViewpoint(), QV_VIEWPOINT_ORTHO_TOP);
  EXPECT_TRUE(spScene->Get_bModified());
}

TEST(QvGeometryModelTest, ANewGridIsOfSizeHundredAndSetsTheSharedGridSize) {
  const boost::shared_ptr<QvGeometry> spScene = boost::make_shared<QvGeometry>();
  // The world size is static and shared by all items. Starting from 1000 shows that the 100 read
  // below was written by making the grid, and the scoped value keeps the change inside this test.
  const QvScopedValue scopedWorldSize(QvItem::m_systemInfo.m_fWorldSize, 1000.0);
  const boost::shared_ptr<QvGrid> spGrid = spScene->Get_spGrid();
  ASSERT_TRUE(spGrid);
  EXPECT_EQ(spGrid->m_fSize, 100.0);
  EXPECT_EQ(spGrid->m_nLines, 10);
  EXPECT_EQ(QvItem::m_systemInfo.m_fWorldSize, 100.0);
  EXPECT_EQ(spScene->Get_spGrid(), spGrid);
}

TEST(QvGeometryModelTest, TheViewsClipToACopyOfThePublishedSceneBox) {
  const boost::shared_ptr<QvGeometry> spScene = boost::make_shared<QvGeometry>();
  spScene->Get_pbbox(QV_ITEMBBOX_OVERALL)->Set(-5.0, 5.0, -6.0, 6.0, -7.0, 7.0);
  spScene->PublishSceneBBox_ToViews();
  // The scene's box is changed after publishing. The views must still report 5 and -7, which they
  // could not if they held a pointer to the live box.
  spScene->Get_pbbox(QV_ITEMBBOX_OVERALL)->Set(-1.0, 1.0, -1.0, 1.0, -1.0, 1.0);
  ASSERT_TRUE(QvOrtho::Get_pSceneBBox());
  double x0, x1, y0, y1, z0, z1;
  QvOrtho::Get_pSceneBBox()->Get(&x0, &x1, &y0, &y1, &z0, &z1);
  EXPECT_EQ(x1, 5.0);
  EXPECT_EQ(z0, -7.0);
  ASSERT_TRUE(QvCamera::Get_pSceneBBox());
  // The published boxes and the grids are static, so they are cleared here to keep later tests
  // from drawing or clipping with this scene's values.
  QvOrtho::Set_SceneBBox(nullptr);
  QvCamera::Set_SceneBBox(nullptr);
  QvOrtho::m_spGrid.reset();
  QvCamera::m_spGrid.reset();
}

// ---- Frame texts and controls -------------------------------------------------------------------

namespace {

// Stand-ins to isolate the frame texts: a draw host that records the texts drawn, and an item host
// that describes a slide (the slide pointer is only handed back to it, never read here).
struct RecordedText {
  std::wstring wsz;
  float fSize;
};
struct TextRecordingDrawHost : QvGeoDrawHost {
  std::vector<RecordedText> vTexts;
  // Keeps the text and its size and ignores position, colour and the rest, so these tests say
  // nothing about where a text is placed.
  void DrawText_GL(const std::wstring& wsz, double, double, const double*, float, float fSize) override {
    vTexts.push_back({wsz, fSize});
  }
};
// Answers with whatever the test has put into slide, and refuses a null slide. Tests change the
// fields between draws to describe another state without building a real slide.
struct FrameSlideHost : QvItemHost {
  QvFrameTextSlide slide;
  boost::shared_ptr<QvItem> spActivated;
  bool Get_bFrameTextSlide(const boost::shared_ptr<const QvSlide>& spSlide, QvFrameTextSlide* p) override {
    if (!spSlide) return false;
    *p = slide;
    return true;
  }
  void Set_spActiveExStep(const boost::shared_ptr<QvSlide>&, const boost::shared_ptr<QvItem>& spStep) override {
    // Besides recording the step, the host makes it the active one in the description, so the next
    // draw or click sees it as active. spActivated stays null until this call is made, which tells
    // a click that activated something from one that did not.
    spActivated = spStep;
    slide.spActiveExStep = spStep;
  }
};

// A step of the exercise: an item with the box its navigation box is recorded in.
struct StepItem : QvItem {
  StepItem() : QvItem(QV_ITEMTYPE_EXSTEP) {}
  boost::shared_ptr<QvItem> Get_spNewCopy() override { return boost::make_shared<StepItem>(); }
  bool Assign(boost::shared_ptr<QvItem>) override { return true; }
  // Only box kind 3 is answered, the one the navigation boxes are stored in. Any other kind gets
  // null.
  QvBBox* Get_pbbox(qvItemBBox e) override { return static_cast<int>(e) == 3 ? &box : nullptr; }
  QvBBox box;
};

// Installs both recording hosts for each test on top of the GL fixture. The base SetUp runs first,
// and the hosts are in place before a test draws its first text.
class QvFrameTextTest : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    m_spDraw = boost::make_shared<TextRecordingDrawHost>();
    m_scopedGeoDrawHost.emplace(m_spDraw);
    m_spHost = boost::make_shared<FrameSlideHost>();
    m_scopedItemHost.emplace(m_spHost);
    // The aliasing constructor shares ownership with m_spOwner but carries its address under the
    // slide's type. The pointer is non-null and stays alive, but it does not point at a real
    // slide, so nothing in these tests may dereference it.
    m_spSlide = boost::shared_ptr<QvSlide>(m_spOwner, reinterpret_cast<QvSlide*>(m_spOwner.get()));
  }
  // The optionals let the host scopes open in SetUp, after the base fixture is ready, and not when
  // the members are constructed.
  std::optional<QvScopedHost<QvGeoDrawHost>> m_scopedGeoDrawHost;
  std::optional<QvScopedHost<QvItemHost>> m_scopedItemHost;
  boost::shared_ptr<TextRecordingDrawHost> m_spDraw;
  boost::shared_ptr<FrameSlideHost> m_spHost;
  boost::shared_ptr<StepItem> m_spOwner = boost::make_shared<StepItem>();
  boost::shared_ptr<QvSlide> m_spSlide;
};

}  // namespace

TEST_F(QvFrameTextTest, TheSlideNumberScalesWithTheFrame) {
  m_spHost->slide.wszSlideNumber = L"12";
  QvGeometry::Draw_FrameText_SLIDE_NUMBER(m_spSlide, 16.0f, 127.75f, 984.0f, 672.25f);
  ASSERT_EQ(m_spDraw->vTexts.size(), 1u);
  EXPECT_EQ(m_spDraw->vTexts[0].wsz, L"12");
  // The frame is 968 wide and 544.5 high. 18.2952 is 0.0189 of the width and equally 0.0336 of the
  // height, because the frame is 16:9.
  EXPECT_FLOAT_EQ(m_spDraw->vTexts[0].fSize, 18.2952f);
  // A null slide draws nothing, so the count stays at the one text from before.
  QvGeometry::Draw_FrameText_SLIDE_NUMBER(nullptr, 0.0f, 0.0f, 100.0f, 100.0f);
  EXPECT_EQ(m_spDraw->vTexts.size(), 1u);
}

TEST_F(QvFrameTextTest, TheBarNumberStopsAtTheLastBarAndTheTempoIsWritten) {
  struct qvCase {
    unsigned nBars, ziPlayed;
    // The played bar counts from zero and is shown from one, capped at the number of bars: 3 shows
    // as 4, while 8 would be 9 and is held at 8. With no bars the cap gives 0 / 0.
    const wchar_t* wszExpected;
  } const aCases[] = {{8, 3, L"Bar: 4 / 8"}, {8, 8, L"Bar: 8 / 8"}, {8, 20, L"Bar: 8 / 8"}, {0, 2, L"Bar: 0 / 0"}};
  for (const qvCase& c : aCases) {
    m_spDraw->vTexts.clear();
    m_spHost->slide.nBars = c.nBars;
    m_spHost->slide.ziPlayedBar = c.ziPlayed;
    QvGeometry::Draw_FrameText_BAR_NUMBER(3, m_spSlide, 0.0f, 100.0f, 800.0f, 500.0f);
    ASSERT_EQ(m_spDraw->vTexts.size(), 1u);
    EXPECT_EQ(m_spDraw->vTexts[0].wsz, c.wszExpected);
  }
  m_spDraw->vTexts.clear();
  m_spHost->slide.nBpm = 96;
  QvGeometry::Draw_FrameText_BPM(3, m_spSlide, 0.0f, 100.0f, 800.0f, 500.0f);
  ASSERT_EQ(m_spDraw->vTexts.size(), 1u);
  EXPECT_EQ(m_spDraw->vTexts[0].wsz, L"= 96");
  // The tempo is expected at a plain size of 14 in an 800 by 400 frame.
  EXPECT_EQ(m_spDraw->vTexts[0].fSize, 14.0f);
}

TEST_F(QvFrameTextTest, ThePlayCheckBoxesRecordTheirBoxesWhereTheyAreDrawn) {
  QvGeometry::Draw_FrameText_SLIDEPLAY_INLINE(3, m_spSlide, 100.0f, 200.0f, 900.0f, 700.0f);
  ASSERT_EQ(m_spDraw->vTexts.size(), 2u);
  EXPECT_EQ(m_spDraw->vTexts[1].wsz, L"Play Notation");
  // The inline boxes lie at height 170, below the frame's lower edge at 200. Drawing records them,
  // so a hit test is valid only after a draw and refers to the latest one.
  EXPECT_TRUE(QvGeometry::Get_pBBox_SLIDEPLAY(0)->Get_b2DPointInside(150.0, 170.0));
  EXPECT_TRUE(QvGeometry::Get_pBBox_SLIDEPLAY(1)->Get_b2DPointInside(300.0, 170.0));
  // The second draw overwrites the recorded boxes: box 0 is now found at 740, beyond the frame's
  // upper edge at 700.
  QvGeometry::Draw_FrameText_SLIDEPLAY(0, 2, m_spSlide, 100.0f, 200.0f, 900.0f, 700.0f);
  EXPECT_TRUE(QvGeometry::Get_pBBox_SLIDEPLAY(0)->Get_b2DPointInside(500.0, 740.0)) << "the timeline puts it above";
  // There are two check boxes, 0 and 1, and an index past them gives null, which a caller has to
  // check before testing a point.
  EXPECT_FALSE(QvGeometry::Get_pBBox_SLIDEPLAY(2));
}

TEST_F(QvFrameTextTest, AClickOnAStepBoxActivatesItAndOneStepShowsNoBoxes) {
  const boost::shared_ptr<StepItem> spFirst = boost::make_shared<StepItem>(), spSecond = boost::make_shared<StepItem>();
  m_spHost->slide.vspExSteps = {spFirst};
  QvGeometry::Draw_EXSTEP_NAV_BOXES(3, m_spSlide, 0.0f, 0.0f, 1000.0f, 1000.0f);
  // A lone centred box of 41.8 would span 479.1 to 520.9, so this click would hit it if one had
  // been drawn.
  EXPECT_FALSE(QvGeometry::OnHitBBox_EXSTEP_NAV_BOXES(m_spSlide, 500.0f, 31.0f, qvMouseAction_LeftDown));
  m_spHost->slide.vspExSteps = {spFirst, spSecond};
  m_spHost->slide.spActiveExStep = spFirst;
  // Centred: two boxes of 41.8 with a gap of 12.5, from 452.85, at heights 20.9 to 41.8.
  QvGeometry::Draw_EXSTEP_NAV_BOXES(3, m_spSlide, 0.0f, 0.0f, 1000.0f, 1000.0f);
  EXPECT_TRUE(spFirst->box.Get_b2DPointInside(470.0, 30.0));
  EXPECT_TRUE(spSecond->box.Get_b2DPointInside(520.0, 30.0));
  // The point is inside the second box, but only a press counts, so the release is not taken as a
  // hit.
  EXPECT_FALSE(QvGeometry::OnHitBBox_EXSTEP_NAV_BOXES(m_spSlide, 520.0f, 30.0f, qvMouseAction_LeftUp));
  // The return value says that a box was hit, not that the step changed: pressing the active
  // step's box returns true without calling the host.
  EXPECT_TRUE(QvGeometry::OnHitBBox_EXSTEP_NAV_BOXES(m_spSlide, 470.0f, 30.0f, qvMouseAction_LeftDown));
  EXPECT_FALSE(m_spHost->spActivated) << "the active step's box changes nothing";
  EXPECT_TRUE(QvGeometry::OnHitBBox_EXSTEP_NAV_BOXES(m_spSlide, 520.0f, 30.0f, qvMouseAction_LeftDown));
  EXPECT_EQ(m_spHost->spActivated, spSecond);
  // Justified places the boxes as Right does.
  m_spHost->slide.eExStepAlign = QV_TEXTALIGN_JUSTIFIED;
  QvGeometry::Draw_EXSTEP_NAV_BOXES(3, m_spSlide, 0.0f, 0.0f, 1000.0f, 1000.0f);
  // The last box now ends near the frame's right edge at 1000, far from the 520 where it was found
  // when centred.
  EXPECT_TRUE(spSecond->box.Get_b2DPointInside(980.0, 30.0));
}

// The camera the frame is seen through is the scene's own answer, from its viewpoint: the frame
// leaves that camera out of its items and the camera's listing names it, whatever was drawn before.
TEST(QvGeometryModelTest, TheCameraSeenThroughFollowsTheViewpointAndTheListingSaysSo) {
  const boost::shared_ptr<QvGeometry> spScene = boost::make_shared<QvGeometry>();
  // An empty id means that no camera is seen through. Asking for it must not create the default
  // camera, unlike Get_spCamera on the next line.
  EXPECT_EQ(spScene->Get_idViewCamera(), QvId()) << "no camera yet";
  const boost::shared_ptr<QvCamera> spCamera = spScene->Get_spCamera();
  ASSERT_TRUE(spCamera);
  spScene->UpdateChildrenIds();
  const struct {
    qvViewpoint eViewpoint;
    bool bSeenThrough;
  } aCases[] = {{QV_VIEWPOINT_CAMERA, true}, {QV_VIEWPOINT_ORTHO_TOP, false}, {QV_VIEWPOINT_ORTHO_FRONT, false},
                {QV_VIEWPOINT_CAMERA, true}};
  for (const auto& c : aCases) {
    ASSERT_TRUE(spScene->Set_eViewpoint(c.eViewpoint, true));
    EXPECT_EQ(spScene->Get_idViewCamera() == spCamera->m_id, c.bSeenThrough) << c.eViewpoint;
    // Together with the line above this allows two answers only, the camera's id or the empty one.
    EXPECT_EQ(spScene->Get_idViewCamera() == QvId(), !c.bSeenThrough) << c.eViewpoint;
    std::wstring wszOut;
    spCamera->Get_wszPrintOut(nullptr, 0, false, &wszOut);
    // The listing is searched for the exact text, tabs included, so a change to its layout has to
    // be repeated here.
    EXPECT_NE(wszOut.find(c.bSeenThrough ? L"active cam \t\t= true" : L"active cam \t\t= false"), std::wstring::npos)
        << c.eViewpoint;
  }
  // A camera of no scene is seen through by none.
  std::wstring wszLone;
  Make<QvCamera>()->Get_wszPrintOut(nullptr, 0, false, &wszLone);
  EXPECT_NE(wszLone.find(L"active cam \t\t= false"), std::wstring::npos);
}
