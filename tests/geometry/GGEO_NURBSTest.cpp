// The NURBS surface: its knot vectors and directions, its evaluation against an independent
// tensor-product Cox-de Boor sum and against SISL, its normals and knot insertion.
#include "geometry/GGEO_NURBS.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

extern "C" {
#include <sisl.h>
}

#include <boost/make_shared.hpp>

#include "basics/QvScopedValue.h"
#include "geometry/GGEO_PROCESSSTATE.h"
#include "geometry/GSITEM_HOST.h"
#include "support/QvRunProgram.h"

namespace {

using Knots = std::vector<double>;
constexpr qvPtDomain kDomain = static_cast<qvPtDomain>(0);

Knots KnotsOf(const QvVectorEf& v) {
  Knots k;
  for (int i = 0; i < v.size(); ++i) k.push_back(v[i]);
  return k;
}

// A control grid with a shape that is not a plane, so that a wrong index or weight shows.
QvVector4f GridPoint(int i, int j) {
  return QvVector4f(i + 0.3 * j, j - 0.2 * i, std::sin(1.3 * i) * std::cos(0.7 * j) + 0.1 * i * j, 1.0);
}

// The same grid seen as a 0-based 4 x 4 Bezier net.
QvVector4f GridPoint_0(int a, int b) { return GridPoint(a + 1, b + 1); }

QvNuSurf Surface(int k, int l, const Knots& ku, const Knots& kw,
                 const std::function<QvVector4f(int, int)>& point = GridPoint) {
  const int n = static_cast<int>(ku.size()) - k;
  const int m = static_cast<int>(kw.size()) - l;
  QvNuSurf s(k, l, n, m, n + k, m + l, 10, 10, false, false, true);
  for (int i = 1; i <= static_cast<int>(ku.size()); ++i) s.Set_fKnot(false, i, ku[i - 1]);
  for (int j = 1; j <= static_cast<int>(kw.size()); ++j) s.Set_fKnot(true, j, kw[j - 1]);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= m; ++j) {
      QvVector4f v = point(i, j);
      s.Set_vVertex(&v, i, j, kDomain);
    }
  return s;
}

// The textbook recursion over the whole knot vector, written without any of the surface's code:
// N_{i,1} is the indicator of [t_i, t_{i+1}), the last non-empty interval closed at the end.
double CoxDeBoor(const Knots& t, int i, int k, double x) {
  if (k == 1) {
    if (t[i] <= x && x < t[i + 1]) return 1.0;
    // The end of the range belongs to the last non-empty interval.
    if (x == t.back() && t[i] < t[i + 1] && t[i + 1] == t.back()) return 1.0;
    return 0.0;
  }
  double f = 0.0;
  if (t[i + k - 1] != t[i]) f += (x - t[i]) / (t[i + k - 1] - t[i]) * CoxDeBoor(t, i, k - 1, x);
  if (t[i + k] != t[i + 1]) f += (t[i + k] - x) / (t[i + k] - t[i + 1]) * CoxDeBoor(t, i + 1, k - 1, x);
  return f;
}

QvVector4f TensorSum(int k, int l, const Knots& ku, const Knots& kw, double u, double w) {
  const int n = static_cast<int>(ku.size()) - k;
  const int m = static_cast<int>(kw.size()) - l;
  double a[3] = {0, 0, 0};
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < m; ++j) {
      const double b = CoxDeBoor(ku, i, k, u) * CoxDeBoor(kw, j, l, w);
      const QvVector4f p = GridPoint(i + 1, j + 1);
      a[0] += b * p.m_fX;
      a[1] += b * p.m_fY;
      a[2] += b * p.m_fZ;
    }
  return QvVector4f(a[0], a[1], a[2], 1.0);
}

struct qvSurfCase {
  const char* szName;
  int k, l;
  Knots ku, kw;
};

// Uneven knots, orders 3 and 4, a double interior knot and a range that does not start at 0.
std::vector<qvSurfCase> Cases() {
  return {
      {"bicubic uneven", 4, 4, {0, 0, 0, 0, 0.3, 1, 1, 1, 1}, {0, 0, 0, 0, 0.2, 0.45, 1, 1, 1, 1}},
      {"biquadratic", 3, 3, {0, 0, 0, 0.25, 0.7, 1, 1, 1}, {0, 0, 0, 0.6, 1, 1, 1}},
      {"order 3 by 4", 3, 4, {0, 0, 0, 0.5, 0.5, 1, 1, 1}, {-1, -1, -1, -1, 0.5, 2, 2, 2, 2}},
      {"order 4 by 3 offset", 4, 3, {2, 2, 2, 2, 2.7, 3.1, 5, 5, 5, 5}, {0, 0, 0, 1, 1, 1}},
  };
}

std::vector<double> Params(const Knots& t) {
  std::vector<double> v;
  const double a = t.front(), b = t.back();
  for (int q = 0; q <= 10; ++q) v.push_back(a + (b - a) * q / 10.0);
  for (double x : t) v.push_back(x);  // every knot, interior multiple ones included
  return v;
}

QvVector4f PatchPoint(const QvBezPatch& patch, double u, double w) {
  QvVector4f p;
  patch.GetBezNormalPt(u, w, nullptr, &p, nullptr, nullptr);
  return p;
}

void ExpectNear(const QvVector4f& a, const QvVector4f& b, double f, const std::string& szAt) {
  EXPECT_NEAR(a.m_fX, b.m_fX, f) << szAt;
  EXPECT_NEAR(a.m_fY, b.m_fY, f) << szAt;
  EXPECT_NEAR(a.m_fZ, b.m_fZ, f) << szAt;
}

std::string At(double u, double w) { return "at (" + std::to_string(u) + ", " + std::to_string(w) + ")"; }

}  // namespace

TEST(QvNuSurfModelTest, KnotVectorsFromConstructionAndWholeBezierGroups) {
  const QvNuSurf s(7, 5);
  EXPECT_EQ(s.m_korder_u, 4);
  EXPECT_EQ(s.m_korder_w, 4);
  EXPECT_EQ(s.m_nknots_u, 11);
  EXPECT_EQ(s.m_nknots_w, 9);
  EXPECT_EQ(KnotsOf(s.m_vKnots_u), (Knots{0, 0, 0, 0, 0.25, 0.5, 0.75, 1, 1, 1, 1}));
  EXPECT_EQ(KnotsOf(s.m_vKnots_w), (Knots{0, 0, 0, 0, 0.5, 1, 1, 1, 1}));
  for (int i = 1; i <= 7; ++i)
    for (int j = 1; j <= 5; ++j) {
      double f = 0.0;
      ASSERT_TRUE(s.Get_fWeight(i, j, &f));
      EXPECT_EQ(f, 1.0);
    }

  QvNuSurf b(10, 7);
  ASSERT_TRUE(b.InitFullIntKnots(QV_PARAMDIR_U));
  EXPECT_EQ(KnotsOf(b.m_vKnots_u), (Knots{0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3}));
  EXPECT_EQ(b.Get_nSubSegments(QV_PARAMDIR_U), 3);
  ASSERT_TRUE(b.InitFullIntKnots(QV_PARAMDIR_W));
  EXPECT_EQ(KnotsOf(b.m_vKnots_w), (Knots{0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2}));

  // 9 points do not make whole cubic segments: the groups would run past the vector.
  QvNuSurf c(9, 4);
  const Knots before = KnotsOf(c.m_vKnots_u);
  EXPECT_FALSE(c.InitFullIntKnots(QV_PARAMDIR_U));
  EXPECT_EQ(KnotsOf(c.m_vKnots_u), before);

  // The order-3 preference gives quadratic groups of two.
  struct qvPrefs : QvItemHost {
    int Get_iPreference(const std::wstring& wsz) override { return wsz == L"UIStates.nL" ? 3 : 0; }
  };
  const QvScopedHost<QvItemHost> host(boost::shared_ptr<QvItemHost>(new qvPrefs()));
  QvNuSurf q(4, 5);
  EXPECT_EQ(q.m_korder_w, 3);
  EXPECT_EQ(q.m_nknots_w, 8);
  ASSERT_TRUE(q.InitFullIntKnots(QV_PARAMDIR_W));
  EXPECT_EQ(KnotsOf(q.m_vKnots_w), (Knots{0, 0, 0, 1, 1, 2, 2, 2}));
}

TEST(QvNuSurfModelTest, OutsideTheTablesNothingIsReadOrStored) {
  QvNuSurf s(3, 2);
  QvVector4f v(7, 8, 9, 1);
  for (auto ij : {std::pair<int, int>{0, 1}, {4, 1}, {1, 0}, {1, 3}}) {
    QvVector4f out(-1, -1, -1, -1);
    s.Set_vVertex(&v, ij.first, ij.second, kDomain);
    s.Get_vVertex(&out, ij.first, ij.second, kDomain);
    EXPECT_EQ(out.m_fX, -1.0);
    double f = 5.0;
    EXPECT_FALSE(s.Get_fWeight(ij.first, ij.second, &f));
    EXPECT_FALSE(s.Set_fWeight(ij.first, ij.second, 2.0));
  }
  EXPECT_FALSE(s.Set_fKnot(false, 0, 1.0));
  EXPECT_FALSE(s.Set_fKnot(true, s.m_nknots_w + 1, 1.0));
  // A table past the bound leaves the surface empty, as the reader expects.
  QvNuSurf big;
  EXPECT_FALSE(big.Init(QV_COLORINDEX_WHITE, 4, 4, 1 << 15, 1 << 15, 4, 4, 10, 10, false, false, true));
  EXPECT_EQ(big.m_npts, 0);
  EXPECT_FALSE(big.Get_vParamPt(0, 0, &v));
}

