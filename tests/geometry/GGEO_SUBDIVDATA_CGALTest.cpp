// Subdivided meshes against CGAL's Catmull-Clark subdivision, an implementation of the published
// scheme outside the program: the cube, the single quad and the raised open grid of
// tests/geometry/data/catmull_clark.txt, one to three levels, compared as sets of points, each of ours
// beside one of CGAL's (which numbers its points its own way), with the same count of quads.
#include "geometry/GGEO_SUBDIVDATA.h"

#include "geometry/GGEO_POLYMESH.h"

#include <CGAL/Simple_cartesian.h>
#include <CGAL/Surface_mesh.h>
#include <CGAL/subdivision_method_3.h>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <array>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Kernel = CGAL::Simple_cartesian<double>;
using SurfaceMesh = CGAL::Surface_mesh<Kernel::Point_3>;

struct Input {
  std::string szName;
  std::vector<std::array<double, 3>> vPoints;
  std::vector<std::array<unsigned long, 4>> vQuads;
};

// The "mesh" sections of the data file (its expected levels are another test's).
std::vector<Input> ReadInputs() {
  std::ifstream in("tests/geometry/data/catmull_clark.txt");
  std::vector<Input> v;
  std::string szWord;
  while (in >> szWord) {
    std::size_t n = 0, f = 0;
    if (szWord == "mesh") {
      Input m;
      in >> m.szName >> n >> f;
      m.vPoints.resize(n);
      m.vQuads.resize(f);
      for (auto& p : m.vPoints) in >> p[0] >> p[1] >> p[2];
      for (auto& q : m.vQuads) in >> q[0] >> q[1] >> q[2] >> q[3];
      v.push_back(m);
    } else if (szWord == "level") {
      int iLevel = 0;
      in >> iLevel >> n >> f;
      double x;
      for (std::size_t k = 0; k < n * 3 + f * 4; ++k) in >> x;
    }
  }
  return v;
}

// The largest distance from a point of one set to the nearest point of the other not yet taken.
double Get_fMismatch(const std::vector<std::array<double, 3>>& vA, std::vector<std::array<double, 3>> vB) {
  double fWorst = 0.0;
  for (const auto& a : vA) {
    auto itBest = vB.end();
    double fBest = 1e300;
    for (auto it = vB.begin(); it != vB.end(); ++it) {
      const double d = std::hypot(a[0] - (*it)[0], a[1] - (*it)[1], a[2] - (*it)[2]);
      if (d < fBest) fBest = d, itBest = it;
    }
    if (itBest == vB.end()) return 1e300;
    fWorst = std::max(fWorst, fBest);
    vB.erase(itBest);
  }
  return fWorst;
}

}  // namespace

TEST(QvSubdivSurfDataCGAL, SubdividedPointsAreThoseOfCGALsCatmullClark) {
  const std::vector<Input> vInputs = ReadInputs();
  ASSERT_EQ(vInputs.size(), 3u);
  for (const Input& m : vInputs) {
    for (const int iLevel : {1, 2, 3}) {
      SurfaceMesh cgal;
      std::vector<SurfaceMesh::Vertex_index> vVertices;
      for (const auto& p : m.vPoints) vVertices.push_back(cgal.add_vertex(Kernel::Point_3(p[0], p[1], p[2])));
      for (const auto& q : m.vQuads)
        ASSERT_NE(cgal.add_face(vVertices[q[0]], vVertices[q[1]], vVertices[q[2]], vVertices[q[3]]),
                  SurfaceMesh::null_face())
            << m.szName;
      CGAL::Subdivision_method_3::CatmullClark_subdivision(cgal, CGAL::parameters::number_of_iterations(iLevel));

      const auto spMesh = boost::make_shared<QvPolyMesh>(QV_POLYGON_QUADS, QV_NORMAL_VERTEX, m.vPoints.size(),
                                                         m.vQuads.size(), false, false);
      for (std::size_t i = 0; i < m.vPoints.size(); ++i)
        spMesh->Set_vVertex(m.vPoints[i][0], m.vPoints[i][1], m.vPoints[i][2], i + 1);
      for (std::size_t f = 0; f < m.vQuads.size(); ++f) ASSERT_TRUE(spMesh->Set_ulFace(static_cast<int>(f + 1), m.vQuads[f].data()));
      ASSERT_TRUE(spMesh->InitSubdivData(iLevel));
      QvSubdivSurfData& d = *spMesh->Get_spSubdivSurfData();
      ASSERT_TRUE(d.Subdivide(*spMesh));

      ASSERT_EQ(d.Get_nPoints(), cgal.number_of_vertices()) << m.szName << " level " << iLevel;
      EXPECT_EQ(d.Get_nQuads(), cgal.number_of_faces()) << m.szName << " level " << iLevel;
      std::vector<std::array<double, 3>> vOurs, vTheirs;
      for (unsigned long i = 1; i <= d.Get_nPoints(); ++i) {
        std::array<double, 3> a{};
        d.Get_vVertex(&a[0], &a[1], &a[2], i);
        vOurs.push_back(a);
      }
      for (const SurfaceMesh::Vertex_index v : cgal.vertices()) {
        const Kernel::Point_3& p = cgal.point(v);
        vTheirs.push_back({p.x(), p.y(), p.z()});
      }
      // Our points are single precision.
      EXPECT_LT(Get_fMismatch(vOurs, vTheirs), 1e-5) << m.szName << " level " << iLevel;
    }
  }
}
