// Mesh_GL_3D hands each solid to the platform's GLUT with its arguments, in the modes that draw
// one, and logs once that it cannot when none is installed. (freeglut's own drawing is measured in
// tests/linux/QvGlutSolidsFreeglutTest.cpp.)
#include "images/QvUniDrawer.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

#include "basics/QvSystemLog.h"

namespace {

// Installs a recording object as the shared solids drawer and compares what Mesh_GL_3D passes on
// with what it was given. The solids slot and the log listener are both set through static
// setters, so they outlast a test unless they are reset. Each test therefore sets the slot it
// needs first and resets what it installed before it ends.
struct qvDraw {
  qvGLMesh eMesh;
  bool bSolid;
  double fSize, fRadius, fOuterRadius;
  int nSlices, nStacks;
  double fBase, fHeight;
};

class RecordingGlut : public QvGlutSolids {
public:
  bool Draw(qvGLMesh eMesh, bool bSolid, double fSize, double fRadius, double fOuterRadius, int nSlices, int nStacks,
            double fBase, double fHeight) override {
    // The braces fill qvDraw by position, so its fields must stay in the order of Draw's
    // parameters.
    m_vDraws.push_back({eMesh, bSolid, fSize, fRadius, fOuterRadius, nSlices, nStacks, fBase, fHeight});
    return true;
  }
  std::vector<qvDraw> m_vDraws;
};

TEST(UniDrawerGlut, EachSolidGoesToTheGlutInItsModeWithItsArguments) {
  const auto spGlut = boost::make_shared<RecordingGlut>();
  QvGlutSolids::Set_spSolids(spGlut);
  // Counting from sphere to icosahedron needs consecutive enumerators: 9 meshes in 2 modes give
  // the 18 draws expected below.
  for (int e = QV_GLMESH_SPHERE; e <= QV_GLMESH_ICOSAHEDRON; ++e) {
    QvUniDrawer::Mesh_GL_3D(static_cast<qvGLMesh>(e), QV_GEODRAWMODE_SHADED, 1.5, 0.25, 2.0, 12, 7, 0.5, 3.0);
    QvUniDrawer::Mesh_GL_3D(static_cast<qvGLMesh>(e), QV_GEODRAWMODE_WIREFRAME, 1.5, 0.25, 2.0, 12, 7, 0.5, 3.0);
  }
  ASSERT_EQ(spGlut->m_vDraws.size(), 18u);
  for (std::size_t q = 0; q < 18; ++q) {
    const qvDraw& d = spGlut->m_vDraws[q];
    // Draws come in pairs per mesh, shaded first: record 5 is mesh 5 / 2 = 2, and 5 % 2 = 1 makes
    // it the wireframe one.
    EXPECT_EQ(d.eMesh, static_cast<qvGLMesh>(q / 2));
    EXPECT_EQ(d.bSolid, q % 2 == 0);
    EXPECT_EQ(d.fSize, 1.5);
    EXPECT_EQ(d.fRadius, 0.25);
    EXPECT_EQ(d.fOuterRadius, 2.0);
    EXPECT_EQ(d.nSlices, 12);
    EXPECT_EQ(d.nStacks, 7);
    EXPECT_EQ(d.fBase, 0.5);
    EXPECT_EQ(d.fHeight, 3.0);
  }
  // Meshes past 8 and the modes other than Shaded and Wireframe draw nothing.
  spGlut->m_vDraws.clear();
  QvUniDrawer::Mesh_GL_3D(static_cast<qvGLMesh>(9), QV_GEODRAWMODE_SHADED, 1, 1, 1, 8, 8, 1, 1);
  QvUniDrawer::Mesh_GL_3D(static_cast<qvGLMesh>(-1), QV_GEODRAWMODE_SHADED, 1, 1, 1, 8, 8, 1, 1);
  QvUniDrawer::Mesh_GL_3D(QV_GLMESH_CUBE, QV_GEODRAWMODE_BBOX, 1, 1, 1, 8, 8, 1, 1);
  QvUniDrawer::Mesh_GL_3D(QV_GLMESH_CUBE, QV_GEODRAWMODE_NODES, 1, 1, 1, 8, 8, 1, 1);
  EXPECT_TRUE(spGlut->m_vDraws.empty());
  QvGlutSolids::Set_spSolids({});
}

TEST(UniDrawerGlut, WithoutAGlutTheLogSaysSoOnce) {
  QvGlutSolids::Set_spSolids({});
  int nErrors = 0;
  QvSystemLog::Set_fnListener([&nErrors](QvSystemLog::qvLogLevel e, const std::wstring& wsz) {
    if (e == QvSystemLog::qvLogLevel::Error && wsz.find(L"GLUT") != std::wstring::npos) ++nErrors;
  });
  // The two calls differ in mesh and mode, so a count of 1 shows the message is not repeated for
  // either.
  QvUniDrawer::Mesh_GL_3D(QV_GLMESH_CUBE, QV_GEODRAWMODE_SHADED, 1, 0, 0, 0, 0, 0, 0);
  QvUniDrawer::Mesh_GL_3D(QV_GLMESH_SPHERE, QV_GEODRAWMODE_WIREFRAME, 0, 1, 0, 8, 8, 0, 0);
  // The listener holds nErrors by reference and must go before that local does.
  QvSystemLog::Set_fnListener({});
  EXPECT_EQ(nErrors, 1);
}

}  // namespace
