// A scene's children: adding and removing, one light per kind, the children made on demand and the
// hooks that finish a scene after a file was read into it.
#include "geometry/GGEO_GEOMETRY.h"

#include "geometry/GGEO_GRID.h"
#include "geometry/GGEO_KEYFRAME.h"
#include "geometry/GGEO_ORTHO.h"
#include "geometry/GGEO_LIGHT.h"
#include "geometry/GGEO_MATERIAL.h"
#include "geometry/GGEO_POLYMESH.h"
#include "geometry/GGEO_TEXSHAPE.h"
#include "geometry/GSITEM_MAKE.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace {

// Name and instrument are fixed, so the kind passed in is the one thing that tells the scenes of a
// test apart.
boost::shared_ptr<QvGeometry> NewScene(qvGeometry eKind) {
  const boost::shared_ptr<QvGeometry> sp = Make<QvGeometry>(L"S", eKind, QV_INSTRUMENT_GUITAR, 0);
  return sp;
}

// The light belongs to no scene yet. That lets a test add several lights of one kind, which
// Get_spLight_ByType cannot give, since it returns the light already there when the kind is asked
// for again.
boost::shared_ptr<QvLight> NewLight(qvLight eKind) {
  const boost::shared_ptr<QvLight> sp = boost::make_shared<QvLight>(L"L");
  sp->Set_eLight(eKind);
  return sp;
}

// Reads the child list directly and in list order. Going through Get_spLight_ByType would make a
// missing light and so change the very thing being checked. The cast is dereferenced unchecked, so
// the light root must hold nothing but QvLight items.
std::vector<qvLight> LightKinds(QvGeometry& scene) {
  std::vector<qvLight> v;
  for (const boost::shared_ptr<QvItem>& sp : scene.m_avspRoots[QV_GEOROOT_LIGHT])
    v.push_back(boost::dynamic_pointer_cast<QvLight>(sp)->Get_eLight());
  return v;
}

// Kind and time must be set before the keyframe goes to Add, because Add also files it in the
// scene's keyframe map under these two values.
boost::shared_ptr<QvGeoKeyframe> NewKeyframe(qvKeyframe eKind, double t) {
  const boost::shared_ptr<QvGeoKeyframe> sp = boost::make_shared<QvGeoKeyframe>();
  sp->m_eKeyframeType = eKind;
  sp->m_fTime = t;
  return sp;
}

}  // namespace

TEST(QvGeometryTree, AnItemGivenTwiceStandsTwiceAndRemoveTakesTheFirstAndSaysSo) {
  const boost::shared_ptr<QvGeometry> spScene = NewScene(QV_GEOMETRY_TOP);
  const boost::shared_ptr<QvPolyMesh> spMesh = boost::make_shared<QvPolyMesh>();
  const boost::shared_ptr<QvPolyMesh> spOther = boost::make_shared<QvPolyMesh>();
  EXPECT_TRUE(spScene->Add(spMesh, true));
  EXPECT_TRUE(spScene->Add(spOther, true));
  EXPECT_TRUE(spScene->Add(spMesh, true));
  // A scene is refused as its own child; accepted, it would close the tree into a loop that a walk
  // over the children could not leave.
  EXPECT_FALSE(spScene->Add(spScene, true));
  ASSERT_EQ(spScene->Get_nItems(QV_GEOROOT_POLYMESH), 3u);
  // The list is mesh, other, mesh at this point. Removing the entry at index 0 moves the rest
  // down, so other is found at 0 and the second mesh entry at 1.
  EXPECT_TRUE(spScene->Remove(spMesh, true));
  EXPECT_EQ(spScene->Get_spPolyMesh(0), spOther);
  EXPECT_EQ(spScene->Get_spPolyMesh(1), spMesh);
  // This takes the remaining mesh entry and leaves only other. The next call finds no match and
  // returns false, and a null item gives false too, so neither changes the count of 1.
  EXPECT_TRUE(spScene->Remove(spMesh, false));
  EXPECT_FALSE(spScene->Remove(spMesh, false));
  EXPECT_FALSE(spScene->Remove(nullptr, false));
  EXPECT_EQ(spScene->Get_nItems(QV_GEOROOT_POLYMESH), 1u);
  // Every shaded child carries the scene's texture shape, which the first Add made.
  EXPECT_EQ(spOther->Get_spTexShape(), spScene->Get_spTexShape());
  // Three successful adds still leave a single texture shape: it is made once and then shared by
  // the children.
  EXPECT_EQ(spScene->Get_nItems(QV_GEOROOT_TEXSHAPE), 1u);
}

