// Drawing a NURBS surface through GL evaluators, read back from a headless GL frame: the lit
// pixels are where the CPU's own surface points project, and nowhere else; picking paints the
// pick colour.
#include "geometry/GGEO_NURBS.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <functional>
#include <vector>

#include "basics/QvScopedValue.h"
#include "basics/QvDevice.h"
#include "geometry/GGEO_NUTRIM.h"
#include "geometry/GGEO_ORTHO.h"
#include "geometry/QvInspectorSheet.h"
#include "support/QvHeadlessGL.h"

namespace {

constexpr qvPtDomain kDomain = static_cast<qvPtDomain>(0);

// A bicubic 4 × 5 surface, gently bent, facing the camera (u along +x, w along +y).
boost::shared_ptr<QvNuSurf> BentSurface() {
  const auto sp = boost::make_shared<QvNuSurf>(4, 4, 4, 5, 8, 9, 12, 12, false, false, true);
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 5; ++j) {
      QvVector4f v(-1.2 + 0.8 * (i - 1), -1.0 + 0.5 * (j - 1), 0.3 * std::sin(i + 0.5 * j), 1);
      sp->Set_vVertex(&v, i, j, kDomain);
    }
  return sp;
}

class QvNuSurfGLTest : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(40.0, 1.0, 0.5, 20.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // A light at the eye, both faces lit.
    const float pos[4] = {0, 0, 1, 0};
    glLightfv(GL_LIGHT0, GL_POSITION, pos);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    gluLookAt(0.3, 0.2, 6.0, 0, 0, 0, 0, 1, 0);
    glGetDoublev(GL_MODELVIEW_MATRIX, m_afModel);
    glGetDoublev(GL_PROJECTION_MATRIX, m_afProjection);
    glGetIntegerv(GL_VIEWPORT, m_aiViewport);
  }
  void Project(const QvVector4f& v, double* px, double* py) const {
    double z = 0;
    gluProject(v.m_fX, v.m_fY, v.m_fZ, m_afModel, m_afProjection, m_aiViewport, px, py, &z);
  }
  bool Lit(int x, int y) const {
    unsigned char px[4];
    ReadPixel(x, y, px);
    return px[0] + px[1] + px[2] > 60;
  }
  double m_afModel[16], m_afProjection[16];
  int m_aiViewport[4];
};

}  // namespace

TEST_F(QvNuSurfGLTest, ThePixelsOfTheShadedSurfaceAreItsProjection) {
  const boost::shared_ptr<QvNuSurf> sp = BentSurface();
  ASSERT_TRUE(sp->Draw_GL(QV_GEODRAWMODE_SHADED, false, nullptr, 0));
  glFinish();
  EXPECT_FALSE(sp->m_ApproxData.m_bUpdateFlag);
  // Every interior surface point, projected by GL's own matrices, lands on a lit pixel.
  std::vector<std::vector<bool>> vvCovered(kWidth, std::vector<bool>(kHeight, false));
  for (int a = 0; a <= 60; ++a)
    for (int b = 0; b <= 60; ++b) {
      QvVector4f v;
      ASSERT_TRUE(sp->Get_vParamPt(a / 60.0, b / 60.0, &v));
      double x, y;
      Project(v, &x, &y);
      const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
      for (int dx = -2; dx <= 2; ++dx) {
        for (int dy = -2; dy <= 2; ++dy) {
          if (ix + dx >= 0 && ix + dx < kWidth && iy + dy >= 0 && iy + dy < kHeight) vvCovered[ix + dx][iy + dy] = true;
        }
      }
      if (a >= 3 && a <= 57 && b >= 3 && b <= 57) {
        EXPECT_TRUE(Lit(ix, iy)) << a << "," << b;
      }
    }
  // And no pixel well away from the projection is lit.
  int nStray = 0;
  for (int x = 0; x < kWidth; ++x)
    for (int y = 0; y < kHeight; ++y)
      if (!vvCovered[x][y] && Lit(x, y)) ++nStray;
  EXPECT_EQ(nStray, 0);
}

