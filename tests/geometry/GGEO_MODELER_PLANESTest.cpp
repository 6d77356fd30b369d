// The modeller's planes and gradient meshes: the frame mesh of each served shape with its grid and
// colours, the circle of an ellipse cell, the slab of a depth, the rectangle plane's net and the
// ground plane under a scene's grid.
#include "geometry/GGEO_MODELER.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

#include "GGEO_MODELERTestPrefs.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_GRID.h"
#include "geometry/GGEO_NURBS.h"
#include "geometry/GGEO_POLYMESH.h"

namespace {

constexpr qvPtDomain kDomain = static_cast<qvPtDomain>(0);

class GeoModelerPlanes : public ::testing::Test {
protected:
  boost::shared_ptr<QvPolyMesh> Gradient(qvDrawingShape eShape, qvFrameMesh eMesh = QV_FRAMEMESH_1) {
    return boost::dynamic_pointer_cast<QvPolyMesh>(m_spModeler->GenGradientMesh(
        eShape, QV_DRAWINGFILL_RADIAL_GRADIENT, eMesh, m_aCorners, 0.04, 0.0, 64, 64, {}, false, {}));
  }

  QvScopedModelerPrefs m_prefs;
  boost::shared_ptr<QvGeoModeler> m_spModeler = QvGeoModeler::Get_spGeoModeler();
  // The caller's 2 × 1 rectangle about the origin, in the X-Y plane.
  QvVector4f m_aCorners[4] = {QvVector4f(-1, -0.5, 0), QvVector4f(-1, 0.5, 0), QvVector4f(1, 0.5, 0), QvVector4f(1, -0.5, 0)};
};

// The distance of a vertex from the centre in the X-Y plane.
double Radius(QvPolyMesh& mesh, int k) {
  QvVector4f v;
  mesh.Get_vVertex(&v, k, 0, kDomain);
  return std::hypot(v.m_fX, v.m_fY);
}

}  // namespace

TEST_F(GeoModelerPlanes, EachServedShapeGivesItsGridOfColouredQuads) {
  struct Case { qvDrawingShape eShape; int nCols, nRows; };
  for (const Case c : {Case{QV_DRAWINGSHAPE_RECTANGLE, 64, 64}, Case{QV_DRAWINGSHAPE_ELLIPSE, 26, 10},
                       Case{QV_DRAWINGSHAPE_ROUND_RECTANGLE, 50, 10}}) {
    const boost::shared_ptr<QvPolyMesh> spMesh = Gradient(c.eShape);
    ASSERT_TRUE(spMesh) << c.eShape;
    EXPECT_EQ(spMesh->Get_nVertices(), c.nCols * c.nRows) << c.eShape;
    EXPECT_EQ(spMesh->Get_nFaces(), (c.nCols - 1) * (c.nRows - 1)) << c.eShape;
    EXPECT_EQ(spMesh->Get_ePolygon(), QV_POLYGON_QUADS);
    ASSERT_TRUE(spMesh->Get_bColors()) << c.eShape;
    EXPECT_EQ(spMesh->Get_eGradientFill(), QV_DRAWINGFILL_RADIAL_GRADIENT);
    // The vignette darkens from transparent at the centre to alpha 0.9 at the rim.
    double fMinAlpha = 1.0, fMaxAlpha = 0.0;
    for (int k = 1; k <= spMesh->Get_nVertices(); ++k) {
      const QvColorRgba kColor = spMesh->Get_kColor(k);
      EXPECT_EQ(kColor.m_fR, 0.0);
      fMinAlpha = std::min(fMinAlpha, kColor.m_fA);
      fMaxAlpha = std::max(fMaxAlpha, kColor.m_fA);
    }
    EXPECT_LT(fMinAlpha, 0.05) << c.eShape;
    EXPECT_GT(fMaxAlpha, 0.4) << c.eShape;
    EXPECT_LE(fMaxAlpha, 0.9 + 1e-6) << c.eShape;
  }
  for (const qvDrawingShape e : {QV_DRAWINGSHAPE_NONE, QV_DRAWINGSHAPE_ROUND_SLAB, QV_DRAWINGSHAPE_CROSS_X,
                                 QV_DRAWINGSHAPE_POLYGON})
    EXPECT_FALSE(Gradient(e)) << e;
}

TEST_F(GeoModelerPlanes, TheEllipseCellIsTheCircleInsideItsBox) {
  const boost::shared_ptr<QvPolyMesh> spMesh = Gradient(QV_DRAWINGSHAPE_ELLIPSE);
  ASSERT_TRUE(spMesh);
  // The flat plane's rings in control points lie at 0.001 and 0.99 of the circle of radius 0.501
  // (half the smaller side of the box, which lies 0.001 beyond the corners); its sampled rings
  // stay between those and the circle.
  double fMax = 0.0, fMin = 1.0;
  for (int k = 1; k <= spMesh->Get_nVertices(); ++k) {
    fMax = std::max(fMax, Radius(*spMesh, k));
    fMin = std::min(fMin, Radius(*spMesh, k));
  }
  EXPECT_NEAR(fMax, 0.99 * 0.501, 0.99 * 0.501 * 3e-4);
  EXPECT_LT(fMin, 0.001 * 0.501 * 1.01);
  // Its outer ring of control points is the circle scaled by 0.99 about the box centre.
  const boost::shared_ptr<QvNuSurf> spPlane = boost::dynamic_pointer_cast<QvNuSurf>(
      m_spModeler->GenCirclePlane(&m_aCorners[0], 0.501, 0.0, 0.0, 0.0, false, false, {}));
  ASSERT_TRUE(spPlane);
  EXPECT_EQ(spPlane->m_eShape, QV_SURFACESHAPE_EXTRUSION);
  ASSERT_EQ(spPlane->m_mpts, 5);
  QvVector4f v;
  spPlane->Get_vVertex(&v, 1, 5, kDomain);
  EXPECT_NEAR(v.m_fY - m_aCorners[0].m_fY, static_cast<double>(0.99f) * 0.501, 1e-9);
}

