// Curve fitting against scipy: the cubic interpolation is make_interp_spline on the same
// centripetal parameters with the Bessel end derivatives (the parabola through the end points),
// so knots and control points must agree; the least-squares fit is make_lsq_spline on the same
// parameters and knots, its ends then put on the end points. Inverse design moves the curve
// point onto its target.
#include "geometry/GGEO_NUCURVE.h"
#include "support/QvRunProgram.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Pts = std::vector<QvVector4f>;

std::string PointsArg(const Pts& pts) {
  std::ostringstream os;
  os.precision(17);
  for (const QvVector4f& p : pts) os << p.m_fX << ' ' << p.m_fY << ' ' << p.m_fZ << ' ';
  return os.str();
}

// scipy's answer: the knots on the first line, then one control point (x y z) a line. Empty
// when python3-scipy cannot be run.
const char* const s_szInterp = R"(
import sys, numpy as np
from scipy.interpolate import make_interp_spline
p = np.array([float(v) for v in sys.argv[1].split()]).reshape(-1, 3)
u = np.concatenate([[0.0], np.cumsum(np.sqrt(np.linalg.norm(np.diff(p, axis=0), axis=1)))])
u /= u[-1]
def d(i0, at):
    ts = u[i0:i0 + 3]
    return np.array([np.polyval(np.polyder(np.polyfit(ts, p[i0:i0 + 3, c], 2)), at) for c in range(3)])
s = make_interp_spline(u, p, k=3, bc_type=([(1, d(0, u[0]))], [(1, d(len(u) - 3, u[-1]))]))
print(' '.join(repr(float(t)) for t in s.t))
for c in s.c: print(' '.join(repr(float(v)) for v in c))
)";

const char* const s_szLsq = R"(
import sys, numpy as np
from scipy.interpolate import make_lsq_spline
p = np.array([float(v) for v in sys.argv[1].split()]).reshape(-1, 3)
t = np.array([float(v) for v in sys.argv[2].split()])
L = np.concatenate([[0.0], np.cumsum(np.linalg.norm(np.diff(p, axis=0), axis=1))])
s = make_lsq_spline(L / L[-1] * t[-1], p, t, k=3)
for c in s.c: print(' '.join(repr(float(v)) for v in c))
)";

Pts Helix(int n) {
  Pts v;
  for (int i = 0; i < n; ++i) {
    const double a = 0.13 * i + 0.002 * i * i;
    v.emplace_back(std::cos(a) * (3 + 0.01 * i), std::sin(a) * 2, 0.05 * i);
  }
  return v;
}

QvVector4f At(const QvNuCurve& c, double t) {
  QvVector4f v;
  EXPECT_TRUE(c.Get_vParamPt(t, &v));
  return v;
}

double Dist(const QvVector4f& a, const QvVector4f& b) { return (a - b).Get_fLength(); }

}  // namespace

struct FitCase {
  const char* szName;
  Pts pts;
};

class QvNuCurveFitCubicTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(QvNuCurveFitCubicTest, KnotsAndControlPointsAreScipysInterpolatingSpline) {
  Pts pts = GetParam().pts;
  const int n = static_cast<int>(pts.size());
  const auto vScipy = QvRunPythonRows(s_szInterp, {PointsArg(pts)});
  if (vScipy.empty()) GTEST_SKIP() << "python3-scipy is not available";
  QvNuCurve c(n + 2);
  ASSERT_TRUE(c.Fit_Cubic(pts.data(), n));
  ASSERT_EQ(c.m_korder, 4);
  ASSERT_EQ(static_cast<int>(vScipy[0].size()), c.m_nknots);
  for (int i = 0; i < c.m_nknots; ++i) EXPECT_NEAR((*c.m_pKnots)[i], vScipy[0][i], 1e-12) << i;
  ASSERT_EQ(static_cast<int>(vScipy.size()) - 1, c.m_npts);
  for (int i = 1; i <= c.m_npts; ++i) {
    QvVector4f v;
    c.Get_vVertex(&v, i);
    EXPECT_NEAR(v.m_fX, vScipy[i][0], 1e-8) << i;
    EXPECT_NEAR(v.m_fY, vScipy[i][1], 1e-8) << i;
    EXPECT_NEAR(v.m_fZ, vScipy[i][2], 1e-8) << i;
  }
  // Point j lies on the curve at its parameter, knot j + 4 (1-based; the ends at the end knots).
  for (int j = 0; j < n; ++j) EXPECT_LT(Dist(At(c, (*c.m_pKnots)[j + 3]), pts[j]), 1e-9) << j;
}