TEST(QvGeometryTree, AChildSceneGetsATextureShapeWithTheFirstMaterialAndAnInstrumentIsLinked) {
  const boost::shared_ptr<QvGeometry> spTop = NewScene(QV_GEOMETRY_TOP);
  const boost::shared_ptr<QvGeometry> spChild = NewScene(QV_GEOMETRY_CHILD_GENERIC);
  const boost::shared_ptr<QvGeometry> spGuitar = NewScene(QV_GEOMETRY_CHILD_INSTRUMENT);
  // The child must start without a texture shape, or the one found after the add would not show
  // that adding made it.
  ASSERT_EQ(spChild->Get_nItems(QV_GEOROOT_TEXSHAPE), 0u);
  spTop->Add(spChild, true);
  spTop->Add(spGuitar, true);
  ASSERT_TRUE(spChild->Get_spTexShape(0));
  // The material comes from the top scene's list, at index 0, as a child scene has no default
  // material of its own to offer.
  EXPECT_EQ(spChild->Get_spTexShape(0)->Get_spMaterial(), spTop->Get_spMaterial(0));
  EXPECT_EQ(spTop->Get_spChildInstrument(), spGuitar);
  EXPECT_EQ(spTop->Get_nItems(QV_GEOROOT_GEOMETRY), 2u);
  // The parent link in the child's id is already filled in by adding; the test makes no
  // UpdateChildrenIds call to get it.
  EXPECT_EQ(spChild->m_id.m_ziParentIndex, spTop->m_id.m_ziIndex);
  EXPECT_EQ(spChild->m_id.m_eParentType, QV_ITEMTYPE_GEOMETRY);
}

TEST(QvGeometryTree, TwoKeyframesOfOneKindAndTimeShareOneMapSlotTheLastWins) {
  const boost::shared_ptr<QvGeometry> spScene = NewScene(QV_GEOMETRY_TOP);
  const boost::shared_ptr<QvGeoKeyframe> spFirst = NewKeyframe(QV_KEYFRAME_CAMERA, 0.5);
  const boost::shared_ptr<QvGeoKeyframe> spSecond = NewKeyframe(QV_KEYFRAME_CAMERA, 0.5);
  spScene->Add(spFirst, false);
  spScene->Add(spSecond, false);
  // The list and the map differ on purpose here. The list keeps both keyframes in adding order, so
  // index 0 is still the first one, while the map has one entry for camera at 0.5, and the second
  // add replaced what stood there. Get_spGeoKeyframe reads the list and Get_spGeoKeyframe_ByZindex
  // the map.
  EXPECT_EQ(spScene->Get_nItems(QV_GEOROOT_KEYFRAME), 2u);
  EXPECT_EQ(spScene->m_amapKeyframes[QV_KEYFRAME_CAMERA].size(), 1u);
  EXPECT_EQ(spScene->Get_spGeoKeyframe_ByZindex(QV_KEYFRAME_CAMERA, 0), spSecond);
  EXPECT_EQ(spScene->Get_spGeoKeyframe(0), spFirst);
}

TEST(QvGeometryTree, RenumberingKeepsOneLightPerKindInKindOrderTheLastOfAKindWins) {
  const boost::shared_ptr<QvGeometry> spScene = NewScene(QV_GEOMETRY_TOP);
  const boost::shared_ptr<QvLight> spSpot = NewLight(QV_LIGHT_SPOT);
  const boost::shared_ptr<QvLight> spPoint1 = NewLight(QV_LIGHT_POINT);
  const boost::shared_ptr<QvLight> spPoint2 = NewLight(QV_LIGHT_POINT);
  const boost::shared_ptr<QvLight> spAmbient = NewLight(QV_LIGHT_AMBIENT);
  for (const auto& sp : {spSpot, spPoint1, spPoint2, spAmbient}) spScene->Add(sp, false);
  // The list goes in as spot, point, point, ambient and comes out as ambient, point, spot. The
  // order of adding only matters within a kind, where the later point light replaces the earlier
  // one.
  spScene->UpdateChildrenIds();
  EXPECT_EQ(LightKinds(*spScene), (std::vector<qvLight>{QV_LIGHT_AMBIENT, QV_LIGHT_POINT, QV_LIGHT_SPOT}));
  EXPECT_EQ(spScene->Get_spLight_ByType(QV_LIGHT_POINT), spPoint2);
  // The lookup by kind and the list must name the same object after renumbering; the point light
  // stands at 1, behind the ambient one.
  EXPECT_EQ(spScene->Get_spItem(QV_GEOROOT_LIGHT, 1), spPoint2);
}

