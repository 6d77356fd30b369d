// The nearest curve point: the exact planar method against SISL's global closest points (s1953),
// the approximate method's leaves and bounds, and the bisection on a line (the foot of the
// perpendicular) and in window coordinates (the curve given back unchanged).
#include "geometry/GGEO_NUCURVE.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

extern "C" {
#include <sisl.h>
}

#include "basics/QvScopedValue.h"
#include "geometry/GSITEM.h"

namespace {

using Pts = std::vector<QvVector4f>;

boost::shared_ptr<QvNuCurve> Bezier(const Pts& pts) {
  const auto sp = boost::make_shared<QvNuCurve>(4, 4, 8, 10, QV_KNOTTYPE_OPEN, false, true);
  for (int i = 0; i < 4; ++i) sp->Set_vVertex(&pts[i], i + 1);
  return sp;
}

double Dist(const QvVector4f& a, const QvVector4f& b) { return (a - b).Get_fLength(); }

// SISL's smallest distance from the point to the planar cubic.
double SislNearest(const Pts& pts, const QvVector4f& P) {
  std::vector<double> coef, knots = {0, 0, 0, 0, 1, 1, 1, 1};
  for (const QvVector4f& p : pts) coef.insert(coef.end(), {p.m_fX, p.m_fY});
  SISLCurve* pCurve = newCurve(4, 4, knots.data(), coef.data(), 1, 2, 1);
  double point[2] = {P.m_fX, P.m_fY};
  int nPts = 0, nCurves = 0, nStat = 0;
  double* pPar = nullptr;
  SISLIntcurve** ppCurves = nullptr;
  s1953(pCurve, point, 2, 1e-12, 1e-12, &nPts, &pPar, &nCurves, &ppCurves, &nStat);
  double best = std::hypot(P.m_fX - pts[0].m_fX, P.m_fY - pts[0].m_fY);
  best = std::min(best, std::hypot(P.m_fX - pts[3].m_fX, P.m_fY - pts[3].m_fY));
  for (int i = 0; i < nPts; ++i) {
    double d[2];
    int nLeft = 0, nS = 0;
    s1221(pCurve, 0, pPar[i], &nLeft, d, &nS);
    best = std::min(best, std::hypot(P.m_fX - d[0], P.m_fY - d[1]));
  }
  std::free(pPar);
  if (ppCurves) freeIntcrvlist(ppCurves, nCurves);
  freeCurve(pCurve);
  return best;
}

}  // namespace

TEST(QvNuCurveNearestTest, TheExactPlanarMethodFindsSislsNearestPoint) {
  const Pts curves[] = {{{0, 0, 0}, {1, 3, 0}, {3, -2, 0}, {4, 1, 0}},
                        {{0, 0, 0}, {4, 4, 0}, {0, 4, 0}, {4, 0, 0}},  // a loop
                        {{-500, 20, 0}, {0, 1500, 0}, {900, -1200, 0}, {1500, 0, 0}}};
  std::srand(3);
  for (const Pts& pts : curves) {
    const auto sp = Bezier(pts);
    for (int k = 0; k < 25; ++k) {
      const double fScale = std::fabs(pts[3].m_fX - pts[0].m_fX) + 1;
      const QvVector4f P((std::rand() % 1000) / 1000.0 * fScale * 1.4 - 0.2 * fScale,
                         (std::rand() % 1000) / 1000.0 * fScale - 0.3 * fScale, 0);
      QvVector4f Q;
      double t = -1;
      ASSERT_TRUE(sp->GetNearestPtOnCurve_2d_bez(const_cast<QvVector4f*>(&P), &Q, &t));
      EXPECT_GE(t, 0.0);
      EXPECT_LE(t, 1.0);
      QvVector4f C;
      sp->Get_vParamPt(t, &C);
      EXPECT_LT(Dist(C, Q), 1e-9 * fScale);
      EXPECT_NEAR(Dist(P, Q), SislNearest(pts, P), 1e-7 * fScale) << P.m_fX << " " << P.m_fY;
    }
  }
}

