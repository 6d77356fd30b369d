// Catmull-Clark subdivision of quad meshes against the published rules computed apart from the
// program, in exact fractions (tests/geometry/catmull_clark_reference.py wrote
// tests/geometry/data/catmull_clark.txt): a closed cube, a single quad and an open grid with a
// raised centre, one and two levels, every output point and quad. Then the limit position, which
// subdividing must leave where it is, the meshes refused, and the data following the mesh.
#include "geometry/GGEO_SUBDIVDATA.h"

#include "geometry/GGEO_POLYMESH.h"
#include "support/QvHeadlessGL.h"

#include <GL/gl.h>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

struct Mesh {
  std::vector<std::array<double, 3>> vPoints;
  std::vector<std::array<unsigned long, 4>> vQuads;
};

struct Case {
  std::string szName;
  Mesh input;
  std::map<int, Mesh> levels;
};

void ReadMesh(std::istream& in, std::size_t nPoints, std::size_t nQuads, Mesh* p) {
  p->vPoints.resize(nPoints);
  p->vQuads.resize(nQuads);
  for (auto& v : p->vPoints) in >> v[0] >> v[1] >> v[2];
  for (auto& q : p->vQuads) in >> q[0] >> q[1] >> q[2] >> q[3];
}

std::vector<Case> ReadCases() {
  std::ifstream in("tests/geometry/data/catmull_clark.txt");
  std::vector<Case> v;
  std::string szWord;
  while (in >> szWord) {
    if (szWord == "mesh") {
      Case c;
      std::size_t n = 0, f = 0;
      in >> c.szName >> n >> f;
      ReadMesh(in, n, f, &c.input);
      v.push_back(c);
    } else if (szWord == "level" && !v.empty()) {
      int iLevel = 0;
      std::size_t n = 0, f = 0;
      in >> iLevel >> n >> f;
      ReadMesh(in, n, f, &v.back().levels[iLevel]);
    }
  }
  return v;
}

boost::shared_ptr<QvPolyMesh> MakeMesh(const Mesh& m, bool bColors = false) {
  const auto sp = boost::make_shared<QvPolyMesh>(QV_POLYGON_QUADS, QV_NORMAL_VERTEX, m.vPoints.size(), m.vQuads.size(),
                                                 bColors, false);
  for (std::size_t i = 0; i < m.vPoints.size(); ++i)
    sp->Set_vVertex(m.vPoints[i][0], m.vPoints[i][1], m.vPoints[i][2], i + 1);
  for (std::size_t f = 0; f < m.vQuads.size(); ++f) EXPECT_TRUE(sp->Set_ulFace(static_cast<int>(f + 1), m.vQuads[f].data()));
  return sp;
}

std::array<double, 3> Point(const QvSubdivSurfData& d, unsigned long i) {
  std::array<double, 3> a{};
  EXPECT_TRUE(d.Get_vVertex(&a[0], &a[1], &a[2], i));
  return a;
}

// The limit position of an interior vertex of valence n: (n²V + 4ΣVi + ΣDi)/(n(n + 5)), Vi its
// edge neighbours and Di the far corners of its quads.
std::array<double, 3> LimitOf(const QvSubdivSurfData& d, unsigned long zi) {
  std::set<unsigned long> setNeighbours;
  std::vector<unsigned long> vFar;
  for (unsigned long q = 1; q <= d.Get_nQuads(); ++q) {
    unsigned long a[4];
    d.Get_ulFace(a, q);
    for (int k = 0; k < 4; ++k) {
      if (a[k] != zi) continue;
      setNeighbours.insert(a[(k + 1) % 4]);
      setNeighbours.insert(a[(k + 3) % 4]);
      vFar.push_back(a[(k + 2) % 4]);
    }
  }
  const double n = static_cast<double>(vFar.size());
  EXPECT_EQ(setNeighbours.size(), vFar.size()) << "an interior vertex";
  std::array<double, 3> s = Point(d, zi + 1);
  for (double& c : s) c *= n * n;
  for (const unsigned long v : setNeighbours)
    for (int c = 0; c < 3; ++c) s[c] += 4.0 * Point(d, v + 1)[c];
  for (const unsigned long v : vFar)
    for (int c = 0; c < 3; ++c) s[c] += Point(d, v + 1)[c];
  for (double& c : s) c /= n * (n + 5.0);
  return s;
}

}  // namespace

