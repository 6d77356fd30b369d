// Polygon meshes edited as sets of points: vertex deletion with the faces that use them (and the
// topology that remains, by V - E + F), the deletions by sphere and by half, control points through
// a matrix, coincident moves and snapping in the window.
#include "geometry/GGEO_POLYMESH.h"

#include "basics/QvScopedValue.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <utility>
#include <vector>

namespace {

std::vector<std::array<unsigned long, 4>> Faces(const QvPolyMesh& m) {
  std::vector<std::array<unsigned long, 4>> v;
  for (int f = 1; f <= m.Get_nFaces(); ++f) {
    std::array<unsigned long, 4> a{};
    EXPECT_TRUE(m.Get_ulFace(f, a.data()));
    v.push_back(a);
  }
  return v;
}

// V - E + F over the stored faces.
int EulerCharacteristic(const QvPolyMesh& m) {
  const int n = m.Get_ePolygon() == QV_POLYGON_QUADS ? 4 : 3;
  std::set<std::pair<unsigned long, unsigned long>> setEdges;
  for (const auto& a : Faces(m))
    for (int k = 0; k < n; ++k) setEdges.insert(std::minmax(a[k], a[(k + 1) % n]));
  return m.Get_nVertices() - static_cast<int>(setEdges.size()) + m.Get_nFaces();
}

QvVector4f Vertex(QvPolyMesh& m, int i) {
  QvVector4f v;
  m.Get_vVertex(&v, i, 0, static_cast<qvPtDomain>(0));
  return v;
}

}  // namespace

TEST(QvPolyMeshEdit, DeletingAVertexTakesItsFacesAndRenumbersTheRest) {
  QvPolyMesh cube;
  ASSERT_TRUE(cube.Gen_Cube(1.0, false));
  EXPECT_EQ(EulerCharacteristic(cube), 2);
  cube.Set_bSelectedVertex(true, 7);  // vertex 6, (1, 1, 1)
  ASSERT_TRUE(cube.DeleteSelectedVertices(true));
  EXPECT_EQ(cube.Get_nVertices(), 7);
  EXPECT_EQ(Faces(cube), (std::vector<std::array<unsigned long, 4>>{{0, 1, 2, 3}, {3, 6, 4, 0}, {5, 1, 0, 4}}));
  // Former vertex 7 is vertex 6 now; nothing is left selected.
  EXPECT_EQ(Vertex(cube, 7).m_fX, -1.0);
  EXPECT_EQ(Vertex(cube, 7).m_fZ, 1.0);
  for (int i = 1; i <= 7; ++i) EXPECT_FALSE(cube.Get_bSelectedVertex(i));
  // A cube less one corner is a disk.
  EXPECT_EQ(EulerCharacteristic(cube), 1);

  // Every face of an octahedron uses one of its poles (vertices 5 and 6): without both nothing is left.
  QvPolyMesh octahedron;
  ASSERT_TRUE(octahedron.Gen_Octahedron(1.0, false));
  octahedron.Set_bSelectedVertex(true, 5);
  octahedron.Set_bSelectedVertex(true, 6);
  EXPECT_FALSE(octahedron.DeleteSelectedVertices(false)) << "every face uses a pole: none would be left";
  octahedron.ResetSelectedFlag(false);
  octahedron.Set_bSelectedVertex(true, 5);
  ASSERT_TRUE(octahedron.DeleteSelectedVertices(false));
  EXPECT_EQ(EulerCharacteristic(octahedron), 1) << "one pole gone: a disk";
}

TEST(QvPolyMeshEdit, EveryVertexSelectedChangesNothing) {
  QvPolyMesh cube;
  ASSERT_TRUE(cube.Gen_Cube(1.0, false));
  cube.ResetSelectedFlag(true);
  EXPECT_FALSE(cube.DeleteSelectedVertices(true));
  EXPECT_EQ(cube.Get_nVertices(), 8);
  EXPECT_EQ(cube.Get_nFaces(), 6);
  EXPECT_TRUE(cube.Get_bSelectedVertex(1)) << "the selection stays too";
}

TEST(QvPolyMeshEdit, HalfAndSphereDeletionsAreStrict) {
  QvPolyMesh octahedron;
  ASSERT_TRUE(octahedron.Gen_Octahedron(1.0, false));
  ASSERT_TRUE(octahedron.DeleteHalf(true, false, true));
  EXPECT_EQ(octahedron.Get_nVertices(), 5) << "(1, 0, 0) goes; (0, ±1, 0) at x = 0 stay";
  EXPECT_EQ(Faces(octahedron),
            (std::vector<std::array<unsigned long, 4>>{{3, 0, 1, 0}, {3, 1, 2, 0}, {4, 1, 0, 0}, {4, 2, 1, 0}}));
  for (int i = 1; i <= 5; ++i) EXPECT_LE(Vertex(octahedron, i).m_fX, 0.0);

  // About (1, 0, 1): (1, 0, 0) and (0, 0, 1) lie at 1; on the sphere they stay, inside they go.
  for (const auto& [fRadius, nLeft] : {std::pair<double, int>{1.0, 6}, {1.5, 4}}) {
    QvPolyMesh m;
    ASSERT_TRUE(m.Gen_Octahedron(1.0, false));
    ASSERT_TRUE(m.DeleteInsideSphere(1.0, 0.0, 1.0, fRadius, false, false) || nLeft == 6) << fRadius;
    EXPECT_EQ(m.Get_nVertices(), nLeft) << fRadius;
  }
}

