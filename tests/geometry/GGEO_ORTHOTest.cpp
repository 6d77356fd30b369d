// The orthographic view and the view records: poses by viewpoint, the eye reset, the software
// projection (GL's own glOrtho, gluLookAt and gluProject are the truth), window points back to the
// working plane, the automatic clipping, moving the view and its print-out.
//
// ---- View records ----
// ---- Poses ----
// ---- Software projection ----
// ---- Clipping and grid size ----
// ---- Item ----
// ---- GL ----
#include "geometry/GGEO_ORTHO.h"

#include "geometry/GGEO_GRID.h"
#include "geometry/GGEO_TRANSFORM.h"
#include "support/QvHeadlessGL.h"
#include "basics/QvScopedValue.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <boost/format.hpp>
#include <boost/make_shared.hpp>

#include <cmath>
#include <sstream>

namespace {

const qvPtDomain kDomain = static_cast<qvPtDomain>(0);

// The shared working size, scene box and grid shape every view: each test starts and ends from none.
class QvViewRecordTest : public ::testing::Test {
protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }

public:
  static void Reset() {
    QvItem::m_systemInfo.Reset();
    QvOrtho::Set_SceneBBox(nullptr);
    QvOrtho::m_spGrid.reset();
  }
};

void ExpectVector(const QvVector4f& v, double x, double y, double z, const char* szWhat) {
  EXPECT_NEAR(v.m_fX, x, 1e-9) << szWhat;
  EXPECT_NEAR(v.m_fY, y, 1e-9) << szWhat;
  EXPECT_NEAR(v.m_fZ, z, 1e-9) << szWhat;
}

// ---- View records ----

TEST_F(QvViewRecordTest, TheDefaultViewpointScalesWithTheGridSize) {
  const QvViewpoint kStart;  // before any grid: the shared size 1000
  EXPECT_EQ(kStart.size, 500.0);
  EXPECT_EQ(kStart.zn, -4000.0);
  EXPECT_EQ(kStart.zf, 4000.0);
  EXPECT_FALSE(kStart.m_bDefined);
  EXPECT_EQ(kStart.icustom, 0);
  EXPECT_EQ(kStart.pos.m_fY, 100.0);
  EXPECT_EQ(kStart.up.m_fW, 0.0);
  EXPECT_EQ(kStart.planedepth, 0.0);
  const QvGrid grid;
  const QvViewpoint kAfter;
  EXPECT_EQ(kAfter.size, 250.0);
  EXPECT_EQ(kAfter.zn, -2000.0);
}

TEST_F(QvViewRecordTest, UnnamedViewsAreNumberedByTheirKind) {
  QvView a;
  EXPECT_EQ(a.Get_wszName(), (boost::wformat(L"View%02i") % QvItem::m_nNameCount[QV_ITEMTYPE_VIEW]).str());
  QvView b(L"Close-up");
  EXPECT_EQ(b.Get_wszName(), L"Close-up");
  EXPECT_EQ(b.fov, 50.0);
  EXPECT_FALSE(b.m_bModified);
  EXPECT_FALSE(b.Assign(boost::make_shared<QvView>(a)));
}

// ---- Poses ----

using QvOrthoTest = QvViewRecordTest;

TEST_F(QvOrthoTest, ResetIsTheTopViewOfTheGridSize) {
  QvOrtho ortho;
  EXPECT_EQ(ortho.viewpoint, QV_VIEWPOINT_ORTHO_TOP);
  ExpectVector(ortho.pos, 0, -480, 0, "eye");
  ExpectVector(ortho.prp, 0, 0, 0, "prp");
  ExpectVector(ortho.up, 0, 0, -1, "up");
  EXPECT_FLOAT_EQ(ortho.size, 480.0f);
  EXPECT_EQ(ortho.zn, -4000.0);
  EXPECT_EQ(ortho.zf, 4000.0);
  EXPECT_TRUE(ortho.adjustclipping);
  EXPECT_EQ(ortho.oldgridsize, 1000.0);
  // The transform item mirrors the pose: its origin is the eye and its −z looks at prp.
  QvMatrix4f m;
  ortho.Local_To_Global(&m);
  QvVector4f vOrigin, vAhead;
  const QvVector4f o(0, 0, 0, 1), ahead(0, 0, -480, 1);
  m.MultVec(&o, &vOrigin);
  m.MultVec(&ahead, &vAhead);
  ExpectVector(vOrigin, 0, -480, 0, "frame origin");
  ExpectVector(vAhead, 0, 0, 0, "frame ahead");
}