TEST(QvNuSurfEvalTest, PointsEqualTheTensorSumOfCoxDeBoor) {
  for (const qvSurfCase& c : Cases()) {
    SCOPED_TRACE(c.szName);
    const QvNuSurf s = Surface(c.k, c.l, c.ku, c.kw);
    ASSERT_TRUE(s.Get_bEvaluable());
    for (double u : Params(c.ku))
      for (double w : Params(c.kw)) {
        QvVector4f p;
        ASSERT_TRUE(s.Get_vParamPt(u, w, &p)) << At(u, w);
        ExpectNear(p, TensorSum(c.k, c.l, c.ku, c.kw, u, w), 1e-9, At(u, w));
      }
    // The corners are the corner control points.
    QvVector4f p;
    ASSERT_TRUE(s.Get_vParamPt(c.ku.front(), c.kw.front(), &p));
    ExpectNear(p, GridPoint(1, 1), 1e-12, "first corner");
    ASSERT_TRUE(s.Get_vParamPt(c.ku.back(), c.kw.back(), &p));
    ExpectNear(p, GridPoint(s.m_npts, s.m_mpts), 1e-12, "last corner");
  }
}

TEST(QvNuSurfEvalTest, PointsAndDerivativesAgreeWithSISL) {
  for (const qvSurfCase& c : Cases()) {
    SCOPED_TRACE(c.szName);
    const QvNuSurf s = Surface(c.k, c.l, c.ku, c.kw);
    const int n = s.m_npts, m = s.m_mpts;
    std::vector<double> coef;  // SISL runs the first index fastest
    for (int j = 1; j <= m; ++j)
      for (int i = 1; i <= n; ++i) {
        const QvVector4f p = GridPoint(i, j);
        coef.insert(coef.end(), {p.m_fX, p.m_fY, p.m_fZ});
      }
    Knots ku = c.ku, kw = c.kw;
    SISLSurf* pSisl = newSurf(n, m, c.k, c.l, ku.data(), kw.data(), coef.data(), 1, 3, 1);
    ASSERT_NE(pSisl, nullptr);
    int nLeft1 = 0, nLeft2 = 0;
    for (double u : Params(c.ku))
      for (double w : Params(c.kw)) {
        double par[2] = {u, w};
        double der[12];  // S, dS/du, dS/dw, d2S/dudw
        int nStat = 0;
        s1424(pSisl, 1, 1, par, &nLeft1, &nLeft2, der, &nStat);
        ASSERT_GE(nStat, 0);
        QvVector4f p, nrm, tu, tw;
        ASSERT_TRUE(s.Get_vParamPt(u, w, &p));
        ExpectNear(p, QvVector4f(der[0], der[1], der[2], 1), 1e-9, "point " + At(u, w));
        ASSERT_TRUE(s.Get_vNormal(u, w, &nrm, &tu, &tw, false));
        // Our tangents are with respect to the span's local parameters: the derivative times the
        // span's length. SISL and we both take the right-hand span at an interior knot.
        int su = s.FindKnotIndex(QV_PARAMDIR_U, u), sw = s.FindKnotIndex(QV_PARAMDIR_W, w);
        const double hu = s.m_vKnots_u[su] - s.m_vKnots_u[su - 1];
        const double hw = s.m_vKnots_w[sw] - s.m_vKnots_w[sw - 1];
        const bool bSmoothU = std::count(c.ku.begin(), c.ku.end(), u) < c.k - 1 || u == c.ku.back();
        const bool bSmoothW = std::count(c.kw.begin(), c.kw.end(), w) < c.l - 1 || w == c.kw.back();
        if (bSmoothU) ExpectNear(tu, QvVector4f(der[3] * hu, der[4] * hu, der[5] * hu, 0), 1e-9, "Su " + At(u, w));
        if (bSmoothW) ExpectNear(tw, QvVector4f(der[6] * hw, der[7] * hw, der[8] * hw, 0), 1e-9, "Sw " + At(u, w));
      }
    freeSurf(pSisl);
  }
}

TEST(QvNuSurfEvalTest, BasisFunctionsArePartitionsOfUnity) {
  for (const qvSurfCase& c : Cases()) {
    SCOPED_TRACE(c.szName);
    const QvNuSurf s = Surface(c.k, c.l, c.ku, c.kw);
    for (double u : Params(c.ku)) {
      double aN[QV_NUSURF_MAX_ORDER], adN[QV_NUSURF_MAX_ORDER];
      int sp = 0;
      ASSERT_TRUE(s.CalcBasisDerivs(QV_PARAMDIR_U, u, &sp, aN, adN));
      double fSum = 0.0, fdSum = 0.0;
      for (int r = 0; r < c.k; ++r) {
        EXPECT_GE(aN[r], -1e-15);
        fSum += aN[r];
        fdSum += adN[r];
      }
      EXPECT_NEAR(fSum, 1.0, 1e-12) << u;
      EXPECT_NEAR(fdSum, 0.0, 1e-9) << u;
    }
  }
}

TEST(QvNuSurfEvalTest, OutsideTheKnotRangeNothingIsEvaluated) {
  const qvSurfCase c = Cases()[2];
  const QvNuSurf s = Surface(c.k, c.l, c.ku, c.kw);
  for (auto uw : {std::pair<double, double>{-0.01, 0}, {1.01, 0}, {0.5, -1.01}, {0.5, 2.01}}) {
    QvVector4f p(9, 9, 9, 9), nrm(9, 9, 9, 9);
    EXPECT_FALSE(s.Get_vParamPt(uw.first, uw.second, &p));
    EXPECT_FALSE(s.Get_vNormal(uw.first, uw.second, &nrm, nullptr, nullptr, true));
    EXPECT_EQ(p.m_fX, 9.0);
    EXPECT_EQ(nrm.m_fX, 9.0);
  }
}

TEST(QvNuSurfEvalTest, SpansOfTheKnotSearch) {
  QvNuSurf s = Surface(4, 4, {0, 0, 0, 0, 1, 2, 2, 2, 2}, {0, 0, 0, 0, 1, 1, 1, 1});
  for (auto tc : {std::pair<double, int>{0, 4}, {1.5, 5}, {1, 5}, {2, 5}, {2.5, 0}, {-0.5, 0}})
    EXPECT_EQ(s.FindKnotIndex(QV_PARAMDIR_U, tc.first), tc.second) << tc.first;
  for (double t : {0.0, 0.4, 1.0}) EXPECT_EQ(s.FindKnotIndex(QV_PARAMDIR_W, t), 4);

  double Bu[14], Bw[14];
  ASSERT_TRUE(QvNuSurf::CalcBasis_Bez(0.5, 0.5, 3, 2, Bu, Bw));
  EXPECT_EQ(std::vector<double>(Bu, Bu + 4), (std::vector<double>{0.125, 0.375, 0.375, 0.125}));
  EXPECT_EQ(std::vector<double>(Bw, Bw + 3), (std::vector<double>{0.25, 0.5, 0.25}));
  EXPECT_FALSE(QvNuSurf::CalcBasis_Bez(0.5, 0.5, 13, 3, Bu, Bw));
}

TEST(QvNuSurfEvalTest, NormalsOfAFlatGridFollowTheDirections) {
  // u along +x, w along +y in z = 0; one span covering u from 0 to 2.
  const auto flat = [](int i, int j) { return QvVector4f(i, j, 0, 1); };
  QvNuSurf s = Surface(4, 3, {0, 0, 0, 0, 2, 2, 2, 2}, {0, 0, 0, 0.5, 1, 1, 1}, flat);
  for (double u : {0.0, 0.7, 2.0})
    for (double w : {0.0, 0.3, 0.5, 1.0}) {
      QvVector4f nrm, tu, tw;
      ASSERT_TRUE(s.Get_vNormal(u, w, &nrm, &tu, &tw, false));
      ExpectNear(nrm, QvVector4f(0, 0, 1, 0), 1e-12, At(u, w));
      EXPECT_EQ(nrm.m_fW, 0.0);
      // Control points 1 apart over a parameter range of 2: dS/du = 1.5; the local tangent is 3.
      EXPECT_NEAR(tu.m_fX, 3.0, 1e-12) << At(u, w);
    }
  ASSERT_TRUE(s.Switch_npts_mpts());
  QvVector4f nrm;
  ASSERT_TRUE(s.Get_vNormal(0.5, 1.0, &nrm, nullptr, nullptr, true));
  ExpectNear(nrm, QvVector4f(0, 0, -1, 0), 1e-12, "switched");

  // A collapsed first row (a cone's apex) has no normal there, without failing.
  const auto cone = [](int i, int j) { return i == 1 ? QvVector4f(0, 0, 1, 1) : QvVector4f(i * std::cos(j), i * std::sin(j), 0, 1); };
  QvNuSurf c = Surface(4, 4, {0, 0, 0, 0, 1, 1, 1, 1}, {0, 0, 0, 0, 1, 1, 1, 1}, cone);
  ASSERT_TRUE(c.Get_vNormal(0.0, 0.5, &nrm, nullptr, nullptr, true));
  ExpectNear(nrm, QvVector4f(0, 0, 0, 0), 1e-12, "apex");
}