TEST(QvNuCurveNearestTest, EndsWinTheirTiesAndOtherCurvesAreRefused) {
  const Pts pts = {{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}};
  const auto sp = Bezier(pts);
  QvVector4f P(0, 0, 0), Q;
  double t = -1;
  ASSERT_TRUE(sp->GetNearestPtOnCurve_2d_bez(&P, &Q, &t));
  EXPECT_EQ(t, 0.0);
  QvVector4f far(10, -1, 0);
  ASSERT_TRUE(sp->GetNearestPtOnCurve_2d_bez(&far, &Q, &t));
  EXPECT_EQ(t, 1.0);
  EXPECT_EQ(Dist(Q, pts[3]), 0.0);
  // Not a single cubic segment: false, 0, the outputs untouched.
  QvNuCurve longer(6);
  QvVector4f untouched(7, 7, 7);
  double u = 42;
  EXPECT_FALSE(longer.GetNearestPtOnCurve_2d_bez(&P, &untouched, &u));
  EXPECT_EQ(longer.GetNearestPtOnCurve_2d_bez(&P, 0.1, &untouched, &u), 0.0);
  EXPECT_EQ(untouched.m_fX, 7);
  EXPECT_EQ(u, 42);
}

TEST(QvNuCurveNearestTest, TheApproximateMethodEndsOnAControlPointOfALeaf) {
  const Pts pts = {{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}};
  const auto sp = Bezier(pts);
  // A tolerance above the extent: no halving, the nearest control point and its third.
  QvVector4f P(1.1, 1.4, 0), Q;
  double t = -1;
  EXPECT_NEAR(sp->GetNearestPtOnCurve_2d_bez(&P, 10.0, &Q, &t), std::hypot(0.1, 0.4), 1e-12);
  EXPECT_NEAR(t, 1.0 / 3, 1e-15);
  EXPECT_EQ(Q.m_fX, 1.0);
  // A fine tolerance comes within a leaf's size of the exact answer.
  QvVector4f Qe;
  double te = 0;
  ASSERT_TRUE(sp->GetNearestPtOnCurve_2d_bez(&P, &Qe, &te));
  const double d = sp->GetNearestPtOnCurve_2d_bez(&P, 0.01, &Q, &t);
  EXPECT_NEAR(d, Dist(P, Qe), 0.1);
  EXPECT_NEAR(t, te, 1.0 / 32);
  // Coordinates far beyond 1000, and a point farther than 10000: still a defined answer.
  const auto spFar = Bezier({{20000, 20000, 0}, {20001, 20003, 0}, {20002, 20003, 0}, {20003, 20000, 0}});
  QvVector4f P0(0, 0, 0), QF(-1, -1, -1);
  const double dFar = spFar->GetNearestPtOnCurve_2d_bez(&P0, 0.001, &QF, &t);
  EXPECT_NEAR(dFar, std::hypot(20000.0, 20000.0), 1e-6);
  EXPECT_EQ(QF.m_fX, 20000.0);
  EXPECT_EQ(t, 0.0);
}

TEST(QvNuCurveNearestTest, TheBisectionFindsTheFootOfThePerpendicular) {
  // Evenly spaced control points on a line: the curve moves at constant speed.
  const auto sp = Bezier({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}});
  QvVector4f P(1.0, 2.0, 0.0), Q;
  double u = -1;
  ASSERT_TRUE(sp->GetNearestPtOnCurve_3d(&P, false, &Q, &u));
  // The foot is at (1, 1, 1): parameter 1/3.
  EXPECT_NEAR(u, 1.0 / 3, 1.0 / (1 << 23));
  EXPECT_LT(Dist(Q, QvVector4f(1, 1, 1)), 3e-6);
  // In window coordinates the control points are given back exactly.
  QvMatrix4f M(2.0, 3.0, 1.0, QV_TRANSFORM_SCALE);
  const QvScopedValue<QvMatrix4f> global(QvItem::m_pipelineQV.m_mGlobal, M);
  std::vector<QvVector4f> vBefore(4);
  for (int i = 0; i < 4; ++i) sp->Get_vVertex(&vBefore[i], i + 1);
  QvVector4f Pw(2.0, 6.0, 0.0);
  ASSERT_TRUE(sp->GetNearestPtOnCurve_3d(&Pw, true, &Q, &u));
  for (int i = 0; i < 4; ++i) {
    QvVector4f v;
    sp->Get_vVertex(&v, i + 1);
    EXPECT_EQ(Dist(v, vBefore[i]), 0.0);
  }
  // Window curve (2t', 3t', t') · 3: the foot of (2, 6, 0) on direction (2, 3, 1) is at 22/14 / 3.
  EXPECT_NEAR(u, (22.0 / 14.0) / 3.0, 1e-6);
}
