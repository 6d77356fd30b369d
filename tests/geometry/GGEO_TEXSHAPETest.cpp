// Texture shapes: the projections of points in the shape's space (sphere, cylinder, plane, the
// unfolded cube, the instrument-part box), held to 0..1 with no NaN however a point rounds, the
// projection through the parent scene, and the uniform fit.
#include "geometry/GGEO_TEXSHAPE.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_GEOMETRY.h"

namespace {

// The sphere projection is static and needs no radius, while the cylinder and the plane read their
// sizes from the shape's values, so those are set before each group of calls.
TEST(QvTexShape, SphereCylinderAndPlaneProjections) {
  struct Case {
    double x, y, z, u, w;
  };
  // The points lie at different distances from the centre, yet only their direction counts: y = 5
  // gives w = 0 just as a unit pole would. On the equator w is 0.5.
  const Case sphere[] = {{0, 5, 0, 0, 0}, {0, -2, 0, 0, 1}, {-1, 0, 0, 0.25, 0.5}, {0, 0, -1, 1, 0.5}};
  for (const Case& c : sphere) {
    // No expected sphere value is -1, so an output the projection failed to write would show.
    double u = -1, w = -1;
    QvTexShape::InverseMap_SPHERE(c.x, c.y, c.z, &u, &w);
    EXPECT_NEAR(u, c.u, 1e-6) << c.x << "," << c.y << "," << c.z;
    EXPECT_NEAR(w, c.w, 1e-6) << c.x << "," << c.y << "," << c.z;
  }
  QvTexShape s;
  s.EditValues().fR = 1.0;
  // With a radius of 1, w runs as (1 - y) / 2: y = 1 gives 0, y = -1 gives 1, and y = 3 gives -1.
  // The -z direction is the seam: here it reads u = 0, on the sphere above u = 1.
  const Case cylinder[] = {{0, 1, -1, 0, 0}, {1, -1, 0, 0.75, 1}, {0, 3, 1, 0.5, -1}};
  for (const Case& c : cylinder) {
    double u = -1, w = -1;
    s.InverseMap_CYLINDER(c.x, c.y, c.z, &u, &w);
    EXPECT_NEAR(u, c.u, 1e-6);
    EXPECT_NEAR(w, c.w, 1e-6) << "the cylinder's w is not clamped";
  }
  s.EditValues().afParams = {1, 1, 2, 2};
  double u = 0, w = 0;
  s.InverseMap_PLANE(3, 0, 0, &u, &w);
  EXPECT_EQ(u, 1.0) << "clamped";
  EXPECT_EQ(w, 0.5);
}

TEST(QvTexShape, NoPointGivesANaN) {
  QvTexShape s;
  s.EditValues().fR = 1.0;
  // On the axis, at the centre, and arguments that round just past 1.
  // The last two put -z / sin(phi) just above 1 after rounding.
  const double a[][3] = {{0, 0, 0},
                         {0, 1, 0},
                         {1e-300, 0, -1},
                         {3e-8, 1.0, 1e-9},
                         {5.692038748222123e-10, 0.604530122336367, -0.7965822814926133},
                         {4.327670679050534e-18, 0.524560164915884, -0.8513733807110841}};
  for (const auto& p : a) {
    double u = 0, w = 0;
    // The cylinder is checked for NaN alone, because its w may rightly leave 0..1.
    s.InverseMap_CYLINDER(p[0], p[1], p[2], &u, &w);
    EXPECT_FALSE(std::isnan(u) || std::isnan(w));
    QvTexShape::InverseMap_SPHERE(p[0], p[1], p[2], &u, &w);
    EXPECT_FALSE(std::isnan(u) || std::isnan(w));
    EXPECT_GE(u, 0.0);
    EXPECT_LE(u, 1.0);
    // Reset for each point, so that a face number left unwritten fails the lower bound instead of
    // passing on the previous point's answer.
    int eFace = -1;
    s.InverseMap_BOX(p[0], p[1], p[2], &u, &w, &eFace);
    EXPECT_FALSE(std::isnan(u) || std::isnan(w));
    EXPECT_GE(eFace, 0);
    EXPECT_LE(eFace, 5);
  }
  double u = 0, w = 0;
  int eFace = -1;
  // All three coordinates are equally large, so the face is decided by the tie rule alone. The
  // tolerance of 1e-9 tells the layout's 0.333 from a true third.
  s.InverseMap_BOX(1, 1, 1, &u, &w, &eFace);
  EXPECT_EQ(eFace, 0) << "ties go to X";
  EXPECT_NEAR(u, 0.5, 1e-9);
  EXPECT_NEAR(w, 0.333, 1e-9);
}

TEST(QvTexShape, AxisBBoxRegionsOfAnInstrumentBody) {
  QvTexShape s;
  const QvBBox box(0, 10, 0, 2, 0, 4);
  // Both directions have unit length: 0.36 + 0.64 = 1.
  const QvVector4f up(0, 1, 0), slanted(0.6, 0.8, 0);
  double u = 0, w = 0;
  int eRegion = -1;
  ASSERT_TRUE(s.InverseMap_AXIS_BBOX(5, 1.99, 2, &up, box, QV_STRINGEDPART_BODY, &u, &w, &eRegion));
  EXPECT_EQ(eRegion, 0);
  EXPECT_NEAR(u, 0.25, 1e-6);
  EXPECT_NEAR(w, 0.625, 1e-6);
  ASSERT_TRUE(s.InverseMap_AXIS_BBOX(0, 1.99, 2, &slanted, box, QV_STRINGEDPART_BODY, &u, &w, &eRegion));
  EXPECT_EQ(eRegion, 2) << "outside the inner box";
  // The same point and direction as the call before, so the change from region 2 to region 0 comes
  // from this flag alone.
  s.m_bBandFit = true;
  ASSERT_TRUE(s.InverseMap_AXIS_BBOX(0, 1.99, 2, &slanted, box, QV_STRINGEDPART_BODY, &u, &w, &eRegion));
  EXPECT_EQ(eRegion, 0);
  // A part without such a projection is reported by the return value, and the outputs are not
  // looked at.
  EXPECT_FALSE(s.InverseMap_AXIS_BBOX(0, 1, 2, &up, box, QV_STRINGEDPART_DOTNOTE, &u, &w, &eRegion));
}

TEST(QvTexShape, UniformFitAndTheParentScene) {
  QvTexShape s;
  // The largest extent is 4, so the size is 4 × 1.1 = 4.4, the radius half of that, and the z
  // translation the middle of 0..4.
  s.FitToBBox(0, 2, 0, 1, 0, 4);
  EXPECT_NEAR(s.Get_a(), 4.4, 1e-12);
  EXPECT_NEAR(s.Get_d(), 4.4, 1e-12);
  EXPECT_NEAR(s.Get_r(), 2.2, 1e-12);
  EXPECT_EQ(s.Get_vTrans().m_fZ, 2.0);
  // Without a parent scene the caller's coordinates stay; so for every Parametric shape.
  const QvVector4f p(1, 2, 3);
  float u = 0.3f, w = 0.7f;
  s.GetTexCoord(&p, nullptr, &u, &w, nullptr);
  EXPECT_EQ(u, 0.3f);
  EXPECT_EQ(w, 0.7f);
  const boost::shared_ptr<QvGeometry> spScene = boost::make_shared<QvGeometry>();
  const boost::shared_ptr<QvTexShape> spShape = boost::make_shared<QvTexShape>();
  spShape->Set_spParentItem(spScene);
  spShape->m_eShape = QV_TEXSHAPE_SPHERE;
  // The projection through the parent works from the scene's overall box, so the box has to be set
  // before GetTexCoord is called.
  spScene->Get_pbbox(QV_ITEMBBOX_OVERALL)->Set(-1, 1, -1, 1, -1, 1);
  const QvVector4f left(-1, 0, 0);
  spShape->GetTexCoord(&left, nullptr, &u, &w, nullptr);
  EXPECT_NEAR(u, 0.25, 1e-3);
  EXPECT_NEAR(w, 0.5, 1e-3);
  spShape->m_eShape = QV_TEXSHAPE_PARAMETRIC;
  // A value the sphere call did not leave behind, so an unchanged u can be told from a projected
  // one.
  u = 0.125f;
  spShape->GetTexCoord(&left, nullptr, &u, &w, nullptr);
  EXPECT_EQ(u, 0.125f);
}

}  // namespace
