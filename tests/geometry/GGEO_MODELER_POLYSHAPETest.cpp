// The modeller's polygon-mesh shapes: the counts and extents of each, the wrapping scene's name
// and place, and the shapes beyond the table.
#include "geometry/GGEO_MODELER.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>

#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_POLYMESH.h"

namespace {

constexpr qvPtDomain kDomain = static_cast<qvPtDomain>(0);

// Mesh vertices are numbered from 1 in the first index; the second stays 0.
QvVector4f Vertex(QvPolyMesh& mesh, int k) {
  QvVector4f v;
  mesh.Get_vVertex(&v, k, 0, kDomain);
  return v;
}

// Asks for the mesh without a wrapping scene, position or parent. The cast gives null if anything
// but a mesh comes back.
boost::shared_ptr<QvPolyMesh> Bare(qvPolyShape e, double fSize, double fWidth, double fHeight, qvAxisPlane ePlane) {
  return boost::dynamic_pointer_cast<QvPolyMesh>(QvGeoModeler::Get_spGeoModeler()->GenPolyShape(
      e, QV_POLYGON_QUADS, nullptr, fSize, fWidth, fHeight, false, true, ePlane, {}));
}

}  // namespace

TEST(GeoModelerPolyShape, EveryShapeHasItsCounts) {
  struct Case { qvPolyShape eShape; int nVertices, nFaces; };
  // The rectangle is a grid of 6 × 6 vertices with 5 × 5 faces, and the sphere one of 51 × 51 with
  // 50 × 50. QV_POLYSHAPE_NONE gives the same counts as the rectangle.
  for (const Case c : {Case{QV_POLYSHAPE_NONE, 36, 25}, Case{QV_POLYSHAPE_RECTANGLE, 36, 25}, Case{QV_POLYSHAPE_RECT_RGBY, 4, 1},
                       Case{QV_POLYSHAPE_SPHERE, 2601, 2500}, Case{QV_POLYSHAPE_OCTAHEDRON, 6, 8}, Case{QV_POLYSHAPE_CUBE, 8, 6},
                       Case{QV_POLYSHAPE_ICOSAHEDRON, 12, 20}}) {
    const boost::shared_ptr<QvPolyMesh> sp = Bare(c.eShape, 2.0, 2.0, 1.0, QV_AXISPLANE_XY);
    ASSERT_TRUE(sp) << c.eShape;
    EXPECT_EQ(sp->Get_nVertices(), c.nVertices) << c.eShape;
    EXPECT_EQ(sp->Get_nFaces(), c.nFaces) << c.eShape;
  }
  EXPECT_EQ(Bare(QV_POLYSHAPE_DODECAHEDRON, 1.0, 0.0, 0.0, QV_AXISPLANE_XZ)->Get_nVertices(), 20);
  // A value without a shape of its own still yields a mesh object, but one with no vertices.
  EXPECT_EQ(Bare(static_cast<qvPolyShape>(8), 1.0, 0.0, 0.0, QV_AXISPLANE_XZ)->Get_nVertices(), 0);
}

TEST(GeoModelerPolyShape, TheSphereTheCubeAndTheCornersOfTheColouredRectangle) {
  const boost::shared_ptr<QvPolyMesh> spSphere = Bare(QV_POLYSHAPE_SPHERE, 30.0, 0.0, 0.0, QV_AXISPLANE_XZ);
  for (int k = 1; k <= spSphere->Get_nVertices(); ++k) {
    const QvVector4f v = Vertex(*spSphere, k);
    // The size is the sphere's radius, not its diameter; the tolerance is relative, here 3e-5.
    EXPECT_NEAR(std::sqrt(v.m_fX * v.m_fX + v.m_fY * v.m_fY + v.m_fZ * v.m_fZ), 30.0, 30.0 * 1e-6) << k;
  }
  // The first row of 51 vertices (1 to 51) and the last (2551 to 2601) must coincide. Exact
  // equality is asked, so that not even a rounding gap opens along the seam.
  for (int j = 0; j <= 50; ++j) {
    const QvVector4f a = Vertex(*spSphere, j + 1), b = Vertex(*spSphere, 50 * 51 + j + 1);
    EXPECT_EQ(a.m_fX, b.m_fX);
    EXPECT_EQ(a.m_fY, b.m_fY);
    EXPECT_EQ(a.m_fZ, b.m_fZ);
  }
  QvBBox box;
  const boost::shared_ptr<QvPolyMesh> spCube = Bare(QV_POLYSHAPE_CUBE, 2.0, 0.0, 0.0, QV_AXISPLANE_XZ);
  spCube->ContributeToBBox(&box);
  // The size reaches from the centre to a face, so this cube's edge is 4. The bounding box lies a
  // further 0.001 outside it.
  EXPECT_NEAR(box.m_fXMin, -2.001, 1e-9);
  EXPECT_NEAR(box.m_fZMax, 2.001, 1e-9);
  const boost::shared_ptr<QvPolyMesh> spRgby = Bare(QV_POLYSHAPE_RECT_RGBY, 1.0, 2.0, 1.0, QV_AXISPLANE_XY);
  // Corners are found by colour, so the test does not depend on vertex order. Both flags start
  // false, so a colour that never turns up fails too.
  bool bGreen = false, bRed = false;
  for (int k = 1; k <= 4; ++k) {
    const QvVector4f v = Vertex(*spRgby, k);
    const QvColorRgba c = spRgby->Get_kColor(k);
    // Requiring zero in the other channel keeps a corner with both red and green from matching.
    // For width 2 and height 1, green belongs at (-1, -0.5) and red at the opposite corner (1,
    // 0.5).
    if (c.m_fG == 1.0 && c.m_fR == 0.0) bGreen = v.m_fX == -1.0 && v.m_fY == -0.5 && v.m_fZ == 0.0;
    if (c.m_fR == 1.0 && c.m_fG == 0.0) bRed = v.m_fX == 1.0 && v.m_fY == 0.5 && v.m_fZ == 0.0;
  }
  EXPECT_TRUE(bGreen);
  EXPECT_TRUE(bRed);
}