TEST(QvSubdivSurfData, EveryPointAndQuadFollowsThePublishedRules) {
  const std::vector<Case> vCases = ReadCases();
  ASSERT_EQ(vCases.size(), 3u) << "tests/geometry/data/catmull_clark.txt";
  for (const Case& c : vCases) {
    for (const auto& [iLevel, expected] : c.levels) {
      const boost::shared_ptr<QvPolyMesh> spMesh = MakeMesh(c.input);
      ASSERT_TRUE(spMesh->InitSubdivData(iLevel)) << c.szName;
      const QvSubdivSurfData& d = *spMesh->Get_spSubdivSurfData();
      ASSERT_TRUE(spMesh->Get_spSubdivSurfData()->Subdivide(*spMesh)) << c.szName;
      ASSERT_EQ(d.Get_nPoints(), expected.vPoints.size()) << c.szName << " level " << iLevel;
      ASSERT_EQ(d.Get_nQuads(), expected.vQuads.size()) << c.szName << " level " << iLevel;
      for (std::size_t i = 0; i < expected.vPoints.size(); ++i)
        for (int k = 0; k < 3; ++k)
          EXPECT_NEAR(Point(d, i + 1)[k], expected.vPoints[i][k], 1e-6) << c.szName << " level " << iLevel << " point " << i;
      for (std::size_t q = 0; q < expected.vQuads.size(); ++q) {
        unsigned long a[4] = {};
        ASSERT_TRUE(d.Get_ulFace(a, q + 1));
        for (int k = 0; k < 4; ++k) EXPECT_EQ(a[k], expected.vQuads[q][k]) << c.szName << " level " << iLevel << " quad " << q;
      }
    }
  }
}

TEST(QvSubdivSurfData, SubdividingLeavesLimitPositionsWhereTheyAre) {
  const Case cube = ReadCases().at(0);
  std::map<int, std::array<double, 3>> mapEdgeLimits;
  for (const int iLevel : {1, 2, 3}) {
    const boost::shared_ptr<QvPolyMesh> spMesh = MakeMesh(cube.input);
    ASSERT_TRUE(spMesh->InitSubdivData(iLevel));
    ASSERT_TRUE(spMesh->Get_spSubdivSurfData()->Subdivide(*spMesh));
    const QvSubdivSurfData& d = *spMesh->Get_spSubdivSurfData();
    // Corner (1, 1, 1) is mesh vertex 7 and stays point 7; its limit is that of the cube itself:
    // (9·1 + 4·1 - 1)/24.
    for (const double c : LimitOf(d, 7)) EXPECT_NEAR(c, 0.5, 1e-6) << "level " << iLevel;
    EXPECT_GT(Point(d, 8)[0], 0.5) << "level " << iLevel << ": the corner nears its limit from outside";
    // The first edge point of level 1 (valence 4) keeps its place 8 at every finer level.
    mapEdgeLimits[iLevel] = LimitOf(d, 8);
  }
  for (const int iLevel : {2, 3})
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(mapEdgeLimits[iLevel][c], mapEdgeLimits[1][c], 1e-6) << iLevel;
}

