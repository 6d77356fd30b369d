// The drawing kit's GLUT solids through freeglut, drawn in white on black in a headless frame seen
// along -z (x and y from -2 to 2 over 128 pixels) and measured by their silhouette: the farthest
// lit pixel from the origin against the solid's radius as geometry gives it. freeglut needs an X
// display to start, so the test starts its own Xvfb when none is set.
#include "QvGlutSolidsFreeglut.h"

#include <boost/make_shared.hpp>

#include <GL/gl.h>
#include <spawn.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "basics/QvSystemLog.h"
#include "images/QvUniDrawer.h"
#include "support/QvHeadlessGL.h"

extern char** environ;

namespace {

constexpr double kHalf = 2.0;  // the frame shows -2 .. 2 both ways
constexpr double kPixel = 2 * kHalf / QvGLTest::kWidth;

// An Xvfb of our own when no display is set. GLUT keeps its connection until the process ends
// (it closes it then, and a server gone before would end the process with an error), so the
// server is not stopped here: started with -terminate, it ends when that last client leaves.
void UseOwnDisplay() {
  if (std::getenv("DISPLAY") && *std::getenv("DISPLAY")) return;
  int fd[2];
  if (pipe(fd) != 0) return;
  const std::string szFd = std::to_string(fd[1]);
  const char* argv[] = {"Xvfb", "-displayfd", szFd.c_str(), "-terminate", "-nolisten", "tcp", "-screen", "0",
                        "64x64x24", nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) pid = 0;
  close(fd[1]);
  char sz[16] = {};
  const ssize_t n = pid ? read(fd[0], sz, sizeof sz - 1) : 0;
  close(fd[0]);
  if (n > 0) setenv("DISPLAY", (":" + std::to_string(std::atoi(sz))).c_str(), 1);
}

class QvGlutSolidsFreeglutTest : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    QvGlutSolids::Set_spSolids(boost::make_shared<QvGlutSolidsFreeglut>());
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-kHalf, kHalf, -kHalf, kHalf, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
  }
  void TearDown() override { QvGlutSolids::Set_spSolids({}); }
  // The nearest and farthest lit pixel centres from the origin; (0, 0) when none is lit.
  std::pair<double, double> Silhouette(qvGLMesh e, qvGeoDrawMode eMode, double fSize, double r, double R, int nSlices,
                                       int nStacks, double fBase, double fHeight) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor4f(1, 1, 1, 1);
    QvUniDrawer::Mesh_GL_3D(e, eMode, fSize, r, R, nSlices, nStacks, fBase, fHeight);
    glFinish();
    const std::vector<unsigned char> v = ReadColorBuffer();
    double fMin = 1e9, fMax = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        if (v[4 * (y * kWidth + x)] < 128) continue;
        const double d = std::hypot(-kHalf + (x + 0.5) * kPixel, -kHalf + (y + 0.5) * kPixel);
        fMin = std::min(fMin, d);
        fMax = std::max(fMax, d);
      }
    return fMax == 0 ? std::make_pair(0.0, 0.0) : std::make_pair(fMin, fMax);
  }
};