TEST_F(QvNuSurfGLTest, PickingPaintsThePickColourAndSelectionAddsTheWhiteEdges) {
  const boost::shared_ptr<QvNuSurf> sp = BentSurface();
  QvItem::ColorMap_Register(sp);
  QvVector4f centre;
  ASSERT_TRUE(sp->Get_vParamPt(0.5, 0.5, &centre));
  double x, y;
  Project(centre, &x, &y);
  {
    const QvScopedValue<int> pick(QvItem::m_ePipeMode, 1);
    ASSERT_TRUE(sp->Draw_GL(QV_GEODRAWMODE_SHADED, false, nullptr, 0));
  }
  glFinish();
  unsigned char px[4];
  ReadPixel(static_cast<int>(x), static_cast<int>(y), px);
  ASSERT_GT(sp->Get_id().m_fPickR + sp->Get_id().m_fPickG + sp->Get_id().m_fPickB, 0.0);
  EXPECT_NEAR(px[0], sp->Get_id().m_fPickR * 255, 1.5);
  EXPECT_NEAR(px[1], sp->Get_id().m_fPickG * 255, 1.5);
  EXPECT_NEAR(px[2], sp->Get_id().m_fPickB * 255, 1.5);

  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  sp->m_bSelected = true;
  ASSERT_TRUE(sp->Draw_GL(QV_GEODRAWMODE_SHADED, false, nullptr, 0));
  glFinish();
  // The corner (1, 1) edge point is white (edge) or blue (its control point).
  QvVector4f edge;
  ASSERT_TRUE(sp->Get_vParamPt(0.5, 0.0, &edge));
  Project(edge, &x, &y);
  bool bWhite = false;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) {
      ReadPixel(static_cast<int>(x) + dx, static_cast<int>(y) + dy, px);
      bWhite = bWhite || (px[0] > 240 && px[1] > 240 && px[2] > 240);
    }
  EXPECT_TRUE(bWhite);
}

TEST_F(QvNuSurfGLTest, EdgeCurvesRunAlongTheSurfacesBordersInTheirCornerColours) {
  const boost::shared_ptr<QvNuSurf> sp = BentSurface();
  sp->DrawEdgeCurves_GL(QV_GEODRAWMODE_SHADED);
  glFinish();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));  // restored for the rest of the scene
  const struct {
    qvColorIndex e;
    bool bAlongU;
    double fFixed;
  } aEdges[4] = {{QV_COLORINDEX_BLUE, true, 0.0},
                 {QV_COLORINDEX_MAGENTA, true, 1.0},
                 {QV_COLORINDEX_ORANGE, false, 0.0},
                 {QV_COLORINDEX_CYAN, false, 1.0}};
  for (const auto& e : aEdges) {
    double rgb[3];
    QvColorRgba::Index_To_NormalizedRgb(e.e, rgb);
    for (double t : {0.3, 0.5, 0.7}) {
      // The clamped surface's border is the curve of its border control points.
      QvVector4f v;
      ASSERT_TRUE(sp->Get_vParamPt(e.bAlongU ? t : e.fFixed, e.bAlongU ? e.fFixed : t, &v));
      double x, y;
      Project(v, &x, &y);
      bool bFound = false;
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
          unsigned char px[4];
          ReadPixel(static_cast<int>(x) + dx, static_cast<int>(y) + dy, px);
          bFound = bFound || (std::abs(px[0] - rgb[0] * 255) < 2 && std::abs(px[1] - rgb[1] * 255) < 2 &&
                              std::abs(px[2] - rgb[2] * 255) < 2);
        }
      EXPECT_TRUE(bFound) << "edge colour " << e.e << " at " << t;
    }
  }
  QvVector4f centre;
  ASSERT_TRUE(sp->Get_vParamPt(0.5, 0.5, &centre));
  double x, y;
  Project(centre, &x, &y);
  EXPECT_FALSE(Lit(static_cast<int>(x), static_cast<int>(y)));
}

namespace {

// A flat bicubic single patch over [−1, 1]² (u along +x, w along +y) with a square hole
// [0.3, 0.7]² in its one trim cell, 11 × 11 lines.
boost::shared_ptr<QvNuSurf> HoledSurface() {
  const auto sp = boost::make_shared<QvNuSurf>(4, 4, 4, 4, 8, 8, 11, 11, false, true, true);
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) {
      QvVector4f v(-1 + 2 * (i - 1) / 3.0, -1 + 2 * (j - 1) / 3.0, 0, 1);
      sp->Set_vVertex(&v, i, j, kDomain);
    }
  EXPECT_TRUE(sp->UpdateApproxData());
  EXPECT_TRUE(sp->m_TrimData.InitIntern(1, 1));
  const double c[5][2] = {{0.3, 0.3}, {0.7, 0.3}, {0.7, 0.7}, {0.3, 0.7}, {0.3, 0.3}};
  auto spLoop = boost::make_shared<QvLoop>();
  for (int k = 0; k < 4; ++k) {
    QvSegment seg;
    seg.Linear_To_Cubic(c[k][0], c[k][1], c[k + 1][0], c[k + 1][1]);
    auto spCurve = boost::make_shared<QvTrimCurve>();
    spCurve->SetSegment(&seg);
    spLoop->m_lspCurves.push_back(spCurve);
  }
  sp->m_TrimData.ZeroGet(0, 0)->AddLoop(spLoop);
  EXPECT_TRUE(sp->m_TrimData.ZeroGet(0, 0)->CalcBreakVectors(11, 11));
  return sp;
}

}  // namespace