TEST(QvNuSurfDirectionTest, SwitchingAndReversingKeepTheSurface) {
  for (const qvSurfCase& c : Cases()) {
    SCOPED_TRACE(c.szName);
    const QvNuSurf s = Surface(c.k, c.l, c.ku, c.kw);
    QvNuSurf t = s;
    ASSERT_TRUE(t.Switch_npts_mpts());
    EXPECT_EQ(t.m_korder_u, c.l);
    EXPECT_EQ(t.m_korder_w, c.k);
    EXPECT_EQ(t.m_nknots_u, t.m_npts + t.m_korder_u);
    EXPECT_EQ(t.m_nknots_w, t.m_mpts + t.m_korder_w);
    QvNuSurf r = s;
    ASSERT_TRUE(r.Reverse(QV_PARAMDIR_U));
    ASSERT_TRUE(r.Reverse(QV_PARAMDIR_W));
    const double Lu = c.ku.back(), Lw = c.kw.back();
    for (double u : Params(c.ku))
      for (double w : Params(c.kw)) {
        QvVector4f p, q, rv;
        ASSERT_TRUE(s.Get_vParamPt(u, w, &p));
        ASSERT_TRUE(t.Get_vParamPt(w, u, &q));
        ExpectNear(q, p, 1e-9, "switched " + At(u, w));
        // Reversal maps [a, L] onto [0, L - a].
        ASSERT_TRUE(r.Get_vParamPt(Lu - u, Lw - w, &rv));
        ExpectNear(rv, p, 1e-9, "reversed " + At(u, w));
      }
  }
}

TEST(QvNuSurfKnotTest, InsertionKeepsTheSurface) {
  struct qvInsert {
    qvParamDir d;
    double t;
    int r;
  };
  for (const qvSurfCase& c : Cases()) {
    SCOPED_TRACE(c.szName);
    const QvNuSurf s = Surface(c.k, c.l, c.ku, c.kw);
    const double um = 0.5 * (c.ku.front() + c.ku.back()) + 0.013, wm = 0.37 * (c.kw.front() + c.kw.back()) + 0.021;
    for (const qvInsert& ins : {qvInsert{QV_PARAMDIR_U, um, 1}, qvInsert{QV_PARAMDIR_W, wm, 2},
                                qvInsert{QV_PARAMDIR_U, c.ku[c.k], 1}}) {
      QvNuSurf t = s;
      const bool bU = ins.d == QV_PARAMDIR_U;
      if (!t.InsertKnot(ins.d, ins.t, ins.r)) {
        // Only an existing knot already at multiplicity k - 1 may refuse.
        EXPECT_EQ(std::count(c.ku.begin(), c.ku.end(), ins.t), c.k - 1);
        continue;
      }
      EXPECT_EQ(bU ? t.m_npts : t.m_mpts, (bU ? s.m_npts : s.m_mpts) + ins.r);
      EXPECT_EQ(t.m_nknots_u, t.m_npts + t.m_korder_u);
      EXPECT_EQ(t.m_nknots_w, t.m_mpts + t.m_korder_w);
      EXPECT_TRUE(t.Get_bEvaluable());
      for (double u : Params(c.ku))
        for (double w : Params(c.kw)) {
          QvVector4f p, q;
          ASSERT_TRUE(s.Get_vParamPt(u, w, &p));
          ASSERT_TRUE(t.Get_vParamPt(u, w, &q));
          ExpectNear(q, p, 1e-9, At(u, w));
        }
    }
  }
  // Refused: outside the interior, past multiplicity k - 1, or no insertion at all.
  QvNuSurf s = Surface(4, 4, {0, 0, 0, 0, 0.5, 1, 1, 1, 1}, {0, 0, 0, 0, 1, 1, 1, 1});
  EXPECT_FALSE(s.InsertKnot(QV_PARAMDIR_U, 0.0, 1));
  EXPECT_FALSE(s.InsertKnot(QV_PARAMDIR_W, 1.0, 1));
  EXPECT_FALSE(s.InsertKnot(QV_PARAMDIR_U, 0.5, 3));
  EXPECT_FALSE(s.InsertKnot(QV_PARAMDIR_U, 0.25, 0));
  EXPECT_EQ(s.m_npts, 5);
  EXPECT_TRUE(s.InsertKnot(QV_PARAMDIR_U, 0.5, 2));
  EXPECT_EQ(KnotsOf(s.m_vKnots_u), (Knots{0, 0, 0, 0, 0.5, 0.5, 0.5, 1, 1, 1, 1}));
}

// A run of insertions in one pass, each judged against the knots the earlier ones left: 0.25 twice
// and once more reaches multiplicity k - 1 = 3, twice more would tear the surface, and a run with
// one refused member changes nothing at all.
TEST(QvNuSurfKnotTest, ARunOfInsertionsKeepsTheSurfaceOrChangesNothing) {
  const Knots ku{0, 0, 0, 0, 0.5, 1, 1, 1, 1}, kw{0, 0, 0, 0, 1, 1, 1, 1};
  const QvNuSurf s = Surface(4, 4, ku, kw);
  QvNuSurf t = s;
  EXPECT_FALSE(t.InsertKnots(QV_PARAMDIR_U, {{0.25, 2}, {0.75, 1}, {0.25, 2}}));
  EXPECT_EQ(KnotsOf(t.m_vKnots_u), ku);
  EXPECT_EQ(t.m_npts, 5);
  EXPECT_FALSE(t.InsertKnots(QV_PARAMDIR_W, {{0.5, 1}, {1.0, 1}}));
  EXPECT_EQ(KnotsOf(t.m_vKnots_w), kw);
  ASSERT_TRUE(t.InsertKnots(QV_PARAMDIR_U, {{0.25, 2}, {0.75, 1}, {0.25, 1}}));
  EXPECT_EQ(KnotsOf(t.m_vKnots_u), (Knots{0, 0, 0, 0, 0.25, 0.25, 0.25, 0.5, 0.75, 1, 1, 1, 1}));
  EXPECT_EQ(t.m_npts, 9);
  EXPECT_EQ(t.m_nknots_u, 13);
  EXPECT_TRUE(t.Get_bEvaluable());
  for (double u : Params(ku))
    for (double w : Params(kw)) {
      QvVector4f p, q;
      ASSERT_TRUE(s.Get_vParamPt(u, w, &p));
      ASSERT_TRUE(t.Get_vParamPt(u, w, &q));
      ExpectNear(q, p, 1e-9, At(u, w));
    }
}

TEST(QvNuSurfBezierTest, ThePatchGridReproducesTheSurface) {
  for (const qvSurfCase& c : Cases()) {
    SCOPED_TRACE(c.szName);
    QvNuSurf s = Surface(c.k, c.l, c.ku, c.kw);
    ASSERT_TRUE(s.UpdateApproxData());
    EXPECT_FALSE(s.m_ApproxData.m_bUpdateFlag);
    const int nu = s.m_ApproxData.Get_nApprox_u(), nw = s.m_ApproxData.Get_nApprox_w();
    EXPECT_EQ(nu, s.Get_nSubSegments(QV_PARAMDIR_U));
    EXPECT_EQ(nw, s.Get_nSubSegments(QV_PARAMDIR_W));
    for (int i = 0; i < nu; ++i)
      for (int j = 0; j < nw; ++j)
        for (auto l : {std::pair<double, double>{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0.5, 0.5}, {0.25, 0.8}}) {
          double u = 0, w = 0;
          ASSERT_TRUE(s.Subpatch_To_NURBS(i, j, l.first, l.second, &u, &w));
          QvVector4f p;
          ASSERT_TRUE(s.Get_vParamPt(u, w, &p));
          // The patches hold single-precision points.
          ExpectNear(PatchPoint(*s.m_ApproxData.ZeroGet(i, j), l.first, l.second), p, 1e-5,
                     "patch " + std::to_string(i) + "," + std::to_string(j) + " " + At(u, w));
        }
  }
}

TEST(QvNuSurfBezierTest, OneSimpleKnotMakesTwoPatchesOnSharedRefinedPoints) {
  QvNuSurf s = Surface(4, 4, {0, 0, 0, 0, 1, 2, 2, 2, 2}, {0, 0, 0, 0, 1, 1, 1, 1});
  const boost::shared_ptr<QvNuSurf> spFull = s.GetFullMultiSurf();
  ASSERT_TRUE(spFull);
  EXPECT_EQ(KnotsOf(spFull->m_vKnots_u), (Knots{0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2}));
  ASSERT_TRUE(s.CalcBezierApprox());
  ASSERT_EQ(s.m_ApproxData.Get_nApprox_u(), 2);
  ASSERT_EQ(s.m_ApproxData.Get_nApprox_w(), 1);
  // Patch 2 starts on refined point 4, the last of patch 1.
  for (int b = 0; b < 4; ++b)
    for (int a = 0; a < 4; ++a) {
      QvVector4f v;
      spFull->Get_vVertex(&v, 3 + a + 1, b + 1, kDomain);
      ExpectNear(s.m_ApproxData.ZeroGet(1, 0)->Get_vCtlPt(a, b), v, 1e-6, "refined point");
    }
  int iu = -1, iw = -1;
  double lu = -1, lw = -1;
  ASSERT_TRUE(s.NURBS_To_Subpatch(1.0, 0.5, &iu, &iw, &lu, &lw));
  EXPECT_EQ(iu, 0);
  EXPECT_EQ(lu, 1.0);
  EXPECT_EQ(lw, 0.5);
  ASSERT_TRUE(s.NURBS_To_Subpatch(2.0, 1.0, &iu, &iw, &lu, &lw));
  EXPECT_EQ(iu, 1);
  EXPECT_EQ(lu, 1.0);
  EXPECT_FALSE(s.NURBS_To_Subpatch(2.01, 0.5, &iu, &iw, &lu, &lw));
  double u = -7, w = -7;
  EXPECT_FALSE(s.Subpatch_To_NURBS(2, 0, 0.5, 0.5, &u, &w));
  EXPECT_EQ(u, -7.0);

  // Re-made with other spans, the grid follows instead of keeping its old counts.
  ASSERT_TRUE(s.ReInit(7, 4, true));
  s.Set_bApproxUpdateFlag(true);
  ASSERT_TRUE(s.UpdateApproxData());
  EXPECT_EQ(s.m_ApproxData.Get_nApprox_u(), 4);
}