// A light taken out of the list used to come back with the next renumbering from its slot.
TEST(QvGeometryTree, ARemovedLightStaysRemovedAfterRenumbering) {
  const boost::shared_ptr<QvGeometry> spScene = NewScene(QV_GEOMETRY_TOP);
  const boost::shared_ptr<QvLight> spPoint = spScene->Get_spLight_ByType(QV_LIGHT_POINT);
  // The result is dropped because the call is made for its side effect: asking for a kind the
  // scene lacks adds a light of it.
  spScene->Get_spLight_ByType(QV_LIGHT_AMBIENT);
  ASSERT_EQ(spScene->Get_nItems(QV_GEOROOT_LIGHT), 2u);
  // Removal has to clear the light's slot for its kind as well as its list entry, since
  // renumbering fills the list from the slots.
  EXPECT_TRUE(spScene->Remove(spPoint, true));
  spScene->UpdateChildrenIds();
  EXPECT_EQ(LightKinds(*spScene), (std::vector<qvLight>{QV_LIGHT_AMBIENT}));
  // Asked again, the kind gets a new light.
  const boost::shared_ptr<QvLight> spNew = spScene->Get_spLight_ByType(QV_LIGHT_POINT);
  // spPoint still holds the old light, so its address cannot have been reused and a different
  // pointer really means a new object.
  EXPECT_NE(spNew, spPoint);
  EXPECT_EQ(spScene->Get_nItems(QV_GEOROOT_LIGHT), 2u);
}

TEST(QvGeometryTree, LightsMadeOnDemandHaveTheirKindsDefaults) {
  const boost::shared_ptr<QvGeometry> spScene = NewScene(QV_GEOMETRY_TOP);
  struct Case {
    qvLight eKind;
    const wchar_t* wszName;
    // The expected greys are float literals widened to double. 0.2f widened is about 0.200000003,
    // so a plain 0.2 would fail the exact comparison below.
    double fGrey;
    bool bAuto;
  };
  for (const Case& c : {Case{QV_LIGHT_AMBIENT, L"Ambient", static_cast<double>(0.2f), false},
                        Case{QV_LIGHT_POINT, L"Point", static_cast<double>(0.8f), true},
                        Case{QV_LIGHT_SPOT, L"Spot", static_cast<double>(0.8f), false}}) {
    const boost::shared_ptr<QvLight> spLight = spScene->Get_spLight_ByType(c.eKind);
    ASSERT_TRUE(spLight);
    EXPECT_EQ(spLight->Get_wszName(), c.wszName);
    EXPECT_EQ(spLight->Get_eLight(), c.eKind);
    EXPECT_EQ(spLight->Get_vPos().m_fY, 200.0);
    EXPECT_EQ(spLight->Get_vPos().m_fZ, 200.0);
    EXPECT_EQ(spLight->Get_fColor_g(), c.fGrey);
    EXPECT_EQ(spLight->Get_bAutoPosition(), c.bAuto);
    // A second request must return the same light instead of making another; this is also what
    // keeps the count after the loop at three.
    EXPECT_EQ(spScene->Get_spLight_ByType(c.eKind), spLight);
  }
  EXPECT_EQ(spScene->Get_nItems(QV_GEOROOT_LIGHT), 3u);
}

