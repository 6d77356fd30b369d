// Trimming data: the crossings of trimming segments with parameter lines (and the capacity their
// search is given), break vectors of a cell, the on-the-edge flag, what copies of loops share,
// and the trim grid's cells.
#include "geometry/GGEO_NUTRIM.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <vector>

#include "basics/QvScopedValue.h"
#include "geometry/GSITEM.h"
#include "geometry/QvSegment.h"
#include "maths/MPIPELINE.h"
#include "support/QvHeadlessGL.h"

#include <GL/gl.h>

namespace {

// The straight segment from (x0, y0) to (x3, y3) with its inner points at thirds.
void Straight(double x0, double y0, double x3, double y3, double (*pts)[2]) {
  for (int i = 0; i < 4; ++i) {
    pts[i][0] = x0 + (x3 - x0) * i / 3.0;
    pts[i][1] = y0 + (y3 - y0) * i / 3.0;
  }
}

boost::shared_ptr<QvTrimCurve> Trim(double x0, double y0, double x3, double y3) {
  double pts[4][2];
  Straight(x0, y0, x3, y3, pts);
  const auto sp = boost::make_shared<QvTrimCurve>();
  sp->SetSegment(pts);
  return sp;
}

TEST(QvSegmentIsectTest, CrossingsOfParameterLines) {
  double pts[4][2], out[8] = {};
  Straight(0.5, 0, 0.5, 1, pts);
  EXPECT_EQ(QvSegment::IsectSubdiv(1, QV_PARAMDIR_U, 0.5, pts, out, 0, 8), 2);
  EXPECT_EQ(out[0], 0.0);
  EXPECT_EQ(out[1], 1.0);
  Straight(0, 0.2, 1, 0.2, pts);
  ASSERT_EQ(QvSegment::IsectSubdiv(1, QV_PARAMDIR_U, 0.5, pts, out, 0, 8), 1);
  EXPECT_NEAR(out[0], 0.2, 1e-15);
  Straight(0, 0.2, 1, 0.2, pts);
  EXPECT_EQ(QvSegment::IsectSubdiv(1, QV_PARAMDIR_U, 2.0, pts, out, 0, 8), 0);
  // A segment that only touches the line at its last point does not cross it.
  Straight(0, 0, 0.5, 1, pts);
  EXPECT_EQ(QvSegment::IsectSubdiv(1, QV_PARAMDIR_U, 0.5, pts, out, 0, 8), 0);
  // An S across the line w = 0.5 three times, searched with room for two: two are written.
  const double s[4][2] = {{0, 0}, {0.3, 2}, {0.7, -1}, {1, 1}};
  double a[4][2];
  for (int i = 0; i < 4; ++i) a[i][0] = s[i][0], a[i][1] = s[i][1];
  double wide[8] = {};
  EXPECT_EQ(QvSegment::IsectSubdiv(1, QV_PARAMDIR_W, 0.5, a, wide, 0, 8), 3);
  for (int i = 0; i < 4; ++i) a[i][0] = s[i][0], a[i][1] = s[i][1];
  double narrow[3] = {-1, -1, -7};
  EXPECT_EQ(QvSegment::IsectSubdiv(1, QV_PARAMDIR_W, 0.5, a, narrow, 0, 2), 2);
  EXPECT_EQ(narrow[2], -7.0) << "nothing written past the capacity";
  EXPECT_NEAR(narrow[0], wide[0], 1e-15);
}

TEST(QvSegmentIsectTest, SubdivisionPiecesTraceTheSegment) {
  QvSegment seg;
  double pts[4][2];
  Straight(0, 0, 3, 0, pts);
  seg.SetSegment(pts);
  QvSegment a, b, c;
  seg.SubdivideIn3(0.25, 0.75, &a, &b, &c);
  EXPECT_NEAR(a.m_fPts[3][0], 0.75, 1e-15);
  EXPECT_NEAR(b.m_fPts[0][0], 0.75, 1e-15);
  EXPECT_NEAR(b.m_fPts[3][0], 2.25, 1e-15);
  EXPECT_NEAR(c.m_fPts[3][0], 3.0, 1e-15);
  seg.SubdivideIn2(0.5, &seg, static_cast<QvSegment*>(nullptr));
  EXPECT_NEAR(seg.m_fPts[3][0], 1.5, 1e-15);
}

TEST(QvTrimDataTest, BreakVectorsOfACellSortTheirCrossings) {
  QvSubpatchTrimData cell;
  EXPECT_FALSE(cell.CalcBreakVectors(3, 3));
  // A square loop inside the cell, and two curves meeting on the boundary at w = 0.
  const auto spLoop = boost::make_shared<QvLoop>();
  for (const auto& sp : {Trim(0.2, 0.2, 0.8, 0.2), Trim(0.8, 0.2, 0.8, 0.8), Trim(0.8, 0.8, 0.2, 0.8),
                         Trim(0.2, 0.8, 0.2, 0.2)})
    spLoop->m_lspCurves.push_back(sp);
  cell.AddLoop(spLoop);
  const auto spEdge = boost::make_shared<QvLoop>();
  spEdge->m_lspCurves.push_back(Trim(0.3, 0, 0.3, 0.1));
  spEdge->m_lspCurves.push_back(Trim(0.3, 0, 0.3, 0.05));
  cell.AddLoop(spEdge);
  ASSERT_TRUE(cell.CalcBreakVectors(3, 1));
  ASSERT_TRUE(cell.m_pBreakData);
  // u = 0.5 crosses the square's bottom and top; u = 0 and u = 1 miss everything.
  const QvBreakVector& mid = *cell.m_pBreakData->m_pBreakVec_u[1];
  ASSERT_EQ(mid.m_nBreaks, 2);
  EXPECT_NEAR(mid.m_pBreaks[0], 0.2, 1e-12);
  EXPECT_NEAR(mid.m_pBreaks[1], 0.8, 1e-12);
  EXPECT_EQ(cell.m_pBreakData->m_pBreakVec_u[0]->m_nBreaks, 0);
  // With one w line, it lies at 1.0: the square's top edge lies below it.
  EXPECT_EQ(cell.m_pBreakData->m_pBreakVec_w[0]->m_nBreaks, 0);

  QvSubpatchTrimData copy(cell);
  ASSERT_TRUE(copy.m_pBreakData);
  EXPECT_NE(copy.m_pBreakData, cell.m_pBreakData);
  EXPECT_NE(copy.m_lspLoops.front(), cell.m_lspLoops.front());
  EXPECT_EQ(copy.m_lspLoops.front()->m_lspCurves.front(), spLoop->m_lspCurves.front()) << "copies share curves";

  // Two curves lying on the boundary w = 0 both start at u = 0: that crossing is stored once.
  QvSubpatchTrimData zeros;
  const auto spZeros = boost::make_shared<QvLoop>();
  spZeros->m_lspCurves.push_back(Trim(0, 0, 1, 0));
  spZeros->m_lspCurves.push_back(Trim(0, 0, 0.5, 0));
  zeros.AddLoop(spZeros);
  ASSERT_TRUE(zeros.CalcBreakVectors(2, 2));
  const QvBreakVector& w0 = *zeros.m_pBreakData->m_pBreakVec_w[0];
  ASSERT_EQ(w0.m_nBreaks, 3);
  EXPECT_EQ(std::vector<double>(w0.m_pBreaks, w0.m_pBreaks + 3), (std::vector<double>{0.0, 0.5, 1.0}));
}

TEST(QvTrimDataTest, EdgesCopiesAndTheGrid) {
  EXPECT_TRUE(Trim(1, 0, 1, 1)->UpdateOnTheEdgeFlag());
  const auto spNear = Trim(1, 0, 1, 1);
  spNear->m_aCtlPts[3][0] = 0.999;
  EXPECT_FALSE(spNear->UpdateOnTheEdgeFlag());

  QvLoop loop;
  loop.m_lspCurves.push_back(Trim(0, 0, 1, 1));
  QvLoop shared(loop);
  EXPECT_EQ(shared.m_lspCurves.front(), loop.m_lspCurves.front());
  QvLoop assigned;
  assigned = loop;
  EXPECT_NE(assigned.m_lspCurves.front(), loop.m_lspCurves.front());
  EXPECT_EQ(assigned.m_lspCurves.front()->m_aCtlPts[3][0], 1.0);

  QvTrimData grid;
  EXPECT_FALSE(grid.Get_bLoops(1, 1));
  EXPECT_FALSE(grid.CalcBreakVectors(2, 2));
  ASSERT_TRUE(grid.InitIntern(3, 2));
  EXPECT_TRUE(grid.Get_bLoops(3, 2));
  EXPECT_FALSE(grid.Get_bLoops(4, 1));
  EXPECT_EQ(grid.Get(1, 1), grid.ZeroGet(0, 0));
  EXPECT_EQ(grid.ZeroGet(3, 0), nullptr);
  grid.Get(2, 2)->AddLoop(boost::make_shared<QvLoop>(loop));
  ASSERT_TRUE(grid.CalcBreakVectors(3, 3));
  EXPECT_TRUE(grid.Get_bBreaks(2, 2));
  EXPECT_FALSE(grid.Get_bBreaks(1, 1));
  const QvTrimData copy(grid);
  EXPECT_TRUE(copy.Get_bBreaks(2, 2));
  EXPECT_TRUE(grid.DestroyIntern());
  EXPECT_EQ(grid.m_nSubpatches_u, 0);
  EXPECT_TRUE(copy.Get_bLoops(3, 2));
}

// A trimming curve is drawn in window pixels through the software pipeline's global matrix: the
// unit square scaled by 100 lands on pixels 0 to 100, the curve and its polygon in black.
using QvTrimCurveGLTest = QvGLTest;

TEST_F(QvTrimCurveGLTest, ATrimmingCurveIsDrawnInWindowPixels) {
  UsePixelProjection(false);
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  QvMatrix4f mPixels;
  mPixels.Identity();
  const QvScopedValue global(QvItem::m_pipelineQV.m_mGlobal, mPixels);
  const auto spCurve = Trim(0.1, 0.5, 0.9, 0.5);
  spCurve->Draw(100.0, true);
  glFinish();
  // A line on the whole pixel row 50 lights the row on one side of it.
  const auto dark = [this](int x, int y) {
    unsigned char px[4];
    ReadPixel(x, y, px);
    return px[0] + px[1] + px[2] == 0;
  };
  EXPECT_TRUE(dark(50, 49) || dark(50, 50)) << "on the curve";
  EXPECT_FALSE(dark(50, 80) || dark(50, 20)) << "off the curve";
  EXPECT_TRUE(dark(95, 49) == false && dark(95, 50) == false) << "past the last point";
}

}  // namespace