TEST_F(GeoModelerPlanes, ADepthMakesASlabTowardMinusZ) {
  QvVector4f vCenter(0, 0, 0);
  const boost::shared_ptr<QvNuSurf> spSlab = boost::dynamic_pointer_cast<QvNuSurf>(
      m_spModeler->GenCirclePlane(&vCenter, 1.0, 0.5, 0.0, 0.0, false, false, {}));
  ASSERT_TRUE(spSlab);
  EXPECT_EQ(spSlab->m_mpts, 4 + 4 + 4);
  QvVector4f v;
  spSlab->Get_vVertex(&v, 1, 12, kDomain);
  EXPECT_EQ(v.m_fZ, -0.5);
  const boost::shared_ptr<QvGeometry> spWrapped = boost::dynamic_pointer_cast<QvGeometry>(
      m_spModeler->GenRoundRectPlane(m_aCorners, 0.1, 0.0, true, true, {}));
  ASSERT_TRUE(spWrapped);
  EXPECT_EQ(spWrapped->Get_wszName(), L"RoundRectPlane");
  ASSERT_TRUE(spWrapped->Get_spPolyMesh(0));
  EXPECT_EQ(spWrapped->Get_spPolyMesh(0)->Get_nVertices(), 50 * 10);
}

TEST_F(GeoModelerPlanes, TheRectanglePlaneIsTheBilinearNetOfItsCorners) {
  QvVector4f c[4] = {QvVector4f(0, 0, 0), QvVector4f(1, 0, 0), QvVector4f(1, 1, 0), QvVector4f(0, 1, 0)};
  const boost::shared_ptr<QvGeometry> spWrap =
      boost::dynamic_pointer_cast<QvGeometry>(m_spModeler->GenRectPlane(c, true, false, {}));
  ASSERT_TRUE(spWrap);
  EXPECT_EQ(spWrap->Get_wszName(), L"Plane");
  ASSERT_EQ(spWrap->m_avspRoots[QV_GEOROOT_SURFACE].size(), 1u);
  const boost::shared_ptr<QvNuSurf> spSurf = boost::dynamic_pointer_cast<QvNuSurf>(spWrap->m_avspRoots[QV_GEOROOT_SURFACE][0]);
  ASSERT_TRUE(spSurf);
  EXPECT_EQ(spSurf->m_eShape, QV_SURFACESHAPE_RECTANGLE_PLANE);
  ASSERT_EQ(spSurf->m_npts, 8);
  for (int i = 1; i <= 8; ++i)
    for (int j = 1; j <= 8; ++j) {
      QvVector4f v;
      spSurf->Get_vVertex(&v, i, j, kDomain);
      EXPECT_NEAR(v.m_fX, (i - 1) / 7.0, 1e-15);
      EXPECT_NEAR(v.m_fY, (j - 1) / 7.0, 1e-15);
    }
}

TEST_F(GeoModelerPlanes, TheGroundLiesJustBelowAndInsideTheGrid) {
  const boost::shared_ptr<QvGeometry> spScene =
      boost::make_shared<QvGeometry>(L"Scene", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0u);
  const boost::shared_ptr<QvGrid> spGrid = spScene->Get_spGrid();
  ASSERT_TRUE(spGrid);
  spGrid->m_fSize = 10.0;
  const boost::shared_ptr<QvGeometry> spGround =
      boost::dynamic_pointer_cast<QvGeometry>(m_spModeler->GenGroundPlane(spScene));
  ASSERT_TRUE(spGround);
  EXPECT_EQ(spGround->Get_wszName(), L"Ground");
  EXPECT_EQ(spScene->Get_spGeometry(0), spGround);
  const boost::shared_ptr<QvNuSurf> spSurf = boost::dynamic_pointer_cast<QvNuSurf>(spGround->m_avspRoots[QV_GEOROOT_SURFACE][0]);
  ASSERT_TRUE(spSurf);
  for (const auto& ij : {std::pair<int, int>{1, 1}, {8, 1}, {8, 8}, {1, 8}}) {
    QvVector4f v;
    spSurf->Get_vVertex(&v, ij.first, ij.second, kDomain);
    EXPECT_NEAR(std::fabs(v.m_fX), 4.995, 1e-12);
    EXPECT_NEAR(v.m_fY, -0.00999, 1e-12);
    EXPECT_NEAR(std::fabs(v.m_fZ), 4.995, 1e-12);
  }
  EXPECT_TRUE(m_spModeler->GenGroundPlane({})) << "a default grid without a scene";
}