INSTANTIATE_TEST_SUITE_P(Points, QvNuCurveFitCubicTest,
                         ::testing::Values(FitCase{"UnevenlySpacedFive",
                                                   {{0, 0, 0}, {1, 2, 0}, {3, 3, 0}, {6, 3, 0}, {10, 0, 0}}},
                                           FitCase{"ThreeOnOneParabola", {{0, 0, 0}, {1, 1, 0}, {3, 0, 1}}},
                                           FitCase{"Four", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 3, 2}}},
                                           // Beyond the 200 entries a fixed working array once held.
                                           FitCase{"LongerThanTwoHundred", Helix(260)}),
                         [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.szName); });

TEST(QvNuCurveFitCubicEdgeTest, TwoPointsAreAStraightSegmentInThirds) {
  Pts pts = {{1, 2, 3}, {4, 8, 0}};
  QvNuCurve c(4);
  ASSERT_TRUE(c.Fit_Cubic(pts.data(), 2));
  const double expect[4][3] = {{1, 2, 3}, {2, 4, 2}, {3, 6, 1}, {4, 8, 0}};
  for (int i = 0; i < 4; ++i) {
    QvVector4f v;
    c.Get_vVertex(&v, i + 1);
    EXPECT_NEAR(v.m_fX, expect[i][0], 1e-12);
    EXPECT_NEAR(v.m_fY, expect[i][1], 1e-12);
    EXPECT_NEAR(v.m_fZ, expect[i][2], 1e-12);
  }
  const double knots[8] = {0, 0, 0, 0, 1, 1, 1, 1};
  for (int i = 0; i < 8; ++i) EXPECT_EQ((*c.m_pKnots)[i], knots[i]);
}

TEST(QvNuCurveFitCubicEdgeTest, CoincidentAndMiscountedInput) {
  // All points equal (w included) give a curve collapsed onto the first.
  Pts same(3, QvVector4f(2, 3, 4, 0.5));
  QvNuCurve c(5);
  ASSERT_TRUE(c.Fit_Cubic(same.data(), 3));
  for (int i = 1; i <= 5; ++i) {
    QvVector4f v;
    c.Get_vVertex(&v, i);
    EXPECT_EQ(v.m_fX, 2);
    EXPECT_EQ(v.m_fW, 0.5);
  }
  // A curve without count + 2 control points is refused and left alone.
  Pts pts = {{0, 0, 0}, {1, 2, 0}, {3, 3, 0}};
  QvNuCurve wrong(6);
  const std::vector<double> vBefore(wrong.m_pKnots->m_pfData, wrong.m_pKnots->m_pfData + wrong.m_nknots);
  EXPECT_FALSE(wrong.Fit_Cubic(pts.data(), 3));
  EXPECT_EQ(wrong.m_npts, 6);
  for (int i = 0; i < wrong.m_nknots; ++i) EXPECT_EQ((*wrong.m_pKnots)[i], vBefore[i]);
  EXPECT_FALSE(wrong.Fit_Cubic(pts.data(), 0));
  // One repeated pair: every inner point moves by at most 0.001 a coordinate, the ends stay, and
  // the curve passes through the moved points.
  Pts rep = {{0, 0, 0}, {1, 1, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}};
  const Pts orig = rep;
  std::srand(7);
  QvNuCurve r(7);
  ASSERT_TRUE(r.Fit_Cubic(rep.data(), 5));
  EXPECT_EQ(Dist(rep[0], orig[0]), 0.0);
  EXPECT_EQ(Dist(rep[4], orig[4]), 0.0);
  for (int j = 1; j < 4; ++j) {
    EXPECT_LE(std::fabs(rep[j].m_fX - orig[j].m_fX), 0.001 + 1e-15);
    EXPECT_LE(std::fabs(rep[j].m_fY - orig[j].m_fY), 0.001 + 1e-15);
  }
  for (int j = 0; j < 5; ++j) EXPECT_LT(Dist(At(r, (*r.m_pKnots)[j + 3]), rep[j]), 1e-7) << j;
}