namespace {

// The tensor Bernstein sum of a 4 x 4 net, written without the surface's or the patch's code.
QvVector4f Bernstein(const std::function<QvVector4f(int, int)>& net, double u, double w) {
  const auto B = [](int q, double t) {
    const double c[4] = {1, 3, 3, 1};
    return c[q] * std::pow(t, q) * std::pow(1 - t, 3 - q);
  };
  double a[3] = {0, 0, 0};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      const QvVector4f p = net(i, j);
      const double b = B(i, u) * B(j, w);
      a[0] += b * p.m_fX;
      a[1] += b * p.m_fY;
      a[2] += b * p.m_fZ;
    }
  return QvVector4f(a[0], a[1], a[2], 1);
}

std::function<QvVector4f(int, int)> NetOf(QvNuSurf& s) {
  return [&s](int a, int b) {
    QvVector4f v;
    s.Get_vVertex(&v, a + 1, b + 1, kDomain);
    return v;
  };
}

const Knots kSingle = {0, 0, 0, 0, 1, 1, 1, 1};

}  // namespace

TEST(QvNuSurfBezierTest, SplitInFourMeetsAtTheSplitPointAndStaysOnTheSurface) {
  QvNuSurf s = Surface(4, 4, kSingle, kSingle);
  QvArrayStruct holder;
  const double u0 = 0.3, w0 = 0.65;
  ASSERT_TRUE(s.BezierSubdivideIn4(u0, w0, &holder));
  ASSERT_EQ(holder.m_vspItems.size(), 4u);
  const QvVector4f split = Bernstein(GridPoint_0, u0, w0);
  // Each piece: its parameter rectangle, and its corner at the split point (1-based).
  const struct {
    double ua, ub, wa, wb;
    int i, j;
  } kPieces[] = {{0, u0, 0, w0, 4, 4}, {u0, 1, 0, w0, 1, 4}, {0, u0, w0, 1, 4, 1}, {u0, 1, w0, 1, 1, 1}};
  for (int q = 0; q < 4; ++q) {
    SCOPED_TRACE(testing::Message() << "piece " << q);
    const auto& e = kPieces[q];
    auto spPiece = boost::static_pointer_cast<QvNuSurf>(holder.m_vspItems[q]);
    ASSERT_TRUE(spPiece->Get_bSinglePatch());
    EXPECT_EQ(spPiece->m_korder_u, 4);
    EXPECT_EQ(spPiece->m_nResolution_u, s.m_nResolution_u);
    QvVector4f corner;
    spPiece->Get_vVertex(&corner, e.i, e.j, kDomain);
    ExpectNear(corner, split, 1e-12, "split corner");
    for (double a : {0.0, 0.25, 0.5, 0.8, 1.0})
      for (double b : {0.0, 0.4, 1.0})
        ExpectNear(Bernstein(NetOf(*spPiece), a, b),
                   Bernstein(GridPoint_0, e.ua + a * (e.ub - e.ua), e.wa + b * (e.wb - e.wa)), 1e-12, At(a, b));
  }
  // Only a bicubic single patch splits.
  QvArrayStruct none;
  EXPECT_FALSE(Surface(4, 4, {0, 0, 0, 0, 0.5, 1, 1, 1, 1}, kSingle).BezierSubdivideIn4(0.5, 0.5, &none));
  EXPECT_FALSE(Surface(3, 4, {0, 0, 0, 1, 1, 1}, kSingle).BezierSubdivideIn4(0.5, 0.5, &none));
  EXPECT_TRUE(none.m_vspItems.empty());
}

TEST(QvNuSurfBezierTest, APatchConvertsToASinglePatchSurfaceAndBack) {
  QvNuSurf s = Surface(4, 4, kSingle, kSingle);
  QvBezPatch patch;
  ASSERT_TRUE(s.NURBS_To_BezPatch(&patch));
  for (int a = 0; a < 4; ++a)
    for (int b = 0; b < 4; ++b) ExpectNear(patch.Get_vCtlPt(a, b), GridPoint(a + 1, b + 1), 1e-6, "to patch");
  ASSERT_NE(patch.Get_pBBox(), nullptr);
  // Back into a flat surface of the same shape: it takes the patch's net, (a, b) at (a + 1, b + 1).
  QvNuSurf t = Surface(4, 4, kSingle, kSingle, [](int, int) { return QvVector4f(0, 0, 0, 1); });
  ASSERT_TRUE(t.BezPatch_To_NURBS(&patch));
  for (double u : {0.0, 0.3, 1.0})
    for (double w : {0.0, 0.7, 1.0}) ExpectNear(Bernstein(NetOf(t), u, w), Bernstein(GridPoint_0, u, w), 1e-5, At(u, w));
  // A quadratic single patch is raised to the cubic with the same points.
  QvNuSurf q = Surface(3, 3, {0, 0, 0, 1, 1, 1}, {0, 0, 0, 1, 1, 1});
  ASSERT_TRUE(q.NURBS_To_BezPatch(&patch));
  ExpectNear(PatchPoint(patch, 0.4, 0.6), TensorSum(3, 3, {0, 0, 0, 1, 1, 1}, {0, 0, 0, 1, 1, 1}, 0.4, 0.6), 1e-5,
             "raised");
  // Neither way for a surface of more than one patch, nor a patch into a quadratic.
  QvNuSurf multi = Surface(4, 4, {0, 0, 0, 0, 0.5, 1, 1, 1, 1}, kSingle);
  EXPECT_FALSE(multi.NURBS_To_BezPatch(&patch));
  EXPECT_FALSE(multi.BezPatch_To_NURBS(&patch));
  EXPECT_FALSE(q.BezPatch_To_NURBS(&patch));
}

TEST(QvNuSurfBezierTest, PiecesForACallerLieOnTheSurface) {
  const Knots ku = {0, 0, 0, 0, 0.3, 1, 1, 1, 1}, kw = {0, 0, 0, 0, 0.2, 0.45, 1, 1, 1, 1};
  QvNuSurf s = Surface(4, 4, ku, kw);
  ASSERT_TRUE(s.Set_fWeight(1, 1, 2.5));
  ASSERT_TRUE(s.Set_fWeight(5, 6, 3.0));
  const struct {
    qvApproxType eType;
  } kTypes[] = {{QV_APPROX_BEZPATCH}, {QV_APPROX_NUSURF}};
  const Knots du = {0, 0.3, 1}, dw = {0, 0.2, 0.45, 1};
  for (const auto& c : kTypes) {
    SCOPED_TRACE(c.eType);
    QvArrayStruct holder;
    const int nSerial = QvItem::m_nAllocCount[QV_ITEMTYPE_SURFACE];
    ASSERT_TRUE(s.CalcBezierApprox(c.eType, &holder));
    const bool bPatches = c.eType == QV_APPROX_BEZPATCH;
    // The temporary refined copy gives its serial number back; only the pieces keep theirs.
    EXPECT_EQ(QvItem::m_nAllocCount[QV_ITEMTYPE_SURFACE], nSerial + (bPatches ? 0 : 6));
    EXPECT_EQ(holder.m_nItems, bPatches ? 6 : 0);
    EXPECT_EQ(holder.m_vspItems.size(), bPatches ? 0u : 6u);
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 2; ++i) {
        const int q = j * 2 + i;
        std::function<QvVector4f(int, int)> net;
        boost::shared_ptr<QvNuSurf> spPiece;
        if (bPatches) {
          const QvBezPatch* p = static_cast<const QvBezPatch*>(holder.m_pItems[q]);
          net = [p](int a, int b) { return p->Get_vCtlPt(a, b); };
        } else {
          spPiece = boost::static_pointer_cast<QvNuSurf>(holder.m_vspItems[q]);
          ASSERT_TRUE(spPiece->Get_bSinglePatch());
          net = NetOf(*spPiece);
          // The pieces keep the weights: the far corners of the net are no knot insertion's.
          double f = 0, g = 0;
          ASSERT_TRUE(spPiece->Get_fWeight(1, 1, &f));
          ASSERT_TRUE(spPiece->Get_fWeight(4, 4, &g));
          if (q == 0) {
            EXPECT_EQ(f, 2.5);
          }
          if (q == 5) {
            EXPECT_EQ(g, 3.0);
          }
        }
        for (double a : {0.0, 0.5, 1.0})
          for (double b : {0.0, 0.3, 1.0}) {
            const double u = du[i] + a * (du[i + 1] - du[i]), w = dw[j] + b * (dw[j + 1] - dw[j]);
            ExpectNear(Bernstein(net, a, b), TensorSum(4, 4, ku, kw, u, w), 1e-5, At(u, w));
          }
      }
  }
  QvArrayStruct holder;
  EXPECT_TRUE(s.CalcBezierApprox(QV_APPROX_SEGMENT, &holder));
  EXPECT_EQ(holder.m_nItems, 0);
  EXPECT_TRUE(holder.m_vspItems.empty());
  EXPECT_FALSE(Surface(4, 4, kSingle, kSingle).CalcBezierApprox(QV_APPROX_BEZPATCH, &holder));

  // 24 × 22 spans are 528 patches: the raw slots keep 511 of them, in the grid's order.
  Knots kLongU(4, 0.0), kLongW(4, 0.0);
  for (int q = 1; q < 24; ++q) kLongU.push_back(q);
  for (int q = 1; q < 22; ++q) kLongW.push_back(q);
  kLongU.insert(kLongU.end(), 4, 24.0);
  kLongW.insert(kLongW.end(), 4, 22.0);
  QvNuSurf big = Surface(4, 4, kLongU, kLongW);
  QvArrayStruct many;
  ASSERT_TRUE(big.CalcBezierApprox(QV_APPROX_BEZPATCH, &many));
  EXPECT_EQ(many.m_nItems, 511);
  EXPECT_EQ(many.m_pItems[511], nullptr);
  const QvBezPatch* pLast = static_cast<const QvBezPatch*>(many.m_pItems[510]);  // patch (6, 21)
  ExpectNear(PatchPoint(*pLast, 0.5, 0.5), TensorSum(4, 4, kLongU, kLongW, 6.5, 21.5), 1e-4, "last kept");
  many.DeleteItems();
  EXPECT_EQ(many.m_nItems, 0);
}