TEST(QvPolyMeshEdit, ColoursAndTextureCoordinatesOfKeptVerticesSurvive) {
  QvPolyMesh m(QV_POLYGON_QUADS, QV_NORMAL_VERTEX, 6, 2, true, true);
  const unsigned long a0[4] = {0, 1, 4, 3}, a1[4] = {1, 2, 5, 4};
  ASSERT_TRUE(m.Set_ulFace(1, a0));
  ASSERT_TRUE(m.Set_ulFace(2, a1));
  for (int i = 1; i <= 6; ++i) {
    m.Set_vVertex((i - 1) % 3, (i - 1) / 3, 0.0, i);
    const double rgba[4] = {0.1 * i, 0.0, 0.0, 1.0};
    ASSERT_TRUE(m.Set_cColor(i, rgba));
    ASSERT_TRUE(m.Set_fTexCoords(i, 0.5 * i, 1.0));
  }
  m.Set_bSelectedVertex(true, 1);
  ASSERT_TRUE(m.DeleteSelectedVertices(false));
  ASSERT_EQ(m.Get_nVertices(), 5);
  ASSERT_EQ(m.Get_nFaces(), 1);
  EXPECT_EQ(Faces(m)[0], (std::array<unsigned long, 4>{0, 1, 4, 3}));
  // The last face stayed; old vertex 2 is the first now.
  double u = 0.0, v = 0.0;
  ASSERT_TRUE(m.Get_fTexCoords(1, &u, &v));
  EXPECT_DOUBLE_EQ(u, 1.0);
  EXPECT_NEAR(m.Get_kColor(5).m_fR, 0.6, 1e-6);
}

TEST(QvPolyMeshEdit, ControlPointsGoOutThroughTheMatrixAndComeBack) {
  QvScopedValue<int> count(QvItem::m_systemInfo.m_nCtlCount, 0);
  QvPolyMesh cube;
  ASSERT_TRUE(cube.Gen_Cube(1.0, false));
  QvVector4f vShift(10.0, 0.0, 0.0);
  QvMatrix4f m(&vShift, QV_TRANSFORM_TRANSLATION);
  std::vector<QvVector4f> v(8);
  cube.Collect(v.data(), &m);
  EXPECT_EQ(QvItem::m_systemInfo.m_nCtlCount, 8);
  EXPECT_EQ(v[6].m_fX, 11.0);
  EXPECT_EQ(cube.Get_mContext().MultVec(&v[0]).m_fX, v[0].m_fX + 10.0) << "the matrix is the item's context";
  QvMatrix4f mBack = m.GetInverse();
  QvVector4f p(12.0, 2.0, 2.0);
  cube.Restore(7, 0, &p, &mBack);
  EXPECT_EQ(Vertex(cube, 7).m_fX, 2.0);
  QvVector4f untouched(50.0, 50.0, 50.0);
  cube.Restore(9, 0, &untouched, nullptr);
  cube.Restore(0, 0, &untouched, nullptr);
  for (int i = 1; i <= 8; ++i) EXPECT_NE(Vertex(cube, i).m_fX, 50.0);
}

TEST(QvPolyMeshEdit, CoincidentMovesAreExact) {
  QvPolyMesh m(QV_POLYGON_QUADS, QV_NORMAL_VERTEX, 4, 1, false, false);
  m.Set_vVertex(0.1, 0.0, 0.0, 1);
  m.Set_vVertex(0.1, 0.0, 0.0, 3);
  QvVector4f vFrom(static_cast<float>(0.1), 0.0, 0.0), vTo(5.0, 5.0, 5.0);
  QvVector4f vExact(0.1, 0.0, 0.0);
  EXPECT_FALSE(m.MoveCoincidentCtl(&vExact, &vTo)) << "0.1 is not the stored single-precision value";
  EXPECT_EQ(m.Get_nMoveCoincidentCtl(vFrom, vTo), 2);
  EXPECT_EQ(Vertex(m, 1).m_fZ, 5.0);
  EXPECT_EQ(Vertex(m, 3).m_fZ, 5.0);
  EXPECT_EQ(Vertex(m, 2).m_fZ, 0.0);
}

TEST(QvPolyMeshEdit, SnappingTakesOnlyVerticesStrictlyInsideTheWindow) {
  // Identity pipeline: model coordinates are pixels.
  QvScopedValue<QvMatrix4f> global(QvItem::m_pipelineQV.m_mGlobal, QvMatrix4f());
  const auto sp = boost::make_shared<QvPolyMesh>(QV_POLYGON_QUADS, QV_NORMAL_VERTEX, 3, 1, false, false);
  sp->Set_vVertex(0.0, 50.0, 0.0, 1);    // on the window's edge x = 0
  sp->Set_vVertex(30.0, 30.0, 0.0, 2);
  sp->Set_vVertex(60.0, 60.0, 0.0, 3);
  QvVector4f vAt(55.0, 55.0, 0.0), vSnapped;
  double fBest = 1e9;
  boost::shared_ptr<QvItem> spItem;
  int zi = -1;
  ASSERT_TRUE(sp->GetSnappedPoint(&vAt, 0, 0, 100, 100, &fBest, &vSnapped, &spItem, &zi));
  EXPECT_EQ(zi, 2);
  EXPECT_EQ(spItem, sp);
  EXPECT_EQ(vSnapped.m_fX, 60.0);
  // The edge vertex is nearer but on the window's edge: not offered.
  QvVector4f vEdge(1.0, 50.0, 0.0);
  fBest = 1e9;
  ASSERT_TRUE(sp->GetSnappedPoint(&vEdge, 0, 0, 100, 100, &fBest, &vSnapped, &spItem, &zi));
  EXPECT_EQ(zi, 1);
  // A best distance already as near keeps the earlier candidate.
  EXPECT_FALSE(sp->GetSnappedPoint(&vEdge, 0, 0, 100, 100, &fBest, &vSnapped, &spItem, &zi));
}
