// Rays against polygon meshes, face by face, checked against the closed-form ray/plane hits of a
// generated cube of corners ±1 (whose corner normals all tie, (±1, ±1, ±1)/√3): through a face
// centre, an edge, a quad's diagonal, along a face's plane, and from inside towards a face behind
// the eye. Then smooth normals that tilt off the face, the face records, and the hit face drawn
// white in a headless frame.
#include "geometry/GGEO_POLYMESH.h"

#include "basics/QvScopedValue.h"
#include "geometry/GGEO_RAY.h"
#include "support/QvHeadlessGL.h"

#include <GL/gl.h>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace {

boost::shared_ptr<QvPolyMesh> Cube() {
  const auto sp = boost::make_shared<QvPolyMesh>();
  EXPECT_TRUE(sp->Gen_Cube(1.0, false));
  return sp;
}

struct RayCase {
  const char* szName;
  double o[3];
  double d[3];
  int nFaces;      // faces the line passes through in front of the eye
  double t;        // the nearest hit's distance
  double p[3];     // and its point
  int ziFace;      // 0-based
};

}  // namespace

TEST(QvPolyMeshPick, RaysThroughACubeMeetItsFacesWhereThePlanesSay) {
  const double r2 = std::sqrt(2.0);
  // Faces: 0 z = -1, 1 z = +1, 2 x = +1, 3 x = -1, 4 y = +1, 5 y = -1.
  const RayCase cases[] = {
      {"face centre", {0, 0, 10}, {0, 0, -1}, 2, 9.0, {0, 0, 1}, 1},
      // The edge of faces 1 and 2: the first in face order keeps the hit; the exit edge counts both.
      {"edge", {3, 0, 3}, {-1, 0, -1}, 4, 2.0 * r2, {1, 0, 1}, 1},
      {"diagonal of a quad", {0.5, -0.5, 10}, {0, 0, -1}, 2, 9.0, {0.5, -0.5, 1}, 1},
      {"in the plane of a face", {-5, 0, 1}, {1, 0, 0}, 2, 4.0, {-1, 0, 1}, 3},
      // From the centre: the face behind the eye is no hit of a nearest-hit search.
      {"from inside", {0, 0, 0}, {0, 0, 1}, 1, 1.0, {0, 0, 1}, 1},
      {"aimed away", {0, 0, 5}, {0, 0, 1}, 0, QvIsectPt::kNoHit, {0, 0, 0}, -1},
      {"beside the cube", {1.5, 0, 10}, {0, 0, -1}, 0, QvIsectPt::kNoHit, {0, 0, 0}, -1},
  };
  for (const RayCase& c : cases) {
    const auto spCube = Cube();
    QvScopedValue<int> face(QvPolyMesh::m_zisel_face, -1);
    QvRay ray(c.o[0], c.o[1], c.o[2], c.d[0], c.d[1], c.d[2]);
    QvIsectPt hit;
    hit.Reset();
    EXPECT_EQ(spCube->Intersect_nFaces(&ray, &hit), c.nFaces) << c.szName;
    EXPECT_EQ(spCube->Intersect(&ray, &hit, false, false), c.nFaces > 0) << c.szName;
    EXPECT_NEAR(hit.m_fT, c.t, 1e-6) << c.szName;
    EXPECT_EQ(QvPolyMesh::m_zisel_face, c.ziFace) << c.szName;
    if (c.ziFace < 0) {
      EXPECT_EQ(hit.m_pObject, nullptr) << c.szName;
      continue;
    }
    EXPECT_EQ(hit.m_ziFace, static_cast<unsigned>(c.ziFace)) << c.szName;
    EXPECT_EQ(hit.m_pObject, spCube.get()) << c.szName;
    EXPECT_NEAR(hit.m_vPt.m_fX, c.p[0], 1e-6) << c.szName;
    EXPECT_NEAR(hit.m_vPt.m_fY, c.p[1], 1e-6) << c.szName;
    EXPECT_NEAR(hit.m_vPt.m_fZ, c.p[2], 1e-6) << c.szName;
  }
}

TEST(QvPolyMeshPick, TheHitNormalInterpolatesTheCornerNormals) {
  const auto spCube = Cube();
  QvRay ray(0.0, 0.0, 10.0, 0.0, 0.0, -1.0);
  QvIsectPt hit;
  hit.Reset();
  ASSERT_EQ(spCube->Intersect_nFaces(&ray, &hit), 2);
  // Halfway between two opposite corners of the top face, whose normals point into the cube.
  EXPECT_NEAR(hit.m_vNormal.m_fX, 0.0, 1e-6);
  EXPECT_NEAR(hit.m_vNormal.m_fY, 0.0, 1e-6);
  EXPECT_NEAR(hit.m_vNormal.m_fZ, -1.0 / std::sqrt(3.0), 1e-6);
}

TEST(QvPolyMeshPick, ANearerRecordKeepsItsHitButTheFacesAreStillCounted) {
  const auto spCube = Cube();
  QvRay ray(0.0, 0.0, 10.0, 0.0, 0.0, -1.0);
  QvIsectPt hit;
  hit.Reset();
  hit.m_fT = 9.5;  // a hit between the two faces
  EXPECT_EQ(spCube->Intersect_nFaces(&ray, &hit), 2);
  EXPECT_NEAR(hit.m_fT, 9.0, 1e-9);
  hit.m_fT = 8.0;  // nearer than the box: the mesh is not examined
  EXPECT_EQ(spCube->Intersect_nFaces(&ray, &hit), 0);
  EXPECT_EQ(hit.m_fT, 8.0);
}