TEST(QvNuSurfBezierTest, TheGridIsAllocatedAtTheSpansOnce) {
  QvNuSurf s = Surface(4, 4, {0, 0, 0, 0, 1, 2, 2, 2, 2}, {0, 0, 0, 0, 0.5, 0.5, 1, 1, 1, 1});
  ASSERT_TRUE(s.AllocApproxData());
  EXPECT_EQ(s.m_ApproxData.Get_nApprox_u(), 2);
  EXPECT_EQ(s.m_ApproxData.Get_nApprox_w(), 2);  // the double knot is one value
  const QvBezPatch* p = s.m_ApproxData.ZeroGet(0, 0);
  ASSERT_TRUE(s.AllocApproxData());
  EXPECT_EQ(s.m_ApproxData.ZeroGet(0, 0), p);
}

TEST(QvNuSurfBezierTest, CornerNormalsOfAFlatGrid) {
  const auto flat = [](int i, int j) { return QvVector4f(i, j, 0, 1); };
  QvNuSurf s = Surface(4, 4, {0, 0, 0, 0, 1, 2, 2, 2, 2}, {0, 0, 0, 0, 1, 1, 1, 1}, flat);
  QvVector4f av[6];
  EXPECT_FALSE(s.GetBezNormals(av, true));  // no grid yet
  ASSERT_TRUE(s.UpdateApproxData());
  ASSERT_TRUE(s.GetBezNormals(av, false));
  // The middle corners sum both patches' normals.
  EXPECT_NEAR(av[2].m_fZ, av[0].m_fZ * 2, 1e-9);
  EXPECT_GT(av[0].m_fZ, 0.0);
  ASSERT_TRUE(s.GetBezNormals(av, true));
  for (const QvVector4f& v : av) {
    ExpectNear(v, QvVector4f(0, 0, 1, 1), 1e-12, "normal");
    EXPECT_EQ(v.m_fW, 1.0);
  }
}

TEST(QvNuSurfBezierTest, CandyWrapAndClosedSeams) {
  // A = (1, 1) equals B = (1, 4), C = (4, 4) equals D = (4, 1).
  const auto wrap = [](int i, int j) {
    return (j == 1 || j == 4) ? QvVector4f(i, 0, 0, 1) : QvVector4f(i, j, 1, 1);
  };
  QvNuSurf s = Surface(4, 4, {0, 0, 0, 0, 1, 1, 1, 1}, {0, 0, 0, 0, 1, 1, 1, 1}, wrap);
  s.FixCandyWrapCase();
  QvVector4f v;
  s.Get_vVertex(&v, 1, 1, kDomain);
  ExpectNear(v, QvVector4f(1.015, 0.015, 0.015, 1), 1e-15, "A");
  s.Get_vVertex(&v, 4, 4, kDomain);
  ExpectNear(v, QvVector4f(4.015, 0.015, 0.015, 1), 1e-15, "C");
  s.Get_vVertex(&v, 1, 4, kDomain);
  ExpectNear(v, QvVector4f(1, 0, 0, 1), 0, "B stays");
  // A single equal pair changes nothing.
  const auto one = [](int i, int j) { return i == 1 && j == 4 ? QvVector4f(1, 1, 0, 1) : QvVector4f(i, j, 0, 1); };
  QvNuSurf t = Surface(4, 4, {0, 0, 0, 0, 1, 1, 1, 1}, {0, 0, 0, 0, 1, 1, 1, 1}, one);
  t.FixCandyWrapCase();
  t.Get_vVertex(&v, 1, 1, kDomain);
  ExpectNear(v, QvVector4f(1, 1, 0, 1), 0, "unchanged");

  // Three of five columns meet across u (a strict majority): closed in u, not in w.
  const auto seam = [](int i, int j) { return i == 5 && j <= 3 ? QvVector4f(1.005, j, 0, 1) : QvVector4f(i, j, 0, 1); };
  QvNuSurf c = Surface(4, 4, {0, 0, 0, 0, 0.5, 1, 1, 1, 1}, {0, 0, 0, 0, 0.5, 1, 1, 1, 1}, seam);
  ASSERT_TRUE(c.AutoFindClosed(0.01));
  EXPECT_TRUE(c.m_bClosed_u);
  EXPECT_FALSE(c.m_bClosed_w);
  const auto two = [](int i, int j) { return i == 5 && j <= 2 ? QvVector4f(1, j, 0, 1) : QvVector4f(i, j, 0, 1); };
  QvNuSurf d = Surface(4, 4, {0, 0, 0, 0, 0.5, 1, 1, 1, 1}, {0, 0, 0, 0, 0.5, 1, 1, 1, 1}, two);
  ASSERT_TRUE(d.AutoFindClosed(0.01));
  EXPECT_FALSE(d.m_bClosed_u);
}

TEST(QvNuSurfBezierTest, UnclampedKnotsMakeNoGridInsteadOfReadingPastTheNet) {
  // Uniform knots: spans lie outside the range the net covers.
  QvNuSurf s = Surface(4, 4, {0, 1, 2, 3, 4, 5, 6, 7, 8}, {0, 0, 0, 0, 1, 1, 1, 1});
  EXPECT_FALSE(s.UpdateApproxData());
  EXPECT_TRUE(s.m_ApproxData.m_bUpdateFlag);
  EXPECT_TRUE(s.m_ApproxData.Get_bEmpty());
  // A surface that cannot be evaluated has no grid either.
  QvNuSurf e;
  EXPECT_FALSE(e.UpdateApproxData());
}

// ---- Knot removal ----

TEST(QvNuSurfKnotTest, RemovalTakesBackWhatInsertionAddedAndKeepsTheSurface) {
  // Single patches of orders 4 × 4 and 3 × 4, refined at uneven values and back.
  for (const qvSurfCase& c : {qvSurfCase{"bicubic", 4, 4, {0, 0, 0, 0, 1, 1, 1, 1}, {0, 0, 0, 0, 1, 1, 1, 1}},
                              qvSurfCase{"order 3 by 4", 3, 4, {0, 0, 0, 2, 2, 2}, {-1, -1, -1, -1, 1, 1, 1, 1}}}) {
    SCOPED_TRACE(c.szName);
    const QvNuSurf s = Surface(c.k, c.l, c.ku, c.kw);
    QvNuSurf t = s;
    ASSERT_TRUE(t.InsertKnot(QV_PARAMDIR_U, c.ku.front() + 0.3 * (c.ku.back() - c.ku.front()), 1));
    ASSERT_TRUE(t.InsertKnot(QV_PARAMDIR_U, c.ku.front() + 0.71 * (c.ku.back() - c.ku.front()), c.k - 1));
    ASSERT_TRUE(t.InsertKnot(QV_PARAMDIR_W, 0.25, 2));
    t.Set_fWeight(2, 2, 3.0);
    EXPECT_EQ(t.RemoveKnotsMax_u(), c.k);
    EXPECT_EQ(t.RemoveKnotsMax_w(), 2);
    EXPECT_EQ(KnotsOf(t.m_vKnots_u), c.ku);
    EXPECT_EQ(KnotsOf(t.m_vKnots_w), c.kw);
    ASSERT_EQ(t.m_npts, s.m_npts);
    ASSERT_EQ(t.m_mpts, s.m_mpts);
    EXPECT_EQ(t.m_nknots_u, t.m_npts + t.m_korder_u);
    double f = 0;
    ASSERT_TRUE(t.Get_fWeight(2, 2, &f));
    EXPECT_EQ(f, 1.0);
    for (double u : Params(c.ku))
      for (double w : Params(c.kw)) {
        QvVector4f p, q;
        ASSERT_TRUE(s.Get_vParamPt(u, w, &p));
        ASSERT_TRUE(t.Get_vParamPt(u, w, &q));
        ExpectNear(q, p, 1e-6, At(u, w));
      }
  }
}

TEST(QvNuSurfKnotTest, AKnotThatWouldMoveOneColumnTooFarStays) {
  // A bump at one control point of one column: that column refuses the removal, so all keep it.
  QvNuSurf s = Surface(4, 4, {0, 0, 0, 0, 0.5, 1, 1, 1, 1}, {0, 0, 0, 0, 1, 1, 1, 1}, [](int i, int j) {
    return QvVector4f(i, j, i == 3 && j == 2 ? 1.0 : 0.0, 1);
  });
  s.Set_fWeight(1, 1, 2.0);
  EXPECT_EQ(s.RemoveKnotsMax_u(), 0);
  EXPECT_EQ(KnotsOf(s.m_vKnots_u), (Knots{0, 0, 0, 0, 0.5, 1, 1, 1, 1}));
  double f = 0;
  ASSERT_TRUE(s.Get_fWeight(1, 1, &f));
  EXPECT_EQ(f, 1.0);  // rebuilt all the same
  // Without interior knots nothing is touched, the weights neither.
  s.Set_fWeight(1, 1, 2.0);
  EXPECT_EQ(s.RemoveKnotsMax_w(), 0);
  ASSERT_TRUE(s.Get_fWeight(1, 1, &f));
  EXPECT_EQ(f, 2.0);
}