TEST_F(QvOrthoTest, EachViewpointPutsTheEyeOnItsSideWithItsUpVector) {
  struct Case {
    qvViewpoint e;
    double pos[3];
    double up[3];
    int iGridMapMode;
  };
  const double r = 480.0, R = 1920.0;
  const Case aCases[] = {
      {QV_VIEWPOINT_ORTHO_TOP, {0, -r, 0}, {0, 0, -1}, 0},     {QV_VIEWPOINT_ORTHO_BOTTOM, {0, r, 0}, {0, 0, 1}, 0},
      {QV_VIEWPOINT_ORTHO_FRONT, {0, 0, r}, {0, 1, 0}, 0},     {QV_VIEWPOINT_ORTHO_BACK, {0, 0, -r}, {0, 1, 0}, 0},
      {QV_VIEWPOINT_ORTHO_LEFT, {-r, 0, 0}, {0, 1, 0}, 0},     {QV_VIEWPOINT_ORTHO_RIGHT, {r, 0, 0}, {0, 1, 0}, 0},
      {QV_VIEWPOINT_ORTHO_USER_LB, {-R, R, -R}, {0, 1, 0}, 1}, {QV_VIEWPOINT_ORTHO_USER_RB, {R, R, -R}, {0, 1, 0}, 1},
      {QV_VIEWPOINT_ORTHO_USER_LF, {-R, R, R}, {0, 1, 0}, 1},  {QV_VIEWPOINT_ORTHO_USER_RF, {R, R, R}, {0, 1, 0}, 1},
  };
  for (const Case& c : aCases) {
    QvOrtho ortho;
    ortho.zf = 10.0;
    ortho.Set_eViewpoint(c.e, true);
    ExpectVector(ortho.pos, c.pos[0], c.pos[1], c.pos[2], "eye");
    ExpectVector(ortho.up, c.up[0], c.up[1], c.up[2], "up");
    ExpectVector(ortho.prp, 0, 0, 0, "prp");
    EXPECT_EQ(ortho.grid_map_mode, c.iGridMapMode) << c.e;
    EXPECT_EQ(ortho.lastviewpoint, c.e);
    // The user views also open the far plane to 4 g; the axis views leave it.
    EXPECT_EQ(ortho.zf, c.iGridMapMode == 1 ? 4000.0 : 10.0) << c.e;
  }
}

// Reset_vPos used to put Top and Bottom on the far side of where the viewpoint itself puts them, so
// a reset turned those views upside down: the eye now keeps the viewpoint's side, at 1.2 times the
// viewpoint's distance for the axis views.
TEST_F(QvOrthoTest, ResettingTheEyeKeepsTheSideOfItsViewpoint) {
  for (int i = QV_VIEWPOINT_ORTHO_TOP; i <= QV_VIEWPOINT_ORTHO_USER_RF; ++i) {
    QvOrtho ortho;
    ortho.Set_eViewpoint(static_cast<qvViewpoint>(i), true);
    const QvVector4f vSide = ortho.pos;
    const QvVector4f vUp = ortho.up;
    ortho.prp.Set(5, 6, 7);
    ortho.Reset_vPos();
    const double k = i > QV_VIEWPOINT_ORTHO_RIGHT ? 1.0 : 1.2;
    ExpectVector(ortho.pos, vSide.m_fX * k, vSide.m_fY * k, vSide.m_fZ * k, "reset eye");
    ExpectVector(ortho.prp, 0, 0, 0, "reset prp");
    ExpectVector(ortho.up, vUp.m_fX, vUp.m_fY, vUp.m_fZ, "up stays");
  }
  QvOrtho top;
  top.Reset_vPos();
  ExpectVector(top.pos, 0, -576, 0, "top");
}

TEST_F(QvOrthoTest, KeepingTheTargetSlidesItOntoThePlaneFacingTheView) {
  QvOrtho ortho;
  ortho.prp.Set(10, 20, 30);
  ortho.Set_eViewpoint(QV_VIEWPOINT_ORTHO_FRONT, false);
  ExpectVector(ortho.prp, 10, 20, 0, "prp on z = 0");
  ExpectVector(ortho.pos, 10, 20, 480, "eye in front of it");
}

