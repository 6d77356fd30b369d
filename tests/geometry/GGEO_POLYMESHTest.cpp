// Polygon meshes: the packed buffers and their bounded accessors, the corner check, allocation and
// copying, the vertex buffer set dropped whenever the buffers change, normals, box texture
// coordinates, the primitives checked against solid geometry (every edge in two faces, Euler's
// V - E + F = 2, normals of unit length towards the centre) and the gradient frame meshes.
#include "geometry/GGEO_POLYMESH.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <utility>

#include "geometry/GGEO_MODELER.h"
#include "support/QvHeadlessGL.h"

namespace {

// Vertex indexes passed to the accessors start at 1. The 9s are a marker: an accessor that writes
// nothing leaves them in place, where a zero could pass for a real position.
QvVector4f Vertex(QvPolyMesh& m, int i) {
  QvVector4f v(9, 9, 9);
  m.Get_vVertex(&v, i, 0, static_cast<qvPtDomain>(0));
  return v;
}

// The index counts vertices or faces, depending on the normal kind the mesh was allocated with.
QvVector4f Normal(const QvPolyMesh& m, int i) {
  QvVector4f v(9, 9, 9);
  m.Get_vNormal(i, &v);
  return v;
}

// The edges of the faces, by their two vertex indexes, with the number of faces that hold each;
// an edge whose ends coincide (a repeated corner) is no edge.
std::map<std::pair<unsigned long, unsigned long>, int> Edges(QvPolyMesh& m) {
  std::map<std::pair<unsigned long, unsigned long>, int> edges;
  // Triangles use three of the four corner slots, so the walk must wrap at n and not at 4.
  const int n = m.Get_ePolygon() == QV_POLYGON_QUADS ? 4 : 3;
  for (int f = 1; f <= m.Get_nFaces(); ++f) {
    unsigned long c[4];
    // This is EXPECT and not ASSERT because a fatal assertion returns without a value, which a
    // function returning a map cannot do.
    EXPECT_TRUE(m.Get_ulFace(f, c));
    for (int k = 0; k < n; ++k) {
      const unsigned long a = c[k], b = c[(k + 1) % n];
      // Stored corners count from 0 while Vertex counts from 1, hence the + 1. The length test
      // also drops edges between two different indexes at the same place, such as those at a
      // sphere's pole.
      if (a == b || (Vertex(m, int(a) + 1) - Vertex(m, int(b) + 1)).Get_fLength() < 1e-6) continue;
      // Ordering the pair makes 3-7 and 7-3 the same key, since neighbouring faces walk their
      // common edge in opposite directions.
      ++edges[{std::min(a, b), std::max(a, b)}];
    }
  }
  return edges;
}

TEST(QvPolyMesh, FacesArePacked32BitCornersThatMustNameVertices) {
  QvPolyMesh m;
  ASSERT_TRUE(m.AllocDataBuffers(QV_POLYGON_QUADS, QV_NORMAL_VERTEX, 4, 1, false, false));
  // The face accessors take unsigned long, which is 64 bits wide on many platforms, so the stored
  // width is pinned at compile time. The operand of sizeof is not evaluated.
  static_assert(sizeof(m.Get_vulFaces()[0]) == 4, "GL_UNSIGNED_INT reads 32-bit corners");
  const unsigned long ok[4] = {0, 1, 2, 3};
  EXPECT_TRUE(m.Set_ulFace(1, ok));
  // A corner at or beyond the vertex count would let GL read past the arrays: refused whole.
  for (const unsigned long bad : {4ul, 5ul, 0xFFFFFFFFul, 0x100000000ul}) {
    // Where unsigned long has 64 bits, 0x100000000 would become 0, a valid corner, if it were
    // narrowed first; the check must therefore see the full value.
    const unsigned long a[4] = {3, 2, bad, 0};
    EXPECT_FALSE(m.Set_ulFace(1, a)) << bad;
  }
  unsigned long got[4] = {};
  ASSERT_TRUE(m.Get_ulFace(1, got));
  // Corner 2 still holds the 2 of the accepted face, so none of the refused values reached it.
  EXPECT_EQ(got[2], 2ul);
  // Faces count from 1 as well: with a single face, 0 and 2 are the nearest indexes outside.
  EXPECT_FALSE(m.Set_ulFace(0, ok));
  EXPECT_FALSE(m.Set_ulFace(2, ok));
  EXPECT_FALSE(m.Get_ulFace(2, got));
}

TEST(QvPolyMesh, AccessorsIgnoreIndexesOutsideTheirBuffers) {
  QvPolyMesh m;
  // Colours and texture coordinates are both allocated, so the refusals below come from the index
  // and not from a missing buffer. With three vertices, 0 and 4 lie just outside 1..3.
  ASSERT_TRUE(m.AllocDataBuffers(QV_POLYGON_TRIANGLES, QV_NORMAL_VERTEX, 3, 1, true, true));
  for (const int i : {0, 4}) {
    m.Set_vVertex(1.0, 2.0, 3.0, static_cast<unsigned long>(i));
    const double rgba[4] = {1, 1, 1, 1};
    EXPECT_FALSE(m.Set_cColor(i, rgba));
    EXPECT_EQ(m.Get_kColor(i).m_fA, 0.0);
    EXPECT_FALSE(m.Set_fTexCoords(i, 1, 1));
    EXPECT_EQ(m.Get_eTexStringed(i), 0);
    EXPECT_FALSE(m.Get_bSelectedVertex(static_cast<unsigned long>(i)));
    // A getter given a bad index leaves its outputs alone, so callers must initialise them; x
    // keeps its 7.
    double x = 7;
    m.Get_vVertex(&x, &x, &x, static_cast<unsigned long>(i));
    EXPECT_EQ(x, 7);
  }
  m.Set_vVertex(0.1, 2.0, 3.0, 3);
  const QvVector4f v = Vertex(m, 3);
  // 0.1 has no exact binary form, and its float and double roundings differ, so comparing with
  // plain 0.1 would fail.
  EXPECT_EQ(v.m_fX, static_cast<double>(0.1f)) << "stored in single precision";
  EXPECT_EQ(v.m_fW, 1.0);
  // Per-face normals count by faces, even beyond the vertices.
  QvPolyMesh f;
  // Three vertices but five faces: normal 5 is valid only because the normal buffer is sized by
  // faces here, and 6 is the first one past it.
  ASSERT_TRUE(f.AllocDataBuffers(QV_POLYGON_TRIANGLES, QV_NORMAL_FACE, 3, 5, false, false));
  EXPECT_TRUE(f.Set_vNormal(5, QvVector4f(0, 0, 1)));
  EXPECT_FALSE(f.Set_vNormal(6, QvVector4f(0, 0, 1)));
}

TEST(QvPolyMesh, AllocationKeepsWhatItIsToldToAndRefusesEmptyMeshes) {
  QvPolyMesh m;
  ASSERT_TRUE(m.AllocDataBuffers(QV_POLYGON_QUADS, QV_NORMAL_VERTEX, 4, 1, true, false));
  const double red[4] = {1, 0, 0, 1};
  m.Set_cColor(2, red);
  m.Set_vVertex(1, 1, 1, 2);
  // The counts are the same as before and colours are not requested. That leaves the colour buffer
  // as it was instead of freeing it, while positions are cleared all the same.
  ASSERT_TRUE(m.AllocDataBuffers(QV_POLYGON_QUADS, QV_NORMAL_VERTEX, 4, 1, false, false));
  EXPECT_EQ(m.Get_kColor(2).m_fR, 1.0) << "colours kept when not asked for";
  EXPECT_EQ(Vertex(m, 2).m_fX, 0.0) << "positions back to 0";
  // The constructor accepts zero faces and keeps its four vertices, whereas Init below refuses the
  // same counts.
  QvPolyMesh none(QV_POLYGON_QUADS, QV_NORMAL_VERTEX, 4, 0, false, false);
  EXPECT_EQ(none.Get_nVertices(), 4);
  EXPECT_TRUE(none.Get_vulFaces().empty());
  QvPolyMesh i;
  EXPECT_FALSE(i.Init(QV_COLORINDEX_RED, QV_POLYGON_QUADS, QV_NORMAL_VERTEX, 4, 0, false, false, false, false, 0));
  EXPECT_FALSE(i.Init(QV_COLORINDEX_RED, QV_POLYGON_QUADS, QV_NORMAL_VERTEX, -1, 1, false, false, false, false, 0));
  // 1 << 21 is 2,097,152 vertices, above the bound. The counts are checked before any are taken
  // over, so the mesh still reports 0 after three refusals.
  EXPECT_FALSE(i.Init(QV_COLORINDEX_RED, QV_POLYGON_QUADS, QV_NORMAL_VERTEX, 1 << 21, 1, false, false, false, false, 0));
  EXPECT_EQ(i.Get_nVertices(), 0) << "nothing sized beyond the bound";
}

TEST(QvPolyMesh, CopyingTakesTheBuffersAndExchangeKeepsTheNormalKind) {
  QvPolyMesh a;
  ASSERT_TRUE(a.Gen_Cube(1.0, false));
  QvPolyMesh b;
  ASSERT_TRUE(b.AllocDataBuffers(QV_POLYGON_TRIANGLES, QV_NORMAL_FACE, 3, 1, true, false));
  // The destination had colours and the cube has none; the copy takes over that absence too, so no
  // old colour buffer is left beside eight new vertices.
  b.CopyDataBuffers(a, true);
  EXPECT_EQ(b.Get_nVertices(), 8);
  EXPECT_FALSE(b.Get_bColors()) << "the source has none";
  QvPolyMesh c;
  ASSERT_TRUE(c.AllocDataBuffers(QV_POLYGON_TRIANGLES, QV_NORMAL_FACE, 3, 1, false, false));
  // Face count and polygon kind come from the cube, but c keeps its own per-face normal kind. The
  // cube still has its six faces afterwards, as the copy assigned to d below shows.
  EXPECT_TRUE(c.ExchangeDataBuffers(a));
  EXPECT_EQ(c.Get_nFaces(), 6);
  EXPECT_EQ(c.Get_ePolygon(), QV_POLYGON_QUADS);
  EXPECT_EQ(c.Get_eNormal(), QV_NORMAL_FACE);
  QvPolyMesh d;
  // A null source is refused with false.
  EXPECT_FALSE(d.Assign(boost::shared_ptr<QvItem>()));
  EXPECT_TRUE(d.Assign(boost::make_shared<QvPolyMesh>(a)));
  EXPECT_EQ(d.Get_nFaces(), 6);
}

// Vertex buffer sets are GL objects, so this test runs on the GL fixture while the others need no
// context.
class QvPolyMeshGL : public QvGLTest {};

TEST_F(QvPolyMeshGL, TheVertexBufferSetIsDroppedWheneverTheBuffersChange) {
  QvPolyMesh m, other;
  ASSERT_TRUE(other.Gen_Octahedron(1.0, false));
  // Pairs a label for failure messages with one way of changing a mesh.
  struct Case {
    const char* szWhat;
    std::function<void(QvPolyMesh&)> fn;
  };
  const Case cases[] = {
      {"assignment", [&](QvPolyMesh& x) { x = other; }},
      {"exchange", [&](QvPolyMesh& x) { x.ExchangeDataBuffers(other); }},
      {"generator", [](QvPolyMesh& x) { x.Gen_Icosahedron(2.0, false); }},
      {"allocation", [](QvPolyMesh& x) { x.AllocDataBuffers(QV_POLYGON_QUADS, QV_NORMAL_VERTEX, 4, 1, false, false); }},
      {"transform", [](QvPolyMesh& x) {
         // Scaling alters neither counts nor indexes, yet the uploaded positions would be stale,
         // so the set has to go here too.
         QvMatrix4f s(2.0, 2.0, 2.0, QV_TRANSFORM_SCALE);
         x.Transform(&s);
       }},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh cube with a newly built set; without that, the set dropped by
    // the previous case would make the next one pass for nothing.
    ASSERT_TRUE(m.Gen_Cube(1.0, false));
    ASSERT_TRUE(m.Init_spGLVBO());
    EXPECT_TRUE(m.Get_bGLVBO());
    EXPECT_TRUE(m.Update_spGLVBO());
    c.fn(m);
    EXPECT_FALSE(m.Get_bGLVBO()) << c.szWhat;
    // Update does not rebuild a dropped set, it returns false; the caller has to run Init_spGLVBO
    // again.
    EXPECT_FALSE(m.Update_spGLVBO()) << c.szWhat;
  }
}

TEST(QvPolyMesh, NormalsOfAQuadFollowItsWindingAndTheFlip) {
  for (const bool bFlip : {false, true}) {
    QvPolyMesh m;
    // The flip is read when normals are computed, so it has to be set before UpdateNormals.
    m.m_bFlipNormals = bFlip;
    ASSERT_TRUE(m.AllocDataBuffers(QV_POLYGON_QUADS, QV_NORMAL_VERTEX, 4, 1, false, false));
    // Counter-clockwise seen from +z: the edges (1, 0) and (0, 1) have a cross product of +1 along
    // z, and the flip turns it into -1.
    const double p[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (unsigned long k = 0; k < 4; ++k) m.Set_vVertex(p[k][0], p[k][1], 0, k + 1);
    const unsigned long f[4] = {0, 1, 2, 3};
    m.Set_ulFace(1, f);
    m.UpdateNormals();
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(Normal(m, k).m_fZ, bFlip ? -1.0 : 1.0);
  }
  // Collinear first corners: the normal comes from the diagonals, which keep the quad's
  // counter-clockwise winding (as at a sphere's pole).
  QvPolyMesh c;
  ASSERT_TRUE(c.AllocDataBuffers(QV_POLYGON_QUADS, QV_NORMAL_FACE, 4, 1, false, false));
  // The edges from corner 0 to 1 and from 1 to 2 are both (1, 0), so their cross product is 0. The
  // diagonals (2, 0) and (0, 1) give +2 along z, which normalises to 1.
  const double q[4][2] = {{0, 0}, {1, 0}, {2, 0}, {1, 1}};
  for (unsigned long k = 0; k < 4; ++k) c.Set_vVertex(q[k][0], q[k][1], 0, k + 1);
  const unsigned long f[4] = {0, 1, 2, 3};
  c.Set_ulFace(1, f);
  c.UpdateNormals();
  EXPECT_EQ(Normal(c, 1).m_fZ, 1.0);
}

// Holds a generator with the counts it must store. Faces are counted as stored, so a pentagon made
// of two quads counts twice.
struct SolidCase {
  const char* szName;
  std::function<bool(QvPolyMesh&)> fnGen;
  int nVertices, nFaces;
  bool bEuler;  // V - E + F = 2 over the stored faces
};

TEST(QvPolyMesh, RegularSolidsAreClosedWithNormalsTowardsTheirCentre) {
  const SolidCase cases[] = {
      {"cube", [](QvPolyMesh& m) { return m.Gen_Cube(1.0, false); }, 8, 6, true},
      {"octahedron", [](QvPolyMesh& m) { return m.Gen_Octahedron(1.0, false); }, 6, 8, true},
      {"icosahedron", [](QvPolyMesh& m) { return m.Gen_Icosahedron(1.0, false); }, 12, 20, true},
      // Twelve pentagons, each two quads, one with a repeated corner.
      {"dodecahedron", [](QvPolyMesh& m) { return m.Gen_Dodecahedron(1.0, false); }, 20, 24, false},
  };
  for (const SolidCase& c : cases) {
    for (const bool bFlip : {false, true}) {
      QvPolyMesh m;
      // Set before generating, because the generators compute the normals themselves.
      m.m_bFlipNormals = bFlip;
      ASSERT_TRUE(c.fnGen(m)) << c.szName;
      EXPECT_EQ(m.Get_nVertices(), c.nVertices) << c.szName;
      EXPECT_EQ(m.Get_nFaces(), c.nFaces) << c.szName;
      const auto edges = Edges(m);
      // A count of 1 would be a hole in the surface, and 3 or more an extra face on the same edge.
      for (const auto& e : edges) EXPECT_EQ(e.second, 2) << c.szName << " edge " << e.first.first << "-" << e.first.second;
      if (c.bEuler) {
        // For the cube this is 8 - 12 + 6 = 2, for the icosahedron 12 - 30 + 20 = 2.
        EXPECT_EQ(c.nVertices - int(edges.size()) + c.nFaces, 2) << c.szName;
      }
      for (int i = 1; i <= m.Get_nVertices(); ++i) {
        const QvVector4f p = Vertex(m, i), n = Normal(m, i);
        EXPECT_NEAR(n.Get_fLength(), 1.0, 1e-6) << c.szName << " " << i;
        // With n of unit length this is the cosine between the normal and the outward direction.
        // Below -0.5 means within 60 degrees of pointing straight at the centre; the flipped case
        // is negated so that one bound serves both.
        const double fDir = n.DotProd(p) / p.Get_fLength();
        EXPECT_LT(bFlip ? -fDir : fDir, -0.5) << c.szName << " vertex " << i << " points away from the centre";
      }
    }
  }
  QvPolyMesh d;
  ASSERT_TRUE(d.Gen_Dodecahedron(1.0, false));
  // Cutting a pentagon into two stored faces adds one diagonal, shared by both halves, so it also
  // passes the two-faces test above: 30 + 12 = 42.
  EXPECT_EQ(Edges(d).size(), 30u + 12u) << "the 30 edges and one inner diagonal a pentagon";
  for (int i = 1; i <= 20; ++i) EXPECT_NEAR(Vertex(d, i).Get_fLength(), 1.0, 1e-6);
}

TEST(QvPolyMesh, CubeVertexSixNormal) {
  // A cube corner's normal has three components of equal size, and unit length makes each 1 /
  // sqrt(3), about 0.577.
  const double r = 1.0 / std::sqrt(3.0);
  for (const bool bFlip : {false, true}) {
    QvPolyMesh m;
    m.m_bFlipNormals = bFlip;
    ASSERT_TRUE(m.Gen_Cube(1.0, false));
    // Index 7 from 1 is vertex six from 0. Its unflipped normal is negative on all axes, so this
    // corner lies on the positive side of each.
    const QvVector4f n = Normal(m, 7);
    const double s = bFlip ? r : -r;
    EXPECT_NEAR(n.m_fX, s, 1e-6);
    EXPECT_NEAR(n.m_fY, s, 1e-6);
    EXPECT_NEAR(n.m_fZ, s, 1e-6);
  }
}

TEST(QvPolyMesh, SphereAndRectangle) {
  QvPolyMesh s;
  // Four by two cells need (4 + 1) * (2 + 1) = 15 vertices, as the seam column is stored twice,
  // and give 4 * 2 * 2 = 16 triangles.
  ASSERT_TRUE(s.Gen_Sphere(4, 2, 1.0f, QV_POLYGON_TRIANGLES, true));
  EXPECT_EQ(s.Get_nVertices(), 15);
  EXPECT_EQ(s.Get_nFaces(), 16);
  for (int j = 0; j <= 2; ++j) {
    // The last column repeats the first one exactly, not nearly, or the seam would open. The copy
    // exists so that the texture can end at u = 1 there instead of running back to 0.
    const QvVector4f a = Vertex(s, j + 1), b = Vertex(s, 4 * 3 + j + 1);
    EXPECT_EQ(a.m_fX, b.m_fX);
    EXPECT_EQ(a.m_fY, b.m_fY);
    EXPECT_EQ(a.m_fZ, b.m_fZ);
  }
  double u = 0, v = 0;
  ASSERT_TRUE(s.Get_fTexCoords(15, &u, &v));
  EXPECT_EQ(u, 1.0);
  EXPECT_EQ(v, 1.0);
  QvPolyMesh big;
  ASSERT_TRUE(big.Gen_Sphere(50, 50, 2.5f, QV_POLYGON_QUADS, false));
  // The tolerance allows for positions stored in single precision.
  for (int i = 1; i <= big.Get_nVertices(); ++i) ASSERT_NEAR(Vertex(big, i).Get_fLength(), 2.5, 1e-5) << i;

  QvPolyMesh r;
  // The first two arguments count vertices, not cells: 6 by 6 gives 36 vertices and 5 * 5 = 25
  // quads. The sizes 2 and 4 are centred on the origin, so x spans -1..1 and y spans -2..2.
  ASSERT_TRUE(r.Gen_Rectangle(6, 6, 2, 4, QV_AXISPLANE_XY));
  EXPECT_EQ(r.Get_nVertices(), 36);
  EXPECT_EQ(r.Get_nFaces(), 25);
  // The values come in pairs, the minimum and then the maximum of each axis.
  double b[6];
  r.UpdateBBox();
  r.Get_pbbox(QV_ITEMBBOX_OVERALL)->GetValues(b);
  // The box keeps its 0.001 margins.
  EXPECT_NEAR(b[0], -1.0, 0.002);
  EXPECT_NEAR(b[1], 1.0, 0.002);
  EXPECT_NEAR(b[2], -2.0, 0.002);
  EXPECT_NEAR(b[3], 2.0, 0.002);
  EXPECT_EQ(Vertex(r, 1).m_fX, -1.0);
  EXPECT_EQ(Vertex(r, 1).m_fY, -2.0);
  EXPECT_EQ(Vertex(r, 36).m_fY, 2.0);
  EXPECT_EQ(Vertex(r, 36).m_fX, 1.0) << "the last column sits on the edge";
  EXPECT_NEAR(Normal(r, 1).m_fZ, -1.0, 1e-9) << "X-Y grids face -z";
  QvPolyMesh one;
  // A single vertex along one side spans no cell, so the call fails.
  EXPECT_FALSE(one.Gen_Rectangle(1, 6, 2, 4, QV_AXISPLANE_XY));

  QvPolyMesh y;
  ASSERT_TRUE(y.Gen_Rectangle_RGBY(2, 2, QV_AXISPLANE_XY));
  EXPECT_EQ(Vertex(y, 4).m_fX, 1.0);
  EXPECT_EQ(Vertex(y, 4).m_fY, 1.0);
  EXPECT_EQ(y.Get_kColor(4).m_fR, 1.0);
  EXPECT_EQ(y.Get_kColor(4).m_fG, 0.0);

  QvVector4f c[4] = {QvVector4f(0, 0, 0), QvVector4f(3, 0, 0), QvVector4f(3, 3, 0), QvVector4f(0, 3, 0)};
  const boost::shared_ptr<QvPolyMesh> sp = QvPolyMesh::GenRectPlane(c);
  // The side of 3 is cut into three cells, so a row has four vertices and vertex 6 is the second
  // of the second row, at (1, 1). With this corner order the plane faces +z, unlike the grids
  // above.
  EXPECT_NEAR(Vertex(*sp, 6).m_fX, 1.0, 1e-6);
  EXPECT_NEAR(Vertex(*sp, 6).m_fY, 1.0, 1e-6);
  EXPECT_NEAR(Normal(*sp, 6).m_fZ, 1.0, 1e-6);
}

TEST(QvPolyMesh, BoxTextureCoordinatesSquareOrStretched) {
  QvPolyMesh m;
  ASSERT_TRUE(m.Gen_Rectangle(2, 2, 2, 1, QV_AXISPLANE_XY, QV_POLYGON_QUADS, true));
  // In a square box of side 2, y runs from -0.5 to 0.5 of a range -1..1: (-0.5 + 1) / 2 = 0.25 and
  // (0.5 + 1) / 2 = 0.75. Stretched to the rectangle, v would run from 0 to 1.
  m.GenBBoxTexCoords(QV_AXISPLANE_XY, 1.0f, 1, 1);
  double u = 0, v = 0;
  ASSERT_TRUE(m.Get_fTexCoords(1, &u, &v));
  EXPECT_NEAR(u, 0.0, 0.01);
  EXPECT_NEAR(v, 0.25, 0.01) << "square mode: the box is 2 by 2";
  ASSERT_TRUE(m.Get_fTexCoords(4, &u, &v));
  EXPECT_NEAR(u, 1.0, 0.01);
  EXPECT_NEAR(v, 0.75, 0.01);
}

// The majority rule of mixed texture classes, by hand: each face on vertices of its own, vertex
// i at (10 i + 1, 10 i + 2); the class each corner ends with and the corner whose coordinates
// the changed corners take (0-based).
TEST(QvPolyMesh, MixedTextureClassesTakeTheFacesMajority) {
  const struct {
    std::vector<int> vIn, vOut;
    int iSource;
  } kQuads[] = {
      {{1, 1, 2, 2}, {1, 1, 1, 1}, 0},  // two against two: the lower class
      {{0, 2, 2, 1}, {2, 2, 2, 2}, 1},  // the majority, its first corner's coordinates
      {{2, 1, 2, 1}, {1, 1, 1, 1}, 1},
      {{1, 0, 1, 0}, {0, 0, 0, 0}, 1},
      {{2, 0, 1, 2}, {2, 2, 2, 2}, 0},
      {{0, 0, 0, 0}, {0, 0, 0, 0}, -1},  // not mixed: unchanged
  };
  const struct {
    std::vector<int> vIn, vOut;
    int iSource;
  } kTriangles[] = {
      {{0, 1, 1}, {1, 1, 1}, 1},
      {{2, 1, 0}, {0, 0, 0}, 2},  // one each: class 0
      {{2, 2, 2}, {2, 2, 2}, -1},
  };
  // Builds a mesh of one face, runs the fix and compares every corner. A fatal assertion in here
  // leaves only the lambda, so the remaining cases still run.
  const auto check = [](qvPolygon e, const std::vector<int>& vIn, const std::vector<int>& vOut, int iSource) {
    const unsigned n = static_cast<unsigned>(vIn.size());
    QvPolyMesh m(e, QV_NORMAL_VERTEX, n, 1, false, true);
    const unsigned long aulFace[4] = {0, 1, 2, 3};
    ASSERT_TRUE(m.Set_ulFace(1, aulFace));
    for (unsigned i = 0; i < n; ++i) {
      ASSERT_TRUE(m.Set_fTexCoords(static_cast<int>(i + 1), 10 * i + 1, 10 * i + 2));
      // Mind the argument order: the class comes first and the index second, the reverse of
      // Set_fTexCoords.
      ASSERT_TRUE(m.Set_eTexStringed(vIn[i], static_cast<int>(i + 1)));
    }
    m.FixTexStringedFaces();
    for (unsigned i = 0; i < n; ++i) {
      SCOPED_TRACE(testing::Message() << "corner " << i);
      EXPECT_EQ(m.Get_eTexStringed(static_cast<int>(i + 1)), vOut[i]);
      double u = 0, v = 0;
      ASSERT_TRUE(m.Get_fTexCoords(static_cast<int>(i + 1), &u, &v));
      // A corner whose class already fits keeps its own coordinates. For {0, 2, 2, 1} corners 0
      // and 3 change and read u = 11 from corner 1, while corner 2 keeps 21. The -1 of unmixed
      // faces is never used, since no corner there changes.
      const unsigned src = vIn[i] == vOut[i] ? i : static_cast<unsigned>(iSource);
      EXPECT_EQ(u, 10 * src + 1);
      EXPECT_EQ(v, 10 * src + 2);
    }
  };
  for (const auto& c : kQuads) check(QV_POLYGON_QUADS, c.vIn, c.vOut, c.iSource);
  for (const auto& c : kTriangles) check(QV_POLYGON_TRIANGLES, c.vIn, c.vOut, c.iSource);

  // Face by face: the second triangle sees the class its shared vertex took in the first. Had
  // vertex 2 kept class 2, the second face's majority would be 2 and vertex 4 would change.
  QvPolyMesh m(QV_POLYGON_TRIANGLES, QV_NORMAL_VERTEX, 5, 2, false, true);
  // Vertex 2 is the last corner of the first triangle and the first corner of the second, so the
  // result depends on the order of the faces.
  const unsigned long aulFaces[2][3] = {{0, 1, 2}, {2, 3, 4}};
  ASSERT_TRUE(m.Set_ulFace(1, aulFaces[0]));
  ASSERT_TRUE(m.Set_ulFace(2, aulFaces[1]));
  const int aeIn[5] = {1, 1, 2, 2, 1};
  for (int i = 1; i <= 5; ++i) {
    ASSERT_TRUE(m.Set_fTexCoords(i, 10 * i, 0));
    ASSERT_TRUE(m.Set_eTexStringed(aeIn[i - 1], i));
  }
  m.FixTexStringedFaces();
  const int aeOut[5] = {1, 1, 1, 1, 1};
  // First face: classes 1, 1, 2 give 1, and vertex 2 takes u = 10 from vertex 0. Second face:
  // classes are now 1, 2, 1, so vertex 3 takes vertex 2's new u, 10 and not 30.
  const double afU[5] = {10, 20, 10, 10, 50};
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(m.Get_eTexStringed(i), aeOut[i - 1]) << i;
    double u = 0, v = 0;
    ASSERT_TRUE(m.Get_fTexCoords(i, &u, &v));
    EXPECT_EQ(u, afU[i - 1]) << i;
  }

  // A mesh without texture coordinates is not touched.
  QvPolyMesh plain(QV_POLYGON_TRIANGLES, QV_NORMAL_VERTEX, 3, 1, false, false);
  ASSERT_TRUE(plain.Set_ulFace(1, aulFaces[0]));
  plain.FixTexStringedFaces();
  EXPECT_FALSE(plain.Get_bTexCoords());
}

TEST(QvPolyMesh, GradientFrameMeshes) {
  QvVector4f c[4] = {QvVector4f(-1, -1, 0), QvVector4f(-1, 1, 0), QvVector4f(1, 1, 0), QvVector4f(1, -1, 0)};
  QvPolyMesh m;
  ASSERT_TRUE(m.Gen_Rectangle_GRADIENT(QV_DRAWINGFILL_SOLID, QV_FRAMEMESH_0, c, 2, 2, nullptr));
  EXPECT_EQ(m.Get_nVertices(), 4);
  ASSERT_EQ(m.Get_nFaces(), 1);
  unsigned long f[4];
  ASSERT_TRUE(m.Get_ulFace(1, f));
  // The grid's second row starts at index 2, so 0, 2, 3, 1 walks round the rim; 0, 1, 2, 3 would
  // cross itself.
  EXPECT_EQ(std::vector<unsigned long>(f, f + 4), (std::vector<unsigned long>{0, 2, 3, 1}));
  for (int i = 1; i <= 4; ++i) {
    const QvColorRgba k = m.Get_kColor(i);
    EXPECT_EQ(k.m_fR, 0.5);
    EXPECT_EQ(k.m_fG, 0.5);
    // 0.5 is exact in single precision but 0.8 is not, so the expected value is rounded through
    // float first.
    EXPECT_EQ(k.m_fB, static_cast<double>(0.8f));
    EXPECT_EQ(k.m_fA, 1.0);
  }
  QvPolyMesh small;
  EXPECT_FALSE(small.Gen_Rectangle_GRADIENT(QV_DRAWINGFILL_SOLID, QV_FRAMEMESH_0, c, 1, 2, nullptr));

  // The linear gradient of the defaults runs along t, from the first stop to the last.
  QvPolyMesh g;
  // With 8 by 8 vertices, 1 and 64 are opposite corners and so the two ends of the gradient.
  ASSERT_TRUE(g.Gen_Rectangle_GRADIENT(QV_DRAWINGFILL_LINEAR_GRADIENT, QV_FRAMEMESH_0, c, 8, 8, nullptr));
  double u = 0, t0 = 0, t1 = 0;
  g.Get_fTexCoords(1, &u, &t0);
  g.Get_fTexCoords(64, &u, &t1);
  EXPECT_LT(t0, t1);
  EXPECT_NEAR(g.Get_kColor(1).m_fR, 0.9, 0.01);
  EXPECT_NEAR(g.Get_kColor(64).m_fR, 0.1, 0.01);
  // The vignette: transparent at the centre, dark at the rim.
  QvPolyMesh vg;
  ASSERT_TRUE(vg.Gen_Rectangle_GRADIENT(QV_DRAWINGFILL_RADIAL_GRADIENT, QV_FRAMEMESH_1, c, 9, 9, nullptr));
  // The odd grid puts a vertex right in the middle: row 4, column 4 from 0 is 4 * 9 + 4 = 40,
  // which is vertex 41. An even grid would have none there.
  EXPECT_NEAR(vg.Get_kColor(41).m_fA, 0.0, 0.01);
  EXPECT_GT(vg.Get_kColor(1).m_fA, 0.5);
  // Image fills are white, for the texture to show its own colours.
  ASSERT_TRUE(vg.UpdateGradientColors(QV_DRAWINGFILL_IMAGE, QV_FRAMEMESH_0, nullptr));
  // The mesh is recoloured in place, without being generated again and under another frame kind
  // than it was made with.
  EXPECT_EQ(vg.Get_kColor(1).m_fR, 1.0);
  // A mesh that is no frame mesh (its grid counts do not match) is refused.
  QvPolyMesh cube;
  cube.Gen_Cube(1, false);
  EXPECT_FALSE(cube.UpdateGradientColors(QV_DRAWINGFILL_SOLID, QV_FRAMEMESH_0, nullptr));
}

TEST(QvPolyMesh, TheModellerMakesGradientMeshesOfTheServedShapesOnly) {
  const boost::shared_ptr<QvGeoModeler> sp = QvGeoModeler::Get_spGeoModeler();
  QvVector4f c[4] = {QvVector4f(-1, -0.5, 0), QvVector4f(-1, 0.5, 0), QvVector4f(1, 0.5, 0), QvVector4f(1, -0.5, 0)};
  const boost::shared_ptr<QvPolyMesh> spMesh = boost::dynamic_pointer_cast<QvPolyMesh>(sp->GenGradientMesh(
      QV_DRAWINGSHAPE_RECTANGLE, QV_DRAWINGFILL_LINEAR_GRADIENT, QV_FRAMEMESH_0, c, 0.04, 0.0, 64, 64,
      {}, false, {}));
  // The modeller returns a more general pointer; the cast gives null both for a refused shape and
  // for a result that is no polygon mesh.
  ASSERT_TRUE(spMesh);
  EXPECT_EQ(spMesh->Get_nVertices(), 64 * 64);
  EXPECT_TRUE(spMesh->Get_bGradientMesh());
  // Only the shape differs from the call above, so the empty result is due to the shape alone.
  EXPECT_FALSE(sp->GenGradientMesh(QV_DRAWINGSHAPE_ROUND_SLAB, QV_DRAWINGFILL_LINEAR_GRADIENT,
                                   QV_FRAMEMESH_0, c, 0.04, 0.0, 64, 64, {}, false, {}));
}

}  // namespace