TEST(QvSubdivSurfData, MeshesThatAreNotQuadsOverTheirVerticesAreRefused) {
  // Triangles.
  const auto spTriangles = boost::make_shared<QvPolyMesh>(QV_POLYGON_TRIANGLES, QV_NORMAL_VERTEX, 3, 1, false, false);
  const unsigned long aTriangle[3] = {0, 1, 2};
  ASSERT_TRUE(spTriangles->Set_ulFace(1, aTriangle));
  EXPECT_FALSE(spTriangles->InitSubdivData(1));
  EXPECT_FALSE(spTriangles->Get_spSubdivSurfData());
  // A quad whose corner was left beyond the vertices when they shrank.
  const auto spShrunk = MakeMesh(ReadCases().at(1).input);
  ASSERT_TRUE(spShrunk->AllocDataBuffers_Vertices(3, false, false));
  EXPECT_FALSE(spShrunk->InitSubdivData(1));
  EXPECT_FALSE(spShrunk->Get_spSubdivSurfData());
  // Level 0 drops the data.
  const auto spQuad = MakeMesh(ReadCases().at(1).input);
  ASSERT_TRUE(spQuad->InitSubdivData(2));
  EXPECT_TRUE(spQuad->Get_bSubdivPending());
  ASSERT_TRUE(spQuad->InitSubdivData(0));
  EXPECT_FALSE(spQuad->Get_spSubdivSurfData());
}

TEST(QvSubdivSurfData, AVertexOfNoFaceKeepsItsPointAndIndexZeroReadsNothing) {
  Mesh m = ReadCases().at(1).input;
  m.vPoints.push_back({5.0, 6.0, 7.0});
  const auto spMesh = MakeMesh(m);
  ASSERT_TRUE(spMesh->InitSubdivData(1));
  QvSubdivSurfData& d = *spMesh->Get_spSubdivSurfData();
  ASSERT_TRUE(d.Subdivide(*spMesh));
  EXPECT_EQ(d.Get_nPoints(), 5u + 4u + 1u);
  EXPECT_EQ(Point(d, 5), (std::array<double, 3>{5.0, 6.0, 7.0}));
  double x = -1.0, y = -1.0, z = -1.0;
  unsigned long a[4] = {9, 9, 9, 9};
  EXPECT_FALSE(d.Get_vVertex(&x, &y, &z, 0));
  EXPECT_FALSE(d.Get_ulFace(a, 0));
  EXPECT_FALSE(d.Get_ulFace(a, d.Get_nQuads() + 1));
  EXPECT_EQ(x, -1.0);
  EXPECT_EQ(a[0], 9u);
}

TEST(QvSubdivSurfData, ColoursAverageWithOpaqueAlphaAndOnlyWhereTheMeshHasThem) {
  const Mesh quad = ReadCases().at(1).input;
  const auto spPlain = MakeMesh(quad);
  ASSERT_TRUE(spPlain->InitSubdivData(1));
  ASSERT_TRUE(spPlain->Get_spSubdivSurfData()->Subdivide(*spPlain));
  std::uint8_t rgba[4] = {};
  EXPECT_FALSE(spPlain->Get_spSubdivSurfData()->Get_cColor(rgba, 1));

  const auto spColored = MakeMesh(quad, true);
  const double aRed[4] = {1.0, 0.0, 0.0, 0.25}, aBlue[4] = {0.0, 0.0, 1.0, 0.25};
  for (int i = 1; i <= 4; ++i) spColored->Set_cColor(i, i <= 2 ? aRed : aBlue);
  ASSERT_TRUE(spColored->InitSubdivData(1));
  const QvSubdivSurfData& d = *spColored->Get_spSubdivSurfData();
  ASSERT_TRUE(spColored->Get_spSubdivSurfData()->Subdivide(*spColored));
  // The face point, last: half red, half blue in integer steps; alpha opaque whatever the mesh's.
  ASSERT_TRUE(d.Get_cColor(rgba, d.Get_nPoints()));
  EXPECT_EQ(rgba[0], 127);
  EXPECT_EQ(rgba[2], 127);
  EXPECT_EQ(rgba[3], 255);
  // Corner 1 (red) with a red and a blue boundary neighbour: (6·255 + 255 + 0)/8.
  ASSERT_TRUE(d.Get_cColor(rgba, 1));
  EXPECT_EQ(rgba[0], (6 * 255 + 255) / 8);
  EXPECT_EQ(rgba[2], 255 / 8);
}