TEST(QvGeometryTree, OnlyATopSceneHasADefaultMaterial) {
  const boost::shared_ptr<QvGeometry> spChild = NewScene(QV_GEOMETRY_CHILD_GENERIC);
  spChild->Add(boost::make_shared<QvMaterial>(L"Wood"), true);
  // The child does hold a material, Wood, but the call without an index asks for the default one,
  // and a child scene answers that with null.
  EXPECT_FALSE(spChild->Get_spMaterial());
  const boost::shared_ptr<QvGeometry> spTop = NewScene(QV_GEOMETRY_TOP);
  // The material list is emptied behind the scene's back, so that the next request finds nothing
  // and has to build the defaults again.
  QvItem::DeleteAll(&spTop->m_avspRoots[QV_GEOROOT_MATERIAL], true);
  const boost::shared_ptr<QvMaterial> spWhite = spTop->Get_spMaterial();
  ASSERT_TRUE(spWhite);
  EXPECT_EQ(spWhite->Get_wszName(), L"White");
  // Asking for the one default material brings back the whole set of four, with White first.
  EXPECT_EQ(spTop->Get_nItems(QV_GEOROOT_MATERIAL), 4u);
  // Get_ziMaterialIndex is static and is given no scene, so the materials have to be numbered
  // before it is asked.
  spTop->UpdateChildrenIds();
  EXPECT_EQ(QvGeometry::Get_ziMaterialIndex(spTop->Get_spMaterial(2)), 2u);
  // A material outside a scene also yields 0, the index of the first material, so a result of 0
  // alone does not tell the two apart.
  EXPECT_EQ(QvGeometry::Get_ziMaterialIndex(boost::make_shared<QvMaterial>(L"Loose")), 0u);
}

// A file that carries its own lights adds them after the scene's; renumbering keeps the file's.
TEST(QvGeometryTree, ClearingForAFileKeepsLightsAndKeyframesAndTheFilesLightWins) {
  const boost::shared_ptr<QvGeometry> spScene = NewScene(QV_GEOMETRY_TOP);
  // The next calls fill both groups: a camera and a grid, which clearing drops, and a light and a
  // keyframe, which it keeps.
  spScene->Get_spCamera();
  spScene->Get_spGrid();
  spScene->Get_spLight_ByType(QV_LIGHT_POINT);
  spScene->Add(NewKeyframe(QV_KEYFRAME_CAMERA, 0.0), true);
  spScene->Clear_ForIO();
  for (const qvGeoRoot eRoot : {QV_GEOROOT_CAMERA, QV_GEOROOT_GRID, QV_GEOROOT_MATERIAL, QV_GEOROOT_TRANSFORM,
                                QV_GEOROOT_TEXSHAPE})
    EXPECT_EQ(spScene->Get_nItems(eRoot), 0u) << eRoot;
  EXPECT_EQ(spScene->Get_nItems(QV_GEOROOT_LIGHT), 1u);
  EXPECT_EQ(spScene->Get_nItems(QV_GEOROOT_KEYFRAME), 1u);
  const boost::shared_ptr<QvLight> spRead = NewLight(QV_LIGHT_POINT);
  EXPECT_TRUE(spScene->Add_ForIO(spRead));
  EXPECT_FALSE(spScene->Add_ForIO(spScene));
  // Add_ForIO does not sort out duplicates. Two point lights stand side by side until
  // UpdateChildrenIds settles which one stays.
  EXPECT_EQ(spScene->Get_nItems(QV_GEOROOT_LIGHT), 2u);
  spScene->UpdateChildrenIds();
  ASSERT_EQ(spScene->Get_nItems(QV_GEOROOT_LIGHT), 1u);
  EXPECT_EQ(spScene->Get_spItem(QV_GEOROOT_LIGHT, 0), spRead);
}

TEST(QvGeometryTree, ResolvingAfterALoadGivesTextureShapesTheTopScenesMaterialAtTheirIndex) {
  const boost::shared_ptr<QvGeometry> spTop = NewScene(QV_GEOMETRY_TOP);
  const boost::shared_ptr<QvGeometry> spChild = NewScene(QV_GEOMETRY_CHILD_GENERIC);
  spTop->Add_ForIO(spChild);
  const boost::shared_ptr<QvTexShape> spInChild = boost::make_shared<QvTexShape>();
  // While a file is read, a texture shape only knows its material by number. Resolve_ForIO turns 2
  // into the top scene's third material, even though this shape sits in a child scene.
  spInChild->m_ziPendingMaterial = 2;
  spChild->Add_ForIO(spInChild);
  const boost::shared_ptr<QvTexShape> spBeyond = boost::make_shared<QvTexShape>();
  spBeyond->m_ziPendingMaterial = 9;
  // A material is set beforehand so that the null checked later shows that resolving cleared it:
  // index 9 lies beyond the scene's four materials.
  spBeyond->Set_spMaterial(spTop->Get_spMaterial(0));
  spTop->Add_ForIO(spBeyond);
  // Raised by hand, so that the last check shows resolving lowers it: a scene just loaded does not
  // count as changed.
  spTop->Set_bModified(true);
  spTop->Resolve_ForIO(spTop);
  EXPECT_EQ(spInChild->Get_spMaterial(), spTop->Get_spMaterial(2));
  EXPECT_FALSE(spBeyond->Get_spMaterial());
  EXPECT_FALSE(spTop->Get_bModified());
}