TEST_F(QvNuSurfGLTest, TrimmedLinesStopAtTheHoleAndTheLoopLiesOnItsBorder) {
  const boost::shared_ptr<QvNuSurf> sp = HoledSurface();
  QvMatrix4f Cx, Cy, Cz;
  ASSERT_TRUE(sp->Get_PatchCoeffs(0, 0, &Cx, &Cy, &Cz));
  const auto pixel = [&](double u, double w) {
    QvVector4f v;
    EXPECT_TRUE(sp->Get_vParamPt(u, w, &v));
    double x, y;
    Project(v, &x, &y);
    unsigned char px[4];
    ReadPixel(static_cast<int>(x), static_cast<int>(y), px);
    return px[0] + px[1] + px[2];
  };
  const auto black = [&](double u, double w) {
    // Lines one pixel wide: any of the pixel's neighbours.
    QvVector4f v;
    EXPECT_TRUE(sp->Get_vParamPt(u, w, &v));
    double x, y;
    Project(v, &x, &y);
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        unsigned char px[4];
        ReadPixel(static_cast<int>(x) + dx, static_cast<int>(y) + dy, px);
        if (px[0] + px[1] + px[2] == 0) return true;
      }
    return false;
  };
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  ASSERT_TRUE(sp->DrawSubWiremesh_trim(4, 4, &Cx, &Cy, &Cz, false));
  glFinish();
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  // The lines w = 0.2 and u = 0.2 run whole; w = 0.5 and u = 0.5 stop at the hole.
  for (double t : {0.1, 0.45, 0.5, 0.55, 0.9}) {
    EXPECT_TRUE(black(t, 0.2)) << t;
    EXPECT_TRUE(black(0.2, t)) << t;
  }
  EXPECT_TRUE(black(0.15, 0.5));
  EXPECT_TRUE(black(0.85, 0.5));
  EXPECT_EQ(pixel(0.5, 0.5), 3 * 255);
  EXPECT_EQ(pixel(0.45, 0.55), 3 * 255);

  glClear(GL_COLOR_BUFFER_BIT);
  ASSERT_TRUE(sp->DrawLoops(4, 4, &Cx, &Cy, &Cz, false));
  glFinish();
  for (double t : {0.35, 0.5, 0.65}) {
    EXPECT_TRUE(black(0.3, t)) << t;
    EXPECT_TRUE(black(t, 0.7)) << t;
  }
  EXPECT_EQ(pixel(0.5, 0.5), 3 * 255);
  EXPECT_EQ(pixel(0.1, 0.1), 3 * 255);
  // A cell the grid does not hold draws nothing.
  glClear(GL_COLOR_BUFFER_BIT);
  EXPECT_TRUE(sp->DrawSubWireframe_trim(5, 4, &Cx, &Cy, &Cz, false));
  EXPECT_EQ(pixel(0.0, 0.0), 3 * 255);
}

class QvNuSurfTrimSpaceTest : public QvGLTest {};

