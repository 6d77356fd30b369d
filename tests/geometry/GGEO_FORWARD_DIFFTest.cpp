// Forward differencing against the patch's own evaluation: stepping the tables reaches the patch
// point of every grid position, and the power basis and step counts of known nets.
#include "geometry/GGEO_FORWARD_DIFF.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "geometry/GGEO_BEZPATCH.h"
#include "maths/MMATRIXH.h"

namespace {

// Evenly spaced control points make the cubic linear, so this patch is simply x = u, y = w, z = 0.
// That gives the second test results that can be worked out by hand.
QvBezPatch Thirds() {
  QvBezPatch p;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) p.Set_vCtlPt(i, j, i / 3.0, j / 3.0, 0);
  return p;
}

}  // namespace

TEST(QvForwardDiffTest, SteppingReachesThePatchPointOfEveryGridPosition) {
  std::mt19937 gen(11);
  std::uniform_real_distribution<double> d(-1, 1);
  QvBezPatch p;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) p.Set_vCtlPt(i, j, d(gen), d(gen), d(gen));
  QvForwardDiff fd;
  // The four tables take x, y, z and weight in that order, which is why the checks below divide by
  // m_fPt[3].
  QvRatBezPatch(p).GetPowerBasis(fd.m_fCoeffs[0], fd.m_fCoeffs[1], fd.m_fCoeffs[2], fd.m_fCoeffs[3]);
  const int nu = 6, nw = 8;
  const float hu = 1.0f / nu, hw = 1.0f / nw;
  // Forward differences of a cubic need the step with its square and cube, here 1/6 for u and 1/8
  // for w.
  fd.Init_u(hu, hu * hu, hu * hu * hu).Init_w(hw, hw * hw, hw * hw * hw);
  for (int a = 0; a <= nu; ++a) {
    // The w curve restarts for each u row, and Step_u must wait until the row's w steps are done.
    fd.Start_wCurve();
    for (int b = 0; b <= nw; ++b) {
      QvVector4f v;
      ASSERT_TRUE(p.GetBezNormalPt(static_cast<double>(a) / nu, static_cast<double>(b) / nw, nullptr, &v, nullptr, nullptr));
      EXPECT_NEAR(fd.m_fPt[3], 1.0, 1e-5);
      EXPECT_NEAR(fd.m_fPt[0] / fd.m_fPt[3], v.m_fX, 1e-4) << a << "," << b;
      EXPECT_NEAR(fd.m_fPt[1] / fd.m_fPt[3], v.m_fY, 1e-4) << a << "," << b;
      EXPECT_NEAR(fd.m_fPt[2] / fd.m_fPt[3], v.m_fZ, 1e-4) << a << "," << b;
      fd.Step_w();
    }
    fd.Step_u();
  }
}

TEST(QvForwardDiffTest, PowerBasisStepCountsAndTransformOfKnownNets) {
  QvRatBezPatch r(Thirds());
  float X[4][4], Y[4][4], Z[4][4], W[4][4];
  r.GetPowerBasis(X, Y, Z, W);
  for (int a = 0; a < 4; ++a)
    for (int b = 0; b < 4; ++b) {
      EXPECT_NEAR(X[a][b], a == 1 && b == 0 ? 1 : 0, 1e-6);
      EXPECT_NEAR(Y[a][b], a == 0 && b == 1 ? 1 : 0, 1e-6);
      EXPECT_NEAR(Z[a][b], 0, 1e-6);
      EXPECT_NEAR(W[a][b], a == 0 && b == 0 ? 1 : 0, 1e-6);
    }
  int nu = 0, nw = 0;
  r.GetOptimalStep(&nu, &nw);
  EXPECT_EQ(nu, 1);  // legs of 1/3: 1.65 steps
  QvBezPatch wide = Thirds();
  // Only the w legs grow, from 1/3 to 1. By proportion 1.65 becomes 4.95, and the expected 4 shows
  // the count is cut, not rounded.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) wide.Set_vCtlPt(i, j, i / 3.0, j, 0);
  QvRatBezPatch(wide).GetOptimalStep(&nu, &nw);
  EXPECT_EQ(nu, 1);
  EXPECT_EQ(nw, 4);
  // A default patch still gets one step each way.
  QvRatBezPatch(QvBezPatch()).GetOptimalStep(&nu, &nw);
  EXPECT_EQ(nu, 1);
  EXPECT_EQ(nw, 1);
  QvMatrix4f T;
  T.Identity();
  // Row 1, column 4 counted from one moves x by 2, so the point at x = 1 lands on 3 and its weight
  // stays 1.
  T.Set(2.0, 1, 4);
  r.Transform(T);
  EXPECT_FLOAT_EQ(r.m_fRatPts[3][1][0], 3.0f);
  EXPECT_FLOAT_EQ(r.m_fWeights[3][1], 1.0f);
  QvBezPatch p = Thirds();
  EXPECT_EQ(QvForwardDiff::ShadePatch_hybrid(&p, 0, 0, 0, 0, false, 0, 0, &T), 1);
}