TEST_F(QvOrthoTest, CustomOnlyRecordsTheViewpointAndCameraCollapsesTheEyeOntoPrp) {
  QvOrtho ortho;
  ortho.Set_eViewpoint(QV_VIEWPOINT_ORTHO_LEFT, true);
  ortho.planedepth = 12.0;
  ortho.Set_eViewpoint(QV_VIEWPOINT_ORTHO_CUSTOM, true);
  EXPECT_EQ(ortho.viewpoint, QV_VIEWPOINT_ORTHO_CUSTOM);
  EXPECT_EQ(ortho.lastviewpoint, QV_VIEWPOINT_ORTHO_LEFT);
  EXPECT_EQ(ortho.planedepth, 0.0);
  ExpectVector(ortho.pos, -480, 0, 0, "pose stays");
  ortho.ApplyLastViewtype(false);
  EXPECT_EQ(ortho.viewpoint, QV_VIEWPOINT_ORTHO_LEFT);

  ortho.Set_eViewpoint(QV_VIEWPOINT_CAMERA, true);
  ExpectVector(ortho.pos, 0, 0, 0, "eye on prp");
  ExpectVector(ortho.Get_vViewDirection(), 0, 0, 0, "no direction");
  ExpectVector(ortho.up, 0, 1, 0, "up as it was");
}

// ---- Software projection ----

TEST_F(QvOrthoTest, PrpProjectsToTheWindowCentreAndTheEdgesToTheBorders) {
  QvOrtho ortho(QV_VIEWPOINT_ORTHO_FRONT, false);
  QvVector4f av[3] = {{0, 0, 0}, {480, 0, 0}, {0, 360, 0}};
  ortho.Get_3d_To_2d(800, 600, 3, av);
  EXPECT_NEAR(av[0].m_fX, 399.9995, 1e-9);
  EXPECT_NEAR(av[0].m_fY, 299.9995, 1e-9);
  EXPECT_NEAR(av[0].m_fZ, (480.0 + 4000.0) / 8000.0, 1e-12);  // depth 0 at zn = −4 g, 1 at zf = 4 g
  EXPECT_NEAR(av[1].m_fX, 799.999, 1e-9);
  EXPECT_NEAR(av[2].m_fY, 0.0, 1e-9);  // the top edge is row 0
}

TEST_F(QvOrthoTest, AnEmptyWindowLeavesTheMatricesAlone) {
  QvOrtho ortho;
  QvMatrix4f mT1(2, 2, 2, QV_TRANSFORM_SCALE), mT2(3, 3, 3, QV_TRANSFORM_SCALE);
  EXPECT_FALSE(ortho.GetT1_and_T2(0, 600, &mT1, &mT2));
  EXPECT_FALSE(ortho.GetT1_and_T2(800, 0, &mT1, &mT2));
  EXPECT_EQ(mT1, QvMatrix4f(2, 2, 2, QV_TRANSFORM_SCALE));
  EXPECT_EQ(mT2, QvMatrix4f(3, 3, 3, QV_TRANSFORM_SCALE));
}

TEST_F(QvOrthoTest, WindowPointsGoBackToTheWorldAndOntoTheWorkingPlane) {
  QvOrtho ortho(QV_VIEWPOINT_ORTHO_USER_RF, false);
  const QvVector4f vWorld(120, -40, 75);
  QvVector4f v = vWorld;
  ortho.Get_3d_To_2d(640, 480, 1, &v);
  ortho.Get_2d_To_3d(640, 480, 1, &v, false);
  ExpectVector(v, 120, -40, 75, "round trip");

  // On the plane: the point slides along the view onto the plane through prp − planedepth·D.
  ortho.planedepth = 100.0;
  ortho.Get_3d_To_2d(640, 480, 1, &v);
  ortho.Get_2d_To_3d(640, 480, 1, &v, true);
  const QvVector4f d = ortho.Get_vViewDirection();
  EXPECT_NEAR(d.DotProd(v - ortho.prp), -100.0, 1e-6);
  const QvVector4f vAcross = (v - vWorld) - d * d.DotProd(v - vWorld);
  EXPECT_NEAR(vAcross.Get_fLength(), 0.0, 1e-6);
}

// ---- Clipping and grid size ----

TEST_F(QvOrthoTest, AutomaticClippingFitsThePublishedBoxAndGrid) {
  QvOrtho ortho;  // Top, eye 480 above the origin
  ortho.UpdateZnAndZf();
  EXPECT_NEAR(ortho.zn, 480 * 0.9, 0.01);  // only the small default box at the origin
  EXPECT_NEAR(ortho.zf, 480 * 1.1, 0.01);

  {
    // The view keeps its own copy: the scene may let its box go before the next frame.
    QvBBox* pBox = new QvBBox(-10, 10, -100, 300, -10, 10);
    QvOrtho::Set_SceneBBox(pBox);
    delete pBox;
  }
  ortho.UpdateZnAndZf();
  EXPECT_NEAR(ortho.zn, (480 - 100) * 0.9, 0.01);  // the eye looks up +y from y = −480
  EXPECT_NEAR(ortho.zf, (480 + 300) * 1.1, 0.01);

  QvOrtho front(QV_VIEWPOINT_ORTHO_FRONT, true);
  const QvScopedValue scopedGrid(QvOrtho::m_spGrid, boost::make_shared<QvGrid>(2000.0, 10, 2, 10));
  QvOrtho::Set_SceneBBox(nullptr);
  front.UpdateZnAndZf();
  // The eye at z = 480 and the ground grid from z = −1000 to 1000: the near plane falls behind it.
  EXPECT_NEAR(front.zn, (480.0 - 1000.0) * 1.1, 0.01);
  EXPECT_NEAR(front.zf, (480.0 + 1000.0) * 1.1, 0.01);
}