TEST_F(QvNuSurfTrimSpaceTest, CellsAreSquaresOfTheNonEmptySpansWithTheirLoopsAsDots) {
  // u knots with a double interior knot: two columns, the empty span between the equal knots
  // draws nothing; one row.
  const auto sp = boost::make_shared<QvNuSurf>(4, 4, 6, 4, 10, 8, 10, 10, false, true, true);
  const double ku[10] = {0, 0, 0, 0, 1, 1, 2, 2, 2, 2};
  for (int i = 1; i <= 10; ++i) sp->Set_fKnot(false, i, ku[i - 1]);
  ASSERT_TRUE(sp->AllocTrimData());
  ASSERT_EQ(sp->m_TrimData.m_nSubpatches_u, 2);
  auto spLoop = boost::make_shared<QvLoop>();
  auto spCurve = boost::make_shared<QvTrimCurve>();
  QvSegment seg;
  seg.Linear_To_Cubic(0.2, 0.5, 0.8, 0.5);
  spCurve->SetSegment(&seg);
  spLoop->m_lspCurves.push_back(spCurve);
  sp->m_TrimData.ZeroGet(1, 0)->AddLoop(spLoop);
  UsePixelProjection(true);
  glScaled(40.0, 40.0, 1.0);
  glTranslated(0.5, 0.5, 0.0);
  ASSERT_TRUE(sp->DrawTrimSpace(false));
  glFinish();
  const auto at = [this](double x, double y) {
    unsigned char px[4];
    ReadPixel(static_cast<int>(40 * (x + 0.5)), static_cast<int>(40 * (y + 0.5)), px);
    return static_cast<int>(px[0]) + px[1] + px[2];
  };
  const auto near = [this](double x, double y, int nMin) {
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        unsigned char px[4];
        ReadPixel(static_cast<int>(40 * (x + 0.5)) + dx, static_cast<int>(40 * (y + 0.5)) + dy, px);
        if (px[0] + px[1] + px[2] >= nMin) return true;
      }
    return false;
  };
  // The two squares' borders are gray on the black background; the third column is empty.
  EXPECT_TRUE(near(0.5, 0.0, 60));
  EXPECT_TRUE(near(1.5, 1.0, 60));
  EXPECT_TRUE(near(2.0, 0.5, 60));
  EXPECT_FALSE(near(2.5, 0.0, 1));
  // The loop's dots are black: drawn on a white field to be seen.
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  ASSERT_TRUE(sp->DrawTrimSpace(false));
  glFinish();
  EXPECT_EQ(at(1.5, 0.5), 0);   // the middle dot of the second cell's curve
  EXPECT_NE(at(0.5, 0.5), 0);   // the first cell has no loop
  {
    const QvScopedValue<bool> stop(QvObject::m_Device.m_bAbort, true);
    EXPECT_FALSE(sp->DrawTrimSpace(false));
  }
}

TEST(QvNuSurfTrimSpaceFrameTest, TheOrthographicViewFramesTheCells) {
  QvNuSurf s(4, 4, 7, 5, 11, 9, 10, 10, false, false, true);  // 4 spans in u, 2 in w
  const double ku[11] = {0, 0, 0, 0, 1, 2, 3, 4, 4, 4, 4}, kw[9] = {0, 0, 0, 0, 1, 2, 2, 2, 2};
  for (int i = 1; i <= 11; ++i) s.Set_fKnot(false, i, ku[i - 1]);
  for (int j = 1; j <= 9; ++j) s.Set_fKnot(true, j, kw[j - 1]);
  QvOrtho ortho;
  s.ResetOrtho(&ortho);
  EXPECT_NEAR(ortho.pos.m_fX, -2.0, 1e-12);
  EXPECT_NEAR(ortho.pos.m_fY, -1.0, 1e-12);
  EXPECT_NEAR(ortho.pos.m_fZ, 0.7 * 4 * 0.7, 1e-12);
  EXPECT_NEAR(ortho.size, 1.96, 1e-6);
  EXPECT_EQ(ortho.zn, 0.01);
  EXPECT_EQ(ortho.zf, 200.0);
  s.ResetOrtho(nullptr);
}

namespace {

boost::shared_ptr<QvInspectorEntry> Entry(int ziEntry, int i) {
  const boost::shared_ptr<QvInspectorEntry> spEntry = boost::make_shared<QvInspectorEntry>();
  spEntry->m_ziEntry = ziEntry;
  spEntry->m_i = i;
  return spEntry;
}

}  // namespace