// ---- Ray intersection ----

// Two bicubic patches in u folded over each other: the first at z = 0 for x in [0, 1], the second
// turning back above it to z = 1. A ray straight down meets the upper (second) patch first.
QvNuSurf FoldedSurface() {
  static const double s_aRows[7][2] = {{0, 0}, {1 / 3.0, 0}, {2 / 3.0, 0}, {1, 0}, {1, 1}, {2 / 3.0, 1}, {0, 1}};
  return Surface(4, 4, {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2}, {0, 0, 0, 0, 1, 1, 1, 1}, [](int i, int j) {
    return QvVector4f(s_aRows[i - 1][0], (j - 1) / 3.0, s_aRows[i - 1][1], 1);
  });
}

TEST(QvNuSurfIntersectTest, TheNearestPatchHitNamesTheSurfaceAndItsSubpatch) {
  QvNuSurf s = FoldedSurface();
  ASSERT_TRUE(s.UpdateApproxData());
  ASSERT_EQ(s.m_ApproxData.Get_nApprox_u(), 2);
  QvRay ray(0.3, 0.5, 5.0, 0.0, 0.0, -1.0);
  QvIsectPt hit;
  EXPECT_EQ(s.Get_nIntersections(&ray, &hit, false), 2);
  EXPECT_EQ(hit.m_pNuSurf, &s);
  EXPECT_EQ(hit.m_iSurfaceKind, 1);
  EXPECT_EQ(hit.m_iu, 1);
  EXPECT_EQ(hit.m_iw, 0);
  EXPECT_LT(hit.m_fT, 4.5);
  // The hit's surface parameters give back the hit point on the surface itself.
  double u = 0, w = 0, du = 0, dw = 0;
  ASSERT_TRUE(s.Subpatch_To_NURBS(&hit, &u, &w, &du, &dw));
  EXPECT_GT(u, 1.0);
  EXPECT_GT(du, 0.0);
  QvVector4f p;
  ASSERT_TRUE(s.Get_vParamPt(u, w, &p));
  ExpectNear(p, hit.m_vPt, 1e-5, "surface point of the hit");
  EXPECT_NEAR(p.m_fX, 0.3, 1e-5);
  EXPECT_NEAR(p.m_fY, 0.5, 1e-5);
  EXPECT_NEAR(hit.m_fT, 5.0 - p.m_fZ, 1e-5);

  // With the first-hit flag the search ends at the first patch that recorded: the lower one.
  QvIsectPt first;
  EXPECT_EQ(s.Get_nIntersections(&ray, &first, true), 1);
  EXPECT_EQ(first.m_iu, 0);
  EXPECT_NEAR(first.m_fT, 5.0, 1e-5);
  EXPECT_TRUE(s.Intersect(&ray, &first, false, false));
  EXPECT_EQ(first.m_iu, 1);

  QvRay miss(3.0, 0.5, 5.0, 0.0, 0.0, -1.0);
  QvIsectPt none;
  EXPECT_FALSE(s.Intersect(&miss, &none, false, false));
  EXPECT_EQ(none.m_pNuSurf, nullptr);
}

TEST(QvNuSurfIntersectTest, HitExtentsOnTheFarBorderReadFromTheNearSide) {
  QvNuSurf s = FoldedSurface();
  QvIsectPt hit;
  hit.m_iu = 0;
  hit.m_iw = 0;
  hit.m_fU = 1.0;
  hit.m_fDU = 0.25;
  hit.m_fW = 0.5;
  hit.m_fDW = 0.0;
  double u = 0, w = 0, du = -1, dw = -1;
  ASSERT_TRUE(s.Subpatch_To_NURBS(&hit, &u, &w, &du, &dw));
  EXPECT_DOUBLE_EQ(u, 0.75);
  EXPECT_DOUBLE_EQ(du, 0.25);
  hit.m_iu = 2;  // past the last span
  EXPECT_FALSE(s.Subpatch_To_NURBS(&hit, &u, &w, &du, &dw));
  EXPECT_EQ(du, 0.0);
  EXPECT_EQ(dw, 0.0);
}

TEST(QvNuSurfIntersectTest, ABilinearSaddleIsHitWhereItsAnalyticHeightIs) {
  // Order 2 × 2 through (0, 0, 0), (1, 0, 0), (0, 1, 0), (1, 1, 1): z = u·w over x = u, y = w; its
  // grid patch is the bilinear net raised to cubic.
  QvNuSurf s = Surface(2, 2, {0, 0, 1, 1}, {0, 0, 1, 1},
                       [](int i, int j) { return QvVector4f(i - 1, j - 1, (i - 1) * (j - 1), 1); });
  ASSERT_TRUE(s.UpdateApproxData());
  for (auto xy : {std::pair<double, double>{0.5, 0.5}, {0.2, 0.9}, {0.75, 0.1}}) {
    const double x = xy.first, y = xy.second;
    // Slanted, aimed at the saddle's point above (x, y).
    const QvVector4f target(x, y, x * y, 1), dir(0.1, -0.2, -1, 0);
    const QvVector4f origin = target - dir * 3.0;
    QvRay ray(origin.m_fX, origin.m_fY, origin.m_fZ, dir.m_fX, dir.m_fY, dir.m_fZ);
    QvIsectPt hit;
    ASSERT_EQ(s.Get_nIntersections(&ray, &hit, false), 1);
    ExpectNear(hit.m_vPt, target, 1e-5, "saddle hit");
    double u = 0, w = 0, du = 0, dw = 0;
    ASSERT_TRUE(s.Subpatch_To_NURBS(&hit, &u, &w, &du, &dw));
    EXPECT_NEAR(u, x, 1e-5);
    EXPECT_NEAR(w, y, 1e-5);
  }
}

TEST(QvNuSurfIntersectTest, ATrimmedSurfacesHoleLetsTheRayThrough) {
  // Two flat patches in u over [0, 2] × [0, 1]; a square hole in the second one's cell.
  QvNuSurf s = Surface(4, 4, {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2}, {0, 0, 0, 0, 1, 1, 1, 1},
                       [](int i, int j) { return QvVector4f((i - 1) / 3.0, (j - 1) / 3.0, 0, 1); });
  ASSERT_TRUE(s.AllocTrimData());
  ASSERT_EQ(s.m_TrimData.m_nSubpatches_u, 2);
  auto spLoop = boost::make_shared<QvLoop>();
  const double c[5][2] = {{0.25, 0.25}, {0.75, 0.25}, {0.75, 0.75}, {0.25, 0.75}, {0.25, 0.25}};
  for (int k = 0; k < 4; ++k) {
    QvSegment seg;
    seg.Linear_To_Cubic(c[k][0], c[k][1], c[k + 1][0], c[k + 1][1]);
    auto spCurve = boost::make_shared<QvTrimCurve>();
    spCurve->SetSegment(&seg);
    spLoop->m_lspCurves.push_back(spCurve);
  }
  s.m_TrimData.ZeroGet(1, 0)->AddLoop(spLoop);
  s.m_bTrimmed = true;
  ASSERT_TRUE(s.UpdateApproxData());
  EXPECT_TRUE(s.m_ApproxData.ZeroGet(0, 0)->m_listLoops.empty());
  ASSERT_EQ(s.m_ApproxData.ZeroGet(1, 0)->m_listLoops.size(), 1u);
  struct Case {
    double x, y;
    bool bHit;
  } aCases[] = {{1.5, 0.5, false}, {0.5, 0.5, true}, {1.1, 0.5, true}, {1.5, 0.9, true}};
  for (const Case& e : aCases) {
    QvRay ray(e.x, e.y, 4.0, 0.0, 0.0, -1.0);
    QvIsectPt hit;
    EXPECT_EQ(s.Intersect(&ray, &hit, false, false), e.bHit) << e.x << "," << e.y;
  }
  // Untrimmed, the same surface is hit in the hole too.
  s.m_bTrimmed = false;
  s.Set_bApproxUpdateFlag(true);
  ASSERT_TRUE(s.UpdateApproxData());
  QvRay ray(1.5, 0.5, 4.0, 0.0, 0.0, -1.0);
  QvIsectPt hit;
  EXPECT_TRUE(s.Intersect(&ray, &hit, false, false));
  EXPECT_TRUE(s.DestroyTrimData());
  EXPECT_EQ(s.m_TrimData.m_nSubpatches_u, 0);
}

// ---- Basis functions against SciPy ----