TEST_F(QvGlutSolidsFreeglutTest, EachSolidHasItsRadiusOnScreen) {
  UseOwnDisplay();
  const double kRoot3 = std::sqrt(3.0);
  const struct {
    const char* szName;
    qvGLMesh e;
    double fSize, r, R;
    int nSlices, nStacks;
    double fBase, fHeight;
    double fRadius;  // the silhouette seen along the z axis
    double fHole;    // the nearest lit pixel, 0 for a solid over the origin
  } kCases[] = {
      {"sphere of 1.2", QV_GLMESH_SPHERE, 0, 1.2, 0, 48, 24, 0, 0, 1.2, 0},
      {"cone of base 1.5", QV_GLMESH_CONE, 0, 0, 0, 48, 4, 1.5, 1.0, 1.5, 0},
      {"cube of edge 2: its corner", QV_GLMESH_CUBE, 2, 0, 0, 0, 0, 0, 0, std::sqrt(2.0), 0},
      {"torus 0.3 about 1.2", QV_GLMESH_TORUS, 0, 0.3, 1.2, 24, 48, 0, 0, 1.5, 0.9},
      {"dodecahedron: (1/phi, phi, 0)", QV_GLMESH_DODECAHEDRON, 0, 0, 0, 0, 0, 0, 0, kRoot3, 0},
      {"octahedron: the unit axes", QV_GLMESH_OCTAHEDRON, 0, 0, 0, 0, 0, 0, 0, 1.0, 0},
      {"tetrahedron: (1, 0, 0)", QV_GLMESH_TETRAHEDRON, 0, 0, 0, 0, 0, 0, 0, 1.0, 0},
      {"icosahedron: (1, 0, 0)", QV_GLMESH_ICOSAHEDRON, 0, 0, 0, 0, 0, 0, 0, 1.0, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.szName);
    const auto solid = Silhouette(c.e, QV_GEODRAWMODE_SHADED, c.fSize, c.r, c.R, c.nSlices, c.nStacks, c.fBase, c.fHeight);
    EXPECT_NEAR(solid.second, c.fRadius, 1.5 * kPixel);
    EXPECT_NEAR(solid.first, c.fHole, 1.5 * kPixel);
    // The wire form reaches as far.
    const auto wire = Silhouette(c.e, QV_GEODRAWMODE_WIREFRAME, c.fSize, c.r, c.R, c.nSlices, c.nStacks, c.fBase, c.fHeight);
    EXPECT_NEAR(wire.second, c.fRadius, 1.5 * kPixel);
  }
  // The teapot grows with its size.
  const double fTeapot = Silhouette(QV_GLMESH_TEAPOT, QV_GEODRAWMODE_SHADED, 0.5, 0, 0, 0, 0, 0, 0).second;
  EXPECT_GT(fTeapot, 0.3);
  EXPECT_NEAR(Silhouette(QV_GLMESH_TEAPOT, QV_GEODRAWMODE_SHADED, 1.0, 0, 0, 0, 0, 0, 0).second, 2 * fTeapot,
              3 * kPixel);
  // Other meshes and other modes draw nothing.
  EXPECT_EQ(Silhouette(static_cast<qvGLMesh>(9), QV_GEODRAWMODE_SHADED, 1, 1, 1, 8, 8, 1, 1).second, 0.0);
  EXPECT_EQ(Silhouette(QV_GLMESH_SPHERE, QV_GEODRAWMODE_BBOX, 1, 1, 1, 8, 8, 1, 1).second, 0.0);
}

// Without a display freeglut cannot start: its own answer would end the process. The solids are
// not drawn instead (false) and the log says why, once. In a process of its own, where GLUT was not started.
TEST(QvGlutSolidsFreeglutStartTest, WithoutADisplayNothingIsDrawnAndTheLogSaysSoOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        unsetenv("DISPLAY");
        QvGlutSolidsFreeglut glut;
        int nErrors = 0;
        QvSystemLog::Set_fnListener([&nErrors](QvSystemLog::qvLogLevel e, const std::wstring& wsz) {
          if (e == QvSystemLog::qvLogLevel::Error && wsz.find(L"GLUT cannot start") != std::wstring::npos) ++nErrors;
        });
        const bool bDrew = glut.Draw(QV_GLMESH_CUBE, true, 1, 0, 0, 0, 0, 0, 0) ||
                           glut.Draw(QV_GLMESH_SPHERE, false, 0, 1, 0, 8, 8, 0, 0);
        QvSystemLog::Set_fnListener({});
        std::exit(nErrors == 1 && !bDrew ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
}

// Run again by CTest with a file of freeglut's name that is no library found first by the loader
// (QV_TEST_HIDDEN_LIBRARY names it); skipped where the library is there. No solid is drawn and the
// log says once why, naming the library (no display is needed to find it missing, nor started: an
// Xvfb of ours would wait for a client that never comes).
TEST(QvGlutSolidsFreeglutStartTest, WithoutFreeglutNothingIsDrawnAndTheLogNamesTheLibraryOnce) {
  const char* szHidden = std::getenv("QV_TEST_HIDDEN_LIBRARY");
  if (!szHidden) GTEST_SKIP() << "freeglut is there";
  const std::string szHiddenName(szHidden);
  const std::wstring wszHidden(szHiddenName.begin(), szHiddenName.end());
  unsigned nErrors = 0;
  QvSystemLog::Set_fnListener([&](QvSystemLog::qvLogLevel e, const std::wstring& wsz) {
    nErrors += e == QvSystemLog::qvLogLevel::Error && wsz.rfind(L"GLUT cannot start", 0) == 0 &&
               wsz.find(wszHidden) != std::wstring::npos;
  });
  QvGlutSolidsFreeglut glut;
  EXPECT_FALSE(glut.Draw(QV_GLMESH_CUBE, true, 1, 0, 0, 0, 0, 0, 0));
  EXPECT_FALSE(glut.Draw(QV_GLMESH_SPHERE, false, 0, 1, 0, 8, 8, 0, 0));
  QvSystemLog::Set_fnListener({});
  EXPECT_EQ(nErrors, 1u);
}

}  // namespace