// ---- Top scene default content ----

TEST(QvGeometryTopContent, AFreshTopSceneGetsItsSixDefaultsAndWithFocusOneCameraKeyframe) {
  for (const bool bFocus : {false, true}) {
    const boost::shared_ptr<QvGeometry> spTop = NewScene(QV_GEOMETRY_TOP);
    ASSERT_TRUE(spTop->InitTopContent(bFocus));
    EXPECT_EQ(spTop->Get_nItems(QV_GEOROOT_CAMERA), 1u);
    ASSERT_EQ(spTop->Get_nItems(QV_GEOROOT_ORTHO), 1u);
    EXPECT_EQ(spTop->Get_spOrtho()->Get_eViewpoint(), QV_VIEWPOINT_ORTHO_FRONT);
    ASSERT_EQ(spTop->Get_nItems(QV_GEOROOT_GRID), 1u);
    EXPECT_EQ(spTop->Get_spGrid()->m_fSize, 100.0);
    EXPECT_EQ(spTop->Get_spGrid()->m_nLines, 10u);
    // The list is checked before the lights are asked for by kind, because that request would make
    // a missing light and hide its absence.
    EXPECT_EQ(LightKinds(*spTop), (std::vector<qvLight>{QV_LIGHT_AMBIENT, QV_LIGHT_POINT}));
    for (const qvLight eKind : {QV_LIGHT_AMBIENT, QV_LIGHT_POINT}) {
      const QvVector4f& v = spTop->Get_spLight_ByType(eKind)->Get_vPos();
      EXPECT_EQ((std::array<double, 3>{v.m_fX, v.m_fY, v.m_fZ}), (std::array<double, 3>{0.0, 200.0, 200.0}));
    }
    EXPECT_EQ(spTop->Get_nItems(QV_GEOROOT_TEXSHAPE), 1u);
    std::vector<std::wstring> vNames;
    for (unsigned zi = 0; zi < spTop->Get_nItems(QV_GEOROOT_MATERIAL); ++zi)
      vNames.push_back(spTop->Get_spMaterial(zi)->Get_wszName());
    EXPECT_EQ(vNames, (std::vector<std::wstring>{L"White", L"Red", L"Green", L"Blue"}));
    // This has to stop the test on a mismatch, since keyframe 0 is dereferenced next.
    ASSERT_EQ(spTop->Get_nItems(QV_GEOROOT_KEYFRAME), bFocus ? 1u : 0u) << bFocus;
    if (bFocus) {
      EXPECT_EQ(spTop->Get_spGeoKeyframe(0)->Get_eKeyframeType(), QV_KEYFRAME_CAMERA);
      EXPECT_EQ(spTop->Get_spGeoKeyframe(0)->Get_fTime(), 0.0);
    }
  }
}

TEST(QvGeometryTopContent, ASceneThatHasItsContentGetsNothingMore) {
  const boost::shared_ptr<QvGeometry> spTop = NewScene(QV_GEOMETRY_TOP);
  spTop->InitTopContent(false);
  std::array<unsigned, QV_GEOROOT_COUNT> anBefore{};
  // Counts are kept for each root separately, so an extra child in one root cannot be offset by a
  // missing one in another.
  for (int r = 0; r < QV_GEOROOT_COUNT; ++r) anBefore[r] = spTop->Get_nItems(r);
  // Success is also reported when there was nothing left to add.
  EXPECT_TRUE(spTop->InitTopContent(false));
  for (int r = 0; r < QV_GEOROOT_COUNT; ++r) EXPECT_EQ(spTop->Get_nItems(r), anBefore[r]) << r;
}