TEST(QvNuSurfInspectorTest, ThePagesTheTitleAndTheResolutionLimits) {
  const boost::shared_ptr<QvNuSurf> sp = BentSurface();
  const QvScopedValue useFlag(QvItem::m_bUseModifiedFlag, true);
  auto spSheet = boost::make_shared<QvInspectorSheet>();
  ASSERT_TRUE(sp->UpdateInspectorSheet(spSheet, true));
  EXPECT_EQ(spSheet->m_wszTitle, L"Multiple Surfaces");
  EXPECT_EQ(spSheet->m_nPages, 2);
  EXPECT_EQ(spSheet->Get_spPage(0)->m_nEntries, 20);
  EXPECT_EQ(spSheet->Get_spPage(1)->m_nEntries, 10);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 17)->m_wszLabel, L"Resolution:");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 13)->m_i, 5);
  EXPECT_TRUE(spSheet->GetInspectorPageEntry(0, 13)->m_b);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 16)->m_i, 9);
  struct {
    int ziEntry, iTyped, nStored;
    bool bModified;
  } cases[] = {{18, 0, 1, true}, {18, 100, 32, true}, {18, 32, 32, false}, {19, -3, 1, true}, {19, 7, 7, true}};
  for (const auto& e : cases) {
    sp->m_bModified = false;
    sp->ApplyInspectorPageEntry(spSheet, 0, Entry(e.ziEntry, e.iTyped), QvItem::kRefill, QvItem::kSpareFlag,
                                QvItem::kReplayedEdit);
    EXPECT_EQ(e.ziEntry == 18 ? sp->m_nResolution_u : sp->m_nResolution_w, e.nStored) << e.iTyped;
    EXPECT_EQ(sp->m_bModified, e.bModified) << e.iTyped;
    EXPECT_EQ(spSheet->m_wszTitle, L"Surface");
  }
  sp->ApplyInspectorPageEntry(spSheet, 0, Entry(3, 19), QvItem::kKeepSheet, QvItem::kSpareFlag, QvItem::kReplayedEdit);
  EXPECT_NE(static_cast<int>(sp->Get_eColorIndex()), 19) << "no colour of the palette";
  sp->ApplyInspectorPageEntry(spSheet, 0, Entry(12, 9), QvItem::kKeepSheet, QvItem::kSpareFlag, QvItem::kReplayedEdit);
  EXPECT_EQ(sp->m_npts, 4) << "the counts are read-only";
  sp->ApplyInspectorPageEntry(spSheet, 1, Entry(3, 1), QvItem::kKeepSheet, QvItem::kSpareFlag, QvItem::kReplayedEdit);
  EXPECT_TRUE(sp->m_bAutoClosed);
}

// The Metrics page's "Normals:" and "Norm. Size:" are the process's switch and length, the ones the
// polygon mesh's page drives: the page shows what they hold, and its edits change them for every
// surface. The length is an editable number; one that is no number is refused.
TEST(QvNuSurfInspectorTest, TheNormalsRowsShowAndSetTheProcesssSwitchAndLength) {
  const QvScopedValue<bool> show(QvItem::m_systemInfo.m_bShowNormals, true);
  const QvScopedValue<float> size(QvItem::m_systemInfo.m_fNormalSize, 10.0f);
  const boost::shared_ptr<QvNuSurf> sp = BentSurface();
  auto spSheet = boost::make_shared<QvInspectorSheet>();
  ASSERT_TRUE(sp->UpdateInspectorSheet(spSheet, false));
  EXPECT_EQ(spSheet->GetInspectorPageEntry(1, 4)->m_wszLabel, L"Normals:");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(1, 5)->m_i, 1);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(1, 6)->m_wszLabel, L"Norm. Size:");
  EXPECT_DOUBLE_EQ(spSheet->GetInspectorPageEntry(1, 7)->m_f, 10.0);
  EXPECT_FALSE(spSheet->GetInspectorPageEntry(1, 7)->m_b) << "the length is editable";
  const auto Length = [](double f) {
    const boost::shared_ptr<QvInspectorEntry> spEntry = Entry(7, 0);
    spEntry->m_f = f;
    return spEntry;
  };
  sp->ApplyInspectorPageEntry(spSheet, 1, Entry(5, 0), QvItem::kRefill, QvItem::kSpareFlag, QvItem::kReplayedEdit);
  EXPECT_FALSE(QvItem::m_systemInfo.m_bShowNormals);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(1, 5)->m_i, 0);
  sp->ApplyInspectorPageEntry(spSheet, 1, Length(2.5), QvItem::kRefill, QvItem::kSpareFlag, QvItem::kReplayedEdit);
  EXPECT_FLOAT_EQ(QvItem::m_systemInfo.m_fNormalSize, 2.5f);
  EXPECT_DOUBLE_EQ(spSheet->GetInspectorPageEntry(1, 7)->m_f, 2.5);
  sp->ApplyInspectorPageEntry(spSheet, 1, Length(std::nan("")), QvItem::kRefill, QvItem::kSpareFlag,
                              QvItem::kReplayedEdit);
  EXPECT_FLOAT_EQ(QvItem::m_systemInfo.m_fNormalSize, 2.5f);
  // Another surface's page shows the same switch, set from this one.
  sp->ApplyInspectorPageEntry(spSheet, 1, Entry(5, 1), QvItem::kKeepSheet, QvItem::kSpareFlag, QvItem::kReplayedEdit);
  auto spOther = boost::make_shared<QvInspectorSheet>();
  ASSERT_TRUE(BentSurface()->UpdateInspectorSheet(spOther, false));
  EXPECT_EQ(spOther->GetInspectorPageEntry(1, 5)->m_i, 1);
}

