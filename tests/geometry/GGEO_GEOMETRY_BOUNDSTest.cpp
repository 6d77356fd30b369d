// A scene's boxes, its ray test through the intersection cache and its whole-scene moves.
#include "geometry/GGEO_GEOMETRY.h"

#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_LIGHT.h"
#include "geometry/GGEO_POLYMESH.h"
#include "geometry/GGEO_RAY.h"
#include "geometry/GSITEM_MAKE.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace {

boost::shared_ptr<QvGeometry> NewScene(qvGeometry eKind) {
  const boost::shared_ptr<QvGeometry> sp = Make<QvGeometry>(L"S", eKind, QV_INSTRUMENT_GUITAR, 0);
  return sp;
}

std::array<double, 6> Values(const QvBBox& box) {
  std::array<double, 6> a{};
  box.GetValues(a.data());
  return a;
}

boost::shared_ptr<QvPolyMesh> Quad(double fZ) {
  const boost::shared_ptr<QvPolyMesh> sp = boost::make_shared<QvPolyMesh>();
  sp->AddQuad(-1.0, -1.0, 1.0, 1.0, fZ);
  return sp;
}

}  // namespace

TEST(QvGeometryBounds, CamerasAndLightsFillTheirOwnBoxAndAnEmptySceneKeepsAResetBox) {
  const boost::shared_ptr<QvGeometry> spEmpty = NewScene(QV_GEOMETRY_CHILD_GENERIC);
  spEmpty->UpdateBBox();
  EXPECT_TRUE(spEmpty->Get_pbbox(QV_ITEMBBOX_OVERALL)->m_bEmpty);
  EXPECT_EQ(Values(*spEmpty->Get_pbbox(QV_ITEMBBOX_OVERALL)),
            (std::array<double, 6>{-0.001, 0.001, -0.001, 0.001, -0.001, 0.001}));

  const boost::shared_ptr<QvGeometry> spScene = NewScene(QV_GEOMETRY_TOP);
  spScene->Get_spCamera();
  spScene->Get_spLight_ByType(QV_LIGHT_POINT);
  spScene->UpdateBBox();
  const auto Box = [&](qvItemBBox eKind) { return spScene->Get_pbbox(eKind); };
  EXPECT_FALSE(Box(QV_ITEMBBOX_VIEWS)->m_bEmpty);
  EXPECT_TRUE(Box(QV_ITEMBBOX_MODEL)->m_bEmpty);
  EXPECT_TRUE(Box(QV_ITEMBBOX_CHILDREN)->m_bEmpty);
  // The overall box is the views' box (a box taken in grows by its own margin of 0.001).
  for (int k = 0; k < 6; ++k)
    EXPECT_NEAR(Values(*Box(QV_ITEMBBOX_OVERALL))[k], Values(*Box(QV_ITEMBBOX_VIEWS))[k], 0.0011) << k;
}

TEST(QvGeometryBounds, AChildSceneFeedsItsParentsBoxWherePlaced) {
  const boost::shared_ptr<QvGeometry> spTop = NewScene(QV_GEOMETRY_TOP);
  const boost::shared_ptr<QvGeometry> spChild = NewScene(QV_GEOMETRY_CHILD_GENERIC);
  spChild->Add(Quad(0.0), true);
  spChild->Set_vTranslation(10.0, 0.0, 0.0, false);
  spTop->Add(spChild, true);
  double x0, x1, y0, y1, z0, z1;
  spTop->Get_pBBoxValues(&x0, &x1, &y0, &y1, &z0, &z1);
  EXPECT_NEAR(x0, 9.0, 0.01);
  EXPECT_NEAR(x1, 11.0, 0.01);
}

TEST(QvGeometryBounds, TheFirstHitFlagStopsAtOneHitAmongTwoMeshes) {
  const boost::shared_ptr<QvGeometry> spScene = NewScene(QV_GEOMETRY_TOP);
  // The farther mesh first: each mesh records a hit only nearer than the best so far.
  spScene->Add(Quad(-1.0), true);
  spScene->Add(Quad(0.0), true);
  QvRay ray(0.0, 0.0, 10.0, 0.0, 0.0, -1.0);
  for (const auto& [bFirst, nHits] : {std::pair<bool, int>{true, 1}, {false, 2}}) {
    QvIsectPt hit;
    EXPECT_EQ(spScene->Intersect_nHits(&ray, &hit, bFirst, true), nHits) << bFirst;
  }
  // A selected mesh takes part only when asked to.
  spScene->Get_spPolyMesh(1)->m_bSelected = true;
  QvIsectPt hit;
  EXPECT_EQ(spScene->Intersect_nHits(&ray, &hit, false, false), 1);
  QvRay miss(5.0, 5.0, 10.0, 0.0, 0.0, -1.0);
  EXPECT_EQ(spScene->Intersect_nHits(&miss, &hit, false, true), 0);
}

TEST(QvGeometryBounds, TheNearestHitOfAllMeshesReachesTheCaller) {
  // The farther mesh first, and a nearer one in a child scene moved along the ray.
  const boost::shared_ptr<QvGeometry> spTop = NewScene(QV_GEOMETRY_TOP);
  spTop->Add(Quad(-1.0), true);
  spTop->Add(Quad(0.0), true);
  QvRay ray(0.0, 0.0, 10.0, 0.0, 0.0, -1.0);
  QvIsectPt hit;
  hit.Reset();
  ASSERT_EQ(spTop->Intersect_nHits(&ray, &hit, false, true), 2);
  EXPECT_NEAR(hit.m_fT, 10.0, 1e-9);
  EXPECT_NEAR(hit.m_vPt.m_fZ, 0.0, 1e-9);
  EXPECT_EQ(hit.m_pObject, spTop->Get_spPolyMesh(1).get());

  const boost::shared_ptr<QvGeometry> spChild = NewScene(QV_GEOMETRY_CHILD_GENERIC);
  spChild->Add(Quad(0.0), true);
  spChild->Set_vTranslation(0.0, 0.0, 4.0, false);
  spTop->Add(spChild, true);
  spTop->GenerateIntersectionCache();
  QvIsectPt nearer;
  nearer.Reset();
  ASSERT_EQ(spTop->Intersect_nHits(&ray, &nearer, false, true), 3);
  // The child's quad at z = 4 of the top scene's frame, six units down the ray.
  EXPECT_NEAR(nearer.m_fT, 6.0, 1e-6);
  EXPECT_NEAR(nearer.m_vPt.m_fZ, 4.0, 1e-6);
  EXPECT_EQ(nearer.m_pObject, spChild->Get_spPolyMesh(0).get());
}

TEST(QvGeometryBounds, OnlyTranslateMovesTheWholeScene) {
  const boost::shared_ptr<QvGeometry> spScene = NewScene(QV_GEOMETRY_CHILD_GENERIC);
  QvVector4f v(1.0, 2.0, 3.0);
  spScene->Transform(&v, QV_TRANSFORM_ROTATION);
  EXPECT_EQ(spScene->Get_vTranslation().m_fX, 0.0);
  spScene->Transform(&v, QV_TRANSFORM_TRANSLATION);
  spScene->Transform(&v, QV_TRANSFORM_TRANSLATION);
  EXPECT_EQ(spScene->Get_vTranslation().m_fZ, 6.0);
}
