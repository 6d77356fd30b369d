// Trimmed drawing read back from a headless GL frame: the wire mesh of a quad with a round hole
// leaves every pixel of the hole at the clear colour and runs on outside it; a resolution of 1
// still draws the border lines; the trim space shows a curve as m_nSamples·3/2 dots.
#include "geometry/GGEO_NURBS.h"
#include "geometry/GGEO_NUTRIM.h"
#include "geometry/QvSegment.h"
#include "support/QvHeadlessGL.h"

#include <GL/gl.h>
#include <boost/make_shared.hpp>

#include <cmath>
#include <vector>

namespace {

constexpr qvPtDomain kDomain = static_cast<qvPtDomain>(0);

// A flat bicubic single patch over [−1, 1]² with one trim cell.
boost::shared_ptr<QvNuSurf> FlatPatch(int nResolution) {
  const auto sp = boost::make_shared<QvNuSurf>(4, 4, 4, 4, 8, 8, nResolution, nResolution, false, true, true);
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) {
      QvVector4f v(-1 + 2 * (i - 1) / 3.0, -1 + 2 * (j - 1) / 3.0, 0, 1);
      sp->Set_vVertex(&v, i, j, kDomain);
    }
  EXPECT_TRUE(sp->UpdateApproxData());
  EXPECT_TRUE(sp->m_TrimData.InitIntern(1, 1));
  return sp;
}

// The circle of radius r about (0.5, 0.5) of the cell, four cubic segments.
boost::shared_ptr<QvLoop> Circle(double r) {
  QvVector4f pts[16];
  QvVector4f::DefCirclePts_bez(pts, false);
  auto spLoop = boost::make_shared<QvLoop>();
  for (int s = 0; s < 4; ++s) {
    double P[4][2];
    for (int k = 0; k < 4; ++k) {
      P[k][0] = 0.5 + r * pts[4 * s + k].m_fX;
      P[k][1] = 0.5 + r * pts[4 * s + k].m_fY;
    }
    auto spCurve = boost::make_shared<QvTrimCurve>();
    spCurve->SetSegment(P);
    spLoop->m_lspCurves.push_back(spCurve);
  }
  return spLoop;
}

class QvNuSurfTrimGLTest : public QvGLTest {
protected:
  // The patch's [−1, 1]² on pixels 14 .. 114: (u, w) lands at (14 + 100 u, 14 + 100 w).
  void SetUp() override {
    QvGLTest::SetUp();
    UsePixelProjection(false);
    glLoadIdentity();
    glTranslated(64, 64, 0);
    glScaled(50, 50, 1);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  int Sum(int x, int y) const {
    unsigned char px[4];
    ReadPixel(x, y, px);
    return px[0] + px[1] + px[2];
  }
  // Black within a pixel of (u, w).
  bool Black(double u, double w) const {
    const int x = static_cast<int>(14 + 100 * u), y = static_cast<int>(14 + 100 * w);
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (Sum(x + dx, y + dy) == 0) return true;
    return false;
  }
};

}  // namespace

TEST_F(QvNuSurfTrimGLTest, TheWireMeshLeavesARoundHoleAtTheClearColour) {
  const boost::shared_ptr<QvNuSurf> sp = FlatPatch(21);
  sp->m_TrimData.ZeroGet(0, 0)->AddLoop(Circle(0.3));
  ASSERT_TRUE(sp->m_TrimData.ZeroGet(0, 0)->CalcBreakVectors(21, 21));
  QvMatrix4f Cx, Cy, Cz;
  ASSERT_TRUE(sp->Get_PatchCoeffs(0, 0, &Cx, &Cy, &Cz));
  ASSERT_TRUE(sp->DrawSubWiremesh_trim(4, 4, &Cx, &Cy, &Cz, false));
  glFinish();
  // Every pixel well inside the circle is white; the lines through its centre run on outside.
  int nInside = 0;
  for (int x = 14; x <= 114; ++x)
    for (int y = 14; y <= 114; ++y) {
      const double u = (x + 0.5 - 14) / 100.0, w = (y + 0.5 - 14) / 100.0;
      if (std::hypot(u - 0.5, w - 0.5) < 0.28) {
        ++nInside;
        EXPECT_EQ(Sum(x, y), 3 * 255) << x << " " << y;
      }
    }
  EXPECT_GT(nInside, 2000);
  for (double t : {0.05, 0.15, 0.85, 0.95}) {
    EXPECT_TRUE(Black(t, 0.5)) << t;
    EXPECT_TRUE(Black(0.5, t)) << t;
  }
  EXPECT_TRUE(Black(0.5, 0.0));
  EXPECT_TRUE(Black(0.05, 0.05));
}