// SciPy's BSpline (scipy.interpolate, each basis function a spline of one unit coefficient)
// evaluated on the knots below; the surface's two basis routines must give the same numbers and
// sum to one. The whole-vector scheme holds each order to single precision.
TEST(QvNuSurfEvalTest, BasisFunctionsAgreeWithSciPysBSpline) {
  const Knots ku = {0, 0, 0, 0, 0.3, 1, 1, 1, 1};  // cubic, five rows
  const Knots kw = {0, 0, 0, 0.6, 1, 1, 1};        // quadratic, four columns
  const QvNuSurf s = Surface(4, 3, ku, kw);
  const struct {
    qvParamDir d;
    double t;
    std::vector<double> vfSciPy;
  } kCases[] = {
      {QV_PARAMDIR_U, 0.0, {1, 0, 0, 0, 0}},
      {QV_PARAMDIR_U, 0.2, {0.037037037037037014, 0.67851851851851863, 0.25777777777777783, 0.026666666666666672, 0}},
      {QV_PARAMDIR_U, 0.3, {0, 0.48999999999999994, 0.41999999999999998, 0.089999999999999997, 0}},
      {QV_PARAMDIR_U, 0.65, {0, 0.061249999999999992, 0.315, 0.49875000000000014, 0.12500000000000008}},
      {QV_PARAMDIR_U, 1.0, {0, 0, 0, 0, 1}},
      {QV_PARAMDIR_W, 0.1, {0.69444444444444453, 0.28888888888888897, 0.01666666666666667, 0}},
      {QV_PARAMDIR_W, 0.6, {0, 0.40000000000000002, 0.59999999999999998, 0}},
      {QV_PARAMDIR_W, 0.8, {0, 0.09999999999999995, 0.64999999999999991, 0.25000000000000017}},
      {QV_PARAMDIR_W, 1.0, {0, 0, 0, 1}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << (c.d == QV_PARAMDIR_U ? "u " : "w ") << c.t);
    const bool bU = c.d == QV_PARAMDIR_U;
    const int nCount = static_cast<int>(c.vfSciPy.size());
    QvVectorEf vN(nCount, true);
    ASSERT_TRUE(s.CalcBasis(c.t, &vN, c.d));
    // Both directions at once: the other one at its first knot, where its first function is 1.
    const int su = s.FindKnotIndex(QV_PARAMDIR_U, bU ? c.t : 0.0);
    const int sw = s.FindKnotIndex(QV_PARAMDIR_W, bU ? 0.0 : c.t);
    double aNu[16] = {}, aNw[16] = {};
    ASSERT_TRUE(s.CalcBasis_Spline(bU ? c.t : 0.0, bU ? 0.0 : c.t, su, sw, 3, 2, aNu, aNw));
    const double* pfSpline = bU ? aNu : aNw;
    double fSum = 0.0, fSplineSum = 0.0;
    for (int q = 0; q < nCount; ++q) {
      EXPECT_NEAR(vN[q], c.vfSciPy[q], 1e-7) << q;
      EXPECT_NEAR(pfSpline[q], c.vfSciPy[q], 1e-14) << q;
      fSum += vN[q];
      fSplineSum += pfSpline[q];
    }
    EXPECT_NEAR(fSum, 1.0, 1e-6);
    EXPECT_NEAR(fSplineSum, 1.0, 1e-14);
    EXPECT_EQ((bU ? aNw : aNu)[0], 1.0);
  }
  QvVectorEf vShort(4, true);
  EXPECT_FALSE(s.CalcBasis(0.5, &vShort, QV_PARAMDIR_U));

  // More than 63 knots in either direction: refused, the outputs untouched.
  Knots kLong(4, 0.0);
  for (int q = 1; q <= 56; ++q) kLong.push_back(q / 57.0);
  kLong.insert(kLong.end(), 4, 1.0);
  ASSERT_EQ(kLong.size(), 64u);
  for (const bool bLongU : {true, false}) {
    const QvNuSurf big = bLongU ? Surface(4, 3, kLong, kw) : Surface(4, 3, ku, kLong);
    double aNu[64], aNw[64];
    std::fill(aNu, aNu + 64, -7.0);
    std::fill(aNw, aNw + 64, -7.0);
    EXPECT_FALSE(big.CalcBasis_Spline(0.5, 0.5, 5, 4, 3, 2, aNu, aNw)) << bLongU;
    EXPECT_TRUE(std::all_of(aNu, aNu + 64, [](double f) { return f == -7.0; }));
    EXPECT_TRUE(std::all_of(aNw, aNw + 64, [](double f) { return f == -7.0; }));
  }
}

// SciPy's answer for SplineBasisDerivatives: for each parameter the 1-based span (knot s <= t <
// knot s + 1) and then the 4 x 4 table, row r the r-th derivatives of the p + 1 functions of the
// span (BSpline of one unit coefficient, called with nu = r), zeros past the degree.
const char* const s_szBasisDerivs = R"(
import sys, numpy as np
from scipy.interpolate import BSpline
p = int(sys.argv[1])
U = np.array([float(v) for v in sys.argv[2].split()])
n = len(U) - p - 1
for t in [float(v) for v in sys.argv[3].split()]:
    i = min(int(np.searchsorted(U, t, 'right')) - 1, n - 1)
    row = [i + 1]
    for r in range(4):
        for j in range(4):
            c = np.zeros(n)
            if j <= p and r <= p: c[i - p + j] = 1.0
            row.append(float(BSpline(U, c, p)(t, nu=r)) if j <= p and r <= p else 0.0)
    print(' '.join(repr(v) for v in row))
)";

std::string Joined(const Knots& v) {
  std::ostringstream os;
  os.precision(17);
  for (double f : v) os << f << ' ';
  return os.str();
}

TEST(QvNuSurfEvalTest, BasisDerivativesAgreeWithSciPysBSplineDerivative) {
  const struct {
    int p;
    Knots knots;
    Knots params;
  } kCases[] = {
      // cubic, a double interior knot (C1 there) and the parameters at both interior knots
      {3, {0, 0, 0, 0, 0.3, 0.5, 0.5, 1, 1, 1, 1}, {0, 0.1, 0.3, 0.42, 0.5, 0.77, 0.999}},
      // cubic, uniform and unclamped: the middle spans only
      {3, {0, 1, 2, 3, 4, 5, 6, 7, 8}, {3, 3.25, 4.5, 4.999}},
      // quadratic, uneven spans
      {2, {0, 0, 0, 0.4, 1.5, 3, 3, 3}, {0.2, 0.4, 1.0, 2.9}},
      // linear: the hat functions, their slopes and zero second derivative
      {1, {0, 0, 1, 2.5, 2.5}, {0.5, 1, 2}},
  };
  for (const auto& c : kCases) {
    const auto vRows = QvRunPythonRows(s_szBasisDerivs, {std::to_string(c.p), Joined(c.knots), Joined(c.params)});
    ASSERT_EQ(vRows.size(), c.params.size()) << "python3-scipy must run (scripts/packages.txt)";
    QvVectorEf U(static_cast<int>(c.knots.size()), true);
    for (std::size_t q = 0; q < c.knots.size(); ++q) U[static_cast<int>(q)] = c.knots[q];
    for (std::size_t q = 0; q < c.params.size(); ++q) {
      SCOPED_TRACE(testing::Message() << "p " << c.p << " t " << c.params[q]);
      const std::vector<double>& row = vRows[q];
      ASSERT_EQ(row.size(), 17u);
      const int s = static_cast<int>(row[0]);
      QvMatrix4f D;
      ASSERT_TRUE(QvNuSurf::SplineBasisDerivatives(c.params[q], 3, c.p, s, &U, D));
      for (int r = 0; r < 4; ++r)
        for (int j = 0; j < 4; ++j)
          EXPECT_NEAR(D.ZeroGet(r, j), row[1 + 4 * r + j], 1e-9 * (1 + std::fabs(row[1 + 4 * r + j])))
              << "derivative " << r << " function " << j;
      // Asked for the first derivative only, the higher rows stay 0.
      QvMatrix4f D1;
      ASSERT_TRUE(QvNuSurf::SplineBasisDerivatives(c.params[q], 1, c.p, s, &U, D1));
      for (int j = 0; j < 4; ++j) {
        EXPECT_NEAR(D1.ZeroGet(1, j), row[5 + j], 1e-9 * (1 + std::fabs(row[5 + j])));
        EXPECT_EQ(D1.ZeroGet(2, j), 0.0);
        EXPECT_EQ(D1.ZeroGet(3, j), 0.0);
      }
    }
  }
  // Degrees and orders past the 4 x 4 table, and spans whose functions reach past the knots, are
  // refused and leave D as it was.
  QvVectorEf U(9, true);
  for (int q = 0; q < 9; ++q) U[q] = q;
  QvMatrix4f D(7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7);
  EXPECT_FALSE(QvNuSurf::SplineBasisDerivatives(4.5, 3, 4, 5, &U, D));
  EXPECT_FALSE(QvNuSurf::SplineBasisDerivatives(4.5, 4, 3, 5, &U, D));
  EXPECT_FALSE(QvNuSurf::SplineBasisDerivatives(1.5, 3, 3, 2, &U, D));
  EXPECT_FALSE(QvNuSurf::SplineBasisDerivatives(7.5, 3, 3, 8, &U, D));
  EXPECT_FALSE(QvNuSurf::SplineBasisDerivatives(4.5, 3, 3, 5, nullptr, D));
  for (int r = 0; r < 4; ++r)
    for (int j = 0; j < 4; ++j) EXPECT_EQ(D.ZeroGet(r, j), 7.0);
}

// ---- Control points, seams and bounds ----

