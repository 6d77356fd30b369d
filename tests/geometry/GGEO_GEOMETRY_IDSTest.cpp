// A scene tree's addressing: ids to paths and back, names, deletion by id, the holding child scene
// and which items may be deleted.
#include "geometry/GGEO_GEOMETRY.h"

#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_GRID.h"
#include "geometry/GGEO_TRANSFORM.h"
#include "geometry/GGEO_KEYFRAME.h"
#include "geometry/GGEO_LIGHT.h"
#include "geometry/GGEO_MATERIAL.h"
#include "geometry/GGEO_POLYMESH.h"
#include "geometry/GGEO_TEXSHAPE.h"
#include "geometry/GSITEM_MAKE.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace {

// Each test scene is a guitar, model 0; only kind and name differ, and the name decides what the
// lookups by name can hit. Make takes the name first and the kind second, the reverse of the order
// here.
boost::shared_ptr<QvGeometry> NewScene(qvGeometry eKind, const wchar_t* wszName) {
  const boost::shared_ptr<QvGeometry> sp = Make<QvGeometry>(wszName, eKind, QV_INSTRUMENT_GUITAR, 0);
  return sp;
}

// Top: three child scenes A, B, C; B holds B0 with two meshes; every scene holds a mesh.
struct Tree : ::testing::Test {
  boost::shared_ptr<QvGeometry> spTop = NewScene(QV_GEOMETRY_TOP, L"Top");
  boost::shared_ptr<QvGeometry> spA = NewScene(QV_GEOMETRY_CHILD_GENERIC, L"A");
  boost::shared_ptr<QvGeometry> spB = NewScene(QV_GEOMETRY_CHILD_GENERIC, L"B");
  // C carries the name "Body" rather than its letter, so the name test can look it up in lower
  // case.
  boost::shared_ptr<QvGeometry> spC = NewScene(QV_GEOMETRY_CHILD_GENERIC, L"Body");
  boost::shared_ptr<QvGeometry> spB0 = NewScene(QV_GEOMETRY_CHILD_GENERIC, L"B0");
  // Filled in a fixed order that tests index by number: 0 to 3 are the meshes of Top, A, B and C;
  // 4 and 5 the two meshes of B0; 6 the top camera; 7 the spot light of B0; 8 is B0 itself and 9
  // is C. Appending is harmless, but inserting or reordering shifts what the tests below mean.
  std::vector<boost::shared_ptr<QvItem>> vspAll;

  void SetUp() override {
    spB->Add(spB0, true);
    // The order fixes the child indices used in the paths: A is geometry=0, B is geometry=1 and C
    // is geometry=2.
    for (const auto& sp : {spA, spB, spC}) spTop->Add(sp, true);
    // B0 stands twice in the list so that it gets two meshes, which gives one path an index other
    // than 0 at its last step.
    for (const auto& spScene : {spTop, spA, spB, spC, spB0, spB0}) {
      const boost::shared_ptr<QvPolyMesh> spMesh = boost::make_shared<QvPolyMesh>();
      spScene->Add(spMesh, true);
      vspAll.push_back(spMesh);
    }
    vspAll.push_back(spTop->Get_spCamera());
    vspAll.push_back(spB0->Get_spLight_ByType(QV_LIGHT_SPOT));
    vspAll.push_back(spB0);
    vspAll.push_back(spC);
    // Comes last, once each item hangs in the tree, because the tests search by the m_id values of
    // these items.
    spTop->UpdateChildrenIds();
  }
};

}  // namespace