TEST_F(QvOrthoTest, AGridSizeChangeRelaysTheViewAndItsFrame) {
  QvOrtho ortho(QV_VIEWPOINT_ORTHO_USER_LF, false);
  ortho.AdjustToGridSize();
  ExpectVector(ortho.pos, -1920, 1920, 1920, "same size: nothing");
  const QvScopedValue scopedWorldSize(QvItem::m_systemInfo.m_fWorldSize, 100.0);
  ortho.AdjustToGridSize();
  EXPECT_NEAR((ortho.pos - ortho.prp).Get_fLength(), 192.0, 1e-9);
  EXPECT_EQ(ortho.zn, -400.0);
  EXPECT_EQ(ortho.zf, 400.0);
  EXPECT_EQ(ortho.oldgridsize, 100.0);
  // The frame follows, so clipping and the default light see the eye where it now is.
  QvMatrix4f m;
  ortho.Local_To_Global(&m);
  QvVector4f vOrigin;
  const QvVector4f o(0, 0, 0, 1);
  m.MultVec(&o, &vOrigin);
  ExpectVector(vOrigin, ortho.pos.m_fX, ortho.pos.m_fY, ortho.pos.m_fZ, "frame origin");
}

TEST_F(QvOrthoTest, MovingTheViewScalesItsSizeAndDepthsButNotUp) {
  QvOrtho ortho(QV_VIEWPOINT_ORTHO_FRONT, false);
  ortho.prp.Set(1, 2, 3);
  ortho.pos.Set(1, 2, 483);
  ortho.planedepth = 5.0;
  QvVector4f vScale(2, 2, 2);
  ortho.Transform(&vScale, QV_TRANSFORM_SCALE);
  ExpectVector(ortho.pos, 2, 4, 966, "eye");
  ExpectVector(ortho.prp, 2, 4, 6, "prp");
  ExpectVector(ortho.up, 0, 1, 0, "up");
  EXPECT_FLOAT_EQ(ortho.size, 960.0f);
  EXPECT_EQ(ortho.zn, -8000.0);
  EXPECT_EQ(ortho.zf, 8000.0);
  EXPECT_EQ(ortho.planedepth, 10.0);
}

TEST_F(QvOrthoTest, TheDefaultLightSitsUpLeftBehindTheEye) {
  QvOrtho ortho(QV_VIEWPOINT_ORTHO_FRONT, false);
  QvVector4f v;
  ortho.Get_vDefaultLightPos(&v);
  ExpectVector(v, -480, 480, 480 + 960, "light");
  double a = 1, b = 1;
  ortho.Local_To_Glob_Rot(&a, &b);
  EXPECT_NEAR(a, 0.0, 1e-9);
  EXPECT_NEAR(b, 0.0, 1e-9);
}

// ---- Item ----

TEST_F(QvOrthoTest, ACopyHasItsOwnFrameAndKeepsItsOwnLastViewpoint) {
  QvOrtho source(QV_VIEWPOINT_ORTHO_RIGHT, false);
  source.Set_eViewpoint(QV_VIEWPOINT_ORTHO_CUSTOM, true);
  QvOrtho copy(source);
  EXPECT_EQ(copy.viewpoint, QV_VIEWPOINT_ORTHO_CUSTOM);
  EXPECT_EQ(copy.lastviewpoint, QV_VIEWPOINT_ORTHO_TOP);
  EXPECT_FALSE(copy.adjustclipping);
  EXPECT_NE(copy.Get_spTransform(), source.Get_spTransform());
  ExpectVector(copy.Get_spTransform()->Get_vTranslation(), 480, 0, 0, "copy's frame");
  copy.Set_spTransform(boost::shared_ptr<QvTransform>());
  EXPECT_TRUE(copy.Get_spTransform());
  EXPECT_FALSE(copy.Assign(boost::shared_ptr<QvItem>()));
  EXPECT_TRUE(copy.Assign(boost::make_shared<QvGrid>()));
  EXPECT_EQ(copy.viewpoint, QV_VIEWPOINT_ORTHO_CUSTOM);
}