TEST_F(QvNuSurfTrimGLTest, AnIslandInsideTheHoleIsDrawnAgainEvenOdd) {
  const boost::shared_ptr<QvNuSurf> sp = FlatPatch(21);
  sp->m_TrimData.ZeroGet(0, 0)->AddLoop(Circle(0.4));
  // The island's radius puts the lines u = 0.35, 0.65 and w = 0.35, 0.65 on its tangents.
  sp->m_TrimData.ZeroGet(0, 0)->AddLoop(Circle(0.15));
  ASSERT_TRUE(sp->m_TrimData.ZeroGet(0, 0)->CalcBreakVectors(21, 21));
  QvMatrix4f Cx, Cy, Cz;
  ASSERT_TRUE(sp->Get_PatchCoeffs(0, 0, &Cx, &Cy, &Cz));
  ASSERT_TRUE(sp->DrawSubWiremesh_trim(4, 4, &Cx, &Cy, &Cz, false));
  glFinish();
  // The ring between the loops is cut away; the island and the outside carry their lines.
  for (int x = 14; x <= 114; ++x)
    for (int y = 14; y <= 114; ++y) {
      const double r = std::hypot((x + 0.5 - 14) / 100.0 - 0.5, (y + 0.5 - 14) / 100.0 - 0.5);
      if (r > 0.17 && r < 0.38) {
        EXPECT_EQ(Sum(x, y), 3 * 255) << x << " " << y;
      }
    }
  EXPECT_TRUE(Black(0.5, 0.5));
  EXPECT_TRUE(Black(0.45, 0.5));
  EXPECT_TRUE(Black(0.05, 0.5));
}

TEST_F(QvNuSurfTrimGLTest, AResolutionOfOneDrawsTheBorderLines) {
  const boost::shared_ptr<QvNuSurf> sp = FlatPatch(1);
  sp->m_TrimData.ZeroGet(0, 0)->AddLoop(Circle(0.3));
  ASSERT_TRUE(sp->m_TrimData.ZeroGet(0, 0)->CalcBreakVectors(2, 2));
  QvMatrix4f Cx, Cy, Cz;
  ASSERT_TRUE(sp->Get_PatchCoeffs(0, 0, &Cx, &Cy, &Cz));
  ASSERT_TRUE(sp->DrawSubWiremesh_trim(4, 4, &Cx, &Cy, &Cz, false));
  glFinish();
  for (double t : {0.1, 0.5, 0.9}) {
    EXPECT_TRUE(Black(t, 0.0)) << t;
    EXPECT_TRUE(Black(0.0, t)) << t;
    EXPECT_TRUE(Black(t, 0.995)) << t;
  }
  EXPECT_EQ(Sum(64, 64), 3 * 255);
}

TEST_F(QvNuSurfTrimGLTest, TheTrimSpaceShowsACurveAsOneAndAHalfTimesItsSamplesInDots) {
  for (const std::pair<int, int>& c : {std::pair<int, int>{10, 15}, {3, 4}}) {
    const boost::shared_ptr<QvNuSurf> sp = FlatPatch(10);
    auto spLoop = boost::make_shared<QvLoop>();
    auto spCurve = boost::make_shared<QvTrimCurve>();
    QvSegment seg;
    seg.Linear_To_Cubic(0.05, 0.5, 0.95, 0.5);
    spCurve->SetSegment(&seg);
    spCurve->m_nSamples = c.first;
    spLoop->m_lspCurves.push_back(spCurve);
    sp->m_TrimData.ZeroGet(0, 0)->AddLoop(spLoop);
    glClear(GL_COLOR_BUFFER_BIT);
    glLoadIdentity();
    glTranslated(14, 14, 0);
    glScaled(100, 100, 1);
    ASSERT_TRUE(sp->DrawTrimSpace(false));
    glFinish();
    // Runs of black along the dots' row (a dot of size 2 covers two rows: either counts).
    int nRuns = 0;
    bool bIn = false;
    for (int x = 0; x < kWidth; ++x) {
      const bool b = Sum(x, 63) == 0 || Sum(x, 64) == 0;
      if (b && !bIn) ++nRuns;
      bIn = b;
    }
    EXPECT_EQ(nRuns, c.second) << c.first;
  }
}