TEST(QvSubdivSurfData, CopiesAndDeletionsKeepTheDataTrueToTheMesh) {
  const Case cube = ReadCases().at(0);
  const auto spMesh = MakeMesh(cube.input);
  ASSERT_TRUE(spMesh->InitSubdivData(2));
  const boost::shared_ptr<QvPolyMesh> spCopy = boost::dynamic_pointer_cast<QvPolyMesh>(spMesh->Get_spNewCopy());
  ASSERT_TRUE(spCopy && spCopy->Get_spSubdivSurfData());
  EXPECT_NE(spCopy->Get_spSubdivSurfData(), spMesh->Get_spSubdivSurfData());
  ASSERT_TRUE(spCopy->Get_spSubdivSurfData()->Subdivide(*spCopy));
  EXPECT_EQ(spCopy->Get_spSubdivSurfData()->Get_nQuads(), 96u);

  // A cube less one corner: three quads go, the rest is an open surface.
  spMesh->Set_bSelectedVertex(true, 8);
  ASSERT_TRUE(spMesh->DeleteSelectedVertices(false));
  ASSERT_TRUE(spMesh->Get_spSubdivSurfData());
  ASSERT_TRUE(spMesh->Get_spSubdivSurfData()->Subdivide(*spMesh));
  EXPECT_EQ(spMesh->Get_spSubdivSurfData()->Get_level0().m_Vertices.size(), 7u);
  EXPECT_EQ(spMesh->Get_spSubdivSurfData()->Get_nQuads(), 3u * 16u);
}

class QvSubdivSurfDataGL : public QvGLTest {};

TEST_F(QvSubdivSurfDataGL, ASubdividedMeshDrawsItsSmoothSurfaceAndFollowsMovedVertices) {
  glMatrixMode(GL_PROJECTION);
  glOrtho(-2, 2, -2, 2, -10, 10);
  glMatrixMode(GL_MODELVIEW);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glColor3f(1.0f, 1.0f, 1.0f);
  // Near the corner of the cube's front face, (0.9, 0.9): inside the cube, outside its smooth
  // surface, whose corners come in to about 0.5.
  const int x = static_cast<int>((0.9 + 2.0) / 4.0 * kWidth), y = static_cast<int>((0.9 + 2.0) / 4.0 * kHeight);
  const auto fnLit = [&](QvPolyMesh& m) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    EXPECT_TRUE(m.DrawSurface_GL(QV_GEODRAWMODE_SHADED));
    unsigned char c[4] = {};
    ReadPixel(x, y, c);
    return c[0] > 0;
  };
  const auto spCube = boost::make_shared<QvPolyMesh>();
  ASSERT_TRUE(spCube->Gen_Cube(1.0, false));
  EXPECT_TRUE(fnLit(*spCube));
  ASSERT_TRUE(spCube->InitSubdivData(2));
  EXPECT_FALSE(fnLit(*spCube));
  EXPECT_FALSE(spCube->Get_bSubdivPending()) << "subdivided while drawn";
  EXPECT_EQ(spCube->Get_spSubdivSurfData()->Get_nQuads(), 96u);
  // Pull the front face's corners out: the smooth surface reaches the pixel again.
  for (int i = 5; i <= 8; ++i) {
    QvVector4f p;
    spCube->Get_vVertex(&p, i, 0, static_cast<qvPtDomain>(0));
    p = p * 3.0;
    spCube->Restore(i, 0, &p, nullptr);
  }
  EXPECT_TRUE(spCube->Get_bSubdivPending());
  EXPECT_TRUE(fnLit(*spCube));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