TEST_F(QvOrthoTest, VerticesAreTheEyeAndPrpOnly) {
  QvOrtho ortho;
  QvVector4f v(7, 8, 9, 3);
  for (int i : {0, 3}) {
    ortho.Get_vVertex(&v, i, 0, kDomain);
    ExpectVector(v, 7, 8, 9, "other index leaves it");
  }
  ortho.Set_vVertex(1.0, 2.0, 3.0, 2, 0, kDomain);
  ExpectVector(ortho.prp, 1, 2, 3, "prp");
  ortho.Get_vVertex(&v, 1, 0, kDomain);
  ExpectVector(v, 0, -480, 0, "eye");
}

TEST_F(QvOrthoTest, ThePrintOutIndentsEverySixteenLines) {
  QvOrtho ortho;
  std::wstring wsz;
  ortho.Get_wszPrintOut(nullptr, 2, false, &wsz);
  std::wistringstream is(wsz);
  std::wstring wszLine;
  int n = 0;
  while (std::getline(is, wszLine)) {
    EXPECT_EQ(wszLine.compare(0, 2, L"\t\t"), 0) << n;
    EXPECT_NE(wszLine[2], L'\t') << n;
    ++n;
  }
  EXPECT_EQ(n, 16);
  EXPECT_NE(wsz.find(L"pos y \t\t\t= -480\n"), std::wstring::npos);
  EXPECT_NE(wsz.find(L"wplane depth \t\t= 0\n"), std::wstring::npos);
}

// ---- GL ----

class QvOrthoGLTest : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    QvViewRecordTest::Reset();
  }
  void TearDown() override { QvViewRecordTest::Reset(); }
};

TEST_F(QvOrthoGLTest, GLProjectionIsGlOrthoAndGluLookAtOfThePose) {
  QvOrtho ortho(QV_VIEWPOINT_ORTHO_FRONT, false);
  ortho.GenCurrentTransform_GL(800, 600, 0, 0);
  double p[16], m[16];
  glGetDoublev(GL_PROJECTION_MATRIX, p);
  glGetDoublev(GL_MODELVIEW_MATRIX, m);
  // GL keeps its matrices in single precision.
  EXPECT_FLOAT_EQ(p[0], 1.0 / 480);
  EXPECT_FLOAT_EQ(p[5], 1.0 / (0.75 * 480));
  EXPECT_FLOAT_EQ(p[10], -2.0 / 8000);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[i], i == 14 ? -480.0 : (i % 5 == 0 ? 1.0 : 0.0), 1e-6) << i;
  EXPECT_EQ(QvItem::m_pipelineQV.m_nNx, 800);
  EXPECT_EQ(QvItem::m_pipelineQV.m_nNy, 600);
}

TEST_F(QvOrthoGLTest, SoftwarePipelineAgreesWithGluProject) {
  const qvViewpoint aeViews[] = {QV_VIEWPOINT_ORTHO_TOP, QV_VIEWPOINT_ORTHO_LEFT, QV_VIEWPOINT_ORTHO_USER_RB};
  const QvVector4f avPoints[] = {{0, 0, 0}, {100, -50, 25}, {-300, 200, 400}};
  for (qvViewpoint e : aeViews) {
    QvOrtho ortho(e, false);
    ortho.size = 700.0f;
    ortho.GenCurrentTransform_GL(800, 600, 0, 0);
    double m[16], p[16];
    int vp[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    glGetDoublev(GL_PROJECTION_MATRIX, p);
    glGetIntegerv(GL_VIEWPORT, vp);
    for (const QvVector4f& vWorld : avPoints) {
      double x, y, z;
      ASSERT_TRUE(gluProject(vWorld.m_fX, vWorld.m_fY, vWorld.m_fZ, m, p, vp, &x, &y, &z));
      QvVector4f v = vWorld;
      ortho.Get_3d_To_2d(800, 600, 1, &v);
      // T2 stops 0.001 short of the last pixel; GL counts rows from the bottom.
      EXPECT_NEAR(v.m_fX, x, 0.001) << e;
      EXPECT_NEAR(v.m_fY, 600 - y, 0.001) << e;
      EXPECT_NEAR(v.m_fZ, z, 1e-7) << e;  // GL keeps its matrices in single precision
      // And back through GL's own unprojection, y flipped.
      QvVector4f w(x, y, z);
      ortho.Get_2d_To_3d_GL(800, 600, 1, &w, false);
      ExpectVector(w, vWorld.m_fX, vWorld.m_fY, vWorld.m_fZ, "unprojected");
    }
  }
}

}  // namespace