namespace {

// A flat bicubic 4 × 4 surface in the plane y = 0 over [−1, 1]² with u along +z and w along +x:
// its unit normal, u × w, is +y, towards a camera a little above the plane. With bCollapsed its
// first control row (i = 1) is one point, where the normal has no length.
boost::shared_ptr<QvNuSurf> FlatSurfaceFacingUp(bool bCollapsed) {
  const auto sp = boost::make_shared<QvNuSurf>(4, 4, 4, 4, 8, 8, 10, 10, false, false, true);
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) {
      const double x = bCollapsed && i == 1 ? 0.0 : -1 + 2 * (j - 1) / 3.0;
      QvVector4f v(x, 0, -1 + 2 * (i - 1) / 3.0, 1);
      sp->Set_vVertex(&v, i, j, kDomain);
    }
  return sp;
}

}  // namespace

// Switched on, a selected surface draws one green line per control point, of the process's length
// along the unit normal: the pixels along P + t L (0, 1, 0) read back green. Switched off, none do.
// A normal of no length (the collapsed row) draws nothing.
TEST_F(QvNuSurfGLTest, TheNormalsAreGreenLinesOfTheSetLengthFromEachControlPoint) {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(0.0, 3.0, 5.0, 0, 0.5, 0, 0, 1, 0);
  glGetDoublev(GL_MODELVIEW_MATRIX, m_afModel);
  // As the scene draws: the surface, drawn after its controls, does not cover the lines above it.
  glEnable(GL_DEPTH_TEST);
  const QvScopedValue<float> size(QvItem::m_systemInfo.m_fNormalSize, 0.8f);
  double green[3];
  QvColorRgba::Index_To_NormalizedRgb(QV_COLORINDEX_GREEN, green);
  const auto Green = [&](const QvVector4f& v) {
    double x, y;
    Project(v, &x, &y);
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        unsigned char px[4];
        ReadPixel(static_cast<int>(x) + dx, static_cast<int>(y) + dy, px);
        if (std::abs(px[0] - green[0] * 255) < 2 && std::abs(px[1] - green[1] * 255) < 2 &&
            std::abs(px[2] - green[2] * 255) < 2)
          return true;
      }
    return false;
  };
  // Points of the line from (i, j) at fractions t of the length, and just past its end.
  const auto Along = [](const boost::shared_ptr<QvNuSurf>& sp, int i, int j, double t) {
    QvVector4f v;
    sp->Get_vVertex(&v, i, j, kDomain);
    return QvVector4f(v.m_fX, v.m_fY + t * 0.8, v.m_fZ, 1);
  };
  for (const bool bOn : {true, false}) {
    SCOPED_TRACE(bOn ? "switched on" : "switched off");
    const QvScopedValue<bool> show(QvItem::m_systemInfo.m_bShowNormals, bOn);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const boost::shared_ptr<QvNuSurf> sp = FlatSurfaceFacingUp(false);
    sp->m_bSelected = true;
    ASSERT_TRUE(sp->Draw_GL(QV_GEODRAWMODE_SHADED, false, nullptr, 0));
    glFinish();
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    for (int i = 1; i <= 4; ++i)
      for (int j = 1; j <= 4; ++j)
        for (double t : {0.3, 0.6, 0.9}) EXPECT_EQ(Green(Along(sp, i, j, t)), bOn) << i << "," << j << " t " << t;
    // The far row's lines (i = 1) have nothing behind them on the screen: above their length L
    // the pixels are no longer green.
    for (int j = 1; j <= 4; ++j) EXPECT_FALSE(Green(Along(sp, 1, j, 1.3))) << "past the end of 1," << j;
  }
  const QvScopedValue<bool> show(QvItem::m_systemInfo.m_bShowNormals, true);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const boost::shared_ptr<QvNuSurf> sp = FlatSurfaceFacingUp(true);
  sp->m_bSelected = true;
  ASSERT_TRUE(sp->Draw_GL(QV_GEODRAWMODE_SHADED, false, nullptr, 0));
  glFinish();
  for (double t : {0.3, 0.6, 0.9}) EXPECT_FALSE(Green(Along(sp, 1, 1, t))) << "the collapsed row, t " << t;
  for (double t : {0.3, 0.6, 0.9}) EXPECT_TRUE(Green(Along(sp, 3, 2, t))) << "a full row, t " << t;
  glDisable(GL_DEPTH_TEST);
}