TEST(QvPolyMeshPick, SmoothNormalsTiltedOffTheFaceDoNotMoveItsPlane) {
  // One quad of the plane z = 0 whose first corner's normal leans 45° (a smoothed edge): the plane
  // through that corner with that normal would place the hit off the face.
  const auto spQuad = boost::make_shared<QvPolyMesh>();
  spQuad->AddQuad(-1.0, -1.0, 1.0, 1.0, 0.0);
  const double s = 1.0 / std::sqrt(2.0);
  ASSERT_TRUE(spQuad->Set_vNormal(1, QvVector4f(s, 0.0, s, 0.0)));
  QvRay ray(0.5, 0.5, 5.0, 0.0, 0.0, -1.0);
  QvIsectPt hit;
  hit.Reset();
  ASSERT_EQ(spQuad->Intersect_nFaces(&ray, &hit), 1);
  EXPECT_NEAR(hit.m_fT, 5.0, 1e-9);
  EXPECT_NEAR(hit.m_vPt.m_fZ, 0.0, 1e-9);
  EXPECT_GT(hit.m_vNormal.m_fX, 0.0) << "the recorded normal still follows the corners";
}

TEST(QvPolyMeshPick, FaceRecordsCarryCornersAndNormalsByTheNormalKind) {
  const auto spCube = Cube();
  QvPolygon polygon;
  ASSERT_TRUE(spCube->GetPolygon(&polygon, 2));
  EXPECT_EQ(polygon.m_ePolygon, QV_POLYGON_QUADS);
  // Face 2 is (5, 4, 7, 6): corner 0 is vertex 5, (1, -1, 1).
  EXPECT_EQ(polygon.m_fVertices[0], 1.0f);
  EXPECT_EQ(polygon.m_fVertices[1], -1.0f);
  EXPECT_EQ(polygon.m_fVertices[2], 1.0f);
  EXPECT_NEAR(polygon.m_fNormals[0], -1.0 / std::sqrt(3.0), 1e-6);
  QvPolygon untouched;
  untouched.m_fVertices[0] = 7.0f;
  EXPECT_FALSE(spCube->GetPolygon(&untouched, 0));
  EXPECT_FALSE(spCube->GetPolygon(&untouched, 7));
  EXPECT_EQ(untouched.m_fVertices[0], 7.0f);

  QvPolyMesh faceNormals(QV_POLYGON_TRIANGLES, QV_NORMAL_FACE, 3, 1, false, false);
  const unsigned long a[3] = {0, 1, 2};
  ASSERT_TRUE(faceNormals.Set_ulFace(1, a));
  faceNormals.Set_vVertex(1.0, 0.0, 0.0, 2);
  faceNormals.Set_vVertex(0.0, 1.0, 0.0, 3);
  ASSERT_TRUE(faceNormals.Set_vNormal(1, QvVector4f(0.0, 0.0, 1.0, 0.0)));
  QvPolygon triangle;
  ASSERT_TRUE(faceNormals.GetPolygon(&triangle, 1));
  EXPECT_EQ(triangle.m_ePolygon, QV_POLYGON_TRIANGLES);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(triangle.m_fNormals[k * 3 + 2], 1.0f) << "corner " << k;
}

class QvPolyMeshPickGL : public QvGLTest {};

TEST_F(QvPolyMeshPickGL, TheHitFaceIsDrawnWhite) {
  glMatrixMode(GL_PROJECTION);
  glOrtho(-2, 2, -2, 2, -10, 10);
  glMatrixMode(GL_MODELVIEW);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  const auto spCube = Cube();
  QvScopedValue<int> face(QvPolyMesh::m_zisel_face, 0);
  // The ray of a pick at the frame's centre, down the view.
  QvRay ray(0.0, 0.0, 10.0, 0.0, 0.0, -1.0);
  QvIsectPt hit;
  hit.Reset();
  ASSERT_TRUE(spCube->Intersect(&ray, &hit, false, false));
  ASSERT_EQ(QvPolyMesh::m_zisel_face, 1);
  for (const int ziFace : {1, 6}) {
    QvScopedValue<int> selected(QvPolyMesh::m_zisel_face, ziFace);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ASSERT_TRUE(spCube->DrawSelectedFace_GL(QV_GEODRAWMODE_SHADED));
    unsigned char c[4] = {};
    ReadPixel(kWidth / 2, kHeight / 2, c);
    if (ziFace == 1) {
      EXPECT_EQ(c[0], 255);
      EXPECT_EQ(c[1], 255);
      EXPECT_EQ(c[2], 255);
      // The face ends at the cube's side, half the frame across.
      ReadPixel(kWidth / 8, kHeight / 2, c);
      EXPECT_EQ(c[0], 0);
    } else {
      EXPECT_EQ(c[0], 0) << "no face of the mesh: nothing drawn";
    }
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
