// A scene's placement and the walks that act on one item of its tree in global coordinates.
#include "geometry/GGEO_GEOMETRY.h"

#include "geometry/GGEO_NURBS.h"
#include "geometry/GGEO_POLYMESH.h"
#include "geometry/GSITEM_MAKE.h"
#include "basics/QvScopedValue.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace {

boost::shared_ptr<QvGeometry> NewScene(qvGeometry eKind) {
  const boost::shared_ptr<QvGeometry> sp = Make<QvGeometry>(L"S", eKind, QV_INSTRUMENT_GUITAR, 0);
  return sp;
}

// Gives the vertex as the mesh stores it, without the placement of the scenes above it, so a
// changed value means that the points themselves were rewritten.
QvVector4f FirstVertex(const boost::shared_ptr<QvPolyMesh>& spMesh) {
  QvVector4f v;
  spMesh->Get_vVertex(&v, 1, 0, static_cast<qvPtDomain>(0));
  return v;
}

// A child scene at (10, 0, 0) inside a top scene at (5, 0, 0), the child holding a mesh.
struct Nested : ::testing::Test {
  boost::shared_ptr<QvGeometry> spTop = NewScene(QV_GEOMETRY_TOP);
  boost::shared_ptr<QvGeometry> spChild = NewScene(QV_GEOMETRY_CHILD_GENERIC);
  boost::shared_ptr<QvPolyMesh> spMesh = boost::make_shared<QvPolyMesh>();
  void SetUp() override {
    // The pipeline is static and the walks stack placements on it, so each test has to begin with
    // it reset.
    QvItem::m_pipelineQV.InitTransfos();
    spMesh->AddQuad(0.0, 0.0, 1.0, 1.0, 0.0);
    spChild->Add(spMesh, true);
    spTop->Add(spChild, true);
    // The mesh's first vertex is at x = 0, which the two placements put at 0 + 10 + 5 = 15 in
    // global terms. The tests below count on this sum.
    spChild->Set_vTranslation(10.0, 0.0, 0.0, false);
    spTop->Set_vTranslation(5.0, 0.0, 0.0, false);
  }
};

}  // namespace

TEST(QvGeometryXform, SettersChangeAndMarkOnlyForNewValues) {
  const boost::shared_ptr<QvGeometry> spScene = NewScene(QV_GEOMETRY_CHILD_GENERIC);
  // The scale starts at 1, so this sets nothing new and must not mark the scene.
  spScene->Set_vScale(1.0, 1.0, 1.0);
  EXPECT_FALSE(spScene->Get_bModified());
  spScene->Set_vScale(2.0, 3.0, 4.0);
  EXPECT_TRUE(spScene->Get_bModified());
  // The single scale is read from the x component, 2 out of (2, 3, 4); setting it writes all
  // three.
  EXPECT_EQ(spScene->Get_fScale(), 2.0);
  spScene->Set_fScale(3.0);
  EXPECT_EQ(spScene->Get_vScale().m_fZ, 3.0);
  // With true the vector is added to the translation, so two calls of 1 make 2. Adding zero
  // further down is therefore no change.
  spScene->Set_vTranslation(1.0, 0.0, 0.0, true);
  spScene->Set_vTranslation(1.0, 0.0, 0.0, true);
  EXPECT_EQ(spScene->Get_vTranslation().m_fX, 2.0);
  spScene->Set_bModified(false);
  spScene->Set_vTranslation(0.0, 0.0, 0.0, true);
  EXPECT_FALSE(spScene->Get_bModified());
  // A channel setter replaces its component and keeps the others.
  spScene->Set_fTrans_y(7.0);
  EXPECT_EQ(spScene->Get_vTranslation().m_fX, 2.0);
  EXPECT_EQ(spScene->Get_vTranslation().m_fY, 7.0);
  EXPECT_TRUE(spScene->Get_bModified());
}

TEST_F(Nested, ModelToGlobalAndBackAddAndTakeTheWholePlacement) {
  ASSERT_TRUE(spTop->Model_To_Global(spMesh));
  EXPECT_DOUBLE_EQ(FirstVertex(spMesh).m_fX, 15.0);
  const boost::shared_ptr<QvPolyMesh> spNew = boost::make_shared<QvPolyMesh>();
  spNew->AddQuad(20.0, 0.0, 21.0, 1.0, 0.0);
  // This both converts and adds: x goes from 20 to 20 - 15 = 5, and the mesh becomes the child's
  // second one.
  ASSERT_TRUE(spTop->Global_To_Model(spNew, spChild));
  EXPECT_DOUBLE_EQ(FirstVertex(spNew).m_fX, 5.0);
  EXPECT_EQ(spChild->Get_spPolyMesh(1), spNew);
  // A placement left on T1 would be added to the next walk. A default matrix serves as the
  // identity here.
  EXPECT_TRUE(QvItem::m_pipelineQV.m_mT1 == QvMatrix4f()) << "T1 is left as it was found";
}

TEST_F(Nested, AGlobalMoveOfANestedItemMovesItThatMuchInGlobalTerms) {
  QvMatrix4f m;
  m.SetToTransfo(0.0, 5.0, 0.0, QV_TRANSFORM_TRANSLATION);
  ASSERT_TRUE(spTop->TransformItem(spMesh, &m, false));
  EXPECT_NEAR(FirstVertex(spMesh).m_fY, 5.0, 1e-9);
  // The stored x stays 0 and does not become 15: the move is applied in global terms, but the
  // result is written back in the mesh's own.
  EXPECT_NEAR(FirstVertex(spMesh).m_fX, 0.0, 1e-9);
  const boost::shared_ptr<QvPolyMesh> spStranger = boost::make_shared<QvPolyMesh>();
  // An item that is not in the tree is reported with false.
  EXPECT_FALSE(spTop->TransformItem(spStranger, &m, false));
}