namespace {

// A 5 x 4 grid closed both ways: the last row repeats the first, the last column the first.
QvNuSurf ClosedSurface() {
  const auto tube = [](int i, int j) {
    const int a = i == 5 ? 1 : i, b = j == 4 ? 1 : j;
    return QvVector4f(std::cos(a), std::sin(a), b + 0.1 * a, 1.0);
  };
  QvNuSurf s = Surface(4, 4, {0, 0, 0, 0, 0.5, 1, 1, 1, 1}, {0, 0, 0, 0, 1, 1, 1, 1}, tube);
  s.m_bAutoClosed = true;
  s.AutoFindClosed(0.01);
  return s;
}

// Seam rows and columns identical, exactly.
std::string SeamTear(QvNuSurf& s) {
  QvVector4f a, b;
  for (int j = 1; j <= s.m_mpts && s.m_bClosed_u; ++j) {
    s.Get_vVertex(&a, 1, j);
    s.Get_vVertex(&b, s.m_npts, j);
    if (a.m_fX != b.m_fX || a.m_fY != b.m_fY || a.m_fZ != b.m_fZ) return "u seam at column " + std::to_string(j);
  }
  for (int i = 1; i <= s.m_npts && s.m_bClosed_w; ++i) {
    s.Get_vVertex(&a, i, 1);
    s.Get_vVertex(&b, i, s.m_mpts);
    if (a.m_fX != b.m_fX || a.m_fY != b.m_fY || a.m_fZ != b.m_fZ) return "w seam at row " + std::to_string(i);
  }
  return "";
}

}  // namespace

// Every way a control point is written, on each seam, at a corner where both meet and inside: a
// surface kept closed stays closed, the written point holds what was written, and a write that
// does not ask to keep the seam (or on a surface not kept closed) moves its point alone.
TEST(QvNuSurfSeamTest, EveryWriteOfAClosedSurfaceKeepsItsSeams) {
  using qvWrite = std::function<void(QvNuSurf&, int, int, const QvVector4f&)>;
  const QvVector4f vShift(1.0, -2.0, 0.5, 1.0);
  const QvMatrix4f mShift(&vShift, QV_TRANSFORM_TRANSLATION);
  const struct {
    const char* szName;
    qvWrite write;
    bool bKeeps;  // on a surface kept closed
  } kWrites[] = {
      {"item-base vector", [](QvNuSurf& s, int i, int j, const QvVector4f& v) {
         QvVector4f w = v;
         s.Set_vVertex(&w, i, j, kDomain);
       }, true},
      {"item-base coordinates", [](QvNuSurf& s, int i, int j, const QvVector4f& v) {
         s.Set_vVertex(v.m_fX, v.m_fY, v.m_fZ, i, j, kDomain);
       }, true},
      {"keep form", [](QvNuSurf& s, int i, int j, const QvVector4f& v) { s.Set_vVertex(v.m_fX, v.m_fY, v.m_fZ, i, j, true); }, true},
      {"per coordinate", [](QvNuSurf& s, int i, int j, const QvVector4f& v) {
         s.Set_vVertex_x(v.m_fX, i, j, true);
         s.Set_vVertex_y(v.m_fY, i, j, true);
         s.Set_vVertex_z(v.m_fZ, i, j, true);
       }, true},
      {"drag restored", [](QvNuSurf& s, int i, int j, const QvVector4f& v) {
         QvVector4f w = v;
         s.Restore(i, j, &w, nullptr);
       }, true},
      {"drag restored through the scene's inverse", [&mShift](QvNuSurf& s, int i, int j, const QvVector4f& v) {
         QvVector4f w = mShift.MultVec(&v);
         QvMatrix4f mInv = mShift.GetInverse();
         // Restore maps the scene's point back into the item's space.
         s.Restore(i, j, &w, &mInv);
       }, true},
      {"without keep", [](QvNuSurf& s, int i, int j, const QvVector4f& v) { s.Set_vVertex(v.m_fX, v.m_fY, v.m_fZ, i, j, false); }, false},
  };
  const std::pair<int, int> kAt[] = {{1, 2}, {5, 3}, {2, 1}, {3, 4}, {1, 1}, {5, 4}, {3, 2}};
  // Closed both ways, or along u only: then the w border is no seam and its partner stays put.
  const struct {
    const char* szName;
    bool bClosedW;
  } kClosures[] = {{"closed both ways", true}, {"closed in u only", false}};
  for (const auto& w : kWrites)
    for (const auto& closure : kClosures)
      for (const bool bAutoClosed : {true, false})
        for (const auto& at : kAt) {
          SCOPED_TRACE(testing::Message() << w.szName << ", " << closure.szName << (bAutoClosed ? " kept" : " free")
                                          << " at (" << at.first << ", " << at.second << ")");
          QvNuSurf s = ClosedSurface();
          ASSERT_TRUE(s.m_bClosed_u);
          ASSERT_TRUE(s.m_bClosed_w);
          s.m_bClosed_w = closure.bClosedW;
          s.m_bAutoClosed = bAutoClosed;
          const int jAcross = at.second == 1 ? 4 : at.second == 4 ? 1 : 0;
          QvVector4f across;
          if (jAcross) s.Get_vVertex(&across, at.first, jAcross);
          const QvVector4f v(7.25, -3.5, 2.0, 1.0);
          w.write(s, at.first, at.second, v);
          QvVector4f got;
          s.Get_vVertex(&got, at.first, at.second);
          ExpectNear(got, v, 1e-12, "written");
          const bool bOnSeam = at.first == 1 || at.first == 5 || (closure.bClosedW && (at.second == 1 || at.second == 4));
          if (bAutoClosed && w.bKeeps)
            EXPECT_EQ(SeamTear(s), "");
          else
            EXPECT_EQ(SeamTear(s) != "", bOnSeam);
          if (jAcross && !closure.bClosedW) {
            QvVector4f after;
            s.Get_vVertex(&after, at.first, jAcross);
            ExpectNear(after, across, 0.0, "across the open w border");
          }
          EXPECT_TRUE(s.m_bKnotCtlsDirty);
        }
}

// The item-base setter marks the item modified and the patch grid stale only for a point that
// changes (a NaN always does); collection runs j outer, i inner; the corner box takes the four
// corners only; the knots are appended; a patch of the grid is found by its address.
TEST(QvNuSurfSeamTest, VertexAccessCollectionBoundsKnotsAndPatches) {
  const QvScopedValue<bool> modifiedFlag(QvItem::m_bUseModifiedFlag, true);
  QvNuSurf s = Surface(4, 4, {0, 0, 0, 0, 0.5, 1, 1, 1, 1}, {0, 0, 0, 0, 1, 1, 1, 1});
  QvVector4f v;
  s.Get_vVertex(&v, 2, 3);
  for (const auto& c : {std::pair<double, bool>{v.m_fX, false}, {v.m_fX + 1.0, true}, {std::nan(""), true}}) {
    s.Set_bModified(false);
    s.m_ApproxData.m_bUpdateFlag = false;
    s.Set_vVertex(c.first, v.m_fY, v.m_fZ, 2, 3, kDomain);
    EXPECT_EQ(s.Get_bModified(), c.second) << c.first;
    // A moved point also asks for the patches it is drawn from to be rebuilt.
    EXPECT_EQ(s.m_ApproxData.m_bUpdateFlag, c.second) << c.first;
  }
  // Indices past the grid read its last row and column.
  QvVector4f last, clamped;
  s.Get_vVertex(&last, 5, 4);
  s.Get_vVertex(&clamped, 9, 9);
  ExpectNear(clamped, last, 0.0, "clamped");

  QvItem::m_systemInfo.m_nCtlCount = 0;
  std::vector<QvVector4f> vBuffer(64);
  s.Collect(vBuffer.data(), nullptr);
  ASSERT_EQ(QvItem::m_systemInfo.m_nCtlCount, 20);
  s.Get_vVertex(&v, 2, 1);
  ExpectNear(vBuffer[1], v, 0.0, "index 1 is (2, 1)");
  s.Get_vVertex(&v, 1, 2);
  ExpectNear(vBuffer[5], v, 0.0, "index 5 is (1, 2)");
  QvItem::m_systemInfo.m_nCtlCount = 0;

  // A grid whose inner points stand far out: the corner box leaves them out, the full box not.
  QvNuSurf b = Surface(4, 4, {0, 0, 0, 0, 1, 1, 1, 1}, {0, 0, 0, 0, 1, 1, 1, 1}, [](int i, int j) {
    const bool bInner = i > 1 && i < 4 && j > 1 && j < 4;
    return QvVector4f(i, j, bInner ? 50.0 : 0.0, 1.0);
  });
  ASSERT_TRUE(b.UpdateBBoxCorners());
  EXPECT_LT(b.Get_bboxCtl().m_fZMax, 1.0);
  EXPECT_NEAR(b.Get_bboxCtl().m_fXMin, 1.0, 0.01);
  EXPECT_NEAR(b.Get_bboxCtl().m_fYMax, 4.0, 0.01);
  ASSERT_TRUE(b.UpdateBBox());
  EXPECT_NEAR(b.Get_bboxCtl().m_fZMax, 50.0, 0.01);

  std::vector<double> vfKnots = {-1.0};
  s.Get_vKnots(QV_PARAMDIR_U, vfKnots);
  EXPECT_EQ(vfKnots, (std::vector<double>{-1, 0, 0, 0, 0, 0.5, 1, 1, 1, 1}));
  s.Get_vKnots(QV_PARAMDIR_W, vfKnots);
  EXPECT_EQ(vfKnots.size(), 18u);

  int iu = -1, iw = -1;
  const QvBezPatch stranger;
  EXPECT_FALSE(s.FindBezier(stranger, &iu, &iw)) << "the grid is empty before it is built";
  ASSERT_TRUE(s.UpdateApproxData());
  ASSERT_EQ(s.m_ApproxData.Get_nApprox_u(), 2);
  EXPECT_TRUE(s.FindBezier(*s.m_ApproxData.ZeroGet(1, 0), &iu, &iw));
  EXPECT_EQ(iu, 1);
  EXPECT_EQ(iw, 0);
  EXPECT_FALSE(s.FindBezier(stranger, &iu, &iw));
}
