// Drawing a NURBS curve through GLU, read back from a headless GL frame: the pixels lie on the
// curve's own projection (gluProject of its evaluated points), the controls carry their colours,
// and the picking pass skips frozen curves. Then the curve's inspector page and its edits.
#include "geometry/GGEO_NUCURVE.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <vector>

#include "basics/QvScopedValue.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/QvInspectorSheet.h"
#include "support/QvHeadlessGL.h"

namespace {

// Order 4 with 5 points needs 9 knots, and the open knot vector then runs from 0 to 2, the range
// the pixel test samples. The fourth argument, 10, is the resolution the inspector test reads
// back. Set_vVertex counts points from 1, hence i + 1.
boost::shared_ptr<QvNuCurve> RedCubic() {
  const auto sp = boost::make_shared<QvNuCurve>(4, 5, 9, 10, QV_KNOTTYPE_OPEN, false, true);
  const QvVector4f pts[5] = {{-2, -0.5, 0}, {-1, 1.5, 0.5}, {0, -1, 0}, {1, 1.2, -0.5}, {2, 0.3, 0}};
  for (int i = 0; i < 5; ++i) sp->Set_vVertex(&pts[i], i + 1);
  sp->Set_eColorIndex(QV_COLORINDEX_RED);
  return sp;
}

class QvNuCurveGLTest : public QvGLTest {
protected:
  // The base SetUp goes first, since the GL calls below need a current context. The matrices and
  // viewport are captured last, once the camera is set, so that Project repeats the transform used
  // for drawing.
  void SetUp() override {
    QvGLTest::SetUp();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(40.0, 1.0, 0.5, 20.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The eye stands about 7.1 from the origin, where the 40 degree view reaches about 2.6 to
    // either side. A curve from x = -2 to 2 therefore fits and fills roughly three quarters of the
    // width.
    gluLookAt(0.5, 1.0, 7.0, 0, 0, 0, 0, 1, 0);
    glGetDoublev(GL_MODELVIEW_MATRIX, m_afModel);
    glGetDoublev(GL_PROJECTION_MATRIX, m_afProjection);
    glGetIntegerv(GL_VIEWPORT, m_aiViewport);
  }
  // The window point of a model point, as GL itself projects it.
  void Project(const QvVector4f& v, double* px, double* py) const {
    double z = 0;
    gluProject(v.m_fX, v.m_fY, v.m_fZ, m_afModel, m_afProjection, m_aiViewport, px, py, &z);
  }
  // Thresholds rather than equality let a dimmer red count, while the blue and cyan of the end
  // points fail.
  static bool Red(const unsigned char* px) { return px[0] > 120 && px[1] < 60 && px[2] < 60; }
  // Searches a 5 by 5 block for the exact colour, because callers truncate the projected position
  // to whole pixels and rasterization may shift a point slightly.
  bool Near(int x, int y, unsigned char r, unsigned char g, unsigned char b) const {
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        unsigned char px[4];
        ReadPixel(x + dx, y + dy, px);
        if (px[0] == r && px[1] == g && px[2] == b) return true;
      }
    return false;
  }
  double m_afModel[16], m_afProjection[16];
  int m_aiViewport[4];
};

TEST_F(QvNuCurveGLTest, ThePixelsOfTheDrawnCurveLieOnItsProjection) {
  const boost::shared_ptr<QvNuCurve> spCurve = RedCubic();
  ASSERT_TRUE(spCurve->Draw_GL(QV_GEODRAWMODE_SHADED, false, nullptr, 0));
  glFinish();
  // The projected curve, sampled finely: for each column, the heights it passes through.
  std::vector<std::vector<double>> vvHeights(kWidth);
  double x0 = kWidth, x1 = 0;
  for (int i = 0; i <= 4000; ++i) {
    QvVector4f v;
    ASSERT_TRUE(spCurve->Get_vParamPt(2.0 * i / 4000, &v));
    double x, y;
    Project(v, &x, &y);
    x0 = std::min(x0, x);
    // The extent is taken before the column check, so x0 and x1 include samples that fall outside
    // the frame.
    x1 = std::max(x1, x);
    const int ix = static_cast<int>(std::floor(x));
    if (ix >= 0 && ix < kWidth) vvHeights[ix].push_back(y);
  }
  // Rules out a collapsed projection, in which the three probe columns below would nearly
  // coincide.
  ASSERT_GT(x1 - x0, kWidth / 2.0);
  for (double f : {0.25, 0.5, 0.75}) {
    const int ix = static_cast<int>(x0 + f * (x1 - x0));
    ASSERT_FALSE(vvHeights[ix].empty());
    int nOnCurve = 0;
    for (int y = 0; y < kHeight; ++y) {
      unsigned char px[4];
      ReadPixel(ix, y, px);
      if (!Red(px)) continue;
      double d = 1e9;
      // Row y covers heights y to y + 1, so its centre is compared: a curve height of 100.2 is 0.7
      // from row 99. The nearest height is taken because a curve can cross one column over a range
      // of heights.
      for (double h : vvHeights[ix]) d = std::min(d, std::fabs(h - (y + 0.5)));
      EXPECT_LE(d, 3.0) << "red at column " << ix << ", row " << y << " off the curve";
      ++nOnCurve;
    }
    // The distance check runs just for red pixels, so without this count an empty frame would
    // pass.
    EXPECT_GT(nOnCurve, 0) << "column " << ix << " has no red pixel";
  }
}

TEST_F(QvNuCurveGLTest, ASelectedCurveShowsItsControlsAndAFrozenOneIsNotPicked) {
  const boost::shared_ptr<QvNuCurve> spCurve = RedCubic();
  spCurve->m_bSelected = true;
  ASSERT_TRUE(spCurve->Draw_GL(QV_GEODRAWMODE_NODES, false, nullptr, 0));
  glFinish();
  QvVector4f first, last;
  spCurve->Get_vVertex(&first, 1);
  spCurve->Get_vVertex(&last, 5);
  double x, y;
  Project(first, &x, &y);
  EXPECT_TRUE(Near(static_cast<int>(x), static_cast<int>(y), 0, 0, 255)) << "the first point is blue";
  Project(last, &x, &y);
  EXPECT_TRUE(Near(static_cast<int>(x), static_cast<int>(y), 0, 255, 255)) << "the last point is cyan";

  // In the picking pass a frozen curve draws nothing outside the Nodes mode.
  glClear(GL_COLOR_BUFFER_BIT);
  spCurve->m_bSelected = false;
  spCurve->m_bFrozen = true;
  {
    const QvScopedValue pick(QvItem::m_ePipeMode, 1);
    spCurve->Draw_GL(QV_GEODRAWMODE_SHADED, false, nullptr, 0);
  }
  glFinish();
  int nLit = 0;
  // Samples every second row and column. The background is black, so a nonzero value in any colour
  // channel counts as lit.
  for (int yy = 0; yy < kHeight; yy += 2)
    for (int xx = 0; xx < kWidth; xx += 2) {
      unsigned char px[4];
      ReadPixel(xx, yy, px);
      nLit += (px[0] | px[1] | px[2]) ? 1 : 0;
    }
  EXPECT_EQ(nLit, 0);
}

// A curve whose order exceeds its points (a damaged file) draws nothing rather than reading past
// its tables, and a long control polygon is drawn whole.
TEST_F(QvNuCurveGLTest, ADamagedCurveDrawsNothingAndALongPolygonIsWhole) {
  // The 7 knots do equal 3 points plus order 4, so the order exceeding the point count is the sole
  // inconsistency, and Init accepts it. DrawCurve_GL is called directly, without going through
  // Draw_GL.
  QvNuCurve damaged;
  ASSERT_TRUE(damaged.Init(QV_COLORINDEX_RED, 4, 3, 7, 10, QV_KNOTTYPE_OPEN, false, false));
  damaged.DrawCurve_GL();
  QvNuCurve big(400);
  // Spreads the points evenly from x = -2 (i = 1) to x = 2 (i = 400), about 0.01 apart.
  for (int i = 1; i <= 400; ++i) big.Set_vVertex(-2.0 + 4.0 * (i - 1) / 399, 0.0, 0.0, i);
  big.m_bSelected = true;
  EXPECT_TRUE(big.Draw_GL(QV_GEODRAWMODE_NODES, false, nullptr, 0));
  glFinish();
  unsigned char px[4];
  double x, y;
  // x = 1.9 falls between points 390 and 391, near the far end of the polygon.
  Project(QvVector4f(1.9, 0, 0), &x, &y);
  ReadPixel(static_cast<int>(x), static_cast<int>(y), px);
  EXPECT_EQ(px[0] + px[1] + px[2], 0) << "the polygon is black on black";
  // Its last point, past any fixed buffer of 164, is cyan.
  Project(QvVector4f(2, 0, 0), &x, &y);
  EXPECT_TRUE(Near(static_cast<int>(x), static_cast<int>(y), 0, 255, 255));
  // GL keeps an error recorded until it is read, so this check at the end also covers the damaged
  // curve's draw.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A polygon is drawn as straight lines between its corners 1, 4, 7, 10, not as the smooth curve;
// the control polygon's window visibility follows gluProject.
TEST_F(QvNuCurveGLTest, APolygonIsDrawnThroughItsCornersAndItsVisibilityFollowsGL) {
  QvNuCurve polygon(10);
  ASSERT_TRUE(polygon.InitFullIntKnots());
  // Corners on a zigzag; the inner points pulled far off, where a smooth curve would go.
  const double ax[10] = {-2, -1.5, -1.5, -1, -0.5, -0.5, 0, 0.5, 0.5, 1};
  // Corners 1, 4, 7 and 10 are (-2, 0), (-1, 1), (0, 0) and (1, 1).
  const double ay[10] = {0, 2, 2, 1, -2, -2, 0, 2, 2, 1};
  for (int i = 0; i < 10; ++i) polygon.Set_vVertex(ax[i], ay[i], 0.0, i + 1);
  polygon.m_eShape = QV_CURVESHAPE_POLYGON;
  polygon.Set_eColorIndex(QV_COLORINDEX_RED);
  ASSERT_TRUE(polygon.Draw_GL(QV_GEODRAWMODE_SHADED, false, nullptr, 0));
  glFinish();
  const auto redNear = [this](const QvVector4f& v) {
    double x, y;
    Project(v, &x, &y);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        unsigned char px[4];
        ReadPixel(static_cast<int>(x) + dx, static_cast<int>(y) + dy, px);
        if (Red(px)) return true;
      }
    return false;
  };
  EXPECT_TRUE(redNear(QvVector4f(-1.5, 0.5, 0))) << "midway between corners 1 and 4";
  EXPECT_TRUE(redNear(QvVector4f(-0.5, 0.5, 0))) << "midway between corners 4 and 7";
  // Taking points 1 to 4 as one cubic Bezier piece, its middle is (p1 + 3 p2 + 3 p3 + p4) / 8: x =
  // (-2 - 4.5 - 4.5 - 1) / 8 = -1.5 and y = (0 + 6 + 6 + 1) / 8 = 1.625. The straight line passes
  // the same x at y = 0.5.
  EXPECT_FALSE(redNear(QvVector4f(-1.5, 1.625, 0))) << "where the smooth curve would pass";
  // The three results build on one another: 0 with all points in the window, 2 once point 10 alone
  // is moved out to x = 40, and 1 after the shift by 60 puts them all outside, at x = 58 to 100.
  EXPECT_EQ(polygon.GetCtlVisibility_GL(m_afModel, m_afProjection, m_aiViewport), 0);
  polygon.Set_vVertex(40.0, 0.0, 0.0, 10);
  EXPECT_EQ(polygon.GetCtlVisibility_GL(m_afModel, m_afProjection, m_aiViewport), 2);
  QvVector4f far(60, 0, 0);
  polygon.Transform(&far, QV_TRANSFORM_TRANSLATION);
  EXPECT_EQ(polygon.GetCtlVisibility_GL(m_afModel, m_afProjection, m_aiViewport), 1);
}

// ---- Inspector ----

boost::shared_ptr<QvInspectorEntry> Entry(int ziEntry, int i) {
  const boost::shared_ptr<QvInspectorEntry> spEntry = boost::make_shared<QvInspectorEntry>();
  spEntry->m_ziEntry = ziEntry;
  spEntry->m_i = i;
  return spEntry;
}

TEST(QvNuCurveInspectorTest, ThePagesTheTitleAndTheResolutionLimits) {
  const boost::shared_ptr<QvNuCurve> spCurve = RedCubic();
  const QvScopedValue useFlag(QvItem::m_bUseModifiedFlag, true);
  auto spSheet = boost::make_shared<QvInspectorSheet>();
  ASSERT_TRUE(spCurve->UpdateInspectorSheet(spSheet, true));
  EXPECT_EQ(spSheet->m_wszTitle, L"Multi Curves");
  EXPECT_EQ(spSheet->m_nPages, 2);
  EXPECT_EQ(spSheet->Get_spPage(0)->m_nEntries, 18);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 14)->m_wszLabel, L"Resolution:");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 13)->m_i, 9);
  EXPECT_TRUE(spSheet->GetInspectorPageEntry(0, 13)->m_b);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 15)->m_i, 10);
  // The resolution is held to 4 to 32, and the curve is marked modified when the stored value
  // changes, not when something is typed. The order of the cases matters: 100 stores 32, so typing
  // 32 next changes nothing.
  struct {
    int iTyped, nStored;
    bool bModified;
  } cases[] = {{2, 4, true}, {100, 32, true}, {32, 32, false}, {12, 12, true}};
  for (const auto& e : cases) {
    spCurve->m_bModified = false;
    // With kRefill the sheet is filled again for this one curve, which is why its title turns from
    // "Multi Curves" to "Curve".
    spCurve->ApplyInspectorPageEntry(spSheet, 0, Entry(15, e.iTyped), QvItem::kRefill, QvItem::kSpareFlag,
                                     QvItem::kReplayedEdit);
    EXPECT_EQ(spCurve->m_nResolution, e.nStored) << e.iTyped;
    EXPECT_EQ(spCurve->m_bModified, e.bModified) << e.iTyped;
    EXPECT_EQ(spSheet->m_wszTitle, L"Curve");
  }
  {
    // The flag is static and shared by all curves, so it is overridden within this block. Starting
    // from false makes the edit's effect visible.
    const QvScopedValue always(QvNuCurve::m_bAlwaysShowControls, false);
    spCurve->ApplyInspectorPageEntry(spSheet, 0, Entry(17, 1), QvItem::kKeepSheet, QvItem::kSpareFlag,
                                     QvItem::kReplayedEdit);
    EXPECT_TRUE(QvNuCurve::m_bAlwaysShowControls);
  }
  spCurve->ApplyInspectorPageEntry(spSheet, 0, Entry(3, QV_COLORINDEX_BLUE), QvItem::kKeepSheet, QvItem::kSpareFlag,
                                   QvItem::kReplayedEdit);
  EXPECT_EQ(spCurve->Get_eColorIndex(), QV_COLORINDEX_BLUE);
  // 19 is not a palette colour, so the edit is ignored and the blue set just before stays.
  spCurve->ApplyInspectorPageEntry(spSheet, 0, Entry(3, 19), QvItem::kKeepSheet, QvItem::kSpareFlag,
                                   QvItem::kReplayedEdit);
  EXPECT_EQ(spCurve->Get_eColorIndex(), QV_COLORINDEX_BLUE) << "no colour of the palette";
  spCurve->ApplyInspectorPageEntry(spSheet, 0, Entry(5, 0), QvItem::kKeepSheet, QvItem::kSpareFlag,
                                   QvItem::kReplayedEdit);
  EXPECT_FALSE(spCurve->m_bVisible);
  // The same entry number, now on page 1, carries the opposite value. If the page were ignored,
  // the curve hidden by the previous edit would become visible again.
  spCurve->ApplyInspectorPageEntry(spSheet, 1, Entry(5, 1), QvItem::kKeepSheet, QvItem::kSpareFlag,
                                   QvItem::kReplayedEdit);
  EXPECT_FALSE(spCurve->m_bVisible) << "only the main page is edited";

  // Design mode adds a third page, at index 2, so a new sheet is filled while the mode is on.
  const QvScopedValue design(QvItem::m_systemInfo.m_bDesignMode, true);
  auto spDesign = boost::make_shared<QvInspectorSheet>();
  spCurve->UpdateInspectorSheet(spDesign, false);
  EXPECT_EQ(spDesign->m_nPages, 3);
  EXPECT_EQ(spDesign->Get_spPage(2)->m_wszTitle, L"Design");
}

}  // namespace