TEST(GeoModelerPolyShape, TheWrappingSceneIsNamedForTheShapeAndStandsAtThePosition) {
  const boost::shared_ptr<QvGeometry> spScene =
      boost::make_shared<QvGeometry>(L"Scene", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0u);
  QvVector4f vAt(1, 2, 3);
  // Wrapped, the result is a QvGeometry that holds the mesh and joins the scene as its child.
  const boost::shared_ptr<QvGeometry> spSphere = boost::dynamic_pointer_cast<QvGeometry>(QvGeoModeler::Get_spGeoModeler()->GenPolyShape(
      QV_POLYSHAPE_SPHERE, QV_POLYGON_QUADS, &vAt, 30.0, 0.0, 0.0, true, true, QV_AXISPLANE_XZ, spScene));
  ASSERT_TRUE(spSphere);
  EXPECT_EQ(spSphere->Get_wszName(), L"Sphere");
  EXPECT_EQ(spScene->Get_spGeometry(0), spSphere);
  ASSERT_TRUE(spSphere->Get_spPolyMesh(0));
  EXPECT_EQ(spSphere->Get_spPolyMesh(0)->Get_nVertices(), 2601);
  // The position is carried by the wrapper's translation.
  EXPECT_EQ(spSphere->Get_vTranslation().m_fZ, 3.0);
  struct Case { qvPolyShape eShape; const wchar_t* wszName; };
  // The names follow the same fallbacks as the counts: no shape is called a rectangle, and a value
  // beyond the known shapes, such as 9, is simply a mesh.
  for (const Case c : {Case{QV_POLYSHAPE_NONE, L"Rectangle"}, Case{QV_POLYSHAPE_RECT_RGBY, L"RGBY"},
                       Case{QV_POLYSHAPE_DODECAHEDRON, L"Dodecahedron"}, Case{static_cast<qvPolyShape>(9), L"Mesh"}}) {
    // An empty parent is allowed: the wrapper is still made and returned.
    const boost::shared_ptr<QvItem> sp = QvGeoModeler::Get_spGeoModeler()->GenPolyShape(
        c.eShape, QV_POLYGON_QUADS, nullptr, 1.0, 1.0, 1.0, true, false, QV_AXISPLANE_XZ, {});
    ASSERT_TRUE(sp);
    EXPECT_EQ(sp->Get_wszName(), c.wszName);
  }
  // Bare, the mesh keeps its own name and ignores the position.
  const boost::shared_ptr<QvItem> spBare = QvGeoModeler::Get_spGeoModeler()->GenPolyShape(
      QV_POLYSHAPE_CUBE, QV_POLYGON_QUADS, &vAt, 1.0, 0.0, 0.0, false, false, QV_AXISPLANE_XZ, spScene);
  // The cast tells the two forms apart, since a wrapper would be a QvGeometry and give null here.
  ASSERT_TRUE(boost::dynamic_pointer_cast<QvPolyMesh>(spBare));
  // The count is 1, not 2: the bare cube sits directly in the scene's own mesh list, while the
  // sphere's mesh belongs to its wrapper.
  EXPECT_EQ(spScene->m_avspRoots[QV_GEOROOT_POLYMESH].size(), 1u);
}