TEST_F(Nested, ASceneOffersItsBoxCornersTopFaceFirstInGlobalCoordinates) {
  std::vector<QvVector4f> vOut(16);
  // Collecting counts its points in this shared counter, so it has to start at 0; the guard
  // restores the old value. The points go through a bare pointer, so the buffer must have room for
  // them, here 8 out of 16.
  const QvScopedValue scopedCtlCount(QvItem::m_systemInfo.m_nCtlCount, 0);
  ASSERT_TRUE(spTop->CollectControlPts(spChild, vOut.data()));
  ASSERT_EQ(QvItem::m_systemInfo.m_nCtlCount, 8);
  double x0, x1, y0, y1, z0, z1;
  spChild->Get_pBBoxValues(&x0, &x1, &y0, &y1, &z0, &z1);
  // The box is given in the child's own terms, so both translations, 10 and 5, are added.
  EXPECT_NEAR(vOut[0].m_fX, x0 + 15.0, 1e-9);
  EXPECT_NEAR(vOut[0].m_fY, y1, 1e-9);
  EXPECT_NEAR(vOut[2].m_fX, x1 + 15.0, 1e-9);
  EXPECT_NEAR(vOut[4].m_fY, y0, 1e-9);
}

TEST_F(Nested, ClosingASceneClosesTheNestedOnesAndTheContextIncludesTheOwnPlacementOnRequest) {
  spTop->Set_bNodeOpen(true);
  spChild->Set_bNodeOpen(true);
  spTop->Set_bNodeOpen(false);
  EXPECT_FALSE(spChild->Get_bNodeOpen());
  QvMatrix4f m;
  // With true the item's own placement is included, 5 + 10 = 15; with false the matrix stops at
  // its parent and the origin lands at 5.
  ASSERT_TRUE(spTop->FindItemContext(spChild, true, &m));
  QvVector4f vOrigin;
  m.MultVec(0.0, 0.0, 0.0, &vOrigin);
  EXPECT_DOUBLE_EQ(vOrigin.m_fX, 15.0);
  ASSERT_TRUE(spTop->FindItemContext(spChild, false, &m));
  m.MultVec(0.0, 0.0, 0.0, &vOrigin);
  EXPECT_DOUBLE_EQ(vOrigin.m_fX, 5.0);
}

namespace {

// A surface kept closed, dragged through the scenes as the view drags control points: its points
// are collected in global terms, one seam corner is moved and restored, and every partner across
// both seams follows it in the surface's own terms.
TEST_F(Nested, ADraggedSeamPointOfASurfaceKeptClosedMovesItsPartners) {
  const boost::shared_ptr<QvNuSurf> spSurf = boost::make_shared<QvNuSurf>(4, 4, 5, 4, 9, 8, 10, 10, false, false, true);
  for (int i = 1; i <= 5; ++i)
    for (int j = 1; j <= 4; ++j) {
      // The last row and column repeat the first, which closes the surface both ways. Point (5, 4)
      // gets a = 1 and b = 1, the same place as (1, 1).
      const int a = i == 5 ? 1 : i, b = j == 4 ? 1 : j;
      QvVector4f v(a, 0.5 * b, 0.25 * a * b, 1.0);
      spSurf->Set_vVertex(&v, i, j, static_cast<qvPtDomain>(0));
    }
  spSurf->m_bAutoClosed = true;
  // This compares the points, so it can only run once they are all set.
  ASSERT_TRUE(spSurf->AutoFindClosed(0.01));
  ASSERT_TRUE(spSurf->m_bClosed_u && spSurf->m_bClosed_w);
  spChild->Add(spSurf, true);
  std::vector<QvVector4f> vOut(32);
  const QvScopedValue scopedCtlCount(QvItem::m_systemInfo.m_nCtlCount, 0);
  ASSERT_TRUE(spTop->CollectControlPts(spSurf, vOut.data()));
  ASSERT_EQ(QvItem::m_systemInfo.m_nCtlCount, 20);
  EXPECT_NEAR(vOut[0].m_fX, 1.0 + 15.0, 1e-9) << "collected in global terms";
  // The dragged point stays in global terms, x = 16 and y = 2.5; restoring has to take the 15 off
  // again.
  QvVector4f vDragged = vOut[0];
  vDragged.m_fY += 2.0;
  ASSERT_TRUE(spTop->RestoreControlPts(spSurf, 1, 1, &vDragged));
  // Corner (1, 1) lies on both seams, so it has three partners, and all four must end at the same
  // place.
  for (const auto& at : {std::pair<int, int>{1, 1}, {5, 1}, {1, 4}, {5, 4}}) {
    QvVector4f v;
    spSurf->Get_vVertex(&v, at.first, at.second);
    EXPECT_NEAR(v.m_fX, 1.0, 1e-9) << at.first << "," << at.second;
    EXPECT_NEAR(v.m_fY, 0.5 + 2.0, 1e-9) << at.first << "," << at.second;
  }
  // Moved points make the surface's approximation outdated, so it has to be flagged for renewal.
  EXPECT_TRUE(spSurf->m_ApproxData.m_bUpdateFlag);
}

}  // namespace