TEST(QvNuCurveFitLeastSquaresTest, InteriorIsScipysLeastSquaresAndTheEndsTheEndPoints) {
  const Pts pts = Helix(40);
  QvNuCurve c(7);  // open uniform knots of the default order
  ASSERT_EQ(c.m_korder, 4);
  std::ostringstream os;
  os.precision(17);
  for (int i = 0; i < c.m_nknots; ++i) os << (*c.m_pKnots)[i] << ' ';
  const auto vScipy = QvRunPythonRows(s_szLsq, {PointsArg(pts), os.str()});
  if (vScipy.empty()) GTEST_SKIP() << "python3-scipy is not available";
  Pts in = pts;
  in[0].m_fW = 0.25;
  ASSERT_TRUE(c.Fit_LeastSquares(in.data(), static_cast<int>(in.size())));
  ASSERT_EQ(static_cast<int>(vScipy.size()), 7);
  for (int i = 2; i <= 6; ++i) {
    QvVector4f v;
    c.Get_vVertex(&v, i);
    EXPECT_NEAR(v.m_fX, vScipy[i - 1][0], 1e-8) << i;
    EXPECT_NEAR(v.m_fY, vScipy[i - 1][1], 1e-8) << i;
    EXPECT_NEAR(v.m_fZ, vScipy[i - 1][2], 1e-8) << i;
  }
  QvVector4f first, last;
  c.Get_vVertex(&first, 1);
  c.Get_vVertex(&last, 7);
  EXPECT_EQ(Dist(first, pts[0]), 0.0);
  EXPECT_EQ(first.m_fW, 0.25);
  EXPECT_EQ(Dist(last, pts.back()), 0.0);
}

TEST(QvNuCurveFitLeastSquaresTest, ASpanWithoutDataIsRefusedAndTheCurveKept) {
  // Knots 0 0 0 0 .9 .95 1 1 1 1 and all data before .5: the functions of the last spans see none.
  QvNuCurve c(6);
  const double k[10] = {0, 0, 0, 0, 0.9, 0.95, 1, 1, 1, 1};
  for (int i = 0; i < 10; ++i) (*c.m_pKnots)[i] = k[i];
  Pts pts;
  for (int i = 0; i < 20; ++i) pts.emplace_back(i, i % 3, 0);
  // The parameters run over the whole range: crowd the data at the start by one long last step.
  pts.emplace_back(1000, 0, 0);
  for (int i = 1; i <= 6; ++i) c.Set_vVertex(i, 0, 0, i);
  EXPECT_FALSE(c.Fit_LeastSquares(pts.data(), static_cast<int>(pts.size())));
  for (int i = 1; i <= 6; ++i) {
    QvVector4f v;
    c.Get_vVertex(&v, i);
    EXPECT_EQ(v.m_fX, i);
  }
}

TEST(QvNuCurveInverseDesignTest, ThePointAtTheParameterLandsOnTheTarget) {
  struct Case {
    int n;
    double u;
    bool bInner;
  };
  // 100 control points: past the 64 basis values a fixed array once held.
  for (const Case& k :
       {Case{4, 0.3, false}, Case{4, 0.6, true}, Case{8, 0.37, false}, Case{8, 0.52, true}, Case{100, 0.83, false}}) {
    QvNuCurve c(k.n);
    for (int i = 1; i <= k.n; ++i) c.Set_vVertex(i, std::sin(i), 0.5 * i, i);
    std::vector<QvVector4f> vBefore(static_cast<std::size_t>(k.n) + 1);
    for (int i = 1; i <= k.n; ++i) c.Get_vVertex(&vBefore[i], i);
    const double u = k.u * (*c.m_pKnots)[c.m_nknots - 1];
    ASSERT_TRUE(c.InverseDesign(u, 3.0, -1.0, 2.5, k.bInner));
    EXPECT_LT(Dist(At(c, u), QvVector4f(3.0, -1.0, 2.5)), 1e-9) << k.n << " " << k.u;
    // Only the span's four (two inner) control points move.
    const int t = c.Get_nKnotInterval(u), base = c.m_npts == 4 ? 0 : t - 4;
    int nMoved = 0;
    for (int i = 1; i <= k.n; ++i) {
      QvVector4f v;
      c.Get_vVertex(&v, i);
      if (Dist(v, vBefore[i]) > 0) {
        ++nMoved;
        EXPECT_GE(i - 1, base + (k.bInner ? 1 : 0));
        EXPECT_LE(i - 1, base + (k.bInner ? 2 : 3));
      }
    }
    EXPECT_EQ(nMoved, k.bInner ? 2 : 4);
  }
  // At the ends only the end control point moves, onto the target; outside the knots nothing.
  QvNuCurve c(6);
  ASSERT_TRUE(c.InverseDesign(1, 9.0, 9.0, 9.0, false));
  QvVector4f v;
  c.Get_vVertex(&v, 1);
  EXPECT_EQ(Dist(v, QvVector4f(9, 9, 9)), 0.0);
  EXPECT_FALSE(c.InverseDesign(-1e-9, 1.0, 1.0, 1.0, false));
  EXPECT_FALSE(c.InverseDesign((*c.m_pKnots)[c.m_nknots - 1] + 1e-9, 1.0, 1.0, 1.0, false));
}