namespace {

QvVector4f Mid(const QvVector4f& a, const QvVector4f& b) {
  return QvVector4f((a.m_fX + b.m_fX) / 2, (a.m_fY + b.m_fY) / 2, (a.m_fZ + b.m_fZ) / 2, 1.0);
}
QvVector4f PatchCtl(const QvBezPatch& patch, int a, int b) {
  return QvVector4f(patch.m_fCtlPts[a][b][0], patch.m_fCtlPts[a][b][1], patch.m_fCtlPts[a][b][2], 1.0);
}

}  // namespace

// The further renderings, each read back where it must draw and where it must not: lines in
// black on white (the net's border, an iso-parameter curve, the corner outlines, the patch nets'
// borders), faces lit on black (the corner quad, the patch quads, the control nets).
TEST_F(QvNuSurfGLTest, TheFurtherRenderingsDrawTheirPointsAndNothingFarFromThem) {
  const boost::shared_ptr<QvNuSurf> sp = BentSurface();
  QvVector4f c1, c2, c3, c4;
  sp->Get_vVertex(&c1, 1, 1);
  sp->Get_vVertex(&c2, 4, 1);
  sp->Get_vVertex(&c3, 4, 5);
  sp->Get_vVertex(&c4, 1, 5);
  EXPECT_FALSE(sp->DrawSurface_GL_faces(QV_GEODRAWMODE_SHADED)) << "no patch before the grid is built";
  EXPECT_EQ(sp->DrawSurface_GL_polygons(QV_GEODRAWMODE_SHADED), 0);
  ASSERT_TRUE(sp->UpdateApproxData());
  ASSERT_EQ(sp->m_ApproxData.Get_nApprox_w(), 2);
  const QvBezPatch& p0 = *sp->m_ApproxData.ZeroGet(0, 0);
  const QvBezPatch& p1 = *sp->m_ApproxData.ZeroGet(0, 1);
  const auto surfacePt = [&sp](double u, double w) {
    QvVector4f v;
    EXPECT_TRUE(sp->Get_vParamPt(u, w, &v));
    return v;
  };
  const QvVector4f vQuadCentre = Mid(Mid(c1, c3), Mid(c2, c4));
  // The same surface on knots that do not start at 0: u over [2, 4], w over [1, 3].
  const boost::shared_ptr<QvNuSurf> spShifted = BentSurface();
  ASSERT_TRUE(spShifted->ParameterizeKnots(QV_PARAMDIR_U, 2.0, 4.0));
  ASSERT_TRUE(spShifted->ParameterizeKnots(QV_PARAMDIR_W, 1.0, 3.0));
  const auto shiftedPt = [&spShifted](double u, double w) {
    QvVector4f v;
    EXPECT_TRUE(spShifted->Get_vParamPt(u, w, &v));
    return v;
  };

  const struct {
    const char* szName;
    bool bLines;
    std::function<void()> draw;
    std::vector<QvVector4f> vOn, vOff;
  } kCases[] = {
      {"net border", true, [&] { EXPECT_EQ(sp->DrawSurface_GL_edges(), 1); },
       {Mid(c1, c2), Mid(c2, c3), Mid(c3, c4), Mid(c4, c1)}, {vQuadCentre}},
      {"iso curve u = 0.5", true, [&] { EXPECT_EQ(sp->DrawParamCurve(QV_PARAMDIR_U, 0.5), 1); },
       {surfacePt(0.5, 0.2), surfacePt(0.5, 0.5), surfacePt(0.5, 0.8)}, {surfacePt(0.15, 0.5), surfacePt(0.85, 0.5)}},
      {"iso curve w = 0.25", true, [&] { EXPECT_EQ(sp->DrawParamCurve(QV_PARAMDIR_W, 0.25), 1); },
       {surfacePt(0.2, 0.25), surfacePt(0.8, 0.25)}, {surfacePt(0.5, 0.75)}},
      // Half way along u is u = 3 here, and w runs over its own range, not from 0.
      {"iso curve u = 0.5 on knots from 2", true, [&] { EXPECT_EQ(spShifted->DrawParamCurve(QV_PARAMDIR_U, 0.5), 1); },
       {shiftedPt(3, 1.1), shiftedPt(3, 2), shiftedPt(3, 2.9)}, {shiftedPt(2.3, 2), shiftedPt(3.7, 2)}},
      {"corner outline", true, [&] { EXPECT_EQ(sp->DrawSurface_GL_face(QV_GEODRAWMODE_WIREFRAME, false), 1); },
       {Mid(c1, c2), Mid(c3, c4)}, {vQuadCentre}},
      {"patch outlines", true, [&] { EXPECT_TRUE(sp->DrawSurface_GL_faces(QV_GEODRAWMODE_WIREFRAME)); },
       {Mid(PatchCtl(p0, 0, 0), PatchCtl(p0, 3, 0)), Mid(PatchCtl(p0, 0, 3), PatchCtl(p0, 3, 3)),
        Mid(PatchCtl(p1, 0, 3), PatchCtl(p1, 3, 3))},
       {Mid(PatchCtl(p0, 0, 0), PatchCtl(p0, 3, 3))}},
      {"patch nets' borders", true, [&] { EXPECT_EQ(sp->DrawSurface_GL_polygons(QV_GEODRAWMODE_WIREFRAME), 1); },
       {Mid(PatchCtl(p0, 0, 1), PatchCtl(p0, 0, 2)), Mid(PatchCtl(p1, 1, 3), PatchCtl(p1, 2, 3))},
       {Mid(PatchCtl(p0, 1, 1), PatchCtl(p0, 2, 2))}},
      {"corner quad", false, [&] { EXPECT_EQ(sp->DrawSurface_GL_face(QV_GEODRAWMODE_SHADED, false), 1); },
       {vQuadCentre, Mid(vQuadCentre, c1)}, {}},
      {"patch quads", false, [&] { EXPECT_TRUE(sp->DrawSurface_GL_faces(QV_GEODRAWMODE_SHADED)); },
       {Mid(PatchCtl(p0, 0, 0), PatchCtl(p0, 3, 3)), Mid(PatchCtl(p1, 0, 0), PatchCtl(p1, 3, 3))}, {}},
      {"control nets", false, [&] { EXPECT_EQ(sp->DrawSurface_GL_polygons(QV_GEODRAWMODE_SHADED), 1); },
       {PatchCtl(p0, 1, 1), PatchCtl(p1, 2, 2)}, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.szName);
    if (c.bLines) {
      glDisable(GL_LIGHTING);
      glClearColor(1, 1, 1, 1);
    } else {
      glEnable(GL_LIGHTING);
      glClearColor(0, 0, 0, 1);
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    c.draw();
    glFinish();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Drawn: a black pixel of a line, a lit one of a face, within a pixel of the projection.
    const auto drawnNear = [&](const QvVector4f& v) {
      double x, y;
      Project(v, &x, &y);
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
          unsigned char px[4];
          ReadPixel(static_cast<int>(x) + dx, static_cast<int>(y) + dy, px);
          if (c.bLines ? px[0] + px[1] + px[2] < 60 : Lit(static_cast<int>(x) + dx, static_cast<int>(y) + dy)) return true;
        }
      return false;
    };
    for (const QvVector4f& v : c.vOn) EXPECT_TRUE(drawnNear(v)) << v.m_fX << "," << v.m_fY;
    for (const QvVector4f& v : c.vOff) EXPECT_FALSE(drawnNear(v)) << v.m_fX << "," << v.m_fY;
  }
  // Lit on its front alone, the corner quad (wound C1 C2 C3 C4, u then w, towards the eye) is
  // bright only with its normal on the front: along u cross along w, as the surface's own.
  glEnable(GL_LIGHTING);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  EXPECT_EQ(sp->DrawSurface_GL_face(QV_GEODRAWMODE_SHADED, false), 1);
  glFinish();
  double x, y;
  Project(vQuadCentre, &x, &y);
  EXPECT_TRUE(Lit(static_cast<int>(x), static_cast<int>(y))) << "the corner quad's front is lit";
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
}