TEST_F(Tree, EveryPathAnIdGivesLeadsBackToItsItem) {
  for (const boost::shared_ptr<QvItem>& spItem : vspAll) {
    std::wstring wszPath;
    // Starting from an empty path, the lookup must return the very same object and write the path
    // that the next line decodes.
    ASSERT_EQ(spTop->Get_spIdOwner(spItem->m_id, &wszPath), spItem) << spItem->m_id.m_eType;
    EXPECT_EQ(spTop->Get_spEncodedId(wszPath.c_str()), spItem) << wszPath;
    // A path that already holds text is extended: the item's steps go after it, joined by one
    // comma.
    std::wstring wszAfterLibrary = L"project=0,mediaentry=1";
    spTop->Get_spIdOwner(spItem->m_id, &wszAfterLibrary);
    EXPECT_EQ(wszAfterLibrary, L"project=0,mediaentry=1," + wszPath);
  }
  std::wstring wszPath;
  // Item 5 is the second mesh of B0. B is the top's child 1, B0 is B's child 0 and the mesh has
  // index 1 there, so the steps read from the outside in.
  spTop->Get_spIdOwner(vspAll[5]->m_id, &wszPath);
  EXPECT_EQ(wszPath, L"geometry=1,geometry=0,polymesh=1");
}

TEST_F(Tree, TheScenesOwnIdAndItsTextureShapeAreFoundWithoutAPath) {
  std::wstring wszPath = L"project=0";
  // An item may be found and still add no step, so a non-null result does not mean that the path
  // has grown.
  EXPECT_EQ(spTop->Get_spIdOwner(spTop->m_id, &wszPath), spTop);
  EXPECT_EQ(spTop->Get_spIdOwner(spTop->Get_spTexShape()->m_id, &wszPath), spTop->Get_spTexShape());
  EXPECT_EQ(wszPath, L"project=0");
  // Cells and canvases are the target slide's; there is none here.
  QvId idCell;
  idCell.m_eType = QV_ITEMTYPE_CELL;
  EXPECT_FALSE(spTop->Get_spIdOwner(idCell, &wszPath));
  EXPECT_EQ(wszPath, L"project=0");
}

TEST_F(Tree, PathsNameWhatTheyNameAndNothingElse) {
  struct Case {
    const wchar_t* wszPath;
    boost::shared_ptr<QvItem> spExpected;
  };
  // Indices count from 0 within one kind, so geometry=2 is C. Among the failing rows, one step
  // lacks its number, one path starts with a blank, one tries to go on below a mesh, which holds
  // no scenes, one index lies past the three child scenes, and one asks for a child of A, which
  // has none.
  const Case aCases[] = {
      {L"geometry=2", spC},
      {L"geometry=1,geometry=0", spB0},
      {L"polymesh=0", vspAll[0]},
      {L"geometry=1,geometry=0,light=0", vspAll[7]},
      {L"geometry=2,point", nullptr},
      {L"Point=1", nullptr},
      {L" geometry=0", nullptr},
      {L"polymesh=0,geometry=0", nullptr},
      {L"geometry=9", nullptr},
      {L"geometry=0,geometry=0", nullptr},
      {L"moviecanvas=0", nullptr},
      {L"", nullptr},
  };
  for (const Case& c : aCases) EXPECT_EQ(spTop->Get_spEncodedId(c.wszPath), c.spExpected) << c.wszPath;
}

TEST_F(Tree, NamesAreFoundInTheKindsListThenInChildScenesWithOrWithoutCase) {
  // The last argument asks for exact case: "body" matches C's name "Body" only while it is false.
  EXPECT_EQ(spTop->Get_spNameOwner(L"body", QV_ITEMTYPE_GEOMETRY, false), spC);
  EXPECT_FALSE(spTop->Get_spNameOwner(L"body", QV_ITEMTYPE_GEOMETRY, true));
  // B0 is no direct child of the top, so this hit needs the search to go down through B.
  EXPECT_EQ(spTop->Get_spNameOwner(L"B0", QV_ITEMTYPE_GEOMETRY, true), spB0);
  EXPECT_EQ(spTop->Get_spNameOwner(L"Spot", QV_ITEMTYPE_LIGHT, true), vspAll[7]);
}

TEST_F(Tree, DeletingByIdRemovesTheFirstMatchAnywhereAndEmptiesALightsSlot) {
  const boost::shared_ptr<QvItem> spDeep = vspAll[4];
  // The mesh goes from B0, two levels below the scene that is called, leaving one of its two.
  // Asking again with the same id must return false, although spDeep still keeps the object alive.
  EXPECT_TRUE(spTop->DeleteIdOwner(spDeep->m_id, false));
  EXPECT_EQ(spB0->Get_nItems(QV_GEOROOT_POLYMESH), 1u);
  EXPECT_FALSE(spTop->DeleteIdOwner(spDeep->m_id, false));
  EXPECT_TRUE(spTop->DeleteIdOwner(vspAll[7]->m_id, false));
  // The mesh count above is read straight after the deletion; the light count is read only after
  // this refresh.
  spTop->UpdateChildrenIds();
  EXPECT_EQ(spB0->Get_nItems(QV_GEOROOT_LIGHT), 0u);
  // An id whose parent fields are stale finds nothing.
  QvId idStale = vspAll[1]->m_id;
  // Only the copy of the id is changed. The mesh of A is still in the tree, so the failure comes
  // from the parent index alone.
  idStale.m_ziParentIndex = 9999;
  EXPECT_FALSE(spTop->DeleteIdOwner(idStale, false));
}

TEST_F(Tree, TheHoldingSceneIsTheDirectChildOrWithDeepestTheOwner) {
  // For the first mesh of B0, false gives B, the child of the called scene through which the mesh
  // is reached, and true gives B0, the scene that holds it.
  EXPECT_EQ(spTop->Get_spIdOwnerParent(vspAll[4], false), spB);
  EXPECT_EQ(spTop->Get_spIdOwnerParent(vspAll[4], true), spB0);
  EXPECT_EQ(spTop->Get_spIdOwnerParent(vspAll[1], true), spA);
  EXPECT_FALSE(spTop->Get_spIdOwnerParent(vspAll[0], true)) << "directly in the top scene";
  EXPECT_FALSE(spTop->Get_spIdOwnerParent(vspAll[6], true)) << "a camera is no kind that is looked for";
  EXPECT_FALSE(spTop->Get_spIdOwnerParent(spTop, true));
}

TEST_F(Tree, TheFirstMaterialAndKeyframeTheGridAndTheAmbientLightStay) {
  // Gives the scene its first keyframe, so that the one added next is the second and the two rows
  // of the table can differ.
  spTop->AddDefaultKeyframe(QV_KEYFRAME_CAMERA, 0.0);
  const boost::shared_ptr<QvGeoKeyframe> spSecond = boost::make_shared<QvGeoKeyframe>();
  spTop->Add(spSecond, true);
  struct Case {
    boost::shared_ptr<QvItem> spItem;
    bool bDeletable;
  };
  // Materials and keyframes appear in pairs because position decides: index 0 stays and the next
  // may go. For lights it is the type: ambient stays, point may go.
  const Case aCases[] = {
      {spTop->Get_spMaterial(0), false},       {spTop->Get_spMaterial(1), true},
      {spTop->Get_spGeoKeyframe(0), false},    {spSecond, true},
      {spTop->Get_spTexShape(), false},        {spTop->Get_spTransform(), false},
      {spTop->Get_spGrid(), false},            {spTop->Get_spLight_ByType(QV_LIGHT_AMBIENT), false},
      {spTop->Get_spLight_ByType(QV_LIGHT_POINT), true}, {spTop->Get_spCamera(), true},
      {vspAll[0], true},
  };
  // The check gets the item alone and no scene. The row number is printed because the rows have no
  // names.
  for (std::size_t zi = 0; zi < std::size(aCases); ++zi)
    EXPECT_EQ(QvGeometry::Get_bDeletableItem(aCases[zi].spItem), aCases[zi].bDeletable) << zi;
}
